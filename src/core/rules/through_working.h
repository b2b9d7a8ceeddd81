#pragma once

#include <cstdint>

// Through working: an arrival and a departure are linked when each consists
// of exactly one portion and it is the same portion.

// The departure that arrival a's train wholly becomes; else 0.
int32_t DepartureFormedByArrival(int32_t a);

// The arrival whose train wholly becomes departure d; else 0.
int32_t ArrivalFormingDeparture(int32_t d);
