#include "core/rules/portion_chains.h"

#include <array>
#include <cassert>
#include <utility>

#include "core/tables/game_state.h"

// Chains never hold a cycle, but one read from a damaged saved game could:
// every walk stops after as many portions as the table has.

int32_t PortionChainCount(int32_t p) {
  int32_t count = 0;
  while (p != 0 && count < kPortionCapacity) {
    ++count;
    p = ReadPortions.PortionNextInChain[p];
  }
  return count;
}

int32_t PortionChainTail(int32_t p) {
  for (int32_t walked = 1; p != 0 && walked < kPortionCapacity; ++walked) {
    const int32_t next = ReadPortions.PortionNextInChain[p];
    if (next == 0) break;
    p = next;
  }
  return p;
}

namespace {

bool IsDeparture(int32_t d) { return d >= 1 && d <= Departures.DepartureCount; }

bool AtLeastReady(int32_t p) { return ReadPortions.PortionState[p] >= psReady; }

// The coaching stock that train lengths count.
bool PortionIsCoaching(int32_t p) {
  const int32_t d = ReadPortions.PortionDeparture[p];
  if (d != 0) return Departures.DepType[d] <= kLastPassengerType;
  const int32_t a = ReadPortions.PortionArrival[p];
  if (a != 0) return Arrivals.ArrType[a] <= kLastPassengerType;
  const int32_t t = ReadPortions.PortionTraffic[p];
  return t != 0 && TrafficGroups.TrafficType[t] <= 2;
}

// The portions of the coupled run from p that belong to d and are ready,
// counted while every portion so far does; -1 as soon as one does not.
int32_t ReadyRunOfDeparture(int32_t p, int32_t d) {
  int32_t count = 0;
  ForEachPortionInChain(p, [&](int32_t q) {
    if (ReadPortions.PortionDeparture[q] != d || !AtLeastReady(q)) {
      count = -1;
      return false;
    }
    ++count;
    return ReadPortions.PortionCoupled[q];
  });
  return count;
}

int32_t DepartureCompletedByRun(int32_t head, int32_t d) {
  if (d == 0) return 0;
  const int32_t run = ReadyRunOfDeparture(head, d);
  return run >= 0 && run >= ReadDepartures.DepPortionCount[d] ? d : 0;
}

}  // namespace

int32_t RearCoupledGroupHead(int32_t p) {
  p = PortionChainTail(p);
  for (int32_t walked = 1; p != 0 && walked < kPortionCapacity; ++walked) {
    const int32_t before = ReadPortions.PortionPrevInChain[p];
    if (before == 0 || !ReadPortions.PortionCoupled[before]) break;
    p = before;
  }
  return p;
}

bool PortionChainAllCoupled(int32_t p) {
  bool allCoupled = true;
  ForEachPortionInChain(p, [&](int32_t q) {
    if (ReadPortions.PortionNextInChain[q] != 0 && !ReadPortions.PortionCoupled[q]) allCoupled = false;
    return allCoupled;
  });
  return allCoupled;
}

int32_t CoupledCoachLength(int32_t p) {
  int32_t length = 0;
  ForEachPortionInChain(p, [&](int32_t q) {
    if (PortionIsCoaching(q)) length += ReadPortions.PortionLength[q];
    return ReadPortions.PortionCoupled[q];
  });
  return length;
}

int32_t RoadCoachLength(int32_t road) {
  int32_t length = 0;
  ForEachPortionInChain(ReadRoads.RoadOccupant[road], [&](int32_t q) {
    if (Departures.DepType[ReadPortions.PortionDeparture[q]] <= 8) length += ReadPortions.PortionLength[q];
    return true;
  });
  return length;
}

int32_t ReadyChainLength(int32_t p) {
  if (p == 0) return 0;
  const int32_t d = ReadPortions.PortionDeparture[p];
  if (d == 0) return 0;
  int32_t count = 0;
  ForEachPortionInChain(p, [&](int32_t q) {
    if (ReadPortions.PortionDeparture[q] != d || !AtLeastReady(q)) {
      count = 0;
      return false;
    }
    ++count;
    return true;
  });
  return count;
}

int32_t DepartureCompletedByChain(int32_t p) {
  if (p == 0) return 0;
  return DepartureCompletedByRun(p, ReadPortions.PortionDeparture[p]);
}

int32_t DepartureCompletedFromTail(int32_t p) {
  if (p == 0) return 0;
  return DepartureCompletedByRun(RearCoupledGroupHead(p), ReadPortions.PortionDeparture[PortionChainTail(p)]);
}

int32_t TrafficArrivedAtPlace(int32_t p, int32_t road) {
  if (p == 0 || ReadRoads.RoadState[road] != rsStock || ReadRoads.RoadState2[road] != rsEmpty) return 0;
  if (ReadRoads.RoadOccupant[road] != p || PortionChainCount(p) != 1) return 0;
  const int32_t t = ReadPortions.PortionTraffic[p];
  if (t == 0 || TrafficGroups.TrafficPlace[t] != Roads.RoadPlace[road]) return 0;
  if (ReadPortions.PortionState[p] > psAwaitingWork) return 0;
  if (ReadRoads.RoadEndCoupled[road][1] || ReadRoads.RoadEndCoupled[road][2]) return 0;
  return t;
}

bool DeparturePortionsAllReady(int32_t d) {
  if (!IsDeparture(d) || ReadDepartures.DepFirstPortion[d] == 0) return false;
  bool allReady = true;
  ForEachPortionOfDeparture(d, [&](int32_t q) {
    allReady = AtLeastReady(q);
    return allReady;
  });
  return allReady;
}

namespace {

int32_t WalkForMostDelayedSourceArrival(int32_t d) {
  int32_t most = 0;
  ForEachPortionOfDeparture(d, [&](int32_t q) {
    const int32_t a = ReadPortions.PortionArrival[q];
    if (a != 0 && ReadArrivals.ArrDelay[a] > 0 && (most == 0 || ReadArrivals.ArrDelay[a] > ReadArrivals.ArrDelay[most])) {
      most = a;
    }
    return true;
  });
  return most;
}

// The walk reads only the formation list, the portions' arrivals and the
// arrivals' delays, and the alert scan asks it of the same trains made up
// on sidings at every step: each departure's answer is kept while neither
// the portions (the formation lists counted with them) nor the delays have
// changed, all of them dropped when either has.
struct TMostDelayedKept {
  static constexpr int32_t kNotKept = -1;
  TCountsSeen<PortionChanges, ArrivalTimeChanges> Counts;
  std::array<int32_t, kDepartureCapacity + 1> Arrival{};
};
TMostDelayedKept MostDelayedKept;

}  // namespace

int32_t MostDelayedSourceArrival(int32_t d) {
  if (!IsDeparture(d)) return 0;
  TMostDelayedKept& kept = MostDelayedKept;
  if (kept.Counts.Moved()) kept.Arrival.fill(TMostDelayedKept::kNotKept);
  int32_t& most = kept.Arrival[d];
  if (most == TMostDelayedKept::kNotKept) most = WalkForMostDelayedSourceArrival(d);
  assert(most == WalkForMostDelayedSourceArrival(d));
  return most;
}

void SetPortionChainRoad(int32_t p, int32_t road) {
  ForEachPortionInChain(p, [&](int32_t q) {
    Portions.PortionRoad[q] = road;
    return true;
  });
}

void MarkRoadPortionsArrived(int32_t road) {
  ForEachPortionInChain(ReadRoads.RoadOccupant[road], [&](int32_t q) {
    Portions.PortionRoad[q] = road;
    if (Portions.PortionState[q] == psNotArrived) {
      Portions.PortionState[q] = Portions.PortionTraffic[q] != 0 ? psAwaitingWork : psReady;
    }
    return true;
  });
}

int32_t ReversePortionChain(int32_t p) {
  int32_t newHead = p;
  ForEachPortionInChain(p, [&](int32_t q) {
    std::swap(Portions.PortionNextInChain[q], Portions.PortionPrevInChain[q]);
    // Its next is now the portion that stood before it; only the old head has none.
    Portions.PortionCoupled[q] = Portions.PortionNextInChain[q] != 0;
    newHead = q;
    return true;
  });
  return newHead;
}

void AppendPortionToRoadChain(int32_t road, int32_t p, bool coupled) {
  // Only stock has a portion for its occupant.
  const int32_t tail = ReadRoads.RoadState[road] == rsStock ? PortionChainTail(ReadRoads.RoadOccupant[road]) : 0;
  Roads.RoadState[road] = rsStock;
  Portions.PortionRoad[p] = road;
  if (tail == 0) {
    Roads.RoadOccupant[road] = p;
    return;
  }
  Portions.PortionNextInChain[tail] = p;
  Portions.PortionPrevInChain[p] = tail;
  if (coupled) Portions.PortionCoupled[tail] = true;
}
