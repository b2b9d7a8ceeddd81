/*
 * Builds a fixed-size modal dialog from a form layout file, with one Qt widget per control, and
 * lets the game read and set the controls by name. QtForm owns the FormDialog. Build makes each
 * widget a child of it and records the widget in widgets_, and radio groups also in groups_. Typed
 * access goes through Widget, which first checks the layout for a control of that kind. The
 * player's edits reach OnChange handlers through Changed, and button clicks reach OnClick handlers
 * through Clicked, which then accepts or rejects the dialog by button role.
 */
#include "platform/qt/qt_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_modality.h"

namespace platform::qt {
namespace {

// The style of a track bar whose thumb has a length of its own; everything
// else is drawn as the application's style draws it.
class ThumbLengthStyle : public QProxyStyle {
 public:
  explicit ThumbLengthStyle(int length) : length_(length) {}
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    // Only the thumb length is replaced; every other metric comes from the base style.
    if (metric == PM_SliderLength) return length_;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }

 private:
  int length_;
};

}  // namespace

// A picture the program draws: shows its canvas, which keeps what was drawn.
class PictureWidget : public QWidget {
 public:
  PictureWidget(QWidget* parent, int width, int height) : QWidget(parent) {
    // The canvas takes the picture's size, and each drawing call on it schedules a repaint of this
    // widget through update.
    canvas_.Resize(width, height);
    canvas_.SetOnChanged([this] { update(); });
  }
  QtCanvas& Canvas() { return canvas_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(0, 0, canvas_.Image());
  }

 private:
  QtCanvas canvas_;
};

namespace {

QString ToQt(const std::string& text) { return QString::fromStdString(text); }

QFont FontFor(const FormFont& spec) {
  QFont font(ToQt(spec.family));
  font.setPixelSize(std::max(spec.pixels, 1));
  font.setBold(spec.bold);
  return font;
}

// Qt counts the left side of a vertical slider as its top, so Left and Top share TicksAbove, and
// Right and Bottom share TicksBelow.
QSlider::TickPosition TicksOf(TickSide side) {
  switch (side) {
    case TickSide::Left:
    case TickSide::Top: return QSlider::TicksAbove;
    case TickSide::Right:
    case TickSide::Bottom: return QSlider::TicksBelow;
    case TickSide::Both: return QSlider::TicksBothSides;
    case TickSide::None: break;
  }
  return QSlider::NoTicks;
}

}  // namespace

void FormDialog::done(int result) {
  // accept, reject and Escape all end in done, so a close query that answers false keeps the form
  // open whichever way it was asked to close.
  if (closeQuery_ && !closeQuery_()) return;
  QDialog::done(result);
}

void FormDialog::keyPressEvent(QKeyEvent* event) {
  // Mended: F1 in a form opens its topic; the main window's F1 cannot reach
  // a modal dialog.
  if (HelpKeyPressed(*event, helpContext_)) return;
  QDialog::keyPressEvent(event);
}

QPoint OnScreen(QPoint wanted, QSize size, const QRect& available) {
  // Clamps the wanted top-left corner so the form fits the available area: with 1024 by 768
  // available and a 400 by 300 form, (900, -10) becomes (624, 0). A form larger than the area is
  // pinned to the area's top-left corner.
  const int x = std::max(available.left(), std::min(wanted.x(), available.left() + available.width() - size.width()));
  const int y = std::max(available.top(), std::min(wanted.y(), available.top() + available.height() - size.height()));
  return {x, y};
}

QtForm::QtForm(FormLayout layout) : layout_(std::move(layout)), dialog_(std::make_unique<FormDialog>()) {
  dialog_->setObjectName(ToQt(layout_.name));
  dialog_->setWindowTitle(ToQt(layout_.caption));
  dialog_->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
  dialog_->setFont(FontFor(layout_.font));
  dialog_->setFixedSize(layout_.clientWidth, layout_.clientHeight);
  for (const ControlLayout& c : layout_.controls) Build(c);
  // Every widget is built before any buddy is set, because a label may name a control that comes
  // later in the list.
  for (const ControlLayout& c : layout_.controls) {
    if (c.kind == ControlKind::Label && !c.buddy.empty()) {
      static_cast<QLabel*>(widgets_.at(c.name))->setBuddy(widgets_.at(c.buddy));
    }
  }
  // The layout's positions were chosen on a larger display than some have.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QPoint wanted(layout_.left, layout_.top);
  // Without a primary screen, the layout's position is used unchanged.
  dialog_->move(screen != nullptr ? OnScreen(wanted, dialog_->size(), screen->availableGeometry()) : wanted);
}

QtForm::~QtForm() = default;

// Creates the widget for one control as a child of the dialog and records it by name. A control
// with a width takes its layout rectangle; the others keep their position and size themselves to
// their content.
void QtForm::Build(const ControlLayout& c) {
  QWidget* parent = dialog_.get();
  QWidget* widget = nullptr;
  switch (c.kind) {
    case ControlKind::Label: {
      auto* label = new QLabel(ToQt(c.caption), parent);
      label->setTextFormat(Qt::PlainText);
      widget = label;
      break;
    }
    case ControlKind::CheckBox: {
      auto* box = new QCheckBox(ToQt(c.caption), parent);
      box->setChecked(c.defaultValue != 0);
      // Each connection uses the widget as its context, so it ends with the widget; it forwards
      // the control's name to Changed.
      QObject::connect(box, &QCheckBox::toggled, box, [this, name = c.name] { Changed(name); });
      widget = box;
      break;
    }
    case ControlKind::RadioGroup: {
      auto* frame = new QGroupBox(ToQt(c.caption), parent);
      auto* column = new QVBoxLayout(frame);
      column->setContentsMargins(8, 2, 8, 2);
      auto* group = new QButtonGroup(frame);
      for (size_t i = 0; i < c.items.size(); ++i) {
        auto* item = new QRadioButton(ToQt(c.items[i]), frame);
        item->setObjectName(ToQt(c.name + "_" + std::to_string(i)));
        column->addWidget(item);
        // Button ids are item indexes, so checkedId gives the chosen item, or -1 when none is
        // chosen.
        group->addButton(item, static_cast<int>(i));
      }
      if (c.defaultValue >= 0) group->button(c.defaultValue)->setChecked(true);
      // Toggling one radio button signals for the button turned off and for the one turned on;
      // only the second reports a change.
      QObject::connect(group, &QButtonGroup::idToggled, frame, [this, name = c.name](int, bool checked) {
        if (checked) Changed(name);
      });
      groups_[c.name] = group;
      widget = frame;
      break;
    }
    case ControlKind::TrackBar: {
      auto* slider = new QSlider(c.vertical ? Qt::Vertical : Qt::Horizontal, parent);
      slider->setRange(c.minimum, c.maximum);
      slider->setSingleStep(1);
      if (c.tickStep > 0) slider->setTickInterval(c.tickStep);
      slider->setTickPosition(TicksOf(c.ticks));
      // A vertical track bar has its minimum at the top.
      slider->setInvertedAppearance(c.vertical);
      slider->setInvertedControls(c.vertical);
      slider->setValue(c.defaultValue);
      if (c.thumbLength > 0) {
        // The slider does not own a style it is given: the style is its child.
        auto* style = new ThumbLengthStyle(c.thumbLength);
        style->setParent(slider);
        slider->setStyle(style);
      }
      QObject::connect(slider, &QSlider::valueChanged, slider, [this, name = c.name] { Changed(name); });
      widget = slider;
      break;
    }
    case ControlKind::Button: {
      auto* button = new QPushButton(ToQt(c.caption), parent);
      const QStyle::StandardPixmap glyph = c.role == ButtonRole::Ok       ? QStyle::SP_DialogOkButton
                                           : c.role == ButtonRole::Cancel ? QStyle::SP_DialogCancelButton
                                                                          : QStyle::SP_DialogHelpButton;
      button->setIcon(button->style()->standardIcon(glyph));
      // Only the Ok button is default, and autoDefault is off, so moving focus onto another button
      // does not make Enter press it.
      button->setAutoDefault(false);
      button->setDefault(c.role == ButtonRole::Ok);
      QObject::connect(button, &QPushButton::clicked, button,
                       [this, name = c.name, role = c.role] { Clicked(name, role); });
      widget = button;
      break;
    }
    case ControlKind::Picture:
      widget = new PictureWidget(parent, c.width, c.height);
      break;
  }
  widget->setObjectName(ToQt(c.name));
  if (c.font) widget->setFont(FontFor(*c.font));
  // A width of 0 in the layout means the widget sizes itself to its content; SetText relies on
  // this for labels.
  if (c.width > 0) {
    widget->setGeometry(c.left, c.top, c.width, c.height);
  } else {
    widget->move(c.left, c.top);
    widget->adjustSize();
  }
  widgets_[c.name] = widget;
}

template <typename W>
W* QtForm::Widget(const std::string& name, ControlKind kind) const {
  // Checks the layout, not widgets_, for a control of that name and kind, so the cast below
  // matches the widget Build made for that kind; a wrong name or kind throws FormControlError.
  const ControlLayout* c = layout_.Find(name);
  if (c == nullptr || c->kind != kind) {
    throw FormControlError("form " + layout_.name + " has no " + std::string(KindName(kind)) + " '" + name + "'");
  }
  return static_cast<W*>(widgets_.at(name));
}

bool QtForm::Checked(const std::string& name) const {
  return Widget<QCheckBox>(name, ControlKind::CheckBox)->isChecked();
}

void QtForm::SetChecked(const std::string& name, bool checked) {
  QCheckBox* box = Widget<QCheckBox>(name, ControlKind::CheckBox);
  // The setters block the widget's signals, so setting a value from code does not run the OnChange
  // handler.
  const QSignalBlocker quiet(box);
  box->setChecked(checked);
}

int QtForm::ItemIndex(const std::string& name) const {
  // Called only for its check of the name and kind.
  Widget<QGroupBox>(name, ControlKind::RadioGroup);
  return groups_.at(name)->checkedId();
}

void QtForm::SetItemIndex(const std::string& name, int index) {
  Widget<QGroupBox>(name, ControlKind::RadioGroup);
  QButtonGroup* group = groups_.at(name);
  const QSignalBlocker quiet(group);
  // An index with no button, such as -1, clears the selection instead.
  if (QAbstractButton* item = group->button(index)) {
    item->setChecked(true);
    return;
  }
  // An exclusive group never unchecks its last button by itself.
  group->setExclusive(false);
  for (QAbstractButton* item : group->buttons()) item->setChecked(false);
  group->setExclusive(true);
}

int QtForm::Position(const std::string& name) const { return Widget<QSlider>(name, ControlKind::TrackBar)->value(); }

void QtForm::SetPosition(const std::string& name, int position) {
  QSlider* slider = Widget<QSlider>(name, ControlKind::TrackBar);
  const QSignalBlocker quiet(slider);
  slider->setValue(position);
}

void QtForm::SetRange(const std::string& name, int minimum, int maximum) {
  QSlider* slider = Widget<QSlider>(name, ControlKind::TrackBar);
  const QSignalBlocker quiet(slider);
  // A maximum below the minimum is raised to it, so SetRange(5, 2) gives 5 to 5; the layout's copy
  // is then updated to the slider's actual range.
  slider->setRange(minimum, std::max(minimum, maximum));
  for (ControlLayout& c : layout_.controls) {
    if (c.name == name) {
      c.minimum = slider->minimum();
      c.maximum = slider->maximum();
    }
  }
}

std::string QtForm::Text(const std::string& name) const {
  return Widget<QLabel>(name, ControlKind::Label)->text().toStdString();
}

void QtForm::SetText(const std::string& name, const std::string& text) {
  QLabel* label = Widget<QLabel>(name, ControlKind::Label);
  label->setText(ToQt(text));
  // A label laid out with width 0 is resized to fit its new text.
  if (layout_.Find(name)->width == 0) label->adjustSize();
}

Canvas& QtForm::PictureCanvas(const std::string& name) {
  return Widget<PictureWidget>(name, ControlKind::Picture)->Canvas();
}

void QtForm::OnClick(const std::string& name, std::function<void()> handler) {
  Widget<QPushButton>(name, ControlKind::Button);
  clicks_[name] = std::move(handler);
}

void QtForm::OnChange(const std::string& name, std::function<void()> handler) {
  const ControlLayout* c = layout_.Find(name);
  if (c == nullptr ||
      (c->kind != ControlKind::CheckBox && c->kind != ControlKind::RadioGroup && c->kind != ControlKind::TrackBar)) {
    throw FormControlError("form " + layout_.name + " has no check box, radio group or track bar '" + name + "'");
  }
  changes_[name] = std::move(handler);
}

void QtForm::Changed(const std::string& name) {
  if (auto found = changes_.find(name); found != changes_.end() && found->second) found->second();
}

void QtForm::Clicked(const std::string& name, ButtonRole role) {
  if (auto found = clicks_.find(name); found != clicks_.end() && found->second) found->second();
  // The handler runs before the dialog is accepted or rejected, and a close query may still keep
  // the dialog open; buttons of other roles leave it open.
  if (role == ButtonRole::Ok) dialog_->accept();
  if (role == ButtonRole::Cancel) dialog_->reject();
}

ModalResult QtForm::ShowModal() {
  // Anything but acceptance counts as Cancel.
  return ShowModalOverOwner(*dialog_) == QDialog::Accepted ? ModalResult::Ok : ModalResult::Cancel;
}

std::unique_ptr<Form> QtForms::Create(const std::string& layoutPath) {
  // Builds a new form from the layout file on each call.
  return std::make_unique<QtForm>(LoadFormLayout(layoutPath));
}

}  // namespace platform::qt
