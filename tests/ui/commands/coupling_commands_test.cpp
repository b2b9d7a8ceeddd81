/*
 * Tests of the coupling commands, run straight against the road tables rather than through clicks,
 * except in the last test. Each test sets up road 68 (or another road) with a state, an occupant,
 * loco slots and link flags, puts the command in hand on that road with OnRoad, and calls Couple,
 * Uncouple, TurnOnTurntable or RunRound. It then checks the messages taken with TakeShown, the
 * coupled flags of inner and outer links, and the coupling timers. The fixture also counts how
 * often the info window shows the coupling page. The last test plays the command through the cycle
 * with two clicks and runs simulation steps until the road's timer is zero.
 */
#include "ui/commands/coupling_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/rules/game_reset.h"
#include "core/rules/road_table.h"
#include "core/rules/roads.h"
#include "core/rules/sim_step.h"
#include "core/rules/state_invariants.h"
#include "core/tables/game_state.h"
#include "ui/commands/command_fixture.h"
#include "ui/commands/origin_snapshot.h"

// Adds to the cycle fixture a count of the info window's showings that were on the coupling page.
class CouplingCommandsTest : public CommandCycleTest {
 protected:
  // The command in hand on road, as the cycle leaves it before a pop-up
  // command: the snapshot of the road.
  void OnRoad(int32_t road) {
    // CurrentRoad is set first and the snapshot is taken of that road. Tests call OnRoad again
    // before each command, so each snapshot sees what the previous command changed.
    MoveCommand.CurrentRoad = road;
    TakeOriginSnapshot(road);
  }
  int32_t LocoAt(int32_t road, int32_t slot) {
    // A loco of class 14 (the class the turntable test names "LM 5"), placed in slot and located
    // on road; answers its id.
    const int32_t l = Loco(14);
    PutLoco(road, slot, l);
    return l;
  }
  int32_t CouplingPagesShown() const { return couplingPages; }

  CouplingCommandsTest() {
    // The count starts with the fixture, so every test's couplingPages starts at zero.
    info.WhileShown([this] { CountCouplingPage(); });
  }
  void CountCouplingPage() {
    // Counts only showings on the coupling page. The callback re-arms itself so that later
    // showings are seen as well.
    if (InfoWindow.InfoPage == ipCouplingPage) ++couplingPages;
    info.WhileShown([this] { CountCouplingPage(); });
  }
  int32_t couplingPages = 0;
};

// A train with a loco in slot 3 only: slot 3 belongs to end 2, so Couple couples end 2 and starts
// its timer at 3.
TEST_F(CouplingCommandsTest, CoupleChoosesTheEndThatHasSomethingToCouple) {
  const int32_t d = Departure(27, 630, 14, 0);
  Occupy(68, rsDeparture, d);
  const int32_t l = LocoAt(68, 3);
  OnRoad(68);
  Couple();
  EXPECT_TRUE(TakeShown().empty());
  EXPECT_TRUE(Roads.RoadEndCoupled[68][2]);
  EXPECT_EQ(Roads.RoadEndCoupleTimer[68][2], 3);
  EXPECT_FALSE(Roads.RoadEndCoupled[68][1]);
  // Right after: the only coupled end is still busy.
  OnRoad(68);
  // While end 2's coupling timer still runs, the link counts as busy, so Uncouple finds nothing
  // and leaves the flag set.
  Uncouple();
  EXPECT_EQ(TakeShown(), (std::vector<std::string>{"Nothing to uncouple"}));
  EXPECT_TRUE(Roads.RoadEndCoupled[68][2]);
  // Once the link is idle it can be uncoupled.
  Roads.RoadEndCoupleTimer.Write(68)[2] = 0;
  OnRoad(68);
  Uncouple();
  EXPECT_FALSE(Roads.RoadEndCoupled[68][2]);
  // Uncoupling starts the same timer at 3 again. The loco keeps its slot and is not moved off the
  // road.
  EXPECT_EQ(Roads.RoadEndCoupleTimer[68][2], 3);
  EXPECT_EQ(Roads.RoadLocoSlots[68][3], l);
}

// Mended: the outer link of end 2 was uncoupled again while its coupling
// timer still ran; a link being coupled is busy at either end.
TEST_F(CouplingCommandsTest, UncoupleRightAfterCoupleFindsNothingAtEitherEnd) {
  // locos marks slots 1..4 (index 0 unused). Slots 1 and 2 are end 1's outer and inner slots, 3
  // and 4 end 2's inner and outer. outer picks the outer link, between two locos, rather than the
  // link to the train.
  struct TJustCoupled {
    const char* name;
    std::array<bool, 5> locos;
    bool train;
    int32_t end;
    bool outer;
  };
  const std::vector<TJustCoupled> cases = {
      {"end 1 to the train", {false, false, true, false, false}, true, 1, false},
      {"end 2 to the train", {false, false, false, true, false}, true, 2, false},
      {"the pair at end 1", {false, true, true, false, false}, false, 1, true},
      {"the pair at end 2", {false, false, false, true, true}, false, 2, true},
  };
  for (const TJustCoupled& c : cases) {
    SCOPED_TRACE(c.name);
    ClearRoad(68);
    if (c.train) Occupy(68, rsDeparture, Departure(27, 630, 14, 0));
    for (int32_t s = 1; s <= 4; ++s) {
      if (c.locos[s]) LocoAt(68, s);
    }
    // The flag and timer rows of the chosen link are bound once, so the same checks cover inner
    // and outer links.
    auto& coupled = c.outer ? Roads.RoadEndOuterCoupled[68] : Roads.RoadEndCoupled[68];
    auto& timer = c.outer ? Roads.RoadEndOuterCoupleTimer[68] : Roads.RoadEndCoupleTimer[68];
    OnRoad(68);
    Couple();
    EXPECT_TRUE(TakeShown().empty());
    ASSERT_TRUE(coupled[c.end]);
    ASSERT_EQ(timer[c.end], 3);
    OnRoad(68);
    Uncouple();
    EXPECT_EQ(TakeShown(), (std::vector<std::string>{"Nothing to uncouple"}));
    EXPECT_TRUE(coupled[c.end]);
    EXPECT_EQ(timer[c.end], 3);
    // Once the link is idle it can be uncoupled.
    (c.outer ? Roads.RoadEndOuterCoupleTimer : Roads.RoadEndCoupleTimer).Write(68)[c.end] = 0;
    OnRoad(68);
    Uncouple();
    EXPECT_FALSE(coupled[c.end]);
    EXPECT_EQ(timer[c.end], 3);
  }
}

// A loco alone in slot 4 is moved into slot 3, beside the train, before end 2 is coupled.
TEST_F(CouplingCommandsTest, AnOuterLocoAloneIsDrawnUpToTheTrainWhenCoupled) {
  Occupy(68, rsDeparture, Departure(27, 630, 14, 0));
  const int32_t l = LocoAt(68, 4);
  OnRoad(68);
  Couple();
  EXPECT_EQ(Roads.RoadLocoSlots[68][3], l);
  EXPECT_EQ(Roads.RoadLocoSlots[68][4], 0);
  EXPECT_TRUE(Roads.RoadEndCoupled[68][2]);
}

// With locos at both ends, or two at one end, Couple cannot pick one link. It shows the coupling
// page and couples nothing itself.
TEST_F(CouplingCommandsTest, TheCouplingPageDecidesWhereTheChoiceIsNotClear) {
  struct TUnclear {
    const char* name;
    std::array<bool, 5> locos;
    bool uncouple;
  };
  const std::vector<TUnclear> cases = {
      {"uncoupled locos at both ends", {false, false, true, true, false}, false},
      {"two uncoupled locos at one end", {false, false, false, true, true}, false},
  };
  for (const TUnclear& c : cases) {
    SCOPED_TRACE(c.name);
    ClearRoad(68);
    Occupy(68, rsDeparture, Departure(27, 630, 14, 0));
    for (int32_t s = 1; s <= 4; ++s) {
      if (c.locos[s]) LocoAt(68, s);
    }
    const int32_t before = CouplingPagesShown();
    OnRoad(68);
    Couple();
    EXPECT_EQ(CouplingPagesShown(), before + 1);
    EXPECT_FALSE(Roads.RoadEndCoupled[68][1]);
    EXPECT_FALSE(Roads.RoadEndCoupled[68][2]);
  }
  // Stock of several portions is always uncoupled on the page.
  ClearRoad(68);
  // Two ready portions as stock, the loco in slot 3 coupled at end 2.
  Stock(68, {Portion(0, 0, 0, psReady), Portion(0, 0, 0, psReady)});
  LocoAt(68, 3);
  Roads.RoadEndCoupled.Write(68)[2] = true;
  const int32_t before = CouplingPagesShown();
  OnRoad(68);
  Uncouple();
  EXPECT_EQ(CouplingPagesShown(), before + 1);
  // End 2 is still coupled after the page has been shown.
  EXPECT_TRUE(Roads.RoadEndCoupled[68][2]);
}

// Each case names a road, state, train type and road timer. The command is refused with exactly
// one message.
TEST_F(CouplingCommandsTest, CouplingRefusalsByRoadAndContents) {
  struct TRefusal {
    const char* name;
    int32_t road;
    TRoadState state;
    uint8_t type;
    int32_t timer;
    bool uncouple;
    std::string shown;
  };
  const std::vector<TRefusal> cases = {
      {"a shed road", 39, rsEmpty, 0, 0, false, "Coupling/uncoupling not allowed there"},
      {"a running line", 12, rsEmpty, 0, 0, true, "Coupling/uncoupling not allowed there"},
      {"a busy departure", 68, rsDeparture, 0, 4, false, "Only one action at a time per section, please"},
      {"a light engine working", 68, rsDeparture, 8, 0, false, "That is a light engine working"},
      {"a light engine alone", 68, rsEmpty, 0, 0, false, "Nothing to couple"},
      {"nothing coupled", 68, rsDeparture, 0, 0, true, "Nothing to uncouple"},
  };
  for (const TRefusal& c : cases) {
    SCOPED_TRACE(c.name);
    ClearRoad(c.road);
    if (c.state == rsDeparture) Occupy(c.road, rsDeparture, Departure(27, 630, 14, c.type));
    Roads.RoadTimer.Write(c.road) = c.timer;
    // Road 39 takes its loco in slot 1; the other roads take it in slot 3, beside a train at end
    // 2.
    LocoAt(c.road, c.road == 39 ? 1 : 3);
    OnRoad(c.road);
    if (c.uncouple) {
      Uncouple();
    } else {
      Couple();
    }
    EXPECT_EQ(TakeShown(), (std::vector<std::string>{c.shown}));
    // No refusal couples end 2.
    EXPECT_FALSE(Roads.RoadEndCoupled[c.road][2]);
  }
}

// Without a train, Couple joins the two end-1 locos by the outer link. That link has its own
// timer, which must reach zero before Uncouple is allowed.
TEST_F(CouplingCommandsTest, TwoLocosAtOneEndWithoutATrainAreCoupledTogether) {
  LocoAt(68, 1);
  LocoAt(68, 2);
  OnRoad(68);
  Couple();
  EXPECT_TRUE(Roads.RoadEndOuterCoupled[68][1]);
  EXPECT_EQ(Roads.RoadEndOuterCoupleTimer[68][1], 3);
  Roads.RoadEndOuterCoupleTimer.Write(68)[1] = 0;
  OnRoad(68);
  Uncouple();
  EXPECT_FALSE(Roads.RoadEndOuterCoupled[68][1]);
}

// A passenger departure whose only portion stands on 68 as stock. Coupling forms the train when it
// is due in 9 minutes but not in 10. At 9, the road becomes the departure and its state dsFormed.
// At 10, the road stays stock and the departure stays dsScheduled.
TEST_F(CouplingCommandsTest, CouplingStockThatCompletesAPassengerTrainDueSoonFormsIt) {
  for (int32_t due : {9, 10}) {
    SCOPED_TRACE(due);
    ClearRoad(68);
    const int32_t d = Departure(27, Clock.GameTime + due, 14, 0);
    const int32_t p = Portion(0, 0, d, psReady);
    Departures.DepFirstPortion.Write(d) = p;
    Departures.DepPortionCount.Write(d) = 1;
    Stock(68, {p});
    LocoAt(68, 3);
    OnRoad(68);
    Couple();
    EXPECT_TRUE(Roads.RoadEndCoupled[68][2]);
    if (due < 10) {
      EXPECT_EQ(Roads.RoadState[68], rsDeparture);
      EXPECT_EQ(Roads.RoadOccupant[68], d);
      EXPECT_EQ(Departures.DepRoad[d], 68);
      EXPECT_EQ(Departures.DepState[d], dsFormed);
    } else {
      EXPECT_EQ(Roads.RoadState[68], rsStock);
      EXPECT_EQ(Departures.DepState[d], dsScheduled);
    }
  }
}

// Classes 16 and 14 are refused on road 25 with their class names, and class 16 is accepted on
// road 154. An accepted turn puts the road in rsTurning with timer 6 or 9. A refused one leaves it
// rsEmpty.
TEST_F(CouplingCommandsTest, TheShoreRoadTurntableTakesOnlyShortLocos) {
  struct TTurn {
    uint8_t locoClass;
    int32_t road;
    std::string shown;
  };
  const std::vector<TTurn> cases = {
      {16, 25, "The Shore Road turntable is too short to turn a Scot "},
      {26, 25, ""},
      {1, 25, ""},
      {14, 25, "The Shore Road turntable is too short to turn a LM 5 "},
      {16, 154, ""},
  };
  for (const TTurn& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.locoClass} << " on " << c.road);
    ClearRoad(c.road);
    const int32_t l = Loco(c.locoClass);
    PutLoco(c.road, 1, l);
    MoveCommand.CurrentRoad = c.road;
    MoveCommand.MovingLoco = l;
    TurnOnTurntable();
    const std::vector<std::string> shown = TakeShown();
    EXPECT_EQ(shown, c.shown.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.shown});
    EXPECT_EQ(Roads.RoadState[c.road], c.shown.empty() ? rsTurning : rsEmpty);
    if (c.shown.empty()) {
      EXPECT_TRUE(Roads.RoadTimer[c.road] == 6 || Roads.RoadTimer[c.road] == 9);
    }
  }
  // Turning already: not again.
  MoveCommand.CurrentRoad = 154;
  TurnOnTurntable();
  EXPECT_EQ(TakeShown(), (std::vector<std::string>{"That isn't possible"}));
}

TEST_F(CouplingCommandsTest, RunningRoundNeedsAnEmptyRoadAndRoomAtTheFarEnd) {
  struct TRunRound {
    const char* name;
    bool pair;        // s1 and s2 coupled run round together
    bool farInner;    // a loco stands in slot 3
    bool farOuter;    // a loco stands in slot 4
    bool withTrain;
    bool possible;
  };
  const std::vector<TRunRound> cases = {
      {"one loco", false, false, false, false, true},
      {"far inner taken", false, true, false, false, false},
      {"far outer taken, one loco", false, false, true, false, true},
      {"far outer taken, a pair", true, false, true, false, false},
      {"a train on the road", false, false, false, true, false},
      {"a pair", true, false, false, false, true},
  };
  for (const TRunRound& c : cases) {
    SCOPED_TRACE(c.name);
    ClearRoad(68);
    // The road ApproachEntryOf(68) is cleared too, since its slots are where the running-round
    // locos are checked.
    ClearRoad(ApproachEntryOf(68));
    const int32_t inner = LocoAt(68, 2);
    const int32_t outer = c.pair ? LocoAt(68, 1) : 0;
    // A pair runs round only when the outer link of end 1 joins slot 1 to slot 2.
    Roads.RoadEndOuterCoupled.Write(68)[1] = c.pair;
    const int32_t farInner = c.farInner ? LocoAt(68, 3) : 0;
    const int32_t farOuter = c.farOuter ? LocoAt(68, 4) : 0;
    if (c.withTrain) Occupy(68, rsDeparture, Departure(27, 630, 14, 0));
    OnRoad(68);
    MoveCommand.MovingLoco = inner;
    MoveCommand.SecondLoco = outer;
    // The inner loco of end 1 (slot 2) is the selected one, as a click on that end would leave it.
    Origin.SelectedEnd = 1;
    Origin.SelectedSlot = 2;
    RunRound();
    const auto& after = Roads.RoadLocoSlots[ApproachEntryOf(68)];
    if (!c.possible) {
      EXPECT_EQ(TakeShown(), (std::vector<std::string>{"That isn't possible"}));
      EXPECT_NE(Roads.RoadState[68], rsLocoChangingEnds);
      continue;
    }
    EXPECT_TRUE(TakeShown().empty());
    EXPECT_EQ(Roads.RoadState[68], rsLocoChangingEnds);
    // Running round takes two steps of the road's timer.
    EXPECT_EQ(Roads.RoadTimer[68], 2);
    EXPECT_EQ(after[1], 0);
    EXPECT_EQ(after[2], 0);
    if (c.pair) {
      // A pair arrives reversed: the outer loco goes inner (slot 3), the inner one outer (slot 4),
      // and their link is now at end 2. A single loco takes slot 3, and a far outer loco keeps
      // slot 4.
      EXPECT_EQ(after[3], outer);
      EXPECT_EQ(after[4], inner);
      EXPECT_TRUE(Roads.RoadEndOuterCoupled[ApproachEntryOf(68)][2]);
    } else {
      EXPECT_EQ(after[3], inner);
      EXPECT_EQ(after[4], farOuter);
    }
    (void)farInner;
  }
}

// Only MovingLoco runs round: with SecondLoco zero and no outer link, the slot 1 loco stays while
// the slot 2 loco goes to slot 3.
TEST_F(CouplingCommandsTest, AnUncoupledOuterLocoStaysWhenTheInnerOneRunsRound) {
  const int32_t inner = LocoAt(68, 2);
  const int32_t outer = LocoAt(68, 1);
  OnRoad(68);
  MoveCommand.MovingLoco = inner;
  MoveCommand.SecondLoco = 0;
  Origin.SelectedEnd = 1;
  RunRound();
  const auto& after = Roads.RoadLocoSlots[ApproachEntryOf(68)];
  EXPECT_EQ(after[1], outer);
  EXPECT_EQ(after[3], inner);
}

// Running round as the player asks for it, PL9 clicked as origin and as
// destination, and carried out by the simulation: the engine that runs round
// leaves the slot it stood in, whatever stays keeps its own, and every loco
// stands in one slot of the road it is located on.
TEST_F(CouplingCommandsTest, RunningRoundMovesOnlyTheEnginesThatRunRound) {
  // before and after list the locos of slots 1..4 by letter, 0 for an empty slot. For example, "an
  // outer-coupled pair" has b in slot 1 and a in slot 2. After the run, b stands in slot 3 and a
  // in slot 4, with the outer link moved to end 2.
  struct TRunRound {
    const char* name;
    std::array<int32_t, 5> before;  // the locos of slots 1..4 (index 0 unused), by letter: 1 = a, 2 = b, 3 = c
    bool outer1;                    // the outer link of end 1 coupled
    bool outer2;                    // the outer link of end 2 coupled
    std::array<int32_t, 5> after;
    bool outer2After;
    std::vector<std::string> shown;
  };
  const std::vector<std::string> refused = {"That isn't possible"};
  const std::vector<TRunRound> cases = {
      {"one engine at end 1", {0, 0, 1, 0, 0}, false, false, {0, 0, 0, 1, 0}, false, {}},
      {"one engine in the outer slot of end 2", {0, 0, 0, 0, 1}, false, false, {0, 0, 1, 0, 0}, false, {}},
      {"an outer-coupled pair", {0, 2, 1, 0, 0}, true, false, {0, 0, 0, 2, 1}, true, {}},
      {"an uncoupled pair at end 1", {0, 2, 1, 0, 0}, false, false, {0, 0, 2, 1, 0}, false, {}},
      {"an uncoupled pair at end 2", {0, 0, 0, 1, 2}, false, false, {0, 0, 1, 2, 0}, false, {}},
      {"engines at both ends, one at end 2", {0, 1, 0, 0, 3}, false, false, {0, 1, 3, 0, 0}, false, {}},
      {"engines at both ends, the end-2 pair uncoupled", {0, 1, 0, 2, 3}, false, false, {0, 1, 3, 2, 0}, false, {}},
      {"engines at both ends, the end-2 pair coupled", {0, 1, 0, 2, 3}, false, true, {0, 1, 0, 2, 3}, true, refused},
  };
  for (const TRunRound& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh day tables and road table for each case, so no loco or link carries over from the case
    // before.
    ResetDayTables();
    BuildRoadTable();
    Locos.LocoShed[0] = "   ";
    // Index 0 is no loco, so an empty slot in after compares equal to 0.
    const std::array<int32_t, 4> locos = {0, Loco(14), Loco(14), Loco(14)};
    for (int32_t slot = 1; slot <= 4; ++slot) {
      if (c.before[slot] != 0) PutLoco(68, slot, locos[c.before[slot]]);
    }
    Roads.RoadEndOuterCoupled.Write(68)[1] = c.outer1;
    Roads.RoadEndOuterCoupled.Write(68)[2] = c.outer2;
    // The clicks need road 68 on the current screen, which is arMiddle.
    Loop.CurrentScreen = arMiddle;
    EXPECT_EQ(Move(68, 68), c.shown);
    // At most five steps until the road's timer is zero. A refused case never starts the timer, so
    // no step runs.
    for (int32_t step = 0; step < 5 && Roads.RoadTimer[68] != 0; ++step) SimulationStep();
    EXPECT_EQ(Roads.RoadTimer[68], 0);
    EXPECT_EQ(Roads.RoadState[68], rsEmpty);
    for (int32_t slot = 1; slot <= 4; ++slot) {
      EXPECT_EQ(Roads.RoadLocoSlots[68][slot], locos[c.after[slot]]) << "slot " << slot;
    }
    EXPECT_EQ(Roads.RoadEndOuterCoupled[68][2], c.outer2After);
    // Each loco that stood on 68 before is still located on 68 after the run.
    for (int32_t l = 1; l <= 3; ++l) {
      if (std::find(c.before.begin(), c.before.end(), l) != c.before.end()) {
        EXPECT_EQ(Locos.LocoLocation[locos[l]], 68) << "loco " << l;
      }
    }
    EXPECT_EQ(invariants::FirstViolation(), "");
  }
}
