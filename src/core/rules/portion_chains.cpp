/*
 * Reads and edits the doubly linked portion chains held in the shared Portions, Roads and
 * Departures tables. Queries count a chain, find its tail or rear coupled group, sum coaching
 * lengths and test whether a run of ready portions completes a departure. Changes set roads, mark
 * arrival, reverse a chain or append a portion. The completion tests share ReadyRunOfDeparture,
 * which counts along coupled links and answers -1 on the first foreign or unready portion.
 */
#include "core/rules/portion_chains.h"

#include <array>
#include <utility>

#include "core/tables/game_state.h"
#include "core/tables/train_types.h"

// Chains never hold a cycle, but one read from a damaged saved game could:
// every walk stops after as many portions as the table has.

int32_t PortionChainCount(int32_t p) {
  int32_t count = 0;
  // A cycle ends the count at kPortionCapacity rather than looping.
  while (p != 0 && count < kPortionCapacity) {
    ++count;
    p = Portions.PortionNextInChain[p];
  }
  return count;
}

int32_t PortionChainTail(int32_t p) {
  // walked starts at 1 because p is already the first portion; a capped walk answers the portion
  // it stopped on.
  for (int32_t walked = 1; p != 0 && walked < kPortionCapacity; ++walked) {
    const int32_t next = Portions.PortionNextInChain[p];
    if (next == 0) break;
    p = next;
  }
  return p;
}

namespace {

// Relies on the order of the portion states: psReady and every state after it count.
bool AtLeastReady(int32_t p) { return Portions.PortionState[p] >= psReady; }

// The coaching stock that train lengths count.
bool PortionIsCoaching(int32_t p) {
  const int32_t d = Portions.PortionDeparture[p];
  // The departure decides first even when an arrival or traffic is also set; traffic counts only
  // for types 1 and 2.
  if (d != 0) return Departures.DepType[d] <= kLastPassengerType;
  const int32_t a = Portions.PortionArrival[p];
  if (a != 0) return Arrivals.ArrType[a] <= kLastPassengerType;
  const int32_t t = Portions.PortionTraffic[p];
  return t != 0 && TrafficGroups.TrafficType[t] <= 2;
}

// The portions of the coupled run from p that belong to d and are ready,
// counted while every portion so far does; -1 as soon as one does not.
int32_t ReadyRunOfDeparture(int32_t p, int32_t d) {
  int32_t count = 0;
  ForEachPortionInChain(p, [&](int32_t q) {
    if (Portions.PortionDeparture[q] != d || !AtLeastReady(q)) {
      count = -1;
      return false;
    }
    ++count;
    // The walk stops after the first uncoupled portion, which is still counted: with A coupled to
    // B and B not coupled to C, the run from A is 2.
    return Portions.PortionCoupled[q];
  });
  return count;
}

int32_t DepartureCompletedByRun(int32_t head, int32_t d) {
  if (d == 0) return 0;
  const int32_t run = ReadyRunOfDeparture(head, d);
  // Extra portions of d in the run still complete it (run 3 against DepPortionCount 2 gives d),
  // while -1 never does.
  return run >= 0 && run >= Departures.DepPortionCount[d] ? d : 0;
}

}  // namespace

int32_t RearCoupledGroupHead(int32_t p) {
  p = PortionChainTail(p);
  for (int32_t walked = 1; p != 0 && walked < kPortionCapacity; ++walked) {
    const int32_t before = Portions.PortionPrevInChain[p];
    // With A coupled to B and B not coupled to C the answer is C; with both couplings set it is A.
    if (before == 0 || !Portions.PortionCoupled[before]) break;
    p = before;
  }
  return p;
}

bool PortionChainAllCoupled(int32_t p) {
  bool allCoupled = true;
  ForEachPortionInChain(p, [&](int32_t q) {
    // The tail's own flag is never tested, as only portions with a next are checked.
    if (Portions.PortionNextInChain[q] != 0 && !Portions.PortionCoupled[q]) allCoupled = false;
    return allCoupled;
  });
  return allCoupled;
}

int32_t CoupledCoachLength(int32_t p) {
  int32_t length = 0;
  ForEachPortionInChain(p, [&](int32_t q) {
    if (PortionIsCoaching(q)) length += Portions.PortionLength[q];
    return Portions.PortionCoupled[q];
  });
  return length;
}

int32_t RoadCoachLength(int32_t road) {
  int32_t length = 0;
  ForEachPortionInChain(Roads.RoadOccupant[road], [&](int32_t q) {
    if (Departures.DepType[Portions.PortionDeparture[q]] <= 8) length += Portions.PortionLength[q];
    return true;
  });
  return length;
}

int32_t ReadyChainLength(int32_t p) {
  if (p == 0) return 0;
  const int32_t d = Portions.PortionDeparture[p];
  if (d == 0) return 0;
  int32_t count = 0;
  ForEachPortionInChain(p, [&](int32_t q) {
    // Unlike ReadyRunOfDeparture this ignores couplings and answers 0, not -1, on a foreign or
    // unready portion.
    if (Portions.PortionDeparture[q] != d || !AtLeastReady(q)) {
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
  return DepartureCompletedByRun(p, Portions.PortionDeparture[p]);
}

int32_t DepartureCompletedFromTail(int32_t p) {
  if (p == 0) return 0;
  // The group head and the tail's departure come from the same rear group, so every portion of
  // that group must belong to the tail's departure.
  return DepartureCompletedByRun(RearCoupledGroupHead(p), Portions.PortionDeparture[PortionChainTail(p)]);
}

int32_t TrafficArrivedAtPlace(int32_t p, int32_t road) {
  if (p == 0 || Roads.RoadState[road] != rsStock || Roads.RoadState2[road] != rsEmpty) return 0;
  if (Roads.RoadOccupant[road] != p || PortionChainCount(p) != 1) return 0;
  const int32_t t = Portions.PortionTraffic[p];
  if (t == 0 || TrafficGroups.TrafficPlace[t] != Roads.RoadPlace[road]) return 0;
  if (Portions.PortionState[p] > psAwaitingWork) return 0;
  if (Roads.RoadEndCoupled[road][1] || Roads.RoadEndCoupled[road][2]) return 0;
  return t;
}

bool DeparturePortionsAllReady(int32_t d) {
  if (!IsDeparture(d) || Departures.DepFirstPortion[d] == 0) return false;
  bool allReady = true;
  ForEachPortionOfDeparture(d, [&](int32_t q) {
    allReady = AtLeastReady(q);
    return allReady;
  });
  return allReady;
}

int32_t MostDelayedSourceArrival(int32_t d) {
  if (!IsDeparture(d)) return 0;
  int32_t most = 0;
  ForEachPortionOfDeparture(d, [&](int32_t q) {
    const int32_t a = Portions.PortionArrival[q];
    if (a != 0 && Arrivals.ArrDelay[a] > 0 && (most == 0 || Arrivals.ArrDelay[a] > Arrivals.ArrDelay[most])) {
      most = a;
    }
    return true;
  });
  return most;
}

void SetPortionChainRoad(int32_t p, int32_t road) {
  ForEachPortionInChain(p, [&](int32_t q) {
    Portions.PortionRoad.Write(q) = road;
    return true;
  });
}

void MarkRoadPortionsArrived(int32_t road) {
  ForEachPortionInChain(Roads.RoadOccupant[road], [&](int32_t q) {
    Portions.PortionRoad.Write(q) = road;
    if (Portions.PortionState[q] == psNotArrived) {
      Portions.PortionState.Write(q) = Portions.PortionTraffic[q] != 0 ? psAwaitingWork : psReady;
    }
    return true;
  });
}

int32_t ReversePortionChain(int32_t p) {
  int32_t newHead = p;
  ForEachPortionInChain(p, [&](int32_t q) {
    const int32_t next = Portions.PortionNextInChain[q];
    // ForEachPortionInChain reads the old next before calling visit, so swapping the links here
    // does not change the walk; the last portion visited, the old tail, becomes the head.
    Portions.PortionNextInChain.Write(q) = Portions.PortionPrevInChain[q];
    Portions.PortionPrevInChain.Write(q) = next;
    // Its next is now the portion that stood before it; only the old head has none.
    Portions.PortionCoupled.Write(q) = Portions.PortionNextInChain[q] != 0;
    newHead = q;
    return true;
  });
  return newHead;
}

void AppendPortionToRoadChain(int32_t road, int32_t p, bool coupled) {
  // Only stock has a portion for its occupant.
  const int32_t tail = Roads.RoadState[road] == rsStock ? PortionChainTail(Roads.RoadOccupant[road]) : 0;
  Roads.RoadState.Write(road) = rsStock;
  Portions.PortionRoad.Write(p) = road;
  if (tail == 0) {
    Roads.RoadOccupant.Write(road) = p;
    return;
  }
  Portions.PortionNextInChain.Write(tail) = p;
  Portions.PortionPrevInChain.Write(p) = tail;
  if (coupled) Portions.PortionCoupled.Write(tail) = true;
}
