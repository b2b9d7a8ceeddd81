/*
 * Turns a click on the command bar into a key command and carries key commands out. It also
 * changes the diagram screen, picks which locos at one end of the origin road move, composes the
 * departure hint and runs the Water command. DecodeMouseClick leaves either Input.KeyCommand with
 * CommandPending set, or a road, link or board id in MoveCommand.ClickedItem; ExecuteKeyCommand
 * then dispatches on KeyCommand. The loco choice and the hint read the Origin snapshot, so it must
 * already hold the road in hand, while Water and its slot checks read the live Roads and Locos
 * tables through CurrentRoad. All of this works through shared globals: Input, MoveCommand, Loop,
 * Settings, Clock and Origin.
 */
#include "ui/commands/key_commands.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>

#include "core/rules/loco_slots.h"
#include "core/rules/motive_power.h"
#include "core/rules/roads.h"
#include "core/rules/scoring.h"
#include "core/rules/speed_up.h"
#include "core/services/messages.h"
#include "core/services/settings.h"
#include "core/tables/constant_tables.h"
#include "core/tables/game_state.h"
#include "core/tables/input_state.h"
#include "core/tables/train_types.h"
#include "platform/platform.h"
#include "ui/commands/origin_snapshot.h"
#include "ui/info/arrivals_board.h"
#include "ui/info/departure_board.h"
#include "ui/info/info_pages.h"
#include "ui/info/report_screen.h"
#include "ui/screens/click_regions.h"
#include "ui/window_hooks.h"

namespace {

// The command keys of the command bar and the key command each stands for.
struct TCommandBarKey {
  // The four line screens take consecutive commands from kcNorthScreen, so ExecuteKeyCommand can
  // subtract kcNorthScreen to get screens 0..3; Collieries takes kcCollieriesScreen, which gives
  // screen 4.
  int32_t HotSpot;  // THotSpotId in the command bar's group
  uint8_t Command;  // TKeyCommand
};

// clang-format off
constexpr std::array<TCommandBarKey, 11> CommandBarKeys = {{
    // HotSpot          Command
    {hsNorthKey,        kcNorthScreen},
    {hsMiddleKey,       kcNorthScreen + 1},
    {hsSouthKey,        kcNorthScreen + 2},
    {hsJunctionKey,     kcNorthScreen + 3},
    {hsCollieriesKey,   kcCollieriesScreen},
    {hsDeparturesKey,   kcDepartures},
    {hsArrivalsKey,     kcArrivals},
    {hsReportKey,       kcReport},
    {hsMessagesKey,     kcMessages},
    {hsDetailsKey,      kcDetails},
    {hsQuitKey,         kcQuit},
}};
// clang-format on

// The slots the Water command tries, in order, on the roads that have a
// water column; kQueueTail stands for the last loco of a shed road's queue.
constexpr int32_t kQueueTail = -1;

// WaterColumnAt returns the first row that lists a road, so each road uses one row's Slots. Water
// tries them left to right, skips a 0 and turns kQueueTail into the road's loco count when it
// reaches it.
struct TWaterColumn {
  std::initializer_list<int32_t> Roads;
  std::array<int32_t, 2> Slots;  // 0 = no second slot
};

// clang-format off
const std::array<TWaterColumn, 4> WaterColumns = {{
    // Roads                                          Slots in order
    {{39, 40, 134},                                   {1, 0}},
    {{67, 68, 72, 89, 90, 93, 105, 244, 246},         {3, 4}},
    {{69, 70, 73, 75, 108, 109, 139, 140},            {2, 1}},
    {{135, 136, 137, 138},                            {1, kQueueTail}},
}};
// clang-format on

const TWaterColumn* WaterColumnAt(int32_t road) {
  for (const TWaterColumn& column : WaterColumns) {
    if (std::find(column.Roads.begin(), column.Roads.end(), road) != column.Roads.end()) return &column;
  }
  // No row lists the road, so the road has no water column and Water refuses the command.
  return nullptr;
}

// A loco number as an index into the loco tables: "none" (0, or the
// kNoLocoYet of a loco not yet fixed) and anything outside the roster read
// the sentinel.
int32_t LocoIndex(int32_t loco) { return IsRosterLoco(loco) ? loco : 0; }

// Gives the loco class's power for a passenger or a freight load. A missing or non-roster loco
// reads class entry 0's figure, so sums of loco and pilot need no separate check for a missing
// loco.
int32_t Power(int32_t loco, bool passenger) {
  const uint8_t cls = Locos.LocoClass[LocoIndex(loco)];
  return passenger ? ClassPassengerPower[cls] : ClassFreightPower[cls];
}

// On both these kinds, either end chooses slot 1 alone, with no second or rear loco.
bool IsQueueOrSingleSpot(TRoadKind kind) { return kind == rkLocoSpot || kind == rkTurntable; }

}  // namespace

// Looks the click up among the command bar's hot spots first. A command key becomes KeyCommand
// with CommandPending set and ClickedItem 0; anything else leaves CommandPending false and keeps
// ClickedItem. For example, a click on hsReportKey yields kcReport.
void DecodeMouseClick() {
  MoveCommand.ClickedItem = HotSpotAt(hgCommandBar);
  Input.CommandPending = true;
  // KeyCommand is cleared first, so a command left from an earlier key never rides along with a
  // click that turns out to be a road.
  Input.KeyCommand = kcNone;
  Loop.CycleDone = false;
  const auto key = std::find_if(CommandBarKeys.begin(), CommandBarKeys.end(),
                                [](const TCommandBarKey& k) { return k.HotSpot == MoveCommand.ClickedItem; });
  if (key != CommandBarKeys.end()) {
    Input.KeyCommand = key->Command;
    MoveCommand.ClickedItem = 0;
  } else {
    Input.CommandPending = false;
    const int32_t id = MoveCommand.ClickedItem;
    // An id from 1 to kLastRoad is kept as a road. Zero or a larger id is looked up again among
    // the shown screen's own hot spots, where its links and boards are.
    if (id == 0 || id > kLastRoad) MoveCommand.ClickedItem = HotSpotAt(ScreenHotSpotGroup(Loop.CurrentScreen));
  }
  // Both the platform click and MouseClicked are cleared so that the same click is not decoded a
  // second time.
  ClearClick();
  Input.MouseClicked = false;
}

// Any speed-up is cancelled before the command runs, and CommandPending is dropped because the
// command has now been taken.
void ExecuteKeyCommand() {
  CancelSpeedUp();
  Loop.CycleDone = false;
  Input.CommandPending = false;
  const uint8_t command = Input.KeyCommand;
  switch (command) {
    case kcDepartures:
      ShowDepartureBoard();
      break;
    case kcArrivals:
      ShowArrivalsBoard();
      break;
    case kcReport:
      ShowReport(false);
      break;
    case kcMessages:
      OpenRecentMessages();
      break;
    case kcDetails:
      if (Loop.WindowHelpContext != 0) platform::HelpViewer().ShowContext(Loop.WindowHelpContext);
      break;
    case kcQuit:
      // Quit ends the session and also marks the cycle done.
      Clock.SessionOver = true;
      Loop.CycleDone = true;
      break;
    case kcSlower:
      Slower();
      break;
    case kcFaster:
      Faster();
      break;
    default:
      // Commands 11..15 pick screens 0..4; for example, kcNorthScreen + 2 gives screen 2. kcNone,
      // kcTypeLocation and kcBackToDiagram do nothing here beyond the ScreenMode reset below.
      if (command >= kcNorthScreen && command <= kcCollieriesScreen) {
        SelectScreen(command - kcNorthScreen);
        Loop.RedrawAll = true;
      }
      break;
  }
  Loop.ScreenMode = 0;
}

// A larger Speed number is slower: Slower adds 1 and Faster subtracts 1. With the clock stopped,
// Slower does nothing at all.
void Slower() {
  if (Settings.ClockRunning) Settings.Speed = ClampSpeed(ClampSpeed(Settings.Speed) + 1);
}

void Faster() {
  if (Settings.ClockRunning) {
    Settings.Speed = ClampSpeed(ClampSpeed(Settings.Speed) - 1);
  } else {
    // With the clock stopped, one step is requested and the cycle is marked done. This is the same
    // pair of flags ApplyOptions sets when the clock is switched on.
    Clock.StepRequested = true;
    Loop.CycleDone = true;
  }
}

// ScreenMode 0 brings the display back from any board to the diagram. The window's help context
// follows the screen's, so kcDetails opens this screen's topic, and the window is painted at once.
void SelectScreen(int32_t screen) {
  Loop.CurrentScreen = screen;
  Loop.ScreenMode = 0;
  Loop.ScreenHelpContext = ScreenHelpContextOf(screen);
  Loop.WindowHelpContext = Loop.ScreenHelpContext;
  PaintMainWindow();
}

// A CurrentRoad that is not a link only forces the redraw. Either way CurrentRoad is cleared, so
// the link id is not taken as an origin road afterwards.
void FollowScreenLink() {
  const int32_t id = MoveCommand.CurrentRoad;
  if (IsScreenLinkId(id)) SelectScreen(ScreenOfLinkId(id));
  Loop.RedrawAll = true;
  Loop.CycleDone = false;
  MoveCommand.CurrentRoad = 0;
}

// End 2 leads. Slot 3 is tried with slot 4 beside it, coupled as Coupled[2] says; slot 4 moves
// alone instead when slot 3 is empty or slot 4 is not coupled to it. Example: slots 3 and 4 hold
// 12 and 34 with OuterCoupled[2] set, so 12 moves with 34 beside it; with OuterCoupled[2] clear,
// 34 moves alone from slot 4.
void SelectMovingLocosEnd2() {
  MoveCommand.RearLoco = 0;
  const int32_t road = MoveCommand.CurrentRoad;
  const TRoadKind kind = Roads.RoadKind[road];
  const auto& s = Origin.Slot;
  if (IsQueueOrSingleSpot(kind)) {
    ChooseMovingLoco(s[1], 1, 1, 0, false);
    return;
  }
  // A shed road is a queue, so leading with end 2 takes its last loco alone.
  if (kind == rkShedRoad) {
    // The queue is closed up from slot 1, so its last loco is at the count.
    const int32_t n = RoadLocoCount(road);
    ChooseMovingLoco(RoadSlotLoco(road, n), n, 2, 0, false);
    return;
  }
  const bool secondCoupled = Origin.OuterCoupled[2];
  ChooseMovingLoco(s[3], 3, 2, s[4], Origin.Coupled[2]);
  if (s[3] == 0 || (s[4] != 0 && !secondCoupled)) {
    ChooseMovingLoco(s[4], 4, 2, 0, false);
  } else if (Origin.Coupled[1] && MoveCommand.LocoCoupled && Origin.Item2 == 0) {
    MoveCommand.RearLoco = s[2];
  }
}

// Mirrors end 2, with slots 2 and 1 and with slot 3 as the rear loco. A shed road, like a single
// spot, moves its first loco (slot 1) alone.
void SelectMovingLocosEnd1() {
  MoveCommand.RearLoco = 0;
  const TRoadKind kind = Roads.RoadKind[MoveCommand.CurrentRoad];
  const auto& s = Origin.Slot;
  if (IsQueueOrSingleSpot(kind) || kind == rkShedRoad) {
    ChooseMovingLoco(s[1], 1, 1, 0, false);
    return;
  }
  const bool secondCoupled = Origin.OuterCoupled[1];
  ChooseMovingLoco(s[2], 2, 1, s[1], Origin.Coupled[1]);
  if (s[2] == 0 || (s[1] != 0 && !secondCoupled)) {
    ChooseMovingLoco(s[1], 1, 1, 0, false);
  } else if (Origin.Coupled[2] && MoveCommand.LocoCoupled && Origin.Item2 == 0) {
    MoveCommand.RearLoco = s[3];
  }
}

// A d of 0 or below gives no hint. With a loco given, the locos are always judged. With none
// given, the arrival's own locos are judged only when a is set, ArrAtPlace is 15, both trains run
// the same way, the arrival's loco is fixed and the departure leaves less than 60 after the
// arrival's time. The checks are an if/else chain, so only the first one that matches sets a hint;
// the banker check comes last and overrides it.
void ComposeDepartureHint(int32_t a, int32_t d, int32_t loco, int32_t pilot) {
  if (d <= 0) return;
  const auto& arr = Arrivals;
  const auto& dep = Departures;
  loco = LocoIndex(loco);
  pilot = LocoIndex(pilot);
  const int32_t trainLoco = loco != 0 ? loco : LocoIndex(arr.ArrLoco[a]);
  const int32_t trainPilot = pilot != 0 ? pilot : LocoIndex(arr.ArrPilot[a]);

  bool judged = true;
  if (loco == 0) {
    // Same way means both trains run toward higher place numbers, or neither does. For example, an
    // arrival from 3 at 7 pairs with a departure from 7 to 9.
    const bool sameWay = (arr.ArrFromPlace[a] < arr.ArrAtPlace[a] && dep.DepToPlace[d] >= dep.DepFromPlace[d]) ||
                         (arr.ArrFromPlace[a] >= arr.ArrAtPlace[a] && dep.DepToPlace[d] < dep.DepFromPlace[d]);
    judged = a != 0 && arr.ArrAtPlace[a] == 15 && sameWay && arr.ArrLoco[a] != kNoLocoYet &&
             dep.DepTime[d] < arr.ArrTime[a] + 60;
  }
  if (judged) {
    const bool passenger = dep.DepType[d] <= kLastPassengerType;
    // Compares the power of the booked locos with that of the locos that would work the train. For
    // example, booked 5 plus 2 against present 6 plus 0 gives " Check loco".
    const int32_t booked = Power(dep.DepLoco[d], passenger) + Power(dep.DepPilot[d], passenger);
    const int32_t present = Power(trainLoco, passenger) + Power(trainPilot, passenger);
    const int32_t L = LocoIndex(trainLoco);
    const TLocoCondition condition = Locos.LocoCondition[L];
    // Relies on the TLocoCondition order: every condition from lcNeedsCoal to lcNeedsRepair counts
    // as needing the shed.
    const bool needsShed = condition >= lcNeedsCoal && condition <= lcNeedsRepair;
    if (pilot != 0 && dep.DepPilot[d] == 0) {
      Origin.Hint = " Remove pilot";
    } else if (present < booked || Locos.LocoShed[L] != Locos.LocoShed[LocoIndex(dep.DepLoco[d])] ||
               (needsShed && OutsidePlaces.Contains(dep.DepToPlace[d]))) {
      Origin.Hint = " Check loco";
    } else if (condition == lcNeedsWater && !Locos.LocoWatering[L]) {
      Origin.Hint = " Water loco";
    }
  }
  // Checked last and on the live road rather than the snapshot, so a required banker with end 2 of
  // CurrentRoad uncoupled replaces any other hint.
  if (BankerRequired(d, kItemIsDeparture) && !Roads.RoadEndCoupled[MoveCommand.CurrentRoad][2]) {
    Origin.Hint = " Banker required";
  }
}

// A road whose timer is running is busy, and only an arrival or a turning loco may be watered
// then. Example: road 69 tries slot 2, then slot 1; road 136 holding three locos tries slot 1,
// then slot 3.
void Water() {
  const int32_t road = MoveCommand.CurrentRoad;
  const TRoadState state = Roads.RoadState[road];
  if (Roads.RoadTimer[road] != 0 && state != rsArrival && state != rsTurning) {
    WarnNotPossible();
    return;
  }
  const TWaterColumn* column = WaterColumnAt(road);
  if (column == nullptr) {
    WarnNotPossible();
    return;
  }
  for (int32_t slot : column->Slots) {
    if (slot == 0) continue;
    // The queue tail is resolved only when reached, from the road's live loco count.
    if (slot == kQueueTail) slot = RoadLocoCount(road);
    if (CanWaterLocoAtSlot(slot)) {
      StartWateringLocoAtSlot(slot);
      return;
    }
  }
  WarnNotPossible();
}

// Reads the live road, not the snapshot. Loco 0 is ruled out before its condition is read, and a
// road with something approaching or a loco arriving refuses.
bool CanWaterLocoAtSlot(int32_t slot) {
  const int32_t road = MoveCommand.CurrentRoad;
  const int32_t loco = RoadSlotLoco(road, slot);
  const TRoadState state = Roads.RoadState[road];
  return loco != 0 && Locos.LocoCondition[loco] == lcNeedsWater && !Locos.LocoWatering[loco] &&
         state != rsApproaching && state != rsLocoArriving;
}

void StartWateringLocoAtSlot(int32_t slot) {
  const int32_t loco = RoadSlotLoco(MoveCommand.CurrentRoad, slot);
  // Checked again so that loco 0's table entry is never marked as watering.
  if (loco == 0) return;
  // Three minutes; the simulation step ends the watering when it runs out.
  Locos.LocoServiceTimer[loco] = 9;
  Locos.LocoWatering[loco] = true;
}
