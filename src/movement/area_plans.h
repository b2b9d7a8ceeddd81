#pragma once

#include <cstdint>
#include <string_view>

#include "movement/track_plan.h"

// The track plans of the areas whose route tables are derived from them.
const TAreaPlan& NorthPlan();
const TAreaPlan& MiddlePlan();
const TAreaPlan& SouthPlan();
const TAreaPlan& JunctionPlan();
const TAreaPlan& CollieriesPlan();

// The label a road drawn as a marker or an arrival label shows on its screen
// (the entries' "DU>", the exits' "DU<" and ">LA", the turntable's "STT"): for
// an exit, what the player reads instead of its code. Empty for any other road.
std::string_view RoadScreenLabel(int32_t road);
