#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/rules/loco_slots.h"
#include "core/services/system.h"
#include "core/tables/game_state.h"
#include "daydata/day_fixture.h"
#include "support/temp_directory.h"

// What the saved-game tests share: a snapshot of everything the file
// carries and its field-by-field comparison, the file's lines and fields,
// a full disk and unwritable folders, and the fixture that starts the
// program again, plays a weekday or builds a game small enough to write out
// by hand.
namespace saved_game_fixture {

inline const std::string kUnableToWrite = "Unable to write file";
inline const std::string kNotFound = "Saved file not found";
inline const std::string kNotInFormat = "Saved file not in correct format";
inline const std::string kOtherSimulation = "Can't continue - saved position not for this simulation";

// ------------------------------------------------------ whole-state copies

// Every table and single variable the file carries, copied from the running game.
struct TGameSnapshot {
  TScoring Scoring = ::Scoring;
  TClock Clock = ::Clock;
  TSession Session = ::Session;
  TSettings Settings = ::Settings;
  TArrivals Arrivals = ::Arrivals;
  TDepartures Departures = ::Departures;
  TTrafficGroups TrafficGroups = ::TrafficGroups;
  TPortions Portions = ::Portions;
  TRoads Roads = ::Roads;
  TRouteElements RouteElements = ::RouteElements;
  TLocos Locos = ::Locos;
  TPlaces Places = ::Places;
  TLocoNeedEvents LocoNeeds = ::LocoNeeds;
  TLightEngineDeps LightEngineDeps = ::LightEngineDeps;
  TReturningLocos ReturningLocos = ::ReturningLocos;
};

std::unique_ptr<TGameSnapshot> Snapshot();

// Every field of the saved-game file, and the train names given after a
// load, compared between want and the running game; LogOn is not among them.
void ExpectSameGame(const TGameSnapshot& want);

// ------------------------------------------------------------ file texts

// The lines of a file; each must end with CR LF.
std::vector<std::string> SplitLines(const std::string& text);

std::string JoinLines(const std::vector<std::string>& lines);

// The line with field index (from 0; fields are separated by blanks) set to value.
std::string WithField(const std::string& line, int index, const std::string& value);

// The number in field index (from 0) of a line.
int32_t FieldOf(const std::string& line, int index);

// Writes past bytes fail for as long as the object lives, as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = SIG_DFL;
};

// The names in a folder.
std::set<std::string> FolderNames(const std::filesystem::path& folder);

std::filesystem::perms PermsOf(const std::filesystem::path& path);

// Runs body where permission bits stop writes: in this process for an
// ordinary user, in a child process that has given up root's privileges
// (whom permission bits do not stop) when the tests run as root. Answers
// body's answer, or nothing when root could not become an ordinary user.
std::optional<bool> WhereBitsCount(const std::function<bool()>& body);

// ---------------------------------------------------------------- fixture

class SavedGameTest : public DayFixture {
 protected:
  SavedGameTest() { SetUpSystem(); }

  void SetUpSystem() {
    SystemInfo.SimCode = "GV47";
    SystemInfo.ProgramDate = "15/12/2026";
    SystemInfo.SaveDir = dir.Dir();
    SystemInfo.SaveFileName = SavePath();
  }

  std::string SavePath() const { return dir.File("game.sav").string(); }

  // The program ends and starts again: every global back to its first form,
  // then what the program builds once per run before any game.
  void StartProgramAgain();

  // A weekday at level 15, built as a new game builds it and played
  // unattended for steps steps from its start.
  static void PlayWeekday(int32_t steps);

  // A game small enough to write out by hand: one of each record, and two
  // departures (the second a traffic pseudo-departure marked "spare").
  static void SetUpSmallGame();

  // The running game a file is loaded over is not the one in the file.
  static void ChangeRunningGame();

  std::vector<std::string> TakeReports();

  // Whether "Position saved in file " was drawn since the canvas record was cleared.
  bool SavedNoticeDrawn();

  TempDirectory dir;
};

// Where the records of a saved file stand, from the counts of the game it
// was saved from.
struct TFileLayout {
  size_t FirstPortion;
  size_t FirstRoad;
  size_t FirstLoco;

  static TFileLayout OfRunningGame() {
    TFileLayout at{};
    at.FirstPortion = 4 + static_cast<size_t>(LocoNeeds.LocoNeedCount + kLastPlace + 2 * Arrivals.ArrivalCount +
                                              3 * Departures.DepartureCount + TrafficGroups.TrafficCount);
    at.FirstRoad = at.FirstPortion + static_cast<size_t>(Portions.PortionCount);
    at.FirstLoco = at.FirstRoad + static_cast<size_t>(kRoadEntryCount + kRouteElementCount + 1 +
                                                      LightEngineDeps.LightEngineDepCount + kReturningLocoCapacity);
    return at;
  }
  // The line of an arrival's numbers, and of a departure's.
  static size_t Arrival(int32_t a) {
    return 4 + static_cast<size_t>(LocoNeeds.LocoNeedCount + kLastPlace + 2 * (a - 1) + 1);
  }
  static size_t Departure(int32_t d) {
    return 4 + static_cast<size_t>(LocoNeeds.LocoNeedCount + kLastPlace + 2 * Arrivals.ArrivalCount + 3 * (d - 1) + 1);
  }
  size_t Road(int32_t r) const { return FirstRoad + static_cast<size_t>(r - 1); }
  size_t Element(int32_t e) const { return FirstRoad + static_cast<size_t>(kRoadEntryCount + e - 1); }
  size_t Portion(int32_t p) const { return FirstPortion + static_cast<size_t>(p - 1); }
  size_t Loco(int32_t l) const { return FirstLoco + static_cast<size_t>(2 * (l - 1)); }
};

// Fields of a road's line, a loco's first line, an arrival's and a departure's numbers.
constexpr int kRoadSlotField = 7;  // + the slot
constexpr int kRoadOccupantField = 15;
constexpr int kRoadTimerField = 17;
constexpr int kRoadStateField = 19;
constexpr int kPortionRoadField = 3;
constexpr int kLocoLocationField = 2;
constexpr int kLocoServiceTimerField = 5;
constexpr int kArrTimeField = 0;
constexpr int kDepTimeField = 0;
constexpr int kDepPortionCountField = 8;

// The first settled road 1..254 that passes test.
int32_t SettledRoad(const std::function<bool(int32_t)>& test);

bool HoldsNoLoco(int32_t r);

}  // namespace saved_game_fixture
