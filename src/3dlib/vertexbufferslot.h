#pragma once
// A place for an optional device vertex buffer beside a mesh's vertices.
// Nothing fills one today, so the buffer stays null; a buffer a slot holds is
// unlocked and released with it.
#include <cstdint>
#include <memory>

#include "platform/vertexbuffer.h"

struct VertexBufferSlot {
    VertexBufferSlot() = default;
    ~VertexBufferSlot() {
        if (buffer && buffer->IsLocked()) buffer->Unlock();
    }
    // A device buffer belongs to one holder: a copy starts empty.
    VertexBufferSlot(const VertexBufferSlot& other) : stride(other.stride) {}
    VertexBufferSlot& operator=(const VertexBufferSlot& other) {
        if (this != &other) {
            if (buffer && buffer->IsLocked()) buffer->Unlock();
            buffer.reset();
            capacity = 0;
            used = 0;
            stride = other.stride;
        }
        return *this;
    }
    VertexBufferSlot(VertexBufferSlot&&) noexcept = default;
    VertexBufferSlot& operator=(VertexBufferSlot&&) noexcept = default;

    uint32_t capacity = 0;  // vertices
    uint32_t stride = 0;    // bytes per vertex
    uint32_t used = 0;      // vertices written
    std::unique_ptr<platform::VertexBuffer> buffer;
};
