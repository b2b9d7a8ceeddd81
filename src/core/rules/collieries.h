#pragma once

#include <cstdint>

// The two collieries, Fallin (screen roads 207..209, empties roads 214 and
// 215, place 31, element 551) and Millhall (screens 226..228, empties road
// 220, place 25, element 491). Loaded wagons are produced from empties: the
// wagons that stand under a screen are loaded once empties are being worked
// in an empties road, and new colliery traffic comes to a free screen road.

// Run every 10 minutes for one colliery: screen roads firstScreen ..
// firstScreen + screenCount - 1, empties roads firstEmpties .. firstEmpties +
// emptiesCount - 1, its place and the route element beyond its screens.
void ServiceColliery(int32_t firstScreen, int32_t screenCount, int32_t firstEmpties, int32_t emptiesCount,
                     int32_t place, int32_t element);
