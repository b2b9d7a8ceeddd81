#pragma once

#include <cstdint>

// The departures board (key D): the departures not yet gone, 26 to a screen,
// local to the area shown or all of them, paged by buttons and keys.

// Runs the board's own loop until the player leaves it; sets RedrawAll.
void ShowDepartureBoard();
// Draws the whole board for the local range low..high (high 0: low alone).
void DrawDepartureBoard(int32_t low, int32_t high);
void DrawPlaceDepartureBoard(int32_t place);
