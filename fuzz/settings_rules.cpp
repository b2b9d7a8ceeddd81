#include "fuzz/settings_rules.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "core/services/settings.h"
#include "core/services/system.h"
#include "core/services/text_screen.h"
#include "fuzz/harness.h"
#include "platform/ini_file.h"

namespace fuzzing {
namespace {

// The font size in use when the settings are read.
constexpr int32_t kFontInUse = 10;

// The most that writing the game's section adds to a file: a blank line and
// the section's header "[GV47]" when the section is new, and for each of the
// eight keys either a new line (a name of at most 8 letters, "=", a value of
// at most 11 characters and CR LF) or a value written over the old one (at
// most 11 characters more).
constexpr size_t kGameSectionBytes = 2 + 8 + 8 * (8 + 1 + 11 + 2);

// The largest the file can become when it is written: every line is written
// with CR LF, a byte more than a line that ends in LF alone and two more for
// a last line with no end, and the game's section is added.
size_t LargestRewrite(const std::string& bytes) {
  return bytes.size() + static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 2 + kGameSectionBytes;
}

void PutFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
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

std::string BrokenRunnable(const TSettings& s) {
  if (s.Speed < kFastestSpeed || s.Speed > kSlowestSpeed) return "a Speed outside 1..8 was read";
  const bool fontFits = s.FontSizeSetting >= kSmallestFontSize && s.FontSizeSetting <= kLargestFontSize;
  if (!fontFits && s.FontSizeSetting != kFontInUse) return "a Font the screen does not take was read";
  return "";
}

// Why the file was left as it was, where the answer is not true of it.
std::string BrokenFaultAnswer(TSettingsFault fault, const std::string& bytes) {
  const bool pastLimit = bytes.size() > platform::IniFile::kMaxBytes;
  switch (fault) {
    case TSettingsFault::None:
      return "";
    case TSettingsFault::TooLarge:
      return pastLimit ? "" : "a file within the limit was answered as too large";
    case TSettingsFault::WouldPassLimit:
      if (pastLimit) return "a file past the limit was answered as one that writing would take past it";
      return LargestRewrite(bytes) > platform::IniFile::kMaxBytes
                 ? ""
                 : "a file that writing cannot take past the limit was answered as one it would";
    case TSettingsFault::Unwritable:
    case TSettingsFault::Unreadable:
      return "a file the game may read and write, in a folder it may write, was answered as unreadable or "
             "unwritable";
  }
  return "an answer that is no fault";
}

}  // namespace

std::string BrokenSettingsRule(const std::string& folder, const std::string& bytes) {
  SystemInfo.SimCode = kSimCode;
  SystemInfo.ProgramDir = folder;
  TextScreen.FontSize = kFontInUse;
  const std::string path = folder + kSettingsFileName;
  PutFile(path, bytes);
  ReadSettings();
  const TSettings read = Settings;
  if (std::string broken = BrokenRunnable(read); !broken.empty()) return broken;
  const bool pastLimit = bytes.size() > platform::IniFile::kMaxBytes;
  TSettings defaults;
  defaults.FontSizeSetting = kFontInUse;
  if (pastLimit && !Same(read, defaults)) return "a file past the limit gave settings of its own";

  // The font in use is the one read, as the window would take it.
  TextScreen.FontSize = read.FontSizeSetting;
  const TSettingsFault fault = WriteSettings();
  if (std::string broken = BrokenFaultAnswer(fault, bytes); !broken.empty()) return broken;
  const std::string after = FileBytes(path);
  if (fault != TSettingsFault::None) {
    if (after != bytes) return "a file left as it was is not byte for byte the same";
    if (!pastLimit) return "";
    // Put right during the run: what the run played with are the defaults,
    // not the player's settings.
    const std::string putRight = bytes.substr(0, platform::IniFile::kMaxBytes / 16);
    PutFile(path, putRight);
    if (WriteSettings() != TSettingsFault::Unreadable) {
      return "a file past the limit when the run began, put right during it, was not answered as unreadable";
    }
    return FileBytes(path) == putRight ? "" : "a file put right during the run was written";
  }
  if (pastLimit) return "a file past the limit was written";
  if (after.size() > platform::IniFile::kMaxBytes) return "the file was written past the limit";
  Settings = TSettings{};
  ReadSettings();
  return Same(read, Settings) ? "" : "the settings written read back differently";
}

}  // namespace fuzzing
