/*
 * Checks each area's committed leg table against legs written out here by hand from the rules.
 * Each area's given legs are built by a function: a literal list, plus loops for families of roads
 * whose elements follow from the road number. Helpers turn the table's zero-padded fixed arrays
 * into vectors so that they compare with the given lists. The test looks each given leg up in its
 * area's table by From and To, then compares every field. The PrintTo overloads let gtest show
 * pairs and copy groups readably when a comparison fails.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "movement/area_legs.h"
#include "movement/route_legs.h"

// The legs whose check and set the rules of the game fix, written out here
// on their own from those rules rather than from the plans the tables are
// built from, and compared with every area's committed table: the tests in
// their order, the crossing pairs, the staff test, the timed elements in
// running order, the countdown copies and the staff setting.

inline void PrintTo(const TElementPair& pair, std::ostream* os) { *os << pair.A << "/" << pair.B; }
// Skips zero targets instead of stopping at them, so the padding of a copy group never shows in a
// failure message.
inline void PrintTo(const TCopyGroup& copy, std::ostream* os) {
  *os << copy.Source << " to";
  for (int16_t target : copy.Targets) {
    if (target != 0) *os << " " << target;
  }
}

namespace {

using TElements = std::vector<int16_t>;

// A leg as the rules give it. The defaults let a brace list stop after Timed or Copies when the
// leg has no crossing pairs, no staff test, no staff setting and is not long.
struct TGiven {
  int16_t From;
  int16_t To;
  TElements Free;
  TElements Timed;
  std::vector<TCopyGroup> Copies = {};
  std::vector<TElementPair> Pairs = {};
  TStaffTest Staff = stNone;
  TStaffSetting Setting = {0, 0};
  bool Long = false;
};

// Table is a span over the committed table, so the areas with different table sizes share one
// loop.
struct TAreaGiven {
  const char* Area;
  std::span<const TRouteLeg> Table;
  std::vector<TGiven> Legs;
};

// Zero ends the list: the elements after the first zero are not read, so {3, 0, 0} gives {3}.
template <size_t N>
TElements Listed(const std::array<int16_t, N>& elements) {
  TElements listed;
  for (int16_t e : elements) {
    if (e == 0) break;
    listed.push_back(e);
  }
  return listed;
}

// A pair whose A is zero ends the list, as in Listed.
std::vector<TElementPair> PairsOf(const TRouteLeg& leg) {
  std::vector<TElementPair> pairs;
  for (const TElementPair& pair : leg.Pairs) {
    if (pair.A == 0) break;
    pairs.push_back(pair);
  }
  return pairs;
}

// Stops at the first group with Source zero. The groups keep their zero-padded Targets, which Copy
// below pads the same way, so they compare equal.
std::vector<TCopyGroup> CopiesOf(const TRouteLeg& leg) {
  std::vector<TCopyGroup> copies;
  for (const TCopyGroup& copy : leg.Copies) {
    if (copy.Source == 0) break;
    copies.push_back(copy);
  }
  return copies;
}

TElements Concat(std::initializer_list<TElements> parts) {
  TElements all;
  for (const TElements& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Targets past the given ones stay zero from the value-initialised array. The targets must fit in
// the array, since std::copy does not check its length.
TCopyGroup Copy(int16_t source, const TElements& targets) {
  TCopyGroup copy{source, {}};
  std::copy(targets.begin(), targets.end(), copy.Targets.begin());
  return copy;
}

// The NC sidings' ladders, from the common element 164 out to the siding's
// own element (road + 89).
TElements NcLadder(int16_t siding) {
  // The loop below passes only 76 to 79, so default stands for 79. The last element is road + 89:
  // 77 gives {469, 166}, and 166 = 77 + 89.
  switch (siding) {
    case 76: return {165};
    case 77: return {469, 166};
    case 78: return {469, 169, 167};
    default: return {469, 169, 168};
  }
}

std::vector<TGiven> NorthGiven() {
  std::vector<TGiven> legs = {
      {1, 12, {3}, {3}},
      {5, 10, {1}, {1}},
      {3, 17, {5}, {5}},
      {13, 2, {4}, {4}},
      // The way PM to CS2 over PM1, FD1 and CYH.
      {17, 34, {47, 50}, {47}, {Copy(47, {50})}},
      {34, 48, {54, 56, 58, 59}, {54, 59}, {Copy(54, {56, 58})}},
      {48, 59, {123, 124}, {123, 124}},
      {69, 23, {146, 139, 136, 136, 467, 111, 107, 104, 95, 88, 86, 82, 75, 73}, {146, 467, 88, 75},
       {Copy(146, {139, 136}), Copy(467, {111, 107, 104, 95}), Copy(88, {86, 82}), Copy(75, {73})}, {{106, 110}}},
      {68, 23, {144, 145, 138, 135, 110, 108, 107, 104, 95, 88, 86, 82, 75, 73}, {144, 110, 88, 75},
       {Copy(144, {138, 135}), Copy(110, {108, 107, 104, 95}), Copy(88, {86, 82}), Copy(75, {73})}},
      {42, 67, {90, 93, 105, 106, 110, 135, 138, 143, 147}, {90, 105, 135},
       {Copy(90, {93}), Copy(105, {106, 110}), Copy(135, {138, 143, 147})}, {{107, 111}}},
      {43, 70, {91, 94, 468, 113, 403, 120, 142, 151, 152, 150}, {91, 468, 142},
       {Copy(91, {94}), Copy(468, {113, 403, 120}), Copy(142, {151, 152})}, {{117, 402}}},
      {70, 43, {152, 151, 150, 142, 120, 403, 113, 468, 94, 91}, {152, 120, 94},
       {Copy(152, {151, 142}), Copy(120, {403, 113, 468}), Copy(94, {91})}, {{117, 402}}},
  };
  // Adds two legs per siding, one in from road 58 and one out to road 45.
  for (int16_t siding = 76; siding <= 79; ++siding) {
    const TElements ladder = NcLadder(siding);  // 164 outwards
    // For siding 76 the ladder is only {165}, so rest is empty and the second copy group is
    // skipped.
    const TElements rest(ladder.begin() + 1, ladder.end());
    // Into the siding: the ladder element next to 164 is timed last.
    std::vector<TCopyGroup> in = {Copy(163, {164})};
    if (!rest.empty()) in.push_back(Copy(ladder.front(), rest));
    // For siding 77 this gives Free {163, 164, 469, 166}, Timed {163, 469} and copies 163 to 164
    // and 469 to 166.
    legs.push_back({58, siding, Concat({{163, 164}, ladder}), {163, ladder.front()}, in});
    // Out of it to DD2: its own element first, the rest of its ladder and 164 copying it.
    const TElements outward(ladder.rbegin(), ladder.rend());
    // For siding 78, outward is {167, 169, 469}, so copied is {169, 469, 164}, all copying 167,
    // the element timed first.
    const TElements copied = Concat({TElements(outward.begin() + 1, outward.end()), {164}});
    legs.push_back({siding, 45, Concat({outward, {164, 162, 160, 158, 155, 122, 116, 100, 102, 98}}),
                    {outward.front(), 162, 122, 100},
                    {Copy(outward.front(), copied), Copy(162, {160, 158, 155}), Copy(122, {116}), Copy(100, {98})}});
  }
  return legs;
}

std::vector<TGiven> SouthGiven() {
  std::vector<TGiven> legs = {
      {121, 157, {314, 357, 373, 377}, {314, 357, 373}, {Copy(373, {377})}},
      {157, 121, {377, 373, 357, 314}, {377, 357, 314}, {Copy(377, {373})}},
      {122, 158, {315, 358, 374}, {315, 358, 374}},
      {159, 123, {375, 359, 316}, {375, 359, 316}},
      {160, 124, {376, 364, 360, 317}, {376, 364, 317}, {Copy(364, {360})}},
      {118, 134, {308, 329}, {308, 329}},
      {134, 118, {329, 308}, {329, 308}},
      {134, 152, {351}, {351}},
      {152, 154, {352, 367}, {352, 367}},
      {155, 135, {371, 370, 369, 366, 353}, {371, 369}, {Copy(371, {370}), Copy(369, {366, 353})}},
      {138, 155, {356, 365, 369, 370, 371}, {365, 370}, {Copy(365, {369, 356}), Copy(370, {371})}},
      {125, 146, {318, 331, 338, 342, 350}, {318, 342}, {Copy(318, {331, 338}), Copy(342, {350})}},
      {139, 125, {343, 339, 332, 318}, {339, 332}, {Copy(339, {343}), Copy(332, {318})}},
  };
  // BNE to the shed roads BL4..BL1: over their ladder to their own element
  // towards BNE, road + 190.
  for (int16_t shed = 135; shed <= 138; ++shed) {
    // Sheds 137 and 138 both take {324}; only 135 has a two-element ladder.
    const TElements ladder = shed == 135 ? TElements{321, 322} : shed == 136 ? TElements{321} : TElements{324};
    const int16_t own = static_cast<int16_t>(shed + 190);
    // For shed 135: Free {309, 321, 322, 325}, Timed {309, 325}, and 309 copied to its ladder.
    legs.push_back({120, shed, Concat({{309}, ladder, {own}}), {309, own}, {Copy(309, ladder)}});
  }
  return legs;
}

std::vector<TGiven> JunctionGiven() {
  return {
      {157, 167, {382, 388, 394}, {382}, {Copy(382, {388, 394})}},
      {167, 173, {405, 410}, {405, 410}},
      {173, 178, {412, 414}, {412, 414}},
      {178, 186, {416, 418, 423}, {416}, {Copy(416, {418, 423})}},
      {186, 245, {446, 453, 459}, {446}, {Copy(446, {453, 459})}},
      {245, 248, {461}, {461}},
      {248, 252, {463}, {463}},
      {251, 249, {464}, {464}},
      {249, 187, {462, 560, 457, 447}, {462, 560}, {Copy(560, {457, 447})}},
      {187, 179, {429, 424, 417}, {429}, {Copy(429, {424, 417})}},
      {179, 174, {415, 413}, {415, 413}},
      {174, 168, {411, 406}, {411, 406}},
      {168, 159, {395, 389, 384}, {395}, {Copy(395, {389, 384})}},
      {241, 244, {441, 443, 450, 451, 454}, {443, 450}, {Copy(443, {441}), Copy(450, {451, 454})}},
      {245, 184, {459, 453, 452, 451, 450, 444}, {459, 451}, {Copy(459, {453, 452}), Copy(451, {450, 444})}},
  };
}

std::vector<TGiven> CollieriesGiven() {
  // The twelve elements of the single line, 470 to 481, timed one by one up the line and in
  // reverse down it.
  TElements single;
  for (int16_t e = 470; e <= 481; ++e) single.push_back(e);
  const TElements back(single.rbegin(), single.rend());
  std::vector<TGiven> legs = {
      // The single line, timed element by element.
      {195, 196, {470, 471, 480, 481}, single, {}, {}, stNone, {0, 0}, true},
      {196, 195, {481, 480, 471, 470}, back, {}, {}, stNone, {0, 0}, true},
      // The staff: taken for the trip's return, brought back with no known return.
      {196, 225, {482, 483}, {482, 483}, {}, {}, stNone, {483, 3}},
      {225, 196, {483, 482}, {483, 482}, {}, {}, stStaffAvailable, {1441, 0}},
      {233, 225, {506, 504, 503, 496}, {506, 503}, {Copy(506, {504}), Copy(503, {496})}, {}, stStaffAvailableOrShunt},
      {234, 225, {507, 505, 504, 503, 496}, {507, 503}, {Copy(507, {505, 504}), Copy(503, {496})}, {},
       stStaffAvailableOrShunt},
      {233, 226, {506, 504, 503, 497}, {506, 503}, {Copy(506, {504}), Copy(503, {497})}},
      {225, 233, {496, 503, 504, 506}, {496, 504}, {Copy(496, {503}), Copy(504, {506})}},
      {225, 234, {496, 503, 504, 505, 507}, {496, 504}, {Copy(496, {503}), Copy(504, {505, 507})}},
      // The sidings' own elements are road + 266.
      {226, 220, {492, 491, 484}, {491, 484}},
      {227, 220, {493, 491, 484}, {491, 484}},
      {228, 220, {494, 491, 484}, {491, 484}, {Copy(491, {494})}},
      {195, 202, {513, 514}, {513, 514}},
      {202, 195, {514, 513}, {514, 513}},
      {195, 203, {513, 515}, {513, 515}},
      {203, 195, {515, 513}, {515, 513}},
      {236, 233, {433, 511}, {433, 511}},
      {234, 236, {512, 433}, {512, 433}},
  };
  // FE1..FE3 have their own element road + 342, reached through 553 and 554,
  // 553 or nothing; FS1, FS2, FL1 and FL2 theirs, road + 329.
  for (int16_t fe = 213; fe <= 215; ++fe) {
    // Road 215 has an empty ladder, so its legs go straight from 551 to its own element.
    const TElements ladder = fe == 213 ? TElements{553, 554} : fe == 214 ? TElements{553} : TElements{};
    // 213 gives 555, 214 gives 556 and 215 gives 557.
    const int16_t own = static_cast<int16_t>(fe + 342);
    for (int16_t fl = 207; fl <= 208; ++fl) {
      // 207 gives 536 and 208 gives 537.
      const int16_t siding = static_cast<int16_t>(fl + 329);
      // For 207 to 213: Free {536, 546, 551, 553, 554, 555}, Timed {546, 551}, 546 copied to 536
      // and 551 to {553, 554, 555}.
      legs.push_back({fl, fe, Concat({{siding, 546, 551}, ladder, {own}}), {546, 551},
                      {Copy(546, {siding}), Copy(551, Concat({ladder, {own}}))}});
      // The rules name the ladder as listed above, in both directions.
      legs.push_back({fe, fl, Concat({{own}, ladder, {551, 546, siding}}), {551, 546},
                      {Copy(551, Concat({ladder, {own}})), Copy(546, {siding})}});
    }
    // Each of the three FE roads adds four FL legs here and two FS legs, eighteen legs in all.
    for (int16_t fs = 205; fs <= 206; ++fs) {
      const int16_t siding = static_cast<int16_t>(fs + 329);
      legs.push_back({fe, fs, {own, 552, siding}, {own, siding}, {Copy(own, {552})}});
    }
  }
  return legs;
}

TEST(GivenLegsTest, EveryAreaHoldsTheLegsTheRulesFixExactlyAsGiven) {
  const TAreaGiven areas[] = {
      {"North", NorthLegs, NorthGiven()},
      {"South", SouthLegs, SouthGiven()},
      {"Junction", JunctionLegs, JunctionGiven()},
      {"Collieries", CollieriesLegs, CollieriesGiven()},
  };
  for (const TAreaGiven& area : areas) {
    for (const TGiven& given : area.Legs) {
      // Names the area and leg in every failure below, since the same checks run for every given
      // leg.
      SCOPED_TRACE(::testing::Message() << area.Area << " leg " << given.From << " to " << given.To);
      // Takes the first row with this From and To; the path-1 check below shows whether that row
      // is the expected one.
      const auto found = std::find_if(area.Table.begin(), area.Table.end(), [&](const TRouteLeg& leg) {
        return leg.From == given.From && leg.To == given.To;
      });
      // ASSERT returns from the whole test, so a leg missing from a table stops the checks of
      // every later leg and area.
      ASSERT_NE(found, area.Table.end());
      const TRouteLeg& leg = *found;
      EXPECT_EQ(leg.Path, 1);
      // Listed stops at the first zero, so the table's padding is ignored. An element stored after
      // a zero would not be seen.
      EXPECT_EQ(Listed(leg.Free), given.Free);
      EXPECT_EQ(PairsOf(leg), given.Pairs);
      EXPECT_EQ(leg.Staff, given.Staff);
      EXPECT_EQ(leg.Long, given.Long);
      EXPECT_EQ(Listed(leg.Timed), given.Timed);
      // The groups compare with their full padded Targets, so a stray non-zero target past the
      // listed ones fails here, although PrintTo would print it.
      EXPECT_EQ(CopiesOf(leg), given.Copies);
      EXPECT_EQ(leg.StaffSetting, given.Setting);
    }
  }
}

}  // namespace
