#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/canvas.h"
#include "platform/form_layout.h"

namespace platform {

enum class ModalResult { Ok, Cancel };

// A control asked for by a name the form does not have, or as a kind it is
// not: a fault of the program, never of the player.
struct FormControlError : std::logic_error {
  using std::logic_error::logic_error;
};

// A fixed-size dialog window built from a form layout. Controls are reached by
// their names in the layout. What the program sets does not run the change
// handlers; what the player changes does.
class Form {
 public:
  virtual ~Form() = default;

  virtual const FormLayout& Layout() const = 0;

  virtual bool Checked(const std::string& checkBox) const = 0;
  virtual void SetChecked(const std::string& checkBox, bool checked) = 0;
  // The selected item of a radio group, -1 for none.
  virtual int ItemIndex(const std::string& radioGroup) const = 0;
  // An index outside the items selects none.
  virtual void SetItemIndex(const std::string& radioGroup, int index) = 0;
  virtual int Position(const std::string& trackBar) const = 0;
  // Held to the track bar's range.
  virtual void SetPosition(const std::string& trackBar, int position) = 0;
  // The positions the track bar offers, in place of its layout's range; the
  // position is held to it.
  virtual void SetRange(const std::string& trackBar, int minimum, int maximum) = 0;
  // The caption of a label.
  virtual std::string Text(const std::string& label) const = 0;
  virtual void SetText(const std::string& label, const std::string& text) = 0;
  // The drawing surface of a picture, its size the picture's; what is drawn
  // on it is kept and shown.
  virtual Canvas& PictureCanvas(const std::string& picture) = 0;

  // Runs when the player presses the button, before an OK or Cancel button
  // closes the window.
  virtual void OnClick(const std::string& button, std::function<void()> handler) = 0;
  // Runs when the player changes a check box, radio group or track bar.
  virtual void OnChange(const std::string& control, std::function<void()> handler) = 0;
  // Asked whenever the window is about to close (OK, Cancel, the close box,
  // Escape); false keeps it open.
  virtual void SetCloseQuery(std::function<bool()> query) = 0;
  // The help topic F1 opens while the form is up; 0 none.
  virtual void SetHelpContext(int context) = 0;

  // Shows the window modally until an OK or Cancel button closes it (OK) or
  // the close box or Escape does (Cancel). The same form may be shown again,
  // with the values it was left with.
  virtual ModalResult ShowModal() = 0;
};

// Makes forms; the Qt windows in the program, the headless double in tests.
class FormFactory {
 public:
  virtual ~FormFactory() = default;
  // Builds a form from the layout file at layoutPath; FormLayoutError when the
  // file cannot be read or is not a good layout.
  virtual std::unique_ptr<Form> Create(const std::string& layoutPath) = 0;
};

}  // namespace platform
