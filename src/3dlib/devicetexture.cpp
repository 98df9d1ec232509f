#include "3dlib/devicetexture.h"

#include "3dlib/texture.h"

platform::Texture* DeviceTextureOf(CTexture* texture) {
    // The texture's memory surface is the device texture: the back end
    // uploads it when its content version moved.
    return texture ? texture->DeviceSurface() : nullptr;
}
