#pragma once
// Work an effect's step leaves to the manager: items that each touch only
// the effect's own particles and data fixed for the step (every random
// number they use taken in the step, in its place in the sequence), so the
// manager may step them on the renderer's workers, all effects' items of a
// tick at once, before the tick is over.
#include <cstddef>
#include <vector>

#include "effect/walkahead.h"

class CEffectMgr;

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

// The usual shape of an effect's split step: its update captures what the
// items read, then Defer names how many are left, and the manager keeps
// them or they are stepped at once; whatever here reads or frees the
// items calls Finish first. The effect steps a range in StepSplitItems.
class CPendingSplitStep : public CSplitStep {
protected:
    ~CPendingSplitStep() = default;
    // Items [0, count) of the update are left to step: handed to the
    // manager (once a tick), or stepped here when it keeps none.
    void Defer(CEffectMgr* manager, size_t count);
    // Steps what is left of the update here.
    void Finish() {
        if (m_pendingItems == 0) return;
        StepSplitItems(0, m_pendingItems);
        m_pendingItems = 0;
    }

private:
    size_t SplitItems() const final { return m_pendingItems; }
    void EndSplitStep() final {
        m_pendingItems = 0;
        m_deferred = false;
    }

    size_t m_pendingItems = 0;
    bool m_deferred = false;  // named to the manager until EndSplitStep
};

// Items [from, to) of a walk over two lists, the first `firsts` items of
// `a` before those of `b`: ask(item kAhead on) before each, then stepA or
// stepB on the item.
template <class T, class Ask, class StepA, class StepB>
void WalkTwoLists(const std::vector<T*>& a, size_t firsts, const std::vector<T*>& b, size_t from, size_t to,
                  Ask&& ask, StepA&& stepA, StepB&& stepB) {
    for (size_t i = from; i < to; ++i) {
        const size_t ahead = i + walk_ahead::kAhead;
        if (ahead < to) ask(ahead < firsts ? a[ahead] : b[ahead - firsts]);
        if (i < firsts)
            stepA(*a[i]);
        else
            stepB(*b[i - firsts]);
    }
}
