#pragma once

#include <cstdint>

// Whether a departure may leave from the road it stands on, which end of the
// road its loco must be at, and the readiness test of a standing departure.

// Whether departure d may leave from road: the Station's platform roads that
// lead only one way, and for passenger and parcels trains a platform (or a
// parcels road), unless the train runs straight through. True for a d that is
// not a departure. It only asks.
bool DepartureCanLeaveRoad(int32_t road, int32_t d);

// The same test with what it found on the way: for a passenger or parcels
// train at its own place (past the one-way roads), it asks whether d runs
// straight through, wholly formed by an arrival booked at d's own minute.
// Move validation keeps that answer for the command in hand.
struct TLeaveTest {
  bool CanLeave = true;
  bool AskedThroughTrain = false;
  bool ThroughTrain = false;
};
TLeaveTest DepartureLeaveTest(int32_t road, int32_t d);

// The end of the road at which d's loco must be coupled: 1 towards the
// lower-numbered places (also for a d that is not a departure), else 2.
int32_t DepartureDirection(int32_t d);

// Marks departure d, standing on road, ready to leave (dsReady) when it is
// the road's departure at its end, stands at its own place, may leave from
// the road, is within its time window and its loco is coupled at the right
// end. A light engine is ready at once. Otherwise nothing changes.
void CheckDepartureReady(int32_t d, int32_t road);

// Whether CheckDepartureReady would make d ready now; it only asks.
bool DepartureReadyNow(int32_t d, int32_t road);
