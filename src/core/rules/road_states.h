#pragma once

#include <cstdint>

#include "core/tables/game_state.h"

// What happens when a road's timer reaches 0: what was on its way in is put
// on the road, what has left is taken off it, and the road's state moves on.
// The approach entry r + 254 holds the record of the move under way.
//
// S is the road's state as it stood when its turn in the step began (for
// platforms, loops, sidings and running lines the completion goes by it).
// Platforms, loops, sidings and running lines close up the locos at their
// ends afterwards, except where an arrival has left a road outside its place.
void CompleteRoadTimer(int32_t r, TRoadState S);
