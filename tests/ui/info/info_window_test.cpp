/*
 * Tests of the info window, a modal window that shows one of eight info pages on its own recording
 * canvas. The fixture clears the global window state and hooks, then binds a headless modal window
 * double to the window. Showing tests call OpenInfoPage and check the window's size, position,
 * input handling, page painting and clicks; WhileShown callbacks run inside the next showing. Text
 * tests call Reveal to ready the canvas without a showing, then drive the Info writers and read
 * back the recorded cells and the cursor fields in InfoWindow. The last tests check that the info
 * canvas and the main screen keep apart, including while the main screen's writers are lent to the
 * info canvas.
 */
#include "ui/info/info_window.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/services/text_screen.h"
#include "core/tables/game_state.h"
#include "core/tables/input_state.h"
#include "platform/headless/headless_platform.h"
#include "support/headless_screen.h"
#include "ui/screens/diagram_primitives.h"

namespace platform {
// Lets gtest print a Colour in failure messages as its three components, (r, g, b).
inline void PrintTo(const Colour& c, std::ostream* os) {
  *os << "(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ")";
}
}  // namespace platform

namespace {

using platform::MouseButton;
using platform::headless::HeadlessModalWindow;
using platform::headless::RecordingCanvas;

// Every page, in the order the loops below go through them for painters and clicks.
const std::vector<TInfoPage> kAllPages = {ipDepartureDetails, ipArrivalDetails, ipLocosInLocation, ipLocationContents,
                                          ipCouplingPage,     ipLocoLocation,   ipRecentMessages,  ipShedDuties};

// The main screen bound at 8 x 16 pixel cells (HeadlessScreenTest) and the
// info window bound to a modal window double of its own.
class InfoWindowTest : public HeadlessScreenTest {
 protected:
  // Reset before binding, so window state or hooks left by another test do not reach this one's
  // double.
  InfoWindowTest() {
    ResetInfoWindow();
    BindInfoWindow(info);
  }
  // Hooks set by the tests capture test locals by reference; resetting here drops them before
  // those locals are gone.
  ~InfoWindowTest() override { ResetInfoWindow(); }

  // Default-constructed values clear every field of the window's state and every hook at once.
  static void ResetInfoWindow() {
    InfoWindow = TInfoWindow{};
    InfoWindowHooks = TInfoWindowHooks{};
  }

  // The canvas made ready for page as at a showing, without showing it.
  void Reveal(TInfoPage page) {
    // The page is set first so that FormReveal readies the canvas for that page, as a showing
    // would.
    InfoWindow.InfoPage = page;
    TGV47info::FormReveal();
  }

  // The info window's own recording canvas, kept apart from canvas(), the main screen's.
  RecordingCanvas& page() { return info.Recording(); }

  HeadlessModalWindow info;
};

// ------------------------------------------------------------ window

TEST_F(InfoWindowTest, EachPageSizesThePageAreaAndPlacesTheWindowAtTheRightOfTheDisplay) {
  // A 9 x 16 pixel cell on a 1920 x 1080 display.
  TextScreen.CellWidth = 9;
  // A 9-pixel cell, not the fixture's 8, so the widths show the cell width at work: 80 columns
  // give 80 × 9 + 5 = 725 and 100 give 905; heights are rows × 16 + 30, as 20 × 16 + 30 = 350.
  TextScreen.CellHeight = 16;
  platform.app.SetDisplaySize(1920, 1080);
  struct Case {
    TInfoPage page;
    int width, height;            // the page area = the client area
    int outerWidth, outerHeight;  // + 20 and + 40
    int left, top;
    int helpContext;
  };
  // The tabled positions follow left = 1920 - outer width - 50 and top = (1080 - outer height) /
  // 2: for 745 x 390 that is 1125 and 345.
  const Case cases[] = {
      {ipDepartureDetails, 725, 350, 745, 390, 1125, 345, 171}, {ipArrivalDetails, 725, 350, 745, 390, 1125, 345, 181},
      {ipLocosInLocation, 725, 270, 745, 310, 1125, 385, 191},  {ipLocationContents, 905, 478, 925, 518, 945, 281, 201},
      {ipCouplingPage, 905, 478, 925, 518, 945, 281, 221},      {ipLocoLocation, 725, 190, 745, 230, 1125, 425, 211},
      {ipRecentMessages, 725, 382, 745, 422, 1125, 329, 225},   {ipShedDuties, 905, 478, 925, 518, 945, 281, 262},
  };
  for (const Case& c : cases) {
    // Labels any failure inside the loop with the page it came from.
    SCOPED_TRACE(testing::Message() << "page " << int{c.page});
    OpenInfoPage(c.page);
    EXPECT_EQ(info.ClientWidth(), c.width);
    EXPECT_EQ(info.ClientHeight(), c.height);
    EXPECT_EQ(InfoWindow.InfoPageWidth, c.width);
    EXPECT_EQ(InfoWindow.InfoPageHeight, c.height);
    EXPECT_EQ(InfoWindow.InfoWindowWidth, c.outerWidth);
    EXPECT_EQ(InfoWindow.InfoWindowHeight, c.outerHeight);
    EXPECT_EQ(info.Left(), c.left);
    EXPECT_EQ(info.Top(), c.top);
    EXPECT_EQ(info.HelpContext(), c.helpContext);
    EXPECT_EQ(InfoWindow.InfoHelpContext, c.helpContext);
    // The button stays at left 264 and sits 10 pixels above the bottom.
    const HeadlessModalWindow::Button& button = info.CloseButton();
    EXPECT_EQ(button.caption, "&Close");
    EXPECT_EQ(button.left, 264);
    EXPECT_EQ(button.top, c.height - 25 - 10);
    EXPECT_EQ(button.width, 65);
    EXPECT_EQ(button.height, 25);
  }
  // Eight openings give eight showings, and the caption does not change with the page.
  EXPECT_EQ(info.Caption(), "GV47info");
  EXPECT_EQ(info.Showings(), 8);
}

TEST_F(InfoWindowTest, WhileTheWindowIsUpTheMainWindowTakesNoInputAndClosingGivesItBack) {
  // Each flag starts opposite to where the showing should leave it, so every change is seen.
  Input.InputEnabled = true;
  Loop.DialogOpen = false;
  Loop.RedrawAll = false;
  int repaints = 0;
  InfoWindowHooks.RepaintMainWindow = [&] { ++repaints; };
  bool checked = false;
  // The callback runs inside the next showing, while the window is up, so it sees the main
  // window's state during it.
  info.WhileShown([&] {
    checked = true;
    EXPECT_TRUE(info.Visible());
    EXPECT_TRUE(Loop.DialogOpen);
    EXPECT_FALSE(Input.InputEnabled);
    EXPECT_EQ(repaints, 0);
  });
  OpenInfoPage(ipRecentMessages);
  EXPECT_TRUE(checked);
  EXPECT_FALSE(info.Visible());
  EXPECT_FALSE(Loop.DialogOpen);
  EXPECT_TRUE(Input.InputEnabled);
  // Closing asks for a full redraw and calls the repaint hook once.
  EXPECT_TRUE(Loop.RedrawAll);
  EXPECT_EQ(repaints, 1);
  EXPECT_EQ(InfoWindow.InfoPage, ipRecentMessages);
}

TEST_F(InfoWindowTest, ThePageInfoPageNamesIsPaintedWithTheCurrentRoadOnceTheDisplayIsReady) {
  std::vector<std::pair<int, int32_t>> painted;
  for (TInfoPage p : kAllPages) {
    // Each painter records which page it drew and with which road, so a painter called for the
    // wrong page shows up in painted.
    InfoWindowHooks.PagePainters[p] = [&painted, p](int32_t road) { painted.emplace_back(p, road); };
  }
  MoveCommand.CurrentRoad = 70;

  // With the display not ready the showing paints nothing.
  Loop.DisplayReady = false;
  OpenInfoPage(ipLocationContents);
  EXPECT_TRUE(painted.empty());

  Loop.DisplayReady = true;
  info.WhileShown([&] {
    // An ASSERT here leaves only the callback on failure, so the checks after the showing still
    // run.
    ASSERT_FALSE(painted.empty());
    painted.clear();
    // Activation draws the page again from the game state.
    info.PlayerActivate();
    EXPECT_EQ(painted, (std::vector<std::pair<int, int32_t>>{{ipLocationContents, 70}}));
  });
  OpenInfoPage(ipLocationContents);
  // Every painting of this second showing, the first and the one on activation, is of the page
  // asked for.
  for (const auto& [p, road] : painted) EXPECT_EQ(p, ipLocationContents);
}

TEST_F(InfoWindowTest, APageWithNoPainterIsDrawnEmpty) {
  Loop.DisplayReady = true;
  Reveal(ipLocoLocation);
  // Navy and the leftover text come from an earlier reveal; the showing clears both, which the
  // blank row and black background prove.
  InfoSetBackColour(kNavy);
  page().TextOut(0, 0, "left over from the last page");
  OpenInfoPage(ipLocoLocation);
  EXPECT_EQ(page().TrimmedRow(1), "");
  EXPECT_EQ(page().At(1, 1).back, kBlack);
}

TEST_F(InfoWindowTest, OnlyTheCouplingPageTakesClicks) {
  int toggles = 0;
  InfoWindowHooks.ToggleCouplingAtLine = [&] { ++toggles; };
  for (TInfoPage p : kAllPages) {
    SCOPED_TRACE(testing::Message() << "page " << int{p});
    toggles = 0;
    // -7 is no line number, so it stays wherever a page does not take the click.
    InfoWindow.InfoClickRow = -7;
    std::vector<int32_t> rows;
    info.WhileShown([&] {
      // Line 1 is the top line: y = 0..15 is line 1, y = 40 line 3.
      info.PlayerMouseDown(MouseButton::Left, 5, 40);
      rows.push_back(InfoWindow.InfoClickRow);
      info.PlayerMouseDown(MouseButton::Right, 300, 15);
      rows.push_back(InfoWindow.InfoClickRow);
    });
    OpenInfoPage(p);
    if (p == ipCouplingPage) {
      EXPECT_EQ(rows, (std::vector<int32_t>{3, 1}));
      EXPECT_EQ(toggles, 2);
    } else {
      EXPECT_EQ(rows, (std::vector<int32_t>{-7, -7}));
      EXPECT_EQ(toggles, 0);
    }
  }
}

TEST_F(InfoWindowTest, ClosingTheCouplingPageAppliesItsChangesWhileTheWindowIsStillUp) {
  std::vector<bool> visibleWhenApplied;
  // Records whether the window was still visible at the moment the changes were applied.
  InfoWindowHooks.ApplyCouplingChanges = [&] { visibleWhenApplied.push_back(info.Visible()); };
  OpenInfoPage(ipLocosInLocation);
  // Closing a page other than the coupling page applies nothing.
  EXPECT_TRUE(visibleWhenApplied.empty());
  // Closed by the window's own close box this time.
  info.WhileShown([&] { info.Close(); });
  OpenInfoPage(ipCouplingPage);
  EXPECT_EQ(visibleWhenApplied, std::vector<bool>{true});
  EXPECT_FALSE(info.Visible());
  // CloseQuery lets the close go ahead.
  EXPECT_TRUE(TGV47info::CloseQuery());
}

TEST_F(InfoWindowTest, OnlyTheProgramSizesTheWindowAndOnlyWhileItReveals) {
  OpenInfoPage(ipRecentMessages);
  const int width = info.ClientWidth();
  const int height = info.ClientHeight();
  // The form refuses resizing, so a size set from outside is dropped.
  EXPECT_FALSE(TGV47info::FormCanResize());
  info.SetClientSize(width + 100, height + 50);
  EXPECT_EQ(info.ClientWidth(), width);
  EXPECT_EQ(info.ClientHeight(), height);
  // The next showing sizes it for its page.
  OpenInfoPage(ipShedDuties);
  // The fixture's 8 x 16 cells: 100 columns and 28 rows give 805 x 478.
  EXPECT_EQ(info.ClientWidth(), 100 * 8 + 5);
  EXPECT_EQ(info.ClientHeight(), 28 * 16 + 30);
}

TEST_F(InfoWindowTest, ThePageIsDrawnInTheScreenFontOrInTheFallbackWhenItIsLost) {
  Reveal(ipRecentMessages);
  EXPECT_EQ(page().FontFamily(), kScreenFontName);
  // The screen font is asked for at 10 points.
  EXPECT_EQ(page().FontPoints(), 10);
  // With the screen font reported missing, the next reveal takes the fallback family and writing
  // still lands in row 1.
  page().SetFamilyAvailable(kScreenFontName, false);
  Reveal(ipRecentMessages);
  EXPECT_EQ(page().FontFamily(), platform::kFallbackFixedFamily);
  InfoGotoColRow(1, 1);
  InfoWrite("seen");
  EXPECT_EQ(page().TrimmedRow(1), "seen");
}

// ------------------------------------------------------------ text canvas

TEST_F(InfoWindowTest, TextPastThePageWidthMovesOnlyTheCursorToTheNextLine) {
  Reveal(ipDepartureDetails);  // 80 columns of 8 pixels: wrap limit 645
  struct Case {
    int32_t col;
    size_t length;
    int32_t line;
    int32_t x;
  };
  const Case cases[] = {
      {1, 80, 1, 640},  // at the limit: no wrap
      {1, 81, 2, 3},    // 648 - 645
      {1, 85, 2, 35},   // 5 cells less 5 pixels
      {41, 200, 3, 630},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " characters from column " << c.col);
    page().ClearRecord();
    InfoGotoColRow(c.col, 1);
    const std::string text(c.length, 'x');
    InfoWrite(text);
    EXPECT_EQ(InfoWindow.InfoCursorLine, c.line);
    EXPECT_EQ(InfoWindow.InfoCursorX, c.x);
    // Cursor y is the top of its line, (line - 1) × 16.
    EXPECT_EQ(InfoWindow.InfoCursorY, (c.line - 1) * 16);
    // Drawn in one piece where the cursor stood.
    ASSERT_EQ(page().Texts().size(), 1u);
    EXPECT_EQ(page().Texts()[0].text, text);
    EXPECT_EQ(page().Texts()[0].at, (platform::Point{(c.col - 1) * 8, 0}));
  }
}

TEST_F(InfoWindowTest, RowOneIsTheTopOfTheWindowAndLinesCountFromIt) {
  Reveal(ipRecentMessages);
  InfoGotoColRow(3, 2);
  // Column 3, row 2 is at ((3 - 1) × 8, (2 - 1) × 16).
  EXPECT_EQ(page().PenPos(), (platform::Point{16, 16}));
  InfoWriteLine("abc");
  EXPECT_EQ(page().TrimmedRow(2), "  abc");
  // WriteLine leaves the pen at the start of the next line, as NewLine does after Write.
  EXPECT_EQ(InfoWindow.InfoCursorLine, 3);
  EXPECT_EQ(page().PenPos(), (platform::Point{0, 32}));
  InfoWrite("de");
  InfoNewLine();
  EXPECT_EQ(InfoWindow.InfoCursorLine, 4);
  EXPECT_EQ(page().PenPos(), (platform::Point{0, 48}));
  InfoWrite("f");
  EXPECT_EQ(page().TrimmedRow(3), "de");
  EXPECT_EQ(page().TrimmedRow(4), "f");
}

TEST_F(InfoWindowTest, HalfALineDownIsTheLowerHalfOfAnOddLine) {
  TextScreen.CellHeight = 31;
  Reveal(ipCouplingPage);
  InfoGotoColRow(4, 2);
  InfoHalfLineDown();
  // Half the 31-pixel cell truncates to 15; only y moves, so the line number stays 2.
  EXPECT_EQ(InfoWindow.InfoCursorY, 31 + 15);
  EXPECT_EQ(InfoWindow.InfoCursorX, 3 * 8);
  EXPECT_EQ(InfoWindow.InfoCursorLine, 2);
  EXPECT_EQ(page().PenPos(), (platform::Point{24, 46}));
}

TEST_F(InfoWindowTest, EachColourSchemeWritesItsColours) {
  Reveal(ipRecentMessages);
  struct Case {
    const char* name;
    void (*select)();
    Colour text;
    Colour back;
  };
  const Case cases[] = {
      {"normal", InfoNormalColours, {255, 255, 255}, {0, 0, 0}},
      {"heading", InfoHeadingColours, {255, 255, 255}, {0, 0, 139}},
      {"mark", InfoMarkColours, {255, 255, 255}, {160, 80, 0}},
  };
  int32_t col = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each scheme sets both colours; the column moves by two per case because each case writes X
    // and Y.
    c.select();
    InfoGotoColRow(col, 1);
    InfoWrite("X");
    EXPECT_EQ(page().At(col, 1).text, c.text);
    EXPECT_EQ(page().At(col, 1).back, c.back);
    // A text colour of its own keeps the scheme's background.
    InfoSetTextColour(kGreen);
    InfoWrite("Y");
    EXPECT_EQ(page().At(col + 1, 1).text, kGreen);
    EXPECT_EQ(page().At(col + 1, 1).back, c.back);
    EXPECT_EQ(page().PenColour(), kGreen);
    col += 2;
  }
}

TEST_F(InfoWindowTest, ClearingThePageBlacksThePageAreaAndStartsAtTheTop) {
  Reveal(ipDepartureDetails);  // 645 x 350 pixels: 81 columns, 22 rows of cells
  InfoMarkColours();
  // Thirty rows of 100 characters overrun the page area both ways, so the edges of the clear show.
  for (int32_t row = 1; row <= 30; ++row) page().TextOut(0, (row - 1) * 16, std::string(100, 'x'));
  InfoGotoColRow(40, 12);
  InfoClearPage();
  // Columns 1 to 81 and rows 1 to 22 are every cell the 645 x 350 area touches, since 645 / 8 and
  // 350 / 16 both round up.
  EXPECT_EQ(page().RowText(1, 1, 81), std::string(81, ' '));
  EXPECT_EQ(page().RowText(22, 1, 81), std::string(81, ' '));
  EXPECT_EQ(page().At(81, 22).back, kBlack);
  // Past column 81 and below row 22 the old text is kept.
  EXPECT_EQ(page().RowText(22, 82), std::string(19, 'x'));
  EXPECT_EQ(page().RowText(23), std::string(100, 'x'));
  EXPECT_EQ(InfoWindow.InfoCursorX, 0);
  EXPECT_EQ(InfoWindow.InfoCursorY, 0);
  EXPECT_EQ(InfoWindow.InfoCursorLine, 1);
  // The clear also puts back the normal colours, though mark colours were selected.
  EXPECT_EQ(page().TextColour(), kWhite);
  EXPECT_EQ(page().BackColour(), kBlack);
}

TEST_F(InfoWindowTest, TheInfoCanvasAndTheMainScreenAreSeparate) {
  Reveal(ipRecentMessages);
  page().ClearRecord();
  // The main screen's writers leave the info canvas untouched.
  GotoCell(1, 1);
  WriteText("MAIN");
  EXPECT_TRUE(page().Texts().empty());
  EXPECT_EQ(page().TrimmedRow(1), "");

  // The main cursor and text count are kept to show that the info writers move neither.
  const TTextCursor mainCursor = TextCursor;
  const size_t mainTexts = canvas().Texts().size();
  InfoGotoColRow(1, 1);
  InfoWrite("INFO");
  InfoWriteLine(" and more");
  EXPECT_EQ(page().TrimmedRow(1), "INFO and more");
  EXPECT_EQ(Row(1), "MAIN");
  EXPECT_EQ(canvas().Texts().size(), mainTexts);
  EXPECT_EQ(TextCursor.CursorX, mainCursor.CursorX);
  EXPECT_EQ(TextCursor.CursorY, mainCursor.CursorY);
  EXPECT_EQ(TextCursor.CursorRow, mainCursor.CursorRow);
}

TEST_F(InfoWindowTest, LentToTheInfoCanvasTheMainScreenWritersDrawThereAndLeaveTheMainScreenAsItWas) {
  Reveal(ipDepartureDetails);
  GotoCell(10, 20);
  // A cursor saved before the lend shows that the lend leaves the saved one alone.
  SaveCursor();
  GotoCell(12, 21);
  const TTextCursor mainCursor = TextCursor;
  const int32_t panel = TextScreen.PanelHeight;
  const int32_t width = TextScreen.ScreenWidthPx;
  const size_t mainTexts = canvas().Texts().size();

  InfoGotoColRow(5, 3);
  // Inside the lend the main screen's writers start from the info cursor, column 5 of row 3.
  InfoDrawWithScreenWriters([] {
    WriteText("lent");
    WriteBlanksInPlace(3);
    // Row 30 is a message row of the main screen; nothing is kept from here.
    GotoCell(2, 30);
    WriteText("row30");
    GotoCell(1, 4);
    WriteText(std::string(85, 'w'));
  });
  EXPECT_EQ(page().TrimmedRow(3), "    lent");
  EXPECT_EQ(page().TrimmedRow(30), " row30");
  // The info wrap limit, not the main screen's.
  EXPECT_EQ(InfoWindow.InfoCursorLine, 5);
  EXPECT_EQ(InfoWindow.InfoCursorX, 35);
  EXPECT_EQ(InfoWindow.InfoCursorY, 4 * 16);

  // After the lend the main canvas has no new text, no message line, the same panel height and
  // width, and Screen() is the main canvas again.
  EXPECT_EQ(canvas().Texts().size(), mainTexts);
  EXPECT_EQ(TextScreen.MessageLine1, "");
  EXPECT_EQ(TextScreen.PanelHeight, panel);
  EXPECT_EQ(TextScreen.ScreenWidthPx, width);
  EXPECT_EQ(&Screen(), &canvas());
  EXPECT_EQ(TextCursor.CursorX, mainCursor.CursorX);
  EXPECT_EQ(TextCursor.CursorRow, mainCursor.CursorRow);
  // The saved cursor survived the lend: restoring returns row 20.
  RestoreCursor();
  EXPECT_EQ(TextCursor.CursorRow, 20);
}

}  // namespace
