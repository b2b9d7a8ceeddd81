#include "platform/qt/qt_help.h"

#include <QFileInfo>
#include <QUrl>

#include "platform/platform.h"

namespace platform::qt {

void QtHelp::ShowPage(const std::string& file) {
  if (!browser_) {
    browser_ = std::make_unique<QTextBrowser>();
    browser_->setOpenLinks(true);
    browser_->setOpenExternalLinks(false);
    browser_->resize(640, 520);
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
}

void QtHelp::ShowContext(int context) { ShowPage(std::to_string(context) + ".html"); }
void QtHelp::ShowIndex(const std::string&) { ShowPage("index.html"); }
void QtHelp::ShowDefault() { ShowPage("index.html"); }

void QtHelp::CloseAll() {
  if (browser_) browser_->hide();
}

}  // namespace platform::qt
