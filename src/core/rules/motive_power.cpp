#include "core/rules/motive_power.h"

#include "core/rules/loco_slots.h"
#include "core/tables/constant_tables.h"
#include "core/tables/game_state.h"
#include "core/tables/train_types.h"

namespace {

// What the tests read of an arrival or a departure: an arrival's origin
// stands in the from-place role and its receiving place in the to-place
// role, its coaches in that of the load.
struct TTrainFacts {
  int32_t Type = 0;
  int32_t Load = 0;
  int32_t FromPlace = 0;
  int32_t ToPlace = 0;
};

bool FactsOf(int32_t item, int32_t kind, TTrainFacts& facts) {
  if (kind == kItemIsArrival) {
    if (item < 1 || item > Arrivals.ArrivalCount) return false;
    facts = {Arrivals.ArrType[item], Arrivals.ArrCoaches[item], Arrivals.ArrFromPlace[item], Arrivals.ArrAtPlace[item]};
    return true;
  }
  if (kind == kItemIsDeparture) {
    if (item < 1 || item > Departures.DepartureCount) return false;
    facts = {Departures.DepType[item], Departures.DepLoad[item], Departures.DepFromPlace[item],
             Departures.DepToPlace[item]};
    return true;
  }
  return false;
}

int32_t PassengerPowerOf(int32_t loco) { return ClassPassengerPower[Locos.LocoClass[loco]]; }

}  // namespace

bool LocosTooWeakForLoad(int32_t item, int32_t loco, int32_t loco2, int32_t kind) {
  TTrainFacts train;
  if (!FactsOf(item, kind, train)) return false;
  if (loco == kNoLocoYet || loco2 == kNoLocoYet) return false;
  if (train.Type > kLastPassengerType || train.FromPlace <= train.ToPlace) return false;
  // Loco 0 is the sentinel of class 0, whose power is 0.
  return PassengerPowerOf(loco) + PassengerPowerOf(loco2) + 5 < train.Load;
}

bool BankerRequired(int32_t item, int32_t kind) {
  TTrainFacts train;
  if (!FactsOf(item, kind, train)) return false;
  const bool fromStationOrYard = train.FromPlace == 14 || train.FromPlace == 15 || train.FromPlace == 20;
  return train.Type > kLastPassengerType && train.Load == 99 && train.ToPlace >= 1 && train.ToPlace <= 7 &&
         fromStationOrYard;
}
