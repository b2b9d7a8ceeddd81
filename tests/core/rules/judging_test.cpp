/*
 * Checks the judging rules of the layout game: which loco classes each place bars, how well a
 * loco's shed fits a line, and the points for choosing, providing and timing locos on departures.
 * It also covers how locos are booked onto return arrivals and how late arrivals are penalised.
 * The functions under test read and write the shared global tables (Locos, Departures, Arrivals,
 * Places, Roads, Clock), so each fixture builds its trains with the RulesTest helpers and each
 * case undoes what an earlier case changed. Every award or loss is checked through the texts
 * returned by TakeShown, which hands back only what was shown since the last call.
 */
#include "core/rules/judging.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/rules/arrivals.h"
#include "core/rules/rules_fixture.h"
#include "core/tables/game_state.h"

namespace {

using Texts = std::vector<std::string>;

// Loco classes: V2 (passenger 7, freight 6), A2 (8, 6), LM 5 (5, 5), V1 (3, 3).
constexpr uint8_t kV2 = 20;
constexpr uint8_t kA2 = 19;
constexpr uint8_t kLM5 = 14;
constexpr uint8_t kV1 = 5;

// Place 6 takes class 3 but bars LM 5, place 7 takes LM 5 but bars V2, and place 8 takes V1 and
// class 1 but bars class 3, while places 4 and 9 take even an A2. So the bar depends on the place
// as well as the class.
TEST(LocoClassBarredFromPlaceTest, TheBranchesTakeOnlyTheLighterClasses) {
  struct Case {
    int32_t place;
    uint8_t locoClass;
    bool barred;
  };
  // Power is the larger of the two ratings: CR FT 3, V1 3, N15 3, LM 4T 4, LM 5 5, V2 7.
  const Case cases[] = {
      {6, 3, false}, {6, kLM5, true}, {7, kLM5, false}, {7, kV2, true},  {8, kV1, false},
      {8, 3, true},  {8, 1, false},   {4, kA2, false},  {9, kA2, false},
  };
  // SCOPED_TRACE labels a failure with the place and class of the case, since otherwise only the
  // line of the shared EXPECT would be reported.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.place) + " class " + std::to_string(c.locoClass));
    EXPECT_EQ(LocoClassBarredFromPlace(c.place, c.locoClass), c.barred);
  }
}

// The match is 0, 1 or 2 and depends on the loco's shed, the booked shed and the destination
// together. The same pair of sheds can score differently by destination: 60A for 63A gets 2 for
// place 1 but 0 for place 2, and 64C gets 1 for place 30 but 0 for place 10.
TEST(LocoShedMatchTest, HowWellALocosShedFitsTheLineItWorks) {
  struct Case {
    const char* shed;
    const char* booked;
    int32_t dest;
    int32_t match;
  };
  // The leading space in " 5A" is part of the shed string exactly as the function receives it.
  const Case cases[] = {
      {"63B", "63B", 4, 0},   // never for 63B
      {"63A", "63A", 13, 0},  // never for a place within the layout
      {"63A", "63A", 4, 1},  {"65B", "65B", 28, 1}, {"61A", "61A", 28, 2}, {"60A", "63A", 1, 2},  {"61B", "63A", 2, 2},
      {"62B", "63A", 3, 2},  {"60A", "63A", 2, 0},  {"62A", "63A", 1, 1},  {"63A", "64A", 4, 1},  {"64A", "63A", 4, 0},
      {"62C", "63A", 9, 1},  {"62A", "63A", 9, 0},  {"64B", "63A", 11, 1}, {"64E", "63A", 27, 1}, {"67A", "63A", 28, 1},
      {" 5A", "63A", 29, 2}, {"66B", "63A", 29, 2}, {"64D", "63A", 29, 2}, {"12A", "63A", 29, 1}, {"66A", "63A", 29, 1},
      {"64A", "63A", 29, 0}, {"64C", "63A", 30, 1}, {"64C", "63A", 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.shed) + " for " + c.booked + " to " + std::to_string(c.dest));
    EXPECT_EQ(LocoShedMatch(c.shed, c.booked, c.dest), c.match);
  }
}

class JudgingTest : public RulesTest {};

// The bonus is sameClass plus m points, and the text names the class when sameClass is set and the
// shed when m is set. So 1 and 0 give 1 point naming V2, 0 and 2 give 2 points naming 61A, and 1
// and 2 give 3 points naming both. The class name comes padded with spaces, as in "V2    ".
TEST_F(JudgingTest, TheChoiceBonusNamesTheShedTheClassOrBoth) {
  struct Case {
    int32_t sameClass, m;
    const char* text;
  };
  const Case cases[] = {
      {1, 0, "You gain 1 point for using V2    loco on 10.05 Perth"},
      {0, 2, "You gain 2 points for using 61A loco on 10.05 Perth"},
      {1, 2, "You gain 3 points for using 61A V2    loco on 10.05 Perth"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    AwardLocoChoiceBonus(kV2, c.sameClass, c.m, "61A", "10.05 Perth");
    EXPECT_EQ(TakeShown(), (Texts{c.text}));
  }
  // With both at zero there is no bonus, so nothing is shown at all rather than a zero-point
  // message.
  AwardLocoChoiceBonus(kV2, 0, 0, "61A", "10.05 Perth");
  EXPECT_TRUE(TakeShown().empty());
}

// The 10.05 express from the Station to Perth, booked to a V2 of 63A that
// faces north, standing on platform 5. Public, for the setting-up lambdas
// of the table of cases.
class LeavingDepartureTest : public RulesTest {
 public:
  // The booked loco faces north (LocoFacing true) and stands on road 70, the departure's own road.
  // The departure is given that loco's diagram, which gives it that loco as its DepLoco; the
  // rebooking test below relies on this.
  LeavingDepartureTest() {
    booked = Loco(kV2, "63A");
    Locos.LocoFacing[booked] = true;
    Locos.LocoLocation.Write(booked) = 70;
    // 605 minutes is 10.05, the time in every message, and place 4 is Perth.
    d = Departure(4, 605, 14, 0, "Perth", Locos.LocoDiagram[booked]);
    Departures.DepRoad.Write(d) = 70;
  }
  // New locos face north like the booked one, so a case gets the facing penalty only if it turns a
  // loco round.
  int32_t NewLoco(uint8_t locoClass, const std::string& shed) {
    const int32_t loco = Loco(locoClass, shed);
    Locos.LocoFacing[loco] = true;
    return loco;
  }
  int32_t d = 0;
  int32_t booked = 0;
};

// Each case starts from the booked V2 on the Perth train, changes one thing, and lists the texts
// in the order they are shown. A loss for an unserviceable loco comes before the choice bonus,
// while facing and route losses come after it. A weaker loco earns no bonus at all, and a pilot is
// judged on its own, adding its own bonus or loss.
TEST_F(LeavingDepartureTest, EveryPenaltyAndBonusOfTheLocosProvided) {
  struct Locos2 {
    int32_t loco = 0;
    int32_t second = 0;
  };
  struct Case {
    const char* what;
    std::function<void(LeavingDepartureTest&, Locos2&)> setUp;
    Texts shown;
  };
  // Two points naming both shed and class fits AwardLocoChoiceBonus with sameClass 1 and a shed
  // match of 1, which LocoShedMatch gives a 63A loco booked to 63A for place 4.
  const std::string gain = "You gain 2 points for using 63A V2    loco on 10.05 Perth";
  // The starred destination keeps its star in the message. Glasgow, at place 28, lies south, so a
  // north-facing loco faces the wrong way there, yet Littleton S at the same place is exempt. Loco
  // 0 and loco 999 both show nothing.
  const Case cases[] = {
      {"the booked loco", [](auto&, auto&) {}, {gain}},
      {"an unserviceable loco",
       [](auto& t, auto&) { Locos.LocoCondition[t.booked] = lcNeedsCoal; },
       {"You lose 5 points for providing unserviceable loco for 10.05 Perth", gain}},
      {"facing the wrong way",
       [](auto& t, auto&) { Locos.LocoFacing[t.booked] = false; },
       {gain, "You lose 3 points for loco. facing wrong way on 10.05 Perth"}},
      {"a light engine may face either way",
       [](auto& t, auto&) {
         Locos.LocoFacing[t.booked] = false;
         Departures.DepType.Write(t.d) = 8;
       },
       {gain}},
      {"a star exempts from the facing rule",
       [](auto& t, auto&) {
         Locos.LocoFacing[t.booked] = false;
         Departures.DepDestName.Write(t.d) = "*Perth";
       },
       {"You gain 2 points for using 63A V2    loco on 10.05 *Perth"}},
      {"south to Glasgow facing north",
       [](auto& t, auto&) {
         Departures.DepToPlace.Write(t.d) = 28;
         Departures.DepDestName.Write(t.d) = "Glasgow";
       },
       {"You gain 2 points for using 63A V2    loco on 10.05 Glasgow",
        "You lose 3 points for loco. facing wrong way on 10.05 Glasgow"}},
      {"Littleton S is exempt",
       [](auto& t, auto&) {
         Departures.DepToPlace.Write(t.d) = 28;
         Departures.DepDestName.Write(t.d) = "Littleton S";
       },
       {"You gain 2 points for using 63A V2    loco on 10.05 Littleton S"}},
      {"a weaker loco",
       [](auto& t, auto& l) { l.loco = t.NewLoco(kV1, "63B"); },
       {"You lose 3 points for providing inadequate motive power for 10.05 Perth"}},
      {"a booked pilot not provided",
       [](auto& t, auto&) { Departures.DepPilot.Write(t.d) = t.NewLoco(kV1, "63A"); },
       {gain, "You lose 3 points for providing inadequate motive power for 10.05 Perth"}},
      {"barred from Crieff",
       [](auto& t, auto&) {
         Departures.DepToPlace.Write(t.d) = 6;
         Departures.DepDestName.Write(t.d) = "Crieff";
       },
       {"You gain 2 points for using 63A V2    loco on 10.05 Crieff",
        "You lose 3 points for loco. V2    not allowed to CR"}},
      {"an unserviceable pilot",
       [](auto& t, auto& l) {
         l.second = t.NewLoco(kV1, "63B");
         Locos.LocoCondition[l.second] = lcNeedsService;
       },
       {gain, "You lose 5 points for providing unserviceable pilot for 10.05 Perth"}},
      {"a pilot from a shed of the line",
       [](auto& t, auto& l) { l.second = t.NewLoco(kV1, "61A"); },
       {gain, "You gain 1 point for using 61A loco on 10.05 Perth"}},
      {"train loco and pilot barred from Port Monteith",
       [](auto& t, auto& l) {
         Departures.DepToPlace.Write(t.d) = 8;
         Departures.DepDestName.Write(t.d) = "Pt Menteith";
         l.second = t.NewLoco(kLM5, "63B");
       },
       {"You gain 2 points for using 63A V2    loco on 10.05 Pt Menteith",
        "You lose 3 points for loco. V2    not allowed to PM", "You lose 3 points for loco. LM 5  not allowed to PM"}},
      {"no loco at all", [](auto&, auto& l) { l.loco = 0; }, {}},
      {"no roster loco", [](auto&, auto& l) { l.loco = 999; }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The lambdas write straight into the global tables, so every field any case touches is put
    // back here before the next case. DepState must be dsLeaving again because judging leaves it
    // dsGone.
    Departures.DepToPlace.Write(d) = 4;
    Departures.DepDestName.Write(d) = "Perth";
    Departures.DepType.Write(d) = 0;
    Departures.DepPilot.Write(d) = 0;
    Departures.DepState.Write(d) = dsLeaving;
    Departures.DepRoad.Write(d) = 70;
    Locos.LocoCondition[booked] = lcFit;
    Locos.LocoFacing[booked] = true;
    Locos.LocoLocation.Write(booked) = 70;
    // l starts with the booked loco as train loco and no pilot; a case may replace either.
    Locos2 l{booked, 0};
    c.setUp(*this, l);
    JudgeDepartureMotivePower(d, l.loco, l.second);
    EXPECT_EQ(TakeShown(), c.shown);
    // In every case judging finishes the departure: its state becomes dsGone, its road 0, and a
    // booked loco that left with it gets location 0.
    EXPECT_EQ(Departures.DepState[d], dsGone);
    EXPECT_EQ(Departures.DepRoad[d], 0);
    if (l.loco == booked) {
      EXPECT_EQ(Locos.LocoLocation[booked], 0);
    }
  }
}

// Place 13 lies inside the layout, so a train to Cowpark Gds is judged only for power and route. A
// V1 that needs repair and faces the wrong way loses just the 3 points for inadequate power, earns
// no bonus, and is not moved off road 70.
TEST_F(LeavingDepartureTest, ALocalDepartureIsJudgedOnlyForPowerAndRouteAvailability) {
  Departures.DepToPlace.Write(d) = 13;
  Departures.DepDestName.Write(d) = "Cowpark Gds";
  const int32_t weak = NewLoco(kV1, "61A");
  Locos.LocoCondition[weak] = lcNeedsRepair;
  Locos.LocoFacing[weak] = false;
  Locos.LocoLocation.Write(weak) = 70;
  JudgeDepartureMotivePower(d, weak, 0);
  EXPECT_EQ(TakeShown(), (Texts{"You lose 3 points for providing inadequate motive power for 10.05 Cowpark Gds"}));
  EXPECT_EQ(Locos.LocoLocation[weak], 70);  // it stays on the layout
}

// A loco that brought the train in from Glasgow and carries on with it to Perth within the hour is
// only working it on, so it earns no choice bonus. Here 570 is 9.30, 35 minutes before 10.05.
TEST_F(LeavingDepartureTest, ALocoWorkingItsTrainOnEarnsNoChoiceBonus) {
  // It brought the train in from Glasgow (south, running north) at 9.30.
  const int32_t a = Arrival(28, 570, 14, 0, Locos.LocoDiagram[booked]);
  // Portion joins the arrival to the departure with state psReady, which makes the departure a
  // continuation of that arrival.
  Portion(a, 0, d, psReady);
  JudgeDepartureMotivePower(d, booked, 0);
  EXPECT_TRUE(TakeShown().empty());

  // More than an hour before, it counts as a choice again.
  Arrivals.ArrTime.Write(a) = 544;
  // The new time of 544 is 9.04, 61 minutes before 10.05 and so just over the hour. DepState is
  // reset because the previous judging left it dsGone.
  Departures.DepState.Write(d) = dsLeaving;
  JudgeDepartureMotivePower(d, booked, 0);
  EXPECT_EQ(TakeShown(), (Texts{"You gain 2 points for using 63A V2    loco on 10.05 Perth"}));

  // So it does when the train came in the other way.
  Arrivals.ArrTime.Write(a) = 570;
  // Coming from place 4, the train arrived from Perth, the way it now leaves, so it is no run-on.
  Arrivals.ArrFromPlace.Write(a) = 4;
  JudgeDepartureMotivePower(d, booked, 0);
  EXPECT_EQ(TakeShown().size(), 1u);
}

// used is a V2 like the booked loco but from 64A, and after it works the train the two swap their
// later workings. used's 11.40 goes to booked and booked's 13.20 goes to used. The 13.30, already
// leaving, keeps booked, and the 13.40 pilot turn passes from used to booked. spare is a further
// V2 of 63A on a diagram of its own.
TEST_F(LeavingDepartureTest, AnotherLocoOfTheBookedClassTakesOverTheBookedLocosWorkings) {
  const int32_t used = NewLoco(kV2, "64A");
  const int32_t usedsNext = Departure(4, 700, 14, 0, "Perth", Locos.LocoDiagram[used]);
  const int32_t bookedsNext = Departure(4, 800, 14, 0, "Perth", Locos.LocoDiagram[booked]);
  const int32_t alreadyLeaving = Departure(4, 810, 14, 0, "Perth", Locos.LocoDiagram[booked]);
  Departures.DepState.Write(alreadyLeaving) = dsLeaving;
  const int32_t asPilot = Departure(4, 820, 14, 0, "Perth");
  Departures.DepPilot.Write(asPilot) = used;
  const int32_t spare = NewLoco(kV2, "63A");
  Locos.LocoDiagram[spare] = 900;

  JudgeDepartureMotivePower(d, used, 0);
  EXPECT_EQ(Departures.DepLoco[usedsNext], booked);
  EXPECT_EQ(Departures.DepLoco[bookedsNext], used);
  EXPECT_EQ(Departures.DepLoco[alreadyLeaving], booked);
  EXPECT_EQ(Departures.DepPilot[asPilot], booked);
}

// Called directly with booked as its last argument, RebookLaterDepartures gives used's next
// working to booked and leaves booked's own working with it, so booked ends up with both.
TEST_F(LeavingDepartureTest, WithNoSpareLocoTheBookedLocoKeepsItsWorkings) {
  const int32_t used = NewLoco(kV2, "64A");
  const int32_t usedsNext = Departure(4, 700, 14, 0, "Perth", Locos.LocoDiagram[used]);
  const int32_t bookedsNext = Departure(4, 800, 14, 0, "Perth", Locos.LocoDiagram[booked]);
  RebookLaterDepartures(d, used, booked);
  EXPECT_EQ(Departures.DepLoco[usedsNext], booked);
  EXPECT_EQ(Departures.DepLoco[bookedsNext], booked);

  // With nothing booked, the used loco's workings go to the spare (none: 0).
  RebookLaterDepartures(d, booked, 0);
  EXPECT_EQ(Departures.DepLoco[usedsNext], 0);
}

// For type 4 the figures fit three free minutes: 7 late costs 4 points, 3 late costs nothing, and
// an allowance of 3 cuts 7 down to 1. Likewise 502 late costs 499, while 503 would cost 500 and
// shows nothing. Other types get other margins, and type 10 at 62 minutes late is not penalised at
// all.
TEST_F(LeavingDepartureTest, LatenessAtTheEdgeOfTheLayoutLessWhatTheTrainIsAllowed) {
  struct Case {
    uint8_t type;
    int32_t late;
    int32_t allowance;
    const char* text;  // nullptr: no penalty
  };
  const Case cases[] = {
      {4, 7, 0, "You lose 4 points for delaying departure of 10.05 Perth"},
      {4, 3, 0, nullptr},
      {4, 7, 3, "You lose 1 point for delaying departure of 10.05 Perth"},
      {5, 12, 0, "You lose 4 points for delaying departure of 10.05 Perth"},
      {9, 20, 0, "You lose 2 points for delaying departure of 10.05 Perth"},
      {12, 40, 0, "You lose 7 points for delaying departure of 10.05 Perth"},
      {10, 62, 0, nullptr},
      {11, 70, 0, "You lose 7 points for delaying departure of 10.05 Perth"},
      {4, 502, 0, "You lose 499 points for delaying departure of 10.05 Perth"},
      {4, 503, 0, nullptr},  // a penalty of 500 or more is a timetable mistake
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " late " + std::to_string(c.late));
    Departures.DepType.Write(d) = c.type;
    Departures.DepLateAllowance.Write(d) = c.allowance;
    // The clock is set to the due time of 605 plus the approach running time for the train's type,
    // plus the lateness of the case.
    Clock.GameTime = 605 + ApproachRunningTime(14, 4, c.type) + c.late;
    JudgeDepartureLateness(d, booked, 0);
    EXPECT_EQ(TakeShown(), c.text != nullptr ? Texts{c.text} : Texts{});
  }
}

// The arrival that forms the train was 30 minutes late, yet leaving with 5 minutes of lateness
// costs nothing and gains 4 points for time picked up.
TEST_F(LeavingDepartureTest, LatenessInheritedFromALateArrivalIsForgivenAndTimeRecoveredEarnsPoints) {
  const int32_t a = Arrival(28, 570, 14, 0, Locos.LocoDiagram[NewLoco(kV2, "64A")]);
  Portion(a, 0, d, psReady);
  Arrivals.ArrDelay.Write(a) = 30;
  Clock.GameTime = 605 + 6 + 5;
  JudgeDepartureLateness(d, booked, 0);
  EXPECT_EQ(TakeShown(), (Texts{"You gain 4 points for picking up lost time on 10.05 Perth"}));

  // The loco that brought it in late earns nothing for recovering.
  Arrivals.ArrLoco.Write(a) = booked;
  JudgeDepartureLateness(d, booked, 0);
  EXPECT_TRUE(TakeShown().empty());

  // Nor does a train of type 7 or above, but its lateness is still forgiven.
  Arrivals.ArrLoco.Write(a) = 0;
  Departures.DepType.Write(d) = 7;
  // Leaving 30 late matches the arrival's 30-minute delay, so with type 7 nothing is lost and
  // nothing is gained.
  Clock.GameTime = 605 + 6 + 30;
  JudgeDepartureLateness(d, booked, 0);
  EXPECT_TRUE(TakeShown().empty());
}

// Judging lateness also books the train loco onto DepReturnArrival and the pilot onto
// DepReturnArrival2, moving each loco to the loco position of its own arrival.
TEST_F(LeavingDepartureTest, TheLocosAreBookedOntoTheirReturnArrivals) {
  const int32_t back = Arrival(4, 900, 14, 0);
  const int32_t back2 = Arrival(4, 910, 14, 0);
  const int32_t pilot = NewLoco(kV1, "63A");
  Departures.DepReturnArrival.Write(d) = back;
  Departures.DepReturnArrival2.Write(d) = back2;
  Clock.GameTime = 605 + 6;
  JudgeDepartureLateness(d, booked, pilot);
  EXPECT_EQ(Arrivals.ArrLoco[back], booked);
  EXPECT_EQ(Locos.LocoLocation[booked], LocoOfArrivalLocation(back));
  EXPECT_EQ(Arrivals.ArrLoco[back2], pilot);
  EXPECT_EQ(Locos.LocoLocation[pilot], LocoOfArrivalLocation(back2));

  // A departure that left with no loco books none.
  const int32_t back3 = Arrival(4, 920, 14, 0);
  Departures.DepReturnArrival.Write(d) = back3;
  JudgeDepartureLateness(d, 0, 0);
  // An arrival made by the fixture holds 999 until a loco is booked onto it, so 999 here means
  // none was booked.
  EXPECT_EQ(Arrivals.ArrLoco[back3], 999);
}

// An arrival from Perth to the Station at 11.40 with no loco of its own yet.
class ReturnBookingTest : public RulesTest {
 protected:
  ReturnBookingTest() {
    loco = Loco(kV2);
    // The final 10 is the train type, the same type that ApproachRunningTime(14, 4, 10) is asked
    // about below.
    a = Arrival(4, 700, 14, 10);
  }
  int32_t loco = 0;
  int32_t a = 0;
};

TEST_F(ReturnBookingTest, TheArrivalCannotComeBeforeTheLocoCanBeBack) {
  // Out and back: 12 minutes of approach running plus 10 at the other end.
  Clock.GameTime = 690;
  ASSERT_EQ(ApproachRunningTime(14, 4, 10), 12);
  // The arrival's delay becomes the clock plus the out-and-back time, less its due time: 690 + 12
  // + 10 − 700 gives 12 minutes late.
  BookLocoOnReturnArrival(loco, a, 0);
  EXPECT_EQ(Arrivals.ArrDelay[a], 690 + 12 + 10 - 700);
  EXPECT_EQ(Arrivals.ArrLoco[a], loco);
  EXPECT_EQ(Locos.LocoLocation[loco], LocoOfArrivalLocation(a));

  // A very late departure makes its return at least 30 minutes less late.
  Clock.GameTime = 600;
  // Setting ArrLoco back to 999 makes the arrival read as having no loco again.
  Arrivals.ArrLoco.Write(a) = 999;
  // The last argument is how late the departure left. At 600 the loco could be back by 622, 78
  // minutes early. But a departure 70 minutes late gives a return 40 late, 30 less than 70.
  BookLocoOnReturnArrival(loco, a, 70);
  EXPECT_EQ(Arrivals.ArrDelay[a], 40);
}

// When the arrival already has a train loco, the newly booked loco is added as pilot, and its
// location becomes the arrival's second-loco position.
TEST_F(ReturnBookingTest, ALocoBookedOntoAnArrivalWithALocoComesBackAsItsPilot) {
  const int32_t other = Loco(kV2);
  Arrivals.ArrLoco.Write(a) = other;
  BookLocoOnReturnArrival(loco, a, 0);
  EXPECT_EQ(Arrivals.ArrLoco[a], other);
  EXPECT_EQ(Arrivals.ArrPilot[a], loco);
  EXPECT_EQ(Locos.LocoLocation[loco], SecondLocoOfArrivalLocation(a));
}

TEST_F(ReturnBookingTest, AnArrivalKeepsThePilotBookedFirst) {
  // Overwriting it would leave the first pilot with no way back.
  const int32_t other = Loco(kV2);
  const int32_t firstPilot = Loco(kV1);
  Arrivals.ArrLoco.Write(a) = other;
  BookLocoOnReturnArrival(firstPilot, a, 0);
  // The loco is placed as gone with departure 3 so the test can see that its location is left
  // alone when its booking is refused.
  Locos.LocoLocation.Write(loco) = GoneWithDepartureLocation(3);
  BookLocoOnReturnArrival(loco, a, 0);
  EXPECT_EQ(Arrivals.ArrPilot[a], firstPilot);
  EXPECT_EQ(Locos.LocoLocation[firstPilot], SecondLocoOfArrivalLocation(a));
  EXPECT_EQ(Locos.LocoLocation[loco], GoneWithDepartureLocation(3));
}

// Booking the loco that is already on the arrival does not also make it the pilot.
TEST_F(ReturnBookingTest, TheSameLocoBookedTwiceStaysTheTrainLoco) {
  BookLocoOnReturnArrival(loco, a, 0);
  BookLocoOnReturnArrival(loco, a, 0);
  EXPECT_EQ(Arrivals.ArrLoco[a], loco);
  EXPECT_EQ(Arrivals.ArrPilot[a], 0);
}

// Both 0 and 999 count as no loco, so neither is booked as train loco or as pilot.
TEST_F(ReturnBookingTest, NoLocoIsNeverBooked) {
  BookLocoOnReturnArrival(0, a, 0);
  BookLocoOnReturnArrival(999, a, 0);
  EXPECT_EQ(Arrivals.ArrLoco[a], 999);
  EXPECT_EQ(Arrivals.ArrPilot[a], 0);
}

// Once the loco is booked, the arrival at the head of place 4's freight queue is let in. It is put
// on road 1 as an arrival, and the loco's location becomes road 1 rather than a position on the
// arrival.
TEST_F(ReturnBookingTest, TheNextArrivalOfItsPlaceIsRescheduledAndAdmitted) {
  InitAllPlaceArrivals();
  Places.PlaceLastArrival[4] = a;
  Places.PlaceNextPassArrival[4] = 0;
  Places.PlaceNextFreightArrival[4] = a;
  Clock.GameTime = 690;
  BookLocoOnReturnArrival(loco, a, 0);
  // Perth's arrivals come in on road 1.
  EXPECT_EQ(Roads.RoadState[1], rsArrival);
  EXPECT_EQ(Roads.RoadOccupant[1], a);
  EXPECT_EQ(Locos.LocoLocation[loco], 1);
}

using LateArrivalTest = RulesTest;

// Arrivals have their own margins: type 4 gets two free minutes, so 10 late costs 8 and 2 late
// costs nothing. Unlike departures there is no cap, so 600 late costs 598. Other types are let off
// more: type 6 at 10 late costs 3, and type 11 at 120 late costs nothing.
TEST_F(LateArrivalTest, ALateArrivalIsPenalisedLessWhatItsTypeIsAllowed) {
  struct Case {
    uint8_t type;
    int32_t minutesLate;
    const char* text;  // nullptr: no penalty
  };
  const Case cases[] = {
      {4, 10, "You lose 8 points for delaying arrival of 10.00 from Perth"},
      {4, 2, nullptr},
      {6, 10, "You lose 3 points for delaying arrival of 10.00 from Perth"},
      {9, 40, "You lose 8 points for delaying arrival of 10.00 from Perth"},
      {12, 70, "You lose 8 points for delaying arrival of 10.00 from Perth"},
      {10, 130, "You lose 8 points for delaying arrival of 10.00 from Perth"},
      {11, 120, nullptr},
      {4, 600, "You lose 598 points for delaying arrival of 10.00 from Perth"},  // no upper limit here
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " late " + std::to_string(c.minutesLate));
    // Each case makes a fresh arrival, so no case's state carries into the next.
    const int32_t a = Arrival(4, 600, 14, c.type);
    PenaliseLateArrival(a, 600 + c.minutesLate);
    EXPECT_EQ(TakeShown(), c.text != nullptr ? Texts{c.text} : Texts{});
  }
}

// ArrDelay is lateness already expected. Due at 600 with 8 expected, arriving at 610 is only 2
// beyond that and costs nothing. An expected delay of −5 counts as none, so arriving at 605 costs
// 5 − 2 = 3.
TEST_F(LateArrivalTest, ExpectedLatenessIsNotPenalisedButEarlinessIsNoCredit) {
  const int32_t a = Arrival(4, 600, 14, 4);
  Arrivals.ArrDelay.Write(a) = 8;
  PenaliseLateArrival(a, 610);
  EXPECT_TRUE(TakeShown().empty());
  Arrivals.ArrDelay.Write(a) = -5;
  PenaliseLateArrival(a, 605);
  EXPECT_EQ(TakeShown(), (Texts{"You lose 3 points for delaying arrival of 10.00 from Perth"}));
}

// The forming departure is due at 610, ten minutes after the arrival's 600, so the 20-minute delay
// is charged to it and the arrival shows nothing. Moved to 611 it no longer counts, and the
// arrival loses 20 − 2 = 18.
TEST_F(LateArrivalTest, AnArrivalFormingADepartureDueWithinTenMinutesCountsAgainstThatDeparture) {
  const int32_t a = Arrival(4, 600, 14, 4);
  const int32_t d = Departure(28, 610, 14, 4, "Glasgow");
  Portion(a, 0, d, psNotArrived);
  PenaliseLateArrival(a, 620);
  EXPECT_TRUE(TakeShown().empty());
  Departures.DepTime.Write(d) = 611;
  PenaliseLateArrival(a, 620);
  EXPECT_EQ(TakeShown(), (Texts{"You lose 18 points for delaying arrival of 10.00 from Perth"}));
}

}  // namespace
