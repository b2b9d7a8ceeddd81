#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The layout of a fixed-size dialog window, read from a small text file of our
// own: a "form" block with the window's caption, client size, position and
// font, then one "control" block per control. One statement per line, its
// keyword first; texts in double quotes (\" and \\ inside them), numbers as
// decimal; lines whose first non-blank is "#" are comments. For example:
//
//   form VORToptf
//     caption  "VORT Game Options"
//     position 367 141
//     client   369 318
//     font     "MS Sans Serif" 13
//
//   control LogBox checkbox
//     place 40 88 17 17
//
//   control TrackBar1 trackbar
//     place       216 40 49 209
//     orientation vertical
//     range       6 26
//     ticks       1 right
//
// Control kinds and what each of them takes besides "place" (left, top and,
// for all but labels, width and height) and "font":
//   label       caption, for <control>   (the control its "&" key selects)
//   checkbox    caption, default on|off
//   radiogroup  caption, items "..." "...", default <item index>|none
//   trackbar    orientation vertical|horizontal, range <min> <max>,
//               ticks <step> left|right|top|bottom|both|none, default <position>,
//               thumb <length>  (the thumb's length along the track, in pixels)
//   button      caption, role ok|cancel|help  (ok and cancel close the window)
//   picture     (drawn by the program)
// A font is "font [\"family\"] <pixel height> [bold]"; without a family it is
// the form's.

enum class ControlKind { Label, CheckBox, RadioGroup, TrackBar, Button, Picture };
enum class ButtonRole { Ok, Cancel, Help };
enum class TickSide { None, Left, Right, Top, Bottom, Both };

// The word that names a kind in a layout file ("checkbox").
std::string_view KindName(ControlKind kind);

struct FormFont {
  std::string family;
  int pixels = 0;
  bool bold = false;
};

struct ControlLayout {
  std::string name;
  ControlKind kind = ControlKind::Label;
  int left = 0;
  int top = 0;
  // 0 for a label: as wide and high as its text.
  int width = 0;
  int height = 0;
  std::string caption;
  std::vector<std::string> items;
  // Check box 1 or 0, radio group item index (-1 none), track bar position.
  int defaultValue = 0;
  int minimum = 0;
  int maximum = 0;
  bool vertical = false;
  int tickStep = 0;
  TickSide ticks = TickSide::None;
  // Track bar: the thumb's length along the track in pixels; 0 the style's own.
  int thumbLength = 0;
  ButtonRole role = ButtonRole::Ok;
  // Label: the control its accelerator key selects; "" none.
  std::string buddy;
  // None: the form's font.
  std::optional<FormFont> font;
  // Line of the layout file the control starts on, for messages.
  int line = 0;
};

struct FormLayout {
  std::string name;
  std::string caption;
  int left = 0;
  int top = 0;
  int clientWidth = 0;
  int clientHeight = 0;
  FormFont font;
  std::vector<ControlLayout> controls;
  // Where the layout was read from, for messages.
  std::string source;

  const ControlLayout* Find(std::string_view name) const;
  // The control of that name and kind; FormLayoutError when there is none.
  const ControlLayout& Control(std::string_view name, ControlKind kind) const;
  // The font a control is drawn in.
  FormFont FontOf(const ControlLayout& control) const;
};

// A layout that cannot be read or is not well formed. The message names the
// file and, where there is one, the line.
struct FormLayoutError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads a layout from its text; source names it in messages.
FormLayout ParseFormLayout(std::string_view text, const std::string& source);
// Reads the layout file at path.
FormLayout LoadFormLayout(const std::string& path);

}  // namespace platform
