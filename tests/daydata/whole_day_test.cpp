// A whole day of each kind at each level, run unattended from the new game
// to the end of the day: the game state must stay sound after every step,
// and the day must be seen to live without a player.

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/rules/alerts.h"
#include "core/rules/arrivals.h"
#include "core/rules/loco_slots.h"
#include "core/rules/roads.h"
#include "core/rules/sim_step.h"
#include "core/services/messages.h"
#include "core/tables/game_state.h"
#include "daydata/invariants.h"
#include "daydata/new_game.h"

namespace {

struct TDayCase {
  TDayKind Day;
  int32_t Level;
};

std::string CaseName(const testing::TestParamInfo<TDayCase>& info) {
  const char* day = info.param.Day == dkWeekday ? "Weekday" : info.param.Day == dkSaturday ? "Saturday" : "Sunday";
  return std::string(day) + "Level" + std::to_string(info.param.Level);
}

constexpr int32_t kEntryRoads[] = {1, 3, 5, 251};
// The private sidings and collieries whose wagons the traffic services
// release as arrivals during the day.
constexpr int32_t kReleasingPlaces[] = {18, 19, 25, 31};
// A day is 24 hours of three steps a minute; this many steps is a runaway.
constexpr int32_t kStepLimit = 3 * 1440 + 10;

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// What an unattended day showed of its life.
struct TDayLife {
  std::vector<bool> OnEntryRoad;            // by arrival: seen waiting on an entry road
  std::vector<bool> DueOnEntryRoad;         // by arrival: its expected time passed while it waited there
  int32_t Releases = 0;                     // a siding's or colliery's queue moved on to its next wagons
  int32_t WorkFinished = 0;                 // traffic groups whose work timer ran out
  int32_t DeparturesDue = 0;                // departures whose booked time the clock passed
  int32_t UrgentPasses = 0;                 // passes in which the alert scan asked for the urgent sound
  std::map<std::string, int32_t> Messages;  // shown, by kind
  int32_t PointsLost = 0;
  int32_t PointsGained = 0;
};

// The kind of a message, by the words that open it.
std::string KindOf(const std::string& text) {
  static const char* const kKinds[] = {
      "Light engine departure", "Local light engine departure", "Loco coal required", "Work now complete",
      "Work complete on engine", "Coaling complete", "You lose", "You gain", "Engine ",
  };
  for (const char* kind : kKinds) {
    if (StartsWith(text, kind)) return kind;
  }
  // Collieries and sidings: "<place> traffic ..." and "<place> outward traffic ...".
  if (text.find(" traffic ") != std::string::npos) return "siding or colliery traffic";
  return "other: " + text.substr(0, 40);
}

class WholeDayTest : public NewGameTest, public testing::WithParamInterface<TDayCase> {
 protected:
  // Takes the boxes shown since the last call: adds up the points they
  // report and notes their kinds. Fails when the score moved otherwise.
  void TakeMessages(TDayLife& life, int32_t& scoreSeen, int32_t step, int32_t since) {
    const auto& calls = platform.dialogs.Calls();
    for (const auto& call : calls) {
      const int32_t points = invariants::PointsInMessage(call.text);
      scoreSeen += points;
      (points < 0 ? life.PointsLost : life.PointsGained) += points < 0 ? -points : points;
      ++life.Messages[KindOf(call.text)];
      EXPECT_EQ(call.buttons, platform::BoxButtons::Ok) << "a question in an unattended day: " << call.text;
    }
    if (!calls.empty()) {
      // The newest entry of the message history is the last message shown.
      const int32_t i = MessageHistory.MessageHistoryIndex;
      ASSERT_GE(i, 1);
      EXPECT_EQ(MessageHistory.MessageHistoryText[i], calls.back().text.substr(0, kMessageHistoryTextCapacity));
      EXPECT_GE(MessageHistory.MessageHistoryTime[i], since);
      EXPECT_LE(MessageHistory.MessageHistoryTime[i], Clock.GameTime);
    }
    platform.dialogs.ClearCalls();
    ASSERT_EQ(Scoring.Score, scoreSeen) << "the score moved without a gain or loss of points, by step " << step;
  }

  static void Observe(TDayLife& life, std::vector<int32_t>& workTimers, std::vector<int32_t>& releasePointers) {
    for (const int32_t road : kEntryRoads) {
      const int32_t a = Roads.RoadOccupant[road];
      if (Roads.RoadState[road] != rsArrival || a < 1 || a > Arrivals.ArrivalCount) continue;
      life.OnEntryRoad[a] = true;
      if (ExpectedEntryTime(a) < Clock.GameTime) life.DueOnEntryRoad[a] = true;
    }
    for (size_t i = 0; i < std::size(kReleasingPlaces); ++i) {
      const int32_t next = Places.PlaceNextFreightArrival[kReleasingPlaces[i]];
      if (next != releasePointers[i]) ++life.Releases;
      releasePointers[i] = next;
    }
    for (int32_t t = 1; t <= TrafficGroups.TrafficCount; ++t) {
      const int32_t timer = TrafficGroups.TrafficWorkTimer[t];
      if (workTimers[t] > 0 && timer == 0) ++life.WorkFinished;
      workTimers[t] = timer;
    }
  }
};

TEST_P(WholeDayTest, RunsSoundAndAliveFromStartToEnd) {
  const TDayCase c = GetParam();
  StartNewGame(c.Day, c.Level, 1947 + 100 * c.Day + c.Level);
  ASSERT_EQ(Clock.GameTime, 1);

  TDayLife life;
  life.OnEntryRoad.assign(Arrivals.ArrivalCount + 1, false);
  life.DueOnEntryRoad.assign(Arrivals.ArrivalCount + 1, false);
  std::vector<int32_t> workTimers(TrafficGroups.TrafficCount + 1);
  for (int32_t t = 1; t <= TrafficGroups.TrafficCount; ++t) workTimers[t] = TrafficGroups.TrafficWorkTimer[t];
  std::vector<int32_t> releasePointers;
  for (const int32_t place : kReleasingPlaces) releasePointers.push_back(Places.PlaceNextFreightArrival[place]);
  int32_t underWork = 0;
  for (int32_t r = 1; r <= kLastRoad; ++r) underWork += Roads.RoadState[r] == rsTrafficWork;
  int32_t booked = 0;
  for (int32_t d = 1; d <= Departures.DepartureCount; ++d) {
    booked += Departures.DepTime[d] >= Clock.SessionStartTime && Departures.DepTime[d] <= Clock.SessionEndTime;
  }

  int32_t scoreSeen = 0;
  TakeMessages(life, scoreSeen, 0, 0);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(invariants::FirstViolation(), "") << "after the set-up";
  Observe(life, workTimers, releasePointers);

  int32_t steps = 0;
  while (!Clock.SessionOver && steps < kStepLimit) {
    // One pass of the game loop with no command: the alert scan, then the step.
    Alerts.AlertNormal = false;
    Alerts.AlertUrgent = false;
    Clock.SkipNextStep = false;
    ScanAlerts(true);
    if (Alerts.AlertUrgent) ++life.UrgentPasses;
    const int32_t before = Clock.GameTime;
    SimulationStep();
    ++steps;
    if (Clock.GameTime != before) {
      for (int32_t d = 1; d <= Departures.DepartureCount; ++d) life.DeparturesDue += Departures.DepTime[d] == before;
    }
    TakeMessages(life, scoreSeen, steps, before);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(invariants::FirstViolation(), "") << "after step " << steps << ", at minute " << Clock.GameTime;
    Observe(life, workTimers, releasePointers);
  }
  EXPECT_TRUE(Clock.SessionOver);
  EXPECT_EQ(steps, 3 * 1440);
  EXPECT_EQ(Clock.GameTime, Clock.SessionEndTime + 1);

  int32_t admitted = 0;
  int32_t due = 0;
  for (int32_t a = 1; a <= Arrivals.ArrivalCount; ++a) {
    admitted += life.OnEntryRoad[a];
    due += life.DueOnEntryRoad[a];
  }
  const auto said = [&life](const char* kind) { return life.Messages.count(kind) ? life.Messages.at(kind) : 0; };
  std::string summary = "admitted " + std::to_string(admitted) + ", due on entry " + std::to_string(due) +
                        ", releases " + std::to_string(life.Releases) + ", under work " + std::to_string(underWork) +
                        ", work finished " + std::to_string(life.WorkFinished) + ", departures due " +
                        std::to_string(life.DeparturesDue) + ", urgent passes " + std::to_string(life.UrgentPasses) +
                        ", points lost " + std::to_string(life.PointsLost) + ", gained " +
                        std::to_string(life.PointsGained);
  for (const auto& [kind, n] : life.Messages) summary += "; " + kind + " " + std::to_string(n);
  RecordProperty("life", summary);
  SCOPED_TRACE(summary);

  // Arrivals come up to the entry roads and fall due there. With nobody to
  // bring them in, each road keeps the train it was given at the start; the
  // sidings and collieries release their wagons as the day goes on.
  EXPECT_GE(admitted, 3);
  EXPECT_GT(due, 0);
  EXPECT_GT(life.UrgentPasses, 0);
  if (c.Day != dkSunday) {
    EXPECT_GT(life.Releases, 0);
  }
  // Traffic standing under work at the start is worked off.
  EXPECT_GT(underWork, 0);
  EXPECT_GT(life.WorkFinished, 0);
  // Every booked time of the day falls due.
  EXPECT_EQ(life.DeparturesDue, booked);
  // The reminders the rules give: light engines that nothing forms (none on
  // a Sunday), loco coal, and the pilots' timed needs.
  const int32_t reminders = said("Light engine departure") + said("Local light engine departure");
  if (c.Day == dkSunday) {
    EXPECT_EQ(reminders, 0);
  } else {
    EXPECT_GT(reminders, 0);
  }
  EXPECT_GT(said("Loco coal required"), 0);
  EXPECT_GT(said("Engine "), 0);
}

// The checker itself: each kind of fault planted in a freshly set-up day is
// found and named.
class InvariantCheckerTest : public NewGameTest {
 protected:
  struct TSlot {
    int32_t Road;
    int32_t Slot;
  };
  // The first loco standing on a road with nothing timed on it.
  static TSlot StandingLoco() {
    for (int32_t r = 1; r <= kLastRoad; ++r) {
      for (int32_t k = 1; k <= Roads.RoadSlotCount[r]; ++k) {
        if (Roads.RoadTimer[r] == 0 && IsRosterLoco(Roads.RoadLocoSlots[r][k])) return {r, k};
      }
    }
    return {0, 0};
  }
  // An empty slot of a later road with nothing timed on it.
  static TSlot EmptySlotAfter(int32_t road) {
    for (int32_t r = road + 1; r <= kLastRoad; ++r) {
      for (int32_t k = 1; k <= Roads.RoadSlotCount[r]; ++k) {
        if (Roads.RoadTimer[r] == 0 && Roads.RoadLocoSlots[r][k] == 0) return {r, k};
      }
    }
    return {0, 0};
  }
  // The first road of a kind with no train on it and nothing timed.
  static int32_t EmptyRoadOfKind(TRoadKind kind) {
    int32_t r = 1;
    while (r <= kLastRoad &&
           (Roads.RoadKind[r] != kind || Roads.RoadState[r] != rsEmpty || Roads.RoadTimer[r] != 0)) {
      ++r;
    }
    return r;
  }
  // The first road of a kind with nothing on it, no loco either, and nothing timed.
  static int32_t BareRoadOfKind(TRoadKind kind) {
    int32_t r = 1;
    while (r <= kLastRoad && (Roads.RoadKind[r] != kind || Roads.RoadState[r] != rsEmpty ||
                              Roads.RoadTimer[r] != 0 || RoadLocoCount(r) != 0)) {
      ++r;
    }
    return r;
  }
  // The loco of the first standing, taken off its road to be put elsewhere.
  static int32_t TakeStandingLoco() {
    const TSlot at = StandingLoco();
    const int32_t v = Roads.RoadLocoSlots[at.Road][at.Slot];
    Roads.RoadLocoSlots.Write(at.Road)[at.Slot] = 0;
    return v;
  }
  // The first road of a kind with a loco standing on it and nothing timed.
  static int32_t RoadOfKindWithLoco(TRoadKind kind) {
    int32_t r = 1;
    while (r <= kLastRoad && (Roads.RoadKind[r] != kind || Roads.RoadTimer[r] != 0 || RoadLocoCount(r) == 0)) ++r;
    return r;
  }
  // Two new portions, linked to nothing.
  static int32_t TwoLonePortions() {
    const int32_t p = Portions.PortionCount + 1;
    Portions.PortionCount += 2;
    return p;
  }
};

TEST_F(InvariantCheckerTest, FindsEachKindOfFault) {
  struct TFault {
    const char* Name;
    void (*Plant)();
    const char* Found;
  };
  static const TFault kFaults[] = {
      {"a loco in two slots",
       [] {
         const TSlot at = StandingLoco();
         const TSlot again = EmptySlotAfter(at.Road);
         Roads.RoadLocoSlots.Write(again.Road)[again.Slot] = Roads.RoadLocoSlots[at.Road][at.Slot];
       },
       "and again in"},
      {"a loco whose location is another road",
       [] {
         const TSlot at = StandingLoco();
         Locos.LocoLocation.Write(Roads.RoadLocoSlots[at.Road][at.Slot]) = EmptySlotAfter(at.Road).Road;
       },
       "has LocoLocation"},
      {"a loco located on a road where it does not stand",
       [] {
         const TSlot at = StandingLoco();
         Roads.RoadLocoSlots.Write(at.Road)[at.Slot] = 0;
       },
       "stands in none of its slots"},
      {"a location that means nothing", [] { Locos.LocoLocation.Write(1) = 1234; }, "means nothing"},
      {"a loco number beyond the roster",
       [] {
         const TSlot at = StandingLoco();
         Roads.RoadLocoSlots.Write(at.Road)[at.Slot] = Locos.LocoCount + 1;
       },
       "no loco of the roster"},
      {"a one-way chain link",
       [] {
         const int32_t p = TwoLonePortions();
         Portions.PortionNextInChain.Write(p) = p + 1;
       },
       "whose previous is"},
      {"a circular chain",
       [] {
         const int32_t p = TwoLonePortions();
         Portions.PortionNextInChain.Write(p) = p + 1;
         Portions.PortionPrevInChain.Write(p + 1) = p;
         Portions.PortionNextInChain.Write(p + 1) = p;
         Portions.PortionPrevInChain.Write(p) = p + 1;
       },
       "circular"},
      {"a one-way formation link",
       [] {
         const int32_t p = TwoLonePortions();
         Portions.PortionPrevOfDeparture.Write(p + 1) = p;
       },
       "formation"},
      {"stock with a portion that stands elsewhere",
       [] {
         int32_t r = 1;
         while (Roads.RoadKind[r] != rkSiding || Roads.RoadState[r] != rsEmpty || Roads.RoadTimer[r] != 0) ++r;
         const int32_t p = TwoLonePortions();
         Portions.PortionNextInChain.Write(p) = p + 1;
         Portions.PortionPrevInChain.Write(p + 1) = p;
         Portions.PortionRoad.Write(p) = r;
         Portions.PortionRoad.Write(p + 1) = r + 1;
         Roads.RoadState.Write(r) = rsStock;
         Roads.RoadOccupant.Write(r) = p;
       },
       "has PortionRoad"},
      {"a count past its capacity", [] { LightEngineDeps.LightEngineDepCount = kLightEngineDepCapacity + 1; },
       "LightEngineDepCount"},
      {"an element timer below 0", [] { RouteElements.ElementTimer.Write(17) = -1; }, "ElementTimer of element 17"},
      {"a road timer below 0", [] { Roads.RoadTimer.Write(300) = -2; }, "RoadTimer of approach of road 46"},
      {"a loco located on the stale record of a road with nothing timed",
       [] {
         const TSlot at = StandingLoco();
         const int32_t v = Roads.RoadLocoSlots[at.Road][at.Slot];
         Roads.RoadLocoSlots.Write(at.Road)[at.Slot] = 0;
         Roads.RoadLocoSlots.Write(ApproachEntryOf(at.Road))[at.Slot] = v;
         Locos.LocoLocation.Write(v) = ApproachEntryOf(at.Road);
       },
       "approach of a road with nothing timed"},
      {"a loco still listed by an origin whose timer has run out",
       [] {
         const TSlot at = StandingLoco();
         const TSlot to = EmptySlotAfter(at.Road);
         const int32_t v = Roads.RoadLocoSlots[at.Road][at.Slot];
         Roads.RoadLocoSlots.Write(ApproachEntryOf(to.Road))[to.Slot] = v;
         Roads.RoadTimer.Write(to.Road) = 5;
         Locos.LocoLocation.Write(v) = ApproachEntryOf(to.Road);
       },
       "has LocoLocation"},
      {"a leaver whose incoming record does not list it",
       [] {
         const TSlot at = StandingLoco();
         const TSlot to = EmptySlotAfter(at.Road);
         Roads.RoadTimer.Write(at.Road) = 5;
         Roads.RoadTimer.Write(to.Road) = 5;
         Locos.LocoLocation.Write(Roads.RoadLocoSlots[at.Road][at.Slot]) = ApproachEntryOf(to.Road);
       },
       "has LocoLocation"},
      {"a parked state naming no occupant of its road",
       [] {
         int32_t r = 1;
         while (Roads.RoadKind[r] != rkSiding || Roads.RoadState[r] != rsEmpty || Roads.RoadTimer[r] != 0) ++r;
         Roads.RoadState.Write(r) = rsVacating;
         Roads.RoadTimer.Write(r) = 3;
         Roads.RoadState.Write(ApproachEntryOf(r)) = rsStock;
       },
       "in state 4 has occupant 0"},
      {"an arrival beyond the table on a road",
       [] {
         Roads.RoadState.Write(12) = rsArrival;
         Roads.RoadOccupant.Write(12) = Arrivals.ArrivalCount + 1;
       },
       "has occupant"},
      // What each kind of road holds.
      {"an arrival standing on an exit with nothing timed",
       [] {
         Roads.RoadState.Write(2) = rsArrival;
         Roads.RoadOccupant.Write(2) = 1;
       },
       "road 2 (dd ), settled, is in state 2"},
      {"a loco standing on an exit with nothing timed",
       [] {
         const TSlot at = StandingLoco();
         const int32_t v = Roads.RoadLocoSlots[at.Road][at.Slot];
         Roads.RoadLocoSlots.Write(at.Road)[at.Slot] = 0;
         Roads.RoadLocoSlots.Write(2)[2] = v;
         Locos.LocoLocation.Write(v) = 2;
       },
       "road 2 (dd ) lists locos of its own"},
      {"an entry timed with no arrival for it to clear",
       [] {
         const int32_t r = EmptyRoadOfKind(rkEntry);
         Roads.RoadState.Write(r) = rsVacating;
         Roads.RoadTimer.Write(r) = 3;
       },
       "no arrival"},
      {"an entry in a state of no arrival",
       [] {
         const int32_t r = EmptyRoadOfKind(rkEntry);
         Roads.RoadState.Write(r) = rsThroughMove;
         Roads.RoadTimer.Write(r) = 3;
       },
       "timed, is in state 11"},
      {"a train's state on a loco spot",
       [] {
         const int32_t r = EmptyRoadOfKind(rkLocoSpot);
         Roads.RoadState.Write(r) = rsArrival;
         Roads.RoadOccupant.Write(r) = 1;
         Roads.RoadTimer.Write(r) = 3;
       },
       "timed, is in state 2"},
      {"a second content on a shed road",
       [] {
         const int32_t r = EmptyRoadOfKind(rkShedRoad);
         Roads.RoadState2.Write(r) = rsArrival;
         Roads.RoadOccupant2.Write(r) = 1;
       },
       "has a second content"},
      {"a turn on a siding",
       [] {
         const int32_t r = EmptyRoadOfKind(rkSiding);
         Roads.RoadState.Write(r) = rsTurning;
         Roads.RoadTimer.Write(r) = 3;
       },
       "timed, is in state 10"},
      // What a timed move on a loco road ends by taking off or putting on.
      {"a shed road timed for a loco leaving that its approach does not record",
       [] { Roads.RoadTimer.Write(RoadOfKindWithLoco(rkShedRoad)) = 3; },
       "is timed for a loco leaving that its approach does not record"},
      {"a shed road timed for its back loco leaving, its front one recorded",
       [] {
         const int32_t r = RoadOfKindWithLoco(rkShedRoad);
         Roads.RoadLocoSlots.Write(ApproachEntryOf(r))[2] = Roads.RoadLocoSlots[r][1];
         Roads.RoadTimer.Write(r) = 3;
       },
       "is timed for a loco leaving that its approach does not record"},
      {"a loco spot timed for a loco arriving that its approach does not record",
       [] {
         const int32_t r = EmptyRoadOfKind(rkLocoSpot);
         Roads.RoadState.Write(r) = rsLocoArriving;
         Roads.RoadTimer.Write(r) = 3;
       },
       "is timed for a loco arriving that its approach does not record"},
      // What the end of any timed move clears, lands or takes off without
      // looking where the engines stand.
      {"an entry timed to clear its arrival, the arrival's engine still on it",
       [] {
         const int32_t r = BareRoadOfKind(rkEntry);
         const int32_t v = TakeStandingLoco();
         Roads.RoadLocoSlots.Write(r)[2] = v;
         Locos.LocoLocation.Write(v) = r;
         Roads.RoadState.Write(r) = rsArrival;
         Roads.RoadOccupant.Write(r) = 1;
         Roads.RoadTimer.Write(r) = 3;
       },
       "clears its slots when the timer runs out, and loco"},
      {"a siding with an engine landing that stands on another road",
       [] {
         const TSlot at = StandingLoco();
         const int32_t r = BareRoadOfKind(rkSiding);
         Roads.RoadLocoSlots.Write(ApproachEntryOf(r))[2] = Roads.RoadLocoSlots[at.Road][at.Slot];
         Roads.RoadState.Write(r) = rsApproaching;
         Roads.RoadTimer.Write(r) = 3;
       },
       "and again in slot 2 of approach of road"},
      {"a turntable turning an engine that stands on another road",
       [] {
         const TSlot at = StandingLoco();
         const int32_t v = Roads.RoadLocoSlots[at.Road][at.Slot];
         const int32_t r = BareRoadOfKind(rkTurntable);
         Roads.RoadLocoSlots.Write(r)[1] = v;
         Roads.RoadLocoSlots.Write(ApproachEntryOf(r))[1] = v;
         Roads.RoadState.Write(r) = rsTurning;
         Roads.RoadTimer.Write(r) = 3;
       },
       "slot 1 of road"},
      {"a siding timed for its engine to leave its train, no engine recorded",
       [] {
         const int32_t r = BareRoadOfKind(rkSiding);
         Roads.RoadState.Write(r) = rsVacating;
         Roads.RoadTimer.Write(r) = 3;
       },
       "records no engine leaving"},
      {"a track road timed for an engine leaving that still stands on it",
       [] {
         int32_t r = RoadOfKindWithLoco(rkPlatform);
         for (const TRoadKind kind : {rkLoop, rkSiding, rkRunningLine}) {
           if (r > kLastRoad) r = RoadOfKindWithLoco(kind);
         }
         int32_t k = 1;
         while (k < 4 && !IsRosterLoco(Roads.RoadLocoSlots[r][k])) ++k;
         Roads.RoadLocoSlots.Write(ApproachEntryOf(r))[k] = Roads.RoadLocoSlots[r][k];
         Roads.RoadTimer.Write(r) = 3;
       },
       "when the timer runs out, where loco"},
      {"a colliery load timed on a road its portion does not stand on",
       [] {
         const int32_t r = BareRoadOfKind(rkSiding);
         const int32_t p = TwoLonePortions();
         Roads.RoadState.Write(r) = rsCollieryLoading;
         Roads.RoadOccupant.Write(r) = p;
         Roads.RoadTimer.Write(r) = 3;
       },
       "of the stock on"},
      {"a portion count that is not the formation's",
       [] {
         int32_t d = 1;
         while (Departures.DepPortionCount[d] == 0) ++d;
         Departures.DepPortionCount.Write(d) += 1;
       },
       "portions in its formation"},
  };
  for (const TFault& fault : kFaults) {
    SCOPED_TRACE(fault.Name);
    StartNewGame(dkWeekday, 10, 5);
    ASSERT_EQ(invariants::FirstViolation(), "");
    fault.Plant();
    const std::string found = invariants::FirstViolation();
    EXPECT_NE(found.find(fault.Found), std::string::npos) << found;
  }
}

// A loco that leaves a shed road is recorded on the road's approach in the
// slot it had in the queue, beyond the approach's four; no other road's
// record holds a loco there.
TEST_F(InvariantCheckerTest, OnlyAShedRoadsRecordHoldsItsLeaverBeyondFourSlots) {
  struct TCase {
    const char* Name;
    TRoadKind Kind;
    const char* Found;
  };
  const TCase cases[] = {
      {"a shed road", rkShedRoad, ""},
      {"a siding", rkSiding, "beyond the road's slots"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    StartNewGame(dkWeekday, 10, 5);
    int32_t from = 1;
    while (Roads.RoadKind[from] != c.Kind || Roads.RoadTimer[from] != 0) ++from;
    int32_t to = 1;
    while (Roads.RoadKind[to] != rkSiding || Roads.RoadState[to] != rsEmpty || Roads.RoadTimer[to] != 0 ||
           to == from) {
      ++to;
    }
    // The leaver: from a shed road its back loco, which the road still lists
    // until its move ends; onto the siding any standing loco, taken off.
    int32_t slot = 5;
    int32_t v = 0;
    if (c.Kind == rkShedRoad) {
      slot = Roads.RoadSlotCount[from];
      while (slot >= 1 && Roads.RoadLocoSlots[from][slot] == 0) --slot;
      ASSERT_GT(slot, 4) << "a shed road whose back loco stands beyond four slots";
      v = Roads.RoadLocoSlots[from][slot];
    } else {
      const TSlot at = StandingLoco();
      v = Roads.RoadLocoSlots[at.Road][at.Slot];
      Roads.RoadLocoSlots.Write(at.Road)[at.Slot] = 0;
    }
    // On its way from that slot of from to the approach of to, both timed,
    // to with a loco arriving as the move leg leaves it.
    Roads.RoadLocoSlots.Write(ApproachEntryOf(from))[slot] = v;
    Roads.RoadTimer.Write(from) = 5;
    Roads.RoadLocoSlots.Write(ApproachEntryOf(to))[1] = v;
    Roads.RoadTimer.Write(to) = 5;
    Roads.RoadState.Write(to) = rsLocoArriving;
    Locos.LocoLocation.Write(v) = ApproachEntryOf(to);
    const std::string found = invariants::FirstViolation();
    if (std::string(c.Found).empty()) {
      EXPECT_EQ(found, "");
    } else {
      EXPECT_NE(found.find(c.Found), std::string::npos) << found;
    }
  }
}

TEST(PointsInMessageTest, ReadsGainsAndLossesOnly) {
  EXPECT_EQ(invariants::PointsInMessage("You lose 12 points for delaying departure of 10.15 to Perth"), -12);
  EXPECT_EQ(invariants::PointsInMessage("You gain 1 point for shunting Coal traffic to Shore Road"), 1);
  EXPECT_EQ(invariants::PointsInMessage("That route is not clear"), -1);
  EXPECT_EQ(invariants::PointsInMessage("Work now complete in SS1 on North screen"), 0);
}

std::vector<TDayCase> AllDays() {
  std::vector<TDayCase> cases;
  for (const TDayKind day : {dkWeekday, dkSaturday, dkSunday}) {
    for (const int32_t level : {5, 10, 15, 20, 25}) cases.push_back({day, level});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryDayAndLevel, WholeDayTest, testing::ValuesIn(AllDays()), CaseName);

}  // namespace
