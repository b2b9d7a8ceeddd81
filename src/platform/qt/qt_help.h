#pragma once

#include <QTextBrowser>
#include <memory>
#include <string>

#include "platform/help.h"

namespace platform::qt {

// Help pages are HTML files in the help folder beside the program:
// "<context>.html" for a context number and "index.html" for the rest.
class QtHelp : public Help {
 public:
  explicit QtHelp(std::string helpDir) : helpDir_(std::move(helpDir)) {}
  void ShowContext(int context) override;
  void ShowIndex(const std::string& keyword) override;
  void ShowDefault() override;
  void CloseAll() override;
  // The help window, once a page has been shown; for tests.
  QTextBrowser* Browser() const { return browser_.get(); }

 private:
  void ShowPage(const std::string& file);

  std::string helpDir_;
  std::unique_ptr<QTextBrowser> browser_;
};

}  // namespace platform::qt
