#include "ui/files/game_dialogs.h"

#include <algorithm>
#include <string>

#include "core/services/settings.h"
#include "core/services/sound_effects.h"
#include "core/services/text_screen.h"
#include "core/tables/game_state.h"
#include "platform/canvas.h"
#include "platform/platform.h"

namespace {

using platform::ControlKind;
using platform::FormLayoutError;

constexpr int kLevelItems = 5;  // "Very easy" .. "Very hard"
constexpr int kDayItems = 3;    // "Weekday", "Saturday", "Sunday"

std::string LayoutPath(const char* file) { return platform::App().ProgramDir() + file; }

void ReportLayoutFault(const std::string& dialog, const FormLayoutError& fault) {
  platform::Dlg().MessageBox(platform::BoxKind::Error, "The " + dialog + " cannot be shown:\r\n" + fault.what(),
                             platform::BoxButtons::Ok);
}

void RequireItems(const platform::FormLayout& layout, const char* group, int count) {
  if (static_cast<int>(layout.Control(group, ControlKind::RadioGroup).items.size()) != count) {
    throw FormLayoutError(layout.source + ": " + group + " must offer " + std::to_string(count) + " items");
  }
}

// Level of the DiffLevel item: "Very easy" 5 .. "Very hard" 25.
int32_t LevelOfItem(int index) {
  // The group starts with its first item selected and the player cannot clear
  // it; any other index counts as that first item, so the level stays in 5..25.
  if (index < 0 || index >= kLevelItems) index = 0;
  return (index + 1) * 5;
}

// Day kind of the SelectDay item; no day selected gives a Sunday.
int32_t DayKindOfItem(int index) {
  const int32_t dayKind = index + 5;
  if (dayKind < dkWeekday || dayKind > dkSunday) return dkSunday;
  return dayKind;
}

const char* GameNameOf(int32_t dayKind) {
  switch (dayKind) {
    case dkWeekday: return "Weekday";
    case dkSaturday: return "Saturday";
    default: return "Sunday";
  }
}

void ChooseGame(int levelItem, int dayItem) {
  Session.DifficultyLevel = LevelOfItem(levelItem);
  Session.DayKind = DayKindOfItem(dayItem);
  Session.GameName = GameNameOf(Session.DayKind);
}

// The game's picture: a tank engine in steam on a plain line under an autumn
// sky, drawn in proportion to the picture's size.
void DrawPicture(platform::Canvas& c, int w, int h) {
  auto fill = [&c](platform::Colour colour, int left, int top, int right, int bottom) {
    c.SetBackColour(colour);
    c.FillRect(left, top, right, bottom);
  };
  auto line = [&c](platform::Colour colour, int width, int x1, int y1, int x2, int y2) {
    c.SetPenColour(colour);
    c.SetPenWidth(width);
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
  };
  c.SetBrushSolid();
  const int horizon = h * 3 / 5;
  const int railTop = h * 4 / 5;
  fill({236, 200, 150}, 0, 0, w, horizon / 2);            // evening sky
  fill({214, 170, 120}, 0, horizon / 2, w, horizon);
  fill({120, 110, 70}, 0, horizon, w, railTop);           // bracken on the far bank
  fill({96, 84, 60}, 0, railTop, w, h);                   // ballast
  for (int x = 2; x < w; x += 7) line({70, 50, 30}, 2, x, railTop + 6, x + 3, railTop + 12);  // sleepers
  line({40, 40, 44}, 2, 0, railTop + 7, w, railTop + 7);  // rails
  line({40, 40, 44}, 2, 0, railTop + 11, w, railTop + 11);

  const platform::Colour engine{30, 70, 40};
  const platform::Colour black{16, 16, 16};
  const int left = w / 6;
  const int right = w * 5 / 6;
  const int footplate = railTop - h / 13;
  fill(engine, left, footplate - h / 6, right - w / 4, footplate);            // tanks and boiler
  fill(engine, right - w / 4, footplate - h / 4, right, footplate);           // cab
  fill({200, 190, 160}, right - w / 5, footplate - h / 5, right - w / 12, footplate - h / 8);  // cab window
  fill(black, left + w / 20, footplate - h / 6 - h / 10, left + w / 20 + w / 16, footplate - h / 6);  // chimney
  fill(black, left - w / 30, footplate, right + w / 30, footplate + 3);        // buffer beam and footplate
  for (int i = 0; i < 3; ++i) {
    const int x = left + w / 12 + i * (right - left) / 3;
    fill(black, x, footplate + 3, x + w / 9, railTop + 6);                    // driving wheels
  }
  // Steam drifting back from the chimney.
  const int chimneyTop = footplate - h / 6 - h / 10;
  for (int i = 0; i < 5; ++i) {
    const int size = 5 + i * 3;
    const int x = left + w / 20 + i * w / 9;
    const int y = chimneyTop - 6 - i * 4;
    fill({240, 240, 236}, x, y - size / 2, x + size, y + size / 2);
  }
}

// The main window's help context and its open-dialog flag while the options
// dialog is up, put back however the showing ends.
class OptionsOpen {
 public:
  OptionsOpen()
      : screenHelpContext_(Loop.ScreenHelpContext), windowHelpContext_(Loop.WindowHelpContext) {
    Loop.ScreenHelpContext = kOptionsOpenHelpContext;
    Loop.WindowHelpContext = kOptionsOpenHelpContext;
    Loop.DialogOpen = true;
  }
  ~OptionsOpen() {
    Loop.DialogOpen = false;
    Loop.ScreenHelpContext = screenHelpContext_;
    // Mended: the window's help context is put back as well, so that F1 on a
    // board or the report (which set no context when painted) does not keep
    // opening the options topic after the dialog has closed.
    Loop.WindowHelpContext = windowHelpContext_;
  }
  OptionsOpen(const OptionsOpen&) = delete;
  OptionsOpen& operator=(const OptionsOpen&) = delete;

 private:
  int32_t screenHelpContext_;
  int32_t windowHelpContext_;
};

}  // namespace

void DrawGamePicture(platform::Canvas& canvas, int width, int height) { DrawPicture(canvas, width, height); }

// ------------------------------------------------------------ new game

TVORTnews::TVORTnews() : form_(platform::Forms().Create(LayoutPath(kNewGameLayoutFile))) {
  const platform::FormLayout& layout = form_->Layout();
  layout.Control("SimName", ControlKind::Label);
  layout.Control("OKbutton", ControlKind::Button);
  const platform::ControlLayout& picture = layout.Control("Image1", ControlKind::Picture);
  RequireItems(layout, "DiffLevel", kLevelItems);
  RequireItems(layout, "SelectDay", kDayItems);

  form_->OnClick("OKbutton", [this] { OKClicked(); });
  form_->SetCloseQuery([this] { return CloseQuery(); });
  DrawGamePicture(form_->PictureCanvas("Image1"), picture.width, picture.height);
}

void TVORTnews::FormActivate() {
  form_->SetText("SimName", Loop.Title);
  DialogChoices.NewGameChosen = false;
}

bool TVORTnews::CloseQuery() const { return DialogChoices.NewGameChosen; }

void TVORTnews::OKClicked() {
  ChooseGame(form_->ItemIndex("DiffLevel"), form_->ItemIndex("SelectDay"));
  DialogChoices.NewGameChosen = true;
}

void TVORTnews::ShowModal() {
  FormActivate();
  form_->ShowModal();
}

void CreateNewGameDialog() {
  try {
    VORTnews = std::make_unique<TVORTnews>();
  } catch (const FormLayoutError& fault) {
    ReportLayoutFault("new-game dialog", fault);
  }
}

void FreeNewGameDialog() { VORTnews.reset(); }

void ChooseNewGame() {
  if (!VORTnews) CreateNewGameDialog();
  if (!VORTnews) {
    ChooseGame(0, -1);
    return;
  }
  VORTnews->ShowModal();
}

// ------------------------------------------------------------- options

TVORToptf::TVORToptf() : form_(platform::Forms().Create(LayoutPath(kOptionsLayoutFile))) {
  const platform::FormLayout& layout = form_->Layout();
  for (const char* box : {"ClockBox", "LogBox", "SoundBox", "WaitBox", "AutoSaveBox", "HideLocoBox"}) {
    layout.Control(box, ControlKind::CheckBox);
  }
  layout.Control("TrackBar1", ControlKind::TrackBar);
  layout.Control("Label9", ControlKind::Label);
  for (const char* button : {"OK", "Cancel", "Help"}) layout.Control(button, ControlKind::Button);

  form_->OnChange("TrackBar1", [this] { FontChange(); });
  form_->OnClick("Help", [this] { HelpClick(); });
  form_->SetCloseQuery([this] { return CloseQuery(); });
  // Mended: F1 opens the topic the main window's help context names while
  // the dialog is up, as the Help menu would.
  form_->SetHelpContext(kOptionsOpenHelpContext);
  DialogChoices.OptionsShown = false;
}

void TVORToptf::FormShow() {
  form_->SetChecked("ClockBox", Settings.ClockRunning);
  form_->SetChecked("LogBox", Settings.LogOn);
  form_->SetChecked("SoundBox", Settings.SoundOn);
  form_->SetChecked("WaitBox", Settings.WaitOnError);
  form_->SetChecked("AutoSaveBox", Settings.AutoSaveOn);
  form_->SetChecked("HideLocoBox", Settings.HideLocoData);
  // Mended: the track bar offers only the sizes that fit the display, and
  // its far end says the largest; a size past it would come out smaller.
  const int32_t largest = std::max(Loop.MaxFontSize, kSmallestFontSize);
  form_->SetRange("TrackBar1", kSmallestFontSize, largest);
  const platform::ControlLayout* end = form_->Layout().Find("Label1");
  if (end != nullptr && end->kind == ControlKind::Label) form_->SetText("Label1", std::to_string(largest));
  form_->SetPosition("TrackBar1", TextScreen.FontSize);
  DialogChoices.NewFontSize = TextScreen.FontSize;
  form_->SetText("Label9", std::to_string(TextScreen.FontSize).substr(0, 3));
  DialogChoices.OptionsShown = true;
}

void TVORToptf::FontChange() {
  const int position = form_->Position("TrackBar1");
  form_->SetText("Label9", std::to_string(position).substr(0, 3));
  DialogChoices.NewFontSize = position;
}

void TVORToptf::HelpClick() { platform::HelpViewer().ShowContext(kOptionsHelpContext); }

bool TVORToptf::CloseQuery() const { return DialogChoices.OptionsShown; }

platform::ModalResult TVORToptf::ShowModal() {
  FormShow();
  return form_->ShowModal();
}

TOptionsChoice TVORToptf::Choice() const {
  TOptionsChoice choice;
  choice.LogOn = form_->Checked("LogBox");
  choice.SoundOn = form_->Checked("SoundBox");
  choice.WaitOnError = form_->Checked("WaitBox");
  choice.ClockRunning = form_->Checked("ClockBox");
  choice.AutoSaveOn = form_->Checked("AutoSaveBox");
  choice.HideLocoData = form_->Checked("HideLocoBox");
  choice.NewFontSize = DialogChoices.NewFontSize;
  return choice;
}

void ApplyOptions(const TOptionsChoice& choice, const std::function<void(int32_t)>& changeFontSize) {
  const bool clockSwitchedOn = choice.ClockRunning && !Settings.ClockRunning;
  Settings.LogOn = choice.LogOn;
  Settings.SoundOn = choice.SoundOn;
  Settings.WaitOnError = choice.WaitOnError;
  Settings.ClockRunning = choice.ClockRunning;
  Settings.AutoSaveOn = choice.AutoSaveOn;
  Settings.HideLocoData = choice.HideLocoData;
  if (choice.NewFontSize != TextScreen.FontSize && changeFontSize) changeFontSize(choice.NewFontSize);
  if (clockSwitchedOn) {
    Clock.StepRequested = true;
    Loop.CycleDone = true;
  }
}

void ShowOptionsDialog(const std::function<void(int32_t)>& changeFontSize) {
  if (Loop.DialogOpen) {
    PlaySoundEffect(seNotify);
    return;
  }
  const OptionsOpen open;
  try {
    TVORToptf dialog;
    if (dialog.ShowModal() == platform::ModalResult::Ok) ApplyOptions(dialog.Choice(), changeFontSize);
  } catch (const FormLayoutError& fault) {
    ReportLayoutFault("options dialog", fault);
  }
}
