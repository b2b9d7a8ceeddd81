#include "daydata/departure_returns.h"

#include "core/rules/builders.h"
#include "core/tables/game_state.h"
#include "core/tables/lookups.h"

void ResolveDepartureReturns() {
  for (int32_t d = 1; d <= Departures.DepartureCount; ++d) {
    const std::string& code = Departures.DepReturnCode[d];
    Departures.DepReturnArrival.Write(d) = code == kNoCode ? 0 : FindArrivalByCode(code);
    // The tables give no second return code; a blank one leaves the link alone.
    const std::string& code2 = Departures.DepReturnCode2[d];
    if (code2 != kNoCode) Departures.DepReturnArrival2.Write(d) = FindArrivalByCode(code2);
  }
}
