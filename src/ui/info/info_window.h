#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/canvas.h"
#include "platform/colour.h"
#include "platform/input_sink.h"
#include "platform/window.h"

// The info window: a second window, shown modally at the right of the
// display, on which the game shows one page of information at a time. A page
// is text in the character cells of the main screen's font and size, drawn on
// the window's own canvas with its own text cursor and colour schemes (the
// Info... routines below); the pages themselves are drawn by their painters.

using platform::Colour;

enum TInfoPage : uint8_t {
  ipDepartureDetails = 0,
  ipArrivalDetails = 1,
  ipLocosInLocation = 2,
  ipLocationContents = 3,
  ipCouplingPage = 4,
  ipLocoLocation = 5,
  ipRecentMessages = 6,
  ipShedDuties = 7,
};

inline constexpr int32_t kInfoPageCount = 8;

struct TInfoPageRow {
  int32_t Rows;  // size of the page in cells
  int32_t Cols;
  int32_t HelpContext;  // the help topic of the page
};

// clang-format off
inline constexpr std::array<TInfoPageRow, kInfoPageCount> InfoPageTable = {{
    // page                        Rows  Cols  HelpContext
    /* 0 ipDepartureDetails */ {    20,   80,  171},
    /* 1 ipArrivalDetails   */ {    20,   80,  181},
    /* 2 ipLocosInLocation  */ {    15,   80,  191},
    /* 3 ipLocationContents */ {    28,  100,  201},
    /* 4 ipCouplingPage     */ {    28,  100,  221},
    /* 5 ipLocoLocation     */ {    10,   80,  211},
    /* 6 ipRecentMessages   */ {    22,   80,  225},
    /* 7 ipShedDuties       */ {    28,  100,  262},
}};
// clang-format on

struct TInfoWindow {
  // The window; bound once at start-up by BindInfoWindow.
  platform::ModalWindow* GV47info = nullptr;
  // The page to show; set by whoever opens the window, before showing it.
  TInfoPage InfoPage = ipDepartureDetails;
  // The window's canvas, in the screen font at FontSize points.
  platform::Canvas* InfoCanvas = nullptr;
  int32_t InfoPageRows = 0;
  int32_t InfoPageCols = 0;
  // Copies of the main screen's CellWidth and CellHeight, in pixels.
  int32_t InfoCharWidth = 0;
  int32_t InfoLineHeight = 0;
  // InfoPageCols x InfoCharWidth + 5: the wrap limit of InfoWrite.
  int32_t InfoPageWidth = 0;
  // InfoPageRows x InfoLineHeight + 30: the area cleared for each page, the
  // Close button at its foot.
  int32_t InfoPageHeight = 0;
  // Added to the client height to give the window's outer height.
  int32_t InfoFrameExtra = 40;
  // The outer size the window was given at its last showing.
  int32_t InfoWindowWidth = 0;
  int32_t InfoWindowHeight = 0;
  // True only while FormReveal sets the window's size.
  bool InfoResizeAllowed = false;
  // The info text cursor: top left of the next character, in pixels.
  int32_t InfoCursorX = 0;
  int32_t InfoCursorY = 0;
  // The cursor's line, counted from 1; pages use it to count lines.
  int32_t InfoCursorLine = 1;
  // The line clicked on the coupling page.
  int32_t InfoClickRow = 0;
  // The help topic of the page shown.
  int32_t InfoHelpContext = 0;
};

inline TInfoWindow InfoWindow;

// What the pages give the window: a painter per page, called with
// CurrentRoad (the road the page shows, where it shows one), and the
// coupling page's click and close actions. The main window gives its
// repaint. An empty entry does nothing (an unbound page is drawn empty).
struct TInfoWindowHooks {
  std::array<std::function<void(int32_t road)>, kInfoPageCount> PagePainters;
  std::function<void()> ToggleCouplingAtLine;
  std::function<void()> ApplyCouplingChanges;
  std::function<void()> RepaintMainWindow;
};

inline TInfoWindowHooks InfoWindowHooks;

// Binds the window the info pages are shown in: its caption, its handlers
// (TGV47info) and its button. It stays hidden until a page is opened.
void BindInfoWindow(platform::ModalWindow& window);

// Opens page (the item it shows already set): InfoPage, the window's help
// context from the page table, then the window shown modally. Returns when
// the window has been closed.
void OpenInfoPage(TInfoPage page);

// The window's handlers.
struct TGV47info {
  static void FormShow();
  // Prepares the canvas, sizes and places the window for InfoPage, paints.
  static void FormReveal();
  static void FormActivate();
  // Draws the page InfoPage names, once DisplayReady is set.
  static void FormPaint();
  // Only the coupling page takes clicks: the clicked line goes to InfoClickRow.
  static void FormMouseDown(platform::MouseButton button, int32_t x, int32_t y);
  static bool FormCanResize();
  static bool CloseQuery();
  // Applies the coupling page's changes, then FormConceal.
  static void FormClose();
  // Hides the window and gives the main window its input back.
  static void FormConceal();
};

// ------------------------------------------------------------ text canvas

// The info window's canvas; drawing before the first showing is a
// programming error.
platform::Canvas& InfoScreen();

// Black from (0, 0) to (InfoPageWidth, InfoPageHeight), the cursor to (1, 1)
// and the normal scheme.
void InfoClearPage();
// Row 1 is the top of the client area: there is no panel above it.
void InfoGotoColRow(int32_t col, int32_t row);
// Draws text in one piece at the cursor. The cursor, and only the cursor,
// wraps at InfoPageWidth: the text runs on to the window's edge.
void InfoWrite(std::string_view text);
void InfoWriteLine(const std::string& text);
void InfoNewLine();
// Down by the lower half of a line (15 pixels of 31); x and line unchanged.
void InfoHalfLineDown();

void InfoNormalColours();
void InfoHeadingColours();
void InfoMarkColours();
// Text and pen colour; the background stays.
void InfoSetTextColour(Colour colour);
void InfoSetBackColour(Colour colour);

// Runs draw with the main screen's writing routines (GotoCell, WriteText,
// the loco tag...) drawing on the info canvas at the info cursor: row 1 at
// the top, the info wrap limit, nothing kept as a message row. The cursor
// they leave becomes the info cursor; the main screen's canvas, cursor and
// geometry are as they were afterwards.
void InfoDrawWithScreenWriters(const std::function<void()>& draw);
