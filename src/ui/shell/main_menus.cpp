// The main window's menus (Game, Options, Help), its window events, the help
// adapter, and the binding of it all to the window.

#include <exception>
#include <filesystem>
#include <memory>

#include "core/services/messages.h"
#include "core/services/settings.h"
#include "core/services/sound_effects.h"
#include "core/services/system.h"
#include "core/services/text_screen.h"
#include "core/tables/game_state.h"
#include "core/tables/input_state.h"
#include "core/tables/shell_hooks.h"
#include "platform/platform.h"
#include "ui/commands/input_handlers.h"
#include "ui/files/game_dialogs.h"
#include "ui/files/saved_game.h"
#include "ui/info/info_pages.h"
#include "ui/info/info_window.h"
#include "ui/info/report_screen.h"
#include "ui/shell/main_window.h"
#include "ui/window_hooks.h"

using platform::MenuItem;
using platform::PanelControl;

namespace {

// Dereferences MainForm.Window, so it may be called only after BindMainWindow has stored the
// window.
platform::MainWindow& Form() { return *MainForm.Window; }

// Help command codes that HtmlHelpHandler dispatches on; any other code shows the contents page.
constexpr uint16_t kHelpCommandContext = 1;
constexpr uint16_t kHelpCommandQuit = 2;
constexpr uint16_t kHelpCommandContextPopup = 8;
constexpr uint16_t kHelpCommandKey = 0x101;

// Queued as Input.KeyCommand with CommandPending set, so the command cycle, not the menu handler,
// carries out the quit.
constexpr uint8_t kQuitCommand = 6;

// Everything of the running game a saved game replaces, kept while a ReLoad
// reads its file so that a file refused at any line, or a read that fails,
// leaves the game exactly as it was.
struct TRunningGame {
  // Each member copies its global when the object is constructed, so making one takes the snapshot
  // at that moment.
  TArrivals arrivals = Arrivals;
  TDepartures departures = Departures;
  TTrafficGroups traffic = TrafficGroups;
  TPortions portions = Portions;
  TRoads roads = Roads;
  TRouteElements elements = RouteElements;
  TLocos locos = Locos;
  TPlaces places = Places;
  TLocoNeedEvents needs = LocoNeeds;
  TLightEngineDeps lightEngines = LightEngineDeps;
  TReturningLocos returning = ReturningLocos;
  TNamedTrains named = NamedTrains;
  TClock clock = Clock;
  TSession session = Session;
  TScoring scoring = Scoring;
  TSettings settings = Settings;
  std::string saveFileName = SystemInfo.SaveFileName;

  // Puts back the game tables, clock, session, scoring and settings copied at construction.
  void Restore() const {
    Arrivals = arrivals;
    Departures = departures;
    TrafficGroups = traffic;
    Portions = portions;
    Roads = roads;
    RouteElements = elements;
    Locos = locos;
    Places = places;
    LocoNeeds = needs;
    LightEngineDeps = lightEngines;
    ReturningLocos = returning;
    NamedTrains = named;
    Clock = clock;
    Session = session;
    Scoring = scoring;
    Settings = settings;
  }
};

void ErrorBox(const std::string& text) {
  platform::Dlg().MessageBox(platform::BoxKind::Error, text, platform::BoxButtons::Ok);
}

// A failure inside a handler the window system calls is reported and play
// goes on; it never unwinds through the window system.
template <typename Handler>
void Guarded(Handler&& handler) {
  // Only exceptions derived from std::exception are caught; the box shows their what() text and
  // the handler simply returns.
  try {
    handler();
  } catch (const std::exception& fault) {
    ErrorBox(fault.what());
  }
}

void SaveAsChosenFile() {
  const std::optional<std::string> file = platform::Dlg().SaveFile(SavedGameFileOptions("Save your position"));
  // With no file chosen, nothing changes and nothing is saved.
  if (!file) return;
  SystemInfo.SaveFileName = *file;
  // The chosen folder becomes SaveDir with a trailing slash, so the next dialog opens there; e.g.
  // "/games/day.sav" gives "/games/", while a bare "day.sav" has no parent and SaveDir stays as it
  // was.
  const std::filesystem::path dir = std::filesystem::path(*file).parent_path();
  if (!dir.empty()) SystemInfo.SaveDir = dir.string() + "/";
  // Set before saving so that the next paint redraws the whole screen, including the area the
  // dialog covered.
  Loop.RedrawAll = true;
  SaveGame();
}

// Called through handlers.menu inside Guarded, so a menu handler that throws shows an error box
// instead of unwinding into the window system.
void RunMenu(MenuItem item) {
  switch (item) {
    case MenuItem::Save: Save1Click(); break;
    case MenuItem::SaveAs: SaveAs1Click(); break;
    case MenuItem::Pause: Pause1Click(); break;
    case MenuItem::Reload: RestartClick(); break;
    case MenuItem::Quit: Quit1Click(); break;
    case MenuItem::Options: OptionsClick(); break;
    case MenuItem::Context: ContextClick(); break;
    case MenuItem::Introduction: Intro1Click(); break;
    case MenuItem::Topics: Topics1Click(); break;
    case MenuItem::Locos: Locos1Click(); break;
    case MenuItem::Bonuses: Bonuses1Click(); break;
    case MenuItem::About: About1Click(); break;
  }
}

// Same dispatch for the pop-up menu; Assign runs Allocate1Click.
void RunPopup(platform::PopupItem item) {
  switch (item) {
    case platform::PopupItem::Couple: Couple1Click(); break;
    case platform::PopupItem::Uncouple: Uncouple1Click(); break;
    case platform::PopupItem::Water: Water1Click(); break;
    case platform::PopupItem::LocoInfo: LocoInfo1Click(); break;
    case platform::PopupItem::TrainInfo: TrainInfo1Click(); break;
    case platform::PopupItem::Assign: Allocate1Click(); break;
  }
}

// The window's mouse and keys, each guarded as every handler is.
class GuardedInput : public platform::InputSink {
 public:
  void MouseDown(platform::MouseButton button, int x, int y) override {
    Guarded([&] { input_.MouseDown(button, x, y); });
  }
  void Click() override { Guarded([&] { input_.Click(); }); }
  void KeyPress(char key) override { Guarded([&] { input_.KeyPress(key); }); }
  void KeyDown(int key, platform::ShiftState shift) override { Guarded([&] { input_.KeyDown(key, shift); }); }

 private:
  // The real input handlers; each override above forwards to this object inside Guarded.
  MainWindowInput input_;
};

// Has static lifetime because BindMainWindow hands its address to the window.
GuardedInput WindowInput;

// Only these six game items change; Context, the help pages and About stay as they are.
void SetGameMenus(bool enabled) {
  for (MenuItem item :
       {MenuItem::Quit, MenuItem::Pause, MenuItem::Options, MenuItem::Save, MenuItem::SaveAs, MenuItem::Reload}) {
    Form().SetMenuEnabled(item, enabled);
  }
}

}  // namespace

// Both dialogs start in SaveDir with "GV47.sav" as the default name, and filter on *.sav with an
// All choice.
platform::FileDialogOptions SavedGameFileOptions(const std::string& title) {
  platform::FileDialogOptions options;
  options.title = title;
  options.directory = SystemInfo.SaveDir;
  options.defaultName = "GV47";
  options.defaultExtension = "sav";
  options.filters = {{"Saved positions", "*.sav"}, {"All", "*.*"}};
  return options;
}

// ------------------------------------------------------------ Game menu

void Save1Click() { SaveAsChosenFile(); }
// Save and Save As behave alike: each one asks for a file before saving.
void SaveAs1Click() { SaveAsChosenFile(); }

// Label7 is set from Session.GameName whether or not the file was taken; a refused file has had
// Session restored, so the label keeps the running game's name.
void RestartClick() {
  ReloadSavedGame();
  Form().SetControlText(PanelControl::Label7, Session.GameName);
  PaintMainWindow();
}

// Mended: the clock was set to -1 while the file was chosen and read, so that
// the status panel, repainted under the dialog and the refused file's boxes,
// read "Time is 0.00". The running game stays whole until LoadGame has read
// and checked the file (it answers whether it took it), so every box of a
// ReLoad shows over the running game.
void ReloadSavedGame() {
  // The open dialog gets an empty title.
  const std::optional<std::string> file = platform::Dlg().OpenFile(SavedGameFileOptions(""));
  if (!file) return;
  // The snapshot is taken before any table is read, so Restore can undo a partial load.
  const auto running = std::make_unique<TRunningGame>();
  // LoadGame takes no file argument, so the chosen name goes into SystemInfo first.
  SystemInfo.SaveFileName = *file;
  bool failed = false;
  bool loaded = false;
  try {
    // False means LoadGame refused the file; an exception counts as a failed read.
    loaded = LoadGame();
  } catch (const std::exception&) {
    failed = true;
  }
  if (failed || !loaded) {
    // A read that failed past the checks may have left anything half done.
    running->Restore();
    // The mark tells the two cases apart in the box: "x " for an exception, "y " for a refusal.
    ErrorBox(InvalidSavedGameText(failed ? "x " : "y ", SystemInfo.SaveFileName));
  }
}

void Pause1Click() {
  // The handler returns only once the player has closed this modal box.
  platform::Dlg().MessageBox(platform::BoxKind::Information,
                             "Simulation paused - \r\nClick on OK button to continue", platform::BoxButtons::Ok);
}

// Three cases: during a session the quit is queued for the command cycle (and dropped while a
// dialog is open), after the session has ended the pending wait is aborted, and otherwise the
// application ends at once.
void Quit1Click() {
  if (Loop.SessionRunning) {
    if (Loop.DialogOpen) return;
    Input.CommandPending = true;
    Input.KeyCommand = kQuitCommand;
    return;
  }
  if (Loop.SessionEnded) {
    Input.WaitAborted = true;
  } else {
    platform::App().Terminate();
  }
}

// ---------------------------------------------------------- Options menu

void OptionsClick() {
  // The requested size is held to the sizes that fit; e.g. 30 with MaxFontSize 18 becomes 18.
  ShowOptionsDialog([](int32_t size) { ChangeFontSize(FitFontSize(size)); });
}

// ------------------------------------------------------------- Help menu

bool HtmlHelpHandler(uint16_t command, int32_t data, bool& callHelp) {
  // No other help route exists, so the caller is told not to call help itself and the request
  // always counts as handled.
  callHelp = false;
  platform::Help& help = platform::HelpViewer();
  switch (command) {
    case kHelpCommandContext:
    // Both context codes show the page numbered by data.
    case kHelpCommandContextPopup: help.ShowContext(data); break;
    case kHelpCommandKey: help.ShowIndex(""); break;
    case kHelpCommandQuit: help.CloseAll(); break;
    default: help.ShowDefault(); break;
  }
  return true;
}

void ShowHelpContext(int32_t context) {
  // The start value does not matter, since the handler clears it.
  bool callHelp = true;
  HtmlHelpHandler(kHelpCommandContext, context, callHelp);
}

void ContextClick() {
  // The contents context opens the contents page rather than a numbered page.
  if (Loop.WindowHelpContext == kContentsHelpContext) {
    platform::HelpViewer().ShowDefault();
  } else {
    ShowHelpContext(Loop.WindowHelpContext);
  }
}
void Intro1Click() { ShowHelpContext(kIntroductionHelpContext); }
void Topics1Click() { ShowHelpContext(kTopicsHelpContext); }
void Locos1Click() { ShowHelpContext(kLocosHelpContext); }
void Bonuses1Click() { ShowHelpContext(kBonusesHelpContext); }

void About1Click() {
  platform::Dlg().MessageBox(platform::BoxKind::Information, Loop.Title + "\r\nCompiled " + SystemInfo.ProgramDate,
                             platform::BoxButtons::Ok);
}

// -------------------------------------------------------- window events

void FormDeactivate() {
  // Losing focus queues an empty command and a full redraw and refuses input; FormActivate enables
  // input again.
  Loop.RedrawAll = true;
  Loop.CycleDone = false;
  Input.CommandPending = true;
  Input.KeyCommand = 0;
  // Timer stays null until BindMainWindow sets it.
  if (MainForm.Timer != nullptr) MainForm.Timer->SetInterval(0);
  Input.InputEnabled = false;
}

bool FormCloseQuery() {
  // Closing is refused while a dialog is up in a running session, allowed outright before or
  // outside play, and otherwise turned into a queued quit command so that the game loop decides.
  if (Loop.SessionRunning && Loop.DialogOpen) return false;
  if (Loop.FirstActivation || Loop.StartScreenShown || Loop.QuitConfirmed || Loop.SessionEnded) return true;
  Input.CommandPending = true;
  Input.KeyCommand = kQuitCommand;
  Input.InputEnabled = true;
  return false;
}

// Takes the same path as the Quit menu item.
void FormClose() { Quit1Click(); }

void FormHide() { Loop.RedrawAll = true; }

bool FormCanResize() { return TextScreen.ResizeAllowed; }

// Removes the font that FormCreate added under the same path.
void FormDestroy() { platform::Fonts().Remove(platform::App().ProgramDir() + kScreenFontFile); }

// -------------------------------------------------------------- binding

void BindMainWindow(platform::MainWindow& window, platform::StepTimer& timer) {
  // Stored first, since every handler bound below reaches the window through Form().
  MainForm.Window = &window;
  MainForm.Timer = &timer;
  ShellHooks.StepTimer = &timer;
  platform::MainWindowHandlers handlers;
  handlers.activate = [] { Guarded(FormActivate); };
  handlers.deactivate = [] { Guarded(FormDeactivate); };
  handlers.paint = [] { Guarded(FormPaint); };
  handlers.closeQuery = [] {
    // Starts false so that a throwing FormCloseQuery refuses the close.
    bool allowed = false;
    Guarded([&allowed] { allowed = FormCloseQuery(); });
    return allowed;
  };
  handlers.close = [] { Guarded(FormClose); };
  handlers.hide = [] { Guarded(FormHide); };
  // Not guarded: it only reads a flag.
  handlers.canResize = [] { return FormCanResize(); };
  handlers.destroy = [] { Guarded(FormDestroy); };
  handlers.menu = [](MenuItem item) { Guarded([item] { RunMenu(item); }); };
  handlers.startButton = [](platform::StartButton button) {
    // Any button other than New resumes a saved game.
    Guarded(button == platform::StartButton::New ? NewClick : ResumeClick);
  };
  handlers.popup = [](platform::PopupItem item) { Guarded([item] { RunPopup(item); }); };
  handlers.panelButton = [](PanelControl button) {
    // Any panel button other than Button1 runs Button2Click.
    Guarded(button == PanelControl::Button1 ? Button1Click : Button2Click);
  };
  window.SetHandlers(std::move(handlers));
  window.SetInput(&WindowInput);
  timer.SetHandler([] { Guarded(Timer1Timer); });

  // These hooks call straight through without Guarded, so a fault reaches the screen or command
  // that asked for it.
  WindowHooks.Paint = [] { FormPaint(); };
  WindowHooks.SetGameMenusEnabled = [](bool enabled) { SetGameMenus(enabled); };
  WindowHooks.PopupMenu = [](int x, int y) { Form().ShowPopupMenu(x, y); };
  WindowHooks.FocusMainWindow = [] { Form().FocusPanel(); };
  InfoWindowHooks.RepaintMainWindow = [] { FormPaint(); };
  ReportHooks.OpenLocoLocation = [](int32_t loco) { OpenLocoLocation(loco); };
  BindInfoPages();
  BindAutoSave();
}
