#pragma once
// The marks of the square mini-map the game mode paints in the top right
// corner, what the overlays keep between frames, and the arithmetic that
// places a mark and splits a time into its digit groups.
#include <cstdint>
#include <list>
#include <string>
#include <vector>

// One mark to draw: its cell, half size in pixels, picture (may be empty),
// kind (0 picture, 1 triangle, 2 square, 3 cross, 4 player arrow, 5 boss,
// 6 facility), colour (kind 6: the facility's index) and whether a mark
// outside the square is pulled to its border instead of left out.
struct MiniMapMark {
    const float* textureWindow = nullptr;  // u0, v0, u1, v1 of the map picture
    int32_t x = 0, y = 0;
    int32_t halfSize = 0;
    std::string image;
    int32_t kind = 0;
    uint32_t colour = 0;
    uint8_t arrow = 0;
};

// A short-lived mark (a point a packet asked to show) and its frames left.
struct MiniMapTempMark {
    int32_t x = 0, y = 0;
    int32_t frames = 0;
};

struct MiniMapOverlayState {
    std::list<MiniMapTempMark> tempMarks;
    // The store-search position (-1: none).
    int32_t storeSearchX = -1, storeSearchY = -1;
    // The cells last reported to the mini-map window for the player arrow
    // and the boss mark.
    int32_t lastArrowX = -1, lastArrowY = -1;
    int32_t lastBossX = -1, lastBossY = -1;
    // The level of the aimed skill last split into digits.
    int32_t lastSkillLevel = -1;
    std::vector<int32_t> skillLevelDigits;  // ones first
    // When the player became first of the ranking (0: not first), and the
    // frames of the time-attack animation shown since.
    uint32_t firstRankTime = 0;
    uint32_t timeAttackFrame = 0;
};

extern MiniMapOverlayState g_miniMapOverlay;

namespace minimap {

// The square: 128 x 128 pixels, 144 from the screen's right edge, 16 from the top.
inline constexpr int32_t kSize = 128;
inline constexpr int32_t kRightMargin = 144;
inline constexpr int32_t kTop = 16;

// The part of the map picture shown around the player's cell at a zoom
// (u0, v0, u1, v1), kept inside the picture.
void TextureWindow(int32_t cellX, int32_t cellY, int32_t mapWidth, int32_t mapHeight, float zoom, float out[4]);

// Where a mark lands: its rectangle and picture, or nothing.
struct MarkPlace {
    bool visible = false;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    std::string image;
};
MarkPlace PlaceMark(const MiniMapMark& mark, int32_t screenWidth, int32_t mapWidth, int32_t mapHeight);

// The glyphs of a time in the time font: two digits per group from the
// highest, action 10 between groups. Seconds only: one number of up to four
// digits (clamped to 9999).
std::vector<int32_t> TimeGlyphs(uint32_t seconds, bool secondsOnly);

// The decimal digits of a value clamped to 0..9999, ones first.
std::vector<int32_t> Digits(int32_t value);

}  // namespace minimap
