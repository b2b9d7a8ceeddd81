#include "movement/move_legs.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "core/rules/arrivals.h"
#include "core/rules/directions_and_places.h"
#include "core/rules/forming_trains.h"
#include "core/rules/judging.h"
#include "core/rules/loco_servicing.h"
#include "core/rules/loco_slots.h"
#include "core/rules/portion_chains.h"
#include "core/rules/roads.h"
#include "core/rules/route_queries.h"
#include "core/rules/through_working.h"
#include "core/rules/traffic_work.h"
#include "core/services/messages.h"
#include "core/services/time_texts.h"
#include "core/tables/constant_tables.h"
#include "core/tables/game_state.h"
#include "core/tables/number_sets.h"
#include "core/tables/random.h"
#include "core/tables/train_types.h"
#include "movement/move_validation.h"
#include "movement/moved_engine_rules.h"
#include "movement/route_dispatch.h"

namespace {

// Slots 1 and 2 are at end 1, slots 3 and 4 at end 2.
int32_t EndOfSlot(int32_t slot) { return slot <= 2 ? 1 : 2; }

// The other slot at the same end: an outer loco stands beside its inner one.
int32_t PartnerSlot(int32_t slot) { return slot <= 2 ? 3 - slot : 7 - slot; }

bool IsOrdinarySlot(int32_t slot) { return slot >= 1 && slot <= 4; }

// The roads a train or stock stands on (the others hold locos only, or
// nothing for long).
bool IsTrackRoad(TRoadKind kind) {
  return kind == rkPlatform || kind == rkLoop || kind == rkSiding || kind == rkRunningLine;
}

bool IsDepartureState(TRoadState s) { return s == rsDeparture || s == rsJoinedDeparture; }

// The banks between the Middle area and the Junction: freight takes longer
// over them.
bool IsGradedElement(int32_t e) {
  return (e >= 314 && e <= 317) || (e >= 357 && e <= 360) || (e >= 374 && e <= 377) || e == 405 || e == 406 ||
         (e >= 410 && e <= 415);
}

int32_t StepsOverElement(int32_t e, uint8_t type) { return IsGradedElement(e) ? TrainTypeTimingGroup(type) : 1; }

// The place whose headway a train keeps behind it on an exit road; 0 for
// every other road.
int32_t HeadwayPlaceOfExit(int32_t road) {
  switch (road) {
    case 2:
      return 1;
    case 4:
      return 8;
    case 6:
      return 9;
    case 252:
      return 27;
    default:
      return 0;
  }
}

// The roads a train passes a slower one from, each with the parallel roads
// whose trains it may overtake, in the order they are judged.
struct TPassingRoads {
  int16_t Road;
  std::array<int16_t, 2> Parallel;  // 0 ends the list
};

// clang-format off
constexpr TPassingRoads kPassingRoads[] = {
    // road  parallel
    { 43, {28,   0}},
    { 44, {29,   0}},
    { 45, {30,   0}},
    { 68, {67,   0}},
    { 69, {67,   0}},
    { 72, {68,  69}},
    { 73, {69,   0}},
    {106, {105,  0}},
    {107, {108,  0}},
    {122, {121,  0}},
    {123, {124,  0}},
    {158, {157,  0}},
    {159, {160,  0}},
    {186, {184, 185}},
    {187, {188, 189}},
};
// clang-format on

// Roads with a water column at one end: a loco that needs water is drawn up
// to it.
int32_t WaterColumnSlot(int32_t road) {
  if (OneOf(road, {71, 108, 109, 139, 140})) return 2;
  if (OneOf(road, {89, 90})) return 3;
  return 0;
}

// A roster loco into slot k of a record. The 999 of an arrival still
// waiting for its loco, and 0, are never put into a slot: a 999 would block
// the road it lands on for the rest of the day.
void RecordLoco(int32_t entry, int32_t k, int32_t loco) { WriteSlot(entry, k) = IsRosterLoco(loco) ? loco : 0; }

struct TContent {
  int32_t Occupant = 0;
  TRoadState State = rsEmpty;
};

// Draws what arrival a's loco will need and, when it needs anything, tells
// the player where.
void AnnounceArrivingLocoNeed(int32_t a, int32_t loco) {
  const int32_t need = DrawArrivingLocoNeed(a);
  // A loco not yet known (999) or none has no condition to raise.
  if (!IsRosterLoco(loco)) return;
  TLocoCondition& condition = Locos.LocoCondition[loco];
  if (condition < need) condition = static_cast<TLocoCondition>(need);
  const char* word = nullptr;
  switch (condition) {
    case lcNeedsWater:
      word = "water";
      break;
    case lcNeedsCoal:
      word = "coal";
      break;
    case lcNeedsService:
      word = "servicing";
      Locos.LocoServiceTimer[loco] = EndOfDutySteps();
      break;
    case lcNeedsRepair:
      word = "repairs";
      break;
    default:
      return;
  }
  ReportWarning("Loco " + Locos.LocoNumber[loco] + " will need " + word + " on arrival at " +
                std::string(PlaceNames[Arrivals.ArrAtPlace[a]]));
}

// One leg in hand: what moves, where its locos stand, and the roads' timers
// as they were.
class TLeg {
 public:
  TLeg(int32_t from, int32_t to)
      : from_(from),
        to_(to),
        out_(ApproachEntryOf(from)),
        in_(ApproachEntryOf(to)),
        firstLeg_(from == MoveCommand.CurrentRoad),
        lastLeg_(to == MoveCommand.TargetRoad) {}

  void Start(std::span<const int32_t> elements) {
    if (firstLeg_) MoveFlags.BookedWorkingOffered = false;
    SeparateMovingContent();
    TakeMovingContent();
    TakeOverApproach();
    FindEndsAndSlots();
    RecordLeavingLocos();
    oldFromTimer_ = Roads.RoadTimer[from_];
    oldToTimer_ = Roads.RoadTimer[to_];
    OrderTwoLightEngines();
    terminatingLightEngine_ = st_ == rsArrival && type_ == kLightEngineType &&
                              Arrivals.ArrAtPlace[occ_] == Roads.RoadPlace[to_] && Arrivals.ArrFirstPortion[occ_] == 0;
    const int32_t delay = StartDelay();
    ClearRoad(in_);
    const int32_t running = TimeElements(elements, delay);
    Roads.RoadTimer.Write(from_) = std::max(delay + 1, 1);
    TimeToRoadAndPlaceContents(running);
    Reverse();
    EndTerminatingLightEngine();
    ChooseArrivalSlots();
    JudgePassing();
    CoupleAtToRoad();
    Roads.RoadState.Write(in_) = st_;
    if (lastLeg_) JoinAtDestination();
    PushStandingLocoOutward();
    DrawUpToWaterColumn();
    RecordArrivingLocos();
    FinishByState();
    if (!lastLeg_) Roads.RoadState.Write(to_) = rsThroughMove;
    RecordRearLoco();
    if (MoveCommand.MoveFromApproach) {
      Roads.RoadState.Write(from_) = rsThroughMove;
      Roads.RoadState.Write(out_) = st_;
      Roads.RoadOccupant.Write(out_) = occ_;
    }
  }

 private:
  // Mended: each leg runs its own way. Read from the whole command, a leg
  // of a way that doubles back (FWM to MM1 runs down to FM1, then up the
  // single line) took its content, slots and joins from the wrong end, and
  // ended otherwise than the same leg given as a command of its own.
  bool Up() const { return from_ < to_; }

  void SetSlot(int32_t slot) {
    slot_ = slot;
    // Mended: the second loco now follows its loco to the other end when a
    // rule moves the loco's slot; left behind, it stood at one end with the
    // coupling flag of the other.
    if (secondSlot_ != 0) secondSlot_ = PartnerSlot(slot);
  }

  // Only one content moves: the one at the moving end, split off at its
  // last coupling when it is stock.
  void SeparateMovingContent() {
    if (!MoveCommand.LocoCoupled) return;
    auto& occ = Roads.RoadOccupant;
    auto& occ2 = Roads.RoadOccupant2;
    auto& state = Roads.RoadState;
    auto& state2 = Roads.RoadState2;
    const int32_t r = from_;
    if (state2[r] != rsEmpty) {
      if (Up()) {
        saved_ = {occ[r], state[r]};
        occ.Write(r) = occ2[r];
        state.Write(r) = state2[r];
      } else {
        saved_ = {occ2[r], state2[r]};
      }
      hasSaved_ = true;
      occ2.Write(r) = 0;
      state2.Write(r) = rsEmpty;
    }
    if (state[r] == rsStock) {
      if (Up()) {
        SplitRearAndFormDeparture(r);
      } else {
        SplitFrontAndFormDeparture(r);
      }
    }
    // Unless the split left two contents, the road has its two back as they were.
    if (occ2[r] == 0 && hasSaved_) {
      if (Up()) {
        occ2.Write(r) = occ[r];
        state2.Write(r) = state[r];
        occ.Write(r) = saved_.Occupant;
        state.Write(r) = saved_.State;
      } else {
        occ2.Write(r) = saved_.Occupant;
        state2.Write(r) = saved_.State;
      }
      hasSaved_ = false;
    }
  }

  // Mended: a light engine leaving up from a road with two contents took the
  // second content's state as its own and parked it over the road's main
  // content, which then read as a departure that was not there. A light
  // engine takes nothing of the road with it; only a coupled move takes the
  // content at its end.
  void TakeMovingContent() {
    if (Up() && MoveCommand.LocoCoupled && Roads.RoadOccupant2[from_] != 0) {
      st_ = Roads.RoadState2[from_];
      occ_ = Roads.RoadOccupant2[from_];
      other_ = Roads.RoadOccupant[from_];
    } else {
      st_ = Roads.RoadState[from_];
      occ_ = Roads.RoadOccupant[from_];
      other_ = Roads.RoadOccupant2[from_];
    }
    rear_ = other_ == 0 ? MoveCommand.RearLoco : 0;
  }

  // What is still on its way into the from-road (an intermediate road of
  // this move, or a road the train has not reached yet) moves on from there.
  void TakeOverApproach() {
    if (st_ == rsApproaching || st_ == rsLocoArriving || st_ == rsThroughMove) {
      tookOverApproach_ = true;
      const int32_t a = out_;
      if (st_ != rsThroughMove) Roads.RoadState.Write(from_) = Roads.RoadState[a];
      st_ = Roads.RoadState[a];
      occ_ = Roads.RoadOccupant[a];
      Roads.RoadOccupant.Write(from_) = occ_;
      Roads.RoadOccupant2.Write(from_) = 0;
      for (int32_t j = 1; j <= 2; ++j) {
        Roads.RoadEndCoupled.Write(from_)[j] = Roads.RoadEndCoupled[a][j];
        Roads.RoadEndOuterCoupled.Write(from_)[j] = Roads.RoadEndOuterCoupled[a][j];
      }
      for (int32_t k = 1; k <= kLocoSlotCount; ++k) WriteSlot(from_, k) = Roads.RoadLocoSlots[a][k];
    }
    // Decided: the type is taken from what actually moves, after the look
    // through to the approach, so a train moving on from an intermediate road
    // keeps its own type.
    if (st_ == rsArrival) {
      type_ = Arrivals.ArrType[occ_];
    } else if (IsDepartureState(st_) && occ_ > 0) {
      type_ = Departures.DepType[occ_];
    } else {
      type_ = kLightEngineType;
    }
  }

  void FindEndsAndSlots() {
    slot_ = MoveCommand.MovingLocoSlot;
    movingEnd_ = EndOfSlot(slot_);
    if (!Roads.RoadEndCoupled[from_][3 - movingEnd_]) rear_ = 0;
    if (Roads.RoadKind[from_] == rkShedRoad) {
      // A shed road is a queue: its locos leave by the end they face.
      secondSlot_ = 0;
      movingEnd_ = Up() ? 2 : 1;
    } else {
      secondSlot_ = MoveCommand.SecondLoco != 0 ? PartnerSlot(slot_) : 0;
    }
  }

  // The outgoing record lists the locos that leave the origin and the
  // couplings that go with them.
  void RecordLeavingLocos() {
    if (!firstLeg_) return;
    // Mended: a road's approach is not cleared when locos have left it, so
    // the record still listed them; a loco that had since closed up into
    // such a slot was taken off the road with the next leaver and lost.
    if (!tookOverApproach_) ClearRoad(out_);
    RecordLoco(out_, slot_, MoveCommand.MovingLoco);
    if (MoveCommand.LocoCoupled) Roads.RoadEndCoupled.Write(out_)[movingEnd_] = true;
    if (secondSlot_ != 0) {
      RecordLoco(out_, secondSlot_, MoveCommand.SecondLoco);
      Roads.RoadEndOuterCoupled.Write(out_)[movingEnd_] = true;
    }
    if (rear_ != 0 && IsOrdinarySlot(slot_)) {
      RecordLoco(out_, 5 - slot_, rear_);
      Roads.RoadEndCoupled.Write(out_)[3 - movingEnd_] = true;
    }
  }

  // Two light engines keep their order: the one at the back of the pair in
  // the direction of travel is the moving loco, so that on the to-road the
  // pair stands as it ran.
  void OrderTwoLightEngines() {
    if (MoveCommand.SecondLoco == 0 || MoveCommand.LocoCoupled) return;
    if ((Up() && movingEnd_ == 1) || (!Up() && movingEnd_ == 2)) {
      std::swap(MoveCommand.MovingLoco, MoveCommand.SecondLoco);
    }
  }

  bool IsBookedPassengerDepartureLeaving() const {
    if (!firstLeg_ || !IsDepartureState(st_) || !MoveCommand.LocoCoupled || MoveFlags.IsShuntMove) return false;
    const TRoadKind kind = Roads.RoadKind[from_];
    if (kind != rkPlatform && kind != rkLoop) return false;
    return Departures.DepFromPlace[occ_] == Roads.RoadPlace[from_] && CarriesPassengers(Departures.DepType[occ_]) &&
           Departures.DepState[occ_] < dsLeaving;
  }

  int32_t StartDelay() const {
    int32_t delay = 0;
    const TRoadState fromState = Roads.RoadState[from_];
    if (Roads.RoadKind[from_] == rkEntry) {
      delay = MoveFlags.ArrivalStartDelay;
    } else if (Roads.RoadKind[to_] == rkTurntable) {
      delay = Roads.RoadTimer[from_];
    } else if (IsBookedPassengerDepartureLeaving()) {
      // It starts at its booked minute.
      const int32_t due = Departures.DepTime[occ_];
      delay = due > Clock.GameTime ? StepsOfMinutes(due - Clock.GameTime - 1) + Clock.StepsLeftInMinute : 0;
    } else if ((fromState == rsArrival || fromState == rsTurning) && !MoveCommand.LocoCoupled &&
               !terminatingLightEngine_) {
      delay = 0;
    } else {
      // Queued behind the work in progress on the road.
      delay = Roads.RoadTimer[from_];
    }
    if (MoveCommand.IsThroughTrain && OneOf(type_, {0, 2, 3, 9})) delay = std::max(delay, 4);
    return delay;
  }

  // Answers the leg's running time in steps.
  int32_t TimeElements(std::span<const int32_t> elements, int32_t delay) const {
    int32_t v = delay;
    const size_t n = std::min(elements.size(), static_cast<size_t>(kMaxLegElements));
    for (size_t i = 0; i < n && elements[i] != 0; ++i) {
      const int32_t e = elements[i];
      v += StepsOverElement(e, type_);
      RouteElements.ElementTimer.Write(e) = std::max(v, 1);
    }
    return v;
  }

  void TimeToRoadAndPlaceContents(int32_t running) {
    const int32_t place = HeadwayPlaceOfExit(to_);
    int32_t headway = 0;
    if (place != 0) {
      // FollowingHeadway is the place's headway plus the minute it adds.
      headway = FollowingHeadway(place, type_) - 1;
      if (st_ == rsDeparture && MoveCommand.LocoCoupled) SetDepartureRoad(occ_, to_);
    } else if (MoveCommand.LocoCoupled) {
      switch (st_) {
        case rsDeparture:
        case rsJoinedDeparture:
          SetDepartureRoad(occ_, in_);
          break;
        case rsStock:
          SetPortionChainRoad(occ_, in_);
          break;
        case rsArrival:
          SetPortionChainRoad(Arrivals.ArrFirstPortion[occ_], in_);
          break;
        case rsTrafficWork:
          // Mended: the traffic number on a road may be negative; its portion
          // is found by the number itself, never by a negative index.
          SetPortionChainRoad(TrafficGroups.TrafficPortion[std::abs(occ_)], in_);
          break;
        default:
          break;
      }
    }
    // Mended: a leg with no elements that starts at once gave the to-road a
    // timer of 0, which never runs out: what moved would never land.
    Roads.RoadTimer.Write(to_) = std::max(running + StepsOfMinutes(headway), 1);
  }

  // Mended: only the leg over the line that turns the train turns it, once
  // each time it runs over it. The whole command used to turn it on every
  // leg, so that a way of two legs over the loop left it as it was.
  void Reverse() {
    if (!LegTurnsTrain(from_, to_)) return;
    const int32_t loco = MoveCommand.MovingLoco;
    if (IsRosterLoco(loco)) Locos.LocoFacing[loco] = !Locos.LocoFacing[loco];
    SetSlot(5 - slot_);
    MoveCommand.MovingLocoSlot = slot_;
    if (st_ == rsStock) {
      const int32_t oldHead = occ_;
      occ_ = ReversePortionChain(occ_);
      if (MoveFlags.JoinTarget == oldHead) MoveFlags.JoinTarget = occ_;
    }
  }

  // A light engine that has come to its place moves on as a plain light
  // engine; what it will need there is drawn now.
  void EndTerminatingLightEngine() {
    if (!terminatingLightEngine_) return;
    AnnounceArrivingLocoNeed(occ_, MoveCommand.MovingLoco);
    st_ = rsEmpty;
    MoveCommand.LocoCoupled = false;
  }

  void ChooseArrivalSlots() {
    const int32_t to = to_;
    const bool second = MoveCommand.SecondLoco != 0;
    const auto empty = [to](int32_t k) { return Roads.RoadLocoSlots[to][k] == 0; };
    switch (Roads.RoadKind[to]) {
      case rkEntry:
      case rkExit:
        break;
      case rkShedRoad:
        slot_ = Up() ? 1 : 2;
        secondSlot_ = 0;
        break;
      case rkLocoSpot:
      case rkTurntable:
        // Mended: on the way over one too, the engine stands in the road's
        // one slot; the slot it came from lay beyond the road's slots.
        SetSlot(1);
        break;
      default: {
        const bool asLightEngine =
            !MoveCommand.LocoCoupled || ((st_ == rsArrival || st_ == rsDeparture) && type_ == kLightEngineType);
        if (!asLightEngine) break;
        const bool noOccupant = Roads.RoadOccupant[to] == 0;
        int32_t slot = 0;
        int32_t secondSlot = 0;
        if (Up()) {
          if (empty(2) && empty(4) && noOccupant && (empty(3) || !second)) {
            // Along the empty road to its far end.
            slot = 3;
            secondSlot = 4;
          } else if (second) {
            slot = 1;
            secondSlot = 2;
          } else {
            slot = empty(2) ? 2 : 1;
          }
        } else {
          if (empty(3) && empty(1) && noOccupant && (empty(2) || !second) && to != 47) {
            slot = 2;
            secondSlot = 1;
          } else if (second) {
            slot = 4;
            secondSlot = 3;
          } else {
            slot = empty(3) ? 3 : 4;
          }
        }
        slot_ = slot;
        secondSlot_ = second ? secondSlot : 0;
        break;
      }
    }
    arrivingEnd_ = EndOfSlot(slot_);
  }

  void JudgePassing() const {
    if (!MoveCommand.LocoCoupled) return;
    for (const TPassingRoads& row : kPassingRoads) {
      if (row.Road != from_) continue;
      for (const int16_t parallel : row.Parallel) {
        if (parallel != 0) AwardPassingSlowerTrain(from_, parallel);
      }
    }
  }

  void CoupleAtToRoad() {
    const int32_t end = arrivingEnd_;
    if (MoveCommand.LocoCoupled && !terminatingLightEngine_) {
      if (st_ == rsJoinedDeparture) {
        arrivingEnd_ = 3 - arrivingEnd_;
        SetSlot(5 - slot_);
        st_ = rsDeparture;
      }
      Roads.RoadEndCoupled.Write(in_)[arrivingEnd_] = true;
      Roads.RoadEndCoupled.Write(in_)[3 - arrivingEnd_] = false;
      Roads.RoadOccupant.Write(in_) = occ_;
      return;
    }
    Roads.RoadEndCoupled.Write(in_)[end] = false;
    if (terminatingLightEngine_) return;

    Roads.RoadState.Write(out_) = st_;
    if (st_ != rsEmpty && st_ != rsThroughMove) {
      // The loco leaves its train behind: the train's timer waits on the record.
      Roads.RoadState.Write(from_) = rsVacating;
      Roads.RoadTimer.Write(out_) = oldFromTimer_;
    }
    st_ = rsEmpty;
    if (!IsDepartingMove(from_, to_)) return;
    const int32_t loco = MoveCommand.MovingLoco;
    // Decided: only an engine of the roster is offered or charged.
    if (!IsRosterLoco(loco)) return;
    // The booked working is offered once per command; a later leg keeps the
    // answer given.
    const int32_t d = MoveFlags.BookedWorkingOffered
                          ? 0
                          : OfferLightEngineForDeparture(from_, loco, MoveCommand.SecondLoco, from_ > to_);
    if (d != 0) {
      MoveCommand.LocoCoupled = true;
      Roads.RoadOccupant.Write(in_) = d;
      SetLocoLocation(loco, in_);
      st_ = rsDeparture;
      // Mended: what moves is now the booked working; left at the light
      // engine's 0, the rules below read and wrote departure 0.
      occ_ = d;
      tookBookedWorking_ = true;
      arrivingEnd_ = DepartureHeadsNorth(d) ? 1 : 2;
      SetSlot(arrivingEnd_ + 1);
      Roads.RoadEndCoupled.Write(in_)[arrivingEnd_] = true;
    } else if (Roads.RoadKind[to_] == rkExit) {
      SendUnscheduledLightEngine(loco);
    }
  }

  void JoinAtDestination() {
    const int32_t target = MoveCommand.TargetRoad;
    if (MoveFlags.JoinTarget > 0) {
      const int32_t join = MoveFlags.JoinTarget;
      Roads.RoadState.Write(in_) = rsStock;
      Roads.RoadOccupant2.Write(in_) = 0;
      Roads.RoadEndCoupled.Write(in_)[arrivingEnd_] = true;
      const int32_t standing = Roads.RoadOccupant[target];
      // Decided: with no chain standing there the joining chain is simply
      // the content; linking it to portion 0 would write the none entry.
      if (standing == 0) {
        Roads.RoadOccupant.Write(in_) = join;
      } else if (from_ > to_) {
        const int32_t tail = PortionChainTail(standing);
        Portions.PortionNextInChain.Write(tail) = join;
        Portions.PortionPrevInChain.Write(join) = tail;
        Roads.RoadOccupant.Write(in_) = standing;
      } else {
        const int32_t tail = PortionChainTail(join);
        Portions.PortionCoupled.Write(tail) = false;
        Portions.PortionNextInChain.Write(tail) = standing;
        Portions.PortionPrevInChain.Write(standing) = tail;
        Roads.RoadOccupant.Write(in_) = join;
      }
      if (MoveFlags.JoinIntoArrivalLoco) {
        MarkRoadPortionsArrived(in_);
      } else {
        SetPortionChainRoad(join, in_);
      }
    } else if (MoveFlags.JoinIntoDeparture) {
      const int32_t d = st_ == rsArrival ? DepartureFormedByArrival(occ_) : occ_;
      if (Up()) {
        Roads.RoadOccupant.Write(in_) = d;
        Roads.RoadState.Write(in_) = rsDeparture;
        Roads.RoadOccupant2.Write(in_) = Roads.RoadOccupant[to_];
        Roads.RoadState2.Write(in_) = Roads.RoadState[to_];
        if (arrivingEnd_ == 2) {
          SetSlot(2);
          Roads.RoadState.Write(in_) = rsJoinedDeparture;
        }
      } else {
        Roads.RoadOccupant2.Write(in_) = d;
        Roads.RoadState2.Write(in_) = rsDeparture;
        Roads.RoadOccupant.Write(in_) = Roads.RoadOccupant[to_];
        Roads.RoadState.Write(in_) = Roads.RoadState[to_];
        if (arrivingEnd_ == 1) {
          SetSlot(3);
          Roads.RoadState2.Write(in_) = rsJoinedDeparture;
        }
      }
    }
  }

  // A loco already in the slot the moving loco takes at the far end is
  // pushed to the outer slot there.
  void PushStandingLocoOutward() {
    // Mended: only on the last leg; on an intermediate leg the loco standing
    // on the destination was also put on the road passed over, so that it
    // stood on two roads at once.
    if (!lastLeg_) return;
    const int32_t target = MoveCommand.TargetRoad;
    if (!IsTrackRoad(Roads.RoadKind[target]) || slot_ != (Up() ? 3 : 2)) return;
    const int32_t standing = RoadSlotLoco(target, slot_);
    if (standing != 0) WriteSlot(in_, slot_ == 3 ? 4 : 1) = standing;
  }

  void DrawUpToWaterColumn() {
    // Only where the engine comes to rest: drawn up on a road it passes over,
    // a pair would leave that road the other way round and end away from the
    // column.
    if (!lastLeg_) return;
    const int32_t loco = MoveCommand.MovingLoco;
    const int32_t target = MoveCommand.TargetRoad;
    if (!IsRosterLoco(loco) || Locos.LocoCondition[loco] != lcNeedsWater || st_ != rsEmpty || !RoadIsClear(target)) {
      return;
    }
    const int32_t slot = WaterColumnSlot(target);
    if (slot != 0) SetSlot(slot);
  }

  void RecordArrivingLocos() {
    const int32_t loco = MoveCommand.MovingLoco;
    RecordLoco(in_, slot_, loco);
    SetLocoLocation(loco, in_);
    MoveCommand.MovingLocoSlot = slot_;
    const int32_t end = EndOfSlot(slot_);
    if (MoveCommand.LocoCoupled) Roads.RoadEndCoupled.Write(in_)[end] = true;
    if (MoveCommand.SecondLoco != 0 && secondSlot_ != 0) {
      RecordLoco(in_, secondSlot_, MoveCommand.SecondLoco);
      SetLocoLocation(MoveCommand.SecondLoco, in_);
      Roads.RoadEndOuterCoupled.Write(in_)[end] = true;
    }
    if (rear_ != 0 && IsOrdinarySlot(slot_)) {
      RecordLoco(in_, 5 - slot_, rear_);
      SetLocoLocation(rear_, in_);
      Roads.RoadEndCoupled.Write(in_)[3 - end] = true;
    }
  }

  void FinishByState() {
    switch (st_) {
      case rsEmpty:
        // The road keeps its content; its state and timer wait on the record.
        Roads.RoadState.Write(in_) = Roads.RoadState[to_];
        Roads.RoadTimer.Write(in_) = oldToTimer_;
        Roads.RoadState.Write(to_) = rsLocoArriving;
        break;
      case rsArrival:
        Roads.RoadState.Write(to_) = rsApproaching;
        FinishArrival();
        break;
      case rsDeparture:
      case rsStock:
      case rsTrafficWork:
      case rsJoinedDeparture:
        Roads.RoadState.Write(to_) = rsApproaching;
        if (st_ == rsDeparture) FinishDeparture();
        RecordWhatRemains();
        break;
      default:
        break;
    }
  }

  void FinishArrival() {
    const int32_t a = occ_;
    const int32_t d = DepartureFormedByArrival(a);
    const int32_t place = Arrivals.ArrAtPlace[a];
    if (place == Roads.RoadPlace[to_] && place != Roads.RoadPlace[from_]) {
      if (!Arrivals.ArrFromName[a].empty() && Arrivals.ArrFromName[a][0] == '#') {
        ReportWarning("Shunt at " + std::string(PlaceNames[Roads.RoadPlace[to_]]) + " for following train to pass");
      }
      AnnounceArrivingLocoNeed(a, MoveCommand.MovingLoco);
      Arrivals.ArrLocoCond.Write(a) = 99;  // drawn once
    }
    const TRoadKind fromKind = Roads.RoadKind[from_];
    if ((fromKind == rkPlatform || fromKind == rkLoop) && d > 0 && MoveCommand.IsThroughTrain &&
        place == Roads.RoadPlace[from_] && Roads.RoadPlace[to_] != place) {
      // A through train leaving the platform of its place goes on as its departure.
      Roads.RoadState.Write(in_) = rsDeparture;
      Roads.RoadState.Write(out_) = rsDeparture;
      Roads.RoadState.Write(from_) = rsThroughMove;
      Roads.RoadOccupant.Write(from_) = d;
      Roads.RoadOccupant.Write(out_) = d;
      Roads.RoadOccupant.Write(in_) = d;
      Departures.DepState.Write(d) = dsLeaving;
      // Decided: what moves is the departure from here on, so that the record
      // of a train moved on from the platform's approach names it too.
      st_ = rsDeparture;
      occ_ = d;
    }
  }

  void FinishDeparture() {
    const int32_t d = occ_;
    const int32_t target = MoveCommand.TargetRoad;
    if (Departures.DepState[d] < dsLeaving && Roads.RoadPlace[target] != Departures.DepFromPlace[d]) {
      if (Roads.RoadKind[target] == rkExit || !MoveFlags.IsShuntMove) {
        Departures.DepState.Write(d) = dsLeaving;
        Roads.RoadState.Write(in_) = rsDeparture;
      } else {
        Departures.DepState.Write(d) = dsFormed;
      }
    }
    if (Departures.DepState[d] != dsLeaving || !LocalPlaces.Contains(Departures.DepToPlace[d])) return;
    // A trip within the area is over as it starts: the train runs on as the
    // arrival that brings its engine back.
    Departures.DepState.Write(d) = dsGone;
    const int32_t a = Departures.DepReturnArrival[d];
    if (a != 0) {
      Arrivals.ArrLoco.Write(a) = MoveCommand.MovingLoco;
      int32_t source = ArrivalFormingDeparture(d);
      if (source == 0) source = MostDelayedSourceArrival(d);
      if (source != 0 && Arrivals.ArrDelay[source] > 0) Arrivals.ArrDelay.Write(a) = Arrivals.ArrDelay[source];
      Roads.RoadOccupant.Write(in_) = a;
      Roads.RoadState.Write(in_) = rsArrival;
    } else {
      // Mended: a trip with no return arrival put arrival 0 on the road; its
      // engines now come in alone.
      Roads.RoadOccupant.Write(in_) = 0;
      Roads.RoadState.Write(in_) = rsEmpty;
    }
    JudgeDepartureMotivePower(d, MoveCommand.MovingLoco, MoveCommand.SecondLoco);
  }

  // The outgoing record holds what stays on the from-road.
  void RecordWhatRemains() {
    // Decided: a light engine that took a booked working left its record as
    // a loco leaving; nothing of a train remains to be written.
    if (tookBookedWorking_) return;
    auto& occ = Roads.RoadOccupant;
    auto& occ2 = Roads.RoadOccupant2;
    auto& state = Roads.RoadState;
    auto& state2 = Roads.RoadState2;
    const bool down = !Up();
    if (other_ == 0) {
      occ.Write(out_) = 0;
      state.Write(out_) = rsEmpty;
      return;
    }
    if (!hasSaved_) {
      occ.Write(out_) = down ? occ2[from_] : occ[from_];
      state.Write(out_) = down ? state2[from_] : state[from_];
      occ2.Write(out_) = 0;
      state2.Write(out_) = rsEmpty;
      if (state[out_] == rsStock) {
        // A single wagon whose load is still to be worked is worked where it stays.
        const int32_t p = occ[out_];
        const int32_t t = Portions.PortionTraffic[p];
        if (PortionChainCount(p) == 1 && t != 0 && Portions.PortionState[p] < psReady &&
            TrafficWorkableAtRoad(t, from_)) {
          state.Write(out_) = rsTrafficWork;
          occ.Write(out_) = t;
        }
      }
      return;
    }
    if (down) {
      occ.Write(out_) = occ2[from_];
      state.Write(out_) = state2[from_];
      occ2.Write(out_) = saved_.Occupant;
      state2.Write(out_) = saved_.State;
    } else {
      occ2.Write(out_) = occ[from_];
      state2.Write(out_) = state[from_];
      occ.Write(out_) = saved_.Occupant;
      state.Write(out_) = saved_.State;
    }
  }

  void RecordRearLoco() {
    if (rear_ == 0) return;
    const int32_t k = 4 - arrivingEnd_;
    for (const int32_t entry : {in_, out_}) {
      // Mended: where a join put the loco at the end it did not arrive at,
      // this slot is the loco's own; writing the rear loco over it lost the
      // loco. The rear loco then keeps the slot it was given with the others.
      if (Roads.RoadLocoSlots[entry][k] == 0 || Roads.RoadLocoSlots[entry][k] == rear_) RecordLoco(entry, k, rear_);
      Roads.RoadEndCoupled.Write(entry)[3 - arrivingEnd_] = true;
    }
  }

  const int32_t from_;
  const int32_t to_;
  const int32_t out_;  // the from-road's approach entry: the outgoing record
  const int32_t in_;   // the to-road's approach entry: the incoming record
  const bool firstLeg_;
  const bool lastLeg_;

  // A content set aside while the other one on the road moves.
  TContent saved_;
  bool hasSaved_ = false;

  TRoadState st_ = rsEmpty;
  int32_t occ_ = 0;
  int32_t other_ = 0;  // what stays behind on the from-road
  uint8_t type_ = kLightEngineType;
  int32_t rear_ = 0;

  int32_t movingEnd_ = 1;
  // The moving loco's slot: on the from-road, then where it arrives.
  int32_t slot_ = 0;
  int32_t secondSlot_ = 0;  // 0 = no second loco moves
  int32_t arrivingEnd_ = 1;

  int32_t oldFromTimer_ = 0;
  int32_t oldToTimer_ = 0;
  bool tookOverApproach_ = false;
  bool terminatingLightEngine_ = false;
  bool tookBookedWorking_ = false;
};

}  // namespace

void StartMove(int32_t from, int32_t to, std::span<const int32_t> elements) { TLeg(from, to).Start(elements); }

void StartMove4(int32_t from, int32_t to, int32_t e1, int32_t e2, int32_t e3, int32_t e4) {
  const std::array<int32_t, 4> elements = {e1, e2, e3, e4};
  StartMove(from, to, elements);
}

void StartMove16(int32_t from, int32_t to, int32_t e1, int32_t e2, int32_t e3, int32_t e4, int32_t e5, int32_t e6,
                 int32_t e7, int32_t e8, int32_t e9, int32_t e10, int32_t e11, int32_t e12, int32_t e13, int32_t e14,
                 int32_t e15, int32_t e16) {
  const std::array<int32_t, 16> elements = {e1, e2, e3, e4, e5, e6, e7, e8, e9, e10, e11, e12, e13, e14, e15, e16};
  StartMove(from, to, elements);
}
