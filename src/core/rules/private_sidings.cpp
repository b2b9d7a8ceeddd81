#include "core/rules/private_sidings.h"

#include <string>

#include "core/rules/arrivals.h"
#include "core/rules/portion_chains.h"
#include "core/rules/route_queries.h"
#include "core/rules/scoring.h"
#include "core/services/messages.h"
#include "core/tables/constant_tables.h"
#include "core/tables/game_state.h"

namespace {

std::string NameOf(int32_t place) { return std::string(PlaceNames[place]); }

bool CarriesTrafficFor(int32_t p, int32_t place) {
  const int32_t t = Portions.PortionTraffic[p];
  return t != 0 && TrafficGroups.TrafficPlace[t] == place;
}

bool SlotsEmpty(int32_t road) {
  for (int32_t slot = 1; slot <= 4; ++slot) {
    if (Roads.RoadLocoSlots[road][slot] != 0) return false;
  }
  return true;
}

// Wrong traffic goes back only onto an exchange road that is empty or holds
// plain stock with no move under way: a train, work or a move there would
// have its state overwritten and its chain joined to something that is not
// a portion.
bool CanTakeReturnedTraffic(int32_t road) {
  if (Roads.RoadTimer[road] != 0 || Roads.RoadState2[road] != rsEmpty) return false;
  if (Roads.RoadState[road] == rsEmpty) return Roads.RoadOccupant[road] == 0;
  return Roads.RoadState[road] == rsStock;
}

void TakeInPlacedTraffic(int32_t R, int32_t P) {
  const int32_t exchange = R - 1;
  bool anyWrong = false;
  ForEachPortionInChain(Roads.RoadOccupant[R], [&](int32_t q) {
    anyWrong = !CarriesTrafficFor(q, P);
    return !anyWrong;
  });
  if (anyWrong && !CanTakeReturnedTraffic(exchange)) {
    ReportWarning(NameOf(P) + " returned traffic is waiting to be placed in " + Roads.RoadCode[exchange]);
    return;
  }
  ForEachPortionInChain(Roads.RoadOccupant[R], [&](int32_t q) {
    // Every portion leaves the siding's chain, so no link is left from a
    // portion taken in to one sent back.
    Portions.PortionNextInChain.Write(q) = 0;
    Portions.PortionPrevInChain.Write(q) = 0;
    Portions.PortionCoupled.Write(q) = false;
    if (CarriesTrafficFor(q, P)) {
      Portions.PortionState.Write(q) = psTakenIn;
      const uint8_t type = TrafficGroups.TrafficType[Portions.PortionTraffic[q]];
      GainPoints(1, "shunting " + std::string(TrafficTypeNames[type]) + " traffic to " + NameOf(P));
    } else {
      AppendPortionToRoadChain(exchange, q, true);
      LosePoints(1, "sending inappropriate traffic to " + NameOf(P) + "; returned in " + Roads.RoadCode[exchange]);
    }
    return true;
  });
  Roads.RoadOccupant.Write(R) = 0;
  Roads.RoadState.Write(R) = rsEmpty;
}

void PlaceOutwardTraffic(int32_t R, int32_t P) {
  const int32_t exchange = R - 1;
  const int32_t a = Places.PlaceNextFreightArrival[P];
  // The siding's own releases are arrivals received where they come from.
  if (a == 0 || Arrivals.ArrTime[a] > Clock.GameTime || Arrivals.ArrAtPlace[a] != Arrivals.ArrFromPlace[a]) return;
  if (RoadClearForPlacement(exchange)) {
    Roads.RoadOccupant.Write(exchange) = Arrivals.ArrFirstPortion[a];
    Roads.RoadState.Write(exchange) = rsStock;
    MarkRoadPortionsArrived(exchange);
    AdvancePlaceFreightArrival(P);
    ReportWarning(NameOf(P) + " outward traffic has arrived in " + Roads.RoadCode[exchange]);
  } else if (!StaffAvailable(kCollieryBranchStaff)) {
    ReportWarning(NameOf(P) + " outward traffic is waiting to be placed in " + Roads.RoadCode[exchange]);
  }
}

}  // namespace

void ServicePrivateSiding(int32_t R, int32_t P) {
  if (Roads.RoadOccupant[R] != 0 && Roads.RoadState[R] == rsStock && SlotsEmpty(R)) TakeInPlacedTraffic(R, P);
  PlaceOutwardTraffic(R, P);
}
