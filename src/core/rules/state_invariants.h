#pragma once

#include <string>

// What must hold of the game state between any two steps of play, checked
// cheaply enough to run after every step of a whole day, and the test a
// loaded saved game passes before it replaces the running one. The rules
// state what the moves leave behind them (stale outgoing records on
// approach entries, locos still listed by the road they leave, states parked
// on approaches) as rules of their own, so that a game in play and a loaded
// file are judged by one exact model. Each check answers an empty text when
// everything holds, else a description of the first violation it found.
namespace invariants {

// Every loco stands in at most one slot, its LocoLocation agrees with the
// slots, and every location is one the encoding allows.
std::string CheckLocoSlots();
// Chains and formations of portions are linked both ways, within the table,
// and never run round in a circle.
std::string CheckPortionChains();
// Every count of a table lies within its capacity.
std::string CheckCounts();
// What each road's occupants are, by its states, exists in its table.
std::string CheckOccupants();
// No countdown runs below 0.
std::string CheckTimers();
// What stands on a settled road agrees with where it says it stands, and so
// does what a track road's timed end leaves standing there.
std::string CheckStandingContents();
// Every road holds only what its kind holds, settled and while timed: the
// step's rules for each kind act on nothing else.
std::string CheckRoadKinds();
// A timed move on a shed road, loco spot or turntable agrees with the loco
// its approach records, which the move's end takes off or puts on unasked.
std::string CheckLocoRoadMoves();
// A timed move on any road agrees with what its end does with the locos
// of the road's slots: none that stands there is cleared or emptied away.
std::string CheckMovesInFlight();
// Every departure's DepPortionCount is the length of its formation list.
std::string CheckFormationCounts();

// Every check above, in turn; the first violation found, empty when none.
std::string FirstViolation();

}  // namespace invariants
