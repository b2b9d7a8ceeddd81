#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/rules/roads.h"
#include "core/rules/rules_fixture.h"
#include "core/services/settings.h"
#include "core/services/text_screen.h"
#include "core/tables/game_state.h"
#include "core/tables/input_state.h"
#include "core/tables/shell_hooks.h"
#include "platform/headless/headless_platform.h"
#include "ui/commands/command_cycle.h"
#include "ui/commands/input_handlers.h"
#include "ui/commands/origin_snapshot.h"
#include "ui/info/coupling_page.h"
#include "ui/info/info_pages.h"
#include "ui/info/info_window.h"
#include "ui/screens/click_regions.h"
#include "ui/window_hooks.h"

// The rules' fixture as the game loop runs it: the click regions built, a
// session running with the clock on at speed 5, the headless step timer as
// the main window's timer, the platform's input fed to the main window's
// handlers, the info window bound to a window double, and the main window's
// hooks bound to doubles that record what the cycle asked of them. The pop-up
// menu runs the item the test has chosen.
class CommandCycleTest : public RulesTest {
 protected:
  CommandCycleTest() {
    BuildHotSpots();
    Origin = TOriginSnapshot{};
    Loop.SessionRunning = true;
    Loop.DisplayReady = true;
    Settings.ClockRunning = true;
    Settings.Speed = 5;
    ShellHooks.StepTimer = &platform.timer;
    platform.timer.SetHandler(Timer1Timer);
    platform.app.SetInputSink(&input);
    InfoWindow = TInfoWindow{};
    InfoWindowHooks = TInfoWindowHooks{};
    BindInfoWindow(info);
    BindInfoPages();
    BindCouplingPage();
    WindowHooks.Paint = [this] { ++paints; };
    WindowHooks.SetGameMenusEnabled = [this](bool enabled) { menus.push_back(enabled); };
    WindowHooks.PopupMenu = [this](int x, int y) {
      popupAt.emplace_back(x, y);
      if (popupChoice) popupChoice();
    };
    WindowHooks.FocusMainWindow = [this] { ++focuses; };
  }

  ~CommandCycleTest() override {
    platform.app.SetInputSink(nullptr);
    ShellHooks = TShellHooks{};
    WindowHooks = TWindowHooks{};
    InfoWindow = TInfoWindow{};
    InfoWindowHooks = TInfoWindowHooks{};
  }

  // The top left cell of road's region on the current diagram screen or,
  // when that does not show it, on the first that does, which becomes the
  // current one.
  std::pair<int, int> RoadCell(int32_t road) {
    for (int32_t k = 0; k <= kAreaCount; ++k) {
      const int32_t screen = k == 0 ? Loop.CurrentScreen : k - 1;
      const int32_t group = ScreenHotSpotGroup(screen);
      for (int32_t i = HotSpots.HotSpotGroupFirst[group]; i <= HotSpots.HotSpotGroupLast[group]; ++i) {
        if (HotSpots.HotSpotId[i] == road) {
          Loop.CurrentScreen = screen;
          return {HotSpots.HotSpotLeft[i], HotSpots.HotSpotTop[i]};
        }
      }
    }
    ADD_FAILURE() << "road " << road << " has no region";
    return {1, 1};
  }

  // The cell of the command bar key with id.
  static std::pair<int, int> KeyCell(int32_t id) {
    for (int32_t i = HotSpots.HotSpotGroupFirst[hgCommandBar]; i <= HotSpots.HotSpotGroupLast[hgCommandBar]; ++i) {
      if (HotSpots.HotSpotId[i] == id) return {HotSpots.HotSpotLeft[i], HotSpots.HotSpotTop[i]};
    }
    ADD_FAILURE() << "no key " << id;
    return {1, 1};
  }

  void ClickCell(int64_t at, std::pair<int, int> cell, platform::MouseButton button = platform::MouseButton::Left) {
    platform.app.ScriptClick(at, CellX(cell.first), CellY(cell.second), button);
  }
  // A click on road; the screen must show it by the time of the click.
  void ClickRoad(int64_t at, int32_t road, platform::MouseButton button = platform::MouseButton::Left) {
    const int32_t screen = Loop.CurrentScreen;
    ClickCell(at, RoadCell(road), button);
    EXPECT_EQ(Loop.CurrentScreen, screen) << "road " << road << " is on another screen";
  }
  // A click at virtual time at, counted from now.
  int64_t In(int64_t ms) const { return platform.app.NowMs() + ms; }

  // One pass of the cycle; the texts of the message boxes it showed (the
  // input boxes stay in the dialogs' log).
  std::vector<std::string> Pass() {
    platform.dialogs.ClearCalls();
    RunCommandCycle();
    std::vector<std::string> texts;
    for (const auto& call : platform.dialogs.Calls()) {
      if (call.type == platform::headless::ModalCall::Type::Box) texts.push_back(call.text);
    }
    return texts;
  }
  // The prompts of the input boxes of the last pass.
  std::vector<std::string> InputPrompts() const {
    std::vector<std::string> prompts;
    for (const auto& call : platform.dialogs.Calls()) {
      if (call.type == platform::headless::ModalCall::Type::Input) prompts.push_back(call.text);
    }
    return prompts;
  }

  // The player types the origin (nothing: Esc) and cancels the box that then
  // asks for the destination; the texts of the pass's message boxes.
  std::vector<std::string> TypeOriginOnly(const std::optional<std::string>& origin) {
    platform.app.ScriptKey(In(200), ' ');
    platform.dialogs.QueueText(origin);
    platform.dialogs.QueueText(std::nullopt);
    return Pass();
  }

  // The player moves what stands on from to to with two clicks.
  std::vector<std::string> Move(int32_t from, int32_t to) {
    ClickRoad(In(300), from);
    ClickRoad(In(600), to);
    return Pass();
  }

  static void Occupy(int32_t road, TRoadState state, int32_t item) {
    Roads.RoadState.Write(road) = state;
    Roads.RoadOccupant.Write(road) = item;
  }

  static void PutLoco(int32_t road, int32_t slot, int32_t loco) {
    Roads.RoadLocoSlots.Write(road)[slot] = loco;
    Locos.LocoLocation.Write(loco) = road;
  }

  // Entry road DU (1) holding only an arrival due 61 minutes from now, its
  // loco in slot; answers the loco.
  static int32_t ArrivalAfterTheHourOnDu(int32_t slot) {
    ClearRoad(1);
    const int32_t l = Loco(14);
    Occupy(1, rsArrival, Arrival(3, Clock.GameTime + 61, 12, 0));
    PutLoco(1, slot, l);
    return l;
  }

  MainWindowInput input;
  platform::headless::HeadlessModalWindow info;
  int paints = 0;
  int focuses = 0;
  std::vector<bool> menus;
  std::vector<std::pair<int, int>> popupAt;
  std::function<void()> popupChoice;
};
