// Feeds bytes to the settings reader as the settings file; whatever it reads
// must be settings the game can run with, and writing them back and reading
// them again must give the same settings. A file over the size limit gives
// the defaults and is never written.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "core/services/settings.h"
#include "core/services/system.h"
#include "core/services/text_screen.h"
#include "fuzz/harness.h"
#include "platform/ini_file.h"

namespace {

std::string Folder;

// A font size the window can take, or the one in use.
void RequireRunnable(const TSettings& s, int32_t fontInUse) {
  if (s.Speed < kFastestSpeed || s.Speed > kSlowestSpeed) std::abort();
  const bool fontFits = s.FontSizeSetting >= kSmallestFontSize && s.FontSizeSetting <= kLargestFontSize;
  if (!fontFits && s.FontSizeSetting != fontInUse) std::abort();
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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
  if (size > platform::IniFile::kMaxBytes) {
    // Too large to be a settings file: nothing of it is taken, and it is
    // left byte for byte as it is.
    TSettings defaults;
    defaults.FontSizeSetting = 10;
    if (!Same(first, defaults)) std::abort();
    if (WriteSettings() != TSettingsFault::TooLarge) std::abort();
    const std::string kept = FileBytes(Folder + kSettingsFileName);
    if (kept.size() != size || kept.compare(0, size, reinterpret_cast<const char*>(data), size) != 0) std::abort();
    return 0;
  }
  if (WriteSettings() != TSettingsFault::None) std::abort();
  Settings = TSettings{};
  ReadSettings();
  if (!Same(first, Settings)) std::abort();
  return 0;
}
