#include "core/tables/game_state.h"

#include <gtest/gtest.h>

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

// Only what could change the loco slot table counts: a non-const access or
// an assignment of the table; a read through SlotsOfRoad does not.
TEST(LocoSlotTableTest, CountsWhatCouldWriteAndNothingElse) {
  TRoads roads;
  const uint64_t start = LocoSlotChanges;
  EXPECT_EQ(SlotsOfRoad(7)[1], Roads.RoadLocoSlots[7][1]);
  EXPECT_EQ(LocoSlotChanges, start + 1);  // the second read was a non-const one
  const uint64_t afterReads = LocoSlotChanges;
  for (int32_t road = 1; road <= kLastRoad; ++road) (void)SlotsOfRoad(road)[3];
  (void)std::as_const(Roads.RoadLocoSlots).data();
  EXPECT_EQ(LocoSlotChanges, afterReads);

  roads.RoadLocoSlots[3][2] = 5;
  EXPECT_GT(LocoSlotChanges, afterReads);
  const uint64_t afterWrite = LocoSlotChanges;
  roads = Roads;
  EXPECT_GT(LocoSlotChanges, afterWrite);
  const uint64_t afterCopy = LocoSlotChanges;
  roads = TRoads{};
  EXPECT_GT(LocoSlotChanges, afterCopy);

  // The timers' tables count apart, and their readers count nothing.
  const uint64_t coupling = CouplingTimerChanges;
  const uint64_t elements = ElementTimerChanges;
  const uint64_t locations = LocoLocationChanges;
  const uint64_t slots = LocoSlotChanges;
  const uint64_t portions = PortionChanges;
  (void)CoupleTimersOf(5)[1];
  (void)OuterCoupleTimersOf(5)[2];
  (void)ElementTimers()[9];
  (void)LocationOf(3);
  (void)SlotCountOf(8);
  (void)ReadPortions.PortionNextInChain[4];
  EXPECT_EQ(CouplingTimerChanges, coupling);
  EXPECT_EQ(ElementTimerChanges, elements);
  EXPECT_EQ(LocoLocationChanges, locations);
  EXPECT_EQ(LocoSlotChanges, slots);
  EXPECT_EQ(PortionChanges, portions);
  // A copy of the portions left in its place again is an assignment too.
  const TPortions kept = Portions;
  Portions = kept;
  EXPECT_GT(PortionChanges, portions);
  Roads.RoadEndOuterCoupleTimer[5][2] = 0;
  RouteElements.ElementTimer.fill(0);
  Locos.LocoLocation[3] = 0;
  Roads.RoadSlotCount[8] = SlotCountOf(8);
  EXPECT_GT(CouplingTimerChanges, coupling);
  EXPECT_GT(ElementTimerChanges, elements);
  EXPECT_GT(LocoLocationChanges, locations);
  EXPECT_GT(LocoSlotChanges, slots);
}

}  // namespace
