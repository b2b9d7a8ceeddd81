// Feeds bytes to the settings reader as the settings file and holds the game
// to its rules for it (BrokenSettingsRule): settings the game can run with,
// and a file either written so that it reads back the same, or left byte for
// byte with an answer that is true of it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/harness.h"
#include "fuzz/settings_rules.h"

namespace {

std::string Folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  Folder = fuzzing::FolderRemovedAtEnd("glenvarr-ini-fuzz") + "/";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string broken =
      fuzzing::BrokenSettingsRule(Folder, std::string(reinterpret_cast<const char*>(data), size));
  if (broken.empty()) return 0;
  std::fprintf(stderr, "settings file of %zu bytes: %s\n", size, broken.c_str());
  std::abort();
}
