#pragma once

#include <array>
#include <cstdint>
#include <string>

// What the command cycle has read off the origin road for the command in
// hand: the road's states, items, locos and couplings as they stood when the
// road was chosen (taken from its approach entry where what moves is still
// arriving), the loco choice made so far and the two texts of the road's
// description. Loco choice, description, coupling and watering all work on
// this copy, never on the road again, so that they agree with one another.
struct TOriginSnapshot {
  // The road the snapshot is of.
  int32_t Road = 0;
  int32_t State = 0;
  int32_t State2 = 0;
  int32_t Item = 0;
  int32_t Item2 = 0;
  // Slots s1..s4 (entry 0 unused): roster locos only, 0 = none (a kNoLocoYet
  // is taken as none).
  std::array<int32_t, 5> Slot{};
  // Ends 1 and 2 (entry 0 unused): c1, c2 and o1, o2.
  std::array<bool, 3> Coupled{};
  std::array<bool, 3> OuterCoupled{};
  // RoadLocoCount of the road when the snapshot was taken.
  int32_t LocoCount = 0;
  // 1..4 (or a shed road's place in the queue); kNoSlotChosen = none yet.
  int32_t SelectedSlot = 0;
  // 1 or 2; kNoEndChosen = none yet.
  int32_t SelectedEnd = 0;
  // What a departure still needs, at the left of the bottom row.
  std::string Hint;
  // How long the road stays busy, at the right of the status rows.
  std::string RightText;

  bool HasLoco(int32_t slot) const { return Slot[slot] != 0; }
  bool LocosAtEnd1() const { return HasLoco(1) || HasLoco(2); }
  bool LocosAtEnd2() const { return HasLoco(3) || HasLoco(4); }
};

inline constexpr int32_t kNoSlotChosen = 5;
inline constexpr int32_t kNoEndChosen = 3;
inline TOriginSnapshot Origin;

// Takes the snapshot of road: states, items, slots (on a shed road with
// more than four locos, s3 and s4 are the last two of the queue), couplings
// and loco count; nothing chosen yet and no texts.
void TakeOriginSnapshot(int32_t road);

// What is still on its way onto the snapshot's road, as its approach entry
// approach records it, in place of what the road itself holds: only the
// slots (a train at the road whose locos are what the approach lists), or
// the slots, couplings, items and states (what moves on from the approach).
// The road and its loco count stay the road's.
enum class TApproachPart { kSlotsOnly, kWhatMovesOn };
void TakeApproachIntoSnapshot(int32_t approach, TApproachPart part);

// The command moves loco, from slot at end (1 or 2), with second (0: none)
// moving beside it, coupled to what stands on the road or not: the choice
// kept in MoveCommand and in the snapshot alike.
void ChooseMovingLoco(int32_t loco, int32_t slot, int32_t end, int32_t second, bool coupled);
