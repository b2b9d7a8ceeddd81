#include "core/rules/alerts.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <limits>

#include "core/rules/arrivals.h"
#include "core/rules/departure_readiness.h"
#include "core/rules/directions_and_places.h"
#include "core/rules/portion_chains.h"
#include "core/rules/route_queries.h"
#include "core/rules/speed_up.h"
#include "core/rules/stock_waits.h"
#include "core/rules/through_working.h"
#include "core/rules/traffic_work.h"
#include "core/tables/block_masks.h"

namespace {

// Places of the two collieries, and the first of the three loading roads each
// (FL1..FL3, ML1..ML3).
constexpr int32_t kFallinColliery = 31;
constexpr int32_t kMillhallColliery = 25;
constexpr int32_t kFallinFirstLoadingRoad = 207;
constexpr int32_t kMillhallFirstLoadingRoad = 226;

// The Station (place 14) and the place the returning bankers come from.
constexpr int32_t kStation = 14;
constexpr int32_t kBankerReturnPlace = 5;
constexpr uint8_t kLightEngineType = 8;

bool IsDepartureKind(int32_t k) { return k == rsDeparture || k == rsJoinedDeparture; }

// The second occupant's states that are checked: a departure, stock, traffic.
constexpr uint32_t kSecondStatesChecked =
    1u << rsDeparture | 1u << rsStock | 1u << rsTrafficWork | 1u << rsJoinedDeparture;

// The road beyond the entry road of outside place p, which must be clear
// before the arrival waiting there can come in.
int32_t RoadBeyondEntry(int32_t p) {
  if (p <= 7) return 12;
  if (p == 8) return 17;
  if (p <= 11) return 10;
  return 249;
}

// The outside places whose arrivals wait on an entry road, in turn.
constexpr std::array<int32_t, 15> kEntryPlaces = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 27, 28, 29, 30};

void WaitingArrivalCheck(int32_t p, bool counting) {
  const int32_t a = Places.PlaceApproachingArrival[p];
  if (a == 0) return;
  // Of a group's places only one has its arrival waiting on its entry road:
  // the cheap reads come first, and every test only returns.
  const int32_t entryRoad = Places.PlaceEntryRoad[p];
  if (Roads.RoadOccupant[entryRoad] != a) return;
  if (RouteElements.ElementTimer[Places.PlaceEntryElement[p]] != 0) return;
  if (Arrivals.ArrLoco[a] == 999) return;
  if (!RoadIsClear(RoadBeyondEntry(p))) return;
  // Due: expected at the boundary within two minutes.
  const int32_t entryTime = ExpectedEntryTime(a);
  if (entryTime >= Clock.GameTime + 2) return;
  const int32_t screen = Roads.RoadArea[entryRoad];
  if (entryTime < Clock.GameTime && Arrivals.ArrType[a] < 5 && Arrivals.ArrLoco[a] != 0) {
    Alerts.AlertUrgent = true;
    if (counting) Places.PlaceHoldCount[p] += 1;
    RaiseScreenAlert(screen, alOverdue);
  } else {
    Alerts.AlertNormal = true;
    Places.PlaceHoldCount[p] = 0;
    RaiseScreenAlert(screen, Arrivals.ArrType[a] < 5 ? alActionNeeded : alDueSoon);
  }
}

void ReturningLightEngineCheck() {
  const int32_t a = ReturningLocos.ReturningLocoArrival;
  // With no returning-loco arrival an empty road 1 (occupant 0) must not match.
  if (a == 0 || Roads.RoadOccupant[1] != a) return;
  const int32_t runningTime = ApproachRunningTime(kStation, kBankerReturnPlace, kLightEngineType);
  if (Arrivals.ArrTime[a] + Arrivals.ArrDelay[a] >= Clock.GameTime + runningTime + 2) return;
  if (Roads.RoadTimer[12] != 0) return;
  Alerts.AlertNormal = true;
  Places.PlaceHoldCount[kBankerReturnPlace] = 0;
  RaiseScreenAlert(arNorth, alDueSoon);
}

// Levels found within one road check only go up, so that what the tail's
// departure finds cannot hide what the head's found.
void Raise(int32_t& level, int32_t to) { level = std::max(level, to); }

// The highest level the roads' checks of this scan raised on each screen.
std::array<TAlertLevel, kAreaCount> RoadLevels{};

// A road's check raises a screen's level, and notes what it raised.
void RaiseRoadAlert(int32_t screen, int32_t level) {
  if (level > RoadLevels[screen]) RoadLevels[screen] = static_cast<TAlertLevel>(level);
  RaiseScreenAlert(screen, level);
}

// Raises what was kept (raiseKept) in place of the checks it stands for
// (check). The test build makes the checks too, from the same alerts,
// clock and noted levels, and asserts that both left the alerts and the
// fast running the same.
template <typename Check, typename RaiseKept>
void RaiseKeptInPlaceOf([[maybe_unused]] Check check, RaiseKept raiseKept) {
#ifndef NDEBUG
  const TAlerts before = Alerts;
  const TClock clockBefore = Clock;
  const auto levelsBefore = RoadLevels;
  check();
  const TAlerts checked = Alerts;
  const TClock clockChecked = Clock;
  Alerts = before;
  Clock = clockBefore;
  RoadLevels = levelsBefore;
#endif
  raiseKept();
#ifndef NDEBUG
  assert(Alerts.ScreenAlertLevel == checked.ScreenAlertLevel && Alerts.AlertNotify == checked.AlertNotify &&
         Alerts.AlertNormal == checked.AlertNormal && Alerts.AlertUrgent == checked.AlertUrgent);
  assert(Clock.SpeededUp == clockChecked.SpeededUp && Clock.SpeedUpCountdown == clockChecked.SpeedUpCountdown);
#endif
}

// The checks of a departure standing at its own place with no move on the
// road. Stock that completes a departure is checked as that departure.
void DepartureCheck(int32_t r, int32_t d, int32_t& level) {
  if (Departures.DepFromPlace[d] != Roads.RoadPlace[r]) return;
  if (Departures.DepState[d] >= dsLeaving || Roads.RoadTimer[r] != 0) return;
  const int32_t depTime = Departures.DepTime[d];
  const uint8_t type = Departures.DepType[d];
  if (type <= kLastPassengerType) {
    if (depTime < Clock.GameTime && type < 5) {
      Raise(level, alOverdue);
      Alerts.AlertUrgent = true;
      return;
    }
    // Short platforms: the loco still stands at the end the train came in by.
    if (r == 70 || r == 71 || r == 92 || r == 93) {
      const int32_t e = DepartureDirection(d);
      if (Roads.RoadEndCoupled[r][3 - e] && !Roads.RoadEndCoupled[r][e] && depTime < Clock.GameTime + 30) {
        Raise(level, alActionNeeded);
      }
    }
    if (Departures.DepState[d] != dsReady) CheckDepartureReady(d, r);
    if (depTime < Clock.GameTime + 2) {
      Raise(level, alActionNeeded);
      Alerts.AlertNormal = true;
    }
  } else if (depTime <= Clock.GameTime) {
    Raise(level, alDueSoon);
    Alerts.AlertNotify = true;
  } else if (depTime < Clock.GameTime + 2) {
    Raise(level, alComingUp);
  }
}

// The latest of d's source arrivals is still to come: its expected time is
// after now (or, with orNow, not before now).
bool SourceArrivalToCome(int32_t d, bool orNow) {
  const int32_t a = MostDelayedSourceArrival(d);
  if (a == 0) return false;
  const int32_t expected = Arrivals.ArrTime[a] + Arrivals.ArrDelay[a];
  return orNow ? expected >= Clock.GameTime : expected > Clock.GameTime;
}

// A train or its stock being made up on a siding; raises its own alert.
void LoadingCheck(int32_t r, int32_t d) {
  if (d < 1 || d > Departures.DepartureCount) return;
  int32_t level = alNone;
  const int32_t depTime = Departures.DepTime[d];
  const uint8_t type = Departures.DepType[d];
  const int32_t now = Clock.GameTime;
  if (Roads.RoadState[r] == rsDeparture) {
    // A train whose latest source arrival is still to come raises nothing;
    // asked only once there is something to raise, as the walk costs most.
    bool* sound = nullptr;
    if (type < 5) {
      if (now > depTime - 10) {
        if (now > depTime - 3) {
          level = alActionNeeded;
          sound = &Alerts.AlertUrgent;
        } else {
          level = alDueSoon;
          sound = &Alerts.AlertNotify;
        }
      }
    } else if (type <= kLastPassengerType) {
      if (depTime <= now) {
        level = alDueSoon;
        sound = &Alerts.AlertNormal;
      } else if (Departures.DepState[d] < dsLeaving && depTime < now + 2) {
        level = alComingUp;
        sound = &Alerts.AlertNotify;
      }
    } else if (Roads.RoadTimer[r] == 0) {
      if (now >= depTime) {
        level = alDueSoon;
      } else if (now > depTime - 5 || !PlacesCompatible(Departures.DepFromPlace[d], Roads.RoadPlace[r])) {
        level = alComingUp;
      }
    }
    if (level == alNone || SourceArrivalToCome(d, false)) return;
    if (sound != nullptr) *sound = true;
  } else if (Roads.RoadState[r] == rsStock) {
    if (depTime >= now + 10 || SourceArrivalToCome(d, true)) return;
    if (type < 7 && !DepartureCanLeaveRoadPure(r, d)) {
      level = alActionNeeded;
      Alerts.AlertNormal = true;
    } else if (depTime <= now) {
      level = alDueSoon;
    } else {
      level = alComingUp;
    }
  }
  RaiseRoadAlert(Roads.RoadArea[r], level);
}

// Stock on a platform or loop, for the departure of one end of the chain:
// checked as that departure when the coupled run at that end completes it,
// else a passenger train due within 10 minutes whose portions are all ready.
void StockEndCheck(int32_t r, int32_t completed, int32_t endPortion, int32_t& level) {
  if (completed != 0) {
    // Checked as the departure it completes, though the road holds stock:
    // read strictly the departure's kind test would make this a dead branch.
    DepartureCheck(r, completed, level);
    return;
  }
  const int32_t d = Portions.PortionDeparture[endPortion];
  if (d == 0) return;
  if (Departures.DepTime[d] < Clock.GameTime + 10 && Departures.DepType[d] < 5 && DeparturePortionsAllReady(d)) {
    Raise(level, alActionNeeded);
    Alerts.AlertNormal = true;
  }
}

void PlatformCheck(int32_t r, int32_t o, int32_t s, int32_t k, int32_t& level) {
  if (IsDepartureKind(k) && Departures.DepFromPlace[o] == Roads.RoadPlace[r] &&
      Departures.DepState[o] < dsLeaving) {
    DepartureCheck(r, o, level);
    return;
  }
  const bool idle = Roads.RoadTimer[r] == 0;
  switch (s) {
    case rsArrival:
      if (!idle) break;
      if (Arrivals.ArrType[o] < 5) {
        Raise(level, alOverdue);
        Alerts.AlertUrgent = true;
      } else if (Roads.RoadEndCoupleTimer[r][1] == 0 && Roads.RoadEndCoupleTimer[r][2] == 0) {
        Raise(level, alDueSoon);
        Alerts.AlertNotify = true;
      }
      break;
    case rsDeparture:
    case rsJoinedDeparture:
      if (!idle) break;
      if (Departures.DepType[o] < 5 &&
          (Departures.DepState[o] == dsGone || Departures.DepTime[o] <= Clock.GameTime)) {
        Raise(level, alOverdue);
        Alerts.AlertUrgent = true;
      } else {
        Raise(level, alDueSoon);
        Alerts.AlertNotify = true;
      }
      break;
    case rsStock:
      StockEndCheck(r, DepartureCompletedByChain(o), o, level);
      StockEndCheck(r, DepartureCompletedFromTail(o), PortionChainTail(o), level);
      break;
    case rsTrafficWork:
      if (!TrafficWorkableAtRoad(o, r)) Raise(level, alComingUp);
      break;
    case rsApproaching: {
      const bool arrival = k == rsArrival;
      const bool departure = IsDepartureKind(k);
      const uint8_t t = arrival ? Arrivals.ArrType[o] : departure ? Departures.DepType[o] : 8;
      bool attention = false;
      if (arrival) {
        const int32_t formed = DepartureFormedByArrival(o);
        attention = Arrivals.ArrAtPlace[o] != Roads.RoadPlace[r] ||
                    (formed != 0 && Departures.DepTime[formed] == Arrivals.ArrTime[o]);
      } else if (departure) {
        attention = Departures.DepState[o] >= dsReady && Departures.DepFromPlace[o] != Roads.RoadPlace[r];
      }
      if (!attention) break;
      if (t < 5 && Roads.RoadTimer[r] < 3) {
        Raise(level, alActionNeeded);
        Alerts.AlertNormal = true;
      } else {
        Raise(level, alComingUp);
      }
      break;
    }
    default:
      break;
  }
}

void RunningLineCheck(int32_t r, int32_t o, int32_t s, int32_t k, int32_t& level) {
  const bool arrival = k == rsArrival;
  const bool departure = IsDepartureKind(k);
  const bool leaving = departure && Departures.DepState[o] >= dsLeaving;
  if (Roads.RoadTimer[r] == 0) {
    if ((arrival && Arrivals.ArrType[o] < 5) || (leaving && Departures.DepType[o] < 5)) {
      Raise(level, alOverdue);
      Alerts.AlertUrgent = true;
    } else if (arrival) {
      Raise(level, alDueSoon);
      Alerts.AlertNotify = true;
    } else if (departure) {
      Raise(level, alDueSoon);
      const int32_t depTime = Departures.DepTime[o];
      // Standing early at its own place is no cause for a sound.
      const bool earlyAtHome = Roads.RoadPlace[r] == Departures.DepFromPlace[o] && Clock.GameTime < depTime &&
                               (Departures.DepType[o] > 4 || depTime > Clock.GameTime + 5);
      if (!earlyAtHome) Alerts.AlertNotify = true;
    } else {
      Raise(level, alComingUp);
    }
  } else if (s == rsApproaching && Roads.RoadTimer[r] < 3) {
    if ((arrival && Arrivals.ArrType[o] <= 4) || (leaving && Departures.DepType[o] <= 4)) {
      Raise(level, alActionNeeded);
      Alerts.AlertNormal = true;
    } else {
      Raise(level, alComingUp);
    }
  }
}

// Stock on a siding is checked for the departure of its head and, where
// the chain ends with another's portion, for that one's too.
int32_t StockTailDeparture(int32_t o) {
  const int32_t tail = PortionChainTail(o);
  return tail != o ? Portions.PortionDeparture[tail] : 0;
}

// The departures a siding's stock headed by o is checked for: its head's
// and, where the chain ends with another's portion, that one's (0: none).
std::array<int32_t, 2> CheckedDepartures(int32_t o) {
  return {Portions.PortionDeparture[o], StockTailDeparture(o)};
}

// Stock raises nothing until its departure is due within ten minutes: the
// first test of LoadingCheck for stock, after its test of the departure.
bool StockDepartureDue(int32_t d) {
  return d >= 1 && d <= Departures.DepartureCount && Departures.DepTime[d] < Clock.GameTime + 10;
}

// The road's own check (its first state) can raise nothing: a road of a
// kind the check has no rule for, a siding in a state none of its rules
// looks at, or a siding's stock whose departures are not yet due. It is
// passed over; it sets nothing and raises no level.
bool RoadCheckRaisesNothing(int32_t r, int32_t o, TRoadState s) {
  switch (Roads.RoadKind[r]) {
    case rkRunningLine:
    case rkPlatform:
    case rkLoop:
      return false;
    case rkSiding:
      if (s == rsStock) {
        return !StockDepartureDue(Portions.PortionDeparture[o]) && !StockDepartureDue(StockTailDeparture(o));
      }
      return s != rsCollieryLoading && s != rsDeparture && s != rsTurning && s != rsApproaching;
    default:
      return true;
  }
}

// A siding's stock standing alone whose check raises nothing, as its
// departures are none or not due within ten minutes, raises nothing until
// one of them comes within ten minutes (the check asks nothing else of the
// clock): it is kept quiet till then.
TStockWaits<TrainChanges> QuietStock;

void KeepQuietStock(int32_t r, int32_t o) {
  int32_t until = std::numeric_limits<int32_t>::max();
  for (const int32_t d : CheckedDepartures(o)) {
    // Due at the first minute that is within ten minutes of its time.
    if (d >= 1 && d <= Departures.DepartureCount) until = std::min(until, Departures.DepTime[d] - 9);
  }
  QuietStock.Keep(r, until);
}

// Of the roads of the block from first marked in held, bit i is set for
// road first + i that holds a siding's stock standing alone.
uint32_t SidingStockAloneRoads(int32_t first, uint32_t held) {
  const auto bytes = [first](const auto& row) { return reinterpret_cast<const uint8_t*>(&row[first]); };
  const uint32_t stock = held & EqualMask16(bytes(Roads.RoadState), rsStock);
  if (stock == 0) return 0;
  return stock & EqualMask16(bytes(Roads.RoadKind), rkSiding) & EqualMask16(bytes(Roads.RoadState2), rsEmpty);
}

// Of those roads (alone), the ones whose stock is kept quiet, standing with
// the occupant it was kept with.
uint32_t QuietRoads(int32_t first, uint32_t alone) {
  const uint32_t quiet = QuietStock.Waiting(first, alone);
  // What was kept is what the check would find.
  for (uint32_t rest = quiet; rest != 0; rest &= rest - 1) {
    [[maybe_unused]] const int32_t r = first + std::countr_zero(rest);
    assert(RoadCheckRaisesNothing(r, Roads.RoadOccupant[r], rsStock));
  }
  return quiet;
}

// The level the loading check of stock for departure d on road r raises
// from now on, whatever the clock: once the departure's time and its latest
// source arrival are past, the check's tests of the clock all answer as
// they will. -1 while one of them may still change.
int32_t SettledLoadingLevel(int32_t r, int32_t d) {
  if (d < 1 || d > Departures.DepartureCount) return alNone;
  const int32_t now = Clock.GameTime;
  if (Departures.DepTime[d] > now) return -1;
  const int32_t a = MostDelayedSourceArrival(d);
  if (a != 0 && Arrivals.ArrTime[a] + Arrivals.ArrDelay[a] >= now) return -1;
  return Departures.DepType[d] < 7 && !DepartureCanLeaveRoadPure(r, d) ? alActionNeeded : alDueSoon;
}

// A siding's stock standing alone whose head's and tail's departures are
// settled raises the same at every scan until something it was worked out
// from changes: the road's occupant, the portions (the chain, its
// departures, the formation lists, the arrivals' portions) or the
// arrivals' times and delays; the departures' times, types and places and
// the roads stand all day. Each road's levels (the head's and the tail's)
// are kept with the occupant it was found with.
TStockWaits<TrainChanges> SettledStock;
std::array<std::array<int8_t, 2>, kLastRoad + 1> SettledLevels{};

// Road r's stock was just checked: its levels are kept if they are settled.
void KeepSettledLoading(int32_t r) {
  const auto [head, tail] = CheckedDepartures(Roads.RoadOccupant[r]);
  const int32_t headLevel = SettledLoadingLevel(r, head);
  const int32_t tailLevel = SettledLoadingLevel(r, tail);
  if (headLevel < 0 || tailLevel < 0) return;
  SettledStock.Keep(r);
  SettledLevels[r] = {static_cast<int8_t>(headLevel), static_cast<int8_t>(tailLevel)};
}

// Raises what the check of road r's stock would: each departure's loading
// check raises its level on the road's screen, and action needed sounds.
void RaiseSettledLoading(int32_t r) {
  for (const int8_t level : SettledLevels[r]) {
    if (level == alActionNeeded) Alerts.AlertNormal = true;
    RaiseRoadAlert(Roads.RoadArea[r], level);
  }
}

void SidingCheck(int32_t r, int32_t o, int32_t k, int32_t& level) {
  switch (k) {
    case rsCollieryLoading: {
      const int32_t timer = Roads.RoadTimer[r];
      const bool fallinEmptiesGone =
          r >= 207 && r <= 209 && (Roads.RoadState[214] == rsEmpty || Roads.RoadState[215] == rsEmpty);
      const bool millhallEmptiesGone = r >= 226 && r <= 228 && Roads.RoadState[220] == rsEmpty;
      if (timer > 300 && timer <= 4800 && (fallinEmptiesGone || millhallEmptiesGone)) {
        Raise(level, alComingUp);
        Alerts.AlertNotify = true;
      } else if (timer == 0) {
        Alerts.AlertNotify = true;
      }
      break;
    }
    case rsDeparture:
      LoadingCheck(r, o);
      break;
    case rsStock:
      for (const int32_t d : CheckedDepartures(o)) {
        if (d != 0) LoadingCheck(r, d);
      }
      break;
    default:
      break;
  }
}

void RoadCheck(int32_t r, int32_t o, int32_t s) {
  int32_t level = alNone;
  int32_t screen = Roads.RoadArea[r];
  int32_t k = s;
  if (s == rsTurning) {
    k = rsDeparture;
  } else if (s == rsApproaching) {
    k = Roads.RoadState[ApproachEntryOf(r)];
    o = Roads.RoadOccupant[ApproachEntryOf(r)];
  }
  // The train runs down (towards the lower-numbered places); asked only of
  // the four roads drawn on another screen by their train's direction.
  const auto down = [s, k, o] {
    if (s != rsArrival && s != rsDeparture && s != rsApproaching) return false;
    if (k == rsArrival) return Arrivals.ArrAtPlace[o] < Arrivals.ArrFromPlace[o];
    if (k == rsDeparture) return Departures.DepToPlace[o] < Departures.DepFromPlace[o];
    return false;
  };
  switch (Roads.RoadKind[r]) {
    case rkRunningLine:
      // UL2 and UL3 are drawn on the screen of the line they lead down to.
      if ((r == 121 || r == 157) && (s == rsStock || down())) screen = r == 121 ? arMiddle : arSouth;
      RunningLineCheck(r, o, s, k, level);
      break;
    case rkPlatform:
    case rkLoop:
      if (r == 67 && down()) screen = arNorth;
      if (r == 69 && (s == rsArrival || s == rsDeparture) && !down()) screen = arMiddle;
      PlatformCheck(r, o, s, k, level);
      break;
    case rkSiding:
      SidingCheck(r, o, k, level);
      break;
    default:
      break;
  }
  RaiseRoadAlert(screen, level);
}

// The check of road r, whose stock's levels are kept: they are raised.
void CheckSettledLoading(int32_t r) {
  RaiseKeptInPlaceOf([r] { RoadCheck(r, Roads.RoadOccupant[r], rsStock); }, [r] { RaiseSettledLoading(r); });
}

// Bit i is set for road first + i of a block of count roads that is not
// empty.
uint32_t OccupiedRoads(int32_t first, int32_t count) {
  return ~EqualMask16(reinterpret_cast<const uint8_t*>(&Roads.RoadState[first]), rsEmpty) & FirstEntries(count);
}

void CollieryCheck(int32_t f, int32_t c) {
  bool stock = false;
  for (int32_t r = f; r <= f + 2; ++r) stock = stock || Roads.RoadState[r] == rsStock;
  if (!stock) return;
  const int32_t next = Places.PlaceNextFreightArrival[c];
  // After the colliery's last freight arrival the pointer is 0: reading
  // arrival 0's time of 0 would raise an alert for the rest of the day.
  if (next == 0 || Arrivals.ArrTime[next] > Clock.GameTime + 60) return;
  RaiseScreenAlert(arCollieries, alComingUp);
  Alerts.AlertNotify = true;
}

// The checks of the roads ask a road's timer (of the road checked, and of
// no other) only whether it is 0, below 3, above 300 and at most 4800: a
// timer answers alike until it runs down past one of those. The steps
// until the timer runs down past the next of them (none for a timer at 0,
// which stays at 0, or below 0, which no step counts down).
int32_t StepsTillTimerAnswersChange(int32_t timer) {
  if (timer <= 0) return std::numeric_limits<int32_t>::max();
  if (timer > 4800) return timer - 4800;
  if (timer > 300) return timer - 300;
  if (timer > 2) return timer - 2;
  return timer;
}

// The fewest steps till the timer of a road checked in this scan answers
// otherwise.
int32_t TimerSlack = 0;

void NoteTimerRead(int32_t r) {
  TimerSlack = std::min(TimerSlack, StepsTillTimerAnswersChange(Roads.RoadTimer[r]));
}

// Every road's check: its own state's and, where it holds two, the second
// occupant's. Empty roads, the most of them, are passed over sixteen at a
// time, and a siding's stock kept quiet with them. A check writes no road
// (only alerts, sounds, the speed-up and a departure's readiness), so what
// of a block is held stands while the block is checked.
void CheckRoads() {
  for (int32_t first = 1; first <= kLastRoad; first += kMaskBlock) {
    const int32_t count = std::min(kMaskBlock, kLastRoad - first + 1);
    const uint32_t occupied = OccupiedRoads(first, count);
    const uint32_t alone = SidingStockAloneRoads(first, occupied);
    const uint32_t quiet = QuietRoads(first, alone);
    const uint32_t settled = SettledStock.Waiting(first, alone & ~quiet);
    for (uint32_t held = occupied & ~quiet; held != 0; held &= held - 1) {
      const int32_t i = std::countr_zero(held);
      const int32_t r = first + i;
      NoteTimerRead(r);
      const TRoadState s = Roads.RoadState[r];
      const TRoadState s2 = Roads.RoadState2[r];
      const bool stockAlone = ((alone >> i) & 1u) != 0;
      if (((settled >> i) & 1u) != 0) {
        CheckSettledLoading(r);
      } else if (!RoadCheckRaisesNothing(r, Roads.RoadOccupant[r], s)) {
        RoadCheck(r, Roads.RoadOccupant[r], s);
        if (stockAlone) KeepSettledLoading(r);
      } else if (stockAlone) {
        KeepQuietStock(r, Roads.RoadOccupant[r]);
      }
      if (((kSecondStatesChecked >> s2) & 1u) != 0) RoadCheck(r, Roads.RoadOccupant2[r], s2);
      assert(OccupiedRoads(first, count) == occupied);
    }
  }
}

// What the checks of the roads raised and sounded at a scan, kept with
// what it was worked out from: the roads' states, occupants, couplings and
// timers, the departures' states, the portions, the arrivals' times, the
// coupling timers and the loco slots (all counted) and the minute. The
// timers are counted save the step's countdowns, which run each above 0
// down by one at a step: the checks answer alike while the steps since the
// scan are fewer than the fewest its timers need to run down past what the
// checks ask of them. The rest of what the checks read stands all day (the
// road table, the departures' and arrivals' times, types and places, the
// traffic's types and places). A scan that finds all of it as it was
// raises the same, and the checks' own writes (a departure found ready)
// are none: a scan whose checks wrote a departure's state keeps nothing.
// Within a minute an unattended day's roads mostly stand, and so two scans
// of every three raise what was kept.
// The sounds the checks of the roads set.
struct TRoadSounds {
  bool Notify = false;
  bool Normal = false;
  bool Urgent = false;
  friend bool operator==(const TRoadSounds&, const TRoadSounds&) = default;
};

struct TKeptRoadChecks {
  TCountsSeen<RoadChanges, RoadTimerChanges, TrainChanges> Counts;
  bool Kept = false;
  int32_t Minute = 0;
  // The clock's steps left in the minute at the scan, and the steps its
  // timers' answers stand for.
  int32_t StepsLeftInMinute = 0;
  int32_t TimerSlack = 0;
  std::array<TAlertLevel, kAreaCount> Levels{};
  TRoadSounds Sounds;
};
TKeptRoadChecks KeptRoadChecks;

// The checks of the roads, made afresh; what they raised and sounded is
// noted in RoadLevels and answered, the sounds also set as the checks set
// them.
TRoadSounds CheckRoadsNoting() {
  const TRoadSounds before{Alerts.AlertNotify, Alerts.AlertNormal, Alerts.AlertUrgent};
  Alerts.AlertNotify = Alerts.AlertNormal = Alerts.AlertUrgent = false;
  RoadLevels.fill(alNone);
  TimerSlack = std::numeric_limits<int32_t>::max();
  CheckRoads();
  const TRoadSounds raised{Alerts.AlertNotify, Alerts.AlertNormal, Alerts.AlertUrgent};
  Alerts.AlertNotify = before.Notify || raised.Notify;
  Alerts.AlertNormal = before.Normal || raised.Normal;
  Alerts.AlertUrgent = before.Urgent || raised.Urgent;
  return raised;
}

// Raises what was kept, as the checks raised it: each screen's level (a
// raise above 1 ends the fast running, as any of the checks' raises did)
// and the sounds.
void RaiseKeptRoadChecks() {
  const TKeptRoadChecks& kept = KeptRoadChecks;
  const auto check = [&kept] {
    [[maybe_unused]] const TRoadSounds sounds = CheckRoadsNoting();
    assert(kept.Counts.Stand() && RoadLevels == kept.Levels && sounds == kept.Sounds);
  };
  RaiseKeptInPlaceOf(check, [&kept] {
    if (kept.Sounds.Notify) Alerts.AlertNotify = true;
    if (kept.Sounds.Normal) Alerts.AlertNormal = true;
    if (kept.Sounds.Urgent) Alerts.AlertUrgent = true;
    for (int32_t screen = 0; screen < kAreaCount; ++screen) RaiseScreenAlert(screen, kept.Levels[screen]);
  });
}

void CheckRoadsOrRaiseKept() {
  TKeptRoadChecks& kept = KeptRoadChecks;
  // Within the minute, the steps taken since the scan that kept them.
  const auto stepsSince = [&kept] { return kept.StepsLeftInMinute - Clock.StepsLeftInMinute; };
  if (kept.Kept && kept.Minute == Clock.GameTime && kept.Counts.Stand() && stepsSince() < kept.TimerSlack) {
    RaiseKeptRoadChecks();
    return;
  }
  kept.Counts.Moved();
  const TRoadSounds raised = CheckRoadsNoting();
  kept.Kept = kept.Counts.Stand();
  kept.Minute = Clock.GameTime;
  kept.StepsLeftInMinute = Clock.StepsLeftInMinute;
  kept.TimerSlack = TimerSlack;
  kept.Levels = RoadLevels;
  kept.Sounds = raised;
}

}  // namespace

void RaiseScreenAlert(int32_t screen, int32_t level) {
  if (level <= Alerts.ScreenAlertLevel[screen]) return;
  Alerts.ScreenAlertLevel[screen] = static_cast<TAlertLevel>(level);
  if (level > 1) CancelSpeedUp();
}

void ScanAlerts(bool counting) {
  Alerts.AlertNotify = false;
  Alerts.ScreenAlertLevel.fill(alNone);

  for (const int32_t p : kEntryPlaces) WaitingArrivalCheck(p, counting);
  ReturningLightEngineCheck();

  CheckRoadsOrRaiseKept();

  CollieryCheck(kFallinFirstLoadingRoad, kFallinColliery);
  CollieryCheck(kMillhallFirstLoadingRoad, kMillhallColliery);

  if (Alerts.AlertNotify || Alerts.AlertNormal || Alerts.AlertUrgent) {
    // A notify sound is too quiet to say that the fast running stopped.
    if (Alerts.AlertNotify && Clock.SpeededUp) Alerts.AlertNormal = true;
    CancelSpeedUp();
  }
}
