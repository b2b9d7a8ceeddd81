#include "ui/shell/qt_program.h"

#include <QApplication>

#include "ui/files/game_dialogs.h"
#include "ui/info/info_window.h"
#include "ui/info/report_screen.h"
#include "platform/whole_file.h"
#include "ui/shell/main_window.h"

TQtProgram::TQtProgram() {
  platform.application.SetTitle(kApplicationTitle);
  BindMainWindow(form, timer);
  FormCreate();
  CreateEndSessionDialog();
  info = std::make_unique<platform::qt::QtModalWindow>(&form);
  BindInfoWindow(*info);
  CreateNewGameDialog();
}

TQtProgram::~TQtProgram() {
  FreeNewGameDialog();
  FreeEndSessionDialog();
  platform.help.CloseAll();
}

void TQtProgram::Show() { form.show(); }

int ProgramMain() {
  // Mended: a file-size limit ended the game in the middle of appending a
  // line to the score log; such a write now fails as on a full disk.
  platform::IgnoreFileSizeSignal();
  // Closing the last window does not end the program: the game ends it.
  QApplication::setQuitOnLastWindowClosed(false);
  TQtProgram program;
  program.Show();
  return QApplication::exec();
}
