// Not part of a test program: tests/tools/check_refused.cmake compiles this
// file as it stands, which must build, and once with REFUSED set to each case
// below, which the compiler must refuse at the line marked "refused n:" with
// a first error that matches the pattern after the mark (the wording of
// g++ | the wording of clang). Each case is a way a rule could write a
// counted table without meaning to, or count a timer down outside the
// simulation step.
#include <array>
#include <cstdint>
#include <utility>

#include "core/tables/counted_rows.h"

namespace {

uint64_t Changes = 0;
TCountedRows<int32_t, 4, Changes> Timers;
TCountedRows<std::array<int32_t, 3>, 4, Changes> Pairs;

}  // namespace

// What the rules do: every write in its own statement, and reads. A handle
// given a name writes only through std::move, and counts when it writes (as
// the saved game's reader does, which reads a field and then writes it).
int32_t Accepted() {
  Timers.Write(1) = 2;
  Timers.Write(1) += 1;
  --Timers.Write(1);
  Pairs.Write(1)[2] = 3;
  Pairs.Write(2) = {};
  Pairs.Write(3) = Pairs[1];
  auto&& row = Timers.Write(2);
  std::move(row) = 4;
  return Timers[1] + Pairs[1][2];
}

#if REFUSED == 1
// A reference to a row, to write through it later.
void Refused() {
  int32_t& row = Timers.Write(1);  // refused 1: invalid initialization of non-const reference|non-const lvalue reference to type 'int32_t'
  row = 2;
}
#elif REFUSED == 2
// The handle held by an lvalue reference.
void Refused() {
  auto& row = Timers.Write(1);  // refused 2: cannot bind non-const lvalue reference|non-const lvalue reference to type 'TCellWrite
  std::move(row) = 2;
}
#elif REFUSED == 3
// A handle given a name writes as a plain assignment: only a temporary, or
// a name moved from, writes.
void Refused() {
  auto&& row = Timers.Write(1);
  row = 2;  // refused 3: passing 'TCellWrite<.*>' as 'this' argument|no viable overloaded '='
}
#elif REFUSED == 4
void Refused() {
  auto row = Timers.Write(1);
  row += 2;  // refused 4: passing 'TCellWrite<.*>' as 'this' argument|no viable overloaded '[+]='
}
#elif REFUSED == 5
void Refused() {
  auto entry = Pairs.Write(1)[2];
  entry = 2;  // refused 5: passing 'TCellWrite<.*>' as 'this' argument|no viable overloaded '='
}
#elif REFUSED == 6
// A handle passed on as a copy, or moved into another.
void Refused() {
  auto&& row = Timers.Write(1);
  auto other = std::move(row);  // refused 6: use of deleted function|call to deleted constructor
  std::move(other) = 2;
}
#elif REFUSED == 7
// A countdown outside the step.
void Refused() {
  Timers.CountDown(1);  // refused 7: no matching function for call to 'TCountedRows<.*>::CountDown\(int\)'|no matching member function for call to 'CountDown'
}
#elif REFUSED == 8
void Refused() {
  Timers.CountDown(TStepTurn{}, 1);  // refused 8: is private within this context|calling a private constructor of class 'TStepTurn'
}
#elif REFUSED == 9
void Refused() {
  const TStepTurn turn;  // refused 9: is private within this context|calling a private constructor of class 'TStepTurn'
  Pairs.CountDown(turn, 1, 2);
}
#endif
