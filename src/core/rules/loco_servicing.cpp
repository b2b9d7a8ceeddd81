/*
 * Runs loco servicing step by step: a loco's LocoServiceTimer counts down only while its need is
 * met where it stands, and when it reaches 0 the loco's condition moves on (service, repair or out
 * for the day leads to coal, coal leads to water, water leads to fit) with a warning to the
 * player. Each coaling spot is paired with a coal road, and coaling counts only while that road is
 * working loco coal. Finishing watering also rechecks the departure or arrival on the loco's road.
 */
#include "core/rules/loco_servicing.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/rules/departure_readiness.h"
#include "core/rules/loco_slots.h"
#include "core/rules/speed_up.h"
#include "core/services/messages.h"
#include "core/services/time_texts.h"
#include "core/tables/game_state.h"
#include "core/tables/random.h"

namespace {

// A coaling spot and the road beside it from which loco coal is shovelled.
struct TCoalingPoint {
  int32_t Spot;
  int32_t CoalRoad;
  std::string_view CoalRoadCode;
};

// In the order the reminders are given.
constexpr std::array<TCoalingPoint, 2> kCoalingPoints = {{
    {20, 21, "SLC"},
    {118, 119, "BLC"},
}};

// The shed roads where locos are serviced and repaired.
constexpr std::array<int32_t, 6> kServiceRoads = {39, 40, 135, 136, 137, 138};

// Traffic type of loco coal, compared against the type of a road's occupying traffic.
constexpr uint8_t kLocoCoal = 6;
// ArrLocoCond: the arrival's loco needs water; once watered it is fit.
constexpr uint8_t kNeedsWaterCond = 98;
constexpr uint8_t kWateredCond = 99;

bool IsRoadEntry(int32_t where) { return where >= 1 && where <= kRoadEntryCount; }

bool HoldsLocoCoal(int32_t road) {
  // The occupant is read through abs, and the range test guards the TrafficType lookup, so an
  // empty road (0) never counts as holding coal.
  const int32_t t = std::abs(Roads.RoadOccupant[road]);
  return t >= 1 && t <= TrafficGroups.TrafficCount && TrafficGroups.TrafficType[t] == kLocoCoal;
}

// The loco's need is met where it stands, so its timer runs.
bool NeedMetWhereItStands(int32_t loco) {
  // A loco being watered has its need met on any road, whatever its condition.
  if (Locos.LocoWatering[loco]) return true;
  const int32_t where = Locos.LocoLocation[loco];
  switch (Locos.LocoCondition[loco]) {
    case lcNeedsService:
    case lcNeedsRepair:
      return IsServiceRoad(where);
    case lcNeedsCoal:
      for (const TCoalingPoint& point : kCoalingPoints) {
        // Only the spot's own coal road counts: a loco on spot 20 waits while road 21 is not
        // working loco coal.
        if (where == point.Spot) return LocoCoalBeingWorked(point.CoalRoad);
      }
      return false;
    default:
      return false;
  }
}

void FinishWatering(int32_t loco) {
  CancelSpeedUp();
  Locos.LocoWatering[loco] = false;
  Locos.LocoCondition[loco] = lcFit;
  const int32_t where = Locos.LocoLocation[loco];
  // A location past the road entries has no road tables to check, so only the loco's own state
  // changes.
  if (!IsRoadEntry(where)) return;
  const TRoadKind kind = Roads.RoadKind[where];
  // A departure held on a platform or loop is rechecked now that this loco is fit.
  if ((kind == rkPlatform || kind == rkLoop) && Roads.RoadState[where] == rsDeparture) {
    CheckDepartureReady(Roads.RoadOccupant[where], where);
  }
  if (Roads.RoadState[where] == rsArrival) {
    const int32_t a = Roads.RoadOccupant[where];
    if (Arrivals.ArrLocoCond[a] == kNeedsWaterCond) Arrivals.ArrLocoCond.Write(a) = kWateredCond;
  }
}

std::string EngineAt(int32_t loco) {
  const int32_t where = Locos.LocoLocation[loco];
  return Locos.LocoNumber[loco] + " in " + (IsRoadEntry(where) ? Roads.RoadCode[where] : std::string());
}

}  // namespace

// 120 minutes plus a draw that grows with difficulty, converted to steps.
int32_t EndOfDutySteps() { return StepsOfMinutes(120 + Random(6 * Session.DifficultyLevel)); }

int32_t ServiceTimerFor(int32_t condition, int32_t outForDaySteps) {
  switch (condition) {
    case lcNeedsService: return EndOfDutySteps();
    case lcNeedsRepair: return StepsOfMinutes(60 + Random(12 * Session.DifficultyLevel));
    case lcOutForDay: return outForDaySteps;
    default: return 0;
  }
}

bool IsServiceRoad(int32_t road) {
  return std::find(kServiceRoads.begin(), kServiceRoads.end(), road) != kServiceRoads.end();
}

bool IsCoalingSpot(int32_t road) {
  return std::any_of(kCoalingPoints.begin(), kCoalingPoints.end(),
                     [road](const TCoalingPoint& point) { return point.Spot == road; });
}

bool LocoCoalBeingWorked(int32_t road) { return Roads.RoadState[road] == rsTrafficWork && HoldsLocoCoal(road); }

void ServiceLoco(int32_t loco) {
  if (!IsRosterLoco(loco)) return;
  int32_t& timer = Locos.LocoServiceTimer[loco];
  // A timer of 0 means nothing is pending. The timer only runs where the need is met, so a loco
  // moved away pauses with its count kept.
  if (timer <= 0 || !NeedMetWhereItStands(loco)) return;
  // Only the step that takes the timer from 1 to 0 completes the need.
  if (--timer > 0) return;
  // Watering is tested first because it finishes as fit, whatever the condition says.
  if (Locos.LocoWatering[loco]) {
    FinishWatering(loco);
    return;
  }
  TLocoCondition& condition = Locos.LocoCondition[loco];
  switch (condition) {
    case lcNeedsCoal:
      condition = lcNeedsWater;
      ReportWarning("Coaling complete on engine " + EngineAt(loco));
      break;
    case lcNeedsService:
    case lcNeedsRepair:
    case lcOutForDay:
      // Still to be coaled.
      condition = lcNeedsCoal;
      ReportWarning("Work complete on engine " + EngineAt(loco));
      break;
    default:
      // Any other condition steps down one, never below 0.
      condition = static_cast<TLocoCondition>(std::max(0, condition - 1));
      break;
  }
}

void StartCoalingOnArrival(int32_t loco, int32_t road) {
  if (!IsRosterLoco(loco) || Locos.LocoCondition[loco] != lcNeedsCoal) return;
  for (const TCoalingPoint& point : kCoalingPoints) {
    if (road != point.Spot) continue;
    // The timer is set even when there is no coal, and it will not run until the coal road works.
    Locos.LocoServiceTimer[loco] = 33 + Random(10);
    if (!LocoCoalBeingWorked(point.CoalRoad)) {
      ReportWarning("No loco coal available in " + std::string(point.CoalRoadCode));
    }
  }
}

void WarnLocoCoalRequired() {
  for (const TCoalingPoint& point : kCoalingPoints) {
    const int32_t c = point.CoalRoad;
    // Locos coming onto the road park its work on the approach entry meanwhile.
    const bool working =
        Roads.RoadState[c] == rsTrafficWork ||
        (Roads.RoadState[c] == rsLocoArriving && Roads.RoadState[ApproachEntryOf(c)] == rsTrafficWork);
    // Each coal road is checked separately, so a single call can warn for both.
    if (!working || !HoldsLocoCoal(c)) ReportWarning("Loco coal required in " + std::string(point.CoalRoadCode));
  }
}
