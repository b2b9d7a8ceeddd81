/*
 * Checks the departure table that BuildDepartures fills from one day's departure and loco-need
 * tables. The fixture builds the loco roster first, and each test sets Session.DifficultyLevel
 * before building, because the guards read that level. The test then inspects the shared
 * Departures, LocoNeeds and LightEngineDeps tables, all indexed from 1 up to their counts.
 * DrawLowest makes every random guard hold and DrawHighest makes every one fail, which gives fixed
 * tables; seeded Random builds check rates instead. GuardBoundaries calls DepartureGuardHolds
 * directly with a forced draw to pin each guard's cutoff.
 */
#include "daydata/departures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/rules/builders.h"
#include "core/tables/game_state.h"
#include "core/tables/lookups.h"
#include "core/tables/random.h"
#include "core/tables/train_types.h"
#include "daydata/day_fixture.h"

namespace {

class DeparturesTest : public DayFixture {
 protected:
  // The roster must exist before any build, so that FindLocoByDiagram can resolve diagrams when
  // DepLoco values are checked.
  DeparturesTest() { BuildLocoRoster(); }

  // The draw defaults to Random, so a build with no draw given depends on the last SeedRandom
  // call.
  static void Build(TDayKind day, TGuardDraw draw = Random) {
    const TDayTables tables = DayTables(day);
    BuildDepartures(tables.Departures, tables.Needs, draw);
  }
  // Counts departures whose code has the given character at index 3; the loop runs from 1 to
  // DepartureCount inclusive.
  static int32_t CountWhere(char fourth) {
    int32_t n = 0;
    for (int32_t d = 1; d <= Departures.DepartureCount; ++d) n += Departures.DepCode[d][3] == fourth ? 1 : 0;
    return n;
  }
};

// The one value the guard draws answer in GuardBoundaries.
int32_t gForcedDraw = 0;
// Ignores its argument and returns gForcedDraw, so a test fixes the value that every guard sees.
int32_t ForcedDraw(int32_t) { return gForcedDraw; }

TEST_F(DeparturesTest, ForcedGuardsGiveTheDaysFullAndShortTables) {
  struct Case {
    TDayKind day;
    TGuardDraw draw;
    int32_t departures;
  };
  // The gap between the two counts is what the failing guards remove: on a weekday, 225 with all
  // guards holding and 212 with all failing, so 13 departures go.
  const Case cases[] = {
      {dkWeekday, DrawLowest, 225}, {dkWeekday, DrawHighest, 212}, {dkSaturday, DrawLowest, 229},
      {dkSaturday, DrawHighest, 221}, {dkSunday, DrawLowest, 79},   {dkSunday, DrawHighest, 68},
  };
  // Indexed by c.day - dkWeekday, which needs dkWeekday, dkSaturday and dkSunday to be consecutive
  // in that order.
  const int32_t pilots[] = {8, 6, 3};
  for (const Case& c : cases) {
    // Under a forced lowest or highest draw, the test expects the level to make no difference to
    // any count.
    for (int32_t level : {5, 25}) {
      SCOPED_TRACE(std::string(DayName(c.day)) + " level " + std::to_string(level) +
                   (c.draw == DrawLowest ? " all holding" : " all failing"));
      Session.DifficultyLevel = level;
      Build(c.day, c.draw);
      EXPECT_EQ(Departures.DepartureCount, c.departures);
      EXPECT_EQ(CountWhere('#'), 28);
      EXPECT_EQ(CountWhere('$'), pilots[c.day - dkWeekday]);
      // The first three departures are the same on every day; only the time of the third differs
      // between weekdays and other days.
      EXPECT_EQ(Departures.DepCode[1], "569$");
      EXPECT_EQ(Departures.DepCode[2], "535$");
      EXPECT_EQ(Departures.DepCode[3], "536$");
      EXPECT_EQ(Departures.DepTime[3], c.day == dkWeekday ? 1 : 2);
    }
  }
  // No build in the loop may have raised a report.
  EXPECT_TRUE(Reports().empty());
}

// With every guard holding, departure d is row d with each column where
// AddDeparture puts it.
TEST_F(DeparturesTest, EveryRowIsAddedInTableOrderWithItsColumns) {
  Session.DifficultyLevel = 25;
  for (TDayKind day : kDayKinds) {
    SCOPED_TRACE(DayName(day));
    const TDayTables tables = DayTables(day);
    Build(day, DrawLowest);
    // With every guard holding, the table gains exactly one departure per row.
    ASSERT_EQ(Departures.DepartureCount, static_cast<int32_t>(tables.Departures.size()));
    for (int32_t d = 1; d <= Departures.DepartureCount; ++d) {
      const TDepartureRow& row = tables.Departures[static_cast<size_t>(d - 1)];
      SCOPED_TRACE(std::string(row.Code));
      EXPECT_EQ(Departures.DepCode[d], row.Code);
      EXPECT_EQ(Departures.DepTime[d], row.Time);
      EXPECT_EQ(Departures.DepFromPlace[d], row.FromPlace);
      EXPECT_EQ(Departures.DepToPlace[d], row.ToPlace);
      EXPECT_EQ(Departures.DepReturnCode[d], row.ReturnCode);
      EXPECT_EQ(Departures.DepDestName[d], row.DestName);
      EXPECT_EQ(Departures.DepType[d], row.Type);
      EXPECT_EQ(Departures.DepState[d], dsScheduled);
      // Diagram 999 marks a row with no loco, so DepLoco stays 0; any other diagram must resolve
      // to a real loco.
      EXPECT_EQ(Departures.DepLoco[d], row.Diagram == 999 ? 0 : FindLocoByDiagram(row.Diagram));
      if (row.Diagram != 999) {
        EXPECT_NE(Departures.DepLoco[d], 0);
      }
      // Only a slow freight for the north may have had a banker drawn.
      const bool bankerRow = row.Load == 0 && row.Type == 12 && row.ToPlace >= 1 && row.ToPlace <= 7;
      // Such a row may come out with load 99 instead of 0; a load mismatch on any other row fails.
      if (Departures.DepLoad[d] != row.Load) {
        EXPECT_TRUE(bankerRow && Departures.DepLoad[d] == 99);
      }
    }
  }
}

TEST_F(DeparturesTest, PseudoDeparturesHaveNoTimeNoLocoAndSundayDestinations) {
  struct Pseudo {
    const char* code;
    int32_t weekdayPlace;
    int32_t sundayPlace;
    int32_t type;
  };
  // On Sunday, 10S# and 11F# go to place 9, and 27S# and 27F# go to 27 instead of 29; the other
  // four keep their weekday places.
  const Pseudo pseudos[] = {{"01S#", 1, 1, 12},   {"09F#", 9, 9, 9},    {"10S#", 10, 9, 12},
                            {"11F#", 11, 9, 9},   {"27S#", 29, 27, 12}, {"27F#", 29, 27, 9},
                            {"28S#", 28, 28, 12}, {"29F#", 29, 29, 9}};
  for (TDayKind day : kDayKinds) {
    SCOPED_TRACE(DayName(day));
    Build(day, DrawLowest);
    // The pseudo departures are the last 28 entries, from DepartureCount - 27 to DepartureCount,
    // which matches the 28 found by CountWhere('#').
    for (int32_t d = Departures.DepartureCount - 27; d <= Departures.DepartureCount; ++d) {
      SCOPED_TRACE(Departures.DepCode[d]);
      EXPECT_EQ(Departures.DepCode[d][3], '#');
      EXPECT_EQ(Departures.DepTime[d], kPseudoDepartureTime);
      EXPECT_EQ(Departures.DepLoco[d], 0);
    }
    for (const Pseudo& p : pseudos) {
      const int32_t d = FindDepartureByCode(p.code);
      ASSERT_NE(d, 0) << p.code;
      EXPECT_EQ(Departures.DepToPlace[d], day == dkSunday ? p.sundayPlace : p.weekdayPlace) << p.code;
      EXPECT_EQ(Departures.DepType[d], p.type) << p.code;
    }
  }
  // Runs after the loop, so it checks the table built for the last day in kDayKinds.
  EXPECT_EQ(Departures.DepDestName[FindDepartureByCode("27S#")], "Grangemouth");
}

// A later leg is added exactly when its first leg was; the random guards
// run at their rates.
TEST_F(DeparturesTest, OptionalTrainsBringTheirLaterLegsAndRunAtTheirRates) {
  struct Rate {
    TDayKind day;
    int32_t level;
    const char* code;
    int32_t percent;
  };
  const Rate rates[] = {{dkSunday, 5, "555A", 15},   {dkSunday, 5, "503A", 10},   {dkSunday, 5, "556A", 5},
                        {dkSunday, 5, "413B", 5},    {dkWeekday, 5, "555A", 60},  {dkWeekday, 25, "555A", 60},
                        {dkSaturday, 5, "555A", 60}, {dkSaturday, 25, "555A", 60}, {dkWeekday, 25, "941B", 50},
                        {dkSaturday, 25, "970B", 25}};
  constexpr int kSeeds = 200;
  for (const Rate& rate : rates) {
    SCOPED_TRACE(std::string(DayName(rate.day)) + " " + rate.code + " level " + std::to_string(rate.level));
    Session.DifficultyLevel = rate.level;
    int runs = 0;
    for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
      SeedRandom(seed);
      Build(rate.day);
      runs += HasDeparture(rate.code) ? 1 : 0;
      // The later-leg check runs only for the first 40 seeds; the rate count still uses all 200.
      if (seed > 40) continue;
      for (const TDepartureRow& row : DayTables(rate.day).Departures) {
        if (row.Guard != dgRun) continue;
        // A dgRun row is present exactly when the departure named in its GuardCode is present.
        EXPECT_EQ(HasDeparture(std::string(row.Code)), HasDeparture(std::string(row.GuardCode))) << row.Code;
      }
    }
    // About 4 standard deviations either side.
    const double expected = kSeeds * rate.percent / 100.0;
    // For 555A at 60 percent, expected is 120 and sqrt(120 * 0.4) is about 6.93, so the spread is
    // about 28.7 and runs must lie between about 92 and 148; the added 1 keeps a margin even when
    // the variance is zero.
    const double spread = 4 * std::sqrt(expected * (100 - rate.percent) / 100.0) + 1;
    EXPECT_NEAR(runs, expected, spread);
  }
  // The Sunday's Port Menteith train has both Kinross and Edinburgh legs.
  Session.DifficultyLevel = 5;
  Build(dkSunday, DrawLowest);
  EXPECT_TRUE(HasDeparture("652B") && HasDeparture("652E") && HasDeparture("503Z"));
  // With every guard failing, the optional train and all its legs are absent.
  Build(dkSunday, DrawHighest);
  EXPECT_FALSE(HasDeparture("555A") || HasDeparture("652B") || HasDeparture("652E") || HasDeparture("556Z"));
}

TEST_F(DeparturesTest, GuardBoundaries) {
  struct Case {
    TDepartureGuard guard;
    int32_t level;
    int32_t draw;
    bool holds;
  };
  // Each pair sits on the cutoff: below level holds at 4 and fails at 5 for level 5, twice the
  // level cuts at 10, thrice level 25 cuts at 75, below60 ignores the level, and dgNone holds even
  // at 99.
  const Case cases[] = {
      {dgRandomBelowLevel, 5, 4, true},         {dgRandomBelowLevel, 5, 5, false},
      {dgRandomBelowTwiceLevel, 5, 9, true},    {dgRandomBelowTwiceLevel, 5, 10, false},
      {dgRandomBelowThriceLevel, 25, 74, true}, {dgRandomBelowThriceLevel, 25, 75, false},
      {dgRandomBelow60, 5, 59, true},           {dgRandomBelow60, 25, 60, false},
      {dgNone, 5, 99, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.guard) + " level " + std::to_string(c.level) + " draw " + std::to_string(c.draw));
    Session.DifficultyLevel = c.level;
    gForcedDraw = c.draw;
    // Only the guard varies; the other fields are fixed, so the draw and level alone decide the
    // result.
    const TDepartureRow row{4, 600, 14, "941B", "    ", "Perth", 9, 0, 941, c.guard, "    "};
    EXPECT_EQ(DepartureGuardHolds(row, ForcedDraw), c.holds);
  }
  // A later leg asks whether its first leg is in the table and not gone.
  Build(dkWeekday, DrawLowest);
  // A dgRun row's last field names its first leg, here 956B.
  const TDepartureRow laterLeg{29, 628, 14, "956D", "    ", "Manchester", 9, 2, 956, dgRun, "956B"};
  EXPECT_TRUE(DepartureGuardHolds(laterLeg));
  // 956B stays in the table, but once it is marked dsGone the later leg's guard fails.
  Departures.DepState.Write(FindDepartureByCode("956B")) = dsGone;
  EXPECT_FALSE(DepartureGuardHolds(laterLeg));
}

TEST_F(DeparturesTest, FiveLocoNeedEventsEachDayWithinTenMinutesOfTheirTimes) {
  for (TDayKind day : kDayKinds) {
    SCOPED_TRACE(DayName(day));
    const TDayTables tables = DayTables(day);
    int32_t earliest = 99, latest = -99;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
      SeedRandom(seed);
      // Stale counts are set before the build to show that it resets LocoNeedCount to 5 and
      // LightEngineDepCount to 0.
      LocoNeeds.LocoNeedCount = 7;  // left from an earlier build
      LightEngineDeps.LightEngineDepCount = 3;
      Build(day);
      ASSERT_EQ(LocoNeeds.LocoNeedCount, 5);
      EXPECT_EQ(LightEngineDeps.LightEngineDepCount, 0);
      for (int32_t e = 1; e <= 5; ++e) {
        const TLocoNeedEventRow& row = tables.Needs[static_cast<size_t>(e - 1)];
        // The shift is the built time minus the table time; across the 60 seeds its range must
        // reach exactly -10 and +9.
        const int32_t shift = LocoNeeds.LocoNeedTime[e] - row.Time;
        earliest = std::min(earliest, shift);
        latest = std::max(latest, shift);
        EXPECT_EQ(LocoNeeds.LocoNeedPlace[e], row.Place);
        EXPECT_EQ(LocoNeeds.LocoNeedLoco[e], FindLocoByDiagram(row.Diagram));
        EXPECT_EQ(LocoNeeds.LocoNeedLevel[e], row.Level);
      }
    }
    EXPECT_EQ(earliest, -10);
    EXPECT_EQ(latest, 9);
  }
  // The first event of a weekday: 569 at Shore Road needs water about
  // 10.30; of a Sunday, it needs coal about 07.50.
  Build(dkWeekday);
  EXPECT_EQ(LocoNeeds.LocoNeedLoco[1], FindLocoByDiagram(569));
  EXPECT_EQ(LocoNeeds.LocoNeedPlace[1], 12);
  EXPECT_EQ(LocoNeeds.LocoNeedLevel[1], 1);
  // 620 to 639 minutes is 10.30 shifted by -10 to +9.
  EXPECT_GE(LocoNeeds.LocoNeedTime[1], 10 * 60 + 20);
  EXPECT_LE(LocoNeeds.LocoNeedTime[1], 10 * 60 + 39);
  Build(dkSunday);
  // On a Sunday the first event is at level 2 and about 07.50, so its built time falls between 460
  // and 479 minutes.
  EXPECT_EQ(LocoNeeds.LocoNeedLevel[1], 2);
  EXPECT_GE(LocoNeeds.LocoNeedTime[1], 7 * 60 + 40);
  EXPECT_LE(LocoNeeds.LocoNeedTime[1], 7 * 60 + 59);
}

}  // namespace
