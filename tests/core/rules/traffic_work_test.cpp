/*
 * Tests the working of traffic on roads. TrafficWorkableAtRoad decides where each traffic type may
 * be worked and is stopped by a loco at the wrong end. TrafficWorkableNow adds the working hours
 * and the time left. StartTrafficWork awards the shunting point and sets the work timer, in steps,
 * from the traffic's booking and the clock. It also takes traffic that would miss its train out of
 * that departure's portion list. The fixture adds a traffic group with its portion and puts it on
 * a road under work. StartTrafficWork then reads that road.
 */
#include "core/rules/traffic_work.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/rules/roads.h"
#include "core/rules/rules_fixture.h"
#include "core/tables/game_state.h"
#include "core/tables/random.h"

namespace {

using Texts = std::vector<std::string>;

// Traffic types.
constexpr uint8_t kEmptyStock = 0;
constexpr uint8_t kParcels = 1;
constexpr uint8_t kMilk = 2;
constexpr uint8_t kGeneral = 3;
constexpr uint8_t kVans = 4;
// Only the types these tests use are named; the missing numbers are left out.
constexpr uint8_t kLocoCoal = 6;
constexpr uint8_t kTimber = 8;
constexpr uint8_t kRepair = 10;
constexpr uint8_t kCoalEmpties = 13;

// Shore Road (12): goods roads SG2 (51), SS6 (64), SS4 (66), the loco-coal
// road SLC (21). The Station (14): parcels road PL1 (75). Cowpark Goods (13):
// WR1..WR3 (14..16). Fallin Colliery (31): empties roads FE2 (214), screen FL1 (207).
class TrafficWorkTest : public RulesTest {
 protected:
  // A traffic group of type at place, booked to departure dep (0 = none),
  // with its portion.
  static int32_t Traffic(int32_t place, uint8_t type, int32_t dep = 0) {
    AddTraffic(place, "Tr1", "    ", type, 0);
    // The new group is taken as the last one counted, and the tests later read its portion back
    // through TrafficPortion[t].
    const int32_t t = TrafficGroups.TrafficCount;
    TrafficGroups.TrafficDeparture.Write(t) = dep;
    Portion(0, t, dep, psAwaitingWork);
    return t;
  }
  // Traffic t stands on road to be worked.
  static void UnderWork(int32_t road, int32_t t) {
    // Clearing first drops the state, slots and couplings an earlier case left on the same road.
    ClearRoad(road);
    Roads.RoadState.Write(road) = rsTrafficWork;
    Roads.RoadOccupant.Write(road) = t;
  }
};

TEST_F(TrafficWorkTest, WhereEachKindOfTrafficCanBeWorked) {
  struct Case {
    const char* what;
    int32_t place;
    uint8_t type;
    int32_t road;
    bool workable;
  };
  // Places and roads are those in the comment on the fixture. Each type is matched against its own
  // kind of road at its own place, and empty stock is workable nowhere.
  const Case cases[] = {
      {"general on a goods road of its place", 12, kGeneral, 51, true},
      {"general at another place", 13, kGeneral, 51, false},
      {"general on a road that is no goods road", 14, kGeneral, 74, false},
      {"empty stock anywhere", 12, kEmptyStock, 51, false},
      {"parcels on a parcels road of their place", 14, kParcels, 75, true},
      {"parcels on a goods road of their place", 12, kParcels, 51, false},
      {"milk at another place", 12, kMilk, 75, false},
      {"loco coal at the Shore Road coaling road", 12, kLocoCoal, 21, true},
      {"loco coal at the Burghmuir coaling road", 21, kLocoCoal, 119, true},
      {"loco coal on another goods road", 12, kLocoCoal, 51, false},
      {"wagons for repair on the wagon repair roads", 13, kRepair, 15, true},
      {"wagons for repair on another goods road", 13, kRepair, 14, false},
      {"coal empties on the empties roads", 31, kCoalEmpties, 214, true},
      {"coal empties at Millhall", 25, kCoalEmpties, 220, true},
      {"coal empties under a screen", 31, kCoalEmpties, 207, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case adds a fresh group, so no case sees the traffic of another.
    EXPECT_EQ(TrafficWorkableAtRoad(Traffic(c.place, c.type), c.road), c.workable);
  }
  // Record 0 and one past the count are not traffic and are never workable.
  EXPECT_FALSE(TrafficWorkableAtRoad(0, 51));
  EXPECT_FALSE(TrafficWorkableAtRoad(TrafficGroups.TrafficCount + 1, 51));
}

TEST_F(TrafficWorkTest, ALocoAtTheWrongEndStopsTheWork) {
  const int32_t general = Traffic(12, kGeneral);
  const int32_t timber = Traffic(13, kTimber);
  struct Case {
    int32_t t, road, slot;
    bool workable;
  };
  // Road 51 needs end 2 clear, road 14 end 1.
  const Case cases[] = {{general, 51, 3, false}, {general, 51, 4, false}, {general, 51, 2, true},
                        {general, 51, 1, true},  {timber, 14, 1, false},  {timber, 14, 2, false},
                        {timber, 14, 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("road " + std::to_string(c.road) + " slot " + std::to_string(c.slot));
    // Clearing between cases removes the loco placed by the previous case.
    ClearRoad(c.road);
    Roads.RoadLocoSlots.Write(c.road)[c.slot] = 1;
    EXPECT_EQ(TrafficWorkableAtRoad(c.t, c.road), c.workable);
  }
}

TEST_F(TrafficWorkTest, GoodsAreWorkedInWorkingHoursParcelsAtAnyHour) {
  const int32_t general = Traffic(12, kGeneral);
  const int32_t parcels = Traffic(14, kParcels);
  struct Case {
    const char* what;
    int32_t t, road, day, time, timer;
    bool now;
  };
  // Times are minutes after midnight, so 481 is 08.01. Goods are workable from 08.01 to 19.59 on
  // weekdays and Saturdays, not on Sundays. After 20.00 goods go on only when fewer than 90 steps
  // are left: 89 passes and 90 fails. A timer of 0 means the work is done. Parcels are workable at
  // any hour, but only on their road.
  const Case cases[] = {
      {"goods at 07.30", general, 51, dkWeekday, 450, 500, false},
      {"goods at 08.00", general, 51, dkWeekday, 480, 500, false},
      {"goods at 08.01", general, 51, dkWeekday, 481, 500, true},
      {"goods at 19.59", general, 51, dkWeekday, 1199, 500, true},
      {"goods at 20.10 with much left", general, 51, dkWeekday, 1210, 90, false},
      {"goods at 20.10 nearly done", general, 51, dkWeekday, 1210, 89, true},
      {"goods on a Sunday", general, 51, dkSunday, 720, 500, false},
      {"goods on a Saturday", general, 51, dkSaturday, 720, 500, true},
      {"goods finished", general, 51, dkWeekday, 720, 0, false},
      {"goods at noon on a road it is not worked on", general, 75, dkWeekday, 720, 500, false},
      {"parcels at 03.00", parcels, 75, dkWeekday, 180, 500, true},
      {"parcels on a Sunday evening", parcels, 75, dkSunday, 1300, 500, true},
      {"parcels on the wrong road", parcels, 51, dkWeekday, 720, 500, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session.DayKind = c.day;
    Clock.GameTime = c.time;
    TrafficGroups.TrafficWorkTimer.Write(c.t) = c.timer;
    EXPECT_EQ(TrafficWorkableNow(c.t, c.road), c.now);
  }
}

TEST_F(TrafficWorkTest, TrafficShuntedToTheRightRoadEarnsAPoint) {
  struct Case {
    int32_t place;
    uint8_t type;
    int32_t road;
    const char* text;  // nullptr: no bonus
  };
  const Case cases[] = {
      {12, kGeneral, 51, "You gain 1 point for shunting General traffic to SG2"},
      {12, kVans, 64, "You gain 1 point for shunting Vans traffic to SS6"},
      {12, kTimber, 66, "You gain 1 point for shunting Timber traffic to SS4"},
      {14, kParcels, 75, "You gain 1 point for shunting Parcels traffic to PL1"},
      {12, kLocoCoal, 21, "You gain 1 point for shunting Loco Coal traffic to SLC"},
      {31, kCoalEmpties, 214, "You gain 1 point for shunting Coal empties traffic to FE2"},
      {12, kGeneral, 64, nullptr},
      {14, kMilk, 75, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " on " + std::to_string(c.road));
    const int32_t t = Traffic(c.place, c.type);
    UnderWork(c.road, t);
    StartTrafficWork(c.road);
    // TakeShown returns the messages shown since the last take and empties them. Only the two
    // cases on the wrong road expect no bonus text.
    EXPECT_EQ(TakeShown(), c.text != nullptr ? Texts{c.text} : Texts{});
    // Whether or not a point is given, the work starts: the timer is set and the portion is placed
    // on the road as being worked.
    EXPECT_GT(TrafficGroups.TrafficWorkTimer[t], 0);
    EXPECT_EQ(Portions.PortionRoad[TrafficGroups.TrafficPortion[t]], c.road);
    EXPECT_EQ(Portions.PortionState[TrafficGroups.TrafficPortion[t]], psBeingWorked);
  }
}

TEST_F(TrafficWorkTest, WorkStartsOnlyOnceTheTrafficIsLeftAlone) {
  struct Case {
    const char* what;
    std::function<void(int32_t t)> change;
  };
  // Each change alone must leave the timer as it was and show nothing. The traffic might have a
  // loco coupled, a road in another state, work already running, a type never worked, or an
  // occupant that is no traffic record.
  const Case cases[] = {
      {"a loco coupled", [](int32_t) { Roads.RoadEndCoupled.Write(51)[1] = true; }},
      {"stock, not work", [](int32_t) { Roads.RoadState.Write(51) = rsStock; }},
      {"work already under way", [](int32_t t) { TrafficGroups.TrafficWorkTimer.Write(t) = 30; }},
      {"empty stock", [](int32_t t) { TrafficGroups.TrafficType.Write(t) = kEmptyStock; }},
      {"not a traffic record", [](int32_t) { Roads.RoadOccupant.Write(51) = 999; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t t = Traffic(12, kGeneral);
    UnderWork(51, t);
    c.change(t);
    // The timer is read after the change, since one case sets it to 30 itself.
    const int32_t before = TrafficGroups.TrafficWorkTimer[t];
    StartTrafficWork(51);
    EXPECT_EQ(TrafficGroups.TrafficWorkTimer[t], before);
    EXPECT_TRUE(TakeShown().empty());
  }
  // The occupant of a road under work may be a negated traffic number.
  const int32_t t = Traffic(12, kGeneral);
  UnderWork(51, -t);
  StartTrafficWork(51);
  // Traffic booked to nothing gets 1600 minutes at three steps a minute.
  EXPECT_EQ(TrafficGroups.TrafficWorkTimer[t], 3 * 1600);
}

TEST_F(TrafficWorkTest, HowLongTheWorkTakes) {
  // General goods at Shore Road at 10.00 (B = 240 minutes).
  const int32_t later = Departure(4, 1000, 12, 10);
  const int32_t elsewhere = Departure(4, 1000, 15, 10);
  const int32_t pseudo = PseudoDeparture(4, 12);
  struct Case {
    const char* what;
    int32_t dep;
    uint8_t type;
    int32_t time;
    int32_t lowest, highest;  // minutes
  };
  // Bounds in minutes for work started at 600 (10.00) unless given. For the train at 1000, from
  // 600 the top is 1000 - 600 - 91 = 309 and the bottom 24 less, 285. From 420 the top is 489 - 60
  // = 429, since the hour before 08.00 is lost. A train from another place costs 120 more.
  const Case cases[] = {
      {"booked to nothing", 0, kGeneral, 600, 1600, 1600},
      {"with a pseudo-departure: B to 2B - 1", pseudo, kGeneral, 600, 240, 479},
      {"for a train at 16.40", later, kGeneral, 600, 1000 - 600 - 91 - 24, 1000 - 600 - 91},
      {"before 08.00 the hours until then are lost", later, kGeneral, 420, 489 - 60 - 24, 489 - 60},
      {"for a train from another place", elsewhere, kGeneral, 600, 309 - 120 - 24, 309 - 120},
      {"milk keeps within 100 minutes", later, kMilk, 600, 90, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The length is drawn at random, so twenty seeds are each checked against the bounds.
    for (uint64_t seed = 1; seed <= 20; ++seed) {
      SeedRandom(seed);
      Clock.GameTime = c.time;
      // Milk is placed at the Station on the parcels road 75, and the goods at Shore Road on road
      // 53.
      const int32_t t = Traffic(c.type == kMilk ? 14 : 12, c.type, c.dep);
      const int32_t road = c.type == kMilk ? 75 : 53;
      UnderWork(road, t);
      StartTrafficWork(road);
      const int32_t steps = TrafficGroups.TrafficWorkTimer[t];
      // The timer counts steps, three to a minute, so it must be a whole number of minutes.
      EXPECT_EQ(steps % 3, 0);
      EXPECT_GE(steps / 3, c.lowest);
      EXPECT_LE(steps / 3, c.highest);
    }
  }
}

TEST_F(TrafficWorkTest, ParcelsAreReadyHalfAnHourBeforeTheirTrain) {
  const int32_t dep = Departure(4, 700, 14, 5);
  const int32_t t = Traffic(14, kParcels, dep);
  UnderWork(75, t);
  StartTrafficWork(75);
  // With the clock at 600, the parcels are ready 30 minutes before the 11.40 (700) train: 70
  // minutes, or 210 steps.
  EXPECT_EQ(TrafficGroups.TrafficWorkTimer[t], 3 * (700 - 600 - 30));
  EXPECT_EQ(TakeShown(), (Texts{"You gain 1 point for shunting Parcels traffic to PL1"}));
}

TEST_F(TrafficWorkTest, TrafficThatWouldMissItsTrainIsTakenOutOfIt) {
  const int32_t dep = Departure(4, 700, 12, 10);
  const int32_t t = Traffic(12, kGeneral, dep);
  const int32_t p = TrafficGroups.TrafficPortion[t];
  const int32_t other = Portion(0, 0, dep, psReady);
  ASSERT_EQ(Departures.DepFirstPortion[dep], p);
  UnderWork(51, t);
  // Another portion is on the same departure, so this traffic is unbooked, costs 2 points and gets
  // the unbooked length of 1600 minutes.
  StartTrafficWork(51);
  EXPECT_EQ(TakeShown(), (Texts{"You gain 1 point for shunting General traffic to SG2",
                                "You lose 2 points for making traffic in SG2 miss departure"}));
  EXPECT_EQ(TrafficGroups.TrafficWorkTimer[t], 3 * 1600);
  EXPECT_EQ(TrafficGroups.TrafficDeparture[t], 0);
  EXPECT_EQ(Portions.PortionDeparture[p], 0);
  // The list drops from two portions to one, the other portion becomes its head, and the removed
  // portion keeps no link.
  EXPECT_EQ(Departures.DepPortionCount[dep], 1);
  EXPECT_EQ(Departures.DepFirstPortion[dep], other);
  EXPECT_EQ(Portions.PortionPrevOfDeparture[other], 0);
  EXPECT_EQ(Portions.PortionNextOfDeparture[p], 0);
}

TEST_F(TrafficWorkTest, TheOnlyPortionOfItsTrainSimplyRunsLate) {
  const int32_t dep = Departure(4, 700, 12, 10);
  const int32_t t = Traffic(12, kGeneral, dep);
  UnderWork(51, t);
  // Alone on its train, the traffic stays booked and the departure keeps its count; the work is
  // timed at 70 minutes.
  StartTrafficWork(51);
  EXPECT_EQ(TakeShown(), (Texts{"You gain 1 point for shunting General traffic to SG2"}));
  EXPECT_EQ(TrafficGroups.TrafficWorkTimer[t], 3 * 70);
  EXPECT_EQ(TrafficGroups.TrafficDeparture[t], dep);
  EXPECT_EQ(Departures.DepPortionCount[dep], 1);
}

TEST_F(TrafficWorkTest, TheUnlinkedPortionCanBeInTheMiddleOfTheList) {
  const int32_t dep = Departure(4, 700, 12, 10);
  const int32_t first = Portion(0, 0, dep, psReady);
  const int32_t t = Traffic(12, kGeneral, dep);
  const int32_t last = Portion(0, 0, dep, psReady);
  UnderWork(51, t);
  StartTrafficWork(51);
  // Removing the middle portion leaves the first and last linked to each other and the count at 2.
  EXPECT_EQ(Departures.DepPortionCount[dep], 2);
  EXPECT_EQ(Departures.DepFirstPortion[dep], first);
  EXPECT_EQ(Portions.PortionNextOfDeparture[first], last);
  EXPECT_EQ(Portions.PortionPrevOfDeparture[last], first);
}

}  // namespace
