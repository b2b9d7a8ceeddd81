#pragma once

#include <cstdint>

// The arrivals from beyond the layout: per origin place, the next
// passenger-group and freight-group arrival still to come, when each is
// expected, the state its loco arrives in, and which arrival waits next on
// the entry road. Places 1..7, 9..11 and 27..30 form groups that share one
// entry road; every other place stands alone.

// Resets the queues of place: entry road and first route element beyond it,
// both pointers 1 (so the first advance looks from arrival 2 on), no hold,
// no block yet.
void InitPlaceArrivals(int32_t place, int32_t road, int32_t element);
// InitPlaceArrivals for every place 1..31 with its entry road and element.
void InitAllPlaceArrivals();

// Minutes from the boundary of the layout to atPlace for a train of type
// from fromPlace.
int32_t ApproachRunningTime(int32_t atPlace, int32_t fromPlace, int32_t type);
// Minimum minutes between following arrivals of type from fromPlace, plus 1.
int32_t FollowingHeadway(int32_t fromPlace, int32_t type);
// When arrival a reaches the boundary of the layout: ArrTime + ArrDelay less
// its approach running time.
int32_t ExpectedEntryTime(int32_t a);

// Move the place's pointer on to its next running arrival of the group (0
// when none is left up to the place's last arrival; a pointer of 0 stays 0).
void AdvancePlacePassengerArrival(int32_t place);
void AdvancePlaceFreightArrival(int32_t place);

// Settles the loco's condition and facing and the lateness of the place's
// next arrival of the group (freight or passenger); nothing when none is left.
void ScheduleArrivalDelay(int32_t place, bool freight);

// The TLocoCondition the loco of arrival a is found in when it comes in.
int32_t DrawArrivingLocoNeed(int32_t a);

// Picks the place's candidate and, unless its entry road is busy, puts the
// arrival of the place or its group that is expected first on the entry road.
void AdmitNextArrival(int32_t place);

// Push the later arrivals of the place's group back to keep the following
// headway behind its next one; a passenger arrival made more than 240
// minutes late is reported.
void PropagatePassengerDelays(int32_t place);
void PropagateFreightDelays(int32_t place);
