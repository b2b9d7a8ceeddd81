/*
 * Tests the route queries against a freshly built road table: whether a road is clear or clear for
 * placement, whether it has room for one or two locos at either end, and whether route elements
 * and the colliery branch staff are free. Elements are free when their ElementTimer is zero; the
 * copy helpers spread one element's countdown to others, and SetStaffBusy sets a staff countdown
 * from an element's timer plus extra time. Everything lives in global tables, so each test starts
 * from a reset state and leaves one behind.
 */
#include "core/rules/route_queries.h"

#include <gtest/gtest.h>

#include "core/rules/game_reset.h"
#include "core/rules/road_table.h"
#include "core/rules/roads.h"
#include "core/tables/game_state.h"

namespace {

class RouteQueriesTest : public ::testing::Test {
 protected:
  RouteQueriesTest() {
    ResetWholeState();
    BuildRoadTable();
  }
  ~RouteQueriesTest() override { ResetWholeState(); }
};

// Road 51 is a siding with four slots, 39 a shed road, 24 a loco spot.
constexpr int32_t kSiding = 51;
constexpr int32_t kShedRoad = 39;
constexpr int32_t kLocoSpot = 24;

TEST_F(RouteQueriesTest, RoadIsClearLooksAtSlotsOneToFourTheMainOccupantAndMovesComingIn) {
  // Slot 5 must exist on the shed road for the slot-5 case to mean anything.
  ASSERT_EQ(Roads.RoadKind[kShedRoad], rkShedRoad);
  ASSERT_GE(Roads.RoadSlotCount[kShedRoad], 5);
  EXPECT_TRUE(RoadIsClear(kSiding));

  struct Case {
    const char* what;
    void (*make)(int32_t road);
    bool clear;
  };
  // Only slots 1 to 4, the main occupant and the states rsApproaching and rsLocoArriving block a
  // road; slot 5, the second occupant and rsThroughMove do not.
  const Case cases[] = {
      {"a loco in slot 3", [](int32_t r) { Roads.RoadLocoSlots.Write(r)[3] = 7; }, false},
      {"a loco in slot 5 of a shed road", [](int32_t r) { Roads.RoadLocoSlots.Write(r)[5] = 7; }, true},
      {"a main occupant", [](int32_t r) { Roads.RoadOccupant.Write(r) = 4; }, false},
      {"only a second occupant", [](int32_t r) { Roads.RoadOccupant2.Write(r) = 4; }, true},
      {"state 6, nothing else", [](int32_t r) { Roads.RoadState.Write(r) = rsApproaching; }, false},
      {"state 7, nothing else", [](int32_t r) { Roads.RoadState.Write(r) = rsLocoArriving; }, false},
      {"state 11, nothing else", [](int32_t r) { Roads.RoadState.Write(r) = rsThroughMove; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a cleared road, so cases do not add up.
    ClearRoad(kShedRoad);
    c.make(kShedRoad);
    EXPECT_EQ(RoadIsClear(kShedRoad), c.clear);
  }
}

TEST_F(RouteQueriesTest, APlacementNeedsNoMoveUnderWayEither) {
  EXPECT_TRUE(RoadClearForPlacement(kSiding));
  Roads.RoadState.Write(kSiding) = rsThroughMove;
  // A running road timer leaves RoadIsClear true but blocks placement whatever the state;
  // placement is allowed again only when the timer is back to 0.
  Roads.RoadTimer.Write(kSiding) = 4;
  EXPECT_TRUE(RoadIsClear(kSiding));
  EXPECT_FALSE(RoadClearForPlacement(kSiding));
  Roads.RoadState.Write(kSiding) = rsEmpty;
  EXPECT_FALSE(RoadClearForPlacement(kSiding));
  Roads.RoadTimer.Write(kSiding) = 0;
  EXPECT_TRUE(RoadClearForPlacement(kSiding));
}

TEST_F(RouteQueriesTest, RoomForOneOrTwoLocosAtEitherEnd) {
  ASSERT_EQ(Roads.RoadSlotCount[kLocoSpot], 1);
  // The flag asks for room for one loco when true and for two when false; the one-slot loco spot
  // has room for one only.
  EXPECT_TRUE(RoadHasRoomAtFront(kLocoSpot, true));
  EXPECT_FALSE(RoadHasRoomAtFront(kLocoSpot, false));
  EXPECT_TRUE(RoadHasRoomAtBack(kLocoSpot, true));
  EXPECT_FALSE(RoadHasRoomAtBack(kLocoSpot, false));

  EXPECT_TRUE(RoadHasRoomAtFront(kSiding, false));
  // With slot 2 taken the front has only slot 1 free, room for one; the back keeps slots 3 and 4,
  // room for two, until slot 4 is taken too.
  Roads.RoadLocoSlots.Write(kSiding)[2] = 5;
  EXPECT_TRUE(RoadHasRoomAtFront(kSiding, true));
  EXPECT_FALSE(RoadHasRoomAtFront(kSiding, false));
  EXPECT_TRUE(RoadHasRoomAtBack(kSiding, false));
  Roads.RoadLocoSlots.Write(kSiding)[4] = 6;
  EXPECT_FALSE(RoadHasRoomAtBack(kSiding, true));

  Roads.RoadLocoSlots.Write(kSiding) = {};
  // With empty slots, a loco already arriving still leaves no room at either end.
  Roads.RoadState.Write(kSiding) = rsLocoArriving;
  EXPECT_FALSE(RoadHasRoomAtFront(kSiding, true));
  EXPECT_FALSE(RoadHasRoomAtBack(kSiding, true));
}

TEST_F(RouteQueriesTest, AShedRoadsFrontIsItsBack) {
  const int32_t last = Roads.RoadSlotCount[kShedRoad];
  // On a shed road slot 1 taken still leaves room for two at the front, while taking the last slot
  // leaves no room for one at the front or at the back.
  Roads.RoadLocoSlots.Write(kShedRoad)[1] = 5;
  EXPECT_TRUE(RoadHasRoomAtFront(kShedRoad, false));
  Roads.RoadLocoSlots.Write(kShedRoad)[last] = 6;
  EXPECT_FALSE(RoadHasRoomAtFront(kShedRoad, true));
  EXPECT_FALSE(RoadHasRoomAtBack(kShedRoad, true));
}

TEST_F(RouteQueriesTest, ElementsAreFreeOnlyWhenEveryOneIs) {
  EXPECT_TRUE(RouteElementsFree5(10, 11, 12, 13, 14));
  RouteElements.ElementTimer.Write(14) = 1;
  EXPECT_FALSE(RouteElementsFree5(10, 11, 12, 13, 14));
  EXPECT_TRUE(RouteElementsFree4(10, 11, 12, 13));
  EXPECT_FALSE(RouteElementsFree3(14, 11, 12));
  EXPECT_FALSE(RouteElementsFree2(10, 14));
  EXPECT_FALSE(RouteElementFree(14));
  // Element 570 was never given a countdown.
  EXPECT_TRUE(RouteElementFree(570));
}

TEST_F(RouteQueriesTest, APairIsNearlyFreeWhenItsCountdownsAddUpToLessThanTwo) {
  struct Case {
    int32_t a, b;
    bool nearlyFree;
  };
  // Each case is a pair of countdowns; the pair is nearly free only while their sum is below 2, so
  // 1 + 0 passes and 1 + 1 or 2 + 0 fail.
  const Case cases[] = {{0, 0, true}, {1, 0, true}, {0, 1, true}, {1, 1, false}, {2, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " + " + std::to_string(c.b));
    RouteElements.ElementTimer.Write(20) = c.a;
    RouteElements.ElementTimer.Write(21) = c.b;
    EXPECT_EQ(RouteElementPairNearlyFree(20, 21), c.nearlyFree);
  }
}

TEST_F(RouteQueriesTest, CopiesGiveEveryTargetTheSourcesCountdown) {
  RouteElements.ElementTimer.Write(10) = 7;
  CopyRouteElementCountdown2(10, 11, 12);
  EXPECT_EQ(RouteElements.ElementTimer[11], 7);
  EXPECT_EQ(RouteElements.ElementTimer[12], 7);
  // Element 13 is no target, so it keeps its 0.
  EXPECT_EQ(RouteElements.ElementTimer[13], 0);

  RouteElements.ElementTimer.Write(30) = 5;
  CopyRouteElementCountdown5(30, 31, 32, 33, 34, 35);
  for (int32_t e = 31; e <= 35; ++e) EXPECT_EQ(RouteElements.ElementTimer[e], 5) << e;
  // A free source frees its targets.
  RouteElements.ElementTimer.Write(30) = 0;
  CopyRouteElementCountdown1(30, 31);
  CopyRouteElementCountdown3(30, 32, 33, 34);
  // Element 10 is a target here, so its earlier 7 is overwritten with 0.
  CopyRouteElementCountdown4(30, 35, 11, 12, 10);
  for (int32_t e : {10, 11, 12, 31, 32, 33, 34, 35}) EXPECT_EQ(RouteElements.ElementTimer[e], 0) << e;
}

TEST_F(RouteQueriesTest, TheStaffIsOutForTheElementsCountdownPlusExtra) {
  EXPECT_TRUE(StaffAvailable(kCollieryBranchStaff));
  RouteElements.ElementTimer.Write(483) = 12;
  // The staff countdown is element 483's timer plus the extra: 12 + 3 = 15, kept in StaffTimer[1].
  SetStaffBusy(kCollieryBranchStaff, 483, 3);
  EXPECT_EQ(RouteElements.StaffTimer[1], 15);
  EXPECT_FALSE(StaffAvailable(kCollieryBranchStaff));
}

TEST_F(RouteQueriesTest, TheNoReturnMarkerIsNotReadAsAnElement) {
  // With the marker no element timer is read: the countdown is 1441 plus the extra, so 1441 and
  // then 1443.
  SetStaffBusy(kCollieryBranchStaff, kStaffOutNoReturn, 0);
  EXPECT_EQ(RouteElements.StaffTimer[1], 1441);
  SetStaffBusy(kCollieryBranchStaff, kStaffOutNoReturn, 2);
  EXPECT_EQ(RouteElements.StaffTimer[1], 1443);
}

TEST_F(RouteQueriesTest, AShuntNeedsNoStaff) {
  RouteElements.StaffTimer[1] = 1441;
  EXPECT_FALSE(StaffAvailableOrShunt(kCollieryBranchStaff));
  // With IsShuntMove set the busy staff no longer blocks; the flag is cleared again before the
  // last check.
  MoveFlags.IsShuntMove = true;
  EXPECT_TRUE(StaffAvailableOrShunt(kCollieryBranchStaff));
  RouteElements.StaffTimer[1] = 0;
  MoveFlags.IsShuntMove = false;
  EXPECT_TRUE(StaffAvailableOrShunt(kCollieryBranchStaff));
}

}  // namespace
