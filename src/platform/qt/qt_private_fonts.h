#pragma once

#include <map>

#include "platform/private_font.h"

namespace platform::qt {

// Fonts in Qt's application font database: seen by this process only.
class QtPrivateFonts : public PrivateFonts {
 public:
  bool Add(const std::string& path) override;
  void Remove(const std::string& path) override;
  bool FamilyAvailable(const std::string& family) const override;

 private:
  std::map<std::string, int> ids_;
};

}  // namespace platform::qt
