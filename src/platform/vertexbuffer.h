#pragma once
// A device vertex buffer: vertices the device keeps for drawing, written
// between a lock and an unlock.
#include <cstdint>
#include <vector>

#include "platform/hresult.h"

namespace platform {

class VertexBuffer {
public:
    VertexBuffer(uint32_t capacity, uint32_t stride);
    virtual ~VertexBuffer() = default;
    VertexBuffer(const VertexBuffer&) = delete;
    VertexBuffer& operator=(const VertexBuffer&) = delete;

    // The vertices for writing; fails while already locked.
    HRESULT Lock(void** data);
    virtual HRESULT Unlock();
    bool IsLocked() const { return locked_; }
    uint32_t Capacity() const { return capacity_; }
    uint32_t Stride() const { return stride_; }

private:
    uint32_t capacity_, stride_;
    std::vector<uint8_t> bytes_;
    bool locked_ = false;
};

}  // namespace platform
