/*
 * Tests the headless platform pieces: the application's simulated clock and scripted events, input
 * delivery to the sink, the step timer, queued dialog answers with their call log, the
 * RecordingCanvas grid and line log, and the modal window double. Each test drives the clock by
 * hand through Sleep and WaitForEvents.
 */
#include "platform/headless/headless_platform.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;
using namespace platform::headless;

TEST(HeadlessApplication, ScriptedEventsRunWhenTheClockReachesThem) {
  HeadlessPlatform p;
  std::vector<int64_t> ran;
  p.app.At(250, [&] { ran.push_back(p.app.NowMs()); });
  p.app.At(50, [&] { ran.push_back(p.app.NowMs()); });
  p.app.Sleep(100);
  EXPECT_TRUE(ran.empty());  // sleeping handles no events
  // Only the event already due, the one at 50, runs here, and it sees the current time of 100
  // rather than its scheduled 50.
  p.app.ProcessMessages();
  EXPECT_EQ(ran, (std::vector<int64_t>{100}));
  // A wait wakes early for the next event.
  p.app.WaitForEvents(1000);
  EXPECT_EQ(p.app.NowMs(), 250);
  EXPECT_EQ(ran, (std::vector<int64_t>{100, 250}));
  // Nothing is scheduled now, so the wait uses its full 100 ms.
  p.app.WaitForEvents(100);
  EXPECT_EQ(p.app.NowMs(), 350);
}

TEST(HeadlessApplication, ScriptedInputReachesTheSink) {
  struct Sink : InputSink {
    std::vector<std::string> seen;
    void MouseDown(MouseButton b, int x, int y) override {
      seen.push_back(std::string(b == MouseButton::Right ? "right " : "left ") + std::to_string(x) + "," +
                     std::to_string(y));
    }
    void Click() override { seen.push_back("click"); }
    void KeyPress(char k) override { seen.push_back(std::string("press ") + k); }
    void KeyDown(int k, ShiftState) override { seen.push_back("down " + std::to_string(k)); }
  } sink;
  HeadlessPlatform p;
  p.app.SetInputSink(&sink);
  p.app.ScriptClick(10, 5, 6);
  // A left click gives MouseDown then Click, while this right click gives only MouseDown. A key
  // gives KeyDown with the upper-case code 68 before KeyPress, and ScriptKeyDown gives only the
  // KeyDown.
  p.app.ScriptClick(20, 7, 8, MouseButton::Right);
  p.app.ScriptKey(30, 'd');
  p.app.ScriptKeyDown(40, kVkHome);
  p.app.Sleep(50);
  p.app.ProcessMessages();
  EXPECT_EQ(sink.seen, (std::vector<std::string>{"left 5,6", "click", "right 7,8", "down 68", "press d", "down 36"}));
}

TEST(HeadlessStepTimer, TicksOnlyWhileEnabledWithAnInterval) {
  HeadlessPlatform p;
  std::vector<int64_t> ticks;
  p.timer.SetHandler([&] {
    ticks.push_back(p.app.NowMs());
    if (ticks.size() == 2) p.timer.SetInterval(0);  // a one-shot alarm stops itself
  });
  p.timer.SetInterval(300);
  for (int i = 0; i < 5; ++i) p.app.WaitForEvents(200);
  EXPECT_TRUE(ticks.empty());
  p.timer.SetEnabled(true);
  for (int i = 0; i < 20; ++i) p.app.WaitForEvents(200);
  // Enabled at 1000, the timer fires at 1300 and 1600. The second tick's zero interval stops it
  // for the remaining waits up to 5000.
  EXPECT_EQ(ticks, (std::vector<int64_t>{1300, 1600}));
}

TEST(HeadlessDialogs, AnswersInOrderAndLogsEveryCall) {
  HeadlessPlatform p;
  p.dialogs.QueueBoxAnswer(BoxAnswer::Yes);
  // One text queue feeds both InputBox and OpenFile in call order, so the later SaveFile finds it
  // empty and gets no path.
  p.dialogs.QueueText(std::string("SR1"));
  p.dialogs.QueueText(std::string(""));
  p.dialogs.QueueText(std::string("/tmp/GV47.sav"));
  EXPECT_EQ(p.dialogs.MessageBox(BoxKind::Confirmation, "Quit?", BoxButtons::YesNo, 0), BoxAnswer::Yes);
  // Only one box answer was queued, so this second box gets No.
  EXPECT_EQ(p.dialogs.MessageBox(BoxKind::Confirmation, "Again?", BoxButtons::YesNo, 0), BoxAnswer::No);
  EXPECT_EQ(p.dialogs.InputBox("Road", "Type a road code", ""), std::optional<std::string>("SR1"));
  EXPECT_EQ(p.dialogs.InputBox("Road", "Type a road code", ""), std::nullopt);  // empty cancels
  FileDialogOptions open{"Open", "/tmp", "GV47", "sav", {{"Saved positions", "*.sav"}}};
  EXPECT_EQ(p.dialogs.OpenFile(open), std::optional<std::string>("/tmp/GV47.sav"));
  EXPECT_EQ(p.dialogs.SaveFile(open), std::nullopt);
  const auto& calls = p.dialogs.Calls();
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[0].text, "Quit?");
  EXPECT_EQ(calls[0].caption, "Glenvarr, Autumn 1947");
  EXPECT_EQ(calls[2].type, ModalCall::Type::Input);
  EXPECT_EQ(calls[4].file.defaultExtension, "sav");
  EXPECT_EQ(calls[5].type, ModalCall::Type::Save);
}

TEST(RecordingCanvas, GridFollowsTheFontAndIgnoresWhatFallsOff) {
  RecordingCanvas canvas(4, 10);
  canvas.SetFont("VORT", 10);  // cells 8 x 16, row 1 at y = 32
  canvas.SetTextColour({1, 1, 1});
  canvas.SetBackColour({2, 2, 2});
  // Cell x 8 is column 1 and y 48 is row 2, so "abc" fills columns 1–3 and the pen moves on to x 8
  // + 3 × 8 = 32.
  canvas.TextOut(8, 32 + 16, "abc");
  EXPECT_EQ(canvas.RowText(2), " abc      ");
  EXPECT_EQ(canvas.At(2, 2).text, (Colour{1, 1, 1}));
  EXPECT_EQ(canvas.At(2, 2).back, (Colour{2, 2, 2}));
  EXPECT_EQ(canvas.PenPos(), (Point{32, 48}));
  canvas.TextOut(64, 32, "0123456");  // runs off the right edge
  EXPECT_EQ(canvas.RowText(1), "        01");
  canvas.TextOut(0, 0, "panel");  // above row 1
  EXPECT_EQ(canvas.TrimmedRow(1), "        01");
  canvas.SetBackColour({3, 3, 3});
  // The fill spans x 8 up to 24 and y 32 up to 64, both ends excluded, so columns 1–2 of rows 1–2
  // take the new back colour and lose their text. The "c" in column 3 stays.
  canvas.FillRect(8, 32, 24, 32 + 32);
  EXPECT_EQ(canvas.RowText(2), "   c      ");
  EXPECT_EQ(canvas.At(3, 2).back, (Colour{3, 3, 3}));
  EXPECT_EQ(canvas.At(4, 2).back, (Colour{2, 2, 2}));
  EXPECT_EQ(canvas.At(2, 1).back, (Colour{3, 3, 3}));
  EXPECT_EQ(canvas.At(2, 3).back, (Colour{0, 0, 0}));  // the bottom edge is outside
}

TEST(RecordingCanvas, UnknownFamilyMeasuresNothing) {
  RecordingCanvas canvas;
  canvas.SetFont("Nowhere", 10);
  EXPECT_EQ(canvas.TextWidth("W"), 0);
  EXPECT_EQ(canvas.TextHeight("W"), 0);
  canvas.SetFont(kFallbackFixedFamily, 10);
  // The fallback fixed family is 8 pixels per character at size 10, so two letters measure 16.
  EXPECT_EQ(canvas.TextWidth("WW"), 16);
}

TEST(RecordingCanvas, RecordsLinesWithPenAndWidth) {
  RecordingCanvas canvas;
  canvas.SetPenColour({9, 9, 9});
  canvas.SetPenWidth(2);
  canvas.MoveTo(1, 2);
  // Each LineTo records a line from the pen's place to the new point, with the current pen width,
  // and leaves the pen at that point.
  canvas.LineTo(30, 2);
  canvas.LineTo(30, 40);
  ASSERT_EQ(canvas.Lines().size(), 2u);
  EXPECT_EQ(canvas.Lines()[1].from, (Point{30, 2}));
  EXPECT_EQ(canvas.Lines()[1].to, (Point{30, 40}));
  EXPECT_EQ(canvas.Lines()[0].width, 2);
  EXPECT_EQ(canvas.PenPos(), (Point{30, 40}));
}

TEST(HeadlessModalWindow, ShowsCallsTheHandlersAndIsClosedByThePlayerUnlessItRefuses) {
  HeadlessModalWindow window;
  std::vector<std::string> seen;
  bool allowClose = true;
  ModalWindowHandlers h;
  h.show = [&] { seen.push_back("show"); };
  h.activate = [&] { seen.push_back("activate"); };
  h.mouseDown = [&](MouseButton, int x, int y) { seen.push_back(std::to_string(x) + "," + std::to_string(y)); };
  h.closeQuery = [&] {
    seen.push_back("query");
    return allowClose;
  };
  h.close = [&] { seen.push_back("close"); };
  h.canResize = [&] { return false; };
  window.SetHandlers(h);
  window.SetClientSize(10, 10);
  EXPECT_EQ(window.ClientWidth(), 0);
  window.PlayerMouseDown(MouseButton::Left, 1, 1);  // not shown: nothing
  // The action runs while the window is shown, after the show and activate handlers and before the
  // player's close, whose query is asked before close runs.
  window.WhileShown([&] {
    EXPECT_TRUE(window.Visible());
    window.PlayerMouseDown(MouseButton::Left, 4, 20);
  });
  window.ShowModal();
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(seen, (std::vector<std::string>{"show", "activate", "4,20", "query", "close"}));
  allowClose = false;
  // With the query refusing, the player's close never ends the showing, and ShowModal throws
  // Stalled.
  EXPECT_THROW(window.ShowModal(), Stalled);
  // Rows start at the top of the client area.
  window.Recording().SetFont("VORT", 10);
  window.Recording().TextOut(0, 0, "top");
  EXPECT_EQ(window.Recording().TrimmedRow(1), "top");
}

}  // namespace
