/*
 * Tests the headless main window. Scripted input below the panel reaches the input sink, menu
 * items start enabled or disabled as laid out, and panel buttons, start buttons and the popup menu
 * report presses through the handlers given to SetHandlers. Each Press method returns whether the
 * press acted.
 */
#include "platform/headless/headless_main_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace platform;
using platform::headless::HeadlessApplication;
using platform::headless::HeadlessMainWindow;

// Records each input call as a string, so a test can compare the order in which the window passes
// them on.
struct Sink : InputSink {
  std::vector<std::string> seen;
  void MouseDown(MouseButton, int x, int y) override { seen.push_back("down " + std::to_string(x) + "," + std::to_string(y)); }
  void Click() override { seen.push_back("click"); }
  void KeyPress(char key) override { seen.push_back(std::string("press ") + key); }
  void KeyDown(int key, ShiftState) override { seen.push_back("key " + std::to_string(key)); }
};

TEST(HeadlessMainWindow, PressesOnThePanelNeverReachTheCanvas) {
  HeadlessApplication app;
  HeadlessMainWindow window(app);
  Sink sink;
  window.SetInput(&sink);
  window.SetPanelHeight(32);
  // With a 32-pixel panel, y 31 is the panel's last row and the click is swallowed. y 32 reaches
  // the sink with its coordinates unchanged.
  app.ScriptClick(10, 50, 31);  // on the panel
  app.ScriptClick(20, 50, 32);  // first pixel below it
  app.ScriptKey(30, 'd');
  while (app.HasPendingEvents()) app.WaitForEvents(100);
  // A typed 'd' arrives as KeyDown with the upper-case code 68, then as KeyPress with 'd'.
  EXPECT_EQ(sink.seen, (std::vector<std::string>{"down 50,32", "click", "key 68", "press d"}));
}

TEST(HeadlessMainWindow, MenusStartAsTheWindowIsLaidOutAndOnlyEnabledItemsAct) {
  HeadlessApplication app;
  HeadlessMainWindow window(app);
  std::vector<MenuItem> chosen;
  MainWindowHandlers handlers;
  handlers.menu = [&chosen](MenuItem item) { chosen.push_back(item); };
  window.SetHandlers(handlers);
  for (int i = 0; i < kMenuItemCount; ++i) {
    const auto item = static_cast<MenuItem>(i);
    // Only these four items start disabled, and the caption labels any item that fails.
    const bool startsDisabled = item == MenuItem::Save || item == MenuItem::SaveAs || item == MenuItem::Reload ||
                                item == MenuItem::Options;
    EXPECT_EQ(window.MenuEnabled(item), !startsDisabled) << MenuItemCaption(item);
  }
  // A disabled item's press returns false and never reaches the handler, so chosen holds only
  // Save, after enabling, and About.
  EXPECT_FALSE(window.PressMenu(MenuItem::Save));
  window.SetMenuEnabled(MenuItem::Save, true);
  EXPECT_TRUE(window.PressMenu(MenuItem::Save));
  EXPECT_TRUE(window.PressMenu(MenuItem::About));
  EXPECT_EQ(chosen, (std::vector<MenuItem>{MenuItem::Save, MenuItem::About}));
}

TEST(HeadlessMainWindow, PanelStartButtonsAndPopup) {
  HeadlessApplication app;
  HeadlessMainWindow window(app);
  std::vector<std::string> seen;
  MainWindowHandlers handlers;
  handlers.panelButton = [&seen](PanelControl c) { seen.push_back(c == PanelControl::Button1 ? "slower" : "faster"); };
  handlers.startButton = [&seen](StartButton b) { seen.push_back(StartButtonCaption(b)); };
  handlers.popup = [&seen](PopupItem item) { seen.push_back(PopupItemCaption(item)); };
  window.SetHandlers(handlers);
  EXPECT_EQ(window.ControlText(PanelControl::Label5), "Points gained:");
  EXPECT_EQ(window.ControlText(PanelControl::Button1), " - ");
  EXPECT_FALSE(window.ControlVisible(PanelControl::Label7));
  EXPECT_FALSE(window.PressStartButton(StartButton::New));  // not shown yet
  // Only New has both flags set, so only its press acts. Resume, with its second flag false, is
  // refused.
  window.SetStartButton(StartButton::New, true, true);
  window.SetStartButton(StartButton::Resume, true, false);
  EXPECT_TRUE(window.PressStartButton(StartButton::New));
  EXPECT_FALSE(window.PressStartButton(StartButton::Resume));
  window.SetControlVisible(PanelControl::Button1, false);
  EXPECT_FALSE(window.PressPanelButton(PanelControl::Button1));
  EXPECT_TRUE(window.PressPanelButton(PanelControl::Button2));
  // Hidden buttons and labels refuse presses, so only Button2 reaches the handler, which maps it
  // to "faster".
  EXPECT_FALSE(window.PressPanelButton(PanelControl::Label1));
  window.QueuePopupChoice(PopupItem::Assign);
  // The queued Assign answers the first popup. The second popup finds no choice queued, yet both
  // positions are logged.
  window.ShowPopupMenu(300, 200);
  window.ShowPopupMenu(310, 210);  // closed without a choice
  EXPECT_EQ(window.PopupsShown(), (std::vector<Point>{{300, 200}, {310, 210}}));
  EXPECT_EQ(seen, (std::vector<std::string>{"Start New Game", "faster", "Assign"}));
}

}  // namespace
