#include "core/rules/directions_and_places.h"

#include <algorithm>

#include "core/tables/constant_tables.h"
#include "core/tables/game_state.h"

namespace {

}  // namespace

std::string GetDestinationPlaceAbbrev(int32_t d, int32_t maxLen) {
  // Guarded because callers pass departure numbers taken from road occupants.
  if (!IsDeparture(d)) return "";
  const int32_t place = Departures.DepToPlace[d];
  if (place < 0 || place > kLastPlace) return "";
  std::string abbrev(PlaceAbbrevs[place]);
  abbrev.resize(std::min(abbrev.size(), static_cast<size_t>(std::max(maxLen, 0))));
  return abbrev;
}

bool DepartureHeadsNorth(int32_t d) { return IsDeparture(d) && Departures.DepToPlace[d] < Departures.DepFromPlace[d]; }

bool ArrivalHeadsNorth(int32_t a) { return IsArrival(a) && Arrivals.ArrAtPlace[a] < Arrivals.ArrFromPlace[a]; }

bool PlacesCompatible(int32_t p, int32_t q) {
  if (q == p) return true;
  switch (p) {
    case 12:  // Shore Road stock may stand at Cowpark Goods
      return q == 13;
    case 14:  // stock for the Station or a yard may stand at any place 12..25 or at Fallin
    case 15:
    case 20:
      return (q >= 12 && q <= 25) || q == 31;
    case 26:  // Polmaise Jn serves the two collieries
      return q == 25 || q == 31;
    default:
      return false;
  }
}
