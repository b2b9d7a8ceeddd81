/*
 * Finds a record by code or diagram number by scanning record 1 up to the table's count, so the
 * lowest match wins and 0 means none.
 */
#include "core/tables/lookups.h"

#include "core/tables/game_state.h"

namespace {

// Tables count from 1, so slot 0 is never compared and 0 can mean that nothing matched; a count of
// 0 or below returns 0 at once.
template <typename Table, typename Value>
int32_t FirstMatch(const Table& field, int32_t count, const Value& value) {
  for (int32_t i = 1; i <= count; ++i) {
    if (field[i] == value) return i;
  }
  return 0;
}

}  // namespace

int32_t FindLocoByDiagram(int32_t diagram) { return FirstMatch(Locos.LocoDiagram, Locos.LocoCount, diagram); }

int32_t FindDepartureByCode(const std::string& code) {
  return FirstMatch(Departures.DepCode, Departures.DepartureCount, code);
}

int32_t FindArrivalByCode(const std::string& code) { return FirstMatch(Arrivals.ArrCode, Arrivals.ArrivalCount, code); }

int32_t FindTrafficByCode(const std::string& code) {
  return FirstMatch(TrafficGroups.TrafficCode, TrafficGroups.TrafficCount, code);
}
