/*
 * Starts legs of a move by hand through StartMove, StartMove4, StartMove16 or DispatchMove, then
 * steps the simulation until what moved has landed. The checks cover start delays, element and
 * road timers, exit headways, road states and contents, loco slots, departure and arrival states,
 * and the messages shown. Each case builds its state with the fixture helpers and sets MoveCommand
 * and MoveFlags as command entry and validation would, or calls ValidateMove itself; only then
 * does it start the legs, in running order. FreshDay rebuilds every table between the cases of a
 * table-driven test, and RunUntilSettled checks the invariants after each step while LocoFaults
 * cross-checks slots against LocoLocation. BranchWaysTest compares a branch way moved as one
 * command with the same way moved leg by leg.
 */
#include "movement/move_legs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/rules/arrivals.h"
#include "core/rules/game_reset.h"
#include "core/rules/loco_slots.h"
#include "core/rules/roads.h"
#include "core/rules/sim_step.h"
#include "core/rules/speed_up.h"
#include "core/rules/through_working.h"
#include "core/tables/game_state.h"
#include "core/tables/random.h"
#include "core/tables/train_types.h"
#include "daydata/invariants.h"
#include "movement/move_rules_fixture.h"
#include "movement/move_validation.h"
#include "movement/route_dispatch.h"

namespace {

using Texts = std::vector<std::string>;

// A leg started by hand, then the simulation run until it has landed.
class MoveLegsTest : public MoveRulesTest {
 protected:
  MoveLegsTest() {
    // Seeding with 47 makes every random draw, such as a loco's need or its service timer, repeat
    // from run to run.
    SeedRandom(47);
    InitAllPlaceArrivals();
    // Each case starts with 3 steps left in its minute, the full count at three steps a minute;
    // the delay sums in the cases below count from it.
    Clock.StepsLeftInMinute = 3;
    Clock.SessionStartTime = 360;
    Clock.SessionEndTime = 1440;
    Clock.SpeedUpCountdown = kSpeedUpSteps;
  }

  // Every table of the day empty again, the clock at 10:00 with 3 steps
  // left in the minute, for the next case of a table.
  void FreshDay() {
    // The reset comes first, then the road table and the arrivals of every place are built again,
    // so each case starts from the same layout however the last case left it.
    ResetDayTables();
    BuildRoadTable();
    Locos.LocoShed[0] = "   ";
    InitAllPlaceArrivals();
    // Reseeding puts every case at the start of the same random sequence, so what a case draws
    // does not depend on the cases run before it.
    SeedRandom(47);
    // Minute 600 is the 10:00 that the delay sums count from: a departure due at 605 waits (605 -
    // 600 - 1) x 3 + 3 = 15 steps before its first element.
    Clock.GameTime = 600;
    Clock.StepsLeftInMinute = 3;
    Scoring.Score = 0;
    // Command and flags are cleared so a join target, second loco or arrival delay left by the
    // last case is not read by the next; TakeShown drops any messages still pending.
    MoveCommand = {};
    MoveFlags = {};
    TakeShown();
  }

  // The flags as validation leaves them for a move that is not a join.
  static void Flags(bool up, bool shunt = false) {
    // Every flag is cleared first, so JoinIntoDeparture, ReversingMove or ArrivalStartDelay from
    // an earlier setup does not carry over; cases that need one set it after this call.
    MoveFlags = {};
    MoveFlags.MovingUp = up;
    MoveFlags.IsShuntMove = shunt;
  }

  // After every step of a move, the state holds what must hold between any
  // two steps of play, by the same rules as a whole day or a loaded file.
  static void ExpectInvariantsHold(int32_t step) {
    // FirstViolation answers the first broken rule as text; the step is reported counting from 1,
    // to match the step the simulation has just taken.
    const std::string fault = invariants::FirstViolation();
    EXPECT_EQ(fault, "") << "after step " << step + 1 << " of the move";
  }

  // Steps until no road has time left on a move; answers the steps taken.
  static int32_t RunUntilSettled() {
    int32_t steps = 0;
    // A road is busy while its timer is non-zero; roads are scanned from 1 to kLastRoad, so index
    // 0 is never read.
    const auto busy = [] {
      for (int32_t r = 1; r <= kLastRoad; ++r) {
        if (Roads.RoadTimer[r] != 0) return true;
      }
      return false;
    };
    // The 2000-step cap ends the loop if some timer never runs out, so a broken case fails on its
    // expectations instead of hanging; the count is returned, as where a departure's two legs must
    // settle in 29 steps.
    while (busy() && steps < 2000) {
      SimulationStep();
      ExpectInvariantsHold(steps);
      ++steps;
    }
    return steps;
  }

  // Steps until road's timer has run out; answers the steps taken.
  static int32_t RunUntilDone(int32_t road) {
    int32_t steps = 0;
    // Only this road's timer is watched, so other roads may still be busy when this returns; cases
    // use it to look at a road the moment its move lands.
    while (Roads.RoadTimer[road] != 0 && steps < 2000) {
      SimulationStep();
      ExpectInvariantsHold(steps);
      ++steps;
    }
    return steps;
  }

  // Empty when every loco of the roster stands in exactly one slot of the
  // road its LocoLocation names, or has gone off the layout; else the first
  // fault found.
  static std::string LocoFaults() {
    // Indexed by loco number from 1, each entry holds the road the loco was first seen on, or 0; a
    // second sighting anywhere is reported as a duplicate.
    std::vector<int32_t> seenOn(Locos.LocoCount + 1, 0);
    for (int32_t r = 1; r <= kLastRoad; ++r) {
      // Only slots up to the road's own slot count are read, so slots beyond it are not checked
      // here.
      for (int32_t k = 1; k <= Roads.RoadSlotCount[r]; ++k) {
        const int32_t v = Roads.RoadLocoSlots[r][k];
        if (v == 0) continue;
        const std::string where = "slot " + std::to_string(k) + " of road " + std::to_string(r);
        // A non-zero slot must hold a loco of the roster; anything else is reported with the slot
        // and road it was found in.
        if (!IsRosterLoco(v)) return where + " holds " + std::to_string(v);
        if (seenOn[v] != 0)
          return "loco " + std::to_string(v) + " on road " + std::to_string(seenOn[v]) + " and in " + where;
        seenOn[v] = r;
        // This pass checks each slot against its loco's LocoLocation; the pass below checks the
        // other way round, so a loco located on a road but standing in none of its slots is caught
        // too.
        if (Locos.LocoLocation[v] != r) {
          return "loco " + std::to_string(v) + " in " + where + " is located at " +
                 std::to_string(Locos.LocoLocation[v]);
        }
      }
    }
    for (int32_t l = 1; l <= Locos.LocoCount; ++l) {
      const int32_t at = Locos.LocoLocation[l];
      // Locations at or above kGoneWithDepartureBase mean the loco has left the layout, so no slot
      // is expected; a location of 0 is always reported.
      if (at >= kGoneWithDepartureBase) continue;
      if (at == 0) return "loco " + std::to_string(l) + " is nowhere";
      if (seenOn[l] != at)
        return "loco " + std::to_string(l) + " is located at " + std::to_string(at) + " but not there";
    }
    return {};
  }

  // Follows PortionNextInChain from head until a 0 link; a head of 0 gives an empty chain, and the
  // 20-entry cap stops a chain that links back on itself.
  static std::vector<int32_t> Chain(int32_t head) {
    std::vector<int32_t> chain;
    for (int32_t p = head; p != 0 && chain.size() < 20; p = Portions.PortionNextInChain[p]) chain.push_back(p);
    return chain;
  }

  // Always slots 1 to 4, whatever the road's slot count; slots 1 and 2 are at end 1 and slots 3
  // and 4 at end 2, as the slot <= 2 tests in this file take them.
  static std::vector<int32_t> Slots(int32_t road) {
    return {Roads.RoadLocoSlots[road][1], Roads.RoadLocoSlots[road][2], Roads.RoadLocoSlots[road][3],
            Roads.RoadLocoSlots[road][4]};
  }

  // Departure d stands ready on road.
  static void Stand(int32_t road, int32_t d) {
    // The departure's state is set to dsReady after Occupy, whatever Occupy left there, and the
    // road is then recorded as the departure's own.
    Occupy(road, rsDeparture, d);
    Departures.DepState.Write(d) = dsReady;
    SetDepartureRoad(d, road);
  }

  // Arrival a waits on entry road with loco at the end facing the layout,
  // as the admission of arrivals puts it there; it is the last arrival its
  // place has to send.
  static void OnEntryRoad(int32_t road, int32_t a, int32_t loco) {
    // The place's next passenger and next freight arrivals are set so that only a is due, in the
    // kind its type gives: any type above kLastPassengerType counts as freight.
    const int32_t place = Arrivals.ArrFromPlace[a];
    const bool freight = Arrivals.ArrType[a] > kLastPassengerType;
    Places.PlaceNextPassArrival[place] = freight ? 0 : a;
    Places.PlaceNextFreightArrival[place] = freight ? a : 0;
    Places.PlaceLastArrival[place] = a;
    // The loco stands at the end facing the layout: end 2 when the from place numbers below the at
    // place, else end 1. It takes the inner slot of that end, so from place 3 to place 14 gives 3
    // < 14, end 2, slot 3, coupled at end 2.
    const int32_t end = Arrivals.ArrFromPlace[a] < Arrivals.ArrAtPlace[a] ? 2 : 1;
    Occupy(road, rsArrival, a);
    Arrivals.ArrLoco.Write(a) = loco;
    PutLoco(road, end + 1, loco);
    Roads.RoadEndCoupled.Write(road)[end] = true;
  }
};

// --------------------------------------------------------- start delays

TEST_F(MoveLegsTest, ALegStartsByTheFirstDelayRuleThatApplies) {
  // Each case starts one leg over the single element 5, so the element, the from road and the to
  // road all end with the case's start delay plus the one step element 5 takes.
  struct Case {
    const char* what;
    std::function<void()> setUp;
    int32_t from;
    int32_t to;
    int32_t delay;
  };
  // A departure of the given type and due minute stands on 73 with its loco coupled in slot 2,
  // commanded down to 45; shunt and through pick which delay rule it should meet.
  const auto departureOn73 = [](uint8_t type, int32_t due, bool shunt, bool through) {
    const int32_t loco = Loco();
    const int32_t d = Departure(4, due, 14, type);
    Stand(73, d);
    PutLoco(73, 2, loco);
    Command(73, 45, loco, 2, true);
    MoveCommand.IsThroughTrain = through;
    Flags(false, shunt);
  };
  const Case cases[] = {
      {"an arrival leaves its entry road when validation said",
       [] {
         // A leg off an entry road uses the ArrivalStartDelay of 11 that validation left, as it
         // stands.
         const int32_t a = Arrival(3, 600, 14, 1);
         const int32_t loco = Loco();
         OnEntryRoad(1, a, loco);
         Command(1, 12, loco, 3, true);
         Flags(true);
         MoveFlags.ArrivalStartDelay = 11;
       },
       1, 12, 11},
      {"a loco onto a turntable waits for its road even beside a train just in",
       [] {
         const int32_t loco = Loco();
         // Road 153 holds an arrival with 2 steps of timer left; the loco bound for the turntable
         // waits those 2 steps, unlike the loco beside an arrival on 73 further down, which leaves
         // at once.
         Occupy(153, rsArrival, Arrival(27, 600, 21, 8));
         Roads.RoadTimer.Write(153) = 2;
         PutLoco(153, 3, loco);
         Command(153, 154, loco, 3, false);
         Flags(true);
       },
       153, 154, 2},
      {"a booked passenger train due in 2 minutes, 2 steps left in this one",
       [&] {
         // Due at 602 with 2 steps left in minute 600: (602 - 600 - 1) x 3 + 2 = 5 steps of delay.
         departureOn73(1, 602, false, false);
         Clock.StepsLeftInMinute = 2;
       },
       73, 45, 5},
      {"a booked passenger train already due goes at once", [&] { departureOn73(1, 598, false, false); }, 73, 45, 0},
      {"the same train shunted waits for its road's timer",
       [&] {
         // Shunted, the booked minute no longer holds it, where 610 would give (610 - 600 - 1) x 3
         // + 3 = 30 steps; only the 6 steps left on its road count.
         departureOn73(1, 610, true, false);
         Roads.RoadTimer.Write(73) = 6;
       },
       73, 45, 6},
      {"a goods train is not held to its minute", [&] { departureOn73(9, 605, false, false); }, 73, 45, 0},
      {"a loco leaves an arrival that has just come in at once",
       [] {
         const int32_t loco = Loco();
         // The arrival's timer of 1 does not hold a loco leaving it, so the delay is 0; on 94
         // below, the 9 steps of work on the road do hold it.
         Occupy(73, rsArrival, Arrival(3, 590, 14, 1));
         Roads.RoadTimer.Write(73) = 1;
         PutLoco(73, 2, loco);
         Command(73, 45, loco, 2, false);
         Flags(false);
       },
       73, 45, 0},
      {"a loco waits for the work in progress on its road",
       [] {
         const int32_t loco = Loco();
         Stock(94, Wagons(1));
         Roads.RoadTimer.Write(94) = 9;
         PutLoco(94, 3, loco);
         Command(94, 95, loco, 3, false);
         Flags(true);
       },
       94, 95, 9},
      {"a through express takes at least 4 steps", [&] { departureOn73(0, 600, false, true); }, 73, 45, 4},
      {"a through stopping train does not", [&] { departureOn73(1, 600, false, true); }, 73, 45, 0},
      {"a through train held longer keeps its delay", [&] { departureOn73(2, 603, false, true); }, 73, 45, 9},
  };
  // A type 0 through train due now is held to the 4-step floor, and a type 1 is not. A type 2 due
  // at 603 already waits (603 - 600 - 1) x 3 + 3 = 9 steps, above the floor, so it keeps 9 and
  // every timer reads 10.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh day before each case, so the last case's timers and occupants are gone before the
    // next leg starts.
    FreshDay();
    c.setUp();
    StartMove4(c.from, c.to, 5, 0, 0, 0);
    EXPECT_EQ(RouteElements.ElementTimer[5], c.delay + 1);
    EXPECT_EQ(Roads.RoadTimer[c.from], c.delay + 1);
    EXPECT_EQ(Roads.RoadTimer[c.to], c.delay + 1);
  }
}

// ------------------------------------------------------- route elements

TEST_F(MoveLegsTest, FreightTakesLongerOverTheGradedElements) {
  // Each row gives the type of what moves and the running total of steps after each of the four
  // elements.
  struct Case {
    uint8_t type;
    std::vector<int32_t> timers;  // of 313, 314, 357, 405
  };
  // 313 is level; 314, 357 and 405 are on the banks.
  const Case cases[] = {
      {0, {1, 2, 3, 4}}, {1, {1, 2, 3, 4}},   {8, {1, 3, 5, 7}},
      {9, {1, 3, 5, 7}}, {10, {1, 4, 7, 10}}, {12, {1, 4, 7, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    FreshDay();
    const int32_t loco = Loco();
    PutLoco(133, 3, loco);
    // Type 8 is a light engine: no departure is made and the loco goes uncoupled; every other type
    // runs as a departure coupled to its loco.
    if (c.type == 8) {
      Command(133, 150, loco, 3, false);
    } else {
      Stand(133, Departure(27, 700, 20, c.type));
      Command(133, 150, loco, 3, true);
    }
    Flags(true, true);
    StartMove4(133, 150, 313, 314, 357, 405);
    // Timers add up element by element: the level element takes 1 step, and each bank element
    // takes 1 for types 0 and 1, 2 for types 8 and 9, and 3 for types 10 and 12. So type 10 reads
    // 1, 4, 7, 10, and the to road ends with the last.
    EXPECT_EQ((std::vector<int32_t>{RouteElements.ElementTimer[313], RouteElements.ElementTimer[314],
                                    RouteElements.ElementTimer[357], RouteElements.ElementTimer[405]}),
              c.timers);
    EXPECT_EQ(Roads.RoadTimer[150], c.timers.back());
  }
}

TEST_F(MoveLegsTest, TheElementListEndsAtItsFirstZero) {
  const int32_t loco = Loco();
  PutLoco(141, 3, loco);
  Command(141, 142, loco, 3, false);
  Flags(true);
  // 314 alone takes 2 steps, the bank cost an uncoupled engine pays in the type 8 row above; the
  // zero ends the list, so 315 and 316 are never timed and the to road ends at 2.
  StartMove4(141, 142, 314, 0, 315, 316);
  EXPECT_EQ(RouteElements.ElementTimer[314], 2);
  EXPECT_EQ(RouteElements.ElementTimer[315], 0);
  EXPECT_EQ(RouteElements.ElementTimer[316], 0);
  EXPECT_EQ(Roads.RoadTimer[142], 2);
}

TEST_F(MoveLegsTest, WithNoElementsTheToRoadTakesTheStartDelayAndALegThatStartsAtOnceStillLands) {
  struct Case {
    int32_t fromTimer;
    int32_t toTimer;
  };
  // With no elements the to road takes the start delay, here the from road's timer of 3; a delay
  // of 0 still gives a timer of 1, so the engine lands after one step.
  for (const Case c : {Case{3, 3}, Case{0, 1}}) {
    SCOPED_TRACE(c.fromTimer);
    FreshDay();
    const int32_t loco = Loco();
    Stock(141, Wagons(1));
    Roads.RoadTimer.Write(141) = c.fromTimer;
    PutLoco(141, 3, loco);
    Command(141, 142, loco, 3, false);
    Flags(true);
    StartMove(141, 142, {});
    EXPECT_EQ(Roads.RoadTimer[142], c.toTimer);
    // The steps taken to land equal the to road's timer: 3 for a from timer of 3, and 1 for a from
    // timer of 0.
    EXPECT_EQ(RunUntilDone(142), c.toTimer);
    EXPECT_EQ(Roads.RoadLocoSlots[142][3], loco);
    EXPECT_EQ(Locos.LocoLocation[loco], 142);
  }
}

TEST_F(MoveLegsTest, AnExitRoadIsHeldForTheHeadwayOfThePlaceBeyondIt) {
  struct Case {
    const char* what;
    int32_t exit;
    uint8_t type;  // 8 a light engine
    int32_t toPlace;
    int32_t headwaySteps;
  };
  // headwaySteps is how far the exit road's timer runs past the last element's; 9 steps is 3
  // minutes at three steps a minute, and a road that is no exit adds nothing.
  const Case cases[] = {
      {"light engine to dd (place 1, group 2)", 2, 8, 0, 15},
      {"passenger train to dd (group 1)", 2, 1, 3, 9},
      {"freight to pm (place 8)", 4, 10, 8, 24},
      {"freight to la (place 27, group 3)", 252, 10, 27, 9},
      {"freight to a road that is no exit", 12, 10, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshDay();
    const int32_t loco = Loco();
    PutLoco(13, 2, loco);
    int32_t d = 0;
    if (c.type == 8) {
      Command(13, c.exit, loco, 2, false);
    } else {
      d = Departure(c.toPlace, 600, 14, c.type);
      // The departure is already leaving its place, and the exit is recorded as its DepRoad when a
      // headway applies.
      Occupy(13, rsDeparture, d);
      Departures.DepState.Write(d) = dsLeaving;
      Command(13, c.exit, loco, 2, true);
    }
    Flags(false);
    StartMove4(13, c.exit, 7, 8, 0, 0);
    // Element 8 is the last of the leg, so the difference is the headway alone.
    EXPECT_EQ(Roads.RoadTimer[c.exit] - RouteElements.ElementTimer[8], c.headwaySteps);
    if (d != 0 && c.headwaySteps != 0) {
      EXPECT_EQ(Departures.DepRoad[d], c.exit);
    }
    TakeShown();
  }
}

// ------------------------------------------------------------- arrivals

TEST_F(MoveLegsTest, AnArrivalBroughtInFromItsEntryRoadLandsOnThePlatformAndIsJudged) {
  const int32_t loco = Loco();
  const int32_t a = Arrival(3, 590, 14, 1);
  Arrivals.ArrLocoCond.Write(a) = 98;  // needs water
  const int32_t p = Portion(a, 0, 0, psNotArrived);
  OnEntryRoad(1, a, loco);
  Command(1, 73, loco, 3, true);
  Flags(true);
  // The arrival must count as here on road 1 before the leg starts; the delay is read afterwards,
  // so it holds whatever that check left in MoveFlags.
  ASSERT_FALSE(ArrivalNotYetHere(1));
  const int32_t delay = MoveFlags.ArrivalStartDelay;

  // Two elements of one step each put 73's timer at delay + 2; 73 itself only shows a train
  // approaching, while its approach record carries the arrival, its loco and the coupling at end
  // 2.
  StartMove4(1, 73, 3, 4, 0, 0);
  EXPECT_EQ(Roads.RoadState[73], rsApproaching);
  const int32_t approach = ApproachEntryOf(73);
  EXPECT_EQ(Roads.RoadState[approach], rsArrival);
  EXPECT_EQ(Roads.RoadOccupant[approach], a);
  EXPECT_EQ(Roads.RoadLocoSlots[approach][3], loco);
  EXPECT_TRUE(Roads.RoadEndCoupled[approach][2]);
  EXPECT_EQ(Locos.LocoLocation[loco], approach);
  EXPECT_EQ(Portions.PortionRoad[p], approach);
  EXPECT_EQ(Roads.RoadTimer[73], delay + 2);
  // Its loco's need is drawn as it reaches its place, once.
  EXPECT_EQ(TakeShown(), Texts{"Loco 61001 will need water on arrival at Station"});
  EXPECT_EQ(Locos.LocoCondition[loco], lcNeedsWater);
  // The need is drawn once: the arrival's code moves from 98 to 99, the code the light-engine
  // table below treats as fit, so landing draws nothing more.
  EXPECT_EQ(Arrivals.ArrLocoCond[a], 99);

  // After delay + 2 steps the train is on its platform with one step of timer left.
  for (int32_t i = 0; i < delay + 2; ++i) SimulationStep();
  // Landed on the platform of its place: judged late now, reported one step later.
  EXPECT_EQ(Roads.RoadTimer[73], 1);
  const Texts landed = TakeShown();
  ASSERT_EQ(landed.size(), 1u);
  // rfind at position 0 tests that the text begins with the loss; only its start and the train it
  // names are matched, not the points lost.
  EXPECT_EQ(landed[0].rfind("You lose ", 0), 0u) << landed[0];
  EXPECT_NE(landed[0].find(" for delaying arrival of  9.50 from Perth"), std::string::npos) << landed[0];
  SimulationStep();
  EXPECT_EQ(TakeShown(), Texts{"A train has arrived at Station"});
  // Once settled, the arrival has become stock: its portion p occupies 73 with the loco still
  // coupled at end 2, and entry road 1 is empty.
  RunUntilSettled();
  EXPECT_EQ(Roads.RoadState[73], rsStock);
  EXPECT_EQ(Roads.RoadOccupant[73], p);
  EXPECT_EQ(Portions.PortionRoad[p], 73);
  EXPECT_EQ(Slots(73), (std::vector<int32_t>{0, 0, loco, 0}));
  EXPECT_TRUE(Roads.RoadEndCoupled[73][2]);
  EXPECT_EQ(Roads.RoadState[1], rsEmpty);
  EXPECT_EQ(Slots(1), (std::vector<int32_t>{0, 0, 0, 0}));
  EXPECT_EQ(LocoFaults(), "");
}

TEST_F(MoveLegsTest, AThroughTrainLeavingItsPlatformGoesOnAsItsDeparture) {
  const int32_t loco = Loco();
  const int32_t a = Arrival(4, 600, 14, 0);
  const int32_t d = Departure(3, 600, 14, 0);
  const int32_t p = Portion(a, 0, 0, psNotArrived);
  // Attaching the portion to d is what makes d the departure formed by arrival a, as the assert
  // confirms.
  AttachPortionToDeparture(p, d);
  ASSERT_EQ(DepartureFormedByArrival(a), d);
  // Still running in to its platform.
  const int32_t approach = ApproachEntryOf(73);
  Roads.RoadState.Write(73) = rsApproaching;
  Roads.RoadTimer.Write(73) = 3;
  Occupy(approach, rsArrival, a);
  PutLoco(approach, 2, loco);
  Roads.RoadEndCoupled.Write(approach)[1] = true;
  Command(73, 45, loco, 2, false);
  MoveCommand.LocoCoupled = true;
  MoveCommand.IsThroughTrain = true;
  MoveCommand.MoveFromApproach = true;
  Flags(false);

  StartMove4(73, 45, 60, 61, 0, 0);
  // Not held below 4 steps, though it is moving on from the approach at once.
  EXPECT_EQ(RouteElements.ElementTimer[60], 5);
  // On leaving, the arrival turns into its departure d everywhere it shows: on 73 as a through
  // move, and on the approach records of 73 and 45.
  EXPECT_EQ(Departures.DepState[d], dsLeaving);
  EXPECT_EQ(Roads.RoadState[73], rsThroughMove);
  EXPECT_EQ(Roads.RoadOccupant[73], d);
  EXPECT_EQ(Roads.RoadState[approach], rsDeparture);
  EXPECT_EQ(Roads.RoadOccupant[approach], d);
  EXPECT_EQ(Roads.RoadState[ApproachEntryOf(45)], rsDeparture);
  EXPECT_EQ(Roads.RoadOccupant[ApproachEntryOf(45)], d);

  RunUntilSettled();
  EXPECT_EQ(TakeShown(), Texts{});  // never arrived, so never judged as an arrival
  EXPECT_EQ(Roads.RoadState[45], rsDeparture);
  EXPECT_EQ(Roads.RoadOccupant[45], d);
  EXPECT_EQ(Slots(45), (std::vector<int32_t>{0, loco, 0, 0}));
  EXPECT_EQ(Roads.RoadState[73], rsEmpty);
  EXPECT_EQ(Roads.RoadState[approach], rsEmpty);
  EXPECT_EQ(LocoFaults(), "");
}

// A through train that lands on the platform of its place becomes its
// departure there, standing on that road.
TEST_F(MoveLegsTest, AThroughTrainLandingOnItsPlatformBecomesItsDepartureStandingThere) {
  const int32_t loco = Loco();
  const int32_t a = Arrival(3, 600, 14, 1);
  const int32_t d = Departure(4, 600, 14, 1);
  const int32_t p = Portion(a, 0, 0, psNotArrived);
  AttachPortionToDeparture(p, d);
  ASSERT_EQ(DepartureFormedByArrival(a), d);
  // d has no road yet; landing on 73 gives it one.
  ASSERT_EQ(Departures.DepRoad[d], 0);
  OnEntryRoad(1, a, loco);
  Command(1, 73, loco, 3, true);
  Flags(true);
  ASSERT_FALSE(ArrivalNotYetHere(1));
  StartMove4(1, 73, 3, 4, 0, 0);
  RunUntilDone(73);
  // Landing turns the road's state to departure d, standing ready with DepRoad 73.
  EXPECT_EQ(Roads.RoadState[73], rsDeparture);
  EXPECT_EQ(Roads.RoadOccupant[73], d);
  EXPECT_EQ(Departures.DepState[d], dsReady);
  EXPECT_EQ(Departures.DepRoad[d], 73);
  EXPECT_EQ(LocoFaults(), "");
}

// ------------------------------------------------------------ departures

TEST_F(MoveLegsTest, ADepartureLeavesItsPlatformOverTwoLegsAndIsJudgedAtTheExit) {
  const int32_t loco = Loco();
  const int32_t d = Departure(4, 605, 14, 1);
  Stand(73, d);
  PutLoco(73, 2, loco);
  Command(73, 2, loco, 2, true);
  Flags(false);

  // Both legs start before any step: the second starts from 45 while the train is still on the
  // first leg, and its timers queue after the first leg's.
  StartMove4(73, 45, 60, 61, 62, 0);
  StartMove4(45, 2, 63, 64, 0, 0);
  // The first leg waits for the booked minute: (605 - 600 - 1) x 3 + 3 steps.
  EXPECT_EQ(RouteElements.ElementTimer[60], 16);
  EXPECT_EQ(RouteElements.ElementTimer[62], 18);
  // The second follows the train onto the intermediate road.
  EXPECT_EQ(RouteElements.ElementTimer[63], 19);
  EXPECT_EQ(Roads.RoadTimer[73], 16);
  EXPECT_EQ(Roads.RoadTimer[45], 19);
  EXPECT_EQ(Roads.RoadState[45], rsThroughMove);
  // Past the exit it keeps the passenger headway of Inverness, 3 minutes.
  EXPECT_EQ(Roads.RoadTimer[2], 20 + 9);
  // The first leg already sets d leaving, with the exit 2 as its road; the loco shows on the
  // approach records of both 73 and 2, but is located only at the last.
  EXPECT_EQ(Departures.DepState[d], dsLeaving);
  EXPECT_EQ(Departures.DepRoad[d], 2);
  EXPECT_EQ(Roads.RoadLocoSlots[ApproachEntryOf(73)][2], loco);
  EXPECT_EQ(Roads.RoadLocoSlots[ApproachEntryOf(2)][2], loco);
  EXPECT_EQ(Locos.LocoLocation[loco], ApproachEntryOf(2));

  // 29 steps are the 20 of the elements plus 9 of headway; at three steps a minute, starting with
  // 3 left in minute 600, the clock ends at 609.
  EXPECT_EQ(RunUntilSettled(), 29);
  EXPECT_EQ(Clock.GameTime, 609);
  // Once d has gone, the loco is located with it and every road it crossed is empty again.
  EXPECT_EQ(Departures.DepState[d], dsGone);
  EXPECT_EQ(Locos.LocoLocation[loco], GoneWithDepartureLocation(d));
  for (const int32_t r : {73, 45, 2}) {
    SCOPED_TRACE(r);
    EXPECT_EQ(Roads.RoadState[r], rsEmpty);
    EXPECT_EQ(Roads.RoadOccupant[r], 0);
    EXPECT_EQ(Slots(r), (std::vector<int32_t>{0, 0, 0, 0}));
  }
  EXPECT_EQ(LocoFaults(), "");
}

TEST_F(MoveLegsTest, ABankerOnTheRearLeavesWithTheTrainAndIsDueBackWithinTheHour) {
  const int32_t loco = Loco();
  const int32_t banker = Loco();
  const int32_t d = Departure(4, 600, 14, 1);
  Stand(73, d);
  PutLoco(73, 2, loco);
  // The banker stands in slot 3 at the far end, coupled at end 2, with the train loco in slot 2;
  // RearLoco names the banker in the command.
  PutLoco(73, 3, banker);
  Command(73, 2, loco, 2, true);
  Roads.RoadEndCoupled.Write(73)[2] = true;
  MoveCommand.RearLoco = banker;
  Flags(false);
  StartMove4(73, 45, 60, 0, 0, 0);
  StartMove4(45, 2, 61, 0, 0, 0);
  // Each approach record shows both locos with both ends coupled; the banker is located at the
  // last leg's record.
  for (const int32_t record : {ApproachEntryOf(73), ApproachEntryOf(2)}) {
    SCOPED_TRACE(record);
    EXPECT_EQ(Slots(record), (std::vector<int32_t>{0, loco, banker, 0}));
    EXPECT_TRUE(Roads.RoadEndCoupled[record][1]);
    EXPECT_TRUE(Roads.RoadEndCoupled[record][2]);
  }
  EXPECT_EQ(Locos.LocoLocation[banker], ApproachEntryOf(2));

  RunUntilSettled();
  EXPECT_EQ(Locos.LocoLocation[loco], GoneWithDepartureLocation(d));
  EXPECT_EQ(Locos.LocoLocation[banker], GoneWithDepartureLocation(d));
  // Of the two locos only the banker is queued to return; the train loco leaves with d.
  ASSERT_EQ(ReturningLocos.ReturningLocoCount, 1);
  EXPECT_EQ(ReturningLocos.ReturningLoco[1], banker);
  EXPECT_EQ(Slots(73), (std::vector<int32_t>{0, 0, 0, 0}));
  EXPECT_EQ(LocoFaults(), "");
}

TEST_F(MoveLegsTest, APassengerTrainJoiningOneOnAPlatformStandsBehindItWithItsEngines) {
  // The joining train runs up with its engine in front and a banker behind.
  const int32_t loco = Loco();
  const int32_t banker = Loco();
  const int32_t joining = Departure(4, 600, 14, 4);
  const int32_t standing = Departure(4, 605, 14, 4);
  Stand(45, joining);
  Stand(67, standing);
  PutLoco(45, 3, loco);
  PutLoco(45, 2, banker);
  Command(45, 67, loco, 3, true);
  Roads.RoadEndCoupled.Write(45)[1] = true;
  MoveCommand.RearLoco = banker;
  // Flags clears every flag, so JoinIntoDeparture must be set after it.
  Flags(true);
  MoveFlags.JoinIntoDeparture = true;
  StartMove4(45, 67, 170, 0, 0, 0);
  // The approach record of 67 holds both trains: the joining one as its main content, the standing
  // one as its second.
  const int32_t record = ApproachEntryOf(67);
  EXPECT_EQ(Roads.RoadState[record], rsJoinedDeparture);
  EXPECT_EQ(Roads.RoadOccupant[record], joining);
  EXPECT_EQ(Roads.RoadState2[record], rsDeparture);
  EXPECT_EQ(Roads.RoadOccupant2[record], standing);
  // The train loco, which left from slot 3, is to land in slot 2 on 67, with the banker beside it
  // in slot 3.
  EXPECT_EQ(MoveCommand.MovingLocoSlot, 2);
  EXPECT_EQ(Slots(record), (std::vector<int32_t>{0, loco, banker, 0}));

  RunUntilSettled();
  EXPECT_EQ(Roads.RoadState[67], rsJoinedDeparture);
  EXPECT_EQ(Roads.RoadOccupant[67], joining);
  EXPECT_EQ(Roads.RoadOccupant2[67], standing);
  EXPECT_EQ(Slots(67), (std::vector<int32_t>{0, loco, banker, 0}));
  EXPECT_EQ(Slots(45), (std::vector<int32_t>{0, 0, 0, 0}));
  EXPECT_EQ(LocoFaults(), "");
}

TEST_F(MoveLegsTest, ADepartureStartsLeavingOnlyWhenTheCommandTakesItOutOfItsPlace) {
  struct Case {
    const char* what;
    int32_t target;
    bool shunt;
    TDepState state;
  };
  // Only a move onto the running line, or onto an exit even as a shunt, sets dsLeaving; a shunt
  // out of its place leaves it formed, and a move within its place leaves it ready.
  const Case cases[] = {
      {"out onto the running line", 45, false, dsLeaving},
      {"out of its place as a shunt", 45, true, dsFormed},
      {"to another platform of its place", 69, false, dsReady},
      {"onto an exit, even as a shunt", 2, true, dsLeaving},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshDay();
    const int32_t loco = Loco();
    const int32_t d = Departure(4, 600, 14, 1);
    Stand(73, d);
    PutLoco(73, 2, loco);
    Command(73, c.target, loco, 2, true);
    Flags(false, c.shunt);
    StartMove4(73, c.target, 60, 0, 0, 0);
    EXPECT_EQ(Departures.DepState[d], c.state);
  }
}

TEST_F(MoveLegsTest, ATripWithinTheAreaIsOverAsItStartsAndItsReturnArrivalRunsIn) {
  struct Case {
    const char* what;
    bool returnArrival;
  };
  for (const Case c : {Case{"with its return arrival", true}, Case{"with none", false}}) {
    SCOPED_TRACE(c.what);
    FreshDay();
    const int32_t loco = Loco();
    const int32_t late = Arrival(3, 540, 15, 10);
    Arrivals.ArrDelay.Write(late) = 12;
    const int32_t d = Departure(20, 600, 15, 9);
    // The late arrival's portion is in d's train, so the return arrival takes the delay of 12 set
    // on the late arrival.
    const int32_t p = Portion(late, 0, d, psInTrain);
    const int32_t back = c.returnArrival ? Arrival(15, 610, 20, 9) : 0;
    Departures.DepReturnArrival.Write(d) = back;
    Stand(90, d);
    PutLoco(90, 3, loco);
    Command(90, 108, loco, 3, true);
    Flags(true);

    // A trip within the area ends as soon as it starts: d has gone, its portion is off every road,
    // and any return arrival shows at once on the approach of 108 with the same loco.
    StartMove4(90, 108, 200, 201, 0, 0);
    const int32_t approach = ApproachEntryOf(108);
    EXPECT_EQ(Departures.DepState[d], dsGone);
    EXPECT_EQ(Portions.PortionRoad[p], 0);
    // Arrival 0 stands for none; its loco stays 0 in both cases.
    EXPECT_EQ(Arrivals.ArrLoco[0], 0);
    if (c.returnArrival) {
      EXPECT_EQ(Roads.RoadState[approach], rsArrival);
      EXPECT_EQ(Roads.RoadOccupant[approach], back);
      EXPECT_EQ(Arrivals.ArrLoco[back], loco);
      EXPECT_EQ(Arrivals.ArrDelay[back], 12);
    } else {
      EXPECT_EQ(Roads.RoadState[approach], rsEmpty);
      EXPECT_EQ(Roads.RoadOccupant[approach], 0);
    }
    RunUntilSettled();
    const Texts shown = TakeShown();
    // Exactly one arrival message when there is a return arrival, and none otherwise.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "A train has arrived at Down Yard"), c.returnArrival ? 1 : 0);
    EXPECT_EQ(Roads.RoadLocoSlots[108][3], loco);
    EXPECT_EQ(Roads.RoadState[90], rsEmpty);
    EXPECT_EQ(LocoFaults(), "");
  }
}

TEST_F(MoveLegsTest, WhatStaysOnTheFromRoadIsLeftThereAsItStood) {
  struct Case {
    const char* what;
    int32_t from;
    int32_t to;
    int32_t slot;
  };
  // 141 and 142 are yard sidings; the train at the moving end leaves.
  const Case cases[] = {
      {"the second content leaves up", 141, 142, 3},
      {"the main content leaves down", 142, 141, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshDay();
    const int32_t loco = Loco();
    const int32_t d = Departure(27, 600, 20, 9);
    const int32_t wagon = Portion(0, 0, 0, psReady);
    // Going up, the wagon is the main content and d the second; going down, d is the main content
    // and the wagon the second, so each time d is the content at the loco's end.
    const bool up = c.from < c.to;
    Stock(c.from, {wagon});
    if (up) {
      Roads.RoadOccupant2.Write(c.from) = d;
      Roads.RoadState2.Write(c.from) = rsDeparture;
    } else {
      Roads.RoadOccupant2.Write(c.from) = wagon;
      Roads.RoadState2.Write(c.from) = rsStock;
      Occupy(c.from, rsDeparture, d);
    }
    Departures.DepState.Write(d) = dsReady;
    PutLoco(c.from, c.slot, loco);
    Command(c.from, c.to, loco, c.slot, true);
    Flags(up, true);
    StartMove4(c.from, c.to, 200, 0, 0, 0);
    RunUntilSettled();
    // Whichever content left, the wagon is now the main content and the second content is cleared.
    EXPECT_EQ(Roads.RoadState[c.from], rsStock);
    EXPECT_EQ(Roads.RoadOccupant[c.from], wagon);
    EXPECT_EQ(Roads.RoadState2[c.from], rsEmpty);
    EXPECT_EQ(Roads.RoadOccupant2[c.from], 0);
    EXPECT_EQ(Roads.RoadState[c.to], rsDeparture);
    EXPECT_EQ(Roads.RoadOccupant[c.to], d);
    EXPECT_EQ(Roads.RoadLocoSlots[c.to][c.slot], loco);
    EXPECT_EQ(LocoFaults(), "");
  }
}

// A light engine that leaves a road holding two contents takes nothing of
// them with it: the road keeps its main and second contents with their
// states, whichever way the engine leaves.
TEST_F(MoveLegsTest, ALightEngineLeavingARoadWithTwoContentsLeavesBothAsTheyStood) {
  struct Case {
    const char* what;
    int32_t from;
    int32_t to;
    int32_t slot;
  };
  // SS1 (41) and PL9 (68).
  const Case cases[] = {
      {"leaving up from the siding", 41, 68, 3},
      {"leaving down from the platform", 68, 41, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshDay();
    const int32_t loco = Loco();
    const int32_t d = Departure(27, 700, 14, 9);
    const std::vector<int32_t> wagons = Wagons(2);
    Stock(c.from, wagons);
    Roads.RoadOccupant2.Write(c.from) = d;
    Roads.RoadState2.Write(c.from) = rsDeparture;
    // The departure on the second content is formed, not ready, and has the from road as its
    // DepRoad.
    Departures.DepState.Write(d) = dsFormed;
    SetDepartureRoad(d, c.from);
    PutLoco(c.from, c.slot, loco);
    // Commanded uncoupled, the engine runs light and takes neither content.
    Command(c.from, c.to, loco, c.slot, false);
    Flags(c.from < c.to);
    StartMove4(c.from, c.to, 200, 0, 0, 0);
    RunUntilSettled();
    EXPECT_EQ(Roads.RoadState[c.from], rsStock);
    EXPECT_EQ(Roads.RoadOccupant[c.from], wagons[0]);
    EXPECT_EQ(Chain(Roads.RoadOccupant[c.from]), wagons);
    EXPECT_EQ(Roads.RoadState2[c.from], rsDeparture);
    EXPECT_EQ(Roads.RoadOccupant2[c.from], d);
    EXPECT_EQ(Departures.DepRoad[d], c.from);
    EXPECT_EQ(Portions.PortionRoad[wagons[0]], c.from);
    EXPECT_EQ(Roads.RoadState[c.to], rsEmpty);
    EXPECT_EQ(Roads.RoadOccupant[c.to], 0);
    EXPECT_EQ(Locos.LocoLocation[loco], c.to);
    EXPECT_EQ(Slots(c.from), (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(LocoFaults(), "");
  }
}

// An arrival that has just come to a stand is still settling (its timer
// runs); a light engine uncoupled beside it leaves for BCO (118). The
// arrival waits for the engine's leaving as a parked state and then settles
// whole on its road, as if the engine had never stood there.
TEST_F(MoveLegsTest, ALightEngineLeavingBesideASettlingArrivalLeavesTheArrivalWholeOnItsRoad) {
  // PL6 (69).
  const int32_t road = 69;
  // The arrival's at place is the place of road 69 itself.
  const int32_t a = Arrival(1, 600, Roads.RoadPlace[road], 1);
  const int32_t trainLoco = Loco();
  const int32_t light = Loco();
  Occupy(road, rsArrival, a);
  Arrivals.ArrLoco.Write(a) = trainLoco;
  PutLoco(road, 3, trainLoco);
  Roads.RoadEndCoupled.Write(road)[2] = true;
  // A timer of 1 leaves the arrival still settling when the engine leaves from slot 4, beside the
  // train loco in slot 3.
  Roads.RoadTimer.Write(road) = 1;
  PutLoco(road, 4, light);
  Command(road, 118, light, 4, false);
  Flags(true);
  StartMove4(road, 118, 200, 0, 0, 0);
  EXPECT_EQ(invariants::FirstViolation(), "") << "as the move starts";
  // Until the arrival has settled: once the engine has gone it is the road's
  // own again, and the road's approach holds nothing of it.
  int32_t steps = 0;
  // Stepping stops once the road reaches a settled state, or after 20 steps; every step that shows
  // the arrival must show it as the road's own, with nothing on its approach record.
  while (Roads.RoadState[road] != rsStock && Roads.RoadState[road] != rsDeparture &&
         Roads.RoadState[road] != rsEmpty && steps < 20) {
    SimulationStep();
    ExpectInvariantsHold(steps);
    if (Roads.RoadState[road] == rsArrival) {
      EXPECT_EQ(Roads.RoadOccupant[road], a) << "after step " << steps + 1;
      EXPECT_EQ(Roads.RoadState[ApproachEntryOf(road)], rsEmpty) << "after step " << steps + 1;
    }
    ++steps;
  }
  RunUntilSettled();
  EXPECT_EQ(Locos.LocoLocation[light], 118);
  // The train loco stays in slot 3, and slot 4 is empty once the engine has gone.
  EXPECT_EQ(Slots(road), (std::vector<int32_t>{0, 0, trainLoco, 0}));
  EXPECT_EQ(LocoFaults(), "");
}

TEST_F(MoveLegsTest, StockSplitOffBesideAStandingTrainLeavesBothOthersStanding) {
  // Siding 141 holds a departure at end 1 and behind it stock in two coupled
  // groups; the engine at end 2 takes the rear group away.
  const int32_t loco = Loco();
  const int32_t d = Departure(27, 600, 20, 9);
  const std::vector<int32_t> q = Wagons(3);
  Stock(141, q, {q[1]});
  Roads.RoadOccupant2.Write(141) = q[0];
  Roads.RoadState2.Write(141) = rsStock;
  // The departure becomes the main content, with the stock starting at q[0] as the second content.
  Occupy(141, rsDeparture, d);
  Departures.DepState.Write(d) = dsReady;
  PutLoco(141, 3, loco);
  Command(141, 142, loco, 3, true);
  Flags(true, true);
  StartMove4(141, 142, 200, 0, 0, 0);
  RunUntilSettled();
  EXPECT_EQ(Roads.RoadState[141], rsDeparture);
  EXPECT_EQ(Roads.RoadOccupant[141], d);
  EXPECT_EQ(Roads.RoadState2[141], rsStock);
  // The rear group, q[2], went to 142; the second content keeps q[0] and q[1], and the departure
  // stays the main content.
  EXPECT_EQ(Chain(Roads.RoadOccupant2[141]), (std::vector<int32_t>{q[0], q[1]}));
  EXPECT_EQ(Roads.RoadState[142], rsStock);
  EXPECT_EQ(Chain(Roads.RoadOccupant[142]), (std::vector<int32_t>{q[2]}));
  EXPECT_EQ(Portions.PortionRoad[q[2]], 142);
  EXPECT_EQ(Portions.PortionRoad[q[0]], 141);
  EXPECT_EQ(Roads.RoadLocoSlots[142][3], loco);
  EXPECT_EQ(Roads.RoadLocoSlots[141][3], 0);
  EXPECT_EQ(LocoFaults(), "");
}

TEST_F(MoveLegsTest, AnExpressOvertakingALeavingGoodsOnTheParallelRoadEarnsAPoint) {
  const int32_t loco = Loco();
  const int32_t express = Departure(9, 600, 14, 0);
  Stand(69, express);
  const int32_t goods = Departure(10, 590, 14, 10);
  // The goods on 28 is already leaving, booked ten minutes before the express.
  Occupy(28, rsDeparture, goods);
  Departures.DepState.Write(goods) = dsLeaving;
  PutLoco(69, 2, loco);
  Command(69, 6, loco, 2, true);
  Flags(false);
  StartMove4(69, 43, 60, 0, 0, 0);
  // Still standing at its platform when the first leg starts: not yet passing.
  EXPECT_EQ(TakeShown(), Texts{});
  // Only the second leg, run alongside the goods, earns the point.
  StartMove4(43, 6, 61, 0, 0, 0);
  EXPECT_EQ(TakeShown(), Texts{"You gain 1 point for passing slower train in ADR"});
}

// ---------------------------------------------------------- light engines

TEST_F(MoveLegsTest, ALightEngineLandsInTheSlotItsRoadLeavesFree) {
  struct Case {
    const char* what;
    int32_t from;
    int32_t fromSlot;
    int32_t to;
    // Puts what stands on to; a loco standing there is other.
    std::function<void(int32_t& other)> onTo;
    std::vector<int32_t> slots;  // of to: -1 the moving loco, -2 the other
    TLocoCondition condition;
  };
  // onTo for the cases with nothing on the to road.
  const auto nothing = [](int32_t&) {};
  const Case cases[] = {
      {"up onto an empty road it runs to the far end", 141, 3, 142, nothing, {0, 0, -1, 0}, lcFit},
      {"down onto an empty road likewise", 142, 2, 141, nothing, {0, -1, 0, 0}, lcFit},
      {"down onto FD2 it stops at the near end", 48, 2, 47, nothing, {0, 0, -1, 0}, lcFit},
      {"up beside a loco standing at the far end, which moves out",
       141,
       3,
       142,
       [](int32_t& other) {
         other = Loco();
         PutLoco(142, 3, other);
       },
       {0, 0, -1, -2},
       lcFit},
      {"up onto stock it stays at the near end",
       141,
       3,
       142,
       [](int32_t&) { Stock(142, Wagons(1)); },
       {0, -1, 0, 0},
       lcFit},
      {"up onto stock with a loco at the near end, outside it",
       141,
       3,
       142,
       [](int32_t& other) {
         Stock(142, Wagons(1));
         other = Loco();
         PutLoco(142, 2, other);
       },
       {-1, -2, 0, 0},
       lcFit},
      {"needing water, up to UY2's column", 88, 3, 89, nothing, {0, 0, -1, 0}, lcNeedsWater},
      {"needing water, down to UY2's column", 90, 2, 89, nothing, {0, 0, -1, 0}, lcNeedsWater},
      {"needing water, up to PL4's column", 70, 3, 71, nothing, {0, -1, 0, 0}, lcNeedsWater},
      {"needing water, down to PL4's column", 73, 2, 71, nothing, {0, -1, 0, 0}, lcNeedsWater},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshDay();
    const int32_t loco = Loco();
    int32_t other = 0;
    // The condition is set before the move: an engine needing water stops at the water column end,
    // slot 3 on UY2 and slot 2 on PL4, whichever way it comes.
    Locos.LocoCondition[loco] = c.condition;
    PutLoco(c.from, c.fromSlot, loco);
    c.onTo(other);
    Command(c.from, c.to, loco, c.fromSlot, false);
    Flags(c.from < c.to);
    StartMove4(c.from, c.to, 200, 0, 0, 0);
    RunUntilSettled();
    std::vector<int32_t> expected = c.slots;
    // Turns the code -1 into the moving loco, -2 into the other, and anything else into an empty
    // slot.
    for (int32_t& v : expected) v = v == -1 ? loco : v == -2 ? other : 0;
    // Onto stock with a loco at the near end, the engine stops outside it: slot 1 for the engine,
    // slot 2 for the other.
    EXPECT_EQ(Slots(c.to), expected);
    EXPECT_EQ(Slots(c.from), (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(LocoFaults(), "");
  }
}

TEST_F(MoveLegsTest, TwoLightEnginesStandOnTheToRoadInTheOrderTheyRan) {
  struct Case {
    const char* what;
    int32_t from;
    int32_t to;
    int32_t innerSlot;
    bool swapped;
    // Slots 1..4 of to: 'I' the inner loco of the pair as it stood, 'O' the outer.
    const char* slots;
  };
  const Case cases[] = {
      {"from end 1 up: the inner leads", 141, 142, 2, true, "..OI"},
      {"from end 1 down: the outer leads", 142, 141, 2, false, "OI.."},
      {"from end 2 up: the outer leads", 141, 142, 3, false, "..IO"},
      {"from end 2 down: the inner leads", 142, 141, 3, true, "IO.."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshDay();
    const int32_t inner = Loco();
    const int32_t outer = Loco();
    // end is the end the pair stands at: inner slot 2 means end 1 with the outer loco in slot 1,
    // and inner slot 3 means end 2 with the outer loco in slot 4.
    const int32_t end = c.innerSlot == 2 ? 1 : 2;
    PutLoco(c.from, c.innerSlot, inner);
    PutLoco(c.from, c.innerSlot == 2 ? 1 : 4, outer);
    Roads.RoadEndOuterCoupled.Write(c.from)[end] = true;
    Command(c.from, c.to, inner, c.innerSlot, false);
    MoveCommand.SecondLoco = outer;
    Flags(c.from < c.to);
    StartMove4(c.from, c.to, 200, 0, 0, 0);
    // Starting the move swaps MovingLoco and SecondLoco when the inner loco will lead, that is
    // from end 1 up and from end 2 down.
    EXPECT_EQ(MoveCommand.MovingLoco, c.swapped ? outer : inner);
    EXPECT_EQ(MoveCommand.SecondLoco, c.swapped ? inner : outer);
    RunUntilSettled();
    std::vector<int32_t> expected;
    // Reads the slot string: 'I' the inner loco, 'O' the outer, any other character an empty slot.
    for (const char* s = c.slots; *s != 0; ++s) expected.push_back(*s == 'I' ? inner : *s == 'O' ? outer : 0);
    EXPECT_EQ(Slots(c.to), expected);
    // The pair lands at one end of the to road, end 1 when slot 1 is filled, and the outer
    // coupling moves there from the from road.
    const int32_t toEnd = expected[0] != 0 ? 1 : 2;
    EXPECT_TRUE(Roads.RoadEndOuterCoupled[c.to][toEnd]);
    EXPECT_FALSE(Roads.RoadEndOuterCoupled[c.from][end]);
    EXPECT_EQ(Slots(c.from), (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(LocoFaults(), "");
  }
}

TEST_F(MoveLegsTest, APairDrawnUpToTheWaterColumnEndsAsItWouldOverOneLeg) {
  struct Case {
    const char* what;
    std::vector<int32_t> roads;  // the way, in running order
  };
  const Case cases[] = {
      {"straight from 63 to PL4", {63, 71}},
      {"by way of 64", {63, 64, 71}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshDay();
    const int32_t thirsty = Loco();
    const int32_t fit = Loco();
    Locos.LocoCondition[thirsty] = lcNeedsWater;
    PutLoco(63, 3, thirsty);
    PutLoco(63, 4, fit);
    Roads.RoadEndOuterCoupled.Write(63)[2] = true;
    Command(63, 71, thirsty, 3, false);
    MoveCommand.SecondLoco = fit;
    Flags(true);
    // The legs start in running order, each with its own element, numbered from 200.
    for (size_t i = 0; i + 1 < c.roads.size(); ++i) {
      StartMove4(c.roads[i], c.roads[i + 1], 200 + static_cast<int32_t>(i), 0, 0, 0);
    }
    RunUntilSettled();
    // The engine needing water stands at the column end, its partner outside it.
    EXPECT_EQ(Slots(71), (std::vector<int32_t>{fit, thirsty, 0, 0}));
    EXPECT_TRUE(Roads.RoadEndOuterCoupled[71][1]);
    // Passing through 64 leaves nothing on it.
    EXPECT_EQ(Slots(64), (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(LocoFaults(), "");
  }
}

TEST_F(MoveLegsTest, ALightEngineGoesIntoTheShedQueueByTheEndItEnters) {
  struct Case {
    const char* what;
    int32_t from;
    int32_t fromSlot;
    // The queue of shed road 40 afterwards: 'N' the new loco, 'S' the one standing.
    const char* queue;
  };
  const Case cases[] = {
      {"from the loco spot below, at the front", 38, 1, "NS"},
      {"from the siding above, at the back", 41, 2, "SN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshDay();
    const int32_t loco = Loco();
    const int32_t standing = Loco();
    PutLoco(40, 1, standing);
    PutLoco(c.from, c.fromSlot, loco);
    Command(c.from, 40, loco, c.fromSlot, false);
    // The end entered decides the queue: from 38, below the shed, the newcomer goes first; from
    // 41, above it, it goes behind the loco standing there.
    Flags(c.from < 40);
    StartMove4(c.from, 40, 100, 0, 0, 0);
    RunUntilSettled();
    EXPECT_EQ(Roads.RoadLocoSlots[40][1], c.queue[0] == 'N' ? loco : standing);
    EXPECT_EQ(Roads.RoadLocoSlots[40][2], c.queue[1] == 'N' ? loco : standing);
    EXPECT_EQ(Roads.RoadLocoSlots[c.from][c.fromSlot], 0);
    // The shed road keeps its empty state while two locos stand in it.
    EXPECT_EQ(Roads.RoadState[40], rsEmpty);
    EXPECT_EQ(LocoFaults(), "");
  }
}

TEST_F(MoveLegsTest, ALightEngineOntoATurntableStandsOnItFacingAsBefore) {
  const int32_t loco = Loco();
  Locos.LocoFacing[loco] = true;
  PutLoco(26, 1, loco);
  Command(26, 25, loco, 1, false);
  Flags(false);
  StartMove4(26, 25, 100, 0, 0, 0);
  // While on the way, the engine shows in slot 1 of the turntable's approach record.
  EXPECT_EQ(Roads.RoadLocoSlots[ApproachEntryOf(25)][1], loco);
  RunUntilSettled();
  EXPECT_EQ(Slots(25), (std::vector<int32_t>{loco, 0, 0, 0}));
  EXPECT_EQ(Roads.RoadState[25], rsEmpty);
  EXPECT_TRUE(Locos.LocoFacing[loco]);
  EXPECT_EQ(Slots(26), (std::vector<int32_t>{0, 0, 0, 0}));
  EXPECT_EQ(LocoFaults(), "");
}

// A loco spot has one slot; an engine passing over one on its way stands in
// that slot while it passes, whatever slot it left its own road from.
TEST_F(MoveLegsTest, ALightEnginePassingOverALocoSpotStandsInItsOneSlot) {
  struct Case {
    int32_t from;
    int32_t slot;
    int32_t to;
    int32_t over;  // the loco spot of the way
  };
  const Case cases[] = {{9, 3, 38, 24}, {9, 2, 38, 24}, {57, 2, 24, 38}, {24, 1, 57, 38}, {38, 1, 9, 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " slot " + std::to_string(c.slot) + " to " + std::to_string(c.to));
    FreshDay();
    const int32_t loco = Loco();
    PutLoco(c.from, c.slot, loco);
    Command(c.from, c.to, loco, c.slot, false);
    Flags(c.to > c.from);
    // DispatchMove starts the legs of the way over the loco spot itself; no message may be raised.
    DispatchMove(c.from, c.to);
    ASSERT_EQ(TakeShown(), Texts{});
    EXPECT_EQ(Roads.RoadState[c.over], rsThroughMove);
    EXPECT_EQ(Slots(c.over), (std::vector<int32_t>{loco, 0, 0, 0}));
    RunUntilSettled();
    // Only a loco spot as destination is checked slot by slot; other destinations are covered by
    // the location and LocoFaults checks.
    if (Roads.RoadKind[c.to] == rkLocoSpot) {
      EXPECT_EQ(Slots(c.to), (std::vector<int32_t>{loco, 0, 0, 0}));
    }
    EXPECT_EQ(Slots(c.over), (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(Locos.LocoLocation[loco], c.to);
    EXPECT_EQ(LocoFaults(), "");
  }
}

TEST_F(MoveLegsTest, OnlyTheFirstLegRecordsTheLocosLeavingAndTheRoadPassedOverShowsOnlyWhatPasses) {
  const int32_t loco = Loco();
  const int32_t standing = Loco();
  const std::vector<int32_t> wagons = Wagons(2);
  Stock(85, wagons);
  // Two steps of work are left on 85 as the engine leaves.
  Roads.RoadTimer.Write(85) = 2;
  PutLoco(85, 3, loco);
  PutLoco(117, 3, standing);
  Command(85, 117, loco, 3, false);
  Flags(true);
  StartMove4(85, 106, 300, 301, 0, 0);
  StartMove4(106, 117, 302, 0, 0, 0);

  const int32_t leaving = ApproachEntryOf(85);
  // Only the first leg marks 85 as vacating and copies its remaining timer of 2 to the leaving
  // record; the leg from 106 records no leaving of its own.
  EXPECT_EQ(Roads.RoadState[85], rsVacating);
  EXPECT_EQ(Roads.RoadState[leaving], rsStock);
  EXPECT_EQ(Roads.RoadTimer[leaving], 2);
  EXPECT_EQ(Slots(leaving), (std::vector<int32_t>{0, 0, loco, 0}));
  EXPECT_EQ(Roads.RoadState[106], rsThroughMove);
  // The road passed over shows the engine going through, and only it.
  EXPECT_EQ(Slots(106), (std::vector<int32_t>{0, 0, loco, 0}));
  EXPECT_EQ(Slots(ApproachEntryOf(106)), (std::vector<int32_t>{0, 0, loco, 0}));
  // On the arriving record of 117, the loco that stood in slot 3 shows moved out to slot 4, with
  // the engine in slot 3 beside it.
  EXPECT_EQ(Slots(ApproachEntryOf(117)), (std::vector<int32_t>{0, 0, loco, standing}));
  EXPECT_EQ(Roads.RoadState[117], rsLocoArriving);
  // Queued behind the 2 steps left on 85, then 2 elements, then 1.
  EXPECT_EQ(Roads.RoadTimer[85], 3);
  EXPECT_EQ(Roads.RoadTimer[106], 5);
  EXPECT_EQ(Roads.RoadTimer[117], 5);
  EXPECT_EQ(Locos.LocoLocation[loco], ApproachEntryOf(117));

  RunUntilSettled();
  // Once the engine has gone, 85 is plain stock again with its wagons.
  EXPECT_EQ(Roads.RoadState[85], rsStock);
  EXPECT_EQ(Roads.RoadOccupant[85], wagons[0]);
  EXPECT_EQ(Slots(85), (std::vector<int32_t>{0, 0, 0, 0}));
  EXPECT_EQ(Roads.RoadState[106], rsEmpty);
  EXPECT_EQ(Slots(106), (std::vector<int32_t>{0, 0, 0, 0}));
  EXPECT_EQ(Roads.RoadState[ApproachEntryOf(106)], rsEmpty);
  EXPECT_EQ(Slots(117), (std::vector<int32_t>{0, 0, loco, standing}));
  EXPECT_EQ(LocoFaults(), "");
}

TEST_F(MoveLegsTest, ALocoThatClosedUpIntoASlotOthersLeftIsNotTakenAwayWithTheNextLeaver) {
  // Siding 141: E at end 1, B and then A at end 2, none coupled.
  const int32_t e = Loco();
  const int32_t b = Loco();
  const int32_t a = Loco();
  PutLoco(141, 2, e);
  PutLoco(141, 3, b);
  PutLoco(141, 4, a);
  Command(141, 142, b, 3, false);
  Flags(true);
  StartMove4(141, 142, 200, 0, 0, 0);
  RunUntilSettled();
  // When b left, a closed up from slot 4 into slot 3.
  ASSERT_EQ(Slots(141), (std::vector<int32_t>{0, e, a, 0}));

  // e then leaves down from end 1; a, now in the slot b left, must stay behind.
  Command(141, 140, e, 2, false);
  Flags(false);
  StartMove4(141, 140, 201, 0, 0, 0);
  RunUntilSettled();
  EXPECT_EQ(Slots(141), (std::vector<int32_t>{0, 0, a, 0}));
  EXPECT_EQ(Slots(140), (std::vector<int32_t>{0, e, 0, 0}));
  EXPECT_EQ(Slots(142), (std::vector<int32_t>{0, 0, b, 0}));
  EXPECT_EQ(LocoFaults(), "");
}

TEST_F(MoveLegsTest, ALightEngineEndingItsJourneySaysWhatItWillNeedAndGoesOnShed) {
  struct Case {
    const char* what;
    int32_t code;
    TLocoCondition before;
    TLocoCondition after;
    Texts shown;
  };
  const Case cases[] = {
      {"fit", 99, lcFit, lcFit, {}},
      {"needs water", 98, lcFit, lcNeedsWater, {"Loco 61001 will need water on arrival at Shore Road"}},
      {"needs servicing",
       96,
       lcNeedsWater,
       lcNeedsService,
       {"Loco 61001 will need servicing on arrival at Shore Road"}},
      {"already for repair, never made better",
       99,
       lcNeedsRepair,
       lcNeedsRepair,
       {"Loco 61001 will need repairs on arrival at Shore Road"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshDay();
    const int32_t loco = Loco();
    const int32_t standing = Loco();
    Locos.LocoCondition[loco] = c.before;
    // The engine comes in on a type 8 arrival and runs on to shed road 40; the arrival's code
    // decides the need drawn.
    const int32_t a = Arrival(4, 595, 12, 8);
    Arrivals.ArrLocoCond.Write(a) = c.code;
    OnEntryRoad(1, a, loco);
    PutLoco(40, 1, standing);
    Command(1, 40, loco, 3, true);
    Flags(true);
    ASSERT_FALSE(ArrivalNotYetHere(1));
    // Messages from setting up are dropped, so the need can show only when a leg is started.
    TakeShown();

    StartMove4(1, 12, 3, 4, 0, 0);
    // Over the first leg it runs as the arrival it is.
    EXPECT_EQ(Roads.RoadState[ApproachEntryOf(12)], rsArrival);
    EXPECT_TRUE(MoveCommand.LocoCoupled);
    EXPECT_EQ(TakeShown(), Texts{});
    // Starting the leg onto the shed uncouples the engine, draws its need and says it; a loco
    // already needing repair keeps that need and says so.
    StartMove4(12, 40, 30, 31, 0, 0);
    EXPECT_EQ(TakeShown(), c.shown);
    EXPECT_FALSE(MoveCommand.LocoCoupled);
    EXPECT_EQ(Locos.LocoCondition[loco], c.after);
    if (c.after == lcNeedsService) {
      // The service timer comes from the seeded draw; the bounds are 120 to 150 minutes at three
      // steps a minute.
      EXPECT_GE(Locos.LocoServiceTimer[loco], 120 * 3);
      EXPECT_LT(Locos.LocoServiceTimer[loco], (120 + 30) * 3);
    }
    // The shed road shows a loco arriving while the shed's approach record stays empty.
    EXPECT_EQ(Roads.RoadState[40], rsLocoArriving);
    EXPECT_EQ(Roads.RoadState[ApproachEntryOf(40)], rsEmpty);

    RunUntilSettled();
    const Texts later = TakeShown();
    // No arrival message follows: the engine ended its journey as a light engine, not as an
    // arrival.
    EXPECT_EQ(std::count_if(later.begin(), later.end(),
                            [](const std::string& t) { return t.find("arrived") != std::string::npos; }),
              0);
    EXPECT_EQ(Roads.RoadLocoSlots[40][1], loco);
    EXPECT_EQ(Roads.RoadLocoSlots[40][2], standing);
    EXPECT_EQ(Roads.RoadState[1], rsEmpty);
    EXPECT_EQ(Roads.RoadState[12], rsEmpty);
    EXPECT_EQ(Slots(12), (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(LocoFaults(), "");
  }
}

TEST_F(MoveLegsTest, ALightEngineLeavingTheAreaIsOfferedItsBookedWorkingOrChargedForGoingUnbooked) {
  struct Case {
    bool yes;
    Texts shown;
  };
  const Case cases[] = {
      {true,
       {"Do you want to send 61001 on 10.05 Perth?",
        "You gain 2 points for prompt despatch of light engine on 10.05 Perth"}},
      {false, {"Do you want to send 61001 on 10.05 Perth?", "You lose 1 point for sending unscheduled light engine"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yes);
    FreshDay();
    const int32_t loco = Loco();
    Locos.LocoArrivalDelay[loco] = 999;
    const int32_t d = Departure(3, 605, 14, 8);
    // A single booked light-engine working, d at 605, is the working the engine is offered.
    LightEngineDeps.LightEngineDep[1] = d;
    LightEngineDeps.LightEngineDepTime[1] = 605;
    LightEngineDeps.LightEngineDepCount = 1;
    PutLoco(69, 2, loco);
    Command(69, 2, loco, 2, false);
    Flags(false, true);
    // Answer queues the player's reply to the question the start will ask.
    Answer(c.yes);

    StartMove4(69, 2, 60, 0, 0, 0);
    EXPECT_EQ(TakeShown(), c.shown);
    const int32_t approach = ApproachEntryOf(2);
    EXPECT_EQ(MoveCommand.LocoCoupled, c.yes);
    // Taken, the engine runs coupled as d; declined, it runs alone and the approach record shows
    // no occupant.
    EXPECT_EQ(Roads.RoadOccupant[approach], c.yes ? d : 0);
    EXPECT_EQ(Roads.RoadState[approach], c.yes ? rsDeparture : rsEmpty);
    EXPECT_EQ(Departures.DepState[d], c.yes ? dsLeaving : dsScheduled);
    // A light engine is no departure of its own: nothing is written for departure 0.
    EXPECT_EQ(Departures.DepState[0], 0);
    EXPECT_EQ(Slots(approach), (std::vector<int32_t>{0, loco, 0, 0}));
    EXPECT_EQ(Roads.RoadEndCoupled[approach][1], c.yes);

    RunUntilSettled();
    TakeShown();
    // Declined, it leaves with departure 0, the location of an engine that goes on no departure.
    EXPECT_EQ(Locos.LocoLocation[loco], GoneWithDepartureLocation(c.yes ? d : 0));
    EXPECT_EQ(Departures.DepState[d], c.yes ? dsGone : dsScheduled);
    EXPECT_EQ(Slots(69), (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(Roads.RoadState[2], rsEmpty);
    EXPECT_EQ(LocoFaults(), "");
  }
}

TEST_F(MoveLegsTest, TheBookedWorkingIsOfferedOncePerCommandOverAWayOfSeveralLegs) {
  struct Case {
    const char* what;
    bool yes;
    bool pilotNeeded;
    Texts shown;
  };
  const Case cases[] = {
      {"taken on the first leg", true, false,
       {"Do you want to send 61001 on 10.05 Perth?",
        "You gain 2 points for prompt despatch of light engine on 10.05 Perth"}},
      {"declined: not asked again at the exit, charged there once", false, false,
       {"Do you want to send 61001 on 10.05 Perth?", "You lose 1 point for sending unscheduled light engine"}},
      {"taken without the pilot it needs: not asked again", true, true,
       {"Do you want to send 61001 on 10.05 Perth?", "You lose 1 point for failing to provide pilot when required",
        "You gain 2 points for prompt despatch of light engine on 10.05 Perth",
        "You lose 1 point for sending unscheduled light engine"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshDay();
    const int32_t loco = Loco();
    Locos.LocoArrivalDelay[loco] = 999;
    const int32_t d = Departure(3, 605, 14, 8);
    // A pilot required on d keeps the working from being taken even when the player says yes.
    if (c.pilotNeeded) Departures.DepPilot.Write(d) = 1;
    LightEngineDeps.LightEngineDep[1] = d;
    LightEngineDeps.LightEngineDepTime[1] = 605;
    LightEngineDeps.LightEngineDepCount = 1;
    PutLoco(69, 2, loco);
    Command(69, 2, loco, 2, false);
    Flags(false, true);
    // Only one answer is given: a second question would find none.
    Answer(c.yes);

    // Both legs leave the area: 13 is the line out of the Station.
    StartMove4(69, 13, 60, 0, 0, 0);
    // Both legs leave the area, yet the question is asked only on the first; when the working is
    // not taken, the unscheduled charge is made once.
    StartMove4(13, 2, 61, 0, 0, 0);
    EXPECT_EQ(TakeShown(), c.shown);
    // The working is taken only when the player accepts and no pilot is needed.
    const bool taken = c.yes && !c.pilotNeeded;
    EXPECT_EQ(MoveCommand.LocoCoupled, taken);
    EXPECT_EQ(Departures.DepState[d], taken ? dsLeaving : dsScheduled);
    RunUntilSettled();
    TakeShown();
    EXPECT_EQ(Locos.LocoLocation[loco], GoneWithDepartureLocation(taken ? d : 0));
    EXPECT_EQ(LocoFaults(), "");
  }
}

TEST_F(MoveLegsTest, TrafficBroughtInWithItsEngineCoupledStandsWhereItLands) {
  // The traffic occupant is recorded with either sign; the move must carry each sign through
  // unchanged.
  for (const int32_t sign : {1, -1}) {
    SCOPED_TRACE(sign);
    FreshDay();
    AddTraffic(20, "Dow1", "    ", 3, 0);
    const int32_t t = TrafficGroups.TrafficCount;
    const int32_t p = Portion(0, t, 0, psAwaitingWork);
    TrafficGroups.TrafficPortion.Write(t) = p;
    Stock(141, {p});
    Occupy(141, rsTrafficWork, sign * t);
    const int32_t loco = Loco();
    PutLoco(141, 3, loco);
    Command(141, 142, loco, 3, true);
    Flags(true);
    StartMove4(141, 142, 200, 0, 0, 0);
    // While moving, the portion's road is the approach record of 142.
    EXPECT_EQ(Portions.PortionRoad[p], ApproachEntryOf(142));
    RunUntilSettled();
    ASSERT_EQ(Roads.RoadState[142], rsTrafficWork);
    EXPECT_EQ(Roads.RoadOccupant[142], sign * t);
    // Still coupled, so no work has started; the wagons stand on 142 all the same.
    EXPECT_TRUE(Roads.RoadEndCoupled[142][2]);
    EXPECT_EQ(Portions.PortionRoad[p], 142);
    EXPECT_EQ(Portions.PortionState[p], psAwaitingWork);
    EXPECT_EQ(LocoFaults(), "");
  }
}

// ------------------------------------------------------------ stock moves

TEST_F(MoveLegsTest, StockPropelledOntoASidingJoinsTheStockStandingThere) {
  struct Case {
    const char* what;
    int32_t from;
    int32_t to;
    int32_t slot;
    bool movingFirst;  // the moving portions head the joined chain
  };
  const Case cases[] = {
      {"propelled down, behind the standing tail", 143, 142, 3, false},
      {"propelled up, in front of the standing head", 142, 143, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshDay();
    const int32_t loco = Loco();
    const std::vector<int32_t> moving = Wagons(2);
    const std::vector<int32_t> standing = Wagons(3);
    Stock(c.from, moving);
    Stock(c.to, standing);
    PutLoco(c.from, c.slot, loco);
    Command(c.from, c.to, loco, c.slot, true);
    // Here validation itself sets the flags and names the moving head as the portion to join.
    ASSERT_TRUE(ValidateMove(c.from, c.to, moving[0]));
    ASSERT_EQ(MoveFlags.JoinTarget, moving[0]);

    StartMove4(c.from, c.to, 200, 201, 0, 0);
    RunUntilSettled();
    // Going down, the moving portions follow the standing tail; going up, they go in front of the
    // standing head.
    std::vector<int32_t> expected = c.movingFirst ? moving : standing;
    for (const int32_t p : c.movingFirst ? standing : moving) expected.push_back(p);
    EXPECT_EQ(Roads.RoadState[c.to], rsStock);
    EXPECT_EQ(Chain(Roads.RoadOccupant[c.to]), expected);
    for (const int32_t p : expected) EXPECT_EQ(Portions.PortionRoad[p], c.to);
    // Run together, not yet coupled together.
    EXPECT_FALSE(Portions.PortionCoupled[c.movingFirst ? moving.back() : standing.back()]);
    EXPECT_TRUE(Portions.PortionCoupled[moving.front()]);
    EXPECT_EQ(Roads.RoadLocoSlots[c.to][c.slot], loco);
    // The loco stays coupled at its own end: end 1 for slot 2, end 2 for slot 3.
    EXPECT_TRUE(Roads.RoadEndCoupled[c.to][c.slot <= 2 ? 1 : 2]);
    EXPECT_EQ(Roads.RoadState[c.from], rsEmpty);
    EXPECT_EQ(Roads.RoadOccupant[c.from], 0);
    EXPECT_EQ(Slots(c.from), (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(LocoFaults(), "");
  }
}

TEST_F(MoveLegsTest, AReversingMoveTurnsTheLocoAndTheTrainEndForEnd) {
  const int32_t loco = Loco();
  Locos.LocoFacing[loco] = true;
  const std::vector<int32_t> wagons = Wagons(3);
  Stock(195, wagons);
  PutLoco(195, 2, loco);
  Command(195, 196, loco, 2, true);
  // Validation finds that 195 to 196 is a reversing move.
  ASSERT_TRUE(ValidateMove(195, 196, wagons[0]));
  ASSERT_TRUE(MoveFlags.ReversingMove);

  StartMove16(195, 196, 470, 471, 472, 473, 474, 475, 476, 477, 478, 479, 480, 481, 0, 0, 0, 0);
  // Twelve elements, each timed one step after the last, so the to road's timer is 12.
  for (int32_t i = 0; i < 12; ++i) EXPECT_EQ(RouteElements.ElementTimer[470 + i], i + 1) << 470 + i;
  EXPECT_EQ(Roads.RoadTimer[196], 12);
  // Reversing moves the loco from slot 2 to slot 3 and turns it as the move starts.
  EXPECT_EQ(MoveCommand.MovingLocoSlot, 3);
  EXPECT_FALSE(Locos.LocoFacing[loco]);

  RunUntilSettled();
  EXPECT_EQ(Roads.RoadState[196], rsStock);
  // The chain lands end for end; wagons[0], now last, reads uncoupled, while the two ahead of it
  // read coupled.
  EXPECT_EQ(Chain(Roads.RoadOccupant[196]), (std::vector<int32_t>{wagons[2], wagons[1], wagons[0]}));
  EXPECT_TRUE(Portions.PortionCoupled[wagons[2]]);
  EXPECT_TRUE(Portions.PortionCoupled[wagons[1]]);
  EXPECT_FALSE(Portions.PortionCoupled[wagons[0]]);
  EXPECT_EQ(Slots(196), (std::vector<int32_t>{0, 0, loco, 0}));
  EXPECT_TRUE(Roads.RoadEndCoupled[196][2]);
  EXPECT_FALSE(Roads.RoadEndCoupled[196][1]);
  EXPECT_EQ(Roads.RoadState[195], rsEmpty);
  EXPECT_EQ(Slots(195), (std::vector<int32_t>{0, 0, 0, 0}));
  EXPECT_EQ(LocoFaults(), "");
}

TEST_F(MoveLegsTest, ASecondLocoStaysBesideItsLocoWhenAReversingMoveTurnsItsSlot) {
  const int32_t loco = Loco();
  const int32_t pilot = Loco();
  const std::vector<int32_t> wagons = Wagons(2);
  Stock(195, wagons);
  PutLoco(195, 2, loco);
  PutLoco(195, 1, pilot);
  Roads.RoadEndOuterCoupled.Write(195)[1] = true;
  Command(195, 196, loco, 2, true);
  MoveCommand.SecondLoco = pilot;
  Flags(true, true);
  // Flags clears every flag, so ReversingMove is set after it by hand.
  MoveFlags.ReversingMove = true;
  StartMove16(195, 196, 470, 471, 472, 473, 474, 475, 476, 477, 478, 479, 480, 481, 0, 0, 0, 0);
  RunUntilSettled();
  // The pilot stays outside its loco, now in slot 4 at end 2, with the outer coupling moved there.
  EXPECT_EQ(Slots(196), (std::vector<int32_t>{0, 0, loco, pilot}));
  EXPECT_TRUE(Roads.RoadEndOuterCoupled[196][2]);
  EXPECT_EQ(Slots(195), (std::vector<int32_t>{0, 0, 0, 0}));
  EXPECT_EQ(LocoFaults(), "");
}

}  // namespace

// ------------------------------------------- the colliery branch's ways

// A light engine or a train of three wagons over each way between Fallin's
// roads and the Millhall side, moved by the player as one command and, from
// the same start, as the legs of its way one command each. Every way runs
// over the single line once, so it ends turned once either way.
class BranchWaysTest : public MoveLegsTest {
 protected:
  // What Begin placed: the loco and, for a train, its wagons in chain order.
  struct TStart {
    int32_t loco = 0;
    std::vector<int32_t> wagons;
  };

  // A fresh day with one loco facing true in the given slot of road; for a train, three wagons
  // stand there coupled at the loco's end, end 1 for slots 1 and 2.
  TStart Begin(int32_t road, int32_t slot, bool train) {
    FreshDay();
    TStart start;
    start.loco = Loco();
    Locos.LocoFacing[start.loco] = true;
    if (train) {
      start.wagons = Wagons(3);
      Stock(road, start.wagons);
      Roads.RoadEndCoupled.Write(road)[slot <= 2 ? 1 : 2] = true;
    }
    PutLoco(road, slot, start.loco);
    return start;
  }

  // What the player moves from road to to, taken as the command cycle
  // takes it: the loco where it stands, coupled when its end is; then the
  // move run until it has landed. False when the move was refused.
  static bool Order(int32_t from, int32_t to, int32_t loco) {
    // The slot the loco stands in, or 0 when it is in none of slots 1 to 4.
    int32_t slot = 0;
    for (int32_t k = 1; k <= 4; ++k) {
      if (Roads.RoadLocoSlots[from][k] == loco) slot = k;
    }
    // Coupled only when the road holds stock and the loco's end is coupled, so a light engine is
    // never commanded coupled.
    const bool coupled = Roads.RoadState[from] == rsStock && Roads.RoadEndCoupled[from][slot <= 2 ? 1 : 2];
    Command(from, to, loco, slot, coupled);
    // Validation is given the road's main occupant; a refused move returns false before any
    // dispatch, so the caller can assert on it.
    if (!ValidateMove(from, to, Roads.RoadOccupant[from])) return false;
    DispatchMove(from, to);
    RunUntilSettled();
    return true;
  }

  // What a move ends with, compared whole: slots, facing, chain and the coupling of each end.
  struct TEnd {
    std::vector<int32_t> slots;
    bool facing = false;
    std::vector<int32_t> chain;
    // Index 0 is unused, so indexes 1 and 2 are the road's ends.
    std::array<bool, 3> coupled{};
    // The defaulted equality compares all four members, so the whole way and its legs must agree
    // on each.
    friend bool operator==(const TEnd&, const TEnd&) = default;
  };

  static TEnd EndOn(int32_t road, int32_t loco) {
    return {Slots(road), Locos.LocoFacing[loco], Chain(Roads.RoadOccupant[road]),
            {false, Roads.RoadEndCoupled[road][1], Roads.RoadEndCoupled[road][2]}};
  }
};

TEST_F(BranchWaysTest, AWayOverTheSingleLineEndsAsItsLegsGivenOneByOne) {
  struct Case {
    int32_t from, to;
    int32_t slot;  // the loco's on from: a train leaves Fallin drawn and comes back propelled
  };
  const Case cases[] = {
      {195, 196, 2}, {195, 225, 2}, {195, 233, 2}, {195, 234, 2}, {202, 196, 2}, {202, 225, 2}, {202, 233, 2},
      {202, 234, 2}, {203, 196, 2}, {203, 225, 2}, {203, 234, 2}, {196, 195, 3}, {196, 202, 3}, {196, 203, 3},
      {225, 195, 3}, {225, 202, 3}, {225, 203, 3},
  };
  for (const bool train : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(train ? "train " : "light engine ") + std::to_string(c.from) + " to " +
                   std::to_string(c.to));
      // First the whole way as one command; its end is kept to compare with the legs.
      TStart start = Begin(c.from, c.slot, train);
      ASSERT_TRUE(Order(c.from, c.to, start.loco));
      EXPECT_EQ(TakeShown(), Texts{});
      const TEnd whole = EndOn(c.to, start.loco);
      EXPECT_EQ(LocoFaults(), "");

      start = Begin(c.from, c.slot, train);
      // The legs are each pair of neighbouring roads in the way; more than one road means at least
      // one leg.
      const std::vector<int32_t> way = WayOfMove(c.from, c.to);
      ASSERT_GT(way.size(), 1u);
      for (size_t i = 0; i + 1 < way.size(); ++i) {
        SCOPED_TRACE("leg to " + std::to_string(way[i + 1]));
        ASSERT_TRUE(Order(way[i], way[i + 1], start.loco));
      }
      EXPECT_EQ(TakeShown(), Texts{});
      EXPECT_EQ(EndOn(c.to, start.loco), whole);
      EXPECT_EQ(LocoFaults(), "");

      // Turned once: the loco faces the other way, and a train comes in with
      // its loco at the other end and its wagons end for end.
      EXPECT_FALSE(whole.facing);
      if (train) {
        // The loco comes in at the mirrored slot: slot 2 gives 3 and slot 3 gives 2.
        const int32_t endSlot = 5 - c.slot;
        EXPECT_EQ(whole.slots[static_cast<size_t>(endSlot - 1)], start.loco);
        EXPECT_EQ(whole.chain, (std::vector<int32_t>(start.wagons.rbegin(), start.wagons.rend())));
        EXPECT_TRUE(whole.coupled[endSlot <= 2 ? 1 : 2]);
      }
      // No points are gained or lost over either run.
      EXPECT_EQ(Scoring.Score, 0);
    }
  }
}
