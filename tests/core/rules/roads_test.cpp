/*
 * Exercises the road helpers MovePossible, RoadLocoCount, ClearRoad and SetDepartureRoad on the
 * global Roads table. The fixture sets RoadCount to kRoadEntryCount without building the table, so
 * range checks treat every entry as present while kinds, codes and slots hold only what each test
 * writes. SetDepartureRoad is checked to walk a departure's formation list through
 * PortionNextOfDeparture, move only the listed portions, hold a departure on an exit road and
 * survive a cyclic list.
 */
#include "core/rules/roads.h"

#include <gtest/gtest.h>

#include "core/rules/game_reset.h"
#include "core/tables/game_state.h"

namespace {

class RoadsTest : public ::testing::Test {
 protected:
  RoadsTest() {
    ResetWholeState();
    // Only the count is set; the table rows stay at their reset values.
    Roads.RoadCount = kRoadEntryCount;
  }
  ~RoadsTest() override { ResetWholeState(); }
};

TEST_F(RoadsTest, MovePossibleFollowsTheRoadReachTable) {
  // Reach is directed and per pair: road 1 reaches 12 and 72 but not 73, and 251 reaches 249 while
  // 249 does not reach 251.
  EXPECT_TRUE(MovePossible(1, 12));
  EXPECT_TRUE(MovePossible(1, 72));
  EXPECT_FALSE(MovePossible(1, 73));
  EXPECT_TRUE(MovePossible(251, 249));
  EXPECT_FALSE(MovePossible(249, 251));
}

TEST_F(RoadsTest, NothingIsPossibleFromARoadThatReachesNothing) {
  // The range from -1 to 600 also runs through invalid and beyond-table targets, all refused for
  // road 2.
  for (int32_t to = -1; to <= 600; ++to) ASSERT_FALSE(MovePossible(2, to)) << to;
}

TEST_F(RoadsTest, TargetsBeyondTheRoadsAndOriginsThatAreNoRoadsAreRefused) {
  for (int32_t from = 1; from <= kLastRoad; ++from) {
    ASSERT_FALSE(MovePossible(from, 300)) << from;
    ASSERT_FALSE(MovePossible(from, 256)) << from;
    // 300 and 256 are approach-entry numbers, not roads, and -12 is no index at all.
    ASSERT_FALSE(MovePossible(from, -12)) << from;
  }
  // Click ids of screen links and boards are no origin roads.
  for (int32_t from : {0, -1, 255, 271, 601, 700}) EXPECT_FALSE(MovePossible(from, 12)) << from;
}

TEST_F(RoadsTest, RoadLocoCountCountsTheSlotsInUseOnly) {
  Roads.RoadSlotCount.Write(39) = 5;
  // Index 0 of the slot array is unused; with five slots, slots 1 to 5 hold 11, 12, 0, 14, 15,
  // giving 4, and the 16 and 17 in slots 6 and 7 are ignored.
  Roads.RoadLocoSlots.Write(39) = {0, 11, 12, 0, 14, 15, 16, 17};
  EXPECT_EQ(RoadLocoCount(39), 4);  // slots 6 and 7 are not in use on this shed road

  Roads.RoadSlotCount.Write(1) = 4;
  // Any nonzero slot counts as in use, 999 included, so slots 2 and 4 give 2.
  Roads.RoadLocoSlots.Write(1)[2] = 999;  // an arrival's loco still to be booked
  Roads.RoadLocoSlots.Write(1)[4] = 30;
  EXPECT_EQ(RoadLocoCount(1), 2);

  // An approach entry keeps its own slots, so a loco counted on road 20's entry does not show on
  // road 20.
  Roads.RoadSlotCount.Write(ApproachEntryOf(20)) = 1;
  Roads.RoadLocoSlots.Write(ApproachEntryOf(20))[1] = 8;
  EXPECT_EQ(RoadLocoCount(ApproachEntryOf(20)), 1);
  EXPECT_EQ(RoadLocoCount(20), 0);
}

TEST_F(RoadsTest, ClearRoadEmptiesARoadOrAnApproachEntryAndNothingElse) {
  // Road 67 and its approach entry are filled with every kind of live state before each clear.
  for (int32_t r : {67, ApproachEntryOf(67)}) {
    SCOPED_TRACE(r);
    Roads.RoadState.Write(r) = rsDeparture;
    Roads.RoadState2.Write(r) = rsStock;
    Roads.RoadOccupant.Write(r) = 5;
    Roads.RoadOccupant2.Write(r) = 9;
    Roads.RoadTimer.Write(r) = 12;
    Roads.RoadLocoSlots.Write(r) = {0, 1, 2, 3, 4, 5, 6, 7};
    Roads.RoadEndCoupled.Write(r) = {false, true, true};
    Roads.RoadEndOuterCoupled.Write(r) = {false, true, true};
    Roads.RoadEndCoupleTimer.Write(r) = {0, 3, 3};
    Roads.RoadEndOuterCoupleTimer.Write(r) = {0, 2, 2};
    Roads.RoadKind[r] = rkPlatform;
    Roads.RoadCode[r] = "P10";

    ClearRoad(r);

    EXPECT_EQ(Roads.RoadState[r], rsEmpty);
    EXPECT_EQ(Roads.RoadState2[r], rsEmpty);
    EXPECT_EQ(Roads.RoadOccupant[r], 0);
    EXPECT_EQ(Roads.RoadOccupant2[r], 0);
    EXPECT_EQ(Roads.RoadTimer[r], 0);
    for (int32_t slot = 1; slot <= kLocoSlotCount; ++slot) EXPECT_EQ(Roads.RoadLocoSlots[r][slot], 0) << slot;
    for (int32_t end = 1; end <= 2; ++end) {
      EXPECT_FALSE(Roads.RoadEndCoupled[r][end]);
      EXPECT_FALSE(Roads.RoadEndOuterCoupled[r][end]);
      EXPECT_EQ(Roads.RoadEndCoupleTimer[r][end], 0);
      EXPECT_EQ(Roads.RoadEndOuterCoupleTimer[r][end], 0);
    }
    // The static description of the road stays.
    EXPECT_EQ(Roads.RoadKind[r], rkPlatform);
    EXPECT_EQ(Roads.RoadCode[r], "P10");
  }
  EXPECT_EQ(Roads.RoadState[68], rsEmpty);
}

class SetDepartureRoadTest : public RoadsTest {
 protected:
  // Departure 1 formed from portions 3 and 5, standing on no road.
  SetDepartureRoadTest() {
    Departures.DepartureCount = 1;
    Portions.PortionCount = 5;
    Departures.DepFirstPortion.Write(1) = 3;
    Portions.PortionNextOfDeparture.Write(3) = 5;
    Portions.PortionPrevOfDeparture.Write(5) = 3;
    Portions.PortionRoad.Write(4) = 60;  // a portion of something else
    Roads.RoadKind[2] = rkExit;
    Roads.RoadKind[13] = rkRunningLine;
  }
};

TEST_F(SetDepartureRoadTest, TheDepartureAndItsWholeFormationListTakeTheRoad) {
  SetDepartureRoad(1, 67);
  EXPECT_EQ(Departures.DepRoad[1], 67);
  EXPECT_EQ(Portions.PortionRoad[3], 67);
  EXPECT_EQ(Portions.PortionRoad[5], 67);
  EXPECT_EQ(Portions.PortionRoad[4], 60);

  // Road 13's approach entry is 267 (13 + 254), and both listed portions follow the departure
  // there.
  SetDepartureRoad(1, ApproachEntryOf(13));
  EXPECT_EQ(Departures.DepRoad[1], 267);
  EXPECT_EQ(Portions.PortionRoad[5], 267);
}

TEST_F(SetDepartureRoadTest, ADepartureOnAnExitRoadOnlyLeavesTheLayout) {
  SetDepartureRoad(1, 2);
  SetDepartureRoad(1, 13);
  EXPECT_EQ(Departures.DepRoad[1], 2);
  EXPECT_EQ(Portions.PortionRoad[3], 2);
  SetDepartureRoad(1, 0);
  EXPECT_EQ(Departures.DepRoad[1], 0);
  EXPECT_EQ(Portions.PortionRoad[3], 0);
}

TEST_F(SetDepartureRoadTest, NothingHappensForANonDepartureOrARoadBeyondTheTable) {
  // Departure 0, departure 2 (beyond DepartureCount 1) and -1 are all ignored.
  SetDepartureRoad(0, 67);
  SetDepartureRoad(2, 67);
  SetDepartureRoad(-1, 67);
  EXPECT_EQ(Departures.DepRoad[0], 0);
  EXPECT_EQ(Departures.DepRoad[2], 0);

  // A departure whose present road lies beyond the table is left as it is, and its portions are
  // not touched either.
  Departures.DepRoad.Write(1) = kRoadEntryCount + 1;
  SetDepartureRoad(1, 67);
  EXPECT_EQ(Departures.DepRoad[1], kRoadEntryCount + 1);
  EXPECT_EQ(Portions.PortionRoad[3], 0);

  // Before the road table is built every road is beyond it.
  Roads.RoadCount = 0;
  // With RoadCount at 0 both 67 and 68 are beyond the table, so the departure stays on 67.
  Departures.DepRoad.Write(1) = 67;
  SetDepartureRoad(1, 68);
  EXPECT_EQ(Departures.DepRoad[1], 67);
}

TEST_F(SetDepartureRoadTest, ADamagedFormationListWithACycleEnds) {
  // Pointing 5 back to 3 closes the list into a loop; the call must still return, with both
  // portions on the new road.
  Portions.PortionNextOfDeparture.Write(5) = 3;
  SetDepartureRoad(1, 70);
  EXPECT_EQ(Portions.PortionRoad[3], 70);
  EXPECT_EQ(Portions.PortionRoad[5], 70);
}

}  // namespace
