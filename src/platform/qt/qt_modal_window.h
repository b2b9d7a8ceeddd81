#pragma once

#include <QDialog>
#include <QPushButton>

#include "platform/input_sink.h"
#include "platform/qt/qt_main_window.h"
#include "platform/window.h"

namespace platform::qt {

// A second window shown modally over the main window: a character-cell
// drawing area of fixed size with one push button on it. Every way of
// closing it (the button, the close box, Esc) goes through the close query
// and the close handler. The window takes the keyboard itself (F1 its help,
// Esc closes it): neither the drawing area nor the button takes the focus.
class QtModalWindow : public QDialog, public ModalWindow {
  Q_OBJECT

 public:
  explicit QtModalWindow(QWidget* parent = nullptr);

  ScreenWidget& Screen() { return *screen_; }
  QPushButton& Button() { return *button_; }

  Canvas& ClientCanvas() override { return screen_->Canvas(); }
  void SetCaption(const std::string& caption) override;
  void SetClientSize(int width, int height) override;
  int ClientWidth() const override { return screen_->width(); }
  int ClientHeight() const override { return screen_->height(); }
  void SetPosition(int left, int top) override { move(left, top); }
  int Left() const override { return x(); }
  int Top() const override { return y(); }
  Point ClientToScreen(int x, int y) const override;
  void SetHandlers(ModalWindowHandlers handlers) override { handlers_ = std::move(handlers); }
  void SetCloseButton(const std::string& caption, int left, int top, int width, int height) override;
  void SetHelpContext(int context) override { helpContext_ = context; }
  void ShowModal() override;
  void Close() override { close(); }
  void Hide() override { hide(); }
  bool Visible() const override { return isVisible(); }

 public slots:
  // Esc: closes as the close box does.
  void reject() override;

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // The drawing area's input: mouse presses go to the handler.
  class Input : public InputSink {
   public:
    explicit Input(QtModalWindow& window) : window_(window) {}
    void MouseDown(MouseButton button, int x, int y) override;
    void Click() override {}
    void KeyPress(char) override {}
    void KeyDown(int, ShiftState) override {}

   private:
    QtModalWindow& window_;
  };

  ScreenWidget* screen_;
  QPushButton* button_;
  Input input_{*this};
  ModalWindowHandlers handlers_;
  int helpContext_ = 0;
};

}  // namespace platform::qt
