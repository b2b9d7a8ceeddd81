#pragma once

#include <cstdint>
#include <string>

// Which way a train runs and which places go together.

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
