// How long a whole day takes when nobody plays it: the new game set up from
// a freshly started program, then one pass of the game loop per step (the
// alert scan and the simulation step) until the day is over.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "core/rules/alerts.h"
#include "core/rules/arrivals.h"
#include "core/rules/game_reset.h"
#include "core/rules/road_table.h"
#include "core/rules/sim_step.h"
#include "core/services/settings.h"
#include "core/services/text_screen.h"
#include "core/tables/game_state.h"
#include "core/tables/random.h"
#include "daydata/loco_roster.h"
#include "daydata/new_session.h"
#include "platform/headless/headless_platform.h"

namespace {

constexpr int32_t kLevel = 15;

// First activation, the new game of dayKind and the clock at its start.
void StartNewGame(platform::headless::HeadlessPlatform& platform, int32_t dayKind, uint64_t seed) {
  ResetWholeState();
  TextScreen.ScreenCanvas = &platform.window.ClientCanvas();
  TextScreen.ScreenForm = &platform.window;
  SetScreenSize(32, 100);
  TextScreen.FontSize = 10;
  SetUpScreenFont();
  InitGameState();
  SeedRandom(seed);
  // Messages as boxes, which the headless dialogs answer at once.
  Settings.WaitOnError = true;
  InitAllPlaceArrivals();
  BuildRoadTable();
  BuildLocoRoster();
  Session.DayKind = dayKind;
  Session.DifficultyLevel = kLevel;
  Clock.GameTime = Clock.SessionStartTime;
  SetUpNewSession();
  Clock.GameTime = Clock.SessionStartTime;
}

// Steps run until the day is over.
int64_t RunDay(platform::headless::HeadlessPlatform& platform) {
  int64_t steps = 0;
  while (!Clock.SessionOver) {
    Alerts.AlertNormal = false;
    Alerts.AlertUrgent = false;
    ScanAlerts(true);
    SimulationStep();
    ++steps;
    // The headless doubles keep what they were shown; the game keeps nothing.
    platform.dialogs.ClearCalls();
    platform.sound.Clear();
  }
  return steps;
}

void BM_NewSession(benchmark::State& state) {
  platform::headless::HeadlessPlatform platform;
  uint64_t seed = 1;
  for (auto _ : state) {
    StartNewGame(platform, static_cast<int32_t>(state.range(0)), seed++);
    benchmark::DoNotOptimize(Arrivals.ArrivalCount);
  }
}
BENCHMARK(BM_NewSession)->Arg(dkWeekday)->Arg(dkSaturday)->Arg(dkSunday)->Unit(benchmark::kMicrosecond);

void BM_WholeDay(benchmark::State& state) {
  platform::headless::HeadlessPlatform platform;
  uint64_t seed = 1;
  int64_t steps = 0;
  double stepSeconds = 0;
  for (auto _ : state) {
    StartNewGame(platform, static_cast<int32_t>(state.range(0)), seed++);
    const auto start = std::chrono::steady_clock::now();
    steps += RunDay(platform);
    stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["steps"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
  state.counters["us_per_step"] = steps == 0 ? 0 : 1e6 * stepSeconds / static_cast<double>(steps);
}
BENCHMARK(BM_WholeDay)->Arg(dkWeekday)->Arg(dkSaturday)->Arg(dkSunday)->Unit(benchmark::kMillisecond);

}  // namespace
