/*
 * Checks what SimulationStep does when a road's timed state runs out. Cases include locos landing,
 * coaling and turning, colliery loads finishing, departures leaving by an exit or a platform,
 * arrivals landing or leaving, and stock on a platform being formed into departures. Each test
 * lays out the approach entry and the road itself in the global Roads, Locos, Departures, Arrivals
 * and Portions tables. It sets the road's timer to end in the next step, runs one step and checks
 * the tables, score and shown messages. The entry-road fixture also drives the per-place arrival
 * queues through AdmitNextArrival.
 */
#include "core/rules/road_states.h"

#include <gtest/gtest.h>

#include "core/rules/arrivals.h"
#include "core/rules/roads.h"
#include "core/rules/sim_step.h"
#include "core/tables/constant_tables.h"
#include "core/tables/game_state.h"
#include "rules_fixture.h"

namespace {

class RoadStatesTest : public RulesTest {
 protected:
  // Road r's timer runs out in the next step.
  static void EndsNextStep(int32_t r, TRoadState state) {
    // A timer of 1 makes the first SimulationStep end the state, so each test sees that road's
    // end-of-state handling exactly once.
    Roads.RoadState.Write(r) = state;
    Roads.RoadTimer.Write(r) = 1;
  }
  // The stock on the approach of platform 72: a portion of each train in
  // order, uncoupled where one train meets the next.
  static std::vector<int32_t> StockOnApproach(const std::vector<int32_t>& trains) {
    std::vector<int32_t> portions;
    for (const int32_t d : trains) portions.push_back(Portion(0, 0, d, psReady));
    Stock(ApproachEntryOf(72), portions, {portions.front()});
    return portions;
  }
  // Matches by substring, since the full messages carry names and times after the fixed text.
  static bool Shown(const std::vector<std::string>& texts, const std::string& text) {
    for (const auto& t : texts) {
      if (t.find(text) != std::string::npos) return true;
    }
    return false;
  }
};

// The loco waits in slot 2 of the approach and lands in slot 1 of shed road 39. Its location moves
// to the road, the approach slot is cleared and the road returns to empty.
TEST_F(RoadStatesTest, LightEngineArrivingOnAShedRoadJoinsTheQueue) {
  const int32_t loco = Loco(5);
  Roads.RoadLocoSlots.Write(ApproachEntryOf(39))[2] = loco;
  Locos.LocoLocation.Write(loco) = ApproachEntryOf(39);
  EndsNextStep(39, rsLocoArriving);
  SimulationStep();
  EXPECT_EQ(Roads.RoadLocoSlots[39][1], loco);
  EXPECT_EQ(Locos.LocoLocation[loco], 39);
  EXPECT_EQ(Roads.RoadState[39], rsEmpty);
  EXPECT_EQ(Roads.RoadLocoSlots[ApproachEntryOf(39)][2], 0);
}

TEST_F(RoadStatesTest, LocoNeedingCoalOnTheCoalingSpotStartsCoaling) {
  // The needs-coal condition is what turns an approach into coaling. The message about missing
  // coal is matched by substring only.
  const int32_t loco = Loco(5);
  Locos.LocoCondition[loco] = lcNeedsCoal;
  Roads.RoadLocoSlots.Write(ApproachEntryOf(118))[1] = loco;
  EndsNextStep(118, rsApproaching);
  TakeShown();
  SimulationStep();
  EXPECT_EQ(Roads.RoadLocoSlots[118][1], loco);
  EXPECT_EQ(Locos.LocoLocation[loco], 118);
  EXPECT_GE(Locos.LocoServiceTimer[loco], 32);  // 33..42, one step already run
  EXPECT_LE(Locos.LocoServiceTimer[loco], 42);
  EXPECT_TRUE(Shown(TakeShown(), "No loco coal available in BLC"));
}

TEST_F(RoadStatesTest, TurningOnATurntableFlipsTheFacing) {
  const int32_t loco = Loco(5);
  Roads.RoadLocoSlots.Write(25)[1] = loco;
  Locos.LocoLocation.Write(loco) = 25;
  // The facing is read before the step, so the check holds whichever way the loco started.
  const bool facing = Locos.LocoFacing[loco];
  EndsNextStep(25, rsTurning);
  SimulationStep();
  EXPECT_NE(Locos.LocoFacing[loco], facing);
  EXPECT_EQ(Roads.RoadState[25], rsEmpty);
}

TEST_F(RoadStatesTest, CollieryLoadCompletes) {
  // The portion being worked becomes ready, and the road goes from loading to plain stock.
  const int32_t p = Portion(0, 0, 0, psBeingWorked, 4);
  Roads.RoadOccupant.Write(207) = p;
  EndsNextStep(207, rsCollieryLoading);
  TakeShown();
  SimulationStep();
  EXPECT_EQ(Roads.RoadState[207], rsStock);
  EXPECT_EQ(Portions.PortionState[p], psReady);
  EXPECT_TRUE(Shown(TakeShown(), "Coal traffic now ready in FL1"));
}

TEST_F(RoadStatesTest, DepartureRunningOffByAnExitIsGoneAndJudged) {
  const int32_t loco = Loco(5);
  const int32_t d = Departure(1, 570, 14, 2);  // due at 09:30, leaving half an hour late
  Departures.DepState.Write(d) = dsLeaving;
  const int32_t a = ApproachEntryOf(2);
  Roads.RoadOccupant.Write(a) = d;
  Roads.RoadLocoSlots.Write(a)[2] = loco;
  Locos.LocoLocation.Write(loco) = a;
  EndsNextStep(2, rsApproaching);
  const int32_t score = Scoring.Score;
  SimulationStep();
  // The loco is sent to the gone location for d, and the late running lowers the score.
  // LocoLocation[0] staying 0 shows that the approach's empty slots, which hold 0, were not given
  // a location as if they held a loco.
  EXPECT_EQ(Locos.LocoLocation[loco], GoneWithDepartureLocation(d));
  EXPECT_EQ(Roads.RoadState[2], rsEmpty);
  EXPECT_EQ(Roads.RoadOccupant[a], 0);
  EXPECT_LT(Scoring.Score, score);
  EXPECT_EQ(Locos.LocoLocation[0], 0);
}

TEST_F(RoadStatesTest, LightEngineInAnOuterSlotRunningOffIsGoneToo) {
  // Mended: the gone location went only to the lead slot's loco.
  const int32_t loco = Loco(5);
  const int32_t a = ApproachEntryOf(2);
  Roads.RoadLocoSlots.Write(a)[1] = loco;
  Locos.LocoLocation.Write(loco) = a;
  EndsNextStep(2, rsApproaching);
  SimulationStep();
  // With no departure on the approach, the loco is sent to the gone location for departure 0.
  EXPECT_EQ(Locos.LocoLocation[loco], GoneWithDepartureLocation(0));
  EXPECT_EQ(Locos.LocoLocation[0], 0);
}

TEST_F(RoadStatesTest, LightEngineDepartureLandingIsReadyAtOnce) {
  // Decided: the occupant is set before the readiness test; set after, a
  // departure leaving by end 1 was never found ready at its landing.
  const int32_t loco = Loco(5);
  const int32_t d = Departure(1, 620, 14, 8);
  Departures.DepState.Write(d) = dsFormed;
  const int32_t a = ApproachEntryOf(72);
  Roads.RoadState.Write(a) = rsDeparture;
  Roads.RoadOccupant.Write(a) = d;
  Roads.RoadLocoSlots.Write(a)[2] = loco;
  Roads.RoadEndCoupled.Write(a)[1] = true;
  EndsNextStep(72, rsApproaching);
  SimulationStep();
  EXPECT_EQ(Roads.RoadState[72], rsDeparture);
  EXPECT_EQ(Roads.RoadOccupant[72], d);
  // A type 8 departure lands with its loco in slot 2 and end 1 coupled, and it is made ready in
  // the same step.
  EXPECT_EQ(Departures.DepState[d], dsReady);
  EXPECT_EQ(Locos.LocoLocation[loco], 72);
}

TEST_F(RoadStatesTest, StockAsSecondOccupantIsNeverTakenForADeparture) {
  // Decided: the second occupant is a departure only in state 3 or 12.
  const int32_t d = Departure(1, 620, 14, 9);
  Departures.DepState.Write(d) = dsFormed;
  const int32_t other = Departure(1, 700, 14, 9, "Perth", 0, "101A");
  Departures.DepRoad.Write(other) = 5;
  Departures.DepState.Write(other) = dsFormed;
  const int32_t a = ApproachEntryOf(72);
  Roads.RoadState.Write(a) = rsDeparture;
  Roads.RoadOccupant.Write(a) = d;
  Roads.RoadState2.Write(a) = rsStock;
  Roads.RoadOccupant2.Write(a) = other;  // a portion number that happens to be a departure's
  EndsNextStep(72, rsApproaching);
  SimulationStep();
  // other keeps its road and state, so the stock occupant was not handled as a departure, while d
  // itself lands on 72.
  EXPECT_EQ(Departures.DepRoad[other], 5);
  EXPECT_EQ(Departures.DepState[other], dsFormed);
  EXPECT_EQ(Departures.DepRoad[d], 72);
}

TEST_F(RoadStatesTest, LocoEnteringAnEmptyPlatformStopsBesideTheLocoAtTheFarEnd) {
  const int32_t standing = Loco(5);
  const int32_t coming = Loco(5);
  Roads.RoadLocoSlots.Write(72)[3] = standing;
  Locos.LocoLocation.Write(standing) = 72;
  const int32_t a = ApproachEntryOf(72);
  Roads.RoadLocoSlots.Write(a)[2] = coming;
  EndsNextStep(72, rsLocoArriving);
  SimulationStep();
  // The arriving loco takes slot 3 and the loco already standing there is pushed outward into slot
  // 4.
  EXPECT_EQ(Roads.RoadLocoSlots[72][3], coming);
  EXPECT_EQ(Roads.RoadLocoSlots[72][4], standing);
  EXPECT_EQ(Locos.LocoLocation[coming], 72);
}

TEST_F(RoadStatesTest, ArrivalLeavingARoadOutsideItsPlaceEmptiesItSilently) {
  const int32_t A = Arrival(1, 600, 14, 2);
  Roads.RoadOccupant.Write(12) = A;
  EndsNextStep(12, rsArrival);
  TakeShown();
  SimulationStep();
  // Road 12 is not where this arrival is handled, so the road empties without the arrival message.
  EXPECT_EQ(Roads.RoadState[12], rsEmpty);
  EXPECT_EQ(Roads.RoadOccupant[12], 0);
  EXPECT_FALSE(Shown(TakeShown(), "A train has arrived"));
}

TEST_F(RoadStatesTest, LightEngineArrivalAtItsPlaceFormsNothingAndKeepsItsLoco) {
  const int32_t loco = Loco(5);
  const int32_t A = Arrival(1, 600, 14, 8);
  Roads.RoadOccupant.Write(72) = A;
  Roads.RoadLocoSlots.Write(72)[2] = loco;
  Locos.LocoLocation.Write(loco) = 72;
  EndsNextStep(72, rsArrival);
  TakeShown();
  SimulationStep();
  const auto shown = TakeShown();
  // A type 8 arrival is found to have no missing disposal, and its loco keeps its slot on the
  // emptied road.
  EXPECT_TRUE(Shown(shown, "A train has arrived at "));
  EXPECT_FALSE(Shown(shown, "Missing disposal"));
  EXPECT_EQ(Roads.RoadState[72], rsEmpty);
  EXPECT_EQ(Roads.RoadLocoSlots[72][2], loco);
}

TEST_F(RoadStatesTest, LateArrivalLandingOnAPlatformIsPenalisedThenArrivesAsStock) {
  const int32_t A = Arrival(1, 590, 14, 2);  // ten minutes late
  const int32_t p = Portion(A, 0, 0, psNotArrived);
  const int32_t a = ApproachEntryOf(72);
  Roads.RoadState.Write(a) = rsArrival;
  Roads.RoadOccupant.Write(a) = A;
  EndsNextStep(72, rsApproaching);
  const int32_t score = Scoring.Score;
  TakeShown();
  SimulationStep();
  // The late landing is penalised at once. The road stays in the arrival state with its timer set
  // to 1, so the arrival message waits for the next step.
  EXPECT_EQ(Roads.RoadState[72], rsArrival);
  EXPECT_EQ(Roads.RoadOccupant[72], A);
  EXPECT_EQ(Roads.RoadTimer[72], 1);
  EXPECT_LT(Scoring.Score, score);
  EXPECT_FALSE(Shown(TakeShown(), "A train has arrived"));
  SimulationStep();
  // On the second step the arrival message appears, and the road becomes stock headed by the
  // arrival's portion, now at least ready.
  EXPECT_TRUE(Shown(TakeShown(), "A train has arrived at " + std::string(PlaceNames[14])));
  EXPECT_EQ(Roads.RoadState[72], rsStock);
  EXPECT_EQ(Roads.RoadOccupant[72], p);
  EXPECT_EQ(Portions.PortionRoad[p], 72);
  EXPECT_GE(Portions.PortionState[p], psReady);
}

TEST_F(RoadStatesTest, StockLeftBehindIsTwoTrainsWhateverTheirTimesButOneOnlyWhenDue) {
  // Something has left the front of the platform; a chain of two passenger
  // trains due in an hour stays.
  const int32_t front = Departure(4, 700, 14, 4);
  const int32_t rear = Departure(28, 700, 14, 4);
  StockOnApproach({front, rear});
  EndsNextStep(72, rsStock);
  SimulationStep();
  // The front train's departure fills the first occupant and the rear train's the second,
  // following the uncoupled link that StockOnApproach leaves after the first portion.
  EXPECT_EQ(Roads.RoadState[72], rsDeparture);
  EXPECT_EQ(Roads.RoadOccupant[72], front);
  EXPECT_EQ(Roads.RoadState2[72], rsDeparture);
  EXPECT_EQ(Roads.RoadOccupant2[72], rear);

  // One train six minutes off stays stock.
  ClearRoad(72);
  const int32_t later = Departure(4, 606, 14, 4);
  const std::vector<int32_t> portions = StockOnApproach({later});
  EndsNextStep(72, rsStock);
  SimulationStep();
  // A single train that is not yet due stays stock under its first portion.
  EXPECT_EQ(Roads.RoadState[72], rsStock);
  EXPECT_EQ(Roads.RoadOccupant[72], portions.front());
}

TEST_F(RoadStatesTest, StockLandingIsFormedIntoOneTrainDueButNeverIntoTwo) {
  const int32_t due = Departure(4, 605, 14, 4);
  StockOnApproach({due});
  EndsNextStep(72, rsApproaching);
  SimulationStep();
  // One due train on the landing chain is formed into its departure, and that departure's road is
  // set to 72.
  EXPECT_EQ(Roads.RoadState[72], rsDeparture);
  EXPECT_EQ(Roads.RoadOccupant[72], due);
  EXPECT_EQ(Departures.DepRoad[due], 72);

  ClearRoad(72);
  const int32_t front = Departure(4, 605, 14, 4);
  const int32_t rear = Departure(28, 605, 14, 4);
  const std::vector<int32_t> portions = StockOnApproach({front, rear});
  EndsNextStep(72, rsApproaching);
  SimulationStep();
  // Two due trains are not formed: the chain stays stock under its first portion, and the second
  // occupant stays empty.
  EXPECT_EQ(Roads.RoadState[72], rsStock);
  EXPECT_EQ(Roads.RoadOccupant[72], portions.front());
  EXPECT_EQ(Roads.RoadState2[72], rsEmpty);
}

TEST_F(RoadStatesTest, DepartureLeavingAPlatformTakesItsLocoAndLeavesTheRoadEmpty) {
  const int32_t loco = Loco(5);
  const int32_t d = Departure(12, 600, 14, 2);  // to a local place
  Departures.DepState.Write(d) = dsLeaving;
  Departures.DepRoad.Write(d) = 72;
  Roads.RoadOccupant.Write(72) = d;
  Roads.RoadLocoSlots.Write(72)[2] = loco;
  Roads.RoadEndCoupled.Write(72)[1] = true;
  Locos.LocoLocation.Write(loco) = 72;
  const int32_t a = ApproachEntryOf(72);
  Roads.RoadLocoSlots.Write(a)[2] = loco;  // the loco that left, nothing stays behind
  Roads.RoadEndCoupled.Write(a)[1] = true;
  EndsNextStep(72, rsDeparture);
  SimulationStep();
  // The platform's slot and end coupling are cleared, the departure loses its road, and the
  // approach's record of the loco is cleared as well.
  EXPECT_EQ(Roads.RoadState[72], rsEmpty);
  EXPECT_EQ(Roads.RoadOccupant[72], 0);
  EXPECT_EQ(Roads.RoadLocoSlots[72][2], 0);
  EXPECT_FALSE(Roads.RoadEndCoupled[72][1]);
  EXPECT_EQ(Departures.DepRoad[d], 0);
  EXPECT_EQ(Roads.RoadLocoSlots[a][2], 0);
}

TEST_F(RoadStatesTest, JoiningEngineLeavingHandsTheTrainToItsOwnLoco) {
  const int32_t joining = Loco(5);
  const int32_t own = Loco(5);
  const int32_t d = Departure(1, 620, 14, 2);
  Departures.DepState.Write(d) = dsFormed;
  Roads.RoadOccupant.Write(72) = d;
  Roads.RoadLocoSlots.Write(72)[2] = joining;
  Roads.RoadLocoSlots.Write(72)[3] = own;
  Roads.RoadEndCoupled.Write(72)[1] = true;
  Roads.RoadEndCoupled.Write(72)[2] = true;
  Locos.LocoLocation.Write(joining) = 72;
  Locos.LocoLocation.Write(own) = 72;
  const int32_t a = ApproachEntryOf(72);
  Roads.RoadLocoSlots.Write(a)[2] = joining;  // left by end 1
  Roads.RoadState.Write(a) = rsJoinedDeparture;
  Roads.RoadOccupant.Write(a) = d;
  EndsNextStep(72, rsJoinedDeparture);
  SimulationStep();
  // The joining loco leaves from slot 2 and the train's own loco moves from slot 3 into slot 2.
  // End 1 stays coupled, end 2 is released, and the road returns to a plain departure.
  EXPECT_EQ(Roads.RoadState[72], rsDeparture);
  EXPECT_EQ(Roads.RoadOccupant[72], d);
  EXPECT_EQ(Roads.RoadLocoSlots[72][2], own);
  EXPECT_EQ(Roads.RoadLocoSlots[72][3], 0);
  EXPECT_TRUE(Roads.RoadEndCoupled[72][1]);
  EXPECT_FALSE(Roads.RoadEndCoupled[72][2]);
  EXPECT_EQ(Departures.DepRoad[d], 72);
}

TEST_F(RoadStatesTest, LocoChangingEndsTakesTheSlotsRecordedOnTheApproach) {
  const int32_t loco = Loco(5);
  Roads.RoadLocoSlots.Write(72)[2] = loco;
  Locos.LocoLocation.Write(loco) = 72;
  const int32_t a = ApproachEntryOf(72);
  Roads.RoadLocoSlots.Write(a)[3] = loco;
  EndsNextStep(72, rsLocoChangingEnds);
  SimulationStep();
  // The approach's slot 3 says where the loco ends up. It moves there from slot 2, and the
  // approach record is cleared.
  EXPECT_EQ(Roads.RoadState[72], rsEmpty);
  EXPECT_EQ(Roads.RoadLocoSlots[72][2], 0);
  EXPECT_EQ(Roads.RoadLocoSlots[72][3], loco);
  EXPECT_EQ(Roads.RoadLocoSlots[a][3], 0);
}

TEST_F(RoadStatesTest, FreightLandingOnAPlatformIsReadyWhenItCanLeaveFromThere) {
  // A freight is ready as it lands when coupled at its leading end, due
  // within the hour and on a road that leads its way: PL3 leads only to the
  // south end, PL2 only to the north.
  struct Case {
    int32_t road;
    int32_t to;
    int32_t time;
    TDepState expected;
  };
  const Case cases[] = {
      {72, 27, 640, dsReady},   // south, due in 40 minutes
      {72, 27, 665, dsFormed},  // not due for over an hour
      {72, 1, 640, dsFormed},   // north: not from this road
      {73, 1, 640, dsReady},    // north, leaving by end 1
      {73, 27, 640, dsFormed},  // south: not from this road
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "road " << c.road << " to " << c.to << " at " << c.time);
    const int32_t loco = Loco(5);
    const int32_t d = Departure(c.to, c.time, 14, 9);
    Departures.DepState.Write(d) = dsFormed;
    const int32_t a = ApproachEntryOf(c.road);
    // The lead slot follows the destination. Going to 27, the loco sits in slot 3 and end 2 is
    // coupled; going to 1, it sits in slot 2 and end 1 is coupled.
    const int32_t lead = c.to > 14 ? 3 : 2;
    Roads.RoadState.Write(a) = rsDeparture;
    Roads.RoadOccupant.Write(a) = d;
    Roads.RoadLocoSlots.Write(a)[lead] = loco;
    Roads.RoadEndCoupled.Write(a)[lead == 2 ? 1 : 2] = true;
    EndsNextStep(c.road, rsApproaching);
    SimulationStep();
    EXPECT_EQ(Roads.RoadState[c.road], rsDeparture);
    EXPECT_EQ(Roads.RoadOccupant[c.road], d);
    EXPECT_EQ(Departures.DepRoad[d], c.road);
    EXPECT_EQ(Departures.DepState[d], c.expected);
    // Each case clears the road so that the next one lands on an empty platform.
    ClearRoad(c.road);
  }
}

// ------------------------------------------------------------ entry roads

class EntryRoadTest : public RoadStatesTest {
 protected:
  static constexpr int32_t kPerth = 4;
  EntryRoadTest() {
    InitAllPlaceArrivals();
    Arrival(7, 0, 14, 8);  // the day's placeholder, never queued
  }
  // An arrival from Perth hauled by a loco of its own.
  static int32_t PerthArrival(int32_t time, uint8_t type, int32_t& loco) {
    // Each call makes a new loco and gives its diagram to the arrival.
    loco = Loco(5);
    return Arrival(kPerth, time, 14, type, Locos.LocoDiagram[loco]);
  }
  static void EndBlock() {
    // Marks the newest arrival as the place's last and advances both the passenger and freight
    // queues, so AdmitNextArrival has an arrival to admit.
    Places.PlaceLastArrival[kPerth] = Arrivals.ArrivalCount;
    AdvancePlacePassengerArrival(kPerth);
    AdvancePlaceFreightArrival(kPerth);
  }
};

TEST_F(EntryRoadTest, AnArrivalStartingInLetsTheNextOneOfItsPlaceUp) {
  int32_t firstLoco = 0;
  int32_t nextLoco = 0;
  const int32_t first = PerthArrival(620, 0, firstLoco);
  const int32_t next = PerthArrival(700, 0, nextLoco);
  EndBlock();
  AdmitNextArrival(kPerth);
  ASSERT_EQ(Roads.RoadOccupant[1], first);
  Arrivals.ArrDelay.Write(first) = 7;
  Places.PlaceHoldCount[kPerth] = 2;
  Roads.RoadTimer.Write(1) = 1;  // the first leg of its move into the layout has begun
  TakeShown();
  SimulationStep();
  // Once the first arrival starts in, the place's next passenger arrival is admitted onto entry
  // road 1 with its own loco. The first arrival's delay of 7 passes to its loco, the place's hold
  // count is cleared, and no duplicate is reported.
  EXPECT_EQ(Places.PlaceNextPassArrival[kPerth], next);
  EXPECT_EQ(Roads.RoadState[1], rsArrival);
  EXPECT_EQ(Roads.RoadOccupant[1], next);
  EXPECT_EQ(Locos.LocoLocation[nextLoco], 1);
  EXPECT_EQ(Locos.LocoArrivalDelay[firstLoco], 7);
  EXPECT_EQ(Places.PlaceHoldCount[kPerth], 0);
  EXPECT_FALSE(Shown(TakeShown(), "Duplicate arrival"));
}

TEST_F(EntryRoadTest, TheLastArrivalOfAPlaceLeavesItsEntryRoadEmpty) {
  int32_t loco = 0;
  const int32_t only = PerthArrival(620, 10, loco);  // a freight
  EndBlock();
  AdmitNextArrival(kPerth);
  ASSERT_EQ(Roads.RoadOccupant[1], only);
  Roads.RoadTimer.Write(1) = 1;
  SimulationStep();
  // A type 10 arrival goes through the freight queue. With nothing after it the queue becomes 0,
  // and entry road 1 is emptied.
  EXPECT_EQ(Places.PlaceNextFreightArrival[kPerth], 0);
  EXPECT_EQ(Roads.RoadState[1], rsEmpty);
  EXPECT_EQ(Roads.RoadOccupant[1], 0);
}

TEST_F(EntryRoadTest, TheSameArrivalComingUpAgainIsReported) {
  // The returning light engine is never moved past in its queue; should the
  // queue still name it, it comes up again and the game says so.
  int32_t loco = 0;
  const int32_t light = PerthArrival(620, 8, loco);
  EndBlock();
  ReturningLocos.ReturningLocoArrival = light;
  AdmitNextArrival(kPerth);
  ASSERT_EQ(Roads.RoadOccupant[1], light);
  Roads.RoadTimer.Write(1) = 1;
  TakeShown();
  SimulationStep();
  // The returning loco's arrival is recorded before admission. After the step that same arrival
  // still occupies road 1, and the duplicate message is shown.
  EXPECT_EQ(Roads.RoadOccupant[1], light);
  EXPECT_TRUE(Shown(TakeShown(), "Duplicate arrival"));
}

}  // namespace
