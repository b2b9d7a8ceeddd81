#pragma once

#include <cstdint>

// Steps without any need for action before the clock runs fast.
inline constexpr int32_t kSpeedUpSteps = 15;

// Ends the fast running: the countdown starts again and the step timer's
// interval goes back to the seconds per step of the current Speed. It neither
// starts nor stops the timer.
void CancelSpeedUp();
