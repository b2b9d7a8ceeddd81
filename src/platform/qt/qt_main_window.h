#pragma once

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <functional>

#include "platform/input_sink.h"
#include "platform/main_window.h"
#include "platform/qt/qt_canvas.h"
#include "platform/window.h"

namespace platform::qt {

// The drawing area of a window: shows the canvas image and passes input on.
class ScreenWidget : public QWidget {
  Q_OBJECT

 public:
  explicit ScreenWidget(QWidget* parent = nullptr);
  QtCanvas& Canvas() { return canvas_; }
  void SetInputSink(InputSink* sink) { sink_ = sink; }
  // For a window that takes the keyboard itself: the drawing area takes
  // only the mouse, never the focus, and passes every key on to its window.
  void LeaveKeysToWindow();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QtCanvas canvas_;
  InputSink* sink_ = nullptr;
  bool keysToWindow_ = false;
};

// The status panel: takes every mouse press on it, so none reaches the
// drawing area below.
class PanelWidget : public QWidget {
  Q_OBJECT

 public:
  explicit PanelWidget(QWidget* parent = nullptr);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

// The game's main window: black, fixed in size (only the program sizes it),
// its client area a character-cell screen with the status panel over its top.
class QtMainWindow : public QMainWindow, public MainWindow {
  Q_OBJECT

 public:
  QtMainWindow();
  ~QtMainWindow() override;

  ScreenWidget& Screen() { return *screen_; }
  QWidget& Panel() { return *panel_; }
  QAction& MenuAction(MenuItem item) { return *menuActions_[static_cast<int>(item)]; }
  QMenu& Popup() { return *popup_; }
  QPushButton& StartButtonWidget(StartButton button) { return *start_[static_cast<int>(button)]; }
  QWidget& PanelWidgetOf(PanelControl control) { return *panelControls_[static_cast<int>(control)]; }
  void SetInputSink(InputSink* sink) { screen_->SetInputSink(sink); }
  // Asked when the player closes the window; answers whether it may close.
  void SetCloseQuery(std::function<bool()> query) { handlers_.closeQuery = std::move(query); }

  // Window
  Canvas& ClientCanvas() override { return screen_->Canvas(); }
  void SetCaption(const std::string& caption) override;
  void SetClientSize(int width, int height) override;
  int ClientWidth() const override;
  int ClientHeight() const override;
  void SetPosition(int left, int top) override;
  int Left() const override { return x(); }
  int Top() const override { return y(); }

  // MainWindow
  void SetHandlers(MainWindowHandlers handlers) override { handlers_ = std::move(handlers); }
  void SetInput(InputSink* sink) override { screen_->SetInputSink(sink); }
  void SetMenuEnabled(MenuItem item, bool enabled) override;
  bool MenuEnabled(MenuItem item) const override;
  void ShowPopupMenu(int screenX, int screenY) override;
  Point ClientToScreen(int x, int y) const override;
  void SetPanelHeight(int height) override;
  int PanelHeight() const override { return panel_->height(); }
  int PanelWidth() const override { return panel_->width(); }
  void SetControlText(PanelControl control, const std::string& text) override;
  std::string ControlText(PanelControl control) const override;
  void SetControlVisible(PanelControl control, bool visible) override;
  bool ControlVisible(PanelControl control) const override;
  void SetControlPlace(PanelControl control, ControlPlace place) override;
  ControlPlace ControlPlaceOf(PanelControl control) const override;
  void SetControlFont(PanelControl control, ControlFont font) override;
  ControlFont ControlFontOf(PanelControl control) const override;
  void SetStartButton(StartButton button, bool visible, bool enabled) override;
  void SetStartButtonPlace(StartButton button, ControlPlace place) override;
  bool StartButtonVisible(StartButton button) const override;
  bool StartButtonEnabled(StartButton button) const override;
  ControlPlace StartButtonPlaceOf(StartButton button) const override;
  void FocusPanel() override;
  void ShowWindow() override { show(); }
  void HideWindow() override { hide(); }
  bool WindowVisible() const override { return isVisible(); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QWidget* Control(PanelControl control) const { return panelControls_[static_cast<int>(control)]; }
  void BuildMenus();
  void BuildPanel();
  void ApplicationStateChanged(Qt::ApplicationState state);

  ScreenWidget* screen_;
  PanelWidget* panel_;
  QMenu* popup_;
  std::array<QAction*, kMenuItemCount> menuActions_{};
  std::array<QWidget*, kPanelControlCount> panelControls_{};
  std::array<QPushButton*, 2> start_{};
  MainWindowHandlers handlers_;
  bool activatedOnce_ = false;
};

// Translates a Qt key to the game's virtual key code; 0 for keys it ignores.
int VirtualKeyOf(int qtKey);

}  // namespace platform::qt
