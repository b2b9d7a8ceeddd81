// Draws the five diagram screens of a new day at its start, through the
// game's own Qt canvas on the offscreen platform, into PNG files:
//
//   render_screens <weekday|saturday|sunday> <folder> [font size] [level] [seed]
//
// writes north.png, middle.png, south.png, junction.png and collieries.png
// into the folder. The screen font VORT.TTF is taken from beside the program.
// Dialogs a new day might raise are answered at once by the headless doubles,
// so the program never waits for anyone.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/rules/arrivals.h"
#include "core/rules/game_reset.h"
#include "core/rules/road_table.h"
#include "core/services/settings.h"
#include "core/services/text_screen.h"
#include "core/tables/game_state.h"
#include "core/tables/random.h"
#include "daydata/loco_roster.h"
#include "daydata/new_session.h"
#include "platform/headless/headless_platform.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_private_fonts.h"
#include "ui/screens/diagram_screens.h"

namespace {

constexpr const char* kScreenFiles[kAreaCount] = {"north", "middle", "south", "junction", "collieries"};

bool ParseDayKind(const std::string& text, int32_t& dayKind) {
  if (text == "weekday") dayKind = dkWeekday;
  else if (text == "saturday") dayKind = dkSaturday;
  else if (text == "sunday") dayKind = dkSunday;
  else return false;
  return true;
}

// The day as the start screen's "Start New Game" sets it up, with the clock
// at the day's start time.
void StartDay(int32_t dayKind, int32_t level, uint64_t seed) {
  InitGameState();
  SeedRandom(seed);
  Settings.WaitOnError = true;
  InitAllPlaceArrivals();
  BuildRoadTable();
  BuildLocoRoster();
  Session.DayKind = dayKind;
  Session.DifficultyLevel = level;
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

}  // namespace

int main(int argc, char** argv) {
  int32_t dayKind = 0;
  if (argc < 3 || argc > 6 || !ParseDayKind(argv[1], dayKind)) {
    std::fprintf(stderr, "usage: render_screens <weekday|saturday|sunday> <folder> [font size] [level] [seed]\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[2]);
  const int fontSize = argc > 3 ? std::atoi(argv[3]) : 12;
  const int32_t level = argc > 4 ? std::atoi(argv[4]) : 5;
  const uint64_t seed = argc > 5 ? std::strtoull(argv[5], nullptr, 10) : 1;
  if (fontSize < 6 || fontSize > 26) {
    std::fprintf(stderr, "the font size is 6 to 26 points\n");
    return 2;
  }

  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  // Dialogs, sound and the rest from the headless doubles; the fonts and the
  // canvas are Qt's, so the pictures are what the player sees.
  platform::headless::HeadlessPlatform doubles;
  platform::qt::QtPrivateFonts fonts;
  const std::string fontFile = QCoreApplication::applicationDirPath().toStdString() + "/VORT.TTF";
  if (!fonts.Add(fontFile)) {
    std::fprintf(stderr, "cannot load the screen font %s\n", fontFile.c_str());
    return 1;
  }
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "cannot make the folder %s\n", argv[2]);
    return 1;
  }

  platform::qt::QtCanvas canvas;
  for (int32_t screen = 0; screen < kAreaCount; ++screen) {
    // The new day may write messages, so the screen is bound first.
    ResetWholeState();
    BindScreen(canvas, fontSize);
    StartDay(dayKind, level, seed);
    BindScreen(canvas, fontSize);
    ClearScreen();
    DrawDiagramScreen(screen);
    // The status panel above row 1 is the window's labels, not the canvas.
    const QImage picture = canvas.Image().copy(0, TextScreen.PanelHeight, TextScreen.ScreenWidthPx,
                                               TextScreen.ScreenHeightPx - TextScreen.PanelHeight);
    const QString path = QDir(folder).filePath(QString(kScreenFiles[screen]) + ".png");
    if (!picture.save(path, "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", path.toLocal8Bit().constData());
      return 1;
    }
    std::printf("%s\n", path.toLocal8Bit().constData());
  }
  fonts.Remove(fontFile);
  return 0;
}
