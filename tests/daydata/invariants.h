#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "core/rules/loco_slots.h"
#include "core/rules/state_invariants.h"
#include "core/services/messages.h"
#include "core/tables/game_state.h"

// The game's own state invariants (core/rules/state_invariants.h), with what only
// the tests need beside them.
namespace invariants {

// The points a message shown to the player says were gained (positive) or
// lost (negative); 0 for any other message. A blocked route costs one point.
inline int32_t PointsInMessage(const std::string& text) {
  for (const auto& [prefix, sign] : {std::pair<const char*, int32_t>{"You gain ", 1}, {"You lose ", -1}}) {
    const std::string p(prefix);
    if (text.compare(0, p.size(), p) == 0) return sign * std::atoi(text.c_str() + p.size());
  }
  return text == "That route is not clear" ? -1 : 0;
}

}  // namespace invariants
