#pragma once

#include <cstdint>

// Queries over the physical chain of portions (PortionNextInChain).

// The number of portions from p to the tail; 0 for p = 0.
int32_t PortionChainCount(int32_t p);

// The last portion of p's chain; 0 for p = 0.
int32_t PortionChainTail(int32_t p);
