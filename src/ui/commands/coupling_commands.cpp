/*
 * Carries out the commands that change links on the current road without moving stock to another
 * road. Couple and Uncouple first pass the shared road-kind, busy-timer and light-engine checks.
 * They then read the Origin snapshot to see which end still has work: when only one end does,
 * CoupleAtEnd or UncoupleAtEnd acts on the live Roads tables, and otherwise the coupling page is
 * opened. Each link change sets its flag and starts its timer, and a link whose timer is not zero
 * counts as busy. TurnOnTurntable and RunRound instead put the road into a timed state.
 */
#include "ui/commands/coupling_commands.h"

#include <string>

#include "core/rules/departure_readiness.h"
#include "core/rules/forming_trains.h"
#include "core/rules/loco_slots.h"
#include "core/rules/portion_chains.h"
#include "core/rules/roads.h"
#include "core/rules/scoring.h"
#include "core/services/messages.h"
#include "core/services/time_texts.h"
#include "core/tables/constant_tables.h"
#include "core/tables/game_state.h"
#include "core/tables/random.h"
#include "core/tables/train_types.h"
#include "ui/commands/origin_snapshot.h"
#include "ui/info/coupling_page.h"

namespace {

// Every helper below reads MoveCommand.CurrentRoad afresh on each call rather than taking a road
// argument.
int32_t Road() { return MoveCommand.CurrentRoad; }

// Inner and outer slot of end e.
constexpr int32_t InnerSlot(int32_t end) { return end == 1 ? 2 : 3; }
// End 1 owns slots 1 (outer) and 2 (inner), and end 2 owns slots 3 (inner) and 4 (outer), so the
// two inner slots lie in the middle of the four.
constexpr int32_t OuterSlot(int32_t end) { return end == 1 ? 1 : 4; }

// Both tests read the snapshot in Origin, not the live RoadLocoSlots.
bool LocoAtEnd(int32_t end) { return Origin.HasLoco(InnerSlot(end)) || Origin.HasLoco(OuterSlot(end)); }
bool BothSlotsAtEnd(int32_t end) { return Origin.HasLoco(InnerSlot(end)) && Origin.HasLoco(OuterSlot(end)); }

// A timer of zero means no coupling change is in progress on that link.
bool InnerIdle(int32_t end) { return Roads.RoadEndCoupleTimer[Road()][end] == 0; }
bool OuterIdle(int32_t end) { return Roads.RoadEndOuterCoupleTimer[Road()][end] == 0; }

// Flag and timer are written together, so the link reads as busy to InnerIdle or OuterIdle until
// its timer is back at zero.
void SetInner(int32_t end, bool coupled) {
  Roads.RoadEndCoupled.Write(Road())[end] = coupled;
  Roads.RoadEndCoupleTimer.Write(Road())[end] = kCouplingChangeSteps;
}

void SetOuter(int32_t end, bool coupled) {
  Roads.RoadEndOuterCoupled.Write(Road())[end] = coupled;
  Roads.RoadEndOuterCoupleTimer.Write(Road())[end] = kCouplingChangeSteps;
}

// The checks Couple and Uncouple share; false when the command ends here.
bool CouplingAllowed(bool uncoupling) {
  const int32_t road = Road();
  const TRoadKind kind = Roads.RoadKind[road];
  const TRoadState st = Roads.RoadState[road];
  const int32_t item = Roads.RoadOccupant[road];
  // Only platforms, loops and sidings can be coupled or uncoupled.
  if (kind != rkPlatform && kind != rkLoop && kind != rkSiding) {
    ReportWarning("Coupling/uncoupling not allowed there");
    return false;
  }
  // A running road timer blocks the command, except in the arrival, traffic-work and turning
  // states.
  if (Roads.RoadTimer[road] != 0 && st != rsArrival && st != rsTrafficWork && st != rsTurning) {
    WarnOneActionAtATime();
    return false;
  }
  if ((st == rsArrival && Arrivals.ArrType[item] == kLightEngineType) ||
      (st == rsDeparture && Departures.DepType[item] == kLightEngineType)) {
    ReportWarning("That is a light engine working");
    return false;
  }
  // Stock made of several portion chains always goes to the page for uncoupling, and for coupling
  // unless every portion is already coupled. For example, with two chains all coupled, Couple goes
  // on while Uncouple opens the page.
  if (st == rsStock && PortionChainCount(item) > 1 && (uncoupling || !PortionChainAllCoupled(item))) {
    OpenCouplingPage(road);
    return false;
  }
  return true;
}

bool SomethingToCouple(bool train) {
  const auto& s = Origin.Slot;
  const auto& c = Origin.Coupled;
  const auto& o = Origin.OuterCoupled;
  // True when either end has a pair of locos whose outer link is open, or has a loco with an open
  // inner link while the road holds a train. For example, slots 1 and 2 filled with
  // OuterCoupled[1] false gives true.
  return (s[1] != 0 && s[2] != 0 && !o[1]) || (LocoAtEnd(1) && train && !c[1]) ||
         (LocoAtEnd(2) && train && !c[2]) || (s[3] != 0 && s[4] != 0 && !o[2]);
}

// Nothing is left to couple at end e.
bool CoupledUp(int32_t end, bool chainCoupled) {
  const auto& s = Origin.Slot;
  // A link counts as done when it is coupled, busy with a change, or has no loco to link.
  const bool outerDone = Origin.OuterCoupled[end] || !OuterIdle(end) || s[OuterSlot(end)] == 0;
  const bool innerDone = Origin.Coupled[end] || !InnerIdle(end) || !LocoAtEnd(end);
  return outerDone && innerDone && chainCoupled;
}

// Stock alone on the road that a loco has just been coupled to is made into
// the passenger train it completes, or the two, when due within the
// coupling window; which of them is then tested for readiness depends on the
// end coupled, so CoupleAtEnd tests it.
constexpr TStockForming kCoupledStock{.Window = kCouplingWindow,
                                      .Pair = TPairForming::kBothDue,
                                      .PairPassengerOnly = true,
                                      .Readiness = TFormedReadiness::kByTheCaller};

void CoupleAtEnd(int32_t end) {
  const int32_t road = Road();
  const bool train = Roads.RoadState[road] != rsEmpty;
  // The coupled flag is read from the live Roads table, but loco presence is read from the Origin
  // snapshot. An empty road (rsEmpty) never gets an inner coupling.
  if (!Roads.RoadEndCoupled[road][end] && InnerIdle(end) && LocoAtEnd(end) && train) {
    if (BothSlotsAtEnd(end) && !Roads.RoadEndOuterCoupled[road][end] && OuterIdle(end)) {
      // Which of the two to couple is the player's choice.
      OpenCouplingPage(road);
      return;
    }
    SetInner(end, true);
    // When only the outer slot was filled, that loco is moved into the inner slot so that the
    // coupled loco stands next to the train.
    if (Roads.RoadLocoSlots[road][InnerSlot(end)] == 0) {
      WriteSlot(road, InnerSlot(end)) = Roads.RoadLocoSlots[road][OuterSlot(end)];
      WriteSlot(road, OuterSlot(end)) = 0;
    }
    if (Roads.RoadState[road] == rsStock && Roads.RoadState2[road] == rsEmpty) FormStandingStock(road, kCoupledStock);
    // On coupling, end 2 rechecks only the second occupant and end 1 only the first.
    if (Roads.RoadState2[road] == rsDeparture && end == 2) CheckDepartureReady(Roads.RoadOccupant2[road], road);
    if (Roads.RoadState[road] == rsDeparture && end == 1) CheckDepartureReady(Roads.RoadOccupant[road], road);
    return;
  }
  // With no inner link to make, the outer link between two locos is tried instead.
  if (BothSlotsAtEnd(end) && !Roads.RoadEndOuterCoupled[road][end] && OuterIdle(end)) {
    SetOuter(end, true);
    return;
  }
  ReportWarning("Nothing to couple");
}

bool SomethingToUncoupleAt(int32_t end) {
  return (Origin.Coupled[end] && InnerIdle(end)) || (Origin.OuterCoupled[end] && OuterIdle(end));
}

void UncoupleAtEnd(int32_t end) {
  const int32_t road = Road();
  if (Roads.RoadEndCoupled[road][end] && InnerIdle(end)) {
    // When the inner and outer links are both coupled and idle, the page lets the player choose
    // which to break.
    if (Roads.RoadEndOuterCoupled[road][end] && OuterIdle(end)) {
      OpenCouplingPage(road);
      return;
    }
    SetInner(end, false);
    // On uncoupling, both occupants are rechecked whichever end was changed.
    if (Roads.RoadState[road] == rsDeparture) CheckDepartureReady(Roads.RoadOccupant[road], road);
    if (Roads.RoadState2[road] == rsDeparture) CheckDepartureReady(Roads.RoadOccupant2[road], road);
    return;
  }
  // Mended: a link still being coupled is busy at end 2 as at end 1.
  if (Roads.RoadEndOuterCoupled[road][end] && OuterIdle(end)) {
    SetOuter(end, false);
    return;
  }
  ReportWarning("Nothing to uncouple");
}

}  // namespace

void Couple() {
  if (!CouplingAllowed(false)) return;
  const int32_t road = Road();
  const TRoadState st = Roads.RoadState[road];
  if (!SomethingToCouple(st != rsEmpty)) {
    ReportWarning("Nothing to couple");
    return;
  }
  // Roads not holding stock count as chain-coupled. For stock with an open portion link, CoupledUp
  // is false at both ends, so the page opens.
  const bool chainCoupled = st != rsStock || PortionChainAllCoupled(Roads.RoadOccupant[road]);
  // The end that still has work is acted on. If both ends have work the page opens; if both are
  // done, end 2 is tried and reports that there is nothing to couple.
  if (CoupledUp(1, chainCoupled)) {
    CoupleAtEnd(2);
  } else if (CoupledUp(2, chainCoupled)) {
    CoupleAtEnd(1);
  } else {
    OpenCouplingPage(road);
  }
}

void Uncouple() {
  if (!CouplingAllowed(true)) return;
  const int32_t road = Road();
  const auto& c = Origin.Coupled;
  const auto& o = Origin.OuterCoupled;
  // This test uses the snapshot, so a road with no coupled link stops here before any per-end
  // test.
  if (!c[1] && !c[2] && !o[1] && !o[2]) {
    ReportWarning("Nothing to uncouple");
    return;
  }
  // When one end has nothing idle to uncouple, the other end is acted on.
  if (!SomethingToUncoupleAt(1)) {
    UncoupleAtEnd(2);
  } else if (!SomethingToUncoupleAt(2)) {
    UncoupleAtEnd(1);
  } else if (Roads.RoadState[road] == rsJoinedDeparture) {
    UncoupleAtEnd(2);
  } else if (Roads.RoadState2[road] == rsJoinedDeparture) {
    UncoupleAtEnd(1);
  } else {
    OpenCouplingPage(road);
  }
}

bool ShoreRoadTurntableTakes(int32_t locoClass) {
  return (locoClass >= 1 && locoClass <= 13) || (locoClass >= 22 && locoClass <= 29);
}

void TurnOnTurntable() {
  const int32_t road = Road();
  const uint8_t locoClass = Locos.LocoClass[MoveCommand.MovingLoco];
  // The class check applies only to this road; other turntables accept any class.
  if (road == kShoreRoadTurntable && !ShoreRoadTurntableTakes(locoClass)) {
    ReportWarning("The Shore Road turntable is too short to turn a " + std::string(LocoClassNames[locoClass]));
    return;
  }
  if (Roads.RoadTimer[road] != 0) {
    WarnNotPossible();
    return;
  }
  // Two or three minutes.
  Roads.RoadTimer.Write(road) = StepsOfMinutes(Random(2) + 2);
  // rsTurning is one of the states in which CouplingAllowed lets coupling go ahead despite the
  // running timer.
  Roads.RoadState.Write(road) = rsTurning;
}

void RunRound() {
  const int32_t road = Road();
  // The road must hold no occupant and be in the empty state.
  if (Roads.RoadOccupant[road] != 0 || Roads.RoadState[road] != rsEmpty) {
    WarnNotPossible();
    return;
  }
  // Any SelectedEnd other than 2 is taken as end 1. far is the other end, e.g. own 1 gives far 2.
  const int32_t own = Origin.SelectedEnd == 2 ? 2 : 1;
  const int32_t far = 3 - own;
  const auto& s = Origin.Slot;
  // The outer loco runs round as well only when its outer link at the starting end is coupled.
  const bool withSecond = Origin.OuterCoupled[own];
  // The far inner slot must be free, and the far outer slot too when two engines go.
  if (s[InnerSlot(far)] != 0 || (withSecond && s[OuterSlot(far)] != 0)) {
    WarnNotPossible();
    return;
  }
  Roads.RoadState.Write(road) = rsLocoChangingEnds;
  Roads.RoadTimer.Write(road) = 2;
  // The new slot layout is written on the approach entry road, which is cleared first so that none
  // of its earlier slots survive.
  const int32_t approach = ApproachEntryOf(road);
  ClearRoad(approach);
  // Mended: only the engines that run round leave their slots and whatever
  // stays keeps its own; an outer engine chosen from beside an uncoupled inner
  // one was kept in its slot as well and the inner one was dropped.
  for (int32_t slot = 1; slot <= 4; ++slot) {
    if (s[slot] != MoveCommand.MovingLoco && s[slot] != MoveCommand.SecondLoco) WriteSlot(approach, slot) = s[slot];
  }
  if (MoveCommand.SecondLoco != 0) {
    // Two engines arrive in reverse order: for far end 2, SecondLoco takes slot 3, MovingLoco
    // takes slot 4, and their outer link is marked coupled.
    WriteSlot(approach, InnerSlot(far)) = MoveCommand.SecondLoco;
    WriteSlot(approach, OuterSlot(far)) = MoveCommand.MovingLoco;
    Roads.RoadEndOuterCoupled.Write(approach)[far] = true;
  } else {
    WriteSlot(approach, InnerSlot(far)) = MoveCommand.MovingLoco;
  }
}
