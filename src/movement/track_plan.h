#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "movement/route_legs.h"

// The track plan of one diagram screen: where its road cells stand, and every
// track piece between them as the one drawing call that draws it. The same
// plan is what the screen draws and what the route element lists of the
// area's legs are derived from, so the picture and the routes cannot differ.

// One drawing call of the diagram primitives. The piece is drawn at its cell
// (Col, Row), the top-left corner of which is where the pen stands.
enum TTrackPieceKind : uint8_t {
  tpStraight,         // DrawTrackStraightColoured(Elements[0], Length)
  tpRising,           // DrawTrackDiagonalUp(Elements[0])
  tpFalling,          // DrawTrackDiagonalDown(Elements[0])
  tpVertical,         // DrawTrackVertical(Elements[0])
  tpUpAndStraight,    // DrawTrackUpAndStraight(Elements[0] straight, Elements[1] diagonal)
  tpDownAndStraight,  // DrawTrackDownAndStraight(Elements[0] straight, Elements[1] diagonal)
  tpThreeWay,         // DrawTrackThreeWay(Elements[0] straight, [1] up, [2] down)
  tpJunctionUp,       // DrawTrackJunctionUp(UpperEnd, a, b, u, l, c1, c2, LowerEnd), Elements = a, b, u, l, c1, c2
  tpJunctionDown,     // DrawTrackJunctionDown, the same arguments
  tpEdgeMark,         // WriteRouteElementText(Elements[0], Text): "<", ">", "><" at a screen edge
  tpArrow,            // Text at the pen, in the colour of the piece drawn just before
};

struct TTrackPiece {
  TTrackPieceKind Kind;
  int8_t Col;
  int8_t Row;
  // Cells a straight runs over; 2 for the junction shapes; 1 otherwise.
  int8_t Length;
  // Route elements, in the order of the drawing call's arguments (see the
  // kinds); unused places 0.
  std::array<int16_t, 6> Elements;
  // Junction shapes only: whether the half-diagonals at the upper-left and
  // lower-right (upper-right and lower-left for JunctionDown) ends are drawn.
  bool UpperEnd;
  bool LowerEnd;
  // Edge marks and arrows.
  std::string_view Text;
};

constexpr TTrackPiece Straight(int col, int row, int length, int element) {
  return {tpStraight, static_cast<int8_t>(col), static_cast<int8_t>(row),
          static_cast<int8_t>(length), {static_cast<int16_t>(element)}, false, false, {}};
}
constexpr TTrackPiece Rising(int col, int row, int element) {
  return {tpRising, static_cast<int8_t>(col), static_cast<int8_t>(row), 1,
          {static_cast<int16_t>(element)}, false, false, {}};
}
constexpr TTrackPiece Falling(int col, int row, int element) {
  return {tpFalling, static_cast<int8_t>(col), static_cast<int8_t>(row), 1,
          {static_cast<int16_t>(element)}, false, false, {}};
}
constexpr TTrackPiece Vertical(int col, int row, int element) {
  return {tpVertical, static_cast<int8_t>(col), static_cast<int8_t>(row), 1,
          {static_cast<int16_t>(element)}, false, false, {}};
}
constexpr TTrackPiece UpAndStraight(int col, int row, int straight, int diagonal) {
  return {tpUpAndStraight, static_cast<int8_t>(col), static_cast<int8_t>(row), 1,
          {static_cast<int16_t>(straight), static_cast<int16_t>(diagonal)}, false, false, {}};
}
constexpr TTrackPiece DownAndStraight(int col, int row, int straight, int diagonal) {
  return {tpDownAndStraight, static_cast<int8_t>(col), static_cast<int8_t>(row), 1,
          {static_cast<int16_t>(straight), static_cast<int16_t>(diagonal)}, false, false, {}};
}
constexpr TTrackPiece ThreeWay(int col, int row, int straight, int up, int down) {
  return {tpThreeWay, static_cast<int8_t>(col), static_cast<int8_t>(row), 1,
          {static_cast<int16_t>(straight), static_cast<int16_t>(up), static_cast<int16_t>(down)},
          false, false, {}};
}
constexpr TTrackPiece JunctionUp(int col, int row, bool upper, int a, int b, int u, int l, int c1,
                                 int c2, bool lower) {
  return {tpJunctionUp, static_cast<int8_t>(col), static_cast<int8_t>(row), 2,
          {static_cast<int16_t>(a), static_cast<int16_t>(b), static_cast<int16_t>(u),
           static_cast<int16_t>(l), static_cast<int16_t>(c1), static_cast<int16_t>(c2)},
          upper, lower, {}};
}
constexpr TTrackPiece JunctionDown(int col, int row, bool upper, int a, int b, int u, int l, int c1,
                                   int c2, bool lower) {
  TTrackPiece piece = JunctionUp(col, row, upper, a, b, u, l, c1, c2, lower);
  piece.Kind = tpJunctionDown;
  return piece;
}
constexpr TTrackPiece EdgeMark(int col, int row, int element, std::string_view text) {
  return {tpEdgeMark, static_cast<int8_t>(col), static_cast<int8_t>(row),
          static_cast<int8_t>(text.size()), {static_cast<int16_t>(element)}, false, false, text};
}
constexpr TTrackPiece Arrow(int col, int row, std::string_view text) {
  return {tpArrow, static_cast<int8_t>(col), static_cast<int8_t>(row),
          static_cast<int8_t>(text.size()), {}, false, false, text};
}

// How a road is drawn on a screen.
enum TRoadCellForm : uint8_t {
  rcCellThenCode,  // DrawRoadCellThenCode: 17-cell status cell then the code, 20 cells
  rcCodeThenCell,  // DrawRoadCodeThenCell, 20 cells
  rcCompact,       // DrawRoadCompactCell, 10 cells with the code
  rcLocoSpot,      // WriteRoadEndLoco (9 cells) and WriteRoadCode; loco spots and turntables
  rcShedEndsFull,  // WriteRoadLocosEndsFull (3 x slots + 11 cells) and WriteRoadCode
  rcShedCompact,   // WriteRoadLocosCompact (3 x slots + 1 cells) and WriteRoadCode
  rcRoadMarker,    // WriteRoadMarker(road, Col, Row, Element, Element2, Text)
  rcArrivalLabel,  // WriteArrivalLabel(road, Col, Row, Text)
};

struct TRoadCell {
  int16_t Road;
  TRoadCellForm Form;
  int8_t Col;
  int8_t Row;
  // The route element passed to the cell (its empty-road line); the first
  // element of a road marker.
  int16_t Element;
  // The second element of a road marker.
  int16_t Element2;
  // The text of a road marker or arrival label.
  std::string_view Text;
  // Where the road code is written for loco spots and shed roads; 0 = no
  // separate code.
  int8_t CodeCol;
  int8_t CodeRow;
  // Where WriteLocoDirectionMark goes on a turntable; 0 = none.
  int8_t MarkCol;
  int8_t MarkRow;
};

constexpr TRoadCell CellThenCode(int road, int col, int row, int element) {
  return {static_cast<int16_t>(road), rcCellThenCode, static_cast<int8_t>(col),
          static_cast<int8_t>(row), static_cast<int16_t>(element), 0, {}, 0, 0, 0, 0};
}
constexpr TRoadCell CodeThenCell(int road, int col, int row, int element) {
  TRoadCell cell = CellThenCode(road, col, row, element);
  cell.Form = rcCodeThenCell;
  return cell;
}
constexpr TRoadCell Compact(int road, int col, int row, int element) {
  TRoadCell cell = CellThenCode(road, col, row, element);
  cell.Form = rcCompact;
  return cell;
}
constexpr TRoadCell LocoSpot(int road, int col, int row, int codeCol, int codeRow,
                             int markCol = 0, int markRow = 0) {
  return {static_cast<int16_t>(road), rcLocoSpot, static_cast<int8_t>(col),
          static_cast<int8_t>(row), 0, 0, {}, static_cast<int8_t>(codeCol),
          static_cast<int8_t>(codeRow), static_cast<int8_t>(markCol), static_cast<int8_t>(markRow)};
}
constexpr TRoadCell ShedEndsFull(int road, int col, int row, int codeCol, int codeRow) {
  TRoadCell cell = LocoSpot(road, col, row, codeCol, codeRow);
  cell.Form = rcShedEndsFull;
  return cell;
}
constexpr TRoadCell ShedCompact(int road, int col, int row, int codeCol, int codeRow) {
  TRoadCell cell = LocoSpot(road, col, row, codeCol, codeRow);
  cell.Form = rcShedCompact;
  return cell;
}
constexpr TRoadCell RoadMarker(int road, int col, int row, int e1, int e2, std::string_view text,
                               int markCol = 0, int markRow = 0) {
  return {static_cast<int16_t>(road), rcRoadMarker, static_cast<int8_t>(col),
          static_cast<int8_t>(row), static_cast<int16_t>(e1), static_cast<int16_t>(e2), text, 0, 0,
          static_cast<int8_t>(markCol), static_cast<int8_t>(markRow)};
}
constexpr TRoadCell ArrivalLabel(int road, int col, int row, std::string_view text) {
  return {static_cast<int16_t>(road), rcArrivalLabel, static_cast<int8_t>(col),
          static_cast<int8_t>(row), 0, 0, text, 0, 0, 0, 0};
}

// What a fixed text is, which decides its colours on the screen.
enum TScreenTextKind : uint8_t {
  stPlain,      // place names and other texts, in the normal colours
  stTitle,      // the screen's title on row 1, in cyan
  stLink,       // a link to another screen or a roster board, white on brown
  stStaffLabel, // where the staff label stands; its text follows the staff
};

// A fixed text of the screen (title, place names, links). The screen writes
// them, and the plan keeps them so that the picture can be checked for track
// drawn over a text.
struct TScreenText {
  int8_t Col;
  int8_t Row;
  std::string_view Text;
  // A mark the track is drawn across (it is written first, as all texts).
  bool UnderTrack = false;
  TScreenTextKind Kind = stPlain;
};

// A line that leaves the screen at one edge and comes back at the other: a
// train running off node From moving right carries on at node To moving
// right (and the reverse way back). Node columns are cell-edge columns.
struct TTrackJoin {
  int8_t FromCol;
  int8_t FromRow;
  int8_t ToCol;
  int8_t ToRow;
};

// A point of the track: the left edge of column Col (1..101) at the middle
// of row Row. Every piece begins and ends at such points.
struct TTrackNode {
  int8_t Col;
  int8_t Row;
  friend bool operator==(const TTrackNode&, const TTrackNode&) = default;
};

// The columns a road cell covers on its row: First up to, not including,
// End. Its two ends are the nodes (First, Row) and (End, Row).
struct TCellSpan {
  int8_t First;
  int8_t End;
  int8_t Row;
};
TCellSpan RoadCellSpan(const TRoadCell& cell);

// Element numbers belong to areas (TArea 0..4); element 0 is never a route
// element, and nine numbers are used by no route.
bool ElementInArea(uint8_t area, int32_t element);
bool ElementNeverUsed(int32_t element);
inline constexpr int32_t kLastRouteElement = 570;

// Counts of the drawing calls of a screen's track, by kind.
struct TPieceCounts {
  int32_t Straights = 0;
  int32_t UpAndStraights = 0;
  int32_t DownAndStraights = 0;
  int32_t Rising = 0;
  int32_t Falling = 0;
  int32_t Verticals = 0;
  int32_t ThreeWays = 0;
  int32_t Junctions = 0;
  friend bool operator==(const TPieceCounts&, const TPieceCounts&) = default;
};
// "straights 66, up-and-straight 4, ..." for messages.
std::string PieceCountsText(const TPieceCounts& counts);

// Everything the plan of one area holds: its screen and the inputs of the
// derivation of its legs.
struct TAreaPlan {
  uint8_t Area;                                // TArea
  std::string_view Name;                       // "South"
  std::span<const TRoadCell> Cells;
  std::span<const TScreenText> Texts;
  std::span<const TTrackPiece> Track;          // in drawing order
  std::span<const TTrackJoin> Joins;
  std::span<const TRouteWay> Ways;             // the area's topology, ways in the order tried
  std::span<const TRouteLeg> GivenLegs;        // legs whose lists are fixed, used as they stand
  std::span<const TLegChoice> Choices;         // ties between equally short paths, decided
  std::span<const TFoulTest> Fouls;            // extra free tests of a leg
  std::span<const TRoadElementRule> RoadRules; // elements that follow from road numbers
  std::span<const TElementChain> Chains;       // element runs that other rules lock
};

TPieceCounts CountPieces(std::span<const TTrackPiece> track);
