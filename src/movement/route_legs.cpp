/*
 * Flattens a route leg's check and set into element lists: the elements it locks (timed elements,
 * then copy targets) and those its check tests (free elements, then both sides of each crossing
 * pair). Each list keeps first-seen order without repeats or zeros. LegLocks and LegTests rebuild
 * the list on every call, then search it.
 */
#include "movement/route_legs.h"

#include <algorithm>

namespace {

// Zero never enters a result because 0 ends every table list; an element already present is
// skipped, so a repeat keeps its first position.
void AddOnce(std::vector<int16_t>& elements, int16_t element) {
  if (element != 0 && std::find(elements.begin(), elements.end(), element) == elements.end()) {
    elements.push_back(element);
  }
}

}  // namespace

std::vector<int16_t> LegLockedElements(const TRouteLeg& leg) {
  std::vector<int16_t> elements;
  for (int16_t element : leg.Timed) {
    if (element == 0) break;
    AddOnce(elements, element);
  }
  // Only the targets are added here; a copy's Source counts as locked only through the Timed list.
  for (const TCopyGroup& group : leg.Copies) {
    if (group.Source == 0) break;
    for (int16_t target : group.Targets) {
      if (target == 0) break;
      AddOnce(elements, target);
    }
  }
  return elements;
}

std::vector<int16_t> LegTestedElements(const TRouteLeg& leg) {
  std::vector<int16_t> elements;
  for (int16_t element : leg.Free) {
    if (element == 0) break;
    AddOnce(elements, element);
  }
  // Both elements of a pair count as tested: a pair {A 373, B 377} adds 373, then 377.
  for (const TElementPair& pair : leg.Pairs) {
    if (pair.A == 0) break;
    AddOnce(elements, pair.A);
    AddOnce(elements, pair.B);
  }
  return elements;
}

bool LegLocks(const TRouteLeg& leg, int32_t element) {
  const std::vector<int16_t> locked = LegLockedElements(leg);
  return std::find(locked.begin(), locked.end(), element) != locked.end();
}

bool LegTests(const TRouteLeg& leg, int32_t element) {
  const std::vector<int16_t> tested = LegTestedElements(leg);
  return std::find(tested.begin(), tested.end(), element) != tested.end();
}
