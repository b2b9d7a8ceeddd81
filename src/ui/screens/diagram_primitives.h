#pragma once

#include <cstdint>
#include <string>

#include "platform/colour.h"

// The kit the diagram screens are drawn from: track pieces drawn as lines
// through character cells, labels of entry roads and screen keys, road codes
// and markers, loco tags and marks. Every piece takes its colour from the game
// state at the moment it is drawn, and keeps nothing between calls.
//
// Track pieces start from the canvas's pen position, the top left of a cell,
// and leave the pen and the text cursor at the top left of the cell after
// them, so a screen draws a run of track by calling one piece after another.
// Lines are 2 pixels wide; the pen is set back to width 1 afterwards.

using platform::Colour;

inline constexpr Colour kGreen{36, 255, 36};
inline constexpr Colour kYellow{255, 255, 72};
inline constexpr Colour kRed{255, 40, 40};
inline constexpr Colour kMagenta{255, 0, 255};
inline constexpr Colour kPurple{220, 0, 220};
inline constexpr Colour kCyan{0, 255, 255};
// Background of a road code that can be reached from the selected road.
inline constexpr Colour kReachableBlue{0, 0, 160};

// Glyphs of the private screen font.
inline constexpr char kRoadEndGlyph = '\xA2';          // 162: a plain road end
inline constexpr char kLocoFacingLeftGlyph = '\xA5';   // 165: LocoFacing True, towards end 1
inline constexpr char kLocoFacingRightGlyph = '\xA6';  // 166: LocoFacing False

// Tank engines (and "Any") show no facing.
inline constexpr uint8_t kLastTankLocoClass = 7;

// ------------------------------------------------------------ colour rules

// Red while a route is set over element e (its ElementTimer runs), else yellow.
void SetRouteElementColour(int32_t e);
void SetRouteSetColour(bool set);
// The route runs from a through b and uses neither c nor d: the middle piece
// of a crossing shape belongs to it.
bool BranchRouteSet(int32_t a, int32_t b, int32_t c, int32_t d);

// The background turns dark blue when a road is selected and the move table
// allows a move from it to road; otherwise nothing changes.
void HighlightReachableRoad(int32_t road);

// A blank for a tank engine, else the glyph of the way it faces.
char LocoFacingGlyph(int32_t loco);

// ------------------------------------------------------------- track pieces

// A horizontal line n cells long; no colour is set.
void DrawTrackStraight(int32_t n);
void DrawTrackStraightColoured(int32_t e, int32_t n);
// One cell rising from the middle of this row to the middle of the row above.
void DrawTrackDiagonalUp(int32_t e);
// One cell falling from the middle of the row above to the middle of this row.
void DrawTrackDiagonalDown(int32_t e);
// A vertical line one row high on the left edge of the next cell.
void DrawTrackVertical(int32_t e);
// Turnout cells: the straight with a branch rising (or falling) to the right.
void DrawTrackUpAndStraight(int32_t straight, int32_t diagonal);
void DrawTrackDownAndStraight(int32_t straight, int32_t diagonal);
void DrawTrackThreeWay(int32_t straight, int32_t up, int32_t down);
// Two-cell crossings of the straight (elements a, b) with a diagonal whose
// upper half is u and lower half l, falling to the right (Up) or rising to the
// right (Down), with up to two connecting curves c1 and c2 (0 = none).
// upperEnd and lowerEnd say whether the diagonal's outer half-cells are drawn.
void DrawTrackJunctionUp(bool upperEnd, int32_t a, int32_t b, int32_t u, int32_t l, int32_t c1, int32_t c2,
                         bool lowerEnd);
void DrawTrackJunctionDown(bool upperEnd, int32_t a, int32_t b, int32_t u, int32_t l, int32_t c1, int32_t c2,
                           bool lowerEnd);
// A mark such as "<", ">" or "><" at the cursor, in the colour of element e.
void WriteRouteElementText(int32_t e, const std::string& text);

// --------------------------------------------------------- labels and marks

// The label of an entry road, coloured by how soon the arrival waiting there
// reaches the boundary of the layout.
void WriteArrivalLabel(int32_t road, int32_t col, int32_t row, const std::string& text);
// A screen key of the key legend in the colours of the screen's alert level;
// the colours stay set.
void WriteStatusLabel(int32_t screen, int32_t col, int32_t row, const std::string& text);
// The road's code in green (dark blue behind it when reachable).
void WriteRoadCode(int32_t road, int32_t col, int32_t row);
// An exit's or turntable's marker, coloured by what stands on the road and
// by elements e1 and e2.
void WriteRoadMarker(int32_t road, int32_t col, int32_t row, int32_t e1, int32_t e2, const std::string& text);
// The 9-cell marker of a road for one loco (loco spot, turntable).
void WriteRoadEndLoco(int32_t road, int32_t col, int32_t row);
// A shed road's locos as 3-cell marks, the queue drawn against the right:
// 3 x RoadSlotCount + 1 cells.
void WriteRoadLocosCompact(int32_t road, int32_t col, int32_t row);
// A shed road with its first and last loco as full tags and the others as
// marks: 3 x RoadSlotCount + 11 cells.
void WriteRoadLocosEndsFull(int32_t road, int32_t col, int32_t row);
// Which way the loco on a turntable faces: "<--", "-->", "<->" while turning,
// "---" for a tank engine, blanks when the road is empty.
void WriteLocoDirectionMark(int32_t road, int32_t col, int32_t row);
// The 7-cell loco tag at the cursor: facing glyph, running number, condition
// letter; seven blanks for no loco (0) or no fixed loco yet (999). Leaves the
// highlight colours selected.
void WriteLocoTag(int32_t loco);
