#include "ui/info/info_pages.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/rules/loco_slots.h"
#include "core/rules/portion_chains.h"
#include "core/rules/through_working.h"
#include "core/services/messages.h"
#include "core/services/settings.h"
#include "core/services/time_texts.h"
#include "core/tables/constant_tables.h"
#include "core/tables/game_state.h"
#include "core/tables/train_types.h"
#include "ui/info/coupling_page.h"
#include "ui/info/info_texts.h"
#include "ui/info/info_window.h"

namespace {

constexpr uint8_t kFirstGoodsType = 9;
constexpr uint8_t kLastGoodsType = 12;
constexpr int32_t kMostPortions = 12;
// Departures to the Up Yard, the Down Yard and Polmaise Junction take the
// most portions whatever the loco.
constexpr bool TakesMostPortions(int32_t place) { return place == 15 || place == 20 || place == 26; }
// Arrivals from Inverness and Perth.
constexpr bool ArrivesFromTheNorth(int32_t place) { return place == 1 || place == 4; }

constexpr int32_t kShedDutyCapacity = 60;
constexpr int32_t kLastShedDutyLine = 26;

constexpr int32_t kMessageLinesShown = 20;
constexpr size_t kMessageLineWidth = 60;

// Roads First..Last of a shed's set.
struct TRoadRange {
  int32_t First;
  int32_t Last;
};

// clang-format off
constexpr std::array<TRoadRange, 9> kShoreRoadShedRoads = {{
    //  First  Last
    {       9,    9},
    {      20,   27},
    {      35,   41},
    {      48,   48},
    {      51,   57},
    {      59,   62},
    {      64,   66},
    {      81,   81},
    {      82,   82},
}};
constexpr std::array<TRoadRange, 3> kBurghmuirShedRoads = {{
    //  First  Last
    {     118,  120},
    {     134,  138},
    {     152,  155},
}};
// clang-format on

bool IsRoad(int32_t road) { return road >= 1 && road <= kLastRoad; }

// The loco's own record, or the sentinel (entry 0) for anything that is not
// a roster loco.
int32_t LocoRecord(int32_t loco) { return IsRosterLoco(loco) ? loco : 0; }

std::string_view ClassNameOf(int32_t loco) { return LocoClassNames[Locos.LocoClass[LocoRecord(loco)]]; }
const std::string& ShedOf(int32_t loco) { return Locos.LocoShed[LocoRecord(loco)]; }

void SetInfoCaption(const std::string& caption) {
  if (InfoWindow.GV47info != nullptr) InfoWindow.GV47info->SetCaption(caption);
}

void BeginPage(const std::string& caption) {
  InfoNormalColours();
  InfoClearPage();
  SetInfoCaption(caption);
}

// While the road's state is 6 or 7 its locos are still on its approach entry.
bool LocosOnApproach(int32_t road) {
  const TRoadState s = Roads.RoadState[road];
  return s == rsApproaching || s == rsLocoArriving;
}

// The locos of road as the location pages see them, slot by slot.
template <typename F>
void ForEachLocoOfRoad(int32_t road, F&& f) {
  const int32_t entry = LocosOnApproach(road) ? ApproachEntryOf(road) : road;
  const int32_t slots = std::min(Roads.RoadSlotCount[road], kLocoSlotCount);
  for (int32_t slot = 1; slot <= slots; ++slot) {
    // Through RoadSlotLoco, so that the 999 of an entry road (no fixed loco
    // yet) is skipped like an empty slot rather than read as a loco index.
    const int32_t loco = RoadSlotLoco(entry, slot);
    if (loco != 0) f(loco);
  }
}

// "platform PL3", "siding DY6", or the bare code for any other kind.
std::string RoadDescription(int32_t r) {
  const std::string& code = Roads.RoadCode[r];
  switch (Roads.RoadKind[r]) {
    case rkPlatform:
      return "platform " + code;
    case rkSiding:
      return "siding " + code;
    default:
      return code;
  }
}

// How many portions the goods departure d may take.
int32_t MaximumPortions(int32_t d) {
  if (TakesMostPortions(Departures.DepToPlace[d])) return kMostPortions;
  const int32_t l = LocoRecord(Departures.DepLoco[d]);
  return std::min(ClassFreightPower[Locos.LocoClass[l]] + 5, kMostPortions);
}

// Where departure d stands, after "This departure is ".
std::string DepartureWhereabouts(int32_t d, int32_t r) {
  if (r > kLastRoad) {
    const int32_t road = r - kLastRoad;
    // The road numbered one below an exit is the entry road of the same line.
    if (Roads.RoadKind[road] == rkExit) return "leaving via " + RoadDescription(road - 1);
    return "approaching " + RoadDescription(road);
  }
  if (Roads.RoadKind[r] == rkExit) return "leaving via " + RoadDescription(r);
  if (Departures.DepPortionCount[d] > 1 && Departures.DepState[d] < dsFormed) {
    return "part in " + RoadDescription(r);
  }
  if (Departures.DepState[d] == dsReady) return "ready in " + RoadDescription(r);
  return "on hand in " + RoadDescription(r);
}

// Time, place, origin and the type letter of arrival a, up to where its
// coaches go.
void WriteArrivalOpening(int32_t a) {
  InfoWriteTime(Arrivals.ArrTime[a]);
  InfoWrite(" at ");
  InfoWrite(PlaceNameOf(Arrivals.ArrAtPlace[a]));
  InfoWrite(" from " + Arrivals.ArrFromName[a] + " (");
  InfoWrite(TypeLetterOf(Arrivals.ArrType[a]));
}

bool HasCoaches(int32_t a) { return Arrivals.ArrType[a] <= kLastPassengerType && Arrivals.ArrCoaches[a] != 0; }

// A departure's coaches for the road's total. A goods train's DepLoad is no
// length (99 there marks that a banker is required), so it counts nothing.
int32_t DepartureCoaches(int32_t d) {
  return Departures.DepType[d] <= kLastPassengerType && !IsPilotDuty(d) ? Departures.DepLoad[d] : 0;
}

// "Train type " and the state as the digit character "0" + s.
void WriteUnknownState(int32_t s) { InfoWrite("Train type " + std::string(1, static_cast<char>('0' + s))); }

// The arrival standing on road: what it is, when it is ready, what it becomes.
void WriteStandingArrival(int32_t road, int32_t o, int32_t& line, int32_t& total) {
  WriteArrivalOpening(o);
  if (HasCoaches(o)) {
    InfoWrite(RightAligned(Arrivals.ArrCoaches[o], 2));
    total = Arrivals.ArrCoaches[o];
  }
  InfoWrite(")");
  InfoNewLine();
  line = InfoWindow.InfoCursorLine;
  InfoNormalColours();
  const int32_t t = Roads.RoadTimer[road];
  if (t > 0 && Arrivals.ArrAtPlace[o] == Roads.RoadPlace[road]) {
    InfoGotoColRow(10, line);
    InfoWrite(ReadyInMinutesText(t));
    InfoNewLine();
    line = InfoWindow.InfoCursorLine;
  }
  InfoGotoColRow(4, line);
  const int32_t d = DepartureFormedByArrival(o);
  if (Arrivals.ArrType[o] == kLightEngineType && d == 0) {
    InfoWrite("Light engine");
    return;
  }
  InfoWrite("Becomes ");
  line += 1;
  InfoGotoColRow(4, line);
  if (d > 0) {
    InfoWriteItemDetail(d, 4, line, true);
  } else {
    InfoWritePortionChain(Arrivals.ArrFirstPortion[o], 4, line, true);
  }
}

// The earlier (lower-numbered) of a loco's next train and pilot duties.
TShedDuty NextDutyOfLoco(int32_t loco) {
  const int32_t train = NextTrainDutyOfLoco(0, loco);
  const int32_t pilot = NextPilotDutyOfLoco(0, loco);
  if (pilot != 0 && (train == 0 || pilot < train)) return {pilot, true};
  return {train, false};
}

void WriteShedDuty(const TShedDuty& duty) {
  const int32_t d = duty.Departure;
  InfoWriteNextDuty(d, duty.Pilot);
  const int32_t booked = duty.Pilot ? Departures.DepPilot[d] : Departures.DepLoco[d];
  InfoWrite(", Rostered: ");
  InfoWrite(ClassNameOf(booked));
  InfoWrite(" " + ShedOf(booked) + " ");
  if (!Settings.HideLocoData) {
    InfoWrite(", Allocated: ");
    InfoWriteLocoTag(booked);
  }
}

// Sets InfoHidePartOf for as long as it lives, so that no other page draws
// its departures without "part of ", whatever happens while it is set.
class THidePartOf {
 public:
  THidePartOf() { InfoTexts.InfoHidePartOf = true; }
  ~THidePartOf() { InfoTexts.InfoHidePartOf = false; }
  THidePartOf(const THidePartOf&) = delete;
  THidePartOf& operator=(const THidePartOf&) = delete;
};

}  // namespace

// ---------------------------------------------------------------- openers

void BindInfoPages() {
  auto& painters = InfoWindowHooks.PagePainters;
  painters[ipDepartureDetails] = [](int32_t) { DrawDepartureDetailsPage(); };
  painters[ipArrivalDetails] = [](int32_t) { DrawArrivalDetailsPage(); };
  painters[ipLocosInLocation] = [](int32_t road) { DrawRoadLocosPage(road); };
  painters[ipLocationContents] = [](int32_t road) { DrawRoadContentsPage(road); };
  painters[ipLocoLocation] = [](int32_t) { DrawLocoLocationPage(); };
  painters[ipRecentMessages] = [](int32_t) { DrawRecentMessagesPage(); };
  painters[ipShedDuties] = [](int32_t) { DrawShedDutiesPage(); };
  BindCouplingPage();
}

void OpenDepartureDetails(int32_t departure) {
  InfoPages.InfoShownDepOrArr = departure;
  OpenInfoPage(ipDepartureDetails);
}

void OpenArrivalDetails(int32_t arrival) {
  InfoPages.InfoShownDepOrArr = arrival;
  OpenInfoPage(ipArrivalDetails);
}

void OpenLocoLocation(int32_t loco) {
  InfoPages.InfoShownLoco = loco;
  OpenInfoPage(ipLocoLocation);
}

void OpenRecentMessages() { OpenInfoPage(ipRecentMessages); }

// ------------------------------------------------------------------ pages

void DrawDepartureDetailsPage() {
  BeginPage("Departure details ");
  const int32_t d = InfoPages.InfoShownDepOrArr;
  int32_t line = 1;
  InfoGotoColRow(2, line);
  {
    THidePartOf hide;
    InfoWriteDepartureDetail(d, 2, line, true);
  }
  InfoNormalColours();
  InfoNewLine();

  const uint8_t type = Departures.DepType[d];
  if (type >= kFirstGoodsType && type <= kLastGoodsType) {
    InfoWrite("Maximum portions for this train: " + RightAligned(MaximumPortions(d), 2));
    InfoNewLine();
  }

  InfoNewLine();
  const int32_t r = Departures.DepRoad[d];
  if (r >= 1 && r <= kRoadEntryCount) InfoWrite("This departure is " + DepartureWhereabouts(d, r));
}

void DrawArrivalDetailsPage() {
  BeginPage("Arrival details");
  const int32_t a = InfoPages.InfoShownDepOrArr;
  int32_t line = 2;
  InfoGotoColRow(2, line);
  WriteArrivalOpening(a);
  InfoWrite(HasCoaches(a) ? RightAligned(Arrivals.ArrCoaches[a], 2) : std::string("  "));
  InfoWrite(")");

  line += 1;
  InfoNormalColours();
  InfoGotoColRow(4, line);
  InfoWrite(" ");
  const int32_t l = Arrivals.ArrLoco[a];
  if (l == kNoLocoYet) {
    InfoWrite("Outbound working not yet departed");
  } else {
    if (IsRosterLoco(l) && ArrivesFromTheNorth(Arrivals.ArrFromPlace[a])) Locos.LocoFacing[l] = false;
    InfoWrite(Locos.LocoNumber[LocoRecord(l)]);
    InfoNormalColours();
    InfoWrite("  ");
    InfoWrite(ClassNameOf(l));
    InfoWrite("  " + ShedOf(l));
  }

  const int32_t pilot = Arrivals.ArrPilot[a];
  if (pilot != 0 && pilot != kNoLocoYet) {
    line += 1;
    InfoGotoColRow(4, line);
    InfoWrite("with pilot ");
    InfoHeadingColours();
    InfoWrite(" ");
    InfoWriteLocoTag(pilot);
    InfoWrite(" ");
    InfoNormalColours();
    InfoWrite(" ");
    InfoWrite(ClassNameOf(pilot));
    InfoWrite(" " + ShedOf(pilot));
  }

  line += 1;
  InfoGotoColRow(4, line);
  const int32_t d = DepartureFormedByArrival(a);
  const int32_t first = Arrivals.ArrFirstPortion[a];
  if (Arrivals.ArrType[a] == kLightEngineType && d == 0) {
    InfoWrite("Light engine");
  } else if (d > 0) {
    InfoWrite("Becomes ");
    line += 1;
    InfoGotoColRow(4, line);
    InfoWriteLocoRequired(a, d, 4, line);
  } else if (first == 0) {
    InfoWrite("ECS to carriage sidings");
  } else {
    InfoWrite("Becomes ");
    line += 1;
    InfoGotoColRow(6, line);
    InfoWritePortionChain(first, 6, line, true);
  }
}

void DrawRoadLocosPage(int32_t road) {
  BeginPage("Locos in location " + (IsRoad(road) ? Roads.RoadCode[road] : std::string()));
  // CurrentRoad also carries click ids; only a road has locos to show.
  if (!IsRoad(road)) return;
  InfoGotoColRow(2, 2);
  const bool onApproach = LocosOnApproach(road);
  bool any = false;
  ForEachLocoOfRoad(road, [&](int32_t loco) {
    any = true;
    InfoWriteLocoSummary(loco);
    if (!Settings.HideLocoData) InfoWriteLocoNextDuties(loco);
    if (Locos.LocoCondition[loco] != lcFit && !onApproach) {
      InfoGotoColRow(20, InfoWindow.InfoCursorLine + 1);
      InfoWriteLocoCondition(loco, road);
    }
    InfoGotoColRow(2, InfoWindow.InfoCursorLine + 1);
  });
  // Mended: a road with no engine showed an empty page; it says so in the
  // words the contents page uses for a road with no train.
  if (!any) InfoWrite("No engine present");
}

void DrawRoadContentsPage(int32_t road) {
  std::string caption =
      "Contents of location " + (IsRoad(road) ? Roads.RoadCode[road] : std::string()) + " (from left to right) ";
  const TRoadKind kind = IsRoad(road) ? Roads.RoadKind[road] : rkEntry;
  if (kind == rkPlatform || kind == rkLoop || kind == rkSiding) {
    caption += "Capacity is " + RightAligned(Roads.RoadLength[road], 2);
  }
  BeginPage(caption);
  // CurrentRoad also carries click ids; only a road has contents to show.
  if (!IsRoad(road)) return;

  const int32_t approach = ApproachEntryOf(road);
  int32_t s = Roads.RoadState[road];
  int32_t s2 = Roads.RoadState2[road];
  int32_t o = Roads.RoadOccupant[road];
  int32_t o2 = Roads.RoadOccupant2[road];
  if (s == rsApproaching) {
    s = Roads.RoadState[approach];
    s2 = Roads.RoadState2[approach];
    o = Roads.RoadOccupant[approach];
    o2 = Roads.RoadOccupant2[approach];
  } else if (s == rsLocoArriving || s == rsVacating) {
    s = Roads.RoadState[approach];
    s2 = Roads.RoadState2[approach];
  }
  if (s == rsTurning) s = kind == rkTurntable ? rsEmpty : rsDeparture;
  // A departure's place holding a negative occupant is traffic work of the
  // traffic numbered minus the occupant, as the road cells draw it; it is
  // never read as a departure number.
  const auto trafficWhenNegative = [](int32_t& state, int32_t item) {
    if ((state == rsDeparture || state == rsJoinedDeparture) && item < 0) state = rsTrafficWork;
  };
  trafficWhenNegative(s, o);
  trafficWhenNegative(s2, o2);

  int32_t total = 0;
  int32_t line = 1;
  InfoGotoColRow(2, line);
  switch (s) {
    case rsEmpty:
      InfoWrite("No train present");
      break;
    case rsCollieryLoading: {
      const int32_t t = Roads.RoadTimer[road];
      InfoWrite(t == 0 ? "Waiting for empties" : t < 200 ? "Coal loading " : "Preparing to load");
      break;
    }
    case rsArrival:
      WriteStandingArrival(road, o, line, total);
      break;
    case rsDeparture:
    case rsJoinedDeparture:
      InfoWriteDepartureDetail(o, 2, line, true);
      total = DepartureCoaches(o);
      break;
    case rsStock:
      InfoWritePortionChain(o, 2, line, true);
      total = RoadCoachLength(road);
      break;
    case rsTrafficWork:
      InfoWriteTrafficDetail(std::abs(o), 2, line, true);
      break;
    case rsThroughMove:
      InfoWrite("Through movement");
      break;
    default:
      WriteUnknownState(s);
      break;
  }

  if (s2 != rsEmpty) {
    line += 2;
    InfoGotoColRow(2, line);
    switch (s2) {
      case rsDeparture:
      case rsJoinedDeparture:
        InfoWriteDepartureDetail(o2, 2, line, true);
        total += DepartureCoaches(o2);
        break;
      case rsStock:
        InfoWrite(" ");
        InfoWritePortionChain(o2, 2, line, true);
        break;
      case rsTrafficWork:
        InfoWriteTrafficDetail(std::abs(o2), 2, line, true);
        break;
      default:
        WriteUnknownState(s2);
        break;
    }
  }

  if (total != 0) {
    line += 2;
    InfoGotoColRow(2, line);
    InfoWrite("Total length (coaches) " + RightAligned(total, 2) + ", capacity (coaches) " +
      RightAligned(Roads.RoadLength[road], 2));
  }
}

void DrawLocoLocationPage() {
  BeginPage("Loco location ");
  const int32_t l = InfoPages.InfoShownLoco;
  int32_t line = 2;
  InfoGotoColRow(1, line);
  InfoWriteLocoSummary(l);
  InfoWrite("is ");
  InfoWriteLocoPosition(l, line);
  if (!Settings.HideLocoData) {
    InfoGotoColRow(1, 5);
    InfoWriteLocoNextDuties(l);
  }
}

void DrawRecentMessagesPage() {
  BeginPage("Recent messages ");
  InfoGotoColRow(1, 2);
  const int32_t newest = MessageHistory.MessageHistoryIndex;
  if (newest < 1 || newest > kMessageHistorySize) {
    InfoWrite("No messages recorded");
    return;
  }
  InfoSetTextColour(InfoScreen().HighlightedTextColour());
  InfoWrite("Time   Message");
  InfoGotoColRow(1, 4);
  InfoNormalColours();

  int32_t lines = 0;
  int32_t i = newest;
  do {
    i = i == kMessageHistorySize ? 1 : i + 1;
    const int32_t time = MessageHistory.MessageHistoryTime[i];
    if (time == -1) continue;
    const std::string& text = MessageHistory.MessageHistoryText[i];
    const bool split = text.size() > kMessageLineWidth;
    const int32_t needed = split ? 2 : 1;
    // An entry that would not fit in the lines shown waits with the newer
    // ones: its second line would run over the Close button.
    if (lines + needed > kMessageLinesShown) break;
    InfoWriteTime(time);
    if (!split) {
      InfoWriteLine("  " + text);
    } else {
      // Position (from 1) of the last blank among the first 60 characters.
      const size_t blank = text.find_last_of(' ', kMessageLineWidth - 1);
      const size_t k = blank == std::string::npos ? 0 : blank + 1;
      InfoWriteLine("  " + text.substr(0, k));
      InfoWriteLine("       " + text.substr(k, kMessageLineWidth));
    }
    lines += needed;
  } while (i != newest);
}

std::vector<TShedDuty> ShedDutyList(int32_t board) {
  std::vector<TShedDuty> duties;
  auto addRoads = [&duties](const auto& ranges) {
    for (const TRoadRange& range : ranges) {
      for (int32_t road = range.First; road <= range.Last; ++road) {
        ForEachLocoOfRoad(road, [&duties](int32_t loco) {
          const TShedDuty duty = NextDutyOfLoco(loco);
          if (duty.Departure == 0 || static_cast<int32_t>(duties.size()) >= kShedDutyCapacity) return;
          const auto at = std::lower_bound(duties.begin(), duties.end(), duty.Departure,
                                           [](const TShedDuty& e, int32_t d) { return e.Departure < d; });
          if (at != duties.end() && at->Departure == duty.Departure) return;
          duties.insert(at, duty);
        });
      }
    }
  };
  if (board == kShoreRoadRosterBoard) {
    addRoads(kShoreRoadShedRoads);
  } else {
    addRoads(kBurghmuirShedRoads);
  }
  return duties;
}

void DrawShedDutiesPage() {
  const int32_t board = MoveCommand.CurrentRoad;
  BeginPage(board == kShoreRoadRosterBoard ? "Forthcoming duties for locos at Shore Road"
                                           : "Forthcoming duties for locos at Burghmuir");
  InfoGotoColRow(2, 2);
  for (const TShedDuty& duty : ShedDutyList(board)) {
    WriteShedDuty(duty);
    InfoNormalColours();
    if (InfoWindow.InfoCursorLine + 1 > kLastShedDutyLine) break;
    InfoGotoColRow(2, InfoWindow.InfoCursorLine + 1);
  }
}
