#include "ui/files/saved_game.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/rules/loco_slots.h"
#include "core/rules/named_trains.h"
#include "core/rules/speed_up.h"
#include "core/rules/state_invariants.h"
#include "core/services/messages.h"
#include "core/services/settings.h"
#include "core/services/system.h"
#include "core/services/text_screen.h"
#include "core/tables/constant_tables.h"
#include "core/tables/game_state.h"
#include "core/tables/shell_hooks.h"
#include "core/tables/train_types.h"
#include "platform/text_file.h"
#include "platform/whole_file.h"

namespace {

using platform::TextFile;

const char* const kUnableToWrite = "Unable to write file";
const char* const kNotFound = "Saved file not found";
const char* const kNotInFormat = "Saved file not in correct format";
const char* const kOtherSimulation = "Can't continue - saved position not for this simulation";
const char* const kSavedNotice = "Position saved in file ";
const char* const kQuitQuestion = "Do you really want to quit?";
const char* const kAutoSaveName = "autosave.sav";

constexpr int32_t kSavedNoticeMs = 2000;

// How much of a text is read back.
constexpr size_t kProgramDateCapacity = 23;
constexpr size_t kSimCodeCapacity = 10;
constexpr size_t kSpareCodeLength = 3;
// Longer than any line the game writes (the widest, a road's, has 21 fields
// of at most 8 characters); a longer line is no line of a saved game.
constexpr size_t kLineCapacity = 255;
// No field of the file is wider than 7 characters. A value beyond that is
// damage, and keeping every value this small keeps the rules' sums and
// products of times and timers from overflowing.
constexpr int32_t kLargestValue = 9'999'999;
// The returning-loco block always has every entry of the list.
constexpr int32_t kReturningLocoLines = kReturningLocoCapacity;
constexpr int32_t kLevels[] = {5, 10, 15, 20, 25};
// A session lies within one day of minutes.
constexpr int32_t kMinutesInDay = 1440;
// The latest booked time of any train: the timetable runs past midnight into
// the next morning, and a traffic pseudo-departure is booked at 48.00; the
// time an admission gives an arrival lies within the day. A time far from
// the day would make the lateness and return delays worked out from it run
// past the widest value a file holds, so that the game's next save could not
// be loaded again.
constexpr int32_t kLatestBookedTime = kPseudoDepartureTime;
// As many entries as the score log's field can hold.
constexpr int32_t kLargestLogLineCount = 999'999;
// LocoNeedLevel: 1 needs water, 2 needs coal, 3 end of duty.
constexpr uint8_t kLastLocoNeedLevel = 3;

// Road 91 is an uncoded siding of no place; a train a file holds there is put
// on S11 (road 100), the siding of the same length that the diagrams show.
constexpr int32_t kOldSidingRoad = 91;
constexpr int32_t kSidingRoad = 100;

// The file is not a saved game that can be taken: it ends early, a field is
// no number, or a count or a reference is outside its table.
struct TFormatFault {};

// What the file holds, gathered in one place so that a load can be read and
// checked whole before it replaces the running game. Tables are the game's
// own structs: the fields the file does not carry keep the running game's
// values, as they would if the file were read straight over the game.
struct TSavedGame {
  TScoring Scoring;
  TClock Clock;
  TSession Session;
  int32_t Speed = 0;
  bool LogOn = false;
  bool AutoSaveOn = false;
  TArrivals Arrivals;
  TDepartures Departures;
  TTrafficGroups TrafficGroups;
  TPortions Portions;
  TRoads Roads;
  TRouteElements RouteElements;
  TLocos Locos;
  TPlaces Places;
  TLocoNeedEvents LocoNeeds;
  TLightEngineDeps LightEngineDeps;
  TReturningLocos ReturningLocos;
};

// The running game copied into a new record: copying writes none of the
// running tables, so saving a game changes nothing a kept answer stands on.
std::unique_ptr<TSavedGame> CaptureRunningGame() {
  return std::unique_ptr<TSavedGame>(new TSavedGame{Scoring, Clock, Session, Settings.Speed, Settings.LogOn,
                                                    Settings.AutoSaveOn, Arrivals, Departures, TrafficGroups,
                                                    Portions, Roads, RouteElements, Locos, Places, LocoNeeds,
                                                    LightEngineDeps, ReturningLocos});
}

// LogOn stays the running game's setting.
void ReplaceRunningGame(TSavedGame& g) {
  Scoring = g.Scoring;
  Clock = g.Clock;
  Session = std::move(g.Session);
  Settings.Speed = ClampSpeed(g.Speed);
  Settings.AutoSaveOn = g.AutoSaveOn;
  Arrivals = std::move(g.Arrivals);
  Departures = std::move(g.Departures);
  TrafficGroups = std::move(g.TrafficGroups);
  Portions = g.Portions;
  Roads = std::move(g.Roads);
  RouteElements = g.RouteElements;
  Locos = std::move(g.Locos);
  Places = g.Places;
  LocoNeeds = g.LocoNeeds;
  LightEngineDeps = g.LightEngineDeps;
  ReturningLocos = g.ReturningLocos;
}

// ------------------------------------------------------ writing and reading

// Writes fields as the file has them: integers right-aligned in their width,
// a text bare, after one blank when it ends a line of numbers. The whole file
// is made in memory before any of it is written.
class TSaveWriter {
 public:
  // Mended: a number as wide as its field or wider ran into the number
  // before it, and the file could not be read back; it is now set off by a
  // blank.
  template <class T>
  void Int(const T& value, int width) {
    const std::string digits = std::to_string(static_cast<int64_t>(value));
    if (static_cast<int>(digits.size()) < width) {
      text_.append(static_cast<size_t>(width) - digits.size(), ' ');
    } else if (inLine_) {
      text_ += ' ';
    }
    text_ += digits;
    inLine_ = true;
  }
  void Text(const std::string& text, size_t /*capacity*/) {
    if (inLine_) text_ += ' ';
    text_ += text;
    inLine_ = true;
  }
  void Count(int32_t /*count*/, int32_t /*capacity*/) {}
  // Row i of a counted table, read.
  template <class Table>
  static const auto& At(const Table& table, size_t i) {
    return table[i];
  }
  void EndLine() {
    text_ += "\r\n";
    inLine_ = false;
  }

  const std::string& Contents() const { return text_; }

 private:
  std::string text_;
  bool inLine_ = false;
};

// Reads the fields back line by line, so that a line with a field too few or
// too many, or a file that ends early, is found where it happens.
class TLoadReader {
 public:
  explicit TLoadReader(TextFile& file) : file_(file) {}

  // A byte or Boolean field takes the low byte of the number.
  template <class T>
  void Int(T& field, int /*width*/) {
    const int32_t value = NextInt();
    if constexpr (std::is_same_v<T, bool>) {
      field = (value & 0xFF) != 0;
    } else if constexpr (std::is_same_v<T, int32_t>) {
      field = value;
    } else {
      static_assert(sizeof(T) == 1, "a byte field");
      field = static_cast<T>(value & 0xFF);
    }
  }

  // A text at the start of a line is the line; one that ends a line of
  // numbers follows exactly one blank. At most capacity characters are taken.
  void Text(std::string& field, size_t capacity) {
    NeedLine();
    if (fields_ > 0 && pos_ < line_.size()) ++pos_;
    field = line_.substr(pos_, capacity);
    pos_ = line_.size();
    ++fields_;
  }

  void Count(int32_t count, int32_t capacity) {
    if (count < 0 || count > capacity) throw TFormatFault{};
  }

  // Row i of a counted table, to be read into: the field is read, then
  // written into the row in one counted write.
  template <class Table>
  static auto At(Table& table, size_t i) {
    return table.Write(i);
  }
  template <class Cell, uint64_t& Changes>
  void Int(TCellWrite<Cell, Changes>&& row, int width) {
    Cell field{};
    Int(field, width);
    std::move(row) = field;
  }
  template <uint64_t& Changes>
  void Text(TCellWrite<std::string, Changes>&& row, size_t capacity) {
    std::string field;
    Text(field, capacity);
    std::move(row) = std::move(field);
  }

  // After the last number of a line only blanks may follow.
  void EndLine() {
    NeedLine();
    for (; pos_ < line_.size(); ++pos_) {
      if (!IsBlank(line_[pos_])) throw TFormatFault{};
    }
    haveLine_ = false;
  }

 private:
  static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  void NeedLine() {
    if (haveLine_) return;
    // Mended: a file cut short used to load with everything after the cut
    // as zeros (no locos, empty roads); it is refused like any damaged file.
    if (file_.Eof()) throw TFormatFault{};
    line_ = file_.ReadText(kLineCapacity + 1);
    if (line_.size() > kLineCapacity) throw TFormatFault{};
    file_.ReadLn();
    if (file_.IOResult() != TextFile::kOk) throw TFormatFault{};
    haveLine_ = true;
    pos_ = 0;
    fields_ = 0;
  }

  int32_t NextInt() {
    NeedLine();
    while (pos_ < line_.size() && IsBlank(line_[pos_])) ++pos_;
    bool negative = false;
    if (pos_ < line_.size() && (line_[pos_] == '-' || line_[pos_] == '+')) {
      negative = line_[pos_] == '-';
      ++pos_;
    }
    if (pos_ == line_.size() || !IsDigit(line_[pos_])) throw TFormatFault{};
    int32_t value = 0;
    for (; pos_ < line_.size() && IsDigit(line_[pos_]); ++pos_) {
      value = value * 10 + (line_[pos_] - '0');
      if (value > kLargestValue) throw TFormatFault{};
    }
    // A number runs up to the next blank or the line end.
    if (pos_ < line_.size() && !IsBlank(line_[pos_])) throw TFormatFault{};
    ++fields_;
    return negative ? -value : value;
  }

  TextFile& file_;
  std::string line_;
  size_t pos_ = 0;
  int fields_ = 0;
  bool haveLine_ = false;
};

// ------------------------------------------------------------- the file

// Lines 1 and 2, the score with the program's date and the simulation's
// code, are written here and read by LoadGame, which has its own answer to
// each; this is everything from line 3 on, in file order, for either
// direction.
template <class Io>
void TransferGame(Io& io, TSavedGame& g) {
  // Line 3: clock and session.
  io.Int(g.Clock.GameTime, 5);
  io.Int(g.Speed, 5);
  io.Int(g.Clock.StepsLeftInMinute, 3);
  io.Int(g.Session.DifficultyLevel, 4);
  io.Int(g.Scoring.PointsTarget, 4);
  io.Int(g.Scoring.LogLineCount, 6);
  io.Int(g.LogOn, 3);
  io.Int(g.Clock.SessionStartTime, 5);
  io.Int(g.Clock.SessionEndTime, 5);
  io.Int(g.LightEngineDeps.LightEngineDepCount, 3);
  io.Int(g.LocoNeeds.LocoNeedCount, 3);
  io.Int(g.ReturningLocos.ReturningLocoCount, 3);
  io.Int(g.Session.DayKind, 3);
  io.Text(g.Session.GameName, kGameNameLength);
  io.EndLine();

  // Line 4: the counts of the record tables.
  io.Int(g.Departures.DepartureCount, 4);
  io.Int(g.Locos.LocoCount, 4);
  io.Int(g.TrafficGroups.TrafficCount, 4);
  io.Int(g.Arrivals.ArrivalCount, 4);
  io.Int(g.Portions.PortionCount, 5);
  io.Int(g.ReturningLocos.ReturningLocoArrival, 5);
  io.EndLine();

  // Every count is checked before a block runs over it. Arrivals stop where
  // the LocoLocation codes of their locos would run into each other.
  io.Count(g.LightEngineDeps.LightEngineDepCount, kLightEngineDepCapacity);
  io.Count(g.LocoNeeds.LocoNeedCount, kLocoNeedCapacity);
  io.Count(g.ReturningLocos.ReturningLocoCount, kReturningLocoCapacity);
  io.Count(g.Departures.DepartureCount, kDepartureCapacity);
  io.Count(g.Locos.LocoCount, kLocoCapacity);
  io.Count(g.TrafficGroups.TrafficCount, kTrafficCapacity);
  io.Count(g.Arrivals.ArrivalCount, kLastArrivalWithLocoLocation);
  io.Count(g.Portions.PortionCount, kPortionCapacity);

  TLocoNeedEvents& n = g.LocoNeeds;
  for (int32_t e = 1; e <= n.LocoNeedCount; ++e) {
    io.Int(n.LocoNeedTime[e], 5);
    io.Int(n.LocoNeedPlace[e], 4);
    io.Int(n.LocoNeedLoco[e], 4);
    io.Int(n.LocoNeedLevel[e], 3);
    io.EndLine();
  }

  TPlaces& pl = g.Places;
  for (int32_t p = 1; p <= kLastPlace; ++p) {
    io.Int(pl.PlaceHoldCount[p], 4);
    io.Int(pl.PlaceApproachingArrival[p], 4);
    io.Int(pl.PlaceNextPassArrival[p], 4);
    io.Int(pl.PlaceNextFreightArrival[p], 4);
    io.Int(pl.PlaceLastArrival[p], 4);
    io.EndLine();
  }

  TArrivals& ar = g.Arrivals;
  for (int32_t a = 1; a <= ar.ArrivalCount; ++a) {
    io.Text(io.At(ar.ArrCode, a), kTrainCodeLength);
    io.EndLine();
    io.Int(io.At(ar.ArrTime, a), 5);
    io.Int(io.At(ar.ArrDelay, a), 5);
    io.Int(io.At(ar.ArrLoco, a), 4);
    io.Int(io.At(ar.ArrPilot, a), 4);
    io.Int(io.At(ar.ArrLocoCond, a), 4);
    io.Int(io.At(ar.ArrFromPlace, a), 4);
    io.Int(io.At(ar.ArrAtPlace, a), 4);
    io.Int(io.At(ar.ArrCoaches, a), 4);
    io.Int(io.At(ar.ArrType, a), 3);
    io.Int(io.At(ar.ArrFirstPortion, a), 5);
    io.Text(io.At(ar.ArrFromName, a), kPlaceTextLength);
    io.EndLine();
  }

  TDepartures& de = g.Departures;
  for (int32_t d = 1; d <= de.DepartureCount; ++d) {
    io.Text(io.At(de.DepCode, d), kTrainCodeLength);
    io.EndLine();
    io.Int(io.At(de.DepTime, d), 5);
    io.Int(io.At(de.DepFromPlace, d), 4);
    io.Int(io.At(de.DepToPlace, d), 4);
    io.Int(io.At(de.DepState, d), 2);
    io.Int(io.At(de.DepRoad, d), 5);
    io.Int(io.At(de.DepLoad, d), 4);
    io.Int(io.At(de.DepLoco, d), 4);
    io.Int(io.At(de.DepPilot, d), 4);
    io.Int(io.At(de.DepPortionCount, d), 3);
    io.Int(io.At(de.DepLateAllowance, d), 4);
    io.Int(io.At(de.DepReturnArrival, d), 7);
    io.Int(io.At(de.DepReturnArrival2, d), 7);
    io.Int(io.At(de.DepFirstPortion, d), 5);
    io.Int(io.At(de.DepType, d), 3);
    io.Text(io.At(de.DepDestName, d), kPlaceTextLength);
    io.EndLine();
    io.Text(io.At(de.DepSpareCode, d), kSpareCodeLength);
    io.EndLine();
  }

  TTrafficGroups& tr = g.TrafficGroups;
  for (int32_t t = 1; t <= tr.TrafficCount; ++t) {
    io.Int(io.At(tr.TrafficPlace, t), 3);
    io.Int(io.At(tr.TrafficDeparture, t), 5);
    io.Int(io.At(tr.TrafficPortion, t), 5);
    io.Int(io.At(tr.TrafficWorkTimer, t), 6);
    io.Int(io.At(tr.TrafficVehicles, t), 4);
    io.Int(io.At(tr.TrafficType, t), 3);
    io.Text(io.At(tr.TrafficCode, t), kTrainCodeLength);
    io.EndLine();
  }

  TPortions& po = g.Portions;
  for (int32_t p = 1; p <= po.PortionCount; ++p) {
    io.Int(io.At(po.PortionArrival, p), 5);
    io.Int(io.At(po.PortionTraffic, p), 5);
    io.Int(io.At(po.PortionDeparture, p), 5);
    io.Int(io.At(po.PortionRoad, p), 5);
    io.Int(io.At(po.PortionLength, p), 4);
    io.Int(io.At(po.PortionNextInChain, p), 5);
    io.Int(io.At(po.PortionPrevInChain, p), 5);
    io.Int(io.At(po.PortionNextOfDeparture, p), 5);
    io.Int(io.At(po.PortionPrevOfDeparture, p), 5);
    io.Int(io.At(po.PortionState, p), 3);
    io.Int(io.At(po.PortionCoupled, p), 3);
    io.EndLine();
  }

  // The road table always has 508 entries; their number is not written.
  TRoads& ro = g.Roads;
  for (int32_t r = 1; r <= kRoadEntryCount; ++r) {
    for (int32_t end = 1; end <= 2; ++end) {
      io.Int(io.At(ro.RoadEndCoupleTimer, r)[end], 3);
      io.Int(io.At(ro.RoadEndCoupled, r)[end], 2);
      io.Int(io.At(ro.RoadEndOuterCoupleTimer, r)[end], 3);
      io.Int(io.At(ro.RoadEndOuterCoupled, r)[end], 2);
    }
    for (int32_t k = 1; k <= kLocoSlotCount; ++k) io.Int(io.At(ro.RoadLocoSlots, r)[k], 4);
    io.Int(io.At(ro.RoadOccupant, r), 5);
    io.Int(io.At(ro.RoadOccupant2, r), 5);
    io.Int(io.At(ro.RoadTimer, r), 6);
    io.Int(ro.RoadLength[r], 4);
    io.Int(io.At(ro.RoadState, r), 3);
    io.Int(io.At(ro.RoadState2, r), 3);
    io.EndLine();
  }

  for (int32_t e = 1; e <= kRouteElementCount; ++e) {
    io.Int(io.At(g.RouteElements.ElementTimer, e), 4);
    io.EndLine();
  }
  io.Int(g.RouteElements.StaffTimer[1], 5);
  io.EndLine();

  TLightEngineDeps& le = g.LightEngineDeps;
  for (int32_t i = 1; i <= le.LightEngineDepCount; ++i) {
    io.Int(le.LightEngineDep[i], 5);
    io.Int(le.LightEngineDepTime[i], 5);
    io.EndLine();
  }

  TReturningLocos& rl = g.ReturningLocos;
  for (int32_t i = 1; i <= kReturningLocoLines; ++i) {
    io.Int(rl.ReturningLoco[i], 5);
    io.Int(rl.ReturningLocoTime[i], 5);
    io.EndLine();
  }

  TLocos& lo = g.Locos;
  for (int32_t l = 1; l <= lo.LocoCount; ++l) {
    io.Int(lo.LocoDiagram[l], 4);
    io.Int(lo.LocoCondition[l], 3);
    io.Int(io.At(lo.LocoLocation, l), 5);
    io.Int(lo.LocoClass[l], 3);
    io.Int(lo.LocoArrivalDelay[l], 5);
    io.Int(lo.LocoServiceTimer[l], 7);
    io.Int(lo.LocoFacing[l], 3);
    io.Int(lo.LocoWatering[l], 3);
    io.Text(lo.LocoNumber[l], kRunningNumberLength);
    io.EndLine();
    io.Text(lo.LocoShed[l], kShedCodeLength);
    io.EndLine();
  }

  io.Int(g.AutoSaveOn, 2);
  io.EndLine();
}

// ------------------------------------------------------------ checking

void Require(bool ok) {
  if (!ok) throw TFormatFault{};
}

bool InRange(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }

// Everything read that indexes a table, a constant table or the road table,
// or that the clock depends on, is checked against what the file itself
// holds, so that the rules never reach outside a table. What the file holds
// of the layout, which is built once per run, must be the layout built.
class TSavedGameCheck {
 public:
  TSavedGameCheck(const TSavedGame& g, const TRoads& built) : g_(g), built_(built) {}

  void Run() const {
    CheckSession();
    CheckLocoNeeds();
    CheckPlaces();
    CheckArrivals();
    CheckDepartures();
    CheckTraffic();
    CheckPortions();
    CheckRoads();
    CheckLightEngineDeps();
    CheckReturningLocos();
    CheckLocos();
  }

 private:
  bool Arrival(int32_t a) const { return InRange(a, 0, g_.Arrivals.ArrivalCount); }
  bool Departure(int32_t d) const { return InRange(d, 0, g_.Departures.DepartureCount); }
  bool Traffic(int32_t t) const { return InRange(t, 0, g_.TrafficGroups.TrafficCount); }
  bool Portion(int32_t p) const { return InRange(p, 0, g_.Portions.PortionCount); }
  bool Loco(int32_t l) const { return InRange(l, 0, g_.Locos.LocoCount); }
  // Where an arrival or an entry road has no fixed loco yet.
  bool LocoOrNoneYet(int32_t l) const { return Loco(l) || l == kNoLocoYet; }
  static bool Place(int32_t p) { return InRange(p, 0, kLastPlace); }
  static bool Road(int32_t r) { return InRange(r, 0, kRoadEntryCount); }
  static bool TrainType(uint8_t type) { return type < kTrainTypeCount; }

  // The record a road's occupant names, by the state that says what it is.
  bool Occupant(int32_t occupant, TRoadState state) const {
    switch (state) {
      case rsArrival:
        return Arrival(occupant);
      case rsDeparture:
      case rsJoinedDeparture:
        return Departure(occupant);
      case rsCollieryLoading:
      case rsStock:
        return Portion(occupant);
      case rsTrafficWork:
        return Traffic(occupant);
      default: {
        // No state names it: it must at least be a record of some table.
        const int32_t largest = std::max({g_.Arrivals.ArrivalCount, g_.Departures.DepartureCount,
                                          g_.Portions.PortionCount, g_.TrafficGroups.TrafficCount});
        return InRange(occupant, 0, largest);
      }
    }
  }

  bool LocoLocation(int32_t where) const {
    const int32_t arrivals = g_.Arrivals.ArrivalCount;
    return InRange(where, 0, kRoadEntryCount) || InRange(where, kLocoOfArrivalBase, kLocoOfArrivalBase + arrivals) ||
           InRange(where, kSecondLocoOfArrivalBase, kSecondLocoOfArrivalBase + arrivals) ||
           InRange(where, kGoneWithDepartureBase, kGoneWithDepartureBase + g_.Departures.DepartureCount);
  }

  void CheckSession() const {
    // GameTime -1 would mean that no game is loaded. A session that ends
    // before it starts is no day the game can play. Mended: a clock past the
    // end was taken, though play saves no game there (the step that passes
    // the end ends the day, and saving with it); the loaded day ended at
    // once, every closing penalty shown again.
    const TClock& c = g_.Clock;
    Require(InRange(c.SessionStartTime, 0, kMinutesInDay));
    Require(InRange(c.SessionEndTime, c.SessionStartTime, kMinutesInDay));
    Require(InRange(c.GameTime, 0, c.SessionEndTime));
    // Every day has a points target; the session is rated against it.
    Require(g_.Scoring.PointsTarget > 0);
    Require(InRange(g_.Clock.StepsLeftInMinute, 1, 3));
    Require(std::find(std::begin(kLevels), std::end(kLevels), g_.Session.DifficultyLevel) != std::end(kLevels));
    Require(InRange(g_.Session.DayKind, dkWeekday, dkSunday));
    Require(InRange(g_.Scoring.LogLineCount, 0, kLargestLogLineCount));
    Require(Arrival(g_.ReturningLocos.ReturningLocoArrival));
  }

  void CheckLocoNeeds() const {
    const TLocoNeedEvents& n = g_.LocoNeeds;
    for (int32_t e = 1; e <= n.LocoNeedCount; ++e) {
      Require(Place(n.LocoNeedPlace[e]));
      Require(Loco(n.LocoNeedLoco[e]));
      Require(n.LocoNeedLevel[e] <= kLastLocoNeedLevel);
    }
  }

  void CheckPlaces() const {
    const TPlaces& pl = g_.Places;
    // A place's queue pointers start at 1, before any arrival is known.
    const int32_t last = std::max(g_.Arrivals.ArrivalCount, 1);
    for (int32_t p = 1; p <= kLastPlace; ++p) {
      for (const int32_t a : {pl.PlaceApproachingArrival[p], pl.PlaceNextPassArrival[p], pl.PlaceNextFreightArrival[p],
                              pl.PlaceLastArrival[p]}) {
        Require(InRange(a, 0, last));
      }
    }
  }

  void CheckArrivals() const {
    const TArrivals& ar = g_.Arrivals;
    for (int32_t a = 1; a <= ar.ArrivalCount; ++a) {
      Require(LocoOrNoneYet(ar.ArrLoco[a]) && LocoOrNoneYet(ar.ArrPilot[a]));
      Require(InRange(ar.ArrLocoCond[a], 0, 99));
      Require(Place(ar.ArrFromPlace[a]) && Place(ar.ArrAtPlace[a]));
      Require(TrainType(ar.ArrType[a]));
      Require(Portion(ar.ArrFirstPortion[a]));
      Require(InRange(ar.ArrTime[a], 0, kLatestBookedTime));
    }
  }

  void CheckDepartures() const {
    const TDepartures& de = g_.Departures;
    for (int32_t d = 1; d <= de.DepartureCount; ++d) {
      Require(Place(de.DepFromPlace[d]) && Place(de.DepToPlace[d]));
      Require(de.DepState[d] <= dsGone);
      Require(Road(de.DepRoad[d]));
      Require(LocoOrNoneYet(de.DepLoco[d]) && LocoOrNoneYet(de.DepPilot[d]));
      Require(InRange(de.DepPortionCount[d], 0, g_.Portions.PortionCount));
      Require(Arrival(de.DepReturnArrival[d]) && Arrival(de.DepReturnArrival2[d]));
      Require(Portion(de.DepFirstPortion[d]));
      Require(TrainType(de.DepType[d]));
      Require(InRange(de.DepTime[d], 0, kLatestBookedTime));
    }
  }

  void CheckTraffic() const {
    const TTrafficGroups& tr = g_.TrafficGroups;
    for (int32_t t = 1; t <= tr.TrafficCount; ++t) {
      Require(Place(tr.TrafficPlace[t]));
      Require(Departure(tr.TrafficDeparture[t]));
      Require(Portion(tr.TrafficPortion[t]));
      Require(tr.TrafficType[t] < kTrafficTypeCount);
    }
  }

  void CheckPortions() const {
    const TPortions& po = g_.Portions;
    for (int32_t p = 1; p <= po.PortionCount; ++p) {
      Require(Arrival(po.PortionArrival[p]) && Traffic(po.PortionTraffic[p]) && Departure(po.PortionDeparture[p]));
      Require(InRange(po.PortionRoad[p], -kLastPlace, kRoadEntryCount));
      Require(Portion(po.PortionNextInChain[p]) && Portion(po.PortionPrevInChain[p]));
      Require(Portion(po.PortionNextOfDeparture[p]) && Portion(po.PortionPrevOfDeparture[p]));
      Require(po.PortionState[p] <= psTakenIn);
    }
    CheckPortionList(po.PortionNextInChain.data(), po.PortionPrevInChain.data());
    CheckPortionList(po.PortionNextOfDeparture.data(), po.PortionPrevOfDeparture.data());
  }

  // A chain or a formation is a line of portions linked both ways: the rules
  // walk it to its end, so a one-way link or a circle would never let them
  // finish. With every link agreeing, a list is a line or a circle, and a
  // circle is the one with no head.
  void CheckPortionList(const int32_t* next, const int32_t* prev) const {
    const int32_t n = g_.Portions.PortionCount;
    for (int32_t p = 1; p <= n; ++p) {
      Require(next[p] != p && prev[p] != p);
      Require(next[p] == 0 || prev[next[p]] == p);
      Require(prev[p] == 0 || next[prev[p]] == p);
    }
    std::vector<bool> reached(static_cast<size_t>(n) + 1, false);
    for (int32_t p = 1; p <= n; ++p) {
      if (prev[p] != 0) continue;
      for (int32_t q = p; q != 0; q = next[q]) reached[static_cast<size_t>(q)] = true;
    }
    for (int32_t p = 1; p <= n; ++p) Require(reached[static_cast<size_t>(p)]);
  }

  void CheckRoads() const {
    const TRoads& ro = g_.Roads;
    for (int32_t r = 1; r <= kRoadEntryCount; ++r) {
      // Mended: a length read from the file replaced the built one for the
      // rest of the run, so that a damaged file could make every train too
      // long for a platform. The field is kept in the format and must agree.
      Require(ro.RoadLength[r] == built_.RoadLength[r]);
      for (int32_t k = 1; k <= kLocoSlotCount; ++k) Require(LocoOrNoneYet(ro.RoadLocoSlots[r][k]));
      Require(ro.RoadState[r] <= rsJoinedDeparture && ro.RoadState2[r] <= rsJoinedDeparture);
      // A road whose locos come or go keeps its content's state on its approach entry.
      TRoadState kind = ro.RoadState[r];
      if (r <= kLastRoad && (kind == rsLocoArriving || kind == rsVacating)) kind = ro.RoadState[ApproachEntryOf(r)];
      Require(Occupant(ro.RoadOccupant[r], kind));
      Require(Occupant(ro.RoadOccupant2[r], ro.RoadState2[r]));
    }
  }

  void CheckLightEngineDeps() const {
    const TLightEngineDeps& le = g_.LightEngineDeps;
    for (int32_t i = 1; i <= le.LightEngineDepCount; ++i) Require(Departure(le.LightEngineDep[i]));
  }

  void CheckReturningLocos() const {
    for (int32_t i = 1; i <= kReturningLocoLines; ++i) Require(Loco(g_.ReturningLocos.ReturningLoco[i]));
  }

  void CheckLocos() const {
    const TLocos& lo = g_.Locos;
    for (int32_t l = 1; l <= lo.LocoCount; ++l) {
      Require(lo.LocoCondition[l] <= lcOutForDay);
      Require(LocoLocation(lo.LocoLocation[l]));
      Require(lo.LocoClass[l] < kLocoClassCount);
    }
  }

  const TSavedGame& g_;
  const TRoads& built_;
};

// ------------------------------------------------------------ saving

// Writes the whole running game to path; false, with the previous file at
// path kept, when any of it could not be written.
bool WriteSavedGame(const std::string& path) {
  std::unique_ptr<TSavedGame> g = CaptureRunningGame();
  TSaveWriter writer;
  writer.Int(g->Scoring.Score, 5);
  writer.Text(SystemInfo.ProgramDate, kProgramDateCapacity);
  writer.EndLine();
  writer.Text(SystemInfo.SimCode, kSimCodeCapacity);
  writer.EndLine();
  TransferGame(writer, *g);
  return platform::ReplaceWholeFile(path, writer.Contents());
}

bool AutoSaveFailureReported = false;

// ------------------------------------------------------------ loading

// A train the file holds on road 91 goes to road 100 with its locos and
// inner couplings; the locos' locations follow when the settled roads' are
// refreshed.
void MoveTrainOffOldSiding() {
  const int32_t from = kOldSidingRoad;
  const int32_t to = kSidingRoad;
  if (Roads.RoadState[from] == rsEmpty) return;
  // Mended: the train's portions and its departure kept naming road 91, so
  // the stock stood on one road and said it stood on another.
  for (int32_t p = 1; p <= Portions.PortionCount; ++p) {
    if (Portions.PortionRoad[p] == from) Portions.PortionRoad.Write(p) = to;
  }
  for (int32_t d = 1; d <= Departures.DepartureCount; ++d) {
    if (Departures.DepRoad[d] == from) Departures.DepRoad.Write(d) = to;
  }
  Roads.RoadState.Write(to) = Roads.RoadState[from];
  Roads.RoadOccupant.Write(to) = Roads.RoadOccupant[from];
  Roads.RoadLocoSlots.Write(to) = Roads.RoadLocoSlots[from];
  for (int32_t end = 1; end <= 2; ++end) Roads.RoadEndCoupled.Write(to)[end] = Roads.RoadEndCoupled[from][end];
  Roads.RoadState.Write(from) = rsEmpty;
  Roads.RoadOccupant.Write(from) = 0;
  for (int32_t k = 1; k <= 4; ++k) Roads.RoadLocoSlots.Write(from)[k] = 0;
  for (int32_t end = 1; end <= 2; ++end) Roads.RoadEndCoupled.Write(from)[end] = false;
}

bool RefuseFile(const char* why) {
  ReportError(why);
  return false;
}

}  // namespace

bool SaveGame() {
  Clock.StepRequested = false;
  if (!WriteSavedGame(SystemInfo.SaveFileName)) {
    ReportError(kUnableToWrite);
    Clock.SessionOver = false;
    return false;
  }
  ClearStatusLine();
  UseNoticeColours();
  WriteText(kSavedNotice + SystemInfo.SaveFileName);
  DelayMs(kSavedNoticeMs);
  ClearStatusLine();
  CancelSpeedUp();
  Clock.SkipNextStep = true;
  return true;
}

// Mended: a refused file used to leave the running game with the file's score
// (or 0) and with every value read before the bad one; the running game now
// changes only once the whole file has been read and checked.
bool LoadGame() {
  Clock.StepRequested = false;
  // Only a regular file can be a saved game: a pipe or a device chosen in the
  // Open dialog would block the read or never end.
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(SystemInfo.SaveFileName, ec);
  if (!std::filesystem::exists(status)) return RefuseFile(kNotFound);
  if (!std::filesystem::is_regular_file(status)) return RefuseFile(kNotInFormat);
  TextFile file;
  file.Reset(SystemInfo.SaveFileName);
  if (file.IOResult() != TextFile::kOk) return RefuseFile(kNotFound);

  std::unique_ptr<TSavedGame> g = CaptureRunningGame();
  TLoadReader reader(file);
  try {
    // An empty file reads as a score of 0 and then fails on the code.
    if (file.Eof()) {
      g->Scoring.Score = 0;
    } else {
      std::string programDate;
      reader.Int(g->Scoring.Score, 5);
      reader.Text(programDate, kProgramDateCapacity);
      reader.EndLine();
    }
  } catch (const TFormatFault&) {
    return RefuseFile(kNotInFormat);
  }

  std::string code;
  try {
    if (!file.Eof()) {
      reader.Text(code, kSimCodeCapacity);
      reader.EndLine();
    }
  } catch (const TFormatFault&) {
    code.clear();
  }
  if (code != SystemInfo.SimCode) return RefuseFile(kOtherSimulation);

  try {
    TransferGame(reader, *g);
    TSavedGameCheck(*g, Roads).Run();
  } catch (const TFormatFault&) {
    return RefuseFile(kNotInFormat);
  }
  for (int32_t d = 1; d <= g->Departures.DepartureCount; ++d) {
    if (g->Departures.DepDestName[d] == "spare") g->Departures.DepState.Write(d) = dsGone;
  }

  // The loaded game is put in place as it will run, judged by the rules that
  // hold between any two steps of play, and taken back if it breaks one:
  // values each within their table can still make a game no play could
  // reach, such as a loco in two places or a timer below 0.
  const std::unique_ptr<TSavedGame> running = CaptureRunningGame();
  ReplaceRunningGame(*g);
  MoveTrainOffOldSiding();
  RefreshRoadLocoLocations();
  if (!invariants::FirstViolation().empty()) {
    ReplaceRunningGame(*running);
    // The running game's speed as it was, not clamped as a file's is.
    Settings.Speed = running->Speed;
    return RefuseFile(kNotInFormat);
  }
  // Mended: a loaded game starts with an empty message history, as a new
  // game does; ReLoad and Resume listed the messages of the game replaced.
  ClearMessageHistory();
  AssignTrainNames();
  return true;
}

bool ConfirmQuit() {
  const bool yes = AskYesNo(kQuitQuestion);
  Loop.QuitConfirmed = yes;
  Clock.SessionOver = yes;
  return yes;
}

std::string AutoSaveFileName() { return (std::filesystem::path(SystemInfo.SaveDir) / kAutoSaveName).string(); }

void AutoSaveGame() {
  if (WriteSavedGame(AutoSaveFileName())) return;
  if (AutoSaveFailureReported) return;
  AutoSaveFailureReported = true;
  ReportError(kUnableToWrite);
}

void BindAutoSave() {
  AutoSaveFailureReported = false;
  ShellHooks.AutoSave = AutoSaveGame;
}
