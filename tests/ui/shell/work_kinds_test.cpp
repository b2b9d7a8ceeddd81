// The help's list of the kinds of work a day brings is the list the day's
// own tables make: every kind a day kind's departures, arrivals, loco needs
// and start-of-day stock hold stands on the page for that day kind, no kind is claimed for a
// day kind that does not hold it, and each kind leads to where the help says
// how to do it.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/tables/game_state.h"
#include "core/tables/train_types.h"
#include "daydata/arrival_rows.h"
#include "daydata/departure_rows.h"
#include "daydata/traffic_rows.h"
#include "daydata/new_game.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

// Train types beyond those the game names.
constexpr uint8_t kParcels = 5;
constexpr uint8_t kMilk = 6;
constexpr uint8_t kEmptyStockTrain = 7;
constexpr uint8_t kWorkTrain = 11;
constexpr uint8_t kSlowFreight = 12;
// Traffic types.
constexpr uint8_t kEmptyStock = 0;
constexpr uint8_t kParcelsVans = 1;
constexpr uint8_t kLocoCoal = 6;
constexpr uint8_t kWagonsForRepair = 10;
constexpr uint8_t kCoalEmpties = 13;
// Places.
constexpr int32_t kStation = 14;
constexpr int32_t kUpYard = 15;
constexpr int32_t kDownYard = 20;
constexpr int32_t kPolmaiseJn = 26;
constexpr int32_t kPlaceholderPlace = 5;

struct TDayTables {
  const char* name;  // as the page's data-days names it
  int32_t dayKind;
  std::span<const TDepartureRow> departures;
  std::span<const TArrivalRow> arrivals;
  std::span<const TArrivalPortionRow> portions;
  std::span<const TTrafficRow> traffic;
  std::span<const TLocoNeedEventRow> needs;
};

bool InLayout(int32_t place) { return place >= 12 && place <= 26; }
bool NamesDeparture(std::string_view code) { return !code.empty() && code[0] >= '0' && code[0] <= '9'; }

// The work a group of wagons or coaches asks for, by its traffic type.
std::string TrafficKind(uint8_t type) {
  switch (type) {
    case kEmptyStock: return "empty-stock";
    case kParcelsVans: return "parcels-vans";
    case kLocoCoal: return "loco-coal";
    case kWagonsForRepair: return "wagons-for-repair";
    case kCoalEmpties: return "coal-empties";
    default: return "goods-to-sidings";
  }
}

// The kinds of work a day kind's tables hold, by the keys the page uses.
std::set<std::string> KindsOfWork(const TDayTables& day) {
  std::set<std::string> kinds;
  std::map<std::string_view, const TDepartureRow*> departures;
  std::map<std::string_view, uint8_t> trafficTypes;
  for (const TDepartureRow& d : day.departures) departures[d.Code] = &d;
  for (const TTrafficRow& t : day.traffic) trafficTypes[t.Code] = t.Type;

  for (const TDepartureRow& d : day.departures) {
    const char last = d.Code[3];
    if (last == '#') continue;
    if (last == '$') {
      kinds.insert(d.FromPlace == kPolmaiseJn ? "shunter-duty" : "yard-pilot");
      continue;
    }
    const bool local = InLayout(d.ToPlace);
    const bool onTheBranch = d.FromPlace == kPolmaiseJn || d.ToPlace == kPolmaiseJn;
    if (d.Type <= kLastTypeCarryingPassengers) {
      kinds.insert("passenger-departure");
    } else if (d.Type == kParcels || d.Type == kMilk) {
      kinds.insert("parcels-train");
    } else if (d.Type == kEmptyStockTrain) {
      kinds.insert("empty-stock-train");
    } else if (d.Type == kLightEngineType) {
      kinds.insert(onTheBranch ? "branch-light-engine" : "light-engine");
    } else if (d.Type == kWorkTrain) {
      kinds.insert("work-train");
    } else if (local) {
      kinds.insert(onTheBranch ? "branch-trip" : "local-trip");
    } else {
      kinds.insert(d.FromPlace == kPolmaiseJn ? "branch-goods" : "goods-departure");
    }
    // A slow goods for the north is drawn for a banker when the game is set up.
    const bool fromStationOrYard = d.FromPlace == kStation || d.FromPlace == kUpYard || d.FromPlace == kDownYard;
    if (d.Type == kSlowFreight && d.Load == 0 && d.ToPlace >= 1 && d.ToPlace <= 7 && fromStationOrYard) {
      kinds.insert("banker");
    }
  }

  // What each arrival's portions go on with: a departure or a traffic group.
  std::map<std::string_view, std::vector<std::string_view>> portionsOf;
  for (const TArrivalRow& a : day.arrivals) {
    if (a.Formation != "    ") portionsOf[a.Code].push_back(a.Formation);
  }
  for (const TArrivalPortionRow& p : day.portions) portionsOf[p.ArrivalCode].push_back(p.Formation);

  std::map<std::string_view, std::set<std::string_view>> passengerSources;
  for (const TArrivalRow& a : day.arrivals) {
    // The placeholder that only holds the first index is never admitted.
    if (a.AtPlace == kPlaceholderPlace) continue;
    const std::vector<std::string_view>& parts = portionsOf[a.Code];
    if (a.FromPlace == 18 || a.FromPlace == 19) {
      kinds.insert("private-siding");
      continue;
    }
    if (a.FromPlace == 25 || a.FromPlace == 31) {
      kinds.insert("colliery-loaded");
      continue;
    }
    // The returning-loco arrival only brings a banker back; a local trip's
    // arrival is the end of the departure of its code.
    if (a.Code == "544X" || InLayout(a.FromPlace)) continue;
    if (a.LocoDiagram != 999) kinds.insert("engine-servicing");
    if (a.Type == kLightEngineType) {
      kinds.insert("light-engine-arrival");
      continue;
    }
    std::set<std::string_view> goesOnWith;
    for (std::string_view part : parts) {
      if (NamesDeparture(part)) {
        goesOnWith.insert(part);
        const TDepartureRow* d = departures[part];
        if (d != nullptr && d->Type <= kLastTypeCarryingPassengers) passengerSources[part].insert(a.Code);
        continue;
      }
      goesOnWith.insert(part);
      kinds.insert(TrafficKind(trafficTypes[part]));
    }
    if (a.Type <= kLastPassengerType) {
      // Coaches that go on with more than one train, or with a train and as
      // empty stock, are divided at the platform.
      if (goesOnWith.size() > 1) kinds.insert("divided");
      if (goesOnWith.size() == 1 && NamesDeparture(*goesOnWith.begin())) kinds.insert("passenger-arrival");
    } else if (a.AtPlace == kPolmaiseJn) {
      kinds.insert("branch-goods-arrival");
    } else {
      kinds.insert("goods-arrival");
    }
  }
  for (const TDepartureRow& d : day.departures) {
    if (d.Type > kLastTypeCarryingPassengers || d.Code[3] == '#' || d.Code[3] == '$') continue;
    if (passengerSources[d.Code].size() > 1) kinds.insert("joined");
  }

  for (const TLocoNeedEventRow& need : day.needs) kinds.insert(need.Level == 1 ? "pilot-water" : "pilot-coal");
  return kinds;
}

// What the day puts on the roads at its start (the game just set up): wagons
// under work or standing, and coaches a passenger train is made up from.
void AddStartOfDayKinds(std::set<std::string>& kinds) {
  for (int32_t p = 1; p <= Portions.PortionCount; ++p) {
    if (RoadOfLocation(Portions.PortionRoad[p]) == 0) continue;
    const int32_t t = Portions.PortionTraffic[p];
    const int32_t d = Portions.PortionDeparture[p];
    if (t != 0) kinds.insert(TrafficKind(TrafficGroups.TrafficType[t]));
    if (d != 0 && Departures.DepType[d] <= kLastTypeCarryingPassengers) kinds.insert("made-from-stock");
  }
}

struct TListedKind {
  std::set<std::string> days;
  std::string row;  // the row's html
};

// The rows of the page's list: <tr data-work="key" data-days="weekday ...">.
std::map<std::string, TListedKind> ListedKinds(const std::string& html) {
  std::map<std::string, TListedKind> listed;
  const std::regex row(R"re(<tr data-work="([^"]+)" data-days="([^"]*)">([\s\S]*?)</tr>)re");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), row); it != std::sregex_iterator(); ++it) {
    TListedKind kind;
    std::istringstream days((*it)[2].str());
    for (std::string day; days >> day;) kind.days.insert(day);
    kind.row = (*it)[3].str();
    EXPECT_TRUE(listed.emplace((*it)[1].str(), kind).second) << "listed twice: " << (*it)[1];
  }
  return listed;
}

class WorkKindsPageTest : public NewGameTest {};

TEST_F(WorkKindsPageTest, EveryKindOfWorkTheDayTablesHoldIsListedForItsDayKindWithWhereToLearnIt) {
  const TDayTables days[] = {
      {"weekday", dkWeekday, WeekdayDepartureRows, WeekdayArrivalRows, WeekdayArrivalPortionRows, WeekdayTrafficRows,
       WeekdayLocoNeedEventRows},
      {"saturday", dkSaturday, SaturdayDepartureRows, SaturdayArrivalRows, SaturdayArrivalPortionRows, SaturdayTrafficRows,
       SaturdayLocoNeedEventRows},
      {"sunday", dkSunday, SundayDepartureRows, SundayArrivalRows, SundayArrivalPortionRows, SundayTrafficRows,
       SundayLocoNeedEventRows},
  };
  const std::string html = ReadWholeFile(fs::path(GLENVARR_PROGRAM_DIR) / "help" / "work.html");
  const std::map<std::string, TListedKind> listed = ListedKinds(html);
  ASSERT_FALSE(listed.empty()) << "work.html lists no kind of work";

  std::set<std::string> heldSomewhere;
  for (const TDayTables& day : days) {
    SCOPED_TRACE(day.name);
    std::set<std::string> held = KindsOfWork(day);
    // The hardest level, where the most optional work is drawn.
    StartNewGame(day.dayKind, 25, 1);
    AddStartOfDayKinds(held);
    heldSomewhere.insert(held.begin(), held.end());
    for (const std::string& kind : held) {
      const auto it = listed.find(kind);
      EXPECT_TRUE(it != listed.end() && it->second.days.count(day.name) == 1)
          << "the day holds " << kind << " but the page does not list it for it";
    }
    for (const auto& [kind, row] : listed) {
      if (row.days.count(day.name) == 0) continue;
      EXPECT_EQ(held.count(kind), 1u) << "the page lists " << kind << " for a day that does not hold it";
    }
  }
  for (const auto& [kind, row] : listed) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(heldSomewhere.count(kind), 1u) << "no day holds this kind";
    // Where the help says how: a link to another page or a section of this one.
    EXPECT_NE(row.row.find("<a href=\""), std::string::npos);
  }
}

}  // namespace
