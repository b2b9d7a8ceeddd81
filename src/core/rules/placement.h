#pragma once

#include <cstdint>
#include <string>

// The stock, trains and locos that stand on the roads when a day begins,
// placed by the day data after all its records exist. A code or diagram that
// names no record is reported and nothing is placed.

// ------------------------------------------------------------------ locos

// The loco of diagram into slot slot of road, in condition condition (a loco
// needing servicing or repair gets its time in the works drawn).
void PutLocoOnRoadSlot(int32_t diagram, int32_t road, int32_t slot, int32_t condition);
// The loco of diagram at the front of a road drawn from first..last.
void PutLocoByDiagramOnRandomRoad(int32_t diagram, int32_t first, int32_t last);
// loco at the front of a road drawn from first..last whose last slot is free.
void PutLocoOnRandomRoad(int32_t loco, int32_t first, int32_t last);

// ------------------------------------------------------------------ stock

// A check of the day data: stock for departure d on a road its place cannot
// serve is reported (traffic pseudo-departures are not checked).
void WarnWronglyPlaced(int32_t road, int32_t departure);
// The traffic group stands on road with its work already under way.
void PutTrafficUnderWork(int32_t road, const std::string& trafficCode);
// The traffic group stands on road, behind what is there, waiting for work.
void PutStandingTraffic(int32_t road, const std::string& trafficCode);
// Vehicles for the departure stand on road, behind what is there.
void PutDepartureStock(int32_t road, const std::string& depCode, int32_t vehicles);
// The departure's train stands made up on road, with the loco of diagram (0 =
// none) at end 1 (end 0) or end 2 (end 1).
void PutDepartureTrain(int32_t road, const std::string& depCode, int32_t diagram, int32_t vehicles, int32_t end);
// The arrival is on its way into road with the loco of diagram at end 1 (end
// 0) or end 2 (end 1); the road's timer is timer steps and the route elements
// e1..e10 count down from timer, step by step, until one reaches 0.
void PutApproachingArrival(int32_t road, const std::string& arrCode, int32_t diagram, int32_t end, int32_t timer,
                           int32_t step, int32_t e1, int32_t e2, int32_t e3, int32_t e4, int32_t e5, int32_t e6,
                           int32_t e7, int32_t e8, int32_t e9, int32_t e10);
