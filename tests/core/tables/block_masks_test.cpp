#include "core/tables/block_masks.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>

namespace {

// Each mask against the entries asked one by one, over values that sit on
// the edges of each test (0, 1, -1, the largest and smallest numbers, the
// byte asked for and its neighbours) at every position of the block.
TEST(BlockMasksTest, EveryBitAnswersForItsOwnEntry) {
  const int32_t numbers[] = {0, 1, -1, 2, INT32_MAX, INT32_MIN, 0x10000, -0x10000, 0x00FF, 0x7F00};
  const uint8_t bytes[] = {0, 1, 2, 3, 0x7F, 0x80, 0xFE, 0xFF};
  std::mt19937 random(7);
  for (int32_t round = 0; round < 500; ++round) {
    std::array<int32_t, kMaskBlock> values{};
    std::array<int32_t, kMaskBlock> others{};
    std::array<uint8_t, kMaskBlock> states{};
    for (int32_t i = 0; i < kMaskBlock; ++i) {
      values[i] = numbers[random() % std::size(numbers)];
      // Half the time the same number; else one that differs in a byte or a sign.
      others[i] = random() % 2 == 0 ? values[i] : numbers[random() % std::size(numbers)];
      states[i] = bytes[random() % std::size(bytes)];
    }
    const uint8_t asked = bytes[round % std::size(bytes)];
    uint32_t nonZero = 0, positive = 0, equal = 0, same = 0;
    for (int32_t i = 0; i < kMaskBlock; ++i) {
      nonZero |= static_cast<uint32_t>(values[i] != 0) << i;
      positive |= static_cast<uint32_t>(values[i] > 0) << i;
      equal |= static_cast<uint32_t>(states[i] == asked) << i;
      same |= static_cast<uint32_t>(values[i] == others[i]) << i;
    }
    SCOPED_TRACE(round);
    EXPECT_EQ(NonZeroMask16(values.data()), nonZero);
    EXPECT_EQ(PositiveMask16(values.data()), positive);
    EXPECT_EQ(EqualMask16(states.data(), asked), equal);
    EXPECT_EQ(SameEntriesMask16(values.data(), others.data()), same);
  }
}

TEST(BlockMasksTest, FirstEntriesAndAnyNonZeroOfTwoRows) {
  EXPECT_EQ(FirstEntries(0), 0u);
  EXPECT_EQ(FirstEntries(1), 1u);
  EXPECT_EQ(FirstEntries(14), 0x3FFFu);
  EXPECT_EQ(FirstEntries(16), 0xFFFFu);

  std::array<int32_t, 48> a{};
  std::array<int32_t, 48> b{};
  EXPECT_FALSE(AnyNonZero(a.data(), b.data(), 48));
  // One entry anywhere in either row is found; one just past the count is not.
  for (int32_t i = 0; i < 48; ++i) {
    for (auto* row : {&a, &b}) {
      row->fill(0);
      (*row)[i] = i % 2 == 0 ? 1 : -7;
      EXPECT_TRUE(AnyNonZero(a.data(), b.data(), 48)) << i;
      EXPECT_EQ(AnyNonZero(a.data(), b.data(), i), false) << i;
      row->fill(0);
    }
  }
}

}  // namespace
