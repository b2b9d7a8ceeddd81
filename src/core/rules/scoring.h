#pragma once

#include <cstdint>
#include <string>

// Every rule that costs or earns points goes through LosePoints and
// GainPoints: they change the score, tell the player and log the event.

// Message lines are cut to this many characters; the log keeps the whole reason.
inline constexpr size_t kScoreMessageLength = 79;

// Score -= n; "You lose n point(s) for " + reason as an error; logged as -n.
void LosePoints(int32_t n, const std::string& reason);
// Score += n; "You gain n point(s) for " + reason as a bonus; logged as n.
void GainPoints(int32_t n, const std::string& reason);

// A move whose route is blocked: one point, logged before the message shows.
void PenaliseRouteNotClear();
// A move the layout cannot make or the rules forbid: a warning, no points.
void WarnNotPossible();
// A command on a road (section) that is still busy with the last one, as its
// timer shows: a warning, no points.
void WarnOneActionAtATime();

// A lateness penalty eased by the level: 2 less at levels 5 and 10, 1 less at
// 15 and 20, unchanged at 25. The caller decides what a result of 0 or less means.
int32_t DifficultyAdjustedPenalty(int32_t p);

// GameTime on the 12-hour clock of the score log: "08.05", "00.30",
// "12p30", "01p15"; the next morning starts again at "00.00".
std::string FormatClockTime();

// The score log's file, in the current directory: SimCode + "LOG.txt".
std::string ScoreLogFileName();

// Writes one gain (points > 0) or loss (points < 0) to the score log when the
// Log setting is on. The first entry of a game starts a new log.
void LogScore(int32_t points, const std::string& reason);
