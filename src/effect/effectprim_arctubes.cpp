// Arcs like lightning bows over the owner: each record is a thin three-sided
// tube whose centre line jitters every frame and fades from root to tip,
// turning about the vertical; the first arc is drawn as the tube and joined
// to the others by red membranes (id 135).
#include <algorithm>
#include <array>

#include "3dlib/trig.h"
#include "effect/effectprim.h"
#include "effect/effectprim_facing.h"
#include "effect/effectprim_util.h"

using namespace effectprim;

namespace {

// Joints of an arc (its segments' angles); more are held to this.
constexpr int32_t kMostJoints = 20;
// Only these segments of an arc get a tube.
constexpr int32_t kFirstTubeSegment = 1, kLastTubeSegment = 18;
constexpr float kRootLift = 10.0f;

int32_t JointCount(const PrimImage& arc) { return std::clamp(Whole(arc.points[1].y), 0, kMostJoints); }

// The arc's centre line jitters by -0.3 to 0.3 in each direction.
struct Jitter {
    std::array<float, kMostJoints + 1> x{}, y{}, z{};
};
Jitter DrawJitter(int32_t joints) {
    Jitter out;
    for (auto* table : {&out.y, &out.x, &out.z})
        for (int32_t n = 0; n < joints; ++n) (*table)[static_cast<size_t>(n)] = static_cast<float>(RandomFrom(7, 0)) * 0.1f - 0.3f;
    return out;
}

C3dVector CentrePoint(const PrimImage& arc, const Jitter& jitter, int32_t n) {
    const float theta = arc.values[n];
    const float reach = arc.reach, height = arc.points[1].x;
    const float d = theta / 90.0f * reach;
    const auto at = static_cast<size_t>(n);
    return Plus(arc.points[0], {CosDeg(arc.tilt) * d + jitter.x[at], jitter.y[at] - 2.0f - SinDeg(Whole(theta)) * reach * height,
                                SinDeg(arc.tilt) * d + jitter.z[at]});
}

// The tube's cross-section about a centre point: four points at 0, 120,
// 240 and 360 degrees about the segment's direction.
using Section = std::array<C3dVector, 4>;
Section CrossSection(const C3dVector& centre, int32_t across, float radius) {
    Section out;
    for (int i = 0; i < 4; ++i) {
        const int32_t phi = 120 * i;
        const float sideways = CosDeg(phi) * radius;
        out[static_cast<size_t>(i)] = {centre.x + sideways * CosDeg(across), centre.y + SinDeg(phi) * radius,
                                       centre.z + sideways * SinDeg(across)};
    }
    return out;
}

}  // namespace

void CEffectPrim::ProcessPrim135() {
    for (int32_t k = 0; k < kImageCount; ++k) {
        PrimImage& arc = m_images[k];
        if (arc.active != 1) continue;
        FollowOwner();
        ++arc.counter;
        arc.points[0] = {m_pos.x, m_pos.y - kRootLift, m_pos.z};
        if (arc.counter <= 0) continue;
        if (arc.counter > 10 * k)
            arc.tilt = ToShort(IntoCircle(static_cast<int64_t>(arc.tilt) + (arc.angle == 1 ? 2 : -2)));
        if (arc.counter > 60) arc.alpha = ToShort(std::max(arc.alpha - 6, 0));
        if (arc.counter != 1) continue;
        const int32_t joints = JointCount(arc);
        for (int32_t step = 0; step < 21; ++step) {
            arc.values[0] += 9.0f;
            if (arc.values[0] > 180.0f) {
                arc.values[0] = 180.0f;
                continue;
            }
            for (int32_t n = joints; n >= 1; --n) {
                arc.values[n] = arc.values[n - 1];
                arc.marks[n] = arc.marks[n - 1];
            }
        }
    }
}

void CEffectPrim::RenderPrim135(const C3dMatrix& view) {
    int32_t count = 0;
    // Record 0's outer edge per segment, which the membranes join.
    std::array<std::array<C3dVector, 2>, kMostJoints> edge{};
    std::array<bool, kMostJoints> edgeSet{};
    for (int32_t k = 0; k < kImageCount; ++k) {
        const PrimImage& arc = m_images[k];
        const int32_t joints = JointCount(arc);
        const Jitter jitter = DrawJitter(joints);
        if (arc.active != 1 || arc.alpha <= 0 || arc.counter <= 0 || joints <= 0) continue;
        for (int32_t j = kFirstTubeSegment; j < joints && j <= kLastTubeSegment; ++j) {
            const C3dVector c1 = CentrePoint(arc, jitter, j), c2 = CentrePoint(arc, jitter, j + 1);
            int16_t heading = 0;
            VectorToAngle(c2.x - c1.x, c2.z - c1.z, &heading);
            const int32_t across = heading + 90;
            const Section p1 = CrossSection(c1, across, arc.scale), p2 = CrossSection(c2, across, arc.scale);
            const auto at = static_cast<size_t>(j);
            if (k == 0) {
                const int32_t alpha = arc.alpha - 5 * j;
                for (int i = 1; i < 4 && alpha > 0; ++i) {
                    const auto now = static_cast<size_t>(i), before = static_cast<size_t>(i - 1);
                    QuadLook look{0, 0, true, 255, static_cast<uint8_t>(3 * j), static_cast<uint8_t>(3 * j)};
                    if (arc.spin == 3) {
                        look.green = static_cast<uint8_t>(RandomFrom(51, 0));
                        look.blue = static_cast<uint8_t>(RandomFrom(26, 100));
                    }
                    DrawLookQuad(*this, &count, alpha, {p1[now], p2[now], p2[before], p1[before]}, view, look);
                }
                edge[at] = {p1[3], p2[3]};
                edgeSet[at] = true;
                continue;
            }
            // Without record 0's edge of this segment there is nothing to join.
            if (!edgeSet[at]) continue;
            const int32_t alpha = k == 1 ? arc.alpha / 3 : k == 2 ? arc.alpha / 2 : arc.alpha;
            DrawLookQuad(*this, &count, alpha, {p1[3], p2[3], edge[at][1], edge[at][0]}, view,
                         {0, 0, true, 255, 0, 0});
        }
    }
}
