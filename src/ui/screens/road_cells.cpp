#include "ui/screens/road_cells.h"

#include <initializer_list>
#include <string>

#include "core/rules/builders.h"
#include "core/rules/departure_readiness.h"
#include "core/rules/directions_and_places.h"
#include "core/rules/forming_trains.h"
#include "core/rules/loco_slots.h"
#include "core/rules/portion_chains.h"
#include "core/rules/roads.h"
#include "core/rules/through_working.h"
#include "core/rules/traffic_work.h"
#include "core/services/text_screen.h"
#include "core/services/time_texts.h"
#include "core/tables/constant_tables.h"
#include "core/tables/game_state.h"
#include "core/tables/number_sets.h"
#include "core/tables/train_types.h"
#include "ui/screens/diagram_primitives.h"

namespace {

bool InRange(int32_t n, int32_t first, int32_t last) { return n >= first && n <= last; }

// The screen roads of the two collieries: empty, they are out of use.
bool IsCollieryScreenRoad(int32_t road) { return OneOf(road, {207, 208, 209, 226, 227, 228}); }

bool SlotHoldsLoco(int32_t road, int32_t slot) { return RoadSlotLoco(road, slot) != 0; }

bool SlotsEmpty(int32_t road, int32_t first, int32_t last) {
  for (int32_t slot = first; slot <= last; ++slot) {
    if (SlotHoldsLoco(road, slot)) return false;
  }
  return true;
}

// Red while a route is set through the road or a move on it runs.
Colour RoadLabelColour(int32_t road, int32_t e) {
  return RouteElements.ElementTimer[e] != 0 || Roads.RoadTimer[road] != 0 ? kRed : kYellow;
}

// n blank cells at the cursor with a track line through them; the cursor
// ends after them and the normal colours are selected again.
void WriteLineCells(int32_t n, Colour colour) {
  const int32_t x = TextCursor.CursorX;
  const int32_t y = TextCursor.CursorY;
  WriteBlanks(n);
  TextCursor.CursorX = x;
  TextCursor.CursorY = y;
  Screen().MoveTo(x, y);
  SetTextColour(colour);
  DrawTrackStraight(n);
  UseNormalColours();
}

void WriteInColour(const std::string& text, Colour colour) {
  SetTextColour(colour);
  WriteText(text);
  UseNormalColours();
}

void WriteMark(int32_t position) {
  UseNormalColours();
  WriteInColour(std::string(1, RoadCellMarkers.RoadCellMarks[position]), RoadCellMarkers.RoadCellColours[position]);
}

void WriteRoadCodeHere(int32_t road) {
  UseNormalColours();
  SetTextColour(kGreen);
  HighlightReachableRoad(road);
  WriteText(Roads.RoadCode[road]);
  UseNormalColours();
}


std::string TrafficAbbrev(int32_t t) { return std::string(TrafficTypeAbbrevs[TrafficGroups.TrafficType[t]]); }

// "H" or "L" for high- or low-priority traffic, " via" and where it goes.
std::string PseudoDepartureText(int32_t d) {
  return std::string(IsHighPriorityTraffic(d) ? "H" : "L") + " via" + GetDestinationPlaceAbbrev(d, 2);
}

// A leading engine coupled this soon before the booked time is ready to go:
// 5 minutes for passenger trains and light engines, an hour for freight, as
// long as the train is not early.
bool DueForReadyEngine(int32_t d) {
  return DueInWindow(d, Departures.DepType[d] <= kLightEngineType ? kStandingWindow : kFreightLeavingWindow);
}

// What a cell shows for a road: the state s and occupant o it draws, from
// the road's own state st and the approach entry where something is on its
// way.
struct TShownItem {
  int32_t st;
  int32_t s;
  int32_t o;
};

// A road that holds a departure with a negative occupant is traffic work of
// the traffic numbered minus the occupant.
void ShowNegativeDepartureAsTrafficWork(int32_t& state, int32_t& item) {
  if (state == rsDeparture && item < 0) {
    state = rsTrafficWork;
    item = -item;
  }
}

TShownItem ShownItem(int32_t road, bool statusCell) {
  const int32_t approach = ApproachEntryOf(road);
  TShownItem shown{Roads.RoadState[road], Roads.RoadState[road], Roads.RoadOccupant[road]};
  switch (shown.st) {
    case rsVacating:
      shown.s = Roads.RoadState[approach];
      break;
    case rsApproaching:
    case rsThroughMove:
      shown.s = Roads.RoadState[approach];
      shown.o = Roads.RoadOccupant[approach];
      break;
    case rsLocoArriving:
      if (statusCell) shown.s = Roads.RoadState[approach];
      break;
    default:
      break;
  }
  ShowNegativeDepartureAsTrafficWork(shown.s, shown.o);
  return shown;
}

// True when the train shown runs towards end 1, the left of the diagrams.
bool ShownHeadsNorth(int32_t s, int32_t o) {
  switch (s) {
    case rsDeparture:
    case rsTurning:
      return DepartureHeadsNorth(o);
    case rsArrival:
      return ArrivalHeadsNorth(o);
    default:
      return false;
  }
}

bool ShownIsLightEngine(int32_t s, int32_t o) {
  return (s == rsDeparture && Departures.DepType[o] == kLightEngineType) ||
         (s == rsArrival && Arrivals.ArrType[o] == kLightEngineType);
}

// ------------------------------------------------------------ status cell

// The "+" of a coupling at one end: magenta while it changes, plain while it
// holds (not beside a light engine, which has no train to be coupled to).
void WriteStatusCouplingSign(int32_t countdown, bool coupled, bool endsShown, bool lightEngine) {
  UseNormalColours();
  if (!endsShown) {
    WriteText(" ");
  } else if (countdown > 0) {
    WriteInColour("+", kMagenta);
  } else if (coupled && !lightEngine) {
    WriteText("+");
  } else {
    WriteText(" ");
  }
}

// The departure's time, bracketed while a coupling at either end changes.
void WriteStatusDepartureTime(int32_t road, int32_t st, int32_t d) {
  if (st != rsThroughMove) SetDepartureTimeColour(road, d);
  const std::string time = FormatTimetableTime(Departures.DepTime[d], 5);
  const bool couplingChanges = Roads.RoadEndCoupleTimer[road][1] != 0 || Roads.RoadEndCoupleTimer[road][2] != 0;
  WriteText(couplingChanges ? "(" + time + ")" : " " + time + " ");
  UseNormalColours();
}

void WriteStatusArrival(int32_t road, int32_t st, int32_t a) {
  const int32_t d = DepartureFormedByArrival(a);
  const bool atItsPlace = Roads.RoadPlace[road] == Arrivals.ArrAtPlace[a];
  const bool throughCall = atItsPlace && d != 0 && Departures.DepTime[d] == Arrivals.ArrTime[a];
  const uint8_t type = Arrivals.ArrType[a];
  const int32_t timer = Roads.RoadTimer[road];
  const TRoadKind kind = Roads.RoadKind[road];
  if (timer == 0) {
    SetTextColour(type < 7 ? kRed : kYellow);
  } else if (timer < 3 && CarriesPassengers(type) && (st != rsThroughMove || kind == rkPlatform || kind == rkLoop) &&
             (!atItsPlace || throughCall)) {
    SetTextColour(kMagenta);
  }
  const std::string time = FormatTimetableTime(Arrivals.ArrTime[a], 5);
  WriteText(throughCall ? "(" + time + ")" : " " + time + "a");
  UseNormalColours();
}

void WriteStatusStock(int32_t road, int32_t st, int32_t p) {
  const TPortionState state = Portions.PortionState[p];
  const int32_t t = Portions.PortionTraffic[p];
  const int32_t d = Portions.PortionDeparture[p];
  if (state == psBeingWorked || (state == psAwaitingWork && t != 0)) {
    SetTrafficPlaceWarnColour(road, t);
    WriteText("  " + TrafficAbbrev(t) + " ");
  } else if ((state == psReady || state == psInTrain) && d != 0) {
    if (IsPseudoDeparture(d)) {
      WriteText(PseudoDepartureText(d));
    } else {
      WriteStatusDepartureTime(road, st, d);
    }
  } else {
    WriteText("  bit  ");
  }
  UseNormalColours();
}

void WriteStatusTrafficWork(int32_t road, int32_t t) {
  SetTrafficPlaceWarnColour(road, t);
  const int32_t minutes = StepsAsWholeMinutes(TrafficGroups.TrafficWorkTimer[t]);
  if (InRange(minutes, 1, 99) && TrafficWorkableNow(t, road)) {
    WriteText(TrafficAbbrev(t));
    WriteInColour(RightAligned(minutes, 3), kGreen);
  } else {
    WriteText("  " + TrafficAbbrev(t) + " ");
  }
  UseNormalColours();
}

void WriteStatusMiddle(int32_t road, int32_t e, const TShownItem& shown) {
  UseNormalColours();
  const int32_t st = shown.st;
  const int32_t o = shown.o;
  switch (shown.s) {
    case rsEmpty:
      if (st == rsLocoArriving) {
        WriteText("coming ");
      } else {
        WriteLineCells(7, RoadLabelColour(road, e));
      }
      break;
    case rsArrival:
      WriteStatusArrival(road, st, o);
      break;
    case rsDeparture:
    case rsJoinedDeparture:
      WriteStatusDepartureTime(road, st, o);
      break;
    case rsStock:
      WriteStatusStock(road, st, o);
      break;
    case rsTrafficWork:
      WriteStatusTrafficWork(road, o);
      break;
    case rsLocoChangingEnds:
      WriteText("moving ");
      break;
    case rsTurning:
      if (IsPseudoDeparture(o)) {
        WriteText(PseudoDepartureText(o));
      } else {
        const std::string time = FormatTimetableTime(Departures.DepTime[o], 5);
        WriteText("(" + time + ")");
      }
      break;
    case rsApproaching:
    case rsThroughMove:
      // The approach entry is itself under way. A vacating road (st 8) shows
      // what its parked state says: still coming, or a move passing through.
      // Locos arriving (st 7) are always still coming.
      if (st == rsThroughMove) {
        WriteText("through");
      } else if (st == rsVacating) {
        WriteText(shown.s == rsThroughMove ? "through" : "coming ");
      } else {
        WriteText("coming ");
      }
      break;
    default:
      WriteText("oddity ");
      break;
  }
  UseNormalColours();
}

// ------------------------------------------------------------- two parts

// The "+" of a part's end: while the inner loco is coupled or its coupling
// changes (magenta while it changes).
void WritePartCouplingSign(int32_t road, int32_t end) {
  UseNormalColours();
  if (Roads.RoadEndCoupleTimer[road][end] != 0) {
    WriteInColour("+", kMagenta);
  } else if (Roads.RoadEndCoupled[road][end]) {
    WriteText("+");
  } else {
    WriteText(" ");
  }
}

// The outer mark, the inner mark and the coupling sign of end 1 for part 1;
// the sign, the inner and the outer mark of end 2 for part 2.
void WritePartEndBlock(int32_t road, int32_t part) {
  if (part == 1) {
    WriteMark(1);
    WriteMark(2);
    WritePartCouplingSign(road, 1);
  } else {
    WritePartCouplingSign(road, 2);
    WriteMark(3);
    WriteMark(4);
  }
}

void WritePartDeparture(int32_t road, int32_t d, int32_t part, bool joined) {
  // A joined departure has its end block on the inner side of its text.
  const bool blockFirst = (part == 1) != joined;
  if (blockFirst) WritePartEndBlock(road, part);
  UseNormalColours();
  if (IsPseudoDeparture(d)) {
    WriteText("via" + GetDestinationPlaceAbbrev(d, 2));
  } else {
    SetDepartureTimeColour(road, d);
    WriteTimetableTime(Departures.DepTime[d]);
  }
  UseNormalColours();
  if (!blockFirst) WritePartEndBlock(road, part);
}

void WritePartTraffic(int32_t road, int32_t t, int32_t part) {
  if (part == 1) WritePartEndBlock(road, part);
  UseNormalColours();
  if (part == 2) WriteText(" ");
  SetTrafficPlaceWarnColour(road, t);
  WriteText(TrafficAbbrev(t));
  UseNormalColours();
  if (part == 1) WriteText(" ");
  if (part == 2) WritePartEndBlock(road, part);
}

// Mended: the part's "    bit    " is 11 characters, wider than the 8 cells
// of a part; it is cut to them so that it never runs into the separator,
// the other part or whatever the screen draws after the cell.
void WritePartBit() { WriteText(std::string("    bit    ").substr(0, 8)); }

// One 8-cell part of item x in state state: part 1 at the left (end 1),
// part 2 at the right (end 2).
void DrawPart(int32_t road, int32_t col, int32_t row, int32_t x, int32_t state, int32_t part) {
  GotoCell(col, row);
  UseNormalColours();
  switch (state) {
    case rsDeparture:
    case rsJoinedDeparture:
      WritePartDeparture(road, x, part, state == rsJoinedDeparture);
      break;
    case rsStock: {
      const TPortionState portionState = Portions.PortionState[x];
      const int32_t t = Portions.PortionTraffic[x];
      const int32_t d = Portions.PortionDeparture[x];
      if (portionState == psBeingWorked || (portionState == psAwaitingWork && t != 0)) {
        WritePartTraffic(road, t, part);
      } else if ((portionState == psReady || portionState == psInTrain || portionState == psAwaitingWork) && d != 0) {
        WritePartDeparture(road, d, part, false);
      } else {
        WritePartBit();
      }
      break;
    }
    case rsTrafficWork:
      WritePartTraffic(road, x, part);
      break;
    default:
      break;
  }
  UseNormalColours();
}

// ----------------------------------------------------------- compact cell

// Roads whose compact cell starts pointing right (2) or left (0); every
// other road points nowhere (1).
bool CompactStartsRight(int32_t road) {
  return OneOf(road, {10, 12, 33, 42, 44, 46, 121, 122, 157, 158, 167, 173, 178, 186, 245, 248});
}
bool CompactStartsLeft(int32_t road) {
  return OneOf(road, {11, 13, 34, 43, 45, 47, 123, 124, 159, 160, 168, 174, 179, 187, 249});
}

bool CompactCodeAlwaysBefore(int32_t road) {
  return OneOf(road, {9, 14, 15, 16, 29, 35, 36, 58, 83, 84, 177, 180, 195, 196, 202, 203}) || InRange(road, 92, 99) ||
         InRange(road, 161, 164);
}
bool CompactCodeAlwaysAfter(int32_t road) {
  return OneOf(road, {21, 27, 30, 41, 48, 57, 70, 71, 119, 169, 170, 246}) || InRange(road, 59, 62) ||
         InRange(road, 64, 66) || InRange(road, 75, 79);
}

constexpr int32_t kPointsLeft = 0;
constexpr int32_t kPointsNowhere = 1;
constexpr int32_t kPointsRight = 2;

int32_t CompactDirection(int32_t road, int32_t s, int32_t o) {
  if (s == rsDeparture) return DepartureHeadsNorth(o) ? kPointsLeft : kPointsRight;
  if (s == rsArrival) return ArrivalHeadsNorth(o) ? kPointsLeft : kPointsRight;
  if (CompactStartsRight(road)) return kPointsRight;
  if (CompactStartsLeft(road)) return kPointsLeft;
  return kPointsNowhere;
}

// The one mark at an end of a compact cell: the outer loco's when it stands
// uncoupled from the inner one, else the inner position's; magenta while a
// coupling at the end changes.
void WriteCompactEndMark(int32_t road, int32_t markerRoad, int32_t e, int32_t st, int32_t end) {
  UseNormalColours();
  const int32_t outer = end == 1 ? 1 : 4;
  const int32_t inner = end == 1 ? 2 : 3;
  Colour colour = RoadCellMarkers.RoadCellColours[inner];
  if (Roads.RoadEndCoupleTimer[road][end] != 0 || Roads.RoadEndOuterCoupleTimer[road][end] != 0) {
    colour = kMagenta;
  } else if (SlotHoldsLoco(markerRoad, outer) && !Roads.RoadEndOuterCoupled[markerRoad][end]) {
    colour = RoadCellMarkers.RoadCellColours[outer];
  }
  if (st == rsEmpty && SlotsEmpty(road, 1, 4)) {
    // Mended: an empty road whose element is set drew its end marks as a
    // road-end glyph in black, leaving gaps in its red track line; both end
    // cells now carry the line in the element's colour.
    WriteLineCells(1, RouteElements.ElementTimer[e] == 0 ? kYellow : kRed);
  } else if (st != rsThroughMove) {
    WriteInColour(std::string(1, RoadCellMarkers.RoadCellMarks[inner]), colour);
  } else {
    WriteLineCells(1, kRed);
  }
}

void WriteCompactDepartureTime(int32_t road, int32_t d) {
  SetDepartureTimeColour(road, d);
  WriteTimetableTime(Departures.DepTime[d]);
  UseNormalColours();
}

void WriteCompactStock(int32_t road, int32_t p) {
  const TPortionState state = Portions.PortionState[p];
  const int32_t t = Portions.PortionTraffic[p];
  const int32_t d = Portions.PortionDeparture[p];
  if (state == psBeingWorked || (state == psAwaitingWork && t != 0)) {
    SetTrafficPlaceWarnColour(road, t);
    WriteText(TrafficAbbrev(t) + " ");
  } else if ((state == psReady || state == psInTrain || state == psAwaitingWork) && d != 0) {
    if (IsPseudoDeparture(d)) {
      WriteText("via" + GetDestinationPlaceAbbrev(d, 2));
    } else {
      WriteCompactDepartureTime(road, d);
    }
  } else {
    WriteText(" bit ");
  }
  UseNormalColours();
}

// Something comes onto the road, or locos leave it: the way it goes, or
// "shunt" on a road that points nowhere.
void WriteCompactOnTheMove(int32_t road, const TShownItem& shown, int32_t direction) {
  const TRoadKind kind = Roads.RoadKind[road];
  const int32_t o = shown.o;
  Colour colour = kSilver;  // the normal text colour
  if ((kind == rkPlatform || kind == rkLoop || kind == rkRunningLine) && Roads.RoadTimer[road] < 3) {
    if (shown.s == rsDeparture) {
      const bool passengerReady = CarriesPassengers(Departures.DepType[o]) && Departures.DepState[o] >= dsReady;
      colour = passengerReady ? kMagenta : Screen().HighlightedTextColour();
    } else if (shown.s == rsArrival && Arrivals.ArrAtPlace[o] != Roads.RoadPlace[road]) {
      colour = CarriesPassengers(Arrivals.ArrType[o]) ? kMagenta : Screen().HighlightedTextColour();
    }
  }
  switch (direction) {
    case kPointsLeft:
      WriteLineCells(1, colour);
      WriteInColour("<<", colour);
      WriteLineCells(2, colour);
      break;
    case kPointsRight:
      WriteLineCells(2, colour);
      WriteInColour(">>", colour);
      WriteLineCells(1, colour);
      break;
    default:
      WriteInColour("shunt", colour);
      break;
  }
}

void WriteCompactMiddle(int32_t road, int32_t e, const TShownItem& shown, int32_t direction) {
  UseNormalColours();
  int32_t st = shown.st;
  int32_t o = Roads.RoadOccupant[road];
  ShowNegativeDepartureAsTrafficWork(st, o);
  switch (st) {
    case rsDeparture:
    case rsTurning:
      WriteCompactDepartureTime(road, o);
      break;
    case rsStock:
      WriteCompactStock(road, o);
      break;
    case rsEmpty:
      if (!SlotsEmpty(road, 1, 4)) {
        const int32_t n = RoadLocoCount(road);
        WriteText(n == 1 ? " LE  " : " LE" + std::to_string(n % 10) + " ");
      } else {
        WriteLineCells(5, RouteElements.ElementTimer[e] != 0 ? kRed : kYellow);
      }
      break;
    case rsArrival: {
      const TRoadKind kind = Roads.RoadKind[road];
      const bool outsideItsPlace = Roads.RoadPlace[road] != Arrivals.ArrAtPlace[o];
      if (Roads.RoadTimer[road] == 0 &&
          (kind == rkRunningLine || ((kind == rkPlatform || kind == rkLoop) && outsideItsPlace))) {
        SetTextColour(CarriesPassengers(Arrivals.ArrType[o]) ? kRed : kYellow);
      }
      WriteTimetableTime(Arrivals.ArrTime[o]);
      break;
    }
    case rsTrafficWork:
      SetTrafficPlaceWarnColour(road, o);
      WriteText(TrafficAbbrev(o) + " ");
      break;
    case rsApproaching:
    case rsVacating:
      WriteCompactOnTheMove(road, shown, direction);
      break;
    case rsLocoArriving: {
      const int32_t n = RoadLocoCount(road);
      if (n <= 1) {
        WriteLineCells(1, kSilver);
        WriteText("LE");
        WriteLineCells(2, kSilver);
      } else {
        WriteLineCells(1, kSilver);
        WriteText("LE" + std::to_string(n % 10));
        WriteLineCells(1, kSilver);
      }
      break;
    }
    case rsLocoChangingEnds:
      WriteText("move ");
      break;
    case rsThroughMove:
      if (shown.s == rsArrival) {
        WriteTimetableTime(Arrivals.ArrTime[shown.o]);
      } else if (shown.s == rsDeparture) {
        WriteTimetableTime(Departures.DepTime[shown.o]);
      } else {
        WriteText("thru ");
      }
      break;
    default:
      WriteText(" odd ");
      break;
  }
  UseNormalColours();
}

}  // namespace

// ------------------------------------------------------------ colour rules

void SetDepartureTimeColour(int32_t road, int32_t d) {
  const int32_t o = Roads.RoadOccupant[road];
  const TDepState state = Departures.DepState[d];
  // Stock becomes the road's own departure once it completes it; a train
  // once it has been made up at all.
  const bool roadsOwn = Roads.RoadState[road] == rsStock
                            ? d == DepartureCompletedByChain(o) || d == DepartureCompletedFromTail(o)
                            : state != dsGathering;
  const int32_t now = Clock.GameTime;
  const int32_t time = Departures.DepTime[d];
  if (roadsOwn && DepartureCanLeaveRoad(road, d)) {
    if (state == dsGone) {
      UseNormalColours();
      if (Roads.RoadTimer[road] == 0) {
        const TRoadKind kind = Roads.RoadKind[road];
        if ((kind == rkPlatform || kind == rkLoop || kind == rkRunningLine) &&
            CarriesPassengers(Departures.DepType[d])) {
          SetTextColour(kRed);
        } else {
          SetTextColour(now >= time ? kYellow : Screen().HighlightedTextColour());
        }
      }
    } else if (state == dsLeaving) {
      SetTextColour(kCyan);
    } else if (time < now) {
      SetTextColour(kRed);
    } else if (time == now) {
      SetTextColour(kGreen);
    } else if (time == now + 1) {
      SetTextColour(kYellow);
    }
    return;
  }
  if (Roads.RoadTimer[road] != 0 || time >= now + 20) {
    UseNormalColours();
  } else {
    SetTextColour(CarriesPassengers(Departures.DepType[d]) && time < now + 10 ? kMagenta : kYellow);
  }
}

void SetTrafficPlaceWarnColour(int32_t road, int32_t t) {
  if (Clock.StepsLeftInMinute != 1) return;
  if (t < 3 || t > TrafficGroups.TrafficCount || TrafficGroups.TrafficType[t] == 0) return;
  if (TrafficWorkableAtRoad(t, road)) return;
  if (OneOf(road, {4, 10, 12, 14, 70, 182})) return;
  SetTextColour(kYellow);
}

// --------------------------------------------------------------- markers

void ComputeRoadEndMarkers(int32_t road, int32_t item, int32_t state, bool north) {
  ShowNegativeDepartureAsTrafficWork(state, item);
  auto& marks = RoadCellMarkers.RoadCellMarks;
  auto& colours = RoadCellMarkers.RoadCellColours;
  for (int32_t p = 1; p <= 4; ++p) {
    marks[p] = kRoadEndGlyph;
    if (SlotHoldsLoco(road, p)) {
      colours[p] = kCyan;
    } else if ((p == 2 || p == 3) && (state == rsStock || state == rsTrafficWork)) {
      colours[p] = kYellow;
    } else {
      colours[p] = kBlack;
    }
  }

  // e is the end the train's engine stands at; f its inner position, g the
  // outer loco coupled to it and h an engine at the rear.
  int32_t e = north ? 1 : 2;
  int32_t f = 0;
  int32_t g = 0;
  int32_t h = 0;
  const auto& coupled = Roads.RoadEndCoupled[road];
  const auto& outerCoupled = Roads.RoadEndOuterCoupled[road];
  switch (state) {
    case rsDeparture:
    case rsTurning: {
      const int32_t d = item;
      if (coupled[e]) {
        f = e + 1;
        colours[f] = Departures.DepState[d] >= dsReady && DueForReadyEngine(d) ? kGreen : kRed;
      } else if (coupled[3 - e]) {
        f = 4 - e;
      }
      if (f != 0 && outerCoupled[e]) g = e * e;
      const int32_t from = Departures.DepFromPlace[d];
      if (coupled[3 - e] && (from == 14 || from == 20) && InRange(Departures.DepToPlace[d], 1, 7)) h = 4 - e;
      break;
    }
    case rsArrival:
      if (coupled[e]) {
        f = e + 1;
        // Red where the train terminates: its engine is to come off.
        colours[f] = Roads.RoadPlace[road] == Arrivals.ArrAtPlace[item] ? kRed : kGreen;
        if (outerCoupled[e]) g = e * e;
      }
      break;
    case rsStock: {
      int32_t d = DepartureCompletedByChain(item);
      if (d == 0) d = DepartureCompletedFromTail(PortionChainTail(item));
      if (d == 0) break;
      north = Departures.DepToPlace[d] < Departures.DepFromPlace[d];
      // The head's departure leaves by end 1, the tail's by end 2.
      if ((Roads.RoadOccupant[road] == item) != north) break;
      e = north ? 1 : 2;
      if (coupled[e]) {
        f = e + 1;
        colours[f] = DueForReadyEngine(d) ? kGreen : kRed;
        if (outerCoupled[e]) g = e * e;
      }
      break;
    }
    default:
      break;
  }

  if (f != 0) {
    marks[f] = north ? kLocoFacingLeftGlyph : kLocoFacingRightGlyph;
    for (int32_t p : {g, h}) {
      if (p == 0) continue;
      marks[p] = marks[f];
      colours[p] = colours[f];
    }
  }

  if (coupled[1] && colours[2] == kCyan) colours[2] = kRed;
  if (coupled[2] && colours[3] == kCyan) colours[3] = kRed;
  if (outerCoupled[1]) colours[1] = colours[2];
  if (outerCoupled[2]) colours[4] = colours[3];

  for (int32_t p = 1; p <= 4; ++p) {
    const int32_t l = RoadSlotLoco(road, p);
    if (l == 0) continue;
    const TLocoCondition condition = Locos.LocoCondition[l];
    if (Locos.LocoWatering[l] || (condition == lcNeedsCoal && Locos.LocoServiceTimer[l] != 0)) {
      colours[p] = kMagenta;
    } else if (condition != lcFit && colours[p] == kGreen) {
      colours[p] = kRed;
    }
  }

  if (Roads.RoadEndOuterCoupleTimer[road][1] != 0) colours[1] = kMagenta;
  if (Roads.RoadEndCoupleTimer[road][1] != 0) colours[2] = kMagenta;
  if (Roads.RoadEndCoupleTimer[road][2] != 0) colours[3] = kMagenta;
  if (Roads.RoadEndOuterCoupleTimer[road][2] != 0) colours[4] = kMagenta;
}

// ----------------------------------------------------------------- cells

void DrawRoadCellThenCode(int32_t road, int32_t col, int32_t row, int32_t e) {
  DrawRoadCellTwoParts(road, col, row, e);
  GotoCell(col + 17, row);
  WriteRoadCodeHere(road);
}

void DrawRoadCodeThenCell(int32_t road, int32_t col, int32_t row, int32_t e) {
  GotoCell(col, row);
  WriteRoadCodeHere(road);
  DrawRoadCellTwoParts(road, col + 3, row, e);
}

void DrawRoadStatusCell(int32_t road, int32_t col, int32_t row, int32_t e) {
  GotoCell(col, row);
  UseNormalColours();
  const int32_t st = Roads.RoadState[road];

  if (st == rsEmpty && SlotsEmpty(road, 1, 4)) {
    if (IsCollieryScreenRoad(road)) {
      WriteInColour("    Inactive     ", kRed);
    } else {
      WriteLineCells(17, RoadLabelColour(road, e));
    }
    return;
  }

  if (st == rsCollieryLoading) {
    const int32_t timer = Roads.RoadTimer[road];
    if (timer <= 0) {
      WriteInColour("     Waiting     ", kRed);
    } else if (timer < 200) {
      WriteInColour("     Loading     ", kGreen);
    } else {
      WriteInColour("    Preparing    ", kYellow);
    }
    return;
  }

  const TShownItem shown = ShownItem(road, true);
  ComputeRoadEndMarkers(st == rsApproaching ? ApproachEntryOf(road) : road, shown.o, shown.s,
                        ShownHeadsNorth(shown.s, shown.o));
  const bool endsShown = st != rsApproaching && st != rsLocoArriving && st != rsThroughMove;
  const bool lightEngine = ShownIsLightEngine(shown.s, shown.o);
  const auto& coupled = Roads.RoadEndCoupled[road];
  const auto& outerCoupled = Roads.RoadEndOuterCoupled[road];
  const auto& timer = Roads.RoadEndCoupleTimer[road];
  const auto& outerTimer = Roads.RoadEndOuterCoupleTimer[road];
  const bool noEnds = st == rsLocoChangingEnds || st == rsThroughMove;

  if (noEnds || (st == rsEmpty && SlotsEmpty(road, 1, 2))) {
    WriteLineCells(5, RoadLabelColour(road, e));
  } else {
    WriteText(" ");
    WriteMark(1);
    WriteStatusCouplingSign(outerTimer[1], outerCoupled[1], endsShown, lightEngine);
    WriteMark(2);
    WriteStatusCouplingSign(timer[1], coupled[1], endsShown, lightEngine);
  }

  WriteStatusMiddle(road, e, shown);

  if (noEnds || (st == rsEmpty && SlotsEmpty(road, 3, 4))) {
    WriteLineCells(5, RoadLabelColour(road, e));
  } else {
    WriteStatusCouplingSign(timer[2], coupled[2], endsShown, lightEngine);
    WriteMark(3);
    WriteStatusCouplingSign(outerTimer[2], outerCoupled[2], endsShown, lightEngine);
    WriteMark(4);
    WriteText(" ");
  }
  UseNormalColours();
}

void DrawRoadCellTwoParts(int32_t road, int32_t col, int32_t row, int32_t e) {
  int32_t st = Roads.RoadState[road];
  if (st == rsLocoArriving || st == rsVacating) st = Roads.RoadState[ApproachEntryOf(road)];
  int32_t o = Roads.RoadOccupant[road];
  int32_t o2 = Roads.RoadOccupant2[road];
  int32_t st2 = Roads.RoadState2[road];
  ShowNegativeDepartureAsTrafficWork(st, o);
  ShowNegativeDepartureAsTrafficWork(st2, o2);

  const bool holdsTwo = OneOf(st, {rsDeparture, rsStock, rsTrafficWork, rsTurning, rsJoinedDeparture}) && o2 != 0;
  if (holdsTwo) {
    ComputeRoadEndMarkers(road, o, st, true);
    DrawPart(road, col, row, o, st, 1);
    GotoCell(col + 8, row);
    WriteText(":");
    ComputeRoadEndMarkers(road, o2, st2, false);
    DrawPart(road, col + 9, row, o2, st2, 2);
    UseNormalColours();
    return;
  }

  const bool stockAlone = st == rsStock && st2 == rsEmpty;
  if (stockAlone && DepartureCompletedByChain(o) != 0 && PortionChainAllCoupled(o)) {
    DrawRoadStatusCell(road, col, row, e);
    return;
  }
  if (!stockAlone || PortionChainCount(o) < 2) {
    DrawRoadStatusCell(road, col, row, e);
    return;
  }

  ComputeRoadEndMarkers(road, o, rsStock, true);
  const int32_t tail = PortionChainTail(o);
  DrawPart(road, col, row, o, rsStock, 1);
  GotoCell(col + 8, row);
  const int32_t n = ReadyChainLength(o);
  if (n != 0) {
    // The whole chain is ready for the head's departure: its length in
    // place of a second part, then the marks of end 2.
    WriteText(" (" + RightAligned(n, 2) + ") ");
    WritePartCouplingSign(road, 2);
    WriteMark(3);
    WriteMark(4);
  } else {
    const bool noDeparture = DepartureCompletedByChain(o) == 0 && DepartureCompletedFromTail(tail) == 0;
    WriteText(noDeparture && Portions.PortionCoupled[o] ? "-" : ":");
    ComputeRoadEndMarkers(road, tail, rsStock, false);
    DrawPart(road, col + 9, row, tail, rsStock, 2);
  }
  UseNormalColours();
}

void DrawRoadCompactCell(int32_t road, int32_t col, int32_t row, int32_t e) {
  GotoCell(col, row);
  UseNormalColours();
  const TShownItem shown = ShownItem(road, false);
  const int32_t st = shown.st;
  const int32_t direction = CompactDirection(road, shown.s, shown.o);
  const bool codeBefore = CompactCodeAlwaysBefore(road) || (!CompactCodeAlwaysAfter(road) && direction == kPointsLeft);

  const bool marksOnApproach = st == rsApproaching || st == rsLocoArriving || st == rsVacating;
  const int32_t markerRoad = marksOnApproach ? ApproachEntryOf(road) : road;
  ComputeRoadEndMarkers(markerRoad, shown.o, shown.s, direction == kPointsLeft);

  if (codeBefore) WriteRoadCodeHere(road);
  WriteCompactEndMark(road, markerRoad, e, st, 1);
  WriteCompactMiddle(road, e, shown, direction);
  WriteCompactEndMark(road, markerRoad, e, st, 2);
  UseNormalColours();
  if (!codeBefore) WriteRoadCodeHere(road);
}
