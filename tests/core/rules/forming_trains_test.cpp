/*
 * Tests the rules that turn a road's chain of portions into formed departures and that book
 * traffic to goods trains. FormingTest stocks a platform for two passenger departures and checks
 * how marking, front or rear splits and forced forming move portions out of the chain into a
 * departure and fill the road's two occupant slots. FormingStockTest runs FormStandingStock and
 * StockFormable under four TStockForming rules and compares the window, pair and readiness
 * outcomes case by case. AssignTest and AssignTripTest stock a yard road behind a booked goods
 * portion, call AssignTrafficAtRoad on the chain's head, and read back the shown texts, score,
 * formation list and road state.
 */
#include "core/rules/forming_trains.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/rules/portion_chains.h"
#include "core/rules/roads.h"
#include "core/rules/rules_fixture.h"
#include "core/tables/game_state.h"

namespace {

using Texts = std::vector<std::string>;

// The portions of d's formation list, in order.
std::vector<int32_t> FormationOf(int32_t d) {
  // Collects the list through the departure walk; the callback returns true each time, so the walk
  // is never cut short and every portion is gathered.
  std::vector<int32_t> list;
  ForEachPortionOfDeparture(d, [&](int32_t p) {
    list.push_back(p);
    return true;
  });
  return list;
}

// The portions of p's chain, in order.
std::vector<int32_t> ChainOf(int32_t p) {
  std::vector<int32_t> chain;
  ForEachPortionInChain(p, [&](int32_t q) {
    chain.push_back(q);
    return true;
  });
  return chain;
}

// ------------------------------------------------------------------ forming

// Platform 9 of the Station (place 14), with two passenger trains due: one
// for Perth in 5 minutes and one for Glasgow in 8.
class FormingTest : public RulesTest {
 protected:
  // Road number of the platform, passed to Stock, ClearRoad and the split calls and used as an
  // index into Roads.
  static constexpr int32_t kPlatform = 68;
  FormingTest() {
    // Perth is due at 605 and Glasgow at 608. The cases below treat 605 as five minutes off, so
    // the three minutes between the two decide which trains a window takes in.
    perth = Departure(4, 605, 14, 4, "Perth");
    glasgow = Departure(28, 608, 14, 4, "Glasgow");
  }
  int32_t perth = 0;
  int32_t glasgow = 0;
};

TEST_F(FormingTest, AFormedDepartureTakesItsPortionsOutOfTheChain) {
  const int32_t a = Portion(0, 0, perth, psReady);
  const int32_t b = Portion(0, 0, perth, psReady);
  // With no third argument Stock leaves a and b coupled, so the road holds one group.
  Stock(kPlatform, {a, b});
  MarkDepartureFormed(perth);
  EXPECT_EQ(Departures.DepState[perth], dsFormed);
  // Forming unlinks each portion from the chain entirely: both chain links are zeroed and the
  // coupled flag is cleared, so no formed portion still points into the road's stock.
  for (int32_t p : {a, b}) {
    SCOPED_TRACE(p);
    EXPECT_EQ(Portions.PortionState[p], psInTrain);
    EXPECT_EQ(Portions.PortionNextInChain[p], 0);
    EXPECT_EQ(Portions.PortionPrevInChain[p], 0);
    EXPECT_FALSE(Portions.PortionCoupled[p]);
  }
}

TEST_F(FormingTest, TheFormationWalkStopsAtAPortionOfAnotherDeparture) {
  const int32_t a = Portion(0, 0, perth, psReady);
  const int32_t stranger = Portion(0, 0, glasgow, psReady);
  // A damaged list: perth's list runs on into glasgow's portion.
  Portions.PortionNextOfDeparture.Write(a) = stranger;
  Portions.PortionPrevOfDeparture.Write(stranger) = a;
  MarkDepartureFormed(perth);
  EXPECT_EQ(Portions.PortionState[a], psInTrain);
  EXPECT_EQ(Portions.PortionState[stranger], psReady);
  // The back link from stranger to a is cut, so glasgow's list no longer names a predecessor that
  // now belongs to a formed train.
  EXPECT_EQ(Portions.PortionPrevOfDeparture[stranger], 0);
}

TEST_F(FormingTest, OneCoupledGroupBecomesItsDepartureWhenItIsDue) {
  const int32_t a = Portion(0, 0, perth, psReady);
  const int32_t b = Portion(0, 0, perth, psReady);
  Stock(kPlatform, {a, b});
  // A second state with no occupant is not left behind.
  Roads.RoadState2.Write(kPlatform) = rsStock;
  // With no uncoupled link the whole chain is one group, and perth is five minutes off, so perth
  // takes the main slot and the second slot is emptied.
  SplitRearAndFormDeparture(kPlatform);
  EXPECT_EQ(Roads.RoadState[kPlatform], rsDeparture);
  EXPECT_EQ(Roads.RoadOccupant[kPlatform], perth);
  EXPECT_EQ(Roads.RoadState2[kPlatform], rsEmpty);
  EXPECT_EQ(Roads.RoadOccupant2[kPlatform], 0);
  EXPECT_EQ(Departures.DepRoad[perth], kPlatform);
  EXPECT_EQ(Departures.DepState[perth], dsFormed);  // no loco yet
  EXPECT_EQ(Portions.PortionState[a], psInTrain);
}

TEST_F(FormingTest, TheRearGroupBecomesTheSecondOccupant) {
  const int32_t front = Portion(0, 0, perth, psReady);
  const int32_t r1 = Portion(0, 0, glasgow, psReady);
  const int32_t r2 = Portion(0, 0, glasgow, psReady);
  // The third argument uncouples front from r1. This splits the chain into a front group of one
  // perth portion and a rear group of two glasgow portions.
  Stock(kPlatform, {front, r1, r2}, {front});
  SplitRearAndFormDeparture(kPlatform);
  // The front group stays as stock in the main slot with its link to r1 cut, while glasgow, due at
  // 608, takes the second slot as a formed departure.
  EXPECT_EQ(Roads.RoadState[kPlatform], rsStock);
  EXPECT_EQ(Roads.RoadOccupant[kPlatform], front);
  EXPECT_EQ(Portions.PortionNextInChain[front], 0);
  EXPECT_EQ(Roads.RoadState2[kPlatform], rsDeparture);
  EXPECT_EQ(Roads.RoadOccupant2[kPlatform], glasgow);
  EXPECT_EQ(Departures.DepState[glasgow], dsFormed);
  EXPECT_EQ(Departures.DepRoad[glasgow], kPlatform);
}

TEST_F(FormingTest, ARearGroupNotDueStaysStock) {
  Departures.DepTime.Write(glasgow) = 610;  // not within 10 minutes
  const int32_t front = Portion(0, 0, perth, psReady);
  const int32_t r1 = Portion(0, 0, glasgow, psReady);
  const int32_t r2 = Portion(0, 0, glasgow, psReady);
  Stock(kPlatform, {front, r1, r2}, {front});
  SplitRearAndFormDeparture(kPlatform);
  // The rear group is still parted from the front one. It sits in the second slot as stock headed
  // by r1, whose back link to front is cut, and glasgow keeps gathering.
  EXPECT_EQ(Roads.RoadState2[kPlatform], rsStock);
  EXPECT_EQ(Roads.RoadOccupant2[kPlatform], r1);
  EXPECT_EQ(Portions.PortionPrevInChain[r1], 0);
  EXPECT_EQ(Departures.DepState[glasgow], dsGathering);
}

TEST_F(FormingTest, FreightIsNeverFormedByASplit) {
  // The departure is of type 10 and due in one minute. The split still leaves it as stock in the
  // main slot, so nearness does not override its type.
  const int32_t goods = Departure(4, 601, 14, 10);
  const int32_t p = Portion(0, 0, goods, psReady);
  Stock(kPlatform, {p});
  SplitFrontAndFormDeparture(kPlatform);
  EXPECT_EQ(Roads.RoadState[kPlatform], rsStock);
  EXPECT_EQ(Roads.RoadOccupant[kPlatform], p);
}

TEST_F(FormingTest, TheFrontGroupIsCutFromTheRest) {
  const int32_t a = Portion(0, 0, perth, psReady);
  const int32_t rest = Portion(0, 0, glasgow, psReady);
  const int32_t tail = Portion(0, 0, glasgow, psReady);
  Stock(kPlatform, {a, rest, tail}, {a});
  // The front group is perth's, due in five minutes. The cut leaves rest and tail coupled as one
  // chain in the second slot.
  SplitFrontAndFormDeparture(kPlatform);
  EXPECT_EQ(Roads.RoadState[kPlatform], rsDeparture);
  EXPECT_EQ(Roads.RoadOccupant[kPlatform], perth);
  EXPECT_EQ(Roads.RoadState2[kPlatform], rsStock);
  EXPECT_EQ(Roads.RoadOccupant2[kPlatform], rest);
  EXPECT_EQ(ChainOf(rest), (std::vector<int32_t>{rest, tail}));
  // Glasgow's portions move to the second slot, but a front split does not form glasgow.
  EXPECT_EQ(Departures.DepState[glasgow], dsGathering);
}

TEST_F(FormingTest, AnAcceptedEarlyDepartureIsFormedWhateverItsTime) {
  // Both trains are due at 700, far outside any window. The Form...Part calls name the departure
  // and do not check its time.
  Departures.DepTime.Write(perth) = 700;
  Departures.DepTime.Write(glasgow) = 700;
  const int32_t a = Portion(0, 0, perth, psReady);
  const int32_t b = Portion(0, 0, glasgow, psReady);
  Stock(kPlatform, {a, b}, {a});
  // The rear group, b alone, is glasgow's, so glasgow becomes the second occupant.
  FormDepartureFromRearPart(kPlatform, glasgow);
  EXPECT_EQ(Roads.RoadOccupant2[kPlatform], glasgow);
  EXPECT_EQ(Roads.RoadState2[kPlatform], rsDeparture);
  EXPECT_EQ(Departures.DepState[glasgow], dsFormed);

  // The road is cleared and a alone is restocked. a is set ready again, so the front-part call
  // starts from a ready portion whatever the first part left on it.
  ClearRoad(kPlatform);
  Stock(kPlatform, {a});
  Portions.PortionState.Write(a) = psReady;
  FormDepartureFromFrontPart(kPlatform, perth);
  EXPECT_EQ(Roads.RoadOccupant[kPlatform], perth);
  EXPECT_EQ(Roads.RoadState[kPlatform], rsDeparture);
  // A single group has no rest, so the second slot stays empty.
  EXPECT_EQ(Roads.RoadOccupant2[kPlatform], 0);
  EXPECT_EQ(Departures.DepState[perth], dsFormed);

  // The whole chain as one coupled group becomes the main occupant.
  const int32_t c = Portion(0, 0, glasgow, psReady);
  ClearRoad(kPlatform);
  Stock(kPlatform, {c});
  FormDepartureFromRearPart(kPlatform, glasgow);
  // Asking for the rear part of a one-group chain still puts the departure in the main slot, not
  // the second.
  EXPECT_EQ(Roads.RoadOccupant[kPlatform], glasgow);
  EXPECT_EQ(Roads.RoadState[kPlatform], rsDeparture);
}

// ------------------------------------------------- forming standing stock

// The rules the places of the game form stock by, told apart by what each
// argument changes.
constexpr TStockForming kStanding{kStandingWindow, TPairForming::kEitherDue, false, TFormedReadiness::kAsEachIsFormed};
// kBroughtIn pairs trains without checking either time and tests readiness once both stand. Unlike
// kStanding, it refuses a goods train behind, as the split table below shows.
constexpr TStockForming kBroughtIn{kStandingWindow, TPairForming::kTimeUnchecked, true,
                                   TFormedReadiness::kOnceBothStand};
// kLanded has the standing window but never forms a pair, so a chain of two departures stays
// stock.
constexpr TStockForming kLanded{kStandingWindow, TPairForming::kNever, true, TFormedReadiness::kOnceBothStand};
// kCoupled uses the wider coupling window, needs both trains due and leaves the readiness test to
// its caller.
constexpr TStockForming kCoupled{kCouplingWindow, TPairForming::kBothDue, true, TFormedReadiness::kByTheCaller};

using FormingStockTest = FormingTest;

TEST_F(FormingStockTest, AChainThatIsOneTrainIsFormedWithinTheWindowOfItsRule) {
  struct Case {
    const char* what;
    TStockForming rule;
    int32_t due;
    uint8_t type;
    bool formed;
  };
  // Both portions belong to d and are coupled, so the chain is one train; only d's due time, its
  // type and the rule vary. With 605 counted as five minutes off, the standing window reaches 605
  // but not 606, and the coupling window reaches 609 but not 610.
  const Case cases[] = {
      {"standing, five minutes off", kStanding, 605, 4, true},
      {"standing, six minutes off", kStanding, 606, 4, false},
      {"landed, five minutes off", kLanded, 605, 4, true},
      {"landed, six minutes off", kLanded, 606, 4, false},
      {"coupled, nine minutes off", kCoupled, 609, 4, true},
      {"coupled, ten minutes off", kCoupled, 610, 4, false},
      {"a goods train is never formed so", kCoupled, 601, 9, false},
      {"nor a light engine", kStanding, 601, 8, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearRoad(kPlatform);
    const int32_t d = Departure(4, c.due, 14, c.type);
    const int32_t a = Portion(0, 0, d, psReady);
    const int32_t b = Portion(0, 0, d, psReady);
    Stock(kPlatform, {a, b});
    // StockFormable is asked first and reports the same head that FormStandingStock then forms.
    EXPECT_EQ(StockFormable(kPlatform, c.rule).Head, c.formed ? d : 0);
    const TFormedStock formed = FormStandingStock(kPlatform, c.rule);
    EXPECT_EQ(formed.Head, c.formed ? d : 0);
    // With one train there is never a tail.
    EXPECT_EQ(formed.Tail, 0);
    EXPECT_EQ(Roads.RoadState[kPlatform], c.formed ? rsDeparture : rsStock);
    // Left unformed, the road still holds the chain headed by a, and d stays gathering with no
    // road.
    EXPECT_EQ(Roads.RoadOccupant[kPlatform], c.formed ? d : a);
    EXPECT_EQ(Departures.DepState[d], c.formed ? dsFormed : dsGathering);
    EXPECT_EQ(Departures.DepRoad[d], c.formed ? kPlatform : 0);
  }
}

TEST_F(FormingStockTest, AChainSplitBetweenTwoTrainsIsFormedAsItsRuleAsksOfTheTwo) {
  struct Case {
    const char* what;
    TStockForming rule;
    int32_t frontDue, rearDue;
    uint8_t rearType;
    bool formed;
  };
  // The front departure always has type 4; the rear's type and both due times vary. Under
  // kStanding one due train is enough and a goods rear is still formed. Under kBroughtIn the times
  // are ignored but a goods rear blocks the pair. kLanded never pairs. kCoupled needs both trains
  // inside its window: 609 and 605 are inside, 610 is not.
  const Case cases[] = {
      {"standing, the front one due", kStanding, 605, 608, 4, true},
      {"standing, the rear one due", kStanding, 608, 605, 4, true},
      {"standing, neither due", kStanding, 608, 608, 4, false},
      {"standing, a goods train behind", kStanding, 605, 608, 9, true},
      {"brought in, due or not", kBroughtIn, 700, 700, 4, true},
      {"brought in, a goods train behind", kBroughtIn, 605, 605, 9, false},
      {"landed, never two", kLanded, 605, 605, 4, false},
      {"coupled, both due", kCoupled, 609, 605, 4, true},
      {"coupled, only the front one due", kCoupled, 605, 610, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearRoad(kPlatform);
    const int32_t front = Departure(4, c.frontDue, 14, 4);
    const int32_t rear = Departure(28, c.rearDue, 14, c.rearType);
    const int32_t f = Portion(0, 0, front, psReady);
    const int32_t r1 = Portion(0, 0, rear, psReady);
    const int32_t r2 = Portion(0, 0, rear, psReady);
    Stock(kPlatform, {f, r1, r2}, {f});
    const TFormedStock formed = FormStandingStock(kPlatform, c.rule);
    EXPECT_EQ(formed.Head, c.formed ? front : 0);
    EXPECT_EQ(formed.Tail, c.formed ? rear : 0);
    EXPECT_EQ(Roads.RoadState[kPlatform], c.formed ? rsDeparture : rsStock);
    EXPECT_EQ(Roads.RoadOccupant[kPlatform], c.formed ? front : f);
    // An unformed pair leaves the second slot empty, because the chain stays whole in the main
    // slot as stock.
    EXPECT_EQ(Roads.RoadState2[kPlatform], c.formed ? rsDeparture : rsEmpty);
    EXPECT_EQ(Roads.RoadOccupant2[kPlatform], c.formed ? rear : 0);
    EXPECT_EQ(Departures.DepRoad[rear], c.formed ? kPlatform : 0);
    // r2 is the rear train's second portion; checking it shows the whole rear group went into the
    // train, not just its head.
    EXPECT_EQ(Portions.PortionState[r2], c.formed ? psInTrain : psReady);
  }
}

// Two runs of one departure, one at each end of a chain, are no pair of
// trains: made into both occupants the one train would stand twice on the
// road and the portions beyond its formation list would be left on no road.
TEST_F(FormingStockTest, TheHeadsAndTheTailsTrainBeingOneIsNoPair) {
  const int32_t a = Portion(0, 0, perth, psReady);
  const int32_t b = Portion(0, 0, perth, psReady);
  Stock(kPlatform, {a, b}, {a});
  // A list that lost count: two portions of perth, a count of one.
  Departures.DepPortionCount.Write(perth) = 1;
  // Each rule that can pair trains must refuse, leaving a at the head of the stock and perth
  // gathering. kLanded, which never pairs, is not among the rules tried.
  for (const TStockForming& rule : {kStanding, kBroughtIn, kCoupled}) {
    EXPECT_EQ(FormStandingStock(kPlatform, rule).Head, 0);
    EXPECT_EQ(Roads.RoadState[kPlatform], rsStock);
    EXPECT_EQ(Roads.RoadOccupant[kPlatform], a);
    EXPECT_EQ(Departures.DepState[perth], dsGathering);
  }
}

// A southbound train formed in front of another one, its loco coupled at
// end 2, where the other train stands: tested before the other is formed it
// is found ready; tested once both stand it is not; left to the caller it is
// not tested at all.
TEST_F(FormingStockTest, WhenTheFormedTrainsAreTestedForReadiness) {
  struct Case {
    const char* what;
    TFormedReadiness readiness;
    TDepState frontState;
  };
  const Case cases[] = {
      {"as each is formed", TFormedReadiness::kAsEachIsFormed, dsReady},
      {"once both stand", TFormedReadiness::kOnceBothStand, dsFormed},
      {"by the caller", TFormedReadiness::kByTheCaller, dsFormed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearRoad(kPlatform);
    // south is the front train and north the rear. Both are due at 605, so every readiness mode
    // forms the pair.
    const int32_t south = Departure(28, 605, 14, 4, "Glasgow");
    const int32_t north = Departure(4, 605, 14, 4);
    const int32_t s = Portion(0, 0, south, psReady);
    const int32_t n = Portion(0, 0, north, psReady);
    Stock(kPlatform, {s, n}, {s});
    // End 2 of the road is coupled, the end the comment above gives to south's loco.
    Roads.RoadEndCoupled.Write(kPlatform)[2] = true;
    // The rule pairs trains only when both are due and uses the standing window; only the
    // readiness mode changes between cases.
    const TStockForming rule{kStandingWindow, TPairForming::kBothDue, true, c.readiness};
    EXPECT_EQ(FormStandingStock(kPlatform, rule).Tail, north);
    // Only the as-each-is-formed mode tests south before north stands, and so finds south ready.
    EXPECT_EQ(Departures.DepState[south], c.frontState);
    // The rear train's loco end is 1, where the front train stands.
    EXPECT_EQ(Departures.DepState[north], dsFormed);
  }
}

TEST_F(FormingStockTest, TheFirstMinuteStockCouldBeFormedIsItsFirstTrainsWithinTheWindow) {
  // Glasgow, at the rear, is now due first at 620, and perth at 630. The windows are 5 and 9
  // minutes, as the earlier cases show, so the first minute is 620-5=615 for standing and
  // 620-9=611 for coupling.
  Departures.DepTime.Write(perth) = 630;
  Departures.DepTime.Write(glasgow) = 620;
  const int32_t a = Portion(0, 0, perth, psReady);
  const int32_t b = Portion(0, 0, glasgow, psReady);
  Stock(kPlatform, {a, b}, {a});
  EXPECT_EQ(FirstMinuteStockFormable(a, kStandingWindow), 615);
  EXPECT_EQ(FirstMinuteStockFormable(a, kCouplingWindow), 611);
  // Until then nothing is formed; at that minute the pair is.
  Clock.GameTime = 614;
  EXPECT_EQ(StockFormable(kPlatform, kStanding).Head, 0);
  Clock.GameTime = 615;
  EXPECT_EQ(StockFormable(kPlatform, kStanding).Tail, glasgow);
  // At 615 glasgow is already inside, so the next minute reported is perth's: 630-5=625.
  EXPECT_EQ(FirstMinuteStockFormable(a, kStandingWindow), 625);
  Clock.GameTime = 625;
  // At 625 both trains are inside the window, so no later minute remains and the int32 maximum is
  // returned.
  EXPECT_EQ(FirstMinuteStockFormable(a, kStandingWindow), std::numeric_limits<int32_t>::max());
}

// ------------------------------------------------------------------- Assign

// Up Yard road UY3 (place 15). The 10.20 stopping goods for Perth is booked
// to a CR FT (freight power 3: at most 8 portions); one portion of it already
// stands at the head of the road.
class AssignTest : public RulesTest {
 protected:
  // The Up Yard road used by every assign test.
  static constexpr int32_t kYard = 88;
  AssignTest() {
    // The loco and the departure both carry 501, which ties the goods to this loco; its power sets
    // the 8-portion limit tested below.
    Loco(1, "63A", 501);
    perthGoods = Departure(4, 620, 15, 10, "Perth", 501);
    // Two pseudo-departures toward place 4 hold ready traffic. They differ only in their second
    // argument, which changes the points given and the fitted-train check.
    fastTraffic = PseudoDeparture(4, 9);
    slowTraffic = PseudoDeparture(4, 12);
    // booked is the one portion already in perthGoods' formation; each test puts it at the head of
    // the road's chain.
    booked = Portion(0, 0, perthGoods, psReady);
  }
  // A portion of wagons booked, and ready, to go with pseudo-departure to.
  static int32_t ReadyWagons(int32_t pseudo) { return Portion(0, 0, pseudo, psReady); }
  // Wagons still to be worked at place.
  static int32_t UnworkedWagons(int32_t place) {
    // Adds a traffic group at place. The portion then takes the newest group, numbered by
    // TrafficCount after the add, with no departure and awaiting work.
    AddTraffic(place, "Tr1", "    ", 3, 0);
    return Portion(0, TrafficGroups.TrafficCount, 0, psAwaitingWork);
  }

  int32_t perthGoods = 0;
  int32_t fastTraffic = 0;
  int32_t slowTraffic = 0;
  int32_t booked = 0;
};

TEST_F(AssignTest, TrafficIsBookedToTheGoodsTrainWithAPointOrTwoEach) {
  // 700 is beyond the hour, so assignment books the wagons but forms nothing.
  Departures.DepTime.Write(perthGoods) = 700;
  const int32_t fast = ReadyWagons(fastTraffic);
  const int32_t slow = ReadyWagons(slowTraffic);
  Stock(kYard, {booked, fast, slow});
  AssignTrafficAtRoad(booked);
  // Messages come in chain order: fast traffic earns 2 points and slow traffic 1, making the score
  // of 3.
  EXPECT_EQ(TakeShown(), (Texts{"You gain 2 points for assigning traffic for Perth",
                                "You gain 1 point for assigning traffic for Perth"}));
  EXPECT_EQ(Scoring.Score, 3);
  // Booked portions are appended to the formation list in chain order, and the count follows.
  EXPECT_EQ(FormationOf(perthGoods), (std::vector<int32_t>{booked, fast, slow}));
  EXPECT_EQ(Departures.DepPortionCount[perthGoods], 3);
  // Booking leaves a portion's state alone; only forming makes it psInTrain.
  EXPECT_EQ(Portions.PortionState[fast], psReady);
  // Not due within the hour: the wagons stay stock.
  EXPECT_EQ(Roads.RoadState[kYard], rsStock);
  EXPECT_EQ(Roads.RoadOccupant[kYard], booked);
}

TEST_F(AssignTest, AWholeTrainDueWithinTheHourIsFormed) {
  // Traffic still to be worked at the yard may go only to the Down Yard or
  // Polmaise Jn.
  const int32_t wagons = UnworkedWagons(15);
  Stock(kYard, {booked, wagons});
  AssignTrafficAtRoad(booked);
  // The refusal shows as a lost point for incompatible routes.
  EXPECT_EQ(TakeShown(), (Texts{"You lose 1 point for trying to assign traffic for incompatible routes"}));

  // The road is restocked with fast wagons only. perthGoods at 620 is within the hour, so booking
  // forms the whole train.
  ClearRoad(kYard);
  const int32_t fast = ReadyWagons(fastTraffic);
  Stock(kYard, {booked, fast});
  AssignTrafficAtRoad(booked);
  EXPECT_EQ(TakeShown(), (Texts{"You gain 2 points for assigning traffic for Perth"}));
  EXPECT_EQ(Roads.RoadState[kYard], rsDeparture);
  EXPECT_EQ(Roads.RoadOccupant[kYard], perthGoods);
  EXPECT_EQ(Departures.DepState[perthGoods], dsFormed);
  EXPECT_EQ(Departures.DepRoad[perthGoods], kYard);
  EXPECT_EQ(Portions.PortionState[fast], psInTrain);
}

TEST_F(AssignTest, TheCheckStopsAtTheFirstFaultAndChangesNothing) {
  const int32_t otherGoods = Departure(3, 640, 15, 12, "Dundee");
  struct Case {
    const char* what;
    std::vector<int32_t> chain;
    std::vector<int32_t> uncoupledAfter;
    const char* warning;
  };
  const int32_t w1 = ReadyWagons(fastTraffic);
  const int32_t w2 = ReadyWagons(fastTraffic);
  // Each case names the single warning expected. After it nothing is booked, the score is
  // unchanged and the road still starts with the chain's head. w1 and w2 are reused across cases,
  // so w1 keeping fastTraffic shows that no case rebooked it.
  const Case cases[] = {
      {"a link not coupled", {booked, w1, w2}, {w1}, "Portions not all coupled"},
      {"no goods train named", {w1, w2}, {}, "No assignable departure found"},
      {"coaches not arrived",
       {booked, Portion(0, 0, 0, psNotArrived)},
       {},
       "Portions not all ready to be part of departure"},
      {"wagons under work",
       {booked, Portion(0, 0, fastTraffic, psBeingWorked)},
       {},
       "Portions not all ready to be part of departure"},
      {"two goods trains",
       {booked, w1, Portion(0, 0, otherGoods, psReady)},
       {},
       "Trying to combine different departures"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearRoad(kYard);
    Stock(kYard, c.chain);
    // Clearing PortionCoupled on a portion breaks the chain just behind it.
    for (int32_t p : c.uncoupledAfter) Portions.PortionCoupled.Write(p) = false;
    AssignTrafficAtRoad(c.chain.front());
    EXPECT_EQ(TakeShown(), (Texts{c.warning}));
    EXPECT_EQ(Departures.DepPortionCount[perthGoods], 1);
    EXPECT_EQ(Scoring.Score, 0);
    EXPECT_EQ(Roads.RoadOccupant[kYard], c.chain.front());
    EXPECT_EQ(Portions.PortionDeparture[w1], fastTraffic);
  }
}

TEST_F(AssignTest, APortionOfAnotherDeparturesFormationIsNotTakenFromIt) {
  // Booking it would cut the other list and leave its count wrong.
  const int32_t passenger = Departure(4, 640, 15, 7, "Empties");
  // coach2 is never stocked but stays in passenger's list, so the list would be cut if coach were
  // taken.
  const int32_t coach = Portion(0, 0, passenger, psReady);
  const int32_t coach2 = Portion(0, 0, passenger, psReady);
  Stock(kYard, {booked, coach});
  AssignTrafficAtRoad(booked);
  EXPECT_EQ(TakeShown(), (Texts{"Trying to combine different departures"}));
  EXPECT_EQ(FormationOf(passenger), (std::vector<int32_t>{coach, coach2}));
  EXPECT_EQ(Departures.DepPortionCount[perthGoods], 1);

  // Unworked traffic that still stands in another goods train's list.
  const int32_t otherGoods = Departure(3, 640, 15, 12, "Dundee");
  AddTraffic(15, "Tr9", "    ", 3, 0);
  // unworked is awaiting work but still sits in otherGoods' formation list; this time it heads the
  // chain.
  const int32_t unworked = Portion(0, TrafficGroups.TrafficCount, otherGoods, psAwaitingWork);
  ClearRoad(kYard);
  Stock(kYard, {unworked, booked});
  AssignTrafficAtRoad(unworked);
  EXPECT_EQ(TakeShown(), (Texts{"Trying to combine different departures"}));
  EXPECT_EQ(FormationOf(otherGoods), (std::vector<int32_t>{unworked}));
}

TEST_F(AssignTest, PenaltiesForTrafficThatDoesNotFitTheTrain) {
  struct Case {
    const char* what;
    uint8_t trainType;
    bool unworked;  // else ready wagons of the slow pseudo-departure
    const char* text;
  };
  const Case cases[] = {
      {"ready wagons on a work train", 11, false, "You lose 1 point for trying to add traffic to a non-traffic train"},
      {"unworked wagons on a work train", 11, true,
       "You lose 1 point for trying to add traffic to a non-traffic train"},
      {"unbraked wagons on a fast freight", 9, false,
       "You lose 1 point for trying to add unbraked traffic to a fully-fitted train"},
  };
  // The score is not reset between cases, so each case expects one point less than the one before.
  int32_t score = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The same booked goods takes on train types 11 and 9 in turn.
    Departures.DepType.Write(perthGoods) = c.trainType;
    ClearRoad(kYard);
    const int32_t wagons = c.unworked ? UnworkedWagons(12) : ReadyWagons(slowTraffic);
    Stock(kYard, {booked, wagons});
    AssignTrafficAtRoad(booked);
    EXPECT_EQ(TakeShown(), (Texts{c.text}));
    EXPECT_EQ(Scoring.Score, --score);
    EXPECT_EQ(Departures.DepPortionCount[perthGoods], 1);
    // Refused unworked wagons stay with no departure; refused ready wagons stay with slowTraffic.
    EXPECT_EQ(Portions.PortionDeparture[wagons], c.unworked ? 0 : slowTraffic);
  }
}

TEST_F(AssignTest, WhereReadyTrafficMayGo) {
  struct Case {
    const char* what;
    int32_t trainFrom;
    int32_t trainTo;
    int32_t trafficTo;
    bool matches;
  };
  // Kerse Mill (23) lies beyond the Down Yard (20), the Up Yard (15) before it.
  const Case cases[] = {
      {"to the train's own place beyond the layout", 15, 4, 4, true},
      {"beyond the layout elsewhere", 15, 4, 28, false},
      {"down: any of Inverness to Perth", 15, 3, 1, true},
      {"down: Alloa line traffic on an Alloa train", 15, 9, 11, true},
      {"down: Alloa line traffic elsewhere", 15, 3, 11, false},
      {"down: anything beyond the layout by trip to the Down Yard", 23, 20, 28, true},
      {"up: not by trip to the Down Yard", 15, 20, 28, false},
      {"up: colliery traffic by trip to Polmaise Jn", 15, 26, 31, true},
      {"up: other traffic to Polmaise Jn", 15, 26, 28, false},
  };
  // A return arrival from place 20 at 700 is linked to the goods in every case, so a trip to the
  // Down Yard has a way back.
  const int32_t back = Arrival(20, 700, 15, 12);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the goods' from and to places vary. Its time of 900 is beyond the hour, so nothing is
    // formed and exactly one message is shown.
    Departures.DepFromPlace.Write(perthGoods) = c.trainFrom;
    Departures.DepToPlace.Write(perthGoods) = c.trainTo;
    Departures.DepReturnArrival.Write(perthGoods) = back;
    Departures.DepTime.Write(perthGoods) = 900;
    const int32_t pseudo = PseudoDeparture(c.trafficTo, 9);
    ClearRoad(kYard);
    Stock(kYard, {booked, ReadyWagons(pseudo)});
    AssignTrafficAtRoad(booked);
    const Texts shown = TakeShown();
    ASSERT_EQ(shown.size(), 1u);
    if (c.matches) {
      // Only the first 34 characters are compared, which cover the points and the start of the
      // text. Trips to place 20 or 26 earn 1 point; other matches earn 2.
      EXPECT_EQ(shown[0].substr(0, 34), c.trainTo == 20 || c.trainTo == 26 ? "You gain 1 point for assigning tra"
                                                                           : "You gain 2 points for assigning tr");
    } else {
      EXPECT_EQ(shown[0], "You lose 1 point for trying to assign traffic for incompatible routes");
    }
  }
}

TEST_F(AssignTest, TheLastLocalTripDecidesWhereTrafficMayGoOnTo) {
  // The goods runs to Cowpark Goods (13); its loco comes back with an
  // arrival that forms the goods for Alloa (9), in the same direction.
  Departures.DepToPlace.Write(perthGoods) = 13;
  // back returns from place 13 at 660. The portion below arrives with back and is booked to alloa,
  // which ties the return to the Alloa goods, so traffic for place 9 is accepted.
  const int32_t back = Arrival(13, 660, 15, 12);
  Departures.DepReturnArrival.Write(perthGoods) = back;
  const int32_t alloa = Departure(9, 700, 15, 12, "Alloa");
  Portion(back, 0, alloa, psNotArrived);
  Stock(kYard, {booked, ReadyWagons(PseudoDeparture(9, 12))});
  AssignTrafficAtRoad(booked);
  // The traffic is accepted as a local trip and earns 1 point rather than 2.
  EXPECT_EQ(TakeShown(), (Texts{"You gain 1 point for assigning traffic for Perth"}));
}

TEST_F(AssignTest, WhereUnworkedTrafficMayGo) {
  struct Case {
    int32_t trafficPlace;
    int32_t trainTo;
    bool matches;
  };
  // Each case gives a traffic place and the goods' destination. Unworked traffic from 15 or 24 may
  // go to place 20 but not from 25. From 31 it may go to 26 but not from 15. Traffic to place 4 is
  // refused.
  const Case cases[] = {{15, 20, true}, {24, 20, true},  {25, 20, false},
                        {31, 26, true}, {15, 26, false}, {15, 4, false}};
  const int32_t back = Arrival(20, 700, 15, 12);
  // 900 keeps the goods outside the hour, so the chain is never formed between cases.
  Departures.DepTime.Write(perthGoods) = 900;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.trafficPlace) + " to " + std::to_string(c.trainTo));
    Departures.DepToPlace.Write(perthGoods) = c.trainTo;
    Departures.DepReturnArrival.Write(perthGoods) = back;
    ClearRoad(kYard);
    Stock(kYard, {booked, UnworkedWagons(c.trafficPlace)});
    AssignTrafficAtRoad(booked);
    EXPECT_EQ(TakeShown(),
              (Texts{c.matches ? "You gain 1 point for assigning traffic for inter-yard trip"
                               : "You lose 1 point for trying to assign traffic for incompatible routes"}));
  }
}

TEST_F(AssignTest, TheLoadIsLimitedByTheLocoExceptOnATrip) {
  std::vector<int32_t> chain{booked};
  // booked plus 8 wagons makes 9 portions, one over the 8 the loco allows. The whole assignment is
  // refused and the count stays 1.
  for (int i = 0; i < 8; ++i) chain.push_back(ReadyWagons(fastTraffic));
  Stock(kYard, chain);
  AssignTrafficAtRoad(booked);
  EXPECT_EQ(TakeShown(), (Texts{"That train would exceed its maximum load."}));
  EXPECT_EQ(Departures.DepPortionCount[perthGoods], 1);

  // With 7 wagons the train reaches exactly 8: each wagon shows one message and the count becomes
  // 8.
  chain.pop_back();
  ClearRoad(kYard);
  Stock(kYard, chain);
  AssignTrafficAtRoad(booked);
  EXPECT_EQ(TakeShown().size(), 7u);
  EXPECT_EQ(Departures.DepPortionCount[perthGoods], 8);

  // A trip to the Down Yard takes 12 whatever its loco.
  const int32_t trip = Departure(20, 700, 15, 12, "Down Yard");
  // The return arrival makes this departure a trip to the Down Yard, whose limit is 12 portions
  // whatever the loco.
  Departures.DepReturnArrival.Write(trip) = Arrival(20, 720, 15, 12);
  std::vector<int32_t> tripChain{Portion(0, 0, trip, psReady)};
  // The trip portion and 11 unworked wagons make 12, and all 11 wagons are accepted.
  for (int i = 0; i < 11; ++i) tripChain.push_back(UnworkedWagons(15));
  ClearRoad(kYard);
  Stock(kYard, tripChain);
  AssignTrafficAtRoad(tripChain.front());
  EXPECT_EQ(TakeShown().size(), 11u);
  // An identical chain is then refused, so the limit counts what the trip took on the first call.
  tripChain = {Portion(0, 0, trip, psReady)};
  for (int i = 0; i < 11; ++i) tripChain.push_back(UnworkedWagons(15));
  ClearRoad(kYard);
  Stock(kYard, tripChain);
  AssignTrafficAtRoad(tripChain.front());
  EXPECT_EQ(TakeShown(), (Texts{"That train would exceed its maximum load."}));
}

// The 10.30 trip from Kerse Mill (road KM2, place 23) down to the Down
// Yard; arrival back brings it back.
class AssignTripTest : public AssignTest {
 protected:
  // Road KM2 at Kerse Mill.
  static constexpr int32_t kMill = 161;
  AssignTripTest() {
    // trip is due at 630, within the hour, so assignments form it; back is its return arrival.
    trip = Departure(20, 630, 23, 12, "Down Yard");
    back = Arrival(20, 700, 23, 12);
    Departures.DepReturnArrival.Write(trip) = back;
    tripPortion = Portion(0, 0, trip, psReady);
  }
  int32_t trip = 0;
  int32_t back = 0;
  int32_t tripPortion = 0;
};

TEST_F(AssignTripTest, TrafficForTheTripLeavesTheRoadWithIt) {
  AddTraffic(15, "Tr1", "29F#", 3, 0);
  const int32_t readyTraffic = TrafficGroups.TrafficCount;
  // head carries ready traffic for a pseudo-departure and stands ahead of the trip's own portion;
  // unworked follows behind it.
  const int32_t head = Portion(0, readyTraffic, PseudoDeparture(28, 12), psReady);
  const int32_t unworked = UnworkedWagons(23);
  Stock(kMill, {head, tripPortion, unworked});
  AssignTrafficAtRoad(head);
  // Each of the two wagon portions earns one point as inter-yard traffic.
  EXPECT_EQ(TakeShown(), (Texts{"You gain 1 point for assigning traffic for inter-yard trip",
                                "You gain 1 point for assigning traffic for inter-yard trip"}));
  // The wagons travel with the trip and come back with its return arrival.
  EXPECT_EQ(ChainOf(Arrivals.ArrFirstPortion[back]), (std::vector<int32_t>{head, unworked}));
  // Both wagon portions go onto the return arrival's chain, in their road order, as not yet
  // arrived.
  EXPECT_EQ(Portions.PortionState[head], psNotArrived);
  EXPECT_EQ(Portions.PortionState[unworked], psNotArrived);
  EXPECT_EQ(Portions.PortionTraffic[head], 0);  // its load was worked
  EXPECT_NE(Portions.PortionTraffic[unworked], 0);
  // The trip's own portion stayed, and the trip is formed from what the
  // road now holds, not from the wagons that went.
  EXPECT_EQ(Roads.RoadState[kMill], rsDeparture);
  EXPECT_EQ(Roads.RoadOccupant[kMill], trip);
  EXPECT_EQ(Departures.DepState[trip], dsFormed);
  EXPECT_EQ(Portions.PortionState[tripPortion], psInTrain);
}

TEST_F(AssignTripTest, TheTailThatGoesLeavesTheNewTailUncoupled) {
  // 900 keeps the trip unformed, so the road can be seen as it is after the wagons leave.
  Departures.DepTime.Write(trip) = 900;
  const int32_t wagons = ReadyWagons(slowTraffic);
  Stock(kMill, {tripPortion, wagons});
  AssignTrafficAtRoad(tripPortion);
  EXPECT_EQ(TakeShown().size(), 1u);
  // The wagons were the tail. tripPortion remains the head as stock, with no next link and its
  // coupled flag cleared.
  EXPECT_EQ(Roads.RoadOccupant[kMill], tripPortion);
  EXPECT_EQ(Roads.RoadState[kMill], rsStock);
  EXPECT_EQ(Portions.PortionNextInChain[tripPortion], 0);
  EXPECT_FALSE(Portions.PortionCoupled[tripPortion]);
}

TEST_F(AssignTripTest, ATripWithNoWayBackTakesNoWagons) {
  // Without a return arrival the wagons would vanish from play.
  Departures.DepReturnArrival.Write(trip) = 0;
  const int32_t wagons = ReadyWagons(slowTraffic);
  Stock(kMill, {tripPortion, wagons});
  AssignTrafficAtRoad(tripPortion);
  EXPECT_EQ(TakeShown(), (Texts{"No assignable departure found"}));
  EXPECT_EQ(ChainOf(Roads.RoadOccupant[kMill]), (std::vector<int32_t>{tripPortion, wagons}));
  // Arrival 0, which a zero return arrival would point at, gains no portions.
  EXPECT_EQ(Arrivals.ArrFirstPortion[0], 0);
}

TEST_F(AssignTest, OnlyTheStockARoadHoldsCanBeAssigned) {
  const int32_t fast = ReadyWagons(fastTraffic);
  Stock(kYard, {booked, fast});
  // The wagons' road does not hold them (a stale record).
  Portions.PortionRoad.Write(booked) = 0;
  AssignTrafficAtRoad(booked);
  EXPECT_EQ(TakeShown(), (Texts{"That isn't possible"}));
  Portions.PortionRoad.Write(booked) = kYard;
  // A road under traffic work is refused in the same way, even after the portion's road is
  // restored.
  Roads.RoadState.Write(kYard) = rsTrafficWork;
  AssignTrafficAtRoad(booked);
  EXPECT_EQ(TakeShown(), (Texts{"That isn't possible"}));
  // Neither refusal booked anything.
  EXPECT_EQ(Departures.DepPortionCount[perthGoods], 1);
}

}  // namespace
