#pragma once

#include <span>

#include "daydata/departure_rows.h"
#include "daydata/guard_draws.h"

// The departures of each day kind, then its five loco-need events. Rows are
// added in table order and a guard is evaluated at its row, so the random
// draws come in table order and a later leg sees exactly the legs before it.
void BuildWeekdayDepartures();
void BuildSaturdayDepartures();
void BuildSundayDepartures();

// Builds a departure table and its loco-need events, drawing the random
// guards with draw.
void BuildDepartures(std::span<const TDepartureRow> rows, std::span<const TLocoNeedEventRow> needs,
                     TGuardDraw draw = Random);

// Whether a row is added, evaluated now (a random guard takes one draw).
bool DepartureGuardHolds(const TDepartureRow& row, TGuardDraw draw = Random);
