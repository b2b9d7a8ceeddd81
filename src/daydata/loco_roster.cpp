/*
 * Builds the loco roster and places a day's locos, each from its row table taken strictly in row
 * order. Every row is passed to the builder or placer that its Rule or Kind selects, with only the
 * columns that case uses.
 */
#include "daydata/loco_roster.h"

#include <string>

#include "core/rules/builders.h"
#include "core/rules/placement.h"
#include "core/tables/game_state.h"

namespace {

void AddRosterLoco(const TLocoRosterRow& row) {
  const std::string shed(row.Shed);
  // A Rule outside these three cases adds no loco for its row.
  switch (row.Rule) {
    case nrFixed:
      AddLoco(row.Diagram, row.Class, std::string(row.Numbers[0]), shed);
      break;
    case nrChooseOfFour:
      AddLocoChoosingNumber(row.Diagram, row.Class, std::string(row.Numbers[0]), std::string(row.Numbers[1]),
                            std::string(row.Numbers[2]), std::string(row.Numbers[3]), shed);
      break;
    case nrPrefixAndRange:
      AddLocoNumberedInRange(row.Diagram, row.Class, std::string(row.Prefix), row.Base, row.Range, shed);
      break;
  }
}

}  // namespace

void BuildLocoRoster() {
  Locos.LocoCount = 0;
  // Row order decides who draws first among locos that share their candidates.
  for (const TLocoRosterRow& row : LocoRosterRows) AddRosterLoco(row);
}

void PutLocosFromRows(std::span<const TLocoStartRow> rows) {
  for (const TLocoStartRow& row : rows) {
    // Slot and Condition are read only for lsOnRoadSlot, and LastRoad only for lsOnRandomShedRoad.
    // A Kind outside these two cases places nothing.
    switch (row.Kind) {
      case lsOnRoadSlot:
        PutLocoOnRoadSlot(row.Diagram, row.Road, row.Slot, row.Condition);
        break;
      case lsOnRandomShedRoad:
        PutLocoByDiagramOnRandomRoad(row.Diagram, row.Road, row.LastRoad);
        break;
    }
  }
}

void PutWeekdayLocos() { PutLocosFromRows(WeekdayLocoStartRows); }
void PutSaturdayLocos() { PutLocosFromRows(SaturdayLocoStartRows); }
void PutSundayLocos() { PutLocosFromRows(SundayLocoStartRows); }
