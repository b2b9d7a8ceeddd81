#pragma once

#include <cstdint>
#include <string>

// The arrivals board (key A): a summary of the next train on each entry road
// and three detail pages of the coming arrivals by origin.

// Runs the board's loop until the player leaves the summary; sets RedrawAll.
void ShowArrivalsBoard();
// Draws the page ArrivalsPage names.
void DrawArrivalsBoard();

// The summary and the three detail pages (from the North, from Alloa, from
// the South).
void DrawArrivalsSummary();
void DrawNorthArrivalsPage();
void DrawAlloaArrivalsPage();
void DrawSouthArrivalsPage();

// The loop of one detail page: a click on an arrival opens its details,
// anything else returns to the summary.
void RunArrivalsPage();

// The panel of the arrival standing on one entry road, rows row .. row + 6;
// "Nothing expected in next hour" when there is none within the hour with a
// known loco.
void DrawArrivalSummaryPanel(int32_t col, int32_t row, int32_t arrival, const std::string& lineCode);
// The heading on row row and up to rows coming arrivals of place below it;
// fills BoardRowItem.
void DrawArrivalsFromPlace(int32_t col, int32_t row, int32_t rows, int32_t place);
// The two bottom lines of a detail page.
void DrawArrivalsFooter();

// The lateness L of an arrival expected at minute e as the boards show it:
// to tens beyond an hour ahead, to fives beyond half an hour, exact nearer.
int32_t ShownLateness(int32_t lateness, int32_t expected);
