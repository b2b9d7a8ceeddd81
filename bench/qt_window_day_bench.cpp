// The memory of a day played in the real window: a whole weekday through the
// Qt windows on the offscreen platform, the player switching between the
// screens and opening the boards, the report and the info window as the day
// goes, every modal window answered. The steps come one after another as
// fast as the window takes them rather than at the game's speed, so that the
// day is over in seconds; what is drawn and kept is the same. The peak
// resident memory is that of this program alone, which runs nothing else.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>

#include "core/rules/game_reset.h"
#include "core/tables/game_state.h"
#include "core/tables/input_state.h"
#include "core/tables/random.h"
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

// Every modal window answered as a player who wants to get on: OK in the
// new-game dialog and in boxes, No to a question (the day is played to its
// end), Cancel to file dialogs; the info window is closed once looked at.
void AnswerModalWindows() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr) return;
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
  // Messages as boxes, which the player answers at once, rather than on the
  // status line for seconds of real time each; no sound.
  std::ofstream(settings, std::ios::binary) << "[GV47]\r\nWait=1\r\nClock=1\r\nSound=0\r\n";
  for (auto _ : state) {
    {
      TQtProgram program;
      TFastStepTimer fast;
      BindMainWindow(program.form, fast);
      SeedRandom(1947);
      program.Show();
      while (!Loop.StartScreenShown) QApplication::processEvents();

      QTimer answerer;
      QObject::connect(&answerer, &QTimer::timeout, [] { AnswerModalWindows(); });
      answerer.start(20);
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
      QApplication::exec();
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
  state.counters["peak_rss_MB"] = static_cast<double>(PeakResidentKb()) / 1024.0;
}
BENCHMARK(BM_DayInTheQtWindow)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
