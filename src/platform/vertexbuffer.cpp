/*
 * Hands out one block of memory for writing and refuses nested locks and unlocks without a lock.
 */
#include "platform/vertexbuffer.h"

#include <cstddef>

#include "platform/hresult.h"

namespace platform {

// Widened before multiplying, so a large capacity times stride does not wrap at 32 bits.
VertexBuffer::VertexBuffer(uint32_t capacity, uint32_t stride)
    : capacity_(capacity), stride_(stride), bytes_(static_cast<size_t>(capacity) * stride) {}

HRESULT VertexBuffer::Lock(void** data) {
    if (!data || locked_) return E_FAIL;
    locked_ = true;
    *data = bytes_.data();
    return S_OK;
}

HRESULT VertexBuffer::Unlock() {
    if (!locked_) return E_FAIL;
    locked_ = false;
    return S_OK;
}

}  // namespace platform
