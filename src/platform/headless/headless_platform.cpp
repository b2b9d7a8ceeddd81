/*
 * Implements the test platform on a virtual clock. The application orders scripted events by due
 * time and then by the order they were queued, and runs them together with the enabled step timers
 * whenever the clock reaches them. It throws Stalled when a wait finds nothing scheduled and the
 * clock has been idle too long. Dialogs answer from a queue, and modal windows run the player's
 * scripted action and then close themselves. HeadlessPlatform installs its services as the current
 * platform and puts the previous ones back when it is destroyed.
 */
#include "platform/headless/headless_platform.h"

#include <filesystem>
#include <limits>

#include "platform/ascii.h"

namespace platform::headless {

// ---------------------------------------------------------------- timer

HeadlessStepTimer::HeadlessStepTimer(HeadlessApplication& app) : app_(app) { app_.AddTimer(this); }

HeadlessStepTimer::~HeadlessStepTimer() { app_.RemoveTimer(this); }

// The first tick comes one interval after the current virtual time.
void HeadlessStepTimer::Restart() { due_ = app_.NowMs() + interval_; }

void HeadlessStepTimer::SetInterval(int ms) {
  interval_ = ms;
  // Changing the interval always starts a new full interval from now.
  Restart();
}

void HeadlessStepTimer::SetEnabled(bool enabled) {
  // Only an off-to-on change restarts the timer, so enabling a running timer keeps its phase.
  if (enabled && !enabled_) Restart();
  enabled_ = enabled;
}

std::optional<int64_t> HeadlessStepTimer::NextTick() const {
  // A timer that is disabled, has no interval, or has no handler never ticks, and so it never
  // counts as pending for waits.
  if (!enabled_ || interval_ <= 0 || !handler_) return std::nullopt;
  return due_;
}

void HeadlessStepTimer::FireIfDue(int64_t now) {
  const std::optional<int64_t> next = NextTick();
  if (!next || *next > now) return;
  // The next due time is counted from the missed tick, not from now. A timer due at 1000 with an
  // interval of 1000, reached only at 3500, fires three times (at 1000, 2000 and 3000) through
  // RunDue's loop and is then due at 4000.
  due_ = *next + interval_;
  handler_();
}

// ---------------------------------------------------------- application

HeadlessApplication::HeadlessApplication(std::string programDir) : programDir_(std::move(programDir)) {}

void HeadlessApplication::SetDisplaySize(int width, int height) {
  displayWidth_ = width;
  displayHeight_ = height;
}

void HeadlessApplication::At(int64_t atMs, std::function<void()> event) {
  // The sequence number breaks ties, so events due at the same time run in the order they were
  // queued.
  events_.emplace(std::make_pair(atMs, sequence_++), std::move(event));
}

void HeadlessApplication::ScriptClick(int64_t atMs, int x, int y, MouseButton button) {
  At(atMs, [this, x, y, button] {
    if (sink_ == nullptr) return;
    sink_->MouseDown(button, x, y);
    // Only a left button gets a Click after its MouseDown.
    if (button == MouseButton::Left) sink_->Click();
  });
}

void HeadlessApplication::ScriptKey(int64_t atMs, char key) {
  At(atMs, [this, key] {
    if (sink_ == nullptr) return;
    // The KeyDown carries the upper-case code while the KeyPress keeps the character as typed.
    sink_->KeyDown(AsciiUpper(key), ShiftState{});
    sink_->KeyPress(key);
  });
}

void HeadlessApplication::ScriptKeyDown(int64_t atMs, int key, ShiftState shift) {
  At(atMs, [this, key, shift] {
    if (sink_ != nullptr) sink_->KeyDown(key, shift);
  });
}

std::optional<int64_t> HeadlessApplication::NextEventTime() const {
  std::optional<int64_t> next;
  if (!events_.empty()) next = events_.begin()->first.first;
  for (const HeadlessStepTimer* timer : timers_) {
    // Timer ticks count alongside queued events, so a running timer keeps the next wait from being
    // idle.
    if (const auto tick = timer->NextTick(); tick && (!next || *tick < *next)) next = tick;
  }
  return next;
}

void HeadlessApplication::RunDue() {
  // An event may schedule or cancel others, so look again after each one.
  for (;;) {
    // Due events take priority over timers, and the loop starts again after each event.
    if (!events_.empty() && events_.begin()->first.first <= now_) {
      // The event is taken out of the map before it runs, so it can schedule or cancel other
      // events safely.
      auto node = events_.extract(events_.begin());
      // Marks activity even when the event finds no sink and does nothing.
      lastActivity_ = now_;
      node.mapped()();
      continue;
    }
    bool fired = false;
    // Iterates over a copy, because a handler may add or remove timers. It fires one timer per
    // pass and then rechecks events first.
    for (HeadlessStepTimer* timer : std::set<HeadlessStepTimer*>(timers_)) {
      if (const auto tick = timer->NextTick(); tick && *tick <= now_) {
        lastActivity_ = now_;
        timer->FireIfDue(now_);
        fired = true;
        break;
      }
    }
    if (!fired) return;
  }
}

void HeadlessApplication::ProcessMessages() {
  ++processCalls_;
  RunDue();
}

void HeadlessApplication::CheckStall() {
  // Throws only when nothing at all is scheduled and the clock has been idle longer than the
  // limit, which defaults to an hour.
  if (!NextEventTime() && now_ - lastActivity_ > stallLimitMs_) {
    throw Stalled("the game waits for input and nothing more is scripted");
  }
}

void HeadlessApplication::WaitForEvents(int ms) {
  const int64_t until = now_ + std::max(ms, 0);
  const std::optional<int64_t> next = NextEventTime();
  // Jumps to the next event when it falls inside the wait, but never moves backwards. For example,
  // with the clock at 100 and a wait of 500, an event at 300 moves the clock to 300, one at 50
  // keeps it at 100, and none moves it to 600.
  now_ = next && *next < until ? std::max(*next, now_) : until;
  RunDue();
  CheckStall();
}

void HeadlessApplication::Sleep(int ms) {
  // Moves the clock without running anything, so events that fall due wait for the next
  // ProcessMessages or WaitForEvents.
  now_ += std::max(ms, 0);
  CheckStall();
}

// -------------------------------------------------------------- dialogs

std::optional<std::string> HeadlessDialogs::NextText() {
  if (answers_.empty()) return std::nullopt;
  Answer answer = std::move(answers_.front());
  answers_.pop_front();
  // A queued box answer reached here is used up and reads as a cancel.
  return answer.isText ? std::move(answer.text) : std::nullopt;
}

void HeadlessDialogs::Shown() {
  if (whileShown_) {
    // Takes the action out before running it, so it runs only for this one modal call, and it may
    // set a new action for a later call.
    auto action = std::move(whileShown_);
    whileShown_ = nullptr;
    action();
  }
}

BoxAnswer HeadlessDialogs::MessageBox(BoxKind kind, const std::string& text, BoxButtons buttons, int helpContext) {
  calls_.push_back(ModalCall{ModalCall::Type::Box, kind, buttons, text, app_.Title(), helpContext, {}});
  Shown();
  BoxAnswer answer = buttons == BoxButtons::Ok ? BoxAnswer::Ok : BoxAnswer::No;
  // A queued text answer is left in place for a later input or file dialog. A box answer is used
  // up even by an OK box, which then still answers Ok.
  if (!answers_.empty()) {
    if (!answers_.front().isText) {
      answer = answers_.front().box;
      answers_.pop_front();
    }
  }
  if (buttons == BoxButtons::Ok) answer = BoxAnswer::Ok;
  return answer;
}

std::optional<std::string> HeadlessDialogs::InputBox(const std::string& caption, const std::string& prompt,
                                                     const std::string& defaultText) {
  ModalCall call{ModalCall::Type::Input, BoxKind::Information, BoxButtons::Ok, prompt, caption, 0, {}};
  call.file.defaultName = defaultText;
  calls_.push_back(call);
  Shown();
  std::optional<std::string> text = NextText();
  // Empty text counts as a cancel, as does having nothing queued.
  if (text && text->empty()) return std::nullopt;
  return text;
}

std::optional<std::string> HeadlessDialogs::OpenFile(const FileDialogOptions& options) {
  calls_.push_back(ModalCall{ModalCall::Type::Open, BoxKind::Information, BoxButtons::Ok, "", options.title, 0, options});
  Shown();
  return NextText();
}

std::optional<std::string> HeadlessDialogs::SaveFile(const FileDialogOptions& options) {
  calls_.push_back(ModalCall{ModalCall::Type::Save, BoxKind::Information, BoxButtons::Ok, "", options.title, 0, options});
  Shown();
  return NextText();
}

// ---------------------------------------------------------------- fonts

bool HeadlessFonts::Add(const std::string& path) {
  std::error_code ec;
  // Uses the error_code overload, so a failing query answers false instead of throwing; only
  // existing regular files are recorded.
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  added_.insert(path);
  return true;
}

void HeadlessFonts::SetFamilyAvailable(const std::string& family, bool available) {
  if (available) {
    families_.insert(family);
  } else {
    families_.erase(family);
  }
}

// --------------------------------------------------------- modal window

HeadlessModalWindow::HeadlessModalWindow(int rows, int cols) : canvas_(rows, cols) { canvas_.SetGridTop(0); }

void HeadlessModalWindow::SetClientSize(int width, int height) {
  if (handlers_.canResize && !handlers_.canResize()) return;
  width_ = width;
  height_ = height;
}

void HeadlessModalWindow::ShowModal() {
  ++showings_;
  // The show handler runs before the window counts as visible; the activate handler runs after.
  if (handlers_.show) handlers_.show();
  visible_ = true;
  if (handlers_.activate) handlers_.activate();
  if (whileShown_) {
    auto action = std::move(whileShown_);
    whileShown_ = nullptr;
    action();
  }
  // The close goes through the close query, so a query that refuses makes ShowModal throw.
  if (visible_) Close();
  if (visible_) throw Stalled("the modal window is up and refuses to close");
}

void HeadlessModalWindow::Close() {
  if (!visible_) return;
  // A refused close leaves the window up.
  if (handlers_.closeQuery && !handlers_.closeQuery()) return;
  if (handlers_.close) handlers_.close();
  visible_ = false;
}

void HeadlessModalWindow::PlayerMouseDown(MouseButton button, int x, int y) {
  // Input reaches the handlers only while the window is shown.
  if (visible_ && handlers_.mouseDown) handlers_.mouseDown(button, x, y);
}

void HeadlessModalWindow::PlayerActivate() {
  if (visible_ && handlers_.activate) handlers_.activate();
}

// ------------------------------------------------------------- platform

HeadlessPlatform::HeadlessPlatform(std::string programDir) : app(std::move(programDir)), previous_(Installed()) {
  app.SetTitle("Glenvarr, Autumn 1947");
  // The installed set does not include the window or the timer.
  Install(Services{&app, &dialogs, &sound, &fonts, &help, &forms});
}

HeadlessPlatform::~HeadlessPlatform() { Install(previous_); }

}  // namespace platform::headless
