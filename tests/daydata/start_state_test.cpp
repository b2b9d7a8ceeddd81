#include "daydata/start_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/rules/arrivals.h"
#include "core/rules/game_reset.h"
#include "core/rules/road_table.h"
#include "core/rules/sim_step.h"
#include "core/tables/game_state.h"
#include "core/tables/lookups.h"
#include "core/tables/random.h"
#include "daydata/day_fixture.h"
#include "daydata/loco_roster.h"

namespace {

void PutDayLocos(TDayKind day) {
  switch (day) {
    case dkWeekday: PutWeekdayLocos(); break;
    case dkSaturday: PutSaturdayLocos(); break;
    default: PutSundayLocos(); break;
  }
}

void SetUpStartState(TDayKind day) {
  switch (day) {
    case dkWeekday: SetUpWeekdayStartState(); break;
    case dkSaturday: SetUpSaturdayStartState(); break;
    default: SetUpSundayStartState(); break;
  }
}

// The private sidings whose vans are drawn under work on weekdays and
// Saturdays: KM2, GS1, CI2.
constexpr int32_t kPrivateSidingRoads[] = {161, 164, 169};

int32_t PrivateSidingsUnderWork() {
  int32_t n = 0;
  for (const int32_t r : kPrivateSidingRoads) n += Roads.RoadState[r] == rsTrafficWork ? 1 : 0;
  return n;
}

// What the start state has put on the roads, read from the roads and the
// portions standing on them.
struct TPlacedCounts {
  int32_t UnderWork = 0;
  int32_t Standing = 0;
  int32_t DepartureStock = 0;
  int32_t DepartureTrains = 0;
  int32_t Approaching = 0;
  bool operator==(const TPlacedCounts&) const = default;
};

void PrintTo(const TPlacedCounts& c, std::ostream* os) {
  *os << "{under work " << c.UnderWork << ", standing " << c.Standing << ", stock " << c.DepartureStock
      << ", trains " << c.DepartureTrains << ", approaching " << c.Approaching << "}";
}

TPlacedCounts CountPlaced() {
  TPlacedCounts c;
  for (int32_t r = 1; r <= kLastRoad; ++r) {
    if (Roads.RoadState[r] == rsTrafficWork) ++c.UnderWork;
    if (Roads.RoadState[r] == rsDeparture) ++c.DepartureTrains;
    if (Roads.RoadState[r] == rsApproaching) ++c.Approaching;
  }
  for (int32_t p = 1; p <= Portions.PortionCount; ++p) {
    const int32_t r = RoadOfLocation(Portions.PortionRoad[p]);
    if (r == 0 || Roads.RoadState[r] != rsStock) continue;
    if (Portions.PortionTraffic[p] != 0) {
      ++c.Standing;
    } else {
      ++c.DepartureStock;
    }
  }
  return c;
}

int32_t PortionsOnRoads() {
  int32_t n = 0;
  for (int32_t p = 1; p <= Portions.PortionCount; ++p) n += RoadOfLocation(Portions.PortionRoad[p]) != 0 ? 1 : 0;
  return n;
}

// How many loco slots, on every road and approach entry, hold the loco.
int32_t SlotsHolding(int32_t loco) {
  int32_t n = 0;
  for (int32_t r = 1; r <= kRoadEntryCount; ++r) {
    for (int32_t k = 1; k <= kLocoSlotCount; ++k) n += Roads.RoadLocoSlots[r][k] == loco ? 1 : 0;
  }
  return n;
}

class StartStateTest : public DayFixture {
 protected:
  // Everything a new game builds before the start state, from a freshly
  // started program, so that one test can build many days.
  void BuildDayUpToStartState(TDayKind day, int32_t level, TGuardDraw draw, bool extraStanding) {
    ResetDayTables();
    Scoring = TScoring{};
    InitGameState();
    SeedRandom(1947);
    BuildRoadTable();
    InitAllPlaceArrivals();
    Session.DifficultyLevel = level;
    Session.DayKind = day;
    Session.ExtraStandingWagons = extraStanding;
    Clock.GameTime = Clock.SessionStartTime;
    BuildDay(day, draw);
    PutDayLocos(day);
  }

  // A whole new day, its start state drawing from seed.
  void NewDay(TDayKind day, int32_t level, TGuardDraw draw, bool extraStanding, uint64_t seed) {
    BuildDayUpToStartState(day, level, draw, extraStanding);
    SeedRandom(seed);
    SetUpStartState(day);
  }

  // The first seed from 1 on whose day the number of private sidings under
  // work is wanted; 0 if none of the first 200 gives it.
  uint64_t SeedWithSidingsUnderWork(TDayKind day, int32_t level, TGuardDraw draw, bool extraStanding,
                                    int32_t wanted) {
    for (uint64_t seed = 1; seed <= 200; ++seed) {
      NewDay(day, level, draw, extraStanding, seed);
      if (PrivateSidingsUnderWork() == wanted) return seed;
    }
    return 0;
  }

  static int32_t Traffic(const std::string& code) { return FindTrafficByCode(code); }
  static int32_t Departure(const std::string& code) { return FindDepartureByCode(code); }
};

// Every row of a day is placed when its guards hold and only the unguarded
// rows when they fail; the counts are read off the roads, and every portion
// on a road is one of them.
TEST_F(StartStateTest, EachDayKindPlacesItsRowsAndOnlyThoseWhoseGuardsHold) {
  struct Case {
    TDayKind day;
    bool guardsHold;
    TPlacedCounts counts;
  };
  const Case cases[] = {
      {dkWeekday, true, {19, 10, 16, 2, 1}},  {dkSaturday, true, {15, 10, 21, 2, 1}},
      {dkSunday, true, {11, 7, 2, 0, 0}},     {dkWeekday, false, {13, 10, 15, 2, 1}},
      {dkSaturday, false, {12, 10, 18, 2, 1}}, {dkSunday, false, {11, 7, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(DayName(c.day)) + (c.guardsHold ? ", guards holding" : ", guards failing"));
    // Level 25 gives each siding an even chance, level 5 one in ten; a seed
    // is sought on which all three, or none, stand under work.
    const int32_t level = c.guardsHold ? 25 : 5;
    const TGuardDraw draw = c.guardsHold ? DrawLowest : DrawHighest;
    const int32_t sidings = c.day == dkSunday || !c.guardsHold ? 0 : 3;
    ASSERT_NE(SeedWithSidingsUnderWork(c.day, level, draw, c.guardsHold, sidings), 0u);

    const TPlacedCounts placed = CountPlaced();
    EXPECT_EQ(placed, c.counts);
    EXPECT_EQ(PortionsOnRoads(), placed.UnderWork + placed.Standing + placed.DepartureStock + placed.DepartureTrains);
  }
  EXPECT_TRUE(Reports().empty());
}

TEST_F(StartStateTest, TimesAndPointsTargetFollowDayKindAndLevel) {
  struct Case {
    TDayKind day;
    int32_t level;
    int32_t target;
  };
  const Case cases[] = {
      {dkWeekday, 5, 250},  {dkWeekday, 15, 290},  {dkWeekday, 25, 330}, {dkSaturday, 5, 210},
      {dkSaturday, 25, 290}, {dkSunday, 5, 9},      {dkSunday, 20, 15},   {dkSunday, 25, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(DayName(c.day)) + " level " + std::to_string(c.level));
    NewDay(c.day, c.level, DrawLowest, false, 1);
    EXPECT_EQ(Clock.SessionStartTime, 1);
    EXPECT_EQ(Clock.SessionEndTime, 1440);
    EXPECT_EQ(Scoring.PointsTarget, c.target);
  }
}

// Whatever the level and whichever optional trains run, every code the start
// state names exists, its stock stands at its own place, and no road holds
// more vehicles than it is long.
TEST_F(StartStateTest, EveryDayAtEveryLevelIsPlacedWithoutAReportAndWithinTheRoads) {
  for (const TDayKind day : kDayKinds) {
    for (const int32_t level : {5, 10, 15, 20, 25}) {
      for (const bool lowest : {true, false}) {
        SCOPED_TRACE(std::string(DayName(day)) + " level " + std::to_string(level) +
                     (lowest ? " lowest draws" : " highest draws"));
        NewDay(day, level, lowest ? DrawLowest : DrawHighest, lowest, static_cast<uint64_t>(level));
        EXPECT_EQ(Reports(), std::vector<std::string>{});

        std::vector<int32_t> vehicles(kRoadEntryCount + 1, 0);
        for (int32_t p = 1; p <= Portions.PortionCount; ++p) {
          const int32_t r = Portions.PortionRoad[p];
          if (r >= 1 && r <= kRoadEntryCount) vehicles[r] += Portions.PortionLength[p];
        }
        for (int32_t r = 1; r <= kRoadEntryCount; ++r) {
          EXPECT_LE(vehicles[r], Roads.RoadLength[r]) << "road " << r << " " << Roads.RoadCode[r];
        }
      }
    }
  }
}

TEST_F(StartStateTest, Arrival412AIsRunningInToPlatform2WithItsRouteSet) {
  for (const TDayKind day : {dkWeekday, dkSaturday}) {
    SCOPED_TRACE(DayName(day));
    NewDay(day, 15, DrawLowest, false, 3);
    const int32_t a = FindArrivalByCode("412A");
    const int32_t loco = FindLocoByDiagram(412);
    ASSERT_NE(a, 0);
    ASSERT_NE(loco, 0);
    const int32_t entry = ApproachEntryOf(73);

    EXPECT_EQ(Roads.RoadCode[73], "PL2");
    EXPECT_EQ(Roads.RoadState[73], rsApproaching);
    EXPECT_EQ(Roads.RoadTimer[73], 11);
    EXPECT_EQ(Roads.RoadState[entry], rsArrival);
    EXPECT_EQ(Roads.RoadOccupant[entry], a);
    EXPECT_EQ(Arrivals.ArrLoco[a], loco);
    EXPECT_EQ(Roads.RoadLocoSlots[entry][2], loco);
    EXPECT_TRUE(Roads.RoadEndCoupled[entry][1]);
    EXPECT_FALSE(Roads.RoadEndCoupled[entry][2]);
    EXPECT_TRUE(Locos.LocoFacing[loco]);
    EXPECT_EQ(SlotsHolding(loco), 1);
    // Taken up by its place's queue already, so it is not admitted again.
    EXPECT_EQ(Places.PlaceNextPassArrival[Arrivals.ArrFromPlace[a]], a);

    // The route elements count down towards the platform; the points and
    // crossings copy the element they belong to, 278 overwritten last.
    const std::pair<int32_t, int32_t> timers[] = {
        {174, 11}, {187, 10}, {218, 9}, {261, 8}, {278, 8}, {312, 6}, {316, 5}, {359, 4},
        {375, 3},  {384, 2},  {190, 10}, {189, 10}, {221, 9}, {239, 9}, {280, 8},
    };
    std::set<int32_t> routed;
    for (const auto& [element, steps] : timers) {
      EXPECT_EQ(RouteElements.ElementTimer[element], steps) << "element " << element;
      routed.insert(element);
    }
    for (int32_t e = 1; e <= kRouteElementCount; ++e) {
      if (routed.count(e) == 0) {
        EXPECT_EQ(RouteElements.ElementTimer[e], 0) << "element " << e;
      }
    }
  }
}

// 870A and 852B stand made up with their locos at end 1, 852B without a
// vehicle.
TEST_F(StartStateTest, TrainsStandMadeUpWithTheirLocosCoupledAtEnd1) {
  struct Case {
    TDayKind day;
    int32_t road;
    const char* code;
    int32_t diagram;
    int32_t vehicles;
  };
  const Case cases[] = {
      {dkWeekday, 71, "870A", 870, 4},
      {dkWeekday, 140, "852B", 852, 0},
      {dkSaturday, 71, "870A", 870, 4},
      {dkSaturday, 140, "852B", 852, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(DayName(c.day)) + " " + c.code);
    NewDay(c.day, 10, DrawLowest, false, 5);
    const int32_t d = Departure(c.code);
    const int32_t loco = FindLocoByDiagram(c.diagram);
    ASSERT_NE(d, 0);
    ASSERT_NE(loco, 0);
    EXPECT_EQ(Roads.RoadState[c.road], rsDeparture);
    EXPECT_EQ(Roads.RoadOccupant[c.road], d);
    EXPECT_EQ(Departures.DepRoad[d], c.road);
    EXPECT_EQ(Departures.DepState[d], dsReady);
    ASSERT_EQ(Departures.DepPortionCount[d], 1);
    const int32_t p = Departures.DepFirstPortion[d];
    EXPECT_EQ(Portions.PortionRoad[p], c.road);
    EXPECT_EQ(Portions.PortionLength[p], c.vehicles);
    EXPECT_EQ(Portions.PortionState[p], psInTrain);
    EXPECT_EQ(Roads.RoadLocoSlots[c.road][2], loco);
    EXPECT_TRUE(Roads.RoadEndCoupled[c.road][1]);
    EXPECT_FALSE(Roads.RoadEndCoupled[c.road][2]);
    EXPECT_TRUE(Locos.LocoFacing[loco]);
    EXPECT_EQ(Locos.LocoLocation[loco], c.road);
    // The shed tables leave these locos to their trains.
    EXPECT_EQ(SlotsHolding(loco), 1);
  }
}

TEST_F(StartStateTest, ExtraStandingWagonsDecideThreeWeekdayGroupsUnderWork) {
  const std::pair<int32_t, const char*> groups[] = {{61, "CowD"}, {62, "CowE"}, {147, "DYd6"}};
  for (const bool extra : {false, true}) {
    SCOPED_TRACE(extra ? "with the extra wagons" : "without them");
    NewDay(dkWeekday, 15, DrawLowest, extra, 2);
    for (const auto& [road, code] : groups) {
      SCOPED_TRACE(code);
      const int32_t t = Traffic(code);
      ASSERT_NE(t, 0);
      if (extra) {
        EXPECT_EQ(Roads.RoadState[road], rsTrafficWork);
        EXPECT_EQ(Roads.RoadOccupant[road], t);
        const int32_t p = TrafficGroups.TrafficPortion[t];
        ASSERT_NE(p, 0);
        EXPECT_EQ(Portions.PortionRoad[p], road);
        EXPECT_EQ(Portions.PortionState[p], psBeingWorked);
        EXPECT_GT(TrafficGroups.TrafficWorkTimer[t], 0);
      } else {
        EXPECT_EQ(Roads.RoadState[road], rsEmpty);
        EXPECT_EQ(Roads.RoadOccupant[road], 0);
        EXPECT_EQ(TrafficGroups.TrafficPortion[t], 0);
      }
    }
  }
}

// Where several rows name one road, the first is the occupant and the rest
// stand behind it in row order: standing traffic coupled to what is in front
// ("="), stock for a departure left uncoupled (" ").
TEST_F(StartStateTest, RowsNamingOneRoadStandInRowOrder) {
  struct Case {
    TDayKind day;
    int32_t road;
    const char* chain;
  };
  const Case cases[] = {
      {dkWeekday, 32, "651B 840B"},        {dkWeekday, 85, "538A 509A"},
      {dkWeekday, 145, "Bur2"},            {dkWeekday, 239, "MhCy=MhCG=MhCH"},
      {dkSaturday, 31, "515J 840B"},       {dkSaturday, 82, "370B 552A"},
      {dkSaturday, 100, "515A 516A 651B"}, {dkSaturday, 145, "Bur2 556A"},
      {dkSaturday, 216, "FlC2=FlC3"},      {dkSaturday, 230, "MhC3=MhC4"},
      {dkSunday, 113, "Bur2=Bur3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(DayName(c.day)) + " road " + std::to_string(c.road));
    NewDay(c.day, 20, DrawLowest, false, 4);
    EXPECT_EQ(Roads.RoadState[c.road], rsStock);
    std::string chain;
    for (int32_t p = Roads.RoadOccupant[c.road]; p != 0; p = Portions.PortionNextInChain[p]) {
      EXPECT_EQ(Portions.PortionRoad[p], c.road);
      chain += Target(p);
      if (Portions.PortionNextInChain[p] != 0) chain += Portions.PortionCoupled[p] ? "=" : " ";
    }
    EXPECT_EQ(chain, c.chain);
  }
}

// Each private siding has its own draw at twice the level per cent.
TEST_F(StartStateTest, PrivateSidingsAreDrawnUnderWorkEachOnItsOwn) {
  constexpr int32_t kSeeds = 60;
  for (const TDayKind day : {dkWeekday, dkSaturday}) {
    for (const int32_t level : {5, 25}) {
      SCOPED_TRACE(std::string(DayName(day)) + " level " + std::to_string(level));
      int32_t underWork[3] = {};
      std::set<int32_t> combinations;
      for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
        NewDay(day, level, DrawLowest, false, seed);
        int32_t combination = 0;
        for (int32_t i = 0; i < 3; ++i) {
          if (Roads.RoadState[kPrivateSidingRoads[i]] != rsTrafficWork) continue;
          ++underWork[i];
          combination |= 1 << i;
        }
        combinations.insert(combination);
      }
      for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("road " + std::to_string(kPrivateSidingRoads[i]));
        if (level == 5) {
          EXPECT_GE(underWork[i], 1);
          EXPECT_LE(underWork[i], 15);
        } else {
          EXPECT_GE(underWork[i], 18);
          EXPECT_LE(underWork[i], 42);
        }
      }
      if (level == 25) {
        EXPECT_EQ(combinations.size(), 8u);
      }
    }
  }
}

TEST_F(StartStateTest, Sunday503AGoesToPleanOnHalfTheDaysItRuns) {
  std::set<std::string> seen;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    // The name is the first draw of the start state.
    SeedRandom(seed);
    const bool plean = Random(100) < 50;
    NewDay(dkSunday, 25, DrawLowest, false, seed);
    ASSERT_TRUE(HasDeparture("503A"));
    const std::string expected = plean ? "Plean" : "Larbert";
    EXPECT_EQ(Departures.DepDestName[Departure("503A")], expected);
    EXPECT_EQ(Arrivals.ArrFromName[FindArrivalByCode("503B")], expected);
    seen.insert(expected);
  }
  EXPECT_EQ(seen, (std::set<std::string>{"Larbert", "Plean"}));
}

// Without 503A the same day's work times and the draw after the start state
// come out as with it, one draw earlier: the name is not drawn.
TEST_F(StartStateTest, SundayWithout503ADrawsNoName) {
  // The work times of the groups under work, then the next draw.
  const auto drawsOf = [this](TGuardDraw draw, int32_t drawnBefore) {
    BuildDayUpToStartState(dkSunday, 25, draw, false);
    const bool runs = HasDeparture("503A");
    SeedRandom(11);
    for (int32_t k = 0; k < drawnBefore; ++k) Random(100);
    SetUpSundayStartState();
    std::vector<int32_t> draws;
    for (int32_t r = 1; r <= kLastRoad; ++r) {
      if (Roads.RoadState[r] == rsTrafficWork) draws.push_back(TrafficGroups.TrafficWorkTimer[Roads.RoadOccupant[r]]);
    }
    draws.push_back(Random(1 << 30));
    return std::make_pair(runs, draws);
  };
  const auto [runs, withName] = drawsOf(DrawLowest, 0);
  const auto [stillRuns, withoutName] = drawsOf(DrawHighest, 1);
  ASSERT_TRUE(runs);
  ASSERT_FALSE(stillRuns);
  EXPECT_EQ(withoutName, withName);
  // The comparison sees a draw: taken one draw later, the day differs.
  EXPECT_NE(drawsOf(DrawHighest, 0).second, withName);
}

// The simulation takes over at 00:01: 412A lands on PL2 when the road's timer
// runs out, 11 steps (3 minutes 40 seconds) later, its route freed behind it.
TEST_F(StartStateTest, Arrival412ALandsOnPlatform2ElevenStepsAfterTheStart) {
  NewDay(dkWeekday, 15, DrawLowest, false, 6);
  const int32_t a = FindArrivalByCode("412A");
  const int32_t loco = FindLocoByDiagram(412);
  Clock.GameTime = Clock.SessionStartTime;
  Clock.StepsLeftInMinute = 3;

  for (int32_t step = 1; step <= 10; ++step) SimulationStep();
  EXPECT_EQ(Roads.RoadState[73], rsApproaching);
  EXPECT_EQ(RouteElements.ElementTimer[174], 1);
  EXPECT_EQ(RouteElements.ElementTimer[384], 0);

  SimulationStep();
  EXPECT_EQ(Clock.GameTime, 4);
  EXPECT_EQ(Clock.StepsLeftInMinute, 1);
  EXPECT_EQ(Roads.RoadState[73], rsArrival);
  EXPECT_EQ(Roads.RoadOccupant[73], a);
  EXPECT_EQ(Roads.RoadLocoSlots[73][2], loco);
  EXPECT_TRUE(Roads.RoadEndCoupled[73][1]);
  EXPECT_EQ(Locos.LocoLocation[loco], 73);
  EXPECT_EQ(Roads.RoadState[ApproachEntryOf(73)], rsEmpty);
  for (const int32_t e : {174, 187, 189, 190, 218, 221, 239, 261, 278, 280, 312, 316, 359, 375, 384}) {
    EXPECT_EQ(RouteElements.ElementTimer[e], 0) << "element " << e;
  }
}

}  // namespace
