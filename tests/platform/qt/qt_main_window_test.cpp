/*
 * Checks the Qt main window against the game's platform interface: its fixed client area and
 * drawing canvas, its caption, and how mouse and key events on the drawing widget reach an
 * InputSink. It also covers the close query, the mapping from Qt keys to the game's key codes, the
 * menu actions with their shortcuts and starting states, the popup menu, and the control panel.
 * RecordingSink turns each sink call into a string, so one vector comparison checks both which
 * calls came and in what order.
 */
#include "platform/qt/qt_main_window.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMouseEvent>

#include "support/qt_application.h"

namespace {

using namespace platform;
using platform::qt::QtMainWindow;

// Each override appends one line: mouse presses give button and position, KeyDown gives the key
// code and " ctrl" when Control was held.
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
  // Equal minimum and maximum sizes mean the drawing area cannot be resized by the player.
  EXPECT_EQ(window.Screen().minimumSize(), window.Screen().maximumSize());
  // The canvas behind the client area is resized along with it, so its image is exactly 810 x 549.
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
  // Press and release at the same point make a left press followed by a click; the right press
  // alone gives only "right 3,4", with no click.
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
  // A key with text gives KeyDown before KeyPress: D yields code 68, the same as 'D' in the
  // VirtualKeyOf table, then "press d". Home and Ctrl+S give only KeyDown, and the Control
  // modifier shows as " ctrl".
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
  // While the query returns false close() fails and the window stays up; each close() asks once,
  // so the count is 2.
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
  // Letters and digits map to their upper-case characters, and Return and Enter both give 13. Tab
  // gives 0, as do any keys the table leaves out.
  for (const auto& [qtKey, vk] : cases) EXPECT_EQ(platform::qt::VirtualKeyOf(qtKey), vk) << qtKey;
}

}  // namespace

namespace {

using platform::MenuItem;
using platform::PanelControl;
using platform::PopupItem;

TEST(QtMainWindowMenus, CaptionsShortcutsAndStartingStates) {
  TestQApplication();
  QtMainWindow window;
  struct Item {
    MenuItem item;
    const char* caption;
    const char* shortcut;
    bool enabled;
  };
  const Item items[] = {
      {MenuItem::Save, "&Save", "Ctrl+S", false},     {MenuItem::SaveAs, "Save &As", "F12", false},
      {MenuItem::Pause, "&Pause", "", true},          {MenuItem::Reload, "ReLoad", "F3", false},
      {MenuItem::Quit, "Quit", "", true},             {MenuItem::Options, "&Options", "", false},
      {MenuItem::Context, "Context", "F1", true},     {MenuItem::Introduction, "&Introduction", "", true},
      {MenuItem::Topics, "&Topics", "", true},        {MenuItem::Locos, "&Locos", "", true},
      {MenuItem::Bonuses, "&Bonuses", "", true},      {MenuItem::About, "&About", "", true},
  };
  std::vector<MenuItem> chosen;
  platform::MainWindowHandlers handlers;
  // The handler records every chosen item, so the final vector shows which triggers actually got
  // through.
  handlers.menu = [&chosen](MenuItem item) { chosen.push_back(item); };
  window.SetHandlers(handlers);
  for (const Item& item : items) {
    SCOPED_TRACE(item.caption);
    QAction& action = window.MenuAction(item.item);
    EXPECT_EQ(action.text().toStdString(), item.caption);
    // An empty string means the item has no shortcut.
    EXPECT_EQ(action.shortcut().toString().toStdString(), item.shortcut);
    EXPECT_EQ(window.MenuEnabled(item.item), item.enabled);
  }
  window.SetMenuEnabled(MenuItem::Save, true);
  window.MenuAction(MenuItem::Save).trigger();
  // Qt does not emit triggered for a disabled action, so only the Save enabled just above reaches
  // the handler.
  window.MenuAction(MenuItem::SaveAs).trigger();  // disabled: does nothing
  EXPECT_EQ(chosen, (std::vector<MenuItem>{MenuItem::Save}));
  std::vector<std::string> popup;
  for (QAction* action : window.Popup().actions()) popup.push_back(action->text().toStdString());
  // The popup's actions are compared in menu order.
  EXPECT_EQ(popup, (std::vector<std::string>{"Couple", "Uncouple", "Water", "Loco Info", "Train Info", "Assign"}));
}

TEST(QtMainWindowPanel, TakesItsOwnPressesAndItsButtonsNoFocus) {
  TestQApplication();
  QtMainWindow window;
  RecordingSink sink;
  // Presses on the panel, and on a label placed in it, must not reach the game's sink; the panel
  // handles its own.
  window.SetInput(&sink);
  window.SetClientSize(810, 549);
  window.SetPanelHeight(32);
  window.SetControlPlace(PanelControl::Label5, {10, 2, 100, 28});
  // The panel takes the client area's width.
  EXPECT_EQ(window.PanelWidth(), 810);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(&window.Panel(), &press);
  QMouseEvent onLabel(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
  QApplication::sendEvent(&window.PanelWidgetOf(PanelControl::Label5), &onLabel);
  EXPECT_TRUE(sink.seen.empty());
  // The panel buttons take no focus, so clicking them leaves keyboard input with the drawing area.
  EXPECT_EQ(window.PanelWidgetOf(PanelControl::Button1).focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(window.PanelWidgetOf(PanelControl::Button2).focusPolicy(), Qt::NoFocus);
  window.SetControlText(PanelControl::Label6, " 12");
  EXPECT_EQ(window.ControlText(PanelControl::Label6), " 12");
  int pressed = 0;
  platform::MainWindowHandlers handlers;
  // Button2 adds 1 and any other button adds 100, so a total of 1 proves that exactly one call
  // came, naming Button2.
  handlers.panelButton = [&pressed](PanelControl c) { pressed += c == PanelControl::Button2 ? 1 : 100; };
  window.SetHandlers(handlers);
  static_cast<QPushButton&>(window.PanelWidgetOf(PanelControl::Button2)).click();
  EXPECT_EQ(pressed, 1);
}

}  // namespace
