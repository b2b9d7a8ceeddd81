#include "core/rules/road_states.h"

#include <cstdlib>
#include <string>

#include "core/rules/arrivals.h"
#include "core/rules/departure_readiness.h"
#include "core/rules/forming_trains.h"
#include "core/rules/judging.h"
#include "core/rules/loco_servicing.h"
#include "core/rules/loco_slots.h"
#include "core/rules/portion_chains.h"
#include "core/rules/roads.h"
#include "core/rules/speed_up.h"
#include "core/rules/through_working.h"
#include "core/rules/traffic_work.h"
#include "core/services/messages.h"
#include "core/tables/constant_tables.h"
#include "core/tables/train_types.h"

namespace {

// The locos a move took away from the road, as its approach entry lists them.
struct TLeavingLocos {
  int32_t e = 0;  // RoadLocoEnd of the approach entry
  int32_t i = 0;  // the inner slot at that end
  int32_t M = 0;
  int32_t M2 = 0;
};

TLeavingLocos LeavingLocos(int32_t r, int32_t a) {
  TLeavingLocos out;
  switch (Roads.RoadKind[r]) {
    case rkShedRoad:
      break;
    case rkLocoSpot:
    case rkTurntable:
      out.M = Roads.RoadLocoSlots[a][1];
      break;
    default:
      out.e = RoadLocoEnd(a);
      if (out.e == 1 || out.e == 2) {
        out.i = out.e + 1;
        out.M = Roads.RoadLocoSlots[a][out.i];
        out.M2 = Roads.RoadEndOuterCoupled[a][out.e] ? Roads.RoadLocoSlots[a][out.e * out.e] : 0;
      }
      break;
  }
  return out;
}

// The locos listed on a have left r: their slots on r are emptied.
void EmptyLeavingSlots(int32_t r, int32_t a) {
  for (int32_t k = 1; k <= 4; ++k) {
    if (Roads.RoadLocoSlots[a][k] != 0) WriteSlot(r, k) = 0;
  }
}

// The couplings that went with the leaving locos are released on r.
void ReleaseLeavingCouplings(int32_t r, int32_t a) {
  for (int32_t j = 1; j <= 2; ++j) {
    if (Roads.RoadEndCoupled[a][j]) Roads.RoadEndCoupled.Write(r)[j] = false;
    if (Roads.RoadEndOuterCoupled[a][j]) Roads.RoadEndOuterCoupled.Write(r)[j] = false;
  }
}

void TakeStateFromApproach(int32_t r, int32_t a) {
  Roads.RoadState.Write(r) = Roads.RoadState[a];
  if (Roads.RoadState[r] == rsArrival) Roads.RoadTimer.Write(r) = Roads.RoadTimer[a];
}

// Stock that has reached its place on a road where it can be worked becomes
// traffic under work.
bool TurnStockIntoTrafficWork(int32_t r) {
  if (Roads.RoadState[r] != rsStock) return false;
  const int32_t t = TrafficArrivedAtPlace(Roads.RoadOccupant[r], r);
  if (t == 0 || !TrafficWorkableAtRoad(t, r)) return false;
  Roads.RoadOccupant.Write(r) = t;
  Roads.RoadState.Write(r) = rsTrafficWork;
  return true;
}

// Stock left standing on a road when a train or its locos leave is formed
// into the passenger train it is the whole of when that is due for forming;
// into two when it is two passenger trains split between them, whenever
// they are due, each tested for readiness once both stand.
constexpr TStockForming kStockLeftBehind{.Window = kStandingWindow,
                                         .Pair = TPairForming::kTimeUnchecked,
                                         .PairPassengerOnly = true,
                                         .Readiness = TFormedReadiness::kOnceBothStand};
// Stock landing on a road forms only the one passenger train it may be.
constexpr TStockForming kStockLanded{.Window = kStandingWindow,
                                     .Pair = TPairForming::kNever,
                                     .PairPassengerOnly = true,
                                     .Readiness = TFormedReadiness::kOnceBothStand};

void StandDeparture(int32_t d, int32_t r) {
  SetDepartureRoad(d, r);
  CheckDepartureReady(d, r);
}

// ----------------------------------------------------------- entry and exit

void CompleteEntryRoad(int32_t r) {
  const int32_t A = Roads.RoadOccupant[r];
  ClearRoad(r);
  const int32_t P = Arrivals.ArrFromPlace[A];
  if (Arrivals.ArrType[A] <= kLastPassengerType) {
    AdvancePlacePassengerArrival(P);
    ScheduleArrivalDelay(P, false);
  } else {
    if (A != ReturningLocos.ReturningLocoArrival) AdvancePlaceFreightArrival(P);
    ScheduleArrivalDelay(P, true);
  }
  AdmitNextArrival(P);
  Places.PlaceHoldCount[P] = 0;
  if (Roads.RoadOccupant[r] == A) ReportWarning("Duplicate arrival");
  for (const int32_t loco : {Arrivals.ArrLoco[A], Arrivals.ArrPilot[A]}) {
    if (IsRosterLoco(loco)) Locos.LocoArrivalDelay[loco] = Arrivals.ArrDelay[A];
  }
}

void CompleteExitRoad(int32_t r, int32_t a) {
  const int32_t d = Roads.RoadOccupant[a];
  int32_t M = 0;
  int32_t M2 = 0;
  if (d != 0) {
    const int32_t s = Departures.DepToPlace[d] < 14 ? 2 : 3;
    M = RoadSlotLoco(a, s);
    const int32_t R = RoadSlotLoco(a, 5 - s);
    M2 = RoadSlotLoco(a, s == 2 ? 1 : 4);
    if (Departures.DepState[d] == dsLeaving) JudgeDepartureMotivePower(d, M, M2);
    if (Departures.DepToPlace[d] >= 1 && Departures.DepToPlace[d] <= 7 && R != 0) {
      AddReturningLoco(R, Clock.GameTime + 60);
    }
  }
  // Mended: only the lead slot's loco used to be given its gone location, so a
  // light engine in an outer slot stayed on the exit's approach all day and
  // loco 0 could be written; every loco that ran off now goes with d.
  int32_t gone[5] = {};
  for (int32_t k = 1; k <= 4; ++k) gone[k] = RoadSlotLoco(a, k);
  ClearRoad(a);
  ClearRoad(r);
  for (int32_t k = 1; k <= 4; ++k) {
    if (gone[k] != 0) SetLocoLocation(gone[k], GoneWithDepartureLocation(d));
  }
  if (d != 0) JudgeDepartureLateness(d, M, M2);
}

// --------------------------------------------------- shed, spot, turntable

void CompleteShedRoad(int32_t r, int32_t a) {
  switch (Roads.RoadState[r]) {
    case rsThroughMove:
      ClearRoad(a);
      ClearRoad(r);
      return;
    case rsLocoArriving:
      Roads.RoadState.Write(r) = rsEmpty;
      if (Roads.RoadLocoSlots[a][1] == 0) {
        InsertLocoAtRoadBack(r, Roads.RoadLocoSlots[a][2]);
      } else {
        InsertLocoAtRoadFront(r, Roads.RoadLocoSlots[a][1]);
      }
      ClearRoad(a);
      return;
    default:
      if (Roads.RoadLocoSlots[a][1] == 0) {
        RemoveLocoAtRoadBack(r);
      } else {
        RemoveLocoAtRoadFront(r);
      }
      Roads.RoadState.Write(r) = rsEmpty;
      ClearRoad(a);
      return;
  }
}

void CompleteLocoSpot(int32_t r, int32_t a, int32_t M) {
  switch (Roads.RoadState[r]) {
    case rsApproaching:
    case rsLocoArriving:
      Roads.RoadState.Write(r) = rsEmpty;
      WriteSlot(r, 1) = M;
      SetLocoLocation(M, r);
      ClearRoad(a);
      StartCoalingOnArrival(M, r);
      return;
    case rsTurning:
      if (const int32_t loco = RoadSlotLoco(r, 1); Roads.RoadKind[r] == rkTurntable && loco != 0) {
        Locos.LocoFacing[loco] = !Locos.LocoFacing[loco];
      }
      Roads.RoadState.Write(r) = rsEmpty;
      return;
    default:
      ClearRoad(r);
      ClearRoad(a);
      return;
  }
}

// ------------------------------------------- platforms, loops, sidings, lines

void LocosHaveLeft(int32_t r, int32_t a) {
  for (int32_t k = 1; k <= 4; ++k) {
    if (Roads.RoadLocoSlots[a][k] != 0) {
      WriteSlot(r, k) = 0;
      Roads.RoadEndOuterCoupled.Write(r)[k <= 2 ? 1 : 2] = false;
    }
  }
  TakeStateFromApproach(r, a);
  // Mended: an arrival still settling takes its timer back and is whole on
  // the road again; left on the approach, its parked state read as a timed
  // arrival with none.
  if (Roads.RoadState[r] == rsArrival) ClearRoad(a);
  if (TurnStockIntoTrafficWork(r)) StartTrafficWork(r);
}

void CollieryLoadComplete(int32_t r) {
  Roads.RoadState.Write(r) = rsStock;
  Portions.PortionState.Write(Roads.RoadOccupant[r]) = psReady;
  ReportWarning("Coal traffic now ready in " + Roads.RoadCode[r]);
}

// Answers false when the arrival has left a road outside its place: no
// close-up follows then.
bool ArrivalTimerDone(int32_t r, int32_t a) {
  const int32_t A = Roads.RoadOccupant[r];
  if (Arrivals.ArrAtPlace[A] != Roads.RoadPlace[r]) {
    Roads.RoadState.Write(r) = rsEmpty;
    Roads.RoadOccupant.Write(r) = 0;
    EmptyLeavingSlots(r, a);
    ReleaseLeavingCouplings(r, a);
    ClearRoad(a);
    return false;
  }
  ReportWarning("A train has arrived at " + std::string(PlaceNames[Arrivals.ArrAtPlace[A]]));
  const int32_t d = DepartureFormedByArrival(A);
  if (d == 0 && Arrivals.ArrFirstPortion[A] == 0) {
    if (Arrivals.ArrType[A] != kLightEngineType) ReportWarning("Missing disposal of arrival");
    Roads.RoadState.Write(r) = rsEmpty;
    Roads.RoadOccupant.Write(r) = 0;
  } else if (d != 0 && Departures.DepTime[d] - 30 < Clock.GameTime &&
             Departures.DepType[d] <= kLastPassengerType) {
    Roads.RoadState.Write(r) = rsDeparture;
    Departures.DepState.Write(d) = dsFormed;
    SetDepartureRoad(d, r);
    Roads.RoadOccupant.Write(r) = d;
    CheckDepartureReady(d, r);
  } else {
    Roads.RoadState.Write(r) = rsStock;
    Roads.RoadOccupant.Write(r) = Arrivals.ArrFirstPortion[A];
    MarkRoadPortionsArrived(r);
  }
  return true;
}

bool IsDepartureState(TRoadState s) { return s == rsDeparture || s == rsJoinedDeparture; }

void TrainHasLeft(int32_t r, int32_t a, TRoadState S, const TLeavingLocos& leaving) {
  if (S == rsDeparture) {
    const bool secondWasDeparture = Roads.RoadState2[r] == rsDeparture;
    for (const int32_t d : {Roads.RoadOccupant[r], secondWasDeparture ? Roads.RoadOccupant2[r] : 0}) {
      if (d != 0 && Departures.DepState[d] == dsLeaving && LocalPlaces.Contains(Departures.DepToPlace[d])) {
        JudgeDepartureMotivePower(d, leaving.M, leaving.M2);
        SetDepartureRoad(d, 0);
      }
    }
  }
  Roads.RoadOccupant.Write(r) = Roads.RoadOccupant[a];
  Roads.RoadOccupant2.Write(r) = Roads.RoadOccupant2[a];
  Roads.RoadState.Write(r) = Roads.RoadState[a];
  Roads.RoadState2.Write(r) = Roads.RoadState2[a];
  EmptyLeavingSlots(r, a);
  ReleaseLeavingCouplings(r, a);
  ClearRoad(a);

  if (Roads.RoadState[r] == rsJoinedDeparture && (leaving.e == 1 || leaving.e == 2)) {
    // The joining engine has gone: the train's own loco takes its place.
    const int32_t far = 5 - leaving.i;
    WriteSlot(r, leaving.i) = Roads.RoadLocoSlots[r][far];
    WriteSlot(r, far) = 0;
    Roads.RoadEndCoupled.Write(r)[leaving.e] = true;
    Roads.RoadEndCoupled.Write(r)[3 - leaving.e] = false;
    Roads.RoadState.Write(r) = rsDeparture;
  }
  TurnStockIntoTrafficWork(r);

  const int32_t occ = Roads.RoadOccupant[r];
  switch (Roads.RoadState[r]) {
    case rsDeparture:
    case rsJoinedDeparture:
      StandDeparture(occ, r);
      break;
    case rsTrafficWork:
      StartTrafficWork(r);
      break;
    case rsStock:
      SetPortionChainRoad(occ, r);
      if (Roads.RoadState2[r] == rsEmpty) FormStandingStock(r, kStockLeftBehind);
      break;
    default:
      break;
  }
  if (IsDepartureState(Roads.RoadState2[r])) {
    StandDeparture(Roads.RoadOccupant2[r], r);
  } else if (Roads.RoadState2[r] == rsStock) {
    SetPortionChainRoad(Roads.RoadOccupant2[r], r);
  }
}

void Landing(int32_t r, int32_t a) {
  Roads.RoadState.Write(r) = Roads.RoadState[a];
  Roads.RoadState2.Write(r) = Roads.RoadState2[a];
  CancelSpeedUp();
  int32_t occ = Roads.RoadOccupant[a];
  const int32_t occ2 = Roads.RoadOccupant2[a];
  for (int32_t k = 1; k <= 4; ++k) {
    const int32_t loco = Roads.RoadLocoSlots[a][k];
    if (loco == 0) continue;
    WriteSlot(r, k) = loco;
    SetLocoLocation(loco, r);
  }
  for (int32_t j = 1; j <= 2; ++j) {
    if (Roads.RoadEndCoupled[a][j]) Roads.RoadEndCoupled.Write(r)[j] = true;
    if (Roads.RoadEndOuterCoupled[a][j]) Roads.RoadEndOuterCoupled.Write(r)[j] = true;
  }
  ClearRoad(a);
  // Decided: the occupants are set before the readiness test and the start
  // of traffic work below, which both look for them on the road; set after,
  // a departure leaving by end 1 was never found ready and work never began.
  Roads.RoadOccupant.Write(r) = occ;
  Roads.RoadOccupant2.Write(r) = occ2;

  switch (Roads.RoadState[r]) {
    case rsArrival: {
      const int32_t A = occ;
      const int32_t d = DepartureFormedByArrival(A);
      const bool atPlace = Arrivals.ArrAtPlace[A] == Roads.RoadPlace[r];
      if (atPlace && d != 0 &&
          (Arrivals.ArrTime[A] == Departures.DepTime[d] || Departures.DepType[d] == kLightEngineType)) {
        Roads.RoadState.Write(r) = rsDeparture;
        Departures.DepState.Write(d) = dsReady;
        // Mended: the departure now stands on the road it landed on; left at
        // 0, its details lost their "ready in platform" line.
        SetDepartureRoad(d, r);
        occ = d;
      } else if (atPlace) {
        PenaliseLateArrival(A, Clock.GameTime);
        Roads.RoadTimer.Write(r) = 1;
      }
      break;
    }
    case rsDeparture:
    case rsJoinedDeparture:
      if (occ > 0) StandDeparture(occ, r);
      // Decided: the second occupant is a departure only in state 3 or 12; in
      // state 4 it is a portion number and must not be used as a departure.
      if (occ2 > 0 && IsDepartureState(Roads.RoadState2[r])) {
        StandDeparture(occ2, r);
      } else if (occ2 > 0 && Roads.RoadState2[r] == rsStock) {
        SetPortionChainRoad(occ2, r);
      }
      break;
    case rsStock: {
      MarkRoadPortionsArrived(r);
      if (const int32_t d = FormStandingStock(r, kStockLanded).Head; d != 0) occ = d;
      break;
    }
    case rsTrafficWork: {
      // Brought in with its engine still coupled, the traffic stood on the
      // approach entry until now; work may not start yet, so its portion is
      // placed here at once for everything that reads where it stands.
      const int32_t t = std::abs(occ);
      if (t >= 1 && t <= TrafficGroups.TrafficCount) SetPortionChainRoad(TrafficGroups.TrafficPortion[t], r);
      StartTrafficWork(r);
      break;
    }
    default:
      Roads.RoadTimer.Write(r) = 2;
      break;
  }
  Roads.RoadOccupant.Write(r) = occ;
  Roads.RoadOccupant2.Write(r) = occ2;
  if (RoadLocoLocationsStale(r)) SetRoadLocoLocations(r);
}

void LocosHaveArrived(int32_t r, int32_t a) {
  TakeStateFromApproach(r, a);
  const bool emptyRoad = Roads.RoadOccupant[r] == 0;
  for (int32_t k = 1; k <= 4; ++k) {
    const int32_t L = Roads.RoadLocoSlots[a][k];
    if (L == 0) continue;
    int32_t to = k;
    // Running through an empty road to a loco at the far end, it stops beside it.
    if (k == 2 && Roads.RoadLocoSlots[a][1] == 0 && Roads.RoadLocoSlots[a][3] == 0 && Roads.RoadLocoSlots[r][1] == 0 && emptyRoad && Roads.RoadLocoSlots[r][3] != 0 &&
        Roads.RoadLocoSlots[r][4] == 0) {
      WriteSlot(r, 4) = Roads.RoadLocoSlots[r][3];
      to = 3;
    } else if (k == 3 && Roads.RoadLocoSlots[a][2] == 0 && Roads.RoadLocoSlots[a][4] == 0 && Roads.RoadLocoSlots[r][1] == 0 && emptyRoad && Roads.RoadLocoSlots[r][2] != 0 &&
               Roads.RoadLocoSlots[r][4] == 0) {
      WriteSlot(r, 1) = Roads.RoadLocoSlots[r][2];
      to = 2;
    }
    WriteSlot(r, to) = L;
    SetLocoLocation(L, r);
  }
  for (int32_t j = 1; j <= 2; ++j) {
    if (Roads.RoadEndOuterCoupled[a][j]) Roads.RoadEndOuterCoupled.Write(r)[j] = true;
  }
  ClearRoad(a);
}

void LocoChangedEnds(int32_t r, int32_t a) {
  ClearRoad(r);
  for (int32_t k = 1; k <= kLocoSlotCount; ++k) WriteSlot(r, k) = Roads.RoadLocoSlots[a][k];
  for (int32_t j = 1; j <= 2; ++j) Roads.RoadEndOuterCoupled.Write(r)[j] = Roads.RoadEndOuterCoupled[a][j];
  Roads.RoadState.Write(r) = rsEmpty;
  ClearRoad(a);
}

// Answers whether the locos at the road's ends close up afterwards.
bool CompleteTrackRoad(int32_t r, int32_t a, TRoadState S, const TLeavingLocos& leaving) {
  switch (S) {
    case rsEmpty:
    case rsVacating:
      LocosHaveLeft(r, a);
      return true;
    case rsCollieryLoading:
      CollieryLoadComplete(r);
      return true;
    case rsArrival:
      return ArrivalTimerDone(r, a);
    case rsDeparture:
    case rsStock:
    case rsTrafficWork:
    case rsJoinedDeparture:
      TrainHasLeft(r, a, S, leaving);
      return true;
    case rsApproaching:
      Landing(r, a);
      return true;
    case rsLocoArriving:
      LocosHaveArrived(r, a);
      return true;
    case rsLocoChangingEnds:
      LocoChangedEnds(r, a);
      return true;
    default:
      ClearRoad(a);
      ClearRoad(r);
      return true;
  }
}

}  // namespace

void CompleteRoadTimer(int32_t r, TRoadState S) {
  const int32_t a = ApproachEntryOf(r);
  const TLeavingLocos leaving = LeavingLocos(r, a);
  switch (Roads.RoadKind[r]) {
    case rkEntry:
      CompleteEntryRoad(r);
      return;
    case rkExit:
      CompleteExitRoad(r, a);
      return;
    case rkShedRoad:
      CompleteShedRoad(r, a);
      return;
    case rkLocoSpot:
    case rkTurntable:
      CompleteLocoSpot(r, a, leaving.M);
      return;
    case rkPlatform:
    case rkLoop:
    case rkSiding:
    case rkRunningLine:
      if (CompleteTrackRoad(r, a, S, leaving)) CloseUpRoadEndLocos(r);
      return;
  }
}
