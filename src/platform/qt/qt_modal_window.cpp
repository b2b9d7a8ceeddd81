#include "platform/qt/qt_modal_window.h"

#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>

#include "platform/qt/qt_modality.h"

namespace platform::qt {

QtModalWindow::QtModalWindow(QWidget* parent)
    : QDialog(parent), screen_(new ScreenWidget(this)), button_(new QPushButton(this)) {
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);
  screen_->move(0, 0);
  screen_->SetInputSink(&input_);
  // Mended: F1 and Esc reach the window whichever of its parts was clicked last.
  screen_->LeaveKeysToWindow();
  button_->setFocusPolicy(Qt::NoFocus);
  button_->hide();
  // The button does not take Return from the drawing area: only a click or
  // its own shortcut presses it.
  button_->setAutoDefault(false);
  connect(button_, &QPushButton::clicked, this, [this] { close(); });
}

void QtModalWindow::SetCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

void QtModalWindow::SetClientSize(int width, int height) {
  if (handlers_.canResize && !handlers_.canResize()) return;
  screen_->setFixedSize(width, height);
  screen_->Canvas().Resize(width, height);
  // Fixed: only the program sizes the window.
  setFixedSize(width, height);
}

Point QtModalWindow::ClientToScreen(int x, int y) const {
  const QPoint global = screen_->mapToGlobal(QPoint(x, y));
  return {global.x(), global.y()};
}

void QtModalWindow::SetCloseButton(const std::string& caption, int left, int top, int width, int height) {
  button_->setText(QString::fromStdString(caption));
  button_->setGeometry(left, top, width, height);
  button_->show();
  button_->raise();
}

void QtModalWindow::ShowModal() {
  if (handlers_.show) handlers_.show();
  ShowModalOverOwner(*this);
}

void QtModalWindow::reject() { close(); }

bool QtModalWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && handlers_.activate) handlers_.activate();
  return QDialog::event(event);
}

void QtModalWindow::keyPressEvent(QKeyEvent* event) {
  if (HelpKeyPressed(*event, helpContext_)) return;
  // Esc rejects the dialog, which closes it.
  QDialog::keyPressEvent(event);
}

void QtModalWindow::closeEvent(QCloseEvent* event) {
  if (handlers_.closeQuery && !handlers_.closeQuery()) {
    event->ignore();
    return;
  }
  if (handlers_.close) handlers_.close();
  // Hiding a dialog ends its modal showing.
  if (isVisible()) hide();
  event->accept();
}

void QtModalWindow::Input::MouseDown(MouseButton button, int x, int y) {
  if (window_.handlers_.mouseDown) window_.handlers_.mouseDown(button, x, y);
}

}  // namespace platform::qt
