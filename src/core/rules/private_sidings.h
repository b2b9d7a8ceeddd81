#pragma once

#include <cstdint>

// The two private sidings, MoD Forthside (road 84, place 18) and Forthbank
// (road 116, place 19), each served from the exchange road before it.

// Run every 10 minutes for siding road R of place P (R - 1 is its exchange
// road): the traffic placed in the siding is taken in, wrong traffic is sent
// back to the exchange road with a penalty, and the siding's outward traffic
// is put on the exchange road when it is due and the road is free.
void ServicePrivateSiding(int32_t R, int32_t P);
