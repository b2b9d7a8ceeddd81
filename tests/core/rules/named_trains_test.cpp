/*
 * Tests the named-train table, which holds code ranges with a train name for each, and
 * AssignTrainNames, which writes into every arrival and departure the name of the range its code
 * falls in. Building the table gives six ranges on weekdays and Saturdays and none on Sundays, and
 * each build starts from an empty table. AddNamedTrain appends one range, trimming codes and names
 * to their field widths, and stops the program once the table is full.
 */
#include "core/rules/named_trains.h"

#include <gtest/gtest.h>

#include "core/rules/game_reset.h"
#include "core/tables/game_state.h"

namespace {

class NamedTrainsTest : public ::testing::Test {
 protected:
  // Reset before and after so table counts and day kind never carry between tests.
  NamedTrainsTest() { ResetWholeState(); }
  ~NamedTrainsTest() override { ResetWholeState(); }

  static void SetArrivals(std::initializer_list<const char*> codes) {
    // Codes are appended after the current count, so the first code given is record 1.
    for (const char* code : codes) Arrivals.ArrCode.Write(++Arrivals.ArrivalCount) = code;
  }
  static void SetDepartures(std::initializer_list<const char*> codes) {
    for (const char* code : codes) Departures.DepCode.Write(++Departures.DepartureCount) = code;
  }
};

TEST_F(NamedTrainsTest, WeekdaysAndSaturdaysHaveSixNamedRanges) {
  for (int32_t day : {dkWeekday, dkSaturday}) {
    SCOPED_TRACE(day);
    Session.DayKind = day;
    BuildNamedTrainTable();
    ASSERT_EQ(NamedTrains.NamedTrainCount, 6);
    EXPECT_EQ(NamedTrains.NamedTrainCode1[1], "213A");
    EXPECT_EQ(NamedTrains.NamedTrainCode2[1], "213B");
    EXPECT_EQ(NamedTrains.NamedTrainName[1], "The Bon Accord");
    EXPECT_EQ(NamedTrains.NamedTrainCode1[4], "861C");
    EXPECT_EQ(NamedTrains.NamedTrainName[4], "The Granite City");
    EXPECT_EQ(NamedTrains.NamedTrainCode2[6], "418D");
    EXPECT_EQ(NamedTrains.NamedTrainName[6], "The Saint Mungo");
  }
}

TEST_F(NamedTrainsTest, BuildingTheTableStartsItAfresh) {
  Session.DayKind = dkWeekday;
  BuildNamedTrainTable();
  // A second build replaces the table rather than adding six more; a Sunday build leaves it empty.
  BuildNamedTrainTable();
  EXPECT_EQ(NamedTrains.NamedTrainCount, 6);
  Session.DayKind = dkSunday;
  BuildNamedTrainTable();
  EXPECT_EQ(NamedTrains.NamedTrainCount, 0);
}

TEST_F(NamedTrainsTest, WeekdayTrainsInARangeGetItsName) {
  Session.DayKind = dkWeekday;
  SetArrivals({"213A", "940A", "850B", "418C"});
  SetDepartures({"213B", "212D", "413E", "861C", "213"});
  // A name already present is overwritten, here with the empty string since 940A falls in no
  // range.
  Arrivals.ArrTrainName.Write(2) = "stale";
  AssignTrainNames();
  EXPECT_EQ(Arrivals.ArrTrainName[1], "The Bon Accord");
  EXPECT_EQ(Arrivals.ArrTrainName[2], "");
  EXPECT_EQ(Arrivals.ArrTrainName[3], "The Saint Mungo");
  EXPECT_EQ(Arrivals.ArrTrainName[4], "The Saint Mungo");
  EXPECT_EQ(Departures.DepTrainName[1], "The Bon Accord");
  EXPECT_EQ(Departures.DepTrainName[2], "The Bon Accord");
  EXPECT_EQ(Departures.DepTrainName[3], "");
  EXPECT_EQ(Departures.DepTrainName[4], "The Granite City");
  // Shorter than the range's ends and below "213A" by character codes.
  EXPECT_EQ(Departures.DepTrainName[5], "");
}

TEST_F(NamedTrainsTest, OnASundayEveryNameIsEmpty) {
  // The Sunday build has no ranges, so existing names are cleared.
  Session.DayKind = dkSunday;
  SetArrivals({"213A"});
  SetDepartures({"213B"});
  Arrivals.ArrTrainName.Write(1) = "The Bon Accord";
  Departures.DepTrainName.Write(1) = "The Bon Accord";
  AssignTrainNames();
  EXPECT_EQ(Arrivals.ArrTrainName[1], "");
  EXPECT_EQ(Departures.DepTrainName[1], "");
}

TEST_F(NamedTrainsTest, AddNamedTrainCutsCodesAndNamesToTheirWidths) {
  // Codes are cut to four characters and names to thirty: the name keeps "The Bon Accord Express
  // of the " including its trailing space.
  AddNamedTrain("213AB", "213BC", "The Bon Accord Express of the North-East");
  ASSERT_EQ(NamedTrains.NamedTrainCount, 1);
  EXPECT_EQ(NamedTrains.NamedTrainCode1[1], "213A");
  EXPECT_EQ(NamedTrains.NamedTrainCode2[1], "213B");
  EXPECT_EQ(NamedTrains.NamedTrainName[1], "The Bon Accord Express of the ");
}

TEST(NamedTrainsDeathTest, TheTableCannotGrowPastThirtyEntries) {
  // The threadsafe style runs the death statement in a fresh process; this test resets state
  // itself because it has no fixture.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ResetWholeState();
  // Fills the table to kNamedTrainCapacity; the next add must stop the program with a message
  // containing "named trains is full".
  for (int i = 0; i < kNamedTrainCapacity; ++i) AddNamedTrain("100A", "100B", "Name");
  EXPECT_DEATH(AddNamedTrain("100A", "100B", "Name"), "named trains is full");
  ResetWholeState();
}

}  // namespace
