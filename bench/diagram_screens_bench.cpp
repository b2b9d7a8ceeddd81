// How long one diagram screen takes to paint whole, at the start of a
// weekday: into the Qt off-screen image on the offscreen platform, as the
// game draws it, and into the headless recording canvas the tests read. A
// paint and a simulation step must fit many times into the 100 ms step of
// the fastest speed.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdint>
#include <string>

#include "core/rules/arrivals.h"
#include "core/rules/game_reset.h"
#include "core/rules/road_table.h"
#include "core/services/settings.h"
#include "core/services/text_screen.h"
#include "core/tables/game_state.h"
#include "core/tables/random.h"
#include "daydata/loco_roster.h"
#include "daydata/new_session.h"
#include "platform/headless/headless_platform.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_private_fonts.h"
#include "ui/screens/diagram_screens.h"

namespace {

void BindScreen(platform::Canvas& canvas) {
  TextScreen.ScreenCanvas = &canvas;
  TextScreen.ScreenForm = nullptr;
  SetScreenSize(32, 100);
  TextScreen.FontSize = 12;
  SetUpScreenFont();
}

// A weekday at its start, drawn on canvas.
void StartWeekday(platform::Canvas& canvas) {
  ResetWholeState();
  BindScreen(canvas);
  InitGameState();
  SeedRandom(1);
  Settings.WaitOnError = true;
  InitAllPlaceArrivals();
  BuildRoadTable();
  BuildLocoRoster();
  Session.DayKind = dkWeekday;
  Session.DifficultyLevel = 5;
  Clock.GameTime = Clock.SessionStartTime;
  SetUpNewSession();
  Clock.GameTime = Clock.SessionStartTime;
  BindScreen(canvas);
}

QApplication& OffscreenApplication() {
  static int argc = 1;
  static char name[] = "diagram_screens_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

void BM_PaintScreenQt(benchmark::State& state) {
  OffscreenApplication();
  platform::headless::HeadlessPlatform doubles;
  platform::qt::QtPrivateFonts fonts;
  const std::string fontFile = std::string(GLENVARR_PROGRAM_DIR) + "VORT.TTF";
  if (!fonts.Add(fontFile)) {
    state.SkipWithError(("no screen font at " + fontFile).c_str());
    return;
  }
  platform::qt::QtCanvas canvas;
  StartWeekday(canvas);
  canvas.Resize(TextScreen.ScreenWidthPx, TextScreen.ScreenHeightPx);
  const auto screen = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    ClearScreen();
    DrawDiagramScreen(screen);
    benchmark::DoNotOptimize(canvas.Image().constBits());
  }
  fonts.Remove(fontFile);
}
BENCHMARK(BM_PaintScreenQt)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

void BM_PaintScreenHeadless(benchmark::State& state) {
  platform::headless::HeadlessPlatform platform;
  StartWeekday(platform.canvas());
  const auto screen = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    // The record of lines and texts would grow without end.
    platform.canvas().ClearRecord();
    ClearScreen();
    DrawDiagramScreen(screen);
    benchmark::DoNotOptimize(platform.canvas().Lines().data());
  }
}
BENCHMARK(BM_PaintScreenHeadless)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace
