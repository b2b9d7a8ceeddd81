#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

// Tables whose changes are counted, and their counts. A counted table is
// read like an array, and a read is only a read; it is written only through
// its marked calls: Write(i) = value writes row i (Write(i)[j] = value one
// entry of a row that is an array), WriteAll sets every row, and assigning a
// whole table writes every row. Each of those adds one to the count of the
// table's group at the moment it writes, so a grep for them lists every
// writer, and an answer worked out from the tables stands while the counts it
// was worked out at stand (core/tables/kept_answer.h). Copying a table into a
// new one writes no table that exists and counts nothing: saving a game
// copies the running tables so.
//
// What Write(i) hands out is no reference to the row but a handle that
// counts when it writes, whenever that is: a handle made and not yet
// written through counts nothing, one written through counts then. It is
// meant to be written in the statement that makes it. The compiler refuses
// a reference to the row (`int32_t& row = T.Write(i)`), an lvalue reference
// to the handle, a copy or a move of it, and a plain write through a handle
// kept in a name; a handle kept in a name (`auto&& row = T.Write(i)`, or a
// parameter) writes only as `std::move(row) = value`, a call a grep finds,
// as the saved game's reader does. So no write goes uncounted, and one made
// after a kept answer was worked out is counted after it.
//
// A timer counts down by one at each step with CountDown, which is not
// counted unless the timer runs out: one that reaches 0 is counted as a
// change. So while a group's count stands every timer of it that was above
// 0 is still above 0, each one less at every step, and one at 0 is at 0.
// Only the simulation step counts timers down: every countdown asks for the
// step's turn (TStepTurn), which the step alone can make.
//
// RoadChanges counts the roads' states, occupants, couplings, coupling
// timers and loco slots with the slot counts; RoadTimerChanges the roads'
// timers; TrainChanges every column of the arrivals, the departures, the
// traffic and the portions; LocoLocationChanges the locos' locations;
// ElementTimerChanges the route elements' timers. The road table's fixed
// columns (kind, length, place, area, code) are built once per run and the
// other columns of the locos, the places and the day's small event tables
// are not counted: nothing that is kept reads them.
inline uint64_t RoadChanges = 0;
inline uint64_t RoadTimerChanges = 0;
inline uint64_t TrainChanges = 0;
inline uint64_t LocoLocationChanges = 0;
inline uint64_t ElementTimerChanges = 0;
// Every countdown of a counted timer that did not run out.
inline uint64_t TimerCountDowns = 0;

// The sum of every count: it stands exactly while no counted table has
// been written (each count only goes up).
inline uint64_t AllChanges() {
  return RoadChanges + RoadTimerChanges + TrainChanges + LocoLocationChanges + ElementTimerChanges;
}

void SimulationStep();

// The simulation step's turn to count the timers down. Only SimulationStep
// can make one (and the tests of the counted tables, through
// tests/support/step_turn.h), and it hands it to the rules of the step that
// count down; a countdown anywhere else does not compile.
class TStepTurn {
 private:
  TStepTurn() = default;
  friend void SimulationStep();
  friend class TStepTurnForTests;
};

template <typename Row, size_t Count, uint64_t& Changes>
class TCountedRows;

// A write into a row of a counted table, or into one entry of a row that is
// an array: every way of writing it counts once in the table's group when
// it writes. Each operator is for an rvalue only, so a handle writes as the
// temporary Write made or through std::move of its name, and it can be
// neither copied nor moved into another.
template <typename Cell, uint64_t& Changes>
class TCellWrite {
 public:
  TCellWrite(const TCellWrite&) = delete;
  TCellWrite(TCellWrite&&) = delete;
  TCellWrite& operator=(const TCellWrite&) = delete;
  TCellWrite& operator=(TCellWrite&&) = delete;
  ~TCellWrite() = default;

  void operator=(const Cell& value) && {
    ++Changes;
    cell_ = value;
  }
  template <typename Value>
    requires(!std::is_same_v<std::remove_cvref_t<Value>, TCellWrite> && std::is_assignable_v<Cell&, Value &&>)
  void operator=(Value&& value) && {
    ++Changes;
    cell_ = std::forward<Value>(value);
  }
  template <typename Value>
  void operator+=(const Value& value) &&
    requires requires(Cell& c, const Value& v) { c += v; }
  {
    ++Changes;
    cell_ += value;
  }
  template <typename Value>
  void operator-=(const Value& value) &&
    requires requires(Cell& c, const Value& v) { c -= v; }
  {
    ++Changes;
    cell_ -= value;
  }
  void operator++() &&
    requires std::is_arithmetic_v<Cell>
  {
    ++Changes;
    ++cell_;
  }
  void operator--() &&
    requires std::is_arithmetic_v<Cell>
  {
    ++Changes;
    --cell_;
  }

  // Entry j of a row that is an array, to be written in the same statement.
  auto operator[](size_t j) &&
    requires requires(Cell& c, size_t k) { c[k]; }
  {
    return TCellWrite<std::remove_reference_t<decltype(cell_[j])>, Changes>(cell_[j]);
  }

 private:
  template <typename, size_t, uint64_t&>
  friend class TCountedRows;
  template <typename, uint64_t&>
  friend class TCellWrite;

  explicit TCellWrite(Cell& cell) : cell_(cell) {}

  Cell& cell_;
};

template <typename Row, size_t Count, uint64_t& Changes>
class TCountedRows {
 public:
  TCountedRows() = default;
  TCountedRows(const TCountedRows& other) = default;
  TCountedRows(TCountedRows&& other) noexcept = default;
  TCountedRows& operator=(const TCountedRows& other) {
    rows_ = other.rows_;
    ++Changes;
    return *this;
  }
  TCountedRows& operator=(TCountedRows&& other) noexcept {
    rows_ = std::move(other.rows_);
    ++Changes;
    return *this;
  }
  ~TCountedRows() = default;

  const Row& operator[](size_t i) const { return rows_[i]; }
  // Row i, to be written through: the write counts when it is made.
  [[nodiscard]] TCellWrite<Row, Changes> Write(size_t i) { return TCellWrite<Row, Changes>(rows_[i]); }
  void WriteAll(const Row& value) {
    ++Changes;
    rows_.fill(value);
  }
  const Row* data() const { return rows_.data(); }
  auto begin() const { return rows_.begin(); }
  auto end() const { return rows_.end(); }
  static constexpr size_t size() { return Count; }

  // Timer i, when above 0, goes down by one; answers whether it ran out.
  bool CountDown(TStepTurn /*turn*/, size_t i) { return CountDownTimer(rows_[i]); }
  // Timer j of row i, for the tables of a pair of timers a row.
  bool CountDown(TStepTurn /*turn*/, size_t i, size_t j) { return CountDownTimer(rows_[i][j]); }
  // Every timer from first to first + count - 1, each above 0 down by one,
  // written alike so that the compiler counts many at once.
  void CountDownEach(TStepTurn /*turn*/, size_t first, size_t count) {
    bool ranOut = false;
    for (size_t i = first; i < first + count; ++i) {
      ranOut |= rows_[i] == 1;
      rows_[i] -= static_cast<Row>(rows_[i] > 0);
    }
    if (ranOut) {
      ++Changes;
    } else {
      ++TimerCountDowns;
    }
  }

  friend bool operator==(const TCountedRows& a, const TCountedRows& b) { return a.rows_ == b.rows_; }

 private:
  template <typename Timer>
  static bool CountDownTimer(Timer& timer) {
    if (timer <= 0) return false;
    if (--timer != 0) {
      ++TimerCountDowns;
      return false;
    }
    ++Changes;
    return true;
  }

  std::array<Row, Count> rows_{};
};
