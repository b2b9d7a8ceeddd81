#pragma once

#include <cstdint>

// The rules StartMove applies while it starts a leg: a light engine leaving
// towards a booked light-engine working is offered for it, one leaving the
// area without a booking costs points (more when it is unserviceable), and
// a train that overtakes a slower one on the parallel road earns a point.

// For a light engine whose move leaves the area (IsDepartingMove) from road
// from; headingDown: the from-road's number is above the to-road's. Offers
// the first booked light-engine working due within 10 minutes that runs
// that way from the places the road serves, and answers that departure when
// the player takes it (0 when there is none, the player says No, or the
// working needs a pilot and no second loco moves). Taking it makes the move
// the booked working and may earn the prompt-despatch bonus.
// Asking sets MoveFlags.BookedWorkingOffered, so the command asks only once.
int32_t OfferLightEngineForDeparture(int32_t from, int32_t loco, int32_t loco2, bool headingDown);

// Penalties for a light engine leaving without a booked working: 5 points
// per level of its condition when it is unserviceable, and 1 point always.
void SendUnscheduledLightEngine(int32_t loco);

// A point when the train leaving road movingRoad passes a train of a slower
// timing group running the same way on parallelRoad.
void AwardPassingSlowerTrain(int32_t movingRoad, int32_t parallelRoad);
