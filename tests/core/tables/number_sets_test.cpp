/*
 * Tests the compile-time parsing of text lists such as "1-3, 31" into sets of roads, 0 to 255, and
 * of places, 0 to 31.
 */
#include "core/tables/number_sets.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberSetsTest, ListsOfNumbersAndRangesBecomeSets) {
  // Blanks around entries are ignored and ranges are inclusive, so this list gives 1 + 3 + 1 + 2 +
  // 1 = 8 members.
  constexpr TRoadSet roads = RoadSetOf("0, 3-5 ,  64,127-128, 255");
  for (int32_t road : {0, 3, 4, 5, 64, 127, 128, 255}) EXPECT_TRUE(roads.Contains(road)) << road;
  for (int32_t road : {1, 2, 6, 63, 65, 126, 129, 254}) EXPECT_FALSE(roads.Contains(road)) << road;
  EXPECT_EQ(roads.Count(), 8);
  EXPECT_TRUE(RoadSetOf("").Empty());

  constexpr TPlaceSet places = PlaceSetOf("1-3, 31");
  for (int32_t place = 0; place <= 31; ++place) {
    EXPECT_EQ(places.Contains(place), place == 1 || place == 2 || place == 3 || place == 31) << place;
  }
}

TEST(NumberSetsTest, NumbersOutsideASetsRangeAreNeverMembers) {
  constexpr TRoadSet all = RoadSetOf("0-255");
  EXPECT_EQ(all.Count(), 256);
  // Contains answers false below 0 and above 255, out to both int32_t extremes.
  for (int32_t road : {-1, -256, 256, 300, 509, INT32_MAX, INT32_MIN}) EXPECT_FALSE(all.Contains(road)) << road;
  constexpr TPlaceSet everyPlace = PlaceSetOf("0-31");
  for (int32_t place : {-1, 32, 64, INT32_MIN}) EXPECT_FALSE(everyPlace.Contains(place)) << place;
}

}  // namespace
