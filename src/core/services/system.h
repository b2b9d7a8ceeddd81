#pragma once

#include <string>

#include "core/services/settings.h"

namespace platform {
class Window;
}

// What the program learns about itself at start-up. Paths are kept whole,
// however long.
struct TSystemInfo {
  // The simulation's code, "GV47": the settings section, the score log's
  // prefix and the stem of the default file names.
  std::string SimCode;
  // The program file's directory, with its trailing separator.
  std::string ProgramDir;
  // Where the save and open dialogs start.
  std::string SaveDir;
  // The program file's date as a short date.
  std::string ProgramDate;
  std::string DefaultSaveName;
  // The saved game in use.
  std::string SaveFileName;
  friend bool operator==(const TSystemInfo&, const TSystemInfo&) = default;
};

inline TSystemInfo SystemInfo;

// Starts the shared services at the first activation of the main window,
// once the screen size and the first font size are chosen: binds the text
// screen to the window, takes the simulation's code, the program's directory
// and date, reads the settings and sets up the screen font.
void InitSystem(const std::string& code, platform::Window& window);

void ReadProgramDateAndDir();

// Called once when the game loop ends: writes the settings. Answers why the
// settings file was left as it was (None when it was written).
TSettingsFault ShutDownSystem();
