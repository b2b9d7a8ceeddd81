/*
 * Exercises the departure board through the shared board fixture: building the list of departures,
 * drawing its rows, and the board's input loop. Each test fills the departure and arrival tables
 * through fixture helpers, then builds, draws or runs the board and reads back the canvas, the
 * board's row items or the recorded paints. The fixture's paint hook records the departure on the
 * first board row at each paint, so a run of the loop can be checked as the sequence of tops
 * shown. The final group starts the built-in days and checks that they keep the order the list's
 * one-in-the-morning cut-off depends on.
 */
#include "ui/info/departure_board.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/rules/game_reset.h"
#include "core/services/text_screen.h"
#include "core/tables/game_state.h"
#include "core/tables/input_state.h"
#include "daydata/new_game.h"
#include "platform/headless/headless_platform.h"
#include "ui/info/board_fixture.h"
#include "ui/info/board_state.h"
#include "ui/info/info_pages.h"
#include "ui/info/info_window.h"
#include "ui/screens/click_regions.h"
#include "ui/screens/diagram_primitives.h"
#include "ui/window_hooks.h"

namespace {


// Road numbers that the board names platform PL5, line UL1 and siding DY6, and an exit road it
// shows as DD.
constexpr int32_t kPlatformPL5 = 70;
constexpr int32_t kLoopUL1 = 105;
constexpr int32_t kSidingDY6 = 141;
constexpr int32_t kExitDd = 2;

// Key codes fed to PagingKey for Page Up, Page Down, End and Home.
constexpr int32_t kPageUp = 33;
constexpr int32_t kPageDown = 34;
constexpr int32_t kEnd = 35;
constexpr int32_t kHome = 36;

// The first board row holding a departure, and the column where a row's
// time starts when the origin field is shown.
constexpr int32_t kFirstRow = 4;
constexpr int32_t kTimeCol = 21;
// Column of the purple one-letter mark, then the direction glyph; the seven-character route
// follows the glyph, and the train's whereabouts start at kWhereCol.
constexpr int32_t kMarkCol = 43;
constexpr int32_t kGlyphCol = 44;
constexpr int32_t kWhereCol = 69;

// The rules' fixture with the click regions built, the info window bound to
// a double and the main window's paint hook drawing the board as the paint
// handler does; each paint records the departure on the first board row.
class DepartureBoardTest : public BoardTest {
 protected:
  // The hook only draws when ScreenMode is 2 but records the first row on every paint, so
  // firstShown grows by exactly one entry per paint.
  DepartureBoardTest() {
    WindowHooks.Paint = [this] {
      if (Loop.ScreenMode == 2) DrawCurrentDepartureBoard();
      firstShown.push_back(Board.BoardRowItem[kFirstRow]);
    };
  }

 protected:
  // n departures from the Station to Perth, a minute apart from 10.05.
  static void StationDepartures(int32_t n, int32_t from = 14) {
    // Each call adds the next departure, so on an empty table the departures are numbered 1 to n
    // and a list entry equals its departure number.
    for (int32_t i = 0; i < n; ++i) Departure(4, 605 + i, from, 4);
  }

  // The board drawn for the whole list (filter 0) from its top.
  void DrawAll() {
    Board.DepBoardFilter = 0;
    // Filter 0 makes the build take every departure, whatever range is passed.
    BuildDepartureList(0, 0);
    DrawDepartureBoard(12, 14);
  }

  std::string Where(int32_t row) {
    // Reads from kWhereCol to the row's end and drops trailing spaces; for an all-blank tail
    // find_last_not_of gives npos, npos + 1 wraps to 0 and the result is the empty string.
    std::string text = canvas().RowText(row, kWhereCol, -1);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }

  std::vector<int32_t> firstShown;
};

// ------------------------------------------------------------ the list

TEST_F(DepartureBoardTest, ListSkipsGoneAndPilotDutiesAndStopsAtOneInTheMorning) {
  // Times are minutes from midnight: 610 is 10.10, 1499 is 24.59 and 1500 is 01.00 the next
  // morning, where the scan stops.
  const int32_t gone1 = Departure(4, 500, 14, 4);
  const int32_t gone2 = Departure(4, 501, 14, 4);
  const int32_t first = Departure(4, 610, 14, 4);
  const int32_t goneLater = Departure(4, 611, 14, 4);
  // Left out because its code has '$' as its fourth character, the same test the day-tables check
  // applies.
  Departure(4, 612, 14, 8, "Until 10am", 0, "300$");
  const int32_t lastOfNight = Departure(4, 1499, 14, 4);
  Departure(4, 1500, 14, 4);
  // Earlier again, but after the cut-off: the scan has stopped.
  Departure(4, 620, 14, 4);
  // Marking these gone after adding them means only first, lastOfNight and the '$' departure
  // remain before the cut-off.
  for (int32_t d : {gone1, gone2, goneLater}) Departures.DepState.Write(d) = dsGone;

  Board.DepBoardFilter = 0;
  Board.DepBoardTop = 7;
  BuildDepartureList(0, 0);
  EXPECT_EQ(Board.DepBoardCount, 2);
  EXPECT_EQ(Board.DepBoardList[1], first);
  EXPECT_EQ(Board.DepBoardList[2], lastOfNight);
  // A top of 7, past the two entries, is brought back to the first.
  EXPECT_EQ(Board.DepBoardTop, 1);
}

TEST_F(DepartureBoardTest, LocalListTakesTheRangeOrTheLowPlaceAlone) {
  struct Case {
    int32_t low, high;
    std::vector<int32_t> places;  // the DepFromPlace of the departures listed
  };
  // A zero high takes the low place alone; otherwise both ends of the range are listed.
  const Case cases[] = {
      {12, 14, {12, 13, 14}},
      {14, 20, {14, 15, 16, 17, 18, 19, 20}},
      {20, 21, {20, 21}},
      {26, 0, {26}},
  };
  // One departure from each place 12 to 26, fifteen in all, timed 10.12 to 10.26 so they list in
  // place order.
  for (int32_t place = 12; place <= 26; ++place) Departure(4, 600 + place, place, 4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.low);
    Board.DepBoardFilter = c.low;
    BuildDepartureList(c.low, c.high);
    std::vector<int32_t> places;
    for (int32_t i = 1; i <= Board.DepBoardCount; ++i) places.push_back(Departures.DepFromPlace[Board.DepBoardList[i]]);
    EXPECT_EQ(places, c.places);
  }
  // With filter 0 the range 26..0 is ignored and all fifteen are listed.
  Board.DepBoardFilter = 0;
  BuildDepartureList(26, 0);
  EXPECT_EQ(Board.DepBoardCount, 15);
}

TEST_F(DepartureBoardTest, ListNeverOutgrowsItsTableWhateverTheCountClaims) {
  StationDepartures(kDepartureCapacity);
  // A damaged saved game may claim more departures than the table holds.
  Departures.DepartureCount = kDepartureCapacity + 40;
  Board.DepBoardFilter = 0;
  BuildDepartureList(0, 0);
  // The count is capped at the table's capacity rather than at the claimed DepartureCount.
  EXPECT_EQ(Board.DepBoardCount, kDepartureCapacity);
  EXPECT_EQ(Board.DepBoardList[kDepartureCapacity], kDepartureCapacity);

  // Drawing the last page reads only entries of the list.
  Board.DepBoardTop = Board.DepBoardCount - 25;
  DrawDepartureBoard(12, 14);
  EXPECT_EQ(Board.BoardRowItem[kFirstRow + 25], kDepartureCapacity);
}

// ------------------------------------------------------------ the rows

TEST_F(DepartureBoardTest, RowShowsEveryColumn) {
  const int32_t l = Loco(14, "63A");
  const int32_t d = Departure(4, 605, 14, 0, "Perth");
  Departures.DepLoad.Write(d) = 8;
  Departures.DepLoco.Write(d) = l;
  Departures.DepRoad.Write(d) = kPlatformPL5;
  // A departure with a pilot but no booked loco: the row shows the P mark and an empty loco
  // number.
  const int32_t unbooked = Departure(28, 607, 14, 9, "Glasgow");
  Departures.DepRoad.Write(unbooked) = kSidingDY6;
  Departures.DepPilot.Write(unbooked) = l;

  // Row 4 shows the origin, time, destination with its load, the mark, the glyph, the route, the
  // loco, and where the train stands.
  DrawAll();
  EXPECT_EQ(Row(1), std::string(84, ' ') + "Departures");
  EXPECT_EQ(Row(3), "  All departures");
  EXPECT_EQ(Row(4), std::string(" From Station       10.05 Perth-A 8        ") + kLocoFacingLeftGlyph +
                        " via PE loco 63A LM 5   on hand in platform PL5");
  EXPECT_EQ(Row(5), std::string(" From Station       10.07 Glasgow-F       P") + kLocoFacingRightGlyph +
                        " via GL loco     Any    on hand in siding DY6");
  // Only two departures exist, so row 6 is blank and its row item is 0.
  EXPECT_EQ(Row(6), "");
  EXPECT_EQ(Board.BoardRowItem[kFirstRow], d);
  EXPECT_EQ(Board.BoardRowItem[kFirstRow + 1], unbooked);
  EXPECT_EQ(Board.BoardRowItem[kFirstRow + 2], 0);
  // The paging buttons sit on row 30; the last one reads Show local because the filter is 0.
  EXPECT_EQ(Row(30), "    " + std::string(" PgUp    PgDn    Home    End     Show local"));
  EXPECT_EQ(Row(31), " Click brown panels to scroll, or on a train to show details, or here to exit");
  // Columns 5, 37 and 48 fall on brown button panels, and column 11 falls in the black gap between
  // PgUp and PgDn.
  EXPECT_EQ(At(5, 30).back, kBrown);
  EXPECT_EQ(At(11, 30).back, kBlack);
  EXPECT_EQ(At(37, 30).back, kBrown);
  EXPECT_EQ(At(48, 30).back, kBrown);
  EXPECT_EQ(At(85, 1).text, kCyan);
  EXPECT_EQ(At(3, 3).text, kGreen);
}

TEST_F(DepartureBoardTest, TimeColoursSayHowSoonItLeaves) {
  struct Case {
    int32_t ahead;
    TDepState state;
    Colour text, back;
  };
  const Colour highlighted = canvas().HighlightedTextColour();
  // Scheduled trains go white at two or more minutes ahead, yellow at one and green at zero; ready
  // and formed trains are highlighted on red even 30 minutes late; leaving trains are cyan whether
  // early or late.
  const Case cases[] = {
      {5, dsScheduled, kWhite, kNavy},      {2, dsScheduled, kWhite, kNavy}, {1, dsScheduled, kYellow, kNavy},
      {0, dsScheduled, kGreen, kNavy},      {-1, dsReady, highlighted, kRed}, {-30, dsFormed, highlighted, kRed},
      {-3, dsLeaving, kCyan, kNavy},        {4, dsLeaving, kCyan, kNavy},
  };
  for (const Case& c : cases) {
    // Times are set relative to the game clock so the cases are independent of the start time.
    const int32_t d = Departure(4, Clock.GameTime + c.ahead, 14, 4);
    Departures.DepState.Write(d) = c.state;
  }
  DrawAll();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(testing::Message() << cases[i].ahead << " minutes ahead, state " << int{cases[i].state});
    const int32_t row = kFirstRow + static_cast<int32_t>(i);
    // Columns 21, 25 and 27 cover the start, the end and the destination just after the time, so
    // the colour spans the time and the destination.
    for (int32_t col : {kTimeCol, kTimeCol + 4, kTimeCol + 6}) {
      EXPECT_EQ(At(col, row).text, cases[i].text);
      EXPECT_EQ(At(col, row).back, cases[i].back);
    }
    // The origin before it stays in the normal colours.
    EXPECT_EQ(At(kTimeCol - 1, row).back, kBlack);
  }
}

TEST_F(DepartureBoardTest, MarksGlyphsAndRoutes) {
  struct Case {
    int32_t to, from, returnArrival, pilot, load;
    uint8_t type;
    char mark, glyph;
    const char* route;
  };
  // A return arrival gives the other glyph and a blank route; a pilot gives P; a load of 99 on
  // type 12 gives B from place 14 but no mark from place 12; a trip from 20 to 26 has no route.
  const Case cases[] = {
      // to  from  ret  pilot load type  mark glyph                    route
      {4,    14,   0,   0,    0,   4,    ' ', kLocoFacingLeftGlyph,  " via PE"},
      {28,   14,   0,   0,    0,   4,    ' ', kLocoFacingRightGlyph, " via GL"},
      {20,   14,   1,   0,    0,   4,    ' ', '\xAB',                "       "},
      {4,    14,   0,   1,    0,   4,    'P', kLocoFacingLeftGlyph,  " via PE"},
      {2,    14,   0,   0,    99,  12,   'B', kLocoFacingLeftGlyph,  " via AB"},
      {2,    12,   0,   0,    99,  12,   ' ', kLocoFacingLeftGlyph,  " via AB"},
      {26,   20,   0,   0,    0,   12,   ' ', kLocoFacingRightGlyph, "       "},
  };
  const int32_t l = Loco(14);
  Arrival(4, 700, 14, 4);
  for (const Case& c : cases) {
    const int32_t d = Departure(c.to, 605, c.from, c.type);
    Departures.DepReturnArrival.Write(d) = c.returnArrival;
    // The test loco is used only as a marker that a pilot is set; its number does not appear in
    // these columns.
    Departures.DepPilot.Write(d) = c.pilot != 0 ? l : 0;
    Departures.DepLoad.Write(d) = c.load;
  }
  DrawAll();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const int32_t row = kFirstRow + static_cast<int32_t>(i);
    EXPECT_EQ(At(kMarkCol, row).ch, cases[i].mark);
    EXPECT_EQ(At(kMarkCol, row).text, kPurple);
    EXPECT_EQ(At(kGlyphCol, row).ch, cases[i].glyph);
    EXPECT_EQ(canvas().RowText(row, kGlyphCol + 1, 7), cases[i].route);
  }
}

TEST_F(DepartureBoardTest, DestinationIsWhereALocalWorkingEndsWithItsLoad) {
  // The trip to the Down Yard comes back as an arrival that forms the trip on
  // to Polmaise Junction: the board names where the working ends.
  const int32_t trip = Departure(20, 605, 14, 4, "Down Yard");
  const int32_t back = Arrival(20, 630, 14, 4);
  const int32_t onward = Departure(26, 640, 14, 4, "Polmaise");
  // The trip returns as back, whose first portion forms onward, so the trip is shown with onward's
  // destination.
  Departures.DepReturnArrival.Write(trip) = back;
  const int32_t p = NewDeparturePortion(back, onward);
  Arrivals.ArrFirstPortion.Write(back) = p;
  // A load of 123 shows as 12 in the two load columns after the destination.
  const int32_t big = Departure(4, 606, 14, 0, "Perth");
  Departures.DepLoad.Write(big) = 123;
  // Type 10 with a load of 99 shows the destination alone, with no figure.
  const int32_t goods = Departure(4, 607, 14, 10, "Perth");
  Departures.DepLoad.Write(goods) = 99;

  DrawAll();
  // Twenty columns from the time cover the time and destination with the load that follows it.
  const auto shown = [this](int32_t i) { return canvas().RowText(kFirstRow + i, kTimeCol, 20); };
  EXPECT_EQ(shown(0), "10.05 Polmaise-B    ");
  EXPECT_EQ(shown(1), "10.40 Polmaise-B    ");
  EXPECT_EQ(shown(2), "10.06 Perth-A12     ");
  EXPECT_EQ(shown(3), "10.07 Perth-K       ");
}

TEST_F(DepartureBoardTest, WhereTheTrainIs) {
  // Arrivals at 10.50, 10.52 and 10.55 that portions of the departures can come from.
  const int32_t a = Arrival(1, 650, 14, 4, 999, "Inverness");
  const int32_t a1 = Arrival(1, 652, 14, 4, 999, "Inverness");
  const int32_t a2 = Arrival(4, 655, 14, 4, 999, "Perth");
  const int32_t l = Loco(14);
  struct Case {
    std::function<void(int32_t d)> set;
    const char* where;
  };
  // Each case changes a fresh departure; the rows are drawn in the order added, so row kFirstRow +
  // i shows case i.
  const Case cases[] = {
      {[](int32_t d) { Departures.DepRoad.Write(d) = kPlatformPL5; }, "on hand in platform PL5"},
      {[](int32_t d) {
         Departures.DepRoad.Write(d) = kPlatformPL5;
         Departures.DepState.Write(d) = dsReady;
       },
       "ready in platform PL5"},
      {[](int32_t d) {
         // With two portions and the train not yet formed, the road is shown as only part of the
         // train.
         Departures.DepRoad.Write(d) = kLoopUL1;
         Departures.DepPortionCount.Write(d) = 2;
       },
       "part in line UL1"},
      {[](int32_t d) {
         Departures.DepRoad.Write(d) = kLoopUL1;
         Departures.DepPortionCount.Write(d) = 2;
         Departures.DepState.Write(d) = dsFormed;
       },
       "on hand in line UL1"},
      {[](int32_t d) { Departures.DepRoad.Write(d) = ApproachEntryOf(kSidingDY6); }, "approaching siding DY6"},
      {[](int32_t d) {
         Departures.DepRoad.Write(d) = ApproachEntryOf(kSidingDY6);
         Departures.DepPortionCount.Write(d) = 3;
       },
       "part approaching siding DY6"},
      {[](int32_t d) { Departures.DepRoad.Write(d) = kExitDd; }, "leaving via DD"},
      {[](int32_t d) { Departures.DepRoad.Write(d) = 1; }, "on hand in DU"},
      {[](int32_t d) {
         // A portion from no arrival, standing at place 15, gives the place's name rather than a
         // road's.
         const int32_t p = NewDeparturePortion(0, d);
         Portions.PortionRoad.Write(p) = PortionAtPlace(15);
       },
       "on hand in Up Yard"},
      {[](int32_t) {}, "not yet ready"},
      {[](int32_t d) { Departures.DepPortionCount.Write(d) = 2; }, "more than one portion"},
      {[](int32_t d) { Departures.DepType.Write(d) = 8; }, "light engine"},
      {[l](int32_t d) {
         Departures.DepType.Write(d) = 8;
         Departures.DepPilot.Write(d) = l;
       },
       "light engines"},
      {[a](int32_t d) { NewDeparturePortion(a, d); }, "due 10.50 from Inverness"},
      {[a1](int32_t d) {
         NewDeparturePortion(a1, d);
         Departures.DepState.Write(d) = dsFormed;
       },
       "arr 10.52 from Inverness"},
      {[a2](int32_t d) {
         NewDeparturePortion(a2, d);
         NewDeparturePortion(a2, 0);
         NewDeparturePortion(a2, d);
       },
       "part due 10.55 from Perth (part)"},
  };
  for (const Case& c : cases) {
    const int32_t d = Departure(4, 605, 14, 4);
    c.set(d);
  }
  DrawAll();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].where);
    EXPECT_EQ(Where(kFirstRow + static_cast<int32_t>(i)), cases[i].where);
  }
  // A light engine is named in yellow.
  EXPECT_EQ(At(kWhereCol, kFirstRow + 11).text, kYellow);
  EXPECT_EQ(At(kWhereCol, kFirstRow).text, kSilver);
}

TEST_F(DepartureBoardTest, LocalListsHaveTheirTitlesAndTheJunctionNoOrigin) {
  struct Case {
    int32_t screen;
    const char* heading;
    int32_t timeCol;
  };
  // Screens 3 and 4 both cover Polmaise Jn, whose rows have no origin column, so the time moves to
  // the left edge.
  const Case cases[] = {
      {0, "  Next departures from Shore Road & Station", kTimeCol},
      {1, "  Next departures from Station & Yards", kTimeCol},
      {2, "  Next departures from Down Yard & Burghmuir", kTimeCol},
      {3, "  Next departures from Polmaise Jn", 2},
      {4, "  Next departures from Polmaise Jn", 2},
  };
  for (int32_t place : {12, 14, 20, 26}) Departure(4, 605, place, 4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    // The heading follows CurrentScreen, so it is set before drawing each case.
    Loop.CurrentScreen = c.screen;
    const TDepBoardRange range = LocalDepartureRange(c.screen);
    Board.DepBoardFilter = range.Low;
    BuildDepartureList(range.Low, range.High);
    DrawCurrentDepartureBoard();
    EXPECT_EQ(Row(3), c.heading);
    EXPECT_EQ(canvas().RowText(kFirstRow, c.timeCol, 5), "10.05");
    // Local lists offer Show all on the toggle button instead of Show local.
    EXPECT_EQ(Row(30).substr(36), " Show all");
  }
  // The place's own board is the same as the Junction's.
  Board.DepBoardFilter = 26;
  BuildDepartureList(26, 0);
  DrawPlaceDepartureBoard(26);
  EXPECT_EQ(Row(3), "  Next departures from Polmaise Jn");
  EXPECT_EQ(Row(kFirstRow).substr(0, 6), " 10.05");
}

// ------------------------------------------------------------ the loop

TEST_F(DepartureBoardTest, PagingByKeysAndButtons) {
  struct Case {
    int32_t listed;
    std::vector<std::function<void(DepartureBoardTest&)>> inputs;
    std::vector<int32_t> tops;  // the first entry shown at each paint
  };
  // Keys and button clicks are queued in order before the loop runs and are consumed one per pass,
  // each followed by a paint.
  const auto key = [](int32_t k) { return [k](DepartureBoardTest& t) { t.PagingKey(k); }; };
  const auto button = [](int32_t col) { return [col](DepartureBoardTest& t) { t.Click(col, 30); }; };
  // The largest top is count - 25: with 60 listed End gives 35, a second Page Down stops there
  // rather than at 51, and Page Up from 35 gives 10; with 27 listed the most is 2 and with 26 or
  // fewer the top stays at 1.
  const std::vector<Case> cases = {
      {60, {key(kEnd)}, {1, 35}},
      {60, {key(kPageDown)}, {1, 26}},
      {60, {key(kPageUp)}, {1, 1}},
      {60, {key(kPageDown), key(kPageDown)}, {1, 26, 35}},
      {60, {key(kEnd), key(kPageUp), key(kHome)}, {1, 35, 10, 1}},
      {60, {button(29), button(7), button(22), button(13)}, {1, 35, 10, 1, 26}},
      {20, {key(kEnd)}, {1, 1}},
      {20, {key(kPageDown)}, {1, 1}},
      {20, {key(kPageUp)}, {1, 1}},
      {20, {key(kHome)}, {1, 1}},
      {26, {key(kPageDown)}, {1, 1}},
      {27, {key(kPageDown)}, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.listed << " listed, " << c.inputs.size() << " inputs");
    // Clearing the tables keeps the departures numbered from 1 in every case, so tops match entry
    // numbers.
    ResetDayTables();
    StationDepartures(c.listed);
    firstShown.clear();
    for (const auto& input : c.inputs) input(*this);
    // A plain key ends the loop after the queued inputs.
    Key();
    ShowDepartureBoard();
    EXPECT_EQ(firstShown, c.tops);
  }
  // The last page ends with the last departure.
  ResetDayTables();
  StationDepartures(60);
  PagingKey(kEnd);
  Key();
  ShowDepartureBoard();
  // After End, row 29 holds the 60th departure and row 4 the 35th.
  EXPECT_EQ(Board.BoardRowItem[29], 60);
  EXPECT_EQ(Board.BoardRowItem[kFirstRow], 35);
}

TEST_F(DepartureBoardTest, TogglingTheFilterRebuildsTheListFromItsTop) {
  // Departures 1 to 30 are from place 14 and 31 to 40 from place 20, which only the whole list
  // includes.
  StationDepartures(30, 14);
  StationDepartures(10, 20);
  std::vector<int32_t> counts;
  std::vector<std::string> headings;
  // Replaces the fixture hook so every paint also logs the count and the heading with the toggle's
  // label.
  WindowHooks.Paint = [&] {
    DrawCurrentDepartureBoard();
    firstShown.push_back(Board.BoardRowItem[kFirstRow]);
    counts.push_back(Board.DepBoardCount);
    headings.push_back(Row(3) + " /" + Row(30).substr(36));
  };
  PagingKey(kPageDown);
  Click(40, 30);
  PagingKey(kPageDown);
  Click(48, 30);
  Key();
  ShowDepartureBoard();
  // Local opens with 30 and a top of 1; Page Down stops at 30 - 25 = 5; the toggle rebuilds all 40
  // from 1; Page Down reaches 40 - 25 = 15; toggling back gives 30 from 1.
  EXPECT_EQ(counts, (std::vector<int32_t>{30, 30, 40, 40, 30}));
  EXPECT_EQ(firstShown, (std::vector<int32_t>{1, 5, 1, 15, 1}));
  const std::string local = "  Next departures from Shore Road & Station / Show all";
  const std::string all = "  All departures / Show local";
  EXPECT_EQ(headings, (std::vector<std::string>{local, local, all, all, local}));
  EXPECT_EQ(Loop.ScreenMode, 2);
  EXPECT_EQ(Loop.WindowHelpContext, 110);
  EXPECT_TRUE(Loop.RedrawAll);
}

TEST_F(DepartureBoardTest, ClickOnATrainOpensItsDetailsAndAnythingElseLeaves) {
  StationDepartures(3);
  struct Case {
    std::function<void(DepartureBoardTest&)> leave;
    const char* what;
  };
  // Every click that is not on a train row or a paging button leaves the board, as does a key.
  const Case leavers[] = {
      {[](DepartureBoardTest& t) { t.Key(); }, "a key"},
      {[](DepartureBoardTest& t) { t.Click(10, 3); }, "the heading"},
      {[](DepartureBoardTest& t) { t.Click(10, 8); }, "a row with no train"},
      {[](DepartureBoardTest& t) { t.Click(10, 31); }, "the help line"},
      {[](DepartureBoardTest& t) { t.Click(60, 30); }, "beside the buttons"},
      {[](DepartureBoardTest& t) { t.Click(10, 1); }, "the title row"},
  };
  for (const Case& c : leavers) {
    SCOPED_TRACE(c.what);
    // Showings accumulates across cases, so each case compares with the count taken just before
    // it.
    const int before = info.Showings();
    firstShown.clear();
    // Row 5 holds the second departure, so the details window opens for it before the leaving
    // input is taken.
    Click(30, kFirstRow + 1);
    c.leave(*this);
    ShowDepartureBoard();
    EXPECT_EQ(info.Showings(), before + 1);
    EXPECT_EQ(InfoPages.InfoShownDepOrArr, 2);
    EXPECT_EQ(InfoWindow.InfoPage, ipDepartureDetails);
    // Painted again after the details closed, then left.
    EXPECT_EQ(firstShown.size(), 2u);
  }
}

TEST_F(DepartureBoardTest, OpensOnTheLocalListOfTheScreenShown) {
  // Departures 1 to 3 are from place 14 and 4 and 5 from place 26.
  StationDepartures(3, 14);
  StationDepartures(2, 26);
  Loop.CurrentScreen = 3;
  Board.DepBoardFilter = 0;
  // The filter and top left from before are replaced by screen 3's local list, which starts at
  // departure 4.
  Board.DepBoardTop = 40;
  Key();
  ShowDepartureBoard();
  EXPECT_EQ(Board.DepBoardFilter, 26);
  EXPECT_EQ(Board.DepBoardCount, 2);
  EXPECT_EQ(firstShown, (std::vector<int32_t>{4}));
}

TEST_F(DepartureBoardTest, AWaitEndedByTheApplicationLeavesTheBoard) {
  StationDepartures(3);
  // The last click was on a train: it must not be taken again.
  Input.ClickRow = kFirstRow;
  Input.ClickCol = 30;
  // The wait is ended by the application, not by a user click.
  Next([] { Input.WaitAborted = true; });
  ShowDepartureBoard();
  // Only the opening paint happens and no details open, so the old click is not acted on.
  EXPECT_EQ(info.Showings(), 0);
  EXPECT_EQ(firstShown.size(), 1u);
  EXPECT_TRUE(Loop.RedrawAll);
}

TEST_F(DepartureBoardTest, AScreenNumberOutsideTheFiveTakesTheNorthsRange) {
  for (int32_t screen : {-1, 5, 99}) {
    SCOPED_TRACE(screen);
    const TDepBoardRange range = LocalDepartureRange(screen);
    // Out-of-range screens get 12 to 14, the range screen 0 uses.
    EXPECT_EQ(range.Low, 12);
    EXPECT_EQ(range.High, 14);
  }
}

// ------------------------------------------------------------ the day's tables

class DepartureBoardDayTest : public NewGameTest {};

// The list stops at the first departure timed 01:00 or later, so every day
// must keep its departures in that order: the trains by time, then the
// stock for the next morning and the traffic pseudo-departures at the end.
TEST_F(DepartureBoardDayTest, BuiltInDaysListEveryDepartureBeforeOneInTheMorning) {
  for (int32_t day : {dkWeekday, dkSaturday, dkSunday}) {
    SCOPED_TRACE(day);
    StartNewGame(day, 5, 7);
    // Starts from a fresh board so nothing built by an earlier day's pass changes this one's list.
    Board = TBoard{};
    BuildDepartureList(0, 0);
    std::vector<int32_t> expected;
    bool pastCutOff = false;
    // Walks the day's table in order: once a departure at or after 1500 is seen, an earlier one
    // later in the table fails the test, because the list would never reach it.
    for (int32_t d = 1; d <= Departures.DepartureCount; ++d) {
      const bool before = Departures.DepTime[d] < 1500;
      EXPECT_FALSE(pastCutOff && before) << "departure " << d << " at " << Departures.DepTime[d];
      if (!before) pastCutOff = true;
      const std::string& code = Departures.DepCode[d];
      // The expected list applies the same three rules as the build: before the cut-off, not gone,
      // and no '$' as the code's fourth character.
      if (before && Departures.DepState[d] != dsGone && code[3] != '$') expected.push_back(d);
    }
    std::vector<int32_t> listed(Board.DepBoardList.begin() + 1, Board.DepBoardList.begin() + 1 + Board.DepBoardCount);
    EXPECT_EQ(listed, expected);
    // Guards against a day that lists almost nothing and would pass the ordering check trivially.
    EXPECT_GT(Board.DepBoardCount, 20);
  }
  // Resets the board so the list built here does not carry into later tests.
  Board = TBoard{};
}

}  // namespace
