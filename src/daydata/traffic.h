#pragma once

#include <span>

#include "daydata/traffic_rows.h"

// The traffic groups of each day kind, in table order: portions, roads and
// work timers refer to a group by its index. They name their booked
// departures by code, so the day's departures must already be built.
void BuildWeekdayTraffic();
void BuildSaturdayTraffic();
void BuildSundayTraffic();

void BuildTraffic(std::span<const TTrafficRow> rows);
