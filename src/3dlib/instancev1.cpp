/*
 * Runs version 1 models: a single root node and a clock that advances by a fixed step on drawn
 * frames. Create poses the nodes at time 0 before it computes the centred bounds, and AnimateFrame
 * feeds each new time through SetAnimTime.
 */
#include <algorithm>

#include "3dlib/floatconv.h"
#include "3dlib/instance.h"
#include "platform/clock.h"
#include "resource/modelresv1.h"

C3dActorV1::C3dActorV1() = default;
C3dActorV1::~C3dActorV1() = default;

bool C3dActorV1::Create(C3dModelRes* res) {
    auto* model = dynamic_cast<C3dModelResV1*>(res);
    if (!model) return false;
    m_shadeType = model->shadeType;
    m_animLength = model->animLength;
    m_root.reset();
    if (!model->nodes.empty()) {
        m_root = std::make_unique<C3dNodeV1>(this, nullptr);
        m_root->Create(*model->nodes.front());
    }
    SetAnimTime(0);
    UpdateBound();
    return true;
}

void C3dActorV1::UpdateBound() { ComputeBound(true); }

void C3dActorV1::SetAnimTime(double t) {
    m_animTime = TruncToInt32(t);
    if (m_root) m_root->Animate(m_animTime);
    m_matrixDirty = true;
}

void C3dActorV1::AnimateFrame() {
    if (m_animMode != ANIM_ONCE && m_animMode != ANIM_LOOP) return;
    // One step per change of the millisecond tick: the clock runs by drawn
    // frames, speed x 100 each, not by elapsed time.
    const uint32_t now = platform::timeGetTime();
    if (now == m_lastTick) return;
    // A stored speed of 0.5 adds 50 to the time.
    int32_t time = TruncToInt32(m_animSpeed * 100.0f + static_cast<float>(m_animTime));
    // Playing once holds the last unit, 999 for a length of 1000; the max keeps a length of 0 from
    // giving -1.
    if (time >= m_animLength) time = m_animMode == ANIM_LOOP ? 0 : std::max(m_animLength, 1) - 1;
    SetAnimTime(time);
    m_lastTick = now;
}
