#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "movement/area_legs.h"
#include "movement/area_plans.h"
#include "movement/area_ways.h"
#include "movement/track_graph.h"

// The Junction table's own cases; what every area shares is tested in
// area_plans_test.

namespace {

using TElements = std::vector<int16_t>;

const TRouteLeg& Leg(int32_t from, int32_t to) {
  auto leg = std::find_if(JunctionLegs.begin(), JunctionLegs.end(),
                          [&](const TRouteLeg& l) { return l.From == from && l.To == to; });
  if (leg == JunctionLegs.end()) throw std::runtime_error("no leg");
  return *leg;
}

std::vector<TElements> WaysOf(std::span<const TRouteWay> table, int32_t origin, int32_t destination) {
  std::vector<TElements> ways;
  for (const TRouteWay& way : table) {
    if (way.Origin != origin || way.Destination != destination) continue;
    TElements via;
    for (int16_t road : way.Via) {
      if (road != 0) via.push_back(road);
    }
    ways.push_back(via);
  }
  return ways;
}

TEST(JunctionPlanTest, LongWaysRunThroughTheirIntermediateRoads) {
  struct TCase {
    int32_t Origin, Destination;
    TElements Via;
  };
  const TCase cases[] = {
      {158, 186, {167, 173, 178}},  // UM3 to PU2 over UM4, UM5 and PU1
      {251, 179, {249, 187}},       // LA to PD1 over LDM and PD2
      {236, 244, {241}},            // PMC to PEH over PMB
      {187, 160, {179, 174, 168}},  // PD2 to DL3
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Origin);
    ASSERT_EQ(WaysOf(JunctionWays, c.Origin, c.Destination), (std::vector<TElements>{c.Via}));
    TElements roads{static_cast<int16_t>(c.Origin)};
    roads.insert(roads.end(), c.Via.begin(), c.Via.end());
    roads.push_back(static_cast<int16_t>(c.Destination));
    for (size_t i = 0; i + 1 < roads.size(); ++i) EXPECT_NO_THROW(Leg(roads[i], roads[i + 1]));
  }
}

TEST(JunctionPlanTest, PmcServesTheJunctionUpwardsAndTheCollieriesDownwards) {
  for (const TRouteWay& way : JunctionWays) {
    if (way.Origin == 236) {
      EXPECT_GE(way.Destination, 236);
    }
    if (way.Origin == 157) {
      EXPECT_GE(way.Destination, 157);
    }
  }
  EXPECT_TRUE(WaysOf(JunctionWays, 236, 234).empty());
  EXPECT_EQ(WaysOf(CollieriesWays, 236, 234), (std::vector<TElements>{{}}));
}

TEST(JunctionPlanTest, TheLinesFromUm5AndToDm5RunRoundTheScreenEdge) {
  // UM5 and DM5 at the bottom right lead to PU1 and PD1 at the top left.
  EXPECT_EQ(LegLockedElements(Leg(173, 178)), (TElements{412, 414}));
  const TAreaLegs legs = BuildAreaLegs(JunctionPlan());
  EXPECT_EQ(legs.Derived.at({173, 178}).Path.Elements, (TElements{412, 414}));
  EXPECT_EQ(legs.Derived.at({179, 174}).Path.Elements, (TElements{415, 413}));
}

TEST(JunctionPlanTest, TheEntryElementAndTheSharedCellElement) {
  EXPECT_EQ(LegLockedElements(Leg(251, 249)), (TElements{464}));
  // PU3 and LUM both show 461, the element between them.
  int32_t cells = 0;
  for (const TRoadCell& cell : JunctionPlan().Cells) {
    if (cell.Element == 461) ++cells;
  }
  EXPECT_EQ(cells, 2);
  EXPECT_EQ(LegLockedElements(Leg(245, 248)), (TElements{461}));
}

TEST(JunctionPlanTest, TheStartOfDayArrivalComesOverDm4ToDm3) {
  // The arrival on its way in at the start of the day still holds 384, the
  // last element before DM3.
  const TAreaLegs legs = BuildAreaLegs(JunctionPlan());
  EXPECT_EQ(legs.Derived.at({168, 159}).Path.Elements.back(), 384);
}

TEST(JunctionPlanTest, Pe1IsReachedDirectlyAndPe2Through450) {
  EXPECT_FALSE(LegLocks(Leg(244, 185), 450));
  EXPECT_TRUE(LegLocks(Leg(244, 184), 450));
  EXPECT_FALSE(LegLocks(Leg(185, 245), 450));
  EXPECT_TRUE(LegLocks(Leg(184, 245), 450));
}

}  // namespace
