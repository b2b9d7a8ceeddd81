/*
 * Tests direction, destination-abbreviation and place-compatibility lookups over the shared
 * departure and arrival tables. The fixture resets the whole game state before and after each test
 * and appends departures or arrivals by bumping the table count first, so the first entry is index
 * 1. Direction is judged by comparing place numbers, lower numbers lying north, and every lookup
 * returns false or an empty string for an index outside 1..count.
 */
#include "core/rules/directions_and_places.h"

#include <gtest/gtest.h>

#include "core/rules/game_reset.h"
#include "core/tables/game_state.h"

namespace {

class DirectionsAndPlacesTest : public ::testing::Test {
 protected:
  DirectionsAndPlacesTest() { ResetWholeState(); }
  ~DirectionsAndPlacesTest() override { ResetWholeState(); }

  // Only the two place fields are filled; all other departure fields keep their reset values.
  static int32_t AddDeparture(int32_t from, int32_t to) {
    const int32_t d = ++Departures.DepartureCount;
    Departures.DepFromPlace.Write(d) = from;
    Departures.DepToPlace.Write(d) = to;
    return d;
  }
  static int32_t AddArrival(int32_t from, int32_t at) {
    const int32_t a = ++Arrivals.ArrivalCount;
    Arrivals.ArrFromPlace.Write(a) = from;
    Arrivals.ArrAtPlace.Write(a) = at;
    return a;
  }
};

TEST_F(DirectionsAndPlacesTest, DepartureHeadsNorthWhenItRunsTowardsLowerPlaces) {
  const int32_t toAberdeen = AddDeparture(14, 2);
  const int32_t toGlasgow = AddDeparture(14, 28);
  const int32_t withinThePlace = AddDeparture(14, 14);
  EXPECT_TRUE(DepartureHeadsNorth(toAberdeen));
  EXPECT_FALSE(DepartureHeadsNorth(toGlasgow));
  // Equal places count as not north.
  EXPECT_FALSE(DepartureHeadsNorth(withinThePlace));
  // Departure 4 has places 0 and 0 within the table, but no departure 4 exists.
  Departures.DepFromPlace.Write(4) = 20;
  for (int32_t d : {0, -1, 4, 601, 100000}) EXPECT_FALSE(DepartureHeadsNorth(d)) << d;
}

TEST_F(DirectionsAndPlacesTest, ArrivalHeadsNorthWhenReceivedBelowItsOrigin) {
  const int32_t fromGlasgow = AddArrival(28, 14);
  const int32_t fromPerth = AddArrival(4, 14);
  EXPECT_TRUE(ArrivalHeadsNorth(fromGlasgow));
  EXPECT_FALSE(ArrivalHeadsNorth(fromPerth));
  // Invalid arrival indexes give false, whether negative, zero, past the count or far beyond the
  // table.
  for (int32_t a : {0, -7, 3, 601, 100000}) EXPECT_FALSE(ArrivalHeadsNorth(a)) << a;
}

TEST_F(DirectionsAndPlacesTest, DestinationAbbreviationOfADeparture) {
  const int32_t toOban = AddDeparture(14, 7);
  const int32_t toFallin = AddDeparture(26, 31);
  // The second argument limits the length: 2 gives two letters, 1 the first letter, 0 an empty
  // string.
  EXPECT_EQ(GetDestinationPlaceAbbrev(toOban, 2), "OB");
  EXPECT_EQ(GetDestinationPlaceAbbrev(toFallin, 2), "FC");
  EXPECT_EQ(GetDestinationPlaceAbbrev(toOban, 1), "O");
  EXPECT_EQ(GetDestinationPlaceAbbrev(toOban, 0), "");
  EXPECT_EQ(GetDestinationPlaceAbbrev(0, 2), "");
  EXPECT_EQ(GetDestinationPlaceAbbrev(99999, 2), "");
  // A place number with no abbreviation gives an empty string rather than failing.
  Departures.DepToPlace.Write(toOban) = 40;  // no such place
  EXPECT_EQ(GetDestinationPlaceAbbrev(toOban, 2), "");
}

TEST(PlacesCompatibleTest, WhereStockForAPlaceMayStand) {
  struct Case {
    int32_t p, q;
    bool compatible;
  };
  // Compatibility is not symmetric: 12 at 13 is allowed but 13 at 12 is not. Each same-place pair
  // listed here is compatible.
  const Case cases[] = {
      {14, 31, true},  {26, 25, true},  {12, 14, false}, {12, 12, true},  {12, 13, true},
      {13, 12, false}, {14, 12, true},  {15, 25, true},  {20, 26, false}, {20, 11, false},
      {20, 20, true},  {26, 26, true},  {26, 31, true},  {26, 24, false}, {16, 14, false},
      {18, 18, true},  {22, 21, false}, {0, 0, true},    {14, 25, true},  {15, 30, false},
  };
  for (const Case& c : cases) EXPECT_EQ(PlacesCompatible(c.p, c.q), c.compatible) << c.p << " at " << c.q;
}

}  // namespace
