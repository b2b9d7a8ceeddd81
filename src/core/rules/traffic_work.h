#pragma once

#include <cstdint>

// Loading and unloading traffic where it has come to be worked: on which
// roads each kind of traffic can be worked, when the work progresses, and
// how long it takes once started. The simulation step counts the work down.

// Traffic t can be worked on road: a goods road of its place (parcels and
// milk on the parcels roads; loco coal, wagons for repair and coal empties
// only on their own roads), with no loco standing at the end of the road
// that the work needs clear. False for a t that is not a traffic record.
bool TrafficWorkableAtRoad(int32_t t, int32_t road);

// The work of t on road goes on at this minute: it is workable there and
// not finished, and, for goods that keep working hours, it is not Sunday,
// it is after 08:00, and after 20:00 only the last 90 steps are done.
bool TrafficWorkableNow(int32_t t, int32_t road);

// Starts the work of the traffic on road (state rsTrafficWork) once no loco
// is coupled to it: a bonus when it was shunted to the right road, and a
// work time that fits its booked departure; traffic that cannot be ready in
// time loses its place in a departure formed from several portions.
void StartTrafficWork(int32_t road);

// One point for shunting traffic t to road.
void AwardShuntingBonus(int32_t t, int32_t road);
