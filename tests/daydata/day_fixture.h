#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "core/rules/arrivals.h"
#include "core/rules/game_reset.h"
#include "core/rules/road_table.h"
#include "core/services/settings.h"
#include "core/tables/game_state.h"
#include "core/tables/lookups.h"
#include "core/tables/random.h"
#include "daydata/day_arrivals.h"
#include "daydata/departure_returns.h"
#include "daydata/departures.h"
#include "daydata/guard_draws.h"
#include "daydata/loco_roster.h"
#include "daydata/traffic.h"
#include "support/headless_screen.h"

// Draws that force every random guard of the day tables to hold (lowest) or
// to fail (highest), at every level.
inline int32_t DrawLowest(int32_t) { return 0; }
inline int32_t DrawHighest(int32_t n) { return n - 1; }

inline constexpr TDayKind kDayKinds[] = {dkWeekday, dkSaturday, dkSunday};

inline const char* DayName(TDayKind day) {
  switch (day) {
    case dkWeekday: return "weekday";
    case dkSaturday: return "Saturday";
    default: return "Sunday";
  }
}

// The tables of one day kind.
struct TDayTables {
  std::span<const TDepartureRow> Departures;
  std::span<const TLocoNeedEventRow> Needs;
  std::span<const TTrafficRow> Traffic;
  std::span<const TArrivalRow> Arrivals;
  std::span<const TArrivalPortionRow> Portions;
  std::span<const TArrivalGroupRow> Groups;
  std::span<const TLocoStartRow> LocoStarts;
};

inline TDayTables DayTables(TDayKind day) {
  switch (day) {
    case dkWeekday:
      return {WeekdayDepartureRows, WeekdayLocoNeedEventRows, WeekdayTrafficRows, WeekdayArrivalRows,
              WeekdayArrivalPortionRows, WeekdayArrivalGroups, WeekdayLocoStartRows};
    case dkSaturday:
      return {SaturdayDepartureRows, SaturdayLocoNeedEventRows, SaturdayTrafficRows, SaturdayArrivalRows,
              SaturdayArrivalPortionRows, SaturdayArrivalGroups, SaturdayLocoStartRows};
    default:
      return {SundayDepartureRows, SundayLocoNeedEventRows, SundayTrafficRows, SundayArrivalRows,
              SundayArrivalPortionRows, SundayArrivalGroups, SundayLocoStartRows};
  }
}

// A freshly started program with the road table and the arrival queues, as at
// first activation, a fixed seed and errors shown as boxes (no waits).
class DayFixture : public HeadlessScreenTest {
 protected:
  DayFixture() { StartProgram(1947); }

  // What the constructor does after the screen is bound, with the seed given.
  void StartProgram(uint64_t seed) {
    InitGameState();
    SeedRandom(seed);
    Settings.WaitOnError = true;
    BuildRoadTable();
    InitAllPlaceArrivals();
  }

  // The roster, then the day's departures, traffic groups, arrivals and
  // return links in the order a new game builds them.
  static void BuildDay(TDayKind day, TGuardDraw draw = Random) {
    const TDayTables tables = DayTables(day);
    BuildLocoRoster();
    Portions.PortionCount = 0;
    BuildDepartures(tables.Departures, tables.Needs, draw);
    BuildTraffic(tables.Traffic);
    BuildArrivals(tables.Arrivals, tables.Portions, tables.Groups, draw);
    ResolveDepartureReturns();
  }

  // Texts of the errors and warnings reported so far.
  std::vector<std::string> Reports() {
    std::vector<std::string> texts;
    for (const auto& call : platform.dialogs.Calls()) texts.push_back(call.text);
    return texts;
  }

  static bool HasDeparture(const std::string& code) { return FindDepartureByCode(code) != 0; }
  static bool HasArrival(const std::string& code) { return FindArrivalByCode(code) != 0; }

  // The portions of arrival a's train, front to back.
  static std::vector<int32_t> Train(int32_t a) {
    std::vector<int32_t> chain;
    for (int32_t p = Arrivals.ArrFirstPortion[a]; p != 0; p = Portions.PortionNextInChain[p]) chain.push_back(p);
    return chain;
  }
  // What a portion goes forward as: its traffic group's code, else its
  // departure's code.
  static std::string Target(int32_t p) {
    if (Portions.PortionTraffic[p] != 0) return TrafficGroups.TrafficCode[Portions.PortionTraffic[p]];
    return Departures.DepCode[Portions.PortionDeparture[p]];
  }
};
