#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <vector>

#include "movement/area_legs.h"
#include "movement/area_plans.h"
#include "movement/area_ways.h"
#include "movement/track_graph.h"

// The Middle table's own cases: the legs with alternative paths, the legs
// whose lists the rules fix, the elements that follow from road numbers and
// the arrival that is on its way in at the start of the day; what every area
// shares is tested in area_plans_test.

namespace {

using TElements = std::vector<int16_t>;

std::vector<const TRouteLeg*> Rows(int32_t from, int32_t to) {
  std::vector<const TRouteLeg*> rows;
  for (const TRouteLeg& leg : MiddleLegs) {
    if (leg.From == from && leg.To == to) rows.push_back(&leg);
  }
  return rows;
}

const TRouteLeg& Leg(int32_t from, int32_t to, int32_t path = 1) {
  for (const TRouteLeg* row : Rows(from, to)) {
    if (row->Path == path) return *row;
  }
  throw std::runtime_error("no leg");
}

TElements Listed(const int16_t* first, const int16_t* last) {
  TElements elements;
  for (const int16_t* e = first; e != last && *e != 0; ++e) elements.push_back(*e);
  return elements;
}
TElements Free(const TRouteLeg& leg) {
  return Listed(leg.Free.data(), leg.Free.data() + leg.Free.size());
}
TElements Timed(const TRouteLeg& leg) {
  return Listed(leg.Timed.data(), leg.Timed.data() + leg.Timed.size());
}

struct TCopy {
  int16_t Source;
  TElements Targets;
  friend bool operator==(const TCopy&, const TCopy&) = default;
};
std::vector<TCopy> Copies(const TRouteLeg& leg) {
  std::vector<TCopy> copies;
  for (const TCopyGroup& group : leg.Copies) {
    if (group.Source == 0) break;
    copies.push_back({group.Source, Listed(group.Targets.data(), group.Targets.data() + 5)});
  }
  return copies;
}

std::set<int16_t> AsSet(const TElements& elements) { return {elements.begin(), elements.end()}; }

std::vector<TElements> WaysOf(int32_t origin, int32_t destination) {
  std::vector<TElements> ways;
  for (const TRouteWay& way : MiddleWays) {
    if (way.Origin != origin || way.Destination != destination) continue;
    TElements via;
    for (int16_t road : way.Via) {
      if (road != 0) via.push_back(road);
    }
    ways.push_back(via);
  }
  return ways;
}

// A leg as the rules give it: the check, the timed elements, the copies.
struct TGivenCase {
  int16_t From;
  int16_t To;
  int8_t Path;
  TElements Free;
  TElements Timed;
  std::vector<TCopy> Copies;
};

// The legs whose lists are fixed, written out again from the rules (the
// elements that follow from a road number computed here), so that a slip
// in the plan's transcription shows.
std::vector<TGivenCase> GivenCases() {
  std::vector<TGivenCase> cases = {
      {69, 105, 1, {172, 185, 186, 189, 217, 216, 223, 227, 228, 237}, {172, 185, 217},
       {{185, {189}}, {217, {216, 223, 227, 228, 237}}}},
      {106, 69, 1, {238, 223, 216, 217, 189, 185, 172, 186}, {238, 189, 172},
       {{238, {223, 216, 217}}, {189, {185}}}},
      {105, 100, 1, {237, 228, 226, 224, 183, 182, 178, 175}, {237, 183, 178},
       {{237, {228, 226, 224}}, {183, {182}}, {178, {175, 563}}}},
      {101, 105, 1, {175, 178, 182, 183, 224, 226, 228, 237}, {175, 182, 224},
       {{175, {178, 564}}, {182, {183}}, {224, {226, 228, 237}}}},
      {110, 125, 1, {256, 264, 266, 284, 285, 320}, {256, 284},
       {{256, {264, 266}}, {284, {285, 320}}}},
      {111, 129, 1, {253, 255, 258, 287, 292, 294}, {255, 258, 292},
       {{255, {253}}, {258, {287}}, {292, {294}}}},
  };
  for (int16_t siding = 96; siding <= 99; ++siding) {
    const int16_t m = siding <= 97 ? 211 : 212;
    const int16_t own = static_cast<int16_t>(siding + 111);
    cases.push_back({110, siding, 1, {247, 215, 213, m}, {247, 215, 213}, {{213, {m, own}}}});
    cases.push_back({siding, 110, 1, {own, m, 213, 215, 247}, {213, 215, 247}, {{213, {m, own}}}});
  }
  for (int16_t yard = 85; yard <= 87; ++yard) {
    const int16_t y = static_cast<int16_t>(yard + 109);
    cases.push_back({104, yard, 1, {235, 234, 229, 206, 204, 200, y}, {235, 206, 200},
                     {{235, {234, 229}}, {206, {204}}, {200, {y}}}});
    cases.push_back({104, yard, 2, {235, 234, 233, 230, 205, 203, 200, y}, {235, 205, 200},
                     {{235, {234, 233, 230}}, {205, {203}}, {200, {y}}}});
    cases.push_back({105, yard, 1, {237, 228, 226, 225, 206, 204, 200, y}, {237, 206, 200},
                     {{237, {228, 226, 225}}, {206, {204}}, {200, {y}}}});
    cases.push_back({105, yard, 2, {237, 236, 234, 229, 206, 204, 200, y}, {237, 206, 200},
                     {{237, {236, 234, 229}}, {206, {204}}, {200, {y}}}});
    cases.push_back({105, yard, 3, {237, 236, 234, 233, 230, 205, 203, 200, y}, {237, 230, 200},
                     {{237, {236, 234, 233}}, {230, {205, 203}}, {200, {y}}}});
    // The rules leave 203 out of this check although the set locks it; see
    // TheFirstPathFromTheYardToUh1TestsTheElementItLocks.
    cases.push_back({yard, 104, 1, {y, 200, 203, 205, 230, 233, 234, 235}, {200, 230},
                     {{200, {203, 205, y}}, {230, {233, 234, 235}}}});
    cases.push_back({yard, 104, 2, {y, 200, 204, 206, 229, 234, 235}, {200, 229},
                     {{200, {204, 206, y}}, {229, {234, 235}}}});
    cases.push_back({yard, 105, 1, {y, 200, 204, 206, 225, 226, 228, 237}, {200, 225, 226},
                     {{200, {204, 206, y}}, {226, {228, 237}}}});
    cases.push_back({yard, 105, 2, {y, 200, 204, 206, 229, 234, 236, 237}, {200, 229, 236},
                     {{200, {204, 206, y}}, {229, {234}}, {236, {237}}}});
    cases.push_back({yard, 105, 3, {y, 200, 203, 205, 230, 233, 234, 236, 237}, {200, 230, 236},
                     {{200, {203, 205, y}}, {230, {233, 234}}, {236, {237}}}});
  }
  return cases;
}

TEST(MiddlePlanTest, TheLegsTheRulesFixAreInTheTableAsGiven) {
  const std::vector<TGivenCase> cases = GivenCases();
  EXPECT_EQ(cases.size(), MiddlePlan().GivenLegs.size());
  for (const TGivenCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.From << " to " << c.To << " path " << int{c.Path});
    const TRouteLeg& leg = Leg(c.From, c.To, c.Path);
    EXPECT_EQ(Free(leg), c.Free);
    EXPECT_EQ(Timed(leg), c.Timed);
    EXPECT_EQ(Copies(leg), c.Copies);
    EXPECT_TRUE(leg.Pairs[0].A == 0 && leg.Staff == stNone && !leg.Long);
    EXPECT_EQ(leg.StaffSetting.Element, 0);
  }
}

TEST(MiddlePlanTest, TwelveLegsBetweenTheUpperYardRoadsAndUh1OrUl1HaveAlternativePaths) {
  std::set<std::pair<int16_t, int16_t>> withAlternatives;
  for (const TRouteLeg& leg : MiddleLegs) {
    if (leg.Path > 1) withAlternatives.insert({leg.From, leg.To});
  }
  std::set<std::pair<int16_t, int16_t>> expected;
  for (int16_t yard = 85; yard <= 87; ++yard) {
    expected.insert({104, yard});
    expected.insert({yard, 104});
    expected.insert({105, yard});
    expected.insert({yard, 105});
  }
  EXPECT_EQ(withAlternatives, expected);
  const TAreaLegs built = BuildAreaLegs(MiddlePlan());
  for (const auto& [from, to] : expected) {
    SCOPED_TRACE(::testing::Message() << from << " to " << to);
    const std::vector<const TRouteLeg*> rows = Rows(from, to);
    ASSERT_EQ(rows.size(), from == 105 || to == 105 ? 3u : 2u);
    // Rows 1, 2, 3 in the order the set tries them, each over a path of its
    // own that the track offers.
    const TDerivedLeg& derived = built.Derived.at({from, to});
    ASSERT_EQ(derived.Alternatives.size(), rows.size() - 1);
    std::set<std::set<int16_t>> paths;
    for (size_t k = 0; k < rows.size(); ++k) {
      EXPECT_EQ(rows[k]->Path, static_cast<int8_t>(k + 1));
      const TTrackPath& path = k == 0 ? derived.Path : derived.Alternatives[k - 1];
      EXPECT_EQ(AsSet(LegLockedElements(*rows[k])), AsSet(path.Elements));
      paths.insert(AsSet(path.Elements));
    }
    EXPECT_EQ(paths.size(), rows.size());
  }
  // From UL1 the first two paths are equally short; from the yard to UH1
  // the second path is the shorter one.
  EXPECT_EQ(built.Derived.at({105, 85}).Path.Elements.size(),
            built.Derived.at({105, 85}).Alternatives[0].Elements.size());
  EXPECT_GT(built.Derived.at({85, 104}).Path.Elements.size(),
            built.Derived.at({85, 104}).Alternatives[0].Elements.size());
}

TEST(MiddlePlanTest, NoEarlierLegOfAWayLocksWhatALaterLegsAlternativesTest) {
  // The set of a leg with alternatives tries its paths again after the
  // earlier legs of the way are set; they must find the path the check found.
  int32_t checked = 0;
  for (const TRouteWay& way : MiddleWays) {
    TElements roads{way.Origin};
    for (int16_t via : way.Via) {
      if (via != 0) roads.push_back(via);
    }
    roads.push_back(way.Destination);
    for (size_t later = 1; later + 1 < roads.size(); ++later) {
      const std::vector<const TRouteLeg*> rows = Rows(roads[later], roads[later + 1]);
      if (rows.size() < 2) continue;
      ++checked;
      for (size_t earlier = 0; earlier < later; ++earlier) {
        for (int16_t element : LegLockedElements(Leg(roads[earlier], roads[earlier + 1]))) {
          for (const TRouteLeg* row : rows) {
            EXPECT_FALSE(LegTests(*row, element))
                << way.Origin << " to " << way.Destination << ": " << element;
          }
        }
      }
    }
  }
  EXPECT_EQ(checked, 12);  // BCO, BLC, BNE and UL2 to UY6, UY5 and UY4 over UL1

  // What UL1's paths to UY6..UY4 test, and so what BCO, BLC, BNE and UL2 to
  // UL1 must leave alone.
  std::set<int16_t> tested;
  for (int16_t yard = 85; yard <= 87; ++yard) {
    for (const TRouteLeg* row : Rows(105, yard)) {
      for (int16_t element : LegTestedElements(*row)) tested.insert(element);
    }
  }
  const std::set<int16_t> expected{194, 195, 196, 200, 203, 204, 205, 206, 225, 226,
                                   228, 229, 230, 233, 234, 236, 237};
  EXPECT_EQ(tested, expected);
  for (int16_t road = 118; road <= 121; ++road) {
    for (int16_t element : LegLockedElements(Leg(road, 105))) {
      EXPECT_FALSE(expected.contains(element)) << road << ": " << element;
    }
  }
}

TEST(MiddlePlanTest, TheFirstPathFromTheYardToUh1TestsTheElementItLocks) {
  // The rules' check leaves 203 out; FMO and FMI to UH3 run over 203 and
  // nothing else of that path, so without the test the two could be set
  // over each other.
  for (int16_t yard = 85; yard <= 87; ++yard) {
    EXPECT_TRUE(LegLocks(Leg(yard, 104), 203));
    EXPECT_TRUE(LegTests(Leg(yard, 104), 203));
  }
  const std::set<int16_t> path = AsSet(LegLockedElements(Leg(85, 104)));
  for (int16_t road : {83, 84}) {
    EXPECT_TRUE(LegLocks(Leg(road, 114), 203));
    for (int16_t element : LegLockedElements(Leg(road, 114))) {
      if (element != 203) {
        EXPECT_FALSE(path.contains(element)) << road << " " << element;
      }
    }
  }
}

TEST(MiddlePlanTest, ElementsFollowFromTheRoadNumbers) {
  struct TCase {
    const char* Name;
    int16_t First, Last;
    TElements Others;
    int16_t Offset;
  };
  const TCase cases[] = {
      {"FMO, FMI and the Up Yard from UH1..UH4 and UL1", 83, 90, {103, 104, 105, 113, 114}, 109},
      {"PL8, PL7", 92, 93, {105, 106, 107, 108, 109}, 84},
      {"MB2, MB1", 94, 95, {108, 109}, 464},
      {"the CR Goods sidings", 96, 99, {109, 110}, 111},
      {"S11, S12", 100, 101, {105, 106, 107}, 463},
      {"GWH, GWG from MH2, MH1, GG2, GG1", 111, 112, {125, 126, 127, 128}, 142},
      {"CWO, CWI", 115, 116, {103, 104, 105, 113, 114}, 190},
      {"GC3..GC1 from GWH, GWG", 129, 131, {111, 112}, 165},
  };
  for (const TCase& c : cases) {
    for (int16_t road = c.First; road <= c.Last; ++road) {
      SCOPED_TRACE(::testing::Message() << c.Name << ", road " << road);
      const int16_t element = static_cast<int16_t>(road + c.Offset);
      int32_t legs = 0;
      for (int16_t other : c.Others) {
        // The reverse legs compute the same number from their origin.
        for (const auto& [from, to] : {std::pair{road, other}, std::pair{other, road}}) {
          for (const TRouteLeg* row : Rows(from, to)) {
            ++legs;
            EXPECT_TRUE(LegLocks(*row, element)) << from << " to " << to;
          }
        }
      }
      EXPECT_GT(legs, 0);
    }
  }
  // GC3 is reached through 294, GC2 and GC1 through 293; MS4, MS3 through
  // 211 and MS2, MS1 through 212.
  for (int16_t from : {111, 112}) {
    EXPECT_TRUE(LegLocks(Leg(from, 129), 294) && !LegLocks(Leg(from, 129), 293));
    for (int16_t to : {130, 131}) {
      EXPECT_TRUE(LegLocks(Leg(from, to), 293) && !LegLocks(Leg(from, to), 294));
    }
  }
  for (int16_t siding = 96; siding <= 99; ++siding) {
    const int16_t m = siding <= 97 ? 211 : 212;
    EXPECT_TRUE(LegLocks(Leg(109, siding), m) && LegLocks(Leg(siding, 109), m)) << siding;
    EXPECT_FALSE(LegLocks(Leg(109, siding), siding <= 97 ? 212 : 211)) << siding;
  }
  // S11 and S12 lock their own element with 178 into S11 and 175 out of S12.
  EXPECT_EQ(Copies(Leg(105, 100))[2], (TCopy{178, {175, 563}}));
  EXPECT_EQ(Copies(Leg(101, 105))[0], (TCopy{175, {178, 564}}));
}

TEST(MiddlePlanTest, TheStartOfDayArrivalRunsOverTheMiddleLegsDm2ToDm1AndDm1ToPl2) {
  // 412A's route into PL2 and the elements its copies lock, those of the
  // Middle area among them.
  const TElements route{174, 187, 218, 261, 278, 312, 316, 359, 375, 384};
  const TElements copied{190, 189, 221, 239, 278, 280};
  std::set<int16_t> middle;
  for (const TElements* list : {&route, &copied}) {
    for (int16_t element : *list) {
      if (ElementInArea(1, element)) middle.insert(element);
    }
  }
  EXPECT_EQ(WaysOf(123, 73), (std::vector<TElements>{{107}}));
  std::set<int16_t> locked;
  for (const auto& [from, to] : {std::pair{123, 107}, std::pair{107, 73}}) {
    for (int16_t element : LegLockedElements(Leg(from, to))) locked.insert(element);
  }
  EXPECT_EQ(locked, middle);
}

TEST(MiddlePlanTest, TheLineFromDm1CrossesTheLineUpToUm1) {
  // PL6 up to UL1 and UM1 down to PL6 test 186 without locking it, as
  // given; DM1 to the upper platforms runs over 186 and locks the line it
  // crosses, 216, so that each refuses the other.
  for (const auto& [from, to] : {std::pair{69, 105}, std::pair{106, 69}}) {
    EXPECT_TRUE(LegTests(Leg(from, to), 186));
    EXPECT_FALSE(LegLocks(Leg(from, to), 186));
    EXPECT_TRUE(LegLocks(Leg(from, to), 216));
  }
  for (int16_t platform : {67, 68, 100, 101}) {
    EXPECT_TRUE(LegLocks(Leg(107, platform), 186)) << platform;
    EXPECT_TRUE(LegTests(Leg(107, platform), 216) && LegLocks(Leg(107, platform), 216)) << platform;
  }
}

TEST(MiddlePlanTest, WaysWithTwoAlternativesAndTheLegsLeftEmpty) {
  EXPECT_EQ(WaysOf(69, 125), (std::vector<TElements>{{108}, {109}}));
  EXPECT_EQ(WaysOf(125, 73), (std::vector<TElements>{{109}, {108}}));
  EXPECT_EQ(WaysOf(125, 97), (std::vector<TElements>{{109}, {110}}));
  EXPECT_EQ(WaysOf(126, 98), (std::vector<TElements>{{110}, {109}}));
  EXPECT_EQ(WaysOf(118, 86), (std::vector<TElements>{{105}}));
  // PL2 to DM1 is a move the move table lets through: it runs back over
  // DM1 to PL2's track. The other destinations named without elements are
  // refused: the move table refuses them first, or they are road 91, which
  // has neither code nor cell.
  EXPECT_EQ(WaysOf(73, 107), (std::vector<TElements>{{}}));
  EXPECT_EQ(AsSet(LegLockedElements(Leg(73, 107))), AsSet(LegLockedElements(Leg(107, 73))));
  const std::pair<int16_t, int16_t> refused[] = {
      {67, 107}, {72, 107}, {72, 108}, {72, 109}, {83, 113}, {88, 102}, {90, 103},
      {105, 91}, {106, 91}, {118, 91}, {123, 91}, {108, 67}, {108, 72}, {110, 129},
  };
  for (const auto& [origin, destination] : refused) {
    EXPECT_TRUE(WaysOf(origin, destination).empty()) << origin << " to " << destination;
  }
}

}  // namespace
