/*
 * Checks the working-timetable writer by building a new game of each day kind, answering the save
 * dialog through the headless platform's queue, calling WriteWorkingTimetable and reading the file
 * back. The file is split on CR LF and cut into sections at each heading. Each section is compared
 * either with lines recomputed from the game tables by the same rules the writer keeps, or with
 * fixed text worked out from the day tables. A derived fixture writes single parts to a scratch
 * file, and the last tests check the save dialog, the notice, the error box and the message
 * history. NewGame must run before any write, because it also clears the recorded dialog calls
 * that later checks count.
 */
#include "ui/files/working_timetable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/rules/arrivals.h"
#include "core/rules/builders.h"
#include "core/rules/game_reset.h"
#include "core/rules/onward_trips.h"
#include "core/rules/road_table.h"
#include "core/services/messages.h"
#include "core/services/system.h"
#include "core/services/text_screen.h"
#include "core/services/time_texts.h"
#include "core/tables/constant_tables.h"
#include "core/tables/game_state.h"
#include "core/tables/lookups.h"
#include "core/tables/random.h"
#include "core/tables/train_types.h"
#include "daydata/day_fixture.h"
#include "daydata/loco_roster.h"
#include "daydata/start_state.h"
#include "platform/text_file.h"
#include "support/temp_directory.h"

namespace {

using platform::headless::ModalCall;

// The type column of the file, exactly as the players' sheets show it.
const std::string kTypeTexts[] = {
    "Express psgr ", "Troop train  ", "Excursion    ", "Relief psgr  ", "Passenger    ",
    "Parcels      ", "Milk train   ", "Empty stock  ", "Light engine ", "Fast freight ",
    "Stopping frt ", "Work train   ", "Slow freight ",
};

// Each section's first line is compared with these. The offset of "Formed from" is also used to
// prove that a departure line keeps its columns.
const std::string kArrivalColumns = "Time  From         At             Type               Becomes  ";
const std::string kDepartureColumns = "Time  To          Type               Loco            Formed from";
// Expected both as the single error box and as the newest message-history entry when the file
// cannot be written.
const std::string kWriteFault = "Unable to write file - disk may be full or write-protected";

// Any day kind other than weekday or Saturday falls to the Sunday roster; the next two helpers use
// the same default.
void PutDayLocos(TDayKind day) {
  switch (day) {
    case dkWeekday: PutWeekdayLocos(); break;
    case dkSaturday: PutSaturdayLocos(); break;
    default: PutSundayLocos(); break;
  }
}

void SetUpStartState(TDayKind day) {
  switch (day) {
    case dkWeekday: SetUpWeekdayStartState(); break;
    case dkSaturday: SetUpSaturdayStartState(); break;
    default: SetUpSundayStartState(); break;
  }
}

// Stored as the session's game name, and expected in the file's title line.
const char* GameNameOf(TDayKind day) {
  switch (day) {
    case dkWeekday: return "Weekday";
    case dkSaturday: return "Saturday";
    default: return "Sunday";
  }
}

// The origin places' queues as a new game prepares them, in its order: each
// place's pointers moved to its first running arrivals, the entry roads filled.
struct TQueueGroup {
  // First and Last are inclusive place numbers.
  int32_t First;
  int32_t Last;
  // Whether AdmitNextArrival runs for the group's places, in a second pass after all of them are
  // prepared.
  bool Admit;
};
// For example, {27, 30, true} prepares places 27 to 30 and then admits each of them; places in
// none of these ranges are left as InitAllPlaceArrivals set them.
constexpr TQueueGroup kQueueGroups[] = {
    {1, 7, true}, {8, 8, true}, {9, 11, true}, {18, 19, false}, {25, 25, false}, {27, 30, true}, {31, 31, false},
};

// For each place, the passenger queue is advanced, its delays are spread, and a delay is scheduled
// (false), then the same is done for freight (true); admission waits until the whole group is
// done.
void PrepareArrivalQueues() {
  for (const TQueueGroup& group : kQueueGroups) {
    for (int32_t place = group.First; place <= group.Last; ++place) {
      AdvancePlacePassengerArrival(place);
      PropagatePassengerDelays(place);
      ScheduleArrivalDelay(place, false);
      AdvancePlaceFreightArrival(place);
      PropagateFreightDelays(place);
      ScheduleArrivalDelay(place, true);
    }
    if (!group.Admit) continue;
    for (int32_t place = group.First; place <= group.Last; ++place) AdmitNextArrival(place);
  }
}

// Splits on CR LF only, so a lone LF stays inside a line, and a final CR LF adds no empty last
// line: "a\r\n\r\nb" gives "a", "", "b", while "a\r\n" gives just "a".
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// Pads on the right but never cuts, so "Inverness" at width 13 gains four blanks, and a longer
// name stays whole and shifts the columns after it.
std::string Filled(const std::string& text, size_t width) {
  std::string filled = text;
  if (filled.size() < width) filled.resize(width, ' ');
  return filled;
}

std::string Blanks(size_t n) { return std::string(n, ' '); }

// rfind starting at 0 can only match at position 0, so this is a plain prefix test.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

bool IsHeading(const std::string& line) {
  return StartsWith(line, "Arrivals from ") || StartsWith(line, "No arrivals from ") ||
         StartsWith(line, "Departures from ");
}

// A train's own line begins with its time, whose second character is always
// a digit; the lines that carry on for it begin with blanks.
bool IsTrainLine(const std::string& line) {
  // Blank lines are too short to pass; continuation lines have a blank at index 1.
  return line.size() > 1 && std::isdigit(static_cast<unsigned char>(line[1]));
}

// Lines holds everything after the heading up to the next heading, including the column line and
// the closing blank lines.
struct TSection {
  std::string Heading;
  std::vector<std::string> Lines;
};

// The file after its two heading lines, cut at every section heading; lines
// before the first heading go to a section with an empty heading.
std::vector<TSection> Sections(const std::vector<std::string>& lines) {
  std::vector<TSection> sections;
  // Starts at index 2 to skip the title and difficulty lines.
  for (size_t i = 2; i < lines.size(); ++i) {
    if (IsHeading(lines[i])) {
      sections.push_back({lines[i], {}});
    } else {
      if (sections.empty()) sections.push_back({"", {}});
      sections.back().Lines.push_back(lines[i]);
    }
  }
  return sections;
}

// With duplicate headings, only the first section is found; returns null when none matches.
const TSection* FindSection(const std::vector<TSection>& sections, const std::string& heading) {
  for (const TSection& s : sections) {
    if (s.Heading == heading) return &s;
  }
  return nullptr;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class WorkingTimetableTest : public DayFixture {
 protected:
  // A new game of that day kind, built as the new-game path builds it, up to
  // the point where the working timetable is offered.
  void NewGame(TDayKind day, TGuardDraw draw = DrawLowest) {
    // Follows the new-game order; the fixed seed makes the drawn optional trains and loco numbers
    // repeat from run to run.
    ResetDayTables();
    InitGameState();
    SeedRandom(1947);
    BuildRoadTable();
    InitAllPlaceArrivals();
    // Written to the file as "Difficulty level 3"; the cases further down show the same division
    // by five (5 gives 1, 25 gives 5, 500 gives 100).
    Session.DifficultyLevel = 15;
    Session.DayKind = day;
    Session.GameName = GameNameOf(day);
    Clock.GameTime = Clock.SessionStartTime;
    BuildDay(day, draw);
    PutDayLocos(day);
    SetUpStartState(day);
    PrepareArrivalQueues();
    // The save dialog is offered this folder, so it also points at the scratch directory.
    SystemInfo.ProgramDir = dir.Dir();
    // Drops any dialog calls made while building, so checks see only the write's own dialog.
    platform.dialogs.ClearCalls();
  }

  // Answers the save dialog with path and writes the timetable.
  void WriteTo(const std::string& path) {
    // The queued text answers the next dialog; with nothing queued the dialog counts as cancelled.
    platform.dialogs.QueueText(path);
    WriteWorkingTimetable();
  }

  std::string Path(const std::string& name = "wtt.txt") const { return dir.File(name).string(); }

  std::vector<std::string> WrittenLines() {
    WriteTo(Path());
    return SplitLines(ReadWholeFile(Path()));
  }

  // Keeps only error-kind boxes, ignoring the save dialog and any other boxes.
  std::vector<std::string> ErrorBoxes() {
    std::vector<std::string> texts;
    for (const ModalCall& call : platform.dialogs.Calls()) {
      if (call.type == ModalCall::Type::Box && call.kind == platform::BoxKind::Error) texts.push_back(call.text);
    }
    return texts;
  }

  // Needs an exact match of the whole drawn text, not a part of it.
  bool NoticeDrawn(const std::string& text) {
    for (const auto& drawn : canvas().Texts()) {
      if (drawn.text == text) return true;
    }
    return false;
  }

  // "{525}" stands for the running number drawn for the loco of diagram 525.
  static std::string WithNumbers(std::string line) {
    // Searches again from the start after each replacement because the length changes; "{525}"
    // becomes the running number of the loco found by diagram 525. A closing brace must follow
    // every opening one.
    for (size_t open = line.find('{'); open != std::string::npos; open = line.find('{')) {
      const size_t close = line.find('}', open);
      const int32_t diagram = std::stoi(line.substr(open + 1, close - open - 1));
      line.replace(open, close - open + 1, Locos.LocoNumber[FindLocoByDiagram(diagram)]);
    }
    return line;
  }

  // What the rules list for each place, by the text a train's line starts
  // with: its time, origin or destination, receiving place and type.
  static std::vector<std::string> ListedArrivals(int32_t place) {
    const int32_t pass = Places.PlaceNextPassArrival[place];
    const int32_t freight = Places.PlaceNextFreightArrival[place];
    // The first arrival is the earlier of the two next pointers, where 0 means none: pass 0 and
    // freight 40 give 40, pass 12 and freight 40 give 12, and both 0 give an empty list.
    int32_t first = std::max(pass, freight);
    if (pass != 0 && freight != 0) first = std::min(pass, freight);
    std::vector<std::string> listed;
    if (first == 0) return listed;
    // Scans as far as the place's last arrival, skipping entries of other places and entries with
    // no time.
    for (int32_t a = first; a <= Places.PlaceLastArrival[place]; ++a) {
      if (Arrivals.ArrFromPlace[a] != place || Arrivals.ArrTime[a] == 0) continue;
      // Times are minutes after midnight, so 03.55 is 235: an end time of 205 drops it (235 >=
      // 235), and 206 keeps it.
      if (Arrivals.ArrTime[a] >= Clock.SessionEndTime + 30) continue;
      // The prefix is time 5 + blank 1 + origin 13 + receiving place 15 + type 13 = 47 characters,
      // the width compared for arrival sections.
      listed.push_back(FormatTimetableTime(Arrivals.ArrTime[a], 5) + " " + Filled(Arrivals.ArrFromName[a], 13) +
                       Filled(std::string(PlaceNames[Arrivals.ArrAtPlace[a]]), 15) + kTypeTexts[Arrivals.ArrType[a]]);
    }
    return listed;
  }

  static std::vector<std::string> ListedDepartures(int32_t place) {
    std::vector<std::string> listed;
    // Walks the departures in table order, not time order, skipping gone trains, trains at or
    // after end + 30 and pilot duties (a '$' as the fourth code character).
    for (int32_t d = 1; d <= Departures.DepartureCount; ++d) {
      if (Departures.DepFromPlace[d] != place || Departures.DepState[d] == dsGone) continue;
      if (Departures.DepTime[d] >= Clock.SessionEndTime + 30 || Departures.DepCode[d][3] == '$') continue;
      // The destination is that of the last departure in the onward chain; the prefix is 5 + 1 +
      // 12 + 13 = 31 characters.
      listed.push_back(FormatTimetableTime(Departures.DepTime[d], 5) + " " +
                       Filled(Departures.DepDestName[LastOnwardDeparture(d)], 12) + kTypeTexts[Departures.DepType[d]]);
    }
    return listed;
  }

  // Scratch directory that receives every written file.
  TempDirectory dir;
};

// Cuts each train line to its first width characters; continuation and blank lines are left out.
std::vector<std::string> TrainLinePrefixes(const TSection& section, size_t width) {
  std::vector<std::string> prefixes;
  for (const std::string& line : section.Lines) {
    if (IsTrainLine(line)) prefixes.push_back(line.substr(0, width));
  }
  return prefixes;
}

// ------------------------------------------------------------- the whole file

TEST_F(WorkingTimetableTest, EveryDayListsEachTrainInItsPlacesSectionInTheOrderOfTheFile) {
  struct TCase {
    TDayKind Day;
    TGuardDraw Draw;
    // Running arrivals of the origin groups that no section lists: the
    // placeholder, and a train already on its approach when the day starts.
    std::set<std::string> Unlisted;
  };
  const TCase cases[] = {
      {dkWeekday, DrawLowest, {"544Z", "412A"}},  {dkWeekday, DrawHighest, {"544Z", "412A"}},
      {dkSaturday, DrawLowest, {"544Z", "412A"}}, {dkSaturday, DrawHighest, {"544Z", "412A"}},
      {dkSunday, DrawLowest, {"544Z"}},           {dkSunday, DrawHighest, {"544Z"}},
  };
  for (const TCase& c : cases) {
    // Covers each day kind both with every optional train drawn and with none.
    SCOPED_TRACE(std::string(DayName(c.Day)) + (c.Draw == DrawLowest ? ", every optional train" : ", none"));
    NewGame(c.Day, c.Draw);
    WriteTo(Path());
    const std::string text = ReadWholeFile(Path());

    // CR LF after every line, the last included, and no other line break.
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    // Every LF must follow a CR and every CR must precede an LF, so no other line break can
    // appear.
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n') {
        ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at " << i;
      }
      if (text[i] == '\r') {
        ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "bare CR at " << i;
      }
    }

    const std::vector<std::string> lines = SplitLines(text);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string("Working Timetable for Glenvarr, Autumn ") + GameNameOf(c.Day) + " 1947");
    EXPECT_EQ(lines[1], "Difficulty level 3  Saved as file " + Path());

    // The places beyond the layout in number order, then those within it.
    std::vector<std::string> headings;
    std::vector<std::vector<std::string>> listed;
    std::set<std::string> listedCodes;
    // An outside place with neither pointer set gets a "No arrivals" heading and no trains; one
    // whose arrivals all fall past the cutoff gets no heading at all.
    for (int32_t place = 1; place <= kLastPlace; ++place) {
      if (!OutsidePlaces.Contains(place)) continue;
      const std::string name(PlaceNames[place]);
      if (Places.PlaceNextPassArrival[place] == 0 && Places.PlaceNextFreightArrival[place] == 0) {
        headings.push_back("No arrivals from " + name);
        listed.push_back({});
      } else if (!ListedArrivals(place).empty()) {
        headings.push_back("Arrivals from " + name);
        listed.push_back(ListedArrivals(place));
      }
    }
    // Local places appear only if at least one departure is listed.
    for (int32_t place = 1; place <= kLastPlace; ++place) {
      if (!LocalPlaces.Contains(place) || ListedDepartures(place).empty()) continue;
      headings.push_back("Departures from " + std::string(PlaceNames[place]));
      listed.push_back(ListedDepartures(place));
    }
    const std::vector<TSection> sections = Sections(lines);
    std::vector<std::string> written;
    for (const TSection& s : sections) written.push_back(s.Heading);
    // Both the order and the exact set of headings must match.
    ASSERT_EQ(written, headings);

    size_t departureTrains = 0;
    for (size_t i = 0; i < sections.size(); ++i) {
      const TSection& s = sections[i];
      SCOPED_TRACE(s.Heading);
      const bool departures = StartsWith(s.Heading, "Departures from ");
      if (StartsWith(s.Heading, "Arrivals from ")) {
        ASSERT_GE(s.Lines.size(), 2u);
        EXPECT_EQ(s.Lines[0], kArrivalColumns);
        EXPECT_EQ(TrainLinePrefixes(s, 47), listed[i]);
      }
      if (departures) {
        ASSERT_GE(s.Lines.size(), 3u);
        EXPECT_EQ(s.Lines[0], kDepartureColumns);
        EXPECT_EQ(TrainLinePrefixes(s, 31), listed[i]);
        departureTrains += listed[i].size();
      }
      // One blank line closes an arrivals section, two a departures section.
      const size_t blanks = departures ? 2 : 1;
      ASSERT_GE(s.Lines.size(), blanks);
      for (size_t k = 0; k < s.Lines.size(); ++k) {
        EXPECT_EQ(s.Lines[k].empty(), k >= s.Lines.size() - blanks) << "line " << k << ": " << s.Lines[k];
      }
    }

    // Every running arrival of the origin groups but the known ones is listed,
    // and every departure that leaves the layout's places is, but the pilot
    // duties, the traffic pseudo-departures and those already gone.
    std::set<std::string> unlisted;
    for (int32_t place = 1; place <= kLastPlace; ++place) {
      if (!OutsidePlaces.Contains(place)) continue;
      const std::vector<std::string> expected = ListedArrivals(place);
      // A running arrival counts as listed when some expected line starts with its time and
      // origin; only arrivals inside the place's own range are collected as unlisted.
      for (int32_t a = 1; a <= Arrivals.ArrivalCount; ++a) {
        if (Arrivals.ArrFromPlace[a] != place || Arrivals.ArrTime[a] == 0) continue;
        const std::string prefix =
            FormatTimetableTime(Arrivals.ArrTime[a], 5) + " " + Filled(Arrivals.ArrFromName[a], 13);
        const bool found =
            std::any_of(expected.begin(), expected.end(), [&](const std::string& e) { return StartsWith(e, prefix); });
        if (!found && a <= Places.PlaceLastArrival[place]) unlisted.insert(Arrivals.ArrCode[a]);
      }
    }
    EXPECT_EQ(unlisted, c.Unlisted);
    size_t running = 0;
    // The departure count is worked out without ListedDepartures and must equal the train lines
    // found in all departure sections.
    for (int32_t d = 1; d <= Departures.DepartureCount; ++d) {
      const bool pilot = Departures.DepCode[d][3] == '$';
      const bool pseudo = Departures.DepTime[d] == kPseudoDepartureTime;
      if (!pilot && !pseudo && Departures.DepState[d] != dsGone && Departures.DepTime[d] < 1470 &&
          LocalPlaces.Contains(Departures.DepFromPlace[d])) {
        ++running;
      }
    }
    EXPECT_EQ(departureTrains, running);
    EXPECT_TRUE(ErrorBoxes().empty());
  }
}

// Lines worked out from the day tables: the roster row, timetable rows,
// portion rows, traffic groups and start-of-day stock of each train.
TEST_F(WorkingTimetableTest, KnownTrainsReadAsTheTimetableBooksThem) {
  struct TCase {
    TDayKind Day;
    std::string Heading;
    std::vector<std::string> Lines;  // consecutive, within the section
  };
  const std::string cont49 = Blanks(49);
  const std::string cont53 = Blanks(53);
  const std::string cont60 = Blanks(60);
  const TCase cases[] = {
      {dkSunday,
       "Arrivals from Inverness",
       {kArrivalColumns, " 3.55 Inverness    Station        Fast freight        4.05 Coatbridge"}},
      // 560A brings stock for two departures (each formed of several
      // portions), empties for the colliery, traffic for onward working and
      // loco coal for Shore Road; 541A has no first portion of its own.
      {dkSunday,
       "Arrivals from Dunfermline",
       {kArrivalColumns,
        " 0.48 EdinburghW   Up Yard        Slow freight       part of  3.40 Coatbridge",
        cont49 + "    part of  4.10 Glasgow",
        cont49 + "    Coal empties for loading/unloading",
        cont49 + "    12*00 Crewe",
        cont49 + "    Loco Coal for loading/unloading",
        cont60 + "becoming 12*00 Thornton",
        cont49 + "    12*00 Menteith",
        " 3.25 EdinburghW   Up Yard        Slow freight       12*00 Taynuilt",
        cont49 + "    Coal empties for loading/unloading"}},
      {dkSunday, "No arrivals from Towards Perth", {""}},
      // Table order, not time order: 958B stands before 390B.
      {dkSunday,
       "Departures from Station",
       {kDepartureColumns, " 0.25 Crewe       Express psgr       Jub   12A {958}  0.08 Aberdeen      ",
        " 0.24 Alloa       Slow freight       J38   62C {390}  0.24 Glasgow B      "}},
      {dkSunday,
       "Departures from Station",
       {" 8.35 Oban        Passenger          LM 5  63B {530} off  1.00 from Oban",
        cont53 + "off  4.25 from Coatbridge"}},
      {dkSunday,
       "Departures from Up Yard",
       {kDepartureColumns, " 2.15 Glasgow     Slow freight       LM 5  66A {900}  2.05 Aberdeen      "}},
      // Stock that stands in the sidings overnight.
      {dkSunday,
       "Departures from Shore Road",
       {kDepartureColumns, " 7.15 Kinross Jn  Work train         J36   63B {556} Overnight traffic", "", ""}},
      {dkWeekday,
       "Arrivals from Alloa",
       {kArrivalColumns, " 6.50 Alloa        Station        Light engine ",
        " 7.40 Alloa        Station        Empty stock         8.17 Kinross"}},
      {dkWeekday, "Departures from Station", {" 7.37 Larbert     Empty stock        CR PT 65F 55238 Empty stock"}},
      // Three trains bring wagons for it, and two groups are still being
      // loaded at the start of the day.
      {dkWeekday,
       "Departures from Up Yard",
       {"12p30 Polmaise Jn Slow freight       CR 2F 63B {506} off  7.29 from EdinburghW",
        cont53 + "off 11.40 from Glasgow B", cont53 + "off 11.30 from Coatbridge",
        cont53 + "Wagons for repair at Cowpark Goods", cont53 + "Coal at Down Yard"}},
      // The trip to Down Yard goes on from there to Dundee with the same loco.
      {dkWeekday,
       "Departures from Polmaise Jn",
       {" 8p00 Dundee      Slow freight       LM 4F 63B {525} off  1p50 from MillHall C",
        cont53 + "off  4p40 from MillHall C", cont53 + "off  2p10 from Fallin C", cont53 + "off  4p35 from Fallin C"}},
  };
  // The tables are rebuilt only when the day changes, so the cases for each day share one written
  // file; the first case always builds, whatever its day.
  TDayKind built = dkWeekday;
  std::vector<TSection> sections;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const TCase& c = cases[i];
    SCOPED_TRACE(std::string(DayName(c.Day)) + ", " + c.Heading);
    if (i == 0 || c.Day != built) {
      NewGame(c.Day);
      sections = Sections(WrittenLines());
      built = c.Day;
    }
    const TSection* section = FindSection(sections, c.Heading);
    ASSERT_NE(section, nullptr);
    std::vector<std::string> expected;
    for (const std::string& line : c.Lines) expected.push_back(WithNumbers(line));
    const auto& lines = section->Lines;
    // std::search requires the expected lines to appear consecutively and in order within the
    // section.
    const auto at = std::search(lines.begin(), lines.end(), expected.begin(), expected.end());
    EXPECT_NE(at, lines.end()) << "first expected line: " << expected.front();
  }
}

TEST_F(WorkingTimetableTest, OnlyTrainsBeforeHalfAnHourAfterTheEndOfTheDayAreListed) {
  struct TCase {
    int32_t EndTime;
    bool Lists940A;  // 03.55 from Inverness, the place's only train before 20.00
    bool Lists900B;  // 02.15 from Up Yard
  };
  // 940A runs at 235 minutes and 900B at 135: end 205 lists only 900B, 206 lists both, 105 lists
  // neither and 106 lists only 900B.
  const TCase cases[] = {{205, false, true}, {206, true, true}, {105, false, false}, {106, false, true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE("end time " + std::to_string(c.EndTime));
    NewGame(dkSunday);
    Clock.SessionEndTime = c.EndTime;
    const std::vector<std::string> lines = WrittenLines();
    const std::vector<TSection> sections = Sections(lines);
    // Up Yard's first train leaves at 02.15: at the earliest end time it has none.
    const TSection* upYard = FindSection(sections, "Departures from Up Yard");
    // A missing section counts as zero listings.
    const std::vector<std::string> upYardTrains = upYard ? TrainLinePrefixes(*upYard, 17) : std::vector<std::string>{};
    EXPECT_EQ(std::count(upYardTrains.begin(), upYardTrains.end(), " 2.15 Glasgow    "), c.Lists900B ? 1 : 0);
    if (c.Lists940A) {
      // After the two heading lines come the first heading, its column line, and then the first
      // train.
      EXPECT_EQ(lines[2], "Arrivals from Inverness");
      EXPECT_TRUE(StartsWith(lines[4], " 3.55 Inverness"));
    } else {
      // A place whose trains all come too late writes its blank line only.
      EXPECT_EQ(lines[2], "");
      EXPECT_EQ(lines[3], "Arrivals from Aberdeen");
    }
  }
}

TEST_F(WorkingTimetableTest, APlaceWithNoListedDepartureWritesNothing) {
  // Without its optional trains, Shore Road has only its pilot on a Sunday,
  // and Cowpark Goods has no departures at all.
  NewGame(dkSunday, DrawHighest);
  const std::vector<std::string> lines = WrittenLines();
  const auto station = std::find(lines.begin(), lines.end(), "Departures from Station");
  ASSERT_NE(station, lines.end());
  // The line before Station's heading is the single blank that closes an arrivals section, and the
  // line before that is a train, so no departures section stands between them.
  ASSERT_GE(station - lines.begin(), 3);
  EXPECT_EQ(*(station - 1), "");
  EXPECT_TRUE(IsTrainLine(*(station - 2))) << *(station - 2);
  for (const std::string& line : lines) {
    EXPECT_FALSE(Contains(line, "Shore Road") && StartsWith(line, "Departures")) << line;
    EXPECT_FALSE(Contains(line, "Cowpark Goods") && StartsWith(line, "Departures")) << line;
  }
}

TEST_F(WorkingTimetableTest, PilotTakesASecondLineAndAMissingLocoKeepsTheColumns) {
  NewGame(dkSunday);
  const int32_t withPilot = FindDepartureByCode("900B");
  const int32_t noLoco = FindDepartureByCode("958B");
  // Write returns a writable slot; 900B gets diagram 910's loco as pilot, and 958B loses its loco.
  Departures.DepPilot.Write(withPilot) = FindLocoByDiagram(910);
  Departures.DepLoco.Write(noLoco) = 0;
  const std::vector<TSection> sections = Sections(WrittenLines());

  const TSection* upYard = FindSection(sections, "Departures from Up Yard");
  ASSERT_NE(upYard, nullptr);
  // The pilot line is indented 31 blanks to the loco column, and the formed-from text moves onto
  // it.
  const std::vector<std::string> pilot = {WithNumbers(" 2.15 Glasgow     Slow freight       LM 5  66A {900} "),
                                          WithNumbers(Blanks(31) + "Pilot LM 5  66B {910}  2.05 Aberdeen      ")};
  EXPECT_NE(std::search(upYard->Lines.begin(), upYard->Lines.end(), pilot.begin(), pilot.end()), upYard->Lines.end());

  const TSection* station = FindSection(sections, "Departures from Station");
  ASSERT_NE(station, nullptr);
  ASSERT_GE(station->Lines.size(), 2u);
  const std::string& line = station->Lines[1];
  // With no loco the column reads "Any" padded out, so formed-from still starts under its column
  // heading.
  EXPECT_EQ(line, " 0.25 Crewe       Express psgr       Any  " + Blanks(11) + " 0.08 Aberdeen      ");
  EXPECT_EQ(line.find(" 0.08 Aberdeen"), kDepartureColumns.find("Formed from"));
}

TEST_F(WorkingTimetableTest, WideNumbersAndLongTextsAreWrittenWhole) {
  struct TCase {
    int32_t Level;
    std::string FileName;
    std::string FromName;  // of 940A
    std::string Line2End;
    std::string Arrival;
  };
  // A 184-character name checks that the path is written out in full, both in the file and in the
  // notice.
  const std::string longName = std::string(180, 'w') + ".txt";
  const TCase cases[] = {
      {5, "wtt.txt", "Inverness", " 1  Saved as file ", " 3.55 Inverness    Station        Fast freight "},
      {25, longName, "Inverness X", " 5  Saved as file ", " 3.55 Inverness X  Station        Fast freight "},
      {500, "wtt.txt", "Lairg and Tain", "100  Saved as file ", " 3.55 Lairg and TainStation        Fast freight "},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Level) + ", " + c.FromName);
    NewGame(dkSunday);
    Session.DifficultyLevel = c.Level;
    Arrivals.ArrFromName.Write(FindArrivalByCode("940A")) = c.FromName;
    WriteTo(Path(c.FileName));
    const std::vector<std::string> lines = SplitLines(ReadWholeFile(Path(c.FileName)));
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[1], "Difficulty level" + c.Line2End + Path(c.FileName));
    // The six blanks lead into the Becomes column.
    EXPECT_EQ(lines[4], c.Arrival + Blanks(6) + " 4.05 Coatbridge");
    EXPECT_TRUE(NoticeDrawn("Print file " + Path(c.FileName) + " created as requested"));
  }
}

TEST_F(WorkingTimetableTest, AHeadPortionGoingNowhereGoesToTheSidings) {
  NewGame(dkSunday);
  // With no departure and traffic record 1, the head portion reads as stock going to the sidings.
  const int32_t head = Arrivals.ArrFirstPortion[FindArrivalByCode("940A")];
  Portions.PortionDeparture.Write(head) = 0;
  // Traffic record 1 is the day's dummy group.
  Portions.PortionTraffic.Write(head) = 1;
  const std::vector<std::string> lines = WrittenLines();
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[4],
            " 3.55 Inverness    Station        Fast freight " + Blanks(2) + Blanks(5) + "Empty stock to sidings");
}

// ------------------------------------------------------------- the parts

class WorkingTimetablePartsTest : public WorkingTimetableTest {
 protected:
  // What one part writes on a line of its own.
  template <typename Write>
  std::string Part(Write write) {
    // Rewrite starts part.txt afresh on each call, so only this part's text is returned; the
    // result is checked after Close.
    const std::string path = Path("part.txt");
    platform::TextFile file;
    file.Rewrite(path);
    write(file);
    file.Close();
    EXPECT_EQ(file.IOResult(), platform::TextFile::kOk);
    return ReadWholeFile(path);
  }
};

TEST_F(WorkingTimetablePartsTest, TrainTypesHaveTheirThirteenCharacterTextsAndNoOtherType) {
  // Codes 0 to 12 each have a text; any code outside that range writes nothing.
  for (int32_t type = 0; type < 13; ++type) {
    SCOPED_TRACE(type);
    EXPECT_EQ(Part([&](platform::TextFile& f) { WriteWttTrainType(f, type); }), kTypeTexts[type]);
  }
  for (const int32_t type : {-1, 13, 99, 255}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(Part([&](platform::TextFile& f) { WriteWttTrainType(f, type); }), "");
  }
}

TEST_F(WorkingTimetablePartsTest, PortionTextsByTrafficTypeAndDeparture) {
  AddTraffic(12, "Empt", "    ", 0, 1);
  AddTraffic(12, "Bal1", "    ", 11, 0);
  AddTraffic(13, "Rep1", "    ", 10, 0);
  AddTraffic(20, "Coa1", "    ", 5, 0);
  const int32_t ballast = FindTrafficByCode("Bal1");
  const int32_t repair = FindTrafficByCode("Rep1");
  const int32_t coal = FindTrafficByCode("Coa1");
  // One departure per case that is formed of that portion alone, and one
  // that already has a portion.
  AddDeparture(28, 10, 5, 14, "100A", "    ", "Glasgow", 0, 12, 0);
  AddDeparture(4, 6, 0, 20, "101A", "    ", "Perth", 0, 9, 0);
  AddDeparture(27, 23, 40, 15, "102A", "    ", "Larbert", 0, 12, 0);
  const int32_t becoming = FindDepartureByCode("100A");
  const int32_t single = FindDepartureByCode("101A");
  const int32_t joined = FindDepartureByCode("102A");
  // Gives 102A a portion already, so the portion added later reads as "part of" it.
  NewPortion(0, 0, joined);

  struct TCase {
    int32_t Traffic;
    int32_t Departure;
    std::string Text;
  };
  const TCase cases[] = {
      {1, 0, "    Empty stock for stabling"},
      {ballast, 0, "    Ballast for stabling"},
      {repair, 0, "    Wagons for repair"},
      {coal, 0, "    Coal for loading/unloading"},
      {coal, becoming, "    Coal for loading/unloading\r\n" + Blanks(60) + "becoming 10.05 Glasgow"},
      {0, single, "     6.00 Perth"},
      {0, joined, "    part of 11p40 Larbert"},
      // Decided: neither a traffic group nor a departure reads as for a head portion.
      {0, 0, "     Empty stock to sidings"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    // A fresh portion per case, carrying only that case's traffic group and departure.
    const int32_t p = NewPortion(0, c.Traffic, c.Departure);
    EXPECT_EQ(Part([&](platform::TextFile& f) { WriteWttPortionText(f, p); }), c.Text);
  }
}

// ------------------------------------------------------- dialog and faults

TEST_F(WorkingTimetableTest, SaveDialogAsksForTheFileAndTheNoticeNamesIt) {
  NewGame(dkSunday);
  SystemInfo.ProgramDir = "/opt/glenvarr/";
  // Taken before the write so the two-second display of the notice can be measured.
  const int64_t before = platform.app.NowMs();
  WriteTo(Path());

  ASSERT_EQ(platform.dialogs.Calls().size(), 1u);
  const ModalCall& call = platform.dialogs.Calls()[0];
  EXPECT_EQ(call.type, ModalCall::Type::Save);
  EXPECT_EQ(call.file.title, "Create a WTT file");
  EXPECT_EQ(call.file.directory, "/opt/glenvarr/");
  EXPECT_EQ(call.file.defaultName, "GV47WTT");
  EXPECT_EQ(call.file.defaultExtension, "txt");
  ASSERT_EQ(call.file.filters.size(), 2u);
  EXPECT_EQ(call.file.filters[0].description, "WTT files");
  EXPECT_EQ(call.file.filters[0].pattern, "*.txt");
  EXPECT_EQ(call.file.filters[1].description, "All");
  EXPECT_EQ(call.file.filters[1].pattern, "*.*");

  EXPECT_EQ(WorkingTimetable.WttFileName, Path());
  const std::string notice = "Print file " + Path() + " created as requested";
  const auto& texts = canvas().Texts();
  const auto drawn = std::find_if(texts.begin(), texts.end(), [&](const auto& t) { return t.text == notice; });
  ASSERT_NE(drawn, texts.end());
  EXPECT_EQ(drawn->text_colour, kWhite);
  EXPECT_EQ(drawn->back, kBrown);
  // The notice sits on text row 30 below the panel.
  EXPECT_EQ(drawn->at.y, TextScreen.PanelHeight + 30 * TextScreen.CellHeight);
  EXPECT_GE(platform.app.NowMs() - before, 2000);
  // Shown for two seconds, then the status line is cleared again.
  EXPECT_EQ(Row(31), "");
}

TEST_F(WorkingTimetableTest, CancelledDialogWritesNothing) {
  NewGame(dkSunday);
  // A cancelled dialog must keep the earlier name and add no message.
  WorkingTimetable.WttFileName = "earlier.txt";
  const int32_t messages = MessageHistory.MessageHistoryIndex;
  WriteWorkingTimetable();  // nothing queued: the dialog is cancelled

  ASSERT_EQ(platform.dialogs.Calls().size(), 1u);
  EXPECT_EQ(platform.dialogs.Calls()[0].type, ModalCall::Type::Save);
  // No file of any name is created in the scratch directory.
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
  EXPECT_EQ(WorkingTimetable.WttFileName, "earlier.txt");
  EXPECT_EQ(MessageHistory.MessageHistoryIndex, messages);
  for (const auto& drawn : canvas().Texts()) EXPECT_FALSE(Contains(drawn.text, "Print file")) << drawn.text;
}

TEST_F(WorkingTimetableTest, AFileThatCannotBeWrittenIsReportedAndNotClaimed) {
  struct TCase {
    std::string What;
    std::string Path;
  };
  const TCase cases[] = {
      {"no such folder", dir.File("missing").string() + "/wtt.txt"},
      {"a folder", dir.Dir()},
      // Takes the first line, then refuses the rest: the disk is full.
      {"full disk", "/dev/full"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    // Skips the full-disk case where the system has no such device.
    if (c.Path == "/dev/full" && !std::filesystem::exists(c.Path)) continue;
    NewGame(dkSunday);
    // Clears earlier drawings so only this write's texts are searched.
    canvas().ClearRecord();
    WriteTo(c.Path);
    EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{kWriteFault});
    EXPECT_EQ(MessageHistory.MessageHistoryText[MessageHistory.MessageHistoryIndex], kWriteFault);
    for (const auto& drawn : canvas().Texts()) EXPECT_FALSE(Contains(drawn.text, "Print file")) << drawn.text;
  }
  // The writer does not create a missing folder.
  EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
}

}  // namespace
