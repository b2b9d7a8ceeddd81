#pragma once

#include <cstddef>
#include <cstdint>
#include <random>

// A mutation that knows what a saved game is made of: lines of numeric fields
// separated by blanks. It picks one whole number of the file and puts a
// boundary value in its place (0, +-1, the edges of a byte, of a day's
// minutes, of the tables' capacities, of the widest field), so that the
// loader's checks are probed one field at a time rather than through bytes
// that rarely stay numbers. Answers the new size, or 0 when the data holds no
// number or the result would not fit in maxSize.
namespace fuzzing {

size_t SwapNumericField(uint8_t* data, size_t size, size_t maxSize, std::mt19937& random);

}  // namespace fuzzing
