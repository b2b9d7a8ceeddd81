#include "ui/info/arrivals_board.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "core/rules/arrivals.h"
#include "core/rules/loco_slots.h"
#include "core/rules/portion_chains.h"
#include "core/rules/through_working.h"
#include "core/services/messages.h"
#include "core/services/text_screen.h"
#include "core/services/time_texts.h"
#include "core/tables/constant_tables.h"
#include "core/tables/game_state.h"
#include "core/tables/input_state.h"
#include "core/tables/train_types.h"
#include "ui/info/board_state.h"
#include "ui/info/info_pages.h"
#include "ui/screens/click_regions.h"
#include "ui/screens/diagram_primitives.h"
#include "ui/screens/main_window_texts.h"
#include "ui/window_hooks.h"

namespace {

constexpr int32_t kArrivalsBoardHelpContext = 100;
constexpr int32_t kNoLoco = 0;
constexpr int32_t kPanelWidth = 24;
constexpr int32_t kPanelRows = 7;
// Arrivals further ahead than this show no lateness on a detail page.
constexpr int32_t kLatenessHorizon = 120;
// Expected times on one block of a detail page stay this far apart.
constexpr int32_t kArrivalSpacing = 5;

// The coaches in two columns for a passenger-group train, else two blanks.
void WriteCoaches(int32_t a) {
  if (Arrivals.ArrType[a] <= kLastPassengerType && Arrivals.ArrCoaches[a] != 0) {
    WriteText(RightAligned(Arrivals.ArrCoaches[a], 2));
  } else {
    WriteText("  ");
  }
}

// The held and approaching texts of the summary, by origin place.
struct TApproachTextRow {
  int32_t FirstPlace;
  int32_t LastPlace;
  const char* Held;
  const char* Approaching;
};

// clang-format off
constexpr std::array<TApproachTextRow, 4> kApproachTexts = {{
    // places   Held                         Approaching
    { 1,  1, "Held at Haughton        ", "Approaching Haughton        "},
    { 2,  3, "Held at Tillington      ", "Approaching Tillington      "},
    {20, 20, "Held at Rickerscote     ", "Approaching Rickerscote     "},
    {21, 22, "Held at Milfors         ", "Approaching Milford         "},
}};
// clang-format on

const TApproachTextRow* ApproachTextsOf(int32_t place) {
  for (const TApproachTextRow& row : kApproachTexts) {
    if (place >= row.FirstPlace && place <= row.LastPlace) return &row;
  }
  return nullptr;
}

// ------------------------------------------------------------ the summary

void WriteNothingExpected(int32_t col, int32_t row) {
  UseNormalColours();
  for (int32_t r = row; r < row + kPanelRows; ++r) {
    GotoCell(col, r);
    WriteBlanks(kPanelWidth);
  }
  GotoCell(col, row);
  SetTextColour(kYellow);
  WriteText("Nothing expected in next hour");
  UseNormalColours();
}

void WritePanelLateness(int32_t a) {
  if (Arrivals.ArrType[a] == kLightEngineType) {
    WriteBlanks(9);
    return;
  }
  const int32_t l = ShownLateness(Arrivals.ArrDelay[a], Arrivals.ArrTime[a] + Arrivals.ArrDelay[a]);
  if (l == 0) {
    WriteText(" On time ");
    return;
  }
  WriteText(std::to_string(std::abs(l)).substr(0, 5));
  WriteText(l > 0 ? " late" : " early");
}

void WritePanelNext(int32_t a, int32_t d) {
  if (Arrivals.ArrType[a] == kLightEngineType && d == 0) {
    WriteText("Light engine");
    return;
  }
  WriteText("Next: ");
  const int32_t p = Arrivals.ArrFirstPortion[a];
  const int32_t t = Portions.PortionTraffic[p];
  // Empty stock only when nothing else goes on with it: coaches for a train
  // behind the empty ones make it a train divided, as its detail line says.
  if (d == 0 && (p == 0 || (t != 0 && TrafficGroups.TrafficType[t] == 0 && PortionChainCount(p) == 1))) {
    WriteText("Empty stock");
  } else if (d > 0) {
    WriteTimetableTime(Departures.DepTime[d]);
    WriteText(" " + Departures.DepDestName[d]);
    WriteText("-");
    WriteText(TypeLetterOf(Departures.DepType[d]));
    WriteBlanks(12 - static_cast<int32_t>(Departures.DepDestName[d].size()));
  } else {
    WriteText("Multiple portions");
  }
}

// Signalled, held or approaching, once the train is due within its running
// time from the edge of the area.
void WritePanelApproach(int32_t a, int32_t from, int32_t approach) {
  const bool validPlace = from >= 1 && from <= kLastPlace;
  const int32_t expected = Arrivals.ArrTime[a] + Arrivals.ArrDelay[a];
  if (!validPlace || Roads.RoadOccupant[Places.PlaceEntryRoad[from]] != a ||
      expected >= Clock.GameTime + approach + 2) {
    WriteBlanks(kPanelWidth);
    return;
  }
  const TApproachTextRow* texts = ApproachTextsOf(from);
  if (RouteElements.ElementTimer[Places.PlaceEntryElement[from]] != 0) {
    SetTextColour(kGreen);
    WriteText("Signalled into area     ");
  } else if (expected < Clock.GameTime + approach) {
    SetTextColour(kRed);
    if (texts != nullptr) WriteText(texts->Held);
  } else {
    SetTextColour(kYellow);
    if (texts != nullptr) WriteText(texts->Approaching);
  }
  UseNormalColours();
}

// ------------------------------------------------------------ detail pages

// What arrival a becomes, on its detail-page line.
void WriteWhatItForms(int32_t a, int32_t d) {
  if (Arrivals.ArrType[a] == kLightEngineType && d == 0) {
    WriteText("Light engine");
    return;
  }
  if (d > 0) {
    WriteText("Forms ");
    WriteTimetableTime(Departures.DepTime[d]);
    WriteText(" " + Departures.DepDestName[d]);
    return;
  }
  const int32_t p = Arrivals.ArrFirstPortion[a];
  if (p == 0) {
    WriteText("Multiple portions");
    return;
  }
  const int32_t dep = Portions.PortionDeparture[p];
  const int32_t t = Portions.PortionTraffic[p];
  // Traffic 1 is the day's dummy traffic: the stock carries nothing.
  if (dep == 0 && t < 2) {
    WriteText("ECS to carriage sidings");
  } else if (PortionChainCount(p) == 1) {
    if (dep != 0) {
      WriteText("Forms part of ");
      WriteTimetableTime(Departures.DepTime[dep]);
      WriteText(" " + Departures.DepDestName[dep]);
    } else if (t != 0) {
      WriteText(TrafficTypeNames[TrafficGroups.TrafficType[t]]);
    }
  } else {
    WriteText("Multiple portions");
  }
}

void WriteDetailLateness(int32_t a, int32_t lateness, int32_t expected) {
  if (Arrivals.ArrTime[a] > Clock.GameTime + kLatenessHorizon) {
    WriteBlanks(10);
    return;
  }
  const int32_t l = ShownLateness(lateness, expected);
  if (l == 0) {
    WriteText(" On time  ");
    return;
  }
  WriteText(RightAligned(std::abs(l), 3).substr(0, 5));
  WriteText(l > 0 ? " late  " : " early ");
}

void WriteArrivalLine(int32_t col, int32_t r, int32_t a, int32_t lateness, int32_t expected) {
  const int32_t d = DepartureFormedByArrival(a);
  GotoCell(col, r);
  UseHighlightColours();
  WriteTimetableTime(Arrivals.ArrTime[a]);
  const std::string_view at = PlaceNameOf(Arrivals.ArrAtPlace[a]);
  WriteText(" at ");
  WriteText(at);
  WriteBlanks(14 - static_cast<int32_t>(at.size()));
  const std::string& from = Arrivals.ArrFromName[a];
  WriteText("from " + from + "-");
  WriteText(TypeLetterOf(Arrivals.ArrType[a]));
  WriteCoaches(a);
  WriteText(" ");
  WriteBlanks(14 - static_cast<int32_t>(from.size()));
  WriteText(" ");
  UseNormalColours();
  WriteDetailLateness(a, lateness, expected);
  WriteWhatItForms(a, d);
}

// Whether a running arrival of place is still to come in its queue (the
// passenger and the freight queue each have their next arrival).
bool ShownOnDetailPage(int32_t a, int32_t place) {
  if (Arrivals.ArrTime[a] == 0 || Arrivals.ArrTime[a] >= Clock.SessionEndTime + 60) return false;
  const int32_t next = Arrivals.ArrType[a] <= kLastPassengerType ? Places.PlaceNextPassArrival[place]
                                                                   : Places.PlaceNextFreightArrival[place];
  return next != 0 && a >= next;
}

// The first arrival of place's queues to look at: the smaller of the two
// next arrivals that is not 0.
int32_t FirstQueuedArrival(int32_t place) {
  const int32_t freight = Places.PlaceNextFreightArrival[place];
  const int32_t pass = Places.PlaceNextPassArrival[place];
  if (freight == 0) return pass;
  if (pass == 0) return freight;
  return std::min(freight, pass);
}

struct TArrivalsBlock {
  int32_t Place;
  int32_t Row;
};

void DrawDetailPage(const char* title, int32_t rows, const TArrivalsBlock* first, const TArrivalsBlock* last) {
  ClearBoardRowItems();
  UseNormalColours();
  ClearScreen();
  UpdateStatusLabels();
  GotoCell(70, 1);
  SetTextColour(kCyan);
  WriteText(title);
  for (const TArrivalsBlock* b = first; b != last; ++b) DrawArrivalsFromPlace(2, b->Row, rows, b->Place);
  DrawArrivalsFooter();
}

// clang-format off
constexpr std::array<TArrivalsBlock, 7> kNorthBlocks = {{
    // Place  Row
    {   1,     2},
    {   2,     6},
    {   3,    10},
    {   4,    14},
    {   5,    18},
    {   6,    22},
    {   7,    26},
}};
constexpr std::array<TArrivalsBlock, 3> kAlloaBlocks = {{
    // Place  Row
    {   9,     2},
    {  10,    10},
    {  11,    18},
}};
constexpr std::array<TArrivalsBlock, 4> kSouthBlocks = {{
    // Place  Row
    {  27,     2},
    {  28,     9},
    {  29,    16},
    {  30,    23},
}};
// clang-format on

// The panel a click on the summary chose: 1 from the North, 2 Alloa, 3 South.
uint8_t ArrivalsPageOfPanel(int32_t id) {
  switch (id) {
    case hsAlloaPanel: return 2;
    case hsFromNorthPanel: return 1;
    case hsFromSouthPanel: return 3;
    default: return 0;
  }
}

}  // namespace

int32_t ShownLateness(int32_t lateness, int32_t expected) {
  // Division truncates toward zero: small early values come out as 0.
  if (expected > Clock.GameTime + 60) return (lateness + 5) / 10 * 10;
  if (expected > Clock.GameTime + 30) return (lateness + 3) / 5 * 5;
  return lateness;
}

void ShowArrivalsBoard() {
  for (;;) {
    Loop.ScreenMode = 1;
    Board.ArrivalsPage = 0;
    Loop.WindowHelpContext = kArrivalsBoardHelpContext;
    PaintMainWindow();
    WaitForClickOrKey();
    if (Input.WaitAborted) break;
    int32_t id = hsNone;
    if (Input.ClickKeyCode != 0) {
      // A paging key is just a key here.
      Input.ClickKeyCode = 0;
    } else {
      id = HotSpotAt(hgArrivalsSummary);
    }
    ClearClick();
    const uint8_t page = ArrivalsPageOfPanel(id);
    if (page == 0) break;
    Board.ArrivalsPage = page;
    RunArrivalsPage();
  }
  Loop.RedrawAll = true;
}

void RunArrivalsPage() {
  bool ended = false;
  while (!ended) {
    Loop.WindowHelpContext = kArrivalsBoardHelpContext;
    PaintMainWindow();
    WaitForClickOrKey();
    int32_t row = 0;
    if (Input.ClickKeyCode != 0) {
      Input.ClickKeyCode = 0;
    } else if (!Input.WaitAborted && Input.ClickRow > 2 && Input.ClickRow < TextScreen.ScreenRows - 2) {
      row = Input.ClickRow;
    }
    ClearClick();
    const int32_t a = BoardItemAtRow(row);
    if (a != 0) {
      OpenArrivalDetails(a);
    } else {
      ended = true;
    }
    ClearStatusLine();
    Loop.RedrawAll = true;
  }
}

void DrawArrivalsBoard() {
  switch (Board.ArrivalsPage) {
    case 1: DrawNorthArrivalsPage(); break;
    case 2: DrawAlloaArrivalsPage(); break;
    case 3: DrawSouthArrivalsPage(); break;
    default: DrawArrivalsSummary(); break;
  }
}

void DrawArrivalsSummary() {
  UseNormalColours();
  ClearScreen();
  UpdateStatusLabels();
  GotoCell(70, 1);
  SetTextColour(kCyan);
  WriteText("Arrivals Summary");

  // The panel at row 25 blanks down to the status line, which is written
  // again below.
  DrawArrivalSummaryPanel(1, 5, Roads.RoadOccupant[5], "AL");
  DrawArrivalSummaryPanel(1, 15, Roads.RoadOccupant[1], "DU");
  DrawArrivalSummaryPanel(1, 25, Roads.RoadOccupant[3], "PM");
  DrawArrivalSummaryPanel(51, 5, Roads.RoadOccupant[251], "LA");

  UseNoticeColours();
  GotoCell(1, 3);
  WriteText(" From Alloa");
  GotoCell(1, 13);
  WriteText(" From the North");
  GotoCell(51, 3);
  WriteText(" From the South");
  // No page belongs to the Port of Menteith.
  UseNormalColours();
  SetTextColour(Screen().HighlightedTextColour());
  GotoCell(1, 23);
  WriteText(" From Port of Menteith");

  UseNormalColours();
  ClearStatusLine();
  SetTextColour(Screen().HighlightedTextColour());
  WriteText("Click a brown panel for details; click elsewhere or press a key to continue");
  UseNormalColours();
}

void DrawArrivalSummaryPanel(int32_t col, int32_t row, int32_t arrival, const std::string& lineCode) {
  // An entry road's occupant read from a damaged saved game counts as none.
  const int32_t a = IsArrival(arrival) ? arrival : 0;
  const int32_t l = Arrivals.ArrLoco[a];
  if (a == 0 || Arrivals.ArrTime[a] >= Clock.GameTime + 61 || l == kNoLoco || l == kNoLocoYet) {
    WriteNothingExpected(col, row);
    return;
  }
  const int32_t d = DepartureFormedByArrival(a);
  const int32_t from = Arrivals.ArrFromPlace[a];
  const int32_t approach = ApproachRunningTime(Arrivals.ArrAtPlace[a], from, Arrivals.ArrType[a]);

  GotoCell(col, row);
  UseNormalColours();
  SetTextColour(kGreen);
  WriteText("Next " + lineCode + " arr. exp: ");
  // When the train reaches the edge of the area.
  WriteTimetableTime(Arrivals.ArrTime[a] + Arrivals.ArrDelay[a] - approach);

  GotoCell(col, row + 1);
  UseNormalColours();
  WriteText("Due at ");
  WriteText(PlaceNameOf(Arrivals.ArrAtPlace[a]));
  WriteText(" ");
  WriteTimetableTime(Arrivals.ArrTime[a]);

  GotoCell(col, row + 2);
  UseHighlightColours();
  WriteText(" ");
  WriteLocoTag(l);
  const std::string& fromName = Arrivals.ArrFromName[a];
  WriteText(" " + fromName);
  WriteText("-");
  WriteText(TypeLetterOf(Arrivals.ArrType[a]));
  WriteCoaches(a);
  UseNormalColours();
  WriteBlanks(12 - static_cast<int32_t>(fromName.size()));

  GotoCell(col, row + 3);
  UseNormalColours();
  WritePanelLateness(a);

  GotoCell(col, row + 4);
  UseNormalColours();
  WritePanelNext(a, d);

  GotoCell(col, row + 5);
  UseNormalColours();
  WritePanelApproach(a, from, approach);
}

void DrawNorthArrivalsPage() {
  DrawDetailPage("Arrivals from the North", 2, kNorthBlocks.data(), kNorthBlocks.data() + kNorthBlocks.size());
}

void DrawAlloaArrivalsPage() {
  DrawDetailPage("Arrivals from Alloa", 6, kAlloaBlocks.data(), kAlloaBlocks.data() + kAlloaBlocks.size());
}

void DrawSouthArrivalsPage() {
  DrawDetailPage("Arrivals from the South", 5, kSouthBlocks.data(), kSouthBlocks.data() + kSouthBlocks.size());
}

void DrawArrivalsFooter() {
  GotoCell(1, TextScreen.ScreenRows - 2);
  UseNormalColours();
  SetTextColour(Screen().HighlightedTextColour());
  WriteText(" Click on train for details  ");
  ClearStatusLine();
  UseNoticeColours();
  WriteText(" Click here to continue ");
  UseNormalColours();
}

void DrawArrivalsFromPlace(int32_t col, int32_t row, int32_t rows, int32_t place) {
  GotoCell(col, row);
  UseNormalColours();
  SetTextColour(kGreen);
  WriteText("Next arrivals from ");
  WriteText(PlaceNameOf(place));
  UseNormalColours();

  int32_t r = row + 1;
  if (place >= 1 && place <= kLastPlace) {
    // The queue pointers and the last arrival come from the saved game: the
    // walk stays within the arrivals there are.
    const int32_t last = std::min({Places.PlaceLastArrival[place], Arrivals.ArrivalCount, kArrivalCapacity});
    // Mended: the first arrival of a block has no train before it to keep
    // its distance from (a start at minute 0 raised any train expected
    // before 00.05, the previous evening's included).
    int32_t prev = std::numeric_limits<int32_t>::min() / 2;
    for (int32_t a = FirstQueuedArrival(place); a != 0 && a <= last && r <= row + rows; ++a) {
      if (!ShownOnDetailPage(a, place)) continue;
      int32_t lateness = Arrivals.ArrDelay[a];
      int32_t expected = Arrivals.ArrTime[a] + lateness;
      if (prev + kArrivalSpacing > expected) {
        lateness += prev + kArrivalSpacing - expected;
        expected = prev + kArrivalSpacing;
      }
      prev = expected;
      if (r >= kFirstBoardRow && r <= kLastBoardRow) Board.BoardRowItem[static_cast<size_t>(r)] = a;
      WriteArrivalLine(col, r, a, lateness, expected);
      ++r;
    }
  }
  UseNormalColours();
  for (; r <= row + rows; ++r) {
    GotoCell(col, r);
    WriteBlanks(40);
  }
}
