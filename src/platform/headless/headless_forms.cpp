/*
 * Stands in for real dialog windows in tests. HeadlessForm keeps each control's value in a map
 * seeded from the layout's defaults. In ShowModal it plays the next FormScript queued for its form
 * name instead of waiting for a player. Each showing is written to a Record shared by the factory
 * and every form it made: the values when shown, a snapshot after each step, the result and how
 * many closes the close query refused. Without a queued script the first OK button is pressed, and
 * a script that ends with the window open throws Stalled after its showing is recorded.
 */
#include "platform/headless/headless_forms.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "platform/headless/recording_canvas.h"
#include "platform/headless/stalled.h"
#include "platform/platform.h"

namespace platform::headless {
namespace {

class HeadlessForm : public Form {
 public:
  HeadlessForm(FormLayout layout, std::shared_ptr<HeadlessForms::Record> record)
      : layout_(std::move(layout)), record_(std::move(record)) {
    // Every control, buttons and pictures included, gets a state entry, since State reads it with
    // at(). Only the value that matches the kind is seeded.
    for (const ControlLayout& c : layout_.controls) {
      ControlState state;
      switch (c.kind) {
        case ControlKind::CheckBox: state.checked = c.defaultValue != 0; break;
        case ControlKind::RadioGroup: state.itemIndex = c.defaultValue; break;
        case ControlKind::TrackBar: state.position = c.defaultValue; break;
        case ControlKind::Label: state.text = c.caption; break;
        default: break;
      }
      states_[c.name] = state;
    }
  }

  const FormLayout& Layout() const override { return layout_; }

  bool Checked(const std::string& name) const override { return State(name, ControlKind::CheckBox).checked; }
  void SetChecked(const std::string& name, bool checked) override {
    State(name, ControlKind::CheckBox).checked = checked;
  }
  int ItemIndex(const std::string& name) const override { return State(name, ControlKind::RadioGroup).itemIndex; }
  void SetItemIndex(const std::string& name, int index) override {
    const int count = static_cast<int>(Control(name, ControlKind::RadioGroup).items.size());
    // An index outside the items, such as 3 with three items, selects none (-1).
    State(name, ControlKind::RadioGroup).itemIndex = index >= 0 && index < count ? index : -1;
  }
  int Position(const std::string& name) const override { return State(name, ControlKind::TrackBar).position; }
  void SetPosition(const std::string& name, int position) override {
    const ControlLayout& c = Control(name, ControlKind::TrackBar);
    State(name, ControlKind::TrackBar).position = std::clamp(position, c.minimum, c.maximum);
  }
  void SetRange(const std::string& name, int minimum, int maximum) override {
    // Checks the kind before anything changes. A maximum below the minimum is raised to it, so
    // SetRange(bar, 10, 5) gives 10..10 and std::clamp gets ordered bounds. The position is then
    // clamped again, here to 10.
    Control(name, ControlKind::TrackBar);
    // The form's own copy of its layout carries the range, so the thumb's
    // travel and the clamping follow it.
    for (ControlLayout& c : layout_.controls) {
      if (c.name != name) continue;
      c.minimum = minimum;
      c.maximum = std::max(minimum, maximum);
    }
    SetPosition(name, Position(name));
  }
  std::string Text(const std::string& name) const override { return State(name, ControlKind::Label).text; }
  void SetText(const std::string& name, const std::string& text) override {
    State(name, ControlKind::Label).text = text;
  }
  Canvas& PictureCanvas(const std::string& name) override {
    Control(name, ControlKind::Picture);
    // Created on first use and kept, so later calls return the same canvas with what was drawn on
    // it.
    auto& canvas = pictures_[name];
    if (!canvas) canvas = std::make_unique<RecordingCanvas>();
    return *canvas;
  }

  void OnClick(const std::string& name, std::function<void()> handler) override {
    Control(name, ControlKind::Button);
    clicks_[name] = std::move(handler);
  }
  void OnChange(const std::string& name, std::function<void()> handler) override {
    const ControlLayout* c = layout_.Find(name);
    // Only the three kinds that hold a value take a change handler, and a later call replaces an
    // earlier one.
    if (c == nullptr || (c->kind != ControlKind::CheckBox && c->kind != ControlKind::RadioGroup &&
                         c->kind != ControlKind::TrackBar)) {
      throw FormControlError("form " + layout_.name + " has no check box, radio group or track bar '" + name + "'");
    }
    changes_[name] = std::move(handler);
  }
  void SetCloseQuery(std::function<bool()> query) override { closeQuery_ = std::move(query); }
  void SetHelpContext(int context) override { helpContext_ = context; }

  ModalResult ShowModal() override {
    FormShowing showing;
    showing.form = layout_.name;
    // shown holds the values before any step. afterStep gets one snapshot per step played,
    // including the step that closed the window. Steps after the close are not played.
    showing.shown = states_;
    FormScript script = NextScript();
    std::optional<ModalResult> result;
    for (const FormStep& step : script.Steps()) {
      result = Perform(step, showing);
      showing.afterStep.push_back(states_);
      if (result) break;
    }
    if (result) showing.result = *result;
    // Recorded before the Stalled check, so a test still sees the steps that ran before the stall.
    record_->showings.push_back(std::move(showing));
    if (!result) throw Stalled("form " + layout_.name + " is still open and nothing more is scripted");
    return *result;
  }

 private:
  const ControlLayout& Control(const std::string& name, ControlKind kind) const {
    const ControlLayout* c = layout_.Find(name);
    if (c == nullptr || c->kind != kind) {
      throw FormControlError("form " + layout_.name + " has no " + std::string(KindName(kind)) + " '" + name + "'");
    }
    return *c;
  }
  ControlState& State(const std::string& name, ControlKind kind) {
    Control(name, kind);
    return states_.at(name);
  }
  const ControlState& State(const std::string& name, ControlKind kind) const {
    Control(name, kind);
    return states_.at(name);
  }

  FormScript NextScript() {
    // Scripts are taken first in, first out, per form name, and are removed when taken, so each
    // showing of the same form takes the next script.
    auto found = record_->scripts.find(layout_.name);
    if (found != record_->scripts.end() && !found->second.empty()) {
      FormScript script = std::move(found->second.front());
      found->second.pop_front();
      return script;
    }
    // Nothing scripted: the player takes what is shown.
    FormScript accept;
    for (const ControlLayout& c : layout_.controls) {
      // Presses the first OK button in layout order. A form without one gets an empty script and
      // so stalls.
      if (c.kind == ControlKind::Button && c.role == ButtonRole::Ok) return accept.Press(c.name);
    }
    return accept;
  }

  void Changed(const std::string& name) {
    if (auto found = changes_.find(name); found != changes_.end() && found->second) found->second();
  }

  std::optional<ModalResult> TryClose(ModalResult result, FormShowing& showing) {
    // A refused close leaves the window open, and the script goes on with its next step.
    if (closeQuery_ && !closeQuery_()) {
      ++showing.refusedCloses;
      return std::nullopt;
    }
    return result;
  }

  // The position a track bar takes with its thumb's middle at pixel along it.
  static int PositionAtPixel(const ControlLayout& bar, int pixel) {
    // Maps the pixel to the nearest position. Half the thumb is taken off to get an offset, the
    // offset is clamped to 0..travel, then it is scaled to the range with rounding. For example,
    // length 209, thumb 20, range 6..26 gives travel 189. Pixel 104 gives offset 94 and 6 + (94*20
    // + 94)/189 = 16.
    const int thumb = bar.thumbLength > 0 ? bar.thumbLength : kStyleThumbLength;
    const int travel = std::max((bar.vertical ? bar.height : bar.width) - thumb, 0);
    // A bar no longer than its thumb has nowhere to slide, so it stays at its minimum and no
    // division by zero occurs.
    if (travel == 0) return bar.minimum;
    const int offset = std::clamp(pixel - thumb / 2, 0, travel);
    // Computed in long long so that offset*span does not overflow int for any range SetRange
    // allows.
    const long long span = static_cast<long long>(bar.maximum) - bar.minimum;
    return bar.minimum + static_cast<int>((offset * span + travel / 2) / travel);
  }

  std::optional<ModalResult> Perform(const FormStep& step, FormShowing& showing) {
    // As with real controls, a change handler runs only when the value changes.
    switch (step.type) {
      case FormStep::Type::Check: {
        const bool before = Checked(step.control);
        SetChecked(step.control, step.value != 0);
        if (Checked(step.control) != before) Changed(step.control);
        return std::nullopt;
      }
      case FormStep::Type::Choose: {
        const int count = static_cast<int>(Control(step.control, ControlKind::RadioGroup).items.size());
        // SetItemIndex turns such an index into none, but a scripted step outside the items is a
        // fault of the test and throws.
        if (step.value < 0 || step.value >= count) {
          throw FormControlError("the player cannot choose item " + std::to_string(step.value) + " of " + step.control);
        }
        const int before = ItemIndex(step.control);
        SetItemIndex(step.control, step.value);
        if (ItemIndex(step.control) != before) Changed(step.control);
        return std::nullopt;
      }
      case FormStep::Type::Slide: {
        const int before = Position(step.control);
        SetPosition(step.control, step.value);
        if (Position(step.control) != before) Changed(step.control);
        return std::nullopt;
      }
      case FormStep::Type::DragTo: {
        const int before = Position(step.control);
        // The step's value is a pixel along the bar, turned into a position before the usual
        // clamping.
        SetPosition(step.control, PositionAtPixel(Control(step.control, ControlKind::TrackBar), step.value));
        if (Position(step.control) != before) Changed(step.control);
        return std::nullopt;
      }
      case FormStep::Type::Press: {
        const ControlLayout& button = Control(step.control, ControlKind::Button);
        // The click handler runs first. Then a Help button leaves the window open, while OK and
        // Cancel ask the close query.
        if (auto found = clicks_.find(step.control); found != clicks_.end() && found->second) found->second();
        if (button.role == ButtonRole::Help) return std::nullopt;
        return TryClose(button.role == ButtonRole::Ok ? ModalResult::Ok : ModalResult::Cancel, showing);
      }
      case FormStep::Type::CloseBox:
        return TryClose(ModalResult::Cancel, showing);
      case FormStep::Type::HelpKey:
        // F1 with no help context set does nothing.
        if (helpContext_ != 0) HelpViewer().ShowContext(helpContext_);
        return std::nullopt;
    }
    // Reached only for a step type outside the enum.
    return std::nullopt;
  }

  FormLayout layout_;
  std::shared_ptr<HeadlessForms::Record> record_;
  std::map<std::string, ControlState> states_;
  std::map<std::string, std::unique_ptr<RecordingCanvas>> pictures_;
  std::map<std::string, std::function<void()>> clicks_;
  std::map<std::string, std::function<void()>> changes_;
  std::function<bool()> closeQuery_;
  int helpContext_ = 0;
};

}  // namespace

// Each builder appends one step and returns the script, so steps chain. Check stores the wanted
// state as 1 or 0.
FormScript& FormScript::Check(std::string checkBox, bool checked) {
  steps_.push_back(FormStep{FormStep::Type::Check, std::move(checkBox), checked ? 1 : 0});
  return *this;
}

FormScript& FormScript::Choose(std::string radioGroup, int item) {
  steps_.push_back(FormStep{FormStep::Type::Choose, std::move(radioGroup), item});
  return *this;
}

FormScript& FormScript::Slide(std::string trackBar, int position) {
  steps_.push_back(FormStep{FormStep::Type::Slide, std::move(trackBar), position});
  return *this;
}

FormScript& FormScript::DragTo(std::string trackBar, int pixel) {
  steps_.push_back(FormStep{FormStep::Type::DragTo, std::move(trackBar), pixel});
  return *this;
}

FormScript& FormScript::Press(std::string button) {
  steps_.push_back(FormStep{FormStep::Type::Press, std::move(button), 0});
  return *this;
}

FormScript& FormScript::CloseBox() {
  // The close box and F1 act on the window, so these steps carry no control name.
  steps_.push_back(FormStep{FormStep::Type::CloseBox, "", 0});
  return *this;
}

FormScript& FormScript::HelpKey() {
  steps_.push_back(FormStep{FormStep::Type::HelpKey, "", 0});
  return *this;
}

// Every form holds the same shared record, so it stays alive while the factory or any form it made
// is alive.
HeadlessForms::HeadlessForms() : record_(std::make_shared<Record>()) {}

std::unique_ptr<Form> HeadlessForms::Create(const std::string& layoutPath) {
  // Logged before loading, so a path whose layout fails to load still appears in Requested.
  record_->requested.push_back(layoutPath);
  return std::make_unique<HeadlessForm>(LoadFormLayout(layoutPath), record_);
}

void HeadlessForms::QueueScript(const std::string& form, FormScript script) {
  record_->scripts[form].push_back(std::move(script));
}

// Counts scripts queued but not yet taken by a showing, over all forms. It is 0 once every queued
// script has been played.
size_t HeadlessForms::PendingScripts() const {
  size_t n = 0;
  for (const auto& [form, queue] : record_->scripts) n += queue.size();
  return n;
}

const std::vector<FormShowing>& HeadlessForms::Showings() const { return record_->showings; }

const std::vector<std::string>& HeadlessForms::Requested() const { return record_->requested; }

}  // namespace platform::headless
