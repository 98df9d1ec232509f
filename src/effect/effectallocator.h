#pragma once
// The registry's makers: one allocator object per registered effect id
// creates an effect of its class, so the manager makes effects by id without
// knowing their classes.
#include <memory>
#include <new>

class CEffect;

class CAllocator {
public:
    virtual ~CAllocator() = default;
    // A new effect of the allocator's class; null when memory cannot be had.
    virtual std::unique_ptr<CEffect> Create() const = 0;
};

template <class T>
class CEffectAllocator final : public CAllocator {
public:
    std::unique_ptr<CEffect> Create() const override { return std::unique_ptr<CEffect>(new (std::nothrow) T()); }
};
