#include "ui/screens/diagram_primitives.h"

#include <algorithm>

#include "core/rules/arrivals.h"
#include "core/rules/loco_slots.h"
#include "core/rules/roads.h"
#include "core/services/text_screen.h"
#include "core/tables/constant_tables.h"
#include "core/tables/game_state.h"
#include "core/tables/train_types.h"

namespace {

struct TPen {
  int32_t x;
  int32_t y;
};

TPen PenAt() {
  const platform::Point p = Screen().PenPos();
  return TPen{p.x, p.y};
}

// The next piece, or a mark written after this one, starts here.
void MovePenAndCursor(int32_t x, int32_t y) {
  TextCursor.CursorX = x;
  TextCursor.CursorY = y;
  Screen().MoveTo(x, y);
}

void TrackLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  platform::Canvas& canvas = Screen();
  canvas.SetPenWidth(2);
  canvas.MoveTo(x1, y1);
  canvas.LineTo(x2, y2);
  canvas.SetPenWidth(1);
}

// Draws on from wherever the last segment ended.
void TrackSegmentTo(int32_t x, int32_t y) { Screen().LineTo(x, y); }

int32_t CW() { return TextScreen.CellWidth; }
int32_t CH() { return TextScreen.CellHeight; }
int32_t H() { return TextScreen.HalfCellHeight; }

bool IsTankLoco(int32_t loco) { return Locos.LocoClass[loco] <= kLastTankLocoClass; }

// Compact marks and the middle locos of a shed road.
Colour LocoMarkColour(int32_t loco) {
  switch (Locos.LocoCondition[loco]) {
    case lcFit:
      return kGreen;
    case lcNeedsService:
    case lcNeedsRepair:
      return kRed;
    default:
      return Locos.LocoServiceTimer[loco] > 0 ? kMagenta : kYellow;
  }
}

// As the marks, except that a loco out for the day is red too.
Colour LocoTagColour(int32_t loco) {
  if (Locos.LocoCondition[loco] == lcOutForDay) return kRed;
  return LocoMarkColour(loco);
}

char LocoConditionLetter(int32_t loco) {
  const size_t condition = Locos.LocoCondition[loco];
  return condition < LocoConditionLetters.size() ? LocoConditionLetters[condition] : ' ';
}

bool LocoOnTurningTurntable(int32_t loco) {
  const int32_t where = Locos.LocoLocation[loco];
  return where >= 0 && where < kRoadEntryCount && Roads.RoadKind[where] == rkTurntable &&
         Roads.RoadTimer[where] > 0;
}

// A blank, the facing glyph in the highlight text colour and the condition
// letter in the loco's mark colour.
void WriteLocoMark(int32_t loco) {
  UseHighlightColours();
  WriteText(std::string{' ', LocoFacingGlyph(loco)});
  SetTextColour(LocoMarkColour(loco));
  WriteText(std::string(1, LocoConditionLetter(loco)));
  UseHighlightColours();
}

// A passenger train about to be offered on the approach to road: a ready
// departure of the passenger types, or a passenger arrival.
bool PassengerTrainApproaching(int32_t road) {
  const int32_t entry = ApproachEntryOf(road);
  const int32_t o = Roads.RoadOccupant[entry];
  // A negative occupant is traffic work, not a departure: never used as an index.
  if (Roads.RoadState[entry] == rsDeparture && IsDeparture(o)) {
    return CarriesPassengers(Departures.DepType[o]) && Departures.DepState[o] >= dsReady;
  }
  if (Roads.RoadState[entry] == rsArrival && IsArrival(o)) return CarriesPassengers(Arrivals.ArrType[o]);
  return false;
}

}  // namespace

// ------------------------------------------------------------ colour rules

void SetRouteElementColour(int32_t e) { SetRouteSetColour(RouteElements.ElementTimer[e] > 0); }

void SetRouteSetColour(bool set) { SetTextColour(set ? kRed : kYellow); }

bool BranchRouteSet(int32_t a, int32_t b, int32_t c, int32_t d) {
  const auto& timer = RouteElements.ElementTimer;
  return timer[a] > 0 && timer[b] > 0 && timer[c] == 0 && timer[d] == 0;
}

void HighlightReachableRoad(int32_t road) {
  const int32_t current = MoveCommand.CurrentRoad;
  if (current < 1 || current > kLastRoad || road < 1 || road > kLastRoad) return;
  if (MovePossible(current, road)) SetBackColour(kReachableBlue);
}

char LocoFacingGlyph(int32_t loco) {
  if (IsTankLoco(loco)) return ' ';
  return Locos.LocoFacing[loco] ? kLocoFacingLeftGlyph : kLocoFacingRightGlyph;
}

// ------------------------------------------------------------- track pieces

void DrawTrackStraight(int32_t n) {
  const TPen p = PenAt();
  TrackLine(p.x + 1, p.y + H(), p.x + n * CW(), p.y + H());
  MovePenAndCursor(p.x + n * CW(), p.y);
}

void DrawTrackStraightColoured(int32_t e, int32_t n) {
  SetRouteElementColour(e);
  DrawTrackStraight(n);
}

void DrawTrackDiagonalUp(int32_t e) {
  UseNormalColours();
  SetRouteElementColour(e);
  const TPen p = PenAt();
  TrackLine(p.x + 1, p.y + H(), p.x + CW(), p.y + H() - CH() + 1);
  MovePenAndCursor(p.x + CW(), p.y);
}

void DrawTrackDiagonalDown(int32_t e) {
  UseNormalColours();
  SetRouteElementColour(e);
  const TPen p = PenAt();
  TrackLine(p.x + 1, p.y - H(), p.x + CW(), p.y - H() + CH() - 1);
  MovePenAndCursor(p.x + CW(), p.y);
}

void DrawTrackVertical(int32_t e) {
  UseNormalColours();
  SetRouteElementColour(e);
  const TPen p = PenAt();
  TrackLine(p.x + CW() + 1, p.y - H(), p.x + CW() + 1, p.y - H() + CH() - 1);
  MovePenAndCursor(p.x + CW(), p.y);
}

void DrawTrackUpAndStraight(int32_t straight, int32_t diagonal) {
  const TPen p = PenAt();
  DrawTrackDiagonalUp(diagonal);
  MovePenAndCursor(p.x, p.y);
  DrawTrackStraightColoured(straight, 1);
}

void DrawTrackDownAndStraight(int32_t straight, int32_t diagonal) {
  const TPen p = PenAt();
  DrawTrackDiagonalDown(diagonal);
  MovePenAndCursor(p.x, p.y);
  DrawTrackStraightColoured(straight, 1);
}

void DrawTrackThreeWay(int32_t straight, int32_t up, int32_t down) {
  const TPen p = PenAt();
  DrawTrackDiagonalUp(up);
  MovePenAndCursor(p.x, p.y);
  DrawTrackStraightColoured(straight, 1);
  MovePenAndCursor(p.x, p.y);
  DrawTrackDiagonalDown(down);
}

namespace {

// The straight of a crossing shape: half a cell of a, the middle cell, half a
// cell of b. The middle belongs to the a-b route only while neither curve is
// in use.
void DrawJunctionStraight(TPen p, int32_t a, int32_t b, int32_t c1, int32_t c2) {
  platform::Canvas& canvas = Screen();
  const int32_t half = CW() / 2;
  const int32_t y = p.y + H();
  UseNormalColours();
  canvas.SetPenWidth(2);
  canvas.MoveTo(p.x + 1, y);
  SetRouteElementColour(a);
  TrackSegmentTo(p.x + 1 + half, y);
  SetRouteSetColour(BranchRouteSet(a, b, c1, c2));
  TrackSegmentTo(p.x + 1 + half + CW(), y);
  SetRouteElementColour(b);
  TrackSegmentTo(p.x + 2 * CW(), y);
}

void DrawJunctionCurve(int32_t e, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (e == 0) return;
  UseNormalColours();
  SetRouteElementColour(e);
  platform::Canvas& canvas = Screen();
  canvas.SetPenWidth(2);
  canvas.MoveTo(x1, y1);
  canvas.LineTo(x2, y2);
}

}  // namespace

void DrawTrackJunctionUp(bool upperEnd, int32_t a, int32_t b, int32_t u, int32_t l, int32_t c1, int32_t c2,
                         bool lowerEnd) {
  platform::Canvas& canvas = Screen();
  const TPen p = PenAt();
  const int32_t half = CW() / 2;
  DrawJunctionStraight(p, a, b, c1, c2);

  // The diagonal falls to the right from the middle of the row above to the
  // middle of the row below, crossing the straight in the middle of the shape.
  UseNormalColours();
  canvas.MoveTo(p.x + 1, p.y - H());
  if (upperEnd) {
    SetRouteElementColour(u);
    TrackSegmentTo(p.x + 1 + half, p.y);
  } else {
    canvas.MoveTo(p.x + 1 + half, p.y);
  }
  SetRouteSetColour(BranchRouteSet(u, l, c1, c2));
  TrackSegmentTo(p.x + 1 + half + CW(), p.y + CH());
  if (lowerEnd) {
    SetRouteElementColour(l);
    TrackSegmentTo(p.x + 1 + 2 * half + CW(), p.y + CH() + H());
  }

  // c1 joins the upper-left branch to the right-hand straight, c2 the
  // left-hand straight to the lower-right branch.
  DrawJunctionCurve(c1, p.x + half + 4, p.y + 1, p.x + half + 2 + CW(), p.y + H() - 1);
  DrawJunctionCurve(c2, p.x + half - 1, p.y + H() + 1, p.x + half - 3 + CW(), p.y + 2 * H() - 1);

  canvas.SetPenWidth(1);
  MovePenAndCursor(p.x + 2 * CW(), p.y);
}

void DrawTrackJunctionDown(bool upperEnd, int32_t a, int32_t b, int32_t u, int32_t l, int32_t c1, int32_t c2,
                           bool lowerEnd) {
  platform::Canvas& canvas = Screen();
  const TPen p = PenAt();
  const int32_t half = CW() / 2;
  DrawJunctionStraight(p, a, b, c1, c2);

  // The mirror image about the straight: the diagonal rises to the right
  // from the middle of the row below.
  UseNormalColours();
  canvas.MoveTo(p.x + 1, p.y + CH() + H() - 1);
  if (lowerEnd) {
    SetRouteElementColour(l);
    TrackSegmentTo(p.x + 1 + half, p.y + CH() - 1);
  } else {
    canvas.MoveTo(p.x + 1 + half, p.y + CH() - 1);
  }
  SetRouteSetColour(BranchRouteSet(u, l, c1, c2));
  TrackSegmentTo(p.x + 1 + half + CW(), p.y - 1);
  if (upperEnd) {
    SetRouteElementColour(u);
    TrackSegmentTo(p.x + 1 + 2 * half + CW(), p.y - H());
  }

  // c1 joins the left-hand straight to the upper-right branch, c2 the
  // lower-left branch to the right-hand straight.
  DrawJunctionCurve(c1, p.x + half, p.y + H() - 1, p.x + half - 2 + CW(), p.y + 1);
  DrawJunctionCurve(c2, p.x + half + 4, p.y + CH() - 1, p.x + half + 2 + CW(), p.y + CH() - H() + 1);

  canvas.SetPenWidth(1);
  MovePenAndCursor(p.x + 2 * CW(), p.y);
  UseNormalColours();
}

void WriteRouteElementText(int32_t e, const std::string& text) {
  SetRouteElementColour(e);
  WriteText(text);
}

// --------------------------------------------------------- labels and marks

void WriteArrivalLabel(int32_t road, int32_t col, int32_t row, const std::string& text) {
  GotoCell(col, row);
  UseNormalColours();
  const int32_t a = Roads.RoadOccupant[road];
  if (IsArrival(a) && Roads.RoadTimer[road] == 0) {
    const int32_t r = ApproachRunningTime(Arrivals.ArrAtPlace[a], Arrivals.ArrFromPlace[a], Arrivals.ArrType[a]);
    const int32_t due = Arrivals.ArrTime[a] + Arrivals.ArrDelay[a];
    const int32_t now = Clock.GameTime;
    if (due < now + r + 2) {
      Colour back = CarriesPassengers(Arrivals.ArrType[a]) ? kMagenta : kYellow;
      // The train should already have reached the boundary of the layout.
      if (due < now + r) back = kRed;
      SetTextColour(kBlack);
      SetBackColour(back);
    }
  }
  WriteText(text);
  UseNormalColours();
}

void WriteStatusLabel(int32_t screen, int32_t col, int32_t row, const std::string& text) {
  GotoCell(col, row);
  const auto blackOn = [](Colour back) {
    SetTextColour(kBlack);
    SetBackColour(back);
  };
  switch (Alerts.ScreenAlertLevel[screen]) {
    case alComingUp:
      blackOn(kWhite);
      break;
    case alDueSoon:
      blackOn(kYellow);
      break;
    case alActionNeeded:
      blackOn(kPurple);
      break;
    case alOverdue:
      blackOn(kRed);
      break;
    default:
      UseNoticeColours();
      break;
  }
  WriteText(text);
}

void WriteRoadCode(int32_t road, int32_t col, int32_t row) {
  GotoCell(col, row);
  UseNormalColours();
  SetTextColour(kGreen);
  HighlightReachableRoad(road);
  WriteText(Roads.RoadCode[road]);
  UseNormalColours();
}

void WriteRoadMarker(int32_t road, int32_t col, int32_t row, int32_t e1, int32_t e2, const std::string& text) {
  GotoCell(col, row);
  UseNormalColours();
  Colour c = kGreen;
  switch (Roads.RoadKind[road]) {
    case rkPlatform:
    case rkLoop:
    case rkSiding:
    case rkRunningLine:
      switch (Roads.RoadState[road]) {
        case rsArrival:
        case rsDeparture:
          c = kRed;
          break;
        case rsApproaching:
          c = Roads.RoadTimer[road] < 3 && PassengerTrainApproaching(road) ? kMagenta : kYellow;
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
  if (c == kGreen) {
    const int32_t locos = RoadLocoCount(road);
    const auto& timer = RouteElements.ElementTimer;
    if (locos == Roads.RoadSlotCount[road] || Roads.RoadTimer[road] != 0 || (timer[e1] != 0 && timer[e2] != 0)) {
      c = kRed;
    } else if (Roads.RoadOccupant[road] != 0 || locos > 0) {
      c = Screen().HighlightedTextColour();
    }
    // A loco being watered shows even on a road its loco fills (a turntable).
    if (Locos.LocoWatering[RoadSlotLoco(road, 1)]) c = kMagenta;
  }
  SetTextColour(c);
  HighlightReachableRoad(road);
  WriteText(text);
  UseNormalColours();
}

void WriteRoadEndLoco(int32_t road, int32_t col, int32_t row) {
  GotoCell(col, row);
  UseHighlightColours();
  WriteText(" ");
  if (Roads.RoadState[road] == rsLocoArriving) {
    WriteText("Coming ");
  } else if (Roads.RoadState[road] == rsThroughMove) {
    WriteText("Through");
  } else {
    WriteLocoTag(RoadSlotLoco(road, 1));
  }
  WriteText(" ");
  UseNormalColours();
}

void WriteRoadLocosCompact(int32_t road, int32_t col, int32_t row) {
  GotoCell(col, row);
  UseHighlightColours();
  const int32_t n = RoadLocoCount(road);
  WriteBlanks(3 * (Roads.RoadSlotCount[road] - n));
  for (int32_t slot = 1; slot <= n; ++slot) WriteLocoMark(RoadSlotLoco(road, slot));
  WriteText(" ");
  UseNormalColours();
}

void WriteRoadLocosEndsFull(int32_t road, int32_t col, int32_t row) {
  GotoCell(col, row);
  UseHighlightColours();
  const int32_t n = RoadLocoCount(road);
  WriteBlanks(3 * (Roads.RoadSlotCount[road] - std::max(n, 2)));
  WriteText(" ");
  if (n >= 2) {
    WriteLocoTag(RoadSlotLoco(road, 1));
  } else {
    WriteBlanks(7);
  }
  for (int32_t slot = 2; slot <= n - 1; ++slot) WriteLocoMark(RoadSlotLoco(road, slot));
  WriteText(" ");
  // An empty road takes 7 blanks here like a missing tag, not 8: the block
  // keeps one width and never runs into the road code written after it.
  if (n >= 1) {
    WriteLocoTag(RoadSlotLoco(road, n));
  } else {
    WriteBlanks(7);
  }
  WriteText(" ");
  UseNormalColours();
}

void WriteLocoDirectionMark(int32_t road, int32_t col, int32_t row) {
  GotoCell(col, row);
  UseNormalColours();
  const int32_t loco = RoadSlotLoco(road, 1);
  if (loco == 0) {
    WriteText("   ");
  } else if (IsTankLoco(loco)) {
    WriteText("---");
  } else if (Roads.RoadState[road] == rsTurning) {
    SetTextColour(kMagenta);
    WriteText("<->");
  } else {
    WriteText(Locos.LocoFacing[loco] ? "<--" : "-->");
  }
  UseNormalColours();
}

void WriteLocoTag(int32_t loco) {
  UseHighlightColours();
  // Any number that is not a roster loco (0 none, 999 no fixed loco yet) has no tag.
  if (!IsRosterLoco(loco)) {
    WriteBlanks(7);
    return;
  }
  if (LocoOnTurningTurntable(loco)) SetTextColour(kMagenta);
  WriteText(std::string(1, LocoFacingGlyph(loco)));
  SetTextColour(kWhite);
  std::string number = Locos.LocoNumber[loco];
  number.resize(kRunningNumberLength, ' ');
  WriteText(number);
  SetTextColour(LocoTagColour(loco));
  WriteText(std::string(1, LocoConditionLetter(loco)));
  UseHighlightColours();
}
