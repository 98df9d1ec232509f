// The sample world's styling shop and dress room: the shop's pictures, its
// styling tables with their Doram forms and prices, the three headgears it
// sells and the dress room's four lists.
#include <cstdio>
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

// Draws flat-coloured boxes and buttons as BMP bytes and pairs them with Lua scripts as test data.
// SampleStylingPictures collects name and bytes pairs whose names are relative to the UI texture
// folder, and AddSampleStylingShop puts the full path before each and writes them to the archive
// with the scripts. The headgear list feeds the icon loop, and its ids must agree with the
// accessory ids written by hand in the shop script. The two script getters return the same text
// that goes into the archive, so a test can run it without reading an archive.
constexpr uint32_t kShopFace = 0xFFF2E6D8u, kShopEdge = 0xFF8A6A5Au, kShopText = 0xFF4A2A2Au;

// The default empty label gives a plain framed box. The label is dereferenced to test for
// emptiness, so it must be a real string and not null.
SamplePicture ShopBox(int w, int h, uint32_t colour, const char* label = "") {
    SamplePicture picture(w, h, colour);
    picture.Frame(0, 0, w, h, kShopEdge);
    if (*label) picture.CentredText(label, kShopText);
    return picture;
}

// The colours of the hair colour buttons, in the table's order.
constexpr uint32_t kHairColours[] = {0xFF202020u, 0xFF8A4A20u, 0xFFE0C060u, 0xFFC03020u, 0xFF4060C0u,
                                     0xFF40A060u, 0xFFE0E0E0u, 0xFFA040A0u, 0xFF60C0C0u};

// The shop's tables: goods and the money each costs. Hair colours, styles and
// body palettes cost money; the second costume costs a red potion; Doram
// characters have their own head styles and body palettes.
const char* const kStylingShopScript = R"lua(
-- Tervalon sample data: what the styling shop sells and for how much.
StylingShopGoods = {
  HeadPalette = { 1, 2, 3, 4, 5, 6, 7, 8, 9 },
  HeadStyle = { 1, 2, 3, 4, 5 },
  BodyPalette = { 0, 1, 2, 3 },
  BodyStyle = { 0, 1 },
  DoramHeadStyle = { 1, 2, 3 },
  DoramBodyPalette = { 0, 1, 2 },
  DoramBodyStyle = { 0 },
  TopAccessory = { 5101 },
  MidAccessory = { 5102 },
  BottomAccessory = { 5103 },
}
StylingShopPrices = {
  HeadPalette = 300, HeadStyle = 500, BodyPalette = 400, DoramHeadStyle = 450, DoramBodyPalette = 350,
  TopAccessory = 800, MidAccessory = 600, BottomAccessory = 700,
}
-- Doram heads of style 3 keep their natural colour; the glasses do not fit them.
StylingShopNoColouring = { [3] = true }
StylingShopNotForDoram = { [5102] = true }

function StylingShop_GetSizeInTable(name)
  local t = StylingShopGoods[name]
  if t == nil then return 0 end
  return #t
end
function StylingShop_GetGoods(name, position)
  local t = StylingShopGoods[name]
  if t == nil then return 0 end
  return t[position] or 0
end
function StylingShop_GetSeqnumber_by_goods(name, goods)
  local t = StylingShopGoods[name]
  if t == nil then return 0 end
  for i, v in ipairs(t) do if v == goods then return i end end
  return 0
end
function StylingShop_GetPayment_by_goods(name, goods)
  if name == "BodyStyle" or name == "DoramBodyStyle" then return 0, 501, 0 end
  return StylingShopPrices[name] or 0, 0, 0
end
function StylingShop_GetIsColoring_by_goods(headStyle)
  return not StylingShopNoColouring[headStyle]
end
function StylingShop_GetIsDoram_by_goods(name, item)
  return not StylingShopNotForDoram[item]
end
)lua";

// The dress room's lists by sex (the same for both here) and, for the
// costumes, by job.
const char* const kDressRoomScript = R"lua(
-- Tervalon sample data: what the dress room lets a player try on.
DressHeadPalettes = { { "Black", 1 }, { "Chestnut", 2 }, { "Straw", 3 }, { "Ember", 4 }, { "Slate Blue", 5 } }
DressHeadStyles = { { "Short Crop", 1 }, { "Long Tail", 2 }, { "Braids", 3 }, { "Curls", 4 }, { "Top Knot", 5 } }
DressBodyPalettes = { { "Plain", 0 }, { "Forest", 1 }, { "Harbour", 2 }, { "Dusk", 3 } }
function _get_DressHeadPaletteList(sex, n)
  local e = DressHeadPalettes[n]
  if e == nil then return nil end
  return e[1], e[2]
end
function _get_Headstylelist(sex, n)
  local e = DressHeadStyles[n]
  if e == nil then return nil end
  return e[1], e[2]
end
function _get_DressBodyPaletteList(sex, n)
  local e = DressBodyPalettes[n]
  if e == nil then return nil end
  return e[1], e[2]
end
)lua";

// Both sex and job are ignored, so every job gets the same two costumes. Positions count from 1: n
// = 2 returns "Festival Wear", 1 and n = 3 returns nil, which tells a caller counting upwards that
// the list has ended. The numbers 0 and 1 are the same ones the shop sells as BodyStyle.
const char* const kJobDressScript = R"lua(
-- Tervalon sample data: the costumes of every job.
DressCostumes = { { "Everyday Wear", 0 }, { "Festival Wear", 1 } }
function _get_dresslist(sex, job, n)
  local e = DressCostumes[n]
  if e == nil then return nil end
  return e[1], e[2]
end
)lua";

// Appends straight to the list without adding a folder, so the stem must already carry it. The
// array reference accepts exactly three states; a table of another length does not compile.
void AddButtonStates(std::vector<std::pair<std::string, std::string>>& pictures, const std::string& stem, int w,
                     int h, const char* label, const std::pair<const char*, SampleButtonState> (&states)[3]) {
    for (const auto& [ending, look] : states) pictures.emplace_back(stem + ending, SampleButton(w, h, label, look).Bmp());
}

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. Each id also stands in the shop script's accessory goods, and 5102 in its
// StylingShopNotForDoram table as well; change them together.
const std::vector<SampleStylingItem>& SampleStylingItems() {
    static const std::vector<SampleStylingItem> items = {
        {5101, "Wool Cap", "wool_cap", kCapView, kCapColour},
        {5102, "Round Glasses", "round_glasses", kGlassesView, kGlassesColour},
        {5103, "Flower Band", "flower_band", kFlowerBandView, kFlowerBandColour},
    };
    return items;
}

std::vector<std::pair<std::string, std::string>> SampleStylingPictures() {
    std::vector<std::pair<std::string, std::string>> pictures;
    const std::string shop = "styleshop\\";
    // Puts the shop folder before the name, so callers pass the bare file name. The picture is
    // encoded at once, which is why temporaries can be passed and a picture may be changed
    // afterwards.
    const auto add = [&](const std::string& name, const SamplePicture& picture) {
        pictures.emplace_back(shop + name, picture.Bmp());
    };
    // The two tables differ only in the name of the pressed look: the buy button's file ends in
    // "_down", those of the rotate, refresh and delete buttons in "_press".
    const std::pair<const char*, SampleButtonState> outOverDown[] = {
        {"_out.bmp", SampleButtonState::Normal}, {"_over.bmp", SampleButtonState::Over},
        {"_down.bmp", SampleButtonState::Pressed}};
    const std::pair<const char*, SampleButtonState> outOverPress[] = {
        {"_out.bmp", SampleButtonState::Normal}, {"_over.bmp", SampleButtonState::Over},
        {"_press.bmp", SampleButtonState::Pressed}};

    // The frame, the tabs and the buy button.
    SamplePicture frame(400, 250, kShopFace);
    frame.Frame(0, 0, 400, 250, kShopEdge);
    // Starts at x = 1 so that the frame's left edge, drawn just before, stays visible.
    frame.Fill(1, 17, 38, 200, 0xFFE6D6C6u);
    add("bg_styling.bmp", frame);
    // The tabs do not share one set of endings, so each lists its own. The hair tab has only two
    // and fills the third place with nullptr.
    const struct {
        const char* stem;
        const char* label;
        const char* endings[3];
    } tabs[] = {{"tab_hair", "HAIR", {"_off.bmp", "_on.bmp", nullptr}},
                {"tab_accessories", "ACC", {"_off.bmp", "_off_over.bmp", "_on.bmp"}},
                {"tab_2ndcostume", "2ND", {"_off.bmp", "_on_over.bmp", "_on.bmp"}},
                {"tab_favorite", "FAV", {"_off.bmp", "_off_over.bmp", "_on.bmp"}}};
    for (const auto& tab : tabs)
        for (const char* ending : tab.endings) {
            // Must come before the string is built, because constructing a std::string from a null
            // pointer is undefined.
            if (!ending) continue;
            const std::string e = ending;
            // The pressed look needs the whole ending to match: "_on.bmp" is Pressed, while
            // "_on_over.bmp" fails that test and becomes Over through the search. "_off.bmp"
            // matches neither and stays Normal.
            const SampleButtonState look = e == "_on.bmp"        ? SampleButtonState::Pressed
                                           : e.find("over") != std::string::npos ? SampleButtonState::Over
                                                                                 : SampleButtonState::Normal;
            add(tab.stem + e, SampleButton(36, 40, tab.label, look));
        }
    // The folder is added here because AddButtonStates, unlike add, does not do it.
    AddButtonStates(pictures, shop + "btn_buy", 80, 20, "BUY", outOverDown);
    add("btn_buy_disable.bmp", ShopBox(80, 20, 0xFFC8C8C8u, "BUY"));

    // The preview's buttons and shadows.
    for (const char* side : {"l", "r"}) {
        // Gives "arrow_chr_l_upper" and "arrow_chr_r_upper". These arrows get no pressed picture,
        // whereas the rotate arrows below get all three looks.
        const std::string stem = std::string("arrow_chr_") + side + "_upper";
        const char* label = *side == 'l' ? "<" : ">";
        add(stem + "_out.bmp", SampleButton(10, 16, label, SampleButtonState::Normal));
        add(stem + "_over.bmp", SampleButton(10, 16, label, SampleButtonState::Over));
        AddButtonStates(pictures, shop + "btn_rotatearrow_" + side, 18, 12, label, outOverPress);
    }
    add("btn_favorite_off.bmp", SampleButton(16, 16, "+", SampleButtonState::Normal));
    add("btn_favorite_off_over.bmp", SampleButton(16, 16, "+", SampleButtonState::Over));
    add("btn_favorite_on.bmp", SampleButton(16, 16, "+", SampleButtonState::Pressed));
    AddButtonStates(pictures, shop + "btn_refresh", 16, 16, "R", outOverPress);
    AddButtonStates(pictures, shop + "btn_delete", 14, 14, "X", outOverPress);
    add("shadow_chr_off.bmp", ShopBox(56, 20, 0xFFB0A090u));
    add("shadow_chr_on.bmp", ShopBox(56, 20, 0xFFE0B050u));
    add("shadow_item_off.bmp", ShopBox(26, 10, 0xFFB0A090u));
    add("shadow_item_on.bmp", ShopBox(26, 10, 0xFFE0B050u));

    // The change panels' rows.
    add("check_able.bmp", ShopBox(17, 13, 0xFFFFFFFFu, "V"));
    add("check_disable.bmp", ShopBox(17, 13, 0xFFD8D8D8u, "V"));
    add("Notcheck.bmp", ShopBox(17, 13, 0xFFFFFFFFu));
    add("checkbox_off.bmp", ShopBox(17, 13, 0xFFF8F0E8u));
    add("checkbox.bmp", ShopBox(19, 15, 0xFFE8DCD0u));
    add("checkbox_mini_off.bmp", ShopBox(13, 11, 0xFFF8F0E8u));
    add("checkbox_mini_on.bmp", ShopBox(13, 11, 0xFFFFFFFFu, "V"));
    add("checkbox_mini_non.bmp", ShopBox(13, 11, 0xFFFFFFFFu));
    // The two lines are bare pictures rather than ShopBox ones, since a frame would cover a strip
    // one or two pixels thick entirely.
    add("line_dotted_1px_light.bmp", SamplePicture(180, 1, 0xFFC8B8A8u));
    add("line_dotted_2px.bmp", SamplePicture(2, 200, 0xFFA89888u));
    SamplePicture coin(24, 24, 0xFFE8C040u);
    coin.Frame(0, 0, 24, 24, 0xFF906010u);
    coin.CentredText("D", 0xFF604000u);
    add("icon_dude.bmp", coin);

    // The hair colours.
    add("bg_styling_color.bmp", ShopBox(112, 70, 0xFFFAF4EEu));
    // The file numbers count from 1, so index 0 gives "color01" and index 8 "color09", in step
    // with the goods 1 to 9 of HeadPalette in the shop script. A colour added to one needs its
    // entry in the other.
    for (size_t i = 0; i < std::size(kHairColours); ++i) {
        char stem[32];
        std::snprintf(stem, sizeof stem, "color%02d", static_cast<int>(i) + 1);
        SamplePicture off(20, 16, kHairColours[i]);
        off.Frame(0, 0, 20, 16, kShopEdge);
        // Both copies are taken before any highlight is drawn, so the white ring of the hover look
        // does not reach the chosen one.
        SamplePicture over = off, on = off;
        over.Frame(1, 1, 18, 14, 0xFFFFFFFFu);
        // Repaints the shop's edge and the ring inside it, giving a red border two pixels thick
        // around 16 x 12 pixels of hair colour.
        on.Frame(0, 0, 20, 16, 0xFFFF2020u);
        on.Frame(1, 1, 18, 14, 0xFFFF2020u);
        add(std::string(stem) + "_off.bmp", off);
        add(std::string(stem) + "_off_over.bmp", over);
        add(std::string(stem) + "_on.bmp", on);
    }

    // The headgears' icons.
    for (const SampleStylingItem& item : SampleStylingItems()) {
        // Sets the top byte to FF whatever the item's colour holds there, as in the other colours
        // used here: 0x00123456 would become 0xFF123456.
        SamplePicture icon(24, 24, 0xFF000000u | item.colour);
        icon.Frame(0, 0, 24, 24, 0xFF303030u);
        // Icons belong in "item\" and not in the shop's folder, so this goes round add. The file
        // name is the item's resource name, for example "item\wool_cap.bmp".
        pictures.emplace_back(std::string("item\\") + item.resource + ".bmp", icon.Bmp());
    }

    // The dress room's arrows and its backdrop.
    pictures.emplace_back("scroll1left.bmp", SampleButton(12, 16, "<", SampleButtonState::Normal).Bmp());
    pictures.emplace_back("scroll1right.bmp", SampleButton(12, 16, ">", SampleButtonState::Normal).Bmp());
    SamplePicture backdrop(200, 170, 0xFFEDE4F4u);
    backdrop.Frame(0, 0, 200, 170, 0xFF8070A0u);
    // The strip is centred: 40 pixels remain on either side of its 120 in a backdrop 200 wide.
    backdrop.Fill(40, 130, 120, 16, 0xFFD4C8E0u);
    pictures.emplace_back("basic_interface\\dressroomback.bmp", backdrop.Bmp());
    return pictures;
}

std::string SampleStylingShopScript() { return kStylingShopScript; }
// Joins both scripts into one chunk that defines all four list functions. The first must become a
// std::string, as two character pointers cannot be added. It ends with a line break, so the second
// starts on its own line.
std::string SampleDressRoomScript() { return std::string(kDressRoomScript) + kJobDressScript; }

// The dress room's two scripts stay separate files here, so a reader of the archive must load both
// to have the costumes as well as the other lists.
void AddSampleStylingShop(ArchiveWriter& archive) {
    for (const auto& [name, bytes] : SampleStylingPictures())
        archive.Add(std::string("data\\texture\\") + kUIFolder + name, bytes);
    archive.Add("data\\LuaFiles514\\Lua Files\\StylingShop\\StylingShopInfo.lua", kStylingShopScript);
    archive.Add("data\\LuaFiles514\\Lua Files\\DressRoom\\Dress_f.lua", kDressRoomScript);
    archive.Add("data\\LuaFiles514\\Lua Files\\DressRoom\\jobDressList.lua", kJobDressScript);
}

}  // namespace sample
