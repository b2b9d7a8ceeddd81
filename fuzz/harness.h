#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What the loader's fuzz target and the corpus replay share: a program in the
// state the start screen leaves it, and a player's file handed to the loader
// through SaveFileName, exactly as the Open dialog hands it.
namespace fuzzing {

// The simulation's code that the seed files carry.
inline constexpr const char* kSimCode = "GV47";

// A fresh folder under the system's temporary folder, named from prefix, for
// the files a target writes. It is removed with everything in it when the
// process ends, however it ends: by its own exit, a crash report or a signal.
std::string FolderRemovedAtEnd(const std::string& prefix);

// Every global back to a freshly started program with a fresh headless
// platform installed (its virtual clock at 0, so that no number of runs adds
// up to a wait that looks stalled): the road table and arrival queues built, errors shown as boxes
// that are answered at once, and the save folder set to folder.
void StartProgram(const std::string& folder);

// Writes bytes to the file SaveFileName names and loads it over a freshly
// started program. Answers whether the game was loaded.
bool LoadBytes(const uint8_t* data, size_t size);

// After a load: the game's own save writes the loaded game to a file beside
// the first and its own load takes it back. Answers whether both succeeded.
bool SaveAndLoadAgain();

// After a load: the simulation runs steps steps from the loaded state, the
// rules of play checked after each of them as random play checks them.
// Answers the first rule broken, with the step it was broken at; empty when
// every step kept them all.
std::string RunSteps(int32_t steps);

}  // namespace fuzzing
