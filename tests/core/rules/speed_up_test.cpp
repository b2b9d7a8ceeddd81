/*
 * Tests CancelSpeedUp. It clears Clock.SpeededUp, sets the countdown back to 15, and gives the
 * step timer bound through ShellHooks the interval of Settings.Speed, clamped to 1..8. It neither
 * enables nor disables that timer. Every test starts and ends with the whole game state reset.
 */
#include "core/rules/speed_up.h"

#include <gtest/gtest.h>

#include "core/rules/game_reset.h"
#include "core/services/settings.h"
#include "core/tables/game_state.h"
#include "core/tables/shell_hooks.h"
#include "platform/headless/headless_platform.h"

namespace {

class SpeedUpTest : public ::testing::Test {
 protected:
  SpeedUpTest() {
    ResetWholeState();
    // Binding the headless timer lets each test read back the interval CancelSpeedUp gives it.
    ShellHooks.StepTimer = &platform.timer;
  }
  // Resetting again keeps the flags and settings a test leaves from reaching the next test.
  ~SpeedUpTest() override { ResetWholeState(); }

  platform::headless::HeadlessPlatform platform;
};

TEST_F(SpeedUpTest, EndsTheFastRunningAndRestartsTheCountdown) {
  Clock.SpeededUp = true;
  Clock.SpeedUpCountdown = 0;
  CancelSpeedUp();
  EXPECT_FALSE(Clock.SpeededUp);
  EXPECT_EQ(Clock.SpeedUpCountdown, 15);
}

TEST_F(SpeedUpTest, TheStepTimerGetsTheSecondsPerStepOfTheSpeed) {
  // Indexed by speed, so entry 0 is never read; speed 6 expects 7 s, an interval of 7000 ms.
  const int32_t seconds[] = {0, 1, 2, 3, 4, 5, 7, 10, 20};
  for (int32_t speed = 1; speed <= 8; ++speed) {
    Settings.Speed = speed;
    // A start of 100 ms that no speed gives, so a call that left the interval alone would fail.
    platform.timer.SetInterval(100);  // as while speeded up
    CancelSpeedUp();
    EXPECT_EQ(platform.timer.Interval(), seconds[speed] * 1000) << speed;
  }
}

// A speed outside 1..8 gives the interval of the nearest speed, never a
// read past the table (the bounds-checked build stops on one).
TEST_F(SpeedUpTest, ASpeedOutOfRangeGetsTheNearestSpeedsInterval) {
  struct Case {
    int32_t speed;
    int32_t ms;
  };
  // -3 and 0 take speed 1's 1000 ms; 9 and 12 take speed 8's 20000 ms.
  for (const Case& c : {Case{-3, 1000}, Case{0, 1000}, Case{9, 20000}, Case{12, 20000}}) {
    SCOPED_TRACE(c.speed);
    Settings.Speed = c.speed;
    platform.timer.SetInterval(100);
    CancelSpeedUp();
    EXPECT_EQ(platform.timer.Interval(), c.ms);
  }
}

TEST_F(SpeedUpTest, NeitherStartsNorStopsTheTimer) {
  CancelSpeedUp();
  EXPECT_FALSE(platform.timer.Enabled());
  platform.timer.SetEnabled(true);
  CancelSpeedUp();
  EXPECT_TRUE(platform.timer.Enabled());
}

TEST_F(SpeedUpTest, WorksBeforeTheWindowBindsItsTimer) {
  // With no timer bound, the call must still clear the flag and must not touch a timer.
  ShellHooks.StepTimer = nullptr;
  Clock.SpeededUp = true;
  CancelSpeedUp();
  EXPECT_FALSE(Clock.SpeededUp);
}

}  // namespace
