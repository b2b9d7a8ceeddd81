#include "ui/files/saved_game.h"

#include <gtest/gtest.h>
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
#include "core/rules/roads.h"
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
#include "support/held_saves.h"
#include "support/temp_directory.h"
#include "ui/files/saved_game_fixture.h"

namespace {

using namespace saved_game_fixture;

// A morning's play, saved, the program started again and the file loaded,
// gives back every field of the file; saved again, the file is the same.
TEST_F(SavedGameTest, APlayedDaySavedAndLoadedIntoAFreshProgramComesBackFieldForField) {
  PlayWeekday(600);
  // Fields that a morning's unattended play leaves at their first values.
  Scoring.Score = -1234;
  Settings.Speed = 2;
  Settings.LogOn = true;
  Settings.AutoSaveOn = true;
  Departures.DepSpareCode.Write(3) = "X1 ";
  Departures.DepLateAllowance.Write(4) = 7;
  Roads.RoadEndCoupleTimer.Write(40)[2] = 3;
  Roads.RoadEndOuterCoupleTimer.Write(41)[1] = 2;
  Roads.RoadEndOuterCoupled.Write(41)[1] = true;
  RouteElements.ElementTimer.Write(kRouteElementCount) = 12;
  RouteElements.StaffTimer[1] = 1441;
  ReturningLocos.ReturningLoco[kReturningLocoCapacity] = 5;
  ReturningLocos.ReturningLocoTime[kReturningLocoCapacity] = 1000;
  Locos.LocoWatering[3] = true;
  Locos.LocoServiceTimer[4] = 123456;
  Locos.LocoArrivalDelay[5] = -12;

  // The day is well under way, so that the tables hold more than their first values.
  int32_t roadsInUse = 0;
  for (int32_t r = 1; r <= kRoadEntryCount; ++r) roadsInUse += Roads.RoadState[r] != rsEmpty ? 1 : 0;
  int32_t departuresMoved = 0;
  for (int32_t d = 1; d <= Departures.DepartureCount; ++d) departuresMoved += Departures.DepState[d] != dsScheduled;
  ASSERT_EQ(Clock.GameTime, 201);
  ASSERT_GT(roadsInUse, 20);
  ASSERT_GT(departuresMoved, 5);
  ASSERT_GT(Portions.PortionCount, 100);
  ASSERT_GT(LocoNeeds.LocoNeedCount, 0);

  const auto saved = Snapshot();
  Clock.StepRequested = true;
  ASSERT_TRUE(SaveGame());
  EXPECT_FALSE(Clock.StepRequested);
  const std::string firstFile = ReadWholeFile(SavePath());

  StartProgramAgain();
  Clock.GameTime = -1;
  Clock.StepRequested = true;
  ASSERT_TRUE(LoadGame());
  EXPECT_TRUE(Reports().empty());
  EXPECT_FALSE(Clock.StepRequested);
  ExpectSameGame(*saved);
  // The Log setting is the running program's, not the file's.
  EXPECT_FALSE(Settings.LogOn);

  Settings.LogOn = true;
  ASSERT_TRUE(SaveGame());
  // Compared whole, not printed: the file has over 2000 lines.
  EXPECT_TRUE(ReadWholeFile(SavePath()) == firstFile);
}

TEST_F(SavedGameTest, TheFileHasItsFieldsInTheirWidthsOnCrLfLines) {
  SetUpSmallGame();
  ASSERT_TRUE(SaveGame());
  const std::vector<std::string> lines = SplitLines(ReadWholeFile(SavePath()));
  // 4 + needs + 31 places + 2 per arrival + 3 per departure + traffic +
  // portions + 508 roads + 570 elements + staff + light engines + 20
  // returning locos + 2 per loco + trailer.
  ASSERT_EQ(lines.size(), 4u + 1 + 31 + 2 + 6 + 1 + 1 + 508 + 570 + 1 + 1 + 20 + 2 + 1);

  const std::vector<std::string> head = {
      "  -25 15/12/2026",
      "GV47",
      "  605    3  2  15 290    12  1    1 1440  1  1  0  5 Weekday",
      "   2   1   1   1    1    1",
      "  630  14   1  2",
      "   0   0   1   1   1",  // place 1
      "   0   0   1   1   0",  // place 2
  };
  for (size_t i = 0; i < head.size(); ++i) EXPECT_EQ(lines[i], head[i]) << "line " << i + 1;

  const size_t arrivals = 4 + 1 + 31;
  EXPECT_EQ(lines[arrivals], "213A");
  EXPECT_EQ(lines[arrivals + 1], "  612   -3   1   0  97   1  14   6  4    1 Dunblane");
  const size_t departures = arrivals + 2;
  EXPECT_EQ(lines[departures], "941B");
  EXPECT_EQ(lines[departures + 1], "  700  14   5 3   73   6   1   0  1   0      1      0    1  4 Dunblane");
  EXPECT_EQ(lines[departures + 2], "");
  EXPECT_EQ(lines[departures + 4], " 2880  15  29 1    0   0   0   0  0   0      0      0    0 12 spare");
  const size_t traffic = departures + 6;
  EXPECT_EQ(lines[traffic], " 15    2    0    -1   0  3 UpY1");
  EXPECT_EQ(lines[traffic + 1], "    1    0    1   73   6    0    0    0    0  4  0");
  const size_t roads = traffic + 2;
  EXPECT_EQ(lines[roads], "  0 0  0 0  0 0  0 0   0   0   0   0   0   0   0    0    0     0  14  0  0");
  EXPECT_EQ(lines[roads + 72], "  0 1  0 0  0 0  0 0   0   1   0   0   0   0   0    1    0     0  14  3  0");
  const size_t elements = roads + kRoadEntryCount;
  EXPECT_EQ(lines[elements], "   0");
  EXPECT_EQ(lines[elements + 173], "  11");
  const size_t staff = elements + kRouteElementCount;
  EXPECT_EQ(lines[staff], "    0");
  EXPECT_EQ(lines[staff + 1], "    1  700");
  for (size_t i = staff + 2; i < staff + 22; ++i) EXPECT_EQ(lines[i], "    0    0") << "line " << i + 1;
  EXPECT_EQ(lines[staff + 22], " 940  0   73 12  999      0  1  0 60001");
  EXPECT_EQ(lines[staff + 23], "64B");
  EXPECT_EQ(lines[staff + 24], " 1");
}

TEST_F(SavedGameTest, ALoadTakesTheFilesGameAndKeepsTheLogSetting) {
  SetUpSmallGame();
  ASSERT_TRUE(SaveGame());
  ChangeRunningGame();
  Clock.GameTime = -1;
  ASSERT_TRUE(LoadGame());
  EXPECT_TRUE(Reports().empty());
  EXPECT_EQ(Scoring.Score, -25);
  EXPECT_EQ(Clock.GameTime, 605);
  EXPECT_EQ(Clock.StepsLeftInMinute, 2);
  EXPECT_EQ(Settings.Speed, 3);
  EXPECT_TRUE(Settings.AutoSaveOn);
  EXPECT_FALSE(Settings.LogOn);
  EXPECT_EQ(Arrivals.ArrDelay[1], -3);
  EXPECT_EQ(Locos.LocoNumber[1], "60001");
  EXPECT_EQ(Departures.DepState[1], dsFormed);
  // A departure whose destination is "spare" comes back gone.
  EXPECT_EQ(Departures.DepState[2], dsGone);
  EXPECT_EQ(Arrivals.ArrTrainName[1], "The Bon Accord");
}

// A train a file holds on road 91 comes back on road 100 with its locos and
// inner couplings; with road 91 empty, road 100 is as the file has it.
TEST_F(SavedGameTest, ATrainSavedOnRoad91ComesBackOnRoad100) {
  for (const bool onRoad91 : {true, false}) {
    SCOPED_TRACE(onRoad91 ? "train on road 91" : "train on road 100");
    StartProgramAgain();
    SetUpSmallGame();
    Roads.RoadState.Write(73) = rsEmpty;
    Roads.RoadOccupant.Write(73) = 0;
    Roads.RoadLocoSlots.Write(73)[2] = 0;
    Roads.RoadEndCoupled.Write(73)[1] = false;
    const int32_t road = onRoad91 ? 91 : 100;
    Roads.RoadState.Write(road) = rsStock;
    Roads.RoadOccupant.Write(road) = 1;
    Roads.RoadLocoSlots.Write(road)[3] = 1;
    Roads.RoadEndCoupled.Write(road)[2] = true;
    Roads.RoadEndOuterCoupled.Write(road)[2] = true;
    Portions.PortionRoad.Write(1) = road;
    Locos.LocoLocation.Write(1) = road;
    ASSERT_TRUE(SaveGame());
    ASSERT_TRUE(LoadGame());

    EXPECT_EQ(Roads.RoadState[100], rsStock);
    EXPECT_EQ(Roads.RoadOccupant[100], 1);
    EXPECT_EQ(Roads.RoadLocoSlots[100][3], 1);
    EXPECT_TRUE(Roads.RoadEndCoupled[100][2]);
    EXPECT_EQ(Roads.RoadState[91], rsEmpty);
    EXPECT_EQ(Roads.RoadOccupant[91], 0);
    EXPECT_EQ(Roads.RoadLocoSlots[91][3], 0);
    EXPECT_FALSE(Roads.RoadEndCoupled[91][2]);
    // Only the train, its locos and the inner couplings move.
    EXPECT_EQ(Roads.RoadEndOuterCoupled[91][2], onRoad91);
    EXPECT_EQ(Roads.RoadEndOuterCoupled[100][2], !onRoad91);
    // The loco and the stock say where they stand.
    EXPECT_EQ(Locos.LocoLocation[1], 100);
    EXPECT_EQ(Portions.PortionRoad[1], 100);
  }
}

// Whatever is wrong with a file, it is refused with its message and the
// running game, its score included, stays exactly as it was.
TEST_F(SavedGameTest, AFaultyFileIsRefusedAndTheRunningGameStaysAsItWas) {
  SetUpSmallGame();
  ASSERT_TRUE(SaveGame());
  const std::vector<std::string> good = SplitLines(ReadWholeFile(SavePath()));
  const size_t portionLine = 45;
  const size_t road73Line = 46 + 72;
  const auto roadLine = [](int32_t r) { return static_cast<size_t>(45 + r); };
  const size_t elementLine = 46 + 508;
  const size_t locoLine = good.size() - 3;

  using TEdit = std::function<void(std::vector<std::string>&)>;
  struct Case {
    const char* name;
    TEdit edit;
    const std::string& message;
  };
  const Case cases[] = {
      {"an empty file", [](auto& l) { l.clear(); }, kOtherSimulation},
      {"another simulation's code", [](auto& l) { l[1] = "GV48"; }, kOtherSimulation},
      {"the code with a trailing blank", [](auto& l) { l[1] = "GV47 "; }, kOtherSimulation},
      {"no code line", [](auto& l) { l.resize(1); }, kOtherSimulation},
      {"a first line that starts with a letter", [](auto& l) { l[0] = "Score -25"; }, kNotInFormat},
      {"cut short after the portions", [&](auto& l) { l.resize(portionLine + 1); }, kNotInFormat},
      {"without its last line", [](auto& l) { l.pop_back(); }, kNotInFormat},
      {"cut short inside a line", [&](auto& l) { l.resize(locoLine + 1); l[locoLine].resize(12); }, kNotInFormat},
      {"a field too few", [&](auto& l) { l[portionLine].resize(l[portionLine].size() - 3); }, kNotInFormat},
      {"a field too many", [&](auto& l) { l[portionLine] += "  0"; }, kNotInFormat},
      {"more loco needs than the table holds", [](auto& l) { l[2] = WithField(l[2], 10, "21"); }, kNotInFormat},
      {"more portions than the table holds", [](auto& l) { l[3] = WithField(l[3], 4, "2001"); }, kNotInFormat},
      {"more arrivals than loco locations can name", [](auto& l) { l[3] = WithField(l[3], 3, "500"); },
       kNotInFormat},
      {"a negative count", [](auto& l) { l[3] = WithField(l[3], 0, "-1"); }, kNotInFormat},
      {"a negative portion link", [&](auto& l) { l[portionLine] = WithField(l[portionLine], 5, "-1"); },
       kNotInFormat},
      {"a portion chained to itself", [&](auto& l) { l[portionLine] = WithField(l[portionLine], 5, "1"); },
       kNotInFormat},
      {"a portion formed after itself", [&](auto& l) { l[portionLine] = WithField(l[portionLine], 8, "1"); },
       kNotInFormat},
      {"a negative loco location", [&](auto& l) { l[locoLine] = WithField(l[locoLine], 2, "-3"); }, kNotInFormat},
      {"a loco location past the departures", [&](auto& l) { l[locoLine] = WithField(l[locoLine], 2, "5003"); },
       kNotInFormat},
      {"an arrival's loco beyond the roster", [](auto& l) { l[37] = WithField(l[37], 2, "2"); }, kNotInFormat},
      {"a departure occupant beyond the departures",
       [&](auto& l) { l[road73Line] = WithField(l[road73Line], 15, "3"); }, kNotInFormat},
      {"a loco in a slot beyond the roster", [&](auto& l) { l[road73Line] = WithField(l[road73Line], 9, "7"); },
       kNotInFormat},
      {"a road state that does not exist", [&](auto& l) { l[road73Line] = WithField(l[road73Line], 19, "13"); },
       kNotInFormat},
      {"a loco class beyond the classes", [&](auto& l) { l[locoLine] = WithField(l[locoLine], 3, "34"); },
       kNotInFormat},
      {"a day kind that does not exist", [](auto& l) { l[2] = WithField(l[2], 12, "8"); }, kNotInFormat},
      {"a value that is no number", [&](auto& l) { l[elementLine] = "  1x"; }, kNotInFormat},
      {"a value too large for any field", [&](auto& l) { l[locoLine] = WithField(l[locoLine], 5, "10000000"); },
       kNotInFormat},
      // The layout is built once per run; a file may only repeat its lengths.
      {"a length of -5 on every road",
       [&](auto& l) {
         for (int32_t r = 1; r <= kRoadEntryCount; ++r) l[roadLine(r)] = WithField(l[roadLine(r)], 18, "-5");
       },
       kNotInFormat},
      {"PL5 (road 70) of length 0", [&](auto& l) { l[roadLine(70)] = WithField(l[roadLine(70)], 18, "0"); },
       kNotInFormat},
      {"an approach entry one vehicle longer than built",
       [&](auto& l) {
         l[roadLine(254 + 73)] = WithField(l[roadLine(254 + 73)], 18, std::to_string(Roads.RoadLength[254 + 73] + 1));
       },
       kNotInFormat},
  };

  ChangeRunningGame();
  const auto running = Snapshot();
  const std::string bad = dir.File("bad.sav").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = good;
    c.edit(lines);
    WriteWholeFile(bad, JoinLines(lines));
    SystemInfo.SaveFileName = bad;
    Clock.StepRequested = true;
    EXPECT_FALSE(LoadGame());
    EXPECT_EQ(TakeReports(), std::vector<std::string>{c.message});
    EXPECT_FALSE(Clock.StepRequested);
    ExpectSameGame(*running);
    EXPECT_EQ(Settings.LogOn, running->Settings.LogOn);
  }

  SCOPED_TRACE("no such file");
  SystemInfo.SaveFileName = dir.File("missing.sav").string();
  EXPECT_FALSE(LoadGame());
  EXPECT_EQ(TakeReports(), std::vector<std::string>{kNotFound});
  ExpectSameGame(*running);
}


// A game the game's own save wrote, each value within its table, that still
// breaks a rule no play can break (a loco in two places, a slot and a
// location that disagree, an occupant that does not exist, a timer below 0,
// stock that says it stands elsewhere) is refused whole, at the start of a
// day and in the middle of one; the running game stays exactly as it was,
// and the file as saved loads.
TEST_F(SavedGameTest, AFileThatBreaksARuleOfPlayIsRefusedAndTheRunningGameStaysAsItWas) {
  for (const int32_t steps : {0, 600}) {
    SCOPED_TRACE(steps == 0 ? "a fresh weekday" : "a weekday under way");
    StartProgramAgain();
    PlayWeekday(steps);
    ASSERT_EQ(invariants::FirstViolation(), "");
    const TFileLayout at = TFileLayout::OfRunningGame();

    // A loco standing on a settled road, an empty slot of another, a settled
    // road holding nothing, and a loco booked on an arrival, in no slot.
    int32_t standingSlot = 0;
    const int32_t standingRoad = SettledRoad([&](int32_t r) {
      for (int32_t k = 1; k <= Roads.RoadSlotCount[r]; ++k) {
        if (IsRosterLoco(Roads.RoadLocoSlots[r][k])) standingSlot = k;
      }
      return standingSlot != 0;
    });
    ASSERT_NE(standingRoad, 0);
    const int32_t standing = Roads.RoadLocoSlots[standingRoad][standingSlot];
    int32_t emptySlot = 0;
    const int32_t otherRoad = SettledRoad([&](int32_t r) {
      if (r == standingRoad || Roads.RoadKind[r] != rkSiding) return false;
      for (int32_t k = 1; k <= Roads.RoadSlotCount[r] && emptySlot == 0; ++k) {
        if (Roads.RoadLocoSlots[r][k] == 0) emptySlot = k;
      }
      return emptySlot != 0;
    });
    ASSERT_NE(otherRoad, 0);
    const int32_t emptyRoad = SettledRoad([](int32_t r) {
      return Roads.RoadKind[r] == rkSiding && Roads.RoadState[r] == rsEmpty && HoldsNoLoco(r);
    });
    ASSERT_NE(emptyRoad, 0);
    int32_t booked = 1;
    while (booked <= Locos.LocoCount && ArrivalOfLocoLocation(Locos.LocoLocation[booked]) == 0) ++booked;
    ASSERT_LE(booked, Locos.LocoCount);
    const int32_t stockRoad = SettledRoad([](int32_t r) { return Roads.RoadState[r] == rsStock; });
    ASSERT_NE(stockRoad, 0);
    const int32_t stockHead = Roads.RoadOccupant[stockRoad];

    const auto saved = Snapshot();
    ASSERT_TRUE(SaveGame());
    const std::vector<std::string> good = SplitLines(ReadWholeFile(SavePath()));
    ASSERT_EQ(good.size(), at.Loco(Locos.LocoCount) + 3) << "the layout of the file";

    using TEdit = std::function<void(std::vector<std::string>&)>;
    const auto setField = [](std::vector<std::string>& l, size_t line, int field, int32_t value) {
      l[line] = WithField(l[line], field, std::to_string(value));
    };
    struct Case {
      const char* name;
      TEdit edit;
    };
    const Case cases[] = {
        {"a loco in two slots",
         [&](auto& l) { setField(l, at.Road(otherRoad), kRoadSlotField + emptySlot, standing); }},
        {"a loco located on a road that does not hold it",
         [&](auto& l) { setField(l, at.Loco(booked), kLocoLocationField, emptyRoad); }},
        {"a loco in the slots of a road at work, located elsewhere",
         [&](auto& l) {
           setField(l, at.Road(standingRoad), kRoadTimerField, 5);
           setField(l, at.Loco(standing), kLocoLocationField, emptyRoad);
         }},
        {"stock with no portion", [&](auto& l) { setField(l, at.Road(emptyRoad), kRoadStateField, rsStock); }},
        {"an arrival with no record",
         [&](auto& l) { setField(l, at.Road(emptyRoad), kRoadStateField, rsArrival); }},
        {"stock whose head stands on another road",
         [&](auto& l) { setField(l, at.Portion(stockHead), kPortionRoadField, emptyRoad); }},
        {"a road timer below 0", [&](auto& l) { setField(l, at.Road(emptyRoad), kRoadTimerField, -5); }},
        {"an element timer below 0", [&](auto& l) { setField(l, at.Element(17), 0, -1); }},
        {"a service timer below 0",
         [&](auto& l) { setField(l, at.Loco(standing), kLocoServiceTimerField, -1); }},
        {"more light engine departures than the table holds",
         [&](auto& l) { setField(l, 2, 9, kLightEngineDepCapacity + 1); }},
    };

    ChangeRunningGame();
    const auto running = Snapshot();
    TakeReports();
    const std::string bad = dir.File("bad.sav").string();
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      std::vector<std::string> lines = good;
      c.edit(lines);
      ASSERT_NE(lines, good);
      WriteWholeFile(bad, JoinLines(lines));
      SystemInfo.SaveFileName = bad;
      EXPECT_FALSE(LoadGame());
      EXPECT_EQ(TakeReports(), std::vector<std::string>{kNotInFormat});
      ExpectSameGame(*running);
    }

    SCOPED_TRACE("the file as saved");
    SystemInfo.SaveFileName = SavePath();
    ASSERT_TRUE(LoadGame());
    EXPECT_TRUE(TakeReports().empty());
    ExpectSameGame(*saved);
    EXPECT_EQ(invariants::FirstViolation(), "");
  }
}

// The lines of two roads of one length swapped give a file whose every
// value lies within its table and whose lengths agree with the layout, but
// whose roads may hold what their kind never holds. The file is refused
// whole, the running game and the file staying as they were; or it is a
// game the step plays by the rules of play. The player's case first: at a
// weekday's first step, DU's arrival with its loco put on the exit dd, which
// the step clears at once, leaving the loco located on a road that no longer
// holds it.
TEST_F(SavedGameTest, RoadLinesSwappedAreRefusedOrPlayByTheRules) {
  constexpr int32_t kStepsAfterLoad = 6;
  for (const int32_t steps : {1, 600}) {
    SCOPED_TRACE(steps == 1 ? "a weekday at its first step" : "a weekday under way");
    StartProgramAgain();
    PlayWeekday(steps);
    ASSERT_TRUE(SaveGame());
    const std::string good = ReadWholeFile(SavePath());
    const std::vector<std::string> goodLines = SplitLines(good);
    const TFileLayout at = TFileLayout::OfRunningGame();
    // The running game as the file holds it, for every comparison below.
    ASSERT_TRUE(LoadGame());
    const auto running = Snapshot();
    TakeReports();

    struct TSwap {
      int32_t First;
      int32_t Second;
    };
    std::vector<TSwap> swaps;
    if (steps == 1) {
      ASSERT_EQ(Roads.RoadKind[1], rkEntry);
      ASSERT_EQ(Roads.RoadKind[2], rkExit);
      ASSERT_EQ(Roads.RoadState[1], rsArrival) << "DU holds the first arrival";
      swaps.push_back({1, 2});
    }
    // Sixty swaps of two roads of one length, drawn the same on every run.
    std::mt19937 random(static_cast<uint32_t>(steps));
    std::uniform_int_distribution<int32_t> road(1, kRoadEntryCount);
    for (const size_t wanted = swaps.size() + 60; swaps.size() < wanted;) {
      const TSwap swap{road(random), road(random)};
      if (Roads.RoadLength[swap.First] != Roads.RoadLength[swap.Second]) continue;
      if (goodLines[at.Road(swap.First)] == goodLines[at.Road(swap.Second)]) continue;
      swaps.push_back(swap);
    }

    const std::string bad = dir.File("swapped.sav").string();
    for (const TSwap& swap : swaps) {
      SCOPED_TRACE("roads " + std::to_string(swap.First) + " and " + std::to_string(swap.Second) + " swapped");
      std::vector<std::string> lines = goodLines;
      std::swap(lines[at.Road(swap.First)], lines[at.Road(swap.Second)]);
      const std::string text = JoinLines(lines);
      WriteWholeFile(bad, text);
      SystemInfo.SaveFileName = bad;
      if (!LoadGame()) {
        EXPECT_EQ(TakeReports(), std::vector<std::string>{kNotInFormat});
        ExpectSameGame(*running);
        EXPECT_EQ(ReadWholeFile(bad), text);
        continue;
      }
      EXPECT_FALSE(steps == 1 && swap.First == 1 && swap.Second == 2) << "the player's file was taken";
      for (int32_t step = 1; step <= kStepsAfterLoad; ++step) {
        SimulationStep();
        ASSERT_EQ(invariants::FirstViolation(), "") << "step " << step << " after the load";
      }
      TakeReports();
      // Back to the running game for the next swap.
      SystemInfo.SaveFileName = SavePath();
      ASSERT_TRUE(LoadGame());
    }
  }
}

// A move in flight as a file records it, a road's line (and its approach's)
// of a held day (three of them, at 9.00) edited so that the records disagree with where the engines
// stand: every value lies within its table, but the move's end would break
// a rule of play, as the end clears, lands or turns what the records say
// without looking where the engines are. An entry whose arrival moves off
// with its engine still standing on it; a loco spot, shed road or track road
// with an engine arriving that stands settled on another road; a turntable
// turning an engine that stands elsewhere. Each file is refused whole, the
// running game and the file staying as they were; the file as saved loads.
TEST_F(SavedGameTest, AMoveInFlightWhoseRecordsDisagreeWithTheEnginesIsRefused) {
  for (const char* day : {"random-play-WeekdayLevel15Seed2", "random-play-SaturdayLevel25Seed6",
                          "random-play-SundayLevel5Seed7"}) {
    SCOPED_TRACE(day);
    const std::filesystem::path held = held_saves::KeptDir() / day / (held_saves::HourName(9) + ".sav");
    const std::string text = ReadWholeFile(held);
    WriteWholeFile(SavePath(), text);
    StartProgramAgain();
    Clock.GameTime = -1;
    ASSERT_TRUE(LoadGame());
    ASSERT_EQ(invariants::FirstViolation(), "");
    const auto running = Snapshot();
    TakeReports();
    const std::vector<std::string> good = SplitLines(text);
    const TFileLayout at = TFileLayout::OfRunningGame();
    // An entry holding an arrival with its engine, and an engine standing
    // settled on a road.
    int32_t entry = 0;
    for (int32_t r = 1; r <= kLastRoad && entry == 0; ++r) {
      if (Roads.RoadKind[r] != rkEntry || Roads.RoadState[r] != rsArrival || Roads.RoadTimer[r] != 0) continue;
      for (int32_t k = 1; k <= Roads.RoadSlotCount[r]; ++k) {
        const int32_t l = Roads.RoadLocoSlots[r][k];
        if (IsRosterLoco(l) && Locos.LocoLocation[l] == r) entry = r;
      }
    }
    ASSERT_NE(entry, 0) << "an entry holds an arrival and its engine";
    int32_t elsewhere = 1;
    const auto standsSettled = [](int32_t l) {
      const int32_t where = Locos.LocoLocation[l];
      return where >= 1 && where <= kLastRoad && Roads.RoadTimer[where] == 0;
    };
    while (elsewhere <= Locos.LocoCount && !standsSettled(elsewhere)) ++elsewhere;
    ASSERT_LE(elsewhere, Locos.LocoCount);
    // The first settled road of a kind with nothing on it.
    const auto bare = [](TRoadKind kind) {
      const int32_t r = SettledRoad([kind](int32_t r) {
        return Roads.RoadKind[r] == kind && Roads.RoadState[r] == rsEmpty && HoldsNoLoco(r);
      });
      EXPECT_NE(r, 0) << "a bare road of kind " << static_cast<int>(kind);
      return r;
    };
    // A shed road takes an engine in at its front or back while it has room.
    const int32_t shedWithRoom = SettledRoad([](int32_t r) {
      return Roads.RoadKind[r] == rkShedRoad && RoadLocoCount(r) < Roads.RoadSlotCount[r];
    });

    // Where the edited move's engine is written: none (the road's own records
    // stand), slot 1 of the approach's record, or slot 1 of both.
    enum TEngine { kNoEngine, kOnApproach, kOnRoadAndApproach };
    struct TCase {
      const char* name;
      int32_t road;
      TRoadState state;
      TEngine engine;
    };
    const TCase cases[] = {
        {"an entry's arrival moving off, its engine still on it", entry, rsArrival, kNoEngine},
        {"an entry's arrival leaving its engine to go, the engine still on it", entry, rsVacating, kNoEngine},
        {"a loco spot with an engine arriving from another road", bare(rkLocoSpot), rsLocoArriving, kOnApproach},
        {"a shed road with an engine arriving from another road", shedWithRoom, rsLocoArriving, kOnApproach},
        {"a siding with an engine landing from another road", bare(rkSiding), rsApproaching, kOnApproach},
        {"a running line with an engine landing from another road", bare(rkRunningLine), rsApproaching, kOnApproach},
        {"a turntable turning an engine of another road", bare(rkTurntable), rsTurning, kOnRoadAndApproach},
    };
    const std::string bad = dir.File("in-flight.sav").string();
    for (const TCase& c : cases) {
      SCOPED_TRACE(c.name);
      const int32_t r = c.road;
      ASSERT_NE(r, 0);
      ASSERT_NE(Locos.LocoLocation[elsewhere], r);
      std::vector<std::string> lines = good;
      const auto setField = [&lines](size_t line, int field, int32_t value) {
        lines[line] = WithField(lines[line], field, std::to_string(value));
      };
      setField(at.Road(r), kRoadTimerField, 3);
      setField(at.Road(r), kRoadStateField, c.state);
      if (c.engine != kNoEngine) setField(at.Road(r + kLastRoad), kRoadSlotField + 1, elsewhere);
      if (c.engine == kOnRoadAndApproach) setField(at.Road(r), kRoadSlotField + 1, elsewhere);
      const std::string edited = JoinLines(lines);
      WriteWholeFile(bad, edited);
      SystemInfo.SaveFileName = bad;
      EXPECT_FALSE(LoadGame());
      EXPECT_EQ(TakeReports(), std::vector<std::string>{kNotInFormat});
      ExpectSameGame(*running);
      EXPECT_EQ(ReadWholeFile(bad), edited);
    }

    SCOPED_TRACE("the file as saved");
    SystemInfo.SaveFileName = SavePath();
    ASSERT_TRUE(LoadGame());
    ExpectSameGame(*running);
  }
}

// Values each within its field that play never writes: a departure's
// portion count that is not the number of portions in its formation (the
// forming rules compare a standing chain with it, so the train would never
// form, or form short), and a time outside 0..48.00 (the delays worked out
// from it would outgrow the file) are refused whole, the running game and
// the file staying as they were. A score of any value the field holds is
// taken: play sets it no bound, and it is only summed and shown.
TEST_F(SavedGameTest, ValuesPlayNeverWritesAreRefusedWhereTheRulesWouldMisbehave) {
  PlayWeekday(600);
  const auto booked = [](int32_t portions) {
    for (int32_t d = 1; d <= Departures.DepartureCount; ++d) {
      if (Departures.DepPortionCount[d] == portions && Departures.DepTime[d] < 1440) return d;
    }
    return 0;
  };
  const int32_t one = booked(1);
  const int32_t two = booked(2);
  ASSERT_NE(one, 0);
  ASSERT_NE(two, 0);
  ASSERT_TRUE(SaveGame());
  const std::string goodFile = SavePath();
  const std::vector<std::string> good = SplitLines(ReadWholeFile(goodFile));
  const size_t arrival = TFileLayout::Arrival(1);
  const size_t departure = TFileLayout::Departure(one);

  struct Case {
    const char* name;
    size_t line;
    int field;
    int32_t value;
    bool taken;
  };
  const Case cases[] = {
      {"a portion count of 1 where 2 portions are booked", TFileLayout::Departure(two), kDepPortionCountField, 1,
       false},
      {"a portion count of 0 where 1 is booked", departure, kDepPortionCountField, 0, false},
      {"a portion count of 9 where 1 is booked", departure, kDepPortionCountField, 9, false},
      {"a departure booked past 48.00", departure, kDepTimeField, kPseudoDepartureTime + 1, false},
      {"a departure booked at 9999999", departure, kDepTimeField, 9'999'999, false},
      {"a departure booked at -9999999", departure, kDepTimeField, -9'999'999, false},
      {"a departure booked before the day", departure, kDepTimeField, -1, false},
      {"a departure booked after midnight", departure, kDepTimeField, 1500, true},
      {"an arrival booked past 48.00", arrival, kArrTimeField, kPseudoDepartureTime + 1, false},
      {"an arrival booked at 9999999", arrival, kArrTimeField, 9'999'999, false},
      {"an arrival booked at -9999999", arrival, kArrTimeField, -9'999'999, false},
      {"an arrival booked at 24.04", arrival, kArrTimeField, 1444, true},
      {"a score of 9999999", 0, 0, 9'999'999, true},
      {"a score of -9999999", 0, 0, -9'999'999, true},
  };

  ChangeRunningGame();
  const auto running = Snapshot();
  TakeReports();
  const std::string file = dir.File("edited.sav").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = good;
    lines[c.line] = WithField(lines[c.line], c.field, std::to_string(c.value));
    ASSERT_NE(lines, good);
    const std::string text = JoinLines(lines);
    WriteWholeFile(file, text);
    SystemInfo.SaveFileName = file;
    EXPECT_EQ(LoadGame(), c.taken);
    EXPECT_EQ(ReadWholeFile(file), text);
    if (!c.taken) {
      EXPECT_EQ(TakeReports(), std::vector<std::string>{kNotInFormat});
      ExpectSameGame(*running);
      continue;
    }
    EXPECT_TRUE(TakeReports().empty());
    // What was taken is saved as read, and loads again.
    ASSERT_TRUE(SaveGame());
    EXPECT_EQ(FieldOf(SplitLines(ReadWholeFile(file))[c.line], c.field), c.value);
    ASSERT_TRUE(LoadGame());
    // Back to the running game for the next case.
    SystemInfo.SaveFileName = goodFile;
    ASSERT_TRUE(LoadGame());
    ChangeRunningGame();
  }
}

// A refused file leaves GameTime as the caller set it, which is how the
// start screen knows that nothing was loaded.
TEST_F(SavedGameTest, AfterARefusedFileGameTimeIsStillWhatTheCallerSetIt) {
  SystemInfo.SaveFileName = dir.File("other.sav").string();
  WriteWholeFile(SystemInfo.SaveFileName, "  100 15/12/2026\r\nGV12\r\n");
  Scoring.Score = 55;
  Clock.GameTime = -1;
  EXPECT_FALSE(LoadGame());
  EXPECT_EQ(Clock.GameTime, -1);
  EXPECT_EQ(Scoring.Score, 55);
}

TEST_F(SavedGameTest, ASaveShowsItsNoticeForTwoSecondsCancelsTheSpeedUpAndSkipsTheNextStep) {
  SetUpSmallGame();
  Clock.SpeededUp = true;
  Clock.SpeedUpCountdown = 0;
  Clock.StepRequested = true;
  canvas().ClearRecord();
  const int64_t start = platform.app.NowMs();

  ASSERT_TRUE(SaveGame());
  EXPECT_TRUE(Reports().empty());
  bool shown = false;
  for (const auto& draw : canvas().Texts()) {
    if (draw.text != "Position saved in file " + SavePath()) continue;
    shown = true;
    EXPECT_EQ(draw.text_colour, kWhite);
    EXPECT_EQ(draw.back, kBrown);
  }
  EXPECT_TRUE(shown);
  EXPECT_GE(platform.app.NowMs() - start, 2000);
  EXPECT_EQ(Row(TextScreen.ScreenRows - 1), "");
  EXPECT_FALSE(Clock.SpeededUp);
  EXPECT_EQ(Clock.SpeedUpCountdown, kSpeedUpSteps);
  EXPECT_TRUE(Clock.SkipNextStep);
  EXPECT_FALSE(Clock.StepRequested);
}

// A save that fails, whether at its first line or later, is reported, keeps
// the file it was to replace and neither skips a step nor cancels the speed-up.
TEST_F(SavedGameTest, AFailedSaveIsReportedAndKeepsThePreviousFile) {
  SetUpSmallGame();
  const std::string previous = "the previous save\r\n";
  struct Case {
    const char* name;
    std::string path;
    bool fullDisk;
  };
  const Case cases[] = {
      {"a folder that does not exist", dir.File("missing").string() + "/game.sav", false},
      {"a disk that fills up after the first line", SavePath(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.fullDisk) {
      WriteWholeFile(c.path, previous);
    } else {
      ASSERT_FALSE(std::filesystem::exists(std::filesystem::path(c.path).parent_path()));
    }
    SystemInfo.SaveFileName = c.path;
    Clock.SessionOver = true;
    Clock.SkipNextStep = false;
    Clock.SpeededUp = true;
    canvas().ClearRecord();
    bool saved = true;
    {
      std::unique_ptr<FileSizeLimit> limit = c.fullDisk ? std::make_unique<FileSizeLimit>(4096) : nullptr;
      saved = SaveGame();
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{kUnableToWrite});
    EXPECT_FALSE(Clock.SessionOver);
    EXPECT_FALSE(Clock.SkipNextStep);
    EXPECT_TRUE(Clock.SpeededUp);
    EXPECT_FALSE(SavedNoticeDrawn());
    if (c.fullDisk) {
      EXPECT_EQ(ReadWholeFile(c.path), previous);
    }
    // Nothing half-written is left beside the target.
    const std::set<std::string> names = FolderNames(dir.Path());
    EXPECT_EQ(names, c.fullDisk ? std::set<std::string>{"game.sav"} : std::set<std::string>{});
  }
}

// A number as wide as its field, or wider, is set off from the number before
// it by a blank, so that the file reads back; narrower numbers keep their
// widths.
TEST_F(SavedGameTest, ANumberAsWideAsItsFieldIsSetOffFromTheOneBefore) {
  SetUpSmallGame();
  Scoring.PointsTarget = 1000;                // width 4
  Roads.RoadEndOuterCoupleTimer.Write(1)[1] = 508;  // width 3
  Roads.RoadEndCoupleTimer.Write(1)[2] = 99;        // width 3, narrower
  Locos.LocoServiceTimer[1] = 1234567;        // width 7
  ASSERT_TRUE(SaveGame());
  const std::vector<std::string> lines = SplitLines(ReadWholeFile(SavePath()));
  EXPECT_EQ(lines[2], "  605    3  2  15 1000    12  1    1 1440  1  1  0  5 Weekday");
  const size_t road1 = 4 + 1 + 31 + 2 + 6 + 1 + 1;
  EXPECT_EQ(lines[road1].substr(0, 20), "  0 0 508 0 99 0  0 ");
  StartProgramAgain();
  ASSERT_TRUE(LoadGame());
  EXPECT_TRUE(TakeReports().empty());
  EXPECT_EQ(Scoring.PointsTarget, 1000);
  EXPECT_EQ(Session.DifficultyLevel, 15);
  EXPECT_EQ(Roads.RoadEndOuterCoupleTimer[1][1], 508);
  EXPECT_EQ(Roads.RoadEndCoupled[1][1], false);
  EXPECT_EQ(Roads.RoadEndCoupleTimer[1][2], 99);
  EXPECT_EQ(Locos.LocoServiceTimer[1], 1234567);
  EXPECT_EQ(Locos.LocoArrivalDelay[1], 999);
}

// A file whose clock or session the game cannot play is refused like any
// damaged file; values at the edge of what can be played are taken. The Speed
// is brought into 1..8 as the settings file's is.
TEST_F(SavedGameTest, AClockOrSessionTheGameCannotPlayIsRefusedAndTheEdgesAreTaken) {
  SetUpSmallGame();
  ASSERT_TRUE(SaveGame());
  const std::vector<std::string> good = SplitLines(ReadWholeFile(SavePath()));
  // Fields of line 3.
  constexpr int kGameTime = 0, kSpeed = 1, kTarget = 4, kLogLines = 5, kStart = 7, kEnd = 8;
  struct TField {
    int index;
    const char* value;
  };
  struct Case {
    const char* name;
    std::vector<TField> fields;
    bool taken;
    int32_t speed = 3;  // the small game's
  };
  const Case cases[] = {
      {"a session that ends before it starts", {{kStart, "700"}, {kEnd, "600"}, {kGameTime, "650"}}, false},
      {"a session that starts where it ends", {{kStart, "700"}, {kEnd, "700"}, {kGameTime, "700"}}, true},
      {"a clock two minutes past the end of the day", {{kGameTime, "1442"}}, false},
      // Play never saves once the clock has passed the end: the step that
      // passes it ends the day.
      {"a clock one minute past the end of the day", {{kGameTime, "1441"}}, false},
      {"a clock one minute past the end of a short session", {{kStart, "700"}, {kEnd, "700"}, {kGameTime, "701"}},
       false},
      {"a clock at the end of the day", {{kGameTime, "1440"}}, true},
      {"a clock far beyond any day", {{kGameTime, "9999999"}}, false},
      {"a clock before the day, where no game is loaded", {{kGameTime, "-1"}}, false},
      {"a points target of 0", {{kTarget, "0"}}, false},
      {"a negative points target", {{kTarget, "-290"}}, false},
      {"a points target of 1", {{kTarget, "1"}}, true},
      {"a log line count far beyond any day", {{kLogLines, "1000000"}}, false},
      {"a negative log line count", {{kLogLines, "-1"}}, false},
      {"the largest log line count", {{kLogLines, "999999"}}, true},
      {"a start time far outside a day", {{kStart, "5000"}}, false},
      {"a negative start time", {{kStart, "-30"}}, false},
      {"an end time beyond the day", {{kEnd, "2000"}}, false},
      {"a start at midnight", {{kStart, "0"}}, true},
      {"a speed below the fastest", {{kSpeed, "0"}}, true, 1},
      {"a speed beyond the slowest", {{kSpeed, "99"}}, true, 8},
  };

  ChangeRunningGame();
  const auto running = Snapshot();
  const std::string file = dir.File("edited.sav").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = good;
    for (const TField& f : c.fields) lines[2] = WithField(lines[2], f.index, f.value);
    WriteWholeFile(file, JoinLines(lines));
    SystemInfo.SaveFileName = file;
    EXPECT_EQ(LoadGame(), c.taken);
    if (c.taken) {
      EXPECT_TRUE(TakeReports().empty());
      EXPECT_EQ(Clock.GameTime, FieldOf(lines[2], kGameTime));
      EXPECT_EQ(Scoring.LogLineCount, FieldOf(lines[2], kLogLines));
      EXPECT_EQ(Scoring.PointsTarget, FieldOf(lines[2], kTarget));
      EXPECT_EQ(Settings.Speed, c.speed);
      // Back to the running game for the next case.
      StartProgramAgain();
      SetUpSmallGame();
      ChangeRunningGame();
    } else {
      EXPECT_EQ(TakeReports(), std::vector<std::string>{kNotInFormat});
      ExpectSameGame(*running);
    }
  }
}

// Chains and formations are walked to their ends by the rules: a file whose
// portion links do not agree both ways, or run round in a circle, is no game
// that can be played and is refused.
TEST_F(SavedGameTest, PortionLinksThatDisagreeOrRunInACircleAreRefused) {
  struct Case {
    const char* name;
    void (*plant)(int32_t p, int32_t q);
  };
  const Case cases[] = {
      {"a one-way chain link", [](int32_t p, int32_t q) { Portions.PortionNextInChain.Write(p) = q; }},
      {"a chain of two in a circle",
       [](int32_t p, int32_t q) {
         Portions.PortionNextInChain.Write(p) = q;
         Portions.PortionPrevInChain.Write(q) = p;
         Portions.PortionNextInChain.Write(q) = p;
         Portions.PortionPrevInChain.Write(p) = q;
       }},
      {"a one-way formation link", [](int32_t p, int32_t q) { Portions.PortionPrevOfDeparture.Write(q) = p; }},
      {"a formation of two in a circle",
       [](int32_t p, int32_t q) {
         Portions.PortionNextOfDeparture.Write(p) = q;
         Portions.PortionPrevOfDeparture.Write(q) = p;
         Portions.PortionNextOfDeparture.Write(q) = p;
         Portions.PortionPrevOfDeparture.Write(p) = q;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartProgramAgain();
    SetUpSmallGame();
    // Two more portions, linked to nothing.
    const int32_t p = Portions.PortionCount + 1;
    const int32_t q = p + 1;
    Portions.PortionCount += 2;
    ASSERT_TRUE(SaveGame());
    ASSERT_TRUE(LoadGame()) << "the portions unlinked";
    c.plant(p, q);
    ASSERT_TRUE(SaveGame());
    ChangeRunningGame();
    const auto running = Snapshot();
    EXPECT_FALSE(LoadGame());
    EXPECT_EQ(TakeReports(), std::vector<std::string>{kNotInFormat});
    ExpectSameGame(*running);
  }
}

// Only a regular file can be a saved game: a pipe, a device or a folder
// chosen in the Open dialog is refused at once, without a read that could
// block; a symbolic link to a saved game loads it.
TEST_F(SavedGameTest, ALoadRefusesAnythingThatIsNotARegularFile) {
  SetUpSmallGame();
  ASSERT_TRUE(SaveGame());
  ChangeRunningGame();
  const auto running = Snapshot();
  const std::filesystem::path fifo = dir.File("pipe.sav");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const std::filesystem::path folder = dir.File("folder.sav");
  std::filesystem::create_directory(folder);
  struct Case {
    const char* name;
    std::string path;
  };
  for (const Case& c : {Case{"a pipe", fifo.string()}, Case{"a device", "/dev/zero"},
                        Case{"a folder", folder.string()}}) {
    SCOPED_TRACE(c.name);
    SystemInfo.SaveFileName = c.path;
    EXPECT_FALSE(LoadGame());
    EXPECT_EQ(TakeReports(), std::vector<std::string>{kNotInFormat});
    ExpectSameGame(*running);
  }

  const std::filesystem::path link = dir.File("link.sav");
  std::filesystem::create_symlink(SavePath(), link);
  SystemInfo.SaveFileName = link.string();
  EXPECT_TRUE(LoadGame());
  EXPECT_EQ(Scoring.Score, -25);
}

// No line of a saved game is longer than 255 characters; a longer one is
// damage, refused however it goes on.
TEST_F(SavedGameTest, ALineLongerThanAnyOfTheFormatIsRefused) {
  SetUpSmallGame();
  ASSERT_TRUE(SaveGame());
  const std::vector<std::string> good = SplitLines(ReadWholeFile(SavePath()));
  const size_t roadLine = 46;
  ChangeRunningGame();
  const auto running = Snapshot();
  const std::string file = dir.File("long.sav").string();
  SystemInfo.SaveFileName = file;
  struct Case {
    const char* name;
    size_t line;
    size_t length;
    bool taken;
  };
  const Case cases[] = {
      {"a road line padded to 255 characters", roadLine, 255, true},
      {"a road line padded to 256 characters", roadLine, 256, false},
      {"a road line of a million characters", roadLine, 1'000'000, false},
      {"the first line padded to 256 characters", 0, 256, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = good;
    lines[c.line].resize(c.length, ' ');
    WriteWholeFile(file, JoinLines(lines));
    EXPECT_EQ(LoadGame(), c.taken);
    if (c.taken) {
      EXPECT_TRUE(TakeReports().empty());
      StartProgramAgain();
      SystemInfo.SaveFileName = file;
      SetUpSmallGame();
      ChangeRunningGame();
    } else {
      EXPECT_EQ(TakeReports(), std::vector<std::string>{kNotInFormat});
      ExpectSameGame(*running);
    }
  }
}

// A save's temporary file has a name of our own: the player's file that ends
// in ".part" is never written or removed, and nothing is left beside the save.
TEST_F(SavedGameTest, ASaveLeavesThePlayersOtherFilesAloneAndNothingOfItsOwnBehind) {
  SetUpSmallGame();
  const std::string players = "the player's own notes\r\n";
  WriteWholeFile(SavePath() + ".part", players);
  WriteWholeFile(dir.File("game.sav.tmp"), players);
  ASSERT_TRUE(SaveGame());
  EXPECT_EQ(ReadWholeFile(SavePath() + ".part"), players);
  EXPECT_EQ(ReadWholeFile(dir.File("game.sav.tmp")), players);
  EXPECT_EQ(FolderNames(dir.Path()), (std::set<std::string>{"game.sav", "game.sav.part", "game.sav.tmp"}));

  // A failed save removes its own temporary file only.
  {
    FileSizeLimit limit(4096);
    EXPECT_FALSE(SaveGame());
  }
  EXPECT_EQ(ReadWholeFile(SavePath() + ".part"), players);
  EXPECT_EQ(FolderNames(dir.Path()), (std::set<std::string>{"game.sav", "game.sav.part", "game.sav.tmp"}));
}

// A save over a symbolic link (or a chain of them, absolute or relative)
// writes the file the link leads to, and the link stays a link; a link that
// leads nowhere yet gets its file made. Links in a circle are no file to save.
TEST_F(SavedGameTest, ASaveOverASymbolicLinkWritesTheFileItLeadsToAndKeepsTheLink) {
  SetUpSmallGame();
  const std::filesystem::path reference = dir.File("reference.sav");
  SystemInfo.SaveFileName = reference.string();
  ASSERT_TRUE(SaveGame());
  const std::string saved = ReadWholeFile(reference);

  const std::filesystem::path real = dir.File("real");
  std::filesystem::create_directory(real);
  const std::filesystem::path target = real / "target.sav";
  struct Case {
    const char* name;
    std::filesystem::path link;
    std::filesystem::path leadsTo;
    bool targetExists;
  };
  const Case cases[] = {
      {"an absolute link", dir.File("absolute.sav"), target, true},
      {"a relative link", dir.File("relative.sav"), "real/target.sav", true},
      {"a link to a link", dir.File("second.sav"), dir.File("absolute.sav"), true},
      {"a link that leads nowhere yet", dir.File("dangling.sav"), real / "new.sav", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteWholeFile(target, "the previous save\r\n");
    std::filesystem::create_symlink(c.leadsTo, c.link);
    SystemInfo.SaveFileName = c.link.string();
    ASSERT_TRUE(SaveGame());
    EXPECT_TRUE(std::filesystem::is_symlink(c.link));
    EXPECT_EQ(std::filesystem::read_symlink(c.link), c.leadsTo);
    EXPECT_TRUE(ReadWholeFile(c.targetExists ? target : real / "new.sav") == saved);
  }
  EXPECT_EQ(FolderNames(real), (std::set<std::string>{"new.sav", "target.sav"}));

  SCOPED_TRACE("links in a circle");
  std::filesystem::create_symlink(dir.File("loop-b.sav"), dir.File("loop-a.sav"));
  std::filesystem::create_symlink(dir.File("loop-a.sav"), dir.File("loop-b.sav"));
  SystemInfo.SaveFileName = dir.File("loop-a.sav").string();
  EXPECT_FALSE(SaveGame());
  EXPECT_EQ(TakeReports(), std::vector<std::string>{kUnableToWrite});
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("loop-a.sav")));
}

// A saved file keeps the permissions (and, where the process may give them,
// the owner and group) of the one it replaces; a new one gets those the
// process gives new files.
TEST_F(SavedGameTest, ASavedFileKeepsThePermissionsOfTheFileItReplaces) {
  using std::filesystem::perms;
  SetUpSmallGame();
  for (const perms mode : {perms::owner_read | perms::owner_write,
                           perms::owner_read | perms::owner_write | perms::group_read | perms::others_read,
                           perms::owner_all | perms::group_read | perms::group_write}) {
    SCOPED_TRACE(static_cast<int>(mode));
    WriteWholeFile(SavePath(), "the previous save\r\n");
    std::filesystem::permissions(SavePath(), mode);
    ASSERT_TRUE(SaveGame());
    EXPECT_EQ(PermsOf(SavePath()), mode);
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  SystemInfo.SaveFileName = dir.File("new.sav").string();
  ASSERT_TRUE(SaveGame());
  EXPECT_EQ(static_cast<mode_t>(PermsOf(dir.File("new.sav"))), 0666 & ~mask);

  // Root saving over a player's file leaves it the player's.
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make a file another user's: the owner is not tested here";
  constexpr uid_t kPlayer = 65534;
  WriteWholeFile(SavePath(), "the previous save\r\n");
  ASSERT_EQ(::chown(SavePath().c_str(), kPlayer, kPlayer), 0);
  ASSERT_TRUE(SaveGame());
  struct stat after {};
  ASSERT_EQ(::stat(SavePath().c_str(), &after), 0);
  EXPECT_EQ(after.st_uid, kPlayer);
  EXPECT_EQ(after.st_gid, kPlayer);
}

// A folder that cannot take a new file still has its file saved in place
// when the file may be written; with no file there, or one that may not be
// written, the save fails and says so, and the file is left as it was.
TEST_F(SavedGameTest, ASaveInAFolderWithoutWritePermissionWritesTheFileInPlace) {
  SetUpSmallGame();
  const std::filesystem::path reference = dir.File("reference.sav");
  SystemInfo.SaveFileName = reference.string();
  ASSERT_TRUE(SaveGame());
  const std::string saved = ReadWholeFile(reference);

  using std::filesystem::perms;
  const std::filesystem::path folder = dir.File("locked");
  std::filesystem::create_directory(folder);
  const std::filesystem::path file = folder / "game.sav";
  const std::string previous = "the previous save\r\n";
  struct Case {
    const char* name;
    bool fileThere;
    perms fileMode;
    bool saved;
  };
  const Case cases[] = {
      {"a file that may be written", true, perms::all, true},
      {"a file that may not be written", true, perms::owner_read | perms::group_read | perms::others_read, false},
      {"no file yet", false, perms::none, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::permissions(folder, perms::all);
    std::filesystem::remove(file);
    if (c.fileThere) {
      WriteWholeFile(file, previous);
      std::filesystem::permissions(file, c.fileMode);
    }
    std::filesystem::permissions(folder, perms::owner_read | perms::owner_exec | perms::group_read |
                                             perms::group_exec | perms::others_read | perms::others_exec);
    SystemInfo.SaveFileName = file.string();
    const std::optional<bool> result = WhereBitsCount([] { return SaveGame(); });
    std::filesystem::permissions(folder, perms::all);
    if (!result) GTEST_SKIP() << kNoOrdinaryUser << ": a folder without write permission cannot be tested here";
    EXPECT_EQ(*result, c.saved);
    if (c.saved) {
      EXPECT_TRUE(ReadWholeFile(file) == saved);
      EXPECT_EQ(PermsOf(file), c.fileMode);
    } else if (c.fileThere) {
      EXPECT_EQ(ReadWholeFile(file), previous);
    }
    EXPECT_EQ(FolderNames(folder), c.fileThere ? std::set<std::string>{"game.sav"} : std::set<std::string>{});
  }
}

// In a folder that takes no new file, a save that fails part way (the size
// limit standing in for a full disk) says so and leaves the previous save
// byte for byte as it was: a played day's save larger than the room left,
// or a small file with room for only a fragment of the new save.
TEST_F(SavedGameTest, ASaveInPlaceThatFailsPartWayKeepsThePreviousSaveByteForByte) {
  PlayWeekday(600);
  const std::filesystem::path folder = dir.File("locked");
  std::filesystem::create_directory(folder);
  const std::filesystem::path file = folder / "game.sav";
  SystemInfo.SaveFileName = file.string();
  ASSERT_TRUE(SaveGame());
  const std::string playedDay = ReadWholeFile(file);
  for (int i = 0; i < 30; ++i) SimulationStep();
  TakeReports();

  using std::filesystem::perms;
  struct Case {
    const char* name;
    std::string previous;
    rlim_t room;
  };
  const Case cases[] = {
      {"a played day's save, larger than the room left", playedDay, 8192},
      {"a small file, with room for a fragment of the new save", "the previous save\r\n", 4096},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_GT(c.previous.size(), 0u);
    std::filesystem::permissions(folder, perms::all);
    WriteWholeFile(file, c.previous);
    std::filesystem::permissions(file, perms::all);
    std::filesystem::permissions(folder, perms::owner_read | perms::owner_exec | perms::group_read |
                                             perms::group_exec | perms::others_read | perms::others_exec);
    const std::optional<bool> failedAndSaidSo = RunInChild({true, c.room}, [this] {
      return !SaveGame() && TakeReports() == std::vector<std::string>{kUnableToWrite};
    });
    std::filesystem::permissions(folder, perms::all);
    if (!failedAndSaidSo) {
      GTEST_SKIP() << kNoOrdinaryUser << ": a folder without write permission cannot be tested here";
    }
    EXPECT_TRUE(*failedAndSaidSo);
    const std::string after = ReadWholeFile(file);
    EXPECT_EQ(after.size(), c.previous.size());
    EXPECT_TRUE(after == c.previous);
    EXPECT_EQ(FolderNames(folder), std::set<std::string>{"game.sav"});
  }
}

TEST_F(SavedGameTest, ConfirmQuitSetsQuitConfirmedAndSessionOverToTheAnswer) {
  struct Case {
    const char* name;
    std::optional<platform::BoxAnswer> answer;
    bool quits;
  };
  const Case cases[] = {
      {"Yes", platform::BoxAnswer::Yes, true},
      {"No", platform::BoxAnswer::No, false},
      {"the box closed", std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.answer) platform.dialogs.QueueBoxAnswer(*c.answer);
    Loop.QuitConfirmed = !c.quits;
    Clock.SessionOver = !c.quits;
    EXPECT_EQ(ConfirmQuit(), c.quits);
    EXPECT_EQ(Loop.QuitConfirmed, c.quits);
    EXPECT_EQ(Clock.SessionOver, c.quits);
    ASSERT_EQ(platform.dialogs.Calls().size(), 1u);
    const auto& box = platform.dialogs.Calls()[0];
    EXPECT_EQ(box.text, "Do you really want to quit?");
    EXPECT_EQ(box.kind, platform::BoxKind::Confirmation);
    EXPECT_EQ(box.buttons, platform::BoxButtons::YesNo);
    platform.dialogs.ClearCalls();
  }
}

// Bound by the shell, the hourly autosave writes the game as it stands to its
// own file in the save folder, quietly, and leaves the player's file alone.
TEST_F(SavedGameTest, TheHourlyAutosaveWritesItsOwnFileAndNeverThePlayers) {
  EXPECT_FALSE(ShellHooks.AutoSave);
  BindAutoSave();
  ASSERT_TRUE(ShellHooks.AutoSave);
  EXPECT_EQ(AutoSaveFileName(), dir.File("autosave.sav").string());

  PlayWeekday(3 * 58);
  ASSERT_EQ(Clock.GameTime, 59);
  const std::string players = "the player's own save\r\n";
  WriteWholeFile(SavePath(), players);
  Settings.AutoSaveOn = true;
  Clock.SkipNextStep = false;
  canvas().ClearRecord();
  const int64_t start = platform.app.NowMs();
  TakeReports();
  for (int i = 0; i < 3; ++i) SimulationStep();
  ASSERT_EQ(Clock.GameTime, 60);

  ASSERT_TRUE(std::filesystem::exists(AutoSaveFileName()));
  EXPECT_EQ(ReadWholeFile(SavePath()), players);
  for (const std::string& text : TakeReports()) EXPECT_NE(text, kUnableToWrite);
  EXPECT_FALSE(SavedNoticeDrawn());
  EXPECT_FALSE(Clock.SkipNextStep);
  EXPECT_LT(platform.app.NowMs() - start, 2000);

  // The autosave is the game as it stood: a save made now writes the same file.
  ASSERT_TRUE(SaveGame());
  EXPECT_TRUE(ReadWholeFile(SavePath()) == ReadWholeFile(AutoSaveFileName()));
}

// A failing autosave keeps the previous autosave file and is reported the
// first time only; binding it again lets the next failure be reported.
TEST_F(SavedGameTest, AFailingAutosaveIsReportedOnceAndKeepsThePreviousAutosave) {
  SetUpSmallGame();
  BindAutoSave();
  ShellHooks.AutoSave();
  const std::string previous = ReadWholeFile(AutoSaveFileName());
  ASSERT_FALSE(previous.empty());
  EXPECT_TRUE(TakeReports().empty());

  Scoring.Score = 77;
  Clock.SessionOver = true;
  {
    FileSizeLimit limit(4096);
    ShellHooks.AutoSave();
    ShellHooks.AutoSave();
  }
  EXPECT_EQ(TakeReports(), std::vector<std::string>{kUnableToWrite});
  EXPECT_EQ(ReadWholeFile(AutoSaveFileName()), previous);
  EXPECT_TRUE(Clock.SessionOver);

  SystemInfo.SaveDir = dir.File("missing").string();
  ShellHooks.AutoSave();
  EXPECT_TRUE(TakeReports().empty());
  BindAutoSave();
  ShellHooks.AutoSave();
  EXPECT_EQ(TakeReports(), std::vector<std::string>{kUnableToWrite});
}

}  // namespace
