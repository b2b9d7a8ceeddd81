// The help as a player's guide: every road of the road table is on the page
// of where each train may go, every text the game can show the player is on
// the page of messages, and every mark the screens, boards and status lines
// draw is keyed on a page.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "core/tables/constant_tables.h"
#include "core/tables/road_table_rows.h"
#include "daydata/arrival_rows.h"
#include "daydata/departure_rows.h"
#include "movement/area_plans.h"

namespace {

namespace fs = std::filesystem;

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \r\n");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \r\n") - first + 1);
}

// The page as the player reads it: no tags, entities decoded, runs of white
// space as one blank.
std::string ReadableText(const std::string& html) {
  std::string text;
  bool inTag = false;
  for (char c : html) {
    if (c == '<') {
      inTag = true;
    } else if (c == '>') {
      inTag = false;
    } else if (!inTag) {
      text += c;
    }
  }
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&nbsp;", " "}, {"&rarr;", "->"}, {"&amp;", "&"}};
  for (const auto& [entity, plain] : entities) {
    for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1)) {
      text.replace(at, std::string(entity).size(), plain);
    }
  }
  std::string collapsed;
  for (char c : text) {
    const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
    if (blank && (collapsed.empty() || collapsed.back() == ' ')) continue;
    collapsed += blank ? ' ' : c;
  }
  return collapsed;
}

TEST(RoadGuideTest, EveryRoadOfTheRoadTableIsOnThePageWithItsScreen) {
  const std::string page = ReadWhole(fs::path(GLENVARR_PROGRAM_DIR) / "help" / "roads.html");
  ASSERT_FALSE(page.empty()) << "the build writes help/roads.html";
  for (int32_t road = 1; road < static_cast<int32_t>(RoadTableRows.size()); ++road) {
    const TRoadTableRow& row = RoadTableRows[road];
    // A road without a code is drawn on its screen but cannot be named.
    if (row.Code == "aaa") continue;
    const std::string code = Trimmed(std::string(row.Code));
    // An entry or exit is named as its screen labels it ("DU<", "&gt;LA"):
    // an exit's own code ("dd") is shown nowhere and cannot be typed.
    std::string name = code;
    if (row.Kind == rkEntry || row.Kind == rkExit) {
      name.clear();
      for (char c : RoadScreenLabel(road)) name += c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
      EXPECT_EQ(page.find("<b>" + code + "</b>"), std::string::npos) << "road " << road << " named by its code";
    }
    // An exit labelled by a bare arrow is named beside its entry.
    const size_t cell = page.find("<tr><td><b>" + name);
    ASSERT_NE(cell, std::string::npos) << "road " << road << " " << name;
    const std::string screen = "</b></td><td>" + std::string(ScreenNames[row.Area]) + "</td>";
    EXPECT_LT(page.find(screen, cell), page.find("</tr>", cell)) << "road " << road << " " << name;
  }
}

// ------------------------------------------------------- the messages

// The routines through which a text reaches the player, with the arguments
// that carry it (-1: the last): the status line and its boxes, the points
// messages, the questions, the message and input boxes, the fatal-error box,
// and the local helpers that pass a text straight on to one of them.
const std::map<std::string, std::vector<int>> kShowingRoutines = {
    {"ReportError", {0}},          {"ReportWarning", {0}},     {"ReportBonus", {0}},
    {"ShowRedStatusLine", {0}},    {"ShowYellowStatusLine", {0}}, {"ShowColouredStatusLine", {0}},
    {"ReportCompletionTime", {1}}, {"LosePoints", {1}},        {"GainPoints", {1}},
    {"AskYesNo", {0}},             {"ShowFatalError", {0}},    {"AddToMessageHistory", {0}},
    {"MessageBox", {1}},           {"InputBox", {0, 1}},       {"ShowBox", {1}},
    {"ErrorBox", {0}},             {"ReportLayoutFault", {0}}, {"AskRoadCode", {0}},
    {"Refuse", {-1}},              {"RefuseWithError", {0}},   {"RefuseWithWarning", {0}},
    {"RefuseFile", {0}}};

// What writes a text at the cursor; it shows a message when the cursor stands
// on the status line or the row below it.
const std::set<std::string> kCursorWriters = {"WriteText"};

// Variables whose texts are read from a table rather than given to them, by
// the file they are in: the texts given to Source there count as theirs.
struct TTextVariable {
  std::string file;
  std::string variable;
  std::string source;
};
const std::vector<TTextVariable> kTextVariables = {{"src/movement/move_validation.cpp", "line", "WrongLines"},
                                                   {"src/movement/move_validation.cpp", "calls", "CallingRoads"}};

// Names in a shown text that carry no text of the game's own (a number, a
// file or folder name, a code the player typed, the text of a fault), by file.
const std::map<std::string, std::set<std::string>> kValueNames = {
    {"src/core/rules/judging.cpp", {"what"}},               // an engine's shed and class
    {"src/core/rules/placement.cpp", {"code", "arrCode"}},  // codes of the day's trains and traffic
    {"src/ui/commands/command_cycle.cpp", {"text"}},        // the code the player typed
    {"src/ui/files/saved_game.cpp", {"SaveFileName"}},      // the file saved
    {"src/ui/files/working_timetable.cpp", {"name"}},       // the file written
};

struct TSource {
  std::string name;  // relative to the source folder
  std::string code;  // comments taken out
};

// The code without its comments, string literals kept whole.
std::string WithoutComments(const std::string& code) {
  std::string out;
  for (size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '"' || c == '\'') {
      const size_t start = i;
      for (++i; i < code.size() && code[i] != c; ++i) {
        if (code[i] == '\\') ++i;
      }
      out += code.substr(start, i - start + 1);
    } else if (code.compare(i, 2, "//") == 0) {
      i = code.find('\n', i);
      if (i == std::string::npos) break;
      out += '\n';
    } else if (code.compare(i, 2, "/*") == 0) {
      i = code.find("*/", i) + 1;
    } else {
      out += c;
    }
  }
  return out;
}

std::vector<TSource> GameSources() {
  std::vector<TSource> sources;
  const fs::path root = fs::path(GLENVARR_SOURCE_DIR);
  for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    sources.push_back({fs::relative(entry.path(), root).generic_string(), WithoutComments(ReadWhole(entry.path()))});
  }
  std::sort(sources.begin(), sources.end(), [](const TSource& a, const TSource& b) { return a.name < b.name; });
  return sources;
}

// The end of the string or character literal that starts at i.
size_t LiteralEnd(const std::string& code, size_t i) {
  const char quote = code[i];
  for (++i; i < code.size() && code[i] != quote; ++i) {
    if (code[i] == '\\') ++i;
  }
  return i;
}

// The string literals of a piece of code, escapes read.
std::vector<std::string> Literals(const std::string& code) {
  std::vector<std::string> found;
  for (size_t i = 0; i < code.size(); ++i) {
    if (code[i] == '\'') {
      i = LiteralEnd(code, i);
      continue;
    }
    if (code[i] != '"') continue;
    std::string text;
    for (++i; i < code.size() && code[i] != '"'; ++i) {
      if (code[i] == '\\' && i + 1 < code.size()) {
        ++i;
        text += code[i] == 'n' ? '\n' : code[i] == 'r' ? '\r' : code[i];
      } else {
        text += code[i];
      }
    }
    found.push_back(text);
  }
  return found;
}

// The position of the bracket that closes the one at open, or npos.
size_t Closing(const std::string& code, size_t open) {
  const char opening = code[open];
  const char closing = opening == '(' ? ')' : opening == '[' ? ']' : '}';
  int depth = 0;
  for (size_t i = open; i < code.size(); ++i) {
    if (code[i] == '"' || code[i] == '\'') {
      i = LiteralEnd(code, i);
    } else if (code[i] == opening) {
      ++depth;
    } else if (code[i] == closing && --depth == 0) {
      return i;
    }
  }
  return std::string::npos;
}

// The argument text of the call whose opening parenthesis is at open.
std::string Arguments(const std::string& code, size_t open) {
  const size_t close = Closing(code, open);
  return close == std::string::npos ? "" : code.substr(open + 1, close - open - 1);
}

// Text split at each separator that stands outside brackets and literals.
std::vector<std::string> SplitTopLevel(const std::string& text, char separator) {
  std::vector<std::string> parts(1);
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"' || c == '\'') {
      const size_t end = LiteralEnd(text, i);
      parts.back() += text.substr(i, end - i + 1);
      i = end;
      continue;
    }
    if (c == '(' || c == '[' || c == '{') ++depth;
    if (c == ')' || c == ']' || c == '}') --depth;
    // "+=" and "++" are not a join of texts.
    const bool joins = c == separator && depth == 0 &&
                       (separator != '+' || ((i + 1 >= text.size() || (text[i + 1] != '=' && text[i + 1] != '+')) &&
                                             (i == 0 || text[i - 1] != '+')));
    if (joins) {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

size_t SkipBlanks(const std::string& code, size_t i) {
  while (i < code.size() && std::isspace(static_cast<unsigned char>(code[i])) != 0) ++i;
  return i;
}

struct TName {
  std::string name;
  size_t start;
  size_t end;  // just after the name
};

// The names in a piece of code, outside its literals.
std::vector<TName> Names(const std::string& code) {
  std::vector<TName> names;
  for (size_t i = 0; i < code.size(); ++i) {
    if (code[i] == '"' || code[i] == '\'') {
      i = LiteralEnd(code, i);
    } else if (IsNameChar(code[i]) && (i == 0 || !IsNameChar(code[i - 1]))) {
      size_t end = i;
      while (end < code.size() && IsNameChar(code[end])) ++end;
      if (std::isdigit(static_cast<unsigned char>(code[i])) == 0) names.push_back({code.substr(i, end - i), i, end});
      i = end - 1;
    }
  }
  return names;
}

// The code from at to the next ';' outside literals.
std::string UpToSemicolon(const std::string& code, size_t at) {
  size_t i = at;
  for (; i < code.size() && code[i] != ';'; ++i) {
    if (code[i] == '"' || code[i] == '\'') i = LiteralEnd(code, i);
  }
  return code.substr(at, i - at);
}

// What is given to the name that ends at end (by =, += or {), or nothing.
std::optional<std::string> Given(const std::string& code, size_t end) {
  size_t i = SkipBlanks(code, end);
  if (i < code.size() && code[i] == '[') {
    i = code.find(']', i);
    if (i == std::string::npos) return std::nullopt;
    i = SkipBlanks(code, i + 1);
  }
  if (code.compare(i, 2, "+=") == 0) return UpToSemicolon(code, i + 2);
  if (i < code.size() && code[i] == '=' && (i + 1 >= code.size() || code[i + 1] != '=')) {
    return UpToSemicolon(code, i + 1);
  }
  if (i < code.size() && code[i] == '{') return UpToSemicolon(code, i);
  return std::nullopt;
}

bool IsTextConstantName(const std::string& name) {
  return name.size() >= 2 && name[0] == 'k' && std::isupper(static_cast<unsigned char>(name[1])) != 0;
}

// Every named text constant of the game (kSomething = "..." or = {"...", ...}).
std::map<std::string, std::vector<std::string>> TextConstants(const std::vector<TSource>& sources) {
  std::map<std::string, std::vector<std::string>> constants;
  for (const TSource& source : sources) {
    for (const TName& n : Names(source.code)) {
      if (!IsTextConstantName(n.name)) continue;
      const std::optional<std::string> given = Given(source.code, n.end);
      if (!given) continue;
      const std::vector<std::string> texts = Literals(*given);
      if (!texts.empty()) constants[n.name] = texts;
    }
  }
  return constants;
}

// A function body of a source: its name (empty for a lambda), its parameters
// and where its braces stand.
struct TFunction {
  std::string name;
  std::set<std::string> parameters;
  size_t open;
  size_t close;
  std::vector<std::string> parameterOrder;  // the parameters in the order of the list
};

// Every function and lambda body of a piece of code.
std::vector<TFunction> Functions(const std::string& code) {
  static const std::set<std::string> kStatements = {"if", "for", "while", "switch", "catch", "return"};
  static const std::set<std::string> kQualifiers = {"const", "override", "noexcept", "mutable", "final"};
  std::vector<TFunction> functions;
  for (size_t i = 0; i < code.size(); ++i) {
    if (code[i] == '"' || code[i] == '\'') {
      i = LiteralEnd(code, i);
      continue;
    }
    if (code[i] != '{') continue;
    // Back over the qualifiers to the parameter list's closing parenthesis.
    size_t j = i;
    for (;;) {
      while (j > 0 && std::isspace(static_cast<unsigned char>(code[j - 1])) != 0) --j;
      size_t k = j;
      while (k > 0 && IsNameChar(code[k - 1])) --k;
      if (k == j || kQualifiers.count(code.substr(k, j - k)) == 0) break;
      j = k;
    }
    if (j == 0 || code[j - 1] != ')') continue;
    int depth = 0;
    size_t open = j - 1;
    for (; open != std::string::npos; --open) {
      if (code[open] == ')') ++depth;
      if (code[open] == '(' && --depth == 0) break;
      if (open == 0) return functions;
    }
    size_t nameEnd = open;
    while (nameEnd > 0 && std::isspace(static_cast<unsigned char>(code[nameEnd - 1])) != 0) --nameEnd;
    size_t nameStart = nameEnd;
    while (nameStart > 0 && IsNameChar(code[nameStart - 1])) --nameStart;
    const std::string name = code.substr(nameStart, nameEnd - nameStart);
    if (kStatements.count(name) != 0) continue;
    TFunction function{name, {}, i, Closing(code, i), {}};
    for (const std::string& parameter : SplitTopLevel(code.substr(open + 1, j - 2 - open), ',')) {
      const std::vector<TName> words = Names(parameter.substr(0, parameter.find('=')));
      if (words.empty()) continue;
      function.parameters.insert(words.back().name);
      function.parameterOrder.push_back(words.back().name);
    }
    functions.push_back(function);
  }
  return functions;
}

bool HasLetter(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

// A shown text: the pieces the game writes itself, in the order the player
// reads them; what the game fills in at run time stands between them.
struct TShownText {
  std::vector<std::string> pieces;
  std::string where;
};

class TMessageScan {
 public:
  TMessageScan() : sources_(GameSources()), constants_(TextConstants(sources_)) {
    for (const TSource& source : sources_) {
      for (const TFunction& f : Functions(source.code)) {
        if (!f.name.empty() && f.close != std::string::npos && ReturnsText(source.code, f)) {
          builders_[f.name].push_back({&source, f});
        }
      }
    }
    for (const TSource& source : sources_) ScanSource(source);
  }

  const std::vector<TShownText>& Shown() const { return shown_; }
  const std::vector<std::string>& Unfollowed() const { return unfollowed_; }

 private:
  // Whether the function is declared to return a std::string.
  static bool ReturnsText(const std::string& code, const TFunction& f) {
    size_t nameAt = code.rfind(f.name + "(", f.open);
    if (nameAt == std::string::npos) return false;
    // A member defined outside its class: back over "TClass::".
    while (nameAt > 1 && code.compare(nameAt - 2, 2, "::") == 0) {
      nameAt -= 2;
      while (nameAt > 0 && IsNameChar(code[nameAt - 1])) --nameAt;
    }
    size_t end = nameAt;
    while (end > 0 && std::isspace(static_cast<unsigned char>(code[end - 1])) != 0) --end;
    const std::string type = "std::string";
    return end >= type.size() && code.compare(end - type.size(), type.size(), type) == 0;
  }

  struct TBuilder {
    const TSource* source;
    TFunction body;
  };

  void ScanSource(const TSource& source) {
    const std::string& code = source.code;
    const std::vector<TFunction> functions = Functions(code);
    // Whether the cursor stands on the status rows, from the last positioning
    // in the body of the function it is in.
    bool onStatusRows = false;
    size_t bodyEnd = 0;
    for (const TName& n : Names(code)) {
      if (n.start > bodyEnd) {
        onStatusRows = false;
        bodyEnd = 0;
        for (const TFunction& f : functions) {
          if (f.open < n.start && n.start < f.close && f.close > bodyEnd) bodyEnd = f.close;
        }
      }
      const size_t open = SkipBlanks(code, n.end);
      if (open >= code.size() || code[open] != '(') continue;
      if (n.start > 0 && (code[n.start - 1] == '.' || code[n.start - 1] == '>') && n.name != "MessageBox" &&
          n.name != "InputBox") {
        continue;
      }
      const std::string args = Arguments(code, open);
      if (n.name == "ClearStatusLine" || n.name == "ClearMessageArea") onStatusRows = true;
      if (n.name == "GotoCell") {
        const std::vector<std::string> at = SplitTopLevel(args, ',');
        const std::string row = at.size() == 2 ? Squeezed(at[1]) : "";
        onStatusRows = row == "TextScreen.ScreenRows-1" || row == "TextScreen.ScreenRows";
      }
      std::vector<int> textArgs;
      if (const auto routine = kShowingRoutines.find(n.name); routine != kShowingRoutines.end()) {
        textArgs = routine->second;
      } else if (onStatusRows && kCursorWriters.count(n.name) != 0) {
        textArgs = {0};
      } else {
        continue;
      }
      // The routine's own declaration or definition.
      if (IsDeclaration(args)) continue;
      const std::vector<std::string> parts = SplitTopLevel(args, ',');
      const std::string where = source.name + " " + n.name;
      std::set<std::string> passedOn;
      for (const TFunction& f : functions) {
        if (f.open < n.start && n.start < f.close && kShowingRoutines.count(f.name) != 0) {
          passedOn.insert(f.parameters.begin(), f.parameters.end());
        }
      }
      for (int index : textArgs) {
        const int at = index < 0 ? static_cast<int>(parts.size()) + index : index;
        if (at < 0 || at >= static_cast<int>(parts.size())) continue;
        std::set<std::string> seen;
        AddExpression(source, parts[at], where, passedOn, seen, true);
      }
    }
  }

  static std::string Squeezed(const std::string& text) {
    std::string out;
    for (char c : text) {
      if (std::isspace(static_cast<unsigned char>(c)) == 0) out += c;
    }
    return out;
  }

  static bool IsDeclaration(const std::string& args) {
    static const std::set<std::string> kParameterWords = {"const", "int32_t", "bool", "int", "char"};
    for (const TName& n : Names(args)) {
      if (kParameterWords.count(n.name) != 0) return true;
    }
    return false;
  }

  // The text an expression shows: its pieces as a whole, and what each
  // variable, constant and text-making routine in it gives. Texts written
  // next to each other read as one piece; a parameter of a routine that makes
  // a text, given a literal by the call followed, stands for that literal
  // (bound).
  void AddExpression(const TSource& source, const std::string& expression, const std::string& where,
                     const std::set<std::string>& passedOn, std::set<std::string>& seen, bool direct,
                     const std::map<std::string, std::string>& bound = {}) {
    TShownText whole{{}, where};
    bool afterText = false;  // the last piece is the game's own text, not a gap
    const auto addText = [&whole, &afterText](const std::string& text) {
      if (afterText) {
        whole.pieces.back() += text;
      } else {
        whole.pieces.push_back(text);
      }
      afterText = true;
    };
    for (const std::string& operand : SplitTopLevel(expression, '+')) {
      if (const auto literal = bound.find(Squeezed(operand)); literal != bound.end()) {
        addText(literal->second);
        continue;
      }
      const std::vector<std::string> literals = Literals(operand);
      const std::vector<TName> names = Names(operand);
      const bool plainLiteral =
          literals.size() == 1 && std::all_of(names.begin(), names.end(), [](const TName& n) {
            return n.name == "std" || n.name == "string";
          });
      if (plainLiteral) {
        addText(literals[0]);
      } else {
        whole.pieces.emplace_back();
        afterText = false;
        for (const std::string& literal : literals) shown_.push_back({{literal}, where});
      }
      FollowNames(source, operand, where, passedOn, seen, direct);
    }
    shown_.push_back(whole);
  }

  // The names an operand shows directly: neither inside the arguments of a
  // call or an index, nor an object a member is read from.
  static std::vector<TName> ShownNames(const std::string& operand) {
    static const std::set<std::string> kWords = {"std", "string", "nullptr", "true", "false", "this", "substr"};
    std::vector<TName> shown;
    std::vector<bool> callOrIndex;  // for each open bracket
    size_t next = 0;
    const std::vector<TName> names = Names(operand);
    // Of a choice between texts, only what it chooses between is shown.
    const size_t choice = SplitTopLevel(operand, '?').size() > 1 ? SplitTopLevel(operand, '?')[0].size() : 0;
    for (size_t i = 0; i < operand.size(); ++i) {
      if (operand[i] == '"' || operand[i] == '\'') {
        i = LiteralEnd(operand, i);
        continue;
      }
      if (next < names.size() && names[next].start == i) {
        const TName& n = names[next++];
        const size_t after = SkipBlanks(operand, n.end);
        const bool object = after < operand.size() && (operand[after] == '.' || operand[after] == '[' ||
                                                       operand.compare(after, 2, "::") == 0 ||
                                                       operand.compare(after, 2, "->") == 0);
        const bool qualified = n.start > 1 && operand.compare(n.start - 2, 2, "::") == 0;
        const bool call = after < operand.size() && operand[after] == '(';
        if (n.start >= choice && !call &&
            std::none_of(callOrIndex.begin(), callOrIndex.end(), [](bool b) { return b; }) && !object && !qualified &&
            kWords.count(n.name) == 0) {
          shown.push_back(n);
        }
        i = n.end - 1;
        continue;
      }
      if (operand[i] == '(' || operand[i] == '[') {
        size_t j = i;
        while (j > 0 && std::isspace(static_cast<unsigned char>(operand[j - 1])) != 0) --j;
        const bool afterName = j > 0 && (IsNameChar(operand[j - 1]) || operand[j - 1] == ']' || operand[j - 1] == ')');
        callOrIndex.push_back(operand[i] == '[' || afterName);
      } else if ((operand[i] == ')' || operand[i] == ']') && !callOrIndex.empty()) {
        callOrIndex.pop_back();
      }
    }
    return shown;
  }

  // Whether an expression given to a name carries a text of the game's own.
  bool CarriesText(const TSource& source, const std::string& expression, std::set<std::string>& asked) {
    for (const std::string& literal : Literals(expression)) {
      if (HasLetter(literal)) return true;
    }
    for (const TName& n : Names(expression)) {
      if (constants_.count(n.name) != 0) return true;
      const size_t after = SkipBlanks(expression, n.end);
      if (after < expression.size() && expression[after] == '(' && builders_.count(n.name) != 0) return true;
    }
    for (const TName& n : ShownNames(expression)) {
      if (GivesText(source, n.name, asked)) return true;
    }
    return false;
  }

  bool GivesText(const TSource& source, const std::string& name, std::set<std::string>& asked) {
    if (!asked.insert(name).second) return false;
    for (const TName& m : Names(source.code)) {
      if (m.name != name) continue;
      const std::optional<std::string> given = Given(source.code, m.end);
      if (given && CarriesText(source, *given, asked)) return true;
    }
    return false;
  }

  // Follows the names of an operand: constants, routines that make a text, and
  // the variables and fields given a text in the file. A variable the sink
  // shows directly that gives none must be passed on by a showing routine or
  // hold a value (kValueNames).
  void FollowNames(const TSource& source, const std::string& operand, const std::string& where,
                   const std::set<std::string>& passedOn, std::set<std::string>& seen, bool direct) {
    for (const TName& n : Names(operand)) {
      if (const auto constant = constants_.find(n.name); constant != constants_.end()) {
        for (const std::string& text : constant->second) shown_.push_back({{text}, where + " " + n.name});
        continue;
      }
      const size_t after = SkipBlanks(operand, n.end);
      if (after < operand.size() && operand[after] == '(') {
        FollowBuilder(n.name, SplitTopLevel(Arguments(operand, after), ','), where, seen);
      }
    }
    for (const TName& n : ShownNames(operand)) {
      if (constants_.count(n.name) != 0 || IsValueName(source.name, n.name)) continue;
      const bool member = n.start > 0 && (operand[n.start - 1] == '.' || operand[n.start - 1] == '>');
      std::string traced = n.name;
      for (const TTextVariable& v : kTextVariables) {
        if (v.file == source.name && v.variable == n.name) traced = v.source;
      }
      // A field may be given its texts in any file; a variable only in its own.
      bool gives = traced != n.name;
      for (const TSource& other : sources_) {
        if (&other != &source && !member) continue;
        std::set<std::string> asked;
        if (!GivesText(other, traced, asked) && traced == n.name) continue;
        gives = true;
        if (!seen.insert(other.name + " " + traced).second) continue;
        for (const TName& m : Names(other.code)) {
          if (m.name != traced) continue;
          if (const std::optional<std::string> given = Given(other.code, m.end); given) {
            AddExpression(other, *given, where + " via " + traced, passedOn, seen, false);
          }
        }
      }
      if (!direct || gives || member || passedOn.count(n.name) != 0) continue;
      unfollowed_.push_back(where + ": " + n.name);
    }
  }

  // The texts a routine that makes a text puts in it, called with args: a
  // literal given to a parameter is read in its place, so that the text of
  // each call ("Invalid saved game x ...") is held whole.
  void FollowBuilder(const std::string& name, const std::vector<std::string>& args, const std::string& where,
                     std::set<std::string>& seen) {
    const auto builder = builders_.find(name);
    if (builder == builders_.end() || !seen.insert("routine " + name).second) return;
    for (const TBuilder& b : builder->second) {
      std::map<std::string, std::string> bound;
      for (size_t i = 0; i < args.size() && i < b.body.parameterOrder.size(); ++i) {
        const std::vector<std::string> literals = Literals(args[i]);
        if (literals.size() == 1 && Names(args[i]).empty()) bound[b.body.parameterOrder[i]] = literals[0];
      }
      const std::string body = b.source->code.substr(b.body.open, b.body.close - b.body.open);
      for (const TName& n : Names(body)) {
        if (n.name == "return") {
          AddExpression(*b.source, UpToSemicolon(body, n.end), where + " " + name, b.body.parameters, seen, false,
                        bound);
        } else if (const std::optional<std::string> given = Given(body, n.end); given) {
          AddExpression(*b.source, *given, where + " " + name, b.body.parameters, seen, false, bound);
        }
      }
    }
  }

  static bool IsValueName(const std::string& file, const std::string& name) {
    const auto names = kValueNames.find(file);
    return names != kValueNames.end() && names->second.count(name) != 0;
  }

  std::vector<TSource> sources_;
  std::map<std::string, std::vector<std::string>> constants_;
  std::map<std::string, std::vector<TBuilder>> builders_;
  std::vector<TShownText> shown_;
  std::vector<std::string> unfollowed_;
};

// A piece as the player reads it: line breaks as blanks, runs of blanks as one.
std::string AsRead(const std::string& piece) {
  std::string text = piece;
  for (char& c : text) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return Trimmed(ReadableText(text));
}

// What the game fills in between two pieces: at most this many characters,
// and never a double quote, so that the pieces stand in one quoted message.
constexpr size_t kFilledInLength = 80;

// Whether page holds pieces[from..] in order, the first at or after at and
// each next one within kFilledInLength of the one before.
bool HoldsInOrder(const std::string& page, const std::vector<std::string>& pieces, size_t from, size_t at,
                  bool first) {
  if (from == pieces.size()) return true;
  for (size_t found = page.find(pieces[from], at); found != std::string::npos;
       found = page.find(pieces[from], found + 1)) {
    if (!first) {
      const std::string between = page.substr(at, found - at);
      if (between.size() > kFilledInLength || between.find('"') != std::string::npos) return false;
    }
    if (HoldsInOrder(page, pieces, from + 1, found + pieces[from].size(), false)) return true;
    if (!first) return false;
  }
  return false;
}

TEST(MessagesPageTest, EveryTextTheGameShowsIsExplained) {
  const TMessageScan scan;
  EXPECT_TRUE(scan.Unfollowed().empty())
      << "names in shown texts the scan cannot follow; give them a text, name the table in kTextVariables or, "
         "when they hold no text of the game's own, in kValueNames:\n  "
      << ::testing::PrintToString(scan.Unfollowed());
  // The scan finds the texts of every way a message reaches the player: the
  // status line, boxes, questions, texts written straight to the status line,
  // and texts made by a routine or through a variable.
  const auto found = [&](const std::string& text) {
    for (const TShownText& s : scan.Shown()) {
      if (std::find(s.pieces.begin(), s.pieces.end(), text) != s.pieces.end()) return true;
    }
    return false;
  };
  for (const char* text : {"This train calls at ", "Only one action at a time per section, please",
                           "shunting beyond limit of shunt", "That route is not clear", "Simulation paused - \r\nClick on OK button to continue",
                           "Invalid saved game ", "\r\nRun cannot continue.", "\r\nYour settings of this run are not kept.",
                           "Position saved in file ", " cannot be shown:\r\n", "You ", " will be completed in ",
                           "Will reach "}) {
    EXPECT_TRUE(found(text)) << text;
  }

  const std::string page =
      ReadableText(ReadWhole(fs::path(GLENVARR_SOURCE_DIR) / "resources" / "help" / "messages.html"));
  ASSERT_FALSE(page.empty());
  std::set<std::string> missing;
  for (const TShownText& s : scan.Shown()) {
    std::vector<std::string> pieces;
    for (const std::string& piece : s.pieces) {
      const std::string text = AsRead(piece);
      if (HasLetter(text)) pieces.push_back(text);
    }
    if (pieces.empty() || HoldsInOrder(page, pieces, 0, 0, true)) continue;
    std::string shown;
    for (const std::string& piece : pieces) shown += (shown.empty() ? "\"" : " ... \"") + piece + "\"";
    missing.insert(shown + "  (" + s.where + ")");
  }
  std::string list;
  for (const std::string& m : missing) list += "\n  " + m;
  EXPECT_TRUE(missing.empty()) << "texts the game shows that help/messages.html does not explain:" << list;
}

// ------------------------------------------------------------------ marks

// Every mark the screens, the boards and the status lines draw is keyed on
// a help page: each page names the marks it keys in data-mark (blank
// separated, entities allowed), on an element whose text shows them. The
// marks are read from the drawing code: the short literals it writes (a
// run of at most five characters: longer ones are words the page quotes
// where it explains them), its characters, the glyphs of the screen font,
// the letter and abbreviation tables it draws from and the marks the day's
// timetable puts in front of a name.

// The folders and files that draw them. The info window's pages are left
// out: they write sentences, explained page by page.
const char* const kDrawingFolders[] = {"src/ui/screens", "src/ui/info"};
const char* const kNotDrawingFiles[] = {"src/ui/info/info_pages.cpp", "src/ui/info/info_texts.cpp",
                                        "src/ui/info/info_window.cpp", "src/ui/info/board_state.cpp"};
const char* const kDrawingFiles[] = {"src/ui/commands/road_description.cpp", "src/ui/commands/command_cycle.cpp",
                                     "src/core/services/time_texts.cpp"};

// Short pieces the player reads as words of the text they stand in, and
// characters the drawing code reads but never draws.
const std::set<std::string> kReadAsWords = {
    "from", "From", "to", "at", "in", "and", "is", "are", "Next", "Next:", "Forms", "late", "early", "high", "low",
    "part", "line", "loco", "out", "North", "South", "Speed", "Staff", "Step", "End", "Home", "PgUp", "PgDn",
    "fair.", "good.", "lost:",
    "s",     // a plural's ending
    "S",     // the first letter of "Score was" after the adjusted score's "Adjusted s"
    "None",  // no engine on the report
    "OK",    // the name of a dialog's button, looked up, not drawn
    "$",     // the pilot duty's code mark, read from the timetable
};

// How the help shows each glyph of the screen font the drawing code uses.
const std::map<unsigned char, std::string> kGlyphsAsShown = {
    {0xA2, "\u25AE"},  // a road end
    {0xA5, "\u25C0"},  // a loco facing left
    {0xA6, "\u25B6"},  // a loco facing right
    {0xAB, "\u00AB"},  // a return working, drawn by the font's own guillemet
};

std::vector<std::string> TableEntries(std::string_view letters) {
  std::vector<std::string> entries;
  for (char c : letters) entries.emplace_back(1, c);
  return entries;
}

template <size_t N>
std::vector<std::string> TableEntries(const std::array<std::string_view, N>& table) {
  std::vector<std::string> entries;
  for (std::string_view entry : table) {
    const std::string text = Trimmed(std::string(entry));
    if (!text.empty()) entries.push_back(text);
  }
  return entries;
}

// The letter and abbreviation tables by every name the drawing code reaches
// them through.
std::map<std::string, std::vector<std::string>> MarkTables() {
  const auto types = TableEntries(TrainTypeLetters);
  const auto conditions = TableEntries(LocoConditionLetters);
  const auto traffic = TableEntries(TrafficTypeAbbrevs);
  const auto places = TableEntries(PlaceAbbrevs);
  return {{"TrainTypeLetters", types},     {"TypeLetterOf", types}, {"TypeLetter", types},
          {"LocoConditionLetters", conditions}, {"LocoConditionLetter", conditions},
          {"TrafficTypeAbbrevs", traffic}, {"TrafficAbbrev", traffic},
          {"PlaceAbbrevs", places},       {"GetDestinationPlaceAbbrev", places}};
}

// The characters of the character literals of a piece of code, escapes read.
std::vector<unsigned char> CharLiterals(const std::string& code) {
  std::vector<unsigned char> found;
  for (size_t i = 0; i < code.size(); ++i) {
    if (code[i] == '"') {
      i = LiteralEnd(code, i);
      continue;
    }
    if (code[i] != '\'') continue;
    const size_t end = LiteralEnd(code, i);
    const std::string body = code.substr(i + 1, end - i - 1);
    i = end;
    if (body.size() == 1) {
      found.push_back(static_cast<unsigned char>(body[0]));
    } else if (body.size() > 2 && body[0] == '\\' && body[1] == 'x') {
      found.push_back(static_cast<unsigned char>(std::stoi(body.substr(2), nullptr, 16)));
    }
  }
  return found;
}

// Text with its entities read (numeric ones as UTF-8).
std::string EntitiesRead(const std::string& html) {
  std::string text;
  for (size_t i = 0; i < html.size(); ++i) {
    const size_t semicolon = html.find(';', i);
    if (html[i] != '&' || semicolon == std::string::npos || semicolon - i > 8) {
      text += html[i];
      continue;
    }
    const std::string name = html.substr(i + 1, semicolon - i - 1);
    static const std::map<std::string, std::string> named = {
        {"lt", "<"}, {"gt", ">"}, {"amp", "&"}, {"quot", "\""}, {"nbsp", " "}, {"laquo", "\u00AB"}};
    if (const auto it = named.find(name); it != named.end()) {
      text += it->second;
    } else if (name.size() > 1 && name[0] == '#') {
      const uint32_t cp = static_cast<uint32_t>(std::stoul(name.substr(1)));
      if (cp < 0x80) {
        text += static_cast<char>(cp);
      } else if (cp < 0x800) {
        text += static_cast<char>(0xC0 | (cp >> 6));
        text += static_cast<char>(0x80 | (cp & 0x3F));
      } else {
        text += static_cast<char>(0xE0 | (cp >> 12));
        text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (cp & 0x3F));
      }
    } else {
      text += html.substr(i, semicolon - i + 1);
    }
    i = semicolon;
  }
  return text;
}

std::vector<std::string> BlankSeparated(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

class TMarkScan {
 public:
  TMarkScan() {
    const fs::path root = fs::path(GLENVARR_SOURCE_DIR);
    std::vector<std::string> files(std::begin(kDrawingFiles), std::end(kDrawingFiles));
    for (const char* folder : kDrawingFolders) {
      for (const auto& entry : fs::directory_iterator(root / folder)) {
        const std::string name = fs::relative(entry.path(), root).generic_string();
        if (std::find(std::begin(kNotDrawingFiles), std::end(kNotDrawingFiles), name) == std::end(kNotDrawingFiles)) {
          files.push_back(name);
        }
      }
    }
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) Read(file, WithoutIncludes(WithoutComments(ReadWhole(root / file))));
    ReadTimetableNames();
  }

  // Each mark with the first file it was found in.
  const std::map<std::string, std::string>& Marks() const { return marks_; }
  const std::vector<std::string>& Faults() const { return faults_; }

 private:
  static std::string WithoutIncludes(const std::string& code) {
    std::string out;
    std::istringstream in(code);
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("#include", 0) != 0) out += line + "\n";
    }
    return out;
  }

  // A number or a time ("20", "08.00") is read as one, not as a mark.
  static bool IsNumber(const std::string& token) {
    const bool digit = std::any_of(token.begin(), token.end(), [](char c) { return std::isdigit(c) != 0; });
    return digit && token.find_first_not_of("0123456789.") == std::string::npos;
  }

  void Add(const std::string& mark, const std::string& where) { marks_.emplace(mark, where); }

  // A piece of a literal: a mark unless it is read as a word or a number.
  void AddPiece(const std::string& piece, const std::string& where) {
    if (kReadAsWords.count(piece) == 0 && !IsNumber(piece)) Add(piece, where);
  }

  void AddGlyph(unsigned char c, const std::string& where) {
    const auto shown = kGlyphsAsShown.find(c);
    if (shown == kGlyphsAsShown.end()) {
      faults_.push_back(where + " draws character " + std::to_string(c) +
                        " of the screen font: say in kGlyphsAsShown how the help shows it");
    } else {
      Add(shown->second, where);
    }
  }

  void Read(const std::string& file, const std::string& code) {
    for (const std::string& literal : Literals(code)) {
      bool glyphs = false;
      for (char c : literal) {
        if (static_cast<unsigned char>(c) >= 0x80) {
          AddGlyph(static_cast<unsigned char>(c), file);
          glyphs = true;
        }
      }
      const std::string text = Trimmed(literal);
      if (glyphs || text.empty() || text.size() > 5) continue;
      for (const std::string& token : BlankSeparated(text)) AddPiece(token, file);
    }
    for (unsigned char c : CharLiterals(code)) {
      if (c >= 0x80) {
        AddGlyph(c, file);
      } else if (std::isgraph(c) != 0) {
        AddPiece(std::string(1, static_cast<char>(c)), file);
      }
    }
    static const std::map<std::string, std::vector<std::string>> tables = MarkTables();
    static const std::regex tableName(R"(\b\w*(Letter|Abbrev)\w*\b)");
    for (auto it = std::sregex_iterator(code.begin(), code.end(), tableName); it != std::sregex_iterator(); ++it) {
      const std::string name = (*it)[0];
      const auto table = tables.find(name);
      if (table == tables.end()) {
        faults_.push_back(file + " draws from " + name + ": name its entries in MarkTables");
        continue;
      }
      for (const std::string& entry : table->second) Add(entry, file + " (" + name + ")");
    }
  }

  // A mark the timetable sets in front of a destination or an origin.
  void AddLeadingMark(std::string_view name, const char* where) {
    if (!name.empty() && std::isalnum(static_cast<unsigned char>(name[0])) == 0 && name[0] != ' ') {
      Add(std::string(1, name[0]), where);
    }
  }

  void ReadTimetableNames() {
    for (const auto rows : {std::span<const TDepartureRow>(WeekdayDepartureRows),
                            std::span<const TDepartureRow>(SaturdayDepartureRows),
                            std::span<const TDepartureRow>(SundayDepartureRows)}) {
      for (const TDepartureRow& row : rows) AddLeadingMark(row.DestName, "the departure rows");
    }
    for (std::string_view text : DefaultDestinationTexts) AddLeadingMark(text, "the destination texts");
    for (const auto& rows : {WeekdayArrivalRows, SaturdayArrivalRows, SundayArrivalRows}) {
      for (const TArrivalRow& row : rows) AddLeadingMark(row.OriginText, "the arrival rows");
    }
    for (const TOriginTextRow& row : DefaultOriginTexts) AddLeadingMark(row.Text, "the origin texts");
  }

  std::map<std::string, std::string> marks_;
  std::vector<std::string> faults_;
};

// The marks the help's pages key, with the page of each; wrong is every key
// whose element does not show the mark it keys.
struct TKeys {
  std::map<std::string, std::string> keyed;
  std::vector<std::string> wrong;
};

TKeys ReadKeys() {
  TKeys keys;
  const std::regex key(R"re(<\w+[^>]*\bdata-mark="([^"]*)"[^>]*>([^<]*))re");
  for (const auto& entry : fs::directory_iterator(fs::path(GLENVARR_SOURCE_DIR) / "resources" / "help")) {
    if (entry.path().extension() != ".html") continue;
    const std::string page = entry.path().filename().string();
    const std::string html = ReadWhole(entry.path());
    for (auto it = std::sregex_iterator(html.begin(), html.end(), key); it != std::sregex_iterator(); ++it) {
      const std::string shown = EntitiesRead((*it)[2]);
      for (const std::string& mark : BlankSeparated(EntitiesRead((*it)[1]))) {
        keys.keyed.emplace(mark, page);
        if (shown.find(mark) == std::string::npos) {
          keys.wrong.push_back(page + ": data-mark \"" + mark + "\" on \"" + shown + "\"");
        }
      }
    }
  }
  return keys;
}

TEST(MarksKeyTest, EveryMarkTheScreensBoardsAndStatusLinesDrawIsKeyed) {
  const TMarkScan scan;
  EXPECT_TRUE(scan.Faults().empty()) << ::testing::PrintToString(scan.Faults());
  // The scan reaches the marks of each kind of drawing: the cells' ends and
  // middles, the glyphs, the boards' letters and the timetable's marks.
  for (const char* mark : {"+", ":", "-", "LE", "<<", "\u25C0", "\u00AB", "B", "P", "*", "Coal", "K", "IV", "-->"}) {
    EXPECT_EQ(scan.Marks().count(mark), 1u) << mark;
  }
  const TKeys keys = ReadKeys();
  EXPECT_TRUE(keys.wrong.empty()) << "keys whose text does not show their mark:\n  "
                                  << ::testing::PrintToString(keys.wrong);
  std::string unkeyed;
  for (const auto& [mark, where] : scan.Marks()) {
    if (keys.keyed.count(mark) == 0) unkeyed += "\n  \"" + mark + "\"  (" + where + ")";
  }
  EXPECT_TRUE(unkeyed.empty()) << "marks the game draws that no help page keys (data-mark):" << unkeyed;
  std::string stale;
  for (const auto& [mark, page] : keys.keyed) {
    if (scan.Marks().count(mark) == 0) stale += "\n  \"" + mark + "\"  (" + page + ")";
  }
  EXPECT_TRUE(stale.empty()) << "marks the help keys that the game does not draw:" << stale;
}

}  // namespace
