/*
 * Reports errors, warnings and bonuses either in a modal box, when Settings.WaitOnError is set, or
 * on a coloured status line held for two seconds. Either way the text is added to a circular
 * message history stamped with the game time. Inside a check (kept_answers::InCheck), every box,
 * delay, wait and question returns at once and sets ShownInCheck, so that the step check reports
 * it. Status and message lines are cleared by filling rows measured down from the panel height.
 * Waits keep pumping platform messages.
 */
#include "core/services/messages.h"

#include "core/services/settings.h"
#include "core/services/sound_effects.h"
#include "core/services/text_screen.h"
#include "core/tables/game_state.h"
#include "core/tables/input_state.h"
#include "core/tables/kept_answer.h"
#include "platform/platform.h"

namespace {

// The fatal message, its prefix and help line included, is cut to this many characters.
constexpr int kFatalErrorCapacity = 240;
constexpr int kFatalErrorHelpContext = 261;

void ShowColouredStatusLine(const std::string& text, Colour back, Colour fore) {
  ClearStatusLine();
  SetBackColour(back);
  SetTextColour(fore);
  WriteText(text);
  DelayMs(2000);
  UseNormalColours();
  ClearStatusLine();
}

// Inside a check nothing is shown or waited for: the check is told, and
// fails (kept_answers::ShownInCheck).
bool PassedOverInCheck() {
  if (!kept_answers::InCheck()) return false;
  kept_answers::ShownInCheck = true;
  return true;
}

void ShowBox(platform::BoxKind kind, const std::string& text) {
  if (PassedOverInCheck()) return;
  platform::Dlg().MessageBox(kind, text, platform::BoxButtons::Ok);
}

// Fills the message rows first..last with black, up to one pixel above the row
// below them.
void BlackOutRows(int32_t first, int32_t last) {
  // The normal background is black.
  UseNormalColours();
  // Rows count from 1 below the panel: with a panel of 40 pixels and cells of 16, rows 24 to 24
  // fill from 408 to 424.
  const int32_t top = TextScreen.PanelHeight + (first - 1) * TextScreen.CellHeight;
  const int32_t bottom = TextScreen.PanelHeight + last * TextScreen.CellHeight;
  Screen().FillRect(0, top, TextScreen.ScreenWidthPx, bottom);
  GotoCell(1, TextScreen.ScreenRows - 1);
}

}  // namespace

void ReportError(const std::string& text) {
  PlaySoundEffect(seError);
  if (Settings.WaitOnError) {
    ShowBox(platform::BoxKind::Error, text);
  } else {
    ShowRedStatusLine(text);
  }
  // Recorded however it was shown, inside a check as well.
  AddToMessageHistory(text);
}

void ReportWarning(const std::string& text) {
  if (Settings.WaitOnError) {
    ShowBox(platform::BoxKind::Warning, text);
  } else {
    ShowYellowStatusLine(text);
  }
  AddToMessageHistory(text);
}

void ReportBonus(const std::string& text) {
  if (Settings.WaitOnError) {
    // The sound plays before the box, which then waits for OK.
    PlaySoundEffect(seBonus);
    ShowBox(platform::BoxKind::Information, text);
  } else {
    // Written out here rather than through ShowColouredStatusLine, so that the sound comes between
    // the text and the two-second pause.
    ClearStatusLine();
    SetBackColour(kBonusGreen);
    SetTextColour(kBlack);
    WriteText(text);
    PlaySoundEffect(seBonus);
    DelayMs(2000);
    UseNormalColours();
    ClearStatusLine();
  }
  AddToMessageHistory(text);
}

void ShowRedStatusLine(const std::string& text) { ShowColouredStatusLine(text, kErrorRed, kWhite); }

void ShowYellowStatusLine(const std::string& text) { ShowColouredStatusLine(text, kWarningYellow, kBlack); }

void ReportCompletionTime(int32_t n, const std::string& text) {
  std::string message = text + " will be completed in " + std::to_string(n) + " minute";
  if (n > 1) message += "s";
  ReportError(message);
}

void AddToMessageHistory(const std::string& text) {
  int32_t& index = MessageHistory.MessageHistoryIndex;
  // The index runs from 1 to kMessageHistorySize and wraps over the oldest entry. From 0, after
  // clearing, the first message goes to 1.
  index = index == kMessageHistorySize ? 1 : index + 1;
  MessageHistory.MessageHistoryTime[index] = Clock.GameTime;
  MessageHistory.MessageHistoryText[index] = text.substr(0, kMessageHistoryTextCapacity);
}

void ClearMessageHistory() {
  // Index 0 and time -1 mark a history with nothing in it.
  MessageHistory.MessageHistoryIndex = 0;
  for (int i = 1; i <= kMessageHistorySize; ++i) {
    MessageHistory.MessageHistoryTime[i] = -1;
    MessageHistory.MessageHistoryText[i].clear();
  }
}

void ClearStatusLine() {
  BlackOutRows(TextScreen.ScreenRows - 1, TextScreen.ScreenRows - 1);
  // The stored line goes too, so that RedrawMessageLines does not write it back.
  TextScreen.MessageLine2.clear();
}

void ClearMessageArea() {
  // The last three rows hold MessageLine1 to MessageLine3, the rows RedrawMessageLines writes them
  // to.
  BlackOutRows(TextScreen.ScreenRows - 2, TextScreen.ScreenRows);
  TextScreen.MessageLine1.clear();
  TextScreen.MessageLine2.clear();
  TextScreen.MessageLine3.clear();
}

void RedrawMessageLines() {
  TextScreen.RedrawingMessages = true;
  const int32_t row = TextCursor.CursorRow;
  UseNormalColours();
  const int32_t rows = TextScreen.ScreenRows;
  GotoCell(1, rows - 2);
  WriteText(TextScreen.MessageLine1);
  GotoCell(1, rows - 1);
  WriteText(TextScreen.MessageLine2);
  GotoCell(1, rows);
  WriteText(TextScreen.MessageLine3);
  TextScreen.RedrawingMessages = false;
  // Only the row is restored: redrawing leaves the caller writing on the row it was on.
  TextCursor.CursorRow = row;
}

void DelayMs(int32_t ms) {
  if (PassedOverInCheck()) return;
  platform::Application& app = platform::App();
  const int64_t start = app.NowMs();
  // Messages are processed at least once even for 0 ms, and the wait rounds up to whole 100 ms
  // sleeps.
  do {
    app.ProcessMessages();
    app.Sleep(100);
  } while (app.NowMs() - start < ms);
}

void WaitForClickOrKey() {
  if (PassedOverInCheck()) return;
  platform::Application& app = platform::App();
  Input.WaitingForClick = true;
  do {
    app.ProcessMessages();
    app.WaitForEvents(100);
  } while (!Input.MouseClicked && !Input.WaitAborted && !Input.KeyPressed);
  if (Input.KeyPressed) {
    // A key stands for a click on the top row, right of the screen keys.
    Input.ClickCol = 75;
    Input.ClickRow = 1;
    // Cleared so that the next wait does not end at once on the same key. A click is cleared only
    // by ClearClick.
    Input.KeyPressed = false;
  }
  Input.WaitingForClick = false;
}

void ClearClick() { Input.MouseClicked = false; }

bool AskYesNo(const std::string& text) {
  // Inside a check the answer is always No.
  if (PassedOverInCheck()) return false;
  return platform::Dlg().MessageBox(platform::BoxKind::Confirmation, text, platform::BoxButtons::YesNo) ==
         platform::BoxAnswer::Yes;
}

void ShowFatalError(const std::string& text) {
  if (PassedOverInCheck()) return;
  std::string message = "Program cannot continue:\r\n" + text + "\r\nPlease see Error Messages page in Help";
  if (message.size() > kFatalErrorCapacity) message.resize(kFatalErrorCapacity);
  platform::Dlg().MessageBox(platform::BoxKind::Error, message, platform::BoxButtons::Ok, kFatalErrorHelpContext);
}

// Equal values give b, which is the same number.
int32_t MaxOfTwo(int32_t a, int32_t b) { return a > b ? a : b; }
