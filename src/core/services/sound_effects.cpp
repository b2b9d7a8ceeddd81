#include "core/services/sound_effects.h"

#include "core/services/settings.h"
#include "core/tables/kept_answer.h"
#include "platform/platform.h"

const SoundEffectFile SoundEffectFiles[kSoundEffectCount] = {
    {"sndbonus.wav", false},   {"snderror.wav", false}, {"sndnotify.wav", false},
    {"sndmessage.wav", true},  {"sndbell1.wav", true},  {"sndbell2.wav", true},
    {"sndbell3.wav", true},    {"sndbell4.wav", true},  {"sndwGWR.wav", true},
    {"sndwLMS.wav", true},     {"sndwChime.wav", true}, {"sndTapper.wav", true},
    {"sndLever.wav", true},    {"sndnormal.wav", false}, {"sndpassgr.wav", false},
    {"sndurgent.wav", false},
};

void PlaySoundEffect(uint8_t n) {
  // A sound asked for inside a check is not played, whatever the setting:
  // the check is told.
  if (kept_answers::InCheck()) {
    kept_answers::ShownInCheck = true;
    return;
  }
  if (!Settings.SoundOn) return;
  n %= 128;
  if (n >= kSoundEffectCount) return;
  // Found beside the program, never through the current directory, so the
  // installation decides what plays.
  const SoundEffectFile& file = SoundEffectFiles[n];
  platform::Sound().Play(platform::App().ProgramDir() + file.name, file.synchronous);
}
