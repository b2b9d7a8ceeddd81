/*
 * Tests the rules that set up a starting picture: locos put into road slots or onto random shed
 * roads, traffic and departure stock placed as portions chained from a road's occupant, made-up
 * departure trains, and an arrival put on a platform's approach entry. The fixture builds the
 * roads and each place's arrivals, then adds three locos (table entries 1 to 3), four departures
 * and four traffic groups whose record numbers the tests use directly. Warnings are read back in
 * order through Boxes. Tests that check timed or random results reseed the generator and replay
 * the same draws to predict them.
 */
#include "core/rules/placement.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/rules/arrivals.h"
#include "core/rules/builders.h"
#include "core/rules/road_table.h"
#include "core/rules/roads.h"
#include "core/services/settings.h"
#include "core/tables/game_state.h"
#include "core/tables/random.h"
#include "core/tables/train_types.h"
#include "support/headless_screen.h"

namespace {

constexpr uint8_t kExpress = 0;
constexpr uint8_t kSlowFreight = 12;

// Roads of the built table used below, with their places.
constexpr int32_t kWR1 = 14;   // Cowpark Goods (13)
constexpr int32_t kSLC = 21;   // Shore Road (12)
constexpr int32_t kPL4 = 71;   // Station (14)
constexpr int32_t kPL2 = 73;   // Station (14)
constexpr int32_t kUY6 = 85;   // Up Yard (15)
constexpr int32_t kDY2 = 145;  // Down Yard (20)
constexpr int32_t kFirstShedRoad = 135;  // BL4 .. BL1, queues of 7
constexpr int32_t kLastShedRoad = 138;

class PlacementTest : public HeadlessScreenTest {
 protected:
  // Rebuilt for every test, so portion, traffic and departure numbers start again at 1.
  PlacementTest() {
    BuildRoadTable();
    InitAllPlaceArrivals();
    Session.DifficultyLevel = 5;
    Settings.WaitOnError = true;
    // Diagrams 870, 852 and 412 become loco entries 1, 2 and 3; placement calls take the diagram
    // and tests then check the entry.
    AddLoco(870, 5, "68100", "63A");
    AddLoco(852, 5, "68101", "63A");
    AddLoco(412, 20, "60001", "64A");
    // Departures: 1 from the Station, 2 from Shore Road, 3 a pseudo-departure
    // of the Up Yard, 4 from the Down Yard.
    AddDeparture(4, 6, 30, 14, "870A", "    ", "Perth", 4, kExpress, 870);
    AddDeparture(14, 10, 0, 12, "702A", "    ", "Station", 0, kSlowFreight, 0);
    AddDeparture(15, 48, 0, 15, "Up##", "    ", "", 0, kSlowFreight, 0);
    AddDeparture(2, 12, 0, 20, "852B", "    ", "Aberdeen", 0, kSlowFreight, 852);
    // Traffic 1 to 4 in order; the fourth argument is the traffic's type and the last its length,
    // which UpY1's portion later carries as 5.
    AddTraffic(1, "Empt", "    ", 0, 0);
    AddTraffic(12, "Sho1", "702A", 2, 0);
    AddTraffic(15, "UpY1", "Up##", 1, 5);
    AddTraffic(12, "Sho3", "    ", 3, 0);
  }

  std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    // Every dialog text recorded so far, in the order shown.
    for (const auto& call : platform.dialogs.Calls()) texts.push_back(call.text);
    return texts;
  }
  static std::vector<int32_t> Chain(int32_t road) {
    std::vector<int32_t> chain;
    // Follows PortionNextInChain from the road's occupant until 0.
    for (int32_t p = Roads.RoadOccupant[road]; p != 0; p = Portions.PortionNextInChain[p]) chain.push_back(p);
    return chain;
  }
  static std::vector<int32_t> Slots(int32_t road) {
    std::vector<int32_t> slots;
    for (int32_t s = 1; s <= Roads.RoadSlotCount[road]; ++s) slots.push_back(Roads.RoadLocoSlots[road][s]);
    return slots;
  }
};

// ------------------------------------------------------------------ locos

TEST_F(PlacementTest, ALocoPutInASlotGetsTheTimeItsConditionNeeds) {
  struct Case {
    int32_t condition;
    int32_t minTimer;
    int32_t maxTimer;
  };
  // Timers run three to a minute: service is 120 to 149 minutes, repair 60 to 119, out for the day
  // a fixed 2000, and fit, water and coal need none.
  const Case cases[] = {{lcFit, 0, 0},           {lcNeedsWater, 0, 0},       {lcNeedsCoal, 0, 0},
                        {lcNeedsService, 360, 447}, {lcNeedsRepair, 180, 357}, {lcOutForDay, 6000, 6000}};
  for (const Case& c : cases) {
    for (uint64_t seed = 0; seed < 20; ++seed) {
      SCOPED_TRACE(testing::Message() << "condition " << c.condition << " seed " << seed);
      // Stale values set first so the test shows that placing replaces the timer and clears the
      // arrival delay.
      Locos.LocoServiceTimer[1] = 77;
      Locos.LocoArrivalDelay[1] = 999;
      SeedRandom(seed);
      // Diagram 870 is loco entry 1; it goes into slot 3 of Shore Road.
      PutLocoOnRoadSlot(870, kSLC, 3, c.condition);
      EXPECT_EQ(Roads.RoadLocoSlots[kSLC][3], 1);
      EXPECT_EQ(Locos.LocoLocation[1], kSLC);
      EXPECT_EQ(Locos.LocoCondition[1], c.condition);
      EXPECT_EQ(Locos.LocoArrivalDelay[1], 0);
      EXPECT_GE(Locos.LocoServiceTimer[1], c.minTimer);
      EXPECT_LE(Locos.LocoServiceTimer[1], c.maxTimer);
      EXPECT_EQ(Locos.LocoServiceTimer[1] % 3, 0);
    }
  }
}

TEST_F(PlacementTest, AMissingLocoIsReportedAndNothingIsPlaced) {
  PutLocoOnRoadSlot(777, kSLC, 2, lcFit);
  // Both calls look the diagram up first and show a dialog, leaving every slot untouched, when no
  // loco has it.
  PutLocoByDiagramOnRandomRoad(778, kFirstShedRoad, kLastShedRoad);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"Loco 777 is missing", "Loco 778 is missing"}));
  EXPECT_EQ(Slots(kSLC), (std::vector<int32_t>{0, 0, 0, 0}));
  for (int32_t r = kFirstShedRoad; r <= kLastShedRoad; ++r) EXPECT_EQ(Roads.RoadLocoSlots[r][1], 0) << r;
}

TEST_F(PlacementTest, ALocoGoesToTheFrontOfARandomShedRoadWithRoom) {
  // Only BL2 has room at its back.
  for (int32_t r = kFirstShedRoad; r <= kLastShedRoad; ++r) {
    // A loco in slot 7 leaves no room for a front insert, so only road 137 can take one.
    if (r != 137) Roads.RoadLocoSlots.Write(r)[7] = 3;
  }
  Roads.RoadLocoSlots.Write(137)[1] = 2;
  Locos.LocoServiceTimer[1] = 50;
  Locos.LocoArrivalDelay[1] = 999;
  // The loco takes the front of road 137 and pushes loco 2 back one slot; its timer and delay are
  // cleared.
  PutLocoByDiagramOnRandomRoad(870, kFirstShedRoad, kLastShedRoad);
  EXPECT_EQ(Slots(137), (std::vector<int32_t>{1, 2, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Locos.LocoLocation[1], 137);
  EXPECT_EQ(Locos.LocoServiceTimer[1], 0);
  EXPECT_EQ(Locos.LocoArrivalDelay[1], 0);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(PlacementTest, WithNoRoomInTheRangeTheLocoStaysWhereItWas) {
  for (int32_t r = kFirstShedRoad; r <= kLastShedRoad; ++r) Roads.RoadLocoSlots.Write(r)[7] = 3;
  Locos.LocoLocation.Write(1) = 20;
  // Records the value that follows 201 picks of Random(4), one road of the four per pick, then
  // reseeds so the call starts from the same draws.
  SeedRandom(2);
  for (int i = 0; i < 201; ++i) Random(4);
  const int32_t next = Random(1000);
  SeedRandom(2);
  PutLocoOnRandomRoad(1, kFirstShedRoad, kLastShedRoad);
  // The call makes exactly 201 picks before giving up, so the next draw matches the recorded one.
  EXPECT_EQ(Random(1000), next);  // 201 picks
  // The warning names the range by its first and last roads.
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"No space in BL4 - BL1"}));
  EXPECT_EQ(Locos.LocoLocation[1], 20);
  for (int32_t r = kFirstShedRoad; r <= kLastShedRoad; ++r) {
    EXPECT_EQ(Slots(r), (std::vector<int32_t>{0, 0, 0, 0, 0, 0, 3})) << r;
  }
}

// ------------------------------------------------------------------ stock

TEST_F(PlacementTest, StockOnARoadItsDepartureCannotUseIsReported) {
  WarnWronglyPlaced(kUY6, 1);       // Station stock may stand in the Up Yard
  WarnWronglyPlaced(kSLC, 2);     // at its own place
  WarnWronglyPlaced(kUY6, 3);       // pseudo-departures are not checked
  WarnWronglyPlaced(kUY6, 0);
  EXPECT_TRUE(Boxes().empty());
  // Departure 2's stock on PL2 is reported once, naming the departure's code and the road.
  WarnWronglyPlaced(kPL2, 2);      // Shore Road stock in the Station
  WarnWronglyPlaced(kWR1, 2);     // but it may stand at Cowpark Goods
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"WARNING: part of 702A wrongly placed in PL2"}));
}

TEST_F(PlacementTest, TrafficUnderWorkStandsWithItsPortionBeingWorked) {
  // Sho1 is traffic 2, booked to 702A, which is departure 2.
  PutTrafficUnderWork(kSLC, "Sho1");
  EXPECT_EQ(Roads.RoadState[kSLC], rsTrafficWork);
  // For traffic work the road's occupant is the traffic number, not a portion.
  EXPECT_EQ(Roads.RoadOccupant[kSLC], 2);
  const int32_t p = TrafficGroups.TrafficPortion[2];
  ASSERT_EQ(p, 1);
  EXPECT_EQ(Portions.PortionTraffic[p], 2);
  EXPECT_EQ(Portions.PortionDeparture[p], 2);
  EXPECT_EQ(Portions.PortionArrival[p], 0);
  EXPECT_EQ(Portions.PortionRoad[p], kSLC);
  EXPECT_EQ(Portions.PortionState[p], psBeingWorked);
  EXPECT_EQ(Departures.DepFirstPortion[2], p);
  // The work timer is a whole number of minutes at three to the minute.
  EXPECT_GT(TrafficGroups.TrafficWorkTimer[2], 0);
  EXPECT_EQ(TrafficGroups.TrafficWorkTimer[2] % 3, 0);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(PlacementTest, TheWorkTimeOfTrafficUnderWorkAtTheStartOfTheDay) {
  // Each case: the booked departure (time and place), the traffic's type and
  // place, and the minutes it should get from the same draws.
  struct Case {
    const char* what;
    int32_t depTime;
    int32_t depPlace;
    int32_t type;
    int32_t place;
    std::function<int32_t()> minutes;
  };
  // The expected minutes replay the call's draws. A timed case is the booked time less 480 (8am)
  // and 91, less a draw: 600 gives 29 less a draw. Type 1 adds 479 back. Above 710 the first draw
  // is dropped and a second is taken from 710. Below 1 the result is 1. Another place takes 90
  // more, and if that leaves nothing it becomes 5 plus a draw. A pseudo-departure gives a base for
  // its type plus a draw up to that base.
  const Case cases[] = {
      {"timed", 600, 12, 3, 12, [] { return 600 - 480 - 91 - Random(25); }},
      {"early types start from 8am", 600, 12, 1, 12, [] { return 600 - 480 - 91 - Random(25) + 480 - 1; }},
      {"at most 710", 1400, 12, 3, 12,
       [] {
         Random(25);
         return 710 - Random(25);
       }},
      {"at least 1", 560, 12, 3, 12,
       [] {
         Random(25);
         return 1;
       }},
      {"another place", 800, 13, 3, 12, [] { return 800 - 480 - 91 - Random(25) - 90; }},
      {"another place, too soon", 600, 13, 3, 12,
       [] {
         Random(25);
         return 5 + Random(5);
       }},
      {"pseudo-departure, type 1", kPseudoDepartureTime, 12, 1, 12, [] { return 90 + Random(90); }},
      {"pseudo-departure, type 2", kPseudoDepartureTime, 12, 2, 12, [] { return 120 + Random(120); }},
      {"pseudo-departure, type 6", kPseudoDepartureTime, 12, 6, 12, [] { return 300 + Random(300); }},
      {"pseudo-departure, type 7", kPseudoDepartureTime, 12, 7, 12, [] { return 180 + Random(180); }},
      {"pseudo-departure, type 8", kPseudoDepartureTime, 12, 8, 12, [] { return 120 + Random(120); }},
      {"pseudo-departure, type 3", kPseudoDepartureTime, 12, 3, 12, [] { return 360 + Random(360); }},
  };
  Clock.SessionStartTime = 1;
  for (const Case& c : cases) {
    for (uint64_t seed = 0; seed < 10; ++seed) {
      SCOPED_TRACE(testing::Message() << c.what << " seed " << seed);
      // A fresh departure 600A at the case's time and place, with traffic Tst1 booked to it, is
      // appended for each seed.
      AddDeparture(14, c.depTime / 60, c.depTime % 60, c.depPlace, "600A", "    ", "", 0, kSlowFreight, 0);
      const int32_t d = Departures.DepartureCount;
      AddTraffic(c.place, "Tst1", "600A", static_cast<uint8_t>(c.type), 0);
      // Seeded twice so the expected minutes and the placement see the same draws.
      SeedRandom(seed);
      const int32_t minutes = c.minutes();
      SeedRandom(seed);
      PutTrafficUnderWork(kSLC, "Tst1");
      // Three timer units per minute.
      EXPECT_EQ(TrafficGroups.TrafficWorkTimer[TrafficGroups.TrafficCount], 3 * minutes);
      if (c.depTime != kPseudoDepartureTime) {
        // A timed departure is left scheduled by the placement.
        EXPECT_EQ(Departures.DepState[d], dsScheduled);
      }
      // Dropping the appended records and clearing the road lets the next round add 600A and Tst1
      // again as the only records with those codes.
      --TrafficGroups.TrafficCount;
      --Departures.DepartureCount;
      ClearRoad(kSLC);
    }
  }
}

TEST_F(PlacementTest, TrafficBookedToNoDepartureWorksAllDay) {
  PutTrafficUnderWork(kSLC, "Sho3");
  // Traffic booked to no departure works 1600 minutes, a timer of 4800.
  EXPECT_EQ(TrafficGroups.TrafficWorkTimer[4], 3 * 1600);
}

TEST_F(PlacementTest, TrafficUnderWorkMakesItsDepartureScheduledAgain) {
  // Kept as the game has it: stock already gathered for 702A does not keep
  // it gathering once its traffic is put under work.
  PutDepartureStock(kSLC + 1, "702A", 2);
  // Placing stock for 702A first puts the departure into gathering.
  ASSERT_EQ(Departures.DepState[2], dsGathering);
  PutTrafficUnderWork(kSLC, "Sho1");
  EXPECT_EQ(Departures.DepState[2], dsScheduled);
}

TEST_F(PlacementTest, StandingTrafficAndStockJoinTheRoadsChainInOrder) {
  // Portions are numbered in order of placing: 1 for Sho3, 2 for UpY1, 3 for 852B's stock.
  PutStandingTraffic(kDY2, "Sho3");
  PutStandingTraffic(kDY2, "UpY1");
  PutDepartureStock(kDY2, "852B", 0);
  EXPECT_EQ(Roads.RoadState[kDY2], rsStock);
  EXPECT_EQ(Chain(kDY2), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(Portions.PortionPrevInChain[2], 1);
  EXPECT_EQ(Portions.PortionPrevInChain[3], 2);
  // Standing traffic is coupled to the portion in front; departure stock is not.
  EXPECT_TRUE(Portions.PortionCoupled[1]);
  EXPECT_FALSE(Portions.PortionCoupled[2]);
  EXPECT_FALSE(Portions.PortionCoupled[3]);
  EXPECT_EQ(Portions.PortionState[1], psAwaitingWork);
  EXPECT_EQ(Portions.PortionState[2], psAwaitingWork);
  EXPECT_EQ(Portions.PortionState[3], psReady);
  EXPECT_EQ(Portions.PortionLength[2], 5);
  EXPECT_EQ(Portions.PortionRoad[3], kDY2);
  EXPECT_EQ(Portions.PortionDeparture[3], 4);
  EXPECT_EQ(Departures.DepState[4], dsGathering);
  // Sho3 is booked to nothing; the Up Yard's traffic may stand in the Down Yard.
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(PlacementTest, BookedStandingTrafficOnAWrongRoadIsReported) {
  // The warning does not stop the placement: the portion still joins PL2's chain.
  PutStandingTraffic(kPL2, "Sho1");
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"WARNING: part of 702A wrongly placed in PL2"}));
  EXPECT_EQ(Chain(kPL2), (std::vector<int32_t>{1}));
}

TEST_F(PlacementTest, AMadeUpTrainStandsWithItsLocoAtTheGivenEnd) {
  struct Case {
    int32_t end;
    int32_t slot;
    bool facing;
  };
  // End 0 puts the loco in slot 2 coupled at end 1; end 1 puts it in slot 3 coupled at end 2.
  for (const Case& c : {Case{0, 2, true}, Case{1, 3, false}}) {
    SCOPED_TRACE(testing::Message() << "end " << c.end);
    // Facing is set opposite to the expected value so the test shows that the call sets it.
    Locos.LocoFacing[1] = !c.facing;
    // The arguments after the code are the loco's diagram, the train length and the end the loco
    // stands at.
    PutDepartureTrain(kPL4, "870A", 870, 4, c.end);
    const int32_t p = Departures.DepFirstPortion[1];
    EXPECT_EQ(Departures.DepState[1], dsReady);
    EXPECT_EQ(Departures.DepRoad[1], kPL4);
    EXPECT_EQ(Roads.RoadState[kPL4], rsDeparture);
    EXPECT_EQ(Roads.RoadOccupant[kPL4], 1);
    EXPECT_EQ(Portions.PortionState[p], psInTrain);
    EXPECT_EQ(Portions.PortionLength[p], 4);
    EXPECT_EQ(Portions.PortionRoad[p], kPL4);
    EXPECT_EQ(Roads.RoadLocoSlots[kPL4][c.slot], 1);
    EXPECT_TRUE(Roads.RoadEndCoupled[kPL4][c.end + 1]);
    EXPECT_FALSE(Roads.RoadEndCoupled[kPL4][2 - c.end]);
    EXPECT_EQ(Locos.LocoFacing[1], c.facing);
    EXPECT_EQ(Locos.LocoLocation[1], kPL4);
    // The next case starts again from a departure with no portions.
    ClearRoad(kPL4);
    Departures.DepFirstPortion.Write(1) = 0;
    Departures.DepPortionCount.Write(1) = 0;
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(PlacementTest, AMadeUpTrainWithoutALocoIsFormed) {
  // With loco 0 the departure is only formed, its portion ready, and no slot or coupling is set.
  PutDepartureTrain(kPL4, "870A", 0, 4, 0);
  EXPECT_EQ(Departures.DepState[1], dsFormed);
  EXPECT_EQ(Roads.RoadState[kPL4], rsDeparture);
  EXPECT_EQ(Portions.PortionState[1], psReady);
  EXPECT_EQ(Slots(kPL4), (std::vector<int32_t>{0, 0, 0, 0}));
  EXPECT_FALSE(Roads.RoadEndCoupled[kPL4][1]);
}

TEST_F(PlacementTest, ATrainOfADepartureFormedFromSeveralPortionsStandsAsStock) {
  // The departure already has a portion in the Up Yard, so the train on PL4 becomes its second
  // portion.
  PutDepartureStock(kUY6, "870A", 2);
  PutDepartureTrain(kPL4, "870A", 870, 4, 0);
  EXPECT_EQ(Departures.DepState[1], dsGathering);
  EXPECT_EQ(Roads.RoadState[kPL4], rsStock);
  // Here the road's occupant is the new portion, 2, and the departure stays gathering with no road
  // of its own.
  EXPECT_EQ(Roads.RoadOccupant[kPL4], 2);
  EXPECT_EQ(Departures.DepRoad[1], 0);
  EXPECT_EQ(Portions.PortionState[2], psInTrain);
  EXPECT_EQ(Roads.RoadLocoSlots[kPL4][2], 1);
}

class ApproachingArrivalTest : public PlacementTest {
 protected:
  // Arrivals 1 to 3; place 28's last arrival is 3, so 412A is arrival 2 and its loco is entry 3.
  ApproachingArrivalTest() {
    // The day's placeholder, then the Glasgow block: 412A and a later train.
    AddArrival(7, 0, 0, 14, "544Z", "    ", "spare", 0, 0, 0, 99, 8);
    AddArrival(28, 0, 4, 14, "412A", "    ", "Glasgow", 6, 0, 412, 97, kExpress);
    AddArrival(28, 6, 0, 14, "414A", "    ", "Glasgow", 6, 0, 0, 99, kExpress);
    Places.PlaceLastArrival[28] = Arrivals.ArrivalCount;
  }
};

TEST_F(ApproachingArrivalTest, TheArrivalIsOnTheApproachWithItsLocoAndItsPlaceMovesOn) {
  const int32_t x = kPL2 + 254;
  Locos.LocoFacing[3] = false;
  // The arguments after the code are the loco's diagram, its end, the road timer, the step and the
  // ten route elements.
  PutApproachingArrival(kPL2, "412A", 412, 0, 11, 1, 174, 187, 218, 261, 278, 312, 316, 359, 375, 384);
  EXPECT_EQ(Roads.RoadState[kPL2], rsApproaching);
  EXPECT_EQ(Roads.RoadTimer[kPL2], 11);
  EXPECT_EQ(Roads.RoadState[x], rsArrival);
  // The arrival stands on the approach entry, 254 above the platform, while the platform itself
  // counts down its timer.
  EXPECT_EQ(Roads.RoadOccupant[x], 2);
  EXPECT_EQ(Arrivals.ArrLoco[2], 3);
  EXPECT_EQ(Roads.RoadLocoSlots[x][2], 3);
  EXPECT_TRUE(Roads.RoadEndCoupled[x][1]);
  EXPECT_TRUE(Locos.LocoFacing[3]);
  // The loco's location is the encoded location of arrival 2, not a road number.
  EXPECT_EQ(Locos.LocoLocation[3], LocoOfArrivalLocation(2));
  // Its place's queue has taken it up, with the condition its loco comes in.
  EXPECT_EQ(Places.PlaceNextPassArrival[28], 2);
  EXPECT_EQ(Locos.LocoCondition[3], lcNeedsWater);
  // Advancing moves the place's queue on to arrival 3.
  AdvancePlacePassengerArrival(28);
  EXPECT_EQ(Places.PlaceNextPassArrival[28], 3);
}

TEST_F(ApproachingArrivalTest, ItsRouteCountsDownStepByStepUntilAnElementRunsOut) {
  struct Case {
    int32_t step;
    int32_t end;
    std::vector<int32_t> timers;
  };
  // The first element gets the timer less the step plus 1, and each next one the step less again.
  // With step 5: 11 − 5 + 1 = 7, then 2, then below zero, which becomes 0 and ends the walk,
  // leaving the last seven elements at 99.
  const Case cases[] = {
      {1, 0, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}},
      {5, 1, {7, 2, 0, 99, 99, 99, 99, 99, 99, 99}},  // the rest untouched
  };
  const int32_t elements[] = {174, 187, 218, 261, 278, 312, 316, 359, 375, 384};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "step " << c.step);
    // Every element starts at 99 so untouched ones can be told apart.
    for (int32_t e : elements) RouteElements.ElementTimer.Write(e) = 99;
    PutApproachingArrival(kPL2, "412A", 412, c.end, 11, c.step, 174, 187, 218, 261, 278, 312, 316, 359, 375,
                          384);
    for (size_t k = 0; k < 10; ++k) EXPECT_EQ(RouteElements.ElementTimer[elements[k]], c.timers[k]) << elements[k];
  }
  // End 1: the loco stands in the inner slot of end 2, facing it.
  EXPECT_EQ(Roads.RoadLocoSlots[kPL2 + 254][3], 3);
  EXPECT_TRUE(Roads.RoadEndCoupled[kPL2 + 254][2]);
  EXPECT_FALSE(Locos.LocoFacing[3]);
}

TEST_F(ApproachingArrivalTest, CodesThatNameNoRecordAreReportedAndNothingIsPlaced) {
  // Each unknown code shows one dialog: two for the traffic calls and three for the train calls,
  // five in all.
  PutTrafficUnderWork(kSLC, "NoSu");
  PutStandingTraffic(kSLC, "NoSu");
  PutDepartureStock(kSLC, "999Z", 3);
  PutDepartureTrain(kSLC, "999Z", 870, 3, 0);
  PutApproachingArrival(kPL2, "999Z", 412, 0, 11, 1, 174, 187, 218, 261, 278, 312, 316, 359, 375, 384);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"Traffic NoSu is missing", "Traffic NoSu is missing",
                                               "Train 999Z is missing", "Train 999Z is missing",
                                               "Train 999Z is missing"}));
  // No portion, road state, slot, work timer or element timer was written.
  EXPECT_EQ(Portions.PortionCount, 0);
  EXPECT_EQ(Roads.RoadState[kSLC], rsEmpty);
  EXPECT_EQ(Roads.RoadState[kPL2], rsEmpty);
  EXPECT_EQ(Roads.RoadLocoSlots[kSLC][2], 0);
  EXPECT_EQ(TrafficGroups.TrafficWorkTimer[0], 0);
  EXPECT_EQ(RouteElements.ElementTimer[174], 0);
}

}  // namespace
