#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/rules/builders.h"
#include "core/rules/rules_fixture.h"
#include "core/tables/game_state.h"
#include "platform/dialogs.h"

// For the rules of a move: the rules fixture, with the questions a rule asks
// answered in advance and the move command in hand set up.
class MoveRulesTest : public RulesTest {
 protected:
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
    Arrivals.ArrDelay.Write(a) = 0;
    return a;
  }

  // A fit loco of the roster; answers its number.
  static int32_t Loco(uint8_t locoClass = 14) {
    AddLoco(600 + Locos.LocoCount + 1, locoClass, std::to_string(61001 + Locos.LocoCount), "63A");
    return Locos.LocoCount;
  }

  // n ready portions of no departure.
  static std::vector<int32_t> Wagons(int32_t n) {
    std::vector<int32_t> portions;
    for (int32_t i = 0; i < n; ++i) portions.push_back(Portion(0, 0, 0, psReady));
    return portions;
  }

  // item stands on road in state.
  static void Occupy(int32_t road, TRoadState state, int32_t item) {
    Roads.RoadState.Write(road) = state;
    Roads.RoadOccupant.Write(road) = item;
  }

  static void PutLoco(int32_t road, int32_t slot, int32_t loco) {
    Roads.RoadLocoSlots.Write(road)[slot] = loco;
    if (loco >= 1 && loco <= Locos.LocoCount) Locos.LocoLocation.Write(loco) = road;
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
    if (coupled) Roads.RoadEndCoupled.Write(from)[end] = true;
  }
};
