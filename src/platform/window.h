#pragma once

#include <functional>
#include <string>

#include "platform/canvas.h"
#include "platform/input_sink.h"

namespace platform {

// A top-level window with a drawing area (its client area). What is drawn on
// its canvas is kept and shown at the next turn of the event loop.
class Window {
 public:
  virtual ~Window() = default;

  virtual Canvas& ClientCanvas() = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void SetClientSize(int width, int height) = 0;
  virtual int ClientWidth() const = 0;
  virtual int ClientHeight() const = 0;
  // Position of the window's top left corner on the display.
  virtual void SetPosition(int left, int top) = 0;
  virtual int Left() const = 0;
  virtual int Top() const = 0;
  // A client-area point in screen pixels: the frame, the title bar and any
  // menu bar lie between the window's top left corner and its client area.
  virtual Point ClientToScreen(int x, int y) const = 0;
};

// What a modal window tells its owner; any handler may be left empty.
struct ModalWindowHandlers {
  // At each showing, before the window appears.
  std::function<void()> show;
  // Each time the window becomes the active window.
  std::function<void()> activate;
  // A mouse button pressed at (x, y) in client-area pixels.
  std::function<void(MouseButton button, int x, int y)> mouseDown;
  // Asked before the window closes; false keeps it open.
  std::function<bool()> closeQuery;
  // The window closes (closeQuery allowed it); it is hidden afterwards.
  std::function<void()> close;
  // Asked before every change of the client size, the program's own
  // included; false leaves the size as it is. The player can never resize.
  std::function<bool()> canResize;
};

// A second top-level window, shown modally: while it is up the other windows
// take no input, and ShowModal returns once it has been closed or hidden.
class ModalWindow : public Window {
 public:
  virtual void SetHandlers(ModalWindowHandlers handlers) = 0;
  // The window's one push button, in client-area pixels; pressing it closes
  // the window as its close box does.
  virtual void SetCloseButton(const std::string& caption, int left, int top, int width, int height) = 0;
  // The help topic F1 opens while the window is up; 0 none.
  virtual void SetHelpContext(int context) = 0;
  virtual void ShowModal() = 0;
  // As the close box: closeQuery, then close, then the window is hidden.
  virtual void Close() = 0;
  // Hides the window without asking anything; ends the modal showing.
  virtual void Hide() = 0;
  virtual bool Visible() const = 0;
};

}  // namespace platform
