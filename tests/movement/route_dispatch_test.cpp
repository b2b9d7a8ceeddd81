/*
 * Exercises the route dispatch and the table-driven move routine: which area's routine takes each
 * origin, how each area's ways and legs agree with the dispatch, and what one command does to
 * element timers, road states, the staff timer and the score. Each case starts from Fresh, places
 * a light engine with LightEngine, runs the command through Run or MoveByRouteTable, then reads
 * the texts shown and compares the layout tables with a snapshot taken beforehand. The last group
 * builds small one-way tables over roads 141 to 142 to test the leg rules directly.
 */
#include "movement/route_dispatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "core/rules/arrivals.h"
#include "core/rules/game_reset.h"
#include "core/rules/route_queries.h"
#include "core/tables/game_state.h"
#include "core/tables/number_sets.h"
#include "core/tables/random.h"
#include "movement/move_rules_fixture.h"

namespace {

using Texts = std::vector<std::string>;

// The exact texts a refused command shows; an accepted command shows none, so the tests expect an
// empty Texts.
const Texts kNotPossible = {"That isn't possible"};
const Texts kNotClear = {"That route is not clear"};

// What a refused command must leave as it found it.
struct TLayoutState {
  // The four tables are copied whole, so a later comparison against live state catches any timer
  // or road state the command changed.
  decltype(RouteElements.ElementTimer) ElementTimer;
  decltype(RouteElements.StaffTimer) StaffTimer;
  decltype(Roads.RoadTimer) RoadTimer;
  decltype(Roads.RoadState) RoadState;
  // The defaulted comparison compares every member, so equality means no field of the snapshot
  // moved.
  bool operator==(const TLayoutState&) const = default;
};

TLayoutState LayoutState() {
  return {RouteElements.ElementTimer, RouteElements.StaffTimer, Roads.RoadTimer, Roads.RoadState};
}

class RouteDispatchTest : public MoveRulesTest {
 protected:
  // Every test starts from a fresh layout, so a TEST_F that doesn't loop needs no Fresh call of
  // its own.
  RouteDispatchTest() { Fresh(); }

  // An empty layout at 10:00 for the next case of a table.
  void Fresh() {
    // The day tables are reset before the road table is rebuilt and the arrivals are initialised,
    // so neither step sees state left over from the case before.
    ResetDayTables();
    BuildRoadTable();
    Locos.LocoShed[0] = "   ";
    InitAllPlaceArrivals();
    // A fixed seed makes any random choice the rules make repeat identically from case to case.
    SeedRandom(47);
    // The game time is counted in minutes, so 600 is the 10:00 named above.
    Clock.GameTime = 600;
    Clock.StepsLeftInMinute = 3;
    Scoring.Score = 0;
    MoveCommand = {};
    MoveFlags = {};
    // Any texts left from setup are taken and discarded here, so TakeShown in a case returns only
    // what that case's command showed.
    TakeShown();
  }

  // A light engine on origin, in the command in hand for destination, as
  // validation leaves it.
  void LightEngine(int32_t origin, int32_t destination, bool shunt = false) {
    // Each call takes a new loco number, so the light engine never shares a number with a blocking
    // loco put down by Block.
    const int32_t loco = Loco();
    PutLoco(origin, 3, loco);
    Command(origin, destination, loco, 3, false);
    MoveFlags = {};
    // The direction flag follows from the road numbers alone: 195 to 209 sets MovingUp, and 225 to
    // 196 leaves it false.
    MoveFlags.MovingUp = origin < destination;
    MoveFlags.IsShuntMove = shunt;
  }

  // One command; whatever it did, element 0 is clear again afterwards.
  void Run(int32_t origin, int32_t destination) {
    // Element 0 is set to 9 before the dispatch and checked for 0 after it, so every path through
    // the dispatch, refused ones included, must clear it. Tests that compare snapshots therefore
    // put element 0 back before comparing.
    RouteElements.ElementTimer.Write(0) = 9;
    DispatchMove(origin, destination);
    EXPECT_EQ(RouteElements.ElementTimer[0], 0);
  }

  // A light engine's command, answering the texts it showed.
  Texts Move(int32_t origin, int32_t destination, bool shunt = false) {
    LightEngine(origin, destination, shunt);
    Run(origin, destination);
    return TakeShown();
  }

  // A loco stands on road (a road of the way that is not clear).
  void Block(int32_t road) { PutLoco(road, 1, Loco()); }

  static int32_t Timer(int32_t e) { return RouteElements.ElementTimer[e]; }

  // Every element of elements is locked (or, with locked false, free).
  static void ExpectLocked(std::initializer_list<int32_t> elements, bool locked = true) {
    // A positive countdown means locked; zero or below counts as free.
    for (int32_t e : elements) EXPECT_EQ(Timer(e) > 0, locked) << "element " << e;
  }
};

// A one-way table of our own over roads 141 to 142, for tests of the leg
// mechanics that the areas' tables do not exercise.
TRouteLeg Leg(int8_t path, std::initializer_list<int16_t> free, std::initializer_list<TElementPair> pairs,
              std::initializer_list<int16_t> timed) {
  // The leg starts zeroed, so any unused slot in Free, Pairs or Timed ends up 0. Each list must
  // fit its fixed array, because std::copy doesn't check the size.
  TRouteLeg leg{};
  leg.From = 141;
  leg.To = 142;
  leg.Path = path;
  std::copy(free.begin(), free.end(), leg.Free.begin());
  std::copy(pairs.begin(), pairs.end(), leg.Pairs.begin());
  std::copy(timed.begin(), timed.end(), leg.Timed.begin());
  return leg;
}

// The single way has no via roads, so the command is the leg 141 to 142 by itself.
const TRouteWay kOwnWays[] = {{141, 142, {}}};

// -------------------------------------------------------------- dispatch

TEST_F(RouteDispatchTest, AnOriginWithoutAMoveRoutineIsNotPossibleAndCostsNothing) {
  // 252 is the exit la and the first road past the dispatch; 2, 4 and 6 the
  // other exits; 0 no road; 7, 150 and 235 roads with no code.
  for (int32_t origin : {252, 253, 300, 2, 4, 6, 0, 7, 150, 235, -1}) {
    // The origins include -1 and values above 255, so the dispatch must refuse numbers outside the
    // road range as well as roads without code.
    SCOPED_TRACE(origin);
    Fresh();
    Scoring.Score = 10;
    const TLayoutState before = LayoutState();
    Run(origin, 167);
    EXPECT_EQ(TakeShown(), kNotPossible);
    EXPECT_EQ(Scoring.Score, 10);
    // Run leaves element 0 at 0, so it is copied back from the snapshot before the comparison;
    // everything else must match without adjustment.
    RouteElements.ElementTimer.Write(0) = before.ElementTimer[0];
    EXPECT_TRUE(LayoutState() == before);
  }
}

TEST_F(RouteDispatchTest, EachOriginGoesToTheRoutineOfItsArea) {
  struct Case {
    int32_t origin;
    int32_t destination;
    TArea area;
  };
  // A border road belongs to two routines. The destination picks between them: a destination below
  // the origin goes to the lower area, and one at or above the origin goes to the higher area, as
  // 67 to 66 and 67 to 67 show.
  const Case cases[] = {
      // Border roads: at or above the origin the higher area's routine.
      {67, 66, arNorth},
      {67, 67, arMiddle},
      {73, 120, arMiddle},
      {118, 117, arMiddle},
      {118, 118, arSouth},
      {126, 149, arSouth},
      {121, 47, arMiddle},
      {157, 121, arSouth},
      {157, 157, arJunction},
      {157, 167, arJunction},
      {236, 234, arCollieries},
      {236, 236, arJunction},
      {236, 244, arJunction},
      // The area of a road on its screen is not what decides: UM2 is a
      // South routine, UM3 a Junction one, DM2 and DL2 Middle ones.
      {122, 158, arSouth},
      {158, 167, arJunction},
      {123, 10, arMiddle},
      {124, 10, arMiddle},
      {159, 123, arSouth},
      {9, 54, arNorth},
      {70, 10, arNorth},
      {119, 10, arMiddle},
      {251, 249, arJunction},
      {195, 196, arCollieries},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.origin) + " to " + std::to_string(c.destination));
    ASSERT_TRUE(MoveRoutineArea(c.origin, c.destination).has_value());
    EXPECT_EQ(*MoveRoutineArea(c.origin, c.destination), c.area);
  }
  // This counts origins 0 to 255 that have any routine, using destination 0 so each border road is
  // counted once, on its lower side.
  int32_t withRoutine = 0;
  for (int32_t origin = 0; origin <= 255; ++origin) {
    if (MoveRoutineArea(origin, 0).has_value()) ++withRoutine;
  }
  EXPECT_EQ(withRoutine, 204);
}

TEST_F(RouteDispatchTest, EveryBuiltInTableAgreesWithTheDispatchAndHoldsEveryLegOfItsWays) {
  for (TArea area : {arNorth, arMiddle, arSouth, arJunction, arCollieries}) {
    SCOPED_TRACE(static_cast<int>(area));
    const TAreaRouteTable table = AreaRouteTable(area);
    ASSERT_FALSE(table.Ways.empty());
    std::set<int32_t> tableOrigins;
    for (const TRouteWay& way : table.Ways) {
      SCOPED_TRACE(std::to_string(way.Origin) + " to " + std::to_string(way.Destination));
      tableOrigins.insert(way.Origin);
      // The area given by the table must equal the dispatch's answer for the same origin and
      // destination. Otherwise a listed way could never be reached, or would be run by another
      // area's routine.
      EXPECT_EQ(MoveRoutineArea(way.Origin, way.Destination), std::optional<TArea>(area));
      int32_t from = way.Origin;
      // The walk goes origin, each nonzero via, then destination. For 3 to 59 over four legs it
      // checks four consecutive pairs, and each pair must appear as a From and To in Legs.
      for (int32_t to : {way.Via[0], way.Via[1], way.Via[2], static_cast<int16_t>(way.Destination)}) {
        if (to == 0) continue;
        const bool tabled = std::any_of(table.Legs.begin(), table.Legs.end(),
                                        [&](const TRouteLeg& leg) { return leg.From == from && leg.To == to; });
        EXPECT_TRUE(tabled) << "leg " << from << " to " << to;
        from = to;
      }
    }
    // Every origin the dispatch sends to this area has ways in its table.
    std::set<int32_t> dispatched;
    for (int32_t origin = 0; origin <= kLastRoutineOrigin; ++origin) {
      // Destinations 0 and 255 reach both sides of every border road, so a border origin joins the
      // set of each area that takes it.
      for (int32_t destination : {0, 255}) {
        if (MoveRoutineArea(origin, destination) == std::optional<TArea>(area)) dispatched.insert(origin);
      }
    }
    // The check runs both ways: an origin is in the table only if the dispatch sends it there, and
    // every dispatched origin has at least one way in the table.
    EXPECT_EQ(dispatched, tableOrigins);
    // A leg through StartMove4 has at most four timed elements.
    for (const TRouteLeg& leg : table.Legs) {
      if (!leg.Long) {
        // Slot 4 of Timed must stay empty on a leg not marked Long.
        EXPECT_EQ(leg.Timed[4], 0) << "leg " << leg.From << " to " << leg.To;
      }
    }
  }
}

// The move rules read the way of a command from its first way: the
// alternatives must turn a train alike and come to MM1 and PMC, where the
// branch's trip rules lie, over the same legs.
TEST_F(RouteDispatchTest, TheAlternativesOfADestinationTurnATrainAlikeAndMeetTheSameTripRules) {
  using TLegs = std::set<std::pair<int32_t, int32_t>>;
  // Only legs that turn the train or touch road 196 or 236 are kept, because the move rules read
  // the trip rules only from those legs.
  const auto branchLegs = [](const TRouteWay& way) {
    TLegs legs;
    int32_t from = way.Origin;
    for (int32_t to : {way.Via[0], way.Via[1], way.Via[2], static_cast<int16_t>(way.Destination)}) {
      if (to == 0) continue;
      // OneOf tests membership, so a leg from or to either road counts whether or not it turns the
      // train.
      if (LegTurnsTrain(from, to) || OneOf(from, {196, 236}) || OneOf(to, {196, 236})) legs.insert({from, to});
      from = to;
    }
    return legs;
  };
  int32_t alternatives = 0;
  for (TArea area : {arNorth, arMiddle, arSouth, arJunction, arCollieries}) {
    const TAreaRouteTable table = AreaRouteTable(area);
    for (const TRouteWay& way : table.Ways) {
      const std::vector<int32_t> first = WayOfMove(way.Origin, way.Destination);
      std::vector<int32_t> roads{way.Origin};
      for (int16_t via : way.Via) {
        if (via != 0) roads.push_back(via);
      }
      roads.push_back(way.Destination);
      // A way whose road sequence equals the first way's has nothing to compare, so only real
      // alternatives are counted and checked.
      if (roads == first) continue;
      SCOPED_TRACE(std::to_string(way.Origin) + " to " + std::to_string(way.Destination));
      ++alternatives;
      TRouteWay chosen{way.Origin, way.Destination, {}};
      // This rebuilds the first way's via roads from the road list. The list {o, a, b, d} gives
      // Via[0] = a and Via[1] = b, with its two ends dropped.
      for (size_t i = 1; i + 1 < first.size(); ++i) chosen.Via[i - 1] = static_cast<int16_t>(first[i]);
      EXPECT_EQ(branchLegs(way), branchLegs(chosen));
    }
  }
  // The tables do have alternatives, so the loop above has read some.
  EXPECT_GT(alternatives, 0);
}

TEST_F(RouteDispatchTest, AtABorderRoadEachSideOfTheOriginHasItsOwnTable) {
  struct Case {
    const char* what;
    int32_t origin;
    int32_t destination;
    Texts shown;
    std::vector<int32_t> locked;
  };
  // UL3 and PMC to themselves go to the Junction side, because a destination equal to the origin
  // counts as at or above it. That table has no such way, so the text is not-possible.
  const Case cases[] = {
      {"UL3 to itself goes to the Junction routine, which does not list it", 157, 157, kNotPossible, {}},
      {"UL3 to UL2 is a South leg", 157, 121, {}, {377, 357, 314, 373}},
      {"UL3 to UM4 is a Junction leg", 157, 167, {}, {382, 388, 394}},
      {"PMC to itself goes to the Junction routine, which does not list it", 236, 236, kNotPossible, {}},
      {"PMC to MWM is a Collieries leg", 236, 233, {}, {433, 511}},
      {"PMC to PMB is a Junction leg", 236, 241, {}, {435, 440, 434}},
      {"BCO to S11 is a Middle move, through UL1", 118, 100, {}, {269, 267, 237, 183, 178}},
      {"BCO to BL5 is a South leg", 118, 134, {}, {308, 329}},
      {"BTT to BL1 is not listed", 154, 138, kNotPossible, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    const TLayoutState before = LayoutState();
    EXPECT_EQ(Move(c.origin, c.destination), c.shown);
    EXPECT_EQ(Scoring.Score, 0);
    for (int32_t e : c.locked) EXPECT_GT(Timer(e), 0) << "element " << e;
    // A refused case must leave every element timer untouched, so no leg of any way was set before
    // the refusal.
    if (c.locked.empty()) {
      EXPECT_TRUE(LayoutState().ElementTimer == before.ElementTimer);
    }
  }
}

TEST_F(RouteDispatchTest, NorthAndMiddleCommandsSetTheLegsOfTheirWays) {
  struct Case {
    const char* what;
    int32_t origin;
    int32_t destination;
    // Each leg's locked elements, in route order; its timed ones first.
    std::vector<std::vector<int32_t>> legs;
  };
  // In each leg the first element listed is timed, and the next check relies on that.
  const Case cases[] = {
      {"PL6 to SY2, the North's longest leg", 69, 23, {{146, 467, 88, 75, 139, 136, 111, 107, 104, 95, 86, 82, 73}}},
      {"PM to CS2 over four legs", 3, 59, {{5}, {47, 50}, {54, 59, 56, 58}, {123, 124}}},
      {"PL6 to UL1 in the Middle", 69, 105, {{172, 185, 217, 189, 216, 223, 227, 228, 237}}},
      {"UL1 to S11", 105, 100, {{237, 183, 178, 228, 226, 224, 182, 175, 563}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    EXPECT_EQ(Move(c.origin, c.destination), Texts{});
    EXPECT_EQ(Scoring.Score, 0);
    int32_t previous = 0;
    for (const std::vector<int32_t>& leg : c.legs) {
      for (int32_t e : leg) EXPECT_GT(Timer(e), 0) << "element " << e;
      // A later leg's first timed element is released after the leg before.
      EXPECT_GT(Timer(leg.front()), previous) << "element " << leg.front();
      previous = Timer(leg.front());
    }
    // The engine is on its way to the destination.
    EXPECT_EQ(Roads.RoadState[c.destination], rsLocoArriving);
  }
}

TEST_F(RouteDispatchTest, ATrainLeavesItsPlatformThroughTheNorthTable) {
  // The departure's arguments are taken as they stand; only the returned handle is used, for the
  // occupancy and the later check of the occupant.
  const int32_t d = Departure(4, 600, 14, 10);
  Occupy(69, rsDeparture, d);
  const int32_t loco = Loco();
  PutLoco(69, 2, loco);
  // Here the command carries a train (last argument true) and counts as a shunt move, unlike
  // LightEngine's light engine.
  Command(69, 23, loco, 2, true);
  MoveFlags = {};
  MoveFlags.IsShuntMove = true;
  Run(69, 23);
  EXPECT_EQ(TakeShown(), Texts{});
  // The departure moves to the destination's approach entry, taking its occupant with it, while
  // the destination itself is shown as approaching.
  const int32_t in = ApproachEntryOf(23);
  EXPECT_EQ(Roads.RoadState[in], rsDeparture);
  EXPECT_EQ(Roads.RoadOccupant[in], d);
  EXPECT_EQ(Roads.RoadState[23], rsApproaching);
  ExpectLocked({146, 139, 136, 467, 111, 107, 104, 95, 88, 86, 82, 75, 73});
  // 106/110 are tested, not locked.
  ExpectLocked({106, 110}, false);
}

// ----------------------------------------------------------- move routine

TEST_F(RouteDispatchTest, TheWaysAreTriedInOrderAndABlockedCommandCostsOnePoint) {
  // FM1 to FL3: via FM2 (195-203 over 513, 515; 203-209 over 522, 525,
  // 531), else via FWM (195-202 over 513, 514; 202-209 over 521, 524, 531).
  struct Case {
    const char* what;
    std::function<void()> block;
    int32_t way;  // 1, 2, or 0 for refused
  };
  // The element list is copied into a vector in the capture, because an initializer_list's backing
  // array does not outlive the full expression that created the closure.
  const auto lock = [](std::initializer_list<int32_t> elements) {
    return [elements = std::vector<int32_t>(elements)] {
      for (int32_t e : elements) RouteElements.ElementTimer.Write(e) = 5;
    };
  };
  // Each case names which way should be set: 1 is via FM2, 2 is via FWM, and 0 is refused. Element
  // 513 lies on both ways, so locking it refuses both.
  const Case cases[] = {
      {"all clear: the first way", [] {}, 1},
      {"the first way's first leg locked", lock({515}), 2},
      {"the first way's second leg locked", lock({522}), 2},
      {"the first way's intermediate road not clear", [this] { Block(203); }, 2},
      {"an element only the second way uses locked", lock({514}), 1},
      {"both ways' first legs locked", lock({515, 514}), 0},
      {"the first way's road and the second way's last leg", [&] { Block(203); lock({524})(); }, 0},
      {"the element both ways share", lock({513}), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    Scoring.Score = 10;
    c.block();
    const TLayoutState before = LayoutState();
    const Texts shown = Move(195, 209);
    switch (c.way) {
      case 1:
        EXPECT_EQ(shown, Texts{});
        ExpectLocked({513, 515, 522, 525, 531});
        // If the first way is set, element 524 of the second way must keep its earlier value, so
        // no part of the untried alternative is set.
        EXPECT_EQ(Timer(524), before.ElementTimer[524]);
        break;
      case 2:
        EXPECT_EQ(shown, Texts{});
        ExpectLocked({513, 514, 521, 524, 531});
        EXPECT_EQ(Timer(525), 0);
        break;
      default:
        EXPECT_EQ(shown, kNotClear);
        // A refusal for a route that is not clear costs one point, 10 to 9, and changes nothing
        // else in the snapshot.
        EXPECT_EQ(Scoring.Score, 9);
        RouteElements.ElementTimer.Write(0) = before.ElementTimer[0];
        EXPECT_TRUE(LayoutState() == before);
        break;
    }
  }
}

TEST_F(RouteDispatchTest, AWayIsNotUsedWhileARoadItRunsThroughIsNotClear) {
  struct Case {
    const char* what;
    int32_t origin;
    int32_t destination;
    int32_t road;
    std::function<void(int32_t road)> fill;
  };
  // There are three ways to make a through road not clear: a loco standing on it, stock on it, or
  // a road state of approaching with nothing on it yet.
  const auto loco = [this](int32_t road) { Block(road); };
  const auto stock = [](int32_t road) { Stock(road, Wagons(1)); };
  const auto approaching = [](int32_t road) { Roads.RoadState.Write(road) = rsApproaching; };
  const Case cases[] = {
      {"BTT to BCO with a loco on BL5", 154, 118, 134, loco},
      {"BTT to BCO with stock on BL6", 154, 118, 152, stock},
      {"BL5 to BTT with a loco on its way into BL6", 134, 154, 152, approaching},
      {"UM3 to PU2 with a loco on UM5", 158, 186, 173, loco},
      {"UM3 to PU2 with a loco on PU1", 158, 186, 178, loco},
      {"FWM to MM3 with stock on MM2", 202, 234, 225, stock},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    Scoring.Score = 10;
    c.fill(c.road);
    const TLayoutState before = LayoutState();
    EXPECT_EQ(Move(c.origin, c.destination), kNotClear);
    EXPECT_EQ(Scoring.Score, 9);
    RouteElements.ElementTimer.Write(0) = before.ElementTimer[0];
    EXPECT_TRUE(LayoutState() == before);
  }
}

TEST_F(RouteDispatchTest, TheDestinationRoadIsNotTestedByTheRoute) {
  // Whether there is room on it is move validation's question.
  Block(152);
  // A loco on the destination BL6 does not stop the route, and element 351 is still locked.
  EXPECT_EQ(Move(134, 152), Texts{});
  ExpectLocked({351});
}

TEST_F(RouteDispatchTest, EveryLegOfAWayIsSetInOneCommandEachFollowingTheOneBefore) {
  struct Case {
    const char* what;
    int32_t origin;
    int32_t destination;
    // The timed elements of each leg, in route order.
    std::vector<std::vector<int32_t>> legs;
  };
  const Case cases[] = {
      {"BTT to BCO", 154, 118, {{352}, {351}, {329, 308}}},
      {"UM3 to PU2", 158, 186, {{394}, {405, 410}, {412, 414}, {416}}},
      {"FWM to MM3", 202, 234, {{514, 513}, {470, 481}, {482, 483}, {496, 504}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    EXPECT_EQ(Move(c.origin, c.destination), Texts{});
    int32_t previous = 0;
    for (const std::vector<int32_t>& leg : c.legs) {
      for (int32_t e : leg) {
        SCOPED_TRACE(e);
        // A later leg starts when the train reaches its intermediate road,
        // so its elements stay locked longer than those before them.
        EXPECT_GT(Timer(e), previous);
        previous = Timer(e);
      }
    }
  }
}

TEST_F(RouteDispatchTest, AWayWhoseLastLegIsBlockedSetsNoneOfItsLegs) {
  struct Case {
    const char* what;
    int32_t origin;
    int32_t destination;
    int32_t locked;
  };
  const Case cases[] = {
      {"BTT to BCO with 308 locked", 154, 118, 308},
      {"UM3 to PU2 with 423 locked", 158, 186, 423},
      {"FWM to MM3 with 507 locked", 202, 234, 507},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    // One element locked on the last leg must refuse the whole way. The snapshot shows that the
    // earlier legs, which were clear, were not set either.
    RouteElements.ElementTimer.Write(c.locked) = 1;
    const TLayoutState before = LayoutState();
    EXPECT_EQ(Move(c.origin, c.destination), kNotClear);
    // Fresh leaves the score at 0, so the one-point charge takes it to -1; the score can go below
    // zero.
    EXPECT_EQ(Scoring.Score, -1);
    RouteElements.ElementTimer.Write(0) = before.ElementTimer[0];
    EXPECT_TRUE(LayoutState() == before);
  }
}

TEST_F(RouteDispatchTest, ASetTimesItsElementsAndCopiesTheirCountdownsToTheAssociatedOnes) {
  // BNE to BL1: 309 and 328 timed, 324 held as long as 309.
  EXPECT_EQ(Move(120, 138), Texts{});
  ExpectLocked({309, 328});
  // An associated element takes the countdown of the element it is tied to, here 309, rather than
  // being timed itself.
  EXPECT_EQ(Timer(324), Timer(309));
  ExpectLocked({321, 322, 325, 326, 327}, false);

  // ML1 to ME1: one leg, its own element tested but not locked.
  Fresh();
  EXPECT_EQ(Move(226, 220), Texts{});
  // Element 492 is tested on this leg but not locked, so it stays free after the set.
  ExpectLocked({491, 484});
  ExpectLocked({492}, false);
}

TEST_F(RouteDispatchTest, TheSingleLineToMillhallIsTestedOnlyAtItsEndsAndLockedThroughout) {
  struct Case {
    const char* what;
    int32_t locked;
    bool goes;
  };
  const Case cases[] = {
      {"475 in the middle locked", 475, true},
      {"470 at the FM1 end locked", 470, false},
      {"471 at the FM1 end locked", 471, false},
      {"480 at the MM1 end locked", 480, false},
      {"481 at the MM1 end locked", 481, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    // A middle element of the single line is not tested, so locking it still lets the move go.
    // Every element from 470 to 481 is then relocked, and the countdowns must rise along the line
    // from the FM1 end.
    RouteElements.ElementTimer.Write(c.locked) = 7;
    const Texts shown = Move(195, 196);
    if (c.goes) {
      EXPECT_EQ(shown, Texts{});
      int32_t previous = 0;
      for (int32_t e = 470; e <= 481; ++e) {
        SCOPED_TRACE(e);
        EXPECT_GT(Timer(e), previous);
        previous = Timer(e);
      }
    } else {
      EXPECT_EQ(shown, kNotClear);
      // When an end element refuses the move, the middle elements stay free, so nothing on the
      // line was set. In the 475 case, 475 keeps its preset lock.
      ExpectLocked({472, 475, 479}, c.locked == 475);
    }
  }
}

// ------------------------------------------------------------------ staff

TEST_F(RouteDispatchTest, TheStaffIsTestedAndSetByTheLegsOfTheSingleLine) {
  // This is a marker for the expected staff timer, not a value: it means the countdown of element
  // 483 plus 3, read after the move.
  constexpr int32_t kCountdownOf483Plus3 = -1;
  struct Case {
    const char* what;
    int32_t origin;
    int32_t destination;
    int32_t staffBefore;
    bool shunt;
    bool goes;
    int32_t staffAfter;  // kCountdownOf483Plus3: ElementTimer[483] + 3
  };
  const Case cases[] = {
      {"MM2 to MM1 takes the staff", 225, 196, 0, false, true, 1441},
      {"MM2 to MM1 with the staff out", 225, 196, 12, false, false, 12},
      {"MM2 to FM1 takes it over two legs", 225, 195, 0, false, true, 1441},
      {"MM2 to FM1 with the staff out, all elements free", 225, 195, 1441, false, false, 1441},
      {"MM1 to MM2 brings it back", 196, 225, 0, false, true, kCountdownOf483Plus3},
      {"MM1 to MM2 replaces an out staff's return", 196, 225, 1441, false, true, kCountdownOf483Plus3},
      {"FM1 to MM3 brings it back on the middle leg", 195, 234, 1441, false, true, kCountdownOf483Plus3},
      {"MWM to MM2 with the staff in", 233, 225, 0, false, true, 0},
      {"MWM to MM2 with the staff out", 233, 225, 20, false, false, 20},
      {"MWM to MM2 with the staff out, shunting", 233, 225, 20, true, true, 20},
      {"MM3 to MM2 with the staff in", 234, 225, 0, false, true, 0},
      {"MM3 to MM2 with the staff out", 234, 225, 20, false, false, 20},
      {"MM3 to MM2 with the staff out, shunting", 234, 225, 20, true, true, 20},
      {"MM3 to ML1 makes no staff test", 234, 226, 1441, false, true, 1441},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    Scoring.Score = 10;
    // The staff timer is set after Fresh and before the snapshot, so a refusal must leave the
    // preset value exactly as it was.
    RouteElements.StaffTimer[1] = c.staffBefore;
    const TLayoutState before = LayoutState();
    const Texts shown = Move(c.origin, c.destination, c.shunt);
    if (c.goes) {
      EXPECT_EQ(shown, Texts{});
      // An accepted move must change some element timer, so the staff result is never checked on a
      // command that set nothing.
      EXPECT_NE(LayoutState().ElementTimer, before.ElementTimer);
    } else {
      EXPECT_EQ(shown, kNotClear);
      EXPECT_EQ(Scoring.Score, 9);
      RouteElements.ElementTimer.Write(0) = before.ElementTimer[0];
      EXPECT_TRUE(LayoutState() == before);
    }
    // The expected value is worked out after the move, because element 483's countdown exists only
    // once the returning leg has been set. The check above makes sure it really was set.
    const int32_t expected = c.staffAfter == kCountdownOf483Plus3 ? Timer(483) + 3 : c.staffAfter;
    if (c.staffAfter == kCountdownOf483Plus3) {
      EXPECT_GT(Timer(483), 0);
    }
    EXPECT_EQ(RouteElements.StaffTimer[1], expected);
  }
}

// ------------------------------------------------------ leg mechanics

TEST_F(RouteDispatchTest, ACrossingPairPassesWhileItsCountdownsAddUpToLessThanTwo) {
  const TRouteLeg legs[] = {Leg(1, {}, {{10, 11}}, {12})};
  // This table has one leg with a crossing pair of elements 10 and 11 and a single timed element,
  // 12.
  const TAreaRouteTable table{kOwnWays, legs};
  struct Case {
    int32_t a;
    int32_t b;
    bool goes;
  };
  // The cases trace the sum rule. 0 plus 0 and 1 plus 0 pass with sums below two. 1 plus 1 and 2
  // plus 0 reach two and refuse.
  for (const Case c : {Case{0, 0, true}, Case{1, 0, true}, Case{0, 1, true}, Case{1, 1, false}, Case{2, 0, false},
                       Case{0, 2, false}}) {
    SCOPED_TRACE(std::to_string(c.a) + ", " + std::to_string(c.b));
    Fresh();
    Scoring.Score = 10;
    RouteElements.ElementTimer.Write(10) = c.a;
    RouteElements.ElementTimer.Write(11) = c.b;
    // RouteClear must give the same answer as the move routine, which sets element 12 on a pass
    // and charges a point on a refusal.
    EXPECT_EQ(RouteClear(table, 141, 142), c.goes);
    LightEngine(141, 142);
    MoveByRouteTable(table, 141, 142);
    EXPECT_EQ(TakeShown(), c.goes ? Texts{} : kNotClear);
    EXPECT_EQ(Timer(12) > 0, c.goes);
    EXPECT_EQ(Scoring.Score, c.goes ? 10 : 9);
  }
}

TEST_F(RouteDispatchTest, ALegWithAlternativePathsSetsTheFirstWhoseTestsHold) {
  // All three legs share From and To and differ only in Path, so they are alternatives for the
  // same leg, tried in table order.
  const TRouteLeg legs[] = {
      Leg(1, {20, 23}, {}, {20}),
      Leg(2, {21}, {}, {21}),
      Leg(3, {22}, {}, {22}),
  };
  const TAreaRouteTable table{kOwnWays, legs};
  struct Case {
    std::vector<int32_t> locked;
    int32_t set;  // 0: refused
  };
  // The cases trace the order. With nothing locked, path 1 sets 20. Locking 23, which path 1 tests
  // but does not set, moves the set to path 2. Locking 21 alone still leaves path 1 free.
  const Case cases[] = {
      {{}, 20},
      {{23}, 21},  // a test of path 1 that its set does not lock
      {{20}, 21},
      {{20, 21}, 22},
      {{21}, 20},
      {{20, 21, 22}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    Fresh();
    for (int32_t e : c.locked) RouteElements.ElementTimer.Write(e) = 3;
    EXPECT_EQ(RouteClear(table, 141, 142), c.set != 0);
    LightEngine(141, 142);
    MoveByRouteTable(table, 141, 142);
    EXPECT_EQ(TakeShown(), c.set != 0 ? Texts{} : kNotClear);
    for (int32_t e : {20, 21, 22}) {
      SCOPED_TRACE(e);
      if (std::find(c.locked.begin(), c.locked.end(), e) != c.locked.end()) {
        // Elements preset by a case keep their value of 3, so a refused or skipped path leaves
        // them alone.
        EXPECT_EQ(Timer(e), 3);
      } else {
        // Of the three timed elements, only the chosen path's one is locked afterwards.
        EXPECT_EQ(Timer(e) > 0, e == c.set);
      }
    }
  }
}

TEST_F(RouteDispatchTest, AWayOverALegTheTableDoesNotHoldIsRefusedAsNotPossible) {
  // The two ways to 144 are listed via 142 first and direct second, so the table order puts the
  // untabled way first.
  const TRouteWay ways[] = {{141, 143, {142}}, {141, 144, {142}}, {141, 144, {}}};
  // The second leg is retargeted to 144, so the table holds 141 to 142 and 141 to 144 but no leg
  // from 142.
  const TRouteLeg legs[] = {Leg(1, {20}, {}, {20}), [] {
                              TRouteLeg leg = Leg(1, {21}, {}, {21});
                              leg.To = 144;
                              return leg;
                            }()};
  const TAreaRouteTable table{ways, legs};
  // 141 to 143: its only way needs 142 to 143, which has no element lists.
  LightEngine(141, 143);
  MoveByRouteTable(table, 141, 143);
  EXPECT_EQ(TakeShown(), kNotPossible);
  // A way over an untabled leg is refused as not possible. No point is charged, and the tabled
  // first leg is not set.
  EXPECT_EQ(Scoring.Score, 0);
  ExpectLocked({20}, false);
  // 141 to 144: the untabled way is passed over for the direct one.
  MoveByRouteTable(table, 141, 144);
  EXPECT_EQ(TakeShown(), Texts{});
  ExpectLocked({21});
}

}  // namespace
