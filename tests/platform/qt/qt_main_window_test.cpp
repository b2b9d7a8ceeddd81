#include "platform/qt/qt_main_window.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMouseEvent>

#include "support/qt_application.h"

namespace {

using namespace platform;
using platform::qt::QtMainWindow;

struct RecordingSink : InputSink {
  std::vector<std::string> seen;
  void MouseDown(MouseButton b, int x, int y) override {
    seen.push_back(std::string(b == MouseButton::Right ? "right " : "left ") + std::to_string(x) + "," +
                   std::to_string(y));
  }
  void Click() override { seen.push_back("click"); }
  void KeyPress(char k) override { seen.push_back(std::string("press ") + k); }
  void KeyDown(int k, ShiftState s) override {
    seen.push_back("down " + std::to_string(k) + (s.control ? " ctrl" : ""));
  }
};

TEST(QtMainWindow, ClientSizeIsTheScreenAndFixed) {
  TestQApplication();
  QtMainWindow window;
  window.SetClientSize(810, 549);
  EXPECT_EQ(window.ClientWidth(), 810);
  EXPECT_EQ(window.ClientHeight(), 549);
  EXPECT_EQ(window.Screen().minimumSize(), window.Screen().maximumSize());
  EXPECT_EQ(static_cast<platform::qt::QtCanvas&>(window.ClientCanvas()).Image().size(), QSize(810, 549));
  window.SetCaption("Glenvarr Autumn 1947");
  EXPECT_EQ(window.windowTitle(), "Glenvarr Autumn 1947");
}

TEST(QtMainWindow, InputGoesToTheSinkAsTheGameReadsIt) {
  TestQApplication();
  QtMainWindow window;
  RecordingSink sink;
  window.SetInputSink(&sink);
  QWidget& screen = window.Screen();
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(12, 40), QPointF(12, 40), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(12, 40), QPointF(12, 40), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QMouseEvent right(QEvent::MouseButtonPress, QPointF(3, 4), QPointF(3, 4), Qt::RightButton, Qt::RightButton,
                    Qt::NoModifier);
  QKeyEvent d(QEvent::KeyPress, Qt::Key_D, Qt::NoModifier, "d");
  QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
  QKeyEvent ctrlS(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier, "\x13");
  QApplication::sendEvent(&screen, &press);
  QApplication::sendEvent(&screen, &release);
  QApplication::sendEvent(&screen, &right);
  QApplication::sendEvent(&screen, &d);
  QApplication::sendEvent(&screen, &home);
  QApplication::sendEvent(&screen, &ctrlS);
  EXPECT_EQ(sink.seen, (std::vector<std::string>{"left 12,40", "click", "right 3,4", "down 68", "press d", "down 36",
                                                 "down 83 ctrl"}));
}

TEST(QtMainWindow, CloseAsksFirst) {
  TestQApplication();
  QtMainWindow window;
  bool allow = false;
  int asked = 0;
  window.SetCloseQuery([&] {
    ++asked;
    return allow;
  });
  window.show();
  EXPECT_FALSE(window.close());
  allow = true;
  EXPECT_TRUE(window.close());
  EXPECT_EQ(asked, 2);
}

TEST(VirtualKeyOf, MapsTheKeysTheGameUses) {
  const std::pair<int, int> cases[] = {
      {Qt::Key_A, 'A'}, {Qt::Key_Z, 'Z'}, {Qt::Key_5, '5'}, {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34},
      {Qt::Key_End, 35}, {Qt::Key_Home, 36}, {Qt::Key_F1, 112}, {Qt::Key_F3, 114}, {Qt::Key_F12, 123},
      {Qt::Key_Space, 32}, {Qt::Key_Escape, 27}, {Qt::Key_Return, 13}, {Qt::Key_Enter, 13}, {Qt::Key_Tab, 0},
  };
  for (const auto& [qtKey, vk] : cases) EXPECT_EQ(platform::qt::VirtualKeyOf(qtKey), vk) << qtKey;
}

}  // namespace
