/*
 * The creation time alone drives the fade, so skipped frames do not slow it.
 */
#include "actor/corpse.h"

#include "platform/clock.h"
#include "resource/actres.h"

namespace {
constexpr int64_t kCorpseCorpseFadeFrames = 255;
}  // namespace

CCorpse::CCorpse() {
    m_isVisible = 1;
    m_isLying = 1;
    m_startTime = platform::timeGetTime();
}

bool CCorpse::OnProcess() {
    const int64_t t = (platform::timeGetTime() - m_startTime) / 24;
    if (t >= kCorpseCorpseFadeFrames) return false;
    m_curAction = m_baseAction + GetDirection(m_dirAngle);
    // No resource or an empty action falls back to frame 0.
    const int32_t count = m_actRes ? m_actRes->GetMotionCount(static_cast<uint32_t>(m_curAction)) : 0;
    m_curMotion = count > 0 ? count - 1 : 0;
    // After 2400 ms t is 100 and alpha is 155.
    SetArgb(static_cast<int32_t>(kCorpseCorpseFadeFrames - t), -1, -1, -1);
    return true;
}
