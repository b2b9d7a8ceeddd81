#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/rules/game_reset.h"
#include "core/services/settings.h"
#include "core/services/text_screen.h"
#include "core/tables/game_state.h"
#include "core/tables/input_state.h"
#include "core/tables/shell_hooks.h"
#include "platform/headless/headless_main_window.h"
#include "platform/headless/headless_platform.h"
#include "ui/files/game_dialogs.h"
#include "ui/info/info_window.h"
#include "ui/info/report_screen.h"
#include "ui/screens/click_regions.h"
#include "ui/screens/main_window_texts.h"
#include "ui/shell/main_window.h"
#include "ui/window_hooks.h"

namespace testing_program {

// A program folder of the test's own with the built program's layouts, help
// contents page and screen font, so that programs run side by side keep
// their settings and saves apart.
inline void FillProgramFolder(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  const fs::path built = GLENVARR_PROGRAM_DIR;
  fs::copy(built / "forms", dir / "forms", fs::copy_options::recursive);
  fs::create_directories(dir / "help");
  fs::copy_file(built / kHelpFile, dir / kHelpFile);
  fs::copy_file(built / kScreenFontFile, dir / kScreenFontFile);
}

using platform::headless::HeadlessMainWindow;
using platform::headless::HeadlessModalWindow;
using platform::headless::HeadlessPlatform;
using platform::headless::ModalCall;

// The whole program on the headless platform, made as the real one is:
// the main window created and bound, the end-of-session dialog, the info
// window and the new-game dialog.
class Program {
 public:
  explicit Program(const std::string& dir) : platform(dir), window(platform.app) {
    ResetWholeState();
    Settings = TSettings{};
    Input = TInputState{};
    StatusPanel = TStatusPanel{};
    DialogChoices = TDialogChoices{};
    platform.app.SetTitle(kApplicationTitle);
    BindMainWindow(window, platform.timer);
    FormCreate();
    CreateEndSessionDialog();
    BindInfoWindow(info);
    CreateNewGameDialog();
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  ~Program() {
    window.Destroy();
    FreeNewGameDialog();
    FreeEndSessionDialog();
    MainForm = TMainForm{};
    WindowHooks = TWindowHooks{};
    ShellHooks = TShellHooks{};
    InfoWindow.GV47info = nullptr;
    TextScreen.ScreenForm = nullptr;
    TextScreen.ScreenCanvas = nullptr;
    ResetWholeState();
    Input = TInputState{};
  }

  // The window is shown and activated for the first time.
  void Start() {
    window.ShowWindow();
    window.Activate();
  }

  // The boxes shown whose text begins with start.
  std::vector<ModalCall> Boxes(const std::string& start) const {
    std::vector<ModalCall> found;
    for (const ModalCall& call : platform.dialogs.Calls()) {
      if (call.type == ModalCall::Type::Box && call.text.rfind(start, 0) == 0) found.push_back(call);
    }
    return found;
  }

  // The player clicks the cell at (col, row) of the text screen; a road is
  // clicked at the left or right end of its region.
  void ClickCell(int64_t atMs, int32_t col, int32_t row) {
    platform.app.ScriptClick(atMs, (col - 1) * TextScreen.CellWidth + TextScreen.CellWidth / 2,
                             TextScreen.PanelHeight + (row - 1) * TextScreen.CellHeight + TextScreen.CellHeight / 2);
  }
  static int32_t RoadNumber(const std::string& code) {
    for (int32_t road = 1; road <= 254; ++road) {
      if (Roads.RoadCode[road] == code) return road;
    }
    return 0;
  }
  // The first or last cell of a road's region on a screen.
  static std::pair<int32_t, int32_t> RoadCell(int32_t screen, int32_t road, bool rightEnd) {
    const int32_t group = ScreenHotSpotGroup(screen);
    for (int32_t i = HotSpots.HotSpotGroupFirst[group]; i <= HotSpots.HotSpotGroupLast[group]; ++i) {
      if (HotSpots.HotSpotId[i] == road) {
        return {rightEnd ? HotSpots.HotSpotRight[i] : HotSpots.HotSpotLeft[i], HotSpots.HotSpotTop[i]};
      }
    }
    return {0, 0};
  }

  // Steps taken since the day's first minute began.
  static int32_t StepsTaken() { return (Clock.GameTime - Clock.SessionStartTime) * 3 + (3 - Clock.StepsLeftInMinute); }

  HeadlessPlatform platform;
  HeadlessMainWindow window;
  HeadlessModalWindow info;
};

}  // namespace testing_program
