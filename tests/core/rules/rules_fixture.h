#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/rules/builders.h"
#include "core/rules/road_table.h"
#include "core/services/settings.h"
#include "core/tables/game_state.h"
#include "core/tables/train_types.h"
#include "support/headless_screen.h"

// For the game's rules: the road table built, a weekday at 10:00 at level 5,
// and every report shown as a box, so that a test reads back the exact texts
// of the penalties, bonuses and warnings a rule gave.
class RulesTest : public HeadlessScreenTest {
 protected:
  RulesTest() {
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

  // A departure through the builder, at minute time; answers its number.
  static int32_t Departure(int32_t to, int32_t time, int32_t from, uint8_t type, const std::string& name = "Perth",
                           int32_t diagram = 0, const std::string& code = "100A") {
    AddDeparture(to, time / 60, time % 60, from, code, "    ", name, 0, type, diagram);
    return Departures.DepartureCount;
  }

  // A traffic pseudo-departure (no time) for place to, of type 9 or 12.
  static int32_t PseudoDeparture(int32_t to, uint8_t type, int32_t from = 15) {
    return Departure(to, kPseudoDepartureTime, from, type, "traffic", 0, "29F#");
  }

  // An arrival through the builder, with no portions and no lateness.
  static int32_t Arrival(int32_t from, int32_t time, int32_t at, uint8_t type, int32_t diagram = 999,
                         const std::string& name = "Perth") {
    AddArrival(from, time / 60, time % 60, at, "200A", "    ", name, 0, 0, diagram, 99, type);
    const int32_t a = Arrivals.ArrivalCount;
    Arrivals.ArrDelay.Write(a) = 0;
    return a;
  }

  // A loco of the roster, by default with a diagram number of its own (600
  // up); answers its number.
  static int32_t Loco(uint8_t locoClass, const std::string& shed = "63A", int32_t diagram = 0) {
    const int32_t own = diagram != 0 ? diagram : 600 + Locos.LocoCount + 1;
    std::string number = "6";
    number += std::to_string(1000 + Locos.LocoCount);
    AddLoco(own, locoClass, number, shed);
    return Locos.LocoCount;
  }

  // A portion with its links (each 0 = none) in state state.
  static int32_t Portion(int32_t arrival, int32_t traffic, int32_t departure, TPortionState state, int32_t length = 1) {
    const int32_t p = NewPortion(arrival, traffic, departure);
    Portions.PortionState.Write(p) = state;
    Portions.PortionLength.Write(p) = length;
    return p;
  }

  // The portions, in order, stand as one chain of stock on road, each coupled
  // to the next unless listed in uncoupledAfter.
  static void Stock(int32_t road, const std::vector<int32_t>& portions,
                    std::initializer_list<int32_t> uncoupledAfter = {}) {
    for (size_t i = 0; i < portions.size(); ++i) {
      const int32_t p = portions[i];
      Portions.PortionPrevInChain.Write(p) = i == 0 ? 0 : portions[i - 1];
      Portions.PortionNextInChain.Write(p) = i + 1 == portions.size() ? 0 : portions[i + 1];
      bool coupled = i + 1 < portions.size();
      for (int32_t u : uncoupledAfter) {
        if (u == p) coupled = false;
      }
      Portions.PortionCoupled.Write(p) = coupled;
      Portions.PortionRoad.Write(p) = road;
    }
    Roads.RoadOccupant.Write(road) = portions.empty() ? 0 : portions.front();
    Roads.RoadState.Write(road) = rsStock;
  }
};
