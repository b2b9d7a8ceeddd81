#pragma once

#include <functional>
#include <string>

#include "platform/canvas.h"
#include "platform/input_sink.h"
#include "platform/window.h"

namespace platform {

// The items of the main window's menu bar: "&Game" (Save Ctrl+S, Save As F12,
// Pause, ReLoad F3, Quit), "&Options", and "&Help" (Context F1, Introduction,
// Topics, Locos, Bonuses, About).
enum class MenuItem { Save, SaveAs, Pause, Reload, Quit, Options, Context, Introduction, Topics, Locos, Bonuses, About };
inline constexpr int kMenuItemCount = 12;

// The items of the pop-up menu the command cycle opens at a clicked road.
enum class PopupItem { Couple, Uncouple, Water, LocoInfo, TrainInfo, Assign };
inline constexpr int kPopupItemCount = 6;

// The controls of the status panel along the top of the main window: eight
// labels and the two speed buttons.
enum class PanelControl { Label7, Label5, Label6, Label1, Label2, Label3, Label4, ScrTitle, Button1, Button2 };
inline constexpr int kPanelControlCount = 10;

// The two buttons of the start screen, "Start New Game" and "Resume Saved Game".
enum class StartButton { New, Resume };

// A control's place in pixels, relative to the status panel (panel controls)
// or to the client area (start buttons).
struct ControlPlace {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend constexpr bool operator==(ControlPlace, ControlPlace) = default;
};

// The font of a panel control: the window system's own sans-serif face at
// this point size.
struct ControlFont {
  int points = 8;
  bool bold = false;
  friend constexpr bool operator==(ControlFont, ControlFont) = default;
};

// What the main window tells the game; any handler may be left empty. Mouse
// and keys on the client area go to the input sink instead.
struct MainWindowHandlers {
  // The window (or the application, coming back from another program)
  // becomes active; also delivered once after the first showing should the
  // window system never activate the window.
  std::function<void()> activate;
  // The application loses the input to another window or program.
  std::function<void()> deactivate;
  // The window is shown or must be repainted whole.
  std::function<void()> paint;
  // The player asks to close the window; false keeps it open.
  std::function<bool()> closeQuery;
  // The close was allowed; the window stays up unless the program ends.
  std::function<void()> close;
  std::function<void()> hide;
  // Asked before every change of the client size; false leaves it as it is.
  std::function<bool()> canResize;
  // The window is about to be destroyed.
  std::function<void()> destroy;
  std::function<void(MenuItem)> menu;
  std::function<void(PopupItem)> popup;
  // Button1 or Button2 of the status panel was pressed.
  std::function<void(PanelControl)> panelButton;
  std::function<void(StartButton)> startButton;
};

// The game's main window: a fixed-size client area that is a canvas, with a
// menu bar above it, the status panel over the top PanelHeight pixels of the
// client area (mouse presses on the panel never reach the canvas, and its
// buttons never take the keyboard focus), the two start buttons, and a
// pop-up menu.
class MainWindow : public Window {
 public:
  virtual void SetHandlers(MainWindowHandlers handlers) = 0;
  virtual void SetInput(InputSink* sink) = 0;

  virtual void SetMenuEnabled(MenuItem item, bool enabled) = 0;
  virtual bool MenuEnabled(MenuItem item) const = 0;
  // Shows the pop-up menu with its top left at a point in screen pixels and
  // returns once it has closed; a chosen item's handler has run by then.
  virtual void ShowPopupMenu(int screenX, int screenY) = 0;

  // The panel spans the client area's width.
  virtual void SetPanelHeight(int height) = 0;
  virtual int PanelHeight() const = 0;
  virtual int PanelWidth() const = 0;
  virtual void SetControlText(PanelControl control, const std::string& text) = 0;
  virtual std::string ControlText(PanelControl control) const = 0;
  virtual void SetControlVisible(PanelControl control, bool visible) = 0;
  virtual bool ControlVisible(PanelControl control) const = 0;
  virtual void SetControlPlace(PanelControl control, ControlPlace place) = 0;
  virtual ControlPlace ControlPlaceOf(PanelControl control) const = 0;
  virtual void SetControlFont(PanelControl control, ControlFont font) = 0;
  virtual ControlFont ControlFontOf(PanelControl control) const = 0;

  virtual void SetStartButton(StartButton button, bool visible, bool enabled) = 0;
  virtual void SetStartButtonPlace(StartButton button, ControlPlace place) = 0;
  virtual bool StartButtonVisible(StartButton button) const = 0;
  virtual bool StartButtonEnabled(StartButton button) const = 0;
  virtual ControlPlace StartButtonPlaceOf(StartButton button) const = 0;

  // Makes the window the active one with the keyboard focus on the panel, so
  // that keys reach the input sink.
  virtual void FocusPanel() = 0;
  virtual void ShowWindow() = 0;
  virtual void HideWindow() = 0;
  virtual bool WindowVisible() const = 0;
};

// The fixed captions of the menus, the pop-up menu and the start buttons.
const char* MenuItemCaption(MenuItem item);
// "Ctrl+S", "F12", "F3", "F1" or "" for an item without a shortcut key.
const char* MenuItemShortcut(MenuItem item);
const char* PopupItemCaption(PopupItem item);
const char* StartButtonCaption(StartButton button);
// The caption a panel control has before the program sets one.
const char* PanelControlCaption(PanelControl control);

}  // namespace platform
