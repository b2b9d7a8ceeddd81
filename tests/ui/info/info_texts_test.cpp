/*
 * Drives the info-page writers (loco tags and conditions, duties, positions, departure lines and
 * details, traffic, portions and chains) against the rules fixture's tables and checks what they
 * put on a recording headless window. Each test fills tables through the helpers Train, LocoAt,
 * TrafficRecord and PortionAt. It then either calls Written, which clears the record, puts the
 * cursor at column 1 of kRow in normal colours and returns that trimmed row, or places the cursor
 * itself for the multi-row detail writers. Writers that take a line by reference advance it for
 * each row they use, so tests check both the rows below and how far the counter moved. InfoWindow,
 * its hooks and InfoTexts are globals shared by all writers, so the fixture resets them on
 * construction and destruction.
 */
#include "ui/info/info_texts.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/rules/builders.h"
#include "core/rules/rules_fixture.h"
#include "core/services/settings.h"
#include "core/services/text_screen.h"
#include "core/tables/game_state.h"
#include "platform/headless/headless_platform.h"
#include "ui/info/info_window.h"
#include "ui/screens/diagram_primitives.h"

namespace platform {
// Lets gtest print a Colour in a failed expectation as three numbers. It sits in namespace
// platform so argument-dependent lookup finds it, and each channel goes through int{} so it prints
// as a number rather than as a character.
inline void PrintTo(const Colour& c, std::ostream* os) {
  *os << "(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ")";
}
}  // namespace platform

namespace {

using platform::headless::Cell;
using platform::headless::HeadlessModalWindow;

// The one row Written writes on; rows below it are read with Line to see what a writer spilled
// onto the following lines.
constexpr int32_t kRow = 2;
// Roads by kind: DU  entry (1), dd  exit (2), SCO coaling spot (20), SL2
// shed road (39), SG2 goods siding of Shore Road (51), PL5 platform of the
// Station (70), UL1 loop (105), BL3 shed road (136), DY6 siding of the Down
// Yard (141).
constexpr int32_t kEntryDU = 1;
constexpr int32_t kGoodsSG2 = 51;
constexpr int32_t kPlatformPL5 = 70;
constexpr int32_t kSidingDY6 = 141;

// The rules' fixture (road table, weekday at 10:00) with the info window
// bound and ready for the 28 x 100 contents page, 8 x 16 pixel cells.
class InfoTextsTest : public RulesTest {
 protected:
  // Reset runs first so no window, hook or text state from an earlier test survives. The window is
  // then bound before the page is chosen and cleared, so the clear acts on the recording window.
  InfoTextsTest() {
    Reset();
    BindInfoWindow(info);
    InfoWindow.InfoPage = ipLocationContents;
    TGV47info::FormReveal();
    InfoClearPage();
  }
  // Resetting again on the way out keeps this test's globals from reaching the next test.
  ~InfoTextsTest() override { Reset(); }

  // Value-initialises the three shared structs, dropping the window binding, any hooks and text
  // flags such as InfoHidePartOf.
  static void Reset() {
    InfoWindow = TInfoWindow{};
    InfoWindowHooks = TInfoWindowHooks{};
    InfoTexts = TInfoTexts{};
  }

  // What write puts on the info page from column 1 of row kRow.
  std::string Written(const std::function<void()>& write) {
    // Clearing the record first means the returned row holds only this write. The fixed start
    // column and normal colours give every writer the same start, which the cursor and colour
    // checks rely on.
    info.Recording().ClearRecord();
    InfoGotoColRow(1, kRow);
    InfoNormalColours();
    write();
    // Only row kRow is returned; writers that use more rows are checked with Line.
    return Line(kRow);
  }
  // The page's row, trailing blanks removed.
  std::string Line(int32_t row) { return info.Recording().TrimmedRow(row); }
  // Columns and rows are 1-based here, matching InfoGotoColRow(1, kRow) in Written, so a 0-based
  // string index i maps to column i + 1.
  const Cell& At(int32_t col, int32_t row) { return info.Recording().At(col, row); }

  // A departure whose load is set here, never drawn.
  static int32_t Train(int32_t to, int32_t time, int32_t from, uint8_t type, const std::string& name,
                       int32_t load = 0) {
    // The load is overwritten after Departure, so the load shown in a departure line, such as the
    // 6 in "(A 6)", is exactly the argument.
    const int32_t d = Departure(to, time, from, type, name);
    Departures.DepLoad.Write(d) = load;
    return d;
  }

  // A loco of class 14 (LM 5) of shed 63A standing at where.
  static int32_t LocoAt(int32_t where, TLocoCondition condition = lcFit) {
    // The location is written after Loco so the position text depends only on where, and the
    // condition picks the tag letter and the condition text.
    const int32_t l = Loco(14);
    Locos.LocoLocation.Write(l) = where;
    Locos.LocoCondition[l] = condition;
    return l;
  }

  // The name uses the count before AddTraffic and the index is the count after it, so with an
  // empty table the record is named T0 and sits at index 1. The default work timer of -1 leaves
  // the traffic not yet worked, which reads as en route. booked is matched against departure
  // codes, so "650F" ties the traffic to the departure with that code.
  static int32_t TrafficRecord(int32_t place, uint8_t type, int32_t workTimer = -1,
                               const std::string& booked = "    ") {
    AddTraffic(place, "T" + std::to_string(TrafficGroups.TrafficCount), booked, type, 0);
    const int32_t t = TrafficGroups.TrafficCount;
    TrafficGroups.TrafficWorkTimer.Write(t) = workTimer;
    return t;
  }

  // Portion links the portion to its arrival, traffic and departure; the road is set afterwards so
  // the position writers see where.
  static int32_t PortionAt(int32_t where, int32_t arrival, int32_t traffic, int32_t departure, TPortionState state,
                           int32_t length) {
    const int32_t p = Portion(arrival, traffic, departure, state, length);
    Portions.PortionRoad.Write(p) = where;
    return p;
  }

  // Records every cell written, with its text and back colour, along with the current colours;
  // bound as the info window in the constructor.
  HeadlessModalWindow info;
};

// ---------------------------------------------------------------- locos

TEST_F(InfoTextsTest, ALocoTagShowsFacingNumberAndConditionInTheirColours) {
  // Road 25 gets a running timer; the one case standing there expects its facing glyph in magenta,
  // every other case in white.
  constexpr int32_t kTurntable = 25;
  Roads.RoadTimer.Write(kTurntable) = 5;
  struct Case {
    uint8_t locoClass;
    bool facing;
    TLocoCondition condition;
    int32_t serviceTimer;
    int32_t where;
    char glyph;
    Colour glyphColour;
    char letter;
    Colour letterColour;
  };
  // Each case gives class, facing, condition, timer and road, then the expected glyph and
  // condition letter with their colours. For lcNeedsWater, timer 3 gives a magenta w and timer 0 a
  // yellow one. '\xA5' goes with facing and '\xA6' with not facing, except for class 5, which
  // writes a blank.
  const Case cases[] = {
      {14, true, lcFit, 0, kSidingDY6, '\xA5', kWhite, 'a', kGreen},
      {14, false, lcNeedsWater, 3, kSidingDY6, '\xA6', kWhite, 'w', kMagenta},
      {14, false, lcNeedsWater, 0, kSidingDY6, '\xA6', kWhite, 'w', kYellow},
      // Classes 0..7 are tank engines (and "Any"): no facing.
      {5, true, lcNeedsCoal, 0, kSidingDY6, ' ', kWhite, 'c', kYellow},
      {21, true, lcNeedsService, 0, kTurntable, '\xA5', kMagenta, 's', kRed},
      {21, false, lcNeedsRepair, 9, kSidingDY6, '\xA6', kWhite, 'r', kRed},
      {21, false, lcOutForDay, 0, kSidingDY6, '\xA6', kWhite, 'o', kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "class " << int{c.locoClass} << " condition " << int{c.condition});
    const int32_t l = Loco(c.locoClass);
    Locos.LocoFacing[l] = c.facing;
    Locos.LocoCondition[l] = c.condition;
    Locos.LocoServiceTimer[l] = c.serviceTimer;
    Locos.LocoLocation.Write(l) = c.where;
    // The tag is seven cells: the glyph in column 1, the five-cell loco number in columns 2 to 6
    // and the letter in column 7.
    const std::string expected = std::string(1, c.glyph) + Locos.LocoNumber[l] + c.letter;
    EXPECT_EQ(Written([&] { InfoWriteLocoTag(l); }), expected);
    EXPECT_EQ(At(1, kRow).text, c.glyphColour);
    for (int32_t col = 2; col <= 6; ++col) EXPECT_EQ(At(col, kRow).text, kWhite);
    EXPECT_EQ(At(7, kRow).text, c.letterColour);
    for (int32_t col = 1; col <= 7; ++col) EXPECT_EQ(At(col, kRow).back, kNavy);
    // With 8-pixel cells, seven cells from column 1 leave the cursor at x = 56, the start of
    // column 8.
    EXPECT_EQ(InfoWindow.InfoCursorX, 7 * 8);
    // After the tag the current colours are white on navy, not the normal colours that Written set
    // before it.
    EXPECT_EQ(info.Recording().TextColour(), kWhite);
    EXPECT_EQ(info.Recording().BackColour(), kNavy);
  }
  // Row reads the main text screen, which must stay empty since the tag goes only to the info
  // window.
  EXPECT_EQ(Row(kRow), "");  // the main screen saw none of it
}

TEST_F(InfoTextsTest, NoLocoOrNoFixedLocoYetIsSevenBlanksOnNavy) {
  // Loco 0 and loco 999 both give seven navy blanks, which trim to an empty string; column 8
  // staying black shows the padding stops at exactly seven cells.
  for (int32_t loco : {0, 999}) {
    SCOPED_TRACE(loco);
    EXPECT_EQ(Written([&] { InfoWriteLocoTag(loco); }), "");
    for (int32_t col = 1; col <= 7; ++col) EXPECT_EQ(At(col, kRow).back, kNavy);
    EXPECT_EQ(At(8, kRow).back, kBlack);
    EXPECT_EQ(InfoWindow.InfoCursorX, 7 * 8);
  }
}

TEST_F(InfoTextsTest, ALocoSummaryIsTagClassAndShedOnNavyThenABlank) {
  const int32_t l = LocoAt(kSidingDY6);
  Locos.LocoFacing[l] = true;
  // The tag (7 cells) plus " LM 5  63A" (10 cells) fills columns 1 to 17. Column 18 is navy
  // padding and column 19 a blank in the normal black, leaving the cursor at 19 * 8.
  EXPECT_EQ(Written([&] { InfoWriteLocoSummary(l); }), "\xA5" + Locos.LocoNumber[l] + "a LM 5  63A");
  EXPECT_EQ(At(18, kRow).back, kNavy);
  EXPECT_EQ(At(19, kRow).back, kBlack);
  EXPECT_EQ(InfoWindow.InfoCursorX, 19 * 8);
  // A loco not yet fixed reads the loco sentinel: class "Any", blank shed.
  EXPECT_EQ(Written([] { InfoWriteLocoSummary(999); }), "        Any");
  EXPECT_EQ(InfoWindow.InfoCursorX, 19 * 8);
}

TEST_F(InfoTextsTest, ReadyInCountsWholeMinutesUnlessTheWorkOutlastsTheDay) {
  struct Case {
    int32_t steps;
    int32_t time;
    const char* text;
  };
  // The cases give 3 steps a minute, rounded down: 300 and 302 steps read 100 minutes and 2 steps
  // read 0. At 1350 exactly 100 minutes are left before 1450, which still counts as ready.
  const Case cases[] = {
      {300, 720, ", ready in 100 minutes"},  {300, 1380, ", not ready today"},  // 1450 - 1380 = 70 < 100
      {300, 1350, ", ready in 100 minutes"}, {302, 720, ", ready in 100 minutes"}, {2, 720, ", ready in 0 minutes"},
  };
  const int32_t l = LocoAt(kSidingDY6);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.steps << " steps at " << c.time);
    Locos.LocoServiceTimer[l] = c.steps;
    Clock.GameTime = c.time;
    EXPECT_EQ(Written([&] { InfoWriteLocoReadyIn(l); }), c.text);
  }
}

TEST_F(InfoTextsTest, AConditionReadsAsTheWorkDoneOnTheRoadOrWhatTheLocoStillNeeds) {
  struct Case {
    TLocoCondition condition;
    bool watering;
    int32_t steps;
    int32_t road;
    const char* text;
  };
  // The road decides between work being done and work still needed: service reads as being done on
  // roads 39 and 137, repair on 136 and coal on 20. On road 118 the timer decides instead: 0 steps
  // reads needs coal and 30 steps reads being coaled. Thirty steps give 10 minutes. Watering is
  // written only while LocoWatering is set, and it follows any coal text with no separator.
  const Case cases[] = {
      {lcNeedsService, false, 30, 39, " being serviced, ready in 10 minutes"},
      {lcNeedsService, false, 30, 137, " being serviced, ready in 10 minutes"},
      {lcNeedsService, false, 30, kGoodsSG2, " needs service"},
      {lcNeedsRepair, false, 30, 136, " under repair, ready in 10 minutes"},
      {lcNeedsRepair, false, 30, 20, " needs repair"},
      {lcNeedsCoal, false, 30, 20, " being coaled, ready in 10 minutes"},
      {lcNeedsCoal, false, 0, 118, " needs coal"},
      {lcNeedsCoal, false, 30, 39, " needs coal"},
      {lcNeedsWater, true, 30, kGoodsSG2, " being watered, ready in 10 minutes"},
      {lcNeedsWater, false, 30, kGoodsSG2, ""},
      {lcNeedsCoal, true, 30, 118, " being coaled, ready in 10 minutes being watered, ready in 10 minutes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "condition " << int{c.condition} << " on road " << c.road);
    const int32_t l = LocoAt(c.road, c.condition);
    Locos.LocoWatering[l] = c.watering;
    Locos.LocoServiceTimer[l] = c.steps;
    EXPECT_EQ(Written([&] { InfoWriteLocoCondition(l, c.road); }), c.text);
  }
}

// ------------------------------------------------------------ loco duties

TEST_F(InfoTextsTest, TheNextDutySkipsDeparturesLeavingOrGoneAndPilotDutiesThatHaveEnded) {
  const int32_t l = LocoAt(kSidingDY6);
  const int32_t other = LocoAt(kSidingDY6);
  // Every duty runs from place 20 to place 20. For the '$'-coded duties the load is a length in
  // minutes, with 0 running until midnight; for the "100A" trains only the state decides.
  auto duty = [&](int32_t time, TDepState state, const std::string& code, int32_t minutes) {
    const int32_t d = Departure(20, time, 20, 8, "Until 10am", 0, code);
    Departures.DepLoco.Write(d) = l;
    Departures.DepState.Write(d) = state;
    Departures.DepLoad.Write(d) = minutes;
    return d;
  };
  // Gone and leaving departures are skipped although they belong to l.
  duty(650, dsGone, "100A", 0);
  duty(650, dsLeaving, "100A", 0);
  duty(540, dsScheduled, "535$", 30);  // ended at 09.30
  // A duty whose end equals the current time already counts as over, so it is skipped just like
  // the one that ended at 09.30.
  duty(570, dsScheduled, "536$", 30);  // ends at 10.00, now
  const int32_t untilMidnight = duty(300, dsScheduled, "569$", 0);
  const int32_t train = duty(700, dsReady, "100A", 0);
  // This train has DepLoco 0, so NextTrainDutyOfLoco(0, 0) returning 0 shows that loco 0 never
  // matches a loco-less departure.
  const int32_t noLoco = Train(4, 710, 14, 0, "Perth");
  ASSERT_EQ(Departures.DepLoco[noLoco], 0);
  const int32_t piloted = Train(4, 660, 14, 0, "Perth");
  Departures.DepPilot.Write(piloted) = l;
  const int32_t pilotGone = Train(4, 720, 14, 0, "Perth");
  Departures.DepPilot.Write(pilotGone) = l;
  Departures.DepState.Write(pilotGone) = dsGone;

  // Each call resumes after the index it is given, and 0 means no duty is left.
  EXPECT_EQ(NextTrainDutyOfLoco(0, l), untilMidnight);
  EXPECT_EQ(NextTrainDutyOfLoco(untilMidnight, l), train);
  EXPECT_EQ(NextTrainDutyOfLoco(train, l), 0);
  EXPECT_EQ(NextTrainDutyOfLoco(0, other), 0);
  EXPECT_EQ(NextTrainDutyOfLoco(0, 0), 0);
  // Pilot duties are found through DepPilot only; pilotGone is skipped as gone, so nothing follows
  // piloted.
  EXPECT_EQ(NextPilotDutyOfLoco(0, l), piloted);
  EXPECT_EQ(NextPilotDutyOfLoco(piloted, l), 0);
  EXPECT_EQ(NextPilotDutyOfLoco(0, 0), 0);
  // Once the clock passes midnight the open-ended pilot duty is over too.
  Clock.GameTime = 1440;
  EXPECT_EQ(NextTrainDutyOfLoco(0, l), train);
}

TEST_F(InfoTextsTest, TheNextDutiesNameTheTripOrTheShuntAndTheTripAfterALocalOne) {
  // The loco's departures in table order; pilot marks the loco as the pilot.
  struct Duty {
    int32_t time;
    int32_t from;
    int32_t to;
    std::string dest;
    std::string code = "100A";
    bool pilot = false;
  };
  struct Case {
    const char* name;
    std::vector<Duty> duties;
    std::string first;
    std::string second;
  };
  const std::string none = " No further scheduled duty today";
  // Times past midnight are written with a star, so 1499 reads 0*59, and 1500 onward counts as no
  // duty today. A departure from a place to the same place with a '$' code reads as a shunt: "Next
  // duty:" and its time appear only while it lies ahead, and an empty destination is left off. The
  // second row, indented 20 blanks, appears only after a trip to the Down Yard, and only when the
  // next duty is a train or pilot before 1500.
  const Case cases[] = {
      {"no duty", {}, none, ""},
      {"from 01.00 the next day on", {{1500, 14, 4, "Perth"}}, none, ""},
      {"train", {{1499, 14, 4, "Perth"}}, " Next duty:  0*59 from Station to Perth", ""},
      {"pilot of a train", {{650, 14, 4, "Perth", "100A", true}}, " Next duty: Pilot 10.50 from Station to Perth", ""},
      {"shunt to come", {{660, 15, 15, "Until 10pm", "569$"}}, " Next duty: 11.00 Shunter at Up Yard Until 10pm", ""},
      {"shunt under way", {{540, 15, 15, "Until 10pm", "569$"}}, " Shunter at Up Yard Until 10pm", ""},
      {"shunt with no end", {{540, 15, 15, "", "569$"}}, " Shunter at Up Yard", ""},
      {"local trip and then a train",
       {{650, 14, 20, "Down Yard"}, {720, 20, 4, "Perth"}},
       " Next duty: 10.50 from Station to Down Yard",
       std::string(20, ' ') + " and then: 12p00 from Down Yard to Perth"},
      {"local trip and then a pilot",
       {{650, 14, 20, "Down Yard"}, {720, 20, 4, "Perth", "100A", true}},
       " Next duty: 10.50 from Station to Down Yard",
       std::string(20, ' ') + " and then: Pilot 12p00 from Down Yard to Perth"},
      {"local trip and then a shunt",
       {{650, 14, 20, "Down Yard"}, {720, 20, 20, "Until 4pm", "569$"}},
       " Next duty: 10.50 from Station to Down Yard",
       ""},
      {"local trip and nothing before 15.00",
       {{650, 14, 20, "Down Yard"}, {1500, 20, 4, "Perth"}},
       " Next duty: 10.50 from Station to Down Yard",
       ""},
      {"trip away and then another",
       {{650, 14, 4, "Perth"}, {720, 14, 4, "Perth"}},
       " Next duty: 10.50 from Station to Perth",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t l = LocoAt(kSidingDY6);
    for (const Duty& duty : c.duties) {
      // Every duty is type 9; the pilot flag decides whether the loco goes into DepPilot or
      // DepLoco.
      const int32_t d = Departure(duty.to, duty.time, duty.from, 9, duty.dest, 0, duty.code);
      (duty.pilot ? Departures.DepPilot : Departures.DepLoco).Write(d) = l;
    }
    EXPECT_EQ(Written([&] { InfoWriteLocoNextDuties(l); }), c.first);
    // The "and then" row lies below kRow, which Written does not return.
    EXPECT_EQ(Line(kRow + 1), c.second);
  }
}

// ------------------------------------------------------------- positions

TEST_F(InfoTextsTest, ALocoPositionSaysWhereItIsOrWhenItsLateTrainArrives) {
  // Arrival takes the origin place, the time and the place it arrives at, as the expected "8.40 at
  // Station from Perth" shows; the clock stands at 600.
  const int32_t due = Arrival(4, 520, 14, 0, 0);  // 08.40, 80 minutes ago
  const int32_t lateButNear = Arrival(4, 520, 14, 0, 0);
  Arrivals.ArrDelay.Write(lateButNear) = 50;  // expected 09.30, 30 minutes ago
  // With a delay of 49 the train is expected at 569, 31 minutes ago, and the loco reads as
  // arriving. With a delay of 50, expected 30 minutes ago, it reads as not in the area.
  const int32_t justOver = Arrival(4, 520, 14, 0, 0);
  Arrivals.ArrDelay.Write(justOver) = 49;
  const int32_t future = Arrival(4, 700, 14, 0, 0);
  const int32_t spare = Arrival(4, 520, 14, 0, 0, "spare");
  // The spare arrival has time 0, and the loco standing on it reads as not in the area.
  ASSERT_EQ(Arrivals.ArrTime[spare], 0);
  struct Case {
    int32_t where;
    TLocoCondition condition;
    std::string text;
    std::string next;  // the row below
    int32_t lines;     // how far the line counter moved
  };
  // Only the case in DY6 with a condition other than fit writes a second row, indented ten blanks,
  // and moves line on by one. Approach roads and kLastRoad write no condition even when coal is
  // needed.
  const Case cases[] = {
      // The exit's road number less one is the entry road of the same line.
      {ApproachEntryOf(2), lcFit, "leaving via DU", "", 0},
      {ApproachEntryOf(kPlatformPL5), lcNeedsCoal, "approaching PL5 (North)", "", 0},
      {kEntryDU, lcNeedsCoal, "approaching on DU", "", 0},
      {kSidingDY6, lcFit, "in DY6 (South)", "", 0},
      {kSidingDY6, lcNeedsCoal, "in DY6 (South)", "          needs coal", 1},
      {kLastRoad, lcNeedsCoal, "in aaa (Middle)", "", 0},
      {LocoOfArrivalLocation(due), lcFit, "arriving on  8.40 at Station from Perth", "", 0},
      {LocoOfArrivalLocation(lateButNear), lcFit, "not in Glenvarr area", "", 0},
      {LocoOfArrivalLocation(justOver), lcFit, "arriving on  8.40 at Station from Perth", "", 0},
      {LocoOfArrivalLocation(future), lcFit, "not in Glenvarr area", "", 0},
      {LocoOfArrivalLocation(spare), lcFit, "not in Glenvarr area", "", 0},
      {SecondLocoOfArrivalLocation(due), lcFit, "not in Glenvarr area", "", 0},
      {GoneWithDepartureLocation(1), lcFit, "not in Glenvarr area", "", 0},
      {0, lcFit, "not in Glenvarr area", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "location " << c.where);
    const int32_t l = LocoAt(c.where, c.condition);
    // line is passed by reference and advanced only when a condition row is written.
    int32_t line = kRow;
    EXPECT_EQ(Written([&] { InfoWriteLocoPosition(l, line); }), c.text);
    EXPECT_EQ(Line(kRow + 1), c.next);
    EXPECT_EQ(line, kRow + c.lines);
  }
}

TEST_F(InfoTextsTest, APortionPositionNamesThePlatformSidingRoadOrPlace) {
  struct Case {
    int32_t where;
    const char* text;
  };
  // Road 0 and kRoadEntryCount give nothing. Platforms and sidings carry their kind before the
  // name while the loop UL1 does not, approach entries read approaching, and a place location
  // gives the place name.
  const Case cases[] = {
      {0, ""},
      {kRoadEntryCount, ""},
      {kPlatformPL5, "in platform PL5"},
      {kSidingDY6, "in siding DY6"},
      {105, "in UL1"},
      {ApproachEntryOf(kPlatformPL5), "approaching platform PL5"},
      {ApproachEntryOf(253), "approaching siding aaa"},
      {PortionAtPlace(14), "in Station"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    // The portion has no arrival, traffic or departure, so only its road affects the text.
    const int32_t p = PortionAt(c.where, 0, 0, 0, psReady, 3);
    EXPECT_EQ(Written([&] { InfoWritePortionPosition(p); }), c.text);
  }
}

// ------------------------------------------------------------ departures

TEST_F(InfoTextsTest, ADepartureLineGivesTimeOriginTypeAndDestination) {
  struct Case {
    const char* name;
    std::function<int32_t()> make;
    bool hidePartOf;
    std::string text;
  };
  // Type 0 writes A, 4 writes B, 9 writes F and 12 writes S. A passenger load follows the letter
  // in two cells, " 6" or "12"; a load of 0 or a freight train shows none. Perth and Larbert get a
  // via suffix, the Down Yard none. "part of" is written for a scheduled departure with two
  // portions, but not once it is formed or while InfoHidePartOf is set. Pseudo departures name
  // their priority instead of a time and origin.
  const Case cases[] = {
      {"passenger with its load", [] { return Train(4, 650, 14, 0, "Perth", 6); }, false,
       "10.50 from Station (A 6) to Perth via PE"},
      {"passenger of 12", [] { return Train(27, 650, 14, 4, "Larbert", 12); }, false,
       "10.50 from Station (B12) to Larbert via LA"},
      {"passenger with no load", [] { return Train(20, 650, 14, 0, "Down Yard"); }, false,
       "10.50 from Station (A) to Down Yard"},
      {"freight shows no load", [] { return Train(4, 650, 20, 9, "Perth", 40); }, false,
       "10.50 from Down Yard (F) to Perth via PE"},
      {"part of a train still gathering",
       [] {
         const int32_t d = Train(4, 650, 14, 0, "Perth");
         Departures.DepPortionCount.Write(d) = 2;
         Departures.DepState.Write(d) = dsScheduled;
         return d;
       },
       false, "part of 10.50 from Station (A) to Perth via PE"},
      {"part of, on the departure's own page",
       [] {
         const int32_t d = Train(4, 650, 14, 0, "Perth");
         Departures.DepPortionCount.Write(d) = 2;
         return d;
       },
       true, "10.50 from Station (A) to Perth via PE"},
      {"formed",
       [] {
         const int32_t d = Train(4, 650, 14, 0, "Perth");
         Departures.DepPortionCount.Write(d) = 2;
         Departures.DepState.Write(d) = dsFormed;
         return d;
       },
       false, "10.50 from Station (A) to Perth via PE"},
      {"high priority traffic",
       [] {
         const int32_t d = PseudoDeparture(1, 9);
         Departures.DepDestName.Write(d) = "Inverness";
         return d;
       },
       false, "high priority traffic to Inverness via IV"},
      {"low priority traffic",
       [] {
         const int32_t d = PseudoDeparture(20, 12);
         Departures.DepDestName.Write(d) = "Down Yard";
         return d;
       },
       false, "low priority traffic to Down Yard"},
      {"banker from a place that needs none", [] { return Train(4, 650, 13, 12, "Perth", 99); }, false,
       "10.50 from Cowpark Goods (S) to Perth via PE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t d = c.make();
    // Set on every case because InfoTexts is reset only per test, so a true from one case would
    // otherwise carry into the next.
    InfoTexts.InfoHidePartOf = c.hidePartOf;
    EXPECT_EQ(Written([&] { InfoWriteDepartureLine(d); }), c.text);
  }
}

TEST_F(InfoTextsTest, ATrainThatNeedsABankerShowsAPurpleBBeforeTheVia) {
  // The same S train with load 99 as the Cowpark Goods case above, but leaving the Up Yard, which
  // brings the B mark.
  const int32_t d = Train(4, 650, 15, 12, "Perth", 99);
  const std::string text = Written([&] { InfoWriteDepartureLine(d); });
  EXPECT_EQ(text, "10.50 from Up Yard (S) to PerthB via PE");
  // find gives a 0-based index, and since Written starts at column 1 the B sits at index + 1. Two
  // columns on is the v of "via", back in white on black.
  const int32_t b = static_cast<int32_t>(text.find('B')) + 1;
  EXPECT_EQ(At(b, kRow).text, kPurple);
  EXPECT_EQ(At(b + 2, kRow).text, kWhite);
  EXPECT_EQ(At(b + 2, kRow).back, kBlack);
}

TEST_F(InfoTextsTest, DepartureDetailsShowTheNameTheLocoAndWhatTheTrainIsFormedFrom) {
  const int32_t l = LocoAt(kSidingDY6);
  const int32_t d = Train(4, 650, 14, 0, "Perth", 6);
  Departures.DepLoco.Write(d) = l;
  Departures.DepTrainName.Write(d) = "The Fair Maid";
  // Portion makes this the departure's first portion, so the detail lists it under Formed from.
  const int32_t stock = PortionAt(kPlatformPL5, 0, 0, d, psReady, 2);
  ASSERT_EQ(Departures.DepFirstPortion[d], stock);

  int32_t line = 1;
  InfoGotoColRow(2, line);
  // The detail starts at column 2 of row 1; line advances for every row used, including the blank
  // rows that separate the blocks.
  InfoWriteDepartureDetail(d, 2, line, true);
  EXPECT_EQ(Line(1), " 10.50 from Station (A 6) to Perth via PE The Fair Maid");
  // name is the column of the name's first letter; the blank before it, column name - 1, already
  // carries the name's dark red on white.
  const int32_t name = static_cast<int32_t>(Line(1).find("The Fair")) + 1;
  EXPECT_EQ(At(name - 1, 1).text, kDarkRed);
  EXPECT_EQ(At(name - 1, 1).back, kWhite);
  EXPECT_EQ(Line(2), "");
  EXPECT_EQ(Line(3), "     Loco required: 63A LM 5 : " + Locos.LocoNumber[l] + " is in DY6 (South)");
  EXPECT_EQ(Line(4), "");
  EXPECT_EQ(Line(5), " Formed from:");
  EXPECT_EQ(Line(6), "         Empty stock -  (2) - in platform PL5");
  EXPECT_EQ(Line(7), "");
  EXPECT_EQ(line, 8);
  // The train has no arriving loco, so no through loco is recorded.
  EXPECT_EQ(InfoTexts.InfoThroughLoco, 0);
}

TEST_F(InfoTextsTest, TheLocoOfAThroughTrainWorksThroughOnlyWhenItsTrainArrivesWithinTheHour) {
  // A train from Perth runs through the Station to Larbert with its loco.
  struct Case {
    int32_t arrives;
    int32_t fromPlace;
    std::string locoLine;
    std::string fifth;
  };
  // The train leaves at 640, so an arrival at 590 is 50 minutes before, within the hour. The loco
  // line then says works through, and the next row gives the due train.
  const Case cases[] = {
      {590, 4, "Loco required: 63A LM 5 : # works through", "Due  9.50 from Perth"},
      // 75 minutes before it leaves: the loco is where it is, the train formed.
      {565, 4, "Loco required: 63A LM 5 : # is arriving on  9.25 at Station from Perth", "Formed from:"},
      // From Larbert the train reverses: the loco is not the through loco.
      {590, 27, "Loco required: 63A LM 5 : # is arriving on  9.50 at Station from Perth", "Due  9.50 from Perth"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "arrives " << c.arrives << " from " << c.fromPlace);
    info.Recording().ClearRecord();
    Clock.GameTime = 650;
    // The loco stands on the arrival's location, and the in-train portion from a to d makes the
    // departure formed from that arrival.
    const int32_t a = Arrival(c.fromPlace, c.arrives, 14, 0, 0);
    const int32_t l = LocoAt(LocoOfArrivalLocation(a));
    Arrivals.ArrLoco.Write(a) = l;
    const int32_t d = Train(27, 640, 14, 0, "Larbert");
    Departures.DepLoco.Write(d) = l;
    Portion(a, 0, d, psInTrain, 1);

    int32_t line = 1;
    InfoGotoColRow(2, line);
    InfoWriteDepartureDetail(d, 2, line, false);
    // InfoThroughLoco follows only the direction: the 565 arrival from Perth still records the
    // loco even though the loco line does not say it works through.
    EXPECT_EQ(InfoTexts.InfoThroughLoco, c.fromPlace == 4 ? l : 0);
    std::string locoLine = c.locoLine;
    locoLine.replace(locoLine.find('#'), 1, Locos.LocoNumber[l]);
    EXPECT_EQ(Line(2), "     " + locoLine);
    const bool worksThrough = c.locoLine.find("works through") != std::string::npos;
    // The position takes a line and leaves one blank after it.
    EXPECT_EQ(Line(worksThrough ? 3 : 4), " " + c.fifth);
  }
}

TEST_F(InfoTextsTest, PilotBankerAnyLocoAndHiddenLocoDataChangeTheLocoLines) {
  // The case that uses this loco as the train or pilot loco reads "Any" in place of shed, class
  // and position.
  const int32_t any = Loco(14, "63A", 900);
  const int32_t pilot = LocoAt(kSidingDY6);
  struct Case {
    const char* name;
    int32_t trainLoco;
    int32_t pilotLoco;
    int32_t load;
    bool hide;
    std::vector<std::string> rows;  // rows 2 to 4
  };
  // With HideLocoData set, only shed and class are written. With a load of 99 and no pilot on an S
  // train from the Up Yard, the pilot row becomes Banker required. Every case fills rows 2 and 3
  // and leaves line at 4.
  const Case cases[] = {
      {"any loco and a pilot",
       any,
       pilot,
       0,
       false,
       {"     Loco required: Any", "     Pilot required: 63A LM 5 : " + Locos.LocoNumber[pilot] + " is in DY6 (South)",
        ""}},
      {"any pilot", pilot, any, 0, true, {"     Loco required: 63A LM 5", "     Pilot required: Any", ""}},
      {"a banker instead of a pilot", pilot, 0, 99, true, {"     Loco required: 63A LM 5", "     Banker required", ""}},
      {"hidden", pilot, pilot, 0, true, {"     Loco required: 63A LM 5", "     Pilot required: 63A LM 5", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    info.Recording().ClearRecord();
    // Settings.HideLocoData persists across cases, so every case sets it.
    Settings.HideLocoData = c.hide;
    const int32_t d = Train(4, 650, 15, 12, "Perth", c.load);
    Departures.DepLoco.Write(d) = c.trainLoco;
    Departures.DepPilot.Write(d) = c.pilotLoco;
    int32_t line = 1;
    InfoGotoColRow(2, line);
    InfoWriteDepartureDetail(d, 2, line, false);
    EXPECT_EQ(Line(2), c.rows[0]);
    EXPECT_EQ(Line(3), c.rows[1]);
    EXPECT_EQ(Line(4), c.rows[2]);
    EXPECT_EQ(line, 4);
  }
}

TEST_F(InfoTextsTest, QuickReturnsAreFollowedFiveLevelsDeepAndThenContinuingTo) {
  Settings.HideLocoData = true;
  const int32_t l = LocoAt(kSidingDY6);
  // Trip k leaves the Station for the Down Yard at 10.00 + 20k; arrival k
  // brings it back 10 minutes later and wholly forms trip k + 1, 10 minutes
  // after that. The last trip does not come back.
  constexpr int32_t kTrips = 7;
  // Seven trips leave at 10.00, 10.20 and so on up to 12.00; only the last one goes to Yard Six.
  std::vector<int32_t> trips;
  for (int32_t k = 0; k < kTrips; ++k) {
    trips.push_back(Train(20, 600 + 20 * k, 14, 9, k + 1 == kTrips ? "Yard Six" : "Down Yard"));
  }
  // Only the first trip has a loco, so only the first block has a Loco required row.
  Departures.DepLoco.Write(trips[0]) = l;
  for (int32_t k = 0; k + 1 < kTrips; ++k) {
    const int32_t back = Arrival(20, 610 + 20 * k, 14, 9, 0, "Down Yard");
    Departures.DepReturnArrival.Write(trips[static_cast<size_t>(k)]) = back;
    // One psNotArrived portion of length 5 makes each return wholly form the next trip, which
    // leaves 10 minutes after the return arrives.
    Portion(back, 0, trips[static_cast<size_t>(k) + 1], psNotArrived, 5);
  }

  int32_t line = 1;
  InfoGotoColRow(2, line);
  // Each level of Becoming indents two more columns. After five levels the sixth trip is not
  // expanded, and its return is shown only by the destination of the trip it forms.
  InfoWriteDepartureDetail(trips[0], 2, line, true);
  const std::vector<std::string> expected = {
      " 10.00 from Station (F) to Down Yard arriving 10.10",
      "     Loco required: 63A LM 5",
      " Becoming",
      "   10.20 from Station (F) to Down Yard arriving 10.30",
      "   Becoming",
      "     10.40 from Station (F) to Down Yard arriving 10.50",
      "     Becoming",
      "       11.00 from Station (F) to Down Yard arriving 11.10",
      "       Becoming",
      "         11.20 from Station (F) to Down Yard arriving 11.30",
      "         Becoming",
      "           11.40 from Station (F) to Down Yard arriving 11.50",
      "           continuing to Yard Six",
      "",
  };
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(Line(static_cast<int32_t>(i) + 1), expected[i]);
  }
  EXPECT_EQ(line, 19);
}

TEST_F(InfoTextsTest, WhatATripBecomesWhenItsReturnFormsNothingOrLeavesLater) {
  Settings.HideLocoData = true;
  // Back at 10.10 with two portions for later trains: the chain is shown.
  const int32_t trip = Train(20, 600, 14, 9, "Down Yard");
  const int32_t back = Arrival(20, 610, 14, 9, 0, "Down Yard");
  Departures.DepReturnArrival.Write(trip) = back;
  const int32_t perth = Train(4, 700, 14, 0, "Perth");
  const int32_t larbert = Train(27, 710, 14, 0, "Larbert");
  // Two portions of the return go to two later trains, and each is listed under Becoming with its
  // length, time and destination.
  Portion(back, 0, perth, psNotArrived, 3);
  Portion(back, 0, larbert, psNotArrived, 2);
  int32_t line = 1;
  InfoGotoColRow(2, line);
  InfoWriteDepartureDetail(trip, 2, line, true);
  EXPECT_EQ(Line(3), " Becoming");
  EXPECT_EQ(Line(4), "   (3) 11.40 to Perth via PE");
  EXPECT_EQ(Line(5), "   (2) 11.50 to Larbert via LA");
  EXPECT_EQ(line, 7);

  // Back at 10.10 forming a trip only at 10.40: it is not followed.
  info.Recording().ClearRecord();
  // back2 arrives at 610 and forms a trip leaving at 640, 30 minutes later rather than the 10 of
  // the followed chain, so it gives only a continuing to row.
  const int32_t trip2 = Train(20, 600, 14, 9, "Down Yard");
  const int32_t back2 = Arrival(20, 610, 14, 9, 0, "Down Yard");
  Departures.DepReturnArrival.Write(trip2) = back2;
  const int32_t later = Train(20, 640, 14, 9, "Yard Two");
  Portion(back2, 0, later, psNotArrived, 3);
  line = 1;
  InfoGotoColRow(2, line);
  InfoWriteDepartureDetail(trip2, 2, line, true);
  EXPECT_EQ(Line(3), " continuing to Yard Two");
  EXPECT_EQ(line, 4);

  // A light engine becomes nothing; nor does a trip without a return.
  for (const int32_t d : {Train(20, 600, 14, 8, "Down Yard"), Train(20, 600, 14, 9, "Down Yard")}) {
    info.Recording().ClearRecord();
    if (Departures.DepType[d] == 8) Departures.DepReturnArrival.Write(d) = back;
    line = 1;
    InfoGotoColRow(2, line);
    InfoWriteDepartureDetail(d, 2, line, true);
    EXPECT_EQ(Line(3), "");
    EXPECT_EQ(line, 3);
  }
}

TEST_F(InfoTextsTest, TheFormationListHasOneLinePerPortion) {
  // The arrival from Perth at 560 (9.20) supplies every portion that has an arrival.
  const int32_t from = Arrival(4, 560, 14, 0, 0);
  const int32_t parcels = TrafficRecord(14, 1, 30);
  const int32_t passenger = Train(4, 650, 14, 0, "Perth");
  const int32_t goods = Train(4, 650, 20, 9, "Perth");
  // Passenger train: each kind of portion.
  PortionAt(kPlatformPL5, 0, parcels, passenger, psBeingWorked, 3);
  PortionAt(0, from, 0, passenger, psNotArrived, 4);
  PortionAt(kSidingDY6, from, 0, passenger, psAwaitingWork, 4);
  PortionAt(kPlatformPL5, from, 0, passenger, psReady, 4);
  PortionAt(kPlatformPL5, from, 0, passenger, psInTrain, 4);
  PortionAt(kPlatformPL5, 0, 0, passenger, psReady, 2);
  // Goods train: no lengths, stock from overnight.
  PortionAt(kSidingDY6, from, 0, goods, psReady, 6);
  PortionAt(kSidingDY6, 0, 0, goods, psReady, 6);

  // Starting at row 3 with indent 2, each of the six portions takes one row, so line ends at 9.
  int32_t line = 3;
  InfoWriteFormedFrom(passenger, 2, line);
  EXPECT_EQ(line, 9);
  const std::vector<std::string> rows = {
      "     Parcels ( 3) loading in PL5",
      "      (4) 9.20 from Perth - Not yet arrived",
      "      (4) 9.20 from Perth - Arrived, in siding DY6",
      "      (4) 9.20 from Perth - Ready, in platform PL5",
      "      (4) 9.20 from Perth",
      "     Empty stock -  (2) - in platform PL5",
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Line(3 + static_cast<int32_t>(i)), rows[i]);
  }
  line = 12;
  // Indent 0 moves each row two columns left of the rows written with indent 2.
  InfoWriteFormedFrom(goods, 0, line);
  EXPECT_EQ(Line(12), "    9.20 from Perth - Ready, in siding DY6");
  EXPECT_EQ(Line(13), "   Overnight traffic - in siding DY6");
  EXPECT_EQ(line, 14);
}

// --------------------------------------------------------------- traffic

TEST_F(InfoTextsTest, TrafficDetailSaysHowItsWorkGoes) {
  struct Case {
    const char* name;
    uint8_t type;
    int32_t place;
    int32_t timer;
    int32_t time;
    int32_t dayKind;
    std::string text;
  };
  // Timer steps convert at 3 a minute, rounded up: 30 gives 10, 31 gives 11 and 87 gives 29.
  // General goods finishing at 20.29 (1200 + 29) are ready, and at 20.30 they are not. Weekday
  // parcels finishing at 1450 are not ready, while Sunday parcels finishing at 1350 are. Goods
  // wait for working hours at 08.00 and on a Sunday at 10.00, and are adjourned at 22.00. Coal
  // empties read available for loading, and type 10 at place 7 reads under repair.
  const Case cases[] = {
      {"parcels at 22.00", 1, 14, 30, 1320, dkWeekday, "Parcels unloading/loading, ready in 10 min"},
      {"goods at 22.00", 3, 12, 30, 1320, dkWeekday, "General work adjourned for the day"},
      {"goods on a Sunday", 3, 12, 30, 600, dkSunday, "General waiting for working hours"},
      {"goods at 08.00", 3, 12, 30, 480, dkWeekday, "General waiting for working hours"},
      {"goods at 10.00", 3, 12, 31, 600, dkWeekday, "General unloading/loading, ready in 11 min"},
      {"goods done at 20.29", 3, 12, 87, 1200, dkWeekday, "General unloading/loading, ready in 29 min"},
      {"goods done at 20.30", 3, 12, 90, 1200, dkWeekday, "General unloading/loading, not ready today"},
      {"coal empties done at 20.30", 13, 25, 90, 1200, dkWeekday,
       "Coal empties unloading/loading, available for loading"},
      {"parcels done after midnight", 1, 14, 150, 1400, dkWeekday, "Parcels unloading/loading, not ready today"},
      {"parcels done at 23.50", 1, 14, 150, 1300, dkSunday, "Parcels unloading/loading, ready in 50 min"},
      {"wagons for repair at place 7", 10, 7, 30, 600, dkWeekday, "Wagons for repair under repair, ready in 10 min"},
      {"wagons for repair elsewhere", 10, 13, 30, 600, dkWeekday,
       "Wagons for repair unloading/loading, ready in 10 min"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clock.GameTime = c.time;
    Session.DayKind = c.dayKind;
    const int32_t t = TrafficRecord(c.place, c.type, c.timer);
    int32_t line = kRow;
    // Each case writes a single row at indent 2, so line moves by one.
    EXPECT_EQ(Written([&] { InfoWriteTrafficDetail(t, 2, line, true); }), c.text);
    EXPECT_EQ(line, kRow + 1);
  }
}

TEST_F(InfoTextsTest, TrafficNotYetBeingWorkedIsEnRouteAndMayNameTheTrainItWillForm) {
  const int32_t d = Train(4, 650, 20, 9, "Perth");
  Departures.DepCode.Write(d) = "650F";
  // The booking code 650F ties the traffic to d, and the timer of -1 leaves it en route.
  const int32_t t = TrafficRecord(12, 3, -1, "650F");
  ASSERT_EQ(TrafficGroups.TrafficDeparture[t], d);
  struct Case {
    int32_t currentRoad;
    const char* text;
  };
  const Case cases[] = {
      {kGoodsSG2, "General en route to siding"},  // a road of Shore Road itself
      {kSidingDY6, "General en route to Shore Road"},
      {700, "General en route to Shore Road"},  // a roster board's id, no road
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.currentRoad);
    // MoveCommand.CurrentRoad decides the en route wording: a road of the traffic's own place
    // reads to siding, and any other value names the place.
    MoveCommand.CurrentRoad = c.currentRoad;
    int32_t line = kRow;
    EXPECT_EQ(Written([&] { InfoWriteTrafficDetail(t, 4, line, false); }), c.text);
    EXPECT_EQ(line, kRow + 1);
    EXPECT_EQ(Line(kRow + 1), "");
  }
  int32_t line = kRow;
  // Passing true adds a Will form row below, naming the departure the traffic is booked to, and
  // line moves by two.
  Written([&] { InfoWriteTrafficDetail(t, 4, line, true); });
  EXPECT_EQ(Line(kRow + 1), "     Will form 10.50 from Down Yard (F) to Perth via PE");
  EXPECT_EQ(line, kRow + 2);
}

TEST_F(InfoTextsTest, AnItemIsADepartureTrafficOrEmptyStock) {
  const int32_t d = Train(4, 650, 20, 9, "Perth");
  Departures.DepCode.Write(d) = "650F";
  const int32_t t = TrafficRecord(12, 3, -1, "650F");
  const int32_t empty = TrafficRecord(14, 0, 30);
  Settings.HideLocoData = true;
  struct Case {
    int32_t item;
    std::string text;
    int32_t lines;
  };
  // 0 stands for empty stock bound for carriage sidings, a negative item is a negated traffic
  // index and a positive item is a departure.
  const Case cases[] = {
      {0, "Empty stock to carriage sidings", 1},
      // Traffic never says what it will form here.
      {-t, "General en route to Shore Road", 1},
      // Empty stock names itself and takes no line.
      {-empty, "Empty stock", 0},
      {d, "10.50 from Down Yard (F) to Perth via PE", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    int32_t line = kRow;
    // The writer is called at indent 4, and in no case does it use the row below.
    EXPECT_EQ(Written([&] { InfoWriteItemDetail(c.item, 4, line, true); }), c.text);
    EXPECT_EQ(Line(kRow + 1), "");
    EXPECT_EQ(line, kRow + c.lines);
  }
}

// --------------------------------------------------------------- portions

TEST_F(InfoTextsTest, APortionLineNamesItsTrafficAndTheTrainItGoesForwardWith) {
  const int32_t goods = Train(4, 650, 20, 9, "Perth");
  const int32_t goods2 = Train(4, 650, 20, 9, "Perth");
  const int32_t passenger = Train(4, 650, 14, 0, "Perth");
  const int32_t gathering = Train(27, 700, 14, 0, "Larbert");
  const int32_t high = PseudoDeparture(1, 9);
  Departures.DepDestName.Write(high) = "Inverness";
  struct Case {
    const char* name;
    int32_t where;
    uint8_t trafficType;  // 255: no traffic
    int32_t trafficPlace;
    int32_t departure;
    TPortionState state;
    int32_t length;
    std::string text;
  };
  // Empty stock pads its length to two cells, "( 7)", while train portions write "(4)". Goods away
  // from their place add "to Shore Road" and drop it at their place, and with the default timer
  // they read not ready today. A portion with a departure that is not yet ready reads becoming,
  // followed by the departure without its type letter; a ready one gives just the departure.
  const Case cases[] = {
      {"empty coaches", kPlatformPL5, 0, 14, 0, psAwaitingWork, 7, "( 7) Empty stock"},
      {"goods away from its place", kSidingDY6, 3, 12, 0, psAwaitingWork, 0, "General to Shore Road, not ready today"},
      {"goods at its place", kGoodsSG2, 3, 12, 0, psBeingWorked, 0, "General, not ready today"},
      {"coal empties at their place", PortionAtPlace(25), 13, 25, 0, psAwaitingWork, 0,
       "Coal empties, available for loading"},
      {"goods on the way in", ApproachEntryOf(kGoodsSG2), 3, 12, goods, psNotArrived, 0,
       "General to Shore Road, becoming 10.50 from Down Yard to Perth via PE"},
      {"goods worked, ready", kGoodsSG2, 3, 12, goods2, psReady, 0, "10.50 from Down Yard to Perth via PE"},
      {"coaches", kPlatformPL5, 255, 0, passenger, psReady, 4, "(4) 10.50 to Perth via PE"},
      {"part of a train", kPlatformPL5, 255, 0, gathering, psReady, 3, "(3) part of 11.40 to Larbert via LA"},
      {"priority traffic", kSidingDY6, 3, 12, high, psAwaitingWork, 0,
       "General to Shore Road, becoming high priority traffic to Inverness via IV"},
  };
  // The gathering train has two portions.
  Portion(0, 0, gathering, psReady, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 255 means no traffic record, so t is 0.
    const int32_t t = c.trafficType == 255 ? 0 : TrafficRecord(c.trafficPlace, c.trafficType);
    const int32_t p = PortionAt(c.where, 0, t, c.departure, c.state, c.length);
    EXPECT_EQ(Written([&] { InfoWritePortionLine(p); }), c.text);
  }
}

TEST_F(InfoTextsTest, APortionChainIsListedWholeOrCounted) {
  const int32_t d = Train(4, 650, 14, 0, "Perth");
  const int32_t e = Train(27, 700, 14, 0, "Larbert");
  const int32_t p1 = PortionAt(kPlatformPL5, 0, 0, d, psReady, 4);
  const int32_t p2 = PortionAt(kPlatformPL5, 0, 0, e, psReady, 3);
  const int32_t p3 = PortionAt(kPlatformPL5, 0, 0, e, psReady, 2);
  const int32_t alone = PortionAt(kPlatformPL5, 0, 0, Train(4, 650, 14, 0, "Perth"), psReady, 1);
  // Stock puts the three portions on the platform in this order; alone is not among them, so it
  // has no other parts to count.
  Stock(kPlatformPL5, {p1, p2, p3});
  struct Case {
    int32_t head;
    std::string text;
  };
  // The counted form names the head and counts the parts after it: two after p1, one after p2.
  const Case counted[] = {
      {p1, "(4) 10.50 to Perth via PE and 2 other parts"},
      {p2, "(3) part of 11.40 to Larbert via LA and 1 other part"},
      {alone, "(1) 10.50 to Perth via PE"},
  };
  for (const Case& c : counted) {
    SCOPED_TRACE(c.head);
    int32_t line = kRow;
    EXPECT_EQ(Written([&] { InfoWritePortionChain(c.head, 5, line, false); }), c.text);
    EXPECT_EQ(line, kRow + 1);
  }

  int32_t line = kRow;
  // Listed whole, each later part gets its own row starting at column 5, the indent passed, and
  // line moves once per part.
  EXPECT_EQ(Written([&] { InfoWritePortionChain(p1, 5, line, true); }), "(4) 10.50 to Perth via PE");
  EXPECT_EQ(Line(kRow + 1), "    (3) part of 11.40 to Larbert via LA");
  EXPECT_EQ(Line(kRow + 2), "    (2) part of 11.40 to Larbert via LA");
  EXPECT_EQ(line, kRow + 3);
}

TEST_F(InfoTextsTest, TheLocosRequiredByWhatAnArrivalBecomes) {
  const int32_t arriving = LocoAt(LocoOfArrivalLocation(1));
  const int32_t waiting = LocoAt(kSidingDY6, lcNeedsCoal);
  const int32_t pilot = LocoAt(kPlatformPL5);
  const int32_t a = Arrival(4, 630, 14, 0, 0);
  Arrivals.ArrLoco.Write(a) = arriving;
  // Kept so the expected rows can name the waiting loco.
  const std::string number = Locos.LocoNumber[waiting];
  struct Case {
    const char* name;
    int32_t loco;
    int32_t pilotLoco;
    bool hide;
    std::vector<std::string> rows;  // from the row below the departure line
    int32_t endLine;
  };
  // When the departure's loco is the arrival's own, one row says the loco works through. Otherwise
  // loco and pilot rows follow, with a needs coal row for the waiting loco unless HideLocoData is
  // set.
  const Case cases[] = {
      {"through", arriving, 0, false, {"       Loco works through", ""}, kRow + 2},
      {"another loco and a pilot",
       waiting,
       pilot,
       false,
       {"       Loco required: 63A LM 5 : " + number + " is in DY6 (South)", "          needs coal",
        "       Pilot required: 63A LM 5 : " + Locos.LocoNumber[pilot] + " is in PL5 (North)", ""},
       kRow + 4},
      {"hidden",
       waiting,
       pilot,
       true,
       {"       Loco required: 63A LM 5", "       Pilot required: 63A LM 5", ""},
       kRow + 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings.HideLocoData = c.hide;
    const int32_t d = Train(4, 700, 14, 0, "Perth");
    Departures.DepLoco.Write(d) = c.loco;
    Departures.DepPilot.Write(d) = c.pilotLoco;
    int32_t line = kRow;
    // Written returns only the departure line; the loco rows, written at indent 4, are read below
    // it.
    EXPECT_EQ(Written([&] { InfoWriteLocoRequired(a, d, 4, line); }), "11.40 from Station (A) to Perth via PE");
    for (size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(Line(kRow + 1 + static_cast<int32_t>(i)), c.rows[i]);
    // The cursor waits at column indent + 4 of the line after.
    EXPECT_EQ(InfoWindow.InfoCursorLine, c.endLine);
    EXPECT_EQ(InfoWindow.InfoCursorX, 7 * 8);
  }
}

}  // namespace
