// Writes what the track plans produce: the leg table of each area
// (src/movement/<area>_legs.cpp) and the text picture of its screen for
// review (docs/track_plans/<area>.txt). Run from anywhere with the root of
// the repository as the only argument; it refuses to write anything while
// a plan does not derive cleanly.
#include <cstdio>
#include <fstream>
#include <string>

#include "movement/area_plans.h"
#include "movement/track_graph.h"
#include "movement/track_tables_text.h"

namespace {

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_track_tables <repository root>\n");
    return 2;
  }
  const std::string root = argv[1];
  const TAreaPlan* plans[] = {&NorthPlan(), &MiddlePlan(), &SouthPlan(), &JunctionPlan(), &CollieriesPlan()};
  bool sound = true;
  for (const TAreaPlan* plan : plans) {
    const TAreaLegs legs = BuildAreaLegs(*plan);
    for (const std::string& fault : legs.Faults) {
      std::fprintf(stderr, "%s: %s\n", std::string(plan->Name).c_str(), fault.c_str());
      sound = false;
    }
  }
  if (!sound) return 1;
  for (const TAreaPlan* plan : plans) {
    const TAreaLegs legs = BuildAreaLegs(*plan);
    const std::string table = root + "/" + LegTablePath(*plan);
    const std::string dump = root + "/" + ScreenDumpPath(*plan);
    if (!WriteFile(table, LegTableSource(*plan, legs.Legs)) ||
        !WriteFile(dump, ScreenDump(*plan, legs.Legs))) {
      std::fprintf(stderr, "unable to write %s or %s\n", table.c_str(), dump.c_str());
      return 1;
    }
    std::printf("%s: %zu legs\n", std::string(plan->Name).c_str(), legs.Legs.size());
  }
  return 0;
}
