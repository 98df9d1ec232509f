#pragma once
// Sixteen small camera-facing motes on the vertical axis through their
// owner: each drifts along it, sways sideways, fades and starts again while
// the owner exists. Cherry petals (1013), the blue light motes (976) and the
// frost rings (977) of the level aura share the design and differ in looks.
#include <array>
#include <cstdint>
#include <vector>

#include "3dlib/matrix.h"
#include "base/random.h"
#include "effect/effect.h"
#include "effect/splitstep.h"

class CParticle;

struct MoteLook {
    const char* texture;
    float size;
    bool coloured;  // the colour is set (others keep white)
    int16_t r, g, b;
    int32_t renderFlags;
    bool flipped;  // turned by pi before the camera latitude
};

class CMoteEffect : public CEffect, private CPendingSplitStep {
public:
    static constexpr int32_t kMotes = 16;

    explicit CMoteEffect(const MoteLook& look) : m_look(look) {}
    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override { return IsOwnerPresent(); }

    std::array<C3dVector, kMotes> m_moteOffsets = {};
    std::vector<CParticle*> m_particles;

private:
    // The numbers a mote's start draws.
    static constexpr size_t kStartNumbers = 5;

    // The mote's slot of m_moteOffsets (one a mote: its place in the rows).
    static size_t SlotOf(const CParticle& p);
    // How many numbers the mote's next step draws, read before it.
    size_t NumbersOfStep(const CParticle& p) const;

    // Where a step's numbers come from: a run taken in the update's place,
    // or the sequence itself when the step is in that place.
    struct StepNumbers {
        ClientRandRun* run = nullptr;
        int Next() { return run ? run->Next() : ClientRand(); }
    };
    // A mote's matrix before its offset: its size, turned to the camera
    // of the given latitude.
    C3dMatrix TurnedMote(float size, float latitude) const;
    // The pending update of one mote.
    void MoteStep(CParticle& p, StepNumbers& numbers);
    static void StartMote(CParticle& p, C3dVector& offset, StepNumbers& numbers);

    const MoteLook& m_look;

    // What the last update's motes read, until they are stepped: a mote's
    // step touches only itself and its offset, and the numbers of every
    // mote's step are known from their values before it, so the update
    // takes them as a run in their place and leaves the motes to the
    // manager, which may step them on the renderer's workers.
    struct PendingStep {
        size_t motes = 0;             // the first ones of m_particles step
        C3dVector pos;                // the effect's place at the update
        float latitude = 0.0f;        // the camera's at the update
        // The motes are of one size: their matrix before the offset is
        // made once (a mote of another size makes its own).
        float turnedSize = 0.0f;
        C3dMatrix turned;
        // Once the walk is left to the manager: every mote's numbers, in
        // the walk's order, mote i's from firsts[i] on.
        bool numbersTaken = false;
        ClientRandRun numbers;
        std::vector<size_t> firsts;
        bool steppedInUpdate = false;  // the manager kept none: stepped at once
    };
    PendingStep m_pending;

    void StepSplitItems(size_t begin, size_t end) override;
};

class CCherryBlossomEffect : public CMoteEffect {
public:
    CCherryBlossomEffect();
};

class CLevel99Orb1Effect : public CMoteEffect {
public:
    CLevel99Orb1Effect();
};

class CLevel99Orb2Effect : public CMoteEffect {
public:
    CLevel99Orb2Effect();
};
