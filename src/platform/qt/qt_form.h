#pragma once

#include <QDialog>
#include <QRect>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/forms.h"

class QButtonGroup;
class QKeyEvent;
class QWidget;

namespace platform::qt {

class PictureWidget;

// The window of a form: fixed in size, and closed (by its buttons, the close
// box or Escape) only when the form's close query lets it.
class FormDialog : public QDialog {
 public:
  using QDialog::QDialog;
  void SetCloseQuery(std::function<bool()> query) { closeQuery_ = std::move(query); }
  void SetHelpContext(int context) { helpContext_ = context; }
  void done(int result) override;

 protected:
  // F1 opens the form's help topic.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::function<bool()> closeQuery_;
  int helpContext_ = 0;
};

// A form as Qt widgets, each control at its place in the layout and named
// after it (the items of a radio group as "<group>_<index>").
class QtForm : public Form {
 public:
  explicit QtForm(FormLayout layout);
  ~QtForm() override;

  const FormLayout& Layout() const override { return layout_; }
  bool Checked(const std::string& checkBox) const override;
  void SetChecked(const std::string& checkBox, bool checked) override;
  int ItemIndex(const std::string& radioGroup) const override;
  void SetItemIndex(const std::string& radioGroup, int index) override;
  int Position(const std::string& trackBar) const override;
  void SetPosition(const std::string& trackBar, int position) override;
  void SetRange(const std::string& trackBar, int minimum, int maximum) override;
  std::string Text(const std::string& label) const override;
  void SetText(const std::string& label, const std::string& text) override;
  Canvas& PictureCanvas(const std::string& picture) override;
  void OnClick(const std::string& button, std::function<void()> handler) override;
  void OnChange(const std::string& control, std::function<void()> handler) override;
  void SetCloseQuery(std::function<bool()> query) override { dialog_->SetCloseQuery(std::move(query)); }
  void SetHelpContext(int context) override { dialog_->SetHelpContext(context); }
  ModalResult ShowModal() override;

  QDialog& Dialog() { return *dialog_; }

 private:
  template <typename W>
  W* Widget(const std::string& name, ControlKind kind) const;
  void Build(const ControlLayout& control);
  void Changed(const std::string& name);
  void Clicked(const std::string& name, ButtonRole role);

  FormLayout layout_;
  std::unique_ptr<FormDialog> dialog_;
  std::map<std::string, QWidget*> widgets_;
  std::map<std::string, QButtonGroup*> groups_;
  std::map<std::string, std::function<void()>> clicks_;
  std::map<std::string, std::function<void()>> changes_;
};

class QtForms : public FormFactory {
 public:
  std::unique_ptr<Form> Create(const std::string& layoutPath) override;
};

// Where a window of that size goes when it asks for wanted's top left: there,
// or moved just far enough to lie within the available area of the display.
QPoint OnScreen(QPoint wanted, QSize size, const QRect& available);

}  // namespace platform::qt
