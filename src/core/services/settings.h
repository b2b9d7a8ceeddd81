#pragma once

#include <array>
#include <cstdint>

// The player's settings, kept in the settings file between runs.
struct TSettings {
  // 1..8, index into StepSeconds; 1 is the fastest.
  int32_t Speed = 5;
  int32_t FontSizeSetting = 0;
  bool LogOn = false;
  bool SoundOn = true;
  // Messages as modal boxes instead of 2-second status lines.
  bool WaitOnError = false;
  bool ClockRunning = true;
  bool AutoSaveOn = false;
  bool HideLocoData = false;
};

inline TSettings Settings;

inline constexpr int32_t kSlowestSpeed = 8;
inline constexpr int32_t kFastestSpeed = 1;

// The font sizes the screen is ever set in; a Font setting outside them is
// damage and gives the size in use.
inline constexpr int32_t kSmallestFontSize = 6;
inline constexpr int32_t kLargestFontSize = 26;

// Seconds of real time per simulation step for Speed 1..8 (entry 0 unused).
inline constexpr std::array<int32_t, 9> StepSeconds = {0, 1, 2, 3, 4, 5, 7, 10, 20};

// The file the settings are kept in, in the program directory.
inline constexpr const char* kSettingsFileName = "VORT.INI";

// A speed brought into 1..8. Every Speed that comes from outside the program
// (the settings file, a saved game) passes through it before it indexes
// StepSeconds.
int32_t ClampSpeed(int32_t speed);

// The step timer's interval at speed, in milliseconds, the speed brought
// into range first: every arming of the timer at the game's speed reads it.
int32_t StepIntervalMs(int32_t speed);

// Reads the eight settings from section SimCode of the settings file in the
// program directory; a missing file, a file that cannot be read whole or is
// too large, a missing section or key, or an unreadable value gives the
// default, and the font size defaults to the one in use. Of a key given
// twice the first counts. A Speed outside 1..8 is brought into range; a Font
// outside the sizes the screen takes is the size in use. Whether the file
// was read whole is kept in SettingsFileReadWhole for the write at the end.
void ReadSettings();

// False when the last ReadSettings found a file it could not read whole
// (unreadable, or larger than the limit): the settings of the run are then
// the defaults, not the player's, and the file is not written at the end
// even if it has been put right since. True before any read, and when
// there was no file to read.
inline bool SettingsFileReadWhole = true;

// Why the settings file was left as it was at the end of a run.
enum class TSettingsFault {
  None,            // written
  Unwritable,      // an installation directory may be read-only
  Unreadable,      // the file could not be read whole, at the end or when the run began
  TooLarge,        // the file is larger than the limit
  WouldPassLimit,  // within the limit, but written with the settings it would not be
};

// Writes the eight settings to the same section, the font size in use as
// Font, keeping every other section and key of the file. A file that cannot
// be read whole now or could not be when the run began, is too large or
// would grow too large is left byte for byte as it is, so that nothing of
// the player's is lost or junk kept. Answers None when the file was written,
// else why not; the game goes on either way.
TSettingsFault WriteSettings();
