/*
 * Holds the game's fixed lookup tables, built at compile time. Loco classes, places and traffic
 * types are each written once as rows, and Column splits every field into its own array, so all
 * the values of one index sit side by side in the source. Place and road sets are made from lists
 * of numbers and ranges, and the area, screen and train type names are given directly. Every array
 * is constinit, so none of them waits on start-up order.
 */
#include "core/tables/constant_tables.h"

namespace {

// Copies one field of every row into an array of the same length; being constexpr, it can fill the
// constinit arrays below: Column(kLocoClassRows, &TLocoClassRow::FreightPower)[18] is 8.
template <typename Row, size_t N, typename Field>
constexpr std::array<Field, N> Column(const std::array<Row, N>& rows, Field Row::*field) {
  std::array<Field, N> column{};
  for (size_t i = 0; i < N; ++i) column[i] = rows[i].*field;
  return column;
}

// The row index is the class number, and each row gives its name and its passenger and freight
// power together.
struct TLocoClassRow {
  std::string_view Name;   // five characters, blank-padded
  int32_t PassengerPower;  // 0..8
  int32_t FreightPower;    // 0..8
};

// clang-format off
constexpr std::array<TLocoClassRow, kLocoClassCount> kLocoClassRows = {{
    // class   Name    Psgr  Frt
    /*  0 */ {"Any  ",    0,    0},
    /*  1 */ {"CR FT",    0,    3},
    /*  2 */ {"CR PT",    2,    0},
    /*  3 */ {"LM 4T",    4,    4},
    /*  4 */ {"C15  ",    2,    0},
    /*  5 */ {"V1   ",    3,    3},
    /*  6 */ {"J88  ",    0,    0},
    /*  7 */ {"N15  ",    3,    3},
    /*  8 */ {"CR 3P",    3,    0},
    /*  9 */ {"CR 2F",    0,    2},
    /* 10 */ {"CR 3F",    0,    3},
    /* 11 */ {"LM 4P",    4,    0},
    /* 12 */ {"Crab ",    5,    5},
    /* 13 */ {"LM 4F",    0,    4},
    /* 14 */ {"LM 5 ",    5,    5},
    /* 15 */ {"Jub  ",    6,    5},
    /* 16 */ {"Scot ",    7,    5},
    /* 17 */ {"PrCor",    8,    5},
    /* 18 */ {"LM 8F",    0,    8},
    /* 19 */ {"A2   ",    8,    6},
    /* 20 */ {"V2   ",    7,    6},
    /* 21 */ {"B1   ",    5,    5},
    /* 22 */ {"D30  ",    3,    0},
    /* 23 */ {"D34  ",    3,    0},
    /* 24 */ {"D11  ",    3,    2},
    /* 25 */ {"D49  ",    4,    0},
    /* 26 */ {"J35  ",    0,    3},
    /* 27 */ {"J37  ",    0,    5},
    /* 28 */ {"J36  ",    0,    2},
    /* 29 */ {"J38  ",    0,    6},
    /* 30 */ {"Brit ",    7,    7},
    /* 31 */ {"Clan ",    6,    6},
    /* 32 */ {"St 5 ",    5,    5},
    /* 33 */ {"WD 8F",    0,    8},
}};
// clang-format on

struct TPlaceRow {
  std::string_view Name;    // up to 13 characters
  std::string_view Abbrev;  // two characters
};

// clang-format off
constexpr std::array<TPlaceRow, 32> kPlaceRows = {{
    // place   Name            Abbrev
    /*  0 */ {"",              ""},
    /*  1 */ {"Inverness",     "IV"},
    /*  2 */ {"Aberdeen",      "AB"},
    /*  3 */ {"Dundee",        "DD"},
    /*  4 */ {"Perth",         "PE"},
    /*  5 */ {"Towards Perth", "IN"},
    /*  6 */ {"Crieff",        "CR"},
    /*  7 */ {"Oban",          "OB"},
    /*  8 */ {"Port Monteith", "PM"},
    /*  9 */ {"Alloa",         "AL"},
    /* 10 */ {"Kinross",       "KR"},
    /* 11 */ {"Dunfermline",   "DF"},
    /* 12 */ {"Shore Road",    "SR"},
    /* 13 */ {"Cowpark Goods", "CP"},
    /* 14 */ {"Station",       "ST"},
    /* 15 */ {"Up Yard",       "UY"},
    /* 16 */ {"CR Goods",      "CG"},
    /* 17 */ {"Gas Works",     "GW"},
    /* 18 */ {"MoD Forthside", "MD"},
    /* 19 */ {"Forthbank Cpt", "FC"},
    /* 20 */ {"Down Yard",     "DY"},
    /* 21 */ {"Burghmuir Shd", "BM"},
    /* 22 */ {"Grain Store",   "GS"},
    /* 23 */ {"Kerse Mill",    "KM"},
    /* 24 */ {"Cape Asbestos", "CA"},
    /* 25 */ {"Millhall Coll", "MC"},
    /* 26 */ {"Polmaise Jn",   "PJ"},
    /* 27 */ {"Larbert",       "LA"},
    /* 28 */ {"Glasgow",       "GL"},
    /* 29 */ {"Coatbridge",    "CO"},
    /* 30 */ {"Edinburgh P",   "EP"},
    /* 31 */ {"Fallin Coll",   "FC"},
}};
// clang-format on

struct TTrafficTypeRow {
  std::string_view Name;    // up to 20 characters
  std::string_view Abbrev;  // four characters, blank-padded
};

// clang-format off
constexpr std::array<TTrafficTypeRow, kTrafficTypeCount> kTrafficTypeRows = {{
    // type    Name                Abbrev
    /*  0 */ {"Empty stock",       "Emty"},
    /*  1 */ {"Parcels",           "Pcls"},
    /*  2 */ {"Milk",              "Milk"},
    /*  3 */ {"General",           "Genl"},
    /*  4 */ {"Vans",              "Vans"},
    /*  5 */ {"Coal",              "Coal"},
    /*  6 */ {"Loco Coal",         "Loco"},
    /*  7 */ {"Cattle",            "Catl"},
    /*  8 */ {"Timber",            "Timb"},
    /*  9 */ {"Engineers",         "Engr"},
    /* 10 */ {"Wagons for repair", "Repr"},
    /* 11 */ {"Ballast",           "Ball"},
    /* 12 */ {"Oil",               "Oil "},
    /* 13 */ {"Coal empties",      "Empt"},
}};
// clang-format on

}  // namespace

// All three come from the same rows, so index n of each is class n: index 17 is "PrCor" with
// powers 8 and 5.
constinit const std::array<std::string_view, kLocoClassCount> LocoClassNames =
    Column(kLocoClassRows, &TLocoClassRow::Name);
constinit const std::array<int32_t, kLocoClassCount> ClassPassengerPower =
    Column(kLocoClassRows, &TLocoClassRow::PassengerPower);
constinit const std::array<int32_t, kLocoClassCount> ClassFreightPower =
    Column(kLocoClassRows, &TLocoClassRow::FreightPower);

// Index 0 is an empty name and abbreviation. The abbreviations repeat: places 19 and 31 are both
// "FC", so an abbreviation alone does not tell them apart.
constinit const std::array<std::string_view, 32> PlaceNames = Column(kPlaceRows, &TPlaceRow::Name);
constinit const std::array<std::string_view, 32> PlaceAbbrevs = Column(kPlaceRows, &TPlaceRow::Abbrev);
// Neither this list nor the outside one names place 0 or places 18, 19, 25 and 31, so those places
// are in neither set.
constinit const TPlaceSet LocalPlaces = PlaceSetOf("12-17, 20-24, 26");
constinit const TPlaceSet OutsidePlaces = PlaceSetOf("1-11, 27-30");

// The index is the traffic type; every abbreviation is four characters, blank-padded, as in "Oil "
// at 12.
constinit const std::array<std::string_view, kTrafficTypeCount> TrafficTypeNames =
    Column(kTrafficTypeRows, &TTrafficTypeRow::Name);
constinit const std::array<std::string_view, kTrafficTypeCount> TrafficTypeAbbrevs =
    Column(kTrafficTypeRows, &TTrafficTypeRow::Abbrev);

// The road lists use the same notation of numbers and ranges, and RoadSetOf reads them at compile
// time, since the sets are constinit.
constinit const TRoadSet GoodsWorkRoads = RoadSetOf(
    "14, 15, 16, 21, 35, 36, 41, 51, 52, 53, 55, 56, 59, 60, 61, 62, 64, 65, 66, 80, 94-99, 119, 127-131, "
    "147, 148, 149, 161-164, 169, 170, 199, 200, 201, 207, 208, 209, 214, 215, 220-223, 226, 227, 228");
constinit const TRoadSet ParcelsWorkRoads = RoadSetOf("70, 71, 75, 92, 93");

// The area and screen lists have the same order and differ only at index 3, where the screen list
// shows "Polmaise Jn", the name of place 26.
constinit const std::array<std::string_view, 5> AreaNames = {
    "North", "Middle", "South", "Junction", "Collieries",
};
constinit const std::array<std::string_view, 5> ScreenNames = {
    "North", "Middle", "South", "Polmaise Jn", "Collieries",
};

// Types 0..7 are the passenger group, 8..12 the freight group.
// clang-format off
constinit const std::array<std::string_view, kTrainTypeCount> TrainTypeNames = {{
    // type letter  name
    /*  0 A */ "Express psgr",
    /*  1 T */ "Troop train",
    /*  2 X */ "Excursion",
    /*  3 R */ "Relief psgr",
    /*  4 B */ "Passenger",
    /*  5 P */ "Parcels",
    /*  6 M */ "Milk train",
    /*  7 E */ "Empty stock",
    /*  8 L */ "Light engine",
    /*  9 F */ "Fast freight",
    /* 10 K */ "Stopping frt",
    /* 11 W */ "Work train",
    /* 12 S */ "Slow freight",
}};
// clang-format on
