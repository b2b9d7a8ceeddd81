#include "core/rules/state_invariants.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>

#include "core/rules/loco_slots.h"
#include "core/rules/roads.h"
#include "core/services/messages.h"
#include "core/tables/game_state.h"
#include "core/tables/road_state_sets.h"

namespace invariants {

namespace {

std::string Loco(int32_t l) {
  return "loco " + std::to_string(l) + " (" + Locos.LocoNumber[l] + ")";
}

std::string Entry(int32_t r) {
  if (r > kLastRoad) {
    return "approach of road " + std::to_string(r - kLastRoad) + " (" + Roads.RoadCode[r - kLastRoad] + ")";
  }
  return "road " + std::to_string(r) + " (" + Roads.RoadCode[r] + ")";
}

// The road an entry belongs to: the road itself, or the road it approaches.
int32_t RoadOfEntry(int32_t r) { return r > kLastRoad ? r - kLastRoad : r; }

// With no move or work timed on the road, its slots and its approach's
// slots are settled: every loco there is where its LocoLocation says.
bool Settled(int32_t r) { return Roads.RoadTimer[RoadOfEntry(r)] == 0; }

// What the move rules leave behind them, each a rule of its own.
//
// A stale outgoing record: a road's approach entry is the record of what
// comes to the road or leaves it, and lives only while a move or work is
// timed on the road. Once the road is settled, the locos, state and
// couplings still written there are what last left it; they stay until the
// next move from the road writes a new record, and name nobody's place.
bool StaleRecord(int32_t r) { return r > kLastRoad && Settled(r); }

// The slots an entry may use. A loco that leaves a shed road is recorded
// on the road's approach in the slot it had in the road's queue, which may
// lie beyond the approach's own four.
int32_t SlotsOfEntry(int32_t r) {
  const int32_t road = RoadOfEntry(r);
  if (r > kLastRoad && Roads.RoadKind[road] == rkShedRoad) {
    return std::max(Roads.RoadSlotCount[r], Roads.RoadSlotCount[road]);
  }
  return Roads.RoadSlotCount[r];
}

bool Lists(int32_t entry, int32_t l) {
  for (int32_t k = 1; k <= SlotsOfEntry(entry); ++k) {
    if (Roads.RoadLocoSlots[entry][k] == l) return true;
  }
  return false;
}

// What a road of one kind is ever left holding between two steps by the
// rules that act on it: its states while settled and while a move or work is
// timed on it, whether it takes a second content, and whether locos stand in
// its own slots; and what the end of a timed move does with the locos, by
// the state the road is timed in (CompleteRoadTimer), without looking where
// they stand: puts the locos its approach records onto the road (the record
// is an incoming one; at an exit, off the layout), takes the locos its
// approach records off the road (an outgoing one), or clears the road's own
// slots whole. A state in none of the three leaves the road's slots as they
// are and reads no record.
struct TKindHolds {
  TRoadStates Settled;
  TRoadStates Timed;
  bool SecondContent;
  bool OwnLocos;
  TRoadStates Lands;
  TRoadStates TakesOff;
  TRoadStates Clears;
};

// An entry holds the arrival admitted to it: waiting, moving off or leaving
// its engine to go, the last two timed; when the timer runs out the entry is
// cleared and its occupant taken for the arrival that has gone, so it is
// always an arrival. An exit holds something only while a run onto it is
// timed, a train approaching or a light engine arriving, listed on its
// approach; the step clears a settled exit at once, moving none of its locos
// and judging none of its trains. Shed roads, loco spots and turntables hold
// locos and no train; each of their states but the empty one ends with its
// timer, and only a turntable turns a loco. A track road may hold anything
// but a turn, whose end clears the road whole.
//
// What lands: a train approaching and locos arriving; on a track road also a
// loco that has changed ends, whose new places its approach holds after the
// road's slots are cleared. What is taken off: on a track road, the locos
// that left it, with a train or from one (a train standing after an arrival
// at its place has a cleared approach, which takes nothing); on a shed road,
// the loco at the front or back that left. What is cleared: an entry, after
// the arrival moved off it; a road passed over; a loco spot or turntable the
// loco left.
constexpr TRoadStates kLocoRoadMoves = StatesOf({rsEmpty, rsApproaching, rsLocoArriving, rsThroughMove});
constexpr TRoadStates kTrackRoad = kEveryState & ~StatesOf({rsTurning});
constexpr TRoadStates kArrivingStates = StatesOf({rsApproaching, rsLocoArriving});
constexpr TRoadStates kTrackLands = kArrivingStates | StatesOf({rsLocoChangingEnds});
constexpr TRoadStates kTrackTakesOff =
    StatesOf({rsEmpty, rsArrival, rsDeparture, rsStock, rsTrafficWork, rsVacating, rsJoinedDeparture});
constexpr TRoadStates kTrackClears = StatesOf({rsLocoChangingEnds, rsTurning, rsThroughMove});
constexpr TRoadStates kShedLands = StatesOf({rsLocoArriving});
constexpr TRoadStates kShedClears = StatesOf({rsThroughMove});
constexpr TRoadStates kShedTakesOff = kEveryState & ~(kShedLands | kShedClears);
constexpr TRoadStates kSpotClears = kEveryState & ~(kArrivingStates | StatesOf({rsTurning}));
// A track road's states whose end takes a train off the road, or an engine
// off its train, with an engine that leaves: a move started them, and its
// outgoing record lists that engine.
constexpr TRoadStates kEngineLeaves =
    StatesOf({rsDeparture, rsStock, rsTrafficWork, rsVacating, rsJoinedDeparture});
// clang-format off
constexpr TKindHolds kKindHolds[] = {
    //                   settled                          timed                                   second own    lands            takes off       clears
    /* rkEntry       */ {StatesOf({rsEmpty, rsArrival}),  StatesOf({rsArrival, rsVacating}),      false, true,  0,               0,              kEveryState},
    /* rkExit        */ {StatesOf({rsEmpty}),             kArrivingStates,                        false, false, kArrivingStates, 0,              kEveryState},
    /* rkPlatform    */ {kTrackRoad,                      kTrackRoad,                             true,  true,  kTrackLands,     kTrackTakesOff, kTrackClears},
    /* rkLoop        */ {kTrackRoad,                      kTrackRoad,                             true,  true,  kTrackLands,     kTrackTakesOff, kTrackClears},
    /* rkShedRoad    */ {StatesOf({rsEmpty}),             kLocoRoadMoves,                         false, true,  kShedLands,      kShedTakesOff,  kShedClears},
    /* rkLocoSpot    */ {StatesOf({rsEmpty}),             kLocoRoadMoves,                         false, true,  kArrivingStates, 0,              kSpotClears},
    /* rkSiding      */ {kTrackRoad,                      kTrackRoad,                             true,  true,  kTrackLands,     kTrackTakesOff, kTrackClears},
    /* rkTurntable   */ {StatesOf({rsEmpty}),             kLocoRoadMoves | StatesOf({rsTurning}), false, true,  kArrivingStates, 0,              kSpotClears},
    /* rkRunningLine */ {kTrackRoad,                      kTrackRoad,                             true,  true,  kTrackLands,     kTrackTakesOff, kTrackClears},
};
// clang-format on
static_assert(std::size(kKindHolds) == rkRunningLine + 1, "a row for every road kind");

const TKindHolds& HoldsOf(int32_t r) { return kKindHolds[Roads.RoadKind[r]]; }

// A platform, loop, siding or running line: the roads trains and stock stand on.
bool IsTrackRoad(int32_t r) {
  const TRoadKind kind = Roads.RoadKind[r];
  return kind == rkPlatform || kind == rkLoop || kind == rkSiding || kind == rkRunningLine;
}

// A loco on the move: the road it leaves (its origin, or a road it moves on
// from) keeps listing it until its own timer runs out, while its location is
// already where it goes: the incoming record of the road it goes to, which
// lists it with the move onto that road timed, or, once landed there before
// the origin's timer ran out, that road, which lists it while the origin's
// outgoing record still records its leaving. Such a listing is not a place,
// as long as the end of the origin's timer never puts the loco anywhere: a
// listing on an incoming record is landed on the road, and one in a road's
// own slots stays there unless the road's timer takes the loco off or
// clears the road.
bool LeaverStillListed(int32_t l, int32_t r) {
  const int32_t road = RoadOfEntry(r);
  if (Settled(r)) return false;
  const int32_t at = Locos.LocoLocation[l];
  if (at == r || at < 1 || at > kRoadEntryCount || at == road || at == ApproachEntryOf(road)) return false;
  const TKindHolds& holds = HoldsOf(road);
  const TRoadState state = Roads.RoadState[road];
  const bool endTakesItAway = r > kLastRoad ? !InStates(holds.Lands, state)
                                            : InStates(holds.Clears, state) ||
                                                  (InStates(holds.TakesOff, state) && Lists(ApproachEntryOf(road), l));
  if (!endTakesItAway) return false;
  if (at > kLastRoad) return !Settled(at) && Lists(at, l);
  return Lists(at, l) && Lists(ApproachEntryOf(road), l);
}

// A parked state: while locos arrive on a road (state 7) or leave it (state
// 8), the road's own state waits on its approach entry and its occupant stays
// on the road; the approach's state names the road's occupant.
int32_t OccupantNamedBy(int32_t r) {
  if (r > kLastRoad) {
    const int32_t road = r - kLastRoad;
    const TRoadState own = Roads.RoadState[road];
    if (own == rsLocoArriving || own == rsVacating) return Roads.RoadOccupant[road];
  }
  return Roads.RoadOccupant[r];
}

// A loco still booked on the arrival that occupies entry r may already
// stand in r's slots (a train running in at the start of the day keeps its
// loco booked on the arrival until it lands).
bool BookedOnOccupyingArrival(int32_t l, int32_t r) {
  if (Roads.RoadState[r] != rsArrival) return false;
  const int32_t a = Roads.RoadOccupant[r];
  return (Locos.LocoLocation[l] == LocoOfArrivalLocation(a) && Arrivals.ArrLoco[a] == l) ||
         (Locos.LocoLocation[l] == SecondLocoOfArrivalLocation(a) && Arrivals.ArrPilot[a] == l);
}

// A linked list of portions through next and previous links: the links agree
// both ways, stay within the table, and no list runs round in a circle. (The
// checks run after every step of whole days in the unoptimised test build,
// so the hot loops read the tables through plain pointers.)
std::string CheckPortionList(const char* what, const int32_t* next, const int32_t* prev) {
  const int32_t n = Portions.PortionCount;
  const auto fault = [what](int32_t p, const std::string& text) {
    return std::string(what) + ": portion " + std::to_string(p) + text;
  };
  for (int32_t p = 1; p <= n; ++p) {
    const int32_t after = next[p];
    const int32_t before = prev[p];
    if (after < 0 || after > n || before < 0 || before > n) return fault(p, " links outside the table");
    if (after == p || before == p) return fault(p, " links to itself");
    if (after != 0 && prev[after] != p) {
      return fault(p, " is followed by " + std::to_string(after) + ", whose previous is " +
                          std::to_string(prev[after]));
    }
    if (before != 0 && next[before] != p) {
      return fault(p, " follows " + std::to_string(before) + ", whose next is " + std::to_string(next[before]));
    }
  }
  // With the links agreeing, every list is a line or a circle; a circle has no head.
  bool reached[kPortionCapacity + 1] = {};
  for (int32_t p = 1; p <= n; ++p) {
    if (prev[p] != 0) continue;
    for (int32_t q = p; q != 0; q = next[q]) reached[q] = true;
  }
  for (int32_t p = 1; p <= n; ++p) {
    if (!reached[p]) return fault(p, " is in a circular list");
  }
  return {};
}


}  // namespace

// Every loco stands in at most one slot, its LocoLocation agrees with the
// slots, and every location is one the encoding allows. While a move is timed
// on a road, a loco may be listed on the road and on an approach at once and
// may carry either as its location; a loco on the move may still be listed
// by the roads it leaves; a stale outgoing record lists nobody.
std::string CheckLocoSlots() {
  int32_t firstSeen[kLocoCapacity + 1] = {};
  for (int32_t r = 1; r <= kRoadEntryCount; ++r) {
    if (StaleRecord(r)) continue;
    const int32_t* slots = Roads.RoadLocoSlots[r].data();
    for (int32_t k = 1; k <= kLocoSlotCount; ++k) {
      const int32_t v = slots[k];
      if (v == 0) continue;
      const auto where = [r, k] { return "slot " + std::to_string(k) + " of " + Entry(r); };
      if (k > SlotsOfEntry(r)) return where() + " holds " + std::to_string(v) + " beyond the road's slots";
      if (v == kNoLocoYet) {
        const int32_t a = Roads.RoadOccupant[r];
        const bool waitingForLoco =
            r <= kLastRoad && Roads.RoadKind[r] == rkEntry && Roads.RoadState[r] == rsArrival &&
            (Arrivals.ArrLoco[a] == kNoLocoYet || Arrivals.ArrPilot[a] == kNoLocoYet);
        if (!waitingForLoco) return where() + " holds \"no loco yet\" without an arrival waiting for its loco";
        continue;
      }
      if (!IsRosterLoco(v)) return where() + " holds " + std::to_string(v) + ", no loco of the roster";
      if (LeaverStillListed(v, r)) continue;
      if (firstSeen[v] != 0 && (Settled(firstSeen[v]) || Settled(r))) {
        return Loco(v) + " stands in " + Entry(firstSeen[v]) + " and again in " + where();
      }
      if (firstSeen[v] == 0) firstSeen[v] = r;
      const int32_t at = Locos.LocoLocation[v];
      if (at == r || BookedOnOccupyingArrival(v, r)) continue;
      const int32_t road = RoadOfEntry(r);
      if (!Settled(r) && (at == road || at == ApproachEntryOf(road))) continue;
      return Loco(v) + " in " + where() + " has LocoLocation " + std::to_string(at);
    }
  }
  for (int32_t l = 1; l <= Locos.LocoCount; ++l) {
    const int32_t at = Locos.LocoLocation[l];
    if (at >= 1 && at <= kRoadEntryCount) {
      if (StaleRecord(at)) {
        return Loco(l) + " has LocoLocation " + std::to_string(at) + ", the approach of a road with nothing timed";
      }
      bool inSlots = false;
      for (int32_t k = 1; k <= SlotsOfEntry(at) && !inSlots; ++k) inSlots = Roads.RoadLocoSlots[at][k] == l;
      const int32_t other = at > kLastRoad ? at - kLastRoad : ApproachEntryOf(at);
      for (int32_t k = 1; k <= SlotsOfEntry(other) && !inSlots && !Settled(at); ++k) {
        inSlots = Roads.RoadLocoSlots[other][k] == l;
      }
      if (!inSlots) return Loco(l) + " has LocoLocation " + std::to_string(at) + " but stands in none of its slots";
    } else if (const int32_t a = ArrivalOfLocoLocation(at); a != 0) {
      if (a > Arrivals.ArrivalCount) {
        return Loco(l) + " is booked on arrival " + std::to_string(a) + " beyond the table";
      }
    } else if (const int32_t a2 = SecondArrivalOfLocoLocation(at); a2 != 0) {
      if (a2 > Arrivals.ArrivalCount) {
        return Loco(l) + " is second loco of arrival " + std::to_string(a2) + " beyond the table";
      }
    } else if (at == GoneWithDepartureLocation(0)) {
      // A light engine that ran off the layout unbooked went with no departure.
    } else if (const int32_t d = DepartureOfLocoLocation(at); d != 0) {
      if (d > Departures.DepartureCount) {
        return Loco(l) + " has gone with departure " + std::to_string(d) + " beyond the table";
      }
    } else if (at != 0) {
      return Loco(l) + " has LocoLocation " + std::to_string(at) + ", which means nothing";
    }
  }
  return {};
}

std::string CheckPortionChains() {
  std::string fault = CheckPortionList("chain", Portions.PortionNextInChain.data(), Portions.PortionPrevInChain.data());
  if (fault.empty()) {
    fault = CheckPortionList("formation", Portions.PortionNextOfDeparture.data(),
                             Portions.PortionPrevOfDeparture.data());
  }
  return fault;
}

std::string CheckCounts() {
  struct TCount {
    const char* Name;
    int32_t Count;
    int32_t Capacity;
  };
  const TCount counts[] = {
      {"ArrivalCount", Arrivals.ArrivalCount, kLastArrivalWithLocoLocation},
      {"DepartureCount", Departures.DepartureCount, kDepartureCapacity},
      {"TrafficCount", TrafficGroups.TrafficCount, kTrafficCapacity},
      {"PortionCount", Portions.PortionCount, kPortionCapacity},
      {"LocoCount", Locos.LocoCount, kLocoCapacity},
      {"LocoNeedCount", LocoNeeds.LocoNeedCount, kLocoNeedCapacity},
      {"LightEngineDepCount", LightEngineDeps.LightEngineDepCount, kLightEngineDepCapacity},
      {"ReturningLocoCount", ReturningLocos.ReturningLocoCount, kReturningLocoCapacity},
      {"NamedTrainCount", NamedTrains.NamedTrainCount, kNamedTrainCapacity},
      {"MessageHistoryIndex", MessageHistory.MessageHistoryIndex, kMessageHistorySize},
  };
  for (const TCount& c : counts) {
    if (c.Count < 0 || c.Count > c.Capacity) {
      return std::string(c.Name) + " is " + std::to_string(c.Count) + ", capacity " + std::to_string(c.Capacity);
    }
  }
  if (Roads.RoadCount != kRoadEntryCount) return "RoadCount is " + std::to_string(Roads.RoadCount);
  return {};
}

// What each road's occupants are, by its states, exists in its table.
std::string CheckOccupants() {
  const auto within = [](TRoadState state, int32_t o) {
    switch (state) {
      case rsEmpty: return true;
      case rsArrival: return o >= 1 && o <= Arrivals.ArrivalCount;
      case rsDeparture:
      case rsJoinedDeparture: return o >= 1 && o <= Departures.DepartureCount;
      case rsCollieryLoading:
      case rsStock: return o >= 1 && o <= Portions.PortionCount;
      case rsTrafficWork: return std::abs(o) >= 1 && std::abs(o) <= TrafficGroups.TrafficCount;
      default: return state <= rsJoinedDeparture;
    }
  };
  for (int32_t r = 1; r <= kRoadEntryCount; ++r) {
    if (StaleRecord(r)) continue;
    if (!within(Roads.RoadState[r], OccupantNamedBy(r))) {
      return Entry(r) + " in state " + std::to_string(Roads.RoadState[r]) + " has occupant " +
             std::to_string(OccupantNamedBy(r));
    }
    if (Roads.RoadState2[r] != rsEmpty && !within(Roads.RoadState2[r], Roads.RoadOccupant2[r])) {
      return Entry(r) + " in second state " + std::to_string(Roads.RoadState2[r]) + " has second occupant " +
             std::to_string(Roads.RoadOccupant2[r]);
    }
  }
  return {};
}

// Countdowns never run below 0 (a traffic work timer's -1 means not started).
std::string CheckTimers() {
  const int32_t* elements = RouteElements.ElementTimer.data();
  for (int32_t e = 0; e <= kRouteElementCount; ++e) {
    if (elements[e] < 0) return "ElementTimer of element " + std::to_string(e) + " is " + std::to_string(elements[e]);
  }
  if (RouteElements.StaffTimer[1] < 0) return "StaffTimer is " + std::to_string(RouteElements.StaffTimer[1]);
  const int32_t* roads = Roads.RoadTimer.data();
  for (int32_t r = 1; r <= kRoadEntryCount; ++r) {
    if (roads[r] < 0) return "RoadTimer of " + Entry(r) + " is " + std::to_string(roads[r]);
    const int32_t* inner = Roads.RoadEndCoupleTimer[r].data();
    const int32_t* outer = Roads.RoadEndOuterCoupleTimer[r].data();
    if (inner[1] < 0 || inner[2] < 0 || outer[1] < 0 || outer[2] < 0) {
      return "a coupling timer of " + Entry(r) + " is below 0";
    }
  }
  for (int32_t t = 1; t <= TrafficGroups.TrafficCount; ++t) {
    if (TrafficGroups.TrafficWorkTimer[t] < -1) {
      return "TrafficWorkTimer of " + TrafficGroups.TrafficCode[t] + " is " +
             std::to_string(TrafficGroups.TrafficWorkTimer[t]);
    }
  }
  for (int32_t l = 1; l <= Locos.LocoCount; ++l) {
    if (Locos.LocoServiceTimer[l] < 0) {
      return "LocoServiceTimer of " + Loco(l) + " is " + std::to_string(Locos.LocoServiceTimer[l]);
    }
  }
  return {};
}

namespace {

// What stands on road r in state s with occupant o agrees with where it
// says it stands: stock is a whole chain from its head, every portion of it
// on the road; a departure's train and traffic under work name the road.
std::string StandingContentFault(int32_t r, TRoadState s, int32_t o) {
  switch (s) {
    case rsStock:
    case rsCollieryLoading:
      if (Portions.PortionPrevInChain[o] != 0) {
        return Entry(r) + " holds portion " + std::to_string(o) + ", which is not the head of its chain";
      }
      // Walked no further than the table, should a chain run round in a circle.
      for (int32_t q = o, walked = 0; q != 0 && walked <= Portions.PortionCount;
           q = Portions.PortionNextInChain[q], ++walked) {
        if (Portions.PortionRoad[q] != r) {
          return "portion " + std::to_string(q) + " of the stock on " + Entry(r) + " has PortionRoad " +
                 std::to_string(Portions.PortionRoad[q]);
        }
      }
      return {};
    case rsDeparture:
    case rsJoinedDeparture:
      if (Departures.DepRoad[o] != r) {
        return Entry(r) + " holds " + Departures.DepCode[o] + ", whose DepRoad is " +
               std::to_string(Departures.DepRoad[o]);
      }
      return {};
    case rsTrafficWork: {
      const int32_t t = std::abs(o);
      const int32_t p = TrafficGroups.TrafficPortion[t];
      if (p < 1 || p > Portions.PortionCount || Portions.PortionRoad[p] != r) {
        return Entry(r) + " works " + TrafficGroups.TrafficCode[t] + ", whose portion " + std::to_string(p) +
               " is not on the road";
      }
      return {};
    }
    default:
      return {};
  }
}

}  // namespace

// On a road with nothing timed on it, what stands there agrees with where
// it says it stands. So it does on a track road whose timer runs out with
// its content left where it is, read as the end reads it: a colliery load,
// which becomes stock standing there, and a content parked on the approach
// while locos arrive or leave, which the road takes back.
std::string CheckStandingContents() {
  for (int32_t r = 1; r <= kLastRoad; ++r) {
    const TRoadState state = Roads.RoadState[r];
    const int32_t o = Roads.RoadOccupant[r];
    std::string fault;
    if (Roads.RoadTimer[r] == 0 || (IsTrackRoad(r) && state == rsCollieryLoading)) {
      fault = StandingContentFault(r, state, o);
    } else if (IsTrackRoad(r) && (state == rsLocoArriving || state == rsVacating)) {
      fault = StandingContentFault(r, Roads.RoadState[ApproachEntryOf(r)], o);
    }
    if (!fault.empty()) return fault;
  }
  return {};
}

// Every road holds what its kind holds, settled or timed (kKindHolds), and
// an entry's occupant is the arrival it is cleared for.
std::string CheckRoadKinds() {
  for (int32_t r = 1; r <= kLastRoad; ++r) {
    const TKindHolds& holds = kKindHolds[Roads.RoadKind[r]];
    const TRoadState state = Roads.RoadState[r];
    const bool timed = Roads.RoadTimer[r] != 0;
    if (!InStates(timed ? holds.Timed : holds.Settled, state)) {
      return Entry(r) + (timed ? ", timed," : ", settled,") + " is in state " + std::to_string(state) +
             ", which no road of its kind is";
    }
    if (!holds.SecondContent && Roads.RoadState2[r] != rsEmpty) {
      return Entry(r) + " has a second content, which no road of its kind holds";
    }
    if (!holds.OwnLocos && RoadLocoCount(r) != 0) {
      return Entry(r) + " lists locos of its own, which no road of its kind does";
    }
    if (Roads.RoadKind[r] == rkEntry && state != rsEmpty &&
        (Roads.RoadOccupant[r] < 1 || Roads.RoadOccupant[r] > Arrivals.ArrivalCount)) {
      return Entry(r) + " in state " + std::to_string(state) + " has occupant " +
             std::to_string(Roads.RoadOccupant[r]) + ", no arrival";
    }
  }
  return {};
}

// A timed move on a shed road, loco spot or turntable ends by taking the
// loco its approach records off the road, or putting it on, without looking
// again (CompleteShedRoad, CompleteLocoSpot): the record and the road must
// agree, or the loco the end takes away or writes over keeps a location
// whose slots no longer hold it. A loco leaving a shed road is recorded in
// the slot it had in the road's queue: slot 1 from the front, else the
// back's; an arriving one in slot 1 or 2, with room for it on the road. A
// loco spot or turntable holds one loco: one arriving comes to an empty
// road, and a move off it (any state the end clears) takes away only the
// loco its approach records.
std::string CheckLocoRoadMoves() {
  for (int32_t r = 1; r <= kLastRoad; ++r) {
    const TRoadKind kind = Roads.RoadKind[r];
    if (Roads.RoadTimer[r] == 0 || (kind != rkShedRoad && kind != rkLocoSpot && kind != rkTurntable)) continue;
    const TRoadState state = Roads.RoadState[r];
    if (state == rsThroughMove || state == rsTurning) continue;
    const auto& own = Roads.RoadLocoSlots[r];
    const auto& record = Roads.RoadLocoSlots[ApproachEntryOf(r)];
    const std::string timed = Entry(r) + " is timed for ";
    if (kind == rkShedRoad && state == rsLocoArriving) {
      if (!IsRosterLoco(record[1] != 0 ? record[1] : record[2])) {
        return timed + "a loco arriving that its approach does not record";
      }
      if (RoadLocoCount(r) >= Roads.RoadSlotCount[r]) return timed + "a loco arriving with no room for it";
    } else if (kind == rkShedRoad) {
      int32_t back = Roads.RoadSlotCount[r];
      while (back >= 1 && own[back] == 0) --back;
      const int32_t k = record[1] != 0 ? 1 : back;
      if (k < 1 || own[k] == 0 || record[k] != own[k]) {
        return timed + "a loco leaving that its approach does not record at that end";
      }
    } else if (state == rsApproaching || state == rsLocoArriving) {
      if (!IsRosterLoco(record[1])) return timed + "a loco arriving that its approach does not record";
      if (own[1] != 0) return timed + "a loco arriving onto " + Loco(own[1]);
    } else if (own[1] != 0 && own[1] != record[1]) {
      return timed + "a move off it that would take away " + Loco(own[1]) + ", which its approach does not record";
    }
  }
  return {};
}

// The end of a timed move acts on the road's slots by the road's kind and
// state (kKindHolds) without looking where the locos stand, so a loco that
// stands on the road (its location the road or its approach) must not be in
// a slot the end clears, unless the end lands it there again, nor in a slot
// of a track road that the end empties for a loco its approach records as
// leaving; and a loco recorded as leaving a track road is the one in that
// slot of the road. (A loco listed on an incoming record stands nowhere
// else: CheckLocoSlots holds that.)
std::string CheckMovesInFlight() {
  for (int32_t r = 1; r <= kLastRoad; ++r) {
    if (Roads.RoadTimer[r] == 0) continue;
    const TKindHolds& holds = HoldsOf(r);
    const TRoadState state = Roads.RoadState[r];
    const int32_t a = ApproachEntryOf(r);
    const auto& own = Roads.RoadLocoSlots[r];
    const auto& record = Roads.RoadLocoSlots[a];
    const auto standsHere = [r, a](int32_t l) {
      return IsRosterLoco(l) && (Locos.LocoLocation[l] == r || Locos.LocoLocation[l] == a);
    };
    const auto fault = [r, state](const std::string& text) {
      return Entry(r) + ", timed in state " + std::to_string(state) + ", " + text;
    };
    if (InStates(holds.Clears, state)) {
      for (int32_t k = 1; k <= SlotsOfEntry(r); ++k) {
        if (standsHere(own[k]) && !(InStates(holds.Lands, state) && Lists(a, own[k]))) {
          return fault("clears its slots when the timer runs out, and " + Loco(own[k]) + " stands in slot " +
                       std::to_string(k));
        }
      }
    } else if (InStates(holds.TakesOff, state) && IsTrackRoad(r)) {
      // A shed road's leaver goes from the front or back of its queue
      // (CheckLocoRoadMoves); a track road's end empties each slot its
      // approach records.
      if (InStates(kEngineLeaves, state) && std::none_of(record.begin() + 1, record.begin() + 5, IsRosterLoco)) {
        return fault("records no engine leaving, so no move is under way");
      }
      for (int32_t k = 1; k <= 4; ++k) {
        if (record[k] == 0) continue;
        const std::string slot = "slot " + std::to_string(k);
        if (standsHere(own[k])) {
          return fault("empties " + slot + " when the timer runs out, where " + Loco(own[k]) + " stands");
        }
        if (record[k] != own[k]) {
          return fault("records " + std::to_string(record[k]) + " leaving from " + slot + ", which holds " +
                       std::to_string(own[k]));
        }
      }
    }
  }
  return {};
}

// Every departure's DepPortionCount is the number of portions its formation
// list holds: the forming rules compare a standing chain's length with it.
std::string CheckFormationCounts() {
  const int32_t n = Portions.PortionCount;
  for (int32_t d = 1; d <= Departures.DepartureCount; ++d) {
    int32_t listed = 0;
    // Walked no further than the table, should a formation run round in a circle.
    for (int32_t p = Departures.DepFirstPortion[d]; p >= 1 && p <= n && listed <= n;
         p = Portions.PortionNextOfDeparture[p]) {
      ++listed;
    }
    if (listed != Departures.DepPortionCount[d]) {
      return Departures.DepCode[d] + " has DepPortionCount " + std::to_string(Departures.DepPortionCount[d]) +
             " and " + std::to_string(listed) + " portions in its formation";
    }
  }
  return {};
}

// Every check above, in turn; the first violation found.
std::string FirstViolation() {
  for (std::string (*check)() : {CheckCounts, CheckTimers, CheckOccupants, CheckLocoSlots, CheckPortionChains,
                                  CheckStandingContents, CheckRoadKinds, CheckLocoRoadMoves, CheckMovesInFlight,
                                  CheckFormationCounts}) {
    std::string fault = check();
    if (!fault.empty()) return fault;
  }
  return {};
}

}  // namespace invariants
