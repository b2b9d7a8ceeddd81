#include "ui/files/working_timetable.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "core/rules/onward_trips.h"
#include "core/rules/portion_chains.h"
#include "core/rules/through_working.h"
#include "core/services/messages.h"
#include "core/services/system.h"
#include "core/services/text_screen.h"
#include "core/services/time_texts.h"
#include "core/tables/constant_tables.h"
#include "core/tables/game_state.h"
#include "core/tables/train_types.h"
#include "platform/dialogs.h"
#include "platform/platform.h"
#include "platform/text_file.h"

namespace {

using platform::TextFile;

constexpr const char* kWriteFault = "Unable to write file - disk may be full or write-protected";

// Traffic types that stand in sidings rather than being worked.
constexpr uint8_t kEmptyStockTraffic = 0;
constexpr uint8_t kWagonsForRepairTraffic = 10;
constexpr uint8_t kBallastTraffic = 11;
// Traffic record 1 is the day's dummy group: stock that goes nowhere.
constexpr int32_t kFirstRealTraffic = 2;

// Text whole, filled with blanks up to width characters.
std::string Filled(std::string_view text, size_t width) {
  std::string filled(text);
  if (filled.size() < width) filled.resize(width, ' ');
  return filled;
}

std::string Time(int32_t t) { return FormatTimetableTime(t, 5); }

// The departure whose destination names where d's train finally goes.
int32_t OnwardDeparture(int32_t d) {
  const int32_t last = LastOnwardDeparture(d);
  return last != 0 ? last : d;
}

// Class name, shed and running number of loco l, each followed by a blank,
// so that what follows starts 16 columns on.
void WriteWttLoco(TextFile& file, int32_t l) {
  // 999 (no loco yet) or any other number outside the roster reads as no loco.
  if (l < 0 || l > Locos.LocoCount) l = 0;
  file.Write(std::string(LocoClassNames[Locos.LocoClass[l]]) + " " + Locos.LocoShed[l] + " ");
  // Mended: the number is filled to its five columns, so that a departure with
  // no booked loco (whose number is empty) keeps "Formed from" in its column.
  file.Write(Filled(Locos.LocoNumber[l], kRunningNumberLength) + " ");
}

void WritePartOf(TextFile& file, int32_t d) {
  if (Departures.DepPortionCount[d] > 1) file.Write("part of ");
}

}  // namespace

void WriteWttSpaces(TextFile& file, int32_t n) {
  if (n > 0) file.Write(std::string(static_cast<size_t>(n), ' '));
}

void WriteWttTrainType(TextFile& file, int32_t type) {
  if (type < 0 || type >= kTrainTypeCount) return;
  file.Write(Filled(TrainTypeNames[static_cast<size_t>(type)], 13));
}

void WriteWttDepartureTimeDest(TextFile& file, int32_t d) {
  file.Write(Time(Departures.DepTime[d]) + " " + Departures.DepDestName[OnwardDeparture(d)]);
}

void WriteWttPortionText(TextFile& file, int32_t p) {
  WriteWttSpaces(file, 4);
  const int32_t t = Portions.PortionTraffic[p];
  const int32_t d = Portions.PortionDeparture[p];
  if (t != 0) {
    const uint8_t type = TrafficGroups.TrafficType[t];
    file.Write(std::string(TrafficTypeNames[type]));
    if (type == kEmptyStockTraffic || type == kBallastTraffic) {
      file.Write(" for stabling");
    } else if (type != kWagonsForRepairTraffic) {
      file.Write(" for loading/unloading");
    }
    if (d != 0) {
      file.WriteLn();
      WriteWttSpaces(file, 60);
      file.Write("becoming ");
      WritePartOf(file, d);
      WriteWttDepartureTimeDest(file, d);
    }
  } else if (d != 0) {
    WritePartOf(file, d);
    WriteWttDepartureTimeDest(file, d);
  } else {
    // Decided: a portion going to neither a traffic group nor a departure is
    // shown as a head portion of that kind is, lined up the same way.
    file.Write(" Empty stock to sidings");
  }
}

void WriteWttArrivalsFrom(TextFile& file, int32_t place) {
  WorkingTimetable.WttNothingWritten = true;
  const int32_t pass = Places.PlaceNextPassArrival[place];
  const int32_t freight = Places.PlaceNextFreightArrival[place];
  const int32_t first = pass == 0 ? freight : freight == 0 ? pass : std::min(pass, freight);
  const std::string name(PlaceNames[place]);
  if (first == 0) {
    file.WriteLn("No arrivals from " + name);
    file.WriteLn();
    return;
  }
  for (int32_t a = first; a <= Places.PlaceLastArrival[place]; ++a) {
    // ArrTime 0: the train does not run today.
    if (Arrivals.ArrTime[a] == 0 || Arrivals.ArrTime[a] >= Clock.SessionEndTime + 30) continue;
    if (WorkingTimetable.WttNothingWritten) {
      file.WriteLn("Arrivals from " + name);
      file.WriteLn("Time  From         At             Type               Becomes  ");
      WorkingTimetable.WttNothingWritten = false;
    }
    const std::string_view at = PlaceNames[Arrivals.ArrAtPlace[a]].substr(0, 13);
    file.Write(Time(Arrivals.ArrTime[a]) + " " + Filled(Arrivals.ArrFromName[a], 13) + Filled(at, 15));
    WriteWttTrainType(file, Arrivals.ArrType[a]);
    if (Arrivals.ArrType[a] != kLightEngineType) {
      WriteWttSpaces(file, 2);
      const int32_t head = Arrivals.ArrFirstPortion[a];
      if (Portions.PortionDeparture[head] == 0 && Portions.PortionTraffic[head] < kFirstRealTraffic) {
        file.Write("     Empty stock to sidings");
      } else {
        ForEachPortionInChain(head, [&](int32_t p) {
          if (p != head) {
            file.WriteLn();
            WriteWttSpaces(file, 49);
          }
          WriteWttPortionText(file, p);
          return true;
        });
      }
    }
    file.WriteLn();
  }
  file.WriteLn();
}

void WriteWttFormedFrom(TextFile& file, int32_t d) {
  bool firstLine = true;
  ForEachPortionOfDeparture(d, [&](int32_t p) {
    if (!firstLine) WriteWttSpaces(file, 53);
    firstLine = false;
    const int32_t a = Portions.PortionArrival[p];
    const int32_t t = Portions.PortionTraffic[p];
    if (DepartureFormedByArrival(a) > 0) {
      file.Write(Time(Arrivals.ArrTime[a]) + " from " + Arrivals.ArrFromName[a]);
    } else if (t != 0 && Portions.PortionState[p] == psBeingWorked) {
      file.Write(std::string(TrafficTypeNames[TrafficGroups.TrafficType[t]]) + " at " +
                 std::string(PlaceNames[TrafficGroups.TrafficPlace[t]]));
    } else if (a != 0) {
      if (t != 0) file.Write(std::string(TrafficTypeNames[TrafficGroups.TrafficType[t]]) + ", ");
      file.Write("off " + Time(Arrivals.ArrTime[a]) + " from " + Arrivals.ArrFromName[a]);
    } else {
      file.Write(Departures.DepType[d] <= kLastPassengerType ? "Empty stock" : "Overnight traffic");
    }
    file.WriteLn();
    return true;
  });
}

bool WriteWttDeparturesFrom(TextFile& file, int32_t place) {
  bool listed = false;
  for (int32_t d = 1; d <= Departures.DepartureCount; ++d) {
    // Traffic pseudo-departures have no time (2880) and so stay out too.
    if (Departures.DepState[d] == dsGone || Departures.DepTime[d] >= Clock.SessionEndTime + 30 ||
        Departures.DepFromPlace[d] != place || IsPilotDuty(d)) {
      continue;
    }
    if (!listed) {
      file.WriteLn("Departures from " + std::string(PlaceNames[place]));
      file.WriteLn("Time  To          Type               Loco            Formed from");
      listed = true;
    }
    file.Write(Time(Departures.DepTime[d]) + " " + Filled(Departures.DepDestName[OnwardDeparture(d)], 12));
    WriteWttTrainType(file, Departures.DepType[d]);
    WriteWttSpaces(file, 4);
    WriteWttSpaces(file, 2);
    WriteWttLoco(file, Departures.DepLoco[d]);
    if (Departures.DepPilot[d] != 0) {
      file.WriteLn();
      WriteWttSpaces(file, 31);
      file.Write("Pilot ");
      WriteWttLoco(file, Departures.DepPilot[d]);
    }
    const int32_t a = ArrivalFormingDeparture(d);
    if (a > 0) {
      file.Write(Time(Arrivals.ArrTime[a]) + " " + Arrivals.ArrFromName[a]);
      WriteWttSpaces(file, 6);
      file.WriteLn();
    } else if (Departures.DepFirstPortion[d] != 0) {
      WriteWttFormedFrom(file, d);
    } else {
      file.WriteLn();
    }
  }
  return listed;
}

void WriteWorkingTimetable() {
  platform::FileDialogOptions options;
  options.title = "Create a WTT file";
  options.directory = SystemInfo.ProgramDir;
  options.defaultName = "GV47WTT";
  options.defaultExtension = "txt";
  options.filters = {{"WTT files", "*.txt"}, {"All", "*.*"}};
  const std::optional<std::string> chosen = platform::Dlg().SaveFile(options);
  if (!chosen) return;

  const std::string& name = WorkingTimetable.WttFileName = *chosen;
  TextFile file;
  file.Rewrite(name);
  file.WriteLn("Working Timetable for Glenvarr, Autumn " + Session.GameName + " 1947");
  if (file.IOResult() != TextFile::kOk) {
    file.Close();
    file.IOResult();
    ReportError(kWriteFault);
    return;
  }
  file.Write("Difficulty level");
  file.WriteInt(Session.DifficultyLevel / 5, 2);
  file.WriteLn("  Saved as file " + name);

  for (int32_t place = 1; place <= kLastPlace; ++place) {
    if (OutsidePlaces.Contains(place)) WriteWttArrivalsFrom(file, place);
  }
  for (int32_t place = 1; place <= kLastPlace; ++place) {
    if (!LocalPlaces.Contains(place)) continue;
    if (WriteWttDeparturesFrom(file, place)) {
      file.WriteLn();
      file.WriteLn();
    }
  }

  // A full disk may show only when the last of the file is flushed.
  file.Close();
  if (file.IOResult() != TextFile::kOk) {
    // Mended: a fault after the first line is reported here like one at the
    // first line, instead of escaping and abandoning the start of the new game.
    ReportError(kWriteFault);
    return;
  }
  ClearStatusLine();
  UseNoticeColours();
  WriteText("Print file " + name + " created as requested");
  DelayMs(2000);
  ClearStatusLine();
}
