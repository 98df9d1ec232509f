#include "gamemode/cooltimermgr.h"

#include "3dlib/renderer.h"

void CCooltimerMgr::FlushClocks() {
    if (g_renderer)
        for (RenderQuadPrim* clock : m_clocks) g_renderer->AddPrimitive(clock, kScreenOverlayFlags);
    m_clocks.clear();
}
