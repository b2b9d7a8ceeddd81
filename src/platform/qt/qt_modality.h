#pragma once

class QDialog;
class QWidget;

namespace platform::qt {

// The window a dialog of the game is shown over: the game's modal window on
// top (the info window, a form, a box), else its main window; never the help
// window. Null when there is no main window.
QWidget* DialogOwner();

// Shows dialog modally over its owner, or over DialogOwner() when it has no
// parent, and answers its result. It is modal to the owner's windows alone:
// the help window, which has no parent, takes input whatever is open. Once
// it has closed, the owner is the active window with the keyboard again.
int ShowModalOverOwner(QDialog& dialog);

// Gives window the keyboard: it becomes the active window and its focus
// widget (for the main window, its drawing area) takes the focus.
void GiveKeyboardTo(QWidget& window);

}  // namespace platform::qt
