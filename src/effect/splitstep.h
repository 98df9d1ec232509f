#pragma once
// Work an effect's step leaves to the manager: items that each touch only
// the effect's own particles and data fixed for the step (every random
// number they use taken in the step, in its place in the sequence), so the
// manager may step them on the renderer's workers, all effects' items of a
// tick at once, before the tick is over.
#include <cstddef>

class CSplitStep {
public:
    // Items left to step (0 once stepped).
    virtual size_t SplitItems() const = 0;
    // Steps items [begin, end) of those; on any thread, other ranges of
    // the same effect on others at the same time.
    virtual void StepSplitItems(size_t begin, size_t end) = 0;
    // On the manager's thread once every item was stepped (or the effect
    // stepped them itself): nothing of the step is left.
    virtual void EndSplitStep() = 0;

protected:
    ~CSplitStep() = default;
};
