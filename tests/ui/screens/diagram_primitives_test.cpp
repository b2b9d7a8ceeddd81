/*
 * Tests the drawing helpers for the track diagrams by reading back what a recording canvas
 * received. Track pieces are drawn as lines starting at the pen. They leave the pen and TextCursor
 * one cell further right, or two cells for a crossing, so each piece chains on from the last.
 * Labels, markers, loco tags and shed marks choose their colours from shared tables: RouteElements
 * timers, Roads, Locos, Arrivals, Departures, Alerts and MoveCommand. Each test fills those tables
 * through the RulesTest fixture and then draws. Some helpers restore the canvas's silver-on-black
 * text colours after writing, while others leave their own colours set.
 */
#include "ui/screens/diagram_primitives.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/rules/arrivals.h"
#include "core/rules/roads.h"
#include "core/rules/rules_fixture.h"
#include "core/services/text_screen.h"
#include "core/tables/game_state.h"

namespace platform {
// These printers let Google Test show colours and points in failure messages. They live in
// namespace platform so argument-dependent lookup finds them. Each channel is widened to int so it
// prints as a number.
inline void PrintTo(const Colour& c, std::ostream* os) {
  *os << "(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ")";
}
inline void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
}  // namespace platform

namespace {

using platform::Point;
using platform::headless::DrawnLine;

constexpr Colour kHighlightText{255, 255, 255};  // the recording canvas's system colour for highlighted text

// Cells are 8 x 16 pixels, half a cell 8, and row 1 starts at y = 32.
constexpr int32_t CellLeft(int32_t col) { return (col - 1) * 8; }
// With these, CellLeft(10) = 72 and CellTop(4) = 32 + 3 × 16 = 80. That cell, (10, 4), is the
// starting point of most geometry cases below.
constexpr int32_t CellTop(int32_t row) { return 32 + (row - 1) * 16; }

class DiagramPrimitivesTest : public RulesTest {
 protected:
  const std::vector<DrawnLine>& Lines() { return canvas().Lines(); }
  Colour TextAt(int32_t col, int32_t row) { return canvas().At(col, row).text; }
  Colour BackAt(int32_t col, int32_t row) { return canvas().At(col, row).back; }
  // RowText takes the row first, then the column and length, so the arguments are reordered here.
  std::string Text(int32_t col, int32_t row, int32_t len) { return canvas().RowText(row, col, len); }

  // A positive timer marks an element as part of a set route, so it draws red. A timer of zero
  // marks it free, so it draws yellow.
  static void SetElement(int32_t e, int32_t steps) { RouteElements.ElementTimer.Write(e) = steps; }

  // A tender engine (class 20) unless told otherwise, facing end 1, standing nowhere.
  static int32_t TestLoco(uint8_t locoClass = 20) {
    const int32_t loco = Loco(locoClass);
    Locos.LocoFacing[loco] = true;
    return loco;
  }

  // Writes both the road's slot and the loco's location, so helpers that read either side see the
  // same placement.
  static void StandLoco(int32_t road, int32_t slot, int32_t loco) {
    Roads.RoadLocoSlots.Write(road)[slot] = loco;
    Locos.LocoLocation.Write(loco) = road;
  }
};

// ------------------------------------------------------------ track colours

TEST_F(DiagramPrimitivesTest, EveryTrackPieceIsYellowWhileItsElementIsFreeAndRedWhileARouteIsSet) {
  // Each entry draws a single piece coloured by element e, even the straight given three cells.
  // Timers 0, 1 and 60 show that any positive value counts as set.
  const std::pair<const char*, std::function<void(int32_t)>> pieces[] = {
      {"straight", [](int32_t e) { DrawTrackStraightColoured(e, 3); }},
      {"diagonal up", [](int32_t e) { DrawTrackDiagonalUp(e); }},
      {"diagonal down", [](int32_t e) { DrawTrackDiagonalDown(e); }},
      {"vertical", [](int32_t e) { DrawTrackVertical(e); }},
  };
  for (const auto& [name, draw] : pieces) {
    for (int32_t steps : {0, 1, 60}) {
      SCOPED_TRACE(testing::Message() << name << " with timer " << steps);
      canvas().ClearRecord();
      SetElement(40, steps);
      GotoCell(10, 4);
      draw(40);
      ASSERT_EQ(Lines().size(), 1u);
      EXPECT_EQ(Lines()[0].colour, steps > 0 ? kRed : kYellow);
      EXPECT_EQ(Lines()[0].width, 2);
      // The track line is two pixels wide, and the pen is back to width 1 afterwards.
      EXPECT_EQ(canvas().PenWidth(), 1);
    }
  }
}

TEST_F(DiagramPrimitivesTest, ElementZeroIsAlwaysFree) {
  // With no timer written for element 0, the pen stays yellow. SetRouteSetColour(true) then turns
  // both the pen and the text red.
  SetRouteElementColour(0);
  EXPECT_EQ(canvas().PenColour(), kYellow);
  SetRouteSetColour(true);
  EXPECT_EQ(canvas().PenColour(), kRed);
  EXPECT_EQ(canvas().TextColour(), kRed);
}

TEST_F(DiagramPrimitivesTest, BranchRouteSetNeedsBothEndsAndNeitherCurve) {
  struct Case {
    int32_t a, b, c, d;
    bool set;
  };
  // The route is set only when both ends, a and b, have timers and both curves, c and d, are at
  // zero. A running curve timer cancels it even when both ends are set.
  const Case cases[] = {
      {5, 5, 0, 0, true},  {5, 0, 0, 0, false}, {0, 5, 0, 0, false},
      {5, 5, 5, 0, false}, {5, 5, 0, 5, false}, {0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.c << " " << c.d);
    SetElement(11, c.a);
    SetElement(12, c.b);
    SetElement(13, c.c);
    SetElement(14, c.d);
    EXPECT_EQ(BranchRouteSet(11, 12, 13, 14), c.set);
  }
}

// ----------------------------------------------------------- track geometry

TEST_F(DiagramPrimitivesTest, SingleCellPiecesRunThroughTheirCellAndLeaveThePenOneCellOn) {
  const int32_t x = CellLeft(10);
  const int32_t y = CellTop(4);
  struct Case {
    const char* name;
    std::function<void()> draw;
    Point from, to;
  };
  // With x = 72 and y = 80, the straight runs from (73, 88) to (80, 88) along the middle of the
  // cell. The diagonals span 15 pixels between the middle of this row and the middle of the row
  // above or below. The vertical stands at x + 9, from y - 8 to y + 7.
  const Case cases[] = {
      {"straight", [] { DrawTrackStraight(1); }, {x + 1, y + 8}, {x + 8, y + 8}},
      {"diagonal up", [] { DrawTrackDiagonalUp(1); }, {x + 1, y + 8}, {x + 8, y + 8 - 16 + 1}},
      {"diagonal down", [] { DrawTrackDiagonalDown(1); }, {x + 1, y - 8}, {x + 8, y - 8 + 16 - 1}},
      {"vertical", [] { DrawTrackVertical(1); }, {x + 9, y - 8}, {x + 9, y - 8 + 16 - 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    canvas().ClearRecord();
    GotoCell(10, 4);
    c.draw();
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].from, c.from);
    EXPECT_EQ(Lines()[0].to, c.to);
    // Whatever the shape, the pen and the text cursor both move to the top-left of column 11,
    // ready for the next piece or mark.
    EXPECT_EQ(canvas().PenPos(), (Point{x + 8, y}));
    EXPECT_EQ(TextCursor.CursorX, x + 8);
    EXPECT_EQ(TextCursor.CursorY, y);
  }
}

TEST_F(DiagramPrimitivesTest, AStraightOfFiveFromColumnTenLeavesThePenAtColumnFifteen) {
  GotoCell(10, 4);
  // A straight of five cells ends at CellLeft(15) = 112, one line for the whole run. The pen lands
  // at the top of column 15.
  DrawTrackStraight(5);
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_EQ(Lines()[0].from, (Point{CellLeft(10) + 1, CellTop(4) + 8}));
  EXPECT_EQ(Lines()[0].to, (Point{CellLeft(15), CellTop(4) + 8}));
  EXPECT_EQ(canvas().PenPos(), (Point{CellLeft(15), CellTop(4)}));

  // A mark written next lands in column 15, in the colour of its element.
  SetElement(9, 4);
  // Element 9 has a timer of 4, so the mark is red. Because the text cursor followed the pen, the
  // mark lands in column 15.
  WriteRouteElementText(9, ">");
  EXPECT_EQ(canvas().At(15, 4).ch, '>');
  EXPECT_EQ(TextAt(15, 4), kRed);
  EXPECT_EQ(canvas().At(14, 4).ch, ' ');
}

TEST_F(DiagramPrimitivesTest, PiecesChainFromWhereThePreviousOneEnded) {
  // The straight of two from column 3 ends at column 5, where the diagonal starts at CellLeft(5) +
  // 1. A diagonal leaves the pen on its own row, so the last straight is still on row 6 and runs
  // from column 6 to column 7.
  GotoCell(3, 6);
  DrawTrackStraightColoured(1, 2);
  DrawTrackDiagonalUp(2);
  DrawTrackStraightColoured(3, 1);
  ASSERT_EQ(Lines().size(), 3u);
  EXPECT_EQ(Lines()[1].from.x, CellLeft(5) + 1);
  EXPECT_EQ(Lines()[2].from, (Point{CellLeft(6) + 1, CellTop(6) + 8}));
  EXPECT_EQ(canvas().PenPos(), (Point{CellLeft(7), CellTop(6)}));
}

TEST_F(DiagramPrimitivesTest, TurnoutCellsDrawTheBranchAndTheStraightInTheirOwnColours) {
  const int32_t x = CellLeft(10);
  const int32_t y = CellTop(4);
  SetElement(21, 3);  // the branch is set, the straight is free

  GotoCell(10, 4);
  // In every turnout call the first element colours the straight and the later ones colour the
  // branches, even though a branch line is drawn first. Here element 21 is set, so the up line is
  // red, and element 20 leaves the straight yellow.
  DrawTrackUpAndStraight(20, 21);
  ASSERT_EQ(Lines().size(), 2u);
  EXPECT_EQ(Lines()[0].to, (Point{x + 8, y - 7}));
  EXPECT_EQ(Lines()[0].colour, kRed);
  EXPECT_EQ(Lines()[1].from, (Point{x + 1, y + 8}));
  EXPECT_EQ(Lines()[1].to, (Point{x + 8, y + 8}));
  EXPECT_EQ(Lines()[1].colour, kYellow);
  EXPECT_EQ(canvas().PenPos(), (Point{x + 8, y}));

  canvas().ClearRecord();
  GotoCell(10, 4);
  // With the elements swapped, 21 colours the straight red and 20 colours the down line yellow.
  DrawTrackDownAndStraight(21, 20);
  ASSERT_EQ(Lines().size(), 2u);
  EXPECT_EQ(Lines()[0].from, (Point{x + 1, y - 8}));
  EXPECT_EQ(Lines()[0].colour, kYellow);
  EXPECT_EQ(Lines()[1].colour, kRed);

  canvas().ClearRecord();
  GotoCell(10, 4);
  // Element 21 again colours the straight. Elements 20 and 22 colour the two branches, which are
  // both free.
  DrawTrackThreeWay(21, 20, 22);
  ASSERT_EQ(Lines().size(), 3u);
  // All three lines of the three-way cell start one pixel inside its left edge.
  for (const DrawnLine& line : Lines()) EXPECT_EQ(line.from.x, x + 1);
  EXPECT_EQ(Lines()[0].to.y, y - 7);  // up
  EXPECT_EQ(Lines()[1].to.y, y + 8);  // straight
  EXPECT_EQ(Lines()[2].to.y, y + 7);  // down
  EXPECT_EQ(Lines()[0].colour, kYellow);
  EXPECT_EQ(Lines()[1].colour, kRed);
  EXPECT_EQ(Lines()[2].colour, kYellow);
  EXPECT_EQ(canvas().PenPos(), (Point{x + 8, y}));
}

// ---------------------------------------------------------- junction shapes

// Elements of the shapes drawn below: a, b the straight, u, l the diagonal,
// c1, c2 the connecting curves.
constexpr int32_t kA = 101, kB = 102, kU = 103, kL = 104, kC1 = 105, kC2 = 106;

// One colour case: its name, the elements given a running timer, and the eight expected colours in
// the order the Up shape draws them.
struct JunctionColours {
  const char* name;
  std::vector<int32_t> set;
  // straight: a, middle, b; diagonal: u, middle, l; curves c1, c2.
  std::vector<Colour> expected;
};

// Short names keep each row of expected colours on one line.
const Colour Y = kYellow;
const Colour R = kRed;

// The cases show that a middle part is red only for its own route: both ends set and no curve set.
// A curve, or a single end, turns only its own line red.
const JunctionColours kJunctionCases[] = {
    {"nothing set", {}, {Y, Y, Y, Y, Y, Y, Y, Y}},
    {"straight route", {kA, kB}, {R, R, R, Y, Y, Y, Y, Y}},
    {"straight ends set for the curve c1", {kA, kB, kC1}, {R, Y, R, Y, Y, Y, R, Y}},
    {"straight ends set for the curve c2", {kA, kB, kC2}, {R, Y, R, Y, Y, Y, Y, R}},
    {"diagonal route", {kU, kL}, {Y, Y, Y, R, R, R, Y, Y}},
    {"diagonal ends set for a curve", {kU, kL, kC2}, {Y, Y, Y, R, Y, R, Y, R}},
    {"one end only", {kA}, {R, Y, Y, Y, Y, Y, Y, Y}},
};

TEST_F(DiagramPrimitivesTest, JunctionMiddlePiecesTurnRedOnlyForTheirOwnRouteThroughTheCrossing) {
  for (bool up : {true, false}) {
    for (const JunctionColours& c : kJunctionCases) {
      SCOPED_TRACE(testing::Message() << (up ? "up: " : "down: ") << c.name);
      // Clears every element timer, so the elements set by the previous case do not carry over.
      RouteElements.ElementTimer.WriteAll(0);
      for (int32_t e : c.set) SetElement(e, 6);
      canvas().ClearRecord();
      GotoCell(10, 4);
      if (up) {
        DrawTrackJunctionUp(true, kA, kB, kU, kL, kC1, kC2, true);
      } else {
        DrawTrackJunctionDown(true, kA, kB, kU, kL, kC1, kC2, true);
      }
      ASSERT_EQ(Lines().size(), 8u);
      // The Down shape draws its diagonal from the lower end.
      std::vector<Colour> drawn;
      for (const DrawnLine& line : Lines()) drawn.push_back(line.colour);
      // Swapping the fourth and sixth colours puts the Down shape's l and u lines into the u,
      // middle, l order of the table.
      if (!up) std::swap(drawn[3], drawn[5]);
      EXPECT_EQ(drawn, c.expected);
      for (const DrawnLine& line : Lines()) EXPECT_EQ(line.width, 2);
      EXPECT_EQ(canvas().PenWidth(), 1);
    }
  }
}

TEST_F(DiagramPrimitivesTest, JunctionUpGeometry) {
  const int32_t x = CellLeft(10);
  const int32_t y = CellTop(4);
  GotoCell(10, 4);
  DrawTrackJunctionUp(true, kA, kB, kU, kL, kC1, kC2, true);
  // The crossing spans two cells. The straight is split at x + 5 and x + 13 and ends at x + 16.
  // The diagonal falls from y - 8, the middle of the row above, to y + 24, the middle of the row
  // below. c1 and c2 are short diagonals on either side of the crossing.
  const std::vector<std::pair<Point, Point>> expected = {
      {{x + 1, y + 8}, {x + 5, y + 8}},      // a
      {{x + 5, y + 8}, {x + 13, y + 8}},     // middle of the straight
      {{x + 13, y + 8}, {x + 16, y + 8}},    // b, ending two cells on
      {{x + 1, y - 8}, {x + 5, y}},          // u
      {{x + 5, y}, {x + 13, y + 16}},        // middle of the diagonal
      {{x + 13, y + 16}, {x + 17, y + 24}},  // l
      {{x + 8, y + 1}, {x + 14, y + 7}},     // c1
      {{x + 3, y + 9}, {x + 9, y + 15}},     // c2
  };
  ASSERT_EQ(Lines().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Lines()[i].from, expected[i].first);
    EXPECT_EQ(Lines()[i].to, expected[i].second);
  }
  EXPECT_EQ(canvas().PenPos(), (Point{x + 16, y}));
  EXPECT_EQ(TextCursor.CursorX, x + 16);
}

TEST_F(DiagramPrimitivesTest, JunctionDownGeometryMirrorsTheDiagonalAndCurves) {
  const int32_t x = CellLeft(10);
  const int32_t y = CellTop(4);
  GotoCell(10, 4);
  DrawTrackJunctionDown(true, kA, kB, kU, kL, kC1, kC2, true);
  const std::vector<std::pair<Point, Point>> expected = {
      {{x + 1, y + 8}, {x + 5, y + 8}},   {{x + 5, y + 8}, {x + 13, y + 8}},
      {{x + 13, y + 8}, {x + 16, y + 8}}, {{x + 1, y + 23}, {x + 5, y + 15}},  // l, from the middle of the row below
      {{x + 5, y + 15}, {x + 13, y - 1}},                                      // middle of the diagonal
      {{x + 13, y - 1}, {x + 17, y - 8}},                                      // u, up to the middle of the row above
      {{x + 4, y + 7}, {x + 10, y + 1}},                                       // c1
      {{x + 8, y + 15}, {x + 14, y + 9}},                                      // c2
  };
  ASSERT_EQ(Lines().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Lines()[i].from, expected[i].first);
    EXPECT_EQ(Lines()[i].to, expected[i].second);
  }
  EXPECT_EQ(canvas().PenPos(), (Point{x + 16, y}));
  // The crossing leaves the text colour at its silver default.
  EXPECT_EQ(canvas().TextColour(), kSilver);
}

TEST_F(DiagramPrimitivesTest, JunctionEndsAndCurvesAreLeftOutWhenNotAsked) {
  const int32_t x = CellLeft(10);
  const int32_t y = CellTop(4);
  GotoCell(10, 4);
  // With the first flag false, the straight still has all three parts, but the diagonal keeps only
  // its middle. Curves whose elements are 0 draw nothing, which makes four lines in all.
  DrawTrackJunctionUp(false, kA, kB, kU, kL, 0, 0, false);
  ASSERT_EQ(Lines().size(), 4u);
  EXPECT_EQ(Lines()[3].from, (Point{x + 5, y}));  // only the middle of the diagonal
  EXPECT_EQ(Lines()[3].to, (Point{x + 13, y + 16}));

  canvas().ClearRecord();
  GotoCell(10, 4);
  // Here c2 is given as kC2 and is drawn as the fifth line, while c1, given as 0, is left out.
  DrawTrackJunctionDown(false, kA, kB, kU, kL, 0, kC2, false);
  ASSERT_EQ(Lines().size(), 5u);
  EXPECT_EQ(Lines()[3].from, (Point{x + 5, y + 15}));
  EXPECT_EQ(Lines()[3].to, (Point{x + 13, y - 1}));
  EXPECT_EQ(Lines()[4].from, (Point{x + 8, y + 15}));
  EXPECT_EQ(canvas().PenPos(), (Point{x + 16, y}));
}

// ------------------------------------------------------------ arrival label

TEST_F(DiagramPrimitivesTest, ArrivalLabelWarnsTwoMinutesBeforeTheBoundaryAndTurnsRedWhenOverdue) {
  // Entry road 5 (AL) holds an arrival from Alloa; the boundary time is when
  // it is due less its approach running time.
  struct Case {
    int32_t type;
    int32_t minutesAfterBoundary;
    int32_t roadTimer;
    bool coloured;
    Colour back;
  };
  // At two minutes before the boundary the label is still plain. From one minute before up to the
  // boundary it warns: magenta for types 0 and 4, yellow for types 5 and 8. After the boundary it
  // is red for types 0 and 12. A running road timer keeps the label plain even when overdue.
  const Case cases[] = {
      {0, -2, 0, false, kBlack}, {0, -1, 0, true, kMagenta}, {0, 0, 0, true, kMagenta}, {0, 1, 0, true, kRed},
      {0, 30, 0, true, kRed},    {4, -1, 0, true, kMagenta}, {5, -1, 0, true, kYellow}, {8, 0, 0, true, kYellow},
      {12, 1, 0, true, kRed},    {0, 1, 2, false, kBlack},   {8, -1, 1, false, kBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " at boundary " << std::showpos << c.minutesAfterBoundary
                                    << " timer " << c.roadTimer);
    // Empties the arrival table, so each case creates its arrival afresh.
    Arrivals.ArrivalCount = 0;
    const int32_t a = Arrival(9, 700, 12, static_cast<uint8_t>(c.type));
    // The arrival is due at 700 and delayed by 7, which is why the boundary below is measured from
    // 707.
    Arrivals.ArrDelay.Write(a) = 7;
    Roads.RoadState.Write(5) = rsArrival;
    Roads.RoadOccupant.Write(5) = a;
    Roads.RoadTimer.Write(5) = c.roadTimer;
    const int32_t boundary = 707 - ApproachRunningTime(12, 9, static_cast<uint8_t>(c.type));
    Clock.GameTime = boundary + c.minutesAfterBoundary;
    canvas().ClearRecord();
    WriteArrivalLabel(5, 1, 13, "AL>");
    EXPECT_EQ(Text(1, 13, 3), "AL>");
    for (int32_t col = 1; col <= 3; ++col) {
      // A coloured label is black text on the warning colour. A plain label is silver text on
      // black.
      EXPECT_EQ(TextAt(col, 13), c.coloured ? kBlack : kSilver);
      EXPECT_EQ(BackAt(col, 13), c.back);
    }
    // The label puts the default colours back after writing.
    EXPECT_EQ(canvas().TextColour(), kSilver);
    EXPECT_EQ(canvas().BackColour(), kBlack);
  }
}

TEST_F(DiagramPrimitivesTest, ArrivalLabelOfAnEmptyEntryRoadIsPlain) {
  // With nothing on road 1, the label stays plain at any game time.
  Clock.GameTime = 1000;
  WriteArrivalLabel(1, 1, 17, "DU>");
  EXPECT_EQ(Text(1, 17, 3), "DU>");
  EXPECT_EQ(TextAt(1, 17), kSilver);
  EXPECT_EQ(BackAt(1, 17), kBlack);
}

// ------------------------------------------------------------- screen keys

TEST_F(DiagramPrimitivesTest, ScreenKeysTakeTheColoursOfTheirScreensAlertLevel) {
  struct Case {
    int32_t level;
    Colour text, back;
  };
  // Level 0 is white on brown, as is level 7, a value outside the listed levels. Levels 1 to 4 use
  // black text on white, yellow, purple and red.
  const Case cases[] = {
      {0, kWhite, kBrown},  {1, kBlack, kWhite}, {2, kBlack, kYellow},
      {3, kBlack, kPurple}, {4, kBlack, kRed},   {7, kWhite, kBrown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Resets every screen to alNone first, so only screen 3 carries the level under test.
    Alerts.ScreenAlertLevel.fill(alNone);
    Alerts.ScreenAlertLevel[3] = static_cast<TAlertLevel>(c.level);
    canvas().ClearRecord();
    WriteStatusLabel(3, 44, 28, "Junction     ");
    WriteStatusLabel(2, 30, 28, "South        ");
    EXPECT_EQ(Text(44, 28, 13), "Junction     ");
    EXPECT_EQ(TextAt(44, 28), c.text);
    // Column 56 is the last of the 13 label cells, so the back colour must span the whole key.
    EXPECT_EQ(BackAt(56, 28), c.back);
    // Another screen's key is not affected.
    EXPECT_EQ(TextAt(30, 28), kWhite);
    EXPECT_EQ(BackAt(30, 28), kBrown);
  }
  // The colours stay set after the label.
  Alerts.ScreenAlertLevel[1] = alActionNeeded;
  WriteStatusLabel(1, 16, 28, "Middle       ");
  // Unlike most labels, a screen key leaves its colours set after writing.
  EXPECT_EQ(canvas().TextColour(), kBlack);
  EXPECT_EQ(canvas().BackColour(), kPurple);
}

// -------------------------------------------------------- reachable roads

class ReachableRoadTest : public DiagramPrimitivesTest {
 protected:
  // A road from which a move to target is allowed, and one from which it is not.
  static int32_t RoadReaching(int32_t target, bool reaches) {
    // Returns the first road, other than the target, whose MovePossible result to the target
    // matches reaches. It returns 0 when no road matches, and callers assert against that.
    for (int32_t from = 1; from <= kLastRoad; ++from) {
      if (from != target && MovePossible(from, target) == reaches) return from;
    }
    return 0;
  }
};

TEST_F(ReachableRoadTest, ARoadCodeIsOnDarkBlueOnlyWhileASelectedRoadCanMoveToIt) {
  const int32_t target = 9;  // SYN
  const int32_t reaching = RoadReaching(target, true);
  const int32_t notReaching = RoadReaching(target, false);
  ASSERT_NE(reaching, 0);
  ASSERT_NE(notReaching, 0);
  struct Case {
    const char* name;
    int32_t current;
    Colour back;
  };
  // Neither 0 nor 601 names a road that can move, so both leave the back black. Only a selected
  // road that MovePossible allows to reach 9 gives the blue back.
  const Case cases[] = {
      {"no road selected", 0, kBlack},
      {"a road that reaches it", reaching, kReachableBlue},
      {"a road that does not", notReaching, kBlack},
      {"a click id, not a road", 601, kBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoveCommand.CurrentRoad = c.current;
    canvas().ClearRecord();
    WriteRoadCode(target, 6, 12);
    EXPECT_EQ(Text(6, 12, 3), "SYN");
    // The code's text stays green whatever is selected. Column 8 is its third cell, so the back
    // colour must cover the whole code.
    EXPECT_EQ(TextAt(6, 12), kGreen);
    EXPECT_EQ(BackAt(8, 12), c.back);
    // After the code, the back colour is back to black.
    EXPECT_EQ(canvas().BackColour(), kBlack);
  }
}

TEST_F(ReachableRoadTest, OnlyRoadsOfTheLayoutAreEverHighlighted) {
  MoveCommand.CurrentRoad = RoadReaching(9, true);
  // None of these ids is a layout road, so even with a reaching road selected the back colour is
  // left alone.
  for (int32_t road : {0, 255, 300, -1}) {
    SCOPED_TRACE(road);
    // Resetting to black before each call keeps a stale blue from making a case pass.
    SetBackColour(kBlack);
    HighlightReachableRoad(road);
    EXPECT_EQ(canvas().BackColour(), kBlack);
  }
  HighlightReachableRoad(9);
  EXPECT_EQ(canvas().BackColour(), kReachableBlue);
}

TEST_F(ReachableRoadTest, ARoadMarkerIsHighlightedLikeACode) {
  // Exit road 6 (AL<) is drawn as a marker.
  const int32_t reaching = RoadReaching(6, true);
  ASSERT_NE(reaching, 0);
  MoveCommand.CurrentRoad = reaching;
  WriteRoadMarker(6, 1, 14, 2, 2, "AL<");
  // The marker gets the same blue back and green text as a road code.
  EXPECT_EQ(BackAt(1, 14), kReachableBlue);
  EXPECT_EQ(TextAt(1, 14), kGreen);
}

// ------------------------------------------------------------- road marker

TEST_F(DiagramPrimitivesTest, RoadMarkerColourFollowsWhatStandsOnTheRoad) {
  const int32_t loco = TestLoco();
  const int32_t passengerArr = Arrival(1, 700, 12, 0);
  const int32_t freightArr = Arrival(1, 700, 12, 8);
  const int32_t passengerDep = Departure(1, 700, 12, 0);
  const int32_t freightDep = Departure(1, 700, 12, 9);
  const int32_t exitRoad = 6;    // al, an exit with 4 slots
  const int32_t turntable = 25;  // STT, one slot
  const int32_t siding = 9;      // SYN
  // The road that the approaching cases fill with an arrival or departure heading for the siding.
  const int32_t approach = ApproachEntryOf(siding);

  struct Case {
    const char* name;
    int32_t road;
    std::function<void()> arrange;
    Colour colour;
  };
  // On the exit, setting both elements 2 and 3 turns the marker red, while one alone does not. A
  // loco or occupant gives the highlight colour, and a watering loco magenta. When the siding is
  // approaching with a timer of 2 or less, a passenger arrival or a ready passenger departure
  // gives magenta. Every other approaching case stays yellow.
  const Case cases[] = {
      {"empty exit", exitRoad, [] {}, kGreen},
      {"one element of the two set", exitRoad, [] { SetElement(2, 5); }, kGreen},
      {"both elements set", exitRoad,
       [] {
         SetElement(2, 5);
         SetElement(3, 5);
       },
       kRed},
      {"road timer running", exitRoad, [=] { Roads.RoadTimer.Write(exitRoad) = 1; }, kRed},
      {"a loco with room for more", exitRoad, [=] { StandLoco(exitRoad, 1, loco); }, kHighlightText},
      {"an occupant", exitRoad, [=] { Roads.RoadOccupant.Write(exitRoad) = passengerDep; }, kHighlightText},
      // An exit is not among the kinds whose state decides: its departure is only an occupant.
      {"departure on an exit", exitRoad,
       [=] {
         Roads.RoadState.Write(exitRoad) = rsDeparture;
         Roads.RoadOccupant.Write(exitRoad) = passengerDep;
       },
       kHighlightText},
      {"watering loco on an exit", exitRoad,
       [=] {
         StandLoco(exitRoad, 1, loco);
         Locos.LocoWatering[loco] = true;
       },
       kMagenta},
      {"turntable holding its loco", turntable, [=] { StandLoco(turntable, 1, loco); }, kRed},
      {"turntable loco being watered", turntable,
       [=] {
         StandLoco(turntable, 1, loco);
         Locos.LocoWatering[loco] = true;
       },
       kMagenta},
      {"arrival on a siding", siding,
       [=] {
         Roads.RoadState.Write(siding) = rsArrival;
         Roads.RoadOccupant.Write(siding) = freightArr;
       },
       kRed},
      {"departure on a siding", siding,
       [=] {
         Roads.RoadState.Write(siding) = rsDeparture;
         Roads.RoadOccupant.Write(siding) = freightDep;
       },
       kRed},
      {"stock on a siding", siding,
       [=] {
         Roads.RoadState.Write(siding) = rsStock;
         Roads.RoadOccupant.Write(siding) = 1;
       },
       kHighlightText},
      {"approaching, 3 steps out", siding,
       [=] {
         Roads.RoadState.Write(siding) = rsApproaching;
         Roads.RoadTimer.Write(siding) = 3;
         Roads.RoadState.Write(approach) = rsArrival;
         Roads.RoadOccupant.Write(approach) = passengerArr;
       },
       kYellow},
      {"passenger arrival about to come in", siding,
       [=] {
         Roads.RoadState.Write(siding) = rsApproaching;
         Roads.RoadTimer.Write(siding) = 2;
         Roads.RoadState.Write(approach) = rsArrival;
         Roads.RoadOccupant.Write(approach) = passengerArr;
       },
       kMagenta},
      {"freight arrival about to come in", siding,
       [=] {
         Roads.RoadState.Write(siding) = rsApproaching;
         Roads.RoadTimer.Write(siding) = 1;
         Roads.RoadState.Write(approach) = rsArrival;
         Roads.RoadOccupant.Write(approach) = freightArr;
       },
       kYellow},
      {"ready passenger departure about to come in", siding,
       [=] {
         Roads.RoadState.Write(siding) = rsApproaching;
         Roads.RoadTimer.Write(siding) = 2;
         Roads.RoadState.Write(approach) = rsDeparture;
         Roads.RoadOccupant.Write(approach) = passengerDep;
         Departures.DepState.Write(passengerDep) = dsReady;
       },
       kMagenta},
      {"passenger departure not yet ready", siding,
       [=] {
         Roads.RoadState.Write(siding) = rsApproaching;
         Roads.RoadTimer.Write(siding) = 2;
         Roads.RoadState.Write(approach) = rsDeparture;
         Roads.RoadOccupant.Write(approach) = passengerDep;
         Departures.DepState.Write(passengerDep) = dsFormed;
       },
       kYellow},
      {"traffic work coming in", siding,
       [=] {
         Roads.RoadState.Write(siding) = rsApproaching;
         Roads.RoadTimer.Write(siding) = 2;
         Roads.RoadState.Write(approach) = rsDeparture;
         Roads.RoadOccupant.Write(approach) = -3;
       },
       kYellow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share the same tables, so roads, element timers, watering and the departure's
    // state are all reset before each arrangement.
    for (int32_t road : {exitRoad, turntable, siding, approach}) ClearRoad(road);
    RouteElements.ElementTimer.WriteAll(0);
    Locos.LocoWatering[loco] = false;
    // Two cases change this departure's state, so it goes back to dsScheduled each time.
    Departures.DepState.Write(passengerDep) = dsScheduled;
    c.arrange();
    canvas().ClearRecord();
    WriteRoadMarker(c.road, 1, 14, 2, 3, "AL<");
    EXPECT_EQ(Text(1, 14, 3), "AL<");
    EXPECT_EQ(TextAt(1, 14), c.colour);
    // The marker colours only its text. The back stays black, and the text colour reverts to
    // silver.
    EXPECT_EQ(BackAt(3, 14), kBlack);
    EXPECT_EQ(canvas().TextColour(), kSilver);
  }
}

// ---------------------------------------------------------------- loco tag

TEST_F(DiagramPrimitivesTest, NoLocoGivesSevenBlanksInTheHighlightScheme) {
  // Loco ids 0, 999 and -4 all give seven navy blanks. The cursor moves seven cells to column 27,
  // which stays black.
  for (int32_t loco : {0, 999, -4}) {
    SCOPED_TRACE(loco);
    canvas().ClearRecord();
    GotoCell(20, 5);
    WriteLocoTag(loco);
    EXPECT_EQ(Text(20, 5, 8), std::string(8, ' '));
    EXPECT_EQ(BackAt(20, 5), kNavy);
    EXPECT_EQ(BackAt(26, 5), kNavy);
    EXPECT_EQ(BackAt(27, 5), kBlack);
    EXPECT_EQ(TextCursor.CursorX, CellLeft(27));
  }
}

TEST_F(DiagramPrimitivesTest, LocoTagShowsFacingNumberAndConditionLetter) {
  const int32_t tank = TestLoco(3);
  const int32_t tender = TestLoco(20);
  struct Case {
    const char* name;
    int32_t loco;
    bool facing;
    TLocoCondition condition;
    int32_t serviceTimer;
    char glyph;
    char letter;
    Colour letterColour;
  };
  // The condition letter is green when fit. A needed service is yellow while waiting and magenta
  // once its service timer runs, for water and coal alike. Service, repair and out-for-day are red
  // whatever the timer. A tank engine shows a blank in place of the facing glyph.
  const Case cases[] = {
      {"tank engine", tank, true, lcFit, 0, ' ', 'a', kGreen},
      {"facing end 1", tender, true, lcFit, 0, kLocoFacingLeftGlyph, 'a', kGreen},
      {"facing end 2", tender, false, lcFit, 0, kLocoFacingRightGlyph, 'a', kGreen},
      {"waiting for water", tender, true, lcNeedsWater, 0, kLocoFacingLeftGlyph, 'w', kYellow},
      {"being watered", tender, true, lcNeedsWater, 4, kLocoFacingLeftGlyph, 'w', kMagenta},
      {"waiting for coal", tender, true, lcNeedsCoal, 0, kLocoFacingLeftGlyph, 'c', kYellow},
      {"being coaled", tender, true, lcNeedsCoal, 9, kLocoFacingLeftGlyph, 'c', kMagenta},
      {"needs servicing", tender, true, lcNeedsService, 9, kLocoFacingLeftGlyph, 's', kRed},
      {"needs repair", tender, true, lcNeedsRepair, 0, kLocoFacingLeftGlyph, 'r', kRed},
      {"out for the day", tender, true, lcOutForDay, 0, kLocoFacingLeftGlyph, 'o', kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Locos.LocoFacing[c.loco] = c.facing;
    Locos.LocoCondition[c.loco] = c.condition;
    Locos.LocoServiceTimer[c.loco] = c.serviceTimer;
    canvas().ClearRecord();
    GotoCell(20, 5);
    WriteLocoTag(c.loco);
    // The glyph, the loco number and the letter fill exactly seven cells, so the number takes the
    // five middle ones.
    EXPECT_EQ(Text(20, 5, 7), std::string(1, c.glyph) + Locos.LocoNumber[c.loco] + c.letter);
    EXPECT_EQ(TextAt(20, 5), kWhite);
    EXPECT_EQ(TextAt(21, 5), kWhite);
    EXPECT_EQ(TextAt(25, 5), kWhite);
    EXPECT_EQ(TextAt(26, 5), c.letterColour);
    for (int32_t col = 20; col <= 26; ++col) EXPECT_EQ(BackAt(col, 5), kNavy);
    // The tag leaves white on navy set.
    EXPECT_EQ(canvas().TextColour(), kWhite);
    EXPECT_EQ(canvas().BackColour(), kNavy);
  }
}

TEST_F(DiagramPrimitivesTest, TheFacingGlyphIsMagentaWhileItsTurntableTurns) {
  const int32_t loco = TestLoco();
  StandLoco(25, 1, loco);  // STT is a turntable
  // A running timer on the turntable turns only the facing glyph magenta. The number stays white.
  for (const auto& [timer, colour] : {std::pair{3, kMagenta}, std::pair{0, kWhite}}) {
    SCOPED_TRACE(timer);
    Roads.RoadTimer.Write(25) = timer;
    canvas().ClearRecord();
    GotoCell(1, 5);
    WriteLocoTag(loco);
    EXPECT_EQ(TextAt(1, 5), colour);
    EXPECT_EQ(TextAt(2, 5), kWhite);
  }
  // A running timer on any other kind of road is no turning.
  StandLoco(20, 1, loco);  // SCO, a loco spot
  Roads.RoadTimer.Write(20) = 3;
  GotoCell(1, 5);
  WriteLocoTag(loco);
  EXPECT_EQ(TextAt(1, 5), kWhite);
}

// -------------------------------------------------- single-loco road marks

TEST_F(DiagramPrimitivesTest, RoadEndLocoIsNineCellsInTheHighlightScheme) {
  const int32_t loco = TestLoco();
  struct Case {
    const char* name;
    TRoadState state;
    bool withLoco;
    std::string middle;
  };
  // The nine cells are a blank, seven middle cells and a blank, all on navy. "Coming " replaces
  // the tag whenever locos are arriving, even with a loco standing.
  const Case cases[] = {
      {"empty", rsEmpty, false, std::string(7, ' ')},
      {"a loco", rsEmpty, true, ""},
      {"locos coming", rsLocoArriving, true, "Coming "},
      {"passed over", rsThroughMove, false, "Through"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearRoad(20);
    Roads.RoadState.Write(20) = c.state;
    if (c.withLoco) StandLoco(20, 1, loco);
    canvas().ClearRecord();
    WriteRoadEndLoco(20, 32, 3);
    // An empty expected middle means the tag of the loco standing there: the leading byte, its
    // number and the letter a for a fit loco.
    const std::string middle = c.middle.empty() ? "\xA5" + Locos.LocoNumber[loco] + "a" : c.middle;
    EXPECT_EQ(Text(32, 3, 9), " " + middle + " ");
    EXPECT_EQ(BackAt(32, 3), kNavy);
    EXPECT_EQ(BackAt(40, 3), kNavy);
    EXPECT_EQ(BackAt(41, 3), kBlack);
    EXPECT_EQ(canvas().TextColour(), kSilver);
    EXPECT_EQ(canvas().BackColour(), kBlack);
  }
}

TEST_F(DiagramPrimitivesTest, DirectionMarkShowsWhichWayTheTurntableLocoFaces) {
  const int32_t tank = TestLoco(3);
  const int32_t tender = TestLoco(20);
  struct Case {
    const char* name;
    int32_t loco;
    bool facing;
    TRoadState state;
    std::string mark;
    Colour colour;
  };
  // A tank engine always shows "---", even while turning. A tender engine shows its facing, or
  // "<->" in magenta while the road is turning.
  const Case cases[] = {
      {"empty", 0, true, rsEmpty, "   ", kSilver},
      {"tank engine", tank, true, rsEmpty, "---", kSilver},
      {"tank engine while turning", tank, true, rsTurning, "---", kSilver},
      {"turning", tender, true, rsTurning, "<->", kMagenta},
      {"facing end 1", tender, true, rsEmpty, "<--", kSilver},
      {"facing end 2", tender, false, rsEmpty, "-->", kSilver},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearRoad(25);
    Roads.RoadState.Write(25) = c.state;
    if (c.loco != 0) {
      StandLoco(25, 1, c.loco);
      Locos.LocoFacing[c.loco] = c.facing;
    }
    canvas().ClearRecord();
    GotoCell(1, 1);
    // Writing "XXX" first proves that the empty case actually writes three blanks rather than
    // leaving the cells untouched.
    WriteText("XXX");
    WriteLocoDirectionMark(25, 1, 1);
    EXPECT_EQ(Text(1, 1, 3), c.mark);
    EXPECT_EQ(TextAt(2, 1), c.colour);
    EXPECT_EQ(BackAt(2, 1), kBlack);
    // The mark puts the text colour back to silver.
    EXPECT_EQ(canvas().TextColour(), kSilver);
  }
}

// ------------------------------------------------------------- shed roads

TEST_F(DiagramPrimitivesTest, CompactShedMarksStandAgainstTheRightOfTheBlock) {
  // SL2 (road 39) has 5 slots: 3 x 5 + 1 = 16 cells.
  const int32_t tank = TestLoco(3);
  const int32_t tender = TestLoco(20);
  Locos.LocoFacing[tender] = false;
  Locos.LocoCondition[tank] = lcOutForDay;  // yellow as a mark, red only in a tag
  Locos.LocoCondition[tender] = lcNeedsRepair;
  StandLoco(39, 1, tank);
  StandLoco(39, 2, tender);
  WriteRoadLocosCompact(39, 36, 9);
  // The three empty slots fill the nine cells on the left. Slot 1's mark takes columns 45..47,
  // with no glyph for the tank. Slot 2's mark takes columns 48..50. One blank follows at column
  // 51, and the code starts at column 52.
  EXPECT_EQ(Text(36, 9, 17), std::string(9, ' ') + "  o " + "\xA6" + "r " + " ");
  // Column 47 holds the tank's letter in yellow and column 50 the tender's in red. Column 49, the
  // tender's glyph, is white.
  EXPECT_EQ(TextAt(47, 9), kYellow);
  EXPECT_EQ(TextAt(50, 9), kRed);
  EXPECT_EQ(TextAt(49, 9), kWhite);
  EXPECT_EQ(BackAt(36, 9), kNavy);
  EXPECT_EQ(BackAt(51, 9), kNavy);
  EXPECT_EQ(BackAt(52, 9), kBlack);  // the code goes here

  // Marks of locos being serviced, and of fit ones.
  Locos.LocoCondition[tank] = lcOutForDay;
  // A running service timer turns the out-for-day mark magenta, and a fit loco's mark is green.
  Locos.LocoServiceTimer[tank] = 5;
  Locos.LocoCondition[tender] = lcFit;
  WriteRoadLocosCompact(39, 36, 9);
  EXPECT_EQ(TextAt(47, 9), kMagenta);
  EXPECT_EQ(TextAt(50, 9), kGreen);

  ClearRoad(39);
  canvas().ClearRecord();
  WriteRoadLocosCompact(39, 36, 9);
  // An empty road still writes all 16 cells as blanks on navy.
  EXPECT_EQ(Text(36, 9, 16), std::string(16, ' '));
  EXPECT_EQ(BackAt(51, 9), kNavy);
  EXPECT_EQ(BackAt(52, 9), kBlack);
}

TEST_F(DiagramPrimitivesTest, EndsFullShedRoadKeepsOneWidthWithTheLastLocoAlwaysInTheSameCells) {
  // BL4 (road 135) has 7 slots: 3 x 7 + 11 = 32 cells from column 23, the code at 55.
  std::vector<int32_t> locos;
  // Seven tender engines, each fit and facing end 1, so every tag and mark uses the same glyph and
  // the letter a.
  for (int32_t i = 0; i < 7; ++i) locos.push_back(TestLoco(20));
  for (int32_t n = 0; n <= 7; ++n) {
    SCOPED_TRACE(testing::Message() << n << " locos");
    ClearRoad(135);
    for (int32_t slot = 1; slot <= n; ++slot) StandLoco(135, slot, locos[slot - 1]);
    canvas().ClearRecord();
    WriteRoadLocosEndsFull(135, 23, 4);
    for (int32_t col = 23; col <= 54; ++col) EXPECT_EQ(BackAt(col, 4), kNavy) << col;
    EXPECT_EQ(BackAt(55, 4), kBlack);
    EXPECT_EQ(canvas().At(55, 4).ch, ' ');
    // The last loco's tag is at columns 47..53, then a blank.
    const std::string last = n >= 1 ? "\xA5" + Locos.LocoNumber[locos[n - 1]] + "a" : std::string(7, ' ');
    EXPECT_EQ(Text(47, 4, 8), last + " ");
    EXPECT_EQ(Text(46, 4, 1), " ");
    // The first loco's tag ends just before the marks of the middle locos.
    const int32_t firstTag = 23 + 3 * (7 - std::max(n, 2)) + 1;
    const std::string first = n >= 2 ? "\xA5" + Locos.LocoNumber[locos[0]] + "a" : std::string(7, ' ');
    EXPECT_EQ(Text(firstTag, 4, 7), first);
    for (int32_t slot = 2; slot <= n - 1; ++slot) {
      const int32_t at = firstTag + 7 + 3 * (slot - 2);
      // Each middle loco gets a three-cell mark of a blank, the leading byte and its green letter,
      // one after another.
      EXPECT_EQ(Text(at, 4, 3),
                " \xA5"
                "a")
          << "slot " << slot;
      EXPECT_EQ(TextAt(at + 2, 4), kGreen);
    }
    // Everything to the left of the first tag must be blank.
    EXPECT_EQ(Text(23, 4, firstTag - 23), std::string(static_cast<size_t>(firstTag - 23), ' '));
  }
}

}  // namespace
