#pragma once

#include <memory>

#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_modal_window.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_step_timer.h"

// The program's windows on the real platform, made in their order: the
// services, the main window (created, its handlers bound), the
// end-of-session dialog, the info window and the new-game dialog, all but the
// main window hidden. Needs a QApplication first. Freed in the reverse order.
class TQtProgram {
 public:
  TQtProgram();
  ~TQtProgram();
  TQtProgram(const TQtProgram&) = delete;
  TQtProgram& operator=(const TQtProgram&) = delete;

  // Shows the main window; its first activation builds the start screen.
  void Show();

  platform::qt::QtPlatform platform;
  platform::qt::QtStepTimer timer;
  platform::qt::QtMainWindow form;
  std::unique_ptr<platform::qt::QtModalWindow> info;
};

// The program: makes the windows, runs the application's event loop until
// the game has ended or the player has quit, and answers the exit code.
int ProgramMain();
