#pragma once
// What the effect classes that play effect-file particles share: taking a
// loaded particle, drawing it through the game mode's camera, and the
// reduced file variants of the minimal-effect mode.
#include <cstdint>
#include <string>

#include "3dlib/matrix.h"

class CEZ2STRParticle;

// A particle from the pool at the point, queued with the render flags and
// loaded with the file (looping when asked); null when the pool has none.
CEZ2STRParticle* TakeStrParticle(const C3dVector& at, int32_t renderFlags, const std::string& fileName,
                                 bool loop);
// Queues the particle's layers through a copy of the camera's view matrix;
// null, or no camera, draws nothing.
void DrawStrParticle(CEZ2STRParticle* particle);
// Whether the minimal-effect mode is on (the player's setting or the map's
// kind): effect classes then take fewer particles or the reduced files.
bool IsMinEffectMode();
// The file, or its reduced variant under "mineffect\" while the
// minimal-effect mode is on.
std::string MinEffectFile(const char* fileName);
