#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <stdexcept>
#include <vector>

#include "movement/area_legs.h"
#include "movement/area_plans.h"
#include "movement/area_ways.h"
#include "movement/track_plan.h"

// The North table's own cases: the worked example of SYN, the legs whose
// elements follow from road numbers, the crossings and the three-way cell,
// the ways; what every area shares is tested in area_plans_test.

namespace {

using TElements = std::vector<int16_t>;

const TRouteLeg& Leg(int32_t from, int32_t to) {
  auto leg = std::find_if(NorthLegs.begin(), NorthLegs.end(),
                          [&](const TRouteLeg& l) { return l.From == from && l.To == to; });
  if (leg == NorthLegs.end()) throw std::runtime_error("no leg");
  return *leg;
}

bool HasLeg(int32_t from, int32_t to) {
  return std::any_of(NorthLegs.begin(), NorthLegs.end(),
                     [&](const TRouteLeg& l) { return l.From == from && l.To == to; });
}

template <size_t N>
TElements Listed(const std::array<int16_t, N>& elements) {
  TElements listed;
  for (int16_t e : elements) {
    if (e == 0) break;
    listed.push_back(e);
  }
  return listed;
}

std::vector<TCopyGroup> Copies(const TRouteLeg& leg) {
  std::vector<TCopyGroup> copies;
  for (const TCopyGroup& copy : leg.Copies) {
    if (copy.Source == 0) break;
    copies.push_back(copy);
  }
  return copies;
}

std::vector<TElements> WaysOf(int32_t origin, int32_t destination) {
  std::vector<TElements> ways;
  for (const TRouteWay& way : NorthWays) {
    if (way.Origin != origin || way.Destination != destination) continue;
    ways.push_back(Listed(way.Via));
  }
  return ways;
}

TEST(NorthPlanTest, SynsLegsAreThoseOfItsWorkedExample) {
  // Check, timed elements and copies of the nineteen legs, with the
  // elements that follow from the destination written as their formulas.
  struct TExample {
    int16_t From;
    TElements To;
    std::function<TElements(int16_t)> Free;
    std::function<TElements(int16_t)> Timed;
    std::function<std::vector<TCopyGroup>(int16_t)> Copies;
  };
  using TCopies = std::vector<TCopyGroup>;
  const auto d50 = [](int16_t d) { return static_cast<int16_t>(50 - d); };
  const auto plus = [](int16_t d, int16_t k) { return static_cast<int16_t>(d + k); };
  const TExample examples[] = {
      {9, {20, 21}, [&](int16_t d) { return TElements{6, 12, 13, 20, 21, 24, 26, 28, d50(d)}; },
       [](int16_t) { return TElements{6, 20, 26}; },
       [&](int16_t d) { return TCopies{{6, {12, 13}}, {20, {21, 24}}, {26, {28, d50(d)}}}; }},
      {9, {22}, [](int16_t) { return TElements{6, 12, 13, 20, 21, 24, 26, 27}; },
       [](int16_t) { return TElements{6, 20, 26}; },
       [](int16_t) { return TCopies{{6, {12, 13}}, {20, {21, 24}}, {26, {27}}}; }},
      {9, {23}, [](int16_t) { return TElements{6, 12, 13, 20, 21, 24, 25}; },
       [](int16_t) { return TElements{6, 20, 25}; },
       [](int16_t) { return TCopies{{6, {12, 13}}, {20, {21, 24}}}; }},
      {9, {24}, [](int16_t) { return TElements{6, 12, 13, 20, 21, 23}; },
       [](int16_t) { return TElements{6, 20}; },
       [](int16_t) { return TCopies{{6, {12, 13}}, {20, {21, 23}}}; }},
      {9, {25}, [](int16_t) { return TElements{6, 12, 13, 20, 22}; },
       [](int16_t) { return TElements{6, 20}; },
       [](int16_t) { return TCopies{{6, {12, 13}}, {20, {22}}}; }},
      {9, {26}, [](int16_t) { return TElements{6, 12, 13, 19}; }, [](int16_t) { return TElements{6, 19}; },
       [](int16_t) { return TCopies{{6, {12, 13}}}; }},
      {9, {27}, [](int16_t) { return TElements{6, 12, 18}; }, [](int16_t) { return TElements{6, 18}; },
       [](int16_t) { return TCopies{{6, {12}}}; }},
      {24, {38}, [](int16_t) { return TElements{466}; }, [](int16_t) { return TElements{466}; },
       [](int16_t) { return TCopies{}; }},
      {27, {41}, [](int16_t) { return TElements{63}; }, [](int16_t) { return TElements{63}; },
       [](int16_t) { return TCopies{}; }},
      {22, {51, 52}, [&](int16_t d) { return TElements{70, 71, 76, plus(d, 26)}; },
       [](int16_t) { return TElements{70, 76}; },
       [&](int16_t d) { return TCopies{{70, {71}}, {76, {plus(d, 26)}}}; }},
      {22, {53}, [](int16_t) { return TElements{70, 71, 79}; }, [](int16_t) { return TElements{70, 79}; },
       [](int16_t) { return TCopies{{70, {71}}}; }},
      {22, {54}, [](int16_t) { return TElements{70, 72, 80}; }, [](int16_t) { return TElements{70, 80}; },
       [](int16_t) { return TCopies{{70, {72}}}; }},
      {23, {54}, [](int16_t) { return TElements{73, 74, 80}; }, [](int16_t) { return TElements{73, 80}; },
       [](int16_t) { return TCopies{{73, {74}}}; }},
      {23, {55, 56}, [&](int16_t d) { return TElements{73, 75, 83, plus(d, 29)}; },
       [](int16_t) { return TElements{73, 83}; },
       [&](int16_t d) { return TCopies{{73, {75}}, {83, {plus(d, 29)}}}; }},
      {23, {81, 82}, [&](int16_t d) { return TElements{73, 75, 86, 88, 566, plus(d, 480)}; },
       [](int16_t) { return TElements{73, 566}; },
       [&](int16_t d) { return TCopies{{73, {75, 82, 86, 88}}, {566, {plus(d, 480)}}}; }},
  };
  int32_t legs = 0;
  for (const TExample& example : examples) {
    for (int16_t to : example.To) {
      SCOPED_TRACE(::testing::Message() << "leg " << example.From << " to " << to);
      ++legs;
      const TRouteLeg& leg = Leg(example.From, to);
      EXPECT_EQ(Listed(leg.Free), example.Free(to));
      EXPECT_EQ(leg.Pairs[0].A, 0);
      EXPECT_FALSE(leg.Long);
      EXPECT_EQ(Listed(leg.Timed), example.Timed(to));
      EXPECT_EQ(Copies(leg), example.Copies(to));
    }
  }
  EXPECT_EQ(legs, 19);
}

TEST(NorthPlanTest, SynAu1AndAd1ReachSy4OverSy3ElseSy2) {
  for (int32_t origin : {9, 10, 11}) {
    SCOPED_TRACE(origin);
    EXPECT_EQ(WaysOf(origin, 54), (std::vector<TElements>{{22}, {23}}));
    EXPECT_EQ(WaysOf(origin, 38), (std::vector<TElements>{{24}}));
    EXPECT_EQ(WaysOf(origin, 41), (std::vector<TElements>{{27}}));
    EXPECT_EQ(WaysOf(origin, 55), (std::vector<TElements>{{23}}));
  }
  // No other way of the area has an alternative.
  for (const TRouteWay& way : NorthWays) {
    if (way.Destination == 54 && way.Origin >= 9 && way.Origin <= 11) continue;
    EXPECT_EQ(WaysOf(way.Origin, way.Destination).size(), 1u) << way.Origin << " to " << way.Destination;
  }
  // SYN does not reach ADR or AU2; AD1 reaches both.
  EXPECT_TRUE(WaysOf(9, 28).empty());
  EXPECT_TRUE(WaysOf(9, 42).empty());
  EXPECT_EQ(WaysOf(11, 28), (std::vector<TElements>{{}}));
}

TEST(NorthPlanTest, PmReachesThePlatformsOverFourLegs) {
  EXPECT_EQ(WaysOf(3, 75), (std::vector<TElements>{{17, 34, 47}}));
  EXPECT_EQ(WaysOf(3, 59), (std::vector<TElements>{{17, 34, 48}}));
  EXPECT_EQ(WaysOf(3, 69), (std::vector<TElements>{{17, 33, 46}}));
  // PM to CS2, leg by leg, as given.
  EXPECT_EQ(Listed(Leg(3, 17).Free), (TElements{5}));
  EXPECT_EQ(Listed(Leg(17, 34).Timed), (TElements{47}));
  EXPECT_EQ(Copies(Leg(17, 34)), (std::vector<TCopyGroup>{{47, {50}}}));
  EXPECT_EQ(Listed(Leg(34, 48).Timed), (TElements{54, 59}));
  EXPECT_EQ(Copies(Leg(34, 48)), (std::vector<TCopyGroup>{{54, {56, 58}}}));
  EXPECT_EQ(Listed(Leg(48, 59).Timed), (TElements{123, 124}));
  // PM comes in and pm is left over the one element of the single line.
  EXPECT_EQ(LegLockedElements(Leg(17, 4)), (TElements{5}));
}

TEST(NorthPlanTest, RoadNumberElementsHoldBothWaysForEveryRoadOfTheirGroup) {
  struct TFormula {
    const char* Name;
    TElements Roads;
    TElements Others;
    std::function<int16_t(int16_t)> Element;
  };
  const TFormula formulas[] = {
      {"50 - road", {20, 21}, {9, 10, 11}, [](int16_t r) { return static_cast<int16_t>(50 - r); }},
      {"road + 480", {81, 82}, {23, 38, 39, 40}, [](int16_t r) { return static_cast<int16_t>(r + 480); }},
      {"road + 29", {55, 56}, {23}, [](int16_t r) { return static_cast<int16_t>(r + 29); }},
      {"road + 29", {14, 15, 16}, {33}, [](int16_t r) { return static_cast<int16_t>(r + 29); }},
      {"road + 26", {51, 52, 53, 54}, {22}, [](int16_t r) { return static_cast<int16_t>(r + 26); }},
      {"road + 18", {53, 54}, {22}, [](int16_t r) { return static_cast<int16_t>(r + 18); }},
      {"road + 20", {31, 32}, {46}, [](int16_t r) { return static_cast<int16_t>(r + 20); }},
      {"road + 68", {60, 61}, {48}, [](int16_t r) { return static_cast<int16_t>(r + 68); }},
      {"road + 67", {64, 65, 66}, {53, 54}, [](int16_t r) { return static_cast<int16_t>(r + 67); }},
      {"road + 89", {76, 77, 78, 79}, {58, 45, 47}, [](int16_t r) { return static_cast<int16_t>(r + 89); }},
  };
  for (const TFormula& formula : formulas) {
    for (int16_t road : formula.Roads) {
      int32_t legs = 0;
      for (int16_t other : formula.Others) {
        for (const auto& [from, to] : {std::pair{road, other}, std::pair{other, road}}) {
          if (!HasLeg(from, to)) continue;
          ++legs;
          EXPECT_TRUE(LegLocks(Leg(from, to), formula.Element(road)))
              << formula.Name << ": leg " << from << " to " << to;
          EXPECT_TRUE(LegTests(Leg(from, to), formula.Element(road)))
              << formula.Name << ": leg " << from << " to " << to;
        }
      }
      EXPECT_GT(legs, 0) << formula.Name << " " << road;
    }
  }
}

TEST(NorthPlanTest, TheNcLadderIsTimedFromTheSidingOutAndTowardsItIn) {
  // NC1 through 165 alone, NC2 through 166 and 469, NC3 through 167, 169
  // and 469, NC4 through 168, 169 and 469: the siding's own element first.
  const std::vector<TElements> ladders{{165}, {166, 469}, {167, 169, 469}, {168, 169, 469}};
  for (int16_t siding = 76; siding <= 79; ++siding) {
    const TElements& ladder = ladders[siding - 76];
    // Out of the siding its own element is timed first; the rest of its
    // ladder and 164 copy it.
    TElements out(ladder.begin() + 1, ladder.end());
    out.push_back(164);
    for (int16_t to : {45, 47, 58}) {
      SCOPED_TRACE(::testing::Message() << "leg " << siding << " to " << to);
      const TRouteLeg& leg = Leg(siding, to);
      EXPECT_EQ(leg.Timed[0], siding + 89);
      EXPECT_EQ(Copies(leg)[0].Source, siding + 89);
      EXPECT_EQ(Listed(Copies(leg)[0].Targets), out);
    }
    // Into the siding the ladder element next to 164 is timed last; the rest
    // of the ladder, the siding's own element included, copies it.
    TElements in(ladder.rbegin() + 1, ladder.rend());
    for (int16_t from : {58, 45, 47}) {
      SCOPED_TRACE(::testing::Message() << "leg " << from << " to " << siding);
      const TRouteLeg& leg = Leg(from, siding);
      EXPECT_EQ(Listed(leg.Timed).back(), ladder.back());
      const std::vector<TCopyGroup> copies = Copies(leg);
      if (in.empty()) {
        EXPECT_NE(copies.back().Source, ladder.back());
      } else {
        EXPECT_EQ(copies.back().Source, ladder.back());
        EXPECT_EQ(Listed(copies.back().Targets), in);
      }
    }
  }
  // NC3 to DD2 times 167, 162, 122, 100 and copies 167's countdown to 169,
  // 469 and 164.
  EXPECT_EQ(Listed(Leg(78, 45).Timed), (TElements{167, 162, 122, 100}));
  EXPECT_EQ(Copies(Leg(78, 45))[0], (TCopyGroup{167, {169, 469, 164}}));
}

TEST(NorthPlanTest, LegsOverACrossingTestItsOtherLineAsAPair) {
  struct TCrossing {
    TElementPair Pair;   // the other line, tested as a pair
    TElements Over;      // the line the legs run over
    std::vector<std::pair<int16_t, int16_t>> Listed;  // legs the rules name
  };
  const TCrossing crossings[] = {
      {{106, 110}, {107, 111},
       {{23, 69}, {38, 69}, {39, 69}, {40, 69}, {41, 69}, {69, 23}, {69, 38}, {69, 39}, {69, 41}}},
      {{107, 111}, {106, 110}, {{42, 67}, {42, 68}, {42, 70}, {42, 71}, {43, 67}, {43, 68}, {68, 43}}},
      {{113, 403}, {117, 402}, {{44, 67}, {44, 68}, {44, 70}, {45, 67}, {45, 68}, {45, 70},
                                {46, 67}, {46, 68}, {46, 70}}},
      {{117, 402}, {113, 403}, {{43, 70}, {43, 71}, {70, 43}, {71, 43}}},
  };
  for (const TCrossing& crossing : crossings) {
    SCOPED_TRACE(::testing::Message() << "pair " << crossing.Pair.A << "/" << crossing.Pair.B);
    for (const auto& [from, to] : crossing.Listed) {
      EXPECT_EQ(Leg(from, to).Pairs[0], crossing.Pair) << from << " to " << to;
    }
    // A leg tests the pair exactly when it runs over the crossing line.
    for (const TRouteLeg& leg : NorthLegs) {
      const bool over = LegLocks(leg, crossing.Over[0]) && LegLocks(leg, crossing.Over[1]);
      const bool pair = std::find(leg.Pairs.begin(), leg.Pairs.end(), crossing.Pair) != leg.Pairs.end();
      EXPECT_EQ(over, pair) << leg.From << " to " << leg.To;
    }
  }
  // Over the curves no pair: the yard to PL9, and the lines below the
  // station to PL4, which take the curve onto PL4's line.
  for (const auto& [from, to] : {std::pair{68, 23}, std::pair{23, 68}, std::pair{41, 67},
                                 std::pair{44, 71}, std::pair{45, 71}, std::pair{46, 71},
                                 std::pair{47, 71}, std::pair{71, 44}}) {
    EXPECT_EQ(Leg(from, to).Pairs[0].A, 0) << from << " to " << to;
    EXPECT_TRUE(LegLocks(Leg(from, to), 108) || LegLocks(Leg(from, to), 404)) << from << " to " << to;
  }
  // AD2 to PL6 runs along under the crossing at (62,13) and crosses nothing.
  EXPECT_EQ(Leg(43, 69).Pairs[0].A, 0);
  EXPECT_TRUE(LegLocks(Leg(43, 69), 96));
  for (int16_t e : {106, 107, 110, 111}) EXPECT_FALSE(LegTests(Leg(43, 69), e)) << e;
}

TEST(NorthPlanTest, TheThreeWayCellsBranchesTestEachOther) {
  // AD2 to PL5 and back run up the branch 151 and test 150, the branch they
  // cross, without locking it, as given.
  for (const auto& [from, to] : {std::pair{43, 70}, std::pair{70, 43}}) {
    EXPECT_TRUE(LegLocks(Leg(from, to), 151));
    EXPECT_TRUE(LegTests(Leg(from, to), 150));
    EXPECT_FALSE(LegLocks(Leg(from, to), 150));
  }
  // AU2 to PL4 comes down the branch 150 and tests and locks 151, so that
  // the legs over 151 are refused while it runs.
  EXPECT_TRUE(LegLocks(Leg(42, 71), 150));
  EXPECT_TRUE(LegTests(Leg(42, 71), 151));
  EXPECT_TRUE(LegLocks(Leg(42, 71), 151));
  // Straight through the cell neither branch is tested.
  EXPECT_TRUE(LegLocks(Leg(43, 71), 149));
  EXPECT_FALSE(LegTests(Leg(43, 71), 150));
  EXPECT_FALSE(LegTests(Leg(43, 71), 151));
}

TEST(NorthPlanTest, TheLineToDd2TestsFu2sLineWhereItCrossesIt) {
  // Given: the check tests 102 after 100, where the lines cross, and the set
  // does not lock it.
  for (int16_t siding = 76; siding <= 79; ++siding) {
    EXPECT_TRUE(LegTests(Leg(siding, 45), 102)) << siding;
    EXPECT_FALSE(LegLocks(Leg(siding, 45), 102)) << siding;
  }
  // Derived legs over either line test and lock the other.
  EXPECT_TRUE(LegTests(Leg(46, 69), 100));
  EXPECT_TRUE(LegLocks(Leg(46, 69), 100));
  EXPECT_TRUE(LegTests(Leg(45, 72), 102));
  EXPECT_TRUE(LegLocks(Leg(45, 72), 102));
  // FU2 and FD2 reach PL3 and PL2 along row 22, not across the line again.
  EXPECT_FALSE(LegLocks(Leg(46, 72), 100));
  EXPECT_FALSE(LegLocks(Leg(47, 73), 100));
}

TEST(NorthPlanTest, TrackAndCellsKeepOffThePlatformBars) {
  // The grey bars between the platforms (column, row, length).
  struct TBar {
    int32_t Col;
    int32_t Row;
    int32_t Length;
  };
  constexpr TBar bars[] = {{79, 12, 20}, {79, 15, 20}, {89, 16, 2}, {89, 17, 2},
                           {79, 18, 20}, {79, 21, 20}, {89, 22, 10}};
  const auto onBar = [&](int32_t col, int32_t row) {
    return std::any_of(std::begin(bars), std::end(bars), [&](const TBar& bar) {
      return row == bar.Row && col >= bar.Col && col < bar.Col + bar.Length;
    });
  };
  for (const TTrackPiece& piece : NorthPlan().Track) {
    SCOPED_TRACE(::testing::Message() << "piece at " << int{piece.Col} << "," << int{piece.Row});
    for (int32_t i = 0; i < piece.Length; ++i) EXPECT_FALSE(onBar(piece.Col + i, piece.Row));
    // A diagonal also reaches into the lower half of the cell above.
    if (piece.Kind == tpRising || piece.Kind == tpFalling || piece.Kind == tpUpAndStraight ||
        piece.Kind == tpDownAndStraight || piece.Kind == tpThreeWay) {
      EXPECT_FALSE(onBar(piece.Col, piece.Row - 1));
    }
  }
  for (const TRoadCell& cell : NorthPlan().Cells) {
    const TCellSpan span = RoadCellSpan(cell);
    for (int32_t col = span.First; col < span.End; ++col) {
      EXPECT_FALSE(onBar(col, span.Row)) << "road " << cell.Road;
    }
  }
}

TEST(NorthPlanTest, MovesWithoutTrackAreNotListedAndTheOthersAre) {
  // Road 74 has no track on the screen.
  for (const TRouteWay& way : NorthWays) {
    EXPECT_NE(way.Destination, 74) << way.Origin;
    for (int16_t via : way.Via) EXPECT_NE(via, 74);
  }
  // PL9 to PL6 is for the Middle table: the destination is above PL9.
  EXPECT_TRUE(WaysOf(68, 69).empty());
  for (const TRouteWay& way : NorthWays) {
    if (way.Origin >= 67 && way.Origin <= 73 && way.Origin != 70 && way.Origin != 71) {
      EXPECT_LT(way.Destination, way.Origin) << way.Origin << " to " << way.Destination;
    }
  }
  // The moves whose legs the rules leave without elements but the track
  // joins are listed like those of the neighbouring roads.
  EXPECT_EQ(WaysOf(68, 45), (std::vector<TElements>{{}}));
  EXPECT_EQ(WaysOf(68, 2), (std::vector<TElements>{{45, 13}}));
  EXPECT_EQ(WaysOf(10, 69), (std::vector<TElements>{{42}}));
  EXPECT_EQ(WaysOf(47, 68), (std::vector<TElements>{{}}));
  for (const auto& [from, to] : {std::pair{42, 69}, std::pair{47, 68}, std::pair{68, 44},
                                 std::pair{68, 45}, std::pair{68, 46}}) {
    EXPECT_TRUE(HasLeg(from, to)) << from << " to " << to;
  }
}

}  // namespace
