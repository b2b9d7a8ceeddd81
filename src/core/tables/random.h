#pragma once

#include <cstdint>

// The game's one random generator. Written out here rather than taken from
// the standard library so that a seed gives the same draws on every machine.

// A draw uniform over 0..n - 1; 0 when n <= 0.
int32_t Random(int32_t n);

// Starts the sequence from seed. The game seeds once, from the wall clock
// (SeedRandomFromTimeOfDay); tests seed with a fixed number.
void SeedRandom(uint64_t seed);
void SeedRandomFromTimeOfDay();

// Where the sequence stands, to be put back where it stood: the check of
// what the step passed over puts back what a road's step drew.
uint64_t RandomState();
void SetRandomState(uint64_t state);
