#include "ui/info/coupling_page.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/rules/builders.h"
#include "core/rules/game_reset.h"
#include "core/rules/rules_fixture.h"
#include "core/services/text_screen.h"
#include "core/tables/game_state.h"
#include "platform/headless/headless_platform.h"
#include "ui/info/info_pages.h"
#include "ui/info/info_window.h"
#include "ui/screens/diagram_primitives.h"

namespace {

using platform::MouseButton;
using platform::headless::HeadlessModalWindow;

constexpr int32_t kPlatformPL5 = 70;
constexpr int32_t kPlatformPL3 = 72;

// The rules' fixture with the info window bound to a double, its pages (the
// coupling page among them) bound and the display ready: 8 x 16 pixel cells,
// so page line L is window row L.
class CouplingPageTest : public RulesTest {
 protected:
  CouplingPageTest() {
    Reset();
    BindInfoWindow(info);
    BindInfoPages();
    Loop.DisplayReady = true;
  }
  ~CouplingPageTest() override { Reset(); }

  static void Reset() {
    InfoWindow = TInfoWindow{};
    InfoWindowHooks = TInfoWindowHooks{};
    CouplingPage = TCouplingPage{};
  }

  // A loco of class LM 5 (shed 63A, facing end 1) in slot slot of road.
  static int32_t LocoIn(int32_t road, int32_t slot) {
    const int32_t l = Loco(14);
    Roads.RoadLocoSlots.Write(road)[slot] = l;
    Locos.LocoLocation.Write(l) = road;
    return l;
  }

  // n ready portions of departure d (0: none), each of length 4.
  static std::vector<int32_t> ReadyPortions(int32_t n, int32_t d = 0) {
    std::vector<int32_t> made;
    for (int32_t i = 0; i < n; ++i) made.push_back(Portion(0, 0, d, psReady, 4));
    return made;
  }

  // The page opened on road; during clicks the player clicks on page line
  // after line, and after that check runs with the page still up.
  void Open(int32_t road, std::vector<int32_t> clicks = {}, std::function<void()> check = {}) {
    info.WhileShown([this, clicks, check] {
      for (int32_t line : clicks) ClickLine(line);
      if (check) check();
    });
    OpenCouplingPage(road);
  }
  void ClickLine(int32_t line) {
    info.PlayerMouseDown(MouseButton::Left, 20, (line - 1) * TextScreen.CellHeight + TextScreen.CellHeight / 2);
  }

  std::string Mark(int32_t line) { return info.Recording().RowText(line, 2, 3); }
  std::string Line(int32_t row) { return info.Recording().TrimmedRow(row); }
  const platform::headless::Cell& At(int32_t col, int32_t row) { return info.Recording().At(col, row); }

  HeadlessModalWindow info;
};

// Road PL5: locos in slots 1, 2 (end 1) and 3 (end 2), both couplings at
// end 1 made, the inner one at end 2 not; three portions of stock coupled
// throughout. Page lines: 1 loco, 2 its mark, 3 loco, 4 its mark, 5..7 the
// portions with the marks between them on 6 and 7, 10 the mark and the loco
// at end 2.
class CouplingLayoutTest : public CouplingPageTest {
 protected:
  CouplingLayoutTest() {
    LocoIn(kPlatformPL5, 1);
    LocoIn(kPlatformPL5, 2);
    LocoIn(kPlatformPL5, 3);
    Roads.RoadEndOuterCoupled.Write(kPlatformPL5)[1] = true;
    Roads.RoadEndCoupled.Write(kPlatformPL5)[1] = true;
    // Due in half an hour: closing the page forms nothing.
    d = Departure(4, Clock.GameTime + 30, 14, 4);
    chain = ReadyPortions(3, d);
    Stock(kPlatformPL5, chain);
  }

 public:
  struct TState {
    bool outer1, inner1, inner2;
    int32_t outerTimer1, innerTimer1, innerTimer2;
    bool p1, p2;
    bool operator==(const TState&) const = default;
  };

 protected:
  TState State() const {
    const auto& r = Roads;
    return {r.RoadEndOuterCoupled[kPlatformPL5][1], r.RoadEndCoupled[kPlatformPL5][1],
            r.RoadEndCoupled[kPlatformPL5][2],      r.RoadEndOuterCoupleTimer[kPlatformPL5][1],
            r.RoadEndCoupleTimer[kPlatformPL5][1],  r.RoadEndCoupleTimer[kPlatformPL5][2],
            Portions.PortionCoupled[chain[0]],      Portions.PortionCoupled[chain[1]]};
  }

  int32_t d = 0;
  std::vector<int32_t> chain;
};

inline void PrintTo(const CouplingLayoutTest::TState& s, std::ostream* os) {
  *os << "{" << s.outer1 << s.inner1 << s.inner2 << " " << s.outerTimer1 << s.innerTimer1 << s.innerTimer2 << " "
      << s.p1 << s.p2 << "}";
}

TEST_F(CouplingLayoutTest, PageShowsLocosPortionsAndMarksLeftToRight) {
  Open(kPlatformPL5);
  EXPECT_EQ(info.Caption(), "Contents of location PL5 (from left to right)");
  EXPECT_EQ(info.HelpContext(), 221);
  EXPECT_EQ(InfoWindow.InfoPage, ipCouplingPage);
  const std::string tag = std::string(1, kLocoFacingLeftGlyph);
  EXPECT_EQ(Line(1), std::string(6, ' ') + tag + "61000a LM 5  63A");
  EXPECT_EQ(Line(3), std::string(6, ' ') + tag + "61001a LM 5  63A");
  EXPECT_EQ(Line(10).substr(5), tag + "61002a LM 5  63A");
  const char* marks[] = {"   ", " + ", "   ", " + ", "   ", " + ", " + ", "   ", "   ", "   "};
  for (int32_t line = 1; line <= 10; ++line) EXPECT_EQ(Mark(line), marks[line - 1]) << line;
  for (int32_t line : {2, 4, 6, 7, 10}) {
    EXPECT_EQ(At(3, line).back, kBrown) << line;
    EXPECT_EQ(At(3, line).text, kWhite) << line;
  }
  for (int32_t line : {5, 6, 7}) EXPECT_EQ(Line(line).substr(5), "(4) part of 10.30 to Perth via PE") << line;
  EXPECT_EQ(Line(8), "");
  EXPECT_EQ(CouplingPage.CoupleLineOuter1, 2);
  EXPECT_EQ(CouplingPage.CoupleLineInner1, 4);
  EXPECT_EQ(CouplingPage.CoupleFirstLine1, 5);
  EXPECT_EQ(CouplingPage.CouplePortionCount1, 3);
  EXPECT_EQ(CouplingPage.CoupleLineInner2, 10);
  EXPECT_EQ(CouplingPage.CoupleLineOuter2, 0);
  EXPECT_EQ(CouplingPage.CoupleLastLine, 10);
}

TEST_F(CouplingLayoutTest, ClickOnAMarkChangesThatCouplingAndNothingElseDoes) {
  const TState start = State();
  struct Case {
    int32_t line;
    TState whileUp;  // the game state with the page still up
    TState closed;   // after the page has closed
    const char* mark;
  };
  // Loco couplings wait for the close and then count down; portion couplings
  // change at once.
  const Case cases[] = {
      {2, start, {false, true, false, 3, 0, 0, true, true}, "   "},
      {4, start, {true, false, false, 0, 3, 0, true, true}, "   "},
      {10, start, {true, true, true, 0, 0, 3, true, true}, " + "},
      {6, {true, true, false, 0, 0, 0, false, true}, {true, true, false, 0, 0, 0, false, true}, "   "},
      {7, {true, true, false, 0, 0, 0, true, false}, {true, true, false, 0, 0, 0, true, false}, "   "},
      {1, start, start, "   "},
      {3, start, start, "   "},
      {5, start, start, "   "},
      {8, start, start, "   "},
      {9, start, start, "   "},
      {11, start, start, "   "},
      {0, start, start, "   "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Roads.RoadEndOuterCoupled.Write(kPlatformPL5)[1] = true;
    Roads.RoadEndCoupled.Write(kPlatformPL5)[1] = true;
    Roads.RoadEndCoupled.Write(kPlatformPL5)[2] = false;
    Roads.RoadEndOuterCoupleTimer.Write(kPlatformPL5)[1] = 0;
    Roads.RoadEndCoupleTimer.Write(kPlatformPL5)[1] = 0;
    Roads.RoadEndCoupleTimer.Write(kPlatformPL5)[2] = 0;
    Portions.PortionCoupled.Write(chain[0]) = true;
    Portions.PortionCoupled.Write(chain[1]) = true;
    TState up{};
    std::string mark;
    Open(kPlatformPL5, {c.line}, [&] {
      up = State();
      mark = c.line >= 1 ? Mark(c.line) : "   ";
    });
    EXPECT_EQ(up, c.whileUp);
    EXPECT_EQ(State(), c.closed);
    // The page was painted again after the click.
    EXPECT_EQ(mark, c.mark);
    EXPECT_EQ(Roads.RoadState[kPlatformPL5], rsStock);
  }
}

TEST_F(CouplingLayoutTest, CouplingWithItsCountdownRunningCannotBeChanged) {
  Roads.RoadEndCoupleTimer.Write(kPlatformPL5)[1] = 2;
  std::string before, after;
  Colour colour{};
  Open(kPlatformPL5, {}, [&] {
    before = Mark(4);
    ClickLine(4);
    ClickLine(4);
    ClickLine(4);
    after = Mark(4);
    colour = At(3, 4).text;
  });
  EXPECT_EQ(before, " + ");
  EXPECT_EQ(after, " + ");
  EXPECT_EQ(colour, kMagenta);
  EXPECT_EQ(At(3, 4).back, kBrown);
  EXPECT_TRUE(Roads.RoadEndCoupled[kPlatformPL5][1]);
  EXPECT_EQ(Roads.RoadEndCoupleTimer[kPlatformPL5][1], 2);

  // Once it has run out, the same click changes it.
  Roads.RoadEndCoupleTimer.Write(kPlatformPL5)[1] = 0;
  Open(kPlatformPL5, {4});
  EXPECT_FALSE(Roads.RoadEndCoupled[kPlatformPL5][1]);
  EXPECT_EQ(Roads.RoadEndCoupleTimer[kPlatformPL5][1], 3);
}

TEST_F(CouplingLayoutTest, ClosingWithNoChangeStartsNoCountdown) {
  const TState start = State();
  Open(kPlatformPL5);
  EXPECT_EQ(State(), start);
  // Clicking a mark twice is no change either.
  Open(kPlatformPL5, {4, 4, 2, 2, 10, 10});
  EXPECT_EQ(State(), start);
  EXPECT_EQ(Roads.RoadEndOuterCoupleTimer[kPlatformPL5][2], 0);
}

TEST_F(CouplingPageTest, OuterLocoAtEndTwoHasTheLastMark) {
  LocoIn(kPlatformPL5, 4);
  Roads.RoadEndOuterCoupled.Write(kPlatformPL5)[2] = true;
  Open(kPlatformPL5, {}, [&] {
    // Empty road: line 1 "Train type 0", then a gap, the slot 3 line and the
    // outer loco's mark below it.
    EXPECT_EQ(CouplingPage.CoupleLineInner2, 0);
    EXPECT_EQ(CouplingPage.CoupleLineOuter2, 4);
    EXPECT_EQ(CouplingPage.CoupleLastLine, 4);
    EXPECT_EQ(Mark(4), " + ");
    ClickLine(4);
  });
  EXPECT_FALSE(Roads.RoadEndOuterCoupled[kPlatformPL5][2]);
  EXPECT_EQ(Roads.RoadEndOuterCoupleTimer[kPlatformPL5][2], 3);
}

TEST_F(CouplingPageTest, OccupantsAreDescribedByTheRoadState) {
  const int32_t a = Arrival(4, 630, 14, 4, 999, "Perth");
  const int32_t d = Departure(4, 640, 14, 4, "Perth");
  struct Case {
    TRoadState state;
    int32_t occupant;
    const char* text;
  };
  const Case cases[] = {
      {rsEmpty, 0, "Train type 0"},
      {rsArrival, a, "10.30 arrival at Station from Perth (B)"},
      {rsDeparture, d, "10.40 from Station (B) to Perth via PE"},
      {rsJoinedDeparture, d, "10.40 from Station (B) to Perth via PE"},
      {rsTurning, 0, "Departure ready shortly"},
      {rsApproaching, 0, "Train type 6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Roads.RoadState.Write(kPlatformPL5) = c.state;
    Roads.RoadOccupant.Write(kPlatformPL5) = c.occupant;
    Open(kPlatformPL5);
    EXPECT_EQ(Line(1), std::string(6, ' ') + c.text);
  }
  // A second occupant follows the first after " :  " at column 2.
  Roads.RoadState.Write(kPlatformPL5) = rsArrival;
  Roads.RoadOccupant.Write(kPlatformPL5) = a;
  Roads.RoadState2.Write(kPlatformPL5) = rsApproaching;
  Open(kPlatformPL5);
  EXPECT_EQ(Line(2), "  :  Train type 6");
}

TEST_F(CouplingPageTest, PageShowsTheRoadItWasOpenedFor) {
  MoveCommand.CurrentRoad = kPlatformPL3;
  Open(kPlatformPL5);
  EXPECT_EQ(info.Caption(), "Contents of location PL5 (from left to right)");
}

// ------------------------------------------------------------ forming

TEST_F(CouplingPageTest, ClosingFormsStockDueSoonIntoItsPassengerDeparture) {
  struct Case {
    const char* what;
    int32_t dueIn;
    uint8_t type;
    int32_t uncoupledAfter;  // index of the portion not coupled to the next; -1 none
    bool forms;
  };
  const Case cases[] = {
      {"passenger due in 8 minutes", 8, 4, -1, true},
      {"passenger due in 9 minutes", 9, 0, -1, true},
      {"passenger due in 10 minutes", 10, 4, -1, false},
      {"passenger due in 12 minutes", 12, 4, -1, false},
      {"parcels due in 5 minutes", 5, 5, -1, true},
      {"goods due in 8 minutes", 8, 9, -1, false},
      {"light engine group due in 8 minutes", 8, 8, -1, false},
      {"passenger with its portions not coupled", 8, 4, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetDayTables();
    BuildRoadTable();
    const int32_t d = Departure(4, Clock.GameTime + c.dueIn, 14, c.type);
    const std::vector<int32_t> chain = ReadyPortions(2, d);
    if (c.uncoupledAfter >= 0) {
      Stock(kPlatformPL5, chain, {chain[static_cast<size_t>(c.uncoupledAfter)]});
    } else {
      Stock(kPlatformPL5, chain);
    }
    const TDepState unformed = Departures.DepState[d];
    Open(kPlatformPL5);
    if (c.forms) {
      EXPECT_EQ(Roads.RoadState[kPlatformPL5], rsDeparture);
      EXPECT_EQ(Roads.RoadOccupant[kPlatformPL5], d);
      EXPECT_GE(Departures.DepState[d], dsFormed);
      EXPECT_EQ(Departures.DepRoad[d], kPlatformPL5);
      EXPECT_EQ(Portions.PortionState[chain[0]], psInTrain);
    } else {
      EXPECT_EQ(Roads.RoadState[kPlatformPL5], rsStock);
      EXPECT_EQ(Roads.RoadOccupant[kPlatformPL5], chain[0]);
      EXPECT_EQ(Departures.DepState[d], unformed);
      EXPECT_EQ(Portions.PortionState[chain[0]], psReady);
    }
    EXPECT_EQ(Roads.RoadState2[kPlatformPL5], rsEmpty);
  }
}

TEST_F(CouplingPageTest, ChainSplitBetweenTwoDeparturesFormsBothFrontFirst) {
  struct Case {
    const char* what;
    int32_t frontDue, rearDue;
    bool playerSplits;  // the chain is coupled throughout until a click splits it
    bool forms;
  };
  const Case cases[] = {
      {"split before", 5, 8, false, true},
      {"split on the page", 5, 8, true, true},
      {"rear due later", 5, 15, false, false},
      {"front due later", 15, 5, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetDayTables();
    BuildRoadTable();
    const int32_t front = Departure(4, Clock.GameTime + c.frontDue, 14, 4, "Perth");
    const int32_t rear = Departure(28, Clock.GameTime + c.rearDue, 14, 0, "Glasgow");
    std::vector<int32_t> chain = ReadyPortions(2, front);
    for (int32_t p : ReadyPortions(1, rear)) chain.push_back(p);
    const TDepState frontUnformed = Departures.DepState[front];
    const TDepState rearUnformed = Departures.DepState[rear];
    if (c.playerSplits) {
      Stock(kPlatformPL5, chain);
      // No locos: the portions are listed from line 1, so the mark after the
      // second portion is on line 3.
      Open(kPlatformPL5, {3});
    } else {
      Stock(kPlatformPL5, chain, {chain[1]});
      Open(kPlatformPL5);
    }
    if (c.forms) {
      EXPECT_EQ(Roads.RoadState[kPlatformPL5], rsDeparture);
      EXPECT_EQ(Roads.RoadOccupant[kPlatformPL5], front);
      EXPECT_EQ(Roads.RoadState2[kPlatformPL5], rsDeparture);
      EXPECT_EQ(Roads.RoadOccupant2[kPlatformPL5], rear);
      EXPECT_EQ(Departures.DepRoad[front], kPlatformPL5);
      EXPECT_EQ(Departures.DepRoad[rear], kPlatformPL5);
      for (int32_t p : chain) EXPECT_EQ(Portions.PortionState[p], psInTrain) << p;
    } else {
      EXPECT_EQ(Roads.RoadState[kPlatformPL5], rsStock);
      EXPECT_EQ(Roads.RoadState2[kPlatformPL5], rsEmpty);
      EXPECT_EQ(Departures.DepState[front], frontUnformed);
      EXPECT_EQ(Departures.DepState[rear], rearUnformed);
    }
  }
}

// ------------------------------------------------------------ long chains

// Two occupants of 25 portions each: every portion is listed, the first 20
// of each have their line, and a mark further down changes nothing (least
// of all a portion of the other occupant).
TEST_F(CouplingPageTest, ChainsLongerThanTheLineTableStayWithinIt) {
  const std::vector<int32_t> first = ReadyPortions(25);
  const std::vector<int32_t> second = ReadyPortions(25);
  Stock(kPlatformPL5, second);
  Stock(kPlatformPL5, first);
  Roads.RoadState2.Write(kPlatformPL5) = rsStock;
  Roads.RoadOccupant2.Write(kPlatformPL5) = second.front();
  for (int32_t p : second) Portions.PortionCoupled.Write(p) = p != second.back();

  auto before = Portions.PortionCoupled;
  // First occupant from line 1, its marks on lines 2..25; the second from
  // line 27, its marks on 28..51.
  Open(kPlatformPL5, {21, 22, 25, 26, 27, 28, 47, 48, 51, 52}, [&] {
    EXPECT_EQ(CouplingPage.CoupleFirstLine1, 1);
    EXPECT_EQ(CouplingPage.CouplePortionCount1, 25);
    EXPECT_EQ(CouplingPage.CoupleFirstLine2, 27);
    EXPECT_EQ(CouplingPage.CouplePortionByLine[0], 25);
    EXPECT_EQ(CouplingPage.CoupleLastLine, 51);
    EXPECT_EQ(CouplingPage.CouplePortionByLine[20], first[19]);
    EXPECT_EQ(CouplingPage.CouplePortionByLine[21], second[0]);
    EXPECT_EQ(CouplingPage.CouplePortionByLine[40], second[19]);
  });
  for (const int32_t p : {first[19], second[0], second[19]}) before.Write(p) = !before[p];
  EXPECT_EQ(Portions.PortionCoupled, before);
}

}  // namespace
