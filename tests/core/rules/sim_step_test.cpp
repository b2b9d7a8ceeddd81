#include "core/rules/sim_step.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/rules/portion_chains.h"
#include "core/rules/roads.h"
#include "core/rules/speed_up.h"
#include "core/services/settings.h"
#include "core/services/time_texts.h"
#include "core/tables/constant_tables.h"
#include "core/rules/game_reset.h"
#include "core/tables/game_state.h"
#include "core/tables/kept_answer.h"
#include "core/tables/shell_hooks.h"
#include "rules_fixture.h"
#include "support/kept_answer_faults.h"

namespace {

class SimStepTest : public RulesTest {
 protected:
  SimStepTest() { Clock.SpeedUpCountdown = kSpeedUpSteps; }
  ~SimStepTest() override { ShellHooks.AutoSave = nullptr; }

  // Runs steps until the clock has advanced by minutes.
  static void RunMinutes(int32_t minutes) {
    for (int32_t i = 0; i < minutes * 3; ++i) SimulationStep();
  }

  static bool Shown(const std::vector<std::string>& texts, const std::string& text) {
    for (const auto& t : texts) {
      if (t.find(text) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(SimStepTest, ThreeStepsMakeAMinute) {
  Clock.StepsLeftInMinute = 3;
  SimulationStep();
  EXPECT_EQ(Clock.StepsLeftInMinute, 2);
  SimulationStep();
  EXPECT_EQ(Clock.GameTime, 600);
  SimulationStep();
  EXPECT_EQ(Clock.GameTime, 601);
  EXPECT_EQ(Clock.StepsLeftInMinute, 3);
}

TEST_F(SimStepTest, RoadTimerCompletesOnlyWhenItRunsOutInThisStep) {
  // A running line passed over on an intermediate leg is cleared when its timer runs out.
  Roads.RoadState.Write(12) = rsThroughMove;
  Roads.RoadTimer.Write(12) = 2;
  Roads.RoadState.Write(13) = rsThroughMove;  // timer already 0: left alone
  RouteElements.ElementTimer.Write(5) = 2;
  RouteElements.StaffTimer[1] = 1;
  SimulationStep();
  EXPECT_EQ(Roads.RoadState[12], rsThroughMove);
  EXPECT_EQ(Roads.RoadTimer[12], 1);
  EXPECT_EQ(RouteElements.ElementTimer[5], 1);
  EXPECT_EQ(RouteElements.StaffTimer[1], 0);
  SimulationStep();
  EXPECT_EQ(Roads.RoadState[12], rsEmpty);
  EXPECT_EQ(Roads.RoadState[13], rsThroughMove);
  EXPECT_EQ(MoveCommand.CurrentRoad, kLastRoad);
}

// Roads are stepped a block of sixteen at a time: a timer on either side of
// a block's border, on the last road, and a coupling change timed on a road
// that is otherwise idle (the block's only work) are all counted down.
TEST_F(SimStepTest, EveryTimedRoadCountsDownWhereverItStands) {
  struct Case {
    int32_t road;
    bool coupling;
  };
  const Case cases[] = {{1, false}, {16, false}, {17, false}, {33, true}, {240, true}, {241, false}, {254, false}};
  for (const Case& c : cases) {
    if (c.coupling) {
      Roads.RoadEndOuterCoupleTimer.Write(c.road)[2] = 5;
    } else {
      Roads.RoadState.Write(c.road) = rsThroughMove;
      Roads.RoadTimer.Write(c.road) = 5;
    }
  }
  SimulationStep();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.road);
    EXPECT_EQ(c.coupling ? Roads.RoadEndOuterCoupleTimer[c.road][2] : Roads.RoadTimer[c.road], 4);
  }
  EXPECT_EQ(MoveCommand.CurrentRoad, kLastRoad);
}

// Steps with no route and no coupling change timed anywhere look at those
// timers no more; one set after them is counted down at the next step.
TEST_F(SimStepTest, ATimerSetAfterQuietStepsIsCountedDown) {
  for (int32_t i = 0; i < 3; ++i) SimulationStep();
  RouteElements.ElementTimer.Write(570) = 2;
  RouteElements.ElementTimer.Write(17) = 1;
  Roads.RoadEndCoupleTimer.Write(200)[1] = 3;
  SimulationStep();
  EXPECT_EQ(RouteElements.ElementTimer[570], 1);
  EXPECT_EQ(RouteElements.ElementTimer[17], 0);
  EXPECT_EQ(Roads.RoadEndCoupleTimer[200][1], 2);
  for (int32_t i = 0; i < 3; ++i) SimulationStep();
  EXPECT_EQ(RouteElements.ElementTimer[570], 0);
  EXPECT_EQ(Roads.RoadEndCoupleTimer[200][1], 0);
  RouteElements.ElementTimer.Write(300) = 4;
  SimulationStep();
  EXPECT_EQ(RouteElements.ElementTimer[300], 3);
}

// Steps whose roads did nothing but count down find the roads to step as
// the step before them did; a road set going between two steps, by its
// timer alone, by its state alone or by its stock's portions, is stepped at
// the next one.
TEST_F(SimStepTest, ARoadSetGoingAfterQuietStepsIsStepped) {
  // Departures due within five minutes: one whole on a road of its own, one
  // whose stock stands waiting for its second portion.
  struct Made {
    int32_t whole, halves, secondHalf;
  };
  struct Case {
    const char* what;
    void (*setGoing)(const Made& made);
    bool (*stepped)(const Made& made);
  };
  const Case cases[] = {
      {"a timer on a road that stands in its state", [](const Made&) { Roads.RoadTimer.Write(20) = 2; },
       [](const Made&) { return Roads.RoadTimer[20] == 1; }},
      {"stock put on a road, due", [](const Made& made) { Stock(72, {Departures.DepFirstPortion[made.whole]}); },
       [](const Made& made) {
         return Roads.RoadState[72] == rsDeparture && Roads.RoadOccupant[72] == made.whole;
       }},
      {"a portion joining stock that waits",
       [](const Made& made) { AppendPortionToRoadChain(73, made.secondHalf, true); },
       [](const Made& made) {
         return Roads.RoadState[73] == rsDeparture && Roads.RoadOccupant[73] == made.halves;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Made made{};
    made.whole = Departure(1, 603, 14, 2);
    Portion(0, 0, made.whole, psReady);
    made.halves = Departure(2, 603, 14, 2);
    const int32_t firstHalf = Portion(0, 0, made.halves, psReady);
    made.secondHalf = Portion(0, 0, made.halves, psReady);
    for (const int32_t road : {20, 72, 73}) ClearRoad(road);
    Roads.RoadState.Write(20) = rsThroughMove;
    Stock(73, {firstHalf});
    // A timer far from running out, counted down at every step.
    Roads.RoadState.Write(200) = rsThroughMove;
    Roads.RoadTimer.Write(200) = 900;
    Clock.GameTime = 600;
    for (int32_t i = 0; i < 2; ++i) SimulationStep();
    ASSERT_EQ(Roads.RoadState[73], rsStock);
    c.setGoing(made);
    SimulationStep();
    EXPECT_TRUE(c.stepped(made));
    EXPECT_EQ(Roads.RoadTimer[200], 897);
  }
}

// A write that no count sees, as a writer that forgot to count would make
// it, after what was set up.
struct TUncountedWrite {
  const char* what;
  std::function<void()> setUp;
  std::function<void()> uncounted;
};

// Uncounted writes that give a road passed over a step to do.
std::vector<TUncountedWrite> UncountedRoadWrites() {
  return {
      {"a road's timer set", [] {}, [] { const_cast<int32_t&>(Roads.RoadTimer[140]) = 5; }},
      {"a road made an exit under a train",
       [] {
         Roads.RoadState.Write(140) = rsArrival;
         Roads.RoadOccupant.Write(140) = 1;
       },
       [] { Roads.RoadKind[140] = rkExit; }},
  };
}

// A write that no count sees, as a writer that forgot to count would make
// it (a cast), is found by the test build's check of every kept answer of
// the step that stands on what it wrote: the check does what was passed
// over and finds it had something to do, or asks the rule afresh and finds
// another answer.
TEST_F(SimStepTest, AWriteNoCountSeesIsFoundByTheChecksOfTheStep) {
  // A loco standing in a slot of DY7 (141), and one not placed, which seems
  // out of place at every step, as in a day, so that the step asks for the
  // refresh of the locations at every step.
  constexpr int32_t kLoco = 1;
  std::vector<TUncountedWrite> cases = UncountedRoadWrites();
  cases.insert(cases.end(), {
      {"a route element's timer set", [] {}, [] { const_cast<int32_t&>(RouteElements.ElementTimer[40]) = 3; }},
      {"a loco moved off the road whose slots hold it", [] {},
       [] { const_cast<int32_t&>(Locos.LocoLocation[kLoco]) = 39; }},
  });
  TKeptAnswerFaults faults;
  for (const TUncountedWrite& c : cases) {
    SCOPED_TRACE(c.what);
    ResetDayTables();
    BuildRoadTable();
    ASSERT_EQ(Loco(1), kLoco);
    Loco(1);
    Roads.RoadLocoSlots.Write(141)[2] = kLoco;
    Locos.LocoLocation.Write(kLoco) = 141;
    c.setUp();
    // Once to work the answers out, once to use what was kept.
    SimulationStep();
    SimulationStep();
    ASSERT_TRUE(faults.Take().empty());
    c.uncounted();
    SimulationStep();
    EXPECT_FALSE(faults.Take().empty());
  }
  ResetDayTables();
  BuildRoadTable();
}

// A road the step passed over that had a step to do is stepped by the test
// build's check on a copy of the game: the check finds the fault, and the
// game plays on exactly as the shipped step leaves it, which passes the road
// over. Before, the check stepped the road on the live game, so a checked
// day went on from a game the shipped one never had.
TEST_F(SimStepTest, TheCheckOfARoadPassedOverLeavesTheGameAsTheShippedStep) {
  struct Played {
    TRoads roads;
    int32_t currentRoad;
    TAlerts alerts;
  };
  TKeptAnswerFaults faults;
  for (const TUncountedWrite& c : UncountedRoadWrites()) {
    SCOPED_TRACE(c.what);
    std::vector<Played> played;
    for (const bool checked : {true, false}) {
      ResetDayTables();
      BuildRoadTable();
      KeptAnswersChecked = checked;
      c.setUp();
      SimulationStep();
      SimulationStep();
      c.uncounted();
      SimulationStep();
      KeptAnswersChecked = true;
      EXPECT_EQ(faults.Take().empty(), !checked) << (checked ? "checked" : "shipped");
      played.push_back({Roads, MoveCommand.CurrentRoad, Alerts});
    }
    EXPECT_EQ(played[0].roads.RoadState, played[1].roads.RoadState);
    EXPECT_EQ(played[0].roads.RoadOccupant, played[1].roads.RoadOccupant);
    EXPECT_EQ(played[0].roads.RoadTimer, played[1].roads.RoadTimer);
    EXPECT_EQ(played[0].currentRoad, played[1].currentRoad);
    EXPECT_EQ(played[0].alerts, played[1].alerts);
  }
  ResetDayTables();
  BuildRoadTable();
}

TEST_F(SimStepTest, TenMinuteEventsRunOnTheTenMinutesOnly) {
  struct Case {
    int32_t start;
    bool expected;
  } cases[] = {{604, false}, {609, true}, {619, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    Clock.GameTime = c.start;
    Clock.StepsLeftInMinute = 3;
    TakeShown();
    RunMinutes(1);
    const auto shown = TakeShown();
    EXPECT_EQ(Shown(shown, "Loco coal required in SLC"), c.expected);
    EXPECT_EQ(Shown(shown, "Loco coal required in BLC"), c.expected);
  }
}

TEST_F(SimStepTest, AutoSaveAtEveryFullHourBeforeTheEndTimeOnly) {
  int32_t calls = 0;
  ShellHooks.AutoSave = [&] { ++calls; };
  Clock.SessionEndTime = 1440;
  struct Case {
    int32_t start;
    bool on;
    int32_t expected;
  } cases[] = {{659, true, 1}, {660, true, 0}, {1379, true, 1}, {1439, true, 0}, {659, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    calls = 0;
    Settings.AutoSaveOn = c.on;
    Clock.GameTime = c.start;
    Clock.StepsLeftInMinute = 3;
    RunMinutes(1);
    EXPECT_EQ(calls, c.expected);
  }
}

TEST_F(SimStepTest, SessionEndsOneMinuteAfterTheEndTime) {
  Clock.SessionEndTime = 1440;
  Clock.GameTime = 1439;
  RunMinutes(1);
  EXPECT_EQ(Clock.GameTime, 1440);
  EXPECT_FALSE(Clock.SessionOver);
  RunMinutes(1);
  EXPECT_TRUE(Clock.SessionOver);
}

TEST_F(SimStepTest, ClockSpeedsUpAfterFifteenQuietSteps) {
  for (int32_t i = 0; i < 14; ++i) SimulationStep();
  EXPECT_FALSE(Clock.SpeededUp);
  SimulationStep();
  EXPECT_TRUE(Clock.SpeededUp);
}

TEST_F(SimStepTest, LocoNeedEventAppliesAtItsMinuteToALocoInItsPlace) {
  const int32_t inShed = Loco(5);
  const int32_t away = Loco(5);
  Roads.RoadLocoSlots.Write(39)[1] = inShed;
  Locos.LocoLocation.Write(inShed) = 39;
  Locos.LocoLocation.Write(away) = 12;  // no place
  Roads.RoadLocoSlots.Write(12)[2] = away;
  for (int32_t loco : {inShed, away}) {
    ++LocoNeeds.LocoNeedCount;
    LocoNeeds.LocoNeedTime[LocoNeeds.LocoNeedCount] = 601;
    LocoNeeds.LocoNeedPlace[LocoNeeds.LocoNeedCount] = 12;
    LocoNeeds.LocoNeedLoco[LocoNeeds.LocoNeedCount] = loco;
    LocoNeeds.LocoNeedLevel[LocoNeeds.LocoNeedCount] = 2;
  }
  TakeShown();
  RunMinutes(1);
  EXPECT_EQ(Locos.LocoCondition[inShed], lcNeedsCoal);
  EXPECT_EQ(Locos.LocoCondition[away], lcFit);
  const auto shown = TakeShown();
  EXPECT_TRUE(Shown(shown, "Engine " + Locos.LocoNumber[inShed] + " at SL2 needs coal"));
}

TEST_F(SimStepTest, TrafficWorkCountsDownOnlyWhileWorkableAndThenStandsReady) {
  // Shore Road (12): SG2 (51) is a goods road; the empties roads of Fallin (31): FE2 (214).
  struct Case {
    const char* what;
    int32_t place, road;
    uint8_t type;
    TDayKind day;
    bool completes;
  } cases[] = {{"general goods on a weekday", 12, 51, 3, dkWeekday, true},
               {"general goods on a Sunday", 12, 51, 3, dkSunday, false},
               {"coal empties used up", 31, 214, 13, dkWeekday, true}};
  AddTraffic(12, "Tr0", "    ", 3, 0);  // traffic 1 is never worked: the real ones start at 2
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session.DayKind = c.day;
    AddTraffic(c.place, "Tr1", "    ", c.type, 0);
    const int32_t t = TrafficGroups.TrafficCount;
    const int32_t p = Portion(0, t, 0, psAwaitingWork);
    ClearRoad(c.road);
    Roads.RoadState.Write(c.road) = rsTrafficWork;
    Roads.RoadOccupant.Write(c.road) = t;
    TrafficGroups.TrafficWorkTimer.Write(t) = 2;
    TakeShown();
    SimulationStep();
    EXPECT_EQ(Roads.RoadState[c.road], rsTrafficWork);
    SimulationStep();
    const std::string done = "Work now complete in " + Roads.RoadCode[c.road] + " on " +
                             std::string(ScreenNames[Roads.RoadArea[c.road]]) + " screen";
    const auto shown = TakeShown();
    if (!c.completes) {
      EXPECT_EQ(TrafficGroups.TrafficWorkTimer[t], 2);
      EXPECT_EQ(Roads.RoadState[c.road], rsTrafficWork);
      EXPECT_FALSE(Shown(shown, done));
    } else if (c.type == 13) {
      EXPECT_EQ(Roads.RoadState[c.road], rsEmpty);
      EXPECT_EQ(Roads.RoadOccupant[c.road], 0);
      EXPECT_FALSE(Shown(shown, done));
    } else {
      EXPECT_EQ(Roads.RoadState[c.road], rsStock);
      EXPECT_EQ(Roads.RoadOccupant[c.road], p);
      EXPECT_EQ(Portions.PortionState[p], psReady);
      EXPECT_TRUE(Shown(shown, done));
    }
  }
}

TEST_F(SimStepTest, FinishedTrafficFormsItsDepartureWhenDueWithinTenMinutes) {
  struct Case {
    int32_t depTime;
    bool formed;
  } cases[] = {{609, true}, {611, false}};
  AddTraffic(12, "Tr0", "    ", 3, 0);  // traffic 1 is never worked: the real ones start at 2
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depTime);
    const int32_t d = Departure(1, c.depTime, 12, 2);
    AddTraffic(12, "Tr1", "    ", 3, 0);  // general goods
    const int32_t t = TrafficGroups.TrafficCount;
    const int32_t p = Portion(0, t, d, psAwaitingWork);
    ClearRoad(51);
    Roads.RoadState.Write(51) = rsTrafficWork;
    Roads.RoadOccupant.Write(51) = t;
    TrafficGroups.TrafficWorkTimer.Write(t) = 1;
    SimulationStep();
    EXPECT_EQ(Roads.RoadState[51], c.formed ? rsDeparture : rsStock);
    EXPECT_EQ(Roads.RoadOccupant[51], c.formed ? d : p);
    EXPECT_EQ(Portions.PortionState[p], c.formed ? psInTrain : psReady);
    if (c.formed) {
      EXPECT_EQ(Departures.DepRoad[d], 51);
      EXPECT_GE(Departures.DepState[d], dsFormed);
    }
  }
}

// Stock that is two departures is formed into both when either is due: here
// the tail's, while the head's is not.
TEST_F(SimStepTest, StockOfTwoDeparturesIsFormedWhenTheTailsIsDue) {
  const int32_t later = Departure(1, 640, 14, 2);
  const int32_t due = Departure(2, 605, 14, 2);
  const int32_t p1 = Portion(0, 0, later, psReady);
  const int32_t p2 = Portion(0, 0, due, psReady);
  ClearRoad(72);
  Stock(72, {p1, p2}, {p1});
  SimulationStep();
  EXPECT_EQ(Roads.RoadState[72], rsDeparture);
  EXPECT_EQ(Roads.RoadOccupant[72], later);
  EXPECT_EQ(Roads.RoadState2[72], rsDeparture);
  EXPECT_EQ(Roads.RoadOccupant2[72], due);
}

TEST_F(SimStepTest, StandingStockIsFormedIntoItsDepartureFiveMinutesBefore) {
  struct Case {
    const char* what;
    int32_t depTime;
    uint8_t type;
    bool coupled;
    bool formed;
  } cases[] = {{"due in five minutes", 605, 2, true, true},
               {"due in six minutes", 606, 2, true, false},
               {"a goods train", 605, 9, true, false},
               {"not all coupled", 605, 2, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t d = Departure(1, c.depTime, 14, c.type);
    const int32_t p1 = Portion(0, 0, d, psReady);
    const int32_t p2 = Portion(0, 0, d, psReady);
    ClearRoad(72);
    Stock(72, {p1, p2}, c.coupled ? std::initializer_list<int32_t>{} : std::initializer_list<int32_t>{p1});
    SimulationStep();
    EXPECT_EQ(Roads.RoadState[72], c.formed ? rsDeparture : rsStock);
    EXPECT_EQ(Roads.RoadOccupant[72], c.formed ? d : p1);
    if (c.formed) {
      EXPECT_EQ(Departures.DepRoad[d], 72);
      EXPECT_EQ(Portions.PortionState[p1], psInTrain);
      EXPECT_EQ(Portions.PortionState[p2], psInTrain);
    }
  }
}

// Stock standing while its departures are not yet due is formed in the
// very step it would be had every step asked: the first step of the minute
// five before the head's or the tail's departure, whichever comes first.
TEST_F(SimStepTest, WaitingStockIsFormedInTheMinuteItsDepartureComesDue) {
  struct Case {
    const char* what;
    int32_t headTime;
    int32_t tailTime;  // 0: the chain is one departure's
    int32_t formedAt;
  } cases[] = {{"one departure", 612, 0, 607},
               {"the head's first", 611, 640, 606},
               {"the tail's first", 640, 613, 608}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clock.GameTime = 600;
    Clock.StepsLeftInMinute = 3;
    const int32_t head = Departure(1, c.headTime, 14, 2);
    const int32_t tail = c.tailTime == 0 ? head : Departure(2, c.tailTime, 14, 2);
    const int32_t p1 = Portion(0, 0, head, psReady);
    const int32_t p2 = Portion(0, 0, tail, psReady);
    ClearRoad(72);
    Stock(72, {p1, p2}, c.tailTime == 0 ? std::initializer_list<int32_t>{} : std::initializer_list<int32_t>{p1});
    int32_t formedAt = 0;
    bool firstStepOfMinute = false;
    for (int32_t step = 0; step < 3 * 20 && formedAt == 0; ++step) {
      const int32_t minute = Clock.GameTime;
      firstStepOfMinute = Clock.StepsLeftInMinute == 3;
      SimulationStep();
      // Read as the rules read it: a read counts no change of the roads.
      if (Roads.RoadState[72] == rsDeparture) formedAt = minute;
    }
    EXPECT_EQ(formedAt, c.formedAt);
    EXPECT_TRUE(firstStepOfMinute);
    EXPECT_EQ(Roads.RoadOccupant[72], head);
  }
}

// Stock found waiting is asked again as soon as anything of the portions
// changes or the road holds other stock: a chain completed by a portion
// joining it, or other stock put in its place, is formed in the next step.
TEST_F(SimStepTest, WaitingStockIsAskedAgainOnceItsPortionsChange) {
  const int32_t d = Departure(1, 605, 14, 2);
  const int32_t p1 = Portion(0, 0, d, psReady);
  const int32_t p2 = Portion(0, 0, d, psReady);
  ClearRoad(72);
  Stock(72, {p1});
  RunMinutes(2);
  ASSERT_EQ(Roads.RoadState[72], rsStock);
  AppendPortionToRoadChain(72, p2, true);
  SimulationStep();
  EXPECT_EQ(Roads.RoadState[72], rsDeparture);
  EXPECT_EQ(Roads.RoadOccupant[72], d);

  // Other stock, whole and due, in place of stock that waits for ever.
  const int32_t none = Portion(0, 0, 0, psReady);
  const int32_t d2 = Departure(2, 605, 14, 2);
  const int32_t q = Portion(0, 0, d2, psReady);
  ClearRoad(73);
  Stock(73, {none});
  RunMinutes(2);
  ASSERT_EQ(Roads.RoadState[73], rsStock);
  // Only the road's occupant changes: no portion is written.
  Roads.RoadOccupant.Write(73) = q;
  SimulationStep();
  EXPECT_EQ(Roads.RoadState[73], rsDeparture);
  EXPECT_EQ(Roads.RoadOccupant[73], d2);
}

// ---------------------------------------------------- light-engine reminders

class LightEngineReminderTest : public SimStepTest {
 protected:
  // A booked light engine from place from (the Station unless given) at
  // minute time to place to, named dest (Cowpark or Perth unless given), on
  // the reminder list.
  static int32_t Remind(int32_t to, int32_t time, const std::string& code = "556C", int32_t from = 14,
                        std::string dest = "") {
    const int32_t loco = Loco(5, "65B");
    if (dest.empty()) dest = to > 11 && to < 27 ? "Cowpark" : "Perth";
    const int32_t d = Departure(to, time, from, 8, dest, Locos.LocoDiagram[loco], code);
    const int32_t i = ++LightEngineDeps.LightEngineDepCount;
    LightEngineDeps.LightEngineDep[i] = d;
    LightEngineDeps.LightEngineDepTime[i] = time;
    return d;
  }
  // The reminders given at the ten-minute mark at minute now.
  std::vector<std::string> RemindersAt(int32_t now) {
    Clock.GameTime = now - 1;
    Clock.StepsLeftInMinute = 1;
    TakeShown();
    SimulationStep();
    std::vector<std::string> reminders;
    for (const std::string& text : TakeShown()) {
      if (text.find("light engine departure") != std::string::npos ||
          text.find("Light engine departure") != std::string::npos) {
        reminders.push_back(text);
      }
    }
    return reminders;
  }
  size_t SoundsPlayed(const std::string& file) {
    size_t n = 0;
    for (const auto& sound : platform.sound.Played()) n += sound.path.ends_with(file);
    return n;
  }
};

TEST_F(LightEngineReminderTest, LocalOnesAreRemindedFromFifteenMinutesBeforeAndDroppedWhenLongOverdue) {
  Settings.SoundOn = true;
  const int32_t d = Remind(13, 625);  // Cowpark at 10.25
  const std::string where = std::string(PlaceNames[14]) + " " + FormatTimetableTime(625, 5) + " to Cowpark";
  const std::string engine = Locos.LocoShed[Departures.DepLoco[d]] + " " +
                             std::string(LocoClassNames[Locos.LocoClass[Departures.DepLoco[d]]]);
  EXPECT_TRUE(RemindersAt(610).empty());  // 15 minutes before: not yet
  EXPECT_EQ(RemindersAt(620), std::vector<std::string>{"Local light engine departure " + where + " due soon: " + engine});
  EXPECT_EQ(SoundsPlayed("sndnormal.wav"), 1U);
  EXPECT_EQ(RemindersAt(630), std::vector<std::string>{"Local light engine departure " + where + " overdue: " + engine});
  EXPECT_EQ(RemindersAt(640).size(), 1U);  // exactly 15 minutes overdue: kept
  EXPECT_EQ(Departures.DepState[d], dsScheduled);
  EXPECT_EQ(RemindersAt(650).size(), 1U);  // reported once more, then dropped
  EXPECT_EQ(Departures.DepState[d], dsGone);
  EXPECT_TRUE(RemindersAt(660).empty());
}

TEST_F(LightEngineReminderTest, OutsideOnesAreRepeatedWhileOverdue) {
  Settings.SoundOn = true;
  const int32_t d = Remind(4, 625);  // Perth at 10.25
  const std::string where = std::string(PlaceNames[14]) + " " + FormatTimetableTime(625, 5);
  EXPECT_EQ(RemindersAt(620),
            std::vector<std::string>{"Light engine departure " + (where + " Perth due soon").substr(0, 40)});
  for (int32_t now : {630, 700, 800}) {
    SCOPED_TRACE(now);
    EXPECT_EQ(RemindersAt(now),
              std::vector<std::string>{"Light engine departure " + (where + " to Perth").substr(0, 40) + " overdue"});
  }
  EXPECT_EQ(SoundsPlayed("sndurgent.wav"), 3U);
  EXPECT_EQ(Departures.DepState[d], dsScheduled);
}

TEST_F(LightEngineReminderTest, LongNamesAreShortenedAndTheTimeAndTheWordsAfterThemKeptWhole) {
  // Burghmuir Shd (21), Cape Asbestos (24) and the Station (14); Polmaise Jn
  // (26) and Cowpark (13) are local, Dunfermline (11) is outside. At most 40
  // characters before the engine of a local one, before " overdue" of an
  // outside one; the longer name gives way first, and the blank it leaves.
  struct Case {
    int32_t from;
    int32_t to;
    const char* dest;
    int32_t now;
    const char* text;  // up to the engine of a local reminder
  };
  const Case cases[] = {
      {21, 26, "Polmaise Jn", 240, "Local light engine departure Burghmuir  4.10 to Polmaise J due soon: "},
      {21, 26, "Polmaise Jn", 260, "Local light engine departure Burghmuir  4.10 to Polmaise Jn overdue: "},
      {24, 26, "Polmaise Jn", 240, "Local light engine departure Cape Asbe  4.10 to Polmaise J due soon: "},
      {14, 26, "Polmaise Jn", 240, "Local light engine departure Station  4.10 to Polmaise Jn due soon: "},
      {14, 13, "Cowpark", 260, "Local light engine departure Station  4.10 to Cowpark overdue: "},
      {24, 11, "Dunfermline", 240, "Light engine departure Cape Asbestos  4.10 Dunfermline due soon"},
      {24, 11, "Dunfermline", 260, "Light engine departure Cape Asbestos  4.10 to Dunfermline overdue"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    LightEngineDeps.LightEngineDepCount = 0;
    const int32_t d = Remind(c.to, 250, "556C", c.from, c.dest);
    std::string expected = c.text;
    if (LocalPlaces.Contains(c.to)) {
      expected += Locos.LocoShed[Departures.DepLoco[d]] + " " +
                  std::string(LocoClassNames[Locos.LocoClass[Departures.DepLoco[d]]]);
    }
    EXPECT_EQ(RemindersAt(c.now), std::vector<std::string>{expected});
  }
}

TEST_F(LightEngineReminderTest, LeavingTrainsAndPilotDutiesAreNotReminded) {
  const int32_t leaving = Remind(4, 625);
  Departures.DepState.Write(leaving) = dsLeaving;
  Remind(13, 625, "503$");
  EXPECT_TRUE(RemindersAt(630).empty());
}

}  // namespace
