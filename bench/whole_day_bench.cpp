// How long a whole day takes when nobody plays it: the new game set up from
// a freshly started program, then one pass of the game loop per step (the
// alert scan and the simulation step) until the day is over. Beside it the
// live floor: the least a step could cost, reading once every road's state
// and timer, every route element's timer and every loco's location. The
// whole day's time is given as a multiple of the floor, both measured on
// the same new game in the same iteration, so that a busy machine slows
// both alike.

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

constexpr int32_t kStepsInDay = 3 * 1440;

// First activation, the new game of dayKind at level and the clock at its
// start.
void StartNewGame(platform::headless::HeadlessPlatform& platform, int32_t dayKind, int32_t level, uint64_t seed) {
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
  Session.DifficultyLevel = level;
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

// The live floor over the game as it stands: a day's steps, each reading
// what every step must look at. Answers the seconds taken. Its code starts
// on a 64-byte line wherever the rest of the program puts it: its loops
// took a third longer at one placement than another, which moved x_floor
// with changes that did not touch the floor.
[[gnu::aligned(64)]] double LiveFloorSeconds() {
  const auto start = std::chrono::steady_clock::now();
  for (int32_t step = 0; step < kStepsInDay; ++step) {
    int32_t seen = 0;
    // Read as the rules read them: a read of a counted table is only a read.
    for (int32_t r = 1; r <= kLastRoad; ++r) seen += Roads.RoadState[r] + Roads.RoadTimer[r];
    for (int32_t e = 1; e <= kRouteElementCount; ++e) seen += RouteElements.ElementTimer[e];
    for (int32_t loco = 1; loco <= Locos.LocoCount; ++loco) seen += Locos.LocoLocation[loco];
    benchmark::DoNotOptimize(seen);
    // The tables are read afresh each step, as a step that changed them would.
    benchmark::ClobberMemory();
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_NewSession(benchmark::State& state) {
  platform::headless::HeadlessPlatform platform;
  uint64_t seed = 1;
  for (auto _ : state) {
    StartNewGame(platform, static_cast<int32_t>(state.range(0)), 15, seed++);
    benchmark::DoNotOptimize(Arrivals.ArrivalCount);
  }
}
BENCHMARK(BM_NewSession)->Arg(dkWeekday)->Arg(dkSaturday)->Arg(dkSunday)->Unit(benchmark::kMicrosecond);

// The floor alone, over the new game of each day kind and level: the time
// is that of one day's steps.
void BM_LiveFloor(benchmark::State& state) {
  platform::headless::HeadlessPlatform platform;
  StartNewGame(platform, static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)), 1);
  for (auto _ : state) state.SetIterationTime(LiveFloorSeconds());
}

// The whole day; x_floor is its time over the floor's, the floor read over
// the same new game just before the day is played.
void BM_WholeDay(benchmark::State& state) {
  platform::headless::HeadlessPlatform platform;
  uint64_t seed = 1;
  int64_t steps = 0;
  double stepSeconds = 0;
  double floorSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    StartNewGame(platform, static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)), seed++);
    floorSeconds += LiveFloorSeconds();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    steps += RunDay(platform);
    stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["steps"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
  state.counters["us_per_step"] = steps == 0 ? 0 : 1e6 * stepSeconds / static_cast<double>(steps);
  state.counters["floor_ms"] = benchmark::Counter(1e3 * floorSeconds, benchmark::Counter::kAvgIterations);
  state.counters["x_floor"] = floorSeconds == 0 ? 0 : stepSeconds / floorSeconds;
}

void DayKindsAndLevels(benchmark::internal::Benchmark* b) {
  b->ArgNames({"day", "level"});
  for (const int64_t day : {dkWeekday, dkSaturday, dkSunday}) {
    for (const int64_t level : {5, 15, 25}) b->Args({day, level});
  }
}
BENCHMARK(BM_LiveFloor)->Apply(DayKindsAndLevels)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeDay)->Apply(DayKindsAndLevels)->Unit(benchmark::kMillisecond);

}  // namespace
