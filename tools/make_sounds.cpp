// Writes the game's sixteen sound effects as 16-bit mono WAV files into the
// folder given. Every sound is synthesised here, deterministically, so the
// files are the same on every build.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Sample rate in hertz, shared by every generator and by the WAV header that WriteWav writes.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<double>;

// The length is truncated to whole samples, so 0.3 s gives 6615 zeros.
Samples Silence(double seconds) { return Samples(static_cast<size_t>(seconds * kRate), 0.0); }

// A tone with a fast attack and an exponential decay; partials are
// (frequency ratio, amplitude) pairs.
Samples Tone(double freq, double seconds, double decay, std::vector<std::pair<double, double>> partials = {{1, 1}}) {
  Samples s(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The attack ramps linearly to full over the first 4 ms, so at t = 0.002 s the tone is at half
    // level; this keeps the first sample from clicking.
    const double attack = std::min(1.0, t / 0.004);
    double v = 0;
    // Each partial is a sine at freq times its ratio, weighted by its amplitude; the default
    // single pair gives a plain sine.
    for (auto [ratio, amp] : partials) v += amp * std::sin(2 * kPi * freq * ratio * t);
    s[i] = attack * std::exp(-decay * t) * v;
  }
  return s;
}

Samples Square(double freq, double seconds) {
  Samples s(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The envelope rises over the first 10 ms and falls over the last 10 ms; in the 0.35 s buzz,
    // at t = 0.345 s it is 0.5.
    const double edge = std::min(1.0, std::min(t, seconds - t) / 0.01);
    s[i] = edge * 0.6 * (std::sin(2 * kPi * freq * t) >= 0 ? 1.0 : -1.0);
  }
  return s;
}

// A steam whistle: a few detuned partials, breath noise and a swell.
Samples Whistle(std::vector<double> freqs, double seconds) {
  Samples s(static_cast<size_t>(seconds * kRate));
  uint32_t noise = 12345;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The swell rises over 80 ms and falls over the last 150 ms; both factors are capped at 1.
    const double swell = std::min(1.0, t / 0.08) * std::min(1.0, (seconds - t) / 0.15);
    double v = 0;
    // A 5 Hz wobble scales every partial's frequency by up to 0.4 per cent either way.
    for (double f : freqs) v += std::sin(2 * kPi * f * (1 + 0.004 * std::sin(2 * kPi * 5 * t)) * t);
    // This is an unsigned linear congruential step, so it wraps modulo 2^32. The fixed seed makes
    // each whistle's noise the same on every run.
    noise = noise * 1664525u + 1013904223u;
    // The top 24 bits are divided by 2^24, giving [0, 1), which is then mapped to [-1, 1).
    const double n = (static_cast<double>(noise >> 8) / (1 << 24)) * 2 - 1;
    // Dividing by the number of partials keeps the tonal part within [-1, 1] before the noise is
    // added.
    s[i] = swell * (v / static_cast<double>(freqs.size()) + 0.08 * n);
  }
  return s;
}

Samples Noise(double seconds, double decay, uint32_t seed) {
  Samples s(static_cast<size_t>(seconds * kRate));
  double low = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    seed = seed * 1664525u + 1013904223u;
    const double n = (static_cast<double>(seed >> 8) / (1 << 24)) * 2 - 1;
    // A one-pole low-pass filter moves 15 per cent of the way toward each new noise value, which
    // softens the hiss into a rumble.
    low += 0.15 * (n - low);
    // The factor 3 sets the noise level against anything it is mixed with, because WriteWav
    // normalises only the finished sound.
    s[i] = std::exp(-decay * t) * low * 3;
  }
  return s;
}

Samples Then(Samples a, const Samples& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Samples Mix(Samples a, const Samples& b) {
  // The result is as long as the longer input; the shorter one simply ends early.
  if (b.size() > a.size()) a.resize(b.size(), 0.0);
  for (size_t i = 0; i < b.size(); ++i) a[i] += b[i];
  return a;
}

const std::vector<std::pair<double, double>> kBell = {{1, 1}, {2.0, 0.5}, {2.76, 0.3}, {5.4, 0.15}};

bool WriteWav(const std::string& path, const Samples& samples) {
  // Starting the peak above zero keeps a silent or empty buffer from dividing by zero.
  double peak = 1e-9;
  for (double v : samples) peak = std::max(peak, std::fabs(v));
  std::vector<int16_t> pcm(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    // The loudest sample maps to 0.7 of full scale; with a peak of 2.0, a sample of 1.0 becomes
    // lround(0.35 × 32767) = 11468.
    pcm[i] = static_cast<int16_t>(std::lround(samples[i] / peak * 0.7 * 32767));
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
  auto u32 = [f](uint32_t v) { std::fwrite(&v, 4, 1, f); };
  auto u16 = [f](uint16_t v) { std::fwrite(&v, 2, 1, f); };
  std::fwrite("RIFF", 1, 4, f);
  // The RIFF size counts the bytes after this field: 4 for "WAVE", 24 for the fmt chunk and 8 for
  // the data header, which makes 36, plus the data.
  u32(36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  // These are the fmt chunk fields in order: chunk size 16, PCM format 1, one channel, the sample
  // rate, 2 bytes per second per sample, block align 2 and 16 bits.
  u32(16);
  u16(1);
  u16(1);
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  std::fwrite("data", 1, 4, f);
  u32(dataBytes);
  std::fwrite(pcm.data(), 2, pcm.size(), f);
  // fclose is checked because buffered output may fail only when it is flushed.
  return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sounds OUTPUT_DIR\n");
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/";
  // Each generator runs only when its file is written, so one sound's samples are held at a time.
  const std::vector<std::pair<const char*, std::function<Samples()>>> sounds = {
      // A rising three-note chime for points gained.
      {"sndbonus", [] { return Then(Then(Tone(1047, 0.12, 12), Tone(1319, 0.12, 12)), Tone(1568, 0.4, 6)); }},
      // A low buzz for a fault.
      {"snderror", [] { return Square(140, 0.35); }},
      // A short tick: something is coming up.
      {"sndnotify", [] { return Tone(1800, 0.06, 60); }},
      {"sndmessage", [] { return Tone(880, 0.4, 8, kBell); }},
      {"sndbell1", [] { return Tone(660, 1.0, 4, kBell); }},
      {"sndbell2", [] { return Then(Tone(660, 0.35, 6, kBell), Tone(660, 0.8, 4, kBell)); }},
      {"sndbell3", [] { return Then(Then(Tone(740, 0.3, 6, kBell), Tone(740, 0.3, 6, kBell)), Tone(740, 0.8, 4, kBell)); }},
      {"sndbell4", [] { return Then(Then(Tone(587, 0.3, 6, kBell), Silence(0.3)), Tone(587, 0.8, 4, kBell)); }},
      {"sndwGWR", [] { return Whistle({1180, 2360}, 1.1); }},
      {"sndwLMS", [] { return Whistle({560, 700}, 1.2); }},
      {"sndwChime", [] { return Whistle({523, 659, 784}, 1.3); }},
      {"sndTapper", [] { return Then(Then(Tone(1400, 0.1, 40), Silence(0.12)), Tone(1400, 0.1, 40)); }},
      {"sndLever", [] { return Mix(Noise(0.35, 14, 777), Tone(90, 0.35, 12)); }},
      // Two notes: action wanted.
      {"sndnormal", [] { return Then(Tone(784, 0.18, 10), Tone(988, 0.3, 8)); }},
      {"sndpassgr", [] { return Then(Tone(988, 0.3, 5, kBell), Tone(784, 0.6, 4, kBell)); }},
      // A fast alternating alarm: something is overdue.
      {"sndurgent", [] {
         Samples s;
         // Three rounds of a high and a low 0.11 s tone give six tones, 2425 samples each.
         for (int i = 0; i < 3; ++i) s = Then(Then(s, Tone(1320, 0.11, 4)), Tone(990, 0.11, 4));
         return s;
       }},
  };
  for (const auto& [name, make] : sounds) {
    // The first failed write stops the run with status 1; files already written stay in place.
    if (!WriteWav(dir + name + ".wav", make())) {
      std::fprintf(stderr, "make_sounds: cannot write %s%s.wav\n", dir.c_str(), name);
      return 1;
    }
  }
  return 0;
}
