#pragma once

// A small reader of the game's own C++ sources, enough for the help's tests
// to find the texts and marks the code shows: literals, names, bracketed
// arguments and function bodies. It knows the lexical rules the sources use
// (comments, escapes, raw strings, digit separators) and nothing of C++'s
// grammar beyond that; the tests that use it decide what a call or a text is.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

std::string ReadWhole(const std::filesystem::path& path);

// The text without its leading and trailing blanks and line ends.
std::string Trimmed(const std::string& text);

// The code without its comments, string and character literals kept whole.
std::string WithoutComments(const std::string& code);

// The code without its #include lines.
std::string WithoutIncludes(const std::string& code);

// Whether a string or character literal opens at i: a quote that is not a
// digit separator (9'999) nor the closing quote of a raw string's prefix.
bool LiteralStarts(const std::string& code, size_t i);

// The position of the closing quote of the literal that opens at i (raw
// strings read to their closing delimiter), or the end of the code.
size_t LiteralEnd(const std::string& code, size_t i);

// The string literals of a piece of code, escapes read (a raw string as it
// stands).
std::vector<std::string> Literals(const std::string& code);

// The characters of the character literals of a piece of code, escapes read.
std::vector<unsigned char> CharLiterals(const std::string& code);

// The position of the bracket that closes the one at open, or npos.
size_t Closing(const std::string& code, size_t open);

// The argument text of the call whose opening parenthesis is at open.
std::string Arguments(const std::string& code, size_t open);

// Text split at each separator that stands outside brackets and literals;
// split at '+', "+=" and "++" are no join of texts.
std::vector<std::string> SplitTopLevel(const std::string& text, char separator);

bool IsNameChar(char c);

size_t SkipBlanks(const std::string& code, size_t i);

struct TName {
  std::string name;
  size_t start;
  size_t end;  // just after the name
};

// The names in a piece of code, outside its literals; numbers are no names.
std::vector<TName> Names(const std::string& code);

// Whether the name is a member read through '.' or "->".
bool IsMember(const std::string& code, const TName& n);

// Whether the name is called.
bool IsCall(const std::string& code, const TName& n);

// The code from at to the next ';' outside literals.
std::string UpToSemicolon(const std::string& code, size_t at);

// What is given to the name that ends at end (by =, += or {), or nothing.
std::optional<std::string> Given(const std::string& code, size_t end);

// A function body of a piece of code: its name (empty for a lambda), its
// parameters and where its braces stand.
struct TFunction {
  std::string name;
  std::set<std::string> parameters;
  size_t open;
  size_t close;                             // npos when the body is not closed
  std::vector<std::string> parameterOrder;  // the parameters in the order of the list
  std::string parameterList;                // as written
};

// Every function and lambda body of a piece of code.
std::vector<TFunction> Functions(const std::string& code);

// Where the name of the function whose body opens at open starts, backed
// over a class qualifier ("TClass::"), or npos.
size_t FunctionNameStart(const std::string& code, const std::string& name, size_t open);

// The words in front of a function's name on its line: its return type.
std::string ReturnType(const std::string& code, const std::string& name, size_t open);

struct TSource {
  std::string name;  // relative to the source folder
  std::string code;  // comments taken out
};

// Every .cpp and .h file under root/src, by name.
std::vector<TSource> GameSources(const std::filesystem::path& root);
