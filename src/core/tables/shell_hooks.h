#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/step_timer.h"

// The points where the simulation reaches the window, bound by the shell at
// start-up so that the core needs to know nothing of the window itself.
struct TShellHooks {
  // The main window's step timer, whose interval the speed-up sets.
  platform::StepTimer* StepTimer = nullptr;
  // Called at every full game hour before the end time while AutoSave is on.
  std::function<void()> AutoSave;
  // Called by the game loop after each simulation step it takes; nothing in
  // the game binds it, tests watch the state there.
  std::function<void()> AfterStep;
  // Called with every gain (points above 0) and loss (points below 0) as it
  // is scored, whether or not the score log is kept; nothing in the game
  // binds it: the picture tool counts the losses of its scripted day there.
  std::function<void(int32_t points, const std::string& reason)> Scored;
};

inline TShellHooks ShellHooks;
