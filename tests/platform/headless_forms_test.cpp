/*
 * Tests the headless forms double. A form built from a layout file keeps the values the program
 * sets and refuses controls asked for by a wrong name or kind. On ShowModal it plays a queued
 * FormScript of player steps through the change and click handlers. platform.forms logs each
 * requested layout path and each showing, with the state shown, the state after each step, refused
 * closes and the result.
 */
#include "platform/headless/headless_forms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/platform.h"
#include "support/temp_directory.h"

namespace {

using namespace platform;
using namespace platform::headless;

// One control of each kind the tests use: a label, a checkbox, a three-item radio group starting
// at 0, a track bar held to 6–26 starting at 10, a picture, and three buttons. The button roles
// decide how a showing ends: ok closes with Ok, cancel with Cancel, and help leaves the form open.
const char* const kLayout = R"(form Probe
  caption  "Probe"
  position 10 10
  client   300 200
  font     "A" 11
control Note label
  place   5 5
  caption "note"
control Box checkbox
  place 5 30 17 17
control Pick radiogroup
  place 5 60 100 80
  caption "Pick"
  items   "a" "b" "c"
  default 0
control Size trackbar
  place 150 5 40 150
  range 6 26
  default 10
control Art picture
  place 200 5 50 50
control Go button
  place   5 160 60 30
  caption "OK"
  role    ok
control Stop button
  place   70 160 60 30
  caption "Cancel"
  role    cancel
control Info button
  place   135 160 60 30
  caption "Help"
  role    help
)";

class HeadlessFormsTest : public ::testing::Test {
 protected:
  // The body runs after every member is built, so platform already serves Forms(). Each handler
  // reads its control back, so events shows what each player step left.
  HeadlessFormsTest() {
    WriteWholeFile(dir.File("probe.form"), kLayout);
    form = Forms().Create(dir.File("probe.form").string());
    form->OnChange("Box", [this] { events.push_back("box " + std::to_string(form->Checked("Box"))); });
    form->OnChange("Pick", [this] { events.push_back("pick " + std::to_string(form->ItemIndex("Pick"))); });
    form->OnChange("Size", [this] { events.push_back("size " + std::to_string(form->Position("Size"))); });
    form->OnClick("Go", [this] { events.push_back("go"); });
    form->OnClick("Stop", [this] { events.push_back("stop"); });
    form->OnClick("Info", [this] { events.push_back("info"); });
  }

  TempDirectory dir;
  HeadlessPlatform platform;
  std::unique_ptr<Form> form;
  std::vector<std::string> events;
};

TEST_F(HeadlessFormsTest, StartsFromTheLayoutAndKeepsWhatTheProgramSets) {
  EXPECT_EQ(form->Text("Note"), "note");
  EXPECT_FALSE(form->Checked("Box"));
  EXPECT_EQ(form->ItemIndex("Pick"), 0);
  EXPECT_EQ(form->Position("Size"), 10);
  form->SetChecked("Box", true);
  form->SetItemIndex("Pick", 2);
  form->SetPosition("Size", 99);
  form->SetText("Note", "changed");
  EXPECT_TRUE(form->Checked("Box"));
  EXPECT_EQ(form->ItemIndex("Pick"), 2);
  EXPECT_EQ(form->Position("Size"), 26);  // held to the range
  EXPECT_EQ(form->Text("Note"), "changed");
  // With items 0 to 2, index 3 names no item and reads back as -1, with no error.
  form->SetItemIndex("Pick", 3);
  EXPECT_EQ(form->ItemIndex("Pick"), -1);
  // What the program sets is no player's change.
  EXPECT_TRUE(events.empty());
  // Creating the form asked the double for exactly one layout, by its full path.
  EXPECT_EQ(platform.forms.Requested(), (std::vector<std::string>{dir.File("probe.form").string()}));
}

TEST_F(HeadlessFormsTest, ControlsAskedForByAWrongNameOrKindAreRefused) {
  EXPECT_THROW(form->Checked("Pick"), FormControlError);
  EXPECT_THROW(form->SetText("Nothing", "x"), FormControlError);
  EXPECT_THROW(form->Position("Box"), FormControlError);
  EXPECT_THROW(form->OnClick("Box", [] {}), FormControlError);
  EXPECT_THROW(form->OnChange("Note", [] {}), FormControlError);
  EXPECT_THROW(form->PictureCanvas("Note"), FormControlError);
}

TEST_F(HeadlessFormsTest, ThePlayersStepsRunTheHandlersAndTheClosingButtonEndsTheShowing) {
  form->SetPosition("Size", 12);
  // Slide to 3 falls below the range's floor, so the handler sees 6. Info has the help role and
  // leaves the form open, so Go ends the showing with Ok.
  platform.forms.QueueScript(
      "Probe", FormScript().Check("Box", true).Choose("Pick", 1).Slide("Size", 3).Press("Info").Press("Go"));
  EXPECT_EQ(form->ShowModal(), ModalResult::Ok);
  EXPECT_EQ(events, (std::vector<std::string>{"box 1", "pick 1", "size 6", "info", "go"}));
  ASSERT_EQ(platform.forms.Showings().size(), 1u);
  const FormShowing& s = platform.forms.Showings()[0];
  EXPECT_EQ(s.form, "Probe");
  // shown holds the values as the showing began, so Size is still the 12 set above. afterStep has
  // one snapshot per step, in script order.
  EXPECT_EQ(s.shown.at("Size").position, 12);
  EXPECT_FALSE(s.shown.at("Box").checked);
  ASSERT_EQ(s.afterStep.size(), 5u);
  EXPECT_TRUE(s.afterStep[0].at("Box").checked);
  EXPECT_EQ(s.afterStep[2].at("Size").position, 6);
  EXPECT_EQ(s.result, ModalResult::Ok);
  // The form keeps its values for the next showing.
  EXPECT_EQ(form->ItemIndex("Pick"), 1);
}

TEST_F(HeadlessFormsTest, TheCloseQueryKeepsTheFormOpen) {
  bool mayClose = false;
  form->SetCloseQuery([&] { return mayClose; });
  // The query refuses until Go's click handler sets mayClose. The close box and Stop each count as
  // a refused close, and Go then closes with Ok.
  form->OnClick("Go", [&] { mayClose = true; });
  platform.forms.QueueScript("Probe", FormScript().CloseBox().Press("Stop").Press("Go"));
  EXPECT_EQ(form->ShowModal(), ModalResult::Ok);
  EXPECT_EQ(platform.forms.Showings()[0].refusedCloses, 2);

  // Cancel and the close box both end with Cancel once the query allows it.
  platform.forms.QueueScript("Probe", FormScript().Press("Stop"));
  platform.forms.QueueScript("Probe", FormScript().CloseBox());
  EXPECT_EQ(form->ShowModal(), ModalResult::Cancel);
  EXPECT_EQ(form->ShowModal(), ModalResult::Cancel);
  EXPECT_EQ(platform.forms.PendingScripts(), 0u);
}

TEST_F(HeadlessFormsTest, AScriptThatLeavesTheFormOpenStallsInsteadOfHanging) {
  platform.forms.QueueScript("Probe", FormScript().Press("Info"));
  // A script that ends with the form still open throws Stalled and does not fall back to the
  // unscripted OK press.
  EXPECT_THROW(form->ShowModal(), Stalled);
  form->SetCloseQuery([] { return false; });
  EXPECT_THROW(form->ShowModal(), Stalled);  // the unscripted OK is refused
}

TEST_F(HeadlessFormsTest, UnscriptedThePlayerPressesOk) {
  EXPECT_EQ(form->ShowModal(), ModalResult::Ok);
  EXPECT_EQ(events, (std::vector<std::string>{"go"}));
}

TEST_F(HeadlessFormsTest, ThePlayerCanChooseOnlyAnItemThereIs) {
  platform.forms.QueueScript("Probe", FormScript().Choose("Pick", 3));
  // Both fail inside ShowModal: the group has no item 3, and a checkbox cannot be pressed.
  EXPECT_THROW(form->ShowModal(), FormControlError);
  platform.forms.QueueScript("Probe", FormScript().Press("Box"));
  EXPECT_THROW(form->ShowModal(), FormControlError);
}

TEST_F(HeadlessFormsTest, APictureKeepsWhatIsDrawnOnIt) {
  Canvas& art = form->PictureCanvas("Art");
  art.MoveTo(1, 1);
  art.LineTo(20, 20);
  // Each call returns the same canvas, so drawing persists. The headless canvas is a
  // RecordingCanvas, which lists the line.
  EXPECT_EQ(&form->PictureCanvas("Art"), &art);
  EXPECT_EQ(static_cast<RecordingCanvas&>(art).Lines().size(), 1u);
}

TEST(HeadlessForms, ABadLayoutIsRefusedAndAFormMayOutliveTheDouble) {
  const TempDirectory dir;
  WriteWholeFile(dir.File("bad.form"), "form Bad\n");
  WriteWholeFile(dir.File("probe.form"), kLayout);
  std::unique_ptr<Form> kept;
  {
    HeadlessPlatform platform;
    // A layout holding only its form line is refused, but the request is still logged.
    EXPECT_THROW(Forms().Create(dir.File("bad.form").string()), FormLayoutError);
    EXPECT_EQ(platform.forms.Requested().size(), 1u);
    kept = Forms().Create(dir.File("probe.form").string());
  }
  // The form was created while the double existed and still shows, unscripted, after the double is
  // destroyed.
  EXPECT_EQ(kept->ShowModal(), ModalResult::Ok);
}

// A track bar 209 pixels high, 6 at the top and 26 at the foot, as the
// options dialog has it, with the thumb length given (0: none given).
std::string TrackLayout(int thumb) {
  std::string text =
      "form Track\n caption \"Track\"\n position 0 0\n client 100 300\n font \"A\" 11\n"
      "control Size trackbar\n place 10 10 49 209\n orientation vertical\n range 6 26\n";
  if (thumb != 0) text += " thumb " + std::to_string(thumb) + "\n";
  return text + "control Go button\n place 10 250 60 30\n caption \"OK\"\n role ok\n";
}

TEST(HeadlessTrackBar, ADraggedThumbTravelsTheTrackLessItsOwnLength) {
  struct Case {
    int thumb;
    int pixel;
    int position;
  };
  // The expected values fit 6 + round(20 × (pixel − thumb/2) / (209 − thumb)), held to 6–26. Thumb
  // 0 at pixel 30 gives 6 + round(2.87) = 9, thumb 20 gives 6 + round(2.12) = 8, and thumb 20 at
  // pixel 104 gives 6 + round(9.95) = 16.
  const Case cases[] = {
      // Near the top the thumb's own length decides how far it has come.
      {0, 30, 9},  {20, 30, 8},  {40, 30, 7},
      // Its middle cannot go above half its length from the end.
      {20, 0, 6},  {20, 10, 6},  {20, 199, 26}, {20, 209, 26}, {40, 300, 26},
      {20, 104, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "thumb " << c.thumb << " at pixel " << c.pixel);
    TempDirectory dir;
    HeadlessPlatform platform;
    WriteWholeFile(dir.File("track.form"), TrackLayout(c.thumb));
    auto form = Forms().Create(dir.File("track.form").string());
    EXPECT_EQ(form->Layout().Control("Size", ControlKind::TrackBar).thumbLength, c.thumb);
    platform.forms.QueueScript("Track", FormScript().DragTo("Size", c.pixel).Press("Go"));
    form->ShowModal();
    EXPECT_EQ(form->Position("Size"), c.position);
  }
}

}  // namespace
