// What the game loop does between steps beside the commands: painting the
// screens, the boards and the report, the info pages shown over them, and
// saving the game, hourly or when asked.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "core/rules/state_invariants.h"
#include "core/services/system.h"
#include "core/tables/game_state.h"
#include "core/tables/random.h"
#include "core/tables/shell_hooks.h"
#include "platform/headless/headless_platform.h"
#include "support/headless_program.h"
#include "support/temp_directory.h"
#include "ui/files/saved_game.h"
#include "ui/info/arrivals_board.h"
#include "ui/info/departure_board.h"
#include "ui/info/info_pages.h"
#include "ui/info/info_window.h"
#include "ui/shell/main_window.h"
#include "ui/window_hooks.h"

namespace {

namespace fs = std::filesystem;
using platform::StartButton;
using platform::headless::FormScript;
using testing_program::Program;

// Thrown to end the day once what was looked for has been seen.
struct TSeenEnough : std::runtime_error {
  TSeenEnough() : std::runtime_error("seen enough") {}
};

// The step and the alert scan keep answers while the tables they read are
// not written, so everything that only reads must write none of them: in a
// day played in the window the screens are painted after every command and
// the game saved every hour, and a write there would drop every kept
// answer each time. Looked at in a weekday at 05:00, with trains standing
// and moving.
TEST(GameLoopTest, PaintingShowingPagesAndSavingWriteNoTable) {
  TempDirectory dir;
  testing_program::FillProgramFolder(dir.Path());
  Program program(dir.Dir());
  program.Start();
  SeedRandom(1);
  program.platform.forms.QueueScript("VORTnews",
                                     FormScript().Choose("DiffLevel", 2).Choose("SelectDay", 0).Press("OKbutton"));

  struct TLook {
    const char* what;
    std::function<void()> look;
  };
  // A departure, an arrival and a road with a train on it, for the pages.
  int32_t departure = 0;
  int32_t road = 0;
  const auto page = [&](TInfoPage shown, int32_t onRoad) {
    return [shown, onRoad, &departure] {
      MoveCommand.CurrentRoad = onRoad;
      InfoPages.InfoShownDepOrArr = shown == ipArrivalDetails ? 1 : departure;
      InfoPages.InfoShownLoco = 1;
      InfoWindow.InfoPage = shown;
      TGV47info::FormReveal();
    };
  };
  const auto screen = [](int32_t mode, int32_t area) {
    return [mode, area] {
      Loop.ScreenMode = mode;
      Loop.CurrentScreen = area;
      Loop.RedrawAll = true;
      PaintMainWindow();
    };
  };
  const TLook looks[] = {
      {"the North screen", screen(0, arNorth)},
      {"the Middle screen", screen(0, arMiddle)},
      {"the South screen", screen(0, arSouth)},
      {"the Junction screen", screen(0, arJunction)},
      {"the Collieries screen", screen(0, arCollieries)},
      {"the arrivals board", screen(1, arNorth)},
      {"the arrivals from the north", DrawNorthArrivalsPage},
      {"the arrivals from Alloa", DrawAlloaArrivalsPage},
      {"the arrivals from the south", DrawSouthArrivalsPage},
      {"the departures board", screen(2, arNorth)},
      {"the departures of a place", [] { DrawPlaceDepartureBoard(14); }},
      {"the report", screen(3, arNorth)},
      {"a departure's details", page(ipDepartureDetails, 0)},
      {"an arrival's details", page(ipArrivalDetails, 0)},
      {"the locos of a road", [&] { page(ipLocosInLocation, road)(); }},
      {"the contents of a road", [&] { page(ipLocationContents, road)(); }},
      {"the coupling page", [&] { page(ipCouplingPage, road)(); }},
      {"where a loco is", page(ipLocoLocation, 0)},
      {"the recent messages", page(ipRecentMessages, 0)},
      {"the shed duties", page(ipShedDuties, kShoreRoadRosterBoard)},
      {"the game saved", [] { SaveGame(); }},
      {"the hourly save", [] { ShellHooks.AutoSave(); }},
      {"the state checked", [] { (void)invariants::FirstViolation(); }},
  };

  int32_t steps = 0;
  bool looked = false;
  ShellHooks.AfterStep = [&] {
    program.platform.dialogs.ClearCalls();
    program.window.Recording().ClearRecord();
    program.info.Recording().ClearRecord();
    if (++steps < 3 * 300) return;
    for (int32_t r = 1; r <= kLastRoad && road == 0; ++r) {
      if (Roads.RoadState[r] == rsDeparture) road = r;
    }
    ASSERT_NE(road, 0);
    departure = Roads.RoadOccupant[road];
    SystemInfo.SaveFileName = (dir.Path() / "look.sav").string();
    for (const TLook& look : looks) {
      SCOPED_TRACE(look.what);
      const uint64_t changes = AllChanges();
      const uint64_t countDowns = TimerCountDowns;
      look.look();
      EXPECT_EQ(AllChanges(), changes);
      EXPECT_EQ(TimerCountDowns, countDowns);
    }
    looked = true;
    throw TSeenEnough();
  };
  program.window.PressStartButton(StartButton::New);
  EXPECT_TRUE(looked);
}

}  // namespace
