/*
 * Finds the departure an arrival wholly becomes, and the arrival that wholly becomes a departure.
 * Each answers 0 for a number outside its table or when either side has more than one portion.
 */
#include "core/rules/through_working.h"

#include "core/rules/portion_chains.h"
#include "core/tables/game_state.h"

int32_t DepartureFormedByArrival(int32_t a) {
  if (a < 1 || a > Arrivals.ArrivalCount) return 0;
  const int32_t p = Arrivals.ArrFirstPortion[a];
  // A chain count other than 1 means the arrival's train splits into several portions, so no
  // single departure is wholly formed from it.
  if (p == 0 || PortionChainCount(p) != 1) return 0;
  const int32_t d = Portions.PortionDeparture[p];
  if (d == 0 || Departures.DepPortionCount[d] != 1) return 0;
  return d;
}

int32_t ArrivalFormingDeparture(int32_t d) {
  if (d < 1 || d > Departures.DepartureCount) return 0;
  if (Departures.DepPortionCount[d] != 1) return 0;
  const int32_t p = Departures.DepFirstPortion[d];
  if (p == 0) return 0;
  const int32_t a = Portions.PortionArrival[p];
  // The arrival's chain is counted from its own first portion, not from p, so an arrival whose
  // chain holds p among others gives 0.
  if (a == 0 || PortionChainCount(Arrivals.ArrFirstPortion[a]) != 1) return 0;
  return a;
}
