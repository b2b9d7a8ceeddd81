/*
 * Tests one pass of the command cycle. Each test first schedules keys, clicks, dialog answers or
 * callbacks on the headless platform at offsets from now, then calls Pass(), which runs until the
 * pass ends and returns the messages it showed. Callbacks given to At run during that wait, so
 * they can read the screen or change tables part-way through a pass. Results are read from the
 * shared tables Origin, Loop, Input, Clock, Settings, Roads and MoveCommand.
 */
#include "ui/command_cycle.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/input_state.h"
#include "core/settings.h"
#include "ui/command_fixture.h"
#include "ui/key_commands.h"
#include "ui/origin_snapshot.h"

using platform::MouseButton;

namespace {

// One typed-origin case: the text typed into the origin box (nullopt stands for Esc), the road
// expected in the snapshot, and the messages the pass should return.
struct TTypedOrigin {
  std::optional<std::string> answer;
  int32_t road;  // the snapshot's road; 0: none taken
  std::vector<std::string> shown;
};

}  // namespace

TEST_F(CommandCycleTest, TypedOriginIsPaddedUpperCasedAndLooked) {
  const std::vector<TTypedOrigin> cases = {
      {"du", 1, {}},
      {"pl9", 68, {}},
      {"PL9x", 68, {}},
      {"zz", 0, {"No section ZZ "}},
      {"", 0, {}},
      {std::nullopt, 0, {}},
  };
  for (const TTypedOrigin& c : cases) {
    SCOPED_TRACE(c.answer.value_or("<Esc>"));
    // Reset on each case, so a road left by an earlier case cannot pass the road check.
    Origin = TOriginSnapshot{};
    platform.app.ScriptKey(In(200), ' ');
    // Only a found origin opens the destination box. So two answers are queued: this one for the
    // origin box, the next for the destination box.
    platform.dialogs.QueueText(c.answer);
    // The destination box, where the origin was found, is cancelled.
    platform.dialogs.QueueText(std::nullopt);
    EXPECT_EQ(Pass(), c.shown);
    EXPECT_EQ(Origin.Road, c.road);
    const auto& calls = platform.dialogs.Calls();
    ASSERT_GE(calls.size(), 1u);
    EXPECT_EQ(calls[0].caption, "Input Location");
    EXPECT_EQ(calls[0].text, "Enter the location to move from, or Esc to Cancel");
    // Example: "zz" is upper-cased and padded to "ZZ ", which is unknown, so the pass shows "No
    // section ZZ " and leaves road 0. "PL9x" finds road 68, the same as "pl9".
    if (c.road != 0) {
      ASSERT_EQ(calls.size(), 2u);
      EXPECT_EQ(calls[1].text, "Enter the location to move to, or action code, or Esc to Cancel");
    }
    EXPECT_FALSE(Input.LocationTyping);
    EXPECT_EQ(MoveCommand.CurrentRoad, 0);
  }
}

TEST_F(CommandCycleTest, ATickAloneEndsThePassWithTheClockToRun) {
  const int64_t start = platform.app.NowMs();
  EXPECT_TRUE(Pass().empty());
  EXPECT_TRUE(Loop.CycleDone);
  // Speed 5: five seconds a step.
  EXPECT_GE(platform.app.NowMs(), start + 5000);
  // The upper bound allows 200 ms of slack for the pass's own work.
  EXPECT_LT(platform.app.NowMs(), start + 5200);
  EXPECT_FALSE(Input.TickDue);
  EXPECT_FALSE(platform.timer.Enabled());
  // The menus are recorded as enabled during the wait, then shut when the pass ends.
  EXPECT_EQ(menus, (std::vector<bool>{true, false}));
  EXPECT_EQ(Row(31), "");
}

TEST_F(CommandCycleTest, TheTimerIsArmedAfreshEveryPassAtTheSpeedThen) {
  Pass();
  // The first pass ends with the tick. The '-' key then moves the speed from 5 to 6, and the
  // second pass takes it as a command.
  platform.app.ScriptKey(In(100), '-');
  Pass();
  EXPECT_EQ(Settings.Speed, 6);
  EXPECT_FALSE(Loop.CycleDone);
  const int64_t start = platform.app.NowMs();
  Pass();
  EXPECT_TRUE(Loop.CycleDone);
  // Speed 6: seven seconds a step.
  EXPECT_GE(platform.app.NowMs(), start + 7000);
  EXPECT_LT(platform.app.NowMs(), start + 7200);
  // An interval of 0 shows the timer is disarmed at the end of the pass and must be armed again on
  // the next one.
  EXPECT_EQ(platform.timer.Interval(), 0);
}

TEST_F(CommandCycleTest, TheWaitShowsThePromptOfTheClock) {
  struct TPrompt {
    bool clockRunning;
    bool speededUp;
    std::string text;
  };
  const std::vector<TPrompt> cases = {
      {true, false, "Click mouse or press space bar for movement"},
      {false, false, "Click + sign to right of Single Step to advance clock"},
      {true, true, " Speeded up until next need for action"},
  };
  for (const TPrompt& c : cases) {
    SCOPED_TRACE(c.text);
    Settings.ClockRunning = c.clockRunning;
    Clock.SpeededUp = c.speededUp;
    std::string during;
    // Sampled at 50 ms, before the key at 100 ms ends the wait, while the prompt is still on row
    // 31.
    platform.app.At(In(50), [&] { during = Row(31); });
    platform.app.ScriptKey(In(100), 'x');
    Pass();
    EXPECT_EQ(during, c.text);
  }
}

TEST_F(CommandCycleTest, AKeyCommandIsCarriedOutAndAsksForAnotherPass) {
  platform.app.ScriptKey(In(300), 'q');
  Pass();
  EXPECT_TRUE(Clock.SessionOver);
  EXPECT_TRUE(Loop.CycleDone);
  // Cleared so that the pass for 'X' is judged on its own.
  Clock.SessionOver = false;
  platform.app.ScriptKey(In(300), 'X');
  Pass();
  EXPECT_FALSE(Loop.CycleDone);
  EXPECT_FALSE(Input.CommandPending);
}

TEST_F(CommandCycleTest, PlusInSingleStepAsksForOneStepWithTheMenusShut) {
  Settings.ClockRunning = false;
  platform.app.ScriptKey(In(300), '+');
  Pass();
  EXPECT_TRUE(Clock.StepRequested);
  EXPECT_TRUE(Loop.CycleDone);
  EXPECT_FALSE(platform.timer.Enabled());
  ASSERT_FALSE(menus.empty());
  EXPECT_FALSE(menus.back());
}

TEST_F(CommandCycleTest, TheSpeedButtonInSingleStepEndsTheWaitWithTheMenusShut) {
  Settings.ClockRunning = false;
  platform.app.At(In(300), [] { Button2Click(); });
  Pass();
  EXPECT_TRUE(Clock.StepRequested);
  EXPECT_TRUE(Loop.CycleDone);
  EXPECT_EQ(menus, (std::vector<bool>{true, false}));
}

TEST_F(CommandCycleTest, ACommandBarClickRunsTheCommand) {
  ClickCell(In(300), KeyCell(hsJunctionKey));
  Pass();
  EXPECT_EQ(Loop.CurrentScreen, arJunction);
  EXPECT_EQ(Loop.WindowHelpContext, 124);
  EXPECT_FALSE(Loop.CycleDone);
  EXPECT_TRUE(Loop.RedrawAll);
}

TEST_F(CommandCycleTest, AClickOnNothingPromptsForTheOriginUntilARoadIsClicked) {
  const int32_t l = Loco(14);
  PutLoco(68, 3, l);
  Loop.CurrentScreen = arMiddle;
  // Blank space of the diagram, then the road, then a road busy elsewhere.
  platform.app.ScriptClick(In(300), CellX(99), CellY(2));
  std::string prompt;
  platform.app.At(In(500), [&] { prompt = Row(31); });
  ClickRoad(In(800), 68);
  // Runs between the two road clicks, so road 105 is busy by the time it is offered as the
  // destination.
  platform.app.At(In(900), [] { Roads.RoadTimer[105] = 5; });
  ClickRoad(In(1200), 105);
  EXPECT_EQ(Pass(), (std::vector<std::string>{"Only one action at a time per section, please"}));
  EXPECT_EQ(prompt, "Click on location to move from");
  EXPECT_EQ(Origin.Road, 68);
}

TEST_F(CommandCycleTest, AScreenLinkOrRosterBoardAsOriginIsFollowed) {
  Loop.CurrentScreen = arMiddle;
  int32_t link = 0;
  // Keeps the last screen-link hotspot of the middle screen's group. A link of 0 means the group
  // has none.
  for (int32_t i = HotSpots.HotSpotGroupFirst[hgMiddleScreen]; i <= HotSpots.HotSpotGroupLast[hgMiddleScreen]; ++i) {
    if (IsScreenLinkId(HotSpots.HotSpotId[i])) link = i;
  }
  ASSERT_NE(link, 0);
  ClickCell(In(300), {HotSpots.HotSpotLeft[link], HotSpots.HotSpotTop[link]});
  Pass();
  EXPECT_EQ(Loop.CurrentScreen, ScreenOfLinkId(HotSpots.HotSpotId[link]));
  // The screen help context is 121 plus the screen's number.
  EXPECT_EQ(Loop.ScreenHelpContext, 121 + Loop.CurrentScreen);
  EXPECT_EQ(MoveCommand.CurrentRoad, 0);
}
