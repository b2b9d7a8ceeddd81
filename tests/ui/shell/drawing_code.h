#pragma once

// Which of the game's code draws, found by what it does rather than by a list
// of files, so that a new drawing file cannot escape the help's keys: the
// ways to draw are read from the platform's and the text screen's headers,
// and a routine draws when it reaches one of them. Also what a piece of
// drawing code hands the platform that is no text of the screens (a font's
// or a control's name, a message, a fault), and the choices it makes between
// two colours.

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ui/shell/source_scanner.h"

// A routine declared in a header.
struct TDeclaration {
  std::string name;
  std::vector<std::string> parameters;  // as written
  bool returnsVoid;
};

std::vector<TDeclaration> Declarations(const std::string& code);

// Whether the parameter at index is the text a routine shows: a parameter
// named text or caption of a routine that returns nothing (a measure such as
// TextWidth shows nothing).
bool IsTextParameter(const TDeclaration& d, size_t index);

// The ways to draw: the routines of the canvas and of the text screen that
// work the screen, and the platform's routines that put a text in a window,
// a form or the status panel; read from their headers under root.
std::set<std::string> DrawingCalls(const std::filesystem::path& root);

// What the platform declares that takes texts: its routines by name, and the
// fields of its file dialog's options.
struct TPlatformTexts {
  std::map<std::string, TDeclaration> routines;
  std::set<std::string> fileDialogFields;
};
TPlatformTexts ReadPlatformTexts(const std::filesystem::path& root);

// The code with every literal blanked that the screens do not draw: what a
// platform routine takes as a name (a font, a form's control) or measures,
// the file dialog's options, the arguments of a routine that shows a message
// (the messages page's, held by its own test) and a fault's text (told there
// by its kind). Blanked in place, so that positions stand.
std::string WithoutUndrawnTexts(const std::string& code, const TPlatformTexts& platform,
                                const std::set<std::string>& messageRoutines);

// The code that draws: a routine draws when it calls a way to draw or a
// routine of its own file that draws; a routine that draws a text it is given
// (InfoWrite) is a way to draw itself; a field a drawing routine is handed
// whole (Origin.Hint), or through a name given the field, is a store: each
// routine that gives it a literal draws through it, in any file. A routine
// that shows a message is left to the messages, and a file unread says so.
struct TDrawingCode {
  std::set<std::string> files;
  std::set<std::string> routines;  // "file routine"
  struct TGiven {
    std::string file;
    std::string expression;
  };
  std::map<std::string, std::vector<TGiven>> stores;  // by field
};
TDrawingCode FindDrawingCode(const std::vector<TSource>& sources, std::set<std::string> drawingCalls,
                             const std::set<std::string>& messageRoutines,
                             const std::function<bool(const std::string&)>& unread);

// The colours a condition chooses between (`c ? kRed : kYellow`), by the
// names the condition reads at its own level, its objects and indexes left
// out: "CarriesPassengers" for CarriesPassengers(Arrivals.ArrType[o]).
using TChoices = std::map<std::string, std::set<std::string>>;

// The condition that ends just before the '?' at question.
std::string ConditionBefore(const std::string& code, size_t question);

// The names a condition reads at its own level, in their order, blank
// separated.
std::string ConditionNames(const std::string& condition);

// Each choice in code between two colours named in colourWords, by the words
// for the colours.
TChoices ColourChoices(const std::string& code, const std::map<std::string, std::string>& colourWords);
