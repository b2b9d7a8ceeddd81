#pragma once

#include "platform/qt/qt_application.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_form.h"
#include "platform/qt/qt_help.h"
#include "platform/qt/qt_private_fonts.h"
#include "platform/qt/qt_sound.h"

namespace platform::qt {

// The real services, installed for as long as this lives. Needs a
// QApplication to exist first.
class QtPlatform {
 public:
  QtPlatform();
  ~QtPlatform();
  QtPlatform(const QtPlatform&) = delete;
  QtPlatform& operator=(const QtPlatform&) = delete;

  QtApplication application;
  QtDialogs dialogs;
  QtSound sound;
  QtPrivateFonts fonts;
  QtHelp help;
  QtForms forms;
};

}  // namespace platform::qt
