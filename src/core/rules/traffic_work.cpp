#include "core/rules/traffic_work.h"

#include <array>
#include <cstdlib>
#include <string>

#include "core/rules/builders.h"
#include "core/rules/scoring.h"
#include "core/services/time_texts.h"
#include "core/tables/constant_tables.h"
#include "core/tables/game_state.h"
#include "core/tables/number_sets.h"
#include "core/tables/random.h"
#include "core/tables/train_types.h"

namespace {

// How each traffic type is worked.
struct TTrafficWorkRow {
  // Minutes of work when the traffic goes with a pseudo-departure (drawn from
  // B to 2B - 1) and the most it takes for a timed one (about 2B).
  int32_t BaseMinutes;
  // Shunted to any road where it can be worked, it earns the shunting bonus.
  bool BonusOnEveryRoad;
  // Otherwise the roads where it earns the bonus.
  TRoadSet BonusRoads;
};

// clang-format off
constexpr std::array<TTrafficWorkRow, kTrafficTypeCount> kTrafficWorkRows = {{
    // type                      Base  Every  Bonus roads
    /*  0 Empty stock       */ { 240,  false, RoadSetOf("")},
    /*  1 Parcels           */ {  40,  false, RoadSetOf("71, 75, 93")},
    /*  2 Milk              */ {  60,  false, RoadSetOf("")},
    /*  3 General           */ { 240,  false, RoadSetOf("51, 52, 53, 59, 60, 94, 95, 127, 161-164, 169, 170, 199, 201, 221, 222")},
    /*  4 Vans              */ { 240,  false, RoadSetOf("35, 41, 64, 65, 96-99, 128, 161-164, 169, 170, 200, 223")},
    /*  5 Coal              */ { 960,  false, RoadSetOf("36, 55, 56, 129, 130, 131, 148, 149")},
    /*  6 Loco Coal         */ { 960,  true,  RoadSetOf("")},
    /*  7 Cattle            */ {  60,  false, RoadSetOf("61, 62, 147")},
    /*  8 Timber            */ { 120,  false, RoadSetOf("14, 66")},
    /*  9 Engineers         */ { 240,  false, RoadSetOf("")},
    /* 10 Wagons for repair */ { 240,  true,  RoadSetOf("")},
    /* 11 Ballast           */ { 240,  true,  RoadSetOf("")},
    /* 12 Oil               */ { 240,  false, RoadSetOf("")},
    /* 13 Coal empties      */ { 240,  true,  RoadSetOf("")},
}};
// clang-format on

// Roads whose work needs end 2 clear of locos, and those that need end 1 clear.
constexpr TRoadSet kWorkNeedsEnd2Clear = RoadSetOf("21, 51-56, 59-66, 70, 71, 119, 127-131, 147, 148, 149, 169, 170");
constexpr TRoadSet kWorkNeedsEnd1Clear = RoadSetOf("14, 15, 16, 35, 36, 92-99, 161-164, 199, 200, 201, 220-223");

// The day's work runs from 08:00; from 20:00 only the last 90 steps are done.
constexpr int32_t kWorkStartTime = 480;
constexpr int32_t kWorkWindDownTime = 1200;
constexpr int32_t kWindDownSteps = 90;
// Minutes of work of traffic booked to no departure: it never finishes in the day.
constexpr int32_t kUnbookedWorkMinutes = 1600;

bool IsTraffic(int32_t t) { return t >= 1 && t <= TrafficGroups.TrafficCount; }

bool IsParcelsOrMilk(uint8_t type) { return type == 1 || type == 2; }

// Parcels, milk, loco coal, wagons for repair and coal empties are worked at any hour.
bool WorkedAtAnyHour(uint8_t type) { return IsParcelsOrMilk(type) || type == 6 || type == 10 || type == 13; }

bool LocoAtEnd(int32_t road, int32_t end) {
  const int32_t inner = end == 1 ? 2 : 3;
  const int32_t outer = end == 1 ? 1 : 4;
  return Roads.RoadLocoSlots[road][inner] != 0 || Roads.RoadLocoSlots[road][outer] != 0;
}

// Takes traffic t's portion out of departure dep, which cannot wait for it.
void TakeOutOfDeparture(int32_t t, int32_t dep) {
  const int32_t p = TrafficGroups.TrafficPortion[t];
  TrafficGroups.TrafficDeparture.Write(t) = 0;
  Portions.PortionDeparture.Write(p) = 0;
  Departures.DepPortionCount.Write(dep) -= 1;
  const int32_t before = Portions.PortionPrevOfDeparture[p];
  const int32_t after = Portions.PortionNextOfDeparture[p];
  if (before != 0) {
    Portions.PortionNextOfDeparture.Write(before) = after;
  } else {
    Departures.DepFirstPortion.Write(dep) = after;
  }
  if (after != 0) Portions.PortionPrevOfDeparture.Write(after) = before;
  // Its own links go too, so that nothing can follow them back into the list.
  Portions.PortionNextOfDeparture.Write(p) = 0;
  Portions.PortionPrevOfDeparture.Write(p) = 0;
}

// The minutes the work of traffic t on road takes.
int32_t WorkMinutes(int32_t t, int32_t road) {
  const uint8_t type = TrafficGroups.TrafficType[t];
  const int32_t base = kTrafficWorkRows[type].BaseMinutes;
  const int32_t dep = TrafficGroups.TrafficDeparture[t];
  if (dep == 0) return kUnbookedWorkMinutes;
  if (IsPseudoDeparture(dep)) return base + Random(base);

  const int32_t now = Clock.GameTime;
  const int32_t depTime = Departures.DepTime[dep];
  int32_t minutes = depTime - now - 91 - Random(25);
  // Only parcels, milk, loco coal and wagons for repair are worked outside
  // the working day.
  if (!IsParcelsOrMilk(type) && type != 6 && type != 10) {
    if (now < kWorkStartTime) {
      minutes -= kWorkStartTime - now;
      if (minutes > 710) minutes = 710 - Random(25);
    } else if (minutes > 710 - (now - kWorkStartTime)) {
      minutes = 710 - (now - kWorkStartTime) - Random(25);
    }
  }
  // Traffic worked away from where its train leaves has to be tripped there.
  if (Departures.DepFromPlace[dep] != TrafficGroups.TrafficPlace[t]) minutes -= 120;
  if (minutes < 70) minutes = 70;
  if (minutes > 2 * base) minutes = 2 * base + Random(10);

  if (IsParcelsOrMilk(type)) {
    if (depTime < now + minutes + 60) minutes = depTime - now - 30;
    if (minutes < 20) minutes = 20;
    if (minutes > 100) minutes = 90 + Random(10);
  } else if (depTime < now + minutes + 60 && Departures.DepPortionCount[dep] > 1) {
    LosePoints(2, "making traffic in " + Roads.RoadCode[road] + " miss departure");
    TakeOutOfDeparture(t, dep);
    minutes = kUnbookedWorkMinutes;
  }
  return minutes;
}

}  // namespace

bool TrafficWorkableAtRoad(int32_t t, int32_t road) {
  if (!IsTraffic(t)) return false;
  const bool atItsPlace = TrafficGroups.TrafficPlace[t] == Roads.RoadPlace[road];
  bool ok = atItsPlace && GoodsWorkRoads.Contains(road);
  switch (TrafficGroups.TrafficType[t]) {
    case 0:
      ok = false;
      break;
    case 1:
    case 2:
      ok = atItsPlace && ParcelsWorkRoads.Contains(road);
      break;
    case 6:
      ok = ok && (road == 21 || road == 119);
      break;
    case 10:
      ok = ok && (road == 15 || road == 16);
      break;
    case 13:
      ok = ok && (road == 214 || road == 215 || road == 220);
      break;
    default:
      break;
  }
  if (kWorkNeedsEnd2Clear.Contains(road) && LocoAtEnd(road, 2)) ok = false;
  if (kWorkNeedsEnd1Clear.Contains(road) && LocoAtEnd(road, 1)) ok = false;
  return ok;
}

namespace {

// Traffic t, not worked at any hour, may be worked at this hour of the day.
bool InWorkingHours(int32_t t) {
  if (Session.DayKind == dkSunday || Clock.GameTime <= kWorkStartTime) return false;
  if (Clock.GameTime < kWorkWindDownTime) return true;
  return TrafficGroups.TrafficWorkTimer[t] < kWindDownSteps;
}

}  // namespace

bool TrafficWorkableNow(int32_t t, int32_t road) {
  // The timer and the hour are read before the road's rules, which cost
  // more; all of them are only read, so the order changes no answer.
  if (!IsTraffic(t) || TrafficGroups.TrafficWorkTimer[t] <= 0) return false;
  if (!WorkedAtAnyHour(TrafficGroups.TrafficType[t]) && !InWorkingHours(t)) return false;
  return TrafficWorkableAtRoad(t, road);
}

void StartTrafficWork(int32_t road) {
  if (Roads.RoadState[road] != rsTrafficWork) return;
  if (Roads.RoadEndCoupled[road][1] || Roads.RoadEndCoupled[road][2]) return;
  // The occupant of a road under work is a traffic number, possibly negated.
  const int32_t t = std::abs(Roads.RoadOccupant[road]);
  if (!IsTraffic(t) || TrafficGroups.TrafficType[t] == 0) return;
  if (!TrafficWorkableAtRoad(t, road) || TrafficGroups.TrafficWorkTimer[t] > 0) return;

  const TTrafficWorkRow& row = kTrafficWorkRows[TrafficGroups.TrafficType[t]];
  if (row.BonusOnEveryRoad || row.BonusRoads.Contains(road)) AwardShuntingBonus(t, road);
  TrafficGroups.TrafficWorkTimer.Write(t) = StepsOfMinutes(WorkMinutes(t, road));
  const int32_t p = TrafficGroups.TrafficPortion[t];
  Portions.PortionRoad.Write(p) = road;
  Portions.PortionState.Write(p) = psBeingWorked;
}

void AwardShuntingBonus(int32_t t, int32_t road) {
  GainPoints(1, "shunting " + std::string(TrafficTypeNames[TrafficGroups.TrafficType[t]]) + " traffic to " +
                    Roads.RoadCode[road]);
}
