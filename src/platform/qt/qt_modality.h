#pragma once

class QDialog;
class QKeyEvent;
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

// The help key of the game's dialogs: F1 with no modifier opens the help
// topic context (nothing for 0), takes the key and answers true; any other
// key is left alone.
bool HelpKeyPressed(QKeyEvent& event, int context);

// Gives window the keyboard: it becomes the active window and its focus
// widget (for the main window, its drawing area) takes the focus.
void GiveKeyboardTo(QWidget& window);

}  // namespace platform::qt
