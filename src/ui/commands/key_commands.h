#pragma once

#include <cstdint>

// The smaller routines of the command cycle: a click on the command bar
// turned into a key command, the key commands themselves, switching the
// diagram screen, which locos at one end of the origin road move, the hint
// of what a departure still needs, and the Water command. The loco choice
// and the hint work on the cycle's snapshot of the origin road (Origin).

// TKeyCommand: what KeyCommand holds once a key or a command-bar key has
// been taken.
enum TKeyCommand : uint8_t {
  kcNone = 0,
  kcDepartures = 1,
  kcArrivals = 2,
  kcReport = 3,
  kcMessages = 4,
  kcDetails = 5,
  kcQuit = 6,
  kcTypeLocation = 7,
  kcSlower = 8,
  kcFaster = 9,
  kcBackToDiagram = 10,
  // 11..15: the screens North .. Collieries.
  kcNorthScreen = 11,
  kcCollieriesScreen = 15,
};

// The help topic of diagram screen s (0..4): the screens' topics follow one
// another from North's. Every reader of a screen's topic goes through this.
inline constexpr int32_t kFirstScreenHelpContext = 121;
constexpr int32_t ScreenHelpContextOf(int32_t screen) { return kFirstScreenHelpContext + screen; }

// Turns the pending click into ClickedItem (a road, link or board of the
// screen shown) or into a pending key command; clears the click.
void DecodeMouseClick();
// Carries out KeyCommand; the diagram screen is shown again afterwards.
void ExecuteKeyCommand();
// The Slower and Faster commands, from their keys and their buttons alike:
// while the clock runs, one speed step from the speed brought into range,
// never past kSlowestSpeed or kFastestSpeed; Faster with the clock stopped
// asks for one step instead.
void Slower();
void Faster();
// Shows diagram screen s (0..4) with its help context.
void SelectScreen(int32_t screen);
// Follows a screen-link click (CurrentRoad 601..605).
void FollowScreenLink();

// The locos of the origin road that move down (end 1 leading) or up (end 2
// leading): MovingLoco, SecondLoco, RearLoco, LocoCoupled and the
// snapshot's selected slot and end.
void SelectMovingLocosEnd1();
void SelectMovingLocosEnd2();

// The snapshot's hint for departure d formed by arrival a (0 = none), with
// loco and pilot the locos that would work it (0: the arrival's own; any
// number not of the roster, such as kNoLocoYet, counts as none).
void ComposeDepartureHint(int32_t a, int32_t d, int32_t loco, int32_t pilot);

// The Water command on the origin road (CurrentRoad).
void Water();
// Slot s of CurrentRoad holds a loco that needs water and is not being
// watered, on a road where nothing is arriving.
bool CanWaterLocoAtSlot(int32_t slot);
void StartWateringLocoAtSlot(int32_t slot);
