#pragma once

#include <functional>

namespace platform {

// The game's step timer: while enabled with an interval above 0 it calls its
// handler every interval; the handler may stop it by setting the interval to 0.
class StepTimer {
 public:
  virtual ~StepTimer() = default;
  virtual void SetInterval(int ms) = 0;
  virtual int Interval() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool Enabled() const = 0;
  virtual void SetHandler(std::function<void()> handler) = 0;
};

}  // namespace platform
