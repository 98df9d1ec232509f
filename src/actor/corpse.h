#pragma once
// The fading last frame of a dead actor: the last frame of its action in
// its direction, fading out over 255 frames of 24 ms.
#include <cstdint>

#include "actor/renderobject.h"

class CCorpse : public CRenderObject {
public:
    CCorpse();
    bool OnProcess() override;
    // Every message is ignored.
    void SendMsg(CGameObject*, int64_t, int64_t = 0, int64_t = 0, int64_t = 0, int64_t = 0) override {}

    uint32_t m_startTime = 0;
};
