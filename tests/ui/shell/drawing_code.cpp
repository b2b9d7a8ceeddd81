/*
 * Finds, in the game's sources, the code that puts text on screen and the literal texts that reach
 * it, and reads the colour choices made in code. Header declarations are parsed with a regex. From
 * them DrawingCalls gets its set of drawing routine names, and ReadPlatformTexts gets the platform
 * routines and the file dialog fields. WithoutUndrawnTexts blanks literals that never reach the
 * screen and keeps every offset in place. FindDrawingCode spreads the drawing calls through the
 * sources' routines until nothing changes, then follows the fields passed to them back to the
 * literals stored in them. ConditionBefore and ConditionNames key each "? kA : kB" colour choice
 * that ColourChoices finds by the names in its condition.
 */
#include "ui/shell/drawing_code.h"

#include <algorithm>
#include <cctype>
#include <regex>

namespace fs = std::filesystem;

namespace {

// Every void routine declared in these headers counts as a drawing call, whatever its parameters.
const char* const kDrawingHeaders[] = {"src/platform/canvas.h", "src/core/services/text_screen.h"};
// Routines in these headers count only through a parameter named text or caption, as
// IsTextParameter judges it.
const char* const kTextSettingHeaders[] = {"src/platform/window.h", "src/platform/main_window.h",
                                           "src/platform/forms.h"};
// Every header whose routines take texts or names from the game.
const char* const kPlatformHeaders[] = {"src/platform/canvas.h", "src/core/services/text_screen.h",
                                        "src/platform/window.h", "src/platform/main_window.h",
                                        "src/platform/forms.h",  "src/platform/form_layout.h"};

// Comments are stripped before matching, so a declaration inside a comment is never taken.
std::vector<TDeclaration> HeaderDeclarations(const fs::path& root, const char* header) {
  return Declarations(WithoutComments(ReadWhole(root / header)));
}

// Overwrites with spaces instead of erasing, so the copy keeps its length and every offset found
// in the original code still points at the same place.
void Blank(std::string& out, size_t from, size_t to) {
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(from), out.begin() + static_cast<std::ptrdiff_t>(to), ' ');
}

// Blanks the text of every literal in code[from, to).
void BlankLiterals(const std::string& code, std::string& out, size_t from, size_t to) {
  // i jumps to the closing quote, so text inside one literal is never read as the start of
  // another; the quote marks themselves stay.
  for (size_t i = from; i < to; ++i) {
    if (!LiteralStarts(code, i)) continue;
    const size_t close = LiteralEnd(code, i);
    Blank(out, i + 1, close);
    i = close;
  }
}

}  // namespace

// The pattern takes a return type, a name and a parameter list that may hold one level of inner
// parentheses, then anything up to a semicolon with no brace, so definitions with bodies are
// skipped. For example "void Write(int x, const std::string& text);" gives Write, its two
// parameters split at top-level commas, and returnsVoid set.
std::vector<TDeclaration> Declarations(const std::string& code) {
  std::vector<TDeclaration> found;
  static const std::regex declaration(R"(([\w:<>]+)[\s&*]+(\w+)\s*\(((?:[^()]|\([^()]*\))*)\)[^;{]*;)");
  for (auto it = std::sregex_iterator(code.begin(), code.end(), declaration); it != std::sregex_iterator(); ++it) {
    found.push_back({(*it)[2], SplitTopLevel((*it)[3], ','), (*it)[1] == "void"});
  }
  return found;
}

// Only void routines qualify, and a parameter is judged by its last name, so "const std::string&
// caption" counts but a text parameter of a routine that returns a value does not; an index past
// the list gives false.
bool IsTextParameter(const TDeclaration& d, size_t index) {
  if (index >= d.parameters.size()) return false;
  const std::vector<TName> words = Names(d.parameters[index]);
  return d.returnsVoid && !words.empty() && (words.back().name == "text" || words.back().name == "caption");
}

std::set<std::string> DrawingCalls(const fs::path& root) {
  std::set<std::string> calls;
  for (const char* header : kDrawingHeaders) {
    for (const TDeclaration& d : HeaderDeclarations(root, header)) {
      if (d.returnsVoid) calls.insert(d.name);
    }
  }
  for (const char* header : kTextSettingHeaders) {
    for (const TDeclaration& d : HeaderDeclarations(root, header)) {
      for (size_t i = 0; i < d.parameters.size(); ++i) {
        if (IsTextParameter(d, i)) calls.insert(d.name);
      }
    }
  }
  return calls;
}

// emplace keeps the first declaration met, so for overloads or names repeated across headers only
// the earlier one's parameter list is used later.
TPlatformTexts ReadPlatformTexts(const fs::path& root) {
  TPlatformTexts platform;
  for (const char* header : kPlatformHeaders) {
    for (const TDeclaration& d : HeaderDeclarations(root, header)) platform.routines.emplace(d.name, d);
  }
  const std::string code = WithoutComments(ReadWhole(root / "src/platform/dialogs.h"));
  // If the struct is absent, both finds give npos and the routine returns with no dialog fields.
  const size_t open = code.find('{', code.find("struct FileDialogOptions"));
  const size_t close = open == std::string::npos ? std::string::npos : Closing(code, open);
  if (close == std::string::npos) return platform;
  // Each field is known by its last name, e.g. "std::string title" gives title.
  for (const std::string& field : SplitTopLevel(code.substr(open + 1, close - open - 1), ';')) {
    const std::vector<TName> words = Names(field);
    if (!words.empty()) platform.fileDialogFields.insert(words.back().name);
  }
  return platform;
}

std::string WithoutUndrawnTexts(const std::string& code, const TPlatformTexts& platform,
                                const std::set<std::string>& messageRoutines) {
  std::string out = code;
  for (const TName& n : Names(code)) {
    // A message: what makes its text is not followed either.
    if (messageRoutines.count(n.name) != 0 && IsCall(code, n)) {
      // A message call loses everything between its parentheses, names and literals alike.
      const size_t open = SkipBlanks(code, n.end);
      const size_t close = Closing(code, open);
      if (close != std::string::npos) Blank(out, open + 1, close);
      continue;
    }
    // The thrown expression is blanked up to its semicolon.
    if (n.name == "throw") {
      Blank(out, n.end, n.end + UpToSemicolon(code, n.end).size());
      continue;
    }
    // Only the literals in the value given to a dialog field are blanked; the rest of that stretch
    // stays.
    if (platform.fileDialogFields.count(n.name) != 0 && IsMember(code, n) && Given(code, n.end)) {
      BlankLiterals(code, out, n.end, n.end + UpToSemicolon(code, n.end).size());
      continue;
    }
    const auto routine = platform.routines.find(n.name);
    if (routine == platform.routines.end() || !IsCall(code, n)) continue;
    const size_t open = SkipBlanks(code, n.end);
    const size_t close = Closing(code, open);
    if (close == std::string::npos) continue;
    // index counts top-level commas and so numbers the argument being read; depth stops commas
    // inside nested calls, brackets or braces from advancing it.
    size_t index = 0;
    int depth = 0;
    for (size_t i = open + 1; i < close; ++i) {
      if (LiteralStarts(code, i)) {
        const size_t end = LiteralEnd(code, i);
        // A literal nested inside brackets is kept even in a non-text argument; only top-level
        // literals are judged by their parameter.
        if (depth == 0 && !IsTextParameter(routine->second, index)) Blank(out, i + 1, end);
        i = end;
      } else if (code[i] == '(' || code[i] == '[' || code[i] == '{') {
        ++depth;
      } else if (code[i] == ')' || code[i] == ']' || code[i] == '}') {
        --depth;
      } else if (code[i] == ',' && depth == 0) {
        ++index;
      }
    }
  }
  return out;
}

TDrawingCode FindDrawingCode(const std::vector<TSource>& sources, std::set<std::string> calls,
                             const std::set<std::string>& messageRoutines,
                             const std::function<bool(const std::string&)>& unread) {
  // body runs from the routine's opening to its closing brace; called holds every name it calls.
  struct TRoutine {
    const TSource* source;
    TFunction f;
    std::string body;
    std::set<std::string> called;
  };
  std::vector<TRoutine> routines;
  for (const TSource& source : sources) {
    if (unread(source.name)) continue;
    for (const TFunction& f : Functions(source.code)) {
      // Unnamed or unclosed functions and the message routines themselves are left out.
      if (f.name.empty() || f.close == std::string::npos || messageRoutines.count(f.name) != 0) continue;
      TRoutine r{&source, f, source.code.substr(f.open, f.close - f.open), {}};
      for (const TName& n : Names(r.body)) {
        if (IsCall(r.body, n)) r.called.insert(n.name);
      }
      routines.push_back(r);
    }
  }
  const auto callsAny = [](const TRoutine& r, const std::set<std::string>& names) {
    return std::any_of(r.called.begin(), r.called.end(), [&](const std::string& c) { return names.count(c) != 0; });
  };
  // A routine with "string" in its parameter list that calls a drawing call becomes one itself, so
  // a wrapper that passes its text on is treated like the platform routine. Passes repeat until
  // one adds nothing, since an addition can qualify a routine already passed over.
  for (bool more = true; more;) {
    more = false;
    for (const TRoutine& r : routines) {
      const bool givenText = r.f.parameterList.find("string") != std::string::npos;
      if (givenText && calls.count(r.f.name) == 0 && callsAny(r, calls)) {
        calls.insert(r.f.name);
        more = true;
      }
    }
  }
  TDrawingCode code;
  std::map<std::string, std::set<std::string>> drawingByFile;
  // Per file, a routine draws if it calls a drawing call or a drawing routine of its own file; a
  // same-named routine in another file does not count. This also repeats until a pass adds
  // nothing.
  for (bool more = true; more;) {
    more = false;
    for (const TRoutine& r : routines) {
      std::set<std::string>& own = drawingByFile[r.source->name];
      if (own.count(r.f.name) == 0 && (callsAny(r, calls) || callsAny(r, own))) {
        own.insert(r.f.name);
        more = true;
      }
    }
  }
  std::set<std::string> shownFields;
  // Matches an argument that reads a field whole, e.g. "train->name" or "rows[i].label", and
  // captures the last member name.
  static const std::regex wholeField(R"(^\s*[\w.\->\[\]]*(\.|->)(\w+)\s*$)");
  for (const TRoutine& r : routines) {
    if (drawingByFile[r.source->name].count(r.f.name) == 0) continue;
    code.routines.insert(r.source->name + " " + r.f.name);
    code.files.insert(r.source->name);
    for (const TName& n : Names(r.body)) {
      if (!IsCall(r.body, n) || calls.count(n.name) == 0) continue;
      // An argument that is one bare name is traced to the values given to that name in the body,
      // so "s = train.name; Draw(s);" still marks name as shown.
      for (const std::string& arg : SplitTopLevel(Arguments(r.body, SkipBlanks(r.body, n.end)), ',')) {
        if (std::smatch m; std::regex_match(arg, m, wholeField)) shownFields.insert(m[2]);
        const std::vector<TName> local = Names(arg);
        if (local.size() != 1 || Trimmed(arg) != local[0].name) continue;
        for (const TName& m : Names(r.body)) {
          if (m.name != local[0].name) continue;
          const std::optional<std::string> given = Given(r.body, m.end);
          if (std::smatch field; given && std::regex_match(*given, field, wholeField)) shownFields.insert(field[2]);
        }
      }
    }
  }
  // Every member assignment to a shown field whose value holds a literal with non-blank text is
  // stored, and the routines enclosing it join the drawing code.
  for (const TSource& source : sources) {
    if (unread(source.name)) continue;
    for (const TName& n : Names(source.code)) {
      if (shownFields.count(n.name) == 0 || !IsMember(source.code, n)) continue;
      const std::optional<std::string> given = Given(source.code, n.end);
      if (!given) continue;
      const std::vector<std::string> literals = Literals(*given);
      // Values whose literals are all empty or blank store nothing.
      if (std::none_of(literals.begin(), literals.end(), [](const std::string& l) { return !Trimmed(l).empty(); })) {
        continue;
      }
      code.stores[n.name].push_back({source.name, *given});
      code.files.insert(source.name);
      for (const TFunction& f : Functions(source.code)) {
        if (!f.name.empty() && f.open < n.start && n.start < f.close) code.routines.insert(source.name + " " + f.name);
      }
    }
  }
  return code;
}

// Walks back from the question mark to where its condition starts, counting bracket depth so that
// commas and operators inside calls do not stop it.
std::string ConditionBefore(const std::string& code, size_t question) {
  int depth = 0;
  size_t i = question;
  while (i > 0) {
    const char c = code[i - 1];
    if (c == ')' || c == ']') {
      ++depth;
    } else if (c == '(' || c == '[') {
      if (depth == 0) break;
      --depth;
    } else if (depth == 0 && (c == ',' || c == ';' || c == '{' || c == '}')) {
      break;
    } else if (depth == 0 && c == ':' && code[i] != ':' && (i < 2 || code[i - 2] != ':')) {
      break;  // a label, or the other branch of a choice before it
    } else if (depth == 0 && c == '=' && code[i] != '=' &&
               (i < 2 || std::string("=!<>").find(code[i - 2]) == std::string::npos)) {
      // Reached only for a lone =, so ==, !=, <= and >= inside the condition do not end it.
      break;
    }
    --i;
  }
  std::string condition = code.substr(i, question - i);
  // Only the first name is looked at: a leading return is cut off, e.g. "return ready " gives "
  // ready ".
  for (const TName& n : Names(condition)) {
    if (n.name == "return") condition = condition.substr(n.end);
    break;
  }
  return condition;
}

// Keeps top-level names in first-seen order, skipping literals, names inside brackets, repeats and
// names followed by ., -> or ::. E.g. "ready && !late(train)" gives "ready late".
std::string ConditionNames(const std::string& condition) {
  std::vector<std::string> names;
  int depth = 0;
  size_t next = 0;
  const std::vector<TName> all = Names(condition);
  for (size_t i = 0; i < condition.size(); ++i) {
    if (LiteralStarts(condition, i)) {
      i = LiteralEnd(condition, i);
    } else if (next < all.size() && all[next].start == i) {
      const TName& n = all[next++];
      const size_t after = SkipBlanks(condition, n.end);
      const bool object = after < condition.size() &&
                          (condition[after] == '.' || condition.compare(after, 2, "->") == 0 ||
                           condition.compare(after, 2, "::") == 0);
      if (depth == 0 && !object && std::find(names.begin(), names.end(), n.name) == names.end()) {
        names.push_back(n.name);
      }
      // Resumes after the name, since the loop's increment adds one.
      i = n.end - 1;
    } else if (condition[i] == '(' || condition[i] == '[') {
      ++depth;
    } else if (condition[i] == ')' || condition[i] == ']') {
      --depth;
    }
  }
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : " ") + name;
  return joined;
}

// Each "? kA : kB" whose two constants both have a colour word is filed under the names of its
// condition, so choices with the same condition names share one set of word pairs; a choice using
// any other constant is dropped.
TChoices ColourChoices(const std::string& code, const std::map<std::string, std::string>& colourWords) {
  TChoices choices;
  static const std::regex choice(R"(\?\s*(k\w+)\s*:\s*(k\w+))");
  for (auto it = std::sregex_iterator(code.begin(), code.end(), choice); it != std::sregex_iterator(); ++it) {
    const auto first = colourWords.find((*it)[1]);
    const auto second = colourWords.find((*it)[2]);
    if (first == colourWords.end() || second == colourWords.end()) continue;
    const size_t question = static_cast<size_t>(it->position(0));
    choices[ConditionNames(ConditionBefore(code, question))].insert({first->second, second->second});
  }
  return choices;
}
