/*
 * Checks the Qt modal window: a fixed client area whose size changes only when the canResize
 * handler allows, a Close button and Escape that both go through the close query, and mouse
 * presses and F1 reaching the handlers and the help service. Recorder turns the show, mouse, close
 * query and close handlers into one ordered list of strings. WhileShown runs test steps inside
 * ShowModal's own event loop, and the expected lists show the order in which the handlers are
 * called.
 */
#include "platform/qt/qt_modal_window.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "support/qt_application.h"

namespace {

using namespace platform;
using platform::qt::QtModalWindow;

// Runs action once the modal showing's own event loop runs; a window still
// up after five seconds is hidden, so that a fault fails instead of hanging.
void WhileShown(QtModalWindow& window, std::function<void()> action) {
  // A zero timer runs the action only after ShowModal's loop starts; the second timer hides a
  // window still up after five seconds, so ShowModal returns and the test fails instead of
  // hanging.
  QTimer::singleShot(0, &window, std::move(action));
  QTimer::singleShot(5000, &window, [&window] { window.hide(); });
}

struct Recorder {
  std::vector<std::string> seen;
  // The close query returns this flag, so a test can refuse a close and then allow the next one.
  bool allowClose = true;
  ModalWindowHandlers Handlers() {
    ModalWindowHandlers h;
    h.show = [this] { seen.push_back("show"); };
    h.mouseDown = [this](MouseButton b, int x, int y) {
      seen.push_back(std::string(b == MouseButton::Right ? "right " : "left ") + std::to_string(x) + "," +
                     std::to_string(y));
    };
    h.closeQuery = [this] {
      seen.push_back("query");
      return allowClose;
    };
    h.close = [this] { seen.push_back("close"); };
    return h;
  }
};

TEST(QtModalWindow, TheClientSizeIsFixedAndChangesOnlyWhenAllowed) {
  TestQApplication();
  QtModalWindow window;
  bool allowed = true;
  ModalWindowHandlers h;
  // The handler is asked on each resize: while it allows, the size is applied; once it refuses,
  // the 725 x 350 client size stays unchanged.
  h.canResize = [&] { return allowed; };
  window.SetHandlers(h);
  window.SetClientSize(725, 350);
  EXPECT_EQ(window.ClientWidth(), 725);
  EXPECT_EQ(window.ClientHeight(), 350);
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  EXPECT_EQ(static_cast<platform::qt::QtCanvas&>(window.ClientCanvas()).Image().size(), QSize(725, 350));
  allowed = false;
  window.SetClientSize(300, 200);
  EXPECT_EQ(window.ClientWidth(), 725);
  EXPECT_EQ(window.ClientHeight(), 350);
}

TEST(QtModalWindow, TheButtonClosesThroughTheHandlersAndEndsTheShowing) {
  TestQApplication();
  QtModalWindow window;
  Recorder recorder;
  window.SetHandlers(recorder.Handlers());
  window.SetClientSize(725, 350);
  window.SetCloseButton("&Close", 264, 315, 65, 25);
  EXPECT_EQ(window.Button().geometry(), QRect(264, 315, 65, 25));
  EXPECT_EQ(window.Button().text(), "&Close");
  bool wasVisible = false;
  WhileShown(window, [&] {
    // The window is already showing when the action runs, since "show" was recorded first.
    wasVisible = window.Visible();
    recorder.allowClose = false;
    // The refused click still asks the query but records no close, and the window stays up; the
    // second click is allowed, so the list is show, query, query, close.
    window.Button().click();
    EXPECT_TRUE(window.Visible());
    recorder.allowClose = true;
    window.Button().click();
  });
  window.ShowModal();
  EXPECT_TRUE(wasVisible);
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"show", "query", "query", "close"}));
}

TEST(QtModalWindow, EscapeClosesAsTheCloseBoxDoes) {
  TestQApplication();
  QtModalWindow window;
  Recorder recorder;
  window.SetHandlers(recorder.Handlers());
  window.SetClientSize(100, 100);
  WhileShown(window, [&] {
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape takes the same path as the close box: one query, then close.
    QApplication::sendEvent(&window, &escape);
  });
  window.ShowModal();
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"show", "query", "close"}));
}

TEST(QtModalWindow, MousePressesGoToTheHandlerAndF1OpensTheWindowsHelp) {
  TestQApplication();
  headless::HeadlessPlatform services;
  QtModalWindow window;
  Recorder recorder;
  window.SetHandlers(recorder.Handlers());
  window.SetClientSize(200, 100);
  // 225 is passed through unchanged; the headless services record it as "context 225".
  window.SetHelpContext(225);
  QWidget& screen = window.Screen();
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(12, 40), QPointF(12, 40), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent right(QEvent::MouseButtonPress, QPointF(3, 4), QPointF(3, 4), Qt::RightButton, Qt::RightButton,
                    Qt::NoModifier);
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  // The events go straight to the drawing widget without showing the window; the mouse presses
  // reach the handler, and F1 goes to the help service instead of the recorder.
  QApplication::sendEvent(&screen, &press);
  QApplication::sendEvent(&screen, &right);
  QApplication::sendEvent(&screen, &f1);
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"left 12,40", "right 3,4"}));
  EXPECT_EQ(services.help.Calls(), std::vector<std::string>{"context 225"});
}

TEST(QtModalWindow, F1AndEscapeReachTheWindowWhicheverOfItsPartsHadTheFocus) {
  TestQApplication();
  const struct {
    const char* name;
    // Each case names the part to be given the focus; null leaves the focus wherever showing the
    // window put it.
    QWidget* (*part)(QtModalWindow&);
  } cases[] = {
      {"nothing given the focus", [](QtModalWindow&) -> QWidget* { return nullptr; }},
      {"the drawing area", [](QtModalWindow& w) -> QWidget* { return &w.Screen(); }},
      {"the Close button", [](QtModalWindow& w) -> QWidget* { return &w.Button(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh services, window and recorder for each case, so one case's calls cannot leak into the
    // next.
    headless::HeadlessPlatform services;
    QtModalWindow window;
    Recorder recorder;
    window.SetHandlers(recorder.Handlers());
    window.SetClientSize(200, 100);
    window.SetCloseButton("&Close", 60, 65, 65, 25);
    window.SetHelpContext(191);
    std::vector<std::string> helpCalls;
    WhileShown(window, [&] {
      if (QWidget* part = c.part(window)) part->setFocus();
      // Through the window system, as the player's keys come.
      QTest::keyClick(window.windowHandle(), Qt::Key_F1);
      // The help calls are copied before Escape, while the window is still up, to show that F1
      // reached the help from whichever part held the focus.
      helpCalls = services.help.Calls();
      QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
    });
    window.ShowModal();
    EXPECT_EQ(helpCalls, std::vector<std::string>{"context 191"});
    EXPECT_FALSE(window.Visible());
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"show", "query", "close"}));
  }
}

}  // namespace
