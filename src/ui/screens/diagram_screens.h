#pragma once

#include <cstdint>
#include <string>

// The five diagram screens of the layout, each drawn whole at fixed cells from
// its area's track plan and the game state: status labels, title, links,
// fixed texts, grey bars, the key legend, then the track and road cells.

void DrawNorthScreen();
void DrawMiddleScreen();
void DrawSouthScreen();
void DrawJunctionScreen();
void DrawCollieriesScreen();

// The screen of an area 0 North .. 4 Collieries.
void DrawDiagramScreen(int32_t screen);

// Rows 27 to 29: "Press:", the five screen keys by alert level, the command keys.
void DrawKeyLegend();
void DrawAvailabilityLabel(int32_t staff, int32_t col, int32_t row, const std::string& label);
