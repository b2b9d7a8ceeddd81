/*
 * Checks how a loco's servicing need is worked off. ServiceLoco counts the service timer down only
 * where the need can be met, then moves the loco to its next need: from service or repair to coal,
 * from coal to water, and from water to fit. StartCoalingOnArrival sets the timer when a loco
 * needing coal reaches a coaling spot, and WarnLocoCoalRequired names each coaling road where no
 * loco coal is being worked. The fixture marks roads as working traffic of a given type through
 * the global Roads and TrafficGroups tables, and every message is read back through TakeShown.
 */
#include "core/rules/loco_servicing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/rules/roads.h"
#include "core/rules/rules_fixture.h"
#include "core/tables/game_state.h"

namespace {

using Texts = std::vector<std::string>;

// Traffic types passed to AddTraffic: loco coal, and a general type that does not count for
// coaling.
constexpr uint8_t kLocoCoal = 6;
constexpr uint8_t kGeneral = 3;

// Coaling spots SCO (20) beside loco-coal road SLC (21), and BCO (118)
// beside BLC (119); shed roads SL2 (39) and BL4 (135) for servicing.
class LocoServicingTest : public RulesTest {
 protected:
  // Every test works on this one loco; Put sets its condition, location and timer for each case.
  LocoServicingTest() { loco = Loco(20); }

  // Traffic of type is being worked on road (state rsTrafficWork).
  static void Working(int32_t road, uint8_t type) {
    // A group of the given type is added, and the road's occupant is set to
    // TrafficGroups.TrafficCount read after the add, tying the road to that newest group.
    AddTraffic(12, "Coa1", "    ", type, 0);
    Roads.RoadState.Write(road) = rsTrafficWork;
    Roads.RoadOccupant.Write(road) = TrafficGroups.TrafficCount;
  }
  void Put(TLocoCondition condition, int32_t where, int32_t timer) {
    Locos.LocoCondition[loco] = condition;
    Locos.LocoLocation.Write(loco) = where;
    Locos.LocoServiceTimer[loco] = timer;
  }
  int32_t loco = 0;
};

// A timer of 10 drops to 9 only where the need can be met. That means service and repair on a shed
// road, coal on a spot whose coal road works loco coal, and water anywhere while the loco is being
// watered. The condition never changes on such a step, and a loco out for the day never counts
// down.
TEST_F(LocoServicingTest, TheTimerRunsOnlyWhereTheNeedIsMet) {
  Working(21, kLocoCoal);
  Working(119, kGeneral);
  struct Case {
    const char* what;
    TLocoCondition condition;
    int32_t where;
    bool watering;
    bool runs;
  };
  const Case cases[] = {
      {"servicing on a shed road", lcNeedsService, 39, false, true},
      {"repair on a shed road", lcNeedsRepair, 135, false, true},
      {"servicing elsewhere", lcNeedsService, 51, false, false},
      {"coal where loco coal is worked", lcNeedsCoal, 20, false, true},
      {"coal where other traffic is worked", lcNeedsCoal, 118, false, false},
      {"coal on a shed road", lcNeedsCoal, 39, false, false},
      {"watering anywhere, even on the way into a road", lcNeedsWater, ApproachEntryOf(51), true, true},
      {"out for the day", lcOutForDay, 39, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put(c.condition, c.where, 10);
    Locos.LocoWatering[loco] = c.watering;
    ServiceLoco(loco);
    EXPECT_EQ(Locos.LocoServiceTimer[loco], c.runs ? 9 : 10);
    EXPECT_EQ(Locos.LocoCondition[loco], c.condition);
  }
  // A timer already at 0 stays at 0 and the need stays too, so completion happens only on the step
  // from 1.
  Put(lcNeedsService, 39, 0);
  ServiceLoco(loco);
  EXPECT_EQ(Locos.LocoServiceTimer[loco], 0);
  EXPECT_EQ(Locos.LocoCondition[loco], lcNeedsService);
}

// From a timer of 1, coaling leads to needing water, and servicing or repair leads to needing
// coal. Each completion is announced with the loco's number and the road's name.
TEST_F(LocoServicingTest, WhenTheTimerRunsOutTheNeedIsMet) {
  struct Case {
    TLocoCondition condition;
    int32_t where;
    TLocoCondition after;
    std::string text;
  };
  // The number is read from the table so the expected texts match whatever number the fixture gave
  // the loco.
  const std::string number = Locos.LocoNumber[loco];
  const Case cases[] = {
      {lcNeedsCoal, 20, lcNeedsWater, "Coaling complete on engine " + number + " in SCO"},
      {lcNeedsService, 39, lcNeedsCoal, "Work complete on engine " + number + " in SL2"},
      {lcNeedsRepair, 135, lcNeedsCoal, "Work complete on engine " + number + " in BL4"},
  };
  Working(21, kLocoCoal);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Put(c.condition, c.where, 1);
    ServiceLoco(loco);
    EXPECT_EQ(Locos.LocoCondition[loco], c.after);
    EXPECT_EQ(TakeShown(), (Texts{c.text}));
  }
}

// Finished watering makes the loco fit, clears the watering flag and the clock's speed-up, and
// moves a formed departure on the same road, with end 1 coupled, to ready, all without a message.
TEST_F(LocoServicingTest, AWateredLocoIsFitAndItsTrainMayBeReady) {
  // A train for Perth formed on platform 5, its loco coupled at end 1.
  const int32_t d = Departure(4, 605, 14, 4);
  Departures.DepState.Write(d) = dsFormed;
  Roads.RoadState.Write(70) = rsDeparture;
  Roads.RoadOccupant.Write(70) = d;
  Roads.RoadEndCoupled.Write(70)[1] = true;
  // The condition is lcNeedsCoal, yet with LocoWatering set the step from 1 still ends in lcFit.
  Put(lcNeedsCoal, 70, 1);
  Locos.LocoWatering[loco] = true;
  Clock.SpeededUp = true;
  ServiceLoco(loco);
  EXPECT_EQ(Locos.LocoCondition[loco], lcFit);
  EXPECT_FALSE(Locos.LocoWatering[loco]);
  EXPECT_FALSE(Clock.SpeededUp);
  EXPECT_EQ(Departures.DepState[d], dsReady);
  EXPECT_TRUE(TakeShown().empty());
}

// The arrival's ArrLocoCond goes from 98 to 99 when its loco finishes watering on the arrival's
// road.
TEST_F(LocoServicingTest, AWateredArrivalsLocoNoLongerNeedsWater) {
  const int32_t a = Arrival(4, 590, 14, 4);
  Arrivals.ArrLocoCond.Write(a) = 98;
  Roads.RoadState.Write(72) = rsArrival;
  Roads.RoadOccupant.Write(72) = a;
  Put(lcNeedsWater, 72, 1);
  Locos.LocoWatering[loco] = true;
  ServiceLoco(loco);
  EXPECT_EQ(Arrivals.ArrLocoCond[a], 99);
}

// Coaling starts with a timer from 33 to 42 whether or not loco coal is being worked. Only the
// lack of it adds a message naming the coal road.
TEST_F(LocoServicingTest, CoalingStartsWhenALocoNeedingCoalComesOntoACoalingSpot) {
  struct Case {
    const char* what;
    int32_t spot;
    bool coalWorked;
    const char* text;  // nullptr: none
  };
  const Case cases[] = {
      {"BCO with loco coal", 118, true, nullptr},
      {"BCO without", 118, false, "No loco coal available in BLC"},
      {"SCO without", 20, false, "No loco coal available in SLC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both coal roads are cleared first so each case starts with no loco coal worked anywhere.
    ClearRoad(21);
    ClearRoad(119);
    if (c.coalWorked) Working(c.spot == 20 ? 21 : 119, kLocoCoal);
    Put(lcNeedsCoal, c.spot, 0);
    StartCoalingOnArrival(loco, c.spot);
    EXPECT_GE(Locos.LocoServiceTimer[loco], 33);
    EXPECT_LE(Locos.LocoServiceTimer[loco], 42);
    EXPECT_EQ(TakeShown(), c.text != nullptr ? Texts{c.text} : Texts{});
  }
  // A loco that needs no coal, or a road that is no coaling spot, starts nothing.
  Put(lcNeedsWater, 118, 0);
  StartCoalingOnArrival(loco, 118);
  Put(lcNeedsCoal, 24, 0);
  StartCoalingOnArrival(loco, 24);
  EXPECT_EQ(Locos.LocoServiceTimer[loco], 0);
  EXPECT_TRUE(TakeShown().empty());
}

// With nothing worked, both coal roads are named. General traffic worked on BLC still counts as no
// loco coal.
TEST_F(LocoServicingTest, TheReminderNamesEachCoalingRoadWithoutLocoCoal) {
  WarnLocoCoalRequired();
  EXPECT_EQ(TakeShown(), (Texts{"Loco coal required in SLC", "Loco coal required in BLC"}));

  Working(21, kLocoCoal);
  Working(119, kGeneral);
  WarnLocoCoalRequired();
  EXPECT_EQ(TakeShown(), (Texts{"Loco coal required in BLC"}));

  // While locos come onto the road its work is parked on the approach entry.
  Working(119, kLocoCoal);
  Roads.RoadState.Write(119) = rsLocoArriving;
  Roads.RoadState.Write(ApproachEntryOf(119)) = rsTrafficWork;
  WarnLocoCoalRequired();
  EXPECT_TRUE(TakeShown().empty());
  // With rsStock on the approach entry instead, the coal work is no longer seen, and BLC is named
  // again.
  Roads.RoadState.Write(ApproachEntryOf(119)) = rsStock;
  WarnLocoCoalRequired();
  EXPECT_EQ(TakeShown(), (Texts{"Loco coal required in BLC"}));
}

}  // namespace
