/*
 * Checks how a private siding is serviced. Wagons whose traffic is for the siding's place are
 * taken in and earn a point each. Anything else is sent back to the exchange road at a cost of a
 * point each, or waits while that road cannot take it. The place's outward traffic is put on the
 * exchange road when its arrival falls due. ServicePrivateSiding takes a siding road and a place,
 * and its effects are read back through TakeShown messages, the score and the Portions and Roads
 * tables.
 */
#include "core/rules/private_sidings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/rules/portion_chains.h"
#include "core/rules/roads.h"
#include "core/rules/rules_fixture.h"
#include "core/rules/scoring.h"
#include "core/tables/game_state.h"

namespace {

using Texts = std::vector<std::string>;

// MoD Forthside (place 18): siding FMI (84), exchange road FMO (83).
class PrivateSidingTest : public RulesTest {
 protected:
  static constexpr int32_t kSiding = 84;
  static constexpr int32_t kExchange = 83;
  static constexpr int32_t kPlace = 18;

  // A portion of general goods for place.
  static int32_t WagonsFor(int32_t place) {
    // Each call adds a new traffic group, so TrafficCount is its number. The portion has no
    // arrival or departure and starts awaiting work.
    AddTraffic(place, "Mod1", "    ", 3, 0);
    return Portion(0, TrafficGroups.TrafficCount, 0, psAwaitingWork);
  }
};

TEST_F(PrivateSidingTest, TheRightTrafficIsTakenIn) {
  const int32_t a = WagonsFor(kPlace);
  const int32_t b = WagonsFor(kPlace);
  Stock(kSiding, {a, b});
  // Both portions carry the place's traffic, so each gets its own point message, both are taken
  // in, and the siding is left empty.
  ServicePrivateSiding(kSiding, kPlace);
  EXPECT_EQ(TakeShown(), (Texts{"You gain 1 point for shunting General traffic to MoD Forthside",
                                "You gain 1 point for shunting General traffic to MoD Forthside"}));
  EXPECT_EQ(Portions.PortionState[a], psTakenIn);
  EXPECT_EQ(Portions.PortionState[b], psTakenIn);
  EXPECT_EQ(Roads.RoadState[kSiding], rsEmpty);
  EXPECT_EQ(Roads.RoadOccupant[kSiding], 0);
}

TEST_F(PrivateSidingTest, WrongTrafficIsSentBackToTheExchangeRoad) {
  const int32_t standing = WagonsFor(15);
  Stock(kExchange, {standing});
  const int32_t right = WagonsFor(kPlace);
  const int32_t wrong = WagonsFor(19);
  const int32_t coaches = Portion(0, 0, 0, psReady);
  Stock(kSiding, {right, wrong, coaches});
  ServicePrivateSiding(kSiding, kPlace);
  // The message line is cut to its width; the score log keeps the whole reason.
  const std::string returned =
      std::string("You lose 1 point for sending inappropriate traffic to MoD Forthside; returned in FMO")
          .substr(0, kScoreMessageLength);
  EXPECT_EQ(TakeShown(), (Texts{"You gain 1 point for shunting General traffic to MoD Forthside", returned, returned}));
  // One point is gained for the right portion and one lost for each of the two returned ones; the
  // coaches carry no traffic and are returned too. That gives +1 − 1 − 1 = −1.
  EXPECT_EQ(Scoring.Score, -1);
  // Behind what already stood there, coupled.
  EXPECT_EQ(Roads.RoadState[kExchange], rsStock);
  EXPECT_EQ(Roads.RoadOccupant[kExchange], standing);
  // The chain is standing, wrong, coaches: the returned pair is joined behind what stood there.
  EXPECT_EQ(PortionChainCount(standing), 3);
  EXPECT_EQ(Portions.PortionNextInChain[standing], wrong);
  EXPECT_EQ(Portions.PortionNextInChain[wrong], coaches);
  EXPECT_TRUE(Portions.PortionCoupled[standing]);
  EXPECT_TRUE(Portions.PortionCoupled[wrong]);
  EXPECT_FALSE(Portions.PortionCoupled[coaches]);
  EXPECT_EQ(Portions.PortionRoad[wrong], kExchange);
  // The portion taken in keeps no link into the exchange road's chain.
  EXPECT_EQ(Portions.PortionNextInChain[right], 0);
  EXPECT_EQ(Roads.RoadOccupant[kSiding], 0);
}

// While the exchange road cannot take returns, the whole service waits. Even the right portion is
// not taken in, so both stay in one chain on the siding, and only the waiting message is shown.
TEST_F(PrivateSidingTest, WrongTrafficWaitsWhileTheExchangeRoadCannotTakeIt) {
  struct Case {
    const char* what;
    TRoadState state;
    int32_t occupant;
    int32_t timer;
  };
  // A train, work or a move there would be overwritten.
  const Case cases[] = {
      {"a departure stands there", rsDeparture, 1, 0}, {"traffic is being worked", rsTrafficWork, 1, 0},
      {"a move passes over it", rsThroughMove, 0, 5},  {"something is on its way in", rsApproaching, 0, 5},
      {"stock is being moved off", rsStock, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case clears the exchange road first, then gives it just the state, occupant and timer
    // under test.
    ClearRoad(kExchange);
    Roads.RoadState.Write(kExchange) = c.state;
    Roads.RoadOccupant.Write(kExchange) = c.occupant;
    Roads.RoadTimer.Write(kExchange) = c.timer;
    const int32_t right = WagonsFor(kPlace);
    const int32_t wrong = WagonsFor(19);
    Stock(kSiding, {right, wrong});
    ServicePrivateSiding(kSiding, kPlace);
    EXPECT_EQ(TakeShown(), (Texts{"MoD Forthside returned traffic is waiting to be placed in FMO"}));
    EXPECT_EQ(Roads.RoadState[kExchange], c.state);
    EXPECT_EQ(Roads.RoadOccupant[kExchange], c.occupant);
    EXPECT_EQ(Roads.RoadOccupant[kSiding], right);
    EXPECT_EQ(Portions.PortionState[right], psAwaitingWork);
    EXPECT_EQ(PortionChainCount(right), 2);
  }
  // Once the road is free the next service deals with it.
  ClearRoad(kExchange);
  ServicePrivateSiding(kSiding, kPlace);
  // One message is the point gained for the right portion and one is the point lost for the
  // returned portion.
  EXPECT_EQ(TakeShown().size(), 2u);
  EXPECT_EQ(Roads.RoadState[kSiding], rsEmpty);
  EXPECT_EQ(Roads.RoadState[kExchange], rsStock);
}

TEST_F(PrivateSidingTest, NothingIsTakenInWhileALocoIsInTheSiding) {
  const int32_t right = WagonsFor(kPlace);
  Stock(kSiding, {right});
  // A loco in the siding's slot 3 stops the service: nothing is shown and nothing is taken in.
  Roads.RoadLocoSlots.Write(kSiding)[3] = 1;
  ServicePrivateSiding(kSiding, kPlace);
  EXPECT_TRUE(TakeShown().empty());
  EXPECT_EQ(Portions.PortionState[right], psAwaitingWork);
}

// The siding's outward traffic: an arrival received where it comes from.
class OutwardTrafficTest : public PrivateSidingTest {
 protected:
  // Makes a single arrival both the place's last arrival and its next freight arrival, so the
  // service finds its not-yet-arrived wagons as outward traffic.
  OutwardTrafficTest() {
    a = Arrival(kPlace, 590, kPlace, 12, 0);
    AddTraffic(15, "Out1", "    ", 3, 0);
    wagons = Portion(a, TrafficGroups.TrafficCount, 0, psNotArrived);
    Places.PlaceLastArrival[kPlace] = a;
    Places.PlaceNextFreightArrival[kPlace] = a;
  }
  int32_t a = 0;
  int32_t wagons = 0;
};

TEST_F(OutwardTrafficTest, ItIsPlacedOnTheExchangeRoadWhenDue) {
  // The arrival's time is 590. One minute before it nothing is placed; at 590 the portion lands.
  Clock.GameTime = 589;
  ServicePrivateSiding(kSiding, kPlace);
  EXPECT_TRUE(TakeShown().empty());
  EXPECT_EQ(Roads.RoadState[kExchange], rsEmpty);

  Clock.GameTime = 590;
  ServicePrivateSiding(kSiding, kPlace);
  EXPECT_EQ(TakeShown(), (Texts{"MoD Forthside outward traffic has arrived in FMO"}));
  EXPECT_EQ(Roads.RoadState[kExchange], rsStock);
  EXPECT_EQ(Roads.RoadOccupant[kExchange], wagons);
  EXPECT_EQ(Portions.PortionRoad[wagons], kExchange);
  EXPECT_EQ(Portions.PortionState[wagons], psAwaitingWork);
  // Placing the traffic moves the place's next freight arrival on from a.
  EXPECT_NE(Places.PlaceNextFreightArrival[kPlace], a);
}

TEST_F(OutwardTrafficTest, ItWaitsWhileTheExchangeRoadIsInUse) {
  // A road being passed over by a move counts as clear for a move, not here.
  Roads.RoadState.Write(kExchange) = rsThroughMove;
  Roads.RoadTimer.Write(kExchange) = 4;
  ServicePrivateSiding(kSiding, kPlace);
  EXPECT_TRUE(TakeShown().empty());
  // The reminder is given only while the colliery branch's staff is out.
  RouteElements.StaffTimer[1] = 1441;
  ServicePrivateSiding(kSiding, kPlace);
  EXPECT_EQ(TakeShown(), (Texts{"MoD Forthside outward traffic is waiting to be placed in FMO"}));
  EXPECT_EQ(Roads.RoadState[kExchange], rsThroughMove);
  // While it waits nothing is advanced, so the same arrival is tried again on the next service.
  EXPECT_EQ(Places.PlaceNextFreightArrival[kPlace], a);
}

TEST_F(OutwardTrafficTest, AnArrivalFromElsewhereIsNotOutwardTraffic) {
  // Only an arrival coming from the siding's own place counts as outward traffic.
  Arrivals.ArrFromPlace.Write(a) = 19;
  ServicePrivateSiding(kSiding, kPlace);
  EXPECT_TRUE(TakeShown().empty());
  EXPECT_EQ(Roads.RoadState[kExchange], rsEmpty);
}

}  // namespace
