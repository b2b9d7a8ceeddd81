/*
 * Checks how road cells are drawn on a recording canvas: the full status cell, the two-part cell,
 * the ten-column compact cell, the cell with its road code, and the two colour setters for
 * departure times and traffic warnings. Each test writes the game tables (Roads, Departures,
 * Locos, Portions, TrafficGroups, RouteElements, Clock) through the RulesTest builders and then
 * calls one drawing function. It then reads back the canvas's character grid, the text and
 * background colour of each cell, and the track lines recorded. Most tests loop over a table of
 * cases named with SCOPED_TRACE. Tests that count lines call canvas().ClearRecord() first, so
 * earlier drawing cannot add to the count.
 */
#include "ui/screens/road_cells.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/rules/builders.h"
#include "core/rules/roads.h"
#include "core/rules/rules_fixture.h"
#include "core/services/text_screen.h"
#include "core/tables/game_state.h"
#include "ui/screens/diagram_primitives.h"

namespace platform {
// Lets gtest print a Colour in failure messages as three numbers. int{} turns each component into
// an int, so it prints as a number and not as a character. It sits in namespace platform so that
// gtest's lookup by argument type can find it.
inline void PrintTo(const Colour& c, std::ostream* os) {
  *os << "(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ")";
}
}  // namespace platform

namespace {

using platform::Point;
using platform::headless::DrawnLine;

constexpr Colour kHighlightText{255, 255, 255};  // the recording canvas's system colour for highlighted text

// Cells are 8 x 16 pixels and row 1 starts at y = 32.
constexpr int32_t CellLeft(int32_t col) { return (col - 1) * 8; }
// For example, CellTop(5) = 96, so a track line through row 5 runs at y = 104, half a cell down.
constexpr int32_t CellTop(int32_t row) { return 32 + (row - 1) * 16; }

// Every cell is drawn at (kCol, kRow); the pieces of a 17-cell status cell.
constexpr int32_t kCol = 10;
constexpr int32_t kRow = 5;
// As the expected text " # {+ 10.01  # # " shows, offset 0 is blank and offsets 1 and 3 are the
// outer and inner marks of end 1. Offsets 2 and 4 hold their coupling signs, and offsets 5 to 11
// are the seven-character middle. Offsets 12, 13 and 15 are end 2's inner sign, inner mark and
// outer mark, and offset 16 is blank.
constexpr int32_t kMark1 = kCol + 1;
constexpr int32_t kOuterSign1 = kCol + 2;
constexpr int32_t kMark2 = kCol + 3;
constexpr int32_t kInnerSign1 = kCol + 4;
constexpr int32_t kMiddle = kCol + 5;
constexpr int32_t kInnerSign2 = kCol + 12;
constexpr int32_t kMark3 = kCol + 13;
constexpr int32_t kMark4 = kCol + 15;

constexpr int32_t kPlatform = 67;        // P10, a Station platform (place 14)
constexpr int32_t kStationSiding = 100;  // S11, a siding of the Station
constexpr int32_t kRunningLine = 106;    // UM1
constexpr int32_t kYardSiding = 141;     // DY6, Down Yard (place 20)
constexpr int32_t kGoodsRoad = 51;       // SG2, a goods road of Shore Road (place 12)
// The route element passed to every draw call. Cases write its ElementTimer to choose between the
// free and the busy track-line colour of an empty road.
constexpr int32_t kElement = 300;

// Short names for the three glyph constants, so that expected strings and CharAt checks stay
// readable.
constexpr char E = kRoadEndGlyph;
constexpr char L = kLocoFacingLeftGlyph;
constexpr char R = kLocoFacingRightGlyph;

// A text with the glyphs written as "#" (road end), "{" (loco facing left)
// and "}" (loco facing right).
std::string Glyphs(std::string text) {
  for (char& c : text) {
    if (c == '#') c = E;
    if (c == '{') c = L;
    if (c == '}') c = R;
  }
  return text;
}

// Fixture over RulesTest. Its accessors read the recorded canvas at column col and, by default,
// row kRow, and its static builders put trains, locos and traffic onto roads.
class RoadCellsTest : public RulesTest {
 protected:
  // len characters of the given row, starting at column col, as one string. Tests compare it
  // against whole cells or their seven-character middle.
  std::string Text(int32_t col, int32_t len, int32_t row = kRow) { return canvas().RowText(row, col, len); }
  char CharAt(int32_t col, int32_t row = kRow) { return canvas().At(col, row).ch; }
  Colour TextAt(int32_t col, int32_t row = kRow) { return canvas().At(col, row).text; }
  Colour BackAt(int32_t col, int32_t row = kRow) { return canvas().At(col, row).back; }
  const std::vector<DrawnLine>& Lines() { return canvas().Lines(); }

  // Every cell of text from col on, len cells, is in colour.
  void ExpectColour(int32_t col, int32_t len, Colour colour, int32_t row = kRow) {
    // The streamed column number shows which cell failed when a run of cells should share one
    // colour.
    for (int32_t c = col; c < col + len; ++c) EXPECT_EQ(TextAt(c, row), colour) << "column " << c;
  }

  // A tender engine facing end 1 in slot of road.
  static int32_t StandLoco(int32_t road, int32_t slot) {
    const int32_t loco = Loco(20);
    Locos.LocoFacing[loco] = true;
    // The loco is written both into the road's slot table and as the loco's own location, so the
    // two records agree.
    Roads.RoadLocoSlots.Write(road)[slot] = loco;
    Locos.LocoLocation.Write(loco) = road;
    return loco;
  }

  // A departure standing on road as its train, of type type from the
  // Station to place to (4 Perth runs north, 27 Larbert south).
  static int32_t StandingDeparture(int32_t road, int32_t time, uint8_t type = 0, int32_t to = 4,
                                   TDepState state = dsFormed, int32_t from = 14) {
    // The builder takes (to, time, from, type), a different order from this helper's parameters.
    // The load is zeroed and the road is marked rsDeparture with d as its occupant.
    const int32_t d = Departure(to, time, from, type);
    Departures.DepState.Write(d) = state;
    Departures.DepLoad.Write(d) = 0;
    Roads.RoadState.Write(road) = rsDeparture;
    Roads.RoadOccupant.Write(road) = d;
    return d;
  }

  // Couples a new loco at the inner slot of end end.
  static int32_t CoupledLoco(int32_t road, int32_t end) {
    // The inner slot of end 1 is slot 2 and that of end 2 is slot 3, which is why a coupled loco
    // shows at kMark2 or kMark3. Only that end's RoadEndCoupled flag is set.
    const int32_t loco = StandLoco(road, end == 1 ? 2 : 3);
    Roads.RoadEndCoupled.Write(road)[end] = true;
    return loco;
  }

  // Traffic of type type for place, with its work timer; records 1 and 2
  // are filler, as the rules never warn about those.
  static int32_t TrafficRecord(int32_t place, uint8_t type, int32_t workTimer = -1) {
    while (TrafficGroups.TrafficCount < 2) AddTraffic(12, "Fill", "    ", 3, 0);
    AddTraffic(place, "T" + std::to_string(TrafficGroups.TrafficCount), "    ", type, 0);
    // The count read after the add is the new record's index. On a fresh fixture the first call
    // adds two fillers, names its record "T2" and returns 3.
    const int32_t t = TrafficGroups.TrafficCount;
    TrafficGroups.TrafficWorkTimer.Write(t) = workTimer;
    return t;
  }

  // Puts traffic record t onto the road as traffic under work. Callers that need other states
  // overwrite RoadState and RoadOccupant afterwards.
  static void TrafficWork(int32_t road, int32_t t) {
    Roads.RoadState.Write(road) = rsTrafficWork;
    Roads.RoadOccupant.Write(road) = t;
  }
};

// ---------------------------------------------------------------- empty roads

TEST_F(RoadCellsTest, AnEmptyRoadIsATrackLineRedWhileItsElementOrItsOwnTimerRuns) {
  struct Case {
    const char* name;
    int32_t element, roadTimer;
    Colour colour;
  };
  const Case cases[] = {
      {"free", 0, 0, kYellow},
      {"route set through it", 12, 0, kRed},
      {"move on the road", 0, 4, kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Lines accumulate in the record, so it is cleared each time before the count of exactly one
    // line is asserted.
    canvas().ClearRecord();
    RouteElements.ElementTimer.Write(kElement) = c.element;
    Roads.RoadTimer.Write(kPlatform) = c.roadTimer;
    // The empty road draws blanks across 18 columns and one line at mid height, from CellLeft(10)
    // + 1 = 73 to CellLeft(27) = 208. The line is yellow only when both timers are 0.
    DrawRoadStatusCell(kPlatform, kCol, kRow, kElement);
    EXPECT_EQ(Text(kCol, 18), std::string(18, ' '));
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].from, (Point{CellLeft(kCol) + 1, CellTop(kRow) + 8}));
    EXPECT_EQ(Lines()[0].to, (Point{CellLeft(kCol + 17), CellTop(kRow) + 8}));
    EXPECT_EQ(Lines()[0].colour, c.colour);
  }
}

TEST_F(RoadCellsTest, CollieryScreenRoadsShowWhetherTheyAreInUse) {
  for (int32_t road : {207, 226}) {
    SCOPED_TRACE(road);
    canvas().ClearRecord();
    // Unlike an ordinary empty road, these two roads draw the word Inactive and no track line
    // while the element timer runs.
    RouteElements.ElementTimer.Write(kElement) = 5;
    DrawRoadStatusCell(road, kCol, kRow, kElement);
    EXPECT_EQ(Text(kCol, 17), "    Inactive     ");
    ExpectColour(kCol + 4, 8, kRed);
    EXPECT_TRUE(Lines().empty());
  }

  struct Case {
    int32_t timer;
    const char* text;
    Colour colour;
  };
  // The boundaries are pinned: timer 0 shows Waiting in red, 1 to 199 shows Loading in green, and
  // from 200 upward it shows Preparing in yellow.
  const Case cases[] = {
      {0, "     Waiting     ", kRed},      {1, "     Loading     ", kGreen},     {199, "     Loading     ", kGreen},
      {200, "    Preparing    ", kYellow}, {4890, "    Preparing    ", kYellow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timer);
    // There is no ClearRecord in this loop because only text and colour are checked, and each draw
    // overwrites the same cells.
    Roads.RoadState.Write(208) = rsCollieryLoading;
    Roads.RoadTimer.Write(208) = c.timer;
    DrawRoadStatusCell(208, kCol, kRow, kElement);
    EXPECT_EQ(Text(kCol, 17), c.text);
    EXPECT_EQ(TextAt(kCol + 6), c.colour);
  }
}

// ------------------------------------------------------- departure times

TEST_F(RoadCellsTest, DepartureTimeColourFollowsTheBookedMinuteWhereTheTrainCanLeave) {
  struct Case {
    const char* name;
    int32_t road;
    TDepState state;
    int32_t time;
    uint8_t type;
    int32_t roadTimer;
    Colour colour;
  };
  // The clock stands at 10.00 (600).
  const Case cases[] = {
      {"overdue", kPlatform, dsFormed, 599, 0, 0, kRed},
      {"in its minute", kPlatform, dsReady, 600, 0, 0, kGreen},
      {"the minute before", kPlatform, dsReady, 601, 0, 0, kYellow},
      {"later", kPlatform, dsFormed, 605, 0, 0, kSilver},
      {"leaving", kPlatform, dsLeaving, 590, 0, 0, kCyan},
      {"gone passenger train on a platform", kPlatform, dsGone, 590, 0, 0, kRed},
      {"gone passenger train on a running line", kRunningLine, dsGone, 590, 0, 0, kRed},
      {"gone passenger train on a siding", kStationSiding, dsGone, 590, 0, 0, kMagenta},
      {"gone, moving off", kPlatform, dsGone, 590, 0, 2, kSilver},
      {"gone freight after its time", kPlatform, dsGone, 599, 10, 0, kYellow},
      {"gone freight before its time", kPlatform, dsGone, 610, 10, 0, kHighlightText},
      {"not made up, far off", kPlatform, dsGathering, 620, 0, 0, kSilver},
      {"not made up, passenger due in 9", kPlatform, dsGathering, 609, 0, 0, kMagenta},
      {"not made up, passenger due in 10", kPlatform, dsGathering, 610, 0, 0, kYellow},
      {"not made up, freight due soon", kPlatform, dsGathering, 605, 10, 0, kYellow},
      {"not made up, moving", kPlatform, dsGathering, 605, 0, 3, kSilver},
      {"passenger train on a siding cannot leave", kStationSiding, dsFormed, 605, 0, 0, kMagenta},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case is a northbound departure from place 14. Only the road, state, time and type
    // vary.
    const int32_t d = StandingDeparture(c.road, c.time, c.type, 4, c.state);
    Roads.RoadTimer.Write(c.road) = c.roadTimer;
    // Resets the canvas text colour before each call, so the colour read back is the one this
    // case's call chose.
    UseNormalColours();
    SetDepartureTimeColour(c.road, d);
    EXPECT_EQ(canvas().TextColour(), c.colour);
  }
}

TEST_F(RoadCellsTest, StockOwnsTheDepartureItCompletesWhateverTheDepartureState) {
  // A freight departure (type 10) from place 20 to 4, due at 599, one minute before the clock. The
  // single ready portion stands on the yard siding while the departure itself is still gathering.
  const int32_t d = Departure(4, 599, 20, 10);
  const int32_t p = Portion(0, 0, d, psReady);
  Stock(kYardSiding, {p});
  Departures.DepState.Write(d) = dsGathering;

  UseNormalColours();
  SetDepartureTimeColour(kYardSiding, d);
  EXPECT_EQ(canvas().TextColour(), kRed);  // overdue where it stands

  // One more portion still to come: not yet the road's own.
  Departures.DepPortionCount.Write(d) = 2;
  UseNormalColours();
  SetDepartureTimeColour(kYardSiding, d);
  EXPECT_EQ(canvas().TextColour(), kYellow);
}

// -------------------------------------------------------- the status cell

TEST_F(RoadCellsTest, AStandingDepartureShowsItsEngineAndTimeBracketedWhileACouplingChanges) {
  // Due at 601 with the clock at 600, so the time is in the minute before and is drawn yellow. The
  // loco at end 1 appears as "{+" in green and silver.
  StandingDeparture(kPlatform, 601, 0, 4, dsReady);
  CoupledLoco(kPlatform, 1);

  DrawRoadStatusCell(kPlatform, kCol, kRow, kElement);
  EXPECT_EQ(Text(kCol, 17), Glyphs(" # {+ 10.01  # # "));
  EXPECT_EQ(TextAt(kMark2), kGreen);
  EXPECT_EQ(TextAt(kInnerSign1), kSilver);
  ExpectColour(kMiddle + 1, 5, kYellow);  // the minute before it is due
  // With no loco at end 2, the mark there is a road-end glyph drawn in black.
  EXPECT_EQ(TextAt(kMark3), kBlack);
  EXPECT_TRUE(Lines().empty());

  // A running coupling timer at end 1 puts brackets round the time and turns that end's mark and
  // sign magenta.
  Roads.RoadEndCoupleTimer.Write(kPlatform)[1] = 2;
  DrawRoadStatusCell(kPlatform, kCol, kRow, kElement);
  EXPECT_EQ(Text(kMiddle, 7), "(10.01)");
  EXPECT_EQ(TextAt(kMark2), kMagenta);
  EXPECT_EQ(CharAt(kInnerSign1), '+');
  EXPECT_EQ(TextAt(kInnerSign1), kMagenta);

  // The departure's own countdown at the far end brackets the time too.
  Roads.RoadEndCoupleTimer.Write(kPlatform)[1] = 0;
  // A timer at end 2 alone also brackets the time, and it colours the end-2 mark magenta even
  // though no loco stands there.
  Roads.RoadEndCoupleTimer.Write(kPlatform)[2] = 1;
  DrawRoadStatusCell(kPlatform, kCol, kRow, kElement);
  EXPECT_EQ(Text(kMiddle, 7), "(10.01)");
  EXPECT_EQ(CharAt(kInnerSign2), '+');
  EXPECT_EQ(TextAt(kInnerSign2), kMagenta);
  EXPECT_EQ(TextAt(kMark3), kMagenta);
}

TEST_F(RoadCellsTest, ALightEngineShowsNoPlusBesideItsEngines) {
  // Type 8 is a light engine and type 0 a passenger train. Only the light engine loses the "+"
  // signs at both the outer and the inner slot.
  for (uint8_t type : {uint8_t{8}, uint8_t{0}}) {
    SCOPED_TRACE(int{type});
    ClearRoad(kPlatform);
    StandingDeparture(kPlatform, 605, type, 4, dsReady);
    CoupledLoco(kPlatform, 1);
    // The outer slot of end 1 is filled and marked coupled to the inner loco, so the outer mark
    // takes the inner mark's glyph and colour.
    StandLoco(kPlatform, 1);
    Roads.RoadEndOuterCoupled.Write(kPlatform)[1] = true;
    DrawRoadStatusCell(kPlatform, kCol, kRow, kElement);
    const char sign = type == 8 ? ' ' : '+';
    EXPECT_EQ(CharAt(kOuterSign1), sign);
    EXPECT_EQ(CharAt(kInnerSign1), sign);
    // The outer engine moves with the inner one and shows as it does.
    EXPECT_EQ(CharAt(kMark1), L);
    EXPECT_EQ(TextAt(kMark1), TextAt(kMark2));
  }
}

TEST_F(RoadCellsTest, TheLeadingEngineTurnsGreenOnceTheTrainIsReadyAndDue) {
  struct Case {
    const char* name;
    uint8_t type;
    TDepState state;
    int32_t time;
    Colour colour;
  };
  // The ready window is 5 minutes for passenger trains and light engines, and 60 minutes for
  // freight. One minute past the window, or a train that is not ready, leaves the engine red.
  const Case cases[] = {
      {"passenger, ready, due in 5", 0, dsReady, 605, kGreen},
      {"passenger, ready, due in 6", 0, dsReady, 606, kRed},
      {"passenger, not ready", 0, dsFormed, 602, kRed},
      {"light engine, ready, due in 5", 8, dsReady, 605, kGreen},
      {"freight, ready, due in 60", 10, dsReady, 660, kGreen},
      {"freight, ready, due in 61", 10, dsReady, 661, kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearRoad(kPlatform);
    StandingDeparture(kPlatform, c.time, c.type, 4, c.state);
    CoupledLoco(kPlatform, 1);
    DrawRoadStatusCell(kPlatform, kCol, kRow, kElement);
    EXPECT_EQ(CharAt(kMark2), L);
    EXPECT_EQ(TextAt(kMark2), c.colour);
  }

  // A train for the south has its engine at end 2, facing right.
  ClearRoad(kPlatform);
  // Place 27 lies south, so the engine is coupled at end 2. It shows at kMark3 as R, and end 1
  // shows only a road end.
  StandingDeparture(kPlatform, 605, 0, 27, dsReady);
  CoupledLoco(kPlatform, 2);
  DrawRoadStatusCell(kPlatform, kCol, kRow, kElement);
  EXPECT_EQ(CharAt(kMark3), R);
  EXPECT_EQ(TextAt(kMark3), kGreen);
  EXPECT_EQ(CharAt(kMark2), E);
}

TEST_F(RoadCellsTest, AnEngineAtTheRearOfANorthboundTrainShowsAsTheLeadingOne) {
  // A northbound freight with locos at both ends. The end-2 loco shows as L in green at kMark3,
  // the same as the end-1 engine.
  StandingDeparture(kPlatform, 605, 10, 4, dsReady);
  CoupledLoco(kPlatform, 1);
  CoupledLoco(kPlatform, 2);
  DrawRoadStatusCell(kPlatform, kCol, kRow, kElement);
  EXPECT_EQ(CharAt(kMark3), L);
  EXPECT_EQ(TextAt(kMark3), kGreen);
  EXPECT_EQ(TextAt(kMark2), kGreen);

  // Not from the Station or the Down Yard towards the north: just a loco at the far end.
  ClearRoad(kPlatform);
  // Southbound this time. The end-1 loco is drawn as a road-end glyph in red.
  StandingDeparture(kPlatform, 605, 10, 27, dsReady);
  CoupledLoco(kPlatform, 1);
  CoupledLoco(kPlatform, 2);
  DrawRoadStatusCell(kPlatform, kCol, kRow, kElement);
  EXPECT_EQ(CharAt(kMark2), E);
  EXPECT_EQ(TextAt(kMark2), kRed);  // coupled, not the engine of the train
}

TEST_F(RoadCellsTest, AnEngineThatNeedsSomethingIsNeverShownGreen) {
  struct Case {
    const char* name;
    TLocoCondition condition;
    bool watering;
    int32_t serviceTimer;
    Colour colour;
  };
  // Only a fit loco that is not being serviced shows green. Any loco being watered, or with a
  // running service timer, shows magenta. Needing water, coal or repair without service shows red.
  const Case cases[] = {
      {"fit", lcFit, false, 0, kGreen},
      {"needs water", lcNeedsWater, false, 0, kRed},
      {"being watered", lcFit, true, 0, kMagenta},
      {"being coaled", lcNeedsCoal, false, 5, kMagenta},
      {"needs coal", lcNeedsCoal, false, 0, kRed},
      {"needs repair", lcNeedsRepair, false, 0, kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearRoad(kPlatform);
    StandingDeparture(kPlatform, 605, 0, 4, dsReady);
    const int32_t loco = CoupledLoco(kPlatform, 1);
    // The condition, watering and service timer are written after the loco is coupled, so they
    // override the fixture's defaults for that loco.
    Locos.LocoCondition[loco] = c.condition;
    Locos.LocoWatering[loco] = c.watering;
    Locos.LocoServiceTimer[loco] = c.serviceTimer;
    DrawRoadStatusCell(kPlatform, kCol, kRow, kElement);
    EXPECT_EQ(TextAt(kMark2), c.colour);
  }
}

TEST_F(RoadCellsTest, AnArrivalShowsItsTimeAndWhetherItsEngineIsToComeOff) {
  struct Case {
    const char* name;
    int32_t road;
    uint8_t type;
    int32_t roadTimer;
    Colour time, engine;
  };
  // The arrival's time colour and engine colour vary separately. On the running line the engine
  // stays green, while at its platform it is red. A road timer of 2 or 5 moves the time to magenta
  // or silver.
  const Case cases[] = {
      {"passenger train at its platform", kPlatform, 0, 0, kRed, kRed},
      {"passenger train on the running line", kRunningLine, 0, 0, kRed, kGreen},
      {"freight train at its place", kPlatform, 10, 0, kYellow, kRed},
      {"about to come off the running line", kRunningLine, 0, 2, kMagenta, kGreen},
      {"about to stand at its platform", kPlatform, 0, 2, kSilver, kRed},
      {"still on its way", kRunningLine, 0, 5, kSilver, kGreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearRoad(c.road);
    // From Larbert to the Station: it runs north, engine at end 1.
    const int32_t a = Arrival(27, 590, 14, c.type);
    Roads.RoadState.Write(c.road) = rsArrival;
    Roads.RoadOccupant.Write(c.road) = a;
    Roads.RoadTimer.Write(c.road) = c.roadTimer;
    CoupledLoco(c.road, 1);
    DrawRoadStatusCell(c.road, kCol, kRow, kElement);
    EXPECT_EQ(Text(kMiddle, 7), "  9.50a");
    ExpectColour(kMiddle + 2, 4, c.time);
    EXPECT_EQ(CharAt(kMark2), L);
    EXPECT_EQ(TextAt(kMark2), c.engine);
  }
}

TEST_F(RoadCellsTest, ATrainCallingOnItsWayThroughShowsItsTimeInBrackets) {
  const int32_t a = Arrival(27, 590, 14, 0);
  const int32_t d = Departure(4, 590, 14, 0);
  // The portion ties arrival a to departure d at the same minute. That is what makes the cell show
  // the train calling, with its time in brackets.
  Portion(a, 0, d, psNotArrived);
  Roads.RoadState.Write(kPlatform) = rsArrival;
  Roads.RoadOccupant.Write(kPlatform) = a;
  DrawRoadStatusCell(kPlatform, kCol, kRow, kElement);
  EXPECT_EQ(Text(kMiddle, 7), "( 9.50)");

  // Booked a minute later, it terminates and starts again.
  Departures.DepTime.Write(d) = 591;
  DrawRoadStatusCell(kPlatform, kCol, kRow, kElement);
  EXPECT_EQ(Text(kMiddle, 7), "  9.50a");
}

// ----------------------------------------------------------------- traffic

TEST_F(RoadCellsTest, TrafficUnderWorkShowsTheMinutesLeftInGreenWhileTheWorkGoesOn) {
  struct Case {
    const char* name;
    int32_t workTimer;
    bool sunday;
    bool locoAtEnd2;
    const char* middle;
  };
  // The work timer of 28 steps shows 10 minutes and 1 step shows 1. A timer of 0, a timer over 99
  // minutes, a Sunday, or a loco in slot 3 at end 2 leaves only the centred traffic name.
  const Case cases[] = {
      {"28 steps left", 28, false, false, "Genl 10"}, {"one step left", 1, false, false, "Genl  1"},
      {"not started", 0, false, false, "  Genl "},    {"more than 99 minutes", 300, false, false, "  Genl "},
      {"on a Sunday", 28, true, false, "  Genl "},    {"a loco blocks the work", 28, false, true, "  Genl "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearRoad(kGoodsRoad);
    // Written in every case, because the day kind would otherwise carry over from the Sunday case.
    Session.DayKind = c.sunday ? dkSunday : dkWeekday;
    TrafficWork(kGoodsRoad, TrafficRecord(12, 3, c.workTimer));
    if (c.locoAtEnd2) StandLoco(kGoodsRoad, 3);
    DrawRoadStatusCell(kGoodsRoad, kCol, kRow, kElement);
    EXPECT_EQ(Text(kMiddle, 7), c.middle);
    // Minutes appear only when the middle starts with the name instead of spaces. The number then
    // sits in the middle's last three columns in green.
    if (c.middle[0] != ' ') ExpectColour(kMiddle + 4, 3, kGreen);
    EXPECT_EQ(TextAt(kMiddle + 2), kSilver);
    EXPECT_EQ(TextAt(kMark2), kYellow);  // the inner ends of wagons, with no loco
  }
}

TEST_F(RoadCellsTest, TrafficThatCannotBeWorkedWhereItStandsBlinksYellowOneStepInThree) {
  struct Case {
    const char* name;
    int32_t road;
    int32_t place;
    bool filler;
    int32_t steps;
    Colour colour;
  };
  // The warning colour is yellow only on the last step of a minute (StepsLeftInMinute 1), and only
  // for traffic standing on a road that warns. Place 12's own goods road, road 14 and filler
  // record 2 stay silver.
  const Case cases[] = {
      {"wrong road, first step", 22, 12, false, 3, kSilver},  {"wrong road, second step", 22, 12, false, 2, kSilver},
      {"wrong road, last step", 22, 12, false, 1, kYellow},   {"its own goods road", kGoodsRoad, 12, false, 1, kSilver},
      {"a road that never warns", 14, 12, false, 1, kSilver}, {"a filler record", 22, 12, true, 1, kSilver},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case adds a new record, so TrafficCount grows over the loop. The filler case still uses
    // record 2.
    const int32_t own = TrafficRecord(c.place, 3);
    const int32_t t = c.filler ? 2 : own;
    Clock.StepsLeftInMinute = c.steps;
    UseNormalColours();
    SetTrafficPlaceWarnColour(c.road, t);
    EXPECT_EQ(canvas().TextColour(), c.colour);
  }

  // The cell: the name blinks, the wagons' ends do not.
  TrafficWork(22, TrafficRecord(12, 3, 28));
  Clock.StepsLeftInMinute = 1;
  DrawRoadStatusCell(22, kCol, kRow, kElement);
  EXPECT_EQ(Text(kMiddle, 7), "  Genl ");
  // In the full cell the traffic name takes the warning colour. The inner wagon end stays its
  // usual yellow.
  ExpectColour(kMiddle + 2, 4, kYellow);
  EXPECT_EQ(TextAt(kMark2), kYellow);
}

TEST_F(RoadCellsTest, ADepartureWithANegativeOccupantIsDrawnAsTrafficWork) {
  const int32_t t = TrafficRecord(12, 3, 28);
  Clock.StepsLeftInMinute = 1;
  StandLoco(kGoodsRoad, 2);
  // All three drawing forms are checked. In each one, a departure whose occupant is the negated
  // traffic index draws the same characters and colours as that traffic under work.
  const std::function<void(int32_t)> forms[] = {
      [](int32_t row) { DrawRoadStatusCell(kGoodsRoad, kCol, row, kElement); },
      [](int32_t row) { DrawRoadCompactCell(kGoodsRoad, kCol, row, kElement); },
      [](int32_t row) { DrawRoadCellTwoParts(kGoodsRoad, kCol, row, kElement); },
  };
  for (const auto& draw : forms) {
    // Restored each time, because the previous form left the road as a departure with a negative
    // occupant.
    TrafficWork(kGoodsRoad, t);
    draw(kRow);
    Roads.RoadState.Write(kGoodsRoad) = rsDeparture;
    Roads.RoadOccupant.Write(kGoodsRoad) = -t;
    draw(kRow + 1);
    EXPECT_EQ(Text(kCol, 17, kRow + 1), Text(kCol, 17, kRow));
    for (int32_t col = kCol; col < kCol + 17; ++col) {
      EXPECT_EQ(TextAt(col, kRow + 1), TextAt(col, kRow)) << "column " << col;
    }
  }
  // Row kRow was drawn last by the two-part form, so this checks that form's middle: 28 steps
  // shown as 10 minutes.
  EXPECT_EQ(Text(kMiddle, 7), "Genl 10");
}

// ------------------------------------------------------------------- stock

TEST_F(RoadCellsTest, StockShowsWhatItIsOrWhatItGoesForward) {
  const int32_t timed = Departure(4, 650, 20, 10);
  const int32_t high = PseudoDeparture(1, 9);
  const int32_t low = PseudoDeparture(2, 12);
  struct Case {
    const char* name;
    std::function<int32_t()> portion;
    const char* middle;
  };
  // Each portion builds its own traffic or departure when called. Traffic type 3 shows as Genl and
  // type 5 as Coal. Pseudo-departures show their own texts, and the timed departure at 650 shows
  // as " 10.50 ".
  const Case cases[] = {
      {"traffic waiting to be worked", [] { return Portion(0, TrafficRecord(20, 3), 0, psAwaitingWork); }, "  Genl "},
      {"traffic being worked", [] { return Portion(0, TrafficRecord(20, 5), 0, psBeingWorked); }, "  Coal "},
      {"high-priority traffic", [&] { return Portion(0, 0, high, psReady); }, "H viaIV"},
      {"low-priority traffic", [&] { return Portion(0, 0, low, psReady); }, "L viaAB"},
      {"part of a timed departure", [&] { return Portion(0, 0, timed, psReady); }, " 10.50 "},
      {"ready, for no departure", [] { return Portion(0, 0, 0, psReady); }, "  bit  "},
      {"not arrived", [] { return Portion(0, TrafficRecord(20, 3), 0, psNotArrived); }, "  bit  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stock(kYardSiding, {c.portion()});
    DrawRoadStatusCell(kYardSiding, kCol, kRow, kElement);
    EXPECT_EQ(Text(kMiddle, 7), c.middle);
    EXPECT_EQ(TextAt(kMark2), kYellow);
    // No outer loco stands at end 1, so the outer mark is black while the inner wagon end is
    // yellow.
    EXPECT_EQ(TextAt(kMark1), kBlack);
  }
}

TEST_F(RoadCellsTest, ALocoCoupledToStockIsRedUntilTheStockIsATrainDueToGo) {
  const int32_t d = Departure(4, 700, 20, 10);
  Stock(kYardSiding, {Portion(0, 0, d, psReady)});
  CoupledLoco(kYardSiding, 1);
  StandLoco(kYardSiding, 4);
  DrawRoadStatusCell(kYardSiding, kCol, kRow, kElement);
  EXPECT_EQ(CharAt(kMark2), L);
  EXPECT_EQ(TextAt(kMark2), kRed);   // an hour and 40 minutes to go
  EXPECT_EQ(TextAt(kMark4), kCyan);  // standing, uncoupled

  // Due at 655, 55 minutes ahead of 600, the freight falls inside its 60-minute window and the
  // engine turns green.
  Departures.DepTime.Write(d) = 655;
  DrawRoadStatusCell(kYardSiding, kCol, kRow, kElement);
  EXPECT_EQ(TextAt(kMark2), kGreen);
}

TEST_F(RoadCellsTest, AnOuterLocoCoupledToTheInnerOneShowsInItsColour) {
  Stock(kYardSiding, {Portion(0, TrafficRecord(20, 3), 0, psAwaitingWork)});
  CoupledLoco(kYardSiding, 1);
  // An outer loco uncoupled from the inner one keeps its own cyan and has no sign.
  StandLoco(kYardSiding, 1);
  DrawRoadStatusCell(kYardSiding, kCol, kRow, kElement);
  EXPECT_EQ(TextAt(kMark2), kRed);  // coupled to wagons that make no train
  EXPECT_EQ(TextAt(kMark1), kCyan);
  EXPECT_EQ(CharAt(kOuterSign1), ' ');

  // Once coupled to the inner loco, the outer one takes its red and gains a "+" sign.
  Roads.RoadEndOuterCoupled.Write(kYardSiding)[1] = true;
  DrawRoadStatusCell(kYardSiding, kCol, kRow, kElement);
  EXPECT_EQ(TextAt(kMark1), kRed);
  EXPECT_EQ(CharAt(kOuterSign1), '+');
}

// ------------------------------------------------------ moves on the road

TEST_F(RoadCellsTest, WhileSomethingMovesTheMiddleSaysWhat) {
  struct Case {
    const char* name;
    TRoadState st;
    TRoadState approach;
    const char* middle;
    bool endLines;
  };
  // The middle text depends on both the road's own state and its approach entry's state. A
  // vacating road whose approach is in a state the cell does not handle shows "oddity ".
  const Case cases[] = {
      {"approaching", rsApproaching, rsEmpty, "       ", false},
      {"approach itself under way", rsApproaching, rsApproaching, "coming ", false},
      {"passed over", rsThroughMove, rsThroughMove, "through", true},
      {"locos arriving on an empty road", rsLocoArriving, rsEmpty, "coming ", false},
      {"locos arriving while a move passes over the road", rsLocoArriving, rsThroughMove, "coming ", false},
      {"locos arriving behind a train still coming", rsLocoArriving, rsApproaching, "coming ", false},
      {"vacating, its content still coming", rsVacating, rsApproaching, "coming ", false},
      {"vacating, a move passing through", rsVacating, rsThroughMove, "through", false},
      {"loco changing ends", rsLocoChangingEnds, rsEmpty, "moving ", true},
      {"vacating, its content in no state a cell knows", rsVacating, rsCollieryLoading, "oddity ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    canvas().ClearRecord();
    ClearRoad(kPlatform);
    // The approach entry is cleared too, so one case's approach state cannot leak into the next.
    ClearRoad(ApproachEntryOf(kPlatform));
    Roads.RoadState.Write(kPlatform) = c.st;
    Roads.RoadState.Write(ApproachEntryOf(kPlatform)) = c.approach;
    DrawRoadStatusCell(kPlatform, kCol, kRow, kElement);
    EXPECT_EQ(Text(kMiddle, 7), c.middle);
    // End lines, and the middle's own line for an empty approach.
    size_t lines = (c.endLines ? 2u : 0u) + (c.approach == rsEmpty && c.st == rsApproaching ? 1u : 0u);
    EXPECT_EQ(Lines().size(), lines);
    if (!c.endLines) {
      // With no end lines, end 1 is drawn as a road-end glyph in text instead.
      EXPECT_EQ(CharAt(kMark1), E);
    }
  }
}

TEST_F(RoadCellsTest, ATrainApproachingShowsItsEndsFromTheApproachButNoCouplingSigns) {
  const int32_t approach = ApproachEntryOf(kPlatform);
  const int32_t a = Arrival(27, 590, 14, 0);
  Roads.RoadState.Write(kPlatform) = rsApproaching;
  Roads.RoadTimer.Write(kPlatform) = 4;
  Roads.RoadState.Write(approach) = rsArrival;
  Roads.RoadOccupant.Write(approach) = a;
  CoupledLoco(approach, 1);
  // The platform's own coupling flag is ignored while the train is approaching, so no "+" appears
  // beside its engine.
  Roads.RoadEndCoupled.Write(kPlatform)[1] = true;  // left from the train before; not shown
  DrawRoadStatusCell(kPlatform, kCol, kRow, kElement);
  EXPECT_EQ(Text(kCol, 17), Glyphs(" # {   9.50a # # "));
  EXPECT_EQ(TextAt(kMark2), kGreen);  // on its way in, it does not terminate there yet
}

// --------------------------------------------------------------- two parts

TEST_F(RoadCellsTest, TwoTrainsOnOneRoadShowAPartEach) {
  // The northbound departure at 605 is the first occupant, and a southbound one at 604 is the
  // second. Each part shows its time, its engine and its sign.
  StandingDeparture(kPlatform, 605, 0, 4, dsReady);
  const int32_t south = Departure(27, 604, 14, 0);
  Departures.DepState.Write(south) = dsReady;
  Roads.RoadOccupant2.Write(kPlatform) = south;
  Roads.RoadState2.Write(kPlatform) = rsDeparture;
  CoupledLoco(kPlatform, 1);
  CoupledLoco(kPlatform, 2);

  DrawRoadCellTwoParts(kPlatform, kCol, kRow, kElement);
  // The layout is an end mark, an engine, a sign, the five-character time and ":" at offset 8,
  // mirrored for part 2. Offset 8 is silver.
  EXPECT_EQ(Text(kCol, 17), Glyphs("#{+10.05:10.04+}#"));
  EXPECT_EQ(TextAt(kCol + 1), kGreen);
  EXPECT_EQ(TextAt(kCol + 15), kGreen);
  EXPECT_EQ(TextAt(kCol + 8), kSilver);

  // A joined departure has its end block on the inner side of its time,
  // and shows no engine of its own.
  Roads.RoadState.Write(kPlatform) = rsJoinedDeparture;
  DrawRoadCellTwoParts(kPlatform, kCol, kRow, kElement);
  EXPECT_EQ(Text(kCol, 17), Glyphs("10.05##+:10.04+}#"));
  EXPECT_EQ(TextAt(kCol + 6), kRed);  // coupled to a train that is not the engine's
}

TEST_F(RoadCellsTest, AChainReadyForOneDepartureShowsItsLengthInPlaceOfASecondPart) {
  const int32_t d = Departure(4, 650, 20, 10);
  const int32_t p1 = Portion(0, 0, d, psReady);
  const int32_t p2 = Portion(0, 0, d, psReady);
  const int32_t p3 = Portion(0, 0, d, psReady);
  // The third list breaks the chain after p1, unlike the all-coupled call at the end. The head
  // part then shows the departure's time, and the second part shows the chain's length, 3, in
  // brackets.
  Stock(kYardSiding, {p1, p2, p3}, {p1});
  CoupledLoco(kYardSiding, 2);
  Roads.RoadEndCoupleTimer.Write(kYardSiding)[2] = 2;

  DrawRoadCellTwoParts(kYardSiding, kCol, kRow, kElement);
  EXPECT_EQ(Text(kCol, 17), Glyphs("## 10.50 ( 3) +##"));
  EXPECT_EQ(TextAt(kCol + 1), kYellow);
  // The end-2 coupling timer of 2 turns both that end's sign and its mark magenta.
  EXPECT_EQ(TextAt(kCol + 14), kMagenta);  // the coupling at end 2 changes
  EXPECT_EQ(TextAt(kCol + 15), kMagenta);

  // The head's part marks only an engine that leaves by end 1: the engine
  // of a southbound train, coupled at end 2, shows as a plain coupled loco.
  const int32_t south = Departure(27, 650, 20, 10);
  const int32_t s1 = Portion(0, 0, south, psReady);
  const int32_t s2 = Portion(0, 0, south, psReady);
  const int32_t s3 = Portion(0, 0, south, psReady);
  Departures.DepPortionCount.Write(south) = 2;  // the rear two make it up
  Stock(kYardSiding, {s1, s2, s3}, {s1});
  // The timer is cleared so that end 2's colour now reflects only whose engine the loco is.
  Roads.RoadEndCoupleTimer.Write(kYardSiding)[2] = 0;
  DrawRoadCellTwoParts(kYardSiding, kCol, kRow, kElement);
  EXPECT_EQ(Text(kCol + 8, 6), " ( 3) ");
  EXPECT_EQ(CharAt(kCol + 15), E);
  EXPECT_EQ(TextAt(kCol + 15), kRed);

  // All coupled, the chain is one train: the ordinary cell.
  Stock(kYardSiding, {p1, p2, p3});
  DrawRoadCellTwoParts(kYardSiding, kCol, kRow, kElement);
  EXPECT_EQ(Text(kMiddle, 7), " 10.50 ");
}

TEST_F(RoadCellsTest, AChainNotReadyShowsItsHeadAndItsTail) {
  // Three portions of traffic types 3, 4 and 5. The two-part cell shows only the head's name and
  // the tail's name, joined by "-".
  const int32_t general = Portion(0, TrafficRecord(20, 3), 0, psAwaitingWork);
  const int32_t middle = Portion(0, TrafficRecord(20, 4), 0, psAwaitingWork);
  const int32_t coal = Portion(0, TrafficRecord(20, 5), 0, psAwaitingWork);
  Stock(kYardSiding, {general, middle, coal});
  DrawRoadCellTwoParts(kYardSiding, kCol, kRow, kElement);
  EXPECT_EQ(Text(kCol, 17), Glyphs("## Genl - Coal ##"));

  // Not coupled to the next, the parts are told apart by ":".
  Portions.PortionCoupled.Write(general) = false;
  DrawRoadCellTwoParts(kYardSiding, kCol, kRow, kElement);
  EXPECT_EQ(CharAt(kCol + 8), ':');

  // The head coupled to the next, but its run makes up a departure: ":" too.
  const int32_t d = Departure(4, 650, 20, 10);
  const int32_t p1 = Portion(0, 0, d, psReady);
  const int32_t p2 = Portion(0, 0, d, psReady);
  // p1 and p2 are ready for d, and the chain breaks after p2. The head part shows d's time, then
  // ":", then the traffic behind.
  Stock(kYardSiding, {p1, p2, Portion(0, TrafficRecord(20, 3), 0, psAwaitingWork)}, {p2});
  DrawRoadCellTwoParts(kYardSiding, kCol, kRow, kElement);
  EXPECT_EQ(Text(kCol, 17), Glyphs("## 10.50: Genl ##"));
}

TEST_F(RoadCellsTest, PartsOfNothingKnownStayWithinTheirCellsAndLeaveTheCodeInPlace) {
  Stock(kYardSiding, {Portion(0, 0, 0, psNotArrived), Portion(0, 0, 0, psNotArrived)});
  DrawRoadCellThenCode(kYardSiding, kCol, kRow, kElement);
  // Each unknown part fits its seven columns as "   bit", and the code DY6 still starts at column
  // 17 of the cell.
  EXPECT_EQ(Text(kCol, 21), "    bit -    bit DY6 ");
}

// ------------------------------------------------------------ road codes

TEST_F(RoadCellsTest, TheCodeStandsBeforeOrAfterTheCellOnDarkBlueWhenReachable) {
  DrawRoadCellThenCode(kPlatform, kCol, kRow, kElement);
  EXPECT_EQ(Text(kCol + 17, 3), "P10");
  // Drawn after the cell, the code is green on black, as shown here with no current move set.
  ExpectColour(kCol + 17, 3, kGreen);
  EXPECT_EQ(BackAt(kCol + 17), kBlack);

  canvas().ClearRecord();
  MoveCommand.CurrentRoad = 1;  // a move from DU may go to P10
  // Drawn first, the code pushes the cell three columns right. The track line then runs from
  // CellLeft(13) + 1 = 97 to CellLeft(30) = 232, and only the code's cells get the reachable blue
  // background.
  DrawRoadCodeThenCell(kPlatform, kCol, kRow, kElement);
  EXPECT_EQ(Text(kCol, 3), "P10");
  EXPECT_EQ(BackAt(kCol), kReachableBlue);
  EXPECT_EQ(BackAt(kCol + 3), kBlack);
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_EQ(Lines()[0].from.x, CellLeft(kCol + 3) + 1);
  EXPECT_EQ(Lines()[0].to.x, CellLeft(kCol + 20));
}

// ------------------------------------------------------------ compact cells

TEST_F(RoadCellsTest, CompactCellsShowTheirRoadInTenCells) {
  struct Case {
    const char* name;
    int32_t road;
    std::function<void()> setUp;
    std::string text;
    // Columns from kCol with the colour each must have.
    std::vector<std::pair<int32_t, Colour>> colours;
  };
  // Computed before the table so the lambdas can capture the indices by value.
  const int32_t approach10 = ApproachEntryOf(10);
  const int32_t approach106 = ApproachEntryOf(kRunningLine);
  // The setups show where the code goes: road 10 puts it at the right, roads 11 and 9 at the left,
  // and road 21 after the cell whatever it holds. Every occupied cell draws its content between
  // two end marks.
  const Case cases[] = {
      {"empty, pointing right", 10, [] {}, "       AU1", {{7, kGreen}}},
      {"empty, pointing left", 11, [] {}, "AD1       ", {}},
      {"empty, code always first", 9, [] {}, "SYN       ", {}},
      {"a departure northwards",
       10,
       [] {
         StandingDeparture(10, 601, 0, 4, dsReady);
         CoupledLoco(10, 1);
       },
       Glyphs("AU1{10.01#"),
       {{3, kGreen}, {4, kYellow}, {9, kBlack}}},
      {"one light engine, code always after",
       21,
       [] { StandLoco(21, 2); },
       Glyphs("# LE  #SLC"),
       {{0, kCyan}, {6, kBlack}}},
      {"two light engines",
       21,
       [] {
         StandLoco(21, 2);
         StandLoco(21, 4);
       },
       Glyphs("# LE2 #SLC"),
       {{0, kCyan}, {6, kCyan}}},
      {"an uncoupled outer loco shows its own colour",
       21,
       [] {
         const int32_t outer = StandLoco(21, 1);
         Locos.LocoWatering[outer] = true;
         StandLoco(21, 2);
       },
       Glyphs("# LE2 #SLC"),
       {{0, kMagenta}}},
      {"a light engine approaching a road that points nowhere",
       kRunningLine,
       [approach106] {
         Roads.RoadState.Write(kRunningLine) = rsApproaching;
         Roads.RoadTimer.Write(kRunningLine) = 2;
         StandLoco(approach106, 2);
       },
       Glyphs("#shunt#UM1"),
       {{0, kCyan}, {1, kSilver}}},
      {"a passenger train about to arrive southwards",
       10,
       [approach10] {
         Roads.RoadState.Write(10) = rsApproaching;
         Roads.RoadTimer.Write(10) = 2;
         Roads.RoadState.Write(approach10) = rsArrival;
         Roads.RoadOccupant.Write(approach10) = Arrival(4, 590, 14, 0);
       },
       Glyphs("#  >> #AU1"),
       {{3, kMagenta}, {4, kMagenta}}},
      {"a northbound freight arriving",
       11,
       [] {
         const int32_t approach = ApproachEntryOf(11);
         Roads.RoadState.Write(11) = rsApproaching;
         Roads.RoadTimer.Write(11) = 2;
         Roads.RoadState.Write(approach) = rsArrival;
         Roads.RoadOccupant.Write(approach) = Arrival(27, 590, 14, 10);
       },
       Glyphs("AD1# <<  #"),
       {{5, kHighlightText}}},
      {"locos arriving",
       kRunningLine,
       [] { Roads.RoadState.Write(kRunningLine) = rsLocoArriving; },
       Glyphs("# LE  #UM1"),
       {}},
      {"passed over by a train",
       kRunningLine,
       [approach106] {
         Roads.RoadState.Write(kRunningLine) = rsThroughMove;
         Roads.RoadState.Write(approach106) = rsDeparture;
         Roads.RoadOccupant.Write(approach106) = Departure(4, 605, 14, 0);
       },
       Glyphs("UM1 10.05 "),
       {}},
      {"passed over by a light engine",
       kRunningLine,
       [] { Roads.RoadState.Write(kRunningLine) = rsThroughMove; },
       Glyphs(" thru  UM1"),
       {}},
      {"a loco changing ends",
       kRunningLine,
       [] {
         Roads.RoadState.Write(kRunningLine) = rsLocoChangingEnds;
         StandLoco(kRunningLine, 2);
       },
       Glyphs("#move #UM1"),
       {}},
      {"stock for a pseudo-departure",
       21,
       [] { Stock(21, {Portion(0, 0, PseudoDeparture(1, 9), psReady)}); },
       Glyphs("#viaIV#SLC"),
       {{0, kYellow}}},
      {"a portion for no departure", 21, [] { Stock(21, {Portion(0, 0, 0, psInTrain)}); }, Glyphs("# bit #SLC"), {}},
      {"a state with no meaning here", 21, [] { Roads.RoadState.Write(21) = rsJoinedDeparture; }, Glyphs("# odd #SLC"), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    canvas().ClearRecord();
    // The road and its approach are both cleared, and the record emptied, so no earlier setup or
    // drawing affects the text read back.
    ClearRoad(c.road);
    ClearRoad(ApproachEntryOf(c.road));
    c.setUp();
    DrawRoadCompactCell(c.road, kCol, kRow, kElement);
    EXPECT_EQ(Text(kCol, 10), c.text);
    // The offsets are counted from kCol. An empty list checks text only.
    for (const auto& [offset, colour] : c.colours) EXPECT_EQ(TextAt(kCol + offset), colour) << "offset " << offset;
  }
}

TEST_F(RoadCellsTest, ACompactCellOfAnEmptyRoadIsOneTrackLineInTheColourOfItsElement) {
  for (int32_t steps : {0, 7}) {
    SCOPED_TRACE(steps);
    canvas().ClearRecord();
    // With the timer at 0 the lines are yellow, and with 7 steps running they are red.
    RouteElements.ElementTimer.Write(kElement) = steps;
    DrawRoadCompactCell(10, kCol, kRow, kElement);
    // Three lines cover the empty compact cell: from CellLeft(10) + 1 = 73, from CellLeft(11) + 1
    // = 81, and ending at CellLeft(17) = 128.
    ASSERT_EQ(Lines().size(), 3u);
    EXPECT_EQ(Lines()[0].from.x, CellLeft(kCol) + 1);
    EXPECT_EQ(Lines()[1].from.x, CellLeft(kCol + 1) + 1);
    EXPECT_EQ(Lines()[2].to.x, CellLeft(kCol + 7));
    for (const DrawnLine& line : Lines()) EXPECT_EQ(line.colour, steps == 0 ? kYellow : kRed);
  }

  // A road passed over by a move keeps its ends red whatever the element.
  canvas().ClearRecord();
  RouteElements.ElementTimer.Write(kElement) = 0;
  // A through move leaves two lines, both red even though the element timer is 0.
  Roads.RoadState.Write(10) = rsThroughMove;
  DrawRoadCompactCell(10, kCol, kRow, kElement);
  ASSERT_EQ(Lines().size(), 2u);
  for (const DrawnLine& line : Lines()) EXPECT_EQ(line.colour, kRed);
}

TEST_F(RoadCellsTest, ACompactEndMarkIsMagentaWhileACouplingThereChanges) {
  StandingDeparture(10, 605, 0, 4, dsReady);
  CoupledLoco(10, 1);
  // Only the outer coupling timer of end 1 runs. The inner engine's mark still turns magenta, and
  // the mark at offset 9 stays black.
  Roads.RoadEndOuterCoupleTimer.Write(10)[1] = 1;
  DrawRoadCompactCell(10, kCol, kRow, kElement);
  EXPECT_EQ(CharAt(kCol + 3), L);
  EXPECT_EQ(TextAt(kCol + 3), kMagenta);
  EXPECT_EQ(TextAt(kCol + 9), kBlack);
}

}  // namespace
