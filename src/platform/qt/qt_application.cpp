#include "platform/qt/qt_application.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QThread>
#include <QTimer>

namespace platform::qt {

QtApplication::QtApplication() { clock_.start(); }

std::string QtApplication::ProgramDir() const {
  return QCoreApplication::applicationDirPath().toStdString() + "/";
}

std::string QtApplication::ProgramFileDate() const {
  const QDate date = QFileInfo(QCoreApplication::applicationFilePath()).lastModified().date();
  return QLocale::system().toString(date, QLocale::ShortFormat).toStdString();
}

void QtApplication::SetTitle(const std::string& title) {
  title_ = title;
  QCoreApplication::setApplicationName(QString::fromStdString(title));
}

void QtApplication::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void QtApplication::WaitForEvents(int ms) {
  // Blocks until an event arrives; the single-shot timer bounds the wait.
  QTimer wake;
  wake.setSingleShot(true);
  wake.start(std::max(ms, 0));
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
}

void QtApplication::Sleep(int ms) { QThread::msleep(static_cast<unsigned long>(std::max(ms, 0))); }

int QtApplication::DisplayWidth() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->geometry().width() : 0;
}

int QtApplication::DisplayHeight() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->geometry().height() : 0;
}

void QtApplication::Terminate() {
  terminated_ = true;
  // exit, not quit: quit first asks every window to close, and the main
  // window refuses a close it has not been asked for by the player.
  QCoreApplication::exit(0);
}

}  // namespace platform::qt
