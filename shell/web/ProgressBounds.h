#pragma once
// The page's storage can be edited by hand or by another script on the same address: progress values below
// what play can ever leave (negative money or experience, a level under 1) are raised to the least a game
// holds before the game reads them, for a player past the tutorial.
namespace shell {

// Raises each saved progress value below its least to that least, writing it back and saying so once.
void raiseProgressBelowItsLeast();

}  // namespace shell
