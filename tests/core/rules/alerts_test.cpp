#include "core/rules/alerts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/rules/arrivals.h"
#include "core/rules/game_reset.h"
#include "core/rules/portion_chains.h"
#include "core/rules/roads.h"
#include "core/rules/rules_fixture.h"
#include "core/rules/sim_step.h"
#include "core/rules/speed_up.h"
#include "core/tables/game_state.h"
#include "core/tables/kept_answer.h"
#include "core/tables/shell_hooks.h"
#include "platform/step_timer.h"
#include "support/kept_answer_faults.h"

namespace {

// The flags and levels a scan leaves, for comparing against a table row.
struct Found {
  int level;
  bool notify, normal, urgent;
};

class AlertsTest : public RulesTest {
 protected:
  AlertsTest() {
    InitAllPlaceArrivals();
    // No colliery freight to come unless a test books one.
    Places.PlaceNextFreightArrival.fill(0);
  }

  static Found Scan(int32_t screen, bool counting = true) {
    ScanAlerts(counting);
    return {Alerts.ScreenAlertLevel[screen], Alerts.AlertNotify, Alerts.AlertNormal, Alerts.AlertUrgent};
  }

  static void ExpectFound(const Found& got, const Found& want) {
    EXPECT_EQ(got.level, want.level);
    EXPECT_EQ(got.notify, want.notify);
    EXPECT_EQ(got.normal, want.normal);
    EXPECT_EQ(got.urgent, want.urgent);
  }

  // Departure d stands on road as its main occupant.
  static void Standing(int32_t road, int32_t d, TDepState state = dsFormed) {
    Roads.RoadState.Write(road) = rsDeparture;
    Roads.RoadOccupant.Write(road) = d;
    Departures.DepState.Write(d) = state;
  }
};

// Place 4 comes in on road 1 (DU, North screen) past element 3 onto road 12.
TEST_F(AlertsTest, ArrivalWaitingAtTheEntryRoad) {
  struct Case {
    const char* what;
    uint8_t type;
    int32_t minutesToEntry;  // ExpectedEntryTime - GameTime
    bool hasLoco, locoToCome, road12Busy, elementBusy;
    Found want;
  };
  const Case cases[] = {
      {"passenger overdue", 4, -1, true, false, false, false, {4, false, false, true}},
      {"passenger overdue, road beyond busy", 4, -1, true, false, true, false, {0, false, false, false}},
      {"passenger overdue, entry element set", 4, -1, true, false, false, true, {0, false, false, false}},
      {"passenger still waiting for its loco", 4, -30, false, true, false, false, {0, false, false, false}},
      {"passenger overdue with no loco at all", 4, -1, false, false, false, false, {3, false, true, false}},
      {"passenger due within two minutes", 4, 1, true, false, false, false, {3, false, true, false}},
      {"passenger not yet due", 4, 2, true, false, false, false, {0, false, false, false}},
      {"freight overdue", 9, -5, true, false, false, false, {2, false, true, false}},
      {"parcels overdue", 5, -5, true, false, false, false, {2, false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetWholeState();
    BuildRoadTable();
    InitAllPlaceArrivals();
    Clock.GameTime = 600;
    const int32_t loco = Loco(1);
    const int32_t diagram = c.hasLoco ? Locos.LocoDiagram[loco] : c.locoToCome ? 999 : 0;
    const int32_t a = Arrival(4, 0, 14, c.type, diagram);
    Arrivals.ArrTime.Write(a) = Clock.GameTime + c.minutesToEntry + ApproachRunningTime(14, 4, c.type);
    ASSERT_EQ(ExpectedEntryTime(a), Clock.GameTime + c.minutesToEntry);
    Places.PlaceApproachingArrival[4] = a;
    Roads.RoadState.Write(1) = rsArrival;
    Roads.RoadOccupant.Write(1) = a;
    if (c.road12Busy) Roads.RoadLocoSlots.Write(12)[1] = loco;
    if (c.elementBusy) RouteElements.ElementTimer.Write(3) = 4;
    Places.PlaceHoldCount[4] = 5;

    ExpectFound(Scan(arNorth), c.want);
    // Only a held overdue arrival counts; an arrival that may come in starts the count again.
    const int32_t hold = c.want.urgent ? 6 : c.want.normal ? 0 : 5;
    EXPECT_EQ(Places.PlaceHoldCount[4], hold);
  }
}

TEST_F(AlertsTest, OnlyTheCountingScanCountsTheHeldArrival) {
  const int32_t a = Arrival(4, 0, 14, 4, Locos.LocoDiagram[Loco(1)]);
  Arrivals.ArrTime.Write(a) = Clock.GameTime - 1 + ApproachRunningTime(14, 4, 4);
  Places.PlaceApproachingArrival[4] = a;
  Roads.RoadState.Write(1) = rsArrival;
  Roads.RoadOccupant.Write(1) = a;

  ScanAlerts(true);
  ScanAlerts(true);
  EXPECT_EQ(Places.PlaceHoldCount[4], 2);
  ScanAlerts(false);
  EXPECT_EQ(Places.PlaceHoldCount[4], 2);
  EXPECT_EQ(Alerts.ScreenAlertLevel[arNorth], alOverdue);
  EXPECT_TRUE(Alerts.AlertUrgent);
}

TEST_F(AlertsTest, ReturningLightEngineOnRoadOne) {
  const int32_t a = Arrival(5, 0, 14, 8, Locos.LocoDiagram[Loco(1)]);
  ReturningLocos.ReturningLocoArrival = a;
  Roads.RoadState.Write(1) = rsArrival;
  Roads.RoadOccupant.Write(1) = a;
  Places.PlaceHoldCount[5] = 3;
  const int32_t runningTime = ApproachRunningTime(14, 5, 8);
  EXPECT_EQ(runningTime, 9);

  Arrivals.ArrTime.Write(a) = Clock.GameTime + runningTime + 2;
  ExpectFound(Scan(arNorth), {0, false, false, false});
  EXPECT_EQ(Places.PlaceHoldCount[5], 3);

  Arrivals.ArrTime.Write(a) -= 1;
  Roads.RoadTimer.Write(12) = 2;
  ExpectFound(Scan(arNorth), {0, false, false, false});

  Roads.RoadTimer.Write(12) = 0;
  ExpectFound(Scan(arNorth), {2, false, true, false});
  EXPECT_EQ(Places.PlaceHoldCount[5], 0);
}

TEST_F(AlertsTest, NoReturningArrivalDoesNotMatchAnEmptyRoadOne) {
  ReturningLocos.ReturningLocoArrival = 0;
  ExpectFound(Scan(arNorth), {0, false, false, false});
}

// DY7 (road 140) is a loop of place 20 on the South screen; PL5 (70) a short
// platform of the Station (14) on the North screen.
TEST_F(AlertsTest, DepartureStandingAtItsPlace) {
  struct Case {
    const char* what;
    int32_t road;
    uint8_t type;
    int32_t minutesToGo;
    int32_t screen;
    Found want;
  };
  const Case cases[] = {
      {"freight a minute before its time", 140, 9, 1, arSouth, {1, false, false, false}},
      {"freight at its time", 140, 9, 0, arSouth, {2, true, false, false}},
      {"freight in good time", 140, 9, 2, arSouth, {0, false, false, false}},
      {"passenger overdue", 70, 4, -1, arNorth, {4, false, false, true}},
      {"passenger at its time", 70, 4, 0, arNorth, {3, false, true, false}},
      {"passenger due in a minute", 70, 4, 1, arNorth, {3, false, true, false}},
      {"passenger due in two minutes", 70, 4, 2, arNorth, {0, false, false, false}},
      {"milk overdue is no emergency", 70, 6, -5, arNorth, {3, false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Alerts = TAlerts{};
    Roads.RoadState.WriteAll(rsEmpty);
    const int32_t place = Roads.RoadPlace[c.road];
    const int32_t d = Departure(4, Clock.GameTime + c.minutesToGo, place, c.type);
    Standing(c.road, d);
    ExpectFound(Scan(c.screen), c.want);
  }
}

TEST_F(AlertsTest, LocoStillAtTheArrivalEndOfAShortPlatform) {
  // Northbound: the loco must be at end 1.
  const int32_t d = Departure(4, Clock.GameTime + 20, 14, 4);
  Standing(70, d);
  Roads.RoadEndCoupled.Write(70)[2] = true;
  EXPECT_EQ(Scan(arNorth).level, alActionNeeded);
  Clock.GameTime = 600 - 10;
  EXPECT_EQ(Scan(arNorth).level, alNone);
  Clock.GameTime = 600;
  Roads.RoadEndCoupled.Write(70)[1] = true;
  EXPECT_EQ(Scan(arNorth).level, alNone);
}

TEST_F(AlertsTest, TheScanRetestsReadiness) {
  const int32_t d = Departure(4, Clock.GameTime + 4, 14, 4);
  Standing(70, d);
  Roads.RoadEndCoupled.Write(70)[1] = true;
  ScanAlerts(false);
  EXPECT_EQ(Departures.DepState[d], dsReady);
}

TEST_F(AlertsTest, ArrivalStandingOnAPlatform) {
  struct Case {
    const char* what;
    uint8_t type;
    int32_t roadTimer, coupleTimer;
    Found want;
  };
  const Case cases[] = {
      {"passenger", 4, 0, 0, {4, false, false, true}},
      {"passenger still moving in", 4, 3, 0, {0, false, false, false}},
      {"freight", 9, 0, 0, {2, true, false, false}},
      {"freight being uncoupled", 9, 0, 5, {0, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t a = Arrival(28, 590, 14, c.type);
    Roads.RoadState.Write(140) = rsArrival;
    Roads.RoadOccupant.Write(140) = a;
    Roads.RoadTimer.Write(140) = c.roadTimer;
    Roads.RoadEndCoupleTimer.Write(140)[2] = c.coupleTimer;
    ExpectFound(Scan(arSouth), c.want);
    Alerts = TAlerts{};
  }
}

// DU1 (12) is a running line of no place on the North screen; road 156 one of
// place 21 on the South screen.
TEST_F(AlertsTest, TrainsOnRunningLines) {
  struct Case {
    const char* what;
    int32_t road;
    bool arrival;
    uint8_t type;
    TDepState depState;
    int32_t minutesToGo;
    TRoadState state;
    int32_t roadTimer;
    int32_t screen;
    Found want;
  };
  const Case cases[] = {
      {"passenger arrival standing", 12, true, 4, dsFormed, 0, rsArrival, 0, arNorth, {4, false, false, true}},
      {"freight arrival standing", 12, true, 9, dsFormed, 0, rsArrival, 0, arNorth, {2, true, false, false}},
      {"passenger departure leaving", 12, false, 4, dsLeaving, 0, rsDeparture, 0, arNorth, {4, false, false, true}},
      {"passenger departure not leaving", 12, false, 4, dsFormed, 10, rsDeparture, 0, arNorth,
       {2, true, false, false}},
      {"freight early at its own place", 156, false, 9, dsFormed, 1, rsDeparture, 0, arSouth,
       {2, false, false, false}},
      {"passenger early at its own place", 156, false, 4, dsFormed, 6, rsDeparture, 0, arSouth,
       {2, false, false, false}},
      {"passenger nearly due at its own place", 156, false, 4, dsFormed, 5, rsDeparture, 0, arSouth,
       {2, true, false, false}},
      {"freight overdue at its own place", 156, false, 9, dsFormed, 0, rsDeparture, 0, arSouth,
       {2, true, false, false}},
      {"passenger arrival approaching, nearly in", 12, true, 4, dsFormed, 0, rsApproaching, 2, arNorth,
       {3, false, true, false}},
      {"freight arrival approaching, nearly in", 12, true, 9, dsFormed, 0, rsApproaching, 2, arNorth,
       {1, false, false, false}},
      {"passenger arrival approaching, far off", 12, true, 4, dsFormed, 0, rsApproaching, 3, arNorth,
       {0, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Alerts = TAlerts{};
    Roads.RoadState.WriteAll(rsEmpty);
    int32_t o = 0;
    if (c.arrival) {
      o = Arrival(28, 590, 14, c.type);
    } else {
      o = Departure(4, Clock.GameTime + c.minutesToGo, 21, c.type);
      Departures.DepState.Write(o) = c.depState;
    }
    const TRoadState kind = c.arrival ? rsArrival : rsDeparture;
    Roads.RoadState.Write(c.road) = c.state;
    Roads.RoadTimer.Write(c.road) = c.roadTimer;
    if (c.state == rsApproaching) {
      Roads.RoadState.Write(ApproachEntryOf(c.road)) = kind;
      Roads.RoadOccupant.Write(ApproachEntryOf(c.road)) = o;
    } else {
      Roads.RoadOccupant.Write(c.road) = o;
    }
    ExpectFound(Scan(c.screen), c.want);
  }
}

TEST_F(AlertsTest, UpLineTwoReportsOnTheScreenItLeadsDownTo) {
  // From Perth (4) to the Station (14) is up; from 28 to 14 is down.
  for (const int32_t from : {4, 28}) {
    SCOPED_TRACE(from);
    Alerts = TAlerts{};
    const int32_t a = Arrival(from, 590, 14, 9);
    Roads.RoadState.Write(121) = rsArrival;
    Roads.RoadOccupant.Write(121) = a;
    ScanAlerts(false);
    const bool down = from > 14;
    EXPECT_EQ(Alerts.ScreenAlertLevel[arMiddle], down ? alDueSoon : alNone);
    EXPECT_EQ(Alerts.ScreenAlertLevel[arSouth], down ? alNone : alDueSoon);
  }
}

// Two lines and two platforms are drawn on the screen their train's way
// leads to: UL3 (157) running down on the South screen, platform 67 running
// down on the North, platform 69 running up on the Middle; else each on
// its own.
TEST_F(AlertsTest, RoadsDrawnWhereTheirTrainsWayLeads) {
  struct Case {
    int32_t road;
    int32_t from;  // 4: up to the Station; 28: down
    int32_t screen;
  };
  const Case cases[] = {{157, 28, arSouth}, {157, 4, Roads.RoadArea[157]}, {67, 28, arNorth},
                        {67, 4, Roads.RoadArea[67]}, {69, 4, arMiddle}, {69, 28, Roads.RoadArea[69]}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.road << " from " << c.from);
    Alerts = TAlerts{};
    ClearRoad(c.road);
    const int32_t a = Arrival(c.from, 590, 14, 9);
    Roads.RoadState.Write(c.road) = rsArrival;
    Roads.RoadOccupant.Write(c.road) = a;
    ScanAlerts(false);
    for (int32_t screen = arNorth; screen <= arCollieries; ++screen) {
      EXPECT_EQ(Alerts.ScreenAlertLevel[screen] != alNone, screen == c.screen) << "screen " << screen;
    }
    ClearRoad(c.road);
  }
}

// NC1 (76) is a siding of the Station from which a passenger train may not
// leave; road 74 an ordinary siding there.
TEST_F(AlertsTest, StockMadeUpOnASiding) {
  struct Case {
    const char* what;
    int32_t road;
    uint8_t type;
    int32_t minutesToGo;
    Found want;
  };
  const Case cases[] = {
      {"passenger in 9 minutes, may not leave from here", 76, 4, 9, {3, false, true, false}},
      {"passenger in 10 minutes", 76, 4, 10, {0, false, false, false}},
      {"freight in 9 minutes", 74, 9, 9, {1, false, false, false}},
      {"freight at its time", 74, 9, 0, {2, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Alerts = TAlerts{};
    const int32_t d = Departure(4, Clock.GameTime + c.minutesToGo, 14, c.type);
    Stock(c.road, {Portion(0, 0, d, psReady)});
    ExpectFound(Scan(arNorth), c.want);
    Roads.RoadState.Write(c.road) = rsEmpty;
  }
}

TEST_F(AlertsTest, StockWaitsForItsLatestSourceArrival) {
  const int32_t d = Departure(4, Clock.GameTime + 5, 14, 4);
  const int32_t a = Arrival(28, 590, 14, 4);
  Arrivals.ArrDelay.Write(a) = 10;
  Stock(76, {Portion(a, 0, d, psReady)});
  EXPECT_EQ(Scan(arNorth).level, alNone);
  Arrivals.ArrDelay.Write(a) = 9;
  EXPECT_EQ(Scan(arNorth).level, alActionNeeded);
}

// A siding's stock raises nothing while its departures are not due within
// ten minutes, however often it is scanned, and its level from the first
// scan of the minute the earlier of its head's and its tail's comes due.
TEST_F(AlertsTest, SidingStockIsCheckedFromTheMinuteItsDepartureComesDue) {
  struct Case {
    const char* what;
    int32_t headTime;
    int32_t tailTime;  // 0: the chain is one departure's
    int32_t dueAt;
  } cases[] = {{"one departure", 620, 0, 611}, {"the head's first", 618, 650, 609}, {"the tail's first", 650, 622, 613}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t head = Departure(4, c.headTime, 14, 9);
    const int32_t tail = c.tailTime == 0 ? head : Departure(4, c.tailTime, 14, 9);
    Stock(74, {Portion(0, 0, head, psReady), Portion(0, 0, tail, psReady)});
    int32_t dueAt = 0;
    for (int32_t minute = 600; minute < 630 && dueAt == 0; ++minute) {
      Clock.GameTime = minute;
      const bool first = Scan(arNorth).level != alNone;
      for (int32_t scan = 1; scan < 3; ++scan) EXPECT_EQ(Scan(arNorth).level != alNone, first) << minute;
      if (first) dueAt = minute;
    }
    EXPECT_EQ(dueAt, c.dueAt);
    Roads.RoadState.Write(74) = rsEmpty;
  }
}

// Quiet stock is checked again as soon as anything of the portions changes
// or the siding holds other stock.
TEST_F(AlertsTest, QuietSidingStockIsCheckedAgainOnceItsPortionsChange) {
  const int32_t later = Departure(4, Clock.GameTime + 40, 14, 9);
  const int32_t due = Departure(4, Clock.GameTime, 14, 9);
  const int32_t p = Portion(0, 0, later, psReady);
  const int32_t joining = Portion(0, 0, due, psReady);
  const int32_t other = Portion(0, 0, due, psReady);
  Stock(74, {p});
  EXPECT_EQ(Scan(arNorth).level, alNone);
  AppendPortionToRoadChain(74, joining, false);
  EXPECT_EQ(Scan(arNorth).level, alDueSoon);

  Roads.RoadState.Write(74) = rsEmpty;
  Stock(76, {p});
  EXPECT_EQ(Scan(arNorth).level, alNone);
  // Only the siding's occupant changes: no portion is written.
  Roads.RoadOccupant.Write(76) = other;
  EXPECT_EQ(Scan(arNorth).level, alDueSoon);
}

// Stock past its departure, with its source arrival in, raises the same at
// every scan, and as it would again once what it was found from changes: a
// source arrival delayed to come later, or the chain with another portion.
TEST_F(AlertsTest, SidingStockPastItsTimeRaisesTheSameUntilItChanges) {
  const int32_t goods = Departure(4, Clock.GameTime - 5, 14, 9);
  const int32_t passenger = Departure(4, Clock.GameTime - 1, 14, 4);
  const int32_t a = Arrival(28, 590, 14, 9);
  Stock(74, {Portion(a, 0, goods, psReady)});
  Stock(76, {Portion(0, 0, passenger, psReady)});
  for (int32_t scan = 0; scan < 3; ++scan) {
    SCOPED_TRACE(scan);
    // The passenger train may not leave from 76: action is needed, with its sound.
    ExpectFound(Scan(arNorth), {alActionNeeded, false, true, false});
  }
  Roads.RoadState.Write(76) = rsEmpty;
  EXPECT_EQ(Scan(arNorth).level, alDueSoon);
  // Its source arrival now comes after the clock: the goods train raises nothing.
  Arrivals.ArrDelay.Write(a) = 20;
  EXPECT_EQ(Scan(arNorth).level, alNone);
  Arrivals.ArrDelay.Write(a) = 0;
  EXPECT_EQ(Scan(arNorth).level, alDueSoon);
  // A portion of a passenger train behind it that may not leave from here.
  AppendPortionToRoadChain(74, Portion(0, 0, Departure(4, Clock.GameTime - 2, 14, 4), psReady), false);
  ExpectFound(Scan(arNorth), {alActionNeeded, false, true, false});
}

// Two scans in one minute: the second raises what it finds, whatever of
// what the roads' checks ask changed between them, and what did not change
// raises the same again.
TEST_F(AlertsTest, ScansInOneMinuteRaiseWhatChangedBetweenThem) {
  struct Case {
    const char* what;
    int32_t screen;
    void (*setUp)();
    void (*change)();
    int32_t before;
    int32_t after;
  };
  // A passenger train standing on platform 70, due minutesToGo from now.
  static const auto standingOn70 = [](int32_t minutesToGo) {
    Standing(70, Departure(4, Clock.GameTime + minutesToGo, Roads.RoadPlace[70], 4));
  };
  // A passenger arrival coming onto road 12, in timer steps.
  static const auto approachingOn12 = [](int32_t timer) {
    Roads.RoadState.Write(12) = rsApproaching;
    Roads.RoadTimer.Write(12) = timer;
    Roads.RoadState.Write(ApproachEntryOf(12)) = rsArrival;
    Roads.RoadOccupant.Write(ApproachEntryOf(12)) = Arrival(28, 590, 14, 4);
  };
  const Case cases[] = {
      {"a timer run down within its band", arNorth, [] { approachingOn12(2); }, [] { Roads.RoadTimer.Write(12) = 1; },
       alActionNeeded, alActionNeeded},
      {"a timer run down below 3", arNorth, [] { approachingOn12(3); }, [] { Roads.RoadTimer.Write(12) = 2; }, alNone,
       alActionNeeded},
      // The step's countdown is not counted as a change.
      {"a timer counted down below 3 by a step", arNorth, [] { approachingOn12(3); }, [] { SimulationStep(); },
       alNone, alActionNeeded},
      {"a departure's state", arNorth, [] { standingOn70(0); },
       [] { Departures.DepState.Write(Roads.RoadOccupant[70]) = dsLeaving; }, alActionNeeded, alOverdue},
      {"a loco coupled", arNorth, [] { standingOn70(20); }, [] { Roads.RoadEndCoupled.Write(70)[2] = true; }, alNone,
       alActionNeeded},
      {"the minute", arNorth, [] { standingOn70(2); }, [] { Clock.GameTime += 1; }, alNone, alActionNeeded},
      {"a coupling change timed", arNorth,
       [] {
         Roads.RoadState.Write(70) = rsArrival;
         Roads.RoadOccupant.Write(70) = Arrival(28, 590, 14, 9);
       },
       [] { Roads.RoadEndCoupleTimer.Write(70)[1] = 5; }, alDueSoon, alNone},
      {"a siding's occupant", arNorth,
       [] {
         Stock(74, {Portion(0, 0, Departure(4, Clock.GameTime, 14, 9), psReady)});
         Portion(0, 0, Departure(4, Clock.GameTime + 40, 14, 9), psReady);
       },
       // The other stock, made last: no portion is written.
       [] { Roads.RoadOccupant.Write(74) = Portions.PortionDeparture[Roads.RoadOccupant[74]] + 1; }, alDueSoon,
       alNone},
      {"the portions", arNorth, [] { Stock(74, {Portion(0, 0, Departure(4, Clock.GameTime + 40, 14, 9), psReady)}); },
       [] { AppendPortionToRoadChain(74, Portion(0, 0, Departure(4, Clock.GameTime, 14, 9), psReady), false); },
       alNone, alDueSoon},
      {"an arrival's delay", arNorth,
       [] {
         const int32_t a = Arrival(28, 590, 14, 4);
         Arrivals.ArrDelay.Write(a) = 10;
         Stock(76, {Portion(a, 0, Departure(4, Clock.GameTime + 5, 14, 4), psReady)});
       },
       [] { Arrivals.ArrDelay.Write(Arrivals.ArrivalCount) = 9; }, alNone, alActionNeeded},
      {"a loco at the end of a road under work", Roads.RoadArea[71],
       [] {
         AddTraffic(Roads.RoadPlace[71], "Tr1", "    ", 1, 0);
         Roads.RoadState.Write(71) = rsTrafficWork;
         Roads.RoadOccupant.Write(71) = TrafficGroups.TrafficCount;
       },
       [] { Roads.RoadLocoSlots.Write(71)[3] = 1; }, alNone, alComingUp},
  };
  // The shipped path uses what was kept without asking the rule again: a
  // change it does not see raises the level of before. It goes first, as
  // the checked path stops the program at such a change.
  const bool checkedBuild = KeptAnswersChecked;
  for (const bool checked : {false, true}) {
    KeptAnswersChecked = checked;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (checked ? ", checked" : ", shipped"));
      Roads.RoadState.WriteAll(rsEmpty);
      Roads.RoadTimer.WriteAll(0);
      Roads.RoadEndCoupled.WriteAll({});
      Roads.RoadEndCoupleTimer.WriteAll({});
      Roads.RoadLocoSlots.WriteAll({});
      Clock.GameTime = 600;
      Clock.StepsLeftInMinute = 3;
      c.setUp();
      EXPECT_EQ(Scan(c.screen).level, c.before);
      EXPECT_EQ(Scan(c.screen).level, c.before);
      c.change();
      EXPECT_EQ(Scan(c.screen).level, c.after);
    }
  }
  KeptAnswersChecked = checkedBuild;
}

TEST_F(AlertsTest, PassengerTrainMadeUpOnASiding) {
  struct Case {
    const char* what;
    int32_t minutesToGo;
    Found want;
  };
  const Case cases[] = {
      {"in 10 minutes", 10, {0, false, false, false}},
      {"in 9 minutes", 9, {2, true, false, false}},
      {"in 3 minutes", 3, {2, true, false, false}},
      {"in 2 minutes", 2, {3, false, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Alerts = TAlerts{};
    const int32_t d = Departure(4, Clock.GameTime + c.minutesToGo, 14, 4);
    Standing(74, d);
    ExpectFound(Scan(arNorth), c.want);
  }
}

TEST_F(AlertsTest, CoalStockAtACollieryWithItsNextFreightBooked) {
  struct Case {
    const char* what;
    int32_t minutesAhead;
    bool pointerSet;
    Found want;
  };
  const Case cases[] = {
      {"next freight in 45 minutes", 45, true, {1, true, false, false}},
      {"next freight in 60 minutes", 60, true, {1, true, false, false}},
      {"next freight in 61 minutes", 61, true, {0, false, false, false}},
      {"no freight left today", 0, false, {0, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t a = Arrival(31, Clock.GameTime + c.minutesAhead, 31, 10);
    Places.PlaceNextFreightArrival[31] = c.pointerSet ? a : 0;
    Stock(208, {Portion(0, 0, 0, psReady)});
    ExpectFound(Scan(arCollieries), c.want);
  }
}

TEST_F(AlertsTest, CollieryLoading) {
  struct Case {
    const char* what;
    int32_t roadTimer;
    bool emptiesStanding;
    Found want;
  };
  const Case cases[] = {
      {"loading, no empties to follow", 1000, false, {1, true, false, false}},
      {"loading, empties standing", 1000, true, {0, false, false, false}},
      {"nearly loaded", 300, false, {0, false, false, false}},
      {"loaded", 0, true, {0, true, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Roads.RoadState.Write(207) = rsCollieryLoading;
    Roads.RoadOccupant.Write(207) = Portion(0, 0, 0, psReady);
    Roads.RoadTimer.Write(207) = c.roadTimer;
    Roads.RoadState.Write(214) = c.emptiesStanding ? rsStock : rsEmpty;
    Roads.RoadState.Write(215) = c.emptiesStanding ? rsStock : rsEmpty;
    ExpectFound(Scan(arCollieries), c.want);
  }
}

TEST_F(AlertsTest, SecondOccupantIsCheckedOnlyOnAnOccupiedRoad) {
  const int32_t d = Departure(4, Clock.GameTime, 20, 9);
  Roads.RoadState2.Write(140) = rsDeparture;
  Roads.RoadOccupant2.Write(140) = d;
  EXPECT_EQ(Scan(arSouth).level, alNone);

  Roads.RoadState.Write(140) = rsTrafficWork;
  Roads.RoadOccupant.Write(140) = 0;
  ExpectFound(Scan(arSouth), {2, true, false, false});
}

TEST_F(AlertsTest, FastRunning) {
  // Coal stock with the colliery's freight booked within the hour: level 1
  // and the notify flag only.
  Places.PlaceNextFreightArrival[31] = Arrival(31, Clock.GameTime + 45, 31, 10);
  Stock(208, {Portion(0, 0, 0, psReady)});

  Clock.SpeededUp = true;
  Clock.SpeedUpCountdown = 0;
  ExpectFound(Scan(arCollieries), {1, true, true, false});
  EXPECT_FALSE(Clock.SpeededUp);
  EXPECT_EQ(Clock.SpeedUpCountdown, kSpeedUpSteps);

  // At the normal speed notify stays notify, and still ends the countdown.
  Alerts = TAlerts{};
  Clock.SpeedUpCountdown = 0;
  ExpectFound(Scan(arCollieries), {1, true, false, false});
  EXPECT_EQ(Clock.SpeedUpCountdown, kSpeedUpSteps);

  // Nothing to report leaves the countdown alone.
  Roads.RoadState.Write(208) = rsEmpty;
  Alerts = TAlerts{};
  Clock.SpeedUpCountdown = 0;
  ExpectFound(Scan(arCollieries), {0, false, false, false});
  EXPECT_EQ(Clock.SpeedUpCountdown, 0);
}

TEST_F(AlertsTest, RaiseScreenAlertOnlyRaises) {
  Clock.SpeedUpCountdown = 0;
  RaiseScreenAlert(arJunction, alComingUp);
  EXPECT_EQ(Alerts.ScreenAlertLevel[arJunction], alComingUp);
  EXPECT_EQ(Clock.SpeedUpCountdown, 0);
  RaiseScreenAlert(arJunction, alActionNeeded);
  RaiseScreenAlert(arJunction, alDueSoon);
  EXPECT_EQ(Alerts.ScreenAlertLevel[arJunction], alActionNeeded);
  EXPECT_EQ(Clock.SpeedUpCountdown, kSpeedUpSteps);
}

TEST_F(AlertsTest, EachScanStartsFromNothingButKeepsTheLoopsFlags) {
  Alerts.ScreenAlertLevel.fill(alOverdue);
  Alerts.AlertNotify = true;
  Alerts.AlertNormal = true;
  Alerts.AlertUrgent = true;
  ScanAlerts(false);
  for (int32_t screen = 0; screen < kAreaCount; ++screen) EXPECT_EQ(Alerts.ScreenAlertLevel[screen], alNone);
  EXPECT_FALSE(Alerts.AlertNotify);
  EXPECT_TRUE(Alerts.AlertNormal);
  EXPECT_TRUE(Alerts.AlertUrgent);
}

// The fast running ends and the step timer is set to the normal speed as
// the scan raises; the test build's check of a kept raise asks the checks
// afresh beside it and raises nothing of its own. So a scan that raises
// what was kept, checked or not, leaves the timer, the clock and the
// alerts as a scan that made the checks does.
TEST_F(AlertsTest, CheckingWhatWasKeptRaisesNothingOfItsOwn) {
  class CountingTimer : public platform::StepTimer {
   public:
    void SetInterval(int ms) override {
      ++Sets;
      interval_ = ms;
    }
    int Interval() const override { return interval_; }
    void SetEnabled(bool) override {}
    bool Enabled() const override { return true; }
    void SetHandler(std::function<void()>) override {}
    int Sets = 0;

   private:
    int interval_ = 0;
  };
  CountingTimer timer;
  ShellHooks.StepTimer = &timer;
  Standing(70, Departure(4, Clock.GameTime - 1, Roads.RoadPlace[70], 4));
  struct Seen {
    int sets;
    TAlerts alerts;
    TClock clock;
    bool operator==(const Seen&) const = default;
  };
  const auto scanFast = [&timer] {
    Alerts = TAlerts{};
    Clock.SpeededUp = true;
    Clock.SpeedUpCountdown = 0;
    timer.Sets = 0;
    ScanAlerts(false);
    return Seen{timer.Sets, Alerts, Clock};
  };
  // A road written before the scan: it makes the checks.
  Roads.RoadState.Write(200) = rsEmpty;
  const Seen checked = scanFast();
  EXPECT_EQ(checked.alerts.ScreenAlertLevel[arNorth], alOverdue);
  EXPECT_GT(checked.sets, 0);
  for (const bool checking : {true, false}) {
    SCOPED_TRACE(checking ? "kept, checked" : "kept, shipped");
    KeptAnswersChecked = checking;
    EXPECT_EQ(scanFast(), checked);
  }
#ifdef NDEBUG
  KeptAnswersChecked = false;
#else
  KeptAnswersChecked = true;
#endif
  ShellHooks.StepTimer = nullptr;
}

// A write that no count sees, as a writer that forgot to count would make
// it (a cast, or a column of the road table, which is fixed for the run),
// is found by the test build's check at the next scan that uses what was
// kept: the checks asked afresh raise otherwise.
TEST_F(AlertsTest, AWriteNoCountSeesIsFoundByTheChecksOfTheScan) {
  struct Case {
    const char* what;
    void (*setUp)();
    void (*uncounted)();
  };
  const Case cases[] = {
      {"a platform's departure's time", [] { Standing(70, Departure(4, Clock.GameTime + 20, Roads.RoadPlace[70], 4)); },
       [] { const_cast<int32_t&>(Departures.DepTime[Roads.RoadOccupant[70]]) = Clock.GameTime; }},
      {"a siding's stock's departure's time",
       [] { Stock(74, {Portion(0, 0, Departure(4, Clock.GameTime + 40, 14, 9), psReady)}); },
       [] { const_cast<int32_t&>(Departures.DepTime[Departures.DepartureCount]) = Clock.GameTime; }},
      {"the screen a road is drawn on", [] { Standing(70, Departure(4, Clock.GameTime - 1, Roads.RoadPlace[70], 4)); },
       [] { Roads.RoadArea[70] = arSouth; }},
  };
  TKeptAnswerFaults faults;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetDayTables();
    BuildRoadTable();
    InitAllPlaceArrivals();
    Places.PlaceNextFreightArrival.fill(0);
    c.setUp();
    Scan(arNorth);
    Scan(arNorth);
    ASSERT_TRUE(faults.Take().empty());
    c.uncounted();
    Scan(arNorth);
    EXPECT_FALSE(faults.Take().empty());
  }
  ResetDayTables();
  BuildRoadTable();
}

}  // namespace
