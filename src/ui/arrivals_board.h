#pragma once

// The arrivals board (key A): a summary of the next train on each entry road
// and three detail pages of the coming arrivals by origin.

// Runs the board's loop until the player leaves the summary; sets RedrawAll.
void ShowArrivalsBoard();
// Draws the page ArrivalsPage names.
void DrawArrivalsBoard();
