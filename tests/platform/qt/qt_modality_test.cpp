/*
 * Checks that the Qt main window gets the keyboard back after each modal window closes, and that
 * the game hears one deactivate and one activate when the player leaves the program and comes
 * back. The fixture shows a 400 by 300 main window whose keys go to a KeySink. In each case a
 * zero-interval timer answers whatever modal widget is up, so that the blocking call returns. The
 * case then checks the focus window and the focus widget, and checks that one "-" click reaches
 * the sink as one press.
 */
#include "platform/qt/qt_modality.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_form.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_modal_window.h"
#include "support/qt_application.h"

namespace {

using namespace platform;
using platform::qt::QtMainWindow;

// Only KeyPress is recorded, as "press <char>", so a test can tell that exactly one typed key
// reached the game.
struct KeySink : InputSink {
  std::vector<std::string> seen;
  void MouseDown(MouseButton, int, int) override {}
  void Click() override {}
  void KeyPress(char k) override { seen.push_back(std::string("press ") + k); }
  void KeyDown(int, ShiftState) override {}
};

// Lets the event loop deliver what is queued (the first activation comes
// from it); nothing waits for time to pass.
void Deliver() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// The player ends whatever modal window is up: OK in a box, Cancel
// elsewhere; the window of a form or the info window by its close box.
void AnswerTheModalWindow() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr) return;
  // A message box is answered by clicking its OK button, so it ends as on a real click; any other
  // QDialog is rejected.
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    box->button(QMessageBox::Ok)->click();
  } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
    dialog->reject();
  }
}

class DialogFocusTest : public ::testing::Test {
 protected:
  // The sink is bound before the window is shown, and FocusPanel comes after show; Deliver then
  // lets the first activation arrive from the event loop.
  DialogFocusTest() {
    main.SetClientSize(400, 300);
    main.SetInputSink(&sink);
    main.show();
    main.FocusPanel();
    Deliver();
  }

  // Members are made in the order they are declared, so the QApplication exists before the
  // services and the main window are made.
  QApplication& app = TestQApplication();
  headless::HeadlessPlatform services;
  QtMainWindow main;
  KeySink sink;
};

TEST_F(DialogFocusTest, AfterEveryDialogBoxAndTheInfoWindowTheMainWindowHasTheKeyboardAgain) {
  qt::QtDialogs dialogs;
  // Each entry is a call that blocks until its modal window is answered.
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"message box", [&] { dialogs.MessageBox(BoxKind::Information, "Paused", BoxButtons::Ok, 0); }},
      {"input box", [&] { dialogs.InputBox("Input Location", "Enter the location", ""); }},
      {"save dialog", [&] { dialogs.SaveFile(FileDialogOptions{"Save your position", "/tmp", "GV47", "sav", {}}); }},
      {"open dialog", [&] { dialogs.OpenFile(FileDialogOptions{"", "/tmp", "GV47", "sav", {}}); }},
      {"form",
       [&] {
         qt::QtForm form(LoadFormLayout(std::string(GLENVARR_PROGRAM_DIR) + "forms/options.form"));
         form.ShowModal();
       }},
      {"info window",
       [&] {
         qt::QtModalWindow info(&main);
         info.SetClientSize(300, 200);
         info.ShowModal();
       }},
  };
  for (const auto& [name, show] : cases) {
    SCOPED_TRACE(name);
    sink.seen.clear();
    // The timer is armed before show() because show() blocks in the modal window's own event loop;
    // the timer fires inside that loop and answers the window. It is stopped afterwards so it
    // cannot answer anything during Deliver.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] { AnswerTheModalWindow(); });
    answer.start(0);
    show();
    answer.stop();
    Deliver();
    // Both are checked: the window system's focus window must be the main window, and Qt's focus
    // widget must be its Screen.
    EXPECT_EQ(QGuiApplication::focusWindow(), main.windowHandle());
    EXPECT_EQ(QApplication::focusWidget(), &main.Screen());
    // "-" reaches the game through the window system.
    if (QWindow* focus = QGuiApplication::focusWindow()) QTest::keyClick(focus, Qt::Key_Minus, Qt::NoModifier);
    // The record was cleared at the top of the loop, so only this case's key counts.
    EXPECT_EQ(sink.seen, std::vector<std::string>{"press -"});
  }
}

TEST_F(DialogFocusTest, ComingBackThroughAnotherOfItsWindowsActivatesTheGame) {
  std::vector<std::string> seen;
  MainWindowHandlers handlers;
  handlers.activate = [&] { seen.push_back("activate"); };
  handlers.deactivate = [&] { seen.push_back("deactivate"); };
  main.SetHandlers(handlers);
  // An ordinary top-level widget stands for another of the program's windows.
  QWidget help;
  help.resize(200, 100);
  help.show();
  Deliver();
  // The main window is focused again and the record cleared, so the activations made during set-up
  // do not count.
  main.FocusPanel();
  Deliver();
  seen.clear();

  // Away to another program, and back through the help window.
  emit qApp->applicationStateChanged(Qt::ApplicationInactive);
  help.activateWindow();
  Deliver();
  emit qApp->applicationStateChanged(Qt::ApplicationActive);
  EXPECT_EQ(seen, (std::vector<std::string>{"deactivate", "activate"}));

  // Away again, and back through the main window itself: activated once.
  seen.clear();
  emit qApp->applicationStateChanged(Qt::ApplicationInactive);
  main.FocusPanel();
  Deliver();
  emit qApp->applicationStateChanged(Qt::ApplicationActive);
  EXPECT_EQ(seen, (std::vector<std::string>{"deactivate", "activate"}));
  // The handlers are cleared so the main window keeps none that refer to the local seen.
  main.SetHandlers({});
}

}  // namespace
