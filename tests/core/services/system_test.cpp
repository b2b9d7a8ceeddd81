/*
 * Tests InitSystem and ShutDownSystem against a temporary program directory. Start-up reads the
 * INI section named by the sim code, binds the text screen to the window, sizes the window for the
 * font and clears shared flags; shut-down writes the settings back. The fixture unbinds the screen
 * first, so the checks prove InitSystem set the bindings.
 */
#include "core/services/system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/services/settings.h"
#include "core/services/text_screen.h"
#include "core/tables/game_state.h"
#include "core/tables/input_state.h"
#include "support/headless_screen.h"
#include "support/temp_directory.h"

namespace {

class SystemTest : public HeadlessScreenTest {
 protected:
  SystemTest() {
    platform.app.SetProgramDir(temp.Dir());
    platform.app.SetProgramDate("03/11/2026");
    // As at the first activation: nothing bound yet.
    TextScreen.ScreenCanvas = nullptr;
    TextScreen.ScreenForm = nullptr;
  }

  TempDirectory temp;
};

TEST_F(SystemTest, InitSystemStartsTheSharedServices) {
  // The INI uses CRLF line ends and a section named after the sim code later passed to InitSystem.
  WriteWholeFile(temp.File("VORT.INI"), "[GV47]\r\nSpeed=2\r\nFont=9\r\n");
  // These flags are set away from their cleared values beforehand, so the checks below prove
  // InitSystem clears them.
  TextScreen.RedrawingMessages = true;
  Loop.QuitConfirmed = true;
  Input.InputEnabled = true;
  Scoring.LogLineCount = 8;
  platform.app.SetDisplaySize(1000, 700);

  InitSystem("GV47", platform.window);

  EXPECT_EQ(TextScreen.ScreenForm, &platform.window);
  EXPECT_EQ(TextScreen.ScreenCanvas, &platform.window.ClientCanvas());
  EXPECT_EQ(SystemInfo.SimCode, "GV47");
  EXPECT_EQ(SystemInfo.DefaultSaveName, "GV47.sav");
  EXPECT_EQ(SystemInfo.SaveFileName, "GV47.sav");
  EXPECT_EQ(SystemInfo.ProgramDate, "03/11/2026");
  EXPECT_EQ(SystemInfo.ProgramDir, temp.Dir());
  EXPECT_EQ(SystemInfo.SaveDir, temp.Dir());
  EXPECT_EQ(Settings.Speed, 2);
  EXPECT_EQ(Settings.FontSizeSetting, 9);
  // The screen font is set up and the window sized for it.
  EXPECT_EQ(TextScreen.CellWidth, 8);
  // 810 is 100 cells of 8 px plus 10, the screen width for the default font.
  EXPECT_EQ(platform.window.ClientWidth(), 810);
  EXPECT_FALSE(TextScreen.RedrawingMessages);
  EXPECT_FALSE(Loop.QuitConfirmed);
  EXPECT_FALSE(Input.InputEnabled);
  EXPECT_EQ(Scoring.LogLineCount, 0);
}

TEST_F(SystemTest, AProgramDirectoryOfAnyLengthIsKeptWhole) {
  std::string dir = temp.Dir();
  while (dir.size() < 200) dir += "a-rather-long-installation-directory/";
  // The path is grown past 200 characters; it must come back unchanged as both ProgramDir and
  // SaveDir, and the INI must still be read from it.
  std::filesystem::create_directories(dir);
  WriteWholeFile(dir + "VORT.INI", "[GV47]\r\nSpeed=7\r\n");
  platform.app.SetProgramDir(dir);
  InitSystem("GV47", platform.window);
  EXPECT_EQ(SystemInfo.ProgramDir, dir);
  EXPECT_EQ(SystemInfo.SaveDir, dir);
  EXPECT_EQ(Settings.Speed, 7);
}

TEST_F(SystemTest, ShutDownSystemWritesTheSettings) {
  InitSystem("GV47", platform.window);
  Settings.Speed = 6;
  Settings.HideLocoData = true;
  ShutDownSystem();
  const std::string text = ReadWholeFile(temp.File("VORT.INI"));
  // No INI existed here, so Font=10 is whatever FontSizeSetting held after InitSystem; the text is
  // matched as a substring with its CRLF ends.
  EXPECT_NE(text.find("[GV47]\r\nSpeed=6\r\nFont=10\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("HideLoco=1\r\n"), std::string::npos) << text;
}

TEST_F(SystemTest, ShutDownSystemGoesOnWhenTheSettingsCannotBeWritten) {
  // The program directory does not exist, so writing VORT.INI fails; ShutDownSystem must still
  // return and must not create the directory.
  platform.app.SetProgramDir(temp.Dir() + "missing/");
  InitSystem("GV47", platform.window);
  ShutDownSystem();
  EXPECT_FALSE(std::filesystem::exists(temp.File("missing")));
}

}  // namespace
