/*
 * Exercises the reading of a drawn area plan into routes. PieceRoutes and PenAfter read a single
 * piece. TTrackGraph joins pieces and road cells into nodes, records drawing faults and lists
 * Paths between roads. DeriveLeg picks one shortest path and reports ties, while LegFromPath turns
 * a path into a route leg of timed elements, copy groups and a free-check list. BuildAreaLegs and
 * AreaLegKeys work over a plan's ways. Each test builds a small plan with PlanOf from arrays
 * declared beside it.
 */
#include "movement/track_graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

// Small plans on the South area's element numbers, each showing one rule of
// how the track is read.

namespace {

using TElements = std::vector<int16_t>;

// The area is fixed at 2. Joins, choices and fouls default to empty spans, so a plan of cells and
// track alone has no edge joins, no chosen legs and no foul tests.
TAreaPlan PlanOf(std::span<const TRoadCell> cells, std::span<const TTrackPiece> track,
                 std::span<const TTrackJoin> joins = {},
                 std::span<const TLegChoice> choices = {},
                 std::span<const TFoulTest> fouls = {}) {
  TAreaPlan plan{};
  plan.Area = 2;
  plan.Name = "Test";
  plan.Cells = cells;
  plan.Track = track;
  plan.Joins = joins;
  plan.Choices = choices;
  plan.Fouls = fouls;
  return plan;
}

// A set ignores the order in which Paths returns its paths, so tests compare only which element
// lists exist.
std::set<TElements> PathElements(const TTrackGraph& graph, int32_t from, int32_t to) {
  std::set<TElements> found;
  for (const TTrackPath& path : graph.Paths(from, to)) found.insert(path.Elements);
  return found;
}

TEST(TrackGraphTest, PiecesJoinTheNodesTheirLinesJoin) {
  // Only From, To, Leave, Arrive, Elements and Pairs are compared. Crossed must be empty, since a
  // lone piece crosses nothing.
  struct TCase {
    const char* Name;
    TTrackPiece Piece;
    std::vector<TTrackRoute> Routes;  // Piece fields are not compared
  };
  // Straight(10, 5, 3, 321) runs from node (10,5) three cells to (13,5). A rising diagonal climbs
  // a row, so y falls from 5 to 4, and a falling one is drawn from (10,4) down to (11,5). Each
  // junction gives two crossing lines, each pairing the other's elements, plus a curve that pairs
  // nothing. An edge mark gives no route.
  const TCase cases[] = {
      {"straight", Straight(10, 5, 3, 321), {{{10, 5}, {13, 5}, 0, 0, {321}, {}, {}, 0}}},
      {"rising diagonal", Rising(10, 5, 321), {{{10, 5}, {11, 4}, 1, 1, {321}, {}, {}, 0}}},
      {"falling diagonal", Falling(10, 5, 321), {{{10, 4}, {11, 5}, 7, 7, {321}, {}, {}, 0}}},
      {"vertical, on the left edge of the next cell",
       Vertical(5, 14, 475), {{{6, 13}, {6, 14}, 6, 6, {475}, {}, {}, 0}}},
      {"up-and-straight", UpAndStraight(10, 5, 321, 322),
       {{{10, 5}, {11, 5}, 0, 0, {321}, {}, {}, 0}, {{10, 5}, {11, 4}, 1, 1, {322}, {}, {}, 0}}},
      {"down-and-straight", DownAndStraight(10, 5, 321, 322),
       {{{10, 5}, {11, 5}, 0, 0, {321}, {}, {}, 0}, {{10, 4}, {11, 5}, 7, 7, {322}, {}, {}, 0}}},
      {"three-way", ThreeWay(10, 5, 321, 322, 323),
       {{{10, 5}, {11, 5}, 0, 0, {321}, {}, {}, 0},
        {{10, 5}, {11, 4}, 1, 1, {322}, {}, {}, 0},
        {{10, 4}, {11, 5}, 7, 7, {323}, {}, {}, 0}}},
      {"junction up", JunctionUp(62, 13, true, 106, 110, 107, 111, 108, 0, true),
       {{{62, 13}, {64, 13}, 0, 0, {106, 110}, {{107, 111}}, {}, 0},
        {{62, 12}, {64, 14}, 7, 7, {107, 111}, {{106, 110}}, {}, 0},
        {{62, 12}, {64, 13}, 7, 0, {107, 108, 110}, {}, {}, 0}}},
      {"junction down", JunctionDown(63, 17, true, 113, 403, 402, 117, 0, 404, true),
       {{{63, 17}, {65, 17}, 0, 0, {113, 403}, {{117, 402}}, {}, 0},
        {{63, 18}, {65, 16}, 1, 1, {117, 402}, {{113, 403}}, {}, 0},
        {{63, 18}, {65, 17}, 1, 0, {117, 404, 403}, {}, {}, 0}}},
      {"edge mark", EdgeMark(1, 9, 310, ">"), {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::vector<TTrackRoute> routes = PieceRoutes(c.Piece);
    // Asserted so that the indexing below stays within both vectors.
    ASSERT_EQ(routes.size(), c.Routes.size());
    for (size_t i = 0; i < routes.size(); ++i) {
      EXPECT_EQ(routes[i].From, c.Routes[i].From) << i;
      EXPECT_EQ(routes[i].To, c.Routes[i].To) << i;
      EXPECT_EQ(routes[i].Leave, c.Routes[i].Leave) << i;
      EXPECT_EQ(routes[i].Arrive, c.Routes[i].Arrive) << i;
      EXPECT_EQ(routes[i].Elements, c.Routes[i].Elements) << i;
      EXPECT_EQ(routes[i].Pairs, c.Routes[i].Pairs) << i;
      EXPECT_TRUE(routes[i].Crossed.empty()) << i;
    }
  }
}

TEST(TrackGraphTest, PenMovesOnByThePiecesWidth) {
  // A straight moves the pen on by its length, from 10 to 15. A diagonal moves it one cell and
  // leaves it on the row it started from, and a junction moves it two cells. The two-character
  // edge mark moves it from 1 to 3.
  EXPECT_EQ(PenAfter(Straight(10, 5, 5, 321)), (TTrackNode{15, 5}));
  EXPECT_EQ(PenAfter(Rising(10, 5, 321)), (TTrackNode{11, 5}));
  EXPECT_EQ(PenAfter(JunctionUp(62, 13, true, 106, 110, 107, 111, 108, 0, true)), (TTrackNode{64, 13}));
  EXPECT_EQ(PenAfter(EdgeMark(1, 11, 312, "><")), (TTrackNode{3, 11}));
}

// Road 121 on the left; 122 straight on, 123 up the branch of a turnout.
constexpr TRoadCell TurnoutCells[] = {
    Compact(121, 1, 5, 310), Compact(122, 20, 5, 311), Compact(123, 20, 4, 312)};
// Drawn as 321 from x 11 to 14, where the turnout splits into 322 straight on and 323 up a row.
// From x 15, 324 runs to 122 at (20,5) and 325 runs to 123 at (20,4).
constexpr TTrackPiece TurnoutTrack[] = {
    Straight(15, 4, 5, 325),
    Straight(11, 5, 3, 321),
    UpAndStraight(14, 5, 322, 323),
    Straight(15, 5, 5, 324),
};

TEST(TrackGraphTest, ATurnoutLeadsBothWaysButNeverBackOnItself) {
  const TAreaPlan plan = PlanOf(TurnoutCells, TurnoutTrack);
  const TTrackGraph graph(plan);
  EXPECT_TRUE(graph.Faults().empty());
  // One path in each direction. A path lists its elements in travel order, so the reverse path is
  // the same list reversed.
  EXPECT_EQ(PathElements(graph, 121, 122), (std::set<TElements>{{321, 322, 324}}));
  EXPECT_EQ(PathElements(graph, 121, 123), (std::set<TElements>{{321, 323, 325}}));
  EXPECT_EQ(PathElements(graph, 123, 121), (std::set<TElements>{{325, 323, 321}}));
  // From one branch to the other would reverse at the points.
  EXPECT_TRUE(graph.Paths(122, 123).empty());
}

// The cells at x 1, 14 and 27 leave the only way from 121 to 123 through 122's cell. The expected
// result is therefore no path at all, not a path through 122.
TEST(TrackGraphTest, AnotherRoadsCellBarsThePath) {
  constexpr TRoadCell cells[] = {
      Compact(121, 1, 5, 310), Compact(122, 14, 5, 311), Compact(123, 27, 5, 312)};
  constexpr TTrackPiece track[] = {Straight(11, 5, 3, 321), Straight(24, 5, 3, 322)};
  const TAreaPlan plan = PlanOf(cells, track);
  const TTrackGraph graph(plan);
  EXPECT_EQ(PathElements(graph, 121, 122), (std::set<TElements>{{321}}));
  EXPECT_TRUE(graph.Paths(121, 123).empty());
}

TEST(TrackGraphTest, PiecesOfAnotherAreaAreNotRunOver) {
  constexpr TRoadCell cells[] = {Compact(121, 1, 5, 310), Compact(122, 14, 5, 311)};
  // The test rests on 382 not being an element of the plan's area 2. The second straight then
  // joins nothing, and the gap it leaves cuts 121 off from 122.
  constexpr TTrackPiece track[] = {Straight(11, 5, 1, 321), Straight(12, 5, 2, 382)};
  const TAreaPlan plan = PlanOf(cells, track);
  EXPECT_TRUE(TTrackGraph(plan).Paths(121, 122).empty());
}

TEST(TrackGraphTest, VerticalPiecesTurnALineBack) {
  // A line leaves 121 to the left, drops down a vertical and comes back
  // to the right into 122 below it.
  constexpr TRoadCell cells[] = {Compact(121, 10, 3, 330), Compact(122, 10, 6, 334)};
  // Traced: 330 runs left from x 10 to 7 on row 3, and the rising 331 meets it at (7,3) from
  // (6,4). The vertical 332 joins (6,4) to (6,5), as Vertical(5,14) joins (6,13) to (6,14) in the
  // case table. The falling 333 goes on to (7,6), and 334 runs back right to x 10 on row 6.
  constexpr TTrackPiece track[] = {
      Straight(7, 3, 3, 330), Rising(6, 4, 331), Vertical(5, 5, 332), Falling(6, 6, 333),
      Straight(7, 6, 3, 334),
  };
  const TAreaPlan plan = PlanOf(cells, track);
  const TTrackGraph graph(plan);
  EXPECT_EQ(PathElements(graph, 121, 122), (std::set<TElements>{{330, 331, 332, 333, 334}}));
  EXPECT_EQ(PathElements(graph, 122, 121), (std::set<TElements>{{334, 333, 332, 331, 330}}));
}

// Two equally short ways between 121 and 122 round a loop.
constexpr TRoadCell LoopCells[] = {Compact(121, 1, 5, 310), Compact(122, 19, 5, 311)};
// The upper way is 321, 323, 325, 326, 328 and the lower is 321, 322, 324, 327, 328. Both ways
// have five elements, which makes a tie.
constexpr TTrackPiece LoopTrack[] = {
    Straight(13, 4, 3, 325),
    Straight(11, 5, 1, 321),
    UpAndStraight(12, 5, 322, 323),
    Straight(13, 5, 3, 324),
    DownAndStraight(16, 5, 327, 326),
    Straight(17, 5, 2, 328),
};

TEST(TrackGraphTest, ATieBetweenEquallyShortPathsIsAFaultUnlessThePlanChooses) {
  const TAreaPlan open = PlanOf(LoopCells, LoopTrack);
  const TTrackGraph graph(open);
  EXPECT_EQ(graph.Paths(121, 122).size(), 2u);
  // Paths lists both candidates, and DeriveLeg reports the tie in Fault instead of choosing
  // between them.
  EXPECT_NE(DeriveLeg(open, graph, 121, 122).Fault.find("2 equally short paths"), std::string::npos);

  // The choice names the element 325 on the upper way. The loop shows that this one entry settles
  // both directions.
  constexpr TLegChoice choice[] = {{121, 122, 325}};
  const TAreaPlan chosen = PlanOf(LoopCells, LoopTrack, {}, choice);
  const TTrackGraph chosenGraph(chosen);
  for (const auto& [from, to] : {std::pair{121, 122}, std::pair{122, 121}}) {
    const TDerivedLeg leg = DeriveLeg(chosen, chosenGraph, from, to);
    EXPECT_TRUE(leg.Fault.empty()) << leg.Fault;
    EXPECT_NE(std::find(leg.Path.Elements.begin(), leg.Path.Elements.end(), 325),
              leg.Path.Elements.end());
  }
}

// Giving the straight branch and the piece after it the same element 322 makes the lower way 321,
// 322, 327, 328. That is one element fewer than the upper way's five, so there is no tie and no
// choice is needed.
TEST(TrackGraphTest, TheShortestPathIsTaken) {
  // The lower way round the loop is one element shorter.
  constexpr TTrackPiece track[] = {
      Straight(13, 4, 3, 325),
      Straight(11, 5, 1, 321),
      UpAndStraight(12, 5, 322, 323),
      Straight(13, 5, 3, 322),
      DownAndStraight(16, 5, 327, 326),
      Straight(17, 5, 2, 328),
  };
  const TAreaPlan plan = PlanOf(LoopCells, track);
  const TDerivedLeg leg = DeriveLeg(plan, TTrackGraph(plan), 121, 122);
  EXPECT_TRUE(leg.Fault.empty()) << leg.Fault;
  EXPECT_EQ(leg.Path.Elements, (TElements{321, 322, 327, 328}));
}

TEST(TrackGraphTest, AJunctionShapeCrossesOneLineWithTheOther) {
  constexpr TRoadCell cells[] = {
      Compact(121, 2, 5, 310), Compact(122, 2, 4, 311),    // left: straight, upper branch
      Compact(123, 14, 5, 312), Compact(124, 14, 6, 313),  // right: straight, lower branch
  };
  // As in the case table, the straight runs (12,5) to (14,5) over 341 and 342, and the diagonal
  // runs (12,4) to (14,6) over 343 and 344. The curve runs (12,4) to (14,5) over 343, 345 and 342.
  constexpr TTrackPiece track[] = {JunctionUp(12, 5, true, 341, 342, 343, 344, 345, 0, true)};
  const TAreaPlan plan = PlanOf(cells, track);
  const TTrackGraph graph(plan);
  const TDerivedLeg straight = DeriveLeg(plan, graph, 121, 123);
  EXPECT_EQ(straight.Path.Elements, (TElements{341, 342}));
  // Each crossing line carries the other line's elements as its first pair. The curve crosses
  // neither, so its first pair is empty, with A of 0.
  EXPECT_EQ(straight.Leg.Pairs[0], (TElementPair{343, 344}));
  const TDerivedLeg diagonal = DeriveLeg(plan, graph, 124, 122);
  EXPECT_EQ(diagonal.Path.Elements, (TElements{344, 343}));
  EXPECT_EQ(diagonal.Leg.Pairs[0], (TElementPair{341, 342}));
  const TDerivedLeg curve = DeriveLeg(plan, graph, 122, 123);
  EXPECT_EQ(curve.Path.Elements, (TElements{343, 345, 342}));
  EXPECT_EQ(curve.Leg.Pairs[0].A, 0);
  // No curve drawn from the left straight to the lower branch.
  EXPECT_TRUE(graph.Paths(121, 124).empty());
}

TEST(TrackGraphTest, AThreeWayBranchTestsTheBranchItCrosses) {
  constexpr TRoadCell cells[] = {
      Compact(121, 2, 5, 310), Compact(122, 2, 4, 311),    // left, left above
      Compact(123, 13, 5, 312), Compact(124, 13, 4, 313),  // right, right above
  };
  // Routes start at (12,5) to (13,5) over 351, (12,5) to (13,4) over 352, and (12,4) to (13,5)
  // over 353. The two diagonals share the cell.
  constexpr TTrackPiece track[] = {ThreeWay(12, 5, 351, 352, 353)};
  const TAreaPlan plan = PlanOf(cells, track);
  const TTrackGraph graph(plan);
  const TDerivedLeg up = DeriveLeg(plan, graph, 121, 124);
  EXPECT_EQ(up.Path.Elements, (TElements{352}));
  // Free lists the leg's own element, then the branch it crosses, then 0 to end the list.
  EXPECT_EQ(std::vector<int16_t>(up.Leg.Free.begin(), up.Leg.Free.begin() + 3), (TElements{352, 353, 0}));
  const TDerivedLeg down = DeriveLeg(plan, graph, 123, 122);
  EXPECT_EQ(std::vector<int16_t>(down.Leg.Free.begin(), down.Leg.Free.begin() + 3), (TElements{353, 352, 0}));
  EXPECT_EQ(DeriveLeg(plan, graph, 121, 123).Path.Elements, (TElements{351}));
}

TEST(TrackGraphTest, DiagonalsDrawnAcrossEachOtherCrossAndLockEachOther) {
  // 121 to 124 rises through the cell that 122 to 123 falls through.
  constexpr TRoadCell cells[] = {
      Compact(121, 1, 6, 310), Compact(122, 1, 4, 311),    // left, lower and upper
      Compact(123, 14, 6, 312), Compact(124, 14, 4, 313),  // right, lower and upper
  };
  constexpr TTrackPiece track[] = {
      Straight(11, 4, 1, 331), Straight(13, 4, 1, 332), Rising(12, 5, 333), Falling(12, 5, 334),
      Rising(11, 6, 335),      Falling(13, 6, 336),
  };
  // The crossing lines run 121 > 335 > 333 > 332 > 124 and 122 > 331 > 334 > 336 > 123.
  const TAreaPlan plan = PlanOf(cells, track);
  // Rising(12,5) and Falling(12,5) are drawn in the same cell. A leg over one must both test and
  // lock the other's element there.
  const TTrackGraph graph(plan);
  EXPECT_TRUE(graph.Faults().empty()) << ::testing::PrintToString(graph.Faults());
  const TDerivedLeg up = DeriveLeg(plan, graph, 121, 124);
  ASSERT_TRUE(up.Fault.empty()) << up.Fault;
  EXPECT_EQ(up.Path.Elements, (TElements{335, 333, 332}));
  EXPECT_TRUE(LegTests(up.Leg, 334));
  EXPECT_TRUE(LegLocks(up.Leg, 334));
  const TDerivedLeg down = DeriveLeg(plan, graph, 122, 123);
  EXPECT_EQ(down.Path.Elements, (TElements{331, 334, 336}));
  EXPECT_TRUE(LegTests(down.Leg, 333));
  EXPECT_TRUE(LegLocks(down.Leg, 333));
  // The lines cross without joining.
  EXPECT_TRUE(graph.Paths(121, 123).empty());
  EXPECT_TRUE(graph.Paths(122, 124).empty());
}

TEST(TrackGraphTest, APieceEndingInsideAStraightIsAFault) {
  constexpr TRoadCell cells[] = {Compact(121, 1, 5, 310), Compact(122, 20, 5, 311)};
  // Rising(14, 6, 322) ends at (15,5). That point lies inside the straight 321, which runs from x
  // 11 to 20 on row 5 with no node in between.
  constexpr TTrackPiece track[] = {Rising(14, 6, 322), Straight(11, 5, 9, 321)};
  const TAreaPlan plan = PlanOf(cells, track);
  EXPECT_FALSE(TTrackGraph(plan).Faults().empty());
}

TEST(TrackGraphTest, ALineLeavingOneEdgeComesBackAtTheOther) {
  constexpr TRoadCell cells[] = {Compact(121, 80, 23, 412), Compact(122, 15, 8, 416)};
  constexpr TTrackPiece track[] = {Straight(3, 8, 12, 322), Straight(90, 23, 10, 321)};
  // The join ties node (100,23) to (3,8). Here 321 runs from 90 to 100 on row 23 after 121's cell
  // at 80, and 322 runs from 3 to 15 into 122. A path therefore leaves one edge and comes back in
  // at the other, in both directions.
  constexpr TTrackJoin joins[] = {{100, 23, 3, 8}};
  const TAreaPlan plan = PlanOf(cells, track, joins);
  const TTrackGraph graph(plan);
  EXPECT_EQ(PathElements(graph, 121, 122), (std::set<TElements>{{321, 322}}));
  EXPECT_EQ(PathElements(graph, 122, 121), (std::set<TElements>{{322, 321}}));
}

TEST(TrackGraphTest, RoadsThatShareACellEndAreAFault) {
  // A compact cell is 10 wide, so 121 spans 1 to 11 and 122 starts at 11, sharing that end.
  constexpr TRoadCell cells[] = {Compact(121, 1, 5, 310), Compact(122, 11, 5, 311)};
  const TAreaPlan plan = PlanOf(cells, {});
  EXPECT_FALSE(TTrackGraph(plan).Faults().empty());
}

TEST(TrackGraphTest, AnEntryAndTheExitMarkedRightAfterItShareTheirSingleLine) {
  // "AB><" then a cell: trains come in from 121 over 321 and leave over it
  // for 122.
  constexpr TRoadCell cells[] = {
      ArrivalLabel(121, 1, 5, "AB>"), RoadMarker(122, 4, 5, 321, 321, "<"), Compact(123, 7, 5, 311)};
  constexpr TTrackPiece track[] = {Straight(5, 5, 2, 321)};
  const TAreaPlan plan = PlanOf(cells, track);
  const TTrackGraph graph(plan);
  EXPECT_TRUE(graph.Faults().empty()) << ::testing::PrintToString(graph.Faults());
  // Arriving from 121 and leaving for 122 both run over the single element 321.
  EXPECT_EQ(PathElements(graph, 121, 123), (std::set<TElements>{{321}}));
  EXPECT_EQ(PathElements(graph, 123, 122), (std::set<TElements>{{321}}));

  // Beside any other road's cell a label is two roads sharing a cell end.
  constexpr TRoadCell touching[] = {ArrivalLabel(121, 1, 5, "AB>"), Compact(123, 4, 5, 311)};
  // The label ends at 4, where 123's cell begins. Only a marker placed right after a label may
  // share its end.
  EXPECT_FALSE(TTrackGraph(PlanOf(touching, {})).Faults().empty());
}

TEST(TrackGraphTest, TheSetTimesUpToFourGroupsAndCopiesTheRest) {
  for (int32_t n = 1; n <= 24; ++n) {
    SCOPED_TRACE(n);
    TTrackPath path;
    // The elements rise from 470 along the path, so being sorted means the timed elements keep
    // path order. For example, n = 7 gives the path 470 to 476 and two timed elements, the last of
    // which is 476.
    for (int32_t i = 0; i < n; ++i) path.Elements.push_back(static_cast<int16_t>(470 + i));
    std::string fault;
    // LegFromPath reports a problem through fault instead of throwing. An empty fault means the
    // leg was built.
    const TRouteLeg leg = LegFromPath(195, 196, path, {}, fault);
    ASSERT_TRUE(fault.empty()) << fault;
    TElements timed;
    for (int16_t e : leg.Timed) {
      if (e != 0) timed.push_back(e);
    }
    // One timed element for every three, to the nearest: 1 to 4 elements
    // time one, 5 to 7 two, 8 to 10 three, and longer paths four.
    const size_t groups = n < 5 ? 1 : n < 8 ? 2 : n < 11 ? 3 : 4;
    EXPECT_EQ(timed.size(), groups);
    EXPECT_TRUE(std::is_sorted(timed.begin(), timed.end()));
    EXPECT_EQ(timed.back(), path.Elements.back()) << "the last element is timed last";
    // Every element of the path is locked exactly once, a copy target
    // belonging to the group its timed element closes.
    std::multiset<int16_t> locked(timed.begin(), timed.end());
    // Copy groups end at the first Source of 0 and targets at the first 0. Each target lies before
    // its source on the path, since the element numbers rise along it.
    for (const TCopyGroup& copy : leg.Copies) {
      if (copy.Source == 0) break;
      for (int16_t target : copy.Targets) {
        if (target == 0) break;
        EXPECT_LT(target, copy.Source);
        locked.insert(target);
      }
    }
    // Together with the timed elements, the targets must cover the path with each element exactly
    // once.
    EXPECT_EQ(locked, std::multiset<int16_t>(path.Elements.begin(), path.Elements.end()));
    // Free starts with the whole path, in order.
    EXPECT_TRUE(std::equal(path.Elements.begin(), path.Elements.end(), leg.Free.begin()));
  }
}

TEST(TrackGraphTest, TheSetRefusesAnEmptyOrOverlongPath) {
  std::string fault;
  LegFromPath(1, 2, TTrackPath{}, {}, fault);
  EXPECT_FALSE(fault.empty());
  TTrackPath longPath;
  // 25 elements, one more than the longest path the loop above accepts, which is 24.
  for (int16_t e = 470; e < 495; ++e) longPath.Elements.push_back(e);
  fault.clear();
  LegFromPath(1, 2, longPath, {}, fault);
  EXPECT_FALSE(fault.empty());
}

TEST(TrackGraphTest, AFoulTestOfThePlanJoinsTheCheck) {
  TTrackPath path;
  path.Elements = {321, 322};
  // Only the foul test from 121 to 122 applies to this leg. The one for 122 to 121 belongs to the
  // reverse leg.
  constexpr TFoulTest fouls[] = {{121, 122, 330}, {122, 121, 331}};
  std::string fault;
  const TRouteLeg leg = LegFromPath(121, 122, path, fouls, fault);
  // The foul element joins Free after the path, and 0 then ends the list. It is checked but not
  // locked.
  EXPECT_EQ(std::vector<int16_t>(leg.Free.begin(), leg.Free.begin() + 4), (TElements{321, 322, 330, 0}));
  EXPECT_FALSE(LegLocks(leg, 330));
}

TEST(TrackGraphTest, LegsAreTakenFromTheWaysInTheOrderFirstUsed) {
  // Trace: the first way gives 9 to 22 and 22 to 54, and the second gives 9 to 23 and 23 to 54.
  // The third way repeats 9 to 22, so it adds nothing. The last way adds 22 to 51.
  const TRouteWay ways[] = {{9, 54, {22}}, {9, 54, {23}}, {9, 22, {}}, {22, 51, {}}};
  const auto keys = AreaLegKeys(ways);
  const std::vector<std::pair<int16_t, int16_t>> expected{{9, 22}, {22, 54}, {9, 23}, {23, 54}, {22, 51}};
  EXPECT_EQ(keys, expected);
}

// The given leg for 121 to 122 is taken whole. Only 121 to 123 is derived from the track, yet
// Derived still records the path for the given pair.
TEST(TrackGraphTest, GivenLegsAreUsedAsTheyStand) {
  constexpr TRouteLeg given[] = {
      {121, 122, 1, {321, 322, 324}, {}, stNone, false, {321, 324}, {{{324, {322}}}}, {}}};
  constexpr TRouteWay ways[] = {{121, 122, {}}, {121, 123, {}}};
  TAreaPlan plan = PlanOf(TurnoutCells, TurnoutTrack);
  plan.Ways = ways;
  plan.GivenLegs = given;
  const TAreaLegs legs = BuildAreaLegs(plan);
  EXPECT_TRUE(legs.Faults.empty());
  ASSERT_EQ(legs.Legs.size(), 2u);
  EXPECT_EQ(legs.Legs[0], given[0]);
  EXPECT_EQ(legs.Legs[1].To, 123);
  EXPECT_EQ(legs.Derived.at({121, 122}).Path.Elements, (TElements{321, 322, 324}));
}

}  // namespace
