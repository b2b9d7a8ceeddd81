#pragma once

#include <string>

namespace platform {

// Plays ".wav" files. One channel: a new asynchronous sound cuts off the one
// playing. A missing file or no audio device is silently ignored.
class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  virtual void Play(const std::string& path, bool synchronous) = 0;
};

}  // namespace platform
