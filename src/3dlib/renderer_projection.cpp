// The renderer's screen projection: one fixed perspective (15-degree vertical
// field) through the scales and centres set by CRenderer::SetSize.
#include "3dlib/geometry.h"
#include "3dlib/matrix.h"
#include "3dlib/renderer.h"
#include "platform/d3ddevice.h"

using namespace platform;

void CRenderer::ProjectPoint(const C3dVector& point, const C3dMatrix& matrix, float* x, float* y, float* rhw) const {
    const C3dVector p = matrix.TransformPoint(point);
    const float r = 1.0f / p.z;
    *rhw = r;
    *x = p.x * r * m_xScale + static_cast<float>(m_centerX);
    *y = p.y * r * m_yScale + static_cast<float>(m_centerY);
}

// The view's size only moves the centre, to 50.5 for a width of 101; the scales stay those of
// ProjectPoint, so a smaller view crops rather than shrinks.
void CRenderer::ProjectPointInView(const C3dVector& point, const C3dMatrix& matrix, float* x, float* y, float* rhw,
                                    int viewWidth, int viewHeight) const {
    const C3dVector p = matrix.TransformPoint(point);
    const float r = 1.0f / p.z;
    *rhw = r;
    *x = p.x * r * m_xScale + static_cast<float>(viewWidth) * 0.5f;
    *y = p.y * r * m_yScale + static_cast<float>(viewHeight) * 0.5f;
}

// Only the position, depth and rhw are written; the vertex's other fields stay as the caller left
// them.
void CRenderer::ProjectMultiTexVertex(const C3dVector& point, const C3dMatrix& matrix, TLVertex2* vertex) const {
    TLVertex projected;
    ProjectVertex(point, matrix, &projected);
    vertex->x = projected.x;
    vertex->y = projected.y;
    vertex->z = projected.z;
    vertex->rhw = projected.rhw;
}

void CRenderer::ScreenToRay(float screenX, float screenY, const C3dVector& origin, const C3dMatrix& viewToWorld,
                            C3dRay* ray) const {
    // Undoes the projection at depth 1: a pixel m_xScale right of m_halfWidth gives x = 1, a ray
    // 45 degrees off the view axis.
    const C3dVector d{(screenX - static_cast<float>(m_halfWidth)) / m_xScale,
                      (screenY - static_cast<float>(m_halfHeight)) / m_yScale, 1.0f};
    ray->direction = Normalize(viewToWorld.TransformDirection(d));
    ray->origin = origin;
}

void CRenderer::SetLight(const C3dVector& direction, const C3dVector& diffuse, const C3dVector& ambient) {
    if (!m_device) return;
    D3DLIGHT7 light;
    light.type = D3DLIGHT_DIRECTIONAL;
    // Direct3D wants the way the light travels, so the argument points towards the light.
    light.direction[0] = -direction.x;
    light.direction[1] = -direction.y;
    light.direction[2] = -direction.z;
    light.diffuse = D3DCOLORVALUE{diffuse.x, diffuse.y, diffuse.z, 255.0f};
    light.ambient = D3DCOLORVALUE{ambient.x, ambient.y, ambient.z, 255.0f};
    // Always slot 0: each call replaces the light set before.
    m_device->SetLight(0, light);
    m_device->LightEnable(0, true);
}
