#pragma once

#include <cstdint>
#include <string>

enum TSoundEffect : uint8_t {
  seBonus = 0,
  seError = 1,
  seNotify = 2,
  seMessage = 3,
  seBell1 = 4,
  seBell2 = 5,
  seBell3 = 6,
  seBell4 = 7,
  seWhistleGWR = 8,
  seWhistleLMS = 9,
  seWhistleChime = 10,
  seTapper = 11,
  seLever = 12,
  seNormal = 13,
  sePassenger = 14,
  seUrgent = 15,
};

struct SoundEffectFile {
  const char* name;
  bool synchronous;
};

inline constexpr int kSoundEffectCount = 16;

// File and manner of play of each sound number.
extern const SoundEffectFile SoundEffectFiles[kSoundEffectCount];

// Plays sound n (taken modulo 128; above 15 nothing) when sound is on.
void PlaySoundEffect(uint8_t n);
