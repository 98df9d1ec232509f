#pragma once
// Angles of world objects as the camera sees them: the eight facing sectors
// a sprite's directional actions are drawn for, and the angle between two
// ground points. Degrees throughout; the camera's rotation comes from the
// current game mode (0 without one).
#include <cstdint>

// The rotation of the current game mode's camera, 0 without a game mode.
float CurrentCameraRotation();

// Brings an angle into [0, 360) by a remainder, so a huge value cannot loop;
// NaN and infinities give 0. Angles already in range come back unchanged,
// and so do those one turn off (exactly as adding or subtracting 360).
float WrapAngle360(float degrees);

// The sector 0..7 of a camera-relative angle in [0, 360): plain sectors are
// [0, 45), [45, 90) ...; centred ones put sector 0 around 0 (22.5 either side).
int32_t SectorOfAngle(float relative, bool centred);

// The facing sector of a world angle for the current camera; 0 without a
// game mode.
int32_t GetCameraDirection(float angle, bool centred);
// The facing angle from the first ground point to the second, in [0, 360).
float GetAngleBetween(float x1, float z1, float x2, float z2);
// The whole-degree angle 0..359 of minus the camera rotation minus the angle;
// 0 without a game mode.
int32_t GetCameraRelativeAngle(float angle);
