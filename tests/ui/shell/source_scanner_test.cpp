// What the reader of the game's sources must find and must not: a text the
// help's tests miss, or a piece of code taken for a text, lets a message or
// a mark escape them.

#include "ui/shell/source_scanner.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// One row of a table test: code handed to Literals and the texts it must return, in order; what
// names the row in a failure.
struct TLiteralCase {
  const char* what;
  std::string code;
  std::vector<std::string> literals;
};

TEST(SourceScannerTest, LiteralsAreFoundWhateverStandsAroundThem) {
  const TLiteralCase cases[] = {
      {"escapes read", R"(Show("a\"b\r\nc\\");)", {"a\"b\r\nc\\"}},
      {"a text written over two lines is two literals", "Show(\"Only one \"\n     \"at a time\");",
       {"Only one ", "at a time"}},
      {"a quote in a character literal opens no text", R"(c == '"' ? "one" : "two")", {"one", "two"}},
      {"an escaped quote character", R"(c == '\'' || c == '\\'; Show("x");)", {"x"}},
      {"digit separators open no character literal", "int n = 999'999; Show(\"after\"); int m = 9'9;",
       {"after"}},
      {"a hex number with separators", "0xFF'FF; Show(\"hex\");", {"hex"}},
      {"a raw string read as it stands", "R\"(a \"b\" \\n)\"; \"c\"", {"a \"b\" \\n", "c"}},
      {"a raw string with a delimiter", "R\"x(a)\" b)x\" \"d\"", {"a)\" b", "d"}},
      {"a prefixed literal", "u8\"e\" L'f' \"g\"", {"e", "g"}},
      {"concatenated texts each found", "\"Will reach \" + road + \" in \" + std::to_string(n)",
       {"Will reach ", " in "}},
      {"both texts of a choice", "late ? \"late\" : \"early\"", {"late", "early"}},
  };
  for (const TLiteralCase& c : cases) {
    // SCOPED_TRACE adds the row's what to every failure in this pass, so the failing case is
    // named.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Literals(c.code), c.literals);
  }
}

TEST(SourceScannerTest, CharacterLiteralsAreReadButNoDigitSeparator) {
  // '\'' gives nothing because only one-character bodies and \x escapes are read; 9'999 opens no
  // literal, and the quotes in "'x'" lie inside a string.
  EXPECT_EQ(CharLiterals(R"(n = 9'999; c = 'o'; d = '\xA5'; s = "'x'"; e = '\'';)"),
            (std::vector<unsigned char>{'o', 0xA5}));
}

struct TCommentCase {
  const char* what;
  std::string code;
  std::string kept;
};

TEST(SourceScannerTest, CommentsGoAndTextsStay) {
  // The newline ending a line comment stays, and so does the blank before the //.
  const TCommentCase cases[] = {
      {"a line comment", "a; // \"gone\"\nb;", "a; \nb;"},
      {"a block comment", "a /* \"gone\" */ b", "a  b"},
      {"a comment's marks inside a text stay", R"(Show("// not /* a comment");)",
       R"(Show("// not /* a comment");)"},
      {"a quote in a comment opens no text", "a; // the game's own\nShow(\"x\");", "a; \nShow(\"x\");"},
      {"a digit separator before a comment", "n = 999'999; // it's\nm;", "n = 999'999; \nm;"},
      {"a raw string with a comment's marks", "R\"(a // b)\" c", "R\"(a // b)\" c"},
      {"a block comment left open ends the code", "a /* b", "a "},
  };
  for (const TCommentCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(WithoutComments(c.code), c.kept);
  }
}

struct TSplitCase {
  const char* what;
  std::string text;
  char separator;
  std::vector<std::string> parts;
};

TEST(SourceScannerTest, SplitsOnlyOutsideBracketsAndLiterals) {
  // Separators are dropped and blanks around them stay in the parts; '?' splits a choice but
  // leaves its ':' in the second part.
  const TSplitCase cases[] = {
      {"a join of texts", "\"a\" + b + \"c\"", '+', {"\"a\" ", " b ", " \"c\""}},
      {"a plus in a text or a call", "\"a+b\" + F(x + 1)", '+', {"\"a+b\" ", " F(x + 1)"}},
      {"+= and ++ are no join", "i++ + ++j", '+', {"i++ ", " ++j"}},
      {"arguments", "F(a, b), \"c, d\", e[1, 2]", ',', {"F(a, b)", " \"c, d\"", " e[1, 2]"}},
      {"a choice between two colours", "late ? kRed : kGreen", '?', {"late ", " kRed : kGreen"}},
      {"a character literal comma", "',', x", ',', {"','", " x"}},
  };
  for (const TSplitCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SplitTopLevel(c.text, c.separator), c.parts);
  }
}

TEST(SourceScannerTest, NamesAreNeitherInLiteralsNorNumbers) {
  std::vector<std::string> names;
  // 12, 0x1F and 9'999 are numbers, kRed lies inside a literal, and R and u8 are literal prefixes,
  // which leaves two names.
  for (const TName& n : Names("WriteText(\"kRed\", 12, x_1) + R\"(y)\" + u8\"z\" + 0x1F + 9'999")) {
    names.push_back(n.name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"WriteText", "x_1"}));
}

TEST(SourceScannerTest, BracketsInLiteralsDoNotCloseACall) {
  const std::string code = "Show(\")\", ')', F(a)) + b";
  // Index 4 is the '(' after Show; the ")" and ')' literals are jumped, and F(a) balances inside.
  EXPECT_EQ(Arguments(code, 4), "\")\", ')', F(a)");
  // The '(' inside the literal is skipped, so the bracket at 1 is never closed.
  EXPECT_EQ(Closing("F(\"(\"", 1), std::string::npos);
}

struct TGivenCase {
  const char* what;
  std::string code;
  std::optional<std::string> given;
};

TEST(SourceScannerTest, WhatANameIsGiven) {
  // The value starts just after the operator, so assigned and table values begin with a blank and
  // a braced one with its brace.
  const TGivenCase cases[] = {
      {"assigned", "text = \"a;b\" + c; d", " \"a;b\" + c"},
      {"added to", "text += kMore;", " kMore"},
      {"a table", "kMarks[] = {\"a\", \"b\"};", " {\"a\", \"b\"}"},
      {"braced", "kMark{\"a\"};", "{\"a\"}"},
      {"compared", "text == \"a\";", std::nullopt},
      {"read", "Show(text);", std::nullopt},
  };
  for (const TGivenCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<TName> names = Names(c.code);
    // An ASSERT ends the whole test, so later rows don't run once a row yields no name.
    ASSERT_FALSE(names.empty());
    // Each row's first name is the one whose value is checked.
    EXPECT_EQ(Given(c.code, names[0].end), c.given);
  }
}

TEST(SourceScannerTest, FunctionBodiesWithTheirNamesParametersAndTypes) {
  // Holds a default value with a brace in its text, an if block, a lambda nested in the body and a
  // qualified const method.
  const std::string code =
      "static std::string Message(int32_t road, const std::string& text = \"}\") {\n"
      "  if (road > 0) { return text; }\n"
      "  auto f = [&](char c) { return c; };\n"
      "}\n"
      "Colour TScreen::MarkColour(bool late) const { return late ? kRed : kGreen; }\n";
  const std::vector<TFunction> functions = Functions(code);
  // Bodies come in the order of their '{': Message, the lambda, then MarkColour; the if block is
  // dropped.
  ASSERT_EQ(functions.size(), 3u) << "no statement's block is a function";
  EXPECT_EQ(functions[0].name, "Message");
  EXPECT_EQ(functions[0].parameterOrder, (std::vector<std::string>{"road", "text"}));
  EXPECT_EQ(functions[0].parameterList, "int32_t road, const std::string& text = \"}\"");
  EXPECT_EQ(code[functions[0].close], '}');
  // The body's own last brace, at the end of the fourth line, is found past the nested if and
  // lambda braces.
  EXPECT_EQ(code.substr(functions[0].close + 1, 1), "\n") << "the brace in the default text closes nothing";
  EXPECT_EQ(functions[1].name, "") << "a lambda";
  EXPECT_EQ(functions[1].parameterOrder, std::vector<std::string>{"c"});
  EXPECT_EQ(functions[2].name, "MarkColour");
  EXPECT_EQ(ReturnType(code, functions[0].name, functions[0].open), "static std::string");
  // const after the list is passed over, and the name start is backed over TScreen::, leaving
  // Colour.
  EXPECT_EQ(ReturnType(code, functions[2].name, functions[2].open), "Colour");
  EXPECT_EQ(code.substr(FunctionNameStart(code, "MarkColour", functions[2].open), 9), "TScreen::");
}

}  // namespace
