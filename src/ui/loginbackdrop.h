#pragma once
// The title backdrop behind the login screens: a 4 x 3 grid of background
// tiles, a band along the bottom, a logo of 2 x 2 tiles, the age-rating mark
// and a second mark. The player drags the band, the logo and the marks with
// the left button; what was dragged stays for the whole run.
#include <cstdint>
#include <string>
#include <vector>

class LoginBackdrop {
public:
    // Selectable elements, in the order of their hit tests.
    enum : uint8_t { NONE = 0, LOGO = 1, SECOND_MARK = 2, RATING_MARK = 3, BAND = 4, SPARE = 5 };
    // What a frame's edit step reads of the mouse and the manager.
    struct MouseInput {
        int32_t button = 0;  // the left button's state (1 pressed this frame, 2 held)
        bool captured = false;
        int32_t x = 0, y = 0, dx = 0, dy = 0;
    };
    // The screen and the client's configuration the backdrop depends on.
    struct Setting {
        int32_t screenWidth = 0, screenHeight = 0;
        int32_t serviceType = 0;
        int32_t titleVariant = 0;
    };
    // Where a tile goes and what it shows.
    struct Tile {
        std::string name;
        int32_t left = 0, top = 0, right = 0, bottom = 0;
    };

    explicit LoginBackdrop(int32_t serviceType);

    // Step 1 of a frame: the rating mark's used size (when its texture
    // exists) and its first place.
    void PlaceRatingMark(const Setting& setting, int32_t markWidth, int32_t markHeight, bool markExists);
    // Step 2 and 3: a press selects an element, a held button drags it.
    void Edit(const Setting& setting, const MouseInput& mouse);
    // The tiles of the frame in drawing order; updates the band's top.
    std::vector<Tile> Layout(const Setting& setting);
    // Whether the placeholder line shows (the band dragged near the bottom).
    bool NoticeShown(int32_t screenHeight) const { return m_bandTop + 80 >= screenHeight; }

    static const char* RatingMarkName();

    int16_t m_x1 = 0, m_y1 = 0;  // logo offset
    int16_t m_y4 = 0;            // band offset, never below 0
    int16_t m_bandTop = 0;       // screen y of the band's upper edge, set while drawing
    int16_t m_x2 = 0, m_y2 = 0;  // second mark offset
    int16_t m_x5 = 0, m_y5 = 0;  // spare offset: moved, drawn by nothing
    uint8_t m_selected = NONE;
    int32_t m_tw = 203, m_th = 115;  // rating mark size
    int32_t m_gx = 0, m_gy = 0;      // rating mark place; 0 = not placed yet

};
