#include "core/rules/speed_up.h"

#include "core/services/settings.h"
#include "core/tables/game_state.h"
#include "core/tables/shell_hooks.h"
#include "platform/step_timer.h"

void CancelSpeedUp() {
  Clock.SpeededUp = false;
  Clock.SpeedUpCountdown = kSpeedUpSteps;
  if (ShellHooks.StepTimer != nullptr) {
    ShellHooks.StepTimer->SetInterval(StepSeconds[Settings.Speed] * 1000);
  }
}
