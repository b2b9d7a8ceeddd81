#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/tables/counted_rows.h"
#include "core/tables/game_state.h"

// The test build's check of the roads the simulation step passed over: each
// is stepped as the shipped step would have stepped it, and its step must
// change nothing. What it would change is found by comparing the whole of
// the running game, every global table and variable a road's step can
// reach (core/rules/step_check.cpp lists them, each as its type has it),
// with what it was before, and is put back, so that the checked build
// plays on as the shipped one does even where the check finds a fault.

// A road's step as the check takes it.
struct TRoadStep {
  // Whether the step calls any rule on road r. A road without one the step
  // only names the current road, by its first test, so it is not checked.
  bool (*HasStepToDo)(int32_t r);
  void (*Step)(int32_t r, TStepTurn turn);
  // The rules that act on road r in state S, named for a fault.
  std::string (*RulesActingOn)(int32_t r, TRoadState S);
};

// Steps every road from first to last that has a step to do on the live
// game, within a check (kept_answers::TInCheck): nothing is kept, shown,
// played or waited for. A road whose step changed anything, or showed
// anything, is reported (kept_answers::Report) with its number and code,
// its two states, its timer, whether a coupling change is timed, the rules
// acting and what they changed; what they changed is put back and compared
// again. The road's step names itself the current road; the check puts the
// current road back as the step that passed the road over had it.
void CheckPassedOverRoads(int32_t first, int32_t last, TStepTurn turn, const TRoadStep& step);

// The names of the global objects the check compares, as the source names
// them; the random sequence as "the random sequence".
std::vector<std::string> GameObjectsChecked();
