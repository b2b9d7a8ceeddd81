/*
 * Installs its Qt services on construction and empty services on destruction; help's folder comes
 * from application, which is declared before it.
 */
#include "platform/qt/qt_platform.h"

#include "platform/platform.h"

namespace platform::qt {

QtPlatform::QtPlatform() : help(application.ProgramDir() + "help/") {
  Install(Services{&application, &dialogs, &sound, &fonts, &help, &forms});
}

QtPlatform::~QtPlatform() { Install(Services{}); }

}  // namespace platform::qt
