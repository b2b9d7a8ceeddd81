#pragma once

#include <cstdint>
#include <string>

#include "core/services/settings.h"
#include "platform/dialogs.h"
#include "platform/main_window.h"
#include "platform/step_timer.h"

// The game's main window and the program around it: creation and the first
// activation, the start screen, a new day or a saved game, the game loop that
// alternates command cycles and simulation steps, saving and reloading, the
// screen font size, the status panel, painting by screen mode, the menus and
// the window's own events. The window's mouse, key, timer, speed-button and
// pop-up handlers belong to the command cycle; this binds them.

// What the program makes once and the main window works with.
struct TMainForm {
  platform::MainWindow* Window = nullptr;
  platform::StepTimer* Timer = nullptr;
};

inline TMainForm MainForm;

// The help the program ships, in the program directory: the contents page
// and one page "<context>.html" per help context, all in this folder.
inline constexpr const char* kHelpFolder = "help/";
inline constexpr const char* kHelpFile = "help/index.html";
inline constexpr const char* kScreenFontFile = "VORT.TTF";

// The application's title; the window's caption and Title leave out the comma.
inline constexpr const char* kApplicationTitle = "Glenvarr, Autumn 1947";
inline constexpr const char* kMainCaption = "Glenvarr Autumn 1947";

// Help contexts the menus open.
inline constexpr int32_t kTopicsHelpContext = 4;
inline constexpr int32_t kIntroductionHelpContext = 75;
inline constexpr int32_t kLocosHelpContext = 250;
inline constexpr int32_t kBonusesHelpContext = 300;

// ------------------------------------------------------------ the program

// Binds the window's handlers, the timer's, the window hooks the screens and
// commands use, and the hooks of the info window, report and autosave.
void BindMainWindow(platform::MainWindow& window, platform::StepTimer& timer);

// The window's creation: help and font checks, the private font, the
// activation handlers, the caption.
void FormCreate();
void FormActivate();
void FormDeactivate();
void FormPaint();
bool FormCloseQuery();
void FormClose();
void FormHide();
bool FormCanResize();
void FormDestroy();

// ------------------------------------------------------ start and screen

void ShowStartScreen();
// The largest font size, 6 to 26, at which the screen fits the display
// (MaxFontSize, 0 when even 6 does not fit); FontSize becomes it, but never
// below 6.
void ChooseFontSize();
// n held to 6..MaxFontSize (6 when even 6 does not fit).
int32_t FitFontSize(int32_t n);
void ChangeFontSize(int32_t n);
void LayoutStatusPanel();
// Shows the captions of StatusPanel on the panel's labels.
void ShowStatusPanel();
void HideStartButtons();

void NewClick();
void ResumeClick();

// ------------------------------------------------------------- the loop

// The game loop, from the start of the day (or the saved game) to the
// end-of-session rating; ends the program.
void RunSession();
// One pass of the game loop: the alerts scanned, the screen painted, command
// cycles until one consumed a tick or a command, then a simulation step (or
// the question whether to quit).
void RunPass();
void StartStepTimer();
// The sound the game loop makes at the start of a pass: 15 urgent, 13
// normal, 2 notify on the last step of the minute, or none (-1).
int32_t PassSound();

// -------------------------------------------------------------- menus

void Save1Click();
void SaveAs1Click();
void RestartClick();
// Reads a saved game chosen by the player over the running one; a file that
// cannot be read leaves the running game exactly as it was. The running game,
// its clock included, is what the window shows under the file dialog and
// every box of a refused file.
void ReloadSavedGame();
void Pause1Click();
void Quit1Click();
void OptionsClick();
void ContextClick();
void Intro1Click();
void Topics1Click();
void Locos1Click();
void Bonuses1Click();
void About1Click();

// The help adapter: every help request goes to the program's own help
// window. command 1 or 8 context (data the number), 0x101 index, 2 quit,
// anything else the contents. callHelp is cleared; answers true.
bool HtmlHelpHandler(uint16_t command, int32_t data, bool& callHelp);
void ShowHelpContext(int32_t context);

// The open and save dialogs of saved positions, starting in SaveDir.
platform::FileDialogOptions SavedGameFileOptions(const std::string& title);

// The messages of a refused saved game: the text, the file, and the
// invitation to choose again, cut to 80 characters.
std::string InvalidSavedGameText(const std::string& mark, const std::string& file);
