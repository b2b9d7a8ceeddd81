#include "daydata/new_session.h"

#include <string>

#include "core/rules/arrivals.h"
#include "core/rules/named_trains.h"
#include "core/rules/through_working.h"
#include "core/services/messages.h"
#include "core/services/text_screen.h"
#include "core/tables/game_state.h"
#include "core/tables/random.h"
#include "core/tables/train_types.h"
#include "daydata/day_arrivals.h"
#include "daydata/departure_returns.h"
#include "daydata/departures.h"
#include "daydata/loco_roster.h"
#include "daydata/start_state.h"
#include "daydata/traffic.h"

namespace {

// In per cent: the weekday with extra inbound wagons, and of the others the
// weekday with extra wagons standing under work.
constexpr int32_t kExtraWagonsChance = 20;

void DrawWeekdayVariant() {
  if (Random(100) < kExtraWagonsChance) {
    Session.ExtraInboundWagons = true;
  } else if (Random(100) < kExtraWagonsChance) {
    Session.ExtraStandingWagons = true;
  }
}

void BuildWeekday() {
  DrawWeekdayVariant();
  BuildWeekdayDepartures();
  BuildWeekdayTraffic();
  BuildWeekdayArrivals();
  ResolveDepartureReturns();
  PutWeekdayLocos();
  SetUpWeekdayStartState();
}

void BuildSaturday() {
  BuildSaturdayDepartures();
  BuildSaturdayTraffic();
  BuildSaturdayArrivals();
  ResolveDepartureReturns();
  PutSaturdayLocos();
  SetUpSaturdayStartState();
}

void BuildSunday() {
  BuildSundayDepartures();
  BuildSundayTraffic();
  BuildSundayArrivals();
  ResolveDepartureReturns();
  PutSundayLocos();
  SetUpSundayStartState();
}

// A day kind the new-game dialog cannot give: no day is built and the rest
// of the set-up runs over empty tables. The final rating divides by the
// points target, so the smallest target that keeps it defined is set.
void RefuseDayKind() {
  ReportError("Unknown day kind " + std::to_string(Session.DayKind) + ": no day built");
  Departures.DepartureCount = 0;
  TrafficGroups.TrafficCount = 0;
  Arrivals.ArrivalCount = 0;
  LocoNeeds.LocoNeedCount = 0;
  ReturningLocos.ReturningLocoArrival = 0;
  Scoring.PointsTarget = 1;
}

void PreparePlaces(int32_t first, int32_t last) {
  for (int32_t place = first; place <= last; ++place) PreparePlaceArrivals(place);
}

void AdmitPlaces(int32_t first, int32_t last) {
  for (int32_t place = first; place <= last; ++place) AdmitNextArrival(place);
}

// Each group of origin places is prepared as a whole before any of its
// arrivals is admitted, because admission compares the whole group. The
// private sidings and collieries are only prepared: the traffic services
// release their wagons during the day.
void PrepareArrivalQueues() {
  PreparePlaces(1, 7);
  AdmitPlaces(1, 7);
  PreparePlaces(8, 8);
  AdmitPlaces(8, 8);
  PreparePlaces(9, 11);
  AdmitPlaces(9, 11);
  PreparePlaces(18, 19);
  PreparePlaces(25, 25);
  PreparePlaces(27, 30);
  AdmitPlaces(27, 30);
  PreparePlaces(31, 31);
}

void ListUnformedLightEngines() {
  LightEngineDeps.LightEngineDepCount = 0;
  for (int32_t d = 1; d <= Departures.DepartureCount; ++d) {
    if (Departures.DepPortionCount[d] == 0 && Departures.DepState[d] != dsGone && ArrivalFormingDeparture(d) == 0 &&
        Departures.DepType[d] == kLightEngineType) {
      NoteUnformedLightEngine(d);
    }
  }
}

}  // namespace

void SetUpNewSession() {
  BuildLocoRoster();
  Portions.PortionCount = 0;
  Session.ExtraInboundWagons = false;
  Session.ExtraStandingWagons = false;
  switch (Session.DayKind) {
    case 1:
    case 2:
    case 3:
    case 4:
    case dkWeekday: BuildWeekday(); break;
    case dkSaturday: BuildSaturday(); break;
    case dkSunday: BuildSunday(); break;
    default: RefuseDayKind(); break;
  }
  ClearScreen();
  AssignTrainNames();
  PrepareArrivalQueues();
  ListUnformedLightEngines();
}

void PreparePlaceArrivals(int32_t place) {
  AdvancePlacePassengerArrival(place);
  PropagatePassengerDelays(place);
  ScheduleArrivalDelay(place, false);
  AdvancePlaceFreightArrival(place);
  PropagateFreightDelays(place);
  ScheduleArrivalDelay(place, true);
}

void NoteUnformedLightEngine(int32_t departure) {
  if (IsPilotDuty(departure)) return;
  // A reminder list that is full refuses the entry rather than write past its table.
  if (LightEngineDeps.LightEngineDepCount >= kLightEngineDepCapacity) {
    ReportError("No room to remind light engine departure " + Departures.DepCode[departure]);
    return;
  }
  const int32_t i = ++LightEngineDeps.LightEngineDepCount;
  LightEngineDeps.LightEngineDep[i] = departure;
  LightEngineDeps.LightEngineDepTime[i] = Departures.DepTime[departure];
}
