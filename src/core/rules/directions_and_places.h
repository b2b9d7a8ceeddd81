#pragma once

#include <cstdint>
#include <string>

// Which way a train runs, which places go together, and the timing group of
// a train type.

// The abbreviation of departure d's destination place, cut to maxLen; empty
// for a departure that does not exist.
std::string GetDestinationPlaceAbbrev(int32_t d, int32_t maxLen);

// True when d is a departure that runs towards the lower-numbered places
// (and so leaves a road by end 1).
bool DepartureHeadsNorth(int32_t d);
// True when a is an arrival received at a place numbered below its origin.
bool ArrivalHeadsNorth(int32_t a);

// True when stock for place p may stand at, or be served from, place q.
bool PlacesCompatible(int32_t p, int32_t q);

// The column of a train type in the running-time and headway tables: 2 for
// light engines and fast freight, 3 for the slower freights, 1 otherwise.
int32_t TrainTypeTimingGroup(int32_t type);
