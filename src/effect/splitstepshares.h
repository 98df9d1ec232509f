#pragma once
// Steps a list of deferred split steps at once: their items in equal shares
// over the renderer's workers (the calling thread among them) when there
// are workers and enough items for the hand-off to pay, else here, in list
// order; then each step ends.
#include <cstddef>
#include <vector>

class CSplitStep;

enum class SplitStepsRun {
    kNothing,    // the list held no step
    kHere,       // stepped on this thread
    kOnWorkers,  // split over the workers
};

// A null entry is a step forgotten since it was kept (its object went): it
// has no items and is not ended. `starts` is scratch kept by the caller.
SplitStepsRun StepSplitSteps(const std::vector<CSplitStep*>& steps, std::vector<size_t>& starts, size_t leastItems);
