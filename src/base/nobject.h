#pragma once
// Base of the base library's objects: each gets a process-wide id, the first
// object made having id 1. NInter is the interface of an object that accepts
// posted messages.
#include <cstdint>

class NObject {
public:
    NObject();
    virtual ~NObject() = default;
    NObject(const NObject&) = delete;
    NObject& operator=(const NObject&) = delete;

    int32_t GetId() const { return id_; }

private:
    int32_t id_;
};

class NInter {
public:
    virtual void PostMsg(uint32_t msg, uint32_t wparam, uint32_t lparam) = 0;
    virtual ~NInter() = default;
};
