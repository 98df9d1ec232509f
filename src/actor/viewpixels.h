#pragma once
// Screen distances that keep their look whatever the camera distance: n view
// pixels are n x 400 / (the camera's distance) screen pixels.

// The current game view's camera distance (300, the reset distance, without one).
float CameraDistance();
float ViewPixels(float n);
// The current game view's vertical camera angle in degrees (0 without one).
float CameraLatitude();
