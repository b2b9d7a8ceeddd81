#pragma once

#include <cstdint>

// Small routines over a road's entries shared by the simulation, the moves
// and the screens.

// True when road to may be given as the target of a move from road from.
bool MovePossible(int32_t from, int32_t to);

// The locos standing in slots 1..RoadSlotCount of road (or approach entry) r.
int32_t RoadLocoCount(int32_t r);

// Empties road or approach entry r: no state, occupants, timer, locos or
// couplings.
void ClearRoad(int32_t r);

// Records that departure d stands on road (0 = on no road), for the
// departure and every portion of its formation list. A departure on an exit
// road keeps it until it is taken off the layout (road 0).
void SetDepartureRoad(int32_t d, int32_t road);
