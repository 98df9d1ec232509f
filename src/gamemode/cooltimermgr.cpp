/*
 * Draws cool-down clocks in two stages. A draw lays the polygon out around its centre, advances
 * the clock, moves one vertex along the icon's border and queues a primitive; a later flush hands
 * the queue to the renderer and empties it. Style 0 clocks and the others have separate queues, so
 * each group can be flushed at its own moment. The queued primitives point into the clocks
 * themselves, so a clock must stay alive and in place from its draw until its flush.
 */
#include "gamemode/cooltimermgr.h"

#include <cmath>

#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "gamemode/countdowntimers.h"
#include "gamemode/statuslists.h"

namespace {

constexpr float kClockDepth = 0.000001f;
constexpr float kClockRhw = 0.999999f;
constexpr float kDegreesToRadians = 0.017453292f;
// Bar clocks are laid out around the centre (0, 0) of a 24 x 24 icon whose
// corner the window gives: 12 moves them onto the icon.
constexpr int32_t kBarIconHalf = 12;
constexpr int32_t kDefaultLimit = 6;

// The corners and edge middles of the icon's square.
enum class Side : uint8_t { Low, Centre, High };
struct BorderPoint {
    Side x, y;
};

// The two border vertices of each triangle: style 0 counter-clockwise on the
// screen (y grows downwards), style 1 clockwise.
constexpr BorderPoint kStyle0Border[8][2] = {
    {{Side::Centre, Side::Low}, {Side::Low, Side::Low}},        {{Side::Low, Side::Low}, {Side::Low, Side::Centre}},
    {{Side::Low, Side::Centre}, {Side::Low, Side::High}},       {{Side::Low, Side::High}, {Side::Centre, Side::High}},
    {{Side::Centre, Side::High}, {Side::High, Side::High}},     {{Side::High, Side::High}, {Side::High, Side::Centre}},
    {{Side::High, Side::Centre}, {Side::High, Side::Low}},      {{Side::High, Side::Low}, {Side::Centre, Side::Low}},
};
// Entry k is the triangle of octant k here, while in the style 0 table octant k is entry 7 - k.
// Both orders let a shorter vertex count cut the polygon at the sweeping edge: style 1 adds
// triangles at the end, style 0 loses them there.
constexpr BorderPoint kStyle1Border[8][2] = {
    {{Side::Centre, Side::Low}, {Side::High, Side::Low}},       {{Side::High, Side::Low}, {Side::High, Side::Centre}},
    {{Side::High, Side::Centre}, {Side::High, Side::High}},     {{Side::High, Side::High}, {Side::Centre, Side::High}},
    {{Side::Centre, Side::High}, {Side::Low, Side::High}},      {{Side::Low, Side::High}, {Side::Low, Side::Centre}},
    {{Side::Low, Side::Centre}, {Side::Low, Side::Low}},        {{Side::Low, Side::Low}, {Side::Centre, Side::Low}},
};

// What moves in each octant, the same for both styles but for the vertex:
// the coordinate, where it starts and whether it grows from there.
struct OctantEdge {
    bool movesY;
    Side base;
    bool grows;
};
// Octants count clockwise from twelve o'clock. Octant 0 slides x from the centre to the right
// along the top edge, octant 1 slides y down the right edge to its middle, and octant 7 slides x
// from the left corner back to the centre.
constexpr OctantEdge kOctantEdges[8] = {
    {false, Side::Centre, true}, {true, Side::Low, true},    {true, Side::Centre, true},  {false, Side::High, false},
    {false, Side::Centre, false}, {true, Side::High, false}, {true, Side::Centre, false}, {false, Side::Low, true},
};

float SideValue(Side side, int32_t centre, int32_t half) {
    switch (side) {
        case Side::Low: return static_cast<float>(centre - half);
        case Side::Centre: return static_cast<float>(centre);
        case Side::High: return static_cast<float>(centre + half);
    }
    return static_cast<float>(centre);
}

float& MovingCoordinate(CCooltimer& clock, const CooltimerEdge& edge) {
    TLVertex& vertex = clock.vertices[static_cast<size_t>(edge.vertex)];
    return edge.movesY ? vertex.y : vertex.x;
}

// All 24 vertices are written again on every draw, which undoes the shifts of the draw before.
// Every third vertex is the centre and the two after it come from the border table. The edges are
// offered again as well, but SetEdge keeps those of the first draw.
void LayOut(CCooltimer& clock, int32_t cx, int32_t cy, int32_t halfWidth, int32_t halfHeight) {
    const auto& border = clock.style == 0 ? kStyle0Border : kStyle1Border;
    for (int32_t i = 0; i < CCooltimer::kVertexCount; ++i) {
        TLVertex& v = clock.vertices[static_cast<size_t>(i)];
        v.z = kClockDepth;
        v.rhw = kClockRhw;
        v.diffuse = clock.colour;
        v.u = v.v = 0.0f;
        if (i % 3 == 0) {
            v.x = static_cast<float>(cx);
            v.y = static_cast<float>(cy);
        } else {
            const BorderPoint& p = border[i / 3][i % 3 - 1];
            v.x = SideValue(p.x, cx, halfWidth);
            v.y = SideValue(p.y, cy, halfHeight);
        }
    }
    for (int32_t k = 0; k < 8; ++k) {
        const OctantEdge& o = kOctantEdges[k];
        CooltimerEdge edge;
        edge.movesY = o.movesY;
        edge.extent = o.movesY ? halfHeight : halfWidth;
        edge.base = o.movesY ? SideValue(o.base, cy, halfHeight) : SideValue(o.base, cx, halfWidth);
        edge.direction = o.grows;
        // This is the last vertex of the octant's triangle, and also the last one drawn while the
        // clock is in that octant. For octant 2, style 0 moves vertex 17 of 18 drawn and style 1
        // moves vertex 8 of 9.
        edge.vertex = clock.style == 0 ? 23 - 3 * k : 3 * k + 2;
        clock.SetEdge(k, edge);
    }
}

RenderPrim* QueuedPrimitive(CCooltimer& clock) {
    RenderPrim* prim = g_renderer ? g_renderer->BorrowPrimitive() : nullptr;
    if (!prim) return nullptr;
    // The primitive shares the clock's vertex array, so a shift made after queueing still reaches
    // it. The vertex count is copied and must be final by now.
    prim->vertices = clock.vertices.data();
    prim->vertexCount = clock.vertexCount;
    prim->texture = g_defaultTexture;
    prim->indices = nullptr;
    prim->indexCount = 0;
    prim->primType = 4;  // a triangle list
    return prim;
}

void Translate(CCooltimer& clock, float dx, float dy) {
    for (TLVertex& v : clock.vertices) {
        v.x += dx;
        v.y += dy;
    }
}

}  // namespace

void CCooltimer::SetEdge(int32_t k, const CooltimerEdge& edge) {
    if (k < 0 || k > 7 || (edgeSet & (1u << k)) != 0) return;
    edges[static_cast<size_t>(k)] = edge;
    edgeSet = static_cast<uint8_t>(edgeSet | (1u << k));
}

const CooltimerEdge* CCooltimer::GetEdge(int32_t k) const {
    if (k < 0 || k > 7 || (edgeSet & (1u << k)) == 0) return nullptr;
    return &edges[static_cast<size_t>(k)];
}

float CCooltimer::UpdateWipe(uint32_t now) {
    // Unsigned arithmetic keeps the elapsed time right when the game clock wraps past zero between
    // start and now.
    uint32_t elapsed = now - start + offset;
    // The last minute of a status clock restarts as a one-minute countdown
    // that ends at the same moment; a period already over wraps the
    // difference and never switches.
    if (total - elapsed <= kLastMinute && countdown == 0 && style == 1) {
        countdown = 1;
        // With a total of 300000 and 250000 elapsed, 50000 ms are left: the offset becomes 10000
        // of a new total of 60000, which leaves the same 50000. The countdown mark keeps this from
        // happening twice.
        offset = elapsed - total + kLastMinute;
        total = kLastMinute;
        start = now;
        angle = 0.0f;
        colour = kCountdownColour;
        elapsed = offset;
    }
    if (total != 0) {
        const float a = elapsed == 0 ? 0.0f : static_cast<float>(elapsed) / static_cast<float>(total) * 360.0f;
        // Octant 7 is the default, so a clock that has run past 360 degrees stays in the last
        // octant.
        int32_t k = 7;
        for (int32_t n = 0; n < 7; ++n) {
            if (a >= 45.0f * static_cast<float>(n) && a < 45.0f * static_cast<float>(n + 1)) {
                k = n;
                break;
            }
        }
        octant = k;
        vertexCount = style == 0 ? 24 - 3 * k : 3 + 3 * k;
        // The angle falls from 90 at the start of an octant towards 45 at its end, so extent /
        // tan(angle) grows from about 0 to the full extent. At 100 degrees the octant is 2 and the
        // angle 80; with an extent of 12 the vertex has moved about 2.1.
        angle = 90.0f - (a - 45.0f * static_cast<float>(k));
    }
    const CooltimerEdge* edge = GetEdge(octant);
    if (!edge) return 0.0f;
    if (total == 0 || elapsed >= total) return edge->base;
    const float step = static_cast<float>(edge->extent) / std::tan(angle * kDegreesToRadians);
    return edge->direction ? edge->base + step : edge->base - step;
}

void CCooltimerMgr::DrawCooltimer(int32_t cx, int32_t cy, int32_t halfWidth, int32_t halfHeight, CCooltimer& clock,
                                  int32_t limit, int32_t windowX, int32_t windowY) {
    // AddCooltimer creates clocks at (0, 0), so they stay undrawn until they are given a position.
    if (clock.x <= 0 || clock.y <= 0 || (clock.colour >> 24) == 0) return;
    LayOut(clock, cx, cy, halfWidth, halfHeight);
    if (clock.total == 0) return;
    // The octant is kept from before the update, because the moving coordinate is written to that
    // octant's vertex even when the clock has just entered the next one.
    const int32_t k0 = clock.octant;
    const float moving = clock.UpdateWipe(GameClockNow());
    if (const CooltimerEdge* edge = clock.GetEdge(k0)) MovingCoordinate(clock, *edge) = moving;
    if (clock.style == 0) {
        // A bar clock outside the limit is not queued, but it has already been advanced above.
        if (clock.y >= (limit == 0 ? kDefaultLimit : limit)) return;
        RenderPrim* prim = QueuedPrimitive(clock);
        if (!prim) return;
        Translate(clock, static_cast<float>(clock.x + windowX + kBarIconHalf),
                  static_cast<float>(clock.y + windowY + kBarIconHalf));
        m_clocks.push_back(prim);
        return;
    }
    // The test against 7 also guards the index: octant 6 reaches vertex 23, the last one, and
    // octant 7 would reach 26.
    if (clock.octant != k0 && k0 < 7) {
        // The previous octant's triangle is complete and the next one starts empty.
        const TLVertex corner = clock.vertices[static_cast<size_t>(3 * k0 + 4)];
        clock.vertices[static_cast<size_t>(3 * k0 + 2)] = corner;
        clock.vertices[static_cast<size_t>(3 * k0 + 5)] = corner;
    }
    RenderPrim* prim = QueuedPrimitive(clock);
    if (!prim) return;
    Translate(clock, static_cast<float>(clock.x), static_cast<float>(clock.y));
    m_topClocks.push_back(prim);
}

void CCooltimerMgr::FlushClocks() {
    if (g_renderer)
        for (RenderPrim* clock : m_clocks) g_renderer->AddPrimitive(clock, kScreenOverlayFlags);
    // The queue is emptied even without a renderer, so no borrowed primitive is handed over in a
    // later flush.
    m_clocks.clear();
}

void CCooltimerMgr::FlushTopClocks() {
    if (g_renderer)
        for (RenderPrim* clock : m_topClocks) g_renderer->AddPrimitive(clock, kScreenOverlayFlags);
    m_topClocks.clear();
}

void CCooltimerMgr::AddCooltimer(int32_t statusId, uint32_t total, uint32_t start, uint32_t offset) {
    // A map's emplace leaves an existing entry alone, so the old clock has to go first. The new
    // one starts without recorded edges or countdown.
    m_statusClocks.erase(statusId);
    m_statusClocks.emplace(statusId, CCooltimer(0, 0, 0, total, start, offset, 1));
}

// The caller gets the shared list itself, so changes made through the reference show wherever that
// list is used.
std::vector<CountdownTimer>& CountdownTimerList() { return g_statusIconList; }
