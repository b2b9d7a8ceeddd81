#include "ui/commands/command_cycle.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/rules/forming_trains.h"
#include "core/rules/loco_servicing.h"
#include "core/rules/loco_slots.h"
#include "core/rules/roads.h"
#include "core/rules/scoring.h"
#include "core/rules/speed_up.h"
#include "core/rules/through_working.h"
#include "core/services/messages.h"
#include "core/services/settings.h"
#include "core/services/text_screen.h"
#include "core/services/time_texts.h"
#include "core/tables/constant_tables.h"
#include "core/tables/game_state.h"
#include "core/tables/input_state.h"
#include "core/tables/shell_hooks.h"
#include "core/tables/train_types.h"
#include "movement/move_validation.h"
#include "movement/route_dispatch.h"
#include "platform/ascii.h"
#include "platform/platform.h"
#include "ui/commands/coupling_commands.h"
#include "ui/commands/key_commands.h"
#include "ui/commands/origin_snapshot.h"
#include "ui/commands/road_description.h"
#include "ui/info/info_pages.h"
#include "ui/info/info_window.h"
#include "ui/screens/click_regions.h"
#include "ui/screens/diagram_primitives.h"
#include "ui/window_hooks.h"

namespace {

// One turn of a wait: the window's events, then a tenth of a second.
constexpr int kWaitTurnMs = 100;
constexpr int kSpeededUpIntervalMs = 100;
// Places whose through trains are booked on at their arrival time.
bool IsThroughPlace(int32_t place) { return place == 14 || place == 15 || place == 20; }

// Ids of the screen links; only the first five name a screen.
bool IsScreenLinkRange(int32_t id) { return id >= hsLinkToNorth && id <= 619; }
bool IsRoad(int32_t id) { return id >= 1 && id <= kLastRoad; }
bool IsRosterBoard(int32_t id) { return id == kShoreRoadRosterBoard || id == kBurghmuirRosterBoard; }
bool IsPlatformOrLoop(TRoadKind kind) { return kind == rkPlatform || kind == rkLoop; }

void WaitTurn() {
  platform::App().ProcessMessages();
  platform::App().Sleep(kWaitTurnMs);
}

// The last road 1..254 whose code is the typed text, padded and upper-cased;
// 0 for none. The text is the one shown in "No section ...".
int32_t RoadOfTypedCode(std::string& text) {
  text.resize(kRoadCodeLength, ' ');
  // Mended: upper-cased as ASCII; under a Turkish locale the C library upper-cases no 'i'.
  std::transform(text.begin(), text.end(), text.begin(), platform::AsciiUpper);
  int32_t found = 0;
  for (int32_t road = 1; road <= kLastRoad; ++road) {
    if (Roads.RoadCode[road] == text) found = road;
  }
  return found;
}

// A typed road code from the input box; nullopt when the player cancels or
// gives nothing (the pass then ends without a word), 0 after "No section".
std::optional<int32_t> AskRoadCode(const std::string& prompt) {
  std::optional<std::string> answer = platform::Dlg().InputBox("Input Location", prompt, "");
  if (!answer || answer->empty()) return std::nullopt;
  std::string text = answer->substr(0, kRoadCodeLength);
  const int32_t road = RoadOfTypedCode(text);
  if (road == 0) ReportWarning("No section " + text);
  return road;
}

void OpenShedDuties(int32_t board) {
  // The page shows the board CurrentRoad names.
  MoveCommand.CurrentRoad = board;
  OpenInfoPage(ipShedDuties);
}

// One pass of the command cycle: each step answers whether the pass goes on.
class TCommandPass {
 public:
  void Run() {
    Steps();
    CleanUp();
  }

 private:
  void Steps() {
    ShowPrompt();
    ArmStepTimer();
    if (!WaitForInput()) return;
    if (!ChooseOrigin()) return;
    if (!ReadOrigin()) return;
    if (!ChooseDestination()) return;
    if (!DispatchDestination()) return;
    if (!SomethingToMove()) return;
    if (!CheckMove()) return;
    if (ActInPlace()) return;
    if (!SingleEngineRule()) return;
    Go();
  }

  // 1. The prompt of the status line.
  void ShowPrompt() {
    Loop.CycleDone = true;
    if (Clock.SpeededUp && Settings.ClockRunning) {
      ClearStatusLine();
      SetBackColour(kYellow);
      SetTextColour(kBlack);
      WriteText(" Speeded up until next need for action ");
      UseNormalColours();
      return;
    }
    ClearStatusLine();
    WriteText(Settings.ClockRunning ? "Click mouse or press space bar for movement"
                                    : "Click + sign to right of Single Step to advance clock");
  }

  // 2. The step timer armed for one tick; the game menus open while we wait.
  void ArmStepTimer() {
    platform::StepTimer* timer = ShellHooks.StepTimer;
    if (timer != nullptr) {
      timer->SetInterval(Clock.SpeededUp ? kSpeededUpIntervalMs : StepIntervalMs(Settings.Speed));
    }
    Input.TickDue = false;
    if (timer != nullptr) timer->SetEnabled(Settings.ClockRunning);
    EnableGameMenus();
  }

  // 3. The wait for a tick, a click, a key command or the space bar. False
  // when the pass ends here: a tick alone, or a single step asked for.
  bool WaitForInput() {
    // Mended: a key that gave no character must not end a later wait.
    Input.KeyPressed = false;
    while (!Input.MouseClicked && !Input.TickDue && !Input.CommandPending && !Input.LocationTyping) {
      WaitTurn();
      if (Clock.StepRequested) {
        Loop.CycleDone = true;
        // Mended: Save, ReLoad and Options must never run inside a step.
        DisableGameMenus();
        return false;
      }
    }
    const bool tickAlone = Input.TickDue && !Input.MouseClicked && !Input.CommandPending && !Input.LocationTyping;
    Input.TickDue = false;
    if (ShellHooks.StepTimer != nullptr) ShellHooks.StepTimer->SetEnabled(false);
    if (!Clock.SpeededUp) ClearStatusLine();
    DisableGameMenus();
    return !tickAlone;
  }

  // 4. The origin: typed, clicked, a command, a screen link or roster board,
  // or, for a click on nothing, the prompt until a road is clicked.
  bool ChooseOrigin() {
    MoveCommand.CurrentRoad = 0;
    if (Input.LocationTyping) {
      if (WindowHooks.FocusMainWindow) WindowHooks.FocusMainWindow();
      const std::optional<int32_t> road = AskRoadCode("Enter the location to move from, or Esc to Cancel");
      PaintMainWindow();
      // Mended: a cancelled or unknown origin is no command, nor is it a
      // tick; the loop asks again rather than run a step.
      Loop.CycleDone = false;
      if (!road || *road == 0) return false;
      MoveCommand.CurrentRoad = *road;
      return true;
    }
    if (Input.MouseClicked) {
      DecodeMouseClick();
      MoveCommand.CurrentRoad = MoveCommand.ClickedItem;
    }
    if (Input.CommandPending) {
      ExecuteKeyCommand();
      return false;
    }
    for (;;) {
      const int32_t id = MoveCommand.CurrentRoad;
      if (IsScreenLinkRange(id)) {
        FollowScreenLink();
        return false;
      }
      if (IsRosterBoard(id)) {
        OpenShedDuties(id);
        return false;
      }
      if (IsRoad(id)) return true;
      // Nothing, or anything else clicked: ask for the origin.
      if (!PromptForOrigin()) return false;
    }
  }

  // "Click on location to move from" until a click names something;
  // false when the pass ends.
  bool PromptForOrigin() {
    ClearStatusLine();
    WriteText("Click on location to move from");
    Input.CommandPending = false;
    if (!WaitForClickOrCommand()) return false;
    if (Input.MouseClicked) DecodeMouseClick();
    if (Input.CommandPending) {
      ExecuteKeyCommand();
      return false;
    }
    MoveCommand.CurrentRoad = HotSpotAt(ScreenHotSpotGroup(Loop.CurrentScreen));
    ClearClick();
    return MoveCommand.CurrentRoad != 0;
  }

  // The wait of the prompts: false when a step was asked for or the wait
  // was aborted.
  bool WaitForClickOrCommand() {
    ClearClick();
    Input.KeyPressed = false;
    while (!Input.MouseClicked && !Input.WaitAborted && !Input.KeyPressed &&
           !(Input.CommandPending && Input.KeyCommand != 0)) {
      WaitTurn();
      if (Clock.StepRequested) {
        Loop.CycleDone = true;
        return false;
      }
    }
    return !Input.WaitAborted;
  }

  // 5 to 8: the origin road read, described and, where only one end has
  // locos, its locos chosen; false when the pass ends here.
  bool ReadOrigin() {
    TakeSnapshot();
    LookAtApproach();
    if (!Describe()) return false;
    ChooseSingleEndLocos();
    return true;
  }

  // 5. What stands on the origin road, as it is now.
  void TakeSnapshot() {
    TakeOriginSnapshot(MoveCommand.CurrentRoad);
    Loop.CycleDone = false;
    PaintMainWindow();
    MoveCommand.IsThroughTrain = false;
    MoveCommand.LocoCoupled = false;
    MoveCommand.MoveFromApproach = false;
    MoveCommand.MovingLoco = 0;
    MoveCommand.SecondLoco = 0;
    MoveCommand.RearLoco = 0;
  }

  // 6. What is still on its way onto the road may be moved on from there.
  void LookAtApproach() {
    const int32_t road = MoveCommand.CurrentRoad;
    const int32_t approach = ApproachEntryOf(road);
    const TRoadKind kind = Roads.RoadKind[road];
    const bool bare = Roads.RoadOccupant[road] == 0 && !Origin.LocosAtEnd1() && !Origin.LocosAtEnd2();
    const TRoadState state = Roads.RoadState[road];
    if (state == rsLocoArriving && bare && kind != rkShedRoad) MoveCommand.MoveFromApproach = true;
    bool holdsTrain = false;
    if (state == rsApproaching && bare) {
      const int32_t item = Roads.RoadOccupant[approach];
      switch (Roads.RoadState[approach]) {
        case rsArrival:
          holdsTrain = true;
          ApproachingArrival(item, kind);
          break;
        case rsDeparture:
          holdsTrain = true;
          ApproachingDeparture(item, kind, approach);
          break;
        case rsStock:
        case rsTrafficWork:
          MoveCommand.MoveFromApproach = true;
          break;
        default:
          break;
      }
    }
    if (!holdsTrain && !MoveCommand.MoveFromApproach) return;
    if (!MoveCommand.MoveFromApproach) {
      TakeApproachIntoSnapshot(approach, TApproachPart::kSlotsOnly);
      return;
    }
    TakeApproachIntoSnapshot(approach, TApproachPart::kWhatMovesOn);
    if (Origin.State == rsArrival && IsPlatformOrLoop(kind) &&
        Arrivals.ArrAtPlace[Origin.Item] == Roads.RoadPlace[road]) {
      // An arrival at its own place moves on as the departure it wholly
      // forms. Mended: only when there is one, or the item would be none.
      const int32_t d = DepartureFormedByArrival(Origin.Item);
      if (d > 0) {
        Origin.State = rsDeparture;
        Origin.Item = d;
      }
    }
  }

  void ApproachingArrival(int32_t a, TRoadKind kind) {
    const int32_t road = MoveCommand.CurrentRoad;
    const int32_t d = DepartureFormedByArrival(a);
    const bool bookedOn = d > 0 && Arrivals.ArrTime[a] == Departures.DepTime[d];
    MoveCommand.IsThroughTrain = IsThroughPlace(Arrivals.ArrAtPlace[a]) && bookedOn;
    if (Arrivals.ArrAtPlace[a] != Roads.RoadPlace[road] || MoveCommand.IsThroughTrain ||
        (IsPlatformOrLoop(kind) && Arrivals.ArrType[a] > kLightEngineType && bookedOn)) {
      MoveCommand.MoveFromApproach = true;
    }
  }

  void ApproachingDeparture(int32_t d, TRoadKind kind, int32_t approach) {
    const auto& dep = Departures;
    const int32_t a = ArrivalFormingDeparture(d);
    MoveCommand.IsThroughTrain = IsThroughPlace(dep.DepFromPlace[d]) && a > 0 && Arrivals.ArrTime[a] == dep.DepTime[d];
    if (Roads.RoadOccupant2[approach] != 0) {
      MoveCommand.MoveFromApproach = false;
      return;
    }
    const bool passenger = dep.DepType[d] <= kLastPassengerType;
    const bool early = passenger && !DueInWindow(d, kStandingWindow);
    if (dep.DepFromPlace[d] != Roads.RoadPlace[MoveCommand.CurrentRoad] || dep.DepState[d] >= dsLeaving ||
        (IsPlatformOrLoop(kind) && dep.DepType[d] > kLightEngineType) || early ||
        (!passenger && dep.DepState[d] == dsReady)) {
      MoveCommand.MoveFromApproach = true;
    }
  }

  // 7. The road described; an arrival whose loco is still to be booked
  // cannot be moved yet.
  bool Describe() {
    if (Origin.Item == 0) return true;
    DescribeOriginRoad();
    const TShownContents shown = ShownOriginContents();
    if (shown.State == rsArrival && Arrivals.ArrTime[shown.Item] < Clock.GameTime + 60 &&
        Arrivals.ArrLoco[shown.Item] == kNoLocoYet) {
      ReportWarning(" Arrival awaiting pending departure");
      return false;
    }
    return true;
  }

  // 8. The loco line, and the locos that move when only one end has any.
  void ChooseSingleEndLocos() {
    WriteOriginLocoLine();
    const auto& s = Origin.Slot;
    MoveCommand.RearLoco = 0;
    if (Origin.LocosAtEnd1() == Origin.LocosAtEnd2()) return;
    if (s[2] != 0) {
      ChooseMovingLoco(s[2], 2, 1, Origin.OuterCoupled[1] ? s[1] : 0, Origin.Coupled[1]);
    } else if (s[1] != 0) {
      ChooseMovingLoco(s[1], 1, 1, 0, false);
    } else if (s[3] != 0) {
      ChooseMovingLoco(s[3], 3, 2, Origin.OuterCoupled[2] ? s[4] : 0, Origin.Coupled[2]);
    } else {
      ChooseMovingLoco(s[4], 4, 2, 0, false);
    }
  }

  // 9. The destination: typed, clicked, or a command of the pop-up menu.
  bool ChooseDestination() {
    MoveCommand.TargetRoad = 0;
    if (Input.LocationTyping) {
      const std::optional<int32_t> road = AskRoadCode("Enter the location to move to, or action code, or Esc to Cancel");
      if (!road || *road == 0) return false;
      MoveCommand.TargetRoad = *road;
      return true;
    }
    if (!Input.RightButton) {
      SetTextColour(Screen().HighlightedTextColour());
      WriteText(" Click on location to move to ");
      UseNormalColours();
      if (!WaitForClickOrCommand()) return false;
      if (!Input.MouseClicked) {
        // Mended: a key command typed here runs as a command; any other key
        // ends the pass without taking the origin's own cell for a target.
        if (Input.CommandPending && Input.KeyCommand != 0) ExecuteKeyCommand();
        return false;
      }
    }
    if (Input.RightButton) {
      if (!ChooseFromPopupMenu()) return false;
    } else {
      DecodeMouseClick();
      MoveCommand.TargetRoad = MoveCommand.ClickedItem;
      if (Input.CommandPending && !Input.LocationTyping) {
        ExecuteKeyCommand();
        return false;
      }
    }
    ClearClick();
    return MoveCommand.TargetRoad != 0;
  }

  bool ChooseFromPopupMenu() {
    MoveCommand.TargetRoad = 0;
    const int32_t road = HotSpotAt(ScreenHotSpotGroup(Loop.CurrentScreen));
    if (!IsRoad(road)) {
      ClearClick();
      return false;
    }
    if (road != MoveCommand.CurrentRoad) {
      // Mended: the pop-up's command acts on the road clicked, so it needs
      // that road's own snapshot. Mended: and the bottom rows describe that
      // road, not the one clicked first.
      MoveCommand.CurrentRoad = road;
      ClearMessageArea();
      if (!ReadOrigin()) {
        ClearClick();
        return false;
      }
    }
    ClearClick();
    if (WindowHooks.PopupMenu) WindowHooks.PopupMenu(Input.ClickScreenX, Input.ClickScreenY);
    platform::App().ProcessMessages();
    return true;
  }

  // 10. Destinations that are no move: screens, pages, the pop-up's
  // commands; an entry road stands for the exit beside it. False when the
  // pass ends here.
  bool DispatchDestination() {
    const int32_t from = MoveCommand.CurrentRoad;
    const int32_t to = MoveCommand.TargetRoad;
    const TRoadKind kind = Roads.RoadKind[from];
    if (to == from && (kind == rkEntry || kind == rkExit || kind == rkShedRoad || kind == rkLocoSpot ||
                       kind == rkRunningLine)) {
      ReportWarning("No move possible within " + Roads.RoadCode[from]);
      return false;
    }
    if (IsScreenLinkRange(to)) {
      if (IsScreenLinkId(to)) SelectScreen(ScreenOfLinkId(to));
      Loop.RedrawAll = true;
      return false;
    }
    switch (to) {
      case pcLocoInfo:
        OpenInfoPage(ipLocosInLocation);
        return false;
      case pcTrainInfo:
        OpenInfoPage(ipLocationContents);
        return false;
      case pcAssign:
        if (Roads.RoadState[from] == rsStock) {
          AssignTrafficAtRoad(Roads.RoadOccupant[from]);
        } else {
          WarnNotPossible();
        }
        return false;
      case pcCouple:
        Couple();
        return false;
      case pcUncouple:
        Uncouple();
        return false;
      case pcWater:
        Water();
        return false;
      case kShoreRoadRosterBoard:
      case kBurghmuirRosterBoard:
        OpenShedDuties(to);
        return false;
      default:
        break;
    }
    if (IsRoad(to) && Roads.RoadKind[to] == rkEntry) MoveCommand.TargetRoad = to + 1;
    return true;
  }

  // 11. A road with no loco has nothing to move.
  bool SomethingToMove() {
    if (Origin.LocosAtEnd1() || Origin.LocosAtEnd2()) return true;
    ShowRightHandText();
    const int32_t road = MoveCommand.CurrentRoad;
    const int32_t approach = ApproachEntryOf(road);
    const TRoadState state = Roads.RoadState[road];
    const int32_t d = Roads.RoadOccupant[approach];
    if (state == rsApproaching && Roads.RoadState[approach] == rsDeparture &&
        IsPassengerOrParcels(Departures.DepType[d]) && Departures.DepFromPlace[d] == Roads.RoadPlace[road]) {
      ReportWarning(CallsAtText(PlaceNames[Departures.DepFromPlace[d]]));
    } else if (state == rsApproaching || state == rsLocoArriving || state == rsThroughMove) {
      ReportWarning("Please wait for the move to be completed");
    } else {
      ReportWarning("Nothing to move");
    }
    return false;
  }

  // 12. The checks of the move itself.
  bool CheckMove() {
    const int32_t from = MoveCommand.CurrentRoad;
    const int32_t to = MoveCommand.TargetRoad;
    if (to == 0) {
      ReportWarning("No such place");
      return false;
    }
    if (to != from && !MovePossible(from, to)) {
      WarnNotPossible();
      return false;
    }
    CancelSpeedUp();
    ChooseLocosByDirection();
    if (!OriginFree()) return false;
    if (!DestinationFree()) return false;
    if (!LocoFree()) return false;
    item_ = Origin.Item;
    if (Origin.Item2 != 0 && to > from) item_ = Origin.Item2;
    return true;
  }

  void ChooseLocosByDirection() {
    const bool down = MoveCommand.TargetRoad < MoveCommand.CurrentRoad;
    const bool end1 = Origin.LocosAtEnd1();
    const bool end2 = Origin.LocosAtEnd2();
    if (end1 && end2) {
      if (down) {
        SelectMovingLocosEnd1();
      } else {
        SelectMovingLocosEnd2();
      }
    } else if (end1) {
      if (down) SelectMovingLocosEnd1();
    } else if (!down && MoveCommand.TargetRoad != MoveCommand.CurrentRoad) {
      SelectMovingLocosEnd2();
    }
  }

  bool OriginFree() {
    const int32_t road = MoveCommand.CurrentRoad;
    const int32_t timer = Roads.RoadTimer[road];
    if (timer == 0) return true;
    const TRoadKind kind = Roads.RoadKind[road];
    const TRoadState state = Roads.RoadState[road];
    if (kind == rkShedRoad) return RefuseOneActionAtATime();
    if (kind == rkTurntable && state == rsTurning) {
      ReportCompletionTime(StepsAsWholeMinutes(timer), "Turning");
      return false;
    }
    switch (state) {
      case rsArrival:
        if (Arrivals.ArrAtPlace[Roads.RoadOccupant[road]] != Roads.RoadPlace[road]) return RefuseOneActionAtATime();
        return MoveCommand.LocoCoupled ? Refuse("Please wait for the arrival to be ready") : true;
      case rsTrafficWork:
        return true;
      case rsApproaching:
      case rsLocoArriving: {
        if (MoveCommand.MoveFromApproach) {
          return kind == rkTurntable ? Refuse("Please wait until the engine arrives") : true;
        }
        const TShownContents shown = ShownOriginContents();
        if (shown.State == rsArrival) {
          const int32_t place = Arrivals.ArrAtPlace[shown.Item];
          if (place == Roads.RoadPlace[road] && Roads.RoadPlace[MoveCommand.TargetRoad] != place) {
            return Refuse(CallsAtText(PlaceNames[place]));
          }
        }
        return Refuse("Please let it come to a stand first");
      }
      case rsTurning:
        if (!MoveCommand.LocoCoupled) return true;
        return Refuse(kind == rkSiding ? "Please wait for the loading/shunting to be completed"
                                       : "Please wait for the train to be ready");
      default:
        return RefuseOneActionAtATime();
    }
  }

  bool DestinationFree() {
    const int32_t to = MoveCommand.TargetRoad;
    const TRoadState state = Roads.RoadState[to];
    if (Roads.RoadTimer[to] == 0 || state == rsArrival || state == rsTurning) return true;
    const TRoadKind kind = Roads.RoadKind[to];
    if (kind == rkExit || kind == rkRunningLine) {
      PenaliseRouteNotClear();
      return false;
    }
    return RefuseOneActionAtATime();
  }

  bool LocoFree() {
    const int32_t road = MoveCommand.CurrentRoad;
    const int32_t loco = MoveCommand.MovingLoco;
    const int32_t timer = Locos.LocoServiceTimer[loco];
    const TLocoCondition condition = Locos.LocoCondition[loco];
    if (Locos.LocoWatering[loco]) {
      ReportCompletionTime(StepsAsWholeMinutes(timer), "Watering");
      return false;
    }
    if (timer > 0 && condition == lcNeedsCoal && IsCoalingSpot(road)) {
      ReportCompletionTime(StepsAsWholeMinutes(timer), "Coaling");
      return false;
    }
    if (timer > 0 && IsServiceRoad(road) && (condition == lcNeedsService || condition == lcNeedsRepair)) {
      ReportCompletionTime(StepsAsWholeMinutes(timer), "Repair/Service");
      return false;
    }
    const int32_t end = Origin.SelectedEnd;
    if (end != 1 && end != 2) return true;
    const int32_t slot = Origin.SelectedSlot;
    if (Roads.RoadEndCoupleTimer[road][end] != 0 && (slot == 2 || slot == 3)) {
      ReportWarning(Roads.RoadEndCoupled[road][end] ? "It is being coupled" : "It is being uncoupled");
      return false;
    }
    if (Roads.RoadEndOuterCoupleTimer[road][end] != 0) {
      ReportError(Roads.RoadEndOuterCoupled[road][end] ? "It is being coupled" : "It is being uncoupled");
      return false;
    }
    return true;
  }

  // 13. Turning on a turntable, or running round on the road itself. True
  // when the pass ends here.
  bool ActInPlace() {
    const int32_t road = MoveCommand.CurrentRoad;
    if (MoveCommand.TargetRoad != road) return false;
    switch (Roads.RoadKind[road]) {
      case rkTurntable:
        TurnOnTurntable();
        return true;
      case rkPlatform:
      case rkLoop:
      case rkSiding:
        RunRound();
        return true;
      default:
        return false;
    }
  }

  // 14. Only a single engine goes onto a shed road, loco spot or turntable,
  // but for a light engine coming in to its own place.
  bool SingleEngineRule() {
    const int32_t to = MoveCommand.TargetRoad;
    const TRoadKind kind = Roads.RoadKind[to];
    if (MoveCommand.SecondLoco == 0 && !MoveCommand.LocoCoupled) return true;
    if (kind != rkShedRoad && kind != rkLocoSpot && kind != rkTurntable) return true;
    const int32_t a = Origin.Item;
    if (Origin.State == rsArrival && Arrivals.ArrType[a] == kLightEngineType &&
        Arrivals.ArrAtPlace[a] == Roads.RoadPlace[to]) {
      return true;
    }
    return Refuse("Only a single engine may be moved to " + Roads.RoadCode[to]);
  }

  // 15. The move validated and handed to the origin's move routine.
  void Go() {
    const int32_t from = MoveCommand.CurrentRoad;
    const int32_t to = MoveCommand.TargetRoad;
    MoveCommand.MovingLocoSlot = Origin.SelectedSlot;
    if (Roads.RoadKind[from] == rkEntry && ArrivalNotYetHere(from)) return;
    if (ValidateMove(from, to, item_)) DispatchMove(from, to);
    if (RouteElements.ElementTimer[0] != 0) RouteElements.ElementTimer.Write(0) = 0;
  }

  static bool Refuse(const std::string& text) {
    ReportWarning(text);
    return false;
  }
  static bool RefuseOneActionAtATime() {
    WarnOneActionAtATime();
    return false;
  }

  static void CleanUp() {
    UseNormalColours();
    ClearMessageArea();
    Input.CommandPending = false;
    Input.LocationTyping = false;
    Input.MouseClicked = false;
    MoveCommand.CurrentRoad = 0;
  }

  // What moves: the origin's item, or its second item on a move up.
  int32_t item_ = 0;
};

}  // namespace

void RunCommandCycle() { TCommandPass().Run(); }
