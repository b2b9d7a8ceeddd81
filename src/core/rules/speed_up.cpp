#include "core/rules/speed_up.h"

#include "core/services/settings.h"
#include "core/tables/game_state.h"
#include "core/tables/shell_hooks.h"
#include "platform/step_timer.h"

void CancelSpeedUp() {
  Clock.SpeededUp = false;
  Clock.SpeedUpCountdown = kSpeedUpSteps;
  if (ShellHooks.StepTimer != nullptr) {
    // Mended: the speed was read unclamped here, the one arming of the timer
    // that did not bring it into range first.
    ShellHooks.StepTimer->SetInterval(StepIntervalMs(Settings.Speed));
  }
}
