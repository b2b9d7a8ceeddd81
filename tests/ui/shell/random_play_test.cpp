// Random play: whole days played through the real game loop and command
// cycle on the headless double by a player who clicks, types and answers at
// random. After every simulation step the game state must be sound and the
// score may have moved only by the points its messages named.
//
// Every case is a day kind, a level and a seed of the player's own
// generator; the game's generator is seeded from the same seed, so a failing
// case replays exactly from its name. More seeds (a soak, outside the usual
// suite) run with GLENVARR_SOAK_SEEDS=<number> set; GLENVARR_SOAK_FIRST
// gives the first of them.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <map>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/rules/loco_slots.h"
#include "core/rules/roads.h"
#include "core/services/messages.h"
#include "core/services/settings.h"
#include "core/services/system.h"
#include "core/services/text_screen.h"
#include "core/tables/game_state.h"
#include "core/tables/input_state.h"
#include "core/tables/random.h"
#include "core/tables/shell_hooks.h"
#include "daydata/invariants.h"
#include "platform/headless/headless_main_window.h"
#include "platform/headless/headless_platform.h"
#include "support/headless_program.h"
#include "support/held_saves.h"
#include "support/temp_directory.h"
#include "ui/files/game_dialogs.h"
#include "ui/info/coupling_page.h"
#include "ui/info/info_window.h"
#include "ui/info/report_screen.h"
#include "ui/screens/click_regions.h"
#include "ui/screens/main_window_texts.h"
#include "ui/shell/main_window.h"
#include "ui/window_hooks.h"

namespace {

namespace fs = std::filesystem;
using platform::BoxAnswer;
using platform::BoxButtons;
using platform::MenuItem;
using platform::MouseButton;
using platform::PanelControl;
using platform::PopupItem;
using platform::StartButton;
using platform::headless::FormScript;
using platform::headless::HeadlessMainWindow;
using platform::headless::HeadlessModalWindow;
using platform::headless::HeadlessPlatform;
using platform::headless::ModalCall;

// The commands a day must at least see.
constexpr int32_t kCommandsPerDay = 500;
// The soak's seeds start here unless GLENVARR_SOAK_FIRST says otherwise; the
// usual suite's are below it.
constexpr uint32_t kFirstSoakSeed = 1000;
// The commands shown when a day goes wrong.
constexpr size_t kRecentCommands = 40;

struct TPlayCase {
  int32_t DayItem;    // of the new-game dialog: 0 weekday, 1 Saturday, 2 Sunday
  int32_t LevelItem;  // 0 "Very easy" (5) .. 4 "Very hard" (25)
  uint32_t Seed;
  // Whether the kept answers are checked at every use, as the test build
  // does, or taken as the shipped program takes them.
  bool Checked = true;
};

// The day's name, that of the saves it is held to.
std::string DayName(const TPlayCase& c) {
  static const char* const kDays[] = {"Weekday", "Saturday", "Sunday"};
  return std::string(kDays[c.DayItem]) + "Level" + std::to_string((c.LevelItem + 1) * 5) + "Seed" +
         std::to_string(c.Seed);
}

std::string CaseName(const testing::TestParamInfo<TPlayCase>& info) {
  return DayName(info.param) + (info.param.Checked ? "" : "Shipped");
}

// A program directory of its own: the layouts, the help contents page, the
// screen font, and settings with messages as boxes (so that every message,
// and every point it names, passes the dialogs), the clock running, and the
// speed, sound, autosave and engine details as the seed draws them.
void FillProgramDir(const TempDirectory& dir, std::mt19937& random) {
  const auto uniform = [&random](int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(random);
  };
  testing_program::FillProgramFolder(dir.Path());
  std::ofstream(dir.File("VORT.INI")) << "[GV47]\r\nWait=1\r\nClock=1\r\nSpeed=" << uniform(1, 5)
                                      << "\r\nSound=" << uniform(0, 1) << "\r\nAutoSave=" << uniform(0, 1)
                                      << "\r\nHideLoco=" << uniform(0, 1) << "\r\n";
}

using testing_program::Program;

// The player: every choice comes from its own generator.
class RandomPlayer {
 public:
  RandomPlayer(Program& program, const TempDirectory& dir, uint32_t seed)
      : program_(program), dir_(dir), random_(seed) {}

  // Binds the player's answers to every question and window, then plays
  // from the first command on.
  void Begin() {
    AnswerNextDialog();
    ActInNextInfoWindow();
    const std::function<void(int, int)> popup = WindowHooks.PopupMenu;
    WindowHooks.PopupMenu = [this, popup](int x, int y) {
      ChoosePopupItem();
      if (popup) popup(x, y);
    };
    ScheduleNext();
  }

  // The player stops acting (the day is over or has gone wrong).
  void Stop() { stopped_ = true; }

  // The commands given so far (a click, key, button or menu item each).
  int32_t Commands() const { return commands_; }
  // How often each page of the info window was shown.
  const std::array<int32_t, kInfoPageCount>& PagesShown() const { return pagesShown_; }
  // Set once the player has reloaded a saved game: the score then moves
  // with the file.
  bool TakeReloaded() {
    const bool reloaded = reloaded_;
    reloaded_ = false;
    return reloaded;
  }

  std::string Recent() const {
    std::string text;
    for (const std::string& command : recent_) text += "  " + command + "\n";
    return text;
  }

 private:
  int32_t Uniform(int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(random_); }
  bool OneIn(int32_t n) { return Uniform(1, n) == 1; }

  // Logs what the player did, for the report of a failing day.
  void Note(const std::string& command) {
    std::ostringstream line;
    line << "#" << commands_ << " at " << program_.platform.app.NowMs() << " ms, minute " << Clock.GameTime
         << ", screen " << static_cast<int>(Loop.CurrentScreen) << " mode " << static_cast<int>(Loop.ScreenMode)
         << ": " << command;
    recent_.push_back(line.str());
    if (recent_.size() > kRecentCommands) recent_.pop_front();
  }

  // The interval of one step at the speed now set.
  static int32_t StepMs() { return Clock.SpeededUp ? 100 : StepSeconds[ClampSpeed(Settings.Speed)] * 1000; }

  void ScheduleNext() {
    if (stopped_) return;
    // Mostly a few steps apart, sometimes at once after the last command
    // (an origin and its destination within one step).
    const int32_t delay = pendingOrigin_ != 0 || OneIn(6) ? Uniform(50, 400) : Uniform(1, 12) * StepMs();
    program_.platform.app.After(delay, [this] {
      if (stopped_) return;
      ++commands_;
      Act();
      ScheduleNext();
    });
  }

  // ------------------------------------------------------------ commands

  static int32_t CellX(int32_t col) { return (col - 1) * TextScreen.CellWidth + TextScreen.CellWidth / 2; }
  static int32_t CellY(int32_t row) {
    return TextScreen.PanelHeight + (row - 1) * TextScreen.CellHeight + TextScreen.CellHeight / 2;
  }

  // A cell inside a random region of group whose id passes wanted; false
  // when the group has none.
  bool RegionCell(int32_t group, const std::function<bool(int32_t)>& wanted, int32_t& col, int32_t& row,
                  int32_t& id) {
    std::vector<int32_t> found;
    for (int32_t i = HotSpots.HotSpotGroupFirst[group]; i <= HotSpots.HotSpotGroupLast[group]; ++i) {
      if (wanted(HotSpots.HotSpotId[i])) found.push_back(i);
    }
    if (found.empty()) return false;
    const int32_t i = found[Uniform(0, static_cast<int32_t>(found.size()) - 1)];
    col = Uniform(HotSpots.HotSpotLeft[i], HotSpots.HotSpotRight[i]);
    row = Uniform(HotSpots.HotSpotTop[i], HotSpots.HotSpotBottom[i]);
    id = HotSpots.HotSpotId[i];
    return true;
  }

  void ClickCell(int32_t col, int32_t row, MouseButton button, const std::string& what) {
    Note(std::string(button == MouseButton::Right ? "right-click " : "click ") + what + " at column " +
         std::to_string(col) + " row " + std::to_string(row));
    program_.platform.app.ScriptClick(program_.platform.app.NowMs(), CellX(col), CellY(row), button);
  }

  void ClickRegion(int32_t group, const std::function<bool(int32_t)>& wanted, MouseButton button,
                   const std::string& what) {
    int32_t col = 0;
    int32_t row = 0;
    int32_t id = 0;
    if (!RegionCell(group, wanted, col, row, id)) {
      ClickAnywhere();
      return;
    }
    ClickCell(col, row, button, what + " " + std::to_string(id));
  }

  void ClickAnywhere() {
    ClickCell(Uniform(1, TextScreen.ScreenCols), Uniform(1, TextScreen.ScreenRows),
              OneIn(6) ? MouseButton::Right : MouseButton::Left, "a cell");
  }

  void PressKey(char key) {
    Note(std::string("key '") + key + "'");
    program_.platform.app.ScriptKey(program_.platform.app.NowMs(), key);
  }

  // A road with an engine on it or on its way onto it: something to move.
  static bool HoldsLoco(int32_t road) {
    for (const int32_t entry : {road, ApproachEntryOf(road)}) {
      for (int32_t k = 1; k <= Roads.RoadSlotCount[entry]; ++k) {
        if (IsRosterLoco(Roads.RoadLocoSlots[entry][k])) return true;
      }
    }
    return false;
  }

  // A click on a road of the screen shown; an origin the player remembers,
  // to pick a destination it can reach next.
  void ClickRoad(const std::function<bool(int32_t)>& wanted, MouseButton button, const std::string& what) {
    int32_t col = 0;
    int32_t row = 0;
    int32_t id = 0;
    if (!RegionCell(ScreenHotSpotGroup(Loop.CurrentScreen), wanted, col, row, id)) {
      ClickAnywhere();
      return;
    }
    ClickCell(col, row, button, what + " " + std::to_string(id) + " (" + Roads.RoadCode[id] + ")");
    pendingOrigin_ = button == MouseButton::Left && Loop.ScreenMode == 0 ? id : 0;
  }

  void Act() {
    static const auto isRoad = [](int32_t id) { return id >= 1 && id <= kLastRoad; };
    static const auto any = [](int32_t) { return true; };
    const int32_t screenGroup = ScreenHotSpotGroup(Loop.CurrentScreen);
    const int32_t origin = pendingOrigin_;
    pendingOrigin_ = 0;
    if (origin != 0 && !OneIn(4)) {
      // Mostly a road the origin reaches, now and then the origin itself
      // (turning or running round) or any road.
      const int32_t kind = Uniform(1, 10);
      ClickRoad([origin, kind](int32_t id) {
        if (kind == 1) return id == origin;
        return kind == 2 ? id >= 1 && id <= kLastRoad : id != origin && MovePossible(origin, id);
      }, MouseButton::Left, "destination");
      pendingOrigin_ = 0;
      return;
    }
    const int32_t pick = Uniform(1, 100);
    if (pick <= 28) {
      ClickRoad([](int32_t id) { return id >= 1 && id <= kLastRoad && HoldsLoco(id); }, MouseButton::Left,
                "origin");
    } else if (pick <= 36) {
      ClickRoad(isRoad, MouseButton::Left, "road");
    } else if (pick <= 41) {
      ClickRoad(OneIn(2) ? isRoad : [](int32_t id) { return id >= 1 && id <= kLastRoad && HoldsLoco(id); },
                MouseButton::Right, "road");
    } else if (pick <= 44) {
      // Stock of more than one portion: its couplings are changed on the
      // coupling page.
      coupleNext_ = true;
      ClickRoad([](int32_t id) {
        return id >= 1 && id <= kLastRoad && Roads.RoadState[id] == rsStock && Roads.RoadOccupant[id] != 0 &&
               Portions.PortionNextInChain[Roads.RoadOccupant[id]] != 0;
      }, MouseButton::Right, "stock");
    } else if (pick <= 50) {
      ClickRegion(screenGroup, [](int32_t id) { return id > kLastRoad; }, MouseButton::Left, "link or board");
    } else if (pick <= 56) {
      ClickRegion(hgCommandBar, any, MouseButton::Left, "command key");
    } else if (pick <= 64) {
      // The regions of the board shown, or of the one that might be.
      const int32_t group = Loop.ScreenMode == 2 ? hgDepartureBoard : hgArrivalsSummary;
      ClickRegion(OneIn(2) ? group : (OneIn(2) ? hgDepartureBoard : hgArrivalsSummary), any, MouseButton::Left,
                  "board region");
    } else if (pick <= 72) {
      ClickAnywhere();
    } else if (pick <= 88) {
      static const char kKeys[] = "DARMZXQ+-  ++daxDARMZX+-+";
      PressKey(kKeys[Uniform(0, static_cast<int32_t>(sizeof kKeys) - 2)]);
    } else if (pick <= 91) {
      const int key = Uniform(platform::kVkPageUp, platform::kVkHome);
      Note("key down " + std::to_string(key));
      program_.platform.app.ScriptKeyDown(program_.platform.app.NowMs(), key);
    } else if (pick <= 95) {
      const PanelControl button = OneIn(2) ? PanelControl::Button1 : PanelControl::Button2;
      Note(button == PanelControl::Button1 ? "panel button -" : "panel button +");
      program_.window.PressPanelButton(button);
    } else if (pick <= 97) {
      PressKey(static_cast<char>(Uniform(33, 126)));
    } else if (pick == 98 && OneIn(3)) {
      // Another program takes the input for a while.
      Note("window deactivated");
      program_.window.Deactivate();
      program_.platform.app.After(Uniform(100, 3 * StepMs()), [this] {
        Note("window activated");
        program_.window.Activate();
      });
    } else {
      // A reload is the rarest: it may take the day back a little.
      static const MenuItem kItems[] = {MenuItem::Pause, MenuItem::Save,   MenuItem::SaveAs, MenuItem::Save,
                                        MenuItem::Pause, MenuItem::SaveAs, MenuItem::Reload};
      const MenuItem item = OneIn(8) ? MenuItem::Options : kItems[Uniform(0, 6)];
      Note(std::string("menu ") + platform::MenuItemCaption(item));
      if (item == MenuItem::Options && program_.window.MenuEnabled(item)) ScriptOptions();
      if (program_.window.PressMenu(item) && item == MenuItem::Reload) reloaded_ = true;
    }
  }

  // The options as the player sets them: sound, autosave, engine details
  // and the font size at random, then OK or Cancel. Messages stay boxes, the
  // clock runs and nothing is logged (the log is written where the program
  // was started).
  void ScriptOptions() {
    FormScript script;
    for (const char* box : {"SoundBox", "AutoSaveBox", "HideLocoBox"}) {
      if (OneIn(2)) script.Check(box, OneIn(2));
    }
    if (OneIn(2)) script.Slide("TrackBar1", Uniform(kSmallestFontSize, kLargestFontSize));
    script.Check("ClockBox", true).Check("WaitBox", true).Check("LogBox", false);
    script.Press(OneIn(4) ? "Cancel" : "OK");
    program_.platform.forms.QueueScript("VORToptf", script);
  }

  // ------------------------------------------------------------ answers

  // A road code as a player types it: exact, lower case or trimmed, now and
  // then a slip.
  std::string TypedCode() {
    if (OneIn(8)) {
      std::string text;
      for (int32_t n = Uniform(1, 6); n > 0; --n) text += static_cast<char>(Uniform(32, 126));
      return text;
    }
    std::string code = Roads.RoadCode[Uniform(1, kLastRoad)];
    while (!code.empty() && code.back() == ' ') code.pop_back();
    if (OneIn(3)) {
      for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return code;
  }

  // A file saved within the last 20 minutes of the game (a day replayed from
  // far back would only make the run longer), else one that is not there.
  std::string FileToOpen() {
    std::vector<std::string> recent;
    for (const auto& [file, minute] : savedAt_) {
      if (minute >= Clock.GameTime - 20) recent.push_back(file);
    }
    if (recent.empty() || OneIn(5)) return dir_.Dir() + "none.sav";
    return recent[Uniform(0, static_cast<int32_t>(recent.size()) - 1)];
  }

  std::string SaveFile() { return dir_.Dir() + "play" + std::to_string(Uniform(1, 3)) + ".sav"; }

  // Every modal call is answered at random as it is shown: Yes or No, a
  // typed road code, a file of the player's own. A day is played to its
  // end, so the question whether to quit is always answered No.
  void AnswerNextDialog() {
    program_.platform.dialogs.WhileShown([this] {
      const ModalCall call = program_.platform.dialogs.Calls().back();
      AnswerNextDialog();
      ConfirmError();
      if (call.type == ModalCall::Type::Box && call.kind == platform::BoxKind::Error &&
          call.text.rfind("Invalid saved game", 0) != 0) {
        unconfirmedError_ = call.text;
      }
      switch (call.type) {
        case ModalCall::Type::Box:
          if (call.buttons != BoxButtons::Ok) {
            const bool quit = call.text.rfind("Do you really want to quit?", 0) == 0;
            program_.platform.dialogs.QueueBoxAnswer(!quit && OneIn(2) ? BoxAnswer::Yes : BoxAnswer::No);
          }
          break;
        case ModalCall::Type::Input:
          program_.platform.dialogs.QueueText(OneIn(6) ? std::nullopt : std::optional<std::string>(TypedCode()));
          break;
        case ModalCall::Type::Save:
          if (OneIn(5)) {
            program_.platform.dialogs.QueueText(std::nullopt);
          } else {
            const std::string file = SaveFile();
            savedAt_[file] = Clock.GameTime;
            program_.platform.dialogs.QueueText(file);
          }
          break;
        case ModalCall::Type::Open:
          program_.platform.dialogs.QueueText(OneIn(4) ? std::nullopt : std::optional<std::string>(FileToOpen()));
          break;
      }
    });
  }

  // An error box is a message of the game's, which then goes into the
  // message history before anything else is shown, or a refused saved game;
  // any other is a failure the program caught and reported (an exception in
  // a window handler or in the loop itself).
  void ConfirmError() {
    if (!unconfirmedError_) return;
    const int32_t newest = MessageHistory.MessageHistoryIndex;
    if (newest < 1 || MessageHistory.MessageHistoryText[newest] != unconfirmedError_->substr(0, kMessageHistoryTextCapacity)) {
      failures_.push_back(*unconfirmedError_);
    }
    unconfirmedError_.reset();
  }

 public:
  // The failures reported since the last call, one per line.
  std::string TakeFailures() {
    ConfirmError();
    std::string text;
    for (const std::string& failure : failures_) text += "a failure was reported: " + failure + "\n";
    failures_.clear();
    return text;
  }

 private:
  // Inside the info window the player clicks a few lines (on the coupling
  // page each click on a mark changes a coupling), then closes it.
  void ActInNextInfoWindow() {
    program_.info.WhileShown([this] {
      ActInNextInfoWindow();
      const int32_t lineHeight = InfoWindow.InfoLineHeight > 0 ? InfoWindow.InfoLineHeight : 1;
      const bool coupling = InfoWindow.InfoPage == ipCouplingPage;
      ++pagesShown_[InfoWindow.InfoPage];
      for (int32_t n = Uniform(0, coupling ? 5 : 3); n > 0; --n) {
        // On the coupling page mostly a line with a mark on it.
        const int32_t line = coupling && !OneIn(4) ? CouplingMarkLine() : Uniform(1, 30);
        const int32_t x = Uniform(0, std::max(1, program_.info.ClientWidth() - 1));
        Note("info window page " + std::to_string(InfoWindow.InfoPage) + ", line " + std::to_string(line));
        program_.info.PlayerMouseDown(OneIn(5) ? MouseButton::Right : MouseButton::Left, x,
                                      (line - 1) * lineHeight + lineHeight / 2);
      }
    });
  }

  // A line of the coupling page shown that holds a coupling mark.
  int32_t CouplingMarkLine() {
    const TCouplingPage& page = CouplingPage;
    std::vector<int32_t> lines;
    for (const int32_t line :
         {page.CoupleLineOuter1, page.CoupleLineInner1, page.CoupleLineInner2, page.CoupleLineOuter2}) {
      if (line != 0) lines.push_back(line);
    }
    for (int32_t line = std::max(page.CoupleFirstLine1, 1); page.CoupleFirstLine1 != 0 && line <= page.CoupleLastLine;
         ++line) {
      lines.push_back(line);
    }
    if (lines.empty()) return Uniform(1, 30);
    return lines[Uniform(0, static_cast<int32_t>(lines.size()) - 1)];
  }

  void ChoosePopupItem() {
    int32_t item = Uniform(0, platform::kPopupItemCount);
    if (coupleNext_ && !OneIn(4)) {
      item = static_cast<int32_t>(OneIn(2) ? PopupItem::Couple : PopupItem::Uncouple);
    }
    coupleNext_ = false;
    if (item == platform::kPopupItemCount) {
      Note("pop-up closed");
      program_.window.QueuePopupChoice(std::nullopt);
    } else {
      Note(std::string("pop-up ") + platform::PopupItemCaption(static_cast<PopupItem>(item)));
      program_.window.QueuePopupChoice(static_cast<PopupItem>(item));
    }
  }

  Program& program_;
  const TempDirectory& dir_;
  std::mt19937 random_;
  std::deque<std::string> recent_;
  int32_t commands_ = 0;
  std::array<int32_t, kInfoPageCount> pagesShown_{};
  bool stopped_ = false;
  bool reloaded_ = false;
  // The next pop-up is on stock: mostly Couple or Uncouple.
  bool coupleNext_ = false;
  std::optional<std::string> unconfirmedError_;
  std::vector<std::string> failures_;
  // The game minute each of the player's files was last saved at.
  std::map<std::string, int32_t> savedAt_;
  // The road last clicked as an origin, while its destination is to come.
  int32_t pendingOrigin_ = 0;
};

// What the checks saw of one day.
struct TDayWatch {
  int32_t Steps = 0;
  int32_t ScoreSeen = 0;
  std::string Fault;
};

class RandomPlayTest : public testing::TestWithParam<TPlayCase> {
 protected:
  // The points the boxes shown since the last look named; the score must
  // have moved by exactly these. Clears what the double recorded, so that a
  // whole day does not pile up.
  static std::string TakeMessages(Program& program, TDayWatch& watch) {
    for (const ModalCall& call : program.platform.dialogs.Calls()) {
      if (call.type == ModalCall::Type::Box) watch.ScoreSeen += invariants::PointsInMessage(call.text);
    }
    program.platform.dialogs.ClearCalls();
    program.window.Recording().ClearRecord();
    program.info.Recording().ClearRecord();
    program.platform.sound.Clear();
    if (Scoring.Score == watch.ScoreSeen) return {};
    return "the score is " + std::to_string(Scoring.Score) + " where its messages make it " +
           std::to_string(watch.ScoreSeen);
  }
};

TEST_P(RandomPlayTest, DaysStaySoundUnderRandomCommands) {
  const TPlayCase c = GetParam();
  std::mt19937 setup(c.Seed);
  TempDirectory dir;
  FillProgramDir(dir, setup);
  Program program(dir.Dir());
  program.window.ShowWindow();
  program.window.Activate();
  SeedRandom(c.Seed * 2654435761u + 17);
  program.platform.forms.QueueScript(
      "VORTnews", FormScript().Choose("DiffLevel", c.LevelItem).Choose("SelectDay", c.DayItem).Press("OKbutton"));

  RandomPlayer player(program, dir, c.Seed);
  TDayWatch watch;
  // The usual suite's days are held to their saves; a soak's have none kept.
  const bool heldToSaves = c.Seed < kFirstSoakSeed;
  const held_saves::TCheckingKeptAnswers checking(c.Checked);
  held_saves::THeldDay held("random-play-" + DayName(c));
  ShellHooks.AfterStep = [&] {
    ++watch.Steps;
    if (heldToSaves) held.AfterStep();
    if (player.TakeReloaded()) {
      TakeMessages(program, watch);
      watch.ScoreSeen = Scoring.Score;
    }
    std::string fault = player.TakeFailures();
    if (fault.empty()) fault = TakeMessages(program, watch);
    if (fault.empty()) fault = invariants::FirstViolation();
    if (fault.empty()) return;
    watch.Fault = "after step " + std::to_string(watch.Steps) + ", at minute " + std::to_string(Clock.GameTime) +
                  ": " + fault;
    player.Stop();
    // Ends the day here: the game loop reports it and the program ends.
    throw std::runtime_error(watch.Fault);
  };
  player.Begin();
  program.window.PressStartButton(StartButton::New);
  player.Stop();
  // The soak's log says what each day played.
  std::cout << "played " << testing::UnitTest::GetInstance()->current_test_info()->name() << ": "
            << player.Commands() << " commands" << std::endl;

  std::string replay = "replay with --gtest_filter='*" +
                       std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "'";
  if (c.Seed >= kFirstSoakSeed) {
    replay += " and GLENVARR_SOAK_SEEDS=1 GLENVARR_SOAK_FIRST=" + std::to_string(c.Seed);
  }
  replay += "\nthe last commands:\n" + player.Recent();
  ASSERT_EQ(watch.Fault, "") << replay;
  EXPECT_EQ(player.TakeFailures(), "") << replay;
  // The day's closing penalties are named in their messages too.
  if (!player.TakeReloaded()) {
    EXPECT_EQ(TakeMessages(program, watch), "") << replay;
  }
  EXPECT_EQ(invariants::FirstViolation(), "") << "at the end of the day\n" << replay;
  EXPECT_TRUE(Loop.SessionEnded) << replay;
  EXPECT_TRUE(program.platform.app.Terminated());
  // The same day, seed and commands save the same game every hour.
  if (heldToSaves) {
    held.EndOfDay();
    EXPECT_EQ(held.Differences(), "") << replay;
  }
  EXPECT_GE(player.Commands(), kCommandsPerDay) << replay;
  EXPECT_GE(watch.Steps, 3 * 1440 - 3) << replay;
  RecordProperty("commands", player.Commands());
  std::string pages;
  for (const int32_t shown : player.PagesShown()) pages += std::to_string(shown) + " ";
  RecordProperty("info pages shown", pages);
}

// Each day kind at three levels with fixed seeds, each played with the kept
// answers checked and as shipped; with GLENVARR_SOAK_SEEDS
// set, that many more seeds from GLENVARR_SOAK_FIRST on, each played on
// every day kind and level.
std::vector<TPlayCase> PlayCases() {
  std::vector<TPlayCase> cases;
  uint32_t seed = 1;
  for (int32_t day = 0; day < 3; ++day) {
    for (int32_t level : {0, 2, 4}) {
      for (const bool checked : {true, false}) cases.push_back({day, level, seed, checked});
      ++seed;
    }
  }
  const char* soak = std::getenv("GLENVARR_SOAK_SEEDS");
  const char* first = std::getenv("GLENVARR_SOAK_FIRST");
  const int32_t more = soak != nullptr ? std::atoi(soak) : 0;
  const uint32_t from = first != nullptr ? static_cast<uint32_t>(std::strtoul(first, nullptr, 10)) : kFirstSoakSeed;
  for (int32_t n = 0; n < more; ++n) {
    for (int32_t day = 0; day < 3; ++day) {
      for (int32_t level = 0; level < 5; ++level) cases.push_back({day, level, from + static_cast<uint32_t>(n)});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Days, RandomPlayTest, testing::ValuesIn(PlayCases()), CaseName);

}  // namespace
