/*
 * Tests the loco slot rules: the returning-loco list of at most twenty timed entries, shed roads
 * used as queues, closing up and end-finding on ordinary roads, and keeping each loco's location
 * in step with the road slots that hold it. The fixture builds the road table and a roster of nine
 * locos before every test, so roster numbers 1 to 9 are the only slot values that read as locos.
 * Slots and SetSlots work on slots 1 and up, and SetSlots writes no locations, so a test either
 * sets LocoLocation itself or lets a refresh derive it. Warnings are checked through the dialogs
 * recorded by the headless screen.
 */
#include "core/rules/loco_slots.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/rules/builders.h"
#include "core/rules/road_table.h"
#include "core/services/settings.h"
#include "core/tables/game_state.h"
#include "support/headless_screen.h"

namespace {

// Roads of the built table used below.
constexpr int32_t kShedRoad5 = 39;  // SL2, a queue of 5
constexpr int32_t kShedRoad7 = 135;  // BL4, a queue of 7
constexpr int32_t kPlatform = 73;    // PL2, place 14
// Road 254 itself: LocoInPlace counts it for no place, and a location of 254 plus 254 is its
// approach entry.
constexpr int32_t kSpareSiding = 254;

class LocoSlotsTest : public HeadlessScreenTest {
 protected:
  // Rebuilt for every test, so each starts from an empty road table.
  LocoSlotsTest() {
    BuildRoadTable();
    // Roster entries 1 to 9; entry l carries the number 6450l, which is what warnings print (entry
    // 9 shows as 64509).
    for (int32_t l = 1; l <= 9; ++l) AddLoco(100 + l, 1, "6450" + std::to_string(l), "61A");
    Settings.WaitOnError = true;
  }

  static std::vector<int32_t> Slots(int32_t road) {
    std::vector<int32_t> slots;
    // Reads slots 1 to RoadSlotCount; the returned vector has one entry per slot, so its length is
    // the road's slot count.
    for (int32_t s = 1; s <= Roads.RoadSlotCount[road]; ++s) slots.push_back(Roads.RoadLocoSlots[road][s]);
    return slots;
  }
  static void SetSlots(int32_t road, const std::vector<int32_t>& locos) {
    // Only the first locos.size() slots are written; later slots keep whatever they held.
    for (size_t s = 0; s < locos.size(); ++s) Roads.RoadLocoSlots.Write(road)[s + 1] = locos[s];
  }
  static std::vector<std::pair<int32_t, int32_t>> ReturningList() {
    std::vector<std::pair<int32_t, int32_t>> list;
    // Pairs of loco and due time in list order, indexes 1 to ReturningLocoCount.
    for (int32_t i = 1; i <= ReturningLocos.ReturningLocoCount; ++i) {
      list.emplace_back(ReturningLocos.ReturningLoco[i], ReturningLocos.ReturningLocoTime[i]);
    }
    return list;
  }
};

// ------------------------------------------------------- returning locos

TEST_F(LocoSlotsTest, DueReturningLocoTakesTheFirstDueInOrderOfAdditionSkippingEmptyEntries) {
  AddReturningLoco(0, 100);  // an entry that holds no loco is never due
  AddReturningLoco(4, 300);
  AddReturningLoco(5, 200);
  AddReturningLoco(6, 250);
  // DueReturningLoco(now) returns the index of the first entry, in list order, whose time has come
  // and which holds a loco. At 100 only the empty entry 1 is due, so 0; at 200 entry 3 (time 200)
  // is the only one due; at 260 entries 3 and 4 are both due and entry 3 comes first; at 300 entry
  // 2 is due and beats them.
  EXPECT_EQ(DueReturningLoco(99), 0);
  EXPECT_EQ(DueReturningLoco(100), 0);
  EXPECT_EQ(DueReturningLoco(200), 3);
  EXPECT_EQ(DueReturningLoco(260), 3);  // not the earliest, the first added
  EXPECT_EQ(DueReturningLoco(300), 2);
}

TEST_F(LocoSlotsTest, RemovingAnEntryMovesTheLaterOnesUp) {
  AddReturningLoco(4, 300);
  AddReturningLoco(5, 200);
  AddReturningLoco(6, 250);
  // Removing index 1 shifts entries 2 and 3 down to 1 and 2 and lowers the count to 2.
  RemoveReturningLoco(1);
  EXPECT_EQ(ReturningList(), (std::vector<std::pair<int32_t, int32_t>>{{5, 200}, {6, 250}}));
  // Index 0 and index 3 (past the count of 2) are ignored and leave the count alone.
  RemoveReturningLoco(0);
  RemoveReturningLoco(3);
  EXPECT_EQ(ReturningLocos.ReturningLocoCount, 2);
  RemoveReturningLoco(2);
  EXPECT_EQ(ReturningList(), (std::vector<std::pair<int32_t, int32_t>>{{5, 200}}));
}

TEST_F(LocoSlotsTest, AFullListGivesUpAnEntryWithoutALoco) {
  // Twenty entries of loco 1 at times 1 to 20, except entry 7, which holds no loco.
  for (int32_t i = 1; i <= 20; ++i) AddReturningLoco(i == 7 ? 0 : 1, i);
  ASSERT_EQ(ReturningLocos.ReturningLocoCount, 20);
  // The twenty-first entry fits by dropping the empty entry 7: entries 8 to 20 move up one index
  // and the new one goes in at 20, with no warning shown.
  EXPECT_TRUE(AddReturningLoco(9, 500));
  EXPECT_EQ(ReturningLocos.ReturningLocoCount, 20);
  EXPECT_EQ(ReturningLocos.ReturningLoco[7], 1);  // the entry after the empty one moved up
  EXPECT_EQ(ReturningLocos.ReturningLocoTime[7], 8);
  EXPECT_EQ(ReturningLocos.ReturningLoco[20], 9);
  EXPECT_EQ(ReturningLocos.ReturningLocoTime[20], 500);
  EXPECT_TRUE(platform.dialogs.Calls().empty());
}

TEST_F(LocoSlotsTest, AFullListOfLocosRefusesTheNextWithAWarningAndNeverGrowsPastTwenty) {
  // Every entry holds one of locos 1 to 8, so nothing can be given up to make room.
  for (int32_t i = 1; i <= 20; ++i) AddReturningLoco(1 + i % 8, i);
  // Given a location first so the test can show that the refusal resets it to 0.
  Locos.LocoLocation.Write(9) = 2 + 254;
  EXPECT_FALSE(AddReturningLoco(9, 500));
  EXPECT_EQ(ReturningLocos.ReturningLocoCount, 20);
  EXPECT_NE(ReturningLocos.ReturningLoco[20], 9);
  EXPECT_EQ(Locos.LocoLocation[9], 0);
  ASSERT_EQ(platform.dialogs.Calls().size(), 1u);
  EXPECT_EQ(platform.dialogs.Calls()[0].text, "Too many returning locos: 64509 will not return");
}

TEST_F(LocoSlotsTest, ACountFromADamagedFileIsNotFollowedPastTheList) {
  ReturningLocos.ReturningLocoCount = 25;
  ReturningLocos.ReturningLoco[20] = 3;
  ReturningLocos.ReturningLocoTime[20] = 10;
  // The count of 25 is read as no more than 20, so the scan stops at entry 20, the only due one.
  EXPECT_EQ(DueReturningLoco(1000), 20);
  RemoveReturningLoco(20);
  // Removal also works from the limited count: 25 is treated as 20 and drops to 19; entries 1 to
  // 19 are all empty, so nothing is due afterwards.
  EXPECT_EQ(ReturningLocos.ReturningLocoCount, 19);
  EXPECT_EQ(DueReturningLoco(1000), 0);
}

// ------------------------------------------------------------- shed roads

TEST_F(LocoSlotsTest, AShedQueueFillsAtTheBackAndMovesUpFromTheFront) {
  SetSlots(kShedRoad5, {1, 2, 3});
  // A back insert takes the first empty slot from the front, here slot 4, and sets the loco's
  // location to the road.
  EXPECT_TRUE(InsertLocoAtRoadBack(kShedRoad5, 4));
  EXPECT_EQ(Slots(kShedRoad5), (std::vector<int32_t>{1, 2, 3, 4, 0}));
  EXPECT_EQ(Locos.LocoLocation[4], kShedRoad5);
  // Removing at the front shifts every later slot up one and empties the last.
  RemoveLocoAtRoadFront(kShedRoad5);
  EXPECT_EQ(Slots(kShedRoad5), (std::vector<int32_t>{2, 3, 4, 0, 0}));
  // Removing at the back clears the last slot that holds a loco, here the 4 in slot 3.
  RemoveLocoAtRoadBack(kShedRoad5);
  EXPECT_EQ(Slots(kShedRoad5), (std::vector<int32_t>{2, 3, 0, 0, 0}));
}

TEST_F(LocoSlotsTest, InsertingAtTheFrontPushesTheQueueBack) {
  SetSlots(kShedRoad7, {1, 0, 2});
  // A front insert shifts every slot, gaps included, one place back: {1, 0, 2} becomes {5, 1, 0,
  // 2}.
  EXPECT_TRUE(InsertLocoAtRoadFront(kShedRoad7, 5));
  EXPECT_EQ(Slots(kShedRoad7), (std::vector<int32_t>{5, 1, 0, 2, 0, 0, 0}));
  EXPECT_EQ(Locos.LocoLocation[5], kShedRoad7);
}

TEST_F(LocoSlotsTest, AFullQueueRefusesANewLocoAndKeepsEveryLocoItHolds) {
  SetSlots(kShedRoad5, {1, 2, 3, 4, 5});
  // A location that is not the road, kept to show that a refused insert leaves it unchanged.
  Locos.LocoLocation.Write(6) = 40 + 254;
  EXPECT_FALSE(InsertLocoAtRoadFront(kShedRoad5, 6));
  EXPECT_FALSE(InsertLocoAtRoadBack(kShedRoad5, 6));
  EXPECT_EQ(Slots(kShedRoad5), (std::vector<int32_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(Locos.LocoLocation[6], 40 + 254);
  // A queue whose last slot is taken behind a gap is full at the front too.
  SetSlots(kShedRoad5, {1, 0, 0, 0, 5});
  // A front insert would push the loco in slot 5 off the road, so it is refused even though slots
  // 2 to 4 are empty.
  EXPECT_FALSE(InsertLocoAtRoadFront(kShedRoad5, 6));
  EXPECT_EQ(Slots(kShedRoad5), (std::vector<int32_t>{1, 0, 0, 0, 5}));
  // The back insert fills the first gap from the front, slot 2, not the slot just before the
  // occupied slot 5.
  EXPECT_TRUE(InsertLocoAtRoadBack(kShedRoad5, 6));
  EXPECT_EQ(Slots(kShedRoad5), (std::vector<int32_t>{1, 6, 0, 0, 5}));
}

TEST_F(LocoSlotsTest, RemovingFromAnEmptyQueueDoesNothing) {
  // Both removals on an empty queue are no-ops and leave every slot at 0.
  RemoveLocoAtRoadBack(kShedRoad5);
  RemoveLocoAtRoadFront(kShedRoad5);
  EXPECT_EQ(Slots(kShedRoad5), (std::vector<int32_t>{0, 0, 0, 0, 0}));
}

// ------------------------------------------------------- ordinary roads

TEST_F(LocoSlotsTest, OuterLocosCloseUpToAnEmptyInnerSlot) {
  struct Case {
    std::vector<int32_t> before;
    std::vector<int32_t> after;
  };
  // On a 4-slot road, a loco in outer slot 1 or 4 moves into the inner slot next to it when that
  // slot is empty; a full road is left alone, and an outer slot with a loco inside it (slot 3 in
  // the last case) blocks nothing.
  const Case cases[] = {
      {{1, 0, 0, 2}, {0, 1, 2, 0}},
      {{1, 3, 4, 2}, {1, 3, 4, 2}},
      {{0, 0, 0, 2}, {0, 0, 2, 0}},
      {{1, 0, 3, 0}, {0, 1, 3, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.before));
    SetSlots(kPlatform, c.before);
    CloseUpRoadEndLocos(kPlatform);
    EXPECT_EQ(Slots(kPlatform), c.after);
  }
}

// For a loco that is not coupled, RoadLocoEnd reads the slots: a loco toward slot 4 (slot 3 or 4)
// gives end 2, otherwise one toward slot 1 gives end 1, and no loco gives 0. For a coupled loco
// only the couplings count: both ends give 3, end 1 alone gives 1, and anything else gives 2,
// whatever the slots hold.
TEST_F(LocoSlotsTest, TheEndOfAMovingLoco) {
  struct Case {
    bool coupled;
    bool end1Coupled;
    bool end2Coupled;
    std::array<int32_t, 4> slots;
    int32_t end;
  };
  const Case cases[] = {
      {false, false, false, {0, 1, 0, 0}, 1},
      {false, false, false, {0, 1, 2, 0}, 2},
      {false, false, false, {3, 0, 0, 0}, 1},
      {false, false, false, {0, 0, 0, 4}, 2},
      {false, false, false, {0, 0, 0, 0}, 0},
      // An entry road's "no loco yet" is no loco.
      {false, false, false, {0, 0, kNoLocoYet, 0}, 0},
      {false, true, true, {0, 1, 2, 0}, 2},  // the couplings count only for a coupled loco
      {true, true, true, {0, 0, 0, 0}, 3},
      {true, true, false, {0, 0, 2, 0}, 1},
      {true, false, true, {0, 1, 0, 0}, 2},
      {true, false, false, {0, 1, 0, 0}, 2},
  };
  // The platform's approach entry, 254 above its road number.
  const int32_t x = kPlatform + 254;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "coupled " << c.coupled << " slots " << testing::PrintToString(c.slots));
    MoveCommand.LocoCoupled = c.coupled;
    Roads.RoadEndCoupled.Write(x)[1] = c.end1Coupled;
    Roads.RoadEndCoupled.Write(x)[2] = c.end2Coupled;
    SetSlots(x, {c.slots.begin(), c.slots.end()});
    EXPECT_EQ(RoadLocoEnd(x), c.end);
  }
}

// RoadSlotLoco returns the slot's value only when it is a loco of the roster (1 to LocoCount);
// kNoLocoYet, 10, an empty slot and out-of-range road or slot numbers all read as 0.
TEST_F(LocoSlotsTest, ASlotReadsAsALocoOnlyWhenItHoldsOneOfTheRoster) {
  Roads.RoadLocoSlots.Write(1)[3] = kNoLocoYet;
  Roads.RoadLocoSlots.Write(1)[4] = 9;
  Roads.RoadLocoSlots.Write(1)[2] = 10;  // beyond the roster of 9
  EXPECT_EQ(RoadSlotLoco(1, 3), 0);
  EXPECT_EQ(RoadSlotLoco(1, 4), 9);
  EXPECT_EQ(RoadSlotLoco(1, 2), 0);
  EXPECT_EQ(RoadSlotLoco(1, 1), 0);
  EXPECT_EQ(RoadSlotLoco(0, 1), 0);
  EXPECT_EQ(RoadSlotLoco(509, 1), 0);
  EXPECT_EQ(RoadSlotLoco(1, 8), 0);
}

// A road is stale while a loco in its slots has a location other than that road; the refresh sets
// locations only on roads whose RoadTimer is 0.
TEST_F(LocoSlotsTest, LocationsFollowTheSlotsOfRoadsWithNothingInProgress) {
  SetSlots(kPlatform, {1, 0, 2, 0});
  SetSlots(1, {0, 0, kNoLocoYet, 3});
  SetSlots(kShedRoad7, {4, 5});
  Roads.RoadTimer.Write(kShedRoad7) = 6;  // a move is under way: left alone
  EXPECT_TRUE(RoadLocoLocationsStale(kPlatform));
  EXPECT_TRUE(RoadLocoLocationsStale(1));
  RefreshRoadLocoLocations();
  EXPECT_EQ(Locos.LocoLocation[1], kPlatform);
  EXPECT_EQ(Locos.LocoLocation[2], kPlatform);
  EXPECT_EQ(Locos.LocoLocation[3], 1);
  // Loco 4 stays unset because its road's timer is running.
  EXPECT_EQ(Locos.LocoLocation[4], 0);
  EXPECT_FALSE(RoadLocoLocationsStale(kPlatform));
  EXPECT_FALSE(RoadLocoLocationsStale(1));
  EXPECT_TRUE(RoadLocoLocationsStale(kShedRoad7));
  // Setting one road's locations directly ignores its timer.
  SetRoadLocoLocations(kShedRoad7);
  EXPECT_EQ(Locos.LocoLocation[5], kShedRoad7);
}

// A copy of the roads kept aside, to be put back.
TRoads& KeptRoads() {
  // A function-local static so the captureless lambdas in the case table below can reach the kept
  // copy.
  static TRoads roads;
  return roads;
}

// A refresh run again over what the last one left sets nothing and may be
// passed over; any change since to what it reads must still be followed.
TEST_F(LocoSlotsTest, ARefreshFollowsWhatChangedSinceTheLastOne) {
  // Each case runs before, refreshes twice (the second run finds nothing to change), then makes
  // one change that the third refresh must follow for the named loco.
  struct Case {
    const char* what;
    void (*before)();
    void (*change)();
    int32_t loco;
    int32_t location;
  };
  const Case cases[] = {
      {"a loco put in a settled road's slots", [] {}, [] { Roads.RoadLocoSlots.Write(kShedRoad5)[2] = 6; }, 6,
       kShedRoad5},
      {"a move ending on a road that holds locos", [] {}, [] { Roads.RoadTimer.Write(kShedRoad7) = 0; }, 4, kShedRoad7},
      {"a location set since", [] {}, [] { Locos.LocoLocation.Write(1) = kSpareSiding; }, 1, kPlatform},
      {"the roster grown to a slot's loco",
       [] {
         // Loco 10 is added but the count is put back to 9, so slot 3 holds a value beyond the
         // roster and the first refreshes ignore it.
         AddLoco(110, 1, "64510", "61A");
         Locos.LocoCount = 9;
         Roads.RoadLocoSlots.Write(kShedRoad5)[3] = 10;
       },
       [] { Locos.LocoCount = 10; }, 10, kShedRoad5},
      {"a road given more slots",
       [] {
         // Slot 5 lies beyond the road's slot count of 4 until the change raises it.
         Roads.RoadSlotCount.Write(kShedRoad5) = 4;
         Roads.RoadLocoSlots.Write(kShedRoad5)[5] = 7;
       },
       [] { Roads.RoadSlotCount.Write(kShedRoad5) = 5; }, 7, kShedRoad5},
      {"the roads put back from a copy holding another loco",
       [] {
         // The copy differs from the live roads only in slot 2 of the 5-slot shed road; assigning
         // it back replaces the whole table at once.
         KeptRoads() = Roads;
         KeptRoads().RoadLocoSlots.Write(kShedRoad5)[2] = 6;
       },
       [] { Roads = KeptRoads(); }, 6, kShedRoad5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The same starting picture for each case: platform slots {1, 2}, and loco 4 on the 7-slot
    // shed road held back by a running timer.
    BuildRoadTable();
    Locos.LocoCount = 9;
    Locos.LocoLocation.WriteAll(0);
    SetSlots(kPlatform, {1, 2});
    SetSlots(kShedRoad7, {4});
    Roads.RoadTimer.Write(kShedRoad7) = 6;
    c.before();
    RefreshRoadLocoLocations();
    RefreshRoadLocoLocations();
    ASSERT_EQ(Locos.LocoLocation[1], kPlatform);
    c.change();
    // Confirms the change really left a location out of step before the last refresh.
    ASSERT_NE(Locos.LocoLocation[c.loco], c.location);
    RefreshRoadLocoLocations();
    EXPECT_EQ(Locos.LocoLocation[c.loco], c.location);
  }
}

TEST_F(LocoSlotsTest, ApproachEntriesAndRoadsPassedOverAreNeverStale) {
  // An approach entry holding loco 1 is never stale, whatever loco 1's location is.
  SetSlots(kPlatform + 254, {1});
  SetSlots(kPlatform, {2});
  // A road in a through move is passed over; back in rsEmpty the same slots make it stale.
  Roads.RoadState.Write(kPlatform) = rsThroughMove;
  EXPECT_FALSE(RoadLocoLocationsStale(kPlatform + 254));
  EXPECT_FALSE(RoadLocoLocationsStale(kPlatform));
  Roads.RoadState.Write(kPlatform) = rsEmpty;
  EXPECT_TRUE(RoadLocoLocationsStale(kPlatform));
}

// LocoInPlace returns the loco's number when its location is a road of the given place or that
// road's approach entry, and 0 otherwise.
TEST_F(LocoSlotsTest, ALocoIsInThePlaceOfTheRoadItStandsOnOrApproaches) {
  struct Case {
    int32_t location;
    int32_t place;
    bool inPlace;
  };
  const Case cases[] = {
      {kPlatform, 14, true},
      {kPlatform, 15, false},
      {kPlatform + 254, 14, true},  // on its way in
      {39, 12, true},
      {kSpareSiding, 0, false},        // road 254 counts for no place
      {kSpareSiding + 254, 0, false},
      {253, 0, true},
      {LocoOfArrivalLocation(3), 14, false},
      {GoneWithDepartureLocation(3), 14, false},
      {0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "location " << c.location << " place " << c.place);
    Locos.LocoLocation.Write(2) = c.location;
    EXPECT_EQ(LocoInPlace(2, c.place), c.inPlace ? 2 : 0);
  }
  // Numbers that are not roster locos give 0.
  EXPECT_EQ(LocoInPlace(-1, 14), 0);
  EXPECT_EQ(LocoInPlace(kNoLocoYet, 14), 0);
}

TEST_F(LocoSlotsTest, SetLocoLocationIgnoresNumbersOutsideTheLocoTable) {
  // Only locos of the table are set; 0, kNoLocoYet and -4 are ignored, which leaves index 0 at 0.
  SetLocoLocation(3, 17);
  EXPECT_EQ(Locos.LocoLocation[3], 17);
  SetLocoLocation(0, 17);
  SetLocoLocation(kNoLocoYet, 17);
  SetLocoLocation(-4, 17);
  EXPECT_EQ(Locos.LocoLocation[0], 0);
}

}  // namespace
