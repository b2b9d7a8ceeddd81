/*
 * Tests SimulationStep on the rules fixture: three steps a minute, road and route-element timers,
 * events on the ten-minute mark, hourly autosave through the shell hook, the session end, the
 * clock speed-up and timed loco needs. Each test sets the shared clock and tables directly, runs
 * single steps or whole minutes, and then inspects the tables or the texts returned by TakeShown.
 */
#include "core/sim_step.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/settings.h"
#include "core/shell_hooks.h"
#include "core/speed_up.h"
#include "rules_fixture.h"

namespace {

class SimStepTest : public RulesTest {
 protected:
  // The countdown starts at kSpeedUpSteps, so the speed-up test counts its steps from a known
  // value.
  SimStepTest() { Clock.SpeedUpCountdown = kSpeedUpSteps; }
  // The autosave hook is reset because a test installs a lambda that captures a local counter by
  // reference, which must not outlive that test.
  ~SimStepTest() override { ShellHooks.AutoSave = nullptr; }

  // Runs steps until the clock has advanced by minutes.
  static void RunMinutes(int32_t minutes) {
    // A call advances the clock by exactly minutes only when StepsLeftInMinute is 3 at the start,
    // which is why callers set it first.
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
  // From 3 left, the first step counts down to 2, the second leaves GameTime at 600, and the third
  // ticks to 601 and refills the counter to 3.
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
  Roads.RoadState[12] = rsThroughMove;
  Roads.RoadTimer[12] = 2;
  Roads.RoadState[13] = rsThroughMove;  // timer already 0: left alone
  RouteElements.ElementTimer[5] = 2;
  RouteElements.StaffTimer[1] = 1;
  // After one step, timers of 2 fall to 1 and the staff timer reaches 0, but road 12 only becomes
  // empty on the second step, when its own timer runs out.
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

TEST_F(SimStepTest, TenMinuteEventsRunOnTheTenMinutesOnly) {
  struct Case {
    int32_t start;
    bool expected;
  } cases[] = {{604, false}, {609, true}, {619, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    Clock.GameTime = c.start;
    Clock.StepsLeftInMinute = 3;
    // This call discards texts from earlier cases, so only this minute's messages are checked.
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
  // Reaching the end time does not end the session; only the following minute sets SessionOver.
  RunMinutes(1);
  EXPECT_EQ(Clock.GameTime, 1440);
  EXPECT_FALSE(Clock.SessionOver);
  RunMinutes(1);
  EXPECT_TRUE(Clock.SessionOver);
}

TEST_F(SimStepTest, ClockSpeedsUpAfterFifteenQuietSteps) {
  // Fourteen steps from the fixture's countdown leave the clock unchanged, and the fifteenth sets
  // SpeededUp.
  for (int32_t i = 0; i < 14; ++i) SimulationStep();
  EXPECT_FALSE(Clock.SpeededUp);
  SimulationStep();
  EXPECT_TRUE(Clock.SpeededUp);
}

TEST_F(SimStepTest, LocoNeedEventAppliesAtItsMinuteToALocoInItsPlace) {
  const int32_t inShed = Loco(5);
  const int32_t away = Loco(5);
  Roads.RoadLocoSlots[39][1] = inShed;
  Locos.LocoLocation[inShed] = 39;
  Locos.LocoLocation[away] = 12;  // no place
  Roads.RoadLocoSlots[12][2] = away;
  // Both needs fall due at minute 601 for place 12, but only the loco standing in road 39 counts
  // as being there: it becomes lcNeedsCoal and is named at SL2, while the loco in road 12 stays
  // lcFit.
  for (int32_t loco : {inShed, away}) {
    // The count is raised before the entry is filled, so entries run from 1.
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

}  // namespace
