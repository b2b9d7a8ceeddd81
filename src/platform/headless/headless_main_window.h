#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/main_window.h"

namespace platform::headless {

// The main window for tests: the canvas records cells, the menus, panel and
// start buttons keep their states for reading back, and the player's actions
// on them are methods (run them from the application's scripted events to act
// inside the game's waits). Presses on the status panel never reach the
// input sink, as on the real window.
class HeadlessMainWindow : public MainWindow, private InputSink {
 public:
  explicit HeadlessMainWindow(HeadlessApplication& app, int rows = 32, int cols = 100);
  ~HeadlessMainWindow() override;
  HeadlessMainWindow(const HeadlessMainWindow&) = delete;
  HeadlessMainWindow& operator=(const HeadlessMainWindow&) = delete;

  // --- Window ---
  Canvas& ClientCanvas() override { return canvas_; }
  void SetCaption(const std::string& caption) override { caption_ = caption; }
  void SetClientSize(int width, int height) override;
  int ClientWidth() const override { return width_; }
  int ClientHeight() const override { return height_; }
  void SetPosition(int left, int top) override;
  int Left() const override { return left_; }
  int Top() const override { return top_; }

  // --- MainWindow ---
  void SetHandlers(MainWindowHandlers handlers) override { handlers_ = std::move(handlers); }
  void SetInput(InputSink* sink) override;
  void SetMenuEnabled(MenuItem item, bool enabled) override { menuEnabled_[Index(item)] = enabled; }
  bool MenuEnabled(MenuItem item) const override { return menuEnabled_[Index(item)]; }
  void ShowPopupMenu(int screenX, int screenY) override;
  Point ClientToScreen(int x, int y) const override { return {left_ + x, top_ + y}; }
  void SetPanelHeight(int height) override { panelHeight_ = height; }
  int PanelHeight() const override { return panelHeight_; }
  int PanelWidth() const override { return width_; }
  void SetControlText(PanelControl control, const std::string& text) override { Of(control).text = text; }
  std::string ControlText(PanelControl control) const override { return Of(control).text; }
  void SetControlVisible(PanelControl control, bool visible) override { Of(control).visible = visible; }
  bool ControlVisible(PanelControl control) const override { return Of(control).visible; }
  void SetControlPlace(PanelControl control, ControlPlace place) override { Of(control).place = place; }
  ControlPlace ControlPlaceOf(PanelControl control) const override { return Of(control).place; }
  void SetControlFont(PanelControl control, ControlFont font) override { Of(control).font = font; }
  ControlFont ControlFontOf(PanelControl control) const override { return Of(control).font; }
  void SetStartButton(StartButton button, bool visible, bool enabled) override;
  void SetStartButtonPlace(StartButton button, ControlPlace place) override { Of(button).place = place; }
  bool StartButtonVisible(StartButton button) const override { return Of(button).visible; }
  bool StartButtonEnabled(StartButton button) const override { return Of(button).enabled; }
  ControlPlace StartButtonPlaceOf(StartButton button) const override { return Of(button).place; }
  void FocusPanel() override { ++focusCalls_; }
  void ShowWindow() override;
  void HideWindow() override;
  bool WindowVisible() const override { return visible_; }

  // --- the player ---
  // Chooses a menu item as the player would: only an enabled item acts.
  // Answers whether it acted.
  bool PressMenu(MenuItem item);
  // Presses Button1 or Button2 of the panel; only a visible button acts.
  bool PressPanelButton(PanelControl button);
  // Presses a start button; only a visible, enabled button acts.
  bool PressStartButton(StartButton button);
  // The answer to the next pop-up menus, in order; none queued closes the
  // menu without a choice.
  void QueuePopupChoice(std::optional<PopupItem> item) { popupChoices_.push_back(item); }
  // The player switches to another program and back.
  void Deactivate();
  void Activate();
  // The close box: the close query, then (allowed) the close handler.
  // Answers whether the close was allowed.
  bool PressCloseBox();
  // The window system asks whether the window may change size.
  bool AskCanResize() const { return !handlers_.canResize || handlers_.canResize(); }
  // The window goes away: the destroy handler runs.
  void Destroy();

  // --- reading back ---
  RecordingCanvas& Recording() { return canvas_; }
  const std::string& Caption() const { return caption_; }
  // The pop-up menus shown, by their screen points.
  const std::vector<Point>& PopupsShown() const { return popups_; }
  int FocusCalls() const { return focusCalls_; }
  // Client size changes refused by the can-resize handler.
  int RefusedResizes() const { return refusedResizes_; }

 private:
  struct PanelState {
    std::string text;
    bool visible = true;
    ControlPlace place;
    ControlFont font;
  };
  struct ButtonState {
    bool visible = false;
    bool enabled = false;
    ControlPlace place;
  };

  static int Index(MenuItem item) { return static_cast<int>(item); }
  PanelState& Of(PanelControl control) { return panel_[static_cast<int>(control)]; }
  const PanelState& Of(PanelControl control) const { return panel_[static_cast<int>(control)]; }
  ButtonState& Of(StartButton button) { return start_[static_cast<int>(button)]; }
  const ButtonState& Of(StartButton button) const { return start_[static_cast<int>(button)]; }

  // InputSink: the client area's input, less presses on the panel.
  void MouseDown(MouseButton button, int x, int y) override;
  void Click() override;
  void KeyPress(char key) override;
  void KeyDown(int key, ShiftState shift) override;

  HeadlessApplication& app_;
  RecordingCanvas canvas_;
  MainWindowHandlers handlers_;
  InputSink* sink_ = nullptr;
  std::string caption_;
  int width_ = 0;
  int height_ = 0;
  int left_ = 0;
  int top_ = 0;
  int panelHeight_ = 0;
  bool visible_ = false;
  bool pressOnPanel_ = false;
  bool destroyed_ = false;
  int focusCalls_ = 0;
  int refusedResizes_ = 0;
  std::array<bool, kMenuItemCount> menuEnabled_{};
  std::array<PanelState, kPanelControlCount> panel_{};
  std::array<ButtonState, 2> start_{};
  std::vector<std::optional<PopupItem>> popupChoices_;
  std::vector<Point> popups_;
};

}  // namespace platform::headless
