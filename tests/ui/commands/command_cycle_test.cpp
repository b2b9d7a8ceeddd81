#include "ui/commands/command_cycle.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/rules/roads.h"
#include "core/rules/through_working.h"
#include "core/services/messages.h"
#include "core/services/settings.h"
#include "core/tables/game_state.h"
#include "core/tables/input_state.h"
#include "support/c_locale.h"
#include "ui/commands/command_fixture.h"
#include "ui/commands/key_commands.h"
#include "ui/commands/origin_snapshot.h"

using platform::MouseButton;

namespace {

struct TTypedOrigin {
  std::optional<std::string> answer;
  int32_t road;  // the snapshot's road; 0: none taken
  std::vector<std::string> shown;
};

}  // namespace

TEST_F(CommandCycleTest, TypedOriginIsPaddedUpperCasedAndLooked) {
  const std::vector<TTypedOrigin> cases = {
      {"du", 1, {}},
      {"pl9", 68, {}},
      {"PL9x", 68, {}},
      {"zz", 0, {"No section ZZ "}},
      {"", 0, {}},
      {std::nullopt, 0, {}},
  };
  for (const TTypedOrigin& c : cases) {
    SCOPED_TRACE(c.answer.value_or("<Esc>"));
    Origin = TOriginSnapshot{};
    // The destination box, where the origin was found, is cancelled.
    EXPECT_EQ(TypeOriginOnly(c.answer), c.shown);
    EXPECT_EQ(Origin.Road, c.road);
    const auto& calls = platform.dialogs.Calls();
    ASSERT_GE(calls.size(), 1u);
    EXPECT_EQ(calls[0].caption, "Input Location");
    EXPECT_EQ(calls[0].text, "Enter the location to move from, or Esc to Cancel");
    if (c.road != 0) {
      ASSERT_EQ(calls.size(), 2u);
      EXPECT_EQ(calls[1].text, "Enter the location to move to, or action code, or Esc to Cancel");
    }
    EXPECT_FALSE(Input.LocationTyping);
    EXPECT_EQ(MoveCommand.CurrentRoad, 0);
    // A found origin is a command taken; a cancelled or unknown one is
    // neither a command nor a tick: the loop asks again before any step.
    EXPECT_FALSE(Loop.CycleDone);
  }
}

// Qt sets the C library to the player's locale; a Turkish one upper-cases
// no 'i', and the codes with an I in them were never found.
TEST_F(CommandCycleTest, TypedOriginIsUpperCasedAlikeUnderEveryLocale) {
  const CLocaleScope turkish = TurkishLocale();
  if (turkish.Name().empty()) GTEST_SKIP() << "no Turkish locale: " << kNoSuchLocale;
  const std::vector<TTypedOrigin> cases = {{"ci1", 170, {}}, {"fmi", 84, {}}, {"Cwi", 116, {}}};
  for (const TTypedOrigin& c : cases) {
    SCOPED_TRACE(*c.answer);
    Origin = TOriginSnapshot{};
    EXPECT_EQ(TypeOriginOnly(c.answer), c.shown);
    EXPECT_EQ(Origin.Road, c.road);
  }
}

TEST_F(CommandCycleTest, ATickAloneEndsThePassWithTheClockToRun) {
  const int64_t start = platform.app.NowMs();
  EXPECT_TRUE(Pass().empty());
  EXPECT_TRUE(Loop.CycleDone);
  // Speed 5: five seconds a step.
  EXPECT_GE(platform.app.NowMs(), start + 5000);
  EXPECT_LT(platform.app.NowMs(), start + 5200);
  EXPECT_FALSE(Input.TickDue);
  EXPECT_FALSE(platform.timer.Enabled());
  EXPECT_EQ(menus, (std::vector<bool>{true, false}));
  EXPECT_EQ(Row(31), "");
}

TEST_F(CommandCycleTest, TheTimerIsArmedAfreshEveryPassAtTheSpeedThen) {
  Pass();
  platform.app.ScriptKey(In(100), '-');
  Pass();
  EXPECT_EQ(Settings.Speed, 6);
  EXPECT_FALSE(Loop.CycleDone);
  const int64_t start = platform.app.NowMs();
  Pass();
  EXPECT_TRUE(Loop.CycleDone);
  // Speed 6: seven seconds a step.
  EXPECT_GE(platform.app.NowMs(), start + 7000);
  EXPECT_LT(platform.app.NowMs(), start + 7200);
  EXPECT_EQ(platform.timer.Interval(), 0);
}

TEST_F(CommandCycleTest, TheWaitShowsThePromptOfTheClock) {
  struct TPrompt {
    bool clockRunning;
    bool speededUp;
    std::string text;
  };
  const std::vector<TPrompt> cases = {
      {true, false, "Click mouse or press space bar for movement"},
      {false, false, "Click + sign to right of Single Step to advance clock"},
      {true, true, " Speeded up until next need for action"},
  };
  for (const TPrompt& c : cases) {
    SCOPED_TRACE(c.text);
    Settings.ClockRunning = c.clockRunning;
    Clock.SpeededUp = c.speededUp;
    std::string during;
    platform.app.At(In(50), [&] { during = Row(31); });
    platform.app.ScriptKey(In(100), 'x');
    Pass();
    EXPECT_EQ(during, c.text);
  }
}

TEST_F(CommandCycleTest, AKeyCommandIsCarriedOutAndAsksForAnotherPass) {
  platform.app.ScriptKey(In(300), 'q');
  Pass();
  EXPECT_TRUE(Clock.SessionOver);
  EXPECT_TRUE(Loop.CycleDone);
  Clock.SessionOver = false;
  platform.app.ScriptKey(In(300), 'X');
  Pass();
  EXPECT_FALSE(Loop.CycleDone);
  EXPECT_FALSE(Input.CommandPending);
}

TEST_F(CommandCycleTest, PlusInSingleStepAsksForOneStepWithTheMenusShut) {
  Settings.ClockRunning = false;
  platform.app.ScriptKey(In(300), '+');
  Pass();
  EXPECT_TRUE(Clock.StepRequested);
  EXPECT_TRUE(Loop.CycleDone);
  EXPECT_FALSE(platform.timer.Enabled());
  ASSERT_FALSE(menus.empty());
  EXPECT_FALSE(menus.back());
}

TEST_F(CommandCycleTest, TheSpeedButtonInSingleStepEndsTheWaitWithTheMenusShut) {
  Settings.ClockRunning = false;
  platform.app.At(In(300), [] { Button2Click(); });
  Pass();
  EXPECT_TRUE(Clock.StepRequested);
  EXPECT_TRUE(Loop.CycleDone);
  EXPECT_EQ(menus, (std::vector<bool>{true, false}));
}

TEST_F(CommandCycleTest, ACommandBarClickRunsTheCommand) {
  ClickCell(In(300), KeyCell(hsJunctionKey));
  Pass();
  EXPECT_EQ(Loop.CurrentScreen, arJunction);
  EXPECT_EQ(Loop.WindowHelpContext, 124);
  EXPECT_FALSE(Loop.CycleDone);
  EXPECT_TRUE(Loop.RedrawAll);
}

// What the player gives while a message holds the status line for its two
// seconds: the pass of a command that brought one forgets it as it ends; a
// message shown between passes, as the step shows its own, leaves it for the
// next pass. The help's page of messages promises both.
TEST_F(CommandCycleTest, InputWhileAMessageStandsIsLostAfterACommandAndKeptAfterAStep) {
  Settings.WaitOnError = false;
  struct TInput {
    const char* name;
    std::function<void(int64_t)> give;
    std::function<bool()> acted;
  };
  const std::vector<TInput> inputs = {
      {"a screen key", [this](int64_t at) { ClickCell(at, KeyCell(hsJunctionKey)); },
       [] { return Loop.CurrentScreen == arJunction; }},
      // Esc, two seconds on, takes back a kept first click.
      {"a road",
       [this](int64_t at) {
         ClickRoad(at, 105);
         platform.app.ScriptKeyDown(at + 2000, platform::kVkEscape);
       },
       [] { return Origin.Road == 105; }},
      {"the key -", [this](int64_t at) { platform.app.ScriptKey(at, '-'); }, [] { return Settings.Speed == 6; }},
  };
  for (const TInput& input : inputs) {
    for (const bool byCommand : {true, false}) {
      SCOPED_TRACE(std::string(input.name) + (byCommand ? ", the command's message" : ", the step's message"));
      Loop.CurrentScreen = arMiddle;
      Settings.Speed = 5;
      Origin = TOriginSnapshot{};
      if (byCommand) {
        // Two clicks on roads with no engine: "Nothing to move" ends the pass.
        ClickRoad(In(300), 68);
        ClickRoad(In(600), 67);
        input.give(In(1600));
        Pass();
      } else {
        input.give(In(1000));
        ReportWarning("A train has arrived at Station");
      }
      // The next pass takes what is kept, or ends with the clock's tick.
      Pass();
      EXPECT_EQ(input.acted(), !byCommand);
      Input.LocationTyping = false;
      Input.MouseClicked = false;
      Input.CommandPending = false;
    }
  }
}

TEST_F(CommandCycleTest, AClickOnNothingPromptsForTheOriginUntilARoadIsClicked) {
  const int32_t l = Loco(14);
  PutLoco(68, 3, l);
  Loop.CurrentScreen = arMiddle;
  // Blank space of the diagram, then the road, then a road busy elsewhere.
  platform.app.ScriptClick(In(300), CellX(99), CellY(2));
  std::string prompt;
  platform.app.At(In(500), [&] { prompt = Row(31); });
  ClickRoad(In(800), 68);
  platform.app.At(In(900), [] { Roads.RoadTimer.Write(105) = 5; });
  ClickRoad(In(1200), 105);
  EXPECT_EQ(Pass(), (std::vector<std::string>{"Only one action at a time per section, please"}));
  EXPECT_EQ(prompt, "Click on location to move from");
  EXPECT_EQ(Origin.Road, 68);
}

TEST_F(CommandCycleTest, AScreenLinkOrRosterBoardAsOriginIsFollowed) {
  Loop.CurrentScreen = arMiddle;
  int32_t link = 0;
  for (int32_t i = HotSpots.HotSpotGroupFirst[hgMiddleScreen]; i <= HotSpots.HotSpotGroupLast[hgMiddleScreen]; ++i) {
    if (IsScreenLinkId(HotSpots.HotSpotId[i])) link = i;
  }
  ASSERT_NE(link, 0);
  ClickCell(In(300), {HotSpots.HotSpotLeft[link], HotSpots.HotSpotTop[link]});
  Pass();
  EXPECT_EQ(Loop.CurrentScreen, ScreenOfLinkId(HotSpots.HotSpotId[link]));
  EXPECT_EQ(Loop.ScreenHelpContext, 121 + Loop.CurrentScreen);
  EXPECT_EQ(MoveCommand.CurrentRoad, 0);
}

// ------------------------------------------------------------ moves by typing

class TypedMoveTest : public CommandCycleTest {
 protected:
  // The player types the origin and the destination codes.
  // Each code is given only when its input box is shown, so that a pass
  // refused after the first leaves no answer for the next.
  std::vector<std::string> TypedMove(const std::string& from, const std::string& to) {
    platform.app.ScriptKey(In(200), ' ');
    AnswerNextInputBox(from, [this, to] { AnswerNextInputBox(to, nullptr); });
    std::vector<std::string> shown = Pass();
    platform.dialogs.WhileShown(nullptr);
    return shown;
  }

  void AnswerNextInputBox(const std::string& text, std::function<void()> then) {
    platform.dialogs.WhileShown([this, text, then] {
      if (platform.dialogs.Calls().back().type != platform::headless::ModalCall::Type::Input) {
        AnswerNextInputBox(text, then);
        return;
      }
      platform.dialogs.QueueText(text);
      if (then) then();
    });
  }
};

TEST_F(TypedMoveTest, ADestinationOnAnEntryRoadIsTheExitBesideIt) {
  const int32_t l = Loco(14);
  PutLoco(68, 2, l);
  // Only the exit dd (road 2) is busy.
  Roads.RoadTimer.Write(2) = 5;
  Loop.CurrentScreen = arNorth;
  ClickRoad(In(300), 68);
  ClickRoad(In(600), 1);
  EXPECT_EQ(Pass(), (std::vector<std::string>{"That route is not clear"}));
  EXPECT_EQ(MoveCommand.TargetRoad, 2);
}

TEST_F(TypedMoveTest, TheSameRoadAsDestinationActsInPlaceByItsKind) {
  struct TInPlace {
    std::string code;
    int32_t road;
    std::vector<std::string> shown;
    TRoadState after;
  };
  const std::vector<TInPlace> cases = {
      {"du", 1, {"No move possible within DU "}, rsEmpty},
      {"du1", 12, {"No move possible within DU1"}, rsEmpty},
      {"sl2", 39, {"No move possible within SL2"}, rsEmpty},
      {"sco", 20, {"No move possible within SCO"}, rsEmpty},
      {"pl9", 68, {}, rsLocoChangingEnds},
      {"stt", 25, {}, rsTurning},
  };
  for (const TInPlace& c : cases) {
    SCOPED_TRACE(c.code);
    // A class the Shore Road turntable takes.
    const int32_t l = Loco(26);
    PutLoco(c.road, 1, l);
    EXPECT_EQ(TypedMove(c.code, c.code), c.shown);
    EXPECT_EQ(Roads.RoadState[c.road], c.after);
  }
  // The loco runs round from end 1 to the inner slot of end 2.
  EXPECT_EQ(Roads.RoadLocoSlots[ApproachEntryOf(68)][3], Roads.RoadLocoSlots[68][1]);
  EXPECT_EQ(Roads.RoadTimer[68], 2);
  EXPECT_TRUE(Roads.RoadTimer[25] == 6 || Roads.RoadTimer[25] == 9);
}

TEST_F(TypedMoveTest, WithLocosAtBothEndsAMoveDownTakesEnd1AndUpEnd2) {
  const int32_t a = Loco(14);
  const int32_t b = Loco(14);
  PutLoco(68, 1, a);
  PutLoco(68, 4, b);
  // Both destinations busy: the move stops once its locos are chosen.
  Roads.RoadTimer.Write(13) = 5;
  Roads.RoadTimer.Write(105) = 5;
  TypedMove("pl9", "dd1");
  EXPECT_EQ(MoveCommand.MovingLoco, a);
  EXPECT_EQ(Origin.SelectedSlot, 1);
  TypedMove("pl9", "ul1");
  EXPECT_EQ(MoveCommand.MovingLoco, b);
  EXPECT_EQ(Origin.SelectedSlot, 4);
}

TEST_F(TypedMoveTest, ABusyDestinationRefusesTheMove) {
  const int32_t l = Loco(14);
  PutLoco(68, 1, l);
  struct TBusy {
    std::string to;
    int32_t road;
    TRoadState state;
    std::vector<std::string> shown;
  };
  const std::vector<TBusy> cases = {
      {"dd1", 13, rsEmpty, {"That route is not clear"}},
      {"ul1", 105, rsEmpty, {"Only one action at a time per section, please"}},
      {"ul1", 105, rsStock, {"Only one action at a time per section, please"}},
  };
  for (const TBusy& c : cases) {
    SCOPED_TRACE(c.to);
    Roads.RoadTimer.Write(c.road) = 4;
    Roads.RoadState.Write(c.road) = c.state;
    const int32_t score = Scoring.Score;
    EXPECT_EQ(TypedMove("pl9", c.to), c.shown);
    EXPECT_EQ(Scoring.Score, score - (c.road == 13 ? 1 : 0));
    Roads.RoadTimer.Write(c.road) = 0;
    Roads.RoadState.Write(c.road) = rsEmpty;
  }
}

// What a busy origin answers, by its state, whether the loco is coupled to
// the train, and whether what moves is still on the approach; "goes on"
// shows as the penalty of the busy running line DD1 beyond it.
TEST_F(TypedMoveTest, ABusyOriginAnswersByItsState) {
  const std::string goesOn = "That route is not clear";
  const std::string oneAtATime = "Only one action at a time per section, please";
  struct TBusyOrigin {
    const char* name;
    std::string code;
    int32_t road;
    TRoadState state;
    bool coupled;
    // The approach's state when the road is approaching; rsEmpty: nothing on it.
    TRoadState approach;
    std::string shown;
    std::string to = "dd1";
  };
  const std::vector<TBusyOrigin> cases = {
      {"arrival of its place, coupled", "pl9", 68, rsArrival, true, rsEmpty, "Please wait for the arrival to be ready"},
      {"arrival of its place, uncoupled", "pl9", 68, rsArrival, false, rsEmpty, goesOn},
      {"arrival for elsewhere", "ul1", 105, rsArrival, false, rsEmpty, oneAtATime, "pl9"},
      {"traffic work", "pl9", 68, rsTrafficWork, true, rsEmpty, goesOn},
      {"stock coming in, moved on", "pl9", 68, rsApproaching, false, rsStock, goesOn},
      {"arrival of its place coming in", "pl9", 68, rsApproaching, false, rsArrival, "This train calls at Station"},
      {"departure coming in", "pl9", 68, rsApproaching, false, rsDeparture, "Please let it come to a stand first"},
      {"readied, coupled", "pl9", 68, rsTurning, true, rsEmpty, "Please wait for the train to be ready"},
      {"readied in a siding, coupled", "syn", 9, rsTurning, true, rsEmpty,
       "Please wait for the loading/shunting to be completed", "sco"},
      {"a shed road", "sl2", 39, rsEmpty, false, rsEmpty, oneAtATime, "stt"},
      {"a turntable turning", "stt", 25, rsTurning, false, rsEmpty, "Turning will be completed in 2 minutes", "syn"},
      {"readied, uncoupled", "pl9", 68, rsTurning, false, rsEmpty, goesOn},
      {"a departure", "pl9", 68, rsDeparture, false, rsEmpty, oneAtATime},
  };
  for (const TBusyOrigin& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t l = Loco(14);
    const int32_t approach = ApproachEntryOf(c.road);
    const int32_t arrival = Arrival(3, 610, 14, 0, 700 + l);
    const int32_t departure = Departure(3, 600, 14, 0);
    Departures.DepState.Write(departure) = dsFormed;
    if (c.state == rsApproaching) {
      Roads.RoadState.Write(approach) = c.approach;
      Roads.RoadOccupant.Write(approach) = c.approach == rsArrival ? arrival : c.approach == rsDeparture ? departure : 0;
      Roads.RoadLocoSlots.Write(approach)[3] = l;
    } else {
      Roads.RoadOccupant.Write(c.road) = c.state == rsArrival ? arrival : departure;
      Roads.RoadLocoSlots.Write(c.road)[3] = l;
      Roads.RoadEndCoupled.Write(c.road)[2] = c.coupled;
    }
    Roads.RoadState.Write(c.road) = c.state;
    Roads.RoadTimer.Write(c.road) = 4;
    Roads.RoadTimer.Write(13) = 4;
    const int32_t slot = Roads.RoadKind[c.road] == rkShedRoad || Roads.RoadKind[c.road] == rkTurntable ? 1 : 3;
    if (slot == 1) {
      Roads.RoadLocoSlots.Write(c.road)[3] = 0;
      Roads.RoadLocoSlots.Write(c.road)[1] = l;
    }
    EXPECT_EQ(TypedMove(c.code, c.to), (std::vector<std::string>{c.shown}));
    ClearRoad(c.road);
    ClearRoad(approach);
  }
}

TEST_F(TypedMoveTest, AnArrivalDueWithinTheHourWithoutItsLocoCannotBeMoved) {
  struct TAwaiting {
    int32_t time;
    bool booked;
    bool refused;
  };
  const std::vector<TAwaiting> cases = {{645, false, true}, {659, false, true}, {660, false, false}, {645, true, false}};
  for (const TAwaiting& c : cases) {
    SCOPED_TRACE(c.time);
    const int32_t l = Loco(14);
    const int32_t a = Arrival(3, c.time, 14, 0);
    Arrivals.ArrLoco.Write(a) = c.booked ? l : 999;
    Occupy(68, rsArrival, a);
    PutLoco(68, 3, l);
    // DD1 is busy: a move that gets past the arrival's check is refused there.
    Roads.RoadTimer.Write(13) = 4;
    const std::vector<std::string> shown = TypedMove("pl9", "dd1");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0] == " Arrival awaiting pending departure", c.refused) << shown[0];
    ClearRoad(68);
  }
}

TEST_F(TypedMoveTest, OnlyASingleEngineGoesOntoAShedRoadUnlessALightEngineComesHome) {
  struct TSingle {
    const char* name;
    bool secondCoupled;
    bool lightEngineHome;
    bool refused;
  };
  const std::vector<TSingle> cases = {
      {"a pair coupled", true, false, true},
      {"one loco", false, false, false},
      {"a light engine arrival for the shed's place", true, true, false},
  };
  for (const TSingle& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t a1 = Loco(14);
    const int32_t a2 = Loco(14);
    PutLoco(68, 1, a1);
    PutLoco(68, 2, a2);
    Roads.RoadEndOuterCoupled.Write(68)[1] = c.secondCoupled;
    if (c.lightEngineHome) {
      const int32_t a = Arrival(3, 610, 12, 8);
      Arrivals.ArrLoco.Write(a) = a2;
      Occupy(68, rsArrival, a);
    }
    const std::vector<std::string> shown = TypedMove("pl9", "sl2");
    const bool refused = !shown.empty() && shown.back() == "Only a single engine may be moved to SL2";
    EXPECT_EQ(refused, c.refused);
    ClearRoad(68);
    ClearRoad(ApproachEntryOf(39));
    ClearRoad(39);
  }
}

TEST_F(TypedMoveTest, ARoadWithoutLocosHasNothingToMove) {
  const int32_t d = Departure(3, 600, 14, 0);
  struct TNothing {
    const char* name;
    TRoadState state;
    TRoadState approach;
    std::string shown;
  };
  const std::vector<TNothing> cases = {
      {"empty", rsEmpty, rsEmpty, "Nothing to move"},
      {"a departure calling here coming in", rsApproaching, rsDeparture, "This train calls at Station"},
      {"locos coming in", rsLocoArriving, rsEmpty, "Please wait for the move to be completed"},
      {"passed over", rsThroughMove, rsEmpty, "Please wait for the move to be completed"},
  };
  for (const TNothing& c : cases) {
    SCOPED_TRACE(c.name);
    Roads.RoadState.Write(68) = c.state;
    Roads.RoadState.Write(ApproachEntryOf(68)) = c.approach;
    Roads.RoadOccupant.Write(ApproachEntryOf(68)) = c.approach == rsDeparture ? d : 0;
    EXPECT_EQ(TypedMove("pl9", "ul1"), (std::vector<std::string>{c.shown}));
  }
}

// Mended: an entry road whose arrival is more than an hour away lists and
// offers no loco from any slot; one from a place lower down the line stands
// in slot 3 and was offered, to be refused with "It isn't here yet".
TEST_F(CommandCycleTest, AnEntryRoadWithNothingInTheNextHourHasNothingToMove) {
  for (int32_t slot = 1; slot <= 4; ++slot) {
    SCOPED_TRACE(slot);
    const int32_t l = ArrivalAfterTheHourOnDu(slot);
    Loop.CurrentScreen = arNorth;
    std::string description;
    std::string locoLine;
    platform.app.At(In(450), [&] {
      description = Row(30);
      locoLine = Row(31);
    });
    EXPECT_EQ(Move(1, 12), (std::vector<std::string>{"Nothing to move"}));
    EXPECT_EQ(description, "Nothing in next hour");
    EXPECT_EQ(locoLine.find(Locos.LocoNumber[l]), std::string::npos) << locoLine;
    EXPECT_EQ(Roads.RoadLocoSlots[1][slot], l);
  }
}

// ------------------------------------------------------- the pop-up menu

TEST_F(CommandCycleTest, ARightClickOpensThePopUpAtTheClickAndRunsTheChosenCommand) {
  const int32_t l = Loco(14);
  PutLoco(39, 1, l);
  Locos.LocoCondition[l] = lcNeedsWater;
  Loop.CurrentScreen = arNorth;
  popupChoice = [] { Water1Click(); };
  ClickRoad(In(300), 39, MouseButton::Right);
  EXPECT_TRUE(Pass().empty());
  ASSERT_EQ(popupAt.size(), 1u);
  EXPECT_EQ(popupAt[0].first, CellX(RoadCell(39).first) + platform.window.Left());
  EXPECT_TRUE(Locos.LocoWatering[l]);
  EXPECT_EQ(Locos.LocoServiceTimer[l], 9);
  EXPECT_FALSE(Loop.CycleDone);
}

TEST_F(CommandCycleTest, ADismissedPopUpEndsThePassWithoutAWord) {
  PutLoco(39, 1, Loco(14));
  Loop.CurrentScreen = arNorth;
  ClickRoad(In(300), 39, MouseButton::Right);
  EXPECT_TRUE(Pass().empty());
  EXPECT_EQ(popupAt.size(), 1u);
  EXPECT_EQ(MoveCommand.TargetRoad, 0);
}

TEST_F(CommandCycleTest, PopUpInfoCommandsOpenTheirPagesForTheRoad) {
  struct TInfo {
    void (*choose)();
    int helpContext;
  };
  PutLoco(39, 1, Loco(14));
  Loop.CurrentScreen = arNorth;
  for (const TInfo& c : std::vector<TInfo>{{LocoInfo1Click, 191}, {TrainInfo1Click, 201}}) {
    SCOPED_TRACE(c.helpContext);
    popupChoice = c.choose;
    int32_t shownFor = 0;
    info.WhileShown([&] { shownFor = MoveCommand.CurrentRoad; });
    ClickRoad(In(300), 39, MouseButton::Right);
    const int showings = info.Showings();
    Pass();
    EXPECT_EQ(info.Showings(), showings + 1);
    EXPECT_EQ(info.HelpContext(), c.helpContext);
    EXPECT_EQ(shownFor, 39);
  }
}

// Mended: a right click on another road than the left-clicked origin
// couples on the road right-clicked, from that road's own snapshot.
TEST_F(CommandCycleTest, ARightClickOnAnotherRoadActsOnThatRoad) {
  const int32_t thirsty = Loco(14);
  Locos.LocoCondition[thirsty] = lcNeedsWater;
  PutLoco(68, 3, Loco(14));
  PutLoco(39, 1, thirsty);
  Loop.CurrentScreen = arNorth;
  popupChoice = [] { Water1Click(); };
  ClickRoad(In(300), 68);
  ClickRoad(In(600), 39, MouseButton::Right);
  EXPECT_TRUE(Pass().empty());
  EXPECT_EQ(Origin.Road, 39);
  EXPECT_EQ(Origin.Slot[1], thirsty);
  EXPECT_TRUE(Locos.LocoWatering[thirsty]);
}

// Mended: the pop-up for another road than the origin left the origin's
// description on the bottom rows.
TEST_F(CommandCycleTest, APopUpForAnotherRoadShowsThatRoadsDescription) {
  struct TOther {
    const char* name;
    int32_t road;
    bool arrival;
    std::string description;
  };
  const std::vector<TOther> cases = {
      {"an arrival", 69, true, "11.20 at Station from Perth"},
      {"a loco alone", 39, false, ""},
  };
  for (const TOther& c : cases) {
    SCOPED_TRACE(c.name);
    ClearRoad(68);
    ClearRoad(c.road);
    const int32_t first = Loco(14);
    const int32_t other = Loco(14);
    Occupy(68, rsDeparture, Departure(27, 630, 14, 0));
    PutLoco(68, 3, first);
    if (c.arrival) Occupy(c.road, rsArrival, Arrival(3, 680, 14, 0));
    PutLoco(c.road, 1, other);
    Loop.CurrentScreen = arNorth;
    std::string description;
    std::string locoLine;
    popupChoice = [&] {
      description = Row(30);
      locoLine = Row(31);
    };
    ClickRoad(In(300), 68);
    ClickRoad(In(600), c.road, MouseButton::Right);
    Pass();
    EXPECT_EQ(description.substr(0, c.description.size()), c.description);
    if (c.description.empty()) {
      EXPECT_EQ(description, "");
    }
    EXPECT_EQ(locoLine.find(Locos.LocoNumber[first]), std::string::npos) << locoLine;
    EXPECT_NE(locoLine.find(Locos.LocoNumber[other]), std::string::npos) << locoLine;
  }
}

// ------------------------------------------------------------ regressions

// Mended: a key without a character (here F5) pressed before the pass must
// not end the destination wait as if it were a click on the origin itself,
// which would run the loco round.
TEST_F(CommandCycleTest, AStaleKeyDoesNotEndALaterWait) {
  const int32_t l = Loco(14);
  PutLoco(68, 1, l);
  Loop.CurrentScreen = arNorth;
  platform.app.ScriptKeyDown(In(100), 116);
  ClickRoad(In(300), 68);
  ClickRoad(In(900), 68);
  platform.app.At(In(600), [] { EXPECT_EQ(Roads.RoadState[68], rsEmpty); });
  Pass();
  // The second click on the road itself runs the loco round: it was a real click.
  EXPECT_EQ(Roads.RoadState[68], rsLocoChangingEnds);
}

// Mended: a key command typed while the destination is asked for runs as a
// command and ends the pass; another key ends it with no move.
TEST_F(CommandCycleTest, AKeyAtTheDestinationPromptIsACommandOrNothing) {
  const int32_t l = Loco(14);
  PutLoco(68, 1, l);
  Loop.CurrentScreen = arNorth;
  ClickRoad(In(300), 68);
  platform.app.ScriptKey(In(700), '-');
  EXPECT_TRUE(Pass().empty());
  EXPECT_EQ(Settings.Speed, 6);
  EXPECT_EQ(Roads.RoadState[68], rsEmpty);

  ClickRoad(In(300), 68);
  platform.app.ScriptKeyDown(In(700), 116);
  EXPECT_TRUE(Pass().empty());
  EXPECT_EQ(Roads.RoadState[68], rsEmpty);
  EXPECT_EQ(MoveCommand.TargetRoad, 0);
}

TEST_F(CommandCycleTest, TheDestinationPromptIsInTheHighlightedTextColour) {
  PutLoco(68, 1, Loco(14));
  Loop.CurrentScreen = arNorth;
  ClickRoad(In(300), 68);
  platform::Colour colour{};
  std::string row;
  platform.app.At(In(600), [&] {
    row = Row(31);
    const size_t at = row.find("Click on location to move to");
    ASSERT_NE(at, std::string::npos);
    colour = canvas().At(static_cast<int>(at) + 1, 31).text;
  });
  platform.app.ScriptKey(In(700), 'x');
  Pass();
  EXPECT_EQ(colour, canvas().HighlightedTextColour());
}

// A goods train coming in to a loop of its own place (not one of the
// through stations), booked on at its arrival time, is moved on from the
// approach as the departure it forms: the cycle and the move rules must both
// take it as that departure.
class ApproachingThroughGoodsTest : public CommandCycleTest {
 protected:
  ApproachingThroughGoodsTest() {
    // An arrival of another place first, so that the numbers of the
    // arrival and its departure differ.
    Arrival(20, 500, 15, 0);
    loco = Loco(14);
    a = Arrival(28, 600, 26, 9);
    Arrivals.ArrLoco.Write(a) = loco;
    d = Departure(27, 600, 26, 9);
    Departures.DepLoco.Write(d) = loco;
    Departures.DepState.Write(d) = dsFormed;
    const int32_t p = Portion(a, 0, d, psInTrain);
    Arrivals.ArrFirstPortion.Write(a) = p;
    Departures.DepFirstPortion.Write(d) = p;
    Departures.DepPortionCount.Write(d) = 1;
    const int32_t approach = ApproachEntryOf(kLoop);
    Roads.RoadState.Write(kLoop) = rsApproaching;
    Roads.RoadTimer.Write(kLoop) = 4;
    Roads.RoadState.Write(approach) = rsArrival;
    Roads.RoadOccupant.Write(approach) = a;
    Roads.RoadLocoSlots.Write(approach)[3] = loco;
    Roads.RoadEndCoupled.Write(approach)[2] = true;
    Loop.CurrentScreen = arJunction;
  }
  // PE2, a loop of place 26, and the exit beyond it (clicked as the entry
  // LA beside it).
  static constexpr int32_t kLoop = 184;
  static constexpr int32_t kExit = 252;
  int32_t loco = 0;
  int32_t a = 0;
  int32_t d = 0;
};

TEST_F(ApproachingThroughGoodsTest, ItIsMovedOnAsItsDeparture) {
  ASSERT_EQ(DepartureFormedByArrival(a), d);
  ASSERT_NE(a, d);
  ClickRoad(In(300), kLoop);
  ClickRoad(In(600), kExit - 1);
  const std::vector<std::string> shown = Pass();
  EXPECT_TRUE(MoveCommand.MoveFromApproach);
  EXPECT_FALSE(MoveCommand.IsThroughTrain);
  EXPECT_EQ(Origin.State, rsDeparture);
  EXPECT_EQ(Origin.Item, d);
  EXPECT_TRUE(shown.empty());
  // The move has started: the train is on its way out.
  EXPECT_EQ(Roads.RoadState[kExit], rsApproaching);
}

// Mended: an arrival for the road's own place that forms no departure stays
// the arrival it is.
TEST_F(ApproachingThroughGoodsTest, WithoutADepartureItStaysTheArrival) {
  Portions.PortionDeparture.Write(Arrivals.ArrFirstPortion[a]) = 0;
  Departures.DepFirstPortion.Write(d) = 0;
  ASSERT_EQ(DepartureFormedByArrival(a), 0);
  // Moved on from the approach all the same: it is for another place.
  Arrivals.ArrAtPlace.Write(a) = 27;
  Roads.RoadTimer.Write(kExit) = 4;
  ClickRoad(In(300), kLoop);
  ClickRoad(In(600), kExit - 1);
  Pass();
  EXPECT_TRUE(MoveCommand.MoveFromApproach);
  EXPECT_EQ(Origin.State, rsArrival);
  EXPECT_EQ(Origin.Item, a);
}

// A departure of the road's own place still on the road's approach: it is
// moved on from there while a passenger-group train is early (not yet in the
// standing window), a goods train comes onto a platform or loop, or a
// train outside the passenger group is ready; otherwise the command waits
// for it to stand.
TEST_F(CommandCycleTest, ADepartureOnItsWayInIsMovedOnFromTheApproachByItsTypeAndTime) {
  constexpr int32_t kPlatform = 69;  // PL6, the Station, clicked on the Middle screen
  constexpr int32_t kSiding = 76;    // NC1, the Station, clicked on the North screen
  struct Case {
    const char* what;
    uint8_t type;
    int32_t dueIn;
    TDepState state;
    int32_t road;
    bool fromApproach;
  };
  const Case cases[] = {
      {"a passenger train within the standing window", 4, 5, dsFormed, kPlatform, false},
      {"a passenger train early", 4, 6, dsFormed, kPlatform, true},
      {"empty stock early", 7, 6, dsFormed, kSiding, true},
      {"a goods train onto a platform", 10, 30, dsFormed, kPlatform, true},
      {"a goods train onto a siding", 10, 30, dsFormed, kSiding, false},
      {"a goods train ready", 10, 30, dsReady, kSiding, true},
      {"a light engine onto a platform", 8, 30, dsFormed, kPlatform, false},
      {"a light engine ready", 8, 30, dsReady, kPlatform, true},
  };
  // The clock stands, so that no minute passes between a case's time and its click.
  Settings.ClockRunning = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Loop.CurrentScreen = c.road == kPlatform ? arMiddle : arNorth;
    const int32_t loco = Loco(14);
    const int32_t d = Departure(4, Clock.GameTime + c.dueIn, 14, c.type);
    Departures.DepLoco.Write(d) = loco;
    Departures.DepState.Write(d) = c.state;
    const int32_t approach = ApproachEntryOf(c.road);
    Roads.RoadState.Write(c.road) = rsApproaching;
    Roads.RoadTimer.Write(c.road) = 30;
    Roads.RoadState.Write(approach) = rsDeparture;
    Roads.RoadOccupant.Write(approach) = d;
    Roads.RoadLocoSlots.Write(approach)[2] = loco;
    Roads.RoadEndCoupled.Write(approach)[1] = true;
    ClickRoad(In(300), c.road);
    platform.app.ScriptKey(In(700), 'x');
    Pass();
    EXPECT_EQ(MoveCommand.MoveFromApproach, c.fromApproach);
    ClearRoad(c.road);
    ClearRoad(approach);
  }
}

// Mended: a roster board clicked as the destination shows that board's shed,
// as it does when clicked as the origin.
TEST_F(CommandCycleTest, ARosterBoardShowsItsOwnShedAsOriginOrDestination) {
  PutLoco(68, 1, Loco(14));
  Loop.CurrentScreen = arNorth;
  for (bool asDestination : {false, true}) {
    SCOPED_TRACE(asDestination);
    if (asDestination) ClickRoad(In(200), 68);
    ClickCell(In(400), {9, 5});
    const int showings = info.Showings();
    Pass();
    EXPECT_EQ(info.Showings(), showings + 1);
    EXPECT_EQ(info.HelpContext(), 262);
    EXPECT_EQ(info.Caption(), "Forthcoming duties for locos at Shore Road");
  }
}

TEST_F(CommandCycleTest, TheReportKeyShowsTheReportAndNothingElseHappens) {
  PutLoco(68, 1, Loco(14));
  Loop.CurrentScreen = arNorth;
  ClickCell(In(300), KeyCell(hsReportKey));
  // A click on an empty cell of the report leaves it.
  platform.app.ScriptClick(In(2000), CellX(1), CellY(31));
  bool reportShown = false;
  platform.app.At(In(1000), [&] { reportShown = Loop.ScreenMode == 3; });
  EXPECT_TRUE(Pass().empty());
  EXPECT_TRUE(reportShown);
  EXPECT_EQ(Loop.ScreenMode, 0);
  EXPECT_TRUE(Loop.RedrawAll);
  EXPECT_FALSE(Loop.CycleDone);
  EXPECT_EQ(Roads.RoadState[68], rsEmpty);
}

TEST_F(CommandCycleTest, TheMessagesKeyOpensTheRecentMessages) {
  platform.app.ScriptKey(In(300), 'm');
  const int showings = info.Showings();
  Pass();
  EXPECT_EQ(info.Showings(), showings + 1);
  EXPECT_EQ(info.HelpContext(), 225);
  EXPECT_FALSE(Loop.CycleDone);
}
