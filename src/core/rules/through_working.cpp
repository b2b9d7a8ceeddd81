#include "core/rules/through_working.h"

#include "core/rules/portion_chains.h"
#include "core/tables/game_state.h"

int32_t DepartureFormedByArrival(int32_t a) {
  if (a < 1 || a > Arrivals.ArrivalCount) return 0;
  const int32_t p = ReadArrivals.ArrFirstPortion[a];
  if (p == 0 || PortionChainCount(p) != 1) return 0;
  const int32_t d = ReadPortions.PortionDeparture[p];
  if (d == 0 || ReadDepartures.DepPortionCount[d] != 1) return 0;
  return d;
}

int32_t ArrivalFormingDeparture(int32_t d) {
  if (d < 1 || d > Departures.DepartureCount) return 0;
  if (ReadDepartures.DepPortionCount[d] != 1) return 0;
  const int32_t p = ReadDepartures.DepFirstPortion[d];
  if (p == 0) return 0;
  const int32_t a = ReadPortions.PortionArrival[p];
  if (a == 0 || PortionChainCount(ReadArrivals.ArrFirstPortion[a]) != 1) return 0;
  return a;
}
