#pragma once

#include <string>

namespace platform {

// The game's help, opened by context number.
class Help {
 public:
  virtual ~Help() = default;
  virtual void ShowContext(int context) = 0;
  virtual void ShowIndex(const std::string& keyword) = 0;
  virtual void ShowDefault() = 0;
  virtual void CloseAll() = 0;
};

}  // namespace platform
