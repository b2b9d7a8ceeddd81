/*
 * Tests for the builders that fill the game-state tables: locos, departures, arrivals, portions,
 * traffic groups and loco-need events. Each test calls builders on a headless-screen fixture, then
 * checks the stored fields, the table counts and any dialog texts, which Boxes reads back. Many
 * tests also check how many random numbers a builder used. They compute the expected next
 * Random(1000) with DrawAfter, reseed, run the builder and compare. Arrivals reach departures and
 * traffic groups through portions, whose two linked lists Train and Formation walk. The capacity
 * test expects each builder to abort with a "table of ... is full" message.
 */
#include "core/rules/builders.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/rules/loco_slots.h"
#include "core/rules/through_working.h"
#include "core/services/settings.h"
#include "core/tables/game_state.h"
#include "core/tables/lookups.h"
#include "core/tables/random.h"
#include "core/tables/train_types.h"
#include "support/headless_screen.h"

namespace {

// Train type codes passed as the type argument; the tests rely on them only to pick the express,
// light-engine and freight cases.
constexpr uint8_t kExpress = 0;
constexpr uint8_t kLightEngine = 8;
constexpr uint8_t kFastFreight = 9;
constexpr uint8_t kSlowFreight = 12;

class BuildersTest : public HeadlessScreenTest {
 protected:
  BuildersTest() {
    // Difficulty 5 is the level that the lateness cap and the banker chance are checked against,
    // unless a test sets another.
    Session.DifficultyLevel = 5;
    Settings.WaitOnError = true;
  }

  std::vector<std::string> Boxes() {
    // Texts of every dialog shown so far, in call order; tests compare them with expected messages
    // or check that none appeared.
    std::vector<std::string> texts;
    for (const auto& call : platform.dialogs.Calls()) texts.push_back(call.text);
    return texts;
  }
  // The next draw of Random(1000) after n draws of Random(m) from seed.
  static int32_t DrawAfter(uint64_t seed, int n, int32_t m) {
    // If the builder under test used exactly n draws of Random(m), the caller's next Random(1000)
    // equals this value. For example, DrawAfter(3, 0, 1) is just the first Random(1000) from seed
    // 3, so a match proves no draw.
    SeedRandom(seed);
    for (int i = 0; i < n; ++i) Random(m);
    return Random(1000);
  }
  static void Arrival(const std::string& code, const std::string& formation, int32_t portion = 0,
                      const std::string& name = "Perth", int32_t hour = 10) {
    // Arrives from place 4 at hour:30 at place 14 with no coaches, the given portion length, no
    // loco diagram, condition 99 and express type.
    AddArrival(4, hour, 30, 14, code, formation, name, 0, portion, 0, 99, kExpress);
  }
  // The portions of a's train, front to back.
  static std::vector<int32_t> Train(int32_t a) {
    std::vector<int32_t> chain;
    // Index 0 ends the chain, so portion numbers start at 1.
    for (int32_t p = Arrivals.ArrFirstPortion[a]; p != 0; p = Portions.PortionNextInChain[p]) chain.push_back(p);
    return chain;
  }
  static std::vector<int32_t> Formation(int32_t d) {
    std::vector<int32_t> list;
    // Walks the departure's own list, which can differ from the arrival chain when one train feeds
    // several departures.
    for (int32_t p = Departures.DepFirstPortion[d]; p != 0; p = Portions.PortionNextOfDeparture[p]) list.push_back(p);
    return list;
  }
};

// ------------------------------------------------------------------ locos

TEST_F(BuildersTest, ANewLocoIsFitNowhereAndCutToItsFields) {
  // Stale values are written into slot 1 first, so the checks below prove AddLoco resets each
  // field rather than relying on a cleared table.
  Locos.LocoCondition[1] = lcNeedsRepair;
  Locos.LocoWatering[1] = true;
  Locos.LocoServiceTimer[1] = 5;
  Locos.LocoLocation.Write(1) = 17;
  // "6459912" is cut to the five characters "64599" and "64AB" to the three characters "64A"; the
  // arrival delay starts at 999.
  AddLoco(645, 12, "6459912", "64AB");
  EXPECT_EQ(Locos.LocoCount, 1);
  EXPECT_EQ(Locos.LocoDiagram[1], 645);
  EXPECT_EQ(Locos.LocoClass[1], 12);
  EXPECT_EQ(Locos.LocoNumber[1], "64599");
  EXPECT_EQ(Locos.LocoShed[1], "64A");
  EXPECT_EQ(Locos.LocoCondition[1], lcFit);
  EXPECT_FALSE(Locos.LocoWatering[1]);
  EXPECT_EQ(Locos.LocoArrivalDelay[1], 999);
  EXPECT_EQ(Locos.LocoServiceTimer[1], 0);
  EXPECT_EQ(Locos.LocoLocation[1], 0);
}

TEST_F(BuildersTest, TheHomeSheds60AUpTo64ZFaceEnd1) {
  struct Case {
    const char* shed;
    bool facing;
  };
  // Only 60A to 64Z face end 1, except 64C; " 5A", "59Z" and "65A" fall outside that range. 63B is
  // left out because its facing is random.
  const Case cases[] = {{" 5A", false}, {"59Z", false}, {"60A", true},  {"61A", true},  {"61B", true},
                        {"64B", true},  {"64C", false}, {"64D", true},  {"64Z", true},  {"65A", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shed);
    // Zero draws expected, so a match after AddLoco shows these sheds take no random number.
    const int32_t next = DrawAfter(3, 0, 1);
    SeedRandom(3);
    AddLoco(1, 1, "1", c.shed);
    EXPECT_EQ(Locos.LocoFacing[Locos.LocoCount], c.facing);
    EXPECT_EQ(Random(1000), next);  // no draw
  }
}

TEST_F(BuildersTest, LocosOf63BFaceEitherWay) {
  std::set<bool> seen;
  // Across 40 seeds both facings appear, and each call uses exactly one Random(2).
  for (uint64_t seed = 0; seed < 40; ++seed) {
    const int32_t next = DrawAfter(seed, 1, 2);
    SeedRandom(seed);
    AddLoco(1, 1, "1", "63B");
    seen.insert(Locos.LocoFacing[Locos.LocoCount]);
    EXPECT_EQ(Random(1000), next);  // one draw
  }
  EXPECT_EQ(seen, (std::set<bool>{false, true}));
}

TEST_F(BuildersTest, ChoosingANumberTakesOneNoLocoHasYet) {
  AddLoco(1, 1, "62401", "62A");
  AddLoco(2, 1, "62402", "62A");
  AddLoco(3, 1, "62403", "62A");
  for (uint64_t seed = 0; seed < 20; ++seed) {
    SeedRandom(seed);
    // Three of the four candidates are taken and "624049" is cut to "62404", the only free number,
    // so every seed must end on it without a dialog.
    AddLocoChoosingNumber(256, 7, "62402", "624049", "62401", "62403", "62B");
    EXPECT_EQ(Locos.LocoNumber[Locos.LocoCount], "62404") << seed;
    EXPECT_EQ(Locos.LocoDiagram[Locos.LocoCount], 256);
    EXPECT_EQ(Locos.LocoShed[Locos.LocoCount], "62B");
    // Dropping the new loco lets each seed try again against the same three taken numbers.
    --Locos.LocoCount;
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(BuildersTest, WhenAllFourNumbersAreTakenTheLocoIsReportedAndAddedAllTheSame) {
  for (const char* number : {"62401", "62402", "62403", "62404"}) AddLoco(1, 1, number, "62A");
  // With all four numbers taken the builder makes 51 draws of Random(4), reports, and still adds
  // the loco under one of the candidates.
  const int32_t next = DrawAfter(9, 51, 4);
  SeedRandom(9);
  AddLocoChoosingNumber(256, 7, "62401", "62402", "62403", "62404", "62B");
  EXPECT_EQ(Random(1000), next);  // 51 draws
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"Unable to allocate loco 256"}));
  EXPECT_EQ(Locos.LocoCount, 5);
  EXPECT_EQ(Locos.LocoDiagram[5], 256);
  EXPECT_EQ(FindLocoByDiagram(256), 5);
  EXPECT_EQ(Locos.LocoNumber[5].substr(0, 4), "6240");
}

TEST_F(BuildersTest, ANumberInARangeIsThePrefixAndTwoDigits) {
  std::set<std::string> numbers;
  for (int32_t i = 0; i < 3; ++i) {
    // Prefix "645" with start 5 and count 3 gives 64505, 64506 and 64507; three calls use up the
    // range with no dialog.
    AddLocoNumberedInRange(300 + i, 4, "645", 5, 3, "64A");
    numbers.insert(Locos.LocoNumber[Locos.LocoCount]);
  }
  EXPECT_EQ(numbers, (std::set<std::string>{"64505", "64506", "64507"}));
  EXPECT_TRUE(Boxes().empty());

  // The range holds 3 numbers, so 10 × 3 + 1 = 31 draws of Random(3) are made before the builder
  // reports and reuses a taken number.
  const int32_t next = DrawAfter(4, 31, 3);
  SeedRandom(4);
  AddLocoNumberedInRange(303, 4, "645", 5, 3, "64A");
  EXPECT_EQ(Random(1000), next);  // 10 x range + 1 draws
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"Unable to allocate loco 303"}));
  EXPECT_EQ(Locos.LocoCount, 4);
  EXPECT_TRUE(numbers.count(Locos.LocoNumber[4]));

  // Start 7 with count 1 gives one number in the range, and the builder's result here is the given
  // prefix cut to five characters.
  AddLocoNumberedInRange(304, 4, "6450", 7, 1, "64A");
  EXPECT_EQ(Locos.LocoNumber[5], "64500");  // "645007" cut to five characters
}

TEST_F(BuildersTest, LocoNeedEventsAreMovedFrom10MinutesEarlyTo9Late) {
  AddLoco(870, 3, "68101", "63A");
  std::set<int32_t> times;
  // Over 400 seeds the time set on each event covers all 20 values from 590 to 609 around the
  // requested 600. The loco is found by diagram 870, and the count is reset so each seed refills
  // slot 1.
  for (uint64_t seed = 0; seed < 400; ++seed) {
    SeedRandom(seed);
    AddLocoNeedEvent(600, 14, 870, 2);
    const int32_t e = LocoNeeds.LocoNeedCount;
    times.insert(LocoNeeds.LocoNeedTime[e]);
    EXPECT_EQ(LocoNeeds.LocoNeedPlace[e], 14);
    EXPECT_EQ(LocoNeeds.LocoNeedLoco[e], 1);
    EXPECT_EQ(LocoNeeds.LocoNeedLevel[e], 2);
    LocoNeeds.LocoNeedCount = 0;
  }
  EXPECT_EQ(*times.begin(), 590);
  EXPECT_EQ(*times.rbegin(), 609);
  EXPECT_EQ(times.size(), 20u);
  // Diagram 871 matches no loco, so the event's loco is 0.
  AddLocoNeedEvent(600, 14, 871, 3);
  EXPECT_EQ(LocoNeeds.LocoNeedLoco[1], 0);
}

// ------------------------------------------------------------- departures

TEST_F(BuildersTest, ADepartureIsScheduledWithItsFieldsCut) {
  AddLoco(510, 5, "60001", "64A");
  // Stale state, road and portion count in slot 1 must be cleared by AddDeparture.
  Departures.DepState.Write(1) = dsGone;
  Departures.DepRoad.Write(1) = 9;
  Departures.DepPortionCount.Write(1) = 4;
  // Hour 25 gives 25 × 60 + 10 = 1510, past midnight. The codes are cut to four characters, the
  // name to eleven, and diagram 510 resolves to loco 1.
  AddDeparture(4, 25, 10, 14, "510AB", "510BX", "Perth and Beyond", 7, kExpress, 510);
  EXPECT_EQ(Departures.DepartureCount, 1);
  EXPECT_EQ(Departures.DepCode[1], "510A");
  EXPECT_EQ(Departures.DepTime[1], 25 * 60 + 10);
  EXPECT_EQ(Departures.DepToPlace[1], 4);
  EXPECT_EQ(Departures.DepFromPlace[1], 14);
  EXPECT_EQ(Departures.DepState[1], dsScheduled);
  EXPECT_EQ(Departures.DepReturnCode[1], "510B");
  EXPECT_EQ(Departures.DepReturnCode2[1], "    ");
  EXPECT_EQ(Departures.DepDestName[1], "Perth and B");
  EXPECT_EQ(Departures.DepType[1], kExpress);
  EXPECT_EQ(Departures.DepRoad[1], 0);
  EXPECT_EQ(Departures.DepLateAllowance[1], 0);
  EXPECT_EQ(Departures.DepFirstPortion[1], 0);
  EXPECT_EQ(Departures.DepPortionCount[1], 0);
  EXPECT_EQ(Departures.DepLoco[1], 1);
  EXPECT_EQ(Departures.DepLoad[1], 7);
  // This departure's time becomes kPseudoDepartureTime in place of 48:00. Diagram 999 matches no
  // loco, so DepLoco is 0.
  AddDeparture(15, 48, 0, 15, "Up##", "    ", "", 0, kSlowFreight, 999);
  EXPECT_EQ(Departures.DepTime[2], kPseudoDepartureTime);
  EXPECT_EQ(Departures.DepLoco[2], 0);
}

TEST_F(BuildersTest, SlowFreightsForTheNorthMayNeedABanker) {
  struct Case {
    int32_t toPlace;
    int32_t load;
    uint8_t type;
    bool draws;
  };
  // Only a slow freight to place 1 or 7 with load 0 draws Random(100). When it does and the draw
  // is below the level, the load becomes 99; for example, at level 5 a draw of 3 gives 99 and a
  // draw of 40 leaves 0.
  const Case cases[] = {
      {1, 0, kSlowFreight, true},  {7, 0, kSlowFreight, true},  {8, 0, kSlowFreight, false},
      {0, 0, kSlowFreight, false}, {4, 2, kSlowFreight, false}, {4, 0, kFastFreight, false},
  };
  for (int32_t level : {5, 25}) {
    Session.DifficultyLevel = level;
    for (const Case& c : cases) {
      for (uint64_t seed = 0; seed < 30; ++seed) {
        SCOPED_TRACE(testing::Message() << "level " << level << " to " << c.toPlace << " seed " << seed);
        SeedRandom(seed);
        // r is the first Random(100) from this seed, the same draw the builder would make.
        const int32_t r = Random(100);
        const int32_t next = DrawAfter(seed, c.draws ? 1 : 0, 100);
        SeedRandom(seed);
        AddDeparture(c.toPlace, 10, 0, 15, "620A", "    ", "", c.load, c.type, 0);
        const int32_t d = Departures.DepartureCount;
        EXPECT_EQ(Departures.DepLoad[d], c.draws && r < level ? 99 : c.load);
        EXPECT_EQ(Random(1000), next);
        // Removing the departure keeps the next case in the same slot.
        --Departures.DepartureCount;
      }
    }
  }
}

TEST_F(BuildersTest, NamesAreChangedByCodeAndUnknownCodesChangeNothing) {
  AddDeparture(27, 10, 0, 14, "503A", "503B", "Larbert", 3, kExpress, 0);
  Arrival("503B", "    ");
  // "Plean and further" is stored cut to "Plean and f". The codes 503X and 503Y match nothing and
  // leave both entries as they are.
  SetDepartureName("503A", "Plean and further");
  SetArrivalName("503B", "Plean");
  SetDepartureName("503X", "Nowhere");
  SetArrivalName("503Y", "Nowhere");
  EXPECT_EQ(Departures.DepDestName[1], "Plean and f");
  EXPECT_EQ(Arrivals.ArrFromName[1], "Plean");
}

TEST_F(BuildersTest, DepartureStillToRun) {
  AddDeparture(4, 10, 0, 14, "370B", "    ", "", 0, kExpress, 0);
  EXPECT_TRUE(DepartureStillToRun("370B"));
  // The code match is case sensitive, and a departure that has gone no longer counts as still to
  // run.
  EXPECT_FALSE(DepartureStillToRun("370b"));
  EXPECT_FALSE(DepartureStillToRun("370D"));
  Departures.DepState.Write(1) = dsGone;
  EXPECT_FALSE(DepartureStillToRun("370B"));
}

// --------------------------------------------------------------- arrivals

TEST_F(BuildersTest, AnArrivalIsAddedWithItsLocoOnItsWayIn) {
  AddLoco(412, 20, "60001", "64A");
  // Stale pilot and portion values in slot 1 must be cleared.
  Arrivals.ArrPilot.Write(1) = 3;
  Arrivals.ArrFirstPortion.Write(1) = 9;
  // Diagram 412 resolves to loco 1, which is placed at the arrival's loco location; the name is
  // cut to eleven characters.
  AddArrival(28, 24, 4, 14, "412AB", "    ", "Glasgow Buchanan", 6, 0, 412, 97, kExpress);
  EXPECT_EQ(Arrivals.ArrivalCount, 1);
  EXPECT_EQ(Arrivals.ArrCode[1], "412A");
  EXPECT_EQ(Arrivals.ArrFromPlace[1], 28);
  EXPECT_EQ(Arrivals.ArrAtPlace[1], 14);
  EXPECT_EQ(Arrivals.ArrTime[1], 24 * 60 + 4);
  EXPECT_EQ(Arrivals.ArrFromName[1], "Glasgow Buc");
  EXPECT_EQ(Arrivals.ArrLoco[1], 1);
  EXPECT_EQ(Arrivals.ArrPilot[1], 0);
  EXPECT_EQ(Arrivals.ArrCoaches[1], 6);
  EXPECT_EQ(Arrivals.ArrLocoCond[1], 97);
  EXPECT_EQ(Arrivals.ArrType[1], kExpress);
  EXPECT_EQ(Arrivals.ArrFirstPortion[1], 0);
  EXPECT_EQ(Locos.LocoLocation[1], LocoOfArrivalLocation(1));
}

TEST_F(BuildersTest, AnArrivalWithNoFixedLocoKeepsItsMark) {
  AddLoco(544, 20, "60001", "64A");
  struct Case {
    int32_t diagram;
    int32_t loco;
  };
  // kNoLocoYet is kept as the arrival's loco, while 0 and the unmatched 777 give 0. Only diagram
  // 544 finds loco 1 and moves it.
  for (const Case& c : {Case{kNoLocoYet, kNoLocoYet}, Case{0, 0}, Case{777, 0}, Case{544, 1}}) {
    SCOPED_TRACE(c.diagram);
    // Resetting the location each round shows that only the matching case moves the loco.
    Locos.LocoLocation.Write(1) = 0;
    AddArrival(4, 10, 0, 14, "544B", "    ", "Perth", 0, 0, c.diagram, 99, kLightEngine);
    EXPECT_EQ(Arrivals.ArrLoco[Arrivals.ArrivalCount], c.loco);
    EXPECT_EQ(Locos.LocoLocation[1], c.loco == 1 ? LocoOfArrivalLocation(Arrivals.ArrivalCount) : 0);
  }
}

TEST_F(BuildersTest, ASpareArrivalOrOneAtMidnightDoesNotRunButStillDrawsItsLateness) {
  AddDeparture(14, 11, 0, 14, "510A", "    ", "", 0, kExpress, 0);
  for (const char* name : {"spare", "Perth"}) {
    SCOPED_TRACE(name);
    const int32_t next = DrawAfter(5, 1, 100);
    SeedRandom(5);
    // The name "spare" at 10:30, or "Perth" at 0:30, yields an arrival time of 0 and no portion,
    // even though the formation names 510A. One Random(100) is still used for lateness.
    AddArrival(4, std::string(name) == "spare" ? 10 : 0, 0, 14, "510X", "510A", name, 0, 3, 0, 99, kExpress);
    const int32_t a = Arrivals.ArrivalCount;
    EXPECT_EQ(Arrivals.ArrTime[a], 0);
    EXPECT_EQ(Arrivals.ArrFirstPortion[a], 0);
    EXPECT_EQ(Random(1000), next);
    // Adding a portion to such an arrival creates nothing, which leaves the portion table and
    // 510A's formation empty below.
    AddArrivalPortion("510X", "510A", 2);
    EXPECT_EQ(Arrivals.ArrFirstPortion[a], 0);
    --Arrivals.ArrivalCount;
  }
  EXPECT_EQ(Portions.PortionCount, 0);
  EXPECT_EQ(Departures.DepPortionCount[1], 0);
}

TEST_F(BuildersTest, TheLatenessDrawnForANewArrival) {
  // The draw r of 0..99: 30 and above on time; 16..29 one to three minutes
  // late; 0..15 from 2 early to 13 late; never later than the level.
  auto expected = [](int32_t r, int32_t level) {
    // Worked values: r = 20 gives 20/5 − 2 = 2, r = 0 gives −2, and r = 15 gives 13, which at
    // level 5 exceeds the cap and becomes 0.
    int32_t delay = r >= 30 ? 0 : (r >= 16 ? r / 5 - 2 : r - 2);
    return delay > level ? 0 : delay;
  };
  for (int32_t level : {5, 25}) {
    Session.DifficultyLevel = level;
    std::set<int32_t> seen;
    for (uint64_t seed = 0; seed < 600; ++seed) {
      SeedRandom(seed);
      const int32_t r = Random(100);
      SeedRandom(seed);
      Arrival("101A", "    ");
      const int32_t delay = Arrivals.ArrDelay[Arrivals.ArrivalCount];
      EXPECT_EQ(delay, expected(r, level)) << "level " << level << " r " << r;
      seen.insert(delay);
      --Arrivals.ArrivalCount;
    }
    EXPECT_EQ(*seen.begin(), -2);
    // At level 5 nothing later than 5 survives the cap, while at level 25 the largest delay of 13
    // does.
    EXPECT_EQ(*seen.rbegin(), level == 5 ? 5 : 13);
  }
}

TEST_F(BuildersTest, AFormationCodeNamesADepartureOrATrafficGroup) {
  AddDeparture(4, 11, 0, 14, "510A", "    ", "", 0, kExpress, 0);
  AddDeparture(15, 48, 0, 15, "Up##", "    ", "", 0, kSlowFreight, 0);
  // AddTraffic takes place, code, departure code, type and vehicles; "UpY1" is booked to the Up##
  // departure.
  AddTraffic(1, "Empt", "    ", 0, 0);
  AddTraffic(15, "UpY1", "Up##", 3, 0);
  // "510A" names a departure, so a portion of 6 is made and booked to it. "UpY1" names a traffic
  // group, whose portion also goes to that group's departure.
  Arrival("101A", "510A", 6);
  Arrival("102A", "UpY1", 0);
  Arrival("103A", "511A", 4);  // no such departure: no portion
  Arrival("104A", "NoSu", 4);  // no such traffic group: no portion either
  Arrival("105A", "    ", 4);
  EXPECT_EQ(Portions.PortionCount, 2);

  const int32_t p1 = Arrivals.ArrFirstPortion[1];
  EXPECT_EQ(p1, 1);
  EXPECT_EQ(Portions.PortionArrival[p1], 1);
  EXPECT_EQ(Portions.PortionDeparture[p1], 1);
  EXPECT_EQ(Portions.PortionTraffic[p1], 0);
  EXPECT_EQ(Portions.PortionLength[p1], 6);
  EXPECT_EQ(Portions.PortionState[p1], psNotArrived);
  EXPECT_EQ(Departures.DepFirstPortion[1], p1);
  EXPECT_EQ(Departures.DepPortionCount[1], 1);
  // A departure formed wholly by one arrival's single portion counts as a through working in both
  // directions.
  EXPECT_EQ(DepartureFormedByArrival(1), 1);
  EXPECT_EQ(ArrivalFormingDeparture(1), 1);

  const int32_t p2 = Arrivals.ArrFirstPortion[2];
  EXPECT_EQ(p2, 2);
  EXPECT_EQ(Portions.PortionTraffic[p2], 2);
  EXPECT_EQ(TrafficGroups.TrafficPortion[2], p2);
  EXPECT_EQ(Portions.PortionDeparture[p2], 2);
  // The pseudo-departure keeps no formation list.
  EXPECT_EQ(Departures.DepPortionCount[2], 0);
  EXPECT_EQ(Departures.DepFirstPortion[2], 0);

  for (int32_t a : {3, 4, 5}) EXPECT_EQ(Arrivals.ArrFirstPortion[a], 0) << a;
}

TEST_F(BuildersTest, FurtherPortionsMakeOneTrainCoupledThroughout) {
  AddDeparture(4, 11, 0, 14, "510A", "    ", "", 0, kExpress, 0);
  AddDeparture(4, 12, 0, 14, "511A", "    ", "", 0, kExpress, 0);
  Arrival("101A", "510A", 3);
  // Each added portion is appended behind the last one of arrival 101A's train, so the chain is 1,
  // 2, 3. Codes that match no departure or no arrival are ignored.
  AddArrivalPortion("101A", "511A", 2);
  AddArrivalPortion("101A", "510A", 4);
  AddArrivalPortion("101A", "512A", 4);  // no such departure
  AddArrivalPortion("999A", "510A", 4);  // no such arrival
  EXPECT_EQ(Train(1), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(Portions.PortionPrevInChain[1], 0);
  EXPECT_EQ(Portions.PortionPrevInChain[2], 1);
  EXPECT_EQ(Portions.PortionPrevInChain[3], 2);
  EXPECT_TRUE(Portions.PortionCoupled[1]);
  EXPECT_TRUE(Portions.PortionCoupled[2]);
  // Each portion except the last in the chain is coupled to the next one.
  EXPECT_FALSE(Portions.PortionCoupled[3]);
  EXPECT_EQ(Portions.PortionLength[2], 2);
  EXPECT_EQ(Portions.PortionLength[3], 4);
  // Departure 510A collects the first and third portions in the order they were added.
  EXPECT_EQ(Formation(1), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(Portions.PortionPrevOfDeparture[3], 1);
  EXPECT_EQ(Formation(2), (std::vector<int32_t>{2}));
  // Two portions of one train for one departure are no through working.
  EXPECT_EQ(DepartureFormedByArrival(1), 0);
  EXPECT_EQ(ArrivalFormingDeparture(2), 0);
}

TEST_F(BuildersTest, ASecondPortionTurnsAScheduledDepartureToGathering) {
  AddDeparture(4, 11, 0, 14, "510A", "    ", "", 0, kExpress, 0);
  // A first portion leaves the departure scheduled; the second one moves it to gathering.
  NewPortion(0, 0, 1);
  EXPECT_EQ(Departures.DepState[1], dsScheduled);
  NewDeparturePortion(0, 1);
  EXPECT_EQ(Departures.DepState[1], dsGathering);
  EXPECT_EQ(Departures.DepPortionCount[1], 2);
}

TEST_F(BuildersTest, AttachingToAPseudoDepartureOnlyBooksThePortion) {
  AddDeparture(15, 48, 0, 15, "Up##", "    ", "", 0, kSlowFreight, 0);
  // The departure is set to formed beforehand, so the checks below show that attaching leaves its
  // state alone.
  Departures.DepState.Write(1) = dsFormed;
  const int32_t p = NewPortion(0, 0, 0);
  AttachPortionToDeparture(p, 1);
  // Neither attached portion enters the pseudo-departure's list or count, yet each records its
  // departure.
  AttachPortionToDeparture(NewPortion(0, 0, 0), 1);
  EXPECT_EQ(Portions.PortionDeparture[p], 1);
  EXPECT_EQ(Departures.DepPortionCount[1], 0);
  EXPECT_EQ(Departures.DepFirstPortion[1], 0);
  EXPECT_EQ(Departures.DepState[1], dsFormed);
}

TEST_F(BuildersTest, TrafficIsBookedToItsDepartureByCode) {
  AddDeparture(15, 48, 0, 15, "Up##", "    ", "", 0, kSlowFreight, 0);
  // A stale portion in slot 1 must be cleared by AddTraffic.
  TrafficGroups.TrafficPortion.Write(1) = 4;
  // "CowDX" is cut to "CowD" and Up## resolves to departure 1. A blank code or the unmatched
  // "Dn##" leaves the departure at 0, and the work timer starts at −1.
  AddTraffic(13, "CowDX", "Up##", 6, 3);
  AddTraffic(13, "Cow1", "    ", 2, 0);
  AddTraffic(13, "Cow2", "Dn##", 2, 0);
  EXPECT_EQ(TrafficGroups.TrafficCount, 3);
  EXPECT_EQ(TrafficGroups.TrafficCode[1], "CowD");
  EXPECT_EQ(TrafficGroups.TrafficPlace[1], 13);
  EXPECT_EQ(TrafficGroups.TrafficDeparture[1], 1);
  EXPECT_EQ(TrafficGroups.TrafficType[1], 6);
  EXPECT_EQ(TrafficGroups.TrafficVehicles[1], 3);
  EXPECT_EQ(TrafficGroups.TrafficWorkTimer[1], -1);
  EXPECT_EQ(TrafficGroups.TrafficPortion[1], 0);
  EXPECT_EQ(TrafficGroups.TrafficDeparture[2], 0);
  EXPECT_EQ(TrafficGroups.TrafficDeparture[3], 0);
  EXPECT_EQ(FindTrafficByCode("CowD"), 1);
}

// -------------------------------------------------------------- capacity

TEST_F(BuildersTest, NoBuilderWritesPastItsTable) {
  // The threadsafe style re-runs the test binary for each death check, so the child reaches the
  // builder with the fixture set up afresh.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* table;
    std::function<void()> fill;
    std::function<void()> add;
  };
  // Each fill sets a count to its table's limit: 350 locos, 600 departures, 499 arrivals, 200
  // traffic groups, 2000 portions and 20 loco-need events. The next add must then abort.
  const Case cases[] = {
      {"locos", [] { Locos.LocoCount = 350; }, [] { AddLoco(1, 1, "1", "61A"); }},
      {"departures", [] { Departures.DepartureCount = 600; },
       [] { AddDeparture(4, 10, 0, 14, "510A", "    ", "", 0, kExpress, 0); }},
      // Arrival numbers stop where the codes 2000 + a and 2500 + a would meet.
      {"arrivals", [] { Arrivals.ArrivalCount = 499; }, [] { Arrival("101A", "    "); }},
      {"traffic groups", [] { TrafficGroups.TrafficCount = 200; }, [] { AddTraffic(13, "Cow1", "    ", 2, 0); }},
      {"portions", [] { Portions.PortionCount = 2000; }, [] { NewPortion(0, 0, 0); }},
      {"loco-need events", [] { LocoNeeds.LocoNeedCount = 20; }, [] { AddLocoNeedEvent(600, 14, 870, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    c.fill();
    EXPECT_DEATH(c.add(), std::string("table of ") + c.table + " is full");
  }
  // One below the limit still succeeds, so 499 is the last arrival allowed and the check above
  // does not fire one early.
  Arrivals.ArrivalCount = 498;
  Arrival("101A", "    ");
  EXPECT_EQ(Arrivals.ArrivalCount, 499);
}

}  // namespace
