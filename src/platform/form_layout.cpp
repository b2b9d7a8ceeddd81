/*
 * Reads the form layout text into a FormLayout in one pass with a parser that throws on the first
 * error. Statements splits the text into numbered lines of tokens. Take sends each statement
 * either to the form or to the control that is open. A control is checked and appended only when
 * the next 'control' statement, or the end of the text, closes it. Checks that need the whole form
 * (required form keys, controls inside the client area, label buddies) run last in CheckForm.
 * Every failure throws FormLayoutError naming the source and, where known, the line, so no partly
 * read layout is ever returned.
 */
#include "platform/form_layout.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/ascii.h"

namespace platform {
namespace {

// Window and control sizes beyond this are typing errors, not layouts.
constexpr int kLargestCoordinate = 10000;

// One word or one text in quotes. The quoted flag is kept so that "12" is never taken as a number,
// nor "none" as a keyword.
struct Token {
  std::string text;
  bool quoted = false;
};

// A line that has tokens, with its line number counted from 1, kept for messages.
struct Statement {
  int line = 0;
  std::vector<Token> tokens;
};

// Builds one FormLayout from the statements, with bookkeeping for the control that is open. The
// text is only viewed, so it must outlive the Parser. Parse moves the layout out, so each Parser
// parses once.
class Parser {
 public:
  Parser(std::string_view text, std::string source) : text_(text) { layout_.source = std::move(source); }

  // Order matters: the last control is closed only by the FinishControl here, and that must happen
  // before CheckForm looks at every control.
  FormLayout Parse() {
    for (const Statement& s : Statements()) Take(s);
    // A text made only of blank and comment lines yields no statements and ends here.
    if (!formSeen_) FailFile("the layout is empty: it must begin with 'form <name>'");
    FinishControl();
    CheckForm();
    return std::move(layout_);
  }

 private:
  [[noreturn]] void FailFile(const std::string& message) const {
    throw FormLayoutError(layout_.source + ": " + message);
  }
  [[noreturn]] void Fail(int line, const std::string& message) const {
    throw FormLayoutError(layout_.source + " line " + std::to_string(line) + ": " + message);
  }

  // ------------------------------------------------------------ tokens

  std::vector<Statement> Statements() const {
    std::vector<Statement> statements;
    int line = 0;
    size_t pos = 0;
    while (pos <= text_.size()) {
      size_t end = text_.find('\n', pos);
      if (end == std::string_view::npos) end = text_.size();
      std::string_view raw = text_.substr(pos, end - pos);
      if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
      ++line;
      Statement s{line, Tokens(raw, line)};
      if (!s.tokens.empty()) statements.push_back(std::move(s));
      pos = end + 1;
    }
    return statements;
  }

  std::vector<Token> Tokens(std::string_view raw, int line) const {
    std::vector<Token> tokens;
    size_t i = 0;
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (i < raw.size()) {
      if (blank(raw[i])) {
        ++i;
        continue;
      }
      // A '#' starts a comment only in place of the first token. Later on it is part of a word or
      // text.
      if (tokens.empty() && raw[i] == '#') break;
      Token t;
      // Inside quotes a backslash may escape only '"' or '\'. Everything else, blanks included, is
      // kept as it stands.
      if (raw[i] == '"') {
        t.quoted = true;
        ++i;
        bool closed = false;
        while (i < raw.size()) {
          const char c = raw[i++];
          if (c == '"') {
            closed = true;
            break;
          }
          if (c == '\\') {
            if (i >= raw.size() || (raw[i] != '"' && raw[i] != '\\')) {
              Fail(line, "only \\\" and \\\\ may follow a backslash in a text");
            }
            t.text += raw[i++];
          } else {
            t.text += c;
          }
        }
        if (!closed) Fail(line, "a text is not closed with '\"'");
        // The closing quote must end the token, so '"a"b' fails instead of making two tokens.
        if (i < raw.size() && !blank(raw[i])) Fail(line, "a blank must follow a text in quotes");
      } else {
        while (i < raw.size() && !blank(raw[i])) {
          // Also catches a missing blank before a text, as in 'caption"A"'.
          if (raw[i] == '"') Fail(line, "a '\"' inside a word");
          t.text += raw[i++];
        }
      }
      tokens.push_back(std::move(t));
    }
    return tokens;
  }

  // ----------------------------------------------------------- values

  static std::string Quoted(const std::string& word) { return "'" + word + "'"; }

  void Arguments(const Statement& s, size_t least, size_t most, const std::string& what) const {
    // tokens always holds the keyword, because lines without tokens were dropped, so n cannot
    // wrap.
    const size_t n = s.tokens.size() - 1;
    if (n < least || n > most) Fail(s.line, Quoted(s.tokens[0].text) + " needs " + what);
  }

  int Number(const Statement& s, size_t i, int least, int most) const {
    const Token& t = s.tokens[i];
    int value = 0;
    const char* first = t.text.data();
    const char* last = first + t.text.size();
    // from_chars reads decimal digits with an optional '-' but no '+' and no blanks. A value too
    // big for int sets ec, and trailing text such as '12px' leaves end before last; both are
    // reported as not a whole number.
    const auto [end, ec] = std::from_chars(first, last, value);
    if (t.quoted || t.text.empty() || ec != std::errc() || end != last) {
      Fail(s.line, Quoted(t.text) + " is not a whole number");
    }
    if (value < least || value > most) {
      Fail(s.line, Quoted(t.text) + " is outside " + std::to_string(least) + ".." + std::to_string(most));
    }
    return value;
  }

  std::string Text(const Statement& s, size_t i) const {
    if (!s.tokens[i].quoted) Fail(s.line, Quoted(s.tokens[0].text) + " needs its text in double quotes");
    return s.tokens[i].text;
  }

  std::string Word(const Statement& s, size_t i) const {
    const Token& t = s.tokens[i];
    if (t.quoted) Fail(s.line, Quoted(s.tokens[0].text) + " takes a word here, not a text in quotes");
    return t.text;
  }

  // A name's first byte is a letter or '_', and every byte is a letter, digit or '_'. name[0]
  // always exists because an unquoted word has at least one byte.
  std::string Name(const Statement& s, size_t i) const {
    const std::string name = Word(s, i);
    // Mended: ASCII letters, not whatever the locale takes for a letter.
    const bool good = IsAsciiAlpha(name[0]) || name[0] == '_';
    for (const char c : name) {
      if (!good || !(IsAsciiAlnum(c) || c == '_')) {
        Fail(s.line, Quoted(name) + " is not a name (letters, digits and '_', not starting with a digit)");
      }
    }
    return name;
  }

  // Takes an optional quoted family, a height of 1..200 and an optional 'bold'. Without a family
  // it uses inheritedFamily. For example, 'font 13 bold' in a control gives the form's family, 13
  // pixels, bold.
  FormFont Font(const Statement& s, const std::string& inheritedFamily) const {
    Arguments(s, 1, 3, "[\"family\"] <pixel height> [bold]");
    FormFont font;
    size_t i = 1;
    if (s.tokens[i].quoted) {
      font.family = s.tokens[i].text;
      if (font.family.empty()) Fail(s.line, "the font family is empty");
      ++i;
    } else {
      font.family = inheritedFamily;
    }
    if (i >= s.tokens.size()) Fail(s.line, "'font' needs a pixel height");
    font.pixels = Number(s, i++, 1, 200);
    if (i < s.tokens.size()) {
      if (Word(s, i) != "bold") Fail(s.line, "a font's only style is 'bold', not " + Quoted(s.tokens[i].text));
      font.bold = true;
      ++i;
    }
    // Catches surplus tokens after the style, such as 'font 13 bold bold'.
    if (i != s.tokens.size()) Fail(s.line, "'font' needs [\"family\"] <pixel height> [bold]");
    return font;
  }

  // ------------------------------------------------------- statements

  void Once(const Statement& s) {
    // Keys are counted per scope: form keys in formSeenKeys_, and the open control's keys in
    // controlSeen_. StartControl clears controlSeen_, so each control may have its own 'place'.
    std::set<std::string>& seen = control_ ? controlSeen_ : formSeenKeys_;
    if (!seen.insert(s.tokens[0].text).second) Fail(s.line, Quoted(s.tokens[0].text) + " is given twice");
  }

  void Take(const Statement& s) {
    const std::string& key = s.tokens[0].text;
    if (s.tokens[0].quoted) Fail(s.line, "a statement begins with a word, not a text in quotes");
    // The first statement must be 'form <name>'. After it, statements belong to the form until the
    // first 'control', and to the latest control from then on, so form statements cannot follow a
    // control block.
    if (!formSeen_) {
      if (key != "form") Fail(s.line, "a layout begins with 'form <name>'");
      Arguments(s, 1, 1, "the form's name");
      layout_.name = Name(s, 1);
      formSeen_ = true;
      formLine_ = s.line;
      return;
    }
    if (key == "form") Fail(s.line, "a layout holds one form");
    if (key == "control") {
      // A new 'control' first validates and appends the previous one.
      FinishControl();
      StartControl(s);
      return;
    }
    if (control_) {
      TakeControlStatement(s);
    } else {
      TakeFormStatement(s);
    }
  }

  void TakeFormStatement(const Statement& s) {
    const std::string& key = s.tokens[0].text;
    if (key == "caption") {
      Once(s);
      Arguments(s, 1, 1, "one text in double quotes");
      layout_.caption = Text(s, 1);
    } else if (key == "position") {
      Once(s);
      Arguments(s, 2, 2, "left and top");
      // The window may stand at negative coordinates, but the client area must be at least 1 by 1.
      layout_.left = Number(s, 1, -kLargestCoordinate, kLargestCoordinate);
      layout_.top = Number(s, 2, -kLargestCoordinate, kLargestCoordinate);
    } else if (key == "client") {
      Once(s);
      Arguments(s, 2, 2, "width and height");
      layout_.clientWidth = Number(s, 1, 1, kLargestCoordinate);
      layout_.clientHeight = Number(s, 2, 1, kLargestCoordinate);
    } else if (key == "font") {
      Once(s);
      // The form's font must name its family, since there is nothing to inherit. Controls inherit
      // this family later.
      if (s.tokens.size() < 2 || !s.tokens[1].quoted) Fail(s.line, "the form's font needs its family in quotes");
      layout_.font = Font(s, "");
    } else {
      Fail(s.line, "the form has no " + Quoted(key) + "; controls begin with 'control <name> <kind>'");
    }
  }

  // The kind word is matched against KindName, so the file uses the same words as the messages.
  // The kind is checked before the name. Names are unique across the form, so Find's first match
  // is the only one.
  void StartControl(const Statement& s) {
    Arguments(s, 2, 2, "a name and a kind");
    ControlLayout c;
    c.name = Name(s, 1);
    c.line = s.line;
    const std::string kind = Word(s, 2);
    bool known = false;
    for (const ControlKind k : {ControlKind::Label, ControlKind::CheckBox, ControlKind::RadioGroup,
                                ControlKind::TrackBar, ControlKind::Button, ControlKind::Picture}) {
      if (kind == KindName(k)) {
        c.kind = k;
        known = true;
      }
    }
    if (!known) Fail(s.line, "unknown control kind " + Quoted(kind));
    if (!names_.insert(c.name).second) Fail(s.line, "a second control named " + Quoted(c.name));
    control_ = std::move(c);
    controlSeen_.clear();
  }

  // 'place' is taken by every kind and 'font' by all but pictures. A key that no kind knows also
  // gets false, and is reported as not taken by this kind.
  bool Takes(ControlKind kind, const std::string& key) const {
    using K = ControlKind;
    if (key == "place") return true;
    if (key == "font") return kind != K::Picture;
    if (key == "caption") return kind == K::Label || kind == K::CheckBox || kind == K::RadioGroup || kind == K::Button;
    if (key == "default") return kind == K::CheckBox || kind == K::RadioGroup || kind == K::TrackBar;
    if (key == "items") return kind == K::RadioGroup;
    if (key == "range" || key == "orientation" || key == "ticks" || key == "thumb") return kind == K::TrackBar;
    if (key == "role") return kind == K::Button;
    if (key == "for") return kind == K::Label;
    return false;
  }

  void TakeControlStatement(const Statement& s) {
    ControlLayout& c = *control_;
    const std::string& key = s.tokens[0].text;
    if (!Takes(c.kind, key)) {
      Fail(s.line, "a " + std::string(KindName(c.kind)) + " takes no " + Quoted(key) + " (control " +
                       Quoted(c.name) + ")");
    }
    Once(s);
    if (key == "place") {
      Arguments(s, 2, 4, "left, top, width and height");
      // With 2 arguments width and height stay 0, which only labels may keep. 3 arguments (4
      // tokens) are refused.
      if (s.tokens.size() == 4) Fail(s.line, "'place' needs both width and height, or neither");
      c.left = Number(s, 1, 0, kLargestCoordinate);
      c.top = Number(s, 2, 0, kLargestCoordinate);
      if (s.tokens.size() == 5) {
        c.width = Number(s, 3, 1, kLargestCoordinate);
        c.height = Number(s, 4, 1, kLargestCoordinate);
      }
    } else if (key == "font") {
      // The form's family is known by now, since every form statement comes before the first
      // control.
      c.font = Font(s, layout_.font.family);
    } else if (key == "caption") {
      Arguments(s, 1, 1, "one text in double quotes");
      c.caption = Text(s, 1);
    } else if (key == "items") {
      Arguments(s, 1, 64, "one to 64 texts in double quotes");
      for (size_t i = 1; i < s.tokens.size(); ++i) c.items.push_back(Text(s, i));
    } else if (key == "default") {
      // The value is only stored here. TakeDefault reads it when the control closes, so 'default'
      // may come before 'items' or 'range'.
      Arguments(s, 1, 1, "one value");
      defaultLine_ = s.line;
      defaultToken_ = s.tokens[1];
    } else if (key == "range") {
      Arguments(s, 2, 2, "minimum and maximum");
      c.minimum = Number(s, 1, -kLargestCoordinate, kLargestCoordinate);
      c.maximum = Number(s, 2, -kLargestCoordinate, kLargestCoordinate);
      // Equal bounds are allowed and give a bar with one position.
      if (c.minimum > c.maximum) Fail(s.line, "the range's minimum is above its maximum");
    } else if (key == "orientation") {
      Arguments(s, 1, 1, "vertical or horizontal");
      const std::string o = Word(s, 1);
      if (o != "vertical" && o != "horizontal") Fail(s.line, "'orientation' is vertical or horizontal");
      c.vertical = o == "vertical";
    } else if (key == "ticks") {
      Arguments(s, 2, 2, "a step and a side");
      c.tickStep = Number(s, 1, 1, kLargestCoordinate);
      const std::string side = Word(s, 2);
      if (side == "none") c.ticks = TickSide::None;
      else if (side == "left") c.ticks = TickSide::Left;
      else if (side == "right") c.ticks = TickSide::Right;
      else if (side == "top") c.ticks = TickSide::Top;
      else if (side == "bottom") c.ticks = TickSide::Bottom;
      else if (side == "both") c.ticks = TickSide::Both;
      else Fail(s.line, "ticks stand left, right, top, bottom, both or none");
      // The side is checked against the orientation only when the control closes, so 'ticks' and
      // 'orientation' may come in either order. This line is kept for that message.
      ticksLine_ = s.line;
    } else if (key == "thumb") {
      Arguments(s, 1, 1, "the thumb's length in pixels");
      c.thumbLength = Number(s, 1, 1, kLargestCoordinate);
      // Kept so the length check in FinishControl can point at this line.
      thumbLine_ = s.line;
    } else if (key == "role") {
      Arguments(s, 1, 1, "ok, cancel or help");
      const std::string role = Word(s, 1);
      if (role == "ok") c.role = ButtonRole::Ok;
      else if (role == "cancel") c.role = ButtonRole::Cancel;
      else if (role == "help") c.role = ButtonRole::Help;
      else Fail(s.line, "a button's role is ok, cancel or help");
    } else if (key == "for") {
      Arguments(s, 1, 1, "the name of a control");
      c.buddy = Name(s, 1);
      // Checked in CheckForm, since the target control may be declared further down.
      buddyLines_.emplace_back(c.name, s.line);
    }
  }

  // ----------------------------------------------------------- checks

  // The default is read once the control's items or range are known.
  void TakeDefault(ControlLayout& c) {
    // Without a 'default', a radio group selects none (-1), a track bar starts at its minimum and
    // a check box is off.
    if (defaultLine_ == 0) {
      c.defaultValue = c.kind == ControlKind::RadioGroup ? -1 : c.kind == ControlKind::TrackBar ? c.minimum : 0;
      return;
    }
    // Rebuilds a two-token statement so Word and Number give their usual messages at the default's
    // own line.
    const Statement s{defaultLine_, {Token{"default", false}, defaultToken_}};
    switch (c.kind) {
      case ControlKind::CheckBox: {
        const std::string w = Word(s, 1);
        if (w != "on" && w != "off") Fail(s.line, "a check box's default is on or off");
        c.defaultValue = w == "on" ? 1 : 0;
        break;
      }
      case ControlKind::RadioGroup:
        // Only an unquoted none selects nothing. A quoted "none" reaches Number and fails as not a
        // whole number. With three items the default may be 0..2.
        if (!defaultToken_.quoted && defaultToken_.text == "none") {
          c.defaultValue = -1;
        } else {
          const int last = static_cast<int>(c.items.size()) - 1;
          if (last < 0) Fail(s.line, "a default item needs the items first");
          c.defaultValue = Number(s, 1, 0, last);
        }
        break;
      case ControlKind::TrackBar:
        // The range is known because FinishControl required it first. For example, default 30
        // under 'range 6 26' fails as outside 6..26.
        c.defaultValue = Number(s, 1, c.minimum, c.maximum);
        break;
      default:
        break;
    }
  }

  // Validates the open control once all its statements are in, appends it and resets the
  // per-control state. With no control open, as before the first one, it does nothing.
  void FinishControl() {
    if (!control_) return;
    ControlLayout& c = *control_;
    const auto need = [&](const char* key, const std::string& what) {
      if (!controlSeen_.count(key)) Fail(c.line, "control " + Quoted(c.name) + " has no " + what);
    };
    need("place", "'place'");
    // A width of 0 remains only when 'place' had two arguments, since a given width is at least 1.
    if (c.kind != ControlKind::Label && c.width == 0) {
      Fail(c.line, "control " + Quoted(c.name) + " needs a width and a height in its 'place'");
    }
    switch (c.kind) {
      case ControlKind::RadioGroup: need("items", "'items'"); break;
      case ControlKind::TrackBar:
        need("range", "'range'");
        if (ticksLine_ != 0) {
          // None and both fit any bar. Otherwise a vertical bar takes left or right, and a
          // horizontal bar takes top or bottom.
          const bool sideFits = c.ticks == TickSide::None || c.ticks == TickSide::Both ||
                                (c.vertical ? c.ticks == TickSide::Left || c.ticks == TickSide::Right
                                            : c.ticks == TickSide::Top || c.ticks == TickSide::Bottom);
          if (!sideFits) {
            Fail(ticksLine_, std::string("the ticks of a ") + (c.vertical ? "vertical" : "horizontal") +
                                 " track bar cannot stand at that side");
          }
        }
        // A thumbLength of 0 never fails. A set length is compared with the bar's length along its
        // orientation: a vertical 49x209 bar takes a thumb of up to 209.
        if (c.thumbLength > (c.vertical ? c.height : c.width)) {
          Fail(thumbLine_, "the thumb is longer than the track bar");
        }
        break;
      case ControlKind::Button: need("role", "'role'"); break;
      default: break;
    }
    TakeDefault(c);
    layout_.controls.push_back(std::move(c));
    control_.reset();
    // Reset so the next control is not judged by this control's default, ticks or thumb.
    defaultLine_ = 0;
    ticksLine_ = 0;
    thumbLine_ = 0;
  }

  void CheckForm() const {
    for (const char* key : {"caption", "position", "client", "font"}) {
      if (!formSeenKeys_.count(key)) {
        // Missing form keys have no line of their own, so they are reported at the 'form' line.
        throw FormLayoutError(layout_.source + " line " + std::to_string(formLine_) + ": the form has no '" + key +
                              "'");
      }
    }
    for (const ControlLayout& c : layout_.controls) {
      // A label with width and height 0 needs only its top left corner inside. For example, client
      // 369x318 holds place 216 40 49 209, since 216+49=265 and 40+209=249.
      const bool outside = c.left >= layout_.clientWidth || c.top >= layout_.clientHeight ||
                           c.left + c.width > layout_.clientWidth || c.top + c.height > layout_.clientHeight;
      if (outside) Fail(c.line, "control " + Quoted(c.name) + " does not lie within the client area");
    }
    for (const auto& [label, line] : buddyLines_) {
      // The label is always found, because each entry was added for a control that has since been
      // appended.
      const ControlLayout* self = layout_.Find(label);
      const ControlLayout* target = layout_.Find(self->buddy);
      if (target == nullptr) Fail(line, "there is no control " + Quoted(self->buddy));
      // The target must be able to take the focus, so labels and pictures are refused.
      if (target->kind == ControlKind::Label || target->kind == ControlKind::Picture) {
        Fail(line, "a " + std::string(KindName(target->kind)) + " cannot take the focus from a label");
      }
    }
  }

  // A view of the caller's text, which must outlive the Parser.
  std::string_view text_;
  FormLayout layout_;
  bool formSeen_ = false;
  int formLine_ = 0;
  std::set<std::string> formSeenKeys_;
  std::set<std::string> names_;
  // The control being read. It is empty before the first 'control' and between closing one control
  // and starting the next.
  std::optional<ControlLayout> control_;
  std::set<std::string> controlSeen_;
  // Lines of the open control's default, ticks and thumb statements, or 0 when absent.
  int defaultLine_ = 0;
  Token defaultToken_;
  int ticksLine_ = 0;
  int thumbLine_ = 0;
  // Each label's name with the line of its 'for', for CheckForm.
  std::vector<std::pair<std::string, int>> buddyLines_;
};

}  // namespace

// These words are what StartControl accepts and what messages print. 'control' is returned only
// for a value outside the enum.
std::string_view KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::Label: return "label";
    case ControlKind::CheckBox: return "checkbox";
    case ControlKind::RadioGroup: return "radiogroup";
    case ControlKind::TrackBar: return "trackbar";
    case ControlKind::Button: return "button";
    case ControlKind::Picture: return "picture";
  }
  return "control";
}

// Linear search that returns the first control with that name, or nullptr.
const ControlLayout* FormLayout::Find(std::string_view name) const {
  for (const ControlLayout& c : controls) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

const ControlLayout& FormLayout::Control(std::string_view name, ControlKind kind) const {
  const ControlLayout* c = Find(name);
  // A name present with a different kind fails as if it were absent.
  if (c == nullptr || c->kind != kind) {
    throw FormLayoutError(source + ": form " + this->name + " has no " + std::string(KindName(kind)) + " '" +
                          std::string(name) + "'");
  }
  return *c;
}

// A control without its own 'font' statement uses the form's font.
FormFont FormLayout::FontOf(const ControlLayout& control) const { return control.font ? *control.font : font; }

FormLayout ParseFormLayout(std::string_view text, const std::string& source) { return Parser(text, source).Parse(); }

FormLayout LoadFormLayout(const std::string& path) {
  std::error_code ec;
  // is_regular_file with an error_code does not throw, so both a missing path and a directory get
  // this message.
  if (!std::filesystem::is_regular_file(path, ec)) throw FormLayoutError(path + ": there is no form layout file");
  // Binary mode keeps '\r' bytes, and Statements strips them at line ends.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FormLayoutError(path + ": the form layout cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  // bad() reports a read failure during the copy, so only a complete text is parsed.
  if (in.bad()) throw FormLayoutError(path + ": the form layout cannot be read");
  return ParseFormLayout(text.str(), path);
}

}  // namespace platform
