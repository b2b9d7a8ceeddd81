#pragma once

#include <cstdint>

// Where and when locos are watered, coaled, serviced and repaired. A loco's
// LocoServiceTimer runs only where its need is met: servicing and repair on
// the shed roads 39, 40 and 135..138; coal at the coaling spot 20 while road
// 21 (SLC) works loco coal, or at 118 while road 119 (BLC) does; watering
// wherever the loco stands.

// The steps of servicing a loco needs at the end of its duty: two hours,
// and up to six minutes more for each point of difficulty, drawn.
int32_t EndOfDutySteps();

// The service timer a loco starts with in condition (a TLocoCondition):
// EndOfDutySteps for servicing; an hour and up to twelve minutes more a
// point of difficulty, drawn, for repair; outForDaySteps for a loco out for
// the day, which the caller names (an arriving loco and one placed at the
// start of the day are out for different spans); none for any other.
int32_t ServiceTimerFor(int32_t condition, int32_t outForDaySteps);

// The shed roads where locos are serviced and repaired, and the coaling
// spots: the servicing, the command that would move a loco off and the
// loco's description all ask these.
bool IsServiceRoad(int32_t road);
bool IsCoalingSpot(int32_t road);

// Road is working loco coal (traffic of type 6 under work).
bool LocoCoalBeingWorked(int32_t road);

// One step of loco's servicing: its timer counts down while its need is met
// where it stands; when the timer runs out the need is met (watering leaves
// the loco fit; coal leaves it needing water; servicing and repair leave it
// needing coal) and the player is told.
void ServiceLoco(int32_t loco);

// A loco needing coal has come onto a coaling spot: coaling starts (33 to 42
// steps), with a warning when the loco-coal road beside it has none.
void StartCoalingOnArrival(int32_t loco, int32_t road);

// The 10-minute reminder for each coaling road that is not working loco
// coal (or about to, with it parked while locos come onto the road).
void WarnLocoCoalRequired();
