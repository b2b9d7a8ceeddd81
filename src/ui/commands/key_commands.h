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

// The help topic of diagram screen s (0..4).
constexpr int32_t ScreenHelpContextOf(int32_t screen) { return 121 + screen; }

// Turns the pending click into ClickedItem (a road, link or board of the
// screen shown) or into a pending key command; clears the click.
void DecodeMouseClick();
// Carries out KeyCommand; the diagram screen is shown again afterwards.
void ExecuteKeyCommand();
// Shows diagram screen s (0..4) with help context h.
void SelectScreen(int32_t screen, int32_t helpContext);
// Follows a screen-link click (CurrentRoad 601..605).
void FollowScreenLink();

// The locos of the origin road that move down (end 1 leading) or up (end 2
// leading): MovingLoco, SecondLoco, RearLoco, LocoCoupled and the
// snapshot's selected slot and end.
void SelectMovingLocosEnd1();
void SelectMovingLocosEnd2();

// The snapshot's hint for departure d formed by arrival a (0 = none), with
// loco and pilot the locos that would work it (0: the arrival's own; 999
// counts as none).
void ComposeDepartureHint(int32_t a, int32_t d, int32_t loco, int32_t pilot);

// The Water command on the origin road (CurrentRoad).
void Water();
// Slot s of CurrentRoad holds a loco that needs water and is not being
// watered, on a road where nothing is arriving.
bool CanWaterLocoAtSlot(int32_t slot);
void StartWateringLocoAtSlot(int32_t slot);
