/*
 * Tests LocosTooWeakForLoad, which compares a train's load with the power of its one or two locos,
 * and BankerRequired, which flags heavy freight, each judging a departure or arrival record by its
 * type, places and load. The fixture resets all state before and after every test and sets up a
 * roster of two locos, of classes 14 and 8. The Departure and Arrival helpers append a record and
 * return its number for the calls under test.
 */
#include "core/rules/motive_power.h"

#include <gtest/gtest.h>

#include "core/rules/game_reset.h"
#include "core/tables/game_state.h"

namespace {

constexpr uint8_t kLm5 = 14;  // passenger power 5
constexpr uint8_t kCr3P = 8;  // passenger power 3

class MotivePowerTest : public ::testing::Test {
 protected:
  MotivePowerTest() {
    ResetWholeState();
    InitLocos();
  }
  ~MotivePowerTest() override { ResetWholeState(); }

  static void InitLocos() {
    Locos.LocoCount = 2;
    Locos.LocoClass[1] = kLm5;
    Locos.LocoClass[2] = kCr3P;
  }
  static int32_t Departure(uint8_t type, int32_t from, int32_t to, int32_t load) {
    // Appends after the current count, so records are numbered 1, 2, … in order of creation within
    // a test.
    const int32_t d = ++Departures.DepartureCount;
    Departures.DepType.Write(d) = type;
    Departures.DepFromPlace.Write(d) = from;
    Departures.DepToPlace.Write(d) = to;
    Departures.DepLoad.Write(d) = load;
    return d;
  }
  static int32_t Arrival(uint8_t type, int32_t from, int32_t at, int32_t coaches) {
    const int32_t a = ++Arrivals.ArrivalCount;
    Arrivals.ArrType.Write(a) = type;
    Arrivals.ArrFromPlace.Write(a) = from;
    Arrivals.ArrAtPlace.Write(a) = at;
    Arrivals.ArrCoaches.Write(a) = coaches;
    return a;
  }
};

// A northbound passenger train is too weak when its load exceeds the locos' combined power plus 5.
// Loco 1 alone allows 10, so 11 fails; locos 1 and 2 allow 5 + 3 + 5 = 13, so 14 fails; with no
// loco 0 + 5 = 5 is allowed and 6 fails.
TEST_F(MotivePowerTest, APassengerTrainNorthIsTooHeavyBeyondPowerPlusFive) {
  struct Case {
    int32_t load;
    int32_t loco, loco2;
    bool tooWeak;
  };
  const Case cases[] = {
      {10, 1, 0, false},                                                        // 5 + 0 + 5 = 10 is not less than 10
      {11, 1, 0, true},  {13, 1, 2, false}, {14, 1, 2, true}, {6, 0, 0, true},  // no loco: the sentinel has power 0
      {5, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "load " << c.load << " locos " << c.loco << "+" << c.loco2);
    // Type 4 from place 14 to place 2 is the north-running case these tests judge.
    const int32_t d = Departure(4, 14, 2, c.load);
    EXPECT_EQ(LocosTooWeakForLoad(d, c.loco, c.loco2, kItemIsDeparture), c.tooWeak);
  }
}

TEST_F(MotivePowerTest, OnlyPassengerTrainsRunningNorthAreJudged) {
  // The same train with a load of 20 is passed over when it runs to 28 or stays at 14, and so is
  // type 8; type 7 is judged and fails.
  EXPECT_FALSE(LocosTooWeakForLoad(Departure(4, 14, 28, 20), 1, 0, kItemIsDeparture));  // south
  EXPECT_FALSE(LocosTooWeakForLoad(Departure(4, 14, 14, 20), 1, 0, kItemIsDeparture));
  EXPECT_FALSE(LocosTooWeakForLoad(Departure(8, 14, 2, 20), 1, 0, kItemIsDeparture));  // freight group
  EXPECT_TRUE(LocosTooWeakForLoad(Departure(7, 14, 2, 20), 1, 0, kItemIsDeparture));
}

TEST_F(MotivePowerTest, ALocoStillToBeBookedIsNeverTooWeak) {
  const int32_t d = Departure(0, 14, 1, 99);
  // A loco number of 999 on either side makes the answer false even at a load of 99; with real
  // locos 1 and 2 the same load is too heavy.
  Departures.DepLoco.Write(d) = 999;
  EXPECT_FALSE(LocosTooWeakForLoad(d, 999, 0, kItemIsDeparture));
  EXPECT_FALSE(LocosTooWeakForLoad(d, 1, 999, kItemIsDeparture));
  EXPECT_TRUE(LocosTooWeakForLoad(d, 1, 2, kItemIsDeparture));
}

TEST_F(MotivePowerTest, ArrivalsAreJudgedByCoachesFromOriginToReceivingPlace) {
  // An arrival is judged like a departure from its origin to the place that receives it: 11
  // coaches exceed loco 1's limit of 10 when coming from 28, while the one from 4 is not judged.
  const int32_t fromGlasgow = Arrival(4, 28, 14, 11);
  const int32_t fromPerth = Arrival(4, 4, 14, 11);
  EXPECT_TRUE(LocosTooWeakForLoad(fromGlasgow, 1, 0, kItemIsArrival));
  EXPECT_FALSE(LocosTooWeakForLoad(fromPerth, 1, 0, kItemIsArrival));
}

TEST_F(MotivePowerTest, OtherKindsAndRecordsThatDoNotExistAnswerFalse) {
  const int32_t d = Departure(4, 14, 2, 30);
  // Kinds other than a departure or an arrival answer false even for a load of 30.
  for (int32_t kind : {0, 1, 4, 5}) EXPECT_FALSE(LocosTooWeakForLoad(d, 1, 0, kind)) << kind;
  // Only record 1 exists here, so 0, -1, 2 and 601 all name no record.
  for (int32_t item : {0, -1, 2, 601}) {
    EXPECT_FALSE(LocosTooWeakForLoad(item, 1, 0, kItemIsDeparture)) << item;
    EXPECT_FALSE(BankerRequired(item, kItemIsDeparture)) << item;
    EXPECT_FALSE(BankerRequired(item, kItemIsArrival)) << item;
  }
}

TEST_F(MotivePowerTest, HeavyFreightNorthFromTheStationOrAYardNeedsABanker) {
  struct Case {
    uint8_t type;
    int32_t from, to, load;
    bool banker;
  };
  // Needing a banker takes one of types 12, 8 or 9, a start at 15, 14 or 20, a destination of 4, 1
  // or 7, and a load of at least 99; changing any one of these, as in the false cases, removes the
  // need.
  const Case cases[] = {
      {12, 15, 4, 99, true},  {8, 14, 1, 99, true},   {9, 20, 7, 99, true},  {12, 15, 4, 98, false},
      {12, 15, 8, 99, false}, {12, 16, 4, 99, false}, {7, 14, 4, 99, false}, {12, 15, 0, 99, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.type) << " " << c.from << "->" << c.to << " load " << c.load);
    EXPECT_EQ(BankerRequired(Departure(c.type, c.from, c.to, c.load), kItemIsDeparture), c.banker);
  }
  // With any kind but departure or arrival the answer is false.
  EXPECT_FALSE(BankerRequired(Departure(12, 15, 4, 99), 1));
}

TEST_F(MotivePowerTest, AnArrivalTakesItsReceivingPlaceAsTheToPlace) {
  // A real arrival is received inside the layout, so it never needs one.
  EXPECT_FALSE(BankerRequired(Arrival(12, 4, 15, 99), kItemIsArrival));
  // From 15 to 4 with type 12 and load 99 matches the departure rule, so an arrival with those
  // fields answers true.
  EXPECT_TRUE(BankerRequired(Arrival(12, 15, 4, 99), kItemIsArrival));
}

}  // namespace
