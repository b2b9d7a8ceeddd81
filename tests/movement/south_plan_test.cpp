/*
 * Checks the South area's route tables against its drawing: which ways join two roads, which
 * elements a leg times, copies, locks or tests, and which legs the plan derives from the track.
 * Three helpers look entries up in SouthLegs and SouthWays and drop the zero entries that fill
 * unused slots, so each test compares plain vectors. Leg throws when a pair has no leg, which lets
 * EXPECT_NO_THROW stand for "this leg exists". A test that reads a missing leg fails there instead
 * of reading past the table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "movement/area_legs.h"
#include "movement/area_plans.h"
#include "movement/area_ways.h"
#include "movement/track_graph.h"

// The South table's own cases; what every area shares is tested in
// area_plans_test.

namespace {

using TElements = std::vector<int16_t>;

// Linear search for the first leg from `from` to `to`. Throwing rather than returning a sentinel
// means a missing leg fails the calling test.
const TRouteLeg& Leg(int32_t from, int32_t to) {
  auto leg = std::find_if(SouthLegs.begin(), SouthLegs.end(),
                          [&](const TRouteLeg& l) { return l.From == from && l.To == to; });
  if (leg == SouthLegs.end()) throw std::runtime_error("no leg");
  return *leg;
}

// One vector per matching way, in table order, holding its Via roads without zeros. A direct way
// therefore yields an empty inner vector, and no way at all yields an empty outer one.
std::vector<TElements> WaysOf(int32_t origin, int32_t destination) {
  std::vector<TElements> ways;
  for (const TRouteWay& way : SouthWays) {
    if (way.Origin != origin || way.Destination != destination) continue;
    TElements via;
    for (int16_t road : way.Via) {
      if (road != 0) via.push_back(road);
    }
    ways.push_back(via);
  }
  return ways;
}

// Keeps the table's order, so an expected list must name the timed elements in the order the leg
// stores them.
TElements Timed(const TRouteLeg& leg) {
  TElements timed;
  for (int16_t e : leg.Timed) {
    if (e != 0) timed.push_back(e);
  }
  return timed;
}

TEST(SouthPlanTest, TurntableToBcoRunsThroughBl6AndBl5) {
  // Exactly one way, via 152 then 134. The loop below checks that each hop of it (154 to 152, 152
  // to 134, 134 to 118) has a leg.
  EXPECT_EQ(WaysOf(154, 118), (std::vector<TElements>{{152, 134}}));
  for (const auto& [from, to] : {std::pair{154, 152}, std::pair{152, 134}, std::pair{134, 118}}) {
    EXPECT_NO_THROW(Leg(from, to)) << from << " to " << to;
  }
}

TEST(SouthPlanTest, Ul3ServesTheSouthTableOnlyForLowerRoads) {
  // {{}} is one way with no road between, a direct leg. This differs from the empty result
  // expected for 157 to 167, which means no way at all.
  EXPECT_EQ(WaysOf(157, 121), (std::vector<TElements>{{}}));
  // Every way that starts at 157 must end at a lower-numbered road.
  for (const TRouteWay& way : SouthWays) {
    if (way.Origin == 157) {
      EXPECT_LT(way.Destination, 157);
    }
  }
  EXPECT_TRUE(WaysOf(157, 167).empty());
}

TEST(SouthPlanTest, BneToBl1TimesItsLadderAndOwnElementAndCopiesTheLadder) {
  const TRouteLeg& leg = Leg(120, 138);
  EXPECT_EQ(Timed(leg), (TElements{309, 328}));
  // The first copy group copies 309 onto 324. A Source of 0 in the second slot ends the groups.
  EXPECT_EQ(leg.Copies[0], (TCopyGroup{309, {324}}));
  EXPECT_EQ(leg.Copies[1].Source, 0);
}

TEST(SouthPlanTest, TheLoopsDy8AndDy7HaveASecondElementAtTheDl3End) {
  // Their cells show these elements, which the legs from DL3 lock.
  EXPECT_TRUE(LegLocks(Leg(160, 139), 361));
  EXPECT_TRUE(LegLocks(Leg(160, 140), 362));
  EXPECT_FALSE(LegLocks(Leg(125, 139), 361));
  EXPECT_TRUE(LegLocks(Leg(125, 139), 343));
  EXPECT_TRUE(LegLocks(Leg(125, 140), 344));
  // Into the loops from DL3 and out along DL2 share the line from DL3.
  EXPECT_TRUE(LegLocks(Leg(160, 139), 376));
  EXPECT_TRUE(LegTests(Leg(160, 124), 376));
}

TEST(SouthPlanTest, TheGradedElementsAreThoseOfTheFourLines) {
  TElements onLines;
  for (const auto& [from, to] : {std::pair{121, 157}, std::pair{122, 158}, std::pair{159, 123},
                                 std::pair{160, 124}}) {
    for (int16_t e : LegLockedElements(Leg(from, to))) onLines.push_back(e);
  }
  const TElements graded{314, 315, 316, 317, 357, 358, 359, 360, 374, 375, 376, 377};
  for (int16_t e : graded) {
    EXPECT_NE(std::find(onLines.begin(), onLines.end(), e), onLines.end()) << e;
  }
  // Only the lines and UL3's own track into the shed run over them.
  for (const TRouteLeg& leg : SouthLegs) {
    const bool line = (leg.From == 121 || leg.From == 122 || leg.From == 159 || leg.From == 160 ||
                       leg.From == 157 || leg.To == 157);
    if (line) continue;
    for (int16_t e : graded) EXPECT_FALSE(LegLocks(leg, e)) << leg.From << " to " << leg.To;
  }
}

TEST(SouthPlanTest, BneReachesBl5OverTheLadderAndJoinsBcosLine) {
  const TAreaLegs legs = BuildAreaLegs(SouthPlan());
  // Derived holds the path the graph found for this pair, and at() throws if the pair was not
  // derived.
  EXPECT_EQ(legs.Derived.at({120, 134}).Path.Elements, (TElements{309, 321, 322, 323, 329}));
  EXPECT_TRUE(LegLocks(Leg(118, 134), 329));
}

}  // namespace
