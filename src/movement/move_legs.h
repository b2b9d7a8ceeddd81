#pragma once

#include <cstdint>
#include <span>

// The timed legs of a player's move. The area move routines start one leg
// per road of the chosen way, in route order, once every element of the way
// is free and every intermediate road clear; the command in hand
// (MoveCommand) and the flags move validation left (MoveFlags) say what
// moves and how.
//
// A leg gives its route elements their countdowns and sets the timers of
// its two roads. What moves is written into the to-road's approach entry
// (to + 254), from which the road state machine lands it when the to-road's
// timer runs out; on the first leg the from-road's approach entry lists the
// locos that leave it and what stays behind. On the way the leg offers a
// light engine for a booked working (or charges for an unbooked one),
// rewards overtaking a slower train, announces what an arriving loco will
// need, and turns a departure taken out of its place into a leaving train.
//
// StartMove changes the command in hand as the leg requires, so that the
// next leg starts from where this one ends: MovingLocoSlot becomes the
// loco's slot on the to-road, MovingLoco and SecondLoco may change places,
// and LocoCoupled follows a light engine that ends its journey or takes a
// booked working.

// A leg times at most this many route elements.
inline constexpr int32_t kMaxLegElements = 24;

// Starts the leg from road from to road to (both 1..254) over elements in
// running order; the list ends at its first 0 (or after kMaxLegElements).
void StartMove(int32_t from, int32_t to, std::span<const int32_t> elements);

// StartMove over up to four elements; 0 for those not needed.
void StartMove4(int32_t from, int32_t to, int32_t e1, int32_t e2, int32_t e3, int32_t e4);

// StartMove over up to sixteen elements (the colliery branch's single line).
void StartMove16(int32_t from, int32_t to, int32_t e1, int32_t e2, int32_t e3, int32_t e4, int32_t e5, int32_t e6,
                 int32_t e7, int32_t e8, int32_t e9, int32_t e10, int32_t e11, int32_t e12, int32_t e13, int32_t e14,
                 int32_t e15, int32_t e16);
