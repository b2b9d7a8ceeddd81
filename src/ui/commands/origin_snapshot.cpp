#include "ui/commands/origin_snapshot.h"

#include "core/rules/loco_slots.h"
#include "core/rules/roads.h"
#include "core/tables/game_state.h"

namespace {

int32_t SlotLoco(int32_t road, int32_t slot) {
  const int32_t loco = Roads.RoadLocoSlots[road][slot];
  return loco == kNoLocoYet ? 0 : loco;
}

}  // namespace

void TakeOriginSnapshot(int32_t road) {
  Origin = TOriginSnapshot{};
  Origin.Road = road;
  Origin.State = Roads.RoadState[road];
  Origin.State2 = Roads.RoadState2[road];
  Origin.Item = Roads.RoadOccupant[road];
  Origin.Item2 = Roads.RoadOccupant2[road];
  Origin.LocoCount = RoadLocoCount(road);
  for (int32_t slot = 1; slot <= 4; ++slot) Origin.Slot[slot] = SlotLoco(road, slot);
  const int32_t n = Origin.LocoCount;
  if (Roads.RoadKind[road] == rkShedRoad && Roads.RoadSlotCount[road] > 4 && n > 4) {
    Origin.Slot[3] = SlotLoco(road, n - 1);
    Origin.Slot[4] = SlotLoco(road, n);
  }
  for (int32_t end = 1; end <= 2; ++end) {
    Origin.Coupled[end] = Roads.RoadEndCoupled[road][end];
    Origin.OuterCoupled[end] = Roads.RoadEndOuterCoupled[road][end];
  }
  Origin.SelectedSlot = kNoSlotChosen;
  Origin.SelectedEnd = kNoEndChosen;
}

void ChooseMovingLoco(int32_t loco, int32_t slot, int32_t end, int32_t second, bool coupled) {
  MoveCommand.MovingLoco = loco;
  MoveCommand.SecondLoco = second;
  MoveCommand.LocoCoupled = coupled;
  Origin.SelectedSlot = slot;
  Origin.SelectedEnd = end;
}
