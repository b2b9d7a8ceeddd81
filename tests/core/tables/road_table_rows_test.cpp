/*
 * Checks the constant RoadTableRows, indexed by road 1 to 254 with an empty row 0, through totals
 * per kind, the exact roads of each listed kind, the rules for codes, slots and lengths,
 * field-by-field samples, and agreement with RoadAreaByNumber and RoadPlaceByNumber. Sidings and
 * running lines are checked only through totals and samples. Numbers 255 to 508 are approach
 * entries, checked only through the two area and place rules.
 */
#include "core/tables/road_table_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace {

// Roads run from 1 to 254; the numbers from 255 to 508 are approach entries.
constexpr int32_t FirstRoad = 1;
constexpr int32_t LastRoad = 254;
constexpr int32_t LastApproachEntry = 508;

// Area numbers as the rows and RoadAreaByNumber hold them; they are compared as int so that a
// failure prints a number rather than a character.
constexpr uint8_t North = 0;
constexpr uint8_t Middle = 1;
constexpr uint8_t South = 2;
constexpr uint8_t Junction = 3;
constexpr uint8_t Collieries = 4;

// Row 0 is skipped, so its zero Kind never counts toward any kind.
std::set<int32_t> RoadsOfKind(TRoadKind kind) {
  std::set<int32_t> roads;
  for (int32_t road = FirstRoad; road <= LastRoad; ++road) {
    if (RoadTableRows[road].Kind == kind) roads.insert(road);
  }
  return roads;
}

std::set<int32_t> Range(int32_t first, int32_t last) {
  std::set<int32_t> roads;
  for (int32_t road = first; road <= last; ++road) roads.insert(road);
  return roads;
}

// Takes the first set by value, so the merged copy is returned without touching the caller's set.
std::set<int32_t> Union(std::set<int32_t> a, const std::set<int32_t>& b) {
  a.insert(b.begin(), b.end());
  return a;
}

// Row 0 is not a road, so each of its fields must be empty or zero.
TEST(RoadTableRowsTest, RowZeroIsAnEmptySentinel) {
  const TRoadTableRow& row = RoadTableRows[0];
  EXPECT_TRUE(row.Code.empty());
  EXPECT_EQ(row.Kind, 0);
  EXPECT_EQ(row.SlotCount, 0);
  EXPECT_EQ(row.Length, 0);
  EXPECT_EQ(row.Area, 0);
  EXPECT_EQ(row.Place, 0);
}

TEST(RoadTableRowsTest, KindTotals) {
  // The nine counts sum to 6 + 10 + 10 + 10 + 6 + 10 + 157 + 2 + 43 = 254, so every road has one
  // of these kinds; the loop below also checks that no kind is above rkRunningLine.
  const std::map<TRoadKind, size_t> expected = {
      {rkEntry, 6},     {rkExit, 10},     {rkPlatform, 10},
      {rkLoop, 10},     {rkShedRoad, 6},  {rkLocoSpot, 10},
      {rkSiding, 157},  {rkTurntable, 2}, {rkRunningLine, 43},
  };
  for (const auto& [kind, count] : expected) {
    SCOPED_TRACE(testing::Message() << "kind " << int(kind));
    EXPECT_EQ(RoadsOfKind(kind).size(), count);
  }
  for (int32_t road = FirstRoad; road <= LastRoad; ++road) {
    SCOPED_TRACE(testing::Message() << "road " << road);
    EXPECT_LE(RoadTableRows[road].Kind, rkRunningLine);
  }
}

// The kinds other than sidings and running lines are listed road by road;
// the rows must give exactly those roads.
TEST(RoadTableRowsTest, ListedKindsHoldExactlyTheirRoads) {
  // Loops 184 to 189 and shed roads 135 to 138 are written as ranges, which Union merges with the
  // scattered roads.
  const std::map<TRoadKind, std::set<int32_t>> expected = {
      {rkEntry, {1, 3, 5, 191, 219, 251}},
      {rkExit, {2, 4, 6, 190, 192, 212, 232, 240, 250, 252}},
      {rkPlatform, {67, 68, 69, 70, 71, 72, 73, 75, 92, 93}},
      {rkLoop, Union({105, 108, 139, 140}, Range(184, 189))},
      {rkShedRoad, Union({39, 40}, Range(135, 138))},
      {rkLocoSpot, {20, 24, 26, 37, 38, 118, 120, 134, 152, 155}},
      {rkTurntable, {25, 154}},
  };
  for (const auto& [kind, roads] : expected) {
    SCOPED_TRACE(testing::Message() << "kind " << int(kind));
    EXPECT_EQ(RoadsOfKind(kind), roads);
  }
}

// A code of "aaa" counts as uncoded: 208 coded and 46 uncoded make 254. The slot sum follows from
// the kinds: 12 one-slot roads, 2 × 5 + 4 × 7 = 38 shed slots and 236 × 4 = 944 others, giving
// 994.
TEST(RoadTableRowsTest, CodeLengthAndSlotTotals) {
  int32_t coded = 0;
  int32_t uncoded = 0;
  int32_t lengthSum = 0;
  int32_t slotSum = 0;
  for (int32_t road = FirstRoad; road <= LastRoad; ++road) {
    const TRoadTableRow& row = RoadTableRows[road];
    (row.Code == "aaa" ? uncoded : coded) += 1;
    lengthSum += row.Length;
    slotSum += row.SlotCount;
  }
  EXPECT_EQ(coded, 208);
  EXPECT_EQ(uncoded, 46);
  EXPECT_EQ(lengthSum, 2010);
  EXPECT_EQ(slotSum, 994);
}

// Loco spots and turntables hold one slot and shed roads hold 5 (39 and 40) or 7 (135 to 138), all
// with a length of 0; every other kind holds 4 slots and has a positive length.
TEST(RoadTableRowsTest, SlotsAndLengthFollowTheKind) {
  for (int32_t road = FirstRoad; road <= LastRoad; ++road) {
    SCOPED_TRACE(testing::Message() << "road " << road);
    const TRoadTableRow& row = RoadTableRows[road];
    switch (row.Kind) {
      case rkLocoSpot:
      case rkTurntable:
        EXPECT_EQ(row.SlotCount, 1);
        EXPECT_EQ(row.Length, 0);
        break;
      case rkShedRoad:
        EXPECT_EQ(row.SlotCount, road <= 40 ? 5 : 7);
        EXPECT_EQ(row.Length, 0);
        break;
      default:
        EXPECT_EQ(row.SlotCount, 4);
        EXPECT_GT(row.Length, 0);
        break;
    }
  }
}

// A road is found by its code over all three characters, case included, so
// every code but "aaa" must name one road only and keep the written form.
TEST(RoadTableRowsTest, CodesAreThreeCharactersAndUniqueApartFromAaa) {
  std::map<std::string_view, int32_t> roadOfCode;
  for (int32_t road = FirstRoad; road <= LastRoad; ++road) {
    SCOPED_TRACE(testing::Message() << "road " << road);
    const std::string_view code = RoadTableRows[road].Code;
    // ASSERT ends the test at the first wrong length, because the checks below index code[1] and
    // code[2].
    ASSERT_EQ(code.size(), 3u);
    if (code == "aaa") continue;
    const auto [it, inserted] = roadOfCode.emplace(code, road);
    EXPECT_TRUE(inserted) << "\"" << code << "\" also on road " << it->second;
    // Blank padding only on the right, after at least one character.
    EXPECT_NE(code[0], ' ');
    // A blank in the middle must be followed by another, so "PM " passes and "P M" fails.
    if (code[1] == ' ') {
      EXPECT_EQ(code[2], ' ');
    }
    // Exit codes are lower case and other codes upper case or digits, so exit "pm " on road 4 and
    // entry "PM " on road 3 differ only in case.
    const bool exit = RoadTableRows[road].Kind == rkExit;
    for (char c : code) {
      if (c == ' ') continue;
      if (exit) {
        EXPECT_TRUE(c >= 'a' && c <= 'z') << "exit code \"" << code << "\"";
      } else {
        EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) << "code \"" << code << "\"";
      }
    }
  }
  EXPECT_EQ(roadOfCode.at("PM "), 3);
  EXPECT_EQ(roadOfCode.at("pm "), 4);
  EXPECT_EQ(roadOfCode.at("AL "), 5);
  EXPECT_EQ(roadOfCode.at("AL1"), 237);
  // The two-character "PM" names no road, because the trailing blank is part of the stored code.
  EXPECT_EQ(roadOfCode.count("PM"), 0u);
}

// One expected row; the samples below are grouped by area, using the area constants above.
struct SampleRow {
  int32_t Road;
  std::string_view Code;
  TRoadKind Kind;
  int32_t SlotCount;
  int32_t Length;
  uint8_t Area;
  int32_t Place;
};

constexpr SampleRow SampleRows[] = {
    // North
    {1, "DU ", rkEntry, 4, 14, North, 0},
    {3, "PM ", rkEntry, 4, 14, North, 0},
    {4, "pm ", rkExit, 4, 14, North, 0},
    {7, "aaa", rkRunningLine, 4, 14, North, 0},
    {14, "WR1", rkSiding, 4, 4, North, 13},
    {17, "PM1", rkRunningLine, 4, 10, North, 0},
    {20, "SCO", rkLocoSpot, 1, 0, North, 12},
    {25, "STT", rkTurntable, 1, 0, North, 12},
    {37, "aaa", rkLocoSpot, 1, 0, North, 0},
    {39, "SL2", rkShedRoad, 5, 0, North, 12},
    {52, "SSG", rkSiding, 4, 1, North, 12},
    {57, "SYS", rkSiding, 4, 4, North, 0},
    {69, "PL6", rkPlatform, 4, 14, North, 14},
    {74, "aaa", rkSiding, 4, 10, North, 14},
    {75, "PL1", rkPlatform, 4, 5, North, 14},
    {82, "SC2", rkSiding, 4, 8, North, 12},
    // Middle
    {67, "P10", rkPlatform, 4, 11, Middle, 14},
    {72, "PL3", rkPlatform, 4, 14, Middle, 14},
    {83, "FMO", rkSiding, 4, 10, Middle, 18},
    {92, "PL8", rkPlatform, 4, 5, Middle, 14},
    {105, "UL1", rkLoop, 4, 14, Middle, 15},
    {108, "DL1", rkLoop, 4, 14, Middle, 20},
    {110, "MHA", rkSiding, 4, 10, Middle, 0},
    {115, "CWO", rkSiding, 4, 4, Middle, 19},
    {118, "BCO", rkLocoSpot, 1, 0, Middle, 21},
    {124, "DL2", rkRunningLine, 4, 14, Middle, 0},
    {131, "GC1", rkSiding, 4, 4, Middle, 17},
    {191, "aaa", rkEntry, 4, 8, Middle, 0},
    {192, "aaa", rkExit, 4, 14, Middle, 0},
    {254, "aaa", rkSiding, 4, 10, Middle, 0},
    // South
    {121, "UL2", rkRunningLine, 4, 14, South, 0},
    {126, "MH1", rkSiding, 4, 10, South, 20},
    {134, "BL5", rkLocoSpot, 1, 0, South, 21},
    {135, "BL4", rkShedRoad, 7, 0, South, 21},
    {139, "DY8", rkLoop, 4, 10, South, 20},
    {149, "DYA", rkSiding, 4, 4, South, 20},
    {153, "aaa", rkSiding, 4, 14, South, 21},
    {154, "BTT", rkTurntable, 1, 0, South, 21},
    {156, "aaa", rkRunningLine, 4, 14, South, 21},
    {160, "DL3", rkRunningLine, 4, 14, South, 0},
    // Junction
    {157, "UL3", rkRunningLine, 4, 14, Junction, 0},
    {161, "KM2", rkSiding, 4, 4, Junction, 23},
    {164, "GS1", rkSiding, 4, 4, Junction, 22},
    {170, "CI1", rkSiding, 4, 4, Junction, 24},
    {184, "PE2", rkLoop, 4, 14, Junction, 26},
    {190, "aaa", rkExit, 4, 4, Junction, 26},
    {237, "AL1", rkSiding, 4, 4, Junction, 26},
    {245, "PU3", rkRunningLine, 4, 14, Junction, 0},
    {251, "LA ", rkEntry, 4, 14, Junction, 0},
    {252, "la ", rkExit, 4, 14, Junction, 0},
    // Collieries
    {195, "FM1", rkSiding, 4, 10, Collieries, 31},
    {196, "MM1", rkSiding, 4, 10, Collieries, 0},
    {204, "aaa", rkRunningLine, 4, 14, Collieries, 31},
    {212, "aaa", rkExit, 4, 14, Collieries, 31},
    {219, "aaa", rkEntry, 4, 11, Collieries, 0},
    {230, "M12", rkSiding, 4, 4, Collieries, 25},
    {232, "aaa", rkExit, 4, 14, Collieries, 25},
    {236, "PMC", rkSiding, 4, 10, Collieries, 25},
};

TEST(RoadTableRowsTest, SampledRowsMatchFieldByField) {
  for (const SampleRow& sample : SampleRows) {
    SCOPED_TRACE(testing::Message() << "road " << sample.Road);
    const TRoadTableRow& row = RoadTableRows[sample.Road];
    EXPECT_EQ(row.Code, sample.Code);
    EXPECT_EQ(row.Kind, sample.Kind);
    EXPECT_EQ(row.SlotCount, sample.SlotCount);
    EXPECT_EQ(row.Length, sample.Length);
    EXPECT_EQ(int(row.Area), int(sample.Area));
    EXPECT_EQ(row.Place, sample.Place);
  }
}

// The rules must agree with the table for every road, so an edit to a row's Area or Place needs
// the same edit in the rules, and the reverse.
TEST(RoadTableRowsTest, AreaAndPlaceRulesAgreeWithEveryRow) {
  for (int32_t road = FirstRoad; road <= LastRoad; ++road) {
    SCOPED_TRACE(testing::Message() << "road " << road << " \"" << RoadTableRows[road].Code << "\"");
    EXPECT_EQ(int(RoadAreaByNumber(road)), int(RoadTableRows[road].Area));
    EXPECT_EQ(RoadPlaceByNumber(road), RoadTableRows[road].Place);
  }
}

// These numbers have no rows in the table, yet both rules answer for each of them, with Middle and
// place 0.
TEST(RoadTableRowsTest, ApproachEntriesAreMiddleWithNoPlace) {
  for (int32_t entry = LastRoad + 1; entry <= LastApproachEntry; ++entry) {
    SCOPED_TRACE(testing::Message() << "entry " << entry);
    EXPECT_EQ(int(RoadAreaByNumber(entry)), int(Middle));
    EXPECT_EQ(RoadPlaceByNumber(entry), 0);
  }
}

}  // namespace
