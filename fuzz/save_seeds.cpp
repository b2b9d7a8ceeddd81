// Writes the loader's seed corpus into the folder given: for each day kind,
// the game as a new game starts it and the same game played unattended to
// midday, each written by the game's own save.

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/rules/named_trains.h"
#include "core/rules/sim_step.h"
#include "core/services/system.h"
#include "core/tables/game_state.h"
#include "daydata/loco_roster.h"
#include "daydata/new_session.h"
#include "fuzz/harness.h"
#include "ui/files/saved_game.h"

namespace {

constexpr int32_t kMidday = 12 * 60;
constexpr int32_t kLevel = 15;

bool SaveAs(const std::string& folder, const std::string& name) {
  SystemInfo.SaveFileName = folder + "/" + name;
  if (SaveGame()) return true;
  std::fprintf(stderr, "could not write %s\n", SystemInfo.SaveFileName.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  std::filesystem::create_directories(folder);
  struct TDay {
    int32_t Kind;
    const char* Name;
    const char* GameName;
  };
  for (const TDay day : {TDay{dkWeekday, "weekday", "Weekday"}, TDay{dkSaturday, "saturday", "Saturday"},
                         TDay{dkSunday, "sunday", "Sunday"}}) {
    fuzzing::StartProgram(folder);
    BuildLocoRoster();
    Session.DayKind = day.Kind;
    Session.DifficultyLevel = kLevel;
    Session.GameName = day.GameName;
    Clock.GameTime = Clock.SessionStartTime;
    SetUpNewSession();
    Clock.GameTime = Clock.SessionStartTime;
    if (!SaveAs(folder, std::string(day.Name) + "-fresh.sav")) return 1;
    Clock.SkipNextStep = false;
    while (Clock.GameTime < kMidday && !Clock.SessionOver) SimulationStep();
    if (!SaveAs(folder, std::string(day.Name) + "-midday.sav")) return 1;
  }
  return 0;
}
