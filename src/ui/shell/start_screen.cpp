// The main window's creation and first activation, the start screen, the
// screen font size, the status panel and the two ways into a game.

#include <algorithm>
#include <filesystem>

#include "core/rules/arrivals.h"
#include "core/rules/game_reset.h"
#include "core/rules/road_table.h"
#include "core/services/messages.h"
#include "core/services/settings.h"
#include "core/services/system.h"
#include "core/services/text_screen.h"
#include "core/tables/game_state.h"
#include "core/tables/input_state.h"
#include "daydata/loco_roster.h"
#include "daydata/new_session.h"
#include "platform/platform.h"
#include "ui/commands/input_handlers.h"
#include "ui/files/game_dialogs.h"
#include "ui/files/saved_game.h"
#include "ui/files/working_timetable.h"
#include "ui/screens/click_regions.h"
#include "ui/screens/main_window_texts.h"
#include "ui/shell/main_window.h"
#include "ui/window_hooks.h"

using platform::ControlPlace;
using platform::PanelControl;
using platform::StartButton;

namespace {

// Valid only after BindMainWindow has stored the window.
platform::MainWindow& Form() { return *MainForm.Window; }

// Only regular files count; the error_code form answers false for a missing or unreadable path
// instead of throwing.
bool FileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// Where the form layout puts the controls the panel layout leaves as they are.
constexpr int kLabel7Left = 8;
// The top shared by Label7, Label5 and Label3.
constexpr int kPanelLabelTop = 2;

// The start buttons: centred one above the other in the middle of the screen.
constexpr int kStartButtonWidth = 180;
constexpr int kStartButtonHeight = 32;
constexpr int kStartButtonGap = 24;

// With an 800 by 600 client area, left is (800-180)/2 = 310, New sits at top 268 and ends on the
// middle line, and Resume sits 24 pixels below it at 324.
void PlaceStartButtons() {
  const int left = (Form().ClientWidth() - kStartButtonWidth) / 2;
  const int top = Form().ClientHeight() / 2 - kStartButtonHeight;
  Form().SetStartButtonPlace(StartButton::New, {left, top, kStartButtonWidth, kStartButtonHeight});
  Form().SetStartButtonPlace(StartButton::Resume,
                             {left, top + kStartButtonHeight + kStartButtonGap, kStartButtonWidth, kStartButtonHeight});
}

// The start screen's words: the title and where to find the help.
void WriteStartScreenTexts() {
  ClearScreen();
  const std::string title = std::string("  ") + kApplicationTitle + "  ";
  // With 100 columns, the 25-character title starts at column (100-25)/2+1 = 38.
  GotoCell((TextScreen.ScreenCols - static_cast<int32_t>(title.size())) / 2 + 1, 6);
  UseHighlightColours();
  WriteText(title);
  UseNormalColours();
  const std::string hint = "Help (F1 or the Help menu) tells how a day on the line is worked.";
  // The hint sits four rows above the bottom and is centred the same way.
  GotoCell((TextScreen.ScreenCols - static_cast<int32_t>(hint.size())) / 2 + 1, TextScreen.ScreenRows - 4);
  WriteText(hint);
}

// The main window's focus, with the panel as its active control.
void FocusPanel() {
  // Does nothing while the hook is unbound.
  if (WindowHooks.FocusMainWindow) WindowHooks.FocusMainWindow();
}

}  // namespace

// Checks the help and screen font files in the program directory and registers the font before
// anything measures text with it.
void FormCreate() {
  platform::Application& app = platform::App();
  const std::string dir = app.ProgramDir();
  const std::string help = dir + kHelpFile;
  if (!FileExists(help)) ShowFatalError("Help file missing  " + help);
  const std::string font = dir + kScreenFontFile;
  if (!FileExists(font)) ShowFatalError("Font file missing  " + font);
  platform::Fonts().Add(font);
  Form().SetCaption(kMainCaption);
  Loop.FontChangeBusy = false;
  // Makes the first FormActivate build the start screen.
  Loop.FirstActivation = true;
}

void FormActivate() {
  if (Loop.FirstActivation) {
    Loop.FirstActivation = false;
    // The start screen has no saved game yet, so the name is cleared; ShowStartScreen sets
    // DialogOpen, which is cleared here once the screen is built.
    SystemInfo.SaveFileName.clear();
    ShowStartScreen();
    Loop.DialogOpen = false;
    return;
  }
  // While a dialog is open outside a session, activation changes nothing; in a session it ends the
  // dialog state and repaints.
  if (Loop.DialogOpen) {
    if (!Loop.SessionRunning) return;
    Loop.DialogOpen = false;
  }
  // The reverse of FormDeactivate: a full redraw, an empty queued command, and input enabled again
  // after the paint.
  Loop.RedrawAll = true;
  Loop.CycleDone = false;
  Input.CommandPending = true;
  Input.KeyCommand = 0;
  PaintMainWindow();
  Input.InputEnabled = true;
}

void ShowStartScreen() {
  // This comes first because ChooseFontSize measures against ScreenRows and ScreenCols.
  SetScreenSize(32, 100);
  Loop.DialogOpen = true;
  Loop.LastDrawnScreen = 0;
  Loop.SessionRunning = false;
  Loop.StartScreenShown = true;
  Loop.SessionEnded = false;
  // DisplayReady stays false here, so ChangeFontSize refuses until something sets it.
  Loop.DisplayReady = false;
  Loop.RedrawAll = true;
  Input.WaitingForClick = false;
  ForgetStoredInput();
  ChooseFontSize();
  InitSystem("GV47", Form());
  Loop.Title = kMainCaption;
  // Lays out the panel from the cell sizes of the chosen font.
  LayoutStatusPanel();
  PlaceStartButtons();
  Form().SetStartButton(StartButton::New, true, true);
  Form().SetStartButton(StartButton::Resume, true, true);
  InitGameState();
  BuildHotSpots();
  InitAllPlaceArrivals();
  // -1 marks that no game time is set; ResumeClick tests for it after a load.
  Clock.GameTime = -1;
  BuildRoadTable();
  BuildLocoRoster();
  WriteStartScreenTexts();
}

void ChooseFontSize() {
  platform::Canvas& canvas = Form().ClientCanvas();
  const platform::Application& app = platform::App();
  // Without the screen font the screen is set up in the built-in fixed-pitch
  // font, so that is the one to measure.
  std::string family = kScreenFontName;
  canvas.SetFont(family, kSmallestFontSize);
  // A zero width for "W" means the screen font is not there.
  if (canvas.TextWidth("W") == 0) family = platform::kFallbackFixedFamily;
  int32_t best = 0;
  for (int32_t size = kSmallestFontSize; size <= kLargestFontSize; ++size) {
    canvas.SetFont(family, size);
    const int32_t width = canvas.TextWidth("W");
    const int32_t height = canvas.TextHeight("W") + 1;
    // A size fits when rows+6 cell heights and cols+2 cell widths fit the display; e.g. with 32
    // rows and a 1080-pixel display, height 28 fits (28*38 = 1064) but 29 does not (1102), and the
    // loop stops at the first size that fails.
    if (app.DisplayHeight() < height * (TextScreen.ScreenRows + 6) ||
        app.DisplayWidth() < width * (TextScreen.ScreenCols + 2)) {
      break;
    }
    best = size;
  }
  // Stays 0 when even the smallest size fails.
  Loop.MaxFontSize = best;
  // Even when 6 does not fit the display, the screen is drawn at 6: a cell of
  // 0 pixels would make every click fall outside the screen.
  TextScreen.FontSize = FitFontSize(best);
}

int32_t FitFontSize(int32_t n) {
  // E.g. with MaxFontSize 18, 30 gives 18 and 3 gives 6; with MaxFontSize 0, any n gives 6.
  const int32_t largest = std::max(Loop.MaxFontSize, kSmallestFontSize);
  return std::clamp(n, kSmallestFontSize, largest);
}

void ChangeFontSize(int32_t n) {
  // Refused before the display is ready and while a change is under way, since the repaint below
  // could ask for another.
  if (Loop.FontChangeBusy || !Loop.DisplayReady) return;
  Loop.DisplayReady = false;
  Loop.FontChangeBusy = true;
  Input.InputEnabled = false;
  TextScreen.FontSize = FitFontSize(n);
  SetUpScreenFont();
  LayoutStatusPanel();
  Input.InputEnabled = true;
  Loop.RedrawAll = true;
  Loop.DisplayReady = true;
  // Painted while FontChangeBusy is still set, so a change asked for during this paint is dropped.
  PaintMainWindow();
  Loop.FontChangeBusy = false;
}

void LayoutStatusPanel() {
  platform::MainWindow& form = Form();
  const int fs = TextScreen.FontSize;
  const int cw = TextScreen.CellWidth;
  const int ch = TextScreen.CellHeight;
  const int hc = TextScreen.HalfCellHeight;
  const int ph = TextScreen.PanelHeight;
  const int half = form.ClientWidth() / 2;
  form.SetPanelHeight(ph);
  // At least one pixel, so tiny fonts never give zero-width labels; the small font is likewise at
  // least 1.
  const int narrow = std::max(cw - 2, 1);
  const platform::ControlFont big{fs, false};
  const platform::ControlFont small{std::max(fs - 2, 1), false};

  auto place = [&form](PanelControl control, platform::ControlFont font, ControlPlace at) {
    form.SetControlFont(control, font);
    form.SetControlPlace(control, at);
    return at;
  };
  // Left side: Label7, then Label5 and Label6, each 5 pixels after the one before; e.g. a cell
  // width of 10 puts Label7 at 8..128 and Label5 at 133, 120 wide.
  const ControlPlace label7 = place(PanelControl::Label7, big, {kLabel7Left, kPanelLabelTop, 12 * cw, ph - 4});
  const ControlPlace label5 =
      place(PanelControl::Label5, small, {label7.left + label7.width + 5, kPanelLabelTop, 15 * narrow, ph - 4});
  place(PanelControl::Label6, small, {label5.left + label5.width + 5, hc + 1, 5 * narrow, ch});
  const int label4Width = 7 * cw;
  // Right side: Label4 in bold, 5 pixels from the right edge, with Label3 5 pixels to its left.
  const ControlPlace label4 = place(PanelControl::Label4, {fs, true},
                                    {form.ClientWidth() - 5 - label4Width, hc, label4Width, ch + 2});
  const int label3Width = 8 * narrow;
  place(PanelControl::Label3, small, {label4.left - 5 - label3Width, kPanelLabelTop, label3Width, ph - 4});
  const int label1Width = 6 * narrow + 5;
  // Label1 ends at the middle of the window and Label2 starts 5 pixels past it.
  const ControlPlace label1 = place(PanelControl::Label1, small, {half - label1Width, hc + 1, label1Width, ch});
  const ControlPlace label2 = place(PanelControl::Label2, small, {half + 5, hc + 1, 4 * narrow + 5, ch});
  form.SetControlFont(PanelControl::ScrTitle, {fs, true});
  const int buttonWidth = 4 * cw + 5;
  // The two buttons sit one cell outside Label1 and Label2.
  place(PanelControl::Button1, big, {label1.left - buttonWidth - cw, hc, buttonWidth, ch});
  place(PanelControl::Button2, big, {label2.left + label2.width + cw, hc, buttonWidth, ch});
}

void ShowStatusPanel() {
  platform::MainWindow& form = Form();
  // Label3 and Label7 are not touched here.
  form.SetControlText(PanelControl::Label1, StatusPanel.Label1);
  form.SetControlText(PanelControl::Label2, StatusPanel.Label2);
  form.SetControlText(PanelControl::Label4, StatusPanel.Label4);
  form.SetControlText(PanelControl::Label5, StatusPanel.Label5);
  form.SetControlText(PanelControl::Label6, StatusPanel.Label6);
  form.SetControlVisible(PanelControl::Button1, StatusPanel.Button1Visible);
}

void HideStartButtons() {
  Form().SetStartButton(StartButton::Resume, false, false);
  Form().SetStartButton(StartButton::New, false, false);
}

void NewClick() {
  ChooseNewGame();
  // The clock is set before SetUpNewSession and again just before RunSession, so the loop starts
  // at the session start time whatever the steps in between did with it.
  Clock.GameTime = Clock.SessionStartTime;
  SetUpNewSession();
  WriteWorkingTimetable();
  FocusPanel();
  HideStartButtons();
  Clock.GameTime = Clock.SessionStartTime;
  // The whole game runs inside this click handler.
  RunSession();
}

std::string InvalidSavedGameText(const std::string& mark, const std::string& file) {
  std::string text = "Invalid saved game " + mark + "\r\n" + file + "\r\nPlease choose again.";
  // Cut by bytes, so a long path can lose the end of the text, the invitation included.
  if (text.size() > 80) text.resize(80);
  return text;
}

void ResumeClick() {
  // Set before the dialog so that a load which leaves no clock is caught below.
  Clock.GameTime = -1;
  const std::optional<std::string> file = platform::Dlg().OpenFile(SavedGameFileOptions(""));
  if (!file) return;
  SystemInfo.SaveFileName = *file;
  bool loaded = false;
  try {
    loaded = LoadGame();
  } catch (const std::exception&) {
    loaded = false;
  }
  // A file that was taken but has no game time is refused like one LoadGame turned down.
  if (!loaded || Clock.GameTime == -1) {
    // A refused file leaves the start screen's game as it was: the clock
    // too, so that a new game starts from the same state.
    Clock.GameTime = -1;
    platform::Dlg().MessageBox(platform::BoxKind::Error, InvalidSavedGameText("", SystemInfo.SaveFileName),
                               platform::BoxButtons::Ok);
    return;
  }
  FocusPanel();
  HideStartButtons();
  Clock.StepsLeftInMinute = 3;
  RunSession();
}
