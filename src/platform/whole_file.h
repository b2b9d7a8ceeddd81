#pragma once

#include <string>

namespace platform {

// Makes contents the whole of the player's file at path, so that a write that
// fails leaves the file byte for byte as it was: the saved game and the
// settings file are both written this way.
//
// The contents go to a new file of our own beside the target, which takes the
// target's permissions (and its owner and group where the process may give
// them) and is renamed over it once whole. A folder that refuses a new file
// gets an existing target rewritten in place, with room for the new contents
// taken before a byte is overwritten and the old bytes put back if a write
// still fails. A symbolic link is followed to the file it leads to, and stays
// a link. Anything at path that is not a regular file is never written over.
// False when the contents could not be written; nothing is left beside the
// target.
bool ReplaceWholeFile(const std::string& path, const std::string& contents);

// From now on a write past a limit on the size of files (set by the player's
// shell) fails as on a full disk, and the game says so, instead of the signal
// ending the program: the score log and the timetable file are written
// through streams that may write at any moment.
void IgnoreFileSizeSignal();

}  // namespace platform
