/*
 * Checks the plan-level helpers: how many cells each form of road cell covers, how the route
 * elements split across the five areas, and how track pieces are counted by kind. Each span is
 * given as its first x, the x where it ends, and its row. For example, a compact cell drawn at 3
 * ends at 13. Element membership is tested exhaustively from 1 to kLastRouteElement. Each element
 * must be in exactly one area or be marked as never used.
 */
#include "movement/track_plan.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(TrackPlanTest, RoadCellsCoverTheirFormsWidth) {
  struct TCase {
    const char* Name;
    TRoadCell Cell;
    TCellSpan Span;
  };
  // When the code stands before the marker, the span starts at the code (29), not at the marker
  // (32). A turntable's code on another row leaves the span on the marker's row.
  const TCase cases[] = {
      {"status cell then code", CellThenCode(139, 38, 13, 361), {38, 58, 13}},
      {"code then status cell", CodeThenCell(125, 3, 13, 320), {3, 23, 13}},
      {"compact cell", Compact(121, 3, 9, 310), {3, 13, 9}},
      {"loco spot with its code after the marker", LocoSpot(134, 26, 2, 35, 2), {26, 38, 2}},
      {"loco spot with its code before the marker", LocoSpot(24, 32, 8, 29, 8), {29, 41, 8}},
      {"turntable with its code on another row", LocoSpot(154, 64, 3, 67, 4, 67, 2), {64, 73, 3}},
      // Seven slots: 3 x 7 + 11 cells, then the code.
      {"shed road drawn with both end locos", ShedEndsFull(135, 23, 4, 55, 4), {23, 58, 4}},
      {"shed road drawn compact, five slots", ShedCompact(39, 36, 9, 52, 9), {36, 55, 9}},
      {"road marker", RoadMarker(252, 98, 8, 463, 463, ">LA"), {98, 101, 8}},
      {"arrival label", ArrivalLabel(251, 98, 9, "<LA"), {98, 101, 9}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TCellSpan span = RoadCellSpan(c.Cell);
    EXPECT_EQ(span.First, c.Span.First);
    EXPECT_EQ(span.End, c.Span.End);
    EXPECT_EQ(span.Row, c.Span.Row);
  }
}

TEST(TrackPlanTest, EveryElementBelongsToExactlyOneAreaOrIsNeverUsed) {
  int32_t perArea[5] = {};
  int32_t neverUsed = 0;
  // When every element passes, the counts below sum to kLastRouteElement: 178 + 149 + 65 + 80 + 89
  // + 9 = 570.
  for (int32_t element = 1; element <= kLastRouteElement; ++element) {
    int32_t areas = 0;
    for (uint8_t area = 0; area < 5; ++area) {
      if (ElementInArea(area, element)) {
        ++areas;
        ++perArea[area];
      }
    }
    if (ElementNeverUsed(element)) ++neverUsed;
    EXPECT_EQ(areas + (ElementNeverUsed(element) ? 1 : 0), 1) << element;
  }
  EXPECT_EQ(perArea[0], 178);
  EXPECT_EQ(perArea[1], 149);
  EXPECT_EQ(perArea[2], 65);
  EXPECT_EQ(perArea[3], 80);
  EXPECT_EQ(perArea[4], 89);
  EXPECT_EQ(neverUsed, 9);
  // Element 0 is in no area, and area 5 is outside the five areas, so it holds nothing.
  for (uint8_t area = 0; area < 5; ++area) EXPECT_FALSE(ElementInArea(area, 0));
  EXPECT_FALSE(ElementInArea(5, 308));
}

TEST(TrackPlanTest, PiecesAreCountedByKind) {
  const TTrackPiece track[] = {
      Straight(1, 2, 5, 314),          Straight(6, 2, 1, 315),
      Rising(7, 2, 316),               Falling(8, 3, 317),
      Vertical(5, 14, 475),            UpAndStraight(9, 3, 318, 319),
      DownAndStraight(10, 3, 321, 322), ThreeWay(75, 17, 149, 151, 150),
      JunctionUp(62, 13, true, 106, 110, 107, 111, 108, 0, true),
      EdgeMark(1, 9, 310, ">"),        Arrow(99, 9, ">"),
  };
  // The EdgeMark and the Arrow add to none of the counts set here.
  TPieceCounts expected;
  expected.Straights = 2;
  expected.Rising = 1;
  expected.Falling = 1;
  expected.Verticals = 1;
  expected.UpAndStraights = 1;
  expected.DownAndStraights = 1;
  expected.ThreeWays = 1;
  expected.Junctions = 1;
  EXPECT_EQ(CountPieces(track), expected);
}

}  // namespace
