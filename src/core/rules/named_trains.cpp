/*
 * Names the day's trains from a table of inclusive code ranges held in the shared NamedTrains
 * table. AssignTrainNames rebuilds that table for the session's day kind, then looks up every
 * arrival and departure code in it. The table is 1-based and its count is reset before each build,
 * so repeated calls do not pile up entries.
 */
#include "core/rules/named_trains.h"

#include <array>
#include <string_view>

#include "core/tables/capacity.h"
#include "core/tables/game_state.h"

namespace {

struct TNamedTrainRow {
  std::string_view Code1;
  std::string_view Code2;
  std::string_view Name;
};

// Weekdays and Saturdays.
constexpr std::array<TNamedTrainRow, 6> kNamedTrainRows = {{
    // code1   code2   name
    {"213A", "213B", "The Bon Accord"},
    {"212C", "212D", "The Bon Accord"},
    {"413C", "413D", "The Granite City"},
    {"861C", "861D", "The Granite City"},
    {"850A", "850B", "The Saint Mungo"},
    {"418C", "418D", "The Saint Mungo"},
}};

// The name of the last table entry whose range holds code, else empty. Codes
// compare by character codes.
std::string TrainNameOf(const std::string& code) {
  std::string name;
  for (int32_t i = 1; i <= NamedTrains.NamedTrainCount; ++i) {
    // Every entry is tested, so a later match overrides an earlier one. For example, "413C" lies
    // in "413C".."413D" and gets "The Granite City", while "413E" sorts above "413D" and gets
    // empty.
    if (NamedTrains.NamedTrainCode1[i] <= code && code <= NamedTrains.NamedTrainCode2[i]) {
      name = NamedTrains.NamedTrainName[i];
    }
  }
  return name;
}

}  // namespace

void AddNamedTrain(const std::string& code1, const std::string& code2, const std::string& name) {
  // Checked for count + 1 before the count grows; e is then that new index.
  CheckCapacity(NamedTrains.NamedTrainCount + 1, kNamedTrainCapacity, "named trains");
  const int32_t e = ++NamedTrains.NamedTrainCount;
  NamedTrains.NamedTrainCode1[e] = code1.substr(0, kTrainCodeLength);
  NamedTrains.NamedTrainCode2[e] = code2.substr(0, kTrainCodeLength);
  NamedTrains.NamedTrainName[e] = name.substr(0, kTrainNameLength);
}

void BuildNamedTrainTable() {
  NamedTrains.NamedTrainCount = 0;
  if (Session.DayKind != dkWeekday && Session.DayKind != dkSaturday) return;
  for (const TNamedTrainRow& row : kNamedTrainRows) {
    AddNamedTrain(std::string(row.Code1), std::string(row.Code2), std::string(row.Name));
  }
}

void AssignTrainNames() {
  BuildNamedTrainTable();
  for (int32_t a = 1; a <= Arrivals.ArrivalCount; ++a) {
    Arrivals.ArrTrainName.Write(a) = TrainNameOf(Arrivals.ArrCode[a]);
  }
  for (int32_t d = 1; d <= Departures.DepartureCount; ++d) {
    Departures.DepTrainName.Write(d) = TrainNameOf(Departures.DepCode[d]);
  }
}
