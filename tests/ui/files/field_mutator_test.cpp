// The load fuzzer's mutations that know the saved game's layout edit the
// lines they mean to: a mutation that lands on the wrong line would still
// give files, but never the ones it is there to make.

#include "fuzz/field_mutator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/rules/game_reset.h"
#include "core/rules/loco_slots.h"
#include "core/tables/game_state.h"
#include "fuzz/harness.h"
#include "support/temp_directory.h"
#include "ui/files/saved_game_fixture.h"

namespace {

using namespace saved_game_fixture;

class FieldMutatorTest : public ::testing::Test {
 protected:
  ~FieldMutatorTest() override { ResetWholeState(); }
  TempDirectory dir;
};

// A move in flight edits one road's line and its approach's, nothing else:
// the road's timer within the steps a fuzz run plays, and over many draws
// also its state and an engine in the approach's record that the file has
// standing settled on another road, and in slot 1 of both.
TEST_F(FieldMutatorTest, AMoveInFlightEditsOneRoadAndItsApproachAsTheFileLaysThemOut) {
  const std::string seed = ReadWholeFile(GLENVARR_SOURCE_DIR "/fuzz/corpus/load/weekday-midday.sav");
  fuzzing::StartProgram(dir.Path().string());
  ASSERT_TRUE(fuzzing::LoadBytes(reinterpret_cast<const uint8_t*>(seed.data()), seed.size()));
  const TFileLayout at = TFileLayout::OfRunningGame();
  const std::vector<std::string> lines = SplitLines(seed);

  bool stateEdited = false;
  bool engineFromElsewhere = false;
  bool engineInBothFirstSlots = false;
  for (uint32_t draw = 0; draw < 200; ++draw) {
    SCOPED_TRACE("draw " + std::to_string(draw));
    std::mt19937 random(draw);
    std::string data = seed;
    data.resize(seed.size() + 64);
    const size_t size =
        fuzzing::EditRoadMoveInFlight(reinterpret_cast<uint8_t*>(data.data()), seed.size(), data.size(), random);
    ASSERT_NE(size, 0u);
    data.resize(size);
    // A road whose line already held what was drawn.
    if (data == seed) continue;
    const std::vector<std::string> edited = SplitLines(data);
    ASSERT_EQ(edited.size(), lines.size());
    int32_t road = 0;
    for (int32_t r = 1; r <= kLastRoad; ++r) {
      const size_t approach = at.Road(r + kLastRoad);
      if (edited[at.Road(r)] != lines[at.Road(r)] || edited[approach] != lines[approach]) road = r;
    }
    ASSERT_NE(road, 0) << "no road's line, nor its approach's, was edited";
    const size_t roadLine = at.Road(road);
    const size_t approachLine = at.Road(road + kLastRoad);
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i == roadLine || i == approachLine) continue;
      ASSERT_EQ(edited[i], lines[i]) << "line " << i;
    }
    const int32_t timer = FieldOf(edited[roadLine], kRoadTimerField);
    EXPECT_GE(timer, 1);
    EXPECT_LE(timer, 6);
    const int32_t state = FieldOf(edited[roadLine], kRoadStateField);
    EXPECT_LE(state, rsJoinedDeparture);
    stateEdited = stateEdited || state != Roads.RoadState[road];
    for (int32_t k = 1; k <= 4; ++k) {
      const int32_t l = FieldOf(edited[approachLine], kRoadSlotField + k);
      if (l == Roads.RoadLocoSlots[road + kLastRoad][k]) continue;
      ASSERT_TRUE(IsRosterLoco(l)) << "slot " << k << " of the approach holds " << l;
      const int32_t standing = Locos.LocoLocation[l];
      engineFromElsewhere = engineFromElsewhere || (standing >= 1 && standing <= kLastRoad && standing != road);
      engineInBothFirstSlots = engineInBothFirstSlots || (k == 1 && FieldOf(edited[roadLine], kRoadSlotField + 1) == l);
    }
  }
  EXPECT_TRUE(stateEdited);
  EXPECT_TRUE(engineFromElsewhere);
  EXPECT_TRUE(engineInBothFirstSlots);
}

}  // namespace
