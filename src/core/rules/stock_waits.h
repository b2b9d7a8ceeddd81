#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "core/tables/block_masks.h"
#include "core/tables/game_state.h"

// Roads whose standing stock a rule found waiting for a minute to come: the
// step, stock that forms nothing yet; the alert scan, a siding's stock that
// raises nothing yet. Such an answer depends on the road's occupant, the
// portions, the departures' times (which stand all day) and the clock, and
// the clock only through whether a departure is near. So it stands while
// the occupant and the count of changes to the portions stand, until the
// minute at which a departure comes near. The waits are kept together with
// the earliest of those minutes: once the count moves or that minute comes,
// every road's wait is dropped and found again by the rule.
class TStockWaits {
 public:
  // Road r's stock, with the occupant it has now, waits until minute until
  // (a minute after now; the largest number for ever).
  void Keep(int32_t r, int32_t until);
  // Of the roads of the block from first marked in candidates, bit i is set
  // for road first + i whose stock is kept waiting with the occupant it has.
  // Asked of every block at every step: written here to be inlined.
  uint32_t Waiting(int32_t first, uint32_t candidates) {
    if (candidates == 0) return 0;
    DropStale();
    return candidates & SameEntriesMask16(&occupant_[first], &Roads.RoadOccupant[first]);
  }

 private:
  void DropStale() {
    if (portionChanges_ != PortionChanges || Clock.GameTime >= until_) DropAll();
  }
  void DropAll();

  // No occupant is this number: a road that keeps nothing.
  static constexpr int32_t kNoneKept = std::numeric_limits<int32_t>::min();
  uint64_t portionChanges_ = 0;
  // 0 at first, so that the first use drops the empty row.
  int32_t until_ = 0;
  // As long as the road tables, so that the last block is read whole.
  std::array<int32_t, kRoadEntryCount + 1> occupant_{};
};
