#include "core/rules/loco_slots.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "core/services/messages.h"
#include "core/tables/game_state.h"
#include "core/tables/kept_answer.h"

namespace {

// Returning-loco counts come from saved games too; walks never pass the table.
int32_t ReturningLocoEntries() {
  return std::clamp(ReturningLocos.ReturningLocoCount, 0, kReturningLocoCapacity);
}

}  // namespace

bool IsRosterLoco(int32_t loco) { return loco >= 1 && loco <= Locos.LocoCount; }

int32_t RoadSlotLoco(int32_t road, int32_t slot) {
  if (road < 1 || road > kRoadEntryCount || slot < 1 || slot > kLocoSlotCount) return 0;
  const int32_t loco = Roads.RoadLocoSlots[road][slot];
  return IsRosterLoco(loco) ? loco : 0;
}

void SetLocoLocation(int32_t loco, int32_t location) {
  if (loco >= 1 && loco <= kLocoCapacity) Locos.LocoLocation.Write(loco) = location;
}

// ------------------------------------------------------- slots and locations

bool SetRoadLocoLocations(int32_t road) {
  // Read straight from the road's slots: an empty slot, the most of them,
  // costs one test. The same locos as RoadSlotLoco gives, for a road of the
  // table and its slots 1..7. A location already right is not written.
  const auto& slots = Roads.RoadLocoSlots[road];
  const int32_t last = std::min(Roads.RoadSlotCount[road], kLocoSlotCount);
  bool setNothing = true;
  for (int32_t slot = 1; slot <= last; ++slot) {
    const int32_t loco = slots[slot];
    if (loco != 0 && IsRosterLoco(loco) && Locos.LocoLocation[loco] != road) {
      Locos.LocoLocation.Write(loco) = road;
      setNothing = false;
    }
  }
  return setNothing;
}

namespace {

// No slot of the road holds anything: there is no location to set. Most
// roads hold no loco, and the whole row is tested in one go (the unused
// entry 0 with it: should it hold anything the road is only looked at in
// full).
bool SlotsEmpty(int32_t road) {
  int32_t any = 0;
  for (const int32_t loco : Roads.RoadLocoSlots[road]) any |= loco;
  return any == 0;
}

// Few roads hold locos: the slots of four roads in a row, one block of the
// table, are tested empty together before any road of them is looked at.
constexpr int32_t kRoadGroup = 4;

bool RoadGroupSlotsEmpty(int32_t first) {
  // Joined slot by slot across the rows, which the compiler does without
  // a branch, and the joined row tested once.
  std::array<int32_t, kLocoSlotCount + 1> any{};
  for (int32_t road = first; road < first + kRoadGroup; ++road) {
    const auto& slots = Roads.RoadLocoSlots[road];
    for (size_t slot = 0; slot < any.size(); ++slot) any[slot] |= slots[slot];
  }
  int32_t all = 0;
  for (const int32_t loco : any) all |= loco;
  return all == 0;
}

// The refresh itself: answers whether it set nothing.
bool RefreshNow() {
  bool setNothing = true;
  for (int32_t first = 1; first <= kLastRoad; first += kRoadGroup) {
    const int32_t last = std::min(first + kRoadGroup - 1, kLastRoad);
    // A road with empty slots sets nothing, whatever its timer.
    if (last == first + kRoadGroup - 1 && RoadGroupSlotsEmpty(first)) continue;
    for (int32_t road = first; road <= last; ++road) {
      if (Roads.RoadTimer[road] == 0 && !SlotsEmpty(road)) setNothing = SetRoadLocoLocations(road) && setNothing;
    }
  }
  return setNothing;
}

// What the refresh reads: the slots and slot counts and which roads'
// timers are 0 (the roads' counts), the locations, and the roster's size.
struct TRefreshReads {
  uint64_t Changes = RoadChanges + RoadTimerChanges + LocoLocationChanges;
  int32_t LocoCount = Locos.LocoCount;
  friend bool operator==(const TRefreshReads&, const TRefreshReads&) = default;
};

// It writes only locations, and only those it finds otherwise: once it has
// set nothing it sets nothing again while what it reads stands. The step
// asks for it at every step (a loco not yet placed always seems out of
// place), and in an unattended day what it reads changes a few dozen times.
TKept<bool, TRefreshReads> RefreshSetNothing;

}  // namespace

void RefreshRoadLocoLocations() { RefreshSetNothing.Get(TRefreshReads{}, RefreshNow); }

bool RoadLocoLocationsStale(int32_t road) {
  if (road < 1 || road > kLastRoad || Roads.RoadState[road] == rsThroughMove) return false;
  for (int32_t slot = 1; slot <= Roads.RoadSlotCount[road]; ++slot) {
    const int32_t loco = RoadSlotLoco(road, slot);
    if (loco != 0 && Locos.LocoLocation[loco] != road) return true;
  }
  return false;
}

void CloseUpRoadEndLocos(int32_t road) {
  for (const auto& [outer, inner] : {std::pair{1, 2}, std::pair{4, 3}}) {
    if (Roads.RoadLocoSlots[road][inner] != 0) continue;
    WriteSlot(road, inner) = Roads.RoadLocoSlots[road][outer];
    WriteSlot(road, outer) = 0;
  }
}

bool InsertLocoAtRoadFront(int32_t road, int32_t loco) {
  const int32_t last = Roads.RoadSlotCount[road];
  // Mended: a full queue used to lose the loco of its last slot; it now refuses the new loco instead.
  if (last < 1 || Roads.RoadLocoSlots[road][last] != 0) return false;
  for (int32_t slot = last; slot > 1; --slot) WriteSlot(road, slot) = Roads.RoadLocoSlots[road][slot - 1];
  WriteSlot(road, 1) = loco;
  SetLocoLocation(loco, road);
  return true;
}

void RemoveLocoAtRoadFront(int32_t road) {
  const int32_t last = Roads.RoadSlotCount[road];
  if (last < 1) return;
  for (int32_t slot = 1; slot < last; ++slot) WriteSlot(road, slot) = Roads.RoadLocoSlots[road][slot + 1];
  WriteSlot(road, last) = 0;
}

bool InsertLocoAtRoadBack(int32_t road, int32_t loco) {
  for (int32_t slot = 1; slot <= Roads.RoadSlotCount[road]; ++slot) {
    if (Roads.RoadLocoSlots[road][slot] == 0) {
      WriteSlot(road, slot) = loco;
      SetLocoLocation(loco, road);
      return true;
    }
  }
  return false;
}

void RemoveLocoAtRoadBack(int32_t road) {
  for (int32_t slot = Roads.RoadSlotCount[road]; slot >= 1; --slot) {
    if (Roads.RoadLocoSlots[road][slot] != 0) {
      WriteSlot(road, slot) = 0;
      return;
    }
  }
}

int32_t RoadLocoEnd(int32_t road) {
  if (MoveCommand.LocoCoupled) {
    const bool end1 = Roads.RoadEndCoupled[road][1];
    const bool end2 = Roads.RoadEndCoupled[road][2];
    if (end1 && end2) return 3;
    return end1 ? 1 : 2;
  }
  if (RoadSlotLoco(road, 3) != 0 || RoadSlotLoco(road, 4) != 0) return 2;
  if (RoadSlotLoco(road, 1) != 0 || RoadSlotLoco(road, 2) != 0) return 1;
  return 0;
}

int32_t LocoInPlace(int32_t loco, int32_t place) {
  if (loco < 0 || loco > kLocoCapacity) return 0;
  int32_t road = Locos.LocoLocation[loco];
  if (road > kLastRoad) road -= kLastRoad;
  // Road 254 is a spare siding that belongs to no place.
  if (road < 1 || road >= kLastRoad) return 0;
  return Roads.RoadPlace[road] == place ? loco : 0;
}

// ------------------------------------------------------- returning locos

bool AddReturningLoco(int32_t loco, int32_t time) {
  int32_t& count = ReturningLocos.ReturningLocoCount;
  // Decided: a full list (20, the number a saved game holds) first drops an entry without a loco.
  if (count >= kReturningLocoCapacity) {
    for (int32_t i = 1; i <= ReturningLocoEntries(); ++i) {
      if (ReturningLocos.ReturningLoco[i] == 0) {
        RemoveReturningLoco(i);
        break;
      }
    }
  }
  if (count >= kReturningLocoCapacity) {
    // Decided: never write past the list; the loco stays off the layout and the player is told.
    SetLocoLocation(loco, 0);
    ReportWarning("Too many returning locos: " + Locos.LocoNumber[IsRosterLoco(loco) ? loco : 0] + " will not return");
    return false;
  }
  ++count;
  ReturningLocos.ReturningLoco[count] = loco;
  ReturningLocos.ReturningLocoTime[count] = time;
  return true;
}

int32_t DueReturningLoco(int32_t time) {
  for (int32_t i = 1; i <= ReturningLocoEntries(); ++i) {
    if (ReturningLocos.ReturningLoco[i] != 0 && ReturningLocos.ReturningLocoTime[i] <= time) return i;
  }
  return 0;
}

void RemoveReturningLoco(int32_t i) {
  const int32_t count = ReturningLocoEntries();
  if (i < 1 || i > count) return;
  for (int32_t k = i; k < count; ++k) {
    ReturningLocos.ReturningLoco[k] = ReturningLocos.ReturningLoco[k + 1];
    ReturningLocos.ReturningLocoTime[k] = ReturningLocos.ReturningLocoTime[k + 1];
  }
  ReturningLocos.ReturningLoco[count] = 0;
  ReturningLocos.ReturningLocoTime[count] = 0;
  ReturningLocos.ReturningLocoCount = count - 1;
}
