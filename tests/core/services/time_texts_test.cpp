/*
 * Tests the time texts: timetable times in a five-character form, step counts shown as minutes,
 * countdown wording, and writing a time at the text cursor. Times are minutes from midnight,
 * negative for the evening before and 1440 on for the next day, and each minute is three steps.
 */
#include "core/services/time_texts.h"

#include <gtest/gtest.h>

#include "core/services/text_screen.h"
#include "support/headless_screen.h"

namespace {

// The rule as it is laid down for times from 18.00 of the previous day on.
std::string TimetableTimeByTheRule(int32_t t) {
  // Negative times are shifted by 360 before dividing, so C++ truncation toward zero still gives
  // the right hour and minute from -360 on: -30 gives hour 330 / 60 - 6 = -1 and minute 330 % 60 =
  // 30, which shows as "11p30".
  int32_t hour = t < 0 ? (t + 360) / 60 - 6 : t / 60;
  const int32_t minute = t < 0 ? (t + 360) % 60 : t % 60;
  char mark = '.';
  // For example, 1440 + 780 gives hour 37, which becomes 13 marked '*' and then 1 through the
  // 12-hour fold below, giving " 1*00".
  if (hour >= 24) {
    hour -= 24;
    mark = '*';
  } else if (hour < 0) {
    hour += 12;
    mark = 'p';
  } else if (hour >= 12) {
    mark = 'p';
  }
  // Hour 12 stays 12, so 720 is "12p00", while 13 and above fold to 1 and above.
  if (hour > 12) hour -= 12;
  std::string text = FormatTwoDigits(hour);
  // A leading zero in the hour is shown as a blank, so 485 gives " 8.05".
  if (text[0] == '0') text[0] = ' ';
  return text + mark + FormatTwoDigits(minute);
}

TEST(FormatTimetableTimeTest, TimesOfTheDayBeforeAndAfter) {
  struct Case {
    int32_t t;
    const char* text;
  };
  const Case cases[] = {
      {0, " 0.00"},    {60, " 1.00"},   {485, " 8.05"},  {719, "11.59"},        {720, "12p00"},  {785, " 1p05"},
      {1439, "11p59"}, {1440, " 0*00"}, {1530, " 1*30"}, {1440 + 780, " 1*00"}, {2880, "12*00"}, {-30, "11p30"},
      {-1, "11p59"},   {-360, " 6p00"}, {-361, " 5p59"}, {-720, "12p00"},       {-721, "11.59"}, {-1440, " 0.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatTimetableTime(c.t, 5), c.text) << c.t;
}

TEST(FormatTimetableTimeTest, FollowsTheTimetableRuleOverTheWholeDayAndItsEdges) {
  // Every minute from -360 to 2880 must match the rule exactly, and ASSERT stops at the first
  // mismatch.
  for (int32_t t = -360; t <= 2880; ++t) ASSERT_EQ(FormatTimetableTime(t, 5), TimetableTimeByTheRule(t)) << t;
}

TEST(FormatTimetableTimeTest, EarlierEveningsNeverShowANegativeMinute) {
  // Below -360 the rule's shift leaves the time negative, so only the shape is checked: five
  // characters, with digits or blanks in the hour and minute places.
  for (int32_t t = -2000; t < -360; ++t) {
    const std::string text = FormatTimetableTime(t, 5);
    ASSERT_EQ(text.size(), 5u) << t;
    for (size_t i : {0u, 1u, 3u, 4u}) {
      ASSERT_TRUE(text[i] == ' ' || (text[i] >= '0' && text[i] <= '9')) << t << " gives " << text;
    }
  }
}

TEST(FormatTimetableTimeTest, IsCutToTheWidthAsked) {
  // Output is cut to the width given: zero or negative widths give an empty string, and widths
  // over five give all five characters.
  EXPECT_EQ(FormatTimetableTime(785, 3), " 1p");
  EXPECT_EQ(FormatTimetableTime(785, 0), "");
  EXPECT_EQ(FormatTimetableTime(785, -2), "");
  EXPECT_EQ(FormatTimetableTime(785, 9), " 1p05");
}

TEST(FormatStepsAsMinutesTest, StepsRoundUpToWholeMinutes) {
  struct Case {
    int32_t steps;
    int32_t maxLen;
    const char* text;
  };
  // Steps round up to whole minutes, so 4 give 2 and 28 give 10; minutes under 10 get a leading
  // blank, and the text is cut to maxLen from the end, so 298 steps (100 minutes) show "10" at
  // width 2.
  const Case cases[] = {
      {0, 2, " 0"},  {1, 2, " 1"},   {2, 2, " 1"},    {3, 2, " 1"},  {4, 2, " 2"},  {27, 2, " 9"},
      {28, 2, "10"}, {298, 2, "10"}, {298, 5, "100"}, {-3, 2, " 0"}, {-5, 2, "-1"}, {3, 1, " "},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatStepsAsMinutes(c.steps, c.maxLen), c.text) << c.steps;
}

// A countdown's minutes, rounded up as the player is told them and cut where
// a whole minute is meant, and its words.
TEST(StepsAndMinutesTest, ACountdownIsToldInWholeMinutes) {
  struct Case {
    int32_t steps;
    int32_t wholeMinutes;
    int32_t cutMinutes;
    const char* readyIn;
  };
  const Case cases[] = {
      {1, 1, 0, "Will be ready in 1 minute"},  {3, 1, 1, "Will be ready in 1 minute"},
      {4, 2, 1, "Will be ready in 2 minutes"}, {6, 2, 2, "Will be ready in 2 minutes"},
      {7, 3, 2, "Will be ready in 3 minutes"}, {360, 120, 120, "Will be ready in 120 minutes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    // StepsAsWholeMinutes rounds up (4 steps are 2) while StepsAsMinutesCut truncates (4 steps are
    // 1); the wording uses the rounded value and the singular for one minute, and StepsOfMinutes
    // converts back without changing the rounded value.
    EXPECT_EQ(StepsAsWholeMinutes(c.steps), c.wholeMinutes);
    EXPECT_EQ(StepsAsMinutesCut(c.steps), c.cutMinutes);
    EXPECT_EQ(ReadyInMinutesText(c.steps), c.readyIn);
    EXPECT_EQ(StepsAsWholeMinutes(StepsOfMinutes(c.wholeMinutes)), c.wholeMinutes);
  }
}

using WriteTimetableTimeTest = HeadlessScreenTest;

TEST_F(WriteTimetableTimeTest, WritesFiveCharactersAtTheCursor) {
  GotoCell(10, 4);
  WriteTimetableTime(485);
  WriteTimetableTime(1530);
  // Each call writes five characters and moves the cursor on, so two times fill ten cells from
  // column 10 and leave x at column 20's start.
  EXPECT_EQ(canvas().RowText(4, 10, 10), " 8.05 1*30");
  EXPECT_EQ(TextCursor.CursorX, (10 - 1 + 10) * TextScreen.CellWidth);
}

}  // namespace
