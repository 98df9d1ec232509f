// A classic effect's own key-frame animation: stepping its layers each
// frame, drawing them as screen quads around the owner's projected place,
// and the messages its owner, its primitives and the packet handlers send
// it. The layer stepping is shared with the effect-file particles.
#include "effect/classic/animlayers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "3dlib/view.h"
#include "actor/gameactor.h"
#include "clientdata/clientdata.h"
#include "effect/effect.h"
#include "effect/effectprim.h"
#include "effect/effectprim_util.h"
#include "effect/particle.h"
#include "effect/teveffect.h"
#include "effect/teveffectroutines.h"
#include "gamemode/gamemode.h"

namespace strlayers {

// The limits sit just inside the 32-bit range because casting a float outside it to an integer is
// undefined in C++. Infinities end at the limits, and the cast drops the fraction toward zero, so
// -2.7 gives -2.
int32_t TruncToInt(float value, int32_t fallback) {
    if (std::isnan(value)) return fallback;
    constexpr float kLimit = 2147483520.0f;  // the largest float below 2^31
    return static_cast<int32_t>(std::clamp(value, -kLimit, kLimit));
}

// Both ends count: 1 and 13 pass, while 0, 14 or a negative value give the fallback, which is
// returned as it was passed.
uint32_t KnownBlend(int32_t value, int32_t fallback) {
    return static_cast<uint32_t>(value >= 1 && value <= 13 ? value : fallback);
}

// Truncates first and clamps as an integer, so 99.9 gives 99, 300 gives 255 and NaN gives 0. A
// result within one byte is what lets QueueLayerQuad shift the channels together without one
// spilling into the next.
uint32_t PackChannel(float value) { return static_cast<uint32_t>(std::clamp(TruncToInt(value), 0, 255)); }

// The index stays a float so that a step below one texture adds up over several frames;
// QueueLayerQuad takes the whole part when it picks the texture.
float AnimateTextureIndex(float index, const CEZKeyFrame& key, int32_t textureCount, int32_t framesSinceKey) {
    const auto n = static_cast<float>(textureCount);
    const float step = key.anidelta;
    switch (key.anitype) {
    case 1:
        return index + key.aniframe;
    case 2:
        index += step;
        return index >= n ? n - 1.0f : index;
    case 3:
        index += step;
        // Taking off whole rounds also covers a step longer than the set: with 4 textures, 9.5
        // becomes 1.5. The count test keeps a layer without textures from dividing by zero.
        if (textureCount > 0 && index >= n) index -= n * std::trunc(index / n);
        return index;
    case 4:
        index -= step;
        if (textureCount > 0 && index < 0.0f) {
            // The truncated quotient leaves a remainder between -n and 0, so one more round may be
            // due: with 4 textures, -9 becomes -1 and then 3.
            index -= n * std::trunc(index / n);
            if (index < 0.0f) index += n;
        }
        return index;
    case 5: {
        // Back and forth over the textures; with one texture (or none) there
        // is nothing to fold over and the layer keeps its first.
        const int32_t period = textureCount - 1;
        if (period <= 0) return 0.0f;
        // A fold over `period` steps. With 4 textures the period is 3: t = 4 gives q = 1 and
        // texture 2 on the way back, and t = 6 gives q = 2 and texture 0. The 64-bit type keeps (q
        // + 1) * period from overflowing for a large t.
        const int64_t t = TruncToInt(static_cast<float>(framesSinceKey) * step + index);
        const int64_t q = t / period;
        return static_cast<float>(q % 2 != 0 ? (q + 1) * period - t : t - q * period);
    }
    default:
        return index;
    }
}

namespace {

// A change key holds amounts per frame, added once for each frame it is current. The blend
// factors, the stage preset and the texture frame are left out: the first two stay as the last set
// key gave them, and StepLayer steps the texture frame itself.
void AddChangeKey(CEZKeyFrame& s, const CEZKeyFrame& k) {
    s.x += k.x;
    s.y += k.y;
    s.u += k.u;
    s.v += k.v;
    s.us += k.us;
    s.vs += k.vs;
    s.u2 += k.u2;
    s.v2 += k.v2;
    s.us2 += k.us2;
    s.vs2 += k.vs2;
    for (int c = 0; c < 4; ++c) {
        s.ax[c] += k.ax[c];
        s.ay[c] += k.ay[c];
    }
    s.rz += k.rz;
    s.crR += k.crR;
    s.crG += k.crG;
    s.crB += k.crB;
    s.crA += k.crA;
}

}  // namespace

// Must be called for each frame in turn, since the next key is taken only when its frame equals
// `frame`; a skipped frame would leave the layer on its old key. `state` has to persist between
// calls because change keys build on it.
bool StepLayer(const CEZeffectRes::Layer& layer, int32_t frame, int32_t& keyIndex, CEZKeyFrame& state,
               int32_t& finished) {
    const auto& keys = layer.aniKeys;
    const auto keyCount = static_cast<int32_t>(keys.size());
    int32_t index = keyIndex;
    // A finished layer comes back with index -1 and leaves here, so it is hidden and cannot be
    // counted as finished twice.
    if (keyCount == 0 || index < 0 || index >= keyCount) return false;
    const int32_t startFrame = keys[static_cast<size_t>(index)].frame;
    if (frame < startFrame) return false;
    if (frame > startFrame && index + 1 < keyCount && keys[static_cast<size_t>(index) + 1].frame == frame) {
        ++index;
        // The last key ends the layer but is still applied and shown this once, because `key`
        // below is read through `index` and not `keyIndex`. With keys at frames 0, 0 and 30, frame
        // 30 reaches index 2, sets -1 and draws; from frame 31 the layer is hidden.
        if (index >= keyCount - 1) {
            keyIndex = -1;
            ++finished;
        } else {
            keyIndex = index;
        }
    }
    const CEZKeyFrame& key = keys[static_cast<size_t>(index)];
    if (key.kind == 0) {
        // A set key replaces the whole state, texture frame and blend factors included, so nothing
        // added by earlier change keys carries over.
        state = key;
        // A set key is followed by a change key of its frame, which takes
        // over from the next frame.
        if (keyIndex != -1 && index + 1 < keyCount && keys[static_cast<size_t>(index) + 1].frame == key.frame)
            keyIndex = index + 1;
    } else {
        AddChangeKey(state, key);
        state.aniframe = AnimateTextureIndex(state.aniframe, key, layer.texCnt, frame - startFrame);
    }
    return true;
}

// A picture 100 wide in a texture 128 wide gives 0.78125. A size of zero counts as a full share,
// which avoids the division.
void TextureShare(const CTexture* texture, float& uShare, float& vShare) {
    uShare = texture && texture->m_width > 0
                 ? static_cast<float>(texture->m_usedWidth) / static_cast<float>(texture->m_width)
                 : 1.0f;
    vShare = texture && texture->m_height > 0
                 ? static_cast<float>(texture->m_usedHeight) / static_cast<float>(texture->m_height)
                 : 1.0f;
}

// Each corner keeps its own texture coordinate in both branches (corner 0 low u and low v, corner
// 2 high u and high v); only the slot it goes to changes. Offsets ax = {-10, 10, 10, -10} give x =
// -10, -10, 10, 10 with u rising, and the mirrored {10, -10, -10, 10} give the same x with u
// falling. So the quad keeps its vertex order and only the picture is turned over.
LayerCorners CornersOf(const CEZKeyFrame& state) {
    LayerCorners out{};
    const float* ax = state.ax;
    const float* ay = state.ay;
    const float uLow = state.u, uHigh = state.u + state.us;
    const float vLow = state.v, vHigh = state.v + state.vs;
    if (ax[0] < ax[1]) {
        const float x[4] = {ax[3], ax[0], ax[2], ax[1]};
        const float u[4] = {uLow, uLow, uHigh, uHigh};
        std::copy(x, x + 4, out.x);
        std::copy(u, u + 4, out.u);
    } else {
        const float x[4] = {ax[2], ax[1], ax[3], ax[0]};
        const float u[4] = {uHigh, uHigh, uLow, uLow};
        std::copy(x, x + 4, out.x);
        std::copy(u, u + 4, out.u);
    }
    // Decided apart from x, so a layer may be turned over on one axis alone. The slots run bottom,
    // top, bottom, top on a screen whose y grows downward.
    if (ay[1] < ay[2]) {
        const float y[4] = {ay[3], ay[0], ay[2], ay[1]};
        const float v[4] = {vHigh, vLow, vHigh, vLow};
        std::copy(y, y + 4, out.y);
        std::copy(v, v + 4, out.v);
    } else {
        const float y[4] = {ay[0], ay[3], ay[1], ay[2]};
        const float v[4] = {vLow, vHigh, vLow, vHigh};
        std::copy(y, y + 4, out.y);
        std::copy(v, v + 4, out.v);
    }
    return out;
}

}  // namespace strlayers

namespace {

// Message 143 names the orb effects whose last primitive takes its value.
constexpr int32_t kFirstOrbEffect = 735;
constexpr int32_t kLastOrbEffect = 738;
// The layers stand in front of the scene.
constexpr float kEffectLayerDepth = 0.000031f;
// The layers go to the blended list, each with its own blend pair.
constexpr uint32_t kLayerListFlags = 0x5;
constexpr uint32_t kLastStagePreset = 15;

// The lower half of a message argument, as the messages read them.
int32_t LowHalf(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value & 0xFFFFFFFF)); }

// Filled once per Render and shared by its layers. The anchor is the one the last
// UpdateStrAnimation stored; the mirror line, rhw and scale are projected anew with the matrix
// Render receives.
struct LayerPlace {
    float anchorX, anchorY;
    float projectedY;  // of the owner, the mirror line while the screen is upside down
    float rhw;
    float scale;
    bool mirrored;
};

// The borrowed primitive is only queued by AddPrimitive at the end, so an early return draws
// nothing for this layer.
void QueueLayerQuad(CEZeffectRes& data, int32_t layerIndex, const CEZKeyFrame& state, const LayerPlace& place) {
    RenderQuadPrim* prim = g_renderer->BorrowQuadPrimitive();
    if (!prim) return;
    TLVertex* v = prim->quad;
    prim->vertices = v;
    prim->vertexCount = 4;
    const strlayers::LayerCorners corners = strlayers::CornersOf(state);
    // From 1024 units a turn to radians: 256 units are 90 degrees, about 1.5708.
    const float angle = state.rz / strlayers::kAngleUnitsPerDegree / 180.0f * strlayers::kPi;
    const float cosA = std::cos(angle), sinA = std::sin(angle);
    for (int c = 0; c < 4; ++c) {
        const float x = corners.x[c], y = corners.y[c];
        // The corner offsets are turned first and the layer's place on the design grid added
        // after, so a layer spins about its own point and not about the anchor. A state.x of 420
        // puts that point 100 grid units right of the anchor before scaling.
        const float sx = (x * cosA - y * sinA + (state.x - strlayers::kCanvasCentreX)) * place.scale + place.anchorX;
        const float dy = (state.y - strlayers::kCanvasCentreY + x * sinA + y * cosA) * place.scale;
        v[c].x = sx;
        // Mirrors the ordinary height about the owner's projected one. With the owner at 300, the
        // anchor at 200 and dy 10, the vertex moves from 210 to 390.
        v[c].y = place.mirrored ? 2.0f * place.projectedY - place.anchorY - dy : dy + place.anchorY;
    }
    const int32_t whole = strlayers::TruncToInt(state.aniframe);
    CTexture* texture = data.GetTexture(layerIndex, whole > 0 ? whole : 0);
    if (!texture) texture = g_defaultTexture;
    float uScale = 1.0f, vScale = 1.0f;
    strlayers::TextureShare(texture, uScale, vScale);
    const uint32_t colour = strlayers::PackChannel(state.crA) << 24 | strlayers::PackChannel(state.crR) << 16 |
                            strlayers::PackChannel(state.crG) << 8 | strlayers::PackChannel(state.crB);
    for (int c = 0; c < 4; ++c) {
        v[c].u = corners.u[c] * uScale;
        v[c].v = corners.v[c] * vScale;
        v[c].z = kEffectLayerDepth;
        v[c].rhw = place.rhw;
        v[c].diffuse = colour;
        v[c].specular = 0xFFFFFFFFu;
    }
    if (!IsDrawableQuad(v, 4)) return;
    prim->texture = texture;
    prim->srcBlend = strlayers::KnownBlend(state.srcalpha, CParticle::kDefaultSrcBlend);
    prim->destBlend = strlayers::KnownBlend(state.destalpha, CParticle::kDefaultDestBlend);
    // The lower limit is applied while the value is still signed; cast first, a preset of -1 would
    // turn into a huge number and end at 15 instead of 0.
    prim->stagePreset = std::min(static_cast<uint32_t>(std::max(state.mtpreset, 0)), kLastStagePreset);
    g_renderer->AddPrimitive(prim, kLayerListFlags);
}

}  // namespace

// Gives 0 until RestartStrAnimation has made the arrays, so loops bounded by it cannot index past
// them.
int32_t CTevEffect::StrLayerCount() const {
    // The three per-layer arrays are made together, so one tells their room.
    const auto room = static_cast<int32_t>(m_strLayerState.size());
    return m_strData ? std::clamp(m_strData->m_layerCount, 0, std::min({kMaxStrLayers, CEZeffectRes::kMaxLayers, room}))
                     : 0;
}

// Rewinds the finished count, the frame and the key indices. The layer values and the repeat count
// stay: UpdateStrAnimation counts the cycles, and a layer's old values hold until its first set
// key.
void CTevEffect::RestartStrAnimation() {
    m_strLayersDone = 0;
    // The effect's life starts over with its animation: an animation allowed
    // many cycles keeps its effect for as long as they last.
    m_frame = 0;
    if (!m_strData) return;
    // Has to come before StrLayerCount, which is limited by the size of these arrays and would
    // otherwise return 0.
    if (m_strLayerState.empty()) {
        m_strLayerState.resize(kMaxStrLayers);
        m_strLayerVisible.resize(kMaxStrLayers);
        m_strKeyIndex.resize(kMaxStrLayers);
    }
    const int32_t layers = StrLayerCount();
    m_strLayersToFinish = layers;
    // StepLayer returns before counting a layer without keys, so waiting for an empty layer 0
    // would keep the cycle from ending.
    if (layers > 0 && m_strData->m_layers[0].aniKeys.empty()) --m_strLayersToFinish;
    std::fill(m_strKeyIndex.begin(), m_strKeyIndex.begin() + layers, 0);
}

// Returns false when there is no animation data or the allowed cycles are used up; ProcessEffect40
// hands that result on to its own caller.
bool CTevEffect::UpdateStrAnimation(float dx, float dy, float dz) {
    if (!m_strData) return false;
    // The end of a cycle is noticed on the call after the last layer finished, so the final keys
    // still get their frame. A count equal to the limit restarts once more; only a count above it
    // ends the play.
    if (m_strLayersDone >= m_strLayersToFinish) {
        ++m_strRepeatCount;
        if (m_strRepeatCount > m_strRepeatLimit) return false;
        RestartStrAnimation();
    }
    const CView* view = effectprim::PrimView();
    // The offsets are added after projection, so they are in screen units. Without an owner the
    // anchor keeps its last value.
    if (m_owner && view && g_renderer) {
        TLVertex projected;
        g_renderer->ProjectVertex(m_owner->m_pos, view->m_viewMatrix, &projected);
        m_strAnchorX = projected.x + dx;
        m_strAnchorY = projected.y + dy;
        m_strAnchorDepth = projected.z + dz;
    }
    m_strAnchorMoved = dx != 0.0f || dy != tevroutines::kStrAnchorDy || dz != 0.0f ? 1 : 0;
    const int32_t layers = StrLayerCount();
    for (int32_t i = 0; i < layers; ++i) {
        // Layer 0 is stepped too although Render skips it, because it counts among the layers to
        // finish.
        m_strLayerVisible[i] = strlayers::StepLayer(m_strData->m_layers[i], m_frame, m_strKeyIndex[i],
                                                    m_strLayerState[i], m_strLayersDone)
                                   ? 1
                                   : 0;
    }
    return true;
}

void CTevEffect::Render(const C3dMatrix& viewMatrix) {
    if (!m_forceRender) {
        const CGameMode* mode = GetEffectGameMode();
        if (mode && mode->m_effectsOn == 0) return;
    }
    if (!m_strData || !m_owner || !g_renderer) return;
    LayerPlace place{m_strAnchorX, m_strAnchorY, 0.0f, 0.0f, 0.0f, CClientData::IsViewUpsideDown()};
    float projectedX = 0.0f;
    // Must run before the scale is read, since GetScreenScale works from the rhw found here. The
    // projected x is not used.
    g_renderer->ProjectPoint(m_owner->m_pos, viewMatrix, &projectedX, &place.projectedY, &place.rhw);
    place.scale = g_renderer->GetScreenScale(place.rhw);
    // Layer 0 only carries the file's frame count; it is never drawn.
    const int32_t layers = StrLayerCount();
    for (int32_t i = 1; i < layers; ++i)
        if (m_strLayerVisible[i]) QueueLayerQuad(*m_strData, i, m_strLayerState[i], place);
}

// The mode and the id are stored for any id, but the copy colour changes only for the ids listed
// and otherwise keeps its earlier value. In the fixed mode, 128 and 130 put negative numbers where
// a colour would be.
void CTevEffect::TakeFixedValues(int64_t mode, int64_t valueId, int64_t arg) {
    m_fixedValueMode = static_cast<int32_t>(mode);
    m_fixedValueId = static_cast<int32_t>(valueId);
    auto colour = [this](float red, float green, float blue) { m_copyColour = {red, green, blue}; };
    if (mode == kFixedValues) {
        if (valueId == 128) colour(-1.0f, -1.0f, -1.0f);
        if (valueId == 130) colour(-2.0f, -2.0f, -2.0f);
        return;
    }
    switch (valueId) {
    case 128: colour(250.0f, 150.0f, 150.0f); break;
    case 130:
    case 250: colour(200.0f, 200.0f, 0.0f); break;
    case 169: colour(180.0f, 180.0f, 250.0f); break;
    case 243:
        colour(250.0f, 250.0f, 250.0f);
        SetDuration(LowHalf(arg));
        break;
    case 792:
    case 824:
    case 925: colour(250.0f, 250.0f, 250.0f); break;
    case 1058:
        // Three floats: where the trail of copies starts.
        if (const auto* point = reinterpret_cast<const uint8_t*>(arg)) {
            // The bytes are copied out, so the sender's record needs no alignment. A null argument
            // leaves the target as it was, but the duration of 20 is set either way.
            float xyz[3];
            std::memcpy(xyz, point, sizeof xyz);
            m_targetPos = {xyz[0], xyz[1], xyz[2]};
            m_targetActorId = 0;
        }
        SetDuration(20);
        break;
    default: break;
    }
}

// Arguments are either numbers, read through LowHalf, or addresses that use the full 64 bits.
// LowHalf keeps the sign of a 32-bit value: 0xFFFFFFFF reads as -1.
void CTevEffect::SendMsg(CGameObject* sender, int64_t message, int64_t arg1, int64_t arg2, int64_t arg3, int64_t) {
    // Ids with anything in their upper half are no message of the effect's.
    switch (message) {
    case MSG_TARGET: {
        float xyz[3];
        // The two points are independent: a null address leaves its point unchanged. Only the
        // first clears the target actor's id.
        if (const auto* point = reinterpret_cast<const uint8_t*>(arg1)) {
            std::memcpy(xyz, point, sizeof xyz);
            m_targetPos = {xyz[0], xyz[1], xyz[2]};
            m_targetActorId = 0;
        }
        if (const auto* point = reinterpret_cast<const uint8_t*>(arg2)) {
            std::memcpy(xyz, point, sizeof xyz);
            m_targetPos2 = {xyz[0], xyz[1], xyz[2]};
        }
        break;
    }
    case MSG_OWNER_GONE:
        // From here on Render draws no layers, and routines that use m_owner have to test it
        // first.
        m_owner = nullptr;
        break;
    case MSG_PRIM_GONE:
        // A nonzero argument releases all primitives; zero takes out only the sender, found by its
        // address.
        if (LowHalf(arg1) != 0) {
            ReleasePrims();
        } else {
            m_primList.remove_if([sender](CEffectPrim* prim) { return static_cast<CGameObject*>(prim) == sender; });
            // Later messages (143) reach the last primitive: never a gone one.
            if (m_lastPrim && static_cast<CGameObject*>(m_lastPrim) == sender) m_lastPrim = nullptr;
        }
        break;
    case MSG_LEVEL: {
        const int32_t value = LowHalf(arg1);
        // These two values are commands rather than levels, so they go to TakeFixedValues and
        // leave m_level alone.
        if (value == kRepeatUntilRemoved || value == kFixedValues) {
            TakeFixedValues(value, LowHalf(arg2), arg3);
            break;
        }
        m_level = std::min(value, kMaxLevel);
        break;
    }
    case MSG_PARAMS:
        // A 16-byte record of four floats.
        if (const auto* record = reinterpret_cast<const uint8_t*>(arg1)) std::memcpy(m_params, record, sizeof m_params);
        break;
    case MSG_DURATION:
        SetDuration(LowHalf(arg1));
        break;
    case MSG_PRIM_COLOR:
        m_primColor[0] = LowHalf(arg1);
        m_primColor[1] = LowHalf(arg2);
        m_primColor[2] = LowHalf(arg3);
        break;
    case MSG_FORWARD: {
        const int32_t effectId = LowHalf(arg1);
        // The value is stored whatever the id. It is passed on only for ids 735 to 738, both
        // included, and only while a last primitive is known.
        m_forwardValue = LowHalf(arg2);
        if (effectId >= kFirstOrbEffect && effectId <= kLastOrbEffect && m_lastPrim) m_lastPrim->m_variant = m_forwardValue;
        break;
    }
    default:
        break;
    }
}
