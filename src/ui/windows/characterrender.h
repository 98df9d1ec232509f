#pragma once
// Draws a player-shaped character (body, head, headgears, robe, shadow) from
// a few appearance values, without a game actor behind it: for the character
// windows and for NPCs that look like player characters. The owner sets the
// fields directly; only the robe has a setter.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct RenderPrim;
struct RenderQuadPrim;
class C3dMatrix;
class CImfRes;
class CMotion;
struct C3dVector;
struct CSprClip;
struct CSprImage;

class CCharacterRender {
public:
    // Layer slots (also the layer ids of the drawing positions).
    enum Slot : int32_t {
        kSlotBody = 0,
        kSlotHead = 1,
        kSlotBottomHeadgear = 2,
        kSlotTopHeadgear = 3,
        kSlotMiddleHeadgear = 4,
        kSlotRobeAsHeadgear = 8,
    };
    // One layer's screen rectangle with its two depth values.
    struct LayerQuad {
        float top = 0.0f;
        float firstX = 0.0f;  // where the texture's left column goes
        float bottom = 0.0f;
        float secondX = 0.0f;
        float bottomRhw = 0.0f;
        float topRhw = 0.0f;
        uint32_t colour = 0;
        float angle = 0.0f;  // degrees; only positive angles rotate
    };
    // The values all sprite drawing shares that the quad arithmetic reads
    // (their starting values: those of a 768-line screen and camera
    // distance 300, pitch -45).
    struct QuadDepthValues {
        float screenWidth = 0.0f, screenHeight = 0.0f;
        float depthStep = 0.000009f;
        float scaleDepthFactor = 0.000036f;
        float uiScale = 1.34f;
        float verticalSlope = 0.16f;
        float shadowSlope = 0.16f;
    };
    static QuadDepthValues CurrentQuadDepthValues();

    // The quad of a clip for the n-th layer quad of a drawing; false when it
    // lies off the screen.
    static bool BuildLayerQuad(const QuadDepthValues& depth, int32_t n, float s, const CSprClip& clip, float screenX,
                               float screenY, float viewPointZ, float xShift, const CSprImage& image, int32_t offsetX,
                               int32_t offsetY, LayerQuad& quad);
    // Pulls a headgear quad forward as its slot and the camera distance ask.
    static void AdjustHeadgearDepth(int32_t layerId, LayerQuad& quad, float cameraDistance);
    // The head's correction (the body keeps its values).
    static void AdjustBodyLayerDepth(int32_t layerId, LayerQuad& quad, float cameraDistance, int32_t topHeadgear);
    // The k-th headgear in script order: just in front of the nearest of them.
    static void SetHeadgearRhw(LayerQuad& quad, float largestBottom, float largestTop, int32_t k);
    // The quad as a primitive borrowed from the renderer: the image's own
    // texture or its place in the sprite cache under the palette, rotated
    // about its centre (moved by the shift) when the angle is positive,
    // blended by its alpha. Null without a renderer or a texture.
    static RenderQuadPrim* MakeQuadPrim(const LayerQuad& quad, const CSprImage& image, const uint32_t* palette,
                                        float centreShiftX, float centreShiftY);

    // The ground shadow's quad: the shadow clip scaled by d x f around the
    // projected ground point, its depth from the ground point's view depth;
    // false when it lies off the screen.
    static bool BuildShadowQuad(const QuadDepthValues& depth, const CSprClip& clip, const CSprImage& image,
                                float screenX, float screenY, float screenScale, float sizeFactor, float groundViewZ,
                                LayerQuad& quad);

    // The layer ids a drawing visits, draw positions 8 down to 0, in that
    // order: where the .imf puts the head before the body, the middle
    // headgear takes the body's position and the body the next position of
    // the bottom headgear. Ids that name no slot are left out.
    static std::vector<int32_t> VisitOrder(const CImfRes* imf, int32_t actionIndex, int32_t motionIndex);

    // Target size of window drawing; 0, 0 for actors.
    CCharacterRender(int32_t targetWidth, int32_t targetHeight);
    virtual ~CCharacterRender() = default;

    // Stores the robe and asks the layer scripts whether it is drawn as a
    // headgear (a failed call leaves that as it was).
    void SetRobe(int32_t robe);
    // The primitives of the character seen by the compositor's own camera,
    // placed in the target rectangle, in drawing order.
    void RenderForWindow(std::vector<RenderQuadPrim*>& prims);
    // The (render flags, primitive) pairs of the character seen through the
    // game view; drawn is set to 1 when a layer was on screen. Nothing
    // without a game view.
    void RenderForActor(std::vector<std::pair<uint32_t, RenderPrim*>>& pairs, bool pick, int32_t& drawn);
    // The ground shadow under the character seen through a view matrix, or
    // null (a size factor of 0, no game world, no shadow sprite, off screen).
    RenderQuadPrim* MakeShadowPrim(const C3dMatrix& view, float sizeFactor);
    // A headgear that takes its height from the base job's body on a mount.
    bool IsRidingIgnoredHeadgear(int32_t id) const;
    int32_t GetRidingHeadYOffset(const CMotion& headMotion) const;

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
    // Where the head went last, relative to the body: kept per compositor,
    // so one character never places another's headgears.
    int32_t m_headOffsetX = 0, m_headOffsetY = 0;

private:
    using Output = std::vector<std::pair<uint32_t, RenderPrim*>>;
    struct ComposeSlot;
    struct ComposeFrame;
    int32_t BodyJob() const;
    // The body's action (kind 0) or sprite (kind 1) file.
    std::string BodyFileName(bool window, int32_t kind, int32_t form) const;
    int32_t ViewIdOf(int32_t id) const;
    uint32_t RenderFlagsOf(int32_t id) const;
    bool Prepare(ComposeFrame& frame, const C3dVector& position, bool window);
    void Compose(ComposeFrame& frame);
    void DrawRobePass(ComposeFrame& frame, bool inFront);
};
