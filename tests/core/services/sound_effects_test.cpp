/*
 * Checks which wave file PlaySoundEffect hands to the platform sound for each effect number,
 * whether it plays synchronously, and that turning sound off silences it. Each case clears the
 * recorded plays first, so only that one call is inspected.
 */
#include "core/services/sound_effects.h"

#include <gtest/gtest.h>

#include "core/services/settings.h"
#include "support/headless_screen.h"

namespace {

class SoundEffectsTest : public HeadlessScreenTest {
 protected:
  SoundEffectsTest() { platform.app.SetProgramDir("/game/"); }
};

TEST_F(SoundEffectsTest, SoundNumbersAreTakenModulo128) {
  // 129 plays the same file as 1 because 129 mod 128 is 1, while 16, 127 and 255 (which is 127 mod
  // 128) play nothing.
  const std::pair<int, const char*> cases[] = {
      {0, "/game/sndbonus.wav"},  {1, "/game/snderror.wav"},  {2, "/game/sndnotify.wav"},
      {12, "/game/sndLever.wav"}, {13, "/game/sndnormal.wav"}, {15, "/game/sndurgent.wav"},
      {129, "/game/snderror.wav"}, {16, nullptr}, {127, nullptr}, {255, nullptr},
  };
  for (const auto& [n, file] : cases) {
    SCOPED_TRACE(n);
    platform.sound.Clear();
    PlaySoundEffect(static_cast<uint8_t>(n));
    if (file == nullptr) {
      EXPECT_TRUE(platform.sound.Played().empty());
    } else {
      ASSERT_EQ(platform.sound.Played().size(), 1u);
      EXPECT_EQ(platform.sound.Played()[0].path, file);
    }
  }
}

TEST_F(SoundEffectsTest, OnlyTheBellsWhistlesAndLeversPlayToTheEnd) {
  for (int n = 0; n < 16; ++n) {
    platform.sound.Clear();
    PlaySoundEffect(static_cast<uint8_t>(n));
    // Of 0 to 15, only 3 to 12 are expected to play synchronously; at(0) throws and fails the case
    // if nothing was played.
    EXPECT_EQ(platform.sound.Played().at(0).synchronous, n >= 3 && n <= 12) << n;
  }
}

TEST_F(SoundEffectsTest, NothingPlaysWithSoundOff) {
  Settings.SoundOn = false;
  for (int n = 0; n < 16; ++n) PlaySoundEffect(static_cast<uint8_t>(n));
  EXPECT_TRUE(platform.sound.Played().empty());
}

}  // namespace
