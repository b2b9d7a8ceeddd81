#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/colour.h"

// The last 16 messages of a game with their game times, shown on the info
// window's messages page. Entries are 1..16; entry 0 is unused.
struct TMessageHistoryEntry {
  std::array<int32_t, 17> MessageHistoryTime{};
  std::array<std::string, 17> MessageHistoryText{};
  // The entry written last; 0 before the first message of a game.
  int32_t MessageHistoryIndex = 0;
  friend bool operator==(const TMessageHistoryEntry&, const TMessageHistoryEntry&) = default;
};

inline TMessageHistoryEntry MessageHistory;

inline constexpr int kMessageHistorySize = 16;
inline constexpr int kMessageHistoryTextCapacity = 100;

inline constexpr platform::Colour kErrorRed{255, 40, 40};
inline constexpr platform::Colour kWarningYellow{255, 255, 72};
inline constexpr platform::Colour kBonusGreen{36, 255, 36};

void ReportError(const std::string& text);
void ReportWarning(const std::string& text);
void ReportBonus(const std::string& text);
void ShowRedStatusLine(const std::string& text);
void ShowYellowStatusLine(const std::string& text);
void ReportCompletionTime(int32_t n, const std::string& text);
void AddToMessageHistory(const std::string& text);
void ClearMessageHistory();

void ClearStatusLine();
void ClearMessageArea();
void RedrawMessageLines();

void DelayMs(int32_t ms);
void WaitForClickOrKey();
void ClearClick();

bool AskYesNo(const std::string& text);
void ShowFatalError(const std::string& text);

int32_t MaxOfTwo(int32_t a, int32_t b);
