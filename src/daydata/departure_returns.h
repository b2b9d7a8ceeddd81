#pragma once

// Links every departure to the arrival that brings its loco back, and its
// second loco when it names a second return: the first arrival with that
// code, 0 when none has it or the code is blank. Run once the day's
// arrivals are built. Two departures may name one return arrival; both are
// linked to it, and the loco that leaves second is booked onto it as its
// second loco when it leaves.
void ResolveDepartureReturns();
