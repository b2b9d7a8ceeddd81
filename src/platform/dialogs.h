#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class BoxKind { Error, Warning, Information, Confirmation };
enum class BoxButtons { Ok, YesNo };
enum class BoxAnswer { Ok, Yes, No };

struct FileFilter {
  std::string description;  // "Saved positions"
  std::string pattern;      // "*.sav"
};

struct FileDialogOptions {
  std::string title;
  std::string directory;
  std::string defaultName;       // without extension
  std::string defaultExtension;  // without the dot
  std::vector<FileFilter> filters;
};

// Modal dialogs. Every box carries the application title as its caption.
class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // Closing a Yes/No box without choosing answers No.
  virtual BoxAnswer MessageBox(BoxKind kind, const std::string& text, BoxButtons buttons,
                               int helpContext = 0) = 0;
  // Esc or an empty answer cancels.
  virtual std::optional<std::string> InputBox(const std::string& caption, const std::string& prompt,
                                              const std::string& defaultText) = 0;
  virtual std::optional<std::string> OpenFile(const FileDialogOptions& options) = 0;
  virtual std::optional<std::string> SaveFile(const FileDialogOptions& options) = 0;
};

}  // namespace platform
