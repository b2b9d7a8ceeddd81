#include "fuzz/field_mutator.h"

#include <cstring>
#include <optional>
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

// A saved game's lines, and where its roads' and its locos' lines stand by
// the counts in its head, read as the loader reads them: line 3 holds the
// light-engine and loco-need counts, line 4 the departures, locos, traffic,
// arrivals and portions.
class TSavedLines {
 public:
  TSavedLines(const uint8_t* data, size_t size) {
    size_t start = 0;
    for (size_t i = 0; i < size; ++i) {
      if (data[i] != '\n') continue;
      lines_.emplace_back(reinterpret_cast<const char*>(data) + start, i + 1 - start);
      start = i + 1;
    }
    if (start < size) lines_.emplace_back(reinterpret_cast<const char*>(data) + start, size - start);
    const auto count = [this](size_t line, int index) { return Field(line, index).value_or(-1); };
    const int64_t lightEngines = count(2, 9);
    const int64_t needs = count(2, 10);
    const int64_t departures = count(3, 0);
    locos_ = count(3, 1);
    const int64_t traffic = count(3, 2);
    const int64_t arrivals = count(3, 3);
    const int64_t portions = count(3, 4);
    for (const int64_t c : {lightEngines, needs, departures, locos_, traffic, arrivals, portions}) {
      if (c < 0 || c > kPortionCapacity) return;
    }
    firstRoad_ = static_cast<size_t>(4 + needs + kLastPlace + 2 * arrivals + 3 * departures + traffic + portions);
    firstLoco_ = firstRoad_ + static_cast<size_t>(kRoadEntryCount + kRouteElementCount + 1 + lightEngines +
                                                  kReturningLocoCapacity);
    valid_ = firstLoco_ + 2 * static_cast<size_t>(locos_) <= lines_.size();
  }

  bool Valid() const { return valid_; }
  int32_t LocoCount() const { return static_cast<int32_t>(locos_); }
  size_t RoadLine(int32_t entry) const { return firstRoad_ + static_cast<size_t>(entry - 1); }
  size_t LocoLine(int32_t l) const { return firstLoco_ + 2 * static_cast<size_t>(l - 1); }

  // The number in blank-separated field index (from 0) of a line.
  std::optional<int64_t> Field(size_t line, int index) const {
    const std::optional<std::pair<size_t, size_t>> at = FieldAt(line, index);
    if (!at) return std::nullopt;
    const std::string text = lines_[line].substr(at->first, at->second);
    const std::vector<std::pair<size_t, size_t>> number =
        NumericFields(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    if (number.size() != 1 || text.size() > 18) return std::nullopt;
    return std::stoll(text);
  }

  void SetField(size_t line, int index, int64_t value) {
    const std::optional<std::pair<size_t, size_t>> at = FieldAt(line, index);
    if (at) lines_[line].replace(at->first, at->second, std::to_string(value));
  }

  // Answers the new size, or 0 when the lines do not fit in maxSize.
  size_t Write(uint8_t* data, size_t maxSize) const {
    size_t size = 0;
    for (const std::string& line : lines_) size += line.size();
    if (size > maxSize) return 0;
    size_t at = 0;
    for (const std::string& line : lines_) {
      std::memcpy(data + at, line.data(), line.size());
      at += line.size();
    }
    return size;
  }

 private:
  std::optional<std::pair<size_t, size_t>> FieldAt(size_t line, int index) const {
    if (line >= lines_.size()) return std::nullopt;
    const std::string& text = lines_[line];
    size_t pos = 0;
    for (int i = 0;; ++i) {
      pos = text.find_first_not_of(" \t\r\n", pos);
      if (pos == std::string::npos) return std::nullopt;
      size_t end = text.find_first_of(" \t\r\n", pos);
      if (end == std::string::npos) end = text.size();
      if (i == index) return std::make_pair(pos, end - pos);
      pos = end;
    }
  }

  std::vector<std::string> lines_;
  int64_t locos_ = 0;
  size_t firstRoad_ = 0;
  size_t firstLoco_ = 0;
  bool valid_ = false;
};

// The fields of a road's line: the couplings of both ends, the seven slots,
// then the occupants, the timer, the length and the states.
constexpr int kSlotField = 7;  // + the slot
constexpr int kTimerField = 17;
constexpr int kStateField = 19;
// The field of a loco's first line that holds its LocoLocation.
constexpr int kLocationField = 2;

// A loco the file has standing on a road other than r (its LocoLocation a
// road, not an approach), or any loco of the roster when a few draws find
// none.
int32_t LocoStandingElsewhere(const TSavedLines& file, int32_t r, std::mt19937& random) {
  std::uniform_int_distribution<int32_t> loco(1, file.LocoCount());
  int32_t l = loco(random);
  for (int32_t tries = 0; tries < 20; ++tries, l = loco(random)) {
    const int64_t at = file.Field(file.LocoLine(l), kLocationField).value_or(0);
    if (at >= 1 && at <= kLastRoad && at != r) break;
  }
  return l;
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

size_t EditRoadMoveInFlight(uint8_t* data, size_t size, size_t maxSize, std::mt19937& random) {
  TSavedLines file(data, size);
  if (!file.Valid()) return 0;
  const int32_t r = std::uniform_int_distribution<int32_t>(1, kLastRoad)(random);
  const size_t road = file.RoadLine(r);
  const size_t approach = file.RoadLine(r + kLastRoad);
  // A timer that runs out within the steps a loaded game plays in the fuzz
  // target; which of the leg's other writes come with it is drawn, from
  // none (a settled road given a timer) to all.
  file.SetField(road, kTimerField, std::uniform_int_distribution<int32_t>(1, 6)(random));
  const uint32_t more = random() % 4;
  if (more >= 1) file.SetField(road, kStateField, random() % (rsJoinedDeparture + 1));
  if (more >= 2 && file.LocoCount() > 0) {
    const int32_t l = LocoStandingElsewhere(file, r, random);
    const int32_t slot = std::uniform_int_distribution<int32_t>(1, 4)(random);
    file.SetField(approach, kSlotField + slot, l);
    // A loco spot or turntable holds its one loco in slot 1 while it turns
    // or leaves, and its approach records the same loco.
    if (more == 3) {
      file.SetField(approach, kSlotField + 1, l);
      file.SetField(road, kSlotField + 1, l);
    }
  }
  return file.Write(data, maxSize);
}

}  // namespace fuzzing
