// The game's program. For now it opens the main window with its character
// screen; the start screen and the game loop come with the main window's
// handlers and replace this.

#include <QApplication>
#include <filesystem>

#include "core/messages.h"
#include "core/text_screen.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_platform.h"

namespace {

const char* const kApplicationTitle = "Glenvarr, Autumn 1947";
const char* const kCaption = "Glenvarr Autumn 1947";

// The largest font size, 6 to 26 points, at which the screen fits the display.
int LargestFittingFontSize(platform::Canvas& canvas, const platform::Application& app) {
  int best = 0;
  for (int size = 6; size <= 26; ++size) {
    canvas.SetFont(kScreenFontName, size);
    const int width = canvas.TextWidth("W");
    const int height = canvas.TextHeight("W") + 1;
    if (app.DisplayHeight() < height * (TextScreen.ScreenRows + 6) ||
        app.DisplayWidth() < width * (TextScreen.ScreenCols + 2)) {
      break;
    }
    best = size;
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  platform::qt::QtPlatform qt;
  qt.application.SetTitle(kApplicationTitle);

  platform::qt::QtMainWindow window;
  window.SetCaption(kCaption);

  const std::string fontFile = qt.application.ProgramDir() + "VORT.TTF";
  if (!std::filesystem::is_regular_file(fontFile)) ShowFatalError("Font file missing  " + fontFile);
  qt.fonts.Add(fontFile);

  TextScreen.ScreenCanvas = &window.ClientCanvas();
  TextScreen.ScreenForm = &window;
  SetScreenSize(32, 100);
  TextScreen.FontSize = LargestFittingFontSize(window.ClientCanvas(), qt.application);
  SetUpScreenFont();
  ClearScreen();
  GotoCell(36, 12);
  UseHighlightColours();
  WriteText("  Glenvarr, Autumn 1947  ");
  UseNormalColours();
  GotoCell(30, 14);
  WriteText("The game itself is still being laid.");
  window.show();

  const int result = application.exec();
  qt.fonts.Remove(fontFile);
  return result;
}
