#pragma once

#include <cstdint>
#include <string_view>

#include "core/tables/game_state.h"

// What kind of train a record is. TTrainType (ArrType, DepType): 0..7 the
// passenger group, 8..12 the freight group; the letters and names are in
// constant_tables.h.

inline constexpr uint8_t kLastPassengerType = 7;

// Types 0..4 (express, troop, excursion, relief and ordinary passenger
// trains) carry passengers: they are the trains the alerts hurry and the
// screens mark. Parcels, milk and empty stock (5..7) are of the passenger
// group but carry none.
inline constexpr uint8_t kLastTypeCarryingPassengers = 4;
constexpr bool CarriesPassengers(int32_t type) { return type <= kLastTypeCarryingPassengers; }

// Types 0..5, the trains that carry passengers and the parcels trains, are
// held to the platforms and the running lines: they may not be left in a
// loop or siding of a local place, nor diverted off the running lines, and
// leave only from a platform (parcels also from the parcels roads). Milk
// and empty stock (6, 7) are not.
inline constexpr uint8_t kLastPassengerOrParcelsType = 5;
constexpr bool IsPassengerOrParcels(int32_t type) { return type <= kLastPassengerOrParcelsType; }

// A light engine; also the type a move takes for anything that is not a
// train (stock, traffic).
inline constexpr uint8_t kLightEngineType = 8;

// The column of a train type in the running-time and headway tables, and
// the steps it takes over each element of the banks: 2 for light engines and
// fast freight, 3 for the slower freights (10..12), 1 otherwise.
constexpr int32_t TrainTypeTimingGroup(int32_t type) {
  if (type == kLightEngineType || type == 9) return 2;
  if (type >= 10 && type <= 12) return 3;
  return 1;
}

// DepTime of a traffic pseudo-departure: no time (48.00).
inline constexpr int32_t kPseudoDepartureTime = 2880;

// Departure d is a traffic pseudo-departure, not a train.
inline bool IsPseudoDeparture(int32_t d) { return Departures.DepTime[d] == kPseudoDepartureTime; }

// The type of a traffic pseudo-departure says how urgent its traffic is:
// 9 high priority, any other (12) low.
inline constexpr uint8_t kHighPriorityTrafficType = 9;
inline bool IsHighPriorityTraffic(int32_t d) { return Departures.DepType[d] == kHighPriorityTrafficType; }

// A departure whose code has this fourth character is a pilot duty: a loco's
// turn as pilot or shunter at a place, not a train. The departures board and
// the working timetable leave it out, no light engine reminder is given for
// it, and its load is the duty's length in minutes (0: until midnight).
inline constexpr char kPilotDutyMark = '$';
constexpr bool IsPilotDutyCode(std::string_view code) { return code.size() >= 4 && code[3] == kPilotDutyMark; }
inline bool IsPilotDuty(int32_t d) { return IsPilotDutyCode(Departures.DepCode[d]); }
