/*
 * Binds the text screen to the headless window before each test and clears it; the destructor
 * resets all state again.
 */
#include "support/headless_screen.h"

#include "core/rules/game_reset.h"
#include "core/services/text_screen.h"
#include "core/tables/game_state.h"

HeadlessScreenTest::HeadlessScreenTest() { StartScreen(); }

void HeadlessScreenTest::StartScreen() {
  ResetWholeState();
  TextScreen.ScreenCanvas = &platform.window.ClientCanvas();
  TextScreen.ScreenForm = &platform.window;
  SetScreenSize(32, 100);
  TextScreen.FontSize = 10;
  SetUpScreenFont();
  ClearScreen();
}

HeadlessScreenTest::~HeadlessScreenTest() { ResetWholeState(); }

// With cells 8 wide, column 3 gives 2*8+4 = 20; CellY for row 2 gives 32+16+8 = 56.
int HeadlessScreenTest::CellX(int col) const { return (col - 1) * TextScreen.CellWidth + TextScreen.CellWidth / 2; }

int HeadlessScreenTest::CellY(int row) const {
  return TextScreen.PanelHeight + (row - 1) * TextScreen.CellHeight + TextScreen.CellHeight / 2;
}
