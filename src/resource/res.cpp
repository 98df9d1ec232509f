#include "resource/res.h"

#include "base/errormsg.h"
#include "platform/clock.h"

int CRes::Release() {
    m_lastUse = platform::timeGetTime();
    const int count = --m_refCount;
    if (count <= 0 && m_orphaned) {
        Reset();
        delete this;
    }
    return count;
}

void CRes::LoadErrorMsg(const std::string& text, uint32_t type) const {
    if (!m_quietLoad) ErrorMsg(text, type);
}
