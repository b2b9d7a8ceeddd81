#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <functional>

#include "platform/canvas.h"

namespace platform::qt {

// Draws into one persistent off-screen image, so the game may draw at any
// moment; the window's paint event only copies the image to the screen.
class QtCanvas : public Canvas {
 public:
  QtCanvas();

  // Called after every drawing operation, so the window can schedule a repaint.
  void SetOnChanged(std::function<void()> onChanged) { onChanged_ = std::move(onChanged); }
  // Grows or shrinks the image; what was drawn inside the new size stays.
  void Resize(int width, int height);
  // The picture as drawn so far; painting is finished before it is read.
  const QImage& Image() const;

  void SetFont(const std::string& family, int points) override;
  int TextWidth(const std::string& text) override;
  int TextHeight(const std::string& text) override;
  void SetPenColour(Colour c) override { pen_ = c; }
  void SetPenWidth(int width) override { penWidth_ = width; }
  void SetTextColour(Colour c) override { text_ = c; }
  void SetBackColour(Colour c) override { back_ = c; }
  void SetBrushSolid() override {}
  void MoveTo(int x, int y) override { pos_ = {x, y}; }
  void LineTo(int x, int y) override;
  Point PenPos() const override { return pos_; }
  void FillRect(int left, int top, int right, int bottom) override;
  void TextOut(int x, int y, const std::string& text) override;
  Colour HighlightedTextColour() const override;

  // True when the family asked for is the one drawing.
  bool FontAvailable() const { return fontAvailable_; }

 private:
  void Changed();
  // One painter stays open on the image between drawing calls, since opening
  // one costs more than most of what a screen draws with it.
  QPainter& Painter();
  void EndPainting() const;
  // Character ch in the text colour on a clear ground, three cells wide with
  // the character's own cell in the middle, so that nothing it draws outside
  // its cell is lost.
  const QImage& Glyph(char ch);
  // Every character of the fixed-pitch screen font is one whole-pixel cell wide.
  int CharWidth() const;

  QImage image_;
  QFont font_;
  bool fontAvailable_ = false;
  // The measures of font_, taken when it is set.
  int charWidth_ = 0;
  int lineHeight_ = 0;
  int ascent_ = 0;
  Colour pen_{0, 0, 0};
  int penWidth_ = 1;
  Colour text_{0, 0, 0};
  Colour back_{255, 255, 255};
  Point pos_;
  std::function<void()> onChanged_;
  // Declared after image_, so it is ended before the image goes.
  mutable QPainter painter_;
  bool painterFontSet_ = false;
  // Glyph images of the current font by character and colour: shaping a
  // character costs far more than copying its picture.
  QHash<quint64, QImage> glyphs_;
};

// Bytes of the screen font to the characters Qt draws: the font's own
// glyphs sit at the Latin-1 code points of their byte values.
QString FromScreenBytes(const std::string& text);

}  // namespace platform::qt
