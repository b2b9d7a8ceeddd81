#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_platform.h"

// A test fixture with the headless platform installed and the text screen
// bound to its recording window: 32 rows by 100 columns at font size 10, so a
// cell is 8 pixels wide and 16 high and row 1 starts at y = 32.
class HeadlessScreenTest : public ::testing::Test {
 protected:
  HeadlessScreenTest();
  ~HeadlessScreenTest() override;

  // What the constructor does: the whole state put back to its start and the
  // text screen bound to the window, for a test that starts the program again.
  void StartScreen();

  platform::headless::RecordingCanvas& canvas() { return platform.canvas(); }
  // The screen's characters on row row, trailing blanks removed.
  std::string Row(int row) { return canvas().TrimmedRow(row); }
  // Client-area pixel at the centre of cell (col, row).
  int CellX(int col) const;
  int CellY(int row) const;

  platform::headless::HeadlessPlatform platform;
};
