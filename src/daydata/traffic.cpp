/*
 * Builds a day kind's traffic groups by zeroing the count, then passing each row's columns to
 * AddTraffic in table order.
 */
#include "daydata/traffic.h"

#include <string>

#include "core/rules/builders.h"
#include "core/tables/game_state.h"

void BuildTraffic(std::span<const TTrafficRow> rows) {
  TrafficGroups.TrafficCount = 0;
  // Each string_view column becomes a std::string here, because AddTraffic takes strings.
  for (const TTrafficRow& row : rows)
    AddTraffic(row.Place, std::string(row.Code), std::string(row.BookedDeparture), row.Type, row.Vehicles);
}

void BuildWeekdayTraffic() { BuildTraffic(WeekdayTrafficRows); }
void BuildSaturdayTraffic() { BuildTraffic(SaturdayTrafficRows); }
void BuildSundayTraffic() { BuildTraffic(SundayTrafficRows); }
