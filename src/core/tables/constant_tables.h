#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/tables/number_sets.h"

// The fixed tables the rules and screens consult. They never change during a
// run and are read directly by index.

// TLocoClass 0..33; class 0 "Any" is the class of the loco sentinel.
inline constexpr int32_t kLocoClassCount = 34;
// Five characters, blank-padded.
extern const std::array<std::string_view, kLocoClassCount> LocoClassNames;
// Power ratings 0..8.
extern const std::array<int32_t, kLocoClassCount> ClassPassengerPower;
extern const std::array<int32_t, kLocoClassCount> ClassFreightPower;

// TPlace 1..31; entry 0 is empty. Places 19 and 31 share the abbreviation "FC".
extern const std::array<std::string_view, 32> PlaceNames;
extern const std::array<std::string_view, 32> PlaceAbbrevs;
// The name of place, empty for a number that is no place (a saved game's).
inline std::string_view PlaceNameOf(int32_t place) {
  return place >= 0 && place < static_cast<int32_t>(PlaceNames.size()) ? PlaceNames[static_cast<size_t>(place)]
                                                                        : std::string_view{};
}
// The places inside the layout that have departures.
extern const TPlaceSet LocalPlaces;
// The places beyond the layout reached by the running lines. The private
// sidings and collieries (18, 19, 25, 31) are in neither set.
extern const TPlaceSet OutsidePlaces;

// TTrafficType 0..13.
inline constexpr int32_t kTrafficTypeCount = 14;
extern const std::array<std::string_view, kTrafficTypeCount> TrafficTypeNames;
// Four characters, blank-padded.
extern const std::array<std::string_view, kTrafficTypeCount> TrafficTypeAbbrevs;

// Roads where goods traffic can be loaded or unloaded.
extern const TRoadSet GoodsWorkRoads;
// Roads where parcels and milk are worked.
extern const TRoadSet ParcelsWorkRoads;

// By TArea: the names on the location info pages, and the names of the
// screens for messages that say where a road is found.
extern const std::array<std::string_view, 5> AreaNames;
extern const std::array<std::string_view, 5> ScreenNames;

// One letter per TLocoCondition 0..5.
inline constexpr std::string_view LocoConditionLetters = "awcsro";

// TTrainType 0..12: the letter shown for each type and its name in texts.
inline constexpr int32_t kTrainTypeCount = 13;
inline constexpr std::string_view TrainTypeLetters = "ATXRBPMELFKWS";
// The letter of type, empty for a number that is no type.
constexpr std::string_view TypeLetterOf(int32_t type) {
  return type >= 0 && type < kTrainTypeCount ? TrainTypeLetters.substr(static_cast<size_t>(type), 1)
                                             : std::string_view{};
}
extern const std::array<std::string_view, kTrainTypeCount> TrainTypeNames;
