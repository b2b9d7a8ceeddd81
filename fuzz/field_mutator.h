#pragma once

#include <cstddef>
#include <cstdint>
#include <random>

// Mutations that know what a saved game is made of.
namespace fuzzing {

// A saved game is lines of numeric fields separated by blanks. This picks
// one whole number of the file and puts a boundary value in its place (0,
// +-1, the edges of a byte, of a day's minutes, of the tables' capacities,
// of the widest field), so that the loader's checks are probed one field at
// a time rather than through bytes that rarely stay numbers. Answers the new
// size, or 0 when the data holds no number or the result would not fit in
// maxSize.
size_t SwapNumericField(uint8_t* data, size_t size, size_t maxSize, std::mt19937& random);

// A move in flight as the file records it: one road's line and its
// approach's line, edited together the way a move leg writes them. The
// road is given a timer within the few steps a fuzz run plays, and, as it
// falls, a state of any move, and an engine in the approach's record (and
// in the road's own first slot) that is, as the file has it, standing
// settled on another road. One field at a time, these take two or three
// edits that must meet on one road. Answers the new size, or 0 when the
// data's head does not say where its roads stand or the result would not
// fit in maxSize.
size_t EditRoadMoveInFlight(uint8_t* data, size_t size, size_t maxSize, std::mt19937& random);

}  // namespace fuzzing
