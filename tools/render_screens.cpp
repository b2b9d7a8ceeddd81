// Draws the pictures of the README and the help, through the game's own Qt
// canvas on the offscreen platform, into PNG files:
//
//   render_screens <weekday|saturday|sunday> <folder> [font size] [level] [seed] [ROAD@H.MM+N]
//
// writes start.png, the start screen in the main window Qt builds; north.png,
// middle.png, south.png, junction.png and collieries.png, the five diagram
// screens of a new day at its start; then plays the first two hours of that
// day through the game's real command cycle, the player's clicks and keys
// scripted on the headless platform's virtual clock, and writes a picture at
// each step of the help's two guides (hour1_*.png, hour2_*.png), of the boards, the
// report and every page of the info window as they show during that play, of
// the status panel, the pop-up menu, the road-code box, the question before
// quitting and the rating that follows, and of the new-game and options
// dialogs; then branch.sav, that day run on to 3.55 and saved, and from it,
// resumed, the help's third guide on the way to the colliery branch
// (branch_*.png). The day fails, and the tool with it, on any point lost; the last
// argument makes the move from ROAD at H.MM N minutes late, to show that it
// does.
// The screen font VORT.TTF is taken from beside the program, and the
// dialogs' fonts from picture_fonts/ beside it (PinTheLookOfTheDialogs).
// Other dialogs the game might raise are answered at once by the headless
// doubles, so the program never waits for anyone; those it draws are closed
// by the tool as soon as they are drawn.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QStyleFactory>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/rules/arrivals.h"
#include "core/rules/game_reset.h"
#include "core/rules/loco_slots.h"
#include "core/rules/road_table.h"
#include "core/rules/roads.h"
#include "core/services/messages.h"
#include "core/services/settings.h"
#include "core/services/system.h"
#include "core/services/text_screen.h"
#include "core/services/time_texts.h"
#include "core/tables/game_state.h"
#include "core/tables/input_state.h"
#include "core/tables/random.h"
#include "core/tables/shell_hooks.h"
#include "daydata/loco_roster.h"
#include "daydata/new_session.h"
#include "platform/headless/headless_main_window.h"
#include "platform/headless/headless_platform.h"
#include "platform/platform.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_form.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_private_fonts.h"
#include "ui/commands/command_cycle.h"
#include "ui/commands/input_handlers.h"
#include "ui/commands/origin_snapshot.h"
#include "ui/files/game_dialogs.h"
#include "ui/files/saved_game.h"
#include "ui/info/board_state.h"
#include "ui/info/coupling_page.h"
#include "ui/info/info_pages.h"
#include "ui/info/info_window.h"
#include "ui/info/report_screen.h"
#include "ui/screens/click_regions.h"
#include "ui/screens/diagram_screens.h"
#include "ui/screens/main_window_texts.h"
#include "ui/shell/main_window.h"
#include "ui/window_hooks.h"

namespace {

constexpr const char* kScreenFiles[kAreaCount] = {"north", "middle", "south", "junction", "collieries"};

QString Folder;

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool ParseDayKind(const std::string& text, int32_t& dayKind) {
  if (text == "weekday") dayKind = dkWeekday;
  else if (text == "saturday") dayKind = dkSaturday;
  else if (text == "sunday") dayKind = dkSunday;
  else return false;
  return true;
}

// The levels the new-game dialog offers: 5 (Very easy) to 25 (Very hard).
constexpr int32_t kLevelStep = 5;

// The day as the start screen's "Start New Game" sets it up, with the clock
// at the day's start time.
void StartDay(platform::headless::HeadlessPlatform& doubles, int32_t dayKind, int32_t level, uint64_t seed) {
  InitGameState();
  SeedRandom(seed);
  Settings.WaitOnError = true;
  InitAllPlaceArrivals();
  BuildRoadTable();
  BuildLocoRoster();
  // The program's title, as the start screen gives it, and the level and day
  // chosen in the new-game dialog, which names the day.
  Loop.Title = kMainCaption;
  doubles.forms.QueueScript("VORTnews", platform::headless::FormScript()
                                            .Choose("DiffLevel", level / kLevelStep - 1)
                                            .Choose("SelectDay", dayKind - dkWeekday)
                                            .Press("OKbutton"));
  ChooseNewGame();
  if (Session.DayKind != dayKind || Session.DifficultyLevel != level) {
    throw std::runtime_error("the new-game dialog chose another day");
  }
  Clock.GameTime = Clock.SessionStartTime;
  SetUpNewSession();
  Clock.GameTime = Clock.SessionStartTime;
}

void BindScreen(platform::qt::QtCanvas& canvas, int fontSize) {
  TextScreen.ScreenCanvas = &canvas;
  TextScreen.ScreenForm = nullptr;
  SetScreenSize(32, 100);
  TextScreen.FontSize = fontSize;
  SetUpScreenFont();
  canvas.Resize(TextScreen.ScreenWidthPx, TextScreen.ScreenHeightPx);
}

void Save(const QImage& picture, const std::string& name) {
  const QString path = QDir(Folder).filePath(QString::fromStdString(name) + ".png");
  if (!picture.save(path, "PNG")) throw std::runtime_error("cannot write " + path.toStdString());
  std::printf("%s\n", path.toLocal8Bit().constData());
}

// Rows first..last and columns 1..lastCol of the main screen (row 1 the
// title row); the status panel above row 1 is the window's labels, not the
// canvas.
void SaveScreenRows(const platform::qt::QtCanvas& canvas, const std::string& name, int32_t first = 1,
                    int32_t last = 32, int32_t lastCol = 100) {
  const int32_t top = TextScreen.PanelHeight + (first - 1) * TextScreen.CellHeight;
  // The last row and column run on to the edges of the canvas.
  const int32_t bottom = last >= TextScreen.ScreenRows ? TextScreen.ScreenHeightPx
                                                      : TextScreen.PanelHeight + last * TextScreen.CellHeight;
  const int32_t right = lastCol >= TextScreen.ScreenCols ? TextScreen.ScreenWidthPx : lastCol * TextScreen.CellWidth;
  Save(canvas.Image().copy(0, top, right, bottom - top), name);
}

void RenderDiagrams(platform::headless::HeadlessPlatform& doubles, platform::qt::QtCanvas& canvas, int fontSize,
                    int32_t dayKind, int32_t level, uint64_t seed) {
  for (int32_t screen = 0; screen < kAreaCount; ++screen) {
    // The new day may write messages, so the screen is bound first.
    ResetWholeState();
    BindScreen(canvas, fontSize);
    StartDay(doubles, dayKind, level, seed);
    BindScreen(canvas, fontSize);
    ClearScreen();
    DrawDiagramScreen(screen);
    SaveScreenRows(canvas, kScreenFiles[screen]);
  }
}

// ------------------------------------------------------------ the dialogs

void SaveDialog(platform::Form& form, const std::string& name) {
  QDialog& dialog = static_cast<platform::qt::QtForm&>(form).Dialog();
  Save(dialog.grab().toImage(), name);
}

// Qt's forms and boxes in place of the doubles' while action runs: the game
// shows its dialogs as the player sees them.
template <typename Action>
void WithQtDialogs(Action action) {
  platform::qt::QtForms forms;
  platform::qt::QtDialogs dialogs;
  platform::Services services = platform::Installed();
  const platform::Services doubles = services;
  services.forms = &forms;
  services.dialogs = &dialogs;
  platform::Install(services);
  action();
  platform::Install(doubles);
}

// Runs action on the pop-up menu or box Qt shows next, once it is up (inside
// its own event loop: nothing else in the tool runs Qt's), to save its
// picture and close it as the player would.
void OnNextQtWindow(std::function<void(QWidget&)> action) {
  QTimer::singleShot(0, [action = std::move(action)]() mutable {
    QWidget* shown = QApplication::activePopupWidget();
    if (shown == nullptr) shown = QApplication::activeModalWidget();
    if (shown == nullptr) {
      OnNextQtWindow(std::move(action));
      return;
    }
    action(*shown);
  });
}

// The next box or dialog is saved as name and closed by the button answer.
void PictureOfNextBox(std::string name, QMessageBox::StandardButton answer = QMessageBox::NoButton) {
  OnNextQtWindow([name = std::move(name), answer](QWidget& shown) {
    Save(shown.grab().toImage(), name);
    auto* box = qobject_cast<QMessageBox*>(&shown);
    if (box != nullptr && answer != QMessageBox::NoButton) {
      box->button(answer)->click();
    } else if (auto* dialog = qobject_cast<QDialog*>(&shown)) {
      dialog->done(answer == QMessageBox::NoButton ? QDialog::Rejected : QDialog::Accepted);
    }
  });
}

// The two dialogs as Qt builds them from their layouts, filled as they are
// when shown: the new game's with the title, the options with the settings.
void RenderDialogs() {
  WithQtDialogs([] {
    TVORTnews newGame;
    newGame.FormActivate();
    SaveDialog(newGame.Form(), "newgame");
    // The slider offers the sizes that fit the display; show the range of a
    // 1600 x 1000 desktop, not the offscreen platform's.
    Loop.MaxFontSize = 16;
    TVORToptf options;
    options.FormShow();
    SaveDialog(options.Form(), "options");
  });
}

// The start screen as the program opens on it, in the main window Qt builds:
// its menus, panel and start buttons.
void RenderStartScreen(platform::headless::HeadlessPlatform& doubles, int fontSize) {
  platform::qt::QtMainWindow window;
  MainForm.Window = &window;
  // The screen font is as large as the display allows: a display on which
  // the pictures' size is the largest that fits.
  platform::qt::QtCanvas measure;
  measure.SetFont(kScreenFontName, fontSize);
  doubles.app.SetDisplaySize(measure.TextWidth("W") * (TextScreen.ScreenCols + 2),
                             (measure.TextHeight("W") + 1) * (TextScreen.ScreenRows + 6));
  ShowStartScreen();
  if (TextScreen.FontSize != fontSize) throw std::runtime_error("the start screen chose another font size");
  window.show();
  Save(window.grab().toImage(), "start");
  window.hide();
  MainForm = TMainForm{};
}

// ------------------------------------------------------- the info window

// The page cut to the rows and columns that hold something, with a margin:
// most pages fill only the top of the window.
QImage DrawnPart(const QImage& page) {
  const QRgb ground = qRgb(0, 0, 0);
  int right = 0;
  int bottom = 0;
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      if ((page.pixel(x, y) & 0xFFFFFF) == (ground & 0xFFFFFF)) continue;
      right = std::max(right, x);
      bottom = std::max(bottom, y);
    }
  }
  const int margin = TextScreen.CellWidth * 2;
  return page.copy(0, 0, std::min(page.width(), right + margin), std::min(page.height(), bottom + margin));
}

// The info window as the headless double keeps it (its handlers, showing
// and closing as the player would), drawn on the Qt canvas: a showing asked
// for as a picture saves the page under that name before it closes.
class PictureWindow : public platform::headless::HeadlessModalWindow {
 public:
  platform::Canvas& ClientCanvas() override { return canvas_; }
  void SetClientSize(int width, int height) override {
    HeadlessModalWindow::SetClientSize(width, height);
    canvas_.Resize(ClientWidth(), ClientHeight());
  }

  // The next showing is saved as name.
  void Picture(std::string name) {
    name_ = std::move(name);
    WhileShown([this] {
      const int pageHeight = std::min(CloseButton().top, ClientHeight());
      Save(DrawnPart(canvas_.Image().copy(0, 0, ClientWidth(), pageHeight)), name_);
      name_.clear();
    });
  }
  // While the next showing is up: the coupling page's marks on the lines
  // lines() answers are clicked one by one, picture before the clicks and
  // after, when named.
  void ClickLines(std::function<std::vector<int32_t>()> lines, std::string before, std::string after) {
    WhileShown([this, lines = std::move(lines), before = std::move(before), after = std::move(after)] {
      const int pageHeight = std::min(CloseButton().top, ClientHeight());
      if (!before.empty()) Save(DrawnPart(canvas_.Image().copy(0, 0, ClientWidth(), pageHeight)), before);
      for (const int32_t line : lines()) {
        if (line <= 0) throw std::runtime_error("the coupling page shows no such mark");
        PlayerMouseDown(platform::MouseButton::Left, 10, (line - 1) * InfoWindow.InfoLineHeight + 2);
      }
      if (!after.empty()) Save(DrawnPart(canvas_.Image().copy(0, 0, ClientWidth(), pageHeight)), after);
      clicked_ = true;
    });
  }
  bool TakeClicked() { return std::exchange(clicked_, false); }
  // The name of a picture asked for that no showing has taken yet.
  const std::string& PendingPicture() const { return name_; }

 private:
  platform::qt::QtCanvas canvas_;
  std::string name_;
  bool clicked_ = false;
};

// ------------------------------------------------------ the scripted day

// The roads of the first hour's moves.
constexpr int32_t kDU = 1;     // the entry from Dunblane, North; as a destination, the exit beside it
constexpr int32_t kPL2 = 73;   // Station platforms on the North screen
constexpr int32_t kPL4 = 71;
constexpr int32_t kPL9 = 68;   // a Station platform on the Middle screen
constexpr int32_t kUM2 = 122;  // the up main towards Polmaise, South screen
constexpr int32_t kUM3 = 158;  // the same line on the Junction screen
constexpr int32_t kPU1 = 178;  // the up main on from the Junction's lower half
constexpr int32_t kLA = 251;   // the entry from Larbert, Junction; as a destination, the exit beside it
constexpr int32_t kUY6 = 85;   // an Up Yard road holding a chain of portions, Middle
// The roads of the second half hour's moves.
constexpr int32_t kAL = 5;     // the entry from Alloa, North
constexpr int32_t kP10 = 67;   // the Station's through roads on the North and Middle screens
constexpr int32_t kPL6 = 69;
constexpr int32_t kUY2 = 89;   // Up Yard roads with a water column, Middle
constexpr int32_t kUY1 = 90;
constexpr int32_t kUL1 = 105;  // the up goods line past the Up Yard, Middle
constexpr int32_t kMHA = 110;  // a Down Yard road on the Middle screen
constexpr int32_t kDM2 = 123;  // the down main from the Junction, South and Middle screens
constexpr int32_t kMH2 = 125;  // the Down Yard's way out to the Station, South and Middle
constexpr int32_t kDY7 = 140;  // a Down Yard road, South
constexpr int32_t kDM3 = 159;  // the down main on the Junction's lower half
constexpr int32_t kPD1 = 179;  // the down main on the Junction's upper half
constexpr int32_t kDUExit = kDU + 1;
// The roads of the second hour's moves.
constexpr int32_t kUY5 = 86;   // Up Yard roads, Middle
constexpr int32_t kBNE = 120;  // the loco spot at the north end of Burghmuir shed, Middle
constexpr int32_t kBL3 = 136;  // a road of Burghmuir shed, South
constexpr int32_t kBTT = 154;  // Burghmuir's turntable, South
constexpr int32_t kDY8 = 139;  // a Down Yard road with a water column, South
constexpr int32_t kDL3 = 160;  // the down goods line into the Down Yard, Junction and South
// No step of the first guide waits past 1.30.
constexpr int32_t kGuideEnd = 90;
// No step of the second guide waits past 2.30: time enough that a step made
// late shows as the points it loses, not as a step the day never came to.
constexpr int32_t kSecondGuideEnd = 150;

// A move of the guide made some minutes after the guide makes it, to show
// that the tool fails a day that loses a point by it: the move from road
// Code in minute Time, Minutes later.
struct TDelayedMove {
  std::string Code;
  int32_t Time = -1;
  int32_t Minutes = 0;
  bool Made = false;
};
TDelayedMove DelayedMove;

// The main window as the game loop runs it: its paint handler draws the
// screen ScreenMode names, and the next paint may be saved as a picture.
class ScriptedDay {
 public:
  ScriptedDay(platform::headless::HeadlessPlatform& doubles, platform::qt::QtCanvas& canvas)
      : doubles_(doubles), canvas_(canvas), window_(doubles.app) {
    // The main window's panel and menus are the double's; the screen stays
    // the Qt canvas.
    MainForm.Window = &window_;
    MainForm.Timer = &doubles_.timer;
    Input.InputEnabled = true;
    BuildHotSpots();
    Origin = TOriginSnapshot{};
    Loop.SessionRunning = true;
    Loop.DisplayReady = true;
    Settings.ClockRunning = true;
    Settings.Speed = 1;
    ShellHooks.StepTimer = &doubles_.timer;
    doubles_.timer.SetHandler(Timer1Timer);
    doubles_.app.SetInputSink(&input_);
    InfoWindow = TInfoWindow{};
    InfoWindowHooks = TInfoWindowHooks{};
    BindInfoWindow(info_);
    BindInfoPages();
    BindCouplingPage();
    ShellHooks.Scored = [this](int32_t points, const std::string& reason) {
      if (points >= 0) return;
      lost_ -= points;
      if (lossReason_.empty()) lossReason_ = reason;
    };
    InfoWindowHooks.RepaintMainWindow = [this] { Paint(); };
    ReportHooks.OpenLocoLocation = [](int32_t loco) { OpenLocoLocation(loco); };
    WindowHooks.Paint = [this] { Paint(); };
    WindowHooks.PopupMenu = [this](int, int) {
      if (popupChoice_) popupChoice_();
      popupChoice_ = nullptr;
    };
    Loop.RedrawAll = true;
    Paint();
  }
  ~ScriptedDay() {
    MainForm = TMainForm{};
    doubles_.app.SetInputSink(nullptr);
    ShellHooks = TShellHooks{};
    WindowHooks = TWindowHooks{};
    InfoWindowHooks = TInfoWindowHooks{};
    ReportHooks = TReportHooks{};
  }

  PictureWindow& Info() { return info_; }

  // The paint handler of the main window: the game's own, then the picture
  // asked of this paint.
  void Paint() {
    FormPaint();
    if (!pending_.empty()) {
      SaveScreenRows(canvas_, pending_, pendingFirst_, pendingLast_, pendingLastCol_);
      pending_.clear();
    }
  }

  // The next paint of the main window is saved as rows first..last.
  void PictureOfNextPaint(std::string name, int32_t first = 1, int32_t last = 32, int32_t lastCol = 100) {
    pending_ = std::move(name);
    pendingFirst_ = first;
    pendingLast_ = last;
    pendingLastCol_ = lastCol;
  }
  // Every picture asked for has been taken: the page or board it shows did
  // show.
  void ExpectPicturesTaken() const {
    for (const std::string& name : {pending_, info_.PendingPicture()}) {
      if (!name.empty()) throw std::runtime_error("the day never showed " + name);
    }
  }
  // The screen as the game last drew it: between the two clicks of a move it
  // shows the origin described and its destinations highlighted.
  void PictureAsDrawn(const std::string& name) { SaveScreenRows(canvas_, name); }
  // The screen as it stands now, as the next paint draws it.
  void PictureNow(const std::string& name, int32_t first = 1, int32_t last = 32, int32_t lastCol = 100) {
    PictureOfNextPaint(name, first, last, lastCol);
    Paint();
  }

  // The status panel as the game's main window shows it now.
  void PictureOfPanel(const std::string& name) {
    platform::qt::QtMainWindow window;
    MainForm.Window = &window;
    window.SetClientSize(TextScreen.ScreenWidthPx, TextScreen.ScreenHeightPx);
    LayoutStatusPanel();
    UpdateStatusLabels();
    ShowStatusPanel();
    window.SetControlText(platform::PanelControl::Label7, Session.GameName);
    window.SetControlVisible(platform::PanelControl::Label7, true);
    Save(window.Panel().grab().toImage(), name);
    MainForm.Window = &window_;
  }

  // The guide's day loses no point: a step that costs one is a step the
  // guide must not tell, or must tell as a loss. The losses are counted, not
  // the score, so that a gain in the same pass (an engine's bonus as its
  // train leaves late) cannot hide one.
  void Pass() {
    RunPass();
    ExpectNoLoss();
  }
  void ExpectNoLoss() const {
    if (lost_ > 0) {
      throw std::runtime_error("the guide's day lost " + std::to_string(lost_) + (lost_ == 1 ? " point" : " points") +
                               " at " + FormatTimetableTime(Clock.GameTime, 5) + ": " + lossReason_);
    }
  }

  // Passes until done says so; the game's time must not run past untilTime.
  template <typename Done>
  void PlayUntil(Done done, int32_t untilTime, const char* what) {
    while (!done()) {
      if (Clock.GameTime >= untilTime) throw std::runtime_error(std::string("the day never came to: ") + what);
      Pass();
    }
  }
  void PlayTo(int32_t time) {
    PlayUntil([time] { return Clock.GameTime >= time; }, time + 1, "its time");
  }
  // Passes until the scripted input so far has been taken.
  void PlayInput() {
    while (doubles_.app.HasPendingEvents()) Pass();
  }

  int64_t In(int64_t ms) const { return doubles_.app.NowMs() + ms; }

  // A move by two clicks. It is made when an engine that stood on its origin
  // has left it (and, as every pass of the guide's day, at no cost in
  // points); the guide must not show a move the day refuses.
  void Move(int32_t from, int32_t to, const char* picture = nullptr) {
    if (DelayedMove.Time == Clock.GameTime && !DelayedMove.Made && Trimmed(Roads.RoadCode[from]) == DelayedMove.Code) {
      DelayedMove.Made = true;
      PlayTo(Clock.GameTime + DelayedMove.Minutes);
    }
    const std::array<int32_t, kLocoSlotCount + 1> locos = Roads.RoadLocoSlots[from];
    ClickRoad(In(100), from);
    if (picture != nullptr) At(In(2000), [this, picture] { PictureAsDrawn(picture); });
    ClickRoad(In(2500), to);
    PlayInput();
    const bool moved = std::any_of(locos.begin() + 1, locos.begin() + 5, [from](int32_t loco) {
      return loco > 0 && loco < kNoLocoYet && Locos.LocoLocation[loco] != from;
    });
    if (!moved) {
      throw std::runtime_error("the move from " + Roads.RoadCode[from] + " to " + Roads.RoadCode[to] +
                               " was refused");
    }
  }
  // Passes until road has nothing on its way in or out.
  void Stands(int32_t road, const char* what, int32_t untilTime = kGuideEnd) {
    PlayUntil(
        [road] {
          const TRoadState state = Roads.RoadState[road];
          return Roads.RoadTimer[road] == 0 && state != rsApproaching && state != rsLocoArriving &&
                 state != rsVacating && state != rsThroughMove;
        },
        untilTime, what);
  }
  // A move, and passes until what it moved stands on to.
  void MoveToStand(int32_t from, int32_t to, const std::string& what, int32_t untilTime,
                   const char* picture = nullptr) {
    Move(from, to, picture);
    Stands(to, (what + " on " + Trimmed(Roads.RoadCode[to])).c_str(), untilTime);
  }
  // An engine turned on the turntable road: the road is its own destination.
  void Turn(int32_t road) {
    ClickRoad(In(100), road);
    ClickRoad(In(2500), road);
    PlayInput();
    if (Roads.RoadState[road] != rsTurning) {
      throw std::runtime_error("the turn on " + Roads.RoadCode[road] + " was refused");
    }
  }
  // The pop-up menu's item on road opens the coupling page, whose marks on
  // the lines lines() answers are clicked before it is closed.
  void OnCouplingPage(int32_t road, void (*item)(), std::function<std::vector<int32_t>()> lines,
                      std::string before = {}, std::string after = {}) {
    Info().ClickLines(std::move(lines), std::move(before), std::move(after));
    RightClickRoad(In(100), road, [item] { item(); });
    PlayInput();
    if (!Info().TakeClicked()) throw std::runtime_error("no coupling page opened on " + Roads.RoadCode[road]);
  }
  // Passes until no coupling of road is still being changed.
  void CouplingsDone(int32_t road, int32_t untilTime = kSecondGuideEnd) {
    PlayUntil(
        [road] {
          for (const int32_t end : {1, 2}) {
            if (Roads.RoadEndCoupleTimer[road][end] != 0 || Roads.RoadEndOuterCoupleTimer[road][end] != 0) return false;
          }
          return true;
        },
        untilTime, "the couplings done");
  }
  // A first click on road, taken back by cancel (Esc, or a screen key): no
  // road is shown as a destination any more, so the next click is a first
  // click again.
  void FirstClickCancelled(int32_t road, const std::function<void(int64_t)>& cancel, const char* picture = nullptr) {
    ClickRoad(In(100), road);
    bool offered = false;
    At(In(2000), [this, picture, &offered] {
      offered = AnyDestinationShown();
      if (picture != nullptr) PictureAsDrawn(picture);
    });
    cancel(In(2500));
    PlayInput();
    if (!offered) throw std::runtime_error("the click on " + Roads.RoadCode[road] + " offered no destination");
    if (AnyDestinationShown()) throw std::runtime_error("the click on " + Roads.RoadCode[road] + " was not taken back");
  }
  // Some road code is drawn on dark blue: a first click stands.
  static bool AnyDestinationShown() {
    const int32_t current = MoveCommand.CurrentRoad;
    if (current < 1 || current > kLastRoad) return false;
    for (int32_t road = 1; road <= kLastRoad; ++road) {
      if (MovePossible(current, road)) return true;
    }
    return false;
  }
  // Once what stands on from has stopped, into the Up Yard or from one of its
  // roads to another, by the up goods line UL1, where each such move turns.
  void ViaUpGoodsLine(int32_t from, int32_t to, const std::string& what, int32_t untilTime = kGuideEnd) {
    Stands(from, (what + " in " + Roads.RoadCode[from]).c_str(), untilTime);
    Move(from, kUL1);
    Stands(kUL1, (what + " on UL1").c_str(), untilTime);
    Move(kUL1, to);
    Stands(to, (what + " in " + Roads.RoadCode[to]).c_str(), untilTime);
  }
  // Water on road's pop-up menu: an engine there starts taking water.
  void Water(int32_t road) {
    Popup(road, Water1Click, nullptr);
    const auto& onRoad = Roads.RoadLocoSlots[road];
    if (std::none_of(onRoad.begin() + 1, onRoad.end(),
                     [](int32_t loco) { return loco > 0 && loco < kNoLocoYet && Locos.LocoWatering[loco]; })) {
      throw std::runtime_error("no engine takes water in " + Roads.RoadCode[road]);
    }
  }
  // A click on a key of the command bar (a screen, a board).
  void Screen(int32_t key) {
    ClickKey(In(100), key);
    PlayInput();
  }
  // A right click on road and the pop-up menu's item, with the info page it
  // opens saved as picture.
  void Popup(int32_t road, void (*item)(), const char* picture) {
    if (picture != nullptr) Info().Picture(picture);
    RightClickRoad(In(100), road, [item] { item(); });
    PlayInput();
    ExpectPicturesTaken();
  }

  // The cell of road's click region on the screen shown.
  std::pair<int32_t, int32_t> RoadCell(int32_t road) const {
    return RegionCell(ScreenHotSpotGroup(Loop.CurrentScreen), road);
  }
  static std::pair<int32_t, int32_t> RegionCell(int32_t group, int32_t id) {
    for (int32_t i = HotSpots.HotSpotGroupFirst[group]; i <= HotSpots.HotSpotGroupLast[group]; ++i) {
      if (HotSpots.HotSpotId[i] == id) return {HotSpots.HotSpotLeft[i], HotSpots.HotSpotTop[i]};
    }
    throw std::runtime_error("no click region " + std::to_string(id) + " in group " + std::to_string(group));
  }
  void ClickCell(int64_t at, std::pair<int32_t, int32_t> cell,
                 platform::MouseButton button = platform::MouseButton::Left) {
    const int x = (cell.first - 1) * TextScreen.CellWidth + TextScreen.CellWidth / 2;
    const int y = TextScreen.PanelHeight + (cell.second - 1) * TextScreen.CellHeight + TextScreen.CellHeight / 2;
    doubles_.app.ScriptClick(at, x, y, button);
  }
  void ClickRoad(int64_t at, int32_t road) { ClickCell(at, RoadCell(road)); }
  void RightClickRoad(int64_t at, int32_t road, std::function<void()> choice) {
    popupChoice_ = std::move(choice);
    ClickCell(at, RoadCell(road), platform::MouseButton::Right);
  }
  void ClickKey(int64_t at, int32_t hotSpot) { ClickCell(at, RegionCell(hgCommandBar, hotSpot)); }
  void Key(int64_t at, char key) { doubles_.app.ScriptKey(at, key); }
  // Esc, as the window gives it: a key without a character.
  void EscKey(int64_t at) { doubles_.app.ScriptKeyDown(at, platform::kVkEscape); }
  void At(int64_t at, std::function<void()> action) { doubles_.app.At(at, std::move(action)); }

 private:
  platform::headless::HeadlessPlatform& doubles_;
  platform::qt::QtCanvas& canvas_;
  platform::headless::HeadlessMainWindow window_;
  MainWindowInput input_;
  PictureWindow info_;
  std::function<void()> popupChoice_;
  int32_t lost_ = 0;
  std::string lossReason_;
  std::string pending_;
  int32_t pendingFirst_ = 1;
  int32_t pendingLast_ = 32;
  int32_t pendingLastCol_ = 100;
};

// The first hour of the day as the help's guide tells it, each step through
// the command cycle by the player's clicks and keys, with its pictures.
void PlayTheFirstHour(ScriptedDay& day) {
  // As the day opens: on the Middle screen, messages on the status lines.
  Loop.CurrentScreen = arMiddle;
  Settings.WaitOnError = false;
  // Step 1: to the North screen, where the first departures wait.
  day.PlayTo(3);
  day.Screen(hsNorthKey);
  day.PlayTo(5);
  day.PictureNow("hour1_north");
  // Step 2: the departures board, and the details of its first departure.
  day.At(day.In(100), [&day] { day.PictureOfNextPaint("departures"); });
  day.Key(day.In(101), 'D');
  day.Info().Picture("info_departure");
  day.ClickCell(day.In(1000), {10, kFirstBoardRow + 1});
  day.Key(day.In(2000), 'X');
  day.PlayInput();
  day.ExpectPicturesTaken();
  // Step 3: the 00.07 to Inverness in its minute, from PL2 to the exit.
  day.PlayTo(7);
  const int32_t inverness = Roads.RoadOccupant[kPL2];
  day.Move(kPL2, kDU, "hour1_select");
  day.PlayUntil(
      [inverness] { return Departures.DepState[inverness] == dsLeaving && Roads.RoadTimer[kPL2] < 9; }, 10,
      "the 00.07 on its way out");
  day.PictureNow("hour1_leaving", 14, 22);
  // Step 4: the 00.12 to Oban from PL4.
  day.PlayTo(12);
  day.Move(kPL4, kDU);
  // Step 5: the goods on DU into PL9, once the Oban's route is clear.
  day.PlayTo(16);
  day.Move(kDU, kPL9, "hour1_goods");
  day.Popup(kDU, LocoInfo1Click, "info_locos");
  day.Screen(hsMiddleKey);
  day.PlayUntil([] { return Roads.RoadState[kPL9] == rsStock && Roads.RoadTimer[kPL9] == 0; }, 60,
                "the goods standing in PL9");
  day.PictureNow("hour1_pl9", 8, 14, 60);
  day.Popup(kPL9, TrainInfo1Click, "info_contents");
  // Step 6: the recent messages.
  day.Info().Picture("info_messages");
  day.Key(day.In(100), 'M');
  day.PlayInput();
  day.ExpectPicturesTaken();
  // Step 7: the 00.25 to Coatbridge, leg by leg to the exit at Larbert.
  day.PlayTo(25);
  day.Move(kPL9, kUM2);
  const int32_t coatbridge = Roads.RoadOccupant[ApproachEntryOf(kUM2)];
  day.Screen(hsSouthKey);
  day.PlayUntil([] { return Roads.RoadState[kUM2] == rsDeparture && Roads.RoadTimer[kUM2] == 0; }, 60,
                "the 00.25 standing on UM2");
  day.PictureNow("hour1_um2", 8, 14, 60);
  day.Move(kUM2, kUM3);
  day.Screen(hsJunctionKey);
  day.PlayUntil([] { return Roads.RoadState[kUM3] == rsDeparture && Roads.RoadTimer[kUM3] == 0; }, 60,
                "the 00.25 standing on UM3");
  day.Move(kUM3, kPU1, "hour1_junction");
  day.PlayUntil([] { return Roads.RoadState[kPU1] == rsDeparture && Roads.RoadTimer[kPU1] == 0; }, 60,
                "the 00.25 standing on PU1");
  day.Move(kPU1, kLA);
  day.PlayUntil([coatbridge] { return Departures.DepState[coatbridge] == dsGone; }, 60, "the 00.25 gone");
  // Step 8: the arrivals board, a page of it and an arrival's details.
  day.At(day.In(100), [&day] { day.PictureOfNextPaint("arrivals"); });
  day.Key(day.In(101), 'A');
  day.At(day.In(1000), [&day] { day.PictureOfNextPaint("arrivals_north"); });
  day.ClickCell(day.In(1001), ScriptedDay::RegionCell(hgArrivalsSummary, hsFromNorthPanel));
  day.Info().Picture("info_arrival");
  day.ClickCell(day.In(2000), {10, kFirstBoardRow + 1});
  day.Key(day.In(3000), 'X');
  day.Key(day.In(4000), 'X');
  day.PlayInput();
  day.ExpectPicturesTaken();
  // Step 9: the report, and where one of its engines stands.
  // The report is drawn once, and waits for a click on an engine.
  day.Key(day.In(100), 'R');
  day.At(day.In(500), [&day] { day.PictureAsDrawn("report"); });
  day.Info().Picture("info_loco_location");
  day.ClickCell(day.In(1000), {5, kReportFirstRow});
  day.Key(day.In(2000), 'X');
  day.PlayInput();
  day.ExpectPicturesTaken();
  // The roster board of Shore Road shed, on the North.
  day.Screen(hsNorthKey);
  day.Info().Picture("info_shed");
  day.ClickCell(day.In(100), day.RoadCell(hsNorthRosterBoard));
  day.PlayInput();
  day.ExpectPicturesTaken();
  // The coupling page of a chain of portions in the Up Yard, on the Middle.
  day.Screen(hsMiddleKey);
  day.Popup(kUY6, Uncouple1Click, "info_coupling");

  // Step 10: what waits at 0.37: trains held at three entry roads, and the
  // 0.18 in the Down Yard; and the status panel.
  day.Screen(hsNorthKey);
  day.PictureNow("hour1_held", 12, 18, 60);
  day.PictureOfPanel("panel");
  // Step 11: the through goods on LA first, along the down main; and the
  // goods held at Haughton to PL9, on its way to the Up Yard.
  day.Screen(hsJunctionKey);
  day.Move(kLA, kPD1);
  day.Screen(hsNorthKey);
  day.Move(kDU, kPL9);
  // Step 12: the 0.18 to Aberdeen out of the Down Yard onto MH2, behind
  // another engine, which goes aside first; then to PL2 to wait.
  day.Screen(hsSouthKey);
  day.Move(kDY7, kMH2);
  day.Screen(hsMiddleKey);
  day.Move(kMH2, kMHA, "hour1_pilot");
  day.Stands(kMHA, "the engine standing on MHA");
  day.Move(kMH2, kPL2);
  // Step 13: the through goods on to PL6 and out by the exit to Dunblane.
  day.Screen(hsJunctionKey);
  day.Stands(kPD1, "the through goods on PD1");
  day.Move(kPD1, kDM3);
  day.Screen(hsSouthKey);
  day.Stands(kDM3, "the through goods on DM3");
  day.Move(kDM3, kDM2);
  day.Stands(kDM2, "the through goods on DM2");
  day.Screen(hsMiddleKey);
  day.Move(kDM2, kPL6);
  day.Stands(kPL6, "the through goods in PL6");
  day.Screen(hsNorthKey);
  day.Move(kPL6, kDU);
  // Step 14: the goods from Inverness reaches the Up Yard on UL1 and is put
  // away in UY1, where its engine takes water.
  day.Screen(hsMiddleKey);
  day.ViaUpGoodsLine(kPL9, kUY1, "the goods from Inverness");
  day.Water(kUY1);
  // The goods from Alloa, now that PL9's route is clear.
  day.Screen(hsNorthKey);
  day.Move(kAL, kP10);
  // Step 15: the 0.18 waits in PL2 while the through goods still holds the
  // exit.
  day.PictureNow("hour1_exit", 12, 20);
  day.PlayUntil([] { return Roads.RoadTimer[kDUExit] == 0; }, kGuideEnd, "the exit to Dunblane free");
  day.Stands(kPL2, "the 0.18 in PL2");
  const int32_t aberdeen = Roads.RoadOccupant[kPL2];
  day.Move(kPL2, kDU);
  day.Screen(hsMiddleKey);
  day.ViaUpGoodsLine(kP10, kUY2, "the goods from Alloa");
  day.PictureNow("hour1_upyard", 1, 8, 60);
  // Step 16: at 1.00, the next hour's work on the departures board; then the
  // 0.18 leaves the layout, with the points for its engine.
  day.PlayTo(60);
  day.Screen(hsMiddleKey);
  day.At(day.In(100), [&day] { day.PictureOfNextPaint("hour1_departures"); });
  day.Key(day.In(101), 'D');
  day.ClickCell(day.In(1000), {10, 31});
  day.PlayInput();
  day.ExpectPicturesTaken();
  const int32_t scoreBefore = Scoring.Score;
  day.PlayUntil([aberdeen] { return Departures.DepState[aberdeen] == dsGone; }, kGuideEnd,
                "the 0.18 gone from the layout");
  if (Scoring.Score <= scoreBefore) throw std::runtime_error("the 0.18 left the layout with no points gained");
}

// The second hour as the help's second guide tells it, from where the first
// ends.
void PlayTheSecondHour(ScriptedDay& day) {
  // A goods for Coatbridge out of an Up Yard road along the up main, leg by
  // leg to the exit at Larbert, as the 0.25 went; answers the departure.
  const auto upMainToLarbert = [&day](int32_t yardRoad) {
    day.Move(yardRoad, kUM2);
    const int32_t departure = Roads.RoadOccupant[ApproachEntryOf(kUM2)];
    day.Screen(hsSouthKey);
    day.Stands(kUM2, "a goods for Coatbridge on UM2", kSecondGuideEnd);
    day.Move(kUM2, kUM3);
    day.Screen(hsJunctionKey);
    day.Stands(kUM3, "a goods for Coatbridge on UM3", kSecondGuideEnd);
    day.Move(kUM3, kPU1);
    day.Stands(kPU1, "a goods for Coatbridge on PU1", kSecondGuideEnd);
    day.Move(kPU1, kLA);
    return departure;
  };
  // Step 1: a first click taken back, by Esc and by another screen.
  day.Screen(hsMiddleKey);
  day.FirstClickCancelled(kUY1, [&day](int64_t at) { day.EscKey(at); }, "hour2_cancel");
  day.FirstClickCancelled(kUY1, [&day](int64_t at) { day.ClickKey(at, hsSouthKey); });
  if (Loop.CurrentScreen != arSouth) throw std::runtime_error("the South key did not change the screen");
  day.Screen(hsMiddleKey);
  // Step 2: the 1.05 from UY1, leg by leg to LA as the 0.25.
  day.PlayTo(65);
  upMainToLarbert(kUY1);
  // Step 3: the goods from Glasgow on LA into the Down Yard: DY8, water.
  day.Stands(kPU1, "PU1 clear", kSecondGuideEnd);
  day.Move(kLA, kPD1);
  day.Stands(kPD1, "the 0.50 on PD1", kSecondGuideEnd);
  day.Move(kPD1, kDL3);
  day.Screen(hsSouthKey);
  day.Stands(kDL3, "the 0.50 on DL3", kSecondGuideEnd);
  day.Move(kDL3, kDY8);
  day.Stands(kDY8, "the 0.50 in DY8", kSecondGuideEnd);
  day.Water(kDY8);
  // Step 4: out as the 1.07 once watered: MH2, PL2, the exit to Dunblane.
  const int32_t glasgowLoco = Roads.RoadLocoSlots[kDY8][2];
  day.PlayUntil([glasgowLoco] { return !Locos.LocoWatering[glasgowLoco]; }, kSecondGuideEnd,
                "the 1.07's engine watered");
  day.Move(kDY8, kMH2);
  day.Stands(kMH2, "the 1.07 on MH2", kSecondGuideEnd);
  day.Screen(hsMiddleKey);
  day.Move(kMH2, kPL2);
  day.Stands(kPL2, "the 1.07 in PL2", kSecondGuideEnd);
  day.Screen(hsNorthKey);
  day.Move(kPL2, kDU);
  // Step 5: the 1.10 is to be made up in UY2 from the portion at its head
  // and the goods from Aberdeen. The chain is cut behind the head; its
  // engine takes the rest to UY5, is uncoupled there and takes water in UY1.
  day.Screen(hsMiddleKey);
  day.OnCouplingPage(kUY2, Uncouple1Click, [] { return std::vector<int32_t>{CouplingPage.CoupleFirstLine1 + 1}; },
                     "hour2_split", "hour2_split_done");
  day.ViaUpGoodsLine(kUY2, kUY5, "the rest of UY2", kSecondGuideEnd);
  day.OnCouplingPage(kUY5, Uncouple1Click, [] { return std::vector<int32_t>{CouplingPage.CoupleLineInner2}; });
  day.CouplingsDone(kUY5);
  day.ViaUpGoodsLine(kUY5, kUY1, "the Alloa engine", kSecondGuideEnd);
  day.Water(kUY1);
  day.Screen(hsNorthKey);
  day.Move(kDU, kPL9);
  // Step 6: while the goods from Aberdeen runs in to PL9, the 1.20's engine,
  // found on Burghmuir's roster board, is turned and coupled in UY6, and the
  // 1.20 sent leg by leg.
  day.Screen(hsSouthKey);
  day.Info().Picture("hour2_roster");
  day.ClickCell(day.In(100), day.RoadCell(hsSouthRosterBoard));
  day.PlayInput();
  day.ExpectPicturesTaken();
  day.Move(kBL3, kBNE);
  day.Stands(kBNE, "the 1.20's engine on BNE", kSecondGuideEnd);
  day.Move(kBNE, kBTT);
  day.Stands(kBTT, "the 1.20's engine on BTT", kSecondGuideEnd);
  day.Turn(kBTT);
  day.Stands(kBTT, "the 1.20's engine turned", kSecondGuideEnd);
  day.Move(kBTT, kBNE);
  day.Stands(kBNE, "the 1.20's engine back on BNE", kSecondGuideEnd);
  day.Screen(hsMiddleKey);
  day.Move(kBNE, kUY6);
  day.Stands(kUY6, "the 1.20's engine in UY6", kSecondGuideEnd);
  day.OnCouplingPage(kUY6, Couple1Click, [] { return std::vector<int32_t>{CouplingPage.CoupleLineInner2}; },
                     "hour2_engine");
  day.CouplingsDone(kUY6);
  upMainToLarbert(kUY6);
  // Step 7: the goods from Aberdeen into UY2 behind the 1.10's first
  // portion, the two coupled on the coupling page, the engine watered, and
  // the 1.10 sent.
  day.Screen(hsMiddleKey);
  day.ViaUpGoodsLine(kPL9, kUY2, "the goods from Aberdeen", kSecondGuideEnd);
  day.PictureNow("hour2_ready", 1, 8, 60);
  day.OnCouplingPage(kUY2, Couple1Click, [] { return std::vector<int32_t>{CouplingPage.CoupleFirstLine1 + 1}; },
                     "hour2_join", "hour2_joined");
  day.CouplingsDone(kUY2);
  day.Popup(kUY2, Couple1Click, nullptr);
  day.Water(kUY2);
  const int32_t aberdeenLoco = Roads.RoadLocoSlots[kUY2][3];
  day.PlayUntil([aberdeenLoco] { return !Locos.LocoWatering[aberdeenLoco]; }, kSecondGuideEnd,
                "the 1.10's engine watered");
  const int32_t coatbridge = upMainToLarbert(kUY2);
  // Step 8: the 1.10 leaves the layout, with the points for its engine.
  const int32_t scoreBefore = Scoring.Score;
  day.PlayUntil([coatbridge] { return Departures.DepState[coatbridge] == dsGone; }, kSecondGuideEnd,
                "the 1.10 gone from the layout");
  if (Scoring.Score <= scoreBefore) throw std::runtime_error("the 1.10 left the layout with no points gained");
}

// The pop-up menu, the road-code box and quitting, once the guides' play is
// done.
void FinishTheDay(ScriptedDay& day) {
  day.Screen(hsMiddleKey);
  // The main window's pop-up menu, as a right click on a road opens it.
  {
    platform::qt::QtMainWindow window;
    OnNextQtWindow([](QWidget& menu) {
      Save(menu.grab().toImage(), "popup");
      menu.close();
    });
    day.RightClickRoad(day.In(100), kUY1, [&window] { window.ShowPopupMenu(0, 0); });
    day.PlayInput();
  }
  WithQtDialogs([&day] {
    // The box for a road's code, which the space bar opens.
    PictureOfNextBox("roadcode");
    day.Key(day.In(100), ' ');
    day.PlayInput();
    // Quitting: the question, answered Yes, and the day's rating.
    PictureOfNextBox("quit", QMessageBox::Yes);
    day.Key(day.In(100), 'Q');
    day.PlayInput();
    if (!Loop.QuitConfirmed) throw std::runtime_error("the day was not quit");
    PictureOfNextBox("rating", QMessageBox::Ok);
    EndSession();
    // The last penalties of a day are counted as it ends.
    day.ExpectNoLoss();
    FreeEndSessionDialog();
  });
}

// The running game written quietly, as the hourly autosave writes it, into
// the pictures' folder; answers the file's path.
std::string SaveQuietly() {
  SystemInfo.SaveDir = Folder.toStdString();
  AutoSaveGame();
  return AutoSaveFileName();
}

// Answers the saved game of the day as the second guide leaves it, the
// branch guide's way to its start.
std::string PlayTheGuidesDay(platform::headless::HeadlessPlatform& doubles, platform::qt::QtCanvas& canvas) {
  ScriptedDay day(doubles, canvas);
  PlayTheFirstHour(day);
  PlayTheSecondHour(day);
  const std::string guidesDay = SaveQuietly();
  FinishTheDay(day);
  return guidesDay;
}

// The colliery branch's guide starts from a saved game of the guides' day,
// left to run on from where the second guide ends to 3.55, which the tool
// writes beside the help's pages (branch.sav) and Resume opens.
constexpr const char* kBranchSaveName = "branch.sav";
constexpr int32_t kBranchSaveTime = 3 * 60 + 55;
// No step of the branch's guide waits past 7.30.
constexpr int32_t kBranchGuideEnd = 7 * 60 + 30;
// The roads of the branch guide's moves.
constexpr int32_t kBL5 = 134;  // a loco spot by Burghmuir shed, South
constexpr int32_t kBCO = 118;  // Burghmuir's coaling spot, Middle and South
constexpr int32_t kUL3 = 157;  // the up goods line on the Junction screen
constexpr int32_t kPU2 = 186;  // a loop at Polmaise Jn, Junction
constexpr int32_t kME1 = 220;  // Millhall's empties road, Collieries
constexpr int32_t kML3 = 228;  // a Millhall screen road
constexpr int32_t kM12 = 230;  // a Millhall siding holding coal empties from the day's start
constexpr int32_t kMWM = 233;  // Millhall's roads by PMC
constexpr int32_t kMM3 = 234;
constexpr int32_t kPMC = 236;  // the branch's end at Polmaise Jn, Collieries and Junction
constexpr int32_t kPMB = 241;  // a siding of Polmaise Jn, Junction
constexpr int32_t kPU3 = 245;  // the up loop's end at Polmaise Jn, Junction

// The running game as the start screen's Resume opens the saved game path:
// the program's tables built afresh, then the file read over them.
void ResumeSavedGame(platform::qt::QtCanvas& canvas, int fontSize, const std::string& simCode,
                     const std::string& path, uint64_t seed) {
  ResetWholeState();
  BindScreen(canvas, fontSize);
  SystemInfo.SimCode = simCode;
  InitGameState();
  InitAllPlaceArrivals();
  BuildRoadTable();
  BuildLocoRoster();
  SystemInfo.SaveFileName = path;
  if (!LoadGame()) throw std::runtime_error("the saved game " + path + " was refused");
  SeedRandom(seed);
  BindScreen(canvas, fontSize);
}

// The guides' day from where the second guide ends, left to run to 3.55
// (losing no point: the trains that come meanwhile wait at the entries), and
// saved as the branch guide's start, whose path it answers.
std::string WriteTheBranchStart(platform::headless::HeadlessPlatform& doubles, platform::qt::QtCanvas& canvas,
                                int fontSize, const std::string& simCode, uint64_t seed,
                                const std::string& guidesDay) {
  ResumeSavedGame(canvas, fontSize, simCode, guidesDay, seed);
  std::filesystem::remove(guidesDay);
  ScriptedDay day(doubles, canvas);
  day.PlayTo(kBranchSaveTime);
  // The player resumes at the clock's usual speed, not the scripted day's.
  Settings.Speed = TSettings{}.Speed;
  const std::string start = QDir(Folder).filePath(kBranchSaveName).toStdString();
  std::filesystem::rename(SaveQuietly(), start);
  std::printf("%s\n", start.c_str());
  return start;
}

// The colliery branch's guide, from the saved game the help ships: the goods
// from Edinburgh brings the coal empties into the Up Yard and its engine is
// coaled at BCO; the shunter's light engine goes from Burghmuir shed to
// Polmaise Jn, places Millhall's empties on ME1 and, once the colliery has
// loaded, takes the first loaded train away to Polmaise Jn.
void PlayTheBranch(ScriptedDay& day) {
  const int32_t scoreBefore = Scoring.Score;
  // Step 1: the start, on the North screen, where the goods waits on AL.
  Loop.CurrentScreen = arNorth;
  day.Screen(hsNorthKey);
  day.PictureNow("branch_start");
  // Step 2: the goods from Edinburgh into the Up Yard, by P10 and UL1.
  day.Move(kAL, kP10, "branch_goods");
  day.Screen(hsMiddleKey);
  day.ViaUpGoodsLine(kP10, kUY5, "the goods from Edinburgh", kBranchGuideEnd);
  // Step 3: its engine uncoupled, and to BCO for coal by UL1 while BLC's
  // loco coal is being worked.
  day.OnCouplingPage(kUY5, Uncouple1Click, [] { return std::vector<int32_t>{CouplingPage.CoupleLineInner2}; });
  day.CouplingsDone(kUY5, kBranchGuideEnd);
  for (const auto& [from, to] : {std::pair{kUY5, kUL1}, std::pair{kUL1, kBCO}}) {
    day.MoveToStand(from, to, "the Edinburgh engine", kBranchGuideEnd);
  }
  const int32_t coaled = Roads.RoadLocoSlots[kBCO][1];
  day.PlayTo(Clock.GameTime + 1);
  day.PictureNow("branch_coaling", 1, 12, 100);
  // Step 4: the shunter's light engine off BL3 by BNE, the turntable road
  // and BL5 to UL3, and on to PU2 at Polmaise Jn.
  day.Screen(hsSouthKey);
  day.MoveToStand(kBL3, kBNE, "the shunter", kBranchGuideEnd, "branch_shed");
  for (const auto& [from, to] : {std::pair{kBNE, kBTT}, std::pair{kBTT, kBL5}, std::pair{kBL5, kUL3}}) {
    day.MoveToStand(from, to, "the shunter", kBranchGuideEnd);
  }
  day.Screen(hsJunctionKey);
  day.MoveToStand(kUL3, kPU2, "the shunter", kBranchGuideEnd);
  day.PictureNow("branch_polmaise", 1, 12);
  // Step 5: the coaling done, which no move may cut short.
  day.PlayUntil([coaled] { return Locos.LocoCondition[coaled] != lcNeedsCoal; }, kBranchGuideEnd,
                "the Edinburgh engine coaled");
  // Step 6: at 4.30, the shunter onto the branch by PU3 and PMC, to the
  // coal empties that have stood on M12 since the day began.
  day.PlayTo(4 * 60 + 30);
  day.MoveToStand(kPU2, kPU3, "the shunter", kBranchGuideEnd);
  day.MoveToStand(kPU3, kPMC, "the shunter", kBranchGuideEnd);
  day.Screen(hsCollieriesKey);
  day.MoveToStand(kPMC, kM12, "the shunter", kBranchGuideEnd);
  day.Popup(kM12, Couple1Click, nullptr);
  day.CouplingsDone(kM12, kBranchGuideEnd);
  // Step 7: the empties drawn out to MM3, propelled to ME1 and left there,
  // the engine taken off to MWM.
  day.MoveToStand(kM12, kMM3, "the empties", kBranchGuideEnd);
  day.MoveToStand(kMM3, kME1, "the empties", kBranchGuideEnd, "branch_empties");
  day.Popup(kME1, Uncouple1Click, nullptr);
  day.CouplingsDone(kME1, kBranchGuideEnd);
  day.MoveToStand(kME1, kMWM, "the shunter", kBranchGuideEnd);
  if (Roads.RoadState[kME1] != rsTrafficWork) throw std::runtime_error("the empties on ME1 are not being worked");
  // Step 8: the wagons of the 6.40 from Millhall under ML3's screen at 5.40,
  // loaded from the empties half an hour on.
  day.PlayUntil([] { return Roads.RoadState[kML3] == rsCollieryLoading && Roads.RoadTimer[kML3] > 0 &&
                            Roads.RoadTimer[kML3] < 200; },
                kBranchGuideEnd, "the loading in ML3");
  day.PictureNow("branch_loading", 16, 27);
  day.PlayUntil([] { return Roads.RoadState[kML3] == rsStock; }, kBranchGuideEnd, "the coal ready in ML3");
  // Step 9: the loaded train drawn out by MWM and PMC to PMB at Polmaise Jn.
  day.MoveToStand(kMWM, kML3, "the shunter", kBranchGuideEnd);
  day.Popup(kML3, Couple1Click, nullptr);
  day.CouplingsDone(kML3, kBranchGuideEnd);
  const int32_t loaded = Roads.RoadOccupant[kML3];
  day.MoveToStand(kML3, kMWM, "the coal", kBranchGuideEnd);
  day.MoveToStand(kMWM, kPMC, "the coal", kBranchGuideEnd, "branch_loaded");
  day.Screen(hsJunctionKey);
  day.MoveToStand(kPMC, kPMB, "the coal", kBranchGuideEnd);
  if (Roads.RoadOccupant[kPMB] != loaded) throw std::runtime_error("the loaded wagons did not reach PMB");
  day.PictureNow("branch_away", 1, 12);
  if (Scoring.Score <= scoreBefore) throw std::runtime_error("the empties reached ME1 with no points gained");
}

void PlayTheBranchGuide(platform::headless::HeadlessPlatform& doubles, platform::qt::QtCanvas& canvas,
                        int fontSize, const std::string& simCode, uint64_t seed, const std::string& guidesDay) {
  const std::string start = WriteTheBranchStart(doubles, canvas, fontSize, simCode, seed, guidesDay);
  ResumeSavedGame(canvas, fontSize, simCode, start, seed);
  ScriptedDay day(doubles, canvas);
  PlayTheBranch(day);
}

// What Qt draws a dialog's widgets with comes from the machine: its fonts and
// fontconfig settings, the desktop's style, scale and font DPI. The pictures
// are pinned to the offscreen platform, the Fusion style at its own DPI and
// the fonts beside the tool (picture_fonts/fonts.conf), so that every machine
// the set-up has run on draws the same pictures.
// "PL2@0.54+2": the move from PL2 at 0.54 made two minutes later.
bool ParseDelayedMove(const std::string& text) {
  const size_t at = text.find('@');
  const size_t dot = text.find('.', at);
  const size_t plus = text.find('+', dot);
  if (at == std::string::npos || at == 0 || dot == std::string::npos || plus == std::string::npos) return false;
  try {
    DelayedMove.Code = text.substr(0, at);
    const int32_t hours = std::stoi(text.substr(at + 1, dot - at - 1));
    DelayedMove.Time = hours * 60 + std::stoi(text.substr(dot + 1, plus - dot - 1));
    DelayedMove.Minutes = std::stoi(text.substr(plus + 1));
  } catch (const std::exception&) {
    return false;
  }
  return DelayedMove.Minutes > 0;
}

void PinTheLookOfTheDialogs() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  for (const char* name : {"QT_STYLE_OVERRIDE", "QT_QPA_PLATFORMTHEME", "QT_FONT_DPI", "QT_SCALE_FACTOR",
                           "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING",
                           "QT_USE_PHYSICAL_DPI", "QT_SCALE_FACTOR_ROUNDING_POLICY", "FONTCONFIG_PATH",
                           "FONTCONFIG_SYSROOT"}) {
    qunsetenv(name);
  }
  // Fontconfig reads its file when Qt first asks for a font, which may be
  // while the application is made, so the tool finds its folder itself.
  const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  qputenv("FONTCONFIG_FILE", QByteArray::fromStdString((folder / "picture_fonts" / "fonts.conf").string()));
}

}  // namespace

int main(int argc, char** argv) {
  int32_t dayKind = 0;
  if (argc < 3 || argc > 7 || !ParseDayKind(argv[1], dayKind) || (argc == 7 && !ParseDelayedMove(argv[6]))) {
    std::fprintf(stderr,
                 "usage: render_screens <weekday|saturday|sunday> <folder> [font size] [level] [seed] [ROAD@H.MM+N]\n");
    return 2;
  }
  Folder = QString::fromLocal8Bit(argv[2]);
  const int fontSize = argc > 3 ? std::atoi(argv[3]) : 12;
  const int32_t level = argc > 4 ? std::atoi(argv[4]) : 5;
  const uint64_t seed = argc > 5 ? std::strtoull(argv[5], nullptr, 10) : 1;
  if (fontSize < 6 || fontSize > 26) {
    std::fprintf(stderr, "the font size is 6 to 26 points\n");
    return 2;
  }
  if (level < kLevelStep || level > 5 * kLevelStep || level % kLevelStep != 0) {
    std::fprintf(stderr, "the level is 5, 10, 15, 20 or 25\n");
    return 2;
  }

  PinTheLookOfTheDialogs();
  QApplication application(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QLocale::setDefault(QLocale::c());
  // Only Qt's own icons on the dialogs' buttons, not an installed theme's.
  QIcon::setThemeSearchPaths({});
  QIcon::setFallbackSearchPaths({});
  // Dialogs, sound and the rest from the headless doubles; the fonts and the
  // canvas are Qt's, so the pictures are what the player sees.
  platform::headless::HeadlessPlatform doubles;
  platform::qt::QtPrivateFonts fonts;
  const std::string fontFile = QCoreApplication::applicationDirPath().toStdString() + "/VORT.TTF";
  if (!fonts.Add(fontFile)) {
    std::fprintf(stderr, "cannot load the screen font %s\n", fontFile.c_str());
    return 1;
  }
  doubles.app.SetProgramDir(QCoreApplication::applicationDirPath().toStdString() + "/");
  if (!QDir().mkpath(Folder)) {
    std::fprintf(stderr, "cannot make the folder %s\n", argv[2]);
    return 1;
  }

  platform::qt::QtCanvas canvas;
  try {
    RenderStartScreen(doubles, fontSize);
    const std::string simCode = SystemInfo.SimCode;
    RenderDiagrams(doubles, canvas, fontSize, dayKind, level, seed);
    ResetWholeState();
    BindScreen(canvas, fontSize);
    StartDay(doubles, dayKind, level, seed);
    SystemInfo.SimCode = simCode;
    BindScreen(canvas, fontSize);
    const std::string guidesDay = PlayTheGuidesDay(doubles, canvas);
    RenderDialogs();
    PlayTheBranchGuide(doubles, canvas, fontSize, simCode, seed, guidesDay);
  } catch (const std::exception& fault) {
    FreeNewGameDialog();
    std::fprintf(stderr, "render_screens: %s\n", fault.what());
    return 1;
  }
  if (DelayedMove.Time >= 0 && !DelayedMove.Made) {
    FreeNewGameDialog();
    std::fprintf(stderr, "render_screens: the guide makes no move from %s at %s\n", DelayedMove.Code.c_str(),
                 FormatTimetableTime(DelayedMove.Time, 5).c_str());
    return 1;
  }
  // The dialog StartDay chose the day in is the doubles' forms'.
  FreeNewGameDialog();
  fonts.Remove(fontFile);
  return 0;
}
