#pragma once

#include <cstdint>

// The game's global state. Every table and single variable of the running
// game is declared here, grouped by what it describes; each group is one
// struct with one global instance.

// The clock of the day being played.
struct TClock {
  // Minutes since midnight of the day played; -1 = no game loaded.
  int32_t GameTime = -1;
  int32_t StepsLeftInMinute = 3;
  int32_t SessionStartTime = 0;
  int32_t SessionEndTime = 1440;
  bool SessionOver = false;
  int32_t SpeedUpCountdown = 0;
  bool SpeededUp = false;
  bool StepRequested = false;
  bool SkipNextStep = false;
};

inline TClock Clock;

// Puts every global of the game (tables, clock, settings, text screen,
// message history and input flags) back to its start-of-program form, as at
// program start. For tests and for nothing else: the game itself starts once.
void ResetWholeState();
