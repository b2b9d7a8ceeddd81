#pragma once

#include <array>
#include <cstdint>

#include "core/tables/game_state.h"

// The locos in the slots of a road and their LocoLocation kept in step; the
// end of a road a moving loco stands at; whether a loco is in a place; and
// the list of bankers returning after assisting a departure.
//
// Slots of an ordinary road: 1 outer and 2 inner at end 1, 3 inner and 4
// outer at end 2. A shed road's slots 1..RoadSlotCount are a queue whose
// front is slot 1.

// ArrLoco, and the slot of an entry road that holds an admitted arrival's
// loco: no fixed loco yet. It is not a roster index.
inline constexpr int32_t kNoLocoYet = 999;

// Slot slot of road (or approach entry) road, to be written in the same
// statement: WriteSlot(road, slot) = loco.
inline auto WriteSlot(int32_t road, int32_t slot) { return Roads.RoadLocoSlots.Write(road)[slot]; }

// True for a loco of the roster, 1..LocoCount.
bool IsRosterLoco(int32_t loco);

// The roster loco in slot slot of road (or approach entry) road; 0 when the
// slot is empty or holds anything else, such as the kNoLocoYet of an entry
// road. Every reader that goes on to index the loco tables reads slots
// through this.
int32_t RoadSlotLoco(int32_t road, int32_t slot);

// LocoLocation of loco := location, for a loco number within the loco table
// (1..350); any other number (0, kNoLocoYet) is ignored.
void SetLocoLocation(int32_t loco, int32_t location);

// ------------------------------------------------------- slots and locations

// Every roster loco in slots 1..RoadSlotCount of road gets LocoLocation
// road; answers whether every one of them had it already.
bool SetRoadLocoLocations(int32_t road);
// SetRoadLocoLocations for every road 1..254 with no move or work in progress.
void RefreshRoadLocoLocations();
// True when a roster loco in road's slots has a LocoLocation other than road.
// False for approach entries and for a road passed over by a move (state 11).
bool RoadLocoLocationsStale(int32_t road);

// Outer locos move up to an empty inner slot at their end (1 to 2, 4 to 3).
void CloseUpRoadEndLocos(int32_t road);

// Shed-road queues. Inserting into a full queue is refused and answers
// false: the loco keeps its place and no loco of the queue is dropped.
bool InsertLocoAtRoadFront(int32_t road, int32_t loco);
void RemoveLocoAtRoadFront(int32_t road);
// Into the lowest empty slot; false (nothing done) when none is empty.
bool InsertLocoAtRoadBack(int32_t road, int32_t loco);
// Empties the highest occupied slot, if any.
void RemoveLocoAtRoadBack(int32_t road);

// The end of road (in practice an approach entry) the moving loco stands at:
// 1 or 2, 3 when coupled at both ends, 0 when no loco is there. Reads the
// LocoCoupled flag of the latest command.
int32_t RoadLocoEnd(int32_t road);

// loco when it stands on, or is on its way into, a road 1..253 of place;
// else 0.
int32_t LocoInPlace(int32_t loco, int32_t place);

// ------------------------------------------------------- returning locos

// Appends loco, due back from minute time. When the list is full, an entry
// that holds no loco gives way; when none does, the loco is refused with a
// warning and false (the list never passes its 20 entries).
bool AddReturningLoco(int32_t loco, int32_t time);
// The first entry, in order of addition, whose loco is not 0 and whose time
// is at or before time; 0 when none is.
int32_t DueReturningLoco(int32_t time);
// Removes entry i; the later entries move up one place.
void RemoveReturningLoco(int32_t i);
