#include "movement/move_validation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/rules/game_reset.h"
#include "core/rules/loco_slots.h"
#include "core/rules/roads.h"
#include "core/tables/game_state.h"
#include "movement/move_rules_fixture.h"

namespace {

using Texts = std::vector<std::string>;

// Loco classes: LM 5 (power 5), V1 (3), CR PT (passenger power 2).
constexpr uint8_t kLM5 = 14;
constexpr uint8_t kV1 = 5;
constexpr uint8_t kCRPT = 2;

// Roads used below: 45 DD2 and 13 DD1 running lines of the North area, 69
// PL6 and 68 PL9 platforms of the Station (place 14), 105 UL1 the Up Yard
// loop (place 15), 85..90 Up Yard sidings, 184 PE2 a loop of Polmaise Jn
// (place 26), 28 ADR a siding of no place, 135 BL4 a shed road.

class MoveValidationTest : public MoveRulesTest {
 protected:
  // A loco standing in slot of road, coupled to what stands there or not,
  // as the command to move it to to.
  int32_t Engine(int32_t road, int32_t slot, bool coupled, int32_t to, uint8_t locoClass = kLM5) {
    const int32_t loco = Loco(locoClass);
    PutLoco(road, slot, loco);
    Command(road, to, loco, slot, coupled);
    return loco;
  }
};

// ------------------------------------------------------- arrival not here

TEST_F(MoveValidationTest, AnArrivalCanBeBroughtInOnlyOnceItIsNearAndStartsAfterTheHeadway) {
  struct Case {
    int32_t fromPlace;
    uint8_t type;
    int32_t now;
    int32_t stepsLeft;
    bool notHere;
    int32_t delay;
  };
  // Larbert express: running time 7, headway 1; Perth slow freight: 12 and 7.
  const Case cases[] = {
      {27, 0, 593, 3, true, 0},  {27, 0, 594, 3, false, (1 + 2 - 1) * 3 + 3 + 1},
      {27, 0, 594, 1, false, 8}, {27, 0, 600, 2, false, (1 + 0 - 1) * 3 + 2 + 1},
      {4, 12, 588, 3, true, 0},  {4, 12, 589, 3, false, (7 + 2 - 1) * 3 + 3 + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("from " + std::to_string(c.fromPlace) + " at " + std::to_string(c.now));
    Arrivals.ArrivalCount = 0;
    const int32_t a = Arrival(c.fromPlace, 600, 14, c.type);
    Arrivals.ArrDelay.Write(a) = 3;
    Occupy(251, rsArrival, a);
    Clock.GameTime = c.now;
    Clock.StepsLeftInMinute = c.stepsLeft;
    MoveFlags.ArrivalStartDelay = -1;
    EXPECT_EQ(ArrivalNotYetHere(251), c.notHere);
    if (c.notHere) {
      EXPECT_EQ(TakeShown(), Texts{"It isn't here yet"});
      EXPECT_EQ(MoveFlags.ArrivalStartDelay, -1);
    } else {
      EXPECT_TRUE(TakeShown().empty());
      EXPECT_EQ(MoveFlags.ArrivalStartDelay, c.delay);
    }
  }
}

// ------------------------------------------------------- departing moves

TEST(IsDepartingMoveTest, MovesOutOfTheAreaOrBeyondTheStationLimits) {
  ResetWholeState();
  BuildRoadTable();
  struct Case {
    int32_t from, to;
    bool departing;
  };
  const Case cases[] = {
      {45, 13, true},   {12, 13, false},  {13, 13, false},   {92, 66, true},    {91, 66, false},   {92, 67, false},
      {120, 122, true}, {120, 124, true}, {121, 123, false}, {157, 186, true},  {157, 178, true},  {158, 186, false},
      {62, 56, true},   {61, 56, false},  {175, 159, true},  {175, 168, true},  {174, 160, false}, {1, 248, true},
      {69, 2, true},    {184, 190, true}, {69, 45, false},   {250, 251, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    EXPECT_EQ(IsDepartingMove(c.from, c.to), c.departing);
  }
}

// ---------------------------------------------------------- train routing

TEST_F(MoveValidationTest, TrainRoutingReportsTheFirstFaultOfTheMove) {
  struct Case {
    int32_t place, from, to, target;
    Texts shown;
    int32_t lost;
  };
  const std::string glenvarr = "This train calls at Glenvarr";
  const Case cases[] = {
      {14, 45, 92, 92, {}, 0},  // to the Middle platforms through the Station
      {14, 45, 93, 93, {}, 0},
      {14, 45, 100, 100, {glenvarr}, 0},
      {14, 100, 45, 45, {glenvarr}, 0},
      {14, 68, 45, 45, {}, 0},  // from within the Station
      {15, 104, 106, 106, {"This train calls at Up Yard"}, 0},
      {15, 105, 106, 106, {"You lose 1 point for diverting train for Up Yard"}, 1},
      {15, 108, 107, 107, {}, 0},
      {20, 107, 111, 111, {"This train calls at Down Yard"}, 0},
      {20, 110, 107, 107, {"You lose 1 point for diverting train for Down Yard"}, 1},
      {20, 106, 107, 107, {}, 0},
      {4, 45, 43, 43, {"You lose 1 point for diverting train for main line via Dunblane"}, 1},
      {4, 45, 13, 13, {}, 0},
      {8, 17, 13, 13, {"You lose 1 point for diverting train for Port of Monteith"}, 1},
      {8, 17, 4, 4, {}, 0},
      {9, 73, 47, 47, {"You lose 1 point for diverting train for Alloa line"}, 1},
      {11, 43, 6, 6, {}, 0},
      {26, 45, 13, 13, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("place " + std::to_string(c.place) + " " + std::to_string(c.from) + " to " + std::to_string(c.to));
    Scoring.Score = 0;
    MoveCommand.TargetRoad = c.target;
    EXPECT_EQ(CheckTrainRouting(c.place, c.from, c.to), c.shown.empty());
    EXPECT_EQ(TakeShown(), c.shown);
    EXPECT_EQ(Scoring.Score, -c.lost);
  }
}

// -------------------------------------------------- departure platforms

TEST_F(MoveValidationTest, ADepartureDueSoonThatCannotLeaveTheRoadCostsAPoint) {
  struct Case {
    int32_t road;
    int32_t due;
    bool taken;
  };
  // PL9 leads only south; the Perth train is due at 10:05.
  const Case cases[] = {{68, 607, true}, {68, 608, false}, {69, 601, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.road) + " due " + std::to_string(c.due));
    Scoring.Score = 0;
    const int32_t d = Departure(4, c.due, 14, 0);
    EXPECT_EQ(CheckDeparturePlatform(c.road, d), c.taken);
    EXPECT_EQ(TakeShown(),
              c.taken ? Texts{"You lose 1 point for departure not possible from selected platform"} : Texts{});
    EXPECT_EQ(Scoring.Score, c.taken ? -1 : 0);
  }
}

// Validation keeps what the leave test found of a through train for the
// checks of the move after it; where the test does not ask, the command in
// hand keeps what it had.
TEST_F(MoveValidationTest, TheLeaveTestsAnswerOfAThroughTrainStaysWithTheMove) {
  const int32_t through = Departure(4, 605, 14, 4);
  Portion(Arrival(28, 605, 14, 4), 0, through, psReady);
  const int32_t notThrough = Departure(4, 605, 14, 4);
  Portion(Arrival(28, 604, 14, 4), 0, notThrough, psReady);
  const int32_t freight = Departure(4, 605, 14, 9);

  MoveCommand.IsThroughTrain = false;
  EXPECT_FALSE(CheckDeparturePlatform(76, through));
  EXPECT_TRUE(MoveCommand.IsThroughTrain);
  EXPECT_FALSE(CheckDeparturePlatform(74, freight));
  EXPECT_TRUE(MoveCommand.IsThroughTrain);
  EXPECT_TRUE(CheckDeparturePlatform(76, notThrough));
  EXPECT_FALSE(MoveCommand.IsThroughTrain);
  TakeShown();
}

TEST_F(MoveValidationTest, TheOnwardDepartureOfAnArrivalIsJudgedWhenItFollowsWithinSixteenMinutes) {
  struct Case {
    int32_t arrives, due;
    bool taken;
  };
  const Case cases[] = {{592, 605, true}, {592, 607, true}, {592, 608, false}, {589, 604, true}, {588, 604, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.arrives) + " then " + std::to_string(c.due));
    Scoring.Score = 0;
    // It wholly forms the Perth train, which cannot leave from PL9.
    const int32_t a = Arrival(27, c.arrives, 14, 4);
    const int32_t d = Departure(4, c.due, 14, 4);
    Portion(a, 0, d, psNotArrived);
    EXPECT_EQ(CheckOnwardDeparturePlatform(68, a), c.taken);
    EXPECT_EQ(Scoring.Score, c.taken ? -1 : 0);
    TakeShown();
  }
  const int32_t alone = Arrival(27, 600, 14, 4);
  EXPECT_FALSE(CheckOnwardDeparturePlatform(68, alone));
}

// ------------------------------------------------------------ set-up flags

TEST_F(MoveValidationTest, TheDirectionFlagsFollowTheRoadsOfTheMove) {
  struct Case {
    int32_t from, to;
    bool up, reversing;
  };
  const Case cases[] = {
      {195, 196, true, true}, {196, 195, false, true}, {202, 233, true, true},  {225, 203, false, true},
      {195, 225, true, true}, {195, 199, true, false}, {196, 225, true, false}, {90, 85, false, false},
      // The way decides: MM3 to MM1 runs by MM2 and never over the single line.
      {234, 196, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    MoveFlags.JoinTarget = 7;
    MoveFlags.JoinIntoDeparture = true;
    MoveFlags.JoinIntoArrivalLoco = true;
    Engine(c.from, c.up ? 3 : 2, false, c.to);
    ValidateMove(c.from, c.to, 0);
    TakeShown();
    EXPECT_EQ(MoveFlags.MovingUp, c.up);
    EXPECT_EQ(MoveFlags.ReversingMove, c.reversing);
    EXPECT_EQ(MoveFlags.JoinTarget, 0);
    EXPECT_FALSE(MoveFlags.JoinIntoDeparture);
    EXPECT_FALSE(MoveFlags.JoinIntoArrivalLoco);
    EXPECT_TRUE(MoveFlags.IsShuntMove);  // a light engine
    ClearRoad(c.from);
  }
}

// ------------------------------------------------ stock leaving early

// Two wagons on the Up Yard loop complete a slow goods to Perth, which runs
// north: moving down to DD2 takes it out of the area the way it runs.
class StockLeavingEarlyTest : public MoveValidationTest {
 protected:
  void SetUpStock(int32_t due) {
    d = Departure(4, due, 15, 10);
    head = Portion(0, 0, d, psReady);
    Stock(105, {head, Portion(0, 0, d, psReady)});
  }
  int32_t d = 0;
  int32_t head = 0;
};

TEST_F(StockLeavingEarlyTest, AGoodsTrainDueWithinTheHourMayLeaveEarlyWhenThePlayerAgrees) {
  struct Case {
    int32_t dueIn;
    bool asked;
    bool yes;
    bool accepted;
    Texts shown;
  };
  const Case cases[] = {
      {9, false, false, true, {}},
      {10, true, true, true, {"Do you mean the 10.10 Perth to leave early?"}},
      {30, true, true, true, {"Do you mean the 10.30 Perth to leave early?"}},
      {30, true, false, false, {"Do you mean the 10.30 Perth to leave early?"}},
      {60, true, true, true, {"Do you mean the 11.00 Perth to leave early?"}},
      {61, false, false, false, {"You lose 1 point for shunting beyond limit of shunt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dueIn);
    ClearRoad(105);
    SetUpStock(600 + c.dueIn);
    Engine(105, 2, true, 45);
    const TDepState before = Departures.DepState[d];
    if (c.asked) Answer(c.yes);
    EXPECT_EQ(ValidateMove(105, 45, head), c.accepted);
    EXPECT_EQ(TakeShown(), c.shown);
    if (c.accepted) {
      // Formed on acceptance: the train stands as its departure, ready to go.
      EXPECT_EQ(Roads.RoadState[105], rsDeparture);
      EXPECT_EQ(Roads.RoadOccupant[105], d);
      EXPECT_GE(Departures.DepState[d], dsFormed);
      EXPECT_EQ(Portions.PortionState[head], psInTrain);
      EXPECT_FALSE(MoveFlags.IsShuntMove);
    } else {
      EXPECT_EQ(Roads.RoadState[105], rsStock);
      EXPECT_EQ(Roads.RoadOccupant[105], head);
      EXPECT_EQ(Departures.DepState[d], before);
      EXPECT_EQ(Portions.PortionState[head], psReady);
    }
  }
}

TEST_F(StockLeavingEarlyTest, StockIsNotOfferedAgainstItsDirectionNorWithinItsOwnPlace) {
  SetUpStock(630);
  // Up to UM2 is out of the area, but the Perth goods runs the other way.
  Engine(105, 3, true, 122);
  EXPECT_FALSE(ValidateMove(105, 122, head));
  EXPECT_EQ(TakeShown(), Texts{"You lose 1 point for shunting beyond limit of shunt"});

  // Within the Up Yard it stays stock even when it is due at once.
  ClearRoad(105);
  SetUpStock(600);
  Engine(105, 2, true, 88);
  EXPECT_TRUE(ValidateMove(105, 88, head));
  EXPECT_TRUE(TakeShown().empty());
  EXPECT_EQ(Roads.RoadState[105], rsStock);
  EXPECT_TRUE(MoveFlags.IsShuntMove);
}

TEST_F(StockLeavingEarlyTest, StockLeavingEarlyIsMeasuredByItsOwnCoaches) {
  for (int32_t coaches : {7, 8}) {
    SCOPED_TRACE(coaches);
    ClearRoad(105);
    // Empty coaches for Larbert behind an odd wagon, drawn up onto UM2 (14 long).
    d = Departure(27, 605, 15, 7);
    const int32_t wagon = Portion(0, 0, 0, psReady, 10);
    const int32_t first = Portion(0, 0, d, psReady, coaches);
    Stock(105, {wagon, first, Portion(0, 0, d, psReady, coaches)}, {wagon});
    Engine(105, 3, true, 122);
    EXPECT_EQ(ValidateMove(105, 122, wagon), coaches == 7);
    EXPECT_EQ(TakeShown(), coaches == 7 ? Texts{} : Texts{"Train too long for UM2"});
    EXPECT_EQ(Portions.PortionState[first], coaches == 7 ? psInTrain : psReady);
  }
}

TEST_F(StockLeavingEarlyTest, OnlyThePartThatCompletesTheDepartureLeavesAsIt) {
  struct Case {
    int32_t toPlace, slot, to;
  };
  // Down to DD2 for Perth, the front part leaves; up to UM2 for Larbert, the rear.
  const Case cases[] = {{4, 2, 45}, {27, 3, 122}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    ClearRoad(105);
    d = Departure(c.toPlace, 605, 15, 10);
    const int32_t first = Portion(0, 0, d, psReady);
    const int32_t second = Portion(0, 0, d, psReady);
    const int32_t stays = Portion(0, 0, 0, psReady);
    const bool up = c.to > 105;
    if (up) {
      Stock(105, {stays, first, second}, {stays});
    } else {
      Stock(105, {first, second, stays}, {second});
    }
    Engine(105, c.slot, true, c.to);
    EXPECT_TRUE(ValidateMove(105, c.to, up ? stays : first));
    EXPECT_TRUE(TakeShown().empty());
    const int32_t departureEntry = up ? Roads.RoadOccupant2[105] : Roads.RoadOccupant[105];
    const int32_t stockEntry = up ? Roads.RoadOccupant[105] : Roads.RoadOccupant2[105];
    EXPECT_EQ(departureEntry, d);
    EXPECT_EQ(stockEntry, stays);
    EXPECT_EQ(up ? Roads.RoadState[105] : Roads.RoadState2[105], rsStock);
  }
}

// ------------------------------------------------------ class of the loco

TEST_F(MoveValidationTest, AHeavyLocoIsNotPermittedOntoTheBranches) {
  struct Case {
    uint8_t locoClass;
    int32_t to;
    Texts shown;
  };
  const Case cases[] = {
      {kLM5, 4, {"You lose 3 points for LM 5  not permitted to Port Monteith"}},
      {kV1, 4, {}},
      {kLM5, 2, {}},  // a light engine: no departure names the place beyond
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    Scoring.Score = 0;
    const int32_t loco = Engine(17, 1, false, c.to, c.locoClass);
    EXPECT_EQ(ValidateMove(17, c.to, 0), c.shown.empty());
    EXPECT_EQ(TakeShown(), c.shown);
    EXPECT_EQ(Scoring.Score, c.shown.empty() ? 0 : -3);
    EXPECT_EQ(Locos.LocoLocation[loco], 17);
    ClearRoad(17);
  }
}

TEST_F(MoveValidationTest, ADepartureToTheBranchJudgesTheClassByItsDestination) {
  const int32_t d = Departure(6, 600, 14, 4, "Crieff");
  Occupy(69, rsDeparture, d);
  Engine(69, 2, true, 2, kLM5);
  EXPECT_FALSE(ValidateMove(69, 2, d));
  EXPECT_EQ(TakeShown(), Texts{"You lose 3 points for LM 5  not permitted to Crieff"});
}

// The loco field of a train still waiting for its booked loco holds 999; it
// has no class to bar and must not be read from the class table.
TEST_F(MoveValidationTest, ALocoNotYetBookedIsNotBarred) {
  Command(17, 4, kNoLocoYet, 1, false);
  Roads.RoadLocoSlots.Write(17)[1] = kNoLocoYet;
  EXPECT_TRUE(ValidateMove(17, 4, 0));
  EXPECT_TRUE(TakeShown().empty());
}

// ------------------------------------------------ sheds, spots, turntables

TEST_F(MoveValidationTest, OnlyASingleEngineGoesOntoAShedRoadAndOnlyWhenThereIsRoom) {
  struct Case {
    bool coupled;
    bool lastSlotTaken;
    Texts shown;
  };
  const Case cases[] = {
      {true, false, {"That isn't possible"}},
      {false, false, {}},
      {false, true, {"That route is not clear"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.coupled) + std::to_string(c.lastSlotTaken));
    Scoring.Score = 0;
    const int32_t d = Departure(4, 600, 21, 10);
    Occupy(153, rsDeparture, d);
    Engine(153, 2, c.coupled, 135);
    if (c.lastSlotTaken) PutLoco(135, 7, Loco());
    EXPECT_EQ(ValidateMove(153, 135, d), c.shown.empty());
    EXPECT_EQ(TakeShown(), c.shown);
    EXPECT_EQ(Scoring.Score, c.lastSlotTaken ? -1 : 0);
    ClearRoad(153);
    ClearRoad(135);
  }
}

TEST_F(MoveValidationTest, ALightEngineArrivingAtItsPlaceGoesToTheShedAlone) {
  // Coming in off the Larbert line, booked to end at Burghmuir.
  const int32_t a = Arrival(27, 600, 21, 8);
  Occupy(251, rsArrival, a);
  Engine(251, 2, true, 135);
  EXPECT_TRUE(ValidateMove(251, 135, a));
  EXPECT_TRUE(TakeShown().empty());
  EXPECT_TRUE(MoveFlags.IsShuntMove);

  // A goods train is a train, and no train goes onto a shed road.
  Arrivals.ArrType.Write(a) = 12;
  EXPECT_FALSE(ValidateMove(251, 135, a));
  EXPECT_EQ(TakeShown(), Texts{"That isn't possible"});

  // Standing on DL3, the engine is not blocked by its own train.
  const int32_t onLine = Arrival(27, 600, 21, 8);
  Occupy(160, rsArrival, onLine);
  Engine(160, 3, true, 135);
  EXPECT_TRUE(ValidateMove(160, 135, onLine));
  EXPECT_TRUE(TakeShown().empty());
}

// ------------------------------------------------------------- departures

// The Perth train on PL6, its loco at end 1, sent down to DD2.
class DepartureMoveTest : public MoveValidationTest {
 protected:
  int32_t Perth(uint8_t type, int32_t due, int32_t road = 69) {
    const int32_t d = Departure(4, due, 14, type);
    Occupy(road, rsDeparture, d);
    return d;
  }
};

TEST_F(DepartureMoveTest, ADepartureNotBookedToGoNowIsMovedAsAShunt) {
  struct Case {
    const char* what;
    uint8_t type;
    int32_t due;
    int32_t from, slot, to;
    bool shunt;
    // The Perth train from the Station unless stated.
    int32_t fromPlace = 14;
    int32_t toPlace = 4;
    TDepState state = dsScheduled;
    bool through = false;
  };
  const Case cases[] = {
      {"an express due now", 0, 600, 69, 2, 45, false},
      {"an express due in 5 minutes", 0, 605, 69, 2, 45, false},
      {"an express due in 6 minutes", 0, 606, 69, 2, 45, true},
      {"a through train due in 10 minutes", 0, 610, 69, 2, 45, false, 14, 4, dsScheduled, true},
      {"a goods due within the hour", 10, 660, 69, 2, 45, false},
      {"a goods due in 61 minutes", 10, 661, 69, 2, 45, true},
      {"a later goods drawn onto the Up Yard loop", 10, 700, 86, 3, 105, false, 15, 27},
      {"the loco at the wrong end", 0, 600, 69, 3, 45, true},
      {"a work train with its loco at the wrong end", 11, 600, 69, 3, 45, false},
      {"to a road of its own place", 0, 600, 75, 2, 74, true},
      {"a passenger train not on a platform", 4, 600, 76, 2, 45, true},
      {"a leaving goods set into a siding", 10, 600, 45, 2, 28, true, 14, 4, dsLeaving},
      {"a leaving goods on the running lines", 10, 600, 45, 2, 7, false, 14, 4, dsLeaving},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t d = Departure(c.toPlace, c.due, c.fromPlace, c.type);
    Departures.DepState.Write(d) = c.state;
    Occupy(c.from, rsDeparture, d);
    Engine(c.from, c.slot, true, c.to);
    MoveCommand.IsThroughTrain = c.through;
    EXPECT_TRUE(ValidateMove(c.from, c.to, d));
    EXPECT_TRUE(TakeShown().empty());
    EXPECT_EQ(MoveFlags.IsShuntMove, c.shunt);
    ClearRoad(c.from);
  }
}

TEST_F(DepartureMoveTest, ADepartureMayNotBePushedIntoWhatStandsBesideIt) {
  // The Perth train on PL6 with wagons behind it at end 2.
  const int32_t d = Perth(10, 600);
  Roads.RoadState2.Write(69) = rsStock;
  Roads.RoadOccupant2.Write(69) = Portion(0, 0, 0, psReady);
  Engine(69, 3, true, 45);
  EXPECT_FALSE(ValidateMove(69, 45, d));
  EXPECT_EQ(TakeShown(), Texts{"That isn't possible"});
}

TEST_F(DepartureMoveTest, AShuntMayNotLeaveTheArea) {
  const int32_t d = Perth(0, 606, 69);
  Engine(69, 2, true, 2);
  EXPECT_FALSE(ValidateMove(69, 2, d));
  EXPECT_EQ(TakeShown(), Texts{"You lose 1 point for shunting beyond limit of shunt"});
  EXPECT_EQ(Scoring.Score, -1);
}

TEST_F(DepartureMoveTest, OnlyAWorkTrainIsAskedAboutGoingTheWrongWay) {
  // The express is turned into a shunt, and UM2 is beyond the shunt limit.
  const int32_t express = Perth(0, 600);
  Engine(69, 3, true, 122);
  EXPECT_FALSE(ValidateMove(69, 122, express));
  EXPECT_EQ(TakeShown(), Texts{"You lose 1 point for shunting beyond limit of shunt"});
  ClearRoad(69);

  const std::string question = "Do you want to send the departure in the wrong direction?";
  for (bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    const int32_t work = Perth(11, 600);
    Engine(69, 3, true, 122);
    Answer(yes);
    EXPECT_EQ(ValidateMove(69, 122, work), yes);
    EXPECT_EQ(TakeShown(), Texts{question});
    EXPECT_FALSE(MoveFlags.IsShuntMove);
    ClearRoad(69);
  }
}

TEST_F(DepartureMoveTest, PassengerTrainsKeepToTheRunningLinesAndPlatforms) {
  struct Case {
    const char* what;
    int32_t toPlace;
    uint8_t type;
    int32_t slot, to;
    Texts shown;
    bool through = false;
  };
  const Case cases[] = {
      {"an express into a siding",
       4,
       0,
       2,
       28,
       {"You lose 1 point for diverting passenger departure off running lines"}},
      {"a goods into the same siding", 4, 10, 2, 28, {}},
      {"parcels into a loop at Polmaise", 26, 5, 3, 184, {"You lose 1 point for passenger/parcels not in platform"}},
      {"a through parcels train into that loop", 26, 5, 3, 184, {}, true},
      {"a stopping train into that loop", 26, 4, 3, 184, {"You lose 1 point for passenger/parcels not in platform"}},
      {"a milk train into that loop", 26, 6, 3, 184, {}},
      {"an express onto the Alloa line",
       4,
       0,
       2,
       43,
       {"You lose 1 point for diverting train for main line via Dunblane"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scoring.Score = 0;
    const int32_t d = Departure(c.toPlace, 600, 14, c.type);
    Occupy(69, rsDeparture, d);
    Engine(69, c.slot, true, c.to);
    MoveCommand.IsThroughTrain = c.through;
    EXPECT_EQ(ValidateMove(69, c.to, d), c.shown.empty());
    EXPECT_EQ(TakeShown(), c.shown);
    EXPECT_EQ(Scoring.Score, c.shown.empty() ? 0 : -1);
    ClearRoad(69);
  }
}

TEST_F(DepartureMoveTest, AnEngineOnTheRearOfADepartureIsAFaultExceptWhereItBanksOrStandsOnCoupledStock) {
  struct Case {
    int32_t to;
    bool refused;
  };
  const Case cases[] = {{45, false}, {28, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    const int32_t d = Perth(10, 600);
    Engine(69, 2, true, c.to);
    MoveCommand.RearLoco = Loco();
    EXPECT_EQ(ValidateMove(69, c.to, d), !c.refused);
    EXPECT_EQ(TakeShown(), c.refused ? Texts{"You lose 1 point for engine attached to rear of train"} : Texts{});
    ClearRoad(69);
  }

  // Coupled stock that leaves as its departure takes its rear engine along.
  const int32_t d = Departure(4, 600, 14, 10);
  const std::vector<int32_t> wagons = {Portion(0, 0, d, psReady), Portion(0, 0, d, psReady)};
  Departures.DepPortionCount.Write(d) = 2;
  Stock(69, wagons);
  Engine(69, 2, true, 28);
  MoveCommand.RearLoco = Loco();
  EXPECT_TRUE(ValidateMove(69, 28, wagons[0]));
  EXPECT_EQ(TakeShown(), Texts{});
  // It went as the departure, formed from the stock.
  EXPECT_EQ(Roads.RoadState[69], rsDeparture);
  EXPECT_EQ(Roads.RoadOccupant[69], d);
}

TEST_F(DepartureMoveTest, PropellingATrainNeedsAPlatformLoopOrSidingAndNeverOntoTheMainLines) {
  struct Case {
    const char* what;
    uint8_t type;
    int32_t from, to;
    bool refused;
  };
  const Case cases[] = {
      {"from a platform to DD2", 0, 69, 45, false},
      {"from a platform onto DD1", 0, 69, 13, true},
      {"between two running lines", 0, 45, 7, true},
      {"a work train between two running lines", 11, 45, 7, false},
      {"a light engine working onto DD1", 8, 69, 13, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scoring.Score = 0;
    const int32_t d = Perth(c.type, 600, c.from);
    Departures.DepState.Write(d) = dsLeaving;
    Engine(c.from, 3, true, c.to);
    EXPECT_EQ(ValidateMove(c.from, c.to, d), !c.refused);
    EXPECT_EQ(TakeShown(), c.refused ? Texts{"You lose 1 point for propelling where not allowed"} : Texts{});
    EXPECT_EQ(Scoring.Score, c.refused ? -1 : 0);
    ClearRoad(c.from);
  }
}

// The roads that lead out of the area hold a booked train to its engine
// leading; a shunt, a light engine or a work train is not held to it.
TEST_F(DepartureMoveTest, OnlyABookedTrainIsNeverPropelledOntoTheLinesOutOfTheArea) {
  struct Mover {
    const char* what;
    uint8_t type;
    int32_t due;
    bool held;
  };
  const Mover movers[] = {
      {"a booked express", 0, 600, true},
      {"a booked goods", 10, 600, true},
      {"an express moved as a shunt", 0, 720, false},
      {"a light engine working", 8, 600, false},
      {"a work train", 11, 600, false},
  };
  const std::string refusal = "You lose 1 point for propelling where not allowed";
  constexpr uint8_t kLightClass = 5;  // allowed on every branch
  for (const int32_t to : {2, 4, 6, 13, 122, 159, 160, 167, 168, 173, 174, 248}) {
    for (const Mover& m : movers) {
      // A passenger train goes onto road 160 only when bound for its place.
      if (to == 160 && m.type < 5) continue;
      SCOPED_TRACE(testing::Message() << m.what << " onto road " << to);
      Scoring.Score = 0;
      // From a platform, so the berth rule alone never refuses.
      // Bound for a place the road leads towards.
      const int32_t toPlace = to == 4 ? 8 : to == 6 ? 9 : to < 69 ? 4 : 27;
      const int32_t d = Departure(toPlace, m.due, 14, m.type);
      Occupy(69, rsDeparture, d);
      // A booked train with its engine behind is on its way already; one not
      // yet leaving would be moved as a shunt.
      if (m.held) Departures.DepState.Write(d) = dsLeaving;
      // The engine at the end away from the way it goes: it propels.
      Engine(69, to < 69 ? 3 : 2, true, to, kLightClass);
      const bool ok = ValidateMove(69, to, d);
      const Texts shown = TakeShown();
      if (m.held) {
        EXPECT_FALSE(ok);
      }
      EXPECT_EQ(std::count(shown.begin(), shown.end(), refusal), m.held ? 1 : 0);
      ClearRoad(69);
    }
  }
}

TEST_F(DepartureMoveTest, ATrainNeedsItsEnteringEndClearAndRoomForItsEngineAtTheFarEnd) {
  struct Case {
    const char* what;
    std::vector<int32_t> takenSlots;
    bool secondLoco;
    bool accepted;
  };
  // A goods pulled down into the siding ADR enters at end 2 and stops at end 1.
  const Case cases[] = {
      {"an empty siding", {}, false, true},
      {"an engine at the entering end", {4}, false, false},
      {"one engine at the far end", {1}, false, true},
      {"two engines at the far end", {1, 2}, false, false},
      {"one engine at the far end, and a pair arriving", {1}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scoring.Score = 0;
    const int32_t d = Perth(10, 600, 69);
    Engine(69, 2, true, 28);
    if (c.secondLoco) MoveCommand.SecondLoco = Loco();
    for (int32_t slot : c.takenSlots) PutLoco(28, slot, Loco());
    EXPECT_EQ(ValidateMove(69, 28, d), c.accepted);
    EXPECT_EQ(TakeShown(), c.accepted ? Texts{} : Texts{"That route is not clear"});
    EXPECT_EQ(Scoring.Score, c.accepted ? 0 : -1);
    ClearRoad(69);
    ClearRoad(28);
  }
  // A running line takes a train only when nothing at all is on it or coming.
  const int32_t d = Perth(10, 600, 69);
  Engine(69, 2, true, 45);
  Roads.RoadState.Write(45) = rsLocoArriving;
  EXPECT_FALSE(ValidateMove(69, 45, d));
  EXPECT_EQ(TakeShown(), Texts{"That route is not clear"});
}

TEST_F(DepartureMoveTest, ATrainTooLongForTheRoadIsRefusedByName) {
  for (int32_t load : {5, 6}) {
    SCOPED_TRACE(load);
    // Empty coaches from the carriage sidings into PL5, which holds 5.
    const int32_t d = Departure(4, 600, 14, 0, "Perth", load);
    Occupy(76, rsDeparture, d);
    Engine(76, 2, true, 70);
    EXPECT_EQ(ValidateMove(76, 70, d), load == 5);
    EXPECT_EQ(TakeShown(), load == 5 ? Texts{} : Texts{"Train too long for PL5"});
    EXPECT_EQ(Scoring.Score, 0);
    ClearRoad(76);
  }
}

// With two contents on the road, the one that moves is measured, not the
// stock the road's own state describes.
TEST_F(DepartureMoveTest, TheSecondContentIsMeasuredByItsOwnLoad) {
  for (int32_t load : {5, 8}) {
    SCOPED_TRACE(load);
    Stock(69, {Portion(0, 0, 0, psReady, 1)});
    const int32_t d = Departure(27, 600, 14, 0, "Larbert", load);
    Roads.RoadState2.Write(69) = rsDeparture;
    Roads.RoadOccupant2.Write(69) = d;
    Engine(69, 3, true, 70);
    EXPECT_EQ(ValidateMove(69, 70, d), load == 5);
    EXPECT_EQ(TakeShown(), load == 5 ? Texts{} : Texts{"Train too long for PL5"});
    ClearRoad(69);
  }
}

TEST_F(DepartureMoveTest, APassengerTrainJoinsAStandingOneOnAPlatformPastItsOwnEngine) {
  Perth(4, 610, 69);
  // Its engine and a pilot at end 1, where the joining train's engine ends up.
  PutLoco(69, 1, Loco());
  PutLoco(69, 2, Loco());
  const int32_t joining = Departure(4, 600, 14, 4);
  Occupy(72, rsDeparture, joining);
  Engine(72, 2, true, 69);
  EXPECT_TRUE(ValidateMove(72, 69, joining));
  EXPECT_TRUE(TakeShown().empty());
  EXPECT_TRUE(MoveFlags.JoinIntoDeparture);
  EXPECT_EQ(MoveFlags.JoinTarget, 0);

  // An express does not join: the platform is taken.
  Departures.DepType.Write(joining) = 0;
  EXPECT_FALSE(ValidateMove(72, 69, joining));
  EXPECT_EQ(TakeShown(), Texts{"That route is not clear"});
  EXPECT_FALSE(MoveFlags.JoinIntoDeparture);
}

// ---------------------------------------------------------------- arrivals

class ArrivalMoveTest : public MoveValidationTest {};

TEST_F(ArrivalMoveTest, AnArrivalForItsOwnPlatformMayNotLeaveThePlace) {
  struct Case {
    const char* what;
    int32_t from, to;
  };
  const Case cases[] = {{"off its platform", 69, 45}, {"to an exit", 45, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t a = Arrival(4, 590, 14, 4);
    Occupy(c.from, rsArrival, a);
    Engine(c.from, 3, true, c.to);
    EXPECT_FALSE(ValidateMove(c.from, c.to, a));
    EXPECT_EQ(TakeShown(), Texts{"This train calls at Station"});
    EXPECT_EQ(Scoring.Score, 0);
    ClearRoad(c.from);
  }
}

TEST_F(ArrivalMoveTest, AnArrivalSentTheWrongWayIsAskedAboutAndThenAShunt) {
  for (bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    // A Larbert goods for the Up Yard runs north; up from DM1 is the wrong way.
    const int32_t a = Arrival(27, 590, 15, 12);
    Occupy(107, rsArrival, a);
    Engine(107, 3, true, 123);
    Answer(yes);
    EXPECT_EQ(ValidateMove(107, 123, a), yes);
    EXPECT_EQ(TakeShown(), Texts{"Do you want to send the arrival in the wrong direction?"});
    EXPECT_EQ(MoveFlags.IsShuntMove, yes);
    ClearRoad(107);
  }
  // Sent the right way past the Station it calls at, it is stopped.
  const int32_t calling = Arrival(27, 590, 14, 12);
  Occupy(100, rsArrival, calling);
  Engine(100, 2, true, 45);
  EXPECT_FALSE(ValidateMove(100, 45, calling));
  EXPECT_EQ(TakeShown(), Texts{"This train calls at Glenvarr"});
  ClearRoad(100);

  // Once a shunt, it is not held to the roads it calls at.
  const int32_t station = Arrival(4, 590, 14, 12);
  Occupy(100, rsArrival, station);
  Engine(100, 2, true, 45);
  Answer(true);
  EXPECT_TRUE(ValidateMove(100, 45, station));
  EXPECT_EQ(TakeShown(), Texts{"Do you want to send the arrival in the wrong direction?"});
  ClearRoad(100);

  // A goods sent into a siding is not asked.
  const int32_t a = Arrival(27, 590, 15, 12);
  Occupy(107, rsArrival, a);
  Engine(107, 3, true, 132);
  EXPECT_TRUE(ValidateMove(107, 132, a));
  EXPECT_TRUE(TakeShown().empty());
}

TEST_F(ArrivalMoveTest, PassengerArrivalsStayOutOfSidingsAndLoopsOfTheirPlace) {
  struct Case {
    const char* what;
    int32_t at;
    uint8_t type;
    bool formsAtOwnTime;
    int32_t from, slot, to;
    Texts shown;
  };
  const Case cases[] = {
      {"into a loop at Polmaise",
       26,
       4,
       false,
       160,
       2,
       184,
       {"You lose 1 point for passenger/parcels not in platform"}},
      {"forming its departure at once", 26, 4, true, 160, 2, 184, {}},
      {"a milk train into that loop", 26, 6, false, 160, 2, 184, {}},
      {"into a Down Yard loop",
       14,
       4,
       false,
       159,
       2,
       139,
       {"You lose 1 point for diverting passenger arrival off running lines"}},
      {"into a siding of no place",
       14,
       0,
       false,
       45,
       2,
       28,
       {"You lose 1 point for diverting passenger arrival off running lines"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scoring.Score = 0;
    const int32_t a = Arrival(27, 600, c.at, c.type);
    if (c.formsAtOwnTime) Portion(a, 0, Departure(27, 600, c.at, c.type), psNotArrived);
    Occupy(c.from, rsArrival, a);
    Engine(c.from, c.slot, true, c.to);
    EXPECT_EQ(ValidateMove(c.from, c.to, a), c.shown.empty());
    EXPECT_EQ(TakeShown(), c.shown);
    EXPECT_EQ(Scoring.Score, c.shown.empty() ? 0 : -1);
    ClearRoad(c.from);
  }
}

TEST_F(ArrivalMoveTest, APlatformItsOnwardDepartureCannotUseCostsAPointButTheMoveGoesOn) {
  // It forms the 10:05 to Perth, and PL9 leads only south.
  const int32_t a = Arrival(27, 600, 14, 4);
  Portion(a, 0, Departure(4, 605, 14, 4), psNotArrived);
  Occupy(123, rsArrival, a);
  Engine(123, 2, true, 68);
  EXPECT_TRUE(ValidateMove(123, 68, a));
  EXPECT_EQ(TakeShown(), (Texts{"You lose 1 point for departure not possible from selected platform",
                                "Departure not possible from selected platform"}));
  EXPECT_EQ(Scoring.Score, -1);
}

TEST_F(ArrivalMoveTest, AnArrivalNeedsItsEngineAtTheFrontAndEnoughPower) {
  struct Case {
    const char* what;
    uint8_t locoClass;
    bool rear;
    int32_t coaches;
    Texts shown;
    int32_t lost;
  };
  const Case cases[] = {
      {"an engine on the rear", kLM5, true, 4, {"You lose 1 point for engine attached to rear of train"}, 1},
      {"12 coaches for a power of 2",
       kCRPT,
       false,
       12,
       {"You lose 2 points for attempting to depart with insufficient power"},
       2},
      {"7 coaches for a power of 2", kCRPT, false, 7, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scoring.Score = 0;
    // Northbound from Larbert, for the Station: its own platform PL6 from DM2.
    const int32_t a = Arrival(27, 600, 14, 4, c.coaches);
    Occupy(123, rsArrival, a);
    Engine(123, 2, true, 69, c.locoClass);
    if (c.rear) MoveCommand.RearLoco = Loco();
    EXPECT_EQ(ValidateMove(123, 69, a), c.shown.empty());
    EXPECT_EQ(TakeShown(), c.shown);
    EXPECT_EQ(Scoring.Score, -c.lost);
    ClearRoad(123);
  }
}

// A train still running in on its road's approach entry.
TEST_F(ArrivalMoveTest, AnApproachingTrainIsJudgedByWhatComesIn) {
  // An arrival for Polmaise coming into its loop may not be taken elsewhere.
  const int32_t a = Arrival(27, 600, 26, 12);
  Occupy(184, rsApproaching, 0);
  Occupy(ApproachEntryOf(184), rsArrival, a);
  const int32_t loco = Loco();
  PutLoco(ApproachEntryOf(184), 2, loco);
  Command(184, 160, loco, 2, true);
  EXPECT_FALSE(ValidateMove(184, 160, a));
  EXPECT_EQ(TakeShown(), Texts{"This train calls at Polmaise Jn"});

  // A through train at its own platform goes on as the departure it forms.
  const int32_t through = Arrival(27, 600, 14, 0);
  const int32_t d = Departure(4, 600, 14, 0);
  Portion(through, 0, d, psNotArrived);
  Occupy(69, rsApproaching, 0);
  Occupy(ApproachEntryOf(69), rsArrival, through);
  const int32_t engine = Loco();
  PutLoco(ApproachEntryOf(69), 2, engine);
  Command(69, 45, engine, 2, true);
  MoveCommand.IsThroughTrain = true;
  EXPECT_TRUE(ValidateMove(69, 45, d));
  EXPECT_TRUE(TakeShown().empty());
  EXPECT_FALSE(MoveFlags.IsShuntMove);

  // Not a through train, it calls at the Station.
  MoveCommand.IsThroughTrain = false;
  EXPECT_FALSE(ValidateMove(69, 45, through));
  EXPECT_EQ(TakeShown(), Texts{"This train calls at Station"});
}

// A goods train coming in to a loop of its own place, booked on at its
// arrival time, is moved on from the approach as the departure it forms:
// the command cycle passes that departure, and it is judged as one.
TEST_F(ArrivalMoveTest, AGoodsTrainMovedOnFromTheApproachIsJudgedAsItsDeparture) {
  // Another arrival first, so that the two numbers differ.
  Arrival(20, 500, 15, 0);
  const int32_t a = Arrival(28, 600, 26, 9);
  const int32_t d = Departure(27, 600, 26, 9);
  Portion(a, 0, d, psNotArrived);
  ASSERT_NE(a, d);
  Occupy(184, rsApproaching, 0);
  Occupy(ApproachEntryOf(184), rsArrival, a);
  const int32_t loco = Loco();
  PutLoco(ApproachEntryOf(184), 3, loco);
  Command(184, 252, loco, 3, true);
  MoveCommand.MoveFromApproach = true;
  EXPECT_TRUE(ValidateMove(184, 252, d));
  EXPECT_TRUE(TakeShown().empty());
  // Still coming in, not moved on from the approach: the arrival calls here.
  MoveCommand.MoveFromApproach = false;
  EXPECT_FALSE(ValidateMove(184, 252, a));
  EXPECT_EQ(TakeShown(), Texts{"This train calls at Polmaise Jn"});
}

// ----------------------------------------------------------------- traffic

TEST_F(MoveValidationTest, TrafficIsShuntedOnlyWhenItsWorkIsDoneAndOneEngineHasIt) {
  struct Case {
    const char* what;
    int32_t timer;
    bool otherEndCoupled;
    int32_t from, to;
    Texts shown;
  };
  const Case cases[] = {
      {"still loading", 5, false, 86, 88, {"Please wait until loading/unloading is complete"}},
      {"an engine at each end", 0, true, 86, 88, {"You lose 1 point for engine attached to both ends"}},
      {"out onto the main line", 0, false, 86, 123, {"You lose 1 point for shunting beyond limit of shunt"}},
      {"within the yard", 0, false, 86, 88, {}},
      // Out of the Middle area, but no further than the Shore Road sidings.
      {"from CR Goods down to Shore Road", 0, false, 94, 66, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AddTraffic(15, "UY1a", "    ", 1, 4);
    const int32_t t = TrafficGroups.TrafficCount;
    TrafficGroups.TrafficWorkTimer.Write(t) = c.timer;
    Occupy(c.from, rsTrafficWork, -t);
    // Its engine at end 1 draws it down, at end 2 up.
    const int32_t slot = c.to > c.from ? 3 : 2;
    Engine(c.from, slot, true, c.to);
    Roads.RoadEndCoupled.Write(c.from)[slot == 3 ? 1 : 2] = c.otherEndCoupled;
    EXPECT_EQ(ValidateMove(c.from, c.to, -t), c.shown.empty());
    EXPECT_EQ(TakeShown(), c.shown);
    EXPECT_TRUE(MoveFlags.IsShuntMove);
    ClearRoad(c.from);
  }
}

// ------------------------------------------------------------------ stock

TEST_F(MoveValidationTest, StockJoinsStandingStockUpToTwelvePortions) {
  struct Case {
    int32_t moving, standing;
    bool joins;
  };
  const Case cases[] = {{2, 10, true}, {3, 10, false}, {1, 11, true}, {12, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.moving) + " onto " + std::to_string(c.standing));
    const std::vector<int32_t> moving = Wagons(c.moving);
    Stock(86, moving);
    if (c.standing > 0) Stock(88, Wagons(c.standing));
    // Propelled up from its end 1.
    Engine(86, 2, true, 88);
    EXPECT_EQ(ValidateMove(86, 88, moving.front()), c.joins);
    EXPECT_EQ(TakeShown(), c.joins ? Texts{} : Texts{"Creating train of more than 12 portions"});
    EXPECT_EQ(MoveFlags.JoinTarget, c.joins && c.standing > 0 ? moving.front() : 0);
    ClearRoad(86);
    ClearRoad(88);
  }
}

TEST_F(MoveValidationTest, StockMovesOnlyWhenOneEngineHasAllOfIt) {
  struct Case {
    const char* what;
    int32_t slot, to;
    bool uncoupled, otherEndCoupled;
    Texts shown;
  };
  const Case cases[] = {
      {"propelling an uncoupled chain",
       2,
       88,
       true,
       false,
       {"You lose 1 point for trying to move both parts of uncoupled train"}},
      {"pulling the front part of it away", 2, 85, true, false, {}},
      {"an engine at each end", 2, 88, false, true, {"You lose 1 point for engine attached to both ends"}},
      {"out of the area", 3, 123, false, false, {"You lose 1 point for shunting beyond limit of shunt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<int32_t> wagons = Wagons(3);
    if (c.uncoupled) {
      Stock(86, wagons, {wagons[0]});
    } else {
      Stock(86, wagons);
    }
    Engine(86, c.slot, true, c.to);
    const int32_t otherEnd = c.slot <= 2 ? 2 : 1;
    Roads.RoadEndCoupled.Write(86)[otherEnd] = c.otherEndCoupled;
    EXPECT_EQ(ValidateMove(86, c.to, wagons.front()), c.shown.empty());
    EXPECT_EQ(TakeShown(), c.shown);
    ClearRoad(86);
  }
}

TEST_F(MoveValidationTest, CollieryTripsRunWithTheEngineAtTheRightEnd) {
  struct Case {
    int32_t from, slot, to;
    const char* shown;
  };
  const Case cases[] = {
      {241, 2, 236, " Trips to Millhall must be propelled"},
      {241, 3, 236, nullptr},
      {225, 2, 196, " Trips to Fallin must be propelled"},
      {236, 2, 241, " Trips to Polmaise Jn must not be propelled"},
      {236, 3, 241, nullptr},
      {195, 3, 196, " Trips from Fallin must not be propelled"},
      {195, 2, 196, nullptr},
      // A command meets the rule of every leg its way runs over: FWM and FM2
      // reach the single line through FM1, drawn down to it with the loco at
      // end 1; the Millhall roads reach MM1 through MM2; the Junction roads
      // reach PMC through PMB.
      {202, 2, 196, nullptr},
      {202, 3, 196, " Trips from Fallin must not be propelled"},
      {203, 2, 196, nullptr},
      {203, 3, 196, " Trips from Fallin must not be propelled"},
      {195, 3, 225, " Trips from Fallin must not be propelled"},
      {202, 3, 234, " Trips from Fallin must not be propelled"},
      {203, 2, 233, nullptr},
      {225, 3, 196, nullptr},
      {233, 2, 196, " Trips to Fallin must be propelled"},
      {234, 3, 196, nullptr},
      {225, 2, 195, " Trips to Fallin must be propelled"},
      {225, 3, 202, nullptr},
      {196, 2, 195, nullptr},
      {196, 3, 195, nullptr},
      {244, 2, 236, " Trips to Millhall must be propelled"},
      {242, 2, 236, " Trips to Millhall must be propelled"},
      {236, 2, 244, " Trips to Polmaise Jn must not be propelled"},
      {236, 3, 244, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " slot " + std::to_string(c.slot) + " to " + std::to_string(c.to));
    const std::vector<int32_t> wagons = Wagons(2);
    Stock(c.from, wagons);
    Engine(c.from, c.slot, true, c.to);
    EXPECT_EQ(ValidateMove(c.from, c.to, wagons.front()), c.shown == nullptr);
    EXPECT_EQ(TakeShown(), c.shown == nullptr ? Texts{} : Texts{c.shown});
    EXPECT_EQ(Scoring.Score, 0);
    ClearRoad(c.from);
  }
}

// Over the loop a way's legs run both ways; the end of the destination a
// train comes onto is the one its last leg brings it to, as when that leg
// is a command of its own.
TEST_F(MoveValidationTest, ATrainNeedsTheNearEndOfItsDestinationClearWhereItsLastLegComesIn) {
  struct Case {
    int32_t from, slot, to;
    int32_t standing;  // the slot of to a loco stands in
    bool refused;
  };
  const Case cases[] = {
      {195, 2, 196, 1, true},  {195, 2, 196, 4, false},  // the single line comes onto MM1 at end 1
      {202, 2, 196, 1, true},  {202, 2, 196, 4, false},  // and so it does at the end of FWM to MM1
      {195, 3, 202, 1, true},  {195, 3, 202, 4, false},  // FM1 up to FWM comes onto its end 1
      {225, 3, 202, 1, true},  {225, 3, 202, 4, false},  // and so does MM2 to FWM after the single line
      {196, 3, 225, 1, true},  {196, 3, 225, 4, false},
      {203, 2, 225, 1, true},  {203, 2, 225, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to) + ", a loco in slot " +
                 std::to_string(c.standing));
    const std::vector<int32_t> wagons = Wagons(2);
    Stock(c.from, wagons);
    PutLoco(c.to, c.standing, Loco());
    Engine(c.from, c.slot, true, c.to);
    EXPECT_EQ(ValidateMove(c.from, c.to, wagons.front()), !c.refused);
    EXPECT_EQ(TakeShown(), c.refused ? Texts{"That route is not clear"} : Texts{});
    ClearRoad(c.from);
    ClearRoad(c.to);
    Scoring.Score = 0;
  }
}

TEST_F(MoveValidationTest, AnArrivalForThePlaceJoinsTheStockStandingThere) {
  // A Larbert goods for the Up Yard set back onto two wagons in UY4.
  const int32_t a = Arrival(27, 600, 15, 12);
  const int32_t first = Portion(a, 0, 0, psNotArrived);
  Stock(87, Wagons(2));
  Occupy(105, rsArrival, a);
  Engine(105, 3, true, 87);
  EXPECT_TRUE(ValidateMove(105, 87, a));
  EXPECT_TRUE(TakeShown().empty());
  EXPECT_EQ(MoveFlags.JoinTarget, first);
  EXPECT_TRUE(MoveFlags.JoinIntoArrivalLoco);
  EXPECT_FALSE(MoveFlags.JoinIntoDeparture);
}

// ---------------------------------------------------------- light engines

TEST_F(MoveValidationTest, ALightEngineNeedsRoomWhereItGoesAndAClearWayOffItsRoad) {
  struct Case {
    const char* what;
    int32_t from, slot, to;
    std::function<void()> setUp;
    bool accepted;
  };
  const Case cases[] = {
      {"onto an empty running line", 69, 2, 45, [] {}, true},
      {"onto a running line with a train", 69, 2, 45, [] { Occupy(45, rsDeparture, 1); }, false},
      {"into a siding with room at its end", 86, 3, 88, [] { PutLoco(88, 4, 1); }, true},
      {"into a siding with its entering end taken", 86, 3, 88, [] { PutLoco(88, 1, 1); }, false},
      {"a single engine where one more fits", 86, 3, 88, [] { PutLoco(88, 2, 1); }, true},
      {"a pair where only one more fits", 86, 3, 88,
       [] {
         PutLoco(88, 2, 1);
         MoveCommand.SecondLoco = 1;
       },
       false},
      {"past the train on its own road", 69, 3, 45, [] { Occupy(69, rsStock, 1); }, false},
      {"away from the train on its own road", 69, 2, 45, [] { Occupy(69, rsStock, 1); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scoring.Score = 0;
    Engine(c.from, c.slot, false, c.to);
    c.setUp();
    EXPECT_EQ(ValidateMove(c.from, c.to, 0), c.accepted);
    EXPECT_EQ(TakeShown(), c.accepted ? Texts{} : Texts{"That route is not clear"});
    EXPECT_EQ(Scoring.Score, c.accepted ? 0 : -1);
    for (int32_t road : {c.from, c.to}) ClearRoad(road);
  }
}

}  // namespace
