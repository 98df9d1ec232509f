/*
 * Places the parts of the title backdrop from fractions of a screen cell, a quarter of the width
 * by a third of the height, plus the pixel offsets gathered by dragging; the rating mark alone is
 * held as an absolute position. PlaceRatingMark comes first in a frame because Edit tests hits
 * against its size and place. Layout follows Edit so that a drag shows at once, and it stores the
 * band's top that NoticeShown reads.
 */
#include "ui/loginbackdrop.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "base/msgstringtable.h"

namespace {

// File names inside the user-interface folder (CP949).
constexpr const char* kBackdropTile = "T_\xb9\xe8\xb0\xe6%d-%d.bmp";        // "T_배경%d-%d.bmp"
constexpr const char* kBackdropTileAlt = "T2_\xb9\xe8\xb0\xe6%d-%d.bmp";    // "T2_배경%d-%d.bmp"
constexpr const char* kBandTile = "T_\xc5\xd7\xc0\xd4%d.tga";               // "T_테입%d.tga"
constexpr const char* kSecondMark = "T_\xb9\xab\xb7\xe9\xbc\xba\xc0\xce.tga";  // "T_무룬성인.tga"
constexpr const char* kLogoTile = "T_R%d.tga";

std::string BackdropTileName(const char* format, int a, int b = 0) {
    char name[64];
    std::snprintf(name, sizeof name, format, a, b);
    return std::string(kUIFolder) + name;
}

int32_t TruncBackdrop(float value) { return static_cast<int32_t>(value); }

// Offsets are 16-bit: a long drag stops at the ends instead of wrapping.
int16_t MovedOffset(int16_t value, int32_t delta) {
    // The sum is formed in 32 bits and then clamped: 32760 moved by 20 gives 32780, which is
    // stored as 32767.
    const int32_t sum = value + delta;
    return static_cast<int16_t>(std::clamp<int32_t>(sum, std::numeric_limits<int16_t>::min(),
                                                    std::numeric_limits<int16_t>::max()));
}

bool BetweenOpen(float low, float value, float high) { return low < value && value < high; }

}  // namespace

LoginBackdrop::LoginBackdrop(int32_t serviceType) {
    if (serviceType == 0) m_y1 = -25;
}

const char* LoginBackdrop::RatingMarkName() {
    static const std::string name = std::string(kUIFolder) + "T_GameGrade.tga";
    return name.c_str();
}

void LoginBackdrop::PlaceRatingMark(const Setting& setting, int32_t markWidth, int32_t markHeight, bool markExists) {
    if (markExists) {
        m_tw = markWidth;
        m_th = markHeight;
    }
    // The default depends on the size taken above: on a screen 800 wide, a mark 203 wide goes to
    // 800 - 203 - 10 = 587.
    if (m_gx == 0) m_gx = setting.screenWidth - m_tw - 10;
    if (m_gy == 0) m_gy = 10;
}

void LoginBackdrop::Edit(const Setting& setting, const MouseInput& mouse) {
    if (mouse.captured) return;
    const float w = static_cast<float>(setting.screenWidth / 4);
    const float h = static_cast<float>(setting.screenHeight / 3);
    const auto mx = static_cast<float>(mouse.x), my = static_cast<float>(mouse.y);
    if (mouse.button == 1) {
        m_selected = NONE;
        // The tests are not exclusive, and a later hit overwrites an earlier one: where the band
        // overlaps the logo, the press selects the band.
        if (BetweenOpen(static_cast<float>(m_gx), mx, static_cast<float>(m_gx + m_tw)) &&
            BetweenOpen(static_cast<float>(m_gy), my, static_cast<float>(m_gy + m_th)))
            m_selected = RATING_MARK;
        if (BetweenOpen(m_x2 + 3.3f * w, mx, m_x2 + 3.9f * w) && BetweenOpen(m_y2 + 2.4f * h, my, m_y2 + 2.8f * h))
            m_selected = SECOND_MARK;
        if (BetweenOpen(m_x1 + 0.1f * w, mx, m_x1 + 1.8f * w) && BetweenOpen(m_y1 + 0.3f * h, my, m_y1 + 1.2f * h))
            m_selected = LOGO;
        if (setting.serviceType != 0 && setting.titleVariant > 0 && BetweenOpen(m_x5 + 2.2f * w, mx, m_x5 + 3.5f * w) &&
            BetweenOpen(static_cast<float>(m_y5), my, m_y5 + 3.0f * h))
            m_selected = SPARE;
        if (BetweenOpen(m_y4 + 2.7f * h, my, m_y4 + 3.0f * h)) m_selected = BAND;
    } else if (mouse.button == 2) {
        // The selection outlives the press, so a drag goes on after the pointer has left the
        // element's hit box.
        switch (m_selected) {
            case LOGO:
                m_x1 = MovedOffset(m_x1, mouse.dx);
                m_y1 = MovedOffset(m_y1, mouse.dy);
                break;
            case SECOND_MARK:
                m_x2 = MovedOffset(m_x2, mouse.dx);
                m_y2 = MovedOffset(m_y2, mouse.dy);
                break;
            case RATING_MARK:
                m_gx += mouse.dx;
                m_gy += mouse.dy;
                break;
            case BAND:
                // A step that would take the offset below 0 is dropped whole, not cut short: at 5,
                // a move of -8 leaves 5.
                if (m_y4 + mouse.dy >= 0) m_y4 = MovedOffset(m_y4, mouse.dy);
                break;
            case SPARE:
                if (setting.serviceType != 0 || m_x5 + mouse.dx >= 0) m_x5 = MovedOffset(m_x5, mouse.dx);
                break;
            default:
                break;
        }
    }
}

std::vector<LoginBackdrop::Tile> LoginBackdrop::Layout(const Setting& setting) {
    const int32_t w = setting.screenWidth / 4;
    const int32_t h = setting.screenHeight / 3;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    std::vector<Tile> tiles;
    tiles.reserve(22);
    const char* background = setting.serviceType != 0 && setting.titleVariant == 0 ? kBackdropTileAlt : kBackdropTile;
    // Names carry the row first and the column second: c = 2, r = 3 gives the numbers 3-2, placed
    // in the second column of the bottom row.
    for (int c = 1; c <= 4; ++c)
        for (int r = 1; r <= 3; ++r) tiles.push_back({BackdropTileName(background, r, c), (c - 1) * w, (r - 1) * h, c * w, r * h});

    // With a height of 600 and an offset of 20 the top is 500 + 20 = 520, the smallest offset at
    // which NoticeShown answers true, as 520 + 80 reaches 600.
    m_bandTop = static_cast<int16_t>(TruncBackdrop(2.5f * fh + m_y4));
    const int32_t bandBottom = TruncBackdrop(3.0f * fh + m_y4);
    for (int k = 1; k <= 4; ++k) tiles.push_back({BackdropTileName(kBandTile, k), (k - 1) * w, m_bandTop, k * w, bandBottom});

    // Added after the background and the band, so it is drawn over them where they overlap.
    tiles.push_back({RatingMarkName(), m_gx, m_gy, m_gx + m_tw, m_gy + m_th});

    const int32_t markLeft = TruncBackdrop(m_x2 + 3.1f * fw);
    const int32_t markTop = TruncBackdrop(m_y2 + 2.4f * fh);
    tiles.push_back({std::string(kUIFolder) + kSecondMark, markLeft, markTop, markLeft + w,
                     TruncBackdrop(static_cast<float>(markTop) + 0.5f * fh)});

    const int32_t topRow = TruncBackdrop(m_y1 + 0.1f * fh);
    const int32_t bottomRow = topRow + h;
    // Each pass adds one column of the logo, pieces 1 and 3, then 2 and 4; the lower piece is only
    // half a cell high.
    for (int column = 0; column < 2; ++column) {
        const float base = static_cast<float>(m_x1 + column * w);
        const int32_t left = TruncBackdrop(base + 0.05f * fw);
        tiles.push_back({BackdropTileName(kLogoTile, 1 + column), left, topRow, left + w, topRow + h});
        tiles.push_back({BackdropTileName(kLogoTile, 3 + column), left, bottomRow, left + w,
                         TruncBackdrop(static_cast<float>(bottomRow) + 0.5f * fh)});
    }
    return tiles;
}
