#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/canvas.h"
#include "platform/colour.h"
#include "platform/window.h"

using platform::Colour;

// The character-cell screen of the main window: everything below the status
// panel is drawn as text in whole cells of the private fixed-pitch font.
struct TTextScreen {
  int32_t ScreenRows = 32;
  int32_t ScreenCols = 100;
  int32_t FontSize = 0;
  int32_t CellWidth = 0;
  int32_t CellHeight = 0;
  int32_t HalfCellHeight = 0;
  // y of the top of text row 1; the status panel above it is two cells high.
  int32_t PanelHeight = 33;
  int32_t ScreenWidthPx = 0;
  int32_t ScreenHeightPx = 0;
  platform::Canvas* ScreenCanvas = nullptr;
  platform::Window* ScreenForm = nullptr;
  bool ResizeAllowed = false;
  // What was written on the three bottom rows since each was last cleared, so
  // that a repaint can redraw them.
  std::string MessageLine1;
  std::string MessageLine2;
  std::string MessageLine3;
  bool RedrawingMessages = false;
  friend bool operator==(const TTextScreen&, const TTextScreen&) = default;
};

struct TTextCursor {
  int32_t CursorX = 0;
  int32_t CursorY = 0;
  int32_t CursorRow = 1;
  int32_t SavedCursorX = 0;
  int32_t SavedCursorY = 0;
  int32_t SavedCursorRow = 1;
  friend bool operator==(const TTextCursor&, const TTextCursor&) = default;
};

inline TTextScreen TextScreen;
inline TTextCursor TextCursor;

inline constexpr int kMessageLineCapacity = 120;
inline constexpr const char* kScreenFontName = "VORT";

inline constexpr Colour kSilver{192, 192, 192};
inline constexpr Colour kBlack{0, 0, 0};
inline constexpr Colour kWhite{255, 255, 255};
inline constexpr Colour kNavy{0, 0, 139};
inline constexpr Colour kBrown{160, 80, 0};
inline constexpr Colour kAlarmRed{255, 40, 40};
inline constexpr Colour kDarkRed{160, 32, 32};
inline constexpr Colour kCellBarGrey{104, 104, 104};

void SetScreenSize(int32_t rows, int32_t cols);
void SetUpScreenFont();
void ClearScreen();
void GotoCell(int32_t col, int32_t row);
void WriteText(std::string_view text);
void WriteTextLine(const std::string& text);
void NewTextLine();
void WriteBlanks(int32_t n);
void WriteBlanksInPlace(int32_t n);
void SaveCursor();
void RestoreCursor();
void DrawCellBar(int32_t col, int32_t row, int32_t len);

void UseNormalColours();
void UseHighlightColours();
void UseNoticeColours();
void UseAlarmColours();
void UseInverseColours();
void SetTextColour(Colour colour);
void SetBackColour(Colour colour);

// Two digits for 0..99 (7 gives "07").
std::string FormatTwoDigits(int32_t n);

// The canvas of the bound main window.
platform::Canvas& Screen();
