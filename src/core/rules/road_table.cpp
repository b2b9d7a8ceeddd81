#include "core/rules/road_table.h"

#include "core/rules/roads.h"
#include "core/tables/capacity.h"
#include "core/tables/road_table_rows.h"

void AddRoad(TRoadKind kind, int32_t slots, int32_t length, const std::string& code) {
  CheckCapacity(Roads.RoadCount + 1, kRoadEntryCount, "roads");
  const int32_t r = ++Roads.RoadCount;
  Roads.RoadKind[r] = kind;
  Roads.RoadSlotCount.Write(r) = slots;
  Roads.RoadLength[r] = length;
  Roads.RoadCode[r] = code.substr(0, kRoadCodeLength);
  Roads.RoadArea[r] = RoadAreaByNumber(r);
  Roads.RoadPlace[r] = RoadPlaceByNumber(r);
  ClearRoad(r);
}

void BuildRoadTable() {
  // Area and place are keyed by the running count, so the table is always
  // built whole, from empty, in number order.
  Roads.RoadCount = 0;
  for (int32_t r = 1; r <= kLastRoad; ++r) {
    const TRoadTableRow& row = RoadTableRows[r];
    AddRoad(row.Kind, row.SlotCount, row.Length, std::string(row.Code));
  }
  for (int32_t r = 1; r <= kLastRoad; ++r) AddRoad(rkSiding, 4, 10, "aaa");
}
