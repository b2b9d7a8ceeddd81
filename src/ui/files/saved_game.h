#pragma once

#include <string>

// The saved game: everything of a game in progress that changes during play,
// as a plain text file of fixed-width lines ending in CR LF. What is built
// once per run (the road table's layout fields, the places' entry roads, the
// named trains, the click regions) is not in the file; the program rebuilds
// it. The roads' lengths alone are written, and must read back as built.
// Train names are given afresh after a load.

// Writes the running game to SaveFileName, replacing the file there. The file
// is made whole in memory, written to a temporary file of a unique name of our
// own beside its target and put in its place only when complete, so a failed
// save keeps the previous file; the replaced file's permissions are kept, and
// a symbolic link stays a link, the file it leads to being saved. When the
// folder cannot take a new file, a target that may be written is written in
// place. Nothing of the player's is ever removed. A failure is reported with "Unable to
// write file" and clears SessionOver; a success shows "Position saved in file
// " and the name on the status line for 2 seconds, cancels the speed-up and
// skips the game loop's next step. A single step asked for is dropped either
// way. Answers whether the file was written.
bool SaveGame();

// Reads the saved game SaveFileName over the running game. The whole file is
// read and checked before anything of the running game changes: a file that
// cannot be opened, is not a regular file, is not a saved game of this
// simulation, or holds a count or reference outside its table, a value that
// is no number, a line longer than any of the format, a clock or session the
// game cannot play, a booked time outside 0..48.00, a road length other than
// the built layout's, or a game that breaks a rule of play (the state
// invariants), or ends early is refused with a report, and the running game
// (GameTime included, whatever the caller set it to) is left exactly as it
// was. A single step asked for is dropped either way. Answers whether the
// game was loaded.
bool LoadGame();

// Asks "Do you really want to quit?" and sets QuitConfirmed and SessionOver
// to the answer (Yes = true), which it also answers.
bool ConfirmQuit();

// ------------------------------------------------------------ autosave

// The hourly autosave's own file, "autosave.sav" in SaveDir (where the
// player's saves go), never the player's SaveFileName.
std::string AutoSaveFileName();

// Writes the running game to AutoSaveFileName in the saved-game format,
// quietly: no notice, no wait, and the clock, speed-up and step flags are not
// touched. A failure keeps the previous autosave file and is reported with
// "Unable to write file" the first time only.
void AutoSaveGame();

// Makes AutoSaveGame the simulation's hourly autosave hook, and lets its next
// failure be reported again. Called by the shell when it binds its hooks.
void BindAutoSave();
