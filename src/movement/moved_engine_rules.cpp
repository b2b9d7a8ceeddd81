#include "movement/moved_engine_rules.h"

#include <string>

#include "core/rules/directions_and_places.h"
#include "core/rules/scoring.h"
#include "core/services/messages.h"
#include "core/services/time_texts.h"
#include "core/tables/game_state.h"
#include "core/tables/train_types.h"

namespace {

// Texts naming a working are cut to this.
constexpr size_t kWorkingTextLength = 30;

// A running line belongs to no place; the ones that lead out of the area
// serve the place behind them and the place they lead to.
struct TPlacesServed {
  int32_t Place = 0;
  int32_t OtherPlace = 0;  // 0 = none
};

TPlacesServed PlacesServedFrom(int32_t road) {
  const int32_t place = Roads.RoadPlace[road];
  if (place != 0) return {place, 0};
  switch (road) {
    case 11:
    case 43:
      return {14, 9};
    case 13:
    case 45:
      return {14, 4};
    case 17:
    case 34:
      return {14, 8};
    case 121:
    case 122:
      return {14, 26};
    case 157:
    case 158:
      return {21, 26};
    case 174:
    case 179:
      return {26, 14};
    case 245:
    case 248:
      return {26, 27};
    default:
      return {0, 0};
  }
}

// The first booked light-engine working the engine could take; 0 = none.
int32_t BookedLightEngineWorking(int32_t from, bool headingDown) {
  const TPlacesServed served = PlacesServedFrom(from);
  for (int32_t i = 1; i <= LightEngineDeps.LightEngineDepCount; ++i) {
    const int32_t d = LightEngineDeps.LightEngineDep[i];
    if (Departures.DepState[d] >= dsLeaving) continue;
    if (Clock.GameTime < LightEngineDeps.LightEngineDepTime[i] - 10) continue;
    if ((Departures.DepFromPlace[d] > Departures.DepToPlace[d]) != headingDown) continue;
    if (PlacesCompatible(Departures.DepFromPlace[d], served.Place) ||
        (served.OtherPlace != 0 && PlacesCompatible(Departures.DepToPlace[d], served.OtherPlace))) {
      return d;
    }
  }
  return 0;
}

// A train's direction (true: towards the lower-numbered places) and type,
// when it counts for the overtaking bonus.
struct TPassingTrain {
  bool Counts = false;
  bool HeadsNorth = false;
  uint8_t Type = 0;
};

// entry is the road or approach entry holding the train; road is the road
// itself. An arrival on a road of its own place has stopped there.
TPassingTrain PassingTrainOn(int32_t entry, int32_t road, bool arrivalMustBePassing) {
  const int32_t occ = Roads.RoadOccupant[entry];
  switch (Roads.RoadState[entry]) {
    case rsDeparture:
      if (Departures.DepState[occ] < dsLeaving) return {};
      return {true, Departures.DepFromPlace[occ] > Departures.DepToPlace[occ], Departures.DepType[occ]};
    case rsArrival:
      if (arrivalMustBePassing && Roads.RoadPlace[road] == Arrivals.ArrAtPlace[occ]) return {};
      return {true, Arrivals.ArrAtPlace[occ] < Arrivals.ArrFromPlace[occ], Arrivals.ArrType[occ]};
    default:
      return {};
  }
}

}  // namespace

int32_t OfferLightEngineForDeparture(int32_t from, int32_t loco, int32_t loco2, bool headingDown) {
  const int32_t d = BookedLightEngineWorking(from, headingDown);
  if (d == 0) return 0;
  MoveFlags.BookedWorkingOffered = true;
  const std::string working =
      (FormatTimetableTime(Departures.DepTime[d], 5) + " " + Departures.DepDestName[d]).substr(0, kWorkingTextLength);
  if (!AskYesNo("Do you want to send " + Locos.LocoNumber[loco] + " on " + working + "?")) return 0;

  int32_t result = d;
  if (Departures.DepPilot[d] != 0 && loco2 == 0) {
    LosePoints(1, "failing to provide pilot when required");
    result = 0;
  }
  MoveFlags.IsShuntMove = false;
  const int32_t carried = Locos.LocoArrivalDelay[loco] == kNoArrivalDelay ? 0 : Locos.LocoArrivalDelay[loco];
  const int32_t late = Clock.GameTime - Departures.DepTime[d] - carried;
  if (DifficultyAdjustedPenalty(late) <= 0) GainPoints(2, "prompt despatch of light engine on " + working);
  Locos.LocoArrivalDelay[loco] = kNoArrivalDelay;
  if (loco2 != 0) Locos.LocoArrivalDelay[loco2] = kNoArrivalDelay;
  return result;
}

void SendUnscheduledLightEngine(int32_t loco) {
  const int32_t condition = Locos.LocoCondition[loco];
  if (condition > 0) LosePoints(5 * condition, "despatching unserviceable loco.");
  LosePoints(1, "sending unscheduled light engine");
}

void AwardPassingSlowerTrain(int32_t movingRoad, int32_t parallelRoad) {
  const int32_t b = parallelRoad;
  const int32_t passedEntry = Roads.RoadState[b] == rsApproaching ? ApproachEntryOf(b) : b;
  const TPassingTrain passed = PassingTrainOn(passedEntry, b, true);
  if (!passed.Counts) return;

  const int32_t a = movingRoad;
  const TRoadState state = Roads.RoadState[a];
  const int32_t passingEntry = state == rsApproaching || state == rsThroughMove ? ApproachEntryOf(a) : a;
  const TPassingTrain passing = PassingTrainOn(passingEntry, a, false);
  if (!passing.Counts) return;

  if (passing.HeadsNorth == passed.HeadsNorth &&
      TrainTypeTimingGroup(passing.Type) < TrainTypeTimingGroup(passed.Type)) {
    GainPoints(1, "passing slower train in " + Roads.RoadCode[b]);
  }
}
