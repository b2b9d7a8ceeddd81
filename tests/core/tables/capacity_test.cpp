/*
 * Tests CheckCapacity: counts up to and including the capacity pass, and a larger count ends the
 * process with a message naming the table.
 */
#include "core/tables/capacity.h"

#include <gtest/gtest.h>

namespace {

TEST(CheckCapacityTest, ACountWithinTheCapacityPasses) {
  CheckCapacity(0, 20, "loco-need events");
  CheckCapacity(20, 20, "loco-need events");
}

TEST(CheckCapacityDeathTest, ACountPastTheCapacityStopsTheProgramNamingTheTable) {
  // The threadsafe style runs the death statement in a newly started copy of the test program
  // rather than in a plain fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The parentheses are escaped because the expected message is a regular expression.
  EXPECT_DEATH(CheckCapacity(601, 600, "departures"), "table of departures is full \\(600 entries; 601 wanted\\)");
}

}  // namespace
