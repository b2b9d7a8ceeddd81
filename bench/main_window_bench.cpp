// The main window: how long from creating the program's windows to the first
// painted start screen (the real Qt windows, offscreen), and the peak memory
// of a whole day played unattended through the game loop, on the headless
// platform in virtual time.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <chrono>

#include "core/rules/game_reset.h"
#include "core/services/settings.h"
#include "core/services/text_screen.h"
#include "core/tables/game_state.h"
#include "core/tables/input_state.h"
#include "core/tables/random.h"
#include "core/tables/shell_hooks.h"
#include "platform/headless/headless_main_window.h"
#include "platform/headless/headless_platform.h"
#include "ui/files/game_dialogs.h"
#include "ui/info/info_window.h"
#include "ui/info/report_screen.h"
#include "ui/shell/main_window.h"
#include "ui/shell/qt_program.h"
#include "ui/window_hooks.h"

namespace {

QApplication& Application() {
  static int argc = 1;
  static char name[] = "main_window_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

void ResetShell() {
  MainForm = TMainForm{};
  WindowHooks = TWindowHooks{};
  ShellHooks = TShellHooks{};
  InfoWindow.GV47info = nullptr;
  TextScreen.ScreenForm = nullptr;
  TextScreen.ScreenCanvas = nullptr;
  ResetWholeState();
  Input = TInputState{};
}

void BM_WindowToPaintedStartScreen(benchmark::State& state) {
  Application();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    {
      TQtProgram program;
      program.Show();
      while (!Loop.StartScreenShown) QApplication::processEvents();
      program.form.Screen().repaint();
      const auto painted = std::chrono::steady_clock::now();
      state.SetIterationTime(std::chrono::duration<double>(painted - start).count());
    }
    ResetShell();
  }
}
BENCHMARK(BM_WindowToPaintedStartScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

long PeakResidentKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The headless canvas records every line and text drawn, which a real
// window does not keep: clear the record every virtual minute so that the
// peak is the game's own.
void ClearRecordEveryMinute(platform::headless::HeadlessPlatform& platform,
                            platform::headless::HeadlessMainWindow& window) {
  platform.app.After(60'000, [&platform, &window] {
    window.Recording().ClearRecord();
    platform.sound.Clear();
    platform.dialogs.ClearCalls();
    if (!platform.app.Terminated()) ClearRecordEveryMinute(platform, window);
  });
}

// A weekday from "Start New Game" to the rating, nobody playing: every tick
// of the step timer runs a pass of the game loop.
void BM_WholeDayThroughTheGameLoop(benchmark::State& state) {
  int64_t steps = 0;
  for (auto _ : state) {
    platform::headless::HeadlessPlatform platform(GLENVARR_BENCH_PROGRAM_DIR);
    platform::headless::HeadlessMainWindow window(platform.app);
    platform::headless::HeadlessModalWindow info;
    ResetWholeState();
    Settings = TSettings{};
    Settings.SoundOn = false;
    BindMainWindow(window, platform.timer);
    FormCreate();
    CreateEndSessionDialog();
    BindInfoWindow(info);
    CreateNewGameDialog();
    window.ShowWindow();
    window.Activate();
    SeedRandom(1947);
    platform.forms.QueueScript("VORTnews", platform::headless::FormScript()
                                               .Choose("DiffLevel", 2)
                                               .Choose("SelectDay", 0)
                                               .Press("OKbutton"));
    ClearRecordEveryMinute(platform, window);
    window.PressStartButton(platform::StartButton::New);
    steps += (Clock.GameTime - Clock.SessionStartTime) * 3;
    window.Destroy();
    FreeNewGameDialog();
    FreeEndSessionDialog();
    ResetShell();
  }
  state.counters["steps"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
  state.counters["peak_rss_MB"] = static_cast<double>(PeakResidentKb()) / 1024.0;
}
BENCHMARK(BM_WholeDayThroughTheGameLoop)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
