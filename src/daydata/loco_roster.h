#pragma once

#include <span>

#include "daydata/loco_roster_rows.h"

// The roster of 167 locos, built afresh for every game so that the running
// numbers are drawn anew; every loco starts fit, nowhere, with no timers.
void BuildLocoRoster();

// Where the locos on shed stand when each day kind begins: the fixed spots
// first, then the locos spread at random over the shed roads, each one put
// at the front of its road's queue.
void PutWeekdayLocos();
void PutSaturdayLocos();
void PutSundayLocos();

// Puts the locos of a start table, row by row.
void PutLocosFromRows(std::span<const TLocoStartRow> rows);
