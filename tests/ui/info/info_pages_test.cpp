/*
 * Checks the info window's pages by painting them into a headless window and reading the painted
 * rows back. The fixture clears the shared info tables, binds the info window and its pages to a
 * recording modal window, and marks the display ready. Each test writes the game tables
 * (departures, arrivals, locos, roads, message history) directly. Show then sets the page and the
 * road or board it reads and reveals the form. Line, Lines and At read trimmed text and cell
 * colours from the recording. ShedDutyList is also called directly, to check the duty list a shed
 * page is built from.
 */
#include "ui/info/info_pages.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/rules/builders.h"
#include "core/rules/loco_slots.h"
#include "core/rules/rules_fixture.h"
#include "core/services/messages.h"
#include "core/services/settings.h"
#include "core/services/text_screen.h"
#include "core/services/time_texts.h"
#include "core/tables/game_state.h"
#include "platform/headless/headless_platform.h"
#include "ui/info/info_texts.h"
#include "ui/info/info_window.h"

namespace platform {
// Lets gtest print a Colour that fails a comparison as its red, green and blue values. It sits in
// the type's namespace so argument-dependent lookup finds it.
inline void PrintTo(const Colour& c, std::ostream* os) {
  *os << "(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ")";
}
}  // namespace platform

// Prints a shed duty as its departure index, with ", pilot" added only when the entry is flagged.
// The duty-list comparisons use it to show which entry differs.
inline void PrintTo(const TShedDuty& duty, std::ostream* os) {
  *os << "{" << duty.Departure << (duty.Pilot ? ", pilot}" : "}");
}

namespace {

using platform::headless::HeadlessModalWindow;

// Roads used here: DU entry (1), dd exit (2), STT turntable (25), SL2 shed
// road of Shore Road (39), SG2 goods siding (51), PL5 and PL3 platforms of
// the Station (70, 72), UL1 loop (105), BCO Burghmuir coaling spot (118),
// BL3 shed road (136), DY6 siding of the Down Yard (141).
constexpr int32_t kEntryDU = 1;
constexpr int32_t kExitDd = 2;
constexpr int32_t kTurntableSTT = 25;
constexpr int32_t kShedRoadSL2 = 39;
constexpr int32_t kGoodsSG2 = 51;
constexpr int32_t kPlatformPL5 = 70;
constexpr int32_t kPlatformPL3 = 72;
constexpr int32_t kShedRoadBL3 = 136;
constexpr int32_t kSidingDY6 = 141;

// The rules' fixture with the info window bound to a window double, the
// pages bound to it and the display ready: showing a page paints it through
// the window's own paint handler, 8 x 16 pixel cells.
class InfoPagesTest : public RulesTest {
 protected:
  // Reset comes before the bindings so that nothing bound by an earlier fixture survives. The
  // message history is emptied so the recent-messages page starts from nothing. The window is
  // bound before the pages are bound to it.
  InfoPagesTest() {
    Reset();
    ClearMessageHistory();
    BindInfoWindow(info);
    BindInfoPages();
    Loop.DisplayReady = true;
  }
  // Resetting again on teardown keeps the shared tables from carrying this fixture's window
  // binding into the next test, since the window is destroyed with the fixture.
  ~InfoPagesTest() override { Reset(); }

  // Assigns a default-constructed value to each of the four shared info structures: window, hooks,
  // texts and pages.
  static void Reset() {
    InfoWindow = TInfoWindow{};
    InfoWindowHooks = TInfoWindowHooks{};
    InfoTexts = TInfoTexts{};
    InfoPages = TInfoPages{};
  }

  // Page shown (its item already set) and painted, as at an opening.
  void Show(TInfoPage page, int32_t currentRoad = 0) {
    MoveCommand.CurrentRoad = currentRoad;
    // Clearing the record first means every row read afterwards comes from this showing alone.
    info.Recording().ClearRecord();
    InfoWindow.InfoPage = page;
    TGV47info::FormReveal();
  }

  // Rows come back with trailing blanks trimmed, so a blank row reads as the empty string.
  std::string Line(int32_t row) { return info.Recording().TrimmedRow(row); }
  // Both ends are inclusive, so Lines(1, 6) yields six rows.
  std::vector<std::string> Lines(int32_t first, int32_t last) {
    std::vector<std::string> lines;
    for (int32_t row = first; row <= last; ++row) lines.push_back(Line(row));
    return lines;
  }
  // The cell carries separate text and background colours, which tests compare with the colour
  // constants.
  const platform::headless::Cell& At(int32_t col, int32_t row) { return info.Recording().At(col, row); }

  // A loco of class locoClass (14: "LM 5 ") of shed 63A on road where.
  static int32_t LocoOn(int32_t where, uint8_t locoClass = 14, TLocoCondition condition = lcFit) {
    // The loco is placed and given its condition only; facing, slots and duties are left for each
    // test to set.
    const int32_t l = Loco(locoClass);
    Locos.LocoLocation.Write(l) = where;
    Locos.LocoCondition[l] = condition;
    return l;
  }

  // Returns the departure, so a booking can wrap the Departure call that creates it.
  static int32_t Booked(int32_t d, int32_t loco) {
    Departures.DepLoco.Write(d) = loco;
    return d;
  }

  // Recording window: besides the painted cells it reports the caption, the help context and how
  // many times it was shown.
  HeadlessModalWindow info;
};

// ------------------------------------------------------------ openers

TEST_F(InfoPagesTest, EachOpenerSetsItsItemAndShowsItsPageWithItsHelpContext) {
  // A time of 570 minutes is shown as 9.30 on every page below, and 660 as 11.00.
  const int32_t d = Departure(4, 570, 14, 0);
  const int32_t a = Arrival(4, 600, 14, 0);
  const int32_t l = LocoOn(kSidingDY6);
  struct Case {
    std::function<void()> open;
    TInfoPage page;
    int helpContext;
    const char* caption;
  };
  const Case cases[] = {
      {[&] { OpenDepartureDetails(d); }, ipDepartureDetails, 171, "Departure details "},
      {[&] { OpenArrivalDetails(a); }, ipArrivalDetails, 181, "Arrival details"},
      {[&] { OpenLocoLocation(l); }, ipLocoLocation, 211, "Loco location "},
      {[] { OpenRecentMessages(); }, ipRecentMessages, 225, "Recent messages "},
  };
  // Each opener runs on the same window in turn, so a case also proves that the next opener
  // replaces the previous page, context and caption.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    c.open();
    EXPECT_EQ(InfoWindow.InfoPage, c.page);
    EXPECT_EQ(info.HelpContext(), c.helpContext);
    EXPECT_EQ(info.Caption(), c.caption);
  }
  // One showing per opener: each opener reveals the window exactly once.
  EXPECT_EQ(info.Showings(), 4);
  // The recent-messages opener, run last, leaves the loco chosen by the loco-location opener in
  // place.
  EXPECT_EQ(InfoPages.InfoShownLoco, l);
  // Departures and arrivals share one item field, so whichever was opened last is what it holds.
  OpenDepartureDetails(d);
  EXPECT_EQ(InfoPages.InfoShownDepOrArr, d);
  OpenArrivalDetails(a);
  EXPECT_EQ(InfoPages.InfoShownDepOrArr, a);
}

TEST_F(InfoPagesTest, EveryPageClearsWhatThePreviousPageLeft) {
  // Three messages plus the heading reach row 4, so the next page has something to overwrite.
  for (int32_t i = 0; i < 3; ++i) AddToMessageHistory("Message " + std::to_string(i));
  Show(ipRecentMessages);
  ASSERT_NE(Line(4), "");
  // The empty goods siding writes only row 1. Rows 2 to 6 being blank and cell (1, 4) having a
  // black background show that the old text and colours were wiped, not merely painted over.
  Show(ipLocationContents, kGoodsSG2);
  EXPECT_EQ(Lines(1, 6), (std::vector<std::string>{" No train present", "", "", "", "", ""}));
  EXPECT_EQ(At(1, 4).back, kBlack);
}

// ---------------------------------------------------- departure details

TEST_F(InfoPagesTest, TheDepartureDetailsPageSaysWhereTheTrainStands) {
  struct Case {
    int32_t road;
    int32_t portions;
    TDepState state;
    const char* where;  // "" = no line
  };
  const Case cases[] = {
      {kPlatformPL3, 1, dsReady, "This departure is ready in platform PL3"},
      {kPlatformPL3, 2, dsScheduled, "This departure is part in platform PL3"},
      {kPlatformPL3, 2, dsFormed, "This departure is on hand in platform PL3"},
      {kSidingDY6, 2, dsReady, "This departure is ready in siding DY6"},
      {105, 1, dsScheduled, "This departure is on hand in UL1"},
      {kExitDd, 1, dsLeaving, "This departure is leaving via dd"},
      // On the approach of exit dd: it leaves by the line of entry DU.
      {ApproachEntryOf(kExitDd), 1, dsLeaving, "This departure is leaving via DU"},
      {ApproachEntryOf(kPlatformPL5), 1, dsReady, "This departure is approaching platform PL5"},
      {ApproachEntryOf(kSidingDY6), 1, dsReady, "This departure is approaching siding DY6"},
      {0, 1, dsScheduled, ""},
  };
  for (const Case& c : cases) {
    // Each case builds a fresh departure, so earlier cases' road and state settings cannot leak
    // into the line read here.
    SCOPED_TRACE(testing::Message() << "road " << c.road << " portions " << c.portions << " state " << int{c.state});
    const int32_t d = Departure(4, 570, 14, 0, "Perth");
    // Road, portion count and state together pick the phrase. With two portions in PL3, scheduled
    // gives "part" and formed gives "on hand". With one portion, scheduled in loop UL1 gives "on
    // hand". Ready gives "ready" whatever the count.
    Departures.DepRoad.Write(d) = c.road;
    Departures.DepPortionCount.Write(d) = c.portions;
    Departures.DepState.Write(d) = c.state;
    InfoPages.InfoShownDepOrArr = d;
    // Rows 2 to 4 hold the loco lines and are not checked here; only the departure line and the
    // place line around the blanks are fixed.
    Show(ipDepartureDetails);
    // Departure line, loco required and where it is, a blank line, then the place.
    EXPECT_EQ(Line(1), "  9.30 from Station (A) to Perth via PE");
    EXPECT_EQ(Line(5), "");
    EXPECT_EQ(Line(6), c.where);
    EXPECT_EQ(Line(7), "");
  }
}

TEST_F(InfoPagesTest, AGoodsTrainShowsTheMostPortionsItsLocoCanTake) {
  struct Case {
    uint8_t type;
    uint8_t locoClass;  // 0: no loco booked
    int32_t toPlace;
    const char* maximum;  // "" = no such line
  };
  const Case cases[] = {
      {10, 18, 27, "Maximum portions for this train: 12"},  // freight power 8: 13 capped
      {9, 14, 27, "Maximum portions for this train: 10"},   // power 5
      {12, 9, 27, "Maximum portions for this train:  7"},   // power 2
      {11, 0, 27, "Maximum portions for this train:  5"},   // no loco: the sentinel's class
      {12, 9, 20, "Maximum portions for this train: 12"},   // the Down Yard takes any length
      {12, 9, 15, "Maximum portions for this train: 12"},
      {12, 9, 26, "Maximum portions for this train: 12"},
      {8, 18, 27, ""},  // a light engine has no portions
      {0, 18, 27, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << int{c.type} << " class " << int{c.locoClass} << " to " << c.toPlace);
    // The first argument is the destination place. Places 20, 15 and 26 lift the cap to 12
    // whatever the loco's power.
    const int32_t d = Departure(c.toPlace, 570, 14, c.type, "Away");
    // With no booking the page works from the sentinel loco, which still yields a maximum of 5.
    if (c.locoClass != 0) Booked(d, LocoOn(kSidingDY6, c.locoClass));
    Departures.DepRoad.Write(d) = kPlatformPL3;
    Departures.DepState.Write(d) = dsReady;
    InfoPages.InfoShownDepOrArr = d;
    Show(ipDepartureDetails);
    // An empty expected text means the maximum line is absent, and then the place line moves up
    // from row 7 to row 6.
    const bool shown = *c.maximum != '\0';
    // The loco's line and where it is take rows 2 and 3 when one is booked;
    // an unbooked train reads the sentinel the same way.
    EXPECT_EQ(Line(5), c.maximum);
    EXPECT_EQ(Line(shown ? 7 : 6), "This departure is ready in platform PL3");
  }
}

TEST_F(InfoPagesTest, PartOfIsLeftOutOnTheDepartureDetailsPageOnly) {
  const int32_t d = Departure(4, 570, 14, 0, "Perth");
  Departures.DepPortionCount.Write(d) = 2;
  Departures.DepState.Write(d) = dsScheduled;
  Departures.DepRoad.Write(d) = kPlatformPL3;
  // Marking PL3 as holding this departure is what lets the contents page, shown next, find and
  // describe it.
  Roads.RoadState.Write(kPlatformPL3) = rsDeparture;
  Roads.RoadOccupant.Write(kPlatformPL3) = d;

  InfoPages.InfoShownDepOrArr = d;
  Show(ipDepartureDetails);
  EXPECT_EQ(Line(1), "  9.30 from Station (A) to Perth via PE");
  // The flag is false again once the details page has painted, so the later contents page prints
  // "part of".
  EXPECT_FALSE(InfoTexts.InfoHidePartOf);
  // After painting, the window's colours are back to white on black, so the next page starts from
  // the normal scheme.
  EXPECT_EQ(info.Recording().TextColour(), kWhite);
  EXPECT_EQ(info.Recording().BackColour(), kBlack);

  Show(ipLocationContents, kPlatformPL3);
  EXPECT_EQ(Line(1), " part of  9.30 from Station (A) to Perth via PE");
}

// ------------------------------------------------------ arrival details

TEST_F(InfoPagesTest, TheArrivalDetailsPageShowsTheTrainItsLocoAndAPilot) {
  const int32_t l = Loco(14);
  const int32_t pilot = Loco(21, "65J");
  // The pilot's facing is fixed before its tag is built, so the expected tag matches the one the
  // page paints.
  Locos.LocoFacing[pilot] = false;
  struct Case {
    int32_t from;
    uint8_t type;
    int32_t coaches;
    int32_t loco;
    int32_t pilot;
    std::vector<std::string> rows;  // rows 2 to 5
  };
  // Built with the same marker, number and suffix as the page uses, so the comparison needs no
  // decoding of the marker.
  const std::string tag = "\xA6" + Locos.LocoNumber[pilot] + "a";
  const std::string ecs = "   ECS to carriage sidings";
  // Coaches are shown in a two-character field after the type letter: 6 reads "A 6" and 12 reads
  // "A12". A pilot of 0 or kNoLocoYet gives no pilot line, so the ECS line moves up to row 4.
  const std::vector<Case> cases = {
      {27, 0, 6, l, 0, {"  9.30 at Station from Perth (A 6)", "    61000  LM 5   63A", ecs, ""}},
      // Freight, and a passenger train with no coaches: two blanks.
      {27, 10, 4, l, kNoLocoYet, {"  9.30 at Station from Perth (K  )", "    61000  LM 5   63A", ecs, ""}},
      {27,
       3,
       0,
       kNoLocoYet,
       0,
       {"  9.30 at Station from Perth (R  )", "    Outbound working not yet departed", ecs, ""}},
      {27,
       0,
       12,
       l,
       pilot,
       {"  9.30 at Station from Perth (A12)", "    61000  LM 5   63A", "   with pilot  " + tag + "  B1    65J", ecs}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows[0] + " / " + c.rows[1]);
    // A fresh arrival per case; only coaches, loco and pilot change, so the differing rows come
    // from those three fields alone.
    const int32_t a = Arrival(c.from, 570, 14, c.type);
    Arrivals.ArrCoaches.Write(a) = c.coaches;
    Arrivals.ArrLoco.Write(a) = c.loco;
    Arrivals.ArrPilot.Write(a) = c.pilot;
    InfoPages.InfoShownDepOrArr = a;
    Show(ipArrivalDetails);
    EXPECT_EQ(Line(1), "");
    EXPECT_EQ(Lines(2, 5), c.rows);
    EXPECT_EQ(Line(6), "");
  }
  // The pilot's tag and the blanks around it are on navy, its class not.
  EXPECT_EQ(At(15, 4).back, kNavy);
  EXPECT_EQ(At(23, 4).back, kNavy);
  EXPECT_EQ(At(24, 4).back, kBlack);
}

TEST_F(InfoPagesTest, ALocoComingFromInvernessOrPerthIsTurnedToFaceSouthByTheArrivalPage) {
  struct Case {
    int32_t from;
    bool facingAfter;
  };
  // Every case starts a fresh loco facing true. Origins 1 and 4 turn it round; origins 27 and 11
  // leave it as it was.
  const Case cases[] = {{1, false}, {4, false}, {27, true}, {11, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    const int32_t l = Loco(14);
    Locos.LocoFacing[l] = true;
    const int32_t a = Arrival(c.from, 570, 14, 0);
    Arrivals.ArrLoco.Write(a) = l;
    InfoPages.InfoShownDepOrArr = a;
    // Showing the arrival page writes the loco's facing, so painting this page is not free of side
    // effects on the loco table.
    Show(ipArrivalDetails);
    EXPECT_EQ(Locos.LocoFacing[l], c.facingAfter);
  }
}

TEST_F(InfoPagesTest, TheArrivalPageSaysWhatTheTrainBecomes) {
  const int32_t l = Loco(14);
  // Light engine, forming nothing.
  const int32_t light = Arrival(27, 570, 14, 8);
  Arrivals.ArrLoco.Write(light) = l;
  // Wholly forming a departure that its own loco works.
  const int32_t through = Arrival(27, 580, 14, 0);
  Arrivals.ArrLoco.Write(through) = l;
  const int32_t onward = Booked(Departure(4, 620, 14, 0, "Perth"), l);
  // One portion of 6 coaches links the arrival to a departure worked by the arrival's own loco.
  // That is the case the page marks as working through.
  Portion(through, 0, onward, psNotArrived, 6);
  // Portions for two departures.
  const int32_t split = Arrival(27, 590, 14, 0);
  Arrivals.ArrLoco.Write(split) = l;
  const int32_t first = Departure(4, 630, 14, 0, "Dundee");
  const int32_t second = Departure(4, 640, 14, 0, "Aberdeen");
  // Two portions of 3 coaches to two departures, neither booked to the loco, give one "(3)" line
  // per departure and no working-through line.
  Portion(split, 0, first, psNotArrived, 3);
  Portion(split, 0, second, psNotArrived, 3);

  struct Case {
    int32_t arrival;
    std::vector<std::string> rows;  // from row 4
  };
  const std::vector<Case> cases = {
      {light, {"   Light engine", ""}},
      {through, {"   Becomes", "   10.20 from Station (A) to Perth via PE", "       Loco works through", ""}},
      {split, {"   Becomes", "     (3) 10.30 to Dundee via PE", "     (3) 10.40 to Aberdeen via PE", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arrival);
    InfoPages.InfoShownDepOrArr = c.arrival;
    Show(ipArrivalDetails);
    // Each case checks one row beyond its text, so a leftover line from the previous case would be
    // caught.
    EXPECT_EQ(Lines(4, 3 + static_cast<int32_t>(c.rows.size())), c.rows);
  }
}

// ----------------------------------------------------- locos in location

TEST_F(InfoPagesTest, TheLocosPageListsEachLocoWithItsDutiesAndWhatItStillNeeds) {
  const int32_t fit = LocoOn(kGoodsSG2);
  const int32_t coal = LocoOn(kGoodsSG2, 21, lcNeedsCoal);
  Locos.LocoFacing[fit] = true;
  Locos.LocoFacing[coal] = true;
  // Slots 1 and 3 are filled and slot 2 left empty. The listing follows slot order and skips the
  // gap.
  Roads.RoadLocoSlots.Write(kGoodsSG2)[1] = fit;
  Roads.RoadLocoSlots.Write(kGoodsSG2)[3] = coal;
  // A trip to the Down Yard and back: the duty after it takes a line of its own.
  Booked(Departure(20, 660, 14, 0, "Down Yard"), fit);
  Booked(Departure(4, 720, 14, 0, "Perth"), fit);

  Show(ipLocosInLocation, kGoodsSG2);
  EXPECT_EQ(info.Caption(), "Locos in location SG2");
  const std::string fitTag = "\xA5" + Locos.LocoNumber[fit] + "a";
  const std::string coalTag = "\xA5" + Locos.LocoNumber[coal] + "c";
  EXPECT_EQ(Lines(1, 6), (std::vector<std::string>{
                             "",
                             " " + fitTag + " LM 5  63A   Next duty: 11.00 from Station to Down Yard",
                             "                     and then: 12p00 from Station to Perth",
                             " " + coalTag + " B1    63A   No further scheduled duty today",
                             "                    needs coal",
                             "",
                         }));

  // Hiding loco data removes the duty text but keeps the condition line under the coal loco.
  Settings.HideLocoData = true;
  Show(ipLocosInLocation, kGoodsSG2);
  EXPECT_EQ(Lines(2, 4), (std::vector<std::string>{" " + fitTag + " LM 5  63A", " " + coalTag + " B1    63A",
                                                   "                    needs coal"}));
}

TEST_F(InfoPagesTest, LocosStillOnTheirWayInAreReadFromTheApproachWithoutTheirCondition) {
  const int32_t standing = LocoOn(kGoodsSG2);
  // The coming loco needs coal, yet none of the cases shows a "needs coal" line, because a loco on
  // the approach is listed without its condition.
  const int32_t coming = LocoOn(ApproachEntryOf(kGoodsSG2), 14, lcNeedsCoal);
  Locos.LocoFacing[standing] = Locos.LocoFacing[coming] = true;
  Roads.RoadLocoSlots.Write(kGoodsSG2)[1] = standing;
  Roads.RoadLocoSlots.Write(ApproachEntryOf(kGoodsSG2))[4] = coming;
  const std::string standingLine =
      " \xA5" + Locos.LocoNumber[standing] + "a LM 5  63A   No further scheduled duty today";
  const std::string comingLine = " \xA5" + Locos.LocoNumber[coming] + "c LM 5  63A   No further scheduled duty today";
  struct Case {
    TRoadState state;
    std::vector<std::string> rows;  // rows 2 and 3
  };
  const std::vector<Case> cases = {
      {rsApproaching, {comingLine, ""}},
      {rsLocoArriving, {comingLine, ""}},
      {rsVacating, {standingLine, ""}},
      {rsStock, {standingLine, ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.state});
    // The road's own state decides which slots are read. Approaching and loco-arriving read the
    // approach road; vacating and stock read the road itself.
    Roads.RoadState.Write(kGoodsSG2) = c.state;
    Show(ipLocosInLocation, kGoodsSG2);
    EXPECT_EQ(Lines(2, 3), c.rows);
  }
}

TEST_F(InfoPagesTest, AnEntryRoadSlotWithNoFixedLocoYetIsSkippedLikeAnEmptySlot) {
  const int32_t l = LocoOn(kEntryDU);
  Locos.LocoFacing[l] = true;
  // Slot 1 holds the no-loco marker and slot 2 the real loco. The marker is passed over, so the
  // real loco takes row 2 and nothing follows.
  Roads.RoadLocoSlots.Write(kEntryDU)[1] = kNoLocoYet;
  Roads.RoadLocoSlots.Write(kEntryDU)[2] = l;
  Show(ipLocosInLocation, kEntryDU);
  EXPECT_EQ(Line(2), " \xA5" + Locos.LocoNumber[l] + "a LM 5  63A   No further scheduled duty today");
  EXPECT_EQ(Line(3), "");
}

TEST_F(InfoPagesTest, ARoadWithNoEngineSaysSoOnThePage) {
  // An empty siding, and an entry road whose train has no fixed engine yet.
  Roads.RoadLocoSlots.Write(kEntryDU)[1] = kNoLocoYet;
  for (const int32_t road : {kGoodsSG2, kEntryDU}) {
    SCOPED_TRACE(Roads.RoadCode[road]);
    Show(ipLocosInLocation, road);
    EXPECT_EQ(Lines(1, 3), (std::vector<std::string>{"", " No engine present", ""}));
  }
}

// -------------------------------------------------------- road contents

TEST_F(InfoPagesTest, TheContentsCaptionGivesTheCapacityOfPlatformsLoopsAndSidings) {
  struct Case {
    int32_t road;
    const char* caption;
  };
  // Platforms and loops give 14, and the goods siding gives 4 in a two-character field. Shed
  // roads, the turntable and the entry road give no capacity. Short road codes are padded, as "DU
  // " shows.
  const Case cases[] = {
      {kPlatformPL3, "Contents of location PL3 (from left to right) Capacity is 14"},
      {105, "Contents of location UL1 (from left to right) Capacity is 14"},
      {kGoodsSG2, "Contents of location SG2 (from left to right) Capacity is  4"},
      {kShedRoadSL2, "Contents of location SL2 (from left to right) "},
      {kTurntableSTT, "Contents of location STT (from left to right) "},
      {kEntryDU, "Contents of location DU  (from left to right) "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.road);
    Show(ipLocationContents, c.road);
    EXPECT_EQ(info.Caption(), c.caption);
  }
}

TEST_F(InfoPagesTest, TheContentsPageDescribesTheRoadByItsState) {
  const int32_t d = Departure(4, 570, 14, 0, "Perth");
  // The group just added is the last in the table, so its index equals the table's count.
  AddTraffic(20, "Dow1", "    ", 3, 0);
  const int32_t t = TrafficGroups.TrafficCount;
  TrafficGroups.TrafficWorkTimer.Write(t) = -1;
  struct Case {
    int32_t road;
    TRoadState state;
    int32_t occupant;
    int32_t timer;
    const char* first;
  };
  // A negative occupant names traffic group -occupant: -t reads the group added above. The
  // colliery timer picks the text: 0 gives waiting, 199 gives loading, and 200 gives preparing.
  const Case cases[] = {
      {kGoodsSG2, rsEmpty, 0, 0, " No train present"},
      {kTurntableSTT, rsTurning, 0, 5, " No train present"},
      // Turning on any other road is a train whose loco is being turned.
      {kPlatformPL3, rsTurning, d, 5, "  9.30 from Station (A) to Perth via PE"},
      {kPlatformPL3, rsJoinedDeparture, d, 0, "  9.30 from Station (A) to Perth via PE"},
      {kGoodsSG2, rsCollieryLoading, 0, 0, " Waiting for empties"},
      {kGoodsSG2, rsCollieryLoading, 0, 199, " Coal loading"},
      {kGoodsSG2, rsCollieryLoading, 0, 200, " Preparing to load"},
      {kGoodsSG2, rsThroughMove, 0, 0, " Through movement"},
      {kGoodsSG2, rsTrafficWork, t, 0, " General en route to Down Yard"},
      {kGoodsSG2, rsTrafficWork, -t, 0, " General en route to Down Yard"},
      // A departure's place holding a negative occupant is that traffic's work.
      {kGoodsSG2, rsDeparture, -t, 0, " General en route to Down Yard"},
      {kPlatformPL3, rsJoinedDeparture, -t, 0, " General en route to Down Yard"},
      {kGoodsSG2, rsLocoChangingEnds, 0, 0, " Train type 9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "road " << c.road << " state " << int{c.state});
    // The road's state, occupant and timer are all rewritten in every case, so no earlier case's
    // values remain.
    Roads.RoadState.Write(c.road) = c.state;
    Roads.RoadOccupant.Write(c.road) = c.occupant;
    Roads.RoadTimer.Write(c.road) = c.timer;
    Show(ipLocationContents, c.road);
    EXPECT_EQ(Line(1), c.first);
    // A departure-like state holding traffic work must not read a coach total from the departure
    // table.
    if (c.occupant < 0) {
      EXPECT_EQ(Line(3), "");  // no coach total read from a departure
    }
  }
}

TEST_F(InfoPagesTest, WhatIsOnItsWayInIsReadFromTheApproachEntry) {
  const int32_t coming = Departure(4, 570, 14, 0, "Perth");
  const int32_t staying = Departure(4, 600, 14, 0, "Dundee");
  const int32_t approach = ApproachEntryOf(kPlatformPL3);
  Roads.RoadState.Write(approach) = rsDeparture;
  // The approach holds the departure on its way in, while the platform's own occupant is a
  // different departure. That way the line read shows which of the two the page used.
  Roads.RoadOccupant.Write(approach) = coming;
  Roads.RoadOccupant.Write(kPlatformPL3) = staying;
  struct Case {
    TRoadState state;
    const char* first;
  };
  const Case cases[] = {
      {rsApproaching, "  9.30 from Station (A) to Perth via PE"},
      // Locos come or go: the parked state, the road's own occupant.
      {rsLocoArriving, " 10.00 from Station (A) to Dundee via PE"},
      {rsVacating, " 10.00 from Station (A) to Dundee via PE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.state});
    Roads.RoadState.Write(kPlatformPL3) = c.state;
    Show(ipLocationContents, kPlatformPL3);
    EXPECT_EQ(Line(1), c.first);
  }
}

TEST_F(InfoPagesTest, AStandingArrivalSaysWhenItIsReadyAndWhatItBecomes) {
  // Destination 27 and origin name "Larbert" set what row 1 shows; the other arguments only fill
  // the arrival record.
  const int32_t a = Arrival(27, 570, 14, 0, 999, "Larbert");
  Arrivals.ArrCoaches.Write(a) = 6;
  const int32_t d = Departure(4, 620, 14, 0, "Perth");
  Departures.DepLoad.Write(d) = 6;
  // A portion awaiting work of all 6 coaches makes the standing arrival become the 10.20
  // departure, 620 minutes.
  Portion(a, 0, d, psAwaitingWork, 6);
  Roads.RoadState.Write(kPlatformPL3) = rsArrival;
  Roads.RoadOccupant.Write(kPlatformPL3) = a;
  struct Case {
    int32_t timer;
    int32_t atPlace;
    std::vector<std::string> rows;  // rows 1 to 4
  };
  // A timer of 4 reads 2 minutes and 3 reads 1 minute, with the singular. At 0 the readiness line
  // is dropped, and the later lines move up a row.
  const std::vector<Case> cases = {
      {4,
       14,
       {"  9.30 at Station from Larbert (A 6)", "         Will be ready in 2 minutes", "   Becomes",
        "   10.20 from Station (A 6) to Perth via PE"}},
      {3,
       14,
       {"  9.30 at Station from Larbert (A 6)", "         Will be ready in 1 minute", "   Becomes",
        "   10.20 from Station (A 6) to Perth via PE"}},
      {0,
       14,
       {"  9.30 at Station from Larbert (A 6)", "   Becomes", "   10.20 from Station (A 6) to Perth via PE", ""}},
      // Booked to another place: no readiness to tell.
      {4,
       20,
       {"  9.30 at Down Yard from Larbert (A 6)", "   Becomes", "   10.20 from Station (A 6) to Perth via PE", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "timer " << c.timer << " at " << c.atPlace);
    Roads.RoadTimer.Write(kPlatformPL3) = c.timer;
    // Place 14 is shown as Station. At place 20 the arrival is shown at the Down Yard, and no
    // readiness is given.
    Arrivals.ArrAtPlace.Write(a) = c.atPlace;
    Show(ipLocationContents, kPlatformPL3);
    EXPECT_EQ(Lines(1, 4), c.rows);
  }
  // The coaches are the total, two lines below the last.
  EXPECT_EQ(Line(6), " Total length (coaches)  6, capacity (coaches) 14");
}

TEST_F(InfoPagesTest, ALightEngineArrivalOrOneFormingNoTrainShowsItsPortions) {
  // Type 8 shows as "(L)" and type 10 as "(K)", neither with a coach count.
  const int32_t light = Arrival(27, 570, 14, 8, 999, "Larbert");
  const int32_t goods = Arrival(27, 580, 14, 10, 999, "Larbert");
  const int32_t yard = Departure(20, 700, 14, 10, "Down Yard");
  const int32_t other = Departure(27, 710, 14, 10, "Larbert");
  // The goods arrival splits 3 and 2 wagons between two departures. The page lists the departures
  // without the portion sizes.
  Portion(goods, 0, yard, psAwaitingWork, 3);
  Portion(goods, 0, other, psAwaitingWork, 2);
  struct Case {
    int32_t arrival;
    std::vector<std::string> rows;
  };
  const std::vector<Case> cases = {
      {light, {"  9.30 at Station from Larbert (L)", "   Light engine", "", ""}},
      {goods,
       {"  9.40 at Station from Larbert (K)", "   Becomes", "   11.40 from Station to Down Yard",
        "   11.50 from Station to Larbert via LA"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arrival);
    Roads.RoadState.Write(kPlatformPL3) = rsArrival;
    Roads.RoadOccupant.Write(kPlatformPL3) = c.arrival;
    Show(ipLocationContents, kPlatformPL3);
    EXPECT_EQ(Lines(1, 4), c.rows);
    EXPECT_EQ(Line(6), "");  // freight counts no coaches
  }
}

TEST_F(InfoPagesTest, ASecondOccupantFollowsAfterABlankLineAndTheTotalAddsUp) {
  const int32_t front = Departure(4, 570, 14, 0, "Perth");
  Departures.DepLoad.Write(front) = 5;
  // The front departure has no loco booked, yet still takes its line and the loco's two, so the
  // back one starts on row 6.
  Departures.DepLoco.Write(front) = 0;
  const int32_t back = Departure(4, 600, 14, 0, "Dundee");
  Departures.DepLoad.Write(back) = 4;
  Roads.RoadState.Write(kPlatformPL3) = rsDeparture;
  Roads.RoadOccupant.Write(kPlatformPL3) = front;
  Roads.RoadState2.Write(kPlatformPL3) = rsJoinedDeparture;
  Roads.RoadOccupant2.Write(kPlatformPL3) = back;
  Show(ipLocationContents, kPlatformPL3);
  // Each departure takes its line and the loco's two, ending on row 4.
  EXPECT_EQ(Line(1), "  9.30 from Station (A 5) to Perth via PE");
  EXPECT_EQ(Line(6), " 10.00 from Station (A 4) to Dundee via PE");
  // 5 + 4 = 9 coaches from both departures, against the platform's 14.
  EXPECT_EQ(Line(11), " Total length (coaches)  9, capacity (coaches) 14");

  struct Case {
    TRoadState second;
    int32_t occupant;
    const char* line;
    int32_t totalRow;
  };
  AddTraffic(14, "Sta1", "    ", 0, 0);
  // A stock portion of 3 owned by the traffic group just added; it has no arrival and no
  // departure.
  const int32_t stock = Portion(0, TrafficGroups.TrafficCount, 0, psAwaitingWork, 3);
  // Stock behind the front departure puts the total on row 9, and an arrival as second occupant
  // puts it on row 8.
  const Case cases[] = {
      {rsStock, stock, "  ( 3) Empty stock", 9},
      {rsArrival, 1, " Train type 2", 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.second});
    Roads.RoadState2.Write(kPlatformPL3) = c.second;
    Roads.RoadOccupant2.Write(kPlatformPL3) = c.occupant;
    Show(ipLocationContents, kPlatformPL3);
    EXPECT_EQ(Line(6), c.line);
    // Only the front departure's coaches: stock behind it is not counted.
    EXPECT_EQ(Line(c.totalRow), " Total length (coaches)  5, capacity (coaches) 14");
  }
}

TEST_F(InfoPagesTest, StockOnARoadIsCountedByItsCoachesAndAGoodsTrainByNone) {
  const int32_t d = Departure(4, 570, 14, 0, "Perth");
  // Two ready portions of 4 and 3 coaches for one departure, each listed with its own count and
  // "part of".
  const int32_t p1 = Portion(0, 0, d, psReady, 4);
  const int32_t p2 = Portion(0, 0, d, psReady, 3);
  Stock(kSidingDY6, {p1, p2});
  Show(ipLocationContents, kSidingDY6);
  EXPECT_EQ(Lines(1, 2),
            (std::vector<std::string>{" (4) part of  9.30 to Perth via PE", " (3) part of  9.30 to Perth via PE"}));
  // 4 + 3 = 7 coaches against the siding's capacity of 10.
  EXPECT_EQ(Line(5), " Total length (coaches)  7, capacity (coaches) 10");

  // A goods train's load of 99 asks for a banker; it is no length.
  const int32_t goods = Departure(27, 600, 14, 10, "Larbert");
  // The departure is made the occupant of SG2 so the page has to read its load. Type 10 then keeps
  // that load out of any total.
  Departures.DepLoad.Write(goods) = 99;
  Roads.RoadState.Write(kGoodsSG2) = rsDeparture;
  Roads.RoadOccupant.Write(kGoodsSG2) = goods;
  Show(ipLocationContents, kGoodsSG2);
  // Scanned over all 28 rows so that a total line anywhere on the page would fail.
  for (int32_t row = 1; row <= 28; ++row) {
    EXPECT_EQ(Line(row).find("Total length"), std::string::npos) << "row " << row;
  }
}

// ---------------------------------------------------------- loco location

TEST_F(InfoPagesTest, TheLocoLocationPageSaysWhereTheLocoIsAndItsNextDuty) {
  const int32_t l = LocoOn(kPlatformPL5);
  Locos.LocoFacing[l] = true;
  Booked(Departure(4, 660, 14, 0, "Perth"), l);
  InfoPages.InfoShownLoco = l;
  Show(ipLocoLocation);
  // The summary shows PL5 as "(North)" for a loco facing true. The loco's duty at 660 follows as
  // its next duty.
  const std::string summary = "\xA5" + Locos.LocoNumber[l] + "a LM 5  63A  is in PL5 (North)";
  EXPECT_EQ(Lines(1, 6),
            (std::vector<std::string>{"", summary, "", "", " Next duty: 11.00 from Station to Perth", ""}));

  // Hiding loco data leaves the summary but blanks the next-duty row.
  Settings.HideLocoData = true;
  Show(ipLocoLocation);
  EXPECT_EQ(Lines(2, 5), (std::vector<std::string>{summary, "", "", ""}));
}

// --------------------------------------------------------- recent messages

TEST_F(InfoPagesTest, WithNoMessageYetThePageSaysSo) {
  Show(ipRecentMessages);
  EXPECT_EQ(info.Caption(), "Recent messages ");
  // The text sits on row 2, between blank rows, with no heading.
  EXPECT_EQ(Lines(1, 4), (std::vector<std::string>{"", "No messages recorded", "", ""}));
}

TEST_F(InfoPagesTest, MessagesAreListedOldestFirstUnderAHighlightedHeading) {
  // Seventeen messages: the first has been overwritten by the last.
  for (int32_t i = 1; i <= 17; ++i) {
    Clock.GameTime = 600 + i;
    AddToMessageHistory("Message " + std::to_string(i));
  }
  Show(ipRecentMessages);
  EXPECT_EQ(Line(2), "Time   Message");
  // The heading is painted in the highlighted text colour; messages from row 4 on are painted
  // white.
  EXPECT_EQ(At(1, 2).text, info.Recording().HighlightedTextColour());
  EXPECT_EQ(At(1, 4).text, kWhite);
  std::vector<std::string> expected;
  // Oldest surviving first: message 2 on row 4 through message 17 on row 19, then a blank row 20.
  for (int32_t i = 2; i <= 17; ++i) {
    expected.push_back(FormatTimetableTime(600 + i, 5) + "  Message " + std::to_string(i));
  }
  expected.push_back("");
  EXPECT_EQ(Lines(4, 20), expected);
  EXPECT_EQ(Line(3), "");
}

TEST_F(InfoPagesTest, ALongMessageIsSplitAtItsLastBlankWithinSixtyCharacters) {
  const std::string sixty(60, 'x');
  struct Case {
    std::string text;
    std::vector<std::string> rows;
  };
  // Time 600 is printed as "10.00", and continuation lines are indented by seven blanks to sit
  // under the text. A blank at position 51 splits there. In the two-blank case the blank at 61
  // lies past 60, so the split falls at 21. With no blank, the first line holds the time alone and
  // the second takes the first 60 characters.
  const std::vector<Case> cases = {
      {sixty, {"10.00  " + sixty, ""}},
      {std::string(50, 'a') + " " + std::string(20, 'b'),
       {"10.00  " + std::string(50, 'a'), "       " + std::string(20, 'b')}},
      // A blank at position 60 still splits there; one at 61 does not.
      {std::string(59, 'a') + " " + std::string(5, 'b'), {"10.00  " + std::string(59, 'a'), "       bbbbb"}},
      {std::string(20, 'a') + " " + std::string(39, 'a') + " b",
       {"10.00  " + std::string(20, 'a'), "       " + std::string(39, 'a') + " b"}},
      // No blank at all: an empty first line, the second from the start, cut at 60.
      {std::string(100, 'z'), {"10.00", "       " + std::string(60, 'z')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Each case starts from an empty history so its entry lands alone on rows 4 and 5.
    ClearMessageHistory();
    Clock.GameTime = 600;
    AddToMessageHistory(c.text);
    Show(ipRecentMessages);
    EXPECT_EQ(Lines(4, 5), c.rows);
    EXPECT_EQ(Line(6), "");
  }
}

TEST_F(InfoPagesTest, SixteenLongMessagesFillTwentyLinesWithTheTenOldest) {
  for (int32_t i = 1; i <= 16; ++i) {
    Clock.GameTime = 600 + i;
    // "Message 01 " is 11 characters, so each text is 11 + 58 = 69. The last blank within 60 is at
    // position 11, splitting every entry into two lines.
    AddToMessageHistory("Message " + std::string(i < 10 ? "0" : "") + std::to_string(i) + " " + std::string(58, 'm'));
  }
  ASSERT_EQ(MessageHistory.MessageHistoryText[1].size(), 69u);
  Show(ipRecentMessages);
  for (int32_t i = 1; i <= 10; ++i) {
    SCOPED_TRACE(i);
    // Entry i takes rows 2 + 2i and 3 + 2i. Ten entries fill rows 4 to 23.
    EXPECT_EQ(Line(2 + 2 * i),
              FormatTimetableTime(600 + i, 5) + "  Message " + (i < 10 ? "0" : "") + std::to_string(i));
    EXPECT_EQ(Line(3 + 2 * i), "       " + std::string(58, 'm'));
  }
  // The eleventh entry would pass the twenty lines, so rows 24 and 25 stay empty.
  EXPECT_EQ(Line(24), "");
  EXPECT_EQ(Line(25), "");
}

TEST_F(InfoPagesTest, EmptyEntriesAreSkippedAndAnEntryThatWouldPassTwentyLinesWaits) {
  // Nine two-line entries, a short one, a long one and a short one: with
  // all of them the long one would need lines 20 and 21.
  for (int32_t i = 1; i <= 9; ++i) {
    Clock.GameTime = 600 + i;
    AddToMessageHistory("Long " + std::to_string(i) + " " + std::string(60, 'm'));
  }
  Clock.GameTime = 610;
  AddToMessageHistory("Short");
  Clock.GameTime = 611;
  AddToMessageHistory("Late " + std::string(60, 'n'));
  Clock.GameTime = 612;
  AddToMessageHistory("Last");
  // An emptied entry between them.
  MessageHistory.MessageHistoryTime[2] = -1;
  Show(ipRecentMessages);
  EXPECT_EQ(Line(4), FormatTimetableTime(601, 5) + "  Long 1");
  EXPECT_EQ(Line(6), FormatTimetableTime(603, 5) + "  Long 3");
  // Eight long (16 lines), "Short" (17), the long "Late" (19) and "Last" (20).
  EXPECT_EQ(Line(20), FormatTimetableTime(610, 5) + "  Short");
  EXPECT_EQ(Line(21), FormatTimetableTime(611, 5) + "  Late");
  EXPECT_EQ(Line(23), FormatTimetableTime(612, 5) + "  Last");

  // With entry 2 restored, nine long entries take rows 4 to 21.
  MessageHistory.MessageHistoryTime[2] = 602;
  Show(ipRecentMessages);
  // Nine long (18 lines) and "Short" (19): "Late" needs two more and stops the list.
  EXPECT_EQ(Line(22), FormatTimetableTime(610, 5) + "  Short");
  // "Last" would still fit but is not shown: the list stops at the first entry that does not fit,
  // rather than skipping it.
  EXPECT_EQ(Line(23), "");
}

// ------------------------------------------------------------ shed duties

TEST_F(InfoPagesTest, TheShedDutyListTakesEachDepartureOnceInDepartureOrder) {
  const int32_t early = Departure(4, 700, 14, 0, "Perth");
  const int32_t late = Departure(4, 800, 14, 0, "Dundee");
  const int32_t piloted = Departure(4, 650, 14, 0, "Oban");
  const int32_t a = LocoOn(kShedRoadSL2);
  const int32_t b = LocoOn(kShedRoadSL2);
  const int32_t c = LocoOn(kGoodsSG2);
  const int32_t d = LocoOn(kShedRoadSL2);
  const int32_t away = LocoOn(kSidingDY6);
  // Only SL2 and SG2 are in Shore Road's scope here; the loco on DY6 and its Crieff duty are
  // outside it.
  Roads.RoadLocoSlots.Write(kShedRoadSL2)[1] = a;
  Roads.RoadLocoSlots.Write(kShedRoadSL2)[2] = b;
  Roads.RoadLocoSlots.Write(kShedRoadSL2)[3] = d;
  Roads.RoadLocoSlots.Write(kGoodsSG2)[1] = c;
  Roads.RoadLocoSlots.Write(kSidingDY6)[1] = away;
  Booked(late, a);
  Booked(early, b);
  Departures.DepLoco.Write(piloted) = c;
  // c is found through this pilot entry on early, which is already in the list because of b. So c
  // adds nothing, and its own train, piloted, is not listed.
  Departures.DepPilot.Write(early) = c;  // c's pilot duty comes first in the table
  Departures.DepPilot.Write(late) = d;
  Booked(Departure(4, 900, 14, 0, "Crieff"), away);
  // Entries follow the departure table's order, not the slot order: a in slot 1 has late, yet
  // early, created first, comes first.
  EXPECT_EQ(ShedDutyList(kShoreRoadRosterBoard), (std::vector<TShedDuty>{{early, false}, {late, false}}));
  EXPECT_EQ(ShedDutyList(kBurghmuirRosterBoard), std::vector<TShedDuty>{});

  // A loco whose only duty is as pilot gives a flagged entry.
  Departures.DepLoco.Write(piloted) = 0;
  const int32_t pilotOnly = Departure(4, 1000, 14, 0, "Alloa");
  Departures.DepPilot.Write(pilotOnly) = c;
  Departures.DepPilot.Write(early) = 0;
  EXPECT_EQ(ShedDutyList(kShoreRoadRosterBoard),
            (std::vector<TShedDuty>{{early, false}, {late, false}, {pilotOnly, true}}));
}

TEST_F(InfoPagesTest, TheShedDutyListHoldsAtMostSixtyDuties) {
  // 61 locos on Shore Road's roads: the first 60 found fill the list, the
  // 61st (booked to the earliest departure) finds it full.
  const int32_t earliest = Departure(4, 600, 14, 0, "Perth");
  int32_t placed = 0;
  std::vector<int32_t> departures;
  // Roads are taken in this order and slots in slot order until 61 locos are placed. Each of the
  // first 60 gets its own departure at 700 + placed.
  for (int32_t r : {9, 20, 21, 22, 23, 24, 25, 26, 27, 35, 36, 37, 38, 39, 40, 41, 48, 51, 52, 53, 54}) {
    for (int32_t slot = 1; slot <= Roads.RoadSlotCount[r] && placed < 61; ++slot) {
      const int32_t l = LocoOn(r);
      Roads.RoadLocoSlots.Write(r)[slot] = l;
      ++placed;
      if (placed == 61) {
        // earliest was created first, so in table order it would lead the list. Its absence shows
        // the cap of 60 is applied while locos are collected, before ordering.
        Booked(earliest, l);
      } else {
        departures.push_back(Booked(Departure(4, 700 + placed, 14, 0, "Perth"), l));
      }
    }
  }
  ASSERT_EQ(placed, 61);
  const std::vector<TShedDuty> duties = ShedDutyList(kShoreRoadRosterBoard);
  ASSERT_EQ(duties.size(), 60u);
  // The list runs from the first placed loco's duty at 701 to the sixtieth's at 760.
  EXPECT_EQ(duties.front().Departure, departures.front());
  EXPECT_EQ(duties.back().Departure, departures.back());
}

TEST_F(InfoPagesTest, EachShedDutyLineNamesTheTripTheRosteredClassAndTheAllocatedLoco) {
  const int32_t train = LocoOn(kShedRoadBL3);
  const int32_t pilot = LocoOn(kShedRoadBL3, 21, lcFit);
  const int32_t shunter = LocoOn(kShedRoadBL3, 5, lcFit);
  const int32_t later = LocoOn(kShedRoadBL3, 5, lcFit);
  for (int32_t l : {train, pilot, shunter, later}) Locos.LocoFacing[l] = true;
  Roads.RoadLocoSlots.Write(kShedRoadBL3)[1] = train;
  Roads.RoadLocoSlots.Write(kShedRoadBL3)[2] = pilot;
  Roads.RoadLocoSlots.Write(kShedRoadBL3)[3] = shunter;
  Roads.RoadLocoSlots.Write(kShedRoadBL3)[4] = later;
  // Game time 600 is past the shunt's start at 540, so that line reads as the current duty with no
  // "Next duty" prefix.
  Clock.GameTime = 600;
  // The third argument is the rostered class shown on the line: 20 prints V1 here and 14 prints LM
  // 5 on the express.
  const int32_t shunt = Booked(Departure(20, 540, 20, 8, "Until 2pm", 0, "535$"), shunter);
  Departures.DepLoad.Write(shunt) = 300;
  Booked(Departure(14, 840, 14, 8, "", 0, "536$"), later);
  const int32_t express = Booked(Departure(4, 660, 14, 0, "Perth"), train);
  Departures.DepPilot.Write(express) = 0;
  // The train loco's second duty is not listed for it; the banked departure appears through its
  // pilot instead, with the pilot's class B1.
  const int32_t banked = Booked(Departure(27, 700, 20, 10, "Larbert"), train);
  Departures.DepPilot.Write(banked) = pilot;

  Show(ipShedDuties, kBurghmuirRosterBoard);
  EXPECT_EQ(info.Caption(), "Forthcoming duties for locos at Burghmuir");
  const std::string rostered5 = ", Rostered: LM 5  63A ";
  auto tag = [](int32_t l) { return "\xA5" + Locos.LocoNumber[l] + "a"; };
  // Lines follow departure creation order: shunt, the 840 shunt ("2p00"), the express and the
  // banked train. This holds even though 840 is later in the day than the other two.
  EXPECT_EQ(
      Lines(1, 6),
      (std::vector<std::string>{
          "",
          "  Shunter at Down Yard Until 2pm, Rostered: V1    63A , Allocated:  " + Locos.LocoNumber[shunter] + "a",
          "  Next duty:  2p00 Shunter at Station, Rostered: V1    63A , Allocated:  " + Locos.LocoNumber[later] + "a",
          "  Next duty: 11.00 from Station to Perth" + rostered5 + ", Allocated: " + tag(train),
          "  Next duty: Pilot 11.40 from Down Yard to Larbert, Rostered: B1    63A , Allocated: " + tag(pilot),
          "",
      }));
  // The tag is on navy, the rest of the line in the normal scheme.
  EXPECT_EQ(At(70, 2).back, kNavy);
  EXPECT_EQ(At(2, 2).back, kBlack);

  // Hiding loco data drops the "Allocated" part. The trailing blank after the shed code is trimmed
  // away with it.
  Settings.HideLocoData = true;
  Show(ipShedDuties, kBurghmuirRosterBoard);
  EXPECT_EQ(Line(4), "  Next duty: 11.00 from Station to Perth, Rostered: LM 5  63A");
}

TEST_F(InfoPagesTest, TheShedDutiesPageStopsAfterLine26) {
  int32_t placed = 0;
  // Thirty locos, one per slot, first on roads 20 to 27 and then on the listed roads, each booked
  // to a departure at 700 + placed.
  for (int32_t r = 20; r <= 27 && placed < 30; ++r) {
    for (int32_t slot = 1; slot <= Roads.RoadSlotCount[r] && placed < 30; ++slot) {
      const int32_t l = LocoOn(r);
      Roads.RoadLocoSlots.Write(r)[slot] = l;
      Booked(Departure(4, 700 + placed, 14, 0, "Perth"), l);
      ++placed;
    }
  }
  for (int32_t r : {35, 36, 37, 38, 39, 40, 41}) {
    for (int32_t slot = 1; slot <= Roads.RoadSlotCount[r] && placed < 30; ++slot) {
      const int32_t l = LocoOn(r);
      Roads.RoadLocoSlots.Write(r)[slot] = l;
      Booked(Departure(4, 700 + placed, 14, 0, "Perth"), l);
      ++placed;
    }
  }
  ASSERT_EQ(placed, 30);
  Show(ipShedDuties, kShoreRoadRosterBoard);
  EXPECT_EQ(info.Caption(), "Forthcoming duties for locos at Shore Road");
  // Rows 2 to 26: the first 25 duties.
  EXPECT_EQ(Line(2).substr(0, 18), "  Next duty: 11.40");
  EXPECT_EQ(Line(26).substr(0, 18), "  Next duty: 12p04");
  // The remaining five duties are not painted: row 27 stays blank.
  EXPECT_EQ(Line(27), "");
}

}  // namespace
