#pragma once

#include <cstdint>
#include <string>

#include "core/tables/game_state.h"

// ------------------------------------------------------- steps and minutes

// The steps of minutes game minutes.
constexpr int32_t StepsOfMinutes(int32_t minutes) { return minutes * kStepsPerMinute; }
// A countdown in steps as whole minutes, a part minute counted whole:
// (steps + 2) div 3.
constexpr int32_t StepsAsWholeMinutes(int32_t steps) { return (steps + kStepsPerMinute - 1) / kStepsPerMinute; }
// The whole minutes steps make, a part minute left out: steps div 3.
constexpr int32_t StepsAsMinutesCut(int32_t steps) { return steps / kStepsPerMinute; }

// A countdown in steps as whole minutes with its word: "1 minute", "3 minutes".
std::string StepsAsMinutesText(int32_t steps);
// "Will be ready in 2 minutes": what a train still arriving on its road
// shows of its countdown in steps.
std::string ReadyInMinutesText(int32_t steps);

// ------------------------------------------------------------------ times

// The five-character timetable time of minute t: the hour with a leading
// blank instead of a zero, "." before noon, "p" from noon, "*" for the next
// day, then two-digit minutes (" 8.05", "12p30", " 0*15"); a negative time
// is the previous day's clock time. Cut to maxLen characters.
std::string FormatTimetableTime(int32_t t, int32_t maxLen);

// FormatTimetableTime(t, 5) at the text cursor.
void WriteTimetableTime(int32_t t);

// A countdown in steps as whole minutes (StepsAsWholeMinutes), right-aligned
// in two characters (wider when needed), cut to maxLen.
std::string FormatStepsAsMinutes(int32_t steps, int32_t maxLen);

// n right-aligned in width characters, wider when it needs more.
std::string RightAligned(int32_t n, size_t width);
