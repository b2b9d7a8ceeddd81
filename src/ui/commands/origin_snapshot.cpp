/*
 * Fills the global Origin snapshot from the road tables. TakeOriginSnapshot resets the snapshot
 * and fills all of it for one road. TakeApproachIntoSnapshot may then overwrite the slots, or the
 * slots, couplings, items and states, from an approach entry. ChooseMovingLoco records the loco
 * choice in MoveCommand and in the snapshot together.
 */
#include "ui/commands/origin_snapshot.h"

#include "core/rules/loco_slots.h"
#include "core/rules/roads.h"
#include "core/tables/game_state.h"

namespace {

// Slots 1..4 of road as the snapshot keeps them: only roster locos, so that
// the kNoLocoYet of an arrival still waiting for its loco reads as none.
void TakeSlots(int32_t road) {
  for (int32_t slot = 1; slot <= 4; ++slot) Origin.Slot[slot] = RoadSlotLoco(road, slot);
}

void TakeStatesAndItems(int32_t road) {
  Origin.State = Roads.RoadState[road];
  Origin.State2 = Roads.RoadState2[road];
  Origin.Item = Roads.RoadOccupant[road];
  Origin.Item2 = Roads.RoadOccupant2[road];
}

void TakeCouplings(int32_t road) {
  for (int32_t end = 1; end <= 2; ++end) {
    Origin.Coupled[end] = Roads.RoadEndCoupled[road][end];
    Origin.OuterCoupled[end] = Roads.RoadEndOuterCoupled[road][end];
  }
}

}  // namespace

void TakeOriginSnapshot(int32_t road) {
  // The reset also empties Hint and RightText left over from the previous road.
  Origin = TOriginSnapshot{};
  Origin.Road = road;
  TakeStatesAndItems(road);
  Origin.LocoCount = RoadLocoCount(road);
  TakeSlots(road);
  const int32_t n = Origin.LocoCount;
  // On a long shed queue, slots 3 and 4 show the last two locos. For example, a count of 7 puts
  // the locos of slots 6 and 7 there.
  if (Roads.RoadKind[road] == rkShedRoad && Roads.RoadSlotCount[road] > 4 && n > 4) {
    Origin.Slot[3] = RoadSlotLoco(road, n - 1);
    Origin.Slot[4] = RoadSlotLoco(road, n);
  }
  TakeCouplings(road);
  Origin.SelectedSlot = kNoSlotChosen;
  Origin.SelectedEnd = kNoEndChosen;
}

void TakeApproachIntoSnapshot(int32_t approach, TApproachPart part) {
  TakeSlots(approach);
  if (part == TApproachPart::kSlotsOnly) return;
  TakeCouplings(approach);
  TakeStatesAndItems(approach);
}

void ChooseMovingLoco(int32_t loco, int32_t slot, int32_t end, int32_t second, bool coupled) {
  MoveCommand.MovingLoco = loco;
  MoveCommand.SecondLoco = second;
  MoveCommand.LocoCoupled = coupled;
  Origin.SelectedSlot = slot;
  Origin.SelectedEnd = end;
}
