/*
 * Forwards repaint and game-menu requests to the window hooks; an unbound hook makes each a no-op.
 */
#include "ui/window_hooks.h"

void PaintMainWindow() {
  if (WindowHooks.Paint) WindowHooks.Paint();
}

void EnableGameMenus() {
  if (WindowHooks.SetGameMenusEnabled) WindowHooks.SetGameMenusEnabled(true);
}

void DisableGameMenus() {
  if (WindowHooks.SetGameMenusEnabled) WindowHooks.SetGameMenusEnabled(false);
}
