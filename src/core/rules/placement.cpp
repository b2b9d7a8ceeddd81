#include "core/rules/placement.h"

#include <string>

#include "core/rules/arrivals.h"
#include "core/rules/builders.h"
#include "core/rules/directions_and_places.h"
#include "core/rules/loco_servicing.h"
#include "core/rules/loco_slots.h"
#include "core/rules/portion_chains.h"
#include "core/services/messages.h"
#include "core/services/time_texts.h"
#include "core/tables/game_state.h"
#include "core/tables/lookups.h"
#include "core/tables/random.h"
#include "core/tables/train_types.h"

namespace {

// A loco placed out for the day at its start stays out of use past the
// day's end.
constexpr int32_t kPlacedOutForDaySteps = 6000;

// The loco of diagram, or 0 with the day data's warning.
int32_t FindPlacedLoco(int32_t diagram) {
  const int32_t loco = FindLocoByDiagram(diagram);
  if (loco == 0) ReportWarning("Loco " + std::to_string(diagram) + " is missing");
  return loco;
}

// Decided: start-of-day stock whose code names no record is reported and not placed, never put on record 0.
int32_t FindPlacedTraffic(const std::string& code) {
  const int32_t t = FindTrafficByCode(code);
  if (t == 0) ReportWarning("Traffic " + code + " is missing");
  return t;
}

int32_t FindPlacedDeparture(const std::string& code) {
  const int32_t d = FindDepartureByCode(code);
  if (d == 0) ReportWarning("Train " + code + " is missing");
  return d;
}

// A new portion standing on road in state.
int32_t NewStandingPortion(int32_t road, int32_t traffic, int32_t departure, int32_t length, TPortionState state) {
  const int32_t p = NewPortion(0, traffic, departure);
  Portions.PortionRoad.Write(p) = road;
  Portions.PortionLength.Write(p) = length;
  Portions.PortionState.Write(p) = state;
  return p;
}

// Work time in minutes still to do on traffic t, under work when the day
// begins, so that it is ready in time for its booked departure.
int32_t StartOfDayWorkMinutes(int32_t t) {
  const int32_t d = TrafficGroups.TrafficDeparture[t];
  const int32_t type = TrafficGroups.TrafficType[t];
  if (d != 0 && !IsPseudoDeparture(d)) {
    int32_t w = Departures.DepTime[d] - 480 - 91 - Random(25);
    if (type == 1 || type == 2 || type == 6 || type == 10) w += 480 - Clock.SessionStartTime;
    if (w > 710) w = 710 - Random(25);
    if (w < 1) w = 1;
    // Worked at another place: it must be taken there first.
    if (TrafficGroups.TrafficPlace[t] != Departures.DepFromPlace[d]) w -= 90;
    Departures.DepState.Write(d) = dsScheduled;
    if (w <= 0) w = 5 + Random(5);
    return w;
  }
  int32_t base = 360;
  switch (type) {
    case 1: base = 90; break;
    case 2: base = 120; break;
    case 6: base = 300; break;
    case 7: base = 180; break;
    case 8: base = 120; break;
    default: break;
  }
  return d != 0 ? base + Random(base) : 1600;
}

}  // namespace

// ------------------------------------------------------------------ locos

void PutLocoOnRoadSlot(int32_t diagram, int32_t road, int32_t slot, int32_t condition) {
  const int32_t loco = FindPlacedLoco(diagram);
  if (loco == 0) return;
  WriteSlot(road, slot) = loco;
  Locos.LocoLocation.Write(loco) = road;
  Locos.LocoCondition[loco] = static_cast<TLocoCondition>(condition);
  Locos.LocoArrivalDelay[loco] = 0;
  Locos.LocoServiceTimer[loco] = ServiceTimerFor(condition, kPlacedOutForDaySteps);
}

void PutLocoByDiagramOnRandomRoad(int32_t diagram, int32_t first, int32_t last) {
  const int32_t loco = FindPlacedLoco(diagram);
  if (loco != 0) PutLocoOnRandomRoad(loco, first, last);
}

void PutLocoOnRandomRoad(int32_t loco, int32_t first, int32_t last) {
  if (!IsRosterLoco(loco)) return;
  constexpr int32_t kPicks = 201;
  bool placed = false;
  for (int32_t pick = 0; pick < kPicks && !placed; ++pick) {
    Locos.LocoServiceTimer[loco] = 0;
    const int32_t r = first + Random(last - first + 1);
    // A road whose last slot is taken has no room at its front.
    placed = InsertLocoAtRoadFront(r, loco);
  }
  Locos.LocoArrivalDelay[loco] = 0;
  if (!placed) ReportError("No space in " + Roads.RoadCode[first] + " - " + Roads.RoadCode[last]);
}

// ------------------------------------------------------------------ stock

void WarnWronglyPlaced(int32_t road, int32_t departure) {
  if (departure < 1 || departure > Departures.DepartureCount) return;
  const std::string& code = Departures.DepCode[departure];
  if (!code.empty() && code.back() == '#') return;
  if (!PlacesCompatible(Departures.DepFromPlace[departure], Roads.RoadPlace[road])) {
    ReportWarning("WARNING: part of " + code + " wrongly placed in " + Roads.RoadCode[road]);
  }
}

void PutTrafficUnderWork(int32_t road, const std::string& trafficCode) {
  const int32_t t = FindPlacedTraffic(trafficCode);
  if (t == 0) return;
  Roads.RoadState.Write(road) = rsTrafficWork;
  Roads.RoadOccupant.Write(road) = t;
  const int32_t d = TrafficGroups.TrafficDeparture[t];
  NewStandingPortion(road, t, d, TrafficGroups.TrafficVehicles[t], psBeingWorked);
  WarnWronglyPlaced(road, d);
  TrafficGroups.TrafficWorkTimer.Write(t) = StepsOfMinutes(StartOfDayWorkMinutes(t));
}

void PutStandingTraffic(int32_t road, const std::string& trafficCode) {
  const int32_t t = FindPlacedTraffic(trafficCode);
  if (t == 0) return;
  const int32_t d = TrafficGroups.TrafficDeparture[t];
  WarnWronglyPlaced(road, d);
  const int32_t p = NewStandingPortion(road, t, d, TrafficGroups.TrafficVehicles[t], psAwaitingWork);
  AppendPortionToRoadChain(road, p, true);
}

void PutDepartureStock(int32_t road, const std::string& depCode, int32_t vehicles) {
  const int32_t d = FindPlacedDeparture(depCode);
  if (d == 0) return;
  WarnWronglyPlaced(road, d);
  const int32_t p = NewStandingPortion(road, 0, d, vehicles, psReady);
  AppendPortionToRoadChain(road, p, false);
  Departures.DepState.Write(d) = dsGathering;
}

void PutDepartureTrain(int32_t road, const std::string& depCode, int32_t diagram, int32_t vehicles, int32_t end) {
  const int32_t d = FindPlacedDeparture(depCode);
  if (d == 0) return;
  WarnWronglyPlaced(road, d);
  const int32_t loco = diagram == 0 ? 0 : FindLocoByDiagram(diagram);
  const int32_t p = NewStandingPortion(road, 0, d, vehicles, psReady);
  if (Departures.DepPortionCount[d] == 1) {
    Departures.DepState.Write(d) = loco != 0 ? dsReady : dsFormed;
    Roads.RoadState.Write(road) = rsDeparture;
    Roads.RoadOccupant.Write(road) = d;
    Departures.DepRoad.Write(d) = road;
  } else {
    // Kept: a departure formed from several portions stands as stock, and
    // this portion becomes the road's only occupant.
    Roads.RoadState.Write(road) = rsStock;
    Roads.RoadOccupant.Write(road) = p;
    Departures.DepState.Write(d) = dsGathering;
  }
  if (loco != 0) {
    // End 0: the inner slot of end 1 (slot 2), facing end 1; end 1: slot 3 at end 2.
    Roads.RoadEndCoupled.Write(road)[end + 1] = true;
    Portions.PortionState.Write(p) = psInTrain;
    Roads.RoadLocoSlots.Write(road)[end + 2] = loco;
    Locos.LocoFacing[loco] = end == 0;
    Locos.LocoLocation.Write(loco) = road;
  }
}

void PutApproachingArrival(int32_t road, const std::string& arrCode, int32_t diagram, int32_t end, int32_t timer,
                           int32_t step, int32_t e1, int32_t e2, int32_t e3, int32_t e4, int32_t e5, int32_t e6,
                           int32_t e7, int32_t e8, int32_t e9, int32_t e10) {
  const int32_t a = FindArrivalByCode(arrCode);
  if (a == 0) {
    ReportWarning("Train " + arrCode + " is missing");
    return;
  }
  const int32_t x = ApproachEntryOf(road);
  const int32_t loco = FindLocoByDiagram(diagram);
  Arrivals.ArrLoco.Write(a) = loco;
  Roads.RoadState.Write(road) = rsApproaching;
  Roads.RoadState.Write(x) = rsArrival;
  Roads.RoadOccupant.Write(x) = a;
  // It is on its way in already: its place's queue moves on to the next one.
  const int32_t place = Arrivals.ArrFromPlace[a];
  if (Arrivals.ArrType[a] <= kLastPassengerType) {
    AdvancePlacePassengerArrival(place);
    ScheduleArrivalDelay(place, false);
  } else {
    AdvancePlaceFreightArrival(place);
    ScheduleArrivalDelay(place, true);
  }
  if (loco != 0) {
    Roads.RoadEndCoupled.Write(x)[end + 1] = true;
    Roads.RoadLocoSlots.Write(x)[end + 2] = loco;
    Locos.LocoFacing[loco] = end == 0;
  }
  Roads.RoadTimer.Write(road) = timer;
  // The elements nearest the road are freed last; the list ends at the first
  // element whose countdown would run out at once.
  const int32_t elements[] = {e1, e2, e3, e4, e5, e6, e7, e8, e9, e10};
  int32_t v = timer + 1;
  for (const int32_t element : elements) {
    v -= step;
    RouteElements.ElementTimer.Write(element) = v > 0 ? v : 0;
    if (v <= 0) break;
  }
}
