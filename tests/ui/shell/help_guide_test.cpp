// The help as a player's guide: every road of the road table is on the page
// of where each train may go, every text the game can show the player is on
// the page of messages, and every mark the screens, boards and status lines
// draw is keyed on a page.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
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
#include "ui/shell/drawing_code.h"
#include "ui/shell/source_scanner.h"

namespace {

namespace fs = std::filesystem;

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
  TMessageScan() : sources_(GameSources(GLENVARR_SOURCE_DIR)), constants_(TextConstants(sources_)) {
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
    const size_t nameAt = FunctionNameStart(code, f.name, f.open);
    if (nameAt == std::string::npos) return false;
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
      if (LiteralStarts(operand, i)) {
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
// a help page, with the routine that draws it and every colour that routine
// sets for its marks. A page keys marks on an element whose text shows them:
// data-mark names the marks (blank separated, entities allowed), data-drawn
// the routines that draw them there, and data-colours the colours they are
// drawn in, each colour named in the words of the row or paragraph the key
// stands in.
//
// The marks are read routine by routine from the drawing code: the pieces of
// its literals (a literal of at most five characters is marks; in a longer
// one every piece but a word is a mark, and the words a screen or a board
// writes must be quoted on some page), its characters, the glyphs of the
// screen font, the constants and tables it names, what the routines it calls
// make of text, the marks a routine composes at run time, and the fixed
// texts of the track plans. A routine's colours are the colours it names and
// those of the colour routines it calls; the normal colours are no colour of
// a mark's. Words on the status rows in colours of their own (a hint, a
// notice) are keyed for their colours by a key with no mark that stands on
// their words, and a choice between two colours by a key naming it in
// data-when. The drawing code is found by what it does (drawing_code.h).

// Files that draw but are not read for marks, each with the reason, which
// a test holds: a folder's files by the folder.
enum TUnreadReason {
  urPlatform,  // draws what the game gives it: includes no header of the game's own rooms
};
struct TUnreadFile {
  const char* path;
  TUnreadReason reason;
};
const TUnreadFile kUnreadDrawingFiles[] = {
    {"src/platform/", urPlatform},
};

const TUnreadFile* UnreadEntry(const std::string& file) {
  for (const TUnreadFile& unread : kUnreadDrawingFiles) {
    if (file.rfind(unread.path, 0) == 0) return &unread;
  }
  return nullptr;
}

// The routines whose texts are the messages page's.
std::set<std::string> MessageRoutines() {
  std::set<std::string> names;
  for (const auto& [name, arguments] : kShowingRoutines) names.insert(name);
  return names;
}

// Files that write sentences (the info window's lines, the report, the status
// lines), whose words are not looked for on the pages; the words of a screen
// or a board must be quoted on one.
const char* const kSentenceFiles[] = {"src/ui/info/info_texts.cpp", "src/ui/info/report_screen.cpp",
                                      "src/ui/commands/road_description.cpp", "src/ui/commands/command_cycle.cpp",
                                      "src/ui/screens/main_window_texts.cpp", "src/ui/info/info_pages.cpp",
                                      // the timetable file's own lines, and its notice on the status line
                                      "src/ui/files/working_timetable.cpp"};
// Read for the colour routines and the constants the drawing uses, not for marks.
const char* const kColourAndConstantFiles[] = {"src/ui/screens/diagram_primitives.h",
                                               "src/core/services/text_screen.h"};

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
    "Image1",  // the end dialog's picture, looked up by name
    ",", "%", "min", "Any", "Due", "Pilot",  // a sentence's comma, a percentage, words of the info window
    "VORT",                     // the screen font's name, chosen, not drawn
    "GV47", ".sav",             // the program's own name for its files, and a saved game's ending
    "&Close",                   // the info window's Close button, "&" marking its key
    "DiffLevel", "SelectDay",   // the new-game dialog's choices, looked up by name
};

// How the help shows each glyph of the screen font the drawing code uses.
const std::map<unsigned char, std::string> kGlyphsAsShown = {
    {0xA2, "\u25AE"},  // a road end
    {0xA5, "\u25C0"},  // a loco facing left
    {0xA6, "\u25B6"},  // a loco facing right
    {0xAB, "\u00AB"},  // a return working, drawn by the font's own guillemet
};

// The word the help calls each colour by (a blank written "-" in
// data-colours); the normal colours, grey on black, are no mark's colour.
const std::map<std::string, std::string> kColourWords = {
    {"kRed", "red"},       {"kAlarmRed", "red"},         {"kGreen", "green"},     {"kYellow", "yellow"},
    {"kMagenta", "magenta"}, {"kPurple", "purple"},      {"kCyan", "cyan"},       {"kWhite", "white"},
    {"kBlack", "black"},   {"kSilver", "grey"},          {"kCellBarGrey", "grey"}, {"kNavy", "dark-blue"},
    {"kReachableBlue", "dark-blue"}, {"kBrown", "brown"}, {"kDarkRed", "dark-red"},
    {"HighlightedTextColour", "white"}};
const std::set<std::string> kNormalColours = {"UseNormalColours", "InfoNormalColours"};

// Routines that make a text other routines draw but whose marks are keyed
// with the routine itself: every time of the game is written by one.
const std::set<std::string> kKeyedMakers = {"FormatTimetableTime"};

// Where a mark is made in one routine and drawn by others: the marks and the
// colours ComputeRoadEndMarkers sets for the ends are drawn wherever they
// are read.
const std::map<std::string, std::string> kMarkStores = {{"RoadCellMarks", "ComputeRoadEndMarkers"},
                                                        {"RoadCellColours", "ComputeRoadEndMarkers"}};

// The marks routines compose at run time: a literal or character joined to a
// number or character the routine works out (by its routine and the literal
// joined), with the marks the player sees.
struct TComposedMark {
  std::string routine;
  std::string joined;
  std::vector<std::string> shows;
};
const std::vector<TComposedMark> kComposedMarks = {
    {"WriteCompactMiddle", " LE", {"LE2"}},             // two (or more) light engines on a compact road
    {"WriteCompactMiddle", "LE", {"LE2"}},              // two engines coming onto it
    {"DrawRoadCellTwoParts", " (", {"(", ")"}},         // the ready chain's length, "( 6)"
    {"DrawRoadCellTwoParts", ") ", {"(", ")"}},
    {"WritePortionChainSummary", ":(", {":(", "):"}},   // the portions between a chain's first and last
    {"WritePortionChainSummary", "):", {":(", "):"}},
    {"InfoWriteFormedFrom", " (", {"(", ")"}},          // a portion's length in brackets
    {"InfoWriteFormedFrom", ")", {"(", ")"}},
    {"InfoWriteFormedFrom", ") - ", {"(", ")", "-"}},
    // Digits, and numbers at the end of a sentence of the report.
    {"FormatTwoDigits", "0", {}},
    {"WriteStateDigit", "0", {}},
    {"WriteTotalLine", "Altogether", {}},
    {"WriteScoreRow", "Difficulty level:", {}},
    {"EndSession", "core was", {}},
    {"EndSession", "% of target", {}},
    {"WriteUnknownState", "0", {}},                      // "Train type 9", a state no train should have
    {"DrawRoadContentsPage", ", capacity (coaches) ", {}},  // a road's length in coaches, a number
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

// A number or a time ("20", "08.00") is read as one, not as a mark.
bool IsNumber(const std::string& token) {
  const bool digit = std::any_of(token.begin(), token.end(), [](char c) { return std::isdigit(c) != 0; });
  return digit && token.find_first_not_of("0123456789.") == std::string::npos;
}

// A word of a sentence: letters, joined by "/", "-" or "'", perhaps closed by
// a stop, perhaps in brackets ("(part)", "(63B)"); or "&", or a dash.
bool IsWord(const std::string& piece) {
  if (piece == "&" || piece == "-") return true;
  size_t begin = piece.empty() || piece[0] != '(' ? 0 : 1;
  size_t end = piece.size();
  while (end > begin && std::string(",.:;!?)").find(piece[end - 1]) != std::string::npos) --end;
  if (end <= begin || std::isalpha(static_cast<unsigned char>(piece[begin])) == 0 ||
      std::isalnum(static_cast<unsigned char>(piece[end - 1])) == 0) {
    return piece.size() > 2 && piece.front() == '(' && piece.back() == ')' &&
           std::all_of(piece.begin() + 1, piece.end() - 1, [](char c) { return std::isalnum(c) != 0; });
  }
  for (size_t i = begin; i < end; ++i) {
    const unsigned char c = static_cast<unsigned char>(piece[i]);
    if (std::isalnum(c) == 0 && c != '/' && c != '-' && c != '\'') return false;
  }
  return true;
}

// What a routine draws: its marks and the colours it sets for them.
struct TDrawing {
  std::set<std::string> marks;
  std::set<std::string> colours;
  std::set<std::string> words;  // of a longer text
  TChoices choices;
  std::string file;
};

class TMarkScan {
 public:
  TMarkScan() {
    const TDrawingCode code =
        FindDrawingCode(GameSources(GLENVARR_SOURCE_DIR), DrawingCalls(GLENVARR_SOURCE_DIR), MessageRoutines(),
                        [](const std::string& file) { return UnreadEntry(file) != nullptr; });
    drawingRoutines_ = code.routines;
    files_ = code.files;
    stores_ = code.stores;
    for (const std::string& file : code.files) Load(file, true);
    for (const char* file : kColourAndConstantFiles) {
      if (code.files.count(file) == 0) Load(file, false);
    }
    for (const TBody& body : bodies_) {
      if (!body.drawing || body.makesText || body.givesColour) continue;
      // What makes the marks a store holds, and a maker keyed with its own
      // marks, draw them.
      const bool maker = kKeyedMakers.count(body.name) != 0 ||
                         std::any_of(kMarkStores.begin(), kMarkStores.end(),
                                     [&body](const auto& store) { return store.second == body.name; });
      if (!maker && drawingRoutines_.count(body.file + " " + body.name) == 0) continue;
      std::set<std::string> marks = MarksOf(body);
      const std::set<std::string> colours = ColoursOf(body);
      // Words drawn on the status rows in colours of their own (a hint, a
      // notice, a prompt) are keyed for their colours, as marks are.
      const std::set<std::string>& words = wordsOf_[body.name];
      if (marks.empty() && (words.empty() || colours.empty() || !WritesOnStatusRows(body.code))) continue;
      TDrawing& drawing = routines_[body.name];
      drawing.words.insert(words.begin(), words.end());
      // The keys name a routine by its name alone.
      if (!drawing.file.empty() && drawing.file != body.file) {
        faults_.push_back(body.name + " draws marks in " + drawing.file + " and in " + body.file +
                          ": give the routines names of their own");
      }
      drawing.file = body.file;
      drawing.marks.insert(marks.begin(), marks.end());
      AddColours(drawing, body);
    }
    ReadTrackPlans();
    ReadTimetableNames();
    for (const TComposedMark& composed : kComposedMarks) {
      if (composedFound_.count(composed.routine + " \"" + composed.joined + "\"") == 0) {
        faults_.push_back("kComposedMarks names \"" + composed.joined + "\" in " + composed.routine +
                          ", which composes nothing there");
      }
    }
  }

  // Each word of a longer text a screen or a board draws, with where.
  const std::map<std::string, std::string>& Words() const { return words_; }
  // Each routine that draws marks, by its name.
  const std::map<std::string, TDrawing>& Routines() const { return routines_; }
  const std::vector<std::string>& Faults() const { return faults_; }
  // The files read for what they draw.
  const std::set<std::string>& Files() const { return files_; }

 private:
  struct TBody {
    std::string file;
    std::string name;
    std::string code;
    bool drawing;     // in a file that draws, not one read for its colour routines
    bool makesText;   // returns a character or a text: its marks are its callers'
    bool givesColour; // returns a colour
  };

  // Whether code writes on the status line or the hint row below it.
  static bool WritesOnStatusRows(const std::string& code) {
    for (const TName& n : Names(code)) {
      if (!IsCall(code, n)) continue;
      if (n.name == "ClearStatusLine" || n.name == "ClearMessageArea") return true;
      if (n.name != "GotoCell") continue;
      const std::vector<std::string> at = SplitTopLevel(Arguments(code, SkipBlanks(code, n.end)), ',');
      std::string row;
      for (char c : at.size() == 2 ? at[1] : "") {
        if (std::isspace(static_cast<unsigned char>(c)) == 0) row += c;
      }
      if (row == "TextScreen.ScreenRows-1" || row == "TextScreen.ScreenRows") return true;
    }
    return false;
  }

  static bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
  }

  void Load(const std::string& file, bool drawing) {
    const std::string code =
        WithoutUndrawnTexts(WithoutIncludes(WithoutComments(ReadWhole(fs::path(GLENVARR_SOURCE_DIR) / file))),
                            Platform(), MessageRoutines());
    std::vector<TFunction> top;
    for (const TFunction& f : Functions(code)) {
      if (f.name.empty() || f.close == std::string::npos) continue;
      const bool nested = std::any_of(top.begin(), top.end(), [&f](const TFunction& t) {
        return t.open < f.open && f.close < t.close;
      });
      if (!nested) top.push_back(f);
    }
    std::string outside = code;
    for (const TFunction& f : top) {
      const std::string type = ReturnType(code, f.name, f.open);
      const bool makesText = EndsWith(type, "char") || EndsWith(type, "std::string") ||
                             EndsWith(type, "std::string_view");
      bodies_.push_back({file, f.name, code.substr(f.open + 1, f.close - f.open - 1), drawing,
                         makesText && kKeyedMakers.count(f.name) == 0,
                         EndsWith(type, "Colour")});
      for (size_t i = f.open + 1; i < f.close; ++i) outside[i] = ' ';
    }
    static const std::regex colourConstant(R"(constexpr\s+Colour\s+(k\w+))");
    for (auto it = std::sregex_iterator(code.begin(), code.end(), colourConstant); it != std::sregex_iterator(); ++it) {
      colourConstants_.insert((*it)[1]);
    }
    // The file's own constants and tables, by name.
    for (const TName& n : Names(outside)) {
      const std::optional<std::string> given = Given(outside, n.end);
      if (given && (!Literals(*given).empty() || !CharLiterals(*given).empty() || n.name.find("Glyph") != std::string::npos)) {
        (drawing ? constants_[file] : constants_[""])[n.name] = *given;
      }
    }
  }

  static const TPlatformTexts& Platform() {
    static const TPlatformTexts platform = ReadPlatformTexts(GLENVARR_SOURCE_DIR);
    return platform;
  }

  const TBody* Find(const std::string& file, const std::string& name) const {
    const TBody* other = nullptr;
    for (const TBody& body : bodies_) {
      if (body.name != name) continue;
      if (body.file == file) return &body;
      if (other == nullptr) other = &body;
    }
    return other;
  }

  const std::string* Constant(const std::string& file, const std::string& name) const {
    for (const std::string& where : {file, std::string()}) {
      const auto in = constants_.find(where);
      if (in == constants_.end()) continue;
      if (const auto it = in->second.find(name); it != in->second.end()) return &it->second;
    }
    return nullptr;
  }

  void AddGlyph(unsigned char c, const std::string& where, std::set<std::string>& marks) {
    const auto shown = kGlyphsAsShown.find(c);
    if (shown == kGlyphsAsShown.end()) {
      faults_.push_back(where + " draws character " + std::to_string(c) +
                        " of the screen font: say in kGlyphsAsShown how the help shows it");
    } else {
      marks.insert(shown->second);
    }
  }

  // The marks of a literal; the words of a longer one are kept to be quoted.
  void AddLiteral(const std::string& file, const std::string& literal, const std::string& where,
                  std::set<std::string>& marks, bool quoted) {
    bool glyphs = false;
    for (char c : literal) {
      if (static_cast<unsigned char>(c) >= 0x80) {
        AddGlyph(static_cast<unsigned char>(c), where, marks);
        glyphs = true;
      }
    }
    const std::string text = Trimmed(literal);
    if (glyphs || text.empty()) return;
    for (const std::string& piece : BlankSeparated(text)) {
      if (kReadAsWords.count(piece) != 0 || IsNumber(piece)) continue;
      if (text.size() <= 5 || !IsWord(piece)) {
        marks.insert(piece);
        continue;
      }
      wordsOf_[where].insert(piece);
      if (quoted &&
          std::find(std::begin(kSentenceFiles), std::end(kSentenceFiles), file) == std::end(kSentenceFiles)) {
        words_.emplace(piece, file + " " + where);
      }
    }
  }

  void AddCharacters(const std::string& code, const std::string& where, std::set<std::string>& marks) {
    for (unsigned char c : CharLiterals(code)) {
      if (c >= 0x80) {
        AddGlyph(c, where, marks);
      } else if (std::isgraph(c) != 0 && std::isdigit(c) == 0) {
        const std::string piece(1, static_cast<char>(c));
        if (kReadAsWords.count(piece) == 0) marks.insert(piece);
      }
    }
  }

  // A literal or character joined to a number or a character worked out at
  // run time: the routine composes a mark, which kComposedMarks must name.
  void FindComposed(const TBody& body, std::set<std::string>& marks) {
    const std::string& code = body.code;
    std::vector<std::string> joined;
    static const std::regex numberMaker(R"(\b(std::to_string|RightAligned|FormatTwoDigits)\s*\()");
    for (auto it = std::sregex_iterator(code.begin(), code.end(), numberMaker); it != std::sregex_iterator(); ++it) {
      const size_t start = static_cast<size_t>(it->position(0));
      const size_t close = Closing(code, start + static_cast<size_t>(it->length(0)) - 1);
      if (close == std::string::npos) continue;
      // Before: "literal" + number, the literal not ending in a blank.
      size_t i = start;
      while (i > 0 && std::isspace(static_cast<unsigned char>(code[i - 1])) != 0) --i;
      if (i > 0 && code[i - 1] == '+') {
        size_t j = i - 1;
        while (j > 0 && std::isspace(static_cast<unsigned char>(code[j - 1])) != 0) --j;
        if (j > 1 && code[j - 1] == '"') {
          const size_t open = code.rfind('"', j - 2);
          const std::string literal = Literals(code.substr(open, j - open))[0];
          if (!literal.empty() && literal.back() != ' ') joined.push_back(literal);
        }
      }
      // After: number + "literal", the literal not starting with a blank.
      size_t k = SkipBlanks(code, close + 1);
      if (k < code.size() && code[k] == '+') {
        k = SkipBlanks(code, k + 1);
        if (k < code.size() && code[k] == '"') {
          const std::string literal = Literals(code.substr(k, LiteralEnd(code, k) - k + 1))[0];
          if (!literal.empty() && literal.front() != ' ') joined.push_back(literal);
        }
      }
    }
    // A character worked out by arithmetic, or repeated a worked-out number of times.
    static const std::regex charArithmetic(R"('(\\.|[^'\\])'\s*[-+][^=+])");
    for (auto it = std::sregex_iterator(code.begin(), code.end(), charArithmetic); it != std::sregex_iterator(); ++it) {
      joined.push_back((*it)[1]);
    }
    static const std::regex repeated(R"re(std::string\s*\(\s*([^,()"]+),\s*'(\\.|[^'\\])'\s*\))re");
    for (auto it = std::sregex_iterator(code.begin(), code.end(), repeated); it != std::sregex_iterator(); ++it) {
      if (Trimmed((*it)[1]) != "1") joined.push_back((*it)[2]);
    }
    for (const std::string& literal : joined) {
      const std::string key = body.name + " \"" + literal + "\"";
      composedFound_.insert(key);
      const auto named = std::find_if(kComposedMarks.begin(), kComposedMarks.end(), [&](const TComposedMark& c) {
        return c.routine == body.name && c.joined == literal;
      });
      if (named == kComposedMarks.end()) {
        faults_.push_back(body.file + " " + body.name + " composes a mark at run time from \"" + literal +
                          "\": name the marks it shows in kComposedMarks");
        continue;
      }
      marks.insert(named->shows.begin(), named->shows.end());
    }
  }

  // The marks a piece of code draws or hands on, read in file.
  std::set<std::string> MarksOfCode(const std::string& file, const std::string& code, const std::string& where,
                                    bool quoted = true) {
    std::set<std::string> marks;
    for (const std::string& literal : Literals(code)) AddLiteral(file, literal, where, marks, quoted);
    AddCharacters(code, where, marks);
    static const std::map<std::string, std::vector<std::string>> tables = MarkTables();
    for (const TName& n : Names(code)) {
      const size_t after = SkipBlanks(code, n.end);
      const bool call = after < code.size() && code[after] == '(';
      if (n.name.find("Letter") != std::string::npos || n.name.find("Abbrev") != std::string::npos) {
        const auto table = tables.find(n.name);
        if (table == tables.end()) {
          faults_.push_back(where + " draws from " + n.name + ": name its entries in MarkTables");
        } else {
          marks.insert(table->second.begin(), table->second.end());
        }
        continue;
      }
      const bool object = after < code.size() && (code[after] == '.' || code.compare(after, 2, "->") == 0);
      if (const auto store = stores_.find(n.name); store != stores_.end() && IsMember(code, n) && !call && !object) {
        if (asked_.insert("." + n.name).second) {
          for (const TDrawingCode::TGiven& given : store->second) {
            const std::set<std::string> made = MarksOfCode(given.file, given.expression, where);
            marks.insert(made.begin(), made.end());
          }
          asked_.erase("." + n.name);
        }
        continue;
      }
      if (const auto store = kMarkStores.find(n.name); store != kMarkStores.end()) {
        if (const TBody* maker = Find(file, store->second); maker != nullptr && maker->name != where) {
          const std::set<std::string> made = MarksOf(*maker);
          marks.insert(made.begin(), made.end());
        }
        continue;
      }
      if (call) {
        const TBody* callee = Find(file, n.name);
        if (callee != nullptr && callee->makesText) {
          const std::set<std::string> made = MarksOf(*callee);
          marks.insert(made.begin(), made.end());
        }
        continue;
      }
      if (const std::string* value = Constant(file, n.name); value != nullptr && asked_.insert(n.name).second) {
        // A table of texts holds names (keys, places), not words to quote.
        const std::set<std::string> made = MarksOfCode(file, *value, where, false);
        marks.insert(made.begin(), made.end());
        asked_.erase(n.name);
      }
    }
    return marks;
  }

  std::set<std::string> MarksOf(const TBody& body) {
    const std::string key = body.file + " " + body.name;
    if (const auto known = marksOf_.find(key); known != marksOf_.end()) return known->second;
    marksOf_[key] = {};  // a routine that reaches itself adds nothing more
    std::set<std::string> marks = MarksOfCode(body.file, body.code, body.name);
    FindComposed(body, marks);
    marksOf_[key] = marks;
    return marks;
  }

  // The colours a routine sets: those it names, and those of what it calls
  // that writes no text of its own (colour rules, helpers) or sets the
  // colours of the ends.
  std::set<std::string> ColoursOf(const TBody& body) {
    const std::string key = body.file + " " + body.name;
    if (const auto known = coloursOf_.find(key); known != coloursOf_.end()) return known->second;
    coloursOf_[key] = {};
    std::set<std::string> colours;
    if (kNormalColours.count(body.name) != 0) return colours;
    // The colour a track line is drawn in is the track's, keyed with the track.
    const std::string line = "WriteLineCells";
    std::string code = body.code;
    for (size_t at = code.find(line + "("); at != std::string::npos; at = code.find(line + "(", at + 1)) {
      const size_t close = Closing(code, at + line.size());
      if (close != std::string::npos) code.replace(at, close - at, close - at, ' ');
    }
    for (const TName& n : Names(code)) {
      if (const auto word = kColourWords.find(n.name); word != kColourWords.end()) {
        colours.insert(word->second);
        continue;
      }
      if (kNormalColours.count(n.name) != 0) continue;
      const TBody* callee = nullptr;
      if (const auto store = kMarkStores.find(n.name); store != kMarkStores.end()) {
        callee = Find(body.file, store->second);
      } else if (SkipBlanks(code, n.end) < code.size() && code[SkipBlanks(code, n.end)] == '(') {
        callee = Find(body.file, n.name);
        // A routine that writes text of its own is keyed with its own marks.
        if (callee != nullptr && callee->drawing && !callee->makesText && !callee->givesColour &&
            (!MarksOf(*callee).empty() || !Literals(callee->code).empty())) {
          callee = nullptr;
        }
      }
      if (callee == nullptr || callee == &body) continue;
      const std::set<std::string> more = ColoursOf(*callee);
      colours.insert(more.begin(), more.end());
      const TChoices& chosen = choicesOf_[callee->file + " " + callee->name];
      for (const auto& [when, pair] : chosen) choicesOf_[key][when].insert(pair.begin(), pair.end());
    }
    for (const auto& [when, pair] : ColourChoices(code, kColourWords)) {
      choicesOf_[key][when].insert(pair.begin(), pair.end());
    }
    // A colour the help has no word for would be no colour at all here.
    for (const TName& n : Names(body.code)) {
      if (colourConstants_.count(n.name) != 0 && kColourWords.count(n.name) == 0) {
        faults_.push_back(body.file + " " + body.name + " sets " + n.name +
                          ": say in kColourWords what the help calls it");
      }
    }
    if (body.drawing && std::regex_search(body.code, std::regex(R"(\bColour\s*\{|\bRgb\s*\()"))) {
      faults_.push_back(body.file + " " + body.name + " makes a colour in place: name it, and say in kColourWords "
                        "what the help calls it");
    }
    coloursOf_[key] = colours;
    return colours;
  }

  // The colours a routine sets, and the choices between them it makes.
  void AddColours(TDrawing& drawing, const TBody& body) {
    const std::set<std::string> colours = ColoursOf(body);
    drawing.colours.insert(colours.begin(), colours.end());
    for (const auto& [when, pair] : choicesOf_[body.file + " " + body.name]) {
      drawing.choices[when].insert(pair.begin(), pair.end());
    }
  }

  // A plan's text is marks: the edge marks, arrows and road markers whole;
  // of the fixed texts (labels), a single character (an arrowhead "A" over a
  // line's end) and every piece but a word of a place name.
  void AddPlanText(const std::string& routine, std::string_view text, bool labels) {
    std::set<std::string> marks;
    for (const std::string& piece : BlankSeparated(std::string(text))) {
      if (labels && (piece.size() > 1 || piece == "&") && IsWord(piece)) continue;
      if (kReadAsWords.count(piece) == 0 && !IsNumber(piece)) marks.insert(piece);
    }
    if (marks.empty()) return;
    TDrawing& drawing = routines_[routine];
    drawing.marks.insert(marks.begin(), marks.end());
    if (const TBody* body = Find("src/ui/screens/diagram_screens.cpp", routine); body != nullptr) {
      drawing.file = body->file;
      AddColours(drawing, *body);
    } else {
      faults_.push_back("no routine " + routine + " draws the track plans' texts");
    }
  }

  // The track plans' texts, drawn by the routine of their kind.
  void ReadTrackPlans() {
    for (const TAreaPlan* plan : {&NorthPlan(), &MiddlePlan(), &SouthPlan(), &JunctionPlan(), &CollieriesPlan()}) {
      for (const TTrackPiece& piece : plan->Track) {
        if (piece.Kind == tpEdgeMark || piece.Kind == tpArrow) AddPlanText("DrawTrackPiece", piece.Text, false);
      }
      for (const TRoadCell& cell : plan->Cells) {
        if (cell.Form == rcRoadMarker) AddPlanText("WriteRoadMarker", cell.Text, false);
        if (cell.Form == rcArrivalLabel) AddPlanText("WriteArrivalLabel", cell.Text, false);
      }
      for (const TScreenText& text : plan->Texts) {
        // A staff label is written from the staff's state; the plan only keeps its cells.
        if (text.Kind != stStaffLabel) AddPlanText("WriteFixedTexts", text.Text, true);
      }
    }
  }

  // A mark the timetable sets in front of a destination or an origin; the
  // boards draw it as the name's first character.
  void AddLeadingMark(std::string_view name) {
    if (!name.empty() && std::isalnum(static_cast<unsigned char>(name[0])) == 0 && name[0] != ' ') {
      routines_["timetable"].marks.insert(std::string(1, name[0]));
      routines_["timetable"].file = "the timetable's names";
    }
  }

  void ReadTimetableNames() {
    for (const auto rows : {std::span<const TDepartureRow>(WeekdayDepartureRows),
                            std::span<const TDepartureRow>(SaturdayDepartureRows),
                            std::span<const TDepartureRow>(SundayDepartureRows)}) {
      for (const TDepartureRow& row : rows) AddLeadingMark(row.DestName);
    }
    for (std::string_view text : DefaultDestinationTexts) AddLeadingMark(text);
    for (const auto& rows : {WeekdayArrivalRows, SaturdayArrivalRows, SundayArrivalRows}) {
      for (const TArrivalRow& row : rows) AddLeadingMark(row.OriginText);
    }
    for (const TOriginTextRow& row : DefaultOriginTexts) AddLeadingMark(row.Text);
  }

  std::vector<TBody> bodies_;
  std::set<std::string> files_;
  std::set<std::string> drawingRoutines_;
  std::map<std::string, std::set<std::string>> wordsOf_;  // by routine
  std::map<std::string, std::vector<TDrawingCode::TGiven>> stores_;
  std::map<std::string, std::map<std::string, std::string>> constants_;  // by file; "" the shared ones
  std::map<std::string, std::set<std::string>> marksOf_;
  std::map<std::string, std::set<std::string>> coloursOf_;
  std::map<std::string, TChoices> choicesOf_;  // by "file routine", filled with coloursOf_
  std::set<std::string> asked_;
  std::set<std::string> composedFound_;
  std::set<std::string> colourConstants_;
  std::map<std::string, TDrawing> routines_;
  std::map<std::string, std::string> words_;
  std::vector<std::string> faults_;
};

// One key of a help page: the marks, the routines and the colours it names.
struct TKey {
  std::string page;
  std::vector<std::string> marks;
  std::set<std::string> drawn;
  std::set<std::string> colours;
  std::string when;  // the choice of colours it keys, by the names its condition reads
  std::string shown;  // the element's text
};

// The keys of the help's pages; wrong is every key whose element does not
// show a mark it keys, names no routine, or names a colour its row or
// paragraph does not.
struct TKeys {
  std::vector<TKey> keys;
  std::vector<std::string> wrong;
  std::string text;  // every page as the player reads it
};

std::string Attribute(const std::string& attributes, const std::string& name) {
  const std::regex attribute("\\b" + name + "=\"([^\"]*)\"");
  std::smatch m;
  return std::regex_search(attributes, m, attribute) ? std::string(m[1]) : std::string();
}

// The row, list item or paragraph a key stands in, as the player reads it.
std::string KeyBlock(const std::string& html, size_t at) {
  size_t start = 0;
  std::string close;
  for (const auto& [open, end] : {std::pair<const char*, const char*>{"<tr", "</tr>"}, {"<li", "</li>"}, {"<p", "</p>"}}) {
    const size_t found = html.rfind(open, at);
    if (found != std::string::npos && found >= start) {
      start = found;
      close = end;
    }
  }
  const size_t end = close.empty() ? std::string::npos : html.find(close, at);
  return ReadableText(html.substr(start, end == std::string::npos ? std::string::npos : end - start));
}

TKeys ReadKeys() {
  TKeys keys;
  const std::regex key(R"re(<\w+([^>]*\bdata-mark="[^"]*"[^>]*)>([^<]*))re");
  for (const auto& entry : fs::directory_iterator(fs::path(GLENVARR_SOURCE_DIR) / "resources" / "help")) {
    if (entry.path().extension() != ".html") continue;
    const std::string page = entry.path().filename().string();
    const std::string html = ReadWhole(entry.path());
    keys.text += ReadableText(html) + "\n";
    for (auto it = std::sregex_iterator(html.begin(), html.end(), key); it != std::sregex_iterator(); ++it) {
      const std::string attributes = (*it)[1];
      const std::string shown = EntitiesRead((*it)[2]);
      TKey k{page, BlankSeparated(EntitiesRead(Attribute(attributes, "data-mark"))), {}, {}, "", shown};
      for (const std::string& routine : BlankSeparated(Attribute(attributes, "data-drawn"))) k.drawn.insert(routine);
      for (const std::string& name : BlankSeparated(Attribute(attributes, "data-when"))) {
        k.when += (k.when.empty() ? "" : " ") + name;
      }
      const std::string block = KeyBlock(html, static_cast<size_t>(it->position(0)));
      for (const std::string& colour : BlankSeparated(Attribute(attributes, "data-colours"))) {
        k.colours.insert(colour);
        std::string word = colour;
        std::replace(word.begin(), word.end(), '-', ' ');
        if (block.find(word) == std::string::npos) {
          keys.wrong.push_back(page + ": data-colours \"" + colour + "\" on \"" + shown +
                               "\", a colour its row or paragraph does not name");
        }
      }
      for (const std::string& mark : k.marks) {
        if (shown.find(mark) == std::string::npos) {
          keys.wrong.push_back(page + ": data-mark \"" + mark + "\" on \"" + shown + "\"");
        }
      }
      if (k.drawn.empty()) keys.wrong.push_back(page + ": the key of \"" + shown + "\" names no routine in data-drawn");
      keys.keys.push_back(k);
    }
  }
  return keys;
}

bool Keys(const TKey& key, const std::string& routine, const std::string& mark) {
  return key.drawn.count(routine) != 0 && std::find(key.marks.begin(), key.marks.end(), mark) != key.marks.end();
}

TEST(MarksKeyTest, EveryMarkTheGameDrawsIsKeyedWithItsRoutineAndColours) {
  const TMarkScan scan;
  EXPECT_TRUE(scan.Faults().empty()) << ::testing::PrintToString(scan.Faults());
  const auto& routines = scan.Routines();
  // The scan reaches the marks of each kind of drawing: the cells' ends and
  // middles, the glyphs, the boards' letters, the marks made at run time,
  // the engine tags of the info window, the track plans and the timetable.
  const std::pair<const char*, const char*> reached[] = {
      {"WriteStatusCouplingSign", "+"}, {"DrawRoadCellTwoParts", ":"}, {"WriteCompactMiddle", "LE"},
      {"WriteCompactMiddle", "LE2"},    {"WriteCompactOnTheMove", "<<"}, {"WriteMark", "\u25C0"},
      {"WriteLocoTag", "\u25B6"},      {"WriteLocoTag", "o"},           {"DrawTrackPiece", "><"},
      {"WriteArrivalLabel", "<LA"},    {"WriteRoadMarker", "STT"},      {"timetable", "*"},
      {"WriteLocoDirectionMark", "-->"}, {"InfoWritePortionLine", "("}, {"WriteCouplingMark", "+"},
      {"WriteArrivalOpening", "("},      {"ShowStatusPanel", "x"}};
  for (const auto& [routine, mark] : reached) {
    const auto drawing = routines.find(routine);
    EXPECT_TRUE(drawing != routines.end() && drawing->second.marks.count(mark) != 0) << routine << " " << mark;
  }
  // ... the drawing files found by what they do (the start screen, the
  // notices, the options dialog, the hints given in another file), the words
  // of a hint with the routine that draws it, and the choices of colours.
  for (const char* file : {"src/ui/shell/start_screen.cpp", "src/ui/files/saved_game.cpp",
                           "src/ui/files/working_timetable.cpp", "src/ui/files/game_dialogs.cpp",
                           "src/ui/commands/key_commands.cpp", "src/ui/info/info_pages.cpp"}) {
    EXPECT_EQ(scan.Files().count(file), 1u) << file;
  }
  const auto hint = routines.find("WriteHint");
  EXPECT_TRUE(hint != routines.end() && hint->second.words.count("Banker") != 0 &&
              hint->second.colours.count("yellow") != 0);
  for (const auto& [routine, when] : {std::pair<const char*, const char*>{"WriteStatusArrival", "type"},
                                      {"WriteArrivalLabel", "CarriesPassengers"},  // a plan's text's routine
                                      {"WriteLocoTag", "LocoServiceTimer"}}) {      // in a colour rule it calls
    const auto drawing = routines.find(routine);
    EXPECT_TRUE(drawing != routines.end() && drawing->second.choices.count(when) != 0) << routine << " " << when;
  }
  const TKeys keys = ReadKeys();
  EXPECT_TRUE(keys.wrong.empty()) << "keys that do not show what they key:\n  "
                                  << ::testing::PrintToString(keys.wrong);
  std::string unkeyed;
  std::string uncoloured;
  for (const auto& [routine, drawing] : routines) {
    for (const std::string& mark : drawing.marks) {
      const bool keyed = std::any_of(keys.keys.begin(), keys.keys.end(),
                                     [&](const TKey& k) { return Keys(k, routine, mark); });
      if (!keyed) unkeyed += "\n  \"" + mark + "\"  (" + drawing.file + " " + routine + ")";
    }
    for (const std::string& colour : drawing.colours) {
      const bool keyed = std::any_of(keys.keys.begin(), keys.keys.end(), [&](const TKey& k) {
        return k.drawn.count(routine) != 0 && k.colours.count(colour) != 0;
      });
      if (!keyed) uncoloured += "\n  " + colour + "  (" + drawing.file + " " + routine + ")";
    }
  }
  EXPECT_TRUE(unkeyed.empty()) << "marks no help page keys with the routine that draws them "
                                  "(data-mark, data-drawn):" << unkeyed;
  EXPECT_TRUE(uncoloured.empty()) << "colours a routine sets for its marks that no key of its marks names "
                                     "(data-colours):" << uncoloured;
  // A colour chosen by a condition means what the condition asks there: each
  // choice is keyed with both its colours, the key's row saying what each
  // means, so that a keyed colour given a new meaning fails until it is keyed.
  std::string unchosen;
  for (const auto& [routine, drawing] : routines) {
    for (const auto& [when, colours] : drawing.choices) {
      const bool keyed = std::any_of(keys.keys.begin(), keys.keys.end(), [&](const TKey& k) {
        return k.drawn.count(routine) != 0 && k.when == when &&
               std::includes(k.colours.begin(), k.colours.end(), colours.begin(), colours.end());
      });
      if (!keyed) {
        unchosen += "\n  data-when=\"" + when + "\" " + ::testing::PrintToString(colours) + "  (" + drawing.file + " " +
                    routine + ")";
      }
    }
  }
  EXPECT_TRUE(unchosen.empty()) << "choices between two colours no key names with the routine, the names its "
                                   "condition reads (data-when) and both colours:" << unchosen;
  // A key of words alone (a hint, a notice) stands on words its routine draws.
  std::string wordless;
  for (const TKey& key : keys.keys) {
    if (!key.marks.empty()) continue;
    const bool shows = std::any_of(key.drawn.begin(), key.drawn.end(), [&](const std::string& routine) {
      const auto drawing = routines.find(routine);
      return drawing != routines.end() &&
             std::any_of(drawing->second.words.begin(), drawing->second.words.end(),
                         [&](const std::string& word) { return key.shown.find(word) != std::string::npos; });
    });
    if (!shows) wordless += "\n  \"" + key.shown + "\"  (" + key.page + ")";
  }
  EXPECT_TRUE(wordless.empty()) << "keys with no mark that show no word of the routines they name:" << wordless;
  std::string stale;
  for (const TKey& key : keys.keys) {
    const auto drawnBy = [&](const auto& has) {
      return std::any_of(key.drawn.begin(), key.drawn.end(), [&](const std::string& routine) {
        const auto drawing = routines.find(routine);
        return drawing != routines.end() && has(drawing->second);
      });
    };
    for (const std::string& mark : key.marks) {
      if (!drawnBy([&](const TDrawing& d) { return d.marks.count(mark) != 0; })) {
        stale += "\n  \"" + mark + "\"  (" + key.page + ")";
      }
    }
    for (const std::string& colour : key.colours) {
      if (!drawnBy([&](const TDrawing& d) { return d.colours.count(colour) != 0; })) {
        stale += "\n  " + colour + "  (" + key.page + ")";
      }
    }
    if (!key.when.empty() && !drawnBy([&](const TDrawing& d) { return d.choices.count(key.when) != 0; })) {
      stale += "\n  data-when=\"" + key.when + "\"  (" + key.page + ")";
    }
  }
  EXPECT_TRUE(stale.empty()) << "marks and colours the help keys that the routines it names do not draw:" << stale;
  // A longer text's words are quoted where the page explains them.
  std::string unquoted;
  for (const auto& [word, where] : scan.Words()) {
    if (keys.text.find(word) == std::string::npos) unquoted += "\n  \"" + word + "\"  (" + where + ")";
  }
  EXPECT_TRUE(unquoted.empty()) << "words a screen or a board draws that no help page quotes:" << unquoted;
}

TEST(MarksKeyTest, TheDrawingFilesLeftUnreadAreLeftForTheirReason) {
  const std::regex gameHeader(R"re(#include\s+"(core|daydata|movement|ui)/)re");
  for (const TUnreadFile& unread : kUnreadDrawingFiles) {
    SCOPED_TRACE(unread.path);
    bool any = false;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(GLENVARR_SOURCE_DIR) / unread.path)) {
      if (!entry.is_regular_file()) continue;
      any = true;
      switch (unread.reason) {
        case urPlatform:
          EXPECT_FALSE(std::regex_search(ReadWhole(entry.path()), gameHeader))
              << entry.path() << " sees the game's own code, so it may draw the game's own marks: read it";
          break;
      }
    }
    EXPECT_TRUE(any) << "no file is left unread here: take the entry out";
  }
}

}  // namespace
