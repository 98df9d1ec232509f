// The navigation's marks in the sample world: the icons before the lines of
// the result and route lists, the flag and the player's dot on the target's
// picture, the hint band with its mouse under a shared map's picture, the R
// button of each of the eight road-sign looks, and the ground marks of each
// look (one for each of the eight directions a route cell points to) with the
// four frames of the target's mark.
#include <cstdint>
#include <string>
#include <utility>

#include "base/msgstringtable.h"
#include "support/archive_writer.h"
#include "support/sampleworld_parts.h"
#include "support/sampleworld_picture.h"

namespace sample {

namespace {

constexpr uint32_t kMarkKey = 0xFFFF00FFu;  // shows through

std::string NaviMarkPath(const std::string& name) {
    return std::string("data\\texture\\") + kUIFolder + "navigation_interface3\\" + name;
}

// A list icon: a small coloured block with a dark edge, 10 x 12 (the line's
// text starts 11 pixels further right).
SamplePicture NaviListIcon(uint32_t argb) {
    SamplePicture icon(10, 12, kMarkKey);
    icon.Fill(1, 2, 8, 8, argb);
    icon.Frame(1, 2, 8, 8, 0xFF303030u);
    return icon;
}

// A ground mark of a look pointing one of eight ways (0 up, then clockwise):
// a translucent disc of the look's colour with a bar toward its direction.
SamplePicture NaviGroundMark(int style, int direction) {
    constexpr int kSize = 32;
    SamplePicture mark(kSize, kSize, 0x00000000u);
    const uint32_t colour = 0xC0000000u | (0x40u + 0x18u * static_cast<uint32_t>(style)) << 16 | 0xD0u << 8 |
                            (0xF0u - 0x14u * static_cast<uint32_t>(style));
    mark.Fill(10, 10, 12, 12, colour);
    constexpr int kSteps[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
    for (int step = 1; step <= 4; ++step)
        mark.Fill(14 + kSteps[direction][0] * (2 + 2 * step), 14 + kSteps[direction][1] * (2 + 2 * step), 4, 4,
                  0xF0FFFFFFu);
    return mark;
}

}  // namespace

void AddSampleNavigationMarkPictures(ArchiveWriter& archive) {
    const std::pair<const char*, uint32_t> icons[] = {
        {"icon_list_map.bmp", 0xFF5A9A4Au},   {"icon_list_npc.bmp", 0xFF4A7AD0u},
        {"icon_list_mob.bmp", 0xFFD05040u},   {"icon_list_Start.bmp", 0xFFE0C040u},
        {"icon_list_Riute.bmp", 0xFFA0A0A0u}, {"icon_list_Target.bmp", 0xFFE07020u},
    };
    for (const auto& [name, colour] : icons) archive.Add(NaviMarkPath(name), NaviListIcon(colour).Bmp());

    // The flag over the target and the player's dot on the picture.
    SamplePicture flag(16, 21, kMarkKey);
    flag.Fill(7, 2, 2, 19, 0xFF402010u);
    flag.Fill(9, 2, 6, 5, 0xFFE03020u);
    archive.Add(NaviMarkPath("ico_destination.bmp"), flag.Bmp());
    SamplePicture dot(12, 12, kMarkKey);
    dot.Fill(2, 2, 8, 8, 0xFFF0F0F0u);
    dot.Fill(3, 3, 6, 6, 0xFF2060E0u);
    archive.Add(NaviMarkPath("ico_location.bmp"), dot.Bmp());

    // The hint under a shared map's picture: its band and a mouse.
    archive.Add(NaviMarkPath("back.bmp"), SamplePicture(16, 16, 0xFFFFFFFFu).Bmp());
    SamplePicture mouse(16, 20, kMarkKey);
    mouse.Fill(2, 2, 12, 16, 0xFFF0F0F0u);
    mouse.Frame(2, 2, 12, 16, 0xFF303030u);
    mouse.Fill(8, 2, 1, 7, 0xFF303030u);
    mouse.Fill(3, 3, 5, 6, 0xFFE03020u);
    archive.Add(NaviMarkPath("icon_mouse.bmp"), mouse.Bmp());

    const std::pair<const char*, SampleButtonState> looks[] = {
        {"normal", SampleButtonState::Normal}, {"over", SampleButtonState::Over}, {"press", SampleButtonState::Pressed}};
    for (int style = 1; style <= 8; ++style) {
        // Style 1's button is the navigation window's own "R"; the others
        // name their look's number beside it.
        const std::string label = "R" + std::to_string(style);
        const int width = SamplePicture::TextWidth(label) + 8;
        for (const auto& [look, state] : looks)
            if (style != 1)
                archive.Add(NaviMarkPath("btn_roadIocn_select" + std::to_string(style) + "_" + look + ".bmp"),
                            SampleButton(width, 16, label, state).Bmp());
        for (int direction = 0; direction < 8; ++direction)
            archive.Add(NaviMarkPath("navi_grid" + std::to_string(style) + "_" + std::to_string(direction) + ".tga"),
                        NaviGroundMark(style, direction).Tga());
    }
    for (int frame = 1; frame <= 4; ++frame) {
        SamplePicture target(32, 32, 0x00000000u);
        const int inset = 2 + 3 * (frame - 1);
        target.Frame(inset, inset, 32 - 2 * inset, 32 - 2 * inset, 0xE0FF6020u);
        target.Fill(13, 13, 6, 6, 0xF0FF6020u);
        archive.Add(NaviMarkPath("location" + std::to_string(frame) + ".tga"), target.Tga());
    }
}

}  // namespace sample
