#pragma once

#include <cstdint>
#include <string>

namespace platform {
class TextFile;
}

// The printable working timetable of the day, offered once when a new game
// has been set up: for each place beyond the layout the trains arriving from
// it and what their vehicles become, then for each place within the layout
// the trains leaving it with their engines and what they are formed from.
// A plain text file with CR LF line ends; nothing reads it back.

struct TWorkingTimetable {
  // The file chosen in the save dialog.
  std::string WttFileName;
  // True until the current arrivals section has written its heading.
  bool WttNothingWritten = true;
};

inline TWorkingTimetable WorkingTimetable;

// Asks for the file name and writes the whole file. Needs a freshly built
// day: each place's next-arrival pointers still at its first running
// arrivals, GameName and DifficultyLevel set. A cancelled dialog writes
// nothing; a file that cannot be written is reported and the new game goes on.
void WriteWorkingTimetable();

// The parts of the file. Each writes at the end of file's current line and
// leaves it open unless said otherwise.

// n blanks (n is at most 60).
void WriteWttSpaces(platform::TextFile& file, int32_t n);
// The 13-character text of a TTrainType; a type outside 0..12 writes nothing.
void WriteWttTrainType(platform::TextFile& file, int32_t type);
// The departure's time and the destination of the last of the local trips it
// starts (or its own).
void WriteWttDepartureTimeDest(platform::TextFile& file, int32_t d);
// What an arriving portion becomes, from four blanks on.
void WriteWttPortionText(platform::TextFile& file, int32_t p);
// One arrivals section, ended by a blank line.
void WriteWttArrivalsFrom(platform::TextFile& file, int32_t place);
// The formed-from lines of departure d, each one ended.
void WriteWttFormedFrom(platform::TextFile& file, int32_t d);
// One departures section, every line ended; nothing at all when no departure
// of the place is listed. True when one was.
bool WriteWttDeparturesFrom(platform::TextFile& file, int32_t place);
