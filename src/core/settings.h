#pragma once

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
