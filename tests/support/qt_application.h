#pragma once

#include <QApplication>

// One QApplication for a whole test program; the offscreen platform plugin is
// used, so no display is needed.
inline QApplication& TestQApplication() {
  static int argc = 1;
  static char name[] = "glenvarr_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}
