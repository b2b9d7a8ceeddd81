#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/tables/counted_rows.h"

// The game's global state. Every table and single variable of the running
// game is declared here, grouped by what it describes; each group is one
// struct with one global instance.
//
// Tables are parallel arrays, one per field, indexed by record number from 1.
// Every array has an entry 0 that is never a real record: a field holding 0
// means "none", and rules that look up through such a field read entry 0 and
// get zeros (for the locos, the sentinel InitGameState sets). Nothing is
// allocated during play; each table has a fixed capacity and a count, and the
// builders check the capacity before they append (CheckCapacity).

// ------------------------------------------------------------ capacities

inline constexpr int32_t kArrivalCapacity = 600;
inline constexpr int32_t kDepartureCapacity = 600;
inline constexpr int32_t kTrafficCapacity = 200;
inline constexpr int32_t kPortionCapacity = 2000;
inline constexpr int32_t kLocoCapacity = 350;
inline constexpr int32_t kLocoNeedCapacity = 20;
inline constexpr int32_t kLightEngineDepCapacity = 20;
inline constexpr int32_t kReturningLocoCapacity = 20;
inline constexpr int32_t kNamedTrainCapacity = 30;

// Roads 1..254; entry r + 254 (255..508) is the approach to road r.
inline constexpr int32_t kLastRoad = 254;
inline constexpr int32_t kRoadEntryCount = 508;
inline constexpr int32_t kLocoSlotCount = 7;
inline constexpr int32_t kRouteElementCount = 570;
// Places 1..31; the place arrays also have entry 0.
inline constexpr int32_t kLastPlace = 31;
inline constexpr int32_t kAreaCount = 5;

// Arrival numbers above this would make the LocoLocation codes 2000 + a and
// 2500 + a collide; the arrival builder keeps ArrivalCount within it.
inline constexpr int32_t kLastArrivalWithLocoLocation = 499;

// Widths of the fixed-capacity texts.
inline constexpr size_t kTrainCodeLength = 4;  // train and traffic codes
inline constexpr size_t kRoadCodeLength = 3;
inline constexpr size_t kShedCodeLength = 3;
inline constexpr size_t kRunningNumberLength = 5;
inline constexpr size_t kPlaceTextLength = 11;  // origin and destination texts
inline constexpr size_t kTrainNameLength = 30;
inline constexpr size_t kGameNameLength = 10;

// ---------------------------------------------------------- enumerations

enum TRoadState : uint8_t {
  rsEmpty = 0,             // no train; locos may stand in the slots
  rsCollieryLoading = 1,   // occupant = head portion
  rsArrival = 2,           // occupant = arrival
  rsDeparture = 3,         // occupant = departure
  rsStock = 4,             // occupant = head portion of a chain
  rsTrafficWork = 5,       // occupant = traffic record
  rsApproaching = 6,       // what comes stands on the approach entry
  rsLocoArriving = 7,      // the road's own state and timer are parked on its approach entry
  rsVacating = 8,          // locos leave; the content's state and timer are parked on the approach
  rsLocoChangingEnds = 9,  // the new slot arrangement is prepared on the approach entry
  rsTurning = 10,          // turntables only
  rsThroughMove = 11,      // passed over on an intermediate leg
  rsJoinedDeparture = 12,  // as rsDeparture; the loco changes ends when the joining engine leaves
};

enum TDepState : uint8_t {
  dsGathering = 0,  // never made ready by the readiness check
  dsScheduled = 1,  // booked, not formed
  // 2 is not used.
  dsFormed = 3,
  dsReady = 4,
  dsLeaving = 5,  // its move off the layout has started
  dsGone = 6,     // left, or dropped
};

enum TPortionState : uint8_t {
  psNotArrived = 0,
  psAwaitingWork = 1,
  psBeingWorked = 2,
  psReady = 3,
  psInTrain = 4,
  psTakenIn = 5,  // delivered into a private siding
};

enum TLocoCondition : uint8_t {
  lcFit = 0,
  lcNeedsWater = 1,
  lcNeedsCoal = 2,
  lcNeedsService = 3,  // end of duty
  lcNeedsRepair = 4,
  lcOutForDay = 5,
};

// What a road is; moves, loco slots and the simulation step treat each kind
// differently.
enum TRoadKind : uint8_t {
  rkEntry = 0,     // an arrival from beyond the layout is put here when admitted
  rkExit = 1,      // a departure that reaches it leaves the layout
  rkPlatform = 2,  // station platform
  rkLoop = 3,
  rkShedRoad = 4,     // engine-shed road: a queue of locos and no train
  rkLocoSpot = 5,     // room for one loco (coaling, servicing, standing)
  rkSiding = 6,       // sidings, yard roads, goods and private sidings; every approach entry
  rkTurntable = 7,    // one loco
  rkRunningLine = 8,  // running lines between the other roads
};

// Per diagram screen, raised by the alert scan.
enum TAlertLevel : uint8_t {
  alNone = 0,
  alComingUp = 1,
  alDueSoon = 2,
  alActionNeeded = 3,
  alOverdue = 4,
};

// TTrainType (ArrType, DepType): its groups and the light engine are in
// train_types.h, its letters and names in constant_tables.h.

// TArrLocoCond (ArrLocoCond): 0..92 the per cent chance that the arriving loco
// needs only water rather than coal; 93 needs coal; 94 fit; 95 out for the day;
// 96 needs servicing; 97 and 98 need water (98 becomes 99 when the loco is
// watered while its arrival still stands); 99 fit.

// Values of the 32-bit day kind.
enum TDayKind : int32_t {
  dkWeekday = 5,
  dkSaturday = 6,
  dkSunday = 7,
};

// Areas of the layout, one diagram screen each.
enum TArea : uint8_t {
  arNorth = 0,
  arMiddle = 1,
  arSouth = 2,
  arJunction = 3,
  arCollieries = 4,
};

// TargetRoad values of the pop-up menu's commands.
enum TPopupCommand : int32_t {
  pcCouple = 621,
  pcUncouple = 622,
  pcWater = 623,
  pcLocoInfo = 624,
  pcTrainInfo = 625,
  pcAssign = 626,
};

// ------------------------------------------------------- location codes

// LocoLocation: 0 nowhere (not placed yet, or gone off the layout); 1..254 on
// that road; 255..508 on its way into road n - 254; 2000 + a train loco of
// arrival a, still to come; 2500 + a second loco of arrival a; 5000 + d gone
// with departure d.
inline constexpr int32_t kLocoOfArrivalBase = 2000;
inline constexpr int32_t kSecondLocoOfArrivalBase = 2500;
inline constexpr int32_t kGoneWithDepartureBase = 5000;

constexpr int32_t ApproachEntryOf(int32_t road) { return road + kLastRoad; }
constexpr int32_t LocoOfArrivalLocation(int32_t a) { return kLocoOfArrivalBase + a; }
constexpr int32_t SecondLocoOfArrivalLocation(int32_t a) { return kSecondLocoOfArrivalBase + a; }
constexpr int32_t GoneWithDepartureLocation(int32_t d) { return kGoneWithDepartureBase + d; }

// The road a LocoLocation or PortionRoad stands on, 1..254; else 0.
constexpr int32_t RoadOfLocation(int32_t where) { return where >= 1 && where <= kLastRoad ? where : 0; }
// The road whose approach a LocoLocation or PortionRoad is on, 1..254; else 0.
constexpr int32_t ApproachedRoadOfLocation(int32_t where) {
  return where > kLastRoad && where <= kRoadEntryCount ? where - kLastRoad : 0;
}
// The arrival a loco is to come with as its train loco; else 0.
constexpr int32_t ArrivalOfLocoLocation(int32_t where) {
  return where > kLocoOfArrivalBase && where < kSecondLocoOfArrivalBase ? where - kLocoOfArrivalBase : 0;
}
// The arrival a loco is to come with as its second loco; else 0.
constexpr int32_t SecondArrivalOfLocoLocation(int32_t where) {
  return where > kSecondLocoOfArrivalBase && where < kGoneWithDepartureBase ? where - kSecondLocoOfArrivalBase : 0;
}
// The departure a loco has gone with; else 0.
constexpr int32_t DepartureOfLocoLocation(int32_t where) {
  return where > kGoneWithDepartureBase ? where - kGoneWithDepartureBase : 0;
}

// PortionRoad: 1..254 a road, 255..508 on its way into road n - 254, -n at place n.
constexpr int32_t PortionAtPlace(int32_t place) { return -place; }
// The place a PortionRoad names, 1..31; else 0.
constexpr int32_t PlaceOfPortionRoad(int32_t where) { return where < 0 && where >= -kLastPlace ? -where : 0; }

// --------------------------------------------------------------- tables

// The columns that change during play are counted tables
// (core/tables/counted_rows.h): read like arrays, written only through
// their marked calls.

// Arriving trains, stored grouped by origin place (see PlaceLastArrival).
struct TArrivals {
  // Booked time; 0 when the arrival does not run (origin text "spare").
  TCountedRows<int32_t, kArrivalCapacity + 1, TrainChanges> ArrTime{};
  // Expected lateness in minutes; negative = early.
  TCountedRows<int32_t, kArrivalCapacity + 1, TrainChanges> ArrDelay{};
  // Roster loco; 999 = no fixed loco yet (an earlier departure's loco will be
  // booked on it when that departure leaves); 0 = none.
  TCountedRows<int32_t, kArrivalCapacity + 1, TrainChanges> ArrLoco{};
  // Second loco (pilot, returning banker, loco booked back); 0 = none.
  TCountedRows<int32_t, kArrivalCapacity + 1, TrainChanges> ArrPilot{};
  // TArrLocoCond.
  TCountedRows<int32_t, kArrivalCapacity + 1, TrainChanges> ArrLocoCond{};
  // Origin place 1..31: the group the arrival belongs to.
  TCountedRows<int32_t, kArrivalCapacity + 1, TrainChanges> ArrFromPlace{};
  // Place in the layout where the train is received.
  TCountedRows<int32_t, kArrivalCapacity + 1, TrainChanges> ArrAtPlace{};
  // Head of the portion chain; 0 = none.
  TCountedRows<int32_t, kArrivalCapacity + 1, TrainChanges> ArrFirstPortion{};
  // Coaches of a passenger-group train; 0 for freight.
  TCountedRows<int32_t, kArrivalCapacity + 1, TrainChanges> ArrCoaches{};
  // Diagram number and leg letter ("940A").
  TCountedRows<std::string, kArrivalCapacity + 1, TrainChanges> ArrCode{};
  TCountedRows<std::string, kArrivalCapacity + 1, TrainChanges> ArrFromName{};
  // TTrainType.
  TCountedRows<uint8_t, kArrivalCapacity + 1, TrainChanges> ArrType{};
  // Name of a named train, else empty; not saved (AssignTrainNames).
  TCountedRows<std::string, kArrivalCapacity + 1, TrainChanges> ArrTrainName{};
  int32_t ArrivalCount = 0;
  friend bool operator==(const TArrivals&, const TArrivals&) = default;
};

// Departing trains, pilot duties and traffic pseudo-departures.
struct TDepartures {
  // Booked time; 2880 for a traffic pseudo-departure.
  TCountedRows<int32_t, kDepartureCapacity + 1, TrainChanges> DepTime{};
  TCountedRows<int32_t, kDepartureCapacity + 1, TrainChanges> DepToPlace{};
  // The local place the train leaves from.
  TCountedRows<int32_t, kDepartureCapacity + 1, TrainChanges> DepFromPlace{};
  // The arrivals that bring the loco (and the second loco) back; 0 = none.
  TCountedRows<int32_t, kDepartureCapacity + 1, TrainChanges> DepReturnArrival{};
  TCountedRows<int32_t, kDepartureCapacity + 1, TrainChanges> DepReturnArrival2{};
  // What DepReturnArrival and DepReturnArrival2 are resolved from; "    " = none.
  TCountedRows<std::string, kDepartureCapacity + 1, TrainChanges> DepReturnCode{};
  TCountedRows<std::string, kDepartureCapacity + 1, TrainChanges> DepReturnCode2{};
  TCountedRows<int32_t, kDepartureCapacity + 1, TrainChanges> DepLoco{};
  TCountedRows<int32_t, kDepartureCapacity + 1, TrainChanges> DepPilot{};
  // Road the train stands on; 0 = none (kept by SetDepartureRoad).
  TCountedRows<int32_t, kDepartureCapacity + 1, TrainChanges> DepRoad{};
  // Minutes taken off the lateness before it is penalised.
  TCountedRows<int32_t, kDepartureCapacity + 1, TrainChanges> DepLateAllowance{};
  // Destination text; a pilot duty's end ("Until 10am"); a leading "*"
  // exempts the departure from the facing rule.
  TCountedRows<std::string, kDepartureCapacity + 1, TrainChanges> DepDestName{};
  // Carried for the saved game only.
  TCountedRows<std::string, kDepartureCapacity + 1, TrainChanges> DepSpareCode{};
  // TTrainType; for a traffic pseudo-departure 9 = high-, 12 = low-priority traffic.
  TCountedRows<uint8_t, kDepartureCapacity + 1, TrainChanges> DepType{};
  TCountedRows<TDepState, kDepartureCapacity + 1, TrainChanges> DepState{};
  // Head of the formation list; 0 = none.
  TCountedRows<int32_t, kDepartureCapacity + 1, TrainChanges> DepFirstPortion{};
  // Coaches of a passenger-group train; minutes of a pilot duty; 99 = a
  // banker is required; otherwise 0.
  TCountedRows<int32_t, kDepartureCapacity + 1, TrainChanges> DepLoad{};
  TCountedRows<int32_t, kDepartureCapacity + 1, TrainChanges> DepPortionCount{};
  // Diagram number and leg letter; a fourth character "$" marks a pilot duty,
  // "#" a traffic pseudo-departure, "Z" stock for the next morning.
  TCountedRows<std::string, kDepartureCapacity + 1, TrainChanges> DepCode{};
  TCountedRows<std::string, kDepartureCapacity + 1, TrainChanges> DepTrainName{};
  int32_t DepartureCount = 0;
  friend bool operator==(const TDepartures&, const TDepartures&) = default;
};

// Groups of wagons or stock with their loads. Record 1 is a dummy of type 0.
struct TTrafficGroups {
  // A place prefix and one character ("Sho1", "CowD").
  TCountedRows<std::string, kTrafficCapacity + 1, TrainChanges> TrafficCode{};
  TCountedRows<int32_t, kTrafficCapacity + 1, TrainChanges> TrafficPlace{};
  // Departure or pseudo-departure it is booked to; 0 = none.
  TCountedRows<int32_t, kTrafficCapacity + 1, TrainChanges> TrafficDeparture{};
  // Vehicles of a stock or parcels group; 0 for wagon groups.
  TCountedRows<int32_t, kTrafficCapacity + 1, TrainChanges> TrafficVehicles{};
  TCountedRows<int32_t, kTrafficCapacity + 1, TrainChanges> TrafficPortion{};
  // Loading or unloading still to do, in steps; -1 = not started.
  TCountedRows<int32_t, kTrafficCapacity + 1, TrainChanges> TrafficWorkTimer{};
  // TTrafficType.
  TCountedRows<uint8_t, kTrafficCapacity + 1, TrainChanges> TrafficType{};
  int32_t TrafficCount = 0;
  friend bool operator==(const TTrafficGroups&, const TTrafficGroups&) = default;
};

// Vehicle groups that travel as a unit (a "bit" to the player).
struct TPortions {
  TCountedRows<int32_t, kPortionCapacity + 1, TrainChanges> PortionArrival{};
  TCountedRows<int32_t, kPortionCapacity + 1, TrainChanges> PortionTraffic{};
  TCountedRows<int32_t, kPortionCapacity + 1, TrainChanges> PortionDeparture{};
  // 1..254 a road, 255..508 on its way into road n - 254, -n at place n.
  TCountedRows<int32_t, kPortionCapacity + 1, TrainChanges> PortionRoad{};
  // Vehicles.
  TCountedRows<int32_t, kPortionCapacity + 1, TrainChanges> PortionLength{};
  // The physical chain of portions standing together; 0 ends it.
  TCountedRows<int32_t, kPortionCapacity + 1, TrainChanges> PortionNextInChain{};
  TCountedRows<int32_t, kPortionCapacity + 1, TrainChanges> PortionPrevInChain{};
  // The departure's formation list.
  TCountedRows<int32_t, kPortionCapacity + 1, TrainChanges> PortionNextOfDeparture{};
  TCountedRows<int32_t, kPortionCapacity + 1, TrainChanges> PortionPrevOfDeparture{};
  TCountedRows<TPortionState, kPortionCapacity + 1, TrainChanges> PortionState{};
  // Coupled to the next portion of its chain.
  TCountedRows<bool, kPortionCapacity + 1, TrainChanges> PortionCoupled{};
  int32_t PortionCount = 0;
  friend bool operator==(const TPortions&, const TPortions&) = default;
};

// Roads 1..254 and their approach entries 255..508. The static fields are
// built once per run by BuildRoadTable; the rest change during play.
struct TRoads {
  std::array<TRoadKind, kRoadEntryCount + 1> RoadKind{};
  // Counted with the slots: a reader that keeps the slots keeps these too.
  TCountedRows<int32_t, kRoadEntryCount + 1, RoadChanges> RoadSlotCount{};
  // In vehicles.
  std::array<int32_t, kRoadEntryCount + 1> RoadLength{};
  // TPlace the road belongs to; 0 = none.
  std::array<int32_t, kRoadEntryCount + 1> RoadPlace{};
  // TArea.
  std::array<uint8_t, kRoadEntryCount + 1> RoadArea{};
  // Three characters ("DU "); exits in lower case; "aaa" = no code.
  std::array<std::string, kRoadEntryCount + 1> RoadCode{};

  // Slots 1..7, 0 = empty. Slot 1 is the outer and slot 2 the inner position
  // at end 1 (towards the lower-numbered places), slot 3 the inner and slot 4
  // the outer position at end 2. A shed road is a queue from slot 1; a loco
  // spot or turntable uses slot 1.
  TCountedRows<std::array<int32_t, kLocoSlotCount + 1>, kRoadEntryCount + 1, RoadChanges> RoadLocoSlots{};
  // Ends 1 and 2: the inner loco is coupled to the train.
  TCountedRows<std::array<bool, 3>, kRoadEntryCount + 1, RoadChanges> RoadEndCoupled{};
  // Ends 1 and 2: the outer loco is coupled to the inner one and moves with it.
  TCountedRows<std::array<bool, 3>, kRoadEntryCount + 1, RoadChanges> RoadEndOuterCoupled{};
  // Ends 1 and 2: steps until the train is rechecked after a coupling change.
  TCountedRows<std::array<int32_t, 3>, kRoadEntryCount + 1, RoadChanges> RoadEndCoupleTimer{};
  TCountedRows<std::array<int32_t, 3>, kRoadEntryCount + 1, RoadChanges> RoadEndOuterCoupleTimer{};
  // What the occupants are is given by the states: an arrival (2), a
  // departure (3, 12), the head portion of a chain (1, 4), a traffic record (5).
  TCountedRows<int32_t, kRoadEntryCount + 1, RoadChanges> RoadOccupant{};
  TCountedRows<int32_t, kRoadEntryCount + 1, RoadChanges> RoadOccupant2{};
  // Steps until the move or work in progress completes.
  TCountedRows<int32_t, kRoadEntryCount + 1, RoadTimerChanges> RoadTimer{};
  TCountedRows<TRoadState, kRoadEntryCount + 1, RoadChanges> RoadState{};
  TCountedRows<TRoadState, kRoadEntryCount + 1, RoadChanges> RoadState2{};
  // 508 once the road table is built.
  int32_t RoadCount = 0;
  friend bool operator==(const TRoads&, const TRoads&) = default;
};

struct TRouteElements {
  // Steps while a route over the element is set; 0 = free. Entry 0 ends
  // element lists and is cleared after every command.
  TCountedRows<int32_t, kRouteElementCount + 1, ElementTimerChanges> ElementTimer{};
  // Entry 1, the staff of the colliery branch: 0 = available, 1441 = out.
  std::array<int32_t, 2> StaffTimer{};
  friend bool operator==(const TRouteElements&, const TRouteElements&) = default;
};

// LocoArrivalDelay of a loco no arrival has brought in, or whose lateness
// has been reckoned: none carried.
inline constexpr int32_t kNoArrivalDelay = 999;

// The engines of the roster. Entry 0 is the sentinel: class 0 ("Any") and a
// blank shed.
struct TLocos {
  // The number by which the day data refers to the loco.
  std::array<int32_t, kLocoCapacity + 1> LocoDiagram{};
  // TLocoClass.
  std::array<uint8_t, kLocoCapacity + 1> LocoClass{};
  // Running number, unique in the roster.
  std::array<std::string, kLocoCapacity + 1> LocoNumber{};
  std::array<TLocoCondition, kLocoCapacity + 1> LocoCondition{};
  // See the location codes above.
  TCountedRows<int32_t, kLocoCapacity + 1, LocoLocationChanges> LocoLocation{};
  // Steps of watering, coaling, servicing, repair or duty still to run.
  std::array<int32_t, kLocoCapacity + 1> LocoServiceTimer{};
  // Lateness of the arrival that brought it in; kNoArrivalDelay = none.
  std::array<int32_t, kLocoCapacity + 1> LocoArrivalDelay{};
  // Home shed (" 5A", "61A").
  std::array<std::string, kLocoCapacity + 1> LocoShed{};
  // True = faces end 1, towards the lower-numbered places.
  std::array<bool, kLocoCapacity + 1> LocoFacing{};
  std::array<bool, kLocoCapacity + 1> LocoWatering{};
  int32_t LocoCount = 0;
  friend bool operator==(const TLocos&, const TLocos&) = default;
};

// Per origin place 0..31, for the admission of arrivals.
struct TPlaces {
  std::array<int32_t, kLastPlace + 1> PlaceApproachingArrival{};
  std::array<int32_t, kLastPlace + 1> PlaceNextPassArrival{};
  std::array<int32_t, kLastPlace + 1> PlaceNextFreightArrival{};
  // The last arrival of the place's block of arrivals.
  std::array<int32_t, kLastPlace + 1> PlaceLastArrival{};
  std::array<int32_t, kLastPlace + 1> PlaceHoldCount{};
  std::array<int32_t, kLastPlace + 1> PlaceEntryRoad{};
  std::array<int32_t, kLastPlace + 1> PlaceEntryElement{};
  friend bool operator==(const TPlaces&, const TPlaces&) = default;
};

// Timed needs of pilot locos.
struct TLocoNeedEvents {
  std::array<int32_t, kLocoNeedCapacity + 1> LocoNeedTime{};
  std::array<int32_t, kLocoNeedCapacity + 1> LocoNeedPlace{};
  std::array<int32_t, kLocoNeedCapacity + 1> LocoNeedLoco{};
  // 1 needs water, 2 needs coal, 3 end of duty.
  std::array<uint8_t, kLocoNeedCapacity + 1> LocoNeedLevel{};
  int32_t LocoNeedCount = 0;
  friend bool operator==(const TLocoNeedEvents&, const TLocoNeedEvents&) = default;
};

// Light-engine departures that nothing forms, reminded every 10 minutes.
struct TLightEngineDeps {
  std::array<int32_t, kLightEngineDepCapacity + 1> LightEngineDep{};
  std::array<int32_t, kLightEngineDepCapacity + 1> LightEngineDepTime{};
  int32_t LightEngineDepCount = 0;
  friend bool operator==(const TLightEngineDeps&, const TLightEngineDeps&) = default;
};

// Bankers returning after assisting a departure.
struct TReturningLocos {
  std::array<int32_t, kReturningLocoCapacity + 1> ReturningLoco{};
  // Minute at which it is due back.
  std::array<int32_t, kReturningLocoCapacity + 1> ReturningLocoTime{};
  int32_t ReturningLocoCount = 0;
  // The last arrival of the day's list: a light-engine working reused to
  // bring a returning banker back.
  int32_t ReturningLocoArrival = 0;
  friend bool operator==(const TReturningLocos&, const TReturningLocos&) = default;
};

// Ranges of train codes that carry a train name.
struct TNamedTrains {
  std::array<std::string, kNamedTrainCapacity + 1> NamedTrainCode1{};
  std::array<std::string, kNamedTrainCapacity + 1> NamedTrainCode2{};
  std::array<std::string, kNamedTrainCapacity + 1> NamedTrainName{};
  int32_t NamedTrainCount = 0;
  friend bool operator==(const TNamedTrains&, const TNamedTrains&) = default;
};

// ------------------------------------------------------ single variables

// The simulation steps a game minute with three steps.
inline constexpr int32_t kStepsPerMinute = 3;

// The clock of the day being played.
struct TClock {
  // Minutes since midnight of the day played; -1 = no game loaded.
  int32_t GameTime = -1;
  // 3, 2, 1.
  int32_t StepsLeftInMinute = kStepsPerMinute;
  int32_t SessionStartTime = 0;
  int32_t SessionEndTime = 1440;
  bool SessionOver = false;
  // Steps without a need for action before the clock runs fast.
  int32_t SpeedUpCountdown = 0;
  bool SpeededUp = false;
  // One step asked for.
  bool StepRequested = false;
  // No step in this pass of the game loop.
  bool SkipNextStep = false;
  friend bool operator==(const TClock&, const TClock&) = default;
};

// The choices of the game being played.
struct TSession {
  // 5, 10, 15, 20, 25; used as a percentage in random choices.
  int32_t DifficultyLevel = 0;
  // TDayKind.
  int32_t DayKind = 0;
  std::string GameName;
  // Weekday variants drawn when the day is built.
  bool ExtraInboundWagons = false;
  bool ExtraStandingWagons = false;
  friend bool operator==(const TSession&, const TSession&) = default;
};

struct TScoring {
  // Points gained minus points lost.
  int32_t Score = 0;
  int32_t PointsTarget = 0;
  // Entries written to the score log in this game; 0 = the next entry
  // starts a new log.
  int32_t LogLineCount = 0;
  friend bool operator==(const TScoring&, const TScoring&) = default;
};

// Where something needs the player's attention, per diagram screen, and the
// flags from which the game loop picks its sound.
struct TAlerts {
  std::array<TAlertLevel, kAreaCount> ScreenAlertLevel{};
  bool AlertNotify = false;
  bool AlertNormal = false;
  bool AlertUrgent = false;
  friend bool operator==(const TAlerts&, const TAlerts&) = default;
};

// The start screen shows no diagram yet, so its F1 has no topic of its own:
// it opens the contents page of the help.
inline constexpr int32_t kContentsHelpContext = 0;

// The main window's screen and game-loop flags.
struct TLoopFlags {
  // TArea of the diagram screen shown.
  int32_t CurrentScreen = 0;
  // 0 diagram, 1 arrivals board, 2 departures board, 3 report.
  int32_t ScreenMode = 0;
  uint8_t LastDrawnScreen = 0;
  bool RedrawAll = false;
  // The command cycle consumed a tick rather than a command.
  bool CycleDone = false;
  bool WaitingForInput = false;
  bool FirstActivation = false;
  bool StartScreenShown = false;
  bool SessionRunning = false;
  bool SessionEnded = false;
  // Painting of the game screens is allowed.
  bool DisplayReady = false;
  // A dialog, the info window or the start screen is up: mouse and keys are ignored.
  bool DialogOpen = false;
  bool FontChangeBusy = false;
  bool QuitConfirmed = false;
  int32_t ScreenHelpContext = 0;
  // The help topic F1 opens on the main window; kContentsHelpContext opens
  // the contents page.
  int32_t WindowHelpContext = 0;
  // The largest font size that fits the display.
  int32_t MaxFontSize = 0;
  std::string Title;
  friend bool operator==(const TLoopFlags&, const TLoopFlags&) = default;
};

// The command in hand, written by the command cycle and read by move
// validation, StartMove and the area move routines. Not saved.
struct TMoveCommand {
  // Origin road 1..254; 0 = none; above 254 a click id while the click is decoded.
  int32_t CurrentRoad = 0;
  // Destination road 1..254, a TPopupCommand, a screen link or board id; 0 = none.
  int32_t TargetRoad = 0;
  int32_t ClickedItem = 0;
  // Slot 1..4 of the moving loco (on a shed road, its place in the queue).
  int32_t MovingLocoSlot = 0;
  int32_t MovingLoco = 0;
  // The outer loco at the same end, coupled to the moving one.
  int32_t SecondLoco = 0;
  // The loco coupled at the far end of the train.
  int32_t RearLoco = 0;
  // The moving loco is coupled to the train on the road.
  bool LocoCoupled = false;
  // What moves is still on the origin road's approach entry.
  bool MoveFromApproach = false;
  bool IsThroughTrain = false;
  friend bool operator==(const TMoveCommand&, const TMoveCommand&) = default;
};

// What move validation found out about the command in hand, read by
// StartMove and by the staff test of the colliery branch. Not saved.
struct TMoveFlags {
  // Not the booked working of a train: a shunt needs no single-line staff.
  bool IsShuntMove = false;
  // The origin road's number is below the destination's.
  bool MovingUp = false;
  bool ReversingMove = false;
  // Head portion of the moving chain that joins stock at the destination; 0 = no join.
  int32_t JoinTarget = 0;
  bool JoinIntoDeparture = false;
  // A joining arrival forms no departure: its portions are taken in as arrived.
  bool JoinIntoArrivalLoco = false;
  // Steps before a move out of an entry road starts.
  int32_t ArrivalStartDelay = 0;
  // A leg of this command has already asked whether the light engine takes
  // its booked working; the later legs keep that answer.
  bool BookedWorkingOffered = false;
  friend bool operator==(const TMoveFlags&, const TMoveFlags&) = default;
};

inline TArrivals Arrivals;
inline TDepartures Departures;
inline TTrafficGroups TrafficGroups;
inline TPortions Portions;
inline TRoads Roads;

inline TRouteElements RouteElements;
inline TLocos Locos;
inline TPlaces Places;
inline TLocoNeedEvents LocoNeeds;
inline TLightEngineDeps LightEngineDeps;
inline TReturningLocos ReturningLocos;
inline TNamedTrains NamedTrains;
inline TClock Clock;
inline TSession Session;
inline TScoring Scoring;
inline TAlerts Alerts;
inline TLoopFlags Loop;
inline TMoveCommand MoveCommand;
inline TMoveFlags MoveFlags;

// Number a names an arrival of the day, d a departure.
inline bool IsArrival(int32_t a) { return a >= 1 && a <= Arrivals.ArrivalCount; }
inline bool IsDeparture(int32_t d) { return d >= 1 && d <= Departures.DepartureCount; }
