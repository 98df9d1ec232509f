#pragma once
// The particle that plays one effect animation file (.str): every layer is a
// textured quad whose place, corners, texture coordinates, colour, angle and
// texture number follow the layer's key frames. It is the third pool's kind.
#include <cstdint>
#include <string>

#include "effect/particle.h"
#include "resource/ezeffectres.h"

// The current values of one layer: the value fields of a key.
using EZ2STRLayerState = CEZKeyFrame;

class CEZ2STRParticle : public CParticle {
public:
    // Room for more layers than a file holds.
    static constexpr int kMaxLayers = 128;
    // Set in m_renderFlags once a layer of the particle was handed on.
    static constexpr int32_t kLayerDrawnFlag = 0x20;

    using CParticle::CParticle;
    ~CEZ2STRParticle() override;

    // Every member back to its default; the two names keep their text until
    // the next load.
    void Reset();
    void ReleaseResources() override;

    // Takes the file from the resource manager and starts it; without the
    // file the particle stays unloaded.
    void Load(const std::string& fileName);
    // Plays the loaded file again from frame 0; every play takes a reference
    // to the file, all given back when the particle drops it.
    void Restart();
    // Plays one frame with the picture moved (dx, dy) on the screen from the
    // projected position; false when nothing is loaded or the play ended.
    bool Step(float dx, float dy, float dz);
    // Queues the current frame's layers (layer 0 is never drawn).
    void RenderLayers(const C3dMatrix& viewMatrix);
    void DrawLayer(const CEZeffectRes::Layer& layer, const EZ2STRLayerState& state, const C3dMatrix& viewMatrix,
                   int layerIndex);
    // Plays that share of the file's frames at once.
    void AdvanceFraction(float fraction);

    CEZeffectRes* m_strRes = nullptr;   // the held file
    int32_t m_strResRefs = 0;           // the references its plays took
    CEZeffectRes* m_strAnim = nullptr;  // its animation block
    EZ2STRLayerState m_layerState[kMaxLayers] = {};
    int32_t m_finishedLayers = 0;  // layers past their last key since the restart
    int32_t m_finishCount = 0;     // finished layers that end one play
    bool m_layerShown[kMaxLayers] = {};
    int32_t m_keyIndex[kMaxLayers] = {};  // -1 once the layer passed to its last key
    float m_anchor[2] = {};               // the screen point the canvas centre maps to
    int32_t m_frameCounter = 0;
    bool m_loopForever = false;
    std::string m_strFileName;
    std::string m_textureFolder;  // the name's folder with its trailing backslash
    bool m_endCountdownArmed = false;
    int32_t m_endCountdown = 0;
    int32_t m_repeatsLeft = 0;
    int32_t m_startDelay = 0;  // milliseconds
    float m_rotationDeg = 0.0f;
    float m_scaleFactor = 1.0f;
    float m_alphaFactor = 1.0f;
    bool m_adjustSizeWhenShrink = false;
    int32_t m_ownerActorId = 0;

private:
    int32_t LayerCount() const;
    void StepLayer(int layerIndex);
};
