// The sample world's cash shop window (318): its background, the nine tabs
// in their three looks, the paging, charge, refresh, search, buy and add
// buttons, the item cells' and cart's backgrounds, the cart's bar and row
// buttons, the banner's dots and two banner pictures, and the banner script
// that names them with the pages they open.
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

// A full archive path, unlike the picture names in this file, which are relative to the interface
// folder.
constexpr const char* kSampleBannerScriptPath = "data\\LuaFiles514\\Lua Files\\datainfo\\tb_cashshop_banner.lua";

// Writes a Lua function with one add_cashshop_banner call for each banner, potions before blades.
// Names and pages are put between single quotes without escaping, so these constants must hold no
// single quote, backslash or line break.
std::string SampleBannerScript() {
    // The leading std::string makes the whole chain of + work on strings; the two literals inside
    // it are joined by the compiler.
    return std::string("-- Tervalon sample data: the cash shop's banners and the pages they open.\n"
                       "function set_cashshop_banner()\n") +
           "  add_cashshop_banner('" + kSampleBannerPotions + "', '" + kSampleBannerPotionsPage + "')\n" +
           "  add_cashshop_banner('" + kSampleBannerBlades + "', '" + kSampleBannerBladesPage + "')\n" + "end\n";
}

// The frame goes on top of the face, and the picture is returned by value, so callers can keep
// drawing on it, as the shop background and the item cell do.
SamplePicture Framed(int w, int h, uint32_t face, uint32_t frame) {
    SamplePicture picture(w, h, face);
    picture.Frame(0, 0, w, h, frame);
    return picture;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> SampleCashMallPictures() {
    std::vector<std::pair<std::string, std::string>> pictures;
    const std::string folder = "cashshop\\";
    auto add = [&](const std::string& name, const SamplePicture& picture) {
        pictures.emplace_back(folder + name, picture.Bmp());
    };
    SamplePicture background = Framed(723, 540, 0xFFF2F4FAu, 0xFF3A4A7Au);
    // The bar has the frame's colour and runs into it, so the top edge looks 17 pixels thick.
    background.Fill(0, 0, 723, 17, 0xFF3A4A7Au);
    // The panel ends at x 534 and y 488. It has room for three by three item cells of 172 by 126,
    // which take 516 by 378 of its 526 by 384.
    background.Fill(8, 104, 526, 384, 0xFFE2E8F4u);
    add("img_shop_bg.bmp", background);
    // Tabs are numbered from 0 to 8 in their file names, which gives 27 pictures. The "on" look is
    // the pressed button, while the disabled one is a plain grey frame rather than a button.
    for (int tab = 0; tab < 9; ++tab) {
        const std::string stem = "img_shop_tap" + std::to_string(tab);
        add(stem + "_off.bmp", SampleButton(56, 30, "", SampleButtonState::Normal));
        add(stem + "_on.bmp", SampleButton(56, 30, "", SampleButtonState::Pressed));
        add(stem + "_disable.bmp", Framed(56, 30, 0xFFB0B0B0u, 0xFF808080u));
    }
    const std::pair<const char*, const char*> arrows[] = {
        {"bt_arrowL2", "<<"}, {"bt_arrowL", "<"}, {"bt_arrowR", ">"}, {"bt_arrowR2", ">>"}};
    // Off is the normal look and on the pressed one; there is no hover picture for the arrows.
    for (const auto& [stem, label] : arrows) {
        add(std::string(stem) + "_off.bmp", SampleButton(14, 14, label, SampleButtonState::Normal));
        add(std::string(stem) + "_on.bmp", SampleButton(14, 14, label, SampleButtonState::Pressed));
    }
    const struct {
        const char* stem;
        int w, h;
    } captioned[] = {{"btn_charge", 62, 20}, {"btn_refresh", 60, 20}, {"btn_buy", 150, 26}};
    for (const auto& button : captioned) {
        add(std::string(button.stem) + "_normal.bmp", SampleButton(button.w, button.h, "", SampleButtonState::Normal));
        add(std::string(button.stem) + "_press.bmp", SampleButton(button.w, button.h, "", SampleButtonState::Pressed));
    }
    add("btn_searchbar_normal.bmp", SampleButton(40, 18, "FIND", SampleButtonState::Normal));
    add("btn_searchbar_over.bmp", SampleButton(40, 18, "FIND", SampleButtonState::Over));
    add("btn_searchbar_press.bmp", SampleButton(40, 18, "FIND", SampleButtonState::Pressed));
    // An item cell: its name is written in blue on the light top, its price
    // in white on the blue plate at the right (ending at x 160, from y 50).
    SamplePicture cell = Framed(172, 126, 0xFFF2F4FAu, 0xFF2A3A6Au);
    // The plate spans x 96 to 166 and y 46 to 66. A price ending at x 160 therefore keeps 6 pixels
    // of plate to its right, and one starting at y 50 keeps 4 above it. Moving the plate without
    // the price would put white text on the light face.
    cell.Fill(96, 46, 70, 20, 0xFF5A6CA8u);
    add("img_shop_itemBg.bmp", cell);
    add("btn_add_normal.bmp", SampleButton(80, 20, "", SampleButtonState::Normal));
    add("btn_add_press.bmp", SampleButton(80, 20, "", SampleButtonState::Pressed));
    add("btn_add_disable.bmp", Framed(80, 20, 0xFFB0B0B0u, 0xFF808080u));
    add("img_shop_cart_bg.bmp", Framed(185, 350, 0xFFDCE2F0u, 0xFF3A4A7Au));
    add("img_shop_itemBg2.bmp", Framed(172, 54, 0xFFF8F8FCu, 0xFF8A9AC0u));
    add("shop_scroll_up.bmp", SampleButton(7, 7, "", SampleButtonState::Normal));
    add("shop_scroll_down.bmp", SampleButton(7, 7, "", SampleButtonState::Normal));
    // The three pieces of the bar are the same 7 by 4 block, as wide as the scroll buttons above.
    for (const char* piece : {"up", "mid", "down"})
        add(std::string("shop_bar_") + piece + ".bmp", SamplePicture(7, 4, 0xFF6A7AB0u));
    add("btn_close.bmp", SampleButton(10, 10, "x", SampleButtonState::Normal));
    for (const char* sign : {"plus", "minus"}) {
        add(std::string("btn_") + sign + "_normal.bmp", SampleButton(9, 8, "", SampleButtonState::Normal));
        add(std::string("btn_") + sign + "_over.bmp", SampleButton(9, 8, "", SampleButtonState::Over));
        add(std::string("btn_") + sign + "_press.bmp", SampleButton(9, 8, "", SampleButtonState::Pressed));
    }
    add("btn_ad_off.bmp", Framed(8, 8, 0xFFC0C8E0u, 0xFF3A4A7Au));
    add("btn_ad_on.bmp", Framed(8, 8, 0xFFFFD040u, 0xFF3A4A7Au));
    SamplePicture potions = Framed(531, 51, 0xFFC83C3Cu, 0xFF6A1A1Au);
    potions.CentredText("POTIONS", 0xFFFFFFFFu, 3);
    // The file name comes from the same constant that SampleBannerScript writes into the script,
    // so the two cannot drift apart. The script gives the bare name, without the cashshop folder.
    add(kSampleBannerPotions, potions);
    SamplePicture blades = Framed(531, 51, 0xFF8C96A8u, 0xFF3A4250u);
    blades.CentredText("BLADES", 0xFFFFFFFFu, 3);
    add(kSampleBannerBlades, blades);
    return pictures;
}

// Stores the pictures and the script together, since the script names two of the pictures.
void AddSampleCashMall(ArchiveWriter& archive) {
    for (const auto& [name, bytes] : SampleCashMallPictures())
        archive.Add(std::string("data\\texture\\") + kUIFolder + name, bytes);
    archive.Add(kSampleBannerScriptPath, SampleBannerScript());
}

}  // namespace sample
