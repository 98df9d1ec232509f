#pragma once
// Rays, oriented boxes and the ray-triangle test used for picking and for the
// ground's cell tests.
#include "3dlib/matrix.h"

struct C3dRay {
    C3dVector origin;
    C3dVector direction;
    float maxLength = 0.0f;  // not read by the triangle test
};

// An oriented box: half extents along its axes, centre and three unit axes.
struct C3dOBB {
    float halfExtent[3] = {0, 0, 0};
    C3dVector centre;
    C3dVector axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};

// True when the ray's line crosses triangle (a, b, c): u and v are the
// barycentric coordinates of the hit, t its ray parameter (sign not tested).
bool IntersectRayTriangle(const C3dRay& ray, const C3dVector& a, const C3dVector& b, const C3dVector& c,
                          float& u, float& v, float& t);
