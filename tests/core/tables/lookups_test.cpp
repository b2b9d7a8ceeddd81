/*
 * Tests the linear lookups that find a loco by diagram, or a departure, arrival or traffic group
 * by code; each answers an index from 1 up to the table's count, or 0 when nothing matches.
 */
#include "core/tables/lookups.h"

#include <gtest/gtest.h>

#include "core/rules/game_reset.h"
#include "core/tables/game_state.h"

namespace {

class LookupsTest : public ::testing::Test {
 protected:
  // Resetting both before and after keeps the counts and entries a test sets from reaching other
  // tests.
  LookupsTest() { ResetWholeState(); }
  ~LookupsTest() override { ResetWholeState(); }
};

// With diagram 213 on entries 2 and 3 the search answers 2, and entry 4 is never seen because it
// lies past a LocoCount of 3.
TEST_F(LookupsTest, FindLocoByDiagramAnswersTheLowestMatchWithinTheCount) {
  Locos.LocoCount = 3;
  Locos.LocoDiagram[1] = 940;
  Locos.LocoDiagram[2] = 213;
  Locos.LocoDiagram[3] = 213;
  Locos.LocoDiagram[4] = 544;  // beyond the count
  EXPECT_EQ(FindLocoByDiagram(940), 1);
  EXPECT_EQ(FindLocoByDiagram(213), 2);
  EXPECT_EQ(FindLocoByDiagram(544), 0);
  // Entry 0 holds diagram 0 but is never a loco.
  EXPECT_EQ(FindLocoByDiagram(0), 0);
}

// Matching is exact: "sho#" misses "Sho#", and "213" and "213B " both miss "213B", so there is no
// case folding and no trimming of blanks.
TEST_F(LookupsTest, CodesMatchAsWholeTextsCaseAndBlanksIncluded) {
  Departures.DepartureCount = 4;
  Departures.DepCode.Write(1) = "213B";
  Departures.DepCode.Write(2) = "940$";
  Departures.DepCode.Write(3) = "213B";
  Departures.DepCode.Write(4) = "Sho#";
  EXPECT_EQ(FindDepartureByCode("213B"), 1);
  EXPECT_EQ(FindDepartureByCode("940$"), 2);
  EXPECT_EQ(FindDepartureByCode("sho#"), 0);
  EXPECT_EQ(FindDepartureByCode("213"), 0);
  EXPECT_EQ(FindDepartureByCode("213B "), 0);

  Arrivals.ArrivalCount = 2;
  Arrivals.ArrCode.Write(1) = "940A";
  Arrivals.ArrCode.Write(2) = "544X";
  EXPECT_EQ(FindArrivalByCode("544X"), 2);
  EXPECT_EQ(FindArrivalByCode("544x"), 0);
  EXPECT_EQ(FindArrivalByCode("    "), 0);

  TrafficGroups.TrafficCount = 3;
  TrafficGroups.TrafficCode.Write(2) = "Sho1";
  TrafficGroups.TrafficCode.Write(3) = "CowD";
  EXPECT_EQ(FindTrafficByCode("CowD"), 3);
  EXPECT_EQ(FindTrafficByCode("Cow"), 0);
}

TEST_F(LookupsTest, AnEmptyCodeFindsNothingInEmptyTables) {
  EXPECT_EQ(FindDepartureByCode(""), 0);
  EXPECT_EQ(FindArrivalByCode(""), 0);
  EXPECT_EQ(FindTrafficByCode(""), 0);
}

}  // namespace
