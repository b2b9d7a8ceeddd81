#include "core/tables/kept_answer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/services/sound_effects.h"
#include "core/tables/game_state.h"
#include "support/kept_answer_faults.h"
#include "support/step_turn.h"

namespace {

class KeptAnswerTest : public testing::Test {
 protected:
  KeptAnswerTest() {
    KeptAnswersChecked = true;
    Clock = TClock{};
    Clock.GameTime = 600;
    Roads.RoadTimer.Write(5) = 0;
  }
  ~KeptAnswerTest() override {
#ifdef NDEBUG
    KeptAnswersChecked = false;
#else
    KeptAnswersChecked = true;
#endif
  }

  // A rule over one road's timer, asked through a kept answer standing on
  // the roads' timers; counts how often the rule was asked.
  int32_t Asked(TKept<int32_t>& kept) {
    return kept.Get(RoadTimerChanges, [this] {
      ++asked;
      return Roads.RoadTimer[5];
    });
  }

  int32_t asked = 0;
  TKeptAnswerFaults faults;
};

// The rule is asked once while what it reads stands, and again once that
// is written; with the checks on it is asked at every use besides.
TEST_F(KeptAnswerTest, StandsWhileWhatItReadsStands) {
  for (const bool checked : {false, true}) {
    SCOPED_TRACE(checked ? "checked" : "shipped");
    KeptAnswersChecked = checked;
    TKept<int32_t> kept;
    asked = 0;
    Roads.RoadTimer.Write(5) = 7;
    EXPECT_EQ(Asked(kept), 7);
    EXPECT_EQ(Asked(kept), 7);
    EXPECT_EQ(asked, checked ? 2 : 1);
    // A countdown that does not run the timer out is no change: its rule
    // must not ask the timer's value, only whether it is 0.
    Roads.RoadTimer.CountDown(TStepTurnForTests::Make(), 5);
    EXPECT_EQ(Asked(kept), 7);
    Roads.RoadTimer.Write(5) = 3;
    EXPECT_EQ(Asked(kept), 3);
    EXPECT_EQ(asked, checked ? 4 : 2);
  }
  // So the countdown's 6 was found by the checked run, not the shipped one.
  EXPECT_EQ(faults.Take(), std::vector<std::string>{"the kept answer is not the rule's"});
}

// An answer that asks the clock stands from the step it was worked out at
// till the step it names, and no longer; a clock set back asks again.
TEST_F(KeptAnswerTest, AnAnswerThatAsksTheClockStandsTillTheStepItNames) {
  TKept<int32_t> kept;
  int32_t asked = 0;
  const auto minuteDue = [&asked] {
    ++asked;
    return TStandingTill<int32_t>{Clock.GameTime >= 602 ? 1 : 0, FirstStepOfMinute(602)};
  };
  KeptAnswersChecked = false;
  const auto ask = [&] { return kept.GetTill(RoadTimerChanges, StepOfDay(), minuteDue); };
  EXPECT_EQ(ask(), 0);
  Clock.GameTime = 601;
  Clock.StepsLeftInMinute = 1;
  EXPECT_EQ(ask(), 0);
  EXPECT_EQ(asked, 1);
  Clock.GameTime = 602;
  Clock.StepsLeftInMinute = kStepsPerMinute;
  EXPECT_EQ(ask(), 1);
  EXPECT_EQ(asked, 2);
  Clock.GameTime = 590;
  EXPECT_EQ(ask(), 0);
  EXPECT_EQ(asked, 3);
  EXPECT_TRUE(faults.Take().empty());
}

// A check is the rule alone: it writes nothing, and a kept answer asked
// within it is asked afresh and keeps nothing. What a check finds wrong is
// named.
TEST_F(KeptAnswerTest, TheChecksNameWhatIsWrongAndChangeNothing) {
  struct Case {
    const char* what;
    // What the rule does besides answering, the second time it is asked.
    std::function<void()> also;
    int32_t secondAnswer;
    int32_t secondUntil;
    const char* fault;
  };
  const Case cases[] = {
      {"a rule that only answers", [] {}, 1, kStandsForEver, nullptr},
      {"a table written", [] { Roads.RoadState.Write(9) = rsEmpty; }, 1, kStandsForEver,
       "the rule wrote while it was checked"},
      {"a timer counted down", [] { Roads.RoadTimer.CountDown(TStepTurnForTests::Make(), 5); }, 1, kStandsForEver,
       "the rule wrote while it was checked"},
      {"an alert raised", [] { Alerts.ScreenAlertLevel[2] = alDueSoon; }, 1, kStandsForEver,
       "the rule wrote while it was checked"},
      {"the clock moved", [] { Clock.SpeedUpCountdown = 4; }, 1, kStandsForEver, "the rule wrote while it was checked"},
      {"a sound asked for", [] { PlaySoundEffect(seNormal); }, 1, kStandsForEver,
       "the rule showed, played or waited for something while it was checked"},
      {"another answer", [] {}, 2, kStandsForEver, "the kept answer is not the rule's"},
      {"another time", [] {}, 1, 9000, "the kept answer stands for a time the rule does not"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Alerts = TAlerts{};
    Clock.SpeedUpCountdown = 0;
    Roads.RoadTimer.Write(5) = 3;
    TKept<int32_t> kept;
    // An answer the rule asks for, which answers how often it was asked.
    TKept<int32_t> inner;
    int32_t innerAsked = 0;
    const auto innerRule = [&innerAsked] { return ++innerAsked; };
    int32_t asked = 0;
    const auto rule = [&] {
      const bool again = asked++ > 0;
      inner.Get(RoadTimerChanges, innerRule);
      if (again) c.also();
      return TStandingTill<int32_t>{again ? c.secondAnswer : 1, again ? c.secondUntil : kStandsForEver};
    };
    EXPECT_EQ(kept.GetTill(RoadChanges, StepOfDay(), rule), 1);
    // Checked: the rule and the answer it asks for are asked again.
    EXPECT_EQ(kept.GetTill(RoadChanges, StepOfDay(), rule), 1);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(innerAsked, 2);
    const std::vector<std::string> found = faults.Take();
    if (c.fault == nullptr) {
      EXPECT_TRUE(found.empty());
    } else {
      EXPECT_EQ(found, std::vector<std::string>{c.fault});
    }
    // The inner answer still holds what it kept before the check.
    KeptAnswersChecked = false;
    EXPECT_EQ(inner.Get(RoadTimerChanges, innerRule), 1);
    KeptAnswersChecked = true;
  }
}

}  // namespace
