/*
 * Clears and reads the item each board row resolves clicks against.
 */
#include "ui/info/board_state.h"

void ClearBoardRowItems() { Board.BoardRowItem.fill(0); }

int32_t BoardItemAtRow(int32_t row) {
  // Rows outside 3..29 answer 0, as an empty row does.
  if (row < kFirstBoardRow || row > kLastBoardRow) return 0;
  return Board.BoardRowItem[static_cast<size_t>(row)];
}
