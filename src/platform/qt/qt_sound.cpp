#include "platform/qt/qt_sound.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QUrl>

namespace platform::qt {

void QtSound::Play(const std::string& path, bool synchronous) {
  const QString file = QString::fromStdString(path);
  if (!QFileInfo(file).isFile()) return;
  effect_.stop();
  const QUrl source = QUrl::fromLocalFile(file);
  if (effect_.source() != source) effect_.setSource(source);
  effect_.play();
  if (!synchronous) return;
  // Waits for the end of the sound while the window stays alive, never long.
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 10'000 && effect_.status() != QSoundEffect::Error &&
         (effect_.status() == QSoundEffect::Loading || effect_.isPlaying())) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
}

}  // namespace platform::qt
