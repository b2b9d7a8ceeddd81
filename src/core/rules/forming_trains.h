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

// ------------------------------------------------- forming standing stock

// Stock standing on its road is formed into a passenger train, and a formed
// passenger train is tested for readiness, from this many minutes before
// the train's time.
inline constexpr int32_t kFormingMinutes = 5;
// Stock the player has just coupled up, or split off at a coupling before a
// move, is formed into a passenger train due within this many minutes.
inline constexpr int32_t kCouplingFormingMinutes = 10;
// A coupling or uncoupling the player makes at a road's end is acted on by
// the simulation step this many steps (one minute) later.
inline constexpr int32_t kCouplingChangeSteps = 3;
// Stock whose departure is due within this many minutes is due: made ready
// by its work it becomes that train, moved off coupled it leaves as that
// train, and the alert scan starts to look at it.
inline constexpr int32_t kStockDueMinutes = 10;
// Departure d is due for its stock: DepTime < GameTime + kStockDueMinutes.
bool StockDepartureDue(int32_t d);

// How near its time a departure must be for stock to be formed into it, or
// for a rule below to take it as due: from LastMinutes before its time
// (DepTime <= GameTime + LastMinutes).
struct TFormingWindow {
  int32_t LastMinutes;
};
inline constexpr TFormingWindow kStandingWindow{kFormingMinutes};
inline constexpr TFormingWindow kCouplingWindow{kCouplingFormingMinutes - 1};

// A passenger-group train is early while it is not yet in kStandingWindow,
// the minutes in which it is formed and made ready: moved off its place then
// it is a shunt, on its way onto a road it is moved on from the approach,
// and one that carries passengers, standing early on a running line at its
// own place, sounds nothing.
//
// A freight-group train's hour is read two ways, and both are kept, as the
// game has always played them. The readiness check makes it ready only
// with less than an hour to go (kFreightReadyWindow, DepTime < GameTime +
// 60); but it is early only with more than an hour to go
// (kFreightLeavingWindow, DepTime <= GameTime + 60): within that it is no
// shunt when moved off, the player may send stock off as it, and, once
// ready, its coupled engine shows green. The two part at exactly an hour to
// go, where the train is not early but the check does not yet make it
// ready.
inline constexpr int32_t kFreightHourMinutes = 60;
inline constexpr TFormingWindow kFreightReadyWindow{kFreightHourMinutes - 1};
inline constexpr TFormingWindow kFreightLeavingWindow{kFreightHourMinutes};

// Departure d is due within window now.
bool DueInWindow(int32_t d, TFormingWindow window);

// Stock that is two departures, the head's coupled run one and the tail's
// coupled group the other, split between them at a coupling: whether the
// pair is formed, and how the clock is asked about it.
enum class TPairForming : uint8_t {
  kNever,          // only a chain that is one departure is formed
  kTimeUnchecked,  // formed whenever the chain is both, due or not
  kEitherDue,      // formed when one of the two is due
  kBothDue,        // formed when both are due
};

// When a departure formed from stock is tested for readiness.
enum class TFormedReadiness : uint8_t {
  kAsEachIsFormed,  // the head's train is tested before the tail's is formed
  kOnceBothStand,   // each is tested once both stand on the road
  kByTheCaller,     // not here: the caller tests what it must
};

// The rule by which a place in the game forms stock alone on a road (no
// second occupant). A chain that is one departure is formed when it is the
// whole of a passenger-group train due within Window; a pair, as Pair says,
// with both of the passenger group when PairPassengerOnly.
struct TStockForming {
  TFormingWindow Window;
  TPairForming Pair;
  bool PairPassengerOnly;
  TFormedReadiness Readiness;
};

// The departures stock would be formed into: Head alone, or Head with Tail
// behind it as the road's second occupant; none when Head is 0.
struct TFormedStock {
  int32_t Head = 0;
  int32_t Tail = 0;
};

// What FormStandingStock would form on road now; it only asks.
TFormedStock StockFormable(int32_t road, const TStockForming& rule);
// Forms the stock alone on road into the departures StockFormable answers:
// the road holds them as its occupants in state 3, and they have the road.
TFormedStock FormStandingStock(int32_t road, const TStockForming& rule);
// The first minute at which stock headed by p, forming nothing now, could
// be formed by a rule that asks the clock about every departure it forms
// (Pair not kTimeUnchecked): the first minute one of the departures it
// could complete comes within window. None (the largest int32_t) when each
// of them is within it already.
int32_t FirstMinuteStockFormable(int32_t p, TFormingWindow window);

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
