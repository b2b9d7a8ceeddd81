#include "core/services/settings.h"

#include <algorithm>

#include "core/services/system.h"
#include "core/services/text_screen.h"
#include "platform/ini_file.h"

namespace {

std::string SettingsPath() { return SystemInfo.ProgramDir + kSettingsFileName; }

}  // namespace

int32_t ClampSpeed(int32_t speed) { return std::clamp(speed, kFastestSpeed, kSlowestSpeed); }

int32_t StepIntervalMs(int32_t speed) { return StepSeconds[ClampSpeed(speed)] * 1000; }

void ReadSettings() {
  const platform::IniFile ini(SettingsPath());
  SettingsFileReadWhole = ini.State() == platform::IniFile::ReadState::Whole;
  const std::string& section = SystemInfo.SimCode;
  const TSettings defaults;
  Settings.Speed = ClampSpeed(ini.ReadInteger(section, "Speed", defaults.Speed));
  const int32_t font = ini.ReadInteger(section, "Font", TextScreen.FontSize);
  const bool fontFits = font >= kSmallestFontSize && font <= kLargestFontSize;
  Settings.FontSizeSetting = fontFits ? font : TextScreen.FontSize;
  Settings.LogOn = ini.ReadBool(section, "Log", defaults.LogOn);
  Settings.SoundOn = ini.ReadBool(section, "Sound", defaults.SoundOn);
  Settings.WaitOnError = ini.ReadBool(section, "Wait", defaults.WaitOnError);
  Settings.ClockRunning = ini.ReadBool(section, "Clock", defaults.ClockRunning);
  Settings.AutoSaveOn = ini.ReadBool(section, "AutoSave", defaults.AutoSaveOn);
  Settings.HideLocoData = ini.ReadBool(section, "HideLoco", defaults.HideLocoData);
}

TSettingsFault WriteSettings() {
  platform::IniFile ini(SettingsPath());
  switch (ini.State()) {
    case platform::IniFile::ReadState::Unreadable:
      return TSettingsFault::Unreadable;
    case platform::IniFile::ReadState::TooLarge:
      return TSettingsFault::TooLarge;
    case platform::IniFile::ReadState::Whole:
      break;
  }
  // Mended: a file that could not be read whole when the run began (a read
  // failing part way, too large, mode 0200) and was whole at the end was
  // rewritten with the defaults the run had played with, over the player's
  // own settings.
  if (!SettingsFileReadWhole) return TSettingsFault::Unreadable;
  const std::string& section = SystemInfo.SimCode;
  ini.WriteInteger(section, "Speed", Settings.Speed);
  ini.WriteInteger(section, "Font", TextScreen.FontSize);
  ini.WriteBool(section, "Log", Settings.LogOn);
  ini.WriteBool(section, "Sound", Settings.SoundOn);
  ini.WriteBool(section, "Wait", Settings.WaitOnError);
  ini.WriteBool(section, "Clock", Settings.ClockRunning);
  ini.WriteBool(section, "AutoSave", Settings.AutoSaveOn);
  ini.WriteBool(section, "HideLoco", Settings.HideLocoData);
  if (ini.UpdateFile()) return TSettingsFault::None;
  // A file near the limit that the game's keys, and the CR LF every line is
  // written with, would take past it.
  return ini.Contents().size() > platform::IniFile::kMaxBytes ? TSettingsFault::WouldPassLimit
                                                               : TSettingsFault::Unwritable;
}
