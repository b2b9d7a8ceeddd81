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
  for (int32_t slot = 1; slot <= SlotCountOf(r); ++slot) {
    if (SlotsOfRoad(r)[slot] != 0) ++count;
  }
  return count;
}

void ClearRoad(int32_t r) {
  Roads.RoadState[r] = rsEmpty;
  Roads.RoadState2[r] = rsEmpty;
  Roads.RoadOccupant[r] = 0;
  Roads.RoadOccupant2[r] = 0;
  Roads.RoadTimer[r] = 0;
  // The slots and coupling timers are written only where they hold
  // something, so that their tables count no change that is none.
  const auto& slots = SlotsOfRoad(r);
  if (std::any_of(slots.begin(), slots.end(), [](int32_t loco) { return loco != 0; })) {
    Roads.RoadLocoSlots[r].fill(0);
  }
  for (int32_t end = 1; end <= 2; ++end) {
    Roads.RoadEndCoupled[r][end] = false;
    Roads.RoadEndOuterCoupled[r][end] = false;
    if (CoupleTimersOf(r)[end] != 0) Roads.RoadEndCoupleTimer[r][end] = 0;
    if (OuterCoupleTimersOf(r)[end] != 0) Roads.RoadEndOuterCoupleTimer[r][end] = 0;
  }
}

void SetDepartureRoad(int32_t d, int32_t road) {
  if (d < 1 || d > Departures.DepartureCount) return;
  const int32_t current = Departures.DepRoad[d];
  if (current < 0 || current > Roads.RoadCount) return;
  if (Roads.RoadKind[current] == rkExit && road != 0) return;
  Departures.DepRoad[d] = road;
  // The formation list has no cycle; a damaged one read from a file is not followed for ever.
  int32_t p = ReadDepartures.DepFirstPortion[d];
  // A formed train is told its road every step it waits: only a portion
  // not yet there is written, so that waiting changes no portion.
  for (int32_t walked = 0; p != 0 && walked < kPortionCapacity; ++walked) {
    if (ReadPortions.PortionRoad[p] != road) Portions.PortionRoad[p] = road;
    p = ReadPortions.PortionNextOfDeparture[p];
  }
}
