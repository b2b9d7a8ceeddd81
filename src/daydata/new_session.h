#pragma once

#include <cstdint>

// Turns the new-game choices (DayKind, DifficultyLevel) into a complete day.
// Expects the state of a freshly started program: InitGameState,
// InitAllPlaceArrivals and BuildRoadTable have run, and the clock reads 0.
void SetUpNewSession();

// One origin place's passenger and freight queues made ready for the day.
void PreparePlaceArrivals(int32_t place);

// Adds a booked light-engine departure that nothing forms to the reminder
// list, unless it is a pilot duty.
void NoteUnformedLightEngine(int32_t departure);
