#include "platform/qt/qt_help.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "platform/headless/headless_platform.h"
#include "platform/platform.h"
#include "platform/qt/qt_form.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_modal_window.h"
#include "support/qt_application.h"
#include "support/temp_directory.h"

namespace {

using namespace platform;
using platform::qt::HelpBrowser;
using platform::qt::QtForm;
using platform::qt::QtHelp;
using platform::qt::QtMainWindow;
using platform::qt::QtModalWindow;

// A page long enough to scroll, with a link at its top.
void WritePage(const TempDirectory& dir, const std::string& name, const std::string& link) {
  std::ofstream page(dir.Path() / name);
  page << "<html><body><h1>" << name << "</h1><p><a href=\"" << link << "\">On</a></p>";
  for (int i = 0; i < 200; ++i) page << "<p>Line " << i << " of the page.</p>";
  page << "</body></html>";
}

// The headless services with the real help window, over a help folder of
// test pages: the info pages' topic 171 and the options page 331 lead to
// "next.html".
class HelpWindowTest : public ::testing::Test {
 protected:
  HelpWindowTest() : help(pages.Path().string() + "/") {
    WritePage(pages, "171.html", "next.html");
    WritePage(pages, "331.html", "next.html");
    WritePage(pages, "next.html", "171.html");
    Services withHelp = Installed();
    withHelp.help = &help;
    Install(withHelp);
    main.SetClientSize(400, 300);
    main.show();
    main.activateWindow();
  }
  ~HelpWindowTest() override { help.CloseAll(); }

  // Runs action once the modal showing's event loop runs; the window is
  // closed after five seconds, so that a fault fails instead of hanging.
  static void WhileShown(QWidget& window, std::function<void()> action) {
    QTimer::singleShot(0, &window, std::move(action));
    QTimer::singleShot(5000, &window, [&window] { window.close(); });
  }

  // The player at the help window, through the window system (so that a
  // window blocked by a modal one gets nothing): PageDown scrolls, Tab and
  // Return follow the first link, Esc closes the window.
  void UseTheHelp(const std::string& page, QWidget& under) {
    HelpBrowser* browser = help.Browser();
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(browser->isVisible());
    EXPECT_EQ(browser->source().fileName().toStdString(), page);
    QWindow* window = browser->windowHandle();
    ASSERT_NE(window, nullptr);
    QTest::keyClick(window, Qt::Key_Tab);
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(browser->source().fileName().toStdString(), "next.html");
    const int top = browser->verticalScrollBar()->value();
    QTest::keyClick(window, Qt::Key_PageDown);
    EXPECT_GT(browser->verticalScrollBar()->value(), top);
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(browser->isVisible());
    // The window it was opened over has the keyboard again.
    EXPECT_EQ(QGuiApplication::focusWindow(), under.windowHandle());
  }

  QApplication& app = TestQApplication();
  headless::HeadlessPlatform services;
  TempDirectory pages;
  QtHelp help;
  QtMainWindow main;
};

TEST_F(HelpWindowTest, HelpOpenedFromTheInfoWindowTakesInputWhileTheWindowIsUpAndEscThenClosesTheWindow) {
  QtModalWindow info(&main);
  info.SetClientSize(300, 200);
  info.SetCloseButton("&Close", 100, 165, 65, 25);
  info.SetHelpContext(171);
  bool used = false;
  WhileShown(info, [&] {
    QTest::keyClick(info.windowHandle(), Qt::Key_F1);
    UseTheHelp("171.html", info);
    used = true;
    EXPECT_TRUE(info.isVisible());
    QTest::keyClick(info.windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(info.isVisible());
  });
  info.ShowModal();
  EXPECT_TRUE(used);
}

TEST_F(HelpWindowTest, F1InTheOptionsDialogOpensItsPageWhichTakesInputWhileTheDialogIsUp) {
  QtForm options(LoadFormLayout(std::string(GLENVARR_PROGRAM_DIR) + "forms/options.form"));
  options.SetHelpContext(331);
  bool used = false;
  WhileShown(options.Dialog(), [&] {
    QTest::keyClick(&options.Dialog(), Qt::Key_F1);
    UseTheHelp("331.html", options.Dialog());
    used = true;
    EXPECT_TRUE(options.Dialog().isVisible());
    options.Dialog().reject();
  });
  options.ShowModal();
  EXPECT_TRUE(used);
}

TEST(HelpWindow, OpensWideEnoughForAPictureBesideItsScrollBarWithinTheDisplay) {
  const struct {
    QRect available;
    QSize size;
  } cases[] = {
      {QRect(0, 0, 1600, 1000), QSize(platform::qt::kHelpPictureWidth + 30, 820)},
      {QRect(0, 24, 1920, 1176), QSize(platform::qt::kHelpPictureWidth + 30, 820)},
      // A small display: the whole window stays on it.
      {QRect(0, 0, 800, 600), QSize(800, 600)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.available.width());
    EXPECT_EQ(platform::qt::HelpWindowSize(c.available, 30), c.size);
  }
}

TEST(HelpWindow, OpensAtTheTopOnTheSideAwayFromTheWindowItIsOpenedOver) {
  TestQApplication();
  const QRect display(0, 0, 1600, 1000);
  const QSize help(1040, 820);
  QWidget onTheLeft;
  onTheLeft.setGeometry(367, 141, 369, 318);
  QWidget onTheRight;
  onTheRight.setGeometry(485, 280, 1065, 470);
  const struct {
    const char* name;
    const QWidget* owner;
    QRect available;
    QPoint place;
  } cases[] = {
      {"the options dialog", &onTheLeft, display, QPoint(560, 0)},
      {"the info window", &onTheRight, display, QPoint(0, 0)},
      {"no window", nullptr, display, QPoint(0, 0)},
      {"a display narrower than the help", &onTheLeft, QRect(0, 30, 800, 570), QPoint(0, 30)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::qt::HelpWindowPlace(c.available, help, c.owner), c.place);
  }
}

TEST(HelpWindow, TheTextWrapsAtAReadableMeasureHoweverWideTheWindow) {
  TestQApplication();
  HelpBrowser browser;
  browser.resize(1200, 700);
  browser.show();
  const int measure = platform::qt::kHelpTextEms * QFontInfo(browser.font()).pixelSize();
  EXPECT_EQ(browser.lineWrapMode(), QTextEdit::FixedPixelWidth);
  EXPECT_LE(browser.lineWrapColumnOrWidth(), measure);
  EXPECT_GT(browser.lineWrapColumnOrWidth(), measure / 2);
  // Narrower than the measure: the text wraps at the window's own width.
  browser.resize(300, 400);
  EXPECT_LE(browser.lineWrapColumnOrWidth(), browser.viewport()->width());
}

}  // namespace
