#pragma once
// The key-frame animation layers of a .str file as classic effects and
// effect-file particles play them: each layer's keys either set its values
// or add to them every frame, and its texture frame steps by the key's
// animation type. Both players step their layers with these routines.
#include <cstdint>

#include "resource/ezeffectres.h"

class CTexture;

namespace strlayers {

inline constexpr float kCanvasCentreX = 320.0f;  // the layers' 640 x 480 design grid
inline constexpr float kCanvasCentreY = 240.0f;
inline constexpr float kAngleUnitsPerDegree = 2.8444444444444f;  // 1024 units a turn
inline constexpr float kPi = 3.141592f;

// One frame of a layer at `frame`. `keyIndex` is the layer's current key
// (-1 once it has used up its keys, which adds 1 to `finished`); `state`
// its current values. A layer of a single key never reaches a next key: it
// shows that key for ever and never counts as finished, so a play with one
// lasts until its owner ends it. True when the layer is shown this frame.
bool StepLayer(const CEZeffectRes::Layer& layer, int32_t frame, int32_t& keyIndex, CEZKeyFrame& state,
               int32_t& finished);
// The texture frame after a change key, by its animation type (1 adds the
// key's frame; 2 plays once and holds; 3 loops forward; 4 loops backward;
// 5 goes back and forth); `framesSinceKey` counts from the key's start.
float AnimateTextureIndex(float index, const CEZKeyFrame& key, int32_t textureCount, int32_t framesSinceKey);

// The corners of a layer's quad and their texture coordinates, in the order
// the quad is built (turned over where the corner offsets run the other way).
struct LayerCorners {
    float x[4], y[4], u[4], v[4];
};
LayerCorners CornersOf(const CEZKeyFrame& state);
// The share of a texture's allocated size its picture fills, across and
// down (1 without a texture): texture coordinates are scaled by it.
void TextureShare(const CTexture* texture, float& uShare, float& vShare);

// The whole part of a float within the int range; NaN gives `fallback`.
int32_t TruncToInt(float value, int32_t fallback = 0);
// A blend factor the device knows (1..13), else `fallback`.
uint32_t KnownBlend(int32_t value, int32_t fallback);
// A colour channel 0..255 of a layer value.
uint32_t PackChannel(float value);

}  // namespace strlayers
