#include "ui/info/coupling_page.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "core/rules/forming_trains.h"
#include "core/rules/loco_slots.h"
#include "core/rules/portion_chains.h"
#include "core/tables/constant_tables.h"
#include "core/tables/game_state.h"
#include "core/tables/train_types.h"
#include "ui/info/info_texts.h"
#include "ui/info/info_window.h"
#include "ui/screens/diagram_primitives.h"

namespace {

// " + " coupled, blanks not; a magenta " + " while its countdown runs.
void WriteCouplingMark(bool coupled, int32_t countdown) {
  InfoMarkColours();
  if (countdown > 0) {
    InfoSetTextColour(kMagenta);
    InfoWrite(" + ");
  } else {
    InfoWrite(coupled ? " + " : "   ");
  }
  InfoNormalColours();
}

void WriteLocoLine(int32_t loco) {
  InfoWriteLocoTag(loco);
  InfoWrite(" ");
  InfoWrite(LocoClassNames[Locos.LocoClass[loco]]);
  InfoWrite(" " + Locos.LocoShed[loco] + " ");
}

void WriteStateDigit(int32_t s) { InfoWrite("Train type " + std::string(1, static_cast<char>('0' + s))); }

void WriteFirstOccupant(int32_t road, int32_t& line) {
  const TRoadState s = Roads.RoadState[road];
  const int32_t o = Roads.RoadOccupant[road];
  InfoNormalColours();
  InfoGotoColRow(7, line);
  InfoHalfLineDown();
  switch (s) {
    case rsArrival:
      InfoWriteTime(Arrivals.ArrTime[o]);
      InfoWrite(" arrival at ");
      InfoWrite(PlaceNameOf(Arrivals.ArrAtPlace[o]));
      InfoWrite(" from " + Arrivals.ArrFromName[o] + " (");
      InfoWrite(TypeLetterOf(Arrivals.ArrType[o]));
      InfoWrite(")");
      break;
    case rsStock:
      CouplingPage.CoupleFirstLine1 = line;
      CouplingPage.CouplePortionCount1 = InfoListCouplingPortions(o, 6, line);
      break;
    case rsDeparture:
    case rsJoinedDeparture:
      InfoWriteDepartureLine(o);
      line += 1;
      break;
    case rsTrafficWork:
      InfoWriteTrafficDetail(std::abs(o), 6, line, false);
      break;
    case rsTurning:
      InfoWrite("Departure ready shortly");
      break;
    default:
      // An empty road too: the page shows its state as a digit.
      WriteStateDigit(s);
      break;
  }
  line += 1;
  InfoNormalColours();
}

void WriteSecondOccupant(int32_t road, int32_t& line) {
  const TRoadState s2 = Roads.RoadState2[road];
  if (s2 == rsEmpty) return;
  const int32_t o2 = Roads.RoadOccupant2[road];
  InfoGotoColRow(2, line);
  InfoWrite(" :  ");
  InfoHalfLineDown();
  switch (s2) {
    case rsStock:
      CouplingPage.CoupleFirstLine2 = line;
      CouplingPage.CouplePortionByLine[0] = InfoListCouplingPortions(o2, 7, line);
      break;
    case rsDeparture:
    case rsJoinedDeparture:
      InfoWriteDepartureDetail(o2, 7, line, false);
      break;
    case rsTrafficWork:
      InfoWriteTrafficDetail(std::abs(o2), 7, line, false);
      break;
    default:
      WriteStateDigit(s2);
      break;
  }
}

// The portion whose coupling mark is on line r of an occupant listed from
// firstLine with count portions; 0 when r holds no mark that can be clicked.
int32_t PortionOfMarkLine(int32_t r, int32_t firstLine, int32_t count, int32_t base) {
  if (firstLine == 0 || r <= firstLine || r > firstLine + count - 1) return 0;
  const int32_t k = r - firstLine;
  // Mended: only the first 20 portions of an occupant have a line-table
  // entry; a mark further down changes nothing rather than reading the other
  // occupant's entries.
  if (k > kCouplePortionLines) return 0;
  return CouplingPage.CouplePortionByLine[static_cast<size_t>(base + k)];
}

void ToggleLocoCoupling(int32_t r, int32_t markLine, int32_t countdown, bool& pending) {
  if (markLine != 0 && r == markLine && countdown == 0) pending = !pending;
}

// Sets one loco coupling to the wanted state, starting its countdown when
// it changes.
// The coupling of end e of road as the page leaves it: a change is made and
// timed; a coupling left as it was writes nothing.
template <class Couplings, class Timers>
void ApplyLocoCoupling(bool pending, Couplings& couplings, Timers& timers, int32_t road, int32_t e) {
  if (pending == couplings[road][e]) return;
  couplings.Write(road)[e] = pending;
  timers.Write(road)[e] = kCouplingChangeSteps;
}

// Closing the page makes the stock, as the player has left its couplings,
// into the passenger train its coupled run completes, or the two it holds
// when it is split between them, when due within the coupling window.
constexpr TStockForming kStockAsLeft{.Window = kCouplingWindow,
                                     .Pair = TPairForming::kBothDue,
                                     .PairPassengerOnly = true,
                                     .Readiness = TFormedReadiness::kAsEachIsFormed};

}  // namespace

void BindCouplingPage() {
  // The page always shows the road it was opened for, so that what is drawn
  // and what a click changes can never be two roads.
  InfoWindowHooks.PagePainters[ipCouplingPage] = [](int32_t) { DrawCouplingPage(CouplingPage.CoupleRoad); };
  InfoWindowHooks.ToggleCouplingAtLine = ToggleCouplingAtLine;
  InfoWindowHooks.ApplyCouplingChanges = ApplyCouplingChanges;
}

void OpenCouplingPage(int32_t road) {
  CouplingPage.CoupleRoad = road;
  CouplingPage.CouplePendingInner1 = Roads.RoadEndCoupled[road][1];
  CouplingPage.CouplePendingInner2 = Roads.RoadEndCoupled[road][2];
  CouplingPage.CouplePendingOuter1 = Roads.RoadEndOuterCoupled[road][1];
  CouplingPage.CouplePendingOuter2 = Roads.RoadEndOuterCoupled[road][2];
  OpenInfoPage(ipCouplingPage);
}

void DrawCouplingPage(int32_t road) {
  TCouplingPage& page = CouplingPage;
  page.CoupleFirstLine1 = 0;
  page.CoupleFirstLine2 = 0;
  page.CouplePortionCount1 = 0;
  page.CouplePortionByLine.fill(0);
  if (InfoWindow.GV47info != nullptr) {
    InfoWindow.GV47info->SetCaption("Contents of location " + Roads.RoadCode[road] + " (from left to right)");
  }
  InfoNormalColours();
  InfoClearPage();
  int32_t line = 1;

  // The loco of slot and the mark of its link to what stands inward of it,
  // the mark on line markAt: an end-1 loco on the line above its mark, an
  // end-2 loco beside it. Answers whether the slot holds a loco.
  const auto writeLoco = [&](int32_t slot, int32_t markAt, int32_t& markLine, bool pending, int32_t timer) {
    markLine = 0;
    const int32_t loco = RoadSlotLoco(road, slot);
    if (loco == 0) return false;
    const bool atEnd1 = slot <= 2;
    if (atEnd1) {
      InfoGotoColRow(7, markAt - 1);
      InfoHalfLineDown();
      WriteLocoLine(loco);
    }
    InfoGotoColRow(2, markAt);
    markLine = markAt;
    page.CoupleLastLine = markAt;
    WriteCouplingMark(pending, timer);
    if (!atEnd1) {
      InfoGotoColRow(6, markAt);
      InfoHalfLineDown();
      WriteLocoLine(loco);
    }
    return true;
  };
  if (writeLoco(1, line + 1, page.CoupleLineOuter1, page.CouplePendingOuter1, Roads.RoadEndOuterCoupleTimer[road][1])) {
    line += 2;
  }
  if (writeLoco(2, line + 1, page.CoupleLineInner1, page.CouplePendingInner1, Roads.RoadEndCoupleTimer[road][1])) {
    line += 2;
  }

  WriteFirstOccupant(road, line);
  WriteSecondOccupant(road, line);
  InfoNormalColours();
  page.CoupleLastLine = line - 1;
  line += 1;

  writeLoco(3, line, page.CoupleLineInner2, page.CouplePendingInner2, Roads.RoadEndCoupleTimer[road][2]);
  writeLoco(4, line + 1, page.CoupleLineOuter2, page.CouplePendingOuter2, Roads.RoadEndOuterCoupleTimer[road][2]);
  InfoNormalColours();
}

int32_t InfoListCouplingPortions(int32_t head, int32_t col, int32_t& line) {
  TCouplingPage& page = CouplingPage;
  // The first occupant is being listed while the second has no first line.
  const int32_t base = page.CoupleFirstLine2 == 0 ? 0 : kCouplePortionLines;
  int32_t n = 0;
  ForEachPortionInChain(head, [&](int32_t p) {
    InfoNormalColours();
    InfoGotoColRow(col, line);
    InfoHalfLineDown();
    InfoWritePortionLine(p);
    n += 1;
    // A chain longer than the line table is listed, but only the portions
    // that fit are recorded.
    if (n <= kCouplePortionLines) page.CouplePortionByLine[static_cast<size_t>(base + n)] = p;
    const int32_t q = Portions.PortionNextInChain[p];
    line += 1;
    InfoGotoColRow(2, line);
    if (q != 0) WriteCouplingMark(Portions.PortionCoupled[p], 0);
    return true;
  });
  return n;
}

void ToggleCouplingAtLine() {
  TCouplingPage& page = CouplingPage;
  const int32_t road = page.CoupleRoad;
  const int32_t r = InfoWindow.InfoClickRow;
  if (r >= 1 && r <= page.CoupleLastLine) {
    // A coupling whose countdown is running cannot be changed.
    ToggleLocoCoupling(r, page.CoupleLineInner1, Roads.RoadEndCoupleTimer[road][1], page.CouplePendingInner1);
    ToggleLocoCoupling(r, page.CoupleLineInner2, Roads.RoadEndCoupleTimer[road][2], page.CouplePendingInner2);
    ToggleLocoCoupling(r, page.CoupleLineOuter1, Roads.RoadEndOuterCoupleTimer[road][1], page.CouplePendingOuter1);
    ToggleLocoCoupling(r, page.CoupleLineOuter2, Roads.RoadEndOuterCoupleTimer[road][2], page.CouplePendingOuter2);
    // Couplings between portions change at once.
    if (const int32_t p = PortionOfMarkLine(r, page.CoupleFirstLine1, page.CouplePortionCount1, 0); p != 0) {
      Portions.PortionCoupled.Write(p) = !Portions.PortionCoupled[p];
    }
    if (const int32_t p = PortionOfMarkLine(r, page.CoupleFirstLine2, page.CouplePortionByLine[0],
                                            kCouplePortionLines);
        p != 0) {
      Portions.PortionCoupled.Write(p) = !Portions.PortionCoupled[p];
    }
  }
  TGV47info::FormPaint();
}

void ApplyCouplingChanges() {
  const TCouplingPage& page = CouplingPage;
  const int32_t road = page.CoupleRoad;
  ApplyLocoCoupling(page.CouplePendingInner1, Roads.RoadEndCoupled, Roads.RoadEndCoupleTimer, road, 1);
  ApplyLocoCoupling(page.CouplePendingInner2, Roads.RoadEndCoupled, Roads.RoadEndCoupleTimer, road, 2);
  ApplyLocoCoupling(page.CouplePendingOuter1, Roads.RoadEndOuterCoupled, Roads.RoadEndOuterCoupleTimer, road, 1);
  ApplyLocoCoupling(page.CouplePendingOuter2, Roads.RoadEndOuterCoupled, Roads.RoadEndOuterCoupleTimer, road, 2);
  // Even with nothing changed: opening and closing the page is how stock on
  // a road becomes the passenger departure it makes up.
  if (Roads.RoadState[road] == rsStock && Roads.RoadState2[road] == rsEmpty) FormStandingStock(road, kStockAsLeft);
}
