#pragma once
// The light of the healing and blessing skills on a character: rings of
// light curtains that rise around the owner and sink again, sometimes a pair
// of flared cones, and sparkles that climb and twinkle. Each of its effect
// ids has its own schedule of which pieces appear at which step, and each
// piece a look (texture, colour, heights, fade times).
#include <cstdint>
#include <vector>

#include "effect/effect.h"
#include "effect/ribboneffects.h"
#include "effect/splitstep.h"

class CParticle;

class CHealEffect : public CEffect, private CPendingSplitStep {
public:
    static constexpr int32_t kLifeFrames = 100;

    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override { return !IsLifeOver(); }
    void PlaySound() override;

    const std::vector<CParticle*>& GetCurtains() const { return m_curtains; }
    const std::vector<CParticle*>& GetCones() const { return m_cones; }
    const std::vector<CParticle*>& GetSparkles() const { return m_sparkles; }
    int32_t GetStep() const { return m_step; }

private:
    void HealSchedule(int32_t step);
    void BuildHealCurtains(int32_t kind);
    void BuildHealCones(int32_t kind);
    void AddHealSparkles(int32_t kind);
    // One step of a curtain (cone false) or cone segment, fading from
    // the age `fade` on (-1: never), linked along `edge`.
    static void HealBandStep(CParticle& segment, bool cone, int32_t fade, RibbonSegment& edge);
    void SparkleStep(CParticle& sparkle) const;
    static void PlaceHealSparkle(CParticle& sparkle, bool dimMap);

    RibbonSegment m_curtainEdge;
    RibbonSegment m_coneEdge;
    int32_t m_curtainFadeFrame = -1;  // particle age from which curtains fade
    int32_t m_coneFadeFrame = -1;
    int32_t m_step = 0;               // Update calls so far
    std::vector<CParticle*> m_curtains;
    std::vector<CParticle*> m_cones;
    std::vector<CParticle*> m_sparkles;

    // What the last update's curtains and cones read, until they are
    // stepped: each band starts afresh at its segment 0 and no number is
    // drawn, so the bands step apart, on the renderer's workers, each in
    // order. The sparkles step in the update (they look their textures up).
    struct PendingStep {
        size_t curtains = 0, cones = 0;  // the first ones of each list step
        C3dVector pos;                   // the effect's place at the update
        int32_t curtainFade = -1, coneFade = -1;
        RibbonSegment curtainEdge, coneEdge;  // the edges at the update
    };
    PendingStep m_pending;

    // The pending update of items [begin, end): the curtains, then the cones.
    void StepSplitItems(size_t begin, size_t end) override;
};

// Turns four points to face the camera of the given latitude and rotation
// (degrees; any value).
void TurnToCamera(C3dVector (&points)[4], float latitude, float rotation);
