#pragma once

#include <QSoundEffect>

#include "platform/sound.h"

namespace platform::qt {

class QtSound : public SoundPlayer {
 public:
  void Play(const std::string& path, bool synchronous) override;

 private:
  // One channel: a new sound replaces the one playing.
  QSoundEffect effect_;
};

}  // namespace platform::qt
