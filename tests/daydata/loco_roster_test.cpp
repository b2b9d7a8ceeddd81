/*
 * Runs BuildLocoRoster and the day placement functions on the game state that DayFixture provides,
 * then checks the result. Rebuilding the roster must give every loco a fresh state in row order.
 * Running numbers must follow each row's rule, stay unique and use up shared candidates across 400
 * seeds, and doubled candidates must come up about twice as often. A parameterised suite then
 * places each day kind's locos and checks fixed road slots, shed road ranges, queue order, and
 * that no other loco has a location. Each round clears road slots and reseeds before building.
 */
#include "daydata/loco_roster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/tables/game_state.h"
#include "core/tables/lookups.h"
#include "core/tables/random.h"
#include "daydata/day_fixture.h"

namespace {

class LocoRosterTest : public DayFixture {
 protected:
  // Loco indexes start at 1; the number is read at the index FindLocoByDiagram gives for the
  // diagram.
  static std::string NumberOf(int32_t diagram) { return Locos.LocoNumber[FindLocoByDiagram(diagram)]; }
};

// Every running number a roster row can give.
std::set<std::string> PossibleNumbers(const TLocoRosterRow& row) {
  std::set<std::string> numbers;
  // A rule outside the three gives an empty set, so any number drawn for such a row fails the
  // contains check.
  switch (row.Rule) {
    case nrFixed: numbers.insert(std::string(row.Numbers[0])); break;
    case nrChooseOfFour:
      for (std::string_view n : row.Numbers) numbers.insert(std::string(n));
      break;
    case nrPrefixAndRange:
      // Yields Base..Base+Range-1 with the same zero pad as the prefix-range check in the rows
      // test.
      for (int32_t v = row.Base; v < row.Base + row.Range; ++v) {
        numbers.insert(std::string(row.Prefix) + (v < 10 ? "0" : "") + std::to_string(v));
      }
      break;
  }
  return numbers;
}

TEST_F(LocoRosterTest, RebuildingGivesEveryLocoAFreshStartInRowOrder) {
  // The first build creates the roster. The loop then dirties every per-loco field, and the second
  // build must reset each one.
  BuildLocoRoster();
  // A game under way leaves its marks on the locos.
  for (int32_t loco = 1; loco <= Locos.LocoCount; ++loco) {
    Locos.LocoCondition[loco] = lcNeedsRepair;
    Locos.LocoLocation.Write(loco) = 135;
    Locos.LocoServiceTimer[loco] = 77;
    Locos.LocoArrivalDelay[loco] = 12;
    Locos.LocoWatering[loco] = true;
  }
  BuildLocoRoster();

  ASSERT_EQ(Locos.LocoCount, kLocoRosterRowCount);
  for (int32_t loco = 1; loco <= Locos.LocoCount; ++loco) {
    // Loco k comes from row k - 1, because loco indexes start at 1 and rows at 0.
    const TLocoRosterRow& row = LocoRosterRows[loco - 1];
    SCOPED_TRACE(row.Diagram);
    EXPECT_EQ(Locos.LocoDiagram[loco], row.Diagram);
    EXPECT_EQ(Locos.LocoClass[loco], row.Class);
    EXPECT_EQ(Locos.LocoShed[loco], row.Shed);
    EXPECT_EQ(Locos.LocoCondition[loco], lcFit);
    EXPECT_EQ(Locos.LocoLocation[loco], 0);
    EXPECT_EQ(Locos.LocoServiceTimer[loco], 0);
    EXPECT_EQ(Locos.LocoArrivalDelay[loco], 999);
    EXPECT_FALSE(Locos.LocoWatering[loco]);
  }
  EXPECT_EQ(Locos.LocoShed[1], " 5A");
  EXPECT_TRUE(Reports().empty());
}

// Locos that share their candidates always divide them between them, the
// numbers stay unique, and each loco's number is one its row can give.
TEST_F(LocoRosterTest, RunningNumbersFollowTheRulesOverManySeeds) {
  struct SharedSet {
    std::vector<int32_t> diagrams;
    std::set<std::string> numbers;  // all of them taken when the set is as big as the locos
  };
  // Each set has as many numbers as locos, so the locos must take every number between them,
  // whatever the draw.
  const std::vector<SharedSet> sharedSets = {
      {{515, 516}, {"42198", "42199"}},
      {{520, 521}, {"55126", "55222"}},
      {{580, 581}, {"57254", "57424"}},
      {{500, 503, 506, 509}, {"57232", "57243", "57252", "57264"}},
  };
  std::map<std::string, int> drawsOf212, drawsOf220;
  std::vector<std::set<std::string>> possible;
  // Indexed by row, which matches loco - 1 as the rebuild test checks.
  for (const TLocoRosterRow& row : LocoRosterRows) possible.push_back(PossibleNumbers(row));
  constexpr int kSeeds = 400;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE(seed);
    // Reseeding before each build makes every round reproducible and different from the others.
    SeedRandom(static_cast<uint64_t>(seed));
    BuildLocoRoster();
    std::set<std::string> seen;
    for (int32_t loco = 1; loco <= Locos.LocoCount; ++loco) {
      const std::string& number = Locos.LocoNumber[loco];
      EXPECT_TRUE(seen.insert(number).second) << "running number twice: " << number;
      EXPECT_TRUE(possible[static_cast<size_t>(loco - 1)].contains(number))
          << Locos.LocoDiagram[loco] << " got " << number;
    }
    for (const SharedSet& set : sharedSets) {
      std::set<std::string> taken;
      for (int32_t diagram : set.diagrams) taken.insert(NumberOf(diagram));
      EXPECT_EQ(taken, set.numbers) << set.diagrams.front();
    }
    // 401 and 402 draw from the same five-number range and must not coincide.
    EXPECT_NE(NumberOf(401), NumberOf(402));
    std::set<std::string> clans;
    // Four rows over the six numbers 72004..72009 must give four different numbers.
    for (int32_t diagram : {945, 950, 951, 953}) clans.insert(NumberOf(diagram));
    EXPECT_EQ(clans.size(), 4u);
    ++drawsOf212[NumberOf(212)];
    ++drawsOf220[NumberOf(220)];
  }
  EXPECT_TRUE(Reports().empty());
  // A doubled candidate has twice the chance: 212 half and half; 220 gets
  // 60525 half the time, 60531 and 60532 a quarter each (bounds at about 4
  // standard deviations).
  EXPECT_EQ(drawsOf212.size(), 2u);
  // With 400 draws and p = 1/2, the standard deviation is √(400·½·½) = 10, so 40 is four of them.
  // With p = 1/4 it is about 8.7, so 35 is about four.
  EXPECT_NEAR(drawsOf212["60970"], kSeeds / 2, 40);
  EXPECT_NEAR(drawsOf220["60525"], kSeeds / 2, 40);
  EXPECT_NEAR(drawsOf220["60531"], kSeeds / 4, 35);
  EXPECT_NEAR(drawsOf220["60532"], kSeeds / 4, 35);
}

// ------------------------------------------------------ start positions

struct FixedSpot {
  int32_t diagram;
  int32_t road;
  int32_t slot;
};

// The two count fields hold the totals expected on each pair of shed road ranges.
// onShoreRoadShedsToo lists diagrams that must stand on road 39 or 40.
struct StartCase {
  TDayKind day;
  std::vector<FixedSpot> fixed;
  int32_t onShoreRoadSheds;  // roads 39..40
  int32_t onBurghmuirSheds;  // roads 135..138
  std::vector<int32_t> onShoreRoadShedsToo;
};

class LocoStartTest : public LocoRosterTest, public ::testing::WithParamInterface<StartCase> {};

// Any day kind other than weekday or Saturday puts the Sunday locos.
void PutDayLocos(TDayKind day) {
  switch (day) {
    case dkWeekday: PutWeekdayLocos(); break;
    case dkSaturday: PutSaturdayLocos(); break;
    default: PutSundayLocos(); break;
  }
}

// The roads' slots, front (slot 1) first.
std::vector<int32_t> QueueOf(int32_t road) {
  // Reads slots 1..RoadSlotCount and skips empty (0) slots, so the result holds only the locos
  // present.
  std::vector<int32_t> queue;
  for (int32_t slot = 1; slot <= Roads.RoadSlotCount[road]; ++slot) {
    if (Roads.RoadLocoSlots[road][slot] != 0) queue.push_back(Roads.RoadLocoSlots[road][slot]);
  }
  return queue;
}

TEST_P(LocoStartTest, LocosStandWhereTheDayPutsThem) {
  const StartCase& c = GetParam();
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    SeedRandom(seed);
    // Clearing every road's slots means the queues hold only this round's placements.
    Roads.RoadLocoSlots.WriteAll({});
    BuildLocoRoster();
    PutDayLocos(c.day);

    for (const FixedSpot& spot : c.fixed) {
      const int32_t loco = FindLocoByDiagram(spot.diagram);
      EXPECT_EQ(Roads.RoadLocoSlots[spot.road][spot.slot], loco) << spot.diagram;
      EXPECT_EQ(Locos.LocoLocation[loco], spot.road) << spot.diagram;
      EXPECT_EQ(Locos.LocoCondition[loco], lcFit);
    }
    for (int32_t diagram : c.onShoreRoadShedsToo) {
      const int32_t where = Locos.LocoLocation[FindLocoByDiagram(diagram)];
      EXPECT_TRUE(where == 39 || where == 40) << diagram << " on " << where;
    }

    // Each shed row's loco stands on its road range exactly once, and a
    // road's queue holds its locos in the reverse order of their rows: each
    // one was put at the front.
    std::map<int32_t, std::vector<int32_t>> expectedQueues;
    int32_t placed = 0;
    for (const TLocoStartRow& row : DayTables(c.day).LocoStarts) {
      const int32_t loco = FindLocoByDiagram(row.Diagram);
      // Fixed-spot rows were checked above; only the random shed rows feed the queue and count
      // checks.
      if (row.Kind != lsOnRandomShedRoad) continue;
      const int32_t road = Locos.LocoLocation[loco];
      ASSERT_GE(road, row.Road) << row.Diagram;
      ASSERT_LE(road, row.LastRoad) << row.Diagram;
      // Inserting at the front builds reverse row order. If rows A then B land on one road, the
      // expected queue is {B, A}.
      expectedQueues[road].insert(expectedQueues[road].begin(), loco);
      ++placed;
    }
    int32_t onShore = 0, onBurghmuir = 0;
    for (int32_t road : {39, 40, 135, 136, 137, 138}) {
      SCOPED_TRACE(road);
      const std::vector<int32_t> queue = QueueOf(road);
      EXPECT_EQ(queue, expectedQueues[road]);
      EXPECT_LE(static_cast<int32_t>(queue.size()), Roads.RoadSlotCount[road]);
      (road < 100 ? onShore : onBurghmuir) += static_cast<int32_t>(queue.size());
    }
    EXPECT_EQ(onShore, c.onShoreRoadSheds);
    EXPECT_EQ(onBurghmuir, c.onBurghmuirSheds);

    // Nobody else has been put anywhere.
    int32_t anywhere = 0;
    // Counts every loco with a location. Matching fixed spots plus shed placements shows no other
    // loco was placed.
    for (int32_t loco = 1; loco <= Locos.LocoCount; ++loco) anywhere += Locos.LocoLocation[loco] != 0 ? 1 : 0;
    EXPECT_EQ(anywhere, static_cast<int32_t>(c.fixed.size()) + placed);
    EXPECT_TRUE(Reports().empty());
  }
}

const std::vector<FixedSpot> kWeekdayAndSaturdaySpots = {
    {536, 125, 2}, {535, 103, 2}, {569, 22, 2}, {552, 26, 1}, {556, 38, 1}};

// Each instance is named after its day kind through DayName.
INSTANTIATE_TEST_SUITE_P(
    DayKinds, LocoStartTest,
    ::testing::Values(StartCase{dkWeekday, kWeekdayAndSaturdaySpots, 7, 20, {}},
                      StartCase{dkSaturday, kWeekdayAndSaturdaySpots, 7, 20, {}},
                      StartCase{dkSunday, {{536, 125, 2}, {535, 103, 2}, {569, 22, 2}, {556, 26, 1}}, 7, 19, {552}}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(DayName(info.param.day)); });

}  // namespace
