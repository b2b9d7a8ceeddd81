/*
 * Tests the rules that decide whether a departure may leave a given road and when a formed
 * departure becomes ready. DepartureCanLeaveRoad and DepartureLeaveTest are checked side by side
 * so the plain yes/no answer and the detailed TLeaveTest result never disagree.
 * CheckDepartureReady is driven from a fixture that puts one formed departure on a platform with a
 * loco coupled, then changes one condition at a time. The tests also confirm that both the leave
 * test and the readiness check leave the shared MoveCommand untouched, so either may be called
 * while a move is being built.
 */
#include "core/rules/departure_readiness.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/rules/rules_fixture.h"
#include "core/tables/game_state.h"

namespace {

using DepartureReadinessTest = RulesTest;

// The Station is place 14. Platforms: 68, 70, 71, 72, 73, 75, 92, 93; road 76
// is a parcels siding of the Station, 74 an ordinary siding there, 100 a
// carriage road where parcels trains may stand too.
TEST_F(DepartureReadinessTest, WhichRoadsADepartureMayLeaveFrom) {
  // Fields follow the order of the Departure helper's arguments, so each row reads as destination,
  // origin, train type, the road tried and the expected answer.
  struct Case {
    const char* what;
    int32_t to, from;
    uint8_t type;
    int32_t road;
    bool canLeave;
  };
  const Case cases[] = {
      {"north from a south-only platform", 4, 14, 4, 68, false},
      {"north from the other platforms", 4, 14, 4, 70, true},
      {"south from a north-only platform", 28, 14, 4, 73, false},
      {"south from platform 4", 28, 14, 4, 71, false},
      {"south from platform 9", 28, 14, 4, 68, true},
      {"to Alloa from platform 2", 9, 14, 0, 73, false},
      {"to Alloa from platform 5", 9, 14, 0, 70, true},
      {"the bars hold whatever the place", 4, 15, 12, 92, false},
      {"passenger train in a siding of its place", 4, 14, 4, 76, false},
      {"parcels train in a parcels siding", 4, 14, 5, 76, true},
      {"parcels train in a carriage road", 4, 14, 5, 100, true},
      {"parcels train in another siding", 4, 14, 5, 74, false},
      {"milk train in a siding", 4, 14, 6, 74, true},
      {"freight in a siding", 4, 14, 9, 74, true},
      {"passenger train away from its place", 4, 15, 4, 51, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every departure is booked for 605; only place, type and road vary between rows.
    const int32_t d = Departure(c.to, 605, c.from, c.type);
    EXPECT_EQ(DepartureCanLeaveRoad(c.road, d), c.canLeave);
    EXPECT_EQ(DepartureLeaveTest(c.road, d).CanLeave, c.canLeave);
  }
  // Index 0 and one past DepartureCount are not departures; the road test then answers true rather
  // than refusing.
  EXPECT_TRUE(DepartureCanLeaveRoad(68, 0));
  EXPECT_TRUE(DepartureCanLeaveRoad(68, Departures.DepartureCount + 1));
}

// An arrival with the same time and place, whose portion is ready and bound to the departure,
// makes it a through train, which may then leave the parcels siding 76 that otherwise refuses a
// passenger train.
TEST_F(DepartureReadinessTest, AThroughTrainMayLeaveFromAnyRoadAndTheTestWritesNothing) {
  const int32_t d = Departure(4, 605, 14, 4);
  const int32_t a = Arrival(28, 605, 14, 4);
  Portion(a, 0, d, psReady);
  // Cleared first so the later check shows that the leave test did not set the global flag itself.
  MoveCommand.IsThroughTrain = false;

  EXPECT_TRUE(DepartureCanLeaveRoad(76, d));
  TLeaveTest test = DepartureLeaveTest(76, d);
  EXPECT_TRUE(test.CanLeave);
  EXPECT_TRUE(test.AskedThroughTrain);
  EXPECT_TRUE(test.ThroughTrain);
  EXPECT_FALSE(MoveCommand.IsThroughTrain);

  // Booked a minute apart, it is no through train.
  Arrivals.ArrTime.Write(a) = 604;
  // With the arrival a minute early the through-train answer is false, so road 76 is refused
  // again, while the question was still asked.
  test = DepartureLeaveTest(76, d);
  EXPECT_FALSE(test.CanLeave);
  EXPECT_TRUE(test.AskedThroughTrain);
  EXPECT_FALSE(test.ThroughTrain);
}

// Freight, a departure away from its own place, and a road barred by direction all skip the
// through-train question; the barred road still refuses.
TEST_F(DepartureReadinessTest, FreightTrainsAwayFromTheirPlaceAndOneWayRoadsAreNotAskedAboutThrough) {
  const int32_t freight = Departure(4, 605, 14, 9);
  const int32_t away = Departure(4, 605, 15, 4);
  const int32_t barred = Departure(4, 605, 14, 4);
  EXPECT_FALSE(DepartureLeaveTest(74, freight).AskedThroughTrain);
  EXPECT_FALSE(DepartureLeaveTest(70, away).AskedThroughTrain);
  EXPECT_FALSE(DepartureLeaveTest(68, barred).AskedThroughTrain);
  EXPECT_FALSE(DepartureLeaveTest(68, barred).CanLeave);
}

TEST_F(DepartureReadinessTest, TheLocoEndFollowsTheDirection) {
  // Northbound departures couple at end 1 and southbound at end 2; anything out of range falls
  // back to end 1.
  EXPECT_EQ(DepartureDirection(Departure(4, 605, 14, 4)), 1);
  EXPECT_EQ(DepartureDirection(Departure(28, 605, 14, 4)), 2);
  EXPECT_EQ(DepartureDirection(0), 1);
  EXPECT_EQ(DepartureDirection(Departures.DepartureCount + 1), 1);
}

// A passenger train for Perth (north, loco end 1) formed on platform 5.
class CheckDepartureReadyTest : public RulesTest {
 protected:
  // Each case in the tests below resets these same fields before changing one, because the cases
  // share a single departure and platform.
  CheckDepartureReadyTest() {
    d = Departure(4, 605, 14, 4);
    Departures.DepState.Write(d) = dsFormed;
    Roads.RoadState.Write(kPlatform) = rsDeparture;
    Roads.RoadOccupant.Write(kPlatform) = d;
    Roads.RoadEndCoupled.Write(kPlatform)[1] = true;
  }
  // Platform 70 may be left northwards, so the base setup passes the road test.
  static constexpr int32_t kPlatform = 70;
  int32_t d = 0;
};

TEST_F(CheckDepartureReadyTest, ReadyOnlyWhenEveryConditionHolds) {
  struct Case {
    const char* what;
    std::function<void(int32_t d)> change;
    TDepState expected;
  };
  // With DepTime 601 as the base, 605 still counts as soon enough while 606 does not; freight uses
  // a wider window, 659 ready and 660 not. A light engine is ready regardless of time and without
  // a coupled loco.
  const Case cases[] = {
      {"as formed", [](int32_t) {}, dsReady},
      {"five minutes before", [](int32_t x) { Departures.DepTime.Write(x) = 605; }, dsReady},
      {"six minutes before", [](int32_t x) { Departures.DepTime.Write(x) = 606; }, dsFormed},
      {"still gathering", [](int32_t x) { Departures.DepState.Write(x) = dsGathering; }, dsGathering},
      {"already leaving", [](int32_t x) { Departures.DepState.Write(x) = dsLeaving; }, dsLeaving},
      {"loco at the wrong end",
       [](int32_t) {
         // Coupled only at end 2 while heading north, so the loco is at the wrong end.
         Roads.RoadEndCoupled.Write(kPlatform)[1] = false;
         Roads.RoadEndCoupled.Write(kPlatform)[2] = true;
       },
       dsFormed},
      {"no loco coupled at either end", [](int32_t) { Roads.RoadEndCoupled.Write(kPlatform)[1] = false; }, dsFormed},
      {"away from its place", [](int32_t x) { Departures.DepFromPlace.Write(x) = 15; }, dsFormed},
      {"on a road it may not leave from", [](int32_t x) { Departures.DepToPlace.Write(x) = 28; }, dsFormed},
      {"the road holds stock", [](int32_t) { Roads.RoadState.Write(kPlatform) = rsStock; }, dsFormed},
      {"another departure is the occupant", [](int32_t) { Roads.RoadOccupant.Write(kPlatform) = 99; }, dsFormed},
      {"a light engine is ready at once",
       [](int32_t x) {
         Departures.DepType.Write(x) = 8;
         Departures.DepTime.Write(x) = 700;
         Roads.RoadEndCoupled.Write(kPlatform)[1] = false;
       },
       dsReady},
      {"freight within the hour",
       [](int32_t x) {
         Departures.DepType.Write(x) = 9;
         Departures.DepTime.Write(x) = 659;
       },
       dsReady},
      {"freight an hour ahead",
       [](int32_t x) {
         Departures.DepType.Write(x) = 9;
         Departures.DepTime.Write(x) = 660;
       },
       dsFormed},
  };
  // Kept under its own name so the lambdas receive the departure index rather than capturing the
  // fixture.
  const int32_t base = d;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Departures.DepTime.Write(base) = 601;
    Departures.DepType.Write(base) = 4;
    Departures.DepToPlace.Write(base) = 4;
    Departures.DepFromPlace.Write(base) = 14;
    Departures.DepState.Write(base) = dsFormed;
    Roads.RoadState.Write(kPlatform) = rsDeparture;
    Roads.RoadOccupant.Write(kPlatform) = base;
    Roads.RoadEndCoupled.Write(kPlatform)[1] = true;
    Roads.RoadEndCoupled.Write(kPlatform)[2] = false;
    c.change(base);
    CheckDepartureReady(base, kPlatform);
    EXPECT_EQ(Departures.DepState[base], c.expected);
  }
}

// Road 0, road 255, departure 0 and one past DepartureCount are each rejected before any state is
// read or written.
TEST_F(CheckDepartureReadyTest, AnythingThatIsNotARoadOrADepartureChangesNothing) {
  CheckDepartureReady(d, 0);
  CheckDepartureReady(d, 255);
  CheckDepartureReady(0, kPlatform);
  CheckDepartureReady(Departures.DepartureCount + 1, kPlatform);
  EXPECT_EQ(Departures.DepState[d], dsFormed);
}

TEST_F(CheckDepartureReadyTest, ATrainLeavingByEndTwoMayBeTheRearPartOfTheRoad) {
  // Two trains on platform 9: stock at the front, a departure for Glasgow
  // (south, loco end 2) behind it.
  const int32_t road = 68;
  // Southbound, so it must leave by end 2, the end coupled below.
  const int32_t south = Departure(28, 605, 14, 4);
  Departures.DepState.Write(south) = dsFormed;
  Roads.RoadState.Write(road) = rsStock;
  Roads.RoadOccupant.Write(road) = 1;
  Roads.RoadState2.Write(road) = rsDeparture;
  Roads.RoadOccupant2.Write(road) = south;
  Roads.RoadEndCoupled.Write(road)[2] = true;
  CheckDepartureReady(south, road);
  EXPECT_EQ(Departures.DepState[south], dsReady);

  // The rear train is another departure's: nothing.
  Departures.DepState.Write(south) = dsFormed;
  // Rear slot now names the fixture's departure, not this one.
  Roads.RoadOccupant2.Write(road) = d;
  CheckDepartureReady(south, road);
  EXPECT_EQ(Departures.DepState[south], dsFormed);

  // The main train with something behind it cannot leave by end 2.
  Roads.RoadState.Write(road) = rsDeparture;
  Roads.RoadOccupant.Write(road) = south;
  Roads.RoadState2.Write(road) = rsStock;
  Roads.RoadOccupant2.Write(road) = 1;
  CheckDepartureReady(south, road);
  EXPECT_EQ(Departures.DepState[south], dsFormed);
  // Once the rear slot is empty the main train can leave by end 2 and becomes ready.
  Roads.RoadState2.Write(road) = rsEmpty;
  Roads.RoadOccupant2.Write(road) = 0;
  CheckDepartureReady(south, road);
  EXPECT_EQ(Departures.DepState[south], dsReady);
}

TEST_F(CheckDepartureReadyTest, TheReadinessTestLeavesTheMoveInHandAlone) {
  // d is wholly formed by an arrival of its own minute, which would make it
  // a through train for the move query.
  const int32_t a = Arrival(28, 605, 14, 4);
  Departures.DepTime.Write(d) = 605;
  Portion(a, 0, d, psReady);
  // Cleared so that any write made by the readiness check would show up.
  MoveCommand.IsThroughTrain = false;
  CheckDepartureReady(d, kPlatform);
  EXPECT_EQ(Departures.DepState[d], dsReady);
  EXPECT_FALSE(MoveCommand.IsThroughTrain);
}

}  // namespace
