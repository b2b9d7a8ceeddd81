#pragma once

// A day held to the game's own saves: the saved game written at the first
// step of every game hour and once the day is over, compared byte for byte
// with the files an earlier run of the same day made. A change that alters
// nothing the player could see leaves every file the same. The alert levels
// the screen keys show are not in a save, so each step's levels and alert
// flags are held too, as the lines of <day>/alerts.txt.
//
// The files kept in the repository, under tests/held_saves/<day>/, are those
// of every third game hour and of the day's end. Three settings of the
// environment change what a run does:
//   GLENVARR_REMAKE_SAVES=1          remakes the kept files of the days run
//                                    instead of comparing with them;
//   GLENVARR_EVERY_HOUR_SAVES=<dir>  holds every hour, not only the kept ones,
//                                    to <dir>/<day>/: an hour's file there is
//                                    compared, a missing one written.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "core/tables/game_state.h"
#include "core/tables/kept_answer.h"
#include "support/temp_directory.h"
#include "ui/files/saved_game.h"

namespace held_saves {

inline constexpr const char* kEndName = "end";
inline constexpr const char* kAlertsName = "alerts.txt";
// Of the hours, every this many is kept in the repository.
inline constexpr int32_t kKeptEvery = 3;

inline std::filesystem::path KeptDir() { return std::filesystem::path(GLENVARR_SOURCE_DIR) / "tests" / "held_saves"; }

inline std::string HourName(int32_t hour) {
  return std::string("hour-") + (hour < 10 ? "0" : "") + std::to_string(hour);
}

// While one lives, the kept answers are checked at every use, or not, as
// told; the test build's own choice comes back after it.
class TCheckingKeptAnswers {
 public:
  explicit TCheckingKeptAnswers(bool checked) : before_(KeptAnswersChecked) { KeptAnswersChecked = checked; }
  TCheckingKeptAnswers(const TCheckingKeptAnswers&) = delete;
  TCheckingKeptAnswers& operator=(const TCheckingKeptAnswers&) = delete;
  ~TCheckingKeptAnswers() { KeptAnswersChecked = before_; }

 private:
  bool before_;
};

class THeldDay {
 public:
  explicit THeldDay(std::string day) : day_(std::move(day)) {
    const char* remake = std::getenv("GLENVARR_REMAKE_SAVES");
    remake_ = remake != nullptr && std::string(remake) == "1";
    const char* every = std::getenv("GLENVARR_EVERY_HOUR_SAVES");
    if (every != nullptr && *every != '\0') everyHourDir_ = std::filesystem::path(every) / day_;
  }

  // Called after every step: the first step of a game hour not reached
  // before saves the game. A reloaded game that takes the clock back saves
  // nothing until it passes the last hour saved.
  void AfterStep() {
    RecordAlerts();
    const int32_t hour = Clock.GameTime / 60;
    if (hour <= lastHour_) return;
    lastHour_ = hour;
    Keep(HourName(hour), hour % kKeptEvery == 0);
  }

  // The day is over: the game as it ends.
  void EndOfDay() { Keep(kEndName, true); }

  // What differed from the files held, one line each; empty when all agree.
  // When remaking, the kept files are replaced by this run's.
  std::string Differences() {
    namespace fs = std::filesystem;
    const fs::path kept = KeptDir() / day_;
    std::string faults;
    if (remake_) {
      fs::remove_all(kept);
      fs::create_directories(kept);
      for (const auto& [name, text] : kept_) std::ofstream(kept / (name + ".sav"), std::ios::binary) << text;
      std::ofstream(kept / kAlertsName, std::ios::binary) << alerts_;
      return faults;
    }
    const fs::path alertsFile = kept / kAlertsName;
    if (!fs::exists(alertsFile)) {
      faults += day_ + ": no file was kept for the alerts\n";
    } else if (ReadWholeFile(alertsFile) != alerts_) {
      faults += day_ + ": the alerts differ from " + alertsFile.string() + " from line " +
                std::to_string(FirstDifferingLine(ReadWholeFile(alertsFile), alerts_)) + "\n";
    }
    for (const auto& [name, text] : kept_) {
      const fs::path file = kept / (name + ".sav");
      if (!fs::exists(file)) {
        faults += day_ + ": no file was kept for " + name + "\n";
      } else if (ReadWholeFile(file) != text) {
        faults += day_ + ": the save at " + name + " differs from " + file.string() + "\n";
      }
    }
    if (fs::exists(kept)) {
      for (const fs::directory_entry& entry : fs::directory_iterator(kept)) {
        if (entry.path().filename() != kAlertsName && kept_.count(entry.path().stem().string()) == 0) {
          faults += day_ + ": the day never saved what " + entry.path().string() + " holds\n";
        }
      }
    }
    return faults + everyHourFaults_;
  }

 private:
  // One line a step: the time, each screen's alert level and the sound and
  // speed-up flags the scan left.
  void RecordAlerts() {
    alerts_ += std::to_string(Clock.GameTime);
    alerts_ += ' ';
    for (const TAlertLevel level : Alerts.ScreenAlertLevel) alerts_ += static_cast<char>('0' + level);
    alerts_ += ' ';
    for (const bool flag : {Alerts.AlertNotify, Alerts.AlertNormal, Alerts.AlertUrgent, Clock.SpeededUp}) {
      alerts_ += flag ? '1' : '0';
    }
    alerts_ += '\n';
  }

  static int32_t FirstDifferingLine(const std::string& a, const std::string& b) {
    int32_t line = 1;
    for (size_t i = 0; i < a.size() && i < b.size() && a[i] == b[i]; ++i) {
      if (a[i] == '\n') ++line;
    }
    return line;
  }

  // The game's own save, as the hourly autosave writes it.
  static std::string SaveNow() {
    AutoSaveGame();
    return ReadWholeFile(AutoSaveFileName());
  }

  void Keep(const std::string& name, bool kept) {
    if (!kept && everyHourDir_.empty()) return;
    const std::string text = SaveNow();
    if (kept) kept_[name] = text;
    if (everyHourDir_.empty()) return;
    const std::filesystem::path file = everyHourDir_ / (name + ".sav");
    if (std::filesystem::exists(file)) {
      if (ReadWholeFile(file) != text) everyHourFaults_ += day_ + ": the save at " + name + " differs from " + file.string() + "\n";
    } else {
      std::filesystem::create_directories(everyHourDir_);
      std::ofstream(file, std::ios::binary) << text;
    }
  }

  std::string day_;
  bool remake_ = false;
  std::filesystem::path everyHourDir_;
  int32_t lastHour_ = -1;
  std::map<std::string, std::string> kept_;
  std::string alerts_;
  std::string everyHourFaults_;
};

}  // namespace held_saves
