#pragma once
// The scoped lock of the base library: enters a critical section for the
// lifetime of the object. It never owns the critical section.
#include "platform/critsec.h"

class NSyncObject {
public:
    explicit NSyncObject(platform::CriticalSection& section) : section_(section) { section_.Enter(); }
    virtual ~NSyncObject() { section_.Leave(); }
    NSyncObject(const NSyncObject&) = delete;
    NSyncObject& operator=(const NSyncObject&) = delete;

private:
    platform::CriticalSection& section_;
};
