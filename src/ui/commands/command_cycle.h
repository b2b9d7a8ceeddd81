#pragma once

// One pass of the player's side of the game loop: the prompt, the wait for a
// tick, click, key or typed road, and at most one command carried out. Sets
// CycleDone when the pass consumed a tick rather than a command.
void RunCommandCycle();
