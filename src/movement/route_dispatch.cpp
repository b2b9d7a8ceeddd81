#include "movement/route_dispatch.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>
#include <vector>

#include "core/rules/route_queries.h"
#include "core/rules/scoring.h"
#include "movement/area_legs.h"
#include "movement/area_ways.h"
#include "movement/move_legs.h"

namespace {

// The origins of each area's plain move routines. Roads inside a range that
// have no routine are listed in kNoRoutine; the border roads in
// kBorderRoads.
struct TRoutineRange {
  int16_t First;
  int16_t Last;
  TArea Area;
};

// clang-format off
constexpr TRoutineRange kRoutineRanges[] = {
    // First  Last  Area
    {  1,  66, arNorth},
    { 70,  71, arNorth},
    { 74,  82, arNorth},
    { 83, 117, arMiddle},
    {119, 119, arMiddle},
    {122, 122, arSouth},       // UM2 runs only to UM3
    {123, 124, arMiddle},
    {127, 133, arMiddle},
    {134, 156, arSouth},
    {158, 158, arJunction},    // UM3 runs only on towards UM4
    {159, 160, arSouth},
    {161, 194, arJunction},
    {195, 235, arCollieries},
    {237, 251, arJunction},
};
// clang-format on

// A road where two areas meet has two move routines.
struct TBorderRoad {
  int16_t Road;
  TArea Lower;   // destinations numbered below the road
  TArea Higher;  // destinations numbered at or above it
};

// clang-format off
constexpr TBorderRoad kBorderRoads[] = {
    // Road  Lower         Higher
    { 67, arNorth,      arMiddle},    // P10
    { 68, arNorth,      arMiddle},    // PL9
    { 69, arNorth,      arMiddle},    // PL6
    { 72, arNorth,      arMiddle},    // PL3
    { 73, arNorth,      arMiddle},    // PL2
    {118, arMiddle,     arSouth},     // BCO
    {120, arMiddle,     arSouth},     // BNE
    {121, arMiddle,     arSouth},     // UL2
    {125, arMiddle,     arSouth},     // MH2
    {126, arMiddle,     arSouth},     // MH1
    {157, arSouth,      arJunction},  // UL3
    {236, arCollieries, arJunction},  // PMC
};
// clang-format on

// Origins with no move routine: nothing stands on road 0, the exits lead
// out of the layout, and the rest have no road code.
// clang-format off
constexpr int16_t kNoRoutine[] = {
      0,   2,   4,   6,   7,   8,  18,  19,  37,  49,  50,  63,  74,  80,  91, 102,
    132, 133, 150, 151, 153, 156, 165, 171, 172, 175, 176, 181, 182, 183, 190, 191,
    192, 193, 194, 197, 198, 204, 212, 218, 219, 224, 232, 235, 240, 243, 247, 250,
};
// clang-format on

// The legs whose line turns a train end for end. The colliery branch's
// single line leaves FM1 and enters MM1 both at their left ends, round the
// U at the screen's edge; the plan test finds these legs from the drawing
// and fails when this list differs.
struct TTurningLeg {
  int16_t From;
  int16_t To;
};

// clang-format off
constexpr TTurningLeg kTurningLegs[] = {
    // From  To
    {195,  196},  // FM1 to MM1
    {196,  195},  // MM1 to FM1
};
// clang-format on

bool ElementsFree(std::span<const int16_t> elements) {
  for (int16_t e : elements) {
    if (e == 0) break;
    if (!RouteElementFree(e)) return false;
  }
  return true;
}

bool PairsNearlyFree(std::span<const TElementPair> pairs) {
  for (const TElementPair& pair : pairs) {
    if (pair.A == 0) break;
    if (!RouteElementPairNearlyFree(pair.A, pair.B)) return false;
  }
  return true;
}

bool StaffTestHolds(TStaffTest test) {
  switch (test) {
    case stNone:
      return true;
    case stStaffAvailable:
      return StaffAvailable(kCollieryBranchStaff);
    case stStaffAvailableOrShunt:
      return StaffAvailableOrShunt(kCollieryBranchStaff);
  }
  return false;
}

// The check of one element path, in its order; later tests are not made
// once one fails.
bool PathClear(const TRouteLeg& path) {
  return ElementsFree(path.Free) && PairsNearlyFree(path.Pairs) && StaffTestHolds(path.Staff);
}

void CopyCountdowns(const TCopyGroup& group) {
  const auto& t = group.Targets;
  const auto n = std::find(t.begin(), t.end(), int16_t{0}) - t.begin();
  switch (n) {
    case 1:
      CopyRouteElementCountdown1(group.Source, t[0]);
      break;
    case 2:
      CopyRouteElementCountdown2(group.Source, t[0], t[1]);
      break;
    case 3:
      CopyRouteElementCountdown3(group.Source, t[0], t[1], t[2]);
      break;
    case 4:
      CopyRouteElementCountdown4(group.Source, t[0], t[1], t[2], t[3]);
      break;
    case 5:
      CopyRouteElementCountdown5(group.Source, t[0], t[1], t[2], t[3], t[4]);
      break;
    default:
      break;
  }
}

void SetPath(const TRouteLeg& path) {
  const auto& e = path.Timed;
  if (path.Long) {
    StartMove16(path.From, path.To, e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7], e[8], e[9], e[10], e[11], e[12],
                e[13], e[14], e[15]);
  } else {
    StartMove4(path.From, path.To, e[0], e[1], e[2], e[3]);
  }
  for (const TCopyGroup& group : path.Copies) {
    if (group.Source == 0) break;
    CopyCountdowns(group);
  }
  if (path.StaffSetting.Element != 0) {
    SetStaffBusy(kCollieryBranchStaff, path.StaffSetting.Element, path.StaffSetting.Extra);
  }
}

// The element paths of leg (from, to), in the order the set tries them.
std::vector<const TRouteLeg*> LegPaths(const TAreaRouteTable& table, int32_t from, int32_t to) {
  std::vector<const TRouteLeg*> paths;
  for (const TRouteLeg& leg : table.Legs) {
    if (leg.From == from && leg.To == to) paths.push_back(&leg);
  }
  return paths;
}

// The roads a way passes, origin first and destination last.
std::vector<int32_t> WayRoads(const TRouteWay& way) {
  std::vector<int32_t> roads{way.Origin};
  for (int16_t via : way.Via) {
    if (via == 0) break;
    roads.push_back(via);
  }
  roads.push_back(way.Destination);
  return roads;
}

// Every leg of the way has element lists in the table.
bool WayTabled(const TAreaRouteTable& table, const std::vector<int32_t>& roads) {
  for (size_t i = 0; i + 1 < roads.size(); ++i) {
    if (LegPaths(table, roads[i], roads[i + 1]).empty()) return false;
  }
  return true;
}

// Each leg's check, and after every leg but the last the road it ends on,
// stopping at the first that fails. The origin and the destination are not
// looked at.
bool WayClear(const TAreaRouteTable& table, const std::vector<int32_t>& roads) {
  for (size_t i = 0; i + 1 < roads.size(); ++i) {
    if (!RouteClear(table, roads[i], roads[i + 1])) return false;
    if (i + 2 < roads.size() && !RoadIsClear(roads[i + 1])) return false;
  }
  return true;
}

}  // namespace

TAreaRouteTable AreaRouteTable(TArea area) {
  switch (area) {
    case arSouth:
      return {SouthWays, SouthLegs};
    case arJunction:
      return {JunctionWays, JunctionLegs};
    case arCollieries:
      return {CollieriesWays, CollieriesLegs};
    case arNorth:
      return {NorthWays, NorthLegs};
    case arMiddle:
      return {MiddleWays, MiddleLegs};
  }
  return {};
}

std::optional<TArea> MoveRoutineArea(int32_t origin, int32_t destination) {
  if (origin < 0 || origin > kLastRoutineOrigin) return std::nullopt;
  if (std::find(std::begin(kNoRoutine), std::end(kNoRoutine), origin) != std::end(kNoRoutine)) return std::nullopt;
  for (const TBorderRoad& border : kBorderRoads) {
    if (border.Road == origin) return destination >= origin ? border.Higher : border.Lower;
  }
  for (const TRoutineRange& range : kRoutineRanges) {
    if (origin >= range.First && origin <= range.Last) return range.Area;
  }
  return std::nullopt;
}

std::vector<int32_t> WayOfMove(int32_t origin, int32_t destination) {
  const std::optional<TArea> area = MoveRoutineArea(origin, destination);
  if (area) {
    const TAreaRouteTable table = AreaRouteTable(*area);
    for (const TRouteWay& way : table.Ways) {
      if (way.Origin != origin || way.Destination != destination) continue;
      std::vector<int32_t> roads = WayRoads(way);
      if (WayTabled(table, roads)) return roads;
    }
  }
  return {origin, destination};
}

bool LegTurnsTrain(int32_t from, int32_t to) {
  return std::any_of(std::begin(kTurningLegs), std::end(kTurningLegs),
                     [&](const TTurningLeg& leg) { return leg.From == from && leg.To == to; });
}

bool RouteClear(const TAreaRouteTable& table, int32_t from, int32_t to) {
  for (const TRouteLeg* path : LegPaths(table, from, to)) {
    if (PathClear(*path)) return true;
  }
  return false;
}

void SetRoute(const TAreaRouteTable& table, int32_t from, int32_t to) {
  const std::vector<const TRouteLeg*> paths = LegPaths(table, from, to);
  if (paths.empty()) return;
  for (const TRouteLeg* path : paths) {
    if (PathClear(*path)) {
      SetPath(*path);
      return;
    }
  }
  // The way's check has passed, so a path holds; should an earlier leg of
  // the way have locked what this one tests, the leg still runs over its
  // first path rather than leave the way half set.
  SetPath(*paths.front());
}

void MoveByRouteTable(const TAreaRouteTable& table, int32_t origin, int32_t destination) {
  // A way one of whose legs has no element lists cannot be run; a
  // destination with no other way is refused like an unlisted one.
  std::vector<std::vector<int32_t>> ways;
  for (const TRouteWay& way : table.Ways) {
    if (way.Origin != origin || way.Destination != destination) continue;
    std::vector<int32_t> roads = WayRoads(way);
    if (WayTabled(table, roads)) ways.push_back(std::move(roads));
  }
  if (ways.empty()) {
    WarnNotPossible();
    return;
  }
  for (const std::vector<int32_t>& roads : ways) {
    if (!WayClear(table, roads)) continue;
    for (size_t i = 0; i + 1 < roads.size(); ++i) SetRoute(table, roads[i], roads[i + 1]);
    return;
  }
  PenaliseRouteNotClear();
}

void DispatchMove(int32_t origin, int32_t destination) {
  const std::optional<TArea> area = MoveRoutineArea(origin, destination);
  if (area) {
    MoveByRouteTable(AreaRouteTable(*area), origin, destination);
  } else {
    WarnNotPossible();
  }
  if (RouteElements.ElementTimer[0] != 0) RouteElements.ElementTimer.Write(0) = 0;
}
