#pragma once

#include <span>
#include <string>

#include "movement/route_legs.h"
#include "movement/track_plan.h"

// What is committed from an area's plan: the source of its leg table and a
// text picture of its screen with the element of every piece, for a person
// to review. tools/make_track_tables writes both; tests compare the
// committed copies with these texts.

// Paths relative to the root of the repository.
std::string LegTablePath(const TAreaPlan& plan);    // src/movement/south_legs.cpp
std::string ScreenDumpPath(const TAreaPlan& plan);  // docs/track_plans/south.txt

std::string LegTableSource(const TAreaPlan& plan, std::span<const TRouteLeg> legs);
std::string ScreenDump(const TAreaPlan& plan, std::span<const TRouteLeg> legs);
