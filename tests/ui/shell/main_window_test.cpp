/*
 * Drives the game's main window from end to end on a headless platform. Each fixture copies the
 * built program's layouts, help pages and screen font into a temporary directory, and each test
 * builds a Program over it and calls Start to reach the start screen. The test then works the
 * window through menus, start buttons, cell clicks and scripted keys, with callbacks set on the
 * headless clock by At. Pressing a start button that begins a game runs the loop until the run
 * ends, so anything to be seen during play is captured inside those timed callbacks and checked
 * afterwards. Shared tables such as Loop, Clock, Input and Settings are read and set directly to
 * put the shell into chosen states, and the help tests read the built help folder without a
 * Program.
 */
#include "ui/shell/main_window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/rules/loco_slots.h"
#include "core/services/messages.h"
#include "core/services/settings.h"
#include "core/services/system.h"
#include "core/services/text_screen.h"
#include "core/services/time_texts.h"
#include "core/tables/game_state.h"
#include "core/tables/input_state.h"
#include "core/tables/random.h"
#include "core/tables/shell_hooks.h"
#include "platform/headless/headless_main_window.h"
#include "platform/headless/headless_platform.h"
#include "platform/ini_file.h"
#include "support/child_process.h"
#include "support/headless_program.h"
#include "support/temp_directory.h"
#include "ui/files/game_dialogs.h"
#include "ui/files/saved_game.h"
#include "ui/info/info_window.h"
#include "ui/info/report_screen.h"
#include "ui/screens/click_regions.h"
#include "ui/screens/main_window_texts.h"
#include "ui/window_hooks.h"

namespace {

namespace fs = std::filesystem;
using platform::BoxAnswer;
using platform::ControlPlace;
using platform::MenuItem;
using platform::PanelControl;
using platform::StartButton;
using platform::headless::FormScript;
using platform::headless::HeadlessMainWindow;
using platform::headless::HeadlessModalWindow;
using platform::headless::HeadlessPlatform;
using platform::headless::ModalCall;

// A program directory of its own for each test: the layouts, the help
// contents page and the screen font, and a settings file the test may read.
void FillProgramDir(const TempDirectory& dir, bool withHelp = true, bool withFont = true) {
  // Files come from the built program directory; each test works on its own copy, so it may
  // change, lock or delete them without affecting any other test.
  const fs::path built = GLENVARR_PROGRAM_DIR;
  fs::copy(built / "forms", dir.Path() / "forms", fs::copy_options::recursive);
  // With withHelp false the help folder is never made, which is what makes the start-up report
  // "Help file missing" in the test of a bare directory.
  if (withHelp) {
    fs::create_directories(dir.Path() / "help");
    // The help folder is created first because copy_file does not create parent directories.
    fs::copy_file(built / kHelpFile, dir.Path() / kHelpFile);
  }
  // Leaving out the font lets a test check that start-up reports the missing font and still
  // measures a fallback cell size.
  if (withFont) fs::copy_file(built / kScreenFontFile, dir.Path() / kScreenFontFile);
}

// Binary mode keeps CR LF pairs exactly as written, which the byte-for-byte comparisons of saved
// games and settings files depend on. A file that cannot be opened yields an empty string.
std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

using testing_program::Program;

// The member dir is constructed before the constructor body runs, so FillProgramDir always fills a
// directory that already exists.
class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() { FillProgramDir(dir); }

  // Starts a new game of the given day kind item (0 weekday) at level item 0.
  static FormScript NewGame(int dayItem = 0) {
    // The script answers the "VORTnews" form that New shows: item 0 of DiffLevel, dayItem of
    // SelectDay, then OK. Tests queue it for that form before pressing New.
    return FormScript().Choose("DiffLevel", 0).Choose("SelectDay", dayItem).Press("OKbutton");
  }

  // The player quits at atMs and answers the question with Yes.
  static void QuitAt(Program& program, int64_t atMs) {
    // The Yes answer is queued before the key is sent, so the confirmation box finds it waiting.
    // The callback holds program by reference, which is valid because the run ends inside
    // PressStartButton, still within the test's scope.
    program.platform.app.At(atMs, [&program] {
      program.platform.dialogs.QueueBoxAnswer(BoxAnswer::Yes);
      program.platform.app.ScriptKey(program.platform.app.NowMs(), 'q');
    });
  }

  TempDirectory dir;
};

// ------------------------------------------------------------ creation

TEST_F(MainWindowTest, FirstActivationShowsTheStartScreen) {
  // Building the Program alone sets the caption and adds the font; the checks either side of Start
  // separate what construction does from what the first activation does.
  Program program(dir.Dir());
  EXPECT_EQ(program.window.Caption(), "Glenvarr Autumn 1947");
  EXPECT_TRUE(Loop.FirstActivation);
  // dir.Dir() ends in a separator, so plain concatenation gives the font's full path.
  EXPECT_TRUE(program.platform.fonts.Added().count(dir.Dir() + "VORT.TTF"));
  program.Start();
  EXPECT_FALSE(Loop.FirstActivation);
  EXPECT_TRUE(Loop.StartScreenShown);
  EXPECT_FALSE(Loop.SessionRunning);
  EXPECT_FALSE(Loop.DialogOpen);
  // A GameTime of -1 marks that no game has been started or loaded yet.
  EXPECT_EQ(Clock.GameTime, -1);
  EXPECT_EQ(Loop.Title, "Glenvarr Autumn 1947");
  for (StartButton button : {StartButton::New, StartButton::Resume}) {
    EXPECT_TRUE(program.window.StartButtonVisible(button));
    EXPECT_TRUE(program.window.StartButtonEnabled(button));
  }
  // With no game in play, the menu items that need one stay disabled, while Pause, Quit, help and
  // About work on the start screen.
  for (MenuItem item : {MenuItem::Save, MenuItem::SaveAs, MenuItem::Reload, MenuItem::Options}) {
    EXPECT_FALSE(program.window.MenuEnabled(item)) << platform::MenuItemCaption(item);
  }
  for (MenuItem item : {MenuItem::Pause, MenuItem::Quit, MenuItem::Context, MenuItem::About}) {
    EXPECT_TRUE(program.window.MenuEnabled(item)) << platform::MenuItemCaption(item);
  }
  EXPECT_FALSE(program.window.ControlVisible(PanelControl::Label7));
  // No "Program cannot continue" box appears when help and font are both present.
  EXPECT_TRUE(program.Boxes("Program cannot continue").empty());
}

TEST_F(MainWindowTest, MissingHelpAndFontAreReportedAndStartUpGoesOn) {
  // A second, bare directory is used so that the fixture's full copy stays untouched.
  TempDirectory bare;
  FillProgramDir(bare, false, false);
  Program program(bare.Dir());
  const std::vector<ModalCall> help = program.Boxes("Program cannot continue:\r\nHelp file missing  " + bare.Dir() +
                                                    "help/index.html");
  const std::vector<ModalCall> font =
      program.Boxes("Program cannot continue:\r\nFont file missing  " + bare.Dir() + "VORT.TTF");
  // Each missing file is reported exactly once, and neither report stops start-up.
  EXPECT_EQ(help.size(), 1u);
  EXPECT_EQ(font.size(), 1u);
  program.Start();
  EXPECT_TRUE(Loop.StartScreenShown);
  // A cell width of at least 1 shows that a font was still measured without the screen font file.
  EXPECT_GE(TextScreen.CellWidth, 1);
}

// ------------------------------------------------------------ font size

struct DisplayCase {
  // The display size given to the headless application before Start.
  int width;
  int height;
  // The MaxFontSize expected for this display; 0 means even size 6 does not fit.
  int32_t largest;  // MaxFontSize
};

// Cells of the headless fonts are 4/5 of the size wide and 3/2 of it + 1
// high; the screen needs 102 cells across and 38 rows down.
const DisplayCase kDisplays[] = {
    {4000, 3000, 26}, {1920, 1080, 18}, {1024, 768, 13}, {640, 480, 7}, {520, 380, 6}, {400, 300, 0}, {0, 0, 0},
};

// For 1920x1080, size 18 gives cells 14 wide and 28 high, so 38 rows take 1064 pixels; size 19
// gives rows of 29, 1102 pixels, which is too tall. At 400x300, even size 6 (4 by 10 cells) needs
// 380 rows down, so MaxFontSize is 0 while FontSize still takes the floor of 6.
TEST_F(MainWindowTest, FontSizeIsTheLargestThatFitsAndNeverBelowSix) {
  for (const DisplayCase& display : kDisplays) {
    SCOPED_TRACE(std::to_string(display.width) + "x" + std::to_string(display.height));
    // A fresh Program for each display, because the size is chosen once, at Start.
    Program program(dir.Dir());
    program.platform.app.SetDisplaySize(display.width, display.height);
    program.Start();
    EXPECT_EQ(Loop.MaxFontSize, display.largest);
    EXPECT_EQ(TextScreen.FontSize, std::max(display.largest, 6));
    EXPECT_GT(TextScreen.CellWidth, 0);
    EXPECT_GT(TextScreen.CellHeight, 0);
    // FitFontSize brings a request down to the largest size that fits and up to six, so 30 gives
    // the display's size and 2 gives 6.
    EXPECT_EQ(FitFontSize(30), std::max(display.largest, 6));
    EXPECT_EQ(FitFontSize(2), 6);
  }
}

// Every position is derived from the cell size and the client width, so the test computes the
// expected places from the same TextScreen values the layout used.
TEST_F(MainWindowTest, StatusPanelIsLaidOutFromTheCellSize) {
  Program program(dir.Dir());
  program.Start();
  const int cw = TextScreen.CellWidth;
  const int ch = TextScreen.CellHeight;
  const int hc = TextScreen.HalfCellHeight;
  const int width = program.window.ClientWidth();
  const HeadlessMainWindow& w = program.window;
  auto at = [&w](PanelControl c) { return w.ControlPlaceOf(c); };
  EXPECT_EQ(w.PanelHeight(), TextScreen.PanelHeight);
  EXPECT_EQ(at(PanelControl::Label7).width, 12 * cw);
  // Label5 starts 5 pixels after Label7's 12 cells.
  EXPECT_EQ(at(PanelControl::Label5).left, at(PanelControl::Label7).left + 12 * cw + 5);
  // Label6 starts 15 cells of width cw - 2, plus a 5-pixel gap, after Label5's left edge.
  EXPECT_EQ(at(PanelControl::Label6).left, at(PanelControl::Label5).left + 15 * (cw - 2) + 5);
  // Label4 is pinned 5 pixels from the right edge, half a cell down, 7 cells wide and one cell
  // plus 2 pixels high.
  EXPECT_EQ(at(PanelControl::Label4), (ControlPlace{width - 5 - 7 * cw, hc, 7 * cw, ch + 2}));
  EXPECT_EQ(at(PanelControl::Label3).left + at(PanelControl::Label3).width, at(PanelControl::Label4).left - 5);
  // Label1 ends exactly at the middle of the client area and Label2 starts 5 pixels past it, so
  // the two labels frame the centre.
  EXPECT_EQ(at(PanelControl::Label1).left + at(PanelControl::Label1).width, width / 2);
  EXPECT_EQ(at(PanelControl::Label2).left, width / 2 + 5);
  // Each button sits one cell outside its label: Button1 to the left of Label1, Button2 to the
  // right of Label2.
  EXPECT_EQ(at(PanelControl::Button1).left + at(PanelControl::Button1).width + cw, at(PanelControl::Label1).left);
  EXPECT_EQ(at(PanelControl::Button2).left, at(PanelControl::Label2).left + at(PanelControl::Label2).width + cw);
  // Label4 uses the full screen font size in bold; Label5 uses a font two points smaller.
  EXPECT_EQ(w.ControlFontOf(PanelControl::Label4), (platform::ControlFont{TextScreen.FontSize, true}));
  EXPECT_EQ(w.ControlFontOf(PanelControl::Label5).points, TextScreen.FontSize - 2);
}

// ---------------------------------------------------------- the menus

TEST_F(MainWindowTest, HelpItemsOpenTheirTopicsAndAboutNamesTheBuild) {
  Program program(dir.Dir());
  // The About box shows this date after "Compiled".
  program.platform.app.SetProgramDate("14/12/2026");
  program.Start();
  // On the start screen, before any diagram is shown, F1 opens the contents.
  EXPECT_TRUE(program.window.PressMenu(MenuItem::Context));
  // From here on, Context opens whatever context the window last set; 123 stands in for a screen's
  // value.
  Loop.WindowHelpContext = 123;
  for (MenuItem item :
       {MenuItem::Context, MenuItem::Introduction, MenuItem::Topics, MenuItem::Locos, MenuItem::Bonuses}) {
    program.window.PressMenu(item);
  }
  // The calls come in pressing order: the default page, then the contexts of Context,
  // Introduction, Topics, Locos and Bonuses.
  EXPECT_EQ(program.platform.help.Calls(), (std::vector<std::string>{"default", "context 123", "context 75",
                                                                     "context 4", "context 250", "context 300"}));
  program.window.PressMenu(MenuItem::About);
  EXPECT_EQ(program.Boxes("Glenvarr").back().text, "Glenvarr Autumn 1947\r\nCompiled 14/12/2026");
  program.window.PressMenu(MenuItem::Pause);
  // Pause shows its box through the dialogs, and the last call recorded there is the pause notice.
  EXPECT_EQ(program.platform.dialogs.Calls().back().text, "Simulation paused - \r\nClick on OK button to continue");
}

TEST_F(MainWindowTest, EveryHelpContextTheProgramOpensHasAPage) {
  // Every help context the program opens is checked; each is expected as a page named after its
  // number.
  const int contexts[] = {4,   75,  100, 110, 120, 121, 122, 123, 124, 125, 171, 181,
                          191, 201, 211, 221, 225, 241, 250, 261, 262, 300, 331};
  const fs::path help = fs::path(GLENVARR_PROGRAM_DIR) / kHelpFolder;
  EXPECT_TRUE(fs::is_regular_file(fs::path(GLENVARR_PROGRAM_DIR) / kHelpFile));
  for (int context : contexts) {
    SCOPED_TRACE(context);
    const std::string page = ReadWhole(help / (std::to_string(context) + ".html"));
    // Each page has a heading and a link back to the contents page.
    EXPECT_NE(page.find("<h1>"), std::string::npos);
    // Each page leads back to the contents.
    EXPECT_NE(page.find("href=\"index.html\""), std::string::npos);
  }
  // And every page a page links to is there.
  for (const auto& entry : fs::directory_iterator(help)) {
    if (entry.path().extension() != ".html") continue;
    const std::string page = ReadWhole(entry.path());
    for (const std::string attribute : {"href=\"", "src=\""}) {
      // The search restarts one character after each match, so every occurrence of the attribute
      // on the page is visited.
      for (size_t at = page.find(attribute); at != std::string::npos; at = page.find(attribute, at + 1)) {
        const size_t from = at + attribute.size();
        // The target runs from just after the opening quote to the next quote.
        const std::string target = page.substr(from, page.find('"', from) - from);
        // A link may name a place in a page ("roads.html#lines", or "#points" in the same page).
        const size_t hash = target.find('#');
        const std::string file = hash == std::string::npos ? target : target.substr(0, hash);
        // An empty file part means a link to a place in the same page, so the anchor is looked up
        // in the page itself.
        const fs::path linked = file.empty() ? entry.path() : help / file;
        EXPECT_TRUE(fs::is_regular_file(linked)) << entry.path().filename() << " -> " << target;
        // The anchor check runs only when the file exists, so a missing file gives one failure
        // instead of two.
        if (hash != std::string::npos && fs::is_regular_file(linked)) {
          // The part after '#' must appear on the linked page as an id attribute.
          EXPECT_NE(ReadWhole(linked).find("id=\"" + target.substr(hash + 1) + "\""), std::string::npos)
              << entry.path().filename() << " -> " << target;
        }
      }
    }
  }
}

TEST_F(MainWindowTest, TheContentsLinkEveryPageAndEveryScreenPageShowsItsPicture) {
  const fs::path help = fs::path(GLENVARR_PROGRAM_DIR) / kHelpFolder;
  const std::string contents = ReadWhole(fs::path(GLENVARR_PROGRAM_DIR) / kHelpFile);
  for (const auto& entry : fs::directory_iterator(help)) {
    // The contents page is skipped because it need not link to itself.
    if (entry.path().extension() != ".html" || entry.path().filename() == "index.html") continue;
    EXPECT_NE(contents.find("href=\"" + entry.path().filename().string() + "\""), std::string::npos)
        << "the contents do not link " << entry.path().filename();
  }
  // The page F1 opens on each screen, board, info page and dialog shows it.
  const int contexts[] = {100, 110, 120, 121, 122, 123, 124, 125, 171, 181, 191, 201, 211, 221, 225, 241, 262, 331};
  for (int context : contexts) {
    SCOPED_TRACE(context);
    const std::string page = ReadWhole(help / (std::to_string(context) + ".html"));
    const size_t at = page.find("<img src=\"");
    // ASSERT stops this context's checks, since the offsets below would be meaningless without an
    // image tag.
    ASSERT_NE(at, std::string::npos);
    // 10 is the length of `<img src="`, so at + 10 is the first character of the picture's file
    // name.
    const size_t end = page.find('"', at + 10);
    EXPECT_TRUE(fs::is_regular_file(help / page.substr(at + 10, end - at - 10)));
  }
  EXPECT_NE(ReadWhole(help / "start.html").find("<img src=\"newgame.png\""), std::string::npos);
}

// HtmlHelpHandler turns a help command and its data into a call on the headless help; each command
// used here leaves one recorded call.
TEST_F(MainWindowTest, HelpAdapterRoutesEveryCommand) {
  Program program(dir.Dir());
  bool callHelp = true;
  EXPECT_TRUE(HtmlHelpHandler(1, 122, callHelp));
  // For a context request it returns true and clears callHelp.
  EXPECT_FALSE(callHelp);
  HtmlHelpHandler(8, 191, callHelp);
  // Commands 1 and 8 both open the given context; 0x101 opens the index with an empty topic, 2
  // closes help, and 3 opens the default page.
  HtmlHelpHandler(0x101, 0, callHelp);
  HtmlHelpHandler(2, 0, callHelp);
  HtmlHelpHandler(3, 0, callHelp);
  EXPECT_EQ(program.platform.help.Calls(),
            (std::vector<std::string>{"context 122", "context 191", "index ", "close", "default"}));
}

// Before any game, neither the close box nor Quit asks a question: no answer is queued, and the
// program still terminates.
TEST_F(MainWindowTest, QuitAndCloseBeforeAGameEndTheProgram) {
  {
    Program program(dir.Dir());
    program.Start();
    EXPECT_TRUE(program.window.PressCloseBox());
    EXPECT_TRUE(program.platform.app.Terminated());
  }
  {
    Program program(dir.Dir());
    program.Start();
    program.window.PressMenu(MenuItem::Quit);
    EXPECT_TRUE(program.platform.app.Terminated());
  }
}

// One state of the shell when the window is asked whether it may close, with the outcome expected.
struct CloseCase {
  const char* name;
  bool running;
  bool dialogOpen;
  bool startScreen;
  bool quitConfirmed;
  // Whether the session has already ended.
  bool ended;
  // The value FormCloseQuery should return.
  bool allowed;
  // Whether the query should post a quit command to the input, leaving the question for the game
  // loop to ask.
  bool quitPosted;
};

// A running game without a dialog refuses the close but posts a quit; with a dialog up it refuses
// and posts nothing. The start screen, a confirmed quit and an ended session all allow closing
// without posting.
const CloseCase kCloseCases[] = {
    {"running with a dialog up", true, true, false, false, false, false, false},
    {"running", true, false, false, false, false, false, true},
    {"start screen", false, true, true, false, false, true, false},
    {"quit confirmed", true, false, false, true, false, true, false},
    {"ended", false, false, false, false, true, true, false},
};

TEST_F(MainWindowTest, CloseQueryByState) {
  Program program(dir.Dir());
  program.Start();
  // The cases share one Program; each sets every flag it depends on, so no case depends on the one
  // before it.
  for (const CloseCase& c : kCloseCases) {
    SCOPED_TRACE(c.name);
    Loop.SessionRunning = c.running;
    Loop.DialogOpen = c.dialogOpen;
    Loop.StartScreenShown = c.startScreen;
    Loop.QuitConfirmed = c.quitConfirmed;
    Loop.SessionEnded = c.ended;
    // Input is cleared each time, so a posted quit seen below can only come from this case's
    // query.
    Input.CommandPending = false;
    Input.KeyCommand = 0;
    Input.InputEnabled = false;
    EXPECT_EQ(FormCloseQuery(), c.allowed);
    // A quit counts as posted only when all three hold: a command pending, KeyCommand 6, and input
    // enabled.
    EXPECT_EQ(Input.CommandPending && Input.KeyCommand == 6 && Input.InputEnabled, c.quitPosted);
  }
}

TEST_F(MainWindowTest, DeactivationStopsTheTimerAndInputUntilActivation) {
  Program program(dir.Dir());
  program.Start();
  Loop.SessionRunning = true;
  Loop.DialogOpen = true;
  // A nonzero interval is set so that the stop on deactivation can be seen as a change to 0.
  program.platform.timer.SetInterval(5000);
  Input.InputEnabled = true;
  // Deactivation stops the timer and input, posts an empty command, and asks for a full redraw.
  program.window.Deactivate();
  EXPECT_EQ(program.platform.timer.Interval(), 0);
  EXPECT_FALSE(Input.InputEnabled);
  EXPECT_TRUE(Input.CommandPending);
  EXPECT_EQ(Input.KeyCommand, 0);
  EXPECT_TRUE(Loop.RedrawAll);
  // The pending flag is cleared so that the one seen after Activate comes from the activation
  // itself.
  Input.CommandPending = false;
  // Activation closes any dialog flag, enables input again, posts a command and clears CycleDone.
  program.window.Activate();
  EXPECT_FALSE(Loop.DialogOpen);
  EXPECT_TRUE(Input.InputEnabled);
  EXPECT_TRUE(Input.CommandPending);
  EXPECT_FALSE(Loop.CycleDone);
  // Only while the program sizes the window may it change size.
  TextScreen.ResizeAllowed = false;
  EXPECT_FALSE(program.window.AskCanResize());
  TextScreen.ResizeAllowed = true;
  EXPECT_TRUE(program.window.AskCanResize());
  TextScreen.ResizeAllowed = false;
  // Hiding the window also asks for a full redraw when it is shown again.
  program.window.HideWindow();
  EXPECT_TRUE(Loop.RedrawAll);
}

// The cases move down the order: with urgent set the sound is 15 whatever else is set, then 13 for
// normal, then 2 for notify. Notify gives a sound only with one step left in the minute; with two
// left, or with no alert, the result is -1.
TEST_F(MainWindowTest, PassSoundUrgentOverNormalOverNotify) {
  struct Case {
    bool urgent, normal, notify;
    int32_t stepsLeft;
    int32_t sound;
  };
  const Case cases[] = {{true, true, true, 1, 15}, {false, true, true, 1, 13}, {false, false, true, 1, 2},
                        {false, false, true, 2, -1}, {false, false, false, 1, -1}};
  for (const Case& c : cases) {
    Alerts.AlertUrgent = c.urgent;
    Alerts.AlertNormal = c.normal;
    Alerts.AlertNotify = c.notify;
    Clock.StepsLeftInMinute = c.stepsLeft;
    EXPECT_EQ(PassSound(), c.sound);
  }
}

// Mended: a click on the start screen was kept and became the day's first
// origin, or followed a link, as the day opened.
TEST_F(MainWindowTest, AClickOnTheStartScreenIsForgottenWhenTheDayStarts) {
  struct Case {
    const char* name;
    int32_t col, row;
  };
  // The day opens on the Middle screen, where the clicks would be read.
  const Case cases[] = {{"on road PL9", 3, 13}, {"on the link to North", 2, 23}};
  // A fresh Program for each case, so the click of one case cannot carry into the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Program program(dir.Dir());
    program.Start();
    program.platform.forms.QueueScript("VORTnews", NewGame());
    const int64_t now = program.platform.app.NowMs();
    // The click lands while the start screen is up, before New is pressed; col and row are text
    // cells.
    program.ClickCell(now, c.col, c.row);
    program.platform.app.ProcessMessages();
    // The click must be recorded as taken, or the test would pass without having anything to
    // forget.
    ASSERT_TRUE(Input.MouseClicked);
    std::string prompt;
    int32_t screen = -1;
    // Three seconds into the day, the prompt row 31 and the current screen are read.
    program.platform.app.At(now + 3000, [&] {
      prompt = program.window.Recording().TrimmedRow(31);
      screen = Loop.CurrentScreen;
    });
    // The quit comes a second after the reading, so the day runs long enough for a kept click to
    // act.
    QuitAt(program, now + 4000);
    program.window.PressStartButton(StartButton::New);
    // The default movement prompt shows that no move was begun from the clicked cell, and being on
    // the Middle screen shows that no link was followed.
    EXPECT_EQ(prompt, "Click mouse or press space bar for movement");
    EXPECT_EQ(screen, arMiddle);
  }
}

// ------------------------------------------------------------ resuming

TEST_F(MainWindowTest, ResumeCancelledLeavesTheStartScreen) {
  Program program(dir.Dir());
  program.Start();
  // No file name is queued, so the file dialog gives nothing back.
  program.window.PressStartButton(StartButton::Resume);  // no file chosen
  EXPECT_TRUE(Loop.StartScreenShown);
  EXPECT_TRUE(program.window.StartButtonVisible(StartButton::New));
  // GameTime still -1 shows that nothing was loaded, and no "Invalid" box shows that a cancel is
  // not reported as a bad file.
  EXPECT_EQ(Clock.GameTime, -1);
  EXPECT_TRUE(program.Boxes("Invalid").empty());
}

// A whole new game: the first save of the day and its score, as a Resume
// that failed beforehand must leave them.
std::string FirstSaveOfNewDay(const std::string& dir, const std::string& badFile, const std::string& saveAs) {
  // A fresh Program each call, seeded the same after Start, so two calls play the same day. Any
  // random draws or state left behind by the refused Resume would make the returned save differ.
  Program program(dir);
  program.Start();
  SeedRandom(1947);
  if (!badFile.empty()) {
    program.platform.dialogs.QueueText(badFile);
    program.window.PressStartButton(StartButton::Resume);
    // The refused file is reported exactly once and the start screen comes back with New
    // available.
    EXPECT_EQ(program.Boxes("Invalid saved game \r\n" + badFile).size(), 1u);
    EXPECT_TRUE(program.window.StartButtonVisible(StartButton::New));
  }
  // This script picks only the day and presses OK, leaving the level at its default.
  program.platform.forms.QueueScript("VORTnews", FormScript().Choose("SelectDay", 0).Press("OKbutton"));
  // The refused file's report took its time: the day starts from now.
  const int64_t start = program.platform.app.NowMs();
  // The save is timed from start, after the refusal's report, so every call saves at the same
  // point in the day.
  program.platform.app.At(start + 1000, [&program, saveAs] {
    program.platform.dialogs.QueueText(saveAs);
    EXPECT_TRUE(program.window.PressMenu(MenuItem::Save));
  });
  // Quit half a second after the save, answered Yes, ends the run.
  program.platform.app.At(start + 1500, [&program] {
    program.platform.dialogs.QueueBoxAnswer(BoxAnswer::Yes);
    program.platform.app.ScriptKey(program.platform.app.NowMs(), 'q');
  });
  program.window.PressStartButton(StartButton::New);
  EXPECT_TRUE(program.platform.app.Terminated());
  // A GameTime under 10 confirms the run stopped early in the day, as scheduled.
  EXPECT_LT(Clock.GameTime, 10);
  // The saved file's bytes are returned, CR LF and all, for exact comparison.
  return ReadWhole(saveAs);
}

TEST_F(MainWindowTest, ResumeRefusedPartWayChangesNothing) {
  // A saved game cut off in its middle, one with a bad line there, and one
  // with the lines of DU (road 1, an entry) and dd (road 2, an exit) swapped,
  // which puts DU's waiting arrival on the exit.
  const std::string good = FirstSaveOfNewDay(dir.Dir(), "", dir.Dir() + "good.sav");
  // A good save of a real size, so halving it truly cuts it off in the middle.
  ASSERT_GT(good.size(), 1000u);
  {
    std::ofstream(dir.File("short.sav"), std::ios::binary) << good.substr(0, good.size() / 2);
    std::string bad = good;
    // Six characters in the middle are replaced by two short junk lines, which breaks the line the
    // replacement falls on.
    bad.replace(bad.size() / 2, 6, "xx\r\nyy");
    std::ofstream(dir.File("bad.sav"), std::ios::binary) << bad;
    std::vector<std::string> lines;
    // The file is split on CR LF; each kept line gets CR LF again when the file is rebuilt.
    for (size_t at = 0, end; (end = good.find("\r\n", at)) != std::string::npos; at = end + 2) {
      lines.push_back(good.substr(at, end - at));
    }
    // field reads whitespace-separated integers from one line and returns the one at the given
    // 0-based index.
    const auto field = [&lines](size_t line, int index) {
      std::istringstream fields(lines[line]);
      int32_t value = 0;
      for (int i = 0; i <= index; ++i) fields >> value;
      return static_cast<size_t>(value);
    };
    // After the header, the loco needs, the places, two lines an arrival,
    // three a departure, one each traffic and portion.
    const size_t road1 = 4 + field(2, 10) + kLastPlace + 2 * field(3, 3) + 3 * field(3, 0) + field(3, 2) + field(3, 4);
    // Field 19 of the first road line must be rsArrival, so the swap really moves a waiting
    // arrival.
    ASSERT_EQ(field(road1, 19), size_t{rsArrival}) << "DU's state";
    std::swap(lines[road1], lines[road1 + 1]);
    std::string swapped;
    for (const std::string& line : lines) swapped += line + "\r\n";
    std::ofstream(dir.File("swapped.sav"), std::ios::binary) << swapped;
  }
  // missing.sav is never written, so the failure to open a file is covered as well.
  for (const char* file : {"short.sav", "bad.sav", "swapped.sav", "missing.sav"}) {
    SCOPED_TRACE(file);
    // Each refused Resume must leave a following new game byte-for-byte equal to the untouched
    // one.
    EXPECT_EQ(FirstSaveOfNewDay(dir.Dir(), dir.Dir() + file, dir.Dir() + "again.sav"), good);
  }
}

// ------------------------------------------------------------- the loop

TEST_F(MainWindowTest, OneStepPerTickAndQuitNeedsYes) {
  Program program(dir.Dir());
  program.Start();
  program.platform.forms.QueueScript("VORTnews", NewGame());
  std::vector<int32_t> steps;
  // Readings just before and after 5000 and 10000 show one step per 5-second tick.
  for (int64_t at : {4900, 5300, 9800, 10500}) {
    program.platform.app.At(at, [&steps] { steps.push_back(Program::StepsTaken()); });
  }
  // "Q" answered No goes on; the clock still runs afterwards.
  program.platform.app.At(11000, [&program] { program.platform.app.ScriptKey(11000, 'q'); });
  // One more tick has passed since 10500, so a third step shows the clock still running after the
  // declined quit.
  program.platform.app.At(16500, [&steps] { steps.push_back(Program::StepsTaken()); });
  QuitAt(program, 17000);
  program.window.PressStartButton(StartButton::New);
  // 0 before the first tick, 1 after it, 1 still before the second, 2 after it, 3 after the third.
  EXPECT_EQ(steps, (std::vector<int32_t>{0, 1, 1, 2, 3}));
  // Two questions: the declined one and the final Yes.
  EXPECT_EQ(program.Boxes("Do you really want to quit?").size(), 2u);
  EXPECT_TRUE(Loop.SessionEnded);
  EXPECT_FALSE(Loop.SessionRunning);
  EXPECT_TRUE(program.platform.app.Terminated());
  // The settings file is written at the end of the run.
  EXPECT_TRUE(fs::is_regular_file(dir.File("VORT.INI")));
  // After the session ends, the menu items that need a game are disabled again.
  for (MenuItem item : {MenuItem::Options, MenuItem::Save, MenuItem::SaveAs, MenuItem::Reload}) {
    EXPECT_FALSE(program.window.MenuEnabled(item));
  }
  EXPECT_TRUE(program.Boxes("An error has occurred").empty());
}

TEST_F(MainWindowTest, SingleStepModeShowsSingleStepAndStepsOnPlus) {
  // Clock=0 in the settings file turns the running clock off, putting the game in single-step
  // mode.
  std::ofstream(dir.File("VORT.INI")) << "[GV47]\r\nClock=0\r\n";
  Program program(dir.Dir());
  program.Start();
  ASSERT_FALSE(Settings.ClockRunning);
  program.platform.forms.QueueScript("VORTnews", NewGame());
  std::vector<int32_t> steps;
  std::string label1;
  std::string label2;
  bool button1 = true;
  // Thirty seconds pass without a step, which shows ticks do not step in this mode; pressing
  // Button2 then takes one.
  program.platform.app.At(30000, [&] {
    steps.push_back(Program::StepsTaken());
    label1 = program.window.ControlText(PanelControl::Label1);
    label2 = program.window.ControlText(PanelControl::Label2);
    button1 = program.window.ControlVisible(PanelControl::Button1);
    EXPECT_TRUE(program.window.PressPanelButton(PanelControl::Button2));
  });
  program.platform.app.At(31000, [&] { steps.push_back(Program::StepsTaken()); });
  QuitAt(program, 32000);
  program.window.PressStartButton(StartButton::New);
  // The panel reads "Single" "Step", and Button1 is hidden.
  EXPECT_EQ(label1, "Single");
  EXPECT_EQ(label2, "Step");
  EXPECT_FALSE(button1);
  EXPECT_EQ(steps, (std::vector<int32_t>{0, 1}));
}

struct FontSettingCase {
  int32_t setting;
  // 0 means the size chosen for the display is used, which is 18 at the default display size, as
  // asserted below.
  int32_t inUse;  // 0: the size chosen for the display
};

TEST_F(MainWindowTest, FontSettingIsUsedOnlyWithinSixToTheLargest) {
  // 19 is above the largest size and 5 is below six, so both are ignored; 18 and 9 are used as
  // set. 5 gives 18 rather than 6, so an out-of-range setting is dropped, not clamped as
  // FitFontSize clamps.
  const FontSettingCase cases[] = {{19, 0}, {18, 18}, {9, 9}, {5, 0}};
  for (const FontSettingCase& c : cases) {
    SCOPED_TRACE(c.setting);
    // The settings file is rewritten before each Program is made, so each case starts from its own
    // setting.
    std::ofstream(dir.File("VORT.INI")) << "[GV47]\r\nFont=" << c.setting << "\r\n";
    Program program(dir.Dir());
    program.Start();
    ASSERT_EQ(Loop.MaxFontSize, 18);
    program.platform.forms.QueueScript("VORTnews", NewGame());
    int32_t size = -1;
    // The size is read a second into the day, after the game has applied the setting.
    program.platform.app.At(1000, [&size] { size = TextScreen.FontSize; });
    QuitAt(program, 2000);
    program.window.PressStartButton(StartButton::New);
    EXPECT_EQ(size, c.inUse == 0 ? 18 : c.inUse);
  }
}

TEST_F(MainWindowTest, AFailureInsideTheStepEndsTheRunAndTheSettingsAreWritten) {
  Program program(dir.Dir());
  program.Start();
  program.platform.forms.QueueScript("VORTnews", NewGame());
  program.platform.app.At(1000, [] {
    Settings.AutoSaveOn = true;
    // The auto-save hook throws, standing for a failure inside a step.
    ShellHooks.AutoSave = [] { throw std::runtime_error("points failure at the hour"); };
    // The clock is put on the last step of minute 59, so the next step reaches the hour and runs
    // the auto-save.
    Clock.GameTime = 59;
    Clock.StepsLeftInMinute = 1;
  });
  program.window.PressStartButton(StartButton::New);
  // A failure inside the step gives one box naming the error and saying that the run cannot
  // continue, and the program ends.
  EXPECT_EQ(program.Boxes("An error has occurred\r\npoints failure at the hour\r\nRun cannot continue.").size(), 1u);
  EXPECT_TRUE(program.platform.app.Terminated());
  // Even after the failure the settings are written, including the auto-save setting turned on
  // during the run.
  EXPECT_NE(ReadWhole(dir.File("VORT.INI")).find("AutoSave=1"), std::string::npos);
}

TEST_F(MainWindowTest, AFailureInAWindowHandlerIsReportedAndPlayGoesOn) {
  Program program(dir.Dir());
  program.Start();
  program.platform.forms.QueueScript("VORTnews", NewGame());
  int32_t stepsAfter = -1;
  program.platform.app.At(1000, [&program] {
    // The activation repaints; let that painting fail once.
    const std::function<void()> paint = WindowHooks.Paint;
    WindowHooks.Paint = [] { throw std::runtime_error("the canvas went away"); };
    program.window.Activate();
    WindowHooks.Paint = paint;
  });
  // Input is enabled again here, so play can go on however far the failed activation got.
  program.platform.app.At(1100, [] { Input.InputEnabled = true; });
  program.platform.app.At(12000, [&stepsAfter] { stepsAfter = Program::StepsTaken(); });
  QuitAt(program, 13000);
  program.window.PressStartButton(StartButton::New);
  // A failing window handler shows only its own message; the "An error has occurred" box of a step
  // failure does not appear.
  EXPECT_EQ(program.Boxes("the canvas went away").size(), 1u);
  EXPECT_TRUE(program.Boxes("An error has occurred").empty());
  // At least two ticks' steps after the failure show that play went on.
  EXPECT_GE(stepsAfter, 2);
}

TEST_F(MainWindowTest, AnUnwritableSettingsFileIsReportedOnceAndTheProgramEnds) {
  // A directory with the settings file's name makes the file impossible to write.
  fs::create_directory(dir.File("VORT.INI"));
  Program program(dir.Dir());
  program.Start();
  program.platform.forms.QueueScript("VORTnews", NewGame());
  QuitAt(program, 1000);
  program.window.PressStartButton(StartButton::New);
  // The failure to write is reported exactly once, and the program still ends.
  EXPECT_EQ(program.Boxes("Unable to write the settings file").size(), 1u);
  EXPECT_TRUE(program.platform.app.Terminated());
}

// A settings file the game does not read whole (too large, or not readable by
// the player), or one that writing would take past the limit, is left byte
// for byte as it is at the end, and the player is told so once, then, in
// words that are true of it. A file not read whole gives the defaults, and is
// left as it is even when it was put right during the run.
TEST_F(MainWindowTest, ASettingsFileNotReadWholeIsLeftAsItIsAndTheEndSaysSoOnce) {
  // Settings the player wrote, including a section of their own, so the test can tell whether the
  // file was rewritten.
  const std::string players = "[GV47]\r\nSpeed=2\r\nWait=1\r\n\r\n[Player]\r\nName=as the player wrote it\r\n";
  const std::string ini = dir.File("VORT.INI").string();
  // One run of a day, quit at once: the speed it played at and the warnings
  // about the settings file at the end; during is done in the middle of it.
  const auto run = [this](int32_t& speed, const std::function<void()>& during = [] {}) {
    Program program(dir.Dir());
    program.Start();
    program.platform.forms.QueueScript("VORTnews", NewGame());
    program.platform.app.At(1000, [&speed] { speed = Settings.Speed; });
    program.platform.app.At(1500, during);
    QuitAt(program, 2000);
    program.window.PressStartButton(StartButton::New);
    std::vector<std::string> told;
    // An empty prefix returns every box, which is then filtered by the sentence shared by all the
    // expected warnings.
    for (const ModalCall& call : program.Boxes("")) {
      if (call.text.find("Your settings of this run are not kept.") != std::string::npos) told.push_back(call.text);
    }
    return told;
  };

  SCOPED_TRACE("too large");
  std::string large = players;
  while (large.size() <= platform::IniFile::kMaxBytes) large += "; the player's own notes\r\n";
  std::ofstream(ini, std::ios::binary) << large;
  int32_t speed = 0;
  EXPECT_EQ(run(speed), std::vector<std::string>{"The settings file " + ini +
                                                 " is too large (the limit is 64 KB)\r\nIt is left as it is. "
                                                 "Your settings of this run are not kept."});
  // Speed 5 is the default: the too-large file was not read, so its Speed=2 is not used.
  EXPECT_EQ(speed, 5);
  // The oversized file is left exactly as it was.
  EXPECT_EQ(ReadWhole(ini), large);

  SCOPED_TRACE("too large when the run began, put right during it");
  speed = 0;
  // The file is replaced by a small, valid one during the run; because it was not read whole at
  // start, it is still left alone, and the end reports that it could not be read.
  EXPECT_EQ(run(speed, [&] { std::ofstream(ini, std::ios::binary | std::ios::trunc) << players; }),
            std::vector<std::string>{"Unable to read the settings file " + ini +
                                     "\r\nIt is left as it is. Your settings of this run are not kept."});
  EXPECT_EQ(speed, 5);
  // The replacement written during the run stays as written.
  EXPECT_EQ(ReadWhole(ini), players);

  SCOPED_TRACE("read, but past the limit once written with CR LF");
  // LF-only line ends keep the file under the limit when read; written back with CR LF, each of
  // the roughly 6,600 lines gains a byte, taking it past the 64 KB the message names.
  std::string lines = "[GV47]\nSpeed=2\nWait=1\n";
  while (lines.size() < 60000) lines += "; a note\n";
  std::ofstream(ini, std::ios::binary | std::ios::trunc) << lines;
  speed = 0;
  EXPECT_EQ(run(speed), std::vector<std::string>{"Writing the settings would make the settings file " + ini +
                                                 " larger than the limit of 64 KB\r\nIt is left as it is. "
                                                 "Your settings of this run are not kept."});
  // Speed 2 shows this file was read, unlike the too-large one.
  EXPECT_EQ(speed, 2);
  EXPECT_EQ(ReadWhole(ini), lines);

  SCOPED_TRACE("writable, but not readable by the player");
  std::ofstream(ini, std::ios::binary | std::ios::trunc) << players;
  using std::filesystem::perms;
  // Write permission only, so the game cannot read the file.
  fs::permissions(ini, perms::owner_write | perms::group_write | perms::others_write);
  // The run happens in a child process and reports one boolean; an empty result makes the test
  // skip with kNoOrdinaryUser.
  const std::optional<bool> told = RunInChild({true, std::nullopt}, [&] {
    int32_t childSpeed = 0;
    const std::vector<std::string> texts = run(childSpeed);
    return childSpeed == 5 && texts == std::vector<std::string>{"Unable to read the settings file " + ini +
                                                               "\r\nIt is left as it is. "
                                                               "Your settings of this run are not kept."};
  });
  // Read permission is given back before the checks, so the file can be read for comparison.
  fs::permissions(ini, perms::owner_read | perms::owner_write);
  if (!told) GTEST_SKIP() << kNoOrdinaryUser;
  EXPECT_TRUE(*told);
  EXPECT_EQ(ReadWhole(ini), players);
}

TEST_F(MainWindowTest, ReloadCancelledOrRefusedKeepsTheRunningGame) {
  Program program(dir.Dir());
  program.Start();
  program.platform.forms.QueueScript("VORTnews", NewGame());
  // A file that is not a saved game, for the refused reload.
  std::ofstream(dir.File("junk.sav")) << "not a saved game\r\n";
  struct Seen {
    int32_t time = 0, score = 0, timeAfter = -2, scoreAfter = -2;
  };
  Seen cancelled;
  Seen refused;
  // Score is set to 17 just before each reload, so a refused load that touched the score would
  // show.
  auto reload = [&program](Seen& seen, std::optional<std::string> file) {
    Scoring.Score = 17;
    seen.time = Clock.GameTime;
    seen.score = Scoring.Score;
    // nullopt makes the file dialog return no name, which is the cancel.
    program.platform.dialogs.QueueText(file);
    EXPECT_TRUE(program.window.PressMenu(MenuItem::Reload));
    seen.timeAfter = Clock.GameTime;
    seen.scoreAfter = Scoring.Score;
  };
  program.platform.app.At(6000, [&] { reload(cancelled, std::nullopt); });
  program.platform.app.At(7000, [&] { reload(refused, dir.Dir() + "junk.sav"); });
  // After the refusal's reports have had their seconds on the status line.
  QuitAt(program, 20000);
  program.window.PressStartButton(StartButton::New);
  // A cancel changes neither the clock nor the score; a refusal keeps both as well.
  EXPECT_EQ(cancelled.timeAfter, cancelled.time);
  EXPECT_EQ(refused.timeAfter, refused.time);
  EXPECT_EQ(refused.scoreAfter, 17);
  EXPECT_LT(Clock.GameTime, 10);
  // A refusal time of at least 1 shows the reload was tried in a game already under way.
  EXPECT_GE(refused.time, 1);
  // The refusal is reported exactly once, with the file's path.
  EXPECT_EQ(program.Boxes("Invalid saved game y \r\n" + dir.Dir() + "junk.sav").size(), 1u);
}

// A ReLoad of a file the loader refuses (here one that would shorten PL5 to
// nothing) shows the running game on the status panel throughout: under the
// file dialog, under the refusal's report, as a box or for its seconds on
// the status line, and under "Invalid saved game". The window repaints
// whenever a box goes over it; every repaint reads the running game.
TEST_F(MainWindowTest, ARefusedReloadShowsTheRunningGameOnThePanelThroughout) {
  // Both ways of reporting errors are run: in boxes, and for some seconds on the status line.
  for (const bool wait : {true, false}) {
    SCOPED_TRACE(wait ? "reports in boxes" : "reports on the status line");
    Program program(dir.Dir());
    program.Start();
    program.platform.forms.QueueScript("VORTnews", NewGame());
    const std::string bad = dir.Dir() + "short-pl5.sav";
    const int32_t pl5 = Program::RoadNumber("PL5");
    int32_t builtLength = 0;
    std::string wanted;
    std::vector<std::string> seen;  // what was shown, and the panel under it
    // The panel's clock, Label2 and score labels, joined as one string for comparison.
    const auto panel = [&program] {
      return program.window.ControlText(PanelControl::Label4) + "|" + program.window.ControlText(PanelControl::Label2) +
             "|" + program.window.ControlText(PanelControl::Label6);
    };
    // Each box shown during the reload repaints the window, records the first 20 characters of the
    // box's text with the panel under it, and registers itself again for the next box.
    std::function<void()> watch = [&] {
      PaintMainWindow();
      seen.push_back(program.platform.dialogs.Calls().back().text.substr(0, 20) + ": " + panel());
      program.platform.dialogs.WhileShown(watch);
    };
    program.platform.app.At(5000, [&] {
      Settings.WaitOnError = wait;
      ASSERT_GT(pl5, 0);
      // PL5's built length is kept so that it can be put back after the save.
      builtLength = Roads.RoadLength[pl5];
      ASSERT_GT(builtLength, 0);
      // The file as the game would write it, but for PL5's length.
      Roads.RoadLength[pl5] = 0;
      program.platform.dialogs.QueueText(bad);
      EXPECT_TRUE(program.window.PressMenu(MenuItem::Save));
      Roads.RoadLength[pl5] = builtLength;
    });
    program.platform.app.At(9000, [&] {
      // A clock and a score that no file being read would give the panel.
      Clock.GameTime += 125;
      Scoring.Score = -23;
      PaintMainWindow();
      wanted = panel();
      // Readings before this point are dropped, so only boxes shown during the reload are listed.
      seen.clear();
      program.platform.dialogs.QueueText(bad);
      program.platform.dialogs.WhileShown(watch);
      // With reports on the status line, the report is checked a second later, in red and white on
      // row 31, with the panel under it.
      if (!wait) {
        program.platform.app.At(program.platform.app.NowMs() + 1000, [&] {
          const auto& cell = program.window.Recording().At(1, 31);
          EXPECT_EQ(program.window.Recording().TrimmedRow(31), "Saved file not in correct format");
          EXPECT_EQ(cell.back, (platform::Colour{255, 40, 40})) << "an error's red";
          EXPECT_EQ(cell.text, (platform::Colour{255, 255, 255})) << "an error's white";
          PaintMainWindow();
          seen.push_back("on the status line: " + panel());
        });
      }
      EXPECT_TRUE(program.window.PressMenu(MenuItem::Reload));
      // The watcher is removed so that the quit question later is not recorded.
      program.platform.dialogs.WhileShown(nullptr);
      // After the refusal PL5 has its built length again, and the score is still the running
      // game's -23.
      EXPECT_EQ(Roads.RoadLength[pl5], builtLength);
      EXPECT_EQ(Scoring.Score, -23);
    });
    QuitAt(program, 20000);
    program.window.PressStartButton(StartButton::New);
    // " 2.0" confirms the wanted panel holds the running game's moved clock.
    ASSERT_EQ(wanted.substr(0, 4), " 2.0") << "the clock of the running game";
    const std::string report = wait ? "Saved file not in co" : "on the status line";
    // Three entries in order: the file dialog (its text is empty), the report, and the "Invalid
    // saved game" box, each over the running game's panel.
    const std::vector<std::string> expected = {": " + wanted, report + ": " + wanted, "Invalid saved game y: " + wanted};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(program.Boxes("Invalid saved game y \r\n" + bad).size(), 1u);
  }
}

// The messages page lists the messages of the game in play: a game put in
// place by ReLoad or by Resume starts with an empty history, as a new game
// does, so that no message of the game it replaces (timed later than the
// restored clock) is listed.
TEST_F(MainWindowTest, ReloadAndResumeStartWithAnEmptyMessageHistory) {
  const std::string saved = dir.Dir() + "early.sav";
  // A real save from early in a new day, to be put in place by ReLoad or Resume.
  ASSERT_GT(FirstSaveOfNewDay(dir.Dir(), "", saved).size(), 1000u);
  const std::string before = "Penalty of the game before";
  // listed searches the history slots 1 to kMessageHistorySize for the message added before the
  // load.
  const auto listed = [&before] {
    for (int i = 1; i <= kMessageHistorySize; ++i) {
      if (MessageHistory.MessageHistoryText[i] == before) return true;
    }
    return false;
  };
  for (const bool reload : {true, false}) {
    SCOPED_TRACE(reload ? "ReLoad" : "Resume");
    Program program(dir.Dir());
    program.Start();
    bool listedBefore = false;
    bool listedAfter = true;
    int32_t newest = -1;
    const auto load = [&] {
      // A message is added just before the load so that it stands for the replaced game's history.
      AddToMessageHistory(before);
      listedBefore = listed();
      program.platform.dialogs.QueueText(saved);
    };
    const auto afterLoad = [&] {
      listedAfter = listed();
      newest = MessageHistory.MessageHistoryIndex;
    };
    // ReLoad happens eight seconds into a new game; Resume happens from the start screen.
    if (reload) {
      program.platform.forms.QueueScript("VORTnews", NewGame());
      program.platform.app.At(8000, [&] {
        load();
        EXPECT_TRUE(program.window.PressMenu(MenuItem::Reload));
        afterLoad();
      });
      QuitAt(program, 9000);
      program.window.PressStartButton(StartButton::New);
    } else {
      // For Resume, the check comes one millisecond after the loaded game starts, before any new
      // message can be added.
      program.platform.app.At(program.platform.app.NowMs() + 1, afterLoad);
      QuitAt(program, program.platform.app.NowMs() + 1000);
      load();
      program.window.PressStartButton(StartButton::Resume);
    }
    EXPECT_TRUE(listedBefore);
    EXPECT_FALSE(listedAfter);
    // An index of 0 shows that the history was emptied, not just that this one message was pushed
    // out.
    EXPECT_EQ(newest, 0);
    EXPECT_TRUE(program.Boxes("Invalid saved game").empty());
  }
}

// The closing penalties of the day change the score after the last step:
// the panel shows the score the rating is computed from, as the dialog's
// "Actual score" does.
TEST_F(MainWindowTest, AtTheEndOfTheDayThePanelShowsTheScoreAfterTheClosingPenalties) {
  Program program(dir.Dir());
  program.Start();
  program.platform.forms.QueueScript("VORTnews", NewGame());
  int32_t scoreAtQuit = 0;
  program.platform.app.At(3000, [&] {
    // The player leaves the morning's trains standing: two hours on, they
    // are late when the day ends.
    Clock.GameTime += 120;
  });
  program.platform.app.At(6000, [&] {
    // The score is taken just before the quit, so any closing penalty shows as a drop from it.
    scoreAtQuit = Scoring.Score;
    program.platform.dialogs.QueueBoxAnswer(BoxAnswer::Yes);
    program.platform.app.ScriptKey(program.platform.app.NowMs(), 'q');
  });
  program.window.PressStartButton(StartButton::New);
  ASSERT_TRUE(Loop.SessionEnded);
  const int32_t score = Scoring.Score;
  EXPECT_LT(score, scoreAtQuit) << "no closing penalty was taken";
  // Label5 takes a sign-dependent wording and Label6 the magnitude, right-aligned in 3 characters.
  EXPECT_EQ(program.window.ControlText(PanelControl::Label5), score >= 0 ? "Points gained:" : "Points lost:  ");
  EXPECT_EQ(program.window.ControlText(PanelControl::Label6), RightAligned(std::abs(score), 3));
  const auto& showings = program.platform.forms.Showings();
  ASSERT_FALSE(showings.empty());
  // The end form's PointScore shows the same final score, right-aligned in 4 characters.
  EXPECT_EQ(showings.back().shown.at("PointScore").text, "Actual score was " + RightAligned(score, 4) + " points");
}

TEST_F(MainWindowTest, PaintSetsTheScreensHelpContext) {
  Program program(dir.Dir());
  program.Start();
  program.platform.forms.QueueScript("VORTnews", NewGame());
  std::vector<int32_t> contexts;
  std::vector<std::string> titles;
  program.platform.app.At(1000, [&] {
    // Each of the five screens is painted in mode 0, recording the help context it sets and the
    // title on row 1.
    for (int32_t screen = 0; screen < 5; ++screen) {
      Loop.CurrentScreen = screen;
      Loop.ScreenMode = 0;
      PaintMainWindow();
      contexts.push_back(Loop.WindowHelpContext);
      titles.push_back(program.window.Recording().TrimmedRow(1));
    }
    // The window is put back on screen 1 and repainted, so the rest of the run is drawn on that
    // screen.
    Loop.CurrentScreen = 1;
    PaintMainWindow();
  });
  QuitAt(program, 2000);
  program.window.PressStartButton(StartButton::New);
  // Painting screens 0 to 4 sets contexts 121 to 125, one per screen.
  EXPECT_EQ(contexts, (std::vector<int32_t>{121, 122, 123, 124, 125}));
  const char* names[] = {"Glenvarr North", "Glenvarr Middle", "Glenvarr South", "Polmaise Junction",
                         "Polmaise Collieries"};
  for (int screen = 0; screen < 5; ++screen) {
    EXPECT_NE(titles[screen].find(names[screen]), std::string::npos) << titles[screen];
  }
}

// ----------------------------------------------------- a whole game

TEST_F(MainWindowTest, AWholeGameByScript) {
  Program program(dir.Dir());
  program.Start();
  // A fixed seed makes the day the same each run, so the moves and saves below are repeatable.
  SeedRandom(4711);
  program.platform.forms.QueueScript("VORTnews", NewGame(0));
  const std::string first = dir.Dir() + "first.sav";
  const std::string second = dir.Dir() + "second.sav";
  std::string panelTime;
  std::string panelTimeWanted;
  std::string gameName;
  int32_t stepsBeforeReload = -1;
  int32_t stepsAfterReload = -1;
  // Ticks go by; the player goes to the South screen by its key on the
  // command bar and sends the engine at the right-hand end of shed road BL1
  // to the empty loco spot BSE with two clicks.
  bool spotWasEmpty = false;
  int32_t moving = 0;
  bool movingLeftShed = false;
  program.platform.app.At(20000, [&] {
    gameName = program.window.ControlText(PanelControl::Label7);
    panelTime = program.window.ControlText(PanelControl::Label4);
    // What StatusPanel holds for Label4 must match what the window shows.
    panelTimeWanted = StatusPanel.Label4;
    // Hot spots of the command bar are walked from the group's first entry until the South key;
    // its left and top are text cells for the click.
    int32_t i = HotSpots.HotSpotGroupFirst[hgCommandBar];
    while (HotSpots.HotSpotId[i] != hsSouthKey) ++i;
    program.ClickCell(20000, HotSpots.HotSpotLeft[i], HotSpots.HotSpotTop[i]);
  });
  program.platform.app.At(20500, [&] {
    // The South screen is screen 2.
    EXPECT_EQ(Loop.CurrentScreen, 2);
    const int32_t bl1 = Program::RoadNumber("BL1");
    const int32_t bse = Program::RoadNumber("BSE");
    ASSERT_GT(bl1, 0);
    ASSERT_GT(bse, 0);
    spotWasEmpty = true;
    for (int32_t slot = 1; slot <= 4; ++slot) {
      // Slots 1 to 4 of BSE, and of BSE + 254, must all be empty before the move.
      spotWasEmpty = spotWasEmpty && RoadSlotLoco(bse, slot) == 0 && RoadSlotLoco(bse + 254, slot) == 0;
    }
    // true takes BL1's right-hand end, where the engine stands; false takes BSE's cell.
    const auto [fromCol, fromRow] = Program::RoadCell(2, bl1, true);
    const auto [toCol, toRow] = Program::RoadCell(2, bse, false);
    program.ClickCell(20600, fromCol, fromRow);
    program.ClickCell(21000, toCol, toRow);
  });
  program.platform.app.At(21400, [&] {
    const int32_t bl1 = Program::RoadNumber("BL1");
    // The loco in slot 1 of BSE + 254 is the one that moved, and it must be absent from every slot
    // of BL1.
    moving = RoadSlotLoco(Program::RoadNumber("BSE") + 254, 1);
    movingLeftShed = moving != 0;
    for (int32_t slot = 1; slot <= 4; ++slot) movingLeftShed = movingLeftShed && RoadSlotLoco(bl1, slot) != moving;
  });
  program.platform.app.At(22000, [&] {
    program.platform.dialogs.QueueText(first);
    EXPECT_TRUE(program.window.PressMenu(MenuItem::SaveAs));
    // Steps taken at the save, to compare with the count after reloading.
    stepsBeforeReload = Program::StepsTaken();
  });
  // More ticks, then ReLoad of the file: the game is as it was saved.
  program.platform.app.At(40000, [&] {
    program.platform.dialogs.QueueText(first);
    // Reloading restores the step count with the rest of the game, and an immediate save must be
    // byte-for-byte equal to the first.
    EXPECT_TRUE(program.window.PressMenu(MenuItem::Reload));
    stepsAfterReload = Program::StepsTaken();
    program.platform.dialogs.QueueText(second);
    EXPECT_TRUE(program.window.PressMenu(MenuItem::Save));
  });
  QuitAt(program, 41000);
  program.window.PressStartButton(StartButton::New);

  EXPECT_EQ(gameName, "Weekday");
  EXPECT_TRUE(spotWasEmpty);
  EXPECT_NE(moving, 0);
  EXPECT_TRUE(movingLeftShed);
  EXPECT_EQ(panelTime, panelTimeWanted);
  // " 0.0" shows the panel read the clock early in the day.
  EXPECT_EQ(panelTime.substr(0, 4), " 0.0");
  EXPECT_LT(Clock.GameTime, 10);
  EXPECT_GT(stepsBeforeReload, 2);
  EXPECT_EQ(stepsAfterReload, stepsBeforeReload);
  EXPECT_EQ(ReadWhole(first), ReadWhole(second));
  // The end: the final report and the rating in the end-of-session dialog.
  EXPECT_TRUE(ReportScreen.ReportFinal);
  const auto& showings = program.platform.forms.Showings();
  ASSERT_FALSE(showings.empty());
  EXPECT_EQ(showings.back().form, "VORTend");
  EXPECT_FALSE(showings.back().shown.at("Rating").text.empty());
  EXPECT_TRUE(program.platform.app.Terminated());
  EXPECT_TRUE(program.Boxes("An error has occurred").empty());
}

}  // namespace
