// The sample world's pictures of the windows an NPC or a skill opens: the
// cart looks, which the cart choice window offers as sprite buttons (one
// small cart per look, numbered by its type) with the window's bottom
// corners, and the storage window's kind tab strip and search field.
#include <cstdio>
#include <string>
#include <vector>

#include "base/msgstringtable.h"
#include "support/archive_writer.h"
#include "support/sampleworld_parts.h"
#include "support/sampleworld_picture.h"
#include "support/sprite_writer.h"
#include "ui/windows/uiselectcartwnd.h"

namespace sample {
namespace {

constexpr int kCartW = 56, kCartH = 40;
constexpr uint32_t kCartBody = 0xFFB07840u, kCartRim = 0xFF5A3418u, kCartWheel = 0xFF303030u;
constexpr uint32_t kCartLabel = 0xFFFFF4D0u, kCartClear = 0x00000000u;

// A box on two wheels with the type's number on it; type 0 (no cart) is an
// empty frame.
SamplePicture CartPicture(int type) {
    SamplePicture cart(kCartW, kCartH, kCartClear);
    if (type == 0) {
        cart.Frame(4, 4, kCartW - 8, kCartH - 8, kCartRim);
        return cart;
    }
    cart.Fill(4, 6, kCartW - 8, 24, kCartBody);
    cart.Frame(4, 6, kCartW - 8, 24, kCartRim);
    cart.Fill(10, 30, 8, 8, kCartWheel);
    cart.Fill(kCartW - 18, 30, 8, 8, kCartWheel);
    cart.Text(kCartW / 2 - 6, 12, std::to_string(type), kCartLabel);
    return cart;
}

// One picture and one action of one frame, centred: the button shows
// action 0, frame 0.
void AddCartLook(ArchiveWriter& archive, int type) {
    const SamplePicture face = CartPicture(type);
    SprFile spr;
    SprPicture picture;
    picture.width = kCartW;
    picture.height = kCartH;
    picture.argb = face.Pixels();
    spr.argbPictures.push_back(picture);
    ActClip clip;
    clip.x = -kCartW / 2;
    clip.y = -kCartH / 2;
    clip.sprIndex = 0;
    clip.sprType = 1;
    ActMotion motion;
    motion.clips.push_back(clip);
    ActFile act;
    act.actions.push_back({motion});
    const std::vector<uint8_t> sprBytes = WriteSpr(spr), actBytes = WriteAct(act);
    const std::string stem = "data\\sprite\\" + UISelectCartWnd::LookStem(type);
    archive.Add(stem + ".spr", std::string(sprBytes.begin(), sprBytes.end()));
    archive.Add(stem + ".act", std::string(actBytes.begin(), actBytes.end()));
}

// The kind boxes' picture stems (CP949): consumables, cash items, armour,
// weapons, costumes, ammunition, cards, other.
const char* const kStorageKindLooks[8] = {
    "\xbc\xd2\xba\xf1", "\xc4\xb3\xbd\xc3", "\xb9\xe6\xbe\xee\xb1\xb8", "\xb9\xab\xb1\xe2",
    "\xc0\xc7\xbb\xf3", "\xc5\xf5\xbb\xe7\xc3\xbc", "\xc4\xab\xb5\xe5", "\xb1\xe2\xc5\xb8"};

// The storage's eight kind tabs one above the other, 29 pixels each: one
// picture per current tab, that tab lit, each tab its kind in three letters
// down it; the search field and button.
void AddStoragePictures(ArchiveWriter& archive) {
    constexpr int kW = 20, kH = 235, kTab = 29;
    const char* letters[8] = {"U", "C", "A", "W", "D", "P", "K", "E"};
    const char* words[8] = {"USE", "CSH", "ARM", "WPN", "CST", "AMO", "CRD", "ETC"};
    for (int current = 0; current < 8; ++current) {
        SamplePicture strip(kW, kH, 0xFFD8DEE8u);
        for (int tab = 0; tab < 8; ++tab) {
            const uint32_t fill = tab == current ? 0xFFFFFFFFu : 0xFFB8C2D0u;
            strip.Fill(1, tab * kTab + 1, kW - 2, kTab - 2, fill);
            strip.Frame(1, tab * kTab + 1, kW - 2, kTab - 2, 0xFF7A8699u);
            // The tabs take no tool tip: each spells its kind down the tab.
            const std::string word = words[tab];
            for (size_t i = 0; i < word.size(); ++i)
                strip.Text(8, tab * kTab + 3 + 8 * static_cast<int>(i), word.substr(i, 1), 0xFF202838u);
        }
        char name[48];
        std::snprintf(name, sizeof name, "basic_interface\\tab_item_%02d.bmp", current + 1);
        archive.Add(std::string("data\\texture\\") + kUIFolder + name, strip.Bmp());
    }
    // The search field's background and its button.
    SamplePicture field(122, 18, 0xFFFFFFFFu);
    field.Frame(0, 0, 122, 18, 0xFF8A96A8u);
    archive.Add(std::string("data\\texture\\") + kUIFolder + "bg_search.bmp", field.Bmp());
    const char* looks[3] = {"normal", "over", "press"};
    const SampleButtonState states[3] = {SampleButtonState::Normal, SampleButtonState::Over,
                                         SampleButtonState::Pressed};
    for (int look = 0; look < 3; ++look)
        archive.Add(std::string("data\\texture\\") + kUIFolder + "bt_search_" + looks[look] + ".bmp",
                    SampleButton(32, 18, "GO", states[look]).Bmp());
    // The kind boxes: "<kind>-1" checked (lit), "<kind>-2" unchecked.
    for (int kind = 0; kind < 8; ++kind)
        for (int checked = 0; checked < 2; ++checked) {
            SamplePicture box(23, 23, checked ? 0xFFFFFFFFu : 0xFFB8C2D0u);
            box.Frame(0, 0, 23, 23, checked ? 0xFF3A6EC8u : 0xFF7A8699u);
            box.Text(8, 6, letters[kind], 0xFF202838u);
            archive.Add(std::string("data\\texture\\") + kUIFolder + "basic_interface\\" + kStorageKindLooks[kind] +
                            (checked ? "-1.bmp" : "-2.bmp"),
                        box.Bmp());
        }
    // The waiting notice's picture while the list is on its way.
    SamplePicture notice(64, 48, 0xFFDEE7FFu);
    notice.Frame(0, 0, 64, 48, 0xFF8494CEu);
    notice.Text(24, 18, "...", 0xFF202838u);
    archive.Add(std::string("data\\texture\\") + kUIFolder + "basic_interface\\notice_zadiro.bmp", notice.Bmp());
    // The sort box: its background, its drop button's three looks, and its
    // list of three rows with each row lit in turn.
    const std::string folder = std::string("data\\texture\\") + kUIFolder + "basic_interface\\";
    SamplePicture setting(62, 18, 0xFFFFFFFFu);
    setting.Frame(0, 0, 62, 18, 0xFF8A96A8u);
    archive.Add(folder + "bg_setting.bmp", setting.Bmp());
    const char* drops[3] = {"combo_btn_a.bmp", "combo_btn_b.bmp", "combo_btn_c.bmp"};
    for (int look = 0; look < 3; ++look)
        archive.Add(folder + drops[look], SampleButton(14, 18, "v", states[look]).Bmp());
    for (int lit = 0; lit < 3; ++lit) {
        SamplePicture list(62, 45, 0xFFFFFFFFu);
        list.Fill(0, lit * 15, 62, 15, 0xFFC6D6EFu);
        list.Frame(0, 0, 62, 45, 0xFF8A96A8u);
        archive.Add(folder + "combobox_blue" + std::to_string(lit) + ".bmp", list.Bmp());
    }
}

}  // namespace

void AddSampleNpcWindowPictures(ArchiveWriter& archive) {
    AddStoragePictures(archive);
    for (int type = 0; type <= UISelectCartWnd::kLastType; ++type) AddCartLook(archive, type);
    for (const char* corner : {"ld", "rd"}) {
        SamplePicture piece(8, 8, 0xFFE8ECF2u);
        piece.Frame(0, 0, 8, 8, 0xFF8A96A8u);
        archive.Add(std::string("data\\texture\\") + kUIFolder + "sysboxs_" + corner + ".bmp", piece.Bmp());
    }
}

}  // namespace sample
