#pragma once
// The camera-information switch: the server's camera packet flips it, and
// while it is on the camera information window (289) is shown and redrawn
// every frame by the player's frame.
#include <cstdint>

extern uint8_t g_cameraInfoFlag;
