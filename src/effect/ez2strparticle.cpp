#include "effect/ez2strparticle.h"

#include <algorithm>
#include <cmath>

#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "3dlib/view.h"
#include "actor/gameactor.h"
#include "clientdata/clientdata.h"
#include "effect/effect.h"
#include "resource/resmgr.h"

CEZ2STRParticle::~CEZ2STRParticle() { ReleaseResources(); }

void CEZ2STRParticle::Reset() {
    CParticle::Reset();
    ReleaseResources();
    std::fill(std::begin(m_layerState), std::end(m_layerState), EZ2STRLayerState{});
    m_finishedLayers = 0;
    m_finishCount = 0;
    std::fill(std::begin(m_layerShown), std::end(m_layerShown), false);
    std::fill(std::begin(m_keyIndex), std::end(m_keyIndex), 0);
    m_anchor[0] = m_anchor[1] = 0.0f;
    m_frameCounter = 0;
    m_loopForever = false;
    m_endCountdownArmed = false;
    m_endCountdown = 0;
    m_repeatsLeft = 0;
    m_startDelay = 0;
    m_rotationDeg = 0.0f;
    m_scaleFactor = 1.0f;
    m_alphaFactor = 1.0f;
    m_adjustSizeWhenShrink = false;
    m_ownerActorId = 0;
}

void CEZ2STRParticle::ReleaseResources() {
    if (m_strRes) m_strRes->Release();
    m_strRes = nullptr;
    m_strAnim = nullptr;
}

namespace {

constexpr float kCanvasCentreX = 320.0f;
constexpr float kCanvasCentreY = 240.0f;
constexpr float kAngleUnitsPerDegree = 2.8444444444444f;  // 1024 units a turn
constexpr float kPi = 3.141592f;
constexpr int32_t kStartDelayStep = 16;  // milliseconds of one tick
constexpr int32_t kCountdownStep = 16;
constexpr float kLayerDepth = 3.102122e-05f;
constexpr float kLayerRhwStep = 0.00001f;
// More frames than any play asks in one jump: a fraction from outside cannot
// hold the program in the loop.
constexpr int32_t kMaxAdvanceFrames = 100000;

// The integer part of a float within the int range; NaN gives `fallback`.
int32_t TruncToInt(float value, int32_t fallback = 0) {
    if (std::isnan(value)) return fallback;
    constexpr float kLimit = 2147483520.0f;  // the largest float below 2^31
    return static_cast<int32_t>(std::clamp(value, -kLimit, kLimit));
}

// A D3D blend factor the device knows, or the particle's default.
uint32_t KnownBlend(int32_t value, int32_t fallback) {
    return static_cast<uint32_t>(value >= 1 && value <= 13 ? value : fallback);
}

uint32_t PackChannel(float value) { return static_cast<uint32_t>(std::clamp(TruncToInt(value), 0, 255)); }

// The texture index after a change key, by its texture-animation mode.
float AnimateTextureIndex(float index, const CEZKeyFrame& key, int32_t textureCount, int32_t framesSinceKey) {
    const float n = static_cast<float>(textureCount);
    const float speed = key.anidelta;
    switch (key.anitype) {
    case 1:
        return index + key.aniframe;
    case 2:
        index += speed;
        return index >= n ? n - 1.0f : index;
    case 3:
        index += speed;
        if (textureCount > 0 && index >= n) index -= n * std::trunc(index / n);
        return index;
    case 4:
        index -= speed;
        if (textureCount > 0 && index < 0.0f) {
            index -= n * std::trunc(index / n);
            if (index < 0.0f) index += n;
        }
        return index;
    case 5: {
        // Back and forth over the textures; with one texture there is nothing
        // to fold over and the layer keeps its first.
        const int32_t period = textureCount - 1;
        if (period <= 0) return 0.0f;
        const int64_t t = TruncToInt(static_cast<float>(framesSinceKey) * speed + index);
        const int64_t q = t / period;
        return static_cast<float>(q % 2 != 0 ? (q + 1) * period - t : t - q * period);
    }
    default:
        return index;
    }
}

void AddChangeKey(EZ2STRLayerState& s, const CEZKeyFrame& k) {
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
    s.crR += k.crR;
    s.crG += k.crG;
    s.crB += k.crB;
    s.crA += k.crA;
    s.rz += k.rz;
}

// The folder part of a file name with its trailing backslash; a drive is dropped.
std::string FolderOf(const std::string& name) {
    const size_t slash = name.find_last_of('\\');
    if (slash == std::string::npos) return {};
    const size_t start = name.size() >= 2 && name[1] == ':' ? 2 : 0;
    return slash + 1 > start ? name.substr(start, slash + 1 - start) : std::string();
}

}  // namespace

void CEZ2STRParticle::Load(const std::string& fileName) {
    ReleaseResources();
    if (CResMgr* manager = InstanceCResMgr()) {
        m_strRes = dynamic_cast<CEZeffectRes*>(manager->Get(fileName));
        if (m_strRes) m_strRes->AddRef();  // once per load, however often it restarts
    }
    m_strFileName = fileName;
    m_textureFolder = FolderOf(fileName);
    Restart();
}

void CEZ2STRParticle::Restart() {
    if (!m_strRes) return;
    m_finishedLayers = 0;
    m_frameCounter = 0;
    m_strAnim = m_strRes;
    const int32_t layers = LayerCount();
    m_finishCount = layers;
    if (layers > 0 && m_strAnim->m_layers[0].aniKeys.empty()) --m_finishCount;
    std::fill(m_keyIndex, m_keyIndex + layers, 0);
}

int32_t CEZ2STRParticle::LayerCount() const {
    return m_strAnim ? std::clamp(m_strAnim->m_layerCount, 0, std::min(kMaxLayers, CEZeffectRes::kMaxLayers)) : 0;
}

bool CEZ2STRParticle::Step(float dx, float dy, float dz) {
    if (!m_strRes) return false;
    if (m_startDelay >= 1) {
        m_startDelay -= kStartDelayStep;
        return true;
    }
    if (m_endCountdown != 0) m_endCountdownArmed = true;
    if (m_endCountdownArmed && m_frameCounter >= m_endCountdown) {
        m_life = -1.0f;
        return false;
    }
    if (m_finishedLayers >= m_finishCount) {
        if (!m_loopForever && !m_endCountdownArmed) {
            if (m_repeatsLeft < 1) {
                m_life = -1.0f;
                return false;
            }
            --m_repeatsLeft;
        }
        Restart();
    }
    if (const CView* view = GetEffectView(); view && g_renderer) {
        float x = 0.0f, y = 0.0f, rhw = 0.0f;
        g_renderer->ProjectPoint(m_pos, view->m_viewMatrix, &x, &y, &rhw);
        m_anchor[0] = x + dx;
        m_anchor[1] = y + dy;
        (void)dz;  // would go to the projected depth, which nothing reads
    }
    const int32_t layers = LayerCount();
    for (int i = 0; i < layers; ++i) StepLayer(i);
    ++m_frameCounter;
    if (m_endCountdownArmed) m_endCountdown -= kCountdownStep;
    return true;
}

void CEZ2STRParticle::StepLayer(int i) {
    m_layerShown[i] = false;
    const CEZeffectRes::Layer& layer = m_strAnim->m_layers[i];
    const auto& keys = layer.aniKeys;
    const int32_t keyCount = static_cast<int32_t>(keys.size());
    int32_t index = m_keyIndex[i];
    if (keyCount == 0 || index < 0 || index >= keyCount) return;
    const int32_t startFrame = keys[index].frame;
    if (m_frameCounter < startFrame) return;
    if (keyCount == 1) {
        // A layer of one key never reaches a next key: it stays shown until
        // the file's last frame and then counts as finished, so the play
        // can end.
        if (m_frameCounter >= std::max(startFrame, m_strAnim->m_maxKey - 1)) {
            m_keyIndex[i] = -1;
            ++m_finishedLayers;
        }
    } else if (m_frameCounter > startFrame && index + 1 < keyCount && keys[index + 1].frame == m_frameCounter) {
        ++index;
        if (index >= keyCount - 1) {
            m_keyIndex[i] = -1;
            ++m_finishedLayers;
        } else {
            m_keyIndex[i] = index;
        }
    }
    const CEZKeyFrame& key = keys[index];
    EZ2STRLayerState& state = m_layerState[i];
    if (key.kind == 0) {
        state = key;
        // A set key is followed by a change key of its frame, which takes
        // over from the next frame.
        if (m_keyIndex[i] != -1 && index + 1 < keyCount && keys[index + 1].frame == key.frame)
            m_keyIndex[i] = index + 1;
    } else {
        AddChangeKey(state, key);
        state.aniframe = AnimateTextureIndex(state.aniframe, key, layer.texCnt, m_frameCounter - startFrame);
    }
    m_layerShown[i] = true;
}

void CEZ2STRParticle::AdvanceFraction(float fraction) {
    if (!m_strRes || !m_strAnim) return;
    const int32_t frames =
        std::min(TruncToInt(static_cast<float>(m_strAnim->m_maxKey) * fraction), kMaxAdvanceFrames);
    for (int32_t n = 0; n < frames; ++n) Step(0.0f, -80.0f, 0.0f);
}

void CEZ2STRParticle::RenderLayers(const C3dMatrix& viewMatrix) {
    if (!m_strAnim) return;
    const int32_t layers = LayerCount();
    for (int i = 1; i < layers; ++i)
        if (m_layerShown[i]) DrawLayer(m_strAnim->m_layers[i], m_layerState[i], viewMatrix, i);
}

void CEZ2STRParticle::DrawLayer(const CEZeffectRes::Layer& layer, const EZ2STRLayerState& state,
                                const C3dMatrix& viewMatrix, int layerIndex) {
    if (!g_renderer || !m_strAnim) return;
    RenderQuadPrim* prim = g_renderer->BorrowQuadPrimitive();
    if (!prim) return;
    TLVertex* v = prim->quad;
    prim->vertices = v;
    prim->vertexCount = 4;

    // Corners and texture coordinates: the quad's strip order, turned over
    // when the corner offsets run the other way.
    float px[4], py[4], u[4], vv[4];
    const float* ax = state.ax;
    const float* ay = state.ay;
    if (ax[1] > ax[0]) {
        const float x[4] = {ax[3], ax[0], ax[2], ax[1]};
        const float uu[4] = {state.u, state.u, state.u + state.us, state.u + state.us};
        std::copy(x, x + 4, px);
        std::copy(uu, uu + 4, u);
    } else {
        const float x[4] = {ax[2], ax[1], ax[3], ax[0]};
        const float uu[4] = {state.u + state.us, state.u + state.us, state.u, state.u};
        std::copy(x, x + 4, px);
        std::copy(uu, uu + 4, u);
    }
    if (ay[2] > ay[1]) {
        const float y[4] = {ay[3], ay[0], ay[2], ay[1]};
        const float v4[4] = {state.v + state.vs, state.v, state.v + state.vs, state.v};
        std::copy(y, y + 4, py);
        std::copy(v4, v4 + 4, vv);
    } else {
        const float y[4] = {ay[0], ay[3], ay[1], ay[2]};
        const float v4[4] = {state.v, state.v + state.vs, state.v, state.v + state.vs};
        std::copy(y, y + 4, py);
        std::copy(v4, v4 + 4, vv);
    }

    float cx = 0.0f, cy = 0.0f, rhw = 0.0f;
    g_renderer->ProjectPoint(m_pos, viewMatrix, &cx, &cy, &rhw);
    const float angle = state.rz / kAngleUnitsPerDegree / 180.0f * kPi;
    const float cosA = std::cos(angle), sinA = std::sin(angle);
    float scale = g_renderer->GetScreenScale(rhw);
    if (m_adjustSizeWhenShrink)
        if (const CGameActor* actor = GetEffectOwnerActor(m_ownerActorId)) actor->ApplyPulseScale(scale);
    const bool mirrored = CClientData::IsViewUpsideDown();
    const bool rotated = m_rotationDeg > 0.0f;
    const float r = m_rotationDeg / 180.0f * kPi;
    const float cosR = std::cos(r), sinR = std::sin(r);
    for (int c = 0; c < 4; ++c) {
        const float rx = px[c] * cosA - py[c] * sinA;
        const float ry = py[c] * cosA + px[c] * sinA;
        float x = (state.x - kCanvasCentreX + rx) * scale + m_anchor[0];
        const float t = (state.y - kCanvasCentreY + ry) * scale;
        float y = mirrored ? 2.0f * cy - m_anchor[1] - t : m_anchor[1] + t;
        x = (x - cx) * m_scaleFactor + cx;
        y = (y - cy) * m_scaleFactor + cy;
        if (rotated) {
            const float dx = x - cx, dy = y - cy;
            x = dx * cosR - dy * sinR + cx;
            y = dx * sinR + dy * cosR + cy;
        }
        v[c].x = x;
        v[c].y = y;
    }

    const int32_t textureIndex = std::isnan(state.aniframe) ? -1 : std::max(TruncToInt(state.aniframe), 0);
    CTexture* texture = m_textureFolder.empty()
                            ? m_strAnim->GetTexture(layerIndex, textureIndex)
                            : m_strAnim->GetTextureInFolder(layerIndex, textureIndex, m_textureFolder.c_str());
    if (!texture) texture = g_defaultTexture;
    const float uScale = texture && texture->m_width > 0
                             ? static_cast<float>(texture->m_usedWidth) / static_cast<float>(texture->m_width)
                             : 1.0f;
    const float vScale = texture && texture->m_height > 0
                             ? static_cast<float>(texture->m_usedHeight) / static_cast<float>(texture->m_height)
                             : 1.0f;
    const uint32_t colour = PackChannel(m_alphaFactor * state.crA) << 24 | PackChannel(state.crR) << 16 |
                            PackChannel(state.crG) << 8 | PackChannel(state.crB);
    for (int c = 0; c < 4; ++c) {
        v[c].u = u[c] * uScale;
        v[c].v = vv[c] * vScale;
        v[c].diffuse = colour;
        v[c].specular = 0xFFFFFFFFu;
        v[c].z = kLayerDepth;
        v[c].rhw = rhw - kLayerRhwStep * static_cast<float>(layerIndex);
    }
    (void)layer;
    if (!IsDrawableQuad(v, 4)) return;
    prim->texture = texture;
    prim->srcBlend = KnownBlend(state.srcalpha, kDefaultSrcBlend);
    prim->destBlend = KnownBlend(state.destalpha, kDefaultDestBlend);
    prim->stagePreset = static_cast<uint32_t>(state.mtpreset);
    m_renderFlags |= kLayerDrawnFlag;
    if (m_drawCallback) m_drawCallback(prim, m_renderFlags);
}
