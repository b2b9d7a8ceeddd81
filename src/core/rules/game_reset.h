#pragma once

// The resets of the whole game reach every room of the core (the clock,
// the messages, the text screen, the speed-up), so they sit above them all.

// Puts the state into its start-of-program form for a game: seeds the random
// generator, clears the alerts and the message history, selects the Middle
// screen and the normal colours, and sets the clock, level, score, loco
// sentinel and timers. The record counts are left alone: the new-day set-up
// and the saved-game reader fill the tables.
void InitGameState();

// Puts every global of the game (tables, clock, settings, text screen,
// message history, input flags and the random generator) back to its
// start-of-program form, as at program start. For tests and for nothing else:
// the game itself starts once.
void ResetWholeState();
// The record tables of a day (arrivals to returning locos) empty again, so
// that a test can build one day after another.
void ResetDayTables();
