#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "core/tables/block_masks.h"
#include "core/tables/game_state.h"

// Roads whose standing stock a rule found waiting: the step, stock that
// forms nothing yet; the alert scan, a siding's stock that raises nothing
// yet, and a siding's stock whose levels are settled. Such an answer
// depends on the road's occupant, on tables that count their changes
// (Changes) and on tables that stand all day, and on the clock only up to
// a minute to come, if at all. So it stands while the occupant and the
// counts stand, until that minute. The waits are kept together with the
// earliest of those minutes: once a count moves or that minute comes,
// every road's wait is dropped and found again by the rule.
template <uint64_t&... Changes>
class TStockWaits {
 public:
  // Road r's stock, with the occupant it has now, waits until minute until
  // (a minute after now; by default for ever).
  void Keep(int32_t r, int32_t until = std::numeric_limits<int32_t>::max()) {
    DropStale();
    occupant_[r] = Roads.RoadOccupant[r];
    until_ = std::min(until_, until);
    ++keptOrDropped_;
  }
  // Of the roads of the block from first marked in candidates, bit i is set
  // for road first + i whose stock is kept waiting with the occupant it has.
  uint32_t Waiting(int32_t first, uint32_t candidates) {
    if (candidates == 0) return 0;
    DropStale();
    return candidates & SameEntriesMask16(&occupant_[first], &Roads.RoadOccupant[first]);
  }
  // What was kept stands: no count has moved and the earliest minute has
  // not come, so Waiting answers from what was kept.
  [[nodiscard]] bool Stand() const { return counts_.Stand() && Clock.GameTime < until_; }
  // How often a wait was kept or every wait dropped: while this and Stand()
  // hold, Waiting answers as before for roads whose occupants stand.
  [[nodiscard]] uint64_t KeptOrDropped() const { return keptOrDropped_; }

 private:
  void DropStale() {
    if (Stand()) return;
    occupant_.fill(kNoneKept);
    counts_.Moved();
    until_ = std::numeric_limits<int32_t>::max();
    ++keptOrDropped_;
  }

  // No occupant is this number: a road that keeps nothing.
  static constexpr int32_t kNoneKept = std::numeric_limits<int32_t>::min();
  TCountsSeen<Changes...> counts_;
  // 0 at first, so that the first use drops the empty row.
  int32_t until_ = 0;
  uint64_t keptOrDropped_ = 0;
  // As long as the road tables, so that the last block is read whole.
  std::array<int32_t, kRoadEntryCount + 1> occupant_{};
};
