#include "effect/splitstepshares.h"

#include <algorithm>

#include "3dlib/drawworkers.h"
#include "3dlib/renderer.h"
#include "base/drawworker.h"
#include "effect/splitstep.h"

SplitStepsRun StepSplitSteps(const std::vector<CSplitStep*>& steps, std::vector<size_t>& starts, size_t leastItems) {
    if (steps.empty()) return SplitStepsRun::kNothing;
    starts.clear();
    size_t total = 0;
    for (const CSplitStep* step : steps) {
        starts.push_back(total);
        if (step) total += step->SplitItems();
    }
    starts.push_back(total);
    const int workers = g_renderer && draw_worker::Current() < 0 ? g_renderer->GetDrawWorkers() : 1;
    SplitStepsRun run = SplitStepsRun::kHere;
    if (workers <= 1 || total < leastItems) {
        for (size_t i = 0; i < steps.size(); ++i)
            if (starts[i + 1] > starts[i]) steps[i]->StepSplitItems(0, starts[i + 1] - starts[i]);
    } else {
        // Equal counts of items a share (an item is a step's smallest part,
        // of like cost), a few shares a worker so that one slowed by the
        // rest of the machine leaves its later shares to the others.
        const size_t shares = std::min({total, static_cast<size_t>(workers) * CRenderer::kSplitSharesPerWorker,
                                        static_cast<size_t>(draw_worker::kMostWorkers)});
        g_renderer->WorkerPool().Run(workers, static_cast<int>(shares), [&](int share) {
            const size_t begin = total * static_cast<size_t>(share) / shares;
            const size_t end = total * (static_cast<size_t>(share) + 1) / shares;
            // The first step with items at or after begin.
            size_t i = static_cast<size_t>(std::upper_bound(starts.begin(), starts.end(), begin) - starts.begin()) - 1;
            for (; i < steps.size() && starts[i] < end; ++i) {
                const size_t from = std::max(begin, starts[i]) - starts[i];
                const size_t to = std::min(end, starts[i + 1]) - starts[i];
                if (from < to) steps[i]->StepSplitItems(from, to);
            }
        });
        run = SplitStepsRun::kOnWorkers;
    }
    for (CSplitStep* step : steps)
        if (step) step->EndSplitStep();
    return run;
}
