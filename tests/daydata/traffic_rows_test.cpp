/*
 * Checks the weekday, Saturday and Sunday traffic tables against fixed counts, orderings and
 * per-field rules. `Days` pairs each name with a view over its rows, and most tests walk it by
 * index alongside arrays of expected values in the same order. `FindTraffic` looks up one row by
 * exact code, and `HasDepartureForm` checks the shape of a booked departure code. The last test
 * cross-checks every booking against the same day's departure rows.
 */
#include "daydata/traffic_rows.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "daydata/departure_rows.h"

namespace {

// Type values the rows carry, named so the tests compare by kind; no type numbered 2, 9, 11 or 12
// is named here.
constexpr uint8_t EmptyStock = 0;
constexpr uint8_t Parcels = 1;
constexpr uint8_t General = 3;
constexpr uint8_t Vans = 4;
constexpr uint8_t Coal = 5;
constexpr uint8_t LocoCoal = 6;
constexpr uint8_t Cattle = 7;
constexpr uint8_t Timber = 8;
constexpr uint8_t WagonsForRepair = 10;
constexpr uint8_t CoalEmpties = 13;

struct TDayTraffic {
  const char* Name;
  std::span<const TTrafficRow> Rows;
};

// The order Weekday, Saturday, Sunday is relied on: the expected arrays below and the local `days`
// table in the last test are indexed with the same `d`.
const TDayTraffic Days[] = {
    {"Weekday", WeekdayTrafficRows},
    {"Saturday", SaturdayTrafficRows},
    {"Sunday", SundayTrafficRows},
};

// Linear scan returning the first row whose code matches exactly, or `nullptr`; the comparison is
// case-sensitive, so "MhCh" never finds "MhCH".
const TTrafficRow* FindTraffic(std::span<const TTrafficRow> rows, std::string_view code) {
  for (const TTrafficRow& row : rows) {
    if (row.Code == code) return &row;
  }
  return nullptr;
}

// Casts to `unsigned char` first, since passing a negative `char` to `std::isdigit` is undefined.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// A timed train or trip ("901D", "506Z") or a place's pseudo-departure
// ("11S#", "28F#"); pilot duties ("569$") are never named as a destination
// for stock.
bool HasDepartureForm(std::string_view code) {
  // For example, "901D" passes as three digits and a letter. "569$" fails because '$' is not
  // alphabetic and "56" is not a pseudo place. "12F#" fails because 12 is not in the set.
  if (code.size() != 4) return false;
  if (IsDigit(code[0]) && IsDigit(code[1]) && IsDigit(code[2])) {
    return std::isalpha(static_cast<unsigned char>(code[3])) != 0;
  }
  // Built once on first call; only the two-character prefix is looked up.
  static const std::set<std::string_view> pseudoPlaces = {"01", "02", "03", "04", "05", "06", "07",
                                                          "08", "09", "10", "11", "27", "28", "29"};
  return pseudoPlaces.count(code.substr(0, 2)) == 1 && (code[2] == 'S' || code[2] == 'F') &&
         code[3] == '#';
}

// Row 0 of each day is a placeholder at place 1 rather than real traffic.
TEST(TrafficRowsTest, CountsAndThePlaceholderFirstRow) {
  const std::pair<const char*, size_t> expected[] = {{"Weekday", 169}, {"Saturday", 130}, {"Sunday", 25}};
  for (size_t d = 0; d < std::size(Days); ++d) {
    SCOPED_TRACE(Days[d].Name);
    // Asserted rather than expected, so `Rows[0]` is never read from an empty or short table.
    ASSERT_EQ(Days[d].Rows.size(), expected[d].second);
    const TTrafficRow& first = Days[d].Rows[0];
    EXPECT_EQ(first.Place, 1);
    EXPECT_EQ(first.Code, "Empt");
    EXPECT_EQ(first.BookedDeparture, "    ");
    // The placeholder's code is "Empt" but its type is empty stock, not
    // coal empties.
    EXPECT_EQ(first.Type, EmptyStock);
    EXPECT_EQ(first.Vehicles, 1);
  }
}

// Consecutive rows of one place collapse into a (place, count) run. A place whose rows were split
// apart would give two runs and fail the comparison. The weekday runs sum to
// 1+12+15+13+9+7+4+5+6+4+2+2+2+42+45 = 169, matching the row count above.
TEST(TrafficRowsTest, RowsOfOnePlaceStandTogetherInTheGivenOrderOfPlaces) {
  using Runs = std::vector<std::pair<int32_t, int>>;
  const Runs expected[] = {
      {{1, 1}, {14, 12}, {12, 15}, {13, 13}, {16, 9}, {17, 7}, {18, 4}, {19, 5},
       {20, 6}, {21, 4}, {22, 2}, {23, 2}, {24, 2}, {25, 42}, {31, 45}},
      {{1, 1}, {14, 15}, {12, 15}, {13, 13}, {16, 9}, {17, 7}, {18, 4}, {19, 5},
       {20, 6}, {21, 4}, {22, 2}, {23, 2}, {24, 2}, {25, 19}, {31, 26}},
      {{1, 1}, {12, 6}, {13, 3}, {16, 1}, {17, 3}, {21, 3}, {25, 5}, {31, 3}},
  };
  for (size_t d = 0; d < std::size(Days); ++d) {
    SCOPED_TRACE(Days[d].Name);
    Runs runs;
    for (const TTrafficRow& row : Days[d].Rows) {
      if (runs.empty() || runs.back().first != row.Place) runs.push_back({row.Place, 0});
      ++runs.back().second;
    }
    EXPECT_EQ(runs, expected[d]);
  }
}

// A booked departure of four spaces means the row is unbooked. The weekday type counts also sum to
// 169, so every row falls under one of the listed types.
TEST(TrafficRowsTest, RowsPerTypeAndBookedRows) {
  const std::map<uint8_t, int> expected[] = {
      {{CoalEmpties, 81}, {Vans, 24}, {General, 21}, {Coal, 12}, {EmptyStock, 11},
       {LocoCoal, 8}, {Cattle, 6}, {Parcels, 2}, {WagonsForRepair, 2}, {Timber, 2}},
      {{CoalEmpties, 39}, {Vans, 24}, {General, 21}, {EmptyStock, 14}, {Coal, 12},
       {LocoCoal, 8}, {Cattle, 6}, {Parcels, 2}, {WagonsForRepair, 2}, {Timber, 2}},
      {{CoalEmpties, 8}, {LocoCoal, 6}, {Coal, 3}, {Cattle, 2}, {General, 2}, {Vans, 2},
       {EmptyStock, 1}, {WagonsForRepair, 1}},
  };
  const int expectedBooked[] = {49, 46, 6};
  for (size_t d = 0; d < std::size(Days); ++d) {
    SCOPED_TRACE(Days[d].Name);
    std::map<uint8_t, int> perType;
    int booked = 0;
    for (const TTrafficRow& row : Days[d].Rows) {
      ++perType[row.Type];
      if (row.BookedDeparture != "    ") ++booked;
    }
    EXPECT_EQ(perType, expected[d]);
    EXPECT_EQ(booked, expectedBooked[d]);
  }
}

// `insert().second` is false on a repeated code, catching duplicates within a day. The first three
// characters must be one of the prefixes listed for the row's place.
TEST(TrafficRowsTest, CodesAreUniqueWithCaseCountingAndCarryTheirPlacePrefix) {
  const std::map<int32_t, std::set<std::string_view>> prefixes = {
      {1, {"Emp"}},  {14, {"ECS", "Pcl"}}, {12, {"Sho", "Tim"}}, {13, {"Cow", "Rep"}},
      {16, {"CRG"}}, {17, {"Gas"}},        {18, {"MoD"}},        {19, {"FbC"}},
      {20, {"DYd"}}, {21, {"Bur"}},        {22, {"GSt"}},        {23, {"KeM"}},
      {24, {"CaI"}}, {25, {"MhC"}},        {31, {"FlC"}},
  };
  for (const TDayTraffic& day : Days) {
    SCOPED_TRACE(day.Name);
    std::set<std::string_view> codes;
    for (const TTrafficRow& row : day.Rows) {
      SCOPED_TRACE(std::string(row.Code));
      // Asserted first so that `substr(0, 3)` below always has a full prefix to take.
      ASSERT_EQ(row.Code.size(), 4u);
      EXPECT_TRUE(codes.insert(row.Code).second) << "code twice";
      ASSERT_EQ(prefixes.count(row.Place), 1u);
      EXPECT_EQ(prefixes.at(row.Place).count(row.Code.substr(0, 3)), 1u);
    }
  }
  // Groups that differ only in case are two groups.
  for (std::string_view code : {"MhCh", "MhCH", "FlCf", "FlCF"}) {
    EXPECT_NE(FindTraffic(WeekdayTrafficRows, code), nullptr) << code;
  }
}

// Starts at index 1: the placeholder has one vehicle and type empty stock, so it would fail the
// non-coaching branch.
TEST(TrafficRowsTest, WhatEachKindOfGroupCarries) {
  for (const TDayTraffic& day : Days) {
    SCOPED_TRACE(day.Name);
    for (size_t i = 1; i < day.Rows.size(); ++i) {
      const TTrafficRow& row = day.Rows[i];
      SCOPED_TRACE(std::string(row.Code));
      const std::string_view prefix = row.Code.substr(0, 3);
      if (prefix == "ECS") {
        EXPECT_EQ(row.Type, EmptyStock);
        EXPECT_GE(row.Vehicles, 2);
        EXPECT_LE(row.Vehicles, 6);
        EXPECT_EQ(row.BookedDeparture, "    ");
      } else if (prefix == "Pcl") {
        EXPECT_EQ(row.Type, Parcels);
        EXPECT_EQ(row.Vehicles, 1);
        // Parcels must be booked to a timed train: a leading digit and no '#', so no
        // pseudo-departure. A blank booking fails on its first character.
        EXPECT_TRUE(IsDigit(row.BookedDeparture[0]) && row.BookedDeparture[3] != '#');
      } else {
        // Only coaching groups have a vehicle count, and only the Station
        // has coaching groups.
        EXPECT_EQ(row.Vehicles, 0);
        // Every group other than ECS and Pcl must avoid the two coaching types.
        EXPECT_NE(row.Type, EmptyStock);
        EXPECT_NE(row.Type, Parcels);
      }
      if (prefix == "Bur") {
        EXPECT_EQ(row.Type, LocoCoal);
      }
    }
  }
}

TEST(TrafficRowsTest, BookedCodesAreDeparturesOrPseudoDepartures) {
  for (const TDayTraffic& day : Days) {
    SCOPED_TRACE(day.Name);
    for (const TTrafficRow& row : day.Rows) {
      // Unbooked rows are skipped; every other booking must have a departure or pseudo-departure
      // shape.
      if (row.BookedDeparture == "    ") continue;
      EXPECT_TRUE(HasDepartureForm(row.BookedDeparture)) << row.Code << " >" << row.BookedDeparture;
    }
  }
  // On a Sunday every booked group goes forward with a pseudo-departure.
  for (const TTrafficRow& row : SundayTrafficRows) {
    // Pseudo-departures are the only codes ending in '#', so this requires every Sunday booking to
    // be one.
    if (row.BookedDeparture != "    ") {
      EXPECT_EQ(row.BookedDeparture[3], '#') << row.Code;
    }
  }
}

// One expected row: the table to search, the code to find, and the place, booking, type and
// vehicle count it must have.
struct TTrafficCase {
  const char* Day;
  std::span<const TTrafficRow> Rows;
  const char* Code;
  int32_t Place;
  const char* Booked;
  uint8_t Type;
  int32_t Vehicles;
};

// Rows that tell the days apart or that the rest of the day relies on.
const TTrafficCase TrafficCases[] = {
    {"Weekday", WeekdayTrafficRows, "ECSa", 14, "    ", EmptyStock, 2},
    {"Weekday", WeekdayTrafficRows, "ECSf", 14, "    ", EmptyStock, 6},
    {"Saturday", SaturdayTrafficRows, "ECSm", 14, "    ", EmptyStock, 4},
    {"Weekday", WeekdayTrafficRows, "Pcl1", 14, "901D", Parcels, 1},
    {"Saturday", SaturdayTrafficRows, "Pcl1", 14, "220B", Parcels, 1},
    {"Weekday", WeekdayTrafficRows, "Sho4", 12, "11F#", Vans, 0},
    {"Saturday", SaturdayTrafficRows, "Sho4", 12, "631B", Vans, 0},
    {"Weekday", WeekdayTrafficRows, "ShoC", 12, "561C", General, 0},
    {"Saturday", SaturdayTrafficRows, "ShoH", 12, "300B", Coal, 0},
    {"Weekday", WeekdayTrafficRows, "Sho6", 12, "631B", Timber, 0},
    {"Weekday", WeekdayTrafficRows, "Tim1", 12, "    ", Timber, 0},
    {"Weekday", WeekdayTrafficRows, "Rep1", 13, "506C", WagonsForRepair, 0},
    {"Weekday", WeekdayTrafficRows, "CRG5", 16, "903B", General, 0},
    {"Saturday", SaturdayTrafficRows, "CRG5", 16, "    ", General, 0},
    {"Weekday", WeekdayTrafficRows, "DYd2", 20, "508C", Coal, 0},
    {"Saturday", SaturdayTrafficRows, "DYd2", 20, "    ", Coal, 0},
    {"Weekday", WeekdayTrafficRows, "CaI2", 24, "437D", Vans, 0},
    {"Saturday", SaturdayTrafficRows, "CaI2", 24, "505C", Vans, 0},
    {"Weekday", WeekdayTrafficRows, "MhCh", 25, "    ", CoalEmpties, 0},
    {"Weekday", WeekdayTrafficRows, "MhCH", 25, "    ", CoalEmpties, 0},
    {"Weekday", WeekdayTrafficRows, "MhCA", 25, "04F#", Vans, 0},
    {"Weekday", WeekdayTrafficRows, "FlCA", 31, "11F#", Vans, 0},
    {"Saturday", SaturdayTrafficRows, "FlCA", 31, "506D", Vans, 0},
    {"Weekday", WeekdayTrafficRows, "FlCC", 31, "02S#", General, 0},
    {"Sunday", SundayTrafficRows, "Sho8", 12, "    ", Vans, 0},
    {"Sunday", SundayTrafficRows, "Bur3", 21, "28S#", LocoCoal, 0},
    {"Sunday", SundayTrafficRows, "MhC1", 25, "    ", CoalEmpties, 0},
};

TEST(TrafficRowsTest, TellingRowsFieldByField) {
  for (const TTrafficCase& c : TrafficCases) {
    SCOPED_TRACE(std::string(c.Day) + " " + c.Code);
    const TTrafficRow* row = FindTraffic(c.Rows, c.Code);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Place, c.Place);
    EXPECT_EQ(row->BookedDeparture, c.Booked);
    EXPECT_EQ(row->Type, c.Type);
    EXPECT_EQ(row->Vehicles, c.Vehicles);
  }
  // The last rows of each day are the colliery groups.
  EXPECT_EQ(WeekdayTrafficRows.back().Code, "FlCL");
  EXPECT_EQ(SaturdayTrafficRows.back().Code, "FlCL");
  EXPECT_EQ(SundayTrafficRows.back().Code, "FlC3");
}

struct TDayDepartures {
  std::span<const TTrafficRow> Traffic;
  std::span<const TDepartureRow> Departures;
};

// Each booking must name a departure row of the same day, and that departure must run
// unconditionally (`dgNone`).
TEST(TrafficRowsTest, EveryBookedDepartureIsInTheSameDayAndAlwaysRuns) {
  const TDayDepartures days[] = {
      {WeekdayTrafficRows, WeekdayDepartureRows},
      {SaturdayTrafficRows, SaturdayDepartureRows},
      {SundayTrafficRows, SundayDepartureRows},
  };
  for (size_t d = 0; d < std::size(days); ++d) {
    SCOPED_TRACE(Days[d].Name);
    std::map<std::string_view, const TDepartureRow*> departures;
    // Keyed by code; if a code repeated, the later row would replace the earlier one.
    for (const TDepartureRow& row : days[d].Departures) departures[row.Code] = &row;
    for (const TTrafficRow& row : days[d].Traffic) {
      if (row.BookedDeparture == "    ") continue;
      SCOPED_TRACE(std::string(row.Code) + " >" + std::string(row.BookedDeparture));
      // Asserted so that `at()` on the next line never throws for a missing code.
      ASSERT_EQ(departures.count(row.BookedDeparture), 1u);
      // A group booked to an optional train would lose its booking on the
      // days the train does not run.
      EXPECT_EQ(departures.at(row.BookedDeparture)->Guard, dgNone);
    }
  }
}

}  // namespace
