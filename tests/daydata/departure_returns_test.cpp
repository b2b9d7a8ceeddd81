/*
 * Checks ResolveDepartureReturns, which links each departure's return code to the index of an
 * arrival with that exact code. The link goes in DepReturnArrival, and a link for the second
 * return code goes in DepReturnArrival2 only when that code is given. The day-table tests build
 * full days under forced guard draws. The last test appends hand-made rows to the freshly started
 * state and then resolves them.
 */
#include "daydata/departure_returns.h"

#include <gtest/gtest.h>

#include <string>

#include "core/rules/builders.h"
#include "core/tables/game_state.h"
#include "core/tables/lookups.h"
#include "daydata/day_fixture.h"

namespace {

// Uses the shared fixture as it is; its constructor starts each test from an empty game state.
class DepartureReturnsTest : public DayFixture {};

// Checks every departure of every day under both forced draws.
TEST_F(DepartureReturnsTest, EveryReturnCodeOfEveryDayFindsItsArrival) {
  for (TDayKind day : kDayKinds) {
    for (TGuardDraw draw : {DrawLowest, DrawHighest}) {
      SCOPED_TRACE(std::string(DayName(day)) + (draw == DrawLowest ? " all holding" : " all failing"));
      BuildDay(day, draw);
      int32_t linked = 0;
      for (int32_t d = 1; d <= Departures.DepartureCount; ++d) {
        SCOPED_TRACE(Departures.DepCode[d]);
        const int32_t a = Departures.DepReturnArrival[d];
        // A blank return code leaves the link at 0.
        if (Departures.DepReturnCode[d] == kNoCode) {
          EXPECT_EQ(a, 0);
        } else {
          ASSERT_NE(a, 0) << Departures.DepReturnCode[d];
          EXPECT_EQ(Arrivals.ArrCode[a], Departures.DepReturnCode[d]);
          ++linked;
        }
        // The day tables give no second return code, so the second link stays 0.
        EXPECT_EQ(Departures.DepReturnArrival2[d], 0);
      }
      // Fails if only a handful of departures get linked.
      EXPECT_GT(linked, 5);
    }
  }
}

// Two departures may name one return arrival: both are linked to it.
TEST_F(DepartureReturnsTest, SharedAndLocalTripReturns) {
  // 870A and 510A both name 870B as their return, and both are linked to the same arrival.
  BuildDay(dkWeekday, DrawLowest);
  const int32_t back = FindArrivalByCode("870B");
  EXPECT_EQ(Departures.DepReturnArrival[FindDepartureByCode("870A")], back);
  EXPECT_EQ(Departures.DepReturnArrival[FindDepartureByCode("510A")], back);
  // A local trip comes back as the arrival of its own code.
  const int32_t trip = FindArrivalByCode("501C");
  EXPECT_EQ(Departures.DepReturnArrival[FindDepartureByCode("501C")], trip);
  // The local trip's arrival time is 22 * 60 + 5 = 1325 minutes.
  EXPECT_EQ(Arrivals.ArrTime[trip], 22 * 60 + 5);

  BuildDay(dkSaturday, DrawLowest);
  EXPECT_EQ(Departures.DepReturnArrival[FindDepartureByCode("530A")], FindArrivalByCode("531C"));
  EXPECT_EQ(Departures.DepReturnArrival[FindDepartureByCode("531B")], FindArrivalByCode("531C"));
}

TEST_F(DepartureReturnsTest, FirstArrivalOfTheCodeAndSecondCodeOnlyWhenGiven) {
  // The rows are appended to the empty state, so the departures are 1 to 3 and the arrivals are 1
  // to 3.
  AddDeparture(4, 6, 0, 14, "100A", "100B", "Perth", 4, 0, 0);
  AddDeparture(4, 7, 0, 14, "101A", "101b", "Perth", 4, 0, 0);
  AddDeparture(4, 8, 0, 14, "102A", "    ", "Perth", 4, 0, 0);
  AddArrival(4, 9, 0, 14, "100B", "    ", "Perth", 0, 0, 999, 99, 0);
  // A second arrival with the code 100B, which must not win over the first.
  AddArrival(4, 10, 0, 14, "100B", "    ", "Perth", 0, 0, 999, 99, 0);
  AddArrival(4, 11, 0, 14, "101B", "    ", "Perth", 0, 0, 999, 99, 0);
  // Only departure 2 is given a second return code.
  Departures.DepReturnCode2.Write(2) = "100B";
  // Departure 3 has no second code, so the preset value 7 must come through resolution unchanged.
  Departures.DepReturnArrival2.Write(3) = 7;  // a second link the set-up leaves alone
  ResolveDepartureReturns();
  // Departure 1 is linked to arrival 1, the first of the two 100B rows.
  EXPECT_EQ(Departures.DepReturnArrival[1], 1);
  EXPECT_EQ(Departures.DepReturnArrival[2], 0);  // "101b" is not "101B"
  EXPECT_EQ(Departures.DepReturnArrival2[2], 1);
  EXPECT_EQ(Departures.DepReturnArrival[3], 0);
  EXPECT_EQ(Departures.DepReturnArrival2[3], 7);
}

}  // namespace
