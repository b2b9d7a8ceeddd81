#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/forms.h"

// The engine report, one of the main window's full text screens (ScreenMode
// 3): every engine standing in or approaching the area, with the level, the
// points and the points target; during play the player clicks an engine to be
// shown where it is. And the end of the session: the last penalties for
// trains still held or late, the final report, and the score rated as a
// percentage of the points target in the end-of-session dialog.

// Text rows of the engine cells, five cells of 20 characters to a row.
inline constexpr int32_t kReportFirstRow = 7;
inline constexpr int32_t kReportLastRow = 28;
inline constexpr int32_t kReportCellsPerRow = 5;
inline constexpr int32_t kReportCellWidth = 20;
// Engines the grid has room for: 22 rows of 5.
inline constexpr int32_t kReportGridCapacity = (kReportLastRow - kReportFirstRow + 1) * kReportCellsPerRow;

// The main window's help topic while the report is shown.
inline constexpr int32_t kReportHelpContext = 120;

// Layout file of the end-of-session dialog, in the program directory.
inline constexpr const char* kEndSessionLayoutFile = "forms/end.form";

struct TReportScreen {
  // ReportGrid[row][k]: the loco in the k-th engine cell (1..5) of text row
  // row (7..28); 0 = empty. Entries below row 7 and cell 0 are never used.
  // Rebuilt every time the report is drawn.
  std::array<std::array<int32_t, kReportCellsPerRow + 1>, kReportLastRow + 1> ReportGrid{};
  // The report shown is the final one: no click prompt, no click loop.
  bool ReportFinal = false;
  // Engines in or approaching the area at the last drawing, those the grid
  // had no room for included.
  int32_t ReportEngineCount = 0;
};

inline TReportScreen ReportScreen;

// What the report needs from the info window, bound by the shell at start-up.
struct TReportHooks {
  // Shows the modal loco-location page for loco and returns when it closes.
  // Unbound, a click on an engine shows nothing and the report waits again.
  std::function<void(int32_t loco)> OpenLocoLocation;
};

inline TReportHooks ReportHooks;

// Builds ReportGrid from the locos in the slots of every road and approach
// entry, and draws the report on the text screen.
void DrawReportScreen();

// Shows the report in screen mode 3; unless final, then lets the player click
// engines to locate them until a click elsewhere, on an empty cell, or a key.
// Leaves RedrawAll set so that the game loop paints its own screen again.
void ShowReport(bool final);

// The percentage of the points target the session's score stands for, as the
// end-of-session dialog shows it before a negative value is shown as 0: an
// early quit is scaled up to the whole session (after its first hour) and
// capped at 95, a first hour is worth at least 50, and nothing exceeds 100.
int32_t SessionPerCent();

// "outstanding!!" ... "appalling! You're fired!" for percentage p.
std::string RatingText(int32_t p);

// The end of the session, once, after the game loop's last pass: final
// penalties (not logged after an early quit), the final report, the rating
// shown in the end-of-session dialog. The Log setting is as it was afterwards.
void EndSession();

// The end-of-session dialog.
class TVORTend {
 public:
  // Builds the window from its layout; platform::FormLayoutError when the
  // layout cannot be had or lacks a control EndSession fills.
  TVORTend();

  // SimName shows Title.
  void FormActivate();
  // The dialog may always close.
  bool CloseQuery() const { return true; }

  // FormActivate, then shown modally until OK or the close box ends it.
  void ShowModal();
  platform::Form& Form() { return *form_; }

 private:
  std::unique_ptr<platform::Form> form_;
};

// The end-of-session dialog's window for the run; made by
// CreateEndSessionDialog.
inline std::unique_ptr<TVORTend> VORTend;

// Makes the end-of-session dialog, hidden, at start-up. A layout that cannot
// be had is reported in a box; EndSession then tells the rating in a box.
void CreateEndSessionDialog();
// Frees it; the program does so before its platform goes.
void FreeEndSessionDialog();
