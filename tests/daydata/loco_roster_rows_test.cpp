/*
 * Checks the static loco roster table and the three day start tables against fixed expectations,
 * without running the game. The roster tests count rows per class and per home shed, check that
 * each numbering rule fills only its own columns, and pin the fixed and prefix-range numbers. They
 * also prove by exhaustive search that every choose-of-four row can always draw a free number,
 * whatever earlier rows drew. The start tests compare each day's rows with kStarts: fixed
 * road-slot rows come before shed rows, shed rows are split between roads 39..40 and 135..138, and
 * each diagram appears once and is in the roster. FindLoco and Candidates search LocoRosterRows
 * linearly, so an unknown diagram gives nullptr or an empty set.
 */
#include "daydata/loco_roster_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Returns the first row with this diagram, or nullptr. Most callers assert non-null before
// dereferencing. LocosPerHomeShed dereferences the result for diagram 10 directly and relies on
// that row being present.
const TLocoRosterRow* FindLoco(int32_t diagram) {
  for (const TLocoRosterRow& row : LocoRosterRows)
    if (row.Diagram == diagram) return &row;
  return nullptr;
}

// True only when text has exactly `length` characters and each one is a decimal digit. An empty
// view passes only when length is 0.
bool IsDigits(std::string_view text, size_t length) {
  return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(c); });
}

// ---------------------------------------------------------------------------
// The roster.

TEST(LocoRosterRows, OneRowPerDiagramInAscendingOrder) {
  // 167 is also the sum of the three rule counts checked below (7 + 152 + 8) and of the per-class
  // and per-shed tables.
  ASSERT_EQ(LocoRosterRows.size(), 167u);
  EXPECT_EQ(LocoRosterRows.front().Diagram, 10);
  EXPECT_EQ(LocoRosterRows.back().Diagram, 970);
  // Strictly rising diagrams also rule out duplicates, so FindLoco's first match is the only
  // match.
  for (size_t i = 1; i < LocoRosterRows.size(); ++i)
    EXPECT_LT(LocoRosterRows[i - 1].Diagram, LocoRosterRows[i].Diagram) << "row " << i;
}

TEST(LocoRosterRows, LocosPerClass) {
  const std::map<int, int> kPerClass = {
      { 1,  4},  // CR FT
      { 2,  3},  // CR PT
      { 3,  5},  // LM 4T
      { 4,  2},  // C15
      { 5,  1},  // V1
      { 6,  1},  // J88
      { 7,  2},  // N15
      { 8,  6},  // CR 3P
      { 9, 17},  // CR 2F
      {10,  6},  // CR 3F
      {11,  1},  // LM 4P
      {12,  1},  // Crab
      {13,  4},  // LM 4F
      {14, 56},  // LM 5
      {15,  7},  // Jub
      {17,  3},  // PrCor
      {18,  1},  // LM 8F
      {19,  1},  // A2
      {20,  4},  // V2
      {21,  6},  // B1
      {22,  4},  // D30
      {24,  3},  // D11
      {25,  2},  // D49
      {26,  6},  // J35
      {27, 10},  // J37
      {28,  2},  // J36
      {29,  3},  // J38
      {31,  4},  // Clan
      {32,  2},  // St 5
  };
  // Only classes that occur become keys, so map equality also forbids classes missing from
  // kPerClass (16, 23, 30, 33). The expected counts sum to 4 + 3 + … + 2 = 167.
  std::map<int, int> got;
  for (const TLocoRosterRow& row : LocoRosterRows) {
    EXPECT_LE(row.Class, 33) << row.Diagram;
    ++got[row.Class];
  }
  EXPECT_EQ(got, kPerClass);
}

TEST(LocoRosterRows, LocosPerHomeShed) {
  // The shed names keep a width of three, so " 5A" has a leading space. The counts sum to 167, one
  // per row.
  const std::map<std::string_view, int> kPerShed = {
      {" 5A", 1}, {"12A", 5}, {"61A", 1}, {"61B", 5}, {"62A", 6}, {"62B", 4}, {"62C", 8}, {"63A", 19}, {"63B", 39}, {"63E", 2}, {"64A", 4}, {"64B", 4}, {"64C", 5}, {"64D", 2}, {"64E", 1}, {"65B", 33}, {"65F", 2}, {"66A", 5}, {"66B", 9}, {"67B", 1}, {"68A", 11},
  };
  std::map<std::string_view, int> got;
  for (const TLocoRosterRow& row : LocoRosterRows) {
    EXPECT_EQ(row.Shed.size(), 3u) << row.Diagram;
    ++got[row.Shed];
  }
  EXPECT_EQ(got, kPerShed);
  EXPECT_EQ(FindLoco(10)->Shed, " 5A");
}

TEST(LocoRosterRows, EachRowUsesOnlyTheColumnsOfItsRule) {
  std::map<TLocoNumberRule, int> perRule;
  for (const TLocoRosterRow& row : LocoRosterRows) {
    SCOPED_TRACE(row.Diagram);
    ++perRule[row.Rule];
    // A choose-of-four row needs all four Numbers as five-digit strings; doubled entries are
    // allowed.
    switch (row.Rule) {
      case nrFixed:
        EXPECT_TRUE(IsDigits(row.Numbers[0], 5));
        for (int k = 1; k < 4; ++k) EXPECT_TRUE(row.Numbers[k].empty());
        EXPECT_TRUE(row.Prefix.empty());
        EXPECT_EQ(row.Base, 0);
        EXPECT_EQ(row.Range, 0);
        break;
      case nrChooseOfFour:
        for (std::string_view number : row.Numbers) EXPECT_TRUE(IsDigits(number, 5)) << number;
        EXPECT_TRUE(row.Prefix.empty());
        EXPECT_EQ(row.Base, 0);
        EXPECT_EQ(row.Range, 0);
        break;
      case nrPrefixAndRange:
        for (std::string_view number : row.Numbers) EXPECT_TRUE(number.empty());
        EXPECT_TRUE(IsDigits(row.Prefix, 3));
        EXPECT_GT(row.Range, 0);
        EXPECT_GE(row.Base, 0);
        // The largest suffix is Base + Range - 1. For example, prefix "422" with base 68 and range
        // 5 gives 42268..42272. A Base + Range of 101 would need a three-digit suffix.
        EXPECT_LE(row.Base + row.Range, 100) << "the suffix must stay two digits";
        break;
      default:
        ADD_FAILURE() << "unknown rule";
    }
  }
  // 7 + 152 + 8 = 167, so no row reaches the default branch.
  EXPECT_EQ(perRule[nrFixed], 7);
  EXPECT_EQ(perRule[nrChooseOfFour], 152);
  EXPECT_EQ(perRule[nrPrefixAndRange], 8);
}

TEST(LocoRosterRows, FixedAndRangeNumbers) {
  struct Fixed {
    int32_t diagram;
    std::string_view number;
  };
  // The seven fixed rows and eight range rows listed here equal the per-rule counts, so every row
  // that does not choose is pinned.
  const Fixed kFixed[] = {
      {481, "62725"}, {550, "62426"}, {551, "67650"}, {552, "62714"}, {569, "68351"}, {660, "62437"}, {840, "55238"},
  };
  for (const Fixed& f : kFixed) {
    SCOPED_TRACE(f.diagram);
    const TLocoRosterRow* row = FindLoco(f.diagram);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Rule, nrFixed);
    EXPECT_EQ(row->Numbers[0], f.number);
  }
  struct Range {
    int32_t diagram;
    std::string_view prefix;
    int32_t base, range;
  };
  // Rows sharing a prefix share one base and range. For example, 945, 950, 951 and 953 all draw
  // from 72004..72009: four rows over six numbers.
  const Range kRanges[] = {
      {401, "730", 5, 5}, {402, "730", 5, 5}, {705, "422", 68, 5}, {710, "422", 68, 5}, {945, "720", 4, 6}, {950, "720", 4, 6}, {951, "720", 4, 6}, {953, "720", 4, 6},
  };
  for (const Range& r : kRanges) {
    SCOPED_TRACE(r.diagram);
    const TLocoRosterRow* row = FindLoco(r.diagram);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Rule, nrPrefixAndRange);
    EXPECT_EQ(row->Prefix, r.prefix);
    EXPECT_EQ(row->Base, r.base);
    EXPECT_EQ(row->Range, r.range);
  }
}

// Every diagram in a set must carry the same Numbers as the set's first diagram and must use the
// choose-of-four rule.
TEST(LocoRosterRows, LocosListedTogetherShareOneCandidateSet) {
  const std::vector<std::vector<int32_t>> kSharedSets = {
      {210, 213}, {350, 352}, {351, 353}, {411, 437}, {417, 430, 443}, {500, 503, 506, 509}, {501, 504, 507}, {502, 505, 508}, {510, 511}, {515, 516}, {520, 521}, {525, 526, 527}, {530, 531, 532}, {535, 536, 537, 538}, {540, 541, 542}, {555, 556}, {560, 562}, {580, 581}, {850, 857, 864}, {851, 858, 865}, {852, 859, 866}, {853, 860, 871}, {854, 861, 868}, {855, 862, 869}, {856, 863, 870}, {891, 892, 893}, {900, 902}, {901, 903}, {910, 913}, {911, 914}, {956, 957},
  };
  for (const std::vector<int32_t>& diagrams : kSharedSets) {
    SCOPED_TRACE(diagrams.front());
    const TLocoRosterRow* first = FindLoco(diagrams.front());
    ASSERT_NE(first, nullptr);
    for (int32_t diagram : diagrams) {
      const TLocoRosterRow* row = FindLoco(diagram);
      ASSERT_NE(row, nullptr) << diagram;
      EXPECT_EQ(row->Rule, nrChooseOfFour) << diagram;
      EXPECT_EQ(row->Numbers, first->Numbers) << diagram;
    }
  }
}

// A multiset keeps repeated candidates, so a doubled number shows its weight in the draw.
std::multiset<std::string_view> Candidates(int32_t diagram) {
  const TLocoRosterRow* row = FindLoco(diagram);
  if (row == nullptr) return {};
  return {row->Numbers.begin(), row->Numbers.end()};
}

TEST(LocoRosterRows, DoubledCandidatesWeighTheDraw) {
  // A number given twice is drawn with twice the chance.
  EXPECT_EQ(Candidates(212), (std::multiset<std::string_view>{"60970", "60970", "60973", "60973"}));
  EXPECT_EQ(Candidates(220), (std::multiset<std::string_view>{"60525", "60525", "60531", "60532"}));
  // Pairs that share exactly two numbers always end with one each.
  for (auto [a, b] : {std::pair{515, 516}, std::pair{520, 521}, std::pair{580, 581}}) {
    SCOPED_TRACE(a);
    std::multiset<std::string_view> numbers = Candidates(a);
    // Four candidate slots but only two distinct numbers.
    EXPECT_EQ(std::set<std::string_view>(numbers.begin(), numbers.end()).size(), 2u);
    EXPECT_EQ(Candidates(a), Candidates(b));
  }
  // Four locos, four numbers: between them they always hold all four.
  std::multiset<std::string_view> shared = Candidates(500);
  EXPECT_EQ(std::set<std::string_view>(shared.begin(), shared.end()),
            (std::set<std::string_view>{"57232", "57243", "57252", "57264"}));
  for (int32_t diagram : {503, 506, 509}) EXPECT_EQ(Candidates(diagram), shared) << diagram;
}

// Whatever earlier rows drew, every row of a group of rows linked by shared
// candidates still finds a free number when its turn comes.
bool AlwaysAllocatable(const std::vector<const TLocoRosterRow*>& group, size_t next,
                       std::set<std::string_view>& taken) {
  // Every row has been given a number along this sequence of draws.
  if (next == group.size()) return true;
  std::set<std::string_view> free;
  for (std::string_view number : group[next]->Numbers)
    if (!taken.count(number)) free.insert(number);
  // Some earlier sequence of draws leaves this row with nothing, so the roster can fail.
  if (free.empty()) return false;
  // Tries every free number rather than one. The group passes only if every possible sequence of
  // draws succeeds. The search is exponential, but groups stay at ten rows or fewer with four
  // candidates each.
  for (std::string_view number : free) {
    taken.insert(number);
    bool ok = AlwaysAllocatable(group, next + 1, taken);
    // Undoing the insert gives each branch, and the caller, the same taken set it started with.
    taken.erase(number);
    if (!ok) return false;
  }
  return true;
}

TEST(LocoRosterRows, EveryChoosingRowAlwaysFindsAFreeNumber) {
  // Group the choosing rows by shared numbers, keeping row order.
  std::vector<std::vector<const TLocoRosterRow*>> groups;
  // Each choosing row absorbs every existing group it shares a number with. Rows linked through a
  // chain of shared numbers therefore end up in one group.
  for (const TLocoRosterRow& row : LocoRosterRows) {
    if (row.Rule != nrChooseOfFour) continue;
    std::vector<const TLocoRosterRow*> merged = {&row};
    for (auto it = groups.begin(); it != groups.end();) {
      bool shares = std::any_of(it->begin(), it->end(), [&](const TLocoRosterRow* other) {
        return std::any_of(row.Numbers.begin(), row.Numbers.end(), [&](std::string_view n) {
          return std::find(other->Numbers.begin(), other->Numbers.end(), n) != other->Numbers.end();
        });
      });
      if (shares) {
        merged.insert(merged.end(), it->begin(), it->end());
        it = groups.erase(it);
      } else {
        ++it;
      }
    }
    // Merging appends whole groups out of order, so this restores ascending diagram order, which
    // is the roster's row order.
    std::sort(merged.begin(), merged.end(),
              [](const TLocoRosterRow* a, const TLocoRosterRow* b) { return a->Diagram < b->Diagram; });
    groups.push_back(merged);
  }
  // largest counts the rows in the biggest group.
  size_t largest = 0;
  for (const auto& group : groups) {
    SCOPED_TRACE(group.front()->Diagram);
    largest = std::max(largest, group.size());
    std::set<std::string_view> taken;
    EXPECT_TRUE(AlwaysAllocatable(group, 0, taken));
  }
  // 530 to 532 with 855, 856, 862, 863, 869, 870 and 912.
  EXPECT_EQ(largest, 10u);
}

// Prefix-range numbers are rebuilt as text, zero-padded below 10. For example, prefix "720" with k
// = 4 gives "72004". Each rebuilt number must not appear among any choosing row's candidates.
TEST(LocoRosterRows, FixedAndRangeNumbersNeverClashWithOtherRows) {
  std::set<std::string> candidates;
  for (const TLocoRosterRow& row : LocoRosterRows)
    if (row.Rule == nrChooseOfFour)
      for (std::string_view n : row.Numbers) candidates.insert(std::string(n));
  std::map<std::string_view, int> rangeRows, rangeSize;
  for (const TLocoRosterRow& row : LocoRosterRows) {
    SCOPED_TRACE(row.Diagram);
    if (row.Rule == nrFixed) {
      EXPECT_FALSE(candidates.count(std::string(row.Numbers[0])));
    }
    if (row.Rule != nrPrefixAndRange) continue;
    ++rangeRows[row.Prefix];
    // Each row overwrites rangeSize, which holds only because rows of one prefix share a range, as
    // FixedAndRangeNumbers pins.
    rangeSize[row.Prefix] = row.Range;
    for (int k = row.Base; k < row.Base + row.Range; ++k) {
      std::string number = std::string(row.Prefix) + (k < 10 ? "0" : "") + std::to_string(k);
      EXPECT_FALSE(candidates.count(number)) << number;
    }
  }
  // A prefix's rows cannot outnumber its numbers. "730" has 2 rows for 5 numbers, and "720" has 4
  // rows for 6.
  for (const auto& [prefix, rows] : rangeRows) EXPECT_LE(rows, rangeSize[prefix]) << prefix;
}

// ---------------------------------------------------------------------------
// Start positions.

std::span<const TLocoStartRow> DayStarts(int day) {
  // Any day other than 0 or 1 gives the Sunday rows.
  switch (day) {
    case 0: return WeekdayLocoStartRows;
    case 1: return SaturdayLocoStartRows;
    default: return SundayLocoStartRows;
  }
}

// Indexed by the same day numbers as DayStarts.
constexpr const char* kDayNames[3] = {"weekday", "Saturday", "Sunday"};

struct SlotStart {
  int32_t diagram, road, slot;
};

struct DayStart {
  int day;
  std::vector<SlotStart> onSlots;
  std::vector<int32_t> shoreRoadShed, burghmuirShed;
};

// Each day's expected rows, in table order. The road-slot rows are given as (diagram, road, slot);
// then come the diagrams on roads 39..40 and the diagrams on roads 135..138. Sunday has four fixed
// spots instead of five and 19 rows on 135..138 instead of 20.
const DayStart kStarts[] = {
    {0,
     {{536, 125, 2}, {535, 103, 2}, {569, 22, 2}, {552, 26, 1}, {556, 38, 1}},
     {542, 562, 560, 551, 561, 555, 550},
     {526, 507, 531, 516, 532, 521, 503, 511, 510, 515, 530, 702, 538, 500, 581, 520, 872, 508, 506, 509}},
    {1,
     {{536, 125, 2}, {535, 103, 2}, {569, 22, 2}, {552, 26, 1}, {556, 38, 1}},
     {542, 562, 560, 551, 561, 555, 550},
     {516, 532, 521, 503, 511, 510, 880, 515, 531, 530, 702, 538, 500, 581, 520, 872, 508, 871, 506, 509}},
    {2,
     {{536, 125, 2}, {535, 103, 2}, {569, 22, 2}, {556, 26, 1}},
     {555, 542, 550, 561, 552, 551, 562},
     {530, 500, 516, 502, 537, 508, 520, 504, 505, 510, 525, 515, 532, 538, 509, 506, 507, 526, 503}},
};

TEST(LocoStartRows, FixedSpotsFirstThenTheShedRoadsInOrder) {
  for (const DayStart& want : kStarts) {
    SCOPED_TRACE(kDayNames[want.day]);
    std::vector<std::tuple<int32_t, int32_t, int32_t>> onSlots, wantSlots;
    std::vector<int32_t> shore, burghmuir;
    // shedSeen turns true at the first shed row, so any later road-slot row fails the ordering
    // check.
    bool shedSeen = false;
    for (const TLocoStartRow& row : DayStarts(want.day)) {
      SCOPED_TRACE(row.Diagram);
      if (row.Kind == lsOnRoadSlot) {
        EXPECT_FALSE(shedSeen) << "fixed rows come first";
        EXPECT_EQ(row.LastRoad, row.Road);
        EXPECT_EQ(row.Condition, 0);
        onSlots.push_back({row.Diagram, row.Road, row.Slot});
      } else {
        ASSERT_EQ(row.Kind, lsOnRandomShedRoad);
        EXPECT_EQ(row.Slot, 0);
        EXPECT_EQ(row.Condition, 0);
        // Only the exact range 39..40 counts as the Shore Road shed; every other shed row must be
        // exactly 135..138.
        if (row.Road == 39 && row.LastRoad == 40) {
          EXPECT_TRUE(burghmuir.empty()) << "Shore Road shed comes before Burghmuir";
          shore.push_back(row.Diagram);
        } else {
          EXPECT_EQ(row.Road, 135);
          EXPECT_EQ(row.LastRoad, 138);
          burghmuir.push_back(row.Diagram);
        }
        shedSeen = true;
      }
    }
    for (const SlotStart& s : want.onSlots) wantSlots.push_back({s.diagram, s.road, s.slot});
    EXPECT_EQ(onSlots, wantSlots);
    EXPECT_EQ(shore, want.shoreRoadShed);
    EXPECT_EQ(burghmuir, want.burghmuirShed);
    // Two shed roads of 5 slots and four of 7 slots always have room.
    EXPECT_LE(shore.size(), 10u);
    EXPECT_LE(burghmuir.size(), 28u);
  }
}

TEST(LocoStartRows, EveryLocoIsInTheRosterAndPlacedOnce) {
  for (int day = 0; day < 3; ++day) {
    SCOPED_TRACE(kDayNames[day]);
    std::set<int32_t> placed;
    for (const TLocoStartRow& row : DayStarts(day)) {
      EXPECT_NE(FindLoco(row.Diagram), nullptr) << row.Diagram;
      // insert reports false on a second row for the same diagram.
      EXPECT_TRUE(placed.insert(row.Diagram).second) << row.Diagram << " twice";
    }
  }
}

TEST(LocoStartRows, PilotsStartAtTheirYardsAndSundayMoves552And556) {
  for (int day = 0; day < 3; ++day) {
    SCOPED_TRACE(kDayNames[day]);
    std::map<int32_t, std::pair<int32_t, int32_t>> roadOf;  // diagram -> (first road, last road)
    // A diagram with no row reads as (0, 0) from operator[], so a missing loco fails the
    // comparison instead of crashing.
    for (const TLocoStartRow& row : DayStarts(day)) roadOf[row.Diagram] = {row.Road, row.LastRoad};
    EXPECT_EQ(roadOf[536], std::make_pair(125, 125));  // MH2, Down Yard
    EXPECT_EQ(roadOf[535], std::make_pair(103, 103));  // UH2, Up Yard
    EXPECT_EQ(roadOf[569], std::make_pair(22, 22));    // SY3, Shore Road
    if (day == 2) {
      EXPECT_EQ(roadOf[552], std::make_pair(39, 40));
      EXPECT_EQ(roadOf[556], std::make_pair(26, 26));  // SL3
    } else {
      EXPECT_EQ(roadOf[552], std::make_pair(26, 26));  // SL3
      EXPECT_EQ(roadOf[556], std::make_pair(38, 38));  // SL5
    }
  }
}

}  // namespace
