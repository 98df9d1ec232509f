#pragma once
// Draws a player-shaped character (body, head, headgears, robe, shadow) from
// a few appearance values, without a game actor behind it: for the character
// windows and for NPCs that look like player characters. The owner sets the
// fields directly; only the robe has a setter.
#include <cstdint>
#include <utility>
#include <vector>

struct RenderPrim;

class CCharacterRender {
public:
    // Target size of window drawing; 0, 0 for actors.
    CCharacterRender(int32_t targetWidth, int32_t targetHeight);
    virtual ~CCharacterRender() = default;

    // Stores the robe and asks the layer scripts whether it is drawn as a
    // headgear (a failed call leaves that as it was).
    void SetRobe(int32_t robe);
    // The (render flags, primitive) pairs of the character seen through the
    // game view; drawn is set to 1 when a layer was on screen. The layers
    // are not composed yet, so nothing is drawn.
    void RenderForActor(std::vector<std::pair<uint32_t, RenderPrim*>>& pairs, bool pick, int32_t& drawn);

    float m_x = 0.0f, m_y = 0.0f, m_z = 0.0f;
    int32_t m_renderJob = 0;
    int32_t m_headJob = 0;
    int32_t m_sex = 0;
    int32_t m_hairStyle = 0;
    int32_t m_bodyPalette = 0;
    int32_t m_hairPalette = 0;
    int32_t m_headgearBottom = 0, m_headgearTop = 0, m_headgearMid = 0;
    uint32_t m_locationBottom = 0, m_locationTop = 0, m_locationMid = 0;
    int32_t m_actionIndex = 0;
    int32_t m_motionIndex = 0;
    uint8_t m_alternateForm = 0;
    int32_t m_bodyCostume = 0;
    float m_screenOffsetX = 0.0f, m_screenOffsetY = 80.0f;
    int32_t m_bodyRenderFlags = -1, m_bodyClipX = -1, m_bodyClipY = -1;
    int32_t m_targetWidth = 0, m_targetHeight = 0;
    float m_cameraDistance = 400.0f;
    float m_cameraPitch = -45.0f;
    float m_cameraYaw = 0.0f;
    float m_upX = 0.0f, m_upY = 1.0f, m_upZ = 0.0f;
    struct PickRect {
        float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f, rhw = 0.0f;
    } m_pickRect;
    float m_screenX = 0.0f, m_screenY = 0.0f;
    uint8_t m_shadow = 1;
    int32_t m_robe = 0;
    uint8_t m_robeAsHeadgear = 0;
};
