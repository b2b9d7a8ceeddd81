#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/rules/sim_step.h"
#include "core/services/settings.h"
#include "core/tables/game_state.h"
#include "core/tables/input_state.h"
#include "core/tables/shell_hooks.h"
#include "daydata/new_game.h"
#include "ui/commands/command_cycle.h"
#include "ui/commands/input_handlers.h"
#include "ui/commands/origin_snapshot.h"
#include "ui/screens/click_regions.h"
#include "ui/window_hooks.h"

// The weekday as a new game starts it, played through the command cycle as
// the game loop runs it: a pass, and a simulation step whenever the pass
// consumed a tick. The player only clicks.
class WeekdayByClicksTest : public NewGameTest {
 protected:
  WeekdayByClicksTest() {
    StartNewGame(dkWeekday, 5, 7);
    BuildHotSpots();
    Origin = TOriginSnapshot{};
    Loop.SessionRunning = true;
    Settings.ClockRunning = true;
    // One second a step.
    Settings.Speed = 1;
    ShellHooks.StepTimer = &platform.timer;
    platform.timer.SetHandler(Timer1Timer);
    platform.app.SetInputSink(&input);
    Loop.CurrentScreen = arNorth;
  }
  ~WeekdayByClicksTest() override {
    platform.app.SetInputSink(nullptr);
    ShellHooks = TShellHooks{};
    WindowHooks = TWindowHooks{};
  }

  void ClickRoad(int64_t at, int32_t road) {
    const int32_t group = ScreenHotSpotGroup(Loop.CurrentScreen);
    for (int32_t i = HotSpots.HotSpotGroupFirst[group]; i <= HotSpots.HotSpotGroupLast[group]; ++i) {
      if (HotSpots.HotSpotId[i] == road) {
        platform.app.ScriptClick(at, CellX(HotSpots.HotSpotLeft[i]), CellY(HotSpots.HotSpotTop[i]));
        return;
      }
    }
    ADD_FAILURE() << "road " << road << " is not on the screen";
  }

  // Passes and steps until done says so, or the game's time runs out.
  template <typename Done>
  bool PlayUntil(Done done, int32_t untilTime) {
    while (Clock.GameTime < untilTime) {
      RunCommandCycle();
      if (Loop.CycleDone) SimulationStep();
      if (done()) return true;
    }
    return false;
  }

  MainWindowInput input;
};

TEST_F(WeekdayByClicksTest, TheFirstGoodsOnDunblaneUpIsBroughtIntoPlatform9ByClicks) {
  // On the entry road DU (North) at the start: the 00.08 goods from place 4
  // for the Station, its loco coupled at end 2.
  constexpr int32_t kDU = 1;
  constexpr int32_t kPL9 = 68;
  const int32_t a = Roads.RoadOccupant[kDU];
  ASSERT_EQ(Roads.RoadState[kDU], rsArrival);
  ASSERT_EQ(Arrivals.ArrAtPlace[a], 14);
  const int32_t loco = Roads.RoadLocoSlots[kDU][3];
  ASSERT_NE(loco, 0);
  ASSERT_EQ(Roads.RoadArea[kDU], arNorth);
  ASSERT_EQ(Roads.RoadArea[kPL9], arMiddle);

  // When it is near enough, the player clicks DU and then PL9.
  ClickRoad(30'000, kDU);
  ClickRoad(31'000, kPL9);
  bool started = false;
  EXPECT_TRUE(PlayUntil(
      [&] {
        started = started || Roads.RoadState[kPL9] == rsApproaching;
        return started && Roads.RoadTimer[kPL9] == 0 && Locos.LocoLocation[loco] == kPL9;
      },
      120));
  EXPECT_TRUE(started);
  // A goods train ends here: its wagons stand in the platform as stock with
  // the loco beside them, and DU has room for the next arrival.
  EXPECT_EQ(Roads.RoadState[kPL9], rsStock);
  EXPECT_EQ(Portions.PortionArrival[Roads.RoadOccupant[kPL9]], a);
  EXPECT_NE(Roads.RoadOccupant[kDU], a);
  // Nothing refused or penalised on the way.
  for (const std::string& text : Shown()) EXPECT_EQ(text, "A train has arrived at Station");
}
