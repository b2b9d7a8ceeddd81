#include "core/rules/collieries.h"

#include <array>
#include <cstdlib>
#include <string>

#include "core/rules/arrivals.h"
#include "core/rules/portion_chains.h"
#include "core/rules/route_queries.h"
#include "core/services/messages.h"
#include "core/services/time_texts.h"
#include "core/tables/constant_tables.h"
#include "core/tables/game_state.h"
#include "core/tables/random.h"

namespace {

// A screen road's RoadTimer: set to this when new traffic comes under the
// screen, loading may start once it has stood 30 minutes (below 4800) and
// while more than 200 steps are left.
constexpr int32_t kUnderScreenSteps = 4890;
constexpr int32_t kLoadingLatestSteps = 4800;
constexpr int32_t kLoadingEarliestSteps = 200;
// Empties with more work than this left can still be loaded.
constexpr int32_t kEmptiesUsableSteps = 400;
// Steps until the used-up empties are cleared from their road.
constexpr int32_t kEmptiesUsedUpSteps = 30;
constexpr uint8_t kCoalEmpties = 13;

// The route elements from a colliery road towards the screens, locked while
// the empties are drawn through; where an element comes twice the later
// countdown stands.
struct TCollieryRoadElements {
  int32_t Road;
  std::array<int32_t, 3> Elements;  // the empties roads use the first two
};

// clang-format off
constexpr std::array<TCollieryRoadElements, 9> kCollieryRoadElements = {{
    // road   elements
    {  214,  {556, 553,   0}},
    {  215,  {557, 557,   0}},
    {  220,  {484, 484,   0}},
    {  207,  {546, 546, 536}},
    {  208,  {546, 546, 537}},
    {  209,  {547, 541, 538}},
    {  226,  {491, 491, 492}},
    {  227,  {491, 491, 493}},
    {  228,  {491, 491, 494}},
}};
// clang-format on

const std::array<int32_t, 3>& ElementsOf(int32_t road) {
  for (const TCollieryRoadElements& row : kCollieryRoadElements) {
    if (row.Road == road) return row.Elements;
  }
  static constexpr std::array<int32_t, 3> kNone{};
  return kNone;
}

std::string CollieryName(int32_t place) { return std::string(PlaceNames[place]) + "iery"; }

bool LocoOnRoad(int32_t road) {
  for (int32_t slot = 1; slot <= 4; ++slot) {
    if (Roads.RoadLocoSlots[road][slot] != 0) return true;
  }
  return false;
}

// The traffic of an empties road that can still be loaded from; else 0.
int32_t UsableEmpties(int32_t road) {
  if (Roads.RoadState[road] != rsTrafficWork) return 0;
  const int32_t t = std::abs(Roads.RoadOccupant[road]);
  if (t < 1 || t > TrafficGroups.TrafficCount) return 0;
  if (TrafficGroups.TrafficType[t] != kCoalEmpties || TrafficGroups.TrafficWorkTimer[t] <= kEmptiesUsableSteps)
    return 0;
  return t;
}

void StartLoading(int32_t firstScreen, int32_t screenCount, int32_t firstEmpties, int32_t emptiesCount, int32_t place,
                  int32_t element) {
  int32_t s = 0;
  for (int32_t r = firstScreen; r < firstScreen + screenCount; ++r) {
    if (Roads.RoadState[r] == rsCollieryLoading && Roads.RoadTimer[r] > kLoadingEarliestSteps &&
        Roads.RoadTimer[r] < kLoadingLatestSteps) {
      s = r;
    }
  }
  if (s == 0 || !RouteElementFree(element)) return;

  int32_t e = 0;
  int32_t empties = 0;
  for (int32_t r = firstEmpties; r < firstEmpties + emptiesCount; ++r) {
    const int32_t t = UsableEmpties(r);
    if (t != 0) {
      e = r;
      empties = t;
    }
  }
  if (e == 0) {
    ReportWarning(CollieryName(place) + " traffic waiting for available empties");
    return;
  }
  if (LocoOnRoad(e)) {
    ReportWarning("First please remove engine from empties road " + Roads.RoadCode[e]);
    return;
  }
  ReportWarning(CollieryName(place) + " traffic beginning loading");

  // The loaded wagons are recorded on the screen road's approach entry.
  const int32_t approach = ApproachEntryOf(s);
  Roads.RoadOccupant.Write(approach) = Roads.RoadOccupant[s];
  Roads.RoadState.Write(approach) = rsStock;
  Roads.RoadState.Write(s) = rsCollieryLoading;
  Roads.RoadTimer.Write(s) = StepsOfMinutes(20 + Random(20));
  TrafficGroups.TrafficWorkTimer.Write(empties) = kEmptiesUsedUpSteps;

  // Each element one step longer than the one before, from the empties road
  // to the screen.
  int32_t countdown = 31;
  for (int32_t i = 0; i < 2; ++i) RouteElements.ElementTimer.Write(ElementsOf(e)[i]) = countdown++;
  RouteElements.ElementTimer.Write(element) = countdown++;
  for (int32_t el : ElementsOf(s)) RouteElements.ElementTimer.Write(el) = countdown++;
}

void BringNewTraffic(int32_t firstScreen, int32_t screenCount, int32_t place) {
  int32_t f = 0;
  for (int32_t r = firstScreen; r < firstScreen + screenCount; ++r) {
    if (RoadClearForPlacement(r)) f = r;
  }
  const int32_t a = Places.PlaceNextFreightArrival[place];
  if (a == 0 || Arrivals.ArrTime[a] > Clock.GameTime + 60) return;
  if (f == 0) {
    ReportWarning(CollieryName(place) + " traffic waiting for free screen road");
    return;
  }
  Roads.RoadOccupant.Write(f) = Arrivals.ArrFirstPortion[a];
  Roads.RoadState.Write(f) = rsCollieryLoading;
  Roads.RoadTimer.Write(f) = kUnderScreenSteps;
  // The wagons stand on the screen road from now on: commands on them (such
  // as Assign) find their road through PortionRoad.
  SetPortionChainRoad(Arrivals.ArrFirstPortion[a], f);
  AdvancePlaceFreightArrival(place);
}

}  // namespace

void ServiceColliery(int32_t firstScreen, int32_t screenCount, int32_t firstEmpties, int32_t emptiesCount,
                     int32_t place, int32_t element) {
  StartLoading(firstScreen, screenCount, firstEmpties, emptiesCount, place, element);
  BringNewTraffic(firstScreen, screenCount, place);
}
