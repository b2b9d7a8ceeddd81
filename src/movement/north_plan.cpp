#include "movement/area_plans.h"
#include "movement/area_ways.h"

// The North screen: the Shore Road yard and shed above, the Alloa lines (AL,
// AU1, AD1, AU2, AD2) and the Dunblane lines (DU, DU1, DD1, DU2, DD2) across
// the middle, Cowpark Goods and the single line from PM below, and on the
// right the station throat with its two crossings and the platforms P10..PL1
// and the NC sidings. P10, PL9, PL6, PL3 and PL2 run on into the Middle
// area: their cells show the element at the Middle end, and a stub in that
// colour carries each line to the right edge.
//
// The crossing at (62,13) takes AU2's and AD2's line to PL9 and P10 (its
// straight) across the yard's line down to PL6 (its diagonal), whose curve
// leads from the yard to PL9 and P10; the crossing at (63,17) takes AD2's
// line to PL5 and PL4 (its straight) across the line up from DU2, DD2, FU2
// and FD2 (its diagonal), whose curve joins that line to PL4's. FU2's line
// crosses DD2's line down to PL3..PL1 and the NC sidings in the cell
// (60,19), drawn with the two diagonals over each other.

namespace {

// clang-format off
constexpr TRoadCell Cells[] = {
    CellThenCode( 51, 64,  2,  77),          // SG2
    LocoSpot( 20, 32,  3, 41,  3),           // SCO
    Compact( 52, 59,  3,  78),               // SSG
    Compact( 64, 89,  3, 131),               // SS6
    Compact( 21, 33,  4,  29),               // SLC
    CellThenCode( 53, 64,  4,  79),          // SG1
    CellThenCode( 22, 32,  5,  70),          // SY3
    CellThenCode( 54, 62,  5, 130),          // SY4
    Compact( 65, 89,  5, 132),               // SS5
    CellThenCode( 23, 32,  6,  73),          // SY2
    Compact( 66, 89,  6, 133),               // SS4
    CellThenCode( 55, 62,  7,  84),          // SS3
    LocoSpot( 24, 32,  8, 29,  8),           // SL4
    LocoSpot( 38, 43,  8, 52,  8),           // SL5
    CellThenCode( 56, 62,  8,  85),          // SS2
    RoadMarker( 25, 29,  9, 22, 31, "STT", 29, 10),  // STT, turntable: direction mark below
    ShedCompact( 39, 36,  9, 52,  9),        // SL2
    CellThenCode( 81, 64,  9, 561),          // SC1
    ShedCompact( 40, 36, 10, 52, 10),        // SL1
    CellThenCode( 82, 64, 10, 562),          // SC2
    LocoSpot( 26, 26, 11, 35, 11),           // SL3
    CellThenCode( 67, 79, 11, 170),          // P10, a Middle road shown here
    Compact(  9,  6, 12,   6),               // SYN
    Compact( 27, 26, 12,  18),               // SY1
    Compact( 41, 43, 12,  89),               // SS1
    Compact( 57, 64, 12, 465),               // SYS
    ArrivalLabel(  5,  1, 13, "AL>"),        // AL, the entry
    Compact( 10,  6, 13,   7),               // AU1
    Compact( 42, 43, 13,  90),               // AU2
    CellThenCode( 68, 79, 13, 171),          // PL9, a Middle road shown here
    RoadMarker(  6,  1, 14,  2,  2, "AL<"),  // al, the exit
    Compact( 11,  6, 14,   8),               // AD1
    Compact( 43, 43, 14,  65),               // AD2
    CodeThenCell( 69, 79, 14, 172),          // PL6
    CellThenCode( 28, 27, 15,  16),          // ADR
    Compact( 29, 27, 16,  66),               // DUR
    Compact( 70, 79, 16, 152),               // PL5
    ArrivalLabel(  1,  1, 17, "DU>"),        // DU, the entry
    Compact( 12,  6, 17,  36),               // DU1
    Compact( 44, 43, 17,  97),               // DU2
    Compact( 71, 79, 17, 153),               // PL4
    RoadMarker(  2,  1, 18,  4,  4, "DU<"),  // dd, the exit
    Compact( 13,  6, 18,  37),               // DD1
    Compact( 45, 43, 18,  68),               // DD2
    Compact( 30, 22, 19,  40),               // DDR
    CellThenCode( 72, 79, 19, 173),          // PL3, a Middle road shown here
    CodeThenCell( 31, 18, 20,  51),          // CA2
    CodeThenCell( 73, 79, 20, 174),          // PL2
    Compact( 14,  3, 21,  43),               // WR1
    CodeThenCell( 32, 18, 21,  52),          // CA1
    Compact( 15,  3, 22,  44),               // WR2
    Compact( 33, 26, 22,  49),               // FU1
    Compact( 46, 45, 22, 102),               // FU2
    Compact( 75, 79, 22, 161),               // PL1
    Compact( 16,  3, 23,  45),               // WR3
    Compact( 34, 26, 23,  50),               // FD1
    Compact( 47, 45, 23,  62),               // FD2
    Compact( 58, 65, 23, 163),               // NCH
    Compact( 76, 85, 23, 165),               // NC1
    Compact( 35, 26, 24,  55),               // CS4
    Compact( 59, 60, 24, 124),               // CS2
    Compact( 77, 85, 24, 166),               // NC2
    ArrivalLabel(  3,  1, 25, "PM>"),        // PM, the entry
    RoadMarker(  4,  4, 25,  5,  5, "<"),    // pm, the exit, on the same single line
    Compact( 17,  7, 25,   5),               // PM1
    Compact( 48, 43, 25, 123),               // CYH
    Compact( 60, 69, 25, 128),               // CS1
    Compact( 78, 85, 25, 167),               // NC3
    Compact( 36, 26, 26,  57),               // CS3
    Compact( 79, 85, 26, 168),               // NC4
    Compact( 62, 64, 27, 127),               // CC1
    Compact( 61, 77, 27, 129),               // CC2
};

constexpr TScreenText Texts[] = {
    {53,  1, "Shore Road Goods"},
    {81,  1, "Glenvarr North", false, stTitle},
    { 9,  5, "Shore Road", false, stLink},
    { 9,  6, "  Roster  ", false, stLink},
    { 9,  7, "  Board   ", false, stLink},
    { 2,  9, "To Alloa &"},
    {94,  9, "Middle", false, stLink},
    { 2, 10, "   Dunfermline"},
    {94, 10, "  --->", false, stLink},
    { 2, 11, "<---"},
    {39, 11, "Shore Road Shed"},
    { 2, 15, "To Dunblane & Perth"},
    { 2, 16, "<--"},
    {91, 16, "Glenvarr"},
    {91, 17, "Station"},
    { 2, 20, "(Cowpark Shed)"},
    { 2, 24, "Wagon Repair Shop"},
    { 2, 26, "<-- To Port of Menteith"},
    {41, 26, "Cowpark Goods"},
};

// Row by row, left to right, as the screen draws them. Runs longer than 7
// cells are drawn in pieces of 6.
constexpr TTrackPiece Track[] = {
    // rows 2 to 12, the Shore Road yard: SYN's ladder up to SY1, SL3, STT,
    // SL4, SY2, SY3, SLC and SCO, which AU1 joins from below and AD1 through
    // AU1's line; STT to SL2 and SL1; SY3's fan to SG1, SSG and SG2 and its
    // line to SY4, which SY2's joins and SG1 reaches SY2's over; SY4 and SG1
    // to SS6..SS4; SY2's line down past SS3 and SS2, joined by SL5, SL2 and
    // SL1, past SC1 and SC2 and along SS1's line to the crossing at (62,13);
    // P10 off PL9's line
    Straight(56,  2,  6, 77),
    Straight(62,  2,  2, 77),
    Straight(30,  3,  2, 30),
    UpAndStraight(55,  3, 78, 77),
    Straight(56,  3,  3, 78),
    Straight(87,  3,  2, 131),
    UpAndStraight(29,  4, 29, 30),
    Straight(30,  4,  3, 29),
    UpAndStraight(54,  4, 79, 76),
    Straight(55,  4,  1, 79),
    Straight(56,  4,  6, 79),
    Straight(62,  4,  2, 79),
    Straight(84,  4,  1, 69),
    Straight(85,  4,  1, 87),
    UpAndStraight(86,  4, 87, 131),
    UpAndStraight(28,  5, 27, 28),
    Straight(29,  5,  3, 27),
    Straight(52,  5,  1, 70),
    UpAndStraight(53,  5, 72, 71),
    Straight(54,  5,  1, 80),
    UpAndStraight(55,  5, 80, 81),
    Straight(56,  5,  6, 80),
    Straight(82,  5,  2, 130),
    Rising(84,  5, 130),
    Falling(87,  5, 87),
    Straight(88,  5,  1, 132),
    UpAndStraight(27,  6, 25, 26),
    Straight(28,  6,  4, 25),
    Straight(52,  6,  1, 73),
    UpAndStraight(53,  6, 75, 74),
    Straight(54,  6,  5, 83),
    Falling(88,  6, 133),
    Rising(26,  7, 24),
    Falling(54,  7, 82),
    Falling(59,  7, 83),
    Straight(60,  7,  2, 84),
    UpAndStraight(25,  8, 23, 24),
    Straight(26,  8,  3, 23),
    Straight(41,  8,  2, 466),
    DownAndStraight(55,  8, 35, 82),
    Falling(60,  8, 85),
    Straight(61,  8,  1, 85),
    UpAndStraight(24,  9, 22, 21),
    Straight(25,  9,  4, 22),
    Straight(32,  9,  1, 31),
    Straight(33,  9,  3, 33),
    Straight(55,  9,  1, 39),
    DownAndStraight(56,  9, 39, 86),
    Straight(61,  9,  3, 561),
    Rising(23, 10, 20),
    Falling(33, 10, 34),
    Straight(34, 10,  2, 34),
    Rising(55, 10, 17),
    Falling(57, 10, 88),
    Straight(58, 10,  2, 566),
    UpAndStraight(60, 10, 562, 561),
    Straight(61, 10,  3, 562),
    UpAndStraight(22, 11, 19, 20),
    Straight(23, 11,  3, 19),
    Falling(58, 11, 95),
    Straight(59, 11,  1, 95),
    Straight(99, 11,  1, 170),
    Straight(16, 12,  4, 6),
    Straight(20, 12,  1, 12),
    UpAndStraight(21, 12, 18, 13),
    Straight(22, 12,  4, 18),
    Straight(36, 12,  7, 63),
    Straight(53, 12,  7, 89),
    DownAndStraight(60, 12, 89, 95),
    Straight(61, 12,  1, 104),
    Straight(62, 12,  2, 465),
    Rising(78, 12, 147),
    // rows 13 and 14, the Alloa lines: AU2 over the straight of the crossing
    // at (62,13) onto PL9's line; AD2 up to AU2's line, along under the
    // crossing onto PL6's line, and down to the crossing at (63,17); the line
    // down from PL9's to PL6's line and on to PL5's, and the line up from
    // PL5's to PL6's and on to PL9's
    Straight( 4, 13,  2, 1),
    Straight(16, 13,  2, 7),
    Straight(18, 13,  1, 9),
    UpAndStraight(19, 13, 32, 10),
    Straight(20, 13,  6, 32),
    Straight(26, 13,  6, 32),
    Straight(32, 13,  6, 32),
    Straight(38, 13,  5, 32),
    Straight(53, 13,  2, 90),
    Straight(55, 13,  3, 93),
    Straight(58, 13,  4, 105),
    JunctionUp(62, 13, true, 106, 110, 107, 111, 108, 0, true),
    Straight(64, 13,  2, 135),
    Straight(66, 13,  6, 138),
    Straight(72, 13,  5, 138),
    UpAndStraight(77, 13, 145, 143),
    Straight(78, 13,  1, 144),
    Straight(99, 13,  1, 171),
    Arrow(100, 13, ">"),
    Straight( 4, 14,  2, 2),
    Straight(16, 14,  1, 8),
    UpAndStraight(17, 14, 8, 11),
    Straight(18, 14,  6, 14),
    Straight(24, 14,  6, 65),
    Straight(30, 14,  6, 65),
    Straight(36, 14,  6, 65),
    Straight(42, 14,  1, 65),
    Straight(53, 14,  4, 91),
    UpAndStraight(57, 14, 94, 92),
    Straight(58, 14,  2, 94),
    Straight(60, 14,  4, 96),
    Straight(64, 14,  2, 467),
    DownAndStraight(66, 14, 467, 141),
    Straight(67, 14,  3, 136),
    Straight(70, 14,  1, 139),
    UpAndStraight(71, 14, 146, 140),
    Straight(72, 14,  7, 146),
    Straight(99, 14,  1, 172),
    Arrow(100, 14, "<"),
    // rows 15 to 17: ADR; the lines up and down between PL6's and PL5's
    // lines; DUR; the lines to PL5 and PL4 with the three-way cell between
    // them; DU1 to DU2
    Falling(24, 15, 15),
    Straight(25, 15,  2, 16),
    Falling(60, 15, 468),
    Rising(69, 15, 137),
    Falling(72, 15, 148),
    Falling(61, 16, 468),
    Straight(65, 16,  3, 118),
    UpAndStraight(68, 16, 119, 137),
    Straight(69, 16,  4, 119),
    DownAndStraight(73, 16, 119, 148),
    Straight(74, 16,  1, 121),
    Straight(75, 16,  1, 152),
    Straight(76, 16,  3, 152),
    Straight( 4, 17,  2, 3),
    Straight(16, 17,  6, 36),
    Straight(22, 17,  6, 36),
    Straight(28, 17,  6, 36),
    Straight(34, 17,  3, 36),
    DownAndStraight(37, 17, 41, 66),
    Straight(38, 17,  5, 41),
    Straight(53, 17,  5, 97),
    Falling(62, 17, 468),
    JunctionDown(63, 17, true, 113, 403, 402, 117, 0, 404, true),
    Straight(65, 17,  5, 120),
    Straight(70, 17,  5, 142),
    ThreeWay(75, 17, 149, 151, 150),
    Straight(76, 17,  3, 153),
    // rows 18 to 22: DD1 to DD2 with DDR; DU2 and DD2 to the crossing at
    // (63,17); DD2's line down to PL3, PL2 and row 22, crossed in (60,19) by
    // FU2's line up to the crossing; FU2 and FD2 along row 22 to it, up to
    // PL2 and PL3 and on to PL1 and the NC sidings; WR1..WR3 to FU1; CA2 and
    // CA1 to FU2's line
    Straight( 4, 18,  2, 4),
    Straight(16, 18,  2, 37),
    Straight(18, 18,  6, 67),
    Straight(24, 18,  4, 67),
    Straight(28, 18,  6, 68),
    Straight(34, 18,  6, 68),
    Straight(40, 18,  3, 68),
    Straight(53, 18,  5, 98),
    DownAndStraight(58, 18, 98, 97),
    Straight(59, 18,  1, 98),
    Straight(60, 18,  1, 101),
    Straight(61, 18,  2, 114),
    Falling(18, 19, 38),
    Straight(19, 19,  3, 40),
    Rising(60, 19, 102),
    Falling(60, 19, 100),
    Straight(61, 19,  6, 154),
    Straight(67, 19,  4, 154),
    Straight(71, 19,  6, 156),
    Straight(77, 19,  2, 156),
    Straight(99, 19,  1, 173),
    Arrow(100, 19, ">"),
    Rising(59, 20, 102),
    Falling(61, 20, 116),
    Straight(62, 20,  6, 157),
    Straight(68, 20,  2, 99),
    UpAndStraight(70, 20, 159, 115),
    Straight(71, 20,  6, 159),
    Straight(77, 20,  2, 159),
    Straight(99, 20,  1, 174),
    Arrow(100, 20, "<"),
    Straight(13, 21,  2, 43),
    DownAndStraight(38, 21, 52, 51),
    Rising(58, 21, 102),
    Falling(62, 21, 122),
    Rising(67, 21, 109),
    Straight(13, 22,  2, 44),
    DownAndStraight(15, 22, 44, 43),
    Straight(16, 22,  1, 42),
    Straight(17, 22,  7, 46),
    Straight(24, 22,  2, 49),
    Straight(36, 22,  3, 60),
    DownAndStraight(39, 22, 60, 53),
    Straight(40, 22,  5, 61),
    Straight(55, 22,  1, 102),
    Straight(56, 22,  1, 102),
    UpAndStraight(57, 22, 103, 102),
    Straight(58, 22,  5, 103),
    Straight(63, 22,  1, 103),
    Falling(63, 22, 122),
    Straight(64, 22,  2, 155),
    UpAndStraight(66, 22, 158, 109),
    Straight(67, 22,  3, 158),
    Straight(70, 22,  6, 160),
    Straight(76, 22,  2, 160),
    Straight(78, 22,  1, 161),
    // rows 23 to 27: WR3 up to FU1's line; PM1 up to FU1 and FD1; FD1 to FD2
    // and down to CYH with CS4 and CS3; CYH to CS2, CS1, CC1 and CC2; NCH and
    // the NC ladder
    Straight(13, 23,  3, 45),
    Rising(16, 23, 45),
    UpAndStraight(23, 23, 50, 48),
    Straight(24, 23,  2, 50),
    Straight(36, 23,  1, 54),
    Straight(37, 23,  6, 64),
    Straight(43, 23,  2, 64),
    Rising(55, 23, 62),
    Straight(75, 23,  3, 163),
    DownAndStraight(78, 23, 163, 162),
    Straight(79, 23,  2, 164),
    Straight(81, 23,  4, 165),
    Rising(22, 24, 47),
    Straight(36, 24,  1, 55),
    DownAndStraight(37, 24, 55, 56),
    Straight(56, 24,  4, 124),
    Falling(81, 24, 469),
    Straight(82, 24,  3, 166),
    Straight( 5, 25,  2, 5),
    Straight(17, 25,  4, 47),
    Rising(21, 25, 47),
    Falling(38, 25, 58),
    Straight(39, 25,  1, 59),
    Straight(40, 25,  3, 59),
    Straight(53, 25,  2, 123),
    UpAndStraight(55, 25, 125, 124),
    Straight(56, 25,  3, 125),
    Straight(59, 25,  6, 128),
    Straight(65, 25,  4, 128),
    Falling(82, 25, 169),
    Straight(83, 25,  2, 167),
    Straight(36, 26,  3, 57),
    Rising(39, 26, 57),
    Falling(59, 26, 126),
    Straight(60, 26,  3, 126),
    Straight(63, 26,  6, 129),
    Straight(69, 26,  6, 129),
    Straight(75, 26,  1, 129),
    Falling(83, 26, 168),
    Straight(84, 26,  1, 168),
    Falling(63, 27, 127),
    Falling(76, 27, 129),
};

// Legs whose lists the rules fix, and the legs to and from the NC sidings
// that their ladder rule fixes; the program uses them as they stand.
constexpr TRouteLeg GivenLegs[] = {
    // From  To Path  Free  Pairs  Staff  Long  Timed  Copies  StaffSetting
    // out of the entries and into the exit of the Dunblane line
    {  1,  12, 1, {3}, {}, stNone, false, {3}, {}, {}},
    {  3,  17, 1, {5}, {}, stNone, false, {5}, {}, {}},
    {  5,  10, 1, {1}, {}, stNone, false, {1}, {}, {}},
    { 13,   2, 1, {4}, {}, stNone, false, {4}, {}, {}},
    // PM to CS2 over PM1, FD1 and CYH
    { 17,  34, 1, {47, 50}, {}, stNone, false, {47}, {{{47, {50}}}}, {}},
    { 34,  48, 1, {54, 56, 58, 59}, {}, stNone, false, {54, 59}, {{{54, {56, 58}}}}, {}},
    { 48,  59, 1, {123, 124}, {}, stNone, false, {123, 124}, {}, {}},
    // SYN up its ladder; 50 - destination for SCO and SLC
    {  9,  20, 1, {6, 12, 13, 20, 21, 24, 26, 28, 30}, {}, stNone, false, {6, 20, 26}, {{{6, {12, 13}}, {20, {21, 24}}, {26, {28, 30}}}}, {}},
    {  9,  21, 1, {6, 12, 13, 20, 21, 24, 26, 28, 29}, {}, stNone, false, {6, 20, 26}, {{{6, {12, 13}}, {20, {21, 24}}, {26, {28, 29}}}}, {}},
    {  9,  22, 1, {6, 12, 13, 20, 21, 24, 26, 27}, {}, stNone, false, {6, 20, 26}, {{{6, {12, 13}}, {20, {21, 24}}, {26, {27}}}}, {}},
    {  9,  23, 1, {6, 12, 13, 20, 21, 24, 25}, {}, stNone, false, {6, 20, 25}, {{{6, {12, 13}}, {20, {21, 24}}}}, {}},
    {  9,  24, 1, {6, 12, 13, 20, 21, 23}, {}, stNone, false, {6, 20}, {{{6, {12, 13}}, {20, {21, 23}}}}, {}},
    {  9,  25, 1, {6, 12, 13, 20, 22}, {}, stNone, false, {6, 20}, {{{6, {12, 13}}, {20, {22}}}}, {}},
    {  9,  26, 1, {6, 12, 13, 19}, {}, stNone, false, {6, 19}, {{{6, {12, 13}}}}, {}},
    {  9,  27, 1, {6, 12, 18}, {}, stNone, false, {6, 18}, {{{6, {12}}}}, {}},
    { 24,  38, 1, {466}, {}, stNone, false, {466}, {}, {}},
    { 27,  41, 1, {63}, {}, stNone, false, {63}, {}, {}},
    // SY3 to the goods sidings and SY4: destination + 26, and + 18 for SG1 and SY4
    { 22,  51, 1, {70, 71, 76, 77}, {}, stNone, false, {70, 76}, {{{70, {71}}, {76, {77}}}}, {}},
    { 22,  52, 1, {70, 71, 76, 78}, {}, stNone, false, {70, 76}, {{{70, {71}}, {76, {78}}}}, {}},
    { 22,  53, 1, {70, 71, 79}, {}, stNone, false, {70, 79}, {{{70, {71}}}}, {}},
    { 22,  54, 1, {70, 72, 80}, {}, stNone, false, {70, 80}, {{{70, {72}}}}, {}},
    // SY2 to SY4, SS3, SS2 (destination + 29), SC1, SC2 (destination + 480);
    // the legs to SC1 and SC2 lock 82 without testing it, as given
    { 23,  54, 1, {73, 74, 80}, {}, stNone, false, {73, 80}, {{{73, {74}}}}, {}},
    { 23,  55, 1, {73, 75, 83, 84}, {}, stNone, false, {73, 83}, {{{73, {75}}, {83, {84}}}}, {}},
    { 23,  56, 1, {73, 75, 83, 85}, {}, stNone, false, {73, 83}, {{{73, {75}}, {83, {85}}}}, {}},
    { 23,  81, 1, {73, 75, 86, 88, 566, 561}, {}, stNone, false, {73, 566}, {{{73, {75, 82, 86, 88}}, {566, {561}}}}, {}},
    { 23,  82, 1, {73, 75, 86, 88, 566, 562}, {}, stNone, false, {73, 566}, {{{73, {75, 82, 86, 88}}, {566, {562}}}}, {}},
    // PL6 and PL9 to SY2: over the diagonal of the crossing at (62,13), and
    // its curve; PL6's check tests 136 twice and PL9's 145 without locking
    // it, as given
    { 68,  23, 1, {144, 145, 138, 135, 110, 108, 107, 104, 95, 88, 86, 82, 75, 73}, {}, stNone, false, {144, 110, 88, 75}, {{{144, {138, 135}}, {110, {108, 107, 104, 95}}, {88, {86, 82}}, {75, {73}}}}, {}},
    { 69,  23, 1, {146, 139, 136, 136, 467, 111, 107, 104, 95, 88, 86, 82, 75, 73}, {{106, 110}}, stNone, false, {146, 467, 88, 75}, {{{146, {139, 136}}, {467, {111, 107, 104, 95}}, {88, {86, 82}}, {75, {73}}}}, {}},
    // AU2 to P10 over the straight of the crossing at (62,13); AD2 and PL5
    // over the straight of the crossing at (63,17) and the three-way cell,
    // testing its other branch
    { 42,  67, 1, {90, 93, 105, 106, 110, 135, 138, 143, 147}, {{107, 111}}, stNone, false, {90, 105, 135}, {{{90, {93}}, {105, {106, 110}}, {135, {138, 143, 147}}}}, {}},
    { 43,  70, 1, {91, 94, 468, 113, 403, 120, 142, 151, 152, 150}, {{117, 402}}, stNone, false, {91, 468, 142}, {{{91, {94}}, {468, {113, 403, 120}}, {142, {151, 152}}}}, {}},
    { 70,  43, 1, {152, 151, 150, 142, 120, 403, 113, 468, 94, 91}, {{117, 402}}, stNone, false, {152, 120, 94}, {{{152, {151, 142}}, {120, {403, 113, 468}}, {94, {91}}}}, {}},
    // NCH to NC1..NC4: the ladder element next to 164 is timed, the rest of
    // the ladder copies it
    { 58,  76, 1, {163, 164, 165}, {}, stNone, false, {163, 165}, {{{163, {164}}}}, {}},
    { 58,  77, 1, {163, 164, 469, 166}, {}, stNone, false, {163, 469}, {{{163, {164}}, {469, {166}}}}, {}},
    { 58,  78, 1, {163, 164, 469, 169, 167}, {}, stNone, false, {163, 469}, {{{163, {164}}, {469, {169, 167}}}}, {}},
    { 58,  79, 1, {163, 164, 469, 169, 168}, {}, stNone, false, {163, 469}, {{{163, {164}}, {469, {169, 168}}}}, {}},
    // NC1..NC4 to DD2: the siding's own element (road + 89) timed first; the
    // check tests FU2's line (102) where the line to DD2 crosses it
    { 76,  45, 1, {165, 164, 162, 160, 158, 155, 122, 116, 100, 102, 98}, {}, stNone, false, {165, 162, 122, 100}, {{{165, {164}}, {162, {160, 158, 155}}, {122, {116}}, {100, {98}}}}, {}},
    { 77,  45, 1, {166, 469, 164, 162, 160, 158, 155, 122, 116, 100, 102, 98}, {}, stNone, false, {166, 162, 122, 100}, {{{166, {469, 164}}, {162, {160, 158, 155}}, {122, {116}}, {100, {98}}}}, {}},
    { 78,  45, 1, {167, 169, 469, 164, 162, 160, 158, 155, 122, 116, 100, 102, 98}, {}, stNone, false, {167, 162, 122, 100}, {{{167, {169, 469, 164}}, {162, {160, 158, 155}}, {122, {116}}, {100, {98}}}}, {}},
    { 79,  45, 1, {168, 169, 469, 164, 162, 160, 158, 155, 122, 116, 100, 102, 98}, {}, stNone, false, {168, 162, 122, 100}, {{{168, {169, 469, 164}}, {162, {160, 158, 155}}, {122, {116}}, {100, {98}}}}, {}},
    // The other legs out of and into the NC sidings, by the same rule: out of
    // a siding its own element is timed first and the rest of its ladder and
    // 164 copy it; into one the ladder element next to 164 is timed last and
    // the rest of the ladder copies it. The rest of each leg is set as the
    // derived legs are; the legs to and from DD2 test FU2's line where they
    // cross it, as the given ones do.
    { 76,  47, 1, {165, 164, 162, 160, 158, 155, 103, 102, 62}, {}, stNone, false, {165, 158, 103, 62}, {{{165, {164}}, {158, {162, 160}}, {103, {155}}, {62, {102}}}}, {}},
    { 77,  47, 1, {166, 469, 164, 162, 160, 158, 155, 103, 102, 62}, {}, stNone, false, {166, 158, 103, 62}, {{{166, {469, 164}}, {158, {162, 160}}, {103, {155}}, {62, {102}}}}, {}},
    { 78,  47, 1, {167, 169, 469, 164, 162, 160, 158, 155, 103, 102, 62}, {}, stNone, false, {167, 158, 103, 62}, {{{167, {169, 469, 164}}, {158, {162, 160}}, {103, {155}}, {62, {102}}}}, {}},
    { 79,  47, 1, {168, 169, 469, 164, 162, 160, 158, 155, 103, 102, 62}, {}, stNone, false, {168, 158, 103, 62}, {{{168, {169, 469, 164}}, {158, {162, 160}}, {103, {155}}, {62, {102}}}}, {}},
    { 76,  58, 1, {165, 164, 163}, {}, stNone, false, {165, 163}, {{{165, {164}}}}, {}},
    { 77,  58, 1, {166, 469, 164, 163}, {}, stNone, false, {166, 163}, {{{166, {469, 164}}}}, {}},
    { 78,  58, 1, {167, 169, 469, 164, 163}, {}, stNone, false, {167, 163}, {{{167, {169, 469, 164}}}}, {}},
    { 79,  58, 1, {168, 169, 469, 164, 163}, {}, stNone, false, {168, 163}, {{{168, {169, 469, 164}}}}, {}},
    { 45,  76, 1, {98, 100, 116, 122, 155, 158, 160, 162, 164, 165, 102}, {}, stNone, false, {116, 158, 164, 165}, {{{116, {98, 100}}, {158, {122, 155}}, {164, {160, 162}}}}, {}},
    { 45,  77, 1, {98, 100, 116, 122, 155, 158, 160, 162, 164, 469, 166, 102}, {}, stNone, false, {116, 158, 164, 469}, {{{116, {98, 100}}, {158, {122, 155}}, {164, {160, 162}}, {469, {166}}}}, {}},
    { 45,  78, 1, {98, 100, 116, 122, 155, 158, 160, 162, 164, 469, 169, 167, 102}, {}, stNone, false, {116, 158, 164, 469}, {{{116, {98, 100}}, {158, {122, 155}}, {164, {160, 162}}, {469, {169, 167}}}}, {}},
    { 45,  79, 1, {98, 100, 116, 122, 155, 158, 160, 162, 164, 469, 169, 168, 102}, {}, stNone, false, {116, 158, 164, 469}, {{{116, {98, 100}}, {158, {122, 155}}, {164, {160, 162}}, {469, {169, 168}}}}, {}},
    { 47,  76, 1, {62, 102, 103, 155, 158, 160, 162, 164, 165}, {}, stNone, false, {103, 160, 164, 165}, {{{103, {62, 102}}, {160, {155, 158}}, {164, {162}}}}, {}},
    { 47,  77, 1, {62, 102, 103, 155, 158, 160, 162, 164, 469, 166}, {}, stNone, false, {103, 160, 164, 469}, {{{103, {62, 102}}, {160, {155, 158}}, {164, {162}}, {469, {166}}}}, {}},
    { 47,  78, 1, {62, 102, 103, 155, 158, 160, 162, 164, 469, 169, 167}, {}, stNone, false, {103, 160, 164, 469}, {{{103, {62, 102}}, {160, {155, 158}}, {164, {162}}, {469, {169, 167}}}}, {}},
    { 47,  79, 1, {62, 102, 103, 155, 158, 160, 162, 164, 469, 169, 168}, {}, stNone, false, {103, 160, 164, 469}, {{{103, {62, 102}}, {160, {155, 158}}, {164, {162}}, {469, {169, 168}}}}, {}},
};

constexpr TRoadElementRule RoadRules[] = {
    // First  Last  Others            Offset  Element
    { 76,  79, {58, 45, 47},          89,   0},  // NC1..NC4: the siding's own element
    { 76,  79, {58, 45, 47},           0, 164},  // and the ladder to it
    { 77,  79, {58, 45, 47},           0, 469},
    { 78,  79, {58, 45, 47},           0, 169},
    { 81,  82, {23, 38, 39, 40},     480,   0},  // SC1, SC2
    { 55,  56, {23},                  29,   0},  // SS3, SS2 from SY2
    { 14,  16, {33},                  29,   0},  // WR1..WR3 from FU1
    { 51,  54, {22},                  26,   0},  // SG2, SSG, SG1, SY4 from SY3
    { 53,  54, {22},                  18,   0},  // SG1 and SY4 only
    { 31,  32, {46},                  20,   0},  // CA2, CA1 from FU2
    { 60,  61, {48},                  68,   0},  // CS1, CC2 from CYH
    { 64,  66, {53, 54},              67,   0},  // SS6..SS4 from SG1 and SY4
    { 20,  20, {9, 10, 11},            0,  30},  // 50 - road: SCO
    { 21,  21, {9, 10, 11},            0,  29},  // and SLC
};

// From the lines below the station to PL4 the curve of the crossing at
// (63,17) is as short as its diagonal and the three-way cell; the curve is
// taken: it joins PL4's line instead of crossing AD2's line twice.
constexpr TLegChoice Choices[] = {
    // From  To  Element
    {44, 71, 404},
    {45, 71, 404},
    {46, 71, 404},
    {47, 71, 404},
};
// clang-format on

}  // namespace

const TAreaPlan& NorthPlan() {
  static const TAreaPlan plan{0, "North", Cells, Texts, Track, {}, NorthWays, GivenLegs,
                              Choices, {}, RoadRules, {}};
  return plan;
}
