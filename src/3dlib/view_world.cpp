// The camera's work on the world: following the player and drawing what the
// view volume holds.
#include <cmath>

#include "3dlib/renderer.h"
#include "3dlib/view.h"

void CView::BuildViewMatrix() {
    // Without a world (or after a failed load, without a player and ground)
    // the camera keeps its last target and is not held above any ground.
    Follow(nullptr, nullptr);
}

void CView::OnProcess() {
    m_shakeStepPending = true;
    if (g_renderer) m_frustum.Build(g_renderer->m_cotAspect, g_renderer->m_cot, m_viewMatrix, nullptr);
    if (g_renderer) {
        C3dVector direction;
        GetViewDirection(direction);
        g_renderer->m_viewVector[0] = direction.x;
        g_renderer->m_viewVector[1] = direction.y;
        g_renderer->m_viewVector[2] = direction.z;
    }
    m_frustum.ClearLeaves();
}
