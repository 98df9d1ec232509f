// Mercenaries: a body with a head, a weapon, a weapon glow and accessories
// stacked where the frames' attach points say the head sits.
#include <algorithm>
#include <string>

#include "3dlib/renderer.h"
#include "actor/mercenarylooks.h"
#include "actor/npc.h"
#include "clientdata/clientdata.h"
#include "resource/actres.h"
#include "resource/resmgr.h"
#include "resource/sprres.h"

namespace {

// The cast turns a resource of another class into null, so callers need a single null test for a
// missing manager and a wrong type alike. No reference is taken on the result.
template <class T>
T* MercenaryResource(const std::string& name) {
    CResMgr* mgr = InstanceCResMgr();
    return mgr ? dynamic_cast<T*>(mgr->Get(name)) : nullptr;
}

// The offset that brings the first attach point of `child` onto that of
// `parent`; 0, 0 unless both have one of the same kind.
void AttachOffset(const CMotion& parent, const CMotion& child, float& x, float& y) {
    // Zeroed before the tests, so both early returns leave an offset that can be added as it
    // stands.
    x = y = 0.0f;
    if (parent.m_attachInfo.empty() || child.m_attachInfo.empty()) return;
    const CAttachPoint& p = parent.m_attachInfo.front();
    const CAttachPoint& c = child.m_attachInfo.front();
    if (p.attribute != c.attribute) return;
    // Only the front points count. A parent point at 5, -60 and a child point at 2, -20 give 3,
    // -40: moving the child by that much lays its point on the parent's.
    x = static_cast<float>(p.x - c.x);
    y = static_cast<float>(p.y - c.y);
}

// One slot per group index, filled anew on each draw. motion is set only when act and spr are both
// there, so later steps test motion alone before they use spr.
struct MercenaryGroup {
    CActRes* act = nullptr;
    CSprRes* spr = nullptr;
    const CMotion* motion = nullptr;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
};

// The status under which the hidden actors of the silhouette type are
// drawn black.
constexpr int32_t kNpcSilhouetteStatus = 184;
constexpr uint8_t kNpcSilhouetteType = 5;

// The depth lift of accessory groups, so each sits just before the head.
constexpr float kAccessoryDepthStep = 0.00004f;
// The first accessory group is lifted by 0.0001, the next by 0.00014, the one after by 0.00018, so
// accessories also keep an order among themselves.
constexpr float kAccessoryDepthBase = 0.0001f;

}  // namespace

// Sorts the actor by display job: some jobs draw nothing, some only take picks or a shadow, and
// the rest draw as a plain body or as a mercenary's groups.
void CNpc::Render(const C3dMatrix& viewMatrix) {
    const int32_t job = GetDisplayJob();
    if (job == kTimedEffectJob || job == kHiddenJob) return;
    if (job == kPortalJob) {
        PickAround(viewMatrix, 50.0f, 50.0f);
        if (m_onScreen) RenderShadow(viewMatrix, m_scale * 3.0f);
        return;
    }
    if (job == kClickAreaJob) {
        // The sizes are halved as floats, so an odd size such as 5 gives 2.5 and not 2.
        PickAround(viewMatrix, static_cast<float>(m_sizeValues[0]) / 2.0f, static_cast<float>(m_sizeValues[1]) / 2.0f);
        return;
    }
    if (!mercenary::IsMercenaryLookJob(job)) {
        // Under status 184 the hidden monsters show as black shapes.
        const CClientData* data = InstanceCClientData();
        // This has to come before the visibility return below, which would otherwise drop the very
        // actors it is for. Either flag being off is enough to count as hidden.
        if (data && data->IsPlayerStatusActive(kNpcSilhouetteStatus) && m_objectType == kNpcSilhouetteType &&
            !(m_isVisible && m_notHidden)) {
            SetArgb(-1, 0, 0, 0);
            RenderBody(viewMatrix, IsMonsterJob(job));
            return;
        }
        if (!m_isVisible) return;
        // Only a fully opaque actor casts a shadow: an alpha byte of 0xFE already draws the body
        // without one.
        if ((m_color >> 24) == 0xFF) RenderShadow(viewMatrix, m_scale);
        RenderBody(viewMatrix, IsMonsterJob(job));
        return;
    }
    if (!m_isVisible) return;
    if ((m_color >> 24) == 0xFF) RenderShadow(viewMatrix, m_scale);
    RenderMercenary(viewMatrix, job);
}

// Works in passes over the groups: load the files, choose each motion, chain the offsets from body
// to head to accessories, then draw. Each pass relies on what the one before filled in.
void CNpc::RenderMercenary(const C3dMatrix& viewMatrix, int32_t job) {
    if (!g_renderer) return;
    float sx = 0.0f, sy = 0.0f, rhw = 0.0f;
    g_renderer->ProjectPoint(m_pos, viewMatrix, &sx, &sy, &rhw);
    const C3dVector cameraPos = viewMatrix.TransformPoint(m_pos);
    const float s = g_renderer->GetScreenScale(rhw);
    // The zero test guards the division. With s at 3 and g_uiScale at 1.5 the stored scale is 2,
    // while RenderSprite below is still given the undivided 3.
    m_projectedScale = g_uiScale != 0.0f ? s / g_uiScale : s;
    const float h = static_cast<float>(m_offsetH) * m_scale * g_renderer->GetScreenXRatio() * m_projectedScale;

    // Negative values are clamped before the cast, since -1 would turn into 4294967295 as an
    // unsigned index.
    const uint32_t action = static_cast<uint32_t>(std::max(0, m_curAction));
    const uint32_t motion = static_cast<uint32_t>(std::max(0, m_curMotion));
    // Standing mercenaries hold the first frame; only the weapon moves on.
    const uint32_t figureMotion = m_curAction < 8 ? 0u : motion;

    const int32_t groupCount = mercenary::GroupCount(job);
    // The array has a fixed size, so GroupCount must not return more than kGroupCount.
    MercenaryGroup groups[mercenary::kGroupCount];
    // The body uses the resources the actor already holds, which is why the loading loop starts at
    // 1.
    groups[0].act = m_actRes;
    groups[0].spr = m_sprRes;
    for (int32_t g = 1; g < groupCount; ++g) {
        const std::string stem = mercenary::GroupFileStem(job, g);
        // A group without a stem keeps its null pointers and is passed over by the later steps.
        if (stem.empty()) continue;
        groups[g].act = MercenaryResource<CActRes>(stem + ".act");
        groups[g].spr = MercenaryResource<CSprRes>(stem + ".spr");
    }
    for (int32_t g = 0; g < groupCount; ++g) {
        MercenaryGroup& group = groups[g];
        if (!group.act || !group.spr) continue;
        const bool followsMotion = g == mercenary::WEAPON || g == mercenary::WEAPON_GLOW;
        group.motion = &group.act->GetMotion(action, followsMotion ? motion : figureMotion);
    }
    const MercenaryGroup& body = groups[mercenary::BODY];
    MercenaryGroup& head = groups[mercenary::HEAD];
    // The head comes first because the accessories add its offset to their own. The weapon and its
    // glow stay at 0, 0.
    if (body.motion && head.motion) AttachOffset(*body.motion, *head.motion, head.offsetX, head.offsetY);
    for (int32_t g = mercenary::ACCESSORY; g < groupCount; ++g) {
        MercenaryGroup& group = groups[g];
        if (!group.motion) continue;
        float shiftX = 0.0f, shiftY = 0.0f;
        // Offsets add up along the chain: a head at 3, -40 and a shift of 1, -12 put the accessory
        // at 4, -52.
        if (head.motion) AttachOffset(*head.motion, *group.motion, shiftX, shiftY);
        group.offsetX = head.offsetX + shiftX;
        group.offsetY = head.offsetY + shiftY;
    }

    // When found, this palette replaces the sprite's own for every group, not just the body;
    // otherwise each group uses its own.
    const CPaletteRes* named =
        m_usePaletteName && !m_paletteName.empty() ? MercenaryResource<CPaletteRes>(m_paletteName) : nullptr;
    for (int32_t g = 0; g < groupCount; ++g) {
        const MercenaryGroup& group = groups[g];
        // The box starts afresh for each group, so a group's pick rectangle covers its own layers
        // only.
        PickBox box;
        InitPickBox(box, static_cast<float>(g_renderer->m_width), static_cast<float>(g_renderer->m_height), 0.0f,
                    0.0f, rhw);
        bool drawn = false;
        if (group.motion) {
            const uint32_t* palette = named ? named->m_palette : group.spr->m_palette;
            const int32_t layers = static_cast<int32_t>(group.motion->m_sprClips.size());
            for (int32_t j = 0; j < layers; ++j) {
                const CSprClip& layer = group.motion->m_sprClips[static_cast<size_t>(j)];
                if (layer.sprIndex == -1) continue;
                const CSprImage* image = group.spr->GetImage(layer.sprType, layer.sprIndex);
                if (!image) continue;
                LayerQuad quad;
                LayerBox layerBox;
                float bottomDepth = 0.0f, topDepth = 0.0f;
                uint32_t color = 0;
                if (!RenderSprite(j, j, s, layer, sx, sy, cameraPos, h, bottomDepth, topDepth, image, quad, color,
                                  layerBox, group.offsetX, group.offsetY, false))
                    continue;
                // Set only once a layer has really produced a quad; a group whose layers were all
                // skipped takes the anchor branch below.
                drawn = true;
                uint32_t flags = (quad.color >> 24) < 0xFF ? 1u : 0x101u;
                if (g >= mercenary::ACCESSORY) {
                    flags = 1;
                    const float lift = static_cast<float>(g - mercenary::ACCESSORY) * kAccessoryDepthStep +
                                       kAccessoryDepthBase;
                    // Both depths get the same lift, so the quad keeps its slant and only moves as
                    // a whole.
                    quad.bottomDepth += lift;
                    quad.topDepth += lift;
                }
                if (m_pickable) ExtendPickBox(box, quad);
                // Called before DrawQuad, so the glow is submitted ahead of the sprite it belongs
                // to.
                if ((g == mercenary::BODY || g == mercenary::HEAD) && (m_renderFlags & RF_GLOW))
                    RenderGlow(quad, layer, layerBox, h, bottomDepth, topDepth, palette, image, flags, color);
                DrawQuad(quad, palette, flags);
            }
        }
        if (drawn)
            UpdatePickRect(box, sx, sy);
        else
            SetScreenAnchor(sx, sy);
    }
    m_renderFlagsConsumed = 1;
}
