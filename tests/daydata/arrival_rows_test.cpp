/*
 * Checks the weekday, Saturday and Sunday arrival tables against fixed counts, against rows
 * written out field by field, and against the day's traffic and departure tables. Each day's
 * tables are bundled in Days as spans, and small helpers find rows by code with a linear,
 * case-sensitive scan. Arrival rows point into a shared portion table by FirstPortion and
 * PortionCount, and origin groups point into the arrival rows by FirstRow and RowCount; the rows
 * after the last group are the local trips and then 544X. DepartureGuards follows departure guard
 * chains to the optional train whose draw decides a row, so the tests can check that anything an
 * arrival names is added whenever the arrival is.
 */
#include "daydata/arrival_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "daydata/departure_rows.h"
#include "daydata/traffic_rows.h"

namespace {

// Train types (TTrainType); 0..7 are the passenger group.
constexpr uint8_t A = 0;
// Only the type numbers the expectations use get a letter; 1, 3 and 6 are left out, and because
// the by-type counts are compared as whole maps, no arrival row may carry one of those types.
constexpr uint8_t X = 2;
constexpr uint8_t B = 4;
constexpr uint8_t P = 5;
constexpr uint8_t E = 7;
constexpr uint8_t L = 8;
constexpr uint8_t F = 9;
constexpr uint8_t K = 10;
constexpr uint8_t W = 11;
constexpr uint8_t S = 12;
// Any type at or above this value is freight; the tests use >= here, so L (8) counts as freight as
// well.
constexpr uint8_t FirstFreightType = 8;

// Place numbers as they appear in the FromPlace and AtPlace fields; only the places the
// expectations name are given here.
constexpr int32_t Station = 14;
constexpr int32_t UpYard = 15;
constexpr int32_t DownYard = 20;
constexpr int32_t PolmaiseJn = 26;
constexpr int32_t ShoreRoad = 12;
constexpr int32_t TowardsPerth = 5;
constexpr int32_t MoDForthside = 18;
constexpr int32_t ForthbankCpt = 19;
constexpr int32_t MillhallColl = 25;
constexpr int32_t FallinColl = 31;

// LocoDiagram value for a row that brings no loco of its own; the loco tests count every other
// value as an own loco.
constexpr int32_t NoLoco = 999;

// One day's tables, held as non-owning views of the daydata arrays; Name appears only in traces
// and failure messages.
struct TDayArrivals {
  const char* Name;
  std::span<const TArrivalRow> Arrivals;
  std::span<const TArrivalPortionRow> Portions;
  std::span<const TArrivalGroupRow> Groups;
  std::span<const TTrafficRow> Traffic;
  std::span<const TDepartureRow> Departures;
};

// The order here must match the Weekday, Saturday and Sunday indices below, because every per-day
// expectation array is indexed the same way.
const TDayArrivals Days[] = {
    {"Weekday", WeekdayArrivalRows, WeekdayArrivalPortionRows, WeekdayArrivalGroups,
     WeekdayTrafficRows, WeekdayDepartureRows},
    {"Saturday", SaturdayArrivalRows, SaturdayArrivalPortionRows, SaturdayArrivalGroups,
     SaturdayTrafficRows, SaturdayDepartureRows},
    {"Sunday", SundayArrivalRows, SundayArrivalPortionRows, SundayArrivalGroups,
     SundayTrafficRows, SundayDepartureRows},
};

// Indices into Days and into each per-day expectation array.
constexpr size_t Weekday = 0;
constexpr size_t Saturday = 1;
constexpr size_t Sunday = 2;

// A row's further portions are contiguous in the day's portion table. The caller must make sure
// FirstPortion + PortionCount does not exceed the table size, which the order test asserts before
// it slices.
std::span<const TArrivalPortionRow> PortionsOf(const TDayArrivals& day, const TArrivalRow& row) {
  return day.Portions.subspan(row.FirstPortion, row.PortionCount);
}

// Returns the first row whose code matches exactly, or nullptr. The match is case-sensitive, so
// "025b" and "025B" find different rows. Several tests dereference the result directly, so the
// codes they name must exist.
const TArrivalRow* FindArrival(const TDayArrivals& day, std::string_view code) {
  for (const TArrivalRow& row : day.Arrivals) {
    if (row.Code == code) return &row;
  }
  return nullptr;
}

// Same linear, case-sensitive search as FindArrival, over the day's traffic rows.
const TTrafficRow* FindTraffic(const TDayArrivals& day, std::string_view code) {
  for (const TTrafficRow& row : day.Traffic) {
    if (row.Code == code) return &row;
  }
  return nullptr;
}

// The cast to unsigned char is needed because passing a negative char to std::isdigit is
// undefined.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// A blank formation names nothing. Otherwise a first character at or below '9' marks a departure
// code, so "11F#" and "506B" name departures, while "MhCh", "Cow4" and "ECSh" name traffic groups.
// It reads code[0] without a check, so the code must not be empty; the tables' formations are
// always four characters.
bool NamesDeparture(std::string_view code) { return code != "    " && code[0] <= '9'; }

// Diagram number and leg letter, either case ("025b").
bool HasTrainCodeForm(std::string_view code) {
  // "025b" passes: three digits and then a letter. "11S#" fails because its third character is a
  // letter and its fourth is '#'.
  return code.size() == 4 && IsDigit(code[0]) && IsDigit(code[1]) && IsDigit(code[2]) &&
         std::isalpha(static_cast<unsigned char>(code[3])) != 0;
}

// A train or trip, or a place's traffic pseudo-departure ("11S#", "28F#").
bool HasDepartureForm(std::string_view code) {
  // Example: "28F#" has prefix "28", which is in the set, then 'F' and '#', so it passes. "12S#"
  // fails because "12" is not one of the listed prefixes.
  if (HasTrainCodeForm(code)) return true;
  static const std::set<std::string_view> pseudoPlaces = {"01", "02", "03", "04", "05", "06", "07",
                                                          "08", "09", "10", "11", "27", "28", "29"};
  return code.size() == 4 && pseudoPlaces.count(code.substr(0, 2)) == 1 &&
         (code[2] == 'S' || code[2] == 'F') && code[3] == '#';
}

// The four places whose origin groups hold releases; the release and loco tests treat only these
// places that way.
bool IsReleaseGroup(int32_t place) {
  return place == MoDForthside || place == ForthbankCpt || place == MillhallColl || place == FallinColl;
}

// The rows that belong to no origin group: the local trips, then 544X.
std::span<const TArrivalRow> RowsAfterTheGroups(const TDayArrivals& day) {
  // The groups are contiguous from row 0 (the group test asserts this), so every row after the
  // last group's end belongs to no group. Calling back() requires at least one group.
  const TArrivalGroupRow& last = day.Groups.back();
  return day.Arrivals.subspan(last.FirstRow + last.RowCount);
}

// Every row is counted exactly once as blank, departure-formed or traffic-formed, so for each day
// the three counts add up to its row total: weekday 210 + 24 + 8 = 242.
TEST(ArrivalRowsTest, CountsOfRowsPortionsAndFormations) {
  struct TCounts {
    size_t Arrivals;
    int PortionsToDepartures;
    int PortionsToTraffic;
    int FormedByDeparture;
    int FormedByTraffic;
    int NotFormed;
  };
  // Per day: rows, portions naming departures, portions naming traffic, and row formations by
  // kind. Weekday portions total 81 + 92 = 173.
  const TCounts expected[] = {{242, 81, 92, 210, 24, 8}, {211, 76, 55, 190, 14, 7}, {50, 7, 5, 47, 0, 3}};
  for (size_t d = 0; d < std::size(Days); ++d) {
    const TDayArrivals& day = Days[d];
    SCOPED_TRACE(day.Name);
    EXPECT_EQ(day.Arrivals.size(), expected[d].Arrivals);
    EXPECT_EQ(day.Portions.size(), size_t(expected[d].PortionsToDepartures + expected[d].PortionsToTraffic));
    int toDepartures = 0;
    for (const TArrivalPortionRow& portion : day.Portions) {
      if (NamesDeparture(portion.Formation)) ++toDepartures;
    }
    EXPECT_EQ(toDepartures, expected[d].PortionsToDepartures);
    int byDeparture = 0;
    int byTraffic = 0;
    int none = 0;
    for (const TArrivalRow& row : day.Arrivals) {
      // The blank case has to be tested first: NamesDeparture returns false for "    ", so without
      // this branch blank rows would be counted as traffic-formed.
      if (row.Formation == "    ") {
        ++none;
      } else if (NamesDeparture(row.Formation)) {
        ++byDeparture;
      } else {
        ++byTraffic;
      }
    }
    EXPECT_EQ(byDeparture, expected[d].FormedByDeparture);
    EXPECT_EQ(byTraffic, expected[d].FormedByTraffic);
    EXPECT_EQ(none, expected[d].NotFormed);
  }
}

// Portions must be laid out in arrival order with no gaps or overlaps, and each portion must carry
// its arrival's code.
TEST(ArrivalRowsTest, EachArrivalsPortionsFollowInOrderAndNameIt) {
  for (const TDayArrivals& day : Days) {
    SCOPED_TRACE(day.Name);
    int32_t next = 0;
    for (const TArrivalRow& row : day.Arrivals) {
      SCOPED_TRACE(std::string(row.Code));
      // An ASSERT failure ends the whole test, which is needed here because after one misaligned
      // row every later row would be misaligned too.
      ASSERT_EQ(row.FirstPortion, next);
      // Checked before PortionsOf slices, so the subspan stays inside the table.
      ASSERT_LE(size_t(row.FirstPortion + row.PortionCount), day.Portions.size());
      for (const TArrivalPortionRow& portion : PortionsOf(day, row)) {
        EXPECT_EQ(portion.ArrivalCode, row.Code);
      }
      next += row.PortionCount;
    }
    // The last row's end has to reach the end of the table, so no trailing portion is left without
    // an arrival.
    EXPECT_EQ(size_t(next), day.Portions.size());
  }
}

TEST(ArrivalRowsTest, GroupsStandInPlaceOrderWithTheirRowsInTimeOrder) {
  // Every day lists all nineteen places in ascending order, including groups with zero rows. The
  // weekday rows add up to 224, and with the 18 rows after the groups that gives 242; Saturday
  // gives 199 + 12 = 211 and Sunday 49 + 1 = 50.
  const std::vector<int32_t> groupPlaces = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 18, 19, 25, 27, 28, 29, 30, 31};
  const std::vector<int> rowsPerGroup[] = {
      {7, 13, 7, 21, 5, 1, 13, 1, 9, 4, 9, 5, 4, 21, 5, 42, 23, 7, 27},
      {9, 19, 7, 16, 3, 3, 15, 1, 12, 4, 11, 4, 3, 8, 0, 51, 19, 7, 7},
      {4, 9, 4, 6, 0, 1, 1, 1, 0, 1, 3, 0, 0, 0, 1, 12, 4, 2, 0},
  };
  const size_t rowsAfterGroups[] = {18, 12, 1};
  for (size_t d = 0; d < std::size(Days); ++d) {
    const TDayArrivals& day = Days[d];
    SCOPED_TRACE(day.Name);
    std::vector<int32_t> places;
    std::vector<int> counts;
    int32_t next = 0;
    for (const TArrivalGroupRow& group : day.Groups) {
      SCOPED_TRACE(group.Place);
      places.push_back(group.Place);
      counts.push_back(group.RowCount);
      ASSERT_EQ(group.FirstRow, next);
      // Starting at -1 lets the first row pass, and equal times are allowed. A time is Hour * 60 +
      // Minute, so 13:14 gives 794, and an hour of 24 sorts after the day's other rows.
      int32_t previousTime = -1;
      for (const TArrivalRow& row : day.Arrivals.subspan(group.FirstRow, group.RowCount)) {
        EXPECT_EQ(row.FromPlace, group.Place) << row.Code;
        const int32_t time = row.Hour * 60 + row.Minute;
        EXPECT_GE(time, previousTime) << row.Code;
        previousTime = time;
      }
      next += group.RowCount;
    }
    EXPECT_EQ(places, groupPlaces);
    EXPECT_EQ(counts, rowsPerGroup[d]);
    EXPECT_EQ(RowsAfterTheGroups(day).size(), rowsAfterGroups[d]);
  }
}

// Apart from the final 544X, the rows after the groups must have strictly increasing codes, must
// start at one of four layout places, and must end at a different place.
TEST(ArrivalRowsTest, LocalTripsFollowTheGroupsInCodeOrderThen544X) {
  for (const TDayArrivals& day : Days) {
    SCOPED_TRACE(day.Name);
    const std::span<const TArrivalRow> rest = RowsAfterTheGroups(day);
    // Required before calling back() and first(size - 1), both of which need a non-empty span.
    ASSERT_FALSE(rest.empty());
    EXPECT_EQ(rest.back().Code, "544X");
    std::string_view previous;
    for (const TArrivalRow& trip : rest.first(rest.size() - 1)) {
      SCOPED_TRACE(std::string(trip.Code));
      // Comparison is lexicographic; previous starts empty, so the first code always compares
      // greater.
      EXPECT_GT(trip.Code, previous);
      previous = trip.Code;
      const std::set<int32_t> layoutOrigins = {Station, UpYard, 21, PolmaiseJn};
      EXPECT_EQ(layoutOrigins.count(trip.FromPlace), 1u);
      EXPECT_NE(trip.AtPlace, trip.FromPlace);
    }
  }
}

// One expected further portion, compared field by field and in table order.
struct TPortionCase {
  const char* Formation;
  int32_t Vehicles;
  TArrivalGuard Guard;
  const char* GuardCode;
};

// One expected arrival row. Day indexes Days, and Portions must match the row's further portions
// exactly, in both count and order.
struct TArrivalCase {
  size_t Day;
  int32_t FromPlace;
  int32_t Hour;
  int32_t Minute;
  int32_t AtPlace;
  const char* Code;
  const char* Formation;
  const char* OriginText;
  int32_t Coaches;
  int32_t PortionVehicles;
  int32_t LocoDiagram;
  int32_t LocoCond;
  uint8_t Type;
  TArrivalGuard Guard;
  const char* GuardCode;
  std::vector<TPortionCase> Portions;
};

// The rows the timetable states in full, and rows that show one rule each.
const TArrivalCase ArrivalCases[] = {
    // The placeholder that holds index 1 and is never admitted.
    {Weekday, 1, 0, 1, TowardsPerth, "544Z", "    ", "Annesley", 0, 0, 544, 98, S, agNone, "    ", {}},
    {Saturday, 1, 0, 1, TowardsPerth, "544Z", "    ", "Annesley", 0, 0, 544, 98, S, agNone, "    ", {}},
    {Sunday, 1, 0, 1, TowardsPerth, "544Z", "    ", "Annesley", 0, 0, 544, 98, S, agNone, "    ", {}},
    // The returning-loco arrival, from Oban but on a Sunday from place 5.
    {Weekday, 7, 1, 0, Station, "544X", "    ", "Kinbuck", 0, 0, 544, 97, L, agNone, "    ", {}},
    {Saturday, 7, 1, 0, Station, "544X", "    ", "Kinbuck", 0, 0, 544, 97, L, agNone, "    ", {}},
    {Sunday, TowardsPerth, 1, 0, Station, "544X", "    ", "Kinbuck", 0, 0, 544, 97, L, agNone, "    ", {}},
    // The first arrival of a weekday, already on its approach at the start.
    {Weekday, 28, 0, 4, Station, "412A", "412B", "Glasgow B", 8, 8, 412, 99, A, agNone, "    ", {}},
    // A local trip and its own departure's return.
    {Weekday, UpYard, 22, 5, PolmaiseJn, "501C", "501D", "Up Yard", 0, 0, NoLoco, 99, S, agNone, "    ", {}},
    {Weekday, 8, 13, 14, UpYard, "555B", "435B", "PtMenteith", 0, 0, NoLoco, 0, K, agRun, "555A",
     {{"11F#", 0, agNone, "    "},
      {"29S#", 0, agNone, "    "},
      {"Cow4", 0, agExtraInboundWagons, "    "},
      {"MhCh", 0, agNone, "    "}}},
    {Weekday, 4, 18, 52, UpYard, "437C", "437D", "Perth", 0, 0, 437, 99, S, agNone, "    ",
     {{"DYd5", 0, agExtraInboundWagons, "    "}}},
    {Weekday, 10, 9, 28, Station, "481A", "481B", "Dollar", 4, 4, 481, 98, B, agNone, "    ",
     {{"700B", 0, agRandomBelowTwiceLevel, "    "}}},
    {Weekday, 11, 6, 10, UpYard, "300A", "538A", "EdinburghW", 0, 0, 300, 0, S, agNone, "    ",
     {{"555A", 0, agRun, "555A"},
      {"ShoA", 0, agNone, "    "},
      {"Gas5", 0, agNone, "    "},
      {"505A", 0, agNone, "    "},
      {"29S#", 0, agNone, "    "}}},
    // A release: received at its own place, no loco, fit.
    {Weekday, MillhallColl, 12, 10, MillhallColl, "025R", "526C", "MillHall C", 0, 0, NoLoco, 99, S, agRun, "526C", {}},
    {Weekday, MillhallColl, 15, 10, MillhallColl, "025b", "01S#", "MillHall C", 0, 0, NoLoco, 99, S, agNone, "    ", {}},
    {Weekday, MillhallColl, 8, 0, MillhallColl, "025B", "506B", "MillHall C", 0, 0, NoLoco, 99, S, agNone, "    ", {}},
    {Weekday, MoDForthside, 9, 15, MoDForthside, "018A", "04F#", "MoD Forthsi", 0, 0, NoLoco, 99, S, agNone, "    ", {}},
    // Coaches are the first portion plus the further ones...
    {Weekday, 3, 13, 11, Station, "859C", "705B", "Dundee", 8, 1, NoLoco, 99, A, agNone, "    ", {{"859D", 7, agNone, "    "}}},
    {Weekday, 30, 23, 7, Station, "853J", "ECSh", "Edinburgh P", 5, 3, NoLoco, 0, B, agNone, "    ",
     {{"850D", 1, agNone, "    "}, {"866Z", 1, agNone, "    "}}},
    // ...except on Saturday's 866E, which shows 5 for portions of 3 and 1.
    {Saturday, 30, 23, 7, Station, "866E", "511K", "Edinburgh P", 5, 3, NoLoco, 0, B, agNone, "    ",
     {{"850D", 1, agNone, "    "}}},
    // Two portions each for two departures, kept as they stand.
    {Saturday, 28, 13, 36, DownYard, "887A", "506Z", "Glasgow B", 0, 0, 887, 98, S, agNone, "    ",
     {{"506Z", 0, agNone, "    "}, {"508Z", 0, agNone, "    "}, {"508Z", 0, agNone, "    "}}},
    // No formation, but further portions.
    {Sunday, 11, 3, 25, UpYard, "541A", "    ", "EdinburghW", 0, 0, 541, 0, S, agNone, "    ",
     {{"07S#", 0, agNone, "    "}, {"MhC2", 0, agNone, "    "}}},
    {Sunday, 27, 17, 0, DownYard, "503B", "503Z", "Larbert", 0, 0, NoLoco, 0, W, agRun, "503A", {}},
    {Sunday, 10, 16, 30, ShoreRoad, "556B", "556Z", "Kinross Jn", 0, 0, NoLoco, 0, W, agRun, "556A", {}},
};

// A missing case code fails the ASSERT and ends the test. The field checks are followed by a check
// that every day's table starts with the 544Z placeholder.
TEST(ArrivalRowsTest, TellingRowsFieldByField) {
  for (const TArrivalCase& c : ArrivalCases) {
    const TDayArrivals& day = Days[c.Day];
    SCOPED_TRACE(std::string(day.Name) + " " + c.Code);
    const TArrivalRow* row = FindArrival(day, c.Code);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->FromPlace, c.FromPlace);
    EXPECT_EQ(row->Hour, c.Hour);
    EXPECT_EQ(row->Minute, c.Minute);
    EXPECT_EQ(row->AtPlace, c.AtPlace);
    EXPECT_EQ(row->Formation, c.Formation);
    EXPECT_EQ(row->OriginText, c.OriginText);
    EXPECT_EQ(row->Coaches, c.Coaches);
    EXPECT_EQ(row->PortionVehicles, c.PortionVehicles);
    EXPECT_EQ(row->LocoDiagram, c.LocoDiagram);
    EXPECT_EQ(row->LocoCond, c.LocoCond);
    EXPECT_EQ(row->Type, c.Type);
    EXPECT_EQ(row->Guard, c.Guard);
    EXPECT_EQ(row->GuardCode, c.GuardCode);
    const std::span<const TArrivalPortionRow> portions = PortionsOf(day, *row);
    // Asserting the count first keeps the indexed comparison below inside c.Portions.
    ASSERT_EQ(portions.size(), c.Portions.size());
    for (size_t i = 0; i < portions.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(portions[i].Formation, c.Portions[i].Formation);
      EXPECT_EQ(portions[i].Vehicles, c.Portions[i].Vehicles);
      EXPECT_EQ(portions[i].Guard, c.Portions[i].Guard);
      EXPECT_EQ(portions[i].GuardCode, c.Portions[i].GuardCode);
    }
  }
  for (const TDayArrivals& day : Days) {
    EXPECT_EQ(day.Arrivals.front().Code, "544Z") << day.Name;
  }
}

// Both maps are compared whole, so a type or place that is not listed must not occur at all. The
// weekday type counts add up to 110 + 49 + 38 + 18 + 12 + 7 + 3 + 3 + 2 = 242.
TEST(ArrivalRowsTest, RowsByTypeAndByReceivingPlace) {
  const std::map<uint8_t, int> byType[] = {
      {{S, 110}, {A, 49}, {B, 38}, {F, 18}, {K, 12}, {L, 7}, {E, 3}, {P, 3}, {X, 2}},
      {{A, 73}, {S, 56}, {B, 39}, {F, 16}, {K, 9}, {L, 6}, {X, 5}, {E, 4}, {P, 3}},
      {{A, 18}, {S, 11}, {X, 9}, {F, 5}, {B, 2}, {W, 2}, {E, 1}, {L, 1}, {P, 1}},
  };
  const std::map<int32_t, int> byPlace[] = {
      {{Station, 116}, {FallinColl, 27}, {UpYard, 25}, {DownYard, 24}, {MillhallColl, 21},
       {PolmaiseJn, 17}, {MoDForthside, 5}, {ForthbankCpt, 4}, {ShoreRoad, 2}, {TowardsPerth, 1}},
      {{Station, 140}, {UpYard, 21}, {DownYard, 20}, {MillhallColl, 8}, {FallinColl, 7},
       {PolmaiseJn, 6}, {MoDForthside, 4}, {ForthbankCpt, 3}, {TowardsPerth, 1}, {ShoreRoad, 1}},
      {{Station, 36}, {UpYard, 7}, {DownYard, 5}, {TowardsPerth, 1}, {ShoreRoad, 1}},
  };
  for (size_t d = 0; d < std::size(Days); ++d) {
    SCOPED_TRACE(Days[d].Name);
    std::map<uint8_t, int> types;
    std::map<int32_t, int> places;
    for (const TArrivalRow& row : Days[d].Arrivals) {
      // operator[] inserts a zero count the first time a key is seen and then increments it.
      ++types[row.Type];
      ++places[row.AtPlace];
    }
    EXPECT_EQ(types, byType[d]);
    EXPECT_EQ(places, byPlace[d]);
  }
}

// Counts the rows with their own loco and the number of rows for each LocoCond value. The weekday
// condition counts add up to 168 + 43 + 29 + 1 + 1 = 242.
TEST(ArrivalRowsTest, LocosAndConditionCodes) {
  const int ownLocos[] = {88, 96, 35};
  const std::map<int32_t, int> conditions[] = {
      {{99, 168}, {98, 43}, {0, 29}, {90, 1}, {97, 1}},
      {{99, 141}, {98, 40}, {0, 28}, {94, 1}, {97, 1}},
      {{99, 27}, {98, 17}, {0, 5}, {97, 1}},
  };
  for (size_t d = 0; d < std::size(Days); ++d) {
    SCOPED_TRACE(Days[d].Name);
    int own = 0;
    std::map<int32_t, int> codes;
    for (const TArrivalRow& row : Days[d].Arrivals) {
      ++codes[row.LocoCond];
      if (row.LocoDiagram == NoLoco) continue;
      ++own;
      // A train that brings its own loco is worked by the loco of its diagram.
      EXPECT_EQ(row.LocoDiagram, std::stoi(std::string(row.Code.substr(0, 3)))) << row.Code;
    }
    EXPECT_EQ(own, ownLocos[d]);
    EXPECT_EQ(codes, conditions[d]);
  }
  // The single odd codes.
  EXPECT_EQ(FindArrival(Days[Weekday], "507D")->LocoCond, 90);
  EXPECT_EQ(FindArrival(Days[Saturday], "370A")->LocoCond, 94);
}

// Rows in a release group must be received at their own place as slow freight, with no loco,
// LocoCond 99, no further portions and a non-blank formation that names a departure.
TEST(ArrivalRowsTest, ReleasesAreSlowWagonsWithoutLocoOrPortions) {
  for (const TDayArrivals& day : Days) {
    SCOPED_TRACE(day.Name);
    for (const TArrivalGroupRow& group : day.Groups) {
      if (!IsReleaseGroup(group.Place)) continue;
      for (const TArrivalRow& row : day.Arrivals.subspan(group.FirstRow, group.RowCount)) {
        SCOPED_TRACE(std::string(row.Code));
        EXPECT_EQ(row.AtPlace, group.Place);
        EXPECT_EQ(row.Type, S);
        EXPECT_EQ(row.LocoDiagram, NoLoco);
        EXPECT_EQ(row.LocoCond, 99);
        EXPECT_EQ(row.PortionCount, 0);
        EXPECT_TRUE(NamesDeparture(row.Formation));
      }
    }
  }
}

// For passenger-group rows, Coaches equals the first portion plus all further portions. For
// example, 859C gives 1 + 7 = 8 and 853J gives 3 + 1 + 1 = 5, while Saturday's 866E gives 3 + 1 =
// 4 against 5. Freight rows must show zero in all three.
TEST(ArrivalRowsTest, CoachesAreTheFirstPortionPlusTheFurtherPortions) {
  struct TCoachRange {
    int32_t Least;
    int32_t Most;
    double Mean;
  };
  const TCoachRange ranges[] = {{2, 11, 6.1}, {2, 11, 6.3}, {3, 11, 7.4}};
  for (size_t d = 0; d < std::size(Days); ++d) {
    const TDayArrivals& day = Days[d];
    SCOPED_TRACE(day.Name);
    // Starting at 1000, above any coach count, lets the first passenger row set the minimum.
    int32_t least = 1000;
    int32_t most = 0;
    int32_t total = 0;
    int trains = 0;
    for (const TArrivalRow& row : day.Arrivals) {
      SCOPED_TRACE(std::string(row.Code));
      int32_t further = 0;
      for (const TArrivalPortionRow& portion : PortionsOf(day, row)) further += portion.Vehicles;
      if (row.Type >= FirstFreightType) {
        EXPECT_EQ(row.Coaches, 0);
        EXPECT_EQ(row.PortionVehicles, 0);
        EXPECT_EQ(further, 0);
        continue;
      }
      least = std::min(least, row.Coaches);
      most = std::max(most, row.Coaches);
      total += row.Coaches;
      ++trains;
      EXPECT_GT(row.PortionVehicles, 0);
      if (d == Saturday && row.Code == "866E") {
        EXPECT_EQ(row.PortionVehicles + further, row.Coaches - 1);
      } else {
        EXPECT_EQ(row.PortionVehicles + further, row.Coaches);
      }
    }
    EXPECT_EQ(least, ranges[d].Least);
    EXPECT_EQ(most, ranges[d].Most);
    // The mean is taken over passenger-group rows only, with a tolerance of 0.05 because the
    // expectations are rounded to one decimal place.
    EXPECT_NEAR(double(total) / trains, ranges[d].Mean, 0.05);
  }
}

// Every traffic code named by a row's formation or by a portion must exist in the day's traffic
// table, and its vehicle count must match that group's Vehicles.
TEST(ArrivalRowsTest, CoachingPortionsHaveTheirGroupsVehicles) {
  for (const TDayArrivals& day : Days) {
    SCOPED_TRACE(day.Name);
    for (const TArrivalRow& row : day.Arrivals) {
      SCOPED_TRACE(std::string(row.Code));
      // Blank formations are skipped here. Portions need no blank check because the form test
      // rules out blank portion formations.
      if (row.Formation != "    " && !NamesDeparture(row.Formation)) {
        const TTrafficRow* group = FindTraffic(day, row.Formation);
        ASSERT_NE(group, nullptr) << row.Formation;
        EXPECT_EQ(row.PortionVehicles, group->Vehicles) << row.Formation;
      }
      for (const TArrivalPortionRow& portion : PortionsOf(day, row)) {
        if (NamesDeparture(portion.Formation)) continue;
        const TTrafficRow* group = FindTraffic(day, portion.Formation);
        ASSERT_NE(group, nullptr) << portion.Formation;
        EXPECT_EQ(portion.Vehicles, group->Vehicles) << portion.Formation;
      }
    }
  }
}

// Within one day, a traffic group may be named only once across all row formations and portions.
// Departure codes may repeat; Saturday's 887A names 508Z twice.
TEST(ArrivalRowsTest, NoTrafficGroupIsBroughtTwice) {
  for (const TDayArrivals& day : Days) {
    SCOPED_TRACE(day.Name);
    std::set<std::string_view> brought;
    auto bring = [&](std::string_view code) {
      if (code == "    " || NamesDeparture(code)) return;
      // insert reports false in .second when the code is already present, which flags the repeat.
      EXPECT_TRUE(brought.insert(code).second) << code;
    };
    for (const TArrivalRow& row : day.Arrivals) bring(row.Formation);
    for (const TArrivalPortionRow& portion : day.Portions) bring(portion.Formation);
  }
}

// Arrival codes are unique per day and in train-code form. Every formation and guard code is four
// characters long, a departure-named formation has departure form, and an agRun guard holds a
// train code while any other guard holds blanks.
TEST(ArrivalRowsTest, CodesAreUniqueTrainCodesAndEveryNamedCodeHasItsForm) {
  for (const TDayArrivals& day : Days) {
    SCOPED_TRACE(day.Name);
    std::set<std::string_view> codes;
    for (const TArrivalRow& row : day.Arrivals) {
      SCOPED_TRACE(std::string(row.Code));
      EXPECT_TRUE(HasTrainCodeForm(row.Code));
      EXPECT_TRUE(codes.insert(row.Code).second) << "code twice";
      EXPECT_EQ(row.Formation.size(), 4u);
      if (NamesDeparture(row.Formation)) {
        EXPECT_TRUE(HasDepartureForm(row.Formation)) << row.Formation;
      }
      EXPECT_EQ(row.GuardCode.size(), 4u);
      if (row.Guard == agRun) {
        EXPECT_TRUE(HasTrainCodeForm(row.GuardCode)) << row.GuardCode;
      } else {
        EXPECT_EQ(row.GuardCode, "    ");
      }
      // Arrival rows are guarded only by the departures they depend on.
      EXPECT_TRUE(row.Guard == agNone || row.Guard == agRun);
    }
    for (const TArrivalPortionRow& portion : day.Portions) {
      SCOPED_TRACE(std::string(portion.ArrivalCode) + " +" + std::string(portion.Formation));
      // Asserted first because NamesDeparture reads the first character.
      ASSERT_EQ(portion.Formation.size(), 4u);
      EXPECT_NE(portion.Formation, "    ");
      if (NamesDeparture(portion.Formation)) {
        EXPECT_TRUE(HasDepartureForm(portion.Formation));
      }
      if (portion.Guard == agRun) {
        EXPECT_TRUE(HasTrainCodeForm(portion.GuardCode));
      } else {
        EXPECT_EQ(portion.GuardCode, "    ");
      }
    }
  }
  // Codes that differ only in case are different arrivals.
  for (std::string_view code : {"025b", "025B", "031a", "031A", "031b", "031B"}) {
    EXPECT_NE(FindArrival(Days[Weekday], code), nullptr) << code;
  }
}

TEST(ArrivalRowsTest, BookedTimes) {
  // Latest booked minute per day: 24:04 is 1444 for weekday and Saturday, and 23:54 is 1434 for
  // Sunday.
  const int32_t last[] = {24 * 60 + 4, 24 * 60 + 4, 23 * 60 + 54};
  for (size_t d = 0; d < std::size(Days); ++d) {
    SCOPED_TRACE(Days[d].Name);
    // Starting at 10000, above any booked minute, lets the first row set the minimum.
    int32_t earliest = 10000;
    int32_t latest = 0;
    for (const TArrivalRow& row : Days[d].Arrivals) {
      EXPECT_GE(row.Minute, 0);
      EXPECT_LE(row.Minute, 59);
      earliest = std::min(earliest, row.Hour * 60 + row.Minute);
      latest = std::max(latest, row.Hour * 60 + row.Minute);
    }
    // No arrival is booked at 00.00, which would read as not running.
    EXPECT_EQ(earliest, 1);
    EXPECT_EQ(latest, last[d]);
  }
}

// PortionCount counts further portions only. Specific rows are checked first, then each day's
// maximum, which must match them.
TEST(ArrivalRowsTest, MostFurtherPortionsOnOneRow) {
  EXPECT_EQ(FindArrival(Days[Weekday], "556B")->PortionCount, 9);
  EXPECT_EQ(FindArrival(Days[Saturday], "556B")->PortionCount, 9);
  // 632A has nine portions in all, eight of them further ones.
  EXPECT_EQ(FindArrival(Days[Weekday], "632A")->PortionCount, 8);
  EXPECT_EQ(FindArrival(Days[Saturday], "632A")->PortionCount, 8);
  EXPECT_EQ(FindArrival(Days[Sunday], "560A")->PortionCount, 5);
  const int most[] = {9, 9, 5};
  for (size_t d = 0; d < std::size(Days); ++d) {
    int32_t longest = 0;
    for (const TArrivalRow& row : Days[d].Arrivals) longest = std::max(longest, row.PortionCount);
    EXPECT_EQ(longest, most[d]) << Days[d].Name;
  }
}

// Lists exactly which rows and portions carry a guard on each day. Rows are compared as
// code-to-guard-code maps; portions are compared as sorted lists that include the guard kind.
TEST(ArrivalRowsTest, GuardedRowsAreExactlyTheOnesThatDependOnOptionalTrains) {
  using Guards = std::map<std::string_view, std::string_view>;
  const Guards guarded[] = {
      {{"443A", "443B"}, {"956C", "956B"}, {"956A", "956B"}, {"941C", "941B"}, {"941A", "941B"},
       {"730C", "730B"}, {"730A", "730B"}, {"555B", "555A"}, {"025C", "896B"}, {"025D", "896B"},
       {"896A", "896B"}, {"031B", "896B"}, {"025E", "507C"}, {"025F", "507C"}, {"507D", "507C"},
       {"031C", "507C"}, {"025R", "526C"}, {"526D", "526C"}, {"031T", "526C"}, {"031U", "526C"},
       {"740A", "740B"}, {"031D", "740B"}, {"031E", "740B"}, {"031F", "740B"}, {"526B", "526A"}},
      {{"970C", "970B"}, {"970A", "970B"}, {"516B", "516A"}, {"555B", "555A"}, {"370A", "370B"},
       {"370C", "370B"}, {"552B", "552A"}, {"893A", "893B"}},
      {{"413A", "413B"}, {"413C", "413B"}, {"415A", "415B"}, {"415C", "415B"}, {"652D", "555A"},
       {"555B", "555A"}, {"652A", "555A"}, {"556B", "556A"}, {"503B", "503A"}},
  };
  struct TGuardedPortion {
    std::string_view Arrival;
    std::string_view Formation;
    TArrivalGuard Guard;
    std::string_view GuardCode;
    // Sorts by arrival and formation only, so each expected list must be written in that order;
    // equality below also compares Guard and GuardCode.
    bool operator<(const TGuardedPortion& o) const {
      return std::tie(Arrival, Formation) < std::tie(o.Arrival, o.Formation);
    }
    bool operator==(const TGuardedPortion& o) const {
      return Arrival == o.Arrival && Formation == o.Formation && Guard == o.Guard && GuardCode == o.GuardCode;
    }
  };
  const std::vector<TGuardedPortion> guardedPortions[] = {
      {{"300A", "555A", agRun, "555A"},
       {"380A", "555A", agRun, "555A"},
       {"437C", "DYd5", agExtraInboundWagons, "    "},
       {"481A", "700B", agRandomBelowTwiceLevel, "    "},
       {"502C", "Cow3", agExtraInboundWagons, "    "},
       {"555B", "Cow4", agExtraInboundWagons, "    "}},
      {{"300A", "555A", agRun, "555A"},
       {"380A", "555A", agRun, "555A"},
       {"481A", "700B", agRandomBelowTwiceLevel, "    "}},
      {},
  };
  for (size_t d = 0; d < std::size(Days); ++d) {
    SCOPED_TRACE(Days[d].Name);
    Guards rows;
    for (const TArrivalRow& row : Days[d].Arrivals) {
      if (row.Guard != agNone) rows[row.Code] = row.GuardCode;
    }
    EXPECT_EQ(rows, guarded[d]);
    std::vector<TGuardedPortion> portions;
    for (const TArrivalPortionRow& portion : Days[d].Portions) {
      if (portion.Guard != agNone) {
        portions.push_back({portion.ArrivalCode, portion.Formation, portion.Guard, portion.GuardCode});
      }
    }
    std::sort(portions.begin(), portions.end());
    EXPECT_TRUE(portions == guardedPortions[d]);
  }
}

// Texts each origin group's trains show; 544X shows "Kinbuck".
const std::map<int32_t, std::set<std::string_view>>& OriginVocabulary() {
  static const std::map<int32_t, std::set<std::string_view>> vocabulary = {
      {1, {"Inverness", "Annesley"}},
      {2, {"Aberdeen", "Craiginches", "Forfar", "Stonehaven", "Elgin", "Montrose"}},
      {3, {"Dundee"}},
      {4, {"Perth"}},
      {5, {"Dunblane", "Gleneagles", "Greenloning", "Blackford"}},
      {6, {"Crieff", "Comrie"}},
      {7, {"Oban", "Callander", "Kinbuck"}},
      {8, {"PtMenteith", "Pt Menteith"}},
      {9, {"Alloa"}},
      {10, {"Dollar", "Perth", "Devon Coll", "Kinross Jn"}},
      {11, {"EdinburghW", "Niddrie", "Townhill", "Thornton Jn", "Burntisland", "Thornton"}},
      {18, {"MoD Forthsi"}},
      {19, {"Forthbank C"}},
      {25, {"MillHall C", "Millhall C"}},
      {27, {"Grangemouth", "Polmont", "Larbert"}},
      {28, {"Glasgow B", "Cadder", "St Rollox", "Bridgeton", "Bishopton", "Sighthill", "Robroyston",
            "Yoker", "Germiston", "West St", "Kilmarnock", "Balloch", "Craig'oran"}},
      {29, {"Euston", "Carstairs", "Carlisle", "Law Jn", "Crewe", "Mossend", "Langloan", "Coatbridge",
            "Falkland Jn", "Glasgow C", "Manchester"}},
      {30, {"Edinburgh P"}},
      {31, {"Fallin C", "Millhall C"}},
  };
  return vocabulary;
}

// Texts allowed for places that have no origin group, which covers the local trips' origins.
const std::set<std::string_view> LocalTripTexts = {"Up Yard",     "Polmaise Jn", "PolmaiseJn", "Burghmuir",
                                                   "Manor Powis", "Oban",        "Dundee",     "Langloan"};

// Non-empty, at most 11 characters, not "spare" and not starting with '*'. "Edinburgh P", at 11
// characters, just fits.
bool FitsAsOriginText(std::string_view text) {
  return !text.empty() && text.size() <= 11 && text != "spare" && text[0] != '*';
}

// Each place has one default, and that default is taken from its group's vocabulary, or from the
// local-trip texts when the place has no group. Every FromPlace on every day must have a default.
TEST(ArrivalRowsTest, DefaultOriginTextsComeFromEachGroupsOwnTexts) {
  std::set<int32_t> places;
  for (const TOriginTextRow& row : DefaultOriginTexts) {
    SCOPED_TRACE(row.Place);
    EXPECT_TRUE(places.insert(row.Place).second);
    EXPECT_TRUE(FitsAsOriginText(row.Text)) << row.Text;
    if (OriginVocabulary().count(row.Place) == 1) {
      EXPECT_EQ(OriginVocabulary().at(row.Place).count(row.Text), 1u) << row.Text;
    } else {
      EXPECT_EQ(LocalTripTexts.count(row.Text), 1u) << row.Text;
    }
  }
  // Every origin of every day has its default.
  for (const TDayArrivals& day : Days) {
    for (const TArrivalRow& row : day.Arrivals) {
      EXPECT_EQ(places.count(row.FromPlace), 1u) << day.Name << " " << row.Code;
    }
  }
}

TEST(ArrivalRowsTest, EachRowShowsItsOwnTextOrItsOriginsDefault) {
  // The texts the timetable fixes: the placeholder, the returning loco, and
  // the Sunday rows that are the only ones of their group to use the text
  // the Sunday table adds.
  const std::map<std::pair<size_t, std::string_view>, std::string_view> ownTexts = {
      {{Weekday, "544Z"}, "Annesley"},   {{Saturday, "544Z"}, "Annesley"},   {{Sunday, "544Z"}, "Annesley"},
      {{Weekday, "544X"}, "Kinbuck"},    {{Saturday, "544X"}, "Kinbuck"},    {{Sunday, "544X"}, "Kinbuck"},
      {{Sunday, "503B"}, "Larbert"},     {{Sunday, "652D"}, "Comrie"},       {{Sunday, "555B"}, "Pt Menteith"},
      {{Sunday, "556B"}, "Kinross Jn"},
  };
  std::map<int32_t, std::string_view> defaults;
  for (const TOriginTextRow& row : DefaultOriginTexts) defaults[row.Place] = row.Text;
  for (size_t d = 0; d < std::size(Days); ++d) {
    const TDayArrivals& day = Days[d];
    SCOPED_TRACE(day.Name);
    for (const TArrivalRow& row : day.Arrivals) {
      SCOPED_TRACE(std::string(row.Code));
      EXPECT_TRUE(FitsAsOriginText(row.OriginText)) << row.OriginText;
      const auto own = ownTexts.find({d, row.Code});
      // A row listed in ownTexts must show that text; every other row must show the default for
      // its FromPlace.
      EXPECT_EQ(row.OriginText, own != ownTexts.end() ? own->second : defaults[row.FromPlace]);
    }
    // The group-less rows' texts belong to the local trips, and 544X's to Oban.
    for (const TArrivalGroupRow& group : day.Groups) {
      // at() throws for a place missing from the vocabulary, so every group place needs an entry
      // there.
      for (const TArrivalRow& row : day.Arrivals.subspan(group.FirstRow, group.RowCount)) {
        EXPECT_EQ(OriginVocabulary().at(group.Place).count(row.OriginText), 1u) << row.Code;
      }
    }
    for (const TArrivalRow& row : RowsAfterTheGroups(day)) {
      if (row.Code == "544X") continue;
      EXPECT_EQ(LocalTripTexts.count(row.OriginText), 1u) << row.Code;
    }
  }
}

// When a departure row is added, by the guard it depends on in the end: ""
// for a row that is always added, else the code of the optional train whose
// draw decides it.
class DepartureGuards {
 public:
  // Maps each code to its row, pointing into the day's array, which outlives this object. If a
  // code repeats, the later row replaces the earlier one.
  explicit DepartureGuards(std::span<const TDepartureRow> rows) {
    for (const TDepartureRow& row : rows) rows_[row.Code] = &row;
  }
  bool Has(std::string_view code) const { return rows_.count(code) == 1; }
  // at() throws for an unknown code, so the tests call Has first.
  const TDepartureRow& Row(std::string_view code) const { return *rows_.at(code); }
  // dgNone gives "", meaning the row is always added. dgRun follows GuardCode to the row it
  // depends on. Any other guard means this row's own draw decides it, so its own code is returned.
  // Example: if X runs on Y and Y has its own draw, Root(X) returns Y's code.
  std::string_view Root(std::string_view code) const {
    const TDepartureRow& row = Row(code);
    if (row.Guard == dgNone) return "";
    if (row.Guard == dgRun) return Root(row.GuardCode);
    return row.Code;
  }

 private:
  // Keys view the rows' own Code fields, so they remain valid as long as the tables do.
  std::map<std::string_view, const TDepartureRow*> rows_;
};

// rowRoot is the optional train that decides whether the arrival is added, or empty if the arrival
// is always added. A departure the arrival names must either always be added or depend on that
// same train; a portion may also depend on the train that its own guard names.
TEST(ArrivalRowsTest, EveryNamedDepartureIsAddedWheneverItsArrivalIs) {
  for (const TDayArrivals& day : Days) {
    SCOPED_TRACE(day.Name);
    const DepartureGuards departures(day.Departures);
    auto rootOf = [&](TArrivalGuard guard, std::string_view code) -> std::string_view {
      return guard == agRun ? departures.Root(code) : std::string_view();
    };
    for (const TArrivalRow& row : day.Arrivals) {
      SCOPED_TRACE(std::string(row.Code));
      if (row.Guard == agRun) {
        ASSERT_TRUE(departures.Has(row.GuardCode)) << row.GuardCode;
      }
      const std::string_view rowRoot = rootOf(row.Guard, row.GuardCode);
      if (NamesDeparture(row.Formation)) {
        ASSERT_TRUE(departures.Has(row.Formation)) << row.Formation;
        const std::string_view needed = departures.Root(row.Formation);
        EXPECT_TRUE(needed.empty() || needed == rowRoot) << row.Formation;
      }
      for (const TArrivalPortionRow& portion : PortionsOf(day, row)) {
        if (portion.Guard == agRun) {
          ASSERT_TRUE(departures.Has(portion.GuardCode)) << portion.GuardCode;
        }
        if (!NamesDeparture(portion.Formation)) continue;
        ASSERT_TRUE(departures.Has(portion.Formation)) << portion.Formation;
        const std::string_view needed = departures.Root(portion.Formation);
        EXPECT_TRUE(needed.empty() || needed == rowRoot || needed == rootOf(portion.Guard, portion.GuardCode))
            << portion.Formation;
      }
    }
  }
}

// Each non-blank return code must name an arrival on the same day, and that arrival must either be
// always added or depend on the same optional train as the departure.
TEST(ArrivalRowsTest, EveryReturnCodeFindsAnArrivalThatIsAddedWithItsDeparture) {
  for (const TDayArrivals& day : Days) {
    SCOPED_TRACE(day.Name);
    const DepartureGuards departures(day.Departures);
    std::set<std::string_view> returns;
    for (const TDepartureRow& departure : day.Departures) {
      if (departure.ReturnCode == "    ") continue;
      SCOPED_TRACE(std::string(departure.Code) + " ~" + std::string(departure.ReturnCode));
      returns.insert(departure.ReturnCode);
      const TArrivalRow* arrival = FindArrival(day, departure.ReturnCode);
      ASSERT_NE(arrival, nullptr);
      const std::string_view arrivalRoot =
          arrival->Guard == agRun ? departures.Root(arrival->GuardCode) : std::string_view();
      EXPECT_TRUE(arrivalRoot.empty() || arrivalRoot == departures.Root(departure.Code));
    }
    // An arrival's loco is its own, a returning one, or none for a release:
    // exactly one of the three.
    for (const TArrivalRow& row : day.Arrivals) {
      const bool own = row.LocoDiagram != NoLoco;
      const bool returning = returns.count(row.Code) == 1;
      const bool release = IsReleaseGroup(row.FromPlace) && row.AtPlace == row.FromPlace;
      EXPECT_EQ(int(own) + int(returning) + int(release), 1) << row.Code;
    }
  }
}

// Each local trip must have a departure of the same code, with the same two places and a return
// code that points back to the trip.
TEST(ArrivalRowsTest, LocalTripsAreTheArrivingEndsOfTheirOwnDepartures) {
  for (const TDayArrivals& day : Days) {
    SCOPED_TRACE(day.Name);
    const DepartureGuards departures(day.Departures);
    const std::span<const TArrivalRow> rest = RowsAfterTheGroups(day);
    // Excludes 544X, which always ends the list; the order test already asserts the list is not
    // empty.
    for (const TArrivalRow& trip : rest.first(rest.size() - 1)) {
      SCOPED_TRACE(std::string(trip.Code));
      ASSERT_TRUE(departures.Has(trip.Code));
      const TDepartureRow& departure = departures.Row(trip.Code);
      EXPECT_EQ(departure.FromPlace, trip.FromPlace);
      EXPECT_EQ(departure.ToPlace, trip.AtPlace);
      EXPECT_EQ(departure.ReturnCode, trip.Code);
      // Both ends are freight, though not always of one type: 506C and 508C
      // leave as slow freight and arrive as stopping freight.
      EXPECT_GE(departure.Type, FirstFreightType);
      EXPECT_GE(trip.Type, FirstFreightType);
    }
  }
}

}  // namespace
