#include "movement/area_plans.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "movement/area_legs.h"
#include "movement/route_dispatch.h"
#include "movement/track_graph.h"
#include "movement/track_tables_text.h"

// Properties every area's plan and route table must have. Each area is one
// parameter: its plan, its committed leg table and the figures its screen
// and topology are known by.

namespace {

using TLegKey = std::pair<int16_t, int16_t>;

struct TAreaCase {
  const char* Name;
  const TAreaPlan& (*Plan)();
  std::span<const TRouteLeg> (*Committed)();
  // The pieces the screen is known to have, and how far the plan departs
  // from them where no planar track can reach the roads' cells with those
  // counts (the reasoning is in docs/TRACK_PLANS.md).
  TPieceCounts Counts;
  int32_t ExtraRising;
  int32_t ExtraFalling;
  int32_t ExtraUpAndStraights;
  int32_t Origins;
  int32_t Pairs;
  int32_t Legs;
  // Given legs that test an element of their path without locking it.
  std::vector<TLegKey> UnlockedGiven;
  // Given legs that lock an element of their path without testing it.
  std::vector<TLegKey> UntestedGiven;
};

void PrintTo(const TAreaCase& area, std::ostream* os) { *os << area.Name; }

std::span<const TRouteLeg> CommittedNorth() { return NorthLegs; }
std::span<const TRouteLeg> CommittedMiddle() { return MiddleLegs; }
std::span<const TRouteLeg> CommittedSouth() { return SouthLegs; }
std::span<const TRouteLeg> CommittedJunction() { return JunctionLegs; }
std::span<const TRouteLeg> CommittedCollieries() { return CollieriesLegs; }

const TAreaCase AreaCases[] = {
    // The yard, the running lines and the station need at least 37 pieces
    // that fall to the right; the routes need fewer rising ones than drawn.
    {"North", NorthPlan, CommittedNorth,
     {.Straights = 152, .UpAndStraights = 30, .DownAndStraights = 12, .Rising = 20, .Falling = 24,
      .ThreeWays = 1, .Junctions = 2},
     -5, 1, -5, 69, 541, 265, {{68, 23}}, {{23, 81}, {23, 82}}},
    {"Middle", MiddlePlan, CommittedMiddle,
     {.Straights = 122, .UpAndStraights = 16, .DownAndStraights = 20, .Rising = 38, .Falling = 24},
     0, 0, 0, 51, 478, 233, {},
     {{105, 100}, {101, 105}, {110, 96}, {110, 97}, {110, 98}, {110, 99}}},
    {"South", SouthPlan, CommittedSouth,
     {.Straights = 66, .UpAndStraights = 4, .DownAndStraights = 6, .Rising = 6, .Falling = 28},
     0, 0, 0, 28, 90, 73, {}, {}},
    // PMB to AL3 alone needs four rising pieces and PD1 to PE2 three more.
    {"Junction", JunctionPlan, CommittedJunction,
     {.Straights = 76, .UpAndStraights = 7, .DownAndStraights = 10, .Rising = 4, .Falling = 9},
     2, -1, 0, 35, 149, 93, {}, {}},
    // The colliery sidings need at least 18 falling pieces of either kind.
    {"Collieries", CollieriesPlan, CommittedCollieries,
     {.Straights = 69, .UpAndStraights = 11, .DownAndStraights = 7, .Rising = 25, .Falling = 9,
      .Verticals = 3},
     1, 2, -3, 33, 187, 119, {{226, 220}, {227, 220}}, {}},
};

std::set<int16_t> AsSet(const std::vector<int16_t>& elements) {
  return {elements.begin(), elements.end()};
}

bool Meets(const std::set<int16_t>& a, const std::vector<int16_t>& b) {
  return std::any_of(b.begin(), b.end(), [&](int16_t e) { return a.contains(e); });
}

std::vector<int16_t> PieceElements(const TTrackPiece& piece) {
  std::vector<int16_t> elements;
  if (piece.Kind == tpArrow) return elements;
  for (int16_t element : piece.Elements) {
    if (element != 0) elements.push_back(element);
  }
  return elements;
}

std::set<int16_t> DrawnElements(const TAreaPlan& plan) {
  std::set<int16_t> drawn;
  for (const TTrackPiece& piece : plan.Track) {
    for (int16_t element : PieceElements(piece)) drawn.insert(element);
  }
  return drawn;
}

// Absolute, so the test finds the committed copies from wherever it runs.
std::filesystem::path RepositoryRoot() { return GLENVARR_SOURCE_DIR; }

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

class AreaPlanTest : public ::testing::TestWithParam<TAreaCase> {
 protected:
  const TAreaPlan& Plan() const { return GetParam().Plan(); }
  const TAreaLegs& Built() {
    if (!built_) built_ = std::make_unique<TAreaLegs>(BuildAreaLegs(Plan()));
    return *built_;
  }
  const TDerivedLeg& Derived(const TRouteLeg& leg) { return Built().Derived.at({leg.From, leg.To}); }
  // The path a row of the table runs over: rows 2 and 3 of a leg with
  // alternatives have their own.
  const TTrackPath& PathOf(const TRouteLeg& leg) {
    const TDerivedLeg& derived = Derived(leg);
    if (leg.Path <= 1) return derived.Path;
    return derived.Alternatives.at(static_cast<size_t>(leg.Path - 2));
  }
  bool IsGiven(const TRouteLeg& leg) const {
    const auto& given = Plan().GivenLegs;
    return std::find(given.begin(), given.end(), leg) != given.end();
  }
  bool UnlocksGivenElement(const TRouteLeg& leg) const {
    const auto& list = GetParam().UnlockedGiven;
    return std::find(list.begin(), list.end(), TLegKey{leg.From, leg.To}) != list.end();
  }
  bool LeavesGivenElementUntested(const TRouteLeg& leg) const {
    const auto& list = GetParam().UntestedGiven;
    return IsGiven(leg) &&
           std::find(list.begin(), list.end(), TLegKey{leg.From, leg.To}) != list.end();
  }

 private:
  std::unique_ptr<TAreaLegs> built_;
};

TEST_P(AreaPlanTest, DerivesEveryLegWithoutFault) {
  const TTrackGraph graph(Plan());
  EXPECT_TRUE(graph.Faults().empty()) << ::testing::PrintToString(graph.Faults());
  EXPECT_TRUE(Built().Faults.empty()) << ::testing::PrintToString(Built().Faults);
}

TEST_P(AreaPlanTest, CommittedLegTableIsTheDerivedOne) {
  const std::span<const TRouteLeg> committed = GetParam().Committed();
  ASSERT_EQ(committed.size(), Built().Legs.size())
      << "run tools/make_track_tables to bring " << LegTablePath(Plan()) << " up to date";
  for (size_t i = 0; i < committed.size(); ++i) {
    EXPECT_EQ(committed[i], Built().Legs[i])
        << "leg " << Built().Legs[i].From << " to " << Built().Legs[i].To << " is stale in "
        << LegTablePath(Plan()) << "; run tools/make_track_tables";
  }
}

TEST_P(AreaPlanTest, CommittedCopiesAreUpToDate) {
  EXPECT_EQ(ReadFile(RepositoryRoot() / LegTablePath(Plan())), LegTableSource(Plan(), Built().Legs))
      << "run tools/make_track_tables";
  EXPECT_EQ(ReadFile(RepositoryRoot() / ScreenDumpPath(Plan())), ScreenDump(Plan(), Built().Legs))
      << "run tools/make_track_tables";
}

TEST_P(AreaPlanTest, TopologyHasTheKnownSize) {
  std::set<int16_t> origins;
  std::set<TLegKey> pairs;
  for (const TRouteWay& way : Plan().Ways) {
    origins.insert(way.Origin);
    pairs.insert({way.Origin, way.Destination});
  }
  EXPECT_EQ(static_cast<int32_t>(origins.size()), GetParam().Origins);
  EXPECT_EQ(static_cast<int32_t>(pairs.size()), GetParam().Pairs);
  EXPECT_EQ(static_cast<int32_t>(AreaLegKeys(Plan().Ways).size()), GetParam().Legs);
}

TEST_P(AreaPlanTest, EveryLegOfEveryWayIsInTheTable) {
  std::set<TLegKey> inTable;
  for (const TRouteLeg& leg : Built().Legs) inTable.insert({leg.From, leg.To});
  for (const TLegKey& key : AreaLegKeys(Plan().Ways)) {
    EXPECT_TRUE(inTable.contains(key)) << key.first << " to " << key.second;
  }
  EXPECT_EQ(inTable.size(), AreaLegKeys(Plan().Ways).size());
}

TEST_P(AreaPlanTest, PieceCountsAreThoseOfTheScreen) {
  TPieceCounts expected = GetParam().Counts;
  expected.Rising += GetParam().ExtraRising;
  expected.Falling += GetParam().ExtraFalling;
  expected.UpAndStraights += GetParam().ExtraUpAndStraights;
  EXPECT_EQ(CountPieces(Plan().Track), expected)
      << "drawn: " << PieceCountsText(CountPieces(Plan().Track))
      << "\nexpected: " << PieceCountsText(expected);
}

TEST_P(AreaPlanTest, TrackCarriesOnlyTheAreasElementsExceptStubsAtTheEdge) {
  std::map<std::pair<int8_t, int8_t>, int32_t> nodeUse;
  for (const TTrackPiece& piece : Plan().Track) {
    for (const TTrackRoute& route : PieceRoutes(piece)) {
      ++nodeUse[{route.From.Col, route.From.Row}];
      ++nodeUse[{route.To.Col, route.To.Row}];
    }
  }
  std::map<std::pair<int8_t, int8_t>, int16_t> cellEnds;
  for (const TRoadCell& cell : Plan().Cells) {
    const TCellSpan span = RoadCellSpan(cell);
    cellEnds[{span.First, span.Row}] = cell.Element;
    cellEnds[{span.End, span.Row}] = cell.Element;
  }
  for (const TTrackPiece& piece : Plan().Track) {
    if (piece.Kind == tpEdgeMark || piece.Kind == tpArrow) continue;
    for (int16_t element : PieceElements(piece)) {
      if (ElementInArea(Plan().Area, element)) continue;
      // A stub carries a border road's line on to the screen edge in the
      // colour of that road's cell, and leads nowhere else.
      SCOPED_TRACE(::testing::Message() << "piece at " << int{piece.Col} << "," << int{piece.Row}
                                        << " element " << element);
      ASSERT_EQ(piece.Kind, tpStraight);
      const std::pair<int8_t, int8_t> left{piece.Col, piece.Row};
      const std::pair<int8_t, int8_t> right{static_cast<int8_t>(piece.Col + piece.Length),
                                            piece.Row};
      const bool leftAtCell = cellEnds.contains(left) && cellEnds[left] == element;
      const bool rightAtCell = cellEnds.contains(right) && cellEnds[right] == element;
      EXPECT_TRUE(leftAtCell != rightAtCell);
      EXPECT_EQ(nodeUse[leftAtCell ? right : left], 1) << "the stub's outer end joins other track";
    }
  }
}

TEST_P(AreaPlanTest, NeverUsedElementsAppearNowhere) {
  for (const TTrackPiece& piece : Plan().Track) {
    for (int16_t element : PieceElements(piece)) EXPECT_FALSE(ElementNeverUsed(element)) << element;
  }
  for (const TRoadCell& cell : Plan().Cells) {
    EXPECT_FALSE(ElementNeverUsed(cell.Element));
    EXPECT_FALSE(ElementNeverUsed(cell.Element2));
  }
  for (const TRouteLeg& leg : Built().Legs) {
    for (int16_t element : LegTestedElements(leg)) EXPECT_FALSE(ElementNeverUsed(element));
    for (int16_t element : LegLockedElements(leg)) EXPECT_FALSE(ElementNeverUsed(element));
  }
}

TEST_P(AreaPlanTest, EveryElementALegUsesIsDrawnAndBelongsToTheArea) {
  const std::set<int16_t> drawn = DrawnElements(Plan());
  for (const TRouteLeg& leg : Built().Legs) {
    std::vector<int16_t> used = LegTestedElements(leg);
    for (int16_t element : LegLockedElements(leg)) used.push_back(element);
    for (int16_t element : used) {
      EXPECT_TRUE(drawn.contains(element)) << "leg " << leg.From << " to " << leg.To << ": " << element;
      EXPECT_TRUE(ElementInArea(Plan().Area, element)) << element;
    }
  }
}

TEST_P(AreaPlanTest, EveryRoadOfTheTopologyHasACell) {
  const TTrackGraph graph(Plan());
  for (const TLegKey& key : AreaLegKeys(Plan().Ways)) {
    EXPECT_TRUE(graph.HasRoad(key.first)) << key.first;
    EXPECT_TRUE(graph.HasRoad(key.second)) << key.second;
  }
}

TEST_P(AreaPlanTest, PiecesAreInDrawingOrderAndArrowsFollowTheirPiece) {
  const auto& track = Plan().Track;
  for (size_t i = 1; i < track.size(); ++i) {
    EXPECT_LE(std::pair(track[i - 1].Row, track[i - 1].Col), std::pair(track[i].Row, track[i].Col))
        << "piece " << i;
  }
  for (size_t i = 0; i < track.size(); ++i) {
    if (track[i].Kind != tpArrow) continue;
    ASSERT_GT(i, 0u);
    EXPECT_NE(track[i - 1].Kind, tpEdgeMark);
    EXPECT_EQ(PenAfter(track[i - 1]), (TTrackNode{track[i].Col, track[i].Row}))
        << "arrow at " << int{track[i].Col} << "," << int{track[i].Row};
  }
}

TEST_P(AreaPlanTest, NothingIsDrawnOverAnythingElse) {
  // Texts and road cells own their cells. Track may share a cell only as
  // strokes of different slopes (a turnout, a crossing), and may cross the
  // texts marked to lie under it.
  std::map<std::pair<int32_t, int32_t>, std::string> fixed;
  std::set<std::pair<int32_t, int32_t>> underTrack;
  // Row 27 begins with the key legend's "Press:"; the North screen draws
  // two sidings further along it.
  auto inScreen = [](int32_t col, int32_t row) {
    return col >= 1 && col <= 100 && row >= 1 && row <= 27;
  };
  auto claim = [&](int32_t col, int32_t row, const std::string& what) {
    EXPECT_TRUE(inScreen(col, row)) << what;
    auto [it, added] = fixed.insert({{col, row}, what});
    EXPECT_TRUE(added) << what << " over " << it->second << " at " << col << "," << row;
  };
  for (const TScreenText& text : Plan().Texts) {
    for (size_t i = 0; i < text.Text.size(); ++i) {
      const int32_t col = text.Col + static_cast<int32_t>(i);
      claim(col, text.Row, "text " + std::string(text.Text));
      if (text.UnderTrack) underTrack.insert({col, text.Row});
    }
  }
  for (const TRoadCell& cell : Plan().Cells) {
    const std::string what = "road " + std::to_string(cell.Road);
    const TCellSpan span = RoadCellSpan(cell);
    for (int32_t col = span.First; col < span.End; ++col) claim(col, span.Row, what);
    if (cell.CodeCol != 0 && cell.CodeRow != cell.Row) {
      for (int32_t i = 0; i < 3; ++i) claim(cell.CodeCol + i, cell.CodeRow, what + " code");
    }
    if (cell.MarkCol != 0) {
      for (int32_t i = 0; i < 3; ++i) claim(cell.MarkCol + i, cell.MarkRow, what + " mark");
    }
  }
  // Strokes: H straight, R rising, F falling, V vertical, T text.
  std::map<std::pair<int32_t, int32_t>, std::string> strokes;
  std::vector<std::pair<int32_t, int32_t>> halves;  // half cells that diagonals reach into
  auto stroke = [&](int32_t col, int32_t row, char kind, const TTrackPiece& piece) {
    const std::string what = "piece at " + std::to_string(piece.Col) + "," + std::to_string(piece.Row);
    EXPECT_TRUE(inScreen(col, row)) << what;
    std::string& here = strokes[{col, row}];
    EXPECT_EQ(here.find(kind), std::string::npos) << what << " drawn twice at " << col << "," << row;
    EXPECT_TRUE(here.find('T') == std::string::npos && (kind != 'T' || here.empty()))
        << what << " over a mark at " << col << "," << row;
    here += kind;
    const bool overFixed = fixed.contains({col, row}) && !underTrack.contains({col, row});
    EXPECT_FALSE(overFixed) << what << " over " << fixed[{col, row}];
    if (kind == 'R' || kind == 'F') halves.push_back({col, row - 1});
  };
  for (const TTrackPiece& piece : Plan().Track) {
    switch (piece.Kind) {
      case tpStraight:
        for (int32_t i = 0; i < piece.Length; ++i) stroke(piece.Col + i, piece.Row, 'H', piece);
        break;
      case tpRising: stroke(piece.Col, piece.Row, 'R', piece); break;
      case tpFalling: stroke(piece.Col, piece.Row, 'F', piece); break;
      case tpVertical: stroke(piece.Col, piece.Row, 'V', piece); break;
      case tpUpAndStraight:
        stroke(piece.Col, piece.Row, 'H', piece);
        stroke(piece.Col, piece.Row, 'R', piece);
        break;
      case tpDownAndStraight:
        stroke(piece.Col, piece.Row, 'H', piece);
        stroke(piece.Col, piece.Row, 'F', piece);
        break;
      case tpThreeWay:
        stroke(piece.Col, piece.Row, 'H', piece);
        stroke(piece.Col, piece.Row, 'R', piece);
        stroke(piece.Col, piece.Row, 'F', piece);
        break;
      case tpJunctionUp:
      case tpJunctionDown:
        for (int32_t i = 0; i < 2; ++i) {
          stroke(piece.Col + i, piece.Row, 'H', piece);
          stroke(piece.Col + i, piece.Row, piece.Kind == tpJunctionUp ? 'F' : 'R', piece);
          halves.push_back({piece.Col + i, piece.Row + 1});
        }
        break;
      case tpEdgeMark:
      case tpArrow:
        for (int32_t i = 0; i < piece.Length; ++i) stroke(piece.Col + i, piece.Row, 'T', piece);
        break;
    }
  }
  for (const auto& half : halves) {
    const bool overFixed = fixed.contains(half) && !underTrack.contains(half);
    EXPECT_FALSE(overFixed) << "a diagonal reaches into " << fixed[half] << " at " << half.first
                            << "," << half.second;
  }
}

TEST_P(AreaPlanTest, EveryLegRunsOverOneConnectedPathInRunningOrder) {
  for (const TRouteLeg& leg : Built().Legs) {
    SCOPED_TRACE(::testing::Message() << "leg " << leg.From << " to " << leg.To);
    const TDerivedLeg& derived = Derived(leg);
    ASSERT_TRUE(derived.Fault.empty()) << derived.Fault;
    const std::vector<int16_t>& path = PathOf(leg).Elements;
    ASSERT_FALSE(path.empty());
    const std::set<int16_t> locked = AsSet(LegLockedElements(leg));
    if (UnlocksGivenElement(leg)) {
      const std::set<int16_t> onPath = AsSet(path);
      EXPECT_TRUE(std::includes(onPath.begin(), onPath.end(), locked.begin(), locked.end()));
    } else {
      // A derived leg also locks the diagonals it crosses.
      std::set<int16_t> expected = AsSet(path);
      if (!IsGiven(leg)) {
        for (const auto& crossing : PathOf(leg).Crossings) expected.insert(crossing.Crossed);
      }
      EXPECT_EQ(locked, expected);
    }
    // The timed elements come in running order.
    size_t at = 0;
    for (int16_t element : leg.Timed) {
      if (element == 0) break;
      auto found = std::find(path.begin() + static_cast<std::ptrdiff_t>(at), path.end(), element);
      ASSERT_NE(found, path.end()) << "timed element " << element << " out of running order";
      at = static_cast<size_t>(found - path.begin()) + 1;
    }
    if (!IsGiven(leg)) {
      EXPECT_TRUE(std::equal(path.begin(), path.end(), leg.Free.begin()));
    }
  }
}

// A leg turns a train when its path leaves the from-road and enters the
// to-road by the same side of the screen: the end that led is then the far
// one. The move rules read the turning legs from their own list.
TEST_P(AreaPlanTest, ExactlyTheLegsDrawnLeavingAndEnteringByOneSideTurnATrain) {
  const auto leavesLeft = [&](int32_t road, const TTrackNode& node) {
    const auto cell = std::find_if(Plan().Cells.begin(), Plan().Cells.end(),
                                   [&](const TRoadCell& c) { return c.Road == road; });
    EXPECT_NE(cell, Plan().Cells.end()) << "road " << road;
    return cell != Plan().Cells.end() && node.Col == RoadCellSpan(*cell).First;
  };
  for (const TRouteLeg& leg : Built().Legs) {
    SCOPED_TRACE(::testing::Message() << "leg " << leg.From << " to " << leg.To);
    const std::vector<TTrackNode>& nodes = PathOf(leg).Nodes;
    ASSERT_GE(nodes.size(), 2u);
    const bool turns = leavesLeft(leg.From, nodes.front()) == leavesLeft(leg.To, nodes.back());
    EXPECT_EQ(LegTurnsTrain(leg.From, leg.To), turns);
  }
}

TEST_P(AreaPlanTest, ALegListedBothWaysUsesTheSameElements) {
  std::map<TLegKey, std::set<int16_t>> tested;
  for (const TRouteLeg& leg : Built().Legs) {
    std::vector<int16_t> elements = LegTestedElements(leg);
    // What such a given leg leaves untested it still locks.
    if (LeavesGivenElementUntested(leg)) {
      for (int16_t element : LegLockedElements(leg)) elements.push_back(element);
    }
    tested[{leg.From, leg.To}].insert(elements.begin(), elements.end());
    // A given leg that locks an element of its path without testing it
    // still runs over it.
    if (LeavesGivenElementUntested(leg)) {
      for (int16_t element : Derived(leg).Path.Elements) tested[{leg.From, leg.To}].insert(element);
    }
  }
  int32_t both = 0;
  for (const auto& [key, elements] : tested) {
    auto reverse = tested.find({key.second, key.first});
    if (reverse == tested.end()) continue;
    ++both;
    EXPECT_EQ(elements, reverse->second) << key.first << " and " << key.second;
  }
  EXPECT_GT(both, 0);
}

// Whether the paths of two legs cross inside a cell.
bool Cross(const TTrackPath& a, const TTrackPath& b) {
  auto crosses = [](const TTrackPath& x, const TTrackPath& y) {
    return std::any_of(x.Crossings.begin(), x.Crossings.end(), [&](const auto& crossing) {
      return std::find(y.Pieces.begin(), y.Pieces.end(), crossing.Piece) != y.Pieces.end();
    });
  };
  return crosses(a, b) || crosses(b, a);
}

TEST_P(AreaPlanTest, LegsThatShareOrCrossTrackLockEachOtherOut) {
  const auto& legs = Built().Legs;
  for (size_t i = 0; i < legs.size(); ++i) {
    const std::set<int16_t> lockedA = AsSet(LegLockedElements(legs[i]));
    const std::set<int16_t> testedA = AsSet(LegTestedElements(legs[i]));
    for (size_t j = i + 1; j < legs.size(); ++j) {
      if (legs[i].From == legs[j].From && legs[i].To == legs[j].To) continue;
      const std::vector<int16_t> lockedB = LegLockedElements(legs[j]);
      const std::vector<int16_t> testedB = LegTestedElements(legs[j]);
      const bool share = Meets(lockedA, lockedB) || Meets(testedA, lockedB) || Meets(lockedA, testedB);
      const bool cross = Cross(PathOf(legs[i]), PathOf(legs[j]));
      if (!share && !cross) continue;
      // Two legs given as they stand may cross unprotected; see the next test.
      if (!share && IsGiven(legs[i]) && IsGiven(legs[j])) continue;
      EXPECT_TRUE(Meets(testedA, lockedB) && Meets(AsSet(testedB), LegLockedElements(legs[i])))
          << "legs " << legs[i].From << " to " << legs[i].To << " and " << legs[j].From << " to "
          << legs[j].To;
    }
  }
}

TEST_P(AreaPlanTest, LegsThroughOneNodeOverDifferentTrackLockEachOtherOut) {
  // Two lines that meet at a node and both run on over track the other
  // does not use cross there like diagonals in a cell (at a turnout, one
  // over its straight and one over its branch): without an element in
  // common nothing would keep the two legs apart.
  using TSegment = std::pair<std::pair<int8_t, int8_t>, std::pair<int8_t, int8_t>>;
  const auto segment = [](TTrackNode a, TTrackNode b) {
    const std::pair<int8_t, int8_t> x{a.Col, a.Row}, y{b.Col, b.Row};
    return x < y ? TSegment{x, y} : TSegment{y, x};
  };
  struct TPass {
    size_t Leg;
    TSegment In;
    TSegment Out;
  };
  const auto& legs = Built().Legs;
  std::map<std::pair<int8_t, int8_t>, std::vector<TPass>> byNode;
  for (size_t i = 0; i < legs.size(); ++i) {
    const std::vector<TTrackNode>& nodes = PathOf(legs[i]).Nodes;
    for (size_t k = 1; k + 1 < nodes.size(); ++k) {
      byNode[{nodes[k].Col, nodes[k].Row}].push_back(
          {i, segment(nodes[k - 1], nodes[k]), segment(nodes[k], nodes[k + 1])});
    }
  }
  int32_t meetings = 0;
  for (const auto& [node, here] : byNode) {
    for (const TPass& a : here) {
      for (const TPass& b : here) {
        if (a.Leg >= b.Leg) continue;
        if (legs[a.Leg].From == legs[b.Leg].From && legs[a.Leg].To == legs[b.Leg].To) continue;
        ++meetings;
        const bool apart = a.In != b.In && a.In != b.Out && a.Out != b.In && a.Out != b.Out;
        if (!apart) continue;
        EXPECT_TRUE(Meets(AsSet(LegTestedElements(legs[a.Leg])), LegLockedElements(legs[b.Leg])) &&
                    Meets(AsSet(LegTestedElements(legs[b.Leg])), LegLockedElements(legs[a.Leg])))
            << "legs " << legs[a.Leg].From << " to " << legs[a.Leg].To << " and "
            << legs[b.Leg].From << " to " << legs[b.Leg].To << " cross at " << int{node.first}
            << "," << int{node.second};
      }
    }
  }
  EXPECT_GT(meetings, 0);
}

TEST_P(AreaPlanTest, OnlyTheKnownGivenLegsCrossUnprotected) {
  // On the Collieries screen the ladder from FE1 and FE2 to the screens
  // (FL1, FL2) must cross the line from FE2 and FE3 to FS1 and FS2, and
  // the given lists of those legs share no element.
  std::set<std::pair<TLegKey, TLegKey>> found;
  for (const TRouteLeg& a : Plan().GivenLegs) {
    for (const TRouteLeg& b : Plan().GivenLegs) {
      if (!(std::pair(a.From, a.To) < std::pair(b.From, b.To))) continue;
      const bool share = Meets(AsSet(LegLockedElements(a)), LegTestedElements(b)) ||
                         Meets(AsSet(LegTestedElements(a)), LegLockedElements(b));
      if (!share && Cross(PathOf(a), PathOf(b))) found.insert({{a.From, a.To}, {b.From, b.To}});
    }
  }
  std::set<std::pair<TLegKey, TLegKey>> expected;
  if (Plan().Area == 4) {
    for (int16_t fl : {207, 208}) {
      for (const auto& [upper, lower] : {std::pair<int16_t, int16_t>{213, 214}, {213, 215}, {214, 215}}) {
        for (int16_t fs : {205, 206}) {
          expected.insert({{upper, fl}, {lower, fs}});
          expected.insert({{fl, upper}, {lower, fs}});
        }
      }
    }
  }
  EXPECT_EQ(found, expected);
}

TEST_P(AreaPlanTest, GivenLegsStandAsWrittenAndTheDerivationAgrees) {
  for (const TRouteLeg& given : Plan().GivenLegs) {
    SCOPED_TRACE(::testing::Message() << "given leg " << given.From << " to " << given.To);
    EXPECT_NE(std::find(Built().Legs.begin(), Built().Legs.end(), given), Built().Legs.end());
    const TDerivedLeg& derived = Derived(given);
    ASSERT_TRUE(derived.Fault.empty()) << derived.Fault;
    const std::set<int16_t> path = AsSet(PathOf(given).Elements);
    if (!UnlocksGivenElement(given)) {
      EXPECT_EQ(AsSet(LegLockedElements(given)), path);
    }
    const std::set<int16_t> tested = AsSet(LegTestedElements(given));
    if (given.Long) {
      EXPECT_TRUE(std::includes(path.begin(), path.end(), tested.begin(), tested.end()));
    } else {
      for (int16_t element : path) {
        if (tested.contains(element)) continue;
        EXPECT_TRUE(LeavesGivenElementUntested(given) && LegLocks(given, element))
            << element << " is neither tested nor locked untested as given";
      }
      // Whatever else the check tests is a line the path crosses: a
      // diagonal in one of its cells or the other line of a junction shape.
      std::set<int16_t> crossed;
      for (const auto& crossing : PathOf(given).Crossings) crossed.insert(crossing.Crossed);
      for (const TElementPair& pair : PathOf(given).Pairs) {
        crossed.insert(pair.A);
        crossed.insert(pair.B);
      }
      for (int16_t element : tested) {
        EXPECT_TRUE(path.contains(element) || crossed.contains(element)) << element;
      }
    }
  }
}

size_t TimedCount(const TRouteLeg& leg) {
  return static_cast<size_t>(std::find(leg.Timed.begin(), leg.Timed.end(), int16_t{0}) - leg.Timed.begin());
}

// A move takes a step per timed element of its leg: a leg derived as the
// reverse of a given one must not take longer than the given way.
TEST_P(AreaPlanTest, NoDerivedLegIsSlowerThanItsGivenReverse) {
  int32_t compared = 0;
  for (const TRouteLeg& leg : Built().Legs) {
    if (IsGiven(leg)) continue;
    for (const TRouteLeg& given : Plan().GivenLegs) {
      if (given.From != leg.To || given.To != leg.From || given.Path != leg.Path) continue;
      ++compared;
      EXPECT_LE(TimedCount(leg), TimedCount(given))
          << "leg " << leg.From << " to " << leg.To << " against its given reverse";
    }
  }
  if (!Plan().GivenLegs.empty()) {
    EXPECT_GT(compared, 0);
  }
}

// However long, a derived leg times about one element in three, as the given
// legs do: at least one, at most four.
TEST_P(AreaPlanTest, DerivedLegsTimeAboutOneElementInThree) {
  for (const TRouteLeg& leg : Built().Legs) {
    if (IsGiven(leg) || leg.Long) continue;
    const size_t n = PathOf(leg).Elements.size();
    SCOPED_TRACE(::testing::Message() << "leg " << leg.From << " to " << leg.To << " of " << n << " elements");
    EXPECT_EQ(TimedCount(leg), std::clamp<size_t>((n + 1) / 3, 1, 4));
  }
}

TEST_P(AreaPlanTest, RoadNumberRulesHoldForEveryRoadOfTheirGroup) {
  std::map<TLegKey, std::vector<const TRouteLeg*>> byKey;
  for (const TRouteLeg& leg : Built().Legs) byKey[{leg.From, leg.To}].push_back(&leg);
  for (const TRoadElementRule& rule : Plan().RoadRules) {
    for (int32_t road = rule.First; road <= rule.Last; ++road) {
      const int32_t element = rule.Offset != 0 ? road + rule.Offset : rule.Element;
      int32_t legs = 0;
      for (int16_t other : rule.Others) {
        if (other == 0) break;
        for (const TLegKey& key : {TLegKey(road, other), TLegKey(other, road)}) {
          auto it = byKey.find(key);
          if (it == byKey.end()) continue;
          for (const TRouteLeg* leg : it->second) {
            ++legs;
            EXPECT_TRUE(LegLocks(*leg, element) || LegTests(*leg, element))
                << "leg " << key.first << " to " << key.second << " lacks " << element;
          }
        }
      }
      EXPECT_GT(legs, 0) << "no leg between road " << road << " and its group's roads";
    }
  }
}

TEST_P(AreaPlanTest, ElementChainsOfOtherRulesAreLegs) {
  for (const TElementChain& chain : Plan().Chains) {
    std::vector<int16_t> elements;
    for (int16_t element : chain.Elements) {
      if (element == 0) break;
      elements.push_back(element);
    }
    auto leg = std::find_if(Built().Legs.begin(), Built().Legs.end(), [&](const TRouteLeg& l) {
      return l.From == chain.From && l.To == chain.To;
    });
    ASSERT_NE(leg, Built().Legs.end()) << chain.From << " to " << chain.To;
    EXPECT_EQ(AsSet(Derived(*leg).Path.Elements), AsSet(elements)) << chain.From << " to " << chain.To;
  }
}

TEST_P(AreaPlanTest, SetListsKeepWithinTheLimits) {
  for (const TRouteLeg& leg : Built().Legs) {
    SCOPED_TRACE(::testing::Message() << "leg " << leg.From << " to " << leg.To);
    std::vector<int16_t> timed;
    for (int16_t element : leg.Timed) {
      if (element == 0) break;
      timed.push_back(element);
    }
    ASSERT_FALSE(timed.empty());
    EXPECT_LE(timed.size(), leg.Long ? 16u : 4u);
    // After the first 0 nothing more.
    EXPECT_TRUE(std::all_of(leg.Timed.begin() + static_cast<std::ptrdiff_t>(timed.size()),
                            leg.Timed.end(), [](int16_t e) { return e == 0; }));
    std::set<int16_t> seen(timed.begin(), timed.end());
    EXPECT_EQ(seen.size(), timed.size());
    bool ended = false;
    for (const TCopyGroup& copy : leg.Copies) {
      if (copy.Source == 0) {
        ended = true;
        continue;
      }
      EXPECT_FALSE(ended) << "a copy group after the end of the list";
      EXPECT_NE(std::find(timed.begin(), timed.end(), copy.Source), timed.end());
      EXPECT_NE(copy.Targets[0], 0);
      for (int16_t target : copy.Targets) {
        if (target == 0) continue;
        EXPECT_TRUE(seen.insert(target).second) << "target " << target << " locked twice";
      }
    }
    if (!leg.Long) {
      for (int16_t element : timed) EXPECT_TRUE(LegTests(leg, element)) << element;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Areas, AreaPlanTest, ::testing::ValuesIn(AreaCases),
                         [](const ::testing::TestParamInfo<TAreaCase>& info) {
                           return std::string(info.param.Name);
                         });

// The entries and exits are read by their labels: the label of a road drawn
// as a marker, whichever screen it is on, and none for a road with a cell.
TEST(RoadScreenLabelTest, EntriesAndExitsAreReadByTheirScreensLabels) {
  const std::pair<int32_t, std::string_view> cases[] = {
      {1, "DU>"}, {2, "DU<"}, {3, "PM>"}, {4, "<"}, {5, "AL>"}, {6, "AL<"}, {251, "<LA"}, {252, ">LA"},
      {25, "STT"}, {68, ""}};
  for (const auto& [road, label] : cases) {
    SCOPED_TRACE(road);
    EXPECT_EQ(RoadScreenLabel(road), label);
  }
}

}  // namespace
