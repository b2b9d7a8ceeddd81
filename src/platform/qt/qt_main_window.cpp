#include "platform/qt/qt_main_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>

namespace platform::qt {

int VirtualKeyOf(int qtKey) {
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) return qtKey;
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return kVkF1 + (qtKey - Qt::Key_F1);
  switch (qtKey) {
    case Qt::Key_Backspace: return kVkBack;
    case Qt::Key_Return:
    case Qt::Key_Enter: return kVkReturn;
    case Qt::Key_Escape: return kVkEscape;
    case Qt::Key_Space: return kVkSpace;
    case Qt::Key_PageUp: return kVkPageUp;
    case Qt::Key_PageDown: return kVkPageDown;
    case Qt::Key_End: return kVkEnd;
    case Qt::Key_Home: return kVkHome;
    case Qt::Key_Plus: return '+';
    case Qt::Key_Minus: return '-';
    default: return 0;
  }
}

ScreenWidget::ScreenWidget(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  canvas_.SetOnChanged([this] { update(); });
}

void ScreenWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  painter.drawImage(0, 0, canvas_.Image());
}

void ScreenWidget::mousePressEvent(QMouseEvent* event) {
  if (sink_ == nullptr) return;
  const MouseButton button = event->button() == Qt::RightButton ? MouseButton::Right : MouseButton::Left;
  const QPoint at = event->position().toPoint();
  sink_->MouseDown(button, at.x(), at.y());
}

void ScreenWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (sink_ != nullptr && event->button() == Qt::LeftButton) sink_->Click();
}

void ScreenWidget::keyPressEvent(QKeyEvent* event) {
  if (sink_ == nullptr) return;
  const Qt::KeyboardModifiers mods = event->modifiers();
  ShiftState shift{(mods & Qt::ShiftModifier) != 0, (mods & Qt::ControlModifier) != 0,
                   (mods & Qt::AltModifier) != 0};
  sink_->KeyDown(VirtualKeyOf(event->key()), shift);
  const QString text = event->text();
  if (!text.isEmpty() && text.at(0).unicode() >= 32 && text.at(0).unicode() < 256 && !shift.control && !shift.alt) {
    sink_->KeyPress(static_cast<char>(text.at(0).unicode()));
  }
}

QtMainWindow::QtMainWindow() : screen_(new ScreenWidget(this)) {
  setCentralWidget(screen_);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);
  screen_->setFocus();
}

void QtMainWindow::SetCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

void QtMainWindow::SetClientSize(int width, int height) {
  screen_->setFixedSize(width, height);
  screen_->Canvas().Resize(width, height);
  // The window takes the size its contents ask for and no other.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();
}

int QtMainWindow::ClientWidth() const { return screen_->width(); }
int QtMainWindow::ClientHeight() const { return screen_->height(); }

void QtMainWindow::SetPosition(int left, int top) { move(left, top); }

void QtMainWindow::closeEvent(QCloseEvent* event) {
  if (closeQuery_ && !closeQuery_()) {
    event->ignore();
    return;
  }
  event->accept();
}

}  // namespace platform::qt
