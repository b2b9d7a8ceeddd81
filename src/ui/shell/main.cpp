// The game's program.

#include <QApplication>

#include "ui/shell/qt_program.h"

int main(int argc, char** argv) {
  // The QApplication has to exist before ProgramMain builds any window.
  QApplication application(argc, argv);
  return ProgramMain();
}
