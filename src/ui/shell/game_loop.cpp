// The game loop: passes of command cycles and simulation steps from the
// start of the day to its end, and the painting of the main window by
// screen mode.

#include <exception>
#include <string>

#include "core/rules/alerts.h"
#include "core/rules/sim_step.h"
#include "core/services/messages.h"
#include "core/services/settings.h"
#include "core/services/sound_effects.h"
#include "core/services/system.h"
#include "core/services/text_screen.h"
#include "core/tables/game_state.h"
#include "core/tables/input_state.h"
#include "core/tables/shell_hooks.h"
#include "platform/ini_file.h"
#include "platform/platform.h"
#include "ui/commands/command_cycle.h"
#include "ui/commands/input_handlers.h"
#include "ui/commands/key_commands.h"
#include "ui/files/saved_game.h"
#include "ui/info/arrivals_board.h"
#include "ui/info/departure_board.h"
#include "ui/info/report_screen.h"
#include "ui/screens/diagram_screens.h"
#include "ui/screens/main_window_texts.h"
#include "ui/shell/main_window.h"
#include "ui/window_hooks.h"

using platform::MenuItem;
using platform::PanelControl;

namespace {

platform::MainWindow& Form() { return *MainForm.Window; }

// The command cycles of one pass, until one of them has consumed a tick.
void RunCommandCycles() {
  platform::Application& app = platform::App();
  do {
    Loop.WaitingForInput = true;
    app.ProcessMessages();
    // While the game is away (another program has the input) nothing runs;
    // wait for the window system rather than spin.
    while (!Clock.SkipNextStep && !Input.InputEnabled) app.WaitForEvents(100);
    RunCommandCycle();
    ScanAlerts(false);
    if (!Loop.CycleDone) PaintMainWindow();
  } while (!Loop.CycleDone);
  Loop.WaitingForInput = false;
}

void EndPlay() {
  Loop.SessionRunning = false;
  Loop.SessionEnded = true;
  for (MenuItem item : {MenuItem::Options, MenuItem::Save, MenuItem::SaveAs, MenuItem::Reload}) {
    Form().SetMenuEnabled(item, false);
  }
  EndSession();
}

// What the player is told once, at the end, when the settings file was left
// as it was; empty when it was written.
static_assert(platform::IniFile::kMaxBytes == 64 * 1024, "the limit the message names");
std::string SettingsNotKeptText(TSettingsFault fault) {
  const std::string file = SystemInfo.ProgramDir + kSettingsFileName;
  // The file was not touched: the same last line for every such case.
  const std::string leftAsItIs = "\r\nIt is left as it is. Your settings of this run are not kept.";
  switch (fault) {
    case TSettingsFault::None:
      return "";
    case TSettingsFault::Unwritable:
      return "Unable to write the settings file " + file + "\r\nYour settings of this run are not kept.";
    case TSettingsFault::Unreadable:
      return "Unable to read the settings file " + file + leftAsItIs;
    case TSettingsFault::TooLarge:
      return "The settings file " + file + " is too large (the limit is 64 KB)" + leftAsItIs;
    case TSettingsFault::WouldPassLimit:
      return "Writing the settings would make the settings file " + file +
             " larger than the limit of 64 KB" + leftAsItIs;
  }
  return "";
}

}  // namespace

void RunPass() {
  Alerts.AlertNormal = false;
  Alerts.AlertUrgent = false;
  Clock.SkipNextStep = false;
  ScanAlerts(true);
  Loop.ScreenMode = 0;
  PaintMainWindow();
  if (Settings.SoundOn) {
    const int32_t sound = PassSound();
    if (sound >= 0) PlaySoundEffect(static_cast<uint8_t>(sound));
  }
  RunCommandCycles();
  if (Clock.SessionOver) {
    // The player quit: ask before the day ends early; no step this pass.
    if (Clock.GameTime < Clock.SessionEndTime) ConfirmQuit();
  } else if ((Settings.ClockRunning || Clock.StepRequested) && !Clock.SkipNextStep) {
    SimulationStep();
    if (ShellHooks.AfterStep) ShellHooks.AfterStep();
  }
  Clock.StepRequested = false;
}

int32_t PassSound() {
  if (Alerts.AlertUrgent) return seUrgent;
  if (Alerts.AlertNormal) return seNormal;
  if (Clock.StepsLeftInMinute == 1 && Alerts.AlertNotify) return seNotify;
  return -1;
}

void StartStepTimer() {
  if (MainForm.Timer == nullptr) return;
  MainForm.Timer->SetInterval(StepIntervalMs(Settings.Speed));
  MainForm.Timer->SetEnabled(true);
}

void RunSession() {
  Loop.DisplayReady = true;
  if (Settings.FontSizeSetting != TextScreen.FontSize && Settings.FontSizeSetting >= kSmallestFontSize &&
      Settings.FontSizeSetting <= Loop.MaxFontSize) {
    ChangeFontSize(Settings.FontSizeSetting);
  }
  UpdateStatusLabels();
  ShowStatusPanel();
  Form().SetControlText(PanelControl::Label7, Session.GameName);
  Form().SetControlVisible(PanelControl::Label7, true);
  ClearScreen();
  Form().SetMenuEnabled(MenuItem::Quit, true);
  Loop.StartScreenShown = false;
  Loop.SessionRunning = true;
  Form().SetMenuEnabled(MenuItem::Options, true);
  Loop.DialogOpen = false;
  // Mended: a click on the start screen was taken as the day's first origin.
  ForgetStoredInput();
  if (Settings.ClockRunning) StartStepTimer();
  Input.InputEnabled = true;
  try {
    do {
      RunPass();
    } while (!Clock.SessionOver);
    EndPlay();
  } catch (const std::exception& fault) {
    Loop.SessionRunning = false;
    Loop.SessionEnded = true;
    platform::Dlg().MessageBox(platform::BoxKind::Error,
                               std::string("An error has occurred\r\n") + fault.what() + "\r\nRun cannot continue.",
                               platform::BoxButtons::Ok);
  }
  if (MainForm.Timer != nullptr) MainForm.Timer->SetInterval(0);
  const std::string notKept = SettingsNotKeptText(ShutDownSystem());
  if (!notKept.empty()) platform::Dlg().MessageBox(platform::BoxKind::Warning, notKept, platform::BoxButtons::Ok);
  platform::App().Terminate();
}

void FormPaint() {
  // After the day has ended the final report is still painted.
  if (!(Loop.SessionRunning || Loop.SessionEnded) || !Loop.DisplayReady) return;
  if (Loop.RedrawAll) {
    UseNormalColours();
    ClearScreen();
    Loop.RedrawAll = false;
  }
  switch (Loop.ScreenMode) {
    case 0:
      if (Loop.CurrentScreen != Loop.LastDrawnScreen) {
        UseNormalColours();
        ClearScreen();
        Loop.LastDrawnScreen = static_cast<uint8_t>(Loop.CurrentScreen);
      }
      Loop.ScreenHelpContext = ScreenHelpContextOf(Loop.CurrentScreen);
      Loop.WindowHelpContext = Loop.ScreenHelpContext;
      DrawDiagramScreen(Loop.CurrentScreen);
      RedrawMessageLines();
      break;
    case 1:
      DrawArrivalsBoard();
      break;
    case 2:
      DrawCurrentDepartureBoard();
      break;
    case 3:
      DrawReportScreen();
      break;
    default:
      break;
  }
  ShowStatusPanel();
}
