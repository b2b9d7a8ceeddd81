#pragma once

#include <cstdint>
#include <functional>

#include "core/rules/rules_fixture.h"
#include "core/tables/game_state.h"
#include "core/tables/input_state.h"
#include "platform/headless/headless_platform.h"
#include "ui/info/board_state.h"
#include "ui/info/info_pages.h"
#include "ui/info/info_window.h"
#include "ui/screens/click_regions.h"
#include "ui/window_hooks.h"

// The rules' fixture with the click regions built and the info window bound
// to a double, for the boards' own loops; the player's input is scripted
// 100 ms apart on the virtual clock.
class BoardTest : public RulesTest {
 protected:
  BoardTest() {
    Board = TBoard{};
    BuildHotSpots();
    BindInfoWindow(info);
    BindInfoPages();
    Loop.DisplayReady = true;
  }
  ~BoardTest() override {
    WindowHooks = TWindowHooks{};
    InfoWindow = TInfoWindow{};
    InfoWindowHooks = TInfoWindowHooks{};
    Board = TBoard{};
    HotSpots = THotSpot{};
  }

 public:
  // The player's next click at cell (col, row); a click is never a paging key.
  void Click(int32_t col, int32_t row) {
    Next([col, row] {
      Input.MouseClicked = true;
      Input.ClickKeyCode = 0;
      Input.ClickCol = col;
      Input.ClickRow = row;
    });
  }
  // A paging key: a click that leaves the cell of the last click as it was.
  void PagingKey(int32_t key) {
    Next([key] {
      Input.MouseClicked = true;
      Input.ClickKeyCode = key;
    });
  }
  // Any other key.
  void Key() {
    Next([] { Input.KeyPressed = true; });
  }
  void Next(std::function<void()> event) {
    nextEvent += 100;
    platform.app.At(nextEvent, std::move(event));
  }

  const platform::headless::Cell& At(int col, int row) { return canvas().At(col, row); }

  platform::headless::HeadlessModalWindow info;
  int64_t nextEvent = 0;
};
