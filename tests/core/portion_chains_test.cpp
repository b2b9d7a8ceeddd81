/*
 * Checks PortionChainCount and PortionChainTail on chains written straight into the Portions link
 * arrays, with the whole state reset before and after every test.
 */
#include "core/portion_chains.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/game_state.h"

namespace {

class PortionChainsTest : public ::testing::Test {
 protected:
  PortionChainsTest() { ResetWholeState(); }
  ~PortionChainsTest() override { ResetWholeState(); }

  // Links each portion to its neighbours, with 0 at both ends, and raises PortionCount to the
  // largest number used.
  static void Chain(const std::vector<int32_t>& portions) {
    for (size_t i = 0; i < portions.size(); ++i) {
      const int32_t p = portions[i];
      if (p > Portions.PortionCount) Portions.PortionCount = p;
      Portions.PortionPrevInChain[p] = i == 0 ? 0 : portions[i - 1];
      Portions.PortionNextInChain[p] = i + 1 == portions.size() ? 0 : portions[i + 1];
    }
  }
};

TEST_F(PortionChainsTest, CountAndTailFromAnyPortionOfTheChain) {
  Chain({4, 2, 7});
  EXPECT_EQ(PortionChainCount(4), 3);
  // Counting starts at the given portion, so from 2 only 2 and 7 are counted.
  EXPECT_EQ(PortionChainCount(2), 2);
  EXPECT_EQ(PortionChainCount(7), 1);
  EXPECT_EQ(PortionChainTail(4), 7);
  EXPECT_EQ(PortionChainTail(2), 7);
  EXPECT_EQ(PortionChainTail(7), 7);
}

TEST_F(PortionChainsTest, PortionZeroIsAnEmptyChain) {
  EXPECT_EQ(PortionChainCount(0), 0);
  EXPECT_EQ(PortionChainTail(0), 0);
}

TEST_F(PortionChainsTest, ADamagedChainWithACycleIsNotFollowedForEver) {
  Chain({1, 2, 3});
  // Closes the chain into the cycle 1, 2, 3, 1.
  Portions.PortionNextInChain[3] = 1;
  EXPECT_LE(PortionChainCount(1), kPortionCapacity);
  const int32_t tail = PortionChainTail(1);
  EXPECT_TRUE(tail == 1 || tail == 2 || tail == 3);
}

}  // namespace
