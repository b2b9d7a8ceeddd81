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

void QtCanvas::Resize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width == image_.width() && height == image_.height()) return;
  QImage grown(width, height, QImage::Format_RGB32);
  grown.fill(Qt::black);
  QPainter painter(&grown);
  painter.drawImage(0, 0, image_);
  painter.end();
  image_ = std::move(grown);
  Changed();
}

void QtCanvas::SetFont(const std::string& family, int points) {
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
  if (points <= 0) fontAvailable_ = false;
}

int QtCanvas::CharWidth() const {
  if (!fontAvailable_) return 0;
  return QFontMetrics(font_, &image_).horizontalAdvance(QChar('W'));
}

int QtCanvas::TextWidth(const std::string& text) { return static_cast<int>(text.size()) * CharWidth(); }

int QtCanvas::TextHeight(const std::string&) {
  if (!fontAvailable_) return 0;
  return QFontMetrics(font_, &image_).height();
}

void QtCanvas::LineTo(int x, int y) {
  QPainter painter(&image_);
  painter.setPen(QPen(ToQt(pen_), penWidth_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.drawLine(pos_.x, pos_.y, x, y);
  painter.end();
  pos_ = {x, y};
  Changed();
}

void QtCanvas::FillRect(int left, int top, int right, int bottom) {
  if (right <= left || bottom <= top) return;
  QPainter painter(&image_);
  painter.fillRect(QRect(left, top, right - left, bottom - top), ToQt(back_));
  painter.end();
  Changed();
}

void QtCanvas::TextOut(int x, int y, const std::string& text) {
  const int advance = CharWidth();
  const int width = static_cast<int>(text.size()) * advance;
  if (fontAvailable_ && !text.empty()) {
    QPainter painter(&image_);
    painter.setFont(font_);
    const QFontMetrics metrics(font_, &image_);
    painter.fillRect(QRect(x, y, width, metrics.height()), ToQt(back_));
    painter.setPen(ToQt(text_));
    // One character per cell at whole-pixel steps: fractional advances would
    // let a long text drift off the cell grid.
    const QString chars = FromScreenBytes(text);
    for (qsizetype i = 0; i < chars.size(); ++i) {
      if (chars[i] != QChar(' ')) painter.drawText(x + static_cast<int>(i) * advance, y + metrics.ascent(), QString(chars[i]));
    }
    painter.end();
    Changed();
  }
  pos_ = {x + width, y};
}

// The system's colour for text on a selection (normally white), not the
// selection background itself.
Colour QtCanvas::HighlightedTextColour() const {
  const QColor c = QApplication::palette().color(QPalette::HighlightedText);
  return Colour{static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()), static_cast<uint8_t>(c.blue())};
}

}  // namespace platform::qt
