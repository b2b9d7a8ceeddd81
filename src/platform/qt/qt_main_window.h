#pragma once

#include <QMainWindow>
#include <QWidget>
#include <functional>

#include "platform/input_sink.h"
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

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QtCanvas canvas_;
  InputSink* sink_ = nullptr;
};

// The game's main window: black, fixed in size (only the program sizes it),
// its client area a character-cell screen.
class QtMainWindow : public QMainWindow, public Window {
  Q_OBJECT

 public:
  QtMainWindow();

  ScreenWidget& Screen() { return *screen_; }
  void SetInputSink(InputSink* sink) { screen_->SetInputSink(sink); }
  // Asked when the player closes the window; answers whether it may close.
  void SetCloseQuery(std::function<bool()> query) { closeQuery_ = std::move(query); }

  Canvas& ClientCanvas() override { return screen_->Canvas(); }
  void SetCaption(const std::string& caption) override;
  void SetClientSize(int width, int height) override;
  int ClientWidth() const override;
  int ClientHeight() const override;
  void SetPosition(int left, int top) override;
  int Left() const override { return x(); }
  int Top() const override { return y(); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  ScreenWidget* screen_;
  std::function<bool()> closeQuery_;
};

// Translates a Qt key to the game's virtual key code; 0 for keys it ignores.
int VirtualKeyOf(int qtKey);

}  // namespace platform::qt
