/*
 * Tests the text format for dialog layouts. ParseFormLayout reads one 'form' statement with its
 * caption, position, client size and font, then blocks that each begin with 'control <name>
 * <kind>' and take properties allowed for that kind. On a fault it throws FormLayoutError, whose
 * message names the source, usually the line, and a fixed wording. The malformed table pins each
 * message word for word, so changing a message means changing its row. LoadFormLayout reads a file
 * through the parser, and Find, Control and FontOf look controls up afterwards.
 */
#include "platform/form_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "support/c_locale.h"
#include "support/temp_directory.h"

namespace {

using namespace platform;

// A form with one control of every kind, written as a person would.
const std::string kGood = R"(# a comment, then blank lines

form Sample
  caption  "Sample \"quoted\" \\ form"
  position -20 141
  client   300 200
  font     "MS Sans Serif" 13

control Pic picture
  place 0 0 50 60

control Title label
  place 60 10
  font  11 bold
  caption "&Title"
  for   Box

control Box checkbox
  place   60 40 17 17
  default on

control Choice radiogroup
  place   60 70 100 80
  caption "Pick one"
  items   "One" "Two # not a comment" "Three"
  default 2

control Size trackbar
  place       200 10 40 150
  orientation vertical
  range       6 26
  ticks       1 right
  default     12
  thumb       20

control Go button
  place   220 170 80 30
  caption "OK"
  role    ok
)";

TEST(FormLayout, ReadsEveryPartOfAGoodLayout) {
  const FormLayout f = ParseFormLayout(kGood, "sample.form");
  EXPECT_EQ(f.name, "Sample");
  EXPECT_EQ(f.caption, "Sample \"quoted\" \\ form");
  // A form's position may be negative. A control's place may not, as the "negative place" row
  // shows.
  EXPECT_EQ(f.left, -20);
  EXPECT_EQ(f.top, 141);
  EXPECT_EQ(f.clientWidth, 300);
  EXPECT_EQ(f.clientHeight, 200);
  EXPECT_EQ(f.font.family, "MS Sans Serif");
  EXPECT_EQ(f.font.pixels, 13);
  ASSERT_EQ(f.controls.size(), 6u);

  const ControlLayout& title = f.Control("Title", ControlKind::Label);
  EXPECT_EQ(title.left, 60);
  EXPECT_EQ(title.top, 10);
  // A place with two numbers leaves width and height at 0.
  EXPECT_EQ(title.width, 0);  // sized to its text
  EXPECT_EQ(title.caption, "&Title");
  EXPECT_EQ(title.buddy, "Box");
  ASSERT_TRUE(title.font.has_value());
  // A control's font takes the form's family when only a size and style are given.
  EXPECT_EQ(title.font->family, "MS Sans Serif");  // the form's, as none was named
  EXPECT_EQ(title.font->pixels, 11);
  EXPECT_TRUE(title.font->bold);
  EXPECT_EQ(title.line, 12);

  // "default on" reads as 1.
  EXPECT_EQ(f.Control("Box", ControlKind::CheckBox).defaultValue, 1);
  const ControlLayout& choice = f.Control("Choice", ControlKind::RadioGroup);
  EXPECT_EQ(choice.items, (std::vector<std::string>{"One", "Two # not a comment", "Three"}));
  EXPECT_EQ(choice.defaultValue, 2);
  // FontOf falls back to the form's font, of 13 pixels, when the control names none.
  EXPECT_EQ(f.FontOf(choice).pixels, 13);

  const ControlLayout& size = f.Control("Size", ControlKind::TrackBar);
  EXPECT_TRUE(size.vertical);
  EXPECT_EQ(size.minimum, 6);
  EXPECT_EQ(size.maximum, 26);
  EXPECT_EQ(size.tickStep, 1);
  EXPECT_EQ(size.ticks, TickSide::Right);
  EXPECT_EQ(size.defaultValue, 12);
  EXPECT_EQ(size.width, 40);
  EXPECT_EQ(size.height, 150);
  EXPECT_EQ(size.thumbLength, 20);

  EXPECT_EQ(f.Control("Go", ControlKind::Button).role, ButtonRole::Ok);
  EXPECT_EQ(f.Control("Pic", ControlKind::Picture).height, 60);
}

TEST(FormLayout, DefaultsWhenNoneIsGiven) {
  const FormLayout f = ParseFormLayout(
      "form F\ncaption \"c\"\nposition 0 0\nclient 100 100\nfont \"A\" 9\n"
      "control G radiogroup\nplace 0 0 50 50\nitems \"a\" \"b\"\n"
      "control T trackbar\nplace 50 0 10 50\nrange 3 9\n"
      "control B checkbox\nplace 60 60 10 10\n",
      "f");
  // Without a default, a radio group selects no item (-1) and a track bar starts at its range's
  // minimum, 3. A track bar is horizontal unless told otherwise, and a check box starts off.
  EXPECT_EQ(f.Control("G", ControlKind::RadioGroup).defaultValue, -1);
  EXPECT_EQ(f.Control("T", ControlKind::TrackBar).defaultValue, 3);
  EXPECT_FALSE(f.Control("T", ControlKind::TrackBar).vertical);
  EXPECT_EQ(f.Control("T", ControlKind::TrackBar).thumbLength, 0);  // the style's own
  EXPECT_EQ(f.Control("B", ControlKind::CheckBox).defaultValue, 0);
}

TEST(FormLayout, CrLfLineEndsReadAsLf) {
  std::string crlf;
  for (const char c : kGood) {
    // A '\r' goes before every '\n', so each line of kGood ends in CR LF.
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  const FormLayout f = ParseFormLayout(crlf, "crlf.form");
  EXPECT_EQ(f.caption, "Sample \"quoted\" \\ form");
  EXPECT_EQ(f.Control("Choice", ControlKind::RadioGroup).items.back(), "Three");
}

TEST(FormLayout, ControlOfAnotherKindOrNameIsRefused) {
  const FormLayout f = ParseFormLayout(kGood, "sample.form");
  EXPECT_EQ(f.Find("Nothing"), nullptr);
  // Find returns null for an unknown name, while Control throws.
  EXPECT_THROW(f.Control("Nothing", ControlKind::Label), FormLayoutError);
  try {
    f.Control("Box", ControlKind::TrackBar);
    FAIL() << "a check box was taken for a track bar";
  } catch (const FormLayoutError& e) {
    // Control throws the same error when the name exists but its kind differs. The message names
    // the source, the form, the asked-for kind and the name.
    EXPECT_STREQ(e.what(), "sample.form: form Sample has no trackbar 'Box'");
  }
}

// The head of a form that is good on its own.
const std::string kHead = "form F\ncaption \"c\"\nposition 0 0\nclient 100 100\nfont \"A\" 9\n";

// The expected message omits "bad.form". A fault tied to a line starts with " line N:", and one
// about the whole text starts with ": ".
struct Malformed {
  const char* what;
  std::string text;
  std::string message;  // the whole message after "bad.form"
};

const Malformed kMalformed[] = {
    {"empty", "", ": the layout is empty: it must begin with 'form <name>'"},
    {"comments only", "# nothing\n\n", ": the layout is empty: it must begin with 'form <name>'"},
    {"no form line", "caption \"c\"\n", " line 1: a layout begins with 'form <name>'"},
    {"two forms", kHead + "form G\n", " line 6: a layout holds one form"},
    {"form without a name", "form\n", " line 1: 'form' needs the form's name"},
    {"bad form name", "form 9lives\n", " line 1: '9lives' is not a name (letters, digits and '_', not starting with a digit)"},
    {"no client", "form F\ncaption \"c\"\nposition 0 0\nfont \"A\" 9\n", " line 1: the form has no 'client'"},
    {"no caption", "form F\nposition 0 0\nclient 1 1\nfont \"A\" 9\n", " line 1: the form has no 'caption'"},
    {"caption twice", kHead + "caption \"d\"\n", " line 6: 'caption' is given twice"},
    {"caption not quoted", "form F\ncaption Hello\n", " line 2: 'caption' needs its text in double quotes"},
    {"text not closed", "form F\ncaption \"Hello\n", " line 2: a text is not closed with '\"'"},
    {"bad escape", "form F\ncaption \"a\\nb\"\n", " line 2: only \\\" and \\\\ may follow a backslash in a text"},
    {"text run into a word", "form F\ncaption \"a\"b\n", " line 2: a blank must follow a text in quotes"},
    {"client not a number", "form F\nclient wide 100\n", " line 2: 'wide' is not a whole number"},
    {"client too few", "form F\nclient 100\n", " line 2: 'client' needs width and height"},
    {"client too many", "form F\nclient 1 2 3\n", " line 2: 'client' needs width and height"},
    {"client of zero", "form F\nclient 0 100\n", " line 2: '0' is outside 1..10000"},
    {"number overflow", "form F\nclient 99999999999 100\n", " line 2: '99999999999' is not a whole number"},
    {"number with junk", "form F\nclient 100px 100\n", " line 2: '100px' is not a whole number"},
    {"unknown form property", "form F\nsize 1 2\n",
     " line 2: the form has no 'size'; controls begin with 'control <name> <kind>'"},
    {"form font without family", "form F\nfont 13\n", " line 2: the form's font needs its family in quotes"},
    {"font style", kHead + "control L label\nplace 1 1\nfont 9 italic\n",
     " line 8: a font's only style is 'bold', not 'italic'"},
    {"unknown kind", kHead + "control S slider\n", " line 6: unknown control kind 'slider'"},
    {"control without kind", kHead + "control S\n", " line 6: 'control' needs a name and a kind"},
    {"same name twice", kHead + "control A label\nplace 1 1\ncontrol A label\nplace 2 2\n",
     " line 8: a second control named 'A'"},
    {"no place", kHead + "control A label\ncaption \"x\"\n", " line 6: control 'A' has no 'place'"},
    {"place with width only", kHead + "control A label\nplace 1 1 5\n",
     " line 7: 'place' needs both width and height, or neither"},
    {"sized control without size", kHead + "control B checkbox\nplace 1 1\n",
     " line 6: control 'B' needs a width and a height in its 'place'"},
    {"negative place", kHead + "control A label\nplace -1 1\n", " line 7: '-1' is outside 0..10000"},
    {"outside the client", kHead + "control B checkbox\nplace 90 90 20 5\n",
     " line 6: control 'B' does not lie within the client area"},
    {"label outside the client", kHead + "control A label\nplace 100 5\n",
     " line 6: control 'A' does not lie within the client area"},
    {"property of another kind", kHead + "control A label\nplace 1 1\nitems \"a\"\n",
     " line 8: a label takes no 'items' (control 'A')"},
    {"form property in a control", kHead + "control A label\nplace 1 1\nclient 5 5\n",
     " line 8: a label takes no 'client' (control 'A')"},
    {"radio group without items", kHead + "control G radiogroup\nplace 1 1 50 50\n",
     " line 6: control 'G' has no 'items'"},
    {"items not quoted", kHead + "control G radiogroup\nplace 1 1 50 50\nitems One\n",
     " line 8: 'items' needs its text in double quotes"},
    {"default item beyond the items", kHead + "control G radiogroup\nplace 1 1 50 50\nitems \"a\" \"b\"\ndefault 2\n",
     " line 9: '2' is outside 0..1"},
    {"default item before items", kHead + "control G radiogroup\nplace 1 1 50 50\ndefault 0\n",
     " line 6: control 'G' has no 'items'"},
    {"check box default", kHead + "control B checkbox\nplace 1 1 9 9\ndefault yes\n",
     " line 8: a check box's default is on or off"},
    {"track bar without range", kHead + "control T trackbar\nplace 1 1 9 90\n", " line 6: control 'T' has no 'range'"},
    {"range upside down", kHead + "control T trackbar\nplace 1 1 9 90\nrange 26 6\n",
     " line 8: the range's minimum is above its maximum"},
    {"default outside the range", kHead + "control T trackbar\nplace 1 1 9 90\nrange 6 26\ndefault 27\n",
     " line 9: '27' is outside 6..26"},
    {"ticks at a side it has not", kHead + "control T trackbar\nplace 1 1 9 90\norientation vertical\nrange 6 26\nticks 1 top\n",
     " line 10: the ticks of a vertical track bar cannot stand at that side"},
    {"thumb longer than its track", kHead + "control T trackbar\nplace 1 1 9 90\norientation vertical\nrange 6 26\nthumb 91\n",
     " line 10: the thumb is longer than the track bar"},
    {"thumb of no length", kHead + "control T trackbar\nplace 1 1 9 90\nrange 6 26\nthumb 0\n",
     " line 9: '0' is outside 1..10000"},
    {"thumb on a check box", kHead + "control B checkbox\nplace 1 1 9 9\nthumb 5\n",
     " line 8: a checkbox takes no 'thumb' (control 'B')"},
    {"bad orientation", kHead + "control T trackbar\nplace 1 1 9 90\norientation upright\n",
     " line 8: 'orientation' is vertical or horizontal"},
    {"button without role", kHead + "control B button\nplace 1 1 20 10\n", " line 6: control 'B' has no 'role'"},
    {"unknown role", kHead + "control B button\nplace 1 1 20 10\nrole close\n",
     " line 8: a button's role is ok, cancel or help"},
    {"label for nothing", kHead + "control A label\nplace 1 1\nfor Missing\n", " line 8: there is no control 'Missing'"},
    {"label for a label", kHead + "control A label\nplace 1 1\nfor Z\ncontrol Z label\nplace 5 5\n",
     " line 8: a label cannot take the focus from a label"},
    {"statement quoted", kHead + "\"control\" A label\n", " line 6: a statement begins with a word, not a text in quotes"},
};

// Every entry must throw. If the parse returns instead, the entry is marked as accepted.
TEST(FormLayout, MalformedLayoutsAreRefusedWithTheFaultNamed) {
  for (const Malformed& m : kMalformed) {
    SCOPED_TRACE(m.what);
    try {
      ParseFormLayout(m.text, "bad.form");
      ADD_FAILURE() << "accepted";
    } catch (const FormLayoutError& e) {
      EXPECT_EQ(std::string(e.what()), "bad.form" + m.message);
    }
  }
}

// The C library takes bytes above 127 for letters in a locale of one byte a
// character, and Qt sets the player's locale; a name is ASCII all the same.
TEST(FormLayout, ANameIsOfAsciiLettersUnderEveryLocale) {
  const CLocaleScope latinOne = LatinOneLocale();
  // An empty locale name means the machine has no such locale, so the test is skipped rather than
  // failed.
  if (latinOne.Name().empty()) GTEST_SKIP() << "no ISO-8859-1 locale: " << kNoSuchLocale;
  // Each name holds bytes above 127, which the C library counts as letters under this locale. The
  // parser must still refuse them with the usual name message.
  for (const std::string name : {"caf\xE9", "\xC9t\xE9"}) {
    SCOPED_TRACE(name);
    try {
      ParseFormLayout("form " + name + "\n", "bad.form");
      ADD_FAILURE() << "accepted";
    } catch (const FormLayoutError& e) {
      EXPECT_EQ(std::string(e.what()), "bad.form line 1: '" + name +
                                           "' is not a name (letters, digits and '_', not starting with a digit)");
    }
  }
}

TEST(FormLayout, AFileIsReadOrRefusedWhole) {
  const TempDirectory dir;
  const std::string good = dir.File("good.form").string();
  WriteWholeFile(good, kGood);
  // The loaded layout keeps the path it was read from as its source.
  EXPECT_EQ(LoadFormLayout(good).source, good);
  EXPECT_EQ(LoadFormLayout(good).controls.size(), 6u);

  const std::string missing = dir.File("missing.form").string();
  try {
    LoadFormLayout(missing);
    ADD_FAILURE() << "a missing file was read";
  } catch (const FormLayoutError& e) {
    EXPECT_EQ(std::string(e.what()), missing + ": there is no form layout file");
  }
  // A folder where the file should be.
  EXPECT_THROW(LoadFormLayout(dir.Path().string()), FormLayoutError);

  // A file cut short between controls is still a layout; one cut inside a
  // control is not.
  const std::string cut = dir.File("cut.form").string();
  // Cutting before "control Go" leaves five complete controls.
  WriteWholeFile(cut, kGood.substr(0, kGood.find("control Go")));
  EXPECT_EQ(LoadFormLayout(cut).controls.size(), 5u);
  // Cutting before the button's role leaves a button without one, which the parser refuses.
  WriteWholeFile(cut, kGood.substr(0, kGood.find("  role")));
  EXPECT_THROW(LoadFormLayout(cut), FormLayoutError);
}

}  // namespace
