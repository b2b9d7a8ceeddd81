/*
 * Checks the portion-chain queries over the global Portions tables. These cover counting and
 * finding tails along the prev/next links, splitting a chain at uncoupled links, measuring coach
 * lengths, judging whether a chain completes a departure or delivers traffic, and rewriting a
 * chain's road, state and direction. The first fixture writes links by hand so that a chain can be
 * broken on purpose. The second builds portions, departures, arrivals and traffic through the
 * builders and lays them on roads with Stock. In the second fixture, PortionCoupled[p] means p is
 * coupled to the portion after it.
 */
#include "core/rules/portion_chains.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/rules/builders.h"
#include "core/rules/game_reset.h"
#include "core/rules/roads.h"
#include "core/rules/rules_fixture.h"
#include "core/tables/game_state.h"

namespace {

// All tables are global, so the whole state is reset both before and after each test, and no links
// leak between tests.
class PortionChainsTest : public ::testing::Test {
 protected:
  PortionChainsTest() { ResetWholeState(); }
  ~PortionChainsTest() override { ResetWholeState(); }

  // Links the given portions in order: the first has no previous portion and the last has no next
  // one. Each entry is written in both directions, so a later test can break one direction alone.
  static void Chain(const std::vector<int32_t>& portions) {
    for (size_t i = 0; i < portions.size(); ++i) {
      const int32_t p = portions[i];
      // Raises PortionCount so that every portion number used falls within the counted range.
      if (p > Portions.PortionCount) Portions.PortionCount = p;
      Portions.PortionPrevInChain.Write(p) = i == 0 ? 0 : portions[i - 1];
      Portions.PortionNextInChain.Write(p) = i + 1 == portions.size() ? 0 : portions[i + 1];
    }
  }
};

// Counting starts at the given portion, not at the head. For the chain 4, 2, 7, counting from 2
// gives 2, while the tail is 7 from any start.
TEST_F(PortionChainsTest, CountAndTailFromAnyPortionOfTheChain) {
  Chain({4, 2, 7});
  EXPECT_EQ(PortionChainCount(4), 3);
  EXPECT_EQ(PortionChainCount(2), 2);
  EXPECT_EQ(PortionChainCount(7), 1);
  EXPECT_EQ(PortionChainTail(4), 7);
  EXPECT_EQ(PortionChainTail(2), 7);
  EXPECT_EQ(PortionChainTail(7), 7);
}

// Portion 0 stands for no portion, so both queries give 0.
TEST_F(PortionChainsTest, PortionZeroIsAnEmptyChain) {
  EXPECT_EQ(PortionChainCount(0), 0);
  EXPECT_EQ(PortionChainTail(0), 0);
}

// Pointing 3 back to 1 closes a cycle. The count must stay within the table's capacity, and the
// tail must still be some portion of the chain.
TEST_F(PortionChainsTest, ADamagedChainWithACycleIsNotFollowedForEver) {
  Chain({1, 2, 3});
  Portions.PortionNextInChain.Write(3) = 1;
  EXPECT_LE(PortionChainCount(1), kPortionCapacity);
  const int32_t tail = PortionChainTail(1);
  EXPECT_TRUE(tail == 1 || tail == 2 || tail == 3);
}

}  // namespace

namespace {

// Chains built through the builders: departures, arrivals and traffic as the
// day data makes them, the portions linked by Stock.
using PortionQueriesTest = RulesTest;

// Only p[1] is uncoupled, so the rear coupled group is p[2], p[3]. The head is found the same way
// from a portion before the break and from one after it.
TEST_F(PortionQueriesTest, TheRearCoupledGroupStartsAfterTheLastUncoupledLink) {
  std::vector<int32_t> p;
  for (int i = 0; i < 4; ++i) p.push_back(Portion(0, 0, 0, psReady));
  Stock(51, p, {p[1]});
  EXPECT_EQ(RearCoupledGroupHead(p[0]), p[2]);
  EXPECT_EQ(RearCoupledGroupHead(p[3]), p[2]);
  EXPECT_FALSE(PortionChainAllCoupled(p[0]));
  EXPECT_TRUE(PortionChainAllCoupled(p[2]));

  // Restocked with no uncoupled links, the whole chain is one group headed by p[0].
  Stock(51, p);
  EXPECT_EQ(RearCoupledGroupHead(p[1]), p[0]);
  EXPECT_TRUE(PortionChainAllCoupled(p[0]));
  EXPECT_EQ(RearCoupledGroupHead(0), 0);
}

// Coupled length counts only coaching stock. Here that is the passenger departure, the passenger
// arrival and the parcels traffic (3 + 2 + 4). It leaves out the type 9 and type 8 departures and
// the general goods.
TEST_F(PortionQueriesTest, CoachLengthsCountTheCoachingStock) {
  const int32_t passenger = Departure(4, 605, 14, 4);
  const int32_t freight = Departure(4, 605, 15, 9);
  const int32_t lightEngine = Departure(4, 605, 15, 8);
  const int32_t passengerArrival = Arrival(4, 560, 14, 4);
  const int32_t parcels = TrafficGroups.TrafficCount + 1;
  AddTraffic(14, "Pcl1", "    ", 1, 4);
  AddTraffic(15, "Gen1", "    ", 3, 0);
  const int32_t general = TrafficGroups.TrafficCount;

  const int32_t byDeparture = Portion(0, 0, passenger, psReady, 3);
  const int32_t byArrival = Portion(passengerArrival, 0, 0, psReady, 2);
  const int32_t byTraffic = Portion(0, parcels, 0, psReady, 4);
  // Its departure decides before its arrival does.
  const int32_t freightFromPassengerTrain = Portion(passengerArrival, 0, freight, psReady, 5);
  const int32_t goods = Portion(0, general, 0, psReady, 6);
  const int32_t engineStock = Portion(0, 0, lightEngine, psReady, 7);
  Stock(74, {byDeparture, byArrival, byTraffic, freightFromPassengerTrain, goods, engineStock});

  // The coupled run from byDeparture stops adding after byTraffic, so 5, 6 and 7 are not counted.
  EXPECT_EQ(CoupledCoachLength(byDeparture), 3 + 2 + 4);
  EXPECT_EQ(CoupledCoachLength(0), 0);
  // Only departures above type 8 are left out of a road's length.
  EXPECT_EQ(RoadCoachLength(74), 3 + 2 + 4 + 6 + 7);
  EXPECT_EQ(RoadCoachLength(75), 0);

  // Uncoupling byArrival ends the coupled run after it, giving 3 + 2. Road length ignores coupling
  // and stays the same.
  Portions.PortionCoupled.Write(byArrival) = false;
  EXPECT_EQ(CoupledCoachLength(byDeparture), 3 + 2);
  EXPECT_EQ(RoadCoachLength(74), 3 + 2 + 4 + 6 + 7);
}

// b is uncoupled, yet from a all three count: psInTrain is taken as ready, and the uncoupled link
// does not stop the run.
TEST_F(PortionQueriesTest, AReadyChainIsAllOfOneDepartureAndReady) {
  const int32_t d = Departure(4, 605, 15, 9);
  const int32_t other = Departure(4, 605, 15, 9);
  const int32_t a = Portion(0, 0, d, psReady);
  const int32_t b = Portion(0, 0, d, psInTrain);
  const int32_t c = Portion(0, 0, d, psReady);
  Stock(51, {a, b, c}, {b});
  EXPECT_EQ(ReadyChainLength(a), 3);
  EXPECT_EQ(ReadyChainLength(b), 2);
  // One portion that is not ready along the way makes the whole answer from a zero.
  Portions.PortionState.Write(c) = psBeingWorked;
  EXPECT_EQ(ReadyChainLength(a), 0);
  Portions.PortionState.Write(c) = psReady;
  // A portion of another departure also gives zero from a, while from c alone it counts 1.
  Portions.PortionDeparture.Write(c) = other;
  EXPECT_EQ(ReadyChainLength(a), 0);
  EXPECT_EQ(ReadyChainLength(c), 1);
  EXPECT_EQ(ReadyChainLength(Portion(0, 0, 0, psReady)), 0);
  EXPECT_EQ(ReadyChainLength(0), 0);
}

// The coupled run from a must hold every portion of d. An extra portion of d past its formation
// count of 2 still lets the run complete d.
TEST_F(PortionQueriesTest, ADepartureIsCompletedByTheCoupledRunWhenItHasAllItsPortions) {
  const int32_t d = Departure(4, 605, 14, 4);
  const int32_t a = Portion(0, 0, d, psReady);
  const int32_t b = Portion(0, 0, d, psReady);
  ASSERT_EQ(Departures.DepPortionCount[d], 2);
  const int32_t spare = Portion(0, 0, 0, psReady);
  Portions.PortionDeparture.Write(spare) = d;  // stock of d beyond its formation

  Stock(70, {a, b, spare});
  EXPECT_EQ(DepartureCompletedByChain(a), d);
  // A run with too few portions, a run cut short by uncoupling a, or a portion not ready (b
  // awaiting work) all give 0.
  Stock(70, {a});
  EXPECT_EQ(DepartureCompletedByChain(a), 0);
  Stock(70, {a, b}, {a});
  EXPECT_EQ(DepartureCompletedByChain(a), 0);
  Stock(70, {a, b});
  Portions.PortionState.Write(b) = psAwaitingWork;
  EXPECT_EQ(DepartureCompletedByChain(a), 0);
  EXPECT_EQ(DepartureCompletedByChain(0), 0);
}

// The tail is r2, whose departure rear is completed by the group r1, r2 behind the break. The run
// from f1 is only f1, which completes front.
TEST_F(PortionQueriesTest, TheRearGroupIsJudgedByTheTailsDeparture) {
  const int32_t front = Departure(4, 605, 14, 4);
  const int32_t rear = Departure(28, 610, 14, 4);
  const int32_t f1 = Portion(0, 0, front, psReady);
  const int32_t r1 = Portion(0, 0, rear, psReady);
  const int32_t r2 = Portion(0, 0, rear, psReady);
  Stock(68, {f1, r1, r2}, {f1});
  EXPECT_EQ(DepartureCompletedFromTail(f1), rear);
  EXPECT_EQ(DepartureCompletedByChain(f1), front);

  // Coupled throughout, each run holds a portion of the other departure.
  Stock(68, {f1, r1, r2});
  // With no break, the group from the tail and the run from the head each take in a portion of the
  // other departure, so neither counts as complete.
  EXPECT_EQ(DepartureCompletedFromTail(f1), 0);
  EXPECT_EQ(DepartureCompletedByChain(f1), 0);
}

// Each case starts from the same single portion of traffic t, placed at 12 on an empty road, and
// changes one thing. Only the unchanged case and psNotArrived report t.
TEST_F(PortionQueriesTest, TrafficHasArrivedWhenItStandsAloneAtItsPlace) {
  AddTraffic(12, "Sho1", "    ", 3, 0);
  const int32_t t = TrafficGroups.TrafficCount;
  const int32_t road = 51;  // Shore Road
  struct Case {
    const char* what;
    std::function<void(int32_t p)> change;
    bool arrived;
  };
  const Case cases[] = {
      {"alone at its place", [](int32_t) {}, true},
      {"not yet arrived", [](int32_t p) { Portions.PortionState.Write(p) = psNotArrived; }, true},
      {"being worked", [](int32_t p) { Portions.PortionState.Write(p) = psBeingWorked; }, false},
      {"a loco coupled at end 2", [road](int32_t) { Roads.RoadEndCoupled.Write(road)[2] = true; }, false},
      {"a second occupant", [road](int32_t) { Roads.RoadState2.Write(road) = rsStock; }, false},
      {"another place", [t](int32_t) { TrafficGroups.TrafficPlace.Write(t) = 13; }, false},
      {"a departure on the road", [road](int32_t) { Roads.RoadState.Write(road) = rsDeparture; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearRoad(road);
    TrafficGroups.TrafficPlace.Write(t) = 12;
    const int32_t p = Portion(0, t, 0, psAwaitingWork);
    Stock(road, {p});
    c.change(p);
    // The query gives the traffic group's number when it has arrived, and 0 otherwise.
    EXPECT_EQ(TrafficArrivedAtPlace(p, road), c.arrived ? t : 0);
  }
  ClearRoad(road);
  const int32_t p = Portion(0, t, 0, psAwaitingWork);
  // Two portions on the road, even of the same traffic, mean it is not standing alone. A portion
  // without traffic gives 0.
  Stock(road, {p, Portion(0, t, 0, psAwaitingWork)});
  EXPECT_EQ(TrafficArrivedAtPlace(p, road), 0);
  EXPECT_EQ(TrafficArrivedAtPlace(Portion(0, 0, 0, psAwaitingWork), road), 0);
}

// A departure with no portions is not all ready. psInTrain counts as ready, and psAwaitingWork
// does not.
TEST_F(PortionQueriesTest, AllReadyNeedsPortionsAndEveryOneOfThemReady) {
  const int32_t d = Departure(4, 605, 14, 4);
  EXPECT_FALSE(DeparturePortionsAllReady(d));
  Portion(0, 0, d, psReady);
  const int32_t second = Portion(0, 0, d, psInTrain);
  EXPECT_TRUE(DeparturePortionsAllReady(d));
  Portions.PortionState.Write(second) = psAwaitingWork;
  EXPECT_FALSE(DeparturePortionsAllReady(d));
  EXPECT_FALSE(DeparturePortionsAllReady(0));
}

// With no source arrival late, the answer is 0. Among late arrivals the largest delay wins, and on
// a tie the earlier one wins: with 5 and 5 it is firstLate, with 5 and 6 it is secondLate.
TEST_F(PortionQueriesTest, TheMostDelayedSourceArrivalIsTheFirstOfTheLatest) {
  const int32_t d = Departure(4, 605, 14, 4);
  const int32_t early = Arrival(4, 500, 14, 4);
  const int32_t onTime = Arrival(4, 510, 14, 4);
  Arrivals.ArrDelay.Write(early) = -2;
  Portion(early, 0, d, psReady);
  Portion(onTime, 0, d, psReady);
  Portion(0, 0, d, psReady);
  EXPECT_EQ(MostDelayedSourceArrival(d), 0);

  const int32_t firstLate = Arrival(4, 520, 14, 4);
  const int32_t secondLate = Arrival(4, 530, 14, 4);
  Arrivals.ArrDelay.Write(firstLate) = 5;
  Arrivals.ArrDelay.Write(secondLate) = 5;
  Portion(firstLate, 0, d, psReady);
  Portion(secondLate, 0, d, psReady);
  EXPECT_EQ(MostDelayedSourceArrival(d), firstLate);
  Arrivals.ArrDelay.Write(secondLate) = 6;
  EXPECT_EQ(MostDelayedSourceArrival(d), secondLate);
  EXPECT_EQ(MostDelayedSourceArrival(0), 0);
}

// SetPortionChainRoad changes the road from the given portion to the tail only, so wagons keeps
// the approach road while coaches and worked move to 300.
TEST_F(PortionQueriesTest, ArrivedPortionsAwaitWorkWhenTheyCarryTraffic) {
  AddTraffic(12, "Sho1", "    ", 3, 0);
  const int32_t t = TrafficGroups.TrafficCount;
  const int32_t wagons = Portion(0, t, 0, psNotArrived);
  const int32_t coaches = Portion(0, 0, 0, psNotArrived);
  const int32_t worked = Portion(0, t, 0, psBeingWorked);
  Stock(ApproachEntryOf(51), {wagons, coaches, worked});
  SetPortionChainRoad(coaches, 300);
  EXPECT_EQ(Portions.PortionRoad[wagons], ApproachEntryOf(51));
  EXPECT_EQ(Portions.PortionRoad[coaches], 300);
  EXPECT_EQ(Portions.PortionRoad[worked], 300);

  Roads.RoadOccupant.Write(51) = wagons;
  // The road's occupant is the chain's head, and marking sets road 51 along the whole chain. A
  // portion not arrived becomes awaiting work if it carries traffic and ready if it does not. A
  // portion being worked is left as it was.
  MarkRoadPortionsArrived(51);
  for (int32_t p : {wagons, coaches, worked}) EXPECT_EQ(Portions.PortionRoad[p], 51) << p;
  EXPECT_EQ(Portions.PortionState[wagons], psAwaitingWork);
  EXPECT_EQ(Portions.PortionState[coaches], psReady);
  EXPECT_EQ(Portions.PortionState[worked], psBeingWorked);
}

// A single portion comes back as itself, uncoupled and unlinked.
TEST_F(PortionQueriesTest, ReversingAChainSwapsItsEndsAndKeepsItCoupled) {
  const int32_t single = Portion(0, 0, 0, psReady);
  Stock(51, {single});
  EXPECT_EQ(ReversePortionChain(single), single);
  EXPECT_FALSE(Portions.PortionCoupled[single]);
  EXPECT_EQ(Portions.PortionNextInChain[single], 0);
  EXPECT_EQ(Portions.PortionPrevInChain[single], 0);

  const int32_t a = Portion(0, 0, 0, psReady);
  const int32_t b = Portion(0, 0, 0, psReady);
  const int32_t c = Portion(0, 0, 0, psReady);
  Stock(52, {a, b, c});
  // The old tail is returned as the new head, and every link is reversed. The coupled flags are
  // shifted so that only the new tail, a, is uncoupled.
  ASSERT_EQ(ReversePortionChain(a), c);
  EXPECT_EQ(Portions.PortionNextInChain[c], b);
  EXPECT_EQ(Portions.PortionNextInChain[b], a);
  EXPECT_EQ(Portions.PortionNextInChain[a], 0);
  EXPECT_EQ(Portions.PortionPrevInChain[c], 0);
  EXPECT_EQ(Portions.PortionPrevInChain[a], b);
  EXPECT_TRUE(Portions.PortionCoupled[c]);
  EXPECT_TRUE(Portions.PortionCoupled[b]);
  EXPECT_FALSE(Portions.PortionCoupled[a]);
  EXPECT_EQ(PortionChainTail(c), a);
}

}  // namespace
