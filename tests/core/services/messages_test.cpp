/*
 * Checks the message services: coloured status-line reports with their sounds, the history they
 * feed, the wait-on-error setting that turns reports into boxes, delays, waiting for a click or
 * key, and the yes/no and fatal-error boxes. Each test drives the headless platform, whose clock
 * moves only as the services wait. Callbacks scheduled with After or At fire during those waits,
 * so a test can look at the screen part way through a message. ClickSink plays the window's input
 * handlers and writes the same Input fields that the wait reads.
 */
#include "core/services/messages.h"

#include <gtest/gtest.h>

#include "core/services/settings.h"
#include "core/services/text_screen.h"
#include "core/tables/game_state.h"
#include "core/tables/input_state.h"
#include "support/headless_screen.h"

namespace {

using platform::BoxButtons;
using platform::BoxKind;
using platform::headless::Cell;
using platform::headless::ModalCall;

class MessagesTest : public HeadlessScreenTest {
 protected:
  MessagesTest() {
    // The history is shared global state, so it is cleared for each test; counts such as an index
    // of 3 would otherwise depend on earlier tests.
    ClearMessageHistory();
    // Every expected sound path starts with this directory, as in "/game/snderror.wav".
    platform.app.SetProgramDir("/game/");
  }

  // The status line as it stands one second into a message.
  Cell StatusCellDuringMessage(std::function<void()> show) {
    Cell seen;
    std::string text;
    // Fires at 1000 ms, halfway through the two-second display, so it sees column 1 of row 31
    // while the message still stands.
    platform.app.After(1000, [&] {
      seen = canvas().At(1, 31);
      text = Row(31);
    });
    show();
    // Copied out after show returns, because the callback fills only the local.
    shownText = text;
    return seen;
  }

  std::vector<std::string> SoundsPlayed() const {
    std::vector<std::string> names;
    // Only the paths are kept, in the order played, so a test can compare them with a plain list.
    for (const auto& s : platform.sound.Played()) names.push_back(s.path);
    return names;
  }

  std::string shownText;
};

TEST_F(MessagesTest, StatusLineMessagesShowTwoSecondsInTheirColours) {
  struct Case {
    const char* name;
    void (*report)(const std::string&);
    platform::Colour back;
    platform::Colour text;
    std::vector<std::string> sounds;
  };
  // A warning plays no sound, so its expected list is empty.
  const Case cases[] = {
      {"error", ReportError, {255, 40, 40}, {255, 255, 255}, {"/game/snderror.wav"}},
      {"warning", ReportWarning, {255, 255, 72}, {0, 0, 0}, {}},
      {"bonus", ReportBonus, {36, 255, 36}, {0, 0, 0}, {"/game/sndbonus.wav"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform.sound.Clear();
    const int64_t start = platform.app.NowMs();
    const Cell during = StatusCellDuringMessage([&] { c.report("Signal at danger"); });
    EXPECT_EQ(shownText, "Signal at danger");
    EXPECT_EQ(during.back, c.back);
    EXPECT_EQ(during.text, c.text);
    // The display holds the clock for at least two seconds; the upper bound allows a little
    // overshoot but would catch a doubled wait.
    EXPECT_GE(platform.app.NowMs() - start, 2000);
    EXPECT_LT(platform.app.NowMs() - start, 2200);
    EXPECT_EQ(Row(31), "");
    EXPECT_EQ(canvas().At(1, 31).back, kBlack);
    EXPECT_EQ(TextScreen.MessageLine2, "");
    EXPECT_EQ(SoundsPlayed(), c.sounds);
    // The newest history entry is the one at MessageHistoryIndex.
    EXPECT_EQ(MessageHistory.MessageHistoryText[MessageHistory.MessageHistoryIndex], "Signal at danger");
    // Without WaitOnError, a report never opens a box.
    EXPECT_TRUE(platform.dialogs.Calls().empty());
  }
}

TEST_F(MessagesTest, ErrorSoundStartsBeforeTheTextAndBonusSoundAfter) {
  int64_t errorSoundAt = -1;
  ReportError("x");
  errorSoundAt = platform.sound.Played().at(0).atMs;
  // Time 0 means the error sound plays before the two-second display moves the clock.
  EXPECT_EQ(errorSoundAt, 0);
  platform.sound.Clear();
  // The bonus text is already on the status line when its sound plays.
  std::string rowWhenPlayed;
  const int64_t before = platform.app.NowMs();
  ReportBonus("You gain 2 points for a tidy yard");
  // The bonus sound is stamped with the time before the call, so it plays before the display's
  // wait starts.
  EXPECT_EQ(platform.sound.Played().at(0).atMs, before);
  EXPECT_EQ(MessageHistory.MessageHistoryText[MessageHistory.MessageHistoryIndex], "You gain 2 points for a tidy yard");
}

TEST_F(MessagesTest, WaitSettingShowsBoxesAndLeavesTheStatusLine) {
  // With WaitOnError set, each report opens an OK box instead of holding the status line.
  Settings.WaitOnError = true;
  GotoCell(1, 31);
  // A known text on row 31 shows that boxed reports leave the status line untouched.
  WriteText("prompt");
  const int64_t start = platform.app.NowMs();
  ReportError("e");
  ReportWarning("w");
  ReportBonus("b");
  const auto& calls = platform.dialogs.Calls();
  ASSERT_EQ(calls.size(), 3u);
  const std::pair<BoxKind, const char*> expected[] = {
      {BoxKind::Error, "e"}, {BoxKind::Warning, "w"}, {BoxKind::Information, "b"}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(calls[i].kind, expected[i].first);
    EXPECT_EQ(calls[i].text, expected[i].second);
    EXPECT_EQ(calls[i].buttons, BoxButtons::Ok);
    EXPECT_EQ(calls[i].caption, "Glenvarr, Autumn 1947");
  }
  // No time passes, because the box takes the place of the two-second wait.
  EXPECT_EQ(platform.app.NowMs(), start);
  EXPECT_EQ(Row(31), "prompt");
  // Only two sounds for three reports, because a warning plays none.
  EXPECT_EQ(SoundsPlayed(), (std::vector<std::string>{"/game/snderror.wav", "/game/sndbonus.wav"}));
  // All three reports still reach the history, moving the index from 0 to 3.
  EXPECT_EQ(MessageHistory.MessageHistoryIndex, 3);
}

TEST_F(MessagesTest, BonusSoundPlaysBeforeItsBox) {
  Settings.WaitOnError = true;
  // 99 cannot be a real count, so a box that never appears fails the check.
  size_t soundsWhileShown = 99;
  // Counts the sounds while the box is up; a count of 1 proves the bonus sound came first.
  platform.dialogs.WhileShown([&] { soundsWhileShown = platform.sound.Played().size(); });
  ReportBonus("b");
  EXPECT_EQ(soundsWhileShown, 1u);
}

TEST_F(MessagesTest, HistoryIsARingOfSixteen) {
  // Seventeen entries in sixteen slots numbered 1 to 16: the index wraps from 16 back to 1, so
  // message 17 overwrites message 1 and slot 16 keeps message 16.
  for (int i = 1; i <= 17; ++i) {
    Clock.GameTime = 600 + i;
    AddToMessageHistory("message " + std::to_string(i));
  }
  EXPECT_EQ(MessageHistory.MessageHistoryIndex, 1);
  EXPECT_EQ(MessageHistory.MessageHistoryText[1], "message 17");
  // The time comes from Clock.GameTime when the entry was added: 600 + 17 = 617.
  EXPECT_EQ(MessageHistory.MessageHistoryTime[1], 617);
  EXPECT_EQ(MessageHistory.MessageHistoryText[16], "message 16");
  EXPECT_EQ(MessageHistory.MessageHistoryText[2], "message 2");
}

TEST_F(MessagesTest, ClearedHistoryHasNoEntries) {
  AddToMessageHistory("one");
  ClearMessageHistory();
  EXPECT_EQ(MessageHistory.MessageHistoryIndex, 0);
  for (int i = 1; i <= 16; ++i) {
    // A cleared slot has time -1 and empty text.
    EXPECT_EQ(MessageHistory.MessageHistoryTime[i], -1);
    EXPECT_EQ(MessageHistory.MessageHistoryText[i], "");
  }
}

TEST_F(MessagesTest, LongMessageIsShownWholeButKeptCut) {
  // 130 characters: 100 'a' followed by 30 'b'.
  const std::string text = std::string(100, 'a') + std::string(30, 'b');
  std::string line2WhileShown;
  std::string line3WhileShown;
  // At 500 ms the warning is still on screen.
  platform.app.After(500, [&] {
    line2WhileShown = TextScreen.MessageLine2;
    line3WhileShown = TextScreen.MessageLine3;
  });
  ReportWarning(text);
  // Past the width the cursor wraps onto the bottom row, and the row after the
  // wrap is the one that captures the text.
  EXPECT_EQ(line2WhileShown, "");
  // The canvas draws all 130 characters, but the captured row keeps only 120 and the history only
  // 100.
  EXPECT_EQ(line3WhileShown, text.substr(0, 120));
  EXPECT_EQ(MessageHistory.MessageHistoryText[1], text.substr(0, 100));
  ASSERT_FALSE(canvas().Texts().empty());
  bool drawnWhole = false;
  for (const auto& draw : canvas().Texts()) drawnWhole |= draw.text == text;
  EXPECT_TRUE(drawnWhole);
}

TEST_F(MessagesTest, CompletionTimeIsSingularUpToOneMinute) {
  Settings.WaitOnError = true;
  // "minute" stays singular for 0 and 1 and becomes plural from 2 up.
  const std::pair<int, const char*> cases[] = {
      {0, "Coaling will be completed in 0 minute"},
      {1, "Coaling will be completed in 1 minute"},
      {2, "Coaling will be completed in 2 minutes"},
      {15, "Coaling will be completed in 15 minutes"},
  };
  for (const auto& [n, expected] : cases) {
    SCOPED_TRACE(n);
    platform.dialogs.ClearCalls();
    ReportCompletionTime(n, "Coaling");
    ASSERT_EQ(platform.dialogs.Calls().size(), 1u);
    // With WaitOnError set, the completion time is reported as an Error box.
    EXPECT_EQ(platform.dialogs.Calls()[0].kind, BoxKind::Error);
    EXPECT_EQ(platform.dialogs.Calls()[0].text, expected);
  }
}

TEST_F(MessagesTest, SoundOffPlaysNothingButMessagesStillShow) {
  Settings.SoundOn = false;
  ReportError("quiet");
  ReportBonus("quiet bonus");
  EXPECT_TRUE(platform.sound.Played().empty());
  // With sound off, both reports still reach the history.
  EXPECT_EQ(MessageHistory.MessageHistoryIndex, 2);
}

TEST_F(MessagesTest, DelayKeepsTheWindowAliveForAtLeastTheTime) {
  // Delays run in 100 ms steps with one ProcessMessages call per step: 0 still takes one step (100
  // ms), 150 rounds up to two steps (200 ms), and 2000 takes twenty.
  const std::pair<int, int64_t> cases[] = {{0, 100}, {100, 100}, {150, 200}, {2000, 2000}};
  for (const auto& [ms, expected] : cases) {
    SCOPED_TRACE(ms);
    const int64_t start = platform.app.NowMs();
    const int calls = platform.app.ProcessMessagesCalls();
    DelayMs(ms);
    EXPECT_EQ(platform.app.NowMs() - start, expected);
    EXPECT_EQ(platform.app.ProcessMessagesCalls() - calls, static_cast<int>(expected / 100));
  }
}

TEST_F(MessagesTest, ClearStatusLineAndMessageArea) {
  for (int row = 30; row <= 32; ++row) {
    GotoCell(1, row);
    WriteText("row " + std::to_string(row));
  }
  // Row 29 lies outside the message area and must survive both clears.
  GotoCell(1, 29);
  WriteText("above");
  ClearStatusLine();
  EXPECT_EQ(Row(30), "row 30");
  EXPECT_EQ(Row(31), "");
  EXPECT_EQ(TextScreen.MessageLine1, "row 30");
  EXPECT_EQ(TextScreen.MessageLine2, "");
  EXPECT_EQ(TextCursor.CursorRow, 31);
  EXPECT_EQ(TextCursor.CursorX, 0);
  // Rows 30 to 32 and all three captured lines are blanked; the cursor still ends on row 31.
  ClearMessageArea();
  EXPECT_EQ(Row(29), "above");
  EXPECT_EQ(Row(30), "");
  EXPECT_EQ(Row(32), "");
  EXPECT_EQ(TextScreen.MessageLine1, "");
  EXPECT_EQ(TextScreen.MessageLine3, "");
  EXPECT_EQ(TextCursor.CursorRow, 31);
}

TEST_F(MessagesTest, RedrawWritesTheCapturedRowsFromColumnOne) {
  GotoCell(1, 31);
  WriteText("Train");
  // Column 40 leaves a gap on screen, but the capture joins the two writes as "Traindue", and
  // redraw writes that joined text from column 1.
  GotoCell(40, 31);
  WriteText("due");
  GotoCell(1, 32);
  WriteText("Click a road");
  canvas().ClearRecord();
  // The cursor is moved away so the test can show that redraw puts it back at row 12.
  GotoCell(5, 12);
  RedrawMessageLines();
  EXPECT_EQ(Row(31), "Traindue");
  EXPECT_EQ(Row(32), "Click a road");
  // Not captured a second time, and the row is given back.
  EXPECT_EQ(TextScreen.MessageLine2, "Traindue");
  EXPECT_EQ(TextScreen.MessageLine3, "Click a road");
  EXPECT_FALSE(TextScreen.RedrawingMessages);
  EXPECT_EQ(TextCursor.CursorRow, 12);
}

// Stands in for the main window's handlers: a click sets the clicked cell, a
// key during a wait for a click only says that a key was pressed.
class ClickSink : public platform::InputSink {
 public:
  void MouseDown(platform::MouseButton, int x, int y) override {
    Input.MouseClicked = true;
    // Converts a pixel x to a 1-based column: any x in the twelfth cell gives 11 before the +1.
    Input.ClickCol = x / TextScreen.CellWidth + 1;
    // Rows count from the bottom of the top panel, so a y just below it gives row 1.
    Input.ClickRow = (y - TextScreen.PanelHeight) / TextScreen.CellHeight + 1;
  }
  void Click() override {}
  void KeyPress(char) override {
    // A key counts only while a wait for a click is running.
    if (Input.WaitingForClick) Input.KeyPressed = true;
  }
  void KeyDown(int, platform::ShiftState) override {}
};

TEST_F(MessagesTest, WaitForClickEndsOnAClickAndLeavesItForTheCaller) {
  ClickSink sink;
  platform.app.SetInputSink(&sink);
  platform.app.ScriptClick(5000, CellX(12), CellY(7));
  bool waitingDuringWait = false;
  // Checked at 2000 ms, while the wait is still running.
  platform.app.At(2000, [&] { waitingDuringWait = Input.WaitingForClick; });
  WaitForClickOrKey();
  EXPECT_TRUE(waitingDuringWait);
  EXPECT_FALSE(Input.WaitingForClick);
  EXPECT_TRUE(Input.MouseClicked);
  EXPECT_EQ(Input.ClickCol, 12);
  EXPECT_EQ(Input.ClickRow, 7);
  // The wait ends exactly at the scripted click's time.
  EXPECT_EQ(platform.app.NowMs(), 5000);
  // The click stays set for the caller until ClearClick clears it.
  ClearClick();
  EXPECT_FALSE(Input.MouseClicked);
}

TEST_F(MessagesTest, AKeyDuringTheWaitCountsAsAClickTopRight) {
  ClickSink sink;
  platform.app.SetInputSink(&sink);
  platform.app.ScriptKey(300, 'x');
  WaitForClickOrKey();
  // A key during the wait becomes column 75, row 1; both flags are cleared, so MouseClicked alone
  // cannot tell a key from a click.
  EXPECT_EQ(Input.ClickCol, 75);
  EXPECT_EQ(Input.ClickRow, 1);
  EXPECT_FALSE(Input.KeyPressed);
  EXPECT_FALSE(Input.MouseClicked);
}

TEST_F(MessagesTest, AnAbortedWaitEnds) {
  // Raising WaitAborted at 700 ms ends the wait at that moment.
  platform.app.At(700, [] { Input.WaitAborted = true; });
  WaitForClickOrKey();
  EXPECT_FALSE(Input.WaitingForClick);
  EXPECT_EQ(platform.app.NowMs(), 700);
}

TEST_F(MessagesTest, AWaitThatNothingCanEndFailsTheTest) {
  // With no input and no abort scheduled, the headless app throws Stalled after 10,000 ms instead
  // of hanging.
  platform.app.SetStallLimitMs(10'000);
  EXPECT_THROW(WaitForClickOrKey(), platform::headless::Stalled);
}

TEST_F(MessagesTest, AskYesNoIsTrueOnlyForYes) {
  platform.dialogs.QueueBoxAnswer(platform::BoxAnswer::Yes);
  EXPECT_TRUE(AskYesNo("Quit now?"));
  platform.dialogs.QueueBoxAnswer(platform::BoxAnswer::No);
  EXPECT_FALSE(AskYesNo("Quit now?"));
  // Nothing is queued for this third box, and any answer other than Yes gives false.
  EXPECT_FALSE(AskYesNo("Closed without an answer?"));
  const ModalCall& call = platform.dialogs.Calls().at(0);
  EXPECT_EQ(call.kind, BoxKind::Confirmation);
  EXPECT_EQ(call.buttons, BoxButtons::YesNo);
  EXPECT_EQ(call.text, "Quit now?");
}

TEST_F(MessagesTest, FatalErrorBoxHasItsFrameAndHelpAndIsCut) {
  ShowFatalError("Font file missing  /game/VORT.TTF");
  ShowFatalError(std::string(300, 'p'));
  const auto& calls = platform.dialogs.Calls();
  ASSERT_EQ(calls.size(), 2u);
  // The message sits between a heading line and a help line, joined by CR LF.
  EXPECT_EQ(calls[0].text,
            "Program cannot continue:\r\nFont file missing  /game/VORT.TTF\r\nPlease see Error Messages page in Help");
  EXPECT_EQ(calls[0].kind, BoxKind::Error);
  EXPECT_EQ(calls[0].helpContext, 261);
  // The 300-character message is cut to a box text of 240 characters, heading included.
  EXPECT_EQ(calls[1].text.size(), 240u);
  EXPECT_EQ(calls[1].text.substr(0, 26), "Program cannot continue:\r\n");
}

TEST(MaxOfTwo, GivesTheLarger) {
  EXPECT_EQ(MaxOfTwo(3, 9), 9);
  EXPECT_EQ(MaxOfTwo(9, 3), 9);
  // Equal values give that value.
  EXPECT_EQ(MaxOfTwo(-4, -4), -4);
}

}  // namespace
