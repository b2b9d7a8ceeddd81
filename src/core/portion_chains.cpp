#include "core/portion_chains.h"

#include "core/game_state.h"

// Chains never hold a cycle, but one read from a damaged saved game could:
// every walk stops after as many portions as the table has.

int32_t PortionChainCount(int32_t p) {
  int32_t count = 0;
  while (p != 0 && count < kPortionCapacity) {
    ++count;
    p = Portions.PortionNextInChain[p];
  }
  return count;
}

int32_t PortionChainTail(int32_t p) {
  for (int32_t walked = 1; p != 0 && walked < kPortionCapacity; ++walked) {
    const int32_t next = Portions.PortionNextInChain[p];
    if (next == 0) break;
    p = next;
  }
  return p;
}
