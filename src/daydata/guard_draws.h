#pragma once

#include <cstdint>

#include "core/tables/random.h"

// The draw that a random guard of the day tables takes, uniform over
// 0..n - 1. The game always uses Random, so the guards draw from the one
// generator in table order; a test passes a fixed draw to force every
// optional train of a day in or out.
using TGuardDraw = int32_t (*)(int32_t n);
