#pragma once

#include <string>
#include <vector>

#include "platform/canvas.h"

namespace platform::headless {

// One character cell as the player would see it.
struct Cell {
  char ch = ' ';
  Colour text{0, 0, 0};
  Colour back{0, 0, 0};
};

struct DrawnLine {
  Point from;
  Point to;
  Colour colour;
  int width = 1;
};

struct TextDraw {
  Point at;
  std::string text;
  Colour text_colour;
  Colour back;
};

// A canvas that records what is drawn on a grid of character cells, so that
// tests can read the screen as text and colours instead of pixels.
//
// Its fonts are made up: a character is (points * 4 / 5) pixels wide and
// (points * 3 / 2) pixels high, and only the families in the available list
// (and the fallback) measure at all. The cell grid follows the game's screen
// geometry for the font in use: a cell is the width of "W" by its height + 1,
// and row 1 starts two cells down, below the status panel. A rectangle fills
// the cells whose top left corner it covers; text fills the cell of each
// character's left edge.
class RecordingCanvas : public Canvas {
 public:
  explicit RecordingCanvas(int rows = 32, int cols = 100);

  // Families that really measure and draw; "VORT" is available from the start.
  void SetFamilyAvailable(const std::string& family, bool available);
  // Puts row 1 of the grid at this y instead of below a two-cell panel.
  void SetGridTop(int y) { fixedTop_ = y; }

  void SetFont(const std::string& family, int points) override;
  int TextWidth(const std::string& text) override;
  int TextHeight(const std::string& text) override;
  void SetPenColour(Colour c) override { pen_ = c; }
  void SetPenWidth(int width) override { penWidth_ = width; }
  void SetTextColour(Colour c) override { text_ = c; }
  void SetBackColour(Colour c) override { back_ = c; }
  void SetBrushSolid() override { brushSolid_ = true; }
  void MoveTo(int x, int y) override { pos_ = {x, y}; }
  void LineTo(int x, int y) override;
  Point PenPos() const override { return pos_; }
  void FillRect(int left, int top, int right, int bottom) override;
  void TextOut(int x, int y, const std::string& text) override;
  Colour HighlightedTextColour() const override { return Colour{255, 255, 255}; }

  // --- what tests read ---
  int Rows() const { return rows_; }
  int Cols() const { return cols_; }
  // Cell (col, row), both from 1.
  const Cell& At(int col, int row) const;
  // The characters of row row from column col, len cells long.
  std::string RowText(int row, int col = 1, int len = -1) const;
  // Row text with trailing blanks removed.
  std::string TrimmedRow(int row) const;
  const std::vector<DrawnLine>& Lines() const { return lines_; }
  const std::vector<TextDraw>& Texts() const { return texts_; }
  void ClearRecord();

  std::string FontFamily() const { return family_; }
  int FontPoints() const { return points_; }
  Colour PenColour() const { return pen_; }
  int PenWidth() const { return penWidth_; }
  Colour TextColour() const { return text_; }
  Colour BackColour() const { return back_; }
  bool BrushSolid() const { return brushSolid_; }

 private:
  bool Measures() const;
  int CharWidth() const;
  int CellWidthPx() const;
  int CellHeightPx() const;
  int GridTop() const;
  // The cell at pixel (x, y), or nullptr off the grid.
  Cell* CellAt(int x, int y);

  int rows_;
  int cols_;
  std::vector<Cell> cells_;
  std::vector<std::string> families_{"VORT"};
  std::string family_;
  int points_ = 0;
  int fixedTop_ = -1;
  Colour pen_{0, 0, 0};
  int penWidth_ = 1;
  Colour text_{0, 0, 0};
  Colour back_{255, 255, 255};
  bool brushSolid_ = true;
  Point pos_;
  std::vector<DrawnLine> lines_;
  std::vector<TextDraw> texts_;
};

}  // namespace platform::headless
