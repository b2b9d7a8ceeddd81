#pragma once

// One step of the game: 20 game seconds, a third of a minute. Counts down the
// route elements and roads, rechecks couplings, works traffic, completes the
// moves whose timers run out, runs the loco servicing timers, and at every
// third step advances the clock with that minute's timed events.
void SimulationStep();

// The interval of the step timer once the clock runs fast; the command cycle
// shortens it further while it waits.
inline constexpr int kSpeededUpStepMs = 300;
