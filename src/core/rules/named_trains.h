#pragma once

#include <string>

// The names of the named trains. Train names are not saved: they are given
// again after a new day is built and after a saved game is read.

// Appends a range of train codes (inclusive) that carry name.
void AddNamedTrain(const std::string& code1, const std::string& code2, const std::string& name);

// The named trains of the day kind being played; none run on a Sunday.
void BuildNamedTrainTable();

// Gives every arrival and departure its train name, empty for trains that
// carry none.
void AssignTrainNames();
