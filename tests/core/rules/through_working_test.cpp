/*
 * Tests DepartureFormedByArrival and ArrivalFormingDeparture, which pair an arrival with a
 * departure only when one portion links the two and the departure counts that portion alone. The
 * fixture builds two arrivals, two departures and three portions by hand through each table's
 * Write. Arrival 1 and departure 1 form such a pair, and arrival 2 splits two portions into one
 * departure. Both functions answer 0 when there is no pair.
 */
#include "core/rules/through_working.h"

#include <gtest/gtest.h>

#include "core/rules/game_reset.h"
#include "core/tables/game_state.h"

namespace {

// Arrival 1 brings portion 1 and departure 1 is formed from it alone: a
// through working. Arrival 2 brings portions 2 and 3, both for departure 2.
class ThroughWorkingTest : public ::testing::Test {
 protected:
  ThroughWorkingTest() {
    ResetWholeState();
    // The counts bound which record numbers are valid: 1..2 for trains, 1..3 for portions.
    Arrivals.ArrivalCount = 2;
    Departures.DepartureCount = 2;
    Portions.PortionCount = 3;
    Arrivals.ArrFirstPortion.Write(1) = 1;
    Departures.DepFirstPortion.Write(1) = 1;
    Departures.DepPortionCount.Write(1) = 1;
    Portions.PortionArrival.Write(1) = 1;
    Portions.PortionDeparture.Write(1) = 1;

    // Portions 2 and 3 are chained both ways, both in the arrival's chain and in the departure's
    // list.
    Arrivals.ArrFirstPortion.Write(2) = 2;
    Portions.PortionNextInChain.Write(2) = 3;
    Portions.PortionPrevInChain.Write(3) = 2;
    Departures.DepFirstPortion.Write(2) = 2;
    Portions.PortionNextOfDeparture.Write(2) = 3;
    Portions.PortionPrevOfDeparture.Write(3) = 2;
    Departures.DepPortionCount.Write(2) = 2;
    for (int32_t p : {2, 3}) {
      Portions.PortionArrival.Write(p) = 2;
      Portions.PortionDeparture.Write(p) = 2;
    }
  }
  ~ThroughWorkingTest() override { ResetWholeState(); }
};

TEST_F(ThroughWorkingTest, AOnePortionTrainThatWhollyFormsADeparture) {
  EXPECT_EQ(DepartureFormedByArrival(1), 1);
  EXPECT_EQ(ArrivalFormingDeparture(1), 1);
}

TEST_F(ThroughWorkingTest, TwoPortionsForOneDepartureAreNoThroughWorking) {
  EXPECT_EQ(DepartureFormedByArrival(2), 0);
  EXPECT_EQ(ArrivalFormingDeparture(2), 0);
}

TEST_F(ThroughWorkingTest, APortionThatJoinsOthersIsNoThroughWorking) {
  // Departure 1 also takes a portion of another arrival.
  Departures.DepPortionCount.Write(1) = 2;
  EXPECT_EQ(DepartureFormedByArrival(1), 0);
  EXPECT_EQ(ArrivalFormingDeparture(1), 0);
}

TEST_F(ThroughWorkingTest, NoneWhenThereIsNoPortionOrNoRecord) {
  // Breaking the portion's departure side alone is enough to lose the pair, and so is breaking its
  // arrival side.
  Portions.PortionDeparture.Write(1) = 0;
  EXPECT_EQ(DepartureFormedByArrival(1), 0);
  Portions.PortionDeparture.Write(1) = 1;
  Portions.PortionArrival.Write(1) = 0;
  EXPECT_EQ(ArrivalFormingDeparture(1), 0);
  // 0, a negative number, 3 (one past both train counts) and 601 are all no record and give 0.
  for (int32_t none : {0, -1, 3, 601}) {
    EXPECT_EQ(DepartureFormedByArrival(none), 0) << none;
    EXPECT_EQ(ArrivalFormingDeparture(none), 0) << none;
  }
}

}  // namespace
