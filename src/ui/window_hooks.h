#pragma once

#include <functional>

// What the screens and commands ask of the main window itself: repainting it,
// the game menus that are open only while the command cycle waits, the
// pop-up menu and the keyboard focus. The main window binds these when it is
// created; tests bind their own. An unbound hook does nothing.
struct TWindowHooks {
  // Repaints the main window now (its paint handler draws the screen that
  // ScreenMode and CurrentScreen name).
  std::function<void()> Paint;
  // Enables or disables Quit, Pause, Options, Save, Save As and ReLoad.
  std::function<void(bool enabled)> SetGameMenusEnabled;
  // Shows the pop-up menu at a point in screen pixels and returns once it
  // has closed; a chosen item has run its handler (which sets TargetRoad).
  std::function<void(int screenX, int screenY)> PopupMenu;
  // Gives the keyboard focus back to the main window's status panel.
  std::function<void()> FocusMainWindow;
};

inline TWindowHooks WindowHooks;

// The main window's paint handler, through the hook.
void PaintMainWindow();
void EnableGameMenus();
void DisableGameMenus();
