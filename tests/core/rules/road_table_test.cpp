/*
 * Checks that BuildRoadTable fills the global Roads table with 508 entries: roads 1 to 254 copy
 * their RoadTableRows row and agree with the area and place number rules, and entries 255 to 508
 * are uniform approach entries. The fixture resets the whole game state before building and again
 * on teardown, so no test sees another's writes. Further tests pin exact three-character code
 * matching, the clearing of live road state on a rebuild, and how AddRoad derives a new road's
 * fields from RoadCount.
 */
#include "core/rules/road_table.h"

#include <gtest/gtest.h>

#include <string>

#include "core/rules/game_reset.h"
#include "core/tables/game_state.h"
#include "core/tables/road_table_rows.h"

namespace {

class RoadTableTest : public ::testing::Test {
 protected:
  RoadTableTest() {
    ResetWholeState();
    BuildRoadTable();
  }
  ~RoadTableTest() override { ResetWholeState(); }

  // Linear search over 1..RoadCount for an exact code match; answers the first hit, or 0 when no
  // road matches.
  static int32_t RoadWithCode(const std::string& code) {
    for (int32_t r = 1; r <= Roads.RoadCount; ++r) {
      if (Roads.RoadCode[r] == code) return r;
    }
    return 0;
  }
};

TEST_F(RoadTableTest, EveryRoadIsBuiltFromItsRowAndTheNumberRules) {
  // 254 roads plus one approach entry per road, with road r's entry at r + 254.
  ASSERT_EQ(Roads.RoadCount, 508);
  for (int32_t r = 1; r <= 254; ++r) {
    SCOPED_TRACE(testing::Message() << "road " << r);
    const TRoadTableRow& row = RoadTableRows[r];
    EXPECT_EQ(Roads.RoadCode[r], row.Code);
    EXPECT_EQ(Roads.RoadKind[r], row.Kind);
    EXPECT_EQ(Roads.RoadSlotCount[r], row.SlotCount);
    EXPECT_EQ(Roads.RoadLength[r], row.Length);
    EXPECT_EQ(Roads.RoadArea[r], row.Area);
    EXPECT_EQ(Roads.RoadPlace[r], row.Place);
    // Both the row and the number rules must give the same area and place, so a mismatch in either
    // source fails here.
    EXPECT_EQ(Roads.RoadArea[r], RoadAreaByNumber(r));
    EXPECT_EQ(Roads.RoadPlace[r], RoadPlaceByNumber(r));
  }
}

TEST_F(RoadTableTest, ApproachEntriesAreCodelessMiddleSidingsOfNoPlace) {
  for (int32_t x = 255; x <= 508; ++x) {
    SCOPED_TRACE(testing::Message() << "entry " << x);
    EXPECT_EQ(Roads.RoadKind[x], rkSiding);
    EXPECT_EQ(Roads.RoadSlotCount[x], 4);
    EXPECT_EQ(Roads.RoadLength[x], 10);
    EXPECT_EQ(Roads.RoadCode[x], "aaa");
    EXPECT_EQ(Roads.RoadArea[x], arMiddle);
    EXPECT_EQ(Roads.RoadPlace[x], 0);
  }
}

TEST_F(RoadTableTest, PlatformsAndUpAndDownLinesSplitBetweenScreens) {
  for (int32_t r : {67, 68, 72, 123, 124}) EXPECT_EQ(Roads.RoadArea[r], arMiddle) << r;
  for (int32_t r : {69, 70, 71, 73, 75}) EXPECT_EQ(Roads.RoadArea[r], arNorth) << r;
  for (int32_t r : {121, 122}) EXPECT_EQ(Roads.RoadArea[r], arSouth) << r;
}

TEST_F(RoadTableTest, CodesCompareOverAllThreeCharactersCaseIncluded) {
  // "PM " and "pm " differ only in case yet find different roads, and "PM" without the trailing
  // space finds none, so comparison covers all three characters.
  EXPECT_EQ(RoadWithCode("PM "), 3);
  EXPECT_EQ(RoadWithCode("pm "), 4);
  EXPECT_EQ(RoadWithCode("AL "), 5);
  EXPECT_EQ(RoadWithCode("AL1"), 237);
  EXPECT_EQ(RoadWithCode("PM"), 0);
}

TEST_F(RoadTableTest, RebuildingStartsFromEmptyAndClearsWhatWasOnTheRoads) {
  // Road 10 and its approach entry 264, so a rebuild must clear both halves of the table.
  for (int32_t r : {10, 10 + 254}) {
    Roads.RoadState.Write(r) = rsStock;
    Roads.RoadState2.Write(r) = rsArrival;
    Roads.RoadOccupant.Write(r) = 7;
    Roads.RoadTimer.Write(r) = 12;
    Roads.RoadLocoSlots.Write(r)[7] = 3;
    Roads.RoadEndCoupled.Write(r)[2] = true;
    Roads.RoadEndOuterCoupled.Write(r)[1] = true;
    Roads.RoadEndCoupleTimer.Write(r)[1] = 4;
    Roads.RoadEndOuterCoupleTimer.Write(r)[2] = 5;
  }
  // Rebuilt without ResetWholeState, so any clearing seen below comes from BuildRoadTable itself.
  BuildRoadTable();
  EXPECT_EQ(Roads.RoadCount, 508);
  for (int32_t r : {10, 10 + 254}) {
    SCOPED_TRACE(testing::Message() << "entry " << r);
    EXPECT_EQ(Roads.RoadState[r], rsEmpty);
    EXPECT_EQ(Roads.RoadState2[r], rsEmpty);
    EXPECT_EQ(Roads.RoadOccupant[r], 0);
    EXPECT_EQ(Roads.RoadTimer[r], 0);
    EXPECT_EQ(Roads.RoadLocoSlots[r][7], 0);
    EXPECT_FALSE(Roads.RoadEndCoupled[r][2]);
    EXPECT_FALSE(Roads.RoadEndOuterCoupled[r][1]);
    EXPECT_EQ(Roads.RoadEndCoupleTimer[r][1], 0);
    EXPECT_EQ(Roads.RoadEndOuterCoupleTimer[r][2], 0);
  }
}

TEST(AddRoadTest, TakesAreaAndPlaceFromTheCountAndCutsTheCode) {
  ResetWholeState();
  Roads.RoadCount = 66;
  // With RoadCount at 66 the new road becomes number 67, so area and place come from 67's number
  // rules, and the four-character code is cut to "P10".
  AddRoad(rkPlatform, 4, 11, "P10X");
  EXPECT_EQ(Roads.RoadCount, 67);
  EXPECT_EQ(Roads.RoadCode[67], "P10");
  EXPECT_EQ(Roads.RoadArea[67], arMiddle);
  EXPECT_EQ(Roads.RoadPlace[67], 14);
  ResetWholeState();
}

}  // namespace
