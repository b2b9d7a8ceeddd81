#include "movement/move_validation.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/rules/arrivals.h"
#include "core/rules/departure_readiness.h"
#include "core/rules/directions_and_places.h"
#include "core/rules/forming_trains.h"
#include "core/rules/judging.h"
#include "core/rules/loco_slots.h"
#include "core/rules/motive_power.h"
#include "core/rules/portion_chains.h"
#include "core/rules/route_queries.h"
#include "core/rules/scoring.h"
#include "core/rules/through_working.h"
#include "core/services/messages.h"
#include "core/services/time_texts.h"
#include "core/tables/constant_tables.h"
#include "core/tables/game_state.h"
#include "core/tables/number_sets.h"
#include "core/tables/train_types.h"
#include "movement/route_dispatch.h"

namespace {

// A train may stand on more portions than this only by being formed so.
constexpr int32_t kMostPortionsInTrain = 12;

// Reasons given by more than one rule.
constexpr const char* kShuntBeyondLimit = "shunting beyond limit of shunt";
constexpr const char* kEngineOnRear = "engine attached to rear of train";
constexpr const char* kEngineAtBothEnds = "engine attached to both ends";
constexpr const char* kBothPartsMoved = "trying to move both parts of uncoupled train";
constexpr const char* kPropellingNotAllowed = "propelling where not allowed";

// Goods roads beside the running lines that a passenger or parcels arrival may not use.
constexpr TRoadSet kGoodsRoadsOffSidings = RoadSetOf("77, 78, 86, 139, 140");
// The goods loops: a passenger departure takes one only from a siding or to its own place.
constexpr TRoadSet kGoodsLoops = RoadSetOf("105, 121, 160");
// Exits and lines beyond the station limits that a train may not be propelled onto.
constexpr TRoadSet kNoPropellingOnto = RoadSetOf("2, 4, 6, 13, 122, 159, 160, 167, 168, 173, 174, 248");

TRoadKind KindOf(int32_t road) { return Roads.RoadKind[road]; }
int32_t PlaceOf(int32_t road) { return Roads.RoadPlace[road]; }
bool SlotTaken(int32_t road, int32_t slot) { return Roads.RoadLocoSlots[road][slot] != 0; }

bool IsDepartureState(int32_t state) { return state == rsDeparture || state == rsJoinedDeparture; }
// Where a train may stand to be propelled, joined or divided.
bool IsTrainBerth(TRoadKind kind) { return kind == rkPlatform || kind == rkLoop || kind == rkSiding; }
bool IsTrainRoad(TRoadKind kind) { return IsTrainBerth(kind) || kind == rkRunningLine; }

std::string PlaceName(int32_t place) { return std::string(PlaceNames[place]); }

bool Refuse(int32_t points, const std::string& reason) {
  LosePoints(points, reason);
  return false;
}
bool RefuseRouteNotClear() {
  PenaliseRouteNotClear();
  return false;
}
bool RefuseNotPossible() {
  WarnNotPossible();
  return false;
}
bool RefuseWithError(const std::string& text) {
  ReportError(text);
  return false;
}
bool RefuseWithWarning(const std::string& text) {
  ReportWarning(text);
  return false;
}
bool RefuseCallsAt(int32_t place) { return RefuseWithError(CallsAtText(PlaceNames[place])); }

// The way runs over a line that turns the train.
bool WayTurnsTrain(const std::vector<int32_t>& way) {
  for (size_t i = 0; i + 1 < way.size(); ++i) {
    if (LegTurnsTrain(way[i], way[i + 1])) return true;
  }
  return false;
}

// What the validation has found out about the move so far.
struct TMoveInHand {
  int32_t from = 0;
  int32_t to = 0;
  // The roads of the way the command takes, from first and to last. Each
  // leg runs its own way: the first leg decides which end of the train
  // leaves from, the last which end of to it comes onto.
  std::vector<int32_t> way;
  bool leavesUp = false;
  bool entersUp = false;
  // Arrival, departure, head portion or traffic, by state.
  int32_t item = 0;
  // The TRoadState of what moves, looked through to the approach entry when
  // a coupled train is still coming in.
  int32_t state = rsEmpty;
  // The state as the road shows it.
  int32_t rawState = rsEmpty;
  // What stays behind on from.
  int32_t other = 0;
  bool coupled = false;
  // 1 for slots 1 and 2, else 2.
  int32_t locoEnd = 1;
  // The leading end leaving from: 2 when the first leg runs up, else 1.
  int32_t leadingEnd = 2;
  // The end of to that the train runs towards: 2 when the last leg runs
  // up, else 1.
  int32_t farEnd = 2;
  bool terminatingLightEngine = false;
  // Stock the player lets leave as this departure, and the head of the
  // portions that leave as it.
  int32_t earlyDeparture = 0;
  int32_t earlyStockHead = 0;

  int32_t OtherEnd() const { return 3 - locoEnd; }
  bool Propelling() const { return locoEnd != leadingEnd; }
};

TMoveInHand SetUp(int32_t from, int32_t to, int32_t item) {
  TMoveInHand v;
  v.way = WayOfMove(from, to);
  v.leavesUp = v.way[0] < v.way[1];
  v.entersUp = v.way[v.way.size() - 2] < v.way.back();
  MoveFlags.MovingUp = from < to;
  MoveFlags.ReversingMove = WayTurnsTrain(v.way);
  MoveFlags.JoinTarget = 0;
  MoveFlags.JoinIntoDeparture = false;
  MoveFlags.JoinIntoArrivalLoco = false;
  MoveFlags.IsShuntMove = false;
  MoveFlags.BookedWorkingOffered = false;

  v.from = from;
  v.to = to;
  v.item = item;
  v.coupled = MoveCommand.LocoCoupled;
  if (v.leavesUp && Roads.RoadOccupant2[from] != 0) {
    v.state = Roads.RoadState2[from];
    v.other = Roads.RoadOccupant[from];
  } else {
    v.state = Roads.RoadState[from];
    v.other = Roads.RoadOccupant2[from];
  }
  v.rawState = v.state;
  if (v.coupled && v.state == rsApproaching) {
    const int32_t approach = ApproachEntryOf(from);
    switch (KindOf(from)) {
      case rkEntry:
      case rkRunningLine:
        v.state = Roads.RoadState[approach];
        break;
      case rkPlatform:
      case rkLoop: {
        v.state = Roads.RoadState[approach];
        v.other = 0;
        const int32_t a = Roads.RoadOccupant[approach];
        // A through train arriving at its own platform moves on as the departure it forms, and
        // so does any arrival there that the command cycle moves on from the approach. Mended:
        // the departure is read from the approach, as the cycle passes it in both cases; before,
        // the second case read a departure number as an arrival.
        const int32_t d = DepartureFormedByArrival(a);
        if (v.state == rsArrival && (MoveCommand.IsThroughTrain || MoveCommand.MoveFromApproach) &&
            Arrivals.ArrAtPlace[a] == PlaceOf(from) && d > 0) {
          v.state = rsDeparture;
          v.item = d;
        }
        break;
      }
      case rkSiding:
        v.state = Roads.RoadState[approach];
        v.other = 0;
        break;
      default:
        break;
    }
  }
  const int32_t slot = MoveCommand.MovingLocoSlot;
  v.locoEnd = slot == 1 || slot == 2 ? 1 : 2;
  v.leadingEnd = v.leavesUp ? 2 : 1;
  v.farEnd = v.entersUp ? 2 : 1;
  return v;
}

// Whether d may leave from road. Where the test asks whether d runs
// straight through, the command in hand keeps the answer (IsThroughTrain):
// the checks of the move after it read it.
bool CanLeaveNotingThroughTrain(int32_t road, int32_t d) {
  const TLeaveTest test = DepartureLeaveTest(road, d);
  if (test.AskedThroughTrain) MoveCommand.IsThroughTrain = test.ThroughTrain;
  return test.CanLeave;
}

// Stock that completes a departure may leave as it: at once when it is due
// within 10 minutes, and a goods train due within the hour when the player
// agrees to let it go early. False when the player says No.
bool LetStockLeaveAsDeparture(TMoveInHand& v) {
  if (v.state != rsStock || !v.coupled) return true;
  const bool up = v.leavesUp;
  const int32_t d = up ? DepartureCompletedFromTail(v.item) : DepartureCompletedByChain(v.item);
  if (d == 0 || !CanLeaveNotingThroughTrain(v.from, d)) return true;
  if (Departures.DepFromPlace[d] == PlaceOf(v.to)) return true;
  bool leaves = StockDepartureDue(d);
  if (!leaves) {
    const bool sameWay = (Departures.DepFromPlace[d] < Departures.DepToPlace[d]) == (v.to > v.from);
    if (DueInWindow(d, kFreightLeavingWindow) && Departures.DepType[d] > kLastPassengerType && sameWay &&
        IsDepartingMove(v.from, v.to)) {
      if (!AskYesNo("Do you mean the " + FormatTimetableTime(Departures.DepTime[d], 5) + " " +
                    Departures.DepDestName[d] + " to leave early?")) {
        return false;
      }
      leaves = true;
    }
  }
  if (leaves) {
    v.earlyDeparture = d;
    v.earlyStockHead = up ? RearCoupledGroupHead(v.item) : v.item;
    v.item = d;
    v.state = rsDeparture;
  }
  return true;
}

// A light engine that ends its journey at the destination's place moves as
// a plain light engine.
void TreatTerminatingLightEngine(TMoveInHand& v) {
  if (v.state != rsArrival) return;
  const int32_t a = v.item;
  if (Arrivals.ArrType[a] != kLightEngineType || Arrivals.ArrAtPlace[a] != PlaceOf(v.to) ||
      DepartureFormedByArrival(a) != 0) {
    return;
  }
  v.state = rsEmpty;
  v.coupled = false;
  v.item = 0;
  v.terminatingLightEngine = true;
}

// The place beyond the exit the move runs to, for the lines that bar the
// heavier classes; 0 for any other destination.
int32_t BarringPlace(const TMoveInHand& v) {
  return ExitBarringPlace(v.to, IsDepartureState(v.state) ? Departures.DepToPlace[v.item] : 0);
}

bool CheckLocoClassAllowed(const TMoveInHand& v) {
  const int32_t place = BarringPlace(v);
  const int32_t loco = MoveCommand.MovingLoco;
  // A train still waiting for its booked loco (999) has no class to bar:
  // reading the class table with it would run past the loco table.
  if (place == 0 || !IsRosterLoco(loco)) return true;
  const uint8_t locoClass = Locos.LocoClass[loco];
  if (!LocoClassBarredFromPlace(place, locoClass)) return true;
  return Refuse(3, std::string(LocoClassNames[locoClass]) + " not permitted to " + PlaceName(place));
}

// ------------------------------------------------------------ departures

bool DepartureIsEarly(int32_t d) {
  return !DueInWindow(d, Departures.DepType[d] <= kLastPassengerType ? kStandingWindow : kFreightLeavingWindow);
}

// Whether a departure that has not started leaving is worked as a shunt.
void DecideDepartureShunt(const TMoveInHand& v) {
  const int32_t d = v.item;
  const uint8_t type = Departures.DepType[d];
  const int32_t dir = DepartureDirection(d);
  const int32_t fromPlace = Departures.DepFromPlace[d];
  const bool up = MoveFlags.MovingUp;
  bool& shunt = MoveFlags.IsShuntMove;
  const TRoadKind fromKind = KindOf(v.from);
  if ((KindOf(v.to) == rkSiding && type > kLastPassengerType && Departures.DepToPlace[d] != PlaceOf(v.to)) ||
      (IsPassengerOrParcels(type) && Departures.DepState[d] < dsReady && fromKind != rkPlatform &&
       fromKind != rkLoop) ||
      (fromPlace == PlaceOf(v.to) && fromPlace != 15) || (v.locoEnd != dir && type != 11)) {
    shunt = true;
  }
  const bool againstDirection = (dir == 2 && !up) || (dir == 1 && up);
  if (!shunt && type != 11 && againstDirection) {
    shunt = true;
  } else if (!MoveCommand.IsThroughTrain) {
    if (!CanLeaveNotingThroughTrain(v.from, d)) {
      shunt = true;
    } else if (DepartureIsEarly(d) && fromPlace != PlaceOf(v.to)) {
      shunt = true;
    }
  }
}

bool CheckDepartureMove(const TMoveInHand& v) {
  const int32_t from = v.from;
  const int32_t to = v.to;
  const int32_t d = v.item;
  const bool up = MoveFlags.MovingUp;
  bool& shunt = MoveFlags.IsShuntMove;
  if (v.other != 0 && v.Propelling()) return RefuseNotPossible();

  const int32_t place = Departures.DepToPlace[d];
  const uint8_t type = Departures.DepType[d];
  const TDepState depState = Departures.DepState[d];
  if (depState < dsLeaving) DecideDepartureShunt(v);
  if ((depState == dsLeaving || depState == dsGone) && type >= 9 && type <= 12 && KindOf(to) == rkSiding) {
    shunt = true;
  }
  if (shunt && (KindOf(to) == rkExit || IsDepartingMove(from, to))) {
    return Refuse(1, kShuntBeyondLimit);
  }
  const bool fromHoldsCoupledStock =
      Roads.RoadState[from] == rsStock && PortionChainAllCoupled(Roads.RoadOccupant[from]);
  if (MoveCommand.RearLoco != 0 && v.other == 0 && !up && !OneOf(to, {2, 13, 45, 69, 73, 107, 108, 109, 125, 126}) &&
      !fromHoldsCoupledStock) {
    return Refuse(1, kEngineOnRear);
  }
  if (shunt) return true;

  const bool headsNorth = DepartureHeadsNorth(d);
  // Mended: the question read "departurein", a slip in the text the player reads.
  if (headsNorth == up && !AskYesNo("Do you want to send the departure in the wrong direction?")) return false;
  if (CarriesPassengers(type) && (RoadBarsPassengerDeparture(to) || (RoadIsGoodsLoop(to) && KindOf(from) != rkSiding &&
                                                                     Departures.DepToPlace[d] != PlaceOf(to)))) {
    return Refuse(1, "diverting passenger departure off running lines");
  }
  if (LocalPlaces.Contains(PlaceOf(to)) && PlaceOf(to) == Departures.DepToPlace[d] && !MoveCommand.IsThroughTrain &&
      (KindOf(to) == rkLoop || KindOf(to) == rkSiding) && IsPassengerOrParcels(type)) {
    return Refuse(1, "passenger/parcels not in platform");
  }
  return CheckTrainRouting(place, from, to);
}

// -------------------------------------------------------------- arrivals

// The arrival wholly forms a departure booked at its own time.
bool FormsDepartureAtOwnTime(int32_t a) {
  const int32_t d = DepartureFormedByArrival(a);
  return d != 0 && Departures.DepTime[d] == Arrivals.ArrTime[a];
}

bool CheckArrivalMove(const TMoveInHand& v) {
  const int32_t from = v.from;
  const int32_t to = v.to;
  const int32_t a = v.item;
  const int32_t place = Arrivals.ArrAtPlace[a];
  const uint8_t type = Arrivals.ArrType[a];
  const bool up = MoveFlags.MovingUp;
  if (KindOf(to) == rkExit || (KindOf(from) == rkPlatform && PlaceOf(from) == place && PlaceOf(to) != place)) {
    return RefuseCallsAt(place);
  }
  if (PlaceOf(to) != place && (IsPassengerOrParcels(type) || KindOf(to) != rkSiding)) {
    const int32_t origin = Arrivals.ArrFromPlace[a];
    if ((origin > place && up) || (origin < place && !up)) {
      if (!AskYesNo("Do you want to send the arrival in the wrong direction?")) return false;
      MoveFlags.IsShuntMove = true;
    }
  }
  if (KindOf(to) == rkPlatform && PlaceOf(to) == place && CheckOnwardDeparturePlatform(to, a)) {
    ReportWarning("Departure not possible from selected platform");
  }
  if (PlaceOf(to) == place && LocalPlaces.Contains(place) && KindOf(to) != rkPlatform && IsPassengerOrParcels(type) &&
      !FormsDepartureAtOwnTime(a)) {
    return Refuse(1, "passenger/parcels not in platform");
  }
  if (IsPassengerOrParcels(type) && RoadBarsPassengerArrival(to)) {
    return Refuse(1, "diverting passenger arrival off running lines");
  }
  if (!MoveFlags.IsShuntMove && !CheckTrainRouting(place, from, to)) return false;
  if (MoveCommand.RearLoco != 0) return Refuse(1, kEngineOnRear);
  if (LocosTooWeakForLoad(a, MoveCommand.MovingLoco, MoveCommand.SecondLoco, kItemIsArrival)) {
    return Refuse(2, "attempting to depart with insufficient power");
  }
  return true;
}

// ------------------------------------------------------- traffic, stock

bool EngineAttachedAtOtherEnd(const TMoveInHand& v) {
  const int32_t end = v.OtherEnd();
  return Roads.RoadEndCoupled[v.from][end] || Roads.RoadEndCoupleTimer[v.from][end] != 0;
}

bool CheckTrafficMove(const TMoveInHand& v) {
  MoveFlags.IsShuntMove = true;
  if (TrafficGroups.TrafficWorkTimer[std::abs(v.item)] > 0) {
    return RefuseWithError("Please wait until loading/unloading is complete");
  }
  if (v.other != 0) {
    if (v.Propelling()) return Refuse(1, kBothPartsMoved);
  } else if (EngineAttachedAtOtherEnd(v)) {
    return Refuse(1, kEngineAtBothEnds);
  }
  if (KindOf(v.to) == rkExit || (IsDepartingMove(v.from, v.to) && v.to > 102)) {
    return Refuse(1, kShuntBeyondLimit);
  }
  return true;
}

// The colliery branch is worked with the engine at the Polmaise Jn end of
// its trips: a trip is drawn away from a colliery and propelled towards it.
// Each rule belongs to the leg of the branch it governs, so that a command
// meets the rule of every such leg its way runs over, one command or many.
struct TTripRule {
  int16_t From;
  int16_t To;
  int8_t RefusedLocoEnd;  // the loco's end when the leg starts
  const char* Warning;
};

// clang-format off
constexpr TTripRule kTripRules[] = {
    // From  To  Refused  Warning
    {195, 196, 2, " Trips from Fallin must not be propelled"},     // FM1 onto the single line, which leaves by end 1
    {225, 196, 1, " Trips to Fallin must be propelled"},           // MM2 back to MM1, from the Millhall side
    {241, 236, 1, " Trips to Millhall must be propelled"},         // PMB into PMC
    {242, 236, 1, " Trips to Millhall must be propelled"},         // ALH into PMC
    {236, 241, 1, " Trips to Polmaise Jn must not be propelled"},  // PMC out to PMB
};
// clang-format on

const TTripRule* TripRuleOfLeg(int32_t from, int32_t to) {
  for (const TTripRule& rule : kTripRules) {
    if (rule.From == from && rule.To == to) return &rule;
  }
  return nullptr;
}

// Mended: the rules read the way, leg by leg, with the loco at the end it
// will have reached when that leg starts; read from the command's two roads
// they took FWM or FM2 to MM1 for a trip to Fallin, and let FM1 to MM2 be
// propelled over the single line where FM1 to MM1 was refused.
bool CheckBranchTrips(const TMoveInHand& v) {
  int32_t locoEnd = v.locoEnd;
  for (size_t i = 0; i + 1 < v.way.size(); ++i) {
    const int32_t from = v.way[i];
    const int32_t to = v.way[i + 1];
    const TTripRule* rule = TripRuleOfLeg(from, to);
    if (rule != nullptr && locoEnd == rule->RefusedLocoEnd) return RefuseWithWarning(rule->Warning);
    if (LegTurnsTrain(from, to)) locoEnd = 3 - locoEnd;
  }
  return true;
}

bool CheckStockMove(TMoveInHand& v) {
  MoveFlags.IsShuntMove = true;
  const int32_t from = v.from;
  const int32_t to = v.to;
  const int32_t given = v.item;
  if (v.leavesUp) v.item = RearCoupledGroupHead(v.item);
  const bool oneCoupledChain = v.other == 0 && PortionChainAllCoupled(given);
  if (!oneCoupledChain && v.Propelling()) return Refuse(1, kBothPartsMoved);
  if (oneCoupledChain && EngineAttachedAtOtherEnd(v)) return Refuse(1, kEngineAtBothEnds);
  if (KindOf(to) == rkExit || IsDepartingMove(from, to)) return Refuse(1, kShuntBeyondLimit);

  return CheckBranchTrips(v);
}

// ----------------------------------------------- a train onto a road

// The portions that move with the loco: the rear coupled group when the
// move leaves up (its head is given), the front coupled run when it leaves down.
int32_t MovingStockPortionCount(int32_t head, bool leavesUp) {
  if (leavesUp) return PortionChainCount(head);
  int32_t n = 0;
  ForEachPortionInChain(head, [&](int32_t p) {
    ++n;
    return Portions.PortionCoupled[p];
  });
  return n;
}

bool EitherSlotTaken(int32_t road, int32_t end) {
  return end == 1 ? SlotTaken(road, 1) || SlotTaken(road, 2) : SlotTaken(road, 3) || SlotTaken(road, 4);
}
bool BothSlotsTaken(int32_t road, int32_t end) {
  return end == 1 ? SlotTaken(road, 1) && SlotTaken(road, 2) : SlotTaken(road, 3) && SlotTaken(road, 4);
}

// Whether what moves joins what stands on the destination.
bool JoinsDestination(const TMoveInHand& v) {
  const int32_t to = v.to;
  const int32_t standing = Roads.RoadOccupant[to];
  const bool departureMoves = IsDepartureState(v.state);
  if (Roads.RoadState[to] == rsStock && Roads.RoadState2[to] == rsEmpty) {
    const bool stockMoves = v.state == rsStock || v.earlyDeparture != 0;
    const bool arrivalForHere = v.state == rsArrival && Arrivals.ArrAtPlace[v.item] == PlaceOf(to);
    return stockMoves || arrivalForHere;
  }
  if (!IsTrainBerth(KindOf(to)) || Roads.RoadOccupant2[to] != 0) return false;
  const bool passengerDepartureStands = Roads.RoadState[to] == rsDeparture && Departures.DepType[standing] == 4;
  if (departureMoves && Departures.DepType[v.item] == 4 && passengerDepartureStands) return true;
  if (departureMoves && Departures.DepType[v.item] > kLightEngineType && Roads.RoadState[to] == rsTrafficWork) {
    return true;
  }
  if (v.state == rsArrival && KindOf(to) == rkPlatform && PlaceOf(to) == Arrivals.ArrAtPlace[v.item] &&
      Arrivals.ArrType[v.item] == 4) {
    const int32_t d = DepartureFormedByArrival(v.item);
    return d != 0 && Departures.DepType[d] == 4 && passengerDepartureStands;
  }
  return false;
}

// Measured by what moves rather than by the from-road's own state, which
// belongs to the other item when the second content moves, and to the
// arrival when a through train moves on as its departure.
bool CheckTrainLength(const TMoveInHand& v) {
  const int32_t to = v.to;
  const int32_t length = Roads.RoadLength[to];
  bool tooLong = false;
  if (v.earlyDeparture != 0) {
    // Stock leaving early is still measured by its vehicles.
    tooLong = CoupledCoachLength(v.earlyStockHead) > length;
  } else if (v.state == rsStock) {
    tooLong = CoupledCoachLength(v.item) > length;
  } else if (IsDepartureState(v.state)) {
    tooLong = Departures.DepType[v.item] <= kLastPassengerType && Departures.DepLoad[v.item] > length;
  } else if (v.state == rsArrival) {
    tooLong = Arrivals.ArrType[v.item] <= kLastPassengerType && Arrivals.ArrCoaches[v.item] > length;
  }
  if (tooLong) return RefuseWithError("Train too long for " + Roads.RoadCode[to]);
  return true;
}

bool CheckTrainOntoRoad(const TMoveInHand& v) {
  const int32_t from = v.from;
  const int32_t to = v.to;
  const bool join = JoinsDestination(v);

  if (join && Roads.RoadState[to] == rsStock) {
    int32_t moving = 0;
    if (v.earlyDeparture != 0) {
      moving = MovingStockPortionCount(v.earlyStockHead, v.leavesUp);
    } else if (v.state == rsStock) {
      moving = MovingStockPortionCount(v.item, v.leavesUp);
    } else {
      moving = PortionChainCount(Arrivals.ArrFirstPortion[v.item]);
    }
    if (moving + PortionChainCount(Roads.RoadOccupant[to]) > kMostPortionsInTrain) {
      return RefuseWithError("Creating train of more than 12 portions");
    }
  }
  if (join) {
    if (v.state == rsArrival) {
      if (DepartureFormedByArrival(v.item) == 0) {
        MoveFlags.JoinTarget = Arrivals.ArrFirstPortion[v.item];
        MoveFlags.JoinIntoArrivalLoco = true;
      } else {
        MoveFlags.JoinIntoDeparture = true;
      }
    } else if (IsDepartureState(v.state)) {
      // Stock leaving early is formed into its departure on acceptance, so
      // it joins as that departure and is not linked into the standing chain.
      MoveFlags.JoinIntoDeparture = true;
    } else {
      MoveFlags.JoinTarget = v.item;
    }
  }

  const int32_t fromSlots = Roads.RoadState[from] == rsApproaching ? ApproachEntryOf(from) : from;
  const bool joinsPlatformDeparture =
      MoveFlags.JoinIntoDeparture && Roads.RoadState[to] == rsDeparture && KindOf(to) == rkPlatform;
  if (join) {
    const bool leadingInnerTaken = SlotTaken(fromSlots, v.leavesUp ? 3 : 2);
    if ((leadingInnerTaken && !joinsPlatformDeparture) || SlotTaken(to, v.entersUp ? 2 : 3)) {
      return RefuseRouteNotClear();
    }
  }
  if (v.Propelling()) {
    if (EitherSlotTaken(fromSlots, v.leadingEnd)) return RefuseRouteNotClear();
  } else {
    const bool noRoom =
        BothSlotsTaken(to, v.farEnd) || (MoveCommand.SecondLoco != 0 && EitherSlotTaken(to, v.farEnd));
    if (noRoom && !joinsPlatformDeparture) return RefuseRouteNotClear();
  }
  if (Roads.RoadOccupant[to] != 0 && !join) {
    if (Roads.RoadState[to] == rsTurning) return RefuseWithError("Please wait until work is completed");
    return RefuseRouteNotClear();
  }
  if (EitherSlotTaken(to, 3 - v.farEnd)) return RefuseRouteNotClear();
  if (KindOf(to) == rkRunningLine && !RoadIsClear(to)) return RefuseRouteNotClear();
  return CheckTrainLength(v);
}

// ------------------------------------------------------- common checks

bool IsLightEngineOrWorkTrain(const TMoveInHand& v) {
  if (IsDepartureState(v.state)) return OneOf(Departures.DepType[v.item], {8, 11});
  if (v.state == rsArrival) return OneOf(Arrivals.ArrType[v.item], {8, 11});
  return false;
}

bool CheckCommon(const TMoveInHand& v) {
  const int32_t from = v.from;
  const int32_t to = v.to;
  if (!v.coupled) MoveFlags.IsShuntMove = true;

  if (v.rawState == rsApproaching && v.state == rsArrival) {
    const int32_t place = Arrivals.ArrAtPlace[Roads.RoadOccupant[ApproachEntryOf(from)]];
    if (place == PlaceOf(from) && place != PlaceOf(to)) return RefuseCallsAt(place);
  }

  if (!v.coupled && IsTrainRoad(KindOf(from)) && !v.terminatingLightEngine) {
    const bool occupied = Roads.RoadOccupant[from] != 0;
    bool blocked = false;
    if (v.locoEnd == 2 && !v.leavesUp) blocked = occupied || EitherSlotTaken(from, 1);
    if (v.locoEnd == 1 && v.leavesUp) blocked = occupied || EitherSlotTaken(from, 2);
    if (blocked) return RefuseRouteNotClear();
  }

  if (v.coupled && v.Propelling() && !MoveFlags.IsShuntMove && !IsLightEngineOrWorkTrain(v)) {
    if (!IsTrainBerth(KindOf(from)) && !IsTrainBerth(KindOf(to))) return Refuse(1, kPropellingNotAllowed);
    if (RoadBarsPropelledTrains(to)) {
      return Refuse(1, kPropellingNotAllowed);
    }
  }

  switch (KindOf(to)) {
    case rkEntry:
      return true;
    case rkExit:
      return RoadIsClear(to) || RefuseRouteNotClear();
    case rkLocoSpot:
    case rkTurntable:
      if (v.coupled) return RefuseNotPossible();
      return RoadIsClear(to) || RefuseRouteNotClear();
    case rkShedRoad:
      if (v.coupled) return RefuseNotPossible();
      return (v.entersUp ? RoadHasRoomAtFront(to, true) : RoadHasRoomAtBack(to, true)) || RefuseRouteNotClear();
    default:
      break;
  }
  if (v.coupled) return CheckTrainOntoRoad(v);
  const bool single = MoveCommand.SecondLoco == 0;
  // The leg that comes onto to decides the end the engine needs room at.
  const bool lastLegTurns = LegTurnsTrain(v.way[v.way.size() - 2], to);
  bool room = v.entersUp && !lastLegTurns ? RoadHasRoomAtFront(to, single) : RoadHasRoomAtBack(to, single);
  if (KindOf(to) == rkRunningLine && !RoadIsClear(to)) room = false;
  return room || RefuseRouteNotClear();
}

}  // namespace

bool ArrivalNotYetHere(int32_t road) {
  const int32_t a = Roads.RoadOccupant[road];
  const int32_t from = Arrivals.ArrFromPlace[a];
  const uint8_t type = Arrivals.ArrType[a];
  const int32_t running = ApproachRunningTime(Arrivals.ArrAtPlace[a], from, type);
  const int32_t expected = Arrivals.ArrTime[a] + Arrivals.ArrDelay[a];
  if (expected > Clock.GameTime + running + 2) {
    ReportError("It isn't here yet");
    return true;
  }
  const int32_t wait = std::max(expected - Clock.GameTime - running, 0);
  // FollowingHeadway is the place's headway plus the minute it adds.
  const int32_t headway = FollowingHeadway(from, type) - 1;
  MoveFlags.ArrivalStartDelay = StepsOfMinutes(headway + wait - 1) + Clock.StepsLeftInMinute + 1;
  return false;
}

bool ValidateMove(int32_t from, int32_t to, int32_t item) {
  TMoveInHand v = SetUp(from, to, item);
  if (!LetStockLeaveAsDeparture(v)) return false;
  TreatTerminatingLightEngine(v);
  if (!CheckLocoClassAllowed(v)) return false;

  if (v.coupled) {
    const TRoadKind toKind = KindOf(to);
    if (toKind == rkShedRoad || toKind == rkLocoSpot || toKind == rkTurntable) return RefuseNotPossible();
    bool allowed = true;
    if (IsDepartureState(v.state)) {
      allowed = CheckDepartureMove(v);
    } else if (v.state == rsArrival) {
      allowed = CheckArrivalMove(v);
    } else if (v.state == rsTrafficWork) {
      allowed = CheckTrafficMove(v);
    } else if (v.state == rsStock) {
      allowed = CheckStockMove(v);
    }
    if (!allowed) return false;
  }
  if (!CheckCommon(v)) return false;

  if (v.earlyDeparture != 0) {
    if (v.leavesUp) {
      FormDepartureFromRearPart(from, v.earlyDeparture);
    } else {
      FormDepartureFromFrontPart(from, v.earlyDeparture);
    }
  }
  return true;
}

bool IsDepartingMove(int32_t from, int32_t to) {
  return (to == 13 && from > 13) || (to < 67 && from > 91) || (OneOf(to, {122, 123, 124}) && from <= 120) ||
         (from == 157 && OneOf(to, {167, 173, 178, 186})) || (to == 56 && from > 61) ||
         (from > 174 && OneOf(to, {159, 160, 168, 174})) || to == 248 || KindOf(to) == rkExit;
}

// clang-format off
constinit const std::array<TCallingRoads, 3> CallingRoads = {{
    // place  roads     name       other stops
    {14,      67, 73,   "Glenvarr", 92, 93},
    {15,     105, 105,  "Up Yard",   0,  0},
    {20,     108, 110,  "Down Yard", 0,  0},
}};

constinit const std::array<TWrongLine, 5> WrongLines = {{
    // places  roads                                  way
    { 1,  7, RoadSetOf("4, 6, 11, 17, 34, 43, 47"),     TWrongLine::kEitherWay,
             "diverting train for main line via Dunblane"},
    { 8,  8, RoadSetOf("2, 6, 11, 13, 43, 45"),         TWrongLine::kEitherWay, "diverting train for Port of Monteith"},
    { 9, 11, RoadSetOf("2, 4, 13, 17, 34, 45, 47, 73"), TWrongLine::kEitherWay, "diverting train for Alloa line"},
    {15, 15, RoadSetOf("106, 107"),                     TWrongLine::kUpOnly,    "diverting train for Up Yard"},
    {20, 20, RoadSetOf("107, 123, 159"),                TWrongLine::kDownOnly,  "diverting train for Down Yard"},
}};
// clang-format on

int32_t ExitBarringPlace(int32_t road, int32_t destination) {
  if (road == 2 || road == 6) return destination;
  if (road == 4) return 8;
  if (road == 252) return 27;
  return 0;
}

std::string CallsAtText(std::string_view placeName) { return "This train calls at " + std::string(placeName); }

bool RoadBarsPassengerArrival(int32_t road) { return KindOf(road) == rkSiding || kGoodsRoadsOffSidings.Contains(road); }
bool RoadBarsPassengerDeparture(int32_t road) { return KindOf(road) == rkSiding; }
bool RoadIsGoodsLoop(int32_t road) { return kGoodsLoops.Contains(road); }
bool RoadBarsPropelledTrains(int32_t road) { return kNoPropellingOnto.Contains(road); }
bool RoadIsTrainBerth(int32_t road) { return IsTrainBerth(KindOf(road)); }

bool CheckTrainRouting(int32_t place, int32_t from, int32_t to) {
  const auto passes = [&](int32_t lo, int32_t hi) { return (from < lo && hi < to) || (to < lo && hi < from); };
  const int32_t target = MoveCommand.TargetRoad;
  for (const TCallingRoads& calls : CallingRoads) {
    if (place != calls.Place || !passes(calls.First, calls.Last)) continue;
    if (target != 0 && (target == calls.OtherStop1 || target == calls.OtherStop2)) continue;
    return RefuseWithError(CallsAtText(calls.Name));
  }
  for (const TWrongLine& line : WrongLines) {
    if (place < line.FirstPlace || place > line.LastPlace || !line.Roads.Contains(to)) continue;
    if ((line.Way == TWrongLine::kUpOnly && to < from) || (line.Way == TWrongLine::kDownOnly && to > from)) continue;
    return Refuse(1, std::string(line.Reason));
  }
  return true;
}

bool CheckDeparturePlatform(int32_t road, int32_t d) {
  if (CanLeaveNotingThroughTrain(road, d) || Departures.DepTime[d] >= Clock.GameTime + 8) return false;
  LosePoints(1, "departure not possible from selected platform");
  return true;
}

bool CheckOnwardDeparturePlatform(int32_t road, int32_t a) {
  const int32_t d = DepartureFormedByArrival(a);
  return d > 0 && Departures.DepTime[d] < Arrivals.ArrTime[a] + 16 && CheckDeparturePlatform(road, d);
}
