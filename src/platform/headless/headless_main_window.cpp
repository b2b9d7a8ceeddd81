/*
 * Implements the test main window: the constructor sets the starting menu, panel and start-button
 * states, and the player methods check those states before calling the handlers given to
 * SetHandlers. The window also sits between the application's scripted input and the game's input
 * sink. SetInput installs the window as the application's sink, and the window passes input on
 * except presses on the status panel and the clicks that follow them. The destructor removes the
 * window from the application, so scripted events that run later find no sink.
 */
#include "platform/headless/headless_main_window.h"

namespace platform::headless {

HeadlessMainWindow::HeadlessMainWindow(HeadlessApplication& app, int rows, int cols)
    : app_(app), canvas_(rows, cols) {
  // Every menu item starts enabled except Save, Save As, Reload and Options.
  menuEnabled_.fill(true);
  for (MenuItem item : {MenuItem::Save, MenuItem::SaveAs, MenuItem::Reload, MenuItem::Options}) {
    menuEnabled_[Index(item)] = false;
  }
  for (int c = 0; c < kPanelControlCount; ++c) {
    panel_[c].text = PanelControlCaption(static_cast<PanelControl>(c));
  }
  // Label7 starts hidden, unlike every other panel control.
  Of(PanelControl::Label7).visible = false;
}

// Clears the application's sink, because scripted events that run after the window is gone would
// otherwise call into it.
HeadlessMainWindow::~HeadlessMainWindow() { app_.SetInputSink(nullptr); }

void HeadlessMainWindow::SetClientSize(int width, int height) {
  // A refused resize leaves the old size and only adds to the count that RefusedResizes reports.
  if (!AskCanResize()) {
    ++refusedResizes_;
    return;
  }
  width_ = width;
  height_ = height;
}

void HeadlessMainWindow::SetPosition(int left, int top) {
  left_ = left;
  top_ = top;
}

void HeadlessMainWindow::SetInput(InputSink* sink) {
  sink_ = sink;
  // The application gets this window, not sink, so the panel filter in MouseDown and Click always
  // runs first; a null sink detaches both.
  app_.SetInputSink(sink != nullptr ? static_cast<InputSink*>(this) : nullptr);
}

void HeadlessMainWindow::ShowPopupMenu(int screenX, int screenY) {
  popups_.push_back({screenX, screenY});
  // With no choice queued, the menu is only recorded. A queued empty choice is used up without
  // calling the popup handler.
  if (popupChoices_.empty()) return;
  const std::optional<PopupItem> choice = popupChoices_.front();
  popupChoices_.erase(popupChoices_.begin());
  if (choice && handlers_.popup) handlers_.popup(*choice);
}

void HeadlessMainWindow::SetStartButton(StartButton button, bool visible, bool enabled) {
  Of(button).visible = visible;
  Of(button).enabled = enabled;
}

void HeadlessMainWindow::ShowWindow() {
  visible_ = true;
  // Paints each time it is called, even when the window is already visible.
  if (handlers_.paint) handlers_.paint();
}

void HeadlessMainWindow::HideWindow() {
  // The hide handler runs only when the window goes from visible to hidden.
  if (!visible_) return;
  visible_ = false;
  if (handlers_.hide) handlers_.hide();
}

bool HeadlessMainWindow::PressMenu(MenuItem item) {
  if (!MenuEnabled(item) || !handlers_.menu) return false;
  handlers_.menu(item);
  return true;
}

bool HeadlessMainWindow::PressPanelButton(PanelControl button) {
  // Only the two panel buttons can be pressed; any other panel control answers false.
  if (button != PanelControl::Button1 && button != PanelControl::Button2) return false;
  if (!ControlVisible(button) || !handlers_.panelButton) return false;
  handlers_.panelButton(button);
  return true;
}

bool HeadlessMainWindow::PressStartButton(StartButton button) {
  if (!StartButtonVisible(button) || !StartButtonEnabled(button) || !handlers_.startButton) return false;
  handlers_.startButton(button);
  return true;
}

void HeadlessMainWindow::Deactivate() {
  if (handlers_.deactivate) handlers_.deactivate();
}

void HeadlessMainWindow::Activate() {
  if (handlers_.activate) handlers_.activate();
}

bool HeadlessMainWindow::PressCloseBox() {
  // With no close query set, the close is allowed.
  if (handlers_.closeQuery && !handlers_.closeQuery()) return false;
  if (handlers_.close) handlers_.close();
  return true;
}

void HeadlessMainWindow::Destroy() {
  // The destroy handler runs at most once.
  if (destroyed_) return;
  destroyed_ = true;
  if (handlers_.destroy) handlers_.destroy();
}

void HeadlessMainWindow::MouseDown(MouseButton button, int x, int y) {
  // The panel takes its own presses, and the click that follows them.
  pressOnPanel_ = y < panelHeight_;
  if (pressOnPanel_ || sink_ == nullptr) return;
  sink_->MouseDown(button, x, y);
}

void HeadlessMainWindow::Click() {
  // Uses the flag from the last MouseDown, so the click after a panel press is dropped too.
  if (pressOnPanel_ || sink_ == nullptr) return;
  sink_->Click();
}

void HeadlessMainWindow::KeyPress(char key) {
  // Keys never go to the panel; each one reaches the sink whenever there is one.
  if (sink_ != nullptr) sink_->KeyPress(key);
}

void HeadlessMainWindow::KeyDown(int key, ShiftState shift) {
  if (sink_ != nullptr) sink_->KeyDown(key, shift);
}

}  // namespace platform::headless
