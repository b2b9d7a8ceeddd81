#pragma once

#include <cstdint>
#include <vector>

// Seven pages of the info window (the coupling page has its own file): the
// details of a departure or an arrival, the locos on a road, what stands on
// a road, where a loco is, the recent messages and the forthcoming duties of
// the locos at a shed. Each painter draws its page afresh from the game
// state: it sets the window's caption, clears the page and lays it out with
// the info text writers.

struct TInfoPages {
  // The departure (departure-details page) or arrival (arrival-details page)
  // to show.
  int32_t InfoShownDepOrArr = 0;
  // The loco shown on the loco-location page.
  int32_t InfoShownLoco = 0;
};

inline TInfoPages InfoPages;

// CurrentRoad values of the two roster boards, read by the shed-duties page.
inline constexpr int32_t kShoreRoadRosterBoard = 700;
inline constexpr int32_t kBurghmuirRosterBoard = 701;

// Puts the page painters (the coupling page's too) into the info window's
// hooks; once, at start-up.
void BindInfoPages();

// Each opener sets the item and the page, shows the window modally and
// returns when it has been closed.
void OpenDepartureDetails(int32_t departure);
void OpenArrivalDetails(int32_t arrival);
void OpenLocoLocation(int32_t loco);
void OpenRecentMessages();

// The page painters, called by the window's paint handler.
void DrawDepartureDetailsPage();
// Sets LocoFacing False for a loco arriving from Inverness or Perth: the one
// change any page makes to the game state.
void DrawArrivalDetailsPage();
void DrawRoadLocosPage(int32_t road);
void DrawRoadContentsPage(int32_t road);
void DrawLocoLocationPage();
void DrawRecentMessagesPage();
// For the roster board in CurrentRoad (700 Shore Road, else Burghmuir).
void DrawShedDutiesPage();

// One entry of the shed-duties page.
struct TShedDuty {
  int32_t Departure = 0;
  // The departure is the duty of a loco booked to it as pilot.
  bool Pilot = false;
  bool operator==(const TShedDuty&) const = default;
};

// The next duty of every loco on the roads of the shed of board (700 or
// 701), each departure once, in ascending departure order, at most 60.
std::vector<TShedDuty> ShedDutyList(int32_t board);
