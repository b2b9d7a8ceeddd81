#pragma once

#include <span>

#include "daydata/arrival_rows.h"
#include "daydata/guard_draws.h"

// The arrivals of each day kind with their portions. The rows stand grouped
// by origin place, and after each group (even an empty one) the place's
// PlaceLastArrival marks the group's end, so a place's queue never runs into
// the next group. Then come the local trips and last the returning-loco
// arrival, whose index is kept in ReturningLocoArrival. The day's departures
// and traffic groups must already be built: every code is resolved as its
// row is added.
void BuildWeekdayArrivals();
void BuildSaturdayArrivals();
void BuildSundayArrivals();

// Builds an arrival table, drawing the random guards with draw.
void BuildArrivals(std::span<const TArrivalRow> rows, std::span<const TArrivalPortionRow> portions,
                   std::span<const TArrivalGroupRow> groups, TGuardDraw draw = Random);

// Whether an arrival or a further portion with this guard is added,
// evaluated now (a random guard takes one draw).
bool ArrivalGuardHolds(TArrivalGuard guard, std::string_view guardCode, TGuardDraw draw = Random);
