// The fuzz targets' corpora replayed as ordinary tests, so that a file that
// once crashed the loader or the settings reader is tried on every build,
// with or without a fuzzer; and the targets' folder seen to go when they end.

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/rules/game_reset.h"
#include "core/tables/game_state.h"
#include "daydata/invariants.h"
#include "fuzz/harness.h"
#include "fuzz/settings_rules.h"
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
// file of the corpus is loaded, holding every invariant and keeping them
// through the steps it plays, or refused without harm; what loads is saved
// and loaded again.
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
    // Every step played from it keeps the rules of play: a seed for ten
    // minutes, any other file for the fuzz target's two.
    EXPECT_EQ(fuzzing::RunSteps(IsSeed(file) ? 30 : 6), "");
  }
}

// Every settings file of the corpus gives settings the game can run with,
// and is written so that it reads back the same, or left byte for byte with
// an answer that is true of it: the settings fuzz target's rules.
TEST_F(FuzzCorpusTest, EverySettingsFileOfTheCorpusKeepsTheGamesRules) {
  const std::vector<std::filesystem::path> files = CorpusFiles(GLENVARR_SOURCE_DIR "/fuzz/corpus/settings");
  ASSERT_FALSE(files.empty());
  for (const std::filesystem::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    ResetWholeState();
    EXPECT_EQ(fuzzing::BrokenSettingsRule(dir.Dir(), ReadWholeFile(file)), "");
  }
}

// The folder a fuzz target writes in goes when the target ends, however it
// ends: a libFuzzer run ends in _Exit after a crash, a timeout or an
// interrupt, and a run can be killed.
TEST(FuzzFolderTest, TheTargetsFolderIsRemovedHoweverTheTargetEnds) {
  struct Case {
    const char* name;
    void (*end)();
  };
  const Case cases[] = {
      {"an exit that runs no handlers, as after a crash", [] { std::_Exit(1); }},
      {"killed", [] { ::raise(SIGKILL); }},
  };
  // The watcher the target leaves behind becomes this process's child, so
  // that its end can be waited for.
  ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const pid_t target = ::fork();
    if (target == 0) {
      ::close(ends[0]);
      const std::string folder = fuzzing::FolderRemovedAtEnd("glenvarr-fuzz-test");
      WriteWholeFile(folder + "/fuzz.sav", "a file the target wrote");
      if (::write(ends[1], folder.data(), folder.size()) != static_cast<ssize_t>(folder.size())) std::_Exit(2);
      c.end();
    }
    ::close(ends[1]);
    std::string folder;
    char buffer[256];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) folder.append(buffer, static_cast<size_t>(n));
    ::close(ends[0]);
    int status = 0;
    while (::waitpid(-1, &status, 0) > 0 || errno == EINTR) {
    }
    ASSERT_FALSE(folder.empty());
    EXPECT_FALSE(std::filesystem::exists(folder)) << folder;
  }
  ::prctl(PR_SET_CHILD_SUBREAPER, 0);
}

}  // namespace
