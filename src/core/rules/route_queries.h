#pragma once

#include <cstdint>

// The small questions the route tables ask before a move (is a road free, are
// these route elements free, is the colliery branch's staff in), and the
// countdown copies that lock a route's associated elements once it is set.
// Every question is a plain read: the route tables try long chains of
// alternatives, and a failed one must leave no trace.

// ------------------------------------------------------------------ roads

// Slots 1..4 empty, nothing on its way in (state neither 6 nor 7) and no main
// occupant. Slots 5..7 and the second occupant are not looked at.
bool RoadIsClear(int32_t road);

// RoadIsClear, and no move under way on the road either (state 0, timer 0):
// where the game itself puts traffic on a road, a road that a through move is
// passing over must not count as free.
bool RoadClearForPlacement(int32_t road);

// Room for one loco (single) or two at the back of the road: its last slot
// (and, for two, the one before) empty, nothing on its way in.
bool RoadHasRoomAtBack(int32_t road, bool single);
// The same at the front: slot 1 (and slot 2); a shed road's front is its back.
bool RoadHasRoomAtFront(int32_t road, bool single);

// --------------------------------------------------------- route elements

bool RouteElementFree(int32_t e);
// Tested in the order given; the test stops at the first element in use.
bool RouteElementsFree2(int32_t e1, int32_t e2);
bool RouteElementsFree3(int32_t e1, int32_t e2, int32_t e3);
bool RouteElementsFree4(int32_t e1, int32_t e2, int32_t e3, int32_t e4);
bool RouteElementsFree5(int32_t e1, int32_t e2, int32_t e3, int32_t e4, int32_t e5);

// Two conflicting elements whose countdowns add up to less than 2: both free,
// or one in its last step with the other free.
bool RouteElementPairNearlyFree(int32_t a, int32_t b);

// Each target element takes the source element's countdown, so that it stays
// locked exactly as long as the element it belongs to.
void CopyRouteElementCountdown1(int32_t source, int32_t t1);
void CopyRouteElementCountdown2(int32_t source, int32_t t1, int32_t t2);
void CopyRouteElementCountdown3(int32_t source, int32_t t1, int32_t t2, int32_t t3);
void CopyRouteElementCountdown4(int32_t source, int32_t t1, int32_t t2, int32_t t3, int32_t t4);
void CopyRouteElementCountdown5(int32_t source, int32_t t1, int32_t t2, int32_t t3, int32_t t4, int32_t t5);

// ------------------------------------------------------ single-line staff

// The staff of the colliery branch's single line, between roads 196 and 225.
inline constexpr int32_t kCollieryBranchStaff = 1;

// StaffTimer is 0: the staff is in.
bool StaffAvailable(int32_t staff);
// A shunting move does not need the staff.
bool StaffAvailableOrShunt(int32_t staff);

// Element value that marks the staff as out with no known return.
inline constexpr int32_t kStaffOutNoReturn = 1441;

// The staff is out for extra steps more than element's countdown, or, with
// element kStaffOutNoReturn, for 1441 + extra steps.
void SetStaffBusy(int32_t staff, int32_t element, int32_t extra);
