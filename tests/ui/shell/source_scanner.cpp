/*
 * Lexical helpers that pick texts, names, bracketed spans and function bodies out of C++ source
 * held in a string. Each scanner walks the string by index and, wherever LiteralStarts sees a
 * quote that opens a literal, jumps to LiteralEnd, so quotes, brackets, comment marks and
 * semicolons inside literals are never read as code. Only WithoutComments recognises comments, and
 * GameSources strips them from each file as it reads it. Functions builds on Closing,
 * SplitTopLevel and Names. Positions in and out are indices into the caller's string, with npos or
 * the string's size meaning not found.
 */
#include "ui/shell/source_scanner.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

// Opened in binary mode, so line ends, "\r\n" included, reach the scanners untranslated.
std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Only spaces, '\r' and '\n' are cut, and tabs stay; text made of nothing but those gives "". For
// example "  int \r\n" gives "int".
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \r\n");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \r\n") - first + 1);
}

// The cast keeps chars above 127 from reaching isalnum as negative values, which it does not
// accept.
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

size_t SkipBlanks(const std::string& code, size_t i) {
  while (i < code.size() && std::isspace(static_cast<unsigned char>(code[i])) != 0) ++i;
  return i;
}

namespace {

// The name or number that ends just before i, digit separators taken in.
std::string TokenBefore(const std::string& code, size_t i) {
  size_t start = i;
  while (start > 0 && (IsNameChar(code[start - 1]) || code[start - 1] == '\'')) --start;
  return code.substr(start, i - start);
}

// Raw only when the whole token before the quote is a raw prefix: xR"..." gives the token xR and
// is read as an ordinary string.
bool IsRawStringStart(const std::string& code, size_t i) {
  if (code[i] != '"') return false;
  const std::string prefix = TokenBefore(code, i);
  return prefix == "R" || prefix == "u8R" || prefix == "uR" || prefix == "UR" || prefix == "LR";
}

bool IsLiteralPrefix(const std::string& name) {
  // Both raw and plain prefixes are listed, so Names can drop the prefix word of any prefixed
  // literal.
  for (const char* prefix : {"R", "u8R", "uR", "UR", "LR", "u8", "u", "U", "L"}) {
    if (name == prefix) return true;
  }
  return false;
}

// The raw string whose opening quote is at i: where its text starts and
// ends, and its closing quote.
struct TRawString {
  // Index just after the '(' that ends the opening delimiter.
  size_t start;
  // Index of the ')' that begins the closing delimiter, so the text is [start, end).
  size_t end;
  // Index of the raw string's last quote, which LiteralEnd returns.
  size_t close;
};
// Example: for R"x(a)x" with its quote at 1, the delimiter is x and closing is )x"; end is 5 and
// close is 5 + 3 - 1 = 7, the final quote.
TRawString RawString(const std::string& code, size_t i) {
  const size_t open = code.find('(', i);
  // With no '(' the whole rest counts as the literal, so callers skip to the end.
  if (open == std::string::npos) return {code.size(), code.size(), code.size()};
  // Built by appending: g++ 12's optimiser misreads ")" + substr(...) as an
  // overlapping copy and warns.
  std::string closing(1, ')');
  closing.append(code, i + 1, open - i - 1).push_back('"');
  const size_t end = code.find(closing, open + 1);
  // An unclosed raw string runs to the end of the code.
  if (end == std::string::npos) return {open + 1, code.size(), code.size()};
  return {open + 1, end, end + closing.size() - 1};
}

}  // namespace

bool LiteralStarts(const std::string& code, size_t i) {
  if (i >= code.size()) return false;
  if (code[i] == '"') return true;
  if (code[i] != '\'') return false;
  // A quote inside a number is a digit separator.
  const std::string before = TokenBefore(code, i);
  // Callers jump over whole literals, so only opening quotes reach this test. 999'999 and 0xFF'FF
  // give tokens starting with a digit, so they are separators; L'f' gives L, and '\'' after a
  // blank gives nothing, so both open literals.
  return before.empty() || std::isdigit(static_cast<unsigned char>(before[0])) == 0;
}

size_t LiteralEnd(const std::string& code, size_t i) {
  // Raw strings are checked first because they have no escapes and may hold bare quotes, as in
  // R"(a "b")".
  if (IsRawStringStart(code, i)) return RawString(code, i).close;
  const char quote = code[i];
  for (++i; i < code.size() && code[i] != quote; ++i) {
    if (code[i] == '\\') ++i;
  }
  // An unclosed literal, or one ending in a lone backslash that pushes i past the end, gives
  // code.size().
  return std::min(i, code.size());
}

std::string WithoutComments(const std::string& code) {
  std::string out;
  for (size_t i = 0; i < code.size(); ++i) {
    if (LiteralStarts(code, i)) {
      const size_t end = LiteralEnd(code, i);
      // The literal goes in whole, closing quote included; an unclosed one copies the rest.
      out += code.substr(i, end - i + 1);
      i = end;
    } else if (code.compare(i, 2, "//") == 0) {
      // The comment is dropped up to its newline, which is kept; the loop's ++i steps past it.
      i = code.find('\n', i);
      if (i == std::string::npos) break;
      out += '\n';
    } else if (code.compare(i, 2, "/*") == 0) {
      i = code.find("*/", i + 2);
      if (i == std::string::npos) break;
      ++i;
    } else {
      out += code[i];
    }
  }
  return out;
}

std::string WithoutIncludes(const std::string& code) {
  std::string out;
  std::istringstream in(code);
  for (std::string line; std::getline(in, line);) {
    // rfind at 0 is a starts-with test: only lines beginning with "#include" in the first column
    // go, and each kept line ends in "\n", the last one included.
    if (line.rfind("#include", 0) != 0) out += line + "\n";
  }
  return out;
}

std::vector<std::string> Literals(const std::string& code) {
  std::vector<std::string> found;
  for (size_t i = 0; i < code.size(); ++i) {
    if (!LiteralStarts(code, i)) continue;
    // Character literals are skipped whole, so the quote in '"' opens no text.
    if (code[i] == '\'') {
      i = LiteralEnd(code, i);
      continue;
    }
    // The prefix letters were passed as plain characters; the raw check looks back from the quote.
    if (IsRawStringStart(code, i)) {
      const TRawString raw = RawString(code, i);
      found.push_back(code.substr(raw.start, raw.end - raw.start));
      i = raw.close;
      continue;
    }
    std::string text;
    for (++i; i < code.size() && code[i] != '"'; ++i) {
      if (code[i] == '\\' && i + 1 < code.size()) {
        ++i;
        text += code[i] == 'n' ? '\n' : code[i] == 'r' ? '\r' : code[i];
      } else {
        text += code[i];
      }
    }
    // Adjacent literals stay separate entries; i is left on the closing quote, which the loop
    // steps past.
    found.push_back(text);
  }
  return found;
}

std::vector<unsigned char> CharLiterals(const std::string& code) {
  std::vector<unsigned char> found;
  for (size_t i = 0; i < code.size(); ++i) {
    if (!LiteralStarts(code, i)) continue;
    const size_t end = LiteralEnd(code, i);
    if (code[i] == '"') {
      i = end;
      continue;
    }
    // The body is the text between the quotes, escapes unread.
    const std::string body = code.substr(i + 1, end - i - 1);
    i = end;
    // Only two forms are kept: a single character, and \x with hex digits, where \xA5 gives 0xA5;
    // others such as '\n' or '\'' add nothing.
    if (body.size() == 1) {
      found.push_back(static_cast<unsigned char>(body[0]));
    } else if (body.size() > 2 && body[0] == '\\' && body[1] == 'x') {
      found.push_back(static_cast<unsigned char>(std::stoi(body.substr(2), nullptr, 16)));
    }
  }
  return found;
}

size_t Closing(const std::string& code, size_t open) {
  const char opening = code[open];
  // Only the kind of bracket at open is counted and the others are ignored; any opening other than
  // ( or [ is matched with }.
  const char closing = opening == '(' ? ')' : opening == '[' ? ']' : '}';
  // Depth starts at 0 and the bracket at open raises it to 1, so the matching close brings it back
  // to 0; brackets in literals are skipped, and an unbalanced span gives npos.
  int depth = 0;
  for (size_t i = open; i < code.size(); ++i) {
    if (LiteralStarts(code, i)) {
      i = LiteralEnd(code, i);
    } else if (code[i] == opening) {
      ++depth;
    } else if (code[i] == closing && --depth == 0) {
      return i;
    }
  }
  return std::string::npos;
}

std::string Arguments(const std::string& code, size_t open) {
  const size_t close = Closing(code, open);
  // Empty both for an empty argument list and for a call that never closes.
  return close == std::string::npos ? "" : code.substr(open + 1, close - open - 1);
}

std::vector<std::string> SplitTopLevel(const std::string& text, char separator) {
  // Starts with one empty part, so empty text gives one empty part and a separator at the end
  // gives a trailing empty one.
  std::vector<std::string> parts(1);
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (LiteralStarts(text, i)) {
      const size_t end = LiteralEnd(text, i);
      // Literals join the current part whole, so a separator inside one never splits.
      parts.back() += text.substr(i, end - i + 1);
      i = end;
      continue;
    }
    // All three kinds of bracket share one depth.
    if (c == '(' || c == '[' || c == '{') ++depth;
    if (c == ')' || c == ']' || c == '}') --depth;
    // A '+' splits only when no '+' or '=' follows it and no '+' precedes it: in i++ + ++j only
    // the lone '+' at index 4 does, giving "i++ " and " ++j". Separators themselves are dropped.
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

std::vector<TName> Names(const std::string& code) {
  std::vector<TName> names;
  for (size_t i = 0; i < code.size(); ++i) {
    if (LiteralStarts(code, i)) {
      i = LiteralEnd(code, i);
    } else if (IsNameChar(code[i]) && (i == 0 || !IsNameChar(code[i - 1]))) {
      size_t end = i;
      while (end < code.size() && IsNameChar(code[end])) ++end;
      const std::string name = code.substr(i, end - i);
      // A literal prefix standing right before a quote, such as u8 in u8"z", is no name; the
      // literal is skipped at the next step.
      const bool prefix = end < code.size() && (code[end] == '"' || code[end] == '\'') && IsLiteralPrefix(name);
      if (std::isdigit(static_cast<unsigned char>(code[i])) == 0 && !prefix) names.push_back({name, i, end});
      // end - 1, so the loop's ++i lands just after the name.
      i = end - 1;
    }
  }
  return names;
}

bool IsMember(const std::string& code, const TName& n) {
  // Only the character directly before counts, so a blank between the dot and the name makes it no
  // member.
  return (n.start > 0 && code[n.start - 1] == '.') || (n.start > 1 && code.compare(n.start - 2, 2, "->") == 0);
}

bool IsCall(const std::string& code, const TName& n) {
  // Blanks may stand between the name and '(', as in F (x).
  const size_t after = SkipBlanks(code, n.end);
  return after < code.size() && code[after] == '(';
}

std::string UpToSemicolon(const std::string& code, size_t at) {
  size_t i = at;
  // Semicolons inside literals are jumped; with no ';' the rest of the code is returned.
  for (; i < code.size() && code[i] != ';'; ++i) {
    if (LiteralStarts(code, i)) i = LiteralEnd(code, i);
  }
  return code.substr(at, std::min(i, code.size()) - at);
}

std::optional<std::string> Given(const std::string& code, size_t end) {
  size_t i = SkipBlanks(code, end);
  // An array's brackets, as in kMarks[] = ..., are passed over up to the first ']'.
  if (i < code.size() && code[i] == '[') {
    i = code.find(']', i);
    if (i == std::string::npos) return std::nullopt;
    i = SkipBlanks(code, i + 1);
  }
  // The returned text starts just after the operator, blank included, e.g. " kMore" for text +=
  // kMore;.
  if (code.compare(i, 2, "+=") == 0) return UpToSemicolon(code, i + 2);
  // A second '=' makes it a comparison, which gives nothing.
  if (i < code.size() && code[i] == '=' && (i + 1 >= code.size() || code[i + 1] != '=')) {
    return UpToSemicolon(code, i + 1);
  }
  // A braced value keeps its opening brace: kMark{"a"}; gives {"a"}.
  if (i < code.size() && code[i] == '{') return UpToSemicolon(code, i);
  return std::nullopt;
}

std::vector<TFunction> Functions(const std::string& code) {
  // Words whose bracketed part and block belong to a statement, not a function; else if is caught
  // through if.
  static const std::set<std::string> kStatements = {"if", "for", "while", "switch", "catch", "return"};
  // Words that may stand between a parameter list's ')' and the body's '{'.
  static const std::set<std::string> kQualifiers = {"const", "override", "noexcept", "mutable", "final"};
  std::vector<TFunction> functions;
  for (size_t i = 0; i < code.size(); ++i) {
    if (LiteralStarts(code, i)) {
      i = LiteralEnd(code, i);
      continue;
    }
    // Each '{' outside literals is a candidate body, nested ones included, so functions come in
    // the order of their opening braces.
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
    // A '{' that doesn't follow a ')', as after struct X or =, opens no function.
    if (j == 0 || code[j - 1] != ')') continue;
    int depth = 0;
    size_t open = j - 1;
    for (; open != std::string::npos; --open) {
      if (code[open] == ')') ++depth;
      if (code[open] == '(' && --depth == 0) break;
      // If the backward match runs to the start of the code, scanning stops with the functions
      // found so far.
      if (open == 0) return functions;
    }
    size_t nameEnd = open;
    while (nameEnd > 0 && std::isspace(static_cast<unsigned char>(code[nameEnd - 1])) != 0) --nameEnd;
    size_t nameStart = nameEnd;
    while (nameStart > 0 && IsNameChar(code[nameStart - 1])) --nameStart;
    // The name is the word just before '(', blanks allowed between; a lambda's ']' gives an empty
    // name.
    const std::string name = code.substr(nameStart, nameEnd - nameStart);
    if (kStatements.count(name) != 0) continue;
    // j - 1 is the list's ')', so the list is the j - 2 - open characters after '('.
    TFunction function{name, {}, i, Closing(code, i), {}, code.substr(open + 1, j - 2 - open)};
    for (const std::string& parameter : SplitTopLevel(function.parameterList, ',')) {
      // Cut at the first '=' to drop a default value, the last word left is the parameter's name:
      // const std::string& text = "}" gives text.
      const std::vector<TName> words = Names(parameter.substr(0, parameter.find('=')));
      // An empty list splits into one empty part, which adds nothing.
      if (words.empty()) continue;
      function.parameters.insert(words.back().name);
      function.parameterOrder.push_back(words.back().name);
    }
    functions.push_back(function);
  }
  return functions;
}

size_t FunctionNameStart(const std::string& code, const std::string& name, size_t open) {
  // The last name( at or before the body's brace; a blank before '(' finds nothing.
  size_t at = code.rfind(name + "(", open);
  if (at == std::string::npos) return at;
  // Backs over each Class:: in turn, so A::B::F( starts at A.
  while (at > 1 && code.compare(at - 2, 2, "::") == 0) {
    at -= 2;
    while (at > 0 && IsNameChar(code[at - 1])) --at;
  }
  return at;
}

std::string ReturnType(const std::string& code, const std::string& name, size_t open) {
  const size_t at = FunctionNameStart(code, name, open);
  if (at == std::string::npos) return "";
  // Only the name's own line is read, so a return type on the line above gives "". Colour
  // TScreen::MarkColour( gives Colour, since the start is already backed over TScreen::.
  const size_t lineEnd = code.rfind('\n', at);
  const size_t lineStart = lineEnd == std::string::npos ? 0 : lineEnd + 1;
  return Trimmed(code.substr(lineStart, at - lineStart));
}

std::vector<TSource> GameSources(const fs::path& root) {
  std::vector<TSource> sources;
  // Walks root/src; names are relative to root, so they begin with src/ and use '/' on every
  // platform.
  for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    sources.push_back({fs::relative(entry.path(), root).generic_string(), WithoutComments(ReadWhole(entry.path()))});
  }
  // Directory order is unspecified, so sorting by name gives the same list from run to run.
  std::sort(sources.begin(), sources.end(), [](const TSource& a, const TSource& b) { return a.name < b.name; });
  return sources;
}
