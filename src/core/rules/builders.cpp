/*
 * Fills the record tables of a new day by appending locos, departures, arrivals, traffic groups,
 * portions and loco-need events. Each builder checks capacity, bumps its table's count and writes
 * every field of the new 1-based record. Codes are cut to width and resolved through the
 * Find...ByCode lookups at the moment of adding, so a link reaches only records added earlier.
 * Portions join the tables: NewPortion ties one to its traffic group, to the tail of its arrival's
 * chain and to the tail of its departure's formation list. Random draws settle loco numbers,
 * facings, delays, banker loads and loco-need times.
 */
#include "core/rules/builders.h"

#include <array>

#include "core/rules/loco_slots.h"
#include "core/rules/portion_chains.h"
#include "core/services/messages.h"
#include "core/services/text_screen.h"
#include "core/tables/capacity.h"
#include "core/tables/game_state.h"
#include "core/tables/lookups.h"
#include "core/tables/random.h"
#include "core/tables/train_types.h"

namespace {

// substr keeps at most width characters; a shorter text comes back whole.
std::string Cut(const std::string& text, size_t width) { return text.substr(0, width); }

// Linear scan over the locos added so far, comparing the already cut running numbers.
bool RunningNumberTaken(const std::string& number) {
  for (int32_t l = 1; l <= Locos.LocoCount; ++l) {
    if (Locos.LocoNumber[l] == number) return true;
  }
  return false;
}

void ReportUnallocatedLoco(int32_t diagram) { ReportError("Unable to allocate loco " + std::to_string(diagram)); }

// The region's own sheds face end 1 (codes compared as texts, character by
// character); the locos of 63B stand either way.
bool FacingForShed(const std::string& shed) {
  if (shed == "63B") return Random(2) == 1;
  // Plain string comparison, character by character: "61B" lies between "60A" and "64Z", while
  // "65A" and "59Z" fall outside and face end 2.
  return shed >= "60A" && shed <= "64Z" && shed != "64C";
}

// The first portion of an arrival, or one more: a code whose first character
// is at most '9' names a departure, any other a traffic group.
void AddFormationPortion(int32_t a, const std::string& formation, int32_t vehicles) {
  // An empty or blank code, or an arrival that does not run (ArrTime 0, such as a "spare"), gets
  // no portion; AddArrival therefore sets ArrTime before calling this.
  if (formation.empty() || formation == kNoCode || Arrivals.ArrTime[a] == 0) return;
  int32_t p = 0;
  // For example, a formation "1A23" starts with '1', so it is looked up as a departure code.
  if (formation[0] <= '9') {
    const int32_t d = FindDepartureByCode(formation);
    if (d == 0) return;
    p = NewDeparturePortion(a, d);
  } else {
    const int32_t t = FindTrafficByCode(formation);
    // Decided: like an unknown departure, an unknown traffic group adds no (empty) portion.
    if (t == 0) return;
    p = NewPortion(a, t, TrafficGroups.TrafficDeparture[t]);
  }
  // Length is written after NewPortion has zeroed it.
  Portions.PortionState.Write(p) = psNotArrived;
  Portions.PortionLength.Write(p) = vehicles;
}

// Lateness drawn for a new arrival: mostly on time, sometimes 1 to 3 minutes
// late, now and then 2 early to 13 late; never more than the level allows.
int32_t DrawArrivalDelay() {
  const int32_t r = Random(100);
  int32_t delay = 0;
  // r up to 15 gives r - 2, so 15 gives 13 minutes late; r of 16..29 gives r / 5 - 2, so 16 gives
  // 1 and 27 gives 3; any other r gives 0.
  if (r <= 15) {
    delay = r - 2;
  } else if (r <= 29) {
    delay = r / 5 - 2;
  }
  // A delay above the level becomes 0 rather than the level: at level 5, r = 10 gives 8 and so 0.
  // Early arrivals (negative delays) always pass.
  return delay > Session.DifficultyLevel ? 0 : delay;
}

}  // namespace

// ------------------------------------------------------------------ locos

void AddLoco(int32_t diagram, uint8_t locoClass, const std::string& number, const std::string& shed) {
  // The check runs before the increment, so the new index never passes kLocoCapacity.
  CheckCapacity(Locos.LocoCount + 1, kLocoCapacity, "locos");
  const int32_t l = ++Locos.LocoCount;
  Locos.LocoDiagram[l] = diagram;
  Locos.LocoClass[l] = locoClass;
  Locos.LocoNumber[l] = Cut(number, kRunningNumberLength);
  Locos.LocoShed[l] = Cut(shed, kShedCodeLength);
  Locos.LocoCondition[l] = lcFit;
  Locos.LocoWatering[l] = false;
  Locos.LocoArrivalDelay[l] = kNoArrivalDelay;  // no arrival has brought it in
  Locos.LocoServiceTimer[l] = 0;
  Locos.LocoLocation.Write(l) = 0;
  // Facing follows the shed code after it has been cut to three characters.
  Locos.LocoFacing[l] = FacingForShed(Locos.LocoShed[l]);
}

void AddLocoChoosingNumber(int32_t diagram, uint8_t locoClass, const std::string& number1, const std::string& number2,
                           const std::string& number3, const std::string& number4, const std::string& shed) {
  // The candidates are cut first so they compare equal to the stored, cut numbers.
  const std::array<std::string, 4> numbers = {Cut(number1, kRunningNumberLength), Cut(number2, kRunningNumberLength),
                                              Cut(number3, kRunningNumberLength), Cut(number4, kRunningNumberLength)};
  constexpr int32_t kDraws = 51;
  std::string number;
  bool free = false;
  // Stops at the first free number; after 51 taken draws the last number drawn is still used.
  for (int32_t draw = 0; draw < kDraws && !free; ++draw) {
    number = numbers[Random(4)];
    free = !RunningNumberTaken(number);
  }
  // Decided: reported only when the last draw failed too.
  if (!free) ReportUnallocatedLoco(diagram);
  AddLoco(diagram, locoClass, number, shed);
}

void AddLocoNumberedInRange(int32_t diagram, uint8_t locoClass, const std::string& prefix, int32_t base, int32_t range,
                            const std::string& shed) {
  // More draws for a wider range: a range of 5 allows 51 draws, one of 10 allows 101.
  const int32_t draws = 10 * range + 1;
  std::string number;
  bool free = false;
  for (int32_t draw = 0; draw < draws && !free; ++draw) {
    number = Cut(prefix + FormatTwoDigits(base + Random(range)), kRunningNumberLength);
    free = !RunningNumberTaken(number);
  }
  if (!free) ReportUnallocatedLoco(diagram);
  AddLoco(diagram, locoClass, number, shed);
}

void AddLocoNeedEvent(int32_t time, int32_t place, int32_t diagram, int32_t level) {
  CheckCapacity(LocoNeeds.LocoNeedCount + 1, kLocoNeedCapacity, "loco-need events");
  const int32_t e = ++LocoNeeds.LocoNeedCount;
  // The booked time moves by -10 + Random(20) minutes.
  LocoNeeds.LocoNeedTime[e] = time - 10 + Random(20);
  LocoNeeds.LocoNeedPlace[e] = place;
  LocoNeeds.LocoNeedLevel[e] = static_cast<uint8_t>(level);
  // The loco is resolved now, so its AddLoco must come first.
  LocoNeeds.LocoNeedLoco[e] = FindLocoByDiagram(diagram);
}

// ---------------------------------------------------- departures, arrivals

void AddDeparture(int32_t toPlace, int32_t hour, int32_t minute, int32_t fromPlace, const std::string& code,
                  const std::string& returnCode, const std::string& name, int32_t load, uint8_t type,
                  int32_t diagram) {
  CheckCapacity(Departures.DepartureCount + 1, kDepartureCapacity, "departures");
  const int32_t d = ++Departures.DepartureCount;
  Departures.DepCode.Write(d) = Cut(code, kTrainCodeLength);
  // Minutes since midnight: 14:35 gives 875.
  Departures.DepTime.Write(d) = hour * 60 + minute;
  Departures.DepFromPlace.Write(d) = fromPlace;
  Departures.DepToPlace.Write(d) = toPlace;
  Departures.DepState.Write(d) = dsScheduled;
  Departures.DepReturnCode.Write(d) = Cut(returnCode, kTrainCodeLength);
  // The second return code and both return arrivals start empty.
  Departures.DepReturnCode2.Write(d) = std::string(kNoCode);
  Departures.DepReturnArrival.Write(d) = 0;
  Departures.DepReturnArrival2.Write(d) = 0;
  Departures.DepDestName.Write(d) = Cut(name, kPlaceTextLength);
  Departures.DepType.Write(d) = type;
  Departures.DepRoad.Write(d) = 0;
  Departures.DepLateAllowance.Write(d) = 0;
  Departures.DepFirstPortion.Write(d) = 0;
  Departures.DepPortionCount.Write(d) = 0;
  Departures.DepLoco.Write(d) = FindLocoByDiagram(diagram);
  Departures.DepPilot.Write(d) = 0;
  // A slow freight for the north may need a banker; the harder the level, the likelier.
  const bool mayNeedBanker = load == 0 && type == 12 && toPlace >= 1 && toPlace <= 7;
  // Load 99 is only drawn for a load of 0, type 12 and toPlace 1..7; the draw is compared with
  // DifficultyLevel, so a higher level passes it more often.
  Departures.DepLoad.Write(d) = mayNeedBanker && Random(100) < Session.DifficultyLevel ? 99 : load;
}

void SetDepartureName(const std::string& code, const std::string& name) {
  // An unknown code changes nothing.
  const int32_t d = FindDepartureByCode(Cut(code, kTrainCodeLength));
  if (d != 0) Departures.DepDestName.Write(d) = Cut(name, kPlaceTextLength);
}

void AddArrival(int32_t fromPlace, int32_t hour, int32_t minute, int32_t atPlace, const std::string& code,
                const std::string& formation, const std::string& name, int32_t coaches, int32_t portion,
                int32_t diagram, int32_t locoCond, uint8_t type) {
  // Arrival numbers stay where the loco location codes 2000 + a and 2500 + a cannot meet.
  CheckCapacity(Arrivals.ArrivalCount + 1, kLastArrivalWithLocoLocation, "arrivals");
  const int32_t a = ++Arrivals.ArrivalCount;
  Arrivals.ArrCode.Write(a) = Cut(code, kTrainCodeLength);
  Arrivals.ArrFromPlace.Write(a) = fromPlace;
  Arrivals.ArrAtPlace.Write(a) = atPlace;
  Arrivals.ArrTime.Write(a) = hour * 60 + minute;
  Arrivals.ArrFromName.Write(a) = Cut(name, kPlaceTextLength);
  // ArrTime 0: the train does not run.
  if (Arrivals.ArrFromName[a] == "spare") Arrivals.ArrTime.Write(a) = 0;

  // kNoLocoYet and 0 are stored as they are; any other diagram becomes a loco index, and a loco
  // found is placed on this arrival through LocoOfArrivalLocation.
  if (diagram == kNoLocoYet || diagram == 0) {
    Arrivals.ArrLoco.Write(a) = diagram;
  } else {
    const int32_t l = FindLocoByDiagram(diagram);
    Arrivals.ArrLoco.Write(a) = l;
    if (l != 0) Locos.LocoLocation.Write(l) = LocoOfArrivalLocation(a);
  }
  Arrivals.ArrPilot.Write(a) = 0;
  Arrivals.ArrCoaches.Write(a) = coaches;
  Arrivals.ArrLocoCond.Write(a) = locoCond;
  Arrivals.ArrType.Write(a) = type;
  Arrivals.ArrFirstPortion.Write(a) = 0;

  // Comes after the "spare" test and after ArrFirstPortion is cleared, so a train that does not
  // run gets no portion and a running one starts an empty chain.
  AddFormationPortion(a, Cut(formation, kTrainCodeLength), portion);
  Arrivals.ArrDelay.Write(a) = DrawArrivalDelay();
}

void AddArrivalPortion(const std::string& arrivalCode, const std::string& formation, int32_t vehicles) {
  const int32_t a = FindArrivalByCode(Cut(arrivalCode, kTrainCodeLength));
  // An unknown arrival code adds nothing.
  if (a == 0) return;
  AddFormationPortion(a, Cut(formation, kTrainCodeLength), vehicles);
}

void SetArrivalName(const std::string& code, const std::string& name) {
  const int32_t a = FindArrivalByCode(Cut(code, kTrainCodeLength));
  if (a != 0) Arrivals.ArrFromName.Write(a) = Cut(name, kPlaceTextLength);
}

void AddTraffic(int32_t place, const std::string& code, const std::string& bookedTo, uint8_t type, int32_t vehicles) {
  CheckCapacity(TrafficGroups.TrafficCount + 1, kTrafficCapacity, "traffic groups");
  const int32_t t = ++TrafficGroups.TrafficCount;
  const std::string booked = Cut(bookedTo, kTrainCodeLength);
  TrafficGroups.TrafficPlace.Write(t) = place;
  TrafficGroups.TrafficCode.Write(t) = Cut(code, kTrainCodeLength);
  TrafficGroups.TrafficVehicles.Write(t) = vehicles;
  // A booked-to code of four blanks links no departure; an unknown code leaves 0 from the lookup.
  TrafficGroups.TrafficDeparture.Write(t) = booked == kNoCode ? 0 : FindDepartureByCode(booked);
  TrafficGroups.TrafficPortion.Write(t) = 0;
  TrafficGroups.TrafficWorkTimer.Write(t) = -1;
  TrafficGroups.TrafficType.Write(t) = type;
}

bool DepartureStillToRun(const std::string& code) {
  const int32_t d = FindDepartureByCode(Cut(code, kTrainCodeLength));
  // False also for an unknown code.
  return d != 0 && Departures.DepState[d] != dsGone;
}

// --------------------------------------------------------------- portions

int32_t NewPortion(int32_t arrival, int32_t traffic, int32_t departure) {
  CheckCapacity(Portions.PortionCount + 1, kPortionCapacity, "portions");
  const int32_t p = ++Portions.PortionCount;
  // The arrival and departure links start at 0 and are set by the Attach calls below, which need
  // them cleared.
  Portions.PortionArrival.Write(p) = 0;
  Portions.PortionTraffic.Write(p) = traffic;
  Portions.PortionDeparture.Write(p) = 0;
  Portions.PortionRoad.Write(p) = 0;
  Portions.PortionLength.Write(p) = 0;
  Portions.PortionNextInChain.Write(p) = 0;
  Portions.PortionPrevInChain.Write(p) = 0;
  Portions.PortionNextOfDeparture.Write(p) = 0;
  Portions.PortionPrevOfDeparture.Write(p) = 0;
  Portions.PortionState.Write(p) = psNotArrived;
  Portions.PortionCoupled.Write(p) = false;
  // The traffic group points at its newest portion, replacing any earlier one.
  if (traffic != 0) TrafficGroups.TrafficPortion.Write(traffic) = p;
  if (arrival != 0) AttachPortionToArrival(p, arrival);
  if (departure != 0) AttachPortionToDeparture(p, departure);
  return p;
}

int32_t NewDeparturePortion(int32_t arrival, int32_t departure) {
  const int32_t p = NewPortion(arrival, 0, departure);
  Portions.PortionState.Write(p) = psNotArrived;
  return p;
}

void AttachPortionToArrival(int32_t p, int32_t a) {
  Portions.PortionArrival.Write(p) = a;
  Portions.PortionState.Write(p) = psNotArrived;
  // With no portion yet the tail is 0 and p becomes the first.
  const int32_t tail = PortionChainTail(Arrivals.ArrFirstPortion[a]);
  if (tail == 0) {
    Arrivals.ArrFirstPortion.Write(a) = p;
  } else {
    Portions.PortionNextInChain.Write(tail) = p;
    // The old tail becomes coupled to p, and p is left uncoupled, so only the last portion of a
    // train is uncoupled at its rear: chain p1, adding p2 gives p1 coupled, p2 not, and p2's
    // previous p1.
    Portions.PortionCoupled.Write(tail) = true;
  }
  Portions.PortionPrevInChain.Write(p) = tail;
  Portions.PortionCoupled.Write(p) = false;
}

void AttachPortionToDeparture(int32_t p, int32_t d) {
  Portions.PortionDeparture.Write(p) = d;
  // A traffic pseudo-departure keeps no formation list.
  if (IsPseudoDeparture(d)) return;
  Departures.DepPortionCount.Write(d) += 1;
  // A second portion puts the departure into dsGathering: the count going from 1 to 2 changes the
  // state, and a third leaves it so.
  if (Departures.DepPortionCount[d] > 1) Departures.DepState.Write(d) = dsGathering;
  int32_t tail = 0;
  // The callback returns true to keep walking, so tail ends on the last portion of the list, or 0
  // for none.
  ForEachPortionOfDeparture(d, [&](int32_t q) {
    tail = q;
    return true;
  });
  if (tail == 0) {
    Departures.DepFirstPortion.Write(d) = p;
  } else {
    Portions.PortionNextOfDeparture.Write(tail) = p;
  }
  // p is the new tail: its previous is the old tail and it has no next.
  Portions.PortionPrevOfDeparture.Write(p) = tail;
  Portions.PortionNextOfDeparture.Write(p) = 0;
}
