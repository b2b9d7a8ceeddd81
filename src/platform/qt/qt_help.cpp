#include "platform/qt/qt_help.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFontInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QUrl>
#include <algorithm>

#include "platform/platform.h"
#include "platform/qt/qt_modality.h"

namespace platform::qt {

namespace {

// Tall enough for a screen picture, its heading and a few lines of text.
constexpr int kHelpWindowHeight = 820;

QRect AvailableArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

HelpBrowser::HelpBrowser() {
  setOpenLinks(true);
  setOpenExternalLinks(false);
  setLineWrapMode(QTextEdit::FixedPixelWidth);
  setLineWrapColumnOrWidth(TextWidth());
}

int HelpBrowser::TextWidth() const {
  const int readable = kHelpTextEms * QFontInfo(font()).pixelSize();
  const int room = viewport()->width() - 2 * static_cast<int>(document()->documentMargin());
  return std::max(1, isVisible() ? std::min(readable, room) : readable);
}

void HelpBrowser::resizeEvent(QResizeEvent* event) {
  QTextBrowser::resizeEvent(event);
  // A window narrower than the measure wraps at its own width rather than
  // scroll the text sideways.
  setLineWrapColumnOrWidth(TextWidth());
}

void HelpBrowser::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QTextBrowser::keyPressEvent(event);
}

void HelpBrowser::closeEvent(QCloseEvent* event) {
  QTextBrowser::closeEvent(event);
  // Mended: without a window manager nothing would take the keyboard back.
  if (event->isAccepted()) {
    if (QWidget* owner = DialogOwner()) GiveKeyboardTo(*owner);
  }
}

QPoint HelpWindowPlace(const QRect& available, QSize size, const QWidget* owner) {
  const bool ownerOnTheLeft = owner != nullptr && owner->frameGeometry().center().x() < available.center().x();
  const int left = ownerOnTheLeft ? available.left() + available.width() - size.width() : available.left();
  return {std::max(left, available.left()), available.top()};
}

QSize HelpWindowSize(const QRect& available, int chrome) {
  return {std::min(kHelpPictureWidth + chrome, available.width()), std::min(kHelpWindowHeight, available.height())};
}

void QtHelp::ShowPage(const std::string& file) {
  if (!browser_) {
    browser_ = std::make_unique<HelpBrowser>();
    // Mended: opened at a size that shows a whole screen picture.
    const int chrome = 2 * browser_->frameWidth() + 2 * static_cast<int>(browser_->document()->documentMargin()) +
                       browser_->verticalScrollBar()->sizeHint().width();
    browser_->resize(HelpWindowSize(AvailableArea(), chrome));
  }
  if (!browser_->isVisible()) {
    // Mended: a help window that opens anew keeps clear of the window it is
    // opened over where the display has room; one that is up stays where the
    // player has put it.
    browser_->move(HelpWindowPlace(AvailableArea(), browser_->size(), DialogOwner()));
  }
  browser_->setWindowTitle(QString::fromStdString(App().Title() + " - Help"));
  const QString path = QString::fromStdString(helpDir_ + file);
  if (QFileInfo(path).isFile()) {
    browser_->setSearchPaths({QString::fromStdString(helpDir_)});
    browser_->setSource(QUrl::fromLocalFile(path));
  } else {
    browser_->setHtml("<p>There is no help page on this topic.</p>");
  }
  browser_->show();
  browser_->raise();
  browser_->activateWindow();
}

void QtHelp::ShowContext(int context) { ShowPage(std::to_string(context) + ".html"); }
void QtHelp::ShowIndex(const std::string&) { ShowPage("index.html"); }
void QtHelp::ShowDefault() { ShowPage("index.html"); }

void QtHelp::CloseAll() {
  if (browser_) browser_->hide();
}

}  // namespace platform::qt
