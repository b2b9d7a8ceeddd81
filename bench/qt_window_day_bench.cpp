// The memory and time of a day played in the real window: a whole weekday
// through the Qt windows on the offscreen platform, the player switching
// between the screens and opening the boards, the report and the info window
// as the day goes, every modal window answered once it has been drawn. The
// steps come one after another as fast as the window takes them rather than
// at the game's speed: the step timer ticks whenever the event loop allows,
// and the game's sleeps (a tenth of a second for each turn of the command
// cycle's waits, the pause of a timed notice) move a virtual clock on instead
// of the real one, as on the headless platform. What is drawn and kept is the
// same; the day takes as long as the window takes to draw it and play its
// steps. The peak resident memory is that of this program alone, which runs
// nothing else.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <utility>

#include "core/rules/game_reset.h"
#include "core/tables/game_state.h"
#include "core/tables/input_state.h"
#include "core/tables/random.h"
#include "platform/platform.h"
#include "platform/qt/qt_application.h"
#include "platform/step_timer.h"
#include "ui/shell/main_window.h"
#include "ui/shell/qt_program.h"

namespace {

namespace fs = std::filesystem;

QApplication& Application() {
  static int argc = 1;
  static char name[] = "qt_window_day_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

// The program's application with its sleeps made virtual: a sleep returns at
// once and moves the clock the game reads on by its length, so that a wait
// of so many milliseconds ends after as many milliseconds of sleeps, however
// little real time they took. Its event loop, waits and windows are the real
// application's.
class TVirtualSleepApplication : public platform::qt::QtApplication {
 public:
  int64_t NowMs() const override { return QtApplication::NowMs() + slept_; }
  void Sleep(int ms) override { slept_ += std::max(ms, 0); }

 private:
  int64_t slept_ = 0;
};

// The step timer of the window, ticking as often as the event loop allows
// whatever interval the game asks for.
class TFastStepTimer : public platform::StepTimer {
 public:
  TFastStepTimer() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (handler_) handler_();
    });
  }
  void SetInterval(int ms) override {
    interval_ = ms;
    Apply();
  }
  int Interval() const override { return interval_; }
  void SetEnabled(bool enabled) override {
    enabled_ = enabled;
    Apply();
  }
  bool Enabled() const override { return enabled_; }
  void SetHandler(std::function<void()> handler) override { handler_ = std::move(handler); }

 private:
  void Apply() {
    if (enabled_ && interval_ > 0) {
      timer_.start(0);
    } else {
      timer_.stop();
    }
  }

  QTimer timer_;
  int interval_ = 1000;
  bool enabled_ = false;
  std::function<void()> handler_;
};

// The windows painted since they were last answered, so that the player
// answers a modal window once it has been drawn and not before: answered on
// a short timer alone, most boxes close before their first paint.
class TPaintedWindows : public QObject {
 public:
  TPaintedWindows() { QApplication::instance()->installEventFilter(this); }
  ~TPaintedWindows() override { QApplication::instance()->removeEventFilter(this); }
  bool Drawn(QWidget* window) const { return painted_.contains(window); }
  // A window shown again must be drawn again.
  void Forget(QWidget* window) { painted_.erase(window); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType()) {
      painted_.insert(static_cast<QWidget*>(watched)->window());
    }
    return false;
  }

 private:
  std::set<QWidget*> painted_;
};

// Every modal window answered, once drawn, as a player who wants to get on:
// OK in the new-game dialog and in boxes, No to a question (the day is
// played to its end), Cancel to file dialogs; the info window is closed
// once looked at.
void AnswerModalWindows(TPaintedWindows& painted) {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr || !painted.Drawn(modal)) return;
  painted.Forget(modal);
  if (auto* files = qobject_cast<QFileDialog*>(modal)) {
    files->reject();
    return;
  }
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    for (const QMessageBox::StandardButton which : {QMessageBox::No, QMessageBox::Ok}) {
      if (QAbstractButton* button = box->button(which)) {
        button->click();
        return;
      }
    }
    return;
  }
  for (QPushButton* button : modal->findChildren<QPushButton*>()) {
    if (button->text().remove('&') == "OK") {
      QTest::mouseClick(button, Qt::LeftButton);
      return;
    }
  }
  if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
}

long PeakResidentKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// What the player does, in turn, a few steps apart: the screens one after
// another, the boards and pages of the game, back to the diagram.
constexpr std::array<Qt::Key, 14> kTurns = {
    Qt::Key_PageDown, Qt::Key_D, Qt::Key_X,    Qt::Key_PageDown, Qt::Key_A, Qt::Key_X,        Qt::Key_PageDown,
    Qt::Key_R,        Qt::Key_X, Qt::Key_Home, Qt::Key_M,        Qt::Key_X, Qt::Key_PageUp, Qt::Key_End,
};

void BM_DayInTheQtWindow(benchmark::State& state) {
  Application();
  const fs::path settings = fs::path(GLENVARR_BENCH_PROGRAM_DIR) / "VORT.INI";
  const bool hadSettings = fs::exists(settings);
  const fs::path saved = settings.string() + ".kept";
  if (hadSettings) fs::rename(settings, saved);
  int64_t steps = 0;
  int64_t turns = 0;
  double daySeconds = 0;
  // Messages as boxes, which the player answers at once, so that the day
  // opens and closes the program's message boxes as it goes; no sound.
  std::ofstream(settings, std::ios::binary) << "[GV47]\r\nWait=1\r\nClock=1\r\nSound=0\r\n";
  for (auto _ : state) {
    {
      // Made before the program and so freed after it: the program's windows
      // reach the installed application until they are gone.
      TVirtualSleepApplication application;
      TQtProgram program;
      application.SetTitle(program.platform.application.Title());
      platform::Services services = platform::Installed();
      services.application = &application;
      platform::Install(services);
      TFastStepTimer fast;
      BindMainWindow(program.form, fast);
      SeedRandom(1947);
      program.Show();
      while (!Loop.StartScreenShown) QApplication::processEvents();

      TPaintedWindows painted;
      QTimer answerer;
      QObject::connect(&answerer, &QTimer::timeout, [&painted] { AnswerModalWindows(painted); });
      answerer.start(1);
      size_t next = 0;
      int32_t lastStep = 0;
      QTimer playing;
      QObject::connect(&playing, &QTimer::timeout, [&] {
        if (!Loop.SessionRunning || QApplication::activeModalWidget() != nullptr) return;
        // The game waits while its window is not active, as after a box.
        if (!program.form.isActiveWindow()) program.form.activateWindow();
        // A board waits for a click or key once the player has read it.
        if (Input.WaitingForClick) {
          QTest::keyClick(&program.form.Screen(), Qt::Key_Space, Qt::NoModifier);
          return;
        }
        if (!Loop.WaitingForInput) return;
        // A turn every twenty steps of the day.
        const int32_t step = (Clock.GameTime - Clock.SessionStartTime) * 3;
        if (step < lastStep + 20) return;
        lastStep = step;
        QTest::keyClick(&program.form.Screen(), kTurns[next], Qt::NoModifier);
        next = (next + 1) % kTurns.size();
        ++turns;
      });
      playing.start(1);

      QPushButton& start = program.form.StartButtonWidget(platform::StartButton::New);
      QTimer::singleShot(0, &start, [&start] { QTest::mouseClick(&start, Qt::LeftButton); });
      const auto began = std::chrono::steady_clock::now();
      QApplication::exec();
      daySeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
      steps += (Clock.GameTime - Clock.SessionStartTime) * 3;
      answerer.stop();
      playing.stop();
    }
    ResetWholeState();
    Input = TInputState{};
  }
  // The settings the program had, or none.
  if (hadSettings) {
    fs::rename(saved, settings);
  } else {
    fs::remove(settings);
  }
  state.counters["steps"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
  state.counters["turns"] = static_cast<double>(turns) / static_cast<double>(state.iterations());
  state.counters["ms_per_step"] = steps == 0 ? 0 : 1e3 * daySeconds / static_cast<double>(steps);
  state.counters["peak_rss_MB"] = static_cast<double>(PeakResidentKb()) / 1024.0;
}
BENCHMARK(BM_DayInTheQtWindow)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
