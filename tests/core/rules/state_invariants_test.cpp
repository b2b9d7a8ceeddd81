#include "core/rules/state_invariants.h"

#include <gtest/gtest.h>

#include "core/rules/loco_slots.h"
#include "core/rules/roads.h"
#include "core/tables/game_state.h"
#include "rules_fixture.h"

namespace {

class StateInvariantsTest : public RulesTest {};

// The checks are run after every step of a random day: they read every
// table and must write none of them, or each check would drop every
// answer the step and the scan keep, as a write would.
TEST_F(StateInvariantsTest, CheckingTheGameWritesNothing) {
  // Stock of two portions on DY7 (141) with a loco at its end, a formed
  // departure on platform 5 (70), a timer running on a road.
  Stock(141, {Portion(0, 0, 0, psReady), Portion(0, 0, 0, psReady)});
  const int32_t loco = Loco(1);
  InsertLocoAtRoadBack(141, loco);
  const int32_t d = Departure(4, Clock.GameTime + 20, Roads.RoadPlace[70], 4);
  Roads.RoadState.Write(70) = rsDeparture;
  Roads.RoadOccupant.Write(70) = d;
  SetDepartureRoad(d, 70);
  Departures.DepState.Write(d) = dsFormed;
  Roads.RoadTimer.Write(12) = 4;
  Roads.RoadState.Write(12) = rsThroughMove;
  ASSERT_EQ(invariants::FirstViolation(), "");

  const uint64_t changes = AllChanges();
  const uint64_t countDowns = TimerCountDowns;
  EXPECT_EQ(invariants::FirstViolation(), "");
  EXPECT_EQ(AllChanges(), changes);
  EXPECT_EQ(TimerCountDowns, countDowns);
}

}  // namespace
