/*
 * Counts the holders of a resource and routes its load errors.
 */
#include "resource/res.h"

#include "base/errormsg.h"
#include "platform/clock.h"
#include "resource/resloadaccount.h"

int CRes::Release() {
    m_lastUse = platform::timeGetTime();
    // Kept in a local because the object may be gone by the return.
    const int count = --m_refCount;
    if (count <= 0 && m_orphaned) {
        Reset();
        delete this;
    }
    return count;
}

void CRes::LoadErrorMsg(const std::string& text, uint32_t type) const {
    if (m_quietLoad) return;
    if (m_loadAccount)
        m_loadAccount->Say(text, type);
    else
        ErrorMsg(text, type);
}
