/*
 * Checks the arrival rules: approach running times and following headways, the per-place queues of
 * passenger and freight arrivals, how scheduling sets an arriving train's lateness and its locos'
 * condition and facing, admission onto a group's entry road, returning bankers, and how lateness
 * is pushed back through a place's block. The fixture builds the road table, sets up every place's
 * arrivals, empties the queue pointers, sets difficulty 5, puts the clock past the session start,
 * and adds arrival 1 as a placeholder. Helpers add locos and arrivals and point the queues; each
 * test then calls the rule and reads the tables back.
 */
#include "core/rules/arrivals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/rules/builders.h"
#include "core/rules/loco_slots.h"
#include "core/rules/road_table.h"
#include "core/rules/roads.h"
#include "core/services/settings.h"
#include "core/tables/game_state.h"
#include "core/tables/random.h"
#include "core/tables/train_types.h"
#include "support/headless_screen.h"

namespace {

// Places and train types used below.
constexpr int32_t kDundee = 3;
// Perth feeds road 1; the tests below count 6 minutes running from it to the Station and a
// passenger headway of 4, as the running-time and headway tables give.
constexpr int32_t kPerth = 4;
constexpr int32_t kTowardsPerth = 5;
constexpr int32_t kCrieff = 6;
constexpr int32_t kOban = 7;
constexpr int32_t kPortMonteith = 8;
constexpr int32_t kLarbert = 27;
// The receiving place the Arrival helper uses unless told otherwise.
constexpr int32_t kStation = 14;
// Type numbers as passed to the rules; MakeNext treats any type above kLastPassengerType as
// freight, so the three freight types here go to the freight queue.
constexpr uint8_t kExpress = 0;
constexpr uint8_t kLightEngine = 8;
constexpr uint8_t kFastFreight = 9;
constexpr uint8_t kStoppingFreight = 10;
constexpr uint8_t kSlowFreight = 12;

// A headless screen records every dialog box instead of showing it, which Boxes reads back for the
// lateness warnings.
class ArrivalsTest : public HeadlessScreenTest {
 protected:
  ArrivalsTest() {
    // The road table comes first so that setting up the places can give each one its entry road
    // and entry element.
    BuildRoadTable();
    InitAllPlaceArrivals();
    // Queues are pointed at their first arrivals by EndBlock or MakeNext.
    Places.PlaceNextPassArrival.fill(0);
    Places.PlaceNextFreightArrival.fill(0);
    // At level 5 no draw passes the repair threshold, which the test of codes below 93 relies on.
    Session.DifficultyLevel = 5;
    Settings.WaitOnError = true;
    // During play: the clock is past the start time, so headways apply.
    Clock.SessionStartTime = 1;
    // A session start time before the game time means headways apply to the expected times, as the
    // lateness cases require.
    Clock.GameTime = 500;
    // Arrival 1 of every day is a placeholder that no queue takes up.
    AddArrival(kOban, 0, 0, kStation, "544Z", "    ", "spare", 0, 0, 0, 99, kLightEngine);
  }

  // A roster loco facing end 1 (its shed is in the home region), with a
  // diagram of its own.
  static int32_t Loco() {
    // The diagram counts up with the roster, so no two locos added here share one.
    const int32_t diagram = 101 + Locos.LocoCount;
    AddLoco(diagram, 1, std::to_string(60000 + diagram), "61A");
    return Locos.LocoCount;
  }
  // An arrival booked at minute time with no lateness, hauled by loco (a
  // roster loco, 0 or kNoLocoYet); answers its number.
  static int32_t Arrival(int32_t from, int32_t time, int32_t loco, uint8_t type, int32_t cond = 99,
                         int32_t at = kStation) {
    // A roster loco is booked through its diagram; 0 and kNoLocoYet are passed through unchanged
    // as the diagram itself.
    const int32_t diagram = IsRosterLoco(loco) ? Locos.LocoDiagram[loco] : loco;
    // The code counts up with the arrivals, so every arrival gets its own; with 5 arrivals already
    // added it is "105A".
    const std::string code = std::to_string(100 + Arrivals.ArrivalCount) + "A";
    // The booked minute is split into hours and minutes: 605 becomes 10 and 5.
    AddArrival(from, time / 60, time % 60, at, code, "    ", "Somewhere", 0, 0, diagram, cond, type);
    // Lateness is zeroed so each test's expected delays start from nothing.
    Arrivals.ArrDelay.Write(Arrivals.ArrivalCount) = 0;
    return Arrivals.ArrivalCount;
  }
  // Closes place's block of arrivals and points its queues at its first ones.
  static void EndBlock(int32_t place) {
    // Closing the block first bounds the search, then both queues start from arrival 1 and advance
    // to the first arrival of their group within the block.
    Places.PlaceLastArrival[place] = Arrivals.ArrivalCount;
    Places.PlaceNextPassArrival[place] = 1;
    Places.PlaceNextFreightArrival[place] = 1;
    AdvancePlacePassengerArrival(place);
    AdvancePlaceFreightArrival(place);
  }
  // Makes a the only arrival still to come from its place.
  static void MakeNext(int32_t a) {
    const int32_t place = Arrivals.ArrFromPlace[a];
    const bool freight = Arrivals.ArrType[a] > kLastPassengerType;
    // The other queue is emptied so that a is the only arrival the place still has to come.
    Places.PlaceNextPassArrival[place] = freight ? 0 : a;
    Places.PlaceNextFreightArrival[place] = freight ? a : 0;
  }
  // The light engine kept to bring returning bankers back, last of the day.
  static int32_t ReturningLightEngine(int32_t loco) {
    const int32_t diagram = IsRosterLoco(loco) ? Locos.LocoDiagram[loco] : loco;
    // Booked at 1.00 from Oban with no lateness and recorded as the day's returning arrival, which
    // admission hands to a due banker.
    AddArrival(kOban, 1, 0, kStation, "544X", "    ", "Oban", 0, 0, diagram, 97, kLightEngine);
    ReturningLocos.ReturningLocoArrival = Arrivals.ArrivalCount;
    return Arrivals.ArrivalCount;
  }
  // Texts of the dialog boxes shown since the recorded calls were last cleared, in the order
  // shown.
  std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& call : platform.dialogs.Calls()) texts.push_back(call.text);
    return texts;
  }
};

// ----------------------------------------------------------- timings

TEST(ApproachTimingTest, RunningTimesByOriginTypeAndReceivingPlace) {
  // Each row gives the receiving place, the origin, the train type and the expected minutes from
  // the boundary.
  struct Case {
    int32_t at;
    int32_t from;
    int32_t type;
    int32_t minutes;
  };
  const Case cases[] = {
      {26,  1, 12, 23},  // 12 + 3 x 3 + 2
      {26, 28, 12,  2},  // 13 - 11
      {20, 27,  0,  6},
      {14, 27,  0,  7},
      {15,  4,  0,  8},  // Up Yard: 2 more
      {15, 11,  0,  7},
      {14,  4,  8,  9},
      {26,  9,  0, 10},  // 5 + 3 x 1 + 2
      {14,  8, 12, 10},
      {15,  8,  0, 12},
      {20, 30,  9,  9},
      {14, 31,  0,  1},
      {20, 12, 11,  1},
      {14,  0,  0,  0},
  };
  // The trace names the row, since many rows share an expected value.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.at << " from " << c.from << " type " << c.type);
    EXPECT_EQ(ApproachRunningTime(c.at, c.from, c.type), c.minutes);
  }
}

// Each row gives the origin, the train type and the minutes a following train must keep behind.
TEST(ApproachTimingTest, FollowingHeadwaysByOriginAndType) {
  struct Case {
    int32_t from;
    int32_t type;
    int32_t minutes;
  };
  const Case cases[] = {
      {4, 12, 8}, {4, 0, 4}, {4, 9, 6}, {8, 9, 9}, {10, 8, 4}, {28, 0, 2}, {30, 10, 4}, {20, 4, 2}, {31, 12, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from << " type " << c.type);
    EXPECT_EQ(FollowingHeadway(c.from, c.type), c.minutes);
  }
}

// ------------------------------------------------------------- queues

TEST_F(ArrivalsTest, EveryPlaceGetsItsEntryRoadAndFreshPointers) {
  // Every pointer and count is set to 9 first so that the reset is seen to overwrite all of them.
  for (int32_t p = 0; p <= 31; ++p) {
    Places.PlaceNextPassArrival[p] = 9;
    Places.PlaceNextFreightArrival[p] = 9;
    Places.PlaceHoldCount[p] = 9;
    Places.PlaceLastArrival[p] = 9;
  }
  InitAllPlaceArrivals();
  struct Case {
    int32_t place;
    int32_t road;
    int32_t element;
  };
  const Case cases[] = {{1, 1, 3},  {7, 1, 3},  {8, 3, 5},      {9, 5, 1},      {11, 5, 1},
                        {12, 1, 1}, {26, 1, 1}, {27, 251, 464}, {30, 251, 464}, {31, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "place " << c.place);
    EXPECT_EQ(Places.PlaceEntryRoad[c.place], c.road);
    EXPECT_EQ(Places.PlaceEntryElement[c.place], c.element);
    // Both queues start at 1, so the first advance moves each one to its group's first arrival.
    EXPECT_EQ(Places.PlaceNextPassArrival[c.place], 1);
    EXPECT_EQ(Places.PlaceNextFreightArrival[c.place], 1);
    EXPECT_EQ(Places.PlaceHoldCount[c.place], 0);
    EXPECT_EQ(Places.PlaceLastArrival[c.place], 0);
  }
  // No real place is left without an entry road.
  for (int32_t p = 1; p <= 31; ++p) EXPECT_NE(Places.PlaceEntryRoad[p], 0) << p;
  EXPECT_EQ(Places.PlaceLastArrival[0], 9);  // place 0 is none
}

// The block mixes a passenger train, a freight, a train that does not run, another place's train
// and an arrival beyond the block's end, so each kind of skip is tested.
TEST_F(ArrivalsTest, PointersMoveToTheNextRunningArrivalOfTheirGroupWithinTheBlock) {
  const int32_t first = Arrival(kPerth, 300, 0, kExpress);
  const int32_t freight = Arrival(kPerth, 310, 0, kSlowFreight);
  AddArrival(kPerth, 5, 20, kStation, "999A", "    ", "spare", 0, 0, 0, 99, kExpress);  // does not run
  Arrival(kTowardsPerth, 330, 0, kExpress);  // another place's train
  const int32_t second = Arrival(kPerth, 340, 0, kExpress);
  // The block ends at the second passenger train, so the arrival added after it is outside.
  Places.PlaceLastArrival[kPerth] = Arrivals.ArrivalCount;
  Arrival(kPerth, 350, 0, kExpress);  // beyond the block
  Places.PlaceNextPassArrival[kPerth] = 1;
  Places.PlaceNextFreightArrival[kPerth] = 1;

  // Once the group is used up the pointer reads 0 and stays 0 on further advances.
  const int32_t expectedPass[] = {first, second, 0, 0};
  for (int32_t expected : expectedPass) {
    AdvancePlacePassengerArrival(kPerth);
    EXPECT_EQ(Places.PlaceNextPassArrival[kPerth], expected);
  }
  const int32_t expectedFreight[] = {freight, 0, 0};
  for (int32_t expected : expectedFreight) {
    AdvancePlaceFreightArrival(kPerth);
    EXPECT_EQ(Places.PlaceNextFreightArrival[kPerth], expected);
  }
}

TEST_F(ArrivalsTest, TheFirstAdvanceLooksFromArrivalTwoOn) {
  // The placeholder is arrival 1 and comes from Oban; even a running arrival 1 is never taken.
  Arrivals.ArrTime.Write(1) = 60;
  Arrivals.ArrType.Write(1) = kExpress;
  const int32_t a = Arrival(kOban, 120, 0, kExpress);
  EndBlock(kOban);
  EXPECT_EQ(Places.PlaceNextPassArrival[kOban], a);
}

// ------------------------------------------------- lateness and loco state

TEST_F(ArrivalsTest, TheLocoConditionFollowsTheArrivalsCode) {
  // Each row gives a loco code, the condition it leaves and the range of the loco's service timer.
  struct Case {
    int32_t code;
    TLocoCondition condition;
    int32_t minTimer;
    int32_t maxTimer;
  };
  const Case cases[] = {
      {93, lcNeedsCoal, 0, 0},          {94, lcFit, 0, 0},        {95, lcOutForDay, 3000, 3000},
      {96, lcNeedsService, 360, 447},   {97, lcNeedsWater, 0, 0}, {98, lcNeedsWater, 0, 0},
      {99, lcFit, 0, 0},
  };
  // One loco and one arrival serve every row; only the arrival's code changes.
  const int32_t l = Loco();
  const int32_t a = Arrival(kPerth, 600, l, kExpress);
  MakeNext(a);
  for (const Case& c : cases) {
    // Twenty seeds per row, since code 96 draws its timer from a range and every draw must fall
    // within it.
    for (uint64_t seed = 0; seed < 20; ++seed) {
      SCOPED_TRACE(testing::Message() << "code " << c.code << " seed " << seed);
      Arrivals.ArrLocoCond.Write(a) = static_cast<uint8_t>(c.code);
      // The loco is set to a condition and timer that no row leaves, so each row's own values are
      // seen to be written.
      Locos.LocoCondition[l] = lcNeedsRepair;
      Locos.LocoServiceTimer[l] = 77;
      SeedRandom(seed);
      ScheduleArrivalDelay(kPerth, false);
      EXPECT_EQ(Locos.LocoCondition[l], c.condition);
      EXPECT_GE(Locos.LocoServiceTimer[l], c.minTimer);
      EXPECT_LE(Locos.LocoServiceTimer[l], c.maxTimer);
      // Every timer the codes leave is a multiple of 3.
      EXPECT_EQ(Locos.LocoServiceTimer[l] % 3, 0);
    }
  }
}

TEST_F(ArrivalsTest, ACodeBelow93IsTheChanceOfNeedingOnlyWater) {
  const int32_t l = Loco();
  const int32_t a = Arrival(kPerth, 600, l, kExpress);
  MakeNext(a);
  for (int32_t code : {0, 40, 92}) {
    for (uint64_t seed = 0; seed < 100; ++seed) {
      SCOPED_TRACE(testing::Message() << "code " << code << " seed " << seed);
      SeedRandom(seed);
      // Reseeding with the same seed replays the draw that scheduling will make, so the test knows
      // its outcome beforehand.
      const int32_t r = Random(99);
      Arrivals.ArrLocoCond.Write(a) = static_cast<uint8_t>(code);
      SeedRandom(seed);
      ScheduleArrivalDelay(kPerth, false);
      // At level 5 the repair threshold is 98, which a draw of 0..98 never passes.
      EXPECT_EQ(Locos.LocoCondition[l], r <= code ? lcNeedsWater : lcNeedsCoal);
      // Outside the repair case scheduling adds no lateness to a train booked this far ahead.
      EXPECT_EQ(Arrivals.ArrDelay[a], 0);
    }
  }
}

TEST_F(ArrivalsTest, AtTheHardestLevelSomeLocosComeInNeedingRepairAndLater) {
  Session.DifficultyLevel = 25;
  const int32_t l = Loco();
  // Code 50 lets the repair draw decide, while the threshold at level 25 is low enough for some
  // draws to pass.
  const int32_t a = Arrival(kPerth, 600, l, kExpress, 50);
  MakeNext(a);
  int repairs = 0;
  for (uint64_t seed = 0; seed < 300; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    SeedRandom(seed);
    const int32_t r = Random(99);
    Arrivals.ArrDelay.Write(a) = 0;
    SeedRandom(seed);
    ScheduleArrivalDelay(kPerth, false);
    // Draws of 95 to 99 bring the loco in needing repair, 10 to 34 minutes late, with a service
    // timer of 60 to 359 minutes counted in threes.
    if (r > 94) {
      ++repairs;
      EXPECT_EQ(Locos.LocoCondition[l], lcNeedsRepair);
      EXPECT_GE(Arrivals.ArrDelay[a], 10);
      EXPECT_LE(Arrivals.ArrDelay[a], 34);
      EXPECT_GE(Locos.LocoServiceTimer[l], 60 * 3);
      EXPECT_LE(Locos.LocoServiceTimer[l], (60 + 299) * 3);
    } else {
      EXPECT_NE(Locos.LocoCondition[l], lcNeedsRepair);
      EXPECT_EQ(Arrivals.ArrDelay[a], 0);
    }
  }
  // At least one of the 300 seeds must reach the repair case, so that branch is proved to run.
  EXPECT_GT(repairs, 0);
}

TEST_F(ArrivalsTest, ArrivingLocosAreTurnedToFaceTheWayTheyCameIn) {
  struct Case {
    int32_t place;
    int32_t code;
    bool before;
    bool after;
  };
  // Each row gives the place, the loco code, the loco's facing before scheduling and after it.
  const Case cases[] = {
      {kPerth, 99, true, false},          // from the north into the station: faces end 2
      {kPerth, 50, true, false},
      {kPerth, 94, false, true},          // fit and turned the other way
      {kTowardsPerth, 94, false, true},   // at every place
      {kPerth, 97, true, true},           // left as it is
      {kPerth, 93, true, true},
      {kTowardsPerth, 99, true, true},    // place 5 is not turned
      {kPortMonteith, 99, true, true},
      {kLarbert, 99, false, true},        // from the south: faces end 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "place " << c.place << " code " << c.code);
    const int32_t l = Loco();
    Locos.LocoFacing[l] = c.before;
    MakeNext(Arrival(c.place, 600, l, kExpress, c.code));
    ScheduleArrivalDelay(c.place, false);
    EXPECT_EQ(Locos.LocoFacing[l], c.after);
  }
}

TEST_F(ArrivalsTest, ASecondLocoComesInFitFacingTheWayItCame) {
  // The pilot starts needing repair so that scheduling is seen to bring it in fit.
  const int32_t l = Loco();
  const int32_t pilot = Loco();
  Locos.LocoCondition[pilot] = lcNeedsRepair;
  const int32_t a = Arrival(kPerth, 600, l, kSlowFreight, 93);
  Arrivals.ArrPilot.Write(a) = pilot;
  MakeNext(a);
  // With the second argument true the pilot comes in fit and facing false, while the train loco
  // takes its code's condition.
  ScheduleArrivalDelay(kPerth, true);
  EXPECT_EQ(Locos.LocoCondition[l], lcNeedsCoal);
  EXPECT_EQ(Locos.LocoCondition[pilot], lcFit);
  EXPECT_FALSE(Locos.LocoFacing[pilot]);
}

TEST_F(ArrivalsTest, AnArrivalIsNeverExpectedBeforeItCouldGetHere) {
  // Perth to the Station: 6 minutes running; headway 4 after the start time.
  struct Case {
    int32_t gameTime;
    int32_t startTime;
    int32_t arrTime;
    int32_t stored;
    int32_t delay;
  };
  // Lateness rises to gameTime + running + headway - booked only when booked + stored lateness
  // falls before gameTime + running + 2: 507 + 0 is before 508, so it becomes 510 - 507 = 3, while
  // 505 + 3 = 508 is not and stays 3.
  const Case cases[] = {
      {500, 1, 505, 0, 500 + 6 + 4 - 505},  // too early: behind the headway
      {500, 1, 507, 0, 3},
      {500, 1, 508, 0, 0},                  // 508 is not before 500 + 6 + 2
      {500, 1, 505, 20, 20},                // a larger lateness stays
      {500, 1, 505, 3, 3},                  // late enough already
      {500, 1, 505, 2, 5},                  // raised
      {500, 1, 505, -2, 5},
      {520, 1, 505, -2, 25},
      // At the start time there is no headway: a train due in 7 minutes
      // becomes 1 minute early (the test allows 2 minutes, the new value
      // none). Kept as the game has it.
      {1, 1, 8, 0, -1},
      {1, 1, 8, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "time " << c.gameTime << " booked " << c.arrTime << " stored " << c.stored);
    Clock.GameTime = c.gameTime;
    Clock.SessionStartTime = c.startTime;
    const int32_t a = Arrival(kPerth, c.arrTime, 0, kExpress);
    Arrivals.ArrDelay.Write(a) = c.stored;
    MakeNext(a);
    ScheduleArrivalDelay(kPerth, false);
    EXPECT_EQ(Arrivals.ArrDelay[a], c.delay);
  }
}

TEST_F(ArrivalsTest, SchedulingWithNoArrivalLeftDrawsNothing) {
  // The number the first draw from seed 7 would give, to see that scheduling took no draw.
  SeedRandom(7);
  const int32_t expected = Random(1000);
  SeedRandom(7);
  ScheduleArrivalDelay(kPerth, false);
  ScheduleArrivalDelay(kPerth, true);
  EXPECT_EQ(Random(1000), expected);
}

TEST_F(ArrivalsTest, TheNeedOfAnArrivingLoco) {
  struct Fixed {
    int32_t code;
    int32_t need;
  };
  // Codes with a fixed need, checked without seeding, since no draw can change them.
  for (const Fixed& c : {Fixed{94, lcFit}, Fixed{97, lcFit}, Fixed{99, lcFit}, Fixed{96, lcNeedsService},
                         Fixed{98, lcNeedsWater}}) {
    const int32_t a = Arrival(kPerth, 600, 0, kExpress, c.code);
    EXPECT_EQ(DrawArrivingLocoNeed(a), c.need) << c.code;
  }
  // Every other code is the chance of needing only water, 93 and 95 included.
  for (int32_t code : {0, 50, 92, 93, 95}) {
    const int32_t a = Arrival(kPerth, 600, 0, kExpress, code);
    for (uint64_t seed = 0; seed < 50; ++seed) {
      SeedRandom(seed);
      const int32_t r = Random(99);
      SeedRandom(seed);
      // The same draw replay as above: a draw no greater than the code means water, any other
      // means coal.
      EXPECT_EQ(DrawArrivingLocoNeed(a), code >= r ? lcNeedsWater : lcNeedsCoal) << code << " seed " << seed;
    }
  }
}

// -------------------------------------------------------------- admission

TEST_F(ArrivalsTest, AFreightMustBeExpectedMoreThanFourMinutesEarlierToGoFirst) {
  // The passenger train reaches the boundary at 10.00 (6 minutes out); the
  // fast freight runs 9 minutes.
  struct Case {
    int32_t freightAtBoundary;
    bool freightFirst;
  };
  // The passenger train reaches the boundary at 606 - 6 = 600; the freight goes first only at 595,
  // five minutes earlier, while 596 and 597 give way.
  for (const Case& c : {Case{597, false}, Case{596, false}, Case{595, true}}) {
    SCOPED_TRACE(testing::Message() << "freight at " << c.freightAtBoundary);
    const int32_t passenger = Arrival(kPerth, 606, Loco(), kExpress);
    const int32_t freight = Arrival(kPerth, c.freightAtBoundary + 9, Loco(), kFastFreight);
    Places.PlaceNextPassArrival[kPerth] = passenger;
    Places.PlaceNextFreightArrival[kPerth] = freight;
    AdmitNextArrival(kPerth);
    const int32_t expected = c.freightFirst ? freight : passenger;
    EXPECT_EQ(Places.PlaceApproachingArrival[kPerth], expected);
    // The admitted train stands on road 1, Perth's entry road, as an arrival.
    EXPECT_EQ(Roads.RoadOccupant[1], expected);
    EXPECT_EQ(Roads.RoadState[1], rsArrival);
  }
}

TEST_F(ArrivalsTest, AFreightStillWaitingForItsLocoGivesWayToAPassengerTrain) {
  const int32_t passenger = Arrival(kPerth, 700, Loco(), kExpress);
  // The freight is booked earlier than the passenger train but has no loco yet.
  const int32_t freight = Arrival(kPerth, 560, kNoLocoYet, kFastFreight);
  EndBlock(kPerth);
  AdmitNextArrival(kPerth);
  EXPECT_EQ(Places.PlaceApproachingArrival[kPerth], passenger);
  EXPECT_EQ(Roads.RoadOccupant[1], passenger);
  // With no passenger train left it is the candidate, but in a group it is
  // never admitted without a loco.
  Places.PlaceNextPassArrival[kPerth] = 0;
  AdmitNextArrival(kPerth);
  EXPECT_EQ(Places.PlaceApproachingArrival[kPerth], freight);
  EXPECT_EQ(Roads.RoadState[1], rsEmpty);
  EXPECT_EQ(Roads.RoadOccupant[1], 0);
}

TEST_F(ArrivalsTest, TheGroupsEntryRoadTakesTheEarliestArrivalThatHasItsLocos) {
  // Dundee's train is the earliest but has no loco; Crieff's has its loco but its pilot is still
  // to come.
  Arrival(kDundee, 520, kNoLocoYet, kExpress);  // earliest, but no loco yet
  EndBlock(kDundee);
  const int32_t withPilotToCome = Arrival(kCrieff, 525, Loco(), kExpress);
  Arrivals.ArrPilot.Write(withPilotToCome) = kNoLocoYet;
  EndBlock(kCrieff);
  const int32_t perth = Arrival(kPerth, 600, Loco(), kExpress);
  EndBlock(kPerth);
  // Admitting for places 1 to 7 in turn leaves road 1 with the only arrival that has all its
  // locos.
  for (int32_t p = 1; p <= 7; ++p) AdmitNextArrival(p);
  EXPECT_EQ(Roads.RoadOccupant[1], perth);
}

TEST_F(ArrivalsTest, TheEntryRoadIsClearedWhenNoArrivalOfTheGroupIsEligible) {
  Arrival(kDundee, 520, kNoLocoYet, kExpress);
  EndBlock(kDundee);
  // The road starts with an occupant and a loco in slot 3, so the clearing is seen to empty both.
  Roads.RoadState.Write(1) = rsArrival;
  Roads.RoadOccupant.Write(1) = 1;
  Roads.RoadLocoSlots.Write(1)[3] = 4;
  AdmitNextArrival(kDundee);
  EXPECT_EQ(Roads.RoadState[1], rsEmpty);
  EXPECT_EQ(Roads.RoadOccupant[1], 0);
  EXPECT_EQ(Roads.RoadLocoSlots[1][3], 0);
}

TEST_F(ArrivalsTest, AnArrivalTakenOffItsEntryRoadHasItsLocosBackOffTheLayout) {
  // Replaced by an earlier train of the group, or cleared away when the
  // group has none eligible left: either way its locos stand in no slot.
  for (const bool replaced : {true, false}) {
    SCOPED_TRACE(replaced ? "replaced" : "cleared");
    ClearRoad(1);
    const int32_t l = Loco();
    const int32_t pilot = Loco();
    const int32_t waiting = Arrival(kPerth, 600, l, kExpress);
    Arrivals.ArrPilot.Write(waiting) = pilot;
    MakeNext(waiting);
    // Crieff is given no approaching train so that only Perth's can be chosen at first.
    Places.PlaceApproachingArrival[kCrieff] = 0;
    AdmitNextArrival(kPerth);
    ASSERT_EQ(Roads.RoadOccupant[1], waiting);
    ASSERT_EQ(Locos.LocoLocation[l], 1);
    ASSERT_EQ(Locos.LocoLocation[pilot], 1);

    const int32_t other = Loco();
    if (replaced) {
      // An earlier Crieff train of the same group takes the road.
      MakeNext(Arrival(kCrieff, 590, other, kExpress));
      AdmitNextArrival(kCrieff);
      EXPECT_EQ(Roads.RoadLocoSlots[1][3], other);
      EXPECT_EQ(Locos.LocoLocation[other], 1);
    } else {
      Places.PlaceNextPassArrival[kPerth] = 0;
      AdmitNextArrival(kPerth);
      EXPECT_EQ(Roads.RoadState[1], rsEmpty);
    }
    EXPECT_NE(Roads.RoadOccupant[1], waiting);
    // The displaced locos go back to the locations booked for the arrival that brings them.
    EXPECT_EQ(Locos.LocoLocation[l], LocoOfArrivalLocation(waiting));
    EXPECT_EQ(Locos.LocoLocation[pilot], SecondLocoOfArrivalLocation(waiting));
    // Crieff is emptied again so the next pass starts as the first did.
    Places.PlaceNextPassArrival[kCrieff] = 0;
    Places.PlaceApproachingArrival[kCrieff] = 0;
  }
}

TEST_F(ArrivalsTest, SlowFreightsCountFiveMinutesLaterInTheChoice) {
  // The slow freight reaches the boundary at 600 but counts as 605, later than the express's 603,
  // so the express is chosen.
  const int32_t slow = Arrival(kDundee, 612, Loco(), kSlowFreight);  // 600 at the boundary
  const int32_t express = Arrival(kPerth, 609, Loco(), kExpress);    // 603
  Places.PlaceApproachingArrival[kDundee] = slow;
  MakeNext(express);
  AdmitNextArrival(kPerth);
  EXPECT_EQ(Roads.RoadOccupant[1], express);
  // Now 606: the slow freight's 605 is earlier.
  Arrivals.ArrTime.Write(express) = 612;
  // Both lateness values are reset, since admitting the express may have changed them.
  Arrivals.ArrDelay.Write(express) = 0;
  Arrivals.ArrDelay.Write(slow) = 0;
  AdmitNextArrival(kPerth);
  EXPECT_EQ(Roads.RoadOccupant[1], slow);
}

TEST_F(ArrivalsTest, ABusyEntryRoadOnlyTakesTheNewCandidate) {
  const int32_t a = Arrival(kPerth, 600, Loco(), kExpress);
  EndBlock(kPerth);
  // A running timer on road 1 marks it busy: the place still records its candidate, but the road
  // keeps its occupant and timer.
  Roads.RoadTimer.Write(1) = 4;
  Roads.RoadOccupant.Write(1) = 1;
  AdmitNextArrival(kPerth);
  EXPECT_EQ(Places.PlaceApproachingArrival[kPerth], a);
  EXPECT_EQ(Roads.RoadOccupant[1], 1);
  EXPECT_EQ(Roads.RoadTimer[1], 4);
}

TEST_F(ArrivalsTest, TheAdmittedTrainWaitsOnTheEntryRoadWithItsLocosAtTheEndFacingTheLayout) {
  // Each row gives the place, its entry road, the end where the locos stand, the train loco's
  // slot, the pilot's slot and the facing the train loco must end with.
  struct Case {
    int32_t place;
    int32_t entry;
    int32_t end;
    int32_t inner;
    int32_t outer;
    bool facing;
  };
  // From the north (Perth, into road 1) the locos stand at end 2; from the
  // south (Larbert, into road 251) at end 1.
  for (const Case& c : {Case{kPerth, 1, 2, 3, 4, false}, Case{kLarbert, 251, 1, 2, 1, true}}) {
    SCOPED_TRACE(testing::Message() << "place " << c.place);
    const int32_t l = Loco();
    const int32_t pilot = Loco();
    // The train loco starts facing the wrong way, so admission is seen to turn it.
    Locos.LocoFacing[l] = !c.facing;
    const int32_t a = Arrival(c.place, 600, l, kExpress);
    Arrivals.ArrPilot.Write(a) = pilot;
    Arrivals.ArrDelay.Write(a) = 3;
    EndBlock(c.place);
    AdmitNextArrival(c.place);
    EXPECT_EQ(Roads.RoadState[c.entry], rsArrival);
    EXPECT_EQ(Roads.RoadOccupant[c.entry], a);
    EXPECT_EQ(Roads.RoadLocoSlots[c.entry][c.inner], l);
    EXPECT_EQ(Roads.RoadLocoSlots[c.entry][c.outer], pilot);
    EXPECT_TRUE(Roads.RoadEndCoupled[c.entry][c.end]);
    EXPECT_TRUE(Roads.RoadEndOuterCoupled[c.entry][c.end]);
    EXPECT_FALSE(Roads.RoadEndCoupled[c.entry][3 - c.end]);
    EXPECT_EQ(Locos.LocoLocation[l], c.entry);
    EXPECT_EQ(Locos.LocoLocation[pilot], c.entry);
    // The arrival's lateness is copied to both locos.
    EXPECT_EQ(Locos.LocoArrivalDelay[l], 3);
    EXPECT_EQ(Locos.LocoArrivalDelay[pilot], 3);
    EXPECT_EQ(Locos.LocoFacing[l], c.facing);
    // The two locos are all the road holds; the other end has none.
    EXPECT_EQ(RoadLocoCount(c.entry), 2);
  }
}

TEST_F(ArrivalsTest, ALocoComingInFitIsNotTurnedOnAdmission) {
  const int32_t l = Loco();
  Locos.LocoFacing[l] = true;
  // Code 94 brings a loco in fit; it keeps the facing it had, unlike the row above.
  Arrival(kPerth, 600, l, kExpress, 94);
  EndBlock(kPerth);
  AdmitNextArrival(kPerth);
  EXPECT_EQ(Roads.RoadLocoSlots[1][3], l);
  EXPECT_TRUE(Locos.LocoFacing[l]);
}

TEST_F(ArrivalsTest, AdmissionMakesTheTrainNoEarlierThanItCouldGetHere) {
  const int32_t a = Arrival(kPerth, 505, Loco(), kExpress);
  EndBlock(kPerth);
  AdmitNextArrival(kPerth);
  // Admission raises lateness to gameTime + running + 2 - booked: 500 + 6 + 2 - 505 = 3, two
  // minutes out rather than a full headway.
  EXPECT_EQ(Arrivals.ArrDelay[a], 500 + 6 + 2 - 505);
}

// A train held at the boundary is admitted afresh whenever its line's queue
// is looked at again (an engine booked back on one of the line's trains):
// it is expected anew no sooner than it could get here, so it reads as
// approaching again and the minutes it was held become lateness it brought.
TEST_F(ArrivalsTest, AHeldTrainAdmittedAgainIsExpectedAfreshWithItsWaitAsLatenessBrought) {
  const int32_t a = Arrival(kPerth, 505, Loco(), kExpress);
  EndBlock(kPerth);
  AdmitNextArrival(kPerth);
  const int32_t entry = Places.PlaceEntryRoad[kPerth];
  ASSERT_EQ(Roads.RoadOccupant[entry], a);
  Clock.GameTime = 530;
  // At 530 the expected entry time is already past, so the train has been held.
  ASSERT_LT(ExpectedEntryTime(a), Clock.GameTime) << "held";
  AdmitNextArrival(kPerth);
  EXPECT_EQ(Roads.RoadOccupant[entry], a);
  // Perth to the Station runs 6 minutes; expected at the boundary in 2.
  EXPECT_EQ(Arrivals.ArrDelay[a], 530 + 6 + 2 - 505);
  EXPECT_EQ(ExpectedEntryTime(a), Clock.GameTime + 2);
}

TEST_F(ArrivalsTest, TheRestOfTheGroupKeepsItsHeadwayBehindTheAdmittedTrain) {
  // Perth's train reaches the boundary at 600, so Crieff's at 603 is pushed one minute to keep the
  // headway of 4; Oban's at 614 is already clear.
  const int32_t perth = Arrival(kPerth, 606, Loco(), kExpress);    // 600 at the boundary
  const int32_t crieff = Arrival(kCrieff, 609, Loco(), kExpress);  // 603, but the headway asks 604
  const int32_t oban = Arrival(kOban, 620, Loco(), kExpress);      // well behind
  const int32_t waiting = Arrival(kDundee, 607, kNoLocoYet, kExpress);  // no loco: not moved
  MakeNext(perth);
  Places.PlaceApproachingArrival[kCrieff] = crieff;
  Places.PlaceApproachingArrival[kOban] = oban;
  Places.PlaceApproachingArrival[kDundee] = waiting;
  AdmitNextArrival(kPerth);
  ASSERT_EQ(Roads.RoadOccupant[1], perth);
  EXPECT_EQ(Arrivals.ArrDelay[crieff], 1);
  EXPECT_EQ(Arrivals.ArrDelay[oban], 0);
  // The admitted train itself keeps its lateness.
  EXPECT_EQ(Arrivals.ArrDelay[waiting], 0);
  EXPECT_EQ(Arrivals.ArrDelay[perth], 0);
}

TEST_F(ArrivalsTest, APlaceAloneAdmitsItsTrainBeforeItsLocoIsKnown) {
  // Port Monteith has road 3 to itself, and both its locos are still to be known.
  const int32_t a = Arrival(kPortMonteith, 600, kNoLocoYet, kSlowFreight);
  Arrivals.ArrPilot.Write(a) = kNoLocoYet;
  EndBlock(kPortMonteith);
  AdmitNextArrival(kPortMonteith);
  EXPECT_EQ(Roads.RoadOccupant[3], a);
  // The slots hold kNoLocoYet, but reading a slot's loco gives 0 for it.
  EXPECT_EQ(Roads.RoadLocoSlots[3][3], kNoLocoYet);
  EXPECT_EQ(Roads.RoadLocoSlots[3][4], kNoLocoYet);
  EXPECT_EQ(RoadSlotLoco(3, 3), 0);
  EXPECT_EQ(RoadSlotLoco(3, 4), 0);
  // "No loco yet" is never used as a loco.
  EXPECT_EQ(Locos.LocoLocation[0], 0);
  EXPECT_EQ(Locos.LocoArrivalDelay[0], 0);
}

TEST_F(ArrivalsTest, APlaceAloneWithNoArrivalLeftClearsItsEntryRoad) {
  // The block is empty, so the place has no candidate at all.
  EndBlock(kPortMonteith);
  Roads.RoadState.Write(3) = rsArrival;
  Roads.RoadOccupant.Write(3) = 1;
  AdmitNextArrival(kPortMonteith);
  EXPECT_EQ(Places.PlaceApproachingArrival[kPortMonteith], 0);
  EXPECT_EQ(Roads.RoadState[3], rsEmpty);
  EXPECT_EQ(Roads.RoadOccupant[3], 0);
  // The entry road is left uncoupled at end 2 as well as empty.
  EXPECT_FALSE(Roads.RoadEndCoupled[3][2]);
}

// ------------------------------------------------------ returning bankers

TEST_F(ArrivalsTest, ADueBankerComesInFirstAsALightEngineWhenThereIsTime) {
  const int32_t l = Loco();
  const int32_t pilot = Loco();
  const int32_t banker = Loco();
  const int32_t a = Arrival(kPerth, 600, l, kExpress);
  Arrivals.ArrPilot.Write(a) = pilot;
  // The pilot is placed where its arrival books it, to check below that the light engine does not
  // take it.
  Locos.LocoLocation.Write(pilot) = SecondLocoOfArrivalLocation(a);
  EndBlock(kPerth);
  const int32_t light = ReturningLightEngine(Loco());
  Arrivals.ArrDelay.Write(light) = 2;
  // The banker is due at 505, before t0, and the Perth train booked at 600 leaves far more than a
  // headway to spare.
  AddReturningLoco(banker, 505);
  AdmitNextArrival(kPerth);
  // t0 is when a Perth train admitted now would reach the boundary: 500 + 6 + 2 = 508.
  const int32_t t0 = 500 + 6 + 2;
  EXPECT_EQ(Roads.RoadOccupant[1], light);
  EXPECT_EQ(Arrivals.ArrLoco[light], banker);
  // The light engine is set to run a headway ahead of the train, at 508 + 4 = 512.
  EXPECT_EQ(Arrivals.ArrTime[light], t0 + 4);
  EXPECT_EQ(Roads.RoadLocoSlots[1][3], banker);
  EXPECT_EQ(Locos.LocoLocation[banker], 1);
  // The banker brings the light engine's lateness of 2.
  EXPECT_EQ(Locos.LocoArrivalDelay[banker], 2);
  EXPECT_EQ(ReturningLocos.ReturningLocoCount, 0);
  // The train it went ahead of keeps its locos booked: its pilot does not
  // come in with the light engine.
  EXPECT_EQ(Roads.RoadLocoSlots[1][4], 0);
  EXPECT_FALSE(Roads.RoadEndOuterCoupled[1][2]);
  EXPECT_EQ(Locos.LocoLocation[pilot], SecondLocoOfArrivalLocation(a));
  EXPECT_EQ(Locos.LocoLocation[l], LocoOfArrivalLocation(a));
  EXPECT_EQ(Arrivals.ArrPilot[a], pilot);
  // The held train stays its place's candidate, to follow once the light engine is in.
  EXPECT_EQ(Places.PlaceApproachingArrival[kPerth], a);
}

TEST_F(ArrivalsTest, ABankerIsOnlyTakenWhenDueAndWhenTheTrainAllowsTheTime) {
  struct Case {
    int32_t place;
    int32_t bookedAt;
    int32_t bankerDue;
    bool taken;
  };
  // t0 = 500 + 6 + 2 from Perth; the headway is 4.
  const Case cases[] = {
      {kPerth, 513, 508, true},
      {kPerth, 512, 508, false},    // 4 minutes to spare, not more than the headway
      {kPerth, 600, 509, false},    // not yet due
      {kLarbert, 600, 400, false},  // only places 1..7 take bankers home
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "place " << c.place << " booked " << c.bookedAt << " due " << c.bankerDue);
    // The list of returning locos is emptied so each row has only its own banker.
    ReturningLocos.ReturningLocoCount = 0;
    const int32_t banker = Loco();
    const int32_t a = Arrival(c.place, c.bookedAt, Loco(), kExpress);
    MakeNext(a);
    const int32_t light = ReturningLightEngine(0);
    AddReturningLoco(banker, c.bankerDue);
    AdmitNextArrival(c.place);
    EXPECT_EQ(Roads.RoadOccupant[Places.PlaceEntryRoad[c.place]], c.taken ? light : a);
    EXPECT_EQ(ReturningLocos.ReturningLocoCount, c.taken ? 0 : 1);
    // The road is cleared so the next row starts with its entry road empty.
    ClearRoad(Places.PlaceEntryRoad[c.place]);
  }
}

TEST_F(ArrivalsTest, ADueBankerGoesHomeAsThePilotOfASlowFreight) {
  ReturningLightEngine(0);
  for (uint8_t type : {kStoppingFreight, kSlowFreight}) {
    SCOPED_TRACE(testing::Message() << "type " << int(type));
    const int32_t l = Loco();
    const int32_t banker = Loco();
    // Booked at 509, one minute after t0, the train leaves no time for a light engine, so a slow
    // or stopping freight takes the banker as its pilot.
    const int32_t a = Arrival(kPerth, 509, l, type);  // no time to spare
    MakeNext(a);
    AddReturningLoco(banker, 400);
    AdmitNextArrival(kPerth);
    EXPECT_EQ(Roads.RoadOccupant[1], a);
    EXPECT_EQ(Arrivals.ArrPilot[a], banker);
    EXPECT_EQ(Roads.RoadLocoSlots[1][3], l);
    EXPECT_EQ(Roads.RoadLocoSlots[1][4], banker);
    EXPECT_EQ(Locos.LocoLocation[banker], 1);
    EXPECT_EQ(ReturningLocos.ReturningLocoCount, 0);
  }
}

TEST_F(ArrivalsTest, ASlowFreightThatHasItsSecondLocoLeavesTheBankerOnTheList) {
  const int32_t booked = Loco();
  const int32_t banker = Loco();
  const int32_t a = Arrival(kPerth, 600, Loco(), kSlowFreight);
  // The freight already has a pilot booked, so the banker is not wanted.
  Arrivals.ArrPilot.Write(a) = booked;
  EndBlock(kPerth);
  ReturningLightEngine(0);
  AddReturningLoco(banker, 400);
  AdmitNextArrival(kPerth);
  EXPECT_EQ(Arrivals.ArrPilot[a], booked);
  EXPECT_EQ(Roads.RoadLocoSlots[1][4], booked);
  EXPECT_EQ(ReturningLocos.ReturningLocoCount, 1);
  // Admitted again (a loco booked back onto it), it still keeps its pilot.
  AdmitNextArrival(kPerth);
  EXPECT_EQ(Arrivals.ArrPilot[a], booked);
  EXPECT_EQ(ReturningLocos.ReturningLoco[1], banker);
}

TEST_F(ArrivalsTest, AWaitingReturningLightEngineIsNeverClearedOffItsEntryRoad) {
  const int32_t banker = Loco();
  const int32_t a = Arrival(kPerth, 600, Loco(), kExpress);
  EndBlock(kPerth);
  const int32_t light = ReturningLightEngine(0);
  AddReturningLoco(banker, 400);
  AdmitNextArrival(kPerth);
  ASSERT_EQ(Roads.RoadOccupant[1], light);
  // Readmissions, as when a loco is booked back onto an arrival of the group.
  AdmitNextArrival(kCrieff);
  AdmitNextArrival(kPerth);
  EXPECT_EQ(Roads.RoadOccupant[1], light);
  EXPECT_EQ(Roads.RoadLocoSlots[1][3], banker);
  EXPECT_EQ(Places.PlaceApproachingArrival[kPerth], a);
  // Once it has moved in, the road takes the next train.
  ClearRoad(1);
  AdmitNextArrival(kPerth);
  EXPECT_EQ(Roads.RoadOccupant[1], a);
}

// ------------------------------------------------------- delay propagation

TEST_F(ArrivalsTest, LaterArrivalsAreKeptBehindTheNextOneButNotBehindEachOther) {
  // The first arrival is the queue's next; the rest are pushed only to keep a headway behind it.
  const int32_t next = Arrival(kPerth, 600, 0, kExpress);
  const int32_t close = Arrival(kPerth, 601, 0, kExpress);
  const int32_t closer = Arrival(kPerth, 602, 0, kExpress);
  const int32_t clear = Arrival(kPerth, 610, 0, kExpress);
  const int32_t freight = Arrival(kPerth, 601, 0, kSlowFreight);
  const int32_t last = Arrival(kPerth, 600, 0, kExpress);  // the block's last is never moved
  EndBlock(kPerth);
  ASSERT_EQ(Places.PlaceNextPassArrival[kPerth], next);
  PropagatePassengerDelays(kPerth);
  // 601 and 602 are both moved up to 604, four minutes behind 600, and not spaced from each other;
  // 610 is already clear.
  EXPECT_EQ(Arrivals.ArrDelay[close], 3);
  EXPECT_EQ(Arrivals.ArrDelay[closer], 2);
  EXPECT_EQ(Arrivals.ArrDelay[clear], 0);
  // Passenger propagation leaves freights alone.
  EXPECT_EQ(Arrivals.ArrDelay[freight], 0);
  EXPECT_EQ(Arrivals.ArrDelay[last], 0);
  EXPECT_EQ(Arrivals.ArrDelay[next], 0);
}

TEST_F(ArrivalsTest, FreightDelaysKeepTheFreightHeadway) {
  // The passenger train before the next freight is not part of the freight group.
  Arrival(kPerth, 590, 0, kExpress);
  const int32_t next = Arrival(kPerth, 600, 0, kSlowFreight);
  const int32_t fast = Arrival(kPerth, 601, 0, kFastFreight);
  const int32_t slow = Arrival(kPerth, 601, 0, kSlowFreight);
  const int32_t passenger = Arrival(kPerth, 601, 0, kExpress);
  Arrival(kPerth, 700, 0, kExpress);
  EndBlock(kPerth);
  ASSERT_EQ(Places.PlaceNextFreightArrival[kPerth], next);
  PropagateFreightDelays(kPerth);
  // Each freight keeps its own type's headway behind 600: 6 minutes for the fast freight, 8 for
  // the slow one.
  EXPECT_EQ(Arrivals.ArrDelay[fast], 600 + 6 - 601);
  EXPECT_EQ(Arrivals.ArrDelay[slow], 600 + 8 - 601);
  EXPECT_EQ(Arrivals.ArrDelay[passenger], 0);
}

TEST_F(ArrivalsTest, PassengerTrainsPushedPast240MinutesLateAreReported) {
  const int32_t next = Arrival(kPerth, 600, 0, kExpress);
  // The next train is 300 minutes late, so it reaches the boundary at 900.
  Arrivals.ArrDelay.Write(next) = 300;
  const int32_t pushed = Arrival(kPerth, 610, 0, kExpress);
  const int32_t last = Arrival(kPerth, 1200, 0, kExpress);
  Arrivals.ArrDelay.Write(last) = 250;
  EndBlock(kPerth);
  PropagatePassengerDelays(kPerth);
  // 610 is pushed to 904, 294 minutes late.
  EXPECT_EQ(Arrivals.ArrDelay[pushed], 294);
  const std::string warning = " is now more than 240 minutes late adjusted";
  // The last arrival, already 250 minutes late but not pushed, is reported as well.
  EXPECT_EQ(Boxes(), (std::vector<std::string>{Arrivals.ArrCode[pushed] + warning, Arrivals.ArrCode[last] + warning}));
  platform.dialogs.ClearCalls();
  // Freight propagation over the same block shows no box, since it moves only freights.
  PropagateFreightDelays(kPerth);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(ArrivalsTest, NothingIsPropagatedWhenTheGroupHasNoArrivalLeft) {
  // Behind a "next arrival" of time 0 this would be pushed back.
  const int32_t early = Arrival(kPerth, 1, 0, kExpress);
  Arrival(kPerth, 700, 0, kExpress);
  // The block is closed but its pointers stay at 0 from the fixture, so the group has no next
  // arrival.
  Places.PlaceLastArrival[kPerth] = Arrivals.ArrivalCount;
  PropagatePassengerDelays(kPerth);
  EXPECT_EQ(Arrivals.ArrDelay[early], 0);
}

}  // namespace
