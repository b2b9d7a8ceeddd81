/*
 * Apply runs the QTimer only while enabled with a positive interval, and stops it otherwise.
 */
#include "platform/qt/qt_step_timer.h"

namespace platform::qt {

QtStepTimer::QtStepTimer() {
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    if (handler_) handler_();
  });
}

void QtStepTimer::Apply() {
  if (enabled_ && interval_ > 0) {
    timer_.start(interval_);
  } else {
    timer_.stop();
  }
}

void QtStepTimer::SetInterval(int ms) {
  interval_ = ms;
  Apply();
}

void QtStepTimer::SetEnabled(bool enabled) {
  // A repeated enable returns early without restarting the count.
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Apply();
}

}  // namespace platform::qt
