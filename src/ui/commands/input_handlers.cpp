/*
 * Turns window mouse, key, timer and button events into flags in the shared Input and Loop state,
 * for the command cycle to pick up later. A mouse press stores the clicked text cell and screen
 * point. A key either becomes a key command or, while a click or typed road is awaited, only marks
 * a key pressed; the timer marks a tick due. ForgetStoredInput clears the click and key flags. The
 * menu handlers only record a pc code in MoveCommand.TargetRoad.
 */
#include "ui/commands/input_handlers.h"

#include "core/services/text_screen.h"
#include "core/tables/game_state.h"
#include "core/tables/input_state.h"
#include "core/tables/shell_hooks.h"
#include "platform/ascii.h"
#include "platform/platform.h"
#include "ui/commands/key_commands.h"
#include "ui/window_hooks.h"

namespace {

// The pause after a mouse press, so that the click that follows it is taken
// in the same turn of the wait.
constexpr int kMouseDownPauseMs = 100;

// While either wait is on, keys do not start commands; they only mark KeyPressed.
bool WaitingForClickOrTyping() { return Input.WaitingForClick || Input.LocationTyping; }

// Every code from kVkPageUp to kVkHome counts as a paging key.
bool IsPagingKey(int32_t key) { return key >= platform::kVkPageUp && key <= platform::kVkHome; }

// Only upper-case letters are matched, since FormKeyPress upper-cases the key before calling this.
// Any other key gives kcNone.
uint8_t KeyCommandOf(char key) {
  switch (key) {
    case 'D':
      return kcDepartures;
    case 'A':
      return kcArrivals;
    case 'R':
      return kcReport;
    case 'M':
      return kcMessages;
    case 'Z':
      return kcDetails;
    case 'Q':
      return kcQuit;
    case '-':
      return kcSlower;
    case '+':
      return kcFaster;
    case 'X':
      return kcBackToDiagram;
    default:
      return kcNone;
  }
}

// When no hook is set, nothing happens.
void FocusMainWindow() {
  if (WindowHooks.FocusMainWindow) WindowHooks.FocusMainWindow();
}

}  // namespace

void FormMouseDown(platform::MouseButton button, int32_t x, int32_t y) {
  if (Loop.DialogOpen) return;
  // Clicks are taken only while a session runs, the start screen is shown, or the session has
  // ended.
  if (!Loop.SessionRunning && !Loop.StartScreenShown && !Loop.SessionEnded) return;
  Input.MouseClicked = true;
  Input.ClickKeyCode = 0;
  // Cells count from 1, and rows start below the panel. For example, with CellWidth 8, x 20 gives
  // column 3; with PanelHeight 40 and CellHeight 16, y 70 gives row 30/16+1 = 2.
  Input.ClickCol = x / TextScreen.CellWidth + 1;
  Input.ClickRow = (y - TextScreen.PanelHeight) / TextScreen.CellHeight + 1;
  Input.RightButton = button == platform::MouseButton::Right;
  // Mended: the click's screen point is the client point mapped to the
  // screen, not the click plus the window's corner (the frame lies between).
  const platform::Window* window = TextScreen.ScreenForm;
  const platform::Point onScreen = window != nullptr ? window->ClientToScreen(x, y) : platform::Point{x, y};
  Input.ClickScreenX = onScreen.x;
  Input.ClickScreenY = onScreen.y;
  platform::App().Sleep(kMouseDownPauseMs);
}

void FormClick() {
  Loop.CycleDone = false;
  // A key command already pending is kept. Otherwise the click starts a pending command with
  // kcNone.
  if (!Input.CommandPending) {
    Input.CommandPending = true;
    Input.KeyCommand = kcNone;
  }
  Input.InputEnabled = true;
  Loop.DisplayReady = true;
}

void Timer1Timer() {
  Input.TickDue = true;
  if (ShellHooks.StepTimer != nullptr) ShellHooks.StepTimer->SetInterval(0);
}

void FormKeyPress(char key) {
  if (Loop.DialogOpen) return;
  // Mended: upper-cased as ASCII, not by the C library, whose case follows the player's locale.
  key = platform::AsciiUpper(key);
  // The dialog check comes before upper-casing and the session check after, so both reject the key
  // either way.
  if (!Loop.SessionRunning) return;
  if (WaitingForClickOrTyping()) {
    Input.KeyPressed = true;
    return;
  }
  Input.CommandPending = true;
  Input.KeyPressed = false;
  Input.KeyCommand = KeyCommandOf(key);
  // Space starts typing a road. CommandPending is cleared so that no command runs until the road
  // is typed.
  if (key == ' ') {
    Input.KeyCommand = kcTypeLocation;
    Input.LocationTyping = true;
    Input.CommandPending = false;
  }
}

void FormKeyDown(int32_t key, platform::ShiftState shift) {
  if (Loop.DialogOpen || !Loop.SessionRunning) return;
  // ClickKeyCode is reset on every key, so only a paging key leaves it set.
  Input.ClickKeyCode = 0;
  // During a wait, a paging key is passed on as a click carrying its key code.
  if (IsPagingKey(key) && WaitingForClickOrTyping()) {
    Input.CommandPending = false;
    Input.KeyPressed = false;
    Input.MouseClicked = true;
    Input.ClickKeyCode = key;
  } else if (!shift.Any()) {
    Input.KeyPressed = true;
  }
}

void Button1Click() {
  Slower();
  FocusMainWindow();
}

void Button2Click() {
  Faster();
  FocusMainWindow();
}

// TickDue and the stored click position are left untouched.
void ForgetStoredInput() {
  Input.MouseClicked = false;
  Input.RightButton = false;
  Input.ClickKeyCode = 0;
  Input.KeyPressed = false;
  Input.CommandPending = false;
  Input.KeyCommand = kcNone;
  Input.LocationTyping = false;
  Input.WaitAborted = false;
}

// Each menu item stores its pc code in MoveCommand.TargetRoad and does nothing else.
void Couple1Click() { MoveCommand.TargetRoad = pcCouple; }
void Uncouple1Click() { MoveCommand.TargetRoad = pcUncouple; }
void Water1Click() { MoveCommand.TargetRoad = pcWater; }
void LocoInfo1Click() { MoveCommand.TargetRoad = pcLocoInfo; }
void TrainInfo1Click() { MoveCommand.TargetRoad = pcTrainInfo; }
void Allocate1Click() { MoveCommand.TargetRoad = pcAssign; }
