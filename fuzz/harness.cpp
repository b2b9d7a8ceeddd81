#include "fuzz/harness.h"

#include <fstream>
#include <memory>

#include "core/rules/arrivals.h"
#include "core/rules/game_reset.h"
#include "core/rules/road_table.h"
#include "core/rules/sim_step.h"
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

void RunSteps(int32_t steps) {
  for (int32_t i = 0; i < steps && !Clock.SessionOver; ++i) SimulationStep();
  Platform().dialogs.ClearCalls();
  Platform().canvas().ClearRecord();
}

}  // namespace fuzzing
