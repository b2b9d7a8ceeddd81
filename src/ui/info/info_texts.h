#pragma once

#include <cstdint>

// The writers the info pages are built from, each describing one thing on
// the info window's canvas: a loco (tag, class and shed, where it is, its
// condition, its next duties), a portion, a chain of portions, a departure
// (one line, or in detail with its locos, what it is formed from and what it
// becomes), a traffic group. Each writes at the info cursor unless it says
// otherwise. Writers that may take several lines get the page's line
// counter by reference and advance it; they place the cursor with
// InfoGotoColRow(column, line), and an indent is a column number.

struct TInfoTexts {
  // While set, InfoWriteDepartureLine leaves out "part of " (the
  // departure-details page sets it for its own drawing).
  bool InfoHidePartOf = false;
  // The loco of the arrival that wholly forms the departure being described,
  // when that arrival runs the same way as the departure; else 0. Set at the
  // start of every InfoWriteDepartureDetail.
  int32_t InfoThroughLoco = 0;
};

inline TInfoTexts InfoTexts;

// The five-character timetable time.
void InfoWriteTime(int32_t t);

// The seven-cell loco tag of the diagrams: facing glyph, running number,
// condition letter; seven blanks for no loco (0) or no fixed loco yet (999).
// Leaves the heading scheme selected.
void InfoWriteLocoTag(int32_t loco);
// The tag, class and shed on navy, then a blank in the normal scheme.
void InfoWriteLocoSummary(int32_t loco);

// The first departure after start (0: from the first) that loco is booked to
// work and that has not started to leave; a pilot duty only while it has not
// ended (its minutes from DepTime, or until midnight without a length).
// 0 when there is none.
int32_t NextTrainDutyOfLoco(int32_t start, int32_t loco);
// The first departure after start that loco is booked to assist as pilot and
// that has not started to leave; 0 when none.
int32_t NextPilotDutyOfLoco(int32_t start, int32_t loco);
// Duty d as " Next duty: " and the trip (with "Pilot " when the loco is
// booked to it as pilot), or for a pilot duty " Shunter at " the place and
// until when, its time first only while the duty is still to start.
void InfoWriteNextDuty(int32_t d, bool pilot);
// The loco's next duty today and, after a trip within the layout, the one
// after it on the next line from column 21.
void InfoWriteLocoNextDuties(int32_t loco);
// ", ready in n minutes", or ", not ready today" when the work outlasts the day.
void InfoWriteLocoReadyIn(int32_t loco);
// What the loco's condition means on road: being serviced, repaired, coaled
// or watered there, or what it still needs.
void InfoWriteLocoCondition(int32_t loco, int32_t road);
// Where the loco is: on an approach, on a road (with its condition on the
// next line from column 10 when it is not fit), arriving with a late train,
// or not in the area.
void InfoWriteLocoPosition(int32_t loco, int32_t& line);
// Where the portion stands: "in " or "approaching " and the road or place.
void InfoWritePortionPosition(int32_t portion);

// One line for departure d.
void InfoWriteDepartureLine(int32_t d);
// Departure d over several lines from column indent. At indent 2 (the
// departure-details page) with its name, locos and what it is formed from;
// with withBecoming, what it becomes when it comes back, following quick
// returns five levels deep.
void InfoWriteDepartureDetail(int32_t d, int32_t indent, int32_t& line, bool withBecoming);
// One line per portion of d's formation list, at column indent + 4.
void InfoWriteFormedFrom(int32_t d, int32_t indent, int32_t& line);
// Traffic t and how its work goes; with withWillForm, the departure it will
// form on the next line.
void InfoWriteTrafficDetail(int32_t t, int32_t indent, int32_t& line, bool withWillForm);
// item > 0 departure item in detail, item < 0 traffic -item, 0 empty stock.
void InfoWriteItemDetail(int32_t item, int32_t indent, int32_t& line, bool withBecoming);
// One line for portion p: its traffic while not ready, the departure it
// goes forward with.
void InfoWritePortionLine(int32_t p);
// Portion p and, with all, the rest of its chain one per line at column
// col; else how many portions follow it.
void InfoWritePortionChain(int32_t p, int32_t col, int32_t& line, bool all);
// The departure d that arrival a becomes and the locos it needs, from the
// cursor and then at column indent + 4; the cursor ends at column indent + 4
// of the line after. The caller's line counter is not advanced.
void InfoWriteLocoRequired(int32_t a, int32_t d, int32_t indent, int32_t line);
