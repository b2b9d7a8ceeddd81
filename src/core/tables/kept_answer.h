#pragma once

#include <cstdint>
#include <limits>

#include "core/tables/counted_rows.h"
#include "core/tables/game_state.h"

// A kept answer: what a rule answered, kept with what it was worked out
// from and handed back while that stands, so that the rule is not asked
// again. What it was worked out from is a From value, most often the sum
// of the counts of the counted tables the rule reads (counted_rows.h), and,
// where the rule asks the clock, the step of the day its answer stands till.
// The rule only reads: it answers, and writes no table, raises no alert and
// moves no clock. A rule whose answer is "nothing to do" may instead do it,
// answering whether it did nothing: while its answer stands it is not done.
//
// While KeptAnswersChecked is on (the test build's default) every use of a
// kept answer asks the rule afresh too and stops the program if the two
// differ or the rule wrote anything; a rule asked within such a check keeps
// nothing and uses no kept answer, so that the check is the rule alone.
// Switched off, the test build takes the path the shipped program takes.

#ifdef NDEBUG
inline bool KeptAnswersChecked = false;
#else
inline bool KeptAnswersChecked = true;
#endif

// The step of the day the clock stands at, counted from midnight: the unit
// in which a kept answer says how long it stands.
inline int32_t StepOfDay() { return Clock.GameTime * kStepsPerMinute + (kStepsPerMinute - Clock.StepsLeftInMinute); }
inline constexpr int32_t FirstStepOfMinute(int32_t minute) { return minute * kStepsPerMinute; }
inline constexpr int32_t kStandsForEver = std::numeric_limits<int32_t>::max();

// A rule's answer with the step of the day it stands till (the first step
// at which the rule could answer otherwise, all else standing).
template <typename Answer>
struct TStandingTill {
  Answer Value{};
  int32_t Until = kStandsForEver;
};

namespace kept_answers {

// Where a kept answer is used: the file and line of the use.
struct TWhere {
  const char* File;
  int Line;
};

// What a check found wrong, with the place the kept answer is used. Stops
// the program unless a test has put its own handler here.
inline void (*Fault)(const char* what, const TWhere& where) = nullptr;
void Report(const char* what, const TWhere& where);

// Within a check, every rule is asked afresh and nothing is kept.
inline int CheckDepth = 0;

// A check runs for the lifetime of one: CheckDepth is raised, and lowered
// again however the check ends, a throw included.
class TInCheck {
 public:
  TInCheck() { ++CheckDepth; }
  TInCheck(const TInCheck&) = delete;
  TInCheck& operator=(const TInCheck&) = delete;
  ~TInCheck() { --CheckDepth; }
};

// Within a check nothing is shown, played or waited for: a status line, a
// box, a sound or a wait for the player asked for there is passed over and
// marked here, for the check to find (core/services/messages.cpp). So no
// window event runs inside a check, and the player's input never meets a
// rule asked only to be checked.
inline bool ShownInCheck = false;
inline bool InCheck() { return CheckDepth > 0; }

// What a rule must leave as it found it.
struct TUntouched {
  uint64_t Changes = AllChanges();
  uint64_t CountDowns = TimerCountDowns;
  TAlerts AlertsSeen = Alerts;
  TClock ClockSeen = Clock;
  [[nodiscard]] bool Stands() const {
    return Changes == AllChanges() && CountDowns == TimerCountDowns && AlertsSeen == Alerts && ClockSeen == Clock;
  }
};

}  // namespace kept_answers

template <typename Answer, typename From = uint64_t>
class TKept {
 public:
  // The rule's answer for what it reads standing at from: work() answers it
  // with no clock to ask, and it stands while from does.
  template <typename Work>
  const Answer& Get(const From& from, Work&& work, const char* file = __builtin_FILE(),
                    int line = __builtin_LINE()) {
    return GetTill(
        from, 0, [&work] { return TStandingTill<Answer>{work(), kStandsForEver}; }, file, line);
  }

  // The same for a rule that asks the clock: work() answers a
  // TStandingTill, and its answer stands from the step of the day it was
  // worked out at (now) till that step.
  template <typename Work>
  const Answer& GetTill(const From& from, int32_t now, Work&& work, const char* file = __builtin_FILE(),
                        int line = __builtin_LINE()) {
    if (kept_answers::CheckDepth > 0) {
      // Asked within a check: the rule's answer, and nothing kept.
      unkept_ = work().Value;
      return unkept_;
    }
    if (since_ <= now && now < until_ && from == from_) {
      if (KeptAnswersChecked) Check(work, {file, line});
      return answer_;
    }
    const TStandingTill<Answer> found = work();
    answer_ = found.Value;
    since_ = now;
    until_ = found.Until;
    from_ = from;
    return answer_;
  }

 private:
  template <typename Work>
  void Check(Work& work, const kept_answers::TWhere& where) const {
    const kept_answers::TUntouched before;
    kept_answers::ShownInCheck = false;
    const TStandingTill<Answer> fresh = [&work] {
      const kept_answers::TInCheck inCheck;
      return work();
    }();
    if (!before.Stands()) kept_answers::Report("the rule wrote while it was checked", where);
    if (kept_answers::ShownInCheck) {
      kept_answers::ShownInCheck = false;
      kept_answers::Report("the rule showed, played or waited for something while it was checked", where);
    }
    if (!(fresh.Value == answer_)) kept_answers::Report("the kept answer is not the rule's", where);
    if (fresh.Until != until_) kept_answers::Report("the kept answer stands for a time the rule does not", where);
  }

  From from_{};
  // Nothing stands before anything is kept: no step of a day is this late.
  int32_t since_ = kStandsForEver;
  int32_t until_ = 0;
  Answer answer_{};
  Answer unkept_{};
};
