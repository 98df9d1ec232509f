#include "3dlib/devicetexture.h"

#include <cstring>

#include "3dlib/texture.h"
#include "platform/d3dsurface.h"

platform::Texture* DeviceTextureOf(CTexture* texture) {
    if (!texture || texture->m_width <= 0 || texture->m_height <= 0) return nullptr;
    const auto w = static_cast<uint32_t>(texture->m_width);
    const auto h = static_cast<uint32_t>(texture->m_height);
    platform::Texture* t = texture->m_deviceTexture.get();
    const bool fresh = t && t->Width() == w && t->Height() == h;
    if (fresh && texture->m_deviceVersion == texture->m_version) return t;
    if (!fresh) {
        texture->m_deviceTexture = std::make_shared<platform::Texture>(w, h, platform::ArgbPixelFormat());
        t = texture->m_deviceTexture.get();
    }
    platform::DDSURFACEDESC2 desc;
    if (platform::FAILED(t->Lock(nullptr, &desc, platform::DDLOCK_WAIT | platform::DDLOCK_WRITEONLY))) return t;
    const size_t pixels = static_cast<size_t>(w) * h;
    auto* out = static_cast<uint8_t*>(desc.surface);
    for (uint32_t y = 0; y < h; ++y) {
        uint8_t* row = out + static_cast<size_t>(y) * desc.pitch;
        if (texture->m_pixels.size() >= pixels)
            std::memcpy(row, texture->m_pixels.data() + static_cast<size_t>(y) * w, w * 4u);
        else
            std::memset(row, 0, w * 4u);  // no picture yet
    }
    t->Unlock();
    texture->m_deviceVersion = texture->m_version;
    return t;
}
