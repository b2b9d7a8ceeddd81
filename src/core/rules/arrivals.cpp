#include "core/rules/arrivals.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/rules/directions_and_places.h"
#include "core/rules/loco_servicing.h"
#include "core/rules/loco_slots.h"
#include "core/rules/roads.h"
#include "core/services/messages.h"
#include "core/tables/game_state.h"
#include "core/tables/random.h"
#include "core/tables/train_types.h"

namespace {

// An arriving loco out for the day is kept out of use for this many steps.
constexpr int32_t kArrivedOutForDaySteps = 3000;

// Minutes by timing group 1..3 (TrainTypeTimingGroup); entry 0 unused.
struct TApproachRow {
  int32_t ApproachTimes[4];    // from the place's boundary to the receiving place
  int32_t ArrivalHeadways[4];  // minimum between following arrivals from the place
};

constexpr TApproachRow kBeyondNorth = {{0, 6, 9, 12}, {0, 3, 5, 7}};
constexpr TApproachRow kPortMonteith = {{0, 10, 10, 10}, {0, 8, 8, 8}};
constexpr TApproachRow kBeyondEast = {{0, 5, 7, 9}, {0, 2, 3, 4}};
constexpr TApproachRow kWithinLayout = {{0, 1, 1, 1}, {0, 1, 1, 1}};
constexpr TApproachRow kBeyondSouth = {{0, 7, 10, 13}, {0, 1, 2, 3}};

// By origin place 1..31; entry 0 unused.
constexpr TApproachRow kApproachRows[kLastPlace + 1] = {
    {},
    kBeyondNorth,   // 1 Inverness
    kBeyondNorth,   // 2 Aberdeen
    kBeyondNorth,   // 3 Dundee
    kBeyondNorth,   // 4 Perth
    kBeyondNorth,   // 5 Towards Perth
    kBeyondNorth,   // 6 Crieff
    kBeyondNorth,   // 7 Oban
    kPortMonteith,  // 8 Port Monteith
    kBeyondEast,    // 9 Alloa
    kBeyondEast,    // 10 Kinross
    kBeyondEast,    // 11 Dunfermline
    kWithinLayout,  // 12 Shore Road
    kWithinLayout,  // 13 Cowpark Goods
    kWithinLayout,  // 14 Station
    kWithinLayout,  // 15 Up Yard
    kWithinLayout,  // 16 CR Goods
    kWithinLayout,  // 17 Gas Works
    kWithinLayout,  // 18 MoD Forthside
    kWithinLayout,  // 19 Forthbank Cpt
    kWithinLayout,  // 20 Down Yard
    kWithinLayout,  // 21 Burghmuir Shd
    kWithinLayout,  // 22 Grain Store
    kWithinLayout,  // 23 Kerse Mill
    kWithinLayout,  // 24 Cape Asbestos
    kWithinLayout,  // 25 Millhall Coll
    kWithinLayout,  // 26 Polmaise Jn
    kBeyondSouth,   // 27 Larbert
    kBeyondSouth,   // 28 Glasgow
    kBeyondSouth,   // 29 Coatbridge
    kBeyondSouth,   // 30 Edinburgh P
    kWithinLayout,  // 31 Fallin Coll
};

bool IsPlace(int32_t place) { return place >= 1 && place <= kLastPlace; }
bool IsFreightType(int32_t type) { return type > kLastPassengerType; }
// Stopping and slow freights: counted 5 minutes later when the entry road is
// given, and a due banker goes home as their pilot.
bool IsSlowFreight(int32_t type) { return type == 10 || type == 12; }
// ArrLoco neither none nor still to be booked.
bool HasFixedLoco(int32_t a) { return Arrivals.ArrLoco[a] != 0 && Arrivals.ArrLoco[a] != kNoLocoYet; }

// The places that share an entry road with place: first..last; a place that
// stands alone is a group of its own.
struct TPlaceGroup {
  int32_t First;
  int32_t Last;
  bool Shared;
};

TPlaceGroup GroupOf(int32_t place) {
  if (place >= 1 && place <= 7) return {1, 7, true};
  if (place >= 9 && place <= 11) return {9, 11, true};
  if (place >= 27 && place <= 30) return {27, 30, true};
  return {place, place, false};
}

// The origins whose arriving locos are turned to face the way they came in.
bool FacingIsSetFor(int32_t place) {
  return (place >= 1 && place <= 4) || place == 6 || place == 7 || (place >= 9 && place <= 11) ||
         (place >= 27 && place <= 30);
}

// No headway at the start time: the first trains of the day may come at once.
int32_t HeadwayNow(int32_t a) {
  return Clock.GameTime == Clock.SessionStartTime ? 0 : FollowingHeadway(Arrivals.ArrFromPlace[a], Arrivals.ArrType[a]);
}

int32_t ApproachRunningTimeOf(int32_t a) {
  return ApproachRunningTime(Arrivals.ArrAtPlace[a], Arrivals.ArrFromPlace[a], Arrivals.ArrType[a]);
}

// A running arrival from place of the freight or the passenger group.
bool RunsFromPlaceInGroup(int32_t a, int32_t place, bool freight) {
  return Arrivals.ArrFromPlace[a] == place && Arrivals.ArrTime[a] != 0 && IsFreightType(Arrivals.ArrType[a]) == freight;
}

void AdvancePointer(int32_t place, std::array<int32_t, kLastPlace + 1>& pointer, bool freight) {
  if (!IsPlace(place) || pointer[place] == 0) return;
  const int32_t last = std::min(Places.PlaceLastArrival[place], Arrivals.ArrivalCount);
  for (int32_t a = pointer[place] + 1; a <= last; ++a) {
    if (RunsFromPlaceInGroup(a, place, freight)) {
      pointer[place] = a;
      return;
    }
  }
  pointer[place] = 0;
}

int32_t NextArrivalOf(int32_t place, bool freight) {
  if (!IsPlace(place)) return 0;
  return freight ? Places.PlaceNextFreightArrival[place] : Places.PlaceNextPassArrival[place];
}

void PropagateDelays(int32_t place, bool freight) {
  const int32_t n = NextArrivalOf(place, freight);
  // With no next arrival of the group there is none later to push back.
  if (!IsArrival(n)) return;
  const int32_t t = Arrivals.ArrTime[n] + Arrivals.ArrDelay[n];
  const int32_t last = std::min(Places.PlaceLastArrival[place], Arrivals.ArrivalCount);
  for (int32_t m = n + 1; m <= last; ++m) {
    if (m < last && RunsFromPlaceInGroup(m, place, freight)) {
      // Each is kept behind the next arrival itself, not behind the one before it.
      const int32_t earliest = t + FollowingHeadway(place, Arrivals.ArrType[m]);
      if (Arrivals.ArrTime[m] + Arrivals.ArrDelay[m] < earliest) Arrivals.ArrDelay.Write(m) = earliest - Arrivals.ArrTime[m];
    }
    if (!freight && Arrivals.ArrDelay[m] > 240) {
      ReportWarning(Arrivals.ArrCode[m] + " is now more than 240 minutes late adjusted");
    }
  }
}

// Places a loco of the admitted arrival on the entry road.
void NoteLocoOnEntryRoad(int32_t loco, int32_t road, int32_t delay) {
  if (!IsRosterLoco(loco)) return;
  Locos.LocoLocation.Write(loco) = road;
  Locos.LocoArrivalDelay[loco] = delay;
}

// The arrival waiting on an entry road that is about to be cleared goes back
// to being still to come: its locos are off the layout with it again.
void ReturnLocosOfWaitingArrival(int32_t road) {
  const int32_t b = Roads.RoadOccupant[road];
  if (Roads.RoadState[road] != rsArrival || !IsArrival(b)) return;
  const int32_t L = Arrivals.ArrLoco[b];
  const int32_t P = Arrivals.ArrPilot[b];
  if (IsRosterLoco(L) && Locos.LocoLocation[L] == road) Locos.LocoLocation.Write(L) = LocoOfArrivalLocation(b);
  if (IsRosterLoco(P) && Locos.LocoLocation[P] == road) Locos.LocoLocation.Write(P) = SecondLocoOfArrivalLocation(b);
}

// The returning light engine waits on the entry road with a loco that is in
// no queue and no longer on the returning list.
bool HoldsReturningLightEngine(int32_t road) {
  const int32_t a = ReturningLocos.ReturningLocoArrival;
  return a != 0 && Roads.RoadState[road] == rsArrival && Roads.RoadOccupant[road] == a;
}

// One admission in hand: the place asked for, the arrival chosen for its
// group's entry road, and the locos that come in with it.
class TAdmission {
 public:
  explicit TAdmission(int32_t place) : place_(place), group_(GroupOf(place)) {}

  void Run() {
    if (!IsPlace(place_)) return;
    ChooseCandidate();
    if (!EntryRoadFree()) return;
    ChooseFirstExpected();
    // Mended: a displaced arrival's locos kept the entry road as their location, though no slot holds them any more.
    ReturnLocosOfWaitingArrival(Places.PlaceEntryRoad[place_]);
    if (chosenPlace_ == 0) {
      ClearRoad(Places.PlaceEntryRoad[place_]);
      return;
    }
    TakeChosenArrival();
    NotBeforeItCanGetHere();
    BringInReturningBanker();
    PlaceLoco();
    TurnLoco();
    WaitOnEntryRoad();
    PlaceSecondLoco();
    KeepGroupHeadway();
  }

 private:
  // The place's candidate: the passenger train unless the freight is
  // expected more than 4 minutes earlier, and never a freight still waiting
  // for its loco while a passenger train is to come.
  void ChooseCandidate() {
    const int32_t passenger = Places.PlaceNextPassArrival[place_];
    const int32_t freight = Places.PlaceNextFreightArrival[place_];
    int32_t candidate;
    if (freight == 0 || (Arrivals.ArrLoco[freight] == kNoLocoYet && passenger != 0)) {
      candidate = passenger;
    } else if (passenger == 0) {
      candidate = freight;
    } else {
      candidate = ExpectedEntryTime(passenger) <= ExpectedEntryTime(freight) + 4 ? passenger : freight;
    }
    Places.PlaceApproachingArrival[place_] = candidate;
  }

  // Nothing changes on an entry road that is busy.
  bool EntryRoadFree() const {
    const int32_t entry = Places.PlaceEntryRoad[place_];
    if (entry < 1 || entry > kLastRoad || Roads.RoadTimer[entry] != 0) return false;
    // Mended: a waiting returning light engine is in no queue, so clearing its road would lose its loco.
    return !HoldsReturningLightEngine(entry);
  }

  // The place whose candidate is expected first: of the group, among those
  // with their locos booked (a slow freight counted 5 minutes later); a
  // place alone, its own when it has one left.
  void ChooseFirstExpected() {
    if (group_.Shared) {
      int32_t best = 0;
      for (int32_t q = group_.First; q <= group_.Last; ++q) {
        const int32_t b = Places.PlaceApproachingArrival[q];
        if (!IsArrival(b) || !HasFixedLoco(b) || Arrivals.ArrPilot[b] == kNoLocoYet) continue;
        const int32_t expected = ExpectedEntryTime(b) + (IsSlowFreight(Arrivals.ArrType[b]) ? 5 : 0);
        if (chosenPlace_ == 0 || expected < best) {
          chosenPlace_ = q;
          best = expected;
        }
      }
    } else if (IsArrival(Places.PlaceApproachingArrival[place_])) {
      // Mended: a place alone with no arrival left clears its road instead of admitting arrival 0.
      chosenPlace_ = place_;
    }
  }

  // The chosen arrival goes on its entry road, cleared for it.
  void TakeChosenArrival() {
    arrival_ = Places.PlaceApproachingArrival[chosenPlace_];
    headway_ = HeadwayNow(arrival_);
    loco_ = Arrivals.ArrLoco[arrival_];
    secondLoco_ = Arrivals.ArrPilot[arrival_];
    entry_ = Places.PlaceEntryRoad[chosenPlace_];
    ClearRoad(entry_);
  }

  // It is not expected before it could possibly get here.
  void NotBeforeItCanGetHere() {
    earliest_ = Clock.GameTime + ApproachRunningTimeOf(arrival_) + 2;
    slack_ = Arrivals.ArrTime[arrival_] + Arrivals.ArrDelay[arrival_] - earliest_;
    if (slack_ < 0) Arrivals.ArrDelay.Write(arrival_) = earliest_ - Arrivals.ArrTime[arrival_];
  }

  // A banker due back from the north comes in first as a light engine when
  // there is time, or as the pilot of a slow freight.
  void BringInReturningBanker() {
    const bool slowFreight = IsSlowFreight(Arrivals.ArrType[arrival_]);
    const int32_t lightEngine = ReturningLocos.ReturningLocoArrival;
    // Mended: a slow freight that already has its second loco does not take a banker over it (that loco would be lost).
    const bool canTakePilot = slowFreight && Arrivals.ArrPilot[arrival_] == 0;
    const bool canRunLight = !slowFreight && slack_ > headway_ && IsArrival(lightEngine);
    if (chosenPlace_ < 1 || chosenPlace_ > 7 || !(canTakePilot || canRunLight)) return;
    const int32_t due = DueReturningLoco(earliest_);
    if (due == 0) return;
    const int32_t banker = ReturningLocos.ReturningLoco[due];
    RemoveReturningLoco(due);
    if (slowFreight) {
      Arrivals.ArrPilot.Write(arrival_) = banker;
      secondLoco_ = banker;
      return;
    }
    arrival_ = lightEngine;
    Arrivals.ArrLoco.Write(arrival_) = banker;
    Arrivals.ArrTime.Write(arrival_) = earliest_ + headway_;
    loco_ = banker;
    // Mended: the light engine brings no pilot; the candidate's pilot stays booked on the candidate alone.
    secondLoco_ = Arrivals.ArrPilot[arrival_];
  }

  // The loco goes in the inner slot at the end that faces the layout (it
  // may be kNoLocoYet for a place that stands alone).
  void PlaceLoco() {
    end_ = Arrivals.ArrFromPlace[arrival_] < Arrivals.ArrAtPlace[arrival_] ? 2 : 1;
    Roads.RoadLocoSlots.Write(entry_)[end_ + 1] = loco_;
  }

  // It faces end 1 when it comes from the higher-numbered places, for the
  // origins whose locos are turned so; not when its condition code says it
  // comes in facing as it stood (94, 97, 100 and above).
  void TurnLoco() const {
    const int32_t code = Arrivals.ArrLocoCond[arrival_];
    if (code != 94 && code != 97 && code < 100 && FacingIsSetFor(chosenPlace_) && IsRosterLoco(loco_)) {
      Locos.LocoFacing[loco_] = Arrivals.ArrFromPlace[arrival_] > Arrivals.ArrAtPlace[arrival_];
    }
  }

  void WaitOnEntryRoad() const {
    Roads.RoadEndCoupled.Write(entry_)[end_] = true;
    Roads.RoadState.Write(entry_) = rsArrival;
    Roads.RoadOccupant.Write(entry_) = arrival_;
    NoteLocoOnEntryRoad(loco_, entry_, Arrivals.ArrDelay[arrival_]);
  }

  // Its second loco goes in the outer slot at that end.
  void PlaceSecondLoco() const {
    if (secondLoco_ == 0) return;
    Roads.RoadLocoSlots.Write(entry_)[end_ * end_] = secondLoco_;
    Roads.RoadEndOuterCoupled.Write(entry_)[end_] = true;
    NoteLocoOnEntryRoad(secondLoco_, entry_, Arrivals.ArrDelay[arrival_]);
  }

  // The rest of the group keeps its headway behind the admitted train.
  void KeepGroupHeadway() const {
    if (!group_.Shared) return;
    const int32_t behind = ExpectedEntryTime(arrival_) + headway_;
    for (int32_t q = group_.Last; q >= group_.First; --q) {
      if (q == chosenPlace_) continue;
      const int32_t b = Places.PlaceApproachingArrival[q];
      if (!IsArrival(b) || Arrivals.ArrLoco[b] == kNoLocoYet) continue;
      const int32_t expected = ExpectedEntryTime(b);
      if (expected < behind) Arrivals.ArrDelay.Write(b) += behind - expected;
    }
  }

  const int32_t place_;
  const TPlaceGroup group_;
  int32_t chosenPlace_ = 0;  // the place of the group whose arrival goes in
  int32_t arrival_ = 0;
  int32_t headway_ = 0;  // of the chosen arrival, taken before a banker may replace it
  int32_t loco_ = 0;
  int32_t secondLoco_ = 0;
  int32_t entry_ = 0;     // the chosen place's entry road
  int32_t earliest_ = 0;  // the first minute the arrival could be at the boundary
  int32_t slack_ = 0;     // its expected time beyond that, before it was put back
  int32_t end_ = 0;       // the end of the entry road that faces the layout
};

}  // namespace

void InitPlaceArrivals(int32_t place, int32_t road, int32_t element) {
  if (!IsPlace(place)) return;
  Places.PlaceEntryRoad[place] = road;
  Places.PlaceEntryElement[place] = element;
  Places.PlaceNextPassArrival[place] = 1;
  Places.PlaceNextFreightArrival[place] = 1;
  Places.PlaceHoldCount[place] = 0;
  Places.PlaceLastArrival[place] = 0;
}

void InitAllPlaceArrivals() {
  // Entry roads: 1 "DU ", 3 "PM ", 5 "AL ", 251 "LA "; the element is the
  // first one beyond the road.
  struct TEntry {
    int32_t FirstPlace;
    int32_t LastPlace;
    int32_t Road;
    int32_t Element;
  };
  static constexpr TEntry kEntries[] = {
      { 1,  7,   1,   3},
      { 8,  8,   3,   5},
      { 9, 11,   5,   1},
      {12, 26,   1,   1},
      {27, 30, 251, 464},
      {31, 31,   1,   1},
  };
  for (const TEntry& entry : kEntries) {
    for (int32_t place = entry.FirstPlace; place <= entry.LastPlace; ++place) {
      InitPlaceArrivals(place, entry.Road, entry.Element);
    }
  }
}

int32_t ApproachRunningTime(int32_t atPlace, int32_t fromPlace, int32_t type) {
  if (!IsPlace(fromPlace)) return 0;
  const int32_t g = TrainTypeTimingGroup(type);
  int32_t time = kApproachRows[fromPlace].ApproachTimes[g];
  if (fromPlace <= 11) {
    if (atPlace == 15) time += 2;
    if (atPlace == 26) time += 3 * g + 2;
  } else if (fromPlace >= 27 && fromPlace <= 30) {
    if (atPlace == 20) time -= 1;
    if (atPlace == 26) time -= 3 * g + 2;
  }
  return time;
}

int32_t FollowingHeadway(int32_t fromPlace, int32_t type) {
  if (!IsPlace(fromPlace)) return 1;
  return kApproachRows[fromPlace].ArrivalHeadways[TrainTypeTimingGroup(type)] + 1;
}

int32_t ExpectedEntryTime(int32_t a) { return Arrivals.ArrTime[a] + Arrivals.ArrDelay[a] - ApproachRunningTimeOf(a); }

void AdvancePlacePassengerArrival(int32_t place) { AdvancePointer(place, Places.PlaceNextPassArrival, false); }

void AdvancePlaceFreightArrival(int32_t place) { AdvancePointer(place, Places.PlaceNextFreightArrival, true); }

void ScheduleArrivalDelay(int32_t place, bool freight) {
  const int32_t a = NextArrivalOf(place, freight);
  if (!IsArrival(a)) return;
  const int32_t r = Random(99);
  int32_t d = Arrivals.ArrDelay[a];
  const bool facesEnd1 = Arrivals.ArrFromPlace[a] > Arrivals.ArrAtPlace[a];
  const int32_t L = Arrivals.ArrLoco[a];
  // A fixed loco: neither none nor still to be booked.
  if (IsRosterLoco(L)) {
    const int32_t code = Arrivals.ArrLocoCond[a];
    if ((code < 93 || code == 95 || code == 96 || code == 98 || code == 99) && FacingIsSetFor(place)) {
      Locos.LocoFacing[L] = facesEnd1;
    }
    int32_t c = lcFit;
    switch (code) {
      case 93: c = lcNeedsCoal; break;
      case 94:
        c = lcFit;
        // A loco that comes in fit has been turned the other way.
        Locos.LocoFacing[L] = Arrivals.ArrFromPlace[a] < Arrivals.ArrAtPlace[a];
        break;
      case 95: c = lcOutForDay; break;
      case 96: c = lcNeedsService; break;
      case 97:
      case 98: c = lcNeedsWater; break;
      case 99: c = lcFit; break;
      default:
        // code is the per-cent chance of needing only water.
        if (r <= code) {
          c = lcNeedsWater;
        } else if (r > 99 - Session.DifficultyLevel / 5 || code < 0) {
          c = lcNeedsRepair;
          d += 10 + Random(Session.DifficultyLevel);
        } else {
          c = lcNeedsCoal;
        }
        break;
    }
    Locos.LocoServiceTimer[L] = ServiceTimerFor(c, kArrivedOutForDaySteps);
    Locos.LocoCondition[L] = static_cast<TLocoCondition>(c);
    const int32_t P = Arrivals.ArrPilot[a];
    if (IsRosterLoco(P)) {
      Locos.LocoFacing[P] = facesEnd1;
      Locos.LocoCondition[P] = lcFit;
    }
  }
  const int32_t h = HeadwayNow(a);
  const int32_t rt = ApproachRunningTimeOf(a);
  // The train cannot be expected before it can get here (the test allows 2
  // minutes, the new value only the headway: kept as the game has it).
  if (Arrivals.ArrTime[a] + d < Clock.GameTime + rt + 2) d = Clock.GameTime + rt + h - Arrivals.ArrTime[a];
  if (d > Arrivals.ArrDelay[a] || Arrivals.ArrDelay[a] == 0) Arrivals.ArrDelay.Write(a) = d;
}

int32_t DrawArrivingLocoNeed(int32_t a) {
  const int32_t code = Arrivals.ArrLocoCond[a];
  switch (code) {
    case 94:
    case 97:
    case 99: return lcFit;
    case 96: return lcNeedsService;
    case 98: return lcNeedsWater;
    default: return code >= Random(99) ? lcNeedsWater : lcNeedsCoal;
  }
}

void AdmitNextArrival(int32_t place) { TAdmission(place).Run(); }

void PropagatePassengerDelays(int32_t place) { PropagateDelays(place, false); }

void PropagateFreightDelays(int32_t place) { PropagateDelays(place, true); }
