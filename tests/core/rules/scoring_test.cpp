/*
 * Tests the scoring rules, which change Scoring.Score, post a message, play a sound and call the
 * ShellHooks.Scored hook when points are lost or gained. With Settings.LogOn they also write a
 * score log named from the sim code. The fixture makes a temporary directory the current one, so
 * GV47LOG.txt is created there, and sets the clock to 9.07. The log tests use Scoring.LogLineCount
 * to tell the first entry of a game, which replaces any old file, from later ones, which append.
 * They also cover failed writes, which either switch logging off or start a new file with a note.
 */
#include "core/rules/scoring.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/rules/game_reset.h"
#include "core/services/messages.h"
#include "core/services/settings.h"
#include "core/services/system.h"
#include "core/tables/game_state.h"
#include "core/tables/shell_hooks.h"
#include "support/headless_screen.h"
#include "support/temp_directory.h"

namespace {

class ScoringTest : public HeadlessScreenTest {
 protected:
  // GameTime counts minutes from midnight, so 9 * 60 + 7 = 547, which the log prints as "09.07".
  ScoringTest() : inTemp(temp.Path()) {
    SystemInfo.SimCode = "GV47";
    Clock.GameTime = 9 * 60 + 7;
  }

  // MessageHistoryIndex points at the newest entry, so this reads the message posted last.
  static std::string LastMessage() { return MessageHistory.MessageHistoryText[MessageHistory.MessageHistoryIndex]; }
  std::string Log() const { return ReadWholeFile(temp.File("GV47LOG.txt")); }
  bool LogExists() const { return std::filesystem::exists(temp.File("GV47LOG.txt")); }
  // Gives an empty string when no sound was played, so the check never reads back() of an empty
  // list.
  std::string LastSound() const { return platform.sound.Played().empty() ? "" : platform.sound.Played().back().path; }

  // temp is declared before inTemp, so the directory exists before it is made current and outlives
  // the scope that leaves it.
  TempDirectory temp;
  CurrentDirectoryScope inTemp;
};

TEST_F(ScoringTest, LosePointsTakesThemOffAndSaysSoInTheSingularOrPlural) {
  struct Case {
    int32_t n;
    const char* text;
  };
  // One point takes the singular word. The double space before 8.05 belongs to the reason text and
  // is kept as given.
  const Case cases[] = {
      {1, "You lose 1 point for delaying departure of  8.05 to Perth"},
      {2, "You lose 2 points for delaying departure of  8.05 to Perth"},
      {12, "You lose 12 points for delaying departure of  8.05 to Perth"},
  };
  // Losses add up across the cases: the score is -1, then -3, then -15.
  int32_t expectedScore = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    LosePoints(c.n, "delaying departure of  8.05 to Perth");
    expectedScore -= c.n;
    EXPECT_EQ(Scoring.Score, expectedScore);
    EXPECT_EQ(LastMessage(), c.text);
    EXPECT_EQ(LastSound(), platform.app.ProgramDir() + "snderror.wav");
  }
}

TEST_F(ScoringTest, GainPointsAddsThemWithABonusMessage) {
  GainPoints(1, "early departure");
  EXPECT_EQ(Scoring.Score, 1);
  EXPECT_EQ(LastMessage(), "You gain 1 point for early departure");
  EXPECT_EQ(LastSound(), platform.app.ProgramDir() + "sndbonus.wav");
  GainPoints(3, "picking up lost time on 1p05 to Glasgow");
  EXPECT_EQ(Scoring.Score, 4);
  EXPECT_EQ(LastMessage(), "You gain 3 points for picking up lost time on 1p05 to Glasgow");
}

TEST_F(ScoringTest, TheMessageIsCutTo79CharactersButTheLogKeepsTheWholeReason) {
  // With WaitOnError set, each message goes to a dialog box, and the box text is what is checked
  // here.
  Settings.LogOn = true;
  Settings.WaitOnError = true;
  const std::string reason =
      "using a loco with too little power for the load of the 10.15 express to Aberdeen via Perth and Forfar";
  LosePoints(2, reason);
  GainPoints(2, reason);
  ASSERT_EQ(platform.dialogs.Calls().size(), 2u);
  // Only the first 79 characters of each message reach the box.
  const std::string lost = ("You lose 2 points for " + reason).substr(0, 79);
  const std::string gained = ("You gain 2 points for " + reason).substr(0, 79);
  EXPECT_EQ(platform.dialogs.Calls()[0].text, lost);
  EXPECT_EQ(platform.dialogs.Calls()[1].text, gained);
  // Each log line is the clock time, a space, the points right-aligned in five characters, a space
  // and the full reason.
  EXPECT_EQ(Log(), "Score log for GV47\r\n09.07    -2 " + reason + "\r\n09.07     2 " + reason + "\r\n");
}

TEST_F(ScoringTest, PenaliseRouteNotClearLogsBeforeItShowsTheBox) {
  Settings.LogOn = true;
  Settings.WaitOnError = true;
  Scoring.Score = 10;
  std::string logWhileShown;
  // The callback runs while the box is up, so it captures the log as it stands before the box is
  // dismissed.
  platform.dialogs.WhileShown([&] { logWhileShown = Log(); });
  PenaliseRouteNotClear();
  // A route not clear costs exactly one point: 10 becomes 9.
  EXPECT_EQ(Scoring.Score, 9);
  ASSERT_EQ(platform.dialogs.Calls().size(), 1u);
  EXPECT_EQ(platform.dialogs.Calls()[0].text, "That route is not clear");
  EXPECT_EQ(platform.dialogs.Calls()[0].kind, platform::BoxKind::Error);
  EXPECT_EQ(logWhileShown, "Score log for GV47\r\n09.07    -1 route not clear\r\n");
}

TEST_F(ScoringTest, WarnNotPossibleCostsNothingAndIsNotLogged) {
  Settings.LogOn = true;
  Scoring.Score = 5;
  WarnNotPossible();
  EXPECT_EQ(Scoring.Score, 5);
  EXPECT_EQ(LastMessage(), "That isn't possible");
  EXPECT_FALSE(LogExists());
  EXPECT_EQ(Scoring.LogLineCount, 0);
  EXPECT_TRUE(platform.sound.Played().empty());
}

// The picture tool fails its scripted day on any loss, so every way points
// go, a route not clear among them, must reach the hook, log or no log, and a
// warning that costs nothing must not.
TEST_F(ScoringTest, EveryGainAndLossReachesTheScoredHookWithTheLogOff) {
  std::vector<std::pair<int32_t, std::string>> scored;
  // The hook captures a local vector by reference and sits in a global, so it is reset before that
  // vector goes out of scope.
  ShellHooks.Scored = [&scored](int32_t points, const std::string& reason) { scored.emplace_back(points, reason); };
  LosePoints(2, "delaying departure of  0.18 to Aberdeen");
  GainPoints(2, "using 65B LM 5 loco on 0.18 Aberdeen");
  PenaliseRouteNotClear();
  WarnNotPossible();
  ShellHooks = TShellHooks{};
  const std::vector<std::pair<int32_t, std::string>> expected = {
      {-2, "delaying departure of  0.18 to Aberdeen"},
      {2, "using 65B LM 5 loco on 0.18 Aberdeen"},
      {-1, "route not clear"},
  };
  EXPECT_EQ(scored, expected);
  EXPECT_FALSE(LogExists());
}

TEST_F(ScoringTest, WithLogOffNoFileIsTouched) {
  // A leftover file shows that, with logging off, neither the first entry nor an append
  // (LogLineCount 4) writes to it.
  WriteWholeFile(temp.File("GV47LOG.txt"), "an older game's log\r\n");
  LosePoints(3, "late");
  Scoring.LogLineCount = 4;
  GainPoints(1, "early");
  LogScore(7, "direct");
  EXPECT_EQ(Log(), "an older game's log\r\n");
  EXPECT_EQ(Scoring.LogLineCount, 4);
  std::filesystem::remove(temp.File("GV47LOG.txt"));
  LogScore(7, "direct");
  EXPECT_FALSE(LogExists());
}

TEST_F(ScoringTest, TheFirstEntryOfAGameReplacesTheLogAndLaterOnesAppend) {
  Settings.LogOn = true;
  // LogLineCount is 0, so this older game's log is overwritten rather than extended.
  WriteWholeFile(temp.File("GV47LOG.txt"), "Score log for GV47\r\n23.50    -9 yesterday\r\n");
  LogScore(-3, "delaying departure");
  EXPECT_EQ(Scoring.LogLineCount, 1);
  Clock.GameTime = 13 * 60 + 15;
  LogScore(4, "good working");
  // 1440 + 40 is the next day's 00.40. Earlier, 13 * 60 + 15 = 795 gave "01p15". The six-digit
  // 123456 overflows the five-character field and widens the line.
  Clock.GameTime = 1440 + 40;
  LogScore(123456, "a great many");
  EXPECT_EQ(Scoring.LogLineCount, 3);
  EXPECT_EQ(Log(),
            "Score log for GV47\r\n"
            "09.07    -3 delaying departure\r\n"
            "01p15     4 good working\r\n"
            "00.40 123456 a great many\r\n");
}

TEST_F(ScoringTest, ALogThatCannotBeCreatedSwitchesLoggingOff) {
  Settings.LogOn = true;
  // A directory with the log's name makes creating the file fail.
  std::filesystem::create_directory(temp.File("GV47LOG.txt"));
  LosePoints(1, "late");
  EXPECT_EQ(MessageHistory.MessageHistoryText[1], "You lose 1 point for late");
  EXPECT_EQ(MessageHistory.MessageHistoryText[2], "Unable to write log file - disk may be full or write-protected");
  EXPECT_FALSE(Settings.LogOn);
  // The entry is still counted even though it was never written.
  EXPECT_EQ(Scoring.LogLineCount, 1);
  EXPECT_TRUE(std::filesystem::is_directory(temp.File("GV47LOG.txt")));
  // Logging stays off.
  LosePoints(1, "late");
  EXPECT_EQ(Scoring.LogLineCount, 1);
  // The second loss adds only its own message at index 3 and no new error, because logging is now
  // off.
  EXPECT_EQ(MessageHistory.MessageHistoryIndex, 3);
}

TEST_F(ScoringTest, AResumedGameWhoseLogIsGoneStartsANewOneWithANote) {
  Settings.LogOn = true;
  // A nonzero count means a resumed game that expects to append, but no log exists. The new file's
  // first entry carries no clock time.
  Scoring.LogLineCount = 12;
  LogScore(-3, "delaying departure");
  EXPECT_EQ(LastMessage(), "Unable to write to existing log file - creating new file");
  EXPECT_TRUE(Settings.LogOn);
  EXPECT_EQ(Scoring.LogLineCount, 13);
  EXPECT_EQ(Log(),
            "Score log for GV47\r\n"
            "New log file - original file for saved game not found\r\n"
            "   -3 delaying departure\r\n");
  LogScore(2, "good working");
  EXPECT_EQ(Log(),
            "Score log for GV47\r\n"
            "New log file - original file for saved game not found\r\n"
            "   -3 delaying departure\r\n"
            "09.07     2 good working\r\n");
}

TEST_F(ScoringTest, ALogThatRefusesAnEntryIsKeptNotReplaced) {
  Settings.LogOn = true;
  Scoring.LogLineCount = 5;
  // Something of the log's name that cannot be appended to.
  std::filesystem::create_directory(temp.File("GV47LOG.txt"));
  WriteWholeFile(temp.File("GV47LOG.txt") / "kept", "x");
  LogScore(-1, "route not clear");
  EXPECT_EQ(LastMessage(), "Unable to write to existing log file");
  EXPECT_TRUE(Settings.LogOn);
  EXPECT_EQ(Scoring.LogLineCount, 6);
  EXPECT_TRUE(std::filesystem::exists(temp.File("GV47LOG.txt") / "kept"));
}

TEST_F(ScoringTest, WhenTheLogCanNeitherBeFoundNorMadeLoggingStops) {
  Settings.LogOn = true;
  Scoring.LogLineCount = 2;
  const std::filesystem::path gone = temp.File("gone");
  std::filesystem::create_directory(gone);
  {
    // Removing the directory while it is current leaves no place where the log can be found or
    // created, so both messages follow.
    CurrentDirectoryScope inGone(gone);
    std::filesystem::remove(gone);
    LogScore(-1, "route not clear");
  }
  EXPECT_EQ(MessageHistory.MessageHistoryText[1], "Unable to write to existing log file - creating new file");
  EXPECT_EQ(MessageHistory.MessageHistoryText[2], "Unable to write log file - disk may be full or write-protected");
  EXPECT_FALSE(Settings.LogOn);
  EXPECT_EQ(Scoring.LogLineCount, 3);
}

TEST(DifficultyAdjustedPenaltyTest, EasierLevelsTakeOffMore) {
  // Difficulty is global session state, so it is reset before and after the cases.
  ResetWholeState();
  struct Case {
    int32_t level, p, adjusted;
  };
  // Lower levels take more off: a penalty of 1 is -1 at levels 5 and 10, 0 at 15 and 20, and 1 at
  // 25. A penalty of 0 stays 0.
  const Case cases[] = {
      {5, 1, -1}, {10, 1, -1}, {15, 1, 0}, {20, 1, 0}, {25, 1, 1}, {5, 7, 5}, {20, 7, 6}, {25, 7, 7}, {25, 0, 0},
  };
  for (const Case& c : cases) {
    Session.DifficultyLevel = c.level;
    EXPECT_EQ(DifficultyAdjustedPenalty(c.p), c.adjusted) << "level " << c.level << " penalty " << c.p;
  }
  ResetWholeState();
}

TEST(FormatClockTimeTest, TheTwelveHourClockOfTheLog) {
  ResetWholeState();
  struct Case {
    int32_t t;
    const char* text;
  };
  // Times wrap by 1440 minutes, so negative times count back from midnight: -30 gives "11p30". A
  // dot marks the morning and "p" the afternoon, starting at 720 ("12p00"). For example, 795 is
  // 13.15, printed "01p15".
  const Case cases[] = {
      {0, "00.00"},    {30, "00.30"},  {485, "08.05"},  {719, "11.59"},  {720, "12p00"},
      {750, "12p30"},  {795, "01p15"}, {1439, "11p59"}, {1440, "00.00"}, {1480, "00.40"},
      {2880, "00.00"}, {-1, "11p59"},  {-30, "11p30"},  {-60, "11p00"},  {-1440, "00.00"},
  };
  for (const Case& c : cases) {
    Clock.GameTime = c.t;
    EXPECT_EQ(FormatClockTime(), c.text) << c.t;
  }
  ResetWholeState();
}

}  // namespace
