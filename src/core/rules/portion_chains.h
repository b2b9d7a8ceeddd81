#pragma once

#include <cstdint>

#include "core/tables/game_state.h"

// Portions are linked two ways: the physical chain (PortionNextInChain,
// PortionPrevInChain, PortionCoupled to the next) is the order in which they
// stand on a road or run in a train; the formation list of a departure
// (DepFirstPortion, PortionNextOfDeparture) lists the portions it is to be
// formed from. Portion 0 means none everywhere.

// Chains and lists never hold a cycle, but one read from a damaged saved game
// could: every walk stops after as many portions as the table has.

// Calls visit(q) for p and each portion after it in its chain, until visit
// answers false.
template <typename Visit>
void ForEachPortionInChain(int32_t p, Visit visit) {
  for (int32_t walked = 0; p != 0 && walked < kPortionCapacity; ++walked) {
    const int32_t next = Portions.PortionNextInChain[p];
    if (!visit(p)) return;
    p = next;
  }
}

// Calls visit(q) for each portion of departure d's formation list in order,
// until visit answers false.
template <typename Visit>
void ForEachPortionOfDeparture(int32_t d, Visit visit) {
  int32_t p = Departures.DepFirstPortion[d];
  for (int32_t walked = 0; p != 0 && walked < kPortionCapacity; ++walked) {
    const int32_t next = Portions.PortionNextOfDeparture[p];
    if (!visit(p)) return;
    p = next;
  }
}

// ------------------------------------------------ queries over the chain

// The number of portions from p to the tail; 0 for p = 0.
int32_t PortionChainCount(int32_t p);

// The last portion of p's chain; 0 for p = 0.
int32_t PortionChainTail(int32_t p);

// Stands portion p, already cut loose, at the tail of the stock on road (as
// its head when the road holds no stock), coupled to the former tail when
// coupled is set; the road then holds stock and p stands on it.
void AppendPortionToRoadChain(int32_t road, int32_t p, bool coupled);

// The first portion of the rear coupled group of p's chain: from the tail
// back while the portion before is coupled to the next. 0 for p = 0.
int32_t RearCoupledGroupHead(int32_t p);

// Every portion from p to the one before the tail is coupled to its next.
bool PortionChainAllCoupled(int32_t p);

// The vehicles of the coaching portions in the coupled run from p (p and each
// following portion while the one before is coupled to it). A portion is
// coaching by its departure's type when it has a departure (passenger group),
// else by its arrival's, else by its traffic (empty stock, parcels, milk).
int32_t CoupledCoachLength(int32_t p);

// The vehicles of the whole chain on road, leaving out portions for a
// departure of a type above 8 (the threshold here is not the passenger group).
int32_t RoadCoachLength(int32_t road);

// The portions from p to the tail when all of them belong to p's departure
// and are at least psReady; else 0 (also when p has no departure).
int32_t ReadyChainLength(int32_t p);

// p's departure d when the coupled run from p holds only portions of d that
// are at least psReady, and at least DepPortionCount[d] of them; else 0.
int32_t DepartureCompletedByChain(int32_t p);

// The same test on the rear coupled group of p's chain, with the tail's
// departure.
int32_t DepartureCompletedFromTail(int32_t p);

// The traffic of p when p alone stands as stock on road (no second
// occupant), carries traffic for the road's place that has not been worked
// yet, and no loco is coupled at either end; else 0.
int32_t TrafficArrivedAtPlace(int32_t p, int32_t road);

// Every portion of d's formation list is at least psReady; a departure with
// no portions is not ready.
bool DeparturePortionsAllReady(int32_t d);

// Among the arrivals that brought d's portions, the one with the greatest
// positive ArrDelay (the first in list order on a tie); 0 when none is late.
int32_t MostDelayedSourceArrival(int32_t d);

// ------------------------------------------------ changes to the chain

// PortionRoad := road for p and every portion after it.
void SetPortionChainRoad(int32_t p, int32_t road);

// The chain on road (from RoadOccupant) now stands there: each portion gets
// the road, and one not yet arrived awaits work when it carries traffic and
// is ready otherwise.
void MarkRoadPortionsArrived(int32_t road);

// Reverses the chain from p in place, for a whole train that changes
// direction, and answers the new head (the former tail). Every portion but
// the new tail is coupled to its next.
int32_t ReversePortionChain(int32_t p);
