/*
 * Checks the arrivals that BuildDay makes from each day's tables, with every random guard forced
 * to hold (DrawLowest) or to fail (DrawHighest). The global Arrivals, Portions, Places, Departures
 * and TrafficGroups tables are rebuilt by each BuildDay and then read directly. A train is walked
 * from ArrFirstPortion along PortionNextInChain, and Target names what each portion goes forward
 * as. The tests cover arrival counts and order, portion chains, where each group ends, the
 * extra-wagons flag, guarded optional trains, guard thresholds and trains of unusual shape. Each
 * test also expects that no error or warning dialog was raised.
 */
#include "daydata/day_arrivals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/rules/builders.h"
#include "core/rules/through_working.h"
#include "core/tables/game_state.h"
#include "core/tables/lookups.h"
#include "daydata/day_fixture.h"

namespace {

// Adds helpers that look up an arrival by code and reduce its train to the codes its portions go
// forward as.
class DayArrivalsTest : public DayFixture {
 protected:
  // Gives the arrival's index, or 0 when no arrival has this exact code, as HasArrival in the
  // fixture assumes.
  static int32_t Arrival(const std::string& code) { return FindArrivalByCode(code); }
  // Walks the arrival's chain front to back, so the order of the result is the order of the
  // portions in the train.
  static std::vector<std::string> Targets(const std::string& code) {
    std::vector<std::string> targets;
    for (int32_t p : Train(Arrival(code))) targets.push_back(Target(p));
    return targets;
  }
};

// File-scope, so a value set in one test stays until another test changes it; GuardBoundaries sets
// it before each call that reads it.
int32_t gForcedDraw = 0;
// Ignores the bound it is given and returns the forced value, so a test can put the draw on either
// side of a guard's threshold.
int32_t ForcedDraw(int32_t) { return gForcedDraw; }

// The day's arrival count follows the guard draws, while the first and last rows and the returning
// loco stay fixed.
TEST_F(DayArrivalsTest, ForcedGuardsGiveTheDaysFullAndShortTables) {
  struct Case {
    TDayKind day;
    TGuardDraw draw;
    int32_t arrivals;
  };
  // The draw changes the weekday count by 242 - 217 = 25, Saturday's by 8 and Sunday's by 9: that
  // many arrivals depend on guards.
  const Case cases[] = {{dkWeekday, DrawLowest, 242},  {dkWeekday, DrawHighest, 217}, {dkSaturday, DrawLowest, 211},
                        {dkSaturday, DrawHighest, 203}, {dkSunday, DrawLowest, 50},   {dkSunday, DrawHighest, 41}};
  for (const Case& c : cases) {
    // Labels each failure with its day and draw, because all six cases run inside one test.
    SCOPED_TRACE(std::string(DayName(c.day)) + (c.draw == DrawLowest ? " all holding" : " all failing"));
    BuildDay(c.day, c.draw);
    EXPECT_EQ(Arrivals.ArrivalCount, c.arrivals);
    EXPECT_EQ(Arrivals.ArrCode[1], "544Z");
    EXPECT_EQ(Arrivals.ArrCode[Arrivals.ArrivalCount], "544X");
    // The returning loco is taken from the final arrival, 544X.
    EXPECT_EQ(ReturningLocos.ReturningLocoArrival, Arrivals.ArrivalCount);
    // Both name loco 544; the last one added has it.
    EXPECT_EQ(Locos.LocoLocation[FindLocoByDiagram(544)], LocoOfArrivalLocation(Arrivals.ArrivalCount));
  }
  // Covers all six builds, because the dialog calls build up over the whole test.
  EXPECT_TRUE(Reports().empty());
}

// With every guard holding and the extra wagons on, arrival a is row a and
// its train is its formation then every further portion, in row order, each
// going forward with what the row names.
TEST_F(DayArrivalsTest, EveryRowAndPortionIsAddedInTableOrder) {
  // Also lets through the rows and portions guarded by the extra-wagons flag, so that the tables
  // are added in full and every row can be matched one to one.
  Session.ExtraInboundWagons = true;
  for (TDayKind day : kDayKinds) {
    SCOPED_TRACE(DayName(day));
    const TDayTables tables = DayTables(day);
    BuildDay(day, DrawLowest);
    // ASSERT rather than EXPECT, because the loop below indexes the table by arrival number and
    // would read past its end on a short build.
    ASSERT_EQ(Arrivals.ArrivalCount, static_cast<int32_t>(tables.Arrivals.size()));
    int32_t portions = 0;
    for (int32_t a = 1; a <= Arrivals.ArrivalCount; ++a) {
      // Arrivals are numbered from 1 and the table from 0, so arrival a is table row a - 1.
      const TArrivalRow& row = tables.Arrivals[static_cast<size_t>(a - 1)];
      SCOPED_TRACE(std::string(row.Code));
      EXPECT_EQ(Arrivals.ArrCode[a], row.Code);
      EXPECT_EQ(Arrivals.ArrFromPlace[a], row.FromPlace);
      EXPECT_EQ(Arrivals.ArrAtPlace[a], row.AtPlace);
      // Times are stored as minutes past midnight, e.g. 22:05 gives 22 * 60 + 5 = 1325.
      EXPECT_EQ(Arrivals.ArrTime[a], row.Hour * 60 + row.Minute);
      EXPECT_EQ(Arrivals.ArrFromName[a], row.OriginText);
      EXPECT_EQ(Arrivals.ArrCoaches[a], row.Coaches);
      EXPECT_EQ(Arrivals.ArrLocoCond[a], row.LocoCond);
      EXPECT_EQ(Arrivals.ArrType[a], row.Type);
      // A diagram of 999 is kept as it is; any other diagram is mapped to its index in the loco
      // roster.
      EXPECT_EQ(Arrivals.ArrLoco[a], row.LocoDiagram == 999 ? 999 : FindLocoByDiagram(row.LocoDiagram));
      std::vector<std::string> expected;
      std::vector<int32_t> lengths;
      // A row whose Formation is kNoCode has no head portion of its own, so its first further
      // portion heads the train.
      if (row.Formation != kNoCode) {
        expected.emplace_back(row.Formation);
        lengths.push_back(row.PortionVehicles);
      }
      // A row's further portions are a contiguous slice of the portion table that starts at
      // FirstPortion and is PortionCount long.
      for (const TArrivalPortionRow& portion : tables.Portions.subspan(row.FirstPortion, row.PortionCount)) {
        EXPECT_EQ(portion.ArrivalCode, row.Code);
        expected.emplace_back(portion.Formation);
        lengths.push_back(portion.Vehicles);
      }
      std::vector<std::string> targets;
      std::vector<int32_t> built;
      for (int32_t p : Train(a)) {
        targets.push_back(Target(p));
        built.push_back(Portions.PortionLength[p]);
        // Every portion in the chain must point back to the arrival whose chain it is in.
        EXPECT_EQ(Portions.PortionArrival[p], a);
      }
      EXPECT_EQ(targets, expected);
      EXPECT_EQ(built, lengths);
      portions += static_cast<int32_t>(targets.size());
    }
    // The total equals the sum over all trains, so no portion is created outside some arrival's
    // chain.
    EXPECT_EQ(Portions.PortionCount, portions);
  }
  EXPECT_TRUE(Reports().empty());
}

// After each group, even an empty one, PlaceLastArrival marks its last
// arrival; the local trips and 544X follow the last group.
TEST_F(DayArrivalsTest, EachGroupEndsAtItsPlacesLastArrival) {
  // Runs every day under both draws, because guards that fail can leave a group empty.
  for (TDayKind day : kDayKinds) {
    for (TGuardDraw draw : {DrawLowest, DrawHighest}) {
      SCOPED_TRACE(std::string(DayName(day)) + (draw == DrawLowest ? " all holding" : " all failing"));
      BuildDay(day, draw);
      // Starting at 0 makes the first group's run begin at arrival 1.
      int32_t previous = 0;
      for (const TArrivalGroupRow& group : DayTables(day).Groups) {
        SCOPED_TRACE(group.Place);
        const int32_t last = Places.PlaceLastArrival[group.Place];
        // Equality is allowed, because a group with no arrivals ends where the group before it
        // ended.
        EXPECT_GE(last, previous);
        // Every arrival in the run from previous + 1 to last comes from the group's own place.
        for (int32_t a = previous + 1; a <= last; ++a) EXPECT_EQ(Arrivals.ArrFromPlace[a], group.Place) << a;
        // Only checks the arrival after the group's end when such an arrival exists.
        if (last < Arrivals.ArrivalCount) {
          EXPECT_NE(Arrivals.ArrFromPlace[last + 1], group.Place);
        }
        previous = last;
      }
      // Stops before the last arrival, which is 544X and comes from another place.
      for (int32_t a = previous + 1; a < Arrivals.ArrivalCount; ++a) {
        const int32_t from = Arrivals.ArrFromPlace[a];
        // Only these four places may follow the last group.
        EXPECT_TRUE(from == 14 || from == 15 || from == 21 || from == 26) << Arrivals.ArrCode[a];
      }
    }
  }
  // The Sunday's empty groups end where the group before them ended.
  BuildDay(dkSunday, DrawLowest);
  // With all guards holding on a Sunday, groups 5, 9, 18, 25 and 31 add nothing.
  EXPECT_EQ(Places.PlaceLastArrival[5], Places.PlaceLastArrival[4]);
  EXPECT_EQ(Places.PlaceLastArrival[9], Places.PlaceLastArrival[8]);
  EXPECT_EQ(Places.PlaceLastArrival[18], Places.PlaceLastArrival[11]);
  EXPECT_EQ(Places.PlaceLastArrival[25], Places.PlaceLastArrival[11]);
  EXPECT_EQ(Places.PlaceLastArrival[31], Places.PlaceLastArrival[30]);
  // Place 31's group ends one short of the count, so only 544X follows it on this Sunday build.
  EXPECT_EQ(Places.PlaceLastArrival[31], Arrivals.ArrivalCount - 1);
}

// The three traffic groups below get a portion only while Session.ExtraInboundWagons is set.
TEST_F(DayArrivalsTest, ExtraInboundWagonsComeOnlyWithTheFlag) {
  // The traffic codes whose portions depend on the flag.
  const char* extraGroups[] = {"DYd5", "Cow3", "Cow4"};
  for (bool extra : {true, false}) {
    SCOPED_TRACE(extra ? "extra wagons" : "no extra wagons");
    Session.ExtraInboundWagons = extra;
    BuildDay(dkWeekday, DrawLowest);
    for (const char* code : extraGroups) {
      // A TrafficPortion of 0 means that no portion carries the group.
      const int32_t p = TrafficGroups.TrafficPortion[FindTrafficByCode(code)];
      if (!extra) {
        EXPECT_EQ(p, 0) << code;
        continue;
      }
      ASSERT_NE(p, 0) << code;
      // Each extra group rides on a particular arrival: DYd5 on 437C, Cow3 on 502C and Cow4 on
      // 555B.
      EXPECT_EQ(Arrivals.ArrCode[Portions.PortionArrival[p]], std::string(code) == "DYd5"   ? "437C"
                                                              : std::string(code) == "Cow3" ? "502C"
                                                                                            : "555B");
    }
  }
  // Without 555A there is no 555B to bring Cow4.
  Session.ExtraInboundWagons = true;
  // With every guard failing, 555A does not run, but 437C still brings DYd5.
  BuildDay(dkWeekday, DrawHighest);
  EXPECT_NE(TrafficGroups.TrafficPortion[FindTrafficByCode("DYd5")], 0);
  EXPECT_EQ(TrafficGroups.TrafficPortion[FindTrafficByCode("Cow4")], 0);
}

// Guarded trains bring arrivals and portions that vanish when their guards fail.
TEST_F(DayArrivalsTest, OptionalTrainsBringTheirArrivalsAndPortions) {
  BuildDay(dkWeekday, DrawLowest);
  EXPECT_TRUE(HasArrival("555B"));
  // With the guards holding, 555A is one of the places 380A's portions go forward to.
  EXPECT_EQ(Targets("380A"), (std::vector<std::string>{"913B", "920B", "FlCL", "555A", "29S#", "Sho2"}));
  EXPECT_EQ(Targets("481A"), (std::vector<std::string>{"481B", "700B"}));
  // 526C is formed wholly from three releases that run only with it.
  const int32_t trip = FindDepartureByCode("526C");
  // A departure's portions are listed from DepFirstPortion along PortionNextOfDeparture until the
  // link is 0.
  EXPECT_EQ(Departures.DepPortionCount[trip], 3);
  std::vector<std::string> formedFrom;
  for (int32_t p = Departures.DepFirstPortion[trip]; p != 0; p = Portions.PortionNextOfDeparture[p]) {
    formedFrom.push_back(Arrivals.ArrCode[Portions.PortionArrival[p]]);
  }
  EXPECT_EQ(formedFrom, (std::vector<std::string>{"025R", "031T", "031U"}));

  BuildDay(dkWeekday, DrawHighest);
  // None of these arrivals is built when every random guard fails.
  for (const char* code : {"555B", "025R", "031T", "031U", "526D", "956C", "740A"}) {
    EXPECT_FALSE(HasArrival(code)) << code;
  }
  // 380A now lacks its 555A portion; the other portions keep their order.
  EXPECT_EQ(Targets("380A"), (std::vector<std::string>{"913B", "920B", "FlCL", "29S#", "Sho2"}));
  EXPECT_EQ(Targets("300A"), (std::vector<std::string>{"538A", "ShoA", "Gas5", "505A", "29S#"}));
  // 481A keeps only its 481B portion.
  EXPECT_EQ(Targets("481A"), (std::vector<std::string>{"481B"}));
}

// Tests ArrivalGuardHolds directly at and next to each threshold.
TEST_F(DayArrivalsTest, GuardBoundaries) {
  // Level 15 puts the twice-level bound at 30: a draw of 29 holds and a draw of 30 fails.
  Session.DifficultyLevel = 15;
  gForcedDraw = 29;
  EXPECT_TRUE(ArrivalGuardHolds(agRandomBelowTwiceLevel, kNoCode, ForcedDraw));
  gForcedDraw = 30;
  EXPECT_FALSE(ArrivalGuardHolds(agRandomBelowTwiceLevel, kNoCode, ForcedDraw));
  // agNone holds whatever the draw.
  EXPECT_TRUE(ArrivalGuardHolds(agNone, kNoCode, ForcedDraw));
  Session.ExtraInboundWagons = false;
  // The extra-wagons guard follows only the session flag: the lowest draw still fails without it,
  // and the highest holds with it.
  EXPECT_FALSE(ArrivalGuardHolds(agExtraInboundWagons, kNoCode, DrawLowest));
  Session.ExtraInboundWagons = true;
  EXPECT_TRUE(ArrivalGuardHolds(agExtraInboundWagons, kNoCode, DrawHighest));
  // An agRun guard looks for a built departure, so the day must be built before it is asked.
  BuildDay(dkWeekday, DrawLowest);
  EXPECT_TRUE(ArrivalGuardHolds(agRun, "443B", DrawHighest));
  // The code match is case-sensitive, so "443b" does not find 443B.
  EXPECT_FALSE(ArrivalGuardHolds(agRun, "443b", DrawLowest));
}

TEST_F(DayArrivalsTest, TrainsThatAreOddInShape) {
  BuildDay(dkSunday, DrawLowest);
  // No formation, yet two further portions: the first of them heads the train.
  const int32_t a = Arrival("541A");
  // 541A has no formation, yet its train still has two portions.
  ASSERT_EQ(Train(a).size(), 2u);
  // The head portion has no predecessor in the chain.
  EXPECT_EQ(Portions.PortionPrevInChain[Arrivals.ArrFirstPortion[a]], 0);

  BuildDay(dkWeekday, DrawLowest);
  // Codes differ by case only: two releases with their own formations.
  ASSERT_NE(Arrival("025b"), Arrival("025B"));
  EXPECT_EQ(Targets("025b"), (std::vector<std::string>{"01S#"}));
  EXPECT_EQ(Targets("025B"), (std::vector<std::string>{"506B"}));
  // A one-portion arrival that becomes a one-portion departure is worked
  // through; a train of two portions is not.
  EXPECT_EQ(DepartureFormedByArrival(Arrival("412A")), FindDepartureByCode("412B"));
  EXPECT_EQ(ArrivalFormingDeparture(FindDepartureByCode("412B")), Arrival("412A"));
  // 0 means that no departure is worked through by this arrival.
  EXPECT_EQ(DepartureFormedByArrival(Arrival("859C")), 0);
}

}  // namespace
