// The ground shadow of a composed character: the common shadow sprite laid
// on the ground under the character, sized by the job's shadow factor and
// ordered just in front of the ground at its place.
#include <cstdint>

#include "3dlib/matrix.h"
#include "3dlib/renderer.h"
#include "app/modemgr.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "resource/actres.h"
#include "resource/attr.h"
#include "resource/resmgr.h"
#include "resource/sprres.h"
#include "ui/windows/characterrender.h"
#include "3dlib/world.h"

namespace {

constexpr const char* kShadowSprite = "shadow.spr";
constexpr const char* kShadowAction = "shadow.act";
// The shadow sits this much in front of the ground at its rows.
constexpr float kShadowRhwBias = 0.00001f;

// Gives null for a missing manager, a missing resource or one of another type alike, so a caller
// tests just the one pointer.
template <typename T>
T* ShadowResource(const char* name) {
    CResMgr* resources = InstanceCResMgr();
    return resources ? dynamic_cast<T*>(resources->GetFromString(name)) : nullptr;
}

}  // namespace

// Scales the clip's box around the projected ground point and rejects it when it lies wholly off
// the screen. On false the edges are already written but the depths, colour and angle are not, so
// the quad must then be dropped.
bool CCharacterRender::BuildShadowQuad(const QuadDepthValues& depth, const CSprClip& clip, const CSprImage& image,
                                       float screenX, float screenY, float screenScale, float sizeFactor,
                                       float groundViewZ, LayerQuad& quad) {
    // A halved flag of 1 doubles the stored size: 32 stored rows count as 64 shown.
    const float shownHeight = static_cast<float>(image.m_height) * static_cast<float>(1 + image.m_halvedHeight);
    const float shownWidth = static_cast<float>(image.m_width) * static_cast<float>(1 + image.m_halvedWidth);
    const float ys = screenScale * clip.zoomY * sizeFactor, xs = screenScale * clip.zoomX * sizeFactor;
    const float cy = static_cast<float>(clip.y), cx = static_cast<float>(clip.x);
    quad.top = cy * ys + screenY;
    // The far edges get one pixel more: with cy -10, a shown height of 20, ys 1 and screenY 100,
    // top is 90 and bottom is 111.
    quad.bottom = (cy + shownHeight) * ys + screenY + 1.0f;
    quad.firstX = cx * xs + screenX;
    quad.secondX = (cx + shownWidth) * xs + screenX + 1.0f;
    if (quad.top >= depth.screenHeight || quad.bottom <= 0.0f || quad.firstX >= depth.screenWidth ||
        quad.secondX <= 0.0f)
        return false;
    // Gives an edge the depth of the ground at its own row. With groundViewZ 100 and a slope of
    // 0.5, an edge 10 rows below screenY gets 1 / 95 plus the bias.
    const auto rhwAt = [&](float edge) {
        return 1.0f / (groundViewZ - (edge - screenY) * depth.shadowSlope) + kShadowRhwBias;
    };
    quad.bottomRhw = rhwAt(quad.bottom);
    quad.topRhw = rhwAt(quad.top);
    quad.colour = static_cast<uint32_t>(clip.a) << 24 | static_cast<uint32_t>(clip.r) << 16 |
                  static_cast<uint32_t>(clip.g) << 8 | static_cast<uint32_t>(clip.b);
    quad.angle = clip.angle;
    return true;
}

RenderQuadPrim* CCharacterRender::MakeShadowPrim(const C3dMatrix& view, float sizeFactor) {
    if (sizeFactor == 0.0f || !g_renderer) return nullptr;
    CModeMgr* modes = InstanceCModeMgr();
    auto* game = modes ? dynamic_cast<CGameMode*>(modes->GetCurrentMode()) : nullptr;
    if (!game || !game->m_world) return nullptr;
    const C3dAttr* altitude = game->m_world->m_attr;
    // The height comes from the ground under the character; m_y serves only when the world has no
    // altitude data. A raised character so keeps its shadow on the ground.
    const C3dVector ground{m_x, altitude ? altitude->GetHeight(m_x, m_z) : m_y, m_z};
    const float groundViewZ = view.TransformPoint(ground).z;
    float screenX = 0.0f, screenY = 0.0f, rhw = 0.0f;
    if (m_targetWidth != 0 || m_targetHeight != 0)
        g_renderer->ProjectPointInView(ground, view, &screenX, &screenY, &rhw,
                                        static_cast<int>(static_cast<float>(m_targetWidth) + m_screenOffsetX),
                                       static_cast<int>(static_cast<float>(m_targetHeight) + m_screenOffsetY));
    else
        g_renderer->ProjectPoint(ground, view, &screenX, &screenY, &rhw);
    const float screenScale = g_renderer->GetScreenScale(rhw);

    const CActRes* action = ShadowResource<CActRes>(kShadowAction);
    const CSprRes* sprite = ShadowResource<CSprRes>(kShadowSprite);
    if (!action || !sprite || action->GetMotionCount(0) < 1) return nullptr;
    const CSprClip& clip = action->GetMotion(0, 0).GetClip(0);
    // An index of -1 means the clip has no image, so it is caught before the lookup.
    if (clip.sprIndex == -1) return nullptr;
    const CSprImage* image = sprite->GetImage(clip.sprType, clip.sprIndex);
    if (!image) return nullptr;
    CClientData* data = InstanceCClientData();
    // The factors multiply: a job radius of 1.5 with sizeFactor 0.5 gives 0.75. Without client
    // data the first one is 1.
    const float factor = (data ? data->GetNpcLocationRadius(m_renderJob, m_alternateForm == 1) : 1.0f) * sizeFactor;

    LayerQuad quad;
    if (!BuildShadowQuad(CurrentQuadDepthValues(), clip, *image, screenX, screenY, screenScale, factor, groundViewZ,
                         quad))
        return nullptr;
    return MakeQuadPrim(quad, *image, sprite->m_palette, 0.0f, 0.0f);
}
