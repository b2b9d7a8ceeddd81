#pragma once

#include <cstdint>

// Whether a train's locos are up to its load. kind says what item is: 2 an
// arrival, 3 a departure; any other kind answers False.
inline constexpr int32_t kItemIsArrival = 2;
inline constexpr int32_t kItemIsDeparture = 3;

// True when a passenger-group train running towards the lower-numbered
// places has more coaches than the passenger power of loco and loco2 (0 =
// none) plus 5. False while either loco is still to be booked (999).
bool LocosTooWeakForLoad(int32_t item, int32_t loco, int32_t loco2, int32_t kind);

// True when a freight train marked as needing a banker (load 99) leaves the
// Station or a yard for one of the places 1..7.
bool BankerRequired(int32_t item, int32_t kind);
