#include "ui/info/report_screen.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "core/rules/arrivals.h"
#include "core/rules/loco_slots.h"
#include "core/rules/scoring.h"
#include "core/rules/through_working.h"
#include "core/services/messages.h"
#include "core/services/settings.h"
#include "core/services/system.h"
#include "core/services/text_screen.h"
#include "core/services/time_texts.h"
#include "core/tables/constant_tables.h"
#include "core/tables/game_state.h"
#include "core/tables/input_state.h"
#include "core/tables/train_types.h"
#include "platform/platform.h"
#include "ui/files/game_dialogs.h"
#include "ui/screens/diagram_primitives.h"
#include "ui/screens/main_window_texts.h"
#include "ui/window_hooks.h"

namespace {

using platform::ControlKind;
using platform::FormLayoutError;

// ------------------------------------------------------------ the grid

// A loco in a slot of road r (c, as RoadSlotLoco gives it: 0 for none) is
// listed where it stands, and every loco in the slots of an entry road with
// no move in progress (an arrival's engines wait there before they are
// admitted).
bool ListedOnRoad(int32_t c, int32_t r) {
  if (c == 0) return false;
  return Locos.LocoLocation[c] == r || (Roads.RoadKind[r] == rkEntry && Roads.RoadTimer[r] == 0);
}

// Fills ReportGrid row by row; answers the number of engines found, those
// beyond the grid's room included.
int32_t BuildReportGrid() {
  for (auto& row : ReportScreen.ReportGrid) row.fill(0);
  int32_t count = 0;
  for (int32_t r = 1; r <= kRoadEntryCount; ++r) {
    for (int32_t slot = 1; slot <= kLocoSlotCount; ++slot) {
      const int32_t c = RoadSlotLoco(r, slot);
      if (!ListedOnRoad(c, r)) continue;
      // The grid has room for 110 engines; any more are counted in the total
      // line but not listed.
      if (count < kReportGridCapacity) {
        ReportScreen.ReportGrid[kReportFirstRow + count / kReportCellsPerRow][1 + count % kReportCellsPerRow] = c;
      }
      ++count;
    }
  }
  return count;
}

// ------------------------------------------------------------ drawing

void WriteEngineCell(int32_t loco) {
  UseHighlightColours();
  WriteText(" ");
  WriteLocoTag(loco);
  std::string className(LocoClassNames[Locos.LocoClass[loco]]);
  className.resize(5, ' ');
  std::string shed = Locos.LocoShed[loco];
  shed.resize(kShedCodeLength, ' ');
  WriteText(" " + className + " " + shed + " ");
  UseNormalColours();
  WriteText(" ");
}

void WriteHeading() {
  GotoCell(35, 3);
  WriteText("Program last modified " + SystemInfo.ProgramDate);
  GotoCell(1, 5);
  SetTextColour(kCyan);
  WriteText("Report at ");
  if (Clock.GameTime < Clock.SessionEndTime) {
    WriteTimetableTime(Clock.GameTime);
  } else {
    WriteText("end of shift");
  }
  SetTextColour(kGreen);
  WriteText(" - Engines in the Glenvarr area");
  UseNormalColours();
}

void WriteEngineRows(int32_t count) {
  // The row being filled is printed too, empty when the last row is exactly
  // full; but a full grid prints no such row, or the total line would fall on
  // the status line and the click prompt would wipe it out.
  const int32_t lastRow = std::min(kReportFirstRow + count / kReportCellsPerRow, kReportLastRow);
  GotoCell(1, kReportFirstRow);
  for (int32_t row = kReportFirstRow; row <= lastRow; ++row) {
    for (int32_t k = 1; k <= kReportCellsPerRow; ++k) {
      const int32_t loco = ReportScreen.ReportGrid[row][k];
      if (loco != 0) WriteEngineCell(loco);
    }
    NewTextLine();
  }
}

void WriteTotalLine(int32_t count) {
  NewTextLine();
  UseNormalColours();
  if (count == 0) {
    WriteText("None");
    return;
  }
  WriteText("Altogether" + RightAligned(count, 3) + " engine" + (count > 1 ? "s are" : " is") +
            " in or approaching Glenvarr");
}

void WriteScoreRow() {
  UseNormalColours();
  SetTextColour(Screen().HighlightedTextColour());
  GotoCell(5, 2);
  WriteText("Difficulty level:" + RightAligned(Session.DifficultyLevel / 5, 2));
  GotoCell(35, 2);
  const int64_t score = Scoring.Score;
  std::string size = std::to_string(score < 0 ? -score : score);
  if (size.size() < 3) size.insert(0, 3 - size.size(), ' ');
  WriteText(std::string("Points ") + (score >= 0 ? "gained:" : "lost:  ") + size);
  GotoCell(55, 2);
  WriteText("Points target: " + RightAligned(Scoring.PointsTarget, 3));
}

void WriteClickPrompt() {
  ClearStatusLine();
  UseNormalColours();
  SetTextColour(Screen().HighlightedTextColour());
  GotoCell(1, TextScreen.ScreenRows - 1);
  WriteText("To locate an engine, click on it");
}

// ------------------------------------------------------------ the click loop

// The loco in the engine cell at the last click; 0 for none.
int32_t ClickedEngine() {
  const int32_t row = Input.ClickRow;
  if (row < kReportFirstRow || row > kReportLastRow) return 0;
  const int32_t k = (Input.ClickCol - 1) / kReportCellWidth + 1;
  // The screen is a few pixels wider than its 100 columns: a click in that
  // margin gives a sixth cell, which holds no engine (nor is in the grid).
  if (Input.ClickCol < 1 || k > kReportCellsPerRow) return 0;
  return ReportScreen.ReportGrid[row][k];
}

void LocateEngines() {
  for (;;) {
    WaitForClickOrKey();
    // Only a mouse click picks an engine: a key stands for a click on row 1,
    // and an aborted wait brings no click, only the last one's stale cell.
    const bool clicked = Input.MouseClicked;
    ClearClick();
    if (!clicked) return;
    const int32_t loco = ClickedEngine();
    if (loco == 0) return;
    if (ReportHooks.OpenLocoLocation) ReportHooks.OpenLocoLocation(loco);
  }
}

// ------------------------------------------------------------ final penalties

// Trains held outside the layout at the end: the place's next passenger-group
// arrival, once it is due to have reached the boundary.
void PenaliseHeldArrivals() {
  for (int32_t p = 1; p <= kLastPlace; ++p) {
    const int32_t a = Places.PlaceNextPassArrival[p];
    if (a == 0) continue;
    const int32_t hold = Places.PlaceHoldCount[p];
    int32_t pen = DifficultyAdjustedPenalty(hold / 2 - std::abs(Arrivals.ArrDelay[a]));
    if (!CarriesPassengers(Arrivals.ArrType[a]) && Arrivals.ArrType[a] <= kLastPassengerType) pen -= 5;
    const int32_t entryDue =
        Arrivals.ArrTime[a] - ApproachRunningTime(Arrivals.ArrAtPlace[a], p, Arrivals.ArrType[a]);
    if (hold != 0 && pen > 0 && Clock.GameTime > entryDue) {
      LosePoints(pen, "delaying incoming " + FormatTimetableTime(Arrivals.ArrTime[a], 5) + " from " +
                          Arrivals.ArrFromName[a]);
    }
  }
}

// Minutes a departure of type may run late before it costs anything.
int32_t TypeLateAllowance(int32_t type) {
  switch (type) {
    case 5: case 6: case 7: return 5;
    case 8: case 9: return 30;
    case 10: case 11: return 120;
    case 12: return 60;
    default: return 0;
  }
}

// Departures beyond the layout still not away at the end.
void PenaliseLateDepartures() {
  for (int32_t d = 1; d <= Departures.DepartureCount; ++d) {
    if (Departures.DepState[d] >= dsLeaving || Clock.GameTime <= Departures.DepTime[d] ||
        !OutsidePlaces.Contains(Departures.DepToPlace[d])) {
      continue;
    }
    int32_t pen = DifficultyAdjustedPenalty(
        Clock.GameTime - Departures.DepTime[d] -
        ApproachRunningTime(Departures.DepFromPlace[d], Departures.DepToPlace[d], Departures.DepType[d]));
    const int32_t a = ArrivalFormingDeparture(d);
    if (a > 0 && Arrivals.ArrDelay[a] > 0) pen -= Arrivals.ArrDelay[a];
    // The train that forms it has not come in yet.
    if (a > 0 && Arrivals.ArrType[a] <= kLastPassengerType &&
        a > Places.PlaceNextPassArrival[Arrivals.ArrFromPlace[a]]) {
      pen = 0;
    }
    if (Departures.DepState[d] == dsScheduled) pen = 0;
    pen -= TypeLateAllowance(Departures.DepType[d]);
    pen -= Departures.DepLateAllowance[d] + 1;
    if (pen > 0 && pen < 500) {
      LosePoints(pen, "late departure of " + FormatTimetableTime(Departures.DepTime[d], 5) + " to " +
                          Departures.DepDestName[d]);
    }
  }
}

bool QuitEarly() { return Clock.GameTime < Clock.SessionEndTime; }

// ------------------------------------------------------------ the dialog

std::string LayoutPath(const char* file) { return platform::App().ProgramDir() + file; }

void ShowRating(const std::string& rating, const std::string& pointScore, const std::string& perCent) {
  if (!VORTend) CreateEndSessionDialog();
  if (!VORTend) {
    // Without its window the player still learns the result.
    platform::Dlg().MessageBox(platform::BoxKind::Information, rating + "\r\n" + pointScore + "\r\n" + perCent,
                               platform::BoxButtons::Ok);
    return;
  }
  platform::Form& form = VORTend->Form();
  form.SetText("Rating", rating);
  form.SetText("PointScore", pointScore);
  form.SetText("PerCent", perCent);
  VORTend->ShowModal();
}

}  // namespace

// ------------------------------------------------------------ report

void DrawReportScreen() {
  // The panel's points agree with the points the report shows.
  UpdateStatusLabels();
  const int32_t count = BuildReportGrid();
  ReportScreen.ReportEngineCount = count;
  ClearScreen();
  WriteHeading();
  WriteEngineRows(count);
  WriteTotalLine(count);
  WriteScoreRow();
  if (!ReportScreen.ReportFinal) WriteClickPrompt();
  UseNormalColours();
}

void ShowReport(bool final) {
  ReportScreen.ReportFinal = final;
  Loop.ScreenMode = 3;
  Loop.WindowHelpContext = kReportHelpContext;
  // Drawn here rather than through the window's paint, which draws nothing
  // once the game loop has ended, when the final report is shown.
  DrawReportScreen();
  if (!final) LocateEngines();
  Loop.RedrawAll = true;
}

// ------------------------------------------------------------ rating

int32_t SessionPerCent() {
  const int32_t start = Clock.SessionStartTime;
  const int32_t now = Clock.GameTime;
  int64_t s = Scoring.Score;
  if (QuitEarly() && now > start + 59) {
    const int64_t factor = int64_t{Clock.SessionEndTime - start} * 200 / (now - start);
    s = s * factor / 200;
  }
  // The day's set-up always gives a positive target; a target of 0 or less
  // (a damaged saved game) counts as 1 point instead of dividing by it.
  const int64_t target = std::max(Scoring.PointsTarget, 1);
  int64_t p = s * 100 / target;
  if (now < start + 60 && p < 50) p = 50;
  if (p > 100) p = 100;
  if (QuitEarly() && p > 95) p = 95;
  return static_cast<int32_t>(std::max<int64_t>(p, std::numeric_limits<int32_t>::min()));
}

std::string RatingText(int32_t p) {
  // p div 20 truncates toward zero: -19..-1 rate as 0.
  switch (p / 20) {
    case 5: return "outstanding!!";
    case 4: return "excellent!";
    case 3: return "good.";
    case 2: return "fair.";
    case 1: case 0: return "poor. Be more careful next time.";
    default: return p < 0 ? "appalling! You're fired!" : "outstanding!!";
  }
}

void EndSession() {
  const bool logOn = Settings.LogOn;
  const bool quitEarly = QuitEarly();
  if (quitEarly) Settings.LogOn = false;
  PenaliseHeldArrivals();
  PenaliseLateDepartures();
  ShowReport(true);
  // Mended: the window is painted again, so that its panel shows the score
  // after the closing penalties, the one the rating is computed from; it kept
  // the score of the last step.
  PaintMainWindow();

  const std::string pointScore = "Actual score was " + RightAligned(Scoring.Score, 4) + " points";
  // The score itself is kept: the final report, repainted while the dialog is
  // up, goes on showing the points rather than the percentage.
  int32_t p = SessionPerCent();
  const std::string rating = "Your rating is " + RatingText(p);
  if (p < 0) p = 0;
  const std::string perCent =
      std::string(quitEarly ? " Adjusted s" : " S") + "core was" + RightAligned(p, 4) + "% of target";

  Loop.DialogOpen = true;
  ShowRating(rating, pointScore, perCent);
  Settings.LogOn = logOn;
  Loop.DialogOpen = false;
}

// ------------------------------------------------------------ dialog

TVORTend::TVORTend() : form_(platform::Forms().Create(LayoutPath(kEndSessionLayoutFile))) {
  const platform::FormLayout& layout = form_->Layout();
  for (const char* label : {"SimName", "Rating", "PointScore", "PerCent"}) layout.Control(label, ControlKind::Label);
  layout.Control("OK", ControlKind::Button);
  const platform::ControlLayout& picture = layout.Control("Image1", ControlKind::Picture);
  form_->SetCloseQuery([this] { return CloseQuery(); });
  DrawGamePicture(form_->PictureCanvas("Image1"), picture.width, picture.height);
}

void TVORTend::FormActivate() { form_->SetText("SimName", Loop.Title); }

void TVORTend::ShowModal() {
  FormActivate();
  form_->ShowModal();
}

void CreateEndSessionDialog() {
  try {
    VORTend = std::make_unique<TVORTend>();
  } catch (const FormLayoutError& fault) {
    platform::Dlg().MessageBox(platform::BoxKind::Error,
                               std::string("The end-of-session dialog cannot be shown:\r\n") + fault.what(),
                               platform::BoxButtons::Ok);
  }
}

void FreeEndSessionDialog() { VORTend.reset(); }
