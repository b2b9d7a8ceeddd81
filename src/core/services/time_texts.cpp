/*
 * Turns game minutes and step countdowns into the short texts of timetables and train displays,
 * each cut to the width the caller gives.
 */
#include "core/services/time_texts.h"

#include <algorithm>

#include "core/services/text_screen.h"

namespace {

// A negative maxLen gives an empty text.
std::string CutTo(std::string text, int32_t maxLen) {
  text.resize(std::min(text.size(), static_cast<size_t>(std::max(maxLen, 0))));
  return text;
}

// Rounds toward minus infinity: -7 / 60 truncates to 0, so FloorDiv(-7, 60) is -1 and FloorMod(-7,
// 60) is 53.
int32_t FloorDiv(int32_t a, int32_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }
int32_t FloorMod(int32_t a, int32_t b) { return a - FloorDiv(a, b) * b; }

}  // namespace

std::string FormatTimetableTime(int32_t t, int32_t maxLen) {
  int32_t hour = 0;
  int32_t minute = 0;
  char mark = '.';
  if (t < 0) {
    // The previous day's clock time. Floor division is the same as the
    // (t + 360) rule from 18.00 on and, unlike it, never gives a negative
    // minute for earlier times.
    hour = FloorMod(FloorDiv(t, 60), 24);
    minute = FloorMod(t, 60);
    if (hour >= 12) mark = 'p';
  } else {
    hour = t / 60;
    minute = t % 60;
    // t = 1455 gives hour 24, shown as 0 with '*': " 0*15".
    if (hour >= 24) {
      hour -= 24;
      mark = '*';
    } else if (hour >= 12) {
      mark = 'p';
    }
  }
  // Hours 0 and 12 stay as they are; only 13..23 become 1..11.
  if (hour > 12) hour -= 12;
  std::string text = FormatTwoDigits(hour);
  if (text[0] == '0') text[0] = ' ';
  text += mark;
  text += FormatTwoDigits(minute);
  return CutTo(text, maxLen);
}

void WriteTimetableTime(int32_t t) { WriteText(FormatTimetableTime(t, 5)); }

std::string FormatStepsAsMinutes(int32_t steps, int32_t maxLen) {
  return CutTo(RightAligned(StepsAsWholeMinutes(steps), 2), maxLen);
}

std::string StepsAsMinutesText(int32_t steps) {
  return std::to_string(StepsAsWholeMinutes(steps)) + (steps <= kStepsPerMinute ? " minute" : " minutes");
}

std::string ReadyInMinutesText(int32_t steps) { return "Will be ready in " + StepsAsMinutesText(steps); }

std::string RightAligned(int32_t n, size_t width) {
  std::string text = std::to_string(n);
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}
