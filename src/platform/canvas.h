#pragma once

#include <string>

#include "platform/colour.h"

namespace platform {

struct Point {
  int x = 0;
  int y = 0;
  friend constexpr bool operator==(Point, Point) = default;
};

// Family name that selects the built-in fixed-pitch font, used when the
// private screen font cannot be had.
inline const std::string kFallbackFixedFamily = "";

// A drawing surface in pixels. Texts are byte strings: each byte is one
// character of the screen font (162, 165 and 166 are the font's own track and
// loco glyphs), never UTF-8.
class Canvas {
 public:
  virtual ~Canvas() = default;

  // Selects a font by family name and point size, no style. When the family
  // is not really available, text measures 0 wide and draws nothing visible.
  virtual void SetFont(const std::string& family, int points) = 0;
  virtual int TextWidth(const std::string& text) = 0;
  virtual int TextHeight(const std::string& text) = 0;

  virtual void SetPenColour(Colour c) = 0;
  virtual void SetPenWidth(int width) = 0;
  virtual void SetTextColour(Colour c) = 0;
  // The background of text and the brush of filled rectangles.
  virtual void SetBackColour(Colour c) = 0;
  virtual void SetBrushSolid() = 0;

  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;
  virtual Point PenPos() const = 0;

  // Fills [left, right) x [top, bottom) with the background colour.
  virtual void FillRect(int left, int top, int right, int bottom) = 0;
  // Draws text opaque on the background colour with its top left at (x, y)
  // and leaves the pen at the right-hand end of the text.
  virtual void TextOut(int x, int y, const std::string& text) = 0;

  virtual Colour HighlightedTextColour() const = 0;
};

}  // namespace platform
