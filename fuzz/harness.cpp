#include "fuzz/harness.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "core/rules/arrivals.h"
#include "core/rules/game_reset.h"
#include "core/rules/road_table.h"
#include "core/rules/sim_step.h"
#include "core/rules/state_invariants.h"
#include "core/services/settings.h"
#include "core/services/system.h"
#include "core/services/text_screen.h"
#include "core/tables/game_state.h"
#include "core/tables/random.h"
#include "platform/headless/headless_platform.h"
#include "ui/files/saved_game.h"

namespace fuzzing {
namespace {

// The headless services of the program now running; a fresh program gets a
// fresh set, its virtual clock at 0 again.
std::unique_ptr<platform::headless::HeadlessPlatform> Headless;

platform::headless::HeadlessPlatform& Platform() { return *Headless; }

std::string Folder;

}  // namespace

// A libFuzzer run ends in _Exit after a crash, a timeout or an interrupt, so
// that no exit handler of the target's would run: the folder is removed by a
// watcher process instead, which waits on a pipe that only the target holds
// open and removes the folder once the target is gone.
std::string FolderRemovedAtEnd(const std::string& prefix) {
  std::string folder = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (::mkdtemp(folder.data()) == nullptr) std::abort();
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) std::abort();
  const pid_t watcher = ::fork();
  if (watcher < 0) std::abort();
  if (watcher == 0) {
    ::close(ends[1]);
    // An interrupt from the terminal reaches the whole process group; the
    // watcher outlives the target so as to clean up after it.
    std::signal(SIGINT, SIG_IGN);
    std::signal(SIGTERM, SIG_IGN);
    std::signal(SIGHUP, SIG_IGN);
    char byte = 0;
    for (;;) {
      const ssize_t n = ::read(ends[0], &byte, 1);
      if (n == 0 || (n < 0 && errno != EINTR)) break;
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    ::_exit(0);
  }
  ::close(ends[0]);
  // The write end stays open, unused, for as long as the target lives.
  return folder;
}

void StartProgram(const std::string& folder) {
  Headless.reset();
  Headless = std::make_unique<platform::headless::HeadlessPlatform>();
  platform::headless::HeadlessPlatform& p = Platform();
  Folder = folder;
  ResetWholeState();
  TextScreen.ScreenCanvas = &p.window.ClientCanvas();
  TextScreen.ScreenForm = &p.window;
  SetScreenSize(32, 100);
  TextScreen.FontSize = 10;
  SetUpScreenFont();
  p.dialogs.ClearCalls();
  p.canvas().ClearRecord();
  InitGameState();
  SeedRandom(7);
  Settings.WaitOnError = true;
  BuildRoadTable();
  InitAllPlaceArrivals();
  SystemInfo.SimCode = kSimCode;
  SystemInfo.ProgramDate = "15/12/2026";
  SystemInfo.SaveDir = folder;
  SystemInfo.SaveFileName = folder + "/fuzz.sav";
}

bool LoadBytes(const uint8_t* data, size_t size) {
  StartProgram(Folder);
  {
    std::ofstream out(SystemInfo.SaveFileName, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  Clock.GameTime = -1;
  const bool loaded = LoadGame();
  Platform().dialogs.ClearCalls();
  return loaded;
}

bool SaveAndLoadAgain() {
  const std::string first = SystemInfo.SaveFileName;
  SystemInfo.SaveFileName = first + ".again";
  bool again = SaveGame();
  Clock.GameTime = -1;
  again = again && LoadGame();
  SystemInfo.SaveFileName = first;
  Platform().dialogs.ClearCalls();
  return again;
}

std::string RunSteps(int32_t steps) {
  std::string fault;
  for (int32_t i = 1; i <= steps && !Clock.SessionOver && fault.empty(); ++i) {
    SimulationStep();
    fault = invariants::FirstViolation();
    if (!fault.empty()) fault = "step " + std::to_string(i) + " after the load: " + fault;
  }
  Platform().dialogs.ClearCalls();
  Platform().canvas().ClearRecord();
  return fault;
}

}  // namespace fuzzing
