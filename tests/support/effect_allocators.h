#pragma once
// Allocators of the tests' own effect classes: a maker function stands for
// the class, so a test can hand its effects what they record into.
#include <functional>
#include <memory>

#include "effect/effectallocator.h"
#include "effect/effectmgr.h"

namespace testsupport {

class FunctionAllocator final : public CAllocator {
public:
    explicit FunctionAllocator(std::function<std::unique_ptr<CEffect>()> make) : make_(std::move(make)) {}
    std::unique_ptr<CEffect> Create() const override { return make_ ? make_() : nullptr; }

private:
    std::function<std::unique_ptr<CEffect>()> make_;
};

inline std::unique_ptr<CAllocator> AllocatorOf(std::function<std::unique_ptr<CEffect>()> make) {
    return std::make_unique<FunctionAllocator>(std::move(make));
}

template <class T>
std::unique_ptr<CAllocator> AllocatorOf() {
    return std::make_unique<CEffectAllocator<T>>();
}

// Puts the test's class under the id: registered anew, or in place of the
// registry's own class.
inline void PlaceEffectClass(CEffectMgr& manager, int32_t effectId, std::function<std::unique_ptr<CEffect>()> make) {
    if (!manager.RegisterAllocator(effectId, AllocatorOf(make))) manager.ReplaceAllocator(effectId, AllocatorOf(make));
}

}  // namespace testsupport
