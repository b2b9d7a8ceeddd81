/*
 * Backs a test canvas that keeps every line and text call in order, and also stamps text and fills
 * onto a row-major grid of cells. Pixel sizes come from the font set by SetFont, and only when
 * Measures allows it. The same font state therefore drives TextWidth, the cell size and the
 * mapping from pixels to cells in CellAt, FillRect and TextOut.
 */
#include "platform/headless/recording_canvas.h"

#include <algorithm>
#include <stdexcept>

namespace platform::headless {

RecordingCanvas::RecordingCanvas(int rows, int cols)
    : rows_(rows), cols_(cols), cells_(static_cast<size_t>(rows * cols)) {}

void RecordingCanvas::SetFamilyAvailable(const std::string& family, bool available) {
  // Removing every copy before the optional push keeps at most one entry per family, so repeated
  // calls never pile up duplicates, and one call with false fully withdraws the family.
  families_.erase(std::remove(families_.begin(), families_.end(), family), families_.end());
  if (available) families_.push_back(family);
}

void RecordingCanvas::SetFont(const std::string& family, int points) {
  family_ = family;
  points_ = points;
}

bool RecordingCanvas::Measures() const {
  // The fallback family measures even when it is not in the list; any other family missing from
  // the list gives zero widths and heights.
  return family_ == kFallbackFixedFamily ||
         std::find(families_.begin(), families_.end(), family_) != families_.end();
}

int RecordingCanvas::CharWidth() const { return Measures() ? std::max(points_, 0) * 4 / 5 : 0; }

int RecordingCanvas::TextWidth(const std::string& text) {
  return static_cast<int>(text.size()) * CharWidth();
}

int RecordingCanvas::TextHeight(const std::string&) { return Measures() ? std::max(points_, 0) * 3 / 2 : 0; }

// The floor of 1 keeps CellAt from dividing by zero while the font does not measure; in that case
// every x maps to column x + 1.
int RecordingCanvas::CellWidthPx() const { return std::max(CharWidth(), 1); }

// One pixel taller than TextHeight: at 10 points that is 15 + 1 = 16, and without a measuring font
// it is 1.
int RecordingCanvas::CellHeightPx() const {
  return std::max((Measures() ? std::max(points_, 0) * 3 / 2 : 0) + 1, 1);
}

// A negative fixedTop_ means none was set, so row 1 starts two cell heights down, which is 32
// pixels at 10 points.
int RecordingCanvas::GridTop() const { return fixedTop_ >= 0 ? fixedTop_ : 2 * CellHeightPx(); }

Cell* RecordingCanvas::CellAt(int x, int y) {
  if (x < 0 || y < GridTop()) return nullptr;
  // At 10 points, x 17 and y 50 give column 17 / 8 + 1 = 3 and row (50 - 32) / 16 + 1 = 2.
  const int col = x / CellWidthPx() + 1;
  const int row = (y - GridTop()) / CellHeightPx() + 1;
  if (col > cols_ || row > rows_) return nullptr;
  return &cells_[static_cast<size_t>((row - 1) * cols_ + (col - 1))];
}

void RecordingCanvas::LineTo(int x, int y) {
  lines_.push_back(DrawnLine{pos_, Point{x, y}, pen_, penWidth_});
  pos_ = {x, y};
}

void RecordingCanvas::FillRect(int left, int top, int right, int bottom) {
  const int cw = CellWidthPx();
  const int ch = CellHeightPx();
  const int gridTop = GridTop();
  for (int row = 1; row <= rows_; ++row) {
    const int y = gridTop + (row - 1) * ch;
    // A cell is filled only when its top left pixel lies inside the rectangle, so right and bottom
    // are exclusive.
    if (y < top || y >= bottom) continue;
    for (int col = 1; col <= cols_; ++col) {
      const int x = (col - 1) * cw;
      if (x < left || x >= right) continue;
      Cell& cell = cells_[static_cast<size_t>((row - 1) * cols_ + (col - 1))];
      cell.ch = ' ';
      cell.back = back_;
    }
  }
}

void RecordingCanvas::TextOut(int x, int y, const std::string& text) {
  // The call is recorded even when nothing lands on the grid.
  texts_.push_back(TextDraw{Point{x, y}, text, text_, back_});
  const int w = CharWidth();
  // Without a measuring font no cell is written, since every character would map to the same x.
  if (w > 0) {
    for (size_t i = 0; i < text.size(); ++i) {
      if (Cell* cell = CellAt(x + static_cast<int>(i) * w, y)) {
        cell->ch = text[i];
        cell->text = text_;
        cell->back = back_;
      }
    }
  }
  // The pen ends just after the text, or stays at x when the font does not measure.
  pos_ = {x + TextWidth(text), y};
}

const Cell& RecordingCanvas::At(int col, int row) const {
  if (col < 1 || col > cols_ || row < 1 || row > rows_) throw std::out_of_range("cell outside the screen");
  return cells_[static_cast<size_t>((row - 1) * cols_ + (col - 1))];
}

std::string RecordingCanvas::RowText(int row, int col, int len) const {
  // A negative length means up to the end of the row, and the loop also stops at the last column,
  // so a long len never throws; a col below 1 still throws through At.
  if (len < 0) len = cols_ - col + 1;
  std::string s;
  for (int c = col; c < col + len && c <= cols_; ++c) s.push_back(At(c, row).ch);
  return s;
}

std::string RecordingCanvas::TrimmedRow(int row) const {
  std::string s = RowText(row);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void RecordingCanvas::ClearRecord() {
  // Only the grid and the records are cleared; the font, colours, grid top and pen position stay
  // as they were.
  std::fill(cells_.begin(), cells_.end(), Cell{});
  lines_.clear();
  texts_.clear();
}

}  // namespace platform::headless
