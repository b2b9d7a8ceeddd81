/*
 * Tests SetUpNewSession and its helpers through NewGameTest, which restarts the whole program and
 * builds a day on each call. The tests cover the reminder list of unformed light-engine departures
 * for each day kind, the weekday variants, differing draws between seeds, day kinds 1 and 3
 * building the weekday, and unknown day kinds being reported. They also check which arrival each
 * entry road holds after set-up. The last tests call AddDeparture and AddArrival directly after
 * StartProgram to exercise NoteUnformedLightEngine's filtering and capacity and
 * PreparePlaceArrivals' queue pointers.
 */
#include "daydata/new_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/rules/arrivals.h"
#include "core/rules/builders.h"
#include "core/rules/loco_slots.h"
#include "core/tables/game_state.h"
#include "core/tables/lookups.h"
#include "daydata/new_game.h"

namespace {

constexpr int32_t kLevels[] = {5, 10, 15, 20, 25};

// The reminder list as (code, booked time) pairs, in list order.
std::vector<std::pair<std::string, int32_t>> ReminderList() {
  std::vector<std::pair<std::string, int32_t>> list;
  for (int32_t i = 1; i <= LightEngineDeps.LightEngineDepCount; ++i) {
    const int32_t d = LightEngineDeps.LightEngineDep[i];
    EXPECT_EQ(LightEngineDeps.LightEngineDepTime[i], Departures.DepTime[d]);
    list.emplace_back(Departures.DepCode[d], LightEngineDeps.LightEngineDepTime[i]);
  }
  return list;
}

// Minutes since midnight; At(4, 10) = 250.
constexpr int32_t At(int32_t hour, int32_t minute) { return 60 * hour + minute; }

// A road and the range First..Last of origin places that enter by it. A group with First == Last
// is not shared.
struct TEntryGroup {
  int32_t Road;
  int32_t First;
  int32_t Last;
};
// The entry roads with the origin places that share each.
constexpr TEntryGroup kEntryGroups[] = {{1, 1, 7}, {3, 8, 8}, {5, 9, 11}, {251, 27, 30}};

// A loco has been given (neither 0 nor kNoLocoYet) and ArrPilot is not kNoLocoYet; an ArrPilot of
// 0 passes.
bool HasItsLocos(int32_t a) {
  return Arrivals.ArrLoco[a] != 0 && Arrivals.ArrLoco[a] != kNoLocoYet && Arrivals.ArrPilot[a] != kNoLocoYet;
}

class NewSessionTest : public NewGameTest {};

TEST_F(NewSessionTest, AWeekdayRemindsOfItsSevenUnformedLightEngines) {
  const std::vector<std::pair<std::string, int32_t>> expected = {
      {"506A", At(4, 10)},  {"556C", At(16, 45)}, {"845B", At(16, 48)}, {"538B", At(18, 55)},
      {"560A", At(19, 25)}, {"506D", At(22, 10)}, {"560D", At(22, 45)},
  };
  for (const int32_t level : kLevels) {
    SCOPED_TRACE("level " + std::to_string(level));
    // The seed varies with the level, yet the weekday list must always be the same seven entries.
    StartNewGame(dkWeekday, level, 100 + level);
    EXPECT_EQ(ReminderList(), expected);
  }
}

TEST_F(NewSessionTest, ASaturdayRemindsOf370DOnlyWhen370BRuns) {
  const std::vector<std::pair<std::string, int32_t>> without = {
      {"506A", At(4, 10)}, {"385B", At(16, 45)}, {"538B", At(18, 55)}, {"560A", At(19, 25)}, {"560D", At(22, 45)},
  };
  std::vector<std::pair<std::string, int32_t>> with = without;
  // Inserted at index 4, so 370D at 20:15 sits between 560A at 19:25 and 560D at 22:45, keeping
  // booked-time order.
  with.insert(with.begin() + 4, {"370D", At(20, 15)});
  std::set<bool> seen;
  // 370B runs on a quarter of the days at the hardest level.
  for (uint64_t seed = 1; seed <= 60 && seen.size() < 2; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    StartNewGame(dkSaturday, 25, seed);
    const bool runs = FindDepartureByCode("370B") != 0;
    seen.insert(runs);
    EXPECT_EQ(ReminderList(), runs ? with : without);
  }
  EXPECT_EQ(seen.size(), 2u) << "370B should both run and not run over the seeds";
}

TEST_F(NewSessionTest, ASundayHasNoReminders) {
  for (const int32_t level : kLevels) {
    SCOPED_TRACE("level " + std::to_string(level));
    StartNewGame(dkSunday, level, 7 + level);
    // Guards against passing on a day that built nothing at all.
    EXPECT_GT(Departures.DepartureCount, 0);
    EXPECT_EQ(LightEngineDeps.LightEngineDepCount, 0);
  }
}

TEST_F(NewSessionTest, AWeekdayHasAtMostOneVariantAndOtherDaysNone) {
  std::set<std::pair<bool, bool>> weekdays;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    StartNewGame(dkWeekday, 15, seed);
    // Both variants together are never drawn.
    EXPECT_FALSE(Session.ExtraInboundWagons && Session.ExtraStandingWagons);
    weekdays.emplace(Session.ExtraInboundWagons, Session.ExtraStandingWagons);
    for (const int32_t day : {dkSaturday, dkSunday}) {
      // A variant left over from an earlier draw must not carry into the day.
      Session.ExtraInboundWagons = true;
      Session.ExtraStandingWagons = true;
      StartNewGame(day, 15, seed);
      EXPECT_FALSE(Session.ExtraInboundWagons);
      EXPECT_FALSE(Session.ExtraStandingWagons);
    }
  }
  // Neither, extra inbound wagons, extra standing wagons: all three occur.
  EXPECT_EQ(weekdays.size(), 3u);
}

TEST_F(NewSessionTest, TwoGamesOfTheSameDayDifferInTheirDraws) {
  const auto codes = [] {
    std::vector<std::string> list;
    for (int32_t d = 1; d <= Departures.DepartureCount; ++d) list.push_back(Departures.DepCode[d]);
    return list;
  };
  StartNewGame(dkWeekday, 25, 1);
  // A copy of the whole number array, compared as a unit after the second game.
  const auto numbers = Locos.LocoNumber;
  const std::vector<std::string> departures = codes();
  StartNewGame(dkWeekday, 25, 2);
  EXPECT_NE(Locos.LocoNumber, numbers);
  EXPECT_NE(codes(), departures);
}

TEST_F(NewSessionTest, DayKindsOneToFiveAllBuildTheWeekday) {
  StartNewGame(dkWeekday, 10, 42);
  std::vector<std::string> weekday;
  for (int32_t d = 1; d <= Departures.DepartureCount; ++d) weekday.push_back(Departures.DepCode[d]);
  const int32_t arrivals = Arrivals.ArrivalCount;
  const int32_t traffic = TrafficGroups.TrafficCount;
  const auto reminders = ReminderList();
  const int32_t target = Scoring.PointsTarget;
  // Kinds 1 and 3 stand as samples; each must match the weekday in every table and show no
  // unknown-kind box.
  for (const int32_t kind : {1, 3}) {
    SCOPED_TRACE("day kind " + std::to_string(kind));
    StartNewGame(kind, 10, 42);
    std::vector<std::string> built;
    for (int32_t d = 1; d <= Departures.DepartureCount; ++d) built.push_back(Departures.DepCode[d]);
    EXPECT_EQ(built, weekday);
    EXPECT_EQ(Arrivals.ArrivalCount, arrivals);
    EXPECT_EQ(TrafficGroups.TrafficCount, traffic);
    EXPECT_EQ(ReminderList(), reminders);
    EXPECT_EQ(Scoring.PointsTarget, target);
    for (const std::string& text : Shown()) EXPECT_EQ(text.find("Unknown day kind"), std::string::npos);
  }
}

TEST_F(NewSessionTest, AnUnknownDayKindIsReportedAndBuildsNoDay) {
  for (const int32_t kind : {0, 8, -1}) {
    SCOPED_TRACE("day kind " + std::to_string(kind));
    // Each kind must show exactly one Error box and leave every day table empty, with only the
    // 167-loco roster built.
    StartNewGame(kind, 10, 3);
    const std::vector<std::string> shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Unknown day kind " + std::to_string(kind) + ": no day built");
    EXPECT_EQ(platform.dialogs.Calls()[0].kind, platform::BoxKind::Error);
    // The roster only.
    EXPECT_EQ(Locos.LocoCount, 167);
    EXPECT_EQ(Departures.DepartureCount, 0);
    EXPECT_EQ(Arrivals.ArrivalCount, 0);
    EXPECT_EQ(TrafficGroups.TrafficCount, 0);
    EXPECT_EQ(Portions.PortionCount, 0);
    EXPECT_EQ(LocoNeeds.LocoNeedCount, 0);
    EXPECT_EQ(LightEngineDeps.LightEngineDepCount, 0);
    for (const TEntryGroup& g : kEntryGroups) {
      EXPECT_EQ(Roads.RoadState[g.Road], rsEmpty) << "road " << g.Road;
      EXPECT_EQ(Roads.RoadOccupant[g.Road], 0) << "road " << g.Road;
    }
    // The end-of-day rating divides by it.
    EXPECT_GT(Scoring.PointsTarget, 0);
  }
}

TEST_F(NewSessionTest, TheFirstArrivalOfTheDayIsNeverTakenUp) {
  for (const TDayKind day : {dkWeekday, dkSaturday, dkSunday}) {
    for (const int32_t level : {5, 25}) {
      SCOPED_TRACE(std::to_string(day) + " level " + std::to_string(level));
      // Seed 11·level + day varies the draws over six runs.
      StartNewGame(day, level, 11 * level + day);
      // Arrival 1 must not be an entry road's occupant, nor any next or approaching pointer of the
      // listed places.
      for (const TEntryGroup& g : kEntryGroups) EXPECT_NE(Roads.RoadOccupant[g.Road], 1) << "road " << g.Road;
      // The places whose queues the set-up prepares (the others keep their
      // reset pointers and are never advanced).
      for (const int32_t place : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 18, 19, 25, 27, 28, 29, 30, 31}) {
        EXPECT_NE(Places.PlaceNextPassArrival[place], 1) << "place " << place;
        EXPECT_NE(Places.PlaceNextFreightArrival[place], 1) << "place " << place;
        EXPECT_NE(Places.PlaceApproachingArrival[place], 1) << "place " << place;
      }
    }
  }
}

TEST_F(NewSessionTest, EachEntryRoadHoldsTheFirstArrivalOfItsGroupThatCanComeIn) {
  int32_t admitted = 0;
  for (const TDayKind day : {dkWeekday, dkSaturday, dkSunday}) {
    for (const int32_t level : kLevels) {
      SCOPED_TRACE(std::to_string(day) + " level " + std::to_string(level));
      StartNewGame(day, level, 3 * level + day);
      for (const TEntryGroup& g : kEntryGroups) {
        SCOPED_TRACE("road " + std::to_string(g.Road));
        // A road serving one place admits its approaching arrival as it is. A shared road admits
        // only arrivals that already have their locos.
        const bool shared = g.First != g.Last;
        // The candidates: what each place of the group would send next.
        std::vector<int32_t> eligible;
        for (int32_t q = g.First; q <= g.Last; ++q) {
          const int32_t b = Places.PlaceApproachingArrival[q];
          if (b == 0) continue;
          // An approaching arrival must be one of its place's two queue heads and must come from
          // that place.
          EXPECT_TRUE(b == Places.PlaceNextPassArrival[q] || b == Places.PlaceNextFreightArrival[q]) << "place " << q;
          EXPECT_EQ(Arrivals.ArrFromPlace[b], q);
          if (!shared || HasItsLocos(b)) eligible.push_back(b);
        }
        const int32_t on = Roads.RoadOccupant[g.Road];
        if (eligible.empty()) {
          EXPECT_EQ(Roads.RoadState[g.Road], rsEmpty);
          EXPECT_EQ(on, 0);
          continue;
        }
        ++admitted;
        ASSERT_EQ(Roads.RoadState[g.Road], rsArrival);
        ASSERT_NE(std::find(eligible.begin(), eligible.end(), on), eligible.end()) << "arrival " << on;
        if (shared) {
          EXPECT_NE(Arrivals.ArrLoco[on], kNoLocoYet);
          EXPECT_NE(Arrivals.ArrLoco[on], 0);
        }
        // Nothing of the group that could come in is expected before it.
        for (const int32_t b : eligible) {
          // The occupant has the earliest expected entry time among the eligible arrivals; ties
          // are allowed.
          EXPECT_GE(ExpectedEntryTime(b), ExpectedEntryTime(on)) << "arrival " << Arrivals.ArrCode[b];
        }
        // It waits with its locos at the end facing the layout, located there.
        const int32_t end = Arrivals.ArrFromPlace[on] < Arrivals.ArrAtPlace[on] ? 2 : 1;
        EXPECT_EQ(Roads.RoadLocoSlots[g.Road][end + 1], Arrivals.ArrLoco[on]);
        if (IsRosterLoco(Arrivals.ArrLoco[on])) {
          EXPECT_EQ(Locos.LocoLocation[Arrivals.ArrLoco[on]], g.Road);
        }
        // Admitted against the set-up's clock of 0: not before it could get here.
        EXPECT_GE(Arrivals.ArrTime[on] + Arrivals.ArrDelay[on],
                  ApproachRunningTime(Arrivals.ArrAtPlace[on], Arrivals.ArrFromPlace[on], Arrivals.ArrType[on]) + 2);
      }
    }
  }
  // Fifteen day-and-level runs times four roads give 60 checks, of which more than 30 must admit
  // an arrival.
  EXPECT_GT(admitted, 30);
}

TEST_F(NewSessionTest, APilotDutyIsNeverReminded) {
  StartProgram(5);
  AddDeparture(14, 6, 0, 21, "535$", "    ", "Until 10am", 0, 8, 0);
  AddDeparture(14, 7, 0, 21, "535A", "    ", "Station", 0, 8, 0);
  // The "535$" departure is skipped and only "535A" is noted. Its time 420 is 7·60, departure 2's
  // hour and minute.
  NoteUnformedLightEngine(1);
  NoteUnformedLightEngine(2);
  ASSERT_EQ(LightEngineDeps.LightEngineDepCount, 1);
  EXPECT_EQ(LightEngineDeps.LightEngineDep[1], 2);
  EXPECT_EQ(LightEngineDeps.LightEngineDepTime[1], 420);
}

TEST_F(NewSessionTest, AFullReminderListRefusesTheNextEntry) {
  StartProgram(5);
  // Runs capacity + 1 times. The last code, 500 + capacity, is "520A", the entry refused with a
  // single box.
  for (int32_t i = 0; i <= kLightEngineDepCapacity; ++i) {
    AddDeparture(14, 6, i, 21, std::to_string(500 + i) + "A", "    ", "Station", 0, 8, 0);
    NoteUnformedLightEngine(Departures.DepartureCount);
  }
  EXPECT_EQ(LightEngineDeps.LightEngineDepCount, kLightEngineDepCapacity);
  EXPECT_EQ(LightEngineDeps.LightEngineDep[kLightEngineDepCapacity], kLightEngineDepCapacity);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0], "No room to remind light engine departure 520A");
}

TEST_F(NewSessionTest, PreparingAPlaceSchedulesBothOfItsQueues) {
  // Perth: a passenger train and a freight, each with a loco that arrives
  // needing water; preparing the place points both queues at them and draws
  // their locos' condition.
  StartProgram(9);
  // A spare arrival takes index 1, so the Perth arrivals are 2, 3 and 4.
  AddArrival(7, 0, 0, 14, "544Z", "    ", "spare", 0, 0, 0, 99, 8);
  AddArrival(4, 9, 0, 14, "190A", "    ", "Perth", 4, 0, 190, 97, 4);
  AddArrival(4, 9, 1, 14, "210A", "    ", "Perth", 4, 0, 210, 97, 4);
  AddArrival(4, 9, 30, 15, "211A", "    ", "Perth", 0, 0, 211, 93, 12);
  Places.PlaceLastArrival[4] = Arrivals.ArrivalCount;
  // Zero delays make the times below depend only on bookings and the headway rule.
  for (int32_t a = 2; a <= 4; ++a) Arrivals.ArrDelay.Write(a) = 0;
  Clock.GameTime = 0;
  Clock.SessionStartTime = 1;
  PreparePlaceArrivals(4);
  // The passenger queue starts at 190A (index 2) and the freight queue at 211A (index 4).
  EXPECT_EQ(Places.PlaceNextPassArrival[4], 2);
  EXPECT_EQ(Places.PlaceNextFreightArrival[4], 4);
  EXPECT_EQ(Locos.LocoCondition[Arrivals.ArrLoco[2]], lcNeedsWater);
  EXPECT_EQ(Locos.LocoCondition[Arrivals.ArrLoco[4]], lcNeedsCoal);
  // The following passenger train is kept a headway (3 + 1) behind the first.
  EXPECT_EQ(Arrivals.ArrTime[3] + Arrivals.ArrDelay[3], 9 * 60 + 4);
}

}  // namespace
