/*
 * Checks the static departure and loco-need tables of the three days against timetable facts,
 * without building any game state. DayRows and DayNeeds choose a day's spans by index 0 to 2. A
 * row's kind comes from the fourth character of its code: '$' marks a pilot duty, '#' a pseudo
 * departure, and anything else a train. Lookups compare codes exactly. RowsAdded replays the guard
 * rule to count the rows a reading would add. The tests compare tallies, full rows, guards,
 * diagrams, texts, row kinds, order, ranges, loads and loco-need events with lists written out
 * below.
 */
#include "daydata/departure_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "daydata/loco_roster_rows.h"

namespace {

// The day indexes 0 to 2 used by DayRows, DayNeeds and all the expected lists.
constexpr int kDayCount = 3;
constexpr const char* kDayNames[kDayCount] = {"weekday", "Saturday", "Sunday"};

// Any index other than 0 or 1 gives the Sunday rows.
std::span<const TDepartureRow> DayRows(int day) {
  switch (day) {
    case 0: return WeekdayDepartureRows;
    case 1: return SaturdayDepartureRows;
    default: return SundayDepartureRows;
  }
}

// Chosen the same way as DayRows, so one day index selects both tables.
std::span<const TLocoNeedEventRow> DayNeeds(int day) {
  switch (day) {
    case 0: return WeekdayLocoNeedEventRows;
    case 1: return SaturdayLocoNeedEventRows;
    default: return SundayLocoNeedEventRows;
  }
}

// Two-letter place codes and train type letters, so that the expected
// tallies below read the way the timetable writes them.
constexpr std::string_view kPlaceAbbrevs[32] = {
    "",   "IV", "AB", "DD", "PE", "IN", "CR", "OB", "PM", "AL", "KR", "DF", "SR", "CP", "ST", "UY",
    "CG", "GW", "MD", "FC", "DY", "BM", "GS", "KM", "CA", "MC", "PJ", "LA", "GL", "CO", "EP", "FC"};
// Indexed by a row's Type: 0 gives 'A', 8 gives 'L' and 12 gives 'S'. The 13 letters cover Types 0
// to 12, the range that PlacesTypesAndLoadsAreInRange requires.
constexpr std::string_view kTypeLetters = "ATXRBPMELFKWS";
// The blank four-character value of the code columns, compared exactly.
constexpr std::string_view kNone = "    ";

// Reads the code's fourth character, which relies on every code being four characters long, as
// CodesAreFourCharactersAndUniqueWithinADay checks.
bool IsPilotDuty(const TDepartureRow& row) { return row.Code[3] == '$'; }
bool IsPseudo(const TDepartureRow& row) { return row.Code[3] == '#'; }
bool IsTrain(const TDepartureRow& row) { return !IsPilotDuty(row) && !IsPseudo(row); }

// Returns the first row whose code matches exactly, or nullptr when none does.
const TDepartureRow* FindRow(int day, std::string_view code) {
  for (const TDepartureRow& row : DayRows(day))
    if (row.Code == code) return &row;
  return nullptr;
}

// Gives -1 when no row has the code, which RunGuardsNameAnEarlierRowOfTheSameDay relies on.
int IndexOf(int day, std::string_view code) {
  std::span<const TDepartureRow> rows = DayRows(day);
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].Code == code) return static_cast<int>(i);
  return -1;
}

// Adds the rows the way the reading routine will: a random guard holds when
// told so, a dgRun guard when its departure was added before it.
int RowsAdded(int day, bool randomGuardsHold) {
  // Holds the codes added so far, so a dgRun guard can only be satisfied by a row earlier in the
  // table.
  std::set<std::string_view> added;
  for (const TDepartureRow& row : DayRows(day)) {
    // Every random guard holds or fails together, as with the forced draws of the other tests.
    bool add = row.Guard == dgNone || (row.Guard == dgRun ? added.count(row.GuardCode) > 0 : randomGuardsHold);
    if (add) added.insert(row.Code);
  }
  // Counting the set works because codes are unique within a day.
  return static_cast<int>(added.size());
}

// ---------------------------------------------------------------------------
// The shape of each table as the timetable states it.

struct DayShape {
  // Index into the three days.
  int day;
  // rows counts everything; trains excludes pilot duties and pseudo rows; trainsAfterMidnight
  // counts trains at 24 * 60 minutes or later; guarded counts every row with a guard, whatever its
  // kind.
  int rows, pilotDuties, trains, trainsAfterMidnight, pseudo, guarded;
  // First and last train times in minutes, and the number of trains whose return code is not
  // blank.
  int firstTrainTime, lastTrainTime, trainsWithReturn;
  // Train tallies keyed by type letter, by the abbreviation of the place left, and by the
  // abbreviation of the place reached.
  std::map<std::string, int> byType, byFrom, byDestination;
};

// The row counts add up: weekday 225 = 8 pilot duties + 189 trains + 28 pseudo rows. A last time
// of 37 * 60 + 15 = 2235 minutes is 13:15 on the next day.
const std::vector<DayShape> kShapes = {
    {0, 225, 8, 189, 9, 28, 13, 0 * 60 + 7, 37 * 60 + 15, 98,
     {{"A", 49}, {"B", 43}, {"E", 1}, {"F", 17}, {"K", 11}, {"L", 7}, {"P", 3}, {"S", 56}, {"X", 2}},
     {{"ST", 115}, {"DY", 30}, {"UY", 24}, {"PJ", 17}, {"SR", 2}, {"BM", 1}},
     {{"GL", 35}, {"CO", 26}, {"PE", 25}, {"AB", 15}, {"OB", 14}, {"DF", 11}, {"PJ", 11}, {"AL", 10}, {"LA", 7}, {"DD", 5}, {"DY", 5}, {"EP", 5}, {"KR", 5}, {"IN", 4}, {"CR", 3}, {"IV", 3}, {"ST", 2}, {"PM", 1}, {"SR", 1}, {"UY", 1}}},
    {1, 229, 6, 195, 7, 28, 8, 0 * 60 + 7, 37 * 60 + 15, 95,
     {{"A", 73}, {"B", 46}, {"E", 5}, {"F", 15}, {"K", 10}, {"L", 6}, {"P", 3}, {"S", 32}, {"X", 5}},
     {{"ST", 144}, {"DY", 23}, {"UY", 19}, {"PJ", 5}, {"SR", 3}, {"BM", 1}},
     {{"GL", 45}, {"PE", 24}, {"AB", 19}, {"CO", 18}, {"OB", 18}, {"DF", 13}, {"AL", 11}, {"PJ", 9}, {"EP", 6}, {"IV", 6}, {"KR", 6}, {"DD", 5}, {"CR", 4}, {"DY", 3}, {"IN", 3}, {"LA", 2}, {"PM", 1}, {"SR", 1}, {"ST", 1}}},
    {2, 79, 3, 48, 2, 28, 11, 0 * 60 + 24, 30 * 60 + 0, 15,
     {{"A", 18}, {"B", 3}, {"F", 5}, {"P", 1}, {"S", 8}, {"W", 4}, {"X", 9}},
     {{"ST", 35}, {"UY", 7}, {"DY", 4}, {"SR", 2}},
     {{"GL", 15}, {"PE", 8}, {"CO", 7}, {"AB", 5}, {"EP", 3}, {"KR", 3}, {"AL", 2}, {"CR", 1}, {"DD", 1}, {"LA", 1}, {"OB", 1}, {"PM", 1}}},
};

TEST(DepartureRows, EachTableHasTheStatedShape) {
  for (const DayShape& shape : kShapes) {
    SCOPED_TRACE(kDayNames[shape.day]);
    std::span<const TDepartureRow> rows = DayRows(shape.day);
    // The tallies build up over a single pass through the day's rows.
    int pilots = 0, trains = 0, late = 0, pseudo = 0, guarded = 0, withReturn = 0;
    // These starting values are replaced by the first real time, since times run from 1 up.
    int first = 99999, last = -1;
    std::map<std::string, int> byType, byFrom, byDestination;
    for (const TDepartureRow& row : rows) {
      // Counted before the train filter, so a guarded pilot or pseudo row would count as well.
      if (row.Guard != dgNone) ++guarded;
      if (IsPilotDuty(row)) ++pilots;
      if (IsPseudo(row)) ++pseudo;
      // The remaining tallies take trains only.
      if (!IsTrain(row)) continue;
      ++trains;
      if (row.Time >= 24 * 60) ++late;
      if (row.ReturnCode != kNone) ++withReturn;
      first = std::min(first, row.Time);
      last = std::max(last, row.Time);
      // Keys on the type letter, so the expected maps read as the timetable writes them.
      ++byType[std::string(1, kTypeLetters[row.Type])];
      ++byFrom[std::string(kPlaceAbbrevs[row.FromPlace])];
      ++byDestination[std::string(kPlaceAbbrevs[row.ToPlace])];
    }
    EXPECT_EQ(static_cast<int>(rows.size()), shape.rows);
    EXPECT_EQ(pilots, shape.pilotDuties);
    EXPECT_EQ(trains, shape.trains);
    EXPECT_EQ(late, shape.trainsAfterMidnight);
    EXPECT_EQ(pseudo, shape.pseudo);
    EXPECT_EQ(guarded, shape.guarded);
    EXPECT_EQ(first, shape.firstTrainTime);
    EXPECT_EQ(last, shape.lastTrainTime);
    EXPECT_EQ(withReturn, shape.trainsWithReturn);
    EXPECT_EQ(byType, shape.byType);
    EXPECT_EQ(byFrom, shape.byFrom);
    EXPECT_EQ(byDestination, shape.byDestination);
  }
}

// The pseudo rows form the tail of each table, and only they carry the time 2880 = 48 * 60.
TEST(DepartureRows, TimedRowsComeBeforeTheTwentyEightPseudoDepartures) {
  // Weekday 197 + 28 = 225 rows; the Saturday and Sunday counts add up the same way.
  constexpr int kTimedRows[kDayCount] = {197, 201, 51};
  for (int day = 0; day < kDayCount; ++day) {
    SCOPED_TRACE(kDayNames[day]);
    std::span<const TDepartureRow> rows = DayRows(day);
    for (size_t i = 0; i < rows.size(); ++i) {
      bool inTail = static_cast<int>(i) >= kTimedRows[day];
      EXPECT_EQ(IsPseudo(rows[i]), inTail) << rows[i].Code;
      // A timed row may never use 2880, and a pseudo row may use nothing else.
      EXPECT_EQ(rows[i].Time == 2880, inTail) << rows[i].Code;
    }
  }
}

// Expected row counts with every random guard failing and with every one holding.
struct GuardTotals {
  int day, allRandomGuardsFail, allRandomGuardsHold;
};

// The holding totals equal the full row counts. The failing ones fall short by exactly the guarded
// count (weekday 225 - 212 = 13), because the dgRun legs go with the first legs they name.
TEST(DepartureRows, RandomGuardsDecideHowManyRowsAreAdded) {
  const GuardTotals kTotals[] = {
      {0, 212, 225},
      {1, 221, 229},
      {2, 68, 79},
  };
  for (const GuardTotals& t : kTotals) {
    SCOPED_TRACE(kDayNames[t.day]);
    EXPECT_EQ(RowsAdded(t.day, false), t.allRandomGuardsFail);
    EXPECT_EQ(RowsAdded(t.day, true), t.allRandomGuardsHold);
  }
}

// ---------------------------------------------------------------------------
// Rows given with every column, checked field by field.

struct FullRow {
  // The day, the code and every column of the row, in table order.
  int day;
  std::string_view code;
  int32_t time, fromPlace, toPlace;
  std::string_view destName;
  uint8_t type;
  int32_t load;
  std::string_view returnCode;
  int32_t diagram;
  TDepartureGuard guard;
  // Blank unless the guard is dgRun.
  std::string_view guardCode;
};

// A list of rows spread over all three days; rows not listed here are checked against the default
// destination texts.
const FullRow kFullRows[] = {
    // day, code, time, from, to, destination text, type, load, return, diagram, guard, guard code
    {0, "569$",  0 * 60 +  1, 12, 12, "24 hours",     8,   0, "    ", 569, dgNone,                   "    "},
    {0, "535$",  0 * 60 +  1, 15, 15, "24 hours",     8,   0, "    ", 535, dgNone,                   "    "},
    {0, "536$",  0 * 60 +  1, 20, 20, "24 hours",     8,   0, "    ", 536, dgNone,                   "    "},
    {0, "412B",  0 * 60 +  7, 14,  1, "Inverness",    0,   8, "    ", 412, dgNone,                   "    "},
    {0, "870A",  0 * 60 + 12, 14,  7, "Oban",         4,   4, "870B", 870, dgNone,                   "    "},
    {0, "941B",  4 * 60 + 27, 14,  4, "Perth",        0,   9, "941C", 941, dgRandomBelowTwiceLevel,  "    "},
    {0, "506$",  4 * 60 + 30, 26, 26, "Until 10am",   8, 330, "    ", 506, dgNone,                   "    "},
    {0, "956B",  4 * 60 + 53, 14,  4, "Perth",        0,  11, "956C", 956, dgRandomBelowTwiceLevel,  "    "},
    {0, "508$",  6 * 60 +  0, 26, 26, "Until 2pm",    8, 480, "    ", 508, dgNone,                   "    "},
    {0, "526A",  6 * 60 + 40, 26, 27, "Grangemouth", 12,   0, "526B", 526, dgRandomBelowLevel,       "    "},
    {0, "538$",  7 * 60 + 30, 26, 26, "Until 6pm",    8, 630, "    ", 538, dgNone,                   "    "},
    {0, "730B",  8 * 60 + 25, 20,  4, "Perth",       12,   0, "730C", 730, dgRandomBelowTwiceLevel,  "    "},
    {0, "555A",  8 * 60 + 30, 15,  8, "PofMenteith", 10,   0, "555B", 555, dgRandomBelow60,          "    "},
    {0, "213B",  9 * 60 + 37, 14, 28, "Glasgow B",    0,   7, "    ", 213, dgNone,                   "    "},
    {0, "956D", 10 * 60 + 28, 14, 29, "Manchester",   2,   9, "    ", 956, dgRun,                    "956B"},
    {0, "896B", 10 * 60 + 42, 26, 28, "Yoker",       12,   0, "    ", 896, dgRandomBelowTwiceLevel,  "    "},
    {0, "413D", 10 * 60 + 46, 14,  2, "Aberdeen",     0,   9, "    ", 413, dgNone,                   "    "},
    {0, "941D", 10 * 60 + 58, 14, 29, "Euston",       2,   9, "    ", 941, dgRun,                    "941B"},
    {0, "510A", 11 * 60 + 12, 14,  7, "Callander",    4,   3, "870B", 521, dgNone,                   "    "},
    {0, "507C", 11 * 60 + 15, 26, 28, "Cadder",      12,   0, "507D", 507, dgRandomBelowTwiceLevel,  "    "},
    {0, "511A", 12 * 60 + 25, 14,  9, "*Alloa",       4,   4, "511B", 511, dgNone,                   "    "},
    {0, "850B", 12 * 60 + 50, 14, 28, "Glasgow B",    0,   8, "850C", 850, dgNone,                   "    "},
    {0, "5X6$", 13 * 60 +  0, 26, 26, "Until 10pm",   8, 540, "    ", 506, dgNone,                   "    "},
    {0, "740B", 13 * 60 + 30, 26, 27, "Polmont",     12,   0, "    ", 740, dgRandomBelowTwiceLevel,  "    "},
    {0, "212D", 14 * 60 + 26, 14,  2, "Aberdeen",     0,   7, "    ", 212, dgNone,                   "    "},
    {0, "526C", 14 * 60 + 30, 26, 27, "Grangemouth", 12,   0, "526D", 526, dgRandomBelowLevel,       "    "},
    {0, "730D", 14 * 60 + 50, 14, 29, "Carstairs",   12,   0, "    ", 730, dgRun,                    "730B"},
    {0, "845B", 16 * 60 + 48, 26, 27, "*Grangemth",   8,   0, "    ", 845, dgNone,                   "    "},
    {0, "5X8$", 17 * 60 +  0, 26, 26, "Until 8pm",    8, 180, "    ", 508, dgNone,                   "    "},
    {0, "443B", 17 * 60 + 45, 14, 29, "Law Jn",       9,   0, "    ", 443, dgRandomBelowTwiceLevel,  "    "},
    {0, "418D", 17 * 60 + 48, 14,  2, "Aberdeen",     0,   8, "    ", 418, dgNone,                   "    "},
    {0, "861D", 20 * 60 + 51, 14, 28, "Glasgow B",    0,   7, "    ", 861, dgNone,                   "    "},
    {0, "414B", 24 * 60 +  7, 14,  1, "Inverness",    0,   8, "    ", 414, dgNone,                   "    "},
    {0, "866Z", 24 * 60 + 12, 14,  7, "Oban",         4,   4, "    ", 866, dgNone,                   "    "},
    {0, "852F", 24 * 60 + 18, 20,  2, "Aberdeen",    12,   0, "    ", 852, dgNone,                   "    "},
    {0, "380Z", 26 * 60 +  0, 20, 11, "Portobello",  12,   0, "    ", 380, dgNone,                   "    "},
    {0, "540Z", 27 * 60 + 40, 20,  9, "Alloa",       12,   0, "    ", 540, dgNone,                   "    "},
    {0, "506Z", 28 * 60 + 10, 15, 26, "Polmaise Jn", 12,   0, "    ", 506, dgNone,                   "    "},
    {0, "508Z", 29 * 60 + 30, 15, 26, "Polmaise Jn", 10,   0, "    ", 508, dgNone,                   "    "},
    {0, "538Z", 30 * 60 + 50, 15, 26, "Polmaise Jn", 10,   0, "    ", 538, dgNone,                   "    "},
    {0, "561Z", 37 * 60 + 15, 20, 10, "Devon Coll",  12,   0, "    ", 561, dgNone,                   "    "},
    {1, "569$",  0 * 60 +  1, 12, 12, "24 hours",     8,   0, "    ", 569, dgNone,                   "    "},
    {1, "535$",  0 * 60 +  1, 15, 15, "24 hours",     8,   0, "    ", 535, dgNone,                   "    "},
    {1, "536$",  0 * 60 +  2, 20, 20, "24 hours",     8,   0, "    ", 536, dgNone,                   "    "},
    {1, "412B",  0 * 60 +  7, 14,  1, "Inverness",    0,   8, "    ", 412, dgNone,                   "    "},
    {1, "870A",  0 * 60 + 12, 14,  7, "Oban",         4,   4, "870B", 870, dgNone,                   "    "},
    {1, "506$",  4 * 60 + 30, 26, 26, "Until 10am",   8, 330, "    ", 506, dgNone,                   "    "},
    {1, "508$",  6 * 60 +  0, 26, 26, "Until 2pm",    8, 480, "    ", 508, dgNone,                   "    "},
    {1, "555A",  8 * 60 + 30, 15,  8, "PofMenteith", 10,   0, "555B", 555, dgRandomBelow60,          "    "},
    {1, "213B",  9 * 60 + 37, 14, 28, "Glasgow B",    0,   7, "    ", 213, dgNone,                   "    "},
    {1, "970B", 10 * 60 + 15, 14,  4, "Perth",        2,  10, "970C", 970, dgRandomBelowLevel,       "    "},
    {1, "413D", 10 * 60 + 46, 14,  2, "Aberdeen",     0,   9, "    ", 413, dgNone,                   "    "},
    {1, "370B", 12 * 60 + 15, 14, 11, "Alloa",        7,   4, "370C", 370, dgRandomBelowLevel,       "    "},
    {1, "516A", 12 * 60 + 42, 14,  6, "Crieff",       2,   3, "516B", 516, dgRandomBelowLevel,       "    "},
    {1, "850B", 12 * 60 + 50, 14, 28, "Glasgow B",    0,   8, "850C", 850, dgNone,                   "    "},
    {1, "5X6$", 13 * 60 +  0, 26, 26, "Until 5pm",    8, 240, "    ", 506, dgNone,                   "    "},
    {1, "552A", 13 * 60 + 23, 14, 11, "Burntisland",  2,   3, "552B", 552, dgRandomBelowLevel,       "    "},
    {1, "212D", 14 * 60 + 26, 14,  2, "Aberdeen",     0,   7, "    ", 212, dgNone,                   "    "},
    {1, "385B", 16 * 60 + 45, 12,  9, "Alloa",        8,   0, "    ", 556, dgNone,                   "    "},
    {1, "418D", 17 * 60 + 48, 14,  2, "Aberdeen",     0,   8, "    ", 418, dgNone,                   "    "},
    {1, "970D", 19 * 60 + 42, 14, 28, "Kilmarnock",   2,  10, "    ", 970, dgRun,                    "970B"},
    {1, "370D", 20 * 60 + 15, 12,  9, "Alloa",        8,   0, "    ", 370, dgRun,                    "370B"},
    {1, "861D", 20 * 60 + 51, 14, 28, "Glasgow B",    0,   7, "    ", 861, dgNone,                   "    "},
    {1, "893B", 21 * 60 + 18, 14,  3, "Dundee W",     2,   3, "    ", 893, dgRandomBelowLevel,       "    "},
    {1, "414B", 24 * 60 +  7, 14,  1, "Inverness",    0,   8, "    ", 414, dgNone,                   "    "},
    {1, "540Z", 27 * 60 + 40, 20,  9, "Alloa",       12,   0, "    ", 540, dgNone,                   "    "},
    {1, "506Z", 28 * 60 + 10, 15, 26, "Polmaise Jn", 12,   0, "    ", 506, dgNone,                   "    "},
    {1, "508Z", 29 * 60 + 30, 15, 26, "Polmaise Jn", 10,   0, "    ", 508, dgNone,                   "    "},
    {1, "538Z", 30 * 60 + 50, 15, 26, "Polmaise Jn", 10,   0, "    ", 538, dgNone,                   "    "},
    {1, "530Z", 32 * 60 + 35, 14,  7, "Oban",         4,   3, "    ", 530, dgNone,                   "    "},
    {1, "561Z", 37 * 60 + 15, 20, 10, "Devon Coll",  12,   0, "    ", 561, dgNone,                   "    "},
    {2, "569$",  0 * 60 +  1, 12, 12, "to 5.30 am",   8, 330, "    ", 569, dgNone,                   "    "},
    {2, "535$",  0 * 60 +  1, 15, 15, "24 hours",     8,   0, "    ", 535, dgNone,                   "    "},
    {2, "536$",  0 * 60 +  2, 20, 20, "24 hours",     8,   0, "    ", 536, dgNone,                   "    "},
    {2, "958B",  0 * 60 + 25, 14, 29, "Crewe",        0,  10, "    ", 958, dgNone,                   "    "},
    {2, "390B",  0 * 60 + 24, 14,  9, "Alloa",       12,   0, "    ", 390, dgNone,                   "    "},
    {2, "503A",  6 * 60 +  0, 15, 27, "Larbert",     11,   0, "503B", 503, dgRandomBelowTwiceLevel,  "    "},
    {2, "556A",  7 * 60 + 15, 12, 10, "Kinross Jn",  11,   0, "556B", 556, dgRandomBelowLevel,       "    "},
    {2, "555A", 10 * 60 +  0, 14,  8, "Pt Menteith",  2,   3, "555B", 555, dgRandomBelowThriceLevel, "    "},
    {2, "413B", 10 * 60 + 18, 14, 28, "Craig'oran",   2,  10, "413C", 413, dgRandomBelowLevel,       "    "},
    {2, "652B", 11 * 60 + 45, 14, 10, "Perth KR",     2,   3, "652D", 652, dgRun,                    "555A"},
    {2, "415B", 12 * 60 + 26, 14, 28, "Balloch",      2,  10, "415C", 415, dgRandomBelowLevel,       "    "},
    {2, "652E", 15 * 60 + 45, 14, 30, "EdinburghP",   2,   3, "    ", 652, dgRun,                    "555A"},
    {2, "415D", 19 * 60 + 26, 14,  2, "Aberdeen",     2,  10, "    ", 415, dgRun,                    "415B"},
    {2, "413D", 21 * 60 +  6, 14,  4, "Perth",        2,  10, "    ", 413, dgRun,                    "413B"},
    {2, "503Z", 30 * 60 +  0, 15,  6, "Comrie",      11,   0, "    ", 503, dgRun,                    "503A"},
    {2, "556Z", 30 * 60 +  0, 12, 10, "Dollar",      11,   0, "    ", 556, dgRun,                    "556A"},
};

TEST(DepartureRows, RowsGivenInFullMatchFieldByField) {
  for (const FullRow& want : kFullRows) {
    SCOPED_TRACE(std::string(kDayNames[want.day]) + " " + std::string(want.code));
    const TDepartureRow* row = FindRow(want.day, want.code);
    // ASSERT stops only this row's checks, so a missing code does not dereference nullptr.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Time, want.time);
    EXPECT_EQ(row->FromPlace, want.fromPlace);
    EXPECT_EQ(row->ToPlace, want.toPlace);
    EXPECT_EQ(row->DestName, want.destName);
    EXPECT_EQ(row->Type, want.type);
    EXPECT_EQ(row->Load, want.load);
    EXPECT_EQ(row->ReturnCode, want.returnCode);
    EXPECT_EQ(row->Diagram, want.diagram);
    EXPECT_EQ(row->Guard, want.guard);
    EXPECT_EQ(row->GuardCode, want.guardCode);
  }
}

// Decides which rows are exempt from the default-text check below.
bool GivenInFull(int day, std::string_view code) {
  return std::any_of(std::begin(kFullRows), std::end(kFullRows),
                     [&](const FullRow& r) { return r.day == day && r.code == code; });
}

// Any row not given in full has the default text of its ToPlace.
TEST(DepartureRows, RowsWithoutTheirOwnTextCarryTheDefaultOfTheirDestination) {
  for (int day = 0; day < kDayCount; ++day) {
    SCOPED_TRACE(kDayNames[day]);
    for (const TDepartureRow& row : DayRows(day)) {
      // Pseudo rows carry texts of their own, which PseudoDeparturesCloseEveryTableInPairs checks.
      if (IsPseudo(row) || GivenInFull(day, row.Code)) continue;
      EXPECT_EQ(row.DestName, DefaultDestinationTexts[row.ToPlace]) << row.Code;
    }
  }
}

// ---------------------------------------------------------------------------
// Codes, guards and diagrams.

TEST(DepartureRows, CodesAreFourCharactersAndUniqueWithinADay) {
  // All three code columns are four characters, the blank value included.
  for (int day = 0; day < kDayCount; ++day) {
    SCOPED_TRACE(kDayNames[day]);
    std::set<std::string_view> seen;
    for (const TDepartureRow& row : DayRows(day)) {
      EXPECT_EQ(row.Code.size(), 4u) << row.Code;
      EXPECT_EQ(row.ReturnCode.size(), 4u) << row.Code;
      EXPECT_EQ(row.GuardCode.size(), 4u) << row.Code;
      // set::insert reports false for a code it already holds, so a repeated code fails here.
      EXPECT_TRUE(seen.insert(row.Code).second) << row.Code << " twice";
    }
  }
  // Codes compare exactly: the leading zero stays and case is kept.
  EXPECT_NE(FindRow(0, "010B"), nullptr);
  EXPECT_EQ(FindRow(0, "10B"), nullptr);
  // Case is kept: "525b" does not find 525B.
  EXPECT_EQ(FindRow(0, "525b"), nullptr);
  EXPECT_NE(FindRow(0, "525B"), nullptr);
}

struct GuardedRow {
  std::string_view code;
  TDepartureGuard guard;
  std::string_view guardCode;
};

struct DayGuards {
  int day;
  std::vector<GuardedRow> rows;
};

// Checks the whole set of guarded rows, their guard kinds and the codes named by dgRun guards.
TEST(DepartureRows, GuardedRowsAreExactlyTheOptionalTrainsAndTheirLaterLegs) {
  const DayGuards kGuards[] = {
      {0, {{"941B", dgRandomBelowTwiceLevel, "    "},
           {"956B", dgRandomBelowTwiceLevel, "    "},
           {"730B", dgRandomBelowTwiceLevel, "    "},
           {"896B", dgRandomBelowTwiceLevel, "    "},
           {"507C", dgRandomBelowTwiceLevel, "    "},
           {"740B", dgRandomBelowTwiceLevel, "    "},
           {"443B", dgRandomBelowTwiceLevel, "    "},
           {"526A", dgRandomBelowLevel, "    "},
           {"526C", dgRandomBelowLevel, "    "},
           {"555A", dgRandomBelow60, "    "},
           {"956D", dgRun, "956B"},
           {"941D", dgRun, "941B"},
           {"730D", dgRun, "730B"}}},
      {1, {{"555A", dgRandomBelow60, "    "},
           {"970B", dgRandomBelowLevel, "    "},
           {"370B", dgRandomBelowLevel, "    "},
           {"516A", dgRandomBelowLevel, "    "},
           {"552A", dgRandomBelowLevel, "    "},
           {"893B", dgRandomBelowLevel, "    "},
           {"970D", dgRun, "970B"},
           {"370D", dgRun, "370B"}}},
      {2, {{"503A", dgRandomBelowTwiceLevel, "    "},
           {"556A", dgRandomBelowLevel, "    "},
           {"413B", dgRandomBelowLevel, "    "},
           {"415B", dgRandomBelowLevel, "    "},
           {"555A", dgRandomBelowThriceLevel, "    "},
           {"652B", dgRun, "555A"},
           {"652E", dgRun, "555A"},
           {"415D", dgRun, "415B"},
           {"413D", dgRun, "413B"},
           {"503Z", dgRun, "503A"},
           {"556Z", dgRun, "556A"}}},
  };
  for (const DayGuards& g : kGuards) {
    SCOPED_TRACE(kDayNames[g.day]);
    // Comparing whole maps means a missing guarded row and an unexpected one both fail.
    std::map<std::string_view, std::pair<TDepartureGuard, std::string_view>> want, got;
    for (const GuardedRow& r : g.rows) want[r.code] = {r.guard, r.guardCode};
    for (const TDepartureRow& row : DayRows(g.day))
      if (row.Guard != dgNone) got[row.Code] = {row.Guard, row.GuardCode};
    EXPECT_EQ(got, want);
  }
}

// Each dgRun guard names a row earlier in the same table, and every other row leaves its guard
// code blank.
TEST(DepartureRows, RunGuardsNameAnEarlierRowOfTheSameDay) {
  for (int day = 0; day < kDayCount; ++day) {
    SCOPED_TRACE(kDayNames[day]);
    std::span<const TDepartureRow> rows = DayRows(day);
    for (size_t i = 0; i < rows.size(); ++i) {
      const TDepartureRow& row = rows[i];
      if (row.Guard != dgRun) {
        EXPECT_EQ(row.GuardCode, kNone) << row.Code;
        continue;
      }
      // -1 here means the named code is not in the day's table.
      int earlier = IndexOf(day, row.GuardCode);
      EXPECT_GE(earlier, 0) << row.Code << " runs after unknown " << row.GuardCode;
      EXPECT_LT(earlier, static_cast<int>(i)) << row.Code << " runs after a later " << row.GuardCode;
      // Guards never nest: the leg follows a first leg that itself draws.
      if (earlier >= 0) {
        EXPECT_NE(rows[earlier].Guard, dgRun) << row.Code;
      }
    }
  }
}

// The diagram is the number in the first three characters of the code, e.g. "412B" gives 412,
// except for the listed rows. Pseudo rows use 999, and every other diagram must be in the loco
// roster.
TEST(DepartureRows, DiagramIsTheCodesNumberSaveForFourBookings) {
  struct Exception {
    int day;
    std::string_view code;
    int32_t diagram;
  };
  // The "5X" pilot codes must be listed, because std::stoi would stop at the X and give 5.
  const Exception kExceptions[] = {
      {0, "510A", 521},
      {1, "385B", 556},
      {0, "5X6$", 506},
      {0, "5X8$", 508},
      {1, "5X6$", 506},
  };
  // The set of diagram numbers the roster provides.
  std::set<int32_t> roster;
  for (const TLocoRosterRow& loco : LocoRosterRows) roster.insert(loco.Diagram);
  for (int day = 0; day < kDayCount; ++day) {
    SCOPED_TRACE(kDayNames[day]);
    for (const TDepartureRow& row : DayRows(day)) {
      if (IsPseudo(row)) {
        EXPECT_EQ(row.Diagram, 999) << row.Code;
        continue;
      }
      int32_t want = -1;
      for (const Exception& e : kExceptions)
        if (e.day == day && e.code == row.Code) want = e.diagram;
      // Only the first three characters are parsed, so the fourth letter or sign is ignored.
      if (want < 0) want = std::stoi(std::string(row.Code.substr(0, 3)));
      EXPECT_EQ(row.Diagram, want) << row.Code;
      EXPECT_TRUE(roster.count(row.Diagram)) << row.Code << " books a loco not in the roster";
    }
  }
}

// ---------------------------------------------------------------------------
// Destination texts.

TEST(DepartureRows, DestinationTextsFitAndOnlyTwoSkipTheFacingCheck) {
  // The only rows whose destination text begins with '*'.
  const std::set<std::pair<int, std::string_view>> kStarred = {{0, "511A"}, {0, "845B"}};
  for (int day = 0; day < kDayCount; ++day) {
    SCOPED_TRACE(kDayNames[day]);
    for (const TDepartureRow& row : DayRows(day)) {
      EXPECT_FALSE(row.DestName.empty()) << row.Code;
      // Each text is non-empty and at most 11 characters long.
      EXPECT_LE(row.DestName.size(), 11u) << row.Code;
      bool starred = !row.DestName.empty() && row.DestName[0] == '*';
      // A leading '*' is allowed only on the listed rows, and is required on them.
      EXPECT_EQ(starred, kStarred.count({day, row.Code}) > 0) << row.Code;
    }
  }
}

// Default texts exist exactly for the places in the listed ranges, and every ToPlace in the tables
// points at one of them.
TEST(DepartureRows, EveryPlaceADepartureCanGoToHasADefaultText) {
  for (int place = 0; place < kDefaultDestinationTextCount; ++place) {
    SCOPED_TRACE(place);
    std::string_view text = DefaultDestinationTexts[place];
    // The places that have departures and the places beyond the layout.
    bool destination = (place >= 1 && place <= 17) || (place >= 20 && place <= 24) || (place >= 26 && place <= 30);
    EXPECT_EQ(!text.empty(), destination);
    EXPECT_LE(text.size(), 11u);
    if (!text.empty()) {
      EXPECT_NE(text[0], '*');
    }
  }
  for (int day = 0; day < kDayCount; ++day)
    for (const TDepartureRow& row : DayRows(day)) {
      // ASSERT before the index is used, so that an out-of-range ToPlace cannot read outside the
      // text table.
      ASSERT_GE(row.ToPlace, 1) << row.Code;
      ASSERT_LT(row.ToPlace, kDefaultDestinationTextCount) << row.Code;
      EXPECT_FALSE(DefaultDestinationTexts[row.ToPlace].empty()) << row.Code;
    }
}

// ---------------------------------------------------------------------------
// Kinds of row.

struct PilotDuty {
  // The duty code, its start time and place, its end text, and the minutes stored in the Load
  // column.
  std::string_view code;
  int32_t time, place;
  std::string_view dutyEnd;
  // Timed duties end at start + minutes, e.g. 4:30 + 330 gives 600 = 10:00, "Until 10am". The "24
  // hours" duties store 0.
  int32_t minutes;
};

struct DayPilots {
  int day;
  std::vector<PilotDuty> duties;
};

// Pilot duties stay at one place, run Type 8 with no return, and the three 24-hour duties fill
// rows 0 to 2.
TEST(DepartureRows, PilotDutiesStayAtTheirPlaceAndTheYardPilotsComeFirst) {
  const DayPilots kPilots[] = {
      {0, {{"569$", 0 * 60 + 1, 12, "24 hours", 0},
           {"535$", 0 * 60 + 1, 15, "24 hours", 0},
           {"536$", 0 * 60 + 1, 20, "24 hours", 0},
           {"506$", 4 * 60 + 30, 26, "Until 10am", 330},
           {"508$", 6 * 60 + 0, 26, "Until 2pm", 480},
           {"538$", 7 * 60 + 30, 26, "Until 6pm", 630},
           {"5X6$", 13 * 60 + 0, 26, "Until 10pm", 540},
           {"5X8$", 17 * 60 + 0, 26, "Until 8pm", 180}}},
      {1, {{"569$", 0 * 60 + 1, 12, "24 hours", 0},
           {"535$", 0 * 60 + 1, 15, "24 hours", 0},
           {"536$", 0 * 60 + 2, 20, "24 hours", 0},
           {"506$", 4 * 60 + 30, 26, "Until 10am", 330},
           {"508$", 6 * 60 + 0, 26, "Until 2pm", 480},
           {"5X6$", 13 * 60 + 0, 26, "Until 5pm", 240}}},
      {2, {{"569$", 0 * 60 + 1, 12, "to 5.30 am", 330},
           {"535$", 0 * 60 + 1, 15, "24 hours", 0},
           {"536$", 0 * 60 + 2, 20, "24 hours", 0}}},
  };
  for (const DayPilots& p : kPilots) {
    SCOPED_TRACE(kDayNames[p.day]);
    std::span<const TDepartureRow> rows = DayRows(p.day);
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0].Code, "569$");
    EXPECT_EQ(rows[1].Code, "535$");
    EXPECT_EQ(rows[2].Code, "536$");
    // Compares the duty codes in table order, so both missing duties and extra ones fail.
    std::vector<std::string_view> inTable;
    for (const TDepartureRow& row : rows)
      if (IsPilotDuty(row)) inTable.push_back(row.Code);
    std::vector<std::string_view> wanted;
    for (const PilotDuty& duty : p.duties) wanted.push_back(duty.code);
    EXPECT_EQ(inTable, wanted);
    for (const PilotDuty& duty : p.duties) {
      SCOPED_TRACE(duty.code);
      const TDepartureRow* row = FindRow(p.day, duty.code);
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(row->Time, duty.time);
      EXPECT_EQ(row->FromPlace, duty.place);
      EXPECT_EQ(row->ToPlace, duty.place);
      EXPECT_EQ(row->DestName, duty.dutyEnd);
      EXPECT_EQ(row->Load, duty.minutes);
      // Type 8, letter 'L' in kTypeLetters.
      EXPECT_EQ(row->Type, 8);
      EXPECT_EQ(row->ReturnCode, kNone);
    }
  }
}

struct DayLocalTrips {
  int day;
  std::vector<std::string_view> returning, nextMorning;
};

// Places 12 to 26, both ends included.
bool InLayout(int32_t place) { return place >= 12 && place <= 26; }

// A train to a layout place either returns under its own code or has a blank return and is listed
// apart.
TEST(DepartureRows, LocalTripsReturnUnderTheirOwnCode) {
  const DayLocalTrips kTrips[] = {
      {0, {"506A", "508A", "525B", "538A", "506B", "506C", "508B", "508C", "538B", "922B", "525E", "508D", "560C", "501C", "580B", "506D", "560D"}, {"506Z", "508Z", "538Z"}},
      {1, {"506A", "508A", "525B", "538A", "506B", "506C", "508B", "506D", "538B", "560C", "560D"}, {"506Z", "508Z", "538Z"}},
      {2, {}, {}},
  };
  for (const DayLocalTrips& t : kTrips) {
    SCOPED_TRACE(kDayNames[t.day]);
    std::vector<std::string_view> returning, nextMorning;
    for (const TDepartureRow& row : DayRows(t.day)) {
      // Skips pilot duties, pseudo rows and trains to places outside 12 to 26.
      if (!IsTrain(row) || !InLayout(row.ToPlace)) continue;
      if (row.ReturnCode == kNone) {
        nextMorning.push_back(row.Code);
      } else {
        // A non-blank return code must be the row's own code.
        EXPECT_EQ(row.ReturnCode, row.Code);
        returning.push_back(row.Code);
      }
    }
    EXPECT_EQ(returning, t.returning);
    EXPECT_EQ(nextMorning, t.nextMorning);
  }
}

struct DayCodes {
  int day;
  std::vector<std::string_view> codes;
};

// Rows with no coaches, Type 12 and a ToPlace from 1 to 7 are split into timed trains and pseudo
// rows.
TEST(DepartureRows, TimedSlowFreightsToTheNorthTakePartInTheBankerDraw) {
  const DayCodes kBankerRows[] = {
      {0, {"852B", "855B", "911B", "912B", "856B", "500A", "730B", "417D", "903B", "435D", "486D", "525F", "430H", "910B", "852F"}},
      {1, {"852B", "911B", "912B", "856B", "500A", "417D", "486D", "430H"}},
      {2, {"416B", "417B"}},
  };
  for (const DayCodes& b : kBankerRows) {
    SCOPED_TRACE(kDayNames[b.day]);
    std::vector<std::string_view> timed;
    int pseudo = 0;
    for (const TDepartureRow& row : DayRows(b.day)) {
      // Load 0, Type 12 and a ToPlace from 1 to 7 must all hold together.
      if (row.Load != 0 || row.Type != 12 || row.ToPlace < 1 || row.ToPlace > 7) continue;
      if (IsPseudo(row))
        ++pseudo;
      else
        timed.push_back(row.Code);
    }
    EXPECT_EQ(timed, b.codes);
    // Always 7: the slow pseudo rows 01S# to 07S# are Type 12 with places 1 to 7, while the fast
    // ones are Type 9.
    EXPECT_EQ(pseudo, 7);
  }
}

struct TimedCode {
  std::string_view code;
  int32_t time;
};

struct DayLightEngines {
  int day;
  std::vector<TimedCode> engines;
};

// Trains of Type 8, other than pilot duties, must match this list with their times, in table
// order.
TEST(DepartureRows, LightEnginesOtherThanPilotDuties) {
  const DayLightEngines kLightEngines[] = {
      {0, {{"506A", 4 * 60 + 10}, {"556C", 16 * 60 + 45}, {"845B", 16 * 60 + 48}, {"538B", 18 * 60 + 55}, {"560A", 19 * 60 + 25}, {"506D", 22 * 60 + 10}, {"560D", 22 * 60 + 45}}},
      {1, {{"506A", 4 * 60 + 10}, {"385B", 16 * 60 + 45}, {"538B", 18 * 60 + 55}, {"560A", 19 * 60 + 25}, {"370D", 20 * 60 + 15}, {"560D", 22 * 60 + 45}}},
      {2, {}},
  };
  for (const DayLightEngines& l : kLightEngines) {
    SCOPED_TRACE(kDayNames[l.day]);
    std::vector<std::pair<std::string_view, int32_t>> got, want;
    for (const TDepartureRow& row : DayRows(l.day))
      if (IsTrain(row) && row.Type == 8) got.push_back({row.Code, row.Time});
    for (const TimedCode& e : l.engines) want.push_back({e.code, e.time});
    EXPECT_EQ(got, want);
  }
}

// The Sunday fields replace the place and the texts only on day 2.
struct PseudoPair {
  std::string_view slowCode, fastCode;
  int32_t fromPlace, toPlace, sundayToPlace;
  std::string_view slowText, fastText, sundaySlowText, sundayFastText;
};

// The last 28 rows are the 14 pairs, slow row first, each with time 2880, no coaches, no return,
// diagram 999 and no guard.
TEST(DepartureRows, PseudoDeparturesCloseEveryTableInPairs) {
  const PseudoPair kPairs[] = {
      {"01S#", "01F#", 20,  1,  1, "Helmsdale", "Inverness", "Helmsdale", "Inverness"},
      {"02S#", "02F#", 20,  2,  2, "Peterhead", "Aberdeen", "Peterhead", "Aberdeen"},
      {"03S#", "03F#", 20,  3,  3, "Arbroath", "Dundee", "Arbroath", "Dundee"},
      {"04S#", "04F#", 20,  4,  4, "Methven", "Perth", "Methven", "Perth"},
      {"05S#", "05F#", 20,  5,  5, "Blackford", "Gleneagles", "Blackford", "Gleneagles"},
      {"06S#", "06F#", 20,  6,  6, "Comrie", "Crieff", "Comrie", "Crieff"},
      {"07S#", "07F#", 20,  7,  7, "Taynuilt", "Oban", "Taynuilt", "Oban"},
      {"08S#", "08F#", 20,  8,  8, "Menteith", "Kippen", "Menteith", "Kippen"},
      {"09S#", "09F#", 20,  9,  9, "Alloa", "Alloa", "Alloa", "Alloa"},
      {"10S#", "10F#", 20, 10,  9, "Dollar", "Kinross", "Dollar", "Kinross"},
      {"11S#", "11F#", 20, 11,  9, "Thornton", "Niddrie", "Thornton", "Niddrie"},
      {"27S#", "27F#", 15, 29, 27, "Coatbridge", "Mossend", "Grangemouth", "Larbert"},
      {"28S#", "28F#", 15, 28, 28, "Cadder", "Buchanan St", "Cadder", "Buchanan St"},
      {"29S#", "29F#", 15, 29, 29, "Crewe", "Carlisle", "Crewe", "Carlisle"},
  };
  for (int day = 0; day < kDayCount; ++day) {
    SCOPED_TRACE(kDayNames[day]);
    std::span<const TDepartureRow> rows = DayRows(day);
    // The weekday tail starts at 225 - 2 * 14 = 197, the same value kTimedRows gives.
    size_t first = rows.size() - 2 * std::size(kPairs);
    for (size_t k = 0; k < std::size(kPairs); ++k) {
      const PseudoPair& p = kPairs[k];
      bool sunday = day == 2;
      for (int fast = 0; fast < 2; ++fast) {
        const TDepartureRow& row = rows[first + 2 * k + fast];
        SCOPED_TRACE(row.Code);
        EXPECT_EQ(row.Code, fast ? p.fastCode : p.slowCode);
        EXPECT_EQ(row.Time, 2880);
        EXPECT_EQ(row.FromPlace, p.fromPlace);
        EXPECT_EQ(row.ToPlace, sunday ? p.sundayToPlace : p.toPlace);
        EXPECT_EQ(row.DestName, sunday ? (fast ? p.sundayFastText : p.sundaySlowText)
                                       : (fast ? p.fastText : p.slowText));
        // The fast row is Type 9 and the slow row is Type 12.
        EXPECT_EQ(row.Type, fast ? 9 : 12);
        EXPECT_EQ(row.Load, 0);
        EXPECT_EQ(row.ReturnCode, kNone);
        EXPECT_EQ(row.Diagram, 999);
        EXPECT_EQ(row.Guard, dgNone);
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Columns of every row.

TEST(DepartureRows, TrainsRunInBookedOrder) {
  // Times never fall from one row to the next before the pseudo tail begins.
  for (int day = 0; day < kDayCount; ++day) {
    SCOPED_TRACE(kDayNames[day]);
    std::span<const TDepartureRow> rows = DayRows(day);
    for (size_t i = 1; i < rows.size(); ++i) {
      // The tail rows all share 2880, so the order check ends at the first of them.
      if (IsPseudo(rows[i])) break;
      // Sunday's 390B was booked a minute before the 958B that precedes it.
      if (day == 2 && rows[i].Code == "390B") {
        EXPECT_EQ(rows[i - 1].Code, "958B");
        // 390B at 24 minutes is one minute earlier than 958B at 25.
        EXPECT_EQ(rows[i].Time + 1, rows[i - 1].Time);
        continue;
      }
      EXPECT_LE(rows[i - 1].Time, rows[i].Time) << rows[i - 1].Code << " before " << rows[i].Code;
    }
  }
}

TEST(DepartureRows, PlacesTypesAndLoadsAreInRange) {
  // The only places departures leave from.
  const std::set<int32_t> kFromPlaces = {12, 14, 15, 20, 21, 26};
  for (int day = 0; day < kDayCount; ++day) {
    SCOPED_TRACE(kDayNames[day]);
    for (const TDepartureRow& row : DayRows(day)) {
      SCOPED_TRACE(row.Code);
      EXPECT_TRUE(kFromPlaces.count(row.FromPlace));
      EXPECT_TRUE((row.ToPlace >= 1 && row.ToPlace <= 11) || (row.ToPlace >= 27 && row.ToPlace <= 30) ||
                  InLayout(row.ToPlace));
      EXPECT_LE(row.Type, 12);
      // Times run from 1 to 38 * 60 - 1 = 2279, or equal 2880 for pseudo rows.
      EXPECT_TRUE(row.Time >= 1 && (row.Time < 38 * 60 || row.Time == 2880));
      // Trains of Type 8 and above carry no coaches.
      if (IsTrain(row) && row.Type >= 8) {
        EXPECT_EQ(row.Load, 0) << "freight carries no coaches";
      }
    }
  }
}

// Passenger trains, Types 0 to 7, carry 2 to 11 coaches, with a per-day mean close to the listed
// value.
TEST(DepartureRows, PassengerLoadsRunFromTwoToElevenCoaches) {
  struct Loads {
    int lowest, highest;
    double means[kDayCount];
  };
  const Loads kLoads = {2, 11, {5.9, 6.1, 7.4}};
  for (int day = 0; day < kDayCount; ++day) {
    SCOPED_TRACE(kDayNames[day]);
    int count = 0, sum = 0;
    for (const TDepartureRow& row : DayRows(day)) {
      if (!IsTrain(row) || row.Type > 7) continue;
      EXPECT_GE(row.Load, kLoads.lowest) << row.Code;
      EXPECT_LE(row.Load, kLoads.highest) << row.Code;
      ++count;
      sum += row.Load;
    }
    // ASSERT so that the mean below is never a division by zero.
    ASSERT_GT(count, 0);
    // The sum is converted to double first, so the mean is not cut short by integer division.
    EXPECT_NEAR(static_cast<double>(sum) / count, kLoads.means[day], 0.05);
  }
}

// ---------------------------------------------------------------------------
// Loco-need events.

struct NeedEvent {
  // Time in minutes, place, loco diagram and level of one need event.
  int32_t time, place, diagram, level;
};

struct DayNeedEvents {
  int day;
  std::vector<NeedEvent> events;
};

// Each day's need events match in order, and each names a loco that has a pilot duty at that
// place.
TEST(LocoNeedEventRows, ThePilotsNeedWaterAndCoalAtTheirPlaces) {
  const DayNeedEvents kNeeds[] = {
      {0, {{10 * 60 + 30, 12, 569, 1}, {11 * 60 + 40, 20, 536, 1}, {12 * 60 + 10, 15, 535, 2}, {18 * 60 + 42, 20, 536, 2}, {22 * 60 + 14, 15, 535, 1}}},
      {1, {{10 * 60 + 30, 12, 569, 1}, {11 * 60 + 40, 20, 536, 1}, {12 * 60 + 10, 15, 535, 2}, {18 * 60 + 42, 20, 536, 2}, {22 * 60 + 14, 15, 535, 1}}},
      {2, {{7 * 60 + 50, 12, 569, 2}, {11 * 60 + 40, 20, 536, 1}, {12 * 60 + 10, 15, 535, 2}, {18 * 60 + 42, 20, 536, 2}, {22 * 60 + 14, 15, 535, 1}}},
  };
  for (const DayNeedEvents& n : kNeeds) {
    SCOPED_TRACE(kDayNames[n.day]);
    std::span<const TLocoNeedEventRow> rows = DayNeeds(n.day);
    // ASSERT so that the index loop never reads past the shorter list.
    ASSERT_EQ(rows.size(), n.events.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(rows[i].Time, n.events[i].time);
      EXPECT_EQ(rows[i].Place, n.events[i].place);
      EXPECT_EQ(rows[i].Diagram, n.events[i].diagram);
      EXPECT_EQ(rows[i].Level, n.events[i].level);
      // Each need is for a loco that has a pilot duty at that place.
      bool onDuty = false;
      for (const TDepartureRow& row : DayRows(n.day))
        if (IsPilotDuty(row) && row.Diagram == rows[i].Diagram && row.FromPlace == rows[i].Place) onDuty = true;
      EXPECT_TRUE(onDuty);
    }
  }
}

}  // namespace
