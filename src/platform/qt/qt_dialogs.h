/*
 * Declares the Qt implementation of the game's dialog service: a message box with an optional Help
 * button, a text input box, and the open and save file choosers.
 */
#pragma once

#include "platform/dialogs.h"

namespace platform::qt {

class QtDialogs : public Dialogs {
 public:
  BoxAnswer MessageBox(BoxKind kind, const std::string& text, BoxButtons buttons, int helpContext) override;
  std::optional<std::string> InputBox(const std::string& caption, const std::string& prompt,
                                      const std::string& defaultText) override;
  std::optional<std::string> OpenFile(const FileDialogOptions& options) override;
  std::optional<std::string> SaveFile(const FileDialogOptions& options) override;
};

}  // namespace platform::qt
