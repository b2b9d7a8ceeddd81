#include "movement/area_plans.h"
#include "movement/area_ways.h"

// The Middle screen: the Up Yard (UY6..UY1, with FMO and FMI of MoD
// Forthside above) at the top left, its holding sidings UH4..UH1 in the
// middle and Forthbank (CWI, CWO, UH5) at the top right; the station
// platforms down the left edge; UL1, UM1, DM1 and DL1 on to the four lines
// at the right edge and UL1 up to the shed roads BCO, BLC and BNE; MHB, MHA,
// GWH and GWG to MH2 and MH1 (the Down Yard), the Gas Works (GG2, GG1,
// GC3..GC1) and CR Goods (MB2, MB1, MS4..MS1) below.
//
// The station throat has two leads: one from S12, S11, P10 and PL9 on to
// UL1 (224, 226, 228), one from PL6, PL8, PL7, PL3 and PL2 (189) that
// divides into the line up to UM1 (217, 216, 223) and the line from DM1,
// DL1 and MHB (218). The line from DM1 to the upper lead (186) crosses the
// one up to UM1 inside the cell (35, 14), drawn with the two diagonals over
// each other. Forthbank is fed along row 3 from UH4, UH3 and UH2 and along
// row 5 from UH1 and UL1; the two lines cross in the cell (76, 5).

namespace {

// clang-format off
constexpr TRoadCell Cells[] = {
    Compact(83, 21,  1, 192),                // FMO
    Compact(84, 21,  2, 193),                // FMI
    CodeThenCell(85,  7,  3, 194),           // UY6
    CellThenCode(116, 80,  3, 306),          // CWI
    CodeThenCell(86,  7,  4, 195),           // UY5
    CodeThenCell(113, 43,  4, 567),          // UH4
    CellThenCode(115, 80,  4, 305),          // CWO
    CodeThenCell(87,  7,  5, 196),           // UY4
    CellThenCode(114, 43,  5, 568),          // UH3
    CellThenCode(117, 80,  5, 307),          // UH5
    CodeThenCell(88,  7,  6, 197),           // UY3
    CodeThenCell(89,  7,  7, 198),           // UY2
    CellThenCode(103, 43,  7, 249),          // UH2
    LocoSpot(118, 77,  7, 86,  7),           // BCO
    CodeThenCell(90,  7,  8, 199),           // UY1
    CodeThenCell(101,  3,  9, 564),          // S12
    CellThenCode(104, 43,  9, 250),          // UH1
    Compact(119, 78,  9, 298),               // BLC
    CodeThenCell(100,  3, 10, 563),          // S11
    LocoSpot(120, 77, 10, 86, 10),           // BNE
    CodeThenCell(67,  3, 11, 147),           // P10
    CellThenCode(105, 47, 12, 259),          // UL1
    Compact(121, 86, 12, 314),               // UL2
    CellThenCode(68,  3, 13, 144),           // PL9
    CellThenCode(106, 47, 13, 260),          // UM1
    Compact(122, 86, 13, 315),               // UM2
    CodeThenCell(69,  3, 14, 146),           // PL6
    CodeThenCell(107, 47, 14, 239),          // DM1
    Compact(123, 86, 14, 316),               // DM2
    CodeThenCell(108, 47, 15, 245),          // DL1
    Compact(124, 86, 15, 317),               // DL2
    Compact(92, 13, 16, 176),                // PL8
    CodeThenCell(109, 47, 16, 246),          // MHB
    CodeThenCell(125, 78, 16, 318),          // MH2
    Compact(93, 13, 17, 177),                // PL7
    CodeThenCell(110, 47, 17, 247),          // MHA
    CodeThenCell(126, 78, 17, 319),          // MH1
    CodeThenCell(111, 43, 18, 253),          // GWH
    CellThenCode(72,  3, 19, 173),           // PL3
    CodeThenCell(112, 43, 19, 254),          // GWG
    CellThenCode(127, 78, 19, 290),          // GG2
    CodeThenCell(73,  3, 20, 159),           // PL2
    CellThenCode(128, 78, 20, 291),          // GG1
    Compact(94, 23, 21, 558),                // MB2
    Compact(95, 23, 22, 559),                // MB1
    CellThenCode(129, 78, 22, 294),          // GC3
    Compact(96, 18, 23, 207),                // MS4
    Compact(97, 18, 24, 208),                // MS3
    CellThenCode(130, 78, 24, 295),          // GC2
    Compact(98, 18, 25, 209),                // MS2
    CellThenCode(131, 78, 25, 296),          // GC1
    Compact(99, 18, 26, 210),                // MS1
};

constexpr TScreenText Texts[] = {
    {36,  1, "Forthside"},
    {86,  1, "Glenvarr Middle", false, stTitle},
    {39,  2, "MoD"},
    {78,  2, "Forthbank Carpet Works"},
    { 3,  5, "Up"},
    { 2,  6, "Yard"},
    {92,  7, "To   --->", false, stLink},
    {92,  8, "Burghmuir", false, stLink},
    {92,  9, "Shed     ", false, stLink},
    { 3, 16, "Glenvarr"},
    { 3, 17, "Station"},
    {59, 21, "Gasworks"},
    { 2, 23, "<---  ", false, stLink},
    { 2, 24, "North ", false, stLink},
    { 2, 25, "screen", false, stLink},
    {34, 25, "CR"},
    {33, 26, "Goods"},
    {90, 26, "South --->", false, stLink},
    {90, 27, "screen    ", false, stLink},
};

// Row by row, left to right, as the screen draws them. Runs longer than 6
// cells are drawn in pieces of 6.
constexpr TTrackPiece Track[] = {
    // rows 1 to 11: the edge stub of P10; FMO, FMI and the Up Yard down to UH4..UH1
    // and UL1; UH4..UH1 and UL1 up to Forthbank, and UL1 to BNE, BLC and BCO
    DownAndStraight(31,  2, 193, 192),
    Straight(27,  3, 1, 194),
    Falling(32,  3, 202),
    Straight(64,  3, 1, 243),
    Straight(65,  3, 2, 244),
    Straight(67,  3, 6, 248),
    Straight(73,  3, 2, 248),
    Straight(75,  3, 3, 251),
    Straight(78,  3, 2, 306),
    Straight(27,  4, 1, 195),
    DownAndStraight(28,  4, 195, 194),
    Falling(33,  4, 202),
    Straight(37,  4, 3, 240),
    Straight(40,  4, 3, 201),
    Rising(63,  4, 567),
    Rising(64,  4, 568),
    Rising(66,  4, 249),
    Falling(75,  4, 180),
    Straight(76,  4, 1, 181),
    UpAndStraight(77,  4, 305, 184),
    Straight(78,  4, 2, 305),
    Straight(27,  5, 2, 196),
    DownAndStraight(29,  5, 196, 200),
    Straight(30,  5, 1, 200),
    Straight(31,  5, 3, 203),
    DownAndStraight(34,  5, 203, 202),
    Straight(35,  5, 1, 203),
    UpAndStraight(36,  5, 232, 240),
    Straight(37,  5, 3, 232),
    Straight(40,  5, 3, 220),
    Rising(63,  5, 568),
    Rising(65,  5, 249),
    Straight(67,  5, 6, 252),
    Straight(73,  5, 1, 252),
    Straight(74,  5, 2, 265),
    UpAndStraight(76,  5, 307, 188),
    Falling(76,  5, 179),
    Straight(77,  5, 3, 307),
    Straight(27,  6, 4, 197),
    DownAndStraight(31,  6, 197, 204),
    Falling(36,  6, 205),
    Rising(64,  6, 249),
    Rising(66,  6, 250),
    Rising(73,  6, 270),
    Straight(27,  7, 5, 198),
    DownAndStraight(32,  7, 198, 206),
    Falling(37,  7, 230),
    Straight(38,  7, 3, 231),
    Straight(41,  7, 2, 300),
    Rising(63,  7, 249),
    Rising(65,  7, 250),
    UpAndStraight(72,  7, 272, 270),
    Straight(73,  7, 4, 272),
    Straight(27,  8, 6, 199),
    DownAndStraight(33,  8, 199, 206),
    Falling(38,  8, 233),
    Rising(64,  8, 250),
    Rising(71,  8, 269),
    Straight(23,  9, 1, 564),
    Falling(34,  9, 206),
    DownAndStraight(39,  9, 229, 233),
    Straight(40,  9, 2, 234),
    Straight(42,  9, 1, 235),
    Rising(63,  9, 250),
    UpAndStraight(70,  9, 298, 269),
    Straight(71,  9, 6, 298),
    Straight(77,  9, 1, 298),
    Straight(23, 10, 1, 563),
    DownAndStraight(24, 10, 563, 564),
    Straight(25, 10, 1, 175),
    Falling(35, 10, 206),
    Straight(36, 10, 2, 206),
    UpAndStraight(38, 10, 206, 229),
    Falling(42, 10, 236),
    UpAndStraight(69, 10, 271, 268),
    Straight(70, 10, 6, 271),
    Straight(76, 10, 1, 271),
    Straight( 1, 11, 2, 147),
    Straight(23, 11, 3, 170),
    DownAndStraight(26, 11, 170, 178),
    Straight(27, 11, 3, 182),
    Falling(39, 11, 225),
    Falling(43, 11, 236),
    Rising(68, 11, 267),
    // rows 12 to 17: the station throat with the edge marks and stubs of PL9 and
    // PL6; the four lines to the right edge; DL1, MHB and MHA to MH2 and MH1
    Straight(24, 12, 3, 171),
    Straight(27, 12, 3, 289),
    DownAndStraight(30, 12, 289, 183),
    Straight(31, 12, 3, 224),
    Straight(34, 12, 6, 224),
    DownAndStraight(40, 12, 224, 225),
    Straight(41, 12, 1, 226),
    Straight(42, 12, 2, 228),
    DownAndStraight(44, 12, 228, 236),
    Straight(45, 12, 2, 237),
    UpAndStraight(67, 12, 259, 267),
    Straight(68, 12, 3, 259),
    Straight(71, 12, 2, 297),
    Straight(73, 12, 2, 273),
    Straight(75, 12, 2, 301),
    Straight(77, 12, 6, 310),
    Straight(83, 12, 3, 310),
    Straight(96, 12, 3, 314),
    Arrow(99, 12, ">"),
    EdgeMark( 1, 13, 144, ">"),
    Straight( 2, 13, 1, 144),
    Rising(23, 13, 171),
    Falling(34, 13, 222),
    Straight(35, 13, 1, 222),
    Straight(36, 13, 5, 223),
    UpAndStraight(41, 13, 238, 227),
    Straight(42, 13, 5, 238),
    Straight(67, 13, 3, 260),
    Straight(70, 13, 2, 299),
    UpAndStraight(72, 13, 274, 275),
    Straight(73, 13, 2, 274),
    Straight(75, 13, 2, 302),
    DownAndStraight(77, 13, 302, 276),
    Straight(78, 13, 6, 311),
    Straight(84, 13, 2, 311),
    Straight(96, 13, 3, 315),
    Arrow(99, 13, ">"),
    EdgeMark( 1, 14, 146, "<"),
    Straight( 2, 14, 1, 146),
    Straight(23, 14, 6, 172),
    Rising(35, 14, 216),
    Falling(35, 14, 186),
    Straight(36, 14, 6, 186),
    Straight(42, 14, 1, 186),
    Straight(43, 14, 4, 239),
    Straight(67, 14, 5, 261),
    Straight(72, 14, 6, 280),
    Straight(78, 14, 4, 278),
    Straight(82, 14, 4, 312),
    Straight(96, 14, 3, 316),
    Arrow(99, 14, "<"),
    Falling(29, 15, 185),
    Straight(30, 15, 4, 189),
    UpAndStraight(34, 15, 218, 217),
    Straight(35, 15, 5, 218),
    Straight(40, 15, 2, 218),
    UpAndStraight(42, 15, 191, 221),
    Straight(43, 15, 1, 191),
    Straight(44, 15, 3, 245),
    Straight(67, 15, 6, 262),
    Straight(73, 15, 2, 262),
    Straight(75, 15, 2, 263),
    Straight(77, 15, 1, 303),
    DownAndStraight(78, 15, 303, 277),
    Straight(79, 15, 6, 313),
    Straight(85, 15, 1, 313),
    Straight(96, 15, 3, 317),
    Arrow(99, 15, "<"),
    Straight(23, 16, 6, 176),
    Rising(29, 16, 190),
    Rising(39, 16, 219),
    DownAndStraight(42, 16, 246, 241),
    Straight(43, 16, 4, 246),
    Straight(67, 16, 2, 257),
    Straight(69, 16, 3, 257),
    Straight(72, 16, 3, 214),
    DownAndStraight(75, 16, 214, 279),
    Straight(76, 16, 2, 320),
    Straight(98, 16, 1, 318),
    Arrow(99, 16, ">"),
    Straight(23, 17, 5, 177),
    Rising(28, 17, 187),
    Rising(38, 17, 219),
    UpAndStraight(41, 17, 247, 242),
    Straight(42, 17, 5, 247),
    Straight(67, 17, 2, 256),
    Falling(69, 17, 282),
    Straight(73, 17, 2, 284),
    UpAndStraight(75, 17, 288, 285),
    Straight(76, 17, 2, 288),
    Straight(98, 17, 1, 319),
    Arrow(99, 17, ">"),
    // rows 18 to 26: GWH, GWG and the line from MHA and MHB to MH1, MH2, GG2, GG1
    // and GC3..GC1; the edge marks of PL3 and PL2 and the lower platforms' ladder;
    // MB2, MB1 and MS4..MS1 up to DL1, MHB and MHA
    Rising(27, 18, 187),
    Rising(37, 18, 219),
    Rising(40, 18, 215),
    Straight(68, 18, 1, 281),
    DownAndStraight(69, 18, 281, 264),
    DownAndStraight(70, 18, 266, 282),
    Straight(71, 18, 1, 266),
    UpAndStraight(72, 18, 266, 284),
    Straight(73, 18, 1, 266),
    EdgeMark( 1, 19, 157, ">"),
    Straight(23, 19, 3, 173),
    Rising(26, 19, 187),
    Rising(36, 19, 219),
    Rising(39, 19, 215),
    DownAndStraight(63, 19, 254, 253),
    Straight(64, 19, 3, 255),
    UpAndStraight(67, 19, 258, 281),
    Falling(74, 19, 283),
    Straight(75, 19, 3, 290),
    EdgeMark( 1, 20, 159, "<"),
    Straight( 2, 20, 1, 159),
    Straight(23, 20, 2, 174),
    Rising(25, 20, 187),
    Rising(35, 20, 219),
    Rising(38, 20, 215),
    Falling(68, 20, 287),
    Falling(75, 20, 286),
    Straight(76, 20, 2, 291),
    Straight(33, 21, 1, 558),
    Rising(34, 21, 219),
    Rising(37, 21, 215),
    Falling(69, 21, 292),
    Rising(33, 22, 559),
    Rising(36, 22, 215),
    Falling(70, 22, 292),
    Straight(71, 22, 6, 294),
    Straight(77, 22, 1, 294),
    Straight(28, 23, 2, 207),
    Straight(30, 23, 2, 211),
    Straight(32, 23, 3, 213),
    Rising(35, 23, 215),
    Falling(71, 23, 293),
    Straight(28, 24, 1, 208),
    Rising(29, 24, 208),
    Rising(31, 24, 212),
    Falling(72, 24, 293),
    Straight(73, 24, 2, 304),
    Straight(75, 24, 3, 295),
    Straight(28, 25, 2, 209),
    Rising(30, 25, 212),
    Falling(73, 25, 296),
    Straight(74, 25, 4, 296),
    Straight(28, 26, 1, 210),
    Rising(29, 26, 210),
};

// Legs whose lists are fixed; the program uses them as they stand.
constexpr TRouteLeg GivenLegs[] = {
    // From  To Path  Free  Pairs  Staff  Long  Timed  Copies  StaffSetting
    // PL6 up to UL1 and UM1 down to PL6 also test 186, the line from DM1 that they cross
    { 69, 105, 1, {172, 185, 186, 189, 217, 216, 223, 227, 228, 237}, {}, stNone, false, {172, 185, 217}, {{{185, {189}}, {217, {216, 223, 227, 228, 237}}}}, {}},
    {106,  69, 1, {238, 223, 216, 217, 189, 185, 172, 186}, {}, stNone, false, {238, 189, 172}, {{{238, {223, 216, 217}}, {189, {185}}}}, {}},
    // S11 and S12 lock their own element (road + 463) without testing it
    {105, 100, 1, {237, 228, 226, 224, 183, 182, 178, 175}, {}, stNone, false, {237, 183, 178}, {{{237, {228, 226, 224}}, {183, {182}}, {178, {175, 563}}}}, {}},
    {101, 105, 1, {175, 178, 182, 183, 224, 226, 228, 237}, {}, stNone, false, {175, 182, 224}, {{{175, {178, 564}}, {182, {183}}, {224, {226, 228, 237}}}}, {}},
    // MHA to the CR Goods sidings and back: m is 211 for MS4, MS3 and 212 for MS2, MS1;
    // the siding's own element (road + 111) is locked but only tested on the way out
    {110,  96, 1, {247, 215, 213, 211}, {}, stNone, false, {247, 215, 213}, {{{213, {211, 207}}}}, {}},
    {110,  97, 1, {247, 215, 213, 211}, {}, stNone, false, {247, 215, 213}, {{{213, {211, 208}}}}, {}},
    {110,  98, 1, {247, 215, 213, 212}, {}, stNone, false, {247, 215, 213}, {{{213, {212, 209}}}}, {}},
    {110,  99, 1, {247, 215, 213, 212}, {}, stNone, false, {247, 215, 213}, {{{213, {212, 210}}}}, {}},
    { 96, 110, 1, {207, 211, 213, 215, 247}, {}, stNone, false, {213, 215, 247}, {{{213, {211, 207}}}}, {}},
    { 97, 110, 1, {208, 211, 213, 215, 247}, {}, stNone, false, {213, 215, 247}, {{{213, {211, 208}}}}, {}},
    { 98, 110, 1, {209, 212, 213, 215, 247}, {}, stNone, false, {213, 215, 247}, {{{213, {212, 209}}}}, {}},
    { 99, 110, 1, {210, 212, 213, 215, 247}, {}, stNone, false, {213, 215, 247}, {{{213, {212, 210}}}}, {}},
    {110, 125, 1, {256, 264, 266, 284, 285, 320}, {}, stNone, false, {256, 284}, {{{256, {264, 266}}, {284, {285, 320}}}}, {}},
    {111, 129, 1, {253, 255, 258, 287, 292, 294}, {}, stNone, false, {255, 258, 292}, {{{255, {253}}, {258, {287}}, {292, {294}}}}, {}},
    // UH1 and UL1 to and from UY6, UY5, UY4: two or three paths each, tried in
    // order; y is the yard road's own element (road + 109)
    {104,  85, 1, {235, 234, 229, 206, 204, 200, 194}, {}, stNone, false, {235, 206, 200}, {{{235, {234, 229}}, {206, {204}}, {200, {194}}}}, {}},
    {104,  85, 2, {235, 234, 233, 230, 205, 203, 200, 194}, {}, stNone, false, {235, 205, 200}, {{{235, {234, 233, 230}}, {205, {203}}, {200, {194}}}}, {}},
    {104,  86, 1, {235, 234, 229, 206, 204, 200, 195}, {}, stNone, false, {235, 206, 200}, {{{235, {234, 229}}, {206, {204}}, {200, {195}}}}, {}},
    {104,  86, 2, {235, 234, 233, 230, 205, 203, 200, 195}, {}, stNone, false, {235, 205, 200}, {{{235, {234, 233, 230}}, {205, {203}}, {200, {195}}}}, {}},
    {104,  87, 1, {235, 234, 229, 206, 204, 200, 196}, {}, stNone, false, {235, 206, 200}, {{{235, {234, 229}}, {206, {204}}, {200, {196}}}}, {}},
    {104,  87, 2, {235, 234, 233, 230, 205, 203, 200, 196}, {}, stNone, false, {235, 205, 200}, {{{235, {234, 233, 230}}, {205, {203}}, {200, {196}}}}, {}},
    {105,  85, 1, {237, 228, 226, 225, 206, 204, 200, 194}, {}, stNone, false, {237, 206, 200}, {{{237, {228, 226, 225}}, {206, {204}}, {200, {194}}}}, {}},
    {105,  85, 2, {237, 236, 234, 229, 206, 204, 200, 194}, {}, stNone, false, {237, 206, 200}, {{{237, {236, 234, 229}}, {206, {204}}, {200, {194}}}}, {}},
    {105,  85, 3, {237, 236, 234, 233, 230, 205, 203, 200, 194}, {}, stNone, false, {237, 230, 200}, {{{237, {236, 234, 233}}, {230, {205, 203}}, {200, {194}}}}, {}},
    {105,  86, 1, {237, 228, 226, 225, 206, 204, 200, 195}, {}, stNone, false, {237, 206, 200}, {{{237, {228, 226, 225}}, {206, {204}}, {200, {195}}}}, {}},
    {105,  86, 2, {237, 236, 234, 229, 206, 204, 200, 195}, {}, stNone, false, {237, 206, 200}, {{{237, {236, 234, 229}}, {206, {204}}, {200, {195}}}}, {}},
    {105,  86, 3, {237, 236, 234, 233, 230, 205, 203, 200, 195}, {}, stNone, false, {237, 230, 200}, {{{237, {236, 234, 233}}, {230, {205, 203}}, {200, {195}}}}, {}},
    {105,  87, 1, {237, 228, 226, 225, 206, 204, 200, 196}, {}, stNone, false, {237, 206, 200}, {{{237, {228, 226, 225}}, {206, {204}}, {200, {196}}}}, {}},
    {105,  87, 2, {237, 236, 234, 229, 206, 204, 200, 196}, {}, stNone, false, {237, 206, 200}, {{{237, {236, 234, 229}}, {206, {204}}, {200, {196}}}}, {}},
    {105,  87, 3, {237, 236, 234, 233, 230, 205, 203, 200, 196}, {}, stNone, false, {237, 230, 200}, {{{237, {236, 234, 233}}, {230, {205, 203}}, {200, {196}}}}, {}},
    // UY6..UY4 to UH1 by the first path: 203 is tested as well as locked, since FMO
    // and FMI to UH2..UH4 run over 203 alone
    { 85, 104, 1, {194, 200, 203, 205, 230, 233, 234, 235}, {}, stNone, false, {200, 230}, {{{200, {203, 205, 194}}, {230, {233, 234, 235}}}}, {}},
    { 85, 104, 2, {194, 200, 204, 206, 229, 234, 235}, {}, stNone, false, {200, 229}, {{{200, {204, 206, 194}}, {229, {234, 235}}}}, {}},
    { 86, 104, 1, {195, 200, 203, 205, 230, 233, 234, 235}, {}, stNone, false, {200, 230}, {{{200, {203, 205, 195}}, {230, {233, 234, 235}}}}, {}},
    { 86, 104, 2, {195, 200, 204, 206, 229, 234, 235}, {}, stNone, false, {200, 229}, {{{200, {204, 206, 195}}, {229, {234, 235}}}}, {}},
    { 87, 104, 1, {196, 200, 203, 205, 230, 233, 234, 235}, {}, stNone, false, {200, 230}, {{{200, {203, 205, 196}}, {230, {233, 234, 235}}}}, {}},
    { 87, 104, 2, {196, 200, 204, 206, 229, 234, 235}, {}, stNone, false, {200, 229}, {{{200, {204, 206, 196}}, {229, {234, 235}}}}, {}},
    { 85, 105, 1, {194, 200, 204, 206, 225, 226, 228, 237}, {}, stNone, false, {200, 225, 226}, {{{200, {204, 206, 194}}, {226, {228, 237}}}}, {}},
    { 85, 105, 2, {194, 200, 204, 206, 229, 234, 236, 237}, {}, stNone, false, {200, 229, 236}, {{{200, {204, 206, 194}}, {229, {234}}, {236, {237}}}}, {}},
    { 85, 105, 3, {194, 200, 203, 205, 230, 233, 234, 236, 237}, {}, stNone, false, {200, 230, 236}, {{{200, {203, 205, 194}}, {230, {233, 234}}, {236, {237}}}}, {}},
    { 86, 105, 1, {195, 200, 204, 206, 225, 226, 228, 237}, {}, stNone, false, {200, 225, 226}, {{{200, {204, 206, 195}}, {226, {228, 237}}}}, {}},
    { 86, 105, 2, {195, 200, 204, 206, 229, 234, 236, 237}, {}, stNone, false, {200, 229, 236}, {{{200, {204, 206, 195}}, {229, {234}}, {236, {237}}}}, {}},
    { 86, 105, 3, {195, 200, 203, 205, 230, 233, 234, 236, 237}, {}, stNone, false, {200, 230, 236}, {{{200, {203, 205, 195}}, {230, {233, 234}}, {236, {237}}}}, {}},
    { 87, 105, 1, {196, 200, 204, 206, 225, 226, 228, 237}, {}, stNone, false, {200, 225, 226}, {{{200, {204, 206, 196}}, {226, {228, 237}}}}, {}},
    { 87, 105, 2, {196, 200, 204, 206, 229, 234, 236, 237}, {}, stNone, false, {200, 229, 236}, {{{200, {204, 206, 196}}, {229, {234}}, {236, {237}}}}, {}},
    { 87, 105, 3, {196, 200, 203, 205, 230, 233, 234, 236, 237}, {}, stNone, false, {200, 230, 236}, {{{200, {203, 205, 196}}, {230, {233, 234}}, {236, {237}}}}, {}},
};

// UY3, UY2 and UY1 reach UL1 as short over 225 as over 229 and 236; the way
// over 225, the first path of the roads above them, is taken.
constexpr TLegChoice Choices[] = {
    {88, 105, 225},
    {89, 105, 225},
    {90, 105, 225},
};

// At the node (77, 4) CWO's line to UH4..UH2 (305, 181) passes straight
// through where CWI's line down to UH1 and UL1 (184, 188) crosses it: each
// tests the other's element there, so the two are never set together.
constexpr TFoulTest Fouls[] = {
    {115, 103, 184}, {115, 113, 184}, {115, 114, 184},
    {103, 115, 184}, {113, 115, 184}, {114, 115, 184},
    {116, 104, 181}, {116, 105, 181},
    {104, 116, 181}, {105, 116, 181},
};

constexpr TRoadElementRule RoadRules[] = {
    // First  Last  Others                Offset  Element
    { 83,  90, {103, 104, 105, 113},      109,   0},  // FMO, FMI and the Up Yard roads' own element
    { 83,  87, {114},                     109,   0},
    { 92,  93, {105, 106, 108, 109},       84,   0},  // PL8, PL7
    { 92,  93, {107},                      84,   0},
    { 94,  95, {108, 109},                464,   0},  // MB2, MB1
    { 96,  99, {109, 110},                111,   0},  // the CR Goods sidings' own element
    { 96,  97, {109, 110},                  0, 211},
    { 98,  99, {109, 110},                  0, 212},
    {100, 101, {105, 106, 107},           463,   0},  // S11, S12, locked with 178 or 175
    {100, 101, {105, 106, 107},             0, 175},
    {100, 101, {105, 106, 107},             0, 178},
    {111, 112, {125, 126, 127, 128},      142,   0},  // GWH, GWG
    {115, 117, {103, 104, 105, 113},      190,   0},  // CWO, CWI and UH5 likewise
    {115, 117, {114},                     190,   0},
    {127, 128, {109, 110, 111, 112},      163,   0},  // GG2, GG1: the elements of their cells
    {129, 131, {111, 112},                165,   0},  // GC3..GC1
    {129, 129, {111, 112},                  0, 294},
    {130, 131, {111, 112},                  0, 293},
};

// The start-of-day arrival at PL2 runs in from DM2 over DM1.
constexpr TElementChain Chains[] = {
    {123, 107, {312, 278, 280, 261}},
    {107,  73, {239, 221, 218, 189, 190, 187, 174}},
};
// clang-format on

}  // namespace

const TAreaPlan& MiddlePlan() {
  static const TAreaPlan plan{1, "Middle", Cells, Texts, Track, {}, MiddleWays, GivenLegs, Choices,
                              Fouls, RoadRules, Chains};
  return plan;
}
