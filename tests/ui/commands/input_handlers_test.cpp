/*
 * Drives the form's input handlers directly and checks the flags they leave in the shared Input,
 * Loop, Settings, Clock and MoveCommand tables, using the CommandCycleTest fixture and its fake
 * platform. The handlers covered are mouse down, key press, key down, click, the timer, the two
 * speed buttons and the pop-up menu items. Most table-driven cases reset Input to a default
 * TInputState first, so a flag left by an earlier row cannot satisfy a later expectation. The last
 * test sends scripted events through the fake application's event queue to show that they reach
 * the same handlers.
 */
#include "ui/commands/input_handlers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/services/settings.h"
#include "core/tables/game_state.h"
#include "core/tables/input_state.h"
#include "ui/commands/command_fixture.h"
#include "ui/commands/key_commands.h"

using platform::MouseButton;
using InputHandlersTest = CommandCycleTest;

TEST_F(InputHandlersTest, AMousePressSetsTheClickedCellAndWhereThePopUpOpens) {
  platform.window.SetPosition(40, 20);
  // A frame of 4 pixels, and a title bar and menu bar of 42 above the client
  // area: the pop-up opens at the click itself, not that far above it.
  platform.window.SetFrame(4, 46);
  // A stale key code is planted so the press can be seen to clear it: a mouse click remembers no
  // key.
  Input.ClickKeyCode = 36;
  FormMouseDown(MouseButton::Right, CellX(12), CellY(7));
  EXPECT_TRUE(Input.MouseClicked);
  EXPECT_TRUE(Input.RightButton);
  EXPECT_EQ(Input.ClickCol, 12);
  EXPECT_EQ(Input.ClickRow, 7);
  EXPECT_EQ(Input.ClickKeyCode, 0);
  // Worked: the window's left edge of 40 plus the 4-pixel frame add 44 to the click's client X,
  // and its top of 20 plus 46 add 66 to Y.
  EXPECT_EQ(Input.ClickScreenX, CellX(12) + 44);
  EXPECT_EQ(Input.ClickScreenY, CellY(7) + 66);
  // A second press, with the left button, must clear RightButton, so the flag is rewritten on each
  // press rather than only ever set.
  FormMouseDown(MouseButton::Left, CellX(3), CellY(4));
  EXPECT_FALSE(Input.RightButton);
}

TEST_F(InputHandlersTest, MouseAndKeysAreIgnoredWhileADialogIsUpOrNoGameRuns) {
  struct TIgnored {
    bool dialogOpen;
    bool sessionRunning;
    bool startScreen;
    bool mouseTaken;
    bool keysTaken;
  };
  // Each row gives dialogOpen, sessionRunning and startScreen, then whether the mouse and the keys
  // are taken. An open dialog blocks both, and so does having neither a session nor the start
  // screen. The start screen takes clicks but not keys, and a running session takes both.
  const std::vector<TIgnored> cases = {
      {true, true, false, false, false},
      {false, false, false, false, false},
      {false, false, true, true, false},
      {false, true, false, true, true},
  };
  for (const TIgnored& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dialogOpen << c.sessionRunning << c.startScreen);
    Input = TInputState{};
    Loop.DialogOpen = c.dialogOpen;
    Loop.SessionRunning = c.sessionRunning;
    Loop.StartScreenShown = c.startScreen;
    FormMouseDown(MouseButton::Left, CellX(5), CellY(5));
    EXPECT_EQ(Input.MouseClicked, c.mouseTaken);
    // A command letter shows whether key presses are taken; the F3 key down below shows the same
    // for key downs.
    FormKeyPress('d');
    EXPECT_EQ(Input.CommandPending, c.keysTaken);
    FormKeyDown(platform::kVkF3, {});
    EXPECT_EQ(Input.KeyPressed, c.keysTaken);
  }
}

TEST_F(InputHandlersTest, KeysPostCommandsWhateverTheirCase) {
  struct TKey {
    char key;
    uint8_t command;
  };
  // Upper and lower case map to one command, and unmapped keys such as 'k' or '5' still post a
  // pending kcNone.
  const std::vector<TKey> cases = {
      {'d', kcDepartures}, {'D', kcDepartures}, {'a', kcArrivals}, {'r', kcReport}, {'m', kcMessages},
      {'z', kcDetails},    {'q', kcQuit},       {'-', kcSlower},   {'+', kcFaster}, {'x', kcBackToDiagram},
      {'k', kcNone},       {'5', kcNone},
  };
  for (const TKey& c : cases) {
    SCOPED_TRACE(c.key);
    Input = TInputState{};
    // Set beforehand so the check below shows that posting a command clears KeyPressed.
    Input.KeyPressed = true;
    FormKeyPress(c.key);
    EXPECT_TRUE(Input.CommandPending);
    EXPECT_FALSE(Input.KeyPressed);
    EXPECT_EQ(Input.KeyCommand, c.command);
    EXPECT_FALSE(Input.LocationTyping);
  }
  // The space bar is the exception: it starts location typing and leaves no command pending.
  Input = TInputState{};
  FormKeyPress(' ');
  EXPECT_EQ(Input.KeyCommand, kcTypeLocation);
  EXPECT_TRUE(Input.LocationTyping);
  EXPECT_FALSE(Input.CommandPending);
}

TEST_F(InputHandlersTest, DuringAWaitForAClickOrATypedRoadAKeyOnlySaysSo) {
  for (bool typing : {false, true}) {
    SCOPED_TRACE(typing);
    Input = TInputState{};
    // Exactly one of the two waits is active on each pass.
    Input.WaitingForClick = !typing;
    Input.LocationTyping = typing;
    FormKeyPress('d');
    EXPECT_TRUE(Input.KeyPressed);
    EXPECT_FALSE(Input.CommandPending);
    // A paging key is a click there, remembered by its code.
    Input.KeyPressed = true;
    Input.CommandPending = true;
    FormKeyDown(platform::kVkHome, {});
    EXPECT_TRUE(Input.MouseClicked);
    EXPECT_EQ(Input.ClickKeyCode, platform::kVkHome);
    EXPECT_FALSE(Input.KeyPressed);
    EXPECT_FALSE(Input.CommandPending);
  }
  // Outside a wait a paging key is any key; with shift, control or alt it is nothing.
  Input = TInputState{};
  FormKeyDown(platform::kVkPageUp, {});
  EXPECT_FALSE(Input.MouseClicked);
  EXPECT_TRUE(Input.KeyPressed);
  Input = TInputState{};
  FormKeyDown('D', platform::ShiftState{true, false, false});
  EXPECT_FALSE(Input.KeyPressed);
}

TEST_F(InputHandlersTest, AClickPostsAnEmptyCommandUnlessOneIsPending) {
  // CycleDone is set so the click can be seen to clear it and re-enable input.
  Loop.CycleDone = true;
  FormClick();
  EXPECT_TRUE(Input.CommandPending);
  EXPECT_EQ(Input.KeyCommand, kcNone);
  EXPECT_FALSE(Loop.CycleDone);
  EXPECT_TRUE(Input.InputEnabled);
  // A command that is already pending is not overwritten by the click's empty one.
  Input.KeyCommand = kcQuit;
  FormClick();
  EXPECT_EQ(Input.KeyCommand, kcQuit);
}

TEST_F(InputHandlersTest, TheTimerTicksOnceAndStops) {
  // Any nonzero interval works; the handler must zero it, so the timer fires once each time it is
  // armed.
  platform.timer.SetInterval(5000);
  Timer1Timer();
  EXPECT_TRUE(Input.TickDue);
  EXPECT_EQ(platform.timer.Interval(), 0);
}

TEST_F(InputHandlersTest, TheSpeedButtonsChangeTheSpeedWithinItsRangeOrAskForAStep) {
  struct TButton {
    void (*press)();
    bool clockRunning;
    int32_t before;
    int32_t after;
    bool step;
  };
  // While the clock runs, Button1 raises the speed number by one up to 8 and Button2 lowers it
  // down to 1. With the clock stopped, Button1 does nothing, while Button2 asks for a single step
  // and ends the cycle. Out-of-range speeds are pulled into range whichever button is pressed,
  // e.g. 12 becomes 8 and -3 becomes 1.
  const std::vector<TButton> cases = {
      {Button1Click, true, 5, 6, false},  {Button1Click, true, 8, 8, false}, {Button1Click, false, 5, 5, false},
      {Button2Click, true, 5, 4, false},  {Button2Click, true, 1, 1, false}, {Button2Click, false, 5, 5, true},
      {Button1Click, true, 12, 8, false}, {Button2Click, true, -3, 1, false},
  };
  for (const TButton& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " clock " << c.clockRunning);
    Settings.ClockRunning = c.clockRunning;
    Settings.Speed = c.before;
    Clock.StepRequested = false;
    Loop.CycleDone = false;
    // Every press bumps the fixture's focuses counter by exactly one, whether or not the speed
    // changes.
    const int before = focuses;
    c.press();
    EXPECT_EQ(Settings.Speed, c.after);
    EXPECT_EQ(Clock.StepRequested, c.step);
    EXPECT_EQ(Loop.CycleDone, c.step);
    EXPECT_EQ(focuses, before + 1);
  }
}

TEST_F(InputHandlersTest, ThePopUpItemsSetTheirCommands) {
  struct TItem {
    void (*choose)();
    int32_t target;
  };
  // Each item writes its own distinct value; TargetRoad is zeroed before each item so a value left
  // by the previous one cannot pass.
  const std::vector<TItem> items = {{Couple1Click, 621},   {Uncouple1Click, 622},  {Water1Click, 623},
                                    {LocoInfo1Click, 624}, {TrainInfo1Click, 625}, {Allocate1Click, 626}};
  for (const TItem& item : items) {
    SCOPED_TRACE(item.target);
    MoveCommand.TargetRoad = 0;
    item.choose();
    EXPECT_EQ(MoveCommand.TargetRoad, item.target);
  }
}

TEST_F(InputHandlersTest, ThePlatformsInputReachesTheHandlers) {
  // Events are queued at times 100, 200 and 300, and the At callbacks at 150 and 250 read the
  // tables in between them.
  platform.app.ScriptClick(100, CellX(9), CellY(6));
  platform.app.ScriptKey(200, 'a');
  platform.app.ScriptKeyDown(300, platform::kVkF3);
  bool clicked = false;
  // At 150 only the click has been delivered, so its cell must already be decoded to column 9, row
  // 6.
  platform.app.At(150, [&] { clicked = Input.MouseClicked && Input.ClickCol == 9 && Input.ClickRow == 6; });
  uint8_t command = 0;
  platform.app.At(250, [&] { command = Input.KeyCommand; });
  platform.app.WaitForEvents(400);
  platform.app.WaitForEvents(400);
  platform.app.WaitForEvents(400);
  platform.app.WaitForEvents(400);
  platform.app.WaitForEvents(400);
  EXPECT_TRUE(clicked);
  EXPECT_EQ(command, kcArrivals);
  // KeyPressed comes from the F3 key down at 300, the last scripted event.
  EXPECT_TRUE(Input.KeyPressed);
}
