#pragma once

#include <cstdint>
#include <string>

// Records found by their code or diagram number. Each answers the lowest
// record number that matches and 0 when none does; codes match as whole
// texts, case and blanks included.

int32_t FindLocoByDiagram(int32_t diagram);
int32_t FindDepartureByCode(const std::string& code);
int32_t FindArrivalByCode(const std::string& code);
int32_t FindTrafficByCode(const std::string& code);
