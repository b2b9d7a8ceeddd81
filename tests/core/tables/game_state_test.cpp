/*
 * Checks the helpers that pack a road, a road's approach entry, a loco's arrival, a second loco's
 * arrival or a departure into one int32_t location, and that decode each back; in every case
 * below, only the matching decoder answers non-zero.
 */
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
  // Values 1 to 254 decode as roads and 255 to 508 as approach entries offset by 254, so
  // ApproachEntryOf(17) gives 271 and 508 decodes back to road 254.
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
