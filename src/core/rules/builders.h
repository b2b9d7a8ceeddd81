#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/tables/train_types.h"

// The builders the day data calls, with literal arguments, to fill the
// record tables of a new day: locos, departures, arrivals with their
// portions, traffic groups and loco-need events. Codes are resolved when the
// record that names them is added, so a builder finds only records added
// before it. Texts are cut to their fields' widths: codes 4, running numbers
// 5, sheds 3, origin and destination texts 11. A code of four blanks means
// none. Every builder stops the program rather than pass its table's
// capacity.

// The code of four blanks.
inline constexpr std::string_view kNoCode = "    ";

// ------------------------------------------------------------------ locos

// Appends a fit loco, nowhere yet. Sheds from "60A" to "64Z" (but "64C")
// face end 1; "63B" faces either way at random; every other shed end 2.
void AddLoco(int32_t diagram, uint8_t locoClass, const std::string& number, const std::string& shed);
// AddLoco with one of four running numbers, drawn until one no loco has.
void AddLocoChoosingNumber(int32_t diagram, uint8_t locoClass, const std::string& number1, const std::string& number2,
                           const std::string& number3, const std::string& number4, const std::string& shed);
// AddLoco with running number prefix + two digits base..base + range - 1,
// drawn until one no loco has.
void AddLocoNumberedInRange(int32_t diagram, uint8_t locoClass, const std::string& prefix, int32_t base, int32_t range,
                            const std::string& shed);
// A timed need of a pilot loco, moved at random from 10 minutes early to 9 late.
void AddLocoNeedEvent(int32_t time, int32_t place, int32_t diagram, int32_t level);

// ---------------------------------------------------- departures, arrivals

void AddDeparture(int32_t toPlace, int32_t hour, int32_t minute, int32_t fromPlace, const std::string& code,
                  const std::string& returnCode, const std::string& name, int32_t load, uint8_t type,
                  int32_t diagram);
void SetDepartureName(const std::string& code, const std::string& name);
// formation names the first portion: a code beginning with a digit (or any
// character up to '9') a departure, any other a traffic group; portion is
// its length. diagram 999 = no fixed loco yet, 0 = none.
void AddArrival(int32_t fromPlace, int32_t hour, int32_t minute, int32_t atPlace, const std::string& code,
                const std::string& formation, const std::string& name, int32_t coaches, int32_t portion,
                int32_t diagram, int32_t locoCond, uint8_t type);
// One more portion, at the tail of a running arrival's train.
void AddArrivalPortion(const std::string& arrivalCode, const std::string& formation, int32_t vehicles);
void SetArrivalName(const std::string& code, const std::string& name);
void AddTraffic(int32_t place, const std::string& code, const std::string& bookedTo, uint8_t type, int32_t vehicles);

// True when a departure with that code exists and has not gone.
bool DepartureStillToRun(const std::string& code);

// --------------------------------------------------------------- portions

// Appends a portion and links it to its traffic, its arrival's train and its
// departure's formation (each 0 = none); answers the new portion.
int32_t NewPortion(int32_t arrival, int32_t traffic, int32_t departure);
int32_t NewDeparturePortion(int32_t arrival, int32_t departure);
// p joins the tail of arrival a's train, coupled to the portion before it.
void AttachPortionToArrival(int32_t p, int32_t a);
// p goes forward with departure d, at the tail of its formation list (a
// traffic pseudo-departure keeps no list).
void AttachPortionToDeparture(int32_t p, int32_t d);
