#pragma once

#include <array>
#include <cstdint>

#include "core/tables/game_state.h"

// What the departures and arrivals boards keep between one drawing and the
// next: the item behind each screen row (what a click is resolved against),
// the departures board's list, its first row and its filter, and the page
// of the arrivals board.

// Screen rows 3..29 can hold a departure or an arrival.
inline constexpr int32_t kFirstBoardRow = 3;
inline constexpr int32_t kLastBoardRow = 29;

struct TBoard {
  // The departure (departures board) or arrival (arrivals detail pages) on
  // screen row r; 0 = none. Entries below row 3 stay 0.
  std::array<int32_t, kLastBoardRow + 1> BoardRowItem{};
  // The departures listed, in departure-table order, from entry 1; as many
  // entries as the departure table has records, so it can never overflow.
  std::array<int32_t, kDepartureCapacity + 1> DepBoardList{};
  int32_t DepBoardCount = 0;
  // The list entry on the first board row; 1..DepBoardCount - 25, at least 1.
  int32_t DepBoardTop = 1;
  // 0 lists every departure; otherwise the lowest place of the local range.
  int32_t DepBoardFilter = 0;
  // The filter DepBoardList was last built for; -1 forces a rebuild.
  int32_t DepBoardBuiltFilter = -1;
  // 0 the summary, 1 from the North, 2 from Alloa, 3 from the South.
  uint8_t ArrivalsPage = 0;
};

inline TBoard Board;

void ClearBoardRowItems();

// The item on screen row row, 0 for a row outside 3..29.
int32_t BoardItemAtRow(int32_t row);
