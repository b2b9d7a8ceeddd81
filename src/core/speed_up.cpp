/*
 * Ends a speed-up: clears the flag, restarts its countdown and puts the step timer back to the
 * game speed.
 */
#include "core/speed_up.h"

#include "core/game_state.h"
#include "core/settings.h"
#include "core/shell_hooks.h"
#include "platform/step_timer.h"

void CancelSpeedUp() {
  Clock.SpeededUp = false;
  Clock.SpeedUpCountdown = kSpeedUpSteps;
  if (ShellHooks.StepTimer != nullptr) {
    ShellHooks.StepTimer->SetInterval(StepSeconds[Settings.Speed] * 1000);
  }
}
