/*
 * A StepTimer on a QTimer, keeping the interval and flag itself so that Interval and Enabled
 * answer them even while the timer is stopped.
 */
#pragma once

#include <QTimer>

#include "platform/step_timer.h"

namespace platform::qt {

class QtStepTimer : public StepTimer {
 public:
  QtStepTimer();
  void SetInterval(int ms) override;
  int Interval() const override { return interval_; }
  void SetEnabled(bool enabled) override;
  bool Enabled() const override { return enabled_; }
  void SetHandler(std::function<void()> handler) override { handler_ = std::move(handler); }

 private:
  void Apply();

  QTimer timer_;
  int interval_ = 1000;
  // Starts off, so nothing fires before SetEnabled(true).
  bool enabled_ = false;
  std::function<void()> handler_;
};

}  // namespace platform::qt
