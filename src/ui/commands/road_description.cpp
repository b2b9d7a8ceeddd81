/*
 * Writes the origin road's description on the bottom rows of the text screen. DescribeOriginRoad
 * first clears the description row, then writes the line for the shown state, which can set
 * Origin.Hint and Origin.RightText and, on an entry road, empty Origin.Slot. After that it draws
 * the hint, may replace RightText with when something on its way arrives, clears the status line
 * and draws RightText. States and items come from the snapshot or, through ShownContents, from the
 * road's approach entry, while timers, kinds and places are read from the live Roads table through
 * CurrentRoad.
 */
#include "ui/commands/road_description.h"

#include <string>

#include "core/rules/motive_power.h"
#include "core/rules/onward_trips.h"
#include "core/rules/portion_chains.h"
#include "core/rules/through_working.h"
#include "core/services/messages.h"
#include "core/services/text_screen.h"
#include "core/services/time_texts.h"
#include "core/tables/constant_tables.h"
#include "core/tables/game_state.h"
#include "core/tables/train_types.h"
#include "ui/commands/key_commands.h"
#include "ui/commands/origin_snapshot.h"
#include "ui/screens/diagram_primitives.h"
#include "ui/screens/main_window_texts.h"

namespace {

// Right-hand texts longer than this go on the status line.
constexpr size_t kLongRightText = 15;
// Columns between the hint and a short right-hand text.
constexpr int32_t kRightTextGap = 6;

int32_t Road() { return MoveCommand.CurrentRoad; }

bool IsTrainBerth(TRoadKind kind) { return kind == rkPlatform || kind == rkLoop || kind == rkSiding; }

TShownContents ShownContents() {
  TShownContents shown{Origin.State, Origin.State2, Origin.Item, Origin.Item2};
  const int32_t approach = ApproachEntryOf(Road());
  // While the road is approaching, has a loco arriving or is vacating, the states come from the
  // approach entry. The items come from it only when the road is approaching; a loco arriving
  // keeps the snapshot's items.
  if (shown.State == rsApproaching || shown.State == rsLocoArriving || shown.State == rsVacating) {
    const bool approaching = shown.State == rsApproaching;
    shown.State = Roads.RoadState[approach];
    shown.State2 = Roads.RoadState2[approach];
    if (approaching) {
      shown.Item = Roads.RoadOccupant[approach];
      shown.Item2 = Roads.RoadOccupant2[approach];
    }
  }
  // This mapping runs after the substitution, so a turning state taken from the approach entry is
  // also shown as a departure.
  if (shown.State == rsTurning) shown.State = rsDeparture;
  return shown;
}

// The description row is the third from the bottom, cleared across the full width, and
// MessageLine1 is emptied along with it.
void ClearDescriptionRow() {
  const int32_t row = TextScreen.ScreenRows - 2;
  UseNormalColours();
  GotoCell(1, row);
  WriteBlanks(TextScreen.ScreenCols);
  TextScreen.MessageLine1.clear();
  GotoCell(1, row);
}

void DescribeColliery() {
  const int32_t t = Roads.RoadTimer[Road()];
  // A timer of 0 means waiting, below 200 means loading, and 200 or more means preparing. For
  // example, t = 30 writes the ready time from FormatStepsAsMinutes(30, 2).
  if (t == 0) {
    WriteText("Waiting for empties");
  } else if (t < 200) {
    WriteText("Coal loading, ready in " + FormatStepsAsMinutes(t, 2) + " minutes");
  } else {
    WriteText("Preparing to load");
  }
}

// An empty name writes nothing; any other name is shown in inverse colours between spaces.
void WriteTrainName(const std::string& name) {
  if (name.empty()) return;
  WriteText(" ");
  UseInverseColours();
  WriteText(" " + name + " ");
  UseNormalColours();
}

void DescribeArrival(int32_t a) {
  const int32_t road = Road();
  const auto& arr = Arrivals;
  // On an entry road, an arrival more than 60 past GameTime gives only this line and no other
  // description.
  if (arr.ArrTime[a] > Clock.GameTime + 60 && Roads.RoadKind[road] == rkEntry) {
    WriteText("Nothing in next hour");
    // Mended: all four slots, for a train from below stands at end 2.
    Origin.Slot.fill(0);
    return;
  }
  WriteTimetableTime(arr.ArrTime[a]);
  WriteText(" at " + std::string(PlaceNames[arr.ArrAtPlace[a]]));
  WriteText(" from " + arr.ArrFromName[a]);
  std::string bracket = " (" + std::string(1, TrainTypeLetters[arr.ArrType[a]]);
  // The coach count is shown only for passenger types with coaches, right-aligned in two columns
  // after the type letter.
  if (arr.ArrCoaches[a] > 0 && arr.ArrType[a] <= kLastPassengerType) bracket += RightAligned(arr.ArrCoaches[a], 2);
  WriteText(bracket + ")");
  const int32_t d = DepartureFormedByArrival(a);
  // A purple "P " flags a departure whose booked locos are too weak for its load.
  if (d != 0 && LocosTooWeakForLoad(d, Departures.DepLoco[d], Departures.DepPilot[d], kItemIsDeparture)) {
    SetTextColour(kPurple);
    WriteText("P ");
    UseNormalColours();
  }
  const int32_t t = Roads.RoadTimer[road];
  // Readiness is shown only when the arrival is at this road's place, the road is in rsArrival and
  // its timer is running.
  if (t > 0 && arr.ArrAtPlace[a] == Roads.RoadPlace[road] && Roads.RoadState[road] == rsArrival) {
    Origin.RightText = ReadyInMinutesText(t);
  }
  // A light engine that forms nothing stops here, with no train name and no pilot hint.
  if (arr.ArrType[a] == kLightEngineType && d == 0) {
    WriteText(", light engine");
    return;
  }
  if (d != 0) {
    WriteText(", forms ");
    // Without onward departures, d is written short. Otherwise d's time is written with the
    // destination of the last departure in its chain.
    const int32_t last = LastOnwardDeparture(d);
    if (last == 0) {
      WriteItemShort(d);
    } else {
      WriteTimetableTime(Departures.DepTime[d]);
      WriteText(" to " + Departures.DepDestName[last]);
    }
    // Zeros make the hint judge the arrival's own loco and pilot.
    ComposeDepartureHint(a, d, 0, 0);
  } else {
    WriteText(", forms ");
    WritePortionLine(arr.ArrFirstPortion[a]);
    // For example, a chain of three portions adds " and 2 other parts".
    const int32_t others = PortionChainCount(arr.ArrFirstPortion[a]) - 1;
    if (others > 0) WriteText(" and " + std::to_string(others) + " other part" + (others > 1 ? "s" : ""));
  }
  WriteTrainName(arr.ArrTrainName[a]);
  // This overrides any hint from ComposeDepartureHint. It applies when the arrival brings a pilot
  // the departure does not book and the road is an entry or running line, is busy, or has slot 4
  // occupied.
  if (d != 0 && arr.ArrPilot[a] != 0 && Departures.DepPilot[d] == 0) {
    const TRoadKind kind = Roads.RoadKind[road];
    if (kind == rkEntry || kind == rkRunningLine || Roads.RoadTimer[road] != 0 ||
        Roads.RoadLocoSlots[road][4] != 0) {
      Origin.Hint = " Remove pilot";
    }
  }
}

// Only rsDeparture, not a joined departure, gets a hint. A northbound train is judged with end 1's
// slots 2 and 1 as loco and pilot, any other with end 2's slots 3 and 4, and only when that end is
// coupled.
void DescribeDeparture(int32_t d, int32_t state) {
  WriteThroughDepartureLine(d);
  if (state != rsDeparture) return;
  const int32_t a = ArrivalFormingDeparture(d);
  const bool north = Departures.DepToPlace[d] < Departures.DepFromPlace[d];
  if (north && Origin.Coupled[1]) {
    ComposeDepartureHint(a, d, Origin.Slot[2], Origin.Slot[1]);
  } else if (!north && Origin.Coupled[2]) {
    ComposeDepartureHint(a, d, Origin.Slot[3], Origin.Slot[4]);
  }
}

// Writes the second item after " : " when the road holds one.
void DescribeSecondItem(const TShownContents& shown) {
  if (shown.State2 == rsEmpty) return;
  WriteText(" : ");
  switch (shown.State2) {
    case rsDeparture:
    case rsJoinedDeparture:
      WriteDepartureLine(shown.Item2);
      break;
    case rsStock:
      WritePortionChainSummary(shown.Item2);
      break;
    case rsTrafficWork:
      WriteTrafficStatus(shown.Item2);
      break;
    default:
      break;
  }
}

// States that return early skip the second item; departures, stock and traffic work go on to
// describe it.
void DescribeByShownState(const TShownContents& shown) {
  switch (shown.State) {
    case rsEmpty:
      if (Origin.LocosAtEnd1() || Origin.LocosAtEnd2()) WriteText("Light engine");
      return;
    case rsCollieryLoading:
      DescribeColliery();
      return;
    case rsArrival:
      DescribeArrival(shown.Item);
      return;
    case rsDeparture:
    case rsJoinedDeparture:
      DescribeDeparture(shown.Item, shown.State);
      break;
    case rsStock:
      WritePortionChainSummary(shown.Item);
      break;
    case rsTrafficWork:
      WriteTrafficStatus(shown.Item);
      break;
    case rsThroughMove:
      WriteText("Through movement");
      return;
    default:
      WriteText("Unexpected status " + std::to_string(shown.State));
      return;
  }
  DescribeSecondItem(shown);
}

// The hint goes at the start of the bottom row, black on yellow.
void WriteHint() {
  if (Origin.Hint.empty()) return;
  GotoCell(1, TextScreen.ScreenRows);
  SetBackColour(kYellow);
  SetTextColour(kBlack);
  WriteText(Origin.Hint);
  UseNormalColours();
}

// Runs after the description, so for a train berth with something on its way and the timer
// running, this text replaces any readiness text set by DescribeArrival.
void SetArrivingRightText() {
  const int32_t road = Road();
  const int32_t t = Roads.RoadTimer[road];
  const TRoadState state = Roads.RoadState[road];
  if (IsTrainBerth(Roads.RoadKind[road]) && t > 0 &&
      (state == rsApproaching || state == rsLocoArriving || state == rsThroughMove)) {
    Origin.RightText = "Will reach " + Roads.RoadCode[road] + " in " + StepsAsMinutesText(t);
  }
}

}  // namespace

TShownContents ShownOriginContents() { return ShownContents(); }

// Order matters: the description sets Hint and RightText before they are drawn, and the status
// line is cleared before a long RightText is written on it.
void DescribeOriginRoad() {
  ClearDescriptionRow();
  DescribeByShownState(ShownContents());
  WriteHint();
  SetArrivingRightText();
  ClearStatusLine();
  ShowRightHandText();
}

// A text over kLongRightText characters ends one column short of the status line's right edge, in
// yellow. Shorter ones sit kRightTextGap columns after the hint, black on yellow. Example: after
// the hint " Check loco" (11 characters), a short text starts at column 17.
void ShowRightHandText() {
  const std::string& text = Origin.RightText;
  if (text.empty()) return;
  if (text.size() > kLongRightText) {
    // For example, 20 characters on an 80-column screen start at column 59.
    GotoCell(TextScreen.ScreenCols - 1 - static_cast<int32_t>(text.size()), TextScreen.ScreenRows - 1);
    SetTextColour(kYellow);
  } else {
    GotoCell(static_cast<int32_t>(Origin.Hint.size()) + kRightTextGap, TextScreen.ScreenRows);
    SetBackColour(kYellow);
    SetTextColour(kBlack);
  }
  WriteText(text);
  UseNormalColours();
}

// Slot 2 follows slot 1 with "+" when OuterCoupled[1] holds, else ":". The two ends are parted by
// ":", and slot 4 follows slot 3 with "+" when OuterCoupled[2] holds, except on a shed road.
// Example: locos 5, 6, none, 9 with OuterCoupled[1] set give 5, then "+" and 6, then ":" and 9.
void WriteOriginLocoLine() {
  GotoCell(1, TextScreen.ScreenRows - 1);
  const auto& s = Origin.Slot;
  const bool shed = Roads.RoadKind[Road()] == rkShedRoad;
  auto writeLoco = [](int32_t loco) {
    WriteLocoTag(loco);
    WriteText(" " + Locos.LocoShed[loco] + " " + std::string(LocoClassNames[Locos.LocoClass[loco]]));
  };
  for (int32_t slot = 1; slot <= 4; ++slot) {
    if (s[slot] == 0) continue;
    if (slot == 2 && s[1] != 0) WriteText(Origin.OuterCoupled[1] ? "+" : ":");
    if (slot == 3 && Origin.LocosAtEnd1()) WriteText(":");
    if (slot == 4 && s[3] != 0) WriteText(Origin.OuterCoupled[2] && !shed ? "+" : ":");
    // With slot 3 empty, slot 4 still gets ":" when end 1 has locos, so the two ends stay parted.
    if (slot == 4 && s[3] == 0 && Origin.LocosAtEnd1()) WriteText(":");
    writeLoco(s[slot]);
  }
}
