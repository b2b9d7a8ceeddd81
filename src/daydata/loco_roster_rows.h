#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The roster of 167 locos, the same on every day kind, and where the locos
// stand at the start of each day kind. One routine reads each table in row
// order and calls the loco builders: the order matters, because a loco that
// draws its running number may only take one that no earlier row has taken,
// and each loco put on a shed road goes to the front of its queue.

// How a roster row gets its five-character running number.
enum TLocoNumberRule : uint8_t {
  nrFixed = 0,           // Numbers[0] is the number
  nrChooseOfFour = 1,    // one of Numbers[0..3] drawn at random until one is free;
                         // a number given twice has twice the chance
  nrPrefixAndRange = 2,  // Prefix followed by Base + Random(Range) as two digits
};

struct TLocoRosterRow {
  int32_t Diagram;                         // LocoDiagram: the number that begins its trains' codes
  uint8_t Class;                           // LocoClass: index into the loco class table
  TLocoNumberRule Rule;                    // which of the columns below give the running number
  std::array<std::string_view, 4> Numbers; // nrFixed: the number; nrChooseOfFour: the candidates
  std::string_view Prefix;                 // nrPrefixAndRange: three-digit prefix
  int32_t Base;                            // nrPrefixAndRange: lowest two-digit suffix
  int32_t Range;                           // nrPrefixAndRange: how many suffixes from Base
  std::string_view Shed;                   // LocoShed: home shed, 3 characters (" 5A" keeps its blank)
};

inline constexpr int kLocoRosterRowCount = 167;
extern const std::array<TLocoRosterRow, kLocoRosterRowCount> LocoRosterRows;

// How a start row places its loco.
enum TLocoStartKind : uint8_t {
  lsOnRoadSlot = 0,        // in loco slot Slot of road Road, with condition Condition
  lsOnRandomShedRoad = 1,  // at the front of a road drawn from Road..LastRoad with a free last slot
};

struct TLocoStartRow {
  TLocoStartKind Kind;  // which placement the row asks for
  int32_t Diagram;      // the loco, by its diagram
  int32_t Road;         // lsOnRoadSlot: the road; lsOnRandomShedRoad: first road of the range
  int32_t LastRoad;     // lsOnRandomShedRoad: last road of the range; lsOnRoadSlot: Road again
  int32_t Slot;         // lsOnRoadSlot: loco slot 1..4; 0 otherwise
  int32_t Condition;    // lsOnRoadSlot: TLocoCondition it starts with; 0 otherwise
};

inline constexpr int kWeekdayLocoStartRowCount = 32;
inline constexpr int kSaturdayLocoStartRowCount = 32;
inline constexpr int kSundayLocoStartRowCount = 30;
extern const std::array<TLocoStartRow, kWeekdayLocoStartRowCount> WeekdayLocoStartRows;
extern const std::array<TLocoStartRow, kSaturdayLocoStartRowCount> SaturdayLocoStartRows;
extern const std::array<TLocoStartRow, kSundayLocoStartRowCount> SundayLocoStartRows;
