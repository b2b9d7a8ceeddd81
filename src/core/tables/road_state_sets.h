#pragma once

#include <cstdint>
#include <initializer_list>

#include "core/tables/game_state.h"

// A set of road states: bit s for TRoadState s.
using TRoadStates = uint16_t;

constexpr TRoadStates StatesOf(std::initializer_list<TRoadState> states) {
  TRoadStates set = 0;
  for (const TRoadState s : states) set |= static_cast<TRoadStates>(1u << s);
  return set;
}
constexpr TRoadStates kEveryState = (1u << (rsJoinedDeparture + 1)) - 1;

// State s is one of set; false for a value that is no state.
constexpr bool InStates(TRoadStates set, uint8_t s) { return s <= rsJoinedDeparture && ((set >> s) & 1u) != 0; }
