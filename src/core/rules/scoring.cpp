#include "core/rules/scoring.h"

#include <filesystem>

#include "core/services/messages.h"
#include "core/services/settings.h"
#include "core/services/system.h"
#include "core/services/text_screen.h"
#include "core/tables/game_state.h"
#include "core/tables/shell_hooks.h"
#include "platform/text_file.h"

namespace {

std::string PointsMessage(const char* verb, int32_t n, const std::string& reason) {
  std::string text = std::string("You ") + verb + " " + std::to_string(n) + " point";
  if (n > 1) text += "s";
  text += " for " + reason;
  if (text.size() > kScoreMessageLength) text.resize(kScoreMessageLength);
  return text;
}

int32_t FloorDiv(int32_t a, int32_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }
int32_t FloorMod(int32_t a, int32_t b) { return a - FloorDiv(a, b) * b; }

// Replaces the log with one holding only its heading, left open for writing.
// False, with logging switched off, when the file cannot be created.
bool CreateScoreLog(platform::TextFile& log) {
  log.Rewrite(ScoreLogFileName());
  log.WriteLn("Score log for " + SystemInfo.SimCode);
  if (log.IOResult() == platform::TextFile::kOk) return true;
  log.Close();
  log.IOResult();
  ReportError("Unable to write log file - disk may be full or write-protected");
  Settings.LogOn = false;
  return false;
}

void WritePointsAndReason(platform::TextFile& log, int32_t points, const std::string& reason) {
  log.WriteInt(points, 5);
  log.WriteLn(" " + reason);
}

// True when the entry reached the file.
bool FinishEntry(platform::TextFile& log) {
  // A full disk may only show when the buffered line is flushed.
  log.Close();
  return log.IOResult() == platform::TextFile::kOk;
}

}  // namespace

void LosePoints(int32_t n, const std::string& reason) {
  Scoring.Score -= n;
  ReportError(PointsMessage("lose", n, reason));
  LogScore(-n, reason);
}

void GainPoints(int32_t n, const std::string& reason) {
  Scoring.Score += n;
  ReportBonus(PointsMessage("gain", n, reason));
  LogScore(n, reason);
}

void PenaliseRouteNotClear() {
  Scoring.Score -= 1;
  LogScore(-1, "route not clear");
  ReportError("That route is not clear");
}

void WarnNotPossible() { ReportWarning("That isn't possible"); }

void WarnOneActionAtATime() { ReportWarning("Only one action at a time per section, please"); }

int32_t DifficultyAdjustedPenalty(int32_t p) { return p - (30 - Session.DifficultyLevel) / 10; }

std::string FormatClockTime() {
  const int32_t t = Clock.GameTime;
  // Floor division, so that a time before midnight reads as the previous
  // evening instead of giving a negative minute.
  int32_t h = FloorMod(FloorDiv(t, 60), 24);
  const char separator = h <= 11 ? '.' : 'p';
  if (h > 12) h -= 12;
  return FormatTwoDigits(h) + separator + FormatTwoDigits(FloorMod(t, 60));
}

std::string ScoreLogFileName() { return SystemInfo.SimCode + "LOG.txt"; }

void LogScore(int32_t points, const std::string& reason) {
  if (ShellHooks.Scored) ShellHooks.Scored(points, reason);
  if (!Settings.LogOn) return;
  platform::TextFile log;
  bool written = false;
  bool attempted = true;
  if (Scoring.LogLineCount == 0) {
    attempted = CreateScoreLog(log);
  } else {
    log.Append(ScoreLogFileName());
  }
  if (attempted) {
    log.Write(FormatClockTime() + " ");
    WritePointsAndReason(log, points, reason);
    written = FinishEntry(log);
  }
  if (attempted && !written) {
    std::error_code ec;
    if (std::filesystem::exists(ScoreLogFileName(), ec)) {
      // The log is there but refuses the line (a full disk, a lock): keep
      // what it holds rather than replace a whole game's log.
      ReportError("Unable to write to existing log file");
    } else {
      ReportError("Unable to write to existing log file - creating new file");
      if (CreateScoreLog(log)) {
        log.WriteLn("New log file - original file for saved game not found");
        WritePointsAndReason(log, points, reason);
        FinishEntry(log);
      }
    }
  }
  log.Close();
  log.IOResult();
  ++Scoring.LogLineCount;
}
