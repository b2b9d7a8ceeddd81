/*
 * Reads an area plan's track as a graph of routes between cell-edge nodes, searches it for paths
 * between road cells, and turns a chosen path into a route leg. BuildAreaLegs drives the work: it
 * builds one TTrackGraph, collects the distinct (from, to) legs of the plan's ways, and calls
 * DeriveLeg for each. DeriveLeg asks the graph for every path, then either picks the single
 * shortest one or checks the plan's given alternatives against them. LegFromPath then fills the
 * leg's test lists, timed groups and copy calls. The graph's search runs depth first, backtracking
 * over shared visited and step lists.
 */
#include "movement/track_graph.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace {

// Adding 4 turns a direction by 180 degrees: 1 (up-right) gives 5 (down-left), and 6 (down) gives
// 10 % 8 = 2 (up).
TDirection Reverse(TDirection direction) { return static_cast<TDirection>((direction + 4) % 8); }

// A train may go on from one piece to the next when its direction changes by
// 45 degrees at most; anything sharper would be a reversal.
bool CanContinue(TDirection arrived, TDirection leave) {
  // The +8 keeps the difference non-negative for directions 0 to 7. Arriving at 7 and leaving at 0
  // gives (0 - 7 + 8) % 8 = 1, which is allowed; arriving at 0 and leaving at 6 gives 6, which is
  // rejected.
  const int32_t turn = (leave - arrived + 8) % 8;
  return turn == 0 || turn == 1 || turn == 7;
}

// Columns and rows are narrowed to int8_t, so plan coordinates must fit that range.
TTrackNode Node(int32_t col, int32_t row) {
  return {static_cast<int8_t>(col), static_cast<int8_t>(row)};
}

TTrackRoute Route(TTrackNode from, TTrackNode to, TDirection leave, TDirection arrive,
                  std::vector<int16_t> elements) {
  // Zero entries are dropped, so a zero element slot adds nothing to the route. Pairs and Crossed
  // start empty, and Piece stays -1 until the graph constructor sets it; joins keep -1.
  std::erase(elements, 0);
  return {from, to, leave, arrive, std::move(elements), {}, {}, -1};
}

template <typename T>
void AddOnce(std::vector<T>& items, const T& item) {
  if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
}

std::string LegName(int32_t from, int32_t to) {
  return "leg " + std::to_string(from) + " to " + std::to_string(to);
}

// Joins elements with single spaces, e.g. {12, 7} gives "12 7"; an empty list gives an empty
// string.
std::string ElementText(const std::vector<int16_t>& elements) {
  std::string text;
  for (int16_t element : elements) {
    if (!text.empty()) text += ' ';
    text += std::to_string(element);
  }
  return text;
}

}  // namespace

// Rows grow downward: a rising route goes from row r to row r - 1 with direction 1.
std::vector<TTrackRoute> PieceRoutes(const TTrackPiece& piece) {
  const int32_t c = piece.Col;
  const int32_t r = piece.Row;
  const auto& e = piece.Elements;
  std::vector<TTrackRoute> routes;
  switch (piece.Kind) {
    case tpStraight:
      // One element covers the whole straight, however many columns Length spans.
      routes.push_back(Route(Node(c, r), Node(c + piece.Length, r), 0, 0, {e[0]}));
      break;
    case tpRising: routes.push_back(Route(Node(c, r), Node(c + 1, r - 1), 1, 1, {e[0]})); break;
    // A falling piece starts one row up, at r - 1, and descends to row r.
    case tpFalling: routes.push_back(Route(Node(c, r - 1), Node(c + 1, r), 7, 7, {e[0]})); break;
    case tpVertical:
      // The vertical runs down column c + 1 with direction 6, from row r - 1 to row r.
      routes.push_back(Route(Node(c + 1, r - 1), Node(c + 1, r), 6, 6, {e[0]}));
      break;
    case tpUpAndStraight:
      routes.push_back(Route(Node(c, r), Node(c + 1, r), 0, 0, {e[0]}));
      routes.push_back(Route(Node(c, r), Node(c + 1, r - 1), 1, 1, {e[1]}));
      break;
    case tpDownAndStraight:
      routes.push_back(Route(Node(c, r), Node(c + 1, r), 0, 0, {e[0]}));
      routes.push_back(Route(Node(c, r - 1), Node(c + 1, r), 7, 7, {e[1]}));
      break;
    case tpThreeWay:
      routes.push_back(Route(Node(c, r), Node(c + 1, r), 0, 0, {e[0]}));
      routes.push_back(Route(Node(c, r), Node(c + 1, r - 1), 1, 1, {e[1]}));
      routes.push_back(Route(Node(c, r - 1), Node(c + 1, r), 7, 7, {e[2]}));
      break;
    case tpJunctionUp:
    case tpJunctionDown: {
      // By slot, e[0] and e[1] run the straight, e[2] and e[3] the diagonal, and e[4] and e[5] the
      // two optional turnout routes, where zero means absent.
      const int16_t a = e[0], b = e[1], u = e[2], l = e[3], c1 = e[4], c2 = e[5];
      const bool up = piece.Kind == tpJunctionUp;
      TTrackRoute straight = Route(Node(c, r), Node(c + 2, r), 0, 0, {a, b});
      // The crossed diagonal's elements from left to right.
      straight.Pairs.push_back(up ? TElementPair{u, l} : TElementPair{l, u});
      routes.push_back(straight);
      // Without both diagonal ends drawn, only the straight is routed, and it still carries its
      // crossing pair.
      if (!piece.UpperEnd || !piece.LowerEnd) break;
      // JunctionUp: the diagonal falls from the upper left to the lower
      // right; JunctionDown: it rises from the lower left to the upper right.
      TTrackRoute diagonal = up ? Route(Node(c, r - 1), Node(c + 2, r + 1), 7, 7, {u, l})
                                : Route(Node(c, r + 1), Node(c + 2, r - 1), 1, 1, {l, u});
      // The diagonal in turn tests the straight's two elements as a pair.
      diagonal.Pairs.push_back({a, b});
      routes.push_back(diagonal);
      if (c1 != 0) {
        // For JunctionUp this route starts on the diagonal at the upper left, heading 7, and
        // arrives on the straight heading right, running over e[2], e[4] and then e[1].
        routes.push_back(up ? Route(Node(c, r - 1), Node(c + 2, r), 7, 0, {u, c1, b})
                            : Route(Node(c, r), Node(c + 2, r - 1), 0, 1, {a, c1, u}));
      }
      if (c2 != 0) {
        routes.push_back(up ? Route(Node(c, r), Node(c + 2, r + 1), 0, 7, {a, c2, l})
                            : Route(Node(c, r + 1), Node(c + 2, r), 1, 0, {l, c2, b}));
      }
      break;
    }
    case tpEdgeMark:
    case tpArrow: break;
  }
  // Only one-column, one-row moves are marked as diagonals; junction diagonals span two columns
  // and keep Slope 0. Rising (3,5)->(4,4) gives rise 1 and cell (3,5); falling (3,4)->(4,5) gives
  // rise -1 and the same cell (3,5). The two are later found to cross.
  for (TTrackRoute& route : routes) {
    const int32_t rise = route.From.Row - route.To.Row;
    if (route.To.Col - route.From.Col == 1 && (rise == 1 || rise == -1)) {
      route.CellCol = route.From.Col;
      route.CellRow = static_cast<int8_t>(std::max(route.From.Row, route.To.Row));
      route.Slope = static_cast<int8_t>(rise);
    }
  }
  return routes;
}

// The pen stays on the piece's row for every kind; junctions advance two columns, and straights,
// edge marks and arrows advance by Length.
TTrackNode PenAfter(const TTrackPiece& piece) {
  switch (piece.Kind) {
    case tpStraight:
    case tpEdgeMark:
    case tpArrow: return Node(piece.Col + piece.Length, piece.Row);
    case tpJunctionUp:
    case tpJunctionDown: return Node(piece.Col + 2, piece.Row);
    default: return Node(piece.Col + 1, piece.Row);
  }
}

// Order matters here. Piece routes come first, so the crossing and straight checks see only piece
// routes. Joins are appended after those checks, then incidences cover every route, and road ends
// come last.
TTrackGraph::TTrackGraph(const TAreaPlan& plan) : area_(plan.Area) {
  for (size_t i = 0; i < plan.Track.size(); ++i) {
    for (TTrackRoute& route : PieceRoutes(plan.Track[i])) {
      // This plan index is what MakePath records in Pieces and what crossings name as the crossed
      // piece.
      route.Piece = static_cast<int32_t>(i);
      routes_.push_back(std::move(route));
    }
  }
  // Diagonals of opposite slope in one cell cross: each tests the other.
  std::map<TNodeKey, std::vector<size_t>> diagonals;
  for (size_t i = 0; i < routes_.size(); ++i) {
    if (routes_[i].Slope != 0) diagonals[{routes_[i].CellCol, routes_[i].CellRow}].push_back(i);
  }
  // Same-slope pairs are skipped, including a route with itself, so each of two crossing diagonals
  // gets the other's elements tagged with the other's piece.
  for (const auto& [cell, inCell] : diagonals) {
    for (size_t a : inCell) {
      for (size_t b : inCell) {
        if (routes_[a].Slope == routes_[b].Slope) continue;
        for (int16_t element : routes_[b].Elements) {
          AddOnce(routes_[a].Crossed, std::pair{element, routes_[b].Piece});
        }
      }
    }
  }
  // A piece that ends in the middle of a straight would look joined to it
  // without being so.
  for (const TTrackRoute& route : routes_) {
    // Only level, non-diagonal routes count as straights here. With a straight from column 2 to 6
    // on row 3, an end at (4,3) is a fault, but ends at (2,3) or (6,3) are not. Each offending end
    // adds one fault.
    for (const TTrackRoute& straight : routes_) {
      if (straight.From.Row != straight.To.Row || straight.Slope != 0) continue;
      for (const TTrackNode& end : {route.From, route.To}) {
        if (end.Row == straight.From.Row && end.Col > straight.From.Col &&
            end.Col < straight.To.Col) {
          faults_.push_back("a piece ends inside the straight at column " +
                            std::to_string(straight.From.Col) + ", row " +
                            std::to_string(straight.From.Row));
        }
      }
    }
  }
  // Joins become routes with no elements, running right in both Leave and Arrive; with no elements
  // they are never foreign to the area.
  for (const TTrackJoin& join : plan.Joins) {
    routes_.push_back(Route(Node(join.FromCol, join.FromRow), Node(join.ToCol, join.ToRow),
                            dirRight, dirRight, {}));
  }
  // Every route is listed at both of its end nodes: Forward at From, and backward at To.
  for (size_t i = 0; i < routes_.size(); ++i) {
    const TTrackRoute& route = routes_[i];
    incidences_[{route.From.Col, route.From.Row}].push_back({static_cast<int32_t>(i), true});
    incidences_[{route.To.Col, route.To.Row}].push_back({static_cast<int32_t>(i), false});
  }
  // An exit's marker written right after an entry's label on the same row
  // ends the same single line: the entry's track runs on through the marker,
  // so both roads meet it at the marker's outer edge.
  std::map<int16_t, TNodeKey> throughMarker;  // label's road -> the marker's outer end
  // A marker counts when it starts on the same row exactly where the label's span ends.
  for (const TRoadCell& label : plan.Cells) {
    if (label.Form != rcArrivalLabel) continue;
    const TCellSpan span = RoadCellSpan(label);
    for (const TRoadCell& marker : plan.Cells) {
      const TCellSpan markerSpan = RoadCellSpan(marker);
      if (marker.Form == rcRoadMarker && markerSpan.Row == span.Row && markerSpan.First == span.End) {
        throughMarker[label.Road] = {markerSpan.End, span.Row};
      }
    }
  }
  // True when the node is the outer marker end that some label's road has been moved to.
  const auto sharedEnd = [&](TNodeKey node) {
    return std::any_of(throughMarker.begin(), throughMarker.end(),
                       [&](const auto& entry) { return entry.second == node; });
  };
  // A road seen before is reported, and the whole second cell is ignored.
  for (const TRoadCell& cell : plan.Cells) {
    if (endsOfRoad_.contains(cell.Road)) {
      faults_.push_back("road " + std::to_string(cell.Road) + " is drawn twice");
      continue;
    }
    const TCellSpan span = RoadCellSpan(cell);
    TNodeKey ends[] = {{span.First, span.Row}, {span.End, span.Row}};
    // The label's right end moves to the marker's outer end, so the label's road reaches over the
    // marker.
    if (auto through = throughMarker.find(cell.Road); through != throughMarker.end()) {
      ends[1] = through->second;
    }
    const TDirection outward[] = {dirLeft, dirRight};
    for (int32_t end = 0; end < 2; ++end) {
      std::vector<TRoadEnd>& here = roadEnds_[ends[end]];
      // Sharing is accepted only at a through-marker end that holds exactly one road facing the
      // same way; there, both the marker's road and the label's moved end face right. Any other
      // occupant is a fault, yet the end is still recorded.
      const bool shared = sharedEnd(ends[end]) && here.size() == 1 && here[0].Outward == outward[end];
      if (!here.empty() && !shared) {
        faults_.push_back("roads " + std::to_string(here[0].Road) + " and " +
                          std::to_string(cell.Road) + " share a cell end");
      }
      here.push_back({cell.Road, outward[end]});
      endsOfRoad_[cell.Road].push_back(ends[end]);
    }
  }
}

bool TTrackGraph::HasRoad(int32_t road) const { return endsOfRoad_.contains(road); }

std::vector<TTrackPath> TTrackGraph::Paths(int32_t from, int32_t to) const {
  std::vector<TTrackPath> found;
  auto ends = endsOfRoad_.find(from);
  // Unknown roads, or a road to itself, give no paths.
  if (ends == endsOfRoad_.end() || !endsOfRoad_.contains(to) || from == to) return found;
  // roadEnds_ has an entry at every node listed in endsOfRoad_, since both are filled together, so
  // at() finds it. The road's Outward direction seeds the search, so the first route must leave
  // within 45 degrees of it.
  for (const TNodeKey& start : ends->second) {
    // Each start gets fresh visited and step lists.
    std::vector<TNodeKey> visited{start};
    std::vector<std::pair<int32_t, bool>> steps;
    for (const TRoadEnd& roadEnd : roadEnds_.at(start)) {
      if (roadEnd.Road == from) Search(start, roadEnd.Outward, to, visited, steps, found);
    }
  }
  return found;
}

void TTrackGraph::Search(TNodeKey node, TDirection arrived, int32_t to,
                         std::vector<TNodeKey>& visited,
                         std::vector<std::pair<int32_t, bool>>& steps,
                         std::vector<TTrackPath>& found) const {
  auto here = incidences_.find(node);
  if (here == incidences_.end()) return;
  for (const TIncidence& incidence : here->second) {
    const TTrackRoute& route = routes_[incidence.Route];
    // A route run backward leaves opposite to its Arrive and arrives opposite to its Leave: a
    // rising route (1, 1) run backward leaves and arrives at 5.
    const TDirection leave = incidence.Forward ? route.Leave : Reverse(route.Arrive);
    const TDirection arrive = incidence.Forward ? route.Arrive : Reverse(route.Leave);
    if (!CanContinue(arrived, leave)) continue;
    // A route with any element outside area_ is never used; a join has no elements, so it always
    // passes.
    const bool foreign = std::any_of(route.Elements.begin(), route.Elements.end(),
                                     [this](int16_t e) { return !ElementInArea(area_, e); });
    if (foreign) continue;
    const TTrackNode next = incidence.Forward ? route.To : route.From;
    const TNodeKey key{next.Col, next.Row};
    if (std::find(visited.begin(), visited.end(), key) != visited.end()) continue;
    steps.push_back({incidence.Route, incidence.Forward});
    // Any road-end node stops this branch. It records a path only for the destination road entered
    // inward: a left end faces 4, Reverse(4) = 0, so arriving at 0, 1 or 7 is accepted.
    auto end = roadEnds_.find(key);
    if (end != roadEnds_.end()) {
      // A road cell ends the path: the destination when entered inward,
      // otherwise a road the path must not touch.
      for (const TRoadEnd& roadEnd : end->second) {
        if (roadEnd.Road == to && CanContinue(arrive, Reverse(roadEnd.Outward))) {
          found.push_back(MakePath(steps));
        }
      }
    } else {
      // Visited and steps are pushed and popped around the recursion, so they hold only the
      // current chain and other branches may reuse these nodes.
      visited.push_back(key);
      Search(key, arrive, to, visited, steps, found);
      visited.pop_back();
    }
    steps.pop_back();
  }
}

// Nodes begins at the first route's starting end. An element equal to the previous one is merged,
// which happens where adjacent routes share one. An element met again later is dropped and sets
// RepeatsElement.
TTrackPath TTrackGraph::MakePath(const std::vector<std::pair<int32_t, bool>>& steps) const {
  TTrackPath path;
  for (const auto& [index, forward] : steps) {
    const TTrackRoute& route = routes_[index];
    if (path.Nodes.empty()) path.Nodes.push_back(forward ? route.From : route.To);
    path.Nodes.push_back(forward ? route.To : route.From);
    std::vector<int16_t> elements = route.Elements;
    if (!forward) std::reverse(elements.begin(), elements.end());
    for (int16_t element : elements) {
      if (!path.Elements.empty() && path.Elements.back() == element) continue;
      if (std::find(path.Elements.begin(), path.Elements.end(), element) != path.Elements.end()) {
        path.RepeatsElement = true;
        continue;
      }
      path.Elements.push_back(element);
    }
    for (const TElementPair& pair : route.Pairs) AddOnce(path.Pairs, pair);
    for (const auto& [element, piece] : route.Crossed) {
      // Only one-column diagonals get Crossed entries, and each of those is built with a single
      // element, so At is that route's element.
      AddOnce(path.Crossings, TTrackPath::TCrossing{route.Elements.front(), element, piece});
    }
    // Joins, with Piece -1, are left out of Pieces.
    if (route.Piece >= 0) path.Pieces.push_back(route.Piece);
  }
  return path;
}

// On a fault the message goes into fault and the leg comes back with only From, To and Path = 1
// set, every other array still zeroed by leg{}.
TRouteLeg LegFromPath(int32_t from, int32_t to, const TTrackPath& path,
                      std::span<const TFoulTest> fouls, std::string& fault) {
  TRouteLeg leg{};
  leg.From = static_cast<int16_t>(from);
  leg.To = static_cast<int16_t>(to);
  leg.Path = 1;
  const std::vector<int16_t>& elements = path.Elements;
  const int32_t n = static_cast<int32_t>(elements.size());
  if (n == 0) {
    fault = "the path has no elements";
    return leg;
  }
  if (n > 24) {
    fault = "the path has more than 24 elements";
    return leg;
  }
  // Free lists the path's elements in running order, then the crossed diagonals, then foul tests
  // given for exactly this from-to direction, with duplicates dropped. Slots past the end stay
  // zero.
  std::vector<int16_t> free = elements;
  for (const auto& crossing : path.Crossings) AddOnce(free, crossing.Crossed);
  for (const TFoulTest& foul : fouls) {
    if (foul.From == from && foul.To == to) AddOnce(free, foul.Element);
  }
  if (free.size() > leg.Free.size() || path.Pairs.size() > leg.Pairs.size()) {
    fault = "the check has too many tests";
    return leg;
  }
  std::copy(free.begin(), free.end(), leg.Free.begin());
  std::copy(path.Pairs.begin(), path.Pairs.end(), leg.Pairs.begin());

  // Groups of consecutive elements, about three elements a group as the
  // given legs time them (one timed element in three, to the nearest, at
  // least one and at most four), the earlier groups taking the odd ones; each
  // group stays locked until the train has passed its last element, which
  // is the one timed. A leg thus takes as long as the given legs of its
  // length, whichever way it runs.
  const int32_t groups = std::clamp((n + 1) / 3, 1, 4);
  std::vector<std::pair<int16_t, std::vector<int16_t>>> copies;
  std::vector<int16_t> crossedLocked;  // a line crossed twice is locked once
  int32_t next = 0;
  for (int32_t g = 0; g < groups; ++g) {
    const int32_t size = n / groups + (g < n % groups ? 1 : 0);
    const int16_t head = elements[next + size - 1];
    leg.Timed[g] = head;
    // The group's elements other than its timed last one receive its countdown.
    std::vector<int16_t> targets(elements.begin() + next, elements.begin() + next + size - 1);
    // A crossed diagonal joins the group holding its At element, unless the path itself runs over
    // that diagonal or an earlier group already took it.
    for (const auto& [at, crossed, piece] : path.Crossings) {
      const bool inGroup = std::find(elements.begin() + next, elements.begin() + next + size, at) !=
                           elements.begin() + next + size;
      const bool onPath = std::find(elements.begin(), elements.end(), crossed) != elements.end();
      const bool locked = std::find(crossedLocked.begin(), crossedLocked.end(), crossed) !=
                          crossedLocked.end();
      if (inGroup && !onPath && !locked) {
        targets.push_back(crossed);
        crossedLocked.push_back(crossed);
      }
    }
    // At most 5 targets a copy call.
    for (size_t k = 0; k < targets.size(); k += 5) {
      copies.push_back({head, std::vector<int16_t>(targets.begin() + static_cast<std::ptrdiff_t>(k),
                                                   targets.begin() + static_cast<std::ptrdiff_t>(
                                                                         std::min(k + 5, targets.size())))});
    }
    next += size;
  }
  if (copies.size() > leg.Copies.size()) {
    fault = "the set has too many copy calls";
    return leg;
  }
  for (size_t i = 0; i < copies.size(); ++i) {
    leg.Copies[i].Source = copies[i].first;
    std::copy(copies[i].second.begin(), copies[i].second.end(), leg.Copies[i].Targets.begin());
  }
  return leg;
}

namespace {

std::set<int16_t> ElementSet(const std::vector<int16_t>& elements) {
  return {elements.begin(), elements.end()};
}

// A leg given with alternative paths: the elements each row locks must be
// those of one path of the track, and every shortest path must be one of
// the rows, so that the given paths are the ways the track offers.
TDerivedLeg DeriveAlternatives(const TAreaPlan& plan, int32_t from, int32_t to,
                               std::vector<const TRouteLeg*> rows,
                               const std::vector<TTrackPath>& paths, size_t shortest) {
  TDerivedLeg derived;
  // After sorting, the rows must be numbered 1, 2, 3 and so on; rows numbered 1 and 3 fail at the
  // second row.
  std::sort(rows.begin(), rows.end(),
            [](const TRouteLeg* a, const TRouteLeg* b) { return a->Path < b->Path; });
  std::vector<std::set<int16_t>> rowElements;
  for (size_t k = 0; k < rows.size(); ++k) {
    if (rows[k]->Path != static_cast<int8_t>(k + 1)) {
      derived.Fault = "the given paths are not numbered 1 to " + std::to_string(rows.size());
      return derived;
    }
    // Locked elements are compared as sets, so order and duplicates do not matter, and paths that
    // repeat an element never match.
    const std::set<int16_t> locked = ElementSet(LegLockedElements(*rows[k]));
    auto match = std::find_if(paths.begin(), paths.end(), [&](const TTrackPath& path) {
      return !path.RepeatsElement && ElementSet(path.Elements) == locked;
    });
    if (match == paths.end()) {
      derived.Fault = "given path " + std::to_string(k + 1) + " is no path of the track";
      return derived;
    }
    if (k == 0) {
      derived.Path = *match;
    } else {
      derived.Alternatives.push_back(*match);
    }
    rowElements.push_back(locked);
  }
  // Any shortest path whose element set differs from every row's is a fault, while a shortest path
  // with a known set in another order passes.
  for (const TTrackPath& path : paths) {
    if (path.Elements.size() != shortest) continue;
    if (std::find(rowElements.begin(), rowElements.end(), ElementSet(path.Elements)) ==
        rowElements.end()) {
      derived.Fault = "a shortest path is none of the given ones [" + ElementText(path.Elements) + "]";
      return derived;
    }
  }
  // The leg is built from row 1's path; BuildAreaLegs keeps the given rows in the table and uses
  // this leg only for its record.
  derived.Leg = LegFromPath(from, to, derived.Path, plan.Fouls, derived.Fault);
  return derived;
}

}  // namespace

TDerivedLeg DeriveLeg(const TAreaPlan& plan, const TTrackGraph& graph, int32_t from, int32_t to) {
  TDerivedLeg derived;
  std::vector<TTrackPath> paths = graph.Paths(from, to);
  if (paths.empty()) {
    derived.Fault = "no path";
    return derived;
  }
  // Length means the merged element count, not the number of nodes or routes.
  size_t shortest = paths.front().Elements.size();
  for (const TTrackPath& path : paths) shortest = std::min(shortest, path.Elements.size());
  std::vector<const TRouteLeg*> rows;
  for (const TRouteLeg& leg : plan.GivenLegs) {
    if (leg.From == from && leg.To == to) rows.push_back(&leg);
  }
  // Two or more given rows mean alternative paths; with none or one, a single shortest path must
  // stand out.
  if (rows.size() > 1) return DeriveAlternatives(plan, from, to, rows, paths, shortest);
  std::vector<TTrackPath> candidates;
  std::set<std::vector<int16_t>> seen;
  for (TTrackPath& path : paths) {
    // Paths with identical element sequences, e.g. through different joins, count once.
    if (path.Elements.size() == shortest && seen.insert(path.Elements).second) {
      candidates.push_back(std::move(path));
    }
  }
  // Choices match the leg in either direction. Each one keeps only the candidates that run over
  // its element, so the choices together may leave none.
  if (candidates.size() > 1) {
    for (const TLegChoice& choice : plan.Choices) {
      const bool forLeg = (choice.From == from && choice.To == to) ||
                          (choice.From == to && choice.To == from);
      if (!forLeg) continue;
      std::erase_if(candidates, [&](const TTrackPath& path) {
        return std::find(path.Elements.begin(), path.Elements.end(), choice.Element) ==
               path.Elements.end();
      });
    }
  }
  // The fault names the count and lists each remaining candidate's elements.
  if (candidates.size() != 1) {
    derived.Fault = std::to_string(candidates.size()) + " equally short paths";
    for (const TTrackPath& path : candidates) derived.Fault += " [" + ElementText(path.Elements) + "]";
    return derived;
  }
  derived.Path = std::move(candidates.front());
  // The repeat check runs only on the chosen path, after ties are settled.
  if (derived.Path.RepeatsElement) {
    derived.Fault = "the path runs over an element twice";
    return derived;
  }
  derived.Leg = LegFromPath(from, to, derived.Path, plan.Fouls, derived.Fault);
  return derived;
}

// The Via list ends at its first zero: Origin 3, Via {5, 0, 8}, Destination 9 gives (3,5) and
// (5,9).
std::vector<std::pair<int16_t, int16_t>> AreaLegKeys(std::span<const TRouteWay> ways) {
  std::vector<std::pair<int16_t, int16_t>> keys;
  for (const TRouteWay& way : ways) {
    std::vector<int16_t> roads{way.Origin};
    for (int16_t via : way.Via) {
      if (via == 0) break;
      roads.push_back(via);
    }
    roads.push_back(way.Destination);
    for (size_t i = 0; i + 1 < roads.size(); ++i) AddOnce(keys, std::pair{roads[i], roads[i + 1]});
  }
  return keys;
}

TAreaLegs BuildAreaLegs(const TAreaPlan& plan) {
  TAreaLegs result;
  const TTrackGraph graph(plan);
  // The graph's own faults come first in the list.
  result.Faults = graph.Faults();
  const std::vector<std::pair<int16_t, int16_t>> keys = AreaLegKeys(plan.Ways);
  for (const TRouteLeg& given : plan.GivenLegs) {
    // Such a given leg is only reported; Legs is filled per key, so it never enters the table.
    if (std::find(keys.begin(), keys.end(), std::pair{given.From, given.To}) == keys.end()) {
      result.Faults.push_back(LegName(given.From, given.To) + ": given but used by no way");
    }
  }
  for (const auto& [from, to] : keys) {
    TDerivedLeg derived = DeriveLeg(plan, graph, from, to);
    if (!derived.Fault.empty()) result.Faults.push_back(LegName(from, to) + ": " + derived.Fault);
    // Given rows are kept as they stand even when derivation fails; a derived leg enters only when
    // it has no fault.
    bool given = false;
    for (const TRouteLeg& leg : plan.GivenLegs) {
      if (leg.From == from && leg.To == to) {
        result.Legs.push_back(leg);
        given = true;
      }
    }
    if (!given && derived.Fault.empty()) result.Legs.push_back(derived.Leg);
    // Derived gets an entry for every key, given or not.
    result.Derived[{from, to}] = std::move(derived);
  }
  std::sort(result.Legs.begin(), result.Legs.end(), [](const TRouteLeg& a, const TRouteLeg& b) {
    return std::tie(a.From, a.To, a.Path) < std::tie(b.From, b.To, b.Path);
  });
  return result;
}
