/*
 * Checks the description shown for the road under the move command. The state text goes on row 30,
 * the loco line and long right-hand text on row 31, and the hint plus a short right-hand text on
 * row 32, alongside Origin.RightText and Origin.Hint. The fixture's Describe sets the current
 * road, takes the origin snapshot and runs DescribeOriginRoad in that order, so each call reads
 * the tables as the test just left them. Rows and cells are read back from the fixture's text
 * canvas.
 */
#include "ui/commands/road_description.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/services/text_screen.h"
#include "core/tables/game_state.h"
#include "ui/commands/command_fixture.h"
#include "ui/commands/origin_snapshot.h"
#include "ui/screens/diagram_primitives.h"

class RoadDescriptionTest : public CommandCycleTest {
 protected:
  void Describe(int32_t road) {
    MoveCommand.CurrentRoad = road;
    TakeOriginSnapshot(road);
    DescribeOriginRoad();
  }
};

TEST_F(RoadDescriptionTest, AParcelsArrivalAtItsPlatformShowsItsCoachesAndWhenItIsReady) {
  const int32_t a = Arrival(3, 610, 14, 5);
  Arrivals.ArrCoaches.Write(a) = 7;
  Arrivals.ArrFirstPortion.Write(a) = Portion(a, 0, 0, psAwaitingWork);
  Occupy(68, rsArrival, a);
  Roads.RoadTimer.Write(68) = 5;
  Describe(68);
  // The row begins with the arrival's time, place and coach count; only the first 30 characters
  // are compared, and the next check finds what it forms.
  EXPECT_EQ(Row(30).substr(0, 30), std::string("10.10 at Station from Perth (P 7)").substr(0, 30));
  EXPECT_NE(Row(30).find("(P 7), forms"), std::string::npos) << Row(30);
  // Worked: the timer of 5 rounds up to 2 minutes at three steps per minute.
  const std::string ready = "Will be ready in 2 minutes";
  // A long right-hand text ends one column short of the last but one.
  const int start = TextScreen.ScreenCols - 1 - static_cast<int>(ready.size());
  EXPECT_EQ(canvas().RowText(31).substr(start - 1, ready.size()), ready);
  // The ready text is yellow and the cell before it is blank.
  EXPECT_EQ(canvas().At(start, 31).text, kYellow);
  EXPECT_EQ(canvas().At(start - 1, 31).ch, ' ');
}

TEST_F(RoadDescriptionTest, TimesAreWholeMinutesWithOneMinuteSingular) {
  struct TMinutes {
    int32_t steps;
    std::string text;
  };
  // Steps become minutes rounded up at three per minute: 1 and 3 give 1, 4 and 6 give 2, and 7
  // gives 3; only 1 is singular.
  for (const TMinutes& c : std::vector<TMinutes>{{1, "1 minute"}, {3, "1 minute"}, {4, "2 minutes"}, {6, "2 minutes"},
                                                 {7, "3 minutes"}}) {
    SCOPED_TRACE(c.steps);
    const int32_t a = Arrival(3, 610, 14, 0);
    Occupy(68, rsArrival, a);
    Roads.RoadTimer.Write(68) = c.steps;
    Describe(68);
    EXPECT_EQ(Origin.RightText, "Will be ready in " + c.text);
    // On its way in: where it will be and when.
    Roads.RoadState.Write(68) = rsApproaching;
    Roads.RoadState.Write(ApproachEntryOf(68)) = rsArrival;
    Roads.RoadOccupant.Write(ApproachEntryOf(68)) = a;
    Describe(68);
    EXPECT_EQ(Origin.RightText, "Will reach PL9 in " + c.text);
  }
}

TEST_F(RoadDescriptionTest, AnEntryRoadWithNothingWithinTheHourOffersNoLoco) {
  // Whichever slot the arrival's loco stands in, by the side it comes from.
  for (int32_t slot = 1; slot <= 4; ++slot) {
    SCOPED_TRACE(slot);
    ArrivalAfterTheHourOnDu(slot);
    Describe(1);
    EXPECT_EQ(Row(30), "Nothing in next hour");
    // The arrival's loco is not offered: its snapshot slot stays 0.
    EXPECT_EQ(Origin.Slot[slot], 0);
  }
  // An arrival at 660 on road 1 is described instead of the empty-hour line.
  Roads.RoadOccupant.Write(1) = Arrival(3, 660, 12, 0);
  Describe(1);
  EXPECT_NE(Row(30), "Nothing in next hour");
}

TEST_F(RoadDescriptionTest, CollieryLoadingByItsTimer) {
  struct TColliery {
    int32_t timer;
    std::string text;
  };
  // Timer 0 waits for empties and 200 is still preparing. Timers 1 and 199 count down in minutes,
  // rounded up at three steps each, padded to two columns and always plural: 199 gives 67.
  for (const TColliery& c : std::vector<TColliery>{{0, "Waiting for empties"},
                                                   {1, "Coal loading, ready in  1 minutes"},
                                                   {199, "Coal loading, ready in 67 minutes"},
                                                   {200, "Preparing to load"}}) {
    SCOPED_TRACE(c.timer);
    Occupy(9, rsCollieryLoading, Portion(0, 0, 0, psReady));
    Roads.RoadTimer.Write(9) = c.timer;
    Describe(9);
    EXPECT_EQ(Row(30), c.text);
  }
}

TEST_F(RoadDescriptionTest, OtherStatesByTheirText) {
  Occupy(68, rsThroughMove, 1);
  Describe(68);
  EXPECT_EQ(Row(30), "Through movement");
  Occupy(68, rsLocoChangingEnds, 1);
  Describe(68);
  // A state without its own text shows its number instead.
  EXPECT_EQ(Row(30), "Unexpected status 9");
  Occupy(68, rsEmpty, 1);
  // An empty road with a loco on it reads as a light engine.
  PutLoco(68, 2, Loco(14));
  Describe(68);
  EXPECT_EQ(Row(30), "Light engine");
}

TEST_F(RoadDescriptionTest, TheLocoLineJoinsCoupledLocosWithPlus) {
  struct TLine {
    const char* name;
    int32_t road;
    std::array<bool, 5> locos;
    bool o1, o2;
    std::string separators;
  };
  // '+' joins locos coupled at their outer end and ':' separates the rest. With slots 1 to 3
  // filled and o1 set, that gives "+:". On shed road 136 the flag is ignored and the separator
  // stays ':'.
  const std::vector<TLine> cases = {
      {"coupled at end 2", 68, {false, false, false, true, true}, false, true, "+"},
      {"uncoupled at end 2", 68, {false, false, false, true, true}, false, false, ":"},
      {"coupled at end 1, one at end 2", 68, {false, true, true, true, false}, true, false, "+:"},
      {"ends apart", 68, {false, true, false, false, true}, false, false, ":"},
      {"a shed road", 136, {false, false, false, true, true}, false, true, ":"},
  };
  for (const TLine& c : cases) {
    SCOPED_TRACE(c.name);
    Roads.RoadLocoSlots.Write(c.road) = {};
    for (int32_t s = 1; s <= 4; ++s) {
      if (c.locos[s]) Roads.RoadLocoSlots.Write(c.road)[s] = Loco(14, "63A");
    }
    Roads.RoadEndOuterCoupled.Write(c.road) = {false, c.o1, c.o2};
    MoveCommand.CurrentRoad = c.road;
    TakeOriginSnapshot(c.road);
    ClearScreen();
    WriteOriginLocoLine();
    // Each loco is its 7-cell tag, its shed and its class: 17 cells.
    const std::string line = canvas().RowText(31);
    std::string separators;
    // Separators sit after each 17-cell loco, at cells 17, 35 and so on, and collection stops at
    // the first blank.
    for (size_t at = 17; at < line.size() && line[at] != ' '; at += 18) separators += line[at];
    EXPECT_EQ(separators, c.separators) << line;
    EXPECT_NE(line.find(" 63A LM 5 "), std::string::npos);
  }
}

TEST_F(RoadDescriptionTest, AHintAndAShortRightHandTextShareTheBottomRow) {
  MoveCommand.CurrentRoad = 68;
  TakeOriginSnapshot(68);
  Origin.Hint = " Water loco";
  Origin.RightText = "Ready";
  ShowRightHandText();
  // The short text fits beside the hint on row 32 and is drawn black on yellow.
  EXPECT_EQ(canvas().RowText(32).substr(16, 5), "Ready");
  EXPECT_EQ(canvas().At(17, 32).back, kYellow);
  EXPECT_EQ(canvas().At(17, 32).text, kBlack);
}

TEST_F(RoadDescriptionTest, ADepartureCoupledAtItsLeadingEndGetsItsHint) {
  const int32_t booked = Loco(14, "63A");
  const int32_t other = Loco(14, "64A");
  // Southbound from the Station: the loco at end 2 works it.
  const int32_t d = Departure(27, 620, 14, 0);
  Departures.DepLoco.Write(d) = booked;
  Occupy(68, rsDeparture, d);
  PutLoco(68, 3, other);
  // Coupled at end 2, the other shed's loco is judged, so the hint asks to check it.
  Roads.RoadEndCoupled.Write(68)[2] = true;
  Describe(68);
  EXPECT_EQ(Origin.Hint, " Check loco");
  // The hint is also written at the start of row 32 on a yellow background.
  EXPECT_EQ(canvas().RowText(32).substr(0, 11), " Check loco");
  EXPECT_EQ(canvas().At(2, 32).back, kYellow);
  // Uncoupled: no judgement of the loco yet.
  Roads.RoadEndCoupled.Write(68)[2] = false;
  Describe(68);
  EXPECT_EQ(Origin.Hint, "");
}
