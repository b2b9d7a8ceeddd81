/*
 * Turns a day's departure table into departures: each row's guard is checked in row order, passing
 * rows are added, and the loco-need events are added once all departures are in.
 */
#include "daydata/departures.h"

#include <string>

#include "core/rules/builders.h"
#include "core/tables/game_state.h"

bool DepartureGuardHolds(const TDepartureRow& row, TGuardDraw draw) {
  const int32_t level = Session.DifficultyLevel;
  switch (row.Guard) {
    case dgNone: return true;
    // With draw over 0..99, level 20 adds a row when draw gives 0..19 (20 in 100), twice level
    // 0..39, thrice level 0..59.
    case dgRandomBelowLevel: return draw(100) < level;
    case dgRandomBelowTwiceLevel: return draw(100) < 2 * level;
    case dgRandomBelowThriceLevel: return draw(100) < 3 * level;
    case dgRandomBelow60: return draw(100) < 60;
    case dgRun: return DepartureStillToRun(std::string(row.GuardCode));
  }
  return false;
}

void BuildDepartures(std::span<const TDepartureRow> rows, std::span<const TLocoNeedEventRow> needs,
                     TGuardDraw draw) {
  // Counts restart here, so building again replaces the previous table.
  Departures.DepartureCount = 0;
  LightEngineDeps.LightEngineDepCount = 0;
  for (const TDepartureRow& row : rows) {
    if (!DepartureGuardHolds(row, draw)) continue;
    // Time splits into hour and minute: 1455 gives 24 and 15.
    AddDeparture(row.ToPlace, row.Time / 60, row.Time % 60, row.FromPlace, std::string(row.Code),
                 std::string(row.ReturnCode), std::string(row.DestName), row.Load, row.Type, row.Diagram);
  }
  LocoNeeds.LocoNeedCount = 0;
  for (const TLocoNeedEventRow& need : needs) AddLocoNeedEvent(need.Time, need.Place, need.Diagram, need.Level);
}

void BuildWeekdayDepartures() { BuildDepartures(WeekdayDepartureRows, WeekdayLocoNeedEventRows); }
void BuildSaturdayDepartures() { BuildDepartures(SaturdayDepartureRows, SaturdayLocoNeedEventRows); }
void BuildSundayDepartures() { BuildDepartures(SundayDepartureRows, SundayLocoNeedEventRows); }
