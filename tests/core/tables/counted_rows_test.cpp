#include "core/tables/counted_rows.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <utility>

#include "core/tables/game_state.h"
#include "support/step_turn.h"

namespace {

// A counted table counts its writes and nothing else: every read, const or
// not, is only a read; every way of writing through Write, WriteAll and
// assigning a whole table count once in the table's own group; a copy made into a new table counts
// nothing, so a saved game's copy of the running tables changes no count.
TEST(CountedTablesTest, CountWritesInTheirGroupAndNothingElse) {
  Departures.DepCode.Write(3) = "940A";
  const uint64_t start = AllChanges();
  (void)Roads.RoadLocoSlots[7][1];
  (void)Roads.RoadEndOuterCoupled[5][2];
  (void)Roads.RoadState.data();
  for (const int32_t timer : RouteElements.ElementTimer) (void)timer;
  (void)Departures.DepTime[3];
  (void)Locos.LocoLocation[3];
  const TRoads copy = Roads;
  const TPortions portions = Portions;
  EXPECT_EQ(AllChanges(), start);

  struct Case {
    const char* what;
    std::function<void()> write;
    const uint64_t* group;
    // A whole struct assigned writes each of its counted columns.
    bool manyColumns = false;
  };
  const Case cases[] = {
      {"a slot", [] { Roads.RoadLocoSlots.Write(3)[2] = 0; }, &RoadChanges},
      {"a whole row of slots", [] { Roads.RoadLocoSlots.Write(3) = {}; }, &RoadChanges},
      {"a timer added to", [] { Roads.RoadTimer.Write(3) += 2; }, &RoadTimerChanges},
      {"a count taken from", [] { Departures.DepPortionCount.Write(3) -= 1; }, &TrainChanges},
      {"a count raised", [] { ++Departures.DepPortionCount.Write(3); }, &TrainChanges},
      {"a character of a code", [] { Departures.DepCode.Write(3)[3] = '#'; }, &TrainChanges},
      {"an outer coupling", [] { Roads.RoadEndOuterCoupled.Write(3)[1] = false; }, &RoadChanges},
      {"a coupling timer", [] { Roads.RoadEndCoupleTimer.Write(3)[1] = 0; }, &RoadChanges},
      {"a road's timer", [] { Roads.RoadTimer.Write(3) = 0; }, &RoadTimerChanges},
      {"a departure's time", [] { Departures.DepTime.Write(3) = Departures.DepTime[3]; }, &TrainChanges},
      {"a traffic's type", [] { TrafficGroups.TrafficType.Write(3) = 0; }, &TrainChanges},
      {"every portion's road", [] { Portions.PortionRoad.WriteAll(0); }, &TrainChanges},
      {"a loco's location", [] { Locos.LocoLocation.Write(3) = 0; }, &LocoLocationChanges},
      {"every element's timer", [] { RouteElements.ElementTimer.WriteAll(0); }, &ElementTimerChanges},
      {"a table, assigned", [&copy] { Roads.RoadState = copy.RoadState; }, &RoadChanges},
      {"the roads, assigned", [&copy] { Roads = copy; }, &RoadChanges, true},
      {"the portions, assigned", [&portions] { Portions = portions; }, &TrainChanges, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const uint64_t group = *c.group;
    const uint64_t all = AllChanges();
    c.write();
    if (c.manyColumns) {
      EXPECT_GT(*c.group, group + 1);
    } else {
      EXPECT_EQ(*c.group, group + 1);
      EXPECT_EQ(AllChanges(), all + 1);
    }
  }
}

// Each way of writing writes what it says, into the row it names.
TEST(CountedTablesTest, AWriteWritesWhatItSays) {
  Roads.RoadTimer.Write(3) = 5;
  Roads.RoadTimer.Write(3) += 2;
  --Roads.RoadTimer.Write(3);
  Roads.RoadTimer.Write(4) = 1;
  EXPECT_EQ(Roads.RoadTimer[3], 6);
  Departures.DepCode.Write(3) = "940A";
  Departures.DepCode.Write(3)[3] = '#';
  EXPECT_EQ(Departures.DepCode[3], "940#");
  Roads.RoadLocoSlots.Write(3) = {};
  Roads.RoadLocoSlots.Write(3)[2] = 7;
  EXPECT_EQ(Roads.RoadLocoSlots[3], (std::array<int32_t, kLocoSlotCount + 1>{0, 0, 7, 0, 0, 0, 0, 0}));
  Roads.RoadTimer.Write(3) = 0;
  Roads.RoadTimer.Write(4) = 0;
  Roads.RoadLocoSlots.Write(3) = {};
}

// A handle kept in a name counts when it writes, not when it was made: a
// kept answer worked out between the two sees the write as a change after
// it, never before, and a handle never written through counts nothing.
TEST(CountedTablesTest, AKeptHandleCountsWhenItWrites) {
  const uint64_t start = RoadTimerChanges;
  {
    auto&& unwritten = Roads.RoadTimer.Write(5);
    (void)unwritten;
  }
  EXPECT_EQ(RoadTimerChanges, start);
  auto&& row = Roads.RoadTimer.Write(5);
  auto&& entry = Roads.RoadLocoSlots.Write(5)[3];
  EXPECT_EQ(RoadTimerChanges, start);
  const uint64_t roads = RoadChanges;
  std::move(row) = 4;
  EXPECT_EQ(RoadTimerChanges, start + 1);
  EXPECT_EQ(Roads.RoadTimer[5], 4);
  std::move(entry) = 9;
  EXPECT_EQ(RoadChanges, roads + 1);
  EXPECT_EQ(Roads.RoadLocoSlots[5][3], 9);
  Roads.RoadTimer.Write(5) = 0;
  Roads.RoadLocoSlots.Write(5)[3] = 0;
}

// A timer's countdown is counted only when it runs out: while its group's
// count stands a running timer is still running.
TEST(CountedTablesTest, CountDownCountsOnlyATimerThatRunsOut) {
  Roads.RoadTimer.Write(9) = 2;
  Roads.RoadEndCoupleTimer.Write(9)[2] = 1;
  RouteElements.ElementTimer.WriteAll(0);
  RouteElements.ElementTimer.Write(20) = 2;
  RouteElements.ElementTimer.Write(21) = 5;
  const uint64_t all = AllChanges();
  const uint64_t countDowns = TimerCountDowns;

  EXPECT_FALSE(Roads.RoadTimer.CountDown(TStepTurnForTests::Make(), 9));
  RouteElements.ElementTimer.CountDownEach(TStepTurnForTests::Make(), 17, 16);
  EXPECT_EQ(AllChanges(), all);
  EXPECT_EQ(TimerCountDowns, countDowns + 2);

  EXPECT_TRUE(Roads.RoadTimer.CountDown(TStepTurnForTests::Make(), 9));
  EXPECT_EQ(AllChanges(), all + 1);
  EXPECT_TRUE(Roads.RoadEndCoupleTimer.CountDown(TStepTurnForTests::Make(), 9, 2));
  RouteElements.ElementTimer.CountDownEach(TStepTurnForTests::Make(), 17, 16);
  EXPECT_EQ(AllChanges(), all + 3);
  EXPECT_EQ(RouteElements.ElementTimer[20], 0);
  EXPECT_EQ(RouteElements.ElementTimer[21], 3);

  // A timer at 0 stays there and counts nothing.
  EXPECT_FALSE(Roads.RoadTimer.CountDown(TStepTurnForTests::Make(), 9));
  EXPECT_FALSE(Roads.RoadEndCoupleTimer.CountDown(TStepTurnForTests::Make(), 9, 2));
  EXPECT_EQ(Roads.RoadTimer[9], 0);
  EXPECT_EQ(AllChanges(), all + 3);
  EXPECT_EQ(TimerCountDowns, countDowns + 2);
}

}  // namespace
