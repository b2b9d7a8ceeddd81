#pragma once

#include <cstdint>

// The commands that act on the origin road (CurrentRoad) without moving
// anything to another road: coupling and uncoupling at one of its ends,
// turning a loco on a turntable and running a light engine round to the
// other end of its road. They work on the command cycle's snapshot (Origin)
// and the loco choice in MoveCommand. Where the right choice is not clear,
// the coupling page lets the player decide.

void Couple();
void Uncouple();
// The turntable CurrentRoad turns MovingLoco.
void TurnOnTurntable();
// MovingLoco (with SecondLoco) runs round to the other end of CurrentRoad.
void RunRound();

// Whether the Shore Road turntable is long enough for a loco of class c.
bool ShoreRoadTurntableTakes(int32_t locoClass);

// The road with the Shore Road turntable.
inline constexpr int32_t kShoreRoadTurntable = 25;
