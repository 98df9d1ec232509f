#pragma once
// One draw of a player-shaped character: its sprite layers stacked in the
// order its facing and its .imf file give, headgears held back and drawn
// last in the order the layer script gives them.
#include <cstdint>
#include <string>

#include "3dlib/matrix.h"
#include "actor/renderobject.h"
#include "clientdata/characterlayers.h"

class CActRes;
class CImfRes;
class CMotion;
class CPc;
class CSprRes;
struct CSprClip;
struct CSprImage;

// One layer's sprite and action files carried together through a draw.
class CSpriteResPair {
public:
    CSpriteResPair() = default;
    CSpriteResPair(CSprRes* spr, CActRes* act) : sprite(spr), action(act) {}
    virtual ~CSpriteResPair() = default;
    CSpriteResPair(const CSpriteResPair&) = default;
    CSpriteResPair& operator=(const CSpriteResPair&) = default;

    bool Complete() const { return sprite && action; }

    CSprRes* sprite = nullptr;  // not owned
    CActRes* action = nullptr;  // not owned
};

// What one pass shares with the character's own draw services (the garment,
// the transformed body).
struct BodyLayerFrame {
    C3dMatrix viewMatrix;
    C3dVector worldPos;  // the character's position in view space
    float screenX = 0.0f;
    float screenY = 0.0f;
    float rhw = 0.0f;
    float bodyScale = 0.0f;
    float spriteScale = 0.0f;  // the sideways shift in screen pixels
    int32_t layerCounter = 0;  // quads drawn so far; each later one lies nearer
    PickBox pickBox;
    bool pickBoxValid = false;
};

class FuncRenderBodyLayer {
public:
    explicit FuncRenderBodyLayer(CPc* actor) : m_actor(actor) {}
    virtual ~FuncRenderBodyLayer() = default;
    FuncRenderBodyLayer(const FuncRenderBodyLayer&) = delete;
    FuncRenderBodyLayer& operator=(const FuncRenderBodyLayer&) = delete;

    // Draws the whole character once.
    void Render(const C3dMatrix& viewMatrix, int32_t drawMode, uint8_t drawSubMode);
    // Layer `layer` in draw slot `slot`.
    void DrawLayer(int32_t layer, int32_t slot);
    // The layer's files; false when either is missing.
    bool GetLayerResources(int32_t layer, CSpriteResPair& out) const;
    // The event name a layer's motion names ("" for none or a wave file).
    std::string GetLayerEventText(int32_t layer, const CMotion& motion, const CActRes& act) const;
    // Where a layer's clip sits against the body or the head; may replace
    // the clip and the image by those of the head's synchronised frame.
    charlayers::LayerOffset GetAnchorOffset(int32_t layer, const CSprClip*& clip, uint32_t clipIndex,
                                            const CSpriteResPair& pair, const CMotion& motion,
                                            const CSprImage*& image, bool overridden, int32_t overrideAction,
                                            int32_t overrideMotion);
    // Draws the held-back headgears at the nearest depth among them.
    void FlushPriorityLayers();

    // The step between two held-back headgears' depths.
    static constexpr float kPriorityDepthStep = 0.000001f;

private:
    // Always made whole (the headgear order keeps a fixed number of them).
    struct QueuedLayer {
        LayerQuad quad;
        const uint32_t* palette;
        uint32_t flags;
    };

    // The item id a layer shows (0 for layers without one).
    int32_t LayerItemId(int32_t layer) const;
    void SubmitLayerQuad(const LayerQuad& quad, const uint32_t* palette, uint32_t flags);

    CPc* m_actor = nullptr;  // not owned
    BodyLayerFrame m_frame;
    int32_t m_drawMode = 0;
    uint8_t m_drawSubMode = 0;
    const CImfRes* m_layerOrder = nullptr;
    int32_t m_headOffsetX = 0;
    int32_t m_headOffsetY = 0;
    uint8_t m_headDrawn = 0;
    uint8_t m_lowerHeadgearIs331Or1931 = 0;
    charlayers::HeadgearOrder<QueuedLayer> m_priorityMap;
};
