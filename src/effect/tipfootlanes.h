#pragma once
// Quads shaped as light rays, kept in lanes by the effect that steps them
// beside their records: each ray's corners 0 and 1 one point (its tip), its
// corners 2 and 3 one of a few pairs of points (the feet it stands on), and
// every corner's specular the one a vertex is made with. Drawn from the
// records, eight rays gather their tips from eight records and check, ray
// by ray, that the two tip corners and the feet are what they look like;
// drawn from here, the eight tips are a row a coordinate and each pair of
// feet is projected once a draw. The effect writes a ray's tip here as it
// writes it into the record, so both hold the same bits.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "3dlib/matrix.h"

// What CParticle::RenderAllThrough reads of rays [0, count) of the list it
// draws: their tips and which feet each stands on.
struct TipAndFootLanes {
    static constexpr size_t kMaxFeet = 4;
    const float* tipX = nullptr;
    const float* tipY = nullptr;
    const float* tipZ = nullptr;
    const uint8_t* foot = nullptr;  // ray i stands on feet[foot[i]]
    C3dVector feet[kMaxFeet][2] = {};  // corners 2 and 3
    size_t feetCount = 0;
    // Every ray draws as ray 0 does (CParticle::DrawsAlike): no ray's look
    // is compared with the run's.
    bool alike = false;
};

// The rays' tips and feet, a ray for each of an effect's ray records, in
// their order.
class TipAndFootStore {
public:
    // A ray at the back, standing on feet `foot`, its tip set before it is
    // drawn from here.
    void Add(uint8_t foot) {
        m_x.push_back(0.0f);
        m_y.push_back(0.0f);
        m_z.push_back(0.0f);
        m_foot.push_back(foot);
    }
    void SetTip(size_t ray, float x, float y, float z) {
        m_x[ray] = x;
        m_y[ray] = y;
        m_z[ray] = z;
    }
    void Clear() {
        m_x.clear();
        m_y.clear();
        m_z.clear();
        m_foot.clear();
    }
    size_t Size() const { return m_foot.size(); }
    // The lanes of the rays, standing on `feet`; `alike` where every ray
    // draws as the first does.
    template <size_t N>
    TipAndFootLanes Lanes(const C3dVector (&feet)[N][2], bool alike) const {
        static_assert(N <= TipAndFootLanes::kMaxFeet, "a few pairs of feet");
        TipAndFootLanes lanes;
        lanes.tipX = m_x.data();
        lanes.tipY = m_y.data();
        lanes.tipZ = m_z.data();
        lanes.foot = m_foot.data();
        for (size_t k = 0; k < N; ++k) lanes.feet[k][0] = feet[k][0], lanes.feet[k][1] = feet[k][1];
        lanes.feetCount = N;
        lanes.alike = alike;
        return lanes;
    }

private:
    std::vector<float> m_x, m_y, m_z;
    std::vector<uint8_t> m_foot;
};
