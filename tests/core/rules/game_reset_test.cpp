/*
 * Tests the game's two state resets. InitGameState is checked against each value it sets, after
 * DirtyWhatInitGameStateSets moves those values away. It is also shown to leave the day's tables
 * alone and to reseed the random generator. ResetWholeState is checked through DirtyField entries:
 * each dirties a sample of fields from one state group, and after the reset each entry confirms
 * its group is back at program start. The generator must then repeat the draws of a fresh program
 * seeded with 0.
 */
#include "core/rules/game_reset.h"
#include "core/tables/game_state.h"
#include "core/tables/shell_hooks.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/services/messages.h"
#include "core/services/settings.h"
#include "core/services/system.h"
#include "core/services/text_screen.h"
#include "core/tables/constant_tables.h"
#include "core/tables/input_state.h"
#include "core/tables/random.h"
#include "support/headless_screen.h"

namespace {

using GameStateTest = HeadlessScreenTest;

// Everything InitGameState sets, set to something else first.
void DirtyWhatInitGameStateSets() {
  // Each value differs from what InitGameState sets, so each check after the call passes only if
  // the call wrote that value.
  Alerts.AlertNormal = true;
  Alerts.ScreenAlertLevel = {alOverdue, alDueSoon, alComingUp, alActionNeeded, alOverdue};
  Loop.CurrentScreen = arCollieries;
  Loop.WindowHelpContext = 125;
  // Alarm colours change the canvas pens, which InitGameState is expected to put back to silver on
  // black.
  UseAlarmColours();
  Clock.StepsLeftInMinute = 1;
  Session.DifficultyLevel = 25;
  Clock.SessionStartTime = 300;
  Clock.SessionOver = true;
  Scoring.Score = -40;
  Clock.GameTime = 777;
  Clock.SessionEndTime = 1200;
  Locos.LocoClass[0] = 18;
  Locos.LocoShed[0] = "61A";
  RouteElements.ElementTimer.Write(0) = 4;
  RouteElements.ElementTimer.Write(1) = 9;
  // ElementTimer runs from 0 to kRouteElementCount inclusive, and both ends are dirtied.
  RouteElements.ElementTimer.Write(kRouteElementCount) = 30;
  Clock.SpeededUp = true;
  Clock.SpeedUpCountdown = 2;
  Clock.StepRequested = true;
  // Two history entries give the history index and slots something to clear.
  AddToMessageHistory("Loco coal required in SLC");
  AddToMessageHistory("That route is not clear");
  RouteElements.StaffTimer[1] = 1441;
  Clock.SkipNextStep = true;
  ReturningLocos.ReturningLocoCount = 3;
}

TEST_F(GameStateTest, InitGameStatePutsTheGameIntoItsStartForm) {
  // The step timer hook points at the headless platform's timer so the reset can set it. With
  // Speed 3 the test expects 3 steps per minute and a stopped timer with a 3000 interval.
  ShellHooks.StepTimer = &platform.timer;
  Settings.Speed = 3;
  DirtyWhatInitGameStateSets();

  InitGameState();

  EXPECT_FALSE(Alerts.AlertNormal);
  // The alert level of every one of the kAreaCount screens returns to alNone.
  for (int screen = 0; screen < kAreaCount; ++screen) EXPECT_EQ(Alerts.ScreenAlertLevel[screen], alNone) << screen;
  EXPECT_EQ(Loop.CurrentScreen, 1);
  EXPECT_EQ(Loop.WindowHelpContext, kContentsHelpContext);
  EXPECT_EQ(canvas().PenColour(), kSilver);
  EXPECT_EQ(canvas().TextColour(), kSilver);
  EXPECT_EQ(canvas().BackColour(), kBlack);
  EXPECT_EQ(Clock.StepsLeftInMinute, 3);
  EXPECT_EQ(Session.DifficultyLevel, 5);
  EXPECT_EQ(Clock.SessionStartTime, 0);
  EXPECT_FALSE(Clock.SessionOver);
  EXPECT_EQ(Scoring.Score, 0);
  // The start form has a game time of -1 and an end time of 1440, not zero.
  EXPECT_EQ(Clock.GameTime, -1);
  EXPECT_EQ(Clock.SessionEndTime, 1440);
  // ASSERT stops at the first element left set and names it.
  for (int e = 0; e <= kRouteElementCount; ++e) ASSERT_EQ(RouteElements.ElementTimer[e], 0) << "element " << e;
  EXPECT_FALSE(Clock.SpeededUp);
  EXPECT_EQ(Clock.SpeedUpCountdown, 15);
  EXPECT_EQ(platform.timer.Interval(), 3000);
  EXPECT_FALSE(platform.timer.Enabled());
  EXPECT_FALSE(Clock.StepRequested);
  EXPECT_EQ(MessageHistory.MessageHistoryIndex, 0);
  // History slots run from 1 to kMessageHistorySize; each is cleared to time -1 and empty text.
  for (int i = 1; i <= kMessageHistorySize; ++i) {
    EXPECT_EQ(MessageHistory.MessageHistoryTime[i], -1) << i;
    EXPECT_EQ(MessageHistory.MessageHistoryText[i], "") << i;
  }
  EXPECT_EQ(RouteElements.StaffTimer[1], 0);
  EXPECT_FALSE(Clock.SkipNextStep);
  EXPECT_EQ(ReturningLocos.ReturningLocoCount, 0);
}

TEST_F(GameStateTest, LocoZeroIsTheSentinelOfClassAnyWithABlankShed) {
  InitGameState();
  // Any field holding 0 can serve as the loco index; DepLoco[1] is read and asserted to be 0
  // before use.
  const int32_t noLoco = Departures.DepLoco[1];  // a field that holds 0
  ASSERT_EQ(noLoco, 0);
  // Loco 0 must map through the constant tables to class Any with no power, and its shed is three
  // blanks, not empty.
  EXPECT_EQ(LocoClassNames[Locos.LocoClass[noLoco]], "Any  ");
  EXPECT_EQ(ClassPassengerPower[Locos.LocoClass[noLoco]], 0);
  EXPECT_EQ(ClassFreightPower[Locos.LocoClass[noLoco]], 0);
  EXPECT_EQ(Locos.LocoShed[noLoco], "   ");
}

TEST_F(GameStateTest, InitGameStateLeavesTheTablesToTheDaySetUp) {
  // Counts and table entries are set as if a day were loaded, and InitGameState must keep all of
  // them.
  Departures.DepartureCount = 12;
  Arrivals.ArrivalCount = 11;
  Portions.PortionCount = 40;
  Locos.LocoCount = 167;
  Locos.LocoShed[1] = "63B";
  Roads.RoadState.Write(67) = rsDeparture;
  Alerts.AlertUrgent = true;

  InitGameState();

  EXPECT_EQ(Departures.DepartureCount, 12);
  EXPECT_EQ(Arrivals.ArrivalCount, 11);
  EXPECT_EQ(Portions.PortionCount, 40);
  EXPECT_EQ(Locos.LocoCount, 167);
  EXPECT_EQ(Locos.LocoShed[1], "63B");
  EXPECT_EQ(Roads.RoadState[67], rsDeparture);
  // The game loop clears the urgent flag before each scan.
  EXPECT_TRUE(Alerts.AlertUrgent);
}

TEST_F(GameStateTest, InitGameStateSeedsTheGeneratorAfresh) {
  // Eight draws below one million give a sequence to compare.
  auto draws = [] {
    std::vector<int32_t> values;
    for (int i = 0; i < 8; ++i) values.push_back(Random(1'000'000));
    return values;
  };
  SeedRandom(1);
  const std::vector<int32_t> fromSeedOne = draws();
  SeedRandom(1);
  // Seeded with 1 and then reset, the draws differ from plain seed 1, which shows InitGameState
  // replaced the seed.
  InitGameState();
  EXPECT_NE(draws(), fromSeedOne);
}

// A sample of fields from every group of the state, each set away from its
// start form, and the check that it is back.
struct DirtyField {
  // Group name used to label a failing entry.
  const char* group;
  // Moves the sampled fields away from their start form.
  std::function<void()> dirty;
  // True once every sampled field is back at its start form.
  std::function<bool()> isClean;
};

TEST_F(GameStateTest, ResetWholeStatePutsEveryGroupBackToItsStartOfProgramForm) {
  // Start values are not always zero: GameTime is -1, Settings.Speed is 5 with sound on, and
  // CursorRow is 1.
  const std::vector<DirtyField> fields = {
      {"Arrivals",
       [] {
         Arrivals.ArrCode.Write(600) = "940A";
         Arrivals.ArrDelay.Write(1) = -3;
         Arrivals.ArrivalCount = 9;
       },
       [] { return Arrivals.ArrCode[600].empty() && Arrivals.ArrDelay[1] == 0 && Arrivals.ArrivalCount == 0; }},
      {"Departures",
       [] {
         Departures.DepState.Write(5) = dsGone;
         Departures.DepDestName.Write(600) = "Oban";
         Departures.DepartureCount = 4;
       },
       [] {
         return Departures.DepState[5] == dsGathering && Departures.DepDestName[600].empty() &&
                Departures.DepartureCount == 0;
       }},
      {"TrafficGroups",
       [] {
         TrafficGroups.TrafficWorkTimer.Write(200) = -1;
         TrafficGroups.TrafficCount = 2;
       },
       [] { return TrafficGroups.TrafficWorkTimer[200] == 0 && TrafficGroups.TrafficCount == 0; }},
      {"Portions",
       [] {
         Portions.PortionRoad.Write(2000) = -18;
         Portions.PortionCoupled.Write(1) = true;
         Portions.PortionCount = 7;
       },
       [] { return Portions.PortionRoad[2000] == 0 && !Portions.PortionCoupled[1] && Portions.PortionCount == 0; }},
      {"Roads",
       [] {
         Roads.RoadLocoSlots.Write(508)[7] = 12;
         Roads.RoadEndCoupled.Write(17)[2] = true;
         Roads.RoadCode[1] = "DU ";
         Roads.RoadCount = 508;
       },
       [] {
         return Roads.RoadLocoSlots[508][7] == 0 && !Roads.RoadEndCoupled[17][2] && Roads.RoadCode[1].empty() &&
                Roads.RoadCount == 0;
       }},
      {"RouteElements",
       [] {
         RouteElements.ElementTimer.Write(570) = 8;
         RouteElements.StaffTimer[1] = 1441;
       },
       [] { return RouteElements.ElementTimer[570] == 0 && RouteElements.StaffTimer[1] == 0; }},
      {"Locos",
       [] {
         // Three blanks are what InitGameState gives loco 0's shed; the whole reset leaves it
         // empty instead.
         Locos.LocoShed[0] = "   ";
         Locos.LocoCondition[350] = lcOutForDay;
         Locos.LocoCount = 167;
       },
       [] { return Locos.LocoShed[0].empty() && Locos.LocoCondition[350] == lcFit && Locos.LocoCount == 0; }},
      {"Places",
       [] {
         Places.PlaceHoldCount[31] = 2;
         Places.PlaceEntryRoad[0] = 1;
       },
       [] { return Places.PlaceHoldCount[31] == 0 && Places.PlaceEntryRoad[0] == 0; }},
      {"LocoNeeds",
       [] {
         LocoNeeds.LocoNeedLevel[20] = 3;
         LocoNeeds.LocoNeedCount = 5;
       },
       [] { return LocoNeeds.LocoNeedLevel[20] == 0 && LocoNeeds.LocoNeedCount == 0; }},
      {"LightEngineDeps",
       [] {
         LightEngineDeps.LightEngineDepTime[20] = 600;
         LightEngineDeps.LightEngineDepCount = 1;
       },
       [] { return LightEngineDeps.LightEngineDepTime[20] == 0 && LightEngineDeps.LightEngineDepCount == 0; }},
      {"ReturningLocos",
       [] {
         ReturningLocos.ReturningLoco[20] = 4;
         ReturningLocos.ReturningLocoArrival = 242;
       },
       [] { return ReturningLocos.ReturningLoco[20] == 0 && ReturningLocos.ReturningLocoArrival == 0; }},
      {"NamedTrains",
       [] {
         NamedTrains.NamedTrainName[30] = "The Saint Mungo";
         NamedTrains.NamedTrainCount = 6;
       },
       [] { return NamedTrains.NamedTrainName[30].empty() && NamedTrains.NamedTrainCount == 0; }},
      {"Clock",
       [] {
         Clock.GameTime = 480;
         Clock.SpeededUp = true;
       },
       [] { return Clock.GameTime == -1 && !Clock.SpeededUp; }},
      {"Session",
       [] {
         Session.DifficultyLevel = 25;
         Session.GameName = "Sunday";
         Session.ExtraInboundWagons = true;
       },
       [] { return Session.DifficultyLevel == 0 && Session.GameName.empty() && !Session.ExtraInboundWagons; }},
      {"Scoring",
       [] {
         Scoring.Score = 17;
         Scoring.PointsTarget = 300;
         Scoring.LogLineCount = 4;
       },
       [] { return Scoring.Score == 0 && Scoring.PointsTarget == 0 && Scoring.LogLineCount == 0; }},
      {"Alerts",
       [] {
         Alerts.ScreenAlertLevel[4] = alOverdue;
         Alerts.AlertUrgent = true;
       },
       [] { return Alerts.ScreenAlertLevel[4] == alNone && !Alerts.AlertUrgent; }},
      {"Loop",
       [this] {
         // The Loop and TextScreen entries capture this to reach the fixture's timer and canvas,
         // and the reset must null both pointers.
         Loop.CurrentScreen = 4;
         Loop.Title = "Glenvarr Autumn 1947";
         ShellHooks.StepTimer = &platform.timer;
       },
       [] { return Loop.CurrentScreen == 0 && Loop.Title.empty() && ShellHooks.StepTimer == nullptr; }},
      {"MoveCommand",
       [] {
         MoveCommand.TargetRoad = pcWater;
         MoveCommand.IsThroughTrain = true;
       },
       [] { return MoveCommand.TargetRoad == 0 && !MoveCommand.IsThroughTrain; }},
      {"SystemInfo",
       [] {
         SystemInfo.SimCode = "GV47";
         SystemInfo.ProgramDir = "/opt/glenvarr/";
       },
       [] { return SystemInfo.SimCode.empty() && SystemInfo.ProgramDir.empty(); }},
      {"Settings",
       [] {
         Settings.Speed = 8;
         Settings.SoundOn = false;
       },
       [] { return Settings.Speed == 5 && Settings.SoundOn; }},
      {"TextScreen",
       [this] {
         TextScreen.MessageLine2 = "You lose";
         TextScreen.ScreenCanvas = &canvas();
       },
       [] { return TextScreen.MessageLine2.empty() && TextScreen.ScreenCanvas == nullptr; }},
      {"TextCursor", [] { TextCursor.CursorRow = 30; }, [] { return TextCursor.CursorRow == 1; }},
      {"MessageHistory",
       [] {
         MessageHistory.MessageHistoryIndex = 3;
         MessageHistory.MessageHistoryText[3] = std::string("x");
       },
       [] { return MessageHistory.MessageHistoryIndex == 0 && MessageHistory.MessageHistoryText[3].empty(); }},
      {"Input",
       [] {
         Input.MouseClicked = true;
         Input.KeyCommand = 6;
       },
       [] { return !Input.MouseClicked && Input.KeyCommand == 0; }},
  };
  // All groups are dirtied before the single reset. The generator is seeded with 99 and drawn
  // once, so a reset that left it alone would be caught.
  for (const DirtyField& field : fields) field.dirty();
  SeedRandom(99);
  Random(10);

  ResetWholeState();

  // The group name labels any failing entry.
  for (const DirtyField& field : fields) EXPECT_TRUE(field.isClean()) << field.group;
  // The generator is back at its start too: the draws repeat those of a fresh program.
  std::vector<int32_t> afterReset;
  for (int i = 0; i < 5; ++i) afterReset.push_back(Random(1000));
  // Seed 0 stands for a fresh program's generator, and the five draws below 1000 must match.
  SeedRandom(0);
  std::vector<int32_t> fromStart;
  for (int i = 0; i < 5; ++i) fromStart.push_back(Random(1000));
  EXPECT_EQ(afterReset, fromStart);
}

}  // namespace
