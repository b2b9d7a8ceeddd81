// Writes the help page "Where each train may go" from the game's own tables:
// the road table, what each road reaches in one move, and the checks of move
// validation. Run by the build, so the page cannot drift from the rules.
//
//   make_road_guide <output file>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/rules/judging.h"
#include "core/rules/motive_power.h"
#include "core/rules/road_table.h"
#include "core/tables/constant_tables.h"
#include "core/tables/game_state.h"
#include "core/tables/road_reach.h"
#include "core/tables/road_table_rows.h"
#include "movement/area_plans.h"
#include "movement/move_validation.h"

namespace {

// Every loop over roads runs from 1 up to and including this number, so road 0 and any road past
// it are never listed, named or asked about.
constexpr int32_t kLastNamedRoad = 254;

// Only spaces are stripped, from both ends; an empty or all-space text gives "". For "  ab ",
// first is 2 and last is 3, so substr(2, 2) gives "ab".
std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  const size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

// Only &, < and > are replaced, one character at a time, so an ampersand that is already part of
// an entity is escaped again. The result goes into element text. For example, "a<b" becomes
// "a&lt;b".
std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else {
      out += c;
    }
  }
  return out;
}

// Two loco slots at each end: a train engine and its pilot, or a banker.
constexpr int32_t kTrainRoadSlots = 4;

// These are the four kinds checked against kTrainRoadSlots, both in Takes and in the page-wide
// test in WritePage.
bool IsTrainRoadKind(TRoadKind kind) {
  return kind == rkPlatform || kind == rkLoop || kind == rkSiding || kind == rkRunningLine;
}

// The untrimmed code is compared exactly. A road with this code is left out of the place tables
// and the screen crossings. Reaches only counts it.
bool HasCode(int32_t road) { return RoadTableRows[road].Code != "aaa"; }
std::string CodeOf(int32_t road) { return Trimmed(RoadTableRows[road].Code); }

// Entries and exits are named by their screen label instead of their code.
bool IsEdgeRoad(int32_t road) { return RoadTableRows[road].Kind == rkEntry || RoadTableRows[road].Kind == rkExit; }

// A road as the player reads it, escaped: its code, or for an entry or exit
// the label its screen shows ("DU<"); an exit whose label is a bare arrow is
// named beside its entry.
std::string NameOf(int32_t road) {
  // Every name returned is already escaped, so callers put it straight into the html without
  // escaping it again.
  if (!IsEdgeRoad(road)) return Escaped(CodeOf(road));
  const std::string label(RoadScreenLabel(road));
  const bool named = std::any_of(label.begin(), label.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
  // A label with any letter is used as it stands, and so is every entry's label. Only an exit
  // whose label has no letter gets the note.
  if (named || RoadTableRows[road].Kind != rkExit) return Escaped(label);
  // The road just before the exit is taken as its entry. If that road is itself an exit with a
  // bare label, the naming recurses further down. For an exit at road 41 labelled "<", the result
  // is "&lt; (beside " followed by the name of road 40 and ")".
  return Escaped(label) + " (beside " + NameOf(road - 1) + ")";
}
// The screen name comes from the road's Area index into ScreenNames.
std::string ScreenOf(int32_t road) { return std::string(ScreenNames[RoadTableRows[road].Area]); }
std::string PlaceName(int32_t place) { return Trimmed(PlaceNames[place]); }

// Maps each road kind to the word shown in the table's Kind column.
std::string KindName(TRoadKind kind) {
  switch (kind) {
    case rkEntry:
      return "entry";
    case rkExit:
      return "exit";
    case rkPlatform:
      return "platform";
    case rkLoop:
      return "loop";
    case rkShedRoad:
      return "shed road";
    case rkLocoSpot:
      return "engine spot";
    case rkSiding:
      return "siding";
    case rkTurntable:
      return "turntable";
    case rkRunningLine:
      return "running line";
  }
  // This is reached only for a value outside the named kinds, and it leaves the cell empty.
  return "";
}

// A separator is added only once something has been written. So {"", "a"} joined with ", " gives
// "a", and an empty list gives "".
std::string Joined(const std::vector<std::string>& parts, std::string_view between) {
  std::string out;
  for (const std::string& part : parts) {
    if (!out.empty()) out += between;
    out += part;
  }
  return out;
}

// Both ends are included. If first is past last, the result is "".
std::string PlaceRange(int32_t first, int32_t last) {
  std::vector<std::string> names;
  for (int32_t p = first; p <= last; ++p) names.push_back(PlaceName(p));
  return Joined(names, ", ");
}

// The loco classes whose engines may not run to place.
std::string BarredClasses(int32_t place) {
  // Class 0 is skipped. The set sorts the trimmed names alphabetically and merges repeats. A place
  // that bars no class gives "".
  std::set<std::string> names;
  for (int32_t c = 1; c < kLocoClassCount; ++c) {
    if (LocoClassBarredFromPlace(place, c)) names.insert(Trimmed(LocoClassNames[c]));
  }
  return Joined(std::vector<std::string>(names.begin(), names.end()), ", ");
}

// Scans the same road range as the rest of the page, so a platform beyond kLastNamedRoad is not
// seen.
bool PlaceHasPlatform(int32_t place) {
  for (int32_t road = 1; road <= kLastNamedRoad; ++road) {
    if (RoadTableRows[road].Place == place && RoadTableRows[road].Kind == rkPlatform) return true;
  }
  return false;
}

// What the road takes, one sentence a line.
std::string Takes(int32_t road) {
  const TRoadTableRow& row = RoadTableRows[road];
  std::vector<std::string> lines;
  // Shed roads, engine spots and turntables are kept out of the not-in-platform note further down.
  const bool enginesOnly = row.Kind == rkShedRoad || row.Kind == rkLocoSpot || row.Kind == rkTurntable;
  switch (row.Kind) {
    case rkEntry:
      // The sentence names road + 1 as the exit this entry stands for, so it relies on each exit
      // following its entry in the road table.
      lines.push_back("Trains from beyond the layout come in here. Its code to type is " + Escaped(CodeOf(road)) +
                      "; as the road to move to, it stands for the exit " + NameOf(road + 1) + ".");
      break;
    case rkExit:
      lines.push_back(
          "A departure leaves the layout here. A shunt may not come here (\"shunting beyond limit of shunt\").");
      // Mirrors the entry's sentence: road - 1 is taken as the entry, and its code is given as the
      // one to type.
      lines.push_back("It has no code to type: click it, or give the entry " + NameOf(road - 1) +
                      " (code " + Escaped(CodeOf(road - 1)) + ") as the road to move to.");
      break;
    case rkShedRoad:
      lines.push_back("Engines only, a queue of up to " + std::to_string(row.SlotCount) + ".");
      break;
    case rkLocoSpot:
    case rkTurntable:
      lines.push_back("One engine.");
      break;
    case rkPlatform:
    case rkLoop:
    case rkRunningLine:
    case rkSiding:
      // Departures are checked only once arrivals are barred. A road that takes passenger arrivals
      // is "Any train", whatever the departure check says.
      if (!RoadBarsPassengerArrival(road)) {
        lines.push_back("Any train.");
      } else if (RoadBarsPassengerDeparture(road)) {
        lines.push_back("Goods, coal, empty stock, light engines; no passenger or parcels train.");
      } else {
        lines.push_back("Goods, coal, empty stock, light engines; no passenger or parcels arrival.");
      }
      break;
  }
  // A train road gets this line only when its slot count differs from four. This matches the
  // page-wide line in WritePage, which appears only when no road differs.
  if (IsTrainRoadKind(row.Kind) && row.SlotCount != kTrainRoadSlots) {
    lines.push_back("Room for " + std::to_string(row.SlotCount) + " engines.");
  }
  if (RoadIsGoodsLoop(road)) {
    lines.push_back("A passenger departure only from a siding or when it is for " + PlaceName(row.Place) +
                    " (\"diverting passenger departure off running lines\").");
  }
  // The note applies to a road of a local place that has a platform somewhere, is not for engines
  // only, is not a platform itself, and still admits passenger arrivals. A road that already bars
  // them has said so above.
  if (LocalPlaces.Contains(row.Place) && PlaceHasPlatform(row.Place) && !enginesOnly && row.Kind != rkPlatform &&
      !RoadBarsPassengerArrival(road)) {
    lines.push_back("Not for a passenger or parcels train for " + PlaceName(row.Place) + ": it stands in a platform.");
  }
  if (GoodsWorkRoads.Contains(road)) lines.push_back("Goods are loaded and unloaded here.");
  if (ParcelsWorkRoads.Contains(road)) lines.push_back("Parcels and milk are worked here.");
  // The ranges are inclusive. A road inside several ranges gets one line for each of them.
  for (const TCallingRoads& calls : CallingRoads) {
    if (road >= calls.First && road <= calls.Last) {
      lines.push_back("A train that calls at " + std::string(calls.Name) +
                      " must stop here: taking it past gives \"This train calls at " + std::string(calls.Name) + "\".");
    }
  }
  for (const TWrongLine& line : WrongLines) {
    if (!line.Roads.Contains(road)) continue;
    std::string way;
    // Any Way other than up-only or down-only adds no direction words, so the bar reads as holding
    // both ways.
    if (line.Way == TWrongLine::kUpOnly) way = " moving up";
    if (line.Way == TWrongLine::kDownOnly) way = " moving down";
    lines.push_back("Not for a train to " + PlaceRange(line.FirstPlace, line.LastPlace) + way + " (\"" +
                    std::string(line.Reason) + "\").");
  }
  if (row.Kind == rkExit) {
    // A nonzero result is a place number. Collecting the results in a set merges repeats and
    // orders the places by number before their names are written.
    std::set<int32_t> barring;
    for (int32_t place = 0; place < static_cast<int32_t>(PlaceNames.size()); ++place) {
      if (ExitBarringPlace(road, place) != 0) barring.insert(ExitBarringPlace(road, place));
    }
    std::vector<std::string> bars;
    for (int32_t place : barring) {
      const std::string classes = BarredClasses(place);
      // A barring place whose classes all run is left out, so the whole line disappears if no
      // place bars any class.
      if (!classes.empty()) bars.push_back("to " + PlaceName(place) + ": " + classes);
    }
    if (!bars.empty()) {
      lines.push_back("Classes not permitted " + Joined(bars, "; ") + " (\"... not permitted to ...\").");
    }
  }
  if (RoadBarsPropelledTrains(road)) {
    lines.push_back("A train may not be propelled onto it (\"propelling where not allowed\").");
  } else if (row.Kind == rkRunningLine) {
    lines.push_back("A train is propelled over it only to or from a platform, loop or siding.");
  }
  return Joined(lines, "<br>");
}

// The coded roads road reaches in one move: those of its own screen first,
// then those of each other screen behind that screen's name, so that the
// roads a move takes off the screen stand out.
std::string Reaches(int32_t road) {
  // Screens are grouped in a vector rather than a map, so they appear in the order their first
  // reached road is met by number, not alphabetically.
  std::vector<std::string> own;
  std::vector<std::pair<std::string, std::vector<std::string>>> others;
  int32_t unnamed = 0;
  for (int32_t to = 1; to <= kLastNamedRoad; ++to) {
    if (!RoadReach[road].Contains(to)) continue;
    // Uncoded roads are only counted, because the player has no code to type for them.
    if (!HasCode(to)) {
      ++unnamed;
      continue;
    }
    if (RoadTableRows[to].Area == RoadTableRows[road].Area) {
      own.push_back(NameOf(to));
      continue;
    }
    const std::string screen = ScreenOf(to);
    auto group = std::find_if(others.begin(), others.end(), [&](const auto& g) { return g.first == screen; });
    if (group == others.end()) group = others.insert(others.end(), {screen, {}});
    group->second.push_back(NameOf(to));
  }
  std::vector<std::string> parts;
  if (!own.empty()) parts.push_back(Joined(own, ", "));
  for (const auto& [screen, codes] : others) parts.push_back("<b>" + screen + ": " + Joined(codes, ", ") + "</b>");
  if (unnamed > 0) parts.push_back(std::to_string(unnamed) + " road" + (unnamed > 1 ? "s" : "") + " without a code");
  // A road that reaches nothing, coded or not, shows "none" instead of an empty cell.
  return parts.empty() ? "none" : Joined(parts, "; ");
}

// Writes one row per road, in the order the caller gives.
void WriteRoadTable(std::ostream& out, const std::vector<int32_t>& roads) {
  out << "<table><tr><th>Road</th><th>Screen</th><th>Kind</th><th>Length</th><th>Takes</th><th>Reaches in one "
         "move</th></tr>\n";
  for (int32_t road : roads) {
    const TRoadTableRow& row = RoadTableRows[road];
    // A length of zero or less leaves the Length cell blank.
    out << "<tr><td><b>" << NameOf(road) << "</b></td><td>" << ScreenOf(road) << "</td><td>"
        << KindName(row.Kind) << "</td><td>" << (row.Length > 0 ? std::to_string(row.Length) : "") << "</td><td>"
        << Takes(road) << "</td><td>" << Reaches(road) << "</td></tr>\n";
  }
  out << "</table>\n";
}

// Which screens the place is on, and by which roads a train comes into it
// from a road of no place or of another place.
void WriteWaysIn(std::ostream& out, int32_t place, const std::vector<int32_t>& roads) {
  // The set orders the screens by area number, and they are joined with " and " in that order.
  std::set<int32_t> areas;
  for (int32_t road : roads) areas.insert(RoadTableRows[road].Area);
  std::vector<std::string> screens;
  for (int32_t area : areas) screens.push_back(std::string(ScreenNames[area]));
  out << "<p>On the " << Joined(screens, " and ") << " screen" << (screens.size() > 1 ? "s" : "") << ". ";
  std::vector<std::string> ways;
  for (int32_t to : roads) {
    std::vector<std::string> froms;
    for (int32_t from = 1; from <= kLastNamedRoad; ++from) {
      // Only coded roads of another place, including roads of no place, count as ways in. Roads of
      // the same place never do, since moves inside the place are not ways in.
      if (HasCode(from) && RoadTableRows[from].Place != place && RoadReach[from].Contains(to)) {
        froms.push_back(NameOf(from));
      }
    }
    if (!froms.empty()) ways.push_back("<b>" + NameOf(to) + "</b> from " + Joined(froms, ", "));
  }
  if (ways.empty()) {
    out << "A train comes in only through roads without a code.</p>\n";
  } else {
    out << "A train comes in from outside the place only to these roads:<br>" << Joined(ways, "<br>") << "</p>\n";
  }
}

// Which goods trains need a banker, read from the rule itself by asking it
// about one departure of each kind, from and to every place.
void WriteBankers(std::ostream& out) {
  // Stands for a full load, so that the rule is asked about a loaded train. This is also why the
  // sentence says "at full load".
  constexpr int32_t kFullLoad = 99;
  std::set<int32_t> froms;
  std::set<int32_t> tos;
  std::set<int32_t> types;
  // The live Departures table is used as scratch: slot 1 is rewritten for each combination and
  // BankerRequired is asked about it.
  Departures.DepartureCount = 1;
  // A light engine carries no load.
  constexpr int32_t kLightEngine = 8;
  for (int32_t type = 0; type < kTrainTypeCount; ++type) {
    if (type == kLightEngine) continue;
    // Place loops start at 1, so place 0 is never asked about.
    for (int32_t from = 1; from < static_cast<int32_t>(PlaceNames.size()); ++from) {
      for (int32_t to = 1; to < static_cast<int32_t>(PlaceNames.size()); ++to) {
        Departures.DepType.Write(1) = static_cast<uint8_t>(type);
        Departures.DepLoad.Write(1) = kFullLoad;
        Departures.DepFromPlace.Write(1) = from;
        Departures.DepToPlace.Write(1) = to;
        // Types, from-places and to-places are gathered independently. The sentence therefore
        // gives their unions: if type A needs a banker only from P to Q and type B only from R to
        // S, it reads A, B from P, R to Q, S.
        if (!BankerRequired(1, kItemIsDeparture)) continue;
        types.insert(type);
        froms.insert(from);
        tos.insert(to);
      }
    }
  }
  // The table is cleared rather than restored, so it is empty after the section is written.
  Departures = {};
  // If no combination needs a banker, the section is left out altogether.
  if (types.empty()) return;
  const auto names = [](const std::set<int32_t>& set, const auto& table) {
    std::vector<std::string> out;
    for (int32_t n : set) out.push_back(Escaped(Trimmed(table[n])));
    return Joined(out, ", ");
  };
  out << "<p>A goods train (" << names(types, TrainTypeNames) << ") booked at full load from "
      << names(froms, PlaceNames) << " to " << names(tos, PlaceNames)
      << " needs a banker: a second engine coupled at the rear. Until it has one, its road shows \" Banker "
         "required\".</p>\n";
}

// Shared by the single page written here; the colours set only the headings and rules.
constexpr std::string_view kStyle =
    "<style>body{font-family:sans-serif;max-width:60em;margin:0;line-height:1.4}\n"
    "h1{font-size:1.4em;border-bottom:2px solid #8b0000}h2{font-size:1.1em;color:#8b0000}\n"
    "table{border-collapse:collapse}td,th{border:1px solid #999;padding:2px 8px;vertical-align:top}\n"
    "th{background:#eee}\n"
    ".nav{font-size:.9em;border-top:1px solid #ccc;margin-top:2em}</style>";

// Links to sibling help pages by file name, assumed to sit in the same folder as this page.
constexpr std::string_view kNav =
    "<p class=\"nav\"><a href=\"index.html\">Contents</a> | <a href=\"moves.html\">Moving trains and engines</a> | "
    "<a href=\"messages.html\">Every message</a> | <a href=\"300.html\">Points</a></p>\n";

// The places in the order a player meets them: the station, the yards, the
// goods depots, the sheds, the collieries, then the other sidings; any place
// not named here follows in number order, so that none is left out.
constexpr int32_t kPlaceOrder[] = {14, 15, 20, 13, 16, 12, 21, 25, 31, 17, 18, 19, 22, 23, 24, 26};

// The sections are written in a fixed order: introduction, the general rules, bankers, one section
// per place, the roads of no place, then the screen crossings.
void WritePage(std::ostream& out) {
  out << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Where each train may go</title>\n"
      << kStyle << "</head>\n<body><h1>Where each train may go</h1>\n";
  out << "<p>Every road of the layout, place by place: its code (type it after the space bar), the screen it is on, "
         "what it is, its length in vehicles, what it takes and which roads a move from it can reach. A quoted text "
         "is what the game shows when you break the rule; see <a href=\"messages.html\">Every message</a> for the "
         "points it costs.</p>\n";
  out << "<h2>How far one move goes</h2>\n<p>One move takes a train from the road it stands on to any road that "
         "road reaches in one move, as listed below. The game runs it there over the roads between, leg by leg; the "
         "track of every leg must be free when you give the move, or it is refused (\"That route is not clear\"). The "
         "move may cross onto another screen, and such roads are shown in "
         "bold behind their screen's name (the section <a href=\"#screens\">From one screen to the next</a> lists them "
         "all). Any other road gives \"That isn't possible\": move the train first to a road it reaches, then move it "
         "on from there. An entry or exit is named here by its label on the screen (DU&gt;, DU&lt;).</p>\n";
  // The passenger group the checks bar from the sidings: arrivals of types
  // below 6, departures of types below 5.
  std::vector<std::string> passenger;
  for (int32_t type = 0; type <= 4; ++type) passenger.push_back(std::string(TrainTypeNames[type]));
  std::vector<std::string> others;
  // Type 5 is skipped here because the paragraph below names it alone as the parcels type.
  for (int32_t type = 6; type < kTrainTypeCount; ++type) others.push_back(std::string(TrainTypeNames[type]));
  out << "<h2>What every road takes</h2>\n";
  out << "<p>Below, a passenger train is any of " << Escaped(Joined(passenger, ", ")) << "; a parcels train is one "
      << "of type " << Escaped(std::string(TrainTypeNames[5])) << ". A parcels departure may start from a siding, "
      << "a parcels arrival may not. Every other train (" << Escaped(Joined(others, ", "))
      << ") may use any road it can reach that is not for engines only. A light engine and a work train may be "
         "propelled anywhere; a shunt may never run onto an exit or beyond the station limits (\"shunting beyond "
         "limit of shunt\").</p>\n";
  // Both general claims start true and are cleared by any road that breaks them, so the page
  // prints them only when every road bears them out.
  bool allTrainRoadsHoldFour = true;
  bool allBerthsPropelled = true;
  for (int32_t road = 1; road <= kLastNamedRoad; ++road) {
    const TRoadTableRow& row = RoadTableRows[road];
    if (IsTrainRoadKind(row.Kind) && row.SlotCount != kTrainRoadSlots) allTrainRoadsHoldFour = false;
    // A single berth that bars propelling is enough to drop the propelling line from the list.
    if (RoadIsTrainBerth(road) && RoadBarsPropelledTrains(road)) allBerthsPropelled = false;
  }
  out << "<ul>\n";
  out << "<li>\"Any train\": passenger, parcels, goods, coal, empty stock, light engine, work train.</li>\n";
  out << "<li>A passenger or parcels arrival taken to a siding or a goods road (\"no passenger or parcels "
         "arrival\") costs a point: \"diverting passenger arrival off running lines\". A passenger departure taken "
         "to a siding costs a point: \"diverting passenger departure off running lines\".</li>\n";
  out << "<li>At its own place a passenger or parcels train must stand in a platform; in any other road of the "
         "place it costs a point: \"passenger/parcels not in platform\".</li>\n";
  if (allTrainRoadsHoldFour) {
    out << "<li>Every platform, loop, siding and running line has room for two engines at each end: a train "
           "engine and its pilot, or a banker at the rear.</li>\n";
  }
  out << "<li>Shed roads, engine spots and turntables take engines only. Two engines, or an engine with a train, "
         "give \"Only a single engine may be moved to ...\", but for a light engine coming in to its own "
         "place.</li>\n";
  if (allBerthsPropelled) {
    out << "<li>A train may be propelled into or out of any platform, loop or siding. Elsewhere it may be "
           "propelled only to or from one of those; the roads where it may never be propelled are marked. Breaking "
           "this costs a point: \"propelling where not allowed\".</li>\n";
  }
  out << "</ul>\n";
  WriteBankers(out);

  // Only coded roads are grouped. Place 0 collects the roads of no place for the closing section.
  std::map<int32_t, std::vector<int32_t>> roadsByPlace;
  for (int32_t road = 1; road <= kLastNamedRoad; ++road) {
    if (HasCode(road)) roadsByPlace[RoadTableRows[road].Place].push_back(road);
  }
  // The fixed order comes first, then every other place with coded roads in ascending number,
  // since the map iterates sorted. Place 0 is kept out of this order.
  std::vector<int32_t> order(std::begin(kPlaceOrder), std::end(kPlaceOrder));
  for (const auto& [place, roads] : roadsByPlace) {
    if (place != 0 && std::find(order.begin(), order.end(), place) == order.end()) order.push_back(place);
  }
  out << "<p>Places: ";
  std::vector<std::string> links;
  for (int32_t place : order) {
    // A place in the fixed order with no coded road gets neither a link nor a section.
    if (roadsByPlace.count(place) != 0) {
      links.push_back("<a href=\"#place" + std::to_string(place) + "\">" + Escaped(PlaceName(place)) + "</a>");
    }
  }
  // This link always points to the section written after the places, even if that section's table
  // turns out empty.
  links.push_back("<a href=\"#lines\">running lines, entries and exits</a>");
  out << Joined(links, ", ") << ".</p>\n";
  for (int32_t place : order) {
    if (roadsByPlace.count(place) == 0) continue;
    out << "<h2 id=\"place" << place << "\">" << Escaped(PlaceName(place)) << "</h2>\n";
    WriteWaysIn(out, place, roadsByPlace[place]);
    WriteRoadTable(out, roadsByPlace[place]);
  }
  out << "<h2 id=\"lines\">Running lines, entries and exits</h2>\n<p>These roads belong to no place: a train "
         "stands on them only on its way.</p>\n";
  // operator[] inserts an empty list if no road lacks a place, and then the table has only its
  // header row.
  WriteRoadTable(out, roadsByPlace[0]);

  out << "<h2 id=\"screens\">From one screen to the next</h2>\n<p>These moves take a train from a road of one "
         "screen to a road of another. After the move, open the other screen to move it on.</p>\n<table><tr><th>From "
         "screen</th><th>To screen</th><th>Moves (from road &rarr; to road)</th></tr>\n";
  // Keyed by (from screen, to screen) area numbers, so the rows come out ordered by the from
  // screen, then the to screen.
  std::map<std::pair<int32_t, int32_t>, std::vector<std::string>> crossings;
  for (int32_t from = 1; from <= kLastNamedRoad; ++from) {
    if (!HasCode(from)) continue;
    std::map<int32_t, std::vector<std::string>> targets;
    for (int32_t to = 1; to <= kLastNamedRoad; ++to) {
      if (!RoadReach[from].Contains(to) || !HasCode(to)) continue;
      const uint8_t area = RoadTableRows[to].Area;
      if (area != RoadTableRows[from].Area) targets[area].push_back(NameOf(to));
    }
    // Each coded road gives at most one entry per other screen, listing every coded road it
    // reaches there.
    for (const auto& [area, codes] : targets) {
      crossings[{RoadTableRows[from].Area, area}].push_back("<b>" + NameOf(from) + "</b> &rarr; " +
                                                             Joined(codes, ", "));
    }
  }
  for (const auto& [screens, moves] : crossings) {
    out << "<tr><td>" << ScreenNames[screens.first] << "</td><td>" << ScreenNames[screens.second] << "</td><td>"
        << Joined(moves, "<br>") << "</td></tr>\n";
  }
  out << "</table>\n" << kNav << "</body></html>\n";
}

}  // namespace

// Returns 2 for wrong usage, 1 when the file cannot be written, and 0 on success.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_road_guide <output file>\n";
    return 2;
  }
  // Runs once, before any of the page's queries about roads are made.
  BuildRoadTable();
  // Binary mode writes each "\n" unchanged, so the file comes out the same on every platform.
  std::ofstream out(argv[1], std::ios::binary);
  WritePage(out);
  // Closing first flushes the stream. A failed open, write or flush then all show in the one state
  // check below.
  out.close();
  if (!out) {
    std::cerr << "make_road_guide: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
