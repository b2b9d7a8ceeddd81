#include "movement/area_plans.h"
#include "movement/area_ways.h"

// The South screen: Burghmuir shed at the top (the loco spots BCO, BNE,
// BL5, BL6 and BSE, the shed roads BL4..BL1 and the turntable BTT), the four
// lines from the Middle area to the Junction across the middle, and the Down
// Yard below, entered from MH2 and MH1 on the left and, for its two loops
// DY8 and DY7, from DL3 on the right.

namespace {

// clang-format off
constexpr TRoadCell Cells[] = {
    LocoSpot(134, 26, 2, 35, 2),             // BL5
    LocoSpot(152, 42, 2, 51, 2),             // BL6
    LocoSpot(154, 64, 3, 67, 4, 67, 2),      // BTT, turntable: direction mark above
    LocoSpot(118,  3, 4, 12, 4),             // BCO
    ShedEndsFull(135, 23, 4, 55, 4),         // BL4
    ShedEndsFull(136, 23, 5, 55, 5),         // BL3
    Compact(119,  4,  6, 298),               // BLC, a Middle road shown here
    ShedEndsFull(137, 23, 6, 55, 6),         // BL2
    LocoSpot(120,  3, 7, 12, 7),             // BNE
    ShedEndsFull(138, 23, 7, 55, 7),         // BL1
    LocoSpot(155, 70, 7, 79, 7),             // BSE
    Compact(121,  3,  9, 310),               // UL2
    Compact(157, 88,  9, 382),               // UL3
    Compact(122,  3, 10, 311),               // UM2
    Compact(158, 88, 10, 383),               // UM3
    Compact(123,  3, 11, 312),               // DM2
    Compact(159, 88, 11, 375),               // DM3
    Compact(124,  3, 12, 313),               // DL2
    Compact(160, 88, 12, 376),               // DL3
    CodeThenCell(125,  3, 13, 320),          // MH2
    CellThenCode(139, 38, 13, 361),          // DY8
    CodeThenCell(126,  3, 14, 288),          // MH1
    CellThenCode(140, 38, 14, 362),          // DY7
    CellThenCode(141, 38, 15, 345),          // DY6
    CellThenCode(142, 38, 16, 346),          // DY5
    CellThenCode(143, 38, 17, 347),          // DY4
    CellThenCode(144, 38, 18, 348),          // DY3
    CellThenCode(145, 38, 19, 349),          // DY2
    CellThenCode(146, 38, 20, 350),          // DY1
    CellThenCode(147, 41, 22, 335),          // DYC
    CellThenCode(148, 41, 24, 336),          // DYB
    CellThenCode(149, 41, 25, 337),          // DYA
};

constexpr TScreenText Texts[] = {
    {85,  1, "Glenvarr South", false, stTitle},
    {31,  8, "Burghmuir Shed (63B)"},
    {91, 14, "    --->", false, stLink},
    {91, 15, "Polmaise", false, stLink},
    { 2, 16, "<---  ", false, stLink},
    {61, 16, "Down"},
    {91, 16, "Junction", false, stLink},
    { 2, 17, "Middle", false, stLink},
    {14, 17, "Burghmuir", false, stLink},
    {61, 17, "Yard"},
    {14, 18, "  Roster ", false, stLink},
    {14, 19, "  Board  ", false, stLink},
};

// Row by row, left to right, as the screen draws them.
constexpr TTrackPiece Track[] = {
    // BCO and BNE up to BL5; BL5 to BL6; BL6 to BTT
    Straight(18,  2,  4, 308),
    Straight(22,  2,  4, 329),
    Straight(38,  2,  4, 351),
    Straight(54,  2,  5, 352),
    Rising(17,  3, 308),
    Rising(21,  3, 323),
    Falling(59,  3, 352),
    Straight(60,  3,  4, 367),
    Straight(15,  4,  1, 308),
    Rising(16,  4, 308),
    UpAndStraight(20,  4, 325, 323),
    Straight(21,  4,  2, 325),
    Falling(60,  4, 368),
    // the ladders at both ends of BL4..BL1: BNE on the left, BSE and UL3 on the right
    UpAndStraight(19,  5, 326, 322),
    Straight(20,  5,  3, 326),
    DownAndStraight(58,  5, 354, 353),
    Falling(61,  5, 368),
    Rising(18,  6, 321),
    Straight(20,  6,  3, 327),
    Falling(59,  6, 366),
    Falling(62,  6, 368),
    Straight(15,  7,  2, 309),
    UpAndStraight(17,  7, 324, 321),
    Straight(18,  7,  1, 324),
    UpAndStraight(19,  7, 328, 327),
    Straight(20,  7,  3, 328),
    DownAndStraight(58,  7, 356, 355),
    Straight(59,  7,  1, 365),
    DownAndStraight(60,  7, 365, 366),
    Straight(61,  7,  2, 369),
    DownAndStraight(63,  7, 369, 368),
    Straight(64,  7,  2, 370),
    Straight(66,  7,  4, 371),
    Falling(66,  8, 372),
    // the four lines; runs longer than 24 cells are drawn in pieces of 24
    EdgeMark( 1,  9, 310, ">"),
    Straight( 2,  9,  1, 310),
    Straight(13,  9, 24, 314),
    Straight(37,  9, 24, 357),
    Straight(61,  9,  2, 357),
    Straight(63,  9,  4, 373),
    DownAndStraight(67,  9, 373, 372),
    Straight(68,  9, 20, 377),
    Straight(98,  9,  1, 382),
    Arrow(99,  9, ">"),
    EdgeMark( 1, 10, 311, ">"),
    Straight( 2, 10,  1, 311),
    Straight(13, 10, 24, 315),
    Straight(37, 10, 24, 358),
    Straight(61, 10,  2, 358),
    Straight(63, 10, 24, 374),
    Straight(87, 10,  1, 374),
    Straight(98, 10,  1, 383),
    Arrow(99, 10, ">"),
    EdgeMark( 1, 11, 312, "<"),
    Straight( 2, 11,  1, 312),
    Straight(13, 11, 24, 316),
    Straight(37, 11, 24, 359),
    Straight(61, 11,  2, 359),
    Straight(63, 11, 24, 375),
    Straight(87, 11,  1, 375),
    Straight(98, 11,  1, 375),
    Arrow(99, 11, "<"),
    EdgeMark( 1, 12, 313, "<"),
    Straight( 2, 12,  1, 313),
    Straight(13, 12, 24, 317),
    Straight(37, 12, 24, 360),
    Straight(61, 12, 15, 360),
    Straight(76, 12,  4, 364),
    Straight(80, 12,  8, 376),
    Straight(98, 12,  1, 376),
    Arrow(99, 12, "<"),
    // the Down Yard: MH2's ladder to DY8..DY1, MH1's to DY4..DY1 and DYC..DYA;
    // DY8 and DY7 also from DL3
    Straight( 1, 13,  2, 320),
    Straight(23, 13,  2, 318),
    Straight(25, 13,  2, 332),
    Straight(27, 13,  2, 339),
    Straight(29, 13,  9, 343),
    Straight(58, 13, 18, 361),
    Straight(76, 13,  3, 363),
    Rising(79, 13, 363),
    Straight( 1, 14,  2, 288),
    Straight(23, 14,  1, 319),
    Straight(24, 14,  1, 330),
    DownAndStraight(25, 14, 330, 331),
    Falling(27, 14, 340),
    Falling(29, 14, 344),
    Straight(30, 14,  8, 344),
    Straight(58, 14, 17, 362),
    Rising(75, 14, 362),
    Falling(24, 15, 333),
    Falling(26, 15, 338),
    Falling(28, 15, 340),
    Straight(29, 15,  9, 345),
    Falling(25, 16, 333),
    Falling(27, 16, 338),
    Falling(29, 16, 346),
    Straight(30, 16,  8, 346),
    Falling(26, 17, 333),
    Falling(28, 17, 338),
    Straight(29, 17,  1, 341),
    Straight(30, 17,  8, 347),
    Falling(27, 18, 333),
    Falling(29, 18, 342),
    Falling(30, 18, 348),
    Straight(31, 18,  7, 348),
    Falling(28, 19, 333),
    Falling(30, 19, 342),
    Straight(31, 19,  7, 349),
    Falling(29, 20, 333),
    Falling(31, 20, 350),
    Straight(32, 20,  6, 350),
    Falling(30, 21, 333),
    Falling(31, 22, 333),
    Straight(32, 22,  9, 335),
    Falling(32, 23, 334),
    Falling(33, 24, 334),
    Straight(34, 24,  7, 336),
    Falling(34, 25, 337),
    Straight(35, 25,  6, 337),
};

// Legs whose lists are fixed; the program uses them as they stand.
constexpr TRouteLeg GivenLegs[] = {
    // From  To Path  Free  Pairs  Staff  Long  Timed  Copies  StaffSetting
    {121, 157, 1, {314, 357, 373, 377}, {}, stNone, false, {314, 357, 373}, {{{373, {377}}}}, {}},
    {157, 121, 1, {377, 373, 357, 314}, {}, stNone, false, {377, 357, 314}, {{{377, {373}}}}, {}},
    {122, 158, 1, {315, 358, 374}, {}, stNone, false, {315, 358, 374}, {}, {}},
    {159, 123, 1, {375, 359, 316}, {}, stNone, false, {375, 359, 316}, {}, {}},
    {160, 124, 1, {376, 364, 360, 317}, {}, stNone, false, {376, 364, 317}, {{{364, {360}}}}, {}},
    {118, 134, 1, {308, 329}, {}, stNone, false, {308, 329}, {}, {}},
    {134, 118, 1, {329, 308}, {}, stNone, false, {329, 308}, {}, {}},
    {134, 152, 1, {351}, {}, stNone, false, {351}, {}, {}},
    {152, 154, 1, {352, 367}, {}, stNone, false, {352, 367}, {}, {}},
    // BNE to the shed roads: 309, the ladder, the road's own element (road + 190)
    {120, 135, 1, {309, 321, 322, 325}, {}, stNone, false, {309, 325}, {{{309, {321, 322}}}}, {}},
    {120, 136, 1, {309, 321, 326}, {}, stNone, false, {309, 326}, {{{309, {321}}}}, {}},
    {120, 137, 1, {309, 324, 327}, {}, stNone, false, {309, 327}, {{{309, {324}}}}, {}},
    {120, 138, 1, {309, 324, 328}, {}, stNone, false, {309, 328}, {{{309, {324}}}}, {}},
    {155, 135, 1, {371, 370, 369, 366, 353}, {}, stNone, false, {371, 369}, {{{371, {370}}, {369, {366, 353}}}}, {}},
    {138, 155, 1, {356, 365, 369, 370, 371}, {}, stNone, false, {365, 370}, {{{365, {369, 356}}, {370, {371}}}}, {}},
    {125, 146, 1, {318, 331, 338, 342, 350}, {}, stNone, false, {318, 342}, {{{318, {331, 338}}, {342, {350}}}}, {}},
    {139, 125, 1, {343, 339, 332, 318}, {}, stNone, false, {339, 332}, {{{339, {343}}, {332, {318}}}}, {}},
};

constexpr TRoadElementRule RoadRules[] = {
    // First  Last  Others  Offset  Element
    {135, 138, {120},        190,   0},  // shed road's own element towards BNE
    {135, 138, {155, 157},   218,   0},  // and towards BSE and UL3
    {135, 135, {120},          0, 321},
    {135, 135, {120},          0, 322},
    {136, 136, {120},          0, 321},
    {137, 138, {120},          0, 324},
    {135, 138, {155, 157},     0, 369},
    {135, 136, {155, 157},     0, 366},
    {137, 138, {155, 157},     0, 365},
    {139, 146, {125},        204,   0},  // Down Yard road's own element
    {143, 146, {126},        204,   0},
    {139, 140, {125},          0, 339},
    {141, 142, {125},          0, 340},
    {143, 144, {125, 126},     0, 341},
    {145, 146, {125, 126},     0, 342},
    {147, 149, {126},        188,   0},
    {147, 147, {126},          0, 335},
    {148, 149, {126},          0, 334},
    // the loops' second elements, at the DL3 end: the elements of their cells
    {139, 139, {160},          0, 361},
    {140, 140, {160},          0, 362},
};

// The start-of-day arrival runs in from DM3 over these elements.
constexpr TElementChain Chains[] = {
    {159, 123, {375, 359, 316}},
};
// clang-format on

}  // namespace

const TAreaPlan& SouthPlan() {
  static const TAreaPlan plan{2, "South", Cells, Texts, Track, {}, SouthWays, GivenLegs, {}, {},
                              RoadRules, Chains};
  return plan;
}
