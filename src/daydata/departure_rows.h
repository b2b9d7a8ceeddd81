#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The departure table of each day kind and the loco-need events that follow
// it. One routine reads a table in row order, evaluates each row's guard at
// that row and adds the departure: the random draws of the guards are taken
// in row order, and a dgRun guard sees exactly the departures added before it.

// When a row is added.
enum TDepartureGuard : uint8_t {
  dgNone = 0,                    // always
  dgRandomBelowLevel = 1,        // Random(100) < DifficultyLevel: an optional train
  dgRandomBelowTwiceLevel = 2,   // Random(100) < 2 x DifficultyLevel
  dgRandomBelowThriceLevel = 3,  // Random(100) < 3 x DifficultyLevel
  dgRandomBelow60 = 4,           // Random(100) < 60, at every level
  dgRun = 5,                     // DepartureStillToRun(GuardCode): a later leg of an optional train
};

// The columns up to Diagram are the arguments of AddDeparture, in its order.
struct TDepartureRow {
  int32_t ToPlace;              // TPlace: destination, outside (1..11, 27..30) or in the layout (12..26)
  int32_t Time;                 // booked time, 60 x hour + minute; 1440 and more is the next morning;
                                // 2880 (48.00) = no time, a traffic pseudo-departure
  int32_t FromPlace;            // TPlace of the layout it leaves from
  std::string_view Code;        // 4 characters, compared exactly; 4th "$" pilot duty,
                                // "#" traffic pseudo-departure, "Z" stock for the next morning
  std::string_view ReturnCode;  // arrival that brings the loco back; "    " = none
  std::string_view DestName;    // at most 11 characters; a pilot duty's end; leading "*" = no facing check
  int32_t Load;                 // coaches (passenger group); minutes of a pilot duty (0 = all day); else 0
  uint8_t Type;                 // TTrainType 0..12
  int32_t Diagram;              // booked loco by diagram; 999 = none
  TDepartureGuard Guard;        // when the row is added
  std::string_view GuardCode;   // dgRun: the departure that must still be to run; else "    "
};

// Destination text of a departure whose text is not its own, by destination
// place (index 0 and places no departure can go to are empty).
inline constexpr int kDefaultDestinationTextCount = 32;
extern const std::array<std::string_view, kDefaultDestinationTextCount> DefaultDestinationTexts;

inline constexpr int kWeekdayDepartureRowCount = 225;
inline constexpr int kSaturdayDepartureRowCount = 229;
inline constexpr int kSundayDepartureRowCount = 79;
extern const std::array<TDepartureRow, kWeekdayDepartureRowCount> WeekdayDepartureRows;
extern const std::array<TDepartureRow, kSaturdayDepartureRowCount> SaturdayDepartureRows;
extern const std::array<TDepartureRow, kSundayDepartureRowCount> SundayDepartureRows;

// The columns are the arguments of AddLocoNeedEvent, in its order.
struct TLocoNeedEventRow {
  int32_t Time;     // minutes since midnight; the builder moves it by -10..+9
  int32_t Place;    // TPlace where the loco is
  int32_t Diagram;  // the loco, by its diagram
  int32_t Level;    // 1 needs water, 2 needs coal, 3 end of duty
};

inline constexpr int kLocoNeedEventRowCount = 5;
extern const std::array<TLocoNeedEventRow, kLocoNeedEventRowCount> WeekdayLocoNeedEventRows;
extern const std::array<TLocoNeedEventRow, kLocoNeedEventRowCount> SaturdayLocoNeedEventRows;
extern const std::array<TLocoNeedEventRow, kLocoNeedEventRowCount> SundayLocoNeedEventRows;
