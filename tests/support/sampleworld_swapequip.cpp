// The sample world's equipment swap panel: its two backgrounds (one per
// table of the swap set) and the swap button in its three looks and its grey
// cool-down look.
#include <string>
#include <utility>
#include <vector>

#include "base/msgstringtable.h"
#include "support/archive_writer.h"
#include "support/sampleworld_parts.h"
#include "support/sampleworld_picture.h"

namespace sample {

std::vector<std::pair<std::string, std::string>> SampleSwapEquipPictures() {
    std::vector<std::pair<std::string, std::string>> pictures;
    const std::string folder = "swap_equipment\\";
    const std::pair<const char*, uint32_t> backgrounds[] = {{"equipwin_bg2_change.bmp", 0xFFF2EAD8u},
                                                            {"equipwin_special_change.bmp", 0xFFE6E0F2u}};
    for (const auto& [name, colour] : backgrounds) {
        SamplePicture background(280, 179, colour);
        background.Frame(0, 0, 280, 179, 0xFF6A5A3Au);
        background.Fill(0, 0, 280, 17, 0xFF8A7A5Au);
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
