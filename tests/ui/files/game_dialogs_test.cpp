/*
 * Runs the new-game and options dialogs through a headless platform, where form scripts play the
 * player's part. Each test queues a script of choices, slides, presses and close-box clicks for a
 * named form, runs the menu action, then checks two things: what each showing of the form
 * recorded, and what the action wrote to Session, Settings, Clock, Loop and DialogChoices. The
 * fixture starts every test from a reset game, a set title and a display on which every font size
 * fits. It frees the new-game dialog at the end, so no window outlives a test. For missing or
 * broken layouts, a second HeadlessPlatform built on a temporary folder is the one that receives
 * the error box.
 */
#include "ui/files/game_dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/rules/game_reset.h"
#include "core/services/settings.h"
#include "core/services/text_screen.h"
#include "core/tables/game_state.h"
#include "platform/headless/headless_platform.h"
#include "support/temp_directory.h"

namespace {

using platform::ModalResult;
using platform::headless::FormScript;
using platform::headless::FormShowing;
using platform::headless::HeadlessPlatform;
using platform::headless::ModalCall;
using platform::headless::RecordingCanvas;
using platform::headless::Stalled;

class GameDialogsTest : public ::testing::Test {
 protected:
  // DialogChoices is cleared here as well as the game state, so flags such as NewGameChosen or
  // OptionsShown cannot carry over from another test.
  GameDialogsTest() : platform(GLENVARR_PROGRAM_DIR) {
    ResetWholeState();
    DialogChoices = TDialogChoices{};
    // The title the new-game dialog must show in SimName.
    Loop.Title = "Glenvarr Autumn 1947";
    // A display that every size fits.
    Loop.MaxFontSize = 26;
    // The size in use: the cancel test expects it still 12 afterward, and the font tests call the
    // change callback only for a size other than this one.
    TextScreen.FontSize = 12;
  }
  // The new-game dialog is kept between ChooseNewGame calls, one window for the run, so it is
  // freed here.
  ~GameDialogsTest() override {
    FreeNewGameDialog();
    ResetWholeState();
  }

  // The most recent showing of any form; tests that queue one script and run one action read their
  // results here.
  const FormShowing& LastShowing() const { return platform.forms.Showings().back(); }

  // Runs the Options menu item, recording the font changes it asks for.
  void Options() {
    ShowOptionsDialog([this](int32_t size) { fontChanges.push_back(size); });
  }

  HeadlessPlatform platform;
  // Sizes passed to the font-change callback, in order; empty means the font was never changed.
  std::vector<int32_t> fontChanges;
};

// ------------------------------------------------------------ new game

struct NewGameCase {
  std::optional<int> levelItem;  // none: left as the dialog starts
  std::optional<int> dayItem;
  // Level item i gives 5 × (i + 1): item 0 gives 5, item 3 gives 20.
  int32_t level;
  // Day items 0, 1 and 2 give 5, 6 and 7; with no item chosen the game is 7, a Sunday.
  int32_t dayKind;
  const char* gameName;
};

// Every level item and every day item appears at least once, plus the cases where one list or both
// are left untouched.
const NewGameCase kNewGameCases[] = {
    {0, 0, 5, 5, "Weekday"},
    {1, 1, 10, 6, "Saturday"},
    {2, 2, 15, 7, "Sunday"},
    {3, 0, 20, 5, "Weekday"},
    {4, 1, 25, 6, "Saturday"},
    // OK without touching the level gives "Very easy".
    {std::nullopt, 2, 5, 7, "Sunday"},
    // OK without choosing a day gives a Sunday game.
    {3, std::nullopt, 20, 7, "Sunday"},
    {std::nullopt, std::nullopt, 5, 7, "Sunday"},
};

TEST_F(GameDialogsTest, EachChoiceGivesItsLevelDayKindAndGameName) {
  for (const NewGameCase& c : kNewGameCases) {
    SCOPED_TRACE(testing::Message() << "level item " << c.levelItem.value_or(-1) << ", day item "
                                    << c.dayItem.value_or(-1));
    // Freed and created again, so each case starts from the dialog's first state rather than the
    // previous case's choices.
    FreeNewGameDialog();
    CreateNewGameDialog();
    FormScript player;
    if (c.levelItem) player.Choose("DiffLevel", *c.levelItem);
    if (c.dayItem) player.Choose("SelectDay", *c.dayItem);
    // Queued before the call; the script runs when ChooseNewGame shows the form named VORTnews.
    platform.forms.QueueScript("VORTnews", player.Press("OKbutton"));
    // Cleared so the checks see only what this case's OK wrote.
    Session = TSession{};
    ChooseNewGame();
    EXPECT_EQ(Session.DifficultyLevel, c.level);
    EXPECT_EQ(Session.DayKind, c.dayKind);
    EXPECT_EQ(Session.GameName, c.gameName);
    EXPECT_TRUE(DialogChoices.NewGameChosen);
  }
  // Every queued script was used, so each case's OK reached its own showing.
  EXPECT_EQ(platform.forms.PendingScripts(), 0u);
}

TEST_F(GameDialogsTest, NewGameDialogShowsTheTitleAndStartsWithTheFirstLevelAndNoDay) {
  CreateNewGameDialog();
  DialogChoices.NewGameChosen = true;  // left from an earlier showing
  bool chosenWhileShown = true;
  // Replaces the OK handler so it reads the flag while the dialog is up, then runs the dialog's
  // own OK handling.
  VORTnews->Form().OnClick("OKbutton", [&] {
    chosenWhileShown = DialogChoices.NewGameChosen;
    VORTnews->OKClicked();
  });
  ChooseNewGame();
  const FormShowing& shown = LastShowing();
  EXPECT_EQ(shown.form, "VORTnews");
  EXPECT_EQ(shown.shown.at("SimName").text, "Glenvarr Autumn 1947");
  EXPECT_EQ(shown.shown.at("DiffLevel").itemIndex, 0);
  // -1: no day is selected when the dialog first shows.
  EXPECT_EQ(shown.shown.at("SelectDay").itemIndex, -1);
  // Activation cleared the flag, so only this showing's OK could set it.
  EXPECT_FALSE(chosenWhileShown);
  EXPECT_TRUE(DialogChoices.NewGameChosen);
}

TEST_F(GameDialogsTest, NewGameDialogCannotBeDismissedWithoutOk) {
  // Two close-box clicks before OK; both are refused, and OK then closes the dialog.
  platform.forms.QueueScript("VORTnews", FormScript().Choose("SelectDay", 1).CloseBox().CloseBox().Press("OKbutton"));
  ChooseNewGame();
  EXPECT_EQ(LastShowing().refusedCloses, 2);
  EXPECT_EQ(LastShowing().result, ModalResult::Ok);
  EXPECT_EQ(Session.DayKind, dkSaturday);

  // With nothing but the close box, the dialog stays up for good.
  platform.forms.QueueScript("VORTnews", FormScript().CloseBox());
  // A script that ends with the dialog still up ends in Stalled, and no choice is recorded.
  EXPECT_THROW(ChooseNewGame(), Stalled);
  EXPECT_FALSE(DialogChoices.NewGameChosen);
}

TEST_F(GameDialogsTest, NewGameDialogKeepsTheLastChoiceForTheNextNewGame) {
  CreateNewGameDialog();
  platform.forms.QueueScript("VORTnews",
                             FormScript().Choose("DiffLevel", 3).Choose("SelectDay", 1).Press("OKbutton"));
  ChooseNewGame();
  EXPECT_EQ(Session.DifficultyLevel, 20);
  // Cleared so the second OK must supply the level and day itself.
  Session = TSession{};

  // OK alone: the dialog opens on the level item 3 and day item 1 chosen last time.
  platform.forms.QueueScript("VORTnews", FormScript().Press("OKbutton"));
  ChooseNewGame();
  EXPECT_EQ(LastShowing().shown.at("DiffLevel").itemIndex, 3);
  EXPECT_EQ(LastShowing().shown.at("SelectDay").itemIndex, 1);
  EXPECT_EQ(Session.DifficultyLevel, 20);
  EXPECT_EQ(Session.DayKind, dkSaturday);
  EXPECT_EQ(Session.GameName, "Saturday");
  // One window for the run.
  EXPECT_EQ(platform.forms.Requested().size(), 1u);
  // Two showings of that one window.
  EXPECT_EQ(platform.forms.Showings().size(), 2u);
}

TEST_F(GameDialogsTest, NewGamePictureIsDrawnWithinItsPlace) {
  CreateNewGameDialog();
  ASSERT_NE(VORTnews, nullptr);
  // The picture is already drawn once the dialog is created, before any showing, so no script is
  // needed.
  const auto& picture = static_cast<RecordingCanvas&>(VORTnews->Form().PictureCanvas("Image1"));
  ASSERT_FALSE(picture.Lines().empty());
  for (const auto& line : picture.Lines()) {
    for (const auto& p : {line.from, line.to}) {
      EXPECT_TRUE(p.x >= 0 && p.x <= 121 && p.y >= 0 && p.y <= 129) << p.x << "," << p.y;
    }
  }
}

TEST_F(GameDialogsTest, AMissingOrBrokenNewGameLayoutIsReportedAndTheGameGoesOn) {
  const TempDirectory dir;
  std::filesystem::create_directories(dir.File("forms"));
  const struct {
    const char* what;
    std::optional<std::string> layout;
    std::string named;
  } cases[] = {
      {"missing", std::nullopt, "there is no form layout file"},
      {"broken", "form VORTnews\ncaption \"VORT select game\n", "newgame.form line 2: a text is not closed"},
      {"without its day group",
       "form VORTnews\ncaption \"c\"\nposition 0 0\nclient 434 295\nfont \"A\" 11\n"
       "control SimName label\nplace 1 1\ncontrol OKbutton button\nplace 1 20 50 20\nrole ok\n",
       "has no picture 'Image1'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // This platform reads from the temporary folder, and the error box lands among its calls
    // rather than the fixture's.
    HeadlessPlatform elsewhere(dir.Dir());
    // Removed for each case, so a file written by the previous case is never read.
    std::filesystem::remove(dir.File("forms/newgame.form"));
    if (c.layout) WriteWholeFile(dir.File("forms/newgame.form"), *c.layout);
    Session = TSession{};
    ChooseNewGame();
    ASSERT_EQ(elsewhere.dialogs.Calls().size(), 1u);
    const ModalCall& box = elsewhere.dialogs.Calls()[0];
    EXPECT_EQ(box.kind, platform::BoxKind::Error);
    EXPECT_NE(box.text.find("The new-game dialog cannot be shown:\r\n"), std::string::npos) << box.text;
    EXPECT_NE(box.text.find(c.named), std::string::npos) << box.text;
    // No dialog is kept after a layout fails.
    EXPECT_EQ(VORTnews, nullptr);
    // The game goes on with what an untouched dialog gives: level 5, a Sunday game.
    EXPECT_EQ(Session.DifficultyLevel, 5);
    EXPECT_EQ(Session.DayKind, dkSunday);
    EXPECT_EQ(Session.GameName, "Sunday");
  }
}

// ------------------------------------------------------------- options

void SetSettings(bool clock, bool log, bool sound, bool wait, bool autoSave, bool hideLoco) {
  // The six settings the options dialog has boxes for, in the same order as kBoxes.
  Settings.ClockRunning = clock;
  Settings.LogOn = log;
  Settings.SoundOn = sound;
  Settings.WaitOnError = wait;
  Settings.AutoSaveOn = autoSave;
  Settings.HideLocoData = hideLoco;
}

TEST_F(GameDialogsTest, OptionsDialogShowsTheSettingsAsTheyAreNow) {
  const struct {
    bool clock, log, sound, wait, autoSave, hideLoco;
    int32_t fontSize;
  } cases[] = {
      {false, false, false, false, false, false, 6},
      {true, true, true, true, true, true, 26},
      {true, false, true, false, false, false, 12},  // the defaults
      {false, true, false, true, true, false, 17},   // as a loaded game may leave them
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fontSize);
    SetSettings(c.clock, c.log, c.sound, c.wait, c.autoSave, c.hideLoco);
    TextScreen.FontSize = c.fontSize;
    platform.forms.QueueScript("VORToptf", FormScript().Press("Cancel"));
    Options();
    const auto& shown = LastShowing().shown;
    EXPECT_EQ(LastShowing().form, "VORToptf");
    EXPECT_EQ(shown.at("ClockBox").checked, c.clock);
    EXPECT_EQ(shown.at("LogBox").checked, c.log);
    EXPECT_EQ(shown.at("SoundBox").checked, c.sound);
    EXPECT_EQ(shown.at("WaitBox").checked, c.wait);
    EXPECT_EQ(shown.at("AutoSaveBox").checked, c.autoSave);
    EXPECT_EQ(shown.at("HideLocoBox").checked, c.hideLoco);
    // The bar and Label9 both start at the size in use.
    EXPECT_EQ(shown.at("TrackBar1").position, c.fontSize);
    EXPECT_EQ(shown.at("Label9").text, std::to_string(c.fontSize));
    // NewFontSize starts at the size in use, even when the dialog is cancelled.
    EXPECT_EQ(DialogChoices.NewFontSize, c.fontSize);
    EXPECT_TRUE(DialogChoices.OptionsShown);
  }
  // A new window for every showing.
  EXPECT_EQ(platform.forms.Requested().size(), 4u);
}

// Pairs a checkbox's name with the Settings member it edits, so tests can set and compare through
// the member pointer.
struct BoxCase {
  const char* box;
  bool TSettings::*setting;
};

const BoxCase kBoxes[] = {
    {"ClockBox", &TSettings::ClockRunning}, {"LogBox", &TSettings::LogOn},
    {"SoundBox", &TSettings::SoundOn},      {"WaitBox", &TSettings::WaitOnError},
    {"AutoSaveBox", &TSettings::AutoSaveOn}, {"HideLocoBox", &TSettings::HideLocoData},
};

TEST_F(GameDialogsTest, OkAppliesEachBoxToItsOwnSettingAndNothingElse) {
  for (const BoxCase& changed : kBoxes) {
    for (const bool from : {false, true}) {
      SCOPED_TRACE(testing::Message() << changed.box << " from " << from);
      // All six start alike, so a box that leaked into another setting shows up as a flipped
      // setting.
      SetSettings(from, from, from, from, from, from);
      platform.forms.QueueScript("VORToptf", FormScript().Check(changed.box, !from).Press("OK"));
      Options();
      for (const BoxCase& box : kBoxes) {
        EXPECT_EQ(Settings.*box.setting, box.box == changed.box ? !from : from) << box.box;
      }
    }
  }
  // Boxes alone never change the font.
  EXPECT_TRUE(fontChanges.empty());
}

TEST_F(GameDialogsTest, CancelOrTheCloseBoxChangesNothing) {
  for (const bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox ? "close box" : "Cancel");
    SetSettings(false, true, false, true, false, true);
    const TSettings before = Settings;
    FormScript player;
    // Every box is flipped and the bar moved, so any change that got through Cancel or the close
    // box would show.
    for (const BoxCase& box : kBoxes) player.Check(box.box, !(Settings.*box.setting));
    player.Slide("TrackBar1", 20);
    if (closeBox) {
      player.CloseBox();
    } else {
      player.Press("Cancel");
    }
    platform.forms.QueueScript("VORToptf", player);
    Options();
    // The close box ends the dialog with the same Cancel result as the button.
    EXPECT_EQ(LastShowing().result, ModalResult::Cancel);
    for (const BoxCase& box : kBoxes) EXPECT_EQ(Settings.*box.setting, before.*box.setting) << box.box;
    // No step is requested and no cycle is ended, even though the clock box was flipped.
    EXPECT_FALSE(Clock.StepRequested);
    EXPECT_FALSE(Loop.CycleDone);
  }
  EXPECT_TRUE(fontChanges.empty());
  // The slide to 20 was not applied.
  EXPECT_EQ(TextScreen.FontSize, 12);
}

TEST_F(GameDialogsTest, TheTrackBarOffersTheSizesThatFitTheDisplayAndShowsTheChoiceAtOnce) {
  const struct {
    int32_t maxFontSize;  // the largest size that fits; 0 when even 6 does not
    int slideTo;
    int32_t size;
  } cases[] = {
      {26, 2, 6}, {26, 6, 6}, {26, 7, 7}, {26, 25, 25}, {26, 26, 26}, {26, 40, 26},
      // A smaller display: the bar ends at the largest size that fits, so a
      // choice never says more than the screen will show.
      {18, 26, 18}, {18, 17, 17}, {18, 5, 6}, {0, 26, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.maxFontSize << " " << c.slideTo);
    Loop.MaxFontSize = c.maxFontSize;
    // Starting at 6 means the callback runs only when the final size is not 6: sliding to 2 on a
    // display of 26 gives 6 and no call.
    TextScreen.FontSize = 6;
    fontChanges.clear();
    platform.forms.QueueScript("VORToptf", FormScript().Slide("TrackBar1", c.slideTo).Press("OK"));
    Options();
    // Label1 shows where the bar ends, never below 6: a display whose largest size is 0 shows 6.
    EXPECT_EQ(LastShowing().shown.at("Label1").text, std::to_string(std::max(c.maxFontSize, 6)));
    // Label9 already shows the new size after the slide step, before OK is pressed.
    EXPECT_EQ(LastShowing().afterStep.at(0).at("Label9").text, std::to_string(c.size));
    EXPECT_EQ(DialogChoices.NewFontSize, c.size);
    EXPECT_EQ(fontChanges, c.size == 6 ? std::vector<int32_t>{} : std::vector<int32_t>{c.size});
  }
}

TEST_F(GameDialogsTest, FontIsChangedOnlyToASizeOtherThanTheOneInUse) {
  // Moving away and back again leaves the size in use.
  platform.forms.QueueScript("VORToptf", FormScript().Slide("TrackBar1", 20).Slide("TrackBar1", 12).Press("OK"));
  Options();
  const auto& steps = LastShowing().afterStep;
  EXPECT_EQ(steps.at(0).at("Label9").text, "20");
  EXPECT_EQ(steps.at(1).at("Label9").text, "12");
  EXPECT_TRUE(fontChanges.empty());

  // 9 then 8: only the final size is applied, and only once.
  platform.forms.QueueScript("VORToptf", FormScript().Slide("TrackBar1", 9).Slide("TrackBar1", 8).Press("OK"));
  Options();
  EXPECT_EQ(fontChanges, (std::vector<int32_t>{8}));
}

TEST_F(GameDialogsTest, SwitchingTheClockOnRequestsOneStepAndEndsTheCycle) {
  const struct {
    bool before;
    bool after;
    bool step;
  } cases[] = {{false, true, true}, {true, false, false}, {true, true, false}, {false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " to " << c.after);
    Settings.ClockRunning = c.before;
    // Both flags are cleared for each case, so a true can only come from this showing.
    Clock.StepRequested = false;
    Loop.CycleDone = false;
    platform.forms.QueueScript("VORToptf", FormScript().Check("ClockBox", c.after).Press("OK"));
    Options();
    EXPECT_EQ(Settings.ClockRunning, c.after);
    EXPECT_EQ(Clock.StepRequested, c.step);
    EXPECT_EQ(Loop.CycleDone, c.step);
  }
}

TEST_F(GameDialogsTest, HelpOpensTheOptionsTopicAndTheDialogStaysOpen) {
  // LogBox is checked after Help, which shows the dialog was still open to take the click.
  platform.forms.QueueScript("VORToptf", FormScript().Press("Help").Check("LogBox", true).Press("OK"));
  Options();
  // The Help button opens context 241, while F1 opens 331.
  EXPECT_EQ(platform.help.Calls(), (std::vector<std::string>{"context 241"}));
  EXPECT_TRUE(Settings.LogOn);
}

TEST_F(GameDialogsTest, F1OpensTheOptionsPageAndTheDialogStaysOpen) {
  platform.forms.QueueScript("VORToptf", FormScript().HelpKey().Check("LogBox", true).Press("OK"));
  Options();
  EXPECT_EQ(platform.help.Calls(), (std::vector<std::string>{"context 331"}));
  EXPECT_TRUE(Settings.LogOn);
}

TEST_F(GameDialogsTest, WhileOpenTheHelpContextIsTheOptionsOneAndAfterwardsItIsBack) {
  Loop.ScreenHelpContext = 123;
  Loop.WindowHelpContext = 123;
  int32_t screenContext = 0;
  int32_t windowContext = 0;
  bool dialogOpen = false;
  platform.forms.QueueScript("VORToptf", FormScript().Slide("TrackBar1", 14).Press("OK"));
  // The callback runs while the dialog is open, so it records the contexts and flag as they stand
  // then; sliding from 12 to 14 makes sure it is called.
  ShowOptionsDialog([&](int32_t) {
    screenContext = Loop.ScreenHelpContext;
    windowContext = Loop.WindowHelpContext;
    dialogOpen = Loop.DialogOpen;
  });
  EXPECT_EQ(screenContext, 331);
  EXPECT_EQ(windowContext, 331);
  EXPECT_TRUE(dialogOpen);
  EXPECT_EQ(Loop.ScreenHelpContext, 123);
  EXPECT_EQ(Loop.WindowHelpContext, 123);
  EXPECT_FALSE(Loop.DialogOpen);
}

TEST_F(GameDialogsTest, WithAnotherDialogOpenOptionsOnlySounds) {
  Loop.DialogOpen = true;
  Options();
  // No form is shown at all.
  EXPECT_TRUE(platform.forms.Showings().empty());
  ASSERT_EQ(platform.sound.Played().size(), 1u);
  // The notify sound is the only thing played.
  EXPECT_EQ(platform.sound.Played()[0].path, std::string(GLENVARR_PROGRAM_DIR) + "sndnotify.wav");
  EXPECT_TRUE(Loop.DialogOpen);
}

TEST_F(GameDialogsTest, ABrokenOptionsLayoutIsReportedAndChangesNothing) {
  const TempDirectory dir;
  std::filesystem::create_directories(dir.File("forms"));
  // A layout with the clock box alone; the dialog refuses it and names the log box.
  WriteWholeFile(dir.File("forms/options.form"),
                 "form VORToptf\ncaption \"c\"\nposition 0 0\nclient 369 318\nfont \"A\" 13\n"
                 "control ClockBox checkbox\nplace 40 56 17 17\n");
  HeadlessPlatform elsewhere(dir.Dir());
  const TSettings before = Settings;
  Options();
  ASSERT_EQ(elsewhere.dialogs.Calls().size(), 1u);
  // rfind at 0: the text must begin with this heading.
  EXPECT_EQ(elsewhere.dialogs.Calls()[0].text.rfind("The options dialog cannot be shown:\r\n", 0), 0u);
  EXPECT_NE(elsewhere.dialogs.Calls()[0].text.find("has no checkbox 'LogBox'"), std::string::npos);
  EXPECT_EQ(Settings.LogOn, before.LogOn);
  // DialogOpen is left false after the failure, so later dialogs are not turned away.
  EXPECT_FALSE(Loop.DialogOpen);
  EXPECT_TRUE(fontChanges.empty());
}

}  // namespace
