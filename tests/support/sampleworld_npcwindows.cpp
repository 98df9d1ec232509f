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

// The storage's eight kind tabs one above the other, 29 pixels each: one
// picture per current tab, that tab lit; the search field and button.
void AddStoragePictures(ArchiveWriter& archive) {
    constexpr int kW = 20, kH = 235, kTab = 29;
    const char* letters[8] = {"U", "C", "A", "W", "D", "P", "K", "E"};
    for (int current = 0; current < 8; ++current) {
        SamplePicture strip(kW, kH, 0xFFD8DEE8u);
        for (int tab = 0; tab < 8; ++tab) {
            const uint32_t fill = tab == current ? 0xFFFFFFFFu : 0xFFB8C2D0u;
            strip.Fill(1, tab * kTab + 1, kW - 2, kTab - 2, fill);
            strip.Frame(1, tab * kTab + 1, kW - 2, kTab - 2, 0xFF7A8699u);
            strip.Text(7, tab * kTab + 10, letters[tab], 0xFF202838u);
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
