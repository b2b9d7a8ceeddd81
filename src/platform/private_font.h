#pragma once

#include <string>

namespace platform {

// Makes a font file available to this process only.
class PrivateFonts {
 public:
  virtual ~PrivateFonts() = default;
  // True when the file was loaded.
  virtual bool Add(const std::string& path) = 0;
  virtual void Remove(const std::string& path) = 0;
  // True when text in this family is really drawn in it, not in a substitute.
  virtual bool FamilyAvailable(const std::string& family) const = 0;
};

}  // namespace platform
