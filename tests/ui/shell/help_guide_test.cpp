// The help as a player's guide: every road of the road table is on the page
// of where each train may go, and every text the game can show the player is
// on the page of messages.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/tables/constant_tables.h"
#include "core/tables/road_table_rows.h"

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
    const std::string cells =
        "<tr><td><b>" + code + "</b></td><td>" + std::string(ScreenNames[row.Area]) + "</td>";
    EXPECT_NE(page.find(cells), std::string::npos) << "road " << road << " " << code;
  }
}

// ------------------------------------------------------- the messages

// The routines through which a text reaches the player: the status line and
// its boxes, the points messages, the questions and the fatal-error box, and
// the few local helpers that pass a text straight on to one of them.
const std::set<std::string> kShowingRoutines = {
    "ReportError",   "ReportWarning", "ReportBonus", "ShowRedStatusLine", "ShowYellowStatusLine",
    "ReportCompletionTime", "LosePoints", "GainPoints", "AskYesNo", "ShowFatalError",
    "Refuse",        "RefuseWithError", "RefuseWithWarning", "RefuseFile"};

// Variables that carry a text into a showing routine, by the file they are
// in. A call whose argument holds no quoted text must pass one of these; the
// texts given in its file to Source (the variable itself, or the table it is
// read from) count as shown.
struct TTextVariable {
  std::string file;
  std::string variable;
  std::string source;
};
const std::vector<TTextVariable> kTextVariables = {
    {"src/core/services/messages.cpp", "text", "text"},
    {"src/core/services/messages.cpp", "message", "message"},
    {"src/core/rules/scoring.cpp", "reason", "reason"},
    {"src/core/rules/forming_trains.cpp", "refusal", "refusal"},
    {"src/core/rules/forming_trains.cpp", "reason", "reason"},
    {"src/core/rules/judging.cpp", "what", "what"},
    {"src/core/rules/judging.cpp", "desc", "desc"},
    {"src/core/rules/sim_step.cpp", "where", "where"},
    {"src/core/rules/sim_step.cpp", "text", "text"},
    {"src/movement/move_validation.cpp", "reason", "reason"},
    {"src/movement/move_validation.cpp", "text", "text"},
    {"src/movement/move_validation.cpp", "line", "WrongLines"},
    {"src/movement/move_validation.cpp", "calls", "CallingRoads"},
    {"src/movement/moved_engine_rules.cpp", "working", "working"},
    {"src/movement/move_legs.cpp", "word", "word"},
    {"src/ui/commands/command_cycle.cpp", "text", "text"},
    {"src/ui/commands/command_cycle.cpp", "oneAtATime", "oneAtATime"},
    {"src/ui/files/saved_game.cpp", "why", "why"}};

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
  return sources;
}

// The string literals of a piece of code, escapes read.
std::vector<std::string> Literals(const std::string& code) {
  std::vector<std::string> found;
  for (size_t i = 0; i < code.size(); ++i) {
    if (code[i] == '\'') {
      i = code.find('\'', i + (code[i + 1] == '\\' ? 3 : 2));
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

// The argument text of the call whose opening parenthesis is at open.
std::string Arguments(const std::string& code, size_t open) {
  int depth = 0;
  for (size_t i = open; i < code.size(); ++i) {
    if (code[i] == '"') {
      for (++i; i < code.size() && code[i] != '"'; ++i) {
        if (code[i] == '\\') ++i;
      }
    } else if (code[i] == '(') {
      ++depth;
    } else if (code[i] == ')' && --depth == 0) {
      return code.substr(open + 1, i - open - 1);
    }
  }
  return "";
}

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The end of the string or character literal that starts at i.
size_t LiteralEnd(const std::string& code, size_t i) {
  const char quote = code[i];
  for (++i; i < code.size() && code[i] != quote; ++i) {
    if (code[i] == '\\') ++i;
  }
  return i;
}

struct TName {
  std::string name;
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
      names.push_back({code.substr(i, end - i), end});
      i = end - 1;
    }
  }
  return names;
}

size_t SkipBlanks(const std::string& code, size_t i) {
  while (i < code.size() && std::isspace(static_cast<unsigned char>(code[i])) != 0) ++i;
  return i;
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

// Every named text constant of the game (kSomething = "..." or = {"...", ...}).
std::map<std::string, std::vector<std::string>> TextConstants(const std::vector<TSource>& sources) {
  std::map<std::string, std::vector<std::string>> constants;
  for (const TSource& source : sources) {
    for (const TName& n : Names(source.code)) {
      if (n.name.size() < 2 || n.name[0] != 'k' || std::isupper(static_cast<unsigned char>(n.name[1])) == 0) continue;
      const std::optional<std::string> given = Given(source.code, n.end);
      if (!given) continue;
      const std::vector<std::string> texts = Literals(*given);
      if (!texts.empty()) constants[n.name] = texts;
    }
  }
  return constants;
}

struct TShownText {
  std::string text;
  std::string where;
};

// Every text the game can show: the quoted texts and named text constants in
// the arguments of every call of a showing routine, and those given to the
// text variables. A call that shows a text from nowhere the scan can follow
// is reported in unfollowed.
std::vector<TShownText> ShownTexts(std::vector<std::string>& unfollowed) {
  const std::vector<TSource> sources = GameSources();
  const auto constants = TextConstants(sources);
  std::vector<TShownText> shown;
  const auto addTexts = [&](const std::string& code, const std::string& where) {
    for (const std::string& text : Literals(code)) shown.push_back({text, where});
    for (const TName& n : Names(code)) {
      const auto constant = constants.find(n.name);
      if (constant == constants.end()) continue;
      for (const std::string& text : constant->second) shown.push_back({text, where + " " + n.name});
    }
  };
  const std::set<std::string> parameterWords = {"const", "int32_t", "bool"};
  for (const TSource& source : sources) {
    const std::string& code = source.code;
    const std::vector<TName> names = Names(code);
    for (const TName& call : names) {
      if (kShowingRoutines.count(call.name) == 0) continue;
      const size_t open = SkipBlanks(code, call.end);
      if (open >= code.size() || code[open] != '(') continue;
      const std::string args = Arguments(code, open);
      std::set<std::string> argNames;
      for (const TName& n : Names(args)) argNames.insert(n.name);
      // The routine's own declaration or definition.
      if (std::any_of(parameterWords.begin(), parameterWords.end(),
                      [&](const std::string& w) { return argNames.count(w) != 0; })) {
        continue;
      }
      const std::string where = source.name + " " + call.name;
      const size_t before = shown.size();
      addTexts(args, where);
      bool followed = shown.size() > before;
      for (const TTextVariable& v : kTextVariables) {
        if (v.file != source.name || argNames.count(v.variable) == 0) continue;
        followed = true;
        for (const TName& n : names) {
          if (n.name != v.source) continue;
          const std::optional<std::string> given = Given(code, n.end);
          if (given) addTexts(*given, where + " via " + v.source);
        }
      }
      if (!followed) unfollowed.push_back(where + "(" + args + ")");
    }
  }
  return shown;
}

TEST(MessagesPageTest, EveryTextTheGameShowsIsExplained) {
  std::vector<std::string> unfollowed;
  const std::vector<TShownText> shown = ShownTexts(unfollowed);
  EXPECT_TRUE(unfollowed.empty()) << "calls that show a text the scan cannot follow; name the variable in "
                                     "kTextVariables:\n  "
                                  << ::testing::PrintToString(unfollowed);
  // The scan finds the texts the issue names, from the first to the last.
  const auto found = [&](const std::string& text) {
    for (const TShownText& s : shown) {
      if (s.text == text) return true;
    }
    return false;
  };
  EXPECT_TRUE(found("This train calls at "));
  EXPECT_TRUE(found("Only one action at a time per section, please"));
  EXPECT_TRUE(found("shunting beyond limit of shunt"));
  EXPECT_TRUE(found("That route is not clear"));

  const std::string page =
      ReadableText(ReadWhole(fs::path(GLENVARR_SOURCE_DIR) / "resources" / "help" / "messages.html"));
  ASSERT_FALSE(page.empty());
  std::set<std::string> missing;
  for (const TShownText& s : shown) {
    std::string text = s.text;
    for (char& c : text) {
      if (c == '\r' || c == '\n') c = ' ';
    }
    text = ReadableText(text);
    text = Trimmed(text);
    if (std::none_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); })) {
      continue;
    }
    if (page.find(text) == std::string::npos) missing.insert("\"" + text + "\"  (" + s.where + ")");
  }
  std::string list;
  for (const std::string& m : missing) list += "\n  " + m;
  EXPECT_TRUE(missing.empty()) << "texts the game shows that help/messages.html does not explain:" << list;
}

}  // namespace
