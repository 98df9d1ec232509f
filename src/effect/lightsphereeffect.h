#pragma once
// A coloured ball of light over its owner (1197 red, 1198 yellow, 1199
// blue): four camera-facing core quads that brighten, breathe and fade,
// and 640 thin rays shooting from the centre in random directions,
// flickering in length. It ends by itself once everything has faded.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/random.h"
#include "effect/effect.h"
#include "effect/splitstep.h"
#include "effect/tipfootlanes.h"

class CParticle;

class CLightSphereEffect : public CEffect, private CPendingSplitStep {
public:
    static constexpr int32_t kCores = 4, kRayGroups = 4, kRaysPerGroup = 80;
    static constexpr float kMaxRayLength = 10.0f;

    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    // While any core or ray still shows.
    bool IsAlive() override;
    // The rays of one foot orientation (0 across x, otherwise across z).
    void AddLightRays(int32_t orientation);

    std::vector<CParticle*> m_cores;
    std::vector<CParticle*> m_rays;

private:
    // A ray's direction from the centre, one for each of m_rays: a ray's
    // angles are drawn when it is made and never change, so their sines and
    // cosines are looked up then, not every frame.
    struct RayDirection {
        float x, y, z;
    };
    std::vector<RayDirection> m_rayDirections;
    // Each ray's tip and the feet it stands on (its orientation), written as
    // they are written into its record: the rays are drawn from here.
    TipAndFootStore m_rayLanes;
    // Every ray draws as the first does: a ray's look is set when it is made
    // and never changes.
    bool m_raysAlike = true;
    // Rays from the front of m_rays whose feet an update has placed; rays
    // are only ever added at the back.
    size_t m_footedRays = 0;
    // The place those rays were given by the last update.
    C3dVector m_rayPlace;

    // The rays' part of the last update, until it is stepped: a ray's step
    // touches only its own particle and draws one number, so the update
    // takes the rays' numbers at once (in its place in the sequence) and
    // leaves the rays to the manager, which may step them on the renderer's
    // workers; anything here that reads the rays steps them first.
    struct PendingRays {
        ClientRandRun numbers;  // ray i's number is the run's i-th
        size_t rays = 0;        // rays [0, rays) step
        size_t footed = 0;      // of those, rays [0, footed) were updated before
        bool place = false;     // the footed rays are given the place
        C3dVector pos;          // the effect's place at the update
    };
    PendingRays m_pending;

    void UpdateCore(CParticle& p, float latitude);
    // Ray `ray` of m_rays. `place`: the ray's place is written; `number`:
    // the ray's draw.
    void UpdateRay(size_t ray, const RayDirection& direction, bool place, const C3dVector& pos, int number);
    // The pending update of rays [from, to).
    void UpdateRays(size_t from, size_t to);

    void StepSplitItems(size_t begin, size_t end) override { UpdateRays(begin, end); }
};
