#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms.h"

namespace platform::headless {

// What one control shows, as a test reads it back. Only the field of the
// control's kind means anything.
struct ControlState {
  bool checked = false;
  int itemIndex = -1;
  int position = 0;
  std::string text;
  friend bool operator==(const ControlState&, const ControlState&) = default;
};

// Every control of a form by name.
using FormState = std::map<std::string, ControlState>;

// The thumb length of a track bar whose layout gives none.
inline constexpr int kStyleThumbLength = 10;

// One thing the player does while a form is shown.
struct FormStep {
  enum class Type { Check, Choose, Slide, DragTo, Press, CloseBox, HelpKey };
  Type type = Type::Press;
  std::string control;
  int value = 0;
};

// The player's part at one showing of a form, step by step.
class FormScript {
 public:
  FormScript& Check(std::string checkBox, bool checked);
  FormScript& Choose(std::string radioGroup, int item);
  // Drags the thumb; like a real track bar, it stops at the ends of its range.
  FormScript& Slide(std::string trackBar, int position);
  // Drags the thumb's middle to pixel along the track (from its top, or its
  // left when horizontal; the minimum is there). As on a real track bar the
  // thumb travels the track less its own length (the layout's "thumb", else
  // kStyleThumbLength), and the position follows it in proportion.
  FormScript& DragTo(std::string trackBar, int pixel);
  FormScript& Press(std::string button);
  // The window's close box, or Escape.
  FormScript& CloseBox();
  // F1: the form's help topic, when it has one, opens; the form stays up.
  FormScript& HelpKey();
  const std::vector<FormStep>& Steps() const { return steps_; }

 private:
  std::vector<FormStep> steps_;
};

// One showing of a form, as a test reads it back.
struct FormShowing {
  // The layout's form name.
  std::string form;
  // The controls as the program had set them when the form was shown.
  FormState shown;
  // The controls after each step of the script.
  std::vector<FormState> afterStep;
  // Closes that the form's close query refused.
  int refusedCloses = 0;
  ModalResult result = ModalResult::Cancel;
};

// Forms built from the same layout files as the real windows, shown to a
// scripted player. A showing runs its script step by step, each step as the
// player's change would (change and click handlers, the close query), and
// ends when a step closes the form; a script that runs out with the form
// still open throws Stalled. With no script queued, the player presses the
// form's first OK button.
class HeadlessForms : public FormFactory {
 public:
  HeadlessForms();
  std::unique_ptr<Form> Create(const std::string& layoutPath) override;

  // The player's part at the next showing of the form named form; scripts
  // for one form are used in the order queued.
  void QueueScript(const std::string& form, FormScript script);
  size_t PendingScripts() const;
  const std::vector<FormShowing>& Showings() const;
  // The layout files asked for, in order, those that failed included.
  const std::vector<std::string>& Requested() const;

  struct Record {
    std::map<std::string, std::deque<FormScript>> scripts;
    std::vector<FormShowing> showings;
    std::vector<std::string> requested;
  };

 private:
  // Shared with the forms made, so a form may outlive the double.
  std::shared_ptr<Record> record_;
};

}  // namespace platform::headless
