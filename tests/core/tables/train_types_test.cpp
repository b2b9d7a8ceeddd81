#include "core/tables/train_types.h"

#include <gtest/gtest.h>

#include <string>

#include "core/rules/game_reset.h"
#include "core/tables/constant_tables.h"
#include "core/tables/game_state.h"

namespace {

TEST(TrainTypeTimingGroupTest, LightEnginesAndFastFreightRunInGroupTwoSlowerFreightInThree) {
  const int32_t expected[] = {1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 3, 3, 3};
  for (int32_t type = 0; type <= 12; ++type) EXPECT_EQ(TrainTypeTimingGroup(type), expected[type]) << type;
  EXPECT_EQ(TrainTypeTimingGroup(13), 1);
  EXPECT_EQ(TrainTypeTimingGroup(-1), 1);
}

// The groups by type, as the timetable's letters name them: the letter of
// each type that carries passengers, that a platform holds, and that is of
// the passenger group. Each group takes the one before it in.
TEST(TrainTypeGroupsTest, EachGroupIsTheTypesItsLettersName) {
  std::string carrying;
  std::string platformed;
  std::string passengerGroup;
  for (int32_t type = 0; type < kTrainTypeCount; ++type) {
    const std::string letter(TypeLetterOf(type));
    if (CarriesPassengers(type)) carrying += letter;
    if (IsPassengerOrParcels(type)) platformed += letter;
    if (type <= kLastPassengerType) passengerGroup += letter;
  }
  EXPECT_EQ(carrying, "ATXRB");
  EXPECT_EQ(platformed, "ATXRBP");
  EXPECT_EQ(passengerGroup, "ATXRBPME");
  EXPECT_EQ(TypeLetterOf(kLightEngineType), "L");
  EXPECT_EQ(TypeLetterOf(kHighPriorityTrafficType), "F");
  // A number that is no type (a saved game's) has no letter.
  EXPECT_EQ(TypeLetterOf(kTrainTypeCount), "");
  EXPECT_EQ(TypeLetterOf(-1), "");
}

class PilotDutyTest : public ::testing::Test {
 protected:
  PilotDutyTest() { ResetWholeState(); }
  ~PilotDutyTest() override { ResetWholeState(); }
};

TEST_F(PilotDutyTest, OnlyTheFourthCharacterOfTheCodeMarksAPilotDuty) {
  struct Case {
    const char* code;
    bool pilot;
  };
  const Case cases[] = {
      {"506$", true},   // a shunter's turn, as the day's rows write it
      {"$506", false},  // the mark elsewhere is no duty
      {"50$6", false},  //
      {"1F03", false},  // a train
      {"506#", false},  // a traffic pseudo-departure
      {"50$", false},   // too short to carry the mark
      {"", false},      //
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(IsPilotDutyCode(c.code), c.pilot);
    Departures.DepCode.Write(1) = c.code;
    EXPECT_EQ(IsPilotDuty(1), c.pilot);
  }
}

}  // namespace
