#include "movement/track_tables_text.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string_view>
#include <vector>

#include "core/tables/road_table_rows.h"
#include "movement/track_graph.h"
#include "platform/ascii.h"

namespace {

constexpr int32_t kRows = 32;
constexpr int32_t kCols = 100;

// The parts appended in turn. Texts are built this way rather than as
// "literal" + a temporary string, which this compiler's optimiser reports
// as an overlapping copy (-Wrestrict) although it is none.
std::string Cat(std::initializer_list<std::string_view> parts) {
  size_t size = 0;
  for (std::string_view part : parts) size += part.size();
  std::string text;
  text.reserve(size);
  for (std::string_view part : parts) text += part;
  return text;
}

std::string LowerName(const TAreaPlan& plan) {
  std::string name(plan.Name);
  for (char& c : name) c = platform::AsciiLower(c);
  return name;
}

std::string RoadCode(int32_t road) {
  if (road < 1 || road >= static_cast<int32_t>(RoadTableRows.size())) return "???";
  std::string code(RoadTableRows[road].Code);
  while (!code.empty() && code.back() == ' ') code.pop_back();
  return code;
}

std::string Number(int32_t value, size_t width = 0) {
  std::string text = std::to_string(value);
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

template <size_t N>
std::string ElementList(const std::array<int16_t, N>& elements) {
  std::string text;
  for (int16_t element : elements) {
    if (element == 0) break;
    if (!text.empty()) text += ", ";
    text += std::to_string(element);
  }
  return "{" + text + "}";
}

std::string PairList(const std::array<TElementPair, kMaxPairTests>& pairs) {
  std::string text;
  for (const TElementPair& pair : pairs) {
    if (pair.A == 0) break;
    if (!text.empty()) text += ", ";
    text += "{";
    text += std::to_string(pair.A);
    text += ", ";
    text += std::to_string(pair.B);
    text += "}";
  }
  // The array of pairs takes a brace of its own around the list.
  return text.empty() ? "{}" : "{{" + text + "}}";
}

std::string CopyList(const std::array<TCopyGroup, kMaxCopyGroups>& copies) {
  std::string text;
  for (const TCopyGroup& copy : copies) {
    if (copy.Source == 0) break;
    if (!text.empty()) text += ", ";
    text += "{";
    text += std::to_string(copy.Source);
    text += ", ";
    text += ElementList(copy.Targets);
    text += "}";
  }
  return text.empty() ? "{}" : "{{" + text + "}}";
}

const char* StaffTestName(TStaffTest test) {
  switch (test) {
    case stStaffAvailable: return "stStaffAvailable";
    case stStaffAvailableOrShunt: return "stStaffAvailableOrShunt";
    default: return "stNone";
  }
}

std::string StaffSettingText(const TStaffSetting& setting) {
  if (setting.Element == 0) return "{}";
  return Cat({"{", std::to_string(setting.Element), ", ", std::to_string(setting.Extra), "}"});
}

bool IsGiven(const TAreaPlan& plan, const TRouteLeg& leg) {
  return std::find(plan.GivenLegs.begin(), plan.GivenLegs.end(), leg) != plan.GivenLegs.end();
}

// The picture of the screen, one character a cell.
class TPicture {
 public:
  TPicture() : rows_(kRows, std::string(kCols, ' ')) {}
  void Put(int32_t col, int32_t row, std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
      const int32_t c = col + static_cast<int32_t>(i);
      if (row >= 1 && row <= kRows && c >= 1 && c <= kCols) rows_[row - 1][c - 1] = text[i];
    }
  }
  std::string Text() const {
    std::string tens = "    ", units = "    ";
    for (int32_t c = 1; c <= kCols; ++c) {
      tens += c % 10 == 0 ? static_cast<char>('0' + (c / 10) % 10) : ' ';
      units += static_cast<char>('0' + c % 10);
    }
    std::string text = tens + "\n" + units + "\n";
    for (int32_t r = 1; r <= kRows; ++r) {
      std::string line = Number(r, 3) + " " + rows_[r - 1];
      while (!line.empty() && line.back() == ' ') line.pop_back();
      text += line + "\n";
    }
    return text;
  }

 private:
  std::vector<std::string> rows_;
};

void DrawCell(TPicture& picture, const TRoadCell& cell) {
  const TCellSpan span = RoadCellSpan(cell);
  const int32_t width = span.End - span.First;
  if (cell.Form == rcRoadMarker || cell.Form == rcArrivalLabel) {
    picture.Put(cell.Col, cell.Row, cell.Text);
  } else {
    std::string box = Cat({"[", RoadCode(cell.Road)});
    while (static_cast<int32_t>(box.size()) < width - 1) box += '=';
    box += ']';
    picture.Put(span.First, span.Row, box.substr(0, static_cast<size_t>(std::max(width, 0))));
  }
  if (cell.CodeCol != 0 && cell.CodeRow != cell.Row) {
    picture.Put(cell.CodeCol, cell.CodeRow, RoadCode(cell.Road));
  }
  if (cell.MarkCol != 0) picture.Put(cell.MarkCol, cell.MarkRow, "<->");
}

void DrawPiece(TPicture& picture, const TTrackPiece& piece) {
  switch (piece.Kind) {
    case tpStraight: picture.Put(piece.Col, piece.Row, std::string(piece.Length, '-')); break;
    case tpRising: picture.Put(piece.Col, piece.Row, "/"); break;
    case tpFalling: picture.Put(piece.Col, piece.Row, "\\"); break;
    case tpVertical: picture.Put(piece.Col, piece.Row, "|"); break;
    case tpUpAndStraight: picture.Put(piece.Col, piece.Row, "Y"); break;
    case tpDownAndStraight: picture.Put(piece.Col, piece.Row, "y"); break;
    case tpThreeWay: picture.Put(piece.Col, piece.Row, "*"); break;
    case tpJunctionUp:
    case tpJunctionDown: picture.Put(piece.Col, piece.Row, "XX"); break;
    case tpEdgeMark:
    case tpArrow: picture.Put(piece.Col, piece.Row, piece.Text); break;
  }
}

std::string PieceText(const TTrackPiece& piece) {
  const std::string at = Cat({std::to_string(piece.Col), ":"});
  const auto& e = piece.Elements;
  const auto n = [&e](size_t i) { return std::to_string(e[i]); };
  switch (piece.Kind) {
    case tpStraight:
      return Cat({std::to_string(piece.Col), "-", std::to_string(piece.Col + piece.Length - 1), ":", n(0)});
    case tpRising: return Cat({"/", at, n(0)});
    case tpFalling: return Cat({"\\", at, n(0)});
    case tpVertical: return Cat({"|", at, n(0)});
    case tpUpAndStraight: return Cat({"Y", at, n(0), "/", n(1)});
    case tpDownAndStraight: return Cat({"y", at, n(0), "\\", n(1)});
    case tpThreeWay: return Cat({"*", at, n(0), "/", n(1), "\\", n(2)});
    case tpJunctionUp:
    case tpJunctionDown: {
      std::string text = Cat({piece.Kind == tpJunctionUp ? "XU" : "XD", at});
      for (size_t i = 0; i < 6; ++i) {
        if (i != 0) text += ",";
        text += n(i);
      }
      return text;
    }
    case tpEdgeMark: return Cat({"'", piece.Text, "'", at, n(0)});
    case tpArrow: return Cat({"'", piece.Text, "'", std::to_string(piece.Col)});
  }
  return {};
}

template <size_t N>
std::string Plain(const std::array<int16_t, N>& elements) {
  std::string text;
  for (int16_t element : elements) {
    if (element == 0) break;
    text += " ";
    text += std::to_string(element);
  }
  return text;
}

std::string LegSummary(const TRouteLeg& leg) {
  std::string text = "free";
  text += Plain(leg.Free);
  for (const TElementPair& pair : leg.Pairs) {
    if (pair.A == 0) break;
    text += "; pair ";
    text += std::to_string(pair.A);
    text += "/";
    text += std::to_string(pair.B);
  }
  if (leg.Staff == stStaffAvailable) text += "; staff";
  if (leg.Staff == stStaffAvailableOrShunt) text += "; staff or shunt";
  text += " | timed";
  text += Plain(leg.Timed);
  if (leg.Long) text += " (long)";
  for (const TCopyGroup& copy : leg.Copies) {
    if (copy.Source == 0) break;
    text += "; ";
    text += std::to_string(copy.Source);
    text += " to";
    text += Plain(copy.Targets);
  }
  if (leg.StaffSetting.Element != 0) {
    text += "; staff ";
    text += std::to_string(leg.StaffSetting.Element);
    text += " + ";
    text += std::to_string(leg.StaffSetting.Extra);
  }
  return text;
}

}  // namespace

std::string LegTablePath(const TAreaPlan& plan) {
  return Cat({"src/movement/", LowerName(plan), "_legs.cpp"});
}

std::string ScreenDumpPath(const TAreaPlan& plan) {
  return Cat({"docs/track_plans/", LowerName(plan), ".txt"});
}

std::string LegTableSource(const TAreaPlan& plan, std::span<const TRouteLeg> legs) {
  const std::string name(plan.Name);
  std::string text;
  text += Cat({"// Generated by tools/make_track_tables from the ", name, " track plan\n"});
  text += Cat({"// (", LowerName(plan), "_plan.cpp). Do not edit: change the plan and run the tool.\n"});
  text += "#include \"movement/area_legs.h\"\n\nnamespace {\n\n";
  text += "// clang-format off\n";
  text += Cat({"constexpr TRouteLeg ", name, "LegRows[] = {\n"});
  text += "    // From  To Path  Free  Pairs  Staff  Long  Timed  Copies  StaffSetting\n";
  for (const TRouteLeg& leg : legs) {
    text += "    {";
    const char* separator = "";
    for (const std::string& part :
         {Number(leg.From, 3), Number(leg.To, 3), std::to_string(leg.Path), ElementList(leg.Free),
          PairList(leg.Pairs), std::string(StaffTestName(leg.Staff)), std::string(leg.Long ? "true" : "false"),
          ElementList(leg.Timed), CopyList(leg.Copies), StaffSettingText(leg.StaffSetting)}) {
      text += separator;
      text += part;
      separator = ", ";
    }
    text += "},";
    if (IsGiven(plan, leg)) text += "  // given";
    text += "\n";
  }
  text += "};\n// clang-format on\n\n}  // namespace\n\n";
  text += Cat({"const std::span<const TRouteLeg> ", name, "Legs{", name, "LegRows};\n"});
  return text;
}

std::string ScreenDump(const TAreaPlan& plan, std::span<const TRouteLeg> legs) {
  std::string text;
  text += Cat({"Track plan of the ", plan.Name, " screen\n"});
  text += Cat({"Generated by tools/make_track_tables from src/movement/", LowerName(plan), "_plan.cpp; do not edit.\n\n"});
  text += "Key: - straight  / rising  \\ falling  | vertical  Y up-and-straight  y down-and-straight\n";
  text += "     * three-way  XX junction shape  [COD===] road cell; texts, marks and arrows as drawn\n\n";
  TPicture picture;
  for (const TScreenText& screenText : plan.Texts) picture.Put(screenText.Col, screenText.Row, screenText.Text);
  for (const TRoadCell& cell : plan.Cells) DrawCell(picture, cell);
  for (const TTrackPiece& piece : plan.Track) DrawPiece(picture, piece);
  text += picture.Text();

  text += "\nPieces by row (a-b:e straight over columns a to b; /c:e rising, \\c:e falling, |c:e vertical,\n";
  text += "Yc:s/d up-and-straight, yc:s\\d down-and-straight, at column c):\n";
  std::map<int32_t, std::string> rows;
  for (const TTrackPiece& piece : plan.Track) rows[piece.Row] += Cat({"  ", PieceText(piece)});
  for (const auto& [row, pieces] : rows) text += Cat({Number(row, 3), pieces, "\n"});
  if (!plan.Joins.empty()) {
    text += "\nLines that leave one edge and come back at the other:\n";
    for (const TTrackJoin& join : plan.Joins) {
      text += Cat({"  column ", std::to_string(join.FromCol), " row ", std::to_string(join.FromRow), " to column ",
                   std::to_string(join.ToCol), " row ", std::to_string(join.ToRow), "\n"});
    }
  }

  text += "\nRoad cells (road, code, columns, row, element):\n";
  for (const TRoadCell& cell : plan.Cells) {
    const TCellSpan span = RoadCellSpan(cell);
    text += Cat({"  ", Number(cell.Road, 3), " ", RoadCode(cell.Road), "  ", Number(span.First, 2), "..",
                 Number(span.End - 1, 3), "  row ", Number(span.Row, 2)});
    if (cell.Element != 0) text += Cat({"  ", std::to_string(cell.Element)});
    text += "\n";
  }

  const TTrackGraph graph(plan);
  text += "\nLegs (from > to: elements in running order | check | set; * = as given):\n";
  for (const TRouteLeg& leg : legs) {
    const TDerivedLeg derived = DeriveLeg(plan, graph, leg.From, leg.To);
    // Rows 2 and 3 of a leg with alternatives run over their own paths.
    const size_t alternative = static_cast<size_t>(std::max(leg.Path - 2, 0));
    const TTrackPath& legPath = leg.Path > 1 && alternative < derived.Alternatives.size()
                                    ? derived.Alternatives[alternative]
                                    : derived.Path;
    std::string path;
    for (int16_t element : legPath.Elements) {
      path += " ";
      path += std::to_string(element);
    }
    const std::string pathNumber = leg.Path > 1 ? Cat({" path ", std::to_string(leg.Path)}) : std::string();
    text += Cat({"  ", Number(leg.From, 3), " ", RoadCode(leg.From), " > ", Number(leg.To, 3), " ", RoadCode(leg.To),
                 IsGiven(plan, leg) ? " *" : "  ", pathNumber, ":", path, " | ", LegSummary(leg), "\n"});
  }
  return text;
}
