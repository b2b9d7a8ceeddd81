#pragma once

#include <cstdint>

#include "platform/input_sink.h"

// The main window's input handlers. None runs game logic: they set the
// input flags, the clicked cell, a key command or a pop-up command, which
// the command cycle consumes while it waits. The Qt main window and the
// headless double both feed them through MainWindowInput.

void FormMouseDown(platform::MouseButton button, int32_t x, int32_t y);
void FormClick();
// The step timer's alarm: one tick, and the timer stops until rearmed.
void Timer1Timer();
void FormKeyPress(char key);
void FormKeyDown(int32_t key, platform::ShiftState shift);
// The status panel's speed buttons: " - " slower, "+" faster or one step.
void Button1Click();
void Button2Click();
// The pop-up menu's items: each sets TargetRoad to its TPopupCommand.
void Couple1Click();
void Uncouple1Click();
void Water1Click();
void LocoInfo1Click();
void TrainInfo1Click();
void Allocate1Click();

// Forgets a click or key the handlers keep for the command cycle: what the
// player did before the day began is no command of the day.
void ForgetStoredInput();

// The platform's input for the main window, handed to the handlers above.
class MainWindowInput : public platform::InputSink {
 public:
  void MouseDown(platform::MouseButton button, int x, int y) override { FormMouseDown(button, x, y); }
  void Click() override { FormClick(); }
  void KeyPress(char key) override { FormKeyPress(key); }
  void KeyDown(int key, platform::ShiftState shift) override { FormKeyDown(key, shift); }
};
