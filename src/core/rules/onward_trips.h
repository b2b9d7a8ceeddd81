#pragma once

#include <cstdint>

// Trips within the layout that follow one another with the same loco.

// True when portion p came with an arrival and goes forward with a departure
// of the same diagram (the first three characters of their codes agree).
bool PortionTrainCodesMatch(int32_t p);

// The last departure of the chain of local trips that departure d starts in
// d's direction: from d, through the arrival that brings its loco back, to
// the departure that arrival forms, for as long as each runs to a place
// inside the layout and keeps the direction. 0 for d < 1.
int32_t LastOnwardDeparture(int32_t d);
