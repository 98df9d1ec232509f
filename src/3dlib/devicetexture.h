#pragma once
// The link between the client's textures (pixels in memory) and the device's.

class CTexture;
namespace platform {
class Texture;
}

// The device texture of a texture: made on first use and refreshed when the
// texture's pixels changed since. Main thread only. Null for null.
platform::Texture* DeviceTextureOf(CTexture* texture);
