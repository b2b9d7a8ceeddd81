#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "movement/area_legs.h"
#include "movement/area_plans.h"
#include "movement/area_ways.h"
#include "movement/track_graph.h"

// The Collieries table's own cases: the single line, the staff and the
// ways; what every area shares is tested in area_plans_test.

namespace {

using TElements = std::vector<int16_t>;

const TRouteLeg& Leg(int32_t from, int32_t to) {
  auto leg = std::find_if(CollieriesLegs.begin(), CollieriesLegs.end(),
                          [&](const TRouteLeg& l) { return l.From == from && l.To == to; });
  if (leg == CollieriesLegs.end()) throw std::runtime_error("no leg");
  return *leg;
}

TElements Timed(const TRouteLeg& leg) {
  TElements timed;
  for (int16_t e : leg.Timed) {
    if (e != 0) timed.push_back(e);
  }
  return timed;
}

std::vector<TElements> WaysOf(int32_t origin, int32_t destination) {
  std::vector<TElements> ways;
  for (const TRouteWay& way : CollieriesWays) {
    if (way.Origin != origin || way.Destination != destination) continue;
    TElements via;
    for (int16_t road : way.Via) {
      if (road != 0) via.push_back(road);
    }
    ways.push_back(via);
  }
  return ways;
}

TEST(CollieriesPlanTest, TheSingleLineLocksTwelveElementsAndTestsItsEnds) {
  TElements up;
  for (int16_t e = 470; e <= 481; ++e) up.push_back(e);
  TElements down(up.rbegin(), up.rend());
  EXPECT_TRUE(Leg(195, 196).Long);
  EXPECT_EQ(Timed(Leg(195, 196)), up);
  EXPECT_EQ(Timed(Leg(196, 195)), down);
  for (int16_t e : up) {
    const bool end = e == 470 || e == 471 || e == 480 || e == 481;
    EXPECT_EQ(LegTests(Leg(195, 196), e), end) << e;
  }
  // No other leg runs over the line.
  for (const TRouteLeg& leg : CollieriesLegs) {
    if ((leg.From == 195 && leg.To == 196) || (leg.From == 196 && leg.To == 195)) continue;
    for (int16_t e : up) EXPECT_FALSE(LegLocks(leg, e) || LegTests(leg, e)) << leg.From << " " << leg.To;
  }
}

TEST(CollieriesPlanTest, TheLineTurnsBackDownTheLeftEdge) {
  const auto& track = CollieriesPlan().Track;
  auto find = [&](TTrackPieceKind kind, int col, int row) {
    return std::find_if(track.begin(), track.end(), [&](const TTrackPiece& p) {
      return p.Kind == kind && p.Col == col && p.Row == row;
    });
  };
  ASSERT_NE(find(tpRising, 6, 13), track.end());
  EXPECT_EQ(find(tpRising, 6, 13)->Elements[0], 474);
  for (int row = 14; row <= 16; ++row) {
    ASSERT_NE(find(tpVertical, 5, row), track.end());
    EXPECT_EQ(find(tpVertical, 5, row)->Elements[0], 475 + row - 14);
  }
  ASSERT_NE(find(tpFalling, 6, 17), track.end());
  EXPECT_EQ(find(tpFalling, 6, 17)->Elements[0], 478);
  const TAreaLegs legs = BuildAreaLegs(CollieriesPlan());
  TElements up;
  for (int16_t e = 470; e <= 481; ++e) up.push_back(e);
  EXPECT_EQ(legs.Derived.at({195, 196}).Path.Elements, up);
}

TEST(CollieriesPlanTest, TheStaffIsTakenAndBroughtBack) {
  EXPECT_EQ(Leg(225, 196).Staff, stStaffAvailable);
  EXPECT_EQ(Leg(225, 196).StaffSetting, (TStaffSetting{1441, 0}));
  EXPECT_EQ(Leg(196, 225).Staff, stNone);
  EXPECT_EQ(Leg(196, 225).StaffSetting, (TStaffSetting{483, 3}));
  EXPECT_EQ(Leg(233, 225).Staff, stStaffAvailableOrShunt);
  EXPECT_EQ(Leg(234, 225).Staff, stStaffAvailableOrShunt);
  // Into ML1 and the other sidings no staff is needed, and no other leg
  // takes or sets it.
  for (const TRouteLeg& leg : CollieriesLegs) {
    const bool staffLeg = (leg.From == 225 && leg.To == 196) || (leg.From == 196 && leg.To == 225) ||
                          (leg.To == 225 && (leg.From == 233 || leg.From == 234));
    if (staffLeg) continue;
    EXPECT_EQ(leg.Staff, stNone) << leg.From << " to " << leg.To;
    EXPECT_EQ(leg.StaffSetting.Element, 0) << leg.From << " to " << leg.To;
  }
}

TEST(CollieriesPlanTest, WaysOfSeveralLegsAndAlternatives) {
  EXPECT_EQ(WaysOf(202, 234), (std::vector<TElements>{{195, 196, 225}}));
  EXPECT_EQ(WaysOf(195, 234), (std::vector<TElements>{{196, 225}}));
  EXPECT_EQ(WaysOf(195, 209), (std::vector<TElements>{{203}, {202}}));
  EXPECT_EQ(WaysOf(209, 195), (std::vector<TElements>{{202}, {203}}));
  EXPECT_EQ(WaysOf(206, 195), (std::vector<TElements>{{202}}));
  EXPECT_EQ(LegTestedElements(Leg(202, 195)), (TElements{514, 513}));
  EXPECT_EQ(Timed(Leg(226, 220)), (TElements{491, 484}));
}

TEST(CollieriesPlanTest, LegsOverTheCrossingLockTheLineTheyCross) {
  // FE1 to FL3 is derived: it runs down the ladder across the line from FE2
  // to the FS roads, and locks that line so that FE2 to FS1 (given, testing
  // only its own elements) is refused while it runs.
  EXPECT_TRUE(LegTests(Leg(213, 209), 552));
  EXPECT_TRUE(LegLocks(Leg(213, 209), 552));
  EXPECT_TRUE(LegTests(Leg(214, 205), 552));
}

}  // namespace
