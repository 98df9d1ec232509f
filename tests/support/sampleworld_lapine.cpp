// The sample world's Lapine boxes: the synthesis and upgrade boxes' backgrounds,
// buttons, notice icon, row marks and list bar, and the two data scripts. The
// sample's synthesis box (its box item is in the bag) takes red potions by
// twos and needs one ingredient; the upgrade box takes a moonstone band with
// no option at all.
#include <string>
#include <utility>
#include <vector>

#include "base/msgstringtable.h"
#include "support/archive_writer.h"
#include "support/sample_setup.h"
#include "support/sampleworld_parts.h"
#include "support/sampleworld_picture.h"

namespace sample {

namespace {

// Builds two Lua scripts and a set of small bitmaps in memory and puts them into the archive
// passed in. AddSampleLapineBoxes drives it: it takes the name and bytes of each picture from
// SampleLapinePictures, adds the texture path in front, then stores the two scripts under this
// folder. Picture names stay relative to the UI folder until that last step. No state is kept
// between calls.
constexpr const char* kSampleLapineScriptFolder = "data\\LuaFiles514\\Lua Files\\datainfo\\";

// The item numbers are written into the Lua text here, so the script follows the shared constants.
// Both box checks compare with the same number: for another box no ingredient is added and the
// needed count is 0.
std::string SampleLapineSynthesisScript() {
    const std::string box = std::to_string(kLapineBoxItem);
    return "-- Tervalon sample data: the Lapine synthesis box.\n"
           "tblLapineDdukddakBox = {\n"
           "  set_resource_item_list = function(box)\n"
           "    if box == " + box + " then add_ingredient(" + std::to_string(kPotionItem) + ", " +
           std::to_string(kLapinePotionsPerIngredient) + ") end\n"
           "  end,\n"
           "  get_min_need_refine = function(box) return 0 end,\n"
           "  get_max_need_refine = function(box) return 10 end,\n"
           "  get_need_item_count = function(box) if box == " + box + " then return 1 end return 0 end,\n"
           "  get_need_source_string = function(box) return 'Two red potions' end,\n"
           "}\n";
}

// Unlike the synthesis script, these functions ignore their box argument, so whichever box is
// asked about gets item 2621 and a refine range of 0 to 10.
const char* const kSampleLapineUpgradeScript =
    "-- Tervalon sample data: the Lapine upgrade box.\n"
    "tblLapineUpgradeBox = {\n"
    "  set_resource_item_list = function(box) add_ingredient_lapine_upgrade_box(2621) end,\n"
    "  get_min_need_refine = function(box) return 0 end,\n"
    "  get_max_need_refine = function(box) return 10 end,\n"
    "  get_min_need_option_num = function(box) return 0 end,\n"
    "  get_need_source_string = function(box) return 'One moonstone band' end,\n"
    "}\n";

// Paint order matters: the title strip goes over the frame's top edge. The two panels cover rows
// 40 to 89 and 145 to 214, which leaves a gap where the heading starts at row 95.
SamplePicture SampleLapineBackground(const std::string& heading) {
    SamplePicture background(400, 250, 0xFFFBEFF4u);
    background.Frame(0, 0, 400, 250, 0xFF9A5A7Au);
    background.Fill(0, 0, 400, 17, 0xFFB06A8Au);
    background.Fill(20, 40, 190, 50, 0xFFF4DCE6u);
    background.Fill(20, 145, 190, 70, 0xFFF0D0DEu);
    background.Text(24, 95, heading, 0xFF7A3A5Au);
    return background;
}

}  // namespace

// Returns 29 pictures: five single ones, eight for the cancel and make buttons, four for the move
// button and twelve for the scroll bar.
std::vector<std::pair<std::string, std::string>> SampleLapinePictures() {
    std::vector<std::pair<std::string, std::string>> pictures;
    const std::string folder = "lapine\\";
    pictures.emplace_back(folder + "bg_lapine.bmp", SampleLapineBackground("SYNTHESIS").Bmp());
    pictures.emplace_back(folder + "bg_lapineUpgrade.bmp", SampleLapineBackground("UPGRADE").Bmp());
    SamplePicture notify(14, 14, 0xFFE04040u);
    notify.CentredText("!", 0xFFFFFFFFu);
    pictures.emplace_back(folder + "icon_notify.bmp", notify.Bmp());
    SamplePicture selected(100, 30, 0xFFF8C8DCu);
    pictures.emplace_back(folder + "list_selected_item.bmp", selected.Bmp());
    SamplePicture shadow(32, 16, 0xFFD8B0C4u);
    pictures.emplace_back(folder + "shadow_item_off.bmp", shadow.Bmp());
    // The "dis" ending has no button state of its own, so it borrows the normal one.
    const std::pair<const char*, SampleButtonState> looks[] = {{"out", SampleButtonState::Normal},
                                                               {"over", SampleButtonState::Over},
                                                               {"press", SampleButtonState::Pressed},
                                                               {"dis", SampleButtonState::Normal}};
    const std::pair<const char*, const char*> buttons[] = {{"cancel", "CANCEL"}, {"make", "MAKE"}};
    for (const auto& [stem, label] : buttons)
        for (const auto& [ending, look] : looks) {
            SamplePicture button = SampleButton(56, 20, label, look);
            // The std::string makes this compare the text; two plain char pointers would compare
            // addresses.
            if (std::string(ending) == "dis") button.Fill(0, 0, 56, 20, 0x80A0A0A0u);
            pictures.emplace_back(folder + "btn_" + stem + "_" + ending + ".bmp", button.Bmp());
        }
    // No grey is laid over these, so the "dis" picture equals the "out" one.
    for (const auto& [ending, look] : looks)
        pictures.emplace_back(folder + "btn_moveitem_" + ending + ".bmp", SampleButton(24, 24, "<", look).Bmp());
    for (const char* piece : {"top", "mid", "btm"}) {
        pictures.emplace_back(folder + "scrollbar_bg_" + piece + ".bmp", SamplePicture(9, 4, 0xFFE8D0DCu).Bmp());
        // The state comes before the piece in the name, as in scrollbar_thumb_over_mid.bmp.
        const std::pair<const char*, uint32_t> thumbs[] = {
            {"out", 0xFFB07090u}, {"over", 0xFFC080A0u}, {"press", 0xFF905070u}};
        for (const auto& [state, colour] : thumbs)
            pictures.emplace_back(folder + "scrollbar_thumb_" + state + "_" + piece + ".bmp",
                                  SamplePicture(9, 4, colour).Bmp());
    }
    return pictures;
}

void AddSampleLapineBoxes(ArchiveWriter& archive) {
    // The returned vector lives until the loop ends, so the references into it stay valid. Nothing
    // is put between the UI folder and the name, so kUIFolder must end in its own separator.
    for (const auto& [name, bytes] : SampleLapinePictures())
        archive.Add(std::string("data\\texture\\") + kUIFolder + name, bytes);
    archive.Add(std::string(kSampleLapineScriptFolder) + "LapineDdukDDakBox.lua", SampleLapineSynthesisScript());
    archive.Add(std::string(kSampleLapineScriptFolder) + "LapineUpgradeBox.lua", kSampleLapineUpgradeScript);
}

}  // namespace sample
