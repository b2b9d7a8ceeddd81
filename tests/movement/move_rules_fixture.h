#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/builders.h"
#include "core/game_state.h"
#include "core/road_table.h"
#include "core/settings.h"
#include "platform/dialogs.h"
#include "support/headless_screen.h"

// For the rules of a move: the road table built, a weekday at 10:00 at
// level 5, and every report shown as a box, so that a test reads back the
// exact texts of the questions, penalties, bonuses and warnings a rule gave,
// and answers the questions in advance.
class MoveRulesTest : public HeadlessScreenTest {
 protected:
  MoveRulesTest() {
    Settings.WaitOnError = true;
    BuildRoadTable();
    // The loco sentinel as a new game has it.
    Locos.LocoShed[0] = "   ";
    Session.DifficultyLevel = 5;
    Session.DayKind = dkWeekday;
    Clock.GameTime = 600;
  }

  // The texts shown since the last call, in order.
  std::vector<std::string> TakeShown() {
    std::vector<std::string> texts;
    for (const auto& call : platform.dialogs.Calls()) texts.push_back(call.text);
    platform.dialogs.ClearCalls();
    return texts;
  }

  // The answer to the next Yes/No question.
  void Answer(bool yes) { platform.dialogs.QueueBoxAnswer(yes ? platform::BoxAnswer::Yes : platform::BoxAnswer::No); }

  // A departure through the builder, at minute time; answers its number.
  static int32_t Departure(int32_t to, int32_t time, int32_t from, uint8_t type, const std::string& name = "Perth",
                           int32_t load = 0) {
    AddDeparture(to, time / 60, time % 60, from, "100A", "    ", name, load, type, 0);
    return Departures.DepartureCount;
  }

  // An arrival through the builder, with no portions and no lateness.
  static int32_t Arrival(int32_t from, int32_t time, int32_t at, uint8_t type, int32_t coaches = 0) {
    AddArrival(from, time / 60, time % 60, at, "200A", "    ", "Perth", coaches, 0, 0, 99, type);
    const int32_t a = Arrivals.ArrivalCount;
    Arrivals.ArrDelay[a] = 0;
    return a;
  }

  // A fit loco of the roster; answers its number.
  static int32_t Loco(uint8_t locoClass = 14) {
    AddLoco(600 + Locos.LocoCount + 1, locoClass, std::to_string(61001 + Locos.LocoCount), "63A");
    return Locos.LocoCount;
  }

  // A portion with its links (each 0 = none) in state state.
  static int32_t Portion(int32_t arrival, int32_t traffic, int32_t departure, TPortionState state, int32_t length = 1) {
    const int32_t p = NewPortion(arrival, traffic, departure);
    Portions.PortionState[p] = state;
    Portions.PortionLength[p] = length;
    return p;
  }

  // n ready portions of no departure.
  static std::vector<int32_t> Wagons(int32_t n) {
    std::vector<int32_t> portions;
    for (int32_t i = 0; i < n; ++i) portions.push_back(Portion(0, 0, 0, psReady));
    return portions;
  }

  // The portions, in order, stand as one chain of stock on road, each coupled
  // to the next unless listed in uncoupledAfter.
  static void Stock(int32_t road, const std::vector<int32_t>& portions,
                    std::initializer_list<int32_t> uncoupledAfter = {}) {
    for (size_t i = 0; i < portions.size(); ++i) {
      const int32_t p = portions[i];
      Portions.PortionPrevInChain[p] = i == 0 ? 0 : portions[i - 1];
      Portions.PortionNextInChain[p] = i + 1 == portions.size() ? 0 : portions[i + 1];
      bool coupled = i + 1 < portions.size();
      for (int32_t u : uncoupledAfter) {
        if (u == p) coupled = false;
      }
      Portions.PortionCoupled[p] = coupled;
      Portions.PortionRoad[p] = road;
    }
    Roads.RoadOccupant[road] = portions.empty() ? 0 : portions.front();
    Roads.RoadState[road] = rsStock;
  }

  // item stands on road in state.
  static void Occupy(int32_t road, TRoadState state, int32_t item) {
    Roads.RoadState[road] = state;
    Roads.RoadOccupant[road] = item;
  }

  static void PutLoco(int32_t road, int32_t slot, int32_t loco) {
    Roads.RoadLocoSlots[road][slot] = loco;
    if (loco >= 1 && loco <= Locos.LocoCount) Locos.LocoLocation[loco] = road;
  }

  // The command in hand: loco in slot of from moves to to, coupled to the
  // train on from or not.
  static void Command(int32_t from, int32_t to, int32_t loco, int32_t slot, bool coupled) {
    MoveCommand.CurrentRoad = from;
    MoveCommand.TargetRoad = to;
    MoveCommand.MovingLoco = loco;
    MoveCommand.MovingLocoSlot = slot;
    MoveCommand.LocoCoupled = coupled;
    MoveCommand.SecondLoco = 0;
    MoveCommand.RearLoco = 0;
    MoveCommand.IsThroughTrain = false;
    MoveCommand.MoveFromApproach = false;
    const int32_t end = slot <= 2 ? 1 : 2;
    if (coupled) Roads.RoadEndCoupled[from][end] = true;
  }
};
