#pragma once

#include <cstdint>

#include "core/tables/game_state.h"

// The alert scan: looks over the whole layout for what needs the player's
// attention, gives each diagram screen an alert level (which colours its
// key) and sets the notify, normal and urgent flags from which the game loop
// picks a sound. Work at a level above 1, or any flag while the clock runs
// fast, ends the fast running.
//
// Apart from the fast running and PlaceHoldCount, the only state the scan
// changes is the readiness of departures standing at their place, which it
// retests as the step does; everything else it only asks.

// Recomputes the levels and AlertNotify from nothing (AlertNormal and
// AlertUrgent are only set; the game loop clears them). Only a scan with
// counting adds to PlaceHoldCount, so that the once-per-pass scan, and not
// the one after every command, measures how long an overdue arrival waits.
void ScanAlerts(bool counting);

// Raises the screen's level to level when that is higher; a raise above 1
// ends the fast running.
void RaiseScreenAlert(int32_t screen, int32_t level);
