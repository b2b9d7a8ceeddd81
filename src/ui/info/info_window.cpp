/*
 * Runs the modal info window and the fixed-pitch text canvas its pages draw on. BindInfoWindow
 * must run first to store the window and attach its handlers; OpenInfoPage then picks the page and
 * shows it, and FormReveal measures the font, sizes and places the window from InfoPageTable, and
 * paints through the page painter in InfoWindowHooks. Writers keep a pixel cursor and line number
 * in InfoWindow and advance it by whole character cells. InfoDrawWithScreenWriters briefly points
 * the main screen's TextScreen and TextCursor at this canvas, and closing hides the window,
 * re-enables input and asks for a full redraw.
 */
#include "ui/info/info_window.h"

#include <algorithm>
#include <cstdlib>

#include "core/services/text_screen.h"
#include "core/tables/game_state.h"
#include "core/tables/input_state.h"
#include "platform/platform.h"

namespace {

constexpr const char* kInfoCaption = "GV47info";
constexpr const char* kCloseCaption = "&Close";
constexpr int32_t kCloseButtonLeft = 264;
constexpr int32_t kCloseButtonWidth = 65;
constexpr int32_t kCloseButtonHeight = 25;

// Every window call below goes through this, so each one needs BindInfoWindow to have run.
platform::ModalWindow& InfoForm() {
  if (InfoWindow.GV47info == nullptr) {
    // Opening a page before the window is bound is a programming error.
    std::abort();
  }
  return *InfoWindow.GV47info;
}

// Writers keep pixel positions; this moves the canvas pen to match.
void MovePenToCursor() { InfoScreen().MoveTo(InfoWindow.InfoCursorX, InfoWindow.InfoCursorY); }

// The main screen's writing routines, pointed at the info canvas for as long
// as this lives.
class TScreenWritersOnInfoCanvas {
 public:
  // The whole TextScreen and TextCursor are saved by value before being repointed at the info
  // canvas, with its cell sizes and no panel.
  TScreenWritersOnInfoCanvas() : screen_(TextScreen), cursor_(TextCursor) {
    TextScreen.ScreenCanvas = &InfoScreen();
    TextScreen.PanelHeight = 0;
    TextScreen.ScreenWidthPx = InfoWindow.InfoPageWidth;
    TextScreen.CellWidth = InfoWindow.InfoCharWidth;
    TextScreen.CellHeight = InfoWindow.InfoLineHeight;
    TextScreen.HalfCellHeight = InfoWindow.InfoLineHeight / 2;
    // The message rows keep only what the main screen shows.
    TextScreen.RedrawingMessages = true;
    // The lent writers start at the info cursor, so their text continues where the info writers
    // left off.
    TextCursor.CursorX = InfoWindow.InfoCursorX;
    TextCursor.CursorY = InfoWindow.InfoCursorY;
    TextCursor.CursorRow = InfoWindow.InfoCursorLine;
  }
  ~TScreenWritersOnInfoCanvas() {
    // The cursor is copied back before the saved state is restored, so info writing resumes after
    // what was drawn; reversing the two would lose that position.
    InfoWindow.InfoCursorX = TextCursor.CursorX;
    InfoWindow.InfoCursorY = TextCursor.CursorY;
    InfoWindow.InfoCursorLine = TextCursor.CursorRow;
    TextScreen = screen_;
    TextCursor = cursor_;
  }
  // Not copyable, so the saved state is restored exactly once.
  TScreenWritersOnInfoCanvas(const TScreenWritersOnInfoCanvas&) = delete;
  TScreenWritersOnInfoCanvas& operator=(const TScreenWritersOnInfoCanvas&) = delete;

 private:
  TTextScreen screen_;
  TTextCursor cursor_;
};

}  // namespace

// ----------------------------------------------------------------- window

void BindInfoWindow(platform::ModalWindow& window) {
  // Stored before anything else, so the handlers can reach the window through InfoForm.
  InfoWindow.GV47info = &window;
  window.SetCaption(kInfoCaption);
  platform::ModalWindowHandlers handlers;
  handlers.show = TGV47info::FormShow;
  handlers.activate = TGV47info::FormActivate;
  handlers.mouseDown = [](platform::MouseButton button, int x, int y) { TGV47info::FormMouseDown(button, x, y); };
  handlers.closeQuery = TGV47info::CloseQuery;
  handlers.close = TGV47info::FormClose;
  handlers.canResize = TGV47info::FormCanResize;
  window.SetHandlers(std::move(handlers));
}

void OpenInfoPage(TInfoPage page) {
  platform::ModalWindow& window = InfoForm();
  // The page is set before ShowModal because FormReveal reads it to size the window and pick its
  // painter.
  InfoWindow.InfoPage = page;
  InfoWindow.InfoHelpContext = InfoPageTable[page].HelpContext;
  window.SetHelpContext(InfoWindow.InfoHelpContext);
  window.ShowModal();
}

void TGV47info::FormShow() { FormReveal(); }

void TGV47info::FormReveal() {
  // Main-screen input stays off and DialogOpen set while the page is up; FormConceal undoes both.
  Input.InputEnabled = false;
  Loop.DialogOpen = true;

  platform::ModalWindow& window = InfoForm();
  platform::Canvas& canvas = window.ClientCanvas();
  // Stored so InfoScreen can reach the canvas; before the first show InfoScreen aborts.
  InfoWindow.InfoCanvas = &canvas;
  canvas.SetFont(kScreenFontName, TextScreen.FontSize);
  // A width of 0 for "W" is taken as the screen font not being available.
  if (canvas.TextWidth("W") == 0) {
    // Without the screen font the page would draw nothing visible; the main
    // screen goes on in the built-in fixed-pitch font then, and so does this.
    canvas.SetFont(platform::kFallbackFixedFamily, std::max(TextScreen.FontSize, 6));
  }

  const TInfoPageRow& size = InfoPageTable[InfoWindow.InfoPage];
  InfoWindow.InfoPageRows = size.Rows;
  InfoWindow.InfoPageCols = size.Cols;
  // Example: 30 rows of 16 pixels give a page 510 high, and 80 columns of 8 pixels a page 645
  // wide; the window adds 40 to the height and 20 to the width.
  InfoWindow.InfoFrameExtra = 40;
  InfoWindow.InfoLineHeight = TextScreen.CellHeight;
  InfoWindow.InfoCharWidth = TextScreen.CellWidth;
  InfoWindow.InfoPageHeight = InfoWindow.InfoLineHeight * InfoWindow.InfoPageRows + 30;
  InfoWindow.InfoPageWidth = InfoWindow.InfoCharWidth * InfoWindow.InfoPageCols + 5;

  // FormCanResize answers true only between here and the reset below, so the sizing calls in
  // between are accepted.
  InfoWindow.InfoResizeAllowed = true;
  window.SetClientSize(InfoWindow.InfoPageWidth, InfoWindow.InfoPageHeight);
  InfoWindow.InfoWindowHeight = InfoWindow.InfoPageHeight + InfoWindow.InfoFrameExtra;
  // The close button's bottom edge sits 10 pixels above the page's bottom.
  window.SetCloseButton(kCloseCaption, kCloseButtonLeft, InfoWindow.InfoPageHeight - kCloseButtonHeight - 10,
                        kCloseButtonWidth, kCloseButtonHeight);
  InfoWindow.InfoWindowWidth = InfoWindow.InfoPageWidth + 20;
  const platform::Application& app = platform::App();
  // The window's right edge lands 50 pixels from the display's right edge, and it is centred
  // vertically.
  window.SetPosition(app.DisplayWidth() - (InfoWindow.InfoWindowWidth + 50),
                     (app.DisplayHeight() - InfoWindow.InfoWindowHeight) / 2);
  InfoWindow.InfoResizeAllowed = false;

  FormPaint();
}

void TGV47info::FormActivate() { FormPaint(); }

void TGV47info::FormPaint() {
  // Nothing is drawn until the display is ready; a page with no painter is cleared instead.
  if (!Loop.DisplayReady) return;
  const auto& painter = InfoWindowHooks.PagePainters[InfoWindow.InfoPage];
  if (painter) {
    painter(MoveCommand.CurrentRoad);
  } else {
    InfoClearPage();
  }
}

void TGV47info::FormMouseDown(platform::MouseButton, int32_t, int32_t y) {
  if (InfoWindow.InfoPage != ipCouplingPage || InfoWindow.InfoLineHeight <= 0) return;
  // Example: with a 16-pixel line, y 37 is row 3; the guard above avoids dividing by a line height
  // of 0.
  InfoWindow.InfoClickRow = y / InfoWindow.InfoLineHeight + 1;
  if (InfoWindowHooks.ToggleCouplingAtLine) InfoWindowHooks.ToggleCouplingAtLine();
}

bool TGV47info::FormCanResize() { return InfoWindow.InfoResizeAllowed; }

bool TGV47info::CloseQuery() { return true; }

void TGV47info::FormClose() {
  // Coupling edits are applied before the window is hidden and the main screen repainted.
  if (InfoWindow.InfoPage == ipCouplingPage && InfoWindowHooks.ApplyCouplingChanges) {
    InfoWindowHooks.ApplyCouplingChanges();
  }
  // FormConceal sets RedrawAll and repaints the main window; doing it a
  // second time here would only draw the same screen again.
  FormConceal();
}

void TGV47info::FormConceal() {
  InfoForm().Hide();
  Loop.RedrawAll = true;
  Input.InputEnabled = true;
  Loop.DialogOpen = false;
  if (InfoWindowHooks.RepaintMainWindow) InfoWindowHooks.RepaintMainWindow();
}

// ------------------------------------------------------------ text canvas

platform::Canvas& InfoScreen() {
  if (InfoWindow.InfoCanvas == nullptr) {
    // Drawing on the info window before it was first shown is a programming error.
    std::abort();
  }
  return *InfoWindow.InfoCanvas;
}

void InfoClearPage() {
  platform::Canvas& canvas = InfoScreen();
  canvas.SetPenColour(kBlack);
  canvas.SetBackColour(kBlack);
  // Fills the whole page black, then puts the cursor at column 1, row 1.
  canvas.FillRect(0, 0, InfoWindow.InfoPageWidth, InfoWindow.InfoPageHeight);
  InfoGotoColRow(1, 1);
  InfoNormalColours();
  InfoWindow.InfoCursorLine = 1;
}

void InfoGotoColRow(int32_t col, int32_t row) {
  // Columns and rows count from 1. Example: column 5 at 8 pixels per cell is x 32.
  InfoWindow.InfoCursorX = (col - 1) * InfoWindow.InfoCharWidth;
  InfoWindow.InfoCursorY = (row - 1) * InfoWindow.InfoLineHeight;
  InfoWindow.InfoCursorLine = row;
  MovePenToCursor();
}

void InfoWrite(std::string_view text) {
  // The whole text is drawn in one call; wrapping only moves the cursor by page widths, so the
  // next write starts on a later row.
  InfoScreen().TextOut(InfoWindow.InfoCursorX, InfoWindow.InfoCursorY, std::string(text));
  InfoWindow.InfoCursorX += static_cast<int32_t>(text.size()) * InfoWindow.InfoCharWidth;
  // A page width of 0 (nothing measured) would never stop wrapping.
  while (InfoWindow.InfoPageWidth > 0 && InfoWindow.InfoCursorX > InfoWindow.InfoPageWidth) {
    InfoWindow.InfoCursorY += InfoWindow.InfoLineHeight;
    InfoWindow.InfoCursorLine += 1;
    InfoWindow.InfoCursorX -= InfoWindow.InfoPageWidth;
  }
}

void InfoWriteLine(const std::string& text) {
  InfoWrite(text);
  // InfoWrite's wrapping runs first, so the new row follows any wrapped rows.
  InfoWindow.InfoCursorY += InfoWindow.InfoLineHeight;
  InfoWindow.InfoCursorX = 0;
  MovePenToCursor();
  InfoWindow.InfoCursorLine += 1;
}

void InfoNewLine() {
  InfoWindow.InfoCursorX = 0;
  InfoWindow.InfoCursorY += InfoWindow.InfoLineHeight;
  MovePenToCursor();
  InfoWindow.InfoCursorLine += 1;
}

void InfoHalfLineDown() {
  // Moves down half a row without changing InfoCursorLine.
  InfoWindow.InfoCursorY += InfoWindow.InfoLineHeight / 2;
  MovePenToCursor();
}

void InfoSetTextColour(Colour colour) {
  // The pen takes the text colour too, so drawn lines match the text.
  InfoScreen().SetTextColour(colour);
  InfoScreen().SetPenColour(colour);
}

void InfoSetBackColour(Colour colour) { InfoScreen().SetBackColour(colour); }

void InfoNormalColours() {
  InfoSetTextColour(kWhite);
  InfoSetBackColour(kBlack);
  // Normal colours also restore a solid brush.
  InfoScreen().SetBrushSolid();
}

void InfoHeadingColours() {
  InfoSetTextColour(kWhite);
  InfoSetBackColour(kNavy);
}

void InfoMarkColours() {
  InfoSetTextColour(kWhite);
  InfoSetBackColour(kBrown);
}

void InfoDrawWithScreenWriters(const std::function<void()>& draw) {
  // The main-screen state stays lent for the whole of draw and is returned when lent goes out of
  // scope.
  TScreenWritersOnInfoCanvas lent;
  draw();
}
