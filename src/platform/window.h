#pragma once

#include <string>

#include "platform/canvas.h"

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
};

}  // namespace platform
