/*
 * Resets seven global state groups to their default-constructed values, so each fuzz or test run
 * starts as a freshly started program.
 */
#include "core/game_state.h"

#include "core/input_state.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/shell_hooks.h"
#include "core/text_screen.h"

void ResetWholeState() {
  TextScreen = TTextScreen{};
  TextCursor = TTextCursor{};
  MessageHistory = TMessageHistoryEntry{};
  Input = TInputState{};
  Settings = TSettings{};
  Clock = TClock{};
  ShellHooks = TShellHooks{};
}
