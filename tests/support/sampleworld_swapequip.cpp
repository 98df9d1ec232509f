// The sample world's equipment swap panel: its two backgrounds (one per
// table of the swap set, with the slots' named boxes) and the swap button in
// its three looks and its grey cool-down look.
#include <string>
#include <utility>
#include <vector>

#include "base/msgstringtable.h"
#include "support/archive_writer.h"
#include "support/sampleworld_parts.h"
#include "support/sampleworld_picture.h"

namespace sample {

void DrawSampleEquipSlots(SamplePicture& page, int top) {
    // Each column's rows, top to bottom: the left one holds the top, low
    // headgear, the weapon, the robe and an accessory; the right one the
    // middle headgear, the body, the shield, the shoes and an accessory.
    struct Slot {
        const char* first;
        const char* second;
    };
    constexpr Slot kLeft[] = {{"HEAD", "TOP"}, {"HEAD", "LOW"}, {"WPN", ""}, {"ROBE", ""}, {"ACC", ""}};
    constexpr Slot kRight[] = {{"HEAD", "MID"}, {"BODY", ""}, {"SHLD", ""}, {"SHOE", ""}, {"ACC", ""}};
    constexpr uint32_t kBox = 0xFF9AA6B8u, kLabel = 0xFFB8C2D0u;
    constexpr int kBoxSize = 26, kRow = 26;
    for (int row = 0; row < 5; ++row) {
        const int y = top + kRow * row;
        for (int column = 0; column < 2; ++column) {
            const int x = column == 0 ? 5 : 250;
            const Slot& slot = column == 0 ? kLeft[row] : kRight[row];
            page.Frame(x, y, kBoxSize, kBoxSize, kBox);
            const auto centred = [&page, x](const char* text, int textY) {
                page.Text(x + (kBoxSize - SamplePicture::TextWidth(text, 1)) / 2, textY, text, kLabel);
            };
            if (*slot.second) {
                centred(slot.first, y + 5);
                centred(slot.second, y + 14);
            } else {
                centred(slot.first, y + 10);
            }
        }
    }
}

std::vector<std::pair<std::string, std::string>> SampleSwapEquipPictures() {
    std::vector<std::pair<std::string, std::string>> pictures;
    const std::string folder = "swap_equipment\\";
    const std::pair<const char*, uint32_t> backgrounds[] = {{"equipwin_bg2_change.bmp", 0xFFF2EAD8u},
                                                            {"equipwin_special_change.bmp", 0xFFE6E0F2u}};
    for (const auto& [name, colour] : backgrounds) {
        SamplePicture background(280, 179, colour);
        background.Frame(0, 0, 280, 179, 0xFF6A5A3Au);
        background.Fill(0, 0, 280, 17, 0xFF8A7A5Au);
        // The slots under the panel's icons, and the ammunition's in the middle.
        DrawSampleEquipSlots(background, 21);
        background.Frame(115, 26, 26, 26, 0xFFB49A6Eu);
        pictures.emplace_back(folder + name, background.Bmp());
    }
    const std::pair<const char*, SampleButtonState> looks[] = {{"normal", SampleButtonState::Normal},
                                                               {"over", SampleButtonState::Over},
                                                               {"press", SampleButtonState::Pressed}};
    for (const auto& [ending, look] : looks)
        pictures.emplace_back(folder + "btn_change2_" + ending + ".bmp", SampleButton(120, 20, "", look).Bmp());
    SamplePicture disabled = SampleButton(120, 20, "", SampleButtonState::Normal);
    disabled.Fill(0, 0, 120, 20, 0xFFB8B8B8u);
    pictures.emplace_back(folder + "btn_change2_disable.bmp", disabled.Bmp());
    return pictures;
}

void AddSampleSwapEquipPictures(ArchiveWriter& archive) {
    for (const auto& [name, bytes] : SampleSwapEquipPictures())
        archive.Add(std::string("data\\texture\\") + kUIFolder + name, bytes);
}

}  // namespace sample
