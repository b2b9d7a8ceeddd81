// What the finder of the drawing code must find and must not: a routine or
// file it misses escapes the help's keys, and a name or message it takes for
// a mark asks the help to key what the player never sees.

#include "ui/shell/drawing_code.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Four declarations, one per line, cover each way a parameter can fail to be a shown text. SetText
// returns void, so only its second parameter, named text, is shown; its first is a label's name.
// TextWidth returns int, so its text is only measured. OnClick's std::function<void()> has
// brackets of its own that the split must not break. Control returns a reference, so returnsVoid
// is false.
TEST(DrawingCodeTest, DeclarationsAndTheTextsTheyShow) {
  const std::vector<TDeclaration> found = Declarations(
      "virtual void SetText(const std::string& label, const std::string& text) = 0;\n"
      "virtual int TextWidth(const std::string& text) = 0;\n"
      "virtual void OnClick(const std::string& button, std::function<void()> handler) = 0;\n"
      "const ControlLayout& Control(std::string_view name, ControlKind kind) const;\n");
  // ASSERT rather than EXPECT, so that a short result stops here before found[1] to found[3] are
  // read.
  ASSERT_EQ(found.size(), 4u);
  EXPECT_EQ(found[0].name, "SetText");
  EXPECT_FALSE(IsTextParameter(found[0], 0)) << "a label's name";
  EXPECT_TRUE(IsTextParameter(found[0], 1));
  EXPECT_FALSE(IsTextParameter(found[1], 0)) << "a measured text is not shown";
  EXPECT_EQ(found[2].name, "OnClick");
  EXPECT_EQ(found[2].parameters.size(), 2u) << "a parameter's own brackets";
  EXPECT_EQ(found[3].name, "Control");
  EXPECT_FALSE(found[3].returnsVoid);
}

TEST(DrawingCodeTest, WhatTheScreensDoNotDrawIsBlanked) {
  TPlatformTexts platform;
  // Parameters are given as a split on commas leaves them, the second with its leading blank, and
  // IsTextParameter must still find "text" in " const std::string& text".
  platform.routines.emplace("SetText",
                            TDeclaration{"SetText", {"const std::string& label", " const std::string& text"}, true});
  platform.routines.emplace("SetFont", TDeclaration{"SetFont", {"const std::string& family", " int points"}, true});
  platform.fileDialogFields = {"title"};
  const std::string code =
      "form.SetText(\"Label9\", \"Clock\"); c.SetFont(\"VORT\", 8); options.title = \"Create a file\";\n"
      "ReportError(\"Gone \" + Reason(road)); throw Fault(\"bad \" + Why()); WriteText(\"kept\");";
  // ReportError is named a message routine, so its whole argument goes, Reason(road) included. The
  // thrown Fault's text goes as a fault's. WriteText is neither a platform routine nor a message
  // routine here, so "kept" stays.
  const std::string blanked = WithoutUndrawnTexts(code, platform, {"ReportError"});
  // Later scans work by offsets into the code, so blanking must keep every character's position.
  ASSERT_EQ(blanked.size(), code.size()) << "blanked in place";
  std::vector<std::string> texts;
  // A blanked literal still reads as a literal of blanks, so only those with text left count.
  for (const std::string& literal : Literals(blanked)) {
    if (!Trimmed(literal).empty()) texts.push_back(literal);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"Clock", "kept"}));
  // The calls inside a blanked argument must go as well as its literals, or the scan would follow
  // them into other texts.
  for (const TName& n : Names(blanked)) {
    EXPECT_NE(n.name, "Reason") << "what makes a message is not followed";
    EXPECT_NE(n.name, "Why") << "nor what makes a fault's text";
  }
}

TEST(DrawingCodeTest, FindsTheRoutinesThatDrawWhereverTheyAre) {
  // In a.cpp, Draw calls WriteText and DrawTwice calls Draw. Say hands its parameter to WriteText,
  // so it becomes a way to draw, and Page draws through it from another file. In hint.cpp, Hint is
  // handed whole and RightText through the name text. In keys.cpp, SetHint and Arriving draw by
  // giving those fields literals. Judge only reaches ReportError, a message routine.
  const std::vector<TSource> sources = {
      {"src/ui/a.cpp",
       "void Draw() { WriteText(\"x\"); }\n"
       "void DrawTwice() { Draw(); Draw(); }\n"
       "void Count() { int n = 1; }\n"},
      {"src/ui/writer.cpp", "void Say(std::string_view text) { WriteText(text); }\n"},
      {"src/ui/page.cpp", "void Page() { Say(\"hello\"); }\n"},
      {"src/ui/hint.cpp",
       "void WriteHint() { WriteText(Origin.Hint); }\n"
       "void WriteRight() { const std::string& text = Origin.RightText; WriteText(text); }\n"},
      {"src/ui/keys.cpp",
       "void SetHint() { Origin.Hint = \" Check loco\"; }\n"
       "void Arriving() { Origin.RightText = \"Will reach \" + code; }\n"
       "void ClearHint() { Origin.Hint = \"\"; }\n"},
      {"src/core/messages.cpp", "void ReportError(const std::string& text) { WriteText(text); }\n"},
      {"src/core/rules.cpp", "void Judge() { ReportError(\"late\"); }\n"},
      {"src/platform/canvas.cpp", "void Paint() { WriteText(\"x\"); }\n"},
  };
  // A prefix test: every file under src/platform/ is unread, so Paint is absent though it calls
  // WriteText.
  const auto platform = [](const std::string& file) { return file.rfind("src/platform/", 0) == 0; };
  const TDrawingCode code = FindDrawingCode(sources, {"WriteText"}, {"ReportError"}, platform);
  const std::set<std::string> routines = {"src/ui/a.cpp Draw",         "src/ui/a.cpp DrawTwice",
                                          "src/ui/writer.cpp Say",     "src/ui/page.cpp Page",
                                          "src/ui/hint.cpp WriteHint", "src/ui/hint.cpp WriteRight",
                                          "src/ui/keys.cpp SetHint",   "src/ui/keys.cpp Arriving"};
  EXPECT_EQ(code.routines, routines) << "not Count, nor the messages, the rules that give one or the platform";
  EXPECT_EQ(code.files, (std::set<std::string>{"src/ui/a.cpp", "src/ui/writer.cpp", "src/ui/page.cpp",
                                               "src/ui/hint.cpp", "src/ui/keys.cpp"}));
  ASSERT_EQ(code.stores.count("Hint"), 1u);
  // ClearHint gives the empty literal, so SetHint's text is the only one the store holds.
  ASSERT_EQ(code.stores.at("Hint").size(), 1u) << "a cleared hint gives no text";
  EXPECT_EQ(code.stores.at("Hint")[0].file, "src/ui/keys.cpp");
  // The expression is kept as written after the '=', blanks and quotes included.
  EXPECT_EQ(Trimmed(code.stores.at("Hint")[0].expression), "\" Check loco\"");
  EXPECT_EQ(code.stores.count("RightText"), 1u) << "a field shown through a name given it";
}

struct TChoiceCase {
  const char* what;
  std::string code;
  TChoices choices;
};

// Worked cases: in the third case Departures and d are dropped as object and index, and ">=" is
// not read as an assignment. In the fifth case the outer choice is between kRed and another
// choice, so only the inner choice counts. In the sixth case the reversed pairs fall into one set.
// kPointsLeft and kNavy have no word in words, so the last case finds no choice.
TEST(DrawingCodeTest, ChoicesBetweenTwoColoursByTheNamesTheirConditionReads) {
  const std::map<std::string, std::string> words = {{"kRed", "red"}, {"kYellow", "yellow"}, {"kGreen", "green"}};
  const TChoiceCase cases[] = {
      {"a call's name, not its arguments",
       "SetTextColour(CarriesPassengers(Arrivals.ArrType[o]) ? kRed : kYellow);",
       {{"CarriesPassengers", {"red", "yellow"}}}},
      {"a comparison", "SetTextColour(type < 7 ? kRed : kYellow);", {{"type", {"red", "yellow"}}}},
      {"fields, not their objects; a comparison's = is no assignment",
       "colours[f] = Departures.DepState[d] >= dsReady && DueForReadyEngine(d) ? kGreen : kRed;",
       {{"DepState dsReady DueForReadyEngine", {"green", "red"}}}},
      {"a returned choice after a label",
       "switch (c) {\n  default:\n    return Locos.LocoServiceTimer[loco] > 0 ? kRed : kYellow;\n}",
       {{"LocoServiceTimer", {"red", "yellow"}}}},
      {"a choice in the other branch of one, a qualified name by its last part",
       "c = a ? kRed : b == T::X ? kGreen : kYellow;",
       {{"b X", {"green", "yellow"}}}},
      {"one choice made twice is one", "a(x ? kRed : kGreen); b(x ? kGreen : kRed);", {{"x", {"green", "red"}}}},
      {"no colour the help has a word for", "c = x ? kPointsLeft : kPointsRight; d = y ? kRed : kNavy;", {}},
  };
  for (const TChoiceCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The maps are compared whole, so an extra choice fails as surely as a missing one.
    EXPECT_EQ(ColourChoices(c.code, words), c.choices);
  }
}

}  // namespace
