// The fuzz targets' corpora replayed as ordinary tests, so that a file that
// once crashed the loader or the settings reader is tried on every build,
// with or without a fuzzer.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/rules/game_reset.h"
#include "core/services/settings.h"
#include "core/services/system.h"
#include "core/services/text_screen.h"
#include "core/tables/game_state.h"
#include "daydata/invariants.h"
#include "fuzz/harness.h"
#include "support/temp_directory.h"

namespace {

std::vector<std::filesystem::path> CorpusFiles(const std::string& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

bool IsSeed(const std::filesystem::path& file) { return file.extension() == ".sav"; }

class FuzzCorpusTest : public ::testing::Test {
 protected:
  ~FuzzCorpusTest() override { ResetWholeState(); }
  TempDirectory dir;
};

// Every seed, a real file of the game's own save, loads into a game that
// holds every invariant and goes on holding them as it plays; every other
// file of the corpus is loaded, holding every invariant, or refused without
// harm; what loads is saved and loaded again, and plays.
TEST_F(FuzzCorpusTest, EverySavedGameOfTheCorpusLoadsOrIsRefusedAndWhatLoadsPlays) {
  const std::vector<std::filesystem::path> files = CorpusFiles(GLENVARR_SOURCE_DIR "/fuzz/corpus/load");
  ASSERT_EQ(std::count_if(files.begin(), files.end(), IsSeed), 6) << "a fresh and a midday file of each day kind";
  for (const std::filesystem::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    fuzzing::StartProgram(dir.Path().string());
    const std::string bytes = ReadWholeFile(file);
    const bool loaded = fuzzing::LoadBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    if (!loaded) {
      EXPECT_FALSE(IsSeed(file)) << "a seed was refused";
      continue;
    }
    // Whatever the loader takes holds every rule of play.
    ASSERT_EQ(invariants::FirstViolation(), "") << "after the load";
    EXPECT_TRUE(fuzzing::SaveAndLoadAgain()) << "what loaded could not be saved and loaded again";
    if (!IsSeed(file)) {
      fuzzing::RunSteps(6);
      continue;
    }
    for (int step = 1; step <= 30; ++step) {
      fuzzing::RunSteps(1);
      const std::string fault = invariants::FirstViolation();
      ASSERT_EQ(fault, "") << "step " << step << " after the load";
    }
  }
}

// Every settings file of the corpus gives settings the game can run with.
TEST_F(FuzzCorpusTest, EverySettingsFileOfTheCorpusGivesSettingsTheGameCanRunWith) {
  const std::vector<std::filesystem::path> files = CorpusFiles(GLENVARR_SOURCE_DIR "/fuzz/corpus/settings");
  ASSERT_FALSE(files.empty());
  for (const std::filesystem::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    ResetWholeState();
    SystemInfo.SimCode = fuzzing::kSimCode;
    SystemInfo.ProgramDir = dir.Dir();
    TextScreen.FontSize = 10;
    std::filesystem::copy_file(file, dir.File(kSettingsFileName), std::filesystem::copy_options::overwrite_existing);
    ReadSettings();
    EXPECT_GE(Settings.Speed, kFastestSpeed);
    EXPECT_LE(Settings.Speed, kSlowestSpeed);
    EXPECT_TRUE((Settings.FontSizeSetting >= kSmallestFontSize && Settings.FontSizeSetting <= kLargestFontSize) ||
                Settings.FontSizeSetting == 10);
  }
}

}  // namespace
