/*
 * Holds the loco roster and the start positions of each day kind as constant rows. An nrFixed row
 * uses only Numbers[0]. An nrChooseOfFour row gives all four candidates, and some lists repeat a
 * number, as 212 with 60970 and 60973 twice each. Several diagrams share one candidate list, such
 * as 350 and 352. An nrPrefixAndRange row leaves Numbers blank and gives Prefix, Base and Range
 * instead. In the start tables a random shed-road row names a road span from Road to LastRoad,
 * with Slot and Condition 0. A fixed row names one road and its slot.
 */
#include "daydata/loco_roster_rows.h"

// clang-format off
const std::array<TLocoRosterRow, kLocoRosterRowCount> LocoRosterRows = {{
    // Diagram, Class, Rule, Numbers, Prefix, Base, Range, Shed
    { 10, 17, nrChooseOfFour,   {"46227", "46233", "46235", "46256"}, "",     0, 0, " 5A"},  // PrCor
    {190, 21, nrChooseOfFour,   {"61307", "61343", "61347", "61356"}, "",     0, 0, "61A"},  // B1
    {210, 20, nrChooseOfFour,   {"60819", "60827", "60888", "60919"}, "",     0, 0, "61B"},  // V2
    {211, 20, nrChooseOfFour,   {"60824", "60851", "60898", "60955"}, "",     0, 0, "61B"},  // V2
    {212, 20, nrChooseOfFour,   {"60970", "60973", "60970", "60973"}, "",     0, 0, "61B"},  // V2
    {213, 20, nrChooseOfFour,   {"60819", "60827", "60888", "60919"}, "",     0, 0, "61B"},  // V2
    {220, 19, nrChooseOfFour,   {"60525", "60531", "60532", "60525"}, "",     0, 0, "61B"},  // A2
    {300, 29, nrChooseOfFour,   {"65901", "65903", "65907", "65910"}, "",     0, 0, "62A"},  // J38
    {301, 29, nrChooseOfFour,   {"65902", "65904", "65908", "65911"}, "",     0, 0, "62A"},  // J38
    {305, 22, nrChooseOfFour,   {"62419", "62430", "62436", "62442"}, "",     0, 0, "62A"},  // D30
    {310, 26, nrChooseOfFour,   {"64464", "64477", "64516", "64522"}, "",     0, 0, "62A"},  // J35
    {315,  4, nrChooseOfFour,   {"67452", "67461", "67476", "67452"}, "",     0, 0, "62A"},  // C15
    {320, 21, nrChooseOfFour,   {"61072", "61103", "61146", "61262"}, "",     0, 0, "62A"},  // B1
    {350, 21, nrChooseOfFour,   {"61101", "61132", "61278", "61402"}, "",     0, 0, "62B"},  // B1
    {351, 21, nrChooseOfFour,   {"61102", "61263", "61292", "61403"}, "",     0, 0, "62B"},  // B1
    {352, 21, nrChooseOfFour,   {"61101", "61132", "61278", "61402"}, "",     0, 0, "62B"},  // B1
    {353, 21, nrChooseOfFour,   {"61102", "61263", "61292", "61403"}, "",     0, 0, "62B"},  // B1
    {370, 22, nrChooseOfFour,   {"62436", "62441", "62464", "62436"}, "",     0, 0, "62C"},  // D30
    {375,  4, nrChooseOfFour,   {"67453", "67469", "67453", "67469"}, "",     0, 0, "62C"},  // C15
    {376,  7, nrChooseOfFour,   {"69136", "69160", "69192", "69221"}, "",     0, 0, "62C"},  // N15
    {380, 27, nrChooseOfFour,   {"64545", "64560", "64567", "64604"}, "",     0, 0, "62C"},  // J37
    {381, 27, nrChooseOfFour,   {"64554", "64561", "64568", "64617"}, "",     0, 0, "62C"},  // J37
    {385, 26, nrChooseOfFour,   {"64475", "64483", "64496", "64513"}, "",     0, 0, "62C"},  // J35
    {390, 29, nrChooseOfFour,   {"65900", "65916", "65923", "65928"}, "",     0, 0, "62C"},  // J38
    {395,  7, nrChooseOfFour,   {"69135", "69154", "69164", "69202"}, "",     0, 0, "62C"},  // N15
    {401, 32, nrPrefixAndRange, {""     , ""     , ""     , ""     }, "730",  5, 5, "63A"},  // St 5
    {402, 32, nrPrefixAndRange, {""     , ""     , ""     , ""     }, "730",  5, 5, "63A"},  // St 5
    {411, 14, nrChooseOfFour,   {"44975", "44974", "45165", "45452"}, "",     0, 0, "63A"},  // LM 5
    {412, 14, nrChooseOfFour,   {"44976", "45473", "45166", "45456"}, "",     0, 0, "63A"},  // LM 5
    {413, 14, nrChooseOfFour,   {"44961", "45474", "45167", "45457"}, "",     0, 0, "63A"},  // LM 5
    {414, 14, nrChooseOfFour,   {"44977", "45475", "45170", "45458"}, "",     0, 0, "63A"},  // LM 5
    {415, 14, nrChooseOfFour,   {"44768", "45099", "45171", "45459"}, "",     0, 0, "63A"},  // LM 5
    {416, 14, nrChooseOfFour,   {"44769", "44720", "45172", "45460"}, "",     0, 0, "63A"},  // LM 5
    {417, 14, nrChooseOfFour,   {"44796", "44721", "45173", "45463"}, "",     0, 0, "63A"},  // LM 5
    {418, 14, nrChooseOfFour,   {"44797", "45117", "45174", "45464"}, "",     0, 0, "63A"},  // LM 5
    {419, 14, nrChooseOfFour,   {"44885", "45053", "45175", "45465"}, "",     0, 0, "63A"},  // LM 5
    {420, 14, nrChooseOfFour,   {"44924", "45168", "45213", "45467"}, "",     0, 0, "63A"},  // LM 5
    {430, 14, nrChooseOfFour,   {"44796", "44721", "45173", "45463"}, "",     0, 0, "63A"},  // LM 5
    {435, 14, nrChooseOfFour,   {"44959", "45366", "45365", "45470"}, "",     0, 0, "63A"},  // LM 5
    {436, 14, nrChooseOfFour,   {"44960", "44973", "45125", "45389"}, "",     0, 0, "63A"},  // LM 5
    {437, 14, nrChooseOfFour,   {"44975", "44974", "45165", "45452"}, "",     0, 0, "63A"},  // LM 5
    {443, 14, nrChooseOfFour,   {"44796", "44721", "45173", "45463"}, "",     0, 0, "63A"},  // LM 5
    {481, 25, nrFixed,          {"62725", ""     , ""     , ""     }, "",     0, 0, "63A"},  // D49
    {486, 13, nrChooseOfFour,   {"44196", "44258", "44322", "44196"}, "",     0, 0, "63A"},  // LM 4F
    {500,  9, nrChooseOfFour,   {"57232", "57243", "57252", "57264"}, "",     0, 0, "63B"},  // CR 2F
    {501,  9, nrChooseOfFour,   {"57233", "57246", "57257", "57324"}, "",     0, 0, "63B"},  // CR 2F
    {502,  9, nrChooseOfFour,   {"57339", "57396", "57441", "57460"}, "",     0, 0, "63B"},  // CR 2F
    {503,  9, nrChooseOfFour,   {"57232", "57243", "57252", "57264"}, "",     0, 0, "63B"},  // CR 2F
    {504,  9, nrChooseOfFour,   {"57233", "57246", "57257", "57324"}, "",     0, 0, "63B"},  // CR 2F
    {505,  9, nrChooseOfFour,   {"57339", "57396", "57441", "57460"}, "",     0, 0, "63B"},  // CR 2F
    {506,  9, nrChooseOfFour,   {"57232", "57243", "57252", "57264"}, "",     0, 0, "63B"},  // CR 2F
    {507,  9, nrChooseOfFour,   {"57233", "57246", "57257", "57324"}, "",     0, 0, "63B"},  // CR 2F
    {508,  9, nrChooseOfFour,   {"57339", "57396", "57441", "57460"}, "",     0, 0, "63B"},  // CR 2F
    {509,  9, nrChooseOfFour,   {"57232", "57243", "57252", "57264"}, "",     0, 0, "63B"},  // CR 2F
    {510,  8, nrChooseOfFour,   {"54466", "54485", "54502", "54466"}, "",     0, 0, "63B"},  // CR 3P
    {511,  8, nrChooseOfFour,   {"54466", "54485", "54502", "54466"}, "",     0, 0, "63B"},  // CR 3P
    {515,  3, nrChooseOfFour,   {"42198", "42199", "42198", "42199"}, "",     0, 0, "63B"},  // LM 4T
    {516,  3, nrChooseOfFour,   {"42198", "42199", "42198", "42199"}, "",     0, 0, "63B"},  // LM 4T
    {520,  2, nrChooseOfFour,   {"55126", "55222", "55126", "55222"}, "",     0, 0, "63B"},  // CR PT
    {521,  2, nrChooseOfFour,   {"55126", "55222", "55126", "55222"}, "",     0, 0, "63B"},  // CR PT
    {525, 13, nrChooseOfFour,   {"43884", "44318", "44330", "44331"}, "",     0, 0, "63B"},  // LM 4F
    {526, 13, nrChooseOfFour,   {"43884", "44318", "44330", "44331"}, "",     0, 0, "63B"},  // LM 4F
    {527, 13, nrChooseOfFour,   {"43884", "44318", "44330", "44331"}, "",     0, 0, "63B"},  // LM 4F
    {530, 14, nrChooseOfFour,   {"45016", "45084", "45358", "45359"}, "",     0, 0, "63B"},  // LM 5
    {531, 14, nrChooseOfFour,   {"45016", "45084", "45358", "45359"}, "",     0, 0, "63B"},  // LM 5
    {532, 14, nrChooseOfFour,   {"45016", "45084", "45358", "45359"}, "",     0, 0, "63B"},  // LM 5
    {535,  1, nrChooseOfFour,   {"56254", "56343", "56365", "56366"}, "",     0, 0, "63B"},  // CR FT
    {536,  1, nrChooseOfFour,   {"56254", "56343", "56365", "56366"}, "",     0, 0, "63B"},  // CR FT
    {537,  1, nrChooseOfFour,   {"56254", "56343", "56365", "56366"}, "",     0, 0, "63B"},  // CR FT
    {538,  1, nrChooseOfFour,   {"56254", "56343", "56365", "56366"}, "",     0, 0, "63B"},  // CR FT
    {540, 26, nrChooseOfFour,   {"64471", "64497", "64501", "64520"}, "",     0, 0, "63B"},  // J35
    {541, 26, nrChooseOfFour,   {"64471", "64497", "64501", "64520"}, "",     0, 0, "63B"},  // J35
    {542, 26, nrChooseOfFour,   {"64471", "64497", "64501", "64520"}, "",     0, 0, "63B"},  // J35
    {544, 26, nrChooseOfFour,   {"64471", "64497", "64525", "64525"}, "",     0, 0, "63B"},  // J35
    {550, 22, nrFixed,          {"62426", ""     , ""     , ""     }, "",     0, 0, "63B"},  // D30
    {551,  5, nrFixed,          {"67650", ""     , ""     , ""     }, "",     0, 0, "63B"},  // V1
    {552, 25, nrFixed,          {"62714", ""     , ""     , ""     }, "",     0, 0, "63B"},  // D49
    {555, 28, nrChooseOfFour,   {"65281", "65307", "65346", "65346"}, "",     0, 0, "63B"},  // J36
    {556, 28, nrChooseOfFour,   {"65281", "65307", "65346", "65346"}, "",     0, 0, "63B"},  // J36
    {560, 27, nrChooseOfFour,   {"64542", "64544", "64556", "64569"}, "",     0, 0, "63B"},  // J37
    {561, 27, nrChooseOfFour,   {"64542", "64544", "64556", "64585"}, "",     0, 0, "63B"},  // J37
    {562, 27, nrChooseOfFour,   {"64542", "64544", "64556", "64569"}, "",     0, 0, "63B"},  // J37
    {569,  6, nrFixed,          {"68351", ""     , ""     , ""     }, "",     0, 0, "63B"},  // J88
    {580,  9, nrChooseOfFour,   {"57254", "57424", "57254", "57424"}, "",     0, 0, "63E"},  // CR 2F
    {581,  9, nrChooseOfFour,   {"57254", "57424", "57254", "57424"}, "",     0, 0, "63E"},  // CR 2F
    {630, 27, nrChooseOfFour,   {"64538", "64555", "64566", "64605"}, "",     0, 0, "64A"},  // J37
    {631, 27, nrChooseOfFour,   {"64543", "64557", "64572", "64613"}, "",     0, 0, "64A"},  // J37
    {632, 27, nrChooseOfFour,   {"64547", "64562", "64603", "64625"}, "",     0, 0, "64A"},  // J37
    {633, 27, nrChooseOfFour,   {"64576", "64582", "64586", "64637"}, "",     0, 0, "64A"},  // J37
    {650, 24, nrChooseOfFour,   {"62677", "62683", "62691", "62694"}, "",     0, 0, "64B"},  // D11
    {651, 24, nrChooseOfFour,   {"62678", "62685", "62692", "62692"}, "",     0, 0, "64B"},  // D11
    {652, 24, nrChooseOfFour,   {"62679", "62690", "62693", "62693"}, "",     0, 0, "64B"},  // D11
    {660, 22, nrFixed,          {"62437", ""     , ""     , ""     }, "",     0, 0, "64B"},  // D30
    {700,  8, nrChooseOfFour,   {"54451", "54452", "54478", "54478"}, "",     0, 0, "64C"},  // CR 3P
    {701, 14, nrChooseOfFour,   {"45127", "45086", "45183", "45127"}, "",     0, 0, "64C"},  // LM 5
    {702, 14, nrChooseOfFour,   {"44931", "45023", "45161", "44994"}, "",     0, 0, "64C"},  // LM 5
    {705,  3, nrPrefixAndRange, {""     , ""     , ""     , ""     }, "422", 68, 5, "64C"},  // LM 4T
    {710,  3, nrPrefixAndRange, {""     , ""     , ""     , ""     }, "422", 68, 5, "64C"},  // LM 4T
    {720, 14, nrChooseOfFour,   {"44700", "44701", "44952", "45087"}, "",     0, 0, "64D"},  // LM 5
    {730, 18, nrChooseOfFour,   {"48301", "48302", "48303", "48331"}, "",     0, 0, "64D"},  // LM 8F
    {740, 27, nrChooseOfFour,   {"64537", "64551", "64570", "64636"}, "",     0, 0, "64E"},  // J37
    {840,  2, nrFixed,          {"55238", ""     , ""     , ""     }, "",     0, 0, "65F"},  // CR PT
    {845,  9, nrChooseOfFour,   {"57265", "57287", "57338", "57456"}, "",     0, 0, "65F"},  // CR 2F
    {850, 14, nrChooseOfFour,   {"44880", "44956", "45115", "45155"}, "",     0, 0, "65B"},  // LM 5
    {851, 14, nrChooseOfFour,   {"44881", "44957", "45116", "45156"}, "",     0, 0, "65B"},  // LM 5
    {852, 14, nrChooseOfFour,   {"44922", "44995", "45153", "44957"}, "",     0, 0, "65B"},  // LM 5
    {853, 14, nrChooseOfFour,   {"44923", "44996", "45154", "45158"}, "",     0, 0, "65B"},  // LM 5
    {854, 14, nrChooseOfFour,   {"45159", "45178", "45356", "45423"}, "",     0, 0, "65B"},  // LM 5
    {855, 14, nrChooseOfFour,   {"45176", "45179", "45358", "45468"}, "",     0, 0, "65B"},  // LM 5
    {856, 14, nrChooseOfFour,   {"45177", "45355", "45359", "45471"}, "",     0, 0, "65B"},  // LM 5
    {857, 14, nrChooseOfFour,   {"44880", "44956", "45115", "45155"}, "",     0, 0, "65B"},  // LM 5
    {858, 14, nrChooseOfFour,   {"44881", "44957", "45116", "45156"}, "",     0, 0, "65B"},  // LM 5
    {859, 14, nrChooseOfFour,   {"44922", "44995", "45153", "44957"}, "",     0, 0, "65B"},  // LM 5
    {860, 14, nrChooseOfFour,   {"44923", "44996", "45154", "45158"}, "",     0, 0, "65B"},  // LM 5
    {861, 14, nrChooseOfFour,   {"45159", "45178", "45356", "45423"}, "",     0, 0, "65B"},  // LM 5
    {862, 14, nrChooseOfFour,   {"45176", "45179", "45358", "45468"}, "",     0, 0, "65B"},  // LM 5
    {863, 14, nrChooseOfFour,   {"45177", "45355", "45359", "45471"}, "",     0, 0, "65B"},  // LM 5
    {864, 14, nrChooseOfFour,   {"44880", "44956", "45115", "45155"}, "",     0, 0, "65B"},  // LM 5
    {865, 14, nrChooseOfFour,   {"44881", "44957", "45116", "45156"}, "",     0, 0, "65B"},  // LM 5
    {866, 14, nrChooseOfFour,   {"44922", "44995", "45153", "44957"}, "",     0, 0, "65B"},  // LM 5
    {868, 14, nrChooseOfFour,   {"45159", "45178", "45356", "45423"}, "",     0, 0, "65B"},  // LM 5
    {869, 14, nrChooseOfFour,   {"45176", "45179", "45358", "45468"}, "",     0, 0, "65B"},  // LM 5
    {870, 14, nrChooseOfFour,   {"45177", "45355", "45359", "45471"}, "",     0, 0, "65B"},  // LM 5
    {871, 14, nrChooseOfFour,   {"44923", "44996", "45154", "45158"}, "",     0, 0, "65B"},  // LM 5
    {872, 14, nrChooseOfFour,   {"44677", "44967", "45157", "45155"}, "",     0, 0, "65B"},  // LM 5
    {873, 14, nrChooseOfFour,   {"44786", "44970", "45443", "45156"}, "",     0, 0, "65B"},  // LM 5
    {880,  3, nrChooseOfFour,   {"42206", "42207", "42206", "42207"}, "",     0, 0, "65B"},  // LM 4T
    {885,  9, nrChooseOfFour,   {"57240", "57258", "57350", "57434"}, "",     0, 0, "65B"},  // CR 2F
    {886,  9, nrChooseOfFour,   {"57251", "57269", "57378", "57457"}, "",     0, 0, "65B"},  // CR 2F
    {887,  9, nrChooseOfFour,   {"57253", "57311", "57426", "57457"}, "",     0, 0, "65B"},  // CR 2F
    {890, 11, nrChooseOfFour,   {"41126", "41128", "41126", "41128"}, "",     0, 0, "65B"},  // LM 4P
    {891,  8, nrChooseOfFour,   {"54474", "54475", "54483", "54484"}, "",     0, 0, "65B"},  // CR 3P
    {892,  8, nrChooseOfFour,   {"54474", "54475", "54483", "54484"}, "",     0, 0, "65B"},  // CR 3P
    {893,  8, nrChooseOfFour,   {"54474", "54475", "54483", "54484"}, "",     0, 0, "65B"},  // CR 3P
    {895, 10, nrChooseOfFour,   {"57557", "57617", "57686", "57686"}, "",     0, 0, "65B"},  // CR 3F
    {896, 10, nrChooseOfFour,   {"57558", "57631", "57558", "57631"}, "",     0, 0, "65B"},  // CR 3F
    {900, 14, nrChooseOfFour,   {"44787", "44794", "45484", "44707"}, "",     0, 0, "66A"},  // LM 5
    {901, 14, nrChooseOfFour,   {"44793", "45030", "45485", "44793"}, "",     0, 0, "66A"},  // LM 5
    {902, 14, nrChooseOfFour,   {"44787", "44794", "45484", "44707"}, "",     0, 0, "66A"},  // LM 5
    {903, 14, nrChooseOfFour,   {"44793", "45030", "45485", "44793"}, "",     0, 0, "66A"},  // LM 5
    {905, 10, nrChooseOfFour,   {"57553", "57564", "57602", "57625"}, "",     0, 0, "66A"},  // CR 3F
    {910, 14, nrChooseOfFour,   {"44850", "45008", "45029", "45099"}, "",     0, 0, "66B"},  // LM 5
    {911, 14, nrChooseOfFour,   {"44969", "45009", "45085", "45121"}, "",     0, 0, "66B"},  // LM 5
    {912, 14, nrChooseOfFour,   {"45151", "45176", "45433", "45152"}, "",     0, 0, "66B"},  // LM 5
    {913, 14, nrChooseOfFour,   {"44850", "45008", "45029", "45099"}, "",     0, 0, "66B"},  // LM 5
    {914, 14, nrChooseOfFour,   {"44969", "45009", "45085", "45121"}, "",     0, 0, "66B"},  // LM 5
    {920, 10, nrChooseOfFour,   {"57582", "57595", "57659", "57682"}, "",     0, 0, "66B"},  // CR 3F
    {921, 10, nrChooseOfFour,   {"57588", "57599", "57666", "57682"}, "",     0, 0, "66B"},  // CR 3F
    {922, 10, nrChooseOfFour,   {"57593", "57638", "57668", "57668"}, "",     0, 0, "66B"},  // CR 3F
    {925,  9, nrChooseOfFour,   {"57247", "57278", "57326", "57414"}, "",     0, 0, "66B"},  // CR 2F
    {940, 15, nrChooseOfFour,   {"45640", "45679", "45704", "45713"}, "",     0, 0, "68A"},  // Jub
    {941, 15, nrChooseOfFour,   {"45714", "45715", "45716", "45718"}, "",     0, 0, "68A"},  // Jub
    {942, 15, nrChooseOfFour,   {"45731", "45732", "45697", "45657"}, "",     0, 0, "68A"},  // Jub
    {945, 31, nrPrefixAndRange, {""     , ""     , ""     , ""     }, "720",  4, 6, "68A"},  // Clan
    {950, 31, nrPrefixAndRange, {""     , ""     , ""     , ""     }, "720",  4, 6, "68A"},  // Clan
    {951, 31, nrPrefixAndRange, {""     , ""     , ""     , ""     }, "720",  4, 6, "68A"},  // Clan
    {953, 31, nrPrefixAndRange, {""     , ""     , ""     , ""     }, "720",  4, 6, "68A"},  // Clan
    {955, 15, nrChooseOfFour,   {"45724", "45728", "45729", "45730"}, "",     0, 0, "68A"},  // Jub
    {956, 15, nrChooseOfFour,   {"45583", "45643", "45630", "45666"}, "",     0, 0, "12A"},  // Jub
    {957, 15, nrChooseOfFour,   {"45583", "45643", "45630", "45666"}, "",     0, 0, "12A"},  // Jub
    {958, 15, nrChooseOfFour,   {"45562", "45722", "45593", "45599"}, "",     0, 0, "12A"},  // Jub
    {960, 14, nrChooseOfFour,   {"44795", "44879", "44884", "44900"}, "",     0, 0, "68A"},  // LM 5
    {961, 14, nrChooseOfFour,   {"44877", "44882", "44886", "44901"}, "",     0, 0, "68A"},  // LM 5
    {962, 14, nrChooseOfFour,   {"44878", "44883", "44898", "44902"}, "",     0, 0, "68A"},  // LM 5
    {965, 17, nrChooseOfFour,   {"46249", "46250", "46251", "46226"}, "",     0, 0, "12A"},  // PrCor
    {966, 17, nrChooseOfFour,   {"46228", "46238", "46252", "46254"}, "",     0, 0, "12A"},  // PrCor
    {970, 12, nrChooseOfFour,   {"42743", "42744", "42910", "42912"}, "",     0, 0, "67B"},  // Crab
}};

// Fixed spots first (the three pilots and the single-loco spots at Shore
// Road), then the locos spread over the Shore Road shed roads 39..40
// (SL2, SL1) and the Burghmuir shed roads 135..138 (BL4..BL1).

const std::array<TLocoStartRow, kWeekdayLocoStartRowCount> WeekdayLocoStartRows = {{
    // Kind, Diagram, Road, LastRoad, Slot, Condition
    {lsOnRoadSlot,       536, 125, 125, 2, 0},  // MH2
    {lsOnRoadSlot,       535, 103, 103, 2, 0},  // UH2
    {lsOnRoadSlot,       569,  22,  22, 2, 0},  // SY3
    {lsOnRoadSlot,       552,  26,  26, 1, 0},  // SL3
    {lsOnRoadSlot,       556,  38,  38, 1, 0},  // SL5
    {lsOnRandomShedRoad, 542,  39,  40, 0, 0},
    {lsOnRandomShedRoad, 562,  39,  40, 0, 0},
    {lsOnRandomShedRoad, 560,  39,  40, 0, 0},
    {lsOnRandomShedRoad, 551,  39,  40, 0, 0},
    {lsOnRandomShedRoad, 561,  39,  40, 0, 0},
    {lsOnRandomShedRoad, 555,  39,  40, 0, 0},
    {lsOnRandomShedRoad, 550,  39,  40, 0, 0},
    {lsOnRandomShedRoad, 526, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 507, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 531, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 516, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 532, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 521, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 503, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 511, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 510, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 515, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 530, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 702, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 538, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 500, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 581, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 520, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 872, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 508, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 506, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 509, 135, 138, 0, 0},
}};

// Saturday keeps the weekday fixed spots and Shore Road rows unchanged. Its twenty Burghmuir rows
// drop 526 and 507, add 880 and 871, and come in a different order. Each placed loco goes to the
// front of its road's queue, and the random roads are drawn in row order. So the order of rows
// changes both the draws and where each loco stands in its queue.
const std::array<TLocoStartRow, kSaturdayLocoStartRowCount> SaturdayLocoStartRows = {{
    // Kind, Diagram, Road, LastRoad, Slot, Condition
    {lsOnRoadSlot,       536, 125, 125, 2, 0},  // MH2
    {lsOnRoadSlot,       535, 103, 103, 2, 0},  // UH2
    {lsOnRoadSlot,       569,  22,  22, 2, 0},  // SY3
    {lsOnRoadSlot,       552,  26,  26, 1, 0},  // SL3
    {lsOnRoadSlot,       556,  38,  38, 1, 0},  // SL5
    {lsOnRandomShedRoad, 542,  39,  40, 0, 0},
    {lsOnRandomShedRoad, 562,  39,  40, 0, 0},
    {lsOnRandomShedRoad, 560,  39,  40, 0, 0},
    {lsOnRandomShedRoad, 551,  39,  40, 0, 0},
    {lsOnRandomShedRoad, 561,  39,  40, 0, 0},
    {lsOnRandomShedRoad, 555,  39,  40, 0, 0},
    {lsOnRandomShedRoad, 550,  39,  40, 0, 0},
    {lsOnRandomShedRoad, 516, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 532, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 521, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 503, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 511, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 510, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 880, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 515, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 531, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 530, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 702, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 538, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 500, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 581, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 520, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 872, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 508, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 871, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 506, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 509, 135, 138, 0, 0},
}};

// Sunday has four fixed spots and no road 38 spot. Diagram 556 takes road 26 slot 1, while 552
// moves to the Shore Road random rows. Nineteen rows then follow for Burghmuir.
const std::array<TLocoStartRow, kSundayLocoStartRowCount> SundayLocoStartRows = {{
    // Kind, Diagram, Road, LastRoad, Slot, Condition
    {lsOnRoadSlot,       536, 125, 125, 2, 0},  // MH2
    {lsOnRoadSlot,       535, 103, 103, 2, 0},  // UH2
    {lsOnRoadSlot,       569,  22,  22, 2, 0},  // SY3
    {lsOnRoadSlot,       556,  26,  26, 1, 0},  // SL3
    {lsOnRandomShedRoad, 555,  39,  40, 0, 0},
    {lsOnRandomShedRoad, 542,  39,  40, 0, 0},
    {lsOnRandomShedRoad, 550,  39,  40, 0, 0},
    {lsOnRandomShedRoad, 561,  39,  40, 0, 0},
    {lsOnRandomShedRoad, 552,  39,  40, 0, 0},
    {lsOnRandomShedRoad, 551,  39,  40, 0, 0},
    {lsOnRandomShedRoad, 562,  39,  40, 0, 0},
    {lsOnRandomShedRoad, 530, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 500, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 516, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 502, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 537, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 508, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 520, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 504, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 505, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 510, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 525, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 515, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 532, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 538, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 509, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 506, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 507, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 526, 135, 138, 0, 0},
    {lsOnRandomShedRoad, 503, 135, 138, 0, 0},
}};
// clang-format on
