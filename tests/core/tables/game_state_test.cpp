#include "core/tables/game_state.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(LocationCodesTest, EncodeAndDecodeWhereLocosAndPortionsAre) {
  EXPECT_EQ(ApproachEntryOf(17), 271);
  EXPECT_EQ(ApproachedRoadOfLocation(271), 17);
  EXPECT_EQ(RoadOfLocation(271), 0);
  EXPECT_EQ(PortionAtPlace(18), -18);
  EXPECT_EQ(PlaceOfPortionRoad(-18), 18);
  EXPECT_EQ(PlaceOfPortionRoad(17), 0);
  EXPECT_EQ(SecondArrivalOfLocoLocation(2503), 3);
  EXPECT_EQ(ArrivalOfLocoLocation(2503), 0);

  struct Case {
    int32_t where;
    int32_t road, approached, arrival, second, departure;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0},
      {1, 1, 0, 0, 0, 0},
      {254, 254, 0, 0, 0, 0},
      {255, 0, 1, 0, 0, 0},
      {508, 0, 254, 0, 0, 0},
      {LocoOfArrivalLocation(1), 0, 0, 1, 0, 0},
      {LocoOfArrivalLocation(kLastArrivalWithLocoLocation), 0, 0, kLastArrivalWithLocoLocation, 0, 0},
      {SecondLocoOfArrivalLocation(3), 0, 0, 0, 3, 0},
      {GoneWithDepartureLocation(600), 0, 0, 0, 0, 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    EXPECT_EQ(RoadOfLocation(c.where), c.road);
    EXPECT_EQ(ApproachedRoadOfLocation(c.where), c.approached);
    EXPECT_EQ(ArrivalOfLocoLocation(c.where), c.arrival);
    EXPECT_EQ(SecondArrivalOfLocoLocation(c.where), c.second);
    EXPECT_EQ(DepartureOfLocoLocation(c.where), c.departure);
  }
}

}  // namespace

namespace {

// A counted table counts its writes and nothing else: every read, const or
// not, is only a read; Write, WriteAll and assigning a whole table count
// once in the table's own group; a copy made into a new table counts
// nothing, so a saved game's copy of the running tables changes no count.
TEST(CountedTablesTest, CountWritesInTheirGroupAndNothingElse) {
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

  EXPECT_FALSE(Roads.RoadTimer.CountDown(9));
  RouteElements.ElementTimer.CountDownEach(17, 16);
  EXPECT_EQ(AllChanges(), all);
  EXPECT_EQ(TimerCountDowns, countDowns + 2);

  EXPECT_TRUE(Roads.RoadTimer.CountDown(9));
  EXPECT_EQ(AllChanges(), all + 1);
  EXPECT_TRUE(Roads.RoadEndCoupleTimer.CountDown(9, 2));
  RouteElements.ElementTimer.CountDownEach(17, 16);
  EXPECT_EQ(AllChanges(), all + 3);
  EXPECT_EQ(RouteElements.ElementTimer[20], 0);
  EXPECT_EQ(RouteElements.ElementTimer[21], 3);

  // A timer at 0 stays there and counts nothing.
  EXPECT_FALSE(Roads.RoadTimer.CountDown(9));
  EXPECT_FALSE(Roads.RoadEndCoupleTimer.CountDown(9, 2));
  EXPECT_EQ(Roads.RoadTimer[9], 0);
  EXPECT_EQ(AllChanges(), all + 3);
  EXPECT_EQ(TimerCountDowns, countDowns + 2);
}

}  // namespace
