/*
 * Builds the one-line texts that describe departures, portions, chains of portions and traffic,
 * and fills the status panel's captions. Each writer reads the game tables directly and emits its
 * words with WriteText, so a caller positions the cursor and sets colours beforehand.
 * WritePortionChainSummary is built from WritePortionLine, and WriteThroughDepartureLine falls
 * back to WriteDepartureLine when there is no through working. UpdateStatusLabels writes only into
 * StatusPanel, from Clock, Settings and Scoring.
 */
#include "ui/screens/main_window_texts.h"

#include <algorithm>
#include <cstdlib>

#include "core/rules/builders.h"
#include "core/rules/motive_power.h"
#include "core/rules/onward_trips.h"
#include "core/rules/portion_chains.h"
#include "core/rules/traffic_work.h"
#include "core/services/settings.h"
#include "core/services/text_screen.h"
#include "core/services/time_texts.h"
#include "core/tables/constant_tables.h"
#include "core/tables/game_state.h"
#include "core/tables/train_types.h"
#include "ui/screens/diagram_primitives.h"

namespace {

void WriteName(std::string_view name) { WriteText(std::string(name)); }

// The letter is the one character of TrainTypeLetters at the index of the departure's type; a type
// equal to the string's length yields an empty view.
std::string_view TypeLetter(int32_t d) { return TrainTypeLetters.substr(Departures.DepType[d], 1); }

// "(" with the type letter, the load of a passenger-group train, ")".
void WriteTypeAndLoad(int32_t d) {
  WriteText(" (");
  WriteName(TypeLetter(d));
  // A zero load or a type beyond the passenger group writes only the letter; a load of 8 is padded
  // to " 8", giving " (" letter " 8)".
  if (Departures.DepLoad[d] != 0 && Departures.DepType[d] <= kLastPassengerType) {
    WriteText(RightAligned(Departures.DepLoad[d], 2));
  }
  WriteText(")");
}

// "B" when the train needs a banker, else "P" when it has a pilot, else a
// blank; then the normal colours.
void WriteAssistanceMark(int32_t d) {
  // The banker is tested first, so a train that needs a banker and also has a pilot shows "B".
  if (BankerRequired(d, kItemIsDeparture)) {
    SetTextColour(kPurple);
    WriteText("B");
  } else if (Departures.DepPilot[d] != 0) {
    SetTextColour(kPurple);
    WriteText("P");
  } else {
    WriteText(" ");
  }
  UseNormalColours();
}

// The place portion p stands at: its road's, or the place beyond the layout
// it waits at; 0 while it is on its way into a road.
int32_t PortionStandsAtPlace(int32_t p) {
  const int32_t where = Portions.PortionRoad[p];
  // When the location is not a road, RoadOfLocation gives 0 and the place is taken from the
  // location itself.
  const int32_t road = RoadOfLocation(where);
  if (road != 0) return Roads.RoadPlace[road];
  return PlaceOfPortionRoad(where);
}

}  // namespace

std::string PriorityTrafficText(int32_t d) {
  return std::string(IsHighPriorityTraffic(d) ? "high " : "low ") + "priority traffic";
}

void WritePortionLine(int32_t p) {
  const int32_t d = Portions.PortionDeparture[p];
  const int32_t t = Portions.PortionTraffic[p];

  // Traffic words appear only before the portion reaches psReady; from then on only the departure
  // part below is written.
  if (t != 0 && Portions.PortionState[p] < psReady) {
    const uint8_t type = TrafficGroups.TrafficType[t];
    // A length is shown only for traffic type 0 with a nonzero length.
    if (type == 0 && Portions.PortionLength[p] != 0) {
      const std::string length = RightAligned(Portions.PortionLength[p], 2);
      WriteText("(" + length + ") ");
    }
    WriteName(TrafficTypeNames[type]);
    // Where the traffic is to be worked, unless it already stands there.
    const int32_t place = TrafficGroups.TrafficPlace[t];
    if (type != 0 && PortionStandsAtPlace(p) != place) {
      WriteText(" to ");
      WriteName(PlaceNames[place]);
    }
    if (d == 0) {
      // Without a departure, type 13 reads "available for loading", other nonzero types "not ready
      // today" and type 0 adds nothing; with one, ", becoming " leads into the departure text.
      if (type != 0) WriteText(type == 13 ? ", available for loading" : ", not ready today");
    } else {
      WriteText(", becoming ");
    }
  }

  if (d == 0) return;
  const bool pseudo = IsPseudoDeparture(d);
  if (pseudo) {
    WriteText(PriorityTrafficText(d));
  } else {
    if (Departures.DepPortionCount[d] > 1 && Departures.DepState[d] < dsFormed) WriteText("part of ");
    WriteTimetableTime(Departures.DepTime[d]);
    WriteText(" ");
    WriteName(PlaceNames[Departures.DepFromPlace[d]]);
  }
  // Pseudo departures skip the onward lookup; otherwise the name of the last onward departure is
  // used when there is one, else the departure's own.
  const int32_t last = pseudo ? 0 : LastOnwardDeparture(d);
  WriteText(" to " + Departures.DepDestName[last != 0 ? last : d]);
  if (OutsidePlaces.Contains(Departures.DepToPlace[d])) {
    WriteText(" via ");
    WriteName(PlaceAbbrevs[Departures.DepToPlace[d]]);
  }
  if (!pseudo) {
    WriteText(" (");
    WriteName(TypeLetter(d));
    // Unlike WriteTypeAndLoad, the number here is the portion's length, not the departure's load.
    if (Departures.DepType[d] <= kLastPassengerType && Portions.PortionLength[p] != 0) {
      WriteText(RightAligned(Portions.PortionLength[p], 2));
    }
    WriteText(") ");
  }
}

void WritePortionChainSummary(int32_t p) {
  WritePortionLine(p);
  // A chain that is ready as a whole shows only its head.
  if (ReadyChainLength(p) != 0) return;
  // The count starts at the next portion, so it includes the tail: a count of 3 writes ":(2):" and
  // then the tail, 2 being the portions after the head up to and including the one before the
  // tail.
  const int32_t behind = PortionChainCount(Portions.PortionNextInChain[p]);
  if (behind == 1) {
    WriteText(" : ");
    WritePortionLine(Portions.PortionNextInChain[p]);
  } else if (behind >= 2) {
    WriteText(":(" + std::to_string(behind - 1) + "):");
    WritePortionLine(PortionChainTail(p));
  }
}

void WriteItemShort(int32_t x) {
  // The sign of x picks traffic or departure; 0 writes nothing.
  if (x < 0) {
    const int32_t t = -x;
    WriteName(TrafficTypeNames[TrafficGroups.TrafficType[t]]);
    WriteText(" to ");
    WriteName(PlaceNames[TrafficGroups.TrafficPlace[t]]);
  } else if (x > 0) {
    if (IsPseudoDeparture(x)) {
      WriteText("traffic");
    } else {
      WriteTimetableTime(Departures.DepTime[x]);
    }
    WriteText(" to " + Departures.DepDestName[x]);
  }
}

void WriteDepartureLine(int32_t d) {
  if (IsPseudoDeparture(d)) {
    WriteText(PriorityTrafficText(d));
  } else {
    if (Departures.DepPortionCount[d] > 1 && Departures.DepState[d] < dsFormed) WriteText("Part of ");
    WriteTimetableTime(Departures.DepTime[d]);
    WriteText(" from ");
    WriteName(PlaceNames[Departures.DepFromPlace[d]]);
    WriteText(" to " + Departures.DepDestName[d]);
    WriteTypeAndLoad(d);
    WriteAssistanceMark(d);
  }
  if (OutsidePlaces.Contains(Departures.DepToPlace[d])) {
    WriteText(" via ");
    WriteName(PlaceAbbrevs[Departures.DepToPlace[d]]);
  }
  // A named train has its name in inverse colours, padded with one blank on each side.
  if (!Departures.DepTrainName[d].empty()) {
    WriteText(" ");
    UseInverseColours();
    WriteText(" " + Departures.DepTrainName[d] + " ");
    UseNormalColours();
  }
}

void WriteThroughDepartureLine(int32_t d) {
  const int32_t last = LastOnwardDeparture(d);
  // LastOnwardDeparture gives 0 when d starts no through working.
  if (last == 0) {
    WriteDepartureLine(d);
    return;
  }
  WriteTimetableTime(Departures.DepTime[d]);
  WriteText(" from ");
  WriteName(PlaceNames[Departures.DepFromPlace[d]]);
  WriteText(" to " + Departures.DepDestName[last]);
  WriteTypeAndLoad(d);
  WriteAssistanceMark(d);
  const int32_t to = Departures.DepToPlace[d];
  if (OutsidePlaces.Contains(to)) {
    // The line the train leaves by rather than the place it goes to.
    WriteText(" via ");
    // These place ranges each print a fixed two-letter line code; any other outside place uses its
    // own abbreviation.
    if (to >= 1 && to <= 7) {
      WriteText("DU");
    } else if (to >= 9 && to <= 11) {
      WriteText("AL");
    } else if (to >= 27 && to <= 30) {
      WriteText("LA");
    } else {
      WriteName(PlaceAbbrevs[to]);
    }
  }
  // The next stop is added only when the train goes on beyond d's destination.
  if (last != d) WriteText(" - next stop " + Departures.DepDestName[d]);
}

void WriteTrafficStatus(int32_t t) {
  const uint8_t type = TrafficGroups.TrafficType[t];
  WriteName(TrafficTypeNames[type]);
  if (type == 0) return;

  const int32_t road = MoveCommand.CurrentRoad;
  const bool roadSelected = road >= 1 && road <= kLastRoad;
  const int32_t timer = TrafficGroups.TrafficWorkTimer[t];
  const int32_t place = TrafficGroups.TrafficPlace[t];
  if (timer > 0) {
    if (type == 10 && place == 18) {
      WriteText(" under repair");
    } else if (type == 13) {
      WriteText(" available for loading");
    } else {
      WriteText(" unloading/loading");
    }
    const int32_t minutes = StepsAsWholeMinutes(timer);
    // Only work that goes on now and ends within the day has a time.
    const bool endsInTheDay = StepsOfMinutes(Clock.SessionEndTime - Clock.GameTime) > timer;
    if (roadSelected && TrafficWorkableNow(t, road) && endsInTheDay) {
      WriteText(", ready in " + std::to_string(minutes) + " minute");
      // The plural "s" is added only above 1 minute.
      if (minutes > 1) WriteText("s");
    }
  } else {
    WriteText(" en route to ");
    // "siding" replaces the place name when the selected road lies at the traffic's own place.
    if (roadSelected && Roads.RoadPlace[road] == place) {
      WriteText("siding");
    } else {
      WriteName(PlaceNames[place]);
    }
  }
}

void UpdateStatusLabels() {
  // A dot for each step gone in the minute. The step that would be the third
  // begins the next minute, so no more than two are ever drawn.
  static constexpr std::array<const char*, kStepsPerMinute> kMinuteDots = {"   ", ".  ", ".. "};
  // With StepsLeftInMinute at 2, gone is 1 and ".  " is drawn; any value out of range draws
  // blanks.
  const int32_t gone = kStepsPerMinute - Clock.StepsLeftInMinute;
  const char* dots = gone >= 0 && gone < kStepsPerMinute ? kMinuteDots[static_cast<size_t>(gone)] : "   ";
  // A negative game time is shown as 0, and the label is cut to at most 10 characters.
  std::string clock = FormatTimetableTime(std::max(Clock.GameTime, 0), 5) + " " + dots;
  clock.resize(std::min<size_t>(clock.size(), 10));
  StatusPanel.Label4 = clock;

  const bool running = Settings.ClockRunning;
  StatusPanel.Label1 = running ? "Speed" : "Single";
  // The speed is clamped before it indexes SpeedFactorText; speed 5 gives "x 4".
  StatusPanel.Label2 =
      running ? "x " + std::string(SpeedFactorText[static_cast<size_t>(ClampSpeed(Settings.Speed))]) : "Step";
  StatusPanel.Button1Visible = running;

  const int32_t score = Scoring.Score;
  StatusPanel.Label5 = score >= 0 ? "Points gained:" : "Points lost:  ";
  // The sign goes into Label5, so a score of -7 shows "Points lost:  " with "  7".
  StatusPanel.Label6 = RightAligned(std::abs(score), 3);
}
