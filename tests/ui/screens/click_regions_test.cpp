/*
 * Exercises the table of rectangular click regions. BuildHotSpots fills HotSpots with numbered
 * groups of inclusive cell rectangles that follow one another without gaps. SetClickCellFromPixel
 * turns a pointer position into Input.ClickCol and Input.ClickRow. HotSpotAt searches one group
 * for the cell held in Input and returns the id of the region that covers it, or hsNone. When
 * regions overlap, the region added later wins. A click on a diagram is looked up in the command
 * bar group first and then in the group of the screen being shown.
 */
#include "ui/screens/click_regions.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "core/rules/road_table.h"
#include "core/tables/input_state.h"
#include "support/headless_screen.h"

namespace {

class ClickRegionsTest : public HeadlessScreenTest {
 protected:
  // Google Test builds a fresh fixture for every test, so each test starts from the full table
  // even when an earlier test overwrote HotSpots by hand.
  ClickRegionsTest() { BuildHotSpots(); }

  // HotSpotAt reads the click cell from the global Input rather than from arguments, so both
  // fields are written before the lookup, and they keep these values afterwards.
  static int32_t At(int32_t group, int32_t col, int32_t row) {
    Input.ClickCol = col;
    Input.ClickRow = row;
    return HotSpotAt(group);
  }

  // What a click on a diagram decodes to: the command bar first, then the
  // screen's own group.
  static int32_t DecodedOnScreen(int32_t screen, int32_t col, int32_t row) {
    // Because the bar is tried first, a screen region on the bar's rows would never be reached;
    // another test shows that no screen has one.
    const int32_t bar = At(hgCommandBar, col, row);
    return bar != hsNone ? bar : At(ScreenHotSpotGroup(screen), col, row);
  }

  // Walks from the group's First index to its Last index. An empty group has Last one below First,
  // so nothing is added.
  static std::vector<int32_t> IndexesOf(int32_t group) {
    std::vector<int32_t> indexes;
    for (int32_t i = HotSpots.HotSpotGroupFirst[group]; i <= HotSpots.HotSpotGroupLast[group]; ++i) {
      indexes.push_back(i);
    }
    return indexes;
  }
};

TEST_F(ClickRegionsTest, GroupsAreContiguousAndInOrder) {
  // Sizes are indexed by group number, with slot 0 unused and group 1 empty. Their sum, 11 + 71 +
  // 55 + 37 + 39 + 34 + 3 + 5 = 255, is the total checked below. Group 9 therefore starts at 255 -
  // 5 + 1 = 251.
  const int32_t sizes[kHotSpotGroupCount + 1] = {0, 0, 11, 71, 55, 37, 39, 34, 3, 5};
  int32_t next = 1;
  // Each group must begin one past the previous group's Last. With group 1 empty, First[1] = 1 and
  // Last[1] = 0, so group 2 also begins at 1.
  for (int32_t g = 1; g <= kHotSpotGroupCount; ++g) {
    SCOPED_TRACE(g);
    EXPECT_EQ(HotSpots.HotSpotGroupFirst[g], next);
    EXPECT_EQ(HotSpots.HotSpotGroupLast[g] - HotSpots.HotSpotGroupFirst[g] + 1, sizes[g]);
    next = HotSpots.HotSpotGroupLast[g] + 1;
  }
  EXPECT_EQ(HotSpots.HotSpotCount, next - 1);
  EXPECT_EQ(HotSpots.HotSpotCount, 255);
  // After building, the group marked as being built is the last one, 9.
  EXPECT_EQ(HotSpots.HotSpotGroupBuilding, 9);

  // Built from nothing each time: a second build does not append.
  BuildHotSpots();
  EXPECT_EQ(HotSpots.HotSpotCount, 255);
  EXPECT_EQ(HotSpots.HotSpotGroupFirst[9], 251);
}

TEST_F(ClickRegionsTest, AddHotSpotStoresInclusiveBoundsInTheGroupBeingBuilt) {
  // Pretending four regions already exist forces the new region into index 5, the count plus one.
  HotSpots.HotSpotCount = 4;
  // The arguments are read as left, top, width, height and id. The bounds are inclusive, so right
  // = 10 + 3 - 1 = 12 and bottom = 5 + 2 - 1 = 6.
  AddHotSpot(10, 5, 3, 2, 77);
  EXPECT_EQ(HotSpots.HotSpotCount, 5);
  EXPECT_EQ(HotSpots.HotSpotLeft[5], 10);
  EXPECT_EQ(HotSpots.HotSpotTop[5], 5);
  EXPECT_EQ(HotSpots.HotSpotRight[5], 12);
  EXPECT_EQ(HotSpots.HotSpotBottom[5], 6);
  EXPECT_EQ(HotSpots.HotSpotId[5], 77);
}

// One expected lookup: the id HotSpotAt should return for a click at (col, row) within group.
struct CellCase {
  int32_t group;
  int32_t col;
  int32_t row;
  int32_t id;
};

TEST_F(ClickRegionsTest, CommandBarKeysAnswerOverTheirWholeWidthOnly) {
  // Most cases probe a key's first or last column, or the cell just past it, so both edges of each
  // key are pinned. Column 15 on row 28 is a gap between two keys. Rows 27 and 30 lie outside the
  // bar.
  const CellCase cases[] = {
      {hgCommandBar, 2, 28, hsNorthKey},     {hgCommandBar, 14, 28, hsNorthKey},
      {hgCommandBar, 15, 28, hsNone},        {hgCommandBar, 1, 28, hsNone},
      {hgCommandBar, 16, 28, hsMiddleKey},   {hgCommandBar, 30, 28, hsSouthKey},
      {hgCommandBar, 56, 28, hsJunctionKey}, {hgCommandBar, 70, 28, hsCollieriesKey},
      {hgCommandBar, 71, 28, hsNone},        {hgCommandBar, 72, 28, hsNone},
      {hgCommandBar, 2, 29, hsArrivalsKey},  {hgCommandBar, 28, 29, hsDeparturesKey},
      {hgCommandBar, 30, 29, hsReportKey},   {hgCommandBar, 44, 29, hsDetailsKey},
      {hgCommandBar, 58, 29, hsMessagesKey}, {hgCommandBar, 72, 29, hsQuitKey},
      {hgCommandBar, 84, 29, hsQuitKey},     {hgCommandBar, 85, 29, hsNone},
      {hgCommandBar, 2, 27, hsNone},         {hgCommandBar, 2, 30, hsNone},
  };
  for (const CellCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "cell (" << c.col << ", " << c.row << ")");
    EXPECT_EQ(At(c.group, c.col, c.row), c.id);
  }
}

TEST_F(ClickRegionsTest, ScreenRegionsResolveToRoadsLinksAndBoards) {
  // Ids from 1 to 254 are road numbers, and the hs names are links, roster boards and board
  // controls. Most regions are checked at a covered cell and at the first cell outside it.
  const CellCase cases[] = {
      // North: a compact cell, a status cell with its code, a loco spot with its code.
      {hgNorthScreen, 6, 12, 9},
      {hgNorthScreen, 15, 12, 9},
      {hgNorthScreen, 5, 12, hsNone},
      {hgNorthScreen, 16, 12, hsNone},
      {hgNorthScreen, 6, 11, hsNone},
      {hgNorthScreen, 6, 13, 10},
      {hgNorthScreen, 64, 2, 51},
      {hgNorthScreen, 83, 2, 51},
      {hgNorthScreen, 84, 2, hsNone},
      {hgNorthScreen, 63, 2, hsNone},
      {hgNorthScreen, 32, 3, 20},
      {hgNorthScreen, 43, 3, 20},
      {hgNorthScreen, 44, 3, hsNone},
      // Entry roads also answer on their exit markers.
      {hgNorthScreen, 1, 17, 1},
      {hgNorthScreen, 3, 18, 1},
      {hgNorthScreen, 4, 17, hsNone},
      {hgNorthScreen, 1, 19, hsNone},
      {hgNorthScreen, 1, 13, 5},
      {hgNorthScreen, 3, 14, 5},
      {hgNorthScreen, 1, 25, 3},
      {hgNorthScreen, 4, 25, 3},
      {hgNorthScreen, 5, 25, hsNone},
      {hgJunctionScreen, 98, 8, 251},
      {hgJunctionScreen, 100, 9, 251},
      {hgJunctionScreen, 97, 8, hsNone},
      // The turntable's marker and the direction mark below it.
      {hgNorthScreen, 29, 9, 25},
      {hgNorthScreen, 31, 10, 25},
      {hgNorthScreen, 32, 10, hsNone},
      // Shed roads: marks and code together.
      {hgNorthScreen, 36, 9, 39},
      {hgNorthScreen, 54, 10, 40},
      {hgNorthScreen, 55, 10, hsNone},
      {hgSouthScreen, 23, 4, 135},
      {hgSouthScreen, 57, 4, 135},
      {hgSouthScreen, 58, 4, hsNone},
      {hgSouthScreen, 22, 7, hsNone},
      {hgSouthScreen, 57, 7, 138},
      // The South turntable's cross of three regions, and the corners it leaves out.
      {hgSouthScreen, 67, 2, 154},
      {hgSouthScreen, 69, 2, 154},
      {hgSouthScreen, 64, 3, 154},
      {hgSouthScreen, 72, 3, 154},
      {hgSouthScreen, 67, 4, 154},
      {hgSouthScreen, 69, 4, 154},
      {hgSouthScreen, 66, 2, hsNone},
      {hgSouthScreen, 70, 2, hsNone},
      {hgSouthScreen, 73, 3, hsNone},
      {hgSouthScreen, 66, 4, hsNone},
      {hgSouthScreen, 70, 4, hsNone},
      // Links to other screens and the roster boards.
      {hgNorthScreen, 94, 9, hsLinkToMiddle},
      {hgNorthScreen, 99, 10, hsLinkToMiddle},
      {hgNorthScreen, 100, 9, hsNone},
      {hgNorthScreen, 9, 5, hsNorthRosterBoard},
      {hgNorthScreen, 18, 7, hsNorthRosterBoard},
      {hgNorthScreen, 19, 5, hsNone},
      {hgMiddleScreen, 2, 23, hsLinkToNorth},
      {hgMiddleScreen, 7, 25, hsLinkToNorth},
      {hgMiddleScreen, 92, 7, hsLinkToSouth},
      {hgMiddleScreen, 100, 9, hsLinkToSouth},
      {hgMiddleScreen, 91, 7, hsNone},
      {hgMiddleScreen, 99, 27, hsLinkToSouth},
      {hgSouthScreen, 2, 16, hsLinkToMiddle},
      {hgSouthScreen, 98, 16, hsLinkToJunction},
      {hgSouthScreen, 14, 17, hsSouthRosterBoard},
      {hgSouthScreen, 22, 19, hsSouthRosterBoard},
      {hgJunctionScreen, 2, 1, hsLinkToCollieries},
      {hgJunctionScreen, 26, 1, hsLinkToCollieries},
      {hgJunctionScreen, 27, 1, hsNone},
      {hgJunctionScreen, 7, 18, hsLinkToSouth},
      {hgCollieriesScreen, 89, 24, hsLinkToJunction},
      {hgCollieriesScreen, 99, 26, hsLinkToJunction},
      {hgCollieriesScreen, 88, 24, hsNone},
      // The boards.
      {hgArrivalsSummary, 1, 3, hsAlloaPanel},
      {hgArrivalsSummary, 15, 3, hsAlloaPanel},
      {hgArrivalsSummary, 16, 3, hsNone},
      {hgArrivalsSummary, 1, 13, hsFromNorthPanel},
      {hgArrivalsSummary, 51, 3, hsFromSouthPanel},
      {hgArrivalsSummary, 65, 3, hsFromSouthPanel},
      {hgArrivalsSummary, 66, 3, hsNone},
      {hgArrivalsSummary, 1, 4, hsNone},
      {hgDepartureBoard, 5, 30, hsBoardPageUp},
      {hgDepartureBoard, 10, 30, hsBoardPageUp},
      {hgDepartureBoard, 11, 30, hsNone},
      {hgDepartureBoard, 13, 30, hsBoardPageDown},
      {hgDepartureBoard, 21, 30, hsBoardHome},
      {hgDepartureBoard, 34, 30, hsBoardEnd},
      {hgDepartureBoard, 37, 30, hsBoardLocalOrAll},
      {hgDepartureBoard, 48, 30, hsBoardLocalOrAll},
      {hgDepartureBoard, 49, 30, hsNone},
      {hgDepartureBoard, 5, 29, hsNone},
  };
  for (const CellCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "group " << c.group << " cell (" << c.col << ", " << c.row << ")");
    EXPECT_EQ(At(c.group, c.col, c.row), c.id);
  }
}

TEST_F(ClickRegionsTest, EachScreenHasARegionForExactlyItsRoads) {
  // Roads expected on each of the five screens, numbered 0 to 4 as ScreenHotSpotGroup takes them.
  // A road drawn on two screens, such as 67 or 236, appears in both lists.
  const std::vector<int32_t> roads[5] = {
      {1,  3,  5,  9,  10, 11, 12, 13, 14, 15, 16, 17, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30,
       31, 32, 33, 34, 35, 36, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 51, 52, 53, 54, 55, 56,
       57, 58, 59, 60, 61, 62, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 75, 76, 77, 78, 79, 81, 82},
      {67,  68,  69,  72,  73,  83,  84,  85,  86,  87,  88,  89,  90,  92,  93,  94,  95,  96,
       97,  98,  99,  100, 101, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115,
       116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131},
      {118, 119, 120, 121, 122, 123, 124, 125, 126, 134, 135, 136, 137, 138, 139, 140,
       141, 142, 143, 144, 145, 146, 147, 148, 149, 152, 154, 155, 157, 158, 159, 160},
      {157, 158, 159, 160, 161, 162, 163, 164, 166, 167, 168, 169, 170, 173, 174, 177, 178, 179, 180,
       184, 185, 186, 187, 188, 189, 236, 237, 238, 239, 241, 242, 244, 245, 246, 248, 249, 251},
      {195, 196, 199, 200, 201, 202, 203, 205, 206, 207, 208, 209, 210, 211, 213, 214, 215,
       216, 217, 220, 221, 222, 223, 225, 226, 227, 228, 229, 230, 231, 233, 234, 236},
  };
  for (int32_t screen = 0; screen < 5; ++screen) {
    SCOPED_TRACE(testing::Message() << "screen " << screen);
    // A multiset counts a road that has two regions twice, so a duplicate region fails the
    // comparison unless it is expected.
    std::multiset<int32_t> found;
    for (int32_t i : IndexesOf(ScreenHotSpotGroup(screen))) {
      const int32_t id = HotSpots.HotSpotId[i];
      // Ids outside 1..254 are not roads and are left out of the count.
      if (id >= 1 && id <= 254) found.insert(id);
    }
    // One region per road, except the South turntable's cross of three.
    std::multiset<int32_t> expected(roads[screen].begin(), roads[screen].end());
    // Road 154 has three regions on screen 2, so two more copies join the one taken from the list.
    if (screen == 2) {
      expected.insert(154);
      expected.insert(154);
    }
    EXPECT_EQ(found, expected);
  }
}

TEST_F(ClickRegionsTest, NoRegionSelectsAnExitRoad) {
  // Fills the road table so that RoadKind and RoadCode can be read for every road a region
  // selects.
  BuildRoadTable();
  for (int32_t g = hgNorthScreen; g <= hgCollieriesScreen; ++g) {
    for (int32_t i : IndexesOf(g)) {
      const int32_t id = HotSpots.HotSpotId[i];
      if (id < 1 || id > 254) continue;
      SCOPED_TRACE(testing::Message() << "group " << g << " road " << id);
      EXPECT_NE(Roads.RoadKind[id], rkExit);
      EXPECT_NE(Roads.RoadCode[id], "aaa");
    }
  }
}

TEST_F(ClickRegionsTest, RegionsOfAGroupNeitherOverlapNorLeaveTheScreen) {
  for (int32_t g = 1; g <= kHotSpotGroupCount; ++g) {
    // One flag per cell, indexed [column][row] with 1-based numbers. It is cleared for each group
    // because only the regions within one group must be disjoint.
    bool taken[101][33] = {};
    for (int32_t i : IndexesOf(g)) {
      SCOPED_TRACE(testing::Message() << "group " << g << " region " << i << " id " << HotSpots.HotSpotId[i]);
      // ASSERT stops the test before an out-of-range bound could index outside taken.
      ASSERT_GE(HotSpots.HotSpotLeft[i], 1);
      ASSERT_LE(HotSpots.HotSpotRight[i], 100);
      ASSERT_GE(HotSpots.HotSpotTop[i], 1);
      ASSERT_LE(HotSpots.HotSpotBottom[i], 30);
      ASSERT_LE(HotSpots.HotSpotLeft[i], HotSpots.HotSpotRight[i]);
      ASSERT_LE(HotSpots.HotSpotTop[i], HotSpots.HotSpotBottom[i]);
      for (int32_t c = HotSpots.HotSpotLeft[i]; c <= HotSpots.HotSpotRight[i]; ++c) {
        for (int32_t r = HotSpots.HotSpotTop[i]; r <= HotSpots.HotSpotBottom[i]; ++r) {
          // A cell already flagged means two regions of this group cover it.
          EXPECT_FALSE(taken[c][r]) << "cell (" << c << ", " << r << ")";
          taken[c][r] = true;
        }
      }
    }
  }
}

TEST_F(ClickRegionsTest, TheCommandBarWinsBecauseNoScreenReachesItsRows) {
  // Every cell of rows 28 and 29 must miss on all five screens. This is what lets DecodedOnScreen
  // try the bar first without hiding any screen region.
  for (int32_t screen = 0; screen < 5; ++screen) {
    for (int32_t row = 28; row <= 29; ++row) {
      for (int32_t col = 1; col <= 100; ++col) {
        SCOPED_TRACE(testing::Message() << "screen " << screen << " cell (" << col << ", " << row << ")");
        EXPECT_EQ(At(ScreenHotSpotGroup(screen), col, row), hsNone);
      }
    }
  }
  // The gap between two keys is nothing on any screen.
  EXPECT_EQ(DecodedOnScreen(0, 15, 28), hsNone);
  EXPECT_EQ(DecodedOnScreen(0, 2, 28), hsNorthKey);
  EXPECT_EQ(DecodedOnScreen(0, 6, 12), 9);
}

TEST_F(ClickRegionsTest, ARoadOnTwoScreensIsFoundOnlyThroughTheScreenShown) {
  // P10 is drawn at (79, 11) on North and at (3, 11) on Middle.
  EXPECT_EQ(DecodedOnScreen(0, 79, 11), 67);
  // The same cell looked up in the Middle group finds nothing, so the decoded road depends on
  // which screen is shown.
  EXPECT_EQ(DecodedOnScreen(1, 79, 11), hsNone);
  EXPECT_EQ(DecodedOnScreen(1, 3, 11), 67);
  EXPECT_EQ(DecodedOnScreen(0, 3, 11), hsNone);
  // PMC is on Junction at (9, 2) and on Collieries at (87, 22).
  EXPECT_EQ(DecodedOnScreen(3, 9, 2), 236);
  EXPECT_EQ(DecodedOnScreen(4, 9, 2), hsNone);
  EXPECT_EQ(DecodedOnScreen(4, 87, 22), 236);
}

TEST_F(ClickRegionsTest, WhereRegionsOverlapTheOneAddedLastWins) {
  // Builds a two-region group 2 by hand. Zeroing the count, setting First and naming the group
  // being built come before the adds, and Last can only be set once they are done.
  HotSpots.HotSpotCount = 0;
  HotSpots.HotSpotGroupFirst[2] = 1;
  HotSpots.HotSpotGroupBuilding = 2;
  // The first region covers columns 10..14 and rows 5..9. The second covers columns 12..13 and
  // rows 6..7, entirely inside the first.
  AddHotSpot(10, 5, 5, 5, 1);
  AddHotSpot(12, 6, 2, 2, 2);
  HotSpots.HotSpotGroupLast[2] = HotSpots.HotSpotCount;
  // Cells inside both regions answer 2, the later add. Cells covered only by the outer region
  // answer 1.
  EXPECT_EQ(At(2, 12, 6), 2);
  EXPECT_EQ(At(2, 13, 7), 2);
  EXPECT_EQ(At(2, 10, 5), 1);
  EXPECT_EQ(At(2, 14, 9), 1);

  // Adding in reverse order makes the outer region the later one, so it wins even on the inner
  // region's cells.
  HotSpots.HotSpotCount = 0;
  AddHotSpot(12, 6, 2, 2, 2);
  AddHotSpot(10, 5, 5, 5, 1);
  HotSpots.HotSpotGroupLast[2] = HotSpots.HotSpotCount;
  EXPECT_EQ(At(2, 12, 6), 1);
}

TEST_F(ClickRegionsTest, EmptyAndUnknownGroupsHitNothing) {
  // Group 0, the empty hgNobody group, 10 (one past kHotSpotGroupCount) and a negative number must
  // all return hsNone without finding a region.
  for (int32_t g : {0, int32_t{hgNobody}, 10, -3}) {
    SCOPED_TRACE(g);
    EXPECT_EQ(At(g, 2, 28), hsNone);
    EXPECT_EQ(At(g, 6, 12), hsNone);
  }
  // For an empty group Last is one below First, so a scan from First to Last runs zero times.
  EXPECT_EQ(HotSpots.HotSpotGroupLast[hgNobody], HotSpots.HotSpotGroupFirst[hgNobody] - 1);
}

TEST_F(ClickRegionsTest, TheClickThatAKeyStandsForLiesInNoRegion) {
  for (int32_t g = 1; g <= kHotSpotGroupCount; ++g) {
    SCOPED_TRACE(g);
    // Cell (75, 1) must fall outside every region of every group, so a click placed there decodes
    // to hsNone whichever group is searched.
    EXPECT_EQ(At(g, 75, 1), hsNone);
  }
}

TEST_F(ClickRegionsTest, ClicksOutsideTheScreenHitNothing) {
  // These cells have a column or row of 0 or below, or column 101, one past the 100-column screen.
  // No region reaches them, since each region lies within columns 1..100 and rows 1..30.
  const std::pair<int32_t, int32_t> cells[] = {{0, 0}, {0, 1}, {1, 0}, {-1, 28}, {2, -1}, {101, 9}, {94, 0}};
  for (int32_t g = 1; g <= kHotSpotGroupCount; ++g) {
    for (const auto& [col, row] : cells) {
      SCOPED_TRACE(testing::Message() << "group " << g << " cell (" << col << ", " << row << ")");
      EXPECT_EQ(At(g, col, row), hsNone);
    }
  }
}

TEST_F(ClickRegionsTest, PixelsBecomeCellsTruncatingTowardsZero) {
  // Cells are 8 x 16 pixels and row 1 starts at y = 32.
  struct PixelCase {
    int32_t x, y, col, row;
  };
  // The expected cells follow col = x / 8 + 1 and row = (y - 32) / 16 + 1, with division
  // truncating toward zero. For y = 17, -15 / 16 = 0, giving row 1. For y = 16 the quotient is -1,
  // giving row 0. For y = 0 it is -2, giving row -1.
  const PixelCase cases[] = {
      {0, 32, 1, 1},
      {7, 47, 1, 1},
      {8, 48, 2, 2},
      {799, 32, 100, 1},
      // Up to a cell height less one above row 1 still counts as row 1.
      {0, 31, 1, 1},
      {0, 17, 1, 1},
      {0, 16, 1, 0},
      {0, 0, 1, -1},
      {15, 479, 2, 28},
      {16, 480, 3, 29},
  };
  for (const PixelCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "pixel (" << c.x << ", " << c.y << ")");
    SetClickCellFromPixel(c.x, c.y);
    EXPECT_EQ(Input.ClickCol, c.col);
    EXPECT_EQ(Input.ClickRow, c.row);
  }
}

TEST_F(ClickRegionsTest, AClickJustAboveRowOneStillHitsTheRegionThere) {
  // The Junction screen's link to Collieries lies on row 1, columns 2 to 26.
  SetClickCellFromPixel(8, 17);
  EXPECT_EQ(HotSpotAt(hgJunctionScreen), hsLinkToCollieries);
  SetClickCellFromPixel(8, 16);
  EXPECT_EQ(HotSpotAt(hgJunctionScreen), hsNone);
  SetClickCellFromPixel(7, 17);
  EXPECT_EQ(HotSpotAt(hgJunctionScreen), hsNone);
}

}  // namespace
