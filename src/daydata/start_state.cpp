#include "daydata/start_state.h"

#include <string>

#include "core/rules/builders.h"
#include "core/rules/placement.h"
#include "core/rules/route_queries.h"
#include "core/tables/game_state.h"
#include "core/tables/random.h"

// Each routine is a straight list in the order of play: where several rows
// name one road, the first becomes its occupant and each later one stands
// behind it, and the random draws (work times, the guards) come in row order.
// The comment on a row is the code of its road.

namespace {

// Every day kind runs from 00:01 to 24:00. The start time is set first: the
// work times of the groups put under work are reckoned from it.
void SetSessionTimes(int32_t pointsTarget) {
  Clock.SessionStartTime = 1;
  Clock.SessionEndTime = 1440;
  Scoring.PointsTarget = pointsTarget;
}

// The departure is in today's tables: an optional train's stock stands only
// when the train runs.
bool Runs(const std::string& depCode) { return DepartureStillToRun(depCode); }

// A private siding's vans stand under work at the start of the day with
// chance 2 x level per cent, one fresh draw for each siding.
bool DrawnUnderWork() { return Random(100) < 2 * Session.DifficultyLevel; }

// 412A from Glasgow, due 00.04, is running in to PL2 with its route set: the
// road's timer runs out after 11 steps, and the route elements free behind
// the train, 384 after 2 steps, 174 as it lands.
void Put412AOnApproachToPlatform2() {
  PutApproachingArrival(73, "412A", 412, 0, 11, 1, 174, 187, 218, 261, 278, 312, 316, 359, 375, 384);  // PL2
  // Points and crossings locked with the route. 278 is one of them, so it ends
  // with 8 steps, not the 7 it had as a route element.
  CopyRouteElementCountdown2(187, 190, 189);
  CopyRouteElementCountdown2(218, 221, 239);
  CopyRouteElementCountdown2(261, 278, 280);
}

}  // namespace

void SetUpWeekdayStartState() {
  SetSessionTimes(4 * Session.DifficultyLevel + 230);
  Put412AOnApproachToPlatform2();

  PutDepartureStock( 31, "515J", 3);                                      // CA2
  PutDepartureStock( 32, "651B", 3);                                      // CA1
  PutDepartureStock( 32, "840B", 2);                                      // CA1
  PutDepartureTrain( 71, "870A", 870, 4, 0);                              // PL4
  PutDepartureStock( 75, "510A", 3);                                      // PL1
  PutDepartureStock( 77, "520A", 3);                                      // NC2
  PutDepartureStock( 78, "872A", 3);                                      // NC3
  PutDepartureStock( 79, "511A", 4);                                      // NC4
  PutDepartureStock(100, "515A", 3);                                      // S11
  PutDepartureStock( 92, "702A", 3);                                      // PL8
  PutDepartureStock( 93, "531X", 5);                                      // PL7

  PutTrafficUnderWork( 15, "Rep1");                                       // WR2
  PutTrafficUnderWork( 21, "Sho1");                                       // SLC
  PutTrafficUnderWork( 41, "Sho8");                                       // SS1
  PutStandingTraffic(  81, "Sho3");                                       // SC1
  PutTrafficUnderWork( 53, "ShoC");                                       // SG1
  PutTrafficUnderWork( 55, "ShoH");                                       // SS3
  PutTrafficUnderWork( 59, "Cow6");                                       // CS2
  if (Session.ExtraStandingWagons) PutTrafficUnderWork( 61, "CowD");     // CC2
  if (Session.ExtraStandingWagons) PutTrafficUnderWork( 62, "CowE");     // CC1
  PutTrafficUnderWork(119, "Bur1");                                       // BLC
  PutTrafficUnderWork(127, "Gas6");                                       // GG2
  PutTrafficUnderWork(129, "Gas3");                                       // GC3
  PutTrafficUnderWork(131, "Gas4");                                       // GC1

  PutStandingTraffic( 145, "Bur2");                                       // DY2
  if (Session.ExtraStandingWagons) PutTrafficUnderWork(147, "DYd6");     // DYC
  PutTrafficUnderWork(148, "DYd1");                                       // DYB
  PutTrafficUnderWork(149, "DYd2");                                       // DYA
  PutTrafficUnderWork(201, "FlCC");                                       // FG1

  PutStandingTraffic( 216, "FlC2");                                       // FE4
  PutStandingTraffic( 217, "FlC3");                                       // FE5
  PutStandingTraffic( 230, "MhC3");                                       // M12
  PutStandingTraffic( 231, "MhC4");                                       // M11

  PutDepartureStock( 85, "538A", 0);                                      // UY6
  PutDepartureStock( 85, "509A", 0);                                      // UY6
  PutDepartureStock( 88, "920B", 0);                                      // UY3
  PutDepartureTrain(140, "852B", 852, 0, 0);                              // DY7
  PutDepartureStock(142, "380B", 0);                                      // DY5
  PutDepartureStock(144, "581A", 0);                                      // DY3

  if (DrawnUnderWork()) PutTrafficUnderWork(161, "KeM2");                 // KM2
  if (DrawnUnderWork()) PutTrafficUnderWork(164, "GSt2");                 // GS1
  if (DrawnUnderWork()) PutTrafficUnderWork(169, "CaI2");                 // CI2

  PutStandingTraffic( 237, "FlC4");                                       // AL1
  PutStandingTraffic( 239, "MhCy");                                       // AL3
  PutStandingTraffic( 239, "MhCG");                                       // AL3
  PutStandingTraffic( 239, "MhCH");                                       // AL3

  if (Runs("526A")) PutDepartureStock(238, "526A", 0);                    // AL2
}

void SetUpSaturdayStartState() {
  SetSessionTimes(4 * Session.DifficultyLevel + 190);
  Put412AOnApproachToPlatform2();

  PutDepartureStock( 31, "515J", 3);                                      // CA2
  PutDepartureStock( 31, "840B", 2);                                      // CA2
  PutDepartureStock( 32, "511A", 3);                                      // CA1
  PutDepartureTrain( 71, "870A", 870, 4, 0);                              // PL4
  PutDepartureStock( 75, "510A", 3);                                      // PL1
  PutDepartureStock( 76, "871A", 4);                                      // NC1
  PutDepartureStock( 77, "520A", 3);                                      // NC2
  PutDepartureStock( 78, "872A", 3);                                      // NC3
  PutDepartureStock( 79, "530A", 3);                                      // NC4
  if (Runs("370B")) PutDepartureStock( 82, "370B", 4);                    // SC2
  if (Runs("552A")) PutDepartureStock( 82, "552A", 3);                    // SC2
  PutDepartureStock( 92, "702A", 3);                                      // PL8
  PutDepartureStock( 93, "531X", 5);                                      // PL7
  PutDepartureStock(100, "515A", 3);                                      // S11
  if (Runs("516A")) PutDepartureStock(100, "516A", 3);                    // S11
  PutDepartureStock(100, "651B", 3);                                      // S11

  PutTrafficUnderWork( 15, "Rep1");                                       // WR2
  PutTrafficUnderWork( 21, "Sho1");                                       // SLC
  PutTrafficUnderWork( 41, "Sho8");                                       // SS1
  PutStandingTraffic(  81, "Sho3");                                       // SC1
  PutTrafficUnderWork( 53, "ShoC");                                       // SG1
  PutTrafficUnderWork( 55, "ShoH");                                       // SS3
  PutTrafficUnderWork( 59, "Cow6");                                       // CS2
  PutTrafficUnderWork(119, "Bur1");                                       // BLC
  PutTrafficUnderWork(127, "Gas6");                                       // GG2
  PutTrafficUnderWork(129, "Gas3");                                       // GC3
  PutTrafficUnderWork(131, "Gas4");                                       // GC1

  PutStandingTraffic( 145, "Bur2");                                       // DY2
  PutTrafficUnderWork(148, "DYd1");                                       // DYB
  PutTrafficUnderWork(149, "DYd2");                                       // DYA
  if (DrawnUnderWork()) PutTrafficUnderWork(161, "KeM2");                 // KM2
  if (DrawnUnderWork()) PutTrafficUnderWork(164, "GSt2");                 // GS1
  if (DrawnUnderWork()) PutTrafficUnderWork(169, "CaI2");                 // CI2

  PutStandingTraffic( 216, "FlC2");                                       // FE4
  PutStandingTraffic( 216, "FlC3");                                       // FE4
  PutStandingTraffic( 230, "MhC3");                                       // M12
  PutStandingTraffic( 230, "MhC4");                                       // M12
  PutStandingTraffic( 238, "FlC4");                                       // AL2
  PutStandingTraffic( 239, "MhCy");                                       // AL3
  PutStandingTraffic( 239, "MhCG");                                       // AL3
  PutStandingTraffic( 239, "MhCH");                                       // AL3

  PutDepartureStock( 85, "538A", 0);                                      // UY6
  PutDepartureStock( 85, "509A", 0);                                      // UY6
  PutDepartureStock( 88, "920B", 0);                                      // UY3
  PutDepartureTrain(140, "852B", 852, 0, 0);                              // DY7
  PutDepartureStock(142, "380B", 0);                                      // DY5
  PutDepartureStock(145, "556A", 0);                                      // DY2, behind Bur2
  PutDepartureStock(144, "581A", 0);                                      // DY3
}

void SetUpSundayStartState() {
  SetSessionTimes(Session.DifficultyLevel / 5 * 2 + 7);

  // Half the Sundays on which it runs, 503A goes to Plean and comes back from
  // there; otherwise both keep Larbert. No draw when it does not run.
  if (Runs("503A") && Random(100) < 50) {
    SetDepartureName("503A", "Plean");
    SetArrivalName("503B", "Plean");
  }

  PutTrafficUnderWork( 21, "Sho1");                                       // SLC
  PutStandingTraffic(  81, "Sho3");                                       // SC1
  PutTrafficUnderWork( 15, "Rep1");                                       // WR2
  PutTrafficUnderWork( 41, "Sho8");                                       // SS1
  PutTrafficUnderWork( 53, "ShoC");                                       // SG1
  PutTrafficUnderWork( 55, "ShoH");                                       // SS3
  PutTrafficUnderWork( 61, "Cow1");                                       // CC2
  PutTrafficUnderWork( 62, "Cow2");                                       // CC1
  PutTrafficUnderWork(119, "Bur1");                                       // BLC
  PutTrafficUnderWork(127, "Gas6");                                       // GG2
  PutTrafficUnderWork(129, "Gas3");                                       // GC3
  PutTrafficUnderWork(131, "Gas4");                                       // GC1

  PutStandingTraffic( 113, "Bur2");                                       // UH4
  PutStandingTraffic( 113, "Bur3");                                       // UH4
  PutStandingTraffic( 216, "FlC2");                                       // FE4
  PutStandingTraffic( 217, "FlC3");                                       // FE5
  PutStandingTraffic( 230, "MhC3");                                       // M12
  PutStandingTraffic( 231, "MhC4");                                       // M11

  if (Runs("556A")) PutDepartureStock( 14, "556A", 0);                    // WR1
  if (Runs("503A")) PutDepartureStock(111, "503A", 0);                    // GWH
}
