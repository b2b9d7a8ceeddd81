#pragma once

#include "core/tables/counted_rows.h"

// The step's turn, for the tests of the counted tables and of kept answers
// that count a timer down without running a whole step. Nothing in src/ may
// name this (tools/check_rooms.py refuses it): there only the simulation
// step counts timers down.
class TStepTurnForTests {
 public:
  static TStepTurn Make() { return TStepTurn(); }
};
