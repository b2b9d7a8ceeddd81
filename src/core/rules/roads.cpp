#include "core/rules/roads.h"

#include <algorithm>

#include "core/tables/game_state.h"
#include "core/tables/road_reach.h"

bool MovePossible(int32_t from, int32_t to) {
  // The origin comes from a click or a typed code: anything that is not a road reaches nothing.
  if (from < 1 || from > kLastRoad) return false;
  return to <= 255 && RoadReach[from].Contains(to);
}

int32_t RoadLocoCount(int32_t r) {
  int32_t count = 0;
  for (int32_t slot = 1; slot <= Roads.RoadSlotCount[r]; ++slot) {
    if (Roads.RoadLocoSlots[r][slot] != 0) ++count;
  }
  return count;
}

void ClearRoad(int32_t r) {
  Roads.RoadState.Write(r) = rsEmpty;
  Roads.RoadState2.Write(r) = rsEmpty;
  Roads.RoadOccupant.Write(r) = 0;
  Roads.RoadOccupant2.Write(r) = 0;
  Roads.RoadTimer.Write(r) = 0;
  // The slots and coupling timers are written only where they hold
  // something, so that their tables count no change that is none.
  const auto& slots = Roads.RoadLocoSlots[r];
  if (std::any_of(slots.begin(), slots.end(), [](int32_t loco) { return loco != 0; })) {
    Roads.RoadLocoSlots.Write(r) = {};
  }
  for (int32_t end = 1; end <= 2; ++end) {
    Roads.RoadEndCoupled.Write(r)[end] = false;
    Roads.RoadEndOuterCoupled.Write(r)[end] = false;
    if (Roads.RoadEndCoupleTimer[r][end] != 0) Roads.RoadEndCoupleTimer.Write(r)[end] = 0;
    if (Roads.RoadEndOuterCoupleTimer[r][end] != 0) Roads.RoadEndOuterCoupleTimer.Write(r)[end] = 0;
  }
}

void SetDepartureRoad(int32_t d, int32_t road) {
  if (d < 1 || d > Departures.DepartureCount) return;
  const int32_t current = Departures.DepRoad[d];
  if (current < 0 || current > Roads.RoadCount) return;
  if (Roads.RoadKind[current] == rkExit && road != 0) return;
  if (current != road) Departures.DepRoad.Write(d) = road;
  // The formation list has no cycle; a damaged one read from a file is not followed for ever.
  int32_t p = Departures.DepFirstPortion[d];
  // A formed train is told its road every step it waits: only a portion
  // not yet there is written, so that waiting changes no portion.
  for (int32_t walked = 0; p != 0 && walked < kPortionCapacity; ++walked) {
    if (Portions.PortionRoad[p] != road) Portions.PortionRoad.Write(p) = road;
    p = Portions.PortionNextOfDeparture[p];
  }
}
