/*
 * Renders a seeded busy scene frame by frame and gathers what two runs must share to count as
 * equal: the draw-list hashes, the primitive calls and the state of the random sequence. Each
 * frame recasts and steps the world, then the given pass queues the view on the device's renderer,
 * which draws it into the hasher.
 */
#include "support/busy_scene_hash.h"

#include "3dlib/renderer.h"
#include "3dlib/view.h"
#include "base/random.h"
#include "effect/effectmgr.h"
#include "support/busy_scene.h"

namespace busyscene {

HashedFrames HashBusyFrames(HashedDevice& device, uint32_t seed, int actors, int frames, const DrawingPass& pass) {
    HashedFrames out;
    // The view queues on g_renderer: the device's, for this run.
    CRenderer* const installed = g_renderer;
    g_renderer = &device.Renderer();
    {
        // The inner scope ends the world before the previous renderer is put back.
        BusyWorld busy(actors);
        // The manager's counter keeps running, so the run's share is the difference from this
        // starting value.
        const uint64_t splitSteps = g_effectMgr->GetSplitStepCounts().split;
        busy.MakeCurrent();
        // Seeded after the world is built, so the sequence starts at the first cast.
        ClientSrand(seed);
        BusyWorld::PlaceMapEffects();
        busy.CastAll();
        for (int frame = 0; frame < frames; ++frame) {
            busy.Recast(frame);
            busy.Step();
            device.Hasher().StartFrame();
            busy.mode.m_view->BuildViewMatrix();
            pass(*busy.mode.m_view);
            device.Renderer().DrawScene();
            device.Renderer().Flip(0);
            out.hashes.push_back(device.Hasher().FrameHashes().back());
            out.primitiveCalls.push_back(device.Hasher().FramePrimitiveCalls());
        }
        const CRenderer::SplitCounts splits = device.Renderer().GetSplitCounts();
        out.joinedPasses = splits.joined;
        out.redrawnPasses = splits.redrawn;
        // A run that drew more or fewer random numbers shows here even if its hashes match.
        for (int i = 0; i < 4; ++i) out.sequenceAfter.push_back(ClientRand());
        out.splitSteps = g_effectMgr->GetSplitStepCounts().split - splitSteps;
        // The effects go while the world they stand in still lives.
        g_effectMgr->Clear();
        busy.world.ClearObjects();
    }
    g_renderer = installed;
    return out;
}

}  // namespace busyscene
