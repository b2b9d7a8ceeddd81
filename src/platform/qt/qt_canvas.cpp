/*
 * Implements the game's canvas on one off-screen Qt image. Drawing calls share one painter, which
 * Painter opens on demand and Image ends before the picture is read. Each call that changes pixels
 * then reports through the change callback. SetFont measures the font once and empties the glyph
 * cache, and TextOut places text on a whole-pixel cell grid from cached glyph images.
 */
#include "platform/qt/qt_canvas.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

namespace platform::qt {
namespace {

QColor ToQt(Colour c) { return QColor(c.r, c.g, c.b); }

}  // namespace

QString FromScreenBytes(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QtCanvas::QtCanvas() : image_(1, 1, QImage::Format_RGB32) { image_.fill(Qt::black); }

void QtCanvas::Changed() {
  if (onChanged_) onChanged_();
}

QPainter& QtCanvas::Painter() {
  // QPainter::begin resets the painter's settings, so the font is set again after each reopening,
  // and also after SetFont clears painterFontSet_.
  if (!painter_.isActive()) {
    painter_.begin(&image_);
    painterFontSet_ = false;
  }
  if (!painterFontSet_) {
    painter_.setFont(font_);
    painterFontSet_ = true;
  }
  return painter_;
}

void QtCanvas::EndPainting() const {
  if (painter_.isActive()) painter_.end();
}

const QImage& QtCanvas::Image() const {
  EndPainting();
  return image_;
}

void QtCanvas::Resize(int width, int height) {
  // Sides are clamped to at least 1, and an unchanged size does nothing; otherwise the old picture
  // keeps its top-left corner, so Resize(800, 0) on a 640 by 480 image gives 800 by 1.
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width == image_.width() && height == image_.height()) return;
  EndPainting();
  QImage grown(width, height, QImage::Format_RGB32);
  grown.fill(Qt::black);
  QPainter painter(&grown);
  painter.drawImage(0, 0, image_);
  painter.end();
  image_ = std::move(grown);
  Changed();
}

void QtCanvas::SetFont(const std::string& family, int points) {
  painterFontSet_ = false;
  glyphs_.clear();
  if (family == kFallbackFixedFamily) {
    font_ = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fontAvailable_ = true;
  } else {
    font_ = QFont(QString::fromStdString(family));
    // Qt quietly substitutes another font for a family it does not have; the
    // game must know, so a missing family measures 0 wide.
    fontAvailable_ = QFontDatabase::families().contains(QString::fromStdString(family), Qt::CaseInsensitive);
  }
  font_.setBold(false);
  font_.setItalic(false);
  font_.setPointSize(std::max(points, 1));
  font_.setStyleStrategy(QFont::NoAntialias);
  // The point size is clamped to 1 for Qt, but a non-positive size still marks the font
  // unavailable, so all its widths and heights measure 0.
  if (points <= 0) fontAvailable_ = false;
  // Measured once per font: every text drawn needs them, and measuring
  // costs more than drawing a character.
  const QFontMetrics metrics(font_, &image_);
  charWidth_ = metrics.horizontalAdvance(QChar('W'));
  lineHeight_ = metrics.height();
  ascent_ = metrics.ascent();
}

int QtCanvas::CharWidth() const { return fontAvailable_ ? charWidth_ : 0; }

int QtCanvas::TextWidth(const std::string& text) { return static_cast<int>(text.size()) * CharWidth(); }

int QtCanvas::TextHeight(const std::string&) { return fontAvailable_ ? lineHeight_ : 0; }

const QImage& QtCanvas::Glyph(char ch) {
  // One key per character and text colour: the byte sits from bit 24 up, with red, green and blue
  // in the bytes below, so one character in two colours keeps two images.
  const quint64 key = (quint64{static_cast<unsigned char>(ch)} << 24) | (quint64{text_.r} << 16) |
                      (quint64{text_.g} << 8) | quint64{text_.b};
  auto found = glyphs_.find(key);
  if (found != glyphs_.end()) return *found;
  QImage glyph(3 * charWidth_, lineHeight_, QImage::Format_ARGB32_Premultiplied);
  glyph.fill(Qt::transparent);
  QPainter painter(&glyph);
  painter.setFont(font_);
  painter.setPen(ToQt(text_));
  painter.drawText(charWidth_, ascent_, FromScreenBytes(std::string(1, ch)));
  painter.end();
  return *glyphs_.insert(key, std::move(glyph));
}

void QtCanvas::LineTo(int x, int y) {
  QPainter& painter = Painter();
  painter.setPen(QPen(ToQt(pen_), penWidth_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.drawLine(pos_.x, pos_.y, x, y);
  pos_ = {x, y};
  Changed();
}

void QtCanvas::FillRect(int left, int top, int right, int bottom) {
  // Right and bottom are exclusive: (10, 10, 20, 15) fills 10 by 5 pixels, and an empty or
  // inverted rectangle draws nothing.
  if (right <= left || bottom <= top) return;
  Painter().fillRect(QRect(left, top, right - left, bottom - top), ToQt(back_));
  Changed();
}

void QtCanvas::TextOut(int x, int y, const std::string& text) {
  const int advance = CharWidth();
  const int width = static_cast<int>(text.size()) * advance;
  // An unavailable font gives an advance of 0, so nothing is drawn and the pen position stays at
  // (x, y).
  if (fontAvailable_ && !text.empty()) {
    QPainter& painter = Painter();
    painter.fillRect(QRect(x, y, width, lineHeight_), ToQt(back_));
    painter.setPen(ToQt(text_));
    // One character per cell at whole-pixel steps: fractional advances would
    // let a long text drift off the cell grid.
    const QString chars = FromScreenBytes(text);
    for (qsizetype i = 0; i < chars.size(); ++i) {
      if (chars[i] != QChar(' ')) {
        // The glyph's own cell is the middle one, so its image starts one cell to the left:
        // character 2 with advance 8 is copied to x + 8, which puts the character at x + 16.
        painter.drawImage(x + (static_cast<int>(i) - 1) * advance, y, Glyph(text[static_cast<size_t>(i)]));
      }
    }
    Changed();
  }
  pos_ = {x + width, y};
}

Colour QtCanvas::HighlightedTextColour() const {
  const QColor c = QApplication::palette().color(QPalette::Highlight);
  return Colour{static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()), static_cast<uint8_t>(c.blue())};
}

}  // namespace platform::qt
