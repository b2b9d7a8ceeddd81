#pragma once

#include <cstdint>

// Forming a departure from the portions that stand together on a road,
// splitting a road's chain at an uncoupled link, and the player's Assign
// command, which books the wagons on a road to a goods train or an
// inter-yard trip.

// d's portions, from the head of its formation list while they still belong
// to d, go into the train (psInTrain, out of every physical chain); d is
// formed (dsFormed). A portion of another departure where the walk stops
// loses its back link in the list.
void MarkDepartureFormed(int32_t d);

// Departure d becomes the road's main (or second) occupant, is formed, gets
// the road and is tested for readiness.
void FormDepartureAsOccupant(int32_t road, int32_t d);
void FormDepartureAsSecondOccupant(int32_t road, int32_t d);

// Before the rear end of a road's chain leaves: the chain is cut before its
// rear coupled group, which becomes the second occupant (stock), and that
// group, or the whole chain when it is one coupled group, is formed into the
// departure it completes when that departure is a passenger-group train due
// within 10 minutes.
void SplitRearAndFormDeparture(int32_t road);
// The same at the front: the chain is cut after its front coupled group; the
// rest becomes the second occupant and the front group may form a departure.
void SplitFrontAndFormDeparture(int32_t road);
// The same cuts, with the part at that end becoming departure d at once
// (the player has agreed to let it leave early).
void FormDepartureFromRearPart(int32_t road, int32_t d);
void FormDepartureFromFrontPart(int32_t road, int32_t d);

// ------------------------------------------------------------------ Assign

// Results of CheckChainForAssignment below 0; the warning has been given.
inline constexpr int32_t kChainNotCoupled = -1;
inline constexpr int32_t kDifferentDepartures = -2;
inline constexpr int32_t kChainNotReady = -3;

// The first stage of Assign: every portion from head must be coupled to the
// next and ready (or traffic awaiting work). Answers the goods departure
// (types 9..12) the chain is already booked to, 0 when none, or one of the
// negative results above after its warning.
int32_t CheckChainForAssignment(int32_t head);

// The Assign command on the stock whose head portion is head: books the
// chain's traffic to the goods departure or inter-yard trip that part of it
// is booked to, with a point per portion, or a penalty or warning when the
// traffic, the route or the load does not fit; forms the train when the
// chain now is all of it and it is due within the hour.
void AssignTrafficAtRoad(int32_t head);

// Every portion of the chain not yet booked to dep is booked to it and
// ready, for one or two points each.
void AssignChainToDeparture(int32_t head, int32_t dep);
// The chain's traffic (booked to a pseudo-departure, or awaiting work) is
// cut out of the road's chain and travels with the trip: it joins the train
// of the arrival that brings the trip back. The road keeps the rest.
void AssignChainToTrip(int32_t head, int32_t dep);
