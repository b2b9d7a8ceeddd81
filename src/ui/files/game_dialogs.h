#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/canvas.h"
#include "platform/forms.h"

// The two small dialogs that collect the player's choices: the new-game
// dialog (difficulty level, day kind and game name of a new game) and the
// options dialog (six settings and the screen font size). Their windows are
// built from the layouts in the program directory's forms folder; only the
// handlers here are the game's own.

// The game's picture, drawn by our own code to fill width x height pixels;
// the new-game and end-of-session dialogs show it.
void DrawGamePicture(platform::Canvas& canvas, int width, int height);

struct TDialogChoices {
  // OK has been pressed in the new-game dialog since it was last activated.
  bool NewGameChosen = false;
  // The options dialog has been filled from the current settings.
  bool OptionsShown = false;
  // Font size in points chosen with the options dialog's track bar,
  // 6..MaxFontSize (6 alone when even 6 does not fit).
  int32_t NewFontSize = 0;
};

inline TDialogChoices DialogChoices;

// Layout files, in the program directory.
inline constexpr const char* kNewGameLayoutFile = "forms/newgame.form";
inline constexpr const char* kOptionsLayoutFile = "forms/options.form";

// The topic the options dialog's Help button opens.
inline constexpr int32_t kOptionsHelpContext = 241;
// The main window's help context while the options dialog is open.
inline constexpr int32_t kOptionsOpenHelpContext = 331;

// The new-game dialog. One window serves every new game of the run, so its
// radio groups keep the player's last choice.
class TVORTnews {
 public:
  // Builds the window from its layout; platform::FormLayoutError when the
  // layout cannot be had or lacks a control the handlers use.
  TVORTnews();

  // SimName shows the title; NewGameChosen := False.
  void FormActivate();
  // The window closes only once OK has been pressed.
  bool CloseQuery() const;
  // Sets DifficultyLevel, DayKind and GameName from the radio groups.
  void OKClicked();

  // Activates the window and shows it modally until OK closes it.
  void ShowModal();
  platform::Form& Form() { return *form_; }

 private:
  std::unique_ptr<platform::Form> form_;
};

// The new-game dialog's window for the run; made by CreateNewGameDialog.
inline std::unique_ptr<TVORTnews> VORTnews;

// Makes the new-game dialog, hidden, at start-up. A layout that cannot be had
// is reported in a box; the game goes on without the window.
void CreateNewGameDialog();
// Frees it; the program does so before its platform goes.
void FreeNewGameDialog();

// The "Start New Game" choice: shows the new-game dialog (made now if it was
// not made at start-up) and leaves DifficultyLevel, DayKind and GameName set.
// Without a window (its layout reported as missing), the new game takes what
// OK in an untouched dialog gives: level 5 on a Sunday.
void ChooseNewGame();

// What the player confirmed in the options dialog.
struct TOptionsChoice {
  bool LogOn = false;
  bool SoundOn = false;
  bool WaitOnError = false;
  bool ClockRunning = false;
  bool AutoSaveOn = false;
  bool HideLocoData = false;
  int32_t NewFontSize = 0;
};

// The options dialog; a new one is made for every showing.
class TVORToptf {
 public:
  // FormCreate: builds the window from its layout (platform::FormLayoutError
  // as for TVORTnews); OptionsShown := False.
  TVORToptf();

  // Fills the window from the current settings and font size.
  void FormShow();
  // The track bar moved: Label9 and NewFontSize follow it.
  void FontChange();
  void HelpClick();
  // The window closes only once it has been filled.
  bool CloseQuery() const;

  // FormShow, then shown modally until OK or Cancel.
  platform::ModalResult ShowModal();
  // The states of the boxes and the chosen font size.
  TOptionsChoice Choice() const;
  platform::Form& Form() { return *form_; }

 private:
  std::unique_ptr<platform::Form> form_;
};

// Applies what the player confirmed: the six settings take the boxes'
// states; a font size other than the one in use goes to changeFontSize; a
// clock just switched on requests one step and ends the current command
// cycle.
void ApplyOptions(const TOptionsChoice& choice, const std::function<void(int32_t)>& changeFontSize);

// The Options menu item. While another dialog is open it only sounds the
// notify sound; otherwise it shows a new options dialog, with the main
// window's help context on the options topic meanwhile, and applies the
// choice when the player presses OK. Cancel changes nothing. A layout that
// cannot be had is reported and changes nothing.
void ShowOptionsDialog(const std::function<void(int32_t)>& changeFontSize);
