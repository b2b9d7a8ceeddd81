#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/rules/arrivals.h"
#include "core/rules/game_reset.h"
#include "core/rules/road_table.h"
#include "core/services/settings.h"
#include "core/services/text_screen.h"
#include "core/tables/game_state.h"
#include "core/tables/random.h"
#include "daydata/loco_roster.h"
#include "daydata/new_session.h"
#include "support/headless_screen.h"

// A new game as the start screen begins it, any number of times within one
// test: the program freshly started (first activation), a fixed seed, every
// report shown as a box that the headless dialogs answer at once, and then
// the day set up as the "Start New Game" button does it.
class NewGameTest : public HeadlessScreenTest {
 protected:
  // The state at the end of first activation, with the draws from seed.
  void StartProgram(uint64_t seed) {
    ResetWholeState();
    TextScreen.ScreenCanvas = &platform.window.ClientCanvas();
    TextScreen.ScreenForm = &platform.window;
    SetScreenSize(32, 100);
    TextScreen.FontSize = 10;
    SetUpScreenFont();
    platform.dialogs.ClearCalls();
    platform.canvas().ClearRecord();
    platform.sound.Clear();

    InitGameState();
    SeedRandom(seed);
    Settings.WaitOnError = true;
    InitAllPlaceArrivals();
    BuildRoadTable();
    BuildLocoRoster();
  }

  // A fresh program, then the new day of dayKind at level, with the clock at
  // the day's start time as play begins.
  void StartNewGame(int32_t dayKind, int32_t level, uint64_t seed) {
    StartProgram(seed);
    Session.DayKind = dayKind;
    Session.DifficultyLevel = level;
    Clock.GameTime = Clock.SessionStartTime;
    SetUpNewSession();
    Clock.GameTime = Clock.SessionStartTime;
  }

  // Texts of the boxes shown so far.
  std::vector<std::string> Shown() const {
    std::vector<std::string> texts;
    for (const auto& call : platform.dialogs.Calls()) texts.push_back(call.text);
    return texts;
  }
};
