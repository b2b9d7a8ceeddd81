/*
 * Returns a road's label by scanning the five area plans in order; the first marker or
 * arrival-label cell for that road wins, otherwise the result is empty.
 */
#include "movement/area_plans.h"

std::string_view RoadScreenLabel(int32_t road) {
  for (const TAreaPlan* plan : {&NorthPlan(), &MiddlePlan(), &SouthPlan(), &JunctionPlan(), &CollieriesPlan()}) {
    for (const TRoadCell& cell : plan->Cells) {
      if (cell.Road == road && (cell.Form == rcRoadMarker || cell.Form == rcArrivalLabel)) return cell.Text;
    }
  }
  return {};
}
