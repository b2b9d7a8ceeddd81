#pragma once

#include <stdexcept>

namespace platform::headless {

// Thrown when the game waits for input that no script will ever give: a test
// that forgot a click fails instead of hanging.
struct Stalled : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace platform::headless
