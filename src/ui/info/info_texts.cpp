/*
 * Writes the text of the info pages from the game tables (locos, departures, arrivals, portions,
 * traffic groups, roads) onto the info canvas, each writer drawing at the info cursor through
 * InfoWrite and InfoGotoColRow. Writers that span rows take the page's line counter by reference
 * and advance it, so the caller's next row falls below what was drawn. Departure detail calls the
 * departure line, loco position and formed-from writers, and for what a returning trip becomes it
 * calls item detail (which leads back into departure detail) or the portion chain; that recursion
 * stops once indent reaches 12. InfoTexts.InfoThroughLoco is reset at the start of each departure
 * detail and read by its loco lines.
 */
#include "ui/info/info_texts.h"

#include <string>
#include <string_view>

#include "core/rules/builders.h"
#include "core/rules/loco_servicing.h"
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
#include "ui/screens/main_window_texts.h"

namespace {

// The loco of diagram 900 stands for "any loco of the class".
constexpr int32_t kAnyLocoDiagram = 900;
// Duties from minute 1500 (01.00 the next day) on are not today's.
constexpr int32_t kLastDutyShown = 1500;
// How the traffic page reckons working hours: parcels, milk, loco coal and
// wagons for repair at any hour, other goods after 08.00 and before 20.30 on
// weekdays and Saturdays.
constexpr bool WorkedAtAnyHour(uint8_t type) { return type == 1 || type == 2 || type == 6 || type == 10; }
// Minutes since midnight: 480 is 8 × 60, so 08.00, and 1230 is 20.30; both bounds are exclusive in
// the working-hours test.
constexpr int32_t kWorkStartTime = 480;
constexpr int32_t kWorkEndTime = 1230;

// Only trips whose destination is in LocalPlaces get a return time, a second duty or a "Becoming"
// section.
bool GoesToLocalPlace(int32_t d) { return LocalPlaces.Contains(Departures.DepToPlace[d]); }

// The loco's own record, or the sentinel (entry 0) for anything that is not
// a roster loco, such as the 999 of a loco not yet fixed.
int32_t LocoRecord(int32_t loco) { return IsRosterLoco(loco) ? loco : 0; }

std::string_view ClassNameOf(int32_t loco) { return LocoClassNames[Locos.LocoClass[LocoRecord(loco)]]; }

bool IsAnyLoco(int32_t loco) { return Locos.LocoDiagram[LocoRecord(loco)] == kAnyLocoDiagram; }

// Accepts 0 through kRoadEntryCount inclusive and gives an empty view otherwise, so a bad road
// number writes nothing instead of indexing outside Roads.RoadCode.
std::string_view RoadCodeOf(int32_t r) {
  return r >= 0 && r <= kRoadEntryCount ? std::string_view(Roads.RoadCode[r]) : std::string_view{};
}

// Shed, a blank and class of loco.
void WriteShedAndClass(int32_t loco) {
  InfoWrite(Locos.LocoShed[LocoRecord(loco)]);
  InfoWrite(" ");
  InfoWrite(ClassNameOf(loco));
}

// ": " + number + " is " + where the loco is.
void WriteNumberAndPosition(int32_t loco, int32_t& line) {
  // The number is read through LocoRecord; the position writer may move to a further row and
  // advance line.
  InfoWrite(": " + Locos.LocoNumber[LocoRecord(loco)] + " is ");
  InfoWriteLocoPosition(loco, line);
}

// The earlier (lower-numbered) of a train duty and a pilot duty, ignoring
// 0; pilot says that the pilot duty was chosen.
int32_t EarlierDuty(int32_t train, int32_t pilotDuty, bool& pilot) {
  // Examples: train 12 and pilot 9 give 9 with pilot true; train 0 and pilot 9 give 9; pilot 0
  // gives train with pilot false, so both 0 give 0.
  pilot = pilotDuty != 0 && (train == 0 || pilotDuty < train);
  return pilot ? pilotDuty : train;
}

// "Pilot " for a pilot's duty, then the duty's time, where from and where to.
void WriteDutyTrip(int32_t d, bool pilot) {
  if (pilot) InfoWrite("Pilot ");
  InfoWriteTime(Departures.DepTime[d]);
  InfoWrite(" from ");
  InfoWrite(PlaceNameOf(Departures.DepFromPlace[d]));
  InfoWrite(" to " + Departures.DepDestName[d]);
}

// Adds " via " and the place abbreviation only when d's destination is one of the outside places;
// other destinations add nothing.
void WriteViaOutsidePlace(int32_t d) {
  const int32_t to = Departures.DepToPlace[d];
  if (OutsidePlaces.Contains(to)) {
    InfoWrite(" via ");
    InfoWrite(PlaceAbbrevs[static_cast<size_t>(to)]);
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

}  // namespace

// The writers here print their times through this, at a width of five characters.
void InfoWriteTime(int32_t t) { InfoWrite(FormatTimetableTime(t, 5)); }

void InfoWriteLocoTag(int32_t loco) {
  // WriteLocoTag is a main-screen writer; InfoDrawWithScreenWriters lends it the info canvas and
  // cursor for the call, so the tag is drawn at the info cursor and the cursor ends after it.
  InfoDrawWithScreenWriters([loco] { WriteLocoTag(loco); });
}

// The tag leaves the heading scheme selected, so class and shed are drawn in it too; only the
// final blank comes after InfoNormalColours.
void InfoWriteLocoSummary(int32_t loco) {
  InfoWriteLocoTag(loco);
  InfoWrite(" ");
  InfoWrite(ClassNameOf(loco));
  InfoWrite(" " + Locos.LocoShed[LocoRecord(loco)] + " ");
  InfoNormalColours();
  InfoWrite(" ");
}

int32_t NextTrainDutyOfLoco(int32_t start, int32_t loco) {
  // No loco (0) is not anyone's duty.
  if (loco == 0) return 0;
  // Departures are numbered 1 to DepartureCount inclusive and the scan starts after start, so
  // start 0 covers them all and passing an earlier result finds the next one; states from
  // dsLeaving on are skipped.
  for (int32_t d = start + 1; d <= Departures.DepartureCount; ++d) {
    if (Departures.DepLoco[d] != loco || Departures.DepState[d] >= dsLeaving) continue;
    if (IsPilotDuty(d)) {
      // For a pilot duty DepLoad holds its length in minutes. Example: DepTime 600 with 120
      // minutes ends at 720, so from GameTime 720 the duty is passed over; a length of 0 runs to
      // 1440, midnight.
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
  // Unlike the train scan there is no end test: a pilot booking counts until its departure starts
  // to leave.
  for (int32_t d = start + 1; d <= Departures.DepartureCount; ++d) {
    if (Departures.DepPilot[d] == loco && Departures.DepState[d] < dsLeaving) return d;
  }
  return 0;
}

void InfoWriteNextDuty(int32_t d, bool pilot) {
  // A pilot duty whose time has already come shows no time, only where it shunts.
  if (IsPilotDuty(d)) {
    if (Departures.DepTime[d] > Clock.GameTime) {
      InfoWrite(" Next duty: ");
      InfoWriteTime(Departures.DepTime[d]);
    }
    InfoWrite(" Shunter at ");
    InfoWrite(PlaceNameOf(Departures.DepFromPlace[d]));
    // The end of the duty, as "Until 10am".
    if (!Departures.DepDestName[d].empty()) InfoWrite(" " + Departures.DepDestName[d]);
  } else {
    InfoWrite(" Next duty: ");
    WriteDutyTrip(d, pilot);
  }
}

void InfoWriteLocoNextDuties(int32_t loco) {
  bool pilot = false;
  // Both scans start from 0 and EarlierDuty keeps the lower departure number, flagging whether it
  // is a pilot booking.
  const int32_t first = EarlierDuty(NextTrainDutyOfLoco(0, loco), NextPilotDutyOfLoco(0, loco), pilot);
  // No duty, or one at minute 1500 or later, gives the single "no further" message.
  if (first == 0 || Departures.DepTime[first] >= kLastDutyShown) {
    InfoWrite(" No further scheduled duty today");
    return;
  }
  InfoWriteNextDuty(first, pilot);
  if (!GoesToLocalPlace(first)) return;
  bool secondPilot = false;
  // Scanning after first gives the next booking of either kind; one for which IsPilotDuty holds,
  // or one from 1500 on, is not shown as the second.
  const int32_t second = EarlierDuty(NextTrainDutyOfLoco(first, loco), NextPilotDutyOfLoco(first, loco), secondPilot);
  if (second == 0 || second == first || IsPilotDuty(second) || Departures.DepTime[second] >= kLastDutyShown) {
    return;
  }
  // Steps from the info cursor's own line to the next row at column 21; no caller's line counter
  // is advanced here.
  InfoGotoColRow(21, InfoWindow.InfoCursorLine + 1);
  InfoWrite(" and then: ");
  WriteDutyTrip(second, secondPilot);
}

void InfoWriteLocoReadyIn(int32_t loco) {
  const int32_t minutes = StepsAsMinutesCut(Locos.LocoServiceTimer[LocoRecord(loco)]);
  // Compares with the minutes left until 1450. Example: at GameTime 1400 a 60-minute job exceeds
  // 50 and reads "not ready today"; a 40-minute job reads "ready in 40 minutes".
  if (minutes > 1450 - Clock.GameTime) {
    InfoWrite(", not ready today");
  } else {
    InfoWrite(", ready in " + std::to_string(minutes) + " minutes");
  }
}

void InfoWriteLocoCondition(int32_t loco, int32_t road) {
  // Every test below reads the record; l is also what gets passed on, which equals loco for a
  // roster loco.
  const int32_t l = LocoRecord(loco);
  const TLocoCondition condition = Locos.LocoCondition[l];
  if (condition == lcNeedsService) {
    if (IsServiceRoad(road)) {
      InfoWrite(" being serviced");
      InfoWriteLocoReadyIn(l);
    } else {
      InfoWrite(" needs service");
    }
  }
  if (condition == lcNeedsRepair) {
    if (IsServiceRoad(road)) {
      InfoWrite(" under repair");
      InfoWriteLocoReadyIn(l);
    } else {
      InfoWrite(" needs repair");
    }
  }
  if (condition == lcNeedsCoal) {
    // At the coaling spot the loco reads as being coaled only while its service timer runs; with
    // the timer at 0 it still reads "needs coal".
    if (IsCoalingSpot(road) && Locos.LocoServiceTimer[l] > 0) {
      InfoWrite(" being coaled");
      InfoWriteLocoReadyIn(l);
    } else {
      InfoWrite(" needs coal");
    }
  }
  // Watering is tested apart from the condition, so its text and a second ready time can follow
  // the condition's.
  if (Locos.LocoWatering[l]) {
    InfoWrite(" being watered");
    InfoWriteLocoReadyIn(l);
  }
}

void InfoWriteLocoPosition(int32_t loco, int32_t& line) {
  const int32_t l = LocoRecord(loco);
  // The order of tests decides the text: an approach to a road first, then standing on a road,
  // then a late arrival, and only otherwise the not-in-area text.
  const int32_t where = Locos.LocoLocation[l];
  if (const int32_t r = ApproachedRoadOfLocation(where); r != 0) {
    if (Roads.RoadKind[r] == rkExit) {
      // The road numbered one below an exit is the entry road of the same
      // line: the loco leaves by that line.
      InfoWrite("leaving via ");
      InfoWrite(RoadCodeOf(r - 1));
    } else {
      InfoWrite("approaching ");
      InfoWrite(RoadCodeOf(r));
      InfoWrite(" (");
      InfoWrite(AreaNames[Roads.RoadArea[r]]);
      InfoWrite(")");
    }
    return;
  }
  if (const int32_t r = RoadOfLocation(where); r != 0) {
    // A loco on an entry road reads as approaching, with no area or condition.
    if (Roads.RoadKind[r] == rkEntry) {
      InfoWrite("approaching on ");
      InfoWrite(RoadCodeOf(r));
      return;
    }
    InfoWrite("in ");
    InfoWrite(RoadCodeOf(r));
    InfoWrite(" (");
    InfoWrite(AreaNames[Roads.RoadArea[r]]);
    InfoWrite(")");
    // The condition gets its own row at column 10, advancing the caller's line, only for a loco
    // that is not fit and on a road below kLastRoad.
    if (Locos.LocoCondition[l] != lcFit && r < kLastRoad) {
      line += 1;
      InfoGotoColRow(10, line);
      InfoWriteLocoCondition(l, r);
    }
    return;
  }
  // A location above kLocoOfArrivalBase is read as an arrival number. Example: ArrTime 600 with
  // ArrDelay 0 is shown from GameTime 631, since 600 < 631 − 30; at 630 it is not.
  const int32_t a = where - kLocoOfArrivalBase;
  if (a >= 1 && a <= Arrivals.ArrivalCount && Arrivals.ArrTime[a] != 0 &&
      Arrivals.ArrTime[a] + Arrivals.ArrDelay[a] < Clock.GameTime - 30) {
    InfoWrite("arriving on ");
    InfoWriteTime(Arrivals.ArrTime[a]);
    InfoWrite(" at ");
    InfoWrite(PlaceNameOf(Arrivals.ArrAtPlace[a]));
    InfoWrite(" from " + Arrivals.ArrFromName[a]);
    return;
  }
  InfoWrite("not in Glenvarr area");
}

void InfoWritePortionPosition(int32_t portion) {
  // PortionRoad packs several cases: 0 or kRoadEntryCount and above write nothing, above kLastRoad
  // means approaching road r − kLastRoad, negative means a place through PlaceOfPortionRoad.
  // Example: kLastRoad + 5 gives "approaching " and road 5.
  int32_t r = Portions.PortionRoad[portion];
  if (r == 0 || r >= kRoadEntryCount) return;
  if (r > kLastRoad) {
    InfoWrite("approaching ");
    r -= kLastRoad;
  } else {
    InfoWrite("in ");
  }
  if (r < 0) {
    InfoWrite(PlaceNameOf(PlaceOfPortionRoad(r)));
  } else if (Roads.RoadKind[r] == rkPlatform) {
    InfoWrite("platform ");
    InfoWrite(RoadCodeOf(r));
  } else if (Roads.RoadKind[r] == rkSiding) {
    InfoWrite("siding ");
    InfoWrite(RoadCodeOf(r));
  } else {
    InfoWrite(RoadCodeOf(r));
  }
}

void InfoWriteDepartureLine(int32_t d) {
  // A pseudo departure prints its priority-traffic text in place of time, origin and type, but
  // still gets the destination, banker mark and via.
  if (IsPseudoDeparture(d)) {
    InfoWrite(PriorityTrafficText(d));
  } else {
    // "part of " marks a departure of more than one portion that is not yet formed, unless the
    // page has set InfoHidePartOf.
    if (Departures.DepPortionCount[d] > 1 && Departures.DepState[d] < dsFormed && !InfoTexts.InfoHidePartOf) {
      InfoWrite("part of ");
    }
    InfoWriteTime(Departures.DepTime[d]);
    InfoWrite(" from ");
    InfoWrite(PlaceNameOf(Departures.DepFromPlace[d]));
    InfoWrite(" (");
    // One letter per train type, indexed by DepType; for passenger types a nonzero DepLoad
    // follows, right-aligned in two cells.
    InfoWrite(TrainTypeLetters.substr(Departures.DepType[d], 1));
    if (Departures.DepType[d] <= kLastPassengerType && Departures.DepLoad[d] != 0) {
      InfoWrite(RightAligned(Departures.DepLoad[d], 2));
    }
    InfoWrite(")");
  }
  InfoWrite(" to " + Departures.DepDestName[d]);
  if (BankerRequired(d, kItemIsDeparture)) {
    InfoSetTextColour(kPurple);
    InfoWrite("B");
    InfoNormalColours();
  }
  WriteViaOutsidePlace(d);
}

void InfoWriteDepartureDetail(int32_t d, int32_t indent, int32_t& line, bool withBecoming) {
  // Reset first so a previous departure's through loco cannot reach this one's loco lines.
  InfoTexts.InfoThroughLoco = 0;
  InfoWriteDepartureLine(d);

  const int32_t a = ArrivalFormingDeparture(d);
  // The forming arrival gives a through loco only when both run the same way by place numbers: the
  // departure when its destination number is below its origin, the arrival when its origin number
  // is above where it arrives. Example: departure 5 to 2 and arrival 8 at 5 both count, so the
  // arrival's loco is kept.
  const bool departureHeadsNorth = Departures.DepToPlace[d] < Departures.DepFromPlace[d];
  if (a > 0 && departureHeadsNorth == (Arrivals.ArrFromPlace[a] > Arrivals.ArrAtPlace[a])) {
    InfoTexts.InfoThroughLoco = Arrivals.ArrLoco[a];
  }
  const bool local = GoesToLocalPlace(d);
  const int32_t back = Departures.DepReturnArrival[d];
  // A trip with no arrival booked to bring it back has no time to show.
  if (local && back != 0) {
    InfoWrite(" arriving ");
    InfoWriteTime(Arrivals.ArrTime[back]);
  }
  line += 1;

  if (indent == 2) {
    if (!Departures.DepTrainName[d].empty()) {
      InfoSetTextColour(kDarkRed);
      InfoSetBackColour(kWhite);
      InfoWrite(" " + Departures.DepTrainName[d] + " ");
      InfoNormalColours();
      line += 1;
    }

    const int32_t l = Departures.DepLoco[d];
    const bool anyLoco = IsAnyLoco(l);
    InfoGotoColRow(indent + 4, line);
    InfoWrite("Loco required: ");
    if (anyLoco) {
      InfoWrite("Any");
    } else {
      WriteShedAndClass(l);
    }
    if (!Settings.HideLocoData && !anyLoco) {
      InfoWrite(": " + Locos.LocoNumber[LocoRecord(l)]);
      // Example: departure 600 with its arrival at 545, after 540, reads "works through"; an
      // arrival at 530 instead shows where the loco is, taking an extra row.
      if (a > 0 && l == InfoTexts.InfoThroughLoco && Arrivals.ArrTime[a] > Departures.DepTime[d] - 60) {
        InfoWrite(" works through");
      } else {
        InfoWrite(" is ");
        InfoWriteLocoPosition(l, line);
        line += 1;
      }
    }
    line += 1;

    const int32_t p = Departures.DepPilot[d];
    if (p != 0) {
      const bool anyPilot = IsAnyLoco(p);
      InfoGotoColRow(indent + 4, line);
      InfoWrite("Pilot required: ");
      if (anyPilot) {
        InfoWrite("Any");
      } else {
        WriteShedAndClass(p);
      }
      if (!Settings.HideLocoData && !anyPilot) WriteNumberAndPosition(p, line);
      line += 1;
    } else if (Departures.DepLoad[d] == 99) {
      InfoGotoColRow(indent + 4, line);
      InfoWrite("Banker required");
      line += 1;
    }
  }

  InfoGotoColRow(indent, line);

  if (indent == 2) {
    // "Due" shows the forming arrival when the departure is less than 60 minutes after it;
    // otherwise the portion list is shown if the departure has one.
    if (a > 0 && Departures.DepTime[d] < Arrivals.ArrTime[a] + 60) {
      InfoWrite("Due ");
      InfoWriteTime(Arrivals.ArrTime[a]);
      InfoWrite(" from " + Arrivals.ArrFromName[a]);
      line += 1;
    } else if (Departures.DepFirstPortion[d] != 0) {
      InfoWrite("Formed from:");
      line += 1;
      InfoWriteFormedFrom(d, indent + 4, line);
      line += 1;
    }
  }

  // Nothing to describe comes back from a trip with no return arrival.
  if (withBecoming && local && Departures.DepType[d] != kLightEngineType && back != 0) {
    const int32_t n = DepartureFormedByArrival(back);
    InfoGotoColRow(indent, line);
    // n is what the return arrival forms. If it leaves within 30 minutes of the return, it is
    // described in full one step deeper while indent is below 12; each step adds 2, which bounds
    // the recursion. The nested call resets InfoThroughLoco, which this call has finished reading.
    // Example: return at 700 and n at 725 nest.
    if (n != 0 && Departures.DepTime[n] < Arrivals.ArrTime[back] + 30 && indent < 12) {
      InfoWrite("Becoming");
      line += 1;
      InfoGotoColRow(indent + 2, line);
      InfoWriteItemDetail(n, indent + 2, line, true);
    } else if (n != 0) {
      const int32_t o = LastOnwardDeparture(d);
      if (o != 0 && o != d) InfoWrite("continuing to " + Departures.DepDestName[o]);
    } else {
      InfoWrite("Becoming");
      line += 1;
      InfoGotoColRow(indent + 2, line);
      // With no departure formed by the return, its arrival's portions are listed one per row
      // instead.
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
    // Traffic being worked shows its type and road; otherwise a portion from an arrival shows that
    // arrival and its state; with neither, a type carrying no passengers reads as overnight
    // traffic and the rest as empty stock.
    if (t != 0 && Portions.PortionState[p] == psBeingWorked) {
      const uint8_t type = TrafficGroups.TrafficType[t];
      InfoWrite(TrafficTypeNames[type]);
      if (type <= 2) InfoWrite(" (" + RightAligned(length, 2) + ")");
      InfoWrite(" loading in ");
      InfoWrite(RoadCodeOf(Portions.PortionRoad[p]));
    } else if (a != 0) {
      if (passenger && length != 0) InfoWrite(" (" + std::to_string(length) + ")");
      InfoWriteTime(Arrivals.ArrTime[a]);
      InfoWrite(" from " + Arrivals.ArrFromName[a]);
      // Only these three states add a suffix; any other ends the row with the arrival's origin.
      switch (Portions.PortionState[p]) {
        case psNotArrived:
          InfoWrite(" - Not yet arrived");
          break;
        case psAwaitingWork:
          InfoWrite(" - Arrived, ");
          InfoWritePortionPosition(p);
          break;
        case psReady:
          InfoWrite(" - Ready, ");
          InfoWritePortionPosition(p);
          break;
        default:
          break;
      }
    } else if (!CarriesPassengers(Departures.DepType[d])) {
      InfoWrite("Overnight traffic - ");
      InfoWritePortionPosition(p);
    } else {
      InfoWrite("Empty stock - ");
      InfoWrite(" (" + std::to_string(length) + ") - ");
      InfoWritePortionPosition(p);
    }
    line += 1;
    return true;
  });
}

void InfoWriteTrafficDetail(int32_t t, int32_t indent, int32_t& line, bool withWillForm) {
  const uint8_t type = TrafficGroups.TrafficType[t];
  InfoWrite(TrafficTypeNames[type]);
  // Type 0 writes only its name and leaves line unadvanced.
  if (type == 0) return;

  const int32_t timer = TrafficGroups.TrafficWorkTimer[t];
  const int32_t place = TrafficGroups.TrafficPlace[t];
  const int32_t now = Clock.GameTime;
  if (timer > 0) {
    const bool anyHour = WorkedAtAnyHour(type);
    // The finish is now plus the work timer cut to minutes.
    const int32_t finish = StepsAsMinutesCut(timer) + now;
    const bool sunday = Session.DayKind == dkSunday;
    // Types worked at any hour always count as in hours; the rest need a day other than Sunday and
    // a time strictly between 480 and 1230.
    if (anyHour || (!sunday && now > kWorkStartTime && now < kWorkEndTime)) {
      InfoWrite(place == 7 && type == 10 ? " under repair" : " unloading/loading");
      // Example: at 1200 with 45 minutes left, the finish 1245 reaches 1230, so other goods read
      // "not ready today" and type 13 "available for loading"; a finish past 1440 reads so for any
      // type. The time shown uses StepsAsWholeMinutes, not the cut minutes.
      if (finish > 1440 || (finish >= kWorkEndTime && !anyHour)) {
        InfoWrite(type == 13 ? ", available for loading" : ", not ready today");
      } else {
        InfoWrite(", ready in " + std::to_string(StepsAsWholeMinutes(timer)) + " min");
      }
    } else if (sunday || now <= kWorkStartTime) {
      InfoWrite(" waiting for working hours");
    } else {
      InfoWrite(" work adjourned for the day");
    }
  } else {
    InfoWrite(" en route to ");
    const int32_t road = MoveCommand.CurrentRoad;
    // CurrentRoad also carries click ids (700 and up) that are no road.
    if (road >= 1 && road <= kLastRoad && Roads.RoadPlace[road] == place) {
      InfoWrite("siding");
    } else {
      InfoWrite(PlaceNameOf(place));
    }
  }

  const int32_t d = TrafficGroups.TrafficDeparture[t];
  if (withWillForm && d > 0) {
    line += 1;
    InfoGotoColRow(indent + 2, line);
    InfoWrite("Will form ");
    InfoWriteDepartureLine(d);
  }
  line += 1;
}

void InfoWriteItemDetail(int32_t item, int32_t indent, int32_t& line, bool withBecoming) {
  // Positive is a departure, negative a traffic group one indent step further with no will-form
  // line, 0 a plain empty-stock row.
  if (item > 0) {
    InfoWriteDepartureDetail(item, indent, line, withBecoming);
  } else if (item < 0) {
    InfoWriteTrafficDetail(-item, indent + 2, line, false);
  } else {
    InfoWrite("Empty stock to carriage sidings");
    line += 1;
  }
}

void InfoWritePortionLine(int32_t p) {
  const int32_t d = Portions.PortionDeparture[p];
  const int32_t t = Portions.PortionTraffic[p];
  const int32_t length = Portions.PortionLength[p];

  // Traffic text appears only for a portion with traffic whose state is before psReady.
  if (t != 0 && Portions.PortionState[p] < psReady) {
    const uint8_t type = TrafficGroups.TrafficType[t];
    if (type == 0 && length != 0) {
      const std::string shown = RightAligned(length, 2);
      InfoWrite("(" + shown + ") ");
    }
    InfoWrite(TrafficTypeNames[type]);
    const int32_t place = TrafficGroups.TrafficPlace[t];
    // " to " and the place appear only when typed traffic does not stand at its own place.
    if (type != 0 && PortionStandsAtPlace(p) != place) {
      InfoWrite(" to ");
      InfoWrite(PlaceNameOf(place));
    }
    // Without a departure, type 13 reads available and other typed traffic not ready; with one, ",
    // becoming " leads into the departure text below.
    if (d == 0) {
      if (type == 13) {
        InfoWrite(", available for loading");
      } else if (type != 0) {
        InfoWrite(", not ready today");
      }
    } else {
      InfoWrite(", becoming ");
    }
  }

  // No departure ends the line here, with no destination or via.
  if (d == 0) return;
  if (IsPseudoDeparture(d)) {
    InfoWrite(PriorityTrafficText(d));
  } else {
    const uint8_t type = Departures.DepType[d];
    if (type <= kLastPassengerType && length != 0) {
      const std::string shown = std::to_string(length);
      InfoWrite("(" + shown + ") ");
    }
    // Unlike InfoWriteDepartureLine, this "part of " does not look at InfoHidePartOf.
    if (Departures.DepPortionCount[d] > 1 && Departures.DepState[d] < dsFormed) InfoWrite("part of ");
    InfoWriteTime(Departures.DepTime[d]);
    if (type >= 9 && type <= 12) {
      InfoWrite(" from ");
      InfoWrite(PlaceNameOf(Departures.DepFromPlace[d]));
    }
  }
  InfoWrite(" to " + Departures.DepDestName[d]);
  WriteViaOutsidePlace(d);
}

void InfoWritePortionChain(int32_t p, int32_t col, int32_t& line, bool all) {
  InfoWritePortionLine(p);
  // With all, each following portion gets its own row at col and advances line; otherwise a count
  // follows p's line. Example: n 1 gives " and 1 other part", n 3 " and 3 other parts".
  if (all) {
    ForEachPortionInChain(Portions.PortionNextInChain[p], [&](int32_t q) {
      line += 1;
      InfoGotoColRow(col, line);
      InfoWritePortionLine(q);
      return true;
    });
  } else if (p != 0) {
    const int32_t n = PortionChainCount(Portions.PortionNextInChain[p]);
    if (n > 0) InfoWrite(" and " + std::to_string(n) + " other part" + (n > 1 ? "s" : ""));
  }
  line += 1;
}

void InfoWriteLocoRequired(int32_t a, int32_t d, int32_t indent, int32_t line) {
  InfoWriteDepartureLine(d);
  // line is a copy: it places rows here but the caller's counter stays where it was.
  line += 1;
  InfoGotoColRow(indent + 4, line);
  const int32_t l = Departures.DepLoco[d];
  // The loco works through when the departure's loco is the arriving loco; otherwise its shed,
  // class and, unless loco data is hidden, number and position follow.
  if (l == Arrivals.ArrLoco[a]) {
    InfoWrite("Loco works through");
  } else {
    InfoWrite("Loco required: ");
    WriteShedAndClass(l);
    if (!Settings.HideLocoData) WriteNumberAndPosition(l, line);
  }
  const int32_t p = Departures.DepPilot[d];
  if (p != 0) {
    line += 1;
    InfoGotoColRow(indent + 4, line);
    InfoWrite("Pilot required: ");
    WriteShedAndClass(p);
    if (!Settings.HideLocoData) WriteNumberAndPosition(p, line);
  }
  // Ends at column indent + 4 of the next row, ready for the caller's next text.
  line += 1;
  InfoGotoColRow(indent + 4, line);
}
