#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// The route tables as data. A move routine tries, for its origin and
// destination, the ways of the area's topology in their order; every leg of
// a way has a check (tests that must all hold) and a set (a timed move over
// its elements, then countdown copies to the associated elements, then on
// the colliery branch the staff).

// One way of a move: origin to destination through 0 to 3 intermediate
// roads (Via, in order, 0 ending the list). Several rows for the same origin
// and destination are alternatives, tried in the order of the rows.
struct TRouteWay {
  int16_t Origin;
  int16_t Destination;
  std::array<int16_t, 3> Via;
};

// Crossing test: the countdowns of A and B add up to less than 2.
struct TElementPair {
  int16_t A;
  int16_t B;
  friend bool operator==(const TElementPair&, const TElementPair&) = default;
};

// Targets take the countdown of Source, a timed element of the same leg;
// 0 ends the targets.
struct TCopyGroup {
  int16_t Source;
  std::array<int16_t, 5> Targets;
  friend bool operator==(const TCopyGroup&, const TCopyGroup&) = default;
};

enum TStaffTest : uint8_t {
  stNone,
  stStaffAvailable,         // StaffAvailable(1)
  stStaffAvailableOrShunt,  // StaffAvailableOrShunt(1)
};

// SetStaffBusy(1, Element, Extra) after the leg is set; Element 0 = no
// staff setting, 1441 = out with no known return.
struct TStaffSetting {
  int16_t Element;
  int16_t Extra;
  friend bool operator==(const TStaffSetting&, const TStaffSetting&) = default;
};

inline constexpr int32_t kMaxFreeTests = 24;
inline constexpr int32_t kMaxPairTests = 4;
inline constexpr int32_t kMaxTimedElements = 16;  // StartMove16; StartMove4 takes 4
inline constexpr int32_t kMaxCopyGroups = 6;

// One element path of a leg (from, to). A leg has one path, or up to three
// alternatives numbered 1, 2, 3 in the order the set tries them.
struct TRouteLeg {
  int16_t From;
  int16_t To;
  int8_t Path;
  // The check, in the order the tests are made: elements that must be free
  // (0 ends the list), crossing pairs (A 0 ends), the staff test.
  std::array<int16_t, kMaxFreeTests> Free;
  std::array<TElementPair, kMaxPairTests> Pairs;
  TStaffTest Staff;
  // The set: StartMove16 instead of StartMove4; the timed elements in
  // running order (0 ends the list); the countdown copies in order (Source 0
  // ends); the staff setting.
  bool Long;
  std::array<int16_t, kMaxTimedElements> Timed;
  std::array<TCopyGroup, kMaxCopyGroups> Copies;
  TStaffSetting StaffSetting;
  friend bool operator==(const TRouteLeg&, const TRouteLeg&) = default;
};

// Where two paths of a leg are equally short, the one that runs over
// Element is taken (in both directions between the two roads).
struct TLegChoice {
  int16_t From;
  int16_t To;
  int16_t Element;
};

// A leg that must also find Element free, although it does not run over
// it (a fouling point of another route).
struct TFoulTest {
  int16_t From;
  int16_t To;
  int16_t Element;
};

// Every leg between a road of First..Last and one of the roads Others
// (either direction) locks the element road + Offset, or Element when
// Offset is 0: the element lists that follow from the road numbers.
struct TRoadElementRule {
  int16_t First;
  int16_t Last;
  std::array<int16_t, 4> Others;  // 0 ends the list
  int16_t Offset;
  int16_t Element;
};

// A run of elements that another rule locks as the route from one road to
// another (the colliery empties, the start-of-day arrival): the leg From to
// To must lock exactly these elements.
struct TElementChain {
  int16_t From;
  int16_t To;
  std::array<int16_t, 8> Elements;  // 0 ends the list
};

// The elements a leg locks (timed and copied), and those its check tests
// (free tests and both elements of each pair), each without repeats.
std::vector<int16_t> LegLockedElements(const TRouteLeg& leg);
std::vector<int16_t> LegTestedElements(const TRouteLeg& leg);
bool LegLocks(const TRouteLeg& leg, int32_t element);
bool LegTests(const TRouteLeg& leg, int32_t element);
