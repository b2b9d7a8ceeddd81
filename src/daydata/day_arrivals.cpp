/*
 * Fills the arrival table from static day tables. BuildArrivals walks the rows group by group and
 * adds each arrival whose guard holds, with its further portions that pass their own guards. After
 * each group it stores the running arrival count as that place's PlaceLastArrival, and after the
 * remaining rows it stores the final count as ReturningLocoArrival. The three day functions only
 * choose which tables to pass.
 */
#include "daydata/day_arrivals.h"

#include <string>

#include "core/rules/builders.h"
#include "core/tables/game_state.h"

namespace {

// The arrival and then its further portions, each under its own guard,
// which is evaluated only when the arrival itself is added.
void AddArrivalRow(const TArrivalRow& row, std::span<const TArrivalPortionRow> portions, TGuardDraw draw) {
  // A failed guard skips the arrival and every portion, so portion guards, and any random draw
  // they need, are never evaluated.
  if (!ArrivalGuardHolds(row.Guard, row.GuardCode, draw)) return;
  AddArrival(row.FromPlace, row.Hour, row.Minute, row.AtPlace, std::string(row.Code), std::string(row.Formation),
             std::string(row.OriginText), row.Coaches, row.PortionVehicles, row.LocoDiagram, row.LocoCond, row.Type);
  // FirstPortion and PortionCount index the day's shared portion rows and must lie within them.
  for (const TArrivalPortionRow& portion : portions.subspan(row.FirstPortion, row.PortionCount)) {
    if (!ArrivalGuardHolds(portion.Guard, portion.GuardCode, draw)) continue;
    AddArrivalPortion(std::string(portion.ArrivalCode), std::string(portion.Formation), portion.Vehicles);
  }
}

}  // namespace

bool ArrivalGuardHolds(TArrivalGuard guard, std::string_view guardCode, TGuardDraw draw) {
  switch (guard) {
    case agNone: return true;
    case agRun: return DepartureStillToRun(std::string(guardCode));
    // With DifficultyLevel 3 the row is added when the draw is below 6.
    case agRandomBelowTwiceLevel: return draw(100) < 2 * Session.DifficultyLevel;
    case agExtraInboundWagons: return Session.ExtraInboundWagons;
  }
  // Reached only for a value outside the enumerators, which counts as failing.
  return false;
}

void BuildArrivals(std::span<const TArrivalRow> rows, std::span<const TArrivalPortionRow> portions,
                   std::span<const TArrivalGroupRow> groups, TGuardDraw draw) {
  // Resetting the count makes each build replace the previous table.
  Arrivals.ArrivalCount = 0;
  size_t next = 0;
  for (const TArrivalGroupRow& group : groups) {
    // A group with RowCount 0 adds nothing but still sets its place's mark at the current count.
    const size_t end = static_cast<size_t>(group.FirstRow + group.RowCount);
    for (; next < end; ++next) AddArrivalRow(rows[next], portions, draw);
    Places.PlaceLastArrival[group.Place] = Arrivals.ArrivalCount;
  }
  // The local trips, then the returning-loco arrival, outside every group.
  for (; next < rows.size(); ++next) AddArrivalRow(rows[next], portions, draw);
  // The count here includes the local trips and the final returning-loco arrival.
  ReturningLocos.ReturningLocoArrival = Arrivals.ArrivalCount;
}

void BuildWeekdayArrivals() { BuildArrivals(WeekdayArrivalRows, WeekdayArrivalPortionRows, WeekdayArrivalGroups); }
void BuildSaturdayArrivals() {
  BuildArrivals(SaturdayArrivalRows, SaturdayArrivalPortionRows, SaturdayArrivalGroups);
}
void BuildSundayArrivals() { BuildArrivals(SundayArrivalRows, SundayArrivalPortionRows, SundayArrivalGroups); }
