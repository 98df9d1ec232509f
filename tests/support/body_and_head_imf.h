#pragma once
// The smallest .imf a player-shaped character draws by: the body (layer 0)
// and the head (layer 1) for one action of one motion, both drawn at the
// origin; which of the two is drawn first is the body's priority.
#include <cstddef>
#include <cstdint>

#include "resource/imfres.h"

namespace testsupport {

// The body at `bodyPriority` (0 or 1), the head at the other.
inline void BodyAndHeadImf(CImfRes& imf, int32_t action, int32_t bodyPriority) {
    imf.m_layers.resize(2);
    for (int32_t layer = 0; layer < 2; ++layer) {
        imf.m_layers[static_cast<size_t>(layer)].resize(static_cast<size_t>(action) + 1);
        CImfRes::Action& a = imf.m_layers[static_cast<size_t>(layer)][static_cast<size_t>(action)];
        a.priority = {layer == 0 ? bodyPriority : 1 - bodyPriority};
        a.cx = {0};
        a.cy = {0};
    }
    for (int32_t priority = 0; priority < 2; ++priority) {
        imf.m_maxAction[priority] = action + 1;
        imf.m_maxMotion[priority][action] = 1;
    }
}

}  // namespace testsupport
