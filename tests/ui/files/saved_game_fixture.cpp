/*
 * Holds helpers shared by the saved-game tests. ExpectSameGame compares the live global tables
 * field by field with a TGameSnapshot, checking entry arrays only up to each table's count, or up
 * to a fixed size for roads, route elements and returning locos. SplitLines, JoinLines, WithField
 * and FieldOf read and edit the CR LF lines and space-separated fields of a saved file.
 * FileSizeLimit lowers the file-size limit for one scope, and the folder and permission probes
 * look at what a save leaves on disk. The SavedGameTest steps build, play or change a game before
 * it is saved; ChangeRunningGame alters fields SetUpSmallGame sets, so a load that restores them
 * can be told apart.
 */
#include "ui/files/saved_game_fixture.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/rules/game_reset.h"
#include "core/rules/loco_slots.h"
#include "core/rules/named_trains.h"
#include "core/rules/sim_step.h"
#include "core/rules/speed_up.h"
#include "core/rules/state_invariants.h"
#include "core/services/messages.h"
#include "core/services/settings.h"
#include "core/services/system.h"
#include "core/services/text_screen.h"
#include "core/tables/game_state.h"
#include "core/tables/random.h"
#include "core/tables/shell_hooks.h"
#include "core/tables/train_types.h"
#include "daydata/day_fixture.h"
#include "daydata/new_session.h"
#include "support/child_process.h"
#include "support/temp_directory.h"

namespace saved_game_fixture {

std::unique_ptr<TGameSnapshot> Snapshot() { return std::make_unique<TGameSnapshot>(); }

namespace {

// Entries first..last of one field array, the first few differences named.
template <class Array>
void ExpectSameEntries(const char* name, const Array& want, const Array& got, int32_t first, int32_t last) {
  // Counts every difference but reports only the first three, so a table that loaded wrong in bulk
  // does not flood the log; the final check still gives the full count.
  int32_t differing = 0;
  for (int32_t i = first; i <= last; ++i) {
    if (want[i] == got[i]) continue;
    if (++differing <= 3) {
      ADD_FAILURE() << name << "[" << i << "]: " << ::testing::PrintToString(want[i]) << " expected, "
                    << ::testing::PrintToString(got[i]) << " found";
    }
  }
  EXPECT_EQ(differing, 0) << name;
}

}  // namespace

// Compares a snapshot field with the live global of the same name, and the stringized name labels
// any failure.
#define SAME(var) EXPECT_EQ(want.var, var) << #var
// Compares entries 1 to last of one array; entry 0 is never checked.
#define SAME_ENTRIES(table, field, last) ExpectSameEntries(#table "." #field, want.table.field, table.field, 1, last)

void ExpectSameGame(const TGameSnapshot& want) {
  SAME(Scoring.Score);
  SAME(Scoring.PointsTarget);
  SAME(Scoring.LogLineCount);
  SAME(Clock.GameTime);
  SAME(Clock.StepsLeftInMinute);
  SAME(Clock.SessionStartTime);
  SAME(Clock.SessionEndTime);
  SAME(Session.DifficultyLevel);
  SAME(Session.DayKind);
  SAME(Session.GameName);
  SAME(Settings.Speed);
  SAME(Settings.AutoSaveOn);

  SAME(LocoNeeds.LocoNeedCount);
  // The wanted count bounds the entries, so entries up to it are still compared when the counts
  // differ.
  const int32_t needs = want.LocoNeeds.LocoNeedCount;
  SAME_ENTRIES(LocoNeeds, LocoNeedTime, needs);
  SAME_ENTRIES(LocoNeeds, LocoNeedPlace, needs);
  SAME_ENTRIES(LocoNeeds, LocoNeedLoco, needs);
  SAME_ENTRIES(LocoNeeds, LocoNeedLevel, needs);

  SAME_ENTRIES(Places, PlaceHoldCount, kLastPlace);
  SAME_ENTRIES(Places, PlaceApproachingArrival, kLastPlace);
  SAME_ENTRIES(Places, PlaceNextPassArrival, kLastPlace);
  SAME_ENTRIES(Places, PlaceNextFreightArrival, kLastPlace);
  SAME_ENTRIES(Places, PlaceLastArrival, kLastPlace);

  SAME(Arrivals.ArrivalCount);
  const int32_t arrivals = want.Arrivals.ArrivalCount;
  SAME_ENTRIES(Arrivals, ArrCode, arrivals);
  SAME_ENTRIES(Arrivals, ArrTime, arrivals);
  SAME_ENTRIES(Arrivals, ArrDelay, arrivals);
  SAME_ENTRIES(Arrivals, ArrLoco, arrivals);
  SAME_ENTRIES(Arrivals, ArrPilot, arrivals);
  SAME_ENTRIES(Arrivals, ArrLocoCond, arrivals);
  SAME_ENTRIES(Arrivals, ArrFromPlace, arrivals);
  SAME_ENTRIES(Arrivals, ArrAtPlace, arrivals);
  SAME_ENTRIES(Arrivals, ArrCoaches, arrivals);
  SAME_ENTRIES(Arrivals, ArrType, arrivals);
  SAME_ENTRIES(Arrivals, ArrFirstPortion, arrivals);
  SAME_ENTRIES(Arrivals, ArrFromName, arrivals);
  SAME_ENTRIES(Arrivals, ArrTrainName, arrivals);

  SAME(Departures.DepartureCount);
  const int32_t departures = want.Departures.DepartureCount;
  SAME_ENTRIES(Departures, DepCode, departures);
  SAME_ENTRIES(Departures, DepTime, departures);
  SAME_ENTRIES(Departures, DepFromPlace, departures);
  SAME_ENTRIES(Departures, DepToPlace, departures);
  SAME_ENTRIES(Departures, DepState, departures);
  SAME_ENTRIES(Departures, DepRoad, departures);
  SAME_ENTRIES(Departures, DepLoad, departures);
  SAME_ENTRIES(Departures, DepLoco, departures);
  SAME_ENTRIES(Departures, DepPilot, departures);
  SAME_ENTRIES(Departures, DepPortionCount, departures);
  SAME_ENTRIES(Departures, DepLateAllowance, departures);
  SAME_ENTRIES(Departures, DepReturnArrival, departures);
  SAME_ENTRIES(Departures, DepReturnArrival2, departures);
  SAME_ENTRIES(Departures, DepFirstPortion, departures);
  SAME_ENTRIES(Departures, DepType, departures);
  SAME_ENTRIES(Departures, DepDestName, departures);
  SAME_ENTRIES(Departures, DepSpareCode, departures);
  SAME_ENTRIES(Departures, DepTrainName, departures);

  SAME(TrafficGroups.TrafficCount);
  const int32_t traffic = want.TrafficGroups.TrafficCount;
  SAME_ENTRIES(TrafficGroups, TrafficPlace, traffic);
  SAME_ENTRIES(TrafficGroups, TrafficDeparture, traffic);
  SAME_ENTRIES(TrafficGroups, TrafficPortion, traffic);
  SAME_ENTRIES(TrafficGroups, TrafficWorkTimer, traffic);
  SAME_ENTRIES(TrafficGroups, TrafficVehicles, traffic);
  SAME_ENTRIES(TrafficGroups, TrafficType, traffic);
  SAME_ENTRIES(TrafficGroups, TrafficCode, traffic);

  SAME(Portions.PortionCount);
  const int32_t portions = want.Portions.PortionCount;
  SAME_ENTRIES(Portions, PortionArrival, portions);
  SAME_ENTRIES(Portions, PortionTraffic, portions);
  SAME_ENTRIES(Portions, PortionDeparture, portions);
  SAME_ENTRIES(Portions, PortionRoad, portions);
  SAME_ENTRIES(Portions, PortionLength, portions);
  SAME_ENTRIES(Portions, PortionNextInChain, portions);
  SAME_ENTRIES(Portions, PortionPrevInChain, portions);
  SAME_ENTRIES(Portions, PortionNextOfDeparture, portions);
  SAME_ENTRIES(Portions, PortionPrevOfDeparture, portions);
  SAME_ENTRIES(Portions, PortionState, portions);
  SAME_ENTRIES(Portions, PortionCoupled, portions);

  // Road arrays are compared across all kRoadEntryCount entries rather than up to a count.
  SAME_ENTRIES(Roads, RoadEndCoupleTimer, kRoadEntryCount);
  SAME_ENTRIES(Roads, RoadEndCoupled, kRoadEntryCount);
  SAME_ENTRIES(Roads, RoadEndOuterCoupleTimer, kRoadEntryCount);
  SAME_ENTRIES(Roads, RoadEndOuterCoupled, kRoadEntryCount);
  SAME_ENTRIES(Roads, RoadLocoSlots, kRoadEntryCount);
  SAME_ENTRIES(Roads, RoadOccupant, kRoadEntryCount);
  SAME_ENTRIES(Roads, RoadOccupant2, kRoadEntryCount);
  SAME_ENTRIES(Roads, RoadTimer, kRoadEntryCount);
  SAME_ENTRIES(Roads, RoadLength, kRoadEntryCount);
  SAME_ENTRIES(Roads, RoadState, kRoadEntryCount);
  SAME_ENTRIES(Roads, RoadState2, kRoadEntryCount);

  SAME_ENTRIES(RouteElements, ElementTimer, kRouteElementCount);
  // Only the first staff timer is compared.
  SAME_ENTRIES(RouteElements, StaffTimer, 1);

  SAME(LightEngineDeps.LightEngineDepCount);
  const int32_t lightEngines = want.LightEngineDeps.LightEngineDepCount;
  SAME_ENTRIES(LightEngineDeps, LightEngineDep, lightEngines);
  SAME_ENTRIES(LightEngineDeps, LightEngineDepTime, lightEngines);

  SAME(ReturningLocos.ReturningLocoCount);
  SAME(ReturningLocos.ReturningLocoArrival);
  // Up to capacity rather than count, so slots past ReturningLocoCount must match too.
  SAME_ENTRIES(ReturningLocos, ReturningLoco, kReturningLocoCapacity);
  SAME_ENTRIES(ReturningLocos, ReturningLocoTime, kReturningLocoCapacity);

  SAME(Locos.LocoCount);
  const int32_t locos = want.Locos.LocoCount;
  SAME_ENTRIES(Locos, LocoDiagram, locos);
  SAME_ENTRIES(Locos, LocoCondition, locos);
  SAME_ENTRIES(Locos, LocoLocation, locos);
  SAME_ENTRIES(Locos, LocoClass, locos);
  SAME_ENTRIES(Locos, LocoArrivalDelay, locos);
  SAME_ENTRIES(Locos, LocoServiceTimer, locos);
  SAME_ENTRIES(Locos, LocoFacing, locos);
  SAME_ENTRIES(Locos, LocoWatering, locos);
  SAME_ENTRIES(Locos, LocoNumber, locos);
  SAME_ENTRIES(Locos, LocoShed, locos);
}

#undef SAME

// Splits on CR LF only: "a\r\nb\r\n" gives "a" and "b" with no empty last line, and empty text
// gives no lines. A last line without CR LF is kept but fails the test, as does a bare LF inside
// any line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "the last line has no CR LF";
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  for (const std::string& line : lines) EXPECT_EQ(line.find('\n'), std::string::npos) << "a bare LF in: " << line;
  return lines;
}

// Every line, the last included, gets CR LF, so SplitLines reads the result back without a
// failure.
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// A field is a run of non-spaces, and the spaces around it are kept: WithField("  7 12 3", 1,
// "99") gives "  7 99 3". A line with too few fields comes back unchanged and fails the test.
std::string WithField(const std::string& line, int index, const std::string& value) {
  size_t pos = 0;
  for (int i = 0;; ++i) {
    pos = line.find_first_not_of(' ', pos);
    if (pos == std::string::npos) {
      ADD_FAILURE() << "no field " << index << " in: " << line;
      return line;
    }
    // The last field has no space after it, so find gives npos and min turns that into the line's
    // end.
    const size_t end = std::min(line.find(' ', pos), line.size());
    if (i == index) return line.substr(0, pos) + value + line.substr(end);
    pos = end;
  }
}

// Reads index + 1 numbers and returns the last one read, so index 0 is the first field; nothing
// checks that the field exists or is a number.
int32_t FieldOf(const std::string& line, int index) {
  std::istringstream fields(line);
  int32_t value = 0;
  for (int i = 0; i <= index; ++i) fields >> value;
  return value;
}

// SIGXFSZ is ignored first, so a write past the limit fails with an error instead of ending the
// process. Only the soft limit is lowered, and the old limit and handler are kept for the
// destructor.
FileSizeLimit::FileSizeLimit(rlim_t bytes) {
  previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  getrlimit(RLIMIT_FSIZE, &previous_);
  rlimit limited = previous_;
  limited.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limited);
}

// The limit is lifted before SIGXFSZ gets its old handler back, so the signal cannot arrive
// between the two under the old action.
FileSizeLimit::~FileSizeLimit() {
  setrlimit(RLIMIT_FSIZE, &previous_);
  std::signal(SIGXFSZ, previousHandler_);
}

// Names only, without paths; a set, so comparisons do not depend on the order the directory lists
// its entries.
std::set<std::string> FolderNames(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// The mask drops everything but the permission bits; status follows symlinks to their target.
std::filesystem::perms PermsOf(const std::filesystem::path& path) {
  return std::filesystem::status(path).permissions() & std::filesystem::perms::mask;
}

// Root is not stopped by permission bits, so for root the body goes to RunInChild; for anyone else
// it runs in this process and always gives a value.
std::optional<bool> WhereBitsCount(const std::function<bool()>& body) {
  if (::geteuid() != 0) return body();
  return RunInChild({true, std::nullopt}, body);
}

// Runs the start-up sequence again within this process, then clears the dialog calls so later
// checks see only new reports.
void SavedGameTest::StartProgramAgain() {
  StartScreen();
  StartProgram(7);
  SetUpSystem();
  platform.dialogs.ClearCalls();
}

// GameTime is set to the session start both before and after SetUpNewSession, so the steps begin
// there whatever the set-up leaves.
void SavedGameTest::PlayWeekday(int32_t steps) {
  Session.DifficultyLevel = 15;
  Session.DayKind = dkWeekday;
  Session.GameName = "Weekday";
  Clock.GameTime = Clock.SessionStartTime;
  SetUpNewSession();
  Clock.GameTime = Clock.SessionStartTime;
  Clock.StepsLeftInMinute = 3;
  for (int32_t i = 0; i < steps; ++i) SimulationStep();
}

// Builds a small linked game by hand. Loco 1 stands on road 73 in slot 2 and works arrival 1 and
// departure 1, while portion 1 joins that arrival to that departure on road 73. Departure 2 has no
// loco and a time of 2880, past the session end of 1440. The negative score, delay and work timer
// give the round trip signed values to keep.
void SavedGameTest::SetUpSmallGame() {
  Scoring.Score = -25;
  Scoring.PointsTarget = 290;
  Scoring.LogLineCount = 12;
  Settings.Speed = 3;
  Settings.LogOn = true;
  Settings.AutoSaveOn = true;
  Clock.GameTime = 605;
  Clock.StepsLeftInMinute = 2;
  Clock.SessionStartTime = 1;
  Clock.SessionEndTime = 1440;
  Session.DifficultyLevel = 15;
  Session.DayKind = dkWeekday;
  Session.GameName = "Weekday";

  LocoNeeds.LocoNeedCount = 1;
  LocoNeeds.LocoNeedTime[1] = 630;
  LocoNeeds.LocoNeedPlace[1] = 14;
  LocoNeeds.LocoNeedLoco[1] = 1;
  LocoNeeds.LocoNeedLevel[1] = 2;

  Places.PlaceLastArrival[1] = 1;

  Arrivals.ArrivalCount = 1;
  Arrivals.ArrCode.Write(1) = "213A";
  Arrivals.ArrTime.Write(1) = 612;
  Arrivals.ArrDelay.Write(1) = -3;
  Arrivals.ArrLoco.Write(1) = 1;
  Arrivals.ArrLocoCond.Write(1) = 97;
  Arrivals.ArrFromPlace.Write(1) = 1;
  Arrivals.ArrAtPlace.Write(1) = 14;
  Arrivals.ArrCoaches.Write(1) = 6;
  Arrivals.ArrType.Write(1) = 4;
  Arrivals.ArrFirstPortion.Write(1) = 1;
  Arrivals.ArrFromName.Write(1) = "Dunblane";

  Departures.DepartureCount = 2;
  Departures.DepCode.Write(1) = "941B";
  Departures.DepTime.Write(1) = 700;
  Departures.DepFromPlace.Write(1) = 14;
  Departures.DepToPlace.Write(1) = 5;
  Departures.DepState.Write(1) = dsFormed;
  Departures.DepRoad.Write(1) = 73;
  Departures.DepLoad.Write(1) = 6;
  Departures.DepLoco.Write(1) = 1;
  Departures.DepPortionCount.Write(1) = 1;
  Departures.DepReturnArrival.Write(1) = 1;
  Departures.DepFirstPortion.Write(1) = 1;
  Departures.DepType.Write(1) = 4;
  Departures.DepDestName.Write(1) = "Dunblane";
  Departures.DepCode.Write(2) = "29F#";
  Departures.DepTime.Write(2) = 2880;
  Departures.DepFromPlace.Write(2) = 15;
  Departures.DepToPlace.Write(2) = 29;
  Departures.DepState.Write(2) = dsScheduled;
  Departures.DepType.Write(2) = 12;
  Departures.DepDestName.Write(2) = "spare";

  TrafficGroups.TrafficCount = 1;
  TrafficGroups.TrafficPlace.Write(1) = 15;
  TrafficGroups.TrafficDeparture.Write(1) = 2;
  TrafficGroups.TrafficWorkTimer.Write(1) = -1;
  TrafficGroups.TrafficType.Write(1) = 3;
  TrafficGroups.TrafficCode.Write(1) = "UpY1";

  Portions.PortionCount = 1;
  Portions.PortionArrival.Write(1) = 1;
  Portions.PortionDeparture.Write(1) = 1;
  Portions.PortionRoad.Write(1) = 73;
  Portions.PortionLength.Write(1) = 6;
  Portions.PortionState.Write(1) = psInTrain;

  Roads.RoadState.Write(73) = rsDeparture;
  Roads.RoadOccupant.Write(73) = 1;
  Roads.RoadLocoSlots.Write(73)[2] = 1;
  Roads.RoadEndCoupled.Write(73)[1] = true;

  RouteElements.ElementTimer.Write(174) = 11;

  LightEngineDeps.LightEngineDepCount = 1;
  LightEngineDeps.LightEngineDep[1] = 1;
  LightEngineDeps.LightEngineDepTime[1] = 700;

  ReturningLocos.ReturningLocoArrival = 1;

  Locos.LocoCount = 1;
  Locos.LocoDiagram[1] = 940;
  Locos.LocoLocation.Write(1) = 73;
  Locos.LocoClass[1] = 12;
  Locos.LocoArrivalDelay[1] = 999;
  Locos.LocoFacing[1] = true;
  Locos.LocoNumber[1] = "60001";
  Locos.LocoShed[1] = "64B";
}

// Most of these fields are ones SetUpSmallGame set, each given a different value here, for example
// Score from -25 to 480 and ElementTimer 174 from 11 to 0.
void SavedGameTest::ChangeRunningGame() {
  Scoring.Score = 480;
  Clock.GameTime = 900;
  Clock.StepsLeftInMinute = 3;
  Settings.Speed = 6;
  Settings.LogOn = false;
  Settings.AutoSaveOn = false;
  Arrivals.ArrDelay.Write(1) = 14;
  Departures.DepState.Write(1) = dsReady;
  Locos.LocoNumber[1] = "61234";
  Roads.RoadTimer.Write(73) = 5;
  RouteElements.ElementTimer.Write(174) = 0;
}

// Clears the dialog calls after reading them, so each call returns only the reports made since the
// previous one.
std::vector<std::string> SavedGameTest::TakeReports() {
  std::vector<std::string> texts = Reports();
  platform.dialogs.ClearCalls();
  return texts;
}

// rfind at position 0 tests whether any drawn text begins with the saved notice.
bool SavedGameTest::SavedNoticeDrawn() {
  for (const auto& draw : canvas().Texts()) {
    if (draw.text.rfind("Position saved in file ", 0) == 0) return true;
  }
  return false;
}

// Gives the first road, from 1 to kLastRoad, whose timer is 0 and that passes the test, or 0 when
// none does; 0 is never a road, since roads start at 1.
int32_t SettledRoad(const std::function<bool(int32_t)>& test) {
  for (int32_t r = 1; r <= kLastRoad; ++r) {
    if (Roads.RoadTimer[r] == 0 && test(r)) return r;
  }
  return 0;
}

// True only when slots 1 to kLocoSlotCount of road r are all 0; slot 0 is not looked at.
bool HoldsNoLoco(int32_t r) {
  for (int32_t k = 1; k <= kLocoSlotCount; ++k) {
    if (Roads.RoadLocoSlots[r][k] != 0) return false;
  }
  return true;
}

}  // namespace saved_game_fixture
