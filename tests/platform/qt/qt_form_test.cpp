/*
 * Builds dialogs from the program's form layout files and checks what the player would see. A form
 * is loaded through QtForm, whose QDialog is searched by object name for the widgets the layout
 * describes. The first tests compare places, captions, fonts and ranges with the layout. Later
 * ones drive the widgets to show that only the player's own actions run the change and click
 * handlers. WhileShown queues steps to run inside ShowModal's own loop, so the modal tests end
 * without anyone at the keyboard.
 */
#include "platform/qt/qt_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QTimer>

#include "platform/qt/qt_canvas.h"
#include "support/qt_application.h"

namespace {

using namespace platform;
using platform::qt::QtForm;

// A QApplication must exist before any widget is made, so it is created before the layout is read
// and the dialog built.
std::unique_ptr<QtForm> Load(const char* file) {
  TestQApplication();
  return std::make_unique<QtForm>(LoadFormLayout(std::string(GLENVARR_PROGRAM_DIR) + "forms/" + file));
}

// Looks a widget up by object name anywhere under the dialog; a missing one is recorded as a
// failure but still returns null, so callers that can go on must check.
template <typename W>
W* Find(QtForm& form, const char* name) {
  W* widget = form.Dialog().findChild<W*>(name);
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

struct Expected {
  const char* name;
  // A size of 0 x 0 means the label takes its size from its text, so ExpectPlaced then checks only
  // its position and that its width is above 0.
  QRect place;  // width and height 0: a label sized to its text
  const char* caption;
};

// Checks one control against its layout entry; the caption is read from whichever widget kind
// matches, and any other kind must expect an empty caption.
void ExpectPlaced(QtForm& form, const Expected& e) {
  SCOPED_TRACE(e.name);
  QWidget* w = Find<QWidget>(form, e.name);
  if (w == nullptr) return;
  EXPECT_EQ(w->pos(), e.place.topLeft());
  if (e.place.width() > 0) {
    EXPECT_EQ(w->size(), e.place.size());
  } else {
    EXPECT_GT(w->width(), 0);
  }
  QString caption;
  if (auto* label = qobject_cast<QLabel*>(w)) caption = label->text();
  // Check boxes and radio buttons are QAbstractButtons too, so their text is read here as well.
  if (auto* button = qobject_cast<QAbstractButton*>(w)) caption = button->text();
  if (auto* group = qobject_cast<QGroupBox*>(w)) caption = group->title();
  EXPECT_EQ(caption.toStdString(), e.caption);
}

QStringList Items(QGroupBox* group) {
  QStringList items;
  // findChildren searches recursively, so the group's radio buttons come back in the order they
  // were made, which this test takes to be the layout's order.
  for (const QRadioButton* item : group->findChildren<QRadioButton*>()) items << item->text();
  return items;
}

TEST(QtForm, NewGameDialogIsBuiltFromItsLayout) {
  auto form = Load("newgame.form");
  QDialog& d = form->Dialog();
  EXPECT_EQ(d.windowTitle(), "VORT select game");
  EXPECT_EQ(d.size(), QSize(434, 295));
  // Equal minimum and maximum sizes mean the player cannot resize the dialog.
  EXPECT_EQ(d.minimumSize(), d.maximumSize());
  EXPECT_EQ(d.font().pixelSize(), 11);
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  // The layout asks for (763, 152). The expected place is worked out with the same OnScreen rule
  // against this screen's free area, so the check holds on any display.
  EXPECT_EQ(d.pos(), qt::OnScreen({763, 152}, {434, 295}, available));

  const Expected controls[] = {
      {"Image1", {16, 16, 121, 129}, ""},
      {"SimName", {160, 56, 0, 0}, ""},
      {"DiffLevel", {16, 160, 121, 121}, "Select difficulty level"},
      {"SelectDay", {160, 160, 129, 81}, "Select day"},
      {"OKbutton", {312, 240, 57, 33}, "OK"},
  };
  for (const Expected& e : controls) ExpectPlaced(*form, e);

  QLabel* title = Find<QLabel>(*form, "SimName");
  EXPECT_EQ(title->font().pixelSize(), 13);
  EXPECT_TRUE(title->font().bold());
  QGroupBox* level = Find<QGroupBox>(*form, "DiffLevel");
  EXPECT_EQ(Items(level), (QStringList{"Very easy", "Easy", "Moderate", "Hard", "Very hard"}));
  EXPECT_EQ(Items(Find<QGroupBox>(*form, "SelectDay")), (QStringList{"Weekday", "Saturday", "Sunday"}));
  // The difficulty starts on its first item, while the day group starts with nothing chosen (-1).
  EXPECT_EQ(form->ItemIndex("DiffLevel"), 0);
  EXPECT_EQ(form->ItemIndex("SelectDay"), -1);
  EXPECT_TRUE(Find<QRadioButton>(*form, "DiffLevel_0")->isChecked());
  // The items stand inside their group.
  EXPECT_TRUE(level->rect().contains(Find<QRadioButton>(*form, "DiffLevel_4")->geometry()));
}

TEST(QtForm, OptionsDialogIsBuiltFromItsLayout) {
  auto form = Load("options.form");
  QDialog& d = form->Dialog();
  EXPECT_EQ(d.windowTitle(), "VORT Game Options");
  EXPECT_EQ(d.size(), QSize(369, 318));
  EXPECT_EQ(d.font().pixelSize(), 13);

  const Expected controls[] = {
      {"ClockBox", {40, 56, 17, 17}, ""},      {"Label2", {72, 56, 0, 0}, "&Clock running"},
      {"LogBox", {40, 88, 17, 17}, ""},        {"Label3", {72, 88, 0, 0}, "Score &Logging"},
      {"SoundBox", {40, 120, 17, 17}, ""},     {"Label4", {72, 120, 0, 0}, "&Sound"},
      {"WaitBox", {40, 152, 17, 17}, ""},      {"Label5", {72, 152, 0, 0}, "&Wait on error"},
      {"AutoSaveBox", {40, 184, 17, 17}, ""},  {"AutoSaveLabel", {72, 184, 0, 0}, "&AutoSave"},
      {"HideLocoBox", {40, 216, 17, 17}, ""},  {"LocoBoxLabel", {72, 216, 0, 0}, "&Hide loco data"},
      {"TrackBar1", {216, 40, 49, 209}, ""},   {"Label8", {216, 24, 0, 0}, "Font Size"},
      {"Label6", {264, 44, 0, 0}, "6"},        {"Label1", {267, 232, 0, 0}, "26"},
      {"OK", {8, 264, 81, 41}, "OK"},          {"Cancel", {112, 264, 81, 41}, "Cancel"},
      {"Help", {216, 264, 81, 41}, "&Help"},
  };
  for (const Expected& e : controls) ExpectPlaced(*form, e);
  // Label9 is checked only for position, since its text is set at run time (see SetText below).
  EXPECT_EQ(Find<QLabel>(*form, "Label9")->pos(), QPoint(280, 24));

  EXPECT_EQ(Find<QLabel>(*form, "Label2")->buddy(), Find<QCheckBox>(*form, "ClockBox"));
  for (const char* arial : {"Label8", "Label9", "Label6", "Label1"}) {
    EXPECT_EQ(Find<QLabel>(*form, arial)->font().family(), "Arial") << arial;
    EXPECT_EQ(Find<QLabel>(*form, arial)->font().pixelSize(), 13) << arial;
  }
  QSlider* size = Find<QSlider>(*form, "TrackBar1");
  EXPECT_EQ(size->orientation(), Qt::Vertical);
  EXPECT_EQ(size->minimum(), 6);
  EXPECT_EQ(size->maximum(), 26);
  EXPECT_EQ(size->tickInterval(), 1);
  EXPECT_EQ(size->tickPosition(), QSlider::TicksRight);
  // Inverted so that the minimum, 6, sits at the top of the vertical slider, beside Label6.
  EXPECT_TRUE(size->invertedAppearance());  // 6 at the top
  // The style is asked for the handle length of this particular slider, so a style sheet on it is
  // taken into account.
  EXPECT_EQ(size->style()->pixelMetric(QStyle::PM_SliderLength, nullptr, size), 20);
}

TEST(QtForm, OnlyThePlayersChangesRunTheHandlers) {
  auto form = Load("options.form");
  std::vector<std::string> seen;
  // The handlers read the value back through the form at the moment they run, so the recorded
  // strings show the state after each change.
  form->OnChange("TrackBar1", [&] { seen.push_back("size " + std::to_string(form->Position("TrackBar1"))); });
  form->OnChange("LogBox", [&] { seen.push_back("log " + std::to_string(form->Checked("LogBox"))); });

  // 40 is above the slider's maximum and is clamped to 26; like the two setters below, it must not
  // run any handler.
  form->SetPosition("TrackBar1", 40);
  EXPECT_EQ(form->Position("TrackBar1"), 26);
  form->SetChecked("LogBox", true);
  EXPECT_TRUE(form->Checked("LogBox"));
  form->SetText("Label9", "123");
  EXPECT_EQ(form->Text("Label9"), "123");
  EXPECT_TRUE(seen.empty());

  // A single step down from 26 gives "size 25", and clicking the box that was set to true unchecks
  // it, giving "log 0"; these are player actions, so both handlers run.
  Find<QSlider>(*form, "TrackBar1")->triggerAction(QAbstractSlider::SliderSingleStepSub);
  Find<QCheckBox>(*form, "LogBox")->click();
  EXPECT_EQ(seen, (std::vector<std::string>{"size 25", "log 0"}));
  // Asking a slider whether it is checked, or naming a control the form lacks, raises
  // FormControlError instead of returning a default.
  EXPECT_THROW(form->Checked("TrackBar1"), FormControlError);
  EXPECT_THROW(form->SetText("NoSuchLabel", ""), FormControlError);
}

TEST(QtForm, RadioGroupSelectsOneItemOrNone) {
  auto form = Load("newgame.form");
  int changes = 0;
  form->OnChange("SelectDay", [&] { ++changes; });
  form->SetItemIndex("SelectDay", 2);
  EXPECT_EQ(form->ItemIndex("SelectDay"), 2);
  // The day group has three items, so index 7 is out of range; it clears the choice and unchecks
  // the item chosen just before, still without a change call.
  form->SetItemIndex("SelectDay", 7);
  EXPECT_EQ(form->ItemIndex("SelectDay"), -1);
  EXPECT_FALSE(Find<QRadioButton>(*form, "SelectDay_2")->isChecked());
  EXPECT_EQ(changes, 0);
  // A click is the player's, so it selects item 1 and runs the handler exactly once.
  Find<QRadioButton>(*form, "SelectDay_1")->click();
  EXPECT_EQ(form->ItemIndex("SelectDay"), 1);
  EXPECT_EQ(changes, 1);
}

TEST(QtForm, ThePictureShowsWhatIsDrawnOnIt) {
  auto form = Load("newgame.form");
  // The static_cast relies on the picture's canvas being a QtCanvas, so its image can be read
  // directly; the image takes Image1's layout size.
  auto& canvas = static_cast<qt::QtCanvas&>(form->PictureCanvas("Image1"));
  EXPECT_EQ(canvas.Image().size(), QSize(121, 129));
  canvas.SetBackColour({200, 10, 20});
  canvas.FillRect(0, 0, 10, 10);
  EXPECT_EQ(canvas.Image().pixelColor(5, 5), QColor(200, 10, 20));
  // A label has no canvas, so asking for one is an error.
  EXPECT_THROW(form->PictureCanvas("SimName"), FormControlError);
}

// Runs the steps once the modal loop is running; a last step closes the
// window whatever the form does, so a fault fails the test instead of hanging.
void WhileShown(QtForm& form, std::function<void()> steps, bool& mayClose) {
  // A zero timer fires only once ShowModal's event loop is running. The steps run there, then a
  // second zero timer queued after them closes the dialog if it is still up. It first sets
  // mayClose so that a close query allows it, and the form must outlive ShowModal because it is
  // captured by reference.
  QTimer::singleShot(0, form.Dialog().window(), [&form, steps = std::move(steps), &mayClose] {
    steps();
    QTimer::singleShot(0, form.Dialog().window(), [&form, &mayClose] {
      if (form.Dialog().isVisible()) {
        mayClose = true;
        form.Dialog().done(QDialog::Rejected);
      }
    });
  });
}

TEST(QtForm, TheCloseQueryKeepsTheWindowOpenUntilItAllows) {
  auto form = Load("newgame.form");
  bool mayClose = false;
  bool stillOpen = false;
  int okClicks = 0;
  // The close query returns mayClose, which stays false until the OK handler sets it.
  form->SetCloseQuery([&] { return mayClose; });
  form->OnClick("OKbutton", [&] {
    ++okClicks;
    mayClose = true;
  });
  WhileShown(
      *form,
      [&] {
        // Escape and close() are both refused while mayClose is false, so stillOpen records that
        // the query held the window open.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&form->Dialog(), &escape);
        form->Dialog().close();
        stillOpen = form->Dialog().isVisible();
        Find<QPushButton>(*form, "OKbutton")->click();
      },
      mayClose);
  // The OK handler sets mayClose before the click finishes, so OK then ends the showing with Ok,
  // and the handler ran exactly once.
  EXPECT_EQ(form->ShowModal(), ModalResult::Ok);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(okClicks, 1);
}

TEST(QtForm, HelpKeepsTheWindowOpenAndCancelClosesIt) {
  auto form = Load("options.form");
  bool mayClose = true;
  bool openAfterHelp = false;
  std::vector<std::string> clicks;
  form->OnClick("Help", [&] { clicks.push_back("help"); });
  form->OnClick("Cancel", [&] { clicks.push_back("cancel"); });
  WhileShown(
      *form,
      [&] {
        // Help runs its handler but does not end the showing; Cancel runs its own and ends it with
        // Cancel, so both are recorded in order.
        Find<QPushButton>(*form, "Help")->click();
        openAfterHelp = form->Dialog().isVisible();
        Find<QPushButton>(*form, "Cancel")->click();
      },
      mayClose);
  EXPECT_EQ(form->ShowModal(), ModalResult::Cancel);
  EXPECT_TRUE(openAfterHelp);
  EXPECT_EQ(clicks, (std::vector<std::string>{"help", "cancel"}));
}

TEST(QtForm, AWindowIsMovedOnlyAsFarAsTheDisplayNeeds) {
  // In every case the window is 434 x 295. For the too-far-right case, 763 + 434 = 1197 passes
  // 1024, so x becomes 1024 - 434 = 590. For the too-low case, 600 + 295 = 895 passes 768, so y
  // becomes 768 - 295 = 473. Negative coordinates are raised to 0.
  const QRect display(0, 0, 1024, 768);
  const struct {
    QPoint wanted;
    QPoint placed;
  } cases[] = {
      {{367, 141}, {367, 141}},  // fits
      {{763, 152}, {590, 152}},  // too far right
      {{100, 600}, {100, 473}},  // too low
      {{-40, -5}, {0, 0}},       // off the top left
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wanted.x());
    EXPECT_EQ(qt::OnScreen(c.wanted, {434, 295}, display), c.placed);
  }
  // A window wider and taller than the display is put at its top left, not given negative
  // coordinates.
  EXPECT_EQ(qt::OnScreen({5, 5}, {2000, 2000}, display), QPoint(0, 0));  // larger than the display
}

}  // namespace
