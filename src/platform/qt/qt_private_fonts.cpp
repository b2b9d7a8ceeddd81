/*
 * Loads font files into Qt's application font database, keeping the id Qt returns for each path so
 * that a repeated Add does nothing and Remove can find it.
 */
#include "platform/qt/qt_private_fonts.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace platform::qt {

bool QtPrivateFonts::Add(const std::string& path) {
  if (ids_.count(path) > 0) return true;
  const int id = QFontDatabase::addApplicationFont(QString::fromStdString(path));
  // A negative id means Qt could not load the file, and nothing is recorded.
  if (id < 0) return false;
  ids_[path] = id;
  return true;
}

void QtPrivateFonts::Remove(const std::string& path) {
  const auto it = ids_.find(path);
  if (it == ids_.end()) return;
  QFontDatabase::removeApplicationFont(it->second);
  ids_.erase(it);
}

bool QtPrivateFonts::FamilyAvailable(const std::string& family) const {
  return QFontDatabase::families().contains(QString::fromStdString(family), Qt::CaseInsensitive);
}

}  // namespace platform::qt
