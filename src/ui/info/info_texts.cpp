#include "ui/info/info_texts.h"

#include <string>
#include <string_view>

#include "core/rules/builders.h"
#include "core/rules/loco_slots.h"
#include "core/rules/motive_power.h"
#include "core/rules/onward_trips.h"
#include "core/rules/portion_chains.h"
#include "core/rules/through_working.h"
#include "core/services/settings.h"
#include "core/services/text_screen.h"
#include "core/services/time_texts.h"
#include "core/tables/constant_tables.h"
#include "core/tables/game_state.h"
#include "core/tables/train_types.h"
#include "ui/info/info_window.h"
#include "ui/screens/diagram_primitives.h"

namespace {

// The loco of diagram 900 stands for "any loco of the class".
constexpr int32_t kAnyLocoDiagram = 900;
// Duties from minute 1500 (01.00 the next day) on are not today's.
constexpr int32_t kLastDutyShown = 1500;
// Departure codes: a fourth character "$" marks a pilot duty.
constexpr char kPilotDutyMark = '$';
// How the traffic page reckons working hours: parcels, milk, loco coal and
// wagons for repair at any hour, other goods after 08.00 and before 20.30 on
// weekdays and Saturdays.
constexpr bool WorkedAtAnyHour(uint8_t type) { return type == 1 || type == 2 || type == 6 || type == 10; }
constexpr int32_t kWorkStartTime = 480;
constexpr int32_t kWorkEndTime = 1230;

void W(std::string_view text) { InfoWrite(std::string(text)); }

bool IsPilotDutyCode(int32_t d) {
  const std::string& code = Departures.DepCode[d];
  return code.size() >= 4 && code[3] == kPilotDutyMark;
}

bool GoesToLocalPlace(int32_t d) { return LocalPlaces.Contains(Departures.DepToPlace[d]); }

// The loco's own record, or the sentinel (entry 0) for anything that is not
// a roster loco, such as the 999 of a loco not yet fixed.
int32_t LocoRecord(int32_t loco) { return IsRosterLoco(loco) ? loco : 0; }

std::string_view ClassNameOf(int32_t loco) { return LocoClassNames[Locos.LocoClass[LocoRecord(loco)]]; }

bool IsAnyLoco(int32_t loco) { return Locos.LocoDiagram[LocoRecord(loco)] == kAnyLocoDiagram; }

std::string_view PlaceNameOf(int32_t place) {
  return place >= 0 && place <= kLastPlace ? PlaceNames[static_cast<size_t>(place)] : std::string_view{};
}

std::string_view RoadCodeOf(int32_t r) {
  return r >= 0 && r <= kRoadEntryCount ? std::string_view(Roads.RoadCode[r]) : std::string_view{};
}

// Shed, a blank and class of loco.
void WriteShedAndClass(int32_t loco) {
  W(Locos.LocoShed[LocoRecord(loco)]);
  W(" ");
  W(ClassNameOf(loco));
}

// ": " + number + " is " + where the loco is.
void WriteNumberAndPosition(int32_t loco, int32_t& line) {
  W(": " + Locos.LocoNumber[LocoRecord(loco)] + " is ");
  InfoWriteLocoPosition(loco, line);
}

// The earlier (lower-numbered) of a train duty and a pilot duty, ignoring
// 0; pilot says that the pilot duty was chosen.
int32_t EarlierDuty(int32_t train, int32_t pilotDuty, bool& pilot) {
  pilot = pilotDuty != 0 && (train == 0 || pilotDuty < train);
  return pilot ? pilotDuty : train;
}

// "Pilot " for a pilot's duty, then the duty's time, where from and where to.
void WriteDutyTrip(int32_t d, bool pilot) {
  if (pilot) W("Pilot ");
  InfoWriteTime(Departures.DepTime[d]);
  W(" from ");
  W(PlaceNameOf(Departures.DepFromPlace[d]));
  W(" to " + Departures.DepDestName[d]);
}

void WritePriorityTraffic(int32_t d) {
  W(Departures.DepType[d] == 9 ? "high " : "low ");
  W("priority traffic");
}

void WriteViaOutsidePlace(int32_t d) {
  const int32_t to = Departures.DepToPlace[d];
  if (OutsidePlaces.Contains(to)) {
    W(" via ");
    W(PlaceAbbrevs[static_cast<size_t>(to)]);
  }
}

// The place portion p stands at: its road's, or the place beyond the layout
// it waits at; 0 while it is on its way into a road. As on the main window,
// traffic stands at its place when this is the traffic's place.
int32_t PortionStandsAtPlace(int32_t p) {
  const int32_t where = Portions.PortionRoad[p];
  const int32_t road = RoadOfLocation(where);
  if (road != 0) return Roads.RoadPlace[road];
  return PlaceOfPortionRoad(where);
}

bool IsShedServiceRoad(int32_t road) { return road == 39 || road == 40 || (road >= 135 && road <= 138); }
bool IsCoalingSpot(int32_t road) { return road == 20 || road == 118; }

}  // namespace

void InfoWriteTime(int32_t t) { InfoWrite(FormatTimetableTime(t, 5)); }

void InfoWriteLocoTag(int32_t loco) {
  InfoDrawWithScreenWriters([loco] { WriteLocoTag(loco); });
}

void InfoWriteLocoSummary(int32_t loco) {
  InfoWriteLocoTag(loco);
  W(" ");
  W(ClassNameOf(loco));
  W(" " + Locos.LocoShed[LocoRecord(loco)] + " ");
  InfoNormalColours();
  W(" ");
}

int32_t NextTrainDutyOfLoco(int32_t start, int32_t loco) {
  // No loco (0) is not anyone's duty.
  if (loco == 0) return 0;
  for (int32_t d = start + 1; d <= Departures.DepartureCount; ++d) {
    if (Departures.DepLoco[d] != loco || Departures.DepState[d] >= dsLeaving) continue;
    if (IsPilotDutyCode(d)) {
      const int32_t minutes = Departures.DepLoad[d];
      const int32_t end = minutes != 0 ? Departures.DepTime[d] + minutes : 1440;
      if (end <= Clock.GameTime) continue;
    }
    return d;
  }
  return 0;
}

int32_t NextPilotDutyOfLoco(int32_t start, int32_t loco) {
  if (loco == 0) return 0;
  for (int32_t d = start + 1; d <= Departures.DepartureCount; ++d) {
    if (Departures.DepPilot[d] == loco && Departures.DepState[d] < dsLeaving) return d;
  }
  return 0;
}

void InfoWriteLocoNextDuties(int32_t loco) {
  bool pilot = false;
  const int32_t first = EarlierDuty(NextTrainDutyOfLoco(0, loco), NextPilotDutyOfLoco(0, loco), pilot);
  if (first == 0 || Departures.DepTime[first] >= kLastDutyShown) {
    W(" No further scheduled duty today");
    return;
  }
  if (IsPilotDutyCode(first)) {
    if (Departures.DepTime[first] > Clock.GameTime) {
      W(" Next duty: ");
      InfoWriteTime(Departures.DepTime[first]);
    }
    W(" Shunter at ");
    W(PlaceNameOf(Departures.DepFromPlace[first]));
    // The end of the duty, as "Until 10am".
    if (!Departures.DepDestName[first].empty()) W(" " + Departures.DepDestName[first]);
  } else {
    W(" Next duty: ");
    WriteDutyTrip(first, pilot);
  }
  if (!GoesToLocalPlace(first)) return;
  bool secondPilot = false;
  const int32_t second = EarlierDuty(NextTrainDutyOfLoco(first, loco), NextPilotDutyOfLoco(first, loco), secondPilot);
  if (second == 0 || second == first || IsPilotDutyCode(second) || Departures.DepTime[second] >= kLastDutyShown) {
    return;
  }
  InfoGotoColRow(21, InfoWindow.InfoCursorLine + 1);
  W(" and then: ");
  WriteDutyTrip(second, secondPilot);
}

void InfoWriteLocoReadyIn(int32_t loco) {
  const int32_t minutes = StepsAsMinutesCut(Locos.LocoServiceTimer[LocoRecord(loco)]);
  if (minutes > 1450 - Clock.GameTime) {
    W(", not ready today");
  } else {
    W(", ready in " + std::to_string(minutes) + " minutes");
  }
}

void InfoWriteLocoCondition(int32_t loco, int32_t road) {
  const int32_t l = LocoRecord(loco);
  const TLocoCondition condition = Locos.LocoCondition[l];
  if (condition == lcNeedsService) {
    if (IsShedServiceRoad(road)) {
      W(" being serviced");
      InfoWriteLocoReadyIn(l);
    } else {
      W(" needs service");
    }
  }
  if (condition == lcNeedsRepair) {
    if (IsShedServiceRoad(road)) {
      W(" under repair");
      InfoWriteLocoReadyIn(l);
    } else {
      W(" needs repair");
    }
  }
  if (condition == lcNeedsCoal) {
    if (IsCoalingSpot(road) && Locos.LocoServiceTimer[l] > 0) {
      W(" being coaled");
      InfoWriteLocoReadyIn(l);
    } else {
      W(" needs coal");
    }
  }
  if (Locos.LocoWatering[l]) {
    W(" being watered");
    InfoWriteLocoReadyIn(l);
  }
}

void InfoWriteLocoPosition(int32_t loco, int32_t& line) {
  const int32_t l = LocoRecord(loco);
  const int32_t where = Locos.LocoLocation[l];
  if (const int32_t r = ApproachedRoadOfLocation(where); r != 0) {
    if (Roads.RoadKind[r] == rkExit) {
      // The road numbered one below an exit is the entry road of the same
      // line: the loco leaves by that line.
      W("leaving via ");
      W(RoadCodeOf(r - 1));
    } else {
      W("approaching ");
      W(RoadCodeOf(r));
      W(" (");
      W(AreaNames[Roads.RoadArea[r]]);
      W(")");
    }
    return;
  }
  if (const int32_t r = RoadOfLocation(where); r != 0) {
    if (Roads.RoadKind[r] == rkEntry) {
      W("approaching on ");
      W(RoadCodeOf(r));
      return;
    }
    W("in ");
    W(RoadCodeOf(r));
    W(" (");
    W(AreaNames[Roads.RoadArea[r]]);
    W(")");
    if (Locos.LocoCondition[l] != lcFit && r < kLastRoad) {
      line += 1;
      InfoGotoColRow(10, line);
      InfoWriteLocoCondition(l, r);
    }
    return;
  }
  const int32_t a = where - kLocoOfArrivalBase;
  if (a >= 1 && a <= Arrivals.ArrivalCount && Arrivals.ArrTime[a] != 0 &&
      Arrivals.ArrTime[a] + Arrivals.ArrDelay[a] < Clock.GameTime - 30) {
    W("arriving on ");
    InfoWriteTime(Arrivals.ArrTime[a]);
    W(" at ");
    W(PlaceNameOf(Arrivals.ArrAtPlace[a]));
    W(" from " + Arrivals.ArrFromName[a]);
    return;
  }
  W("not in Glenvarr area");
}

void InfoWritePortionPosition(int32_t portion) {
  int32_t r = Portions.PortionRoad[portion];
  if (r == 0 || r >= kRoadEntryCount) return;
  if (r > kLastRoad) {
    W("approaching ");
    r -= kLastRoad;
  } else {
    W("in ");
  }
  if (r < 0) {
    W(PlaceNameOf(PlaceOfPortionRoad(r)));
  } else if (Roads.RoadKind[r] == rkPlatform) {
    W("platform ");
    W(RoadCodeOf(r));
  } else if (Roads.RoadKind[r] == rkSiding) {
    W("siding ");
    W(RoadCodeOf(r));
  } else {
    W(RoadCodeOf(r));
  }
}

void InfoWriteDepartureLine(int32_t d) {
  if (IsPseudoDeparture(d)) {
    WritePriorityTraffic(d);
  } else {
    if (Departures.DepPortionCount[d] > 1 && Departures.DepState[d] < dsFormed && !InfoTexts.InfoHidePartOf) {
      W("part of ");
    }
    InfoWriteTime(Departures.DepTime[d]);
    W(" from ");
    W(PlaceNameOf(Departures.DepFromPlace[d]));
    W(" (");
    W(TrainTypeLetters.substr(Departures.DepType[d], 1));
    if (Departures.DepType[d] <= kLastPassengerType && Departures.DepLoad[d] != 0) {
      W(RightAligned(Departures.DepLoad[d], 2));
    }
    W(")");
  }
  W(" to " + Departures.DepDestName[d]);
  if (BankerRequired(d, kItemIsDeparture)) {
    InfoSetTextColour(kPurple);
    W("B");
    InfoNormalColours();
  }
  WriteViaOutsidePlace(d);
}

void InfoWriteDepartureDetail(int32_t d, int32_t indent, int32_t& line, bool withBecoming) {
  InfoTexts.InfoThroughLoco = 0;
  InfoWriteDepartureLine(d);

  const int32_t a = ArrivalFormingDeparture(d);
  const bool departureHeadsNorth = Departures.DepToPlace[d] < Departures.DepFromPlace[d];
  if (a > 0 && departureHeadsNorth == (Arrivals.ArrFromPlace[a] > Arrivals.ArrAtPlace[a])) {
    InfoTexts.InfoThroughLoco = Arrivals.ArrLoco[a];
  }
  const bool local = GoesToLocalPlace(d);
  const int32_t back = Departures.DepReturnArrival[d];
  // A trip with no arrival booked to bring it back has no time to show.
  if (local && back != 0) {
    W(" arriving ");
    InfoWriteTime(Arrivals.ArrTime[back]);
  }
  line += 1;

  if (indent == 2) {
    if (!Departures.DepTrainName[d].empty()) {
      InfoSetTextColour(kDarkRed);
      InfoSetBackColour(kWhite);
      W(" " + Departures.DepTrainName[d] + " ");
      InfoNormalColours();
      line += 1;
    }

    const int32_t l = Departures.DepLoco[d];
    const bool anyLoco = IsAnyLoco(l);
    InfoGotoColRow(indent + 4, line);
    W("Loco required: ");
    if (anyLoco) {
      W("Any");
    } else {
      WriteShedAndClass(l);
    }
    if (!Settings.HideLocoData && !anyLoco) {
      W(": " + Locos.LocoNumber[LocoRecord(l)]);
      if (a > 0 && l == InfoTexts.InfoThroughLoco && Arrivals.ArrTime[a] > Departures.DepTime[d] - 60) {
        W(" works through");
      } else {
        W(" is ");
        InfoWriteLocoPosition(l, line);
        line += 1;
      }
    }
    line += 1;

    const int32_t p = Departures.DepPilot[d];
    if (p != 0) {
      const bool anyPilot = IsAnyLoco(p);
      InfoGotoColRow(indent + 4, line);
      W("Pilot required: ");
      if (anyPilot) {
        W("Any");
      } else {
        WriteShedAndClass(p);
      }
      if (!Settings.HideLocoData && !anyPilot) WriteNumberAndPosition(p, line);
      line += 1;
    } else if (Departures.DepLoad[d] == 99) {
      InfoGotoColRow(indent + 4, line);
      W("Banker required");
      line += 1;
    }
  }

  InfoGotoColRow(indent, line);

  if (indent == 2) {
    if (a > 0 && Departures.DepTime[d] < Arrivals.ArrTime[a] + 60) {
      W("Due ");
      InfoWriteTime(Arrivals.ArrTime[a]);
      W(" from " + Arrivals.ArrFromName[a]);
      line += 1;
    } else if (Departures.DepFirstPortion[d] != 0) {
      W("Formed from:");
      line += 1;
      InfoWriteFormedFrom(d, indent + 4, line);
      line += 1;
    }
  }

  // Nothing to describe comes back from a trip with no return arrival.
  if (withBecoming && local && Departures.DepType[d] != kLightEngineType && back != 0) {
    const int32_t n = DepartureFormedByArrival(back);
    InfoGotoColRow(indent, line);
    if (n != 0 && Departures.DepTime[n] < Arrivals.ArrTime[back] + 30 && indent < 12) {
      W("Becoming");
      line += 1;
      InfoGotoColRow(indent + 2, line);
      InfoWriteItemDetail(n, indent + 2, line, true);
    } else if (n != 0) {
      const int32_t o = LastOnwardDeparture(d);
      if (o != 0 && o != d) W("continuing to " + Departures.DepDestName[o]);
    } else {
      W("Becoming");
      line += 1;
      InfoGotoColRow(indent + 2, line);
      InfoWritePortionChain(Arrivals.ArrFirstPortion[back], indent + 2, line, true);
    }
    line += 1;
  }
}

void InfoWriteFormedFrom(int32_t d, int32_t indent, int32_t& line) {
  const bool passenger = Departures.DepType[d] <= kLastPassengerType;
  ForEachPortionOfDeparture(d, [&](int32_t p) {
    InfoGotoColRow(indent + 4, line);
    const int32_t a = Portions.PortionArrival[p];
    const int32_t t = Portions.PortionTraffic[p];
    const int32_t length = Portions.PortionLength[p];
    if (t != 0 && Portions.PortionState[p] == psBeingWorked) {
      const uint8_t type = TrafficGroups.TrafficType[t];
      W(TrafficTypeNames[type]);
      if (type <= 2) W(" (" + RightAligned(length, 2) + ")");
      W(" loading in ");
      W(RoadCodeOf(Portions.PortionRoad[p]));
    } else if (a != 0) {
      if (passenger && length != 0) W(" (" + std::to_string(length) + ")");
      InfoWriteTime(Arrivals.ArrTime[a]);
      W(" from " + Arrivals.ArrFromName[a]);
      switch (Portions.PortionState[p]) {
        case psNotArrived:
          W(" - Not yet arrived");
          break;
        case psAwaitingWork:
          W(" - Arrived, ");
          InfoWritePortionPosition(p);
          break;
        case psReady:
          W(" - Ready, ");
          InfoWritePortionPosition(p);
          break;
        default:
          break;
      }
    } else if (!CarriesPassengers(Departures.DepType[d])) {
      W("Overnight traffic - ");
      InfoWritePortionPosition(p);
    } else {
      W("Empty stock - ");
      W(" (" + std::to_string(length) + ") - ");
      InfoWritePortionPosition(p);
    }
    line += 1;
    return true;
  });
}

void InfoWriteTrafficDetail(int32_t t, int32_t indent, int32_t& line, bool withWillForm) {
  const uint8_t type = TrafficGroups.TrafficType[t];
  W(TrafficTypeNames[type]);
  if (type == 0) return;

  const int32_t timer = TrafficGroups.TrafficWorkTimer[t];
  const int32_t place = TrafficGroups.TrafficPlace[t];
  const int32_t now = Clock.GameTime;
  if (timer > 0) {
    const bool anyHour = WorkedAtAnyHour(type);
    const int32_t finish = StepsAsMinutesCut(timer) + now;
    const bool sunday = Session.DayKind == dkSunday;
    if (anyHour || (!sunday && now > kWorkStartTime && now < kWorkEndTime)) {
      W(place == 7 && type == 10 ? " under repair" : " unloading/loading");
      if (finish > 1440 || (finish >= kWorkEndTime && !anyHour)) {
        W(type == 13 ? ", available for loading" : ", not ready today");
      } else {
        W(", ready in " + std::to_string(StepsAsWholeMinutes(timer)) + " min");
      }
    } else if (sunday || now <= kWorkStartTime) {
      W(" waiting for working hours");
    } else {
      W(" work adjourned for the day");
    }
  } else {
    W(" en route to ");
    const int32_t road = MoveCommand.CurrentRoad;
    // CurrentRoad also carries click ids (700 and up) that are no road.
    if (road >= 1 && road <= kLastRoad && Roads.RoadPlace[road] == place) {
      W("siding");
    } else {
      W(PlaceNameOf(place));
    }
  }

  const int32_t d = TrafficGroups.TrafficDeparture[t];
  if (withWillForm && d > 0) {
    line += 1;
    InfoGotoColRow(indent + 2, line);
    W("Will form ");
    InfoWriteDepartureLine(d);
  }
  line += 1;
}

void InfoWriteItemDetail(int32_t item, int32_t indent, int32_t& line, bool withBecoming) {
  if (item > 0) {
    InfoWriteDepartureDetail(item, indent, line, withBecoming);
  } else if (item < 0) {
    InfoWriteTrafficDetail(-item, indent + 2, line, false);
  } else {
    W("Empty stock to carriage sidings");
    line += 1;
  }
}

void InfoWritePortionLine(int32_t p) {
  const int32_t d = Portions.PortionDeparture[p];
  const int32_t t = Portions.PortionTraffic[p];
  const int32_t length = Portions.PortionLength[p];

  if (t != 0 && Portions.PortionState[p] < psReady) {
    const uint8_t type = TrafficGroups.TrafficType[t];
    if (type == 0 && length != 0) {
      const std::string shown = RightAligned(length, 2);
      W("(" + shown + ") ");
    }
    W(TrafficTypeNames[type]);
    const int32_t place = TrafficGroups.TrafficPlace[t];
    if (type != 0 && PortionStandsAtPlace(p) != place) {
      W(" to ");
      W(PlaceNameOf(place));
    }
    if (d == 0) {
      if (type == 13) {
        W(", available for loading");
      } else if (type != 0) {
        W(", not ready today");
      }
    } else {
      W(", becoming ");
    }
  }

  if (d == 0) return;
  if (IsPseudoDeparture(d)) {
    WritePriorityTraffic(d);
  } else {
    const uint8_t type = Departures.DepType[d];
    if (type <= kLastPassengerType && length != 0) {
      const std::string shown = std::to_string(length);
      W("(" + shown + ") ");
    }
    if (Departures.DepPortionCount[d] > 1 && Departures.DepState[d] < dsFormed) W("part of ");
    InfoWriteTime(Departures.DepTime[d]);
    if (type >= 9 && type <= 12) {
      W(" from ");
      W(PlaceNameOf(Departures.DepFromPlace[d]));
    }
  }
  W(" to " + Departures.DepDestName[d]);
  WriteViaOutsidePlace(d);
}

void InfoWritePortionChain(int32_t p, int32_t col, int32_t& line, bool all) {
  InfoWritePortionLine(p);
  if (all) {
    ForEachPortionInChain(Portions.PortionNextInChain[p], [&](int32_t q) {
      line += 1;
      InfoGotoColRow(col, line);
      InfoWritePortionLine(q);
      return true;
    });
  } else if (p != 0) {
    const int32_t n = PortionChainCount(Portions.PortionNextInChain[p]);
    if (n > 0) W(" and " + std::to_string(n) + " other part" + (n > 1 ? "s" : ""));
  }
  line += 1;
}

void InfoWriteLocoRequired(int32_t a, int32_t d, int32_t indent, int32_t line) {
  InfoWriteDepartureLine(d);
  line += 1;
  InfoGotoColRow(indent + 4, line);
  const int32_t l = Departures.DepLoco[d];
  if (l == Arrivals.ArrLoco[a]) {
    W("Loco works through");
  } else {
    W("Loco required: ");
    WriteShedAndClass(l);
    if (!Settings.HideLocoData) WriteNumberAndPosition(l, line);
  }
  const int32_t p = Departures.DepPilot[d];
  if (p != 0) {
    line += 1;
    InfoGotoColRow(indent + 4, line);
    W("Pilot required: ");
    WriteShedAndClass(p);
    if (!Settings.HideLocoData) WriteNumberAndPosition(p, line);
  }
  line += 1;
  InfoGotoColRow(indent + 4, line);
}
