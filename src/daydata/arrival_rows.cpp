/*
 * Holds the arriving-train timetable for three kinds of day (weekday, Saturday and Sunday) as
 * constant arrays, plus a default origin text for each place, all exported through spans. Each day
 * has three tables that index one another. A group row gives a starting place a run of consecutive
 * arrival rows. An arrival row's First and Count give a run of that day's portion rows, the
 * further portions it brings. Portion rows are written in the order of the arrival rows that own
 * them, so one row's First plus Count is the next row's First, and a row with Count 0 still
 * carries that running position.
 */
#include "daydata/arrival_rows.h"

namespace {

// Train types by their letters (TTrainType); A to E are the passenger group.
constexpr uint8_t A = 0;
// X, 2: carries passengers and, like A, is held to the platforms and running lines, with timing
// group 1. Types 1 and 3 have no letter here, so no row can be of either. On Sunday X appears on
// 413A, 415A and the other Run-guarded rows, but also on 852A and 852C, which have no guard.
constexpr uint8_t X = 2;
// B, 4: the last type that carries passengers (kLastTypeCarryingPassengers), so B rows such as
// 854G and 352A are among the trains the alerts hurry and the screens mark. Being below
// kLastPassengerOrParcelsType, B is also held to the platforms; its timing group is 1.
constexpr uint8_t B = 4;
// P, 5: equals kLastPassengerOrParcelsType, so it is held to the platforms and running lines even
// though it carries no passengers (CarriesPassengers stops at 4). It is used here only on 720A,
// 942A and 419C; its timing group is 1.
constexpr uint8_t P = 5;
// E, 7: equals kLastPassengerType, the end of the passenger group, yet it neither carries
// passengers nor is held to the platforms, since both of those limits stop lower. Type 6, between
// P and E, has no letter here. E rows include 375A, 520P and Sunday's 511A.
constexpr uint8_t E = 7;
// L, 8: equals kLightEngineType, so its timing group is 2. Every L row here has a blank Formation,
// 0 Coaches and no portions: 840A, 561D, 538B, 560D and each day's 544X, for example.
constexpr uint8_t L = 8;
// F, 9: shares timing group 2 with L, while the slower freights K, W and S take group 3. It is the
// same number as kHighPriorityTrafficType, but that test reads departure types, not these arrival
// rows.
constexpr uint8_t F = 9;
// K, 10: timing group 3. Several K rows bring further portions, such as weekday 500B with three
// (rows 13 to 15) and 504A with five (rows 22 to 26).
constexpr uint8_t K = 10;
// W, 11: timing group 3. Neither the weekday nor the Saturday rows use it. Sunday uses it twice,
// on 556B from Kinross and 503B from Larbert, both guarded by Run.
constexpr uint8_t W = 11;
// S, 12: the commonest type in these tables, with timing group 3. Every row of the colliery and
// depot groups (places 18, 19, 25 and 31) is S, and each of those rows has its At column equal to
// its From place.
constexpr uint8_t S = 12;

// Guards in short, so that a row stays on one line.
constexpr TArrivalGuard Always = agNone;
// A Run row names a second code in GuardCode, as weekday 443A names 443B and 956C names 956B;
// every other guard here leaves GuardCode blank. Among portions, Run appears only on the 555A
// portion of 380A and of 300A, on weekdays and Saturdays alike, where GuardCode names 555A itself.
constexpr TArrivalGuard Run = agRun;
// Used only once a day, on the single portion of 481A (formation 700B, 0 vehicles) in both the
// weekday and Saturday tables. The arrival row 481A itself is unguarded, so this guard sits on the
// portion row alone.
constexpr TArrivalGuard R2L = agRandomBelowTwiceLevel;
// Used only among weekday portions: DYd5 of 437C, Cow3 of 502C and Cow4 of 555B. The Saturday
// table has no Extra row; there 555B's portions drop Cow4 and 502C's drop Cow3.
constexpr TArrivalGuard Extra = agExtraInboundWagons;

// Where the timetable fixes no origin text, an arrival shows its group's:
// the name of the group's own place where the group uses it, otherwise its
// commonest text; a local trip, the text naming the place it comes from.
// The Station's trips have no such text: they show "Manor Powis", which fits
// the one that runs every day, 560C, taking on the Alloa line's 560B.
constexpr TOriginTextRow OriginTexts[] = {
    // Place  Text
    {      1, "Inverness"},
    {      2, "Aberdeen"},
    {      3, "Dundee"},
    {      4, "Perth"},
    {      5, "Dunblane"},
    {      6, "Crieff"},
    {      7, "Oban"},
    {      8, "PtMenteith"},
    {      9, "Alloa"},
    {     10, "Dollar"},
    {     11, "EdinburghW"},
    {     14, "Manor Powis"},
    {     15, "Up Yard"},
    {     18, "MoD Forthsi"},
    {     19, "Forthbank C"},
    {     21, "Burghmuir"},
    {     25, "MillHall C"},
    {     26, "Polmaise Jn"},
    {     27, "Grangemouth"},
    {     28, "Glasgow B"},
    {     29, "Coatbridge"},
    {     30, "Edinburgh P"},
    {     31, "Fallin C"},
};

// Part is the first portion's length; First and Count are the span of the
// arrival's further portions in the day's portion rows.
constexpr TArrivalRow WeekdayArrivals[] = {
    // From  Hour  Min  At  Code    Formation  OriginText     Coaches  Part  Diagram  Cond  Type  Guard   GuardCode  First  Count
    // 1 Inverness
    {     1,    0,   1,  5, "544Z", "    ",    "Annesley",          0,    0,     544,   98, S,    Always, "    ",        0,     0},
    {     1,    0,  25, 15, "902A", "902B",    "Inverness",         0,    0,     902,   98, F,    Always, "    ",        0,     0},
    {     1,    4,  25, 14, "960A", "960B",    "Inverness",         0,    0,     960,   98, F,    Always, "    ",        0,     0},
    {     1,    5,  33, 14, "413A", "413B",    "Inverness",         9,    9,     413,   99, A,    Always, "    ",        0,     0},
    {     1,   16,   3, 14, "854G", "854H",    "Inverness",         9,    9,     999,   99, B,    Always, "    ",        0,     0},
    {     1,   20,  22, 14, "873C", "873D",    "Inverness",         6,    6,     999,   99, A,    Always, "    ",        0,     0},
    {     1,   22,  31, 14, "010C", "010D",    "Inverness",        10,   10,     999,   99, A,    Always, "    ",        0,     0},
    // 2 Aberdeen
    {     2,    0,  45, 15, "913A", "913B",    "Aberdeen",          0,    0,     913,   98, S,    Always, "    ",        0,     0},
    {     2,    2,   5, 14, "900A", "900B",    "Aberdeen",          0,    0,     900,   98, F,    Always, "    ",        0,     0},
    {     2,    3,  30, 15, "417A", "417B",    "Aberdeen",          0,    0,     417,   98, F,    Always, "    ",        0,     0},
    {     2,    6,   0, 15, "212A", "212B",    "Aberdeen",          0,    0,     212,   98, F,    Always, "    ",        0,     0},
    {     2,    6,  25, 15, "502A", "28F#",    "Aberdeen",          0,    0,     502,   98, S,    Always, "    ",        0,     5},
    {     2,    9,  33, 14, "213A", "213B",    "Aberdeen",          7,    7,     213,   99, A,    Always, "    ",        5,     0},
    {     2,   12,  45, 14, "850A", "850B",    "Aberdeen",          8,    8,     850,   99, A,    Always, "    ",        5,     0},
    {     2,   16,  37, 14, "416C", "416D",    "Aberdeen",          9,    9,     416,   99, A,    Always, "    ",        5,     0},
    {     2,   17,   0, 14, "852C", "852D",    "Aberdeen",          0,    0,     999,   99, F,    Always, "    ",        5,     0},
    {     2,   17,  40, 14, "443A", "443B",    "Aberdeen",          0,    0,     443,   99, F,    Run,    "443B",        5,     0},
    {     2,   18,   3, 14, "419A", "419B",    "Aberdeen",          4,    4,     419,   99, A,    Always, "    ",        5,     0},
    {     2,   20,  47, 14, "861C", "861D",    "Aberdeen",          7,    7,     999,   99, A,    Always, "    ",        5,     0},
    {     2,   22,  11, 14, "942C", "942D",    "Aberdeen",          0,    0,     999,   99, F,    Always, "    ",        5,     0},
    // 3 Dundee
    {     3,    2,  33, 15, "851A", "851B",    "Dundee",            0,    0,     851,   98, F,    Always, "    ",        5,     2},
    {     3,    5,  50, 15, "525A", "525B",    "Dundee",            0,    0,     525,   98, S,    Always, "    ",        7,     0},
    {     3,    9,  17, 14, "401A", "401B",    "Dundee",            8,    8,     401,   99, A,    Always, "    ",        7,     0},
    {     3,   10,  11, 14, "720C", "720D",    "Dundee",            7,    7,     999,   99, A,    Always, "    ",        7,     0},
    {     3,   13,  11, 14, "859C", "705B",    "Dundee",            8,    1,     999,   99, A,    Always, "    ",        7,     1},
    {     3,   19,  15, 14, "352A", "352B",    "Dundee",            5,    5,     352,   99, B,    Always, "    ",        8,     0},
    {     3,   21,  40, 15, "856C", "856D",    "Dundee",            0,    0,     999,   98, S,    Always, "    ",        8,     0},
    // 4 Perth
    {     4,    0,   8, 14, "940A", "940B",    "Perth",             0,    0,     940,   99, F,    Always, "    ",        8,     0},
    {     4,    4,  50, 15, "853C", "853D",    "Perth",             0,    0,     999,   98, S,    Always, "    ",        8,     0},
    {     4,    7,   6, 14, "854C", "854D",    "Perth",             5,    5,     999,   99, B,    Always, "    ",        8,     0},
    {     4,    8,   0, 14, "855C", "855D",    "Perth",             9,    9,     999,   99, A,    Always, "    ",        8,     0},
    {     4,    9,   2, 14, "430A", "515J",    "Perth",             7,    2,     430,   99, A,    Always, "    ",        8,     1},
    {     4,    9,  47, 14, "966C", "966D",    "Perth",             9,    9,     966,   99, A,    Always, "    ",        9,     0},
    {     4,   10,  25, 14, "956C", "956D",    "Perth",             9,    9,     999,   99, X,    Run,    "956B",        9,     0},
    {     4,   10,  55, 14, "941C", "941D",    "Perth",             9,    9,     999,   99, X,    Run,    "941B",        9,     0},
    {     4,   11,  32, 14, "418A", "418B",    "Perth",             6,    6,     418,   99, B,    Always, "    ",        9,     0},
    {     4,   12,  56, 14, "911C", "911D",    "Perth",             8,    8,     999,   99, A,    Always, "    ",        9,     0},
    {     4,   14,  40, 14, "730C", "730D",    "Perth",             0,    0,     999,   98, S,    Run,    "730B",        9,     0},
    {     4,   14,  46, 14, "700C", "700D",    "Perth",             4,    4,     999,   99, B,    Always, "    ",        9,     0},
    {     4,   15,  10, 15, "435A", "435B",    "Perth",             0,    0,     435,   99, S,    Always, "    ",        9,     0},
    {     4,   15,  35, 14, "950C", "950D",    "Perth",             0,    0,     999,   99, F,    Always, "    ",        9,     0},
    {     4,   18,  20, 14, "430E", "430F",    "Perth",             8,    8,     999,   99, B,    Always, "    ",        9,     0},
    {     4,   18,  52, 15, "437C", "437D",    "Perth",             0,    0,     437,   99, S,    Always, "    ",        9,     1},
    {     4,   19,  45, 15, "903C", "505C",    "Perth",             0,    0,     999,   98, S,    Always, "    ",       10,     3},
    {     4,   21,   5, 14, "701C", "903D",    "Perth",             6,    6,     999,   99, A,    Always, "    ",       13,     0},
    {     4,   21,  48, 14, "955C", "955D",    "Perth",            11,   11,     999,   99, A,    Always, "    ",       13,     0},
    {     4,   23,   1, 14, "901C", "901D",    "Perth",             4,    4,     999,   99, B,    Always, "    ",       13,     0},
    {     4,   23,  50, 14, "912C", "912D",    "Perth",             0,    0,     999,   98, F,    Always, "    ",       13,     0},
    // 5 Towards Perth
    {     5,   13,  43, 15, "500B", "435B",    "Dunblane",          0,    0,     999,    0, K,    Always, "    ",       13,     3},
    {     5,   17,  16, 14, "515B", "515C",    "Dunblane",          3,    3,     999,   99, B,    Always, "    ",       16,     0},
    {     5,   18,  37, 15, "502C", "437D",    "Dunblane",          0,    0,     999,    0, K,    Always, "    ",       16,     5},
    {     5,   19,  20, 14, "511F", "ECSc",    "Dunblane",          6,    3,     999,   99, B,    Always, "    ",       21,     1},
    {     5,   23,  59, 14, "531C", "ECSj",    "Dunblane",          3,    3,     999,    0, E,    Always, "    ",       22,     0},
    // 6 Crieff
    {     6,   21,  25, 14, "520P", "ECSk",    "Crieff",            3,    3,     999,   99, E,    Always, "    ",       22,     0},
    // 7 Oban
    {     7,    8,  26, 14, "891A", "891B",    "Oban",              7,    7,     891,   99, B,    Always, "    ",       22,     0},
    {     7,    9,  25, 14, "869A", "869B",    "Oban",              6,    6,     869,   99, A,    Always, "    ",       22,     0},
    {     7,    9,  58, 14, "710C", "710D",    "Oban",              5,    5,     999,   99, B,    Always, "    ",       22,     0},
    {     7,   12,  36, 14, "870B", "870C",    "Oban",              5,    5,     999,   99, A,    Always, "    ",       22,     0},
    {     7,   13,  50, 15, "504A", "02S#",    "Oban",              0,    0,     504,    0, K,    Always, "    ",       22,     5},
    {     7,   14,  25, 15, "505B", "MhCl",    "Oban",              0,    0,     999,    0, K,    Always, "    ",       27,     3},
    {     7,   15,  27, 14, "872B", "872C",    "Oban",              8,    8,     999,   99, A,    Always, "    ",       30,     0},
    {     7,   16,  30, 14, "521D", "521E",    "Oban",              3,    3,     999,   98, B,    Always, "    ",       30,     0},
    {     7,   18,  15, 14, "521F", "521G",    "Oban",              3,    3,     999,   98, B,    Always, "    ",       30,     0},
    {     7,   20,  35, 14, "868C", "705D",    "Oban",              6,    1,     999,   99, A,    Always, "    ",       30,     1},
    {     7,   20,  57, 14, "866C", "ECSf",    "Oban",              6,    6,     999,   99, A,    Always, "    ",       31,     0},
    {     7,   21,  15, 14, "521H", "ECSl",    "Oban",              3,    3,     999,    0, B,    Always, "    ",       31,     0},
    {     7,   22,   0, 14, "580A", "942D",    "Oban",              0,    0,     580,    0, K,    Always, "    ",       31,     1},
    // 8 Port Monteith
    {     8,   13,  14, 15, "555B", "435B",    "PtMenteith",        0,    0,     999,    0, K,    Run,    "555A",       32,     4},
    // 9 Alloa
    {     9,    6,  50, 14, "840A", "    ",    "Alloa",             0,    0,     840,   99, L,    Always, "    ",       36,     0},
    {     9,    7,  40, 14, "375A", "375B",    "Alloa",             2,    2,     375,   99, E,    Always, "    ",       36,     0},
    {     9,   11,  14, 14, "375C", "375D",    "Alloa",             2,    2,     999,   99, B,    Always, "    ",       36,     0},
    {     9,   12,  23, 14, "375G", "375H",    "Alloa",             2,    2,     999,   99, B,    Always, "    ",       36,     0},
    {     9,   15,  30, 15, "556B", "508C",    "Alloa",             0,    0,     999,    0, S,    Always, "    ",       36,     9},
    {     9,   19,  44, 14, "375M", "375N",    "Alloa",             2,    2,     999,   99, B,    Always, "    ",       45,     0},
    {     9,   20,  50, 15, "556E", "505C",    "Alloa",             0,    0,     999,   98, K,    Always, "    ",       45,     6},
    {     9,   21,   5, 14, "560B", "560C",    "Alloa",             0,    0,     999,   99, S,    Always, "    ",       51,     0},
    {     9,   23,  15, 14, "515F", "ECSi",    "Alloa",             4,    4,     999,    0, B,    Always, "    ",       51,     0},
    // 10 Kinross
    {    10,    9,  28, 14, "481A", "481B",    "Dollar",            4,    4,     481,   98, B,    Always, "    ",       51,     1},
    {    10,   14,   9, 14, "511B", "511C",    "Dollar",            4,    4,     999,   98, B,    Always, "    ",       52,     0},
    {    10,   16,  15, 15, "561B", "300B",    "Dollar",            0,    0,     999,    0, S,    Always, "    ",       52,     3},
    {    10,   16,  29, 14, "375I", "375L",    "Dollar",            2,    2,     999,   98, B,    Always, "    ",       55,     0},
    // 11 Dunfermline
    {    11,    0,  21, 15, "380A", "913B",    "EdinburghW",        0,    0,     380,   98, S,    Always, "    ",       55,     5},
    {    11,    3,  20, 15, "631A", "508A",    "EdinburghW",        0,    0,     631,    0, S,    Always, "    ",       60,     3},
    {    11,    6,  10, 15, "300A", "538A",    "EdinburghW",        0,    0,     300,    0, S,    Always, "    ",       63,     5},
    {    11,    7,  29, 15, "632A", "506C",    "EdinburghW",        0,    0,     632,    0, S,    Always, "    ",       68,     8},
    {    11,    7,  37, 14, "650A", "550A",    "EdinburghW",        3,    3,     650,    0, B,    Always, "    ",       76,     0},
    {    11,    9,  19, 14, "651A", "650B",    "EdinburghW",        3,    3,     651,    0, B,    Always, "    ",       76,     0},
    {    11,   14,  51, 14, "550B", "551A",    "EdinburghW",        3,    3,     999,    0, B,    Always, "    ",       76,     0},
    {    11,   17,  50, 14, "650C", "ECSe",    "EdinburghW",        3,    3,     999,    0, B,    Always, "    ",       76,     0},
    {    11,   22,   6, 14, "551B", "ECSg",    "EdinburghW",        3,    3,     999,    0, B,    Always, "    ",       76,     0},
    // 18 MoD Forthside
    {    18,    9,  15, 18, "018A", "04F#",    "MoD Forthsi",       0,    0,     999,   99, S,    Always, "    ",       76,     0},
    {    18,   11,   5, 18, "018B", "11S#",    "MoD Forthsi",       0,    0,     999,   99, S,    Always, "    ",       76,     0},
    {    18,   13,  20, 18, "018C", "29S#",    "MoD Forthsi",       0,    0,     999,   99, S,    Always, "    ",       76,     0},
    {    18,   15,  10, 18, "018D", "29F#",    "MoD Forthsi",       0,    0,     999,   99, S,    Always, "    ",       76,     0},
    {    18,   17,  30, 18, "018E", "28F#",    "MoD Forthsi",       0,    0,     999,   99, S,    Always, "    ",       76,     0},
    // 19 Forthbank Cpt
    {    19,   10,   5, 19, "019B", "11F#",    "Forthbank C",       0,    0,     999,   99, S,    Always, "    ",       76,     0},
    {    19,   12,  20, 19, "019C", "07S#",    "Forthbank C",       0,    0,     999,   99, S,    Always, "    ",       76,     0},
    {    19,   14,  10, 19, "019D", "02F#",    "Forthbank C",       0,    0,     999,   99, S,    Always, "    ",       76,     0},
    {    19,   16,  30, 19, "019E", "29F#",    "Forthbank C",       0,    0,     999,   99, S,    Always, "    ",       76,     0},
    // 25 Millhall Coll
    {    25,    6,  40, 25, "025C", "896B",    "MillHall C",        0,    0,     999,   99, S,    Run,    "896B",       76,     0},
    {    25,    7,  10, 25, "025A", "506B",    "MillHall C",        0,    0,     999,   99, S,    Always, "    ",       76,     0},
    {    25,    7,  20, 25, "025M", "28S#",    "MillHall C",        0,    0,     999,   99, S,    Always, "    ",       76,     0},
    {    25,    7,  40, 25, "025D", "896B",    "MillHall C",        0,    0,     999,   99, S,    Run,    "896B",       76,     0},
    {    25,    8,   0, 25, "025B", "506B",    "MillHall C",        0,    0,     999,   99, S,    Always, "    ",       76,     0},
    {    25,    9,  10, 25, "025E", "507C",    "MillHall C",        0,    0,     999,   99, S,    Run,    "507C",       76,     0},
    {    25,    9,  30, 25, "025N", "29S#",    "MillHall C",        0,    0,     999,   99, S,    Always, "    ",       76,     0},
    {    25,    9,  40, 25, "025F", "507C",    "MillHall C",        0,    0,     999,   99, S,    Run,    "507C",       76,     0},
    {    25,   10,  20, 25, "025J", "508B",    "MillHall C",        0,    0,     999,   99, S,    Always, "    ",       76,     0},
    {    25,   11,  10, 25, "025K", "508B",    "MillHall C",        0,    0,     999,   99, S,    Always, "    ",       76,     0},
    {    25,   12,  10, 25, "025G", "905B",    "MillHall C",        0,    0,     999,   99, S,    Always, "    ",       76,     0},
    {    25,   12,  10, 25, "025R", "526C",    "MillHall C",        0,    0,     999,   99, S,    Run,    "526C",       76,     0},
    {    25,   12,  40, 25, "025H", "905B",    "MillHall C",        0,    0,     999,   99, S,    Always, "    ",       76,     0},
    {    25,   13,  50, 25, "025S", "525E",    "MillHall C",        0,    0,     999,   99, S,    Always, "    ",       76,     0},
    {    25,   14,  50, 25, "025I", "501D",    "MillHall C",        0,    0,     999,   99, S,    Always, "    ",       76,     0},
    {    25,   15,  10, 25, "025b", "01S#",    "MillHall C",        0,    0,     999,   99, S,    Always, "    ",       76,     0},
    {    25,   15,  40, 25, "025L", "508D",    "MillHall C",        0,    0,     999,   99, S,    Always, "    ",       76,     0},
    {    25,   16,  40, 25, "025T", "525E",    "MillHall C",        0,    0,     999,   99, S,    Always, "    ",       76,     0},
    {    25,   17,  20, 25, "025Q", "28S#",    "MillHall C",        0,    0,     999,   99, S,    Always, "    ",       76,     0},
    {    25,   17,  50, 25, "025a", "11S#",    "MillHall C",        0,    0,     999,   99, S,    Always, "    ",       76,     0},
    {    25,   18,  20, 25, "025c", "29S#",    "MillHall C",        0,    0,     999,   99, S,    Always, "    ",       76,     0},
    // 27 Larbert
    {    27,    9,  38, 26, "740A", "FlCe",    "Grangemouth",       0,    0,     740,   98, S,    Run,    "740B",       76,     2},
    {    27,   10,  30, 26, "526B", "MhCu",    "Grangemouth",       0,    0,     999,   98, S,    Run,    "526A",       78,     2},
    {    27,   18,  40, 26, "526D", "MhCw",    "Grangemouth",       0,    0,     999,    0, S,    Run,    "526C",       80,     2},
    {    27,   19,  15, 14, "435C", "435D",    "Grangemouth",       0,    0,     999,   99, S,    Always, "    ",       82,     0},
    {    27,   21,  45, 12, "561D", "    ",    "Grangemouth",       0,    0,     999,    0, L,    Always, "    ",       82,     0},
    // 28 Glasgow
    {    28,    0,   4, 14, "412A", "412B",    "Glasgow B",         8,    8,     412,   99, A,    Always, "    ",       82,     0},
    {    28,    0,  29, 14, "853A", "853B",    "Glasgow B",         0,    0,     853,   99, F,    Always, "    ",       82,     0},
    {    28,    0,  50, 20, "210A", "210B",    "Glasgow B",         0,    0,     210,   98, F,    Always, "    ",       82,     0},
    {    28,    1,   0, 20, "855A", "855B",    "Glasgow B",         0,    0,     855,   98, S,    Always, "    ",       82,     0},
    {    28,    1,  45, 14, "854A", "854B",    "Glasgow B",         0,    0,     854,   99, F,    Always, "    ",       82,     0},
    {    28,    3,  18, 20, "540A", "540B",    "Glasgow B",         0,    0,     540,   99, S,    Always, "    ",       82,     0},
    {    28,    3,  25, 20, "505X", "912B",    "Glasgow B",         0,    0,     505,   99, S,    Always, "    ",       82,     4},
    {    28,    3,  45, 20, "501X", "556A",    "Glasgow B",         0,    0,     501,   98, S,    Always, "    ",       86,     3},
    {    28,    5,  35, 20, "856A", "856B",    "Glasgow B",         0,    0,     856,   98, S,    Always, "    ",       89,     0},
    {    28,    7,   0, 14, "873A", "873B",    "Glasgow B",         7,    6,     873,   99, B,    Always, "    ",       89,     1},
    {    28,    7,  25, 26, "896A", "MhCa",    "Glasgow B",         0,    0,     896,   99, S,    Run,    "896B",       90,     2},
    {    28,    8,   3, 14, "859A", "859B",    "Glasgow B",         8,    8,     859,   99, A,    Always, "    ",       92,     0},
    {    28,    8,  46, 14, "866A", "866B",    "Glasgow B",         6,    6,     866,   99, A,    Always, "    ",       92,     0},
    {    28,    9,   8, 14, "880A", "880B",    "Glasgow B",         4,    4,     880,   98, B,    Always, "    ",       92,     0},
    {    28,   10,   3, 14, "854E", "854F",    "Glasgow B",         7,    7,     999,   99, A,    Always, "    ",       92,     0},
    {    28,   10,  44, 14, "413C", "413D",    "Glasgow B",         9,    9,     999,   99, A,    Always, "    ",       92,     0},
    {    28,   10,  59, 14, "861A", "861B",    "Glasgow B",         7,    7,     861,   99, A,    Always, "    ",       92,     0},
    {    28,   11,  40, 20, "925A", "11S#",    "Glasgow B",         0,    0,     925,   98, S,    Always, "    ",       92,     5},
    {    28,   12,  35, 20, "887A", "09S#",    "Glasgow B",         0,    0,     887,   98, S,    Always, "    ",       97,     3},
    {    28,   12,  59, 14, "868A", "868B",    "Glasgow B",         3,    3,     868,   99, A,    Always, "    ",      100,     0},
    {    28,   13,  17, 14, "430C", "430D",    "Glasgow B",         6,    6,     999,   99, A,    Always, "    ",      100,     0},
    {    28,   13,  35, 26, "905A", "MhCi",    "Glasgow B",         0,    0,     905,   98, S,    Always, "    ",      100,     3},
    {    28,   14,  23, 14, "212C", "212D",    "Glasgow B",         7,    7,     999,   99, A,    Always, "    ",      103,     0},
    {    28,   14,  33, 14, "415A", "415B",    "Glasgow B",         7,    7,     415,   99, A,    Always, "    ",      103,     0},
    {    28,   15,  55, 26, "845A", "MhCm",    "Glasgow B",         0,    0,     845,   99, S,    Always, "    ",      103,     2},
    {    28,   16,  51, 14, "891C", "891D",    "Glasgow B",         4,    4,     999,   99, A,    Always, "    ",      105,     0},
    {    28,   17,  44, 14, "418C", "418D",    "Glasgow B",         8,    8,     999,   99, A,    Always, "    ",      105,     0},
    {    28,   18,   1, 14, "870D", "870E",    "Glasgow B",         7,    7,     999,   99, A,    Always, "    ",      105,     0},
    {    28,   18,  24, 14, "511D", "511E",    "Glasgow B",         6,    6,     999,   99, B,    Always, "    ",      105,     0},
    {    28,   18,  41, 26, "507D", "FlCr",    "Glasgow B",         0,    0,     999,   90, S,    Run,    "507C",      105,     2},
    {    28,   18,  50, 20, "486C", "631B",    "Glasgow B",         0,    0,     486,   99, S,    Always, "    ",      107,     4},
    {    28,   18,  58, 14, "353A", "353B",    "Glasgow B",         7,    7,     353,   99, A,    Always, "    ",      111,     0},
    {    28,   20,  19, 14, "401C", "401D",    "Glasgow B",         0,    0,     999,   99, F,    Always, "    ",      111,     0},
    {    28,   20,  54, 14, "416E", "416F",    "Glasgow B",         5,    5,     999,   99, B,    Always, "    ",      111,     0},
    {    28,   21,  20, 14, "851C", "851D",    "Glasgow B",         0,    0,     999,   99, F,    Always, "    ",      111,     0},
    {    28,   21,  52, 20, "430G", "430H",    "Glasgow B",         0,    0,     999,   99, S,    Always, "    ",      111,     0},
    {    28,   21,  58, 14, "515D", "515E",    "Glasgow B",         4,    4,     999,   99, B,    Always, "    ",      111,     0},
    {    28,   22,  35, 14, "350G", "350H",    "Glasgow B",         0,    0,     350,   99, F,    Always, "    ",      111,     0},
    {    28,   23,  23, 14, "531A", "531B",    "Glasgow B",         6,    3,     999,   99, B,    Always, "    ",      111,     1},
    {    28,   23,  45, 14, "850C", "850D",    "Glasgow B",         8,    8,     999,   99, A,    Always, "    ",      112,     0},
    {    28,   23,  55, 20, "852E", "852F",    "Glasgow B",         0,    0,     999,   98, S,    Always, "    ",      112,     0},
    {    28,   24,   4, 14, "414A", "414B",    "Glasgow B",         8,    8,     414,   99, A,    Always, "    ",      112,     0},
    // 29 Coatbridge
    {    29,    1,  10, 20, "920A", "508A",    "Coatbridge",        0,    0,     920,   98, S,    Always, "    ",      112,     2},
    {    29,    1,  20, 20, "911A", "380B",    "Coatbridge",        0,    0,     911,   98, S,    Always, "    ",      114,     2},
    {    29,    4,   0, 20, "912A", "912B",    "Coatbridge",        0,    0,     912,   98, S,    Always, "    ",      116,     0},
    {    29,    4,  11, 14, "955A", "955B",    "Coatbridge",        9,    9,     955,   99, A,    Always, "    ",      116,     0},
    {    29,    4,  22, 14, "941A", "941B",    "Coatbridge",        9,    9,     941,   99, A,    Run,    "941B",      116,     0},
    {    29,    4,  33, 14, "720A", "720B",    "Coatbridge",        6,    6,     720,   98, P,    Always, "    ",      116,     0},
    {    29,    4,  47, 14, "956A", "956B",    "Coatbridge",       11,   11,     956,   99, A,    Run,    "956B",      116,     0},
    {    29,    5,   3, 14, "903A", "950B",    "Coatbridge",        8,    5,     903,   99, A,    Always, "    ",      116,     2},
    {    29,    5,  10, 14, "957A", "957B",    "Coatbridge",       10,   10,     957,   99, A,    Always, "    ",      118,     0},
    {    29,    5,  43, 14, "950A", "950B",    "Coatbridge",        4,    4,     950,   99, A,    Always, "    ",      118,     0},
    {    29,    8,   5, 20, "730A", "730B",    "Coatbridge",        0,    0,     730,   98, S,    Run,    "730B",      118,     0},
    {    29,    8,  38, 14, "010A", "010B",    "Coatbridge",        9,    9,      10,   99, A,    Always, "    ",      118,     0},
    {    29,    9,  25, 20, "509B", "502B",    "Coatbridge",        0,    0,     999,    0, S,    Always, "    ",      118,     5},
    {    29,   11,  30, 20, "417C", "417D",    "Coatbridge",        0,    0,     999,   98, S,    Always, "    ",      123,     3},
    {    29,   12,   2, 20, "527A", "503A",    "Coatbridge",        0,    0,     527,   98, S,    Always, "    ",      126,     5},
    {    29,   14,  53, 14, "942A", "942B",    "Coatbridge",        8,    7,     942,   99, P,    Always, "    ",      131,     1},
    {    29,   15,   5, 26, "921A", "FlCm",    "Coatbridge",        0,    0,     921,   98, S,    Always, "    ",      132,     2},
    {    29,   16,  37, 14, "901A", "901B",    "Coatbridge",        6,    6,     901,   99, A,    Always, "    ",      134,     0},
    {    29,   19,  21, 26, "922A", "922B",    "Coatbridge",        0,    0,     922,   99, S,    Always, "    ",      134,     2},
    {    29,   19,  31, 14, "958A", "958B",    "Coatbridge",        9,    9,     958,   99, A,    Always, "    ",      136,     0},
    {    29,   21,  37, 14, "419C", "419D",    "Coatbridge",        7,    7,     999,   99, P,    Always, "    ",      136,     0},
    {    29,   22,  45, 20, "910A", "910B",    "Coatbridge",        0,    0,     910,   99, S,    Always, "    ",      136,     0},
    {    29,   23,  34, 14, "965A", "965B",    "Coatbridge",        9,    9,     965,   99, A,    Always, "    ",      136,     0},
    // 30 Edinburgh P
    {    30,    7,  51, 14, "710A", "710B",    "Edinburgh P",       4,    4,     710,   98, B,    Always, "    ",      136,     0},
    {    30,   10,  25, 14, "700A", "700B",    "Edinburgh P",       5,    3,     700,   99, B,    Always, "    ",      136,     1},
    {    30,   12,  40, 14, "705A", "705B",    "Edinburgh P",       4,    3,     705,   98, B,    Always, "    ",      137,     1},
    {    30,   14,   9, 14, "515K", "521C",    "Edinburgh P",       3,    3,     999,    0, B,    Always, "    ",      138,     0},
    {    30,   17,  20, 14, "701A", "701B",    "Edinburgh P",       8,    4,     701,   99, A,    Always, "    ",      138,     2},
    {    30,   18,  29, 14, "705C", "705D",    "Edinburgh P",       3,    3,     999,    0, B,    Always, "    ",      140,     0},
    {    30,   23,   7, 14, "853J", "ECSh",    "Edinburgh P",       5,    3,     999,    0, B,    Always, "    ",      140,     2},
    // 31 Fallin Coll
    {    31,    7,  10, 31, "031B", "896B",    "Fallin C",          0,    0,     999,   99, S,    Run,    "896B",      142,     0},
    {    31,    7,  40, 31, "031C", "507C",    "Fallin C",          0,    0,     999,   99, S,    Run,    "507C",      142,     0},
    {    31,    8,  15, 31, "031Q", "01S#",    "Fallin C",          0,    0,     999,   99, S,    Always, "    ",      142,     0},
    {    31,    8,  40, 31, "031D", "740B",    "Fallin C",          0,    0,     999,   99, S,    Run,    "740B",      142,     0},
    {    31,    9,  15, 31, "031A", "506B",    "Fallin C",          0,    0,     999,   99, S,    Always, "    ",      142,     0},
    {    31,   10,  20, 31, "031E", "740B",    "Fallin C",          0,    0,     999,   99, S,    Run,    "740B",      142,     0},
    {    31,   10,  40, 31, "031H", "905B",    "Fallin C",          0,    0,     999,   99, S,    Always, "    ",      142,     0},
    {    31,   10,  55, 31, "031X", "04S#",    "Fallin C",          0,    0,     999,   99, S,    Always, "    ",      142,     0},
    {    31,   11,   5, 31, "031F", "740B",    "Fallin C",          0,    0,     999,   99, S,    Run,    "740B",      142,     0},
    {    31,   11,  25, 31, "031I", "508B",    "Fallin C",          0,    0,     999,   99, S,    Always, "    ",      142,     0},
    {    31,   11,  50, 31, "031T", "526C",    "Fallin C",          0,    0,     999,   99, S,    Run,    "526C",      142,     0},
    {    31,   12,   0, 31, "031Y", "905B",    "Fallin C",          0,    0,     999,   99, S,    Always, "    ",      142,     0},
    {    31,   12,  20, 31, "031U", "526C",    "Fallin C",          0,    0,     999,   99, S,    Run,    "526C",      142,     0},
    {    31,   12,  50, 31, "031J", "508B",    "Fallin C",          0,    0,     999,   99, S,    Always, "    ",      142,     0},
    {    31,   13,  20, 31, "031K", "921B",    "Fallin C",          0,    0,     999,   99, S,    Always, "    ",      142,     0},
    {    31,   13,  40, 31, "031S", "29S#",    "Fallin C",          0,    0,     999,   99, S,    Always, "    ",      142,     0},
    {    31,   14,  10, 31, "031V", "525E",    "Fallin C",          0,    0,     999,   99, S,    Always, "    ",      142,     0},
    {    31,   14,  40, 31, "031L", "921B",    "Fallin C",          0,    0,     999,   99, S,    Always, "    ",      142,     0},
    {    31,   15,  10, 31, "031O", "508D",    "Fallin C",          0,    0,     999,   99, S,    Always, "    ",      142,     0},
    {    31,   15,  30, 31, "031G", "28S#",    "Fallin C",          0,    0,     999,   99, S,    Always, "    ",      142,     0},
    {    31,   16,   0, 31, "031M", "921B",    "Fallin C",          0,    0,     999,   99, S,    Always, "    ",      142,     0},
    {    31,   16,  35, 31, "031W", "525E",    "Fallin C",          0,    0,     999,   99, S,    Always, "    ",      142,     0},
    {    31,   16,  50, 31, "031a", "07S#",    "Fallin C",          0,    0,     999,   99, S,    Always, "    ",      142,     0},
    {    31,   17,  10, 31, "031N", "501D",    "Fallin C",          0,    0,     999,   99, S,    Always, "    ",      142,     0},
    {    31,   17,  30, 31, "031b", "05S#",    "Fallin C",          0,    0,     999,   99, S,    Always, "    ",      142,     0},
    {    31,   17,  50, 31, "031P", "508D",    "Fallin C",          0,    0,     999,   99, S,    Always, "    ",      142,     0},
    {    31,   18,  30, 31, "031R", "03S#",    "Fallin C",          0,    0,     999,   99, S,    Always, "    ",      142,     0},
    // Local trips, then the returning-loco arrival
    {    15,   22,   5, 26, "501C", "501D",    "Up Yard",           0,    0,     999,   99, S,    Always, "    ",      142,     0},
    {    21,    4,  20, 26, "506A", "    ",    "Burghmuir",         0,    0,     999,   99, L,    Always, "    ",      142,     0},
    {    26,   10,  38, 20, "506B", "502B",    "Polmaise Jn",       0,    0,     999,   99, S,    Always, "    ",      142,     5},
    {    15,   12,  40, 26, "506C", "MhCe",    "Up Yard",           0,    0,     999,   99, K,    Always, "    ",      147,     3},
    {    26,   22,  20, 14, "506D", "    ",    "Polmaise Jn",       0,    0,     999,    0, L,    Always, "    ",      150,     0},
    {    15,    5,  40, 26, "508A", "MhC6",    "Up Yard",           0,    0,     999,   99, K,    Always, "    ",      150,     3},
    {    26,   15,   5, 20, "508B", "486D",    "Polmaise Jn",       0,    0,     999,   99, S,    Always, "    ",      153,     3},
    {    15,   16,  42, 26, "508C", "MhCp",    "Up Yard",           0,    0,     999,   99, K,    Always, "    ",      156,     2},
    {    26,   20,  53, 20, "508D", "04S#",    "Polmaise Jn",       0,    0,     999,   99, S,    Always, "    ",      158,     3},
    {    15,    6,  15, 26, "525B", "FlCa",    "Up Yard",           0,    0,     999,   99, S,    Always, "    ",      161,     3},
    {    26,   20,  10, 20, "525E", "525F",    "Polmaise Jn",       0,    0,     999,   99, S,    Always, "    ",      164,     0},
    {    15,    7,   0, 26, "538A", "FlC8",    "Up Yard",           0,    0,     999,   99, K,    Always, "    ",      164,     3},
    {    26,   19,   5, 14, "538B", "    ",    "Polmaise Jn",       0,    0,     999,    0, L,    Always, "    ",      167,     0},
    {    14,   21,  15, 26, "560C", "FlCI",    "Manor Powis",       0,    0,     999,   99, S,    Always, "    ",      167,     2},
    {    26,   22,  57, 12, "560D", "    ",    "Polmaise Jn",       0,    0,     999,    0, L,    Always, "    ",      169,     0},
    {    14,   22,  10, 15, "580B", "380Z",    "Manor Powis",       0,    0,     999,    0, K,    Always, "    ",      169,     3},
    {    26,   20,   2, 20, "922B", "540Z",    "Polmaise Jn",       0,    0,     999,   99, S,    Always, "    ",      172,     1},
    {     7,    1,   0, 14, "544X", "    ",    "Kinbuck",           0,    0,     544,   97, L,    Always, "    ",      173,     0},
};

// Each row belongs to the weekday arrival named in its first column, whose span (First, Count)
// covers it. The arrival's own Formation is its first portion, and these rows are the rest. For
// example, 903A from Coatbridge at 5.03 has First 116 and Count 2, so its portions are rows 116
// and 117: 872A with 1 vehicle and ECSa with 2. With its Part of 5, that makes its 8 Coaches.
// Freight portions carry 0 vehicles. The table has 173 rows, matching 544X, the last arrival,
// which holds First 173 and Count 0.
constexpr TArrivalPortionRow WeekdayPortions[] = {
    // Arrival  Formation  Vehicles  Guard   GuardCode
    // 502A
    {"502A",    "MhC7",           0, Always, "    "},
    {"502A",    "29F#",           0, Always, "    "},
    {"502A",    "925B",           0, Always, "    "},
    {"502A",    "MoD3",           0, Always, "    "},
    {"502A",    "28S#",           0, Always, "    "},
    // 851A
    {"851A",    "CRG1",           0, Always, "    "},
    {"851A",    "920B",           0, Always, "    "},
    // 859C
    {"859C",    "859D",           7, Always, "    "},
    // 430A
    {"430A",    "430B",           5, Always, "    "},
    // 437C
    {"437C",    "DYd5",           0, Extra,  "    "},
    // 903C
    {"903C",    "631B",           0, Always, "    "},
    {"903C",    "501C",           0, Always, "    "},
    {"903C",    "29F#",           0, Always, "    "},
    // 500B
    {"500B",    "MhCk",           0, Always, "    "},
    {"500B",    "887B",           0, Always, "    "},
    {"500B",    "437D",           0, Always, "    "},
    // 502C
    {"502C",    "FlCq",           0, Always, "    "},
    {"502C",    "505C",           0, Always, "    "},
    {"502C",    "Cow3",           0, Extra,  "    "},
    {"502C",    "300B",           0, Always, "    "},
    {"502C",    "02F#",           0, Always, "    "},
    // 511F
    {"511F",    "901D",           3, Always, "    "},
    // 504A
    {"504A",    "FlCE",           0, Always, "    "},
    {"504A",    "KeM1",           0, Always, "    "},
    {"504A",    "903B",           0, Always, "    "},
    {"504A",    "29F#",           0, Always, "    "},
    {"504A",    "11F#",           0, Always, "    "},
    // 505B
    {"505B",    "01S#",           0, Always, "    "},
    {"505B",    "11F#",           0, Always, "    "},
    {"505B",    "887B",           0, Always, "    "},
    // 868C
    {"868C",    "868D",           5, Always, "    "},
    // 580A
    {"580A",    "580B",           0, Always, "    "},
    // 555B
    {"555B",    "11F#",           0, Always, "    "},
    {"555B",    "29S#",           0, Always, "    "},
    {"555B",    "Cow4",           0, Extra,  "    "},
    {"555B",    "MhCh",           0, Always, "    "},
    // 556B
    {"556B",    "437D",           0, Always, "    "},
    {"556B",    "Sho7",           0, Always, "    "},
    {"556B",    "ShoB",           0, Always, "    "},
    {"556B",    "ShoI",           0, Always, "    "},
    {"556B",    "Cow9",           0, Always, "    "},
    {"556B",    "Gas7",           0, Always, "    "},
    {"556B",    "FbC3",           0, Always, "    "},
    {"556B",    "631B",           0, Always, "    "},
    {"556B",    "505C",           0, Always, "    "},
    // 556E
    {"556E",    "856D",           0, Always, "    "},
    {"556E",    "501C",           0, Always, "    "},
    {"556E",    "Cow5",           0, Always, "    "},
    {"556E",    "Gas1",           0, Always, "    "},
    {"556E",    "29S#",           0, Always, "    "},
    {"556E",    "01S#",           0, Always, "    "},
    // 481A
    {"481A",    "700B",           0, R2L,    "    "},
    // 561B
    {"561B",    "08S#",           0, Always, "    "},
    {"561B",    "Gas2",           0, Always, "    "},
    {"561B",    "27S#",           0, Always, "    "},
    // 380A
    {"380A",    "920B",           0, Always, "    "},
    {"380A",    "FlCL",           0, Always, "    "},
    {"380A",    "555A",           0, Run,    "555A"},
    {"380A",    "29S#",           0, Always, "    "},
    {"380A",    "Sho2",           0, Always, "    "},
    // 631A
    {"631A",    "MhC2",           0, Always, "    "},
    {"631A",    "FlC1",           0, Always, "    "},
    {"631A",    "08S#",           0, Always, "    "},
    // 300A
    {"300A",    "555A",           0, Run,    "555A"},
    {"300A",    "ShoA",           0, Always, "    "},
    {"300A",    "Gas5",           0, Always, "    "},
    {"300A",    "505A",           0, Always, "    "},
    {"300A",    "29S#",           0, Always, "    "},
    // 632A
    {"632A",    "Sho4",           0, Always, "    "},
    {"632A",    "925B",           0, Always, "    "},
    {"632A",    "Sho5",           0, Always, "    "},
    {"632A",    "Cow7",           0, Always, "    "},
    {"632A",    "MhCD",           0, Always, "    "},
    {"632A",    "FlCD",           0, Always, "    "},
    {"632A",    "Sho6",           0, Always, "    "},
    {"632A",    "08S#",           0, Always, "    "},
    // 740A
    {"740A",    "FlCf",           0, Always, "    "},
    {"740A",    "FlCg",           0, Always, "    "},
    // 526B
    {"526B",    "FlCF",           0, Always, "    "},
    {"526B",    "MhCv",           0, Always, "    "},
    // 526D
    {"526D",    "FlCG",           0, Always, "    "},
    {"526D",    "FlCH",           0, Always, "    "},
    // 505X
    {"505X",    "CRG2",           0, Always, "    "},
    {"505X",    "CRG3",           0, Always, "    "},
    {"505X",    "MoD1",           0, Always, "    "},
    {"505X",    "500A",           0, Always, "    "},
    // 501X
    {"501X",    "505A",           0, Always, "    "},
    {"501X",    "FlC6",           0, Always, "    "},
    {"501X",    "FbC1",           0, Always, "    "},
    // 873A
    {"873A",    "Pcl1",           1, Always, "    "},
    // 896A
    {"896A",    "MhCb",           0, Always, "    "},
    {"896A",    "MhCc",           0, Always, "    "},
    // 925A
    {"925A",    "506C",           0, Always, "    "},
    {"925A",    "503A",           0, Always, "    "},
    {"925A",    "CRG6",           0, Always, "    "},
    {"925A",    "02S#",           0, Always, "    "},
    {"925A",    "04F#",           0, Always, "    "},
    // 887A
    {"887A",    "561A",           0, Always, "    "},
    {"887A",    "MhCg",           0, Always, "    "},
    {"887A",    "FlCi",           0, Always, "    "},
    // 905A
    {"905A",    "FlCK",           0, Always, "    "},
    {"905A",    "FlCj",           0, Always, "    "},
    {"905A",    "FlCk",           0, Always, "    "},
    // 845A
    {"845A",    "MhCn",           0, Always, "    "},
    {"845A",    "MhCo",           0, Always, "    "},
    // 507D
    {"507D",    "FlCs",           0, Always, "    "},
    {"507D",    "FlCt",           0, Always, "    "},
    // 486C
    {"486C",    "MoD4",           0, Always, "    "},
    {"486C",    "CaI1",           0, Always, "    "},
    {"486C",    "FbC4",           0, Always, "    "},
    {"486C",    "486D",           0, Always, "    "},
    // 531A
    {"531A",    "866Z",           3, Always, "    "},
    // 920A
    {"920A",    "556A",           0, Always, "    "},
    {"920A",    "02S#",           0, Always, "    "},
    // 911A
    {"911A",    "581A",           0, Always, "    "},
    {"911A",    "911B",           0, Always, "    "},
    // 903A
    {"903A",    "872A",           1, Always, "    "},
    {"903A",    "ECSa",           2, Always, "    "},
    // 509B
    {"509B",    "632B",           0, Always, "    "},
    {"509B",    "503A",           0, Always, "    "},
    {"509B",    "GSt1",           0, Always, "    "},
    {"509B",    "FbC2",           0, Always, "    "},
    {"509B",    "561A",           0, Always, "    "},
    // 417C
    {"417C",    "506C",           0, Always, "    "},
    {"417C",    "FbC5",           0, Always, "    "},
    {"417C",    "561A",           0, Always, "    "},
    // 527A
    {"527A",    "561C",           0, Always, "    "},
    {"527A",    "903B",           0, Always, "    "},
    {"527A",    "561A",           0, Always, "    "},
    {"527A",    "MhCd",           0, Always, "    "},
    {"527A",    "FlCh",           0, Always, "    "},
    // 942A
    {"942A",    "Pcl2",           1, Always, "    "},
    // 921A
    {"921A",    "FlCn",           0, Always, "    "},
    {"921A",    "FlCo",           0, Always, "    "},
    // 922A
    {"922A",    "FlCu",           0, Always, "    "},
    {"922A",    "MhCs",           0, Always, "    "},
    // 700A
    {"700A",    "880B",           2, Always, "    "},
    // 705A
    {"705A",    "868B",           1, Always, "    "},
    // 701A
    {"701A",    "550C",           3, Always, "    "},
    {"701A",    "870E",           1, Always, "    "},
    // 853J
    {"853J",    "850D",           1, Always, "    "},
    {"853J",    "866Z",           1, Always, "    "},
    // 506B
    {"506B",    "417D",           0, Always, "    "},
    {"506B",    "925B",           0, Always, "    "},
    {"506B",    "Bur3",           0, Always, "    "},
    {"506B",    "632B",           0, Always, "    "},
    {"506B",    "Rep2",           0, Always, "    "},
    // 506C
    {"506C",    "MhCf",           0, Always, "    "},
    {"506C",    "MhCB",           0, Always, "    "},
    {"506C",    "FlCJ",           0, Always, "    "},
    // 508A
    {"508A",    "FlC7",           0, Always, "    "},
    {"508A",    "MhCE",           0, Always, "    "},
    {"508A",    "MhCI",           0, Always, "    "},
    // 508B
    {"508B",    "561C",           0, Always, "    "},
    {"508B",    "Bur4",           0, Always, "    "},
    {"508B",    "DYd3",           0, Always, "    "},
    // 508C
    {"508C",    "FlCp",           0, Always, "    "},
    {"508C",    "FlCB",           0, Always, "    "},
    // 508D
    {"508D",    "03S#",           0, Always, "    "},
    {"508D",    "DYd4",           0, Always, "    "},
    {"508D",    "11S#",           0, Always, "    "},
    // 525B
    {"525B",    "FlCb",           0, Always, "    "},
    {"525B",    "FlCc",           0, Always, "    "},
    {"525B",    "FlCd",           0, Always, "    "},
    // 538A
    {"538A",    "FlCA",           0, Always, "    "},
    {"538A",    "MhCx",           0, Always, "    "},
    {"538A",    "MhCF",           0, Always, "    "},
    // 560C
    {"560C",    "FlCv",           0, Always, "    "},
    {"560C",    "FlCw",           0, Always, "    "},
    // 580B
    {"580B",    "910B",           0, Always, "    "},
    {"580B",    "28S#",           0, Always, "    "},
    {"580B",    "FlCx",           0, Always, "    "},
    // 922B
    {"922B",    "561Z",           0, Always, "    "},
};

// One group per starting place, in the order the arrival rows are grouped. FirstRow indexes
// WeekdayArrivals and RowCount is the number of rows in the run, each group starting where the
// previous one ends: place 2 at 7 = 0 + 7, place 3 at 20 = 7 + 13. The last group, Fallin's 27
// rows from 197, ends at 224. The 18 rows after it (local trips from places 14, 15, 21 and 26,
// then 544X) lie in no group's span, including 544X even though its From, 7, has a group.
constexpr TArrivalGroupRow WeekdayGroups[] = {
    // Place  FirstRow  RowCount
    {      1,        0,        7},
    {      2,        7,       13},
    {      3,       20,        7},
    {      4,       27,       21},
    {      5,       48,        5},
    {      6,       53,        1},
    {      7,       54,       13},
    {      8,       67,        1},
    {      9,       68,        9},
    {     10,       77,        4},
    {     11,       81,        9},
    {     18,       90,        5},
    {     19,       95,        4},
    {     25,       99,       21},
    {     27,      120,        5},
    {     28,      125,       42},
    {     29,      167,       23},
    {     30,      190,        7},
    {     31,      197,       27},
};

// Laid out like the weekday rows. In every place group, on all three days, rows run in order of
// Hour then Min, and Hour reaches 24 (414A at 24.04 follows 850C at 23.45); the local trips at the
// end are not in time order. Part plus the portions' vehicles gives Coaches on rows such as 701A:
// 4 + 3 (550C) + 1 (870E) = 8. A Diagram other than 999 repeats the code's first three digits, as
// 413A has 413 and 010A has 10. The Larbert heading has no rows under it on Saturday.
constexpr TArrivalRow SaturdayArrivals[] = {
    // From  Hour  Min  At  Code    Formation  OriginText     Coaches  Part  Diagram  Cond  Type  Guard   GuardCode  First  Count
    // 1 Inverness
    {     1,    0,   1,  5, "544Z", "    ",    "Annesley",          0,    0,     544,   98, S,    Always, "    ",        0,     0},
    {     1,    0,  25, 15, "902A", "902B",    "Inverness",         0,    0,     902,   98, F,    Always, "    ",        0,     0},
    {     1,    4,  25, 14, "960A", "960B",    "Inverness",         0,    0,     960,   98, F,    Always, "    ",        0,     0},
    {     1,    5,  33, 14, "413A", "413B",    "Inverness",         9,    9,     413,   99, A,    Always, "    ",        0,     0},
    {     1,   15,  42, 14, "862C", "862D",    "Inverness",         9,    9,     999,   99, A,    Always, "    ",        0,     0},
    {     1,   16,   3, 14, "854G", "854H",    "Inverness",         9,    9,     999,   99, B,    Always, "    ",        0,     0},
    {     1,   20,   5, 14, "890C", "890D",    "Inverness",        10,   10,     999,   99, A,    Always, "    ",        0,     0},
    {     1,   20,  22, 14, "873C", "873D",    "Inverness",         6,    6,     999,   99, A,    Always, "    ",        0,     0},
    {     1,   22,  31, 14, "010C", "010D",    "Inverness",        10,   10,     999,   99, A,    Always, "    ",        0,     0},
    // 2 Aberdeen
    {     2,    0,   8, 14, "940A", "940B",    "Aberdeen",          0,    0,     940,   99, F,    Always, "    ",        0,     0},
    {     2,    2,   5, 14, "900A", "900B",    "Aberdeen",          0,    0,     900,   98, F,    Always, "    ",        0,     0},
    {     2,    3,  30, 15, "417A", "417B",    "Aberdeen",          0,    0,     417,   98, F,    Always, "    ",        0,     0},
    {     2,    6,   0, 15, "212A", "212B",    "Aberdeen",          0,    0,     212,   98, F,    Always, "    ",        0,     0},
    {     2,    6,  25, 15, "502A", "28F#",    "Aberdeen",          0,    0,     502,   98, S,    Always, "    ",        0,     5},
    {     2,    9,  33, 14, "213A", "213B",    "Aberdeen",          7,    7,     213,   99, A,    Always, "    ",        5,     0},
    {     2,   12,  18, 14, "211A", "211B",    "Aberdeen",         10,   10,     211,   99, A,    Always, "    ",        5,     0},
    {     2,   12,  45, 14, "850A", "850B",    "Aberdeen",          8,    8,     850,   99, A,    Always, "    ",        5,     0},
    {     2,   13,  35, 14, "852C", "852D",    "Aberdeen",          7,    7,     999,   99, A,    Always, "    ",        5,     0},
    {     2,   13,  49, 14, "190A", "190B",    "Aberdeen",          6,    6,     190,   99, A,    Always, "    ",        5,     0},
    {     2,   15,   7, 14, "858C", "858D",    "Aberdeen",          7,    7,     999,   99, A,    Always, "    ",        5,     0},
    {     2,   16,  37, 14, "416C", "416D",    "Aberdeen",          9,    9,     416,   99, A,    Always, "    ",        5,     0},
    {     2,   16,  44, 14, "865A", "865B",    "Aberdeen",          7,    7,     865,   99, A,    Always, "    ",        5,     0},
    {     2,   16,  54, 14, "220A", "220B",    "Aberdeen",          9,    9,     220,   99, A,    Always, "    ",        5,     0},
    {     2,   17,  48, 14, "857C", "857D",    "Aberdeen",          8,    8,     999,   99, A,    Always, "    ",        5,     0},
    {     2,   18,   3, 14, "419A", "419B",    "Aberdeen",          4,    4,     419,   99, A,    Always, "    ",        5,     0},
    {     2,   20,  47, 14, "861C", "861D",    "Aberdeen",          7,    7,     999,   99, A,    Always, "    ",        5,     0},
    {     2,   22,  11, 14, "942C", "942D",    "Aberdeen",          0,    0,     999,   99, F,    Always, "    ",        5,     0},
    {     2,   22,  46, 14, "860C", "860D",    "Aberdeen",         10,   10,     999,   99, A,    Always, "    ",        5,     0},
    // 3 Dundee
    {     3,    2,  33, 15, "851A", "851B",    "Dundee",            0,    0,     851,   98, F,    Always, "    ",        5,     2},
    {     3,    5,  50, 15, "525A", "525B",    "Dundee",            0,    0,     525,   98, S,    Always, "    ",        7,     0},
    {     3,    9,  17, 14, "401A", "401B",    "Dundee",            8,    8,     401,   99, A,    Always, "    ",        7,     0},
    {     3,   10,  11, 14, "720C", "720D",    "Dundee",            7,    7,     999,   99, A,    Always, "    ",        7,     0},
    {     3,   13,  11, 14, "859C", "705B",    "Dundee",            8,    1,     999,   99, A,    Always, "    ",        7,     1},
    {     3,   16,  23, 14, "350A", "350B",    "Dundee",            8,    8,     350,   99, A,    Always, "    ",        8,     0},
    {     3,   19,  15, 14, "352A", "352B",    "Dundee",            5,    5,     352,   99, B,    Always, "    ",        8,     0},
    // 4 Perth
    {     4,    4,  50, 15, "853C", "853D",    "Perth",             0,    0,     999,   98, S,    Always, "    ",        8,     0},
    {     4,    7,   6, 14, "854C", "854D",    "Perth",             5,    5,     999,   99, B,    Always, "    ",        8,     0},
    {     4,    8,   0, 14, "855C", "855D",    "Perth",             9,    9,     855,   99, A,    Always, "    ",        8,     0},
    {     4,    9,   2, 14, "430A", "515J",    "Perth",             7,    2,     430,   99, A,    Always, "    ",        8,     1},
    {     4,    9,  47, 14, "966C", "966D",    "Perth",             9,    9,     966,   99, A,    Always, "    ",        9,     0},
    {     4,   11,  32, 14, "418A", "418B",    "Perth",             6,    6,     418,   99, B,    Always, "    ",        9,     0},
    {     4,   12,  56, 14, "911C", "911D",    "Perth",             8,    8,     999,   99, A,    Always, "    ",        9,     0},
    {     4,   14,  51, 14, "700C", "700D",    "Perth",             4,    4,     999,   99, B,    Always, "    ",        9,     0},
    {     4,   17,   0, 14, "956C", "956D",    "Perth",             0,    0,     999,   99, F,    Always, "    ",        9,     0},
    {     4,   18,  20, 14, "430E", "430F",    "Perth",             8,    8,     999,   99, B,    Always, "    ",        9,     0},
    {     4,   19,  37, 14, "970C", "970D",    "Perth",            10,   10,     999,   98, X,    Run,    "970B",        9,     0},
    {     4,   21,   5, 14, "701C", "903D",    "Perth",             6,    6,     999,   99, A,    Always, "    ",        9,     0},
    {     4,   21,  40, 15, "856C", "856D",    "Perth",             0,    0,     999,   98, S,    Always, "    ",        9,     0},
    {     4,   21,  48, 14, "955C", "955D",    "Perth",            11,   11,     999,   99, A,    Always, "    ",        9,     0},
    {     4,   23,  23, 14, "945C", "945D",    "Perth",             0,    0,     999,   99, F,    Always, "    ",        9,     0},
    {     4,   23,  50, 14, "912C", "912D",    "Perth",             0,    0,     999,   98, F,    Always, "    ",        9,     0},
    // 5 Towards Perth
    {     5,   14,  15, 15, "500B", "300B",    "Dunblane",          0,    0,     999,    0, K,    Always, "    ",        9,     2},
    {     5,   17,  16, 14, "515B", "515C",    "Dunblane",          3,    3,     999,   99, B,    Always, "    ",       11,     0},
    {     5,   19,  30, 14, "511F", "ECSc",    "Dunblane",          6,    4,     999,   99, B,    Always, "    ",       11,     1},
    // 6 Crieff
    {     6,   18,  37, 15, "502C", "631B",    "Crieff",            0,    0,     999,    0, K,    Always, "    ",       12,     4},
    {     6,   19,  50, 14, "516B", "ECSo",    "Crieff",            3,    3,     999,    0, X,    Run,    "516A",       16,     0},
    {     6,   21,  25, 14, "520P", "ECSk",    "Crieff",            3,    3,     999,   99, E,    Always, "    ",       16,     0},
    // 7 Oban
    {     7,    8,  26, 14, "891A", "891B",    "Oban",              7,    7,     891,   99, B,    Always, "    ",       16,     0},
    {     7,    9,  25, 14, "869A", "710D",    "Oban",              7,    1,     869,   99, A,    Always, "    ",       16,     1},
    {     7,   12,  36, 14, "870B", "870C",    "Oban",              5,    5,     999,   99, A,    Always, "    ",       17,     0},
    {     7,   13,  44, 15, "504A", "02S#",    "Oban",              0,    0,     504,    0, K,    Always, "    ",       17,     3},
    {     7,   14,   4, 14, "511B", "511C",    "Oban",              4,    4,     999,   98, B,    Always, "    ",       20,     0},
    {     7,   14,  25, 15, "505B", "887B",    "Oban",              0,    0,     999,    0, K,    Always, "    ",       20,     2},
    {     7,   14,  54, 14, "871B", "871C",    "Oban",              8,    8,     999,   99, A,    Always, "    ",       22,     0},
    {     7,   15,  27, 14, "872B", "872C",    "Oban",              8,    8,     999,   99, A,    Always, "    ",       22,     0},
    {     7,   16,  17, 14, "866C", "866D",    "Oban",              8,    8,     999,   99, A,    Always, "    ",       22,     0},
    {     7,   16,  30, 14, "521D", "521E",    "Oban",              3,    3,     999,   98, B,    Always, "    ",       22,     0},
    {     7,   18,  15, 14, "521F", "521G",    "Oban",              3,    3,     999,   98, B,    Always, "    ",       22,     0},
    {     7,   20,  35, 14, "868C", "705D",    "Oban",              6,    1,     999,   99, A,    Always, "    ",       22,     1},
    {     7,   21,  39, 14, "531C", "ECSf",    "Oban",              6,    6,     999,   99, A,    Always, "    ",       23,     1},
    {     7,   21,  54, 14, "521H", "530Z",    "Oban",              3,    3,     999,    0, B,    Always, "    ",       24,     0},
    {     7,   22,  20, 15, "580A", "11S#",    "Oban",              0,    0,     580,    0, K,    Always, "    ",       24,     2},
    // 8 Port Monteith
    {     8,   13,  14, 15, "555B", "300B",    "PtMenteith",        0,    0,     999,    0, K,    Run,    "555A",       26,     3},
    // 9 Alloa
    {     9,    6,  30, 14, "375A", "375B",    "Alloa",             2,    2,     375,   99, E,    Always, "    ",       29,     0},
    {     9,    6,  50, 14, "840A", "    ",    "Alloa",             0,    0,     840,   99, L,    Always, "    ",       29,     0},
    {     9,   11,  14, 14, "375C", "375D",    "Alloa",             2,    2,     999,   99, B,    Always, "    ",       29,     0},
    {     9,   11,  45, 14, "370A", "    ",    "Alloa",             0,    0,     370,   94, L,    Run,    "370B",       29,     0},
    {     9,   15,  30, 15, "556B", "486D",    "Alloa",             0,    0,     999,   98, S,    Always, "    ",       29,     9},
    {     9,   16,   5, 15, "385A", "887B",    "Alloa",             0,    0,     385,    0, S,    Always, "    ",       38,     4},
    {     9,   18,  19, 14, "375K", "375L",    "Alloa",             2,    2,     999,   99, B,    Always, "    ",       42,     0},
    {     9,   19,  30, 14, "370C", "ECSm",    "Alloa",             4,    4,     999,   99, E,    Run,    "370B",       42,     0},
    {     9,   19,  44, 14, "375M", "375N",    "Alloa",             2,    2,     999,   99, B,    Always, "    ",       42,     0},
    {     9,   21,   5, 14, "560B", "560C",    "Alloa",             0,    0,     999,   99, S,    Always, "    ",       42,     0},
    {     9,   22,  38, 14, "376A", "376B",    "Alloa",             2,    2,     376,   98, B,    Always, "    ",       42,     0},
    {     9,   23,  15, 14, "515F", "ECSi",    "Alloa",             4,    4,     999,    0, B,    Always, "    ",       42,     0},
    // 10 Kinross
    {    10,    9,  28, 14, "481A", "481B",    "Dollar",            4,    4,     481,   98, B,    Always, "    ",       42,     1},
    {    10,   14,   9, 14, "375G", "375H",    "Dollar",            2,    2,     999,   98, B,    Always, "    ",       43,     0},
    {    10,   16,  15, 15, "561B", "300B",    "Dollar",            0,    0,     999,    0, S,    Always, "    ",       43,     3},
    {    10,   16,  29, 14, "375I", "375J",    "Dollar",            2,    2,     999,   98, B,    Always, "    ",       46,     0},
    // 11 Dunfermline
    {    11,    0,  21, 15, "380A", "508A",    "EdinburghW",        0,    0,     380,   98, S,    Always, "    ",       46,     5},
    {    11,    3,  20, 15, "631A", "508A",    "EdinburghW",        0,    0,     631,    0, S,    Always, "    ",       51,     3},
    {    11,    6,  10, 15, "300A", "538A",    "EdinburghW",        0,    0,     300,    0, S,    Always, "    ",       54,     5},
    {    11,    7,  29, 15, "632A", "506C",    "EdinburghW",        0,    0,     632,    0, S,    Always, "    ",       59,     8},
    {    11,    7,  37, 14, "650A", "550A",    "EdinburghW",        3,    3,     650,    0, B,    Always, "    ",       67,     0},
    {    11,    9,  19, 14, "651A", "650B",    "EdinburghW",        3,    3,     651,    0, B,    Always, "    ",       67,     0},
    {    11,   12,  23, 14, "652A", "652B",    "EdinburghW",        3,    3,     652,   98, B,    Always, "    ",       67,     0},
    {    11,   14,  51, 14, "550B", "551A",    "EdinburghW",        3,    3,     999,    0, B,    Always, "    ",       67,     0},
    {    11,   17,  46, 14, "650C", "ECSe",    "EdinburghW",        3,    3,     999,    0, B,    Always, "    ",       67,     0},
    {    11,   20,   6, 14, "552B", "ECSn",    "EdinburghW",        3,    3,     999,    0, X,    Run,    "552A",       67,     0},
    {    11,   22,   6, 14, "551B", "ECSg",    "EdinburghW",        3,    3,     999,    0, B,    Always, "    ",       67,     0},
    // 18 MoD Forthside
    {    18,    9,  15, 18, "018A", "04F#",    "MoD Forthsi",       0,    0,     999,   99, S,    Always, "    ",       67,     0},
    {    18,   11,   5, 18, "018B", "11S#",    "MoD Forthsi",       0,    0,     999,   99, S,    Always, "    ",       67,     0},
    {    18,   13,  20, 18, "018C", "29S#",    "MoD Forthsi",       0,    0,     999,   99, S,    Always, "    ",       67,     0},
    {    18,   15,  10, 18, "018D", "29F#",    "MoD Forthsi",       0,    0,     999,   99, S,    Always, "    ",       67,     0},
    // 19 Forthbank Cpt
    {    19,   10,   5, 19, "019B", "11F#",    "Forthbank C",       0,    0,     999,   99, S,    Always, "    ",       67,     0},
    {    19,   12,  20, 19, "019C", "07S#",    "Forthbank C",       0,    0,     999,   99, S,    Always, "    ",       67,     0},
    {    19,   14,  10, 19, "019D", "02F#",    "Forthbank C",       0,    0,     999,   99, S,    Always, "    ",       67,     0},
    // 25 Millhall Coll
    {    25,    7,  10, 25, "025A", "506B",    "MillHall C",        0,    0,     999,   99, S,    Always, "    ",       67,     0},
    {    25,    7,  20, 25, "025M", "28S#",    "MillHall C",        0,    0,     999,   99, S,    Always, "    ",       67,     0},
    {    25,    8,   0, 25, "025B", "506B",    "MillHall C",        0,    0,     999,   99, S,    Always, "    ",       67,     0},
    {    25,    9,  30, 25, "025N", "29S#",    "MillHall C",        0,    0,     999,   99, S,    Always, "    ",       67,     0},
    {    25,   10,  20, 25, "025J", "508B",    "MillHall C",        0,    0,     999,   99, S,    Always, "    ",       67,     0},
    {    25,   11,  10, 25, "025K", "508B",    "MillHall C",        0,    0,     999,   99, S,    Always, "    ",       67,     0},
    {    25,   11,  30, 25, "025O", "04S#",    "MillHall C",        0,    0,     999,   99, S,    Always, "    ",       67,     0},
    {    25,   14,  10, 25, "025P", "01S#",    "MillHall C",        0,    0,     999,   99, S,    Always, "    ",       67,     0},
    // 27 Larbert
    // 28 Glasgow
    {    28,    0,   4, 14, "412A", "412B",    "Glasgow B",         8,    8,     412,   99, A,    Always, "    ",       67,     0},
    {    28,    0,  24, 14, "541A", "541B",    "Glasgow B",         0,    0,     541,   99, S,    Always, "    ",       67,     0},
    {    28,    0,  29, 14, "853A", "853B",    "Glasgow B",         0,    0,     853,   99, F,    Always, "    ",       67,     0},
    {    28,    0,  50, 20, "210A", "210B",    "Glasgow B",         0,    0,     210,   98, F,    Always, "    ",       67,     0},
    {    28,    1,  45, 14, "854A", "854B",    "Glasgow B",         0,    0,     854,   99, F,    Always, "    ",       67,     0},
    {    28,    3,  18, 20, "540A", "540B",    "Glasgow B",         0,    0,     540,   99, S,    Always, "    ",       67,     0},
    {    28,    3,  25, 20, "505X", "912B",    "Glasgow B",         0,    0,     505,   99, S,    Always, "    ",       67,     4},
    {    28,    3,  45, 20, "501X", "556A",    "Glasgow B",         0,    0,     501,   98, S,    Always, "    ",       71,     3},
    {    28,    5,  35, 20, "856A", "856B",    "Glasgow B",         0,    0,     856,   98, S,    Always, "    ",       74,     0},
    {    28,    7,   0, 14, "873A", "873B",    "Glasgow B",         7,    6,     873,   99, B,    Always, "    ",       74,     2},
    {    28,    7,  44, 14, "858A", "858B",    "Glasgow B",         7,    7,     858,   99, A,    Always, "    ",       76,     0},
    {    28,    8,   3, 14, "859A", "859B",    "Glasgow B",         8,    8,     859,   99, A,    Always, "    ",       76,     0},
    {    28,    8,  46, 14, "866A", "866B",    "Glasgow B",         6,    6,     866,   99, A,    Always, "    ",       76,     0},
    {    28,    9,  19, 14, "860A", "860B",    "Glasgow B",         7,    7,     860,   99, A,    Always, "    ",       76,     0},
    {    28,   10,   3, 14, "854E", "854F",    "Glasgow B",         7,    7,     999,   99, A,    Always, "    ",       76,     0},
    {    28,   10,   9, 14, "970A", "970B",    "Glasgow B",        10,   10,     970,   98, X,    Run,    "970B",       76,     0},
    {    28,   10,  19, 14, "857A", "857B",    "Glasgow B",         7,    7,     857,   99, A,    Always, "    ",       76,     0},
    {    28,   10,  44, 14, "413C", "413D",    "Glasgow B",         9,    9,     999,   99, A,    Always, "    ",       76,     0},
    {    28,   10,  59, 14, "861A", "861B",    "Glasgow B",        10,   10,     861,   99, A,    Always, "    ",       76,     0},
    {    28,   11,  16, 14, "862A", "862B",    "Glasgow B",         6,    6,     862,   99, A,    Always, "    ",       76,     0},
    {    28,   11,  40, 20, "925A", "11S#",    "Glasgow B",         0,    0,     925,   98, S,    Always, "    ",       76,     5},
    {    28,   11,  48, 14, "863A", "863B",    "Glasgow B",         7,    7,     863,   99, A,    Always, "    ",       81,     0},
    {    28,   12,  32, 14, "531A", "531B",    "Glasgow B",         7,    7,     999,   99, A,    Always, "    ",       81,     0},
    {    28,   12,  44, 14, "864A", "864B",    "Glasgow B",         7,    7,     864,   99, A,    Always, "    ",       81,     0},
    {    28,   12,  59, 14, "868A", "868B",    "Glasgow B",         7,    7,     868,   99, A,    Always, "    ",       81,     0},
    {    28,   13,  18, 14, "430C", "430D",    "Glasgow B",         6,    6,     999,   99, A,    Always, "    ",       81,     0},
    {    28,   13,  36, 20, "887A", "506Z",    "Glasgow B",         0,    0,     887,   98, S,    Always, "    ",       81,     3},
    {    28,   13,  54, 14, "892A", "892B",    "Glasgow B",         6,    6,     892,   98, B,    Always, "    ",       84,     0},
    {    28,   13,  59, 14, "851C", "851D",    "Glasgow B",         8,    8,     999,   99, A,    Always, "    ",       84,     0},
    {    28,   14,  23, 14, "212C", "212D",    "Glasgow B",         7,    7,     999,   99, A,    Always, "    ",       84,     0},
    {    28,   14,  33, 14, "415A", "415B",    "Glasgow B",         7,    7,     415,   99, A,    Always, "    ",       84,     0},
    {    28,   14,  40, 14, "401C", "401D",    "Glasgow B",         7,    7,     999,   99, A,    Always, "    ",       84,     0},
    {    28,   14,  51, 14, "869C", "869D",    "Glasgow B",         6,    6,     999,   99, B,    Always, "    ",       84,     0},
    {    28,   15,  50, 14, "890A", "890B",    "Glasgow B",         6,    6,     890,   99, E,    Always, "    ",       84,     0},
    {    28,   16,  51, 14, "891C", "891D",    "Glasgow B",         4,    4,     999,   99, A,    Always, "    ",       84,     0},
    {    28,   17,  44, 14, "418C", "418D",    "Glasgow B",         8,    8,     999,   99, A,    Always, "    ",       84,     0},
    {    28,   18,   1, 14, "870D", "870E",    "Glasgow B",         7,    7,     999,   99, A,    Always, "    ",       84,     0},
    {    28,   18,  22, 14, "511D", "511E",    "Glasgow B",         6,    6,     999,   99, B,    Always, "    ",       84,     0},
    {    28,   18,  50, 20, "486C", "631B",    "Glasgow B",         0,    0,     486,   99, S,    Always, "    ",       84,     4},
    {    28,   18,  58, 14, "353A", "353B",    "Glasgow B",         7,    7,     353,   99, A,    Always, "    ",       88,     0},
    {    28,   19,  40, 20, "190C", "190D",    "Glasgow B",         0,    0,     999,   98, F,    Always, "    ",       88,     0},
    {    28,   20,  19, 14, "211C", "211D",    "Glasgow B",         8,    8,     999,   99, A,    Always, "    ",       88,     0},
    {    28,   20,  40, 20, "852E", "631B",    "Glasgow B",         0,    0,     999,    0, S,    Always, "    ",       88,     2},
    {    28,   20,  54, 14, "416E", "416F",    "Glasgow B",         5,    5,     999,   99, B,    Always, "    ",       90,     0},
    {    28,   21,  11, 14, "893A", "893B",    "Glasgow B",         3,    3,     893,   98, X,    Run,    "893B",       90,     0},
    {    28,   21,  58, 14, "515D", "515E",    "Glasgow B",         4,    4,     999,   99, B,    Always, "    ",       90,     0},
    {    28,   22,   6, 14, "430G", "430H",    "Glasgow B",         0,    0,     999,   99, S,    Always, "    ",       90,     0},
    {    28,   22,  40, 20, "350G", "350H",    "Glasgow B",         0,    0,     350,   99, F,    Always, "    ",       90,     0},
    {    28,   23,  31, 14, "411A", "411B",    "Glasgow B",         6,    6,     411,   99, A,    Always, "    ",       90,     0},
    {    28,   23,  45, 14, "850C", "850D",    "Glasgow B",         8,    8,     999,   99, A,    Always, "    ",       90,     0},
    {    28,   24,   4, 14, "414A", "414B",    "Glasgow B",         8,    8,     414,   99, A,    Always, "    ",       90,     0},
    // 29 Coatbridge
    {    29,    1,  10, 20, "920A", "508A",    "Coatbridge",        0,    0,     920,   98, S,    Always, "    ",       90,     2},
    {    29,    1,  20, 20, "911A", "380B",    "Coatbridge",        0,    0,     911,   98, S,    Always, "    ",       92,     2},
    {    29,    4,   0, 20, "912A", "912B",    "Coatbridge",        0,    0,     912,   98, S,    Always, "    ",       94,     0},
    {    29,    4,  11, 14, "955A", "955B",    "Coatbridge",        9,    9,     955,   99, A,    Always, "    ",       94,     0},
    {    29,    4,  22, 14, "941A", "941B",    "Coatbridge",       10,   10,     941,   99, A,    Always, "    ",       94,     0},
    {    29,    4,  33, 14, "720A", "720B",    "Coatbridge",        6,    6,     720,   98, P,    Always, "    ",       94,     0},
    {    29,    4,  47, 14, "956A", "956B",    "Coatbridge",       10,   10,     956,   99, A,    Always, "    ",       94,     0},
    {    29,    5,   3, 14, "903A", "950B",    "Coatbridge",        8,    3,     903,   99, A,    Always, "    ",       94,     2},
    {    29,    5,  10, 14, "957A", "957B",    "Coatbridge",       10,   10,     957,   99, A,    Always, "    ",       96,     0},
    {    29,    5,  43, 14, "950A", "950B",    "Coatbridge",        4,    4,     950,   99, A,    Always, "    ",       96,     0},
    {    29,    8,  38, 14, "010A", "010B",    "Coatbridge",        9,    9,      10,   99, A,    Always, "    ",       96,     0},
    {    29,    9,  25, 20, "509B", "502B",    "Coatbridge",        0,    0,     999,    0, S,    Always, "    ",       96,     5},
    {    29,   11,  30, 20, "417C", "417D",    "Coatbridge",        0,    0,     999,   98, S,    Always, "    ",      101,     2},
    {    29,   12,   2, 20, "527A", "503A",    "Coatbridge",        0,    0,     527,   98, S,    Always, "    ",      103,     2},
    {    29,   15,  26, 14, "942A", "942B",    "Coatbridge",        8,    7,     942,   99, P,    Always, "    ",      105,     1},
    {    29,   16,  37, 14, "901A", "901B",    "Coatbridge",        6,    6,     901,   99, A,    Always, "    ",      106,     0},
    {    29,   17,   1, 14, "945A", "945B",    "Coatbridge",       10,   10,     945,   99, A,    Always, "    ",      106,     0},
    {    29,   19,  50, 14, "958A", "958B",    "Coatbridge",        7,    7,     958,   99, A,    Always, "    ",      106,     0},
    {    29,   21,  37, 14, "419C", "419D",    "Coatbridge",        7,    7,     999,   99, P,    Always, "    ",      106,     0},
    // 30 Edinburgh P
    {    30,    7,  51, 14, "710A", "710D",    "Edinburgh P",       5,    4,     710,   98, B,    Always, "    ",      106,     1},
    {    30,   10,  25, 14, "700A", "700B",    "Edinburgh P",       5,    5,     700,   99, B,    Always, "    ",      107,     0},
    {    30,   12,  40, 14, "705A", "705B",    "Edinburgh P",       5,    3,     705,   98, B,    Always, "    ",      107,     1},
    {    30,   14,   9, 14, "515K", "521C",    "Edinburgh P",       3,    3,     999,    0, B,    Always, "    ",      108,     0},
    {    30,   17,  20, 14, "701A", "701B",    "Edinburgh P",       8,    4,     701,   99, A,    Always, "    ",      108,     2},
    {    30,   18,  29, 14, "705C", "705D",    "Edinburgh P",       3,    3,     999,    0, B,    Always, "    ",      110,     0},
    {    30,   23,   7, 14, "866E", "511K",    "Edinburgh P",       5,    3,     999,    0, B,    Always, "    ",      110,     1},
    // 31 Fallin Coll
    {    31,    8,  15, 31, "031Q", "29S#",    "Fallin C",          0,    0,     999,   99, S,    Always, "    ",      111,     0},
    {    31,    9,  15, 31, "031A", "506B",    "Fallin C",          0,    0,     999,   99, S,    Always, "    ",      111,     0},
    {    31,   10,  45, 31, "031R", "01S#",    "Fallin C",          0,    0,     999,   99, S,    Always, "    ",      111,     0},
    {    31,   11,  25, 31, "031I", "508B",    "Fallin C",          0,    0,     999,   99, S,    Always, "    ",      111,     0},
    {    31,   12,  50, 31, "031J", "508B",    "Fallin C",          0,    0,     999,   99, S,    Always, "    ",      111,     0},
    {    31,   13,  40, 31, "031S", "02S#",    "Fallin C",          0,    0,     999,   99, S,    Always, "    ",      111,     0},
    {    31,   14,  40, 31, "031T", "02S#",    "Fallin C",          0,    0,     999,   99, S,    Always, "    ",      111,     0},
    // Local trips, then the returning-loco arrival
    {    21,    4,  20, 26, "506A", "    ",    "Burghmuir",         0,    0,     999,   99, L,    Always, "    ",      111,     0},
    {    26,   10,  38, 20, "506B", "502B",    "Polmaise Jn",       0,    0,     999,   99, S,    Always, "    ",      111,     5},
    {    15,   12,  40, 26, "506C", "MhCe",    "Up Yard",           0,    0,     999,   99, K,    Always, "    ",      116,     1},
    {    26,   17,  20, 20, "506D", "11F#",    "Polmaise Jn",       0,    0,     999,    0, S,    Always, "    ",      117,     0},
    {    15,    5,  40, 26, "508A", "MhC6",    "Up Yard",           0,    0,     999,   99, K,    Always, "    ",      117,     2},
    {    26,   15,   5, 20, "508B", "486D",    "Polmaise Jn",       0,    0,     999,   99, S,    Always, "    ",      119,     3},
    {    15,    6,  15, 26, "525B", "FlCa",    "Up Yard",           0,    0,     999,   99, S,    Always, "    ",      122,     3},
    {    15,    7,   0, 26, "538A", "FlC8",    "Up Yard",           0,    0,     999,   99, K,    Always, "    ",      125,     4},
    {    26,   19,   5, 14, "538B", "    ",    "Polmaise Jn",       0,    0,     999,    0, L,    Always, "    ",      129,     0},
    {    14,   21,  15, 26, "560C", "MhCt",    "Manor Powis",       0,    0,     999,   99, S,    Always, "    ",      129,     2},
    {    26,   22,  57, 12, "560D", "    ",    "Polmaise Jn",       0,    0,     999,    0, L,    Always, "    ",      131,     0},
    {     7,    1,   0, 14, "544X", "    ",    "Kinbuck",           0,    0,     544,   97, L,    Always, "    ",      131,     0},
};

// Indexed by the Saturday arrival rows' First and Count in the same way as the weekday portions;
// it has 131 rows, matching the First of 544X, the last Saturday arrival. Where a code runs on
// both days, its portions can differ. 502A keeps the same five formations with 925B moved last.
// 873A gains a 505A portion of 0 vehicles, so its 7 Coaches are still 6 (Part) + 1 (Pcl1). 903A's
// second portion is 880B with 4, against Part 3 + 1 + 4 = 8.
constexpr TArrivalPortionRow SaturdayPortions[] = {
    // Arrival  Formation  Vehicles  Guard   GuardCode
    // 502A
    {"502A",    "MhC7",           0, Always, "    "},
    {"502A",    "29F#",           0, Always, "    "},
    {"502A",    "MoD3",           0, Always, "    "},
    {"502A",    "28S#",           0, Always, "    "},
    {"502A",    "925B",           0, Always, "    "},
    // 851A
    {"851A",    "CRG1",           0, Always, "    "},
    {"851A",    "920B",           0, Always, "    "},
    // 859C
    {"859C",    "859D",           7, Always, "    "},
    // 430A
    {"430A",    "430B",           5, Always, "    "},
    // 500B
    {"500B",    "887B",           0, Always, "    "},
    {"500B",    "28S#",           0, Always, "    "},
    // 511F
    {"511F",    "511K",           2, Always, "    "},
    // 502C
    {"502C",    "FlCq",           0, Always, "    "},
    {"502C",    "505C",           0, Always, "    "},
    {"502C",    "856D",           0, Always, "    "},
    {"502C",    "02F#",           0, Always, "    "},
    // 869A
    {"869A",    "869B",           6, Always, "    "},
    // 504A
    {"504A",    "KeM1",           0, Always, "    "},
    {"504A",    "29F#",           0, Always, "    "},
    {"504A",    "11F#",           0, Always, "    "},
    // 505B
    {"505B",    "01S#",           0, Always, "    "},
    {"505B",    "11F#",           0, Always, "    "},
    // 868C
    {"868C",    "868D",           5, Always, "    "},
    // 531C
    {"531C",    "945D",           0, Always, "    "},
    // 580A
    {"580A",    "28S#",           0, Always, "    "},
    {"580A",    "FlCx",           0, Always, "    "},
    // 555B
    {"555B",    "11F#",           0, Always, "    "},
    {"555B",    "29S#",           0, Always, "    "},
    {"555B",    "MhCh",           0, Always, "    "},
    // 556B
    {"556B",    "300B",           0, Always, "    "},
    {"556B",    "Sho7",           0, Always, "    "},
    {"556B",    "ShoB",           0, Always, "    "},
    {"556B",    "ShoI",           0, Always, "    "},
    {"556B",    "Cow9",           0, Always, "    "},
    {"556B",    "Gas7",           0, Always, "    "},
    {"556B",    "FbC3",           0, Always, "    "},
    {"556B",    "631B",           0, Always, "    "},
    {"556B",    "505C",           0, Always, "    "},
    // 385A
    {"385A",    "03S#",           0, Always, "    "},
    {"385A",    "03F#",           0, Always, "    "},
    {"385A",    "28S#",           0, Always, "    "},
    {"385A",    "08S#",           0, Always, "    "},
    // 481A
    {"481A",    "700B",           0, R2L,    "    "},
    // 561B
    {"561B",    "08S#",           0, Always, "    "},
    {"561B",    "Gas2",           0, Always, "    "},
    {"561B",    "27S#",           0, Always, "    "},
    // 380A
    {"380A",    "920B",           0, Always, "    "},
    {"380A",    "FlCL",           0, Always, "    "},
    {"380A",    "555A",           0, Run,    "555A"},
    {"380A",    "29S#",           0, Always, "    "},
    {"380A",    "Sho2",           0, Always, "    "},
    // 631A
    {"631A",    "MhC2",           0, Always, "    "},
    {"631A",    "FlC1",           0, Always, "    "},
    {"631A",    "08S#",           0, Always, "    "},
    // 300A
    {"300A",    "555A",           0, Run,    "555A"},
    {"300A",    "ShoA",           0, Always, "    "},
    {"300A",    "Gas5",           0, Always, "    "},
    {"300A",    "505A",           0, Always, "    "},
    {"300A",    "29S#",           0, Always, "    "},
    // 632A
    {"632A",    "FlCe",           0, Always, "    "},
    {"632A",    "Sho4",           0, Always, "    "},
    {"632A",    "Sho5",           0, Always, "    "},
    {"632A",    "925B",           0, Always, "    "},
    {"632A",    "Cow7",           0, Always, "    "},
    {"632A",    "FlCD",           0, Always, "    "},
    {"632A",    "Sho6",           0, Always, "    "},
    {"632A",    "08S#",           0, Always, "    "},
    // 505X
    {"505X",    "CRG2",           0, Always, "    "},
    {"505X",    "CRG3",           0, Always, "    "},
    {"505X",    "MoD1",           0, Always, "    "},
    {"505X",    "500A",           0, Always, "    "},
    // 501X
    {"501X",    "505A",           0, Always, "    "},
    {"501X",    "FlC6",           0, Always, "    "},
    {"501X",    "FbC1",           0, Always, "    "},
    // 873A
    {"873A",    "Pcl1",           1, Always, "    "},
    {"873A",    "505A",           0, Always, "    "},
    // 925A
    {"925A",    "506C",           0, Always, "    "},
    {"925A",    "503A",           0, Always, "    "},
    {"925A",    "CRG6",           0, Always, "    "},
    {"925A",    "02S#",           0, Always, "    "},
    {"925A",    "04F#",           0, Always, "    "},
    // 887A
    {"887A",    "506Z",           0, Always, "    "},
    {"887A",    "508Z",           0, Always, "    "},
    {"887A",    "508Z",           0, Always, "    "},
    // 486C
    {"486C",    "MoD4",           0, Always, "    "},
    {"486C",    "CaI1",           0, Always, "    "},
    {"486C",    "FbC4",           0, Always, "    "},
    {"486C",    "486D",           0, Always, "    "},
    // 852E
    {"852E",    "02S#",           0, Always, "    "},
    {"852E",    "03S#",           0, Always, "    "},
    // 920A
    {"920A",    "556A",           0, Always, "    "},
    {"920A",    "02S#",           0, Always, "    "},
    // 911A
    {"911A",    "581A",           0, Always, "    "},
    {"911A",    "911B",           0, Always, "    "},
    // 903A
    {"903A",    "872A",           1, Always, "    "},
    {"903A",    "880B",           4, Always, "    "},
    // 509B
    {"509B",    "632B",           0, Always, "    "},
    {"509B",    "503A",           0, Always, "    "},
    {"509B",    "GSt1",           0, Always, "    "},
    {"509B",    "FbC2",           0, Always, "    "},
    {"509B",    "561A",           0, Always, "    "},
    // 417C
    {"417C",    "506C",           0, Always, "    "},
    {"417C",    "561A",           0, Always, "    "},
    // 527A
    {"527A",    "300B",           0, Always, "    "},
    {"527A",    "561A",           0, Always, "    "},
    // 942A
    {"942A",    "Pcl2",           1, Always, "    "},
    // 710A
    {"710A",    "530A",           1, Always, "    "},
    // 705A
    {"705A",    "868B",           2, Always, "    "},
    // 701A
    {"701A",    "550C",           3, Always, "    "},
    {"701A",    "870E",           1, Always, "    "},
    // 866E
    {"866E",    "850D",           1, Always, "    "},
    // 506B
    {"506B",    "417D",           0, Always, "    "},
    {"506B",    "Bur3",           0, Always, "    "},
    {"506B",    "925B",           0, Always, "    "},
    {"506B",    "632B",           0, Always, "    "},
    {"506B",    "Rep2",           0, Always, "    "},
    // 506C
    {"506C",    "MhCB",           0, Always, "    "},
    // 508A
    {"508A",    "MhCI",           0, Always, "    "},
    {"508A",    "FlC7",           0, Always, "    "},
    // 508B
    {"508B",    "Bur4",           0, Always, "    "},
    {"508B",    "DYd3",           0, Always, "    "},
    {"508B",    "300B",           0, Always, "    "},
    // 525B
    {"525B",    "FlCb",           0, Always, "    "},
    {"525B",    "FlCc",           0, Always, "    "},
    {"525B",    "FlCd",           0, Always, "    "},
    // 538A
    {"538A",    "FlCA",           0, Always, "    "},
    {"538A",    "MhCA",           0, Always, "    "},
    {"538A",    "MhCx",           0, Always, "    "},
    {"538A",    "MhCJ",           0, Always, "    "},
    // 560C
    {"560C",    "FlCv",           0, Always, "    "},
    {"560C",    "FlCw",           0, Always, "    "},
};

// Lists the same nineteen places in the same order as the weekday groups, so a place's group sits
// at the same index on either day. Larbert (27) has RowCount 0 and FirstRow 115, the next group's
// start, so its span is empty and the chain of starts is unbroken. The groups end at 199 = 192 +
// 7. The 12 rows after that (indices 199 to 210) are the local trips and 544X.
constexpr TArrivalGroupRow SaturdayGroups[] = {
    // Place  FirstRow  RowCount
    {      1,        0,        9},
    {      2,        9,       19},
    {      3,       28,        7},
    {      4,       35,       16},
    {      5,       51,        3},
    {      6,       54,        3},
    {      7,       57,       15},
    {      8,       72,        1},
    {      9,       73,       12},
    {     10,       85,        4},
    {     11,       89,       11},
    {     18,      100,        4},
    {     19,      104,        3},
    {     25,      107,        8},
    {     27,      115,        0},
    {     28,      115,       51},
    {     29,      166,       19},
    {     30,      185,        7},
    {     31,      192,        7},
};

// A much shorter day, with six place headings (5, 9, 18, 19, 25, 31) left without rows. The groups
// end at 49, and the only row after them is 544X, here with From 5 against 7 on the other days.
// 541A has a blank Formation but still owns two portions (rows 7 and 8). Several origin texts
// here, such as Comrie, Kinross Jn and Larbert, have no row in the default origin texts.
constexpr TArrivalRow SundayArrivals[] = {
    // From  Hour  Min  At  Code    Formation  OriginText     Coaches  Part  Diagram  Cond  Type  Guard   GuardCode  First  Count
    // 1 Inverness
    {     1,    0,   1,  5, "544Z", "    ",    "Annesley",          0,    0,     544,   98, S,    Always, "    ",        0,     0},
    {     1,    3,  55, 14, "940A", "940B",    "Inverness",         0,    0,     940,   98, F,    Always, "    ",        0,     0},
    {     1,   20,   1, 14, "419A", "419B",    "Inverness",         8,    8,     419,   99, A,    Always, "    ",        0,     0},
    {     1,   20,  43, 14, "420A", "420B",    "Inverness",         9,    9,     420,   99, A,    Always, "    ",        0,     0},
    // 2 Aberdeen
    {     2,    0,   8, 14, "958A", "958B",    "Aberdeen",         10,   10,     958,   99, A,    Always, "    ",        0,     0},
    {     2,    2,   5, 15, "900A", "900B",    "Aberdeen",          0,    0,     900,   98, S,    Always, "    ",        0,     0},
    {     2,    3,  20, 15, "910A", "910B",    "Aberdeen",          0,    0,     910,   98, S,    Always, "    ",        0,     0},
    {     2,   10,  14, 14, "413A", "413B",    "Aberdeen",         10,   10,     413,   99, X,    Run,    "413B",        0,     0},
    {     2,   12,  26, 14, "415A", "415B",    "Aberdeen",         10,   10,     415,   99, X,    Run,    "415B",        0,     0},
    {     2,   15,  56, 14, "851C", "851D",    "Aberdeen",          6,    6,     999,   99, A,    Always, "    ",        0,     0},
    {     2,   16,  43, 14, "220A", "220B",    "Aberdeen",         10,   10,     220,   99, A,    Always, "    ",        0,     0},
    {     2,   20,  27, 14, "853C", "853D",    "Aberdeen",         10,   10,     999,   99, A,    Always, "    ",        0,     0},
    {     2,   21,  28, 14, "852C", "852D",    "Aberdeen",         10,   10,     999,   99, X,    Always, "    ",        0,     0},
    // 3 Dundee
    {     3,    2,  33, 15, "850A", "850B",    "Dundee",            0,    0,     850,   98, F,    Always, "    ",        0,     2},
    {     3,   11,  17, 14, "351A", "351B",    "Dundee",            6,    6,     351,   99, A,    Always, "    ",        2,     0},
    {     3,   16,  19, 14, "418A", "418B",    "Dundee",            6,    6,     418,   99, A,    Always, "    ",        2,     0},
    {     3,   20,  56, 14, "352A", "352B",    "Dundee",            6,    6,     352,   99, A,    Always, "    ",        2,     0},
    // 4 Perth
    {     4,    3,  45, 15, "895A", "895B",    "Perth",             0,    0,     895,   98, S,    Always, "    ",        2,     0},
    {     4,    4,  27, 15, "486A", "486B",    "Perth",             0,    0,     486,   98, S,    Always, "    ",        2,     0},
    {     4,   16,  57, 14, "901C", "901D",    "Perth",             4,    4,     999,   99, A,    Always, "    ",        2,     0},
    {     4,   17,  21, 14, "950A", "950B",    "Perth",             0,    0,     950,   99, F,    Always, "    ",        2,     0},
    {     4,   21,  13, 14, "010C", "010D",    "Perth",             8,    8,     999,   99, A,    Always, "    ",        2,     0},
    {     4,   21,  47, 14, "941C", "941D",    "Perth",            10,   10,     999,   99, A,    Always, "    ",        2,     0},
    // 5 Towards Perth
    // 6 Crieff
    {     6,   15,  35, 14, "652D", "652E",    "Comrie",            3,    3,     999,   98, X,    Run,    "555A",        2,     0},
    // 7 Oban
    {     7,    1,   0, 14, "511A", "530A",    "Oban",              3,    3,     511,    0, E,    Always, "    ",        2,     0},
    // 8 Port Monteith
    {     8,   11,  30, 14, "555B", "652B",    "Pt Menteith",       3,    3,     999,   98, X,    Run,    "555A",        2,     0},
    // 9 Alloa
    // 10 Kinross
    {    10,   16,  30, 12, "556B", "556Z",    "Kinross Jn",        0,    0,     999,    0, W,    Run,    "556A",        2,     0},
    // 11 Dunfermline
    {    11,    0,  48, 15, "560A", "910B",    "EdinburghW",        0,    0,     560,    0, S,    Always, "    ",        2,     5},
    {    11,    3,  25, 15, "541A", "    ",    "EdinburghW",        0,    0,     541,    0, S,    Always, "    ",        7,     2},
    {    11,    9,  45, 14, "652A", "555A",    "EdinburghW",        3,    3,     652,   98, X,    Run,    "555A",        9,     0},
    // 18 MoD Forthside
    // 19 Forthbank Cpt
    // 25 Millhall Coll
    // 27 Larbert
    {    27,   17,   0, 20, "503B", "503Z",    "Larbert",           0,    0,     999,    0, W,    Run,    "503A",        9,     0},
    // 28 Glasgow
    {    28,    0,  24, 14, "390A", "390B",    "Glasgow B",         0,    0,     390,   99, S,    Always, "    ",        9,     0},
    {    28,    1,  25, 20, "416A", "416B",    "Glasgow B",         0,    0,     416,   98, S,    Always, "    ",        9,     2},
    {    28,    1,  45, 14, "851A", "851B",    "Glasgow B",         0,    0,     851,   99, F,    Always, "    ",       11,     0},
    {    28,    2,  40, 20, "540A", "540B",    "Glasgow B",         0,    0,     540,   98, S,    Always, "    ",       11,     0},
    {    28,    4,   0, 20, "417A", "417B",    "Glasgow B",         0,    0,     417,   98, S,    Always, "    ",       11,     0},
    {    28,    8,  14, 14, "901A", "901B",    "Glasgow B",        10,   10,     901,   99, A,    Always, "    ",       11,     0},
    {    28,   10,  13, 14, "852A", "852B",    "Glasgow B",        10,   10,     852,   99, X,    Always, "    ",       11,     0},
    {    28,   11,   5, 14, "853A", "853B",    "Glasgow B",         6,    6,     853,   99, A,    Always, "    ",       11,     0},
    {    28,   19,  21, 14, "415C", "415D",    "Glasgow B",        10,   10,     999,   99, X,    Run,    "415B",       11,     0},
    {    28,   19,  48, 14, "351C", "351D",    "Glasgow B",         6,    6,     999,   99, A,    Always, "    ",       11,     0},
    {    28,   21,   2, 14, "413C", "413D",    "Glasgow B",        10,   10,     999,   99, X,    Run,    "413B",       11,     0},
    {    28,   23,  54, 14, "850C", "850D",    "Glasgow B",         8,    8,     999,   99, A,    Always, "    ",       11,     0},
    // 29 Coatbridge
    {    29,    4,  25, 14, "941A", "941B",    "Coatbridge",       11,    9,     941,   99, A,    Always, "    ",       11,     1},
    {    29,    5,  22, 14, "010A", "010B",    "Coatbridge",        9,    9,      10,   99, A,    Always, "    ",       12,     0},
    {    29,   18,  58, 20, "951A", "951B",    "Coatbridge",        0,    0,     951,   98, F,    Always, "    ",       12,     0},
    {    29,   21,  14, 14, "942A", "942B",    "Coatbridge",        8,    8,     942,   98, P,    Always, "    ",       12,     0},
    // 30 Edinburgh P
    {    30,   10,  44, 14, "710A", "710B",    "Edinburgh P",       3,    3,     710,   98, B,    Always, "    ",       12,     0},
    {    30,   19,  24, 14, "710C", "710D",    "Edinburgh P",       3,    3,     999,   98, B,    Always, "    ",       12,     0},
    // 31 Fallin Coll
    // Local trips, then the returning-loco arrival
    {     5,    1,   0, 14, "544X", "    ",    "Kinbuck",           0,    0,     544,   97, L,    Always, "    ",       12,     0},
};

// Twelve rows for five arrivals: 850A owns rows 0 and 1, 560A rows 2 to 6, 541A rows 7 and 8, 416A
// rows 9 and 10, and 941A row 11. 941A's 530A portion carries 2 vehicles, which with its Part of 9
// make its 11 Coaches. 544X, the last Sunday arrival, holds First 12, the table's length.
constexpr TArrivalPortionRow SundayPortions[] = {
    // Arrival  Formation  Vehicles  Guard   GuardCode
    // 850A
    {"850A",    "CRG1",           0, Always, "    "},
    {"850A",    "910B",           0, Always, "    "},
    // 560A
    {"560A",    "895B",           0, Always, "    "},
    {"560A",    "MhC1",           0, Always, "    "},
    {"560A",    "29S#",           0, Always, "    "},
    {"560A",    "Sho2",           0, Always, "    "},
    {"560A",    "08S#",           0, Always, "    "},
    // 541A
    {"541A",    "07S#",           0, Always, "    "},
    {"541A",    "MhC2",           0, Always, "    "},
    // 416A
    {"416A",    "FlC1",           0, Always, "    "},
    {"416A",    "09S#",           0, Always, "    "},
    // 941A
    {"941A",    "530A",           2, Always, "    "},
};

// Keeps all nineteen places of the other days, including those with no Sunday rows, so a place's
// position among the groups is the same on every day. Each empty group still carries the running
// start as its FirstRow. For example, the groups for places 18, 19 and 25 all start at 30 with
// RowCount 0, and place 27 then starts at 30 with its one row, 503B. Place 31 ends the list at 49
// with RowCount 0.
constexpr TArrivalGroupRow SundayGroups[] = {
    // Place  FirstRow  RowCount
    {      1,        0,        4},
    {      2,        4,        9},
    {      3,       13,        4},
    {      4,       17,        6},
    {      5,       23,        0},
    {      6,       23,        1},
    {      7,       24,        1},
    {      8,       25,        1},
    {      9,       26,        0},
    {     10,       26,        1},
    {     11,       27,        3},
    {     18,       30,        0},
    {     19,       30,        0},
    {     25,       30,        0},
    {     27,       30,        1},
    {     28,       31,       12},
    {     29,       43,        4},
    {     30,       47,        2},
    {     31,       49,        0},
};

}  // namespace

// The arrays above sit in an anonymous namespace, so these spans are the way other files reach
// them; they view arrays with static storage and stay valid for the whole run. The origin texts
// hold 23 rows in place order, one per place, with none for places 12, 13, 16, 17, 20, 22, 23 or
// 24. The local-trip places 14, 15, 21 and 26 have rows of their own, matching the From of the
// trips after the groups.
const std::span<const TOriginTextRow> DefaultOriginTexts = OriginTexts;

// 242 rows: the 224 covered by WeekdayArrivalGroups, then the 18 local-trip and returning-loco
// rows.
const std::span<const TArrivalRow> WeekdayArrivalRows = WeekdayArrivals;
// 173 rows, each reached through the First and Count of the weekday arrival that owns it.
const std::span<const TArrivalPortionRow> WeekdayArrivalPortionRows = WeekdayPortions;
// Nineteen groups, for places 1 to 11, 18, 19, 25 and 27 to 31, with contiguous spans from row 0
// to row 224.
const std::span<const TArrivalGroupRow> WeekdayArrivalGroups = WeekdayGroups;
// 211 rows: 199 inside the groups, then 12 local-trip and returning-loco rows.
const std::span<const TArrivalRow> SaturdayArrivalRows = SaturdayArrivals;
// 131 rows, owned by the Saturday arrivals through their First and Count.
const std::span<const TArrivalPortionRow> SaturdayArrivalPortionRows = SaturdayPortions;
// The same nineteen places as the weekday groups; Larbert's span is empty.
const std::span<const TArrivalGroupRow> SaturdayArrivalGroups = SaturdayGroups;
// 50 rows: 49 inside the groups, then 544X.
const std::span<const TArrivalRow> SundayArrivalRows = SundayArrivals;
// 12 rows, for the five Sunday arrivals that bring further portions.
const std::span<const TArrivalPortionRow> SundayArrivalPortionRows = SundayPortions;
// The same nineteen places again, six of them empty on Sunday.
const std::span<const TArrivalGroupRow> SundayArrivalGroups = SundayGroups;
