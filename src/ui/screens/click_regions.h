#pragma once

#include <array>
#include <cstdint>

// Everything the player clicks in the main window is a rectangle of character
// cells: a road on a diagram, a link to the next diagram, a roster board, a key
// of the command bar, a panel of the arrivals summary or a button of the
// departures board. The regions are kept in groups, one per kind of screen, so
// that one cell can mean different things on different screens; every lookup
// names its group. The table is built once, at the first activation of the
// main window, and never changes afterwards (it is not saved with a game).

inline constexpr int32_t kHotSpotCapacity = 300;
inline constexpr int32_t kHotSpotGroupCount = 9;

// Groups of regions. A diagram screen's group is its screen number plus 3.
enum THotSpotGroup : int32_t {
  hgNobody = 1,  // asked by no one; stays empty
  hgCommandBar = 2,
  hgNorthScreen = 3,
  hgMiddleScreen = 4,
  hgSouthScreen = 5,
  hgJunctionScreen = 6,
  hgCollieriesScreen = 7,
  hgArrivalsSummary = 8,
  hgDepartureBoard = 9,
};

constexpr int32_t ScreenHotSpotGroup(int32_t screen) { return screen + hgNorthScreen; }

// THotSpotId: what a hit answers. 1..254 is a road (diagram groups only);
// the other values depend on the group. 0 means no region was hit.
inline constexpr int32_t hsNone = 0;

// Command bar: the five screen keys (the TArea plus 1) and the command keys.
inline constexpr int32_t hsNorthKey = 1;
inline constexpr int32_t hsMiddleKey = 2;
inline constexpr int32_t hsSouthKey = 3;
inline constexpr int32_t hsJunctionKey = 4;
inline constexpr int32_t hsCollieriesKey = 5;
inline constexpr int32_t hsArrivalsKey = 20;
inline constexpr int32_t hsDeparturesKey = 21;
inline constexpr int32_t hsReportKey = 23;
inline constexpr int32_t hsDetailsKey = 24;
inline constexpr int32_t hsQuitKey = 25;
inline constexpr int32_t hsMessagesKey = 28;

// Diagram screens: links to another screen (601 + its TArea) and the two
// roster boards.
inline constexpr int32_t hsLinkToNorth = 601;
inline constexpr int32_t hsLinkToMiddle = 602;
inline constexpr int32_t hsLinkToSouth = 603;
inline constexpr int32_t hsLinkToJunction = 604;
inline constexpr int32_t hsLinkToCollieries = 605;
inline constexpr int32_t hsNorthRosterBoard = 700;
inline constexpr int32_t hsSouthRosterBoard = 701;

constexpr int32_t ScreenLinkId(int32_t screen) { return hsLinkToNorth + screen; }
constexpr bool IsScreenLinkId(int32_t id) { return id >= hsLinkToNorth && id <= hsLinkToCollieries; }
constexpr int32_t ScreenOfLinkId(int32_t id) { return id - hsLinkToNorth; }

// Arrivals summary: its three clickable panels.
inline constexpr int32_t hsAlloaPanel = 1;
inline constexpr int32_t hsFromNorthPanel = 2;
inline constexpr int32_t hsFromSouthPanel = 3;

// Departures board: its buttons.
inline constexpr int32_t hsBoardHome = 71;
inline constexpr int32_t hsBoardPageUp = 73;
inline constexpr int32_t hsBoardEnd = 79;
inline constexpr int32_t hsBoardPageDown = 81;
inline constexpr int32_t hsBoardLocalOrAll = 90;

// The table of regions, filled from index 1. Bounds are cells (columns and
// text rows from 1, row 1 being the first row below the status panel), both
// ends inclusive.
struct THotSpot {
  std::array<int32_t, kHotSpotCapacity + 1> HotSpotLeft{};
  std::array<int32_t, kHotSpotCapacity + 1> HotSpotTop{};
  std::array<int32_t, kHotSpotCapacity + 1> HotSpotRight{};
  std::array<int32_t, kHotSpotCapacity + 1> HotSpotBottom{};
  std::array<int32_t, kHotSpotCapacity + 1> HotSpotId{};
  int32_t HotSpotCount = 0;
  // Index range of each group 1..9; an empty group has last = first - 1.
  std::array<int32_t, kHotSpotGroupCount + 1> HotSpotGroupFirst{};
  std::array<int32_t, kHotSpotGroupCount + 1> HotSpotGroupLast{};
  // The group the regions being added belong to.
  int32_t HotSpotGroupBuilding = 0;
};

inline THotSpot HotSpots;

// Appends a region of width x height cells with its top left at (col, row),
// in group HotSpotGroupBuilding. Only BuildHotSpots adds regions.
void AddHotSpot(int32_t col, int32_t row, int32_t width, int32_t height, int32_t id);

// Builds the whole table from nothing, group by group in the order 1 to 9.
void BuildHotSpots();

// The id of the region of group that contains the clicked cell (ClickCol,
// ClickRow), or 0. Where regions of the group overlap, the one added last wins.
int32_t HotSpotAt(int32_t group);

// Turns the pixel position of a click in the main window's client area into
// the clicked cell, as the text screen lays the cells out. Division truncates
// towards zero, so a click up to a cell height above row 1 still counts as
// row 1; anything higher gives row 0 or less, which no region contains.
void SetClickCellFromPixel(int32_t x, int32_t y);
