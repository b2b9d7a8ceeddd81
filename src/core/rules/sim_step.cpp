#include "core/rules/sim_step.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/rules/collieries.h"
#include "core/rules/departure_readiness.h"
#include "core/rules/forming_trains.h"
#include "core/rules/loco_servicing.h"
#include "core/rules/loco_slots.h"
#include "core/rules/portion_chains.h"
#include "core/rules/private_sidings.h"
#include "core/rules/road_states.h"
#include "core/rules/roads.h"
#include "core/rules/standing_rules.h"
#include "core/rules/traffic_work.h"
#include "core/services/messages.h"
#include "core/services/settings.h"
#include "core/services/sound_effects.h"
#include "core/services/time_texts.h"
#include "core/tables/block_masks.h"
#include "core/tables/constant_tables.h"
#include "core/tables/game_state.h"
#include "core/tables/kept_answer.h"
#include "core/tables/random.h"
#include "core/tables/road_state_sets.h"
#include "core/tables/shell_hooks.h"
#include "core/tables/train_types.h"
#include "platform/step_timer.h"

namespace {

// Traffic of this type (coal empties) is used up by its work.
constexpr uint8_t kCoalEmpties = 13;

// A coupling change on end j of road r has had its time: the train there is
// tested again, and stock left alone at its place may start being worked.
void RecheckCoupling(int32_t r, int32_t j, TStepTurn turn) {
  if (Roads.RoadEndCoupleTimer.CountDown(turn, r, j)) {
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
  Roads.RoadEndOuterCoupleTimer.CountDown(turn, r, j);
}

void WorkTraffic(int32_t r, TStepTurn turn) {
  const int32_t t = std::abs(Roads.RoadOccupant[r]);
  // Workable now only where workable at all: the one question asks both.
  if (t < 2 || !TrafficWorkableNow(t, r)) return;
  if (!TrafficGroups.TrafficWorkTimer.CountDown(turn, t)) return;
  if (TrafficGroups.TrafficType[t] == kCoalEmpties) {
    // ClearRoad empties the slots too; the element locks keep locos off.
    assert(RoadLocoCount(r) == 0);
    ClearRoad(r);
    return;
  }
  Roads.RoadState.Write(r) = rsStock;
  const int32_t p = TrafficGroups.TrafficPortion[t];
  Roads.RoadOccupant.Write(r) = p;
  ReportWarning("Work now complete in " + Roads.RoadCode[r] + " on " +
                std::string(ScreenNames[Roads.RoadArea[r]]) + " screen");
  Portions.PortionState.Write(p) = psReady;
  Portions.PortionCoupled.Write(p) = false;
  const int32_t d = DepartureCompletedByChain(p);
  if (d != 0 && StockDepartureDue(d)) {
    Roads.RoadOccupant.Write(r) = d;
    Roads.RoadState.Write(r) = rsDeparture;
    SetDepartureRoad(d, r);
    Departures.DepState.Write(d) = dsFormed;
    Portions.PortionState.Write(p) = psInTrain;
  }
}

// Stock standing still that now is the whole of a departure due for forming
// is formed into it; two departures when the chain is both and one of them
// is due, whatever their types.
constexpr TStockForming kStandingStock{.Window = kStandingWindow,
                                       .Pair = TPairForming::kEitherDue,
                                       .PairPassengerOnly = false,
                                       .Readiness = TFormedReadiness::kAsEachIsFormed};

// The rules of a road's step that act on what stands on it
// (TStandingRule in core/rules/standing_rules.h).
void WorkTrafficRule(int32_t r, TRoadState /*S2*/, TStepTurn turn) { WorkTraffic(r, turn); }

// A train on an exit whose move is done has left the layout.
void ClearExitRule(int32_t r, TRoadState /*S2*/, TStepTurn /*turn*/) {
  if (Roads.RoadTimer[r] != 0) return;
  ClearRoad(r);
  ClearRoad(ApproachEntryOf(r));
}

// A formed passenger train due for forming is told its road and tested for
// readiness.
void TellFormedTrainItsRoad(int32_t r, TRoadState S2, TStepTurn /*turn*/) {
  const int32_t occ = Roads.RoadOccupant[r];
  if (S2 == rsEmpty && Roads.RoadTimer[r] == 0 && Departures.DepState[occ] == dsFormed &&
      DueInWindow(occ, kStandingWindow) && Departures.DepType[occ] <= kLastPassengerType) {
    SetDepartureRoad(occ, r);
    CheckDepartureReady(occ, r);
  }
}

void FormStandingStockRule(int32_t r, TRoadState S2, TStepTurn /*turn*/) {
  if (S2 == rsEmpty && Roads.RoadTimer[r] == 0) FormStandingStock(r, kStandingStock);
}

// Standing stock waits while the forming rule forms nothing from it: with a
// second occupant or a timer for ever, as the rule asks those first; stock
// alone that forms nothing till the first minute one of its departures
// comes due for forming.
TStandingTill<bool> StandingStockWaits(int32_t r) {
  if (Roads.RoadState2[r] != rsEmpty || Roads.RoadTimer[r] != 0) return {true, kStandsForEver};
  if (StockFormable(r, kStandingStock).Head != 0) return {false, kStandsForEver};
  const int32_t minute = FirstMinuteStockFormable(Roads.RoadOccupant[r], kStandingStock.Window);
  return {true, minute == std::numeric_limits<int32_t>::max() ? kStandsForEver : FirstStepOfMinute(minute)};
}

// The rules of a road's step that act on what stands on it, in the order
// they are applied. RoadsToStep steps every road one of them acts on,
// worked out from these rows, and passes a road over only while every row
// that acts on it says it waits: a rule with no wait is applied at every
// step to every road it acts on.
// clang-format off
constexpr TStandingRule kStandingRules[] = {
    // states it acts on                   exits only  rule                     waits
    {StatesOf({rsTrafficWork}),            false,      WorkTrafficRule,         nullptr},
    {kEveryState & ~StatesOf({rsEmpty}),   true,       ClearExitRule,           nullptr},
    {StatesOf({rsDeparture}),              false,      TellFormedTrainItsRoad,  nullptr},
    {StatesOf({rsStock}),                  false,      FormStandingStockRule,   StandingStockWaits},
};
// clang-format on
using TStepRules = TStandingRules<kStandingRules>;

// The step of road r, in the order of the rules: a coupling change that has
// had its time, the rules of what stands on the road, and its timer. Inline
// in the step's loop, which runs it some twenty times a step.
[[gnu::always_inline]] inline void StepRoad(int32_t r, TStepTurn turn) {
  TRoadState S = Roads.RoadState[r];
  const TRoadState S2 = Roads.RoadState2[r];
  if (CouplingTimed(r)) {
    RecheckCoupling(r, 1, turn);
    RecheckCoupling(r, 2, turn);
  }
  if (Roads.RoadState[r] == rsTrafficWork) S = rsTrafficWork;

  TStepRules::Apply(r, S, S2, turn);

  MoveCommand.CurrentRoad = r;
  if (Roads.RoadTimer.CountDown(turn, static_cast<size_t>(r))) CompleteRoadTimer(r, S);
}

// The roads of a block with a step to do (RoadsToStepWith), standing till
// the first step a road passed over waits till.
TStandingTill<uint32_t> RoadsToStep(int32_t first, int32_t count) { return RoadsToStepWith<kStandingRules>(first, count); }

// The roads with a step to do, sixteen to an entry, one for each block.
using TRoadsToStep = std::array<uint32_t, (kLastRoad + kMaskBlock - 1) / kMaskBlock>;

// Every block's roads to step, standing till the first of their steps.
TStandingTill<TRoadsToStep> EveryRoadToStep() {
  TStandingTill<TRoadsToStep> found;
  for (int32_t first = 1; first <= kLastRoad; first += kMaskBlock) {
    const TStandingTill<uint32_t> block = RoadsToStep(first, std::min(kMaskBlock, kLastRoad - first + 1));
    found.Value[static_cast<size_t>((first - 1) / kMaskBlock)] = block.Value;
    found.Until = std::min(found.Until, block.Until);
  }
  return found;
}

// What the roads to step are worked out from: the roads, their timers and
// the trains. A road's timer or a coupling change that is counted down
// without running out keeps its road to step, and one that runs out is a
// change.
uint64_t RoadsToStepFrom() { return RoadChanges + RoadTimerChanges + TrainChanges; }

// The roads to step, kept for the steps after.
TKept<TRoadsToStep> KeptRoadsToStep;

// What a road's step can change besides the counted tables, which keep
// their own undo while a check steps a road (UndoWrites): the counts, the
// alerts and clock, the locos' other columns, the small tables of places,
// needs and lists, the score, the command in hand, the messages kept and
// the random sequence. Taken before a road passed over is stepped by the
// check and put back after, so that the check changes nothing the rules
// read next; what a step shows or plays (a status line, a box, a sound, a
// score log's line) cannot be taken back and is left as it happened.
class TUncountedPlay {
 public:
  // The tables no count sees are taken only for a road whose step calls a
  // rule. On a road no row acts on, with no timer and no coupling change
  // timed (nearly every road passed over), StepRoad calls none of its rules,
  // so the counted tables, the counts and the current road are all it could
  // change; a rule written into StepRoad outside its rows would change more.
  explicit TUncountedPlay(bool ruleCalled) {
    if (ruleCalled) tables_.emplace(TTables::Taken());
  }

  // Nothing here was changed.
  [[nodiscard]] bool Stands() const {
    return counts_ == Counts() && alerts_ == Alerts && clock_ == Clock &&
           (!tables_ || *tables_ == TTables::Taken());
  }

  void PutBack() const {
    std::tie(RoadChanges, RoadTimerChanges, TrainChanges, LocoLocationChanges, ElementTimerChanges,
             TimerCountDowns) = counts_;
    Alerts = alerts_;
    Clock = clock_;
    MoveCommand = command_;
    if (tables_) tables_->PutBack();
  }

 private:
  using TCounts = std::tuple<uint64_t, uint64_t, uint64_t, uint64_t, uint64_t, uint64_t>;
  static TCounts Counts() {
    return {RoadChanges, RoadTimerChanges, TrainChanges, LocoLocationChanges, ElementTimerChanges, TimerCountDowns};
  }

  // The tables a rule can change that no count sees.
  struct TTables {
    std::tuple<decltype(Locos.LocoDiagram), decltype(Locos.LocoClass), decltype(Locos.LocoCondition),
               decltype(Locos.LocoServiceTimer), decltype(Locos.LocoArrivalDelay), decltype(Locos.LocoFacing),
               decltype(Locos.LocoWatering), int32_t>
        LocoColumns;
    TPlaces PlacesSeen;
    TLocoNeedEvents NeedsSeen;
    TLightEngineDeps LightEnginesSeen;
    TReturningLocos ReturningSeen;
    std::array<int32_t, 2> StaffSeen;
    TScoring ScoringSeen;
    TMoveFlags FlagsSeen;
    int32_t MessageIndexSeen;
    std::array<std::string, 17> MessagesSeen;
    std::array<int32_t, 17> MessageTimesSeen;
    uint64_t RandomSeen;

    static TTables Taken() {
      return {{Locos.LocoDiagram, Locos.LocoClass, Locos.LocoCondition, Locos.LocoServiceTimer,
               Locos.LocoArrivalDelay, Locos.LocoFacing, Locos.LocoWatering, Locos.LocoCount},
              Places,
              LocoNeeds,
              LightEngineDeps,
              ReturningLocos,
              RouteElements.StaffTimer,
              Scoring,
              MoveFlags,
              MessageHistory.MessageHistoryIndex,
              MessageHistory.MessageHistoryText,
              MessageHistory.MessageHistoryTime,
              RandomState()};
    }
    void PutBack() const {
      std::tie(Locos.LocoDiagram, Locos.LocoClass, Locos.LocoCondition, Locos.LocoServiceTimer,
               Locos.LocoArrivalDelay, Locos.LocoFacing, Locos.LocoWatering, Locos.LocoCount) = LocoColumns;
      Places = PlacesSeen;
      LocoNeeds = NeedsSeen;
      LightEngineDeps = LightEnginesSeen;
      ReturningLocos = ReturningSeen;
      RouteElements.StaffTimer = StaffSeen;
      Scoring = ScoringSeen;
      MoveFlags = FlagsSeen;
      MessageHistory.MessageHistoryIndex = MessageIndexSeen;
      MessageHistory.MessageHistoryText = MessagesSeen;
      MessageHistory.MessageHistoryTime = MessageTimesSeen;
      SetRandomState(RandomSeen);
    }
    friend bool operator==(const TTables&, const TTables&) = default;
  };

  TCounts counts_ = Counts();
  TAlerts alerts_ = Alerts;
  TClock clock_ = Clock;
  // Named the current road by the road's step, put back as the step that
  // passed the road over left it.
  TMoveCommand command_ = MoveCommand;
  std::optional<TTables> tables_;
};

// The roads from first to last were passed over: the test build, checking
// what was kept, steps each of them on a copy of the game and finds that
// its step did nothing. The copy is the live game with every write into a
// counted table kept to be undone and what no count sees taken before
// (TUncountedPlay), both put back after, so that the checked build plays on
// as the shipped one does even where the check finds a fault. Within it
// every rule is asked afresh and nothing kept.
void CheckPassedOverRoads(int32_t first, int32_t last, TStepTurn turn) {
  for (int32_t r = first; r <= last; ++r) {
    const bool ruleCalled =
        Roads.RoadTimer[r] != 0 || CouplingTimed(r) || TStepRules::AnyActsOn(r, Roads.RoadState[r]);
    const TUncountedPlay before(ruleCalled);
    std::vector<std::function<void()>> undo;
    UndoWrites = &undo;
    ++kept_answers::CheckDepth;
    StepRoad(r, turn);
    --kept_answers::CheckDepth;
    UndoWrites = nullptr;
    const bool didNothing = undo.empty() && before.Stands();
    for (auto write = undo.rbegin(); write != undo.rend(); ++write) (*write)();
    before.PutBack();
    if (!didNothing) kept_answers::Report("a road passed over had a step to do", {__FILE__, __LINE__});
  }
}

// Every road in turn, as though each were stepped: a road with no step to
// do only names itself the current road, so the roads between two that do
// are passed over and the last of them named. A road's step that changed a
// table may have set work going or ended it on the roads after it, so the
// rest of its block is asked again then.
void StepRoads(TStepTurn turn) {
  uint64_t from = RoadsToStepFrom();
  const TRoadsToStep kept = KeptRoadsToStep.GetTill(from, StepOfDay(), EveryRoadToStep);
  // Once a road's step has changed what they are worked out from, the
  // roads to step are asked afresh.
  bool changed = false;
  int32_t lastStepped = 0;
  for (int32_t first = 1; first <= kLastRoad; first += kMaskBlock) {
    const int32_t count = std::min(kMaskBlock, kLastRoad - first + 1);
    uint32_t toStep = changed ? RoadsToStep(first, count).Value : kept[static_cast<size_t>((first - 1) / kMaskBlock)];
    while (toStep != 0) {
      const int32_t i = std::countr_zero(toStep);
      const int32_t r = first + i;
      if (KeptAnswersChecked) CheckPassedOverRoads(lastStepped + 1, r - 1, turn);
      if (r - 1 > lastStepped) MoveCommand.CurrentRoad = r - 1;
      StepRoad(r, turn);
      lastStepped = r;
      toStep &= ~FirstEntries(i + 1);
      if (RoadsToStepFrom() != from) {
        from = RoadsToStepFrom();
        changed = true;
        toStep = RoadsToStep(first, count).Value & ~FirstEntries(i + 1);
      }
    }
  }
  if (KeptAnswersChecked) CheckPassedOverRoads(lastStepped + 1, kLastRoad, turn);
  if (lastStepped < kLastRoad) MoveCommand.CurrentRoad = kLastRoad;
}

// Some route element's timer runs: a route is set over it. Most steps have
// none set at all.
bool RouteTimerRuns() {
  const auto& timers = RouteElements.ElementTimer;
  for (int32_t first = 1; first <= kRouteElementCount; first += kMaskBlock) {
    const int32_t count = std::min(kMaskBlock, kRouteElementCount - first + 1);
    if (count == kMaskBlock ? PositiveMask16(&timers[first]) != 0
                            : std::any_of(&timers[first], &timers[first] + count, [](int32_t t) { return t > 0; })) {
      return true;
    }
  }
  return false;
}

// Kept while the timers stand: a timer set, or one run out, is a change.
TKept<bool> RouteTimersRun;

// Every running route timer counts down, sixteen at a time; a block of
// sixteen all 0 is passed over after one test.
void CountDownElementTimers(TStepTurn turn) {
  if (!RouteTimersRun.Get(ElementTimerChanges, RouteTimerRuns)) return;
  for (int32_t first = 1; first <= kRouteElementCount; first += kMaskBlock) {
    const int32_t count = std::min(kMaskBlock, kRouteElementCount - first + 1);
    const int32_t* block = &RouteElements.ElementTimer[first];
    const bool timed = count == kMaskBlock ? NonZeroMask16(block) != 0
                                           : std::any_of(block, block + count, [](int32_t t) { return t != 0; });
    if (timed) RouteElements.ElementTimer.CountDownEach(turn, first, count);
  }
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

void StepLocos() {
  // The refresh is idempotent and nothing below moves a loco between slots,
  // so once a step is enough: at the first loco that seems out of place,
  // before that loco is serviced. The locos after it are only serviced.
  int32_t loco = 1;
  for (; loco <= Locos.LocoCount; ++loco) {
    if (SeemsOutOfPlace(loco)) {
      RefreshRoadLocoLocations();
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
      Locos.LocoServiceTimer[loco] = EndOfDutySteps();
    }
    const int32_t loc = Locos.LocoLocation[loco];
    const std::string where = loc > kLastRoad ? " approaching " + Roads.RoadCode[ApproachedRoadOfLocation(loc)]
                                              : " at " + Roads.RoadCode[RoadOfLocation(loc)];
    ReportWarning(("Engine " + Locos.LocoNumber[loco] + where + kNeedTexts[level]).substr(0, 80));
  }
}

// A light-engine reminder gives its place, time and destination in at most
// 40 characters, counted with the words that follow them where the reminder
// counts those too.
constexpr size_t kReminderLength = 40;

// Place, time and destination of a reminder, joined by joint, in at most room
// characters. Mended: the longer of the two names gives up its last character
// (blanks left at its end go with it) until they fit, so that the time stays
// whole and the cut never falls in the words after them (" due soon: " was cut
// to " due s" when both names were long).
std::string ReminderNames(std::string place, const std::string& time, const std::string& joint, std::string dest,
                          size_t room) {
  const auto length = [&] { return place.size() + 1 + time.size() + joint.size() + dest.size(); };
  while (length() > room && !(place.empty() && dest.empty())) {
    std::string& longer = place.size() >= dest.size() ? place : dest;
    longer.pop_back();
    while (!longer.empty() && longer.back() == ' ') longer.pop_back();
  }
  return (place + " " + time + joint + dest).substr(0, room);
}

void RemindLightEngineDepartures() {
  for (int32_t i = 1; i <= LightEngineDeps.LightEngineDepCount; ++i) {
    const int32_t d = LightEngineDeps.LightEngineDep[i];
    if (Departures.DepState[d] >= dsLeaving || IsPilotDuty(d)) continue;
    const int32_t time = Departures.DepTime[d];
    const int32_t now = Clock.GameTime;
    // Nothing is said of a departure fifteen minutes or more off.
    if (time - 15 >= now) continue;
    const std::string place(PlaceNames[Departures.DepFromPlace[d]]);
    const std::string when = FormatTimetableTime(time, 5);
    const std::string& dest = Departures.DepDestName[d];
    const int32_t loco = Departures.DepLoco[d];
    if (LocalPlaces.Contains(Departures.DepToPlace[d])) {
      PlaySoundEffect(seNormal);
      const std::string words = time < now ? " overdue: " : " due soon: ";
      ReportWarning("Local light engine departure " +
                    ReminderNames(place, when, " to ", dest, kReminderLength - words.size()) + words +
                    Locos.LocoShed[loco] + " " + std::string(LocoClassNames[Locos.LocoClass[loco]]));
      if (time + 15 < now) Departures.DepState.Write(d) = dsGone;
    } else if (OutsidePlaces.Contains(Departures.DepToPlace[d])) {
      if (time < now) {
        PlaySoundEffect(seUrgent);
        ReportWarning("Light engine departure " + ReminderNames(place, when, " to ", dest, kReminderLength) +
                      " overdue");
      } else {
        PlaySoundEffect(seNormal);
        const std::string words = " due soon";
        ReportWarning("Light engine departure " +
                      ReminderNames(place, when, " ", dest, kReminderLength - words.size()) + words);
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
  Clock.StepsLeftInMinute = kStepsPerMinute;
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

  // The step's turn: only here are the timers counted down.
  const TStepTurn turn;
  CountDownElementTimers(turn);
  if (RouteElements.StaffTimer[1] > 0) --RouteElements.StaffTimer[1];

  StepRoads(turn);
  StepLocos();
  AdvanceClock();
  CountTowardsSpeedUp();
}
