#include "resource/res.h"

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
