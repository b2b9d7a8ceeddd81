/*
 * Answers the route tables' questions by reading road slots, states and occupants, route element
 * countdowns and staff countdowns. The Copy and SetStaffBusy routines are the only ones that
 * write: the first sets element timers, the second a staff timer. A road is judged by its first
 * slots, its incoming state and its main occupant; room at an end is judged by the slots at that
 * end.
 */
#include "core/rules/route_queries.h"

#include <initializer_list>

#include "core/tables/game_state.h"

namespace {

// These are the two states in which locos or a train are still coming onto the road, so its slots
// do not yet show them.
bool SomethingOnItsWayIn(int32_t road) {
  return Roads.RoadState[road] == rsApproaching || Roads.RoadState[road] == rsLocoArriving;
}

bool SlotEmpty(int32_t road, int32_t slot) { return Roads.RoadLocoSlots[road][slot] == 0; }

bool AllFree(std::initializer_list<int32_t> elements) {
  for (int32_t e : elements) {
    if (!RouteElementFree(e)) return false;
  }
  return true;
}

// Every target gets the same value, read from the source before each write.
void CopyCountdown(int32_t source, std::initializer_list<int32_t> targets) {
  for (int32_t t : targets) RouteElements.ElementTimer.Write(t) = RouteElements.ElementTimer[source];
}

}  // namespace

bool RoadIsClear(int32_t road) {
  for (int32_t slot = 1; slot <= 4; ++slot) {
    if (!SlotEmpty(road, slot)) return false;
  }
  return !SomethingOnItsWayIn(road) && Roads.RoadOccupant[road] == 0;
}

bool RoadClearForPlacement(int32_t road) {
  return RoadIsClear(road) && Roads.RoadState[road] == rsEmpty && Roads.RoadTimer[road] == 0;
}

// With RoadSlotCount 4, one loco needs slot 4 empty and two need slots 4 and 3. A road with no
// slots has no room, and a one-slot road never has room for two.
bool RoadHasRoomAtBack(int32_t road, bool single) {
  const int32_t last = Roads.RoadSlotCount[road];
  if (last < 1 || !SlotEmpty(road, last) || SomethingOnItsWayIn(road)) return false;
  return single || (last > 1 && SlotEmpty(road, last - 1));
}

// Slot 1 is the front; room for two also needs a second slot, slot 2, which must be empty.
bool RoadHasRoomAtFront(int32_t road, bool single) {
  if (Roads.RoadKind[road] == rkShedRoad) return RoadHasRoomAtBack(road, single);
  if (!SlotEmpty(road, 1) || SomethingOnItsWayIn(road)) return false;
  return single || (Roads.RoadSlotCount[road] > 1 && SlotEmpty(road, 2));
}

bool RouteElementFree(int32_t e) { return RouteElements.ElementTimer[e] == 0; }

bool RouteElementsFree2(int32_t e1, int32_t e2) { return AllFree({e1, e2}); }
bool RouteElementsFree3(int32_t e1, int32_t e2, int32_t e3) { return AllFree({e1, e2, e3}); }
bool RouteElementsFree4(int32_t e1, int32_t e2, int32_t e3, int32_t e4) { return AllFree({e1, e2, e3, e4}); }
bool RouteElementsFree5(int32_t e1, int32_t e2, int32_t e3, int32_t e4, int32_t e5) {
  return AllFree({e1, e2, e3, e4, e5});
}

bool RouteElementPairNearlyFree(int32_t a, int32_t b) {
  return RouteElements.ElementTimer[a] + RouteElements.ElementTimer[b] < 2;
}

void CopyRouteElementCountdown1(int32_t source, int32_t t1) { CopyCountdown(source, {t1}); }
void CopyRouteElementCountdown2(int32_t source, int32_t t1, int32_t t2) { CopyCountdown(source, {t1, t2}); }
void CopyRouteElementCountdown3(int32_t source, int32_t t1, int32_t t2, int32_t t3) {
  CopyCountdown(source, {t1, t2, t3});
}
void CopyRouteElementCountdown4(int32_t source, int32_t t1, int32_t t2, int32_t t3, int32_t t4) {
  CopyCountdown(source, {t1, t2, t3, t4});
}
void CopyRouteElementCountdown5(int32_t source, int32_t t1, int32_t t2, int32_t t3, int32_t t4, int32_t t5) {
  CopyCountdown(source, {t1, t2, t3, t4, t5});
}

bool StaffAvailable(int32_t staff) { return RouteElements.StaffTimer[staff] == 0; }

// A shunting move answers true without reading the staff timer.
bool StaffAvailableOrShunt(int32_t staff) { return MoveFlags.IsShuntMove || StaffAvailable(staff); }

// An element countdown of 5 with extra 3 gives a staff timer of 8; the marker gives 1441 + 3 =
// 1444.
void SetStaffBusy(int32_t staff, int32_t element, int32_t extra) {
  // 1441 is a marker, not an element: it is tested before anything is read
  // from the element table, which ends at 570.
  const int32_t out = element == kStaffOutNoReturn ? kStaffOutNoReturn : RouteElements.ElementTimer[element];
  RouteElements.StaffTimer[staff] = extra + out;
}
