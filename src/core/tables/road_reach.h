#pragma once

#include <array>

#include "core/tables/number_sets.h"

// For each road 1..254, the roads that may be given as the target of a move
// from it: a move to a road outside its origin's set is refused, and the
// diagrams highlight the roads of the set. Entry 0 is empty. Read through
// MovePossible and the diagram highlighting only.
extern const std::array<TRoadSet, 255> RoadReach;
