#pragma once

#include <cstdint>
#include <string>

// The five-character timetable time of minute t: the hour with a leading
// blank instead of a zero, "." before noon, "p" from noon, "*" for the next
// day, then two-digit minutes (" 8.05", "12p30", " 0*15"); a negative time
// is the previous day's clock time. Cut to maxLen characters.
std::string FormatTimetableTime(int32_t t, int32_t maxLen);

// FormatTimetableTime(t, 5) at the text cursor.
void WriteTimetableTime(int32_t t);

// A countdown in steps as whole minutes, (steps + 2) div 3, right-aligned in
// two characters (wider when needed), cut to maxLen.
std::string FormatStepsAsMinutes(int32_t steps, int32_t maxLen);

// n right-aligned in width characters, wider when it needs more.
std::string RightAligned(int32_t n, size_t width);
