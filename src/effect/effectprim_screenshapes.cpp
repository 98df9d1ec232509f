// The screen-space shapes, drawn in pixels over the scene at the position
// their update put on the screen: a turned rectangle with an optional
// countdown clock, a two-coloured diamond, a fan slice and a ring of segments
// (ids 0 to 4 and 19).
#include <cmath>

#include "3dlib/trig.h"
#include "actor/blindflag.h"
#include "base/drawworker.h"
#include "contents/replay/replaymgr.h"
#include "effect/effectprim.h"
#include "effect/effectprim_util.h"
#include "gamemode/cooltimermgr.h"
#include "gamemode/countdowntimers.h"
#include "platform/clock.h"

using effectprim::Whole;
using effectprim::kCountdownMode;
using effectprim::kSegmentUStep;

namespace {

constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;
constexpr float kDiamondSideDivisor = 1.2f;
constexpr int32_t kClockHalfSize = 16;

// The shapes choose no blend of their own: source alpha over the scene.
constexpr uint32_t kShapeSrcBlend = 5;
constexpr uint32_t kShapeDestBlend = 6;
// No specular light and no fog until the renderer writes it: what every
// writer of the effect triangles leaves in a vertex.
constexpr uint32_t kNoSpecular = 0xFF000000u;

// Every field of a vertex: the vertices are written where the frame draws
// them from, over whatever a vertex there held before.
void SetScreenVertex(ScreenVertex& v, float x, float y, uint32_t diffuse, float u, float tv) {
    v.x = x;
    v.y = y;
    v.z = effectprim::kScreenShapeDepth;
    v.rhw = effectprim::kScreenShapeRhw;
    v.diffuse = diffuse;
    v.specular = kNoSpecular;
    v.u = u;
    v.v = tv;
}

// A shape's `triangles` triangles handed to the renderer as `write` writes
// them: once, straight where the frame draws them from, with no triangle
// record of the shape's own.
template <class Write>
void QueueShape(uint32_t flags, CTexture* texture, int triangles, Write write) {
    CRenderer* const renderer = g_renderer;
    if (!renderer) return;
    write(renderer->BeginTriangles(flags, texture, kShapeSrcBlend, kShapeDestBlend, triangles));
    renderer->EndTriangles();
}

// A point of a shape turned by `roll` about (cx, cy).
struct RollTurn {
    float cx, cy, c, s, shift;
    float X(float x, float y) const { return cx + x * c - y * s - shift; }
    float Y(float x, float y) const { return cy + x * s + y * c - shift; }
};

bool TimerRuns(const CountdownTimer& timer) {
    if (timer.endTime == 0 || timer.endTime == CountdownTimer::kNoEnd) return false;
    // The millisecond clock wraps: later means a positive difference.
    if (static_cast<int32_t>(timer.endTime - platform::timeGetTime()) > 0) return true;
    if (!ReplayPlaybackFlag) return false;
    const CReplayMgr* replay = InstanceCReplayMgr();
    return replay && static_cast<int32_t>(timer.endTime - replay->GetPlayClock()) > 0;
}

}  // namespace

void CEffectPrim::QueueTriangle(int32_t index, uint32_t renderFlags, bool keepBlend) {
    if (index < 0 || index >= kTriangleCount) return;
    PrimTriangle& triangle = m_triangles[index];
    // The shapes choose no blend of their own: source alpha over the scene.
    if (!keepBlend) {
        triangle.srcBlend = 5;
        triangle.destBlend = 6;
    }
    if (g_renderer) g_renderer->AddTriangle(&triangle, renderFlags);
}

void CEffectPrim::RenderPrim0() {
    const bool countdown = m_images[0].active == kCountdownMode;
    // A countdown rewrites the shared status clocks and fills the cool-down
    // overlay's one queue: on a drawing worker it would race the other
    // workers' countdowns on that queue (lost or doubled clocks, or a crash),
    // so it is drawn with the pass's main-thread drawing.
    if (countdown && draw_worker::Refuse()) return;
    if (countdown) m_frameIndex = 0;
    const float w = m_width;
    const float top = (m_flags & 1) ? -2.0f * m_length : -m_length;
    const float bottom = (m_flags & 1) ? 0.0f : m_length;
    const int32_t r = Whole(m_roll);
    const RollTurn turn{m_pos.x, m_pos.y, CosDeg(r), SinDeg(r), 0.5f};
    CTexture* texture = GetTextureAt(m_frameIndex);
    const uint32_t flags = m_useRenderFlags ? static_cast<uint32_t>(m_primRenderFlags) : 1u;
    const struct {
        float x, y, u, v;
    } corners[2][3] = {{{-w, bottom, 0, 1}, {-w, top, 0, 0}, {w, bottom, 1, 1}},
                       {{w, bottom, 1, 1}, {-w, top, 0, 0}, {w, top, 1, 0}}};
    QueueShape(flags, texture, 2, [&](ScreenVertex* out) {
        for (int t = 0; t < 2; ++t)
            for (int i = 0; i < 3; ++i) {
                const auto& c = corners[t][i];
                SetScreenVertex(out[3 * t + i], turn.X(c.x, c.y), turn.Y(c.x, c.y), m_color, c.u, c.v);
            }
    });
    if (!countdown) return;
    CCooltimerMgr* clocks = InstanceCCooltimerMgr();
    if (!clocks) return;
    for (const CountdownTimer& timer : CountdownTimerList()) {
        if (timer.id != m_images[0].value || !TimerRuns(timer)) continue;
        CCooltimer* clock = clocks->FindStatusClock(timer.id);
        if (!clock) continue;
        clock->x = TruncToInt32(m_pos.x);
        clock->y = TruncToInt32(m_pos.y);
        clocks->DrawCooltimer(0, 0, kClockHalfSize, kClockHalfSize, *clock, 0, 0, 0);
    }
    if (PlayerBlindFlag == 1)
        clocks->DiscardTopClocks();
    else
        clocks->FlushTopClocks();
}

void CEffectPrim::RenderPrim2() {
    const float w = m_width / 2.0f, h = m_length / 2.0f;
    const float side = h - h / kDiamondSideDivisor;
    const int32_t r = Whole(m_roll);
    const RollTurn turn{m_pos.x, m_pos.y, CosDeg(r), SinDeg(r), 0.0f};
    CTexture* texture = GetTextureAt(m_frameIndex);
    const struct {
        float x, y, u, v;
        bool white;
    } corners[2][3] = {{{-w, -side, 0.0f, 0.5f, false}, {0, h, 0.5f, 1, true}, {0, -h, 0.5f, 0, false}},
                       {{w, side, 1.0f, 0.5f, false}, {0, h, 0.5f, 1, true}, {0, -h, 0.5f, 0, false}}};
    QueueShape(1, texture, 2, [&](ScreenVertex* out) {
        for (int t = 0; t < 2; ++t)
            for (int i = 0; i < 3; ++i) {
                const auto& c = corners[t][i];
                SetScreenVertex(out[3 * t + i], turn.X(c.x, c.y), turn.Y(c.x, c.y), c.white ? kOpaqueWhite : m_color,
                                c.u, c.v);
            }
    });
}

void CEffectPrim::RenderPrim3() {
    const int32_t left = Whole(m_angle - m_segmentAngle), right = Whole(m_angle + m_segmentAngle);
    const float x = m_pos.x, y = m_pos.y, l = m_length;
    QueueShape(1, GetTextureAt(0), 1, [&](ScreenVertex* out) {
        SetScreenVertex(out[0], x, y, m_color, 0.5f, 0.0f);
        SetScreenVertex(out[1], x + l * CosDeg(left), y - l * SinDeg(left), m_color, 1.0f, 1.0f);
        SetScreenVertex(out[2], x + l * CosDeg(right), y - l * SinDeg(right), m_color, 0.0f, 1.0f);
    });
}

void CEffectPrim::RenderPrim4() {
    const float s = m_segmentAngle;
    // No segments without a positive angle; a very small one stops after as
    // many triangles as the prim keeps records for.
    if (!(s > 0.0f) || !std::isfinite(s)) return;
    const float outer = m_radius, inner = m_radius - m_size;
    const float x = m_pos.x, y = m_pos.y;
    CTexture* texture = GetTextureAt(0);
    const auto point = [&](float a, float radius, float& px, float& py) {
        const int32_t d = Whole(a);
        px = x + radius * CosDeg(d);
        py = y - radius * SinDeg(d);
    };
    int32_t written = 0;
    float u0 = 0.0f;
    for (float a = 0.0f; a <= 360.0f - s && written + 1 < kTriangleCount; a += s) {
        float ix, iy, ix2, iy2, ox, oy, ox2, oy2;
        point(a, inner, ix, iy);
        point(a + s, inner, ix2, iy2);
        point(a, outer, ox, oy);
        point(a + s, outer, ox2, oy2);
        QueueShape(1, texture, 2, [&](ScreenVertex* out) {
            SetScreenVertex(out[0], ix, iy, m_color, u0, 1.0f);
            SetScreenVertex(out[1], ox2, oy2, m_color, u0 + kSegmentUStep, 0.0f);
            SetScreenVertex(out[2], ox, oy, m_color, u0, 0.0f);
            SetScreenVertex(out[3], ix, iy, m_color, u0, 1.0f);
            SetScreenVertex(out[4], ix2, iy2, m_color, u0 + kSegmentUStep, 1.0f);
            SetScreenVertex(out[5], ox2, oy2, m_color, u0 + kSegmentUStep, 0.0f);
        });
        written += 2;
        u0 += kSegmentUStep;
        if (u0 >= 1.0f) u0 = 0.0f;
    }
}
