#pragma once

#include <string>

// What the settings fuzz target and the corpus replay check of a settings
// file: the rules the game holds to when it reads the file as a run begins
// and writes it as the run ends.
namespace fuzzing {

// Puts bytes in folder (with its trailing separator) as the settings file,
// reads the settings from it as a run begins, writes them as the run ends
// and reads them again as the next run would. Answers the first rule the
// game broke, or "" when it held them all:
// - the settings read are ones the game can run with (a Speed in 1..8, a
//   Font the screen takes or the size in use), and a file past the limit
//   gives the defaults;
// - the file is either written, within the limit, and gives the next run the
//   same settings; or left byte for byte, with an answer that is true of it:
//   too large only for a file past the limit, and passing the limit once
//   written only for a file that writing could take past it;
// - a file past the limit when the run began and put right during it is
//   still left as it is, answered as unreadable.
std::string BrokenSettingsRule(const std::string& folder, const std::string& bytes);

}  // namespace fuzzing
