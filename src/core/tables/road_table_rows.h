#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/tables/game_state.h"

// The static description of one numbered road of the layout, as
// BuildRoadTable enters it.
struct TRoadTableRow {
  // Three characters, blank-padded on the right ("DU "); exits in lower
  // case ("dd "); "aaa" = the road has no code. Compared over all three
  // characters, case included.
  std::string_view Code;
  TRoadKind Kind;
  // Loco slots in use: 4 (two at each end), 1 on loco spots and turntables,
  // 5 or 7 on shed roads (a queue).
  int32_t SlotCount;
  // In vehicles; 0 on shed roads, loco spots and turntables.
  int32_t Length;
  // TArea, the diagram screen the road lies on: 0 North, 1 Middle, 2 South,
  // 3 Junction, 4 Collieries.
  uint8_t Area;
  // TPlace 12..31 the road belongs to; 0 = no place.
  int32_t Place;
};

// Roads 1..254, indexed by road number. Row 0 is an all-zero sentinel so
// that the index is the road number.
extern const std::array<TRoadTableRow, 255> RoadTableRows;

// Area and place depend on the road number alone; these are the rules that
// AddRoad applies to every entry it fills, approach entries 255..508
// included (they fall to Middle and to no place). The rows above carry the
// same values so that the table reads whole.
uint8_t RoadAreaByNumber(int32_t road);
int32_t RoadPlaceByNumber(int32_t road);
