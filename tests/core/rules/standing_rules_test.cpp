#include "core/rules/standing_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "core/rules/roads.h"
#include "core/tables/game_state.h"
#include "core/tables/kept_answer.h"
#include "rules_fixture.h"
#include "support/step_turn.h"

namespace {

// Rows of their own, as a rule added to the step's table would be: a rule
// on stock that waits till 11:40, as the forming of standing stock does,
// and a second rule beside it, which counts the times it acts.
int32_t SecondActs = 0;
void Nothing(int32_t /*r*/, TRoadState /*S2*/, TStepTurn /*turn*/) {}
void CountActs(int32_t /*r*/, TRoadState /*S2*/, TStepTurn /*turn*/) { ++SecondActs; }
TStandingTill<bool> WaitsTill1140(int32_t /*r*/) { return {true, FirstStepOfMinute(700)}; }
TStandingTill<bool> WaitsTill1050(int32_t /*r*/) { return {true, FirstStepOfMinute(650)}; }
TStandingTill<bool> HasWorkNow(int32_t /*r*/) { return {false, kStandsForEver}; }

constexpr TRoadStates kStock = StatesOf({rsStock});
constexpr TStandingRule kOneRowWaits[] = {{kStock, false, Nothing, WaitsTill1140}};
constexpr TStandingRule kSecondWithNoWait[] = {{kStock, false, Nothing, WaitsTill1140},
                                               {kStock, false, CountActs, nullptr}};
constexpr TStandingRule kSecondHasWork[] = {{kStock, false, Nothing, WaitsTill1140},
                                            {kStock, false, CountActs, HasWorkNow}};
constexpr TStandingRule kSecondWaitsLess[] = {{kStock, false, Nothing, WaitsTill1140},
                                              {kStock, false, CountActs, WaitsTill1050}};
constexpr TStandingRule kSecondOnExits[] = {{kStock, false, Nothing, WaitsTill1140},
                                            {kEveryState & ~StatesOf({rsEmpty}), true, CountActs, nullptr}};

class StandingRulesTest : public RulesTest {
 protected:
  // A road that is no exit.
  static constexpr int32_t kRoad = 72;

  StandingRulesTest() {
    for (int32_t r = 1; r <= kLastRoad; ++r) ClearRoad(r);
    Roads.RoadState.Write(kRoad) = rsStock;
  }
  static int32_t AnExit() {
    for (int32_t r = 1; r <= kLastRoad; ++r) {
      if (Roads.RoadKind[r] == rkExit) return r;
    }
    return 0;
  }
};

// A road is passed over only while every row that acts on it says it
// waits, till the first step one of them waits till: a second rule on stock
// with no wait of its own, or one with work, keeps the road stepped, as a
// timer on it does, and the step's rows then reach the second rule.
TEST_F(StandingRulesTest, ARoadIsPassedOverOnlyWhileEveryRowOnItWaits) {
  const int32_t exit = AnExit();
  ASSERT_NE(exit, 0);
  ASSERT_NE(Roads.RoadKind[kRoad], rkExit);
  struct Case {
    const char* what;
    TStandingTill<uint32_t> (*roadsToStep)(int32_t first, int32_t count);
    void (*apply)(int32_t r, TRoadState S, TRoadState S2, TStepTurn turn);
    int32_t road;
    bool timed;
    bool stepped;
    int32_t until;  // the step the block's answer stands till
    bool secondActs;  // the second rule acts on the road when it is stepped
  };
  const Case cases[] = {
      {"the one row waits", RoadsToStepWith<kOneRowWaits>, TStandingRules<kOneRowWaits>::Apply, kRoad, false, false,
       FirstStepOfMinute(700), false},
      {"a second row with no wait", RoadsToStepWith<kSecondWithNoWait>, TStandingRules<kSecondWithNoWait>::Apply,
       kRoad, false, true, kStandsForEver, true},
      {"a second row with work now", RoadsToStepWith<kSecondHasWork>, TStandingRules<kSecondHasWork>::Apply, kRoad,
       false, true, kStandsForEver, true},
      {"a second row that waits less", RoadsToStepWith<kSecondWaitsLess>, TStandingRules<kSecondWaitsLess>::Apply,
       kRoad, false, false, FirstStepOfMinute(650), true},
      {"a second row on exits, the road no exit", RoadsToStepWith<kSecondOnExits>,
       TStandingRules<kSecondOnExits>::Apply, kRoad, false, false, FirstStepOfMinute(700), false},
      {"a second row on exits, stock on an exit", RoadsToStepWith<kSecondOnExits>,
       TStandingRules<kSecondOnExits>::Apply, exit, false, true, kStandsForEver, true},
      {"the one row waits, a timer on the road", RoadsToStepWith<kOneRowWaits>, TStandingRules<kOneRowWaits>::Apply,
       kRoad, true, true, kStandsForEver, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearRoad(kRoad);
    ClearRoad(exit);
    Roads.RoadState.Write(c.road) = rsStock;
    if (c.timed) Roads.RoadTimer.Write(c.road) = 5;
    // The road's block of sixteen, and the road's bit in it.
    const int32_t first = (c.road - 1) / kMaskBlock * kMaskBlock + 1;
    const uint32_t bit = 1u << (c.road - first);
    const TStandingTill<uint32_t> found = c.roadsToStep(first, std::min(kMaskBlock, kLastRoad - first + 1));
    EXPECT_EQ(found.Value & bit, c.stepped ? bit : 0u);
    EXPECT_EQ(found.Value & ~bit, 0u);
    EXPECT_EQ(found.Until, c.until);
    SecondActs = 0;
    c.apply(c.road, Roads.RoadState[c.road], Roads.RoadState2[c.road], TStepTurnForTests::Make());
    EXPECT_EQ(SecondActs, c.secondActs ? 1 : 0);
    Roads.RoadTimer.Write(c.road) = 0;
  }
}

}  // namespace
