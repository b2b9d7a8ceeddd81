#include "movement/area_plans.h"
#include "movement/area_ways.h"

// The Collieries screen: Fallin Colliery above (FM1 with FWM and FM2, the
// sidings FG2, FV1, FG1, FS1, FS2, FL1..FL3, FT1, FT2 and FE1..FE5), the
// single line from FM1 round the left edge down to MM1, the staff section
// MM1 to MM2, and Millhall Colliery below with PMC towards the Junction.
//
// Between the FE roads and FS1..FT2 the ladder from FE1, FE2 and FE3 to the
// screens (554, 553, 551) and the line from the same roads to FS1 and FS2
// (552) must cross: FE1 lies above FE2 and FE3, FS1 above the screens. They
// cross inside the cells (78,4) and (77,5), drawn with the two diagonals
// over each other.

namespace {

// clang-format off
constexpr TRoadCell Cells[] = {
    CodeThenCell(199, 19,  2, 516),          // FG2
    CodeThenCell(200, 19,  3, 517),          // FV1
    CodeThenCell(205, 47,  3, 520),          // FS1
    CellThenCode(213, 80,  3, 555),          // FE1
    CodeThenCell(206, 47,  4, 528),          // FS2
    CellThenCode(214, 80,  4, 556),          // FE2
    CodeThenCell(201, 19,  5, 518),          // FG1
    CellThenCode(215, 80,  5, 557),          // FE3
    CodeThenCell(207, 47,  6, 529),          // FL1
    Compact(202, 28,  7, 521),               // FWM
    CodeThenCell(208, 47,  7, 530),          // FL2
    CellThenCode(216, 80,  7, 549),          // FE4
    CodeThenCell(209, 47,  8, 531),          // FL3
    Compact(195, 12,  9, 470),               // FM1
    Compact(203, 28,  9, 522),               // FM2
    CodeThenCell(210, 47,  9, 532),          // FT1
    CellThenCode(217, 80,  9, 550),          // FE5
    CodeThenCell(211, 47, 11, 533),          // FT2
    Compact(196, 12, 19, 481),               // MM1
    CodeThenCell(225, 33, 19, 496),          // MM2
    CodeThenCell(226, 33, 20, 497),          // ML1
    CodeThenCell(220,  3, 21, 484),          // ME1
    CodeThenCell(227, 33, 21, 498),          // ML2
    CodeThenCell(233, 62, 21, 511),          // MWM
    CodeThenCell(221,  3, 22, 485),          // MG2
    CodeThenCell(228, 33, 22, 499),          // ML3
    CodeThenCell(234, 62, 22, 512),          // MM3
    Compact(236, 87, 22, 434),               // PMC
    CodeThenCell(222,  3, 23, 486),          // MG1
    CodeThenCell(229, 33, 23, 500),          // MT1
    CodeThenCell(223,  3, 25, 487),          // MV1
    CodeThenCell(230, 35, 25, 508),          // M12
    CodeThenCell(231, 35, 26, 509),          // M11
};

constexpr TScreenText Texts[] = {
    {80,  1, "Polmaise Collieries", false, stTitle},
    {28, 11, "Fallin Colliery"},
    {30, 12, "(Bandeath)"},
    {10, 15, "Staff available", false, stStaffLabel},  // as wide in both forms
    {33, 17, "Millhall Colliery"},
    {31, 20, "><", true},           // ML1's line runs through it
    {89, 24, "       --->", false, stLink},
    {89, 25, "To Polmaise", false, stLink},
    {89, 26, "   Junction", false, stLink},
};

// Row by row, left to right, as the screen draws them. Runs longer than 5
// cells are drawn in pieces of 5.
constexpr TTrackPiece Track[] = {
    // rows 2 to 9, left to right: FG2, FV1 and FG1 to FS1; FWM's and FM2's
    // fans to FS2, FL1..FL3, FT1 and FT2; FM1 to FWM and FM2; then the FE
    // side: 552 from FE1..FE3 to FS1 and FS2 across the ladder (554, 553,
    // 551) that runs down to FL1..FL3, FT1 and FT2, joined by FE4 and FE5
    Straight(39,  2,  4, 516),
    Straight(39,  3,  4, 517),
    DownAndStraight(43,  3, 517, 516),
    Straight(44,  3,  3, 520),
    Straight(67,  3,  4, 534),
    Straight(71,  3,  5, 552),
    Straight(76,  3,  2, 552),
    Straight(78,  3,  1, 552),
    Straight(79,  3,  1, 555),
    Rising(43,  4, 518),
    Straight(45,  4,  2, 528),
    Straight(67,  4,  3, 535),
    Rising(70,  4, 535),
    Falling(76,  4, 552),
    UpAndStraight(78,  4, 556, 554),
    Falling(78,  4, 552),
    Straight(79,  4,  1, 556),
    Straight(39,  5,  3, 518),
    Rising(42,  5, 518),
    Rising(44,  5, 528),
    UpAndStraight(77,  5, 557, 553),
    Falling(77,  5, 552),
    Straight(78,  5,  2, 557),
    Straight(40,  6,  3, 523),
    UpAndStraight(43,  6, 529, 528),
    Straight(44,  6,  3, 529),
    Straight(67,  6,  3, 536),
    Straight(70,  6,  5, 546),
    Straight(75,  6,  1, 546),
    Rising(76,  6, 551),
    Straight(26,  7,  2, 514),
    Straight(38,  7,  1, 521),
    UpAndStraight(39,  7, 530, 523),
    Straight(40,  7,  5, 530),
    Straight(45,  7,  2, 530),
    Straight(67,  7,  2, 537),
    Rising(69,  7, 537),
    Straight(71,  7,  4, 541),
    Rising(75,  7, 547),
    Straight(79,  7,  1, 549),
    Rising(25,  8, 514),
    Falling(39,  8, 524),
    Straight(40,  8,  5, 531),
    Straight(45,  8,  2, 531),
    Straight(67,  8,  3, 538),
    Rising(70,  8, 538),
    UpAndStraight(74,  8, 548, 542),
    Straight(75,  8,  3, 548),
    Rising(78,  8, 549),
    Straight(11,  9,  1, 470),
    Straight(22,  9,  2, 513),
    UpAndStraight(24,  9, 515, 514),
    Straight(25,  9,  3, 515),
    Straight(38,  9,  1, 522),
    UpAndStraight(39,  9, 527, 525),
    Straight(40,  9,  3, 527),
    Straight(43,  9,  4, 532),
    Straight(67,  9,  5, 539),
    Straight(72,  9,  1, 539),
    Rising(73,  9, 543),
    Falling(78,  9, 550),
    Straight(79,  9,  1, 550),
    // rows 10 to 19: the single line from FM1 down the left edge to MM1,
    // with FM2's line to FT2 and the ladder's foot on the way
    Rising(10, 10, 471),
    Falling(43, 10, 526),
    Rising(72, 10, 544),
    Rising( 9, 11, 472),
    Falling(44, 11, 526),
    Straight(45, 11,  2, 533),
    Straight(67, 11,  4, 540),
    Rising(71, 11, 545),
    Straight( 7, 12,  1, 473),
    Rising( 8, 12, 473),
    Rising( 6, 13, 474),
    Vertical( 5, 14, 475),
    Vertical( 5, 15, 476),
    Vertical( 5, 16, 477),
    Falling( 6, 17, 478),
    Falling( 7, 18, 479),
    // rows 19 to 26: the staff section MM1 to MM2; ME1, MG2, MG1 and MV1 to
    // ML1..MT1 on the left; MWM and MM3 to MM2, ML1..MT1, M12 and M11 on the
    // right; PMC
    Falling( 8, 19, 480),
    Straight( 9, 19,  3, 481),
    Straight(22, 19,  5, 482),
    Straight(27, 19,  5, 483),
    Straight(32, 19,  1, 483),
    Straight(53, 19,  2, 496),
    Straight(31, 20,  2, 492),
    Straight(53, 20,  2, 497),
    DownAndStraight(55, 20, 497, 496),
    Straight(23, 21,  5, 484),
    Straight(28, 21,  2, 491),
    UpAndStraight(30, 21, 493, 492),
    Straight(31, 21,  2, 493),
    Straight(53, 21,  3, 498),
    DownAndStraight(56, 21, 519, 503),
    Straight(57, 21,  2, 504),
    Straight(59, 21,  3, 506),
    Straight(82, 21,  2, 511),
    Straight(23, 22,  4, 485),
    Straight(27, 22,  1, 489),
    DownAndStraight(28, 22, 489, 490),
    Straight(29, 22,  1, 501),
    DownAndStraight(30, 22, 502, 494),
    Straight(31, 22,  2, 494),
    Straight(53, 22,  2, 499),
    Rising(55, 22, 519),
    DownAndStraight(59, 22, 510, 505),
    Straight(60, 22,  2, 507),
    Straight(82, 22,  2, 512),
    DownAndStraight(84, 22, 512, 511),
    Straight(85, 22,  2, 433),
    Straight(97, 22,  3, 434),   // PMC's line on towards the Junction
    Straight(23, 23,  3, 486),
    Rising(26, 23, 488),
    Falling(30, 23, 495),
    Straight(31, 23,  2, 495),
    Straight(53, 23,  1, 500),
    Rising(54, 23, 500),
    Rising(58, 23, 510),
    Rising(25, 24, 487),
    Rising(57, 24, 510),
    Straight(23, 25,  1, 487),
    Rising(24, 25, 487),
    Straight(55, 25,  1, 508),
    Rising(56, 25, 510),
    Rising(55, 26, 509),
};

// Legs whose lists are fixed; the program uses them as they stand.
constexpr TRouteLeg GivenLegs[] = {
    // From  To Path  Free  Pairs  Staff  Long  Timed  Copies  StaffSetting
    // the single line: only its two end elements at each end are tested
    {195, 196, 1, {470, 471, 480, 481}, {}, stNone, true, {470, 471, 472, 473, 474, 475, 476, 477, 478, 479, 480, 481}, {}, {}},
    {196, 195, 1, {481, 480, 471, 470}, {}, stNone, true, {481, 480, 479, 478, 477, 476, 475, 474, 473, 472, 471, 470}, {}, {}},
    {196, 225, 1, {482, 483}, {}, stNone, false, {482, 483}, {}, {483, 3}},
    {225, 196, 1, {483, 482}, {}, stStaffAvailable, false, {483, 482}, {}, {1441, 0}},
    {233, 225, 1, {506, 504, 503, 496}, {}, stStaffAvailableOrShunt, false, {506, 503}, {{{506, {504}}, {503, {496}}}}, {}},
    {234, 225, 1, {507, 505, 504, 503, 496}, {}, stStaffAvailableOrShunt, false, {507, 503}, {{{507, {505, 504}}, {503, {496}}}}, {}},
    {233, 226, 1, {506, 504, 503, 497}, {}, stNone, false, {506, 503}, {{{506, {504}}, {503, {497}}}}, {}},
    {225, 233, 1, {496, 503, 504, 506}, {}, stNone, false, {496, 504}, {{{496, {503}}, {504, {506}}}}, {}},
    {225, 234, 1, {496, 503, 504, 505, 507}, {}, stNone, false, {496, 504}, {{{496, {503}}, {504, {505, 507}}}}, {}},
    // ML1 and ML2 test their own element (road + 266) without locking it
    {226, 220, 1, {492, 491, 484}, {}, stNone, false, {491, 484}, {}, {}},
    {227, 220, 1, {493, 491, 484}, {}, stNone, false, {491, 484}, {}, {}},
    {228, 220, 1, {494, 491, 484}, {}, stNone, false, {491, 484}, {{{491, {494}}}}, {}},
    {195, 202, 1, {513, 514}, {}, stNone, false, {513, 514}, {}, {}},
    {202, 195, 1, {514, 513}, {}, stNone, false, {514, 513}, {}, {}},
    {195, 203, 1, {513, 515}, {}, stNone, false, {513, 515}, {}, {}},
    {203, 195, 1, {515, 513}, {}, stNone, false, {515, 513}, {}, {}},
    {236, 233, 1, {433, 511}, {}, stNone, false, {433, 511}, {}, {}},
    {234, 236, 1, {512, 433}, {}, stNone, false, {512, 433}, {}, {}},
    // FL1, FL2 to FE1..FE3: the siding's element (road + 329), 546, 551, the
    // FE road's ladder (553 and 554, 553, none) and own element (road + 342)
    {207, 213, 1, {536, 546, 551, 553, 554, 555}, {}, stNone, false, {546, 551}, {{{546, {536}}, {551, {553, 554, 555}}}}, {}},
    {207, 214, 1, {536, 546, 551, 553, 556}, {}, stNone, false, {546, 551}, {{{546, {536}}, {551, {553, 556}}}}, {}},
    {207, 215, 1, {536, 546, 551, 557}, {}, stNone, false, {546, 551}, {{{546, {536}}, {551, {557}}}}, {}},
    {208, 213, 1, {537, 546, 551, 553, 554, 555}, {}, stNone, false, {546, 551}, {{{546, {537}}, {551, {553, 554, 555}}}}, {}},
    {208, 214, 1, {537, 546, 551, 553, 556}, {}, stNone, false, {546, 551}, {{{546, {537}}, {551, {553, 556}}}}, {}},
    {208, 215, 1, {537, 546, 551, 557}, {}, stNone, false, {546, 551}, {{{546, {537}}, {551, {557}}}}, {}},
    {213, 207, 1, {555, 553, 554, 551, 546, 536}, {}, stNone, false, {551, 546}, {{{551, {553, 554, 555}}, {546, {536}}}}, {}},
    {214, 207, 1, {556, 553, 551, 546, 536}, {}, stNone, false, {551, 546}, {{{551, {553, 556}}, {546, {536}}}}, {}},
    {215, 207, 1, {557, 551, 546, 536}, {}, stNone, false, {551, 546}, {{{551, {557}}, {546, {536}}}}, {}},
    {213, 208, 1, {555, 553, 554, 551, 546, 537}, {}, stNone, false, {551, 546}, {{{551, {553, 554, 555}}, {546, {537}}}}, {}},
    {214, 208, 1, {556, 553, 551, 546, 537}, {}, stNone, false, {551, 546}, {{{551, {553, 556}}, {546, {537}}}}, {}},
    {215, 208, 1, {557, 551, 546, 537}, {}, stNone, false, {551, 546}, {{{551, {557}}, {546, {537}}}}, {}},
    // FE1..FE3 to FS1, FS2: own element, 552, the siding's element
    {213, 205, 1, {555, 552, 534}, {}, stNone, false, {555, 534}, {{{555, {552}}}}, {}},
    {213, 206, 1, {555, 552, 535}, {}, stNone, false, {555, 535}, {{{555, {552}}}}, {}},
    {214, 205, 1, {556, 552, 534}, {}, stNone, false, {556, 534}, {{{556, {552}}}}, {}},
    {214, 206, 1, {556, 552, 535}, {}, stNone, false, {556, 535}, {{{556, {552}}}}, {}},
    {215, 205, 1, {557, 552, 534}, {}, stNone, false, {557, 534}, {{{557, {552}}}}, {}},
    {215, 206, 1, {557, 552, 535}, {}, stNone, false, {557, 535}, {{{557, {552}}}}, {}},
};

constexpr TRoadElementRule RoadRules[] = {
    // First  Last  Others            Offset  Element
    {213, 215, {205, 206, 207, 208},   342,   0},  // FE road's own element
    {213, 213, {207, 208},               0, 553},
    {213, 213, {207, 208},               0, 554},
    {214, 214, {207, 208},               0, 553},
    {205, 208, {213, 214, 215},        329,   0},  // FS1, FS2, FL1, FL2 towards the FE roads
    {209, 211, {213, 214, 215},        329,   0},  // FL3, FT1, FT2 likewise
    {206, 209, {202},                  322,   0},  // towards FWM: the elements of their cells
    {209, 211, {203},                  322,   0},  // towards FM2
    {199, 201, {205},                  317,   0},  // FG2, FV1, FG1
    {226, 229, {220},                  266,   0},  // ML1..ML3, MT1 towards ME1
    {226, 229, {233, 234},             271,   0},  // and towards MWM and MM3
    {230, 231, {234},                  278,   0},  // M12, M11
};

// What the colliery service locks from the empties roads to the screens.
constexpr TElementChain Chains[] = {
    {214, 207, {556, 553, 551, 546, 536}},
    {214, 208, {556, 553, 551, 546, 537}},
    {214, 209, {556, 553, 551, 547, 541, 538}},
    {215, 207, {557, 551, 546, 536}},
    {215, 208, {557, 551, 546, 537}},
    {215, 209, {557, 551, 547, 541, 538}},
    {220, 226, {484, 491, 492}},
    {220, 227, {484, 491, 493}},
    {220, 228, {484, 491, 494}},
};
// clang-format on

}  // namespace

const TAreaPlan& CollieriesPlan() {
  static const TAreaPlan plan{4, "Collieries", Cells, Texts, Track, {}, CollieriesWays, GivenLegs,
                              {}, {}, RoadRules, Chains};
  return plan;
}
