#include "fuzz/field_mutator.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/rules/loco_slots.h"
#include "core/tables/game_state.h"

namespace fuzzing {
namespace {

bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }
bool IsSeparator(uint8_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Where each whole number of the data starts and how long it is.
std::vector<std::pair<size_t, size_t>> NumericFields(const uint8_t* data, size_t size) {
  std::vector<std::pair<size_t, size_t>> fields;
  size_t i = 0;
  while (i < size) {
    if (IsSeparator(data[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < size && !IsSeparator(data[end])) ++end;
    size_t digits = i;
    if (data[digits] == '-' || data[digits] == '+') ++digits;
    bool number = digits < end;
    for (size_t k = digits; k < end && number; ++k) number = IsDigit(data[k]);
    if (number) fields.emplace_back(i, end - i);
    i = end;
  }
  return fields;
}

int64_t BoundaryValue(int64_t old, std::mt19937& random) {
  static const int64_t kValues[] = {
      0, 1, -1, 2, 3, 4, 5, 7, 8, 9, 12, 13, 127, 128, 255, 256, -128, -255, -256,
      kLastPlace, kLastPlace + 1, kLastRoad, kLastRoad + 1, kRoadEntryCount, kRoadEntryCount + 1,
      kRouteElementCount, kRouteElementCount + 1, kLocoCapacity, kLocoCapacity + 1, kDepartureCapacity,
      kDepartureCapacity + 1, kPortionCapacity, kPortionCapacity + 1, kTrafficCapacity, kTrafficCapacity + 1,
      kLastArrivalWithLocoLocation, kLastArrivalWithLocoLocation + 1, kLocoNeedCapacity, kLocoNeedCapacity + 1,
      kLightEngineDepCapacity, kLightEngineDepCapacity + 1, kReturningLocoCapacity, kReturningLocoCapacity + 1,
      kNoLocoYet, kLocoOfArrivalBase, kSecondLocoOfArrivalBase, kGoneWithDepartureBase,
      1439, 1440, 1441, 1442, 2880, 2881, 4320, 32767, 32768, 65535, 65536,
      999999, 9999999, -9999999, 10000000, 2147483647, -2147483648LL, 2147483648LL,
  };
  std::uniform_int_distribution<size_t> pick(0, std::size(kValues) + 3);
  const size_t k = pick(random);
  if (k < std::size(kValues)) return kValues[k];
  if (k == std::size(kValues)) return old + 1;
  if (k == std::size(kValues) + 1) return old - 1;
  if (k == std::size(kValues) + 2) return -old;
  return old * 2;
}

}  // namespace

size_t SwapNumericField(uint8_t* data, size_t size, size_t maxSize, std::mt19937& random) {
  const std::vector<std::pair<size_t, size_t>> fields = NumericFields(data, size);
  if (fields.empty()) return 0;
  const auto [start, length] = fields[std::uniform_int_distribution<size_t>(0, fields.size() - 1)(random)];
  const int64_t old = std::stoll(std::string(reinterpret_cast<const char*>(data) + start, length));
  const std::string value = std::to_string(BoundaryValue(old, random));
  const size_t newSize = size - length + value.size();
  if (newSize > maxSize) return 0;
  std::memmove(data + start + value.size(), data + start + length, size - start - length);
  std::memcpy(data + start, value.data(), value.size());
  return newSize;
}

}  // namespace fuzzing
