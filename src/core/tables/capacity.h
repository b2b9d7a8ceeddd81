#pragma once

#include <cstdint>

// Stops the program with a message naming the table when count records would
// not fit in its capacity. Every builder that appends to a fixed table calls
// it with the count the table would have after the append, so that bad day
// data can never write past a table.
void CheckCapacity(int32_t count, int32_t capacity, const char* what);
