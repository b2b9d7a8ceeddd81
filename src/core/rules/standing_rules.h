#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "core/tables/block_masks.h"
#include "core/tables/counted_rows.h"
#include "core/tables/game_state.h"
#include "core/tables/kept_answer.h"
#include "core/tables/road_state_sets.h"

// The rules of a road's step that act on what stands on the road, as rows
// of a table, and the roads of a block of sixteen the step must step,
// worked out from the same rows. The step's own table is kStandingRules in
// core/rules/sim_step.cpp; the routines here take the table as a template
// argument so that its tests can ask them of rows of their own.

// A rule of a road's step that acts on what stands on the road.
struct TStandingRule {
  // The states it acts on: the road's state as the step found it.
  TRoadStates States;
  // On exits only, or on every road.
  bool ExitsOnly;
  void (*Act)(int32_t r, TRoadState S2, TStepTurn turn);
  // For a road it acts on that has no timer and no coupling change timed:
  // whether Act would do nothing there, and the step of the day that stands
  // till, all that the roads to step stand on standing. Null: a road the
  // rule acts on is stepped at every step.
  TStandingTill<bool> (*Waits)(int32_t r);
  // What the rule is called where a check names it.
  const char* Name = "";
};

// A coupling change is being timed at an end of road r: without one, the
// step has no coupling to recheck there.
inline bool CouplingTimed(int32_t r) {
  const auto& inner = Roads.RoadEndCoupleTimer[r];
  const auto& outer = Roads.RoadEndOuterCoupleTimer[r];
  return (inner[1] | inner[2] | outer[1] | outer[2]) != 0;
}

namespace standing_rules {

// Bit i is set for road first + i of a block whose state is one of Set,
// from the block's states read as bytes: one compare for each state of Set.
template <TRoadStates Set, size_t... State>
[[gnu::always_inline]] inline uint32_t EqualAnyMask16(const uint8_t* states, std::index_sequence<State...> /*all*/) {
  return ((((Set >> State) & 1u) != 0 ? EqualMask16(states, static_cast<uint8_t>(State)) : 0u) | ...);
}

// The same, where a set of most states is asked by the few it leaves out.
template <TRoadStates Set>
[[gnu::always_inline]] inline uint32_t InStatesMask16(const uint8_t* states) {
  constexpr TRoadStates kLeft = kEveryState & ~Set;
  constexpr auto kAll = std::make_index_sequence<rsJoinedDeparture + 1>();
  if constexpr (std::popcount(kLeft) < std::popcount(Set)) {
    return ~EqualAnyMask16<kLeft>(states, kAll);
  } else {
    return EqualAnyMask16<Set>(states, kAll);
  }
}

}  // namespace standing_rules

// The rows of Rules, walked unrolled at compile time so that each rule is
// called directly and inlined.
template <const auto& Rules>
struct TStandingRules {
  static constexpr size_t kCount = std::size(Rules);

  // Rule acts on road r in state S.
  [[gnu::always_inline]] static bool ActsOn(const TStandingRule& rule, int32_t r, TRoadState S) {
    return ((rule.States >> S) & 1u) != 0 && (!rule.ExitsOnly || Roads.RoadKind[r] == rkExit);
  }

  // Some rule acts on road r in state S.
  static bool AnyActsOn(int32_t r, TRoadState S) { return AnyRow(r, S, std::make_index_sequence<kCount>()); }

  // The names of the rules that act on road r in state S, in the order of
  // the rows, for a check to name what acted.
  static std::string NamesActingOn(int32_t r, TRoadState S) {
    std::string names;
    for (const TStandingRule& rule : Rules) {
      if (!ActsOn(rule, r, S)) continue;
      names += (names.empty() ? "" : ", ") + std::string(rule.Name);
    }
    return names.empty() ? "none" : names;
  }

  // Every rule that acts on road r in state S, in the order of the rows.
  [[gnu::always_inline]] static void Apply(int32_t r, TRoadState S, TRoadState S2, TStepTurn turn) {
    ApplyRows(r, S, S2, turn, std::make_index_sequence<kCount>());
  }

  // Bit i is set for road first + i of a block that a rule acts on, from the
  // block's states and which of its roads are exits; with waitless, only
  // the rules that cannot say they wait.
  template <bool Waitless>
  static uint32_t ActOn(const uint8_t* states, uint32_t exits) {
    return ActOnRows<Waitless>(states, exits, std::make_index_sequence<kCount>());
  }

  // Whether every rule that acts on road r in state S would do nothing
  // there, and till which step of the day that stands; false where one of
  // them cannot say.
  static TStandingTill<bool> Wait(int32_t r, TRoadState S) {
    TStandingTill<bool> all{true, kStandsForEver};
    WaitRows(r, S, all, std::make_index_sequence<kCount>());
    return all;
  }

 private:
  template <size_t... Rule>
  static bool AnyRow(int32_t r, TRoadState S, std::index_sequence<Rule...> /*rules*/) {
    return (ActsOn(Rules[Rule], r, S) || ...);
  }

  template <size_t... Rule>
  [[gnu::always_inline]] static void ApplyRows(int32_t r, TRoadState S, TRoadState S2, TStepTurn turn,
                                               std::index_sequence<Rule...> /*rules*/) {
    ((ActsOn(Rules[Rule], r, S) ? Rules[Rule].Act(r, S2, turn) : void()), ...);
  }

  template <bool Waitless, size_t... Rule>
  static uint32_t ActOnRows(const uint8_t* states, uint32_t exits, std::index_sequence<Rule...> /*rules*/) {
    return (((!Waitless || Rules[Rule].Waits == nullptr)
                 ? standing_rules::InStatesMask16<Rules[Rule].States>(states) & (Rules[Rule].ExitsOnly ? exits : ~0u)
                 : 0u) |
            ...);
  }

  template <size_t Rule>
  static void WaitRow(int32_t r, TRoadState S, TStandingTill<bool>& all) {
    if (!all.Value || !ActsOn(Rules[Rule], r, S)) return;
    if constexpr (Rules[Rule].Waits == nullptr) {
      all.Value = false;
    } else {
      const TStandingTill<bool> waits = Rules[Rule].Waits(r);
      all.Value = waits.Value;
      all.Until = std::min(all.Until, waits.Until);
    }
  }

  template <size_t... Rule>
  static void WaitRows(int32_t r, TRoadState S, TStandingTill<bool>& all, std::index_sequence<Rule...> /*rules*/) {
    (WaitRow<Rule>(r, S, all), ...);
  }
};

// Bit i is set for road first + i of a block of count roads whose step can
// do something: a timer runs on it or on one of its ends, or a rule of
// Rules acts on what stands on it. A road whose every rule says it waits,
// with no timer and no coupling change timed, is left out till the first
// step one of them waits till, the step of the day the answer stands till.
template <const auto& Rules>
TStandingTill<uint32_t> RoadsToStepWith(int32_t first, int32_t count) {
  using Rows = TStandingRules<Rules>;
  TStandingTill<uint32_t> found;
  const auto bytes = [first](const auto& row) { return reinterpret_cast<const uint8_t*>(&row[first]); };
  const uint8_t* states = bytes(Roads.RoadState);
  const uint32_t timed = NonZeroMask16(&Roads.RoadTimer[first]);
  const uint32_t exits = EqualMask16(bytes(Roads.RoadKind), rkExit);
  uint32_t couplingTimed = 0;
  // The rows of a block are read whole, those after the last road too.
  if (AnyNonZero(Roads.RoadEndCoupleTimer[first].data(), Roads.RoadEndOuterCoupleTimer[first].data(),
                 3 * kMaskBlock)) {
    for (int32_t i = 0; i < count; ++i) couplingTimed |= static_cast<uint32_t>(CouplingTimed(first + i)) << i;
  }
  const uint32_t acted = Rows::template ActOn<false>(states, exits);
  const uint32_t busy = (timed | acted | couplingTimed) & FirstEntries(count);
  uint32_t waiting = busy & ~timed & ~couplingTimed & ~Rows::template ActOn<true>(states, exits);
  for (uint32_t rest = waiting; rest != 0; rest &= rest - 1) {
    const int32_t i = std::countr_zero(rest);
    const TStandingTill<bool> waits = Rows::Wait(first + i, Roads.RoadState[first + i]);
    if (!waits.Value) {
      waiting &= ~(1u << i);
      continue;
    }
    found.Until = std::min(found.Until, waits.Until);
  }
  found.Value = busy & ~waiting;
  return found;
}
