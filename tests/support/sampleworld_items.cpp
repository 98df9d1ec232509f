// The sample world's item pictures: the icons of the sample's items (the
// ring's both as unidentified and as itself),
// their sprites under the pointer while they are dragged, and the pieces of
// the item windows (cells, borders, the new-item mark, the title bar's small
// buttons, the inventory's locks and buttons, the cart's figures, the swap
// mark and the count box's frame).
#include <string>
#include <vector>

#include "base/msgstringtable.h"
#include "support/archive_writer.h"
#include "support/sample_setup.h"
#include "support/sampleworld_parts.h"
#include "support/sampleworld_picture.h"
#include "support/sprite_writer.h"
#include "support/wav_writer.h"

namespace sample {
namespace {

// "아이템\" (the item sprite folder)
constexpr const char* kSampleItemSpriteFolder = "\xbe\xc6\xc0\xcc\xc5\xdb\\";
constexpr int kSampleIconSize = 24;
// The count box's frame pieces are 14 pixels square.
constexpr int kSampleSysBoxPiece = 14;
// A plain button is drawn from pieces this wide, as high as the button.
constexpr int kSampleButtonPieceWidth = 6, kSampleButtonPieceHeight = 18;

struct SampleItemLook {
    const char* resource;
    const char* letter;
    uint32_t colour;
};
constexpr SampleItemLook kSampleItemLooks[] = {
    {kPotionResource, "P", 0xFF000000u | kPotionIcon},
    {kSwordResource, "S", 0xFF000000u | kSwordIcon},
    {kTunicResource, "T", 0xFF000000u | kTunicIcon},
    {kRingUnknownResource, "?", 0xFF000000u | kRingUnknownIcon},
    {kRingResource, "R", 0xFF000000u | kRingIcon},
    {kLapineBoxResource, "L", 0xFF000000u | kLapineBoxIcon},
    // The headgear the sample characters wear.
    {"wool_cap", "C", 0xFF2A7E74u},
    {"round_glasses", "G", 0xFF3AA8CCu},
    {"flower_band", "F", 0xFFD8B838u},
};

std::string SampleItemUiPath(const std::string& rest) { return std::string("data\\texture\\") + kUIFolder + rest; }

std::string SampleItemBytes(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

SamplePicture SampleItemIcon(const SampleItemLook& look) {
    SamplePicture icon(kSampleIconSize, kSampleIconSize, look.colour);
    icon.Frame(0, 0, kSampleIconSize, kSampleIconSize, 0xFF202020u);
    if (std::string(look.resource) != kSwordResource) {
        icon.CentredText(look.letter, 0xFF101010u, 2);
        return icon;
    }
    // The sword: a steel blade from the top right down to a cross guard and
    // a brown grip at the bottom left.
    constexpr uint32_t kBlade = 0xFFE8ECF4u, kEdge = 0xFF404858u, kGuard = 0xFFC8A040u, kGrip = 0xFF6A4424u;
    for (int i = 0; i < 13; ++i) {
        icon.Fill(8 + i, 14 - i, 3, 2, kBlade);
        icon.Fill(8 + i, 16 - i, 2, 1, kEdge);
    }
    for (int i = 0; i < 7; ++i) icon.Fill(4 + i, 12 + i, 2, 2, kGuard);
    for (int i = 0; i < 4; ++i) icon.Fill(3 + i, 19 - i, 2, 2, kGrip);
    return icon;
}

// One 32-bit picture shown by the first action: what the pointer carries.
void AddSampleItemSprite(ArchiveWriter& archive, const SampleItemLook& look) {
    const SamplePicture icon = SampleItemIcon(look);
    SprFile spr;
    SprPicture picture;
    picture.width = icon.Width();
    picture.height = icon.Height();
    picture.argb = icon.Pixels();
    spr.argbPictures.push_back(picture);
    ActFile act;
    ActMotion motion;
    ActClip clip;
    clip.sprIndex = 0;
    clip.sprType = 1;
    motion.clips.push_back(clip);
    act.actions.push_back({motion});
    act.delays.assign(1, 4.0f);
    const std::string stem = std::string("data\\sprite\\") + kSampleItemSpriteFolder + look.resource;
    archive.Add(stem + ".spr", SampleItemBytes(WriteSpr(spr)));
    archive.Add(stem + ".act", SampleItemBytes(WriteAct(act)));
}

// The inventory's own pictures: its locks, buttons and marks, the cart's
// figure icons and the swap-equipment mark.
void AddSampleInventoryPictures(ArchiveWriter& archive) {
    struct Piece {
        const char* name;
        int w, h;
        uint32_t colour;
        const char* label;
    };
    constexpr uint32_t kOn = 0xFFE0B040u, kOff = 0xFFB8C0CCu, kButton = 0xFFE8ECF4u;
    const Piece pieces[] = {
        {"item_drop_lock_on", 14, 11, kOn, ""},     {"item_drop_lock_off", 14, 11, kOff, ""},
        {"item_compare_on", 12, 12, kOn, ""},       {"item_compare_off", 12, 12, kOff, ""},
        {"icon_num", 12, 12, kButton, "#"},         {"icon_weight", 12, 12, kButton, "W"},
        {"bt_itemDeal_lock_on", 28, 16, kOn, ""},   {"bt_itemDeal_lock_on_over", 28, 16, kOn, ""},
        {"bt_itemDeal_lock_on_press", 28, 16, kOn, ""}, {"bt_itemDeal_lock_off", 28, 16, kOff, ""},
        {"bt_itemDeal_lock_over", 28, 16, kButton, ""}, {"bt_itemDeal_lock_press", 28, 16, kOff, ""},
        {"bt_sort", 28, 16, kButton, "A-Z"},        {"bt_sort_over", 28, 16, kOn, "A-Z"},
        {"bt_sort_press", 28, 16, kOff, "A-Z"},     {"bt_close", 11, 11, kButton, ""},
        {"popup_itemDeal_lock", 242, 26, 0xFF3C5A82u, ""}, {"itemwin_mid_lock", 32, 32, 0xFFE8D8C0u, ""},
        {"itemwin_new_lock", 9, 9, 0xFFE03C3Cu, ""},
    };
    for (const Piece& piece : pieces) {
        SamplePicture picture(piece.w, piece.h, piece.colour);
        picture.Frame(0, 0, piece.w, piece.h, 0xFF10203Au);
        if (*piece.label) picture.CentredText(piece.label, 0xFF101010u, 1);
        archive.Add(SampleItemUiPath(std::string("inventory\\") + piece.name + ".bmp"), picture.Bmp());
    }
    SamplePicture backing(kSampleIconSize, kSampleIconSize, 0xFFFFFFFFu);
    archive.Add(SampleItemUiPath("swap_equipment\\bg_change.bmp"), backing.Bmp());
    SamplePicture mark(10, 10, 0xFF40A0E0u);
    archive.Add(SampleItemUiPath("swap_equipment\\ico_change.bmp"), mark.Bmp());
}

}  // namespace

void AddSampleItemPictures(ArchiveWriter& archive) {
    for (const SampleItemLook& look : kSampleItemLooks) {
        archive.Add(SampleItemUiPath(std::string("item\\") + look.resource + ".bmp"), SampleItemIcon(look).Bmp());
        AddSampleItemSprite(archive, look);
    }
    const std::string folder = "basic_interface\\";
    SamplePicture cell(32, 32, 0xFFD8DEE8u);
    cell.Frame(3, 3, 26, 26, 0xFFA0AAB8u);
    archive.Add(SampleItemUiPath(folder + "itemwin_mid.bmp"), cell.Bmp());
    SamplePicture fresh(9, 9, 0xFFE03C3Cu);
    archive.Add(SampleItemUiPath(folder + "new_item.bmp"), fresh.Bmp());
    for (const char* stem : {"sys_close", "sys_mini"}) {
        SamplePicture off(11, 11, 0xFFF0E6C8u), on(11, 11, 0xFFFFFFFFu);
        off.Frame(0, 0, 11, 11, 0xFF10203Au);
        on.Frame(0, 0, 11, 11, 0xFF10203Au);
        archive.Add(SampleItemUiPath(folder + stem + "_off.bmp"), off.Bmp());
        archive.Add(SampleItemUiPath(folder + stem + "_on.bmp"), on.Bmp());
    }
    // The plain buttons (the equipment window's swap button): three pieces
    // for each look.
    for (const char* look : {"btn_out", "btn_over", "btn_press", "btn_disable"}) {
        for (const char* part : {"_left", "_mid", "_right"}) {
            SamplePicture piece(kSampleButtonPieceWidth, kSampleButtonPieceHeight, 0xFFE8ECF4u);
            archive.Add(SampleItemUiPath(folder + look + part + ".bmp"), piece.Bmp());
        }
    }
    for (const char* side : {"itemwin_left", "itemwin_right"}) {
        SamplePicture border(20, 8, 0xFFC8D0DCu);
        archive.Add(SampleItemUiPath(folder + side + ".bmp"), border.Bmp());
    }
    // The shop set-up's information button, and the ring of a sale in the own shop.
    SamplePicture shopInfo(16, 16, 0xFFE8ECF4u);
    shopInfo.Frame(0, 0, 16, 16, 0xFF10203Au);
    shopInfo.CentredText("?", 0xFF10203Au);
    archive.Add(SampleItemUiPath(folder + "bt_shopinfo.bmp"), shopInfo.Bmp());
    archive.Add("data\\wav\\effect\\ef_steal.wav", MakeWavPcm16(22050, 1, 150, 1320));
    AddSampleInventoryPictures(archive);
    AddSampleItemInfoPictures(archive);
    // The box's edge pieces: the body's white with a two-pixel rim on their
    // outer sides only, so that a box as low as two pieces (the notice of
    // an item picked up) shows one white face under its text.
    for (const char* piece : {"lu", "mu", "ru", "lm", "rm", "ld", "md", "rd"}) {
        constexpr int kRim = 2;
        const int n = kSampleSysBoxPiece;
        const std::string side(piece);
        SamplePicture edge(n, n, 0xFFFFFFFFu);
        if (side[0] == 'l') edge.Fill(0, 0, kRim, n, 0xFF3C5A82u);
        if (side[0] == 'r') edge.Fill(n - kRim, 0, kRim, n, 0xFF3C5A82u);
        if (side[1] == 'u') edge.Fill(0, 0, n, kRim, 0xFF3C5A82u);
        if (side[1] == 'd') edge.Fill(0, n - kRim, n, kRim, 0xFF3C5A82u);
        archive.Add(SampleItemUiPath("sysbox_" + side + ".bmp"), edge.Bmp());
    }
}

}  // namespace sample
