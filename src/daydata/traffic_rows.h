#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// One traffic group of a day, with its columns in the order AddTraffic takes
// them. The rows of a day are added in table order: portions, roads and work
// timers refer to a group by its index, so the order is part of the data.
struct TTrafficRow {
  // TPlace where the group's work is done.
  int32_t Place;
  // A prefix of its place and one character ("Sho1", "CowD"); unique within
  // a day, case included ("MhCh" and "MhCH" are two groups).
  std::string_view Code;
  // Code of the departure or pseudo-departure the group goes forward with;
  // "    " = none.
  std::string_view BookedDeparture;
  // TTrafficType: decides the work time and the roads where it is worked.
  uint8_t Type;
  // Coaches of an empty-stock or parcels group; 0 for wagon groups.
  int32_t Vehicles;
};

// The traffic groups of each day kind. Row 1 of each is the placeholder
// "Empt" that only holds the first index.
extern const std::span<const TTrafficRow> WeekdayTrafficRows;
extern const std::span<const TTrafficRow> SaturdayTrafficRows;
extern const std::span<const TTrafficRow> SundayTrafficRows;
