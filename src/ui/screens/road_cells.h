#pragma once

#include <array>
#include <cstdint>

#include "platform/colour.h"

// The status cells of the roads that can hold a train: what stands on the
// road (a train and its time, stock, wagons being worked, a light engine),
// the marks at both ends (engines, which way they face, whether they are
// coupled) and colours that tell the player what needs doing now.
//
// Three forms: the full status cell of 17 cells, drawn with the road code
// before or after it (20 cells in all); its two-part variant for a road that
// holds two trains or a chain of portions; and the compact cell of 10 cells,
// code included, for the shorter roads. In every routine e is a route element
// through the road: it colours the empty road's track line, which is red
// while the element or the road's own timer runs and yellow otherwise.

using platform::Colour;

// The marks at the four end positions of the cell being drawn, filled by
// ComputeRoadEndMarkers. Positions follow the loco slots: 1 the outer and 2
// the inner position of end 1 (left), 3 the inner and 4 the outer position
// of end 2 (right). Entry 0 is unused.
struct TRoadCellMarkers {
  // kRoadEndGlyph, kLocoFacingLeftGlyph or kLocoFacingRightGlyph.
  std::array<char, 5> RoadCellMarks{};
  std::array<Colour, 5> RoadCellColours{};
};

inline TRoadCellMarkers RoadCellMarkers;

// The 17-cell cell (two-part when the road holds two things), then the code.
void DrawRoadCellThenCode(int32_t road, int32_t col, int32_t row, int32_t e);
// The code, then the 17-cell cell (two-part when the road holds two things).
void DrawRoadCodeThenCell(int32_t road, int32_t col, int32_t row, int32_t e);
// Two 8-cell parts with a separator when the road holds two items or a chain
// of portions that is not one complete train; else DrawRoadStatusCell.
void DrawRoadCellTwoParts(int32_t road, int32_t col, int32_t row, int32_t e);
// The 17-cell status cell: left end (5), middle (7), right end (5).
void DrawRoadStatusCell(int32_t road, int32_t col, int32_t row, int32_t e);
// The 10-cell compact cell: its code, a mark, 5 cells of middle and a mark,
// with the code at the left or the right.
void DrawRoadCompactCell(int32_t road, int32_t col, int32_t row, int32_t e);

// Fills RoadCellMarkers for item in state on road (a road or an approach
// entry); north says which end the train's engine stands at (end 1 when set).
void ComputeRoadEndMarkers(int32_t road, int32_t item, int32_t state, bool north);

// The colour of departure d's time on road: how soon it is due, whether it
// can leave from there, whether it is leaving or gone.
void SetDepartureTimeColour(int32_t road, int32_t d);
// Yellow on one step in three for traffic t that cannot be worked on road;
// otherwise the colour is left as it is.
void SetTrafficPlaceWarnColour(int32_t road, int32_t t);
