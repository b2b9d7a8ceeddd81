#include "core/rules/onward_trips.h"

#include "core/rules/portion_chains.h"
#include "core/rules/through_working.h"
#include "core/tables/constant_tables.h"
#include "core/tables/game_state.h"

namespace {

// Runs towards the higher-numbered places.
bool RunsUp(int32_t d) { return Departures.DepToPlace[d] > Departures.DepFromPlace[d]; }

// The departure that arrival a goes on as: the one its train wholly forms,
// else that of its head portion or, failing that, of its last portion, when
// the portion keeps the arrival's diagram.
int32_t OnwardDepartureOf(int32_t a) {
  const int32_t formed = DepartureFormedByArrival(a);
  if (formed != 0) return formed;
  int32_t p = Arrivals.ArrFirstPortion[a];
  if (PortionTrainCodesMatch(p)) return Portions.PortionDeparture[p];
  if (PortionChainCount(p) > 1) {
    p = PortionChainTail(p);
    if (PortionTrainCodesMatch(p)) return Portions.PortionDeparture[p];
  }
  return 0;
}

}  // namespace

bool PortionTrainCodesMatch(int32_t p) {
  if (p < 0 || p > kPortionCapacity) return false;
  const int32_t a = Portions.PortionArrival[p];
  const int32_t d = Portions.PortionDeparture[p];
  if (a == 0 || d == 0) return false;
  return Arrivals.ArrCode[a].substr(0, 3) == Departures.DepCode[d].substr(0, 3);
}

int32_t LastOnwardDeparture(int32_t d) {
  // A departure number beyond the table is answered like one below 1.
  if (d < 1 || d > Departures.DepartureCount) return 0;
  const bool up = RunsUp(d);
  int32_t current = d;
  int32_t previous = 0;
  // Return links form no cycle, but links read from a damaged saved game
  // could: the walk never takes more steps than there are departures.
  for (int32_t steps = 0; steps < Departures.DepartureCount && LocalPlaces.Contains(Departures.DepToPlace[current]);
       ++steps) {
    const int32_t a = Departures.DepReturnArrival[current];
    if (a == 0) break;
    const int32_t next = OnwardDepartureOf(a);
    if (next == 0 || RunsUp(next) != up) break;
    previous = current;
    current = next;
  }
  return RunsUp(current) == up ? current : previous;
}
