/*
 * Checks that building the traffic groups from a day's table copies every row, in table order,
 * into the 1-based group arrays. It also checks that work timers and portions are reset and that
 * each group is linked to the departure its row books, with the departures built beforehand. Code
 * lookup is checked to tell codes apart by case.
 */
#include "daydata/traffic.h"

#include <gtest/gtest.h>

#include <string>

#include "core/rules/builders.h"
#include "core/tables/game_state.h"
#include "core/tables/lookups.h"
#include "daydata/day_fixture.h"

namespace {

class TrafficTest : public DayFixture {
 protected:
  // Every test starts with the loco roster already built.
  TrafficTest() { BuildLocoRoster(); }
};

// Built after the departures, with the optional trains in or out, every
// group is added in table order and its booked departure is found.
TEST_F(TrafficTest, EveryGroupInTableOrderWithItsBookedDeparture) {
  const int32_t counts[] = {169, 130, 25};
  for (TDayKind day : kDayKinds) {
    for (TGuardDraw draw : {DrawLowest, DrawHighest}) {
      SCOPED_TRACE(std::string(DayName(day)) + (draw == DrawLowest ? " all holding" : " all failing"));
      const TDayTables tables = DayTables(day);
      BuildDepartures(tables.Departures, tables.Needs, draw);
      // A stale count shows that BuildTraffic resets the count rather than adding to it.
      TrafficGroups.TrafficCount = 50;  // left from an earlier build
      BuildTraffic(tables.Traffic);
      // counts holds one entry per day kind, indexed from dkWeekday.
      ASSERT_EQ(TrafficGroups.TrafficCount, counts[day - dkWeekday]);
      EXPECT_EQ(TrafficGroups.TrafficCode[1], "Empt");
      EXPECT_EQ(TrafficGroups.TrafficPlace[1], 1);
      EXPECT_EQ(TrafficGroups.TrafficType[1], 0);
      EXPECT_EQ(TrafficGroups.TrafficVehicles[1], 1);
      EXPECT_EQ(TrafficGroups.TrafficDeparture[1], 0);
      for (int32_t t = 1; t <= TrafficGroups.TrafficCount; ++t) {
        // Groups are numbered from 1, so group t comes from table row t - 1, and group 1 is the
        // "Empt" row checked above.
        const TTrafficRow& row = tables.Traffic[static_cast<size_t>(t - 1)];
        SCOPED_TRACE(std::string(row.Code));
        EXPECT_EQ(TrafficGroups.TrafficCode[t], row.Code);
        EXPECT_EQ(TrafficGroups.TrafficPlace[t], row.Place);
        EXPECT_EQ(TrafficGroups.TrafficType[t], row.Type);
        EXPECT_EQ(TrafficGroups.TrafficVehicles[t], row.Vehicles);
        EXPECT_EQ(TrafficGroups.TrafficWorkTimer[t], -1);
        EXPECT_EQ(TrafficGroups.TrafficPortion[t], 0);
        if (row.BookedDeparture == kNoCode) {
          EXPECT_EQ(TrafficGroups.TrafficDeparture[t], 0);
        } else {
          // Asserting first keeps a departure index of 0 from being used to read DepCode.
          ASSERT_NE(TrafficGroups.TrafficDeparture[t], 0) << row.BookedDeparture;
          EXPECT_EQ(Departures.DepCode[TrafficGroups.TrafficDeparture[t]], row.BookedDeparture);
        }
      }
    }
  }
}

TEST_F(TrafficTest, CodesThatDifferOnlyInCaseAreDifferentGroups) {
  BuildWeekdayDepartures();
  BuildWeekdayTraffic();
  // FindTrafficByCode returns 0 for a code it does not find, so the non-zero checks below show
  // that these lookups name real groups.
  EXPECT_NE(FindTrafficByCode("MhCh"), FindTrafficByCode("MhCH"));
  EXPECT_NE(FindTrafficByCode("FlCf"), FindTrafficByCode("FlCF"));
  EXPECT_NE(FindTrafficByCode("MhCh"), 0);
  EXPECT_NE(FindTrafficByCode("FlCF"), 0);
  // "Empt" the placeholder group and "Empt" the coal-empties type are not the
  // same thing: MhCh carries coal empties.
  EXPECT_EQ(TrafficGroups.TrafficType[FindTrafficByCode("MhCh")], 13);
}

}  // namespace
