#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The one-line texts from which the command cycle describes what stands on
// the road the player has selected (a departure, a train that runs through,
// a chain of portions, traffic being worked), and the labels of the main
// window's status panel. Every text is written at the text cursor in the
// current colours and leaves the cursor after it, so that callers can string
// them together with their own words.

// The text of portion p: the traffic it carries while not yet ready, and the
// departure it goes forward with.
void WritePortionLine(int32_t p);
// Portion p and the rest of its chain: the next portion, or the number of
// portions between and the chain's tail.
void WritePortionChainSummary(int32_t p);
// "high priority traffic" or "low priority traffic": what a traffic
// pseudo-departure d stands for.
std::string PriorityTrafficText(int32_t d);
// Traffic -x (x < 0) or departure x (x > 0) in short form; nothing for 0.
void WriteItemShort(int32_t x);
void WriteDepartureLine(int32_t d);
// Departure d as the start of a through working: its final destination and
// its next stop; WriteDepartureLine when it starts none.
void WriteThroughDepartureLine(int32_t d);
// Traffic t and how its loading or unloading goes.
void WriteTrafficStatus(int32_t t);

// The captions of the status panel's labels (and whether the slower-speed
// button shows), as UpdateStatusLabels last set them. The main window lays
// the labels out and shows these texts; the starting values are those of the
// window before a game starts.
struct TStatusPanel {
  // "Speed", or "Single" in single-step mode.
  std::string Label1 = "Speed";
  // "x " and the speed factor, or "Step".
  std::string Label2 = "x 4";
  // The clock: timetable time, a blank and the minute-progress dots.
  std::string Label4 = "08.00";
  // "Points gained:" or "Points lost:  ".
  std::string Label5 = "Points gained:";
  // The size of the score, right-aligned in 3 characters.
  std::string Label6 = "0";
  // Button1, the slower-speed button, only while the clock runs.
  bool Button1Visible = true;
};

inline TStatusPanel StatusPanel;

// Speed 1..8 as the factor the panel shows (entry 0 unused).
inline constexpr std::array<std::string_view, 9> SpeedFactorText = {"", "20", "10", "7", "5", "4", "3", "2", "1"};

// Sets the captions of StatusPanel from the clock, the speed and the score.
void UpdateStatusLabels();
