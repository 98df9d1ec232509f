#pragma once
// The display's own pointer, pressed as the player's hand does (the XTest
// extension): the press goes to whichever window of any program lies under
// the point, as the display stacks them.
#include <cstdint>

// Moves the pointer to (x, y) in screen coordinates and presses and releases
// `button` (1 left, 2 middle, 3 right) there. False when the test program
// was built without XTest or the display does not offer it.
bool ClickOnDisplay(int32_t x, int32_t y, uint32_t button);
