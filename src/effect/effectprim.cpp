// The primitive object: its life with its effect, and the steps many per-id
// routines share (sprite frames, the alpha schedule, parts and trails).
#include "effect/effectprim.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "3dlib/trig.h"
#include "effect/teveffect.h"
#include "resource/actres.h"

namespace {

constexpr float kCosineMargin = 1e-6f;

// The sprite step of AdvanceSpriteFrame and AdvanceFrameCount over a frame
// count. A non-looping sprite runs out when its index reaches the count (it
// may hold its last frame instead); with `onlyAtCount` only the step onto
// the count ends it, an index already past it runs on.
bool AdvanceFrame(int32_t& frameIndex, int32_t frameCounter, int32_t delay, bool loop, int32_t count,
                  bool holdLast, bool onlyAtCount) {
    if (delay <= 0 || frameCounter % delay != 0) return true;
    ++frameIndex;
    if (count < 1) count = 1;
    if (loop) {
        frameIndex %= count;
        return true;
    }
    if (onlyAtCount ? frameIndex != count : frameIndex < count) return true;
    if (!holdLast) return false;
    frameIndex = count - 1;
    return true;
}

}  // namespace

uint32_t PackPrimColor(float alpha, int32_t red, int32_t green, int32_t blue) {
    const float clamped = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 255.0f) : 0.0f;
    const auto a = static_cast<uint32_t>(static_cast<int32_t>(clamped));
    return a << 24 | (static_cast<uint32_t>(red) & 0xFF) << 16 | (static_cast<uint32_t>(green) & 0xFF) << 8 |
           (static_cast<uint32_t>(blue) & 0xFF);
}

CEffectPrim::CEffectPrim() {
    // Only a primitive's own step gives it a picture: the sprite every world
    // object starts with would stand on its effect as a second figure.
    SetSprName(nullptr);
    SetActName(nullptr);
    m_color = 0xFFFFFFFFu;
}

CEffectPrim::~CEffectPrim() {
    if (m_owner) m_owner->SendMsg(this, kMsgPrimGone);
}

void CEffectPrim::Init(CTevEffect* owner, int32_t primId, float dx, float dy, float dz) {
    m_owner = owner;
    m_offset = {m_offset.x + dx, m_offset.y + dy, m_offset.z + dz};
    m_primId = primId;
    if (owner) {
        m_origin = owner->m_pos;
        m_pos = owner->m_pos;
    }
    m_variant = 0;
}

void CEffectPrim::SendMsg(CGameObject*, int64_t message, int64_t arg1, int64_t, int64_t, int64_t) {
    if (message == kMsgOwnerGone && arg1 == 0) m_owner = nullptr;
}

void CEffectPrim::AllocTextures(int32_t count) { m_textures.assign(static_cast<size_t>(std::max(count, 1)), nullptr); }

void CEffectPrim::SetTextureAt(int32_t index, CTexture* texture) {
    if (index < 0) return;
    if (static_cast<size_t>(index) >= m_textures.size()) m_textures.resize(static_cast<size_t>(index) + 1, nullptr);
    m_textures[static_cast<size_t>(index)] = texture;
}

void CEffectPrim::FollowOwner() {
    if (m_owner && std::memcmp(&m_pos, &m_owner->m_pos, sizeof m_pos) != 0) m_pos = m_owner->m_pos;
}

bool CEffectPrim::AdvanceSpriteFrame() {
    const CActRes* act = GetActRes();
    const int32_t count = act ? act->GetMotionCount(static_cast<uint32_t>(m_actionIndex)) : 1;
    return AdvanceFrame(m_frameIndex, m_frameCounter, m_primFrameDelay, m_loop != 0, count,
                        (m_flags & kFlagHoldLastFrame) != 0, false);
}

bool CEffectPrim::AdvanceFrameCount() {
    return AdvanceFrame(m_frameIndex, m_frameCounter, m_primFrameDelay, m_loop != 0, m_spriteFrameCount, false, true);
}

bool CEffectPrim::KeyStep(bool alphaAndCeiling) {
    const size_t keys = m_keyFrames.size();
    // A table shorter than the key frames would be read past its end: the
    // step is skipped instead.
    if (keys == 0 || m_keyValues.size() < keys || (alphaAndCeiling && m_keyValues2.size() < keys)) return false;
    if (m_keyIndex < 0 || static_cast<size_t>(m_keyIndex) >= keys) m_keyIndex = 0;
    const auto at = static_cast<size_t>(m_keyIndex);
    if (static_cast<float>(m_frameCounter) != m_keyFrames[at]) return false;
    if (alphaAndCeiling) {
        m_alpha = m_keyValues[at];
        m_alphaMax = m_keyValues2[at];
    } else {
        m_alphaSpeed = m_keyValues[at];
    }
    ++m_keyIndex;
    return true;
}

void CEffectPrim::ApplyTimedValues() {
    if (m_alphaKeyed)
        KeyStep(true);
    else if (m_alphaSpeedKeyed)
        KeyStep(false);
    if (m_flags & kFlagAlphaSwing) {
        if ((m_alphaSpeed < 0.0f && m_alpha <= m_alphaMin) || (m_alphaSpeed >= 0.0f && m_alpha >= m_alphaMax))
            m_alphaSpeed = -m_alphaSpeed;
    }
    if (!m_endFadeStarted && m_owner) {
        const int32_t ownerLeft = m_owner->GetDuration() - m_owner->m_frame;
        // An owner at its last frame has nothing left to fade over: the
        // speed would be a division by 0.
        if (m_lifeFrames - m_frameCounter > ownerLeft + 1 && ownerLeft != 0) {
            m_flags &= ~kFlagAlphaSwing;
            m_endFadeStarted = 1;
            m_alphaSpeed = -(m_alpha / static_cast<float>(ownerLeft));
        }
    }
    // A fade-out set for the last frame has no frames left to fade over: the
    // speed would be a division by 0.
    if (m_frameCounter == m_fadeOutFrame && m_lifeFrames != m_frameCounter) {
        m_flags &= ~kFlagAlphaSwing;
        m_alphaSpeed = -(m_alpha / static_cast<float>(m_lifeFrames - m_frameCounter) * m_fadeFactor);
    }
    m_alpha = std::min(m_alphaMax, std::max(m_alphaMin, m_alpha + m_alphaSpeed));
    m_color = PackPrimColor(m_alpha, m_red, m_green, m_blue);
}

void CEffectPrim::ApplyToAllParts() {
    const int32_t parts = std::clamp(m_partCount, 0, kPartCount);
    for (int32_t i = 0; i < parts; ++i) {
        PrimPart& part = m_parts[i];
        part.pos = m_pos;
        std::copy(std::begin(m_corners), std::end(m_corners), part.corners);
        part.radius = m_radius;
        part.size = m_size;
        part.angle = m_angle;
        part.matrix = m_moveMatrix;
        part.red = m_red;
        part.green = m_green;
        part.blue = m_blue;
        part.alpha = m_alpha;
        part.color = PackPrimColor(m_alpha, m_red, m_green, m_blue);
    }
}

void CEffectPrim::ShiftParts() {
    const int32_t parts = std::clamp(m_partCount, 1, kPartCount);
    const auto count = static_cast<float>(parts);
    for (int32_t n = parts - 1; n >= 1; --n) {
        PrimPart& part = m_parts[n];
        const PrimPart& newer = m_parts[n - 1];
        part.pos = newer.pos;
        std::copy(std::begin(newer.corners), std::end(newer.corners), part.corners);
        part.radius = newer.radius;
        part.angle = newer.angle;
        part.matrix = newer.matrix;
        part.alpha = m_alpha - m_alpha / count * static_cast<float>(n);
        part.color = PackPrimColor(part.alpha, m_red, m_green, m_blue);
        part.size = m_size - (m_size / count) * static_cast<float>(n) * 0.5f;
    }
    PrimPart& first = m_parts[0];
    first.pos = m_pos;
    std::copy(std::begin(m_corners), std::end(m_corners), first.corners);
    first.radius = m_radius;
    first.size = m_size;
    first.angle = m_angle;
    first.matrix = m_moveMatrix;
    first.alpha = m_alpha;
    first.color = m_color;
}

void VectorToAngle(float x, float y, int16_t* out) {
    if (!out) return;
    const float length = std::sqrt(x * x + y * y);
    int16_t result = 180;
    if (length > 0.0f && std::isfinite(length)) {
        const float cx = x / length;
        const float cy = y / length;
        for (int i = 0; i <= 180; ++i) {
            // The table's cosine of 90 is a rounding above 0: a small margin
            // keeps the quarter turns exact.
            if (CosTable[i] <= cx + kCosineMargin) {
                result = static_cast<int16_t>(cy >= 0.0f ? i : 360 - i);
                break;
            }
        }
    }
    *out = result;
}
