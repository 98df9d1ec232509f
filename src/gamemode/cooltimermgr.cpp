#include "gamemode/cooltimermgr.h"

#include "3dlib/renderer.h"

void CCooltimerMgr::FlushClocks() {
    if (g_renderer)
        for (RenderQuadPrim* clock : m_clocks) g_renderer->AddPrimitive(clock, kScreenOverlayFlags);
    m_clocks.clear();
}

void CCooltimerMgr::AddCooltimer(int32_t statusId, uint32_t total, uint32_t start, uint32_t offset) {
    m_statusClocks.erase(statusId);
    m_statusClocks.emplace(statusId, CCooltimer(0, 0, 0, total, start, offset, 1));
}
