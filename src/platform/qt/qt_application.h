/*
 * Provides the game's application services through Qt: program folder and file date, window title,
 * event processing, timing, screen size and a termination flag.
 */
#pragma once

#include <QElapsedTimer>

#include "platform/application.h"

namespace platform::qt {

class QtApplication : public Application {
 public:
  QtApplication();
  std::string ProgramDir() const override;
  std::string ProgramFileDate() const override;
  void SetTitle(const std::string& title) override;
  std::string Title() const override { return title_; }
  void ProcessMessages() override;
  void WaitForEvents(int ms) override;
  // Milliseconds since this object was constructed, because the constructor starts clock_.
  int64_t NowMs() const override { return clock_.elapsed(); }
  void Sleep(int ms) override;
  int DisplayWidth() const override;
  int DisplayHeight() const override;
  void Terminate() override;
  bool Terminated() const override { return terminated_; }

 private:
  QElapsedTimer clock_;
  std::string title_;
  bool terminated_ = false;
};

}  // namespace platform::qt
