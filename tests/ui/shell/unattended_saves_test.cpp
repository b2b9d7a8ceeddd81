// Whole days nobody plays, through the real game loop on the headless double,
// held to the game's own saves of earlier runs: every kept hour's file and
// the day's end must come out byte for byte the same. A change that makes
// the game faster must change nothing it plays.
//
// The kept files are remade, after a change meant to alter the game, with
//   GLENVARR_REMAKE_SAVES=1 ./bin/glenvarr_ui_tests --gtest_filter='Days/UnattendedSavesTest.*'
// (see tests/support/held_saves.h).

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/tables/game_state.h"
#include "core/tables/random.h"
#include "core/tables/shell_hooks.h"
#include "platform/headless/headless_platform.h"
#include "support/headless_program.h"
#include "support/held_saves.h"
#include "support/temp_directory.h"
#include "ui/shell/main_window.h"

namespace {

namespace fs = std::filesystem;
using platform::StartButton;
using platform::headless::FormScript;
using testing_program::Program;

struct TUnattendedCase {
  int32_t DayItem;    // of the new-game dialog: 0 weekday, 1 Saturday, 2 Sunday
  int32_t LevelItem;  // 0 "Very easy" (5) .. 4 "Very hard" (25)
  uint32_t Seed;
  // Whether the kept answers are checked at every use, as the test build
  // does, or taken as the shipped program takes them.
  bool Checked = true;
};

// The day's name, that of the saves it is held to.
std::string DayName(const TUnattendedCase& c) {
  static const char* const kDays[] = {"Weekday", "Saturday", "Sunday"};
  return std::string(kDays[c.DayItem]) + "Level" + std::to_string((c.LevelItem + 1) * 5) + "Seed" +
         std::to_string(c.Seed);
}

std::string CaseName(const TUnattendedCase& c) { return DayName(c) + (c.Checked ? "" : "Shipped"); }

class UnattendedSavesTest : public testing::TestWithParam<TUnattendedCase> {};

TEST_P(UnattendedSavesTest, EveryHourSavesAsBefore) {
  const TUnattendedCase c = GetParam();
  // A program directory of its own, so that days run side by side keep
  // their autosaves apart; the settings are the defaults.
  TempDirectory dir;
  testing_program::FillProgramFolder(dir.Path());
  Program program(dir.Dir());
  program.Start();
  SeedRandom(c.Seed);
  program.platform.forms.QueueScript(
      "VORTnews", FormScript().Choose("DiffLevel", c.LevelItem).Choose("SelectDay", c.DayItem).Press("OKbutton"));

  const held_saves::TCheckingKeptAnswers checking(c.Checked);
  held_saves::THeldDay held("unattended-" + DayName(c));
  ShellHooks.AfterStep = [&] {
    held.AfterStep();
    // The double keeps what it was shown; a whole day of it is not needed.
    program.platform.dialogs.ClearCalls();
    program.window.Recording().ClearRecord();
    program.platform.sound.Clear();
  };
  program.window.PressStartButton(StartButton::New);
  ASSERT_TRUE(Loop.SessionEnded);
  held.EndOfDay();
  EXPECT_EQ(held.Differences(), "");
}

std::vector<TUnattendedCase> UnattendedCases() {
  std::vector<TUnattendedCase> cases;
  for (int32_t day = 0; day < 3; ++day) {
    for (int32_t level : {0, 2, 4}) {
      for (uint32_t seed : {1u, 2u}) {
        for (const bool checked : {true, false}) cases.push_back({day, level, seed, checked});
      }
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Days, UnattendedSavesTest, testing::ValuesIn(UnattendedCases()),
                         [](const testing::TestParamInfo<TUnattendedCase>& info) { return CaseName(info.param); });

}  // namespace
