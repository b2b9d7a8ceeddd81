#include "platform/qt/qt_modality.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>

#include "platform/platform.h"
#include "platform/qt/qt_main_window.h"

namespace platform::qt {

QWidget* DialogOwner() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  QWidget* hidden = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (qobject_cast<QtMainWindow*>(widget) == nullptr) continue;
    if (widget->isVisible()) return widget;
    if (hidden == nullptr) hidden = widget;
  }
  return hidden;
}

namespace {

// A new parent makes a new window: the place the dialog was given is kept.
void Reparent(QDialog& dialog, QWidget* parent) {
  const QPoint place = dialog.pos();
  dialog.setParent(parent, dialog.windowFlags());
  dialog.move(place);
}

}  // namespace

int ShowModalOverOwner(QDialog& dialog) {
  // A dialog made without a parent (a form) borrows its owner for the
  // showing, and never belongs to it: its maker frees it.
  const bool borrowed = dialog.parentWidget() == nullptr && DialogOwner() != nullptr;
  if (borrowed) Reparent(dialog, DialogOwner());
  // Mended: modal to the owner's windows alone, not to the whole program, so
  // that help opened from a dialog can be scrolled, followed and closed.
  if (dialog.parentWidget() != nullptr) dialog.setWindowModality(Qt::WindowModal);
  const int result = dialog.exec();
  // Mended: the window under the dialog has the keyboard again, whatever the
  // window system does when a window closes (without a window manager
  // nothing takes the focus back).
  if (QWidget* owner = dialog.parentWidget()) GiveKeyboardTo(*owner->window());
  if (borrowed) Reparent(dialog, nullptr);
  return result;
}

bool HelpKeyPressed(QKeyEvent& event, int context) {
  if (event.key() != Qt::Key_F1 || event.modifiers() != Qt::NoModifier) return false;
  if (context != 0) HelpViewer().ShowContext(context);
  event.accept();
  return true;
}

void GiveKeyboardTo(QWidget& window) {
  if (!window.isVisible()) return;
  if (auto* main = qobject_cast<QtMainWindow*>(&window)) {
    main->FocusPanel();
    return;
  }
  window.activateWindow();
  if (QWidget* focus = window.focusWidget()) focus->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace platform::qt
