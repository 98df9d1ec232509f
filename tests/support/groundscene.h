#pragma once
// A ground resource from a fixture and a camera straight above the ground,
// for the ground's tests and benchmark.
#include <memory>

#include "3dlib/matrix.h"
#include "support/worldfiles.h"

class CGndRes;

// The parsed resource of a fixture (the test fails when it does not parse).
std::unique_ptr<CGndRes> ParseGround(const GndFixture& fixture);

// Gives every cube a top surface of its own (a copy of surface 0), as
// ground files have them.
void GiveEachCubeItsSurface(GndFixture& fixture);

// A view that looks straight down from `distance` units above the origin
// (y grows downwards), with world +z at the top of the screen.
C3dMatrix TopDownView(float distance);
