#pragma once

#include <span>

#include "movement/route_legs.h"

// The legs of each area's route table, sorted by from road, to road and
// path. Generated from the area's track plan by tools/make_track_tables; a
// test derives them again and fails when the committed copy is stale.
extern const std::span<const TRouteLeg> NorthLegs;
extern const std::span<const TRouteLeg> MiddleLegs;
extern const std::span<const TRouteLeg> SouthLegs;
extern const std::span<const TRouteLeg> JunctionLegs;
extern const std::span<const TRouteLeg> CollieriesLegs;
