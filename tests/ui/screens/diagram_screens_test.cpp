/*
 * Checks the diagram screens by drawing them on a headless canvas after a new weekday game has
 * started. The checks cover fixed texts and their colours, link hot spots, the key legend, track
 * colours driven by route element timers, other areas' elements on border roads, alert-level key
 * colours, the staff label, the status panel, drawing without counted changes, out-of-range screen
 * numbers, and roads shown on two screens. Tests write the global tables (element timers, roads,
 * alerts, staff timers) directly, then call Draw or Picture. These clear the canvas record before
 * drawing, so what is read back belongs to one screen only. A parameterised suite runs the
 * per-screen checks once for each of the five areas.
 */
#include "ui/screens/diagram_screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/rules/sim_step.h"
#include "core/services/text_screen.h"
#include "core/tables/game_state.h"
#include "core/tables/input_state.h"
#include "daydata/new_game.h"
#include "movement/area_plans.h"
#include "movement/route_dispatch.h"
#include "ui/info/arrivals_board.h"
#include "ui/info/departure_board.h"
#include "ui/screens/click_regions.h"
#include "ui/screens/diagram_primitives.h"
#include "ui/screens/main_window_texts.h"

namespace platform {
// Lets gtest failure messages show a colour as three numbers; int{} makes each component print as
// a number rather than as a character.
inline void PrintTo(const Colour& c, std::ostream* os) {
  *os << "(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ")";
}
}  // namespace platform

namespace {

using platform::Point;
using platform::headless::Cell;
using platform::headless::DrawnLine;

// Any screen number other than the first four falls through to the Collieries plan, so this is
// only meaningful for the five area numbers.
const TAreaPlan& PlanOf(int32_t screen) {
  switch (screen) {
    case arNorth: return NorthPlan();
    case arMiddle: return MiddlePlan();
    case arSouth: return SouthPlan();
    case arJunction: return JunctionPlan();
    default: return CollieriesPlan();
  }
}

// Everything the screen shows: every cell and every line, in drawing order.
struct TPicture {
  // Filled row by row from (1, 1), so two pictures of the same canvas size line up cell for cell.
  std::vector<Cell> Cells;
  std::vector<DrawnLine> Lines;
};

// Two cells match when character, text colour and background all match.
bool SameCell(const Cell& a, const Cell& b) { return a.ch == b.ch && a.text == b.text && a.back == b.back; }
// Two drawn lines match on both end points, colour and pen width.
bool SameLine(const DrawnLine& a, const DrawnLine& b) {
  return a.from == b.from && a.to == b.to && a.colour == b.colour && a.width == b.width;
}

// Picks the expected colours: Title is cyan on black, Link is white on brown, Plain is silver on
// black.
enum TTextLook { Title, Link, Plain };

// Col and Row are one-based cell positions. Text keeps its padding spaces, which are checked only
// for their background.
struct TFixedText {
  int32_t Screen;
  int32_t Col;
  int32_t Row;
  const char* Text;
  TTextLook Look;
};

// The fixed texts of every screen as the player reads them.
constexpr TFixedText FixedTexts[] = {
    {arNorth, 81, 1, "Glenvarr North", Title},
    {arNorth, 94, 9, "Middle", Link},
    {arNorth, 94, 10, "  --->", Link},
    {arNorth, 9, 5, "Shore Road", Link},
    {arNorth, 9, 6, "  Roster  ", Link},
    {arNorth, 9, 7, "  Board   ", Link},
    {arNorth, 53, 1, "Shore Road Goods", Plain},
    {arNorth, 39, 11, "Shore Road Shed", Plain},
    {arNorth, 2, 24, "Wagon Repair Shop", Plain},
    {arNorth, 2, 20, "(Cowpark Shed)", Plain},
    {arNorth, 41, 26, "Cowpark Goods", Plain},
    {arNorth, 2, 9, "To Alloa &", Plain},
    {arNorth, 2, 10, "   Dunfermline", Plain},
    {arNorth, 2, 11, "<---", Plain},
    {arNorth, 2, 15, "To Dunblane & Perth", Plain},
    {arNorth, 2, 16, "<--", Plain},
    {arNorth, 2, 26, "<-- To Port of Menteith", Plain},
    {arNorth, 91, 16, "Glenvarr", Plain},
    {arNorth, 91, 17, "Station", Plain},

    {arMiddle, 86, 1, "Glenvarr Middle", Title},
    {arMiddle, 2, 23, "<---  ", Link},
    {arMiddle, 2, 24, "North ", Link},
    {arMiddle, 2, 25, "screen", Link},
    {arMiddle, 92, 7, "To   --->", Link},
    {arMiddle, 92, 8, "Burghmuir", Link},
    {arMiddle, 92, 9, "Shed     ", Link},
    {arMiddle, 90, 26, "South --->", Link},
    {arMiddle, 90, 27, "screen    ", Link},
    {arMiddle, 3, 5, "Up", Plain},
    {arMiddle, 2, 6, "Yard", Plain},
    {arMiddle, 36, 1, "Forthside", Plain},
    {arMiddle, 39, 2, "MoD", Plain},
    {arMiddle, 78, 2, "Forthbank Carpet Works", Plain},
    {arMiddle, 34, 25, "CR", Plain},
    {arMiddle, 33, 26, "Goods", Plain},
    {arMiddle, 59, 21, "Gasworks", Plain},
    {arMiddle, 3, 16, "Glenvarr", Plain},
    {arMiddle, 3, 17, "Station", Plain},

    {arSouth, 85, 1, "Glenvarr South", Title},
    {arSouth, 2, 16, "<---  ", Link},
    {arSouth, 2, 17, "Middle", Link},
    {arSouth, 91, 14, "    --->", Link},
    {arSouth, 91, 15, "Polmaise", Link},
    {arSouth, 91, 16, "Junction", Link},
    {arSouth, 14, 17, "Burghmuir", Link},
    {arSouth, 14, 18, "  Roster ", Link},
    {arSouth, 14, 19, "  Board  ", Link},
    {arSouth, 31, 8, "Burghmuir Shed (63B)", Plain},
    {arSouth, 61, 16, "Down", Plain},
    {arSouth, 61, 17, "Yard", Plain},

    {arJunction, 81, 1, "Polmaise Junction", Title},
    {arJunction, 2, 16, "South ", Link},
    {arJunction, 2, 17, "screen", Link},
    {arJunction, 2, 18, "<---  ", Link},
    {arJunction, 2, 1, "To/From Collieries screen", Link},
    {arJunction, 96, 10, "--->", Plain},
    {arJunction, 81, 11, "        To Larbert,", Plain},
    {arJunction, 81, 12, "Glasgow & Edinburgh", Plain},
    {arJunction, 4, 3, "Alladin Sidings", Plain},
    {arJunction, 61, 5, "Polmaise Junction", Plain},
    {arJunction, 10, 17, "Kerse Mill", Plain},
    {arJunction, 6, 21, "Grain Store", Plain},
    {arJunction, 54, 20, "Cape Asbestos", Plain},
    {arJunction, 2, 7, "A", Plain},
    {arJunction, 2, 8, "|", Plain},
    {arJunction, 2, 9, "|", Plain},
    {arJunction, 2, 10, "A", Plain},
    {arJunction, 100, 22, "A", Plain},
    {arJunction, 100, 23, "|", Plain},
    {arJunction, 100, 24, "|", Plain},
    {arJunction, 100, 25, "A", Plain},

    {arCollieries, 80, 1, "Polmaise Collieries", Title},
    {arCollieries, 89, 24, "       --->", Link},
    {arCollieries, 89, 25, "To Polmaise", Link},
    {arCollieries, 89, 26, "   Junction", Link},
    {arCollieries, 28, 11, "Fallin Colliery", Plain},
    {arCollieries, 30, 12, "(Bandeath)", Plain},
    {arCollieries, 33, 17, "Millhall Colliery", Plain},
    {arCollieries, 31, 20, "><", Plain},
};

// A key label at a one-based cell; its text is padded to 13 columns.
struct TLabel {
  int32_t Col;
  int32_t Row;
  const char* Text;
};

// Indexed by area number, on row 28, with columns 14 apart, so each 13-column label leaves a
// one-column gap before the next.
constexpr TLabel ScreenKeys[kAreaCount] = {
    {2, 28, "North        "}, {16, 28, "Middle       "}, {30, 28, "South        "},
    {44, 28, "Junction     "}, {58, 28, "Collieries   "},
};
// The command keys share the legend's column steps on row 29.
constexpr TLabel CommandKeys[] = {
    {2, 29, "A Arrivals   "}, {16, 29, "D Departures "}, {30, 29, "R Report     "},
    {44, 29, "Z Details    "}, {58, 29, "M Messages   "}, {72, 29, "Q Quit       "},
};

// Elements of other areas a screen shows: those of its border roads' cells,
// their stubs to the screen edge and the edge marks of the lines between.
const std::map<int32_t, std::set<int32_t>> BorderElements = {
    {arNorth, {170, 171, 172, 173, 174}},
    {arMiddle, {144, 146, 147, 157, 159, 314, 315, 316, 317, 318, 319}},
    {arSouth, {288, 298, 310, 311, 312, 313, 320, 382, 383}},
    {arJunction, {374, 375, 376, 377, 433}},
    {arCollieries, {434}},
};

// Each test starts from a freshly started weekday game, so the global tables hold the day's
// opening state.
class DiagramScreensTest : public NewGameTest {
 protected:
  void SetUp() override { StartNewGame(dkWeekday, 5, 7); }

  // The record is cleared before drawing because Lines() would otherwise keep lines from earlier
  // draws, and TrackLine would then find stale pieces.
  void Draw(int32_t screen) {
    canvas().ClearRecord();
    ClearScreen();
    DrawDiagramScreen(screen);
  }

  // Reads the whole text grid after drawing plus the recorded lines, so any visible difference
  // between two draws shows up in the comparison.
  TPicture Picture(int32_t screen) {
    Draw(screen);
    TPicture picture;
    for (int row = 1; row <= canvas().Rows(); ++row) {
      for (int col = 1; col <= canvas().Cols(); ++col) picture.Cells.push_back(canvas().At(col, row));
    }
    picture.Lines = canvas().Lines();
    return picture;
  }

  // The four-iterator form of std::equal makes pictures of different lengths compare unequal
  // instead of reading past the shorter one.
  static bool SamePicture(const TPicture& a, const TPicture& b) {
    return std::equal(a.Cells.begin(), a.Cells.end(), b.Cells.begin(), b.Cells.end(), SameCell) &&
           std::equal(a.Lines.begin(), a.Lines.end(), b.Lines.begin(), b.Lines.end(), SameLine);
  }

  // With every timer at zero, every piece is expected yellow, which is the baseline the element
  // tests compare against.
  static void FreeAllElements() { RouteElements.ElementTimer.WriteAll(0); }

  // Both state and occupant pairs, the timer and the loco slots are reset, so no road cell hides
  // its element behind an occupant.
  static void EmptyAllRoads() {
    Roads.RoadState.WriteAll(rsEmpty);
    Roads.RoadOccupant.WriteAll(0);
    Roads.RoadOccupant2.WriteAll(0);
    Roads.RoadState2.WriteAll(rsEmpty);
    Roads.RoadTimer.WriteAll(0);
    Roads.RoadLocoSlots.WriteAll({});
  }

  // Every cell of text at (col, row) in text colour on back.
  void ExpectText(int32_t col, int32_t row, const std::string& text, Colour colour, Colour back) {
    SCOPED_TRACE(text + " at (" + std::to_string(col) + ", " + std::to_string(row) + ")");
    // Characters are compared as one string. In the loop, spaces skip the text-colour check, while
    // the background is checked on every column; in "   Staff out   " only the nine letters must
    // be white, but all fifteen columns must be red.
    EXPECT_EQ(canvas().RowText(row, col, static_cast<int>(text.size())), text);
    for (size_t i = 0; i < text.size(); ++i) {
      const Cell& cell = canvas().At(col + static_cast<int>(i), row);
      if (text[i] != ' ') {
        EXPECT_EQ(cell.text, colour) << "column " << col + i;
      }
      EXPECT_EQ(cell.back, back) << "column " << col + i;
    }
  }

  // Scans roads 1..kLastRoad for the code. An unknown code records a failure but returns 0, so the
  // test continues.
  static int32_t RoadNamed(const std::string& code) {
    for (int32_t r = 1; r <= kLastRoad; ++r) {
      if (Roads.RoadCode[r] == code) return r;
    }
    ADD_FAILURE() << "no road " << code;
    return 0;
  }

  // The last line drawn from `from` to `to` 2 pixels wide (track), if any.
  const DrawnLine* TrackLine(Point from, Point to) {
    // Keeps the last match, so if a piece is drawn more than once, the colour drawn last is the
    // one checked. Width 2 is what marks track here.
    const DrawnLine* found = nullptr;
    for (const DrawnLine& line : canvas().Lines()) {
      if (line.width == 2 && line.from == from && line.to == to) found = &line;
    }
    return found;
  }

  // Each plain piece of the plan (straights, diagonals, verticals and the
  // two lines of a turnout) is drawn at its own cell, red exactly while its
  // element's timer runs and yellow otherwise.
  void ExpectPiecesShowTheirElements(const TAreaPlan& plan) {
    // Cell width and height in pixels; h is half a cell's height, where straight track runs.
    const int32_t cw = TextScreen.CellWidth;
    const int32_t ch = TextScreen.CellHeight;
    const int32_t h = TextScreen.HalfCellHeight;
    // Any positive timer counts as set (red); only zero gives yellow.
    const auto colourOf = [](int32_t e) { return RouteElements.ElementTimer[e] > 0 ? kRed : kYellow; };
    // Remembers the previous piece so that an arrow can take the colour of the line it ends.
    const TTrackPiece* before = nullptr;
    for (const TTrackPiece& piece : plan.Track) {
      // Marks at the edges show their element; an arrow the colour of the
      // line it ends, the last one the piece before it drew.
      if (piece.Kind == tpEdgeMark || piece.Kind == tpArrow) {
        int32_t element = piece.Elements[0];
        if (piece.Kind == tpArrow) {
          // An arrow must follow some piece. ASSERT inside this helper only leaves the helper, not
          // the calling test.
          ASSERT_NE(before, nullptr);
          // After a three-way turnout, the arrow follows its third (falling) branch; after any
          // other piece, it follows the first element.
          element = before->Kind == tpThreeWay ? before->Elements[2] : before->Elements[0];
        }
        for (int32_t i = 0; i < piece.Length; ++i) {
          SCOPED_TRACE("mark at (" + std::to_string(piece.Col + i) + ", " + std::to_string(piece.Row) + ")");
          // A mark may span several columns; each column's character comes from the same position
          // in piece.Text.
          EXPECT_EQ(canvas().At(piece.Col + i, piece.Row).ch, piece.Text[static_cast<size_t>(i)]);
          EXPECT_EQ(canvas().At(piece.Col + i, piece.Row).text, colourOf(element));
        }
      }
      // Updated for every piece, marks included, so an arrow always refers to the piece directly
      // before it in plan order.
      before = &piece;
      // Pixel origin of the piece's cell: columns start at x 0, and rows start below the status
      // panel. For Col 1, Row 1 this is (0, PanelHeight).
      const int32_t x = (piece.Col - 1) * cw;
      const int32_t y = TextScreen.PanelHeight + (piece.Row - 1) * ch;
      struct TExpected {
        Point From;
        Point To;
        int32_t Element;
      };
      std::vector<TExpected> expected;
      // These three shapes span one cell. Straight runs along half height from x+1 to the cell's
      // right edge. Rising climbs ch-1 pixels to the right. Falling starts half a cell above the
      // row's top and drops ch-1 pixels.
      const TExpected straight1{{x + 1, y + h}, {x + cw, y + h}, piece.Elements[0]};
      const TExpected rising{{x + 1, y + h}, {x + cw, y + h - ch + 1}, piece.Elements[0]};
      const TExpected falling{{x + 1, y - h}, {x + cw, y - h + ch - 1}, piece.Elements[0]};
      switch (piece.Kind) {
        case tpStraight:
          // A straight of Length cells ends at x + Length*cw; for example, Length 3 ends three
          // cell widths to the right of its start.
          expected.push_back({{x + 1, y + h}, {x + piece.Length * cw, y + h}, piece.Elements[0]});
          break;
        case tpRising: expected.push_back(rising); break;
        case tpFalling: expected.push_back(falling); break;
        case tpVertical:
          // A vertical stands one pixel past the cell's right edge and spans one cell height.
          expected.push_back({{x + cw + 1, y - h}, {x + cw + 1, y - h + ch - 1}, piece.Elements[0]});
          break;
        // In a turnout, the straight line carries Elements[0] and the diverging line Elements[1].
        // A three-way turnout adds the falling line with Elements[2].
        case tpUpAndStraight:
          expected.push_back(straight1);
          expected.push_back({rising.From, rising.To, piece.Elements[1]});
          break;
        case tpDownAndStraight:
          expected.push_back(straight1);
          expected.push_back({falling.From, falling.To, piece.Elements[1]});
          break;
        case tpThreeWay:
          expected.push_back(straight1);
          expected.push_back({rising.From, rising.To, piece.Elements[1]});
          expected.push_back({falling.From, falling.To, piece.Elements[2]});
          break;
        // Marks, arrows and any other kinds expect no track line here.
        default: break;
      }
      for (const TExpected& e : expected) {
        SCOPED_TRACE("piece at (" + std::to_string(piece.Col) + ", " + std::to_string(piece.Row) + "), element " +
                     std::to_string(e.Element));
        // The expected line must exist with exactly these end points and width 2; otherwise the
        // piece was drawn elsewhere or not at all.
        const DrawnLine* line = TrackLine(e.From, e.To);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->colour, colourOf(e.Element));
      }
    }
  }
};

// The parameter is the area number of the screen under test.
class EachScreenTest : public DiagramScreensTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(EachScreenTest, FixedTextsStandAtTheirCellsInTheirColours) {
  const int32_t screen = GetParam();
  Draw(screen);
  for (const TFixedText& text : FixedTexts) {
    if (text.Screen != screen) continue;
    switch (text.Look) {
      case Title: ExpectText(text.Col, text.Row, text.Text, kCyan, kBlack); break;
      case Link: ExpectText(text.Col, text.Row, text.Text, kWhite, kBrown); break;
      case Plain: ExpectText(text.Col, text.Row, text.Text, kSilver, kBlack); break;
    }
  }
}

// Mended: the Middle screen's link to the South screen lay two columns left
// of its text. Every link is clicked on its text and nowhere beside it.
TEST_P(EachScreenTest, EveryLinkIsClickedOnItsTextAndNotBesideIt) {
  // Hot spots must be built before any lookup; the group selects this screen's set.
  const int32_t screen = GetParam();
  BuildHotSpots();
  const int32_t group = ScreenHotSpotGroup(screen);
  // A click is looked up by writing the click cell into the input state and asking which hot spot
  // it falls in.
  const auto idAt = [group](int32_t col, int32_t row) {
    Input.ClickCol = col;
    Input.ClickRow = row;
    return HotSpotAt(group);
  };
  // Ids up to kLastRoad are treated as non-links, so a road cell beside a link does not fail the
  // neighbour checks.
  const auto isLink = [](int32_t id) { return id > kLastRoad; };
  for (const TFixedText& text : FixedTexts) {
    if (text.Screen != screen || text.Look != Link) continue;
    SCOPED_TRACE(testing::Message() << "\"" << text.Text << "\" at (" << text.Col << ", " << text.Row << ")");
    // Last column of the text. For example, "Middle" at column 94 covers 94..99.
    const int32_t last = text.Col + static_cast<int32_t>(std::string(text.Text).size()) - 1;
    const int32_t id = idAt(text.Col, text.Row);
    EXPECT_TRUE(isLink(id)) << id;
    // Every column of the text must give the same id as its first column.
    for (int32_t col = text.Col; col <= last; ++col) EXPECT_EQ(idAt(col, text.Row), id) << "column " << col;
    // Neighbouring columns are tested only where they lie on the screen.
    if (text.Col > 1) {
      EXPECT_FALSE(isLink(idAt(text.Col - 1, text.Row))) << "column " << text.Col - 1;
    }
    if (last < TextScreen.ScreenCols) {
      EXPECT_FALSE(isLink(idAt(last + 1, text.Row))) << "column " << last + 1;
    }
  }
}

TEST_P(EachScreenTest, TheKeyLegendClosesEveryScreen) {
  const int32_t screen = GetParam();
  Draw(screen);
  ExpectText(1, 27, "Press:", kGreen, kBlack);
  for (const TLabel& key : ScreenKeys) ExpectText(key.Col, key.Row, key.Text, kWhite, kBrown);
  for (const TLabel& key : CommandKeys) ExpectText(key.Col, key.Row, key.Text, kWhite, kBrown);
  // The message rows below the legend are left to the messages.
  for (int row = 30; row <= 32; ++row) EXPECT_EQ(Row(row), "") << "row " << row;
}

// Each element any leg of the area's route table locks must visibly change the screen when set by
// itself.
TEST_P(EachScreenTest, EveryElementTheAreasRoutesSetShowsOnItsScreen) {
  const int32_t screen = GetParam();
  FreeAllElements();
  const TPicture free = Picture(screen);
  std::set<int32_t> elements;
  // The set removes elements shared by several legs, so each is tested once.
  for (const TRouteLeg& leg : AreaRouteTable(static_cast<TArea>(screen)).Legs) {
    for (int16_t e : LegLockedElements(leg)) elements.insert(e);
  }
  // Guards against passing on an area whose table yields no elements.
  ASSERT_FALSE(elements.empty());
  for (int32_t e : elements) {
    SCOPED_TRACE("element " + std::to_string(e));
    // Sets one element at a time and clears it again, so each difference is caused by that element
    // alone.
    RouteElements.ElementTimer.Write(e) = 5;
    EXPECT_FALSE(SamePicture(Picture(screen), free));
    RouteElements.ElementTimer.Write(e) = 0;
  }
}

TEST_P(EachScreenTest, OtherAreasElementsShowOnlyOnTheBorderRoads) {
  const int32_t screen = GetParam();
  // A road cell shows its element only while the road is empty.
  EmptyAllRoads();
  FreeAllElements();
  const TPicture free = Picture(screen);
  const std::set<int32_t>& border = BorderElements.at(screen);
  // Every element outside this area must change the picture exactly when it appears in the
  // screen's BorderElements list.
  for (int32_t e = 1; e <= kLastRouteElement; ++e) {
    if (ElementInArea(static_cast<uint8_t>(screen), e)) continue;
    SCOPED_TRACE("element " + std::to_string(e));
    RouteElements.ElementTimer.Write(e) = 5;
    // An unchanged picture is expected precisely for elements not on the border list.
    EXPECT_EQ(SamePicture(Picture(screen), free), border.count(e) == 0);
    RouteElements.ElementTimer.Write(e) = 0;
  }
}

TEST_P(EachScreenTest, EveryPieceIsDrawnAtItsCellInItsElementsColour) {
  const int32_t screen = GetParam();
  // Every other element of the area set, so that red and yellow both show.
  FreeAllElements();
  // Odd elements get a running timer and even ones stay at zero, so neighbouring elements usually
  // show in different colours.
  for (int32_t e = 1; e <= kLastRouteElement; e += 2) RouteElements.ElementTimer.Write(e) = 3;
  Draw(screen);
  ExpectPiecesShowTheirElements(PlanOf(screen));
}

// Test names come from each plan's Name, so failures read by screen rather than by number.
INSTANTIATE_TEST_SUITE_P(Screens, EachScreenTest, ::testing::Values(arNorth, arMiddle, arSouth, arJunction, arCollieries),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                           return std::string(PlanOf(info.param).Name);
                         });

TEST_F(DiagramScreensTest, ScreenKeysFollowTheAlertLevelOfTheirOwnScreen) {
  struct TLevelLook {
    uint8_t Level;
    Colour Text;
    Colour Back;
  };
  // Levels 1 to 4 each give their own colours. Levels 0 and 9 both expect the plain white-on-brown
  // key.
  const TLevelLook looks[] = {
      {0, kWhite, kBrown}, {1, kBlack, kWhite}, {2, kBlack, kYellow},
      {3, kBlack, kPurple}, {4, kBlack, kRed}, {9, kWhite, kBrown},
  };
  for (const TLevelLook& look : looks) {
    for (int32_t raised = 0; raised < kAreaCount; ++raised) {
      SCOPED_TRACE("level " + std::to_string(look.Level) + " on screen " + std::to_string(raised));
      // All levels are reset for each case, so only the one raised screen differs.
      Alerts.ScreenAlertLevel.fill(alNone);
      Alerts.ScreenAlertLevel[raised] = static_cast<TAlertLevel>(look.Level);
      // Draws the next screen round (for raised 4, screen 0), never the raised one, so the key's
      // colour must follow its own screen's level rather than the screen on show.
      Draw((raised + 1) % kAreaCount);
      for (int32_t key = 0; key < kAreaCount; ++key) {
        const TLabel& label = ScreenKeys[key];
        if (key == raised) {
          ExpectText(label.Col, label.Row, label.Text, look.Text, look.Back);
        } else {
          ExpectText(label.Col, label.Row, label.Text, kWhite, kBrown);
        }
      }
    }
  }
}

TEST_F(DiagramScreensTest, TheCollieriesShowWhetherTheBranchStaffIsIn) {
  // Staff timer 1 at zero shows the staff as available.
  RouteElements.StaffTimer[1] = 0;
  Draw(arCollieries);
  ExpectText(10, 15, "Staff available", kGreen, kBlack);

  // Any positive timer shows it out. The out text is padded to the same 15 columns as "Staff
  // available", so it fully covers the earlier text.
  RouteElements.StaffTimer[1] = 12;
  Draw(arCollieries);
  ExpectText(10, 15, "   Staff out   ", kWhite, kAlarmRed);
  // The label is drawn in the normal colours after it.
  ExpectText(25, 15, " ", kSilver, kBlack);
}

// Takes the staff index, cell and name, and writes the name followed by " available", or the name
// padded around " out" to the same width.
TEST_F(DiagramScreensTest, AvailabilityLabelWritesAtItsCell) {
  RouteElements.StaffTimer[1] = 0;
  DrawAvailabilityLabel(1, 40, 3, "Token");
  ExpectText(40, 3, "Token available", kGreen, kBlack);
  // Even a timer of 1 counts as out.
  RouteElements.StaffTimer[1] = 1;
  DrawAvailabilityLabel(1, 40, 4, "Token");
  ExpectText(40, 4, "   Token out   ", kWhite, kAlarmRed);
}

TEST_F(DiagramScreensTest, EachScreenRefreshesTheStatusPanel) {
  for (int32_t screen = 0; screen < kAreaCount; ++screen) {
    // The panel is reset first so that labels left by an earlier screen cannot make the check
    // pass.
    StatusPanel = TStatusPanel{};
    // A score of -12 - screen must be shown as its size with a leading space; screen 2 has score
    // -14 and shows " 14".
    Scoring.Score = -12 - screen;
    Draw(screen);
    EXPECT_EQ(StatusPanel.Label5, "Points lost:  ") << "screen " << screen;
    std::string shown = " ";
    shown += std::to_string(12 + screen);
    EXPECT_EQ(StatusPanel.Label6, shown) << "screen " << screen;
  }
}

// The step and the alert scan keep answers while the tables they were
// worked out from count no change: drawing the screens and the boards only
// reads, so that a day played in the window keeps them as an unattended one.
TEST_F(DiagramScreensTest, DrawingTheScreensAndBoardsCountsNoChange) {
  // Runs 720 steps so that the tables and timers hold a state reached during play before the
  // counts are taken.
  for (int32_t step = 0; step < 3 * 240; ++step) SimulationStep();
  // Both AllChanges and TimerCountDowns must stay the same across every draw below.
  const auto counts = [] { return std::vector<uint64_t>{AllChanges(), TimerCountDowns}; };
  const std::vector<uint64_t> before = counts();
  for (int32_t screen = 0; screen < kAreaCount; ++screen) {
    Draw(screen);
    EXPECT_EQ(counts(), before) << "screen " << screen;
  }
  DrawArrivalsBoard();
  EXPECT_EQ(counts(), before) << "arrivals board";
  DrawDepartureBoard(0, 0);
  EXPECT_EQ(counts(), before) << "departures board";
}

// Only the record is cleared here, so any text or line recorded would come from the call with the
// bad number.
TEST_F(DiagramScreensTest, AScreenNumberOutsideTheFiveDrawsNothing) {
  for (int32_t screen : {-1, 5, 200}) {
    canvas().ClearRecord();
    DrawDiagramScreen(screen);
    EXPECT_TRUE(canvas().Texts().empty()) << "screen " << screen;
    EXPECT_TRUE(canvas().Lines().empty()) << "screen " << screen;
  }
}

// A move carried out by the area's move routine: exactly the pieces of the
// elements it sets turn red, and all of them are yellow again once the
// route's timers have run down in the simulation steps.
TEST_F(DiagramScreensTest, ARouteSetByAMoveShowsRedUntilItsTimersRunOut) {
  // For each area, finds a move that sets a route, checks that its pieces are red, then runs steps
  // until its timers clear and checks that the pieces are yellow again.
  for (int32_t screen = 0; screen < kAreaCount; ++screen) {
    // The first direct way of the area's table that the day's start lets
    // through.
    const TAreaRouteTable table = AreaRouteTable(static_cast<TArea>(screen));
    const TRouteWay* way = nullptr;
    for (const TRouteWay& candidate : table.Ways) {
      // Only direct ways (with no Via road) are tried.
      if (candidate.Via[0] != 0) continue;
      // Timers are cleared before each try, so any running timer afterwards was set by this
      // dispatch.
      FreeAllElements();
      DispatchMove(candidate.Origin, candidate.Destination);
      if (std::any_of(RouteElements.ElementTimer.begin(), RouteElements.ElementTimer.end(),
                      [](int32_t t) { return t > 0; })) {
        way = &candidate;
        break;
      }
    }
    // The first way whose dispatch sets any timer is kept; every area must have one.
    ASSERT_NE(way, nullptr) << "no move of screen " << screen << " sets a route";
    SCOPED_TRACE(Roads.RoadCode[way->Origin] + " to " + Roads.RoadCode[way->Destination]);
    // Snapshot of the elements the move set, used to watch them run down.
    std::set<int32_t> set;
    for (int32_t e = 1; e <= kLastRouteElement; ++e) {
      if (RouteElements.ElementTimer[e] > 0) set.insert(e);
    }
    Draw(screen);
    ExpectPiecesShowTheirElements(PlanOf(screen));
    int32_t reds = 0;
    // Counts red track lines; each bool adds 0 or 1.
    for (const DrawnLine& line : canvas().Lines()) reds += line.width == 2 && line.colour == kRed;
    EXPECT_GT(reds, 0);

    // At most 1000 steps; elements are removed as their timers reach zero, and the loop stops
    // early once all have.
    for (int32_t step = 0; step < 1000 && !set.empty(); ++step) {
      SimulationStep();
      std::erase_if(set, [](int32_t e) { return RouteElements.ElementTimer[e] == 0; });
    }
    ASSERT_TRUE(set.empty()) << "the route's timers never ran out";
    // With the move's timers run out, the same piece check now expects yellow wherever timers are
    // zero.
    Draw(screen);
    ExpectPiecesShowTheirElements(PlanOf(screen));
  }
}

// A route is red over the whole of every element its legs lock, and on a
// ladder or at a crossing that reaches past the points the move itself runs
// through. The piece beyond is held like the rest: a move over it is not
// clear until the red goes, as the help's key of set routes says.
TEST_F(DiagramScreensTest, RedTrackBeyondTheJunctionAMoveUsesIsHeldByItsRoute) {
  struct Case {
    TArea Screen;
    const char* From;  // the leg the move sets
    const char* To;
    int32_t Col;  // the diagonal piece beyond the move's own way
    int32_t Row;
    bool Rising;
    const char* HeldFrom;  // a leg over that piece
    const char* HeldTo;
  };
  // Each case sets one leg and names a diagonal piece outside that leg's own way, plus a second
  // leg that runs over that piece.
  const Case cases[] = {
      {arMiddle, "UY1", "UL1", 32, 7, false, "UY3", "UH1"},  // the Up Yard ladder towards UY3
      {arMiddle, "UY2", "UL1", 32, 7, false, "UY3", "UH1"},
      {arMiddle, "UY4", "UL1", 29, 5, false, "UY5", "UH2"},  // towards UY5
      {arNorth, "PL2", "DD2", 58, 21, true, "FU2", "P10"},   // the line from FU2 that PL2 to DU< crosses
  };
  const int32_t cw = TextScreen.CellWidth;
  const int32_t ch = TextScreen.CellHeight;
  const int32_t h = TextScreen.HalfCellHeight;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.From) + " to " + c.To);
    const TAreaRouteTable table = AreaRouteTable(c.Screen);
    const int32_t heldFrom = RoadNamed(c.HeldFrom);
    const int32_t heldTo = RoadNamed(c.HeldTo);
    FreeAllElements();
    // The held leg must be clear before the route is set, so its later refusal comes from SetRoute
    // alone.
    ASSERT_TRUE(RouteClear(table, heldFrom, heldTo));
    SetRoute(table, RoadNamed(c.From), RoadNamed(c.To));
    Draw(c.Screen);
    // Same cell-to-pixel mapping and rising/falling end points as in
    // ExpectPiecesShowTheirElements.
    const int32_t x = (c.Col - 1) * cw;
    const int32_t y = TextScreen.PanelHeight + (c.Row - 1) * ch;
    const DrawnLine* piece = c.Rising ? TrackLine({x + 1, y + h}, {x + cw, y + h - ch + 1})
                                      : TrackLine({x + 1, y - h}, {x + cw, y - h + ch - 1});
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->colour, kRed);
    // The red piece must also block the other leg, not merely be drawn red.
    EXPECT_FALSE(RouteClear(table, heldFrom, heldTo));
  }
}

// The columns of a road's cell that show its state: the status cell without
// the code, the whole compact cell, a loco spot's marker; and the code.
struct TShownParts {
  // First column and width of the state part, on the cell's own row.
  int32_t StateCol;
  int32_t StateLen;
  // Cell of the three-column code; CodeCol 0 means no code is compared.
  int32_t CodeCol;
  int32_t CodeRow;
};

// Cell-then-code: 17 state columns followed by the code. Code-then-cell: a code at Col followed by
// 17 state columns from Col+3; a cell at Col 10 has code 10..12 and state 13..29. A compact cell
// has 10 columns and no code. Other forms take their width from RoadCellSpan and their code from
// the cell.
TShownParts PartsOf(const TRoadCell& cell) {
  switch (cell.Form) {
    case rcCellThenCode: return {cell.Col, 17, cell.Col + 17, cell.Row};
    case rcCodeThenCell: return {cell.Col + 3, 17, cell.Col, cell.Row};
    case rcCompact: return {cell.Col, 10, 0, 0};
    default: return {cell.Col, RoadCellSpan(cell).End - RoadCellSpan(cell).First, cell.CodeCol, cell.CodeRow};
  }
}

TEST_F(DiagramScreensTest, ARoadOnTwoScreensShowsTheSameOnBoth) {
  struct TShown {
    int32_t Screen;
    const TRoadCell* Cell;
  };
  // Maps each road to every plan cell showing it, across all five screens.
  std::map<int32_t, std::vector<TShown>> shown;
  for (int32_t screen = 0; screen < kAreaCount; ++screen) {
    for (const TRoadCell& cell : PlanOf(screen).Cells) shown[cell.Road].push_back({screen, &cell});
  }
  std::set<std::string> shared;
  for (const auto& [road, cells] : shown) {
    if (cells.size() > 1) shared.insert(Roads.RoadCode[road]);
  }
  // The exact set of roads drawn on more than one screen; adding or dropping a shared cell in a
  // plan changes it.
  EXPECT_EQ(shared, (std::set<std::string>{"P10", "PL9", "PL6", "PL3", "PL2", "BCO", "BNE", "BLC", "UL2", "UM2",
                                           "DM2", "DL2", "MH2", "MH1", "UL3", "UM3", "DM3", "DL3", "PMC"}));

  // The day's own trains, and an engine on every shared road that has room.
  FreeAllElements();
  // Hands free locos (location 0), in number order, to slot 1 of each shared road that has slots
  // and an empty first slot, until the locos run out.
  int32_t loco = 1;
  for (const auto& [road, cells] : shown) {
    if (cells.size() < 2 || Roads.RoadSlotCount[road] == 0) continue;
    while (loco <= Locos.LocoCount && Locos.LocoLocation[loco] != 0) ++loco;
    if (loco > Locos.LocoCount || Roads.RoadLocoSlots[road][1] != 0) continue;
    Roads.RoadLocoSlots.Write(road)[1] = loco;
    Locos.LocoLocation.Write(loco) = road;
    ++loco;
  }

  for (const auto& [road, cells] : shown) {
    if (cells.size() < 2) continue;
    // One look per screen showing the road: the state cells, then the code cells if there are any.
    std::vector<std::vector<Cell>> seen;
    for (const TShown& where : cells) {
      Draw(where.Screen);
      const TShownParts parts = PartsOf(*where.Cell);
      std::vector<Cell> look;
      for (int32_t i = 0; i < parts.StateLen; ++i) look.push_back(canvas().At(parts.StateCol + i, where.Cell->Row));
      if (parts.CodeCol != 0) {
        for (int32_t i = 0; i < 3; ++i) look.push_back(canvas().At(parts.CodeCol + i, parts.CodeRow));
      }
      seen.push_back(look);
    }
    // Turns a look into its characters for the failure message only.
    const auto text = [](const std::vector<Cell>& look) {
      std::string chars;
      for (const Cell& cell : look) chars += cell.ch;
      return chars;
    };
    // Compares the road's look on the first two screens that show it.
    EXPECT_TRUE(std::equal(seen[0].begin(), seen[0].end(), seen[1].begin(), seen[1].end(), SameCell))
        << Roads.RoadCode[road] << ": '" << text(seen[0]) << "' on screen " << cells[0].Screen << ", '"
        << text(seen[1]) << "' on screen " << cells[1].Screen;
  }
}

}  // namespace
