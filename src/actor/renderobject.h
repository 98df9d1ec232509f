#pragma once
// A game object with a place in the world and a look: position, facing, a
// sprite and its action file, the current action and frame, colour and the
// one-frame visual effects; and the object that can carry effects.
// Drawing is in renderobject_draw.cpp and renderobject_effects.cpp, motion in
// renderobject_motion.cpp.
#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/matrix.h"
#include "actor/gameobject.h"
#include "actor/instantvar.h"

class CActRes;
class CTevEffect;
class CWorld;
class CSprRes;
struct CSprClip;
struct CSprImage;

// One sprite layer on screen, as it goes to the renderer.
struct LayerQuad {
    float top = 0.0f;
    float left = 0.0f;  // the right edge when mirrored
    float bottom = 0.0f;
    float right = 0.0f;
    float bottomDepth = 0.0f;  // rhw of the lower edge
    float topDepth = 0.0f;
    uint32_t color = 0xFFFFFFFFu;
    float angle = 0.0f;  // degrees around the quad's centre
    const CSprImage* image = nullptr;
};

// The running screen box of the layers an object drew this frame.
struct PickBox {
    float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
    float anchorDepth = 0.0f;  // rhw of the object's position
};

// Integer screen box of one layer.
struct LayerBox {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// The current game mode's world, or null.
CWorld* CurrentWorld();

void InitPickBox(PickBox& box, float minX, float minY, float maxX, float maxY, float anchorDepth);
// Grows the box by a layer quad (its edges in either order).
void ExtendPickBox(PickBox& box, const LayerQuad& quad);

// Scripted poses that take the frame choice over for a while: a five-step
// sequence or a single override that runs over a motion range.
struct ActionOverride {
    uint8_t curAction = 0;
    uint8_t curMotion = 0;
    uint8_t stepActions[5] = {};
    uint8_t stepMotions[5] = {};
    uint8_t lastStep = 0;  // 4 for a sequence; the last motion of a single override
    uint8_t framesPerStep = 10;
    uint8_t finalAction = 0;
    uint8_t finalMotion = 0;  // looping with final action 0: the one-step-back flag
    uint8_t step = 0;         // sequence: step 0..4; single override: the start motion
    int32_t singleActive = 0;
    int32_t loop = 0;
    int32_t running = 0;  // 0 holds the first pose for good
    int32_t finished = 0;
    int32_t sequenceActive = 0;
    uint32_t frameCounter = 0;
    uint32_t endTime = 0;  // 0: none

    bool Active() const { return singleActive != 0 || sequenceActive != 0; }
};

// Render flags: one-frame visual effects set by the effects on an object.
enum : uint32_t {
    RF_ADDITIVE = 0x1,
    RF_RED_GLOW = 0x2,
    RF_GLOW = 0x8,
    RF_SCALE_PULSE = 0x10,
    RF_SQUASH = 0x20,
    RF_SPIN = 0x40,
    RF_HOP = 0x80,
    RF_WHITE_FLASH = 0x100,
    RF_PULSE_RINGS = 0x200,
    RF_SHRINK_PULSE = 0x400,
    RF_RISING_COPIES = 0x800,
    RF_AFTERIMAGES = 0x1000,
    RF_SHAKE = 0x2000,
    RF_BLUE_TINT = 0x4000,
    RF_RED_TINT = 0x40000,
    RF_GREEN_GLOW = 0x80000,
    RF_TURNED = 0x100000,
};

class CRenderObject : public CGameObject {
    // First, beside the object's place in the world: what a look-up by id
    // and the teardown read. Removing many actors that have gone cold then
    // touches a few cache lines of each rather than one line per member
    // spread over the whole object.
protected:
    CSprRes* m_sprRes = nullptr;
    CActRes* m_actRes = nullptr;
    // The shadow's sprite and actions, held from the first shadow drawn: a
    // busy frame draws hundreds of shadows, and asking the resource manager
    // for them by name would copy and key the name for each one.
    CSprRes* m_shadowSpr = nullptr;
    CActRes* m_shadowAct = nullptr;

public:
    WorldId m_serverId{m_worldPlace};
    // Fills the word the text below would leave empty for its alignment.
    int32_t m_monsterJob = 0;
    std::string m_paletteName;
    CInstantVar m_instantVar;  // values scripts and packets attach to this object

    // No override colour while the override colour holds this value.
    static constexpr uint32_t kNoOverrideColor = 0xFFFF0000u;
    // Job whose NPC sprite every render object starts with.
    static constexpr int32_t kDefaultSpriteJob = 46;

    CRenderObject();
    ~CRenderObject() override;

    // Slot 1: a bare render object leaves the world at its first update.
    bool OnProcess() override { return false; }
    // Slot 3: the shadow, then the body.
    void Render(const C3dMatrix& viewMatrix) override;
    // Slot 5: objects that can be picked report their box (actors).
    virtual void UpdatePickRect(const PickBox& box, float screenX, float screenY) {}
    // Slot 6.
    virtual void SetScreenAnchor(float screenX, float screenY);
    // Slot 7: selects an action and its timing.
    virtual void UpdateMotionSpeed(int32_t action, int32_t unused, int32_t playMode);
    // Slot 8: the action and frame for this frame.
    virtual void ProcessMotion();
    // Slot 9: one layer's quad; false when the layer is off screen.
    virtual bool RenderSprite(int32_t layerNumber, int32_t layerNumber2, float scale, const CSprClip& layer,
                              float screenX, float screenY, const C3dVector& cameraPos, float offsetH,
                              float& bottomDepth, float& topDepth, const CSprImage* image, LayerQuad& quad,
                              uint32_t& color, LayerBox& box, float extraX, float extraY, bool steep);
    // Slots 10 to 12.
    virtual void RenderAfterimages(const LayerQuad& quad, const LayerBox& box, float offsetH, float bottomDepth,
                                   float topDepth, const uint32_t* palette, float offsetScale);
    virtual void RenderPulseRings(LayerQuad& quad, const LayerBox& box, float offsetH, float bottomDepth,
                                  float topDepth, const uint32_t* palette, uint32_t primFlags);
    virtual void ShakeOffsets(LayerQuad& quad, const LayerBox& box, float offsetH, int32_t amplitude,
                              int32_t bias);

    // Drawing.
    void Init();
    void RenderBody(const C3dMatrix& viewMatrix, bool disguise);
    void RenderShadow(const C3dMatrix& viewMatrix, float scale);
    void RenderLayerEffects(LayerQuad& quad, const CSprClip& layer, const LayerBox& box, float offsetH,
                            float bottomDepth, float topDepth, const uint32_t* palette, const CSprImage* image,
                            uint32_t& primFlags, uint32_t color);
    void RenderGlow(LayerQuad& quad, const CSprClip& layer, const LayerBox& box, float offsetH, float bottomDepth,
                    float topDepth, const uint32_t* palette, const CSprImage* image, uint32_t& primFlags,
                    uint32_t color);
    void RenderTintPasses(const LayerQuad& quad, const uint32_t* palette);
    void RenderTint(const LayerQuad& quad, int32_t red, int32_t green, int32_t blue, const uint32_t* palette);
    void DrawQuad(const LayerQuad& quad, const uint32_t* palette, uint32_t primFlags, float centreX = 0.0f,
                  float centreY = 0.0f);
    void DrawQuadMirrored(const LayerQuad& quad, const uint32_t* palette, uint32_t primFlags, float screenX,
                          float screenY);
    void ProjectAnchor(const C3dMatrix& viewMatrix);

    // Motion.
    void SetMotionSpeed(float delay);
    void ScaleFrameDelay(float factor);
    void PlayMotionSounds();
    // Drops any scripted pose and a frozen motion, so that the dying motion
    // plays through.
    void ReleaseMotionHolds();

    // Place and facing.
    void TurnTo(float x, float z);
    float GetDistance(float x, float z) const;
    float GetDistance3D(float x, float y, float z) const;
    // The position of the actor of a server id (the player's own for his
    // account id); without one, this object's position mirrored away from
    // the player, and false.
    bool GetActorPosition(int32_t serverId, C3dVector& out) const;

    // Resources.
    void SetSprName(const char* name);
    void SetActName(const char* name);
    CSprRes* GetSprRes() const { return m_sprRes; }
    CActRes* GetActRes() const { return m_actRes; }
    const char* GetActName() const;

    // Each value that is not -1 replaces that colour byte.
    void SetArgb(int32_t alpha, int32_t red, int32_t green, int32_t blue);
    uint8_t GetAlpha() const { return static_cast<uint8_t>(m_color >> 24); }

    C3dVector m_pos;  // x, height, z
    int32_t m_baseAction = 0;  // first of the action's eight directional entries
    int32_t m_curAction = 0;   // entry drawn: base action plus direction
    int32_t m_curMotion = 0;
    int32_t m_soundAction = 0;
    int32_t m_soundMotion = 0;
    int32_t m_usePaletteName = 0;
    float m_dirAngle = 0.0f;  // facing in degrees, [0, 360)
    float m_scale = 1.0f;
    float m_shadowFactor = 1.0f;
    float m_frameDelay = 1.0f;  // 24 ms ticks per motion frame
    float m_projectedScale = 1.0f;
    float m_repeatLimit = 1.0f;
    float m_speedMultiplier = 1.0f;
    float m_attackSpeedFactor = 1.0f;
    int32_t m_playMode = 0;  // 0 loop, 1 play once and hold, other: no advance
    int32_t m_state = 0;
    int32_t m_prevRestState = 0;
    int32_t m_offsetH = 0;  // sideways shift in pixels at scale 1 on a 640-wide screen
    int32_t m_rotation = 0;
    int32_t m_depthBias = 0;
    uint32_t m_overrideColor = kNoOverrideColor;
    uint32_t m_overrideTime = 0;
    uint32_t m_motionStartTime = 0;
    uint32_t m_color = 0xFFFFFFFFu;  // ARGB
    uint8_t m_isLying = 0;
    uint8_t m_motionFinished = 0;
    uint8_t m_motionFrozen = 0;
    uint8_t m_overrideColorActive = 0;
    uint8_t m_isVisible = 1;
    uint8_t m_notHidden = 1;
    uint8_t m_screenLayer = 0;
    uint8_t m_colorLocked = 0;
    uint8_t m_hasShadow = 0;
    uint8_t m_pickable = 0;
    // Bytes kept beside bytes: each alone between wider members would cost
    // a padded word in every object.
    uint8_t m_lightMapped = 1;
    // Set while status 933 holds the actor: the end of status 893 and the
    // game mode's stand-up on a status packet leave its state alone.
    uint8_t m_statusHold = 0;
    int32_t m_effect166Permit = 0;
    int32_t m_screenAnchorX = 0;
    int32_t m_screenAnchorY = 0;
    ActionOverride m_override;
    uint32_t m_renderFlags = 0;
    int32_t m_renderFlagsConsumed = 1;
    uint8_t m_glowCounter = 0;
    uint8_t m_ringCounter = 0;
    uint8_t m_scalePulseCounter = 0;
    uint8_t m_shrinkPulseCounter = 0;
    uint8_t m_doubleGlowAlpha = 0;
    uint8_t m_floatRadius = 0;
    int16_t m_effectStep = 0;
    uint8_t m_tintStep = 0;
    // The parameter of draw mode 0x8000, kept for the drawing of that mode.
    uint8_t m_drawModeLevelE = 0;
    int16_t m_floatAngle = 0;
    uint32_t m_extraPrimFlags = 0;

protected:
    // The action file whose counts drive this frame (state 45 borrows one).
    CActRes* MotionActRes() const;
    // The submission of one quad with its corners given.
    void SubmitQuad(const LayerQuad& quad, const uint32_t* palette, uint32_t primFlags, const float (&xs)[4],
                    const float (&ys)[4]);
};

class CAbleToMakeEffect : public CRenderObject {
public:
    // Messages of the effect carrier (the rest are ignored here).
    enum : int64_t {
        EFFECT_MSG_DETACHED = 23,
        EFFECT_MSG_RELEASE_ALL = 24,
        EFFECT_MSG_RELEASE_PRIMARY = 84,
        EFFECT_MSG_SET_PRIMARY = 85,
        EFFECT_MSG_SET_SECONDARY = 86,
        EFFECT_MSG_RELEASE_SECONDARY = 87,
        EFFECT_MSG_REMOVE = 109,
        EFFECT_MSG_QUERY = 120,
        EFFECT_MSG_FORWARD = 143,
    };
    // Messages this carrier sends its effects.
    enum : int64_t { TEV_MSG_RELEASE = 24, TEV_MSG_VALUE = 80, TEV_MSG_FORWARD = 143 };
    static constexpr int32_t kMaxEffectId = 60000;
    // Launched without the range check; its launch is remembered.
    static constexpr int32_t kMarkedEffect = 127;
    // Launched only while the object's permit is set.
    static constexpr int32_t kPermitEffect = 166;
    static constexpr int32_t kRollingCutterEffect = 837;

    CAbleToMakeEffect() = default;
    // Lets every attached effect go (message 24); the world deletes them.
    ~CAbleToMakeEffect() override;

    // Starts a classic effect of the id on this object at the offset turned
    // by the angle (whole degrees) around the vertical axis; null for an id
    // out of range or effect 166 without the permit.
    virtual CTevEffect* LaunchEffect(int32_t effectId, const C3dVector& offset, float angle);
    void SendMsg(CGameObject* sender, int64_t message, int64_t arg1 = 0, int64_t arg2 = 0, int64_t arg3 = 0,
                 int64_t arg4 = 0) override;

    bool HasEffect(int32_t effectId) const { return FindEffect(effectId) != nullptr; }
    CTevEffect* FindEffect(int32_t effectId) const;
    bool IsAttached(const CGameObject* effect) const;
    // What the destructor does, the object staying.
    void DetachEffects();
    const std::vector<CTevEffect*>& GetAttachedEffects() const { return m_attachedEffects; }

    int32_t m_spareWord1 = -1;
    int32_t m_spareWord2 = 0;
    int32_t m_markedEffectLaunched = 0;
    CTevEffect* m_primaryEffect = nullptr;
    CTevEffect* m_secondaryEffect = nullptr;
    // The property aura an actor showed last (kind and value); the orb throw
    // reads them from its owner.
    int32_t m_counterKind = 0;
    int32_t m_counterCount = 0;

private:
    // Sends message 24 to the attached effect at the index and drops it.
    void ReleaseAt(size_t index);
    void ReleaseSlot(CTevEffect*& slot);
    void EraseNulls();

    std::vector<CTevEffect*> m_attachedEffects;  // launch order; the world owns them
};
