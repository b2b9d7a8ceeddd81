/*
 * Tests the game's seeded random numbers: SeedRandom fixes the sequence, and Random(n) draws from
 * 0 to n - 1, answering 0 for any n of 1 or less.
 */
#include "core/tables/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Reseeds first, so two calls with the same arguments must give equal vectors.
std::vector<int32_t> Draws(uint64_t seed, int32_t n, int count) {
  SeedRandom(seed);
  std::vector<int32_t> values;
  for (int i = 0; i < count; ++i) values.push_back(Random(n));
  return values;
}

TEST(RandomTest, EmptyAndNegativeRangesGiveZero) {
  SeedRandom(7);
  for (int32_t n : {0, -1, -100, INT32_MIN}) EXPECT_EQ(Random(n), 0) << n;
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Random(1), 0);
}

TEST(RandomTest, TheSameSeedGivesTheSameSequenceAndAnotherSeedAnother) {
  EXPECT_EQ(Draws(12345, 100, 50), Draws(12345, 100, 50));
  EXPECT_NE(Draws(12345, 100, 50), Draws(12346, 100, 50));
}

// The expected draws for seed 20 pin the generator's output, so any change to how values are made
// or brought into range fails here.
TEST(RandomTest, TheSequenceOfASeedIsFixed) {
  // The generator is the game's own, so these draws are the same on every
  // machine and with every compiler.
  EXPECT_EQ(Draws(20, 100, 10), (std::vector<int32_t>{44, 57, 11, 76, 55, 94, 91, 57, 52, 57}));
}

TEST(RandomTest, DrawsStayInRangeAndCoverItEvenly) {
  struct Case {
    int32_t n;
    int draws;
  };
  for (const Case c : {Case{2, 20'000}, Case{20, 40'000}, Case{100, 100'000}, Case{117, 117'000}}) {
    SCOPED_TRACE(c.n);
    SeedRandom(2024);
    std::vector<int> counts(static_cast<size_t>(c.n), 0);
    for (int i = 0; i < c.draws; ++i) {
      const int32_t value = Random(c.n);
      ASSERT_GE(value, 0);
      ASSERT_LT(value, c.n);
      ++counts[static_cast<size_t>(value)];
    }
    // For n = 100 and 100,000 draws each value is expected 1,000 times, and the allowed spread is
    // 6 × √1000, about 190.
    const double expected = static_cast<double>(c.draws) / c.n;
    for (int32_t v = 0; v < c.n; ++v) {
      // Far outside what chance gives (about six standard deviations).
      EXPECT_NEAR(counts[static_cast<size_t>(v)], expected, 6 * std::sqrt(expected)) << "value " << v;
    }
  }
}

TEST(RandomTest, LargeRangesReachTheirTopHalf) {
  SeedRandom(3);
  const int32_t n = 2'000'000'000;
  bool upper = false;
  bool lower = false;
  // Over 200 draws the chance of missing one half by luck is about 2 in 2^200.
  for (int i = 0; i < 200; ++i) {
    const int32_t value = Random(n);
    ASSERT_GE(value, 0);
    ASSERT_LT(value, n);
    (value >= n / 2 ? upper : lower) = true;
  }
  EXPECT_TRUE(upper);
  EXPECT_TRUE(lower);
}

}  // namespace
