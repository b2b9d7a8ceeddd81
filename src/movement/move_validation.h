#pragma once

#include <cstdint>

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
