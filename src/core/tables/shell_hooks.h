#pragma once

#include <functional>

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
};

inline TShellHooks ShellHooks;
