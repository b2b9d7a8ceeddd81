#include "core/rules/departure_readiness.h"

#include <initializer_list>

#include "core/rules/directions_and_places.h"
#include "core/rules/forming_trains.h"
#include "core/rules/through_working.h"
#include "core/tables/game_state.h"
#include "core/tables/number_sets.h"
#include "core/tables/train_types.h"

namespace {

// Wholly formed by an arrival booked at d's own minute.
bool FormsThroughTrain(int32_t d) {
  const int32_t a = ArrivalFormingDeparture(d);
  return a != 0 && Arrivals.ArrTime[a] == Departures.DepTime[d];
}

}  // namespace

TLeaveTest DepartureLeaveTest(int32_t road, int32_t d) {
  if (!IsDeparture(d)) return {};
  const int32_t to = Departures.DepToPlace[d];
  // Roads of the Station that lead only towards one end of the layout.
  if (to < 14 && OneOf(road, {68, 72, 92, 93})) return {.CanLeave = false};
  if (to > 14 && OneOf(road, {70, 71, 73, 75})) return {.CanLeave = false};
  if (to >= 9 && to <= 11 && OneOf(road, {73, 75})) return {.CanLeave = false};
  if (Roads.RoadPlace[road] != Departures.DepFromPlace[d]) return {};
  const uint8_t type = Departures.DepType[d];
  if (!IsPassengerOrParcels(type)) return {};
  const bool through = FormsThroughTrain(d);
  const auto answer = [through](bool canLeave) {
    return TLeaveTest{.CanLeave = canLeave, .AskedThroughTrain = true, .ThroughTrain = through};
  };
  if (through || Roads.RoadKind[road] == rkPlatform) return answer(true);
  // Parcels trains may also use the parcels roads.
  return answer(type == 5 && ((road >= 76 && road <= 79) || road == 100 || road == 101));
}

bool DepartureCanLeaveRoad(int32_t road, int32_t d) { return DepartureLeaveTest(road, d).CanLeave; }

int32_t DepartureDirection(int32_t d) { return !IsDeparture(d) || DepartureHeadsNorth(d) ? 1 : 2; }

bool DepartureReadyNow(int32_t d, int32_t road) {
  if (road < 1 || road > kLastRoad) return false;
  if (Roads.RoadState[road] != rsDeparture && Roads.RoadState2[road] != rsDeparture) return false;
  if (!IsDeparture(d) || Departures.DepState[d] > dsFormed) return false;
  const uint8_t type = Departures.DepType[d];
  // Only a light engine is ready with no loco coupled at either end; for
  // any other train the last test below fails then, and every test before
  // it only returns. Asked first, as it is the cheapest.
  if (type != kLightEngineType && !Roads.RoadEndCoupled[road][1] && !Roads.RoadEndCoupled[road][2]) return false;

  const int32_t dir = DepartureDirection(d);
  const bool isMain = Roads.RoadOccupant[road] == d && Roads.RoadState[road] == rsDeparture;
  if (dir == 1) {
    if (!isMain) return false;
  } else {
    if (Roads.RoadState2[road] == rsDeparture && Roads.RoadOccupant2[road] != d) return false;
    if (isMain && Roads.RoadState2[road] != rsEmpty) return false;
  }

  if (type == kLightEngineType) return true;
  if (!DepartureCanLeaveRoad(road, d)) return false;
  if (Departures.DepState[d] == dsGathering) return false;
  if (Roads.RoadPlace[road] != Departures.DepFromPlace[d]) return false;
  const bool inWindow = DueInWindow(d, type <= kLastPassengerType ? kStandingWindow : kFreightReadyWindow);
  return inWindow && Roads.RoadEndCoupled[road][dir];
}

void CheckDepartureReady(int32_t d, int32_t road) {
  if (DepartureReadyNow(d, road)) Departures.DepState.Write(d) = dsReady;
}
