#pragma once
// Paints one player-shaped character into a window from its appearance
// values: body, head, headgears and robe, stacked by the shared layer rules.
// A window makes one inside its OnDraw, draws once and lets it go; every
// sprite stays in the resource manager's cache.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CActRes;
class CSprRes;
class UIWindow;
struct CSprClip;
struct CSprImage;

class FuncDrawWNDChar {
public:
    // Layer ids: the robe behind, the body, the head, the middle, top and
    // bottom headgears, the robe drawn as a headgear, the robe in front.
    enum LayerId : int32_t {
        kRobeBehind = 0,
        kBody = 1,
        kHead = 2,
        kMiddleHeadgear = 3,
        kTopHeadgear = 4,
        kBottomHeadgear = 5,
        kRobeAsHeadgear = 6,
        kRobeInFront = 7,
    };
    struct SpritePair {
        CSprRes* sprite = nullptr;
        CActRes* action = nullptr;
    };
    // One layer as it is drawn: where the clip's anchor goes (window
    // relative), the clip, the picture and the palette.
    struct PlacedLayer {
        int32_t layer = 0;
        int32_t x = 0, y = 0;
        const CSprClip* clip = nullptr;
        const CSprImage* image = nullptr;
        const uint32_t* palette = nullptr;
    };
    // A copy into the back buffer that starts above its top: the rows above
    // are cut off, counted in source rows.
    struct BackBufferRows {
        int32_t y = 0, sourceY = 0, height = 0;
    };

    FuncDrawWNDChar(UIWindow* target, int32_t x, int32_t y, uint8_t sex, int16_t job, int16_t bodyCostume,
                    int16_t hairStyle, int16_t bottomHeadgear, int16_t topHeadgear, int16_t middleHeadgear,
                    int32_t robe, uint8_t alternateForm, int32_t bodyForm, int32_t bodyPalette, int32_t hairPalette,
                    int32_t actionIndex, int32_t motionIndex, int32_t startTime);
    virtual ~FuncDrawWNDChar() = default;
    FuncDrawWNDChar(const FuncDrawWNDChar&) = delete;
    FuncDrawWNDChar& operator=(const FuncDrawWNDChar&) = delete;

    // Flag 1 queues each layer as a sprite quad of the target window; flag 0
    // copies each layer into the target window's back buffer.
    void Draw(int32_t flag);
    // Told of every drawer as it draws (a test's recorder; none in the program).
    using DrawObserver = void (*)(const FuncDrawWNDChar&);
    static inline DrawObserver s_drawObserver = nullptr;

    void InitLayerFlags();
    std::vector<int32_t> BuildLayerOrder() const;
    void LoadLayers(const std::vector<int32_t>& order);
    // Orders, loads and places the layers (without drawing them).
    std::vector<PlacedLayer> PlaceLayers();
    static BackBufferRows CutAboveBackBuffer(int32_t y, int32_t height);
    // Copies one placed layer into the window's back buffer (a palette image
    // through the renderer's sprite cache), without zoom, colour or angle.
    static void CopyToBackBuffer(UIWindow& target, const PlacedLayer& layer);

    UIWindow* m_target = nullptr;
    int32_t m_x = 0, m_y = 0;
    uint8_t m_sex = 0;
    int16_t m_job = 0;
    int16_t m_bodyCostume = 0;
    int16_t m_hairStyle = 0;
    int16_t m_bottomHeadgear = 0, m_topHeadgear = 0, m_middleHeadgear = 0;
    int32_t m_robe = 0;
    uint8_t m_alternateForm = 0;
    int32_t m_bodyForm = 0;
    int32_t m_bodyPalette = 0, m_hairPalette = 0;
    int32_t m_actionIndex = 0;
    int32_t m_motionIndex = 0;
    int32_t m_startTime = 0;
    uint8_t m_robeAsHeadgear = 0;
    uint8_t m_robeInFront = 1;
    std::map<int32_t, SpritePair> m_layers;
    std::string m_bodyPaletteName, m_hairPaletteName;
    int32_t m_headOffsetX = 0, m_headOffsetY = 0;

private:
    int32_t BodyJob() const;
};
