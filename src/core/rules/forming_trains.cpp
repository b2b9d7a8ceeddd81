#include "core/rules/forming_trains.h"

#include <algorithm>
#include <array>
#include <limits>

#include "core/rules/builders.h"
#include "core/rules/departure_readiness.h"
#include "core/rules/onward_trips.h"
#include "core/rules/portion_chains.h"
#include "core/rules/roads.h"
#include "core/rules/scoring.h"
#include "core/services/messages.h"
#include "core/tables/constant_tables.h"
#include "core/tables/game_state.h"
#include "core/tables/train_types.h"

namespace {

bool IsGoodsTrain(int32_t d) { return Departures.DepType[d] >= 9 && Departures.DepType[d] <= 12; }

// A departure that keeps a formation list: a timed one.
bool KeepsFormationList(int32_t d) { return d != 0 && !IsPseudoDeparture(d); }

// Inter-yard trips run to the Down Yard or Polmaise Jn.
bool IsTripPlace(int32_t place) { return place == 20 || place == 26; }

bool IsPassengerTrain(int32_t d) { return Departures.DepType[d] <= kLastPassengerType; }

// A passenger-group departure due within the coupling window may be formed
// on its own from the part of a chain split off before a move.
bool FormingConditionsHold(int32_t d) {
  return IsDeparture(d) && DueInWindow(d, kCouplingWindow) && IsPassengerTrain(d);
}

// The departures stock headed by p could be formed into: only its head's
// or its tail's (the head's again for a chain of one) can be completed by
// it, and none without a departure at its head.
std::array<int32_t, 2> FormableDepartures(int32_t p) {
  const int32_t head = Portions.PortionDeparture[p];
  if (head == 0) return {0, 0};
  return {head, Portions.PortionDeparture[PortionChainTail(p)]};
}

bool PairTimesHold(int32_t d, int32_t d2, const TStockForming& rule) {
  switch (rule.Pair) {
    case TPairForming::kTimeUnchecked: return true;
    case TPairForming::kEitherDue: return DueInWindow(d, rule.Window) || DueInWindow(d2, rule.Window);
    case TPairForming::kBothDue: return DueInWindow(d, rule.Window) && DueInWindow(d2, rule.Window);
    case TPairForming::kNever: break;
  }
  return false;
}

// d becomes the road's main or second occupant and is formed; it has the road.
void StandFormed(int32_t road, int32_t d, bool second) {
  (second ? Roads.RoadState2 : Roads.RoadState).Write(road) = rsDeparture;
  (second ? Roads.RoadOccupant2 : Roads.RoadOccupant).Write(road) = d;
  MarkDepartureFormed(d);
  SetDepartureRoad(d, road);
}

void ClearSecondOccupant(int32_t road) {
  Roads.RoadOccupant2.Write(road) = 0;
  // No "stock with no occupant" is left behind as the second content.
  if (Roads.RoadState2[road] == rsStock) Roads.RoadState2.Write(road) = rsEmpty;
}

// The rest of the chain from rest becomes the road's second content.
void MakeSecondOccupant(int32_t road, int32_t rest) {
  const int32_t before = Portions.PortionPrevInChain[rest];
  Portions.PortionNextInChain.Write(before) = 0;
  Portions.PortionCoupled.Write(before) = false;
  Portions.PortionPrevInChain.Write(rest) = 0;
  Roads.RoadOccupant2.Write(road) = rest;
  Roads.RoadState2.Write(road) = rsStock;
}

// Cuts the road's chain before its rear coupled group, which becomes the
// second occupant; answers its head, or 0 when the chain is one coupled group.
int32_t CutOffRearGroup(int32_t road) {
  const int32_t head = Roads.RoadOccupant[road];
  const int32_t rear = RearCoupledGroupHead(head);
  if (rear == head) {
    ClearSecondOccupant(road);
    return 0;
  }
  MakeSecondOccupant(road, rear);
  return rear;
}

// Cuts the road's chain after its front coupled group; what follows becomes
// the second occupant.
void CutOffBehindFrontGroup(int32_t road) {
  int32_t last = Roads.RoadOccupant[road];
  for (int32_t walked = 1; walked < kPortionCapacity; ++walked) {
    if (!Portions.PortionCoupled[last] || Portions.PortionNextInChain[last] == 0) break;
    last = Portions.PortionNextInChain[last];
  }
  const int32_t rest = Portions.PortionNextInChain[last];
  if (last == 0 || rest == 0) {
    ClearSecondOccupant(road);
    return;
  }
  MakeSecondOccupant(road, rest);
}

// ---------------------------------------------------------------- Assign

bool IsOutsidePlace(int32_t place) { return OutsidePlaces.Contains(place); }

// Whether traffic for place P, already worked, may go with a train to T,
// whose last local trip goes on to F.
bool ReadyTrafficRoutesMatch(int32_t P, int32_t T, int32_t F, bool down) {
  if (IsOutsidePlace(T) && P == T) return true;
  if (IsOutsidePlace(F) && P == F) return true;
  if (down) {
    if (P >= 1 && P <= 4 && T >= 1 && T <= 4) return true;
    if (P >= 9 && P <= 11 && T == 9) return true;
    return IsOutsidePlace(P) && T == 20;
  }
  return (P == 25 || P == 31) && T == 26;
}

// Whether traffic still to be worked at its place may go with a train to T.
bool UnworkedTrafficRoutesMatch(int32_t place, int32_t T) {
  if (place >= 10 && place <= 24) return T == 20;
  return (place == 25 || place == 31) && T == 26;
}

constexpr const char* kNonTrafficTrain = "trying to add traffic to a non-traffic train";
constexpr const char* kIncompatibleRoutes = "trying to assign traffic for incompatible routes";

// The portions of the chain Assign would add to dep; -1 when a penalty
// refused the assignment.
int32_t PortionsToAdd(int32_t head, int32_t dep) {
  const uint8_t type = Departures.DepType[dep];
  const bool noTraffic = type == 6 || type == 11;
  const bool fitted = type <= 9;
  const int32_t T = Departures.DepToPlace[dep];
  const bool down = T < Departures.DepFromPlace[dep];
  const int32_t last = LastOnwardDeparture(dep);
  const int32_t F = last != 0 ? Departures.DepToPlace[last] : T;

  int32_t added = 0;
  ForEachPortionInChain(head, [&](int32_t q) {
    const int32_t d = Portions.PortionDeparture[q];
    const int32_t t = Portions.PortionTraffic[q];
    const TPortionState state = Portions.PortionState[q];
    // The reason the portion may not go with dep; nullptr when it may.
    const char* refusal = nullptr;
    if (state == psReady && d != 0 && IsPseudoDeparture(d)) {
      if (noTraffic) {
        refusal = kNonTrafficTrain;
      } else if (fitted && Departures.DepType[d] == 12) {
        refusal = "trying to add unbraked traffic to a fully-fitted train";
      } else if (!ReadyTrafficRoutesMatch(Departures.DepToPlace[d], T, F, down)) {
        refusal = kIncompatibleRoutes;
      }
    } else if (state == psAwaitingWork && t != 0) {
      if (noTraffic) {
        refusal = kNonTrafficTrain;
      } else if (!UnworkedTrafficRoutesMatch(TrafficGroups.TrafficPlace[t], T)) {
        refusal = kIncompatibleRoutes;
      }
    } else {
      return true;  // already booked to dep, for instance
    }
    if (refusal != nullptr) {
      LosePoints(1, refusal);
      added = -1;
      return false;
    }
    ++added;
    return true;
  });
  return added;
}

int32_t MaximumLoad(int32_t dep) {
  if (IsTripPlace(Departures.DepToPlace[dep])) return 12;
  return std::min(12, ClassFreightPower[Locos.LocoClass[Departures.DepLoco[dep]]] + 5);
}

}  // namespace

bool DueInWindow(int32_t d, TFormingWindow window) {
  return Departures.DepTime[d] <= Clock.GameTime + window.LastMinutes;
}

bool StockDepartureDue(int32_t d) { return Departures.DepTime[d] < Clock.GameTime + kStockDueMinutes; }

void MarkDepartureFormed(int32_t d) {
  if (!IsDeparture(d)) return;
  int32_t stoppedAt = 0;
  ForEachPortionOfDeparture(d, [&](int32_t q) {
    if (Portions.PortionDeparture[q] != d) {
      stoppedAt = q;
      return false;
    }
    Portions.PortionState.Write(q) = psInTrain;
    Portions.PortionNextInChain.Write(q) = 0;
    Portions.PortionPrevInChain.Write(q) = 0;
    Portions.PortionCoupled.Write(q) = false;
    return true;
  });
  if (stoppedAt != 0) Portions.PortionPrevOfDeparture.Write(stoppedAt) = 0;
  Departures.DepState.Write(d) = dsFormed;
}

void FormDepartureAsOccupant(int32_t road, int32_t d) {
  StandFormed(road, d, false);
  CheckDepartureReady(d, road);
}

void FormDepartureAsSecondOccupant(int32_t road, int32_t d) {
  StandFormed(road, d, true);
  CheckDepartureReady(d, road);
}

// Nothing is formed while none of the departures the stock could complete
// is due, for a rule that asks the clock about each it forms: that is asked
// before the walks that find whether the stock completes either.
TFormedStock StockFormable(int32_t road, const TStockForming& rule) {
  const int32_t head = Roads.RoadOccupant[road];
  if (rule.Pair != TPairForming::kTimeUnchecked) {
    const auto departures = FormableDepartures(head);
    if (std::none_of(departures.begin(), departures.end(),
                     [&](int32_t d) { return d != 0 && DueInWindow(d, rule.Window); })) {
      return {};
    }
  }
  const int32_t d = DepartureCompletedByChain(head);
  if (d == 0) return {};
  // The whole chain is d's coupled run: coupled throughout.
  const int32_t count = PortionChainCount(head);
  if (count == Departures.DepPortionCount[d] && DueInWindow(d, rule.Window) && IsPassengerTrain(d)) return {d, 0};
  if (rule.Pair == TPairForming::kNever) return {};
  const int32_t d2 = DepartureCompletedFromTail(head);
  // The tail's group completing d too is no pair of trains: a chain coupled
  // throughout is one run and one group, and two of d's runs would be more
  // portions than d has.
  if (d2 == 0 || d2 == d || count != Departures.DepPortionCount[d] + Departures.DepPortionCount[d2]) return {};
  if (!PairTimesHold(d, d2, rule)) return {};
  if (rule.PairPassengerOnly && !(IsPassengerTrain(d) && IsPassengerTrain(d2))) return {};
  return {d, d2};
}

TFormedStock FormStandingStock(int32_t road, const TStockForming& rule) {
  const TFormedStock formed = StockFormable(road, rule);
  if (formed.Head == 0) return formed;
  if (rule.Readiness == TFormedReadiness::kAsEachIsFormed) {
    FormDepartureAsOccupant(road, formed.Head);
    if (formed.Tail != 0) FormDepartureAsSecondOccupant(road, formed.Tail);
    return formed;
  }
  StandFormed(road, formed.Head, false);
  if (formed.Tail != 0) StandFormed(road, formed.Tail, true);
  if (rule.Readiness == TFormedReadiness::kOnceBothStand) {
    CheckDepartureReady(formed.Head, road);
    if (formed.Tail != 0) CheckDepartureReady(formed.Tail, road);
  }
  return formed;
}

int32_t FirstMinuteStockFormable(int32_t p, TFormingWindow window) {
  int32_t first = std::numeric_limits<int32_t>::max();
  for (const int32_t d : FormableDepartures(p)) {
    if (d != 0 && !DueInWindow(d, window)) first = std::min(first, Departures.DepTime[d] - window.LastMinutes);
  }
  return first;
}

void SplitRearAndFormDeparture(int32_t road) {
  const int32_t rear = CutOffRearGroup(road);
  if (rear == 0) {
    const int32_t d = DepartureCompletedByChain(Roads.RoadOccupant[road]);
    if (FormingConditionsHold(d)) FormDepartureAsOccupant(road, d);
    return;
  }
  const int32_t d = DepartureCompletedFromTail(rear);
  if (FormingConditionsHold(d)) FormDepartureAsSecondOccupant(road, d);
}

void SplitFrontAndFormDeparture(int32_t road) {
  CutOffBehindFrontGroup(road);
  const int32_t d = DepartureCompletedByChain(Roads.RoadOccupant[road]);
  if (FormingConditionsHold(d)) FormDepartureAsOccupant(road, d);
}

void FormDepartureFromRearPart(int32_t road, int32_t d) {
  if (CutOffRearGroup(road) == 0) {
    FormDepartureAsOccupant(road, d);
  } else {
    FormDepartureAsSecondOccupant(road, d);
  }
}

void FormDepartureFromFrontPart(int32_t road, int32_t d) {
  CutOffBehindFrontGroup(road);
  FormDepartureAsOccupant(road, d);
}

int32_t CheckChainForAssignment(int32_t head) {
  int32_t result = 0;
  ForEachPortionInChain(head, [&](int32_t p) {
    const int32_t d = Portions.PortionDeparture[p];
    const int32_t t = Portions.PortionTraffic[p];
    const TPortionState state = Portions.PortionState[p];
    if (Portions.PortionNextInChain[p] != 0 && !Portions.PortionCoupled[p]) {
      ReportWarning("Portions not all coupled");
      result = kChainNotCoupled;
      return false;
    }
    const bool acceptable = (d != 0 && state >= psReady) || (t != 0 && state == psAwaitingWork);
    if (!acceptable) {
      ReportWarning("Portions not all ready to be part of departure");
      result = kChainNotReady;
      return false;
    }
    if (KeepsFormationList(d) && IsGoodsTrain(d) && state != psAwaitingWork) {
      if (result == 0) {
        result = d;
      } else if (d != result) {
        ReportWarning("Trying to combine different departures");
        result = kDifferentDepartures;
        return false;
      }
    }
    return true;
  });
  if (result <= 0) return result;
  // Booking a portion that stands in another departure's formation list
  // would cut that list and leave its count wrong: refused like two goods
  // trains in one chain.
  ForEachPortionInChain(head, [&](int32_t p) {
    const int32_t d = Portions.PortionDeparture[p];
    if (!KeepsFormationList(d) || d == result) return true;
    ReportWarning("Trying to combine different departures");
    result = kDifferentDepartures;
    return false;
  });
  return result;
}

void AssignTrafficAtRoad(int32_t head) {
  const int32_t r = Portions.PortionRoad[head];
  // The chain must be the stock its road holds: anything else would write
  // the state of a road the wagons are not on.
  if (head == 0 || r < 1 || r > kLastRoad || Roads.RoadOccupant[r] != head || Roads.RoadState[r] != rsStock) {
    WarnNotPossible();
    return;
  }
  const int32_t dep = CheckChainForAssignment(head);
  if (dep < 0) return;
  const bool trip = dep != 0 && IsTripPlace(Departures.DepToPlace[dep]);
  // A trip with no return arrival would take the wagons nowhere, out of play.
  if (dep == 0 || !IsGoodsTrain(dep) || (trip && Departures.DepReturnArrival[dep] == 0)) {
    ReportWarning("No assignable departure found");
    return;
  }

  const int32_t added = PortionsToAdd(head, dep);
  if (added < 0) return;
  if (Departures.DepPortionCount[dep] + added > MaximumLoad(dep)) {
    ReportWarning("That train would exceed its maximum load.");
    return;
  }

  if (trip) {
    AssignChainToTrip(head, dep);
  } else {
    AssignChainToDeparture(head, dep);
  }

  // Judged on the road's chain as it is now: after a trip the head may have
  // gone with the trip. Something always stays: the portion booked to dep.
  const int32_t current = Roads.RoadOccupant[r];
  if (PortionChainCount(current) == Departures.DepPortionCount[dep] && Departures.DepTime[dep] - 60 <= Clock.GameTime &&
      Roads.RoadPlace[r] == Departures.DepFromPlace[dep]) {
    FormDepartureAsOccupant(r, dep);
  }
}

void AssignChainToDeparture(int32_t head, int32_t dep) {
  const std::string reason = "assigning traffic for " + Departures.DepDestName[dep];
  ForEachPortionInChain(head, [&](int32_t q) {
    const int32_t former = Portions.PortionDeparture[q];
    if (former == dep) return true;
    AttachPortionToDeparture(q, dep);
    Portions.PortionState.Write(q) = psReady;
    GainPoints(Departures.DepType[former] == 9 ? 2 : 1, reason);
    return true;
  });
}

void AssignChainToTrip(int32_t head, int32_t dep) {
  const int32_t a = Departures.DepReturnArrival[dep];
  const int32_t r = Portions.PortionRoad[head];
  int32_t newHead = head;
  ForEachPortionInChain(head, [&](int32_t q) {
    const int32_t d = Portions.PortionDeparture[q];
    const TPortionState state = Portions.PortionState[q];
    const bool goes = (d != 0 && IsPseudoDeparture(d)) || (Portions.PortionTraffic[q] != 0 && state == psAwaitingWork);
    if (!goes) return true;
    const int32_t before = Portions.PortionPrevInChain[q];
    const int32_t after = Portions.PortionNextInChain[q];
    if (before != 0) {
      Portions.PortionNextInChain.Write(before) = after;
      // The new tail is coupled to nothing.
      if (after == 0) Portions.PortionCoupled.Write(before) = false;
    } else {
      newHead = after;
    }
    if (after != 0) Portions.PortionPrevInChain.Write(after) = before;
    Portions.PortionNextInChain.Write(q) = 0;
    Portions.PortionPrevInChain.Write(q) = 0;
    Portions.PortionCoupled.Write(q) = false;
    if (state == psReady) Portions.PortionTraffic.Write(q) = 0;
    AttachPortionToArrival(q, a);
    GainPoints(1, "assigning traffic for inter-yard trip");
    return true;
  });
  Roads.RoadOccupant.Write(r) = newHead;
}
