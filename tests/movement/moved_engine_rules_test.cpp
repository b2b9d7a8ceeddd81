/*
 * Tests the movement rules that offer a locomotive a booked light-engine working, charge for
 * unscheduled light engines, and award a point for passing a slower train. Each test builds
 * timetable and road state through the MoveRulesTest fixture (Departure, Arrival, Occupy, Loco),
 * queues the player's reply with Answer before calling the rule, then reads the texts shown with
 * TakeShown and checks score and flags. The light-engine tests share the LightEngineDeps list:
 * Working appends to it, and each looped case empties it by zeroing the count first.
 */
#include "movement/moved_engine_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/rules/roads.h"
#include "core/services/time_texts.h"
#include "core/tables/game_state.h"
#include "movement/move_rules_fixture.h"

namespace {

using Texts = std::vector<std::string>;

// ------------------------------------------- booked light-engine workings

class LightEngineWorkingTest : public MoveRulesTest {
 protected:
  // Every light-engine test starts with one fresh engine carrying an arrival delay of 999, which
  // the cases treat as bringing in no lateness: with it, a working taken 3 minutes late earns no
  // prompt bonus.
  LightEngineWorkingTest() {
    loco = Loco();
    Locos.LocoArrivalDelay[loco] = 999;
  }

  // A booked light-engine working at minute due, next in the list.
  static int32_t Working(int32_t fromPlace, int32_t toPlace, int32_t due, const std::string& name = "Perth") {
    // Type 8 is the type the passing tests label a light engine; the departure leaves fromPlace
    // for toPlace at due.
    const int32_t d = Departure(toPlace, due, fromPlace, 8, name);
    // Pre-increment makes the list 1-based, so resetting the count to 0 makes the next Working
    // land in slot 1.
    const int32_t i = ++LightEngineDeps.LightEngineDepCount;
    LightEngineDeps.LightEngineDep[i] = d;
    LightEngineDeps.LightEngineDepTime[i] = due;
    return d;
  }

  // The engine offered in every case; set once by the constructor.
  int32_t loco = 0;
};

// Both workings are due at 10.05, so timetable order cannot break the tie.
TEST_F(LightEngineWorkingTest, OfTwoWorkingsDueAtOnceTheOneEarlierInTheListIsOffered) {
  Working(21, 4, 605);
  const int32_t dundee = Working(21, 3, 605, "Dundee");
  // The list, not the timetable, decides.
  std::swap(LightEngineDeps.LightEngineDep[1], LightEngineDeps.LightEngineDep[2]);
  // Queues a yes for the question the rule asks.
  Answer(true);
  EXPECT_EQ(OfferLightEngineForDeparture(118, loco, 0, true), dundee);
  EXPECT_EQ(TakeShown(), (Texts{"Do you want to send 61001 on 10.05 Dundee?",
                                "You gain 2 points for prompt despatch of light engine on 10.05 Dundee"}));
  // Taking a working before its time earns the 2-point prompt bonus shown in the text.
  EXPECT_EQ(Scoring.Score, 2);
}

// The clock stands at 600, so due 610 is exactly ten minutes ahead and offered, while due 611 is
// not.
TEST_F(LightEngineWorkingTest, AWorkingIsOfferedFromTenMinutesBeforeItsTimeWhileItHasNotLeft) {
  struct Case {
    const char* what;
    int32_t due;
    bool headingDown;
    // Only dsScheduled and dsReady count as not yet left; dsLeaving is never offered.
    TDepState state;
    bool offered;
  };
  const Case cases[] = {
      {"due in 11 minutes", 611, true, dsScheduled, false}, {"due in 10 minutes", 610, true, dsScheduled, true},
      {"due 3 minutes ago", 597, true, dsScheduled, true},  {"ready to go", 600, true, dsReady, true},
      {"already leaving", 600, true, dsLeaving, false},     {"the other way", 600, false, dsScheduled, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LightEngineDeps.LightEngineDepCount = 0;
    const int32_t d = Working(14, 4, c.due);
    Departures.DepState.Write(d) = c.state;
    // The reply is no, so the result is 0 in every case and only the question text shows whether
    // an offer was made.
    Answer(false);
    EXPECT_EQ(OfferLightEngineForDeparture(69, loco, 0, c.headingDown), 0);
    // Width 5 pads the time, so 597 formats as " 9.57" and 611 as "10.11".
    const std::string question = "Do you want to send 61001 on " + FormatTimetableTime(c.due, 5) + " Perth?";
    EXPECT_EQ(TakeShown(), c.offered ? Texts{question} : Texts{});
    // Clears the recorded dialog calls so the next case starts with none.
    platform.dialogs.ClearCalls();
  }
}

// A road offers a working when it serves the working's from-place, either directly or as a running
// line whose end reaches that place.
TEST_F(LightEngineWorkingTest, ARoadServesItsPlaceOrARunningLineThePlacesAtItsEnds) {
  struct Case {
    const char* what;
    int32_t road;
    int32_t fromPlace, toPlace;
    bool offered;
  };
  const Case cases[] = {
      {"a Station working from a platform", 69, 14, 4, true},
      {"a Station working from Shore Road", 20, 14, 4, true},
      {"a Shore Road working from a platform", 69, 12, 4, false},
      {"a Station working from AD2", 43, 14, 9, true},
      {"a shed working for Alloa from AD2", 43, 21, 9, true},
      {"a shed working for Perth from AD2", 43, 21, 4, false},
      {"a shed working for Perth from DD2", 45, 21, 4, true},
      {"a shed working for Larbert from UL3, at the shed's end", 157, 21, 27, true},
      {"a Shore Road working for Larbert from UL3", 157, 12, 27, false},
      {"a Station working from a line leading nowhere", 7, 14, 4, false},
      {"a Polmaise working from the Larbert line", 248, 26, 27, true},
      {"a shed working for Perth from the Larbert line", 248, 21, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LightEngineDeps.LightEngineDepCount = 0;
    const int32_t d = Working(c.fromPlace, c.toPlace, 600);
    Answer(true);
    // Direction follows the place numbers: 21 to 4 is down, 26 to 27 is not.
    const bool down = c.fromPlace > c.toPlace;
    EXPECT_EQ(OfferLightEngineForDeparture(c.road, loco, 0, down), c.offered ? d : 0);
    TakeShown();
  }
}

// Each pair is a running line and the place it leads to.
TEST_F(LightEngineWorkingTest, EachRunningLineOutOfTheAreaServesThePlaceItLeadsTo) {
  struct Case {
    int32_t road;
    int32_t leadsTo;
  };
  const Case cases[] = {{11, 9},   {43, 9},   {13, 4},   {45, 4},   {17, 8},   {34, 8},   {121, 26},
                        {122, 26}, {157, 26}, {158, 26}, {174, 14}, {179, 14}, {245, 27}, {248, 27}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.road);
    // A Shore Road working, which no line's own end serves, is offered when
    // it goes where the line leads, and not otherwise.
    for (int32_t to : {c.leadsTo, c.leadsTo == 27 ? 28 : 27}) {
      LightEngineDeps.LightEngineDepCount = 0;
      const int32_t d = Working(12, to, 600);
      Answer(true);
      // A working from 12 heads down exactly when its destination is below 12.
      EXPECT_EQ(OfferLightEngineForDeparture(c.road, loco, 0, 12 > to), to == c.leadsTo ? d : 0);
      TakeShown();
    }
  }
}

// Promptness allows 2 minutes late after subtracting delay brought in: due 593 at 600 is 7 late,
// less 5 carried leaves 2, so the bonus is paid.
TEST_F(LightEngineWorkingTest, TakingAWorkingJudgesItsPromptnessAndNeedsAPilotWhereBooked) {
  struct Case {
    const char* what;
    int32_t due;
    int32_t carriedDelay;
    bool pilotBooked;
    bool pair;
    bool taken;
    Texts shown;
  };
  const std::string question = "Do you want to send 61001 on ";
  const std::string prompt = "You gain 2 points for prompt despatch of light engine on ";
  const std::string pilot = "You lose 1 point for failing to provide pilot when required";
  const Case cases[] = {
      {"before time", 605, 999, false, false, true, {question + "10.05 Perth?", prompt + "10.05 Perth"}},
      {"2 minutes late", 598, 999, false, false, true, {question + " 9.58 Perth?", prompt + " 9.58 Perth"}},
      {"3 minutes late", 597, 999, false, false, true, {question + " 9.57 Perth?"}},
      {"7 late, 5 of them brought in", 593, 5, false, false, true, {question + " 9.53 Perth?", prompt + " 9.53 Perth"}},
      {"a pilot booked, one engine",
       605,
       999,
       true,
       false,
       false,
       {question + "10.05 Perth?", pilot, prompt + "10.05 Perth"}},
      {"a pilot booked, two engines", 605, 999, true, true, true, {question + "10.05 Perth?", prompt + "10.05 Perth"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LightEngineDeps.LightEngineDepCount = 0;
    const int32_t d = Working(21, 4, c.due);
    // Booking a pilot means giving the departure a pilot engine; the case then passes a second
    // engine or not.
    if (c.pilotBooked) Departures.DepPilot.Write(d) = Loco();
    const int32_t second = c.pair ? Loco() : 0;
    // A second engine with its own delay shows that taking the working resets both engines to 999.
    if (second != 0) Locos.LocoArrivalDelay[second] = 4;
    Locos.LocoArrivalDelay[loco] = c.carriedDelay;
    // Set beforehand so the check below proves the rule clears it.
    MoveFlags.IsShuntMove = true;
    Answer(true);
    EXPECT_EQ(OfferLightEngineForDeparture(118, loco, second, true), c.taken ? d : 0);
    EXPECT_EQ(TakeShown(), c.shown);
    EXPECT_FALSE(MoveFlags.IsShuntMove);
    EXPECT_EQ(Locos.LocoArrivalDelay[loco], 999);
    if (second != 0) {
      EXPECT_EQ(Locos.LocoArrivalDelay[second], 999);
    }
  }
}

// With a no, neither the shunt flag, the carried delay nor the score changes.
TEST_F(LightEngineWorkingTest, SayingNoLeavesEverythingAsItWas) {
  Working(21, 4, 605);
  Locos.LocoArrivalDelay[loco] = 5;
  MoveFlags.IsShuntMove = true;
  Answer(false);
  EXPECT_EQ(OfferLightEngineForDeparture(118, loco, 0, true), 0);
  EXPECT_EQ(TakeShown(), Texts{"Do you want to send 61001 on 10.05 Perth?"});
  EXPECT_TRUE(MoveFlags.IsShuntMove);
  EXPECT_EQ(Locos.LocoArrivalDelay[loco], 5);
  EXPECT_EQ(Scoring.Score, 0);
}

// --------------------------------------------- unscheduled light engines

TEST_F(MoveRulesTest, AnUnscheduledLightEngineCostsAPointAndFiveMorePerLevelOfItsNeeds) {
  const std::string unscheduled = "You lose 1 point for sending unscheduled light engine";
  // Each condition level n costs 5n points plus 1 for being unscheduled: level 2 shows "You lose
  // 10 points" and leaves the score at -11.
  for (int32_t condition = lcFit; condition <= lcOutForDay; ++condition) {
    SCOPED_TRACE(condition);
    Scoring.Score = 0;
    // A fresh engine each pass, so no condition carries over.
    const int32_t loco = Loco();
    Locos.LocoCondition[loco] = static_cast<TLocoCondition>(condition);
    SendUnscheduledLightEngine(loco);
    Texts expected;
    // Condition zero adds no unserviceable text, only the unscheduled one.
    if (condition > 0) {
      expected.push_back("You lose " + std::to_string(5 * condition) + " points for despatching unserviceable loco.");
    }
    expected.push_back(unscheduled);
    EXPECT_EQ(TakeShown(), expected);
    EXPECT_EQ(Scoring.Score, -(5 * condition + 1));
  }
}

// ---------------------------------------------------- passing a slower train

class PassingSlowerTrainTest : public MoveRulesTest {
 public:
  // Departures from the Station, arrivals for it; north = towards the
  // lower-numbered places.
  static int32_t LeavingDeparture(uint8_t type, bool north, TDepState state = dsLeaving) {
    // Every departure leaves place 14 at 600; state defaults to dsLeaving, the state that counts
    // as on the move.
    const int32_t d = Departure(north ? 4 : 27, 600, 14, type);
    Departures.DepState.Write(d) = state;
    return d;
  }
  // Arrivals default to stopping at 14; the Up Yard cases give 15 or 20 instead.
  static int32_t Arriving(uint8_t type, bool north, int32_t at = 14) { return Arrival(north ? 27 : 4, 600, at, type); }
};

TEST_F(PassingSlowerTrainTest, ATrainOvertakingASlowerOneTheSameWayEarnsAPoint) {
  // The moving train leaves DD2 (45); the parallel road is DDR (30), UL1 (105)
  // for UM1 (106).
  struct Case {
    const char* what;
    int32_t a, b;
    // Fills the two roads just before the award; the loop clears them again afterwards.
    std::function<void()> setUp;
    bool bonus;
  };
  const Case cases[] = {
      {"an express past a leaving goods", 45, 30,
       [] {
         // Type 0 is the case's express; types 12 and 9 are its slow and fast goods.
         Occupy(45, rsDeparture, LeavingDeparture(0, true));
         Occupy(30, rsDeparture, LeavingDeparture(12, true));
       },
       true},
      {"an express past a passenger train", 45, 30,
       [] {
         Occupy(45, rsDeparture, LeavingDeparture(0, true));
         Occupy(30, rsDeparture, LeavingDeparture(4, true));
       },
       false},
      {"past a goods still at its platform", 45, 30,
       [] {
         Occupy(45, rsDeparture, LeavingDeparture(0, true));
         Occupy(30, rsDeparture, LeavingDeparture(12, true, dsReady));
       },
       false},
      {"an express not yet leaving", 45, 30,
       [] {
         Occupy(45, rsDeparture, LeavingDeparture(0, true, dsReady));
         Occupy(30, rsDeparture, LeavingDeparture(12, true));
       },
       false},
      {"past a goods going the other way", 45, 30,
       [] {
         Occupy(45, rsDeparture, LeavingDeparture(0, true));
         Occupy(30, rsDeparture, LeavingDeparture(12, false));
       },
       false},
      {"a light engine past a slow goods", 45, 30,
       [] {
         Occupy(45, rsDeparture, LeavingDeparture(8, true));
         Occupy(30, rsDeparture, LeavingDeparture(12, true));
       },
       true},
      {"a light engine past a fast goods", 45, 30,
       [] {
         Occupy(45, rsDeparture, LeavingDeparture(8, true));
         Occupy(30, rsDeparture, LeavingDeparture(9, true));
       },
       false},
      {"an arriving express past an arriving goods", 45, 30,
       [] {
         Occupy(45, rsArrival, Arriving(0, true));
         Occupy(30, rsArrival, Arriving(12, true));
       },
       true},
      {"past a goods that has arrived in the Up Yard", 106, 105,
       [] {
         Occupy(106, rsArrival, Arriving(0, true));
         Occupy(105, rsArrival, Arriving(12, true, 15));
       },
       false},
      {"past a goods passing the Up Yard", 106, 105,
       [] {
         Occupy(106, rsArrival, Arriving(0, true));
         Occupy(105, rsArrival, Arriving(12, true, 20));
       },
       true},
      {"past a goods still coming in", 45, 30,
       [] {
         Occupy(45, rsDeparture, LeavingDeparture(0, true));
         // The goods is still approaching road 30, so the train is found at the road's approach
         // entry.
         Occupy(30, rsApproaching, 0);
         Occupy(ApproachEntryOf(30), rsDeparture, LeavingDeparture(12, true));
       },
       true},
      {"from a road passed over", 45, 30,
       [] {
         // Road 45 is only passed over, so the moving train is read from its approach entry.
         Occupy(45, rsThroughMove, 0);
         Occupy(ApproachEntryOf(45), rsArrival, Arriving(0, true));
         Occupy(30, rsDeparture, LeavingDeparture(12, true));
       },
       true},
      {"an express arriving at its own loop", 186, 184,
       [] {
         Occupy(186, rsArrival, Arriving(0, true, 26));
         Occupy(184, rsDeparture, LeavingDeparture(12, true));
       },
       true},
      {"past stock", 45, 30,
       [] {
         Occupy(45, rsDeparture, LeavingDeparture(0, true));
         // Standing stock on the parallel road is not a train to pass.
         Occupy(30, rsStock, Portion(0, 0, 0, psReady));
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scoring.Score = 0;
    c.setUp();
    AwardPassingSlowerTrain(c.a, c.b);
    // The message names road b, the parallel road, not the moving one.
    const std::string text = "You gain 1 point for passing slower train in " + Roads.RoadCode[c.b];
    EXPECT_EQ(TakeShown(), c.bonus ? Texts{text} : Texts{});
    EXPECT_EQ(Scoring.Score, c.bonus ? 1 : 0);
    // Approach entries are cleared too because some cases occupy them, and leftovers would leak
    // into later cases.
    for (int32_t road : {c.a, c.b}) {
      ClearRoad(road);
      ClearRoad(ApproachEntryOf(road));
    }
  }
}

// Road 30's code is DDR, so the message ends with it.
TEST_F(PassingSlowerTrainTest, TheBonusNamesTheParallelRoad) {
  Occupy(45, rsDeparture, LeavingDeparture(0, true));
  Occupy(30, rsDeparture, LeavingDeparture(12, true));
  AwardPassingSlowerTrain(45, 30);
  EXPECT_EQ(TakeShown(), Texts{"You gain 1 point for passing slower train in DDR"});
}

}  // namespace
