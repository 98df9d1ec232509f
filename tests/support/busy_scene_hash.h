#pragma once
// The busy scene's frames drawn through a device to the draw-list hasher:
// the frame's steps on this thread as the game mode runs them, then the
// drawing pass given, then the renderer's whole frame.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "support/draw_list_hash.h"

namespace busyscene {

struct HashedFrames {
    std::vector<uint64_t> hashes;          // one a frame
    std::vector<size_t> primitiveCalls;    // the client draws merged into each frame's batches
    // The passes split over workers whose parts were joined, and those drawn
    // again on this thread after a worker was refused something.
    uint64_t joinedPasses = 0, redrawnPasses = 0;
    // The random sequence after the last frame (its next values), and the
    // ticks whose effects' steps were split over workers.
    std::vector<int> sequenceAfter;
    uint64_t splitSteps = 0;
};

// Runs `frames` frames of a busy world of `actors` actors from `seed`:
// every actor casts its effects and the map effects are placed before the
// first frame, and the crowd recasts as it does in the benchmark. Needs
// BusySceneData alive; leaves no effect or world behind. The device's
// renderer is g_renderer for the run.
HashedFrames HashBusyFrames(HashedDevice& device, uint32_t seed, int actors, int frames,
                            const DrawingPass& pass = SerialDrawingPass);

}  // namespace busyscene
