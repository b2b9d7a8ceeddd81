#pragma once

#include <QRect>
#include <QSize>
#include <QTextBrowser>
#include <memory>
#include <string>

#include "platform/help.h"

namespace platform::qt {

// The widest picture of the help pages (the screens), in pixels.
inline constexpr int kHelpPictureWidth = 1010;
// The measure of the help's text, in ems of its font: lines of about 80
// characters, as the pages' own style asks.
inline constexpr int kHelpTextEms = 46;

// The help window: a browser whose text wraps at a readable width however
// wide the window is, while its pictures take the room they need.
class HelpBrowser : public QTextBrowser {
  Q_OBJECT

 public:
  HelpBrowser();
  // The width the text wraps at, in pixels.
  int TextWidth() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // Esc closes the window.
  void keyPressEvent(QKeyEvent* event) override;
  // Closed by the player, the window gives the keyboard back to the game's
  // window under it.
  void closeEvent(QCloseEvent* event) override;
};

// Where the help window of that size opens within the available area: at
// the top, on the side of the display away from the centre of the window it
// is opened over (owner; null: the left), so that it covers as little of
// that window as the display allows.
QPoint HelpWindowPlace(const QRect& available, QSize size, const QWidget* owner);

// The size the help window opens at within the available area of the
// display: wide enough for the widest picture beside the vertical scroll bar
// (chrome: the browser's frame, margins and scroll bar), as tall as a
// picture with its text, and never larger than the area.
QSize HelpWindowSize(const QRect& available, int chrome);

// Help pages are HTML files in the help folder beside the program:
// "<context>.html" for a context number and "index.html" for the rest. The
// help window has no parent: the game's modal windows are modal to the main
// window alone, so it takes input whatever else is open.
class QtHelp : public Help {
 public:
  explicit QtHelp(std::string helpDir) : helpDir_(std::move(helpDir)) {}
  void ShowContext(int context) override;
  void ShowIndex(const std::string& keyword) override;
  void ShowDefault() override;
  void CloseAll() override;
  // The help window, once a page has been shown; for tests.
  HelpBrowser* Browser() const { return browser_.get(); }

 private:
  void ShowPage(const std::string& file);

  std::string helpDir_;
  std::unique_ptr<HelpBrowser> browser_;
};

}  // namespace platform::qt
