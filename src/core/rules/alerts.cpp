#include "core/rules/alerts.h"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <limits>
#include <optional>

#include "core/rules/arrivals.h"
#include "core/rules/departure_readiness.h"
#include "core/rules/directions_and_places.h"
#include "core/rules/forming_trains.h"
#include "core/rules/loco_slots.h"
#include "core/rules/portion_chains.h"
#include "core/rules/route_queries.h"
#include "core/rules/speed_up.h"
#include "core/rules/through_working.h"
#include "core/rules/traffic_work.h"
#include "core/tables/block_masks.h"
#include "core/tables/kept_answer.h"
#include "core/tables/train_types.h"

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

bool IsDepartureKind(int32_t k) { return k == rsDeparture || k == rsJoinedDeparture; }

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
  if (Arrivals.ArrLoco[a] == kNoLocoYet) return;
  if (!RoadIsClear(RoadBeyondEntry(p))) return;
  // Due: expected at the boundary within two minutes.
  const int32_t entryTime = ExpectedEntryTime(a);
  if (entryTime >= Clock.GameTime + 2) return;
  const int32_t screen = Roads.RoadArea[entryRoad];
  if (entryTime < Clock.GameTime && CarriesPassengers(Arrivals.ArrType[a]) && Arrivals.ArrLoco[a] != 0) {
    Alerts.AlertUrgent = true;
    if (counting) Places.PlaceHoldCount[p] += 1;
    RaiseScreenAlert(screen, alOverdue);
  } else {
    Alerts.AlertNormal = true;
    Places.PlaceHoldCount[p] = 0;
    RaiseScreenAlert(screen, CarriesPassengers(Arrivals.ArrType[a]) ? alActionNeeded : alDueSoon);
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

// ------------------------------------------------- what the checks raise

// The sounds a check asks for, one bit each.
struct TSounds {
  static constexpr uint8_t kNotify = 1;
  static constexpr uint8_t kNormal = 2;
  static constexpr uint8_t kUrgent = 4;
  uint8_t Bits = 0;
  void Notify() { Bits |= kNotify; }
  void Normal() { Bits |= kNormal; }
  void Urgent() { Bits |= kUrgent; }
  void Add(const TSounds& other) { Bits |= other.Bits; }
  friend bool operator==(const TSounds&, const TSounds&) = default;
};

// What a check of one road raises on its screen: the highest level found
// and the sounds. Levels found within one road check only go up, so that
// what the tail's departure finds cannot hide what the head's found.
struct TRaised {
  int8_t Level = alNone;
  TSounds Sounds;
  void Raise(int32_t to) { Level = static_cast<int8_t>(std::max<int32_t>(Level, to)); }
  void Add(const TRaised& other) {
    Raise(other.Level);
    Sounds.Add(other.Sounds);
  }
  friend bool operator==(const TRaised&, const TRaised&) = default;
};

// The departures the checks found ready to leave.
using TReady = std::bitset<kDepartureCapacity + 1>;

// What the checks of the roads raise at a scan: the highest level on each
// screen, the sounds, and the departures they found ready.
struct TRoadAlerts {
  std::array<TAlertLevel, kAreaCount> Levels{};
  TSounds Sounds;
  TReady Ready;
  void Add(int32_t screen, const TRaised& raised) {
    Levels[screen] = std::max(Levels[screen], static_cast<TAlertLevel>(raised.Level));
    Sounds.Add(raised.Sounds);
  }
  friend bool operator==(const TRoadAlerts&, const TRoadAlerts&) = default;
};

// ------------------------------------------------ the checks of the roads

// The checks ask of a road's timer (the checked road's own) whether it is
// 0, whether it is below kTrainArrivingSteps (a train on its approach is
// nearly in) and whether a colliery's loading has more than
// kLoadingLongSteps and at most kLoadingDaySteps to run.
constexpr int32_t kTrainArrivingSteps = 3;
constexpr int32_t kLoadingLongSteps = 300;
constexpr int32_t kLoadingDaySteps = 4800;

// The checks of departures and of stock ask a departure whether it is due
// within kStockDueMinutes (forming_trains.h), and a passenger train whether
// it goes within kDepartingMinutes.
constexpr int32_t kDepartingMinutes = 2;

// The checks of a departure standing at its own place with no move on the
// road. Stock that completes a departure is checked as that departure.
void DepartureCheck(int32_t r, int32_t d, TRaised& raised, TReady& ready) {
  if (Departures.DepFromPlace[d] != Roads.RoadPlace[r]) return;
  if (Departures.DepState[d] >= dsLeaving || Roads.RoadTimer[r] != 0) return;
  const int32_t depTime = Departures.DepTime[d];
  const uint8_t type = Departures.DepType[d];
  if (type <= kLastPassengerType) {
    if (depTime < Clock.GameTime && CarriesPassengers(type)) {
      raised.Raise(alOverdue);
      raised.Sounds.Urgent();
      return;
    }
    // Short platforms: the loco still stands at the end the train came in by.
    if (r == 70 || r == 71 || r == 92 || r == 93) {
      const int32_t e = DepartureDirection(d);
      if (Roads.RoadEndCoupled[r][3 - e] && !Roads.RoadEndCoupled[r][e] && depTime < Clock.GameTime + 30) {
        raised.Raise(alActionNeeded);
      }
    }
    if (Departures.DepState[d] != dsReady && DepartureReadyNow(d, r)) ready.set(static_cast<size_t>(d));
    if (depTime < Clock.GameTime + kDepartingMinutes) {
      raised.Raise(alActionNeeded);
      raised.Sounds.Normal();
    }
  } else if (depTime <= Clock.GameTime) {
    raised.Raise(alDueSoon);
    raised.Sounds.Notify();
  } else if (depTime < Clock.GameTime + kDepartingMinutes) {
    raised.Raise(alComingUp);
  }
}

// The expected time of d's latest source arrival; none when it has none.
std::optional<int32_t> LatestSourceArrivalTime(int32_t d) {
  const int32_t a = MostDelayedSourceArrival(d);
  if (a == 0) return std::nullopt;
  return Arrivals.ArrTime[a] + Arrivals.ArrDelay[a];
}

// The latest of d's source arrivals is still to come: its expected time is
// after now (or, with orNow, not before now).
bool SourceArrivalToCome(int32_t d, bool orNow) {
  const std::optional<int32_t> expected = LatestSourceArrivalTime(d);
  if (!expected) return false;
  return orNow ? *expected >= Clock.GameTime : *expected > Clock.GameTime;
}

// Stock raises nothing until its departure is due (StockDepartureDue). The
// first minute at which d is due, for stock not due yet.
int32_t FirstMinuteStockDue(int32_t d) { return Departures.DepTime[d] - kStockDueMinutes + 1; }

// A train made up on a siding, for its departure d.
TRaised TrainLoadingCheck(int32_t r, int32_t d) {
  TRaised raised;
  const int32_t depTime = Departures.DepTime[d];
  const uint8_t type = Departures.DepType[d];
  const int32_t now = Clock.GameTime;
  // A train whose latest source arrival is still to come raises nothing;
  // asked only once there is something to raise, as the walk costs most.
  uint8_t sound = 0;
  if (CarriesPassengers(type)) {
    if (StockDepartureDue(d)) {
      if (now > depTime - 3) {
        raised.Level = alActionNeeded;
        sound = TSounds::kUrgent;
      } else {
        raised.Level = alDueSoon;
        sound = TSounds::kNotify;
      }
    }
  } else if (type <= kLastPassengerType) {
    if (depTime <= now) {
      raised.Level = alDueSoon;
      sound = TSounds::kNormal;
    } else if (Departures.DepState[d] < dsLeaving && depTime < now + kDepartingMinutes) {
      raised.Level = alComingUp;
      sound = TSounds::kNotify;
    }
  } else if (Roads.RoadTimer[r] == 0) {
    if (now >= depTime) {
      raised.Level = alDueSoon;
    } else if (now > depTime - 5 || !PlacesCompatible(Departures.DepFromPlace[d], Roads.RoadPlace[r])) {
      raised.Level = alComingUp;
    }
  }
  if (raised.Level == alNone || SourceArrivalToCome(d, false)) return {};
  raised.Sounds.Bits = sound;
  return raised;
}

// Stock on a siding, for its departure d.
TRaised StockLoadingCheck(int32_t r, int32_t d) {
  TRaised raised;
  if (!StockDepartureDue(d) || SourceArrivalToCome(d, true)) return raised;
  if (Departures.DepType[d] < 7 && !DepartureCanLeaveRoad(r, d)) {
    raised.Level = alActionNeeded;
    raised.Sounds.Normal();
  } else if (Departures.DepTime[d] <= Clock.GameTime) {
    raised.Level = alDueSoon;
  } else {
    raised.Level = alComingUp;
  }
  return raised;
}

// The first minute after now at which StockLoadingCheck(r, d) may answer
// otherwise, all it reads but the clock standing: when d comes due, when
// its latest source arrival is past, when its time comes; none once all
// three have answered as they will for the rest of the day.
int32_t StockLoadingStandsTill(int32_t d) {
  if (!StockDepartureDue(d)) return FirstMinuteStockDue(d);
  const std::optional<int32_t> expected = LatestSourceArrivalTime(d);
  if (expected && *expected >= Clock.GameTime) return *expected + 1;
  if (Departures.DepTime[d] > Clock.GameTime) return Departures.DepTime[d];
  return std::numeric_limits<int32_t>::max();
}

// Stock on a platform or loop, for the departure of one end of the chain:
// checked as that departure when the coupled run at that end completes it,
// else a passenger train due within 10 minutes whose portions are all ready.
void StockEndCheck(int32_t r, int32_t completed, int32_t endPortion, TRaised& raised, TReady& ready) {
  if (completed != 0) {
    // Checked as the departure it completes, though the road holds stock:
    // read strictly the departure's kind test would make this a dead branch.
    DepartureCheck(r, completed, raised, ready);
    return;
  }
  const int32_t d = Portions.PortionDeparture[endPortion];
  if (d == 0) return;
  if (StockDepartureDue(d) && CarriesPassengers(Departures.DepType[d]) && DeparturePortionsAllReady(d)) {
    raised.Raise(alActionNeeded);
    raised.Sounds.Normal();
  }
}

void PlatformCheck(int32_t r, int32_t o, int32_t s, int32_t k, TRaised& raised, TReady& ready) {
  if (IsDepartureKind(k) && Departures.DepFromPlace[o] == Roads.RoadPlace[r] && Departures.DepState[o] < dsLeaving) {
    DepartureCheck(r, o, raised, ready);
    return;
  }
  const bool idle = Roads.RoadTimer[r] == 0;
  switch (s) {
    case rsArrival:
      if (!idle) break;
      if (CarriesPassengers(Arrivals.ArrType[o])) {
        raised.Raise(alOverdue);
        raised.Sounds.Urgent();
      } else if (Roads.RoadEndCoupleTimer[r][1] == 0 && Roads.RoadEndCoupleTimer[r][2] == 0) {
        raised.Raise(alDueSoon);
        raised.Sounds.Notify();
      }
      break;
    case rsDeparture:
    case rsJoinedDeparture:
      if (!idle) break;
      if (CarriesPassengers(Departures.DepType[o]) &&
          (Departures.DepState[o] == dsGone || Departures.DepTime[o] <= Clock.GameTime)) {
        raised.Raise(alOverdue);
        raised.Sounds.Urgent();
      } else {
        raised.Raise(alDueSoon);
        raised.Sounds.Notify();
      }
      break;
    case rsStock:
      StockEndCheck(r, DepartureCompletedByChain(o), o, raised, ready);
      StockEndCheck(r, DepartureCompletedFromTail(o), PortionChainTail(o), raised, ready);
      break;
    case rsTrafficWork:
      if (!TrafficWorkableAtRoad(o, r)) raised.Raise(alComingUp);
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
      if (t < 5 && Roads.RoadTimer[r] < kTrainArrivingSteps) {
        raised.Raise(alActionNeeded);
        raised.Sounds.Normal();
      } else {
        raised.Raise(alComingUp);
      }
      break;
    }
    default:
      break;
  }
}

void RunningLineCheck(int32_t r, int32_t o, int32_t s, int32_t k, TRaised& raised) {
  const bool arrival = k == rsArrival;
  const bool departure = IsDepartureKind(k);
  const bool leaving = departure && Departures.DepState[o] >= dsLeaving;
  if (Roads.RoadTimer[r] == 0) {
    if ((arrival && CarriesPassengers(Arrivals.ArrType[o])) || (leaving && CarriesPassengers(Departures.DepType[o]))) {
      raised.Raise(alOverdue);
      raised.Sounds.Urgent();
    } else if (arrival) {
      raised.Raise(alDueSoon);
      raised.Sounds.Notify();
    } else if (departure) {
      raised.Raise(alDueSoon);
      const int32_t depTime = Departures.DepTime[o];
      // Standing early at its own place is no cause for a sound.
      const bool earlyAtHome = Roads.RoadPlace[r] == Departures.DepFromPlace[o] && Clock.GameTime < depTime &&
                               (!CarriesPassengers(Departures.DepType[o]) || !DueInWindow(o, kStandingWindow));
      if (!earlyAtHome) raised.Sounds.Notify();
    } else {
      raised.Raise(alComingUp);
    }
  } else if (s == rsApproaching && Roads.RoadTimer[r] < kTrainArrivingSteps) {
    if ((arrival && CarriesPassengers(Arrivals.ArrType[o])) || (leaving && CarriesPassengers(Departures.DepType[o]))) {
      raised.Raise(alActionNeeded);
      raised.Sounds.Normal();
    } else {
      raised.Raise(alComingUp);
    }
  }
}

// The departures a siding's stock headed by o is checked for: its head's
// and, where the chain ends with another's portion, that one's (0: none).
std::array<int32_t, 2> CheckedDepartures(int32_t o) {
  const int32_t tail = PortionChainTail(o);
  return {Portions.PortionDeparture[o], tail != o ? Portions.PortionDeparture[tail] : 0};
}

// A train or its stock being made up on a siding, for departure d, as the
// road's own state has it.
TRaised LoadingCheck(int32_t r, int32_t d) {
  if (!IsDeparture(d)) return {};
  if (Roads.RoadState[r] == rsDeparture) return TrainLoadingCheck(r, d);
  if (Roads.RoadState[r] == rsStock) return StockLoadingCheck(r, d);
  return {};
}

// Stock headed by o on a siding: each of its departures' loading checks.
TRaised SidingStockCheck(int32_t r, int32_t o) {
  TRaised raised;
  for (const int32_t d : CheckedDepartures(o)) {
    if (d != 0) raised.Add(LoadingCheck(r, d));
  }
  return raised;
}

void SidingCheck(int32_t r, int32_t o, int32_t k, TRaised& raised) {
  switch (k) {
    case rsCollieryLoading: {
      const int32_t timer = Roads.RoadTimer[r];
      const bool fallinEmptiesGone =
          r >= 207 && r <= 209 && (Roads.RoadState[214] == rsEmpty || Roads.RoadState[215] == rsEmpty);
      const bool millhallEmptiesGone = r >= 226 && r <= 228 && Roads.RoadState[220] == rsEmpty;
      if (timer > kLoadingLongSteps && timer <= kLoadingDaySteps && (fallinEmptiesGone || millhallEmptiesGone)) {
        raised.Raise(alComingUp);
        raised.Sounds.Notify();
      } else if (timer == 0) {
        raised.Sounds.Notify();
      }
      break;
    }
    case rsDeparture:
      raised.Add(LoadingCheck(r, o));
      break;
    case rsStock:
      raised.Add(SidingStockCheck(r, o));
      break;
    default:
      break;
  }
}

// The kinds of road the checks have rules for; a road of any other kind
// (entries, exits, shed roads, loco spots, turntables) raises nothing.
bool KindChecked(TRoadKind kind) {
  return kind == rkRunningLine || kind == rkPlatform || kind == rkLoop || kind == rkSiding;
}

// One road's check of its train (o in state s), raised on the screen the
// road is drawn on.
void RoadCheck(int32_t r, int32_t o, int32_t s, TRoadAlerts& alerts) {
  if (!KindChecked(Roads.RoadKind[r])) return;
  TRaised raised;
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
      RunningLineCheck(r, o, s, k, raised);
      break;
    case rkPlatform:
    case rkLoop:
      if (r == 67 && down()) screen = arNorth;
      if (r == 69 && (s == rsArrival || s == rsDeparture) && !down()) screen = arMiddle;
      PlatformCheck(r, o, s, k, raised, alerts.Ready);
      break;
    case rkSiding:
      SidingCheck(r, o, k, raised);
      break;
    default:
      break;
  }
  alerts.Add(screen, raised);
}

// The steps till a road's timer answers the checks' questions otherwise as
// it counts down: till it is no longer above one of the steps they compare
// it with (its reaching 0 is a change of its own).
int32_t StepsTillTimerAnswersOtherwise(int32_t timer) {
  for (const int32_t above : {kLoadingDaySteps, kLoadingLongSteps, kTrainArrivingSteps - 1}) {
    if (timer > above) return timer - above;
  }
  return std::numeric_limits<int32_t>::max();
}

// ------------------------------------------------- stock kept on sidings

// Stock standing alone on a siding raises what its departures' loading
// checks raise, and those ask nothing of the road but its occupant and the
// road table, and of the clock only the minutes StockLoadingStandsTill
// names. So each such road's raise stands, while the roads and the trains
// stand, until the first of those minutes: for most stock the minute its
// departure comes due, and for stock whose departures are past, for the
// rest of the day. Kept block by block, till the first minute any of the
// block's raises may change.
struct TBlockStock {
  // Bit i: road first + i is kept, raising Raised[i].
  uint32_t Kept = 0;
  std::array<TRaised, kMaskBlock> Raised{};
  friend bool operator==(const TBlockStock&, const TBlockStock&) = default;
};
std::array<TKept<TBlockStock>, (kLastRoad + kMaskBlock - 1) / kMaskBlock> KeptSidingStock;

// Of the roads of the block from first, bit i is set for road first + i
// that holds a siding's stock standing alone.
uint32_t SidingStockAloneRoads(int32_t first, int32_t count) {
  const auto bytes = [first](const auto& row) { return reinterpret_cast<const uint8_t*>(&row[first]); };
  const uint32_t stock = EqualMask16(bytes(Roads.RoadState), rsStock) & FirstEntries(count);
  if (stock == 0) return 0;
  return stock & EqualMask16(bytes(Roads.RoadKind), rkSiding) & EqualMask16(bytes(Roads.RoadState2), rsEmpty);
}

TStandingTill<TBlockStock> SidingStockOfBlock(int32_t first, int32_t count) {
  TStandingTill<TBlockStock> found;
  found.Value.Kept = SidingStockAloneRoads(first, count);
  for (uint32_t alone = found.Value.Kept; alone != 0; alone &= alone - 1) {
    const int32_t i = std::countr_zero(alone);
    const int32_t r = first + i;
    const int32_t o = Roads.RoadOccupant[r];
    found.Value.Raised[static_cast<size_t>(i)] = SidingStockCheck(r, o);
    for (const int32_t d : CheckedDepartures(o)) {
      if (!IsDeparture(d)) continue;
      const int32_t till = StockLoadingStandsTill(d);
      if (till != std::numeric_limits<int32_t>::max()) found.Until = std::min(found.Until, FirstStepOfMinute(till));
    }
  }
  return found;
}

// ------------------------------------------------------ every road's check

// Bit i is set for road first + i of a block of count roads that is not
// empty.
uint32_t OccupiedRoads(int32_t first, int32_t count) {
  return ~EqualMask16(reinterpret_cast<const uint8_t*>(&Roads.RoadState[first]), rsEmpty) & FirstEntries(count);
}

// The second occupant's states that are checked: a departure, stock, traffic.
constexpr uint32_t kSecondStatesChecked =
    1u << rsDeparture | 1u << rsStock | 1u << rsTrafficWork | 1u << rsJoinedDeparture;

// Every road's check: its own state's and, where it holds two, the second
// occupant's; empty roads, the most of them, are passed over sixteen at a
// time, and kept siding stock raises what was kept. The checks ask the
// clock by the minute and a road's timer by the steps above, so what they
// raise stands till the next minute or till a checked timer answers
// otherwise, whichever comes first.
TStandingTill<TRoadAlerts> CheckRoads() {
  TStandingTill<TRoadAlerts> found;
  const int32_t now = StepOfDay();
  int32_t timerSteps = std::numeric_limits<int32_t>::max();
  for (int32_t first = 1; first <= kLastRoad; first += kMaskBlock) {
    const int32_t count = std::min(kMaskBlock, kLastRoad - first + 1);
    // Only a block that holds siding stock standing alone has any kept.
    static const TBlockStock kNoStock;
    const TBlockStock& stock =
        SidingStockAloneRoads(first, count) == 0
            ? kNoStock
            : KeptSidingStock[static_cast<size_t>((first - 1) / kMaskBlock)].GetTill(
                  RoadChanges + TrainChanges, now, [first, count] { return SidingStockOfBlock(first, count); });
    for (uint32_t held = OccupiedRoads(first, count); held != 0; held &= held - 1) {
      const int32_t i = std::countr_zero(held);
      const int32_t r = first + i;
      // RoadCheck's own first test, asked before the call.
      if (!KindChecked(Roads.RoadKind[r])) continue;
      timerSteps = std::min(timerSteps, StepsTillTimerAnswersOtherwise(Roads.RoadTimer[r]));
      if (((stock.Kept >> i) & 1u) != 0) {
        found.Value.Add(Roads.RoadArea[r], stock.Raised[static_cast<size_t>(i)]);
        continue;
      }
      RoadCheck(r, Roads.RoadOccupant[r], Roads.RoadState[r], found.Value);
      const TRoadState s2 = Roads.RoadState2[r];
      if (((kSecondStatesChecked >> s2) & 1u) != 0) RoadCheck(r, Roads.RoadOccupant2[r], s2, found.Value);
    }
  }
  found.Until = FirstStepOfMinute(Clock.GameTime + 1);
  if (timerSteps < found.Until - now) found.Until = now + timerSteps;
  return found;
}

// What the checks of the roads raised, kept while the roads, their timers
// and the trains stand and until the step CheckRoads answered. Within a
// minute an unattended day's roads mostly stand, and so two scans of every
// three raise what was kept.
TKept<TRoadAlerts> KeptRoadAlerts;

// What the checks found is raised: each screen's level (a raise above 1
// ends the fast running), the sounds, and the departures found ready are
// made ready.
void RaiseRoadAlerts(const TRoadAlerts& found) {
  if (found.Ready.any()) {
    for (int32_t d = 1; d <= Departures.DepartureCount; ++d) {
      if (found.Ready[static_cast<size_t>(d)]) Departures.DepState.Write(d) = dsReady;
    }
  }
  if ((found.Sounds.Bits & TSounds::kNotify) != 0) Alerts.AlertNotify = true;
  if ((found.Sounds.Bits & TSounds::kNormal) != 0) Alerts.AlertNormal = true;
  if ((found.Sounds.Bits & TSounds::kUrgent) != 0) Alerts.AlertUrgent = true;
  for (int32_t screen = 0; screen < kAreaCount; ++screen) RaiseScreenAlert(screen, found.Levels[screen]);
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

  RaiseRoadAlerts(KeptRoadAlerts.GetTill(RoadChanges + RoadTimerChanges + TrainChanges, StepOfDay(), CheckRoads));

  CollieryCheck(kFallinFirstLoadingRoad, kFallinColliery);
  CollieryCheck(kMillhallFirstLoadingRoad, kMillhallColliery);

  if (Alerts.AlertNotify || Alerts.AlertNormal || Alerts.AlertUrgent) {
    // A notify sound is too quiet to say that the fast running stopped.
    if (Alerts.AlertNotify && Clock.SpeededUp) Alerts.AlertNormal = true;
    CancelSpeedUp();
  }
}
