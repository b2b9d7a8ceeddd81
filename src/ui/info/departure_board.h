#pragma once

#include <cstdint>

// The departures board (key D): the departures not yet gone, 26 to a screen,
// local to the area shown or all of them, paged by buttons and keys.

// The local range of the board for the diagram screen shown when it opens:
// it lists the departures from low..high, or from low alone when high is 0.
struct TDepBoardRange {
  int32_t Low;
  int32_t High;
};
TDepBoardRange LocalDepartureRange(int32_t screen);

// Runs the board's own loop until the player leaves it; sets RedrawAll.
void ShowDepartureBoard();
// Draws the whole board for the local range low..high (high 0: low alone).
void DrawDepartureBoard(int32_t low, int32_t high);
void DrawPlaceDepartureBoard(int32_t place);
// The board for the local range of CurrentScreen, as the main window's paint
// handler draws it while ScreenMode is 2.
void DrawCurrentDepartureBoard();

// Fills the board's list for the local range (or every departure when the
// filter is 0): the departures not gone and not pilot duties, up to the
// first one timed 01:00 next morning or later. The list starts at its top.
void BuildDepartureList(int32_t low, int32_t high);
// The heading on row row, then up to rows departures from DepBoardTop on the
// rows below it from column col; fills BoardRowItem.
void DrawDepartureRows(int32_t col, int32_t row, int32_t low, int32_t high, int32_t rows);
