// The world map's route pieces: the teleport service's growing arrows, its
// NPC on the hovered map, the labels of the destinations, and the airship
// with its dashed trail. All are screen quads under the back buffer, except
// the labels' outlines and names, which go into the back buffer.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "3dlib/renderer.h"
#include "3dlib/screenquads.h"
#include "3dlib/spritecache.h"
#include "3dlib/texture.h"
#include "clientdata/clientdata.h"
#include "platform/clock.h"
#include "platform/d3dtypes.h"
#include "resource/actres.h"
#include "resource/resmgr.h"
#include "resource/sprres.h"
#include "ui/windows/uiqomapwnd.h"

namespace {

constexpr const char* kZovidSprite = "npc\\4_f_zovid6.spr";
constexpr const char* kZovidAction = "npc\\4_f_zovid6.act";
// The service NPC's animation runs once in this time.
constexpr uint32_t kZovidCycleMs = 4000;
// The sprite's top stays near this line rather than above the window.
constexpr float kZovidTopLine = 23.0f;
constexpr uint32_t kLabelShade = 0x66000000u;
constexpr uint32_t kLabelOutline = 0xFFFFFFFFu, kLabelName = 0x00D2FF, kLabelNameOutline = 0x000000;
constexpr int32_t kLabelFontHeight = 12;
// The airship's trail: its first dash's colour, the step to the next, and
// how near the ship a dash must start to show.
constexpr uint32_t kTrailFirstColour = 0x33FFFFFFu, kTrailAlphaStep = 0x33000000u;
constexpr float kTrailReach = 100.0f;

struct Vec {
    float x = 0.0f, y = 0.0f;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator*(Vec a, float k) { return {a.x * k, a.y * k}; }
float Length(Vec a) { return std::sqrt(a.x * a.x + a.y * a.y); }

// The unit normal of a unit direction, by the angle as the route lines turn it.
Vec NormalOf(Vec u) {
    float angle = std::acos(std::clamp(u.x, -1.0f, 1.0f));
    if (u.y < 0.0f) angle = 6.283184f - angle;
    angle += 1.570796f;
    const Vec n{std::cos(angle), std::sin(angle)};
    const float length = Length(n);
    return length > 0.0f ? n * (1.0f / length) : Vec{};
}

bool StrictlyInside(const CWorldViewRect& r, Vec p) {
    return static_cast<float>(r.left) < p.x && p.x < static_cast<float>(r.right) && static_cast<float>(r.top) < p.y &&
           p.y < static_cast<float>(r.bottom);
}

// Steps the point by the step (one pixel long) while it lies strictly inside
// the rectangle; never more steps than the rectangle is wide and high.
Vec StepOut(const CWorldViewRect& r, Vec p, Vec step) {
    const double span = static_cast<double>(r.right) - r.left + static_cast<double>(r.bottom) - r.top + 2.0;
    const int64_t limit = static_cast<int64_t>(std::clamp(span, 0.0, 65536.0));
    for (int64_t i = 0; i < limit && StrictlyInside(r, p); ++i) p = p + step;
    return p;
}

void Quad(Vec a, Vec b, Vec c, Vec d, CTexture* texture, uint32_t colour) {
    DrawTexturedQuad2D(a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y, texture, colour);
}

template <typename T>
T* ZovidResource(const char* name) {
    CResMgr* resources = InstanceCResMgr();
    if (!resources || !resources->IsExist(name)) return nullptr;
    return dynamic_cast<T*>(resources->Get(name));
}

const CSprImage* LayerImage(const CSprRes& sprite, const CMotion& motion) {
    if (motion.m_sprClips.empty()) return nullptr;
    const CSprClip& layer = motion.m_sprClips.front();
    if (layer.sprIndex < 0) return nullptr;
    return sprite.GetImage(layer.sprType, layer.sprIndex);
}

}  // namespace

void UIQoMapWnd::DrawRouteLine(float x0, float y0, float x1, float y1, float halfWidth, const std::string& picture,
                               uint32_t colour) {
    DrawLine2D(x0, y0, x1, y1, static_cast<int>(halfWidth), OverlayTexture(picture), colour);
}

void UIQoMapWnd::DrawRouteArrow(float ax, float ay, float cx, float cy, const CWorldViewRect& source,
                                const CWorldViewRect& destination, float bodyWidth, const std::string& bodyPicture,
                                float headWidth, const std::string& headPicture, float progress, uint32_t colour) {
    const Vec a{ax, ay}, c{cx, cy};
    const float length = Length(c - a);
    // Two maps with one centre have no direction to point in.
    if (!(length > 0.0f) || !std::isfinite(length)) return;
    const Vec u = (c - a) * (1.0f / length);
    const Vec n = NormalOf(u);
    const Vec s0 = StepOut(source, a, u);
    const Vec e0 = StepOut(destination, c, u * -1.0f);
    const Vec o = n * bodyWidth;
    const Vec s1 = StepOut(source, a + o, u);
    const Vec tip = s0 + (e0 - s0) * progress;
    const Vec q = progress >= 1.0f ? StepOut(destination, c + o, u * -1.0f) : tip + o;
    Quad(s0, s1, tip, q, OverlayTexture(bodyPicture, true, true), colour);
    if (progress >= 1.0f) return;
    const Vec h = tip + o * 0.5f - u * bodyWidth;
    const Vec half = n * (headWidth / 2);
    Quad(h, h - half, h + half, h + u * headWidth, OverlayTexture(headPicture, false, true), colour);
}

void UIQoMapWnd::DrawZovidSprite(float ax, float ay) {
    const float scale = static_cast<float>(InstanceCWorldViewData().m_screenClass) * 0.2f + 0.5f;
    CSprRes* sprite = ZovidResource<CSprRes>(kZovidSprite);
    CActRes* action = ZovidResource<CActRes>(kZovidAction);
    if (!sprite || !action || action->m_actions.empty()) return;
    const CAction& frames = action->m_actions.front();
    const uint32_t count = static_cast<uint32_t>(frames.size());
    if (count == 0) return;
    const uint32_t period = std::max<uint32_t>(kZovidCycleMs / count, 1);
    const uint32_t frame = std::min((platform::timeGetTime() % kZovidCycleMs) / period, count - 1);
    const CSprImage* image = LayerImage(*sprite, frames.front());
    if (!image) return;
    const float top = ay - (static_cast<float>(image->m_height) * scale + kZovidTopLine);
    const float shift = top < 1.0f ? std::trunc(top) : 0.0f;
    if (frame >= 1) {
        image = LayerImage(*sprite, frames[frame]);
        if (!image) return;
    }
    const CSprClip& layer = frames[frame].m_sprClips.front();
    CTexture* texture = nullptr;
    TexRect rect;
    if (layer.sprType == CSprRes::PALETTE_IMAGE) {
        if (!g_renderer) return;
        texture = g_renderer->FindCachedSprite(image, sprite->m_palette, &rect);
        if (!texture) texture = g_renderer->CacheSprite(image, sprite->m_palette, &rect);
    } else {
        texture = image->m_texture.get();
        if (texture && texture->m_width > 0 && texture->m_height > 0) {
            rect.right = static_cast<float>(image->m_width) / static_cast<float>(texture->m_width);
            rect.bottom = static_cast<float>(image->m_height) / static_cast<float>(texture->m_height);
        }
    }
    if (!texture) return;
    const float halfWidth = std::trunc(static_cast<float>(image->m_width) * scale * 0.5f);
    const float x0 = ax - halfWidth, x1 = ax + halfWidth;
    const float y0 = ay - std::trunc(static_cast<float>(image->m_height) * scale) - shift, y1 = ay - shift;
    QueueScreenQuad(QuadCorners{{x0, x1, x0, x1},
                                {y0, y0, y1, y1},
                                {rect.left, rect.right, rect.left, rect.right},
                                {rect.top, rect.top, rect.bottom, rect.bottom}},
                    0xFFFFFFFFu, texture, kScreenOverlayFlags,
                    {.z = 0.8f, .rhw = 1.0f, .srcBlend = platform::D3DBLEND_ONE,
                     .destBlend = platform::D3DBLEND_INVSRCCOLOR});
    m_spriteRect = CWorldViewRect{static_cast<int32_t>(x0), static_cast<int32_t>(y0), static_cast<int32_t>(x1),
                                  static_cast<int32_t>(y1)};
}

void UIQoMapWnd::DrawDestinationLabel(const RoutePoint& point, bool skipHovered) {
    if (skipHovered && m_hoveredMap && point.rect == m_hoveredMap->mapRect) return;
    const int32_t left = point.rect.left, top = point.rect.top;
    const int32_t width = static_cast<int32_t>(point.width), height = static_cast<int32_t>(point.height);
    DrawRoundRect(left, top, width, height, kLabelOutline);
    FillRect2D(left, top, width, height, kLabelShade);
    const CClientData* client = InstanceCClientData();
    const std::string name = client ? client->GetMapDisplayName(point.mapName) : point.mapName;
    TextOutWithOutline(left + 2, top + 5, name.c_str(), 0, kLabelName, kLabelNameOutline, 0, kLabelFontHeight, true);
}

void UIQoMapWnd::DrawFlyingShip(float ax, float ay, float bx, float by, float dashLength, float dashWidth,
                                const std::string& trailPicture, float shipHalfSize, const std::string& shipPicture,
                                float progress, uint32_t shipColour, float sideOffset) {
    const Vec a{ax, ay}, b{bx, by};
    const float length = Length(b - a);
    if (!(length > 0.0f) || !std::isfinite(length) || !(dashLength > 0.0f)) return;
    const Vec u = (b - a) * (1.0f / length);
    const Vec n = NormalOf(u);
    // The ship's place on the leg. A frame after a long pause of the map
    // would lay millions of dashes past the leg's end in one go: the trail
    // stops within reach of the end, where the dashes that show are the same.
    const float travelled = std::min(length * progress, length + kTrailReach + 2 * dashLength);
    const Vec ship = a + u * travelled;
    CTexture* trail = OverlayTexture(trailPicture);
    Vec p0 = a - n * sideOffset;
    Vec p1 = p0 + u * dashLength;
    uint32_t dashColour = kTrailFirstColour;
    while (travelled > Length(p1 - a)) {
        if (Length(ship - p0) < kTrailReach) {
            Quad(p0, p0 + n * dashWidth, p1, p1 + n * dashWidth, trail, dashColour);
            dashColour += kTrailAlphaStep;
        }
        p0 = p1 + u * (dashLength / 2);
        p1 = p0 + u * dashLength;
    }
    if (progress >= 1.0f) return;
    const Vec q = p1 + n * (dashWidth / 2) - u * dashWidth;
    const Vec k = n * shipHalfSize;
    const Vec forward = u * (2 * shipHalfSize);
    Quad(q + k + forward, q - k + forward, q + k, q - k, OverlayTexture(shipPicture), shipColour);
}
