#pragma once

#include <cstdint>

// What the main window's input handlers leave for the game to consume: they
// run no game logic, only set these.
struct TInputState {
  bool MouseClicked = false;
  bool RightButton = false;
  int32_t ClickCol = 0;
  int32_t ClickRow = 0;
  int32_t ClickScreenX = 0;
  int32_t ClickScreenY = 0;
  // A paging key taken as a click (33..36); 0 for a mouse click.
  int32_t ClickKeyCode = 0;
  bool KeyPressed = false;
  bool CommandPending = false;
  uint8_t KeyCommand = 0;
  bool LocationTyping = false;
  bool TickDue = false;
  bool WaitAborted = false;
  // Set while a wait for a click or key runs: a key then counts as a click.
  bool WaitingForClick = false;
  bool InputEnabled = false;
  friend bool operator==(const TInputState&, const TInputState&) = default;
};

inline TInputState Input;
