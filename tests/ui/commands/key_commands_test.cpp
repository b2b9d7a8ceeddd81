/*
 * Checks the key command dispatcher and the move-command helpers behind it. The cases cover
 * ExecuteKeyCommand on speed, quit, help and screen commands; DecodeMouseClick on the command bar
 * and the diagram; screen links; the choice of moving locos at either road end; the water command;
 * and the departure hint. Each case writes the road, loco, departure or arrival tables through the
 * fixture's helpers, takes an origin snapshot where the command reads one, then calls the command
 * and checks the tables and text it leaves. Key cases go through FormKeyPress first, so posting
 * and executing are exercised together.
 */
#include "ui/commands/key_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/rules/loco_slots.h"
#include "core/services/settings.h"
#include "core/tables/game_state.h"
#include "core/tables/input_state.h"
#include "core/tables/shell_hooks.h"
#include "ui/commands/command_fixture.h"
#include "ui/commands/input_handlers.h"
#include "ui/commands/origin_snapshot.h"
#include "ui/screens/click_regions.h"

using KeyCommandsTest = CommandCycleTest;

TEST_F(KeyCommandsTest, EachKeyCommandDoesItsOwnThing) {
  struct TKey {
    char key;
    bool clockRunning;
    int32_t speedBefore;
    int32_t speedAfter;
    bool stepRequested;
    bool sessionOver;
    bool cycleDone;
  };
  // While the clock runs, '-' raises the speed number up to 8 and '+' lowers it down to 1. With
  // the clock stopped, '-' does nothing and '+' requests one step and ends the cycle. 'q' ends
  // both the session and the cycle, 'x' and 'k' change nothing, and '+' from 0 is pulled up to 1.
  const std::vector<TKey> cases = {
      {'-', true, 5, 6, false, false, false},  {'-', true, 8, 8, false, false, false},
      {'-', false, 5, 5, false, false, false}, {'+', true, 5, 4, false, false, false},
      {'+', true, 1, 1, false, false, false},  {'+', false, 5, 5, true, false, true},
      {'q', true, 5, 5, false, true, true},    {'x', true, 5, 5, false, false, false},
      {'k', true, 5, 5, false, false, false},  {'+', true, 0, 1, false, false, false},
  };
  for (const TKey& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " speed " << c.speedBefore << " clock " << c.clockRunning);
    Settings.ClockRunning = c.clockRunning;
    Settings.Speed = c.speedBefore;
    Clock.StepRequested = false;
    Clock.SessionOver = false;
    // A nonzero screen mode is planted so the last check shows that every executed command, even
    // one that changes nothing, resets it to 0.
    Loop.ScreenMode = 2;
    FormKeyPress(c.key);
    // ASSERT stops the case when the key posts nothing, rather than executing a command that was
    // never queued.
    ASSERT_TRUE(Input.CommandPending);
    ExecuteKeyCommand();
    EXPECT_EQ(Settings.Speed, c.speedAfter);
    EXPECT_EQ(Clock.StepRequested, c.stepRequested);
    EXPECT_EQ(Clock.SessionOver, c.sessionOver);
    EXPECT_EQ(Loop.CycleDone, c.cycleDone);
    EXPECT_FALSE(Input.CommandPending);
    EXPECT_EQ(Loop.ScreenMode, 0);
  }
}

// The speed keys and the speed buttons are one command each: from every
// speed, in range or not, and at both limits, they leave the same speed and
// the same step request.
TEST_F(KeyCommandsTest, SpeedKeysAndButtonsChangeTheSpeedAlike) {
  struct TPair {
    char key;
    void (*press)();
  };
  struct TOutcome {
    int32_t speed;
    bool stepRequested;
    bool cycleDone;
    bool operator==(const TOutcome&) const = default;
  };
  for (const TPair& pair : {TPair{'-', Button1Click}, TPair{'+', Button2Click}}) {
    for (const bool clockRunning : {true, false}) {
      // The list brackets the range: below it, each limit, one step inside each limit, the middle,
      // and above it.
      for (const int32_t before : {-3, 0, kFastestSpeed, kFastestSpeed + 1, 5, kSlowestSpeed - 1, kSlowestSpeed, 9, 12}) {
        SCOPED_TRACE(testing::Message() << pair.key << " speed " << before << " clock " << clockRunning);
        // Both paths start from identical tables, so any difference in outcome comes from the path
        // alone.
        const auto outcome = [&](const auto& act) {
          Settings.ClockRunning = clockRunning;
          Settings.Speed = before;
          Clock.StepRequested = false;
          Loop.CycleDone = false;
          act();
          return TOutcome{Settings.Speed, Clock.StepRequested, Loop.CycleDone};
        };
        const TOutcome byKey = outcome([&] {
          FormKeyPress(pair.key);
          ExecuteKeyCommand();
        });
        const TOutcome byButton = outcome(pair.press);
        EXPECT_EQ(byKey, byButton);
        // Only a running clock's speed is held to the range; the stopped-clock cases only require
        // key and button to agree.
        if (clockRunning) {
          EXPECT_GE(byKey.speed, kFastestSpeed);
          EXPECT_LE(byKey.speed, kSlowestSpeed);
        }
      }
    }
  }
}

TEST_F(KeyCommandsTest, ZOpensHelpOnTheCurrentScreenAndScreenKeysSwitchScreens) {
  // Help opens with the current screen's context, which SelectScreen sets.
  SelectScreen(arSouth);
  FormKeyPress('z');
  ExecuteKeyCommand();
  EXPECT_EQ(platform.help.Calls(), (std::vector<std::string>{"context 123"}));
  // Worked: the bar maps the north key to command 11, so it selects screen 0 with help context
  // 121, the same 121 + k that a screen link gives below.
  for (uint8_t command = kcNorthScreen; command <= kcCollieriesScreen; ++command) {
    SCOPED_TRACE(int{command});
    Input.KeyCommand = command;
    Loop.RedrawAll = false;
    ExecuteKeyCommand();
    EXPECT_EQ(Loop.CurrentScreen, command - kcNorthScreen);
    EXPECT_EQ(Loop.ScreenHelpContext, command + 110);
    EXPECT_EQ(Loop.WindowHelpContext, command + 110);
    EXPECT_TRUE(Loop.RedrawAll);
  }
  // With no window help context, the details command opens no help, so the call count stays at the
  // single call from 'z'.
  Loop.WindowHelpContext = 0;
  Input.KeyCommand = kcDetails;
  ExecuteKeyCommand();
  EXPECT_EQ(platform.help.Calls().size(), 1u);
}

TEST_F(KeyCommandsTest, TheCommandBarDecodesToKeyCommandsAndOtherClicksToTheScreen) {
  struct TBarKey {
    int32_t hotSpot;
    uint8_t command;
  };
  // The five screen keys decode to commands 11 to 15 and the other bar keys to 1 to 6. None of
  // them leaves a clicked item, and each one consumes the click.
  const std::vector<TBarKey> keys = {
      {hsNorthKey, 11},    {hsMiddleKey, 12}, {hsSouthKey, 13},    {hsJunctionKey, 14},
      {hsCollieriesKey, 15}, {hsDeparturesKey, 1}, {hsArrivalsKey, 2}, {hsReportKey, 3},
      {hsMessagesKey, 4},  {hsDetailsKey, 5}, {hsQuitKey, 6},
  };
  for (const TBarKey& k : keys) {
    SCOPED_TRACE(k.hotSpot);
    const auto cell = KeyCell(k.hotSpot);
    Input.ClickCol = cell.first;
    Input.ClickRow = cell.second;
    Input.MouseClicked = true;
    DecodeMouseClick();
    EXPECT_TRUE(Input.CommandPending);
    EXPECT_EQ(Input.KeyCommand, k.command);
    EXPECT_EQ(MoveCommand.ClickedItem, 0);
    EXPECT_FALSE(Input.MouseClicked);
  }
  // Between two keys: the diagram's road under the click, if any.
  Loop.CurrentScreen = arNorth;
  // A click on a road of the current diagram gives no command, only the road as the clicked item.
  const auto road = RoadCell(68);
  Input.ClickCol = road.first;
  Input.ClickRow = road.second;
  DecodeMouseClick();
  EXPECT_FALSE(Input.CommandPending);
  EXPECT_EQ(MoveCommand.ClickedItem, 68);
  const auto gap = KeyCell(hsNorthKey);
  // Thirteen columns right of the north key falls between two keys, so the bar gives nothing and
  // the north screen's hot-spot group decides the item.
  Input.ClickCol = gap.first + 13;
  Input.ClickRow = gap.second;
  DecodeMouseClick();
  EXPECT_FALSE(Input.CommandPending);
  EXPECT_EQ(MoveCommand.ClickedItem, HotSpotAt(ScreenHotSpotGroup(arNorth)));
}

TEST_F(KeyCommandsTest, AScreenLinkSelectsItsScreenAndClearsTheOrigin) {
  // Each area's link id is followed in turn; the link clears the current road, repaints once and
  // leaves the cycle running.
  for (int32_t k = 0; k < kAreaCount; ++k) {
    SCOPED_TRACE(k);
    MoveCommand.CurrentRoad = ScreenLinkId(k);
    const int before = paints;
    FollowScreenLink();
    EXPECT_EQ(Loop.CurrentScreen, k);
    EXPECT_EQ(Loop.ScreenHelpContext, 121 + k);
    EXPECT_EQ(paints, before + 1);
    EXPECT_EQ(MoveCommand.CurrentRoad, 0);
    EXPECT_FALSE(Loop.CycleDone);
  }
}

// ------------------------------------------------------------ loco choice

namespace {

// One row of the moving-loco table. It holds the road's slots, the inner (c1, c2) and outer (o1,
// o2) coupling flags for each end, and which end is chosen. It also holds the expected slot, end,
// second loco, coupling and rear loco.
struct TChoice {
  const char* name;
  int32_t road;
  // Locos in s1..s4 (0 none), c1, c2, o1, o2.
  std::array<bool, 5> locos;
  bool c1, c2, o1, o2;
  bool down;
  int32_t slot;
  int32_t end;
  int32_t secondSlot;  // slot of SecondLoco; 0 none
  bool coupled;
  int32_t rearSlot;  // slot of RearLoco; 0 none
};

}  // namespace

TEST_F(KeyCommandsTest, TheMovingLocosAreChosenByEndAndCoupling) {
  // Worked rows: going down with locos in slots 2 and 3 and both inner flags set moves slot 2 from
  // end 1, coupled, with slot 3 as rear loco. Going up with slots 3 and 4 filled and o2 clear
  // moves slot 4 alone. On shed road 39, end 1 takes slot 1 and end 2 takes slot 2.
  const std::vector<TChoice> cases = {
      {"down: inner with coupled outer", 68, {false, true, true, false, false}, true, false, true, false, true, 2, 1, 1, true, 0},
      {"down: uncoupled outer goes alone", 68, {false, true, true, false, false}, true, false, false, false, true, 1, 1, 0, false, 0},
      {"down: outer alone", 68, {false, true, false, false, false}, false, false, false, false, true, 1, 1, 0, false, 0},
      {"down: banker at the rear", 68, {false, false, true, true, false}, true, true, false, false, true, 2, 1, 0, true, 3},
      {"up: inner with coupled outer", 68, {false, false, false, true, true}, false, true, false, true, false, 3, 2, 4, true, 0},
      {"up: two uncoupled take the outer", 68, {false, false, false, true, true}, false, true, false, false, false, 4, 2, 0, false, 0},
      {"up: outer alone", 68, {false, false, false, false, true}, false, false, false, false, false, 4, 2, 0, false, 0},
      {"up: loco at the rear", 68, {false, false, true, true, false}, true, true, false, false, false, 3, 2, 0, true, 2},
      {"up from a loco spot", 20, {false, true, false, false, false}, false, false, false, false, false, 1, 1, 0, false, 0},
      {"down from a shed road", 39, {false, true, true, false, false}, false, false, false, false, true, 1, 1, 0, false, 0},
      {"up from a shed road", 39, {false, true, true, false, false}, false, false, false, false, false, 2, 2, 0, false, 0},
  };
  for (const TChoice& c : cases) {
    SCOPED_TRACE(c.name);

    // The road's slots are cleared so locos from earlier rows do not remain; l keeps each new loco
    // by slot for the second- and rear-loco checks.
    Roads.RoadLocoSlots.Write(c.road) = {};
    std::array<int32_t, 5> l{};
    for (int32_t s = 1; s <= 4; ++s) {
      if (c.locos[s]) {
        l[s] = Loco(14);
        Roads.RoadLocoSlots.Write(c.road)[s] = l[s];
      }
    }
    Roads.RoadEndCoupled.Write(c.road) = {false, c.c1, c.c2};
    Roads.RoadEndOuterCoupled.Write(c.road) = {false, c.o1, c.o2};
    MoveCommand.CurrentRoad = c.road;
    // The snapshot is taken after the slots and couplings are written, so it holds this row's
    // layout.
    TakeOriginSnapshot(c.road);
    if (c.down) {
      SelectMovingLocosEnd1();
    } else {
      SelectMovingLocosEnd2();
    }
    EXPECT_EQ(Origin.SelectedSlot, c.slot);
    EXPECT_EQ(Origin.SelectedEnd, c.end);
    // The moving loco is read back from the road at the expected slot, so the check holds whatever
    // number Loco assigned.
    EXPECT_EQ(MoveCommand.MovingLoco, Roads.RoadLocoSlots[c.road][c.slot]);
    EXPECT_EQ(MoveCommand.SecondLoco, c.secondSlot == 0 ? 0 : l[c.secondSlot]);
    EXPECT_EQ(MoveCommand.LocoCoupled, c.coupled);
    EXPECT_EQ(MoveCommand.RearLoco, c.rearSlot == 0 ? 0 : l[c.rearSlot]);
  }
}

// The end-2 choice on a shed road takes the slot at the loco count, which is
// the last loco only while the queue has no gaps: the queue moves must keep
// it closed up.
TEST_F(KeyCommandsTest, AShedQueueStaysClosedUpSoItsLastLocoIsAtTheCount) {
  const int32_t a = Loco(14);
  const int32_t b = Loco(14);
  const int32_t c = Loco(14);
  Roads.RoadLocoSlots.Write(39)[1] = a;
  Roads.RoadLocoSlots.Write(39)[2] = b;
  Roads.RoadLocoSlots.Write(39)[3] = c;
  // Worked: slots 1 to 3 hold a, b and c. Removing the front must leave b and c in slots 1 and 2,
  // so end 2's pick at the count, 2, is c.
  RemoveLocoAtRoadFront(39);
  MoveCommand.CurrentRoad = 39;
  TakeOriginSnapshot(39);
  SelectMovingLocosEnd2();
  EXPECT_EQ(MoveCommand.MovingLoco, c);
  EXPECT_EQ(Origin.SelectedSlot, 2);
}

// ------------------------------------------------------------------ water

TEST_F(KeyCommandsTest, WaterTriesTheRoadsColumnSlotsInOrder) {
  struct TWater {
    const char* name;
    int32_t road;
    std::array<bool, 5> thirsty;  // slot 1..4 holds a loco needing water
    int32_t watered;              // slot; 0: "That isn't possible"
  };
  // Each road waters only from certain slots, in a set order. Road 39 uses slot 1 only; road 68
  // uses slot 3 then 4, never end 1; road 139 uses slot 2 then 1; road 12 uses none. Road 136,
  // with slot 4 emptied, waters slot 3, its last loco.
  const std::vector<TWater> cases = {
      {"shed road slot 1", 39, {false, true, false, false, false}, 1},
      {"shed road never slot 2", 39, {false, false, true, false, false}, 0},
      {"platform 9 slot 3 first", 68, {false, false, false, true, true}, 3},
      {"platform 9 then slot 4", 68, {false, false, false, false, true}, 4},
      {"platform 9 not end 1", 68, {false, true, true, false, false}, 0},
      {"DY8 slot 2 first", 139, {false, true, true, false, false}, 2},
      {"DY8 then slot 1", 139, {false, true, false, false, false}, 1},
      {"no column", 12, {false, true, true, true, true}, 0},
      {"Burghmuir shed queue tail", 136, {false, false, true, true, false}, 3},
  };
  for (const TWater& c : cases) {
    SCOPED_TRACE(c.name);

    Roads.RoadLocoSlots.Write(c.road) = {};
    std::array<int32_t, 5> l{};
    for (int32_t s = 1; s <= 4; ++s) {
      // Every slot holds a loco, fit or needing water, so the row checks which thirsty slot is
      // chosen rather than merely which slot is filled.
      l[s] = Loco(14);
      Roads.RoadLocoSlots.Write(c.road)[s] = l[s];
      Locos.LocoCondition[l[s]] = c.thirsty[s] ? lcNeedsWater : lcFit;
    }
    // Only road 136 has slot 4 emptied, and l[4] is zeroed to match so the checks skip that slot.
    if (c.road == 136) Roads.RoadLocoSlots.Write(c.road)[4] = 0;
    if (c.road == 136) l[4] = 0;
    MoveCommand.CurrentRoad = c.road;
    platform.dialogs.ClearCalls();
    Water();
    for (int32_t s = 1; s <= 4; ++s) {
      if (l[s] == 0) continue;
      EXPECT_EQ(Locos.LocoWatering[l[s]], s == c.watered) << "slot " << s;
    }
    // A message is shown exactly when nothing was watered.
    EXPECT_EQ(TakeShown().empty(), c.watered != 0);
    if (c.watered != 0) {
      // A watered loco gets a service timer of 9.
      EXPECT_EQ(Locos.LocoServiceTimer[l[c.watered]], 9);
    }
  }
}

TEST_F(KeyCommandsTest, WaterIsRefusedWhileTheRoadIsBusyOrTheLocoComingIn) {
  struct TBusy {
    TRoadState state;
    int32_t timer;
    bool watered;
  };
  // The arrival and turning states water even while the timer runs. Stock waters only once its
  // timer is 0. Approaching and loco-arriving are refused even at 0.
  const std::vector<TBusy> cases = {
      {rsArrival, 5, true}, {rsTurning, 5, true}, {rsStock, 5, false}, {rsApproaching, 0, false},
      {rsLocoArriving, 0, false}, {rsStock, 0, true},
  };
  for (const TBusy& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.state} << " timer " << c.timer);
    // A new loco per row keeps a watering flag from an earlier row from passing; slot 3 is where
    // road 68 waters first.
    const int32_t l = Loco(14);
    Locos.LocoCondition[l] = lcNeedsWater;
    Roads.RoadLocoSlots.Write(68)[3] = l;
    Roads.RoadState.Write(68) = c.state;
    Roads.RoadTimer.Write(68) = c.timer;
    MoveCommand.CurrentRoad = 68;
    Water();
    EXPECT_EQ(Locos.LocoWatering[l], c.watered);
    EXPECT_EQ(TakeShown().empty(), c.watered);
  }
}

// ------------------------------------------------------------------- hint

TEST_F(KeyCommandsTest, TheHintSaysWhatTheDepartureStillNeeds) {
  struct THint {
    const char* name;
    uint8_t presentClass;
    std::string presentShed;
    TLocoCondition condition;
    bool withPilot;
    bool banker;
    bool bankerCoupled;
    std::string hint;
  };
  // Hints begin with a space. A weaker class, another shed or a loco needing coal give " Check
  // loco"; needing water gives " Water loco"; an unbooked pilot gives " Remove pilot". A banker
  // departure without a coupled loco at end 2 gives " Banker required", even when the loco is also
  // from another shed and needs water. With the banker coupled it gives nothing.
  const std::vector<THint> cases = {
      {"all well", 14, "63A", lcFit, false, false, false, ""},
      {"too weak", 3, "63A", lcFit, false, false, false, " Check loco"},
      {"another shed", 14, "64A", lcFit, false, false, false, " Check loco"},
      {"needs coal for the main line", 14, "63A", lcNeedsCoal, false, false, false, " Check loco"},
      {"needs water", 14, "63A", lcNeedsWater, false, false, false, " Water loco"},
      {"pilot not booked", 14, "63A", lcFit, true, false, false, " Remove pilot"},
      {"banker missing", 14, "64A", lcNeedsWater, false, true, false, " Banker required"},
      {"banker coupled", 14, "63A", lcFit, false, true, true, ""},
  };
  for (const THint& c : cases) {
    SCOPED_TRACE(c.name);

    const int32_t booked = Loco(14, "63A");
    const int32_t present = Loco(c.presentClass, c.presentShed);
    Locos.LocoCondition[present] = c.condition;
    const int32_t pilot = c.withPilot ? Loco(14) : 0;
    // Banker rows give the departure a nonzero fourth argument and a load of 99; the other rows
    // leave both at 0.
    const int32_t d = Departure(3, 620, 14, c.banker ? 9 : 0);
    Departures.DepLoco.Write(d) = booked;
    Departures.DepLoad.Write(d) = c.banker ? 99 : 0;
    MoveCommand.CurrentRoad = 68;
    // The banker rows are decided by end 2's coupling on road 68.
    Roads.RoadEndCoupled.Write(68)[2] = c.bankerCoupled;
    Origin.Hint.clear();
    ComposeDepartureHint(0, d, present, pilot);
    EXPECT_EQ(Origin.Hint, c.hint);
  }
}

TEST_F(KeyCommandsTest, AnArrivingTrainIsHintedOnlyForTheYardWhenItRunsOnTheSameWay) {
  const int32_t booked = Loco(14, "63A");
  const int32_t coming = Loco(14, "64A");
  struct TArriving {
    const char* name;
    int32_t atPlace;
    int32_t from;
    int32_t arrLoco;
    int32_t depTime;
    std::string hint;
  };
  // Only an arrival at the departure's place 15, from place 3, with its loco already booked and
  // within the hour, produces a hint. The coming loco's other shed makes that hint " Check loco".
  // Worked: 650 is 40 minutes after the arrival's 610 and hints, while 670 is 60 minutes after and
  // does not.
  const std::vector<TArriving> cases = {
      {"up yard, same way, within the hour", 15, 3, coming, 650, " Check loco"},
      {"up yard, an hour later", 15, 3, coming, 670, ""},
      {"another place", 14, 3, coming, 650, ""},
      {"loco still to book", 15, 3, 999, 650, ""},
      {"the other way", 15, 20, coming, 650, ""},
  };
  for (const TArriving& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t a = Arrival(c.from, 610, c.atPlace, 9);
    Arrivals.ArrLoco.Write(a) = c.arrLoco;
    // Towards place 27, on the way an arrival from place 3 runs.
    const int32_t d = Departure(27, c.depTime, 15, 9);
    Departures.DepLoco.Write(d) = booked;
    Origin.Hint.clear();
    ComposeDepartureHint(a, d, 0, 0);
    EXPECT_EQ(Origin.Hint, c.hint);
    // 999 for the loco or the pilot is no loco, never a loco number.
    Origin.Hint.clear();
    // Passing 999 for both loco and pilot must give the same hint as passing 0.
    ComposeDepartureHint(a, d, 999, 999);
    EXPECT_EQ(Origin.Hint, c.hint);
  }
  Origin.Hint = "kept";
  // With no departure the hint is left untouched, so the planted text survives.
  ComposeDepartureHint(1, 0, coming, 0);
  EXPECT_EQ(Origin.Hint, "kept");
}
