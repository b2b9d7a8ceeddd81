#pragma once

#include <cstdint>

// The description of the origin road on the three bottom rows of the text
// screen, from the command cycle's snapshot (Origin): what stands on the
// road on the row above the status line, the hint of what a departure still
// needs at the left of the bottom row, how long the road stays busy at the
// right, and the locos on the road on the status line. The rows are written
// in this order so that the message rows they leave can be redrawn.

// The states and items the description shows: the snapshot's, or those of
// the approach entry while something is arriving or leaving (a turning loco
// counts as a departure).
struct TShownContents {
  int32_t State = 0;
  int32_t State2 = 0;
  int32_t Item = 0;
  int32_t Item2 = 0;
};

TShownContents ShownOriginContents();

// The description line, the hint and the right-hand text of the road
// CurrentRoad; the status line is cleared before the right-hand text.
void DescribeOriginRoad();
// The snapshot's right-hand text: a long one at the right of the status
// line, a short one after the hint on the bottom row.
void ShowRightHandText();
// Every loco of the snapshot with its shed and class, at the start of the
// status line, joined by "+" where coupled and ":" elsewhere.
void WriteOriginLocoLine();
