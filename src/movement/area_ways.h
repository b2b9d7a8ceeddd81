#pragma once

#include <span>

#include "movement/route_legs.h"

// The topology of each area's route table: for every origin road the
// destinations its move routine accepts and the ways to each, alternatives
// in the order they are tried. A destination with no row gives "That isn't
// possible". The comments name the move routine of each group of rows.
extern const std::span<const TRouteWay> NorthWays;
extern const std::span<const TRouteWay> MiddleWays;
extern const std::span<const TRouteWay> SouthWays;
extern const std::span<const TRouteWay> JunctionWays;
extern const std::span<const TRouteWay> CollieriesWays;
