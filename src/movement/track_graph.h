#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "movement/route_legs.h"
#include "movement/track_plan.h"

// The track of a plan read as a graph: every piece joins nodes (cell edges
// at the middle of a row) by the routes a train can take over it, and every
// road cell is a node at each of its two ends. A leg's elements are those of
// the shortest path between its two roads' cells.

// Directions of travel, 45 degrees apart: 0 right, 1 up-right, 2 up,
// 3 up-left, 4 left, 5 down-left, 6 down, 7 down-right.
using TDirection = int8_t;
inline constexpr TDirection dirRight = 0;
inline constexpr TDirection dirLeft = 4;

// One way over a piece, read from From to To (it is also run the other way).
struct TTrackRoute {
  TTrackNode From;
  TTrackNode To;
  TDirection Leave;   // direction of travel leaving From
  TDirection Arrive;  // direction of travel arriving at To
  std::vector<int16_t> Elements;    // in running order From to To
  std::vector<TElementPair> Pairs;  // the line crossed, tested as a crossing pair
  // Diagonals crossed inside the cell, by element and piece (filled by the graph).
  std::vector<std::pair<int16_t, int32_t>> Crossed;
  int32_t Piece;                    // index in the plan's track; -1 for a join
  // A diagonal's cell and whether it rises; two diagonals of opposite slope
  // in one cell cross there (a three-way cell, or pieces drawn over each other).
  int8_t CellCol = 0;
  int8_t CellRow = 0;
  int8_t Slope = 0;  // 1 rising, -1 falling, 0 not a diagonal
};

// The routes over one piece, from its geometry alone. Edge marks, arrows and
// junction shapes with an undrawn end give none.
std::vector<TTrackRoute> PieceRoutes(const TTrackPiece& piece);

// Where the pen stands after the piece is drawn.
TTrackNode PenAfter(const TTrackPiece& piece);

// A path from one road cell to another.
struct TTrackPath {
  std::vector<int16_t> Elements;  // running order; consecutive repeats merged
  std::vector<TElementPair> Pairs;
  // Diagonals the path crosses inside a cell.
  struct TCrossing {
    int16_t At;       // the path's element there
    int16_t Crossed;  // the element crossed
    int32_t Piece;    // the piece crossed
    friend bool operator==(const TCrossing&, const TCrossing&) = default;
  };
  std::vector<TCrossing> Crossings;
  std::vector<int32_t> Pieces;    // in running order
  std::vector<TTrackNode> Nodes;  // in running order, from cell end to cell end
  bool RepeatsElement = false;    // an element met again further on
};

class TTrackGraph {
 public:
  explicit TTrackGraph(const TAreaPlan& plan);

  // Every path from a cell end of `from` to a cell end of `to` that leaves
  // and enters the cells outward and inward, turns by at most 45 degrees at
  // each node, never runs over an element of another area, never passes a
  // node twice and touches no other road's cell.
  std::vector<TTrackPath> Paths(int32_t from, int32_t to) const;

  bool HasRoad(int32_t road) const;
  // Problems found while reading the plan (roads sharing a node, roads
  // drawn twice); empty when the plan is sound.
  const std::vector<std::string>& Faults() const { return faults_; }
  const std::vector<TTrackRoute>& Routes() const { return routes_; }

 private:
  struct TIncidence {
    int32_t Route;
    bool Forward;
  };
  struct TRoadEnd {
    int32_t Road;
    TDirection Outward;
  };
  using TNodeKey = std::pair<int8_t, int8_t>;

  void Search(TNodeKey node, TDirection arrived, int32_t to, std::vector<TNodeKey>& visited,
              std::vector<std::pair<int32_t, bool>>& steps, std::vector<TTrackPath>& found) const;
  TTrackPath MakePath(const std::vector<std::pair<int32_t, bool>>& steps) const;

  uint8_t area_;
  std::vector<TTrackRoute> routes_;
  std::map<TNodeKey, std::vector<TIncidence>> incidences_;
  // Usually one road a node; an entry's label and the exit's marker written
  // right after it on a single line share their outer end.
  std::map<TNodeKey, std::vector<TRoadEnd>> roadEnds_;
  std::map<int32_t, std::vector<TNodeKey>> endsOfRoad_;
  std::vector<std::string> faults_;
};

// A leg as derived from the plan.
struct TDerivedLeg {
  TRouteLeg Leg{};
  TTrackPath Path;
  // A leg given with alternative paths: the paths of its rows 2 and 3, in
  // order (Path holds that of row 1).
  std::vector<TTrackPath> Alternatives;
  std::string Fault;  // empty when the derivation found one shortest path
};

// The check and set of a leg that runs over the path: the check tests every
// element of the path in running order, the diagonals it crosses inside a
// cell, the plan's foul tests and, at a junction shape, the line crossed as
// a pair; the set times the last element of each of up to 4 groups of
// consecutive elements and copies that countdown to the rest of its group
// and to the diagonals crossed in it, so that a leg over the crossed line
// finds the crossing locked even when its own lists do not test ours.
TRouteLeg LegFromPath(int32_t from, int32_t to, const TTrackPath& path,
                      std::span<const TFoulTest> fouls, std::string& fault);

TDerivedLeg DeriveLeg(const TAreaPlan& plan, const TTrackGraph& graph, int32_t from, int32_t to);

// The distinct legs (from, to) of the area's ways, in the order first used.
std::vector<std::pair<int16_t, int16_t>> AreaLegKeys(std::span<const TRouteWay> ways);

// The route table of an area: every given leg as it stands, every other
// leg as derived, sorted by from, to and path; and what the derivation
// found for every leg, given ones included.
struct TAreaLegs {
  std::vector<TRouteLeg> Legs;
  std::map<std::pair<int16_t, int16_t>, TDerivedLeg> Derived;
  std::vector<std::string> Faults;
};
TAreaLegs BuildAreaLegs(const TAreaPlan& plan);
