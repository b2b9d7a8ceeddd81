#pragma once

#include <cstdint>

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

// A light engine; also the type a move takes for anything that is not a
// train (stock, traffic).
inline constexpr uint8_t kLightEngineType = 8;

// DepTime of a traffic pseudo-departure: no time (48.00).
inline constexpr int32_t kPseudoDepartureTime = 2880;

// Departure d is a traffic pseudo-departure, not a train.
inline bool IsPseudoDeparture(int32_t d) { return Departures.DepTime[d] == kPseudoDepartureTime; }
