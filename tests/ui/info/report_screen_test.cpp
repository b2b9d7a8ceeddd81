/*
 * Tests of the report screen, the end-of-session rating and the final penalties. ReportScreenTest
 * builds on RulesTest with a day running 1439 minutes from 05.00, sets the title, program date and
 * points target the report prints, and records each engine the report asks to locate. Click, Key
 * and AbortWait schedule input on the headless app 100 ms apart; ShowReport's waits consume it in
 * order, and an event left pending shows where the loop stopped. DrawReportScreen fills ReportGrid
 * and the canvas, which the tests read back; EndSession's dialog is read from the recorded form
 * showings and its messages from TakeShown.
 */
#include "ui/info/report_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/rules/game_reset.h"
#include "core/rules/rules_fixture.h"
#include "core/services/settings.h"
#include "core/services/system.h"
#include "core/services/text_screen.h"
#include "core/services/time_texts.h"
#include "core/tables/game_state.h"
#include "core/tables/input_state.h"
#include "daydata/new_game.h"
#include "platform/headless/headless_platform.h"
#include "support/temp_directory.h"
#include "ui/screens/diagram_primitives.h"

namespace {

using platform::headless::Cell;
using platform::headless::FormShowing;

constexpr Colour kHighlightedText{255, 255, 255};  // the recording canvas's system colour for highlighted text

// A day of 1439 minutes from 05.00, at 10.00, level 5, target 230; the
// dialog layouts of the program directory; clicks on engines recorded.
class ReportScreenTest : public RulesTest {
 protected:
  ReportScreenTest() {
    // The end-of-session dialog layout is read from this directory; without it the rating is told
    // in message boxes instead.
    platform.app.SetProgramDir(GLENVARR_PROGRAM_DIR);
    ReportScreen = TReportScreen{};
    SystemInfo.ProgramDate = "15/12/2026";
    SystemInfo.SimCode = "GV47";
    Loop.Title = "Glenvarr Autumn 1947";
    // kStart 300 is 05.00, so the session ends at 1739, the next morning's 04.59 as the log test
    // shows.
    Clock.SessionStartTime = kStart;
    Clock.SessionEndTime = kStart + 1439;
    Scoring.PointsTarget = 230;
    // Each engine the report asks to locate is recorded in order, so tests compare opened with the
    // cells clicked.
    ReportHooks.OpenLocoLocation = [this](int32_t loco) { opened.push_back(loco); };
  }
  ~ReportScreenTest() override {
    // The dialog freed and the hooks reset, so no hook capturing this fixture outlives it.
    FreeEndSessionDialog();
    ReportHooks = TReportHooks{};
    ReportScreen = TReportScreen{};
  }

  static constexpr int32_t kStart = 300;

  // The day's tables empty again, the road table rebuilt.
  static void FreshDay() {
    // Lets one test run several cases without engines or trains left from the case before.
    ResetDayTables();
    BuildRoadTable();
    Locos.LocoShed[0] = "   ";
  }

  // n locos of class LM 5, loco i standing in slot 2 of road i, facing end 1.
  void StandLocos(int32_t n) {
    // After FreshDay the locos come out numbered 1 to n, so loco i lands in grid cell i - 1 in
    // road order, which the grid checks rely on.
    for (int32_t i = 1; i <= n; ++i) {
      const int32_t c = Loco(14);
      Roads.RoadLocoSlots.Write(i)[2] = c;
      Locos.LocoLocation.Write(c) = i;
      // Facing true shows the left glyph in the loco's cell, as the fifth engine's row check
      // expects.
      Locos.LocoFacing[c] = true;
    }
  }

  // The player's next click at cell (col, row), 100 ms after the one before.
  void Click(int32_t col, int32_t row) {
    // Each event comes 100 ms after the last so the report's waits meet them in the order
    // scheduled; the lambda sets the input fields when the app's clock reaches that time.
    nextEvent += 100;
    platform.app.At(nextEvent, [col, row] {
      Input.MouseClicked = true;
      Input.ClickCol = col;
      Input.ClickRow = row;
    });
  }
  void Key() {
    nextEvent += 100;
    platform.app.At(nextEvent, [] { Input.KeyPressed = true; });
  }
  void AbortWait() {
    nextEvent += 100;
    platform.app.At(nextEvent, [] { Input.WaitAborted = true; });
  }

  const Cell& At(int col, int row) { return canvas().At(col, row); }
  // The form showing the headless platform recorded most recently.
  const FormShowing& LastShowing() const { return platform.forms.Showings().back(); }

  std::vector<int32_t> opened;
  int64_t nextEvent = 0;
};

// ------------------------------------------------------------ drawing

TEST_F(ReportScreenTest, OneEngineDrawsItsCellHeadingTotalAndPrompt) {
  // Two other locos first, so the listed one is loco 3, the last of the roster.
  Loco(6);
  Loco(6);
  const int32_t c = Loco(14, "63A");  // the last loco of the roster
  // In slot 3 of road 9 and located on road 9: a loco standing on a siding, which is listed.
  Roads.RoadLocoSlots.Write(9)[3] = c;
  Locos.LocoLocation.Write(c) = 9;
  Locos.LocoFacing[c] = false;

  DrawReportScreen();

  // Level 5 shows as 1, and each part of the score row starts in a fixed column: 5, 35 and 55.
  EXPECT_EQ(Row(2), std::string(4, ' ') + "Difficulty level: 1" + std::string(11, ' ') + "Points gained:  0" +
                        std::string(3, ' ') + "Points target: 230");
  EXPECT_EQ(Row(3), std::string(34, ' ') + "Program last modified 15/12/2026");
  EXPECT_EQ(Row(4), "");
  EXPECT_EQ(Row(5), "Report at 10.00 - Engines in the Glenvarr area");
  EXPECT_EQ(Row(6), "");
  // Each engine cell is 20 columns: a space, the facing glyph, the running number, the class and
  // the shed.
  EXPECT_EQ(Row(7), std::string(" ") + kLocoFacingRightGlyph + "61002a LM 5  63A");
  EXPECT_EQ(Row(8), "");
  EXPECT_EQ(Row(9), "Altogether  1 engine is in or approaching Glenvarr");
  EXPECT_EQ(Row(31), "To locate an engine, click on it");
  // Grid rows are screen rows, cells run 1 to 5 across, and 0 marks an empty cell.
  EXPECT_EQ(ReportScreen.ReportGrid[7][1], c);
  EXPECT_EQ(ReportScreen.ReportGrid[7][2], 0);

  // Colours: the heading in cyan then green, the score row and the prompt in
  // the system's highlighted-text colour, the engine cell white on dark blue
  // with its twentieth character in the normal colours.
  struct ColourCase {
    int col, row;
    Colour text, back;
  };
  // Cyan ends at column 15, the end of "Report at 10.00", and column 20, the cell's last, is back
  // in the normal colours.
  const ColourCase cases[] = {
      {1, 5, kCyan, kBlack},       {15, 5, kCyan, kBlack},           {16, 5, kGreen, kBlack},
      {46, 5, kGreen, kBlack},     {5, 2, kHighlightedText, kBlack}, {35, 2, kHighlightedText, kBlack},
      {70, 2, kHighlightedText, kBlack}, {35, 3, kSilver, kBlack},   {1, 7, kWhite, kNavy},
      {3, 7, kWhite, kNavy},       {10, 7, kWhite, kNavy},           {19, 7, kWhite, kNavy},
      {20, 7, kSilver, kBlack},    {1, 9, kSilver, kBlack},          {1, 31, kHighlightedText, kBlack},
  };
  for (const ColourCase& k : cases) {
    SCOPED_TRACE(testing::Message() << "column " << k.col << ", row " << k.row);
    EXPECT_EQ(At(k.col, k.row).text, k.text);
    EXPECT_EQ(At(k.col, k.row).back, k.back);
  }
}

TEST_F(ReportScreenTest, TotalLineFollowsTheRowsOfEngines) {
  struct Case {
    int32_t engines;
    int totalRow;
    const char* total;
  };
  const Case cases[] = {
      {0, 9, "None"},
      {1, 9, "Altogether  1 engine is in or approaching Glenvarr"},
      {4, 9, "Altogether  4 engines are in or approaching Glenvarr"},
      // A full last row: the next, empty, row is printed too.
      {5, 10, "Altogether  5 engines are in or approaching Glenvarr"},
      {6, 10, "Altogether  6 engines are in or approaching Glenvarr"},
      {109, 30, "Altogether109 engines are in or approaching Glenvarr"},
      // A full grid prints no empty row: the total stays off the status line.
      {110, 30, "Altogether110 engines are in or approaching Glenvarr"},
      // Beyond the grid's room the engines are counted but not listed.
      {123, 30, "Altogether123 engines are in or approaching Glenvarr"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.engines << " engines");
    FreshDay();
    StandLocos(k.engines);
    // A final report prints no prompt, so row 31 stays empty unless the total itself were to go
    // there.
    ReportScreen.ReportFinal = true;

    DrawReportScreen();

    // The total row is 7 + engines / 5 + 2 until the grid fills: 4 gives 9, 5 gives 10, 109 gives
    // 30; 110 and more stay at 30.
    EXPECT_EQ(Row(k.totalRow), k.total);
    EXPECT_EQ(Row(k.totalRow - 1), "");
    EXPECT_EQ(Row(31), "");
    EXPECT_EQ(ReportScreen.ReportEngineCount, k.engines);
    // Engines fill the grid row by row in road order.
    const int32_t listed = std::min(k.engines, kReportGridCapacity);
    for (int32_t i = 0; i < kReportGridCapacity; ++i) {
      EXPECT_EQ(ReportScreen.ReportGrid[7 + i / 5][1 + i % 5], i < listed ? i + 1 : 0) << "cell " << i;
    }
    if (k.engines >= 5) {
      // Columns 81 to 88 of row 7 open the fifth cell, at 1 + 4 × 20, which holds loco 5.
      EXPECT_EQ(canvas().RowText(7, 81, 8), " " + std::string(1, kLocoFacingLeftGlyph) + "61004a");
    }
  }
}

TEST_F(ReportScreenTest, WhichLocosInTheSlotsAreListed) {
  struct Case {
    const char* what;
    int32_t road;
    int32_t location;  // of the loco in slot 1 of road
    int32_t timer;     // RoadTimer of road
    bool listed;
  };
  const Case cases[] = {
      {"standing on a siding", 9, 9, 0, true},
      {"in a siding's slot but located elsewhere", 9, 12, 0, false},
      {"on an entry road, to come with an arrival", 1, 2003, 0, true},
      {"on an entry road while a move is in progress", 1, 2003, 4, false},
      {"located on an entry road in a move", 1, 1, 4, true},
      {"on the approach entry of a road", 263, 263, 6, true},
      {"in an approach entry's slot, located elsewhere", 263, 9, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    FreshDay();
    const int32_t c = Loco(14);
    // Road 9 is a siding and 263 an approach entry: on these the loco is listed only when located
    // on that road; on entry road 1 it is listed when located there, or located elsewhere with the
    // road's timer at 0.
    Roads.RoadLocoSlots.Write(k.road)[1] = c;
    Roads.RoadTimer.Write(k.road) = k.timer;
    Locos.LocoLocation.Write(c) = k.location;

    DrawReportScreen();

    EXPECT_EQ(ReportScreen.ReportGrid[7][1], k.listed ? c : 0);
    EXPECT_EQ(Row(9), k.listed ? "Altogether  1 engine is in or approaching Glenvarr" : "None");
  }
}

TEST_F(ReportScreenTest, NoLocoNumbersOnAnEntryRoadAreNotListed) {
  Loco(14);
  // 999: no fixed loco yet; past the roster's count: no loco either.
  Roads.RoadLocoSlots.Write(1)[1] = 999;
  // Only one loco exists, so a slot holding 2 points past the roster.
  Roads.RoadLocoSlots.Write(1)[2] = 2;
  DrawReportScreen();
  EXPECT_EQ(ReportScreen.ReportGrid[7][1], 0);
  EXPECT_EQ(Row(9), "None");
}

TEST_F(ReportScreenTest, ScoreRowShowsLevelPointsAndTarget) {
  struct Case {
    int32_t level, score, target;
    const char* level_text;
    const char* points;
    const char* target_text;
  };
  const Case cases[] = {
      {5, 0, 230, "Difficulty level: 1", "Points gained:  0", "Points target: 230"},
      {10, 7, 230, "Difficulty level: 2", "Points gained:  7", "Points target: 230"},
      {25, 1234, 45, "Difficulty level: 5", "Points gained:1234", "Points target:  45"},
      {15, -50, 230, "Difficulty level: 3", "Points lost:   50", "Points target: 230"},
      {20, -1, 230, "Difficulty level: 4", "Points lost:    1", "Points target: 230"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.points);
    Session.DifficultyLevel = k.level;
    Scoring.Score = k.score;
    Scoring.PointsTarget = k.target;
    DrawReportScreen();
    // Level shows as level / 5; a negative score turns gained into lost with the size of the loss;
    // points take four columns and the target three.
    EXPECT_EQ(canvas().RowText(2, 5, 19), k.level_text);
    EXPECT_EQ(canvas().RowText(2, 35, static_cast<int>(std::string(k.points).size()) + 1),
              std::string(k.points) + " ");
    EXPECT_EQ(canvas().RowText(2, 55, 18), k.target_text);
  }
}

TEST_F(ReportScreenTest, FinalReportAtTheEndOfTheDayHasNoPrompt) {
  Clock.GameTime = Clock.SessionEndTime;
  ReportScreen.ReportFinal = true;
  DrawReportScreen();
  // At the session's end time the heading reads end of shift, and its cyan reaches column 13.
  EXPECT_EQ(Row(5), "Report at end of shift - Engines in the Glenvarr area");
  EXPECT_EQ(At(13, 5).text, kCyan);
  EXPECT_EQ(Row(31), "");

  Clock.GameTime = 9 * 60 + 5;
  DrawReportScreen();
  // A time before 10.00 takes a leading space, so 9.05 keeps the width of 10.00.
  EXPECT_EQ(Row(5), "Report at  9.05 - Engines in the Glenvarr area");
}

// ------------------------------------------------------------ click loop

TEST_F(ReportScreenTest, ClicksOnEnginesLocateThemUntilAClickElsewhere) {
  StandLocos(7);
  // A help context other than the report's, to show the loop replaces it.
  Loop.WindowHelpContext = 122;
  // Cells are 20 columns wide: columns 81 and 100 both fall in cell 5, columns 1 and 20 in cell 1,
  // column 21 in cell 2.
  Click(81, 7);   // the fifth engine of a full row
  Click(100, 7);
  Click(1, 7);
  Click(20, 7);
  Click(21, 7);
  Click(2, 8);    // the sixth engine, on the next row
  // Row 6 lies above the grid, so this click ends the loop and the one after it stays pending.
  Click(30, 6);   // ends the loop
  Click(1, 7);    // never read

  ShowReport(false);

  EXPECT_EQ(opened, (std::vector<int32_t>{5, 5, 1, 1, 2, 6}));
  EXPECT_TRUE(platform.app.HasPendingEvents());
  // The loop leaves the report in screen mode 3 with a redraw asked for, clears the click and
  // drops the final mark, so the prompt shows.
  EXPECT_EQ(Loop.ScreenMode, 3);
  EXPECT_EQ(Loop.WindowHelpContext, kReportHelpContext);
  EXPECT_TRUE(Loop.RedrawAll);
  EXPECT_FALSE(ReportScreen.ReportFinal);
  EXPECT_FALSE(Input.MouseClicked);
  EXPECT_EQ(Row(31), "To locate an engine, click on it");
}

TEST_F(ReportScreenTest, WhatEndsTheClickLoop) {
  // Each ending follows one click on an engine and precedes one that must
  // never be read.
  const std::vector<std::pair<const char*, std::function<void()>>> endings = {
      {"a click on row 6", [this] { Click(1, 6); }},
      {"a click on row 29", [this] { Click(1, 29); }},
      {"a click on an empty cell", [this] { Click(41, 8); }},
      {"a click on the row after the last engines", [this] { Click(1, 9); }},
      {"a click in the margin right of column 100", [this] { Click(101, 7); }},
      {"a key", [this] { Key(); }},
      {"an aborted wait", [this] { AbortWait(); }},
  };
  // Rows 6 and 29 lie outside the grid, column 41 of row 8 is the empty third cell with 7 engines,
  // row 9 is below the last engine row, and column 101 is past the fifth cell.
  for (const auto& [what, end] : endings) {
    SCOPED_TRACE(what);
    FreshDay();
    // Input left by the case before, such as a pressed key, is cleared first.
    Input = TInputState{};
    opened.clear();
    StandLocos(7);
    Click(1, 7);
    end();
    Click(2, 7);

    ShowReport(false);

    EXPECT_EQ(opened, std::vector<int32_t>{1});
    EXPECT_TRUE(platform.app.HasPendingEvents());
    EXPECT_TRUE(Loop.RedrawAll);
    // Run the unread click away before the next case.
    platform.app.WaitForEvents(1000);
  }
}

TEST_F(ReportScreenTest, WithNoEngineTheFirstClickEndsTheReport) {
  // With no engine every cell is empty, so the first click ends the report and the second stays
  // pending.
  Click(1, 7);
  Click(1, 7);
  ShowReport(false);
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(Row(9), "None");
  EXPECT_TRUE(platform.app.HasPendingEvents());
}

// ------------------------------------------------------------ rating

TEST(RatingTextTest, BoundariesOfEachRating) {
  struct Case {
    int32_t p;
    const char* text;
  };
  // Bands by per cent: 100 and up outstanding, 80 to 99 excellent, 60 to 79 good, 40 to 59 fair,
  // -19 to 39 poor, -20 and below appalling.
  const Case cases[] = {
      {100, "outstanding!!"},
      {99, "excellent!"},
      {80, "excellent!"},
      {79, "good."},
      {60, "good."},
      {59, "fair."},
      {40, "fair."},
      {39, "poor. Be more careful next time."},
      {0, "poor. Be more careful next time."},
      {-19, "poor. Be more careful next time."},
      {-20, "appalling! You're fired!"},
      {-21, "appalling! You're fired!"},
      {-5000, "appalling! You're fired!"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.p);
    EXPECT_EQ(RatingText(k.p), k.text);
  }
}

TEST_F(ReportScreenTest, PerCentOfTargetScalesCapsAndFloors) {
  struct Case {
    const char* what;
    int32_t minutesPlayed;  // from the session's start; 1439 = end of day
    int32_t score;
    int32_t target;
    int32_t p;
  };
  // The numbers agree with score × 100 / target, scaled by 1439 / minutes played after an early
  // quit and truncated toward zero: 150 × 100 / 230 = 65.2 gives 65, and 100 after 720 minutes
  // gives 86.9, so 86.
  const Case cases[] = {
      {"end of day, over the target: capped", 1439, 240, 230, 100},
      {"end of day, short of it", 1439, 150, 230, 65},
      {"end of day, a loss", 1439, -50, 230, -21},
      {"end of day, truncated toward zero", 1439, -45, 230, -19},
      {"end of day, exactly -20", 1439, -46, 230, -20},
      {"quit after 30 minutes: raised to 50", 30, 20, 230, 50},
      {"quit after 30 minutes with a loss: raised to 50", 30, -100, 230, 50},
      {"quit after 59 minutes: not yet scaled", 59, 1, 230, 50},
      {"quit after 60 minutes: scaled, no floor", 60, 1, 230, 10},
      {"quit half way: scaled up", 720, 100, 230, 86},
      {"quit half way with a loss: scaled toward zero", 720, -100, 230, -86},
      {"quit early: capped at 95", 720, 200, 230, 95},
      {"past the end time counts as the end of day", 1500, 240, 230, 100},
      // A target of 0 or less counts as 1 point.
      {"target 0, no points", 1439, 0, 0, 0},
      {"target 0, a gain", 1439, 3, 0, 100},
      {"target 0, a loss", 1439, -1, 0, -100},
      {"negative target", 1439, 100, -230, 100},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // GameTime counts minutes from midnight, so this is the session's start plus the minutes
    // played; under 60 played gives 50 whatever the score, and the cap is 100 at the end of the
    // day but 95 before it.
    Clock.GameTime = kStart + k.minutesPlayed;
    Scoring.Score = k.score;
    Scoring.PointsTarget = k.target;
    EXPECT_EQ(SessionPerCent(), k.p);
  }
}

// ------------------------------------------------------------ end of session

TEST_F(ReportScreenTest, EndSessionShowsTheRatingInTheDialog) {
  struct Case {
    const char* what;
    int32_t minutesPlayed;
    int32_t score;
    const char* rating;
    const char* pointScore;
    const char* perCent;
  };
  const Case cases[] = {
      {"end of day over the target", 1439, 240, "Your rating is outstanding!!", "Actual score was  240 points",
       " Score was 100% of target"},
      {"quit half way", 720, 100, "Your rating is excellent!", "Actual score was  100 points",
       " Adjusted score was  86% of target"},
      {"quit in the first hour", 30, 20, "Your rating is fair.", "Actual score was   20 points",
       " Adjusted score was  50% of target"},
      {"end of day with a loss", 1439, -50, "Your rating is appalling! You're fired!",
       "Actual score was  -50 points", " Score was   0% of target"},
      {"end of day, a small loss", 1439, -45, "Your rating is poor. Be more careful next time.",
       "Actual score was  -45 points", " Score was   0% of target"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Each case starts with the dialog from the case before freed.
    FreeEndSessionDialog();
    Clock.GameTime = kStart + k.minutesPlayed;
    Scoring.Score = k.score;
    Loop.DialogOpen = false;
    const size_t before = platform.forms.Showings().size();

    EndSession();

    // EndSession adds exactly one form showing, of the layout named VORTend.
    ASSERT_EQ(platform.forms.Showings().size(), before + 1);
    const FormShowing& shown = LastShowing();
    EXPECT_EQ(shown.form, "VORTend");
    EXPECT_EQ(shown.shown.at("SimName").text, "Glenvarr Autumn 1947");
    EXPECT_EQ(shown.shown.at("Rating").text, k.rating);
    EXPECT_EQ(shown.shown.at("PointScore").text, k.pointScore);
    // The per cent reads Score was at the end of the day and Adjusted score was after an early
    // quit; a negative per cent shows as 0, while the rating still uses it, so -21 rates
    // appalling.
    EXPECT_EQ(shown.shown.at("PerCent").text, k.perCent);
    // The final report stays up, showing the points, not the percentage.
    EXPECT_EQ(Scoring.Score, k.score);
    EXPECT_TRUE(ReportScreen.ReportFinal);
    EXPECT_EQ(Loop.ScreenMode, 3);
    EXPECT_EQ(Row(31), "");
    EXPECT_FALSE(Loop.DialogOpen);
  }
  // No message box was needed while the layout was found.
  EXPECT_TRUE(TakeShown().empty());
}

TEST_F(ReportScreenTest, WithoutItsLayoutTheRatingIsToldInABox) {
  TempDirectory empty;
  // An empty program directory holds no dialog layout.
  platform.app.SetProgramDir(empty.Dir());
  Clock.GameTime = Clock.SessionEndTime;
  Scoring.Score = 150;

  EndSession();

  const std::vector<std::string> shown = TakeShown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].rfind("The end-of-session dialog cannot be shown:\r\n", 0), 0u);
  // The rating lines are joined by CR LF in one box; 150 of 230 is 65%.
  EXPECT_EQ(shown[1], "Your rating is good.\r\nActual score was  150 points\r\n Score was  65% of target");
  EXPECT_FALSE(Loop.DialogOpen);
}

// ------------------------------------------------------------ final penalties

class FinalPenaltiesTest : public ReportScreenTest {
 protected:
  // At 10.00, Perth (4) to the Station (14): six minutes of approach for a
  // passenger train.
  static constexpr int32_t kPerth = 4;
  static constexpr int32_t kStation = 14;

  // The final penalties only: EndSession with the dialog answered at once.
  std::vector<std::string> PenaltiesOf() {
    // EndSession is run only for its penalties, with earlier dialog calls cleared first, and the
    // messages it showed are returned.
    platform.dialogs.ClearCalls();
    EndSession();
    return TakeShown();
  }
};

TEST_F(FinalPenaltiesTest, HeldArrivals) {
  struct Case {
    const char* what;
    int32_t hold;
    int32_t delay;
    uint8_t type;
    int32_t time;
    const char* shown;  // "" none
  };
  const Case cases[] = {
      {"held 20: 10 less the level's 2", 20, 0, 1, 590, "You lose 8 points for delaying incoming  9.50 from Perth"},
      {"early counts as late", 20, -3, 1, 590, "You lose 5 points for delaying incoming  9.50 from Perth"},
      {"late by more than held", 20, 9, 1, 590, ""},
      {"types 5 to 7 five less", 20, 0, 6, 590, "You lose 3 points for delaying incoming  9.50 from Perth"},
      {"not held", 0, 0, 1, 590, ""},
      {"held too little", 4, 0, 1, 590, ""},
      {"not yet due at the boundary", 20, 0, 1, 606, ""},
      {"just due at the boundary", 20, 0, 1, 605, "You lose 8 points for delaying incoming 10.05 from Perth"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    FreshDay();
    Scoring.Score = 0;
    // The arrival from Perth is the place's next passenger arrival, so it has not yet come in and
    // its hold counts.
    const int32_t a = Arrival(kPerth, k.time, kStation, k.type);
    Arrivals.ArrDelay.Write(a) = k.delay;
    Places.PlaceNextPassArrival[kPerth] = a;
    // From the cases: held 20 loses 8, early by 3 loses 5, late by 9 loses nothing, types 5 to 7
    // lose 5 fewer; at 10.00 an arrival timed 605 is due and one timed 606 is not.
    Places.PlaceHoldCount[kPerth] = k.hold;

    const std::vector<std::string> shown = PenaltiesOf();

    // An empty expected string means no message and no points taken.
    if (std::string(k.shown).empty()) {
      EXPECT_TRUE(shown.empty());
      EXPECT_EQ(Scoring.Score, 0);
    } else {
      EXPECT_EQ(shown, std::vector<std::string>{k.shown});
    }
  }
}

TEST_F(FinalPenaltiesTest, LateDepartures) {
  struct Case {
    const char* what;
    int32_t to;
    int32_t time;
    uint8_t type;
    TDepState state;
    int32_t allowance;
    const char* shown;  // "" none
  };
  const Case cases[] = {
      {"an hour late: 60 - 6 - 2 - 1", kPerth, 540, 1, dsReady, 0,
       "You lose 51 points for late departure of  9.00 to Perth"},
      {"its own allowance", kPerth, 540, 1, dsReady, 10, "You lose 41 points for late departure of  9.00 to Perth"},
      {"type 8: 30 minutes more", kPerth, 540, 8, dsReady, 0,
       "You lose 18 points for late departure of  9.00 to Perth"},
      {"type 6: 5 minutes more", kPerth, 540, 6, dsFormed, 0,
       "You lose 46 points for late departure of  9.00 to Perth"},
      {"type 12: 60 minutes more", kPerth, 420, 12, dsReady, 0,
       "You lose 105 points for late departure of  7.00 to Perth"},
      {"type 10: 120 minutes more", kPerth, 540, 10, dsReady, 0, ""},
      {"just under 500", kPerth, 92, 1, dsReady, 0, "You lose 499 points for late departure of  1.32 to Perth"},
      {"500 or more is not taken", kPerth, 91, 1, dsReady, 0, ""},
      {"only booked", kPerth, 540, 1, dsScheduled, 0, ""},
      {"leaving", kPerth, 540, 1, dsLeaving, 0, ""},
      {"gone", kPerth, 540, 1, dsGone, 0, ""},
      {"to a place within the layout", 15, 540, 1, dsReady, 0, ""},
      {"not yet due", kPerth, 600, 1, dsReady, 0, ""},
  };
  // From the cases: 9.00 seen at 10.00 loses 51, an allowance of 10 takes off 10, and a penalty
  // reaching 500 is dropped: 1.32 loses 499, 1.31 nothing.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    FreshDay();
    Scoring.Score = 0;
    const int32_t d = Departure(k.to, k.time, kStation, k.type);
    // Only the Ready and Formed states are penalised here; Scheduled, Leaving and Gone, a place
    // within the layout and a departure not yet due are not.
    Departures.DepState.Write(d) = k.state;
    Departures.DepLateAllowance.Write(d) = k.allowance;

    const std::vector<std::string> shown = PenaltiesOf();

    if (std::string(k.shown).empty()) {
      EXPECT_TRUE(shown.empty());
    } else {
      EXPECT_EQ(shown, std::vector<std::string>{k.shown});
    }
  }
}

TEST_F(FinalPenaltiesTest, TheArrivalFormingALateDeparture) {
  struct Case {
    const char* what;
    int32_t delay;
    bool arrived;
    const char* shown;
  };
  const Case cases[] = {
      {"came in on time", 0, true, "You lose 51 points for late departure of  9.00 to Perth"},
      {"came in 10 late", 10, true, "You lose 41 points for late departure of  9.00 to Perth"},
      {"came in early", -10, true, "You lose 51 points for late departure of  9.00 to Perth"},
      {"still to come", 0, false, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    FreshDay();
    // A through working: one portion brought by the arrival from Alloa (9)
    // and taken on to Perth.
    const int32_t a1 = Arrival(9, 500, kStation, 1);
    const int32_t a2 = Arrival(9, 520, kStation, 1);
    const int32_t d = Departure(kPerth, 540, kStation, 1);
    Departures.DepState.Write(d) = dsReady;
    // One portion links the departure to arrival a2, so that arrival's delay and whether it has
    // come in bear on the penalty.
    const int32_t p = Portion(0, 0, d, psInTrain);
    Portions.PortionArrival.Write(p) = a2;
    Arrivals.ArrFirstPortion.Write(a2) = p;
    Departures.DepFirstPortion.Write(d) = p;
    Departures.DepPortionCount.Write(d) = 1;
    Arrivals.ArrDelay.Write(a2) = k.delay;
    // The place's next passenger arrival is the one after the last come in.
    Places.PlaceNextPassArrival[9] = k.arrived ? a2 : a1;

    // An arrival 10 late takes 10 off the 51, an early one adds nothing back, and one still to
    // come clears the penalty.
    const std::vector<std::string> shown = PenaltiesOf();

    if (std::string(k.shown).empty()) {
      EXPECT_TRUE(shown.empty());
    } else {
      EXPECT_EQ(shown, std::vector<std::string>{k.shown});
    }
  }
}

TEST_F(FinalPenaltiesTest, LoggedAtTheEndOfTheDayButNotAfterAnEarlyQuit) {
  TempDirectory temp;
  // The log file is written in the current directory, here the temporary one.
  const CurrentDirectoryScope inTemp(temp.Path());
  Settings.LogOn = true;
  const int32_t d = Departure(kPerth, 1700, kStation, 1);
  Departures.DepState.Write(d) = dsReady;

  // Quit at 10.00: penalised (600 - 540 ...) but not logged.
  const int32_t early = Departure(kPerth, 540, kStation, 1);
  Departures.DepState.Write(early) = dsReady;
  // Before the end time the penalty is shown but no log file is written, and logging stays on.
  EXPECT_EQ(PenaltiesOf(), std::vector<std::string>{"You lose 51 points for late departure of  9.00 to Perth"});
  EXPECT_FALSE(std::filesystem::exists(temp.File("GV47LOG.txt")));
  EXPECT_TRUE(Settings.LogOn);

  // The early departure is gone now, so only the one timed 1700 is penalised.
  Departures.DepState.Write(early) = dsGone;
  Clock.GameTime = Clock.SessionEndTime;  // 28.59, the next morning's 04.59
  // 1700 against 1739 is 39 minutes late and loses 30; the log gets its header and one line with
  // the time and points.
  EXPECT_EQ(PenaltiesOf(), std::vector<std::string>{"You lose 30 points for late departure of  4*20 to Perth"});
  EXPECT_EQ(ReadWholeFile(temp.File("GV47LOG.txt")),
            "Score log for GV47\r\n04.59   -30 late departure of  4*20 to Perth\r\n");
  EXPECT_TRUE(Settings.LogOn);
}

// ------------------------------------------------------------ a real day

class ReportOfARealDayTest : public NewGameTest {};

TEST_F(ReportOfARealDayTest, StartOfDayListsEveryEngineOnceAndRatesTheFirstHour) {
  // A weekday at level 15, which the score row shows as level 3.
  StartNewGame(dkWeekday, 15, 47);
  platform.app.SetProgramDir(GLENVARR_PROGRAM_DIR);
  ReportScreen = TReportScreen{};
  ReportScreen.ReportFinal = true;

  DrawReportScreen();

  const int32_t count = ReportScreen.ReportEngineCount;
  // The weekday's start of day stands 37 engines on the layout and its entry roads.
  ASSERT_EQ(count, 37);
  ASSERT_LE(count, kReportGridCapacity);
  std::vector<int32_t> seen;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t c = ReportScreen.ReportGrid[7 + i / 5][1 + i % 5];
    ASSERT_GE(c, 1);
    ASSERT_LE(c, Locos.LocoCount);
    // Each loco is listed once and lies within the roster.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), c), 0) << "loco " << c << " listed twice";
    seen.push_back(c);
    // Its running number shows in its cell.
    std::string number = Locos.LocoNumber[c];
    number.resize(5, ' ');
    // The running number starts two columns into its cell, after the space and the facing glyph,
    // padded to five.
    EXPECT_EQ(canvas().RowText(7 + i / 5, 1 + (i % 5) * 20 + 2, 5), number);
  }
  // 37 engines fill 7 full rows and part of an eighth, so the total sits at 7 + 7 + 2 = 16.
  const int totalRow = 7 + count / 5 + 2;
  EXPECT_EQ(Row(totalRow), "Altogether 37 engines are in or approaching Glenvarr");
  EXPECT_EQ(canvas().RowText(2, 5, 19), "Difficulty level: 3");
  EXPECT_GT(Scoring.PointsTarget, 0);

  // Quitting at once: nothing is late yet, and the first hour rates at least "fair.".
  platform.dialogs.ClearCalls();
  EndSession();
  const std::vector<FormShowing>& showings = platform.forms.Showings();
  ASSERT_FALSE(showings.empty());
  EXPECT_EQ(showings.back().shown.at("Rating").text, "Your rating is fair.");
  // No minutes played is under the first hour, so the per cent is raised to 50, which rates fair.
  EXPECT_EQ(showings.back().shown.at("PerCent").text, " Adjusted score was  50% of target");
  FreeEndSessionDialog();
}

}  // namespace
