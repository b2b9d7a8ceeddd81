#include "ui/shell/qt_program.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "core/rules/game_reset.h"
#include "core/services/text_screen.h"
#include "core/tables/game_state.h"
#include "core/tables/input_state.h"
#include "support/qt_application.h"
#include "support/temp_directory.h"
#include "ui/info/board_state.h"
#include "ui/info/info_window.h"
#include "ui/shell/main_window.h"

namespace {

namespace fs = std::filesystem;

// Answers every modal window as a player who wants to get on: OK in the
// new-game dialog and in boxes, Yes to a question, Cancel to file dialogs.
void AnswerModalWindows() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr) return;
  if (auto* files = qobject_cast<QFileDialog*>(modal)) {
    files->reject();
    return;
  }
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    QAbstractButton* yes = box->button(QMessageBox::Yes);
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    if (yes != nullptr) yes->click();
    else if (ok != nullptr) ok->click();
    return;
  }
  for (QPushButton* button : modal->findChildren<QPushButton*>()) {
    if (button->text().remove('&') == "OK") {
      QTest::mouseClick(button, Qt::LeftButton);
      return;
    }
  }
}

// The whole file, or nothing when there is none.
std::optional<std::string> FileContents(const fs::path& file) {
  if (!fs::exists(file)) return std::nullopt;
  return ReadWholeFile(file);
}

// The built program's folder, held by one test process at a time for as long
// as the object lives: the suite's shards run side by side, and each program
// test sets the settings file there aside and writes its own.
class ProgramDirTurn {
 public:
  explicit ProgramDirTurn(const fs::path& dir) : fd_(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    EXPECT_GE(fd_, 0) << dir;
    while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  ~ProgramDirTurn() {
    if (fd_ >= 0) ::close(fd_);
  }
  ProgramDirTurn(const ProgramDirTurn&) = delete;
  ProgramDirTurn& operator=(const ProgramDirTurn&) = delete;

 private:
  int fd_;
};

// The program's settings file beside the built program, set aside for as
// long as the object lives and then put back as it was: the program starts
// from the defaults whatever a player of this build left there, and what it
// writes at its end is not kept. A run that ended inside the test left the
// player's file aside; it is put back by the next.
class SettingsSetAside {
 public:
  explicit SettingsSetAside(fs::path file) : file_(std::move(file)), aside_(file_.string() + ".set-aside") {
    if (fs::exists(aside_)) {
      fs::remove(file_);
    } else if (fs::exists(file_)) {
      fs::rename(file_, aside_);
    }
    players_ = FileContents(aside_);
  }
  ~SettingsSetAside() {
    std::error_code ec;
    fs::remove(file_, ec);
    if (fs::exists(aside_, ec)) fs::rename(aside_, file_, ec);
  }
  SettingsSetAside(const SettingsSetAside&) = delete;
  SettingsSetAside& operator=(const SettingsSetAside&) = delete;

  // The player's file as it was; nothing when there was none.
  const std::optional<std::string>& Players() const { return players_; }

 private:
  fs::path file_;
  fs::path aside_;
  std::optional<std::string> players_;
};

// The program's windows, shown and on the start screen. The settings file
// beside the built program is set aside for the test, which starts the
// program from its own settings, and put back as it was afterwards.
class QtProgramTest : public ::testing::Test {
 protected:
  QtProgramTest() {
    // Mended: the test read the settings a player of this build left beside
    // it and wrote its own over them.
    EXPECT_FALSE(fs::exists(settings));
    // The defaults but for the sound: the real program plays through Qt
    // Multimedia, and the test suite reaches no sound card.
    WriteWholeFile(settings, "[GV47]\r\nSound=0\r\n");
    program = std::make_unique<TQtProgram>();
    program->Show();
  }
  ~QtProgramTest() override {
    program.reset();
    aside.reset();
    EXPECT_EQ(FileContents(settings), playersSettings);
    ResetWholeState();
    Input = TInputState{};
  }
  void SetUp() override { QTRY_VERIFY_WITH_TIMEOUT(Loop.StartScreenShown, 5000); }

  QApplication& app = TestQApplication();
  const fs::path settings = fs::path(GLENVARR_PROGRAM_DIR) / "VORT.INI";
  // Mended: two shards' program tests set the same file aside at once, and
  // one took the other's written settings for the player's.
  ProgramDirTurn turn{GLENVARR_PROGRAM_DIR};
  std::optional<SettingsSetAside> aside{std::in_place, settings};
  const std::optional<std::string> playersSettings = aside->Players();
  std::unique_ptr<TQtProgram> program;
};

TEST_F(QtProgramTest, StartsOnTheStartScreenPlaysAndOpensTheScreensHelp) {
  QPushButton& start = program->form.StartButtonWidget(platform::StartButton::New);
  EXPECT_TRUE(start.isVisible());
  EXPECT_TRUE(program->form.StartButtonWidget(platform::StartButton::Resume).isVisible());
  EXPECT_EQ(program->form.windowTitle().toStdString(), "Glenvarr Autumn 1947");

  QTimer answerer;
  QObject::connect(&answerer, &QTimer::timeout, [] { AnswerModalWindows(); });
  answerer.start(50);

  int32_t screen = -1;
  int32_t context = -1;
  std::string helpPage;
  bool startHidden = false;
  // Once the day runs and the window is active: F1 on the screen shown,
  // then Q (again at each turn until the question comes) to end the day.
  int stage = 0;
  int turns = 0;
  QTimer playing;
  playing.setInterval(100);
  QObject::connect(&playing, &QTimer::timeout, [&] {
    if (!Loop.SessionRunning || !Loop.DisplayReady || !Loop.WaitingForInput) return;
    if (QApplication::activeModalWidget() != nullptr) return;
    if (stage == 0) {
      program->form.activateWindow();
      stage = 1;
      return;
    }
    if (stage == 1) {
      if (!program->form.isActiveWindow() && ++turns < 50) return;
      screen = Loop.CurrentScreen;
      context = Loop.WindowHelpContext;
      startHidden = !start.isVisible();
      QTest::keyClick(&program->form.Screen(), Qt::Key_F1);
      if (QTextBrowser* browser = program->platform.help.Browser()) {
        helpPage = browser->source().fileName().toStdString();
        browser->hide();
      }
      stage = 2;
      return;
    }
    QTest::keyClick(&program->form.Screen(), Qt::Key_Q, Qt::NoModifier);
  });
  playing.start();

  // The player clicks "Start New Game" inside the application's event
  // loop; the day runs inside that click, and its end ends the loop.
  QTimer::singleShot(0, &start, [&start] { QTest::mouseClick(&start, Qt::LeftButton); });
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(7); });
  watchdog.start(60000);
  EXPECT_EQ(QApplication::exec(), 0);

  EXPECT_TRUE(startHidden);
  EXPECT_GE(screen, 0);
  EXPECT_EQ(context, 121 + screen);
  EXPECT_EQ(helpPage, std::to_string(121 + screen) + ".html");
  EXPECT_TRUE(Loop.SessionEnded);
  answerer.stop();
  playing.stop();
}

// Where the window system sends the player's keys: the window that has the
// focus. True once it is widget's window, within two seconds.
bool KeysGoTo(const QWidget& widget) {
  return QTest::qWaitFor([&widget] { return QGuiApplication::focusWindow() == widget.window()->windowHandle(); },
                         2000);
}

// A key as the player presses it: to whichever window has the focus.
void PressKey(Qt::Key key) {
  if (QWindow* focus = QGuiApplication::focusWindow()) QTest::keyClick(focus, key);
}

// F1 over the info window, then Esc in the help and Esc again, each pressed
// where the player's keys go once the window meant has the keyboard. What the
// help showed, and whether each Esc closed what it should.
struct THelpOverInfo {
  std::string shown;
  bool helpClosed = false;
  bool windowClosed = false;
};

THelpOverInfo PressF1EscEsc(const QWidget& info, platform::qt::QtHelp& help) {
  THelpOverInfo result;
  if (!KeysGoTo(info)) return result;
  PressKey(Qt::Key_F1);
  QTextBrowser* browser = help.Browser();
  if (browser == nullptr || !browser->isVisible()) return result;
  result.shown = browser->source().fileName().toStdString();
  if (!KeysGoTo(*browser)) return result;
  PressKey(Qt::Key_Escape);
  result.helpClosed = !browser->isVisible();
  // The keyboard must come back to the info window, or the player's Esc goes
  // to a window the info window blocks.
  if (!KeysGoTo(info)) return result;
  PressKey(Qt::Key_Escape);
  result.windowClosed = !info.isVisible();
  return result;
}

// The player at every kind of info window of the program, on the start
// screen: F1 shows the page's help, Esc closes the help, and Esc then closes
// the window.
TEST_F(QtProgramTest, F1InEveryInfoWindowOpensItsPageAndEscClosesTheWindowAfterTheHelp) {
  platform::qt::QtModalWindow& info = *program->info;
  for (int32_t n = 0; n < kInfoPageCount; ++n) {
    const auto page = static_cast<TInfoPage>(n);
    const std::string topic = std::to_string(InfoPageTable[page].HelpContext) + ".html";
    SCOPED_TRACE(topic);
    THelpOverInfo seen;
    QTimer::singleShot(0, &info, [&] { seen = PressF1EscEsc(info, program->platform.help); });
    // A window the keys cannot close is closed after five seconds, so that
    // the fault fails instead of hanging.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&info] { info.close(); });
    guard.start(5000);
    OpenInfoPage(page);
    EXPECT_EQ(seen.shown, topic);
    EXPECT_TRUE(seen.helpClosed);
    EXPECT_TRUE(seen.windowClosed);
  }
}

// As a player met it in a day: D for the departures board, a click on its
// first departure for the details, F1 and Esc over them, and Esc then closes
// the details; the day goes on to the board and is quit.
TEST_F(QtProgramTest, EscClosesTheDepartureDetailsOpenedFromTheBoardAfterTheirHelp) {
  QPushButton& start = program->form.StartButtonWidget(platform::StartButton::New);
  platform::qt::QtModalWindow& info = *program->info;
  QTimer answerer;
  QObject::connect(&answerer, &QTimer::timeout, [&info] {
    if (!info.isVisible()) AnswerModalWindows();
  });
  answerer.start(50);

  THelpOverInfo seen;
  bool detailsShown = false;
  bool boardAfter = false;
  int stage = 0;
  QTimer playing;
  playing.setInterval(100);
  QObject::connect(&playing, &QTimer::timeout, [&] {
    if (stage == 2 && info.isVisible()) {
      // The details are up: the rest of the step runs inside their showing.
      detailsShown = true;
      stage = 3;
      seen = PressF1EscEsc(info, program->platform.help);
      return;
    }
    if (!Loop.SessionRunning || !Loop.DisplayReady || !Loop.WaitingForInput) return;
    if (QApplication::activeModalWidget() != nullptr) return;
    if (stage == 0) {
      program->form.activateWindow();
      if (!KeysGoTo(program->form)) return;
      PressKey(Qt::Key_D);
      stage = 1;
    } else if (stage == 1 && Loop.ScreenMode == 2) {
      const int x = 9 * TextScreen.CellWidth + TextScreen.CellWidth / 2;
      const int y = program->form.PanelHeight() + kFirstBoardRow * TextScreen.CellHeight + TextScreen.CellHeight / 2;
      QTest::mouseClick(&program->form.Screen(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
      stage = 2;
    } else if (stage == 3) {
      boardAfter = Loop.ScreenMode == 2;
      stage = 4;
    } else if (stage == 4) {
      PressKey(Qt::Key_Q);
    }
  });
  playing.start();

  QTimer::singleShot(0, &start, [&start] { QTest::mouseClick(&start, Qt::LeftButton); });
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [&info] {
    info.close();
    QCoreApplication::exit(7);
  });
  watchdog.start(60000);
  EXPECT_EQ(QApplication::exec(), 0);
  answerer.stop();
  playing.stop();

  EXPECT_TRUE(detailsShown);
  EXPECT_EQ(seen.shown, "171.html");
  EXPECT_TRUE(seen.helpClosed);
  EXPECT_TRUE(seen.windowClosed);
  EXPECT_TRUE(boardAfter);
  EXPECT_TRUE(Loop.SessionEnded);
}

}  // namespace
