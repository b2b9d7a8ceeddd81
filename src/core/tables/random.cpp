#include "core/tables/random.h"

#include <chrono>

namespace {

// splitmix64: one 64-bit word of state, every seed a full-period sequence.
uint64_t gState = 0;

uint64_t NextWord() {
  uint64_t z = (gState += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

int32_t Random(int32_t n) {
  if (n <= 0) return 0;
  const uint64_t range = static_cast<uint64_t>(n);
  // Words below 2^64 mod n are drawn again, so that every result is equally
  // likely: what is left is a whole multiple of n.
  const uint64_t threshold = (0 - range) % range;
  uint64_t word = NextWord();
  while (word < threshold) word = NextWord();
  return static_cast<int32_t>(word % range);
}

void SeedRandom(uint64_t seed) { gState = seed; }

uint64_t RandomState() { return gState; }
void SetRandomState(uint64_t state) { gState = state; }

void SeedRandomFromTimeOfDay() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  SeedRandom(static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}
