// Feeds bytes to the saved-game loader as a player's file reaches it; a
// loaded game must hold every rule of play, and is then saved and loaded
// again and runs for a few steps that must each keep the rules of play, so
// that whatever the loader accepts is also written, taken back and played.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "core/rules/state_invariants.h"
#include "fuzz/field_mutator.h"
#include "fuzz/harness.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

// A loaded game plays this many steps (a minute is three).
constexpr int32_t kStepsAfterLoad = 6;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  static const std::string folder = fuzzing::FolderRemovedAtEnd("glenvarr-fuzz");
  fuzzing::StartProgram(folder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!fuzzing::LoadBytes(data, size)) return 0;
  // What loads is a game play could have reached: a broken rule of play
  // means the loader took a file it should have refused.
  if (!invariants::FirstViolation().empty()) std::abort();
  // What loads is a game the game's own save writes out whole and its own
  // load takes back; anything else is a loader that accepts what the format
  // cannot hold.
  if (!fuzzing::SaveAndLoadAgain()) std::abort();
  // Play goes on from it by the rules of play, each step judged as random
  // play judges it: a rule broken is a state the load should have refused.
  const std::string fault = fuzzing::RunSteps(kStepsAfterLoad);
  if (!fault.empty()) {
    std::fprintf(stderr, "%s\n", fault.c_str());
    std::abort();
  }
  return 0;
}

// A third of the mutations swap a whole number of the file for a boundary
// value, a third edit a road and its approach as a move in flight leaves
// them, and the rest are libFuzzer's own byte mutations.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  std::mt19937 random(seed);
  const uint32_t kind = random() % 3;
  if (kind == 0) {
    const size_t swapped = fuzzing::SwapNumericField(data, size, maxSize, random);
    if (swapped != 0) return swapped;
  } else if (kind == 1) {
    const size_t edited = fuzzing::EditRoadMoveInFlight(data, size, maxSize, random);
    if (edited != 0) return edited;
  }
  return LLVMFuzzerMutate(data, size, maxSize);
}
