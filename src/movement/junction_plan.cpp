#include "movement/area_plans.h"
#include "movement/area_ways.h"

// The Junction screen: Polmaise Jn in the upper half (the loops PE2, PE1,
// PU2, PD2, PW1 and PW2 between PU1/PD1 on the left and PU3/LDM on the
// right, the sidings PET, PWH, PEH and PWT, the Alladin sidings with PMB,
// ALH and PMC above), and the lines from the South area with the private
// sidings of VJ1 in the lower half. UM5 and DM5 at the bottom right lead on
// to PU1 and PD1 at the top left: those two lines leave the right edge and
// come back at the left edge.

namespace {

// clang-format off
constexpr TRoadCell Cells[] = {
    Compact(236,  9,  2, 433),               // PMC
    CodeThenCell(241, 32, 2, 441),           // PMB
    CodeThenCell(237,  4, 4, 436),           // AL1
    CodeThenCell(242, 32, 4, 442),           // ALH
    CodeThenCell(238,  4, 5, 437),           // AL2
    CodeThenCell(239,  4, 6, 438),           // AL3
    CellThenCode(184, 37, 6, 426),           // PE2
    Compact(177, 20,  7, 420),               // PET
    CellThenCode(185, 37, 7, 427),           // PE1
    CellThenCode(244, 68, 7, 454),           // PEH
    Compact(178, 15,  8, 416),               // PU1
    Compact(186, 42,  8, 446),               // PU2
    Compact(245, 68,  8, 461),               // PU3
    Compact(248, 86,  8, 461),               // LUM
    RoadMarker(252, 98, 8, 463, 463, ">LA"), // la, the exit
    Compact(179, 15,  9, 415),               // PD1
    Compact(187, 42,  9, 429),               // PD2
    Compact(249, 86,  9, 464),               // LDM
    ArrivalLabel(251, 98, 9, "<LA"),         // LA, the entry
    Compact(180, 22, 10, 425),               // PWH
    CodeThenCell(188, 39, 10, 431),          // PW1
    Compact(246, 66, 10, 460),               // PWT
    CodeThenCell(189, 39, 11, 432),          // PW2
    Compact(161, 10, 15, 396),               // KM2
    Compact(162, 10, 16, 397),               // KM1
    Compact(163,  6, 19, 390),               // GS2
    Compact(164,  6, 20, 391),               // GS1
    Compact(169, 56, 21, 408),               // CI2
    Compact(157,  4, 22, 382),               // UL3
    CellThenCode(166, 31, 22, 401),          // VJ1
    Compact(170, 56, 22, 409),               // CI1
    Compact(158,  4, 23, 383),               // UM3
    Compact(167, 26, 23, 405),               // UM4
    Compact(173, 68, 23, 412),               // UM5
    Compact(159,  4, 24, 375),               // DM3
    Compact(168, 26, 24, 395),               // DM4
    Compact(174, 68, 24, 411),               // DM5
    Compact(160,  4, 25, 376),               // DL3
};

constexpr TScreenText Texts[] = {
    { 2,  1, "To/From Collieries screen", false, stLink},
    {81,  1, "Polmaise Junction", false, stTitle},
    { 4,  3, "Alladin Sidings"},
    {61,  5, "Polmaise Junction"},
    { 2,  7, "A"},
    { 2,  8, "|"},
    { 2,  9, "|"},
    { 2, 10, "A"},
    {96, 10, "--->"},
    {81, 11, "        To Larbert,"},
    {81, 12, "Glasgow & Edinburgh"},
    { 2, 16, "South ", false, stLink},
    { 2, 17, "screen", false, stLink},
    {10, 17, "Kerse Mill"},
    { 2, 18, "<---  ", false, stLink},
    {54, 20, "Cape Asbestos"},
    { 6, 21, "Grain Store"},
    {100, 22, "A"},
    {100, 23, "|"},
    {100, 24, "|"},
    {100, 25, "A"},
};

// Row by row, left to right, as the screen draws them. Runs longer than 10
// cells are drawn in pieces of 10.
constexpr TTrackPiece Track[] = {
    // PMC, PMB and ALH with the Alladin sidings; PMB and ALH down to PE2's line
    EdgeMark( 7,  2, 433, "><"),
    Straight(19,  2,  8, 434),
    Straight(52,  2,  2, 441),
    Falling(27,  3, 434),
    Straight(28,  3,  3, 435),
    Rising(31,  3, 440),
    Falling(54,  3, 441),
    Straight(24,  4,  3, 436),
    Rising(27,  4, 435),
    Falling(31,  4, 399),
    Straight(52,  4,  3, 442),
    DownAndStraight(55,  4, 442, 441),
    Straight(24,  5,  2, 437),
    Rising(26,  5, 439),
    Falling(56,  5, 443),
    Straight(24,  6,  1, 438),
    Rising(25,  6, 438),
    Straight(35,  6,  2, 426),
    DownAndStraight(57,  6, 444, 443),
    // the loops: PET and PU1/PD1 on the left, PEH, PU3, LDM and PWT on the right
    Straight(30,  7,  2, 420),
    Straight(32,  7,  2, 421),
    UpAndStraight(34,  7, 427, 426),
    Straight(35,  7,  2, 427),
    Straight(57,  7,  1, 445),
    DownAndStraight(58,  7, 445, 450),
    Straight(59,  7,  1, 451),
    Straight(60,  7,  8, 454),
    Straight( 3,  8, 10, 414),
    Straight(13,  8,  2, 414),
    Straight(25,  8,  4, 416),
    Straight(29,  8,  2, 418),
    UpAndStraight(31,  8, 418, 419),
    Straight(32,  8,  6, 418),
    Straight(38,  8,  4, 423),
    Straight(52,  8,  8, 446),
    DownAndStraight(60,  8, 446, 452),
    Straight(61,  8,  4, 453),
    Straight(65,  8,  3, 459),
    Straight(78,  8,  8, 461),
    Straight(96,  8,  2, 463),
    Straight( 3,  9, 10, 415),
    Straight(13,  9,  2, 415),
    Straight(25,  9,  3, 417),
    UpAndStraight(28,  9, 417, 422),
    Straight(29,  9,  4, 417),
    Straight(33,  9,  7, 424),
    Straight(40,  9,  2, 429),
    Straight(52,  9, 10, 447),
    Straight(62,  9,  2, 457),
    UpAndStraight(64,  9, 560, 455),
    Straight(65,  9,  1, 560),
    Straight(66,  9, 10, 462),
    Straight(76,  9, 10, 462),
    Straight(96,  9,  2, 464),
    Straight(32, 10,  1, 425),
    DownAndStraight(33, 10, 425, 428),
    Straight(34, 10,  2, 430),
    Straight(36, 10,  3, 431),
    Straight(59, 10,  1, 448),
    Straight(60, 10,  1, 456),
    UpAndStraight(61, 10, 460, 458),
    Straight(62, 10,  4, 460),
    Falling(36, 11, 432),
    Straight(37, 11,  2, 432),
    Rising(59, 11, 449),
    // VJ1's private sidings: Kerse Mill and the Grain Store up a ladder to
    // the left, Cape Asbestos to the right
    Straight(20, 15,  1, 396),
    Straight(20, 16,  1, 397),
    DownAndStraight(21, 16, 397, 396),
    Falling(22, 17, 393),
    Falling(23, 18, 393),
    Straight(16, 19,  8, 390),
    DownAndStraight(24, 19, 390, 393),
    Straight(16, 20,  9, 391),
    DownAndStraight(25, 20, 391, 392),
    Falling(26, 21, 398),
    Straight(54, 21,  2, 408),
    // the lines from the South area; UM5 and DM5 run off the right edge
    EdgeMark( 3, 22, 377, ">"),
    Straight(14, 22,  2, 382),
    Straight(16, 22, 10, 400),
    Straight(26, 22,  1, 400),
    DownAndStraight(27, 22, 400, 398),
    Straight(28, 22,  3, 401),
    Straight(51, 22,  2, 407),
    UpAndStraight(53, 22, 409, 408),
    Straight(54, 22,  2, 409),
    EdgeMark( 3, 23, 374, ">"),
    Straight(14, 23,  2, 383),
    DownAndStraight(16, 23, 383, 388),
    Straight(17, 23,  4, 394),
    Straight(21, 23,  5, 394),
    Straight(36, 23, 10, 405),
    Straight(46, 23,  6, 405),
    Straight(52, 23, 10, 410),
    Straight(62, 23,  6, 410),
    Straight(78, 23, 10, 412),
    Straight(88, 23, 10, 412),
    Straight(98, 23,  1, 412),
    Arrow(99, 23, ">"),
    EdgeMark( 3, 24, 375, "<"),
    Straight(14, 24,  6, 384),
    UpAndStraight(20, 24, 389, 385),
    Straight(21, 24,  2, 389),
    Straight(23, 24,  3, 395),
    Straight(36, 24, 10, 406),
    Straight(46, 24,  6, 406),
    Straight(52, 24, 10, 411),
    Straight(62, 24,  6, 411),
    Straight(78, 24, 10, 413),
    Straight(88, 24, 10, 413),
    Straight(98, 24,  1, 413),
    Arrow(99, 24, "<"),
    EdgeMark( 3, 25, 376, "<"),
    Straight(14, 25,  8, 387),
    Rising(22, 25, 386),
};

// UM5's line carries on at PU1, PD1's at DM5.
constexpr TTrackJoin Joins[] = {
    {99, 23, 3, 8},
    {99, 24, 3, 9},
};

// Legs whose lists are fixed; the program uses them as they stand.
constexpr TRouteLeg GivenLegs[] = {
    // From  To Path  Free  Pairs  Staff  Long  Timed  Copies  StaffSetting
    {157, 167, 1, {382, 388, 394}, {}, stNone, false, {382}, {{{382, {388, 394}}}}, {}},
    {167, 173, 1, {405, 410}, {}, stNone, false, {405, 410}, {}, {}},
    {173, 178, 1, {412, 414}, {}, stNone, false, {412, 414}, {}, {}},
    {178, 186, 1, {416, 418, 423}, {}, stNone, false, {416}, {{{416, {418, 423}}}}, {}},
    {186, 245, 1, {446, 453, 459}, {}, stNone, false, {446}, {{{446, {453, 459}}}}, {}},
    {245, 248, 1, {461}, {}, stNone, false, {461}, {}, {}},
    {248, 252, 1, {463}, {}, stNone, false, {463}, {}, {}},
    {251, 249, 1, {464}, {}, stNone, false, {464}, {}, {}},
    {249, 187, 1, {462, 560, 457, 447}, {}, stNone, false, {462, 560}, {{{560, {457, 447}}}}, {}},
    {187, 179, 1, {429, 424, 417}, {}, stNone, false, {429}, {{{429, {424, 417}}}}, {}},
    {179, 174, 1, {415, 413}, {}, stNone, false, {415, 413}, {}, {}},
    {174, 168, 1, {411, 406}, {}, stNone, false, {411, 406}, {}, {}},
    {168, 159, 1, {395, 389, 384}, {}, stNone, false, {395}, {{{395, {389, 384}}}}, {}},
    {241, 244, 1, {441, 443, 450, 451, 454}, {}, stNone, false, {443, 450}, {{{443, {441}}, {450, {451, 454}}}}, {}},
    {245, 184, 1, {459, 453, 452, 451, 450, 444}, {}, stNone, false, {459, 451}, {{{459, {453, 452}}, {451, {450, 444}}}}, {}},
};

constexpr TRoadElementRule RoadRules[] = {
    // First  Last  Others  Offset  Element
    {184, 185, {177, 178, 179},  242,   0},  // PE2, PE1 towards PET, PU1 and PD1
    {184, 185, {244, 245},       260,   0},  // and towards PEH and PU3
    {184, 184, {244, 245},         0, 450},
    {188, 189, {179, 180},       243,   0},  // PW1, PW2 towards PD1 and PWH
    {188, 189, {245, 246, 249},  260,   0},  // and towards PU3, PWT and LDM
    {161, 162, {166},            235,   0},  // Kerse Mill
    {163, 164, {166},            227,   0},  // Grain Store
    {169, 170, {166},            239,   0},  // Cape Asbestos
    {237, 239, {242},            199,   0},  // Alladin sidings
    {237, 237, {242},              0, 436},
    {238, 239, {242},              0, 439},
    {241, 242, {244, 245},       200,   0},  // PMB, ALH towards PEH and PU3
};
// clang-format on

}  // namespace

const TAreaPlan& JunctionPlan() {
  static const TAreaPlan plan{3, "Junction", Cells, Texts, Track, Joins, JunctionWays, GivenLegs,
                              {}, {}, RoadRules, {}};
  return plan;
}
