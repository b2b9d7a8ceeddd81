#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/tables/number_sets.h"

// Whether a player's move may go ahead under the operating rules: the
// booked working or a shunt, direction, the class of the loco, where
// passenger trains may go, propelling, joining, length and room at the
// destination. A refused move has already been reported to the player
// (an error, a warning, a question answered No, or a penalty).
//
// ValidateMove and ArrivalNotYetHere set the move flags (MoveFlags) that
// StartMove and the colliery branch's staff test read; they read the
// command in hand (MoveCommand) as the command cycle filled it.

// For an entry road: true, after "It isn't here yet", while the train on
// it is still too far out; otherwise false, with ArrivalStartDelay set to
// the steps before the move can start.
bool ArrivalNotYetHere(int32_t road);

// item is what the command cycle chose on from: an arrival, a departure,
// the head portion of stock, or a traffic number (possibly negative).
// True: the move may be handed to the area routine of from.
bool ValidateMove(int32_t from, int32_t to, int32_t item);

// The move leaves the area or runs onto a line beyond the station limits;
// every move onto an exit road is one.
bool IsDepartingMove(int32_t from, int32_t to);

// For a train for place: false after reporting that the move takes it past
// the roads it calls at or onto the wrong line; true when it reports
// nothing.
bool CheckTrainRouting(int32_t place, int32_t from, int32_t to);

// True after taking a point because departure d, due within 8 minutes,
// cannot leave from road.
bool CheckDeparturePlatform(int32_t road, int32_t d);
// The same for the departure that arrival a wholly forms, when it is due
// within 16 minutes of a's time.
bool CheckOnwardDeparturePlatform(int32_t road, int32_t a);

// The roads a train for a yard or the station must stop at: a move that
// takes it past First..Last (on either side) is refused with "This train
// calls at " + Name, unless the move is to one of the other two roads it may
// stop at (0 = none).
// "This train calls at " and the name of the place: why a train may not be
// moved past or away from a place it stops at.
std::string CallsAtText(std::string_view placeName);

struct TCallingRoads {
  int32_t Place;
  int32_t First;
  int32_t Last;
  std::string_view Name;
  int32_t OtherStop1;
  int32_t OtherStop2;
};
extern const std::array<TCallingRoads, 3> CallingRoads;

// The lines a train for places FirstPlace..LastPlace may not be sent onto:
// a move to one of Roads (going the Way given) costs a point for Reason.
struct TWrongLine {
  enum TWay { kEitherWay, kUpOnly, kDownOnly };
  int32_t FirstPlace;
  int32_t LastPlace;
  TRoadSet Roads;
  TWay Way;
  std::string_view Reason;
};
extern const std::array<TWrongLine, 5> WrongLines;

// What a road takes, as the checks above read it.
// A passenger or parcels arrival taken here costs a point: every siding and
// the goods roads beside the running lines.
bool RoadBarsPassengerArrival(int32_t road);
// A passenger departure taken here costs a point: every siding.
bool RoadBarsPassengerDeparture(int32_t road);
// A goods loop: a passenger departure may take it only from a siding or
// when it is at the departure's own place.
bool RoadIsGoodsLoop(int32_t road);
// A train (not a shunt, light engine or work train) propelled onto this
// road costs a point.
bool RoadBarsPropelledTrains(int32_t road);
// A platform, loop or siding: where a train may be propelled from or to,
// joined or divided.
bool RoadIsTrainBerth(int32_t road);
// The place beyond exit road whose line bars the heavier classes, for a
// departure to destination; 0 for every other road.
int32_t ExitBarringPlace(int32_t road, int32_t destination);
