#include "core/rules/onward_trips.h"

#include <gtest/gtest.h>

#include "core/rules/game_reset.h"
#include "core/tables/game_state.h"

namespace {

class OnwardTripsTest : public ::testing::Test {
 protected:
  OnwardTripsTest() { ResetWholeState(); }
  ~OnwardTripsTest() override { ResetWholeState(); }

  static int32_t Departure(const char* code, int32_t from, int32_t to) {
    const int32_t d = ++Departures.DepartureCount;
    Departures.DepCode.Write(d) = code;
    Departures.DepFromPlace.Write(d) = from;
    Departures.DepToPlace.Write(d) = to;
    return d;
  }
  static int32_t Arrival(const char* code) {
    const int32_t a = ++Arrivals.ArrivalCount;
    Arrivals.ArrCode.Write(a) = code;
    return a;
  }
  // A portion of arrival a for departure d, appended to a's chain.
  static int32_t Portion(int32_t a, int32_t d) {
    const int32_t p = ++Portions.PortionCount;
    Portions.PortionArrival.Write(p) = a;
    Portions.PortionDeparture.Write(p) = d;
    if (Arrivals.ArrFirstPortion[a] == 0) {
      Arrivals.ArrFirstPortion.Write(a) = p;
    } else {
      int32_t tail = Arrivals.ArrFirstPortion[a];
      while (Portions.PortionNextInChain[tail] != 0) tail = Portions.PortionNextInChain[tail];
      Portions.PortionNextInChain.Write(tail) = p;
      Portions.PortionPrevInChain.Write(p) = tail;
    }
    if (d != 0) {
      Departures.DepPortionCount.Write(d) += 1;
      if (Departures.DepFirstPortion[d] == 0) Departures.DepFirstPortion.Write(d) = p;
    }
    return p;
  }
};

TEST_F(OnwardTripsTest, PortionTrainCodesMatchComparesTheDiagrams) {
  const int32_t a = Arrival("940A");
  const int32_t same = Departure("940B", 14, 20);
  const int32_t other = Departure("941B", 14, 20);
  const int32_t p1 = Portion(a, same);
  const int32_t p2 = Portion(a, other);
  const int32_t p3 = Portion(a, 0);
  EXPECT_TRUE(PortionTrainCodesMatch(p1));
  EXPECT_FALSE(PortionTrainCodesMatch(p2));
  EXPECT_FALSE(PortionTrainCodesMatch(p3));
  EXPECT_FALSE(PortionTrainCodesMatch(0));
  EXPECT_FALSE(PortionTrainCodesMatch(-1));
  EXPECT_FALSE(PortionTrainCodesMatch(kPortionCapacity + 1));
}

// 101A runs from the Station to the Down Yard; its loco comes back on 101B,
// which goes on whole as 101C to Polmaise Jn; that loco comes back on 101D,
// whose last portion (of the same diagram) goes on as 101E to Glasgow.
TEST_F(OnwardTripsTest, FollowsTheLocalTripsToTheLastOneInTheSameDirection) {
  const int32_t d1 = Departure("101A", 14, 20);
  const int32_t a1 = Arrival("101B");
  const int32_t d2 = Departure("101C", 20, 26);
  const int32_t a2 = Arrival("101D");
  const int32_t d3 = Departure("101E", 26, 28);
  const int32_t stranger = Departure("777A", 26, 28);
  Departures.DepReturnArrival.Write(d1) = a1;
  Portion(a1, d2);
  Departures.DepReturnArrival.Write(d2) = a2;
  Portion(a2, stranger);
  Portion(a2, d3);

  EXPECT_EQ(LastOnwardDeparture(d1), d3);
  EXPECT_EQ(LastOnwardDeparture(d2), d3);
  // d3 runs beyond the layout: nothing follows it.
  EXPECT_EQ(LastOnwardDeparture(d3), d3);
}

TEST_F(OnwardTripsTest, StopsWhereTheNextTripTurnsBack) {
  const int32_t d1 = Departure("101A", 14, 20);
  const int32_t a1 = Arrival("101B");
  const int32_t back = Departure("101C", 20, 14);
  Departures.DepReturnArrival.Write(d1) = a1;
  Portion(a1, back);
  EXPECT_EQ(LastOnwardDeparture(d1), d1);
}

TEST_F(OnwardTripsTest, StopsWithoutAReturnArrivalOrAnOnwardDeparture) {
  const int32_t alone = Departure("101A", 14, 20);
  EXPECT_EQ(LastOnwardDeparture(alone), alone);
  const int32_t d = Departure("102A", 14, 20);
  const int32_t a = Arrival("102B");
  Departures.DepReturnArrival.Write(d) = a;
  // Its two portions go on under another diagram.
  const int32_t other = Departure("555A", 20, 26);
  Portion(a, other);
  Portion(a, other);
  EXPECT_EQ(LastOnwardDeparture(d), d);
}

TEST_F(OnwardTripsTest, NoDepartureGivesZero) {
  Departure("101A", 14, 20);
  EXPECT_EQ(LastOnwardDeparture(0), 0);
  EXPECT_EQ(LastOnwardDeparture(-3), 0);
  EXPECT_EQ(LastOnwardDeparture(2), 0);
  EXPECT_EQ(LastOnwardDeparture(kDepartureCapacity + 5), 0);
}

TEST_F(OnwardTripsTest, ReturnLinksThatGoRoundInACircleEndTheWalk) {
  // Two local trips that bring each other's loco back, as a damaged saved
  // game could link them.
  const int32_t d1 = Departure("101A", 14, 20);
  const int32_t d2 = Departure("101C", 15, 21);
  const int32_t a1 = Arrival("101B");
  const int32_t a2 = Arrival("101D");
  Departures.DepReturnArrival.Write(d1) = a1;
  Departures.DepReturnArrival.Write(d2) = a2;
  Portion(a1, d2);
  Portion(a2, d1);
  const int32_t last = LastOnwardDeparture(d1);
  EXPECT_TRUE(last == d1 || last == d2);
}

}  // namespace
