#include "core/rules/step_check.h"

#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/rules/standing_rules.h"
#include "core/services/messages.h"
#include "core/services/settings.h"
#include "core/services/system.h"
#include "core/services/text_screen.h"
#include "core/tables/input_state.h"
#include "core/tables/kept_answer.h"
#include "core/tables/random.h"

namespace {

// One global object of the running game as the check last saw it: its
// bytes, to find at once whether anything in it was written since, and a
// copy of its value, to put it back. Whole, as its type has it: a column or
// a count added to the type is in here with nothing named.
template <typename T>
class TSeenObject {
 public:
  // The copy is made, never assigned: assigning a counted table counts.
  TSeenObject(const char* name, T& live) : name_(name), live_(live), value_(std::in_place, live) { TakeBytes(); }

  // Nothing in it was written since it was seen: its bytes stand. A text
  // too long to be held in its own bytes and edited in place to another of
  // the same length leaves them standing; every other write is seen.
  [[nodiscard]] bool Stands() const { return std::memcmp(static_cast<const void*>(&live_), bytes_, sizeof(T)) == 0; }

  // Seen afresh where it changed since.
  void Follow() {
    if (Stands()) return;
    value_.emplace(live_);
    TakeBytes();
  }

  // Put back as it was seen; answers whether it now equals what was seen.
  [[nodiscard]] bool PutBack() {
    live_ = *value_;
    TakeBytes();
    return live_ == *value_;
  }

  const char* Name() const { return name_; }

 private:
  void TakeBytes() { std::memcpy(bytes_, static_cast<const void*>(&live_), sizeof(T)); }

  const char* name_;
  T& live_;
  std::optional<T> value_;
  unsigned char bytes_[sizeof(T)];
};

// The random sequence, whose one word is kept behind its own calls.
class TSeenRandom {
 public:
  [[nodiscard]] bool Stands() const { return RandomState() == word_; }
  void Follow() { word_ = RandomState(); }
  [[nodiscard]] bool PutBack() {
    SetRandomState(word_);
    return Stands();
  }
  const char* Name() const { return "the random sequence"; }

 private:
  uint64_t word_ = RandomState();
};

// Every global table and variable of the running game that a road's step
// can reach, each whole. The counts of the counted tables come last, so
// that putting a counted table back, which counts, is itself put back.
// Left out, as no state of the game: the shell's bindings (ShellHooks, set
// once at start-up), the kept answers, which their own check asks afresh,
// and the check's own switches (KeptAnswersChecked, CheckDepth, the fault
// handler). A test holds this list to every global the game's logic
// declares (tests/core/rules/step_check_test.cpp).
#define GLENVARR_SEEN(object) TSeenObject<decltype(object)>(#object, object)
auto SeenGame() {
  return std::make_tuple(
      GLENVARR_SEEN(Arrivals), GLENVARR_SEEN(Departures), GLENVARR_SEEN(TrafficGroups), GLENVARR_SEEN(Portions),
      GLENVARR_SEEN(Roads), GLENVARR_SEEN(RouteElements), GLENVARR_SEEN(Locos), GLENVARR_SEEN(Places),
      GLENVARR_SEEN(LocoNeeds), GLENVARR_SEEN(LightEngineDeps), GLENVARR_SEEN(ReturningLocos),
      GLENVARR_SEEN(NamedTrains), GLENVARR_SEEN(Clock), GLENVARR_SEEN(Session), GLENVARR_SEEN(Scoring),
      GLENVARR_SEEN(Alerts), GLENVARR_SEEN(Loop), GLENVARR_SEEN(MoveCommand), GLENVARR_SEEN(MoveFlags),
      GLENVARR_SEEN(Input), GLENVARR_SEEN(TextScreen), GLENVARR_SEEN(TextCursor), GLENVARR_SEEN(MessageHistory),
      GLENVARR_SEEN(Settings), GLENVARR_SEEN(SettingsFileReadWhole), GLENVARR_SEEN(SystemInfo), TSeenRandom(),
      GLENVARR_SEEN(RoadChanges), GLENVARR_SEEN(RoadTimerChanges), GLENVARR_SEEN(TrainChanges),
      GLENVARR_SEEN(LocoLocationChanges), GLENVARR_SEEN(ElementTimerChanges), GLENVARR_SEEN(TimerCountDowns));
}
#undef GLENVARR_SEEN

using TSeenGame = decltype(SeenGame());

// Seen once, when the first check runs, and followed from then on.
TSeenGame& Seen() {
  static TSeenGame seen = SeenGame();
  return seen;
}

void FollowGame() {
  std::apply([](auto&... object) { (object.Follow(), ...); }, Seen());
}

// The names of the objects written since they were seen, which are put
// back; empty when nothing was written. Putting a counted table back counts,
// so a count is put back after, and named only where the step changed it.
// An object that does not equal what was seen once put back is named so.
std::string PutBackWhatChanged() {
  std::string changed;
  std::apply(
      [&changed](auto&... object) {
        const auto name = [&changed](auto& seen) {
          if (!seen.Stands()) changed += (changed.empty() ? "" : ", ") + std::string(seen.Name());
        };
        (name(object), ...);
        if (changed.empty()) return;
        const auto putBack = [&changed](auto& seen) {
          if (!seen.Stands() && !seen.PutBack()) changed += "; " + std::string(seen.Name()) + " not put back";
        };
        (putBack(object), ...);
      },
      Seen());
  return changed;
}

// A road's step that throws leaves the game as it was seen all the same.
class TPutBackOnThrow {
 public:
  TPutBackOnThrow() = default;
  TPutBackOnThrow(const TPutBackOnThrow&) = delete;
  TPutBackOnThrow& operator=(const TPutBackOnThrow&) = delete;
  ~TPutBackOnThrow() {
    if (std::uncaught_exceptions() == throwing_) return;
    kept_answers::ShownInCheck = false;
    static_cast<void>(PutBackWhatChanged());
  }

 private:
  int throwing_ = std::uncaught_exceptions();
};

std::string RoadNamed(int32_t r) {
  return "road " + std::to_string(r) + " (" + Roads.RoadCode[r] + "), states " +
         std::to_string(Roads.RoadState[r]) + " and " + std::to_string(Roads.RoadState2[r]) + ", timer " +
         std::to_string(Roads.RoadTimer[r]) + (CouplingTimed(r) ? ", a coupling change timed" : "");
}

}  // namespace

void CheckPassedOverRoads(int32_t first, int32_t last, TStepTurn turn, const TRoadStep& step) {
  bool followed = false;
  for (int32_t r = first; r <= last; ++r) {
    if (!step.HasStepToDo(r)) continue;
    // Within one call nothing else runs between two roads, and each road's
    // check leaves the game as it was seen.
    if (!followed) FollowGame();
    followed = true;
    const int32_t current = MoveCommand.CurrentRoad;
    kept_answers::ShownInCheck = false;
    {
      const TPutBackOnThrow putBack;
      const kept_answers::TInCheck inCheck;
      step.Step(r, turn);
    }
    if (MoveCommand.CurrentRoad == r) MoveCommand.CurrentRoad = current;
    const bool shown = kept_answers::ShownInCheck;
    kept_answers::ShownInCheck = false;
    const std::string changed = PutBackWhatChanged();
    if (changed.empty() && !shown) continue;
    // Named as it was before its step, which is put back.
    const std::string fault = "a road passed over had a step to do: " + RoadNamed(r) + ", rules acting " +
                              step.RulesActingOn(r, Roads.RoadState[r]) +
                              (changed.empty() ? "" : "; it wrote " + changed) +
                              (shown ? "; it showed, played or waited for something" : "");
    kept_answers::Report(fault.c_str(), {__FILE__, __LINE__});
  }
}

std::vector<std::string> GameObjectsChecked() {
  std::vector<std::string> names;
  std::apply([&names](const auto&... object) { (names.emplace_back(object.Name()), ...); }, Seen());
  return names;
}
