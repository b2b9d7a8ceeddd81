/*
 * Shows the game's message, input and file boxes as modal Qt dialogs over the owner window,
 * converting between the game's single-byte text and Qt strings. Each box is built locally, shown
 * through ShowModalOverOwner and read after it closes. The input and file boxes return no value
 * when they are cancelled.
 */
#include "platform/qt/qt_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "platform/platform.h"
#include "platform/qt/qt_modality.h"

namespace platform::qt {
namespace {

// Message boxes take their title from the installed application's title.
QString Caption() { return QString::fromStdString(App().Title()); }

// The game writes line breaks as CR LF.
QString BoxText(const std::string& text) {
  // Reads the bytes as Latin-1 and turns each CR LF into a single LF, so "A\r\nB" becomes "A\nB".
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())).replace("\r\n", "\n");
}

QString FilterText(const std::vector<FileFilter>& filters) {
  // Each filter becomes "description (pattern)", and the filters are joined by ";;", as in "Games
  // (*.sav);;All (*)".
  QStringList parts;
  for (const FileFilter& f : filters) {
    parts << QString::fromStdString(f.description) + " (" + QString::fromStdString(f.pattern) + ")";
  }
  return parts.join(";;");
}

QString StartPath(const FileDialogOptions& options) {
  QString name = QString::fromStdString(options.defaultName);
  // The default extension is added only to a non-empty name without a dot: "game" with "sav"
  // becomes "game.sav", but "game.old" stays as it is.
  if (!name.isEmpty() && !options.defaultExtension.empty() && !name.contains('.')) {
    name += "." + QString::fromStdString(options.defaultExtension);
  }
  return QDir(QString::fromStdString(options.directory)).filePath(name);
}

}  // namespace

BoxAnswer QtDialogs::MessageBox(BoxKind kind, const std::string& text, BoxButtons buttons, int helpContext) {
  QMessageBox box(DialogOwner());
  box.setWindowTitle(Caption());
  box.setText(BoxText(text));
  switch (kind) {
    case BoxKind::Error: box.setIcon(QMessageBox::Critical); break;
    case BoxKind::Warning: box.setIcon(QMessageBox::Warning); break;
    case BoxKind::Information: box.setIcon(QMessageBox::Information); break;
    case BoxKind::Confirmation: box.setIcon(QMessageBox::Question); break;
  }
  if (buttons == BoxButtons::YesNo) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
  } else {
    box.setStandardButtons(QMessageBox::Ok);
  }
  QPushButton* help = nullptr;
  // A help context of 0 means the box has no Help button.
  if (helpContext != 0) help = box.addButton(QMessageBox::Help);
  // Each Help click shows the topic and reopens the box; only another button leaves the loop.
  for (;;) {
    ShowModalOverOwner(box);
    if (help != nullptr && box.clickedButton() == help) {
      HelpViewer().ShowContext(helpContext);
      continue;
    }
    break;
  }
  // An Ok box always answers Ok. A Yes/No box answers Yes only when Yes was clicked, so any other
  // way out counts as No.
  if (buttons == BoxButtons::Ok) return BoxAnswer::Ok;
  return box.clickedButton() == box.button(QMessageBox::Yes) ? BoxAnswer::Yes : BoxAnswer::No;
}

std::optional<std::string> QtDialogs::InputBox(const std::string& caption, const std::string& prompt,
                                               const std::string& defaultText) {
  QInputDialog dialog(DialogOwner());
  dialog.setWindowTitle(QString::fromStdString(caption));
  dialog.setLabelText(BoxText(prompt));
  dialog.setTextValue(QString::fromStdString(defaultText));
  const bool ok = ShowModalOverOwner(dialog) == QDialog::Accepted;
  const QString answer = dialog.textValue();
  // Cancel and an empty answer both give no value, so callers cannot tell them apart; the text
  // comes back as Latin-1 bytes.
  if (!ok || answer.isEmpty()) return std::nullopt;
  return answer.toLatin1().toStdString();
}

std::optional<std::string> QtDialogs::OpenFile(const FileDialogOptions& options) {
  QFileDialog dialog(DialogOwner(), QString::fromStdString(options.title));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(FilterText(options.filters));
  dialog.selectFile(StartPath(options));
  if (ShowModalOverOwner(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

std::optional<std::string> QtDialogs::SaveFile(const FileDialogOptions& options) {
  QFileDialog dialog(DialogOwner(), QString::fromStdString(options.title));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(FilterText(options.filters));
  // Qt adds this suffix when the typed name has none.
  dialog.setDefaultSuffix(QString::fromStdString(options.defaultExtension));
  dialog.selectFile(StartPath(options));
  if (ShowModalOverOwner(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

}  // namespace platform::qt
