#include "effect/ez2strparticle.h"

#include <algorithm>
#include <cmath>

#include "3dlib/renderer.h"
#include "3dlib/renderer_quad_inline.h"
#include "3dlib/texture.h"
#include "3dlib/view.h"
#include "actor/gameactor.h"
#include "clientdata/clientdata.h"
#include "effect/classic/animlayers.h"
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
    // Every reference the plays took goes back when the particle drops its
    // file (a new load, a reset, the return to its pool): kept, they would
    // hold the file for good, and a file the resource manager drops while
    // it is held is freed only by its last release, so it would never be.
    for (; m_strResRefs > 0 && m_strRes; --m_strResRefs) m_strRes->Release();
    m_strResRefs = 0;
    m_strRes = nullptr;
    m_strAnim = nullptr;
}

namespace {

constexpr float kLayerDepth = 3.102122e-05f;
constexpr float kLayerRhwStep = 0.00001f;
// A layer written in place draws as the strip every quad record the
// renderer lends is left as.
constexpr uint32_t kLayerStrip = 5;
constexpr int32_t kStartDelayStep = 16;  // milliseconds of one tick
constexpr int32_t kCountdownStep = 16;
// More frames than any play asks in one jump: a fraction from outside cannot
// hold the program in the loop.
constexpr int32_t kMaxAdvanceFrames = 100000;

using strlayers::TruncToInt;

// A colour channel of a layer: its whole part, of which the colour keeps the
// low 8 bits.
uint32_t LowByte(float value) { return static_cast<uint32_t>(TruncToInt(value)) & 0xFFu; }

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
    }
    m_strFileName = fileName;
    m_textureFolder = FolderOf(fileName);
    Restart();
}

void CEZ2STRParticle::Restart() {
    if (!m_strRes) return;
    m_finishedLayers = 0;
    m_frameCounter = 0;
    // Each play holds the file.
    m_strRes->AddRef();
    ++m_strResRefs;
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
    m_layerShown[i] = strlayers::StepLayer(m_strAnim->m_layers[i], m_frameCounter, m_keyIndex[i], m_layerState[i],
                                           m_finishedLayers);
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

    // Corners and texture coordinates: the quad's strip order, turned over
    // when the corner offsets run the other way.
    const strlayers::LayerCorners corners = strlayers::CornersOf(state);
    const float* px = corners.x;
    const float* py = corners.y;
    const float* u = corners.u;
    const float* vv = corners.v;

    float cx = 0.0f, cy = 0.0f, rhw = 0.0f;
    g_renderer->ProjectPoint(m_pos, viewMatrix, &cx, &cy, &rhw);
    const float angle = state.rz / strlayers::kAngleUnitsPerDegree / 180.0f * strlayers::kPi;
    const float cosA = std::cos(angle), sinA = std::sin(angle);
    float scale = g_renderer->GetScreenScale(rhw);
    if (m_adjustSizeWhenShrink)
        if (const CGameActor* actor = GetEffectOwnerActor(m_ownerActorId)) actor->ApplyPulseScale(scale);
    const bool mirrored = CClientData::IsViewUpsideDown();
    const bool rotated = m_rotationDeg > 0.0f;
    const float r = m_rotationDeg / 180.0f * strlayers::kPi;
    const float cosR = std::cos(r), sinR = std::sin(r);
    // The corners' places first: the quad is written once, whole, where it
    // is drawn from.
    float screenX[4], screenY[4];
    for (int c = 0; c < 4; ++c) {
        const float rx = px[c] * cosA - py[c] * sinA;
        const float ry = py[c] * cosA + px[c] * sinA;
        float x = (state.x - strlayers::kCanvasCentreX + rx) * scale + m_anchor[0];
        const float t = (state.y - strlayers::kCanvasCentreY + ry) * scale;
        float y = mirrored ? 2.0f * cy - m_anchor[1] - t : m_anchor[1] + t;
        x = (x - cx) * m_scaleFactor + cx;
        y = (y - cy) * m_scaleFactor + cy;
        if (rotated) {
            const float dx = x - cx, dy = y - cy;
            x = dx * cosR - dy * sinR + cx;
            y = dx * sinR + dy * cosR + cy;
        }
        screenX[c] = x;
        screenY[c] = y;
    }

    const int32_t textureIndex = std::isnan(state.aniframe) ? -1 : std::max(TruncToInt(state.aniframe), 0);
    CTexture* texture = m_textureFolder.empty()
                            ? m_strAnim->GetTexture(layerIndex, textureIndex)
                            : m_strAnim->GetTextureInFolder(layerIndex, textureIndex, m_textureFolder.c_str());
    if (!texture) texture = g_defaultTexture;
    float uScale = 1.0f, vScale = 1.0f;
    strlayers::TextureShare(texture, uScale, vScale);
    const uint32_t colour = LowByte(m_alphaFactor * state.crA) << 24 | LowByte(state.crR) << 16 |
                            LowByte(state.crG) << 8 | LowByte(state.crB);
    const float layerRhw = rhw - kLayerRhwStep * static_cast<float>(layerIndex);
    const auto write = [&](TLVertex* v) {
        for (int c = 0; c < 4; ++c) {
            v[c].x = screenX[c];
            v[c].y = screenY[c];
            v[c].u = u[c] * uScale;
            v[c].v = vv[c] * vScale;
            v[c].diffuse = colour;
            v[c].specular = 0xFFFFFFFFu;
            v[c].z = kLayerDepth;
            v[c].rhw = layerRhw;
        }
    };
    (void)layer;
    // A particle behind the eye (or at it) projects to a mirrored place: the
    // device, which draws any vertex it is given, would show the picture
    // where the particle is not. A NaN or infinite corner has no place at all.
    bool drawable = std::isfinite(layerRhw) && layerRhw > 0.0f;
    for (int c = 0; c < 4; ++c) drawable = drawable && std::isfinite(screenX[c]) && std::isfinite(screenY[c]);
    const auto srcBlend = static_cast<uint32_t>(state.srcalpha);
    const auto destBlend = static_cast<uint32_t>(state.destalpha);
    const auto preset = static_cast<uint32_t>(state.mtpreset);
    m_renderFlags |= kLayerDrawnFlag;
    // Drawn the usual way, the layer is written straight into a streamed
    // list; a caller's own drawing takes the record it always had.
    if (drawable && m_drawCallback == &CParticle::DefaultDrawCallback) {
        if (TLVertex* out = g_renderer->BeginQuadInline(static_cast<uint32_t>(m_renderFlags | kLayerDrawnFlag),
                                                        texture, preset, srcBlend, destBlend, kLayerStrip)) {
            write(out);
            g_renderer->EndQuadInline();
            return;
        }
    }
    // A layer nothing draws takes its record too, as it always has: the
    // records lent after it stay where they were.
    RenderQuadPrim* prim = g_renderer->BorrowQuadPrimitive();
    if (!prim) return;
    prim->vertices = prim->quad;
    prim->vertexCount = 4;
    write(prim->quad);
    if (!drawable) return;
    prim->texture = texture;
    prim->srcBlend = srcBlend;
    prim->destBlend = destBlend;
    prim->stagePreset = preset;
    if (m_drawCallback) m_drawCallback(prim, m_renderFlags);
}
