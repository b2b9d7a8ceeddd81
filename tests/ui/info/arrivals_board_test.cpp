/*
 * Tests the arrivals board: how lateness is rounded, the summary of the trains standing on the
 * entry roads, the detail pages for each place and the loop that moves between summary, pages and
 * the arrival details window. Each case builds its trains straight into the game tables (arrivals,
 * departures, portions, roads, place queues), draws, and reads text and colours back by cell from
 * the headless canvas. The loop tests first script clicks and keys on the virtual clock, then run
 * ShowArrivalsBoard. The paint hook records which page each paint showed, so the expected order of
 * pages can be compared.
 */
#include "ui/info/arrivals_board.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/rules/arrivals.h"
#include "core/rules/builders.h"
#include "core/rules/game_reset.h"
#include "core/services/text_screen.h"
#include "core/services/time_texts.h"
#include "core/tables/constant_tables.h"
#include "core/tables/game_state.h"
#include "core/tables/input_state.h"
#include "platform/headless/headless_platform.h"
#include "ui/info/board_fixture.h"
#include "ui/info/board_state.h"
#include "ui/info/info_pages.h"
#include "ui/info/info_window.h"
#include "ui/screens/click_regions.h"
#include "ui/screens/diagram_primitives.h"
#include "ui/window_hooks.h"

namespace {


// Road whose occupant NothingExpectedInNextHour clears or overwrites; those cases count on place
// 4's trains, put there by Standing, being found on this road.
constexpr int32_t kEntryDU = 1;
// Key codes handed to PagingKey; the loop cases expect neither to change the page that is up.
constexpr int32_t kPageUp = 33;
constexpr int32_t kHome = 36;

// The rules' fixture with the places' entry roads, the click regions, the
// info window bound to a double and the main window's paint hook drawing
// the arrivals board; each paint records the page drawn.
class ArrivalsBoardTest : public BoardTest {
 protected:
  // The clock's session end is set for the detail pages: a train at 1440+59 is listed and one at
  // 1440+60 is not.
  ArrivalsBoardTest() {
    InitAllPlaceArrivals();
    Clock.SessionEndTime = 1440;
    // The board is drawn only in screen mode 1, but the page is pushed on every paint, so pages
    // holds one entry per paint in the order the loop painted them.
    WindowHooks.Paint = [this] {
      if (Loop.ScreenMode == 1) DrawArrivalsBoard();
      pages.push_back(Board.ArrivalsPage);
    };
  }

  // The day's tables empty again, with the road table and the entry roads.
  static void FreshDay() {
    // Looped cases call this first, so that arrivals, portions and road occupants from an earlier
    // case are neither drawn nor found.
    ResetDayTables();
    BuildRoadTable();
    Locos.LocoShed[0] = "   ";
    InitAllPlaceArrivals();
  }

  // A passenger arrival of 4 coaches from place from into the Station, with
  // a loco, standing on its entry road.
  static int32_t Standing(int32_t from, int32_t time, int32_t delay, const std::string& name = "Perth") {
    const int32_t l = Loco(14);
    const int32_t a = Arrival(from, time, 14, 4, 0, name);
    Arrivals.ArrLoco.Write(a) = l;
    Arrivals.ArrDelay.Write(a) = delay;
    Arrivals.ArrCoaches.Write(a) = 4;
    // The summary finds its train through this occupant; without it the panel reads "Nothing
    // expected in next hour".
    Roads.RoadOccupant.Write(Places.PlaceEntryRoad[from]) = a;
    return a;
  }

  // The departure arrival a wholly becomes.
  static int32_t ThroughWorking(int32_t a, int32_t time, const std::string& name) {
    const int32_t d = Departure(4, time, 14, 4, name);
    // A single portion from the arrival into d is what the panels read as the train working
    // through to d.
    Arrivals.ArrFirstPortion.Write(a) = NewDeparturePortion(a, d);
    return d;
  }

  // The arrivals first..last of place are its queue.
  static void Queue(int32_t place, int32_t first, int32_t last, bool freight = false) {
    // Only one queue pointer is set and the other is left 0, which reads as that queue being done;
    // with both 0 the place's block is empty.
    Places.PlaceNextPassArrival[place] = freight ? 0 : first;
    Places.PlaceNextFreightArrival[place] = freight ? first : 0;
    Places.PlaceLastArrival[place] = last;
  }

  std::string Text(int32_t row, int32_t col, int32_t len = -1) {
    std::string text = canvas().RowText(row, col, len);
    // Trailing blanks are cut: for "Perth   " the last non-blank is at 4, giving "Perth"; for an
    // all-blank row find_last_not_of gives npos, npos + 1 wraps to 0 and the result is "".
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }

  // One entry per paint, filled by the paint hook; the loop cases clear it before each run.
  std::vector<int32_t> pages;
};

// ------------------------------------------------------------ lateness

TEST_F(ArrivalsBoardTest, LatenessIsRoundedByHowFarAheadTheTrainIs) {
  struct Case {
    int32_t lateness, ahead, shown;
  };
  // Over 60 minutes ahead lateness goes to tens, from 31 to 60 to fives, at 30 or less it stays
  // exact. Late values round to the nearest (13 to 15 at 40 ahead, 125 to 130), early values go
  // towards zero (-16 to -10 at 90 ahead, -13 to -10 at 40, -7 to 0 at 90).
  const Case cases[] = {
      {13, 65, 10}, {13, 61, 10},  {13, 60, 15}, {13, 40, 15},  {13, 31, 15},  {13, 30, 13},   {13, 20, 13},
      {-2, 50, 0},  {-7, 90, 0},   {-16, 90, -10}, {-13, 40, -10}, {-4, 40, 0}, {7, 61, 10},    {4, 61, 0},
      {-3, 5, -3},  {125, 200, 130},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lateness << " late, expected " << c.ahead << " minutes ahead");
    // The second argument is the expected time, not the distance ahead, so each case adds its
    // distance to the clock.
    EXPECT_EQ(ShownLateness(c.lateness, Clock.GameTime + c.ahead), c.shown);
  }
}

// ------------------------------------------------------------ the summary

TEST_F(ArrivalsBoardTest, SummaryPanelShowsTheTrainOnTheEntryRoad) {
  const int32_t a = Standing(4, 630, 13);
  ThroughWorking(a, 660, "Perth");
  // Running time from place 4 to the entry road, taken away from the expected time at the Station
  // to give the time expected at DU.
  const int32_t approach = ApproachRunningTime(14, 4, 4);

  DrawArrivalsSummary();
  EXPECT_EQ(Text(1, 70), "Arrivals Summary");
  // 643 is the timetabled 10.30 (630) plus the 13 minutes of delay.
  EXPECT_EQ(Text(15, 1), "Next DU arr. exp: " + FormatTimetableTime(643 - approach, 5));
  EXPECT_EQ(Text(16, 1), "Due at Station 10.30");
  EXPECT_EQ(Text(17, 1), std::string(" ") + kLocoFacingLeftGlyph + "61000a Perth-B 4");
  // 15 rather than the 13 written: the expected time is far enough ahead for lateness to be
  // rounded to fives.
  EXPECT_EQ(Text(18, 1), "15 late");
  EXPECT_EQ(Text(19, 1), "Next: 11.00 Perth-B");
  EXPECT_EQ(Text(20, 1), "");
  EXPECT_EQ(At(1, 15).text, kGreen);
  EXPECT_EQ(At(1, 16).text, kSilver);
  EXPECT_EQ(At(1, 17).back, kNavy);
  EXPECT_EQ(At(10, 17).back, kNavy);
  EXPECT_EQ(At(1, 18).text, kSilver);

  // The Port of Menteith panel alone has a black heading in the highlighted colour; the loop cases
  // show that clicking it opens no page.
  const Colour highlighted = canvas().HighlightedTextColour();
  EXPECT_EQ(Text(3, 1, 15), " From Alloa");
  EXPECT_EQ(Text(13, 1), " From the North");
  EXPECT_EQ(Text(3, 51), " From the South");
  EXPECT_EQ(Text(23, 1), " From Port of Menteith");
  EXPECT_EQ(At(2, 3).back, kBrown);
  EXPECT_EQ(At(2, 13).back, kBrown);
  EXPECT_EQ(At(52, 3).back, kBrown);
  EXPECT_EQ(At(2, 23).back, kBlack);
  EXPECT_EQ(At(2, 23).text, highlighted);
  EXPECT_EQ(Row(31), "Click a brown panel for details; click elsewhere or press a key to continue");
  EXPECT_EQ(At(1, 31).text, highlighted);
}

TEST_F(ArrivalsBoardTest, PanelTellsWhatTheTrainBecomes) {
  struct Case {
    std::function<void(int32_t a)> set;
    const char* lateness;
    const char* next;
  };
  // No portion reads as empty stock; type 8 shows no lateness at all; one portion to a traffic
  // group of type 0 is empty stock, but that group followed by a departure portion, a group of
  // type 3, or two portions into one departure all read as multiple portions.
  const Case cases[] = {
      {[](int32_t) {}, " On time", "Next: Empty stock"},
      {[](int32_t a) { Arrivals.ArrDelay.Write(a) = -6; }, "6 early", "Next: Empty stock"},
      {[](int32_t a) { Arrivals.ArrType.Write(a) = 8; }, "", "Light engine"},
      {[](int32_t a) {
         Arrivals.ArrType.Write(a) = 8;
         ThroughWorking(a, 640, "Oban");
       },
       "", "Next: 10.40 Oban-B"},
      {[](int32_t a) {
         // TrafficCount is set to 2 and that new top index is the group the portion goes to.
         const int32_t t = TrafficGroups.TrafficCount = 2;
         TrafficGroups.TrafficType.Write(t) = 0;
         Arrivals.ArrFirstPortion.Write(a) = NewPortion(a, t, 0);
       },
       " On time", "Next: Empty stock"},
      // Empty coaches in front of coaches for a train: divided, as the detail line has it.
      {[](int32_t a) {
         const int32_t t = TrafficGroups.TrafficCount = 2;
         TrafficGroups.TrafficType.Write(t) = 0;
         Arrivals.ArrFirstPortion.Write(a) = NewPortion(a, t, 0);
         NewDeparturePortion(a, Departure(4, 640, 14, 4));
       },
       " On time", "Next: Multiple portions"},
      {[](int32_t a) {
         const int32_t t = TrafficGroups.TrafficCount = 2;
         TrafficGroups.TrafficType.Write(t) = 3;
         Arrivals.ArrFirstPortion.Write(a) = NewPortion(a, t, 0);
       },
       " On time", "Next: Multiple portions"},
      {[](int32_t a) {
         const int32_t d = Departure(4, 640, 14, 4);
         Arrivals.ArrFirstPortion.Write(a) = NewDeparturePortion(a, d);
         NewDeparturePortion(a, d);
       },
       " On time", "Next: Multiple portions"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.next);
    FreshDay();
    const int32_t a = Standing(4, 620, 0);
    c.set(a);
    DrawArrivalsSummary();
    // Only the nine lateness columns are compared, up to the length of the expected text; an empty
    // expectation is then checked to be nine blanks.
    EXPECT_EQ(canvas().RowText(18, 1, 9).substr(0, std::string(c.lateness).size()), c.lateness);
    if (std::string(c.lateness).empty()) {
      EXPECT_EQ(canvas().RowText(18, 1, 9), std::string(9, ' '));
    }
    EXPECT_EQ(Text(19, 1), c.next);
  }
}

TEST_F(ArrivalsBoardTest, NothingExpectedInNextHour) {
  struct Case {
    const char* what;
    std::function<void(int32_t a)> set;
    bool shown;
  };
  // The hour includes its end: a train due at clock + 60 is shown, one at clock + 61 is not. A
  // train with loco 0, a loco number beyond those built, or a road occupant that is not an
  // arrival, all leave the panel in its empty form.
  const Case cases[] = {
      {"a train due within the hour", [](int32_t) {}, true},
      {"a train due in exactly an hour", [](int32_t a) { Arrivals.ArrTime.Write(a) = Clock.GameTime + 60; }, true},
      {"no train on the road", [](int32_t) { Roads.RoadOccupant.Write(kEntryDU) = 0; }, false},
      {"a train more than an hour away", [](int32_t a) { Arrivals.ArrTime.Write(a) = Clock.GameTime + 61; }, false},
      {"a train with no loco", [](int32_t a) { Arrivals.ArrLoco.Write(a) = 0; }, false},
      {"a train whose loco is not known yet", [](int32_t a) { Arrivals.ArrLoco.Write(a) = 999; }, false},
      {"an occupant that is no arrival", [](int32_t) { Roads.RoadOccupant.Write(kEntryDU) = 7; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshDay();
    const int32_t a = Standing(4, 630, 0);
    c.set(a);
    DrawArrivalsSummary();
    if (c.shown) {
      EXPECT_EQ(Text(15, 1, 18), "Next DU arr. exp:");
    } else {
      EXPECT_EQ(Text(15, 1, 40), "Nothing expected in next hour");
      EXPECT_EQ(At(1, 15).text, kYellow);
      // The empty form blanks the rest of the panel, rows 16 to 21.
      for (int32_t row = 16; row <= 21; ++row) EXPECT_EQ(Text(row, 1, 40), "") << row;
    }
  }
  // With nothing on any entry road, each of the four panels says so; the
  // lowest one's blanking does not cost the help line.
  FreshDay();
  DrawArrivalsSummary();
  // The four panel positions: columns 1 and 51 at row 5, column 1 at rows 15 and 25.
  for (auto [col, row] : {std::pair{1, 5}, {1, 15}, {1, 25}, {51, 5}}) {
    EXPECT_EQ(Text(row, col, 40), "Nothing expected in next hour") << col << ", " << row;
  }
  EXPECT_EQ(Row(31), "Click a brown panel for details; click elsewhere or press a key to continue");
}

TEST_F(ArrivalsBoardTest, HeldApproachingOrSignalledByOrigin) {
  struct Case {
    int32_t from;
    const char* held;
    const char* approaching;
  };
  const Case cases[] = {
      {1, "Held at Haughton", "Approaching Haughton"},
      {2, "Held at Tillington", "Approaching Tillington"},
      {3, "Held at Tillington", "Approaching Tillington"},
      {20, "Held at Rickerscote", "Approaching Rickerscote"},
      {21, "Held at Milfors", "Approaching Milford"},
      {22, "Held at Milfors", "Approaching Milford"},
      {4, "", ""},
  };
  // The panel of the entry road each origin comes in by.
  const auto panelRow = [](int32_t from) { return from == 9 ? 5 : 15; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    const int32_t approach = ApproachRunningTime(14, c.from, 4);
    struct State {
      int32_t offset;  // expected time less (clock + running time)
      bool signalled;
      const char* text;
      Colour colour;
    };
    // Offset -1 (expected sooner than the train could run in) reads Held in red, 0 or 1
    // Approaching in yellow, 2 nothing; a set timer on the entry element reads Signalled in green
    // even at -5. Place 4's train shows no such text.
    const State states[] = {
        {-1, false, c.held, kRed},         {1, false, c.approaching, kYellow},
        {0, false, c.approaching, kYellow}, {-5, true, "Signalled into area", kGreen},
        {2, false, "", kSilver},
    };
    for (const State& s : states) {
      SCOPED_TRACE(s.offset);
      FreshDay();
      RouteElements.ElementTimer.WriteAll(0);
      const int32_t a = Standing(c.from, Clock.GameTime + 10, 0);
      // The train is timetabled at clock + 10, so this delay puts the expected time at clock +
      // approach + offset; for offset -1 that is one minute short of the running time.
      Arrivals.ArrDelay.Write(a) = approach + s.offset - 10;
      if (s.signalled) RouteElements.ElementTimer.Write(Places.PlaceEntryElement[c.from]) = 9;
      DrawArrivalsSummary();
      // The status line is the sixth of the panel: row 20 for the panel at 15.
      const int32_t row = panelRow(c.from) + 5;
      EXPECT_EQ(Text(row, 1, 40), s.text);
      // An empty expectation has no colour to check.
      if (*s.text != '\0') {
        EXPECT_EQ(At(1, row).text, s.colour);
      }
    }
  }
  // A train that is not the one standing on its entry road shows nothing.
  FreshDay();
  const int32_t a = Standing(1, Clock.GameTime + 10, 0);
  // This delay gives offset -1, which would read Held.
  Arrivals.ArrDelay.Write(a) = ApproachRunningTime(14, 1, 4) - 11;
  Arrivals.ArrFromPlace.Write(a) = 2;
  // The train still stands on place 1's entry road but now names place 2, whose entry road is
  // moved to 3; the test expects row 20 to stay blank.
  Places.PlaceEntryRoad[2] = 3;
  DrawArrivalsSummary();
  EXPECT_EQ(Text(20, 1, 40), "");
}

// ------------------------------------------------------------ detail pages

TEST_F(ArrivalsBoardTest, DetailLinesKeepFiveMinutesApart) {
  struct Case {
    int32_t clock;
    const char* second;  // the second train's lateness column
  };
  // Both trains are timetabled at 10.00 and the second is kept five minutes behind the first. At
  // 580 it is 25 ahead, so 5 late shows exactly; at 480 it is 120 ahead and 5 rounds to 10 in
  // tens; at 479, 121 ahead, neither train shows any lateness.
  const Case cases[] = {
      {580, "  5 late  "},
      {480, " 10 late  "},
      {479, "          "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clock);
    FreshDay();
    Clock.GameTime = c.clock;
    const int32_t first = Arrival(9, 600, 14, 4, 0, "Alloa");
    const int32_t second = Arrival(9, 600, 14, 4, 0, "Alloa");
    Queue(9, first, second);
    DrawArrivalsFromPlace(2, 2, 6, 9);
    EXPECT_EQ(canvas().RowText(3, 2, 48), "10.00 at Station       from Alloa-B" + std::string(13, ' '));
    EXPECT_EQ(canvas().RowText(3, 50, 10), c.clock == 479 ? std::string(10, ' ') : std::string(" On time  "));
    EXPECT_EQ(canvas().RowText(4, 2, 5), "10.00");
    EXPECT_EQ(canvas().RowText(4, 50, 10), c.second);
    // Each drawn row records its arrival so that a click on the row can find it; the row after the
    // last train holds 0.
    EXPECT_EQ(Board.BoardRowItem[3], first);
    EXPECT_EQ(Board.BoardRowItem[4], second);
    EXPECT_EQ(Board.BoardRowItem[5], 0);
  }
}

// Mended: the first train of a block keeps its own lateness even when it is
// expected before 00.05 or the evening before.
TEST_F(ArrivalsBoardTest, FirstTrainOfABlockIsNotSpacedFromMidnight) {
  struct Case {
    int32_t clock, time;
  };
  // Each train is expected 10, 3 and 20 minutes ahead, all within exact lateness, so any spacing
  // from midnight would show as lateness instead of on time.
  const Case cases[] = {{-20, -10}, {0, 3}, {-60, -40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    FreshDay();
    Clock.GameTime = c.clock;
    const int32_t a = Arrival(9, c.time, 14, 4, 0, "Alloa");
    Queue(9, a, a);
    DrawArrivalsFromPlace(2, 2, 6, 9);
    EXPECT_EQ(canvas().RowText(3, 50, 10), " On time  ");
  }
}

TEST_F(ArrivalsBoardTest, DetailLineShowsTheTrainAndWhatItForms) {
  const int32_t l = Loco(14);
  const int32_t formsPart = Departure(4, 650, 14, 4, "Oban");
  const int32_t twoPortion = Departure(4, 655, 14, 4, "Crieff");
  TrafficGroups.TrafficCount = 3;
  TrafficGroups.TrafficType.Write(2) = 0;
  // Traffic group 3's type is what the Cattle case reads.
  TrafficGroups.TrafficType.Write(3) = 7;
  struct Case {
    std::function<void(int32_t a)> set;
    const char* lateness;
    const char* forms;
  };
  // Each case sets up one arrival's portions, delay or type; a case with nothing set shows how an
  // arrival with no portion reads on this page.
  const Case cases[] = {
      {[](int32_t a) {
         Arrivals.ArrDelay.Write(a) = 2;
         ThroughWorking(a, 640, "Perth");
       },
       "  2 late  ", "Forms 10.40 Perth"},
      {[](int32_t a) { Arrivals.ArrDelay.Write(a) = -3; }, "  3 early ", "Multiple portions"},
      {[](int32_t a) { Arrivals.ArrType.Write(a) = 8; }, " On time  ", "Light engine"},
      {[](int32_t a) { Arrivals.ArrFirstPortion.Write(a) = NewPortion(a, 0, 0); }, " On time  ", "ECS to carriage sidings"},
      {[](int32_t a) { Arrivals.ArrFirstPortion.Write(a) = NewPortion(a, 1, 0); }, " On time  ", "ECS to carriage sidings"},
      {[](int32_t a) { Arrivals.ArrFirstPortion.Write(a) = NewPortion(a, 3, 0); }, " On time  ", "Cattle"},
      {[=](int32_t a) {
         Arrivals.ArrFirstPortion.Write(a) = NewDeparturePortion(a, formsPart);
         // A second portion into the same departure from no arrival makes the train only part of
         // what forms it.
         NewDeparturePortion(0, formsPart);
       },
       " On time  ", "Forms part of 10.50 Oban"},
      {[=](int32_t a) {
         Arrivals.ArrFirstPortion.Write(a) = NewDeparturePortion(a, twoPortion);
         // Two portions from the same arrival into one departure read as multiple portions.
         NewDeparturePortion(a, twoPortion);
       },
       " On time  ", "Multiple portions"},
      {[](int32_t) {}, " On time  ", "Multiple portions"},
      // An hour and more ahead the lateness is taken to tens.
      {[](int32_t a) { Arrivals.ArrDelay.Write(a) = 17; }, " 20 late  ", "Multiple portions"},
  };
  std::vector<int32_t> arrivals;
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Ten minutes apart, so that no train is spaced from the one before.
    const int32_t a = Arrival(27, 610 + 10 * static_cast<int32_t>(i), 20, 4, 0, "Glasgow Q S");
    Arrivals.ArrLoco.Write(a) = l;
    Arrivals.ArrCoaches.Write(a) = 12;
    arrivals.push_back(a);
  }
  for (size_t i = 0; i < std::size(cases); ++i) cases[i].set(arrivals[i]);
  Queue(27, arrivals.front(), arrivals.back());
  // The light engine is of the freight group, in the freight queue.
  Places.PlaceNextFreightArrival[27] = arrivals.front();
  // Set after the trains are built: the first is then 10 minutes ahead and the second 20, so their
  // 2 late and 3 early show exactly.
  Clock.GameTime = 600;

  DrawArrivalsFromPlace(2, 2, 12, 27);
  EXPECT_EQ(Text(2, 1), " Next arrivals from Larbert");
  EXPECT_EQ(At(2, 2).text, kGreen);
  // B12 carries the 12 coaches written above.
  EXPECT_EQ(canvas().RowText(3, 2, 48), "10.10 at Down Yard     from Glasgow Q S-B12     ");
  EXPECT_EQ(At(2, 3).back, kNavy);
  // The train's text sits on navy, while the lateness column from 50 stays on black.
  EXPECT_EQ(At(50, 3).back, kBlack);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].forms);
    const int32_t row = 3 + static_cast<int32_t>(i);
    EXPECT_EQ(canvas().RowText(row, 50, 10), cases[i].lateness);
    EXPECT_EQ(Text(row, 60), cases[i].forms);
    EXPECT_EQ(Board.BoardRowItem[row], arrivals[i]);
  }
  EXPECT_EQ(Text(13, 1), "");
  EXPECT_EQ(Text(14, 1), "");
}

TEST_F(ArrivalsBoardTest, DetailPageListsOnlyTheTrainsStillToComeInTheirQueue) {
  const int32_t gonePass = Arrival(9, 600, 14, 4, 0, "Alloa");
  const int32_t nextPass = Arrival(9, 610, 14, 4, 0, "Alloa");
  const int32_t spare = Arrival(9, 620, 14, 4, 0, "spare");
  const int32_t goneFreight = Arrival(9, 625, 20, 12, 0, "Alloa");
  const int32_t nextFreight = Arrival(9, 630, 20, 12, 0, "Alloa");
  // Made out of time order, so that the listing is by queue and time, not by index alone.
  const int32_t afterTheDay = Arrival(9, 1440 + 60, 14, 4, 0, "Alloa");
  const int32_t lastOfDay = Arrival(9, 1440 + 59, 14, 4, 0, "Alloa");
  const int32_t otherPlace = Arrival(10, 640, 14, 4, 0, "Kinross");
  Places.PlaceNextPassArrival[9] = nextPass;
  Places.PlaceNextFreightArrival[9] = nextFreight;
  Places.PlaceLastArrival[9] = lastOfDay;
  (void)gonePass;
  (void)spare;
  (void)goneFreight;
  (void)afterTheDay;
  
  DrawArrivalsFromPlace(2, 2, 6, 9);
  std::vector<int32_t> shown;
  for (int32_t row = 3; row <= 8; ++row) shown.push_back(Board.BoardRowItem[row]);
  // The passenger and freight queues are merged from their next pointers; the arrivals before
  // those pointers, the spare one and the one after the day's end are not listed.
  EXPECT_EQ(shown, (std::vector<int32_t>{nextPass, nextFreight, lastOfDay, 0, 0, 0}));

  // With both queues done the block is empty.
  Places.PlaceNextPassArrival[9] = 0;
  Places.PlaceNextFreightArrival[9] = 0;
  // Cleared first so that a 0 in row 3 shows that this draw wrote nothing, not a value left by the
  // draw above.
  ClearBoardRowItems();
  DrawArrivalsFromPlace(2, 2, 6, 9);
  EXPECT_EQ(Board.BoardRowItem[3], 0);
  EXPECT_EQ(Text(3, 1, 41), "");

  // A queue pointer past what the table holds reads nothing outside it.
  Places.PlaceNextPassArrival[9] = nextPass;
  // With the last pointer beyond the table's capacity the walk still ends within it, and the test
  // expects exactly three rows followed by a 0.
  Places.PlaceLastArrival[9] = kArrivalCapacity + 30;
  DrawArrivalsFromPlace(2, 2, 6, 9);
  EXPECT_EQ(Board.BoardRowItem[3], nextPass);
  EXPECT_EQ(Board.BoardRowItem[4], lastOfDay);
  EXPECT_EQ(Board.BoardRowItem[5], otherPlace);
  EXPECT_EQ(Board.BoardRowItem[6], 0);
}

TEST_F(ArrivalsBoardTest, PagesHaveTheirTitlesBlocksAndFooter) {
  struct Case {
    uint8_t page;
    const char* title;
    std::vector<std::pair<int32_t, int32_t>> blocks;  // heading row, place
  };
  // North blocks every 4 rows from row 2, Alloa every 8, the South every 7.
  const Case cases[] = {
      {1, "Arrivals from the North", {{2, 1}, {6, 2}, {10, 3}, {14, 4}, {18, 5}, {22, 6}, {26, 7}}},
      {2, "Arrivals from Alloa", {{2, 9}, {10, 10}, {18, 11}}},
      {3, "Arrivals from the South", {{2, 27}, {9, 28}, {16, 29}, {23, 30}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Board.ArrivalsPage = c.page;
    // Every row item is first set to 5, so that the check below proves the draw clears the last
    // board row.
    Board.BoardRowItem.fill(5);
    DrawArrivalsBoard();
    EXPECT_EQ(Text(1, 70), c.title);
    EXPECT_EQ(At(70, 1).text, kCyan);
    for (auto [row, place] : c.blocks) {
      EXPECT_EQ(Text(row, 2), "Next arrivals from " + std::string(PlaceNames[static_cast<size_t>(place)]));
    }
    EXPECT_EQ(Row(30), " Click on train for details");
    EXPECT_EQ(At(2, 30).text, canvas().HighlightedTextColour());
    EXPECT_EQ(Row(31), " Click here to continue");
    EXPECT_EQ(At(2, 31).back, kBrown);
    EXPECT_EQ(Board.BoardRowItem[kLastBoardRow], 0);
  }
}

// ------------------------------------------------------------ the loop

TEST_F(ArrivalsBoardTest, SummaryLeadsToThePagesAndBack) {
  const int32_t alloa = Arrival(9, 630, 14, 4, 0, "Alloa");
  Queue(9, alloa, alloa);
  struct Case {
    const char* what;
    std::vector<std::function<void(ArrivalsBoardTest&)>> inputs;
    std::vector<int32_t> pages;
    int opened;
  };
  // Each input is queued on the fixture's virtual clock 100 ms after the one before; none runs
  // until ShowArrivalsBoard waits.
  const auto click = [](int32_t col, int32_t row) { return [col, row](ArrivalsBoardTest& t) { t.Click(col, row); }; };
  const auto key = [](ArrivalsBoardTest& t) { t.Key(); };
  const auto paging = [](int32_t k) { return [k](ArrivalsBoardTest& t) { t.PagingKey(k); }; };
  // A key, a paging key or a click outside the panels leaves at once, with only the summary
  // painted. A brown panel opens its page, a key returns to the summary and a second key leaves.
  // In the details case the click on Alloa's row opens the info window once and the page is
  // painted again; the click on the empty row 4 brings the summary back, as the footer does.
  const std::vector<Case> cases = {
      {"a key", {key}, {0}, 0},
      {"a paging key", {paging(kPageUp)}, {0}, 0},
      {"a click beside the panels", {click(20, 5)}, {0}, 0},
      {"Alloa", {click(3, 3), key, key}, {0, 2, 0}, 0},
      {"the North", {click(15, 13), key, key}, {0, 1, 0}, 0},
      {"the South", {click(65, 3), key, key}, {0, 3, 0}, 0},
      {"Port of Menteith", {click(3, 23)}, {0}, 0},
      {"a paging key on a page", {click(3, 3), paging(kHome), key}, {0, 2, 0}, 0},
      {"an arrival's details", {click(3, 3), click(30, 3), click(30, 4), key}, {0, 2, 2, 0}, 1},
      {"the footer", {click(3, 3), click(30, 31), key}, {0, 2, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pages.clear();
    // Showings accumulate across cases, so only the increase for this case is compared.
    const int before = info.Showings();
    for (const auto& input : c.inputs) input(*this);
    ShowArrivalsBoard();
    EXPECT_EQ(pages, c.pages);
    EXPECT_EQ(info.Showings() - before, c.opened);
    if (c.opened != 0) {
      EXPECT_EQ(InfoPages.InfoShownDepOrArr, alloa);
      EXPECT_EQ(InfoWindow.InfoPage, ipArrivalDetails);
    }
    // Whatever the path, leaving restores screen mode 1, help context 100 and page 0, flags a full
    // redraw and clears the key code, so the next case starts from the summary.
    EXPECT_EQ(Loop.ScreenMode, 1);
    EXPECT_EQ(Loop.WindowHelpContext, 100);
    EXPECT_EQ(Board.ArrivalsPage, 0);
    EXPECT_TRUE(Loop.RedrawAll);
    EXPECT_EQ(Input.ClickKeyCode, 0);
  }
}

TEST_F(ArrivalsBoardTest, AWaitEndedByTheApplicationLeavesTheBoard) {
  const int32_t alloa = Arrival(9, 630, 14, 4, 0, "Alloa");
  Queue(9, alloa, alloa);
  // On a detail page, with the last click on an arrival's row.
  Click(3, 3);
  // The last click row is an arrival's, but the ended wait must not open its details; the page is
  // left and the summary painted once more before the board closes.
  Next([] {
    Input.ClickRow = 3;
    Input.WaitAborted = true;
  });
  ShowArrivalsBoard();
  EXPECT_EQ(info.Showings(), 0);
  EXPECT_EQ(pages, (std::vector<int32_t>{0, 2, 0}));
}

}  // namespace
