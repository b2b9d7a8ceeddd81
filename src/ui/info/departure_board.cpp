#include "ui/info/departure_board.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "core/rules/motive_power.h"
#include "core/rules/onward_trips.h"
#include "core/rules/portion_chains.h"
#include "core/services/messages.h"
#include "core/services/text_screen.h"
#include "core/services/time_texts.h"
#include "core/tables/constant_tables.h"
#include "core/tables/game_state.h"
#include "core/tables/input_state.h"
#include "core/tables/train_types.h"
#include "platform/ascii.h"
#include "ui/info/board_state.h"
#include "ui/info/info_pages.h"
#include "ui/screens/click_regions.h"
#include "ui/screens/diagram_primitives.h"
#include "ui/screens/main_window_texts.h"
#include "ui/window_hooks.h"

namespace {

constexpr int32_t kDepartureBoardHelpContext = 110;
// A page moves on by one row less than it shows, so the last row of one page
// is the first of the next.
constexpr int32_t kBoardRowsShown = 26;
constexpr int32_t kBoardPageStep = 25;
// 01:00 next morning: the list ends at the first departure timed at or after it.
constexpr int32_t kBoardLastTime = 1500;

// The paging keys as the key handler passes them on.
constexpr int32_t kKeyPageUp = 33;
constexpr int32_t kKeyPageDown = 34;
constexpr int32_t kKeyEnd = 35;
constexpr int32_t kKeyHome = 36;

// A working that comes back: the base font's double angle. The way a train
// runs is shown by the loco-facing arrowheads.
constexpr char kReturnWorkingGlyph = '\xAB';

struct TLocalRangeRow {
  int32_t Low;
  int32_t High;
};

// clang-format off
constexpr std::array<TLocalRangeRow, kAreaCount> kLocalRanges = {{
    // screen          Low  High
    /* 0 North      */ {12,   14},
    /* 1 Middle     */ {14,   20},
    /* 2 South      */ {20,   21},
    /* 3 Junction   */ {26,    0},
    /* 4 Collieries */ {26,    0},
}};
// clang-format on

// Neither gone nor a pilot duty: a departure the board shows.
bool ListedOnBoard(int32_t d) { return Departures.DepState[d] != dsGone && !IsPilotDuty(d); }

bool InLocalRange(int32_t d, int32_t low, int32_t high) {
  const int32_t place = Departures.DepFromPlace[d];
  return Board.DepBoardFilter == 0 || place == low || (place >= low && place <= high);
}

int32_t LocoRecord(int32_t loco) { return loco >= 1 && loco <= Locos.LocoCount ? loco : 0; }

std::string LocalListTitle(int32_t low, int32_t high) {
  switch (high) {
    case 14: return "Shore Road & Station";
    case 20: return "Station & Yards";
    case 21: return "Down Yard & Burghmuir";
    default: return std::string(PlaceNameOf(low));
  }
}

// ------------------------------------------------------------ one row

void WriteOrigin(int32_t d) {
  UseNormalColours();
  const std::string_view name = PlaceNameOf(Departures.DepFromPlace[d]);
  WriteText("From ");
  WriteText(name);
  WriteText(" ");
  WriteBlanks(13 - static_cast<int32_t>(name.size()));
}

// Cyan while it leaves; else white, yellow a minute before, green on the
// minute and on red once overdue.
void UseUrgencyColours(int32_t d) {
  UseHighlightColours();
  const int32_t t = Departures.DepTime[d];
  const int32_t now = Clock.GameTime;
  if (Departures.DepState[d] == dsLeaving) {
    SetTextColour(kCyan);
  } else if (t >= now + 2) {
    SetTextColour(kWhite);
  } else if (t == now + 1) {
    SetTextColour(kYellow);
  } else if (t == now) {
    SetTextColour(kGreen);
  } else {
    SetBackColour(kRed);
    SetTextColour(Screen().HighlightedTextColour());
  }
}

void WriteTimeAndDestination(int32_t d) {
  UseUrgencyColours(d);
  WriteTimetableTime(Departures.DepTime[d]);
  // A local trip that continues shows where its working ends.
  const int32_t onward = LastOnwardDeparture(d);
  const std::string& name = Departures.DepDestName[onward != 0 ? onward : d];
  WriteText(" " + name);
  WriteText("-");
  WriteText(TypeLetterOf(Departures.DepType[d]));
  const int32_t load = Departures.DepLoad[d];
  if (Departures.DepType[d] <= kLastPassengerType && load != 0) {
    // A load of 100 or more shows its first two digits.
    WriteText(RightAligned(load, 2).substr(0, 2));
  } else {
    WriteText("  ");
  }
  WriteBlanks(12 - static_cast<int32_t>(name.size()));
  UseNormalColours();
}

void WriteBoardAssistanceMark(int32_t d) {
  SetTextColour(kPurple);
  if (Departures.DepPilot[d] != 0) {
    WriteText("P");
  } else if (BankerRequired(d, kItemIsDeparture)) {
    WriteText("B");
  } else {
    WriteText(" ");
  }
  UseNormalColours();
}

void WriteDirectionGlyph(int32_t d) {
  char glyph = kLocoFacingLeftGlyph;
  if (Departures.DepReturnArrival[d] != 0) {
    glyph = kReturnWorkingGlyph;
  } else if (Departures.DepToPlace[d] > Departures.DepFromPlace[d]) {
    glyph = kLocoFacingRightGlyph;
  }
  WriteText(std::string(1, glyph));
}

void WriteRoute(int32_t d) {
  const int32_t to = Departures.DepToPlace[d];
  if (OutsidePlaces.Contains(to)) {
    WriteText(" via ");
    WriteText(PlaceAbbrevs[static_cast<size_t>(to)]);
  } else {
    WriteBlanks(7);
  }
}

void WriteBookedLoco(int32_t d) {
  // Through the sentinel, no booked loco reads a blank shed and class "Any".
  const int32_t l = LocoRecord(Departures.DepLoco[d]);
  WriteText(" loco " + Locos.LocoShed[l] + " ");
  WriteText(LocoClassNames[Locos.LocoClass[l]]);
  WriteText(" ");
  WriteText(" ");
}

// "platform PL3", "line UL1", "siding DY6", or the code in capitals.
std::string RoadPlaceText(int32_t road) {
  const std::string& code = Roads.RoadCode[road];
  switch (Roads.RoadKind[road]) {
    case rkPlatform: return "platform " + code;
    case rkLoop: return "line " + code;
    case rkSiding: return "siding " + code;
    default: {
      std::string upper = code.substr(0, kRoadCodeLength);
      // Mended: upper-cased as ASCII, the same under every locale.
      for (char& c : upper) c = platform::AsciiUpper(c);
      return upper;
    }
  }
}

void WriteWhereTheTrainIs(int32_t d) {
  const int32_t p = Departures.DepFirstPortion[d];
  const int32_t a = Portions.PortionArrival[p];
  int32_t r = Departures.DepRoad[d];
  if (r == 0 && p != 0 && Portions.PortionRoad[p] != 0) r = Portions.PortionRoad[p];
  // Still gathering its portions.
  const bool part = Departures.DepPortionCount[d] > 1 && Departures.DepState[d] < dsFormed;

  if (r != 0 && r < kRoadEntryCount) {
    int32_t road = r;
    if (r > kLastRoad) {
      if (part) WriteText("part ");
      WriteText("approaching ");
      road = r - kLastRoad;
    } else if (r > 0 && Roads.RoadKind[r] == rkExit) {
      WriteText("leaving via ");
    } else if (part) {
      WriteText("part in ");
    } else if (Departures.DepState[d] == dsReady) {
      WriteText("ready in ");
    } else {
      WriteText("on hand in ");
    }
    if (road < 0) {
      WriteText(PlaceNameOf(-road));
    } else {
      WriteText(RoadPlaceText(road));
    }
  } else if (a <= 0) {
    if (Departures.DepType[d] == kLightEngineType) {
      SetTextColour(kYellow);
      WriteText(Departures.DepPilot[d] != 0 ? "light engines" : "light engine");
    } else if (Departures.DepPortionCount[d] > 1) {
      WriteText("more than one portion");
    } else {
      WriteText("not yet ready");
    }
  } else {
    if (part) WriteText("part ");
    const TDepState s = Departures.DepState[d];
    WriteText(s == dsFormed || s == dsReady ? "arr " : "due ");
    WriteTimetableTime(Arrivals.ArrTime[a]);
    WriteText(" from " + Arrivals.ArrFromName[a]);
    if (PortionChainCount(Arrivals.ArrFirstPortion[a]) > 1) WriteText(" (part)");
  }
  UseNormalColours();
}

void DrawDepartureRow(int32_t d, int32_t high) {
  if (Board.DepBoardFilter == 0 || high != 0) WriteOrigin(d);
  WriteTimeAndDestination(d);
  WriteBoardAssistanceMark(d);
  WriteDirectionGlyph(d);
  WriteRoute(d);
  WriteBookedLoco(d);
  WriteWhereTheTrainIs(d);
}

// ------------------------------------------------------------ buttons

void WriteButton(const char* text) {
  UseNoticeColours();
  WriteText(text);
}

void WriteBoardButtons() {
  GotoCell(5, TextScreen.ScreenRows - 2);
  WriteButton(" PgUp ");
  UseNormalColours();
  WriteText("  ");
  WriteButton(" PgDn ");
  UseNormalColours();
  WriteText("  ");
  WriteButton(" Home ");
  UseNormalColours();
  WriteText("  ");
  WriteButton(" End  ");
  UseNormalColours();
  WriteText("  ");
  WriteButton(Board.DepBoardFilter == 0 ? " Show local " : " Show all   ");
  UseNormalColours();
}

void WriteBoardHelpLine() {
  ClearStatusLine();
  UseNoticeColours();
  WriteText(" Click brown panels to scroll, or on a train to show details, or here to exit ");
  UseNormalColours();
}

// ------------------------------------------------------------ the loop

void ClampBoardTop() {
  if (Board.DepBoardTop > Board.DepBoardCount - kBoardPageStep) {
    Board.DepBoardTop = Board.DepBoardCount - kBoardPageStep;
  }
  if (Board.DepBoardTop < 1) Board.DepBoardTop = 1;
}

int32_t PagingKeyId(int32_t key) {
  switch (key) {
    case kKeyPageUp: return hsBoardPageUp;
    case kKeyPageDown: return hsBoardPageDown;
    case kKeyEnd: return hsBoardEnd;
    case kKeyHome: return hsBoardHome;
    default: return hsNone;
  }
}

// What the wait that just ended asks for: a paging key's button, a board
// row holding a departure (its row number), a button, or 0 to leave.
int32_t DecodeBoardClick() {
  int32_t id = hsNone;
  if (Input.ClickKeyCode != 0) {
    id = PagingKeyId(Input.ClickKeyCode);
    Input.ClickKeyCode = 0;
  } else if (Input.ClickRow > 2 && Input.ClickRow < TextScreen.ScreenRows - 2) {
    id = BoardItemAtRow(Input.ClickRow) != 0 ? Input.ClickRow : hsNone;
  } else {
    id = HotSpotAt(hgDepartureBoard);
  }
  ClearClick();
  return id;
}

// Carries out id; false when the player leaves the board.
bool ActOnBoardClick(int32_t id, int32_t low) {
  if (id >= kFirstBoardRow && id <= kLastBoardRow) {
    ClearStatusLine();
    OpenDepartureDetails(BoardItemAtRow(id));
    ClearScreen();
    return true;
  }
  switch (id) {
    case hsBoardHome: Board.DepBoardTop = 1; return true;
    case hsBoardPageUp: Board.DepBoardTop -= kBoardPageStep; return true;
    case hsBoardEnd: Board.DepBoardTop = Board.DepBoardCount - kBoardPageStep; return true;
    case hsBoardPageDown: Board.DepBoardTop += kBoardPageStep; return true;
    case hsBoardLocalOrAll: Board.DepBoardFilter = Board.DepBoardFilter == 0 ? low : 0; return true;
    default: return false;
  }
}

}  // namespace

TDepBoardRange LocalDepartureRange(int32_t screen) {
  // A screen number outside the five (never set by the game) takes the North's.
  const TLocalRangeRow& row = kLocalRanges[screen >= 0 && screen < kAreaCount ? static_cast<size_t>(screen) : 0];
  return {row.Low, row.High};
}

void ShowDepartureBoard() {
  const TDepBoardRange range = LocalDepartureRange(Loop.CurrentScreen);
  Board.DepBoardFilter = range.Low;
  Board.DepBoardBuiltFilter = -1;
  Board.DepBoardTop = 1;
  bool staying = true;
  while (staying) {
    ClearBoardRowItems();
    if (Board.DepBoardFilter != Board.DepBoardBuiltFilter) BuildDepartureList(range.Low, range.High);
    Board.DepBoardBuiltFilter = Board.DepBoardFilter;
    ClampBoardTop();
    Loop.ScreenMode = 2;
    Loop.WindowHelpContext = kDepartureBoardHelpContext;
    PaintMainWindow();
    Loop.RedrawAll = true;
    WaitForClickOrKey();
    // A wait ended by the application closing leaves the board at once.
    if (Input.WaitAborted) break;
    staying = ActOnBoardClick(DecodeBoardClick(), range.Low);
  }
  Loop.RedrawAll = true;
}

void BuildDepartureList(int32_t low, int32_t high) {
  // However many departures a saved game claims, the scan stays within the
  // table, and each departure is listed at most once: the list cannot overflow.
  const int32_t last = std::min(Departures.DepartureCount, kDepartureCapacity);
  int32_t d = 1;
  while (d <= last && Departures.DepState[d] == dsGone) ++d;
  int32_t count = 0;
  for (; d <= last && Departures.DepTime[d] < kBoardLastTime; ++d) {
    if (InLocalRange(d, low, high) && ListedOnBoard(d)) Board.DepBoardList[static_cast<size_t>(++count)] = d;
  }
  Board.DepBoardCount = count;
  Board.DepBoardTop = 1;
}

void DrawDepartureRows(int32_t col, int32_t row, int32_t low, int32_t high, int32_t rows) {
  UseNormalColours();
  SetTextColour(kGreen);
  GotoCell(col + 1, row);
  WriteText(Board.DepBoardFilter != 0 ? "Next departures from " + LocalListTitle(low, high)
                                      : std::string("All departures"));

  int32_t r = row + 1;
  const int32_t count = std::min(Board.DepBoardCount, kDepartureCapacity);
  for (int32_t i = std::max(Board.DepBoardTop, 1); r <= row + rows && i <= count; ++i) {
    const int32_t d = Board.DepBoardList[static_cast<size_t>(i)];
    if (!ListedOnBoard(d)) continue;
    GotoCell(col, r);
    DrawDepartureRow(d, high);
    if (r >= kFirstBoardRow && r <= kLastBoardRow) Board.BoardRowItem[static_cast<size_t>(r)] = d;
    ++r;
  }
  UseNormalColours();
  for (; r <= row + rows; ++r) {
    GotoCell(col, r);
    WriteBlanks(40);
  }
}

void DrawDepartureBoard(int32_t low, int32_t high) {
  ClearBoardRowItems();
  ClearScreen();
  UpdateStatusLabels();
  GotoCell(TextScreen.ScreenCols - 15, 1);
  SetTextColour(kCyan);
  WriteText("Departures");
  DrawDepartureRows(2, 3, low, high, kBoardRowsShown);
  WriteBoardButtons();
  WriteBoardHelpLine();
}

void DrawPlaceDepartureBoard(int32_t place) { DrawDepartureBoard(place, 0); }

void DrawCurrentDepartureBoard() {
  const TDepBoardRange range = LocalDepartureRange(Loop.CurrentScreen);
  if (range.High == 0) {
    DrawPlaceDepartureBoard(range.Low);
  } else {
    DrawDepartureBoard(range.Low, range.High);
  }
}
