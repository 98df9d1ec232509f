// Drawing of render objects: every layer of the current frame becomes a
// screen quad, culled before any texture work, with the shadow under it.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

#include "3dlib/displayoptions.h"
#include "3dlib/floatconv.h"
#include "3dlib/ground.h"
#include "3dlib/renderer.h"
#include "3dlib/screenquads.h"
#include "3dlib/spritecache.h"
#include "3dlib/texture.h"
#include "3dlib/trig.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "actor/renderobject.h"
#include "app/modemgr.h"
#include "base/random.h"
#include "clientdata/championmonstermgr.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "gamemode/monsterdisguise.h"
#include "platform/clock.h"
#include "platform/d3dtypes.h"
#include "resource/actres.h"
#include "resource/attr.h"
#include "resource/resmgr.h"
#include "resource/sprres.h"

namespace {

// Monster job drawn slightly in front of its neighbours and without shadow.
constexpr int32_t kFrontMonsterJob = 565;
// A palette whose first word is this marks sprites whose right texel column
// is left out.
constexpr uint32_t kTrimmedPaletteMark = 55163;
// The layer flags of a plain sprite layer.
constexpr uint32_t kLayerFlags = 0x101;

// Null until there is a mode manager with a current mode, so GroundLight and GroundHeight test the
// result before they reach for the world.
CGameMode* GameMode() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? modes->GetGameMode() : nullptr;
}

// The cast turns a resource of another class into null, so callers have a single failure to test
// for.
template <class T>
T* Resource(const char* name) {
    CResMgr* mgr = InstanceCResMgr();
    return mgr ? dynamic_cast<T*>(mgr->Get(name)) : nullptr;
}

// The day's disguise: jobs 1312, 1389 and 1272 by the day of the month.
bool DisguiseResources(CActRes*& act, CSprRes*& spr) {
    const std::time_t now = static_cast<std::time_t>(platform::CalendarTimeNow());
    std::tm local{};
    if (!localtime_r(&now, &local)) return false;
    static constexpr int32_t kJobs[3] = {1312, 1389, 1272};
    const CClientData* data = InstanceCClientData();
    // Day 3 gives index 0 and job 1312, day 4 gives 1389, day 5 gives 1272. Day 31 and the day 1
    // after it both give index 1, so 1389 then stays for two days.
    const char* name = data ? data->LookupJobSpriteName(kJobs[local.tm_mday % 3], -1) : "";
    if (!name || !*name) return false;
    // "몬스터\"
    const std::string base = std::string("\xB8\xF3\xBD\xBA\xC5\xCD\\") + name;
    CActRes* disguisedAct = Resource<CActRes>((base + ".act").c_str());
    CSprRes* disguisedSpr = Resource<CSprRes>((base + ".spr").c_str());
    // The caller's pointers change only when both files are there, because the clips of an act
    // index the pictures of its own spr. On any failure the object keeps its normal pair.
    if (!disguisedAct || !disguisedSpr) return false;
    act = disguisedAct;
    spr = disguisedSpr;
    return true;
}

// The light of the ground under the object, white when none applies.
void GroundLight(const CRenderObject& object, float& r, float& g, float& b) {
    // White is set before the tests so that each early return leaves factors of 1, which do not
    // change the colours in RenderSprite.
    r = g = b = 1.0f;
    if (!object.m_lightMapped || !g_lightmapOption) return;
    CGameMode* game = GameMode();
    const C3dGround* ground = game && game->m_world ? game->m_world->m_ground.get() : nullptr;
    if (!ground || !ground->HasCellColors()) return;
    int32_t cx = 0, cy = 0;
    // game needs no test of its own here: ground can only be non-null when game and its world
    // were.
    game->WorldToCell(object.m_pos.x, object.m_pos.z, cx, cy);
    ground->GetShadeColor(cx, cy, r, g, b);
}

// Ground light above 1 can lift a channel past 255; without the clamp the excess bits would run
// into the next channel when the colour is packed.
uint32_t ColourByte(float value) { return static_cast<uint32_t>(std::clamp(TruncToInt32(value), 0, 255)); }

// The height of the ground under a point; the object's own without a map.
float GroundHeight(const CRenderObject& object) {
    CGameMode* game = GameMode();
    const C3dAttr* attr = game && game->m_world ? game->m_world->m_attr : nullptr;
    return attr ? attr->GetHeight(object.m_pos.x, object.m_pos.z) : object.m_pos.y;
}

// Whole degrees of a float angle, defined for any value.
int32_t TruncDegrees(float angle) { return TruncToInt32(angle); }

}  // namespace

void InitPickBox(PickBox& box, float minX, float minY, float maxX, float maxY, float anchorDepth) {
    box.minX = minX;
    box.minY = minY;
    box.maxX = maxX;
    box.maxY = maxY;
    box.anchorDepth = anchorDepth;
}

// A mirrored quad has left greater than right, so both edges are compared on each side.
void ExtendPickBox(PickBox& box, const LayerQuad& quad) {
    box.minX = std::min(box.minX, std::min(quad.left, quad.right));
    box.minY = std::min(box.minY, quad.top);
    box.maxX = std::max(box.maxX, std::max(quad.left, quad.right));
    box.maxY = std::max(box.maxY, quad.bottom);
}

// The shadow takes m_scale rather than a projected size, because it is projected separately from
// the ground point and works out its own screen scale there.
void CRenderObject::Render(const C3dMatrix& viewMatrix) {
    if (!m_isVisible) return;
    RenderShadow(viewMatrix, m_scale);
    RenderBody(viewMatrix, false);
}

// Projects the object once, then takes each layer through RenderSprite for placement and culling,
// RenderLayerEffects for the extra copies, the draw itself, and RenderTintPasses on top. The
// disguise needs both the argument and g_monsterDisguiseFlag.
void CRenderObject::RenderBody(const C3dMatrix& viewMatrix, bool disguise) {
    if (!g_renderer) return;
    CActRes* act = m_actRes;
    CSprRes* spr = m_sprRes;
    if (disguise && g_monsterDisguiseFlag) DisguiseResources(act, spr);

    float sx = 0.0f, sy = 0.0f, rhw = 0.0f;
    g_renderer->ProjectPoint(m_pos, viewMatrix, &sx, &sy, &rhw);
    const C3dVector cameraPos = viewMatrix.TransformPoint(m_pos);
    float s = g_renderer->GetScreenScale(rhw);
    if (m_monsterJob > 0) {
        const CChampionMonsterMgr* champions = InstanceCChampionMonsterMgr();
        if (champions && champions->HasMonster(m_monsterJob)) s *= champions->GetSize(m_monsterJob);
    }
    // Stored before the pulses below are applied, so the depth offset in RenderSprite and the
    // sideways shift h stay steady while the size pulses. A g_uiScale of zero would divide by
    // zero, so s is then used as it is.
    m_projectedScale = g_uiScale != 0.0f ? s / g_uiScale : s;
    const float h = static_cast<float>(m_offsetH) * m_scale * g_renderer->GetScreenXRatio() * m_projectedScale;

    float k = s;
    if (m_renderFlags & RF_SCALE_PULSE) {
        // The size falls from full to half: counter 0 gives 90 degrees and factor 1, counter 15
        // gives 150 degrees and 0.875, and from counter 45 (270 degrees) it stays at 0.5.
        const int32_t a = 90 + 4 * m_scalePulseCounter;
        k = a < 270 ? s * ((SinDeg(a) + 1.0f) * 0.25f + 0.5f) : s * 0.5f;
    }
    if (m_renderFlags & RF_SHRINK_PULSE) {
        // This factor rises instead, from 1 at counter 0 to 1.5 from counter 45 on. It multiplies
        // the one above, so with both finished the size is 0.5 * 1.5 = 0.75 of s.
        const int32_t a = 90 + 4 * m_shrinkPulseCounter;
        k *= a < 270 ? 1.5f - (SinDeg(a) + 1.0f) * 0.25f : 1.5f;
    }

    bool drawn = false;
    PickBox box;
    // The box starts inside out, minimum at the far screen corner and maximum at zero, so the
    // first quad added replaces the starting values.
    InitPickBox(box, static_cast<float>(g_renderer->m_width), static_cast<float>(g_renderer->m_height), 0.0f, 0.0f,
                rhw);
    if (act && spr) {
        // A negative action or motion is raised to 0 first; cast directly to unsigned it would
        // become a huge index.
        const CMotion& motion = act->GetMotion(static_cast<uint32_t>(std::max(0, m_curAction)),
                                               static_cast<uint32_t>(std::max(0, m_curMotion)));
        const uint32_t* palette = spr->m_palette;
        // A named palette that does not load leaves the sprite's own palette in place, so the
        // object is still drawn.
        if (m_usePaletteName && !m_paletteName.empty()) {
            if (const CPaletteRes* named = Resource<CPaletteRes>(m_paletteName.c_str())) palette = named->m_palette;
        }
        const bool upsideDown = CClientData::IsViewUpsideDown();
        const int32_t layers = static_cast<int32_t>(motion.m_sprClips.size());
        for (int32_t i = 0; i < layers; ++i) {
            const CSprClip& layer = motion.m_sprClips[static_cast<size_t>(i)];
            // A skipped clip still uses up its number i, so the depth of a layer depends on its
            // place in the motion and not on how many layers were drawn before it.
            if (layer.sprIndex == -1) continue;
            const CSprImage* image = spr->GetImage(layer.sprType, layer.sprIndex);
            if (!image) continue;
            LayerQuad quad;
            LayerBox layerBox;
            float bottomDepth = 0.0f, topDepth = 0.0f;
            uint32_t color = 0;
            if (!RenderSprite(i, i, k, layer, sx, sy, cameraPos, h, bottomDepth, topDepth, image, quad, color,
                              layerBox, 0.0f, 0.0f, false))
                continue;
            drawn = true;
            // Taken before the effects run, so shaking and glow copies do not change the area that
            // can be picked.
            if (m_pickable) ExtendPickBox(box, quad);
            uint32_t flags = kLayerFlags;
            // quad and flags go in by reference: the effects may move, turn or recolour the layer
            // and change its blending, so the layer itself is drawn only afterwards.
            RenderLayerEffects(quad, layer, layerBox, h, bottomDepth, topDepth, palette, image, flags, color);
            if (m_monsterJob == kFrontMonsterJob) {
                quad.bottomDepth -= 3e-7f;
                quad.topDepth -= 3e-7f;
            }
            if (upsideDown)
                DrawQuadMirrored(quad, palette, flags, sx, sy);
            else
                DrawQuad(quad, palette, flags);
            RenderTintPasses(quad, palette);
        }
    }
    if (drawn)
        UpdatePickRect(box, sx, sy);
    else
        SetScreenAnchor(sx, sy);
    // Set even when no layer was visible, but not when there is no renderer.
    m_renderFlagsConsumed = 1;
}

// Works out the edges, depths, angle and colour of one layer without submitting anything. On false
// the output arguments have not been written, so the caller must skip the layer.
bool CRenderObject::RenderSprite(int32_t layerNumber, int32_t, float scale, const CSprClip& layer, float screenX,
                                 float screenY, const C3dVector& cameraPos, float offsetH, float& bottomDepth,
                                 float& topDepth, const CSprImage* image, LayerQuad& quad, uint32_t& color,
                                 LayerBox& box, float extraX, float extraY, bool steep) {
    if (!image || !g_renderer) return false;
    // A picture stored at half width or height is doubled back here: a stored width of 24 with the
    // flag at 1 counts as 48.
    const float width = static_cast<float>(image->m_width * (1 + image->m_halvedWidth));
    const float height = static_cast<float>(image->m_height * (1 + image->m_halvedHeight));
    const float ty = layer.zoomY * scale * m_scale;
    const float tx = layer.zoomX * scale * m_scale;
    const float lx = static_cast<float>(layer.x);
    const float ly = static_cast<float>(layer.y);
    float top = (ly + extraY) * ty + screenY;
    float bottom = (ly + extraY + height) * ty + screenY + 1.0f;
    const bool mirrored = layer.mirror != 0;
    float left, right;
    if (!mirrored) {
        // Clip offsets are scaled around the projected point. With x -12, width 24, tx 1.5 and
        // screenX 400, left is 382 and right is 12 * 1.5 + 400 + 1 = 419.
        left = (lx + extraX) * tx + screenX;
        right = (lx + width + extraX) * tx + screenX + 1.0f;
    } else {
        // Mirroring swaps the edges and leaves the texture coordinates alone. The same numbers
        // give left 418 and right 383, and later code must accept left greater than right.
        left = (lx + width + extraX) * tx + screenX;
        right = (lx + extraX) * tx + screenX + 1.0f;
    }
    const float screenW = static_cast<float>(g_renderer->m_width);
    const float screenH = static_cast<float>(g_renderer->m_height);
    if (top >= screenH || bottom <= 0.0f) return false;
    if (!mirrored ? (left >= screenW || right <= 0.0f) : (right >= screenW || left <= 0.0f)) return false;

    const int32_t t = m_effectStep;
    if (m_renderFlags & RF_HOP) {
        float a = 0.0f;
        // The hop climbs to 0.3 of the layer's height at step 18, holds to step 20, then drops by
        // 0.1 a step to reach the ground at 23. Both edges move, so the height is kept.
        if (t <= 18)
            a = SinDeg(5 * t) * 0.3f;
        else if (t <= 20)
            a = 0.3f;
        else if (t <= 23)
            a = static_cast<float>(23 - t) * 0.1f;
        const float rise = a * (bottom - top);
        top -= rise;
        bottom -= rise;
    }
    if (m_renderFlags & RF_SQUASH) {
        float b = 1.0f;
        // Only the top edge moves, so the feet stay put. The height goes 1, 0.8, 0.6, 0.4 over
        // steps 0 to 3, then trembles just under 0.4 until step 33 and returns to full. The random
        // value is drawn per layer.
        if (t <= 3)
            b = static_cast<float>(100 - 20 * t) * 0.01f;
        else if (t <= 33)
            b = 0.4f - static_cast<float>(ClientRand() % 6) * 0.01f;
        top += (bottom - top) * (1.0f - b);
    }

    const float d = g_distanceScale[0];
    const float layerTerm = static_cast<float>(m_depthBias + 3 + layerNumber) * d;
    const float e0 = m_projectedScale * g_distanceScale[1];
    // Depth is kept as 1/z, larger meaning nearer, and z is sloped by the edge's distance from the
    // projected point. A lying object slopes with the opposite sign to an upright one. It uses the
    // edges as already moved by the hop and squash.
    const auto depthAt = [&](float edge) {
        const float dy = edge - screenY;
        if (m_isLying) return 1.0f / (cameraPos.z - dy * g_spriteScale[1]) + layerTerm + e0;
        if (steep) return 1.0f / (dy * 0.06f + cameraPos.z) + layerTerm + e0;
        return 1.0f / (dy * g_spriteScale[0] + cameraPos.z) + layerTerm + e0;
    };
    if (m_screenLayer) {
        // A screen layer ignores the camera distance and has one depth for both edges: layer 2
        // with no bias gets 0.1 - 18 * d.
        bottomDepth = topDepth = static_cast<float>(layerNumber) * d + 0.1f - 20.0f * d +
                                 static_cast<float>(m_depthBias) * d;
    } else {
        bottomDepth = depthAt(bottom);
        topDepth = depthAt(top);
    }

    quad.top = top;
    quad.left = left + offsetH;
    quad.bottom = bottom;
    quad.right = right + offsetH;
    quad.bottomDepth = bottomDepth;
    quad.topDepth = topDepth;
    quad.angle = static_cast<float>(layer.angle + m_rotation);
    quad.image = image;
    // The box keeps the x edges without offsetH, unlike the quad, so the effects that rebuild a
    // quad from it must add the shift themselves.
    box.left = TruncToInt32(left);
    box.top = TruncToInt32(top);
    box.right = TruncToInt32(right);
    box.bottom = TruncToInt32(bottom);

    // An override replaces the whole colour, alpha included, and skips the layer colour and the
    // ground light.
    if (m_overrideColorActive && m_overrideColor != kNoOverrideColor) {
        color = m_overrideColor;
    } else {
        float r, g, b;
        GroundLight(*this, r, g, b);
        const uint32_t objA = m_color >> 24, objR = (m_color >> 16) & 0xFF;
        const uint32_t objG = (m_color >> 8) & 0xFF, objB = m_color & 0xFF;
        // Products are divided by 255 to stay in byte range: alpha 128 on 128 gives 16384 / 255 =
        // 64. Ground light scales the three colours but not alpha.
        const uint32_t alpha = layer.a * objA / 255;
        const uint32_t red = ColourByte(static_cast<float>(layer.r * objR) * r / 255.0f);
        const uint32_t green = ColourByte(static_cast<float>(layer.g * objG) * g / 255.0f);
        const uint32_t blue = ColourByte(static_cast<float>(layer.b * objB) * b / 255.0f);
        color = alpha << 24 | red << 16 | green << 8 | blue;
    }
    quad.color = color;

    if (m_renderFlags & RF_SPIN) {
        float angle = 0.0f;
        if (t <= 36) {
            // One full turn, slow at both ends: 0 at step 0, 180 at step 18, and 360 wrapped to 0
            // at step 36. While the flag is set this replaces the layer's own angle and
            // m_rotation.
            angle = 180.0f - CosDeg(5 * t) * 180.0f;
            if (angle >= 360.0f) angle -= 360.0f;
        }
        quad.angle = angle;
    }
    return true;
}

// Draws the first clip of the shadow act's first motion with that clip's own colour; the object's
// colour and the ground light play no part.
void CRenderObject::RenderShadow(const C3dMatrix& viewMatrix, float scale) {
    if (m_monsterJob == kFrontMonsterJob || !m_hasShadow || m_shadowFactor == 0.0f || scale == 0.0f) return;
    if (!g_renderer) return;
    // Until both load (the files may come later) they are asked for again
    // at each shadow.
    if (!m_shadowAct || !m_shadowSpr) {
        CActRes* act = Resource<CActRes>("shadow.act");
        CSprRes* spr = Resource<CSprRes>("shadow.spr");
        if (!act || !spr) return;
        // The object takes its own references because it keeps both pointers across frames. They
        // are stored together, after both were found, so one is never set without the other.
        act->AddRef();
        spr->AddRef();
        m_shadowAct = act;
        m_shadowSpr = spr;
    }
    const CActRes* act = m_shadowAct;
    const CSprRes* spr = m_shadowSpr;
    const CSprClip& layer = act->GetMotion(0, 0).GetClip(0);
    const CSprImage* image = layer.sprIndex == -1 ? nullptr : spr->GetImage(layer.sprType, layer.sprIndex);
    if (!image) return;

    // Projected from the ground height, so the shadow stays on the ground when the object is above
    // it.
    const C3dVector ground{m_pos.x, GroundHeight(*this), m_pos.z};
    float sx = 0.0f, sy = 0.0f, rhw = 0.0f;
    g_renderer->ProjectPoint(ground, viewMatrix, &sx, &sy, &rhw);
    const C3dVector cameraPos = viewMatrix.TransformPoint(ground);
    const float size = g_renderer->GetScreenScale(rhw) * scale * m_shadowFactor;
    const float width = static_cast<float>(image->m_width * (1 + image->m_halvedWidth));
    const float height = static_cast<float>(image->m_height * (1 + image->m_halvedHeight));
    const float tx = layer.zoomX * size;
    const float ty = layer.zoomY * size;
    const float lx = static_cast<float>(layer.x);
    const float ly = static_cast<float>(layer.y);
    const float offset = static_cast<float>(m_offsetH);
    LayerQuad quad;
    quad.top = ly * ty + sy;
    quad.bottom = (ly + height) * ty + sy + 1.0f;
    const bool mirrored = layer.mirror != 0;
    if (!mirrored) {
        quad.left = lx * tx + sx + offset;
        quad.right = (lx + width) * tx + sx + 1.0f + offset;
    } else {
        quad.left = (lx + width) * tx + sx + offset;
        quad.right = lx * tx + sx + 1.0f + offset;
    }
    const float screenW = static_cast<float>(g_renderer->m_width);
    const float screenH = static_cast<float>(g_renderer->m_height);
    if (quad.top >= screenH || quad.bottom <= 0.0f) return;
    if (!mirrored ? (quad.left >= screenW || quad.right <= 0.0f) : (quad.right >= screenW || quad.left <= 0.0f))
        return;
    // Slopes with g_spriteScale[1] as a lying body does, and the small addition brings the shadow
    // slightly nearer than the ground point's own depth.
    const auto depthAt = [&](float edge) { return 1.0f / (cameraPos.z - (edge - sy) * g_spriteScale[1]) + 1e-5f; };
    quad.bottomDepth = depthAt(quad.bottom);
    quad.topDepth = depthAt(quad.top);
    quad.color = static_cast<uint32_t>(layer.a) << 24 | static_cast<uint32_t>(layer.r) << 16 |
                 static_cast<uint32_t>(layer.g) << 8 | layer.b;
    quad.angle = 0.0f;
    quad.image = image;
    if (CClientData::IsViewUpsideDown())
        DrawQuadMirrored(quad, spr->m_palette, kLayerFlags, sx, sy);
    else
        DrawQuad(quad, spr->m_palette, kLayerFlags);
}

void CRenderObject::DrawQuadMirrored(const LayerQuad& quad, const uint32_t* palette, uint32_t primFlags,
                                     float screenX, float screenY) {
    // A half turn through the screen point: the quad's centre goes to its
    // mirror image and the picture turns upside down.
    LayerQuad turned = quad;
    turned.angle = quad.angle + 180.0f;
    if (turned.angle >= 360.0f) turned.angle -= 360.0f;
    // The shift turns a centre c into 2 * screen - c: with the screen point at 400 and edges 410
    // and 430, it is -40 and moves the centre from 420 to 380.
    DrawQuad(turned, palette, primFlags, (screenX - quad.right) + (screenX - quad.left),
             (screenY - quad.bottom) + (screenY - quad.top));
}

void CRenderObject::DrawQuad(const LayerQuad& quad, const uint32_t* palette, uint32_t primFlags, float centreX,
                             float centreY) {
    float xs[4], ys[4];
    // Angles are cut to whole degrees, so 0.9 takes the unrotated path.
    const int32_t angle = TruncDegrees(quad.angle);
    if (angle == 0) {
        xs[0] = xs[2] = quad.left;
        xs[1] = xs[3] = quad.right;
        ys[0] = ys[1] = quad.top;
        ys[2] = ys[3] = quad.bottom;
    } else {
        const float w = (quad.right - quad.left) / 2.0f;
        const float v = (quad.bottom - quad.top) / 2.0f;
        const float cx = quad.left + w + centreX;
        const float cy = quad.top + v + centreY;
        const float c = CosDeg(angle), s = SinDeg(angle);
        // Corner order is top left, top right, bottom left, bottom right, and SubmitQuad relies on
        // it. For a mirrored quad w is negative, which keeps the flip through the rotation.
        const float dx[4] = {-w, w, -w, w};
        const float dy[4] = {-v, -v, v, v};
        for (int i = 0; i < 4; ++i) {
            xs[i] = cx + c * dx[i] - s * dy[i];
            ys[i] = cy + s * dx[i] + c * dy[i];
        }
    }
    for (int i = 0; i < 4; ++i) {
        xs[i] += 0.5f;
        ys[i] += 0.5f;
    }
    SubmitQuad(quad, palette, primFlags, xs, ys);
}

void CRenderObject::SubmitQuad(const LayerQuad& quad, const uint32_t* palette, uint32_t primFlags,
                               const float (&xs)[4], const float (&ys)[4]) {
    if (!g_renderer || !quad.image) return;
    const CSprImage* image = quad.image;
    CTexture* texture = nullptr;
    TexRect uv;
    if (image->m_texture) {
        texture = image->m_texture.get();
        if (texture->m_width <= 0 || texture->m_height <= 0) return;
        // The picture may fill only part of its texture: 24 texels in a width of 32 end at 0.75.
        // The stored size is used here, not the doubled one.
        uv.right = static_cast<float>(image->m_width) / static_cast<float>(texture->m_width);
        uv.bottom = static_cast<float>(image->m_height) / static_cast<float>(texture->m_height);
    } else if (palette) {
        // Pictures without their own texture depend on the palette, so both form the cache lookup.
        // Either call fills uv, and the picture is cached only on a miss.
        texture = g_renderer->FindCachedSprite(image, palette, &uv);
        if (!texture) texture = g_renderer->CacheSprite(image, palette, &uv);
    }
    if (!texture) return;
    if (palette && palette[0] == kTrimmedPaletteMark) uv.right -= 0.002f;

    const QuadCorners corners{{xs[0], xs[1], xs[2], xs[3]},
                              {ys[0], ys[1], ys[2], ys[3]},
                              {uv.left, uv.right, uv.left, uv.right},
                              {uv.top, uv.top, uv.bottom, uv.bottom}};
    ScreenQuadStyle style;
    style.srcBlend = platform::D3DBLEND_SRCALPHA;
    // Additive blending needs exactly 5, the value of kAdditiveFlags in the effects code.
    // m_extraPrimFlags is merged only at the end, so it cannot alter this choice.
    style.destBlend = primFlags == 5 ? platform::D3DBLEND_ONE : platform::D3DBLEND_INVSRCALPHA;
    RenderQuadPrim* prim = MakeScreenQuad(corners, quad.color, texture, style);
    if (!prim) return;
    // On a map drawn with two sprite passes the object sprites are the
    // second sprite layer, drawn once after both passes.
    prim->kind = g_renderer->m_twoPassSprites == 1 ? 0 : 1;
    const float topZ = GetDepthFromRhw(quad.topDepth);
    const float bottomZ = GetDepthFromRhw(quad.bottomDepth);
    for (int i = 0; i < 4; ++i) {
        // Depth follows the corner's index, not its place on screen, so a rotated quad keeps the
        // depths of its unrotated top and bottom.
        const bool lower = i >= 2;
        prim->quad[i].z = lower ? bottomZ : topZ;
        prim->quad[i].rhw = lower ? quad.bottomDepth : quad.topDepth;
    }
    g_renderer->AddPrimitive(prim, primFlags | m_extraPrimFlags);
}
