#include "core/rules/sim_step.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdlib>
#include <limits>
#include <string>

#include "core/rules/collieries.h"
#include "core/rules/departure_readiness.h"
#include "core/rules/forming_trains.h"
#include "core/rules/loco_servicing.h"
#include "core/rules/loco_slots.h"
#include "core/rules/portion_chains.h"
#include "core/rules/private_sidings.h"
#include "core/rules/road_states.h"
#include "core/rules/roads.h"
#include "core/rules/stock_waits.h"
#include "core/rules/traffic_work.h"
#include "core/services/messages.h"
#include "core/services/settings.h"
#include "core/services/sound_effects.h"
#include "core/services/time_texts.h"
#include "core/tables/block_masks.h"
#include "core/tables/constant_tables.h"
#include "core/tables/game_state.h"
#include "core/tables/random.h"
#include "core/tables/shell_hooks.h"
#include "platform/step_timer.h"

namespace {

// Traffic of this type (coal empties) is used up by its work.
constexpr uint8_t kCoalEmpties = 13;

// A coupling change on end j of road r has had its time: the train there is
// tested again, and stock left alone at its place may start being worked.
void RecheckCoupling(int32_t r, int32_t j) {
  if (Roads.RoadEndCoupleTimer.CountDown(r, j)) {
    const int32_t item =
        j == 2 && Roads.RoadOccupant2[r] != 0 ? Roads.RoadOccupant2[r] : Roads.RoadOccupant[r];
    if (Roads.RoadState[r] == rsDeparture && (j == 1 || Roads.RoadState2[r] == rsEmpty)) {
      CheckDepartureReady(item, r);
    }
    if (j == 2 && Roads.RoadState2[r] == rsDeparture) CheckDepartureReady(Roads.RoadOccupant2[r], r);
    const int32_t t = TrafficArrivedAtPlace(item, r);
    if (t != 0 && TrafficWorkableAtRoad(t, r)) {
      Roads.RoadOccupant.Write(r) = t;
      Roads.RoadState.Write(r) = rsTrafficWork;
    }
    if (Roads.RoadState[r] == rsTrafficWork && Roads.RoadOccupant2[r] == 0) StartTrafficWork(r);
  }
  Roads.RoadEndOuterCoupleTimer.CountDown(r, j);
}

// Answers whether the work was completed, which changes more than the road.
bool WorkTraffic(int32_t r) {
  const int32_t t = std::abs(Roads.RoadOccupant[r]);
  // Workable now only where workable at all: the one question asks both.
  if (t < 2 || !TrafficWorkableNow(t, r)) return false;
  if (!TrafficGroups.TrafficWorkTimer.CountDown(t)) return false;
  if (TrafficGroups.TrafficType[t] == kCoalEmpties) {
    // ClearRoad empties the slots too; the element locks keep locos off.
    assert(RoadLocoCount(r) == 0);
    ClearRoad(r);
    return true;
  }
  Roads.RoadState.Write(r) = rsStock;
  const int32_t p = TrafficGroups.TrafficPortion[t];
  Roads.RoadOccupant.Write(r) = p;
  ReportWarning("Work now complete in " + Roads.RoadCode[r] + " on " +
                std::string(ScreenNames[Roads.RoadArea[r]]) + " screen");
  Portions.PortionState.Write(p) = psReady;
  Portions.PortionCoupled.Write(p) = false;
  const int32_t d = DepartureCompletedByChain(p);
  if (d != 0 && Departures.DepTime[d] - 10 < Clock.GameTime) {
    Roads.RoadOccupant.Write(r) = d;
    Roads.RoadState.Write(r) = rsDeparture;
    SetDepartureRoad(d, r);
    Departures.DepState.Write(d) = dsFormed;
    Portions.PortionState.Write(p) = psInTrain;
  }
  return true;
}

// The departures stock headed by p could be formed into: only its head's
// or its tail's (the head's again for a chain of one) can be completed by
// it, and none without a departure at its head.
std::array<int32_t, 2> FormableDepartures(int32_t p) {
  const int32_t head = Portions.PortionDeparture[p];
  if (head == 0) return {0, 0};
  return {head, Portions.PortionDeparture[PortionChainTail(p)]};
}

// A departure the stock headed by p could be formed into is due within
// five minutes: nothing is formed for one that is not due. Asked before
// the walks that find whether the stock completes either.
bool StockDepartureSoon(int32_t p) {
  const int32_t soon = Clock.GameTime + 5;
  const auto departures = FormableDepartures(p);
  return std::any_of(departures.begin(), departures.end(),
                     [soon](int32_t d) { return d != 0 && Departures.DepTime[d] <= soon; });
}

// The departures standing stock would now be formed into: Head alone, or
// Head with Tail behind it; none when Head is 0.
struct TFormable {
  int32_t Head = 0;
  int32_t Tail = 0;
};

// Stock standing still that now is the whole of a departure due within five
// minutes is formed into it; two departures when the chain is both.
TFormable StockFormableNow(int32_t r) {
  const int32_t occ = Roads.RoadOccupant[r];
  if (!StockDepartureSoon(occ)) return {};
  const int32_t d = DepartureCompletedByChain(occ);
  if (d == 0) return {};
  const int32_t count = PortionChainCount(occ);
  const bool allCoupled = PortionChainAllCoupled(occ);
  const int32_t soon = Clock.GameTime + 5;
  if (allCoupled && count == Departures.DepPortionCount[d] && Departures.DepTime[d] <= soon &&
      Departures.DepType[d] <= kLastPassengerType) {
    return {d, 0};
  }
  const int32_t d2 = DepartureCompletedFromTail(occ);
  if (d2 != 0 && count == Departures.DepPortionCount[d] + Departures.DepPortionCount[d2] &&
      (Departures.DepTime[d] <= soon || Departures.DepTime[d2] <= soon) && !allCoupled) {
    return {d, d2};
  }
  return {};
}

// Standing stock that nothing can be formed from yet. Whether anything is
// formed depends on the road's occupant, the portions, the departures'
// sizes (counted with the portions), times and types (which stand all day)
// and the clock, and the clock is asked only whether the head's and the
// tail's departures are within five minutes.
TStockWaits<TrainChanges> StockWaits;

// Road r's stock was just found to form nothing: it waits until one of
// its departures comes within five minutes.
void KeepStockWait(int32_t r) {
  const int32_t soon = Clock.GameTime + 5;
  int32_t until = std::numeric_limits<int32_t>::max();
  for (const int32_t d : FormableDepartures(Roads.RoadOccupant[r])) {
    if (d != 0 && Departures.DepTime[d] > soon) until = std::min(until, Departures.DepTime[d] - 5);
  }
  StockWaits.Keep(r, until);
}

// Answers whether a departure was formed.
bool FormFromStandingStock(int32_t r) {
  const TFormable formable = StockFormableNow(r);
  if (formable.Head == 0) {
    KeepStockWait(r);
    return false;
  }
  FormDepartureAsOccupant(r, formable.Head);
  if (formable.Tail != 0) FormDepartureAsSecondOccupant(r, formable.Tail);
  return true;
}

// A coupling change is being timed at an end of road r: without one,
// RecheckCoupling has nothing to count down and does nothing.
bool CouplingTimed(int32_t r) {
  const auto& inner = Roads.RoadEndCoupleTimer[r];
  const auto& outer = Roads.RoadEndOuterCoupleTimer[r];
  return (inner[1] | inner[2] | outer[1] | outer[2]) != 0;
}

// Nothing of StepRoad can happen on road r this step: no timer runs on it or
// on its ends, and its state is none that a step looks at while the road
// stands still (traffic being worked, a departure or stock that may be
// formed or be ready, an exit's train to be cleared away).
[[maybe_unused]] bool RoadIdle(int32_t r, TRoadState S) {
  if (Roads.RoadTimer[r] != 0 || CouplingTimed(r)) return false;
  // The most of the roads stand empty: that is tested first.
  if (S == rsEmpty) return true;
  if (S == rsTrafficWork || S == rsDeparture || S == rsStock) return false;
  return Roads.RoadKind[r] != rkExit;
}

// Whether a coupling change was timed on some road when last looked for:
// while the count of changes to the coupling timers stands, so does the
// answer.
struct TCouplingSeen {
  TCountsSeen<RoadChanges> Counts;
  bool Anywhere = false;
};
TCouplingSeen CouplingSeen;

bool CouplingTimedAnywhere() {
  const auto lookedFor = [] {
    return AnyNonZero(Roads.RoadEndCoupleTimer[1].data(), Roads.RoadEndOuterCoupleTimer[1].data(), 3 * kLastRoad);
  };
  if (CouplingSeen.Counts.Moved()) CouplingSeen.Anywhere = lookedFor();
  assert(CouplingSeen.Anywhere == lookedFor());
  return CouplingSeen.Anywhere;
}

// Some coupling change is being timed on a road of the block. Only the
// coupling commands start one; a step only counts them down. The rows of
// a block are read whole, those after the last road too.
bool BlockCouplingTimed(int32_t first) {
  return AnyNonZero(Roads.RoadEndCoupleTimer[first].data(), Roads.RoadEndOuterCoupleTimer[first].data(),
                    3 * kMaskBlock);
}

// Bit i is set for road first + i of a block of count roads whose step can
// do anything: RoadIdle does not hold for it, and it is not standing stock
// kept waiting. That is stock alone on a road that is no exit, with no
// timer and no coupling change timed, kept waiting with the occupant it
// has: its step would only find it still waiting. coupling says whether a
// coupling change may be timed on one of the block's roads. settled is set
// to the roads of the block whose timer is 0.
uint32_t RoadsToStep(int32_t first, int32_t count, bool coupling, uint32_t& settled) {
  const auto bytes = [first](const auto& row) { return reinterpret_cast<const uint8_t*>(&row[first]); };
  const uint8_t* states = bytes(Roads.RoadState);
  const uint32_t stock = EqualMask16(states, rsStock);
  const uint32_t timed = NonZeroMask16(&Roads.RoadTimer[first]);
  const uint32_t exits = EqualMask16(bytes(Roads.RoadKind), rkExit);
  const uint32_t works = EqualMask16(states, rsTrafficWork) | EqualMask16(states, rsDeparture) | stock;
  uint32_t busy = timed | works | (~EqualMask16(states, rsEmpty) & exits);
  uint32_t couplingTimed = 0;
  if (coupling) {
    for (int32_t i = 0; i < count; ++i) couplingTimed |= static_cast<uint32_t>(CouplingTimed(first + i)) << i;
  }
  busy = (busy | couplingTimed) & FirstEntries(count);
  settled = ~timed & FirstEntries(count);
  // The mask and the road-by-road test are one rule.
  for (int32_t i = 0; i < count; ++i) {
    assert(((busy >> i) & 1u) == !RoadIdle(first + i, Roads.RoadState[first + i]));
  }

  uint32_t waiting = busy & stock & ~timed & ~exits & ~couplingTimed;
  if (waiting != 0) waiting = StockWaits.Waiting(first, waiting & EqualMask16(bytes(Roads.RoadState2), rsEmpty));
  // What was kept is what the rule would find.
  for (uint32_t rest = waiting; rest != 0; rest &= rest - 1) {
    assert(StockFormableNow(first + std::countr_zero(rest)).Head == 0);
  }
  return busy & ~waiting;
}

// The step of a road that is not idle (StepRoads finds them); coupling
// says whether a coupling change may be timed on its block. Answers
// whether it may have changed which roads after it have a step to do: a
// train set going, formed, cleared away or arrived, work ended, a coupling
// change, or a change to the portions.
bool StepRoad(int32_t r, bool coupling) {
  TRoadState S = Roads.RoadState[r];
  assert(!RoadIdle(r, S));
  bool wider = false;
  const TRoadState S2 = Roads.RoadState2[r];
  if (coupling && CouplingTimed(r)) {
    RecheckCoupling(r, 1);
    RecheckCoupling(r, 2);
    wider = true;
  }
  if (Roads.RoadState[r] == rsTrafficWork) S = rsTrafficWork;

  if (S == rsTrafficWork) wider |= WorkTraffic(r);

  if (Roads.RoadKind[r] == rkExit && S != rsEmpty && Roads.RoadTimer[r] == 0) {
    ClearRoad(r);
    ClearRoad(ApproachEntryOf(r));
    wider = true;
  }

  const int32_t occ = Roads.RoadOccupant[r];
  if (S == rsDeparture && S2 == rsEmpty && Roads.RoadTimer[r] == 0 && Departures.DepState[occ] == dsFormed &&
      Departures.DepTime[occ] <= Clock.GameTime + 5 && Departures.DepType[occ] <= kLastPassengerType) {
    // Telling a formed train its road and testing its readiness write no
    // road's state or timer: only a portion put on its road (a change to
    // the portions) may end what was kept of stock after it.
    const uint64_t portions = TrainChanges;
    SetDepartureRoad(occ, r);
    CheckDepartureReady(occ, r);
    wider |= TrainChanges != portions;
  }

  if (S == rsStock && S2 == rsEmpty && Roads.RoadTimer[r] == 0) wider |= FormFromStandingStock(r);

  MoveCommand.CurrentRoad = r;
  // The countdown is not counted as a change: what keeps an answer from
  // the timers knows that each runs down by one here at every step.
  if (Roads.RoadTimer.CountDown(static_cast<size_t>(r))) {
    CompleteRoadTimer(r, S);
    wider = true;
  }
  return wider;
}

// The roads with a step to do, as a step found them block by block (the
// masks of RoadsToStep), kept for the next step. They are worked out from
// the roads' states, kinds and timers, the coupling timers and the
// standing stock's waits alone. A road's step that did more than count
// down (it answered so: a timer run out, work ended, a train formed or set
// going, a coupling change) may change them; one that did not changes
// none of them, save by keeping a road's stock waiting. Between steps
// only counted writes change them, and the countdown of a timer that does
// not run out leaves it timed. So they stand while no count has moved and
// the waits stand as they were kept; the test build asserts at every
// block they are what the masks find.
struct TKeptRoadsToStep {
  TCountsSeen<RoadChanges, RoadTimerChanges> Counts;
  bool Kept = false;
  // The changes of the waits they were found with.
  uint64_t Waits = 0;
  TSettledRoads Busy{};
  TSettledRoads Settled{};

  [[nodiscard]] bool Stand() const {
    return Kept && Counts.Stand() && StockWaits.Stand() && StockWaits.KeptOrDropped() == Waits;
  }
};
TKeptRoadsToStep KeptRoadsToStep;

// Every road in turn, as though each were stepped: an idle road's step
// only names it the current road, so the roads between two that are not
// idle are passed over and the last of them named. A road's step can set
// work going or end it on roads after it, so what of its block is not idle
// is asked again after each road whose step did more than count down.
// Answers whether the roads settled as the blocks were first asked are
// those settled now: so unless some road's step did more than count down
// (no other step sets a timer or lets one run out).
bool StepRoads(TSettledRoads& settled) {
  const bool couplingAnywhere = CouplingTimedAnywhere();
  const bool keptStands = KeptRoadsToStep.Stand();
  KeptRoadsToStep.Counts.Moved();
  const uint64_t waits = StockWaits.KeptOrDropped();
  TSettledRoads found{};
  int32_t lastStepped = 0;
  bool anyWider = false;
  for (int32_t first = 1; first <= kLastRoad; first += kMaskBlock) {
    const int32_t count = std::min(kMaskBlock, kLastRoad - first + 1);
    const bool coupling = couplingAnywhere && BlockCouplingTimed(first);
    const auto block = static_cast<size_t>((first - 1) / kMaskBlock);
    uint32_t& blockSettled = settled[block];
    uint32_t busy = 0;
    // Once a road's step has done more than count down, the blocks after it
    // are found afresh. One that did not wrote none of the counts they
    // stand on, and a wait it kept was its own road's, before this block.
    if (keptStands && !anyWider) {
      busy = KeptRoadsToStep.Busy[block];
      blockSettled = KeptRoadsToStep.Settled[block];
#ifndef NDEBUG
      uint32_t settledNow = 0;
      assert(busy == RoadsToStep(first, count, coupling, settledNow) && blockSettled == settledNow);
#endif
    } else {
      busy = RoadsToStep(first, count, coupling, blockSettled);
    }
    found[block] = busy;
    while (busy != 0) {
      const int32_t i = std::countr_zero(busy);
      const int32_t r = first + i;
      // The roads passed over since the last one stepped were named in turn.
      if (r - 1 > lastStepped) MoveCommand.CurrentRoad = r - 1;
      const bool wider = StepRoad(r, coupling);
      lastStepped = r;
      busy &= ~FirstEntries(i + 1);
      uint32_t ignored = 0;
      if (wider) busy = RoadsToStep(first, count, coupling, ignored) & ~FirstEntries(i + 1);
      // A step that answered so left the rest of its block as it was.
      assert(wider || busy == (RoadsToStep(first, count, coupling, ignored) & ~FirstEntries(i + 1)));
      anyWider = anyWider || wider;
    }
  }
  if (lastStepped < kLastRoad) MoveCommand.CurrentRoad = kLastRoad;
  // Kept for the next step only if no road's step changed what they were
  // found from: nothing wider, no count moved, no wait kept.
  KeptRoadsToStep.Kept = !anyWider && KeptRoadsToStep.Counts.Stand() && StockWaits.KeptOrDropped() == waits;
  KeptRoadsToStep.Waits = waits;
  KeptRoadsToStep.Busy = found;
  KeptRoadsToStep.Settled = settled;
  return !anyWider;
}

// Every timer was 0 after the last countdown: while the count of changes
// to the timers stands, there is nothing to count down.
struct TElementsIdle {
  TCountsSeen<ElementTimerChanges> Counts;
  bool Idle = false;
};
TElementsIdle ElementsIdle;

[[maybe_unused]] bool AnyElementTimed() {
  const auto& timers = RouteElements.ElementTimer;
  return std::any_of(timers.begin() + 1, timers.end(), [](int32_t timer) { return timer != 0; });
}

// Every running route timer counts down. Most steps have no route set at
// all: a block of sixteen timers all 0 is passed over after one test, and
// the rest are written for every element alike, so that the compiler
// counts many at once. Once every timer is 0 nothing is read again until
// one of them is set.
void CountDownElementTimers() {
  if (ElementsIdle.Idle && ElementsIdle.Counts.Stand()) {
    assert(!AnyElementTimed());
    return;
  }
  const auto& timers = RouteElements.ElementTimer;
  // Sixteen timers are asked at once; the last, shorter block one by one.
  const auto anyTimed = [](const int32_t* block, int32_t count) {
    return count == kMaskBlock ? NonZeroMask16(block) != 0
                               : std::any_of(block, block + count, [](int32_t timer) { return timer != 0; });
  };
  bool running = false;
  for (int32_t first = 1; first <= kRouteElementCount; first += kMaskBlock) {
    const int32_t count = std::min(kMaskBlock, kRouteElementCount - first + 1);
    const int32_t* block = &timers[first];
    if (!anyTimed(block, count)) continue;
    RouteElements.ElementTimer.CountDownEach(first, count);
    running = running || anyTimed(block, count);
  }
  ElementsIdle.Counts.Moved();
  ElementsIdle.Idle = !running;
}

bool InLocoSlots(int32_t loco, int32_t road) {
  for (int32_t k = 1; k <= Roads.RoadSlotCount[road]; ++k) {
    if (Roads.RoadLocoSlots[road][k] == loco) return true;
  }
  return false;
}

// The loco stands at a settled road (or at 0, which is no road) whose slots
// do not hold it.
bool SeemsOutOfPlace(int32_t loco) {
  const int32_t loc = Locos.LocoLocation[loco];
  return loc >= 0 && loc <= kLastRoad && Roads.RoadTimer[loc] == 0 && !InLocoSlots(loco, loc);
}

// A loco with no service time left has nothing to be serviced.
void ServiceIfTimed(int32_t loco) {
  if (Locos.LocoServiceTimer[loco] > 0) ServiceLoco(loco);
}

// Every loco from first on with service time left is serviced, in turn.
// Nearly every loco has none: sixteen at a time are found to have none at
// once, asked again after each loco serviced.
void ServiceTimedLocos(int32_t first) {
  int32_t loco = first;
  for (; loco <= Locos.LocoCount && loco + kMaskBlock - 1 <= kLocoCapacity; loco += kMaskBlock) {
    const int32_t count = std::min(kMaskBlock, Locos.LocoCount - loco + 1);
    uint32_t timed = PositiveMask16(&Locos.LocoServiceTimer[loco]) & FirstEntries(count);
    while (timed != 0) {
      const int32_t i = std::countr_zero(timed);
      ServiceLoco(loco + i);
      timed = PositiveMask16(&Locos.LocoServiceTimer[loco]) & FirstEntries(count) & ~FirstEntries(i + 1);
    }
  }
  for (; loco <= Locos.LocoCount; ++loco) ServiceIfTimed(loco);
}

// settled, when given, are the roads settled now.
void StepLocos(const TSettledRoads* settled) {
  // The refresh is idempotent and nothing below moves a loco between slots,
  // so once a step is enough: at the first loco that seems out of place,
  // before that loco is serviced. The locos after it are only serviced.
  int32_t loco = 1;
  for (; loco <= Locos.LocoCount; ++loco) {
    if (SeemsOutOfPlace(loco)) {
      if (settled != nullptr) {
        RefreshRoadLocoLocations(*settled);
      } else {
        RefreshRoadLocoLocations();
      }
      break;
    }
    ServiceIfTimed(loco);
  }
  if (loco <= Locos.LocoCount) ServiceTimedLocos(loco);
}

void ApplyLocoNeedEvents() {
  static constexpr const char* kNeedTexts[] = {"", " needs water", " needs coal", " end of duty"};
  for (int32_t i = 1; i <= LocoNeeds.LocoNeedCount; ++i) {
    if (LocoNeeds.LocoNeedTime[i] != Clock.GameTime) continue;
    const int32_t loco = LocoInPlace(LocoNeeds.LocoNeedLoco[i], LocoNeeds.LocoNeedPlace[i]);
    const uint8_t level = LocoNeeds.LocoNeedLevel[i];
    if (loco == 0 || Locos.LocoCondition[loco] >= level || level > lcNeedsService) continue;
    Locos.LocoCondition[loco] = static_cast<TLocoCondition>(level);
    if (level == lcNeedsService) {
      Locos.LocoServiceTimer[loco] = (120 + Random(6 * Session.DifficultyLevel)) * 3;
    }
    const int32_t loc = Locos.LocoLocation[loco];
    const std::string where = loc > kLastRoad ? " approaching " + Roads.RoadCode[ApproachedRoadOfLocation(loc)]
                                              : " at " + Roads.RoadCode[RoadOfLocation(loc)];
    ReportWarning(("Engine " + Locos.LocoNumber[loco] + where + kNeedTexts[level]).substr(0, 80));
  }
}

void RemindLightEngineDepartures() {
  for (int32_t i = 1; i <= LightEngineDeps.LightEngineDepCount; ++i) {
    const int32_t d = LightEngineDeps.LightEngineDep[i];
    const bool pilotDuty = Departures.DepCode[d].size() > 3 && Departures.DepCode[d][3] == '$';
    if (Departures.DepState[d] >= dsLeaving || pilotDuty) continue;
    const int32_t time = Departures.DepTime[d];
    const int32_t now = Clock.GameTime;
    // Nothing is said of a departure more than fifteen minutes off.
    if (time - 15 >= now) continue;
    const std::string W = std::string(PlaceNames[Departures.DepFromPlace[d]]) + " " + FormatTimetableTime(time, 5);
    const int32_t loco = Departures.DepLoco[d];
    if (LocalPlaces.Contains(Departures.DepToPlace[d])) {
      if (time - 15 < now) {
        PlaySoundEffect(seNormal);
        const std::string text =
            ((W + " to " + Departures.DepDestName[d]).substr(0, 40) + (time < now ? " overdue: " : " due soon: "))
                .substr(0, 40);
        ReportWarning("Local light engine departure " + text + Locos.LocoShed[loco] + " " +
                      std::string(LocoClassNames[Locos.LocoClass[loco]]));
        if (time + 15 < now) Departures.DepState.Write(d) = dsGone;
      }
    } else if (OutsidePlaces.Contains(Departures.DepToPlace[d])) {
      if (time < now) {
        PlaySoundEffect(seUrgent);
        ReportWarning("Light engine departure " + (W + " to " + Departures.DepDestName[d]).substr(0, 40) +
                      " overdue");
      } else if (time - 15 < now) {
        PlaySoundEffect(seNormal);
        ReportWarning("Light engine departure " + (W + " " + Departures.DepDestName[d] + " due soon").substr(0, 40));
      }
    }
  }
}

void RunTenMinuteEvents() {
  RemindLightEngineDepartures();
  ServiceColliery(207, 3, 214, 2, 31, 551);
  ServiceColliery(226, 3, 220, 1, 25, 491);
  ServicePrivateSiding(84, 18);
  ServicePrivateSiding(116, 19);
  WarnLocoCoalRequired();
}

void AdvanceClock() {
  if (--Clock.StepsLeftInMinute > 0) return;
  Clock.StepsLeftInMinute = 3;
  ++Clock.GameTime;
  ApplyLocoNeedEvents();
  if (Clock.GameTime % 10 == 0) RunTenMinuteEvents();
  if (Clock.GameTime % 60 == 0 && Clock.GameTime < Clock.SessionEndTime && Settings.AutoSaveOn &&
      ShellHooks.AutoSave) {
    ShellHooks.AutoSave();
  }
  if (Clock.GameTime > Clock.SessionEndTime) Clock.SessionOver = true;
}

void CountTowardsSpeedUp() {
  if (Clock.SpeedUpCountdown > 0) --Clock.SpeedUpCountdown;
  if (Clock.SpeedUpCountdown <= 0) {
    Clock.SpeededUp = true;
    if (ShellHooks.StepTimer != nullptr) ShellHooks.StepTimer->SetInterval(kSpeededUpStepMs);
  }
}

}  // namespace

void SimulationStep() {
  // A message box shown inside the step pumps window messages; a timer tick
  // taken then must not start a second step inside this one.
  static bool stepping = false;
  if (stepping) return;
  stepping = true;
  struct Done {
    ~Done() { stepping = false; }
  } done;

  CountDownElementTimers();
  if (RouteElements.StaffTimer[1] > 0) --RouteElements.StaffTimer[1];

  // Servicing the locos before the refresh sets no road's timer.
  TSettledRoads settled{};
  const bool settledKnown = StepRoads(settled);
  StepLocos(settledKnown ? &settled : nullptr);
  AdvanceClock();
  CountTowardsSpeedUp();
}
