/*
 * Stops the run with a message naming the table when the count would not fit.
 */
#include "core/tables/capacity.h"

#include <cstdio>
#include <cstdlib>

void CheckCapacity(int32_t count, int32_t capacity, const char* what) {
  if (count <= capacity) return;
  std::fprintf(stderr, "Glenvarr cannot continue: the table of %s is full (%d entries; %d wanted)\n", what,
               static_cast<int>(capacity), static_cast<int>(count));
  // abort does not flush streams, so the message is flushed here first.
  std::fflush(stderr);
  std::abort();
}
