/*
 * Checks the text writers and status-panel updater for the main window by building small fixtures
 * of traffic, portions and departures, writing one row, and comparing what lands on it. Each test
 * uses the Written helper, which clears the canvas record, places the cursor at column 1 of row
 * kRow in normal colours and returns that row's text. Colour tests then read single cells of the
 * same row with TextAt and BackAt. Status-label tests instead set clock, settings and score
 * fields, call UpdateStatusLabels and read the labels of StatusPanel.
 */
#include "ui/screens/main_window_texts.h"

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
#include "ui/screens/diagram_primitives.h"

namespace platform {
// Lets gtest print a Colour in failure messages as three numbers. It is found by
// argument-dependent lookup because it sits in the same namespace as Colour.
inline void PrintTo(const Colour& c, std::ostream* os) {
  *os << "(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ")";
}
}  // namespace platform

namespace {

// Every write and every cell read in these tests uses this one row.
constexpr int32_t kRow = 3;
constexpr int32_t kGoodsRoad = 51;    // SG2, a goods road of Shore Road (place 12)
constexpr int32_t kYardSiding = 141;  // DY6, Down Yard (place 20)

class MainWindowTextsTest : public RulesTest {
 protected:
  // Resets the panel so each test's label checks start from an empty panel.
  MainWindowTextsTest() { StatusPanel = TStatusPanel{}; }

  // What write puts on a fresh row, trailing blanks removed.
  std::string Written(const std::function<void()>& write) {
    // Drops whatever earlier writes left on the canvas, so the row holds only this write's output.
    canvas().ClearRecord();
    GotoCell(1, kRow);
    // The colour checks compare against these colours: silver text and black background are what
    // the untouched cells show.
    UseNormalColours();
    write();
    return Row(kRow);
  }
  Colour TextAt(int32_t col) { return canvas().At(col, kRow).text; }
  Colour BackAt(int32_t col) { return canvas().At(col, kRow).back; }
  // The column of the first cell of text on the row.
  int32_t ColumnOf(const std::string& text) { return static_cast<int32_t>(canvas().RowText(kRow).find(text)) + 1; }

  // Traffic of type type for place; records 1 and 2 are filler.
  static int32_t TrafficRecord(int32_t place, uint8_t type, int32_t workTimer = -1) {
    while (TrafficGroups.TrafficCount < 2) AddTraffic(12, "Fill", "    ", 3, 0);
    // The two filler records mean the first real record is number 3. Each name is "T" plus the
    // count, so names differ across cases.
    AddTraffic(place, "T" + std::to_string(TrafficGroups.TrafficCount), "    ", type, 0);
    const int32_t t = TrafficGroups.TrafficCount;
    // The tests treat -1 and 0 alike as work not yet started, both showing "en route".
    TrafficGroups.TrafficWorkTimer.Write(t) = workTimer;
    return t;
  }

  // A portion standing at where (a road, or -place).
  static int32_t PortionAt(int32_t where, int32_t traffic, int32_t departure, TPortionState state, int32_t length = 1) {
    // The portion is created on road 0 and then moved. Negative values of where stand for a place
    // rather than a road.
    const int32_t p = Portion(0, traffic, departure, state, length);
    Portions.PortionRoad.Write(p) = where;
    return p;
  }

  // A departure with no banker drawn for it.
  static int32_t Train(int32_t to, int32_t time, int32_t from, uint8_t type, const std::string& name,
                       int32_t load = 0) {
    const int32_t d = Departure(to, time, from, type, name);
    // Only some trains show the load: in the cases below a passenger train shows "(A 6)", while a
    // freight given 30 shows none.
    Departures.DepLoad.Write(d) = load;
    return d;
  }
};

// ------------------------------------------------------------ portion lines

TEST_F(MainWindowTextsTest, APortionLineNamesItsTrafficAndWhatItGoesForwardWith) {
  const int32_t freight = Train(4, 650, 20, 10, "Perth");
  const int32_t freight2 = Train(4, 650, 20, 10, "Perth");
  const int32_t passenger = Train(4, 650, 14, 0, "Perth");
  // Two portions and a gathering state make this train one still being made up, so its portions
  // read "part of ...".
  Departures.DepPortionCount.Write(passenger) = 2;
  Departures.DepState.Write(passenger) = dsGathering;
  // The expected texts show PseudoDeparture(_, 9) as high priority and (_, 12) as low priority.
  const int32_t pseudo = PseudoDeparture(1, 9);
  Departures.DepDestName.Write(pseudo) = "Inverness";

  struct Case {
    const char* name;
    std::function<int32_t()> portion;
    const char* text;
  };
  const Case cases[] = {
      {"seven empty coaches", [] { return PortionAt(kYardSiding, TrafficRecord(14, 0), 0, psAwaitingWork, 7); },
       "( 7) Empty stock"},
      {"empty coaches of no length", [] { return PortionAt(kYardSiding, TrafficRecord(14, 0), 0, psAwaitingWork, 0); },
       "Empty stock"},
      {"goods away from their place", [] { return PortionAt(kYardSiding, TrafficRecord(12, 3), 0, psAwaitingWork); },
       "General to Shore Road, not ready today"},
      {"goods standing at their place", [] { return PortionAt(kGoodsRoad, TrafficRecord(12, 3), 0, psBeingWorked); },
       "General, not ready today"},
      {"goods waiting beyond the layout at their place",
       [] { return PortionAt(PortionAtPlace(12), TrafficRecord(12, 3), 0, psAwaitingWork); },
       "General, not ready today"},
      {"goods on their way into a road of their place",
       [] { return PortionAt(ApproachEntryOf(kGoodsRoad), TrafficRecord(12, 3), 0, psAwaitingWork); },
       "General to Shore Road, not ready today"},
      {"coal empties", [] { return PortionAt(kYardSiding, TrafficRecord(31, 13), 0, psAwaitingWork); },
       "Coal empties to Fallin Coll, available for loading"},
      {"goods booked to a train", [&] { return PortionAt(kYardSiding, TrafficRecord(12, 3), freight, psAwaitingWork); },
       "General to Shore Road, becoming 10.50 Down Yard to Perth via PE (K)"},
      {"part of a passenger train", [&] { return PortionAt(kYardSiding, 0, passenger, psReady, 4); },
       "part of 10.50 Station to Perth via PE (A 4)"},
      {"ready goods show no traffic",
       [&] { return PortionAt(kYardSiding, TrafficRecord(12, 3), freight2, psReady, 4); },
       "10.50 Down Yard to Perth via PE (K)"},
      {"priority traffic", [&] { return PortionAt(kYardSiding, 0, pseudo, psReady); },
       "high priority traffic to Inverness via IV"},
      {"no traffic and no train", [] { return PortionAt(kYardSiding, 0, 0, psReady); }, ""},
  };
  // The fixture is not reset between cases, so each case adds new records on top of those from
  // earlier cases.
  for (const Case& c : cases) {
    // Names the failing case in gtest's output, because every case checks the same expression.
    SCOPED_TRACE(c.name);
    const int32_t p = c.portion();
    // The lambda captures p by value, so the portion is built before the write and not inside it.
    EXPECT_EQ(Written([p] { WritePortionLine(p); }), c.text);
  }
}

// The trip's engine goes on with the onward train, so the portion and through lines name Larbert,
// while its own line and short form keep Down Yard.
TEST_F(MainWindowTextsTest, AllTextsOfATripThatWorksOnNameWhereItsWorkingEnds) {
  // 10.50 Station to the Down Yard, whose engine comes back with an arrival
  // that goes on to Larbert.
  const int32_t trip = Train(20, 650, 14, 10, "Down Yard");
  const int32_t onward = Train(27, 720, 20, 10, "Larbert");
  const int32_t back = Arrival(14, 700, 20, 10);
  // Hangs the onward departure on the return arrival. That link, set on the next line, leads the
  // writers from the trip to Larbert.
  Portion(back, 0, onward, psNotArrived);
  Departures.DepReturnArrival.Write(trip) = back;
  const int32_t p = PortionAt(kYardSiding, 0, trip, psReady);

  EXPECT_EQ(Written([p] { WritePortionLine(p); }), "10.50 Station to Larbert (K)");
  EXPECT_EQ(Written([trip] { WriteThroughDepartureLine(trip); }),
            "10.50 from Station to Larbert (K)  - next stop Down Yard");
  // Its own line names where it goes itself.
  EXPECT_EQ(Written([trip] { WriteDepartureLine(trip); }), "10.50 from Station to Down Yard (K)");
  EXPECT_EQ(Written([trip] { WriteItemShort(trip); }), "10.50 to Down Yard");
}

TEST_F(MainWindowTextsTest, AChainSummaryShowsTheHeadAndWhatFollowsIt) {
  const int32_t d = Train(4, 650, 20, 10, "Perth");
  Departures.DepPortionCount.Write(d) = 5;
  // Builds n portions on the yard siding in order. Every one but the last is booked ready to d;
  // the last is an unready goods portion unless allReady.
  const auto chain = [&](int32_t n, bool allReady) {
    std::vector<int32_t> portions;
    for (int32_t i = 0; i < n; ++i) {
      // i + 1 < n is false only for the last portion, so n = 3 gives ready, ready, unready.
      const bool ready = allReady || i + 1 < n;
      portions.push_back(ready ? PortionAt(kYardSiding, 0, d, psReady)
                               : PortionAt(kYardSiding, TrafficRecord(12, 3), 0, psAwaitingWork));
    }
    // Stock sets the order of the chain, and its front is the head that the summary starts from.
    Stock(kYardSiding, portions);
    return portions.front();
  };
  const std::string head = "part of 10.50 Down Yard to Perth via PE (K)";
  const std::string tail = "General to Shore Road, not ready today";
  struct Case {
    int32_t portions;
    bool allReady;
    std::string text;
  };
  // The middle count is the number of portions between head and tail. Two portions join with "  :
  // ", three give " :(1):", four give " :(2):". A lone portion shows only itself, and an all-ready
  // chain shows only the head.
  const Case cases[] = {
      {1, false, tail},
      {2, false, head + "  : " + tail},
      {3, false, head + " :(1):" + tail},
      {4, false, head + " :(2):" + tail},
      {3, true, head},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.portions << (c.allReady ? " all ready" : ""));
    const int32_t p = chain(c.portions, c.allReady);
    EXPECT_EQ(Written([p] { WritePortionChainSummary(p); }), c.text);
  }
}

// ------------------------------------------------------------- short items

TEST_F(MainWindowTextsTest, AnItemInShortFormIsItsTrafficOrItsTimeAndDestination) {
  const int32_t t = TrafficRecord(12, 5);
  const int32_t pseudo = PseudoDeparture(1, 12);
  Departures.DepDestName.Write(pseudo) = "Inverness";
  const int32_t d = Train(4, 1530, 14, 0, "Perth");
  // A negative id is read as a traffic record and a positive one as a departure; 0 writes nothing.
  EXPECT_EQ(Written([t] { WriteItemShort(-t); }), "Coal to Shore Road");
  EXPECT_EQ(Written([pseudo] { WriteItemShort(pseudo); }), "traffic to Inverness");
  // 1530 minutes is past midnight, and the expected text shows it as " 1*30", not 15.30.
  EXPECT_EQ(Written([d] { WriteItemShort(d); }), " 1*30 to Perth");
  EXPECT_EQ(Written([] { WriteItemShort(0); }), "");
}

// ---------------------------------------------------------- departure lines

TEST_F(MainWindowTextsTest, ADepartureLineShowsItsLoadAssistanceRouteAndName) {
  struct Case {
    const char* name;
    std::function<int32_t()> departure;
    const char* text;
  };
  const Case cases[] = {
      {"a passenger train", [] { return Train(4, 650, 14, 0, "Perth", 6); },
       "10.50 from Station to Perth (A 6)  via PE"},
      {"a passenger train still to be made up",
       [] {
         const int32_t d = Train(27, 650, 14, 3, "Glasgow", 12);
         Departures.DepPortionCount.Write(d) = 2;
         Departures.DepState.Write(d) = dsGathering;
         return d;
       },
       "Part of 10.50 from Station to Glasgow (R12)  via LA"},
      {"made up, it is no longer a part",
       [] {
         const int32_t d = Train(27, 650, 14, 3, "Glasgow");
         Departures.DepPortionCount.Write(d) = 2;
         // Once formed, the same two-portion train loses "Part of". With no load given, the class
         // shows bare as "(R)".
         Departures.DepState.Write(d) = dsFormed;
         return d;
       },
       "10.50 from Station to Glasgow (R)  via LA"},
      {"a freight shows no load", [] { return Train(10, 650, 20, 10, "Kinross", 30); },
       "10.50 from Down Yard to Kinross (K)  via KR"},
      {"a trip within the layout", [] { return Train(26, 650, 20, 11, "Polmaise"); },
       "10.50 from Down Yard to Polmaise (W)"},
      {"high-priority traffic", [] { return PseudoDeparture(2, 9); }, "high priority traffic via AB"},
      {"low-priority traffic", [] { return PseudoDeparture(28, 12); }, "low priority traffic via GL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t d = c.departure();
    EXPECT_EQ(Written([d] { WriteDepartureLine(d); }), c.text);
  }
}

TEST_F(MainWindowTextsTest, ABankerOrPilotIsMarkedInPurpleAndTheRestStaysNormal) {
  const int32_t banked = Train(4, 650, 14, 12, "Perth", 99);
  // A banker shows as a B right after the class, taking the place of the two blanks before "via".
  // Its load of 99 is not shown.
  EXPECT_EQ(Written([banked] { WriteDepartureLine(banked); }), "10.50 from Station to Perth (S)B via PE");
  const int32_t b = ColumnOf("B via");
  EXPECT_EQ(TextAt(b), kPurple);
  // Only the marker cell is purple; the cells on each side keep the normal silver.
  EXPECT_EQ(TextAt(b - 1), kSilver);
  EXPECT_EQ(TextAt(b + 2), kSilver);

  const int32_t piloted = Train(4, 650, 14, 0, "Perth");
  Departures.DepPilot.Write(piloted) = Loco(20);
  EXPECT_EQ(Written([piloted] { WriteDepartureLine(piloted); }), "10.50 from Station to Perth (A)P via PE");
  EXPECT_EQ(TextAt(ColumnOf("P via")), kPurple);

  // The banker comes first; the through form marks the same way.
  Departures.DepPilot.Write(banked) = Loco(20);
  // The through form gives this destination "via DU" where the plain line gave "via PE".
  EXPECT_EQ(Written([banked] { WriteThroughDepartureLine(banked); }), "10.50 from Station to Perth (S)B via DU");
  EXPECT_EQ(TextAt(ColumnOf("B via")), kPurple);
}

TEST_F(MainWindowTextsTest, ANamedTrainShowsItsNameInTheInverseColours) {
  const int32_t d = Train(2, 650, 14, 0, "Aberdeen", 8);
  Departures.DepTrainName.Write(d) = "The Bon Accord";
  EXPECT_EQ(Written([d] { WriteDepartureLine(d); }), "10.50 from Station to Aberdeen (A 8)  via AB  The Bon Accord");
  const int32_t name = ColumnOf("The Bon");
  // The block starts one cell before the name, so two cells before it the background is still
  // black.
  EXPECT_EQ(BackAt(name - 2), kBlack);
  // "The Bon Accord" is 14 characters, so columns name-1 to name+14 are one blank, the name and
  // one more blank, all 16 in dark red on white.
  for (int32_t col = name - 1; col <= name + 14; ++col) {
    EXPECT_EQ(TextAt(col), kDarkRed) << col;
    EXPECT_EQ(BackAt(col), kWhite) << col;
  }
  EXPECT_EQ(BackAt(name + 15), kBlack);
}

TEST_F(MainWindowTextsTest, TheThroughFormNamesTheLineATrainLeavesBy) {
  struct Case {
    int32_t to;
    const char* via;
  };
  // Destinations 1 and 7 share DU, 9 and 11 share AL, and 27 and 30 share LA in the through form.
  const Case cases[] = {{1, "DU"}, {7, "DU"}, {8, "PM"}, {9, "AL"}, {11, "AL"}, {27, "LA"}, {30, "LA"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    const int32_t d = Train(c.to, 650, 14, 0, "Away", 5);
    EXPECT_EQ(Written([d] { WriteThroughDepartureLine(d); }),
              std::string("10.50 from Station to Away (A 5)  via ") + c.via);
  }
}

// ------------------------------------------------------------ traffic status

TEST_F(MainWindowTextsTest, TrafficStatusSaysHowItsWorkGoes) {
  struct Case {
    const char* name;
    int32_t place;
    uint8_t type;
    int32_t workTimer;
    int32_t currentRoad;
    int32_t sessionEnd;
    const char* text;
  };
  const Case cases[] = {
      {"empty stock", 12, 0, 30, kGoodsRoad, 1440, "Empty stock"},
      {"four steps left", 12, 3, 4, kGoodsRoad, 1440, "General unloading/loading, ready in 2 minutes"},
      {"two steps left", 12, 3, 2, kGoodsRoad, 1440, "General unloading/loading, ready in 1 minute"},
      {"selected on a road where it cannot be worked", 12, 3, 4, 22, 1440, "General unloading/loading"},
      {"work that runs past the end of the day", 12, 3, 4, kGoodsRoad, 601, "General unloading/loading"},
      {"work that ends just within it", 12, 3, 5, kGoodsRoad, 602, "General unloading/loading, ready in 2 minutes"},
      {"no road selected", 12, 3, 4, 0, 1440, "General unloading/loading"},
      {"wagons for repair at the depot", 18, 10, 40, 0, 1440, "Wagons for repair under repair"},
      {"wagons for repair elsewhere", 15, 10, 40, 0, 1440, "Wagons for repair unloading/loading"},
      {"coal empties", 31, 13, 40, 0, 1440, "Coal empties available for loading"},
      {"not started, at its place", 12, 3, -1, kGoodsRoad, 1440, "General en route to siding"},
      {"not started, elsewhere", 12, 3, 0, kYardSiding, 1440, "General en route to Shore Road"},
      {"not started, no road selected", 12, 3, -1, 0, 1440, "General en route to Shore Road"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t t = TrafficRecord(c.place, c.type, c.workTimer);
    // The selected road decides both whether a time is shown and whether "en route" names the
    // siding or the place.
    MoveCommand.CurrentRoad = c.currentRoad;
    Clock.SessionEndTime = c.sessionEnd;
    EXPECT_EQ(Written([t] { WriteTrafficStatus(t); }), c.text);
  }
}

// ------------------------------------------------------------ status labels

TEST_F(MainWindowTextsTest, TheClockLabelShowsTheTimeAndTheStepsOfTheMinute) {
  struct Case {
    int32_t time;
    int32_t stepsLeft;
    const char* label;
  };
  // The clock never stands with no step left (the step that ends a minute
  // begins the next): a count outside 1..3 draws no dots.
  const Case cases[] = {
      {485, 3, " 8.05    "}, {485, 2, " 8.05 .  "}, {485, 1, " 8.05 .. "},  {485, 0, " 8.05    "},
      {485, 9, " 8.05    "}, {780, 3, " 1p00    "}, {1530, 2, " 1*30 .  "}, {-1, 2, " 0.00 .  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.time << " with " << c.stepsLeft << " steps left");
    Clock.GameTime = c.time;
    Clock.StepsLeftInMinute = c.stepsLeft;
    // The label is nine characters: hour padded to two, a dot, minutes, a blank and two dot
    // columns. For example 485 is 8 hours 5 minutes and gives " 8.05" with 2 steps left drawing
    // one dot.
    UpdateStatusLabels();
    EXPECT_EQ(StatusPanel.Label4, c.label);
  }
}

TEST_F(MainWindowTextsTest, TheSpeedLabelsFollowTheClockSetting) {
  struct Case {
    bool running;
    int32_t speed;
    const char* label1;
    const char* label2;
  };
  const Case cases[] = {
      {true, 1, "Speed", "x 20"}, {true, 2, "Speed", "x 10"},   {true, 5, "Speed", "x 4"},
      {true, 8, "Speed", "x 1"},  {false, 5, "Single", "Step"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.running << " " << c.speed);
    Settings.ClockRunning = c.running;
    Settings.Speed = c.speed;
    UpdateStatusLabels();
    EXPECT_EQ(StatusPanel.Label1, c.label1);
    EXPECT_EQ(StatusPanel.Label2, c.label2);
    // The first button is shown only while the clock runs, whatever the speed.
    EXPECT_EQ(StatusPanel.Button1Visible, c.running);
  }
}

TEST_F(MainWindowTextsTest, ThePointsLabelsShowTheSizeOfTheScoreAndWhichWayItGoes) {
  struct Case {
    int32_t score;
    const char* label5;
    const char* label6;
  };
  // "Points lost:  " is padded to the 14 characters of "Points gained:". The number is
  // right-aligned in three cells; a four-digit loss such as 1234 takes four.
  const Case cases[] = {
      {0, "Points gained:", "  0"},
      {7, "Points gained:", "  7"},
      {-12, "Points lost:  ", " 12"},
      {-1234, "Points lost:  ", "1234"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    // Only the sign picks the wording; the number shown is the size of the score.
    Scoring.Score = c.score;
    UpdateStatusLabels();
    EXPECT_EQ(StatusPanel.Label5, c.label5);
    EXPECT_EQ(StatusPanel.Label6, c.label6);
  }
}

}  // namespace
