#pragma once

#include <array>
#include <cstdint>

// The coupling page of the info window: the locos at end 1, the train or
// portions on the road and the locos at end 2, left to right, with a
// coupling mark between each pair of neighbours. A click on a mark changes
// that coupling: between portions at once, of the locos when the page
// closes, which also forms the passenger departure (or the two) that the
// portions now make up.

// Lines a chain of one occupant can be clicked on; a longer chain is listed
// in full, and its couplings past these lines cannot be changed here.
inline constexpr int32_t kCouplePortionLines = 20;

struct TCouplingPage {
  // The road shown.
  int32_t CoupleRoad = 0;
  // The wanted RoadEndCoupled[road][1], [2] and RoadEndOuterCoupled[road][1], [2].
  bool CouplePendingInner1 = false;
  bool CouplePendingInner2 = false;
  bool CouplePendingOuter1 = false;
  bool CouplePendingOuter2 = false;
  // The line of each loco coupling's mark; 0 when that slot has no loco.
  int32_t CoupleLineOuter1 = 0;
  int32_t CoupleLineInner1 = 0;
  int32_t CoupleLineInner2 = 0;
  int32_t CoupleLineOuter2 = 0;
  // The line of the first portion of the first and of the second occupant
  // when it is stock; 0 otherwise.
  int32_t CoupleFirstLine1 = 0;
  int32_t CoupleFirstLine2 = 0;
  // Portions listed for the first occupant.
  int32_t CouplePortionCount1 = 0;
  // [1..20] the first occupant's portions in listing order, [21..40] the
  // second's; [0] the number listed for the second occupant.
  std::array<int32_t, 2 * kCouplePortionLines + 1> CouplePortionByLine{};
  // The last line a click may act on.
  int32_t CoupleLastLine = 0;
};

inline TCouplingPage CouplingPage;

// Puts the page's painter, click and close actions into the info window's
// hooks.
void BindCouplingPage();

// Shows the coupling page for road modally, its pending loco couplings
// taken from the road; returns when the window has been closed.
void OpenCouplingPage(int32_t road);

// The page painter.
void DrawCouplingPage(int32_t road);
// Lists the chain from head with the marks between its portions, from
// column col of line line on (line advanced past it); answers the number of
// portions listed.
int32_t InfoListCouplingPortions(int32_t head, int32_t col, int32_t& line);
// The click handler: changes the coupling whose mark is on line
// InfoClickRow, then repaints.
void ToggleCouplingAtLine();
// On closing: the loco couplings the player changed are set, each with a
// 3-step countdown, and stock that now makes up passenger departures due
// within 10 minutes is formed into them.
void ApplyCouplingChanges();
