// The records' walks the update routines leave to the world: kept by the
// world walking the primitive, stepped at the end of its walk, on its
// workers where it has them, else here at once.
#include "3dlib/world.h"
#include "effect/effectprim.h"
#include "effect/teveffect.h"
#include "effect/teveffectroutines.h"

void CEffectPrim::LeaveImageSteps(uint8_t records) {
    m_leftRecords = records;
    if (records == 0) return;
    m_leftAt = m_pos;
    // Only the world whose walk is stepping the primitive keeps it: asked
    // first through the primitive's own place, which outside a walk (or
    // with no workers) answers at once.
    const CWorld* place = m_worldPlace.World();
    CWorld* world = place && place->HeldWalk() != 0 ? tevroutines::EffectWorld() : nullptr;
    if (world != place) world = nullptr;
    DeferTo(world, kImageCount);
    if (static_cast<const CSplitStep&>(*this).SplitItems() == 0) return;  // stepped here
    m_leftTo = world;
    m_leftInWalk = world->HeldWalk();
    if (m_owner) m_owner->NoteLeftPrimSteps();
}

void CEffectPrim::StepSplitItems(size_t begin, size_t end) {
    for (size_t k = begin; k < end && k < static_cast<size_t>(kImageCount); ++k) {
        if ((m_leftRecords >> k & 1u) == 0) continue;
        PrimImage& image = m_images[k];
        switch (m_primId) {
        case 33: StepFirefly(image, m_leftAt); break;
        case 60:
        case 110: StepRingWall(static_cast<int32_t>(k)); break;
        case 80: StepFallingMotes(image); break;
        case 159: StepBlade(image); break;
        default: break;
        }
    }
}
