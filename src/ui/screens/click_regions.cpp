#include "ui/screens/click_regions.h"

#include "core/services/text_screen.h"
#include "core/tables/input_state.h"

namespace {

// One region of the fixed layout.
struct THotSpotRow {
  int32_t Group;   // THotSpotGroup
  int32_t Col;     // first column
  int32_t Row;     // first text row
  int32_t Width;   // in cells
  int32_t Height;  // in rows
  int32_t Id;      // THotSpotId
};

constexpr int32_t C = hgCommandBar;
constexpr int32_t N = hgNorthScreen;
constexpr int32_t M = hgMiddleScreen;
constexpr int32_t S = hgSouthScreen;
constexpr int32_t J = hgJunctionScreen;
constexpr int32_t F = hgCollieriesScreen;
constexpr int32_t A = hgArrivalsSummary;
constexpr int32_t D = hgDepartureBoard;

// Each road region lies over the block its screen draws for the road: a
// compact cell is 10 wide, a status cell with its code 20, a loco spot's
// marker with its code 12, a shed road's loco marks with their code 19 or 35.
// An entry road's region also covers the exit marker drawn beside or below its
// label, so a click on the exit marker selects the entry road; the exit roads
// themselves have no region. No two regions of one group overlap.
// clang-format off
constexpr THotSpotRow HotSpotRows[] = {
    // Group Col Row  W  H  Id
    // The command bar under every diagram: the screen keys, then the command keys.
    {C,   2, 28, 13, 1, hsNorthKey},
    {C,  16, 28, 13, 1, hsMiddleKey},
    {C,  30, 28, 13, 1, hsSouthKey},
    {C,  44, 28, 13, 1, hsJunctionKey},
    {C,  58, 28, 13, 1, hsCollieriesKey},
    {C,   2, 29, 13, 1, hsArrivalsKey},
    {C,  16, 29, 13, 1, hsDeparturesKey},
    {C,  30, 29, 13, 1, hsReportKey},
    {C,  44, 29, 13, 1, hsDetailsKey},
    {C,  58, 29, 13, 1, hsMessagesKey},
    {C,  72, 29, 13, 1, hsQuitKey},

    // North.
    {N,  94,  9,  6, 2, hsLinkToMiddle},
    {N,   9,  5, 10, 3, hsNorthRosterBoard},
    {N,   1, 17,  3, 2,   1},  // DU  entry label and the DU< exit marker below it
    {N,   1, 25,  4, 1,   3},  // PM  entry label and the < exit marker beside it
    {N,   1, 13,  3, 2,   5},  // AL  entry label and the AL< exit marker below it
    {N,   6, 12, 10, 1,   9},  // SYN compact
    {N,   6, 13, 10, 1,  10},  // AU1 compact
    {N,   6, 14, 10, 1,  11},  // AD1 compact
    {N,   6, 17, 10, 1,  12},  // DU1 compact
    {N,   6, 18, 10, 1,  13},  // DD1 compact
    {N,   3, 21, 10, 1,  14},  // WR1 compact
    {N,   3, 22, 10, 1,  15},  // WR2 compact
    {N,   3, 23, 10, 1,  16},  // WR3 compact
    {N,   7, 25, 10, 1,  17},  // PM1 compact
    {N,  32,  3, 12, 1,  20},  // SCO loco spot, code after
    {N,  33,  4, 10, 1,  21},  // SLC compact
    {N,  32,  5, 20, 1,  22},  // SY3 status cell, code after
    {N,  32,  6, 20, 1,  23},  // SY2 status cell, code after
    {N,  29,  8, 12, 1,  24},  // SL4 loco spot, code before
    {N,  29,  9,  3, 2,  25},  // STT turntable marker and its direction mark below
    {N,  26, 11, 12, 1,  26},  // SL3 loco spot, code after
    {N,  26, 12, 10, 1,  27},  // SY1 compact
    {N,  27, 15, 20, 1,  28},  // ADR status cell, code after
    {N,  27, 16, 10, 1,  29},  // DUR compact
    {N,  22, 19, 10, 1,  30},  // DDR compact
    {N,  18, 20, 20, 1,  31},  // CA2 code, status cell
    {N,  18, 21, 20, 1,  32},  // CA1 code, status cell
    {N,  26, 22, 10, 1,  33},  // FU1 compact
    {N,  26, 23, 10, 1,  34},  // FD1 compact
    {N,  26, 24, 10, 1,  35},  // CS4 compact
    {N,  26, 26, 10, 1,  36},  // CS3 compact
    {N,  43,  8, 12, 1,  38},  // SL5 loco spot, code after
    {N,  36,  9, 19, 1,  39},  // SL2 shed road, compact marks and code
    {N,  36, 10, 19, 1,  40},  // SL1 shed road, compact marks and code
    {N,  43, 12, 10, 1,  41},  // SS1 compact
    {N,  43, 13, 10, 1,  42},  // AU2 compact
    {N,  43, 14, 10, 1,  43},  // AD2 compact
    {N,  43, 17, 10, 1,  44},  // DU2 compact
    {N,  43, 18, 10, 1,  45},  // DD2 compact
    {N,  45, 22, 10, 1,  46},  // FU2 compact
    {N,  45, 23, 10, 1,  47},  // FD2 compact
    {N,  43, 25, 10, 1,  48},  // CYH compact
    {N,  64,  2, 20, 1,  51},  // SG2 status cell, code after
    {N,  59,  3, 10, 1,  52},  // SSG compact
    {N,  64,  4, 20, 1,  53},  // SG1 status cell, code after
    {N,  62,  5, 20, 1,  54},  // SY4 status cell, code after
    {N,  62,  7, 20, 1,  55},  // SS3 status cell, code after
    {N,  62,  8, 20, 1,  56},  // SS2 status cell, code after
    {N,  64, 12, 10, 1,  57},  // SYS compact
    {N,  65, 23, 10, 1,  58},  // NCH compact
    {N,  60, 24, 10, 1,  59},  // CS2 compact
    {N,  69, 25, 10, 1,  60},  // CS1 compact
    {N,  77, 27, 10, 1,  61},  // CC2 compact
    {N,  64, 27, 10, 1,  62},  // CC1 compact
    {N,  89,  3, 10, 1,  64},  // SS6 compact
    {N,  89,  5, 10, 1,  65},  // SS5 compact
    {N,  89,  6, 10, 1,  66},  // SS4 compact
    {N,  79, 11, 20, 1,  67},  // P10 status cell, code after
    {N,  79, 13, 20, 1,  68},  // PL9 status cell, code after
    {N,  79, 14, 20, 1,  69},  // PL6 code, status cell
    {N,  79, 16, 10, 1,  70},  // PL5 compact
    {N,  79, 17, 10, 1,  71},  // PL4 compact
    {N,  79, 19, 20, 1,  72},  // PL3 status cell, code after
    {N,  79, 20, 20, 1,  73},  // PL2 code, status cell
    {N,  79, 22, 10, 1,  75},  // PL1 compact
    {N,  85, 23, 10, 1,  76},  // NC1 compact
    {N,  85, 24, 10, 1,  77},  // NC2 compact
    {N,  85, 25, 10, 1,  78},  // NC3 compact
    {N,  85, 26, 10, 1,  79},  // NC4 compact
    {N,  64,  9, 20, 1,  81},  // SC1 status cell, code after
    {N,  64, 10, 20, 1,  82},  // SC2 status cell, code after

    // Middle.
    {M,   2, 23,  6, 3, hsLinkToNorth},
    // Mended: over its text "To   --->", not two columns left of it.
    {M,  92,  7,  9, 3, hsLinkToSouth},
    {M,  90, 26, 10, 2, hsLinkToSouth},
    {M,   3, 11, 20, 1,  67},  // P10 code, status cell
    {M,   3, 13, 20, 1,  68},  // PL9 status cell, code after
    {M,   3, 14, 20, 1,  69},  // PL6 code, status cell
    {M,   3, 19, 20, 1,  72},  // PL3 status cell, code after
    {M,   3, 20, 20, 1,  73},  // PL2 code, status cell
    {M,  21,  1, 10, 1,  83},  // FMO compact
    {M,  21,  2, 10, 1,  84},  // FMI compact
    {M,   7,  3, 20, 1,  85},  // UY6 code, status cell
    {M,   7,  4, 20, 1,  86},  // UY5 code, status cell
    {M,   7,  5, 20, 1,  87},  // UY4 code, status cell
    {M,   7,  6, 20, 1,  88},  // UY3 code, status cell
    {M,   7,  7, 20, 1,  89},  // UY2 code, status cell
    {M,   7,  8, 20, 1,  90},  // UY1 code, status cell
    {M,  13, 16, 10, 1,  92},  // PL8 compact
    {M,  13, 17, 10, 1,  93},  // PL7 compact
    {M,  23, 21, 10, 1,  94},  // MB2 compact
    {M,  23, 22, 10, 1,  95},  // MB1 compact
    {M,  18, 23, 10, 1,  96},  // MS4 compact
    {M,  18, 24, 10, 1,  97},  // MS3 compact
    {M,  18, 25, 10, 1,  98},  // MS2 compact
    {M,  18, 26, 10, 1,  99},  // MS1 compact
    {M,   3, 10, 20, 1, 100},  // S11 code, status cell
    {M,   3,  9, 20, 1, 101},  // S12 code, status cell
    {M,  43,  7, 20, 1, 103},  // UH2 status cell, code after
    {M,  43,  9, 20, 1, 104},  // UH1 status cell, code after
    {M,  47, 12, 20, 1, 105},  // UL1 status cell, code after
    {M,  47, 13, 20, 1, 106},  // UM1 status cell, code after
    {M,  47, 14, 20, 1, 107},  // DM1 code, status cell
    {M,  47, 15, 20, 1, 108},  // DL1 code, status cell
    {M,  47, 16, 20, 1, 109},  // MHB code, status cell
    {M,  47, 17, 20, 1, 110},  // MHA code, status cell
    {M,  43, 18, 20, 1, 111},  // GWH code, status cell
    {M,  43, 19, 20, 1, 112},  // GWG code, status cell
    {M,  43,  4, 20, 1, 113},  // UH4 code, status cell
    {M,  43,  5, 20, 1, 114},  // UH3 status cell, code after
    {M,  80,  4, 20, 1, 115},  // CWO status cell, code after
    {M,  80,  3, 20, 1, 116},  // CWI status cell, code after
    {M,  80,  5, 20, 1, 117},  // UH5 status cell, code after
    {M,  77,  7, 12, 1, 118},  // BCO loco spot, code after
    {M,  78,  9, 10, 1, 119},  // BLC compact
    {M,  77, 10, 12, 1, 120},  // BNE loco spot, code after
    {M,  86, 12, 10, 1, 121},  // UL2 compact
    {M,  86, 13, 10, 1, 122},  // UM2 compact
    {M,  86, 14, 10, 1, 123},  // DM2 compact
    {M,  86, 15, 10, 1, 124},  // DL2 compact
    {M,  78, 16, 20, 1, 125},  // MH2 code, status cell
    {M,  78, 17, 20, 1, 126},  // MH1 code, status cell
    {M,  78, 19, 20, 1, 127},  // GG2 status cell, code after
    {M,  78, 20, 20, 1, 128},  // GG1 status cell, code after
    {M,  78, 22, 20, 1, 129},  // GC3 status cell, code after
    {M,  78, 24, 20, 1, 130},  // GC2 status cell, code after
    {M,  78, 25, 20, 1, 131},  // GC1 status cell, code after

    // South.
    {S,   2, 16,  6, 2, hsLinkToMiddle},
    {S,  91, 14,  8, 3, hsLinkToJunction},
    {S,  14, 17,  9, 3, hsSouthRosterBoard},
    {S,   3,  4, 12, 1, 118},  // BCO loco spot, code after
    {S,   4,  6, 10, 1, 119},  // BLC compact
    {S,   3,  7, 12, 1, 120},  // BNE loco spot, code after
    {S,   3,  9, 10, 1, 121},  // UL2 compact
    {S,   3, 10, 10, 1, 122},  // UM2 compact
    {S,   3, 11, 10, 1, 123},  // DM2 compact
    {S,   3, 12, 10, 1, 124},  // DL2 compact
    {S,   3, 13, 20, 1, 125},  // MH2 code, status cell
    {S,   3, 14, 20, 1, 126},  // MH1 code, status cell
    {S,  26,  2, 12, 1, 134},  // BL5 loco spot, code after
    {S,  23,  4, 35, 1, 135},  // BL4 shed road, end locos in full and code
    {S,  23,  5, 35, 1, 136},  // BL3 shed road, end locos in full and code
    {S,  23,  6, 35, 1, 137},  // BL2 shed road, end locos in full and code
    {S,  23,  7, 35, 1, 138},  // BL1 shed road, end locos in full and code
    {S,  38, 13, 20, 1, 139},  // DY8 status cell, code after
    {S,  38, 14, 20, 1, 140},  // DY7 status cell, code after
    {S,  38, 15, 20, 1, 141},  // DY6 status cell, code after
    {S,  38, 16, 20, 1, 142},  // DY5 status cell, code after
    {S,  38, 17, 20, 1, 143},  // DY4 status cell, code after
    {S,  38, 18, 20, 1, 144},  // DY3 status cell, code after
    {S,  38, 19, 20, 1, 145},  // DY2 status cell, code after
    {S,  38, 20, 20, 1, 146},  // DY1 status cell, code after
    {S,  41, 22, 20, 1, 147},  // DYC status cell, code after
    {S,  41, 24, 20, 1, 148},  // DYB status cell, code after
    {S,  41, 25, 20, 1, 149},  // DYA status cell, code after
    {S,  42,  2, 12, 1, 152},  // BL6 loco spot, code after
    {S,  67,  2,  3, 1, 154},  // BTT turntable: its direction mark,
    {S,  64,  3,  9, 1, 154},  //     its loco marker
    {S,  67,  4,  3, 1, 154},  //     and its code, forming a cross
    {S,  70,  7, 12, 1, 155},  // BSE loco spot, code after
    {S,  88,  9, 10, 1, 157},  // UL3 compact
    {S,  88, 10, 10, 1, 158},  // UM3 compact
    {S,  88, 11, 10, 1, 159},  // DM3 compact
    {S,  88, 12, 10, 1, 160},  // DL3 compact

    // Junction.
    {J,   2, 16,  6, 3, hsLinkToSouth},
    {J,   2,  1, 25, 1, hsLinkToCollieries},
    {J,   4, 22, 10, 1, 157},  // UL3 compact
    {J,   4, 23, 10, 1, 158},  // UM3 compact
    {J,   4, 24, 10, 1, 159},  // DM3 compact
    {J,   4, 25, 10, 1, 160},  // DL3 compact
    {J,  10, 15, 10, 1, 161},  // KM2 compact
    {J,  10, 16, 10, 1, 162},  // KM1 compact
    {J,   6, 19, 10, 1, 163},  // GS2 compact
    {J,   6, 20, 10, 1, 164},  // GS1 compact
    {J,  31, 22, 20, 1, 166},  // VJ1 status cell, code after
    {J,  26, 23, 10, 1, 167},  // UM4 compact
    {J,  26, 24, 10, 1, 168},  // DM4 compact
    {J,  56, 21, 10, 1, 169},  // CI2 compact
    {J,  56, 22, 10, 1, 170},  // CI1 compact
    {J,  68, 23, 10, 1, 173},  // UM5 compact
    {J,  68, 24, 10, 1, 174},  // DM5 compact
    {J,  20,  7, 10, 1, 177},  // PET compact
    {J,  15,  8, 10, 1, 178},  // PU1 compact
    {J,  15,  9, 10, 1, 179},  // PD1 compact
    {J,  22, 10, 10, 1, 180},  // PWH compact
    {J,  37,  6, 20, 1, 184},  // PE2 status cell, code after
    {J,  37,  7, 20, 1, 185},  // PE1 status cell, code after
    {J,  42,  8, 10, 1, 186},  // PU2 compact
    {J,  42,  9, 10, 1, 187},  // PD2 compact
    {J,  39, 10, 20, 1, 188},  // PW1 code, status cell
    {J,  39, 11, 20, 1, 189},  // PW2 code, status cell
    {J,   9,  2, 10, 1, 236},  // PMC compact
    {J,   4,  4, 20, 1, 237},  // AL1 code, status cell
    {J,   4,  5, 20, 1, 238},  // AL2 code, status cell
    {J,   4,  6, 20, 1, 239},  // AL3 code, status cell
    {J,  32,  2, 20, 1, 241},  // PMB code, status cell
    {J,  32,  4, 20, 1, 242},  // ALH code, status cell
    {J,  68,  7, 20, 1, 244},  // PEH status cell, code after
    {J,  68,  8, 10, 1, 245},  // PU3 compact
    {J,  66, 10, 10, 1, 246},  // PWT compact
    {J,  86,  8, 10, 1, 248},  // LUM compact
    {J,  86,  9, 10, 1, 249},  // LDM compact
    {J,  98,  8,  3, 2, 251},  // LA  >LA exit marker and the <LA entry label below it

    // Collieries.
    {F,  89, 24, 11, 3, hsLinkToJunction},
    {F,  12,  9, 10, 1, 195},  // FM1 compact
    {F,  12, 19, 10, 1, 196},  // MM1 compact
    {F,  19,  2, 20, 1, 199},  // FG2 code, status cell
    {F,  19,  3, 20, 1, 200},  // FV1 code, status cell
    {F,  19,  5, 20, 1, 201},  // FG1 code, status cell
    {F,  28,  7, 10, 1, 202},  // FWM compact
    {F,  28,  9, 10, 1, 203},  // FM2 compact
    {F,  47,  3, 20, 1, 205},  // FS1 code, status cell
    {F,  47,  4, 20, 1, 206},  // FS2 code, status cell
    {F,  47,  6, 20, 1, 207},  // FL1 code, status cell
    {F,  47,  7, 20, 1, 208},  // FL2 code, status cell
    {F,  47,  8, 20, 1, 209},  // FL3 code, status cell
    {F,  47,  9, 20, 1, 210},  // FT1 code, status cell
    {F,  47, 11, 20, 1, 211},  // FT2 code, status cell
    {F,  80,  3, 20, 1, 213},  // FE1 status cell, code after
    {F,  80,  4, 20, 1, 214},  // FE2 status cell, code after
    {F,  80,  5, 20, 1, 215},  // FE3 status cell, code after
    {F,  80,  7, 20, 1, 216},  // FE4 status cell, code after
    {F,  80,  9, 20, 1, 217},  // FE5 status cell, code after
    {F,   3, 21, 20, 1, 220},  // ME1 code, status cell
    {F,   3, 22, 20, 1, 221},  // MG2 code, status cell
    {F,   3, 23, 20, 1, 222},  // MG1 code, status cell
    {F,   3, 25, 20, 1, 223},  // MV1 code, status cell
    {F,  33, 19, 20, 1, 225},  // MM2 code, status cell
    {F,  33, 20, 20, 1, 226},  // ML1 code, status cell
    {F,  33, 21, 20, 1, 227},  // ML2 code, status cell
    {F,  33, 22, 20, 1, 228},  // ML3 code, status cell
    {F,  33, 23, 20, 1, 229},  // MT1 code, status cell
    {F,  35, 25, 20, 1, 230},  // M12 code, status cell
    {F,  35, 26, 20, 1, 231},  // M11 code, status cell
    {F,  62, 21, 20, 1, 233},  // MWM code, status cell
    {F,  62, 22, 20, 1, 234},  // MM3 code, status cell
    {F,  87, 22, 10, 1, 236},  // PMC compact

    // Arrivals summary: the headings of its three clickable panels.
    {A,   1,  3, 15, 1, hsAlloaPanel},
    {A,   1, 13, 15, 1, hsFromNorthPanel},
    {A,  51,  3, 15, 1, hsFromSouthPanel},

    // Departures board: the buttons on row 30.
    {D,   5, 30,  6, 1, hsBoardPageUp},
    {D,  13, 30,  6, 1, hsBoardPageDown},
    {D,  21, 30,  6, 1, hsBoardHome},
    {D,  29, 30,  6, 1, hsBoardEnd},
    {D,  37, 30, 12, 1, hsBoardLocalOrAll},
};
// clang-format on

// AddHotSpot does not check the capacity; the fixed layout must fit it.
static_assert(std::size(HotSpotRows) <= kHotSpotCapacity);

}  // namespace

void AddHotSpot(int32_t col, int32_t row, int32_t width, int32_t height, int32_t id) {
  const int32_t i = HotSpots.HotSpotCount + 1;
  HotSpots.HotSpotLeft[i] = col;
  HotSpots.HotSpotTop[i] = row;
  HotSpots.HotSpotRight[i] = col + width - 1;
  HotSpots.HotSpotBottom[i] = row + height - 1;
  HotSpots.HotSpotId[i] = id;
  HotSpots.HotSpotCount = i;
}

void BuildHotSpots() {
  HotSpots.HotSpotCount = 0;
  for (int32_t g = 1; g <= kHotSpotGroupCount; ++g) {
    HotSpots.HotSpotGroupFirst[g] = HotSpots.HotSpotCount + 1;
    HotSpots.HotSpotGroupBuilding = g;
    for (const THotSpotRow& r : HotSpotRows) {
      if (r.Group == g) AddHotSpot(r.Col, r.Row, r.Width, r.Height, r.Id);
    }
    HotSpots.HotSpotGroupLast[g] = HotSpots.HotSpotCount;
  }
}

int32_t HotSpotAt(int32_t group) {
  // A group outside the table (a screen number gone wrong) hits nothing rather than reading past it.
  if (group < 1 || group > kHotSpotGroupCount) return hsNone;
  const int32_t col = Input.ClickCol;
  const int32_t row = Input.ClickRow;
  int32_t id = hsNone;
  for (int32_t i = HotSpots.HotSpotGroupFirst[group]; i <= HotSpots.HotSpotGroupLast[group]; ++i) {
    if (HotSpots.HotSpotLeft[i] <= col && col <= HotSpots.HotSpotRight[i] && HotSpots.HotSpotTop[i] <= row &&
        row <= HotSpots.HotSpotBottom[i]) {
      id = HotSpots.HotSpotId[i];
    }
  }
  return id;
}

void SetClickCellFromPixel(int32_t x, int32_t y) {
  Input.ClickCol = x / TextScreen.CellWidth + 1;
  Input.ClickRow = (y - TextScreen.PanelHeight) / TextScreen.CellHeight + 1;
}
