/*
 * Judges each departure as it leaves and each arrival as it comes in, all through GainPoints and
 * LosePoints. JudgeDepartureMotivePower marks the train gone and scores the locos sent with it:
 * their fitness, the class and shed bonus from LocoShedMatch and AwardLocoChoiceBonus, their
 * combined power, facing and barred classes. When a different loco of the booked class is sent,
 * RebookLaterDepartures swaps the bookings on later departures. JudgeDepartureLateness scores
 * lateness against the forming arrival's delay and the allowances. It then hands each loco to
 * BookLocoOnReturnArrival, which holds that arrival back until the loco could have come home.
 */
#include "core/rules/judging.h"

#include <algorithm>
#include <string_view>

#include "core/rules/arrivals.h"
#include "core/rules/directions_and_places.h"
#include "core/rules/loco_slots.h"
#include "core/rules/portion_chains.h"
#include "core/rules/roads.h"
#include "core/rules/scoring.h"
#include "core/rules/through_working.h"
#include "core/services/time_texts.h"
#include "core/tables/constant_tables.h"
#include "core/tables/game_state.h"
#include "core/tables/lookups.h"
#include "core/tables/train_types.h"

namespace {

// The diagram of the spare loco, which takes over the workings of a booked
// loco that has none of its own class to exchange with.
constexpr int32_t kSpareLocoDiagram = 900;

// Matches no shed: the shed compared with when no pilot was booked.
constexpr std::string_view kNoShed = "99Z";

// Lateness penalties this large come from a timetable mistake, not from play.
constexpr int32_t kIgnoredPenalty = 500;

// A loco argument that is not a roster loco (0, or 999 from an entry road) is no loco.
int32_t LocoOrNone(int32_t loco) { return IsRosterLoco(loco) ? loco : 0; }

// Indexes LocoClass directly, so loco 0 reads slot 0, which InitGameState sets to class 0.
uint8_t ClassOf(int32_t loco) { return Locos.LocoClass[loco]; }

bool IsOutside(int32_t place) { return OutsidePlaces.Contains(place); }

std::string TrainDescription(int32_t d) {
  return FormatTimetableTime(Departures.DepTime[d], 5) + " " + Departures.DepDestName[d];
}

bool StartsWith(const std::string& text, std::string_view prefix) { return text.starts_with(prefix); }

// loco came in less than an hour before with the arrival that forms d and
// goes on in the same direction: it simply works its train on.
bool WorksItsTrainOn(int32_t d, int32_t loco) {
  // Example: d at 600 is formed by an arrival at 545 with the same loco running the same way; 545
  // >= 540, so no choice bonus is judged.
  const int32_t a = ArrivalFormingDeparture(d);
  return a != 0 && Arrivals.ArrLoco[a] == loco && Arrivals.ArrTime[a] >= Departures.DepTime[d] - 60 &&
         ArrivalHeadsNorth(a) == DepartureHeadsNorth(d);
}

int32_t Rating(int32_t loco, bool passenger) {
  return passenger ? ClassPassengerPower[ClassOf(loco)] : ClassFreightPower[ClassOf(loco)];
}

// A loco facing the wrong way for the line it is sent down.
bool FacingWrongWay(int32_t d, int32_t loco) {
  const int32_t dest = Departures.DepToPlace[d];
  // A loco with LocoFacing false is wrong for destinations 1 to 4, 6, 7 and 11; one with it true
  // is wrong for 27 to 30, except the destination named Littleton S.
  if (!Locos.LocoFacing[loco]) return (dest >= 1 && dest <= 4) || dest == 6 || dest == 7 || dest == 11;
  return dest >= 27 && dest <= 30 && Departures.DepDestName[d] != "Littleton S";
}

void PenaliseBarredClass(int32_t dest, int32_t loco) {
  if (!LocoClassBarredFromPlace(dest, ClassOf(loco))) return;
  LosePoints(
      3, "loco. " + std::string(LocoClassNames[ClassOf(loco)]) + " not allowed to " + std::string(PlaceAbbrevs[dest]));
}

// Minutes of lateness a train of type may run before it is penalised.
int32_t TypeAllowance(uint8_t type, int32_t lightAndFast, int32_t slow, int32_t stoppingAndWork) {
  // A passenger-group type that CarriesPassengers rejects gets a fixed 5 minutes whatever is
  // passed, tested before the type numbers; any type reaching the end gets no allowance.
  if (!CarriesPassengers(type) && type <= kLastPassengerType) return 5;
  if (type == 8 || type == 9) return lightAndFast;
  if (type == 10 || type == 11) return stoppingAndWork;
  if (type == 12) return slow;
  return 0;
}

}  // namespace

bool LocoClassBarredFromPlace(int32_t place, int32_t locoClass) {
  // Uses the greater of the two powers: a class rated 4 for freight and 5 for passengers is barred
  // from place 6 (5 > 4) but not from 7.
  const int32_t power = std::max(ClassFreightPower[locoClass], ClassPassengerPower[locoClass]);
  switch (place) {
    case 6:
      return power > 4;
    case 7:
      return power > 5;
    case 8:
      return power > 3;
    default:
      return false;
  }
}

int32_t LocoShedMatch(const std::string& shed, const std::string& bookedShed, int32_t dest) {
  // A 63B loco never scores, even when it was booked, and neither does any destination outside
  // OutsidePlaces.
  if (shed == "63B") return 0;
  if (!IsOutside(dest)) return 0;
  // Matching the booked shed is tested before the destination rules and wins over them: 2 points,
  // or 1 for the two sheds named.
  if (shed == bookedShed) return shed == "63A" || shed == "65B" ? 1 : 2;
  // Example: to destination 2 a 61A loco scores 2, but to destination 1 it scores only 1, through
  // the general 61/62/63 test.
  if (dest >= 1 && dest <= 4) {
    if ((dest == 1 && StartsWith(shed, "60")) || (dest == 2 && StartsWith(shed, "61")) ||
        (dest == 3 && shed == "62B")) {
      return 2;
    }
    return StartsWith(shed, "61") || StartsWith(shed, "62") || StartsWith(shed, "63") ? 1 : 0;
  }
  switch (dest) {
    case 9:
      return shed == "62C" ? 1 : 0;
    case 11:
      return shed == "62A" || shed == "62C" || shed == "64A" || shed == "64B" ? 1 : 0;
    case 27:
      return shed == "64E" || shed == "65E" ? 1 : 0;
    case 28:
      return StartsWith(shed, "65") || StartsWith(shed, "67") ? 1 : 0;
    case 29:
      // A shed starting with a space scores 2; the last test takes any shed whose second character
      // is 6.
      if (StartsWith(shed, " ") || shed == "66B" || shed == "64D") return 2;
      return shed == "68A" || shed == "12A" || (shed.size() >= 2 && shed[1] == '6') ? 1 : 0;
    case 30:
      return shed == "64C" ? 1 : 0;
    default:
      return 0;
  }
}

void AwardLocoChoiceBonus(int32_t locoClass, int32_t sameClass, int32_t m, const std::string& shed,
                          const std::string& desc) {
  // The class match (0 or 1) plus the shed score (0 to 2) gives at most 3 points; the reason names
  // the shed only when it scored and the class only when it matched.
  const int32_t points = sameClass + m;
  if (points == 0) return;
  std::string what;
  if (m != 0) what += shed;
  if (m != 0 && sameClass != 0) what += " ";
  if (sameClass != 0) what += LocoClassNames[locoClass];
  GainPoints(points, "using " + what + " loco on " + desc);
}

// On each departure numbered after d, a booking of used becomes booked (or the spare, when booked
// is 0 or the spare). A booking of booked, when booked is numbered between 0 and the spare,
// becomes used. Example: used 12, booked 7, spare 40: later 12s become 7 and later 7s become 12;
// the else keeps a slot from being swapped twice.
void RebookLaterDepartures(int32_t d, int32_t used, int32_t booked) {
  // With no spare loco in the roster this is 0 and a booked loco is never
  // "below the spare".
  const int32_t spare = FindLocoByDiagram(kSpareLocoDiagram);
  const auto rebook = [&](auto& locos, int32_t i) {
    const int32_t loco = locos[i];
    if (loco == used) {
      locos.Write(i) = booked == 0 || booked == spare ? spare : booked;
    } else if (loco == booked && booked > 0 && booked < spare) {
      locos.Write(i) = used;
    }
  };
  for (int32_t i = d + 1; i <= Departures.DepartureCount; ++i) {
    // Departures already leaving or gone keep the locos they have.
    if (Departures.DepState[i] >= dsLeaving) continue;
    rebook(Departures.DepLoco, i);
    rebook(Departures.DepPilot, i);
  }
}

void JudgeDepartureMotivePower(int32_t d, int32_t loco, int32_t second) {
  if (!IsDeparture(d)) return;
  loco = LocoOrNone(loco);
  second = LocoOrNone(second);
  const int32_t dest = Departures.DepToPlace[d];
  const bool outside = IsOutside(dest);
  const int32_t booked = LocoOrNone(Departures.DepLoco[d]);
  const int32_t bookedPilot = LocoOrNone(Departures.DepPilot[d]);

  // The train is marked gone and taken off its road before any judging, so this happens even when
  // it leaves with no loco.
  Departures.DepState.Write(d) = dsGone;
  SetDepartureRoad(d, 0);
  const std::string desc = TrainDescription(d);

  // A departure that leaves with no loco has none to judge.
  if (loco != 0 && outside) {
    // Fitness, the location reset and the choice bonus apply only to trains to outside places.
    if (Locos.LocoCondition[loco] != lcFit) LosePoints(5, "providing unserviceable loco for " + desc);
    SetLocoLocation(loco, 0);
    if (!WorksItsTrainOn(d, loco)) {
      const int32_t sameClass = ClassOf(loco) == ClassOf(booked) ? 1 : 0;
      const int32_t m = LocoShedMatch(Locos.LocoShed[loco], Locos.LocoShed[booked], dest);
      AwardLocoChoiceBonus(ClassOf(loco), sameClass, m, Locos.LocoShed[loco], desc);
    }
    // Only a substitute of the booked class swaps the later bookings.
    if (loco != booked && ClassOf(loco) == ClassOf(booked)) RebookLaterDepartures(d, loco, booked);
  }

  if (second != 0 && outside) {
    if (Locos.LocoCondition[second] != lcFit) LosePoints(5, "providing unserviceable pilot for " + desc);
    SetLocoLocation(second, 0);
    // With no booked pilot the class never matches and the shed is compared with kNoShed, so only
    // the destination rules can score.
    const int32_t sameClass = bookedPilot != 0 && ClassOf(second) == ClassOf(bookedPilot) ? 1 : 0;
    const std::string bookedShed = bookedPilot != 0 ? Locos.LocoShed[bookedPilot] : std::string(kNoShed);
    const int32_t m = LocoShedMatch(Locos.LocoShed[second], bookedShed, dest);
    AwardLocoChoiceBonus(ClassOf(second), sameClass, m, Locos.LocoShed[second], desc);
  }
  // Unlike the train loco's swap, the pilot's swap does not depend on the destination being
  // outside.
  if (second != 0 && second != bookedPilot && bookedPilot != 0 && ClassOf(second) == ClassOf(bookedPilot)) {
    RebookLaterDepartures(d, second, bookedPilot);
  }

  if (loco == 0) return;
  const bool passenger = Departures.DepType[d] <= kLastPassengerType;
  // Rating of 0 reads class 0, so a missing pilot, sent or booked, adds class 0's power; the pair
  // sent must reach the booked pair's total.
  if (Rating(loco, passenger) + Rating(second, passenger) <
      Rating(booked, passenger) + Rating(bookedPilot, passenger)) {
    LosePoints(3, "providing inadequate motive power for " + desc);
  }
  // Facing is checked only for classes numbered above 7 on trains to outside places that are not
  // light engines and whose destination name does not start with '*'.
  if (outside && ClassOf(loco) > 7 && Departures.DepType[d] != kLightEngineType &&
      !StartsWith(Departures.DepDestName[d], "*") && FacingWrongWay(d, loco)) {
    LosePoints(3, "loco. facing wrong way on " + desc);
  }
  PenaliseBarredClass(dest, loco);
  if (second != 0) PenaliseBarredClass(dest, second);
}

void JudgeDepartureLateness(int32_t d, int32_t loco, int32_t second) {
  if (!IsDeparture(d)) return;
  const std::string desc = TrainDescription(d);
  const uint8_t type = Departures.DepType[d];
  // Lateness counts from the timetable time plus the approach running time, so a train leaving
  // exactly then is 0 minutes late.
  const int32_t late = Clock.GameTime - Departures.DepTime[d] -
                       ApproachRunningTime(Departures.DepFromPlace[d], Departures.DepToPlace[d], type);
  int32_t pen = DifficultyAdjustedPenalty(late);

  // The arrival forming d, or else the most delayed one feeding it, has its delay forgiven. A
  // train of type below 7 with a fresh loco, whose delayed arrival came later than 10 minutes
  // before d's time, gains a point per 5 minutes recovered. Example: delay 20, late 5: recovered
  // 14, so 2 points.
  int32_t a = ArrivalFormingDeparture(d);
  if (a == 0) a = MostDelayedSourceArrival(d);
  if (a > 0 && Arrivals.ArrDelay[a] > 0) {
    const int32_t recovered = Arrivals.ArrDelay[a] - 1 - late;
    if (recovered > 4 && type < 7 && Arrivals.ArrLoco[a] != loco &&
        Arrivals.ArrTime[a] + 10 + Arrivals.ArrDelay[a] > Departures.DepTime[d]) {
      GainPoints(recovered / 5, "picking up lost time on " + desc);
    }
    pen -= Arrivals.ArrDelay[a];
  }
  // Example: an adjusted penalty of 25 with no forgiven delay, allowance 15 and a late allowance
  // of 4 loses 25 - 15 - 5 = 5 points; results of kIgnoredPenalty or more are dropped.
  pen -= TypeAllowance(type, 15, 30, 60);
  pen -= Departures.DepLateAllowance[d] + 1;
  if (pen > 0 && pen < kIgnoredPenalty) LosePoints(pen, "delaying departure of " + desc);

  // The raw lateness is passed on, so a late departure also delays the loco's way back.
  if (Departures.DepReturnArrival[d] != 0) BookLocoOnReturnArrival(loco, Departures.DepReturnArrival[d], late);
  if (second != 0 && Departures.DepReturnArrival2[d] != 0) {
    BookLocoOnReturnArrival(second, Departures.DepReturnArrival2[d], late);
  }
}

void BookLocoOnReturnArrival(int32_t loco, int32_t a, int32_t late) {
  if (!IsRosterLoco(loco) || !IsArrival(a)) return;
  const int32_t train = Arrivals.ArrLoco[a];
  // The loco becomes the train loco of an arrival that has none yet or already has it; otherwise
  // it comes back as the second loco.
  const bool asTrainLoco = train == kNoLocoYet || train == loco;
  // Only one second loco comes back with an arrival: a later one does not
  // push out the one booked first, which would be left with no way back.
  if (!asTrainLoco && Arrivals.ArrPilot[a] != 0 && Arrivals.ArrPilot[a] != loco) return;

  const int32_t from = Arrivals.ArrFromPlace[a];
  // The arrival is held until the loco could have run back, plus 10 minutes. Example: now 600,
  // running time 20, ArrTime 620: need is 10, so ArrDelay rises to at least 10. Lateness beyond 30
  // minutes is carried over as well.
  const int32_t need = Clock.GameTime + ApproachRunningTime(Arrivals.ArrAtPlace[a], from, Arrivals.ArrType[a]) + 10 -
                       Arrivals.ArrTime[a];
  if (need > Arrivals.ArrDelay[a]) Arrivals.ArrDelay.Write(a) = need;
  if (late > 30 && Arrivals.ArrDelay[a] < late - 30) Arrivals.ArrDelay.Write(a) = late - 30;

  if (asTrainLoco) {
    Arrivals.ArrLoco.Write(a) = loco;
    SetLocoLocation(loco, LocoOfArrivalLocation(a));
  } else {
    Arrivals.ArrPilot.Write(a) = loco;
    SetLocoLocation(loco, SecondLocoOfArrivalLocation(a));
  }

  // When this arrival is next in either queue at its origin, that queue's delay is rescheduled and
  // AdmitNextArrival is called for the origin.
  if (a == Places.PlaceNextFreightArrival[from]) {
    ScheduleArrivalDelay(from, true);
    AdmitNextArrival(from);
  } else if (a == Places.PlaceNextPassArrival[from]) {
    ScheduleArrivalDelay(from, false);
    AdmitNextArrival(from);
  }
}

void PenaliseLateArrival(int32_t a, int32_t now) {
  if (!IsArrival(a)) return;
  const int32_t d = DepartureFormedByArrival(a);
  // Lateness is counted past the time plus any positive delay, and the allowances (30, 60, 120)
  // are double the departures'. There is no penalty when the arrival forms a departure timed
  // within 10 minutes of it.
  int32_t pen = DifficultyAdjustedPenalty(now - Arrivals.ArrTime[a] - std::max(Arrivals.ArrDelay[a], 0));
  pen -= TypeAllowance(Arrivals.ArrType[a], 30, 60, 120);
  if (pen <= 0) return;
  if (d != 0 && Departures.DepTime[d] <= Arrivals.ArrTime[a] + 10) return;
  LosePoints(pen,
             "delaying arrival of " + FormatTimetableTime(Arrivals.ArrTime[a], 5) + " from " + Arrivals.ArrFromName[a]);
}
