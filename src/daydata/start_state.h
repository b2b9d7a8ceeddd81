#pragma once

// The layout as it stands at 00:01: the day's start and end times and points
// target, the stock standing on the roads, the trains standing made up and,
// on weekdays and Saturdays, the first arrival already running in. Each runs
// last among the day routines of a new game, because it names the day's
// departures, traffic groups, arrivals and locos by code.
void SetUpWeekdayStartState();
void SetUpSaturdayStartState();
void SetUpSundayStartState();
