#pragma once

#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/help.h"
#include "platform/private_font.h"
#include "platform/sound.h"

namespace platform {

// The services the game reaches without knowing how they are provided: the Qt
// implementation in the program, the headless double in tests.
struct Services {
  Application* application = nullptr;
  Dialogs* dialogs = nullptr;
  SoundPlayer* sound = nullptr;
  PrivateFonts* fonts = nullptr;
  Help* help = nullptr;
  FormFactory* forms = nullptr;
};

// Installs the services; the caller keeps them alive while installed.
void Install(const Services& services);
const Services& Installed();

Application& App();
Dialogs& Dlg();
SoundPlayer& Sound();
PrivateFonts& Fonts();
Help& HelpViewer();
FormFactory& Forms();

}  // namespace platform
