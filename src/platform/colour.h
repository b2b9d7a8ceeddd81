#pragma once

#include <cstdint>

namespace platform {

// A 24-bit colour as red, green, blue. Kept as a plain value so that the game
// logic can name colours without knowing any toolkit.
struct Colour {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;

  friend constexpr bool operator==(Colour, Colour) = default;
};

constexpr Colour Rgb(uint8_t r, uint8_t g, uint8_t b) { return Colour{r, g, b}; }

}  // namespace platform
