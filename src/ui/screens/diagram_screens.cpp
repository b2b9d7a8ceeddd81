#include "ui/screens/diagram_screens.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "core/rules/route_queries.h"
#include "core/services/text_screen.h"
#include "core/tables/game_state.h"
#include "movement/area_plans.h"
#include "ui/screens/diagram_primitives.h"
#include "ui/screens/main_window_texts.h"
#include "ui/screens/road_cells.h"

// A screen is its area's track plan drawn in order: the plan holds the road
// cells, the track pieces and the fixed texts, the same plan the route
// element lists of the area's legs are derived from, so what the player
// sees is what the routes set. Only the grey platform bars are the screen's
// own; they are not track.

namespace {

struct TCellBar {
  int8_t Col;
  int8_t Row;
  int8_t Length;
};

constexpr TCellBar NorthBars[] = {
    {79, 12, 20}, {79, 15, 20}, {89, 16, 2}, {89, 17, 2}, {79, 18, 20}, {79, 21, 20}, {89, 22, 10},
};
constexpr TCellBar MiddleBars[] = {
    {3, 12, 20}, {3, 15, 20}, {12, 16, 1}, {12, 17, 1}, {3, 18, 20}, {3, 21, 20},
};

// The colliery-branch staff, the only one the layout has.
constexpr int32_t kCollieryStaff = 1;

// One road cell or one track piece of a plan, in the order the screen draws
// them: row by row from the top, left to right within a row.
struct TDrawItem {
  const TRoadCell* Cell = nullptr;
  const TTrackPiece* Piece = nullptr;
  // The piece drawn before an arrow; its colour is the arrow's.
  const TTrackPiece* Before = nullptr;
};

std::vector<TDrawItem> DrawingOrder(const TAreaPlan& plan) {
  struct TKeyed {
    int32_t Row;
    int32_t Col;
    TDrawItem Item;
  };
  std::vector<TKeyed> keyed;
  keyed.reserve(plan.Cells.size() + plan.Track.size());
  for (const TRoadCell& cell : plan.Cells) keyed.push_back({cell.Row, cell.Col, {&cell, nullptr, nullptr}});
  const TTrackPiece* before = nullptr;
  for (const TTrackPiece& piece : plan.Track) {
    keyed.push_back({piece.Row, piece.Col, {nullptr, &piece, before}});
    before = &piece;
  }
  // Stable: a cell and a piece at one cell keep the cell first, and pieces
  // at one cell keep the plan's order.
  std::stable_sort(keyed.begin(), keyed.end(), [](const TKeyed& a, const TKeyed& b) {
    return a.Row != b.Row ? a.Row < b.Row : a.Col < b.Col;
  });
  std::vector<TDrawItem> items;
  items.reserve(keyed.size());
  for (const TKeyed& k : keyed) items.push_back(k.Item);
  return items;
}

// The plans are fixed, so each screen's order is worked out once.
const std::vector<TDrawItem>& CachedDrawingOrder(const TAreaPlan& plan) {
  static std::array<std::vector<TDrawItem>, kAreaCount> orders;
  std::vector<TDrawItem>& order = orders.at(plan.Area);
  if (order.empty()) order = DrawingOrder(plan);
  return order;
}

// The element whose colour a piece leaves set: the last line it draws.
int32_t LastDrawnElement(const TTrackPiece& piece) {
  switch (piece.Kind) {
    case tpThreeWay: return piece.Elements[2];
    default: return piece.Elements[0];
  }
}

void DrawTrackPiece(const TTrackPiece& piece, const TTrackPiece* before) {
  GotoCell(piece.Col, piece.Row);
  const auto& e = piece.Elements;
  switch (piece.Kind) {
    case tpStraight:
      DrawTrackStraightColoured(e[0], piece.Length);
      break;
    case tpRising:
      DrawTrackDiagonalUp(e[0]);
      break;
    case tpFalling:
      DrawTrackDiagonalDown(e[0]);
      break;
    case tpVertical:
      DrawTrackVertical(e[0]);
      break;
    case tpUpAndStraight:
      DrawTrackUpAndStraight(e[0], e[1]);
      break;
    case tpDownAndStraight:
      DrawTrackDownAndStraight(e[0], e[1]);
      break;
    case tpThreeWay:
      DrawTrackThreeWay(e[0], e[1], e[2]);
      break;
    case tpJunctionUp:
      DrawTrackJunctionUp(piece.UpperEnd, e[0], e[1], e[2], e[3], e[4], e[5], piece.LowerEnd);
      break;
    case tpJunctionDown:
      DrawTrackJunctionDown(piece.UpperEnd, e[0], e[1], e[2], e[3], e[4], e[5], piece.LowerEnd);
      break;
    case tpEdgeMark:
      UseNormalColours();
      WriteRouteElementText(e[0], std::string(piece.Text));
      break;
    case tpArrow:
      // An arrow ends the line drawn just before it, in that line's colour.
      UseNormalColours();
      if (before != nullptr) SetRouteElementColour(LastDrawnElement(*before));
      WriteText(std::string(piece.Text));
      break;
  }
  UseNormalColours();
}

void DrawRoadCell(const TRoadCell& cell) {
  const int32_t road = cell.Road;
  switch (cell.Form) {
    case rcCellThenCode:
      DrawRoadCellThenCode(road, cell.Col, cell.Row, cell.Element);
      break;
    case rcCodeThenCell:
      DrawRoadCodeThenCell(road, cell.Col, cell.Row, cell.Element);
      break;
    case rcCompact:
      DrawRoadCompactCell(road, cell.Col, cell.Row, cell.Element);
      break;
    case rcLocoSpot:
      WriteRoadEndLoco(road, cell.Col, cell.Row);
      WriteRoadCode(road, cell.CodeCol, cell.CodeRow);
      break;
    case rcShedEndsFull:
      WriteRoadLocosEndsFull(road, cell.Col, cell.Row);
      WriteRoadCode(road, cell.CodeCol, cell.CodeRow);
      break;
    case rcShedCompact:
      WriteRoadLocosCompact(road, cell.Col, cell.Row);
      WriteRoadCode(road, cell.CodeCol, cell.CodeRow);
      break;
    case rcRoadMarker:
      WriteRoadMarker(road, cell.Col, cell.Row, cell.Element, cell.Element2, std::string(cell.Text));
      break;
    case rcArrivalLabel:
      WriteArrivalLabel(road, cell.Col, cell.Row, std::string(cell.Text));
      break;
  }
  // A turntable shows which way its loco faces.
  if (cell.MarkCol != 0) WriteLocoDirectionMark(road, cell.MarkCol, cell.MarkRow);
  UseNormalColours();
}

void WriteFixedTexts(const TAreaPlan& plan, TScreenTextKind kind) {
  for (const TScreenText& text : plan.Texts) {
    if (text.Kind != kind) continue;
    switch (kind) {
      case stTitle:
        UseNormalColours();
        SetTextColour(kCyan);
        break;
      case stLink:
        UseNoticeColours();
        break;
      case stPlain:
        UseNormalColours();
        break;
      case stStaffLabel:
        // Written from the staff's state; the plan's text only keeps its cells.
        DrawAvailabilityLabel(kCollieryStaff, text.Col, text.Row, "Staff");
        continue;
    }
    GotoCell(text.Col, text.Row);
    WriteText(std::string(text.Text));
  }
  UseNormalColours();
}

void DrawScreen(const TAreaPlan& plan, std::span<const TCellBar> bars) {
  UpdateStatusLabels();
  WriteFixedTexts(plan, stTitle);
  WriteFixedTexts(plan, stLink);
  WriteFixedTexts(plan, stPlain);
  WriteFixedTexts(plan, stStaffLabel);
  for (const TCellBar& bar : bars) DrawCellBar(bar.Col, bar.Row, bar.Length);
  DrawKeyLegend();
  for (const TDrawItem& item : CachedDrawingOrder(plan)) {
    if (item.Cell != nullptr) {
      DrawRoadCell(*item.Cell);
    } else {
      DrawTrackPiece(*item.Piece, item.Before);
    }
  }
  UseNormalColours();
}

struct TLegendKey {
  int8_t Col;
  const char* Text;
};

// Every key is 13 characters, the width of the command bar's click regions.
constexpr TLegendKey ScreenKeys[kAreaCount] = {
    {2, "North        "}, {16, "Middle       "}, {30, "South        "},
    {44, "Junction     "}, {58, "Collieries   "},
};
constexpr TLegendKey CommandKeys[] = {
    {2, "A Arrivals   "}, {16, "D Departures "}, {30, "R Report     "},
    {44, "Z Details    "}, {58, "M Messages   "}, {72, "Q Quit       "},
};

}  // namespace

void DrawNorthScreen() { DrawScreen(NorthPlan(), NorthBars); }
void DrawMiddleScreen() { DrawScreen(MiddlePlan(), MiddleBars); }
void DrawSouthScreen() { DrawScreen(SouthPlan(), {}); }
void DrawJunctionScreen() { DrawScreen(JunctionPlan(), {}); }
void DrawCollieriesScreen() { DrawScreen(CollieriesPlan(), {}); }

void DrawDiagramScreen(int32_t screen) {
  switch (screen) {
    case arNorth: DrawNorthScreen(); break;
    case arMiddle: DrawMiddleScreen(); break;
    case arSouth: DrawSouthScreen(); break;
    case arJunction: DrawJunctionScreen(); break;
    case arCollieries: DrawCollieriesScreen(); break;
    default: break;
  }
}

void DrawKeyLegend() {
  const int32_t first = TextScreen.ScreenRows - 5;
  GotoCell(1, first);
  UseNormalColours();
  SetTextColour(kGreen);
  WriteText("Press:");
  for (int32_t screen = 0; screen < kAreaCount; ++screen) {
    WriteStatusLabel(screen, ScreenKeys[screen].Col, first + 1, ScreenKeys[screen].Text);
  }
  UseNoticeColours();
  for (const TLegendKey& key : CommandKeys) {
    GotoCell(key.Col, first + 2);
    WriteText(key.Text);
  }
  UseNormalColours();
}

void DrawAvailabilityLabel(int32_t staff, int32_t col, int32_t row, const std::string& label) {
  GotoCell(col, row);
  UseNormalColours();
  if (StaffAvailable(staff)) {
    SetTextColour(kGreen);
    WriteText(label + " available");
  } else {
    UseAlarmColours();
    WriteText("   " + label + " out   ");
  }
  UseNormalColours();
}
