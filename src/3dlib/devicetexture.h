#pragma once
// The link between the client's textures and the device's: a texture's
// memory surface in its own pixel format is what the device draws with.

class CTexture;
namespace platform {
class Texture;
}

// The device texture of a texture; null for null or a texture without surface.
// Main thread only.
platform::Texture* DeviceTextureOf(CTexture* texture);
