#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/tables/game_state.h"
#include "movement/route_legs.h"

// The move routines of the five areas, as one interpreter over each area's
// route table. A move command goes to the routine of its origin road; the
// routine tries the ways to the destination in their fixed order, and for a
// way tests every leg's check and every intermediate road before it sets
// anything. The first way that holds throughout is set leg by leg; when none
// holds the player loses a point. A command therefore starts every leg of
// one way or changes no route element at all.

// One area's route table: the ways of its move routines and the legs they
// are made of (legs sorted by from road, to road and path).
struct TAreaRouteTable {
  std::span<const TRouteWay> Ways;
  std::span<const TRouteLeg> Legs;
};

// The ways and legs of area's move routines.
TAreaRouteTable AreaRouteTable(TArea area);

// Roads numbered above this have no move routine (the exit la, the approach
// entries).
inline constexpr int32_t kLastRoutineOrigin = 251;

// The area whose move routine a command from origin to destination goes to:
// at a border road the higher area for a destination at or above the
// origin, the lower one below it. nullopt: origin has no routine.
std::optional<TArea> MoveRoutineArea(int32_t origin, int32_t destination);

// The route check of a leg: true when one of its element paths passes every
// test. Changes nothing. False for a leg the table does not hold.
bool RouteClear(const TAreaRouteTable& table, int32_t from, int32_t to);

// The route set of a leg: the first of its element paths that passes its
// tests is started (timed elements, countdown copies, then the staff).
void SetRoute(const TAreaRouteTable& table, int32_t from, int32_t to);

// The move routine of origin over table: the first way to destination that
// holds is set; none holding costs a point ("That route is not clear"); a
// destination the table does not list is "That isn't possible".
void MoveByRouteTable(const TAreaRouteTable& table, int32_t origin, int32_t destination);

// The roads of the way a command from origin to destination takes, origin
// first and destination last: the first way the tables can run (where a
// destination has alternatives, they pass the same lines that turn a train
// or carry a trip rule, which a test holds). Just the two roads when no
// routine lists the pair; the command is then refused when it is dispatched.
std::vector<int32_t> WayOfMove(int32_t origin, int32_t destination);

// The leg from road from to road to runs over a line that brings the train
// onto the to-road the other way round: it leaves the from-road and enters
// the to-road by the same side of the screen, so the loco that led is at
// the far end from where it started.
bool LegTurnsTrain(int32_t from, int32_t to);

// One move command, once validation has let it through: the move routine
// of origin's area for destination, or "That isn't possible" where there is
// none. Afterwards ElementTimer[0] is 0 again.
void DispatchMove(int32_t origin, int32_t destination);
