/*
 * Starts and stops the shared services. InitSystem binds the text screen to the window and records
 * the simulation code and save names before anything reads them; ShutDownSystem hands back the
 * outcome of writing the settings.
 */
#include "core/services/system.h"

#include "core/services/settings.h"
#include "core/services/text_screen.h"
#include "core/tables/game_state.h"
#include "core/tables/input_state.h"
#include "platform/platform.h"
#include "platform/window.h"

void InitSystem(const std::string& code, platform::Window& window) {
  TextScreen.ScreenForm = &window;
  TextScreen.ScreenCanvas = &window.ClientCanvas();
  SystemInfo.SimCode = code;
  SystemInfo.DefaultSaveName = code + ".sav";
  SystemInfo.SaveFileName = SystemInfo.DefaultSaveName;
  ReadProgramDateAndDir();
  // SettingsPath and the section name come from ProgramDir and SimCode, so both must be set above
  // first.
  ReadSettings();
  // Screen() aborts on an unbound canvas, so the binding at the top must come first.
  SetUpScreenFont();
  TextScreen.RedrawingMessages = false;
  Loop.QuitConfirmed = false;
  Input.InputEnabled = false;
  Scoring.LogLineCount = 0;
}

void ReadProgramDateAndDir() {
  const platform::Application& app = platform::App();
  SystemInfo.ProgramDate = app.ProgramFileDate();
  SystemInfo.ProgramDir = app.ProgramDir();
  SystemInfo.SaveDir = SystemInfo.ProgramDir;
}

TSettingsFault ShutDownSystem() {
  // The caller tells the player once; the run ends either way.
  return WriteSettings();
}
