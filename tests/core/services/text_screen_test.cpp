/*
 * Tests the text-screen service on a headless canvas: cell geometry from the font, window sizing,
 * cursor movement and wrapping, blank filling, the saved cursor, capture of message rows 30 to 32,
 * colour schemes, clearing and cell bars. GotoCell takes 1-based columns and rows, while the
 * cursor is held in pixels as CursorX and CursorY plus a row number. Column c starts at x (c - 1)
 * * 8 and row r at y 32 + (r - 1) * 16 with the default font, and the canvas reads back text and
 * colours per cell.
 */
#include "core/services/text_screen.h"

#include <gtest/gtest.h>

#include "support/headless_screen.h"

namespace {

using TextScreenTest = HeadlessScreenTest;
using platform::Colour;

TEST_F(TextScreenTest, CellGeometryFollowsTheFont) {
  // With the default font size of 10, cells are 8 by 16 px, the panel is two cells high, and the
  // screen is 100 columns plus 10 px wide and 32 rows plus the panel plus 5 px high.
  EXPECT_EQ(canvas().FontFamily(), "VORT");
  EXPECT_EQ(canvas().FontPoints(), 10);
  EXPECT_EQ(canvas().PenWidth(), 2);
  EXPECT_EQ(TextScreen.CellWidth, 8);
  EXPECT_EQ(TextScreen.CellHeight, 16);
  EXPECT_EQ(TextScreen.HalfCellHeight, 8);
  EXPECT_EQ(TextScreen.PanelHeight, 32);
  EXPECT_EQ(TextScreen.ScreenWidthPx, 100 * 8 + 10);
  EXPECT_EQ(TextScreen.ScreenHeightPx, 32 * 16 + 32 + 5);
}

TEST_F(TextScreenTest, SetUpScreenFontSizesAndCentresTheWindow) {
  platform.app.SetDisplaySize(1000, 700);
  // The client area becomes 810 by 549 and is centred on the 1000 by 700 display by integer
  // division: left 95, top 75.
  SetUpScreenFont();
  EXPECT_EQ(platform.window.ClientWidth(), 810);
  EXPECT_EQ(platform.window.ClientHeight(), 549);
  EXPECT_EQ(platform.window.Left(), (1000 - 810) / 2);
  EXPECT_EQ(platform.window.Top(), (700 - 549) / 2);
  EXPECT_FALSE(TextScreen.ResizeAllowed);
}

TEST_F(TextScreenTest, MissingFontIsReportedAndFallsBackToAUsableCell) {
  // With the font family unavailable, exactly one dialog is shown and the cell still gets a
  // positive size, with the panel still two cells high.
  canvas().SetFamilyAvailable("VORT", false);
  SetUpScreenFont();
  ASSERT_EQ(platform.dialogs.Calls().size(), 1u);
  EXPECT_NE(platform.dialogs.Calls()[0].text.find("Windows has lost the Font file"), std::string::npos);
  EXPECT_GT(TextScreen.CellWidth, 0);
  EXPECT_GT(TextScreen.CellHeight, 0);
  EXPECT_EQ(TextScreen.PanelHeight, 2 * TextScreen.CellHeight);
}

TEST_F(TextScreenTest, FontSizeZeroStillGivesCellsToDivideBy) {
  // A zero font size must still leave both cell sides positive, since positions are divided by
  // them.
  TextScreen.FontSize = 0;
  SetUpScreenFont();
  EXPECT_GT(TextScreen.CellWidth, 0);
  EXPECT_GT(TextScreen.CellHeight, 0);
}

TEST_F(TextScreenTest, WriteTextDrawsAtTheCursorInTheCurrentColours) {
  GotoCell(5, 3);
  UseHighlightColours();
  // Column 5 starts at x 32, so after five 8 px characters CursorX is 72 (9 * 8) on row 3, and
  // every cell of the text takes the highlight colours.
  WriteText("Perth");
  EXPECT_EQ(canvas().RowText(3, 5, 5), "Perth");
  EXPECT_EQ(canvas().At(5, 3).text, kWhite);
  EXPECT_EQ(canvas().At(9, 3).back, kNavy);
  EXPECT_EQ(TextCursor.CursorX, 9 * 8);
  EXPECT_EQ(TextCursor.CursorRow, 3);
  // The pen is left where the text output leaves it: at the end of the text.
  EXPECT_EQ(canvas().PenPos(), (platform::Point{9 * 8, 32 + 2 * 16}));
}

TEST_F(TextScreenTest, WrapMovesTheCursorOnlyWhenTheTextEndsPastTheWidth) {
  GotoCell(1, 5);
  // From column 1, 100 characters end at 800 px, the width minus 10, which is not past the width,
  // so the row stays 5.
  WriteText(std::string(100, 'x'));
  EXPECT_EQ(TextCursor.CursorX, TextScreen.ScreenWidthPx - 10);
  EXPECT_EQ(TextCursor.CursorRow, 5);

  GotoCell(1, 5);
  WriteText(std::string(103, 'x'));  // 824 px: 14 past the 810 px width
  // Past the width the cursor moves to the next row, with X set to the overflow, 824 - 810 = 14,
  // and Y set to row 6's top.
  EXPECT_EQ(TextCursor.CursorRow, 6);
  EXPECT_EQ(TextCursor.CursorX, 14);
  EXPECT_EQ(TextCursor.CursorY, 32 + 5 * 16);
  // What did not fit is cut off, never drawn on the next row.
  EXPECT_EQ(Row(6), "");
}

TEST_F(TextScreenTest, WriteBlanksWritesPiecesOfSixty) {
  struct Case {
    int n;
    std::vector<size_t> pieces;
  };
  // Zero and negative counts draw nothing; otherwise blanks are drawn in pieces of at most 60, so
  // 121 gives 60, 60 and 1.
  const Case cases[] = {{0, {}}, {-3, {}}, {1, {1}}, {60, {60}}, {61, {60, 1}}, {120, {60, 60}}, {121, {60, 60, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    canvas().ClearRecord();
    GotoCell(1, 2);
    WriteBlanks(c.n);
    std::vector<size_t> pieces;
    for (const auto& draw : canvas().Texts()) {
      EXPECT_EQ(draw.text.find_first_not_of(' '), std::string::npos);
      pieces.push_back(draw.text.size());
    }
    EXPECT_EQ(pieces, c.pieces);
  }
}

TEST_F(TextScreenTest, WriteBlanksInPlaceLeavesTheCursor) {
  GotoCell(3, 4);
  WriteText("abcdef");
  GotoCell(4, 4);
  // Two blanks from column 4 overwrite "bc", but the cursor and pen go back to column 4's x of 24
  // on row 4.
  WriteBlanksInPlace(2);
  EXPECT_EQ(canvas().RowText(4, 3, 6), "a  def");
  EXPECT_EQ(TextCursor.CursorX, 3 * 8);
  EXPECT_EQ(TextCursor.CursorRow, 4);
  EXPECT_EQ(canvas().PenPos(), (platform::Point{3 * 8, 32 + 3 * 16}));
}

TEST_F(TextScreenTest, OnlyTheLastSavedCursorIsRestored) {
  GotoCell(2, 2);
  SaveCursor();
  GotoCell(7, 9);
  SaveCursor();
  GotoCell(50, 20);
  // The second SaveCursor overwrites the first, so RestoreCursor returns to column 7 (x 48) of row
  // 9, not to column 2.
  RestoreCursor();
  EXPECT_EQ(TextCursor.CursorX, 6 * 8);
  EXPECT_EQ(TextCursor.CursorRow, 9);
}

TEST_F(TextScreenTest, WriteTextLineAndNewTextLineStartTheNextRow) {
  GotoCell(10, 7);
  // WriteTextLine ends at x 0 of the next row; CursorY 32 + 7 * 16 is row 8's top, because row 1
  // starts at the panel height.
  WriteTextLine("Up Yard");
  EXPECT_EQ(TextCursor.CursorX, 0);
  EXPECT_EQ(TextCursor.CursorRow, 8);
  EXPECT_EQ(TextCursor.CursorY, 32 + 7 * 16);
  NewTextLine();
  EXPECT_EQ(TextCursor.CursorRow, 9);
  EXPECT_EQ(canvas().PenPos(), (platform::Point{0, 32 + 8 * 16}));
}

TEST_F(TextScreenTest, MessageRowsAreCapturedInTheOrderWritten) {
  // Text on rows 30 to 32 is appended to MessageLine1 to MessageLine3 in writing order, with
  // nothing added for skipped columns: "Train" at column 1 and "due" at column 40 give "Traindue".
  GotoCell(1, 31);
  WriteText("Train");
  GotoCell(40, 31);
  WriteText("due");
  EXPECT_EQ(TextScreen.MessageLine2, "Traindue");
  GotoCell(1, 30);
  WriteText("one");
  GotoCell(1, 32);
  WriteText("three");
  EXPECT_EQ(TextScreen.MessageLine1, "one");
  EXPECT_EQ(TextScreen.MessageLine3, "three");
}

TEST_F(TextScreenTest, RowsAboveTheMessageRowsAreNotCaptured) {
  GotoCell(1, 29);
  WriteText("not a message");
  NewTextLine();
  EXPECT_EQ(TextScreen.MessageLine1, "");
}

TEST_F(TextScreenTest, CaptureFollowsTheRowAfterTheWrap) {
  // Drawn on row 29 but the cursor wraps onto row 30, which captures it.
  GotoCell(90, 29);
  WriteText("0123456789ABCDEFGHIJ");
  // Column 90 starts at x 712, and 20 characters end at 872, past 810, so the cursor wraps to row
  // 30 and that row's capture takes the whole string.
  EXPECT_EQ(TextCursor.CursorRow, 30);
  EXPECT_EQ(TextScreen.MessageLine1, "0123456789ABCDEFGHIJ");
}

TEST_F(TextScreenTest, CaptureKeepsAtMost120Characters) {
  GotoCell(1, 31);
  WriteText(std::string(60, 'a'));
  GotoCell(1, 31);
  WriteText(std::string(70, 'b'));
  // After 60 "a"s only 60 of the 70 "b"s fit under the 120-character cap.
  EXPECT_EQ(TextScreen.MessageLine2, std::string(60, 'a') + std::string(60, 'b'));
}

TEST_F(TextScreenTest, ColourSchemes) {
  struct Case {
    const char* name;
    void (*use)();
    Colour text;
    Colour back;
  };
  // Every scheme sets the pen to its text colour as well as the text, along with the background,
  // given as RGB triples.
  const Case cases[] = {
      {"normal", UseNormalColours, {192, 192, 192}, {0, 0, 0}},
      {"highlight", UseHighlightColours, {255, 255, 255}, {0, 0, 139}},
      {"notice", UseNoticeColours, {255, 255, 255}, {160, 80, 0}},
      {"alarm", UseAlarmColours, {255, 255, 255}, {255, 40, 40}},
      {"inverse", UseInverseColours, {160, 32, 32}, {255, 255, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.use();
    EXPECT_EQ(canvas().TextColour(), c.text);
    EXPECT_EQ(canvas().PenColour(), c.text);
    EXPECT_EQ(canvas().BackColour(), c.back);
  }
}

TEST_F(TextScreenTest, SetTextColourSetsPenToo_SetBackColourOnlyBackground) {
  SetTextColour({1, 2, 3});
  SetBackColour({4, 5, 6});
  EXPECT_EQ(canvas().TextColour(), (Colour{1, 2, 3}));
  EXPECT_EQ(canvas().PenColour(), (Colour{1, 2, 3}));
  EXPECT_EQ(canvas().BackColour(), (Colour{4, 5, 6}));
}

TEST_F(TextScreenTest, ClearScreenBlacksOutBelowThePanelAndGoesHome) {
  GotoCell(5, 10);
  UseAlarmColours();
  WriteText("ALARM");
  // ClearScreen paints the text area black, puts the cursor at x 0 and y PanelHeight on row 1, and
  // replaces the alarm colours with silver text.
  ClearScreen();
  EXPECT_EQ(Row(10), "");
  EXPECT_EQ(canvas().At(5, 10).back, kBlack);
  EXPECT_EQ(TextCursor.CursorRow, 1);
  EXPECT_EQ(TextCursor.CursorX, 0);
  EXPECT_EQ(TextCursor.CursorY, TextScreen.PanelHeight);
  EXPECT_EQ(canvas().TextColour(), kSilver);
}

TEST_F(TextScreenTest, DrawCellBarCoversExactlyItsCells) {
  // A 3-cell bar from column 10 of row 4 greys columns 10 to 12 only, and the background colour is
  // black again afterwards.
  DrawCellBar(10, 4, 3);
  EXPECT_EQ(canvas().At(9, 4).back, kBlack);
  EXPECT_EQ(canvas().At(10, 4).back, kCellBarGrey);
  EXPECT_EQ(canvas().At(12, 4).back, kCellBarGrey);
  EXPECT_EQ(canvas().At(13, 4).back, kBlack);
  EXPECT_EQ(canvas().At(10, 3).back, kBlack);
  EXPECT_EQ(canvas().At(10, 5).back, kBlack);
  EXPECT_EQ(canvas().BackColour(), kBlack);
}

TEST(FormatTwoDigits, GivesTwoDigits) {
  EXPECT_EQ(FormatTwoDigits(0), "00");
  EXPECT_EQ(FormatTwoDigits(7), "07");
  EXPECT_EQ(FormatTwoDigits(42), "42");
  EXPECT_EQ(FormatTwoDigits(99), "99");
}

}  // namespace
