// Feeds bytes to the settings reader as the settings file; whatever it reads
// must be settings the game can run with, and writing them back and reading
// them again must give the same settings.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/services/settings.h"
#include "core/services/system.h"
#include "core/services/text_screen.h"
#include "fuzz/harness.h"

namespace {

std::string Folder;

// A font size the window can take, or the one in use.
void RequireRunnable(const TSettings& s, int32_t fontInUse) {
  if (s.Speed < kFastestSpeed || s.Speed > kSlowestSpeed) std::abort();
  const bool fontFits = s.FontSizeSetting >= kSmallestFontSize && s.FontSizeSetting <= kLargestFontSize;
  if (!fontFits && s.FontSizeSetting != fontInUse) std::abort();
}

bool Same(const TSettings& a, const TSettings& b) {
  return a.Speed == b.Speed && a.FontSizeSetting == b.FontSizeSetting && a.LogOn == b.LogOn &&
         a.SoundOn == b.SoundOn && a.WaitOnError == b.WaitOnError && a.ClockRunning == b.ClockRunning &&
         a.AutoSaveOn == b.AutoSaveOn && a.HideLocoData == b.HideLocoData;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  Folder = fuzzing::FolderRemovedAtEnd("glenvarr-ini-fuzz") + "/";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SystemInfo.SimCode = "GV47";
  SystemInfo.ProgramDir = Folder;
  TextScreen.FontSize = 10;
  {
    std::ofstream out(Folder + kSettingsFileName, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  ReadSettings();
  RequireRunnable(Settings, 10);
  const TSettings first = Settings;
  // The font in use is the one read, as the window would take it.
  TextScreen.FontSize = Settings.FontSizeSetting;
  if (!WriteSettings()) std::abort();
  Settings = TSettings{};
  ReadSettings();
  if (!Same(first, Settings)) std::abort();
  return 0;
}
