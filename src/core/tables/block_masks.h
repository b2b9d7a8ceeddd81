#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Masks over sixteen neighbouring entries of a table, each found at once
// rather than entry by entry: bit i of a mask answers for entry i. A step
// looks at every road and loco, nearly all of them standing still; these
// let it find the few that are not in a handful of instructions. Where the
// processor has no sixteen-byte compares the entries are asked one by one,
// with the same answers.

inline constexpr int32_t kMaskBlock = 16;

// The mask of the first count entries of a block (count 0..16).
constexpr uint32_t FirstEntries(int32_t count) { return (uint32_t{1} << count) - 1; }

#if defined(__SSE2__)

// Bit i is set where bytes[i] == value, for i < 16.
inline uint32_t EqualMask16(const uint8_t* bytes, uint8_t value) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(value)))));
}

namespace block_masks_detail {
// Four int32 entries compared with 0 (is_zero) or as above 0: a lane of
// all ones where that holds.
inline __m128i Lanes(const int32_t* values, bool aboveZero) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values));
  return aboveZero ? _mm_cmpgt_epi32(v, _mm_setzero_si128()) : _mm_cmpeq_epi32(v, _mm_setzero_si128());
}
// Sixteen int32 lanes of all ones or zero, packed to one bit each.
inline uint32_t Pack(__m128i a, __m128i b, __m128i c, __m128i d) {
  return static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d))));
}
}  // namespace block_masks_detail

// Bit i is set where values[i] != 0, for i < 16.
inline uint32_t NonZeroMask16(const int32_t* values) {
  using namespace block_masks_detail;
  const uint32_t zero = Pack(Lanes(values, false), Lanes(values + 4, false), Lanes(values + 8, false),
                             Lanes(values + 12, false));
  return ~zero & 0xFFFFu;
}

// Bit i is set where values[i] > 0, for i < 16.
inline uint32_t PositiveMask16(const int32_t* values) {
  using namespace block_masks_detail;
  return Pack(Lanes(values, true), Lanes(values + 4, true), Lanes(values + 8, true), Lanes(values + 12, true));
}

// Bit i is set where a[i] == b[i], for i < 16.
inline uint32_t SameEntriesMask16(const int32_t* a, const int32_t* b) {
  using namespace block_masks_detail;
  const auto same = [a, b](int32_t k) {
    return _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + k)),
                           _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + k)));
  };
  return Pack(same(0), same(4), same(8), same(12));
}

#else

inline uint32_t EqualMask16(const uint8_t* bytes, uint8_t value) {
  uint32_t mask = 0;
  for (int32_t i = 0; i < kMaskBlock; ++i) mask |= static_cast<uint32_t>(bytes[i] == value) << i;
  return mask;
}

inline uint32_t NonZeroMask16(const int32_t* values) {
  uint32_t mask = 0;
  for (int32_t i = 0; i < kMaskBlock; ++i) mask |= static_cast<uint32_t>(values[i] != 0) << i;
  return mask;
}

inline uint32_t PositiveMask16(const int32_t* values) {
  uint32_t mask = 0;
  for (int32_t i = 0; i < kMaskBlock; ++i) mask |= static_cast<uint32_t>(values[i] > 0) << i;
  return mask;
}

inline uint32_t SameEntriesMask16(const int32_t* a, const int32_t* b) {
  uint32_t mask = 0;
  for (int32_t i = 0; i < kMaskBlock; ++i) mask |= static_cast<uint32_t>(a[i] == b[i]) << i;
  return mask;
}

#endif

// Some entry of a[0..count) or of b[0..count) is not 0; a plain loop, which
// the compiler reads sixteen bytes at a time.
inline bool AnyNonZero(const int32_t* a, const int32_t* b, int32_t count) {
  int32_t any = 0;
  for (int32_t i = 0; i < count; ++i) any |= a[i] | b[i];
  return any != 0;
}
