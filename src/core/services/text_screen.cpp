/*
 * Draws text on the main window's canvas as a grid of equal cells. SetUpScreenFont measures one
 * cell and sizes and centres the window from it; GotoCell and the writers then move a pixel cursor
 * in whole cells. WriteText keeps what lands on the three bottom rows in MessageLine1..3, unless
 * RedrawingMessages is set. Every drawing call goes through Screen(), which stops the program when
 * no canvas is bound. The colour helpers set text, pen and back colours together, and ClearScreen
 * and DrawCellBar return to the normal pair.
 */
#include "core/services/text_screen.h"

#include <algorithm>

#include "core/services/messages.h"
#include "platform/platform.h"

namespace {

const std::string Spaces60(60, ' ');

void MovePenToCursor() { Screen().MoveTo(TextCursor.CursorX, TextCursor.CursorY); }

// A cell is the size of "W" plus one pixel between rows; both font paths of SetUpScreenFont
// measure through here.
void MeasureCell() {
  platform::Canvas& canvas = Screen();
  TextScreen.CellWidth = canvas.TextWidth("W");
  TextScreen.CellHeight = canvas.TextHeight("W") + 1;
}

}  // namespace

platform::Canvas& Screen() {
  if (TextScreen.ScreenCanvas == nullptr) {
    // Drawing before the main window is bound is a programming error.
    std::abort();
  }
  return *TextScreen.ScreenCanvas;
}

void SetScreenSize(int32_t rows, int32_t cols) {
  TextScreen.ScreenRows = rows;
  TextScreen.ScreenCols = cols;
}

void SetUpScreenFont() {
  platform::Canvas& canvas = Screen();
  canvas.SetFont(kScreenFontName, TextScreen.FontSize);
  canvas.SetPenWidth(2);
  MeasureCell();
  // A width of 0 is taken to mean the named font did not load.
  if (TextScreen.CellWidth == 0) {
    ShowFatalError("Windows has lost the Font file");
    // Later code divides by the cell size (clicks are turned into cells), so
    // go on in the built-in fixed-pitch font rather than with cells of width 0.
    canvas.SetFont(platform::kFallbackFixedFamily, std::max(TextScreen.FontSize, 6));
    MeasureCell();
    // At least 1 by 2 keeps the cell width non-zero and HalfCellHeight at least 1 (2 / 2).
    TextScreen.CellWidth = std::max(TextScreen.CellWidth, 1);
    TextScreen.CellHeight = std::max(TextScreen.CellHeight, 2);
  }
  TextScreen.HalfCellHeight = TextScreen.CellHeight / 2;
  TextScreen.PanelHeight = 2 * TextScreen.CellHeight;
  // With 32 rows, cells 8 by 15 and a panel of 30: height 32*15+30+5 = 515, width 100*8+10 = 810.
  TextScreen.ScreenHeightPx = TextScreen.ScreenRows * TextScreen.CellHeight + TextScreen.PanelHeight + 5;
  TextScreen.ScreenWidthPx = TextScreen.ScreenCols * TextScreen.CellWidth + 10;
  if (TextScreen.ScreenForm != nullptr) {
    platform::Window& form = *TextScreen.ScreenForm;
    platform::Application& app = platform::App();
    // The flag is true only around these two calls, while the window is resized and moved from
    // here.
    TextScreen.ResizeAllowed = true;
    form.SetClientSize(TextScreen.ScreenWidthPx, TextScreen.ScreenHeightPx);
    // Centred on the display; the position goes negative when the window is larger than it.
    form.SetPosition((app.DisplayWidth() - TextScreen.ScreenWidthPx) / 2,
                     (app.DisplayHeight() - TextScreen.ScreenHeightPx) / 2);
    TextScreen.ResizeAllowed = false;
  }
}

void ClearScreen() {
  platform::Canvas& canvas = Screen();
  canvas.SetPenColour(kBlack);
  canvas.SetBackColour(kBlack);
  // Starts at PanelHeight, so the status panel above row 1 is left as it is.
  canvas.FillRect(0, TextScreen.PanelHeight, TextScreen.ScreenWidthPx, TextScreen.ScreenHeightPx);
  GotoCell(1, 1);
  UseNormalColours();
}

void GotoCell(int32_t col, int32_t row) {
  // Column and row count from 1: GotoCell(3, 2) with cells 8 by 15 and a panel of 30 gives x 16, y
  // 45.
  TextCursor.CursorX = (col - 1) * TextScreen.CellWidth;
  TextCursor.CursorY = TextScreen.PanelHeight + (row - 1) * TextScreen.CellHeight;
  TextCursor.CursorRow = row;
  MovePenToCursor();
}

void WriteText(std::string_view text) {
  Screen().TextOut(TextCursor.CursorX, TextCursor.CursorY, std::string(text));
  // Each character of text is taken to be one cell wide.
  TextCursor.CursorX += static_cast<int32_t>(text.size()) * TextScreen.CellWidth;
  // Wraps onto following rows: at width 810 an x of 830 becomes 20 on the next row. An x equal to
  // the width stays on its row.
  while (TextCursor.CursorX > TextScreen.ScreenWidthPx) {
    TextCursor.CursorY += TextScreen.CellHeight;
    TextCursor.CursorRow += 1;
    TextCursor.CursorX -= TextScreen.ScreenWidthPx;
  }
  // A redraw writes lines that are already kept, so appending them again would double them.
  if (TextScreen.RedrawingMessages) return;
  // The row after the wrap decides the capture, even when the text was drawn
  // on the row above.
  std::string* line = nullptr;
  const int32_t rows = TextScreen.ScreenRows;
  // With 32 rows, these are rows 30, 31 and 32.
  if (TextCursor.CursorRow == rows - 2) {
    line = &TextScreen.MessageLine1;
  } else if (TextCursor.CursorRow == rows - 1) {
    line = &TextScreen.MessageLine2;
  } else if (TextCursor.CursorRow == rows) {
    line = &TextScreen.MessageLine3;
  }
  if (line != nullptr) {
    line->append(text);
    if (line->size() > kMessageLineCapacity) line->resize(kMessageLineCapacity);
  }
}

void WriteTextLine(const std::string& text) {
  WriteText(text);
  NewTextLine();
}

void NewTextLine() {
  // Only the cursor moves; the kept message lines are not touched.
  TextCursor.CursorX = 0;
  TextCursor.CursorY += TextScreen.CellHeight;
  TextCursor.CursorRow += 1;
  MovePenToCursor();
}

void WriteBlanks(int32_t n) {
  if (n <= 0) return;
  // Written in pieces of at most 60 from Spaces60: 130 blanks go as 60, 60 and 10.
  while (n > 60) {
    WriteText(Spaces60);
    n -= 60;
  }
  WriteText(Spaces60.substr(0, static_cast<size_t>(n)));
}

void WriteBlanksInPlace(int32_t n) {
  // The cursor comes back, but blanks on a bottom row are still appended to its kept line.
  SaveCursor();
  WriteBlanks(n);
  RestoreCursor();
}

void SaveCursor() {
  TextCursor.SavedCursorX = TextCursor.CursorX;
  TextCursor.SavedCursorY = TextCursor.CursorY;
  TextCursor.SavedCursorRow = TextCursor.CursorRow;
}

void RestoreCursor() {
  TextCursor.CursorX = TextCursor.SavedCursorX;
  TextCursor.CursorY = TextCursor.SavedCursorY;
  TextCursor.CursorRow = TextCursor.SavedCursorRow;
  MovePenToCursor();
}

void DrawCellBar(int32_t col, int32_t row, int32_t len) {
  platform::Canvas& canvas = Screen();
  canvas.SetPenColour(kCellBarGrey);
  canvas.SetBackColour(kCellBarGrey);
  const int32_t cw = TextScreen.CellWidth;
  const int32_t ch = TextScreen.CellHeight;
  // Spans rows row+1 to row+2 in whole cells from y 0, not from PanelHeight, and stops 2 pixels
  // short of the next cell: col 2, row 3, len 4 with cells 8 by 15 gives x 8..38, y 60..75.
  canvas.FillRect((col - 1) * cw, (row + 1) * ch, (col - 1 + len) * cw - 2, (row + 2) * ch);
  UseNormalColours();
}

void SetTextColour(Colour colour) {
  Screen().SetTextColour(colour);
  // The pen follows the text colour, so lines drawn next match the text.
  Screen().SetPenColour(colour);
}

void SetBackColour(Colour colour) { Screen().SetBackColour(colour); }

void UseNormalColours() {
  SetTextColour(kSilver);
  SetBackColour(kBlack);
  // Of the helpers, only this one sets the brush back to solid.
  Screen().SetBrushSolid();
}

void UseHighlightColours() {
  SetTextColour(kWhite);
  SetBackColour(kNavy);
}

void UseNoticeColours() {
  SetTextColour(kWhite);
  SetBackColour(kBrown);
}

void UseAlarmColours() {
  SetTextColour(kWhite);
  SetBackColour(kAlarmRed);
}

void UseInverseColours() {
  SetTextColour(kDarkRed);
  SetBackColour(kWhite);
}

std::string FormatTwoDigits(int32_t n) {
  // Each digit is computed without a range check, so n is expected to be 0..99.
  std::string s(2, '0');
  s[0] = static_cast<char>('0' + n / 10);
  s[1] = static_cast<char>('0' + n % 10);
  return s;
}
