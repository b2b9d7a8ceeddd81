/*
 * Empties every road's kept occupant and resets the earliest minute, or keeps road r's present
 * occupant and lowers that minute to until.
 */
#include "core/rules/stock_waits.h"

#include <algorithm>
#include <limits>

void TStockWaits::DropAll() {
  occupant_.fill(kNoneKept);
  portionChanges_ = PortionChanges;
  until_ = std::numeric_limits<int32_t>::max();
}

void TStockWaits::Keep(int32_t r, int32_t until) {
  DropStale();
  occupant_[r] = Roads.RoadOccupant[r];
  until_ = std::min(until_, until);
}
