/*
 * Solves for the hit with cross products and rejects misses early, writing u, v and t only on a
 * hit.
 */
#include "3dlib/geometry.h"

bool IntersectRayTriangle(const C3dRay& ray, const C3dVector& a, const C3dVector& b, const C3dVector& c,
                          float& u, float& v, float& t) {
    const C3dVector e1 = b - a;
    const C3dVector e2 = c - a;
    const C3dVector p = Cross(ray.direction, e2);
    const float det = Dot(e1, p);
    // Near zero the ray is parallel to the plane; either sign passes, so both faces count.
    if (det > -1e-5f && det < 1e-5f) return false;
    const C3dVector s = ray.origin - a;
    const float uu = Dot(s, p) / det;
    if (uu < 0.0f || uu > 1.0f) return false;
    const C3dVector q = Cross(s, e1);
    const float vv = Dot(ray.direction, q) / det;
    if (vv < 0.0f || uu + vv > 1.0f) return false;
    u = uu;
    v = vv;
    t = Dot(e2, q) / det;
    return true;
}
