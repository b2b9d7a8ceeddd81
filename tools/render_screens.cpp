// Draws the pictures of the README and the help, through the game's own Qt
// canvas on the offscreen platform, into PNG files:
//
//   render_screens <weekday|saturday|sunday> <folder> [font size] [level] [seed]
//
// writes start.png, the start screen in the main window Qt builds; north.png,
// middle.png, south.png, junction.png and collieries.png, the five diagram
// screens of a new day at its start; then plays the first hour of that day
// through the game's real command cycle, the player's clicks and keys
// scripted on the headless platform's virtual clock, and writes a picture at
// each step of the help's first-hour guide (hour1_*.png), of the boards, the
// report and every page of the info window as they show during that play, of
// the status panel, the pop-up menu, the road-code box, the question before
// quitting and the rating that follows, and of the new-game and options
// dialogs.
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

#include "core/rules/arrivals.h"
#include "core/rules/game_reset.h"
#include "core/rules/loco_slots.h"
#include "core/rules/road_table.h"
#include "core/rules/roads.h"
#include "core/services/messages.h"
#include "core/services/settings.h"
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
  // The name of a picture asked for that no showing has taken yet.
  const std::string& PendingPicture() const { return name_; }

 private:
  platform::qt::QtCanvas canvas_;
  std::string name_;
};

// ------------------------------------------------------ the scripted day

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
  // guide must not tell, or must tell as a loss.
  void Pass() {
    const int32_t score = Scoring.Score;
    RunPass();
    if (Scoring.Score < score) {
      throw std::runtime_error("the guide's day lost points at " + FormatTimetableTime(Clock.GameTime, 5));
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
  void At(int64_t at, std::function<void()> action) { doubles_.app.At(at, std::move(action)); }

 private:
  platform::headless::HeadlessPlatform& doubles_;
  platform::qt::QtCanvas& canvas_;
  platform::headless::HeadlessMainWindow window_;
  MainWindowInput input_;
  PictureWindow info_;
  std::function<void()> popupChoice_;
  std::string pending_;
  int32_t pendingFirst_ = 1;
  int32_t pendingLast_ = 32;
  int32_t pendingLastCol_ = 100;
};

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
// No step of the guide waits past 1.30.
constexpr int32_t kGuideEnd = 90;

// The first hour of the day as the help's guide tells it, each step through
// the command cycle by the player's clicks and keys, with its pictures.
void PlayTheFirstHour(platform::headless::HeadlessPlatform& doubles, platform::qt::QtCanvas& canvas) {
  ScriptedDay day(doubles, canvas);
  // As the day opens: on the Middle screen, messages on the status lines.
  Loop.CurrentScreen = arMiddle;
  Settings.WaitOnError = false;
  // A move by two clicks. It is made when an engine that stood on its origin
  // has left it (and, as every pass of the guide's day, at no cost in
  // points); the guide must not show a move the day refuses.
  const auto move = [&day](int32_t from, int32_t to, const char* picture = nullptr) {
    const std::array<int32_t, kLocoSlotCount + 1> locos = Roads.RoadLocoSlots[from];
    day.ClickRoad(day.In(100), from);
    if (picture != nullptr) day.At(day.In(2000), [&day, picture] { day.PictureAsDrawn(picture); });
    day.ClickRoad(day.In(2500), to);
    day.PlayInput();
    const bool moved = std::any_of(locos.begin() + 1, locos.begin() + 5, [from](int32_t loco) {
      return loco > 0 && loco < kNoLocoYet && Locos.LocoLocation[loco] != from;
    });
    if (!moved) {
      throw std::runtime_error("the move from " + Roads.RoadCode[from] + " to " + Roads.RoadCode[to] +
                               " was refused");
    }
  };
  // Passes until road has nothing on its way in or out.
  const auto stands = [&day](int32_t road, const char* what) {
    day.PlayUntil(
        [road] {
          const TRoadState state = Roads.RoadState[road];
          return Roads.RoadTimer[road] == 0 && state != rsApproaching && state != rsLocoArriving &&
                 state != rsVacating && state != rsThroughMove;
        },
        kGuideEnd, what);
  };
  const auto screen = [&day](int32_t key) {
    day.ClickKey(day.In(100), key);
    day.PlayInput();
  };
  const auto popup = [&day](int32_t road, void (*item)(), const char* picture) {
    if (picture != nullptr) day.Info().Picture(picture);
    day.RightClickRoad(day.In(100), road, [item] { item(); });
    day.PlayInput();
    day.ExpectPicturesTaken();
  };

  // Step 1: to the North screen, where the first departures wait.
  day.PlayTo(3);
  screen(hsNorthKey);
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
  move(kPL2, kDU, "hour1_select");
  day.PlayUntil(
      [inverness] { return Departures.DepState[inverness] == dsLeaving && Roads.RoadTimer[kPL2] < 9; }, 10,
      "the 00.07 on its way out");
  day.PictureNow("hour1_leaving", 14, 22);
  // Step 4: the 00.12 to Oban from PL4.
  day.PlayTo(12);
  move(kPL4, kDU);
  // Step 5: the goods on DU into PL9, once the Oban's route is clear.
  day.PlayTo(16);
  move(kDU, kPL9, "hour1_goods");
  popup(kDU, LocoInfo1Click, "info_locos");
  screen(hsMiddleKey);
  day.PlayUntil([] { return Roads.RoadState[kPL9] == rsStock && Roads.RoadTimer[kPL9] == 0; }, 60,
                "the goods standing in PL9");
  day.PictureNow("hour1_pl9", 8, 14, 60);
  popup(kPL9, TrainInfo1Click, "info_contents");
  // Step 6: the recent messages.
  day.Info().Picture("info_messages");
  day.Key(day.In(100), 'M');
  day.PlayInput();
  day.ExpectPicturesTaken();
  // Step 7: the 00.25 to Coatbridge, leg by leg to the exit at Larbert.
  day.PlayTo(25);
  move(kPL9, kUM2);
  const int32_t coatbridge = Roads.RoadOccupant[ApproachEntryOf(kUM2)];
  screen(hsSouthKey);
  day.PlayUntil([] { return Roads.RoadState[kUM2] == rsDeparture && Roads.RoadTimer[kUM2] == 0; }, 60,
                "the 00.25 standing on UM2");
  day.PictureNow("hour1_um2", 8, 14, 60);
  move(kUM2, kUM3);
  screen(hsJunctionKey);
  day.PlayUntil([] { return Roads.RoadState[kUM3] == rsDeparture && Roads.RoadTimer[kUM3] == 0; }, 60,
                "the 00.25 standing on UM3");
  move(kUM3, kPU1, "hour1_junction");
  day.PlayUntil([] { return Roads.RoadState[kPU1] == rsDeparture && Roads.RoadTimer[kPU1] == 0; }, 60,
                "the 00.25 standing on PU1");
  move(kPU1, kLA);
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
  screen(hsNorthKey);
  day.Info().Picture("info_shed");
  day.ClickCell(day.In(100), day.RoadCell(hsNorthRosterBoard));
  day.PlayInput();
  day.ExpectPicturesTaken();
  // The coupling page of a chain of portions in the Up Yard, on the Middle.
  screen(hsMiddleKey);
  popup(kUY6, Uncouple1Click, "info_coupling");

  // Step 10: what waits at 0.37: trains held at three entry roads, and the
  // 0.18 in the Down Yard; and the status panel.
  screen(hsNorthKey);
  day.PictureNow("hour1_held", 12, 18, 60);
  day.PictureOfPanel("panel");
  // Step 11: the through goods on LA first, along the down main; and the
  // goods held at Haughton to PL9, on its way to the Up Yard.
  screen(hsJunctionKey);
  move(kLA, kPD1);
  screen(hsNorthKey);
  move(kDU, kPL9);
  // Step 12: the 0.18 to Aberdeen out of the Down Yard onto MH2, behind
  // another engine, which goes aside first; then to PL2 to wait.
  screen(hsSouthKey);
  move(kDY7, kMH2);
  screen(hsMiddleKey);
  move(kMH2, kMHA, "hour1_pilot");
  stands(kMHA, "the engine standing on MHA");
  move(kMH2, kPL2);
  // Step 13: the through goods on to PL6 and out by the exit to Dunblane.
  screen(hsJunctionKey);
  stands(kPD1, "the through goods on PD1");
  move(kPD1, kDM3);
  screen(hsSouthKey);
  stands(kDM3, "the through goods on DM3");
  move(kDM3, kDM2);
  stands(kDM2, "the through goods on DM2");
  screen(hsMiddleKey);
  move(kDM2, kPL6);
  stands(kPL6, "the through goods in PL6");
  screen(hsNorthKey);
  move(kPL6, kDU);
  // Step 14: the goods from Inverness reaches the Up Yard on UL1 and is put
  // away in UY1, where its engine takes water.
  screen(hsMiddleKey);
  stands(kPL9, "the goods from Inverness in PL9");
  move(kPL9, kUL1);
  stands(kUL1, "the goods from Inverness on UL1");
  move(kUL1, kUY1);
  stands(kUY1, "the goods from Inverness in UY1");
  popup(kUY1, Water1Click, nullptr);
  // The goods from Alloa, now that PL9's route is clear.
  screen(hsNorthKey);
  move(kAL, kP10);
  // Step 15: the 0.18 waits in PL2 while the through goods still holds the
  // exit.
  day.PictureNow("hour1_exit", 12, 20);
  day.PlayUntil([] { return Roads.RoadTimer[kDUExit] == 0; }, kGuideEnd, "the exit to Dunblane free");
  stands(kPL2, "the 0.18 in PL2");
  const int32_t aberdeen = Roads.RoadOccupant[kPL2];
  move(kPL2, kDU);
  screen(hsMiddleKey);
  stands(kP10, "the goods from Alloa in P10");
  move(kP10, kUL1);
  stands(kUL1, "the goods from Alloa on UL1");
  move(kUL1, kUY2);
  stands(kUY2, "the goods from Alloa in UY2");
  day.PictureNow("hour1_upyard", 1, 8, 60);
  // Step 16: at 1.00, the next hour's work on the departures board; then the
  // 0.18 leaves the layout, with the points for its engine.
  day.PlayTo(60);
  screen(hsMiddleKey);
  day.At(day.In(100), [&day] { day.PictureOfNextPaint("hour1_departures"); });
  day.Key(day.In(101), 'D');
  day.ClickCell(day.In(1000), {10, 31});
  day.PlayInput();
  day.ExpectPicturesTaken();
  const int32_t scoreBefore = Scoring.Score;
  day.PlayUntil([aberdeen] { return Departures.DepState[aberdeen] == dsGone; }, kGuideEnd,
                "the 0.18 gone from the layout");
  if (Scoring.Score <= scoreBefore) throw std::runtime_error("the 0.18 left the layout with no points gained");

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
    FreeEndSessionDialog();
  });
}

// What Qt draws a dialog's widgets with comes from the machine: its fonts and
// fontconfig settings, the desktop's style, scale and font DPI. The pictures
// are pinned to the offscreen platform, the Fusion style at its own DPI and
// the fonts beside the tool (picture_fonts/fonts.conf), so that every machine
// the set-up has run on draws the same pictures.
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
  if (argc < 3 || argc > 6 || !ParseDayKind(argv[1], dayKind)) {
    std::fprintf(stderr, "usage: render_screens <weekday|saturday|sunday> <folder> [font size] [level] [seed]\n");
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
    RenderDiagrams(doubles, canvas, fontSize, dayKind, level, seed);
    ResetWholeState();
    BindScreen(canvas, fontSize);
    StartDay(doubles, dayKind, level, seed);
    BindScreen(canvas, fontSize);
    PlayTheFirstHour(doubles, canvas);
    RenderDialogs();
  } catch (const std::exception& fault) {
    FreeNewGameDialog();
    std::fprintf(stderr, "render_screens: %s\n", fault.what());
    return 1;
  }
  // The dialog StartDay chose the day in is the doubles' forms'.
  FreeNewGameDialog();
  fonts.Remove(fontFile);
  return 0;
}
