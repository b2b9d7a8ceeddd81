// Not part of a test program: tests/tools/check_refused.cmake compiles this
// file as it stands, which must build, and once with REFUSED set to each case
// below, which the compiler must refuse. Each case is a way a rule could
// write a counted table without the write being counted when it happens, or
// count a timer down outside the simulation step.
#include <array>
#include <cstdint>

#include "core/tables/counted_rows.h"

namespace {

uint64_t Changes = 0;
TCountedRows<int32_t, 4, Changes> Timers;
TCountedRows<std::array<int32_t, 3>, 4, Changes> Pairs;

}  // namespace

// What the rules do: every write in its own statement, and reads.
int32_t Accepted() {
  Timers.Write(1) = 2;
  Timers.Write(1) += 1;
  --Timers.Write(1);
  Pairs.Write(1)[2] = 3;
  Pairs.Write(2) = {};
  Pairs.Write(3) = Pairs[1];
  return Timers[1] + Pairs[1][2];
}

#if REFUSED == 1
// A row taken to be written after something else has read the table.
void Refused() {
  auto& row = Timers.Write(1);
  row = 2;
}
#elif REFUSED == 2
void Refused() {
  auto&& row = Timers.Write(1);
  row = 2;
}
#elif REFUSED == 3
void Refused() {
  auto row = Timers.Write(1);
  row = 2;
}
#elif REFUSED == 4
void Refused() {
  auto entry = Pairs.Write(1)[2];
  entry = 2;
}
#elif REFUSED == 5
void Refused() {
  int32_t& row = Timers.Write(1);
  row = 2;
}
#elif REFUSED == 6
// A countdown outside the step.
void Refused() { Timers.CountDown(1); }
#elif REFUSED == 7
void Refused() { Timers.CountDown(TStepTurn{}, 1); }
#elif REFUSED == 8
void Refused() {
  const TStepTurn turn;
  Pairs.CountDown(turn, 1, 2);
}
#endif
