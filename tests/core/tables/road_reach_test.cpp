/*
 * Checks the constant RoadReach table, whose row for a road is a set of target roads, through its
 * totals, the rows left empty, some sample rows and the numbers that never appear as targets.
 */
#include "core/tables/road_reach.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Scans every number from 0 to 255, so a target outside roads 1 to 254 would still show up in the
// list.
std::vector<int32_t> Targets(int32_t from) {
  std::vector<int32_t> roads;
  for (int32_t road = 0; road <= 255; ++road) {
    if (RoadReach[from].Contains(road)) roads.push_back(road);
  }
  return roads;
}

// Builds the inclusive run first to last, so Range(125, 131) holds 7 roads.
std::vector<int32_t> Range(int32_t first, int32_t last) {
  std::vector<int32_t> roads;
  for (int32_t r = first; r <= last; ++r) roads.push_back(r);
  return roads;
}

// Over roads 1 to 254, 204 rows hold 1,329 targets in all; row 0 is not a road and must stay
// empty.
TEST(RoadReachTest, TwoHundredAndFourRoadsReachThirteenHundredAndTwentyNineTargets) {
  int rows = 0;
  int pairs = 0;
  for (int32_t from = 1; from <= 254; ++from) {
    if (!RoadReach[from].Empty()) ++rows;
    pairs += RoadReach[from].Count();
  }
  EXPECT_EQ(rows, 204);
  EXPECT_EQ(pairs, 1329);
  EXPECT_TRUE(RoadReach[0].Empty());
}

TEST(RoadReachTest, TheRoadsThatReachNothing) {
  std::vector<int32_t> empty;
  for (int32_t from = 1; from <= 254; ++from) {
    if (RoadReach[from].Empty()) empty.push_back(from);
  }
  // These 50 roads are the other 254 - 204 rows, so this list and the count above must change
  // together.
  std::vector<int32_t> expected = {2,   4,   6,   7,   8,   18,  19,  37,  49,  50,  63,  74,  80,  91,  102, 132, 133,
                                   150, 151, 153, 156, 165, 171, 172, 175, 176, 181, 182, 183, 190, 191, 192, 193, 194,
                                   197, 198, 204, 212, 218, 219, 224, 232, 235, 240, 243, 247, 250, 252, 253, 254};
  EXPECT_EQ(empty, expected);
}

TEST(RoadReachTest, SampledRows) {
  EXPECT_EQ(Targets(1), (std::vector<int32_t>{12, 44, 67, 68, 69, 70, 71, 72}));
  EXPECT_EQ(Targets(13), (std::vector<int32_t>{2, 30}));
  EXPECT_EQ(Targets(40), (std::vector<int32_t>{25}));
  EXPECT_EQ(Targets(67), (std::vector<int32_t>{2,  6,  11,  13,  17,  23,  34,  38,  39,  41,  43,  44, 45,
                                               46, 47, 105, 106, 115, 116, 117, 118, 119, 120, 121, 122}));
  EXPECT_EQ(Targets(111), Range(125, 131));
  EXPECT_EQ(Targets(157), (std::vector<int32_t>{121, 135, 136, 137, 138, 152, 166, 167, 173, 178, 186}));
  EXPECT_EQ(Targets(234), (std::vector<int32_t>{196, 220, 221, 222, 223, 224, 225, 226, 227, 228, 229, 230, 231, 236}));
  EXPECT_EQ(Targets(245), (std::vector<int32_t>{184, 185, 186, 187, 188, 189, 236, 237, 238, 239, 241, 242, 248, 252}));
  EXPECT_EQ(Targets(248), (std::vector<int32_t>{252}));
  EXPECT_EQ(Targets(251), (std::vector<int32_t>{179, 187, 249}));
}

// Road 253 lies within the rows yet is never a target, and its own row is among the empty ones.
TEST(RoadReachTest, NoRowNamesRoadZeroOrARoadBeyondTheLayout) {
  for (int32_t from = 1; from <= 254; ++from) {
    EXPECT_FALSE(RoadReach[from].Contains(0)) << from;
    EXPECT_FALSE(RoadReach[from].Contains(253)) << from;
    EXPECT_FALSE(RoadReach[from].Contains(255)) << from;
  }
}

}  // namespace
