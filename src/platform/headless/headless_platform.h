#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/headless/headless_forms.h"
#include "platform/headless/recording_canvas.h"
#include "platform/headless/stalled.h"
#include "platform/input_sink.h"
#include "platform/platform.h"
#include "platform/step_timer.h"
#include "platform/window.h"

namespace platform::headless {

class HeadlessApplication;

class HeadlessStepTimer : public StepTimer {
 public:
  explicit HeadlessStepTimer(HeadlessApplication& app);
  ~HeadlessStepTimer() override;
  void SetInterval(int ms) override;
  int Interval() const override { return interval_; }
  void SetEnabled(bool enabled) override;
  bool Enabled() const override { return enabled_; }
  void SetHandler(std::function<void()> handler) override { handler_ = std::move(handler); }

  // The virtual time of the next tick, if it runs.
  std::optional<int64_t> NextTick() const;
  void FireIfDue(int64_t now);

 private:
  void Restart();

  HeadlessApplication& app_;
  int interval_ = 1000;
  bool enabled_ = false;
  int64_t due_ = 0;
  std::function<void()> handler_;
};

// Virtual time and scripted input. Nothing here sleeps: Sleep and the waits
// move the clock on, and scripted events run when the clock reaches them,
// inside ProcessMessages and WaitForEvents as window events would.
class HeadlessApplication : public Application {
 public:
  explicit HeadlessApplication(std::string programDir = "./");

  std::string ProgramDir() const override { return programDir_; }
  std::string ProgramFileDate() const override { return programDate_; }
  void SetTitle(const std::string& title) override { title_ = title; }
  std::string Title() const override { return title_; }
  void ProcessMessages() override;
  void WaitForEvents(int ms) override;
  int64_t NowMs() const override { return now_; }
  void Sleep(int ms) override;
  int DisplayWidth() const override { return displayWidth_; }
  int DisplayHeight() const override { return displayHeight_; }
  void Terminate() override { terminated_ = true; }
  bool Terminated() const override { return terminated_; }

  // --- scripting ---
  void SetProgramDir(std::string dir) { programDir_ = std::move(dir); }
  void SetProgramDate(std::string date) { programDate_ = std::move(date); }
  void SetDisplaySize(int width, int height);
  void SetInputSink(InputSink* sink) { sink_ = sink; }
  // Runs event when the virtual clock reaches atMs.
  void At(int64_t atMs, std::function<void()> event);
  // Runs event delayMs after the current virtual time.
  void After(int64_t delayMs, std::function<void()> event) { At(now_ + delayMs, std::move(event)); }
  void ScriptClick(int64_t atMs, int x, int y, MouseButton button = MouseButton::Left);
  // A character key: KeyDown with its upper-case code, then KeyPress.
  void ScriptKey(int64_t atMs, char key);
  // A key without a character, such as PageUp.
  void ScriptKeyDown(int64_t atMs, int key, ShiftState shift = {});
  bool HasPendingEvents() const { return !events_.empty(); }
  // How long a wait may go on with nothing scripted before it counts as stalled.
  void SetStallLimitMs(int64_t ms) { stallLimitMs_ = ms; }

  // Number of ProcessMessages calls, to see that waits keep the window alive.
  int ProcessMessagesCalls() const { return processCalls_; }

  void AddTimer(HeadlessStepTimer* timer) { timers_.insert(timer); }
  void RemoveTimer(HeadlessStepTimer* timer) { timers_.erase(timer); }

 private:
  void RunDue();
  std::optional<int64_t> NextEventTime() const;
  void CheckStall();

  std::string programDir_;
  std::string programDate_ = "15/12/2026";
  std::string title_;
  int displayWidth_ = 1920;
  int displayHeight_ = 1080;
  bool terminated_ = false;
  int64_t now_ = 0;
  int64_t lastActivity_ = 0;
  int64_t stallLimitMs_ = 3'600'000;
  int processCalls_ = 0;
  uint64_t sequence_ = 0;
  std::multimap<std::pair<int64_t, uint64_t>, std::function<void()>> events_;
  std::set<HeadlessStepTimer*> timers_;
  InputSink* sink_ = nullptr;
};

// Every modal call, as a test reads it back.
struct ModalCall {
  enum class Type { Box, Input, Open, Save };
  Type type = Type::Box;
  BoxKind kind = BoxKind::Information;
  BoxButtons buttons = BoxButtons::Ok;
  std::string text;  // box text, or the input box's prompt
  std::string caption;
  int helpContext = 0;
  FileDialogOptions file;
};

// Answers queued by the test, used in order. With none queued, a box is
// answered OK (No for a Yes/No box) and input and file dialogs are cancelled.
class HeadlessDialogs : public Dialogs {
 public:
  // A queued answer: the button for a box, or the text an input or file
  // dialog gives (none: cancelled).
  struct Answer {
    bool isText = false;
    BoxAnswer box = BoxAnswer::Ok;
    std::optional<std::string> text;
  };

  explicit HeadlessDialogs(Application& app) : app_(app) {}
  BoxAnswer MessageBox(BoxKind kind, const std::string& text, BoxButtons buttons, int helpContext) override;
  std::optional<std::string> InputBox(const std::string& caption, const std::string& prompt,
                                      const std::string& defaultText) override;
  std::optional<std::string> OpenFile(const FileDialogOptions& options) override;
  std::optional<std::string> SaveFile(const FileDialogOptions& options) override;

  void QueueBoxAnswer(BoxAnswer answer) { answers_.emplace_back().box = answer; }
  // Made in place, the text moved in only when there is one: an empty
  // optional is never moved, which an optimising g++ 12 reads as a string
  // used uninitialized.
  void QueueText(std::optional<std::string> text) {
    Answer& queued = answers_.emplace_back();
    queued.isText = true;
    if (text) queued.text = std::move(*text);
  }
  // Runs while the next modal call is shown, as the player acting inside it.
  void WhileShown(std::function<void()> action) { whileShown_ = std::move(action); }
  const std::vector<ModalCall>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

 private:
  std::optional<std::string> NextText();
  void Shown();

  Application& app_;
  std::deque<Answer> answers_;
  std::vector<ModalCall> calls_;
  std::function<void()> whileShown_;
};

struct PlayedSound {
  std::string path;
  bool synchronous = false;
  int64_t atMs = 0;
};

class HeadlessSound : public SoundPlayer {
 public:
  explicit HeadlessSound(Application& app) : app_(app) {}
  void Play(const std::string& path, bool synchronous) override {
    played_.push_back(PlayedSound{path, synchronous, app_.NowMs()});
  }
  const std::vector<PlayedSound>& Played() const { return played_; }
  void Clear() { played_.clear(); }

 private:
  Application& app_;
  std::vector<PlayedSound> played_;
};

class HeadlessFonts : public PrivateFonts {
 public:
  bool Add(const std::string& path) override;
  void Remove(const std::string& path) override { added_.erase(path); }
  bool FamilyAvailable(const std::string& family) const override { return families_.count(family) > 0; }
  void SetFamilyAvailable(const std::string& family, bool available);
  const std::set<std::string>& Added() const { return added_; }

 private:
  std::set<std::string> added_;
  std::set<std::string> families_{"VORT"};
};

class HeadlessHelp : public Help {
 public:
  void ShowContext(int context) override { calls_.push_back("context " + std::to_string(context)); }
  void ShowIndex(const std::string& keyword) override { calls_.push_back("index " + keyword); }
  void ShowDefault() override { calls_.push_back("default"); }
  void CloseAll() override { calls_.push_back("close"); }
  const std::vector<std::string>& Calls() const { return calls_; }

 private:
  std::vector<std::string> calls_;
};

class HeadlessWindow : public Window {
 public:
  explicit HeadlessWindow(int rows = 32, int cols = 100) : canvas_(rows, cols) {}
  Canvas& ClientCanvas() override { return canvas_; }
  RecordingCanvas& Recording() { return canvas_; }
  void SetCaption(const std::string& caption) override { caption_ = caption; }
  const std::string& Caption() const { return caption_; }
  void SetClientSize(int width, int height) override {
    width_ = width;
    height_ = height;
  }
  int ClientWidth() const override { return width_; }
  int ClientHeight() const override { return height_; }
  void SetPosition(int left, int top) override {
    left_ = left;
    top_ = top;
  }
  int Left() const override { return left_; }
  int Top() const override { return top_; }
  Point ClientToScreen(int x, int y) const override { return {left_ + frameLeft_ + x, top_ + frameTop_ + y}; }
  // Where the client area lies within the window: the frame's width at the
  // left and, at the top, the frame, the title bar and any menu bar.
  void SetFrame(int left, int top) {
    frameLeft_ = left;
    frameTop_ = top;
  }

 private:
  RecordingCanvas canvas_;
  std::string caption_;
  int width_ = 0;
  int height_ = 0;
  int left_ = 0;
  int top_ = 0;
  int frameLeft_ = 0;
  int frameTop_ = 0;
};

// A modal window for tests. Its grid of cells starts at the top of the client
// area (it has no status panel). ShowModal calls the show and activate
// handlers, runs the action given to WhileShown as the player acting in the
// window, and then, if the window is still up, closes it as the player
// pressing its button would.
class HeadlessModalWindow : public ModalWindow {
 public:
  struct Button {
    std::string caption;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
  };

  explicit HeadlessModalWindow(int rows = 30, int cols = 100);

  Canvas& ClientCanvas() override { return canvas_; }
  void SetCaption(const std::string& caption) override { caption_ = caption; }
  void SetClientSize(int width, int height) override;
  int ClientWidth() const override { return width_; }
  int ClientHeight() const override { return height_; }
  void SetPosition(int left, int top) override {
    left_ = left;
    top_ = top;
  }
  int Left() const override { return left_; }
  int Top() const override { return top_; }
  Point ClientToScreen(int x, int y) const override { return {left_ + x, top_ + y}; }
  void SetHandlers(ModalWindowHandlers handlers) override { handlers_ = std::move(handlers); }
  void SetCloseButton(const std::string& caption, int left, int top, int width, int height) override {
    button_ = Button{caption, left, top, width, height};
  }
  void SetHelpContext(int context) override { helpContext_ = context; }
  // Throws Stalled when the window refuses to close.
  void ShowModal() override;
  void Close() override;
  void Hide() override { visible_ = false; }
  bool Visible() const override { return visible_; }

  // --- scripting and reading back ---
  void WhileShown(std::function<void()> action) { whileShown_ = std::move(action); }
  // The player presses a mouse button in the client area.
  void PlayerMouseDown(MouseButton button, int x, int y);
  // The window becomes the active window again.
  void PlayerActivate();
  RecordingCanvas& Recording() { return canvas_; }
  const std::string& Caption() const { return caption_; }
  const Button& CloseButton() const { return button_; }
  int HelpContext() const { return helpContext_; }
  int Showings() const { return showings_; }

 private:
  RecordingCanvas canvas_;
  ModalWindowHandlers handlers_;
  std::function<void()> whileShown_;
  std::string caption_;
  Button button_;
  int helpContext_ = 0;
  int width_ = 0;
  int height_ = 0;
  int left_ = 0;
  int top_ = 0;
  bool visible_ = false;
  int showings_ = 0;
};

// All of the double at once, installed as the platform for as long as it lives.
class HeadlessPlatform {
 public:
  explicit HeadlessPlatform(std::string programDir = "./");
  ~HeadlessPlatform();
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  HeadlessApplication app;
  HeadlessDialogs dialogs{app};
  HeadlessSound sound{app};
  HeadlessFonts fonts;
  HeadlessHelp help;
  HeadlessForms forms;
  HeadlessWindow window;
  HeadlessStepTimer timer{app};

  RecordingCanvas& canvas() { return window.Recording(); }

 private:
  Services previous_;
};

}  // namespace platform::headless
