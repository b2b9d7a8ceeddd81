// The help's page of what the screen shows carries its tables of marks,
// letters and colours in marked rows (data-scene, data-glyph, data-colour,
// data-back). Each scene is set up here through the game's builders and
// drawn by the game's own routines; the mark and the colours drawn must be
// the ones the help names, and every scene must be on the page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>

#include "core/rules/game_reset.h"
#include "core/rules/roads.h"
#include "core/rules/rules_fixture.h"
#include "core/services/text_screen.h"
#include "core/tables/constant_tables.h"
#include "core/tables/game_state.h"
#include "ui/screens/diagram_primitives.h"
#include "ui/screens/road_cells.h"

namespace platform {
inline void PrintTo(const Colour& c, std::ostream* os) {
  *os << "(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ")";
}
}  // namespace platform

namespace {

namespace fs = std::filesystem;

// What the help says of one scene.
struct TGuideRow {
  std::string glyph;
  std::string colour;
  std::string back;  // empty where the row names no ground
};

std::map<std::string, TGuideRow> ReadGuideRows(const fs::path& page) {
  std::ifstream in(page);
  std::stringstream whole;
  whole << in.rdbuf();
  const std::string html = whole.str();
  std::map<std::string, TGuideRow> rows;
  const std::regex row(R"re(<tr data-scene="([^"]+)">(.*?)</tr>)re");
  const std::regex glyph(R"re(data-glyph="([^"]*)")re");
  // The attribute and the word the player reads must be the same.
  const std::regex colour(R"re(data-colour="([^"]*)">([^<]*)<)re");
  const std::regex back(R"re(data-back="([^"]*)">([^<]*)<)re");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), row); it != std::sregex_iterator(); ++it) {
    const std::string scene = (*it)[1];
    const std::string cells = (*it)[2];
    TGuideRow guide;
    std::smatch m;
    if (std::regex_search(cells, m, glyph)) guide.glyph = m[1];
    if (std::regex_search(cells, m, colour)) {
      guide.colour = m[1];
      EXPECT_EQ(m[1], m[2]) << scene << ": the colour shown is not the one marked";
    }
    if (std::regex_search(cells, m, back)) {
      guide.back = m[1];
      EXPECT_EQ(m[1], m[2]) << scene << ": the ground shown is not the one marked";
    }
    EXPECT_TRUE(rows.emplace(scene, guide).second) << scene << " is on the page twice";
  }
  return rows;
}

std::optional<Colour> ColourNamed(const std::string& name) {
  static const std::map<std::string, Colour> colours = {
      {"green", kGreen}, {"yellow", kYellow}, {"red", kRed},     {"magenta", kMagenta},
      {"purple", kPurple}, {"cyan", kCyan}, {"white", kWhite},   {"black", kBlack},
      {"brown", kBrown}, {"grey", kSilver}, {"navy", kNavy},
  };
  const auto it = colours.find(name);
  if (it == colours.end()) return std::nullopt;
  return it->second;
}

// What the game drew for a scene: the cell the help describes, or the track
// line; text is the stretch of the row the mark is read from.
struct TDrawn {
  char ch = 0;
  Colour text{};
  Colour back{};
  std::string row;
  std::optional<Colour> line;
};

constexpr int32_t kPlatform = 67;     // P10, a Station platform (place 14)
constexpr int32_t kRunningLine = 106;  // UM1
constexpr int32_t kShedRoad = 40;      // SL1, Shore Road shed
constexpr int32_t kCompactLine = 122;  // UM2, a running line drawn as a compact cell
constexpr int32_t kElement = 300;
constexpr int32_t kCol = 10;
constexpr int32_t kRow = 5;
constexpr int32_t kMark2 = kCol + 3;  // the inner mark of end 1 of a status cell
constexpr int32_t kMiddle = kCol + 5;
constexpr int32_t kTagCol = 20;

class ScreenGuideTest : public RulesTest {
 protected:
  TDrawn Cell(int32_t col, int32_t row, int32_t from, int32_t len) {
    TDrawn drawn;
    drawn.ch = canvas().At(col, row).ch;
    drawn.text = canvas().At(col, row).text;
    drawn.back = canvas().At(col, row).back;
    drawn.row = canvas().RowText(row, from, len);
    return drawn;
  }

  static int32_t TenderLoco(bool facingEnd1 = true) {
    const int32_t loco = Loco(20);
    Locos.LocoFacing[loco] = facingEnd1;
    return loco;
  }

  // A loco's tag with the loco in condition, its service timer at timer;
  // the cell read is the tag's cell at offset (0 the facing, 6 the letter).
  TDrawn Tag(int32_t loco, TLocoCondition condition, int32_t timer, int32_t offset) {
    Locos.LocoCondition[loco] = condition;
    Locos.LocoServiceTimer[loco] = timer;
    GotoCell(kTagCol, kRow);
    WriteLocoTag(loco);
    return Cell(kTagCol + offset, kRow, kTagCol, 7);
  }
  TDrawn Letter(TLocoCondition condition, int32_t timer = 0) { return Tag(TenderLoco(), condition, timer, 6); }

  // The mark of the one loco on a shed road drawn as marks: its letter cell,
  // the loco in condition with its service timer at timer.
  TDrawn ShedMark(TLocoCondition condition, int32_t timer) {
    const int32_t loco = TenderLoco();
    Locos.LocoCondition[loco] = condition;
    Locos.LocoServiceTimer[loco] = timer;
    Roads.RoadLocoSlots.Write(kShedRoad)[1] = loco;
    Locos.LocoLocation.Write(loco) = kShedRoad;
    WriteRoadLocosCompact(kShedRoad, kCol, kRow);
    const int32_t last = kCol + 3 * Roads.RoadSlotCount[kShedRoad];
    return Cell(last - 1, kRow, last - 3, 3);
  }

  static int32_t StandLoco(int32_t road, int32_t slot) {
    const int32_t loco = TenderLoco();
    Roads.RoadLocoSlots.Write(road)[slot] = loco;
    Locos.LocoLocation.Write(loco) = road;
    return loco;
  }
  static int32_t CoupledLoco(int32_t road) {
    const int32_t loco = StandLoco(road, 2);
    Roads.RoadEndCoupled.Write(road)[1] = true;
    return loco;
  }
  static int32_t StandingDeparture(int32_t road, int32_t time, uint8_t type, TDepState state) {
    const int32_t d = Departure(4, time, 14, type);
    Departures.DepState.Write(d) = state;
    Departures.DepLoad.Write(d) = 0;
    Roads.RoadState.Write(road) = rsDeparture;
    Roads.RoadOccupant.Write(road) = d;
    return d;
  }
  static void StandingArrival(int32_t road, int32_t time, uint8_t type) {
    // From Larbert to the Station: it runs north, its engine at end 1.
    Roads.RoadState.Write(road) = rsArrival;
    Roads.RoadOccupant.Write(road) = Arrival(27, time, 14, type);
  }

  TDrawn StatusCell(int32_t road, int32_t col) {
    DrawRoadStatusCell(road, kCol, kRow, kElement);
    TDrawn drawn = Cell(col, kRow, kMiddle, 7);
    if (!canvas().Lines().empty()) drawn.line = canvas().Lines().front().colour;
    return drawn;
  }
  TDrawn EndMark(int32_t road) { return StatusCell(road, kMark2); }
  // The time in a compact cell, read at its point (the code has a digit too).
  TDrawn CompactTime(int32_t road) {
    DrawRoadCompactCell(road, kCol, kRow, kElement);
    int32_t col = kCol;
    while (col < kCol + 10 && canvas().At(col, kRow).ch != '.') ++col;
    return Cell(col, kRow, kCol, 10);
  }
  // An arrival at 0.08 of type on road, moving onto it for the last steps
  // when moving.
  TDrawn ArrivalTime(int32_t road, uint8_t type, bool moving, bool compact) {
    StandingArrival(road, 8, type);
    if (moving) Roads.RoadTimer.Write(road) = 2;
    return compact ? CompactTime(road) : Middle(road);
  }
  TDrawn Middle(int32_t road) { return StatusCell(road, kMiddle + 2); }

  // The time 10.05 with the clock at now.
  TDrawn DepartureTime(int32_t now, uint8_t type, TDepState state) {
    Clock.GameTime = now;
    StandingDeparture(kPlatform, 605, type, state);
    return Middle(kPlatform);
  }

  TDrawn KeyLabel(TAlertLevel level) {
    Alerts.ScreenAlertLevel[arNorth] = level;
    WriteStatusLabel(arNorth, 44, 28, "North");
    return Cell(44, 28, 44, 5);
  }

  // Every scene the page must show, as the game draws it.
  std::map<std::string, std::function<TDrawn()>> Scenes() {
    return {
        {"tender-end1", [this] { return Tag(TenderLoco(true), lcFit, 0, 0); }},
        {"tender-end2", [this] { return Tag(TenderLoco(false), lcFit, 0, 0); }},
        {"tank", [this] { return Tag(Loco(3), lcFit, 0, 0); }},
        {"fit", [this] { return Letter(lcFit); }},
        {"water", [this] { return Letter(lcNeedsWater); }},
        {"watering", [this] { return Letter(lcNeedsWater, 4); }},
        {"coal", [this] { return Letter(lcNeedsCoal); }},
        {"coaling", [this] { return Letter(lcNeedsCoal, 9); }},
        {"service", [this] { return Letter(lcNeedsService); }},
        {"repair", [this] { return Letter(lcNeedsRepair); }},
        {"out", [this] { return Letter(lcOutForDay); }},
        // Out for the day, an engine's time out runs all day: 3000 steps
        // from its arrival, 6000 from the start of the day.
        {"out-mark", [this] { return ShedMark(lcOutForDay, 3000); }},
        {"engine-alone",
         [this] {
           StandLoco(kPlatform, 2);
           return EndMark(kPlatform);
         }},
        {"stock-end",
         [this] {
           Stock(kPlatform, {Portion(0, 0, 0, psAwaitingWork)});
           return EndMark(kPlatform);
         }},
        {"engine-coupled",
         [this] {
           Stock(kPlatform, {Portion(0, 0, 0, psAwaitingWork)});
           CoupledLoco(kPlatform);
           return EndMark(kPlatform);
         }},
        {"departure-not-due",
         [this] {
           StandingDeparture(kPlatform, 620, 0, dsFormed);
           CoupledLoco(kPlatform);
           return EndMark(kPlatform);
         }},
        {"departure-ready",
         [this] {
           StandingDeparture(kPlatform, 605, 0, dsReady);
           CoupledLoco(kPlatform);
           return EndMark(kPlatform);
         }},
        {"departure-unfit-engine",
         [this] {
           StandingDeparture(kPlatform, 605, 0, dsReady);
           Locos.LocoCondition[CoupledLoco(kPlatform)] = lcNeedsService;
           return EndMark(kPlatform);
         }},
        {"arrival-terminates",
         [this] {
           StandingArrival(kPlatform, 590, 0);
           CoupledLoco(kPlatform);
           return EndMark(kPlatform);
         }},
        {"arrival-calls",
         [this] {
           StandingArrival(kRunningLine, 590, 0);
           CoupledLoco(kRunningLine);
           return EndMark(kRunningLine);
         }},
        {"coupling-changes",
         [this] {
           Stock(kPlatform, {Portion(0, 0, 0, psAwaitingWork)});
           StandLoco(kPlatform, 2);
           Roads.RoadEndCoupleTimer.Write(kPlatform)[1] = 3;
           return EndMark(kPlatform);
         }},
        {"free", [this] { return Middle(kPlatform); }},
        {"route-set",
         [this] {
           RouteElements.ElementTimer.Write(kElement) = 12;
           return Middle(kPlatform);
         }},
        {"move-running",
         [this] {
           Roads.RoadTimer.Write(kPlatform) = 4;
           return Middle(kPlatform);
         }},
        {"late", [this] { return DepartureTime(606, 0, dsFormed); }},
        {"due-now", [this] { return DepartureTime(605, 0, dsReady); }},
        {"due-next-minute", [this] { return DepartureTime(604, 0, dsReady); }},
        {"leaving", [this] { return DepartureTime(600, 0, dsLeaving); }},
        {"passenger-not-ready", [this] { return DepartureTime(600, 0, dsGathering); }},
        {"not-ready", [this] { return DepartureTime(600, 10, dsGathering); }},
        {"later", [this] { return DepartureTime(590, 0, dsFormed); }},
        {"arrival-passenger-waiting",
         [this] {
           StandingArrival(kPlatform, 8, 0);
           return Middle(kPlatform);
         }},
        {"arrival-freight-waiting",
         [this] {
           StandingArrival(kPlatform, 8, 10);
           return Middle(kPlatform);
         }},
        // Parcels (5) are red only in the full cell; a compact cell reds
        // only the trains that carry passengers.
        {"arrival-parcels-waiting", [this] { return ArrivalTime(kPlatform, 5, false, false); }},
        {"arrival-passenger-moving", [this] { return ArrivalTime(kRunningLine, 0, true, false); }},
        {"arrival-freight-moving", [this] { return ArrivalTime(kRunningLine, 10, true, false); }},
        {"arrival-compact-passenger-waiting", [this] { return ArrivalTime(kCompactLine, 0, false, true); }},
        {"arrival-compact-parcels-waiting", [this] { return ArrivalTime(kCompactLine, 5, false, true); }},
        {"arrival-compact-moving", [this] { return ArrivalTime(kCompactLine, 0, true, true); }},
        {"none", [this] { return KeyLabel(alNone); }},
        {"coming-up", [this] { return KeyLabel(alComingUp); }},
        {"due-soon", [this] { return KeyLabel(alDueSoon); }},
        {"action-needed", [this] { return KeyLabel(alActionNeeded); }},
        {"overdue", [this] { return KeyLabel(alOverdue); }},
    };
  }

  // The glyph the help names is the one drawn: a mark by its name, one
  // character as itself, a longer text as part of the row, "line" a track line.
  static void ExpectGlyph(const std::string& glyph, const TDrawn& drawn) {
    static const std::map<std::string, char> marks = {
        {"bar", kRoadEndGlyph}, {"left", kLocoFacingLeftGlyph}, {"right", kLocoFacingRightGlyph}, {"blank", ' '}};
    if (glyph == "line") {
      EXPECT_TRUE(drawn.line.has_value()) << "no track line is drawn";
    } else if (const auto mark = marks.find(glyph); mark != marks.end()) {
      EXPECT_EQ(drawn.ch, mark->second);
    } else if (glyph.size() == 1) {
      EXPECT_EQ(drawn.ch, glyph[0]);
    } else {
      EXPECT_NE(drawn.row.find(glyph), std::string::npos) << "drawn: \"" << drawn.row << "\"";
    }
  }
};

TEST_F(ScreenGuideTest, TheMarksAndColoursThePageNamesAreTheOnesTheScreenDraws) {
  const std::map<std::string, TGuideRow> guide = ReadGuideRows(fs::path(GLENVARR_PROGRAM_DIR) / "help" / "cells.html");
  const auto scenes = Scenes();
  for (const auto& [scene, draw] : scenes) {
    SCOPED_TRACE(scene);
    const auto row = guide.find(scene);
    if (row == guide.end()) {
      ADD_FAILURE() << "the help does not show " << scene;
      continue;
    }
    // Each scene on a screen of its own, from a day with nothing on it.
    ResetDayTables();
    BuildRoadTable();
    RouteElements = TRouteElements{};
    Alerts.ScreenAlertLevel.fill(alNone);
    Clock.GameTime = 600;
    canvas().ClearRecord();
    UseNormalColours();
    ClearScreen();
    canvas().ClearRecord();
    const TDrawn drawn = draw();
    ExpectGlyph(row->second.glyph, drawn);
    const std::optional<Colour> colour = ColourNamed(row->second.colour);
    ASSERT_TRUE(colour.has_value()) << "no such colour: " << row->second.colour;
    const Colour drawnColour = row->second.glyph == "line" ? drawn.line.value_or(Colour{1, 2, 3}) : drawn.text;
    EXPECT_EQ(drawnColour, *colour) << row->second.colour;
    if (!row->second.back.empty()) {
      const std::optional<Colour> back = ColourNamed(row->second.back);
      ASSERT_TRUE(back.has_value()) << "no such colour: " << row->second.back;
      EXPECT_EQ(drawn.back, *back) << row->second.back;
    }
  }
  for (const auto& [scene, row] : guide) {
    EXPECT_TRUE(scenes.count(scene) != 0) << "the help shows " << scene << ", which no scene here draws";
  }
}

TEST_F(ScreenGuideTest, EveryConditionLetterTheGameDrawsIsOnThePage) {
  const std::map<std::string, TGuideRow> guide = ReadGuideRows(fs::path(GLENVARR_PROGRAM_DIR) / "help" / "cells.html");
  std::string letters;
  for (const char* scene : {"fit", "water", "coal", "service", "repair", "out"}) {
    const auto row = guide.find(scene);
    ASSERT_NE(row, guide.end()) << scene;
    letters += row->second.glyph;
  }
  EXPECT_EQ(letters, LocoConditionLetters);
}

}  // namespace
