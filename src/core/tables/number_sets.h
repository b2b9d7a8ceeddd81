#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string_view>

// Sets of small numbers, written in the tables as lists such as
// "12, 44, 67-72" (numbers and inclusive ranges).

// n is one of the numbers of list.
constexpr bool OneOf(int32_t n, std::initializer_list<int32_t> list) {
  for (const int32_t m : list) {
    if (m == n) return true;
  }
  return false;
}

// Road numbers 0..255.
struct TRoadSet {
  std::array<uint64_t, 4> Bits{};

  // False for a number outside 0..255.
  constexpr bool Contains(int32_t road) const {
    if (road < 0 || road > 255) return false;
    return ((Bits[static_cast<size_t>(road) / 64] >> (road % 64)) & 1u) != 0;
  }
  constexpr void Add(int32_t road) { Bits[static_cast<size_t>(road) / 64] |= uint64_t{1} << (road % 64); }
  constexpr int32_t Count() const {
    int32_t n = 0;
    for (uint64_t word : Bits) n += std::popcount(word);
    return n;
  }
  constexpr bool Empty() const { return Count() == 0; }
};

// Place numbers 0..31.
struct TPlaceSet {
  uint32_t Bits = 0;

  // False for a number outside 0..31.
  constexpr bool Contains(int32_t place) const {
    if (place < 0 || place > 31) return false;
    return ((Bits >> place) & 1u) != 0;
  }
  constexpr void Add(int32_t place) { Bits |= uint32_t{1} << place; }
};

namespace number_sets_detail {

// Calls add(n) for every number of the list; a list that is not numbers and
// ranges, or a number above limit, fails to compile.
template <typename Add>
consteval void ForEachListed(std::string_view list, int32_t limit, Add add) {
  size_t i = 0;
  auto skipBlanks = [&] {
    while (i < list.size() && list[i] == ' ') ++i;
  };
  auto number = [&] {
    skipBlanks();
    if (i >= list.size() || list[i] < '0' || list[i] > '9') throw "a number was expected";
    int32_t n = 0;
    while (i < list.size() && list[i] >= '0' && list[i] <= '9') n = n * 10 + (list[i++] - '0');
    if (n > limit) throw "number out of range";
    return n;
  };
  skipBlanks();
  if (i == list.size()) return;
  for (;;) {
    const int32_t first = number();
    int32_t last = first;
    skipBlanks();
    if (i < list.size() && list[i] == '-') {
      ++i;
      last = number();
      if (last < first) throw "range runs backwards";
      skipBlanks();
    }
    for (int32_t n = first; n <= last; ++n) add(n);
    if (i == list.size()) return;
    if (list[i] != ',') throw "a comma was expected";
    ++i;
  }
}

}  // namespace number_sets_detail

consteval TRoadSet RoadSetOf(std::string_view list) {
  TRoadSet set;
  number_sets_detail::ForEachListed(list, 255, [&](int32_t n) { set.Add(n); });
  return set;
}

consteval TPlaceSet PlaceSetOf(std::string_view list) {
  TPlaceSet set;
  number_sets_detail::ForEachListed(list, 31, [&](int32_t n) { set.Add(n); });
  return set;
}
