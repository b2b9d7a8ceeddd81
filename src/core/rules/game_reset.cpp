/*
 * Three resets of the global game state. InitGameState writes single fields in place for a new
 * game and leaves the record tables as they are. ResetDayTables replaces each day record table
 * with a default-constructed one, and ResetWholeState does that first and then replaces every
 * other global the same way. ResetWholeState ends by seeding the generator with the fixed value 0,
 * so every run after it draws the same sequence, while InitGameState seeds from the time of day.
 */
#include "core/rules/game_reset.h"

#include "core/rules/speed_up.h"
#include "core/services/messages.h"
#include "core/services/settings.h"
#include "core/services/system.h"
#include "core/services/text_screen.h"
#include "core/tables/game_state.h"
#include "core/tables/input_state.h"
#include "core/tables/random.h"
#include "core/tables/shell_hooks.h"

void InitGameState() {
  SeedRandomFromTimeOfDay();

  Alerts.AlertNormal = false;
  Alerts.ScreenAlertLevel.fill(alNone);
  Loop.CurrentScreen = arMiddle;
  Loop.WindowHelpContext = kContentsHelpContext;

  UseNormalColours();

  Clock.StepsLeftInMinute = 3;
  Session.DifficultyLevel = 5;
  Clock.SessionStartTime = 0;
  Clock.SessionOver = false;
  Scoring.Score = 0;
  // GameTime starts at -1, below the session start of 0, and the session ends at minute 1440.
  Clock.GameTime = -1;
  Clock.SessionEndTime = 1440;

  // Any lookup through a loco field that holds 0 yields class 0 ("Any") and a blank shed.
  Locos.LocoClass[0] = 0;
  // Slot 0 is written here rather than left to the tables, since the new-day set-up fills only the
  // real locos.
  Locos.LocoShed[0] = "   ";

  RouteElements.ElementTimer.WriteAll(0);

  CancelSpeedUp();
  Clock.StepRequested = false;

  ClearMessageHistory();

  RouteElements.StaffTimer[1] = 0;
  Clock.SkipNextStep = false;
  ReturningLocos.ReturningLocoCount = 0;
}

void ResetDayTables() {
  Arrivals = TArrivals{};
  Departures = TDepartures{};
  TrafficGroups = TTrafficGroups{};
  Portions = TPortions{};
  Roads = TRoads{};
  RouteElements = TRouteElements{};
  Locos = TLocos{};
  Places = TPlaces{};
  LocoNeeds = TLocoNeedEvents{};
  LightEngineDeps = TLightEngineDeps{};
  ReturningLocos = TReturningLocos{};
}

void ResetWholeState() {
  ResetDayTables();
  NamedTrains = TNamedTrains{};
  Clock = TClock{};
  Session = TSession{};
  Scoring = TScoring{};
  Alerts = TAlerts{};
  Loop = TLoopFlags{};
  MoveCommand = TMoveCommand{};
  MoveFlags = TMoveFlags{};

  SystemInfo = TSystemInfo{};
  Settings = TSettings{};
  SettingsFileReadWhole = true;
  TextScreen = TTextScreen{};
  TextCursor = TTextCursor{};
  MessageHistory = TMessageHistoryEntry{};
  Input = TInputState{};
  ShellHooks = TShellHooks{};
  SeedRandom(0);
}
