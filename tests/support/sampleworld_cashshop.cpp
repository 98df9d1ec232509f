// The sample world's pictures of the cash shop, its call button and the
// player store search: the shop's background, its ten tab pictures, page,
// find and stock buttons, and the search's find button.
#include <string>
#include <utility>
#include <vector>

#include "base/msgstringtable.h"
#include "support/archive_writer.h"
#include "support/sampleworld_parts.h"
#include "support/sampleworld_picture.h"

namespace sample {

std::vector<std::pair<std::string, std::string>> SampleCashShopPictures() {
    std::vector<std::pair<std::string, std::string>> pictures;
    const std::string basic = "basic_interface\\";
    pictures.emplace_back(basic + "LC_CashShop.bmp", SampleButton(43, 43, "CASH", SampleButtonState::Normal).Bmp());
    SamplePicture background(640, 540, 0xFFF4EEE2u);
    background.Frame(0, 0, 640, 540, 0xFF8A6A4Au);
    background.Fill(0, 0, 640, 17, 0xFF6A4A2Au);
    background.Fill(444, 50, 1, 424, 0xFFB09070u);
    pictures.emplace_back(basic + "LC_BackGround3.bmp", background.Bmp());
    // The tabs: new, popular, limited, rental, permanent, buffs, recovery,
    // other, special offers and search, each plain ("b") and marked ("a").
    const std::pair<const char*, const char*> tabs[] = {
        {"\xbd\xc5\xb1\xd4", "NEW"},          {"\xc0\xce\xb1\xe2", "HOT"},         {"\xc7\xd1\xc1\xa4", "LTD"},
        {"\xc0\xd3\xb4\xeb\xc0\xe5\xba\xf1", "RENT"}, {"\xbf\xb5\xb1\xb8\xc0\xe5\xba\xf1", "KEEP"},
        {"\xb9\xf6\xc7\xc1", "BUFF"},        {"\xc8\xb8\xba\xb9", "HEAL"},        {"\xb1\xe2\xc5\xb8", "ETC"},
        {"\xc6\xaf\xb0\xa1", "SALE"},        {"\xb0\xcb\xbb\xf6", "FIND"}};
    for (const auto& [stem, label] : tabs) {
        pictures.emplace_back(basic + stem + "b.bmp", SampleButton(56, 42, label, SampleButtonState::Normal).Bmp());
        pictures.emplace_back(basic + stem + "a.bmp", SampleButton(56, 42, label, SampleButtonState::Pressed).Bmp());
    }
    const std::pair<const char*, const char*> pages[] = {
        {"LC_FirstPage", "|<"}, {"LC_PrevPage", "<"}, {"LC_NextPage", ">"}, {"LC_LastPage", ">|"}};
    for (const auto& [stem, label] : pages)
        pictures.emplace_back(basic + stem + ".bmp", SampleButton(13, 13, label, SampleButtonState::Normal).Bmp());
    const std::pair<const char*, SampleButtonState> looks[] = {
        {"", SampleButtonState::Normal}, {"_a", SampleButtonState::Over}, {"_b", SampleButtonState::Pressed}};
    for (const auto& [ending, look] : looks) {
        pictures.emplace_back(std::string("btn_find") + ending + ".bmp", SampleButton(36, 18, "FIND", look).Bmp());
        pictures.emplace_back(std::string("btn_refresh") + ending + ".bmp", SampleButton(42, 20, "STOCK", look).Bmp());
    }
    return pictures;
}

void AddSampleCashShopWindows(ArchiveWriter& archive) {
    for (const auto& [name, bytes] : SampleCashShopPictures())
        archive.Add(std::string("data\\texture\\") + kUIFolder + name, bytes);
}

}  // namespace sample
