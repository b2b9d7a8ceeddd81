#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// When a row of the arrival tables is added. A guard on an arrival covers the
// arrival and all its further portions; a guard on a further portion covers
// that portion only, and is evaluated only when its arrival was added.
enum TArrivalGuard : uint8_t {
  agNone = 0,                   // always
  agRun = 1,                    // DepartureStillToRun(GuardCode): the departure is in the table
  agRandomBelowTwiceLevel = 2,  // Random(100) < 2 x DifficultyLevel, drawn when the row is reached
  agExtraInboundWagons = 3,     // the weekday variant flag ExtraInboundWagons is set
};

// One arrival, with the columns of AddArrival in its order, then its guard
// and the span of its further portions.
struct TArrivalRow {
  // TPlace of the origin group; for a local trip the place of the layout it
  // comes from.
  int32_t FromPlace;
  // Booked time; hour 24 is the next morning.
  int32_t Hour;
  int32_t Minute;
  // TPlace where the train is received; a release is received at its own
  // place.
  int32_t AtPlace;
  // Unique within a day, case included ("025b" and "025B").
  std::string_view Code;
  // The first portion: a code beginning with a digit names a departure, any
  // other a traffic group; "    " = no first portion.
  std::string_view Formation;
  // Shown on the boards; at most 11 characters, never "spare".
  std::string_view OriginText;
  // Coaches shown for a passenger-group train; 0 for freight types.
  int32_t Coaches;
  // Length of the first portion; 0 for wagons.
  int32_t PortionVehicles;
  // The arriving loco's diagram, the number that begins the code; 999 = no
  // loco of its own (the returning loco of an earlier departure is booked on).
  int32_t LocoDiagram;
  // TArrLocoCond: how the arriving loco's need is drawn.
  int32_t LocoCond;
  // TTrainType.
  uint8_t Type;
  TArrivalGuard Guard;
  // agRun: the departure that must be in the table; else "    ".
  std::string_view GuardCode;
  // Index into the day's portion rows of this arrival's first further
  // portion, and how many it has, in chain order after the first portion.
  int32_t FirstPortion;
  int32_t PortionCount;
};

// One further portion, as AddArrivalPortion takes it, with its own guard.
struct TArrivalPortionRow {
  std::string_view ArrivalCode;
  // A departure code (first character a digit) or a traffic group code.
  std::string_view Formation;
  // Coaches of a coaching portion; 0 for wagons.
  int32_t Vehicles;
  TArrivalGuard Guard;
  std::string_view GuardCode;
};

// The arrivals of an origin group stand together in the arrival rows, in
// time order; after a group's rows (or in its place when it has none)
// PlaceLastArrival of that place is set. The rows after the last group are
// the local trips and then the returning-loco arrival 544X, which belong to
// no group.
struct TArrivalGroupRow {
  int32_t Place;
  // Index into the day's arrival rows of the group's first row.
  int32_t FirstRow;
  int32_t RowCount;
};

// The origin text of every arrival whose text the timetable does not fix,
// by origin place.
struct TOriginTextRow {
  int32_t Place;
  std::string_view Text;
};

extern const std::span<const TOriginTextRow> DefaultOriginTexts;

extern const std::span<const TArrivalRow> WeekdayArrivalRows;
extern const std::span<const TArrivalPortionRow> WeekdayArrivalPortionRows;
extern const std::span<const TArrivalGroupRow> WeekdayArrivalGroups;
extern const std::span<const TArrivalRow> SaturdayArrivalRows;
extern const std::span<const TArrivalPortionRow> SaturdayArrivalPortionRows;
extern const std::span<const TArrivalGroupRow> SaturdayArrivalGroups;
extern const std::span<const TArrivalRow> SundayArrivalRows;
extern const std::span<const TArrivalPortionRow> SundayArrivalPortionRows;
extern const std::span<const TArrivalGroupRow> SundayArrivalGroups;
