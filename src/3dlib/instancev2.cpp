/*
 * Runs version 2 models: several root nodes and a clock that follows elapsed milliseconds from a
 * start tick. AnimateFrame derives the time from the tick and SetAnimTime turns it into frames for
 * every root, so slow drawing skips frames but does not slow the animation.
 */
#include "3dlib/floatconv.h"
#include "3dlib/instance.h"
#include "platform/clock.h"
#include "resource/modelresv2.h"

C3dActorV2::C3dActorV2() : m_startTick(platform::timeGetTime()) {}
C3dActorV2::~C3dActorV2() = default;

bool C3dActorV2::Create(C3dModelRes* res) {
    auto* model = dynamic_cast<C3dModelResV2*>(res);
    if (!model) return false;
    m_shadeType = model->shadeType;
    m_framesPerSecond = model->framesPerSecond;
    // Frames to milliseconds: 90 frames at 30 per second last 3000.
    m_animLengthMs = static_cast<double>(static_cast<float>(model->animLength) * 1000.0f *
                                         (1.0f / m_framesPerSecond));
    m_roots.clear();
    for (const std::string& name : model->rootNames) {
        // A root name that matches no node of the file is left out: the
        // other roots still make the model.
        const C3dNodeRes* node = model->FindNode(name);
        if (!node) continue;
        auto root = std::make_unique<C3dNodeV2>(this, nullptr);
        root->Create(*node);
        m_roots.push_back(std::move(root));
    }
    SetAnimTime(0);
    UpdateBound();
    return true;
}

void C3dActorV2::StartWorldMatrix() {
    // The model's y axis points the other way than the world's.
    m_worldMatrix.MakeIdentity();
    m_worldMatrix.m11 = -1.0f;
}

void C3dActorV2::UpdateBound() { ComputeBound(false); }

void C3dActorV2::SetAnimTime(double t) {
    // Back from milliseconds to frames, which the nodes' keys are timed in: 500 ms at 30 per
    // second is frame 15.
    const double frames = static_cast<float>(t) * m_framesPerSecond / 1000.0f;
    for (auto& root : m_roots) root->Animate(frames);
    m_matrixDirty = true;
}

void C3dActorV2::AnimateFrame() {
    if (m_animMode != ANIM_ONCE && m_animMode != ANIM_LOOP) return;
    const uint32_t now = platform::timeGetTime();
    // The unsigned subtraction stays right when the tick counter wraps round to 0.
    double t = TruncToUint32(static_cast<float>(now - m_startTick) * m_animSpeed);
    if (t >= m_animLengthMs) {
        if (m_animMode == ANIM_LOOP) {
            // A loop restarts at 0 from this tick; the time run past the end is dropped.
            m_startTick = now;
            t = 0;
        } else {
            t = TruncToUint32(m_animLengthMs - 1.0);
        }
    }
    SetAnimTime(t);
}
