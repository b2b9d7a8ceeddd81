#pragma once

namespace platform {

enum class MouseButton { Left, Right };

// Modifier keys held with a key press.
struct ShiftState {
  bool shift = false;
  bool control = false;
  bool alt = false;
  bool Any() const { return shift || control || alt; }
};

// Virtual key codes the game reads; letters and digits are their upper-case
// character codes.
enum VirtualKey : int {
  kVkBack = 8,
  kVkReturn = 13,
  kVkEscape = 27,
  kVkSpace = 32,
  kVkPageUp = 33,
  kVkPageDown = 34,
  kVkEnd = 35,
  kVkHome = 36,
  kVkF1 = 112,
  kVkF3 = 114,
  kVkF12 = 123,
};

// Receives the input of a window: the main window's handlers implement it.
// Mouse positions are in client-area pixels.
class InputSink {
 public:
  virtual ~InputSink() = default;
  virtual void MouseDown(MouseButton button, int x, int y) = 0;
  virtual void Click() = 0;
  // A character key: the character typed.
  virtual void KeyPress(char key) = 0;
  // Any key, by virtual key code, before KeyPress.
  virtual void KeyDown(int key, ShiftState shift) = 0;
};

}  // namespace platform
