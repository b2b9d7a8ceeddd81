#include "core/rules/step_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/rules/roads.h"
#include "core/rules/standing_rules.h"
#include "core/services/messages.h"
#include "core/services/settings.h"
#include "core/services/sound_effects.h"
#include "core/services/text_screen.h"
#include "core/tables/game_state.h"
#include "core/tables/input_state.h"
#include "core/tables/kept_answer.h"
#include "core/tables/random.h"
#include "rules_fixture.h"
#include "support/kept_answer_faults.h"
#include "support/step_turn.h"

namespace {

// The rules of a faulty road's step, as rows of a table like the step's
// own: each acts on standing stock and says it waits, so that the step
// passes the road over, and then writes where no rule that waits may.
// Which write the one row makes is chosen by the case.
void (*Fault)() = nullptr;
void FaultyRule(int32_t /*r*/, TRoadState /*S2*/, TStepTurn /*turn*/) { Fault(); }
void Nothing(int32_t /*r*/, TRoadState /*S2*/, TStepTurn /*turn*/) {}
TStandingTill<bool> Waits(int32_t /*r*/) { return {true, kStandsForEver}; }

constexpr TStandingRule kFaultyRows[] = {
    {StatesOf({rsStock}), false, Nothing, Waits, "WaitsAndDoesNothing"},
    {StatesOf({rsStock}), false, FaultyRule, Waits, "WaitsAndWrites"},
};
using TFaultyRows = TStandingRules<kFaultyRows>;

bool HasStepToDo(int32_t r) { return TFaultyRows::AnyActsOn(r, Roads.RoadState[r]); }
void StepRoad(int32_t r, TStepTurn turn) {
  TFaultyRows::Apply(r, Roads.RoadState[r], Roads.RoadState2[r], turn);
  MoveCommand.CurrentRoad = r;
}
constexpr TRoadStep kFaultyStep{HasStepToDo, StepRoad, TFaultyRows::NamesActingOn};

class StepCheckTest : public RulesTest {
 protected:
  // A siding holding stock; the roads beside it hold nothing.
  static constexpr int32_t kRoad = 72;
  static constexpr int32_t kLoco = 1;

  StepCheckTest() {
    for (int32_t r = 1; r <= kLastRoad; ++r) ClearRoad(r);
    Roads.RoadState.Write(kRoad) = rsStock;
    Roads.RoadOccupant.Write(kRoad) = Portion(0, 0, Departure(1, 700, 14, 2), psReady);
    EXPECT_EQ(Loco(1), kLoco);
    Locos.LocoShed[kLoco] = "61A";
    NamedTrains.NamedTrainCount = 1;
    NamedTrains.NamedTrainName[1] = "The Fair Maid of the Northern Hills";
    MoveCommand.CurrentRoad = 40;
  }

  // The check of the roads around the faulty one, with fault set to the
  // write the faulty rule makes; answers the faults it found.
  std::vector<std::string> CheckWith(void (*fault)()) {
    Fault = fault;
    CheckPassedOverRoads(kRoad - 2, kRoad + 2, TStepTurnForTests::Make(), kFaultyStep);
    return faults_.Take();
  }

  TKeptAnswerFaults faults_;
};

// The road's step writes into a table no count sees, a count, a counted
// table behind its back, or shows or plays something: whatever it reaches,
// the check finds it, names the road, its states and the rules acting and
// what was written, and the game is as before it.
TEST_F(StepCheckTest, AWriteAnywhereTheStepReachesIsFoundNamedAndPutBack) {
  struct Case {
    const char* what;
    void (*fault)();
    const char* written;  // the object named in the fault
  };
  const Case cases[] = {
      {"a loco's shed", [] { Locos.LocoShed[kLoco] = "64B"; }, "wrote Locos"},
      {"a loco's number", [] { Locos.LocoNumber[kLoco] = "60001"; }, "wrote Locos"},
      {"a loco's condition", [] { Locos.LocoCondition[kLoco] = lcNeedsCoal; }, "wrote Locos"},
      {"a table's count", [] { ++Arrivals.ArrivalCount; }, "wrote Arrivals"},
      {"a named train's name", [] { NamedTrains.NamedTrainName[1] = "The Fair Maid of the Hills"; },
       "wrote NamedTrains"},
      {"the session", [] { Session.DifficultyLevel = 25; }, "wrote Session"},
      {"the settings", [] { Settings.Speed = kFastestSpeed; }, "wrote Settings"},
      {"the player's input", [] { Input.MouseClicked = true; }, "wrote Input"},
      {"the text screen", [] { TextScreen.MessageLine3 = "Work now complete"; }, "wrote TextScreen"},
      {"a counted table behind its back", [] { const_cast<int32_t&>(Departures.DepTime[1]) = 0; },
       "wrote Departures"},
      {"a counted table through its write", [] { Roads.RoadOccupant2.Write(kRoad) = 3; },
       "wrote Roads, RoadChanges"},
      {"the command in hand", [] { MoveCommand.TargetRoad = 5; }, "wrote MoveCommand"},
      {"the move's flags", [] { MoveFlags.JoinTarget = 9; }, "wrote MoveFlags"},
      {"a place", [] { ++Places.PlaceHoldCount[3]; }, "wrote Places"},
      {"the clock", [] { Clock.SpeedUpCountdown += 7; }, "wrote Clock"},
      {"the score", [] { Scoring.Score -= 5; }, "wrote Scoring"},
      {"the loop's flags", [] { Loop.RedrawAll = true; }, "wrote Loop"},
      {"a random draw", [] { static_cast<void>(Random(10)); }, "wrote the random sequence"},
      {"a warning", [] { ReportWarning("Loco coal required in SLC"); }, "wrote MessageHistory"},
      {"a sound", [] { PlaySoundEffect(seUrgent); }, "showed, played or waited for something"},
  };
  // Whether the game is as it was before the check, in every object a case
  // writes and in the counts of the counted tables.
  struct Before {
    TLocos locos = Locos;
    TArrivals arrivals = Arrivals;
    TDepartures departures = Departures;
    TRoads roads = Roads;
    TNamedTrains named = NamedTrains;
    TSession session = Session;
    TSettings settings = Settings;
    TInputState input = Input;
    TTextScreen screen = TextScreen;
    TMoveCommand command = MoveCommand;
    TMoveFlags flags = MoveFlags;
    TPlaces places = Places;
    TClock clock = Clock;
    TScoring scoring = Scoring;
    TLoopFlags loop = Loop;
    TMessageHistoryEntry messages = MessageHistory;
    uint64_t random = RandomState();
    uint64_t changes = AllChanges();
    bool Stands() const {
      return locos == Locos && arrivals == Arrivals && departures == Departures && roads == Roads &&
             named == NamedTrains && session == Session && settings == Settings && input == Input &&
             screen == TextScreen && command == MoveCommand && flags == MoveFlags && places == Places &&
             clock == Clock && scoring == Scoring && loop == Loop && messages == MessageHistory &&
             random == RandomState() && changes == AllChanges();
    }
  };
  ASSERT_TRUE(CheckWith([] {}).empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Before before;
    const int shownBefore = static_cast<int>(platform.dialogs.Calls().size());
    const int pumpedBefore = platform.app.ProcessMessagesCalls();
    const std::vector<std::string> found = CheckWith(c.fault);
    ASSERT_EQ(found.size(), 1u);
    const std::string& fault = found[0];
    EXPECT_NE(fault.find("road 72 (" + Roads.RoadCode[kRoad] + "), states 4 and 0, timer 0, rules acting"), std::string::npos)
        << fault;
    EXPECT_NE(fault.find("rules acting WaitsAndDoesNothing, WaitsAndWrites"), std::string::npos) << fault;
    EXPECT_NE(fault.find(c.written), std::string::npos) << fault;
    EXPECT_EQ(fault.find("not put back"), std::string::npos) << fault;
    EXPECT_TRUE(before.Stands());
    EXPECT_EQ(static_cast<int>(platform.dialogs.Calls().size()), shownBefore);
    EXPECT_EQ(platform.app.ProcessMessagesCalls(), pumpedBefore);
  }
}

// Inside a check no window event runs and nothing waits for the player,
// whether messages are status lines or boxes: the player's clicks and keys
// are left for the game, and the check fails on what was shown.
TEST_F(StepCheckTest, NoEventRunsInsideACheck) {
  for (const bool boxes : {true, false}) {
    SCOPED_TRACE(boxes ? "boxes" : "status lines");
    Settings.WaitOnError = boxes;
    bool eventRan = false;
    platform.app.After(0, [&eventRan] { eventRan = true; });
    const int pumpedBefore = platform.app.ProcessMessagesCalls();
    const std::vector<std::string> found = CheckWith([] {
      ReportError("Points not set");
      WaitForClickOrKey();
      static_cast<void>(AskYesNo("Abandon the move?"));
    });
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find("showed, played or waited for something"), std::string::npos) << found[0];
    EXPECT_FALSE(eventRan);
    EXPECT_EQ(platform.app.ProcessMessagesCalls(), pumpedBefore);
    EXPECT_TRUE(platform.dialogs.Calls().empty());
    EXPECT_FALSE(kept_answers::InCheck());
    platform.app.ProcessMessages();
    EXPECT_TRUE(eventRan);
  }
}

// A road's step that throws inside the check leaves no check raised and
// the game as it was; the next check finds what it finds.
TEST_F(StepCheckTest, AThrowInsideACheckLeavesItEndedAndTheGamePutBack) {
  const int32_t arrivals = Arrivals.ArrivalCount;
  EXPECT_THROW(CheckWith([] {
                 Locos.LocoShed[kLoco] = "64B";
                 ++Arrivals.ArrivalCount;
                 throw std::runtime_error("a rule gave up");
               }),
               std::runtime_error);
  EXPECT_FALSE(kept_answers::InCheck());
  EXPECT_EQ(Locos.LocoShed[kLoco], "61A");
  EXPECT_EQ(Arrivals.ArrivalCount, arrivals);
  EXPECT_TRUE(CheckWith([] {}).empty());
  EXPECT_EQ(CheckWith([] { Session.DayKind = dkSunday; }).size(), 1u);
}

// Without a test's handler the checked build stops there, saying so.
TEST_F(StepCheckTest, TheCheckedBuildStopsOnAWriteOutsideTheCounts) {
  EXPECT_DEATH(
      {
        kept_answers::Fault = nullptr;
        Fault = [] { Locos.LocoShed[kLoco] = "64B"; };
        CheckPassedOverRoads(kRoad, kRoad, TStepTurnForTests::Make(), kFaultyStep);
      },
      "road 72 .*rules acting WaitsAndDoesNothing, WaitsAndWrites; it wrote Locos");
}

// Every writable global object the game's logic declares (its libraries'
// .data and .bss, as objdump names them), less what the compilers and the
// sanitizers add.
std::set<std::string> GlobalsOfTheLogic() {
  std::set<std::string> found;
  FILE* table = popen("objdump -t -C " GLENVARR_LOGIC_LIBRARIES " 2>/dev/null", "r");
  if (table == nullptr) return found;
  char line[4096];
  while (std::fgets(line, sizeof line, table) != nullptr) {
    std::string text(line);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    // "<address> <flags> O <section>\t<size> [.hidden ]<name>"
    const size_t tab = text.find('\t');
    if (tab == std::string::npos || text.find(" O ") == std::string::npos) continue;
    const std::string section = text.substr(text.rfind(' ', tab) + 1, tab - text.rfind(' ', tab) - 1);
    const bool writable = section.starts_with(".bss") ||
                          (section.starts_with(".data") && !section.starts_with(".data.rel.ro"));
    if (!writable) continue;
    std::string name = text.substr(text.find(' ', tab) + 1);
    if (name.starts_with(".hidden ")) name = name.substr(8);
    const bool added = name.starts_with(".") || name.starts_with("_") || name.starts_with("guard variable") ||
                       name.find("__asan") != std::string::npos || name.find("__odr_asan") != std::string::npos ||
                       name.starts_with("DW.ref");
    if (!added) found.insert(name);
  }
  pclose(table);
  return found;
}

// A global that a road's step could write and the check does not compare
// would let the checked day part from the shipped one unseen: every one
// the logic declares is compared, or is here with why it is not.
TEST(StepCheckReachTest, EveryGlobalOfTheLogicIsComparedOrSaidWhyNot) {
  const std::set<std::string> notCompared = {
      // The random sequence's word, compared through RandomState.
      "(anonymous namespace)::gState",
      // Kept answers: each is asked afresh at every use by its own check,
      // and keeps nothing within one.
      "(anonymous namespace)::KeptRoadAlerts", "(anonymous namespace)::KeptRoadsToStep",
      "(anonymous namespace)::KeptSidingStock", "(anonymous namespace)::RefreshSetNothing",
      "(anonymous namespace)::RouteTimersRun",
      // The check's own switches, its view of the game and its handler.
      "KeptAnswersChecked", "kept_answers::CheckDepth", "kept_answers::Fault", "kept_answers::ShownInCheck",
      "(anonymous namespace)::Seen()::seen",
      // The shell's bindings, set once at start-up.
      "ShellHooks",
      // The step's guard against a step inside a step.
      "SimulationStep()::stepping",
      // Built once on first use and only read after: the area plans, the
      // blanks of the screen's texts and the fallback font's name.
      "CollieriesPlan()::plan", "JunctionPlan()::plan", "MiddlePlan()::plan", "NorthPlan()::plan",
      "SouthPlan()::plan", "(anonymous namespace)::Spaces60", "platform::kFallbackFixedFamily[abi:cxx11]",
  };
  const std::vector<std::string> compared = GameObjectsChecked();
  const std::set<std::string> found = GlobalsOfTheLogic();
  ASSERT_TRUE(found.contains("Arrivals")) << "objdump found none of the game's globals";
  for (const std::string& name : found) {
    EXPECT_TRUE(notCompared.contains(name) || std::find(compared.begin(), compared.end(), name) != compared.end())
        << name << " is a global of the game's logic that the check of the roads passed over does not compare";
  }
}

}  // namespace
