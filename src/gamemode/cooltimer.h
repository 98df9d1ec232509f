#pragma once
// One cool-down clock over a square icon: a translucent polygon of eight
// triangles around the icon's centre whose edge sweeps clockwise from twelve
// o'clock as the period runs. Style 0 covers what is still to run (the bar
// icons), style 1 what has already run (the status icons), and style 1 turns
// to a one-minute countdown in its last minute. A clock is a value: the
// lists and the map that hold it copy it whole. Its polygon is laid out and
// advanced each time it is drawn (CCooltimerMgr::DrawCooltimer).
#include <array>
#include <cstdint>

#include "3dlib/renderer.h"

// Which coordinate of which vertex moves while the clock's angle is in one
// octant, from where and how far.
struct CooltimerEdge {
    float base = 0.0f;
    int32_t extent = 0;   // the icon's half width or half height
    bool direction = false;  // set: the coordinate grows from the base
    int32_t vertex = 0;
    bool movesY = false;  // clear: the vertex's x moves
};

class CCooltimer {
public:
    static constexpr int32_t kVertexCount = 24;
    static constexpr uint32_t kStyle0Colour = 0xAA000000u;
    static constexpr uint32_t kStyle1Colour = 0xAAFFFFFFu;
    static constexpr uint32_t kCountdownColour = 0xAAFF6633u;
    static constexpr uint32_t kLastMinute = 60000;

    CCooltimer(int32_t key, int32_t x, int32_t y, uint32_t total, uint32_t start, uint32_t offset, int32_t style)
        : key(key), x(x), y(y), total(total), start(start), offset(offset), style(style),
          colour(style == 0 ? kStyle0Colour : kStyle1Colour) {}

    // Records the edge of an octant; an octant that has one keeps it, so the
    // geometry of the first draw stays.
    void SetEdge(int32_t octant, const CooltimerEdge& edge);
    const CooltimerEdge* GetEdge(int32_t octant) const;
    // Advances the clock to `now` (the game clock of the draw): the last-minute
    // switch, the octant, the vertex count and the in-octant angle. Returns
    // the moving coordinate of the new octant's edge.
    float UpdateWipe(uint32_t now);

    int32_t key;
    int32_t x, y;     // style 0: in the drawing window; style 1: on the screen
    uint32_t total;   // ms; 0: never drawn
    uint32_t start;   // when the period counting began
    uint32_t offset;  // ms already run at start
    int32_t style;
    uint32_t colour;
    int32_t octant = 0;
    int32_t vertexCount = kVertexCount;
    float angle = 0.0f;  // degrees inside the current octant, as last computed
    int32_t countdown = 0;
    std::array<TLVertex, kVertexCount> vertices{};
    std::array<CooltimerEdge, 8> edges{};
    uint8_t edgeSet = 0;  // one bit per octant whose edge is recorded
};
