/*
 * Checks the fixed lookup tables: locomotive classes and their power ratings, place names and
 * abbreviations, the local and outside place sets, traffic types, goods and parcels work roads,
 * and the name and letter tables. Most tests check the shape of a whole table, then compare
 * sampled rows exactly, trailing blanks included.
 */
#include "core/tables/constant_tables.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Asks Contains for each number from 0 to 31 in ascending order, so the result compares directly
// with a sorted vector.
std::vector<int32_t> Members(const TPlaceSet& set) {
  std::vector<int32_t> places;
  for (int32_t p = 0; p <= 31; ++p) {
    if (set.Contains(p)) places.push_back(p);
  }
  return places;
}

TEST(LocoClassTableTest, ThirtyFourClassesOfFiveCharactersWithRatingsUpToEight) {
  // Each class name must be exactly five characters and all 34 must differ, with both ratings in 0
  // to 8.
  ASSERT_EQ(LocoClassNames.size(), 34u);
  std::set<std::string_view> names;
  for (int32_t c = 0; c < kLocoClassCount; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(LocoClassNames[c].size(), 5u);
    names.insert(LocoClassNames[c]);
    EXPECT_GE(ClassPassengerPower[c], 0);
    EXPECT_LE(ClassPassengerPower[c], 8);
    EXPECT_GE(ClassFreightPower[c], 0);
    EXPECT_LE(ClassFreightPower[c], 8);
  }
  EXPECT_EQ(names.size(), 34u);
}

TEST(LocoClassTableTest, SampledRowsKeepTheirBlanksAndRatings) {
  struct Row {
    int32_t cls;
    std::string_view name;
    int32_t passenger, freight;
  };
  // Trailing blanks are part of each name, so "Any  " and "C15  " must keep their padding.
  for (const Row& row : {Row{0, "Any  ", 0, 0}, Row{1, "CR FT", 0, 3}, Row{4, "C15  ", 2, 0}, Row{6, "J88  ", 0, 0},
                         Row{12, "Crab ", 5, 5}, Row{14, "LM 5 ", 5, 5}, Row{17, "PrCor", 8, 5}, Row{18, "LM 8F", 0, 8},
                         Row{19, "A2   ", 8, 6}, Row{24, "D11  ", 3, 2}, Row{30, "Brit ", 7, 7}, Row{32, "St 5 ", 5, 5},
                         Row{33, "WD 8F", 0, 8}}) {
    SCOPED_TRACE(row.cls);
    EXPECT_EQ(LocoClassNames[row.cls], row.name);
    EXPECT_EQ(ClassPassengerPower[row.cls], row.passenger);
    EXPECT_EQ(ClassFreightPower[row.cls], row.freight);
  }
}

TEST(PlaceTableTest, ThirtyOnePlacesAfterAnEmptyEntryZero) {
  // Entry 0 holds empty strings; the places run from 1 to 31, with names of up to 13 characters
  // and abbreviations of exactly two.
  EXPECT_EQ(PlaceNames[0], "");
  EXPECT_EQ(PlaceAbbrevs[0], "");
  std::map<std::string_view, std::vector<int32_t>> byAbbrev;
  for (int32_t p = 1; p <= 31; ++p) {
    SCOPED_TRACE(p);
    EXPECT_FALSE(PlaceNames[p].empty());
    EXPECT_LE(PlaceNames[p].size(), 13u);
    EXPECT_EQ(PlaceAbbrevs[p].size(), 2u);
    byAbbrev[PlaceAbbrevs[p]].push_back(p);
  }
  // Only places 19 and 31 share one.
  EXPECT_EQ(byAbbrev.size(), 30u);
  EXPECT_EQ(byAbbrev["FC"], (std::vector<int32_t>{19, 31}));
}

TEST(PlaceTableTest, SampledPlaces) {
  struct Row {
    int32_t place;
    std::string_view name, abbrev;
  };
  for (const Row& row : {Row{1, "Inverness", "IV"}, Row{5, "Towards Perth", "IN"}, Row{8, "Port Monteith", "PM"},
                         Row{13, "Cowpark Goods", "CP"}, Row{14, "Station", "ST"}, Row{18, "MoD Forthside", "MD"},
                         Row{19, "Forthbank Cpt", "FC"}, Row{21, "Burghmuir Shd", "BM"}, Row{26, "Polmaise Jn", "PJ"},
                         Row{30, "Edinburgh P", "EP"}, Row{31, "Fallin Coll", "FC"}}) {
    SCOPED_TRACE(row.place);
    EXPECT_EQ(PlaceNames[row.place], row.name);
    EXPECT_EQ(PlaceAbbrevs[row.place], row.abbrev);
  }
}

TEST(PlaceTableTest, LocalAndOutsidePlaces) {
  // Because Members lists in ascending order, these are the complete sets, and 0 is in neither.
  EXPECT_EQ(Members(LocalPlaces), (std::vector<int32_t>{12, 13, 14, 15, 16, 17, 20, 21, 22, 23, 24, 26}));
  EXPECT_EQ(Members(OutsidePlaces), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 27, 28, 29, 30}));
  // The private sidings and the collieries are in neither.
  for (int32_t p : {18, 19, 25, 31}) {
    EXPECT_FALSE(LocalPlaces.Contains(p)) << p;
    EXPECT_FALSE(OutsidePlaces.Contains(p)) << p;
  }
  // Numbers outside 0 to 31, negative or larger, must be reported as absent from both sets.
  for (int32_t outside : {-1, 32, 255, 5000}) {
    EXPECT_FALSE(LocalPlaces.Contains(outside)) << outside;
    EXPECT_FALSE(OutsidePlaces.Contains(outside)) << outside;
  }
}

TEST(TrafficTypeTableTest, FourteenTypesWithFourCharacterShortNames) {
  // Type names are non-empty and at most 20 characters long, and abbreviations are exactly four,
  // blank-padded as "Oil " shows.
  for (int32_t t = 0; t < kTrafficTypeCount; ++t) {
    SCOPED_TRACE(t);
    EXPECT_FALSE(TrafficTypeNames[t].empty());
    EXPECT_LE(TrafficTypeNames[t].size(), 20u);
    EXPECT_EQ(TrafficTypeAbbrevs[t].size(), 4u);
  }
  struct Row {
    int32_t type;
    std::string_view name, abbrev;
  };
  for (const Row& row :
       {Row{0, "Empty stock", "Emty"}, Row{2, "Milk", "Milk"}, Row{6, "Loco Coal", "Loco"}, Row{7, "Cattle", "Catl"},
        Row{10, "Wagons for repair", "Repr"}, Row{12, "Oil", "Oil "}, Row{13, "Coal empties", "Empt"}}) {
    SCOPED_TRACE(row.type);
    EXPECT_EQ(TrafficTypeNames[row.type], row.name);
    EXPECT_EQ(TrafficTypeAbbrevs[row.type], row.abbrev);
  }
}

TEST(WorkRoadsTest, GoodsWorkRoadsHoldFiftySixRoads) {
  // The probes sit on the edges of members, such as 13 and 17 beside 14 and 16, and include
  // out-of-range numbers on both sides.
  EXPECT_EQ(GoodsWorkRoads.Count(), 56);
  for (int32_t road : {14, 16, 21, 80, 94, 95, 99, 119, 127, 131, 161, 164, 170, 209, 220, 223, 228}) {
    EXPECT_TRUE(GoodsWorkRoads.Contains(road)) << road;
  }
  for (int32_t road : {0, 13, 17, 54, 63, 93, 100, 126, 132, 160, 165, 229, 254, 255, -1, 256, 1000}) {
    EXPECT_FALSE(GoodsWorkRoads.Contains(road)) << road;
  }
}

TEST(WorkRoadsTest, ParcelsAreWorkedOnFiveRoads) {
  std::vector<int32_t> roads;
  // The scan runs past both ends of the road numbers, so exactly these five must answer true.
  for (int32_t road = -5; road <= 300; ++road) {
    if (ParcelsWorkRoads.Contains(road)) roads.push_back(road);
  }
  EXPECT_EQ(roads, (std::vector<int32_t>{70, 71, 75, 92, 93}));
}

TEST(NameTablesTest, AreasScreensConditionsAndTrainTypes) {
  EXPECT_EQ(AreaNames, (std::array<std::string_view, 5>{"North", "Middle", "South", "Junction", "Collieries"}));
  // Area and screen names differ only in their fourth entry.
  EXPECT_EQ(ScreenNames, (std::array<std::string_view, 5>{"North", "Middle", "South", "Polmaise Jn", "Collieries"}));
  // The letter strings are compared whole, so any added, removed or reordered letter fails here.
  EXPECT_EQ(LocoConditionLetters, "awcsro");
  EXPECT_EQ(TrainTypeLetters, "ATXRBPMELFKWS");
  EXPECT_EQ(TrainTypeNames[0], "Express psgr");
  EXPECT_EQ(TrainTypeNames[7], "Empty stock");
  EXPECT_EQ(TrainTypeNames[8], "Light engine");
  EXPECT_EQ(TrainTypeNames[10], "Stopping frt");
  EXPECT_EQ(TrainTypeNames[12], "Slow freight");
}

}  // namespace
