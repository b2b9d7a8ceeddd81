#pragma once

#include <cstdint>
#include <string>

// How a leaving departure and a landing arrival are judged: the engines
// provided (condition, home shed and class against the booked ones, power,
// facing, route availability), lateness, and the booking of engines onto the
// arrivals that bring them back. A loco argument of 0, or anything that is
// not a roster loco, means no loco: it is never judged, booked or moved.

// True when locos of class may not work to place (Crieff, Oban and Port
// Monteith take only the lighter classes).
bool LocoClassBarredFromPlace(int32_t place, int32_t locoClass);

// 0, 1 or 2 points for a loco from shed working to dest instead of one from
// bookedShed. Sheds are compared as whole three-character codes (" 5A").
int32_t LocoShedMatch(const std::string& shed, const std::string& bookedShed, int32_t dest);

// sameClass + m points, when not 0, "using <shed> <class> loco on " + desc.
void AwardLocoChoiceBonus(int32_t locoClass, int32_t sameClass, int32_t m, const std::string& shed,
                          const std::string& desc);

// Another loco (used) of the booked loco's class worked d: the later
// workings of the two locos that have not started leaving are exchanged.
void RebookLaterDepartures(int32_t d, int32_t used, int32_t booked);

// d leaves with train loco loco and second loco second (0 = none): it is
// gone, and its locos are judged.
void JudgeDepartureMotivePower(int32_t d, int32_t loco, int32_t second);

// d has run off the layout: its lateness, less what it inherited from late
// arrivals and what its type allows, is penalised; its locos are booked onto
// their return arrivals.
void JudgeDepartureLateness(int32_t d, int32_t loco, int32_t second);

// loco is booked onto arrival a, which brings it back, as its train loco
// when a has none yet, else as its second loco; a cannot be expected before
// the loco can be back. late is the lateness of the departure it left with.
void BookLocoOnReturnArrival(int32_t loco, int32_t a, int32_t late);

// Arrival a has landed at its place at minute now; penalised for lateness
// unless it forms a departure due within ten minutes of its own time.
void PenaliseLateArrival(int32_t a, int32_t now);
