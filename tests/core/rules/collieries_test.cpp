#include "core/rules/collieries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/rules/roads.h"
#include "core/rules/rules_fixture.h"
#include "core/tables/game_state.h"

namespace {

using Texts = std::vector<std::string>;

constexpr uint8_t kCoalEmpties = 13;

// Fallin Colliery (place 31): screen roads FL1..FL3 (207..209), empties
// roads FE2 and FE3 (214, 215), element 551 beyond the screens. Millhall
// (place 25): screens ML1..ML3 (226..228), empties road ME1 (220), element 491.
class CollieryTest : public RulesTest {
 protected:
  static void ServiceFallin() { ServiceColliery(207, 3, 214, 2, 31, 551); }
  static void ServiceMillhall() { ServiceColliery(226, 3, 220, 1, 25, 491); }

  // Wagons that have stood under screen road for a while.
  static int32_t UnderScreen(int32_t road, int32_t timer = 4000) {
    const int32_t p = Portion(0, 0, 0, psNotArrived);
    Roads.RoadState.Write(road) = rsCollieryLoading;
    Roads.RoadOccupant.Write(road) = p;
    Roads.RoadTimer.Write(road) = timer;
    return p;
  }
  // Coal empties being worked in road, with work steps left.
  static int32_t Empties(int32_t road, int32_t place, int32_t left = 500) {
    AddTraffic(place, "Emp1", "    ", kCoalEmpties, 0);
    const int32_t t = TrafficGroups.TrafficCount;
    Portion(0, t, 0, psBeingWorked);
    TrafficGroups.TrafficWorkTimer.Write(t) = left;
    Roads.RoadState.Write(road) = rsTrafficWork;
    Roads.RoadOccupant.Write(road) = t;
    return t;
  }
};

TEST_F(CollieryTest, LoadingStartsWhenEmptiesAreBeingWorked) {
  const int32_t wagons = UnderScreen(208);
  const int32_t empties = Empties(215, 31);
  ServiceFallin();
  EXPECT_EQ(TakeShown(), (Texts{"Fallin Colliery traffic beginning loading"}));
  // The loaded wagons are recorded on the screen road's approach entry.
  EXPECT_EQ(Roads.RoadOccupant[ApproachEntryOf(208)], wagons);
  EXPECT_EQ(Roads.RoadState[ApproachEntryOf(208)], rsStock);
  EXPECT_EQ(Roads.RoadState[208], rsCollieryLoading);
  EXPECT_GE(Roads.RoadTimer[208], 60);
  EXPECT_LE(Roads.RoadTimer[208], 117);
  EXPECT_EQ(Roads.RoadTimer[208] % 3, 0);
  EXPECT_EQ(TrafficGroups.TrafficWorkTimer[empties], 30);
  // The route from the empties to the screen, each element a step longer.
  EXPECT_EQ(RouteElements.ElementTimer[557], 32);
  EXPECT_EQ(RouteElements.ElementTimer[551], 33);
  EXPECT_EQ(RouteElements.ElementTimer[546], 35);
  EXPECT_EQ(RouteElements.ElementTimer[537], 36);
}

TEST_F(CollieryTest, MillhallLocksItsOwnElements) {
  UnderScreen(227);
  Empties(220, 25);
  ServiceMillhall();
  EXPECT_EQ(TakeShown(), (Texts{"Millhall Colliery traffic beginning loading"}));
  EXPECT_EQ(RouteElements.ElementTimer[484], 32);
  // The element beyond the screens is also the screens' first: the later value stands.
  EXPECT_EQ(RouteElements.ElementTimer[491], 35);
  EXPECT_EQ(RouteElements.ElementTimer[493], 36);
}

TEST_F(CollieryTest, TheHighestScreenAndEmptiesRoadsGoFirst) {
  UnderScreen(207);
  const int32_t highest = UnderScreen(209);
  const int32_t lower = Empties(214, 31);
  const int32_t higher = Empties(215, 31);
  ServiceFallin();
  EXPECT_EQ(Roads.RoadOccupant[ApproachEntryOf(209)], highest);
  EXPECT_EQ(Roads.RoadState[ApproachEntryOf(207)], rsEmpty);
  EXPECT_EQ(TrafficGroups.TrafficWorkTimer[higher], 30);
  EXPECT_EQ(TrafficGroups.TrafficWorkTimer[lower], 500);
  EXPECT_EQ(RouteElements.ElementTimer[547], 34);
  EXPECT_EQ(RouteElements.ElementTimer[541], 35);
  EXPECT_EQ(RouteElements.ElementTimer[538], 36);
}

TEST_F(CollieryTest, NoLoadingTooSoonTooLateOrWhileTheWayIsLocked) {
  struct Case {
    const char* what;
    int32_t screenTimer;
    int32_t element;
  };
  const Case cases[] = {
      {"wagons just come (not yet 30 minutes)", 4800, 0},
      {"too little time left", 200, 0},
      {"the element beyond the screens locked", 4000, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UnderScreen(208, c.screenTimer);
    const int32_t empties = Empties(215, 31);
    RouteElements.ElementTimer.Write(551) = c.element;
    ServiceFallin();
    EXPECT_TRUE(TakeShown().empty());
    EXPECT_EQ(Roads.RoadTimer[208], c.screenTimer);
    EXPECT_EQ(TrafficGroups.TrafficWorkTimer[empties], 500);
  }
}

TEST_F(CollieryTest, TheCollieryTellsWhyItCannotLoad) {
  UnderScreen(208);
  ServiceFallin();
  EXPECT_EQ(TakeShown(), (Texts{"Fallin Colliery traffic waiting for available empties"}));

  // Empties nearly used up are no use.
  Empties(215, 31, 400);
  ServiceFallin();
  EXPECT_EQ(TakeShown(), (Texts{"Fallin Colliery traffic waiting for available empties"}));

  Empties(215, 31, 401);
  Roads.RoadLocoSlots.Write(215)[1] = 1;
  ServiceFallin();
  EXPECT_EQ(TakeShown(), (Texts{"First please remove engine from empties road FE3"}));
  EXPECT_EQ(Roads.RoadTimer[208], 4000);
}

// The colliery's next freight arrival: new traffic released to the screens.
class NewCollieryTrafficTest : public CollieryTest {
 protected:
  NewCollieryTrafficTest() {
    a = Arrival(31, 650, 31, 12, 0);
    wagons = Portion(a, 0, 0, psNotArrived);
    Places.PlaceLastArrival[31] = a;
    Places.PlaceNextFreightArrival[31] = a;
  }
  int32_t a = 0;
  int32_t wagons = 0;
};

TEST_F(NewCollieryTrafficTest, ItComesToTheHighestFreeScreenRoadWithinTheHour) {
  Clock.GameTime = 589;
  ServiceFallin();
  EXPECT_EQ(Roads.RoadState[209], rsEmpty);

  Clock.GameTime = 590;
  UnderScreen(209, 4800);
  ServiceFallin();
  EXPECT_TRUE(TakeShown().empty());
  EXPECT_EQ(Roads.RoadState[208], rsCollieryLoading);
  EXPECT_EQ(Roads.RoadOccupant[208], wagons);
  EXPECT_EQ(Roads.RoadTimer[208], 4890);
  // The wagons' road is known, so that commands on them find it.
  EXPECT_EQ(Portions.PortionRoad[wagons], 208);
  EXPECT_NE(Places.PlaceNextFreightArrival[31], a);
}

TEST_F(NewCollieryTrafficTest, ItWaitsForAFreeScreenRoad) {
  UnderScreen(207);
  UnderScreen(208);
  // Passed over by a move: not free for wagons to be put there.
  Roads.RoadState.Write(209) = rsThroughMove;
  Roads.RoadTimer.Write(209) = 4;
  ServiceFallin();
  EXPECT_EQ(TakeShown(), (Texts{"Fallin Colliery traffic waiting for available empties",
                                "Fallin Colliery traffic waiting for free screen road"}));
  EXPECT_EQ(Roads.RoadState[209], rsThroughMove);
  EXPECT_EQ(Places.PlaceNextFreightArrival[31], a);
}

}  // namespace
