#pragma once

#include <cstdint>
#include <string>

#include "core/tables/game_state.h"

// The static description of the layout's roads and their approach entries,
// built once per run from RoadTableRows before any game is set up or loaded.

// Appends entry RoadCount + 1 with its kind, slots, length and the first
// three characters of code; its area and place follow from its number, and
// its moving parts (occupants, states, timers, couplings, loco slots) are
// cleared.
void AddRoad(TRoadKind kind, int32_t slots, int32_t length, const std::string& code);

// Builds all 508 entries from an empty table: roads 1..254 in number order,
// then their approach entries 255..508 (sidings of 4 slots, length 10, no code).
void BuildRoadTable();
